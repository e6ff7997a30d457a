/*
 * Every action works from the row current in the tree: its id, kept in the item's user role, is
 * read again from PIANODEICONTI before anything is shown, enabled or changed, so the tree holds
 * only ids and labels. A change of selection fills the detail page and sets the menu; the fields
 * write back one column at a time. Appending and deleting end in a full reload that selects the
 * row concerned. The caricamento_ flag separates values set by the program from those typed by the
 * user. The free functions at the end open the dialog and print the chart without needing it.
 */
#include "accounting/editori/PianoDeiContiForm.h"

#include "accounting/editori/Editori.h"
#include "accounting/editori/PianoDeiConti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounting {

namespace {
// Item role under which carica stores IDUNICO; vaiA and corrente read it back, so the three must
// agree.
constexpr int RuoloId = Qt::UserRole;
}

// The connections come before the final carica, because it is the first selection that fills the
// details and sets the menu. Child objects have Qt parents and are destroyed with the dialog;
// dati_ is a reference, so the session must outlive it.
PianoDeiContiForm::PianoDeiContiForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("PianoDeiContiForm"));
  setWindowTitle(QStringLiteral("Piano dei conti"));
  TreeListPIANODEICONTI = new QTreeWidget(this);
  TreeListPIANODEICONTI->setObjectName(QStringLiteral("TreeListPIANODEICONTI"));
  TreeListPIANODEICONTI->setHeaderHidden(true);
  TreeListPIANODEICONTI->setContextMenuPolicy(Qt::ActionsContextMenu);
  // With ActionsContextMenu the tree shows its own list of actions as the context menu, so the
  // order of these calls is the order of the menu entries. Adding an action to the tree is also
  // what makes its shortcut work.
  const auto azione = [this](const char* nome, const QString& testo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(QString::fromLatin1(nome));
    TreeListPIANODEICONTI->addAction(a);
    return a;
  };
  AppendiConto = azione("AppendiConto", QStringLiteral("Appendi conto"));
  AppendiConto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  AppendiMastro = azione("AppendiMastro", QStringLiteral("Appendi mastro"));
  Elimina = azione("Elimina", QStringLiteral("Elimina"));
  auto* separatore = new QAction(this);
  separatore->setSeparator(true);
  TreeListPIANODEICONTI->addAction(separatore);
  Stampa = azione("Stampa", QStringLiteral("Stampa"));

  // The order of the addWidget calls matters: mostraDettagli picks the page as livello - 1, so
  // index 0 is the group, 1 the mastro and 2 the conto.
  PageControlDETTAGLI = new QStackedWidget(this);
  PageControlDETTAGLI->setObjectName(QStringLiteral("PageControlDETTAGLI"));
  PageControlDETTAGLI->addWidget(new QWidget(PageControlDETTAGLI));  // a group: nothing to edit
  auto* mastro = new QWidget(PageControlDETTAGLI);
  auto* fm = new QFormLayout(mastro);
  TextEditDESCRIZIONEMASTRO = new QLineEdit(mastro);
  TextEditDESCRIZIONEMASTRO->setObjectName(QStringLiteral("TextEditDESCRIZIONEMASTRO"));
  fm->addRow(QStringLiteral(" Descrizione del mastro: "), TextEditDESCRIZIONEMASTRO);
  PageControlDETTAGLI->addWidget(mastro);
  auto* conto = new QWidget(PageControlDETTAGLI);
  auto* fc = new QFormLayout(conto);
  TextEditCODICEALFA = new QLineEdit(conto);
  TextEditCODICEALFA->setObjectName(QStringLiteral("TextEditCODICEALFA"));
  TextEditDESCRIZIONECONTO = new QLineEdit(conto);
  TextEditDESCRIZIONECONTO->setObjectName(QStringLiteral("TextEditDESCRIZIONECONTO"));
  auto* codice = new QHBoxLayout;
  codice->addWidget(TextEditCODICEALFA);
  codice->addWidget(TextEditDESCRIZIONECONTO, 1);
  fc->addRow(QStringLiteral(" Codice e descrizione del conto: "), codice);
  ComboBoxCONTOCRONOLOGICO = new QComboBox(conto);
  ComboBoxCONTOCRONOLOGICO->setObjectName(QStringLiteral("ComboBoxCONTOCRONOLOGICO"));
  // The blank entry at index 0 stands for no column; mostraDettagli falls back to it when the
  // stored text is not in the list.
  ComboBoxCONTOCRONOLOGICO->addItem(QString());
  ComboBoxCONTOCRONOLOGICO->addItems(ColonneRegistroCronologico());
  fc->addRow(QStringLiteral(" Colonna del Registro Cronologico dei Movimenti: "), ComboBoxCONTOCRONOLOGICO);
  auto* iva = new QGroupBox(conto);
  GroupBoxIVA = iva;
  auto* fi = new QFormLayout(iva);
  SpinEditPERCDETRAIBILITAIVA = new QDoubleSpinBox(iva);
  SpinEditPERCDETRAIBILITAIVA->setObjectName(QStringLiteral("SpinEditPERCDETRAIBILITAIVA"));
  SpinEditPERCDETRAIBILITAIVA->setRange(0, 100);
  SpinEditPERCDETRAIBILITAIVA->setSingleStep(0.5);
  fi->addRow(QStringLiteral(" Percentuale di detraibilità I.V.A.: "), SpinEditPERCDETRAIBILITAIVA);
  fc->addRow(iva);
  PageControlDETTAGLI->addWidget(conto);
  auto* dettagli = new QGroupBox(QStringLiteral(" Dettagli relativi al conto selezionato"), this);
  auto* dl = new QVBoxLayout(dettagli);
  dl->addWidget(PageControlDETTAGLI);
  dl->addStretch();

  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(TreeListPIANODEICONTI, 1);
  corpo->addWidget(dettagli, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addLayout(corpo, 1);
  l->addLayout(pulsanti);

  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::accept);
  connect(TreeListPIANODEICONTI, &QTreeWidget::currentItemChanged, this, [this] {
    mostraDettagli();
    aggiornaMenu();
  });
  connect(AppendiConto, &QAction::triggered, this, &PianoDeiContiForm::AppendiContoClick);
  connect(AppendiMastro, &QAction::triggered, this, &PianoDeiContiForm::AppendiMastroClick);
  connect(Elimina, &QAction::triggered, this, &PianoDeiContiForm::EliminaClick);
  connect(Stampa, &QAction::triggered, this, &PianoDeiContiForm::StampaClick);
  connect(TextEditDESCRIZIONEMASTRO, &QLineEdit::editingFinished, this,
          [this] { salvaCampo("DESCRIZIONE", TextEditDESCRIZIONEMASTRO->text()); });
  connect(TextEditDESCRIZIONECONTO, &QLineEdit::editingFinished, this,
          [this] { salvaCampo("DESCRIZIONE", TextEditDESCRIZIONECONTO->text()); });
  connect(TextEditCODICEALFA, &QLineEdit::editingFinished, this,
          [this] { salvaCampo("CODICEALFA", TextEditCODICEALFA->text().trimmed()); });
  // The combo box and the spin box write at each change of value, not when the focus leaves them,
  // so several steps of the percentage mean several updates.
  connect(ComboBoxCONTOCRONOLOGICO, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { salvaCampo("CONTOCRONOLOGICO", t); });
  connect(SpinEditPERCDETRAIBILITAIVA, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { salvaCampo("PERCDETRAIBILITAIVA", v); });
  resize(900, 600);
  // Runs last, once the widgets exist and the signals are connected.
  carica();
}

// Rebuilds the whole tree in one pass. A row finds its parent through voci, which works because
// ORDER BY LIVELLO brings the parents first; with another order children would end up at the top
// level. With a positive id that row is selected, otherwise the first top-level one.
void PianoDeiContiForm::carica(qint64 scelto) {
  caricamento_ = true;
  TreeListPIANODEICONTI->clear();
  QHash<qint64, QTreeWidgetItem*> voci;
  QVector<QPair<qint64, QTreeWidgetItem*>> attesa;
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, CODICEALFA, DESCRIZIONE FROM PIANODEICONTI ORDER BY LIVELLO, CODICEALFA"));
  for (q.open(); !q.eof(); q.next()) {
    const qint64 id = q.value(0).toLongLong(), padre = q.value(1).toLongLong();
    // Gives null for an id not met so far, as for a group; such a row becomes a top-level item.
    QTreeWidgetItem* genitore = voci.value(padre);
    auto* i = genitore ? new QTreeWidgetItem(genitore) : new QTreeWidgetItem(TreeListPIANODEICONTI);
    i->setText(0, q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString());
    i->setData(0, RuoloId, id);
    voci.insert(id, i);
  }
  // Lowered before the selection below, which runs mostraDettagli; that method raises and lowers
  // the flag itself.
  caricamento_ = false;
  if (scelto > 0) vaiA(scelto);
  else if (TreeListPIANODEICONTI->topLevelItemCount() > 0)
    TreeListPIANODEICONTI->setCurrentItem(TreeListPIANODEICONTI->topLevelItem(0));
}

// Walks the items depth first, comparing ids. Making the item current triggers the refresh of
// details and menu; when the id is not found the selection is left alone and the result is false.
bool PianoDeiContiForm::vaiA(qint64 id) {
  for (QTreeWidgetItemIterator it(TreeListPIANODEICONTI); *it; ++it)
    if ((*it)->data(0, RuoloId).toLongLong() == id) {
      TreeListPIANODEICONTI->setCurrentItem(*it);
      return true;
    }
  return false;
}

// 0 means that no row is current.
qint64 PianoDeiContiForm::corrente() const {
  const QTreeWidgetItem* i = TreeListPIANODEICONTI->currentItem();
  return i ? i->data(0, RuoloId).toLongLong() : 0;
}

// Fills the fields of the mastro and conto pages whatever the level, so a hidden page doesn't keep
// the text of an earlier row. If the row can't be read, everything stays as it was.
void PianoDeiContiForm::mostraDettagli() {
  RigaPianoConti r;
  if (!LeggiRigaPianoConti(dati_, corrente(), &r)) return;
  // Setting the combo box and the spin box emits the same signals as a user's change; without the
  // flag, merely selecting a row would write to the database.
  caricamento_ = true;
  // Level 1 gives page 0, level 2 page 1, level 3 page 2; the clamp keeps other levels within the
  // stack.
  PageControlDETTAGLI->setCurrentIndex(std::clamp(r.livello - 1, 0, 2));
  PageControlDETTAGLI->currentWidget()->setEnabled(r.modificabile);
  TextEditDESCRIZIONEMASTRO->setText(r.descrizione);
  TextEditCODICEALFA->setText(r.codice);
  TextEditDESCRIZIONECONTO->setText(r.descrizione);
  // findText returns -1 for a text not in the list, and max turns that into the blank entry.
  ComboBoxCONTOCRONOLOGICO->setCurrentIndex(std::max(0, ComboBoxCONTOCRONOLOGICO->findText(r.contoCronologico)));
  SpinEditPERCDETRAIBILITAIVA->setValue(r.percDetraibilita);
  // The VAT box shows for natura 3, or for codes under 01.03 whatever their natura: 01.03.02 has
  // it, 01.02.01 with another natura doesn't.
  GroupBoxIVA->setVisible(r.natura == 3 || r.codice.startsWith(QLatin1String("01.03")));
  caricamento_ = false;
}

// Writes one column of the row that is current when the signal fires. The row is read again first,
// so one that has disappeared or is not modificabile is left untouched even if a signal arrives.
void PianoDeiContiForm::salvaCampo(const char* campo, const QVariant& valore) {
  if (caricamento_) return;
  RigaPianoConti r;
  if (!LeggiRigaPianoConti(dati_, corrente(), &r) || !r.modificabile) return;
  QString e;
  // A column name can't be a bound parameter, so it is put into the text; callers must pass fixed
  // names, as the constructor does. Value and id are bound.
  if (!dati_.execute(QStringLiteral("UPDATE PIANODEICONTI SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)),
                     {valore, r.id}, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare le modifiche al conto"), e);
    return;
  }
  // The label joins code and description but only one of them has changed, so the row is read
  // again to rebuild it. The item keeps its place: a changed code is sorted only by the next
  // carica.
  if (QTreeWidgetItem* i = TreeListPIANODEICONTI->currentItem()) {
    LeggiRigaPianoConti(dati_, r.id, &r);
    i->setText(0, r.codice + QLatin1Char(' ') + r.descrizione);
  }
}

// When the row can't be read c is false and the three commands are disabled, without looking at
// the fields of r. Append conto needs a mastro or a conto, append mastro a group or a mastro; a
// group can't be deleted.
void PianoDeiContiForm::aggiornaMenu() {
  RigaPianoConti r;
  const bool c = LeggiRigaPianoConti(dati_, corrente(), &r);
  AppendiConto->setEnabled(c && r.livello >= 2 && r.natura <= 4);
  AppendiMastro->setEnabled(c && r.livello <= 2 && r.natura <= 4);
  Elimina->setEnabled(c && r.livello >= 2 && r.modificabile && r.natura < 5);
}

// Climbs one level at most: the row itself when it already has the wanted level, otherwise its
// parent. For level 2 a mastro gives itself and a conto its mastro; callers must not ask for a
// level two steps up. Returns 0 when the row can't be read.
qint64 PianoDeiContiForm::padreDi(qint64 id, int livelloVoluto) {
  RigaPianoConti r;
  if (!LeggiRigaPianoConti(dati_, id, &r)) return 0;
  return r.livello == livelloVoluto ? r.id : r.padre;
}

// The menu state is computed again first, since this method is public and may be called without
// going through the action. From a conto, the new one is added beside it, under the same mastro.
void PianoDeiContiForm::AppendiContoClick() {
  aggiornaMenu();
  if (!AppendiConto->isEnabled()) return;
  RigaPianoConti corrente_, mastro;
  LeggiRigaPianoConti(dati_, corrente(), &corrente_);
  if (!LeggiRigaPianoConti(dati_, padreDi(corrente_.id, 2), &mastro)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserimento di un nuovo conto all'interno\ndel mastro ") + mastro.descrizione +
                                QLatin1Char('?')))
    return;
  QString e;
  // The namespace is needed: inside the class, AppendiConto alone is the QAction member. The new
  // row gets the natura of the current one.
  const qint64 id = accounting::AppendiConto(dati_, mastro.id, corrente_.natura, &e);
  if (id <= 0) return shared::MessaggioErrore(QStringLiteral("Impossibile inserire il nuovo conto"), e);
  carica(id);
}

// Same path as AppendiContoClick one level higher: the parent is the group, either the current row
// or the parent of the current mastro.
void PianoDeiContiForm::AppendiMastroClick() {
  aggiornaMenu();
  if (!AppendiMastro->isEnabled()) return;
  RigaPianoConti corrente_, gruppo;
  LeggiRigaPianoConti(dati_, corrente(), &corrente_);
  if (!LeggiRigaPianoConti(dati_, padreDi(corrente_.id, 1), &gruppo)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserimento di un nuovo conto all'interno\ndel mastro ") + gruppo.descrizione +
                                QLatin1Char('?')))
    return;
  QString e;
  const qint64 id = accounting::AppendiMastro(dati_, gruppo.id, corrente_.natura, &e);
  if (id <= 0) return shared::MessaggioErrore(QStringLiteral("Impossibile inserire il nuovo mastro"), e);
  carica(id);
}

// The result of EliminaConto decides what follows; only a successful deletion reloads the tree.
void PianoDeiContiForm::EliminaClick() {
  aggiornaMenu();
  RigaPianoConti r;
  if (!Elimina->isEnabled() || !LeggiRigaPianoConti(dati_, corrente(), &r)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Cancellazione del ") +
                                (r.livello == 2 ? QStringLiteral("mastro") : QStringLiteral("conto")) +
                                QStringLiteral(":\n") + r.descrizione + QLatin1Char('?')))
    return;
  QString e;
  switch (EliminaConto(dati_, r.id, &e)) {
    // The deleted row can't be selected again, so the selection moves to its parent, whose id was
    // read before the deletion.
    case EsitoEliminazioneConto::Eliminato: carica(r.padre); break;
    case EsitoEliminazioneConto::MastroConConti:
      shared::MostraMessaggio(
          QStringLiteral("Il mastro selezionato contiene uno o più conti. Impossibile completare l'operazione"));
      break;
    case EsitoEliminazioneConto::UsatoDaMovimenti:
      shared::MostraMessaggio(QStringLiteral(
          "Il conto selezionato è utilizzato da movimenti contabili. Impossibile completare l'operazione"));
      break;
    case EsitoEliminazioneConto::NonEliminabile: break;
    case EsitoEliminazioneConto::Errore: shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il conto"), e); break;
  }
}

// The returned path is not needed here: the function opens the file itself.
void PianoDeiContiForm::StampaClick() { EseguiStampaPianoDeiConti(); }

// Does nothing without a main window, which supplies both the session and the parent window. exec
// keeps the local dialog alive until it is closed.
void EseguiPianoDeiConti() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  PianoDeiContiForm f(m->SessionDATA, m->finestra);
  f.exec();
}

// Returns the path of the PDF, or an empty string when there is no main window or a step failed.
QString EseguiStampaPianoDeiConti() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return {};
  const QString file = shared::TempPath + QStringLiteral("/PIANO DEI CONTI.PDF");
  // The name is fixed, so the previous print is removed first; otherwise the existence check below
  // could be satisfied by an old file.
  QFile::remove(file);
  const QString intestazione =
      db::scalar(m->SessionDATA, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString();
  report::Documento doc;
  QString e;
  // The steps stop at the first failure, so e keeps the message of the step that failed.
  if (!DisegnaPianoDeiConti(m->SessionDATA, intestazione, &doc, &e) || !report::salvaPdf(doc, file, &e) ||
      !QFile::exists(file)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare la stampa del piano dei conti"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

}  // namespace accounting
