/*
 * Runs the editor of one fee note, or of a schema, where header, subject and summary are hidden
 * and the lines are edited alone. The constructor builds widgets and commands; FormShow opens the
 * lookup tables, Inizializza binds the controls to the FATTURE row and the grid to the lines, and
 * Calcoli fills the totals. A command typically posts pending edits through registraTabelle, calls
 * a function working on the session, then rereads lines and document. For a booked document that
 * reread also compares the figures with a snapshot and may ask to rewrite the booking. Leaving
 * goes through scriviInUscita and FormDestroy.
 */
#include "feenotes/Parcella.h"

#include "feenotes/gestione/AzioniFatturaPA.h"
#include "feenotes/gestione/ParcelleAcconto.h"

#include "feenotes/SessioneParcelle.h"

#include "feenotes/AnnotazioniParcelle.h"
#include "feenotes/Calcoli.h"
#include "feenotes/ChiediTipoSpecifica.h"
#include "feenotes/ComandiRighe.h"
#include "feenotes/CostantiParcella.h"
#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/GrigliaRighe.h"
#include "feenotes/Ingressi.h"
#include "feenotes/IntestazioneCliente.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parametri.h"
#include "feenotes/RegistrazioneParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Object name and caption of one command. Row index plus one is the AzioneParcella position that
// azione() and Trafficator() take, so rows and constants must keep the same order: a swapped row
// would put a caption on another command's handler.
struct VoceAzione {
  const char* nome;
  const char* titolo;
};
// The editor's command list, by position from 1.
const VoceAzione kAzioni[AzioneParcella::Numero] = {
    {"ActionTAGLIA", "Taglia"},
    {"ActionCOPIA", "Copia"},
    {"ActionINCOLLA", "Incolla"},
    {"ActionDUPLICA", "Duplica"},
    {"ActionAPPENDI", "Appendi"},
    {"ActionINSERISCI", "Inserisci"},
    {"ActionELIMINA", "Elimina"},
    {"ActionSPOSTASU", "Sposta su"},
    {"ActionSPOSTAGIU", "Sposta giù"},
    {"ActionVISUALIZZAEDITOR", "Visualizza dettagli"},
    {"ActionTROVA", "ActionTROVA"},
    {"ActionSTAMPA", "Stampa ..."},
    {"ActionIMPORTASCHEMA", "Importa schema di parcella ..."},
    {"ActionPARAMETRI", "Parametri ..."},
    {"ActionIMPORTASPESEPRESTAZIONI", "Importa spese e prestazioni dalla pratica ..."},
    {"ActionREGISTRA", "Registra ..."},
    {"ActionEXPORTTOEXCEL", "Esporta specifiche in formato Excel"},
    {"ActionPRELEVADM1402012", "Preleva da D.M. 140/2012"},
    {"ActionPRELEVADM1432013", "Preleva da D.M. 143/2013"},
    {"ActionEXPORTTOXML", "Esporta parcella in formato XML ..."},
    {"ActionVISUALIZZAXML", "Visualizza parcella da file XML ..."},
    {"ActionVISUALIZZADIR", "Attuale ..."},
    {"ActionINVIAPEC", "Invia parcella tramite PEC ..."},
    {"ActionPRELEVADM1762016", "Preleva da D.M. 17/06/2016"},
    {"ActionSCONTO", "Applica sconto in percentuale sugli onorari ..."},
};

// The calculators of the context menu, in its order, with their codes.
const std::pair<const char*, int> kMenuTariffari[] = {
    {"ItemTARIFFARIOGEOMETRI", 1}, {"ItemTARIFFARIOARCHING", 2},     {"ItemTARIFFARIOPERITI", 3},
    {"ItemTARIFFARIOOOPP", 4},     {"ItemTARIFFARIOGIUDIZIARIO", 5}, {"ItemTARIFFARIOURBANISTICO", 6},
    {"ItemTARIFFARIOVQT", 8},      {"ItemTARIFFARIOLIBERO", 7}};

// Parallel to kTestiDifferita: sceltaIvaDifferita lists these short forms and uses the chosen
// index to pick the long text, so both arrays need the same order and length.
const char* const kNormeDifferita[] = {"Art. 6, D.P.R. n. 633 del 26/10/1972", "Art. 7, D.L. n. 185 del 29/11/2008",
                                       "Art. 32 bis, D.L. n. 83/2012 (conv. Legge 134/2012)"};
// The long text itself is stored in REGIMEIVADIFFERITA and later looked up by exact equality.
// Changing a wording here means documents holding the old one open the list with no current
// choice.
const char* const kTestiDifferita[] = {
    "Operazione con imposta ad esigibilità differita, art. 6, D.P.R. 633 del 26/10/1972",
    "Operazione con imposta ad esigibilità differita, art. 7, D.L. 185 del 29/11/2008",
    "Operazione con imposta ad esigibilità differita, art. 32 bis, D.L. 83/2012 (conv. Legge 134/2012)"};

// Read-only box for one amount of the document. The "campo" property holds the field name that
// rileggiDocumento reads to fill it; only the object name loses the hyphen, so "IMPONIBILE-IVA"
// gives DBTextEditIMPONIBILEIVA while the property keeps "IMPONIBILE-IVA".
QLineEdit* totale(QWidget* parent, const char* campo) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QStringLiteral("DBTextEdit") + QString::fromLatin1(campo).remove(QLatin1Char('-')));
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  e->setProperty("campo", QString::fromLatin1(campo));
  return e;
}

// The label is created without a parent; the layout it is added to gives it one, and with it its
// owner.
QLabel* didascalia(const char* testo, bool grassetto = false) {
  auto* l = new QLabel(QString::fromUtf8(testo));
  if (grassetto) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// Builds the widgets and touches no table: nIDParcella or nIDSchemaParcella is set by the caller
// afterwards, and FormShow loads the data. creaAzioni has to come before creaMenu, which puts the
// created actions into the context menu.
ParcellaForm::ParcellaForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ParcellaForm"));
  setWindowTitle(QStringLiteral("Dettaglio parcella"));
  shared::PostaAlleConferme(this);  // no OK: each field left reaches the archive
  auto* radice = new QVBoxLayout(this);
  radice->setContentsMargins(2, 2, 2, 2);
  PanelTOP = new QWidget(this);
  PanelTOP->setObjectName(QStringLiteral("PanelTOP"));
  PanelTOP->setMinimumHeight(4);
  radice->addWidget(PanelTOP);
  // What a registered document whose books moved on says: its amounts are read-only.
  LabelIMPORTIBLOCCATI = new QLabel(this);
  LabelIMPORTIBLOCCATI->setObjectName(QStringLiteral("LabelIMPORTIBLOCCATI"));
  LabelIMPORTIBLOCCATI->setWordWrap(true);
  LabelIMPORTIBLOCCATI->setFrameShape(QFrame::StyledPanel);
  LabelIMPORTIBLOCCATI->setMargin(4);
  LabelIMPORTIBLOCCATI->hide();
  radice->addWidget(LabelIMPORTIBLOCCATI);
  radice->addWidget(costruisciTestata());
  radice->addWidget(costruisciOggetto());
  costruisciGriglia();
  radice->addWidget(GridDETTAGLI, 1);
  radice->addWidget(costruisciRiepilogo());
  creaAzioni();
  creaMenu();
  connect(GridDETTAGLI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuPARCELLA->popup(GridDETTAGLI->viewport()->mapToGlobal(p)); });
  // A cell that cannot be edited opens the line's details on double click. Going through
  // Trafficator refreshes the command states first, so a disabled command stays without effect
  // here too.
  connect(GridDETTAGLI, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!(i.flags() & Qt::ItemIsEditable)) Trafficator(AzioneParcella::VisualizzaEditor);
  });
  connect(ButtonEditDIFFERITA, &QToolButton::clicked, this, &ParcellaForm::sceltaIvaDifferita);
  connect(ActionPRELEVAOGGETTO, &QAction::triggered, this, [this] { prelevaDaArchivio(true); });
  connect(ActionPRELEVAANNOTAZIONE, &QAction::triggered, this, [this] { prelevaDaArchivio(false); });
}

// Number, date, marks, kind and the client.
QWidget* ParcellaForm::costruisciTestata() {
  auto* testata = new QGroupBox(QStringLiteral(" Intestazione della parcella"), this);
  PanelINTESTAZIONE = testata;
  PanelINTESTAZIONE->setObjectName(QStringLiteral("PanelINTESTAZIONE"));
  auto* g = new QGridLayout(testata);
  DBTextEditNUMDOCUMENTO = new QLineEdit(testata);
  DBTextEditNUMDOCUMENTO->setObjectName(QStringLiteral("DBTextEditNUMDOCUMENTO"));
  DBTextEditNUMDOCUMENTO->setReadOnly(true);
  DBTextEditNUMDOCUMENTO->setMaximumWidth(110);
  // The box is read-only, so its double click is free for eventFilter, which starts the correction
  // of the number.
  DBTextEditNUMDOCUMENTO->installEventFilter(this);
  DBDateEditDATA = new shared::EditorData(testata);
  DBDateEditDATA->setObjectName(QStringLiteral("DBDateEditDATA"));
  DBDateEditDATA->setMaximumWidth(110);
  DBCheckBoxCONTESTATA = new QCheckBox(QStringLiteral("Parcella in contestazione"), testata);
  DBCheckBoxCONTESTATA->setObjectName(QStringLiteral("DBCheckBoxCONTESTATA"));
  DBCheckBoxIVADIFFERITA = new QCheckBox(QStringLiteral("I.V.A. ad esigibilità differita"), testata);
  DBCheckBoxIVADIFFERITA->setObjectName(QStringLiteral("DBCheckBoxIVADIFFERITA"));
  ButtonEditDIFFERITA = new QToolButton(testata);
  ButtonEditDIFFERITA->setObjectName(QStringLiteral("ButtonEditDIFFERITA"));
  ButtonEditDIFFERITA->setText(QStringLiteral("..."));
  ButtonEditDIFFERITA->setToolTip(QStringLiteral("Selezione normativa di riferimento"));
  DBComboBoxTIPOPARCELLA = new QComboBox(testata);
  DBComboBoxTIPOPARCELLA->setObjectName(QStringLiteral("DBComboBoxTIPOPARCELLA"));
  ButtonEditCOGNOME = new QLineEdit(testata);
  ButtonEditCOGNOME->setObjectName(QStringLiteral("ButtonEditCOGNOME"));
  ButtonEditCOGNOME->setReadOnly(true);
  QAction* nuovoCliente = ButtonEditCOGNOME->addAction(shared::Icona(QStringLiteral("list-add")), QLineEdit::TrailingPosition);
  nuovoCliente->setToolTip(QStringLiteral("Inserisci nuovo cliente"));
  nuovoCliente->setObjectName(QStringLiteral("ButtonNUOVOCLIENTE"));
  QAction* sceltaClienteA =
      ButtonEditCOGNOME->addAction(shared::Icona(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
  sceltaClienteA->setToolTip(QStringLiteral("Seleziona cliente da archivio soggetti"));
  sceltaClienteA->setObjectName(QStringLiteral("ButtonSCEGLICLIENTE"));
  g->addWidget(didascalia(" Numero:"), 0, 0);
  g->addWidget(DBTextEditNUMDOCUMENTO, 0, 1);
  g->addWidget(didascalia(" Data:"), 0, 2);
  g->addWidget(DBDateEditDATA, 0, 3);
  g->addWidget(DBCheckBoxCONTESTATA, 0, 4);
  auto* differita = new QHBoxLayout;
  differita->addWidget(DBCheckBoxIVADIFFERITA);
  differita->addWidget(ButtonEditDIFFERITA);
  g->addLayout(differita, 0, 5);
  g->addWidget(didascalia(" Tipologia:"), 1, 0);
  g->addWidget(DBComboBoxTIPOPARCELLA, 1, 1, 1, 3);
  g->addWidget(didascalia(" Intestazione:"), 2, 0);
  g->addWidget(ButtonEditCOGNOME, 2, 1, 1, 5);
  // Both icons lead to sceltaCliente: true opens the selection to enter a new client, false to
  // pick one from the archive.
  connect(nuovoCliente, &QAction::triggered, this, [this] { sceltaCliente(true); });
  connect(sceltaClienteA, &QAction::triggered, this, [this] { sceltaCliente(false); });
  return testata;
}

// Subject and annotations.
QWidget* ParcellaForm::costruisciOggetto() {
  PanelOGGETTO = new QWidget(this);
  PanelOGGETTO->setObjectName(QStringLiteral("PanelOGGETTO"));
  auto* o = new QHBoxLayout(PanelOGGETTO);
  o->setContentsMargins(0, 0, 0, 0);
  auto* colOggetto = new QVBoxLayout;
  auto* rigaOggetto = new QHBoxLayout;
  rigaOggetto->addWidget(didascalia(" Oggetto:"));
  rigaOggetto->addStretch(1);
  auto* prelevaOggetto = new QToolButton(PanelOGGETTO);
  prelevaOggetto->setObjectName(QStringLiteral("ButtonPRELEVAOGGETTO"));
  prelevaOggetto->setPopupMode(QToolButton::InstantPopup);
  prelevaOggetto->setText(QStringLiteral("▾"));
  ActionPRELEVAOGGETTO = new QAction(QStringLiteral("Preleva da archivio ..."), this);
  ActionPRELEVAOGGETTO->setObjectName(QStringLiteral("ActionPRELEVAOGGETTO"));
  prelevaOggetto->addAction(ActionPRELEVAOGGETTO);
  rigaOggetto->addWidget(prelevaOggetto);
  colOggetto->addLayout(rigaOggetto);
  DBMemoOGGETTO = new QPlainTextEdit(PanelOGGETTO);
  DBMemoOGGETTO->setObjectName(QStringLiteral("DBMemoOGGETTO"));
  colOggetto->addWidget(DBMemoOGGETTO);
  o->addLayout(colOggetto, 1);
  auto* colNote = new QVBoxLayout;
  auto* rigaNote = new QHBoxLayout;
  // The three labels act as tabs: eventFilter catches the press and passes the label's index to
  // mostraAnnotazione. That index is also the page of the stack and the position of the field
  // name, so the three orders have to agree.
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(QString::number(i + 1), PanelOGGETTO);
    l->setObjectName(QStringLiteral("LabelANNOTAZIONE%1").arg(i + 1));
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    LabelANNOTAZIONI.append(l);
  }
  rigaNote->addWidget(didascalia(" Annotazioni:"));
  for (QLabel* l : LabelANNOTAZIONI) rigaNote->addWidget(l);
  rigaNote->addStretch(1);
  auto* prelevaNota = new QToolButton(PanelOGGETTO);
  prelevaNota->setObjectName(QStringLiteral("ButtonPRELEVAANNOTAZIONE"));
  prelevaNota->setPopupMode(QToolButton::InstantPopup);
  prelevaNota->setText(QStringLiteral("▾"));
  ActionPRELEVAANNOTAZIONE = new QAction(QStringLiteral("Preleva da archivio ..."), this);
  ActionPRELEVAANNOTAZIONE->setObjectName(QStringLiteral("ActionPRELEVAANNOTAZIONE"));
  prelevaNota->addAction(ActionPRELEVAANNOTAZIONE);
  rigaNote->addWidget(prelevaNota);
  colNote->addLayout(rigaNote);
  PageControlANNOTAZIONI = new QStackedWidget(PanelOGGETTO);
  PageControlANNOTAZIONI->setObjectName(QStringLiteral("PageControlANNOTAZIONI"));
  // Page i edits ANNOTAZIONI, ANNOTAZIONI2 or ANNOTAZIONI3; Inizializza binds them by the same
  // index.
  for (int i = 0; i < 3; ++i) {
    auto* m = new QPlainTextEdit(PageControlANNOTAZIONI);
    m->setObjectName(QStringLiteral("DBMemoANNOTAZIONI%1").arg(i + 1));
    m->setAccessibleName(QStringLiteral("Annotazione n.%1").arg(i + 1));
    PageControlANNOTAZIONI->addWidget(m);
    DBMemoANNOTAZIONI.append(m);
  }
  colNote->addWidget(PageControlANNOTAZIONI);
  o->addLayout(colNote, 1);
  PanelOGGETTO->setMaximumHeight(120);
  return PanelOGGETTO;
}

// Double click is left out of the edit triggers, since the constructor connects it to the details
// editor. Several rows can be selected, which elimina() uses. With header sorting off, the rows
// stay in the order the model gives them, the one that "Sposta su" and "Sposta giù" work on.
void ParcellaForm::costruisciGriglia() {
  GridDETTAGLI = new shared::VistaGriglia(this);
  GridDETTAGLI->setObjectName(QStringLiteral("GridDETTAGLI"));
  GridDETTAGLI->setToolTip(QStringLiteral("Specifiche parcella"));
  GridDETTAGLI->setContextMenuPolicy(Qt::CustomContextMenu);
  GridDETTAGLI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridDETTAGLI->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridDETTAGLI->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::AnyKeyPressed);
  GridDETTAGLI->setWordWrap(true);
  GridDETTAGLI->horizontalHeader()->setSectionsMovable(false);
  GridDETTAGLI->setSortingEnabled(false);
}

// The VAT summary and the totals.
QWidget* ParcellaForm::costruisciRiepilogo() {
  PanelRIEPILOGO = new QWidget(this);
  PanelRIEPILOGO->setObjectName(QStringLiteral("PanelRIEPILOGO"));
  PanelRIEPILOGO->setFixedHeight(130);
  auto* r = new QHBoxLayout(PanelRIEPILOGO);
  r->setContentsMargins(0, 0, 0, 0);
  auto* gruppoIva = new QGroupBox(QStringLiteral(" Riepilogo IVA"), PanelRIEPILOGO);
  auto* li = new QVBoxLayout(gruppoIva);
  TreeListRIEPILOGOIVA = new QTreeView(gruppoIva);
  TreeListRIEPILOGOIVA->setObjectName(QStringLiteral("TreeListRIEPILOGOIVA"));
  TreeListRIEPILOGOIVA->setRootIsDecorated(false);
  TreeListRIEPILOGOIVA->setHeaderHidden(true);
  TreeListRIEPILOGOIVA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Two columns, caption and tax amount. aggiornaRiepilogo removes only the rows, so the columns
  // set up here last as long as the form.
  riepilogo_ = new QStandardItemModel(0, 2, this);
  TreeListRIEPILOGOIVA->setModel(riepilogo_);
  li->addWidget(TreeListRIEPILOGOIVA);
  r->addWidget(gruppoIva, 1);
  auto* gruppoTotali = new QGroupBox(QStringLiteral(" Riepilogo importi"), PanelRIEPILOGO);
  auto* lt = new QGridLayout(gruppoTotali);
  lt->setVerticalSpacing(1);
  // totale() names the box after its field; the name is then replaced, while the "campo" property
  // still says TOTALECASSA and keeps the box filled by rileggiDocumento. It is held as a member
  // because Calcoli puts the explanation of the amount in its tooltip.
  DBTextEditTOTALECASSACGT = totale(gruppoTotali, "TOTALECASSA");
  DBTextEditTOTALECASSACGT->setObjectName(QStringLiteral("DBTextEditTOTALECASSACGT"));
  DBTextEditTOTALERITACCCGT = totale(gruppoTotali, "TOTALERITACC");
  DBTextEditTOTALERITACCCGT->setObjectName(QStringLiteral("DBTextEditTOTALERITACCCGT"));
  // Made without totale() and so without the "campo" property: it shows a list of advance
  // documents, not an amount, and the loop that formats the totals has to pass over it.
  ButtonEditFATTUREACCONTOCGT = new QLineEdit(gruppoTotali);
  ButtonEditFATTUREACCONTOCGT->setObjectName(QStringLiteral("ButtonEditFATTUREACCONTOCGT"));
  ButtonEditFATTUREACCONTOCGT->setReadOnly(true);
  connect(ButtonEditFATTUREACCONTOCGT->addAction(shared::Icona(QStringLiteral("edit-find")), QLineEdit::TrailingPosition),
          &QAction::triggered, this, &ParcellaForm::selezioneAcconti);
  const std::tuple<const char*, QWidget*, bool> sinistra[] = {
      {" Totale competenze:", totale(gruppoTotali, "COMPENSONETTO"), false},
      {" Cassa di previdenza:", DBTextEditTOTALECASSACGT, false},
      {" Imponibile I.V.A.:", totale(gruppoTotali, "IMPONIBILE-IVA"), true},
      {" Parcelle in acconto:", ButtonEditFATTUREACCONTOCGT, false}};
  // Rows of the right-hand columns of the grid, top to bottom; the last flag makes the caption
  // bold. A further amount needs just its field name here, because the refill looks for boxes by
  // property.
  const std::tuple<const char*, QWidget*, bool> destra[] = {
      {" Totale I.V.A.:", totale(gruppoTotali, "TOTALEIVA"), false},
      {" Anticipazioni art. 15:", totale(gruppoTotali, "TOTALEESCLUSO"), false},
      {" Totale specifica:", totale(gruppoTotali, "TOTALEDOCUMENTO"), true},
      {" Ritenuta d'acconto:", DBTextEditTOTALERITACCCGT, false},
      {" Totale Vs. Dare S.E.& O.:", totale(gruppoTotali, "NETTOAPAGARE"), true}};
  int riga = 0;
  for (const auto& [testo, w, grassetto] : sinistra) {
    lt->addWidget(didascalia(testo, grassetto), riga, 0);
    lt->addWidget(w, riga++, 1);
  }
  riga = 0;
  for (const auto& [testo, w, grassetto] : destra) {
    lt->addWidget(didascalia(testo, grassetto), riga, 2);
    lt->addWidget(w, riga++, 3);
  }
  r->addWidget(gruppoTotali, 2);
  return PanelRIEPILOGO;
}

ParcellaForm::~ParcellaForm() = default;

// Names the set of lines being edited, by id and kind. The line functions take this value, so the
// same commands serve a document and a schema without branching at each call.
Contenitore ParcellaForm::contenitore() const {
  return modoSchema() ? Contenitore{nIDSchemaParcella, true} : Contenitore{nIDParcella, false};
}

// Asks for the user's right on fee-note management at the given level. Deleting commands pass
// LivelloEliminaParcelle; the others shown here use the default level.
bool ParcellaForm::abilitato(int livello) const {
  return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, livello);
}

// Turns a position counted from 1 into a list index. A position outside the list gives a null
// pointer, for instance azione(0), which Trafficator tests before using it.
QAction* ParcellaForm::azione(int posizione) const { return azioni_.value(posizione - 1); }

// Creates the commands in table order, so that azione() finds them by position, then gives them
// shortcuts and handlers. The handlers do the checks on rights and pending edits themselves,
// because a command may start from a key, the menu or Trafficator.
void ParcellaForm::creaAzioni() {
  for (int i = 0; i < AzioneParcella::Numero; ++i) {
    auto* a = new QAction(QString::fromUtf8(kAzioni[i].titolo), this);
    a->setObjectName(QString::fromLatin1(kAzioni[i].nome));
    // The shortcuts work while the focus is in this form or one of its children. For that context
    // the action must also be added to the widget, which addAction does next; without it the keys
    // would do nothing.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    azioni_.append(a);
  }
  using namespace AzioneParcella;
  azione(Appendi)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  azione(Inserisci)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  azione(Elimina)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  azione(Duplica)->setShortcut(QKeySequence(Qt::Key_F7));
  azione(VisualizzaEditor)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
  auto collega = [this](int p, auto fn) { connect(azione(p), &QAction::triggered, this, fn); };
  collega(Taglia, [this] { negliAppunti(Taglia); });
  collega(Copia, [this] { negliAppunti(Copia); });
  collega(Incolla, [this] { negliAppunti(Incolla); });
  // The line is copied from the archive, so what is still being typed has to be posted first. A
  // returned id above 0 is the copy, which becomes the current row.
  collega(Duplica, [this] {
    if (!registraTabelle()) return;
    const qint64 id = DuplicaRiga(*TableDETTAGLI.session(), contenitore(), rigaCorrente());
    if (id > 0) rileggiRighe(id), rileggiDocumento();
  });
  collega(Appendi, [this] { aggiungi(false); });
  collega(Inserisci, [this] { aggiungi(true); });
  collega(Elimina, [this] { elimina(); });
  collega(SpostaSu, [this] { sposta(true); });
  collega(SpostaGiu, [this] { sposta(false); });
  collega(VisualizzaEditor, [this] { visualizzaEditor(); });
  collega(Stampa, [this] { stampa(); });
  collega(ImportaSchema, [this] { importaSchema(); });
  collega(Parametri, [this] { parametri(); });
  // A true result means the lines may have changed, so they are reread before the totals are
  // worked out again. On false nothing is recalculated.
  collega(ImportaSpesePrestazioni, [this] {
    if (!registraTabelle()) return;
    if (EseguiImportaSpesePratica(nIDParcella, TableFATTURE.value(QStringLiteral("PRATICA")).toLongLong(),
                                  TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong()))
      rileggiRighe(), Calcoli();
  });
  collega(Registra, [this] { registra(); });
  // The grid's tooltip is brought up to date before the export: a document numbered 12 gives
  // "Specifiche parcella n. 12", a schema or a document without number just "Specifiche parcella".
  collega(EsportaExcel, [this] {
    const qint64 numero = modoSchema() ? 0 : TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong();
    GridDETTAGLI->setToolTip(QStringLiteral("Specifiche parcella") +
                             (numero > 0 ? QStringLiteral(" n. ") + QString::number(numero) : QString()));
    shared::EsportaGrigliaInExcel(GridDETTAGLI);
  });
  collega(PrelevaDM1402012, [this] { decreto(int(TipoSpecifica::OnorarioDM1402012)); });
  collega(PrelevaDM1432013, [this] { decreto(int(TipoSpecifica::OnorarioDM1432013)); });
  collega(PrelevaDM17062016, [this] { decreto(int(TipoSpecifica::OnorarioDM17062016)); });
  // The four electronic-invoice commands share one handler, which passes its own position on as
  // the operation. Pending edits are posted first, so that the row in the archive is the one on
  // screen.
  for (int p : {EsportaXml, VisualizzaXml, VisualizzaCartella, InviaPec})
    collega(p, [this, p] {
      if (registraTabelle()) EseguiFatturaElettronica(p, nIDParcella);
    });
  collega(Sconto, [this] { sconto(); });
  // This action is outside azioni_, so it has no position and Trafficator cannot start it.
  // aggiornaStato has to enable or disable it by itself.
  ActionCALCOLOARITROSO = new QAction(QStringLiteral("Inserisci una specifica con calcolo a ritroso ..."), this);
  ActionCALCOLOARITROSO->setObjectName(QStringLiteral("MenuItemIMPORTOCALCOLATO"));
  connect(ActionCALCOLOARITROSO, &QAction::triggered, this, &ParcellaForm::calcoloARitroso);
}

// Arranges the actions of creaAzioni into the context menu. They are shared objects, not copies,
// so a state or caption set on one holds wherever it is shown.
void ParcellaForm::creaMenu() {
  using namespace AzioneParcella;
  PopupMenuPARCELLA = new QMenu(this);
  PopupMenuPARCELLA->setObjectName(QStringLiteral("PopupMenuPARCELLA"));
  QMenu* m = PopupMenuPARCELLA;
  m->addActions({azione(Appendi), azione(Inserisci), azione(Elimina)});
  m->addSeparator();
  m->addAction(azione(Duplica));
  m->addSeparator();
  m->addActions({azione(PrelevaDM1402012), azione(PrelevaDM1432013), azione(PrelevaDM17062016)});
  QMenu* tariffari = m->addMenu(QStringLiteral("Preleva da tariffario"));
  tariffari->setObjectName(QStringLiteral("MenuPRELEVATARIFFARIO"));
  // Code 8 has its caption written here, the others take theirs from NomeTariffario. The code, not
  // the place in the menu, reaches aggiungiDaTariffario: the seventh entry sends 8 and the eighth
  // 7. The capture with an initialiser copies the code, as a structured binding can be captured by
  // name only from C++20.
  for (const auto& [nome, codice] : kMenuTariffari) {
    QAction* a = tariffari->addAction(codice == 8 ? QStringLiteral("Tariffario Collegio dei Geometri di Ostrenia e Provincia")
                                                  : NomeTariffario(codice));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [this, c = codice] { aggiungiDaTariffario(c); });
  }
  m->addActions({azione(ImportaSchema), azione(ImportaSpesePrestazioni), ActionCALCOLOARITROSO});
  m->addSeparator();
  m->addAction(azione(Sconto));
  m->addSeparator();
  m->addAction(azione(EsportaExcel));
  m->addSeparator();
  m->addAction(azione(VisualizzaEditor));
  m->addSeparator();
  m->addActions({azione(SpostaSu), azione(SpostaGiu)});
  m->addSeparator();
  m->addActions({azione(Stampa), azione(Registra)});
  QMenu* fe = m->addMenu(QStringLiteral("Fatturazione elettronica"));
  fe->setObjectName(QStringLiteral("MenuFATTURAZIONEELETTRONICA"));
  // Inside this submenu the captions speak of "fattura" and replace those of the table. The action
  // itself is renamed, so creaAzioni must already have run.
  azione(EsportaXml)->setText(QStringLiteral("Esporta fattura in formato XML ..."));
  azione(VisualizzaXml)->setText(QStringLiteral("Visualizza fattura da file XML ..."));
  azione(InviaPec)->setText(QStringLiteral("Invia fattura tramite PEC ..."));
  fe->addAction(azione(EsportaXml));
  fe->addSeparator();
  fe->addAction(azione(VisualizzaXml));
  MenuCARTELLE = fe->addMenu(QStringLiteral("Visualizza cartella di archiviazione"));
  MenuCARTELLE->setObjectName(QStringLiteral("MenuVISUALIZZACARTELLA"));
  MenuCARTELLE->addAction(azione(VisualizzaCartella));
  // The folder entries are prepared again each time the submenu opens, because they depend on the
  // document. A schema, or a form whose table is still closed, keeps the single fixed entry.
  connect(MenuCARTELLE, &QMenu::aboutToShow, this, [this] {
    if (!modoSchema() && TableFATTURE.isActive())
      PreparaMenuCartelle(MenuCARTELLE, azione(AzioneParcella::VisualizzaCartella), *TableFATTURE.session(), nIDParcella);
  });
  fe->addSeparator();
  fe->addAction(azione(InviaPec));
  m->addSeparator();
  m->addAction(azione(Parametri));
  // Commands are shown and enabled according to the record at the moment of opening, so changes
  // made since the last opening are taken into account.
  connect(m, &QMenu::aboutToShow, this, &ParcellaForm::aggiornaStato);
}

// Loads the data after the caller has set the id and the flags. The client and VAT tables come
// first, because Inizializza reads the VAT codes for the grid and looks the client up. False means
// the form must not be shown. A failed Calcoli does not count as such: it gives its own message
// and the document still opens.
bool ParcellaForm::FormShow() {
  PanelTOP->setVisible(lPanelTOPVisible);
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  const QString database = DatabaseParcelle(*m);
  if (!shared::ApriTabella(TableSOGGETTITEMP, &m->SessionDATA, database, QStringLiteral("SOGGETTI"),
                           QStringLiteral("CodIndex"), {.solaLettura = true}) ||
      !shared::ApriTabella(TableTABELLAIVA, &m->SessionDATA, database, QStringLiteral("TABELLAIVA"), {},
                           {.solaLettura = true}))
    return false;
  mostraAnnotazione(0);
  if (!Inizializza()) return false;
  Calcoli();
  return true;
}

// Binds the form to the document or schema whose id is set. It is written to be run again on the
// same form: open tables are kept, and the model, the delegate and the connections are made just
// once. The read-only state has to be known before the lines are opened, since it decides how they
// are opened.
bool ParcellaForm::Inizializza() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  db::Session* s = &m->SessionDATA;
  const QString database = DatabaseParcelle(*m);
  const bool modifica = abilitato();
  PanelINTESTAZIONE->setVisible(!modoSchema());
  PanelOGGETTO->setVisible(!modoSchema());
  PanelRIEPILOGO->setVisible(!modoSchema());
  solaLettura_ = false;
  if (!modoSchema()) {
    // AggiornaIntestazioneCliente sets this code only when it finds the client. Without clearing
    // it, a document with no client would keep the default VAT code of the one shown before.
    cCodIVADefaultCliente.clear();
    if (!TableFATTURE.isActive() &&
        !shared::ApriTabella(TableFATTURE, s, database, QStringLiteral("FATTURE"), QStringLiteral("CodIndex"),
                             {.solaLettura = !modifica}))
      return false;
    // The table is narrowed to one row, so an empty table here means that the id does not exist.
    TableFATTURE.setFilter(QStringLiteral("IDUNICO = ?"), {nIDParcella});
    if (TableFATTURE.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("ID non trovato"));
      return false;
    }
    // First of two reasons for read-only amounts: the document is already printed in the VAT
    // register. The state of its booking can add the second below.
    solaLettura_ = TableFATTURE.value(QStringLiteral("STAMPATAREGISTRO")).toBool();
    // Registered: a change of amounts is asked for and re-booked; once the books moved
    // on from the issue the amounts are read-only and a credit note corrects them.
    registrato_ = EsaminaRegistrato(*s, nIDParcella);
    solaLettura_ = solaLettura_ || registrato_.stato == StatoImporti::Bloccati;
    LabelIMPORTIBLOCCATI->setText(registrato_.stato == StatoImporti::Bloccati ? AvvisoImportiBloccati(registrato_) : QString());
    LabelIMPORTIBLOCCATI->setVisible(registrato_.stato == StatoImporti::Bloccati);
    // The snapshot is taken before the user can change anything; it is what a refused or failed
    // change is restored from. It is valid only for a booked document whose amounts can still
    // change and only if taking it worked.
    fotoValida_ = registrato_.stato == StatoImporti::Registrati && FotografaDocumento(*s, nIDParcella, &foto_);
    shared::LegameCampo::lega(DBDateEditDATA, &TableFATTURE, QStringLiteral("DATA"));
    shared::LegameCampo::lega(DBCheckBoxCONTESTATA, &TableFATTURE, QStringLiteral("CONTESTATA"));
    shared::LegameCampo::lega(DBCheckBoxIVADIFFERITA, &TableFATTURE, QStringLiteral("IVADIFFERITA"));
    // The list shows the descriptions but the field holds the codes "1" and "2"; the empty entry
    // stands for an ordinary document. The code for the balance is what later opens the choice of
    // advance documents.
    shared::LegameCampo::lega(DBComboBoxTIPOPARCELLA, &TableFATTURE, QStringLiteral("TIPOPARCELLA"))
        ->impostaValori({{QString(), QString()},
                         {QStringLiteral("Parcella in acconto"), QStringLiteral("1")},
                         {QStringLiteral("Parcella a saldo"), QStringLiteral("2")}});
    shared::LegameCampo::lega(DBMemoOGGETTO, &TableFATTURE, QStringLiteral("OGGETTO"));
    const char* const note[] = {"ANNOTAZIONI", "ANNOTAZIONI2", "ANNOTAZIONI3"};
    for (int i = 0; i < 3; ++i) shared::LegameCampo::lega(DBMemoANNOTAZIONI[i], &TableFATTURE, QString::fromLatin1(note[i]));
    // Header edits are written at once, each followed by the totals.
    if (!property("testataCollegata").toBool()) {
      setProperty("testataCollegata", true);
      connect(DBDateEditDATA, &QLineEdit::editingFinished, this, &ParcellaForm::testataCambiata);
      for (QCheckBox* c : {DBCheckBoxCONTESTATA, DBCheckBoxIVADIFFERITA})
        connect(c, &QCheckBox::toggled, this, &ParcellaForm::testataCambiata);
      // activated comes only from a choice by the user, so loading a value into the list does not
      // start a recalculation.
      connect(DBComboBoxTIPOPARCELLA, &QComboBox::activated, this, &ParcellaForm::testataCambiata);
      for (QPlainTextEdit* memo : QList<QPlainTextEdit*>{DBMemoOGGETTO} + DBMemoANNOTAZIONI) {
        // A memo has no signal for the end of editing, so eventFilter waits for it to lose the
        // focus and posts then.
        memo->installEventFilter(this);
      }
    }
    AggiornaIntestazioneCliente();
  }
  const QString righe = contenitore().tabellaRighe();
  // Documents and schemas keep their lines in different tables. When the form changes from one
  // kind to the other, the open table has to be closed so that the right one is opened next.
  if (TableDETTAGLI.isActive() && TableDETTAGLI.tableName().compare(righe, Qt::CaseInsensitive) != 0) TableDETTAGLI.close();
  if (!TableDETTAGLI.isActive() &&
      !shared::ApriTabella(TableDETTAGLI, s, database, righe, QStringLiteral("Primario"),
                           {.solaLettura = !modifica || solaLettura_}))
    return false;
  // Limits the table to the lines of this container; the grid, isEmpty() and the current row all
  // refer to that range.
  TableDETTAGLI.setRange(contenitore().id);
  if (!modelloRighe_) {
    modelloRighe_ = new ModelloRighe(&TableDETTAGLI, this);
    GridDETTAGLI->impostaModello(modelloRighe_);
    // The VAT codes are read once, when the delegate is created, and given to it.
    QStringList codici;
    for (TableTABELLAIVA.first(); !TableTABELLAIVA.eof(); TableTABELLAIVA.next())
      codici.append(TableTABELLAIVA.value(QStringLiteral("CODICEIVA")).toString());
    auto* delegato = new DelegatoRighe(codici, GridDETTAGLI);
    GridDETTAGLI->setItemDelegate(delegato);
    GridDETTAGLI->horizontalHeader()->setSectionResizeMode(ModelloRighe::Descrizione, QHeaderView::Stretch);
    GridDETTAGLI->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Runs after a cell has been written through the model. It goes to totaliDopoRighe and not
    // straight to Calcoli, because another cell editor may already be open.
    modelloRighe_->dopoModifica = [this] { totaliDopoRighe(); };
    // Totals held back for a cell being typed into run once it closes, also with Esc.
    connect(delegato, &QAbstractItemDelegate::closeEditor, this, [this] {
      if (totaliInSospeso_) totaliDopoRighe();
    }, Qt::QueuedConnection);
  }
  modelloRighe_->impostaModificabile(modifica && !solaLettura_);
  // The read-only state disables the whole panels, so the icons and labels inside them stop
  // responding as well.
  for (QWidget* w : {PanelINTESTAZIONE, PanelOGGETTO, static_cast<QWidget*>(GridDETTAGLI), PanelRIEPILOGO})
    w->setEnabled(!solaLettura_);
  // The hand shows that the number can be corrected by double click, which correggiNumero accepts
  // from number 1 up. registra() sets it again once a number has been given.
  DBTextEditNUMDOCUMENTO->setCursor(!modoSchema() && TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong() >= 1
                                        ? Qt::PointingHandCursor
                                        : Qt::ArrowCursor);
  aggiornaStato();
  return true;
}

void ParcellaForm::AggiornaIntestazioneCliente() {
  if (modoSchema()) return;
  const qint64 numero = TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong();
  // A document number, as the register shows it: no thousands' separator.
  DBTextEditNUMDOCUMENTO->setText(numero > 0 ? QString::number(numero) : QString());
  // The namespace is needed: inside the class the bare name means this method, which takes no
  // arguments.
  const IntestazioneCliente i = feenotes::AggiornaIntestazioneCliente(
      *TableFATTURE.session(), &TableSOGGETTITEMP, TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong());
  ButtonEditCOGNOME->setText(i.testo);
  if (i.trovato) cCodIVADefaultCliente = i.codiceIva;
  // Advance documents can be chosen only on a balance document. The test is made here so that it
  // follows a change of kind, as each reread of the document passes through this method.
  ButtonEditFATTUREACCONTOCGT->setEnabled(TableFATTURE.value(QStringLiteral("TIPOPARCELLA")).toString() ==
                                          QLatin1String(ParcellaASaldo));
}

// Brings what is on screen into the archive in two steps: the controls into their records, then
// any record still in edit or insert posted. Callers stop on false, because the functions they
// call next work on the archive and would miss the pending values. A table that is closed or just
// browsing is passed over, so the call costs little when nothing is pending.
bool ParcellaForm::registraTabelle() {
  if (!shared::ScriviLegamiInUscita(this)) return false;  // the reason said, the focus in the field
  for (db::Table* t : {&TableFATTURE, &TableDETTAGLI}) {
    const db::DataSetState s = t->state();
    if ((s == db::DataSetState::Edit || s == db::DataSetState::Insert) && !shared::SalvaDataSet(*t)) return false;
  }
  return true;
}

// Posts the edited line and recalculates, or puts both off while a cell editor is open. Typing a
// quantity and moving straight to the price, for example, leaves the flag set; the totals run when
// the price cell closes.
void ParcellaForm::totaliDopoRighe() {
  // The totals read the lines again, which closes every cell editor of the grid
  // without writing it: a cell opened since the last one was written waits.
  if (DelegatoRighe::editorAperto(GridDETTAGLI)) {
    totaliInSospeso_ = true;
    return;
  }
  totaliInSospeso_ = false;
  QString errore;
  const db::DataSetState stato = TableDETTAGLI.state();
  // Recalculating after a refused post would reread the lines and lose the typed values, so the
  // method stops here and the record stays in edit.
  if ((stato == db::DataSetState::Edit || stato == db::DataSetState::Insert) && !TableDETTAGLI.post(&errore)) {
    // The line keeps what was typed: leaving the editor asks again, and says why.
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la riga della parcella"), errore);
    return;
  }
  Calcoli();
}

// Decides whether the window may close; false keeps it open. The open cell is confirmed first,
// since its value has to be in the record before the record is posted.
bool ParcellaForm::scriviInUscita() {
  if (!DelegatoRighe::confermaEditoreAperto(GridDETTAGLI)) return false;
  // A schema has no FATTURE row open and a read-only document has nothing to post, so only values
  // pending in the controls are dealt with.
  if (!TableFATTURE.isActive() || solaLettura_) return shared::ScriviLegamiInUscita(this);
  if (!registraTabelle()) return false;
  // Confirming the cell may have held the totals back. They are worked out now, because the queued
  // call would come after the form is gone.
  if (totaliInSospeso_) totaliDopoRighe();
  return true;
}

// Accepting, Esc and the window's close button all end in done(), so one check covers them.
// Returning without calling the base class keeps the dialog open. With no function set in
// primaDiUscire it closes as usual.
void DialogoParcella::done(int risultato) {
  if (primaDiUscire && !primaDiUscire()) return;  // the reason said, the user on the value
  QDialog::done(risultato);
}

// Answers each change in the header. The early exit also covers signals raised while values are
// loaded into a document that the user may not change.
void ParcellaForm::testataCambiata() {
  if (!abilitato() || solaLettura_ || !registraTabelle()) return;
  Calcoli();
}

// Recalculates the archive's totals, then shows them. The reread also happens when the calculation
// failed, so the screen shows what is stored and not what was hoped for. The current line's key is
// taken before the refresh and used to return to it.
bool ParcellaForm::Calcoli() {
  if (!registraTabelle()) return false;
  // Here the qualified name is the calculating class; unqualified it would be this method, which
  // hides it.
  feenotes::Calcoli c(*TableDETTAGLI.session());
  QString errore;
  const bool ok = modoSchema() ? c.eseguiSchema(nIDSchemaParcella, &errore) : c.esegui(nIDParcella, &errore);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Non è stato possibile ricalcolare i totali della parcella"), errore);
  rileggiRighe(rigaCorrente());
  if (!modoSchema()) {
    rileggiDocumento();
    // The explanations of fund and withholding exist only if the calculation really ran; otherwise
    // the previous tooltips stay.
    if (c.eseguito()) {
      DBTextEditTOTALECASSACGT->setToolTip(c.totali().suggerimentoCassa);
      DBTextEditTOTALERITACCCGT->setToolTip(c.totali().suggerimentoRitenuta);
    }
  }
  return ok;
}

// Shows the stored document again: header, advance documents, totals, VAT summary. The refresh
// comes first because all the rest reads the record. The check against the books comes after the
// screen is up to date, and the signal last, so that listeners find the form already refreshed.
void ParcellaForm::rileggiDocumento() {
  if (modoSchema()) return;
  TableFATTURE.refresh();
  AggiornaIntestazioneCliente();
  const QString acconti =
      TestoElencoAcconti(*TableFATTURE.session(), TableFATTURE.value(QStringLiteral("FATTUREACCONTO")).toString());
  ButtonEditFATTUREACCONTOCGT->setText(acconti);
  ButtonEditFATTUREACCONTOCGT->setToolTip(acconti);
  // Totals with their cents, as the document will print them.
  for (QLineEdit* e : PanelRIEPILOGO->findChildren<QLineEdit*>())
    if (e->property("campo").isValid())
      e->setText(shared::FormattaNumeroNonZero(2, TableFATTURE.value(e->property("campo").toString()).toDouble()));
  aggiornaRiepilogo();
  verificaRegistrato();
  Q_EMIT documentoAggiornato();
}

// Notices when a booked document no longer agrees with its booking. It is reached from each
// reread, so commands that change lines need no check of their own. The booking is examined again
// each time, since its state may have changed while the form was open; if it can no longer be
// rewritten, the snapshot is dropped.
void ParcellaForm::verificaRegistrato() {
  if (modoSchema() || solaLettura_ || !TableFATTURE.isActive()) return;
  db::Session& dati = *TableFATTURE.session();
  registrato_ = EsaminaRegistrato(dati, nIDParcella);
  if (registrato_.stato != StatoImporti::Registrati) {
    fotoValida_ = false;
    return;
  }
  // Uses the calculating class directly. Calling the method Calcoli() would reread the document
  // and come back here without end.
  feenotes::Calcoli c(dati);
  if (!c.esegui(nIDParcella) || !c.eseguito()) return;
  // With no pending difference, the present state becomes the new snapshot. The same happens when
  // there is no valid snapshot: there would be nothing to go back to, so no question is asked.
  if (!c.inSospeso() || !fotoValida_) {
    // Agreeing with its books: the state a refused change goes back to.
    fotoValida_ = FotografaDocumento(dati, nIDParcella, &foto_);
    return;
  }
  // Lines changed by the user now give other figures than the books: asked once the
  // event that made the change is over (never inside a cell editor's event).
  if (UgualeAllaFoto(dati, foto_) || domandaInCoda_) return;
  domandaInCoda_ = true;
  QTimer::singleShot(0, this, &ParcellaForm::chiediRiscrittura);
}

// Asks whether to rewrite the booking. Yes rewrites document and booking, and if that fails the
// snapshot is put back; no puts the snapshot back at once. Either way document and booking should
// agree at the end, and the reread that follows finds either a new agreed state or the old
// snapshot, so the question is not repeated.
void ParcellaForm::chiediRiscrittura() {
  // Cleared before the checks, so that leaving early does not stop a later change from asking.
  domandaInCoda_ = false;
  // A cell still being typed into: asked when it closes (the totals run again then).
  if (!TableFATTURE.isActive() || registrato_.stato != StatoImporti::Registrati || DelegatoRighe::editorAperto(GridDETTAGLI))
    return;
  db::Session& dati = *TableFATTURE.session();
  QString errore;
  // The message box runs its own event loop, which is why this method is started by a timer and
  // not from the event that changed the line.
  if (shared::ChiediConferma(DomandaModificaRegistrato(registrato_))) {
    if (!RiscriviDocumentoRegistrato(dati, nIDParcella, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile riscrivere il documento e la sua registrazione: la modifica "
                                             "è stata annullata"),
                              errore);
      RipristinaDocumento(dati, foto_);
    }
  } else if (!RipristinaDocumento(dati, foto_, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile annullare la modifica del documento"), errore);
  }
  // The record still holds the values from before the rewrite or the restore; both work on the
  // archive through the session.
  TableFATTURE.refresh();
  rileggiRighe(rigaCorrente());
  rileggiDocumento();
}

// Rereads the lines and goes back to one by key, because row numbers may shift after an insertion,
// a deletion or a move. Key 0, or a key that no longer exists, selects nothing. The table's
// position and the grid's row are set separately.
void ParcellaForm::rileggiRighe(qint64 posiziona) {
  TableDETTAGLI.refresh();
  if (posiziona > 0 && TableDETTAGLI.moveToKey(posiziona)) {
    const int r = modelloRighe_ ? modelloRighe_->rigaDi(posiziona) : -1;
    if (r >= 0) GridDETTAGLI->selectRow(r);
  }
}

// Shows one row for each VAT rate stored for the document, caption with description and taxable
// amount on the left, tax on the right. It reads the stored summary, so it has to follow a
// calculation to be up to date.
void ParcellaForm::aggiornaRiepilogo() {
  riepilogo_->removeRows(0, riepilogo_->rowCount());
  db::Query q(TableFATTURE.session());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, IMPONIBILE, IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ? "
                          "ORDER BY CODICEIVA, IDUNICO"));
  q.addBind(nIDParcella);
  for (q.open(); !q.eof(); q.next()) {
    auto* testo = new QStandardItem(QStringLiteral("I.V.A. ") + q.value(0).toString() + QStringLiteral(" su ") +
                                    shared::FormattaNumero(2, false, q.value(1).toDouble()));
    auto* iva = new QStandardItem(shared::FormattaNumero(2, false, q.value(2).toDouble()));
    iva->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    riepilogo_->appendRow({testo, iva});
  }
  TreeListRIEPILOGOIVA->header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Key of the current line, or 0 when the table is closed or has no lines. rileggiRighe takes 0 as
// no line to return to.
qint64 ParcellaForm::rigaCorrente() const {
  return TableDETTAGLI.isActive() && !TableDETTAGLI.isEmpty() ? TableDETTAGLI.currentKey() : 0;
}

// Derives the commands' visibility from the kind of document and their enabling from the read-only
// state. Both are worked out from the record on each call, so nothing has to be undone when a
// document changes state.
void ParcellaForm::aggiornaStato() {
  using namespace AzioneParcella;
  const bool documento = !modoSchema();
  const QString tipo = documento ? TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString() : QString();
  const bool fiscale = tipo == QLatin1String(ParcellaEmessa) || tipo == QLatin1String(NotaCreditoCliente);
  for (int p : {Parametri, ImportaSchema, ImportaSpesePrestazioni, Stampa}) azione(p)->setVisible(documento);
  azione(ImportaSpesePrestazioni)->setEnabled(documento && TableFATTURE.value(QStringLiteral("PRATICA")).toLongLong() > 0);
  // Booking is offered for an issued fee note or credit note that has a client and no number yet,
  // to a user with rights on both fee notes and accounting. Once numbered the command disappears.
  azione(Registra)->setVisible(
      documento && fiscale && TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong() == 0 &&
      TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong() > 0 && abilitato() &&
      shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, LivelloModificaParcelle));
  if (QMenu* fe = PopupMenuPARCELLA->findChild<QMenu*>(QStringLiteral("MenuFATTURAZIONEELETTRONICA")))
    fe->menuAction()->setVisible(documento && fiscale);
  // Printed in the VAT register: only printing stays.
  for (int p = 1; p <= Numero; ++p) azione(p)->setEnabled(!solaLettura_ || p == Stampa);
  // The loop above has just enabled every command of an editable document, so the condition on the
  // linked file has to be applied again after it.
  if (!solaLettura_) azione(ImportaSpesePrestazioni)->setEnabled(documento && TableFATTURE.value(QStringLiteral("PRATICA")).toLongLong() > 0);
  ActionCALCOLOARITROSO->setEnabled(!solaLettura_);
  if (QMenu* t = PopupMenuPARCELLA->findChild<QMenu*>(QStringLiteral("MenuPRELEVATARIFFARIO")))
    t->setEnabled(!solaLettura_);
}

// Starts a command by position, as a menu choice would. The states are refreshed first, because
// the menu that normally does it may never have been opened. True means that the command was
// started, not that it succeeded.
bool ParcellaForm::Trafficator(int nAction) {
  QAction* a = azione(nAction);
  if (!a) return false;
  aggiornaStato();
  if (!a->isEnabled()) return false;
  a->trigger();
  return true;
}

// Calls the clipboard slot by name, so the same code serves a line edit and a memo without knowing
// which has the focus. With no active editor there is nothing to do.
void ParcellaForm::negliAppunti(int azioneAppunti) {
  QWidget* e = shared::EditorAttivo();
  if (!e) return;
  const char* metodo = azioneAppunti == AzioneParcella::Taglia  ? "cut"
                       : azioneAppunti == AzioneParcella::Copia ? "copy"
                                                                : "paste";
  QMetaObject::invokeMethod(e, metodo);
}

void ParcellaForm::aggiungi(bool inserisci) {
  if (!abilitato() || !registraTabelle()) return;
  // The current line's kind is the starting value offered to the dialog, which receives the
  // variable by pointer and may change it. With no lines it starts from 0.
  int tariffario = TableDETTAGLI.isEmpty() ? 0 : TableDETTAGLI.value(QStringLiteral("TIPO")).toInt();
  db::Session& dati = *TableDETTAGLI.session();
  const int tipo = EseguiChiediTipoSpecifica(dati, &tariffario);
  // Zero or less means that no kind was chosen, so no line is created.
  if (tipo <= 0) return;
  const qint64 id = AggiungiSpecifica(dati, contenitore(), tipo, tariffario, rigaCorrente(), inserisci);
  rileggiRighe(id);
  rileggiDocumento();
}

// Adds a tariff line directly, without asking for the kind: the menu entry already gives the
// tariff's code. The current line is passed as reference, with the insert flag off as for
// "Appendi".
void ParcellaForm::aggiungiDaTariffario(int codice) {
  if (!abilitato() || !registraTabelle()) return;
  const qint64 id = AggiungiSpecifica(*TableDETTAGLI.session(), contenitore(), int(TipoSpecifica::OnorarioTariffario),
                                      codice, rigaCorrente(), false);
  rileggiRighe(id);
  rileggiDocumento();
}

// Adds a line for one of the ministerial decrees, with no tariff code, and recalculates the
// totals.
void ParcellaForm::decreto(int tipo) {
  if (!abilitato() || !registraTabelle()) return;
  const qint64 id = AggiungiSpecifica(*TableDETTAGLI.session(), contenitore(), tipo, 0, rigaCorrente(), false);
  rileggiRighe(id);
  Calcoli();
}

// Opens the decree calculation on a line still without chosen services, if there is one, so that
// repeated calls do not pile up empty lines. The lowest id is taken when there are several. Here
// the argument is a tariff code, while decreto() wants a kind of line, hence the conversion when a
// new one is needed.
void ParcellaForm::calcoloDecreto(int tipo) {
  if (!abilitato() || !registraTabelle()) return;
  const Contenitore c = contenitore();
  const qint64 riga = db::scalar(*TableDETTAGLI.session(),
                                 QStringLiteral("SELECT MIN(IDUNICO) FROM ") + c.tabellaRighe() +
                                     QStringLiteral(" WHERE PARCELLA = ? AND TIPO = ? AND (IDPRESTAZIONISELEZIO IS NULL "
                                                    "OR IDPRESTAZIONISELEZIO = '')"),
                                 {c.id, tipo})
                          .toLongLong();
  if (riga <= 0) {
    decreto(tipo == int(CodiceTariffa::DM1402012)   ? int(TipoSpecifica::OnorarioDM1402012)
            : tipo == int(CodiceTariffa::DM1432013) ? int(TipoSpecifica::OnorarioDM1432013)
                                                    : int(TipoSpecifica::OnorarioDM17062016));
    return;
  }
  // The wizard for D.M. 143/2013 also serves the decree of 17/06/2016; its last argument tells
  // which of the two applies.
  if (tipo == int(CodiceTariffa::DM1402012)) EseguiWizardDM1402012(c.id, riga, c.schema);
  else EseguiWizardDM1432013(c.id, riga, c.schema, tipo == int(CodiceTariffa::DM17062016));
  rileggiRighe(riga);
  Calcoli();
}

// Deletes the selected lines, or the current one when none is selected. The keys are collected
// before anything is deleted, because row numbers are valid only for the lines now in the model.
void ParcellaForm::elimina() {
  if (!abilitato(LivelloEliminaParcelle) || TableDETTAGLI.isEmpty() || !registraTabelle()) return;
  QList<qint64> righe;
  for (const QModelIndex& i : GridDETTAGLI->selectionModel()->selectedRows()) righe.append(modelloRighe_->chiave(i.row()));
  if (righe.isEmpty()) righe.append(rigaCorrente());
  if (EliminaRighe(*TableDETTAGLI.session(), contenitore(), righe)) {
    rileggiRighe();
    rileggiDocumento();
  }
}

// Moves the current line by one place. The line is followed by key, since its row number has just
// changed; clearing the selection first leaves the moved line as the only one selected.
void ParcellaForm::sposta(bool su) {
  if (!abilitato() || TableDETTAGLI.isEmpty() || !registraTabelle()) return;
  const qint64 riga = rigaCorrente();
  if (SpostaRiga(*TableDETTAGLI.session(), contenitore(), riga, su)) {
    rileggiRighe(riga);
    GridDETTAGLI->clearSelection();
    GridDETTAGLI->selectRow(modelloRighe_->rigaDi(riga));
  }
}

// Opens the details of the current line. The rights are not checked before, so a user who may only
// read can look at them; they are checked after, and without them nothing is recalculated.
void ParcellaForm::visualizzaEditor() {
  if (TableDETTAGLI.isEmpty() || !registraTabelle()) return;
  // Key and kind are read before the dialog opens, while the record is certainly the one the user
  // chose.
  const qint64 riga = rigaCorrente();
  const int tipo = TableDETTAGLI.value(QStringLiteral("TIPO")).toInt();
  if (!EseguiDettaglioSpecifica(contenitore().id, TableDETTAGLI.value(QStringLiteral("ORDINE")).toInt(), riga,
                                modoSchema()))
    return;
  if (!abilitato()) return;
  QString errore;
  // A failure without text gives no message; the lines are reread all the same.
  if (!RicalcolaContenitore(*TableDETTAGLI.session(), contenitore(), &errore) && !errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile ricalcolare i totali della parcella"), errore);
  rileggiRighe(riga);
  if (tipo == int(CodiceTariffa::DM17062016) || !modoSchema()) rileggiDocumento();
}

void ParcellaForm::stampa() {
  if (modoSchema() || !registraTabelle()) return;
  db::Session& dati = *TableFATTURE.session();
  qint64 sezionale = TableFATTURE.value(QStringLiteral("SEZIONALE")).toLongLong();
  // A document without its own section is printed with the default one.
  if (sezionale <= 0) sezionale = shared::SezionaleDefault();
  const QString tipo = TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString();
  const qint64 cliente = TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong();
  bool elettronica = false;
  // The warning concerns fiscal documents only, and needs the client's record to tell whether the
  // recipient gets electronic invoices. If the client is missing or not found, printing goes on
  // without a question.
  if ((tipo == QLatin1String(ParcellaEmessa) || tipo == QLatin1String(NotaCreditoCliente)) && cliente > 0 &&
      TableSOGGETTITEMP.locate(QStringLiteral("CODICE"), {cliente}))
    elettronica = shared::VerificaDestinatarioFatturaPA(TableSOGGETTITEMP);
  if (elettronica) {
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT FATTURAZIONEELETTRONICA, REGIMEFISCALEFATTURA FROM INTESTAZIONE"));
    bool flag = false;
    QString regime;
    if (q.open() && !q.eof()) flag = q.value(0).toBool(), regime = q.value(1).toString().trimmed();
    // The question is skipped only when section, flag and regime all allow it: section 1, flag off
    // and RF19 print at once, while section 2 or any other regime asks. With no INTESTAZIONE row
    // the regime is empty, so it asks too.
    const bool esonerato = regime == QLatin1String("RF02") || regime == QLatin1String("RF03") || regime == QLatin1String("RF19");
    if ((sezionale == 2 || flag || !esonerato) &&
        !shared::ChiediConferma(QStringLiteral(
            "Le fatture elettroniche non devono essere conservate in forma cartacea ma solo in formato digitale.\r\n\r\n"
            "Per generare il file XML utilizzare la funzione \"Fatturazione Elettronica | Esporta parcella in formato "
            "XML\".\r\n\r\nSi desidera continuare e stampare quindi il documento come \"copia di cortesia\"?"),
                                   shared::Pulsante::Yes))
      return;
  }
  EseguiStampaParcella(nIDParcella, int(sezionale), false);
  rileggiDocumento();
}

void ParcellaForm::importaSchema() {
  if (modoSchema() || !abilitato() || !registraTabelle()) return;
  QString errore;
  // A false result with an empty error is not reported: the user is told only about a real
  // failure.
  if (shared::ApplicaSchemaParcella(*TableFATTURE.session(), nIDParcella, true, 0, &errore)) {
    rileggiRighe();
    Calcoli();
  } else if (!errore.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile applicare lo schema di parcella"), errore);
  }
}

void ParcellaForm::parametri() {
  if (modoSchema() || !abilitato() || !registraTabelle()) return;
  // The dialog edits the same FATTURE row through a table of its own. Pending edits are therefore
  // posted before, and the row is refreshed after; otherwise this form would go on with the old
  // rates.
  EseguiParametri(nIDParcella);
  TableFATTURE.refresh();
  Calcoli();
}

// Books the document and rereads it whatever the result. The states are refreshed at once, because
// a number just given removes the command itself.
void ParcellaForm::registra() {
  if (modoSchema() || !abilitato() || !registraTabelle()) return;
  RegistraParcella(*TableFATTURE.session(), nIDParcella);
  rileggiDocumento();
  aggiornaStato();
  DBTextEditNUMDOCUMENTO->setCursor(TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong() >= 1
                                        ? Qt::PointingHandCursor
                                        : Qt::ArrowCursor);
}

// Reached by double click on the number. Only a document that already has one can be corrected,
// and a read-only document keeps its own.
void ParcellaForm::correggiNumero() {
  if (modoSchema() || solaLettura_ || TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong() < 1 ||
      !registraTabelle())
    return;
  if (CorreggiNumeroParcella(*TableFATTURE.session(), nIDParcella)) rileggiDocumento();
}

void ParcellaForm::sconto() {
  if (!registraTabelle()) return;
  const auto testo = shared::ChiediTesto(QStringLiteral("Richiesta dati"), QStringLiteral("Sconto %:"));
  // Cancelling gives no value and ends quietly, while a wrong text gets the message below.
  if (!testo) return;
  double percentuale = 0;
  if (!VerificaPercentualeSconto(*testo, &percentuale)) {
    shared::MostraMessaggio(QStringLiteral("Indicare una percentuale maggiore di 0 e non superiore a 100"));
    return;
  }
  const qint64 riga = rigaCorrente();
  if (ApplicaScontoPercentuale(*TableDETTAGLI.session(), contenitore(), percentuale)) {
    rileggiRighe(riga);
    rileggiDocumento();
  }
}

void ParcellaForm::calcoloARitroso() {
  // The wizard may delete every line.
  if (modoSchema() || !abilitato(LivelloEliminaParcelle) || !registraTabelle()) return;
  // The result decides how much to redo: after a change the totals are calculated again, otherwise
  // the document is just reread. The lines are reread in both cases.
  const bool cambiato = EseguiWizardParcella(nIDParcella);
  rileggiRighe();
  if (cambiato) Calcoli();
  else rileggiDocumento();
}

// Opens the archive of clients and stores the chosen code in the document.
void ParcellaForm::sceltaCliente(bool nuovo) {
  if (modoSchema() || !abilitato() || solaLettura_ || !registraTabelle()) return;
  shared::DatiMainForm* m = shared::MainForm();
  const QString scelto = shared::EseguiSelectSoggetti(false, 0, std::nullopt, 0, TableFATTURE.session(),
                                                      m ? DatabaseParcelle(*m) : QString(), nuovo ? -1 : 0, false);
  // The selection comes back as text. Anything that is not a number above 0, such as an empty
  // text, means no client was chosen, and the document keeps the one it has.
  bool numero = false;
  const qint64 codice = scelto.toLongLong(&numero);
  if (!numero || codice <= 0) return;
  shared::ImpostaValoreCampo(TableFATTURE, QStringLiteral("CODICECLIENTE"), codice);
  if (!shared::SalvaDataSet(TableFATTURE)) return;
  // A client entered a moment ago is missing from the rows read earlier, so the table is refreshed
  // before the header looks it up. The states follow, because booking requires a client.
  TableSOGGETTITEMP.refresh();
  AggiornaIntestazioneCliente();
  aggiornaStato();
}

void ParcellaForm::sceltaIvaDifferita() {
  if (modoSchema() || !abilitato() || solaLettura_) return;
  QStringList norme, testi;
  for (int i = 0; i < 3; ++i) norme.append(QString::fromUtf8(kNormeDifferita[i])), testi.append(QString::fromUtf8(kTestiDifferita[i]));
  // A stored text that matches none of the three gives -1, and value(-1) is an empty string, so
  // the list opens with no current choice.
  const int attuale = testi.indexOf(TableFATTURE.value(QStringLiteral("REGIMEIVADIFFERITA")).toString());
  const int scelta = shared::EseguiStringListSelection(norme, QStringLiteral("Selezione normativa di riferimento"),
                                                       norme.value(attuale), false);
  const QString testo = testi.value(scelta);
  shared::ImpostaValoreCampo(TableFATTURE, QStringLiteral("REGIMEIVADIFFERITA"), testo);
  // Choosing a rule also ticks the deferred-VAT box, since the rule has a meaning only with it.
  if (!testo.isEmpty()) shared::ImpostaValoreCampo(TableFATTURE, QStringLiteral("IVADIFFERITA"), true);
  if (shared::SalvaDataSet(TableFATTURE)) Calcoli();
}

void ParcellaForm::prelevaDaArchivio(bool oggetto) {
  if (modoSchema() || !abilitato() || solaLettura_) return;
  const QString testo = EseguiAnnotazioniParcelle(false, oggetto ? ArchivioOggetti : ArchivioAnnotazioni);
  // The single character NessunTesto marks that nothing was taken, which keeps it distinct from an
  // empty text. Then the field is left as it is.
  if (testo == QString(QLatin1Char(NessunTesto))) return;
  // annotazione_ is the page on show, so the text goes into the annotation the user is looking at:
  // index 1 writes ANNOTAZIONI2.
  const char* const note[] = {"ANNOTAZIONI", "ANNOTAZIONI2", "ANNOTAZIONI3"};
  shared::ImpostaValoreCampo(TableFATTURE, oggetto ? QStringLiteral("OGGETTO") : QString::fromLatin1(note[annotazione_]),
                             testo);
  shared::SalvaDataSet(TableFATTURE);
}

// Shows annotation n, from 0 to 2, and underlines its label. The index is kept for
// prelevaDaArchivio.
void ParcellaForm::mostraAnnotazione(int n) {
  annotazione_ = n;
  PageControlANNOTAZIONI->setCurrentIndex(n);
  for (int i = 0; i < LabelANNOTAZIONI.size(); ++i) {
    QFont f = LabelANNOTAZIONI[i]->font();
    f.setUnderline(i == n);
    LabelANNOTAZIONI[i]->setFont(f);
  }
}

void ParcellaForm::selezioneAcconti() {
  if (modoSchema() || !abilitato() || solaLettura_) return;
  // Advance documents are looked for among those of the client, so without one the choice cannot
  // start.
  if (TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong() <= 0) {
    shared::MostraMessaggio(
        QStringLiteral("Per inserire parcelle in acconto, è necessario specificare il nominativo del cliente"));
    return;
  }
  if (!registraTabelle()) return;
  if (EseguiSelezioneAcconti(nIDParcella)) Calcoli();
}

bool ParcellaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == DBTextEditNUMDOCUMENTO && e->type() == QEvent::MouseButtonDblClick) {
    correggiNumero();
    // The double click is used up here; the other events go on to the base class, so labels and
    // memos keep their normal behaviour.
    return true;
  }
  if (e->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < LabelANNOTAZIONI.size(); ++i)
      if (o == LabelANNOTAZIONI[i]) mostraAnnotazione(i);
  // A memo's text is posted when the user leaves it.
  if (e->type() == QEvent::FocusOut && qobject_cast<QPlainTextEdit*>(o) && !modoSchema() && abilitato() && !solaLettura_)
    registraTabelle();
  return QWidget::eventFilter(o, e);
}

// Closes the work on the document after the dialog has ended. The edits are posted before the
// filing, which depends on the date stored in the row. The tables are handed to SalvaTabelleForm
// last, as the filing still uses their session.
void ParcellaForm::FormDestroy() {
  if (!modoSchema() && TableFATTURE.isActive() && abilitato() && !solaLettura_) {
    registraTabelle();
    // The document is filed under the year of its date.
    QString errore;
    if (!ArchiviaNellAnnoDellaData(*TableFATTURE.session(), nIDParcella, &errore))
      shared::MessaggioErrore(QStringLiteral("Impossibile archiviare il documento nell'anno della sua data"), errore);
  }
  shared::SalvaTabelleForm({&TableFATTURE, &TableDETTAGLI});
}

// Opens a document in a modal dialog. Id and flags are set before FormShow, which reads them. If
// loading fails the dialog is never shown and FormDestroy is not called. The form is a child of
// the dialog and still exists after exec(), so FormDestroy can work on its tables.
void EseguiParcella(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  DialogoParcella d(m ? m->finestra : nullptr);
  d.setObjectName(QStringLiteral("ParcellaDialog"));
  d.setWindowTitle(QStringLiteral("Dettaglio parcella"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new ParcellaForm(&d);
  f->nIDParcella = documento;
  f->lPanelTOPVisible = false;
  l->addWidget(f);
  d.resize(815, 640);
  // The check runs while the dialog is still open, so a value that is refused leaves the user in
  // front of it.
  d.primaDiUscire = [f] { return f->scriviInUscita(); };
  if (!f->FormShow()) return;
  d.exec();
  f->FormDestroy();
}

}  // namespace feenotes
