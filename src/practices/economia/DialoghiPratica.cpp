/*
 * Builds four modal dialogs and the functions that run them. Each function creates its dialog on
 * the stack over the main window, runs it with exec() and, where there is an outcome, reads it
 * from a public field that only the OK handler fills, so cancelling leaves the field at its empty
 * or false default. The task picker hands back keys as text and changes no data. The deletion
 * dialog and the office table write to the archive themselves, through the main form's session and
 * rights.
 */
#include "practices/economia/DialoghiPratica.h"

#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace practices {

namespace {

constexpr int RuoloStato = Qt::UserRole;  // SELEZIONATO: 0 a step, 1 a task, 2 a chosen task
// Holds the template's IDUNICO, read back by ButtonOKClick to build the result.
constexpr int RuoloChiave = Qt::UserRole + 1;

// Adds a button that does not answer Enter by itself: QDialog would otherwise make its push
// buttons auto-default. The task picker then sets its OK as default explicitly. The button has no
// parent until its layout is added to the dialog's main layout.
QPushButton* pulsante(QBoxLayout* l, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo);
  b->setObjectName(QLatin1String(nome));
  b->setAutoDefault(false);
  l->addWidget(b);
  return b;
}

// Null while there is no main form; the dialogs then open without a parent.
QWidget* finestraPrincipale() { return shared::MainForm() ? shared::MainForm()->finestra : nullptr; }

// Draws the tick from the state role, which is the master value. A step (state 0) is given no
// check state at all, so Qt shows no box beside it.
void mostraStato(QTreeWidgetItem* v) {
  const int s = v->data(0, RuoloStato).toInt();
  if (s > 0) v->setCheckState(0, s == 2 ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

TSelezioneIncombenzeForm::TSelezioneIncombenzeForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelezioneIncombenzeForm"));
  setWindowTitle(QStringLiteral("Selezione incombenze"));
  resize(463, 464);
  auto* v = new QVBoxLayout(this);
  albero_ = new QTreeWidget;
  albero_->setObjectName(QStringLiteral("DBTreeListADEMPIMENTI"));
  albero_->setHeaderHidden(true);
  albero_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(albero_);
  auto* h = new QHBoxLayout;
  h->addStretch();
  QPushButton* ok = pulsante(h, "ButtonOK", QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TSelezioneIncombenzeForm::ButtonOKClick);
  connect(pulsante(h, "ButtonANNULLA", QStringLiteral("Annulla")), &QPushButton::clicked, this, &QDialog::reject);
  v->addLayout(h);

  // Steps and tasks of the templates; documents are not picked here.
  if (db::Session* s = shared::SessioneDati()) {
    db::Query q(s);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE TIPODSP IS NULL "
                            "ORDER BY PADRE, IDUNICO"));
    // The tree is built in two passes, because a row can be read before its parent. With the order
    // by PADRE, a row 8 under parent 3 comes before row 3 itself if that one lies under parent 5.
    // All items are therefore created first and attached afterwards.
    QHash<qint64, QTreeWidgetItem*> voci;
    QList<QPair<qint64, QTreeWidgetItem*>> figli;
    if (q.open())
      for (; !q.eof(); q.next()) {
        auto* voce = new QTreeWidgetItem(QStringList{q.value(2).toString()});
        // A null PADRE converts to 0 as well, so such a row also counts as a step.
        const qint64 padre = q.value(1).toLongLong();
        voce->setData(0, RuoloChiave, q.value(0).toLongLong());
        voce->setData(0, RuoloStato, padre == 0 ? 0 : 1);
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        mostraStato(voce);
        voci.insert(q.value(0).toLongLong(), voce);
        figli.append({padre, voce});
      }
    // A row whose parent was not read goes to the top level instead of being lost; with a non-zero
    // PADRE it keeps state 1 and can still be ticked.
    for (const auto& [padre, voce] : figli) {
      if (QTreeWidgetItem* p = voci.value(padre))
        p->addChild(voce);
      else
        albero_->addTopLevelItem(voce);
    }
  }
  albero_->expandAll();
  connect(albero_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* nodo) { cambiaStato(nodo); });
  // A click on the state picture toggles too.
  connect(albero_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) {
    const int stato = nodo->data(0, RuoloStato).toInt();
    if (stato > 0 && (nodo->checkState(0) == Qt::Checked) != (stato == 2)) cambiaStato(nodo);
  });
  albero_->installEventFilter(this);
}

// Swaps states 1 and 2, then redraws the tick from the new state. Null items and steps are
// ignored, so callers need not filter them.
void TSelezioneIncombenzeForm::cambiaStato(QTreeWidgetItem* v) {
  if (!v || v->data(0, RuoloStato).toInt() <= 0) return;
  v->setData(0, RuoloStato, v->data(0, RuoloStato).toInt() == 1 ? 2 : 1);
  mostraStato(v);
}

// Collects the keys of the items in state 2 at any depth of the tree. They are sorted as numbers,
// not as text: ticks on 12, 3 and 7 give "3 7 12". With nothing ticked the result is empty, just
// as after Cancel.
void TSelezioneIncombenzeForm::ButtonOKClick() {
  QList<qint64> scelti;
  for (QTreeWidgetItemIterator i(albero_); *i; ++i)
    if ((*i)->data(0, RuoloStato).toInt() == 2) scelti << (*i)->data(0, RuoloChiave).toLongLong();
  std::sort(scelti.begin(), scelti.end());
  QStringList t;
  for (qint64 c : scelti) t << QString::number(c);
  cResult = t.join(QLatin1Char(' '));
  accept();
}

// Each entry of the user list carries the user's CODICE as its data, and 0 stands for all users.
// ButtonOKClick relies on that convention to decide on the right and on the SQL filter.
TEliminaSPUtenteForm::TEliminaSPUtenteForm(qint64 pratica, QWidget* parent) : QDialog(parent), nIDPratica(pratica) {
  setObjectName(QStringLiteral("EliminaSPUtenteForm"));
  setWindowTitle(QStringLiteral("Elimina spese e prestazioni"));
  auto* v = new QVBoxLayout(this);
  auto casella = [v](const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo);
    c->setObjectName(QLatin1String(nome));
    v->addWidget(c);
    return c;
  };
  prestazioni_ = casella("CheckBoxPRESTAZIONI", QStringLiteral("Prestazioni"));
  spese_ = casella("CheckBoxSPESE", QStringLiteral("Spese"));
  anticipazioni_ = casella("CheckBoxANTICIPAZIONI", QStringLiteral("Anticipazioni"));
  auto* f = new QFormLayout;
  utenti_ = new QComboBox;
  utenti_->setObjectName(QStringLiteral("ImageComboBoxUTENTI"));
  f->addRow(QStringLiteral(" Utente:"), utenti_);
  v->addLayout(f);
  auto* h = new QHBoxLayout;
  h->addStretch();
  connect(pulsante(h, "ButtonOK", QStringLiteral("OK")), &QPushButton::clicked, this, &TEliminaSPUtenteForm::ButtonOKClick);
  connect(pulsante(h, "ButtonANNULLA", QStringLiteral("Annulla")), &QPushButton::clicked, this, &QDialog::reject);
  v->addLayout(h);

  // Other users' bookings are theirs: all users, or another one, need right 13/7.
  const bool altri = shared::UtenteAbilitato(shared::FunzioneImputazionePrestazioniIter, shared::LivelloElimina);
  shared::DatiMainForm* m = shared::MainForm();
  // Code of the logged-in user, or 0 when none is known. Without the right, only the entry with
  // this code gets into the list below.
  const qint64 corrente = m && !m->TableUTENTECORRENTE.isEmpty()
                              ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong()
                              : 0;
  if (altri) utenti_->addItem(QStringLiteral("TUTTI GLI UTENTI"), qint64(0));
  if (db::Session* s = shared::SessioneDati()) {
    db::Query q(s);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN"));
    q.addBind(QStringLiteral("SI"));
    if (q.open())
      for (; !q.eof(); q.next())
        if (altri || q.value(0).toLongLong() == corrente) utenti_->addItem(q.value(1).toString(), q.value(0).toLongLong());
  }
  // With the right, the first entry is the one for all users, so that is the choice the dialog
  // opens with.
  utenti_->setCurrentIndex(0);
  shared::InstallaGestoriForm(this);
}

// Runs in a fixed order: confirmation, kinds, right, deletion. Every early return leaves the
// dialog open and lResult false.
void TEliminaSPUtenteForm::ButtonOKClick() {
  if (!shared::ChiediConferma(
          QStringLiteral("Eliminare le spese e prestazioni selezionate? Attenzione, la procedura non è reversibile")))
    return;
  // These are the ITER.TIPODSP codes of the three kinds, bound as text below.
  QStringList tipi;
  if (prestazioni_->isChecked()) tipi << QStringLiteral("3");
  if (spese_->isChecked()) tipi << QStringLiteral("2");
  if (anticipazioni_->isChecked()) tipi << QStringLiteral("4");
  if (tipi.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral(
        "Deve essere selezionato almeno un elemento tra \"Prestazioni\", \"Spese\" e \"Anticipazioni\"."));
    return;
  }
  const qint64 utente = utenti_->currentData().toLongLong();
  shared::DatiMainForm* m = shared::MainForm();
  const qint64 corrente = m && !m->TableUTENTECORRENTE.isEmpty()
                              ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong()
                              : 0;
  // The right is tested again here, at the moment of deletion. If the user list is empty,
  // currentData() is invalid and reads as 0, which means all users, so without the right this test
  // stops the deletion.
  if ((utente == 0 || utente != corrente) &&
      !shared::UtenteAbilitato(shared::FunzioneImputazionePrestazioniIter, shared::LivelloElimina))
    return;
  db::Session* s = shared::SessioneDati();
  if (!s) return;
  db::Query q(s);
  // Only fixed text and placeholders are joined, one placeholder per ticked kind. Services and
  // expenses ticked give "IN (?, ?)" with the binds practice, "3", "2", and then the user if one
  // is chosen. The binds must be added in the order of their placeholders.
  QString sql = QStringLiteral("DELETE FROM ITER WHERE IDPRATICA = ? AND TIPODSP IN (") +
                QStringList(tipi.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
  q.addBind(nIDPratica);
  for (const QString& t : tipi) q.addBind(t);
  // For a single user the deletion is narrowed to the bookings with that code in FATTODA; for 0 no
  // condition is added.
  if (utente != 0) {
    sql += QStringLiteral(" AND FATTODA = ?");
    q.addBind(utente);
  }
  q.setSql(sql);
  QString errore;
  if (!q.exec(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare le spese e prestazioni."), errore);
    return;
  }
  // Set only after the statement has succeeded. The number of rows deleted is not looked at.
  lResult = true;
  accept();
}

// The practice pointer selects the mode: set, the dialog is a picker that writes into that table;
// null, it edits the office table itself. The pointer is kept, not owned, so the table must
// outlive the dialog.
TArchiviASLForm::TArchiviASLForm(db::Table* pratica, QWidget* parent) : QDialog(parent), DBISAMTablePRATICA(pratica) {
  setObjectName(QStringLiteral("ArchiviASLForm"));
  setWindowTitle(QStringLiteral("Tabella uffici ASL"));
  auto* v = new QVBoxLayout(this);
  auto* sopra = new QHBoxLayout;
  QPushButton* piu = pulsante(sopra, "ButtonAGGIUNGI", QStringLiteral("Aggiungi"));
  QPushButton* meno = pulsante(sopra, "ButtonELIMINA", QStringLiteral("Elimina"));
  sopra->addStretch();
  v->addLayout(sopra);
  griglia_ = new shared::VistaGriglia;
  griglia_->setObjectName(QStringLiteral("GridASL"));
  griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(griglia_, 1);
  auto* h = new QHBoxLayout;
  h->addStretch();
  QPushButton* ok = pulsante(h, "ButtonOK", QStringLiteral("OK"));
  QPushButton* annulla = pulsante(h, "ButtonANNULLA", QStringLiteral("Annulla"));
  v->addLayout(h);
  connect(ok, &QPushButton::clicked, this, &TArchiviASLForm::ButtonOKClick);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(piu, &QPushButton::clicked, this, &TArchiviASLForm::aggiungi);
  connect(meno, &QPushButton::clicked, this, &TArchiviASLForm::elimina);

  shared::DatiMainForm* m = shared::MainForm();
  if (m) {
    // The data archive's own name wins; the session's database serves when that name is empty.
    const QString archivio = m->DatabaseDati().isEmpty() ? m->SessionDATA.database() : m->DatabaseDati();
    shared::ApriTabella(TableARCHIVIOASL, &m->SessionDATA, archivio, QStringLiteral("ARCHIVIOASL"));
  }
  shared::ColonnaGriglia c;
  c.campo = QStringLiteral("DESCRIZIONE");
  c.titolo = QStringLiteral("Descrizione");
  // As a table (not a picker) the office's name is typed in its cell.
  if (!DBISAMTablePRATICA)
    c.scrivi = [this](int riga, const QVariant& testo) {
      const QString nome = testo.toString().trimmed();
      if (nome.isEmpty() || !TableARCHIVIOASL.moveTo(riga) || !TableARCHIVIOASL.edit()) return false;
      TableARCHIVIOASL.setValue(QStringLiteral("DESCRIZIONE"), nome);
      return TableARCHIVIOASL.post();
    };
  griglia_->impostaModello(new shared::ModelloTabella(&TableARCHIVIOASL, {c}, griglia_));
  if (DBISAMTablePRATICA) {
    // Picker: the list only, a double click chooses.
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    piu->hide();
    meno->hide();
    connect(griglia_, &QAbstractItemView::doubleClicked, this, &TArchiviASLForm::ButtonOKClick);
  } else {
    // Each cell edit and each new row is posted as it is made. There is nothing left to confirm,
    // and closing undoes nothing.
    ok->hide();
    annulla->setText(QStringLiteral("Chiudi"));
    griglia_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  }
}

// Also reached by a double click in the picker. Without a practice, or with no office to choose
// from, it does nothing.
void TArchiviASLForm::ButtonOKClick() {
  if (!DBISAMTablePRATICA || !TableARCHIVIOASL.isActive() || TableARCHIVIOASL.isEmpty()) return;
  db::Table& p = *DBISAMTablePRATICA;
  // The question is asked only when the field already holds text; refusing it returns to the list
  // with the practice unchanged.
  if (!p.value(QStringLiteral("ASL")).toString().isEmpty() &&
      !shared::ChiediConferma(QStringLiteral("Sovrascrivere il contenuto del campo relativo all'ASL compentente "
                                             "attualmente presente nella pratica?")))
    return;
  // A practice already being edited keeps its pending changes, and the post below stores them
  // together with the office. If the post fails, the dialog stays open.
  if (p.state() == db::DataSetState::Browse && !p.edit()) return;
  p.setValue(QStringLiteral("ASL"), TableARCHIVIOASL.value(QStringLiteral("DESCRIZIONE")));
  if (p.post()) accept();
}

// The row is posted straight away under a provisional name, which the user then overwrites in its
// cell.
void TArchiviASLForm::aggiungi() {
  if (!TableARCHIVIOASL.isActive() || !TableARCHIVIOASL.append()) return;
  TableARCHIVIOASL.setValue(QStringLiteral("DESCRIZIONE"), QStringLiteral("Nuovo ufficio ASL"));
  TableARCHIVIOASL.post();
}

void TArchiviASLForm::elimina() {
  if (!TableARCHIVIOASL.isActive()) return;
  shared::EliminaRigheSelezionate(TableARCHIVIOASL, griglia_, QStringLiteral("Eliminare il record selezionato?"),
                                  QStringLiteral("Eliminare i record selezionati?"), -1);
}

TViewImgForm::TViewImgForm(const QPixmap& immagine, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ViewImgForm"));
  setWindowTitle(QStringLiteral("Visualizzatore immagini"));
  setWindowFlag(Qt::Tool);
  resize(800, 600);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  area_ = new QScrollArea;
  area_->setObjectName(QStringLiteral("ScrollBoxIMMAGINE"));
  area_->setAlignment(Qt::AlignCenter);
  area_->setBackgroundRole(QPalette::Dark);
  auto* etichetta = new QLabel;
  etichetta->setObjectName(QStringLiteral("Image1"));
  // The picture must be set before setWidget(): a label that the area does not resize keeps the
  // size hint it has at that moment.
  etichetta->setPixmap(immagine);
  etichetta->setAlignment(Qt::AlignCenter);
  area_->setWidget(etichetta);
  // Both sides must be small for the label to fill the area. A 900 x 100 picture counts as large,
  // keeps its own size in the 800 x 600 window and scrolls. A 300 x 150 one gets a window of 310 x
  // 200, the height coming from the lower limit.
  area_->setWidgetResizable(immagine.width() < 800 && immagine.height() < 600);
  v->addWidget(area_);
  // One action serves both as the Escape shortcut and, through ActionsContextMenu, as the entry of
  // the picture's right-click menu.
  auto* chiudi = new QAction(QStringLiteral("Chiudi"), this);
  chiudi->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(chiudi, &QAction::triggered, this, &QDialog::reject);
  area_->setContextMenuPolicy(Qt::ActionsContextMenu);
  area_->addAction(chiudi);
  // A small picture gets a window to its measure; a large one keeps the designed size and scrolls.
  if (immagine.width() < 800 && immagine.height() < 600)
    resize(std::max(250, immagine.width() + 10), std::max(200, immagine.height() + 26));
}

// The exec() result can be ignored, because cResult is filled only on OK.
QString EseguiSelezioneIncombenze() {
  TSelezioneIncombenzeForm f(finestraPrincipale());
  f.exec();
  return f.cResult;
}

// This checks the right on practices before the dialog is built; the separate right on other
// users' bookings is checked inside it.
bool EseguiEliminaSPUtente(qint64 pratica) {
  if (!shared::UtenteAbilitato(shared::FunzioneGestionePratiche, shared::LivelloElimina)) return false;
  TEliminaSPUtenteForm f(pratica, finestraPrincipale());
  f.exec();
  return f.lResult;
}

void EseguiArchiviASL(db::Table* pratica) {
  TArchiviASLForm f(pratica, finestraPrincipale());
  f.exec();
}

void EseguiViewImg(const QPixmap& immagine) {
  TViewImgForm f(immagine, finestraPrincipale());
  f.exec();
}

}  // namespace practices
