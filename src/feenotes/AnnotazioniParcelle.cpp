/*
 * Runs a modal dialog on one archive of stock texts, a range of a single table chosen by the
 * archive number. The constructor only builds widgets and wires signals; FormShow opens the table
 * and binds grid and text box to its current row, so it has to succeed before exec. Commands first
 * go through registra, which posts a pending edit and stops them when that fails. The chosen text
 * travels back in cResult, which starts as the "nothing chosen" mark and is changed by importa
 * alone.
 */
#include "feenotes/AnnotazioniParcelle.h"

#include "feenotes/SessioneParcelle.h"

#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// The shortcut works only while the focus is in the given widget or its children. With the grid as
// owner, Ctrl+Ins and Ctrl+Del typed in the text box below do not append or delete rows.
QAction* azione(QWidget* su, const char* nome, const QString& titolo, const QKeySequence& tasti = {}) {
  auto* a = new QAction(titolo, su);
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tasti);
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  su->addAction(a);
  return a;
}

}  // namespace

AnnotazioniParcelleForm::AnnotazioniParcelleForm(bool standAlone, int tipo, QWidget* parent)
    : QDialog(parent), nTipo(tipo) {
  setObjectName(QStringLiteral("AnnotazioniParcelleForm"));
  auto* l = new QVBoxLayout(this);
  GridANNOTAZIONI = new shared::VistaGriglia(this);
  GridANNOTAZIONI->setObjectName(QStringLiteral("GridANNOTAZIONI"));
  GridANNOTAZIONI->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridANNOTAZIONI->setWordWrap(true);
  l->addWidget(GridANNOTAZIONI, 3);
  MemoDESCRIZIONE = new QPlainTextEdit(this);
  MemoDESCRIZIONE->setObjectName(QStringLiteral("MemoDESCRIZIONE"));
  l->addWidget(MemoDESCRIZIONE, 1);
  connect(azione(GridANNOTAZIONI, "ActionAPPENDI", QStringLiteral("Appendi"), QKeySequence(Qt::CTRL | Qt::Key_Insert)),
          &QAction::triggered, this, &AnnotazioniParcelleForm::appendi);
  connect(azione(GridANNOTAZIONI, "ActionELIMINA", QStringLiteral("Elimina"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
          &QAction::triggered, this, &AnnotazioniParcelleForm::elimina);
  connect(azione(GridANNOTAZIONI, "ActionSPOSTASU", QStringLiteral("Sposta su")), &QAction::triggered, this,
          [this] { sposta(true); });
  connect(azione(GridANNOTAZIONI, "ActionSPOSTAGIU", QStringLiteral("Sposta giù")), &QAction::triggered, this,
          [this] { sposta(false); });
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  ButtonIMPORTA = new QPushButton(QStringLiteral("Importa"), this);
  ButtonIMPORTA->setObjectName(QStringLiteral("ButtonIMPORTA"));
  ButtonANNULLA = new QPushButton(standAlone ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  ButtonIMPORTA->setVisible(!standAlone);
  pulsanti->addWidget(ButtonIMPORTA);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);
  connect(ButtonIMPORTA, &QPushButton::clicked, this, &AnnotazioniParcelleForm::importa);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  setWindowTitle(nTipo == ArchivioAnnotazioni ? QStringLiteral("Archivio \"annotazione parcella\"")
                                              : QStringLiteral("Archivio \"oggetto della prestazione\""));
  resize(560, 420);
}

// Closing the dialog gives up the choice, not the edit: a text still pending is posted here, while
// the table and the bound text box still exist.
AnnotazioniParcelleForm::~AnnotazioniParcelleForm() { registra(); }

// False when there is no main form or the table does not open; the grid then has no model and the
// dialog must not be run.
bool AnnotazioniParcelleForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !shared::ApriTabella(TableANNOTAZIONIPARCELLE, &m->SessionDATA, DatabaseParcelle(*m),
                                 QStringLiteral("ANNOTAZIONIPARCELLE"), QStringLiteral("Primario")))
    return false;
  TableANNOTAZIONIPARCELLE.setRange(nTipo);
  TableANNOTAZIONIPARCELLE.first();
  shared::ColonnaGriglia testo;
  testo.campo = QStringLiteral("DESCRIZIONE");
  testo.titolo = QStringLiteral("Descrizione");
  testo.tag = -1;
  modello_ = new shared::ModelloTabella(&TableANNOTAZIONIPARCELLE, {testo}, this);
  GridANNOTAZIONI->impostaModello(modello_);
  GridANNOTAZIONI->horizontalHeader()->setStretchLastSection(true);
  // Up to three lines of each text in the list.
  GridANNOTAZIONI->verticalHeader()->setDefaultSectionSize(3 * fontMetrics().lineSpacing() + 4);
  shared::LegameCampo::lega(MemoDESCRIZIONE, &TableANNOTAZIONIPARCELLE, QStringLiteral("DESCRIZIONE"));
  MemoDESCRIZIONE->installEventFilter(this);
  return true;
}

// Only watches: the event is passed on, so the text box still does its own focus handling.
bool AnnotazioniParcelleForm::eventFilter(QObject* o, QEvent* e) {
  // The text is posted when the user leaves it.
  if (o == MemoDESCRIZIONE && e->type() == QEvent::FocusOut) registra();
  return QDialog::eventFilter(o, e);
}

// True means the caller may go on, also when there is nothing to post. The bound controls are
// written first because that can put the row into edit state, so the state is read only
// afterwards.
bool AnnotazioniParcelleForm::registra() {
  if (!TableANNOTAZIONIPARCELLE.isActive() || TableANNOTAZIONIPARCELLE.isEmpty()) return true;
  if (!shared::ScriviLegamiInUscita(this)) return false;
  const db::DataSetState s = TableANNOTAZIONIPARCELLE.state();
  return (s != db::DataSetState::Edit && s != db::DataSetState::Insert) || shared::SalvaDataSet(TableANNOTAZIONIPARCELLE);
}

// The row is posted with just its TIPO so that it gets a key, from which its ORDINE is then set.
// The cursor is put back on that key after the order is written, so that typing goes into the new
// row.
void AnnotazioniParcelleForm::appendi() {
  if (!registra() || !TableANNOTAZIONIPARCELLE.append()) return;
  TableANNOTAZIONIPARCELLE.setValue(QStringLiteral("TIPO"), nTipo);
  if (!shared::SalvaDataSet(TableANNOTAZIONIPARCELLE)) return;
  const qint64 chiave = TableANNOTAZIONIPARCELLE.lastInsertedKey();
  TableANNOTAZIONIPARCELLE.moveToKey(chiave);
  shared::ImpostaOrdineDaIdUnico(TableANNOTAZIONIPARCELLE, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  TableANNOTAZIONIPARCELLE.moveToKey(chiave);
  MemoDESCRIZIONE->setFocus();
}

// A pending edit is posted before the question, so answering no leaves the row with its latest
// text.
void AnnotazioniParcelleForm::elimina() {
  if (TableANNOTAZIONIPARCELLE.isEmpty() || !registra()) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?"))) return;
  QString errore;
  if (!TableANNOTAZIONIPARCELLE.remove(&errore))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare il testo"), errore);
}

void AnnotazioniParcelleForm::sposta(bool su) {
  if (TableANNOTAZIONIPARCELLE.isEmpty() || !registra()) return;
  shared::SpostaRecordInOrdine(TableANNOTAZIONIPARCELLE, su, QStringLiteral("PADRE"), QStringLiteral("ORDINE"),
                               QStringLiteral("IDUNICO"));
}

// On an empty archive the dialog still closes, with cResult left at its mark. A row with an empty
// description gives an empty string, which callers can tell from the mark.
void AnnotazioniParcelleForm::importa() {
  if (!registra()) return;
  if (!TableANNOTAZIONIPARCELLE.isEmpty()) cResult = TableANNOTAZIONIPARCELLE.value(QStringLiteral("DESCRIZIONE")).toString();
  accept();
}

// The result of exec needs no test: unless importa ran, cResult still holds the tab. The same tab
// is returned when the form could not be opened.
QString EseguiAnnotazioniParcelle(bool standAlone, int tipo) {
  shared::DatiMainForm* m = shared::MainForm();
  AnnotazioniParcelleForm f(standAlone, tipo, m ? m->finestra : nullptr);
  if (!f.FormShow()) return QString(QLatin1Char(NessunTesto));
  f.exec();
  return standAlone ? QString(QLatin1Char(NessunTesto)) : f.cResult;
}

}  // namespace feenotes
