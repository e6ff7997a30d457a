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

// An input of a page: its object name ("" the page's own name for the field), its
// caption with the unit of what is typed, a combo's entries, and the items it serves.
struct ControlloVQT {
  int pagina;
  const char* campo;  // a TARIFFARIOTEMP field, or "AMMCUR"/"CONDUZIONE" of the tree record
  const char* nome;
  const char* didascalia;
  QStringList scelte = {};  // a combo's entries
  // The items of the page that ask for it ("33-34", "78 82 88 93"); "" every item,
  // "-" none (a field of the page that no calculation reads).
  const char* voci = "";
};
// Every input of the 57 pages; a field with entries for some items shows only for them.
const QVector<ControlloVQT>& ControlliVQT();
// The kinds of building of the energy certificate, in the order the calculation reads them.
const QStringList& TipiEdificioVQT();
// The five kinds of building survey of Art. 45, in the order of tables D2A to D2E.
const QStringList& RilieviFabbricatiVQT();
// The thirteen categories of works of table H4, in the order of their key segments.
const QStringList& CategorieH4VQT();
// The first entry of a field of a page (the control built for it).
const ControlloVQT* ControlloDi(int pagina, const QString& campo);
// The entry that serves item `voce`: its own, else the page's; null when the item does not ask for it.
const ControlloVQT* ControlloDi(int pagina, const QString& campo, int voce);
bool ServeVoce(const ControlloVQT& c, int voce);

// Inputs shown together under a heading; `risultati` when the calculation writes them.
struct GruppoVQT {
  int pagina;
  const char* titolo;
  const char* campi;
  bool risultati = false;
};
const QVector<GruppoVQT>& GruppiVQT();
const GruppoVQT* GruppoDi(int pagina, const QString& campo);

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
// A field the item's page shows read-only: a fixed amount of the guideline the item
// writes at every entry (not an amount the user may raise within limits), or a result.
bool SolaLetturaVQT(int voce, int pagina, const QString& campo);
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
