/*
 * Runs a tabbed accounting page whose two VAT registers, issued fee notes and purchases, are
 * loaded into in-memory tables and shown in grids. The constructor builds the widgets, creaAzioni
 * the menus, and carica binds the tables to the session and loads the current tab. Commands mostly
 * take the key of the table's current record, check rights, call a database operation or a
 * service, then reload the register and return to that key. The year combo writes a shared global
 * that the loads read. FormDestroy stores the layouts, drops the tables and clears the flag set by
 * carica.
 */
#include "accounting/pagine/PaginaContabile.h"

#include "accounting/editori/Editori.h"
#include "accounting/pagine/AnnullaFlagAvanzatoForm.h"
#include "accounting/pagine/RegistriContabili.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace accounting::pagine {

// In this page level 1 guards opening and viewing, 3 the changes and 7 the deletion of a document.
bool DirittoContabilita(int livello) { return shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, livello); }

// Editing is off, so a double click is free to open the document. Qt emits
// customContextMenuRequested only under the CustomContextMenu policy, and creaAzioni relies on
// that signal to show the register menus.
shared::VistaGriglia* NuovaGrigliaRegistro(QWidget* parent, const QString& nome) {
  auto* g = new shared::VistaGriglia(parent);
  g->setObjectName(nome);
  g->setAlternatingRowColors(true);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  return g;
}

namespace {

// A second right beside the accounting one: deleting a purchase or collecting a fee note needs
// both, at levels 7 and 3.
bool dirittoParcelle(int livello) { return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, livello); }

// The returned set holds callbacks that can be empty, so callers test a member before calling it,
// and an unset one leaves the command without effect.
shared::ServiziPagineContabili& servizi() { return shared::ServiziAree::pagineContabili(); }

shared::ColonnaGriglia colonna(const char* campo, const char* titolo, int larghezza = 90) {
  shared::ColonnaGriglia c;
  c.campo = QString::fromLatin1(campo);
  c.titolo = QString::fromUtf8(titolo);
  c.larghezza = larghezza;
  return c;
}

// Amounts blank when zero, with their cents.
shared::ColonnaGriglia importo(const char* campo, const char* titolo) {
  shared::ColonnaGriglia c = colonna(campo, titolo, 100);
  // The field name is copied into the lambda because the lambda outlives the local column; a
  // reference to c.campo would dangle once the column is returned.
  c.testo = [f = c.campo](const shared::RigaGriglia& r) { return shared::FormattaNumeroNonZero(2, r.valore(f).toDouble()); };
  return c;
}

// The column has no title and is 24 wide, just enough for the tick; a false value gives an empty
// cell.
shared::ColonnaGriglia spunta(const char* campo) {
  shared::ColonnaGriglia c = colonna(campo, "", 24);
  c.testo = [f = c.campo](const shared::RigaGriglia& r) {
    return shared::VariantInBooleano(r.valore(f)) ? QStringLiteral("✔") : QString();
  };
  return c;
}

// The hourglass while a tab reloads, restored on every way out.
struct Attesa {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to
  // a scope covers early returns too.
  Attesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Attesa() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// No query runs here: the tables get their session in carica, and the menus come from creaAzioni,
// which has to run before ricaricaScheda hands them to the header button.
PaginaContabile::PaginaContabile(int tipo, bool primaNota, QWidget* parent) : shared::Pagina(tipo, parent), primaNota_(primaNota) {
  auto* radice = new QVBoxLayout(this);
  radice->setContentsMargins(2, 2, 2, 2);
  auto* titolo = new QHBoxLayout;
  TitoloPagina = new QLabel(this);
  TitoloPagina->setObjectName(QStringLiteral("TitoloPagina"));
  QFont f = TitoloPagina->font();
  f.setBold(true);
  TitoloPagina->setFont(f);
  // This button has no menu of its own yet; ricaricaScheda gives it the menu of the current
  // register, so the same QMenu serves both the button and the right click.
  ToolButtonMENU = new QToolButton(this);
  ToolButtonMENU->setObjectName(QStringLiteral("JvXPToolButton1"));
  ToolButtonMENU->setText(QStringLiteral("▾"));
  ToolButtonMENU->setPopupMode(QToolButton::InstantPopup);
  titolo->addWidget(TitoloPagina, 1);
  titolo->addWidget(ToolButtonMENU);
  radice->addLayout(titolo);

  auto* testata = new QHBoxLayout;
  testata->addWidget(new QLabel(QStringLiteral(" Selezione anno contabile:"), this));
  LookupComboBoxANNO = new QComboBox(this);
  LookupComboBoxANNO->setObjectName(QStringLiteral("cxLookupComboBoxANNO"));
  testata->addWidget(LookupComboBoxANNO);
  testata->addWidget(new QLabel(QStringLiteral(" Vai al numero:"), this));
  ButtonEditGOTONUMBER = new QLineEdit(this);
  ButtonEditGOTONUMBER->setObjectName(QStringLiteral("cxButtonEditGOTONUMBER"));
  ButtonEditGOTONUMBER->setAlignment(Qt::AlignRight);
  ButtonEditGOTONUMBER->setMaximumWidth(80);
  // The icon inside the field and the Enter key both lead to vaiANumero.
  QAction* cercaNumero = ButtonEditGOTONUMBER->addAction(shared::Icona(QStringLiteral("go-jump")), QLineEdit::TrailingPosition);
  cercaNumero->setObjectName(QStringLiteral("ButtonGOTONUMBER"));
  cercaNumero->setText(QStringLiteral("..."));
  connect(cercaNumero, &QAction::triggered, this, &PaginaContabile::vaiANumero);
  connect(ButtonEditGOTONUMBER, &QLineEdit::returnPressed, this, &PaginaContabile::vaiANumero);
  testata->addWidget(ButtonEditGOTONUMBER);
  testata->addWidget(new QLabel(QStringLiteral(" Vai alla data:"), this));
  DateEditGOTODATA = new shared::EditorData(this);
  DateEditGOTODATA->setObjectName(QStringLiteral("cxDateEditGOTODATA"));
  DateEditGOTODATA->setCalendarPopup(true);
  DateEditGOTODATA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEditGOTODATA->setDate(shared::Oggi());
  testata->addWidget(DateEditGOTODATA);
  auto* cercaData = new QToolButton(this);
  cercaData->setObjectName(QStringLiteral("cxButtonEditGOTODATA"));
  cercaData->setText(QStringLiteral("..."));
  connect(cercaData, &QToolButton::clicked, this, &PaginaContabile::vaiAData);
  testata->addWidget(cercaData);
  LabelSEZIONALE = new QLabel(QStringLiteral(" Selezione sezionale:"), this);
  testata->addWidget(LabelSEZIONALE);
  ImageComboBoxSEZIONALE = new QComboBox(this);
  ImageComboBoxSEZIONALE->setObjectName(QStringLiteral("cxImageComboBoxSEZIONALE"));
  testata->addWidget(ImageComboBoxSEZIONALE);
  testata->addStretch(1);
  radice->addLayout(testata);

  PageControl = new QTabWidget(this);
  radice->addWidget(PageControl, 1);

  // The grids belong to the page but are not placed in a tab here. Tabs are added through
  // aggiungiScheda, and their positions have to agree with schedaParcelle() and schedaAcquisti().
  GridIVAEMESSE = NuovaGrigliaRegistro(this, QStringLiteral("cxGridCONTABILITAIVAEMESSE"));
  GridIVAEMESSE->setToolTip(QStringLiteral("Registro I.V.A. parcelle emesse"));
  GridIVAACQUISTI = NuovaGrigliaRegistro(this, QStringLiteral("cxGridCONTABILITAIVAACQUISTI"));
  GridIVAACQUISTI->setToolTip(QStringLiteral("Registro I.V.A. acquisti"));
  // Dropped e-invoice files land on the purchase grid.
  GridIVAACQUISTI->setAcceptDrops(true);
  // In a Qt item view drag and drop events reach the viewport, not the outer widget, so the
  // viewport must accept drops and carry the filter. eventFilter compares against this same
  // object.
  GridIVAACQUISTI->viewport()->setAcceptDrops(true);
  GridIVAACQUISTI->viewport()->installEventFilter(this);
  // These names are handed to the loaders, which fill the table before it is opened, and again to
  // FormDestroy, which drops it.
  TablePARCELLE.setMemory(true);
  TablePARCELLE.setTableName(QStringLiteral("TMPFTATTIVE_1"));
  TableFATTUREPASSIVE.setMemory(true);
  TableFATTUREPASSIVE.setTableName(QStringLiteral("TMPFTPASSIVE_1"));
  // The clicked index is ignored: apriDocumento reads the table's current record, so grid and
  // table have to stand on the same row.
  for (shared::VistaGriglia* g : {GridIVAEMESSE, GridIVAACQUISTI})
    connect(g, &QAbstractItemView::doubleClicked, this, [this] { apriDocumento(); });

  // activated fires on a user's choice, not on changes made by code. That lets aggiornaAnni clear
  // and refill the year list without setting off cambioAnno; currentIndexChanged would reload at
  // each refill.
  connect(LookupComboBoxANNO, &QComboBox::activated, this, &PaginaContabile::cambioAnno);
  connect(ImageComboBoxSEZIONALE, &QComboBox::activated, this, [this] {
    if (!inizializzato_) return;
    ricaricaScheda();
    if (QWidget* w = PageControl->currentWidget()) w->setFocus();
  });
}

// Layouts and the last year used are stored by FormDestroy, not here, so it has to run while the
// grids and the session are still alive.
PaginaContabile::~PaginaContabile() = default;

// Dereferences the main form without a test, so callers rely on carica or daChiudere having found
// it with an open session.
db::Session& PaginaContabile::dati() const { return shared::MainForm()->SessionDATA; }

// The order of the calls fixes the tab indexes that suParcelle and suAcquisti compare against.
void PaginaContabile::aggiungiScheda(QWidget* w, const QString& titolo) { PageControl->addTab(w, titolo); }

// Each row of tabella is a pair, object name first and caption second, and numero must not exceed
// the number of rows. Call it once: a second call would build new menus and connect the grid
// signals again, so one right click would open two of them.
void PaginaContabile::creaAzioni(const char* const (*tabella)[2], int numero) {
  for (int i = 0; i < numero; ++i) {
    auto* a = new QAction(QString::fromUtf8(tabella[i][1]), this);
    a->setObjectName(QString::fromLatin1(tabella[i][0]));
    addAction(a);
    azioni_.append(a);
  }
  // The menus of the register tabs.
  auto voce = [this](QMenu* m, const QString& testo, const char* nome, auto fn) {
    QAction* a = m->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  // True for the page that is not the cash book variant. It adds the accounting movements and
  // Duplicate entries and changes the wording of the details entry.
  const bool pd = !primaNota_;
  PopupMenuPARCELLE = new QMenu(this);
  PopupMenuPARCELLE->setObjectName(QStringLiteral("PopupMenuPARCELLE"));
  voce(PopupMenuPARCELLE, pd ? QStringLiteral("Dettagli parcella") : QStringLiteral("Visualizza dettagli"),
       "MenuItemDETTAGLIPARCELLA", [this] { apriDocumento(); });
  if (pd)
    voce(PopupMenuPARCELLE, QStringLiteral("Visualizza movimenti contabili ..."), "MenuItemMOVIMENTIPARCELLA",
         [this] { visualizzaMovimenti(); });
  PopupMenuPARCELLE->addSeparator();
  const QString annulla = QStringLiteral("Annulla flag \"stampato\"");
  MenuItemANNULLAFLAG1 = PopupMenuPARCELLE->addMenu(annulla);
  MenuItemANNULLAFLAG1->setObjectName(QStringLiteral("MenuItemANNULLAFLAG1"));
  // The caption is provisional: preparaMenuRegistri replaces it each time the menu opens,
  // according to the type of the current document.
  ActionAnnullaFlagParcella = voce(MenuItemANNULLAFLAG1, QStringLiteral("Record selezionato"), "MenuItemANNULLAFLAGSINGOLO1",
                                   [this] { annullaFlagSingolo(); });
  voce(MenuItemANNULLAFLAG1, QStringLiteral("Selezione avanzata ..."), "MenuItemANNULLAFLAGAVANZATO1",
       [this] { annullaFlagAvanzato(); });
  PopupMenuPARCELLE->addSeparator();
  ActionIncassoParcella = voce(PopupMenuPARCELLE, QStringLiteral("Incasso parcella ..."), "Incassoparcella1",
                               [this] { incassoParcella(); });
  ActionImpostaSaldoParcella = voce(PopupMenuPARCELLE, QStringLiteral("Imposta saldo ..."), "MenuItemIMPOSTASALDO1",
                                    [this] { impostaSaldo(); });
  PopupMenuPARCELLE->addSeparator();
  voce(PopupMenuPARCELLE, QStringLiteral("Esporta in formato Excel ..."), "MenuItemESPORTAPARCELLE",
       [this] { shared::EsportaGrigliaInExcel(GridIVAEMESSE); });

  PopupMenuFATTUREPASSIVE = new QMenu(this);
  PopupMenuFATTUREPASSIVE->setObjectName(QStringLiteral("PopupMenuFATTUREPASSIVE"));
  voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Appendi"), "MenuItemAPPENDIFATTURA", [this] { appendiDocumento(false); });
  voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Elimina"), "MenuItemELIMINAFATTURA", [this] { eliminaDocumento(); });
  if (pd) voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Duplica"), "MenuItemDUPLICAFATTURA", [this] { duplicaDocumento(); });
  PopupMenuFATTUREPASSIVE->addSeparator();
  // An empty list means that no file has been chosen yet; a drop on the grid calls the same method
  // with the dropped paths.
  voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Importa fattura elettronica ..."), "MenuItemIMPORTAFATTURA",
       [this] { importaFatture({}); });
  PopupMenuFATTUREPASSIVE->addSeparator();
  voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Appendi nota di credito ..."), "MenuItemNCFORNITORE",
       [this] { appendiDocumento(true); });
  PopupMenuFATTUREPASSIVE->addSeparator();
  voce(PopupMenuFATTUREPASSIVE, pd ? QStringLiteral("Dettagli fattura") : QStringLiteral("Visualizza dettagli"),
       "MenuItemDETTAGLIFATTURA", [this] { apriDocumento(); });
  if (pd)
    voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Visualizza movimenti contabili ..."), "MenuItemMOVIMENTIFATTURA",
         [this] { visualizzaMovimenti(); });
  MenuPROTOCOLLO = PopupMenuFATTUREPASSIVE->addMenu(QStringLiteral("Protocollo associato"));
  MenuPROTOCOLLO->setObjectName(QStringLiteral("MenuItemPROTOCOLLOASSOCIATO"));
  ActionCreaProtocollo =
      voce(MenuPROTOCOLLO, QStringLiteral("Crea nuovo protocollo ..."), "MenuItemCREAPROTOCOLLO", [this] { creaProtocollo(); });
  ActionAssociaProtocollo = voce(MenuPROTOCOLLO, QStringLiteral("Associa protocollo esistente ..."),
                                 "MenuItemASSOCIAPROTOCOLLO", [this] { associaProtocollo(); });
  MenuPROTOCOLLO->addSeparator();
  ActionVisualizzaProtocollo = voce(MenuPROTOCOLLO, QStringLiteral("Visualizza protocollo ..."), "MenuItemVISUALIZZAPROTOCOLLO",
                                    [this] { visualizzaProtocollo(); });
  // Rights and the current row are read at each opening, since both can differ from when the menu
  // was built. The view entry disappears when the row has no protocol; isActive and isEmpty come
  // first so that no value is read without a row.
  connect(MenuPROTOCOLLO, &QMenu::aboutToShow, this, [this] {
    ActionCreaProtocollo->setEnabled(DirittoContabilita(3));
    ActionAssociaProtocollo->setEnabled(DirittoContabilita(3));
    ActionVisualizzaProtocollo->setEnabled(DirittoContabilita(1));
    ActionVisualizzaProtocollo->setVisible(TableFATTUREPASSIVE.isActive() && !TableFATTUREPASSIVE.isEmpty() &&
                                           !TableFATTUREPASSIVE.value(QStringLiteral("PROTOCOLLO")).toString().isEmpty());
  });
  PopupMenuFATTUREPASSIVE->addSeparator();
  MenuItemANNULLAFLAG2 = PopupMenuFATTUREPASSIVE->addMenu(annulla);
  MenuItemANNULLAFLAG2->setObjectName(QStringLiteral("MenuItemANNULLAFLAG2"));
  ActionAnnullaFlagFattura = voce(MenuItemANNULLAFLAG2, QStringLiteral("Record selezionato"), "MenuItemANNULLAFLAGSINGOLO2",
                                  [this] { annullaFlagSingolo(); });
  voce(MenuItemANNULLAFLAG2, QStringLiteral("Selezione avanzata ..."), "MenuItemANNULLAFLAGAVANZATO2",
       [this] { annullaFlagAvanzato(); });
  PopupMenuFATTUREPASSIVE->addSeparator();
  ActionImpostaSaldoFattura = voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Imposta saldo ..."), "MenuItemIMPOSTASALDO2",
                                   [this] { impostaSaldo(); });
  ActionDataVersamentoRA = voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Imposta data versamento R/A ..."),
                                "MenuItemImpostaDataVersamentoRA", [this] { impostaDataVersamentoRA(); });
  PopupMenuFATTUREPASSIVE->addSeparator();
  voce(PopupMenuFATTUREPASSIVE, QStringLiteral("Esporta in formato Excel ..."), "MenuItemESPORTAFATTURE",
       [this] { shared::EsportaGrigliaInExcel(GridIVAACQUISTI); });
  // Hooking the menus themselves covers both ways of opening them, the right click and the header
  // button.
  for (QMenu* m : {PopupMenuPARCELLE, PopupMenuFATTUREPASSIVE})
    connect(m, &QMenu::aboutToShow, this, &PaginaContabile::preparaMenuRegistri);
  // For a scroll area the signal's point is in viewport coordinates, so it is mapped through the
  // viewport; mapping through the grid would shift the menu by the header's height.
  connect(GridIVAEMESSE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuPARCELLE->popup(GridIVAEMESSE->viewport()->mapToGlobal(p)); });
  connect(GridIVAACQUISTI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuFATTUREPASSIVE->popup(GridIVAACQUISTI->viewport()->mapToGlobal(p)); });
  // QTabWidget emits this signal as soon as the first tab is added, before the tables have a
  // session. The flag holds back loading until carica has set them up.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] {
    if (inizializzato_) ricaricaScheda();
  });
}

// Positions matter: index 4 below is the customer column and ricaricaRegistro names index 2 as the
// date. A column inserted before them shifts both, so those numbers must change with this list.
QList<shared::ColonnaGriglia> PaginaContabile::colonneParcelle() {
  QList<shared::ColonnaGriglia> c{spunta("STAMPATAREGISTRO"), colonna("NUMERODOCUMENTO", "Numero reg.", 70),
                                  colonna("DATA", "Data di emissione"), colonna("TIPODOCUMENTO", "Tipologia del documento", 170),
                                  colonna("CODICECLIENTETEMP", "Cliente", 220), importo("IMPONIBILE_IVA", "Imponibile"),
                                  importo("TOTALEIVA", "I.V.A."), importo("TOTALEDOCUMENTO", "Importo totale"),
                                  importo("SALDO", "Saldo")};
  // The cell text comes from CODICECLIENTE through the name cache; the column's own field,
  // CODICECLIENTETEMP, is not read by this function.
  c[4].testo = [this](const shared::RigaGriglia& r) { return nomeSoggetto(r.valore(QStringLiteral("CODICECLIENTE")).toLongLong()); };
  return c;
}

// The same dependence on positions as for the fee notes: here the supplier is index 6, and the two
// date columns named in ricaricaRegistro are 2 and 4.
QList<shared::ColonnaGriglia> PaginaContabile::colonneAcquisti() {
  QList<shared::ColonnaGriglia> c{spunta("STAMPATAREGISTRO"),
                                  colonna("NUMDOCUMENTO", "Numero reg.", 70),
                                  colonna("DATA", "Data reg."),
                                  colonna("NUMEROFATTURAPASSIVA", "Numero documento"),
                                  colonna("DATAFATTURAPASSIVA", "Data di emissione"),
                                  colonna("TIPODOCUMENTO", "Tipologia del documento", 170),
                                  colonna("CODICECLIENTETEMP", "Fornitore", 220),
                                  importo("IMPONIBILE_IVA", "Imponibile"),
                                  importo("TOTALEIVA", "I.V.A."),
                                  importo("TOTALEDOCUMENTO", "Importo totale"),
                                  importo("SALDO", "Saldo")};
  c[6].testo = [this](const shared::RigaGriglia& r) { return nomeSoggetto(r.valore(QStringLiteral("CODICECLIENTE")).toLongLong()); };
  return c;
}

// Grids ask for cell texts again and again, so each code is looked up once and kept in nomi_. A
// surname or company "Alfa" with an empty NOME gives "Alfa ", which is trimmed and raised to
// "ALFA". Codes of zero or less give a blank without a query.
QString PaginaContabile::nomeSoggetto(qint64 codice) const {
  if (codice <= 0) return {};
  auto it = nomi_.constFind(codice);
  if (it != nomi_.cend()) return *it;
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  QString nome;
  if (q.open() && !q.eof())
    nome = QString(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()).trimmed().toUpper();
  // A missing subject or a failed query is stored as blank too, so it isn't asked again for each
  // repaint; carica clears the cache.
  nomi_.insert(codice, nome);
  return nome;
}

// Returns false, changing nothing, when there is no main form or its session is closed. The setup
// block runs on the first call and again after FormDestroy; other calls just refresh the current
// tab.
bool PaginaContabile::carica() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  if (!inizializzato_) {
    // The session must be set before anything loads, because ricaricaRegistro closes and reopens
    // these tables.
    for (db::Table* t : {&TablePARCELLE, &TableFATTUREPASSIVE}) t->setSession(&m->SessionDATA);
    TablePROGRESSIVIANNUALI.setSession(&m->SessionDATA);
    TablePROGRESSIVIANNUALI.setTableName(QStringLiteral("PROGRESSIVIANNUALI"));
    TablePROGRESSIVIANNUALI.setReadOnly(true);
    TablePROGRESSIVIANNUALI.open();
    shared::CaricaComboSezionali(ImageComboBoxSEZIONALE, true);
    aggiornaAnni();
    // Set last, so that signals raised while the combos are being filled find the page not ready
    // and do not load a register.
    inizializzato_ = true;
  }
  // Dropping the cached names makes changes to the subjects visible at the next load.
  nomi_.clear();
  ricaricaScheda();
  return true;
}

// Also called after a document is saved, imported or duplicated, to pick up years added to
// PROGRESSIVIANNUALI in the meantime. With rows 2023 and 2022 and accounting year 2024 the list
// becomes 2022, 2023, 2024, with 2024 selected.
void PaginaContabile::aggiornaAnni() {
  LookupComboBoxANNO->clear();
  QList<int> anni;
  if (TablePROGRESSIVIANNUALI.isActive()) {
    TablePROGRESSIVIANNUALI.refresh();
    const int campo = TablePROGRESSIVIANNUALI.fieldIndex(QStringLiteral("ANNO"));
    for (int i = 0; i < TablePROGRESSIVIANNUALI.recordCount(); ++i) anni.append(TablePROGRESSIVIANNUALI.valueAt(i, campo).toInt());
  }
  // The accounting year is always on the list, even before its counters row exists.
  if (!anni.contains(shared::AnnoContabile)) anni.append(shared::AnnoContabile);
  std::sort(anni.begin(), anni.end());
  for (int a : anni) LookupComboBoxANNO->addItem(QString::number(a), a);
  // The search goes by the integer stored with each item, and it finds one because the accounting
  // year was added above if absent.
  LookupComboBoxANNO->setCurrentIndex(LookupComboBoxANNO->findData(shared::AnnoContabile));
}

// dopoCambioAnno runs between the assignment and the reload: it already sees the new year, and
// what it prepares is in place when the tab loads. The year is a shared global, so the change
// reaches beyond this page.
void PaginaContabile::cambioAnno() {
  bool ok = false;
  const int a = LookupComboBoxANNO->currentText().toInt(&ok);
  if (!ok) return;
  shared::AnnoContabile = a;
  dopoCambioAnno();
  ricaricaScheda();
  if (QWidget* w = PageControl->currentWidget()) w->setFocus();
}

bool PaginaContabile::suRegistri() const { return suParcelle() || suAcquisti(); }
bool PaginaContabile::suParcelle() const { return PageControl->currentIndex() == schedaParcelle(); }
bool PaginaContabile::suAcquisti() const { return PageControl->currentIndex() == schedaAcquisti(); }

// Null means that the current tab is not a register; the go-to methods then pass the request to
// vaiANumeroProprio or vaiADataProprio.
db::Table* PaginaContabile::tabellaCorrente() {
  if (suParcelle()) return &TablePARCELLE;
  if (suAcquisti()) return &TableFATTUREPASSIVE;
  return nullptr;
}

// Makes the same choice as tabellaCorrente, so both are null on the same tabs. Callers that have
// tested the table use the grid without a second test; keep the two in step.
QAbstractItemView* PaginaContabile::grigliaCorrente() const {
  if (suParcelle()) return GridIVAEMESSE;
  if (suAcquisti()) return GridIVAACQUISTI;
  return nullptr;
}

// Zero stands for no document, whether the tab is not a register, the table is closed or it has no
// rows. Commands therefore start by refusing keys of zero or less.
qint64 PaginaContabile::documentoCorrente() const {
  const db::Table* t = suParcelle() ? &TablePARCELLE : suAcquisti() ? &TableFATTUREPASSIVE : nullptr;
  return t && t->isActive() && !t->isEmpty() ? t->value(QStringLiteral("IDUNICO")).toLongLong() : 0;
}

// The section choice applies to issued documents, so it is hidden on the other tabs unless this is
// the cash book variant, where it stays visible throughout.
void PaginaContabile::ricaricaScheda() {
  TitoloPagina->setText(QStringLiteral("     ") + PageControl->tabText(PageControl->currentIndex()));
  const bool parcelle = suParcelle();
  LabelSEZIONALE->setVisible(primaNota_ || parcelle);
  ImageComboBoxSEZIONALE->setVisible(primaNota_ || parcelle);
  if (parcelle || suAcquisti()) ricaricaRegistro(parcelle);
  // On a tab that is not a register the button keeps the menu it already has.
  ToolButtonMENU->setMenu(parcelle ? PopupMenuPARCELLE : suAcquisti() ? PopupMenuFATTUREPASSIVE : ToolButtonMENU->menu());
}

// Replaces the contents of one register: remember the current key, close the table, have the
// loader refill it, reopen it, give the grid a new model and go back to the key. The references
// below make a single body serve both registers, including the assignment to the right model
// member.
void PaginaContabile::ricaricaRegistro(bool parcelle) {
  Attesa attesa;
  db::Table& t = parcelle ? TablePARCELLE : TableFATTUREPASSIVE;
  shared::VistaGriglia* g = parcelle ? GridIVAEMESSE : GridIVAACQUISTI;
  shared::ModelloTabella*& modello = parcelle ? modelloParcelle_ : modelloAcquisti_;
  // Read before the close, after which the current record is gone.
  const qint64 corrente = t.isActive() && !t.isEmpty() ? t.value(QStringLiteral("IDUNICO")).toLongLong() : 0;
  g->setUpdatesEnabled(false);
  t.close();
  QString e;
  // The loader must finish before the open. If it fails, && skips the open, the table stays closed
  // and e still holds the loader's message.
  const bool ok =
      (parcelle ? CaricaRegistroParcelle(dati(), shared::AnnoContabile, ImageComboBoxSEZIONALE->currentData().toLongLong(),
                                         primaNota_, t.tableName(), &e)
                : CaricaRegistroAcquisti(dati(), shared::AnnoContabile, t.tableName(), &e)) &&
      t.open(&e);
  // The old model has to live until the grid has switched: impostaModelloGriglia first reads the
  // column layout from the grid as it stands. Deleting it sooner would lose widths the user has
  // just changed.
  auto* vecchio = modello;
  modello = new shared::ModelloTabella(&t, parcelle ? colonneParcelle() : colonneAcquisti(), this);
  // The date columns: the issue date of the fee notes, registration and document dates of the purchases.
  impostaModelloGriglia(g, modello, idGriglia(parcelle ? 1 : 2), parcelle ? QList<int>{2} : QList<int>{2, 4});
  delete vecchio;
  g->setUpdatesEnabled(true);
  // Tested after the model is replaced and repainting is back on, so a failed load does not leave
  // the grid frozen or tied to the old model.
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere il registro I.V.A."), e);
    return;
  }
  tornaA(t, g, corrente);
}

// An entry in layout_ means that the grid has been set up once. The first time, the stored layout
// is loaded; on later reloads the layout on screen is carried over to the new model instead, so
// unsaved changes by the user survive.
void PaginaContabile::impostaModelloGriglia(shared::VistaGriglia* griglia, shared::ModelloTabella* modello, int idGrid,
                                            const QList<int>& colonneData) {
  if (layout_.contains(griglia)) {
    // Read before the model is replaced, since they describe the columns as they are now shown.
    const QString settaggi = shared::SettaggiGriglia(griglia), dim = shared::DimensioniGriglia(griglia);
    griglia->impostaModello(modello);
    shared::ApplicaLayoutGriglia(griglia, settaggi, dim);
    return;
  }
  griglia->impostaModello(modello);
  // The id is kept for FormDestroy, which saves under it the layout of each grid recorded here.
  layout_.insert(griglia, idGrid);
  if (shared::CaricaLayoutGriglia(griglia, idGrid)) return;
  // Reached only when no stored layout was loaded. On a scaled screen a date column 90 wide
  // becomes 100, while a stored layout keeps its own widths.
  if (shared::FattoreScalaSchermo > 1)
    for (int c : colonneData) griglia->setColumnWidth(c, griglia->columnWidth(c) + 10);
}

// Puts table and grid on the row with this key. A key of zero or less, or one no longer in the
// register, falls back to the first row; an empty or closed table is left alone.
void PaginaContabile::tornaA(db::Table& t, QAbstractItemView* griglia, qint64 chiave) {
  if (!t.isActive() || t.isEmpty()) return;
  if (chiave <= 0 || !t.locate(QStringLiteral("IDUNICO"), {chiave})) t.first();
  // The model's row is the table's record number, counted from zero. Column 1 is the number
  // column, as column 0 holds just the tick.
  griglia->setCurrentIndex(griglia->model()->index(t.recNo(), 1));
}

QWidget* PaginaContabile::focusPredefinito() const { return PageControl->currentWidget(); }

QMenu* PaginaContabile::menuOperazioni() { return ToolButtonMENU->menu(); }

// Reports a document on the fee note tab alone; on purchases the id is 0 even with a row selected.
shared::FattiPagina PaginaContabile::fatti() const {
  shared::FattiPagina f;
  f.idDocumentoSelezionato = suParcelle() ? documentoCorrente() : 0;
  return f;
}

// A non-zero variante takes the place of comando in the search: 12 with variant 3 looks up 3, 12
// with variant 0 looks up 12. With no matching action the command is reported as neither handled
// nor enabled.
shared::StatoComando PaginaContabile::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  QAction* a = azione(variante ? variante : comando);
  s.gestito = a != nullptr;
  s.abilitato = a && a->isEnabled();
  return s;
}

// Prepares both menus whichever is opening, each from its own table, so neither depends on the
// current tab. Without a row the flag entry falls to the credit note caption, but it is disabled.
void PaginaContabile::preparaMenuRegistri() {
  const bool c3 = DirittoContabilita(3);
  {
    const bool riga = TablePARCELLE.isActive() && !TablePARCELLE.isEmpty();
    ActionAnnullaFlagParcella->setText(riga && TablePARCELLE.value(QStringLiteral("TIPODOCUMENTO")).toString() ==
                                                   QString::fromUtf8(ParcellaEmessa)
                                           ? QStringLiteral("Parcella selezionata")
                                           : QStringLiteral("Nota di credito selezionata"));
    ActionAnnullaFlagParcella->setEnabled(riga && shared::VariantInBooleano(TablePARCELLE.value(QStringLiteral("STAMPATAREGISTRO"))));
    // Rounding to cents comes before the test, so a residue such as 0.004 counts as settled and
    // hides the entry.
    ActionIncassoParcella->setVisible(riga && c3 && shared::Arrotonda(2, TablePARCELLE.value(QStringLiteral("SALDO")).toDouble()) > 0);
    ActionIncassoParcella->setEnabled(static_cast<bool>(servizi().eseguiIncassoParcella));
    MenuItemANNULLAFLAG1->setEnabled(riga && c3);
    ActionImpostaSaldoParcella->setVisible(riga && c3);
  }
  {
    const bool riga = TableFATTUREPASSIVE.isActive() && !TableFATTUREPASSIVE.isEmpty();
    ActionAnnullaFlagFattura->setText(riga && TableFATTUREPASSIVE.value(QStringLiteral("TIPODOCUMENTO")).toString() ==
                                                  QString::fromUtf8(FatturaPassiva)
                                          ? QStringLiteral("Fattura passiva selezionata")
                                          : QStringLiteral("Nota di credito selezionata"));
    ActionAnnullaFlagFattura->setEnabled(riga &&
                                         shared::VariantInBooleano(TableFATTUREPASSIVE.value(QStringLiteral("STAMPATAREGISTRO"))));
    MenuItemANNULLAFLAG2->setEnabled(riga && c3);
    ActionImpostaSaldoFattura->setVisible(riga && c3);
    // Tested against zero rather than as positive, so a negative withholding, as in -20.00, shows
    // the entry too.
    ActionDataVersamentoRA->setVisible(riga && c3 &&
                                       shared::Arrotonda(2, TableFATTUREPASSIVE.value(QStringLiteral("TOTALERITACC")).toDouble()) != 0);
    ActionDataVersamentoRA->setEnabled(static_cast<bool>(servizi().inputDataVersamentoRA));
  }
}

// New issued documents are refused with a message that names the group to use. A credit note asked
// for on that tab, or either request outside the registers, ends silently at the suAcquisti test.
void PaginaContabile::appendiDocumento(bool notaCredito) {
  if (!DirittoContabilita(3)) return;
  if (suParcelle() && !notaCredito) {
    shared::MostraMessaggio(QStringLiteral("Per inserire o eliminare parcelle e note di credito si devono utilizzare le "
                                           "funzioni del gruppo PARCELLAZIONE"));
    return;
  }
  if (!suAcquisti()) return;
  // Here the supplier is chosen in the editor: the subject the main window's list
  // stands on has nothing to do with the accounting pages.
  const QString kind = QString::fromUtf8(notaCredito ? NotaCreditoFornitore : FatturaPassiva);
  const qint64 id = primaNota_ ? EseguiDettaglioFatturaPassivaPrimaNota(0, AzioneDettaglioFattura::Appendi, kind, 0)
                               : EseguiDettaglioFatturaPassiva(0, AzioneDettaglioFattura::Appendi, kind, 0);
  if (id > 0) {
    ricaricaRegistro(false);
    // The reload has already returned to the row that was current before; this second move goes to
    // the new document.
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, id);
    aggiornaAnni();
  }
}

void PaginaContabile::duplicaDocumento() {
  const qint64 doc = documentoCorrente();
  if (!suAcquisti() || doc <= 0 || !DirittoContabilita(3)) return;
  const bool nota = TableFATTUREPASSIVE.value(QStringLiteral("TIPODOCUMENTO")).toString() == QString::fromUtf8(NotaCreditoFornitore);
  if (!shared::ChiediConfermaOK(QStringLiteral("Duplicare ") +
                                (nota ? QStringLiteral("la nota di credito selezionata") : QStringLiteral("la fattura selezionata")) +
                                QLatin1Char('?')))
    return;
  // The editor is a registered callback and may be unset. It takes 5 for a supplier's credit note
  // and 4 for other purchases, the same codes apriDocumento uses.
  const auto& editor = shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva;
  if (!editor) return;
  // A negative key asks the editor for a copy of that document.
  const qint64 id = editor(nota ? 5 : 4, -doc, !primaNota_);
  // A positive result is the key to land on; otherwise the register is left as it is, with no
  // reload.
  if (id > 0) {
    ricaricaRegistro(false);
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, id);
    aggiornaAnni();
  }
}

// Serves the double click and both details entries, so it decides by tab. A fee note opens through
// its own service, which also needs the fee note right, and is not followed by a reload; a
// purchase is reloaded when the editor returns a positive key.
void PaginaContabile::apriDocumento() {
  const qint64 doc = documentoCorrente();
  if (doc <= 0 || !DirittoContabilita(1)) return;
  if (suParcelle()) {
    if (dirittoParcelle(1) && servizi().dettaglioParcella) servizi().dettaglioParcella(doc);
    return;
  }
  const auto& editor = shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva;
  if (!editor) return;
  const bool nota = TableFATTUREPASSIVE.value(QStringLiteral("TIPODOCUMENTO")).toString() == QString::fromUtf8(NotaCreditoFornitore);
  const qint64 id = editor(nota ? 5 : 4, doc, !primaNota_);
  if (id > 0) {
    ricaricaRegistro(false);
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, id);
    aggiornaAnni();
  }
}

void PaginaContabile::eliminaDocumento() {
  if (suParcelle()) {
    shared::MostraMessaggio(QStringLiteral("Per inserire o eliminare parcelle e note di credito si devono utilizzare le "
                                           "funzioni del gruppo PARCELLAZIONE"));
    return;
  }
  const qint64 doc = documentoCorrente();
  if (!suAcquisti() || doc <= 0 || !dirittoParcelle(7) || !DirittoContabilita(7)) return;
  const QString tipo = TableFATTUREPASSIVE.value(QStringLiteral("TIPODOCUMENTO")).toString();
  // Documents already printed in the register cannot be deleted here; the refusal comes before the
  // confirmation question.
  if (shared::VariantInBooleano(TableFATTUREPASSIVE.value(QStringLiteral("STAMPATAREGISTRO")))) {
    shared::MostraMessaggio(MessaggioDocumentoStampato(tipo));
    return;
  }
  const bool nota = tipo == QString::fromUtf8(NotaCreditoFornitore);
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare ") +
                                (nota ? QStringLiteral("la nota di credito selezionata")
                                      : QStringLiteral("la fattura passiva selezionata")) +
                                QLatin1Char('?')))
    return;
  // The neighbour the grid lands on once the document is gone.
  const int riga = TableFATTUREPASSIVE.recNo();
  const int campo = TableFATTUREPASSIVE.fieldIndex(QStringLiteral("IDUNICO"));
  // Prefers the next row, then the previous one. Among five rows, deleting row 2 aims at row 3 and
  // deleting the last, 4, aims at 3. With a single row this gives -1, hence key 0, and tornaA does
  // nothing on the empty register.
  const int vicina = riga + 1 < TableFATTUREPASSIVE.recordCount() ? riga + 1 : riga - 1;
  const qint64 dopo = vicina >= 0 ? TableFATTUREPASSIVE.valueAt(vicina, campo).toLongLong() : 0;
  QString e;
  // Results other than Errore all go on to the reload, so the grid shows what the database now
  // holds.
  if (EliminaDocumentoPassivo(dati(), doc, &e) == EsitoEliminazione::Errore) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare il documento"), e);
    return;
  }
  ricaricaRegistro(false);
  tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, dopo);
}

// The structure is prefilled with the whole balance and today's dates and handed to the service;
// what it holds when the service returns true is what gets recorded. A false result writes
// nothing.
void PaginaContabile::incassoParcella() {
  const qint64 doc = suParcelle() ? documentoCorrente() : 0;
  if (doc <= 0 || !dirittoParcelle(3) || !DirittoContabilita(3) || !servizi().eseguiIncassoParcella) return;
  shared::DatiIncassoParcella d;
  d.importo = shared::Arrotonda(2, TablePARCELLE.value(QStringLiteral("SALDO")).toDouble());
  d.scadenza = shared::Oggi();
  d.dataIncasso = shared::Oggi();
  // The cash book variant proposes the fixed account CASSA, the other one the account stored in
  // PARAMETRI.
  d.conto = primaNota_ ? QStringLiteral("CASSA")
                       : db::scalar(dati(), QStringLiteral("SELECT CONTOINCASSI FROM PARAMETRI")).toString();
  d.notaCredito = TablePARCELLE.value(QStringLiteral("TIPODOCUMENTO")).toString() == QString::fromUtf8(NotaCreditoCliente);
  d.documento = doc;
  if (!servizi().eseguiIncassoParcella(d)) return;
  QString e;
  if (!IncassaDocumento(dati(), {doc, d.conto, d.importo, d.dataIncasso, d.abbuono}, d.scadenza, &e))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare l'incasso"), e);
  // Runs after a failure too, so the balance on screen is read back from the database rather than
  // assumed.
  ricaricaRegistro(true);
  tornaA(TablePARCELLE, GridIVAEMESSE, doc);
}

// Works on either register: t points to a member table, so it stays valid through the reload. The
// prompt starts from the current balance in Italian format, 87.5 appearing as 87,50.
void PaginaContabile::impostaSaldo() {
  db::Table* t = tabellaCorrente();
  const qint64 doc = documentoCorrente();
  if (!t || doc <= 0 || !DirittoContabilita(3)) return;
  const std::optional<QString> testo = shared::ChiediTesto(
      QStringLiteral("Imposta saldo"), QStringLiteral("Importo saldo"),
      QLocale(QLocale::Italian, QLocale::Italy).toString(shared::Arrotonda(2, t->value(QStringLiteral("SALDO")).toDouble()), 'f', 2));
  // No text from the prompt, or text that LeggiImportoSaldo gives no value for, ends the command
  // before anything is written.
  if (!testo) return;
  const std::optional<double> saldo = LeggiImportoSaldo(*testo);
  if (!saldo) return;
  QString e;
  if (!ImpostaSaldoDocumento(dati(), doc, *saldo, &e)) shared::MessaggioErrore(QStringLiteral("Impossibile impostare il saldo"), e);
  const bool parcelle = suParcelle();
  ricaricaRegistro(parcelle);
  tornaA(*t, grigliaCorrente(), doc);
}

void PaginaContabile::impostaDataVersamentoRA() {
  const qint64 doc = suAcquisti() ? documentoCorrente() : 0;
  if (doc <= 0 || !servizi().inputDataVersamentoRA) return;
  const QDate versamento = TableFATTUREPASSIVE.value(QStringLiteral("DATAVERSAMENTORA")).toDate();
  // A date not yet set is passed as an empty string rather than as the text of an invalid date.
  // The register is reloaded only if the service reports true.
  if (servizi().inputDataVersamentoRA(doc, versamento.isValid() ? versamento.toString(QStringLiteral("dd/MM/yyyy")) : QString())) {
    ricaricaRegistro(false);
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, doc);
  }
}

void PaginaContabile::creaProtocollo() {
  const qint64 doc = suAcquisti() ? documentoCorrente() : 0;
  if (doc <= 0 || !DirittoContabilita(3)) return;
  const QString attuale = TableFATTUREPASSIVE.value(QStringLiteral("PROTOCOLLO")).toString();
  // An existing protocol is not a bar, but replacing it needs the user's consent.
  if (!attuale.isEmpty() && !shared::ChiediConferma(QStringLiteral("Alla fattura risulta essere già associato il protocollo ") +
                                                    attuale + QStringLiteral(". Continuare e creare un nuovo protocollo?")))
    return;
  if (!shared::UtenteAbilitato(shared::FunzioneRegistroProtocolli, 3)) return;
  shared::DatiMainForm* m = shared::MainForm();
  // Without an open current-user table the protocol is created with user 0.
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString e;
  const ProtocolloCreato p = CreaProtocolloFatturaPassiva(dati(), doc, utente, QDateTime::currentDateTime(), &e);
  // No id with an empty message ends quietly; the error box appears only if there is a text to
  // show.
  if (p.id <= 0) {
    if (!e.isEmpty()) shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il protocollo"), e);
    return;
  }
  // Opens the new record when a detail callback is registered; the reload comes afterwards and
  // brings the new protocol into the row.
  if (const auto& d = shared::ServiziAree::azioniRecord().dettaglioRegistro) d(p.id, shared::ChiamanteRegistro::Protocolli);
  ricaricaRegistro(false);
  tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, doc);
}

void PaginaContabile::associaProtocollo() {
  const qint64 doc = suAcquisti() ? documentoCorrente() : 0;
  if (doc <= 0 || !DirittoContabilita(3) || !servizi().registroProtocolli) return;
  const QString attuale = TableFATTUREPASSIVE.value(QStringLiteral("PROTOCOLLO")).toString();
  if (!attuale.isEmpty() && !shared::ChiediConferma(QStringLiteral("Alla fattura risulta essere già associato il protocollo ") +
                                                    attuale + QStringLiteral(". Continuare ed associare un protocollo esistente?")))
    return;
  // The picker returns the protocol's text, not its key, and an empty text means that nothing was
  // chosen.
  const QString scelto = servizi().registroProtocolli(QStringLiteral("IN"));
  if (scelto.isEmpty()) return;
  const qint64 id =
      db::scalar(dati(), QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = ?"), {scelto}).toLongLong();
  // The id is needed to open the record below, and a protocol not found in REGISTRO stops here,
  // before the document is touched.
  if (id <= 0) return;
  QString e;
  if (!AssociaProtocollo(dati(), doc, scelto, &e)) shared::MessaggioErrore(QStringLiteral("Impossibile associare il protocollo"), e);
  if (const auto& d = shared::ServiziAree::azioniRecord().dettaglioRegistro) d(id, shared::ChiamanteRegistro::Protocolli);
  ricaricaRegistro(false);
  tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, doc);
}

// Looks up the record by the protocol text held in the row, since the purchase table carries no
// key to it here. A text with no match in REGISTRO ends without a message.
void PaginaContabile::visualizzaProtocollo() {
  const qint64 doc = suAcquisti() ? documentoCorrente() : 0;
  if (doc <= 0 || !DirittoContabilita(1)) return;
  const QString attuale = TableFATTUREPASSIVE.value(QStringLiteral("PROTOCOLLO")).toString();
  if (attuale.isEmpty()) return;
  const qint64 id =
      db::scalar(dati(), QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = ?"), {attuale}).toLongLong();
  if (id <= 0) return;
  if (const auto& d = shared::ServiziAree::azioniRecord().dettaglioRegistro) d(id, shared::ChiamanteRegistro::Protocolli);
  ricaricaRegistro(false);
  tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, doc);
}

void PaginaContabile::annullaFlagSingolo() {
  db::Table* t = tabellaCorrente();
  const qint64 doc = documentoCorrente();
  // The flag is tested again although the menu entry is disabled without it, so the method holds
  // its own rule whatever calls it.
  if (!t || doc <= 0 || !DirittoContabilita(3) || !shared::VariantInBooleano(t->value(QStringLiteral("STAMPATAREGISTRO"))))
    return;
  if (!shared::ChiediConfermaOK(suParcelle() ? QStringLiteral("Annullare il flag di stampa per la parcella selezionata?")
                                             : QStringLiteral("Annullare il flag di stampa per la fattura selezionata?")))
    return;
  QString e;
  if (!AnnullaFlagDocumento(dati(), doc, &e)) shared::MessaggioErrore(QStringLiteral("Impossibile annullare il flag"), e);
  const bool parcelle = suParcelle();
  ricaricaRegistro(parcelle);
  tornaA(*t, grigliaCorrente(), doc);
}

void PaginaContabile::annullaFlagAvanzato() {
  if (!DirittoContabilita(3)) return;
  // A tab that is neither register falls to the chronological one. For the same reason the reload
  // goes through ricaricaScheda, which works from the current tab, rather than ricaricaRegistro.
  const Registro r = suParcelle() ? Registro::ParcelleEmesse : suAcquisti() ? Registro::Acquisti : Registro::Cronologico;
  if (EseguiAnnullaFlagAvanzato(r)) ricaricaScheda();
}

void PaginaContabile::visualizzaMovimenti() {
  const qint64 doc = documentoCorrente();
  // The cash book variant has no such menu entry, and the test here keeps the same rule for other
  // callers.
  if (primaNota_ || doc <= 0 || !servizi().riepilogoMovimenti) return;
  servizi().riepilogoMovimenti(doc);
}

// Text that is not a whole number is ignored. On a register the search uses NUMDOCUMENTO, while
// the fee note grid displays NUMERODOCUMENTO. If nothing matches, the selection stays where it was
// and the grid still takes the focus.
void PaginaContabile::vaiANumero() {
  bool ok = false;
  const qint64 n = ButtonEditGOTONUMBER->text().trimmed().toLongLong(&ok);
  if (!ok) return;
  if (db::Table* t = tabellaCorrente()) {
    if (t->isActive() && t->locate(QStringLiteral("NUMDOCUMENTO"), {n}))
      grigliaCorrente()->setCurrentIndex(grigliaCorrente()->model()->index(t->recNo(), 1));
    grigliaCorrente()->setFocus();
    return;
  }
  vaiANumeroProprio(n);
}

// Looks for the date itself, not the nearest one; a day without documents leaves the selection
// unchanged.
void PaginaContabile::vaiAData() {
  const QDate d = DateEditGOTODATA->date();
  if (db::Table* t = tabellaCorrente()) {
    if (t->isActive() && t->locate(QStringLiteral("DATA"), {d}))
      grigliaCorrente()->setCurrentIndex(grigliaCorrente()->model()->index(t->recNo(), 1));
    grigliaCorrente()->setFocus();
    return;
  }
  vaiADataProprio(d);
}

// A positive key from the import service names the document to show. The import can start from
// another tab, hence the switch to the purchases before landing on it.
void PaginaContabile::importaFatture(const QStringList& file) {
  if (!DirittoContabilita(3) || !servizi().importaFatturaElettronica) return;
  const qint64 id = servizi().importaFatturaElettronica(this, file);
  if (id > 0) {
    PageControl->setCurrentIndex(schedaAcquisti());
    // Needed even though a tab change already reloads: when the purchase tab was the current one,
    // setCurrentIndex emits no signal.
    ricaricaRegistro(false);
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, id);
    aggiornaAnni();
  }
}

bool PaginaContabile::eventFilter(QObject* o, QEvent* e) {
  if (o == GridIVAACQUISTI->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // Qt derives the drag enter and drag move events from QDropEvent, so this cast holds for
      // both. Unless they are accepted, Qt delivers no drop afterwards.
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasUrls()) {
        // Copy leaves the dragged files with their source, which a move action might remove.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList file;
      // URLs that are not local files are skipped, as the import takes paths. If none is left, the
      // drop is still consumed but no import starts.
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) file.append(u.toLocalFile());
      d->acceptProposedAction();
      if (!file.isEmpty()) importaFatture(file);
      return true;
    }
  }
  return shared::Pagina::eventFilter(o, e);
}

// Lets FormDestroy do its work just once, and not when carica never completed its setup or the
// session is already closed.
bool PaginaContabile::daChiudere() const {
  const shared::DatiMainForm* m = shared::MainForm();
  return inizializzato_ && m && m->SessionDATA.isOpen();
}

// The order matters: layouts are read while the grids still have their models, and each table is
// closed before its memory table is dropped.
void PaginaContabile::FormDestroy() {
  if (!daChiudere()) return;
  // layout_ holds just the grids shown at least once, so a tab never opened keeps its stored
  // layout.
  for (auto it = layout_.cbegin(); it != layout_.cend(); ++it)
    if (it.key()->model()) shared::SalvaLayoutGriglia(it.key(), it.value(), shared::SettaggiGriglia(it.key()));
  layout_.clear();
  // The year is remembered only for users who may change the accounts; for others PARAMETRI stays
  // as it was.
  if (DirittoContabilita(3))
    dati().execute(QStringLiteral("UPDATE PARAMETRI SET LASTANNOCONTABILE = ?"), {shared::AnnoContabile});
  for (db::Table* t : {&TablePARCELLE, &TableFATTUREPASSIVE}) {
    t->close();
    dati().dropMemoryTable(t->tableName());
  }
  // With the flag cleared a second call returns at once, and a later carica would set everything
  // up again.
  inizializzato_ = false;
}

}  // namespace accounting::pagine
