/*
 * Adds an expense row directly under a practice in ITER, or edits or deletes the current one of
 * the form's list. EseguiEditorSpesa loads a RigaSpesa, chiediRiga shows it in a modal dialog and
 * ScriviSpesa stores it. DialogoSpesa works on a reference to that same row, but only leggi
 * changes it, on OK and after its checks, so a cancelled dialog leaves nothing to undo. After the
 * write the list and the totals are reloaded and the selection is found again by key.
 */
#include "practices/registro/EditorSpesa.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/ServiziPratiche.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/Scrittura.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace practices {

// Returns the key of the row concerned, or 0 on failure. Modifica and Elimina go by id and ignore
// pratica; an insert ignores id and files the row under pratica.
qint64 ScriviSpesa(db::Session& dati, ModoEditorSpesa modo, qint64 id, qint64 pratica, const RigaSpesa& r, QString* errore) {
  // An invalid date becomes a null of type QDate, so an insert stores NULL rather than a made-up
  // day.
  const QVariant data = r.fattoIl.isValid() ? QVariant(r.fattoIl) : QVariant(QMetaType(QMetaType::QDate));
  switch (modo) {
    case ModoEditorSpesa::Modifica: {
      // An empty date leaves the stored one.
      const QString sql = QStringLiteral("UPDATE ITER SET DESCRIZIONE = ?, TIPODSP = ?%1, FATTODA = ?, UNITA = ?, QUANTITA = ?, "
                                         "UNITARIO = ?, TOTALE = ?, PASSATOPARCELLA = ? WHERE IDUNICO = ?")
                              .arg(r.fattoIl.isValid() ? QStringLiteral(", FATTOIL = ?") : QString());
      // The values follow the placeholders: the optional date sits between the type and FATTODA,
      // exactly where %1 adds its column. Moving one without the other would shift every later
      // value by a column.
      QVariantList v{r.descrizione, r.tipo};
      if (r.fattoIl.isValid()) v << data;
      v << r.fattoDa << r.unita << r.quantita << r.unitario << r.totale << r.passatoParcella << id;
      return dati.execute(sql, v, errore) ? id : 0;
    }
    case ModoEditorSpesa::Elimina:
      return dati.execute(QStringLiteral("DELETE FROM ITER WHERE IDUNICO = ?"), {id}, errore) ? id : 0;
    default: {
      db::Transaction nuova(dati, QStringLiteral("Nuova spesa della pratica"));
      const qint64 k =
          nuova.ok() ? InserisciRigaInCoda(dati, QStringLiteral("ITER"),
                                           QStringLiteral("INSERT INTO ITER (PADRE, DESCRIZIONE, IDPRATICA, TIPODSP, FATTOIL, FATTODA, "
                                                          "UNITA, QUANTITA, UNITARIO, TOTALE, PASSATOPARCELLA) "
                                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                           {-pratica, r.descrizione, pratica, r.tipo, data, r.fattoDa, r.unita, r.quantita,
                                            r.unitario, r.totale, r.passatoParcella},
                                           errore)
                     : 0;
      // The key counts only once committed: a failed insert never reaches the commit, and a failed
      // commit returns 0 in place of the key.
      return k > 0 && nuova.commit(errore) ? k : 0;
    }
  }
}

namespace {

// Null columns come out as 0, false, empty text or an invalid date, so the dialog needs no null
// checks.
RigaSpesa rigaCorrente(const db::Table& t) {
  RigaSpesa r;
  r.fattoIl = t.value(QStringLiteral("FATTOIL")).toDate();
  r.fattoDa = t.value(QStringLiteral("FATTODA")).toLongLong();
  r.tipo = t.value(QStringLiteral("TIPODSP")).toString();
  r.descrizione = t.value(QStringLiteral("DESCRIZIONE")).toString();
  r.unita = t.value(QStringLiteral("UNITA")).toString();
  r.quantita = t.value(QStringLiteral("QUANTITA")).toDouble();
  r.unitario = t.value(QStringLiteral("UNITARIO")).toDouble();
  r.totale = t.value(QStringLiteral("TOTALE")).toDouble();
  r.passatoParcella = t.value(QStringLiteral("PASSATOPARCELLA")).toBool();
  return r;
}

// Zero shows as an empty field; other values get two decimals in Italian notation, so 12.5 reads
// 12,50.
QString importo(double v) { return v == 0 ? QString() : shared::LocaleItaliano().toString(v, 'f', 2); }

// Validity comes from the error text and not from the value, since 0 is also a legitimate number.
double numero(QLineEdit* e, bool* valido) {
  QString errore;
  const double v = shared::ValoreDaTesto(QLatin1Char('#'), e->text(), &errore).toDouble();
  *valido = errore.isEmpty();
  return v;
}

// The dialog on one expense row: its editors, the price list of the row's kind, and the reading back.
struct DialogoSpesa {
  // What a price list entry fills in besides its description, which is kept only as the combo's
  // item text.
  struct Voce {
    QString unita;
    double quantita, unitario, totale;
  };
  QDialog& d;
  // The caller's own row: it fills the editors at the start and receives them back in leggi.
  RigaSpesa& r;
  db::Session& dati;
  QComboBox *tipo = nullptr, *utente = nullptr, *descrizione = nullptr;
  QCheckBox* parcella = nullptr;
  shared::EditorData* data = nullptr;
  QLineEdit *unita = nullptr, *quantita = nullptr, *unitario = nullptr, *totale = nullptr;
  QPushButton *ok = nullptr, *annulla = nullptr;
  // Runs parallel to the items of descrizione: entry i belongs to item i, so the two are cleared
  // and filled together.
  QList<Voce> listino;

  QWidget* pannello(bool modifica);
  QHBoxLayout* pulsanti(bool modifica);
  void caricaListino();
  void sceltaListino(int i);
  void ricalcola();
  bool leggi();
};

QWidget* DialogoSpesa::pannello(bool modifica) {
  auto* p = new QWidget(&d);
  p->setObjectName(QStringLiteral("PanelTOP"));
  p->setEnabled(modifica);
  auto* modulo = new QFormLayout(p);
  tipo = new QComboBox(p);
  tipo->setObjectName(QStringLiteral("ImageComboBoxTIPODSP"));
  tipo->addItem(QStringLiteral("Spesa"), QStringLiteral("2"));
  tipo->addItem(QStringLiteral("Prestazione"), QStringLiteral("3"));
  tipo->addItem(QStringLiteral("Anticipazione"), QStringLiteral("4"));
  // A type not found gives -1, raised to 0: a new row, whose type is still empty, starts as Spesa.
  tipo->setCurrentIndex(std::max(0, tipo->findData(r.tipo)));
  parcella = new QCheckBox(QStringLiteral("Record già inserito in parcella"), p);
  parcella->setObjectName(QStringLiteral("CheckBoxPASSATOPARCELLA"));
  parcella->setChecked(r.passatoParcella);
  data = new shared::EditorData(p);
  data->setPermettiVuota(true);
  data->setDate(r.fattoIl);
  data->setObjectName(QStringLiteral("DateEditFATTOIL"));
  utente = new QComboBox(p);
  utente->setObjectName(QStringLiteral("LookupComboBoxFATTODA"));
  // Item 0 stands for no user. It is also what shows when the stored code matches no listed login.
  utente->addItem(QString(), 0);
  for (const QVariantList& u : LeggiRighe(dati, QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE LOGIN IS NOT NULL AND "
                                                               "LOGIN <> '' ORDER BY LOGIN"),
                                          {}, 2))
    utente->addItem(u.at(1).toString(), u.at(0));
  utente->setCurrentIndex(std::max(0, utente->findData(r.fattoDa)));
  descrizione = new QComboBox(p);
  descrizione->setObjectName(QStringLiteral("LookupComboBoxDESCRIZIONE"));
  descrizione->setEditable(true);
  auto testo = [&](const QString& valore, const char* nome) {
    auto* e = new QLineEdit(valore, p);
    e->setObjectName(QLatin1String(nome));
    return e;
  };
  unita = testo(r.unita, "TextEditUNITA");
  quantita = testo(importo(r.quantita), "SpinEditQUANTITA");
  unitario = testo(importo(r.unitario), "SpinEditUNITARIO");
  totale = testo(importo(r.totale), "SpinEditTOTALE");
  // Never typed by hand: it is filled by ricalcola or by the chosen price list entry.
  totale->setEnabled(false);
  modulo->addRow(QStringLiteral(" Tipo:"), tipo);
  modulo->addRow(QString(), parcella);
  modulo->addRow(QStringLiteral(" Fatto il:"), data);
  modulo->addRow(QStringLiteral(" Fatto da:"), utente);
  modulo->addRow(QStringLiteral(" Descrizione:"), descrizione);
  modulo->addRow(QStringLiteral(" Unità di misura:"), unita);
  modulo->addRow(QStringLiteral(" Quantità:"), quantita);
  modulo->addRow(QStringLiteral(" Importo unitario:"), unitario);
  modulo->addRow(QStringLiteral(" Importo totale:"), totale);
  return p;
}

QHBoxLayout* DialogoSpesa::pulsanti(bool modifica) {
  auto* riga = new QHBoxLayout;
  riga->addStretch(1);
  ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  // Hidden rather than left out, because chiediRiga connects to the button in either case.
  ok->setVisible(modifica);
  annulla = new QPushButton(modifica ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"), &d);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  riga->addWidget(ok);
  riga->addWidget(annulla);
  return riga;
}

// The price list of the row's kind, as the description's choices; the typed text stays.
void DialogoSpesa::caricaListino() {
  const QString testo = descrizione->currentText();
  descrizione->blockSignals(true);
  descrizione->clear();
  listino.clear();
  for (const QVariantList& v : LeggiRighe(dati, QStringLiteral("SELECT DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE FROM "
                                                               "TABELLASPESEPRESTAZIONI WHERE TIPODSP = ? ORDER BY DESCRIZIONE"),
                                          {tipo->currentData()}, 5)) {
    descrizione->addItem(v.at(0).toString());
    listino.append({v.at(1).toString(), v.at(2).toDouble(), v.at(3).toDouble(), v.at(4).toDouble()});
  }
  // Filling an empty combo selects its first item, which would replace the description. Clearing
  // the selection empties the edit field, so the saved text has to be put back after this call.
  descrizione->setCurrentIndex(-1);
  descrizione->setEditText(testo);
  descrizione->blockSignals(false);
}

void DialogoSpesa::ricalcola() {
  bool a = false, b = false;
  const double t = shared::Arrotonda(2, numero(quantita, &a) * numero(unitario, &b));
  // With a number that cannot be read, the previous total stays on show. Otherwise 2,5 by 10,20
  // gives 25,50.
  if (a && b) totale->setText(importo(t));
}

void DialogoSpesa::sceltaListino(int i) {
  // Pressing Enter on a typed description can append it to the combo as a new item, whose index
  // lies beyond the price list; such a text changes no other field.
  if (i < 0 || i >= listino.size()) return;
  const Voce& v = listino.at(i);
  if (!v.unita.isEmpty()) unita->setText(v.unita);
  if (v.unitario != 0) unitario->setText(importo(v.unitario));
  // An entry with its own quantity brings its total as listed, even if that is not quantity by
  // unit price. Without one, the quantity already in the field is used: 3 with a listed price of
  // 10 gives 30,00. Empty or zero values in the entry leave their fields alone.
  if (v.quantita != 0) {
    quantita->setText(importo(v.quantita));
    totale->setText(importo(v.totale));
  } else {
    ricalcola();
  }
}

// The editors back into the row; false (the message shown, the focus put there) on bad input.
bool DialogoSpesa::leggi() {
  bool a = false, b = false;
  const double q = numero(quantita, &a), u = numero(unitario, &b);
  if (!a || !b) {
    shared::MostraMessaggio(QStringLiteral("La quantità e l'importo unitario devono essere numeri"));
    (a ? unitario : quantita)->setFocus();
    return false;
  }
  // A text that is no date is refused by the editor, with its reason.
  if (!data->conferma()) return false;
  // The row is written only from here on, after the checks, so refused input leaves it as it was.
  r.tipo = tipo->currentData().toString();
  r.passatoParcella = parcella->isChecked();
  r.fattoIl = data->valore();
  r.fattoDa = utente->currentData().toLongLong();
  r.descrizione = descrizione->currentText();
  r.unita = unita->text();
  r.quantita = q;
  r.unitario = u;
  // The total as computed, or as the price list gave it.
  bool c = false;
  // The flag goes unchecked because the field holds only text produced by importo.
  r.totale = shared::Arrotonda(2, numero(totale, &c));
  return true;
}

// The dialog on the record; false when closed without OK.
bool chiediRiga(RigaSpesa& r, bool nuova, db::Session& dati) {
  shared::DatiMainForm* m = shared::MainForm();
  // Without this permission the dialog only shows the record: the panel is disabled and OK is
  // hidden, so the row is not changed.
  const bool modifica = shared::UtenteAbilitato(12, 3);
  QDialog d(m ? m->finestra : nullptr);
  d.setObjectName(QStringLiteral("EditorSpesaForm"));
  d.setWindowTitle(nuova ? QStringLiteral("Inserimento nuovo record") : QStringLiteral("Modifica record"));
  DialogoSpesa s{d, r, dati};
  auto* radice = new QVBoxLayout(&d);
  radice->addWidget(s.pannello(modifica));
  radice->addLayout(s.pulsanti(modifica));
  // Must come before the price list is loaded, since caricaListino keeps whatever text it finds in
  // the field.
  s.descrizione->setEditText(r.descrizione);
  s.caricaListino();
  QObject::connect(s.tipo, &QComboBox::currentIndexChanged, &d, [&s] { s.caricaListino(); });
  // textEdited fires for typing only, not for setText. The total taken from a price list entry is
  // therefore not recomputed when sceltaListino fills the quantity and the price.
  QObject::connect(s.quantita, &QLineEdit::textEdited, &d, [&s] { s.ricalcola(); });
  QObject::connect(s.unitario, &QLineEdit::textEdited, &d, [&s] { s.ricalcola(); });
  QObject::connect(s.descrizione, &QComboBox::activated, &d, [&s](int i) { s.sceltaListino(i); });
  QObject::connect(s.annulla, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(s.ok, &QPushButton::clicked, &d, [&] {
    if (s.leggi()) d.accept();
  });
  return d.exec() == QDialog::Accepted;
}

}  // namespace

void EseguiEditorSpesa(QWidget* form, ModoEditorSpesa modo) {
  auto* f = qobject_cast<TPraticaForm*>(form);
  shared::DatiMainForm* m = shared::MainForm();
  if (!f || !m) return;
  db::Table& elenco = f->TableITERSPGENERALI;
  const bool vuoto = !elenco.isActive() || elenco.isEmpty();
  // An empty list has no record to edit or delete, but a first expense can still be added.
  if (vuoto && modo != ModoEditorSpesa::Appendi) return;
  const qint64 id = vuoto ? 0 : elenco.value(QStringLiteral("IDUNICO")).toLongLong();
  RigaSpesa r;
  if (modo == ModoEditorSpesa::Appendi) {
    r.fattoIl = shared::Oggi();
    r.fattoDa = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  } else {
    r = rigaCorrente(elenco);
  }
  // Only editing and adding go through the dialog; a deletion goes straight on to the write.
  if ((modo == ModoEditorSpesa::Modifica || modo == ModoEditorSpesa::Appendi) && !chiediRiga(r, modo == ModoEditorSpesa::Appendi, m->SessionDATA))
    return;
  // A deleted row hands the selection to the next one, or the previous when it was the last.
  qint64 seleziona = id;
  if (modo == ModoEditorSpesa::Elimina) {
    // Worked out before the deletion, while the neighbours can still be read. Positions start at
    // 0: in a list of three, deleting position 1 selects the row at 2, deleting position 2 selects
    // the row at 1, and deleting the only row selects none.
    const int p = elenco.recNo();
    const int campo = elenco.fieldIndex(QStringLiteral("IDUNICO"));
    seleziona = p + 1 < elenco.recordCount() ? elenco.valueAt(p + 1, campo).toLongLong()
                : p > 0                      ? elenco.valueAt(p - 1, campo).toLongLong()
                                             : 0;
  }
  QString errore;
  const qint64 k = ScriviSpesa(m->SessionDATA, modo, id, f->nIDPratica(), r, &errore);
  if (k <= 0) shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la spesa"), errore);
  // A new row becomes the selected one; if the insert fails, the row that was current stays
  // selected.
  if (k > 0 && modo != ModoEditorSpesa::Elimina) seleziona = k;
  // The list and the analysis totals are read again, even after a failure.
  AggiornaElencoSpesePratica(*f);
  CalcolaRiepilogoEconomicoPratica(*f);
  // Comes after the reload and goes by key, because the row's position may have changed. The grid
  // is then moved to the record that locate found.
  if (seleziona > 0 && elenco.locate(QStringLiteral("IDUNICO"), {seleziona}))
    if (shared::VistaGriglia* g = f->griglia(QStringLiteral("GridANALISIECONOMICA"))) g->selectRow(elenco.recNo());
}

}  // namespace practices
