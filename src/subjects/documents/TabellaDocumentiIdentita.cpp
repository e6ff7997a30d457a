/*
 * A dialog for maintaining the kinds of identity document in a one-column grid. Renaming runs
 * through the model's setData, which posts at once; adding and deleting run through the context
 * menu and work on the table directly. Grid and table each have a current row, so code that
 * changes data first moves the table to the grid's row. Rights are checked when the menu is built
 * and again at each operation.
 */
#include "subjects/documents/TabellaDocumentiIdentita.h"

#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace subjects {

namespace {

const QString kDescrizione = QStringLiteral("DESCRIZIONE");

// Asked anew at each use, not stored. Changing and deleting are separate levels, so a user may
// rename types without being able to delete them.
bool puoModificare() { return shared::UtenteAbilitato(shared::FunzioneElencoSoggetti, shared::LivelloModifica); }
bool puoEliminare() { return shared::UtenteAbilitato(shared::FunzioneElencoSoggetti, shared::LivelloElimina); }

// The descriptions, renamed in place: each change is posted at once.
class ModelloTipi : public shared::ModelloTabella {
 public:
  ModelloTipi(db::Table* t, QObject* parent)
      : ModelloTabella(t, {shared::ColonnaGriglia{kDescrizione, QStringLiteral("Descrizione")}}, parent) {}
  // Without the right to modify, the cells are not editable and no editor opens.
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = ModelloTabella::flags(i);
    if (i.isValid() && puoModificare()) f |= Qt::ItemIsEditable;
    return f;
  }
  // Returns false for a refusal, for a failure and for an unchanged text; a message appears only
  // on failure.
  bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override {
    db::Table* t = tabella();
    if (ruolo != Qt::EditRole || !i.isValid() || !t || !puoModificare()) return false;
    // moveTo has to come first, as value() reads the current row. An unchanged text stops here, so
    // leaving an editor without typing posts nothing.
    if (!t->moveTo(i.row()) || t->value(kDescrizione).toString() == valore.toString()) return false;
    QString errore;
    // The chain stops at the first step that fails, and cancel() then drops the half-made edit so
    // that the table is not left in edit state.
    if (!t->edit() || !t->setValue(kDescrizione, valore.toString().trimmed()) || !t->post(&errore)) {
      t->cancel();
      shared::MessaggioErrore(QStringLiteral("Impossibile salvare la tipologia di documento"), errore);
      return false;
    }
    return true;
  }
};

// Enter moves on to the next row, editing or not.
class GrigliaTipi : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // While a cell is being edited the key is left to the base class, and closeEditor does the
    // moving.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
      scendi();
      return;
    }
    QTableView::keyPressEvent(e);
  }
  // SubmitModelCache is the hint the standard delegate gives on Enter; Esc and Tab give others, so
  // they do not go down a row. The base class runs first, so the editor is closed before the
  // current row changes.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) scendi();
  }

 private:
  // On the last row it stays put. With no current cell row() is -1, so it goes to row 0.
  void scendi() {
    const int riga = currentIndex().row() + 1;
    if (model() && riga < model()->rowCount()) setCurrentIndex(model()->index(riga, 0));
  }
};

}  // namespace

TabellaDocumentiIdentitaForm::TabellaDocumentiIdentitaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaDocumentiIdentitaForm"));
  setWindowTitle(QStringLiteral("Tabella tipologie documenti di identita"));
  auto* l = new QVBoxLayout(this);
  GridTIPI = new GrigliaTipi(this);
  GridTIPI->setObjectName(QStringLiteral("GridTIPI"));
  // GrigliaTipi gives Enter its own meaning, so the property is set before InstallaGestoriForm
  // runs on the form.
  GridTIPI->setProperty(shared::ProprietaGestisciInvio, false);
  GridTIPI->horizontalHeader()->hide();
  GridTIPI->verticalHeader()->hide();
  GridTIPI->horizontalHeader()->setStretchLastSection(true);
  GridTIPI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridTIPI->setSelectionMode(QAbstractItemView::SingleSelection);
  GridTIPI->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  auto* box = new QDialogButtonBox(this);
  ButtonCHIUDI = box->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  ButtonCHIUDI->setAutoDefault(false);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(GridTIPI);
  l->addWidget(box);
  resize(420, 320);

  PopupMenuTIPI = new QMenu(this);
  PopupMenuTIPI->setObjectName(QStringLiteral("PopupMenuTIPI"));
  ActionAPPENDI = PopupMenuTIPI->addAction(QStringLiteral("Appendi nuova tipologia di documento"));
  ActionAPPENDI->setObjectName(QStringLiteral("ActionAPPENDI"));
  ActionELIMINA = PopupMenuTIPI->addAction(QStringLiteral("Elinina nuova tipologia di documento"));
  ActionELIMINA->setObjectName(QStringLiteral("ActionELIMINA"));
  // Set once, when the dialog is built; appendi and elimina check the rights themselves as well.
  ActionAPPENDI->setEnabled(puoModificare());
  ActionELIMINA->setEnabled(puoEliminare());
  connect(ActionAPPENDI, &QAction::triggered, this, &TabellaDocumentiIdentitaForm::appendi);
  connect(ActionELIMINA, &QAction::triggered, this, &TabellaDocumentiIdentitaForm::elimina);
  GridTIPI->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling view the position comes in viewport coordinates, hence the mapping through
  // viewport().
  connect(GridTIPI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuTIPI->popup(GridTIPI->viewport()->mapToGlobal(p)); });

  // The archive's own table, in the main window's data session.
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->SessionDATA.isOpen()) {
    tipi_.setSession(&m->SessionDATA);
    tipi_.setTableName(QStringLiteral("TIPIDOCIDENTITA"));
    QString errore;
    if (!tipi_.open(&errore))
      shared::MessaggioErrore(QStringLiteral("Impossibile aprire la tabella delle tipologie di documento"), errore);
  }
  // With no open session or a failed open the grid gets no model. appendi and elimina return early
  // on an inactive table, so modello_ is not used unset.
  if (tipi_.isActive()) {
    modello_ = new ModelloTipi(&tipi_, this);
    GridTIPI->setModel(modello_);
    if (modello_->rowCount() > 0) GridTIPI->setCurrentIndex(modello_->index(0, 0));
  }
  shared::InstallaGestoriForm(this);
}

TabellaDocumentiIdentitaForm::~TabellaDocumentiIdentitaForm() = default;

// The row is posted with a placeholder description before the user types, so it exists even if the
// rename is abandoned.
bool TabellaDocumentiIdentitaForm::appendi() {
  if (!tipi_.isActive() || !puoModificare()) return false;
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserire una nuova tipologia di documento di identità?"))) return false;
  QString errore;
  if (!tipi_.append() || !tipi_.setValue(kDescrizione, QStringLiteral("Nuova tipologia di documento...")) ||
      !tipi_.post(&errore)) {
    // Takes back the unposted row, whichever of the three steps failed.
    tipi_.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire la tipologia di documento"), errore);
    return false;
  }
  // The new row is current, for the user to rename in place.
  tipi_.moveToKey(tipi_.lastInsertedKey());
  // The grid row is looked up by key, since the new record need not be the last one shown.
  const QModelIndex i = modello_->index(modello_->rigaDi(tipi_.lastInsertedKey()), 0);
  GridTIPI->setCurrentIndex(i);
  GridTIPI->setFocus();
  // Opens the cell for typing; the new name is then saved through ModelloTipi::setData.
  if (i.isValid()) GridTIPI->edit(i);
  return true;
}

// Deletes the row selected in the grid, once the user has confirmed.
bool TabellaDocumentiIdentitaForm::elimina() {
  if (!tipi_.isActive() || !puoEliminare()) return false;
  const QModelIndex corrente = GridTIPI->currentIndex();
  if (!corrente.isValid()) return false;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la tipologia selezionata?"))) return false;
  QString errore;
  // remove() takes the table's current row, so the move must succeed first; otherwise another type
  // could be deleted.
  if (!tipi_.moveTo(corrente.row()) || !tipi_.remove(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la tipologia selezionata"), errore);
    return false;
  }
  return true;
}

// Returns when the dialog is closed. The changes are posted by then, so callers can reread the
// types straight away.
void EseguiTabellaDocumentiIdentita() {
  TabellaDocumentiIdentitaForm f(shared::FinestraPrincipale());
  f.exec();
}

}  // namespace subjects
