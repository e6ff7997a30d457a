/*
 * Lists the expense and service steps of a practice, turns the ticked ones into fee note lines and
 * flags them as billed in ITER, or clears that flag again. ElencoSpesePratica builds the rows, the
 * dialog shows them with a check box each, and ImportaSpesePratica or RipristinaSpesePratica
 * writes back the ticked ones. Grid row r stands for righe_[r], so the two are filled together in
 * CaricaElenco. The grouping choice used for listing must also be the one used for writing,
 * because a grouped row carries no step id. EseguiImportaSpesePrestazioni sets the ids first, then
 * loads the list, then runs the dialog.
 */
#include "feenotes/gestione/ImportaSpesePrestazioni.h"

#include "feenotes/CostantiParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace feenotes {

namespace {

// Built once, on first use, and shared by the line texts and the grid, so 12.5 reads "12,50"
// whatever the system locale is.
const QLocale& italiano() {
  static const QLocale it(QLocale::Italian, QLocale::Italy);
  return it;
}

// A column name cannot be bound as a parameter, so campo is joined into the SQL text; pass only
// literals, as the callers here do.
QString parametro(db::Session& dati, const char* campo) {
  return db::scalar(dati, QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM PARAMETRI")).toString();
}

// Adds rather than assigns, so a grouped row can collect many steps. The final branch takes kind
// "4", as kCondizione lets only "2", "3" and "4" through.
void aggiungi(RigaSpesePratica& r, const QString& tipo, double totale) {
  if (tipo == QLatin1String("2")) r.spese += totale;
  else if (tipo == QLatin1String("3")) r.prestazioni += totale;
  else r.speseEsenti += totale;
}

// Shared by the list and by the grouped updates, so a grouped row flags the same kinds of step
// that were summed into it. A change here affects both.
const char* const kCondizione = " AND TIPODSP IN ('2', '3', '4')";

}  // namespace

// With raggruppa the result has one row per parent, in parent order, with the totals of its steps;
// without it, one row per step with a single amount filled in. The self join on ITER supplies the
// parent's description and, being a left join, keeps steps that have no parent.
QList<RigaSpesePratica> ElencoSpesePratica(db::Session& dati, qint64 pratica, bool ripristino, bool raggruppa) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT I.IDUNICO, I.PADRE, I.DESCRIZIONE, I.TIPODSP, I.TOTALE, I.FATTOIL, P.DESCRIZIONE FROM ITER I "
                          "LEFT JOIN ITER P ON P.IDUNICO = I.PADRE WHERE I.IDPRATICA = ? AND COALESCE(I.PASSATOPARCELLA, ?) = ?") +
           QString::fromLatin1(kCondizione).replace(QStringLiteral("TIPODSP"), QStringLiteral("I.TIPODSP")) +
           QStringLiteral(" ORDER BY I.PADRE, I.IDUNICO"));
  // A step whose flag was never set has not gone into a fee note, as the practice shows it.
  q.addBind(pratica);
  // Binds follow the order of the placeholders: practice, the value standing in for an unset flag,
  // then the flag wanted. A null flag therefore matches when importing and never when restoring.
  q.addBind(false);
  q.addBind(ripristino);
  QList<RigaSpesePratica> l;
  QMap<qint64, int> gruppi;
  for (q.open(); !q.eof(); q.next()) {
    // A null, zero or negative parent becomes 0, so all steps directly under the practice share
    // one key and the "Pratica" label.
    const qint64 padre = q.value(1).toLongLong() > 0 ? q.value(1).toLongLong() : 0;
    const QString genitore = padre > 0 ? q.value(6).toString().trimmed() : QStringLiteral("Pratica");
    if (raggruppa) {
      // The map holds positions in l, not pointers, because appending may move the rows. For
      // example, two steps under parent 7, kind "2" for 50 and kind "3" for 100, give one row with
      // spese 50 and prestazioni 100.
      if (!gruppi.contains(padre)) {
        RigaSpesePratica r;
        r.padre = padre;
        r.descrizione = genitore;
        gruppi.insert(padre, int(l.size()));
        l.append(r);
      }
      aggiungi(l[gruppi.value(padre)], q.value(3).toString(), q.value(4).toDouble());
      continue;
    }
    RigaSpesePratica r;
    r.padre = padre;
    r.iter = q.value(0).toLongLong();
    const QString propria = q.value(2).toString().trimmed();
    // The parent's text is empty when the join found no parent or its description is blank; the
    // step's own text then stands alone, without a leading dash.
    r.descrizione = genitore.isEmpty() ? propria : genitore + QStringLiteral(" - ") + propria;
    r.fattoIl = q.value(5).toDate();
    aggiungi(r, q.value(3).toString(), q.value(4).toDouble());
    l.append(r);
  }
  return l;
}

// Works in two stages: the VAT codes, accounts and last line position are read first, then each
// selected row adds its lines and has its steps flagged inside one transaction. Any failing write
// returns before the commit, so lines and flags change together or not at all.
bool ImportaSpesePratica(db::Session& dati, const ImportazioneSpese& i, const QList<RigaSpesePratica>& righe,
                         QString* errore) {
  QString codiceCliente;
  // The customer's own VAT code wins; without a customer, or with a blank code, the general one
  // from PARAMETRI is used. Exempt expenses do not follow this choice and take their own code and
  // account.
  if (i.cliente > 0)
    codiceCliente =
        db::scalar(dati, QStringLiteral("SELECT ALIQUOTAIVA FROM SOGGETTI WHERE CODICE = ?"), {i.cliente}).toString().trimmed();
  if (codiceCliente.isEmpty()) codiceCliente = parametro(dati, "ALIQUOTAIVA");
  const QString codiceSpese = parametro(dati, "ALIQUOTAIVASPESE");
  const QString contoCompensi = parametro(dati, "CONTOCOMPENSI");
  const QString contoSpese = parametro(dati, "CONTOSPESEART15");
  // The three reserved positions are left out of the maximum so that new lines continue from the
  // ordinary ones. With no ordinary line MAX is null, which reads as 0 and is raised to 1, so the
  // first imported line gets 2.
  int ordine = db::scalar(dati, QStringLiteral("SELECT MAX(ORDINE) FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE NOT IN (?, ?, ?)"),
                          {i.documento, OrdineMarcaDaBollo, OrdineSpeseRimborsabili, OrdineDirittiApprovazione})
                   .toInt();
  if (ordine < 1) ordine = 1;

  db::Transaction t(dati, QStringLiteral("importazione di spese e prestazioni"));
  for (const RigaSpesePratica& r : righe) {
    if (!r.selezionata) continue;
    QString testo = r.descrizione;
    // Grouped rows may cover steps of different days and carry no date. A single step becomes, for
    // instance, "dd/MM/yyyy - Pratica - Copie (rimborso spese)", with its real date in front.
    if (!i.raggruppa && i.conData && r.fattoIl.isValid())
      testo = italiano().toString(r.fattoIl, QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + testo;
    // The array order is the order of the lines in the document. With ordine at 4, a row holding
    // prestazioni 100 and spese 50 gives the service line position 5 and the expense line position
    // 6.
    const struct {
      double importo;
      const char* suffisso;
      int tipoRiga;
    } parti[] = {{r.prestazioni, " (onorario)", 0}, {r.spese, " (rimborso spese)", 1}, {r.speseEsenti, " (rimborso spese esenti)", 2}};
    for (const auto& p : parti) {
      // Skipped before ordine is advanced, so an empty part leaves no gap in the numbering.
      if (p.importo <= 0) continue;
      shared::DatiRigaDettaglio d;
      d.documento = i.documento;
      d.descrizione = testo + QString::fromLatin1(p.suffisso);
      d.tipoRiga = p.tipoRiga;
      d.importo = p.importo;
      d.codiceIva = p.tipoRiga == 2 ? codiceSpese : codiceCliente;
      d.conto = p.tipoRiga == 2 ? contoSpese : contoCompensi;
      d.ordine = ++ordine;
      if (shared::AggiungiRigaDettaglio(dati, QStringLiteral("DETTAGLI"), d, errore) <= 0) return false;
    }
    // A grouped row has iter 0, so its steps are found by practice, parent and kind; a single row
    // is found by its own id. i.raggruppa must therefore match the way righe was listed.
    const bool ok =
        i.raggruppa
            ? dati.execute(QStringLiteral("UPDATE ITER SET PASSATOPARCELLA = ? WHERE IDPRATICA = ? AND PADRE = ?") +
                               QString::fromLatin1(kCondizione),
                           {true, i.pratica, r.padre}, errore)
            : dati.execute(QStringLiteral("UPDATE ITER SET PASSATOPARCELLA = ? WHERE IDUNICO = ?"), {true, r.iter}, errore);
    if (!ok) return false;
  }
  return t.commit(errore);
}

// The mirror of the import's flagging, with the same two ways of finding the steps. It touches
// only ITER: fee note lines created earlier from these steps stay in the document.
bool RipristinaSpesePratica(db::Session& dati, qint64 pratica, const QList<RigaSpesePratica>& righe, bool raggruppa,
                            QString* errore) {
  db::Transaction t(dati, QStringLiteral("ripristino di spese e prestazioni"));
  for (const RigaSpesePratica& r : righe) {
    if (!r.selezionata) continue;
    const bool ok =
        raggruppa ? dati.execute(QStringLiteral("UPDATE ITER SET PASSATOPARCELLA = ? WHERE IDPRATICA = ? AND PADRE = ?") +
                                     QString::fromLatin1(kCondizione),
                                 {false, pratica, r.padre}, errore)
                  : dati.execute(QStringLiteral("UPDATE ITER SET PASSATOPARCELLA = ? WHERE IDUNICO = ?"), {false, r.iter}, errore);
    if (!ok) return false;
  }
  return t.commit(errore);
}

ImportaSpesePrestazioniForm::ImportaSpesePrestazioniForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImportaSpesePrestazioniForm"));
  setWindowTitle(QStringLiteral("Importazione spese e prestazioni"));
  auto* v = new QVBoxLayout(this);
  GridITERSP = new QTableWidget(0, 5, this);
  GridITERSP->setObjectName(QStringLiteral("GridITERSP"));
  GridITERSP->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione"), QStringLiteral("Spese"),
                                         QStringLiteral("Spese esenti"), QStringLiteral("Prestazioni")});
  GridITERSP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridITERSP->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridITERSP->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GridITERSP->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Both menu entries share one handler; valore is copied into sel because a structured binding
  // cannot be captured portably by a lambda before C++20.
  for (const auto& [nome, testo, valore] :
       {std::tuple{"MenuItemSELEZIONATUTTO", "Seleziona tutto", true}, std::tuple{"MenuItemDESELEZIONATUTTO", "Deseleziona tutto", false}}) {
    auto* a = new QAction(QString::fromUtf8(testo), GridITERSP);
    a->setObjectName(QString::fromLatin1(nome));
    GridITERSP->addAction(a);
    const bool sel = valore;
    connect(a, &QAction::triggered, this, [this, sel] {
      for (int r = 0; r < GridITERSP->rowCount(); ++r) GridITERSP->item(r, 0)->setCheckState(sel ? Qt::Checked : Qt::Unchecked);
    });
  }
  connect(GridITERSP, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
    QTableWidgetItem* i = GridITERSP->item(r, 0);
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  v->addWidget(GridITERSP);
  CheckBoxSPESERAGGRUPPATE = new QCheckBox(QStringLiteral("Importa spese e prestazioni raggruppate per incombenza"), this);
  CheckBoxSPESERAGGRUPPATE->setObjectName(QStringLiteral("CheckBoxSPESERAGGRUPPATE"));
  CheckBoxDATA = new QCheckBox(QStringLiteral("Importa la data di effettuazione delle spese e prestazioni"), this);
  CheckBoxDATA->setObjectName(QStringLiteral("CheckBoxDATA"));
  v->addWidget(CheckBoxSPESERAGGRUPPATE);
  v->addWidget(CheckBoxDATA);
  auto* p = new QHBoxLayout;
  p->addStretch(1);
  SpeedButtonOK = new QPushButton(QStringLiteral("OK"), this);
  SpeedButtonOK->setObjectName(QStringLiteral("SpeedButtonOK"));
  SpeedButtonRIPRISTINA = new QPushButton(QStringLiteral("Ripristina"), this);
  SpeedButtonRIPRISTINA->setObjectName(QStringLiteral("SpeedButtonRIPRISTINA"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  p->addWidget(SpeedButtonOK);
  p->addWidget(SpeedButtonRIPRISTINA);
  p->addWidget(ButtonANNULLA);
  v->addLayout(p);
  connect(SpeedButtonOK, &QPushButton::clicked, this, &ImportaSpesePrestazioniForm::SpeedButtonOKClick);
  connect(SpeedButtonRIPRISTINA, &QPushButton::clicked, this, &ImportaSpesePrestazioniForm::SpeedButtonRIPRISTINAClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &ImportaSpesePrestazioniForm::ButtonANNULLAClick);
  // Grouping and dates exclude each other, as a grouped row has no single date. The list is
  // reloaded at once so that righe_ keeps the shape the check box states. Since clicked is not
  // emitted by setChecked, the two handlers do not trigger each other.
  connect(CheckBoxSPESERAGGRUPPATE, &QCheckBox::clicked, this, [this](bool on) {
    if (on) CheckBoxDATA->setChecked(false);
    CaricaElenco();
  });
  connect(CheckBoxDATA, &QCheckBox::clicked, this, [this](bool on) {
    // A reload is needed only when grouping is actually switched off; the date option alone
    // changes the line text at import, not the list.
    if (on && CheckBoxSPESERAGGRUPPATE->isChecked()) {
      CheckBoxSPESERAGGRUPPATE->setChecked(false);
      CaricaElenco();
    }
  });
  resize(720, 420);
}

void ImportaSpesePrestazioniForm::FormShow() { CaricaElenco(); }

// Reads everything again for the current mode and grouping, and ticks every row, so earlier ticks
// are lost on each reload. Without a main form the list is empty and OK is disabled.
void ImportaSpesePrestazioniForm::CaricaElenco() {
  shared::DatiMainForm* m = shared::MainForm();
  righe_ = m ? ElencoSpesePratica(m->SessionDATA, nIDPratica, ripristino_, CheckBoxSPESERAGGRUPPATE->isChecked())
             : QList<RigaSpesePratica>();
  GridITERSP->setRowCount(int(righe_.size()));
  auto importo = [](double v) { return new QTableWidgetItem(v == 0 ? QString() : italiano().toString(v, 'f', 2)); };
  for (int r = 0; r < righe_.size(); ++r) {
    auto* s = new QTableWidgetItem;
    // Leaves out the editable flag: the cell can be ticked but not typed into.
    s->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    s->setCheckState(Qt::Checked);
    GridITERSP->setItem(r, 0, s);
    GridITERSP->setItem(r, 1, new QTableWidgetItem(righe_[r].descrizione));
    GridITERSP->setItem(r, 2, importo(righe_[r].spese));
    GridITERSP->setItem(r, 3, importo(righe_[r].speseEsenti));
    GridITERSP->setItem(r, 4, importo(righe_[r].prestazioni));
  }
  if (!righe_.isEmpty()) GridITERSP->selectRow(0);
  SpeedButtonOK->setEnabled(!righe_.isEmpty());
  SpeedButtonRIPRISTINA->setVisible(!ripristino_);
  setWindowTitle(ripristino_ ? QStringLiteral("Ripristino spese e prestazioni") : QStringLiteral("Importazione spese e prestazioni"));
}

// Returns a copy with the ticks taken from column 0 by row index. This holds only while the grid
// keeps the order of righe_, so enabling sorting would pair ticks with the wrong steps.
QList<RigaSpesePratica> ImportaSpesePrestazioniForm::righe() const {
  QList<RigaSpesePratica> l = righe_;
  for (int r = 0; r < l.size(); ++r) l[r].selezionata = GridITERSP->item(r, 0)->checkState() == Qt::Checked;
  return l;
}

// OK acts on the current mode. A restore keeps the dialog open and goes back to the import list,
// where the restored steps appear again; an import closes the dialog when it succeeds and leaves
// it open, ticks intact, when it fails.
void ImportaSpesePrestazioniForm::SpeedButtonOKClick() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QString errore;
  if (ripristino_) {
    if (!RipristinaSpesePratica(m->SessionDATA, nIDPratica, righe(), CheckBoxSPESERAGGRUPPATE->isChecked(), &errore))
      shared::MessaggioErrore(QStringLiteral("Impossibile ripristinare spese e prestazioni"), errore);
    ripristino_ = false;
    CaricaElenco();
    return;
  }
  ImportazioneSpese i{nIDFattura, nIDPratica, nIDSoggetto, CheckBoxSPESERAGGRUPPATE->isChecked(), CheckBoxDATA->isChecked()};
  if (!ImportaSpesePratica(m->SessionDATA, i, righe(), &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile importare spese e prestazioni: la parcella non è cambiata"), errore);
    return;
  }
  // Set only after a committed import, so a session that only restored steps reports false to the
  // caller.
  lResult = true;
  accept();
}

void ImportaSpesePrestazioniForm::SpeedButtonRIPRISTINAClick() {
  ripristino_ = true;
  CaricaElenco();
}

// In restore mode this steps back to the import list without writing; only from the import list
// does it close the dialog.
void ImportaSpesePrestazioniForm::ButtonANNULLAClick() {
  if (ripristino_) {
    ripristino_ = false;
    CaricaElenco();
    return;
  }
  reject();
}

// The ids must be set before FormShow, which queries with them. The exec result is ignored because
// lResult already tells whether lines were added.
bool EseguiImportaSpesePrestazioni(qint64 documento, qint64 pratica, qint64 cliente) {
  ImportaSpesePrestazioniForm f(shared::FinestraPrincipale());
  f.nIDFattura = documento;
  f.nIDPratica = pratica;
  f.nIDSoggetto = cliente;
  f.FormShow();
  f.exec();
  return f.lResult;
}

}  // namespace feenotes
