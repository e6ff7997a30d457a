#pragma once
// The last step of every calculation of the guideline tariff: the result record of
// kind 8 written whole into RISULTATI (nothing of an earlier calculation survives),
// the expense reimbursements ("conglobamento" under art. 4 of the D.M. 25/3/1966),
// the "di cui" caption, and the texts in which the grids and the registrations tree
// of the form travel in the memo fields of the stored inputs.

#include "tariffs/Scambio.h"

#include <QHash>
#include <QString>
#include <QVector>

class QAbstractItemModel;
class QStandardItem;
class QStandardItemModel;

namespace db {
class Session;
}

namespace tariffs::vqt {

struct TabelleVQT;

// What one calculation reads and leaves: the item, the scratch record (the sections
// write TEMPN1/TEMPA1 and the memo texts into it; the form posts it back), the
// state of the controls bound to no field, and the written result.
struct ContestoVQT {
  int idVoce = 0;
  Record voce;         // the item's row of VQT_GEOTARIFFE (TITOLO, AMMCUR, CONDUZIONE, PERC1)
  Record temporaneo;   // TARIFFARIOTEMP
  const TabelleVQT* tabelle = nullptr;
  bool descrizioneCalcoli = false;  // PARAMETRI.DESCRIZIONECALCOLI
  bool soloImporto = false;         // the fee alone, for the design-phase page's "Preleva importo"
  QHash<QString, QVector<bool>> spunte;                 // check lists by name, ticks in order
  QHash<QString, int> posizioni;                        // the entry chosen in the form's lists, by name
  QHash<QString, const QAbstractItemModel*> griglie;    // grids by name
  const QAbstractItemModel* volture = nullptr;          // registrations tree
  db::Session* sistema = nullptr;  // where RISULTATI lives; none: the record is only kept here
  QString didascaliaOnorario;      // the court page's fee caption (the article's fee range)

  Record risultato;
  bool scritto = false;
  QString didascaliaVacazioni;  // the caption of LabelPanelRovivVACAZIONI
  QString errore;
  QString avviso;  // an input the section cannot price without: nothing is written
  // The table a part of the item needed and did not find ("1.E20", "VQT_GIUDVOCI"):
  // the item is not priced and the form says so.
  QString mancante;
};

struct RimborsoSpese {
  double importo = 0;
  QString testo;
};

// Each slot whose percentage is above 0 gets base × percentage / 100 and its text;
// `fasi` titles them by phase (design, works direction, works accounting).
void CalcolaRimborsoSpese(RimborsoSpese* r1, double base1, double perc1, double base2, double perc2, RimborsoSpese* r2,
                          double base3, double perc3, RimborsoSpese* r3, bool fasi);

// "di cui [...]" for the vacation part and the expenses, as passed (not rounded).
QString DidascaliaDiCui(double vacazioni, double rimborsi);

// The result of the current item into RISULTATI, replacing the record; false with
// ctx.errore when it could not be written.
bool ScriviRisultatoOrientamento(ContestoVQT& ctx, const QString& descrizione, const QString& calcoli, double totale,
                                 double totaleVacazioni, double rimborso1, const QString& descRimborso1, double rimborso2,
                                 const QString& descRimborso2, double rimborso3, const QString& descRimborso3);

// A grid as text: the column count, TAB, each caption and TAB, "·"; each row's cells
// each followed by TAB, then "·". Numbers in the Italian form without thousands
// separators; a TAB or "·" typed into a cell becomes a blank. "" for a grid without
// columns.
QString TestoGriglia(const QAbstractItemModel& griglia);
// The grid's rows again from its text; the grid is emptied first, also for "".
void CaricaGrigliaDaTesto(QStandardItemModel* griglia, const QString& testo);

// The registrations tree (columns "Documento", "N. di particelle"): a request
// "0" TAB text, a note "1" TAB text TAB parcels, one line each with CR LF.
QString TestoVolture(const QAbstractItemModel& albero);
// A request row of the tree: its text, and a parcels cell that is neither shown as a
// value nor edited (the notes carry the parcels).
QList<QStandardItem*> RichiestaVoltura(const QString& testo);
void CaricaVoltureDaMemo(QStandardItemModel* albero, const QString& testo);

}  // namespace tariffs::vqt
