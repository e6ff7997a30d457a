/*
 * Creates, copies and deletes fee-note templates in SCHEMIPARCELLE with their lines in
 * SCHEMIPARCELLEDETTAGLI, and runs the dialog that works on them. The database functions take
 * their session from the caller; the dialog takes its own from the main form and checks the user's
 * level before it writes. After a change, carica refills the list and calls cambioSchema, which
 * closes the embedded ParcellaForm and opens a new one for the selected id. An editor that has
 * been shown gets FormDestroy before it is deleted or the dialog ends.
 */
#include "feenotes/gestione/SchemiParcelle.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Parcella.h"
#include "feenotes/gestione/CopieRecord.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Null when there is no main form; the dialog's methods test it before use.
db::Session* sessione() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

bool livello(int l) { return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, l); }

}  // namespace

qint64 NuovoSchemaParcella(db::Session& dati, QString* errore) {
  return InserisciRiga(dati, QStringLiteral("SCHEMIPARCELLE"), {{QStringLiteral("DESCRIZIONE"), QStringLiteral("Nuovo schema di parcella")}},
                       errore);
}

// The header row goes in before the lines, because the copy needs the new id as its destination. A
// failed step returns 0 before commit, so the new header is not committed without its lines.
qint64 DuplicaSchemaParcella(db::Session& dati, qint64 schema, QString* errore) {
  db::Transaction t(dati, QStringLiteral("duplicazione dello schema di parcella"));
  ValoriCampi v;
  if (!LeggiRiga(dati, QStringLiteral("SCHEMIPARCELLE"), schema, &v, errore)) return 0;
  ImpostaCampo(v, QStringLiteral("DESCRIZIONE"),
               QString(QStringLiteral("Copia di ") + ValoreCampo(v, QStringLiteral("DESCRIZIONE")).toString()));
  const qint64 id = InserisciRiga(dati, QStringLiteral("SCHEMIPARCELLE"), v, errore);
  if (id <= 0) return 0;
  CopiaRighe c;
  c.tabellaOrigine = c.tabellaDestinazione = QStringLiteral("SCHEMIPARCELLEDETTAGLI");
  c.origine = schema;
  c.destinazione = id;
  // Runs on the values of a copied line before it is stored: a line "Onorario" becomes "Copia di
  // Onorario".
  c.modifica = [](ValoriCampi& r) {
    ImpostaCampo(r, QStringLiteral("DESCRIZIONE"),
                 QString(QStringLiteral("Copia di ") + ValoreCampo(r, QStringLiteral("DESCRIZIONE")).toString()));
  };
  if (!CopiaRigheDocumento(dati, c, errore)) return 0;
  return t.commit(errore) ? id : 0;
}

bool EliminaSchemaParcella(db::Session& dati, qint64 schema, QString* errore) {
  db::Transaction t(dati, QStringLiteral("eliminazione dello schema di parcella"));
  // The && chain stops at the first failure, so commit is reached only when both deletes worked.
  // The lines go first, while the template that their PARCELLA names still exists.
  return dati.execute(QStringLiteral("DELETE FROM SCHEMIPARCELLEDETTAGLI WHERE PARCELLA = ?"), {schema}, errore) &&
         dati.execute(QStringLiteral("DELETE FROM SCHEMIPARCELLE WHERE IDUNICO = ?"), {schema}, errore) && t.commit(errore);
}

SchemiParcelleForm::SchemiParcelleForm(bool soloGestione, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SchemiParcelleForm"));
  setWindowTitle(QStringLiteral("Archivio schemi di parcella"));
  auto* v = new QVBoxLayout(this);
  auto* s = new QSplitter(this);
  auto* sinistra = new QWidget(s);
  auto* vs = new QVBoxLayout(sinistra);
  vs->setContentsMargins(0, 0, 0, 0);
  GridSCHEMIPARCELLE = new QListWidget(sinistra);
  GridSCHEMIPARCELLE->setObjectName(QStringLiteral("GridSCHEMIPARCELLE"));
  GridSCHEMIPARCELLE->setContextMenuPolicy(Qt::ActionsContextMenu);
  // With ActionsContextMenu the list shows its own actions as its context menu, so adding an
  // action to it gives both the menu entry and the shortcut.
  const struct {
    const char* nome;
    const char* testo;
    QKeySequence tasto;
    void (SchemiParcelleForm::*fn)();
  } azioni[] = {{"AppendiSCHEMIPARCELLE1", "Appendi", QKeySequence(Qt::CTRL | Qt::Key_Insert), &SchemiParcelleForm::appendi},
                {"EliminaSCHEMIPARCELLE1", "Elimina", QKeySequence(Qt::CTRL | Qt::Key_Delete), &SchemiParcelleForm::elimina},
                {"DuplicaSCHEMIPARCELLE1", "Duplica", QKeySequence(Qt::Key_F7), &SchemiParcelleForm::duplica}};
  for (const auto& a : azioni) {
    auto* q = new QAction(QString::fromLatin1(a.testo), GridSCHEMIPARCELLE);
    q->setObjectName(QString::fromLatin1(a.nome));
    q->setShortcut(a.tasto);
    GridSCHEMIPARCELLE->addAction(q);
    connect(q, &QAction::triggered, this, a.fn);
  }
  vs->addWidget(GridSCHEMIPARCELLE);
  auto* destra = new QWidget(s);
  auto* vd = new QVBoxLayout(destra);
  vd->setContentsMargins(0, 0, 0, 0);
  auto* f = new QFormLayout;
  DBEditDESCRIZIONE = new QLineEdit(destra);
  DBEditDESCRIZIONE->setObjectName(QStringLiteral("DBEditDESCRIZIONE"));
  f->addRow(QStringLiteral(" Descrizione schema di parcella:"), DBEditDESCRIZIONE);
  vd->addLayout(f);
  PanelCENTER = new QWidget(destra);
  PanelCENTER->setObjectName(QStringLiteral("PanelCENTER"));
  auto* vc = new QVBoxLayout(PanelCENTER);
  vc->setContentsMargins(0, 0, 0, 0);
  vd->addWidget(PanelCENTER, 1);
  s->addWidget(sinistra);
  s->addWidget(destra);
  s->setStretchFactor(1, 3);
  v->addWidget(s, 1);
  auto* p = new QHBoxLayout;
  p->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  // Hidden in management mode, where nResult therefore stays 0.
  ButtonOK->setVisible(!soloGestione);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  p->addWidget(ButtonOK);
  p->addWidget(ButtonCHIUDI);
  v->addLayout(p);
  // The id is stored before accept() closes the dialog. With no row selected it is 0, the same
  // result as closing without a choice.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    nResult = schemaCorrente();
    accept();
  });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  connect(GridSCHEMIPARCELLE, &QListWidget::currentRowChanged, this, &SchemiParcelleForm::cambioSchema);
  // editingFinished comes on Enter or when the field loses focus, so a name is saved without a
  // button. The item is renamed in place: the list keeps its order until carica sorts it again.
  connect(DBEditDESCRIZIONE, &QLineEdit::editingFinished, this, [this] {
    db::Session* d = sessione();
    const qint64 id = schemaCorrente();
    if (!d || id <= 0 || !livello(LivelloModificaParcelle)) return;
    d->execute(QStringLiteral("UPDATE SCHEMIPARCELLE SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {DBEditDESCRIZIONE->text(), id});
    if (QListWidgetItem* i = GridSCHEMIPARCELLE->currentItem()) i->setText(DBEditDESCRIZIONE->text());
  });
  resize(1100, 600);
}

// The id sits in the item's user role, where carica puts it; 0 means that nothing is selected.
qint64 SchemiParcelleForm::schemaCorrente() const {
  const QListWidgetItem* i = GridSCHEMIPARCELLE->currentItem();
  return i ? i->data(Qt::UserRole).toLongLong() : 0;
}

void SchemiParcelleForm::FormShow() {
  // A user without the right to change can read the name but not type in it.
  DBEditDESCRIZIONE->setReadOnly(!livello(LivelloModificaParcelle));
  carica(0);
}

void SchemiParcelleForm::carica(qint64 seleziona) {
  db::Session* d = sessione();
  if (!d) return;
  // Clearing and filling the list would fire currentRowChanged and build editors for passing rows.
  // The signals stay blocked until the end, and cambioSchema is called once by hand below.
  const QSignalBlocker b(GridSCHEMIPARCELLE);
  GridSCHEMIPARCELLE->clear();
  db::Query q(d);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SCHEMIPARCELLE ORDER BY DESCRIZIONE, IDUNICO"));
  int riga = 0;
  for (q.open(); !q.eof(); q.next()) {
    auto* i = new QListWidgetItem(q.value(1).toString(), GridSCHEMIPARCELLE);
    i->setData(Qt::UserRole, q.value(0));
    // The item is already in the list, so its row is count() - 1: with ids 4, 9, 2 and seleziona
    // 9, the second item gives riga 1. An id that is not found leaves riga at 0, the first
    // template.
    if (q.value(0).toLongLong() == seleziona) riga = GridSCHEMIPARCELLE->count() - 1;
  }
  if (GridSCHEMIPARCELLE->count() > 0) GridSCHEMIPARCELLE->setCurrentRow(riga);
  // Needed for an empty list too: it then blanks the name and removes the old editor.
  cambioSchema();
}

void SchemiParcelleForm::cambioSchema() {
  const qint64 id = schemaCorrente();
  DBEditDESCRIZIONE->setText(GridSCHEMIPARCELLE->currentItem() ? GridSCHEMIPARCELLE->currentItem()->text() : QString());
  // editor is a QPointer, so it turns null by itself on delete and the returns below leave no
  // dangling pointer.
  if (editor) {
    editor->FormDestroy();
    delete editor.data();
  }
  if (id <= 0) return;
  auto* e = new ParcellaForm(PanelCENTER);
  // Both settings must be in place before FormShow, which opens the editor on them.
  e->nIDSchemaParcella = id;
  e->lPanelTOPVisible = false;
  // An editor that could not open is dropped at once and editor stays null, so no later step
  // touches it.
  if (!e->FormShow()) {
    delete e;
    return;
  }
  editor = e;
  PanelCENTER->layout()->addWidget(e);
}

void SchemiParcelleForm::appendi() {
  db::Session* d = sessione();
  if (!d || !livello(LivelloModificaParcelle)) return;
  QString errore;
  const qint64 id = NuovoSchemaParcella(*d, &errore);
  if (id <= 0) shared::MessaggioErrore(QStringLiteral("Impossibile creare lo schema di parcella"), errore);
  else carica(id);
}

// Asks for the delete level, not the change level used by the other commands.
void SchemiParcelleForm::elimina() {
  db::Session* d = sessione();
  const qint64 id = schemaCorrente();
  if (!d || id <= 0 || !livello(LivelloEliminaParcelle)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare lo schema di parcella selezionato e tutte le relative specifiche?")))
    return;
  // The editor is closed only after the confirmation and before the rows go, so it is not left
  // open on a deleted template.
  if (editor) {
    editor->FormDestroy();
    delete editor.data();
  }
  QString errore;
  if (!EliminaSchemaParcella(*d, id, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare lo schema di parcella"), errore);
  // Runs after a failure as well, since the editor is already gone and has to be built again.
  carica(0);
}

void SchemiParcelleForm::duplica() {
  db::Session* d = sessione();
  const qint64 id = schemaCorrente();
  if (!d || id <= 0 || !livello(LivelloModificaParcelle)) return;
  QString errore;
  const qint64 copia = DuplicaSchemaParcella(*d, id, &errore);
  if (copia <= 0) shared::MessaggioErrore(QStringLiteral("Impossibile duplicare lo schema di parcella"), errore);
  else carica(copia);
}

qint64 EseguiSchemiParcelle(bool soloGestione) {
  SchemiParcelleForm f(soloGestione, shared::FinestraPrincipale());
  f.FormShow();
  f.exec();
  // The last editor is still open when exec() returns. Destroying the dialog would delete it as a
  // child widget without this FormDestroy call.
  if (f.editor) f.editor->FormDestroy();
  return f.nResult;
}

}  // namespace feenotes
