/*
 * Keeps the deductions of a balance note in two places that must agree: the id list in
 * FATTUREACCONTO and the negated line copies in DETTAGLI. EseguiParcelleAcconto reads the list and
 * the client, FormShow ticks the candidates already listed, and ButtonOKClick passes the ticked
 * ids to ApplicaAcconti, which rebuilds both places in one transaction. CandidatiAcconto feeds the
 * grid and also filters the ids at write time, so both follow the same conditions.
 */
#include "feenotes/gestione/ParcelleAcconto.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/gestione/CopieRecord.h"
#include "feenotes/gestione/PulsantiDialogo.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace feenotes {

QList<qint64> IdAcconti(const QString& elenco) {
  QList<qint64> id;
  for (const QString& p : elenco.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 v = p.trimmed().toLongLong(&ok);
    // Zero, negative and repeated ids are dropped and the order is kept: "12; 15;;x;12" gives 12
    // and 15.
    if (ok && v > 0 && !id.contains(v)) id.append(v);
  }
  return id;
}

QList<CandidatoAcconto> CandidatiAcconto(db::Session& dati, qint64 saldo, qint64 cliente) {
  QList<CandidatoAcconto> l;
  db::Query q(&dati);
  q.setReadOnly(true);
  // The LEFT JOIN keeps notes that have no matching PRATICHE row. IDUNICO as second sort key fixes
  // the order of notes with the same date. The three values must be bound in the order of the
  // question marks: client, balance note, type.
  q.setSql(QStringLiteral(
      "SELECT F.IDUNICO, F.NUMDOCUMENTO, F.ANNO, F.DATA, F.TOTALEDOCUMENTO, P.ARCHIVIOPRATICA, P.DESCRIZIONEBREVE "
      "FROM FATTURE F LEFT JOIN PRATICHE P ON P.IDUNICO = F.PRATICA WHERE F.CODICECLIENTE = ? AND F.IDUNICO <> ? AND "
      "F.TIPOPARCELLA = ? AND F.NUMDOCUMENTO <> 0 ORDER BY F.DATA DESC, F.IDUNICO DESC"));
  q.addBind(cliente);
  q.addBind(saldo);
  q.addBind(QString::fromLatin1(ParcellaInAcconto));
  for (q.open(); !q.eof(); q.next()) {
    CandidatoAcconto c;
    c.id = q.value(0).toLongLong();
    c.numero = q.value(1).toString() + QLatin1Char('/') + q.value(2).toString();
    c.data = q.value(3).toDate();
    c.importo = q.value(4).toDouble();
    // Trimming removes the joining blank when either part is missing, so a note without a matter
    // gets an empty text.
    c.pratica = QString(q.value(5).toString() + QLatin1Char(' ') + q.value(6).toString()).trimmed();
    l.append(c);
  }
  return l;
}

bool ApplicaAcconti(db::Session& dati, qint64 saldo, const QList<qint64>& scelti, QString* errore) {
  const qint64 cliente =
      db::scalar(dati, QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {saldo}).toLongLong();
  QList<qint64> ammessi;
  // The candidates are read again here instead of relying on the caller's list. An id of another
  // client, or of an unnumbered note, is skipped without an error.
  for (const CandidatoAcconto& c : CandidatiAcconto(dati, saldo, cliente)) ammessi.append(c.id);
  db::Transaction t(dati, QStringLiteral("parcelle in acconto"));
  // Earlier copies go first, otherwise confirming twice would deduct the same notes twice. With
  // nothing chosen, this delete and the empty list written at the end remove the whole deduction.
  if (!dati.execute(QStringLiteral("DELETE FROM DETTAGLI WHERE IDPARCELLASALDO = ?"), {saldo}, errore)) return false;
  QStringList elenco;
  for (qint64 id : scelti) {
    if (!ammessi.contains(id)) continue;
    elenco.append(QString::number(id));
    CopiaRighe c;
    c.origine = id;
    // The minus sign keeps the copies apart from the advance note's own lines. Deducting note 40
    // from balance note 77 gives lines with PARCELLA -40 and IDPARCELLASALDO 77, while the
    // originals stay under PARCELLA 40.
    c.destinazione = -id;
    c.modifica = [saldo](ValoriCampi& v) {
      ImpostaCampo(v, QStringLiteral("IDPARCELLASALDO"), saldo);
      for (const char* campo : {"COMPENSOLORDO", "COMPENSONETTO", "TOTALEIVA", "TOTIVADETRAIBILE", "SCONTO"}) {
        const QVariant x = ValoreCampo(v, QString::fromLatin1(campo));
        // A net fee of 500.00 becomes -500.00. A null stays null instead of turning into a zero.
        if (!x.isNull()) ImpostaCampo(v, QString::fromLatin1(campo), -x.toDouble());
      }
    };
    if (!CopiaRigheDocumento(dati, c, errore)) return false;
  }
  // Only ids whose lines were copied above are listed, so the text matches the rows in DETTAGLI.
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET FATTUREACCONTO = ? WHERE IDUNICO = ?"),
                    {elenco.join(QLatin1Char(';')), saldo}, errore))
    return false;
  return t.commit(errore);
}

QString TestoElencoAcconti(db::Session& dati, const QString& elenco) {
  QStringList t;
  // One query for each id keeps the order of the list. An id whose document no longer exists adds
  // nothing to the text.
  for (qint64 id : IdAcconti(elenco)) {
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT NUMDOCUMENTO, ANNO FROM FATTURE WHERE IDUNICO = ?"));
    q.addBind(id);
    if (q.open() && !q.eof()) t.append(QLatin1Char(' ') + q.value(0).toString() + QLatin1Char('/') + q.value(1).toString());
  }
  return t.join(QLatin1Char(';'));
}

ParcelleAccontoForm::ParcelleAccontoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ParcelleAccontoForm"));
  setWindowTitle(QStringLiteral("Gestione parcelle in acconto"));
  auto* v = new QVBoxLayout(this);
  GridACCONTI = new QTableWidget(0, 5, this);
  GridACCONTI->setObjectName(QStringLiteral("GridACCONTI"));
  GridACCONTI->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("PRATICA"), QStringLiteral("IMPORTO")});
  GridACCONTI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridACCONTI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridACCONTI->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  // With this policy Qt builds the context menu from the actions added to the grid, so no menu
  // code is needed.
  GridACCONTI->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* tutto = new QAction(QStringLiteral("Seleziona tutto"), GridACCONTI);
  tutto->setObjectName(QStringLiteral("ActionSELEZIONATUTTO"));
  auto* niente = new QAction(QStringLiteral("Deseleziona tutto"), GridACCONTI);
  niente->setObjectName(QStringLiteral("ActionDESELEZIONATUTTO"));
  GridACCONTI->addAction(tutto);
  GridACCONTI->addAction(niente);
  connect(tutto, &QAction::triggered, this, [this] { selezionaTutto(true); });
  connect(niente, &QAction::triggered, this, [this] { selezionaTutto(false); });
  // A double click anywhere on a row flips its check box in column 0. Cell editing is switched off
  // above, so the gesture does not open an editor.
  connect(GridACCONTI, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
    QTableWidgetItem* i = GridACCONTI->item(r, 0);
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  v->addWidget(GridACCONTI);
  // This call creates both buttons, so it must come before the connect on ButtonOK.
  v->addLayout(PulsantiDialogo(this, ButtonOK, ButtonANNULLA));
  connect(ButtonOK, &QPushButton::clicked, this, &ParcelleAccontoForm::ButtonOKClick);
  resize(640, 360);
}

// The caller must set nIDParcella, nIDCliente and cParcelleAccondo first, because title, rows and
// ticks are all derived from them.
void ParcelleAccontoForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  setWindowTitle(QStringLiteral("Gestione parcelle in acconto [") + shared::NomeSoggetto(nullptr, nIDCliente) +
                 QLatin1Char(']'));
  // Grid row r stands for candidati_[r], and ButtonOKClick turns ticks into ids through that
  // index. Sorting or removing grid rows would break the match.
  candidati_ = CandidatiAcconto(m->SessionDATA, nIDParcella, nIDCliente);
  const QList<qint64> scelti = IdAcconti(cParcelleAccondo);
  const QLocale it(QLocale::Italian, QLocale::Italy);
  GridACCONTI->setRowCount(int(candidati_.size()));
  for (int r = 0; r < candidati_.size(); ++r) {
    const CandidatoAcconto& c = candidati_[r];
    auto* s = new QTableWidgetItem;
    s->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    s->setCheckState(scelti.contains(c.id) ? Qt::Checked : Qt::Unchecked);
    GridACCONTI->setItem(r, 0, s);
    GridACCONTI->setItem(r, 1, new QTableWidgetItem(c.numero));
    GridACCONTI->setItem(r, 2, new QTableWidgetItem(it.toString(c.data, QStringLiteral("dd/MM/yyyy"))));
    GridACCONTI->setItem(r, 3, new QTableWidgetItem(c.pratica));
    GridACCONTI->setItem(r, 4, new QTableWidgetItem(c.importo == 0 ? QString() : it.toString(c.importo, 'f', 2)));
  }
  if (!candidati_.isEmpty()) GridACCONTI->setCurrentCell(0, 1);
}

void ParcelleAccontoForm::selezionaTutto(bool seleziona) {
  for (int r = 0; r < GridACCONTI->rowCount(); ++r) GridACCONTI->item(r, 0)->setCheckState(seleziona ? Qt::Checked : Qt::Unchecked);
}

void ParcelleAccontoForm::ButtonOKClick() {
  shared::DatiMainForm* m = shared::MainForm();
  // The right to modify is tested at confirmation, so a user without it can open the list but OK
  // closes it with lResult still false.
  if (!m || !shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle)) {
    reject();
    return;
  }
  QList<qint64> scelti;
  for (int r = 0; r < GridACCONTI->rowCount(); ++r)
    if (GridACCONTI->item(r, 0)->checkState() == Qt::Checked) scelti.append(candidati_[r].id);
  // Disabled during the write so a second click cannot start another one; a failure enables it
  // again and leaves the ticks for a new attempt.
  ButtonOK->setEnabled(false);
  QString errore;
  if (!ApplicaAcconti(m->SessionDATA, nIDParcella, scelti, &errore)) {
    ButtonOK->setEnabled(true);
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare le parcelle in acconto"), errore);
    return;
  }
  lResult = true;
  accept();
}

bool EseguiParcelleAcconto(qint64 saldo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  ParcelleAccontoForm f(shared::FinestraPrincipale());
  f.nIDParcella = saldo;
  db::Query q(&m->SessionDATA);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT FATTUREACCONTO, CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(saldo);
  if (!q.open() || q.eof()) return false;
  f.cParcelleAccondo = q.value(0).toString();
  f.nIDCliente = q.value(1).toLongLong();
  // The reading query ends before the dialog opens, since OK updates this same row.
  q.close();
  f.FormShow();
  f.exec();
  // lResult becomes true only after ApplicaAcconti has succeeded, so the caller learns whether the
  // deductions were rewritten.
  return f.lResult;
}

}  // namespace feenotes
