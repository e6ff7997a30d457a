#pragma once
// The input pages of the guideline tariff as data: the 57 pages in the page
// control's order with the scratch-record fields each edits, the controls the rules
// name (with their captions and choices), the item-to-page table, the check-box pairs
// of each page and the per-item set-up. The form builds every page from these with
// one builder, and a test can walk them without a window.

#include "tariffs/Scambio.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs::vqt {

struct PaginaVQT {
  const char* nome;
  const char* campi;        // "DESCRIZIONE1-2,4 IMPORTO1-3 LOGIC1 MEMO1"
  int schede = 0;           // tabs of the inner page control (0: none)
  const char* albero = "";  // the tree record's fields the page edits: "AMMCUR CONDUZIONE"
  const char* nomeSchede = "";
};

// The pages, page 0 (TabSheetEMPTY) first.
const QVector<PaginaVQT>& PagineVQT();
// The fields of a page, expanded ("IMPORTO1-3" gives IMPORTO1, IMPORTO2, IMPORTO3).
QStringList CampiPagina(const PaginaVQT& p);

// A control a rule or the calculation names: its object name, caption, choices.
struct ControlloVQT {
  int pagina;
  const char* campo;  // a TARIFFARIOTEMP field, or "AMMCUR"/"CONDUZIONE" of the tree record
  const char* nome;
  const char* didascalia;
  QStringList scelte = {};  // a combo's entries
};
const QVector<ControlloVQT>& ControlliVQT();
// The kinds of building of the energy certificate, in the order the calculation reads them.
const QStringList& TipiEdificioVQT();
const ControlloVQT* ControlloDi(int pagina, const QString& campo);

// The page of an item (Part of the item change); -1 when the page shown before stays.
int PaginaVoceVQT(int id, int padre, bool figli);

// A check box and the value edit it enables, on one page, with the edit's limits;
// `aggiornamento` the "Aggiornamento di progetto" box of a design phase. A row
// without a check box gives an edit that is always enabled, within its limits.
struct CoppiaVQT {
  int pagina;
  const char* casella;
  const char* valore;
  double minimo = 0, massimo = 0;
  const char* aggiornamento = "";
};
const QVector<CoppiaVQT>& CoppieVQT();

// The set-up of an item when it is entered.
struct ImpostazioneVQT {
  int da, a;
  int spese;                // 1 shown, 0 hidden, -1 as it was
  const char* descrizione;  // "@n" TITOLO from n; "text|@n" text + TITOLO from n; else literal; "" none
  bool descrizioneSoloNuova = false;
  QString sempre = {};  // "IMPORTO1=22.47;PERC1=50", at every entry
  QString nuova = {};   // defaults of a fresh item
};
const QVector<ImpostazioneVQT>& ImpostazioniVQT();
const ImpostazioneVQT* ImpostazioneDi(int id);
// "IMPORTO1=22.47;DESCRIZIONE2=Pianura" into field values (numbers, texts, "true"/"false").
Record ValoriImpostazione(const QString& testo);
// DESCRIZIONE1 by the rule of `regola` and the item's title.
QString DescrizioneVoce(const char* regola, const QString& titolo);

// Fee ranges of the court items (caption, minimum, maximum) by item.
struct IntervalloOnorario {
  QVector<int> voci;
  const char* didascalia;
  double minimo, massimo;
};
const QVector<IntervalloOnorario>& IntervalliOnorarioVQT();

// Table G: a fresh public-works item's class.
QString ClassePredefinitaVQT(int id);

}  // namespace tariffs::vqt
