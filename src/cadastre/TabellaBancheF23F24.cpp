/*
 * Edits the bank and collection-agent table in a dialog and, in picker mode, returns the chosen
 * entry as text. The tree, the line edits and the menu actions all work on one table object, whose
 * current record decides what is shown. Control runs both ways: a click in the tree moves the
 * table, while an insertion, a duplication, a deletion or a model reset moves the tree to the
 * table's record. Pending text has to be written before the record changes, so the methods that
 * move, add or remove records call salvaInCorso first.
 */
#include "cadastre/TabellaBancheF23F24.h"

#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/moduli/LegamiCampi.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace cadastre {

namespace {

const QString kTabella = QStringLiteral("BANCHEF23F24");

}  // namespace

// The trim removes the joining space when one side is empty: with no bank, agent "Alfa" and an
// empty agency give "Alfa", not "Alfa ".
QString TestoBancaF23F24(const QString& banca, const QString& agenzia, const QString& concessionario) {
  return banca.isEmpty() ? QString(concessionario + QLatin1Char(' ') + agenzia).trimmed()
                         : QString(banca + QLatin1Char(' ') + agenzia).trimmed();
}

TabellaBancheF23F24Form::TabellaBancheF23F24Form(bool selezione, QWidget* parent)
    : QDialog(parent), lSelezione_(selezione), tabella_(std::make_unique<db::Table>()) {
  setObjectName(QStringLiteral("TabellaBancheF23F24Form"));
  setWindowTitle(QStringLiteral("Tabella banche e concessionari per modelli F23 e F24"));
  tabella_->setObjectName(QStringLiteral("TableBANCHEF23F24"));
  // Without a main form the table stays closed; the dialog still opens, and the methods below test
  // isActive before they touch a record.
  if (shared::DatiMainForm* m = shared::MainForm())
    shared::ApriTabellaProtetta(*tabella_, &m->SessionSYSTEM, shared::SystemPath, kTabella, QStringLiteral("PadreIndex"));

  auto* v = new QVBoxLayout(this);
  albero_ = new QTreeView;
  albero_->setObjectName(QStringLiteral("cxDBTreeListTIPOLOGIE"));
  albero_->setHeaderHidden(true);
  albero_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  albero_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The text is worked out from three fields of the row, so a change to the agency or the agent
  // can alter the tree entry as well as one to the bank.
  shared::ColonnaAlbero banca{QStringLiteral("BANCA"), QString(), [](const db::Table& t, int i) {
                                auto x = [&](const char* c) { return t.valueAt(i, t.fieldIndex(QLatin1String(c))).toString(); };
                                return TestoBancaF23F24(x("BANCA"), x("AGENZIA"), x("CONCESSIO"));
                              }};
  modello_ = new shared::ModelloAlbero(tabella_.get(), 0, {banca}, this);
  albero_->setModel(modello_);
  v->addWidget(albero_, 1);
  auto azione = [this](const char* nome, const char* testo, const QKeySequence& tasto, void (TabellaBancheF23F24Form::*fn)()) {
    auto* a = new QAction(QString::fromUtf8(testo), this);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(tasto);
    // The actions belong to the tree, so their keys work only while it has the focus. In a line
    // edit Ctrl+Delete keeps its usual editing meaning and does not delete the bank.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, fn);
    albero_->addAction(a);
  };
  azione("ActionAPPENDIBANCA", "Appendi nuova banca", QKeySequence(Qt::CTRL | Qt::Key_Insert), &TabellaBancheF23F24Form::appendi);
  azione("ActionELIMINABANCA", "Elimina banca", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TabellaBancheF23F24Form::elimina);
  azione("ActionDUPLICABANCA", "Duplica banca", QKeySequence(Qt::Key_F7), &TabellaBancheF23F24Form::duplica);

  auto* campi = new QFormLayout;
  for (const auto& [campo, etichetta, maiuscolo] :
       {std::tuple{"BANCA", " Banca:", false}, std::tuple{"AGENZIA", " Agenzia:", false}, std::tuple{"PROVINCIA", " Provincia:", true},
        std::tuple{"CONCESSIO", " Concessionario:", false}, std::tuple{"CODICEAZIENDA", " Codice azienda:", true},
        std::tuple{"CODICECAB", " CAB:", true}, std::tuple{"IBAN", " Codice IBAN:", true}}) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("cxDBTextEdit") + QLatin1String(campo));
    if (maiuscolo)
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText puts the cursor at the end, so its place is saved and restored to allow typing
        // in the middle of a code. It emits textChanged but not textEdited, so this handler does
        // not call itself.
        const int cursore = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursore);
      });
    shared::LegameCampo::lega(e, tabella_.get(), QLatin1String(campo));
    // A field left writes its entry, so the tree shows the new name at once.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // When the binding reports that it could not write the text, the record is not posted.
      if (shared::LegameCampo* l = shared::LegameCampo::di(e); l && !l->scrivi()) return;
      if (tabella_->state() != db::DataSetState::Browse) tabella_->post();
    });
    campi->addRow(QString::fromUtf8(etichetta), e);
    campi_.append(e);
  }
  v->addLayout(campi);
  auto* pulsanti = new QDialogButtonBox;
  QPushButton* ok = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  ok_ = ok;
  QPushButton* chiudi = pulsanti->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  connect(ok, &QPushButton::clicked, this, &TabellaBancheF23F24Form::scegli);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  v->addWidget(pulsanti);
  connect(albero_, &QTreeView::doubleClicked, this, [this] {
    if (lSelezione_) scegli();
  });
  // Connected after setModel, because the view gets a new selection model with each model and a
  // connection to the earlier one would be lost.
  connect(albero_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { seguiSelezione(); });
  // A reset clears the view's current index; the table still knows its record, and the selection
  // is rebuilt from that key.
  connect(modello_, &QAbstractItemModel::modelReset, this, [this] { selezionaCorrente(); });
  resize(480, 520);
  selezionaCorrente();
}

TabellaBancheF23F24Form::~TabellaBancheF23F24Form() = default;

// Saving comes before moving: the fields are bound to the table's current record, so after the
// move the pending text would belong to the wrong entry.
void TabellaBancheF23F24Form::seguiSelezione() {
  const QModelIndex i = albero_->currentIndex();
  if (!i.isValid()) return;
  salvaInCorso();
  tabella_->moveToKey(modello_->chiave(i));
}

void TabellaBancheF23F24Form::selezionaCorrente() {
  // With no entry there is nothing to type into: the fields wait for "Appendi nuova banca".
  const bool voce = tabella_->isActive() && !tabella_->isEmpty();
  for (QLineEdit* e : campi_) e->setEnabled(voce);
  if (!voce) return;
  const QModelIndex i = modello_->indiceDi(tabella_->currentKey());
  // The comparison avoids a needless selection change. When the index does differ, setCurrentIndex
  // leads back into seguiSelezione, which moves the table to the key it was taken from.
  if (i.isValid() && i != albero_->currentIndex()) albero_->setCurrentIndex(i);
}

// What is typed in the fields goes into the entry before another one is shown.
void TabellaBancheF23F24Form::salvaInCorso() {
  shared::ScriviLegami(this);
  // The state is read after the bindings have written, since their writing can be what puts the
  // table into editing. In Browse there is nothing to post.
  if (tabella_->state() != db::DataSetState::Browse) tabella_->post();
}

void TabellaBancheF23F24Form::appendi() {
  if (!tabella_->isActive() || !shared::ChiediConfermaOK(QStringLiteral("Inserire una nuova banca/concessionario?"))) return;
  salvaInCorso();
  QString errore;
  // The steps stop at the first failure, and the cancel below then drops the half-made record.
  // Only post is given errore, so a failure in an earlier step shows the message without a reason.
  if (!tabella_->append() || !tabella_->setValue(QStringLiteral("PADRE"), 0) ||
      !tabella_->setValue(QStringLiteral("BANCA"), QStringLiteral("Nuova banca")) || !tabella_->post(&errore)) {
    tabella_->cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la banca"), errore);
    return;
  }
  tabella_->moveToKey(tabella_->lastInsertedKey());
  selezionaCorrente();
}

void TabellaBancheF23F24Form::duplica() {
  if (!tabella_->isActive() || tabella_->isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Duplicare il record selezionato?")))
    return;
  // Posted before the values are read, so that the copy includes what was just typed.
  salvaInCorso();
  // The values are collected before append, which makes the new, empty record the current one.
  // PADRE is among them, so the copy keeps the original's parent; the record's key is not taken
  // from the original but read afterwards through lastInsertedKey.
  QVariantMap copia;
  for (const char* c : {"PADRE", "BANCA", "AGENZIA", "PROVINCIA", "CONCESSIO", "CODICEAZIENDA", "CODICECAB", "IBAN"})
    copia.insert(QLatin1String(c), tabella_->value(QLatin1String(c)));
  QString errore;
  bool ok = tabella_->append();
  for (auto i = copia.cbegin(); ok && i != copia.cend(); ++i) ok = tabella_->setValue(i.key(), i.value());
  if (!ok || !tabella_->post(&errore)) {
    tabella_->cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare la banca"), errore);
    return;
  }
  tabella_->moveToKey(tabella_->lastInsertedKey());
  selezionaCorrente();
}

void TabellaBancheF23F24Form::elimina() {
  if (!tabella_->isActive() || tabella_->isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?")))
    return;
  salvaInCorso();
  QString errore;
  if (!tabella_->remove(&errore)) shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la banca"), errore);
  // Run after success and failure alike: it selects the record the table now stands on, or
  // disables the fields when the last entry has gone.
  selezionaCorrente();
}

// Does nothing outside picker mode. If the bindings refuse to be left, the dialog stays open and
// no result is built.
void TabellaBancheF23F24Form::scegli() {
  if (!lSelezione_) return;
  if (!shared::ScriviLegamiInUscita(this)) return;
  salvaInCorso();
  cResult_.clear();
  if (tabella_->isActive() && !tabella_->isEmpty())
    for (const char* c : {"BANCA", "AGENZIA", "PROVINCIA", "CODICEAZIENDA", "CODICECAB", "IBAN", "CONCESSIO"})
      cResult_ += tabella_->value(QLatin1String(c)).toString() + QStringLiteral("\r\n");
  accept();
}

void TabellaBancheF23F24Form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ok_->setVisible(lSelezione_);  // OK only for a choice
}

// Both accept and reject end here, so "Chiudi" also saves what was typed; it does not undo
// changes.
void TabellaBancheF23F24Form::done(int r) {
  // What is being typed goes into the table before it closes.
  shared::ScriviLegami(this);
  shared::SalvaTabelleForm({tabella_.get()});
  QDialog::done(r);
}

// The result is filled only by scegli, so it is empty when the table was opened for upkeep or the
// picker was closed without a choice.
QString EseguiTabellaBancheF23F24(bool selezione) {
  TabellaBancheF23F24Form f(selezione, QApplication::activeWindow());
  f.exec();
  return f.risultato();
}

}  // namespace cadastre
