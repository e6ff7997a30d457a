/*
 * Shows the practices in a grid over an in-memory table and lets the user sort, search, filter,
 * open, add, copy, delete, print and export them. CaricaElenco refills the grid after a change of
 * order, filter or content, and the expenses panel below then follows the current row. A practice
 * opens in an editor stacked over the grid, and LabelTORNAClick closes it again. Menus, shortcuts
 * and outside commands pass through statoComando before eseguiAzione runs them. Built with
 * selezione_ set, the same page serves as a modal picker that returns an id. Registration at the
 * end links the page and its dialogs to the shared services.
 */
#include "practices/registro/RegistroPratiche.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/elenchi/ElenchiSpese.h"
#include "practices/elenchi/StampaElenchiPratiche.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/DuplicaPratica.h"
#include "practices/registro/EditorSpesa.h"
#include "practices/registro/ElencoPratiche.h"
#include "practices/registro/ImputazioneOre.h"
#include "practices/registro/InputMultiplo.h"
#include "practices/registro/NuovaPratica.h"
#include "practices/registro/OperazioniRegistro.h"
#include "practices/registro/PannelloSpese.h"
#include "practices/registro/RiepilogoEconomico.h"
#include "practices/registro/SelezioniIter.h"
#include "practices/registro/WizardIncarico.h"
#include "shared/moduli/TestoTroncato.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace practices {

namespace {

using namespace AzioneRegistroPratiche;

// Rows must stand in the order of the AzioneRegistroPratiche constants, because creaAzioni gives
// row i the position i + 1. The fourth row, ActionDUPLICA, therefore answers to position 4, and a
// row put in the middle shifts the commands after it unless the constants move too.
const char* const kAzioni[Numero][2] = {
    {"ActionTAGLIA", "Taglia"},
    {"ActionCOPIA", "Copia"},
    {"ActionINCOLLA", "Incolla"},
    {"ActionDUPLICA", "Duplica ..."},
    {"ActionAPPENDI", "Appendi ..."},
    {"ActionINSERISCI", "Inserisci"},
    {"ActionELIMINA", "Elimina"},
    {"ActionSPOSTASU", "Sposta su"},
    {"ActionSPOSTAGIU", "Sposta giu"},
    {"ActionVISUALIZZAEDITOR", "Visualizza dettagli"},
    {"ActionTROVA", ""},
    {"ActionSTAMPA", "Stampa"},
    {"ActionSTAMPAESP", ""},
    {"ActionPASSASPESAESENTE", "Passa spesa esente in contabilità ..."},
    {"ActionPERSONALIZZALAYOUT", "Personalizza layout ..."},
    {"ActionESPORTAINEXCEL", "Esporta elenco pratiche in formato Excel ..."},
    {"ActionAPPENDIPRATICAFAST", "Appendi pratica generica ..."},
    {"ActionINPUTMULTIPLOORE", "Imputazione multi-pratica di spese e prestazioni ..."},
};

// Key of this grid's rows in GRIDLAYOUT, used together with the user's code. Changing it detaches
// the layouts and sort orders users have already stored.
constexpr int kIdGrid = 2;
const QString kSettaggiPredefiniti = QStringLiteral("1111110000");

// Rights: 8 practices (1 open, 3 create, 7 delete), 12 the amounts, 13 the bookings.
constexpr int kPratiche = 8, kAnalisi = 12, kImputazione = 13;

// Gives 0 when there is no main form or the current user's table is closed. The layout methods
// read 0 as "no user": defaults are applied and nothing is saved.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// Holds the wait cursor for the length of a scope, so early returns restore it too. Qt keeps
// override cursors on a stack, so nested scopes work as long as each set has its own restore.
// Copying is deleted because a copy would restore twice.
class CursoreAttesa {
 public:
  CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
  CursoreAttesa(const CursoreAttesa&) = delete;
  CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

}  // namespace

// The order of the building steps matters: costruisciColonne needs the grid, and creaAzioni needs
// both the menu button and the expenses panel. No data is read here; the table gets its session
// only in Inizializza, which carica calls.
TRegistroPraticheForm::TRegistroPraticheForm(bool selezione, QWidget* parent)
    : shared::Pagina(shared::TipoPagina::RegistroPratiche, parent), selezione_(selezione) {
  setObjectName(QStringLiteral("RegistroPraticheForm"));
  setWindowTitle(QStringLiteral("Registro pratiche"));
  TablePRATICHE.setParent(this);
  TablePRATICHE.setObjectName(QStringLiteral("QueryPRATICHE"));
  auto* radice = new QVBoxLayout(this);
  radice->setContentsMargins(2, 2, 2, 2);
  costruisciTitolo(radice);
  costruisciRicerca(radice);
  costruisciElenco(radice);
  costruisciFondo(radice);
  costruisciColonne();
  creaAzioni();
  collegaGriglia();
}

void TRegistroPraticheForm::costruisciTitolo(QVBoxLayout* radice) {
  auto* titolo = new QHBoxLayout;
  TitoloPanelRovivPRATICHE = new QLabel(this);
  TitoloPanelRovivPRATICHE->setObjectName(QStringLiteral("TitoloPanelRovivPRATICHE"));
  QFont f = TitoloPanelRovivPRATICHE->font();
  f.setBold(true);
  TitoloPanelRovivPRATICHE->setFont(f);
  ToolButtonMENU = new QToolButton(this);
  ToolButtonMENU->setObjectName(QStringLiteral("JvXPToolButton1"));
  ToolButtonMENU->setText(QStringLiteral("▾"));
  ToolButtonMENU->setPopupMode(QToolButton::InstantPopup);
  LabelTORNA = new QLabel(this);
  LabelTORNA->setObjectName(QStringLiteral("LabelTORNA"));
  LabelTORNA->setCursor(Qt::PointingHandCursor);
  QFont u = LabelTORNA->font();
  u.setUnderline(true);
  LabelTORNA->setFont(u);
  // A QLabel has no clicked signal, so the link works through eventFilter, which catches the mouse
  // release.
  LabelTORNA->installEventFilter(this);
  LabelTORNA->setVisible(false);
  titolo->addWidget(TitoloPanelRovivPRATICHE, 1);
  titolo->addWidget(LabelTORNA);
  titolo->addWidget(ToolButtonMENU);
  radice->addLayout(titolo);
  for (QWidget* w : {static_cast<QWidget*>(TitoloPanelRovivPRATICHE), static_cast<QWidget*>(ToolButtonMENU)})
    w->setVisible(!selezione_);
}

// The search has no column choice of its own: it looks in the column the list is sorted by.
// CaricaElenco writes that column's caption into LabelRICERCA and its field name into the label's
// tooltip, from where Cerca reads it back.
void TRegistroPraticheForm::costruisciRicerca(QVBoxLayout* radice) {
  PanelRICERCA = new QWidget(this);
  PanelRICERCA->setObjectName(QStringLiteral("PanelRICERCA"));
  auto* lr = new QHBoxLayout(PanelRICERCA);
  lr->setContentsMargins(0, 0, 0, 0);
  LabelRICERCA = new QLabel(PanelRICERCA);
  LabelRICERCA->setObjectName(QStringLiteral("LabelRICERCA"));
  ButtonEditRICERCA = new QLineEdit(PanelRICERCA);
  ButtonEditRICERCA->setObjectName(QStringLiteral("ButtonEditRICERCA"));
  QAction* trova = ButtonEditRICERCA->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  trova->setObjectName(QStringLiteral("ActionRICERCA"));
  connect(trova, &QAction::triggered, this, [this] { Cerca(ButtonEditRICERCA->text()); });
  connect(ButtonEditRICERCA, &QLineEdit::returnPressed, this, [this] { Cerca(ButtonEditRICERCA->text()); });
  lr->addWidget(LabelRICERCA);
  lr->addWidget(ButtonEditRICERCA, 1);
  radice->addWidget(PanelRICERCA);
}

void TRegistroPraticheForm::costruisciElenco(QVBoxLayout* radice) {
  // A stack with the grid as its permanent page. ApriPraticaNelRegistro adds the editor as a
  // second page and LabelTORNAClick removes it, so the grid and its model stay alive while a
  // practice is open.
  PanelCONTAINER = new QStackedWidget(this);
  PanelCONTAINER->setObjectName(QStringLiteral("PanelCONTAINER"));
  GridREGISTROPRATICHE = new shared::VistaGriglia(PanelCONTAINER);
  GridREGISTROPRATICHE->setObjectName(QStringLiteral("GridREGISTROPRATICHE"));
  GridREGISTROPRATICHE->setAlternatingRowColors(true);
  GridREGISTROPRATICHE->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridREGISTROPRATICHE->setSelectionMode(QAbstractItemView::SingleSelection);
  GridREGISTROPRATICHE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridREGISTROPRATICHE->setWordWrap(true);
  GridREGISTROPRATICHE->setContextMenuPolicy(selezione_ ? Qt::NoContextMenu : Qt::CustomContextMenu);
  GridREGISTROPRATICHE->horizontalHeader()->setSectionsClickable(true);
  GridREGISTROPRATICHE->horizontalHeader()->setSortIndicatorShown(true);
  PanelCONTAINER->addWidget(GridREGISTROPRATICHE);
  PanelCONTAINER->setContentsMargins(selezione_ ? 3 : 0, selezione_ ? 3 : 0, selezione_ ? 3 : 0, 0);
  SplitterSPESE = new QSplitter(Qt::Vertical, this);
  SplitterSPESE->setObjectName(QStringLiteral("SplitterSPESE"));
  SplitterSPESE->addWidget(PanelCONTAINER);
  PanelSPESE = new PannelloSpeseRegistro(SplitterSPESE);
  SplitterSPESE->addWidget(PanelSPESE);
  SplitterSPESE->setStretchFactor(0, 3);
  SplitterSPESE->setStretchFactor(1, 1);
  // The picker shows the panel only once the user comes back from a practice opened in it.
  PanelSPESE->setVisible(!selezione_ && shared::UtenteAbilitato(kImputazione, 1));
  radice->addWidget(SplitterSPESE, 1);
}

void TRegistroPraticheForm::costruisciFondo(QVBoxLayout* radice) {
  PanelBOTTOM = new QWidget(this);
  PanelBOTTOM->setObjectName(QStringLiteral("PanelBOTTOM"));
  auto* lb = new QHBoxLayout(PanelBOTTOM);
  CheckBoxSOGGETTO = new QCheckBox(QStringLiteral("Visualizza solo pratiche relative al soggetto selezionato"), PanelBOTTOM);
  CheckBoxSOGGETTO->setObjectName(QStringLiteral("CheckBoxSOGGETTO"));
  CheckBoxINCORSO = new QCheckBox(QStringLiteral("Visualizza solo pratiche in corso"), PanelBOTTOM);
  CheckBoxINCORSO->setObjectName(QStringLiteral("CheckBoxINCORSO"));
  // Checked before the toggled signal is connected below, so setting the default starts no load.
  CheckBoxINCORSO->setChecked(true);
  lb->addWidget(CheckBoxSOGGETTO);
  lb->addWidget(CheckBoxINCORSO);
  lb->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), PanelBOTTOM);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), PanelBOTTOM);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  lb->addWidget(ButtonOK);
  lb->addWidget(ButtonANNULLA);
  PanelBOTTOM->setVisible(selezione_);
  radice->addWidget(PanelBOTTOM);
  // On an empty list praticaCorrente gives 0, so OK then ends like Annulla: EseguiRegistroPratiche
  // accepts the dialog only for an id above 0.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    nResult = praticaCorrente();
    Q_EMIT sceltaFatta();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] {
    nResult = 0;
    Q_EMIT sceltaFatta();
  });
  // The filter boxes list again in the same order.
  for (QCheckBox* c : {CheckBoxSOGGETTO, CheckBoxINCORSO})
    connect(c, &QCheckBox::toggled, this, [this] {
      // A toggle before Inizializza has run must not load anything, since the table has no session
      // yet.
      if (inizializzato_) CaricaElenco();
    });
}

// The register's columns, from the shared column table, and the grid's model on them.
void TRegistroPraticheForm::costruisciColonne() {
  // Counts only the arrangeable columns, so a tag is not the column index once a column outside
  // the layout has been passed.
  int tag = 0;
  for (int i = 0; i < NumeroColonnePratiche; ++i) {
    const ColonnaPratiche& c = ColonnaElencoPratiche(i);
    shared::ColonnaGriglia g;
    g.campo = QString::fromLatin1(c.campo);
    g.titolo = QString::fromUtf8(c.titolo);
    g.tag = c.layout ? tag++ : -1;
    g.visibile = c.predefinita;
    g.larghezza = i == ColonnaPratica::Descrizione || i == ColonnaPratica::Parti ? 260 : 100;
    colonne_.append(g);
  }
  colonne_[ColonnaPratica::Stato].testo = [this](const shared::RigaGriglia& r) { return testoStato(r); };
  colonne_[ColonnaPratica::Priorita].testo = [](const shared::RigaGriglia& r) {
    return TestoPrioritaPratica(r.valore(QStringLiteral("PRIORITA")).toString().trimmed());
  };
  for (int i : {ColonnaPratica::TotaleDovuto, ColonnaPratica::Saldo})
    colonne_[i].testo = [campo = colonne_[i].campo](const shared::RigaGriglia& r) {
      return shared::FormattaNumeroNonZero(2, r.valore(campo).toDouble());
    };
  modello_ = new shared::ModelloTabella(&TablePRATICHE, colonne_, this);
  GridREGISTROPRATICHE->impostaModello(modello_);
}

void TRegistroPraticheForm::collegaGriglia() {
  // A header click reaches CaricaElenco with the clicked column, and the sorting is done by
  // reading the list again in the new order rather than by reordering rows in the grid. Columns
  // that ColonnaOrdinabile refuses are ignored.
  connect(GridREGISTROPRATICHE->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (ColonnaOrdinabile(c) && elencoVisibile()) CaricaElenco(c);
  });
  connect(GridREGISTROPRATICHE, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // The row double-clicked is the one chosen, whatever the selection says.
    if (i.isValid() && TablePRATICHE.isActive() && TablePRATICHE.recNo() != i.row()) TablePRATICHE.moveTo(i.row());
    if (selezione_) ButtonOK->click();
    else ApriPraticaNelRegistro();
  });
  connect(GridREGISTROPRATICHE, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PopupMenuREGISTRO->popup(GridREGISTROPRATICHE->viewport()->mapToGlobal(p));
  });
  connect(GridREGISTROPRATICHE, &shared::VistaGriglia::rigaCambiata, this, [this] { seguiSpese(); });
}

// Brings the expenses panel onto the current practice. It runs at each row change, after each load
// and on return from the editor, so it has to be cheap when nothing has changed.
void TRegistroPraticheForm::seguiSpese() {
  // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
  // while the page is not yet on screen. A hidden panel that already has an open table is still
  // kept in step.
  if (PanelSPESE->isHidden() && !PanelSPESE->TableSPESE.isActive()) return;
  const qint64 id = praticaCorrente();
  // The same practice with its table open needs no new read. CaricaElenco gets round this test on
  // purpose by first setting the panel to practice 0.
  if (id == PanelSPESE->pratica() && PanelSPESE->TableSPESE.isActive()) return;
  PanelSPESE->impostaPratica(TablePRATICHE.session(), id,
                             id > 0 ? TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() : QString());
}

// Append, insert, duplicate, delete and move serve both the practices and the expenses under the
// same positions. Focus decides the target: with the focus in the panel, Elimina removes an
// expense, and with it in the grid, the practice. statoComando and eseguiAzione must both ask
// here, or a command could be enabled for one target and run on the other.
bool TRegistroPraticheForm::comandoSpese(int p) const {
  if (PanelSPESE->isHidden() || !PanelSPESE->haFocus()) return false;
  return p == Appendi || p == Inserisci || p == Duplica || p == Elimina || p == SpostaSu || p == SpostaGiu ||
         p == PassaSpesaEsente;
}

// The page is destroyed when the user goes to another page or signs out: the layout
// he made of the list is kept then too, not only when the program closes.
TRegistroPraticheForm::~TRegistroPraticheForm() {
  // The connected function touches this page's widgets, so it is cut off before the page's members
  // go and the editor is destroyed as a child widget.
  disconnect(titoloEditor_);
  const db::Session* dati = TablePRATICHE.session();
  // FormDestroy clears inizializzato_, so a page closed that way does not save its layout a second
  // time here.
  if (inizializzato_ && dati && dati->isOpen()) SalvaLayoutRegistro();
}

// A sub-state's description replaces the state's text unless the state is "1". With STATO "2" and
// SOTTOSTATO 7, the cell shows the description of row 7 of SOTTOSTATI; with STATO "1", or when 7
// is not in that table, it shows TestoStatoPratica of the state.
QString TRegistroPraticheForm::testoStato(const shared::RigaGriglia& r) const {
  const QString stato = r.valore(QStringLiteral("STATO")).toString().trimmed();
  const qint64 sotto = r.valore(QStringLiteral("SOTTOSTATO")).toLongLong();
  if (stato != QLatin1String("1") && sotto > 0) {
    auto* self = const_cast<TRegistroPraticheForm*>(this);
    if (!sottostatiLetti_ && TablePRATICHE.session()) {
      // Set before the query, so the descriptions are read once and not at every painted cell. If
      // the read fails the map stays empty and the cells fall back to the state's own text.
      self->sottostatiLetti_ = true;
      db::Query q(TablePRATICHE.session());
      q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SOTTOSTATI"));
      for (q.open(); q.isActive() && !q.eof(); q.next())
        self->sottostati_.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    if (sottostati_.contains(sotto)) return sottostati_.value(sotto);
  }
  return TestoStatoPratica(stato);
}

// Creates one QAction for each row of kAzioni and shares them between the register's menu and the
// expenses panel's menu. An action therefore has a single enabled flag, which is why both menus
// work it out again each time they are about to open.
void TRegistroPraticheForm::creaAzioni() {
  PopupMenuREGISTRO = new QMenu(this);
  PopupMenuREGISTRO->setObjectName(QStringLiteral("PopupMenuREGISTRO"));
  const QHash<int, QKeySequence> tasti = {{Duplica, QKeySequence(Qt::Key_F7)},
                                          {Appendi, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                                          {Elimina, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                                          {VisualizzaEditor, QKeySequence(Qt::Key_F2)}};
  for (int i = 0; i < Numero; ++i) {
    auto* a = new QAction(QString::fromUtf8(kAzioni[i][1]), this);
    a->setObjectName(QString::fromLatin1(kAzioni[i][0]));
    const int p = i + 1;
    if (tasti.contains(p)) {
      a->setShortcut(tasti.value(p));
      // The shortcut answers only while the focus is on this page or a widget inside it, so the
      // same keys stay free for other pages.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(a);
    azioni_.append(a);
    connect(a, &QAction::triggered, this, [this, p] {
      // The state is asked again at the moment of the command, because the enabled flag dates from
      // the last time a menu was opened, while the row, the focus or the open practice may have
      // changed since.
      if (statoComando(p, 0).abilitato) eseguiAzione(p);
    });
  }
  for (int p : {Appendi, Duplica, Elimina, AppendiPraticaFast}) PopupMenuREGISTRO->addAction(azione(p));
  PopupMenuREGISTRO->addSeparator();
  PopupMenuREGISTRO->addAction(azione(VisualizzaEditor));
  PopupMenuREGISTRO->addAction(azione(InputMultiploOre));
  PopupMenuREGISTRO->addSeparator();
  for (int p : {PersonalizzaLayout, EsportaInExcel}) PopupMenuREGISTRO->addAction(azione(p));
  connect(PopupMenuREGISTRO, &QMenu::aboutToShow, this, [this] {
    for (int p = 1; p <= Numero; ++p) azione(p)->setEnabled(statoComando(p, 0).abilitato);
  });
  ToolButtonMENU->setMenu(selezione_ ? nullptr : PopupMenuREGISTRO);
  for (int p : {Appendi, Inserisci, Elimina, Duplica, PassaSpesaEsente, SpostaSu, SpostaGiu})
    PanelSPESE->PopupMenuSPESE->addAction(azione(p));
  connect(PanelSPESE->PopupMenuSPESE, &QMenu::aboutToShow, this, [this] {
    for (int p = 1; p <= Numero; ++p) azione(p)->setEnabled(statoComando(p, 0).abilitato);
  });
}

// Positions count from 1. QList::value returns null outside the list, for position 0 as well, and
// Trafficator relies on that to refuse unknown commands.
QAction* TRegistroPraticheForm::azione(int posizione) const { return azioni_.value(posizione - 1); }

// Id of the table's current row, or 0 when the table is closed or empty. The rest of the page
// takes 0 as "no practice".
qint64 TRegistroPraticheForm::praticaCorrente() const {
  return TablePRATICHE.isActive() && !TablePRATICHE.isEmpty() ? TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong() : 0;
}

// Moves the table first and then the grid's selection, so the two agree on the row. Ids of 0 or
// less give false without a search, which lets callers pass "none" directly: eliminaPratica does
// so after the last row. False also means that the practice is not in the list as now filtered.
bool TRegistroPraticheForm::locatePratica(qint64 id) {
  if (id <= 0 || !TablePRATICHE.isActive() || !TablePRATICHE.locate(QStringLiteral("IDUNICO"), {id})) return false;
  GridREGISTROPRATICHE->selectRow(TablePRATICHE.recNo());
  return true;
}

void TRegistroPraticheForm::impostaParametri(const shared::ParametriPagina& p) {
  shared::Pagina::impostaParametri(p);
  // A type of 0 leaves nStato as it was, so the value set when the page was registered holds
  // unless the caller asks for another one.
  if (p.tipoDocumento > 0) nStato = p.tipoDocumento;
}

bool TRegistroPraticheForm::carica() {
  // 0 means that no order has been chosen yet, and it lets CaricaLayoutRegistro take the order
  // stored for the user.
  nLastOrder = 0;
  if (lInputMultiploOre) nStato = 2;
  if (!Inizializza()) return false;
  if (selezione_) locatePratica(nIDPratica);
  // Hosted as a practice's page: the register opens on that practice.
  else if (parametri().idPratica > 0 && locatePratica(parametri().idPratica)) ApriPraticaNelRegistro();
  return true;
}

// Called again with the same nStato, it reloads the list and goes back to the practice that was
// current. With a different nStato, or the first time, it sets the memory table up afresh and
// loads the user's layout. Callers that want another set of practices change nStato and call this,
// as Duplica does.
bool TRegistroPraticheForm::Inizializza() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  if (inizializzato_ && nStato == nStatoAttuale) {
    // Read before the load, which closes the table and loses the current row.
    const qint64 corrente = praticaCorrente();
    if (!CaricaElenco()) return false;
    locatePratica(corrente);
  } else {
    TablePRATICHE.close();
    TablePRATICHE.setSession(&m->SessionDATA);
    TablePRATICHE.setMemory(true);
    TablePRATICHE.setTableName(memoria());
    TablePRATICHE.setIndexName(QLatin1String(IndiceElencoPratiche));
    inizializzato_ = true;
    CaricaLayoutRegistro();
    nStatoAttuale = nStato;
  }
  CheckBoxSOGGETTO->setVisible(nIDSoggetto > 0);
  CheckBoxINCORSO->setVisible(lSoloPraticheInCorso);
  AggiornaTitoloBar();
  return true;
}

void TRegistroPraticheForm::AggiornaTitoloBar() {
  const QString base = TitoloRegistroPratiche(nStato);
  // While a practice is open the header names it.
  // A long caption is cut, whole in its tooltip: "Torna al …" stays on the screen.
  if (!elencoVisibile())
    shared::ImpostaTestoTroncato(TitoloPanelRovivPRATICHE,
                                 QStringLiteral("     ") + shared::DescrizionePratica(editor->nIDPratica()));
  else
    shared::ImpostaTestoTroncato(TitoloPanelRovivPRATICHE,
                                 TablePRATICHE.isActive()
                                     ? base + QStringLiteral(" (") + QString::number(TablePRATICHE.recordCount()) + QLatin1Char(')')
                                     : base);
  LabelTORNA->setText(QStringLiteral("Torna al ") + base.trimmed().toLower());
  LabelTORNA->setVisible(!elencoVisibile());
  PanelRICERCA->setVisible(elencoVisibile());
}

// Applies the user's stored columns, or the defaults when there is no user or no stored layout,
// and then loads the list. The grid must have its layout before CaricaElenco runs, because that
// method reads the settings off the grid and puts them back on the new model.
void TRegistroPraticheForm::CaricaLayoutRegistro() {
  const qint64 utente = utenteCorrente();
  const QVariant ordine =
      db::scalar(*TablePRATICHE.session(), QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = ? AND IDUTENTE = ?"),
                 {kIdGrid, utente});
  if (utente > 0 && shared::CaricaLayoutGriglia(GridREGISTROPRATICHE, kIdGrid)) {
    // The stored order is taken only while none has been chosen, so customising the columns
    // halfway through a session keeps the sort the user clicked.
    if (nLastOrder == 0) nLastOrder = ordine.toInt();
  } else {
    shared::ApplicaLayoutGriglia(GridREGISTROPRATICHE, kSettaggiPredefiniti, {});
  }
  CaricaElenco();
}

// Reads the practices into the memory table and rebuilds the grid on it. A colonna of 0 or more is
// a header click and works out a new order; a negative one keeps the present order. After a
// failure the grid is still rebuilt and the error shown, and the method returns false. The current
// row is not kept: callers that need it save the id and use locatePratica.
bool TRegistroPraticheForm::CaricaElenco(int colonna) {
  CursoreAttesa attesa;
  // Taken off the grid before the model is replaced, because hidden columns and widths belong to
  // the header's sections, which are set up anew with the new model.
  const QString settaggi = shared::SettaggiGriglia(GridREGISTROPRATICHE);
  const QString dim = shared::DimensioniGriglia(GridREGISTROPRATICHE);
  // The order packs column and direction in one number: its absolute value less one is the column,
  // and a negative sign means descending. So 3 is column 2 ascending and -3 is column 2
  // descending. The lines below count on a value other than 0, which would give column -1.
  nLastOrder = colonna >= 0 ? OrdinePraticheDopoClic(nLastOrder, colonna) : OrdinePraticheValido(nLastOrder);
  RichiestaPratiche r;
  r.stato = nStato;
  r.soloInCorso = lSoloPraticheInCorso && CheckBoxINCORSO->isChecked();
  r.soggetto = nIDSoggetto > 0 && CheckBoxSOGGETTO->isChecked() ? nIDSoggetto : 0;
  r.ordine = nLastOrder;
  r.soloColonneElenco = true;
  // Kept for copiaPerStampa, so a print repeats the filters and order of the list on screen.
  richiesta_ = r;
  cOrdinamentoStampa = OrdinamentoStampa(nLastOrder);
  const int colonnaOrdine = std::abs(nLastOrder) - 1;
  LabelRICERCA->setText(EtichettaRicercaPratiche(colonnaOrdine));
  // More than a hint for the user: Cerca takes the name of the field to search from this tooltip.
  LabelRICERCA->setToolTip(QString::fromLatin1(ColonnaElencoPratiche(colonnaOrdine).campo));
  GridREGISTROPRATICHE->setUpdatesEnabled(false);
  TablePRATICHE.close();
  QString errore;
  // The table is opened only if the read succeeded, and errore then holds the message of whichever
  // step failed.
  const bool ok = CaricaElencoPratiche(*TablePRATICHE.session(), r, memoria(), &errore) && TablePRATICHE.open(&errore);
  // The memory table is made again: a model of its own over the new one.
  auto* vecchio = modello_;
  modello_ = new shared::ModelloTabella(&TablePRATICHE, colonne_, this);
  GridREGISTROPRATICHE->impostaModello(modello_);
  // Deleted only once the grid has the new model, so the view never points to a destroyed one.
  delete vecchio;
  shared::ApplicaLayoutGriglia(GridREGISTROPRATICHE, settaggi, dim);
  // Has to follow the layout just restored, which could otherwise show columns the user is not
  // allowed to arrange.
  for (int i = 0; i < NumeroColonnePratiche; ++i)
    if (!ColonnaElencoPratiche(i).layout) GridREGISTROPRATICHE->setColumnHidden(i, true);
  // The amounts are for the economic analysis only, whatever the stored layout says.
  if (!shared::UtenteAbilitato(kAnalisi, 1))
    for (int i : {ColonnaPratica::TotaleDovuto, ColonnaPratica::Saldo}) GridREGISTROPRATICHE->setColumnHidden(i, true);
  aggiornaFrecce();
  GridREGISTROPRATICHE->setUpdatesEnabled(true);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere l'elenco delle pratiche"), errore);
  else if (!TablePRATICHE.isEmpty()) GridREGISTROPRATICHE->selectRow(TablePRATICHE.recNo());
  PanelSPESE->impostaPratica(nullptr, 0, {});  // the list is new: follow it again
  seguiSpese();
  AggiornaTitoloBar();
  return ok;
}

void TRegistroPraticheForm::aggiornaFrecce() {
  // With order -3 the arrow goes on section 2, descending. Setting the indicator does not emit
  // sectionClicked, so it does not set off another load.
  GridREGISTROPRATICHE->horizontalHeader()->setSortIndicator(std::abs(nLastOrder) - 1,
                                                             nLastOrder < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Looks for the text, ignoring case, in the sorted column. It compares the field's value turned to
// text by its type, not what a column's display function shows. The current row is left out of the
// first pass, so repeating the search moves on to the next match.
bool TRegistroPraticheForm::Cerca(const QString& testo) {
  if (testo.isEmpty() || !TablePRATICHE.isActive() || TablePRATICHE.isEmpty()) return false;
  const int campo = TablePRATICHE.fieldIndex(LabelRICERCA->toolTip());
  if (campo < 0) return false;
  CursoreAttesa attesa;
  const QChar tipo = TablePRATICHE.fieldType(LabelRICERCA->toolTip());
  auto trova = [&](int da, int a) {
    for (int i = da; i < a; ++i)
      if (db::Table::plainText(tipo, TablePRATICHE.valueAt(i, campo)).contains(testo, Qt::CaseInsensitive)) {
        TablePRATICHE.moveTo(i);
        GridREGISTROPRATICHE->selectRow(i);
        return true;
      }
    return false;
  };
  const int corrente = std::max(0, TablePRATICHE.recNo());
  // From row 4 of 10 this covers rows 5 to 9. If the user agrees to go on, the second pass covers
  // 0 to 4, ending on the starting row itself.
  if (trova(corrente + 1, TablePRATICHE.recordCount())) return true;
  if (!shared::ChiediConferma(QStringLiteral(
          "Si è raggiunta la fine dell'archivio pratiche. Si desidera continuare la ricerca dall'inizio?")))
    return false;
  return trova(0, corrente + 1);
}

bool TRegistroPraticheForm::ApriPraticaNelRegistro() {
  // Refusing while the list is covered keeps a second editor from being stacked on the first. The
  // right to open is tested here as well, because a double click and the commands that create a
  // practice arrive without passing the state of VisualizzaEditor.
  if (!elencoVisibile() || !shared::UtenteAbilitato(kPratiche, 1)) return false;
  const qint64 id = praticaCorrente();
  if (id <= 0) return false;
  CursoreAttesa attesa;
  // The editor scrolls inside the page when it is taller or wider than the window
  // lets it be: opening a practice never grows the main window past the screen.
  auto* scorrimento = new QScrollArea;
  scorrimento->setObjectName(QStringLiteral("PanelEDITORPRATICA"));
  scorrimento->setWidgetResizable(true);
  scorrimento->setFrameShape(QFrame::NoFrame);
  auto* contenuto = new QWidget;
  contenuto->setObjectName(QStringLiteral("PanelEDITORPRATICACONTENUTO"));
  scorrimento->setWidget(contenuto);
  contenitoreEditor_ = scorrimento;
  PanelCONTAINER->addWidget(contenitoreEditor_);
  // The editor lives inside the scroll area, so deleting contenitoreEditor_ on the way back
  // destroys it too.
  editor = new TPraticaForm(contenuto);
  // The header names the practice as it is posted: a new archive number shows at once.
  titoloEditor_ = connect(&editor->TablePRATICHE, &db::Table::afterPost, this, [this] {
    if (!elencoVisibile()) AggiornaTitoloBar();
  });
  // The practice is set before Inizializza, which runs only if the editor is not already
  // initialised.
  editor->impostaPratica(id);
  PanelCONTAINER->setCurrentWidget(contenitoreEditor_);
  if (!editor->inizializzata()) editor->Inizializza();
  // The header's menu button is lent to the editor and shows its menu until LabelTORNAClick gives
  // it the register's menu again.
  editor->impostaPulsanteMenu(ToolButtonMENU);
  ToolButtonMENU->setMenu(editor->menuPagina());
  AggiornaTitoloBar();
  return true;
}

void TRegistroPraticheForm::LabelTORNAClick() {
  // What the user typed is written first; a refused value keeps him in the practice.
  if (contenitoreEditor_ && !shared::ScriviLegamiInUscita(contenitoreEditor_)) return;
  if (contenitoreEditor_) {
    // Cut before the editor is deleted, so a post during its destruction cannot refresh a header
    // that still counts on it.
    disconnect(titoloEditor_);
    PanelCONTAINER->removeWidget(contenitoreEditor_);
    delete contenitoreEditor_;
    contenitoreEditor_ = nullptr;
  }
  PanelCONTAINER->setCurrentWidget(GridREGISTROPRATICHE);
  ToolButtonMENU->setMenu(selezione_ ? nullptr : PopupMenuREGISTRO);
  if (selezione_ && shared::UtenteAbilitato(kImputazione, 1)) PanelSPESE->setVisible(true);
  seguiSpese();
  AggiornaTitoloBar();
  GridREGISTROPRATICHE->setFocus();
}

bool TRegistroPraticheForm::eventFilter(QObject* o, QEvent* e) {
  if (o == LabelTORNA && e->type() == QEvent::MouseButtonRelease) {
    // The label stands outside the editor's container, so deleting the editor from within this
    // event does not destroy the widget that received it.
    LabelTORNAClick();
    return true;
  }
  return shared::Pagina::eventFilter(o, e);
}

// After the deletion the selection goes to the practice that followed. With A, B and C listed,
// deleting B selects C; deleting C leaves no follower, so the last remaining row, B, is selected.
void TRegistroPraticheForm::eliminaPratica() {
  const qint64 id = praticaCorrente();
  if (id <= 0) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la pratica selezionata?") +
                                QStringLiteral(" Eventuali fatture e protocolli associati alla pratica non verranno eliminati")))
    return;
  const int riga = TablePRATICHE.recNo();
  // Read before the deletion, as an id and not a row number, because the list is loaded again
  // afterwards.
  const qint64 seguente = riga + 1 < TablePRATICHE.recordCount()
                              ? TablePRATICHE.valueAt(riga + 1, TablePRATICHE.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong()
                              : 0;
  QString errore;
  if (!EliminaPratica(*TablePRATICHE.session(), id, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare la pratica: nulla è stato eliminato"), errore);
    return;
  }
  CaricaElenco();
  if (!locatePratica(seguente) && !TablePRATICHE.isEmpty()) {
    TablePRATICHE.last();
    GridREGISTROPRATICHE->selectRow(TablePRATICHE.recNo());
  }
}

void TRegistroPraticheForm::praticaGenerica() {
  const std::optional<QString> d =
      shared::ChiediTesto(QStringLiteral("Appendi pratica generica"), QStringLiteral("Descrizione della pratica:"),
                          QStringLiteral("Nuova pratica"));
  // No value means the dialog was cancelled, which ends quietly. A blank description was confirmed
  // by the user and gets a message instead.
  if (!d) return;
  if (d->trimmed().isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("La descrizione della pratica non può essere vuota"));
    return;
  }
  QString errore;
  const qint64 id = InserisciPraticaGenerica(*TablePRATICHE.session(), d->trimmed(), utenteCorrente(), shared::Oggi(), &errore);
  if (id <= 0) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare la pratica"), errore);
    return;
  }
  // The new practice opens at once, however the command was given.
  CaricaElenco();
  // If the current filters leave the new practice out of the list, it is not found here and does
  // not open, though it has been created.
  if (locatePratica(id)) ApriPraticaNelRegistro();
}

// Runs a command without asking whether it is allowed. Callers must have had a yes from
// statoComando, since eliminaPratica and praticaGenerica do not test the user's rights themselves.
// Commands meant for the expenses panel are taken out first, as they share positions with those
// for practices.
void TRegistroPraticheForm::eseguiAzione(int p) {
  if (comandoSpese(p)) {
    switch (p) {
      case Appendi: PanelSPESE->Appendi(false); break;
      case Inserisci: PanelSPESE->Appendi(true); break;
      case Duplica: PanelSPESE->Duplica(); break;
      case Elimina: PanelSPESE->Elimina(); break;
      case SpostaSu: PanelSPESE->Sposta(true); break;
      case SpostaGiu: PanelSPESE->Sposta(false); break;
      case PassaSpesaEsente: PanelSPESE->PassaSpesaEsente(); break;
      default: break;
    }
    return;
  }
  switch (p) {
    case Taglia:
    case Copia:
    case Incolla:
      // Invoked by name, so the same line serves different kinds of edit widget, such as QLineEdit
      // and QTextEdit, which both have these slots.
      if (QWidget* e = shared::EditorAttivo()) QMetaObject::invokeMethod(e, p == Taglia ? "cut" : p == Copia ? "copy" : "paste");
      return;
    case Elimina: eliminaPratica(); return;
    case Duplica: {
      const qint64 id = EseguiDuplicaPratica(praticaCorrente(), TablePRATICHE.value(QStringLiteral("TIPO")).toInt(), nIDSoggetto, this);
      if (id <= 0) return;
      // The copy is in progress: a list of other states shows the practices in progress.
      if (nStato >= 3 && nStato <= 5) nStato = 2;
      // When nStato has just gone from, say, 4 to 2, this sets the page up for the new state;
      // otherwise it only reloads. Either way the list has been read again before the copy is
      // looked for.
      Inizializza();
      if (locatePratica(id)) ApriPraticaNelRegistro();
      return;
    }
    case Appendi:
    case Inserisci: {
      const qint64 id = EseguiNuovaPratica(0, this);
      // Only a negative id stops here. With 0 the list is still reloaded, but locatePratica
      // refuses the id and nothing opens.
      if (id < 0) return;
      CaricaElenco();
      if (locatePratica(id)) ApriPraticaNelRegistro();
      return;
    }
    case VisualizzaEditor:
      if (selezione_) ButtonOK->click();
      else ApriPraticaNelRegistro();
      return;
    case Stampa:
    case StampaEsp: {
      const auto& servizi = shared::ServiziAree::registroPratiche();
      const auto& stampa = p == Stampa ? servizi.stampaElencoPratiche : servizi.stampaSpesePratiche;
      // The copy must be complete before the print starts, because the print is given only the
      // name of the memory table and the sort to use.
      if (stampa && copiaPerStampa()) stampa(memoriaStampa(), cOrdinamentoStampa);
      return;
    }
    case PersonalizzaLayout:
      // A confirmed change is read back through CaricaLayoutRegistro, which also loads the list
      // again.
      if (shared::EseguiPersonalizzazioneLayout(GridREGISTROPRATICHE->horizontalHeader(), kIdGrid)) CaricaLayoutRegistro();
      return;
    case EsportaInExcel: shared::EsportaGrigliaInExcel(GridREGISTROPRATICHE); return;
    case AppendiPraticaFast: praticaGenerica(); return;
    case InputMultiploOre:
      if (const auto& f = shared::ServiziAree::azioniRecord().inputMultiploOre) f();
      return;
    default: return;
  }
}

// Tells whether a command belongs to this page and can run now. It is the single gate for menus,
// shortcuts and Trafficator, so a right or condition added here covers them together, whereas one
// added to a menu alone would not.
shared::StatoComando TRegistroPraticheForm::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  // While a practice covers the list, the register's commands are claimed but disabled, so a
  // shortcut of this page cannot delete or add behind the editor. Trafficator sends commands to
  // the editor before it gets here.
  if (!elencoVisibile()) {
    s.gestito = true;
    return s;
  }
  // A variant other than 0 replaces the command: command 5 with variant 6 is position 6.
  // Trafficator resolves the pair in the same way, and the two must agree.
  const int p = variante ? variante : comando;
  s.gestito = p >= 1 && p <= Numero;
  if (!s.gestito) return s;
  const bool vuoto = praticaCorrente() <= 0;
  const auto& servizi = shared::ServiziAree::registroPratiche();
  if (comandoSpese(p)) {
    switch (p) {
      case Appendi:
      case Inserisci: s.abilitato = PanelSPESE->abilitatoAppendi(); break;
      case Duplica: s.abilitato = PanelSPESE->abilitatoDuplica(); break;
      case Elimina: s.abilitato = PanelSPESE->abilitatoElimina(); break;
      case SpostaSu:
      case SpostaGiu: s.abilitato = PanelSPESE->abilitatoSposta(); break;
      default: s.abilitato = PanelSPESE->abilitatoPassaSpesaEsente(); break;
    }
    return s;
  }
  switch (p) {
    case Taglia:
    case Copia:
    case Incolla: s.abilitato = true; break;
    case Elimina: s.abilitato = !vuoto && shared::UtenteAbilitato(kPratiche, 7); break;
    case Duplica: s.abilitato = !selezione_ && !vuoto && shared::UtenteAbilitato(kPratiche, 3); break;
    case VisualizzaEditor: s.abilitato = !vuoto && shared::UtenteAbilitato(kPratiche, 1); break;
    case Appendi:
    case Inserisci:
    case AppendiPraticaFast: s.abilitato = !selezione_ && shared::UtenteAbilitato(kPratiche, 3); break;
    // A print command is available only once a handler has been registered for it.
    case Stampa: s.abilitato = bool(servizi.stampaElencoPratiche); break;
    case StampaEsp: s.abilitato = bool(servizi.stampaSpesePratiche); break;
    case PersonalizzaLayout: s.abilitato = !selezione_; break;
    case EsportaInExcel: s.abilitato = !vuoto; break;
    case InputMultiploOre:
      s.abilitato = shared::UtenteAbilitato(kImputazione, 1) && bool(shared::ServiziAree::azioniRecord().inputMultiploOre);
      break;
    default: s.abilitato = false;
  }
  return s;
}

// Entry point for commands coming from outside the page. It returns true only if the command ran
// from here, or what the editor answers while a practice is open; the editor gets the variant
// already resolved into the command.
bool TRegistroPraticheForm::Trafficator(int comando, int variante) {
  if (!elencoVisibile()) return editor->Trafficator(variante != 0 ? variante : comando, 0);
  const int p = variante ? variante : comando;
  if (!azione(p) || !statoComando(comando, variante).abilitato) return false;
  eseguiAzione(p);
  return true;
}

shared::FattiPagina TRegistroPraticheForm::fatti() const {
  shared::FattiPagina f;
  f.elencoVisibile = elencoVisibile();
  return f;
}

QMenu* TRegistroPraticheForm::menuOperazioni() { return elencoVisibile() ? PopupMenuREGISTRO : editor->menuPagina(); }

QWidget* TRegistroPraticheForm::focusPredefinito() const { return GridREGISTROPRATICHE; }

// Does nothing for the picker, which uses the user's layout but must not overwrite it, and nothing
// when no user is known.
void TRegistroPraticheForm::SalvaLayoutRegistro() {
  const qint64 utente = utenteCorrente();
  if (utente <= 0 || selezione_) return;
  shared::SalvaLayoutGriglia(GridREGISTROPRATICHE, kIdGrid, kSettaggiPredefiniti);
  // An UPDATE adds no row, so it has to come after the layout has been stored: the order goes into
  // that same row.
  TablePRATICHE.session()->execute(QStringLiteral("UPDATE GRIDLAYOUT SET LASTORDER = ? WHERE IDGRID = ? AND IDUTENTE = ?"),
                                   {nLastOrder, kIdGrid, utente});
}

// Closes the page in a fixed order: the open practice first, then the layout while grid and
// session are still usable, then the table, and last the two memory tables, so the grid's table is
// not dropped while open. A second call returns at once.
void TRegistroPraticheForm::FormDestroy() {
  if (!inizializzato_) return;
  if (editor) LabelTORNAClick();
  SalvaLayoutRegistro();
  db::Session* dati = TablePRATICHE.session();
  TablePRATICHE.close();
  if (dati) {
    dati->dropMemoryTable(memoria());
    dati->dropMemoryTable(memoriaStampa());
  }
  inizializzato_ = false;
}

// The list shows a few fields of each practice; a print's layout may read any, so it
// gets the same practices in the same order with every field.
bool TRegistroPraticheForm::copiaPerStampa() {
  RichiestaPratiche r = richiesta_;
  r.soloColonneElenco = false;
  QString errore;
  CursoreAttesa attesa;
  if (CaricaElencoPratiche(*TablePRATICHE.session(), r, memoriaStampa(), &errore)) return true;
  shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere l'elenco delle pratiche"), errore);
  return false;
}

// Runs the register as a modal picker and returns the chosen id, or 0 when the user cancels,
// closes the window or confirms an empty list. If the page cannot be loaded the dialog is not
// shown and the result is 0 too.
qint64 EseguiRegistroPratiche(qint64 nIDPratica, qint64 nIDSoggetto, bool lInputMultiploOre, bool lSoloPraticheInCorso) {
  shared::DatiMainForm* m = shared::MainForm();
  QDialog d(m ? m->finestra : nullptr);
  d.setObjectName(QStringLiteral("RegistroPraticheDialog"));
  d.setWindowTitle(QStringLiteral("Registro pratiche"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new TRegistroPraticheForm(true, &d);
  // These must be set before carica, which uses them for the state, the filters, the visible boxes
  // and the row to select.
  f->nIDPratica = nIDPratica;
  f->nIDSoggetto = nIDSoggetto;
  f->lInputMultiploOre = lInputMultiploOre;
  f->lSoloPraticheInCorso = lSoloPraticheInCorso;
  l->addWidget(f);
  QObject::connect(f, &TRegistroPraticheForm::sceltaFatta, &d, [&d, f] { f->nResult > 0 ? d.accept() : d.reject(); });
  d.resize(1000, 600);
  if (!f->carica()) return 0;
  d.exec();
  const qint64 scelto = d.result() == QDialog::Accepted ? f->nResult : 0;
  // Called while the dialog still owns the page, so its memory tables are dropped before both are
  // destroyed.
  f->FormDestroy();
  return scelto;
}

// Meant to run once at startup, after the practice form's own print handler has been registered:
// the wrapper below keeps the handler it finds at this moment, and one registered later would not
// be called by it.
void registraRegistroPratiche() {
  shared::RegistroPagine::registra(shared::TipoPagina::RegistroPratiche,
                                   [] { return std::make_unique<TRegistroPraticheForm>(); });
  // A practice opened from another page (the agenda, a subject's practices): the whole register, on it.
  shared::RegistroPagine::registra(shared::TipoPagina::Pratica, [] {
    auto r = std::make_unique<TRegistroPraticheForm>();
    // Starting value only: impostaParametri replaces it when the caller names a document type.
    r->nStato = 1;
    return r;
  });
  shared::ServiziAree::registroPratiche().registroPratiche = [](qint64 pratica, qint64 soggetto, bool multi, bool aperte) {
    return EseguiRegistroPratiche(pratica, soggetto, multi, aperte);
  };
  shared::ServiziAree::registroPratiche().impostaOreTimer = [](qint64 iter, const QString& evento, double durata) {
    return EseguiImpostaOreTimer(iter, evento, durata);
  };
  shared::ServiziAree::registroPratiche().selezionaIter = [](qint64 pratica, bool multi, int tipo, bool daFare, bool scelta) {
    // Negative results are turned into 0, so -1 reaches the caller as 0, "nothing chosen". The
    // last two arguments change places: daFare arrives before scelta but is passed after it.
    return std::max<qint64>(0, EseguiSelezionaIter(pratica, multi, tipo != 0, scelta, daFare));
  };
  shared::ServiziAree::pratiche().selezioneAdempimenti = [] { return EseguiSelezioneAdempimenti(); };
  shared::ServiziAree::pratiche().editorSpesa = [](QWidget* form, int modo) { EseguiEditorSpesa(form, ModoEditorSpesa(modo)); };
  shared::ServiziAree::azioniRecord().tipoDocumento = [](const QString& stato) { return EseguiTipoDoc(stato); };
  shared::ServiziAree::azioniRecord().inputMultiploOre = [] { EseguiInputMultiploOre(); };
  registraStampeElenchi();
  registraStampeSpese();
  shared::ServiziAree::registroPratiche().wizardIncarico = [](qint64 soggetto, qint64 fattura, bool superBonus) {
    EseguiWizardIncarico(soggetto, fattura, superBonus);
  };
  CablaggioPratica::registraAzione(AzionePratica::STAMPARIEPILOGOECONOMICOPRATICA,
                                   [](TPraticaForm& f) { EseguiStampaRiepilogoEconomicoPratica(&f, false); });
  CablaggioPratica::registraAzione(AzionePratica::STAMPAPREVENTIVO,
                                   [](TPraticaForm& f) { EseguiStampaRiepilogoEconomicoPratica(&f, true); });
  // The form's print command on the economic analysis page prints the economic summary;
  // on the other pages it stays with whatever handler the practice record gave it.
  const GestoreAzione stampa = CablaggioPratica::gestore(AzionePratica::STAMPA);
  const StatoAzione statoStampa = CablaggioPratica::stato(AzionePratica::STAMPA);
  CablaggioPratica::registraAzione(
      AzionePratica::STAMPA,
      [stampa](TPraticaForm& f) {
        if (f.paginaCorrente() == PaginaPratica::AnalisiEconomica) EseguiStampaRiepilogoEconomicoPratica(&f, false);
        else if (stampa) stampa(f);
      },
      [stampa, statoStampa](const TPraticaForm& f) {
        if (f.paginaCorrente() == PaginaPratica::AnalisiEconomica) return true;
        // Without a state function of its own, the earlier print counts as available exactly when
        // it has a handler.
        return statoStampa ? statoStampa(f) : bool(stampa);
      });
}

}  // namespace practices
