/*
 * Runs the double-entry accounting page, whose four tabs show two VAT registers handled by the
 * base page and the journal and asset registers handled here. Menus, shortcuts and the main window
 * mostly speak in command numbers: disponibile says whether a number can run and esegui carries it
 * out for the current tab. Editors and prints are callbacks that may be unset, so they are tested
 * before use. The journal and asset lists are copied into memory tables and get a new model on
 * each reload, after which the wanted row is found again by its key.
 */
#include "accounting/pagine/ContabilitaOrdinariaForm.h"

#include "accounting/pagine/AnnullaFlagAvanzatoForm.h"
#include "accounting/pagine/RegistriContabili.h"
#include "accounting/posting/Chiusura.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

#include <QHeaderView>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace accounting::pagine {

// One instance is shared by all pages and lives until the program ends. Its callbacks start out as
// the struct leaves them, and a command whose callback is unset is shown as disabled.
StampeContabiliProprie& stampeProprie() {
  static StampeContabiliProprie s;
  return s;
}

namespace {

// The position is the command number less one: ActionDUPLICA sits at index 3 and is command 4. A
// row inserted in the middle would shift each later command away from its case in esegui and
// disponibile.
const char* const kAzioni[AzioneContabilita::Numero][2] = {
    {"ActionTAGLIA", "Taglia"},
    {"ActionCOPIA", "Copia"},
    {"ActionINCOLLA", "Incolla"},
    {"ActionDUPLICA", "Duplica"},
    {"ActionAPPENDI", "Appendi"},
    {"ActionINSERISCI", "Inserisci"},
    {"ActionELIMINA", "Elimina"},
    {"ActionSPOSTASU", "Sposta su"},
    {"ActionSPOSTAGIU", "Sposta giu"},
    {"ActionVISUALIZZAEDITOR", "Visualizza dettagli"},
    {"ActionTROVA", ""},
    {"ActionSTAMPA", "Stampa"},
    {"ActionMOVIMENTOGUIDATO", ""},
    {"ActionStampaRegistroIvaParcelleEmesse", ""},
    {"ActionStampaRegistroIvaFattureAcquisto", ""},
    {"ActionStampaRegistroCronologicoMovimenti", ""},
    {"ActionStampaRegistroCespitiAmmortizzabili", ""},
    {"ActionStampaPianoDeiConti", ""},
    {"ActionStampaMastriniContabili", ""},
    {"ActionStampaEstrattiConto", ""},
    {"ActionStampaBilancioContabile", ""},
    {"ActionStampaLiquidazioneIVA", ""},
    {"ActionStampaAnagraficaClientiFornitori", ""},
    {"ActionStampaScadenzariContabili", ""},
    {"ActionINSERISCIANNUALITA", "Inserisci annualità per tutti i cespiti"},
    {"ActionStampaPrimaNota", ""},
    {"ActionStampaNumerazioneRegistriBollati", ""},
    {"ActionCHIUSURACONTI", "Chiusura dei conti"},
    {"ActionAPERTURACONTI", "Apertura dei conti"},
    {"ActionNCFORNITORE", "Appendi nota di credito ..."},
    {"ActionESPORTAINEXCEL", ""},
    {"ActionStampaAvvisiScadenza", ""},
    {"ActionSTAMPACONTRPREV", ""},
    {"ActionSTAMPARITACC", ""},
    {"ActionSTAMPACERTIFICAZIONERITENUTE", ""},
    {"ActionVISUALIZZAMOVIMENTI", "Visualizza movimenti contabili ..."},
    {"ActionSTAMPARIEPILOGOCESPITIAMM", ""},
    {"ActionSTAMPACERTIFICAZIONEUNICA", ""},
    {"ActionIMPORTAFATTUREELETTRONICHE", "Importa fattura elettronica ..."},
};

// The prints of other areas, by command: the routine's name and its argument (-1: the accounting year).
struct StampaEsterna {
  int comando;
  const char* nome;
  int argomento;
};
// Both disponibile and esegui look here before their own switch, so a number listed here never
// reaches a case there. Commands 14 and 15 share one routine and differ only in the argument, 1 or
// 2.
const StampaEsterna kStampe[] = {{14, "EseguiStampaRegistroIVA", 1},
                                 {15, "EseguiStampaRegistroIVA", 2},
                                 {16, "EseguiStampaRegistroCronologico", 0},
                                 {21, "EseguiStampaBilancio", 0},
                                 {22, "EseguiStampaLiquidazioneIVA", 0},
                                 {23, "EseguiStampaAnagraficaClientiFornitori", -1},
                                 {24, "EseguiStampaScadenzarioContabile", 0},
                                 {26, "EseguiStampaPrimaNota", 0},
                                 {27, "EseguiStampaNumerazioneRegistri", 0},
                                 {32, "EseguiStampaScadenzarioAvvisiParcella", 0},
                                 {33, "EseguiStampaContributiPrevidenziali", 0},
                                 {34, "EseguiStampaRitenuteAcconto", 0},
                                 {35, "EseguiStampaCertificazioneRitenute", 0},
                                 {38, "EseguiCertificazioneUnica", 0}};

// A null result is a normal answer: the command is one that the page handles itself.
const StampaEsterna* stampaEsterna(int n) {
  for (const StampaEsterna& s : kStampe)
    if (s.comando == n) return &s;
  return nullptr;
}

shared::ServiziPagineContabili& servizi() { return shared::ServiziAree::pagineContabili(); }

// The journal list's printed mark is a computed column: a number on one engine, another type on the other.
bool segnato(const QVariant& v) { return v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0; }

// Titles are read as UTF-8 because they may hold accented letters. With no testo given, the column
// carries no formatting function of its own.
shared::ColonnaGriglia colonna(const char* campo, const char* titolo, int larghezza,
                               std::function<QString(const shared::RigaGriglia&)> testo = {}) {
  shared::ColonnaGriglia c;
  c.campo = QString::fromLatin1(campo);
  c.titolo = QString::fromUtf8(titolo);
  c.larghezza = larghezza;
  c.testo = std::move(testo);
  return c;
}

// The field name is converted once and kept inside the returned function, which then runs for each
// cell drawn. A zero amount is shown as blank.
std::function<QString(const shared::RigaGriglia&)> importo(const char* campo, int decimali = 2) {
  return [f = QString::fromLatin1(campo), decimali](const shared::RigaGriglia& r) {
    return shared::FormattaNumeroNonZero(decimali, r.valore(f).toDouble());
  };
}

// A date of the list as the user reads it: the engines give a date or its ISO text.
std::function<QString(const shared::RigaGriglia&)> dataItaliana(const char* campo) {
  return [f = QString::fromLatin1(campo)](const shared::RigaGriglia& r) {
    const QVariant v = r.valore(f);
    // Only the first ten characters of a text are read, so 2024-03-05T00:00:00 gives 2024-03-05
    // and shows as 05/03/2024. A value that is no date shows as empty.
    const QDate d = v.typeId() == QMetaType::QString ? QDate::fromString(v.toString().left(10), Qt::ISODate) : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  };
}

}  // namespace

// The order of the steps matters: the actions must exist before the shortcuts and menus use them,
// and the tabs before they get their names.
ContabilitaOrdinariaForm::ContabilitaOrdinariaForm(QWidget* parent)
    : PaginaContabile(shared::TipoPagina::ContabilitaOrdinaria, false, parent) {
  setObjectName(QStringLiteral("ContabilitaOrdinariaForm"));
  setWindowTitle(shared::TitoloTipoPagina(shared::TipoPagina::ContabilitaOrdinaria));
  PageControl->setObjectName(QStringLiteral("cxPageControlCONTABILITA"));
  creaAzioni(kAzioni, AzioneContabilita::Numero);
  for (int i = 0; i < AzioneContabilita::Numero; ++i) {
    // The number is captured by value, so each action keeps its own command after the loop has
    // moved on.
    const int n = i + 1;
    connect(azioni_.at(i), &QAction::triggered, this, [this, n] { esegui(n); });
  }
  azione(4)->setShortcut(Qt::Key_F7);
  azione(5)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  azione(7)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  azione(10)->setShortcut(Qt::Key_F2);
  // The keys work only while the focus is inside this page, so F2 or F7 pressed elsewhere in the
  // window does not reach it.
  for (QAction* a : azioni_) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  GridCRONOLOGICO = NuovaGrigliaRegistro(this, QStringLiteral("cxGridCONTABILITACRONOLOGICO"));
  GridCRONOLOGICO->setToolTip(QStringLiteral("Registro movimenti cronologico"));
  GridREGISTROCESPITI = NuovaGrigliaRegistro(this, QStringLiteral("cxGridREGISTROCESPITI"));
  GridREGISTROCESPITI->setToolTip(QStringLiteral("Registro cespiti ammortizzabili"));
  TableMOVIMENTI.setMemory(true);
  TableMOVIMENTI.setTableName(QStringLiteral("TMPMOVIMENTI_1"));
  TableCESPITI.setMemory(true);
  TableCESPITI.setTableName(QStringLiteral("TMPREGCESPITI_1"));
  // The order of these four calls fixes the tab indexes 0 to 3, which the rest of the class
  // compares with SchedaCronologico, SchedaCespiti and plain numbers.
  aggiungiScheda(GridIVAEMESSE, QStringLiteral("Registro I.V.A. parcelle emesse "));
  aggiungiScheda(GridIVAACQUISTI, QStringLiteral("Registro I.V.A. acquisti "));
  aggiungiScheda(GridCRONOLOGICO, QStringLiteral("Registro movimenti cronologico "));
  aggiungiScheda(GridREGISTROCESPITI, QStringLiteral("Registro cespiti ammortizzabili "));
  const char* const schede[] = {"cxTabSheetIVAVENDITE", "cxTabSheetIVAACQUISTI", "cxTabSheetCRONOLOGICO", "cxTabSheetCESPITI"};
  for (int i = 0; i < 4; ++i) PageControl->widget(i)->setProperty("scheda", QLatin1String(schede[i]));
  // A double click goes through command 10, the same path as F2.
  for (shared::VistaGriglia* g : {GridCRONOLOGICO, GridREGISTROCESPITI})
    connect(g, &QAbstractItemView::doubleClicked, this, [this] { esegui(10); });

  // Returns the new action so that the caller can keep it when its state has to change later, as
  // with ActionAnnullaFlagMovimento.
  auto voce = [this](QMenu* m, const QString& testo, auto fn) {
    QAction* a = m->addAction(testo);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  PopupMenuCRONOLOGICO = new QMenu(this);
  PopupMenuCRONOLOGICO->setObjectName(QStringLiteral("PopupMenuCRONOLOGICO"));
  voce(PopupMenuCRONOLOGICO, QStringLiteral("Appendi"), [this] { appendi(); });
  QMenu* guidato = PopupMenuCRONOLOGICO->addMenu(QStringLiteral("Movimento guidato"));
  guidato->setObjectName(QStringLiteral("MenuItemMOVIMENTOGUIDATO"));
  // The number is the type passed on to the guided entry service, not the position in the menu:
  // the first item passes 2 and the second 1.
  voce(guidato, QStringLiteral("Prelevamento da banca"), [this] { movimentoGuidato(2); });
  voce(guidato, QStringLiteral("Versamento in banca"), [this] { movimentoGuidato(1); });
  guidato->addSeparator();
  voce(guidato, QStringLiteral("Prelevamento personale"), [this] { movimentoGuidato(3); });
  voce(guidato, QStringLiteral("Apporto personale"), [this] { movimentoGuidato(4); });
  guidato->addSeparator();
  voce(guidato, QStringLiteral("Pagamento ritenute d'acconto"), [this] { movimentoGuidato(5); });
  voce(guidato, QStringLiteral("Pagamento spese non fatturate"), [this] { speseNonFatturate(); });
  voce(PopupMenuCRONOLOGICO, QStringLiteral("Duplica"), [this] { duplica(); });
  voce(PopupMenuCRONOLOGICO, QStringLiteral("Elimina"), [this] { elimina(); });
  PopupMenuCRONOLOGICO->addSeparator();
  voce(PopupMenuCRONOLOGICO, QStringLiteral("Dettagli movimento"), [this] { apri(); });
  PopupMenuCRONOLOGICO->addSeparator();
  MenuItemANNULLAFLAG3 = PopupMenuCRONOLOGICO->addMenu(QStringLiteral("Annulla flag \"stampato\""));
  MenuItemANNULLAFLAG3->setObjectName(QStringLiteral("MenuItemANNULLAFLAG3"));
  ActionAnnullaFlagMovimento = voce(MenuItemANNULLAFLAG3, QStringLiteral("Movimento selezionato"), [this] { annullaFlagMovimento(); });
  voce(MenuItemANNULLAFLAG3, QStringLiteral("Selezione avanzata ..."), [this] { annullaFlagAvanzato(); });
  PopupMenuCRONOLOGICO->addSeparator();
  // These are the command actions themselves, not copies, so enabling or disabling the command
  // changes the menu item too.
  PopupMenuCRONOLOGICO->addAction(azione(28));
  PopupMenuCRONOLOGICO->addAction(azione(29));
  PopupMenuCRONOLOGICO->addSeparator();
  voce(PopupMenuCRONOLOGICO, QStringLiteral("Esporta in formato Excel ..."), [this] { shared::EsportaGrigliaInExcel(GridCRONOLOGICO); });
  // The state of the flag items depends on the selected row, so it is worked out each time the
  // menu is about to open.
  connect(PopupMenuCRONOLOGICO, &QMenu::aboutToShow, this, &ContabilitaOrdinariaForm::preparaMenuCronologico);

  PopupMenuREGISTROCESPITI = new QMenu(this);
  PopupMenuREGISTROCESPITI->setObjectName(QStringLiteral("PopupMenuREGISTROCESPITI"));
  voce(PopupMenuREGISTROCESPITI, QStringLiteral("Appendi"), [this] { appendi(); });
  voce(PopupMenuREGISTROCESPITI, QStringLiteral("Elimina"), [this] { elimina(); });
  PopupMenuREGISTROCESPITI->addSeparator();
  PopupMenuREGISTROCESPITI->addAction(azione(25));
  PopupMenuREGISTROCESPITI->addSeparator();
  voce(PopupMenuREGISTROCESPITI, QStringLiteral("Dettagli cespite"), [this] { apri(); });
  PopupMenuREGISTROCESPITI->addSeparator();
  voce(PopupMenuREGISTROCESPITI, QStringLiteral("Esporta in formato Excel ..."),
       [this] { shared::EsportaGrigliaInExcel(GridREGISTROCESPITI); });
  // The position arrives in viewport coordinates, so it is the viewport and not the grid that maps
  // it to the screen; the grid would be off by its header.
  connect(GridCRONOLOGICO, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuCRONOLOGICO->popup(GridCRONOLOGICO->viewport()->mapToGlobal(p)); });
  connect(GridREGISTROCESPITI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuREGISTROCESPITI->popup(GridREGISTROCESPITI->viewport()->mapToGlobal(p)); });
}

// The main window frees a hosted page when another takes its place.
ContabilitaOrdinariaForm::~ContabilitaOrdinariaForm() { FormDestroy(); }

// The base reloads its own part first, then the journal or asset tab loads its list and lends its
// menu to the tool button. The commands are enabled last because disponibile asks for the current
// row of the list just loaded.
void ContabilitaOrdinariaForm::ricaricaScheda() {
  PaginaContabile::ricaricaScheda();
  const int s = PageControl->currentIndex();
  if (s == SchedaCronologico) {
    ricaricaCronologico();
    ToolButtonMENU->setMenu(PopupMenuCRONOLOGICO);
  } else if (s == SchedaCespiti) {
    ricaricaCespiti();
    ToolButtonMENU->setMenu(PopupMenuREGISTROCESPITI);
  }
  for (int n = 1; n <= AzioneContabilita::Numero; ++n) azione(n)->setEnabled(disponibile(n));
}

// A negative numero means keep the selected entry, 0 means the first row, and a positive one is
// the entry to select.
void ContabilitaOrdinariaForm::ricaricaCronologico(qint64 numero) {
  // The current entry must be read before the table is closed below, as afterwards there is no row
  // to ask.
  if (numero < 0) numero = numeroCorrente();
  GridCRONOLOGICO->setUpdatesEnabled(false);
  TableMOVIMENTI.setSession(&dati());
  TableMOVIMENTI.close();
  QString e;
  // The table is opened only if the load worked. A failure does not stop here: the grid still gets
  // its new model and its repainting back before the message is shown.
  const bool ok = CaricaCronologico(dati(), shared::AnnoContabile, TableMOVIMENTI.tableName(), &e) && TableMOVIMENTI.open(&e);
  // The old model is kept until the grid has the new one and is deleted only then, so the view
  // never points at a destroyed model.
  auto* vecchio = modelloCronologico_;
  QList<shared::ColonnaGriglia> c{
      colonna("STAMPATO", "", 24,
              [](const shared::RigaGriglia& r) {
                return segnato(r.valore(QStringLiteral("STAMPATO"))) ? QStringLiteral("✔") : QString();
              }),
      colonna("PROGRESSIVO", "Numero progressivo", 90,
              [](const shared::RigaGriglia& r) { return TestoProgressivo(r.valore(QStringLiteral("PROGRESSIVO")).toString()); }),
      colonna("DATA", "Data di registrazione", 110, dataItaliana("DATA")), colonna("DESCRIZIONE", "Descrizione del movimento", 380),
      colonna("TOTALE", "Importo, Euro", 110, importo("TOTALE"))};
  // This is the position of DESCRIZIONE in the list above and is used twice below; a column added
  // before it means changing this number.
  const int descrizione = 3;
  c[descrizione].testoNelSuggerimento = true;
  modelloCronologico_ = new shared::ModelloTabella(&TableMOVIMENTI, c, this);
  impostaModelloGriglia(GridCRONOLOGICO, modelloCronologico_, idGriglia(3));
  // The description takes the width the other columns leave; the whole text is its tooltip.
  GridCRONOLOGICO->horizontalHeader()->setStretchLastSection(false);
  GridCRONOLOGICO->horizontalHeader()->setSectionResizeMode(descrizione, QHeaderView::Stretch);
  delete vecchio;
  GridCRONOLOGICO->setUpdatesEnabled(true);
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere il registro cronologico"), e);
    return;
  }
  if (TableMOVIMENTI.isEmpty()) return;
  // An entry that is no longer in the list, for example after a deletion, falls back to the first
  // row.
  if (numero <= 0 || !TableMOVIMENTI.locate(QStringLiteral("NUMERO"), {numero})) TableMOVIMENTI.first();
  // The table's record number is used as the model row, so the table and the grid stand on the
  // same entry. The commands read the entry from the table, not from the grid.
  GridCRONOLOGICO->setCurrentIndex(modelloCronologico_->index(TableMOVIMENTI.recNo(), 1));
}

// Works like ricaricaCronologico, with IDUNICO as the key: negative keeps the selected asset, 0
// goes to the first one.
void ContabilitaOrdinariaForm::ricaricaCespiti(qint64 cespite) {
  if (cespite < 0) cespite = cespiteCorrente();
  GridREGISTROCESPITI->setUpdatesEnabled(false);
  TableCESPITI.setSession(&dati());
  TableCESPITI.close();
  QString e;
  const bool ok = CaricaCespiti(dati(), TableCESPITI.tableName(), &e) && TableCESPITI.open(&e);
  auto* vecchio = modelloCespiti_;
  QList<shared::ColonnaGriglia> c{colonna("DESCRIZIONE", "Descrizione del cespite", 320),
                                  colonna("IMPORTO", "Importo originario", 120, importo("IMPORTO")),
                                  colonna("PERCAMM", "Percentuale di ammortamento", 90, importo("PERCAMM")),
                                  colonna("ACCANTONATO", "Importo accantonato", 120, importo("ACCANTONATO")),
                                  colonna("RESIDUO", "Importo residuo", 120, importo("RESIDUO"))};
  modelloCespiti_ = new shared::ModelloTabella(&TableCESPITI, c, this);
  impostaModelloGriglia(GridREGISTROCESPITI, modelloCespiti_, idGriglia(4));
  delete vecchio;
  GridREGISTROCESPITI->setUpdatesEnabled(true);
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere il registro dei cespiti"), e);
    return;
  }
  if (TableCESPITI.isEmpty()) return;
  if (cespite <= 0 || !TableCESPITI.locate(QStringLiteral("IDUNICO"), {cespite})) TableCESPITI.first();
  GridREGISTROCESPITI->setCurrentIndex(modelloCespiti_->index(TableCESPITI.recNo(), 0));
}

// 0 stands for no entry, either because the list is not loaded or because it is empty; callers
// test for a value above 0.
qint64 ContabilitaOrdinariaForm::numeroCorrente() const {
  return TableMOVIMENTI.isActive() && !TableMOVIMENTI.isEmpty() ? TableMOVIMENTI.value(QStringLiteral("NUMERO")).toLongLong() : 0;
}

qint64 ContabilitaOrdinariaForm::cespiteCorrente() const {
  return TableCESPITI.isActive() && !TableCESPITI.isEmpty() ? TableCESPITI.value(QStringLiteral("IDUNICO")).toLongLong() : 0;
}

// Looks only at the current tab, its selected row and the callbacks that are set, and changes
// nothing, so it can be called as often as needed.
bool ContabilitaOrdinariaForm::disponibile(int n) const {
  const int s = PageControl->currentIndex();
  const shared::ServiziPagineContabili& h = shared::ServiziAree::pagineContabili();
  if (const StampaEsterna* st = stampaEsterna(n))
    return h.stampaContabile && h.stampaRegistrata &&
           h.stampaRegistrata(QLatin1String(st->nome), st->argomento < 0 ? shared::AnnoContabile : st->argomento) &&
           DirittoContabilita(1);
  switch (n) {
    case 1: case 2: case 3: case 8: case 9: case 11: case 13: case 31: return false;
    case 4:
      // Duplicating works on the journal and on the purchases tab, each needing a selected row and
      // its editor; the other two tabs give false.
      return s == SchedaCronologico ? static_cast<bool>(h.dettaglioMovimento) && numeroCorrente() > 0
                                    : s == schedaAcquisti() && documentoCorrente() > 0 &&
                                          static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 5: case 6:
      if (s == SchedaCronologico) return static_cast<bool>(h.dettaglioMovimento);
      if (s == SchedaCespiti) return static_cast<bool>(h.dettaglioCespite);
      return s == schedaParcelle() || static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 7: return s == SchedaCronologico ? numeroCorrente() > 0 : s == SchedaCespiti ? cespiteCorrente() > 0 : true;
    case 10:
      if (s == SchedaCronologico) return static_cast<bool>(h.dettaglioMovimento) && numeroCorrente() > 0;
      if (s == SchedaCespiti) return static_cast<bool>(h.dettaglioCespite) && cespiteCorrente() > 0;
      return documentoCorrente() > 0;
    // The general print stands for the print of the open tab, so it is available when that one is:
    // tab 0 asks for 14, tab 3 for 17. None of these leads back to 12.
    case 12: return disponibile(s == 0 ? 14 : s == 1 ? 15 : s == 2 ? 16 : 17);
    case 17: return static_cast<bool>(stampeProprie().registroCespiti);
    case 18: return static_cast<bool>(h.stampaPianoDeiConti);
    case 19: case 20: return static_cast<bool>(stampeProprie().mastrini);
    case 37: return static_cast<bool>(stampeProprie().riepilogoCespiti);
    case 30: return static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 36: return suRegistri() && documentoCorrente() > 0 && static_cast<bool>(h.riepilogoMovimenti);
    case 39: return static_cast<bool>(h.importaFatturaElettronica);
    // What remains is 25, 28 and 29, which stay enabled here; the user's right is tested when they
    // run.
    default: return true;
  }
}

shared::StatoComando ContabilitaOrdinariaForm::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  // A variant other than 0 takes the place of the command: command 12 with variant 14 is treated
  // as 14.
  const int n = variante ? variante : comando;
  s.gestito = n >= 1 && n <= AzioneContabilita::Numero;
  s.abilitato = s.gestito && disponibile(n);
  return s;
}

bool ContabilitaOrdinariaForm::Trafficator(int comando, int variante) {
  const int n = variante ? variante : comando;
  if (n < 1 || n > AzioneContabilita::Numero) return false;
  // Refreshed just before the trigger because the row may have changed since the last reload, and
  // Qt ignores a trigger on a disabled action.
  azione(n)->setEnabled(disponibile(n));
  azione(n)->trigger();
  // True means that the number belongs to this page, even when the action was disabled and nothing
  // ran.
  return true;
}

// Runs a print of another area if the user has the right and the service is set; otherwise it
// returns silently. A negative argument, as command 23 has, becomes the accounting year.
void ContabilitaOrdinariaForm::stampa(const char* nome, int argomento, bool ricarica) {
  const auto& s = servizi().stampaContabile;
  if (!DirittoContabilita(1) || !s) return;
  s(QLatin1String(nome), argomento < 0 ? shared::AnnoContabile : argomento);
  if (ricarica) ricaricaScheda();
}

void ContabilitaOrdinariaForm::esegui(int n) {
  const int s = PageControl->currentIndex();
  if (const StampaEsterna* st = stampaEsterna(n)) {
    // The journal print numbers the entries: the grid waits until it is done.
    if (n == 16) GridCRONOLOGICO->setUpdatesEnabled(false);
    // The last argument is true for 14, 15 and 16, the prints of the first three registers, so the
    // tab is read again after them. The other prints leave the lists as they are.
    stampa(st->nome, st->argomento, n <= 16);
    GridCRONOLOGICO->setUpdatesEnabled(true);
    return;
  }
  switch (n) {
    case 4: duplica(); return;
    case 5:
    case 6: appendi(); return;
    case 7: elimina(); return;
    case 10: apri(); return;
    case 12:
      // Calls itself with the print of the open tab, so the rules of that print apply as if it had
      // been chosen directly.
      if (DirittoContabilita(1)) esegui(s == 0 ? 14 : s == 1 ? 15 : s == 2 ? 16 : 17);
      return;
    case 17:
      if (DirittoContabilita(1) && stampeProprie().registroCespiti) {
        stampeProprie().registroCespiti();
        ricaricaScheda();
      }
      return;
    case 18:
      if (DirittoContabilita(1) && servizi().stampaPianoDeiConti) servizi().stampaPianoDeiConti();
      return;
    case 19:
    case 20:
      // Commands 19 and 20 share one routine, which gets 1 for the first and 2 for the second.
      if (DirittoContabilita(1) && stampeProprie().mastrini) stampeProprie().mastrini(n == 19 ? 1 : 2);
      return;
    case 25: annualita(); return;
    case 28:
    case 29:
      if (!DirittoContabilita(3)) return;
      n == 28 ? EseguiChiusuraConti(dati()) : EseguiAperturaConti(dati());
      // The tab is reloaded whatever the outcome, as closing or opening the accounts concerns the
      // entries that the journal lists.
      ricaricaScheda();
      return;
    case 30:
      // A credit note can be added only from the purchases tab; on the others the command does
      // nothing.
      if (suAcquisti()) appendiDocumento(true);
      return;
    case 36: visualizzaMovimenti(); return;
    case 37:
      if (stampeProprie().riepilogoCespiti) stampeProprie().riepilogoCespiti();
      return;
    case 39: importaFatture({}); return;
    default: return;
  }
}

// The first two tabs hold documents and are left to the base page; the other two open the journal
// or asset editor on a new record.
void ContabilitaOrdinariaForm::appendi() {
  const int s = PageControl->currentIndex();
  if (s < SchedaCronologico) {
    appendiDocumento(false);
    return;
  }
  if (!DirittoContabilita(3)) return;
  if (s == SchedaCronologico) {
    if (!servizi().dettaglioMovimento) return;
    // The first argument is the editor's mode: 1 here for a new entry, 2 in duplica and 0 in apri.
    // The result is the entry's number, and 0 or less leaves the list as it is.
    const qint64 numero = servizi().dettaglioMovimento(1, shared::AnnoContabile, 0);
    if (numero > 0) ricaricaCronologico(numero);
  } else if (servizi().dettaglioCespite && servizi().dettaglioCespite(-1)) {
    ricaricaCespiti();
  }
}

void ContabilitaOrdinariaForm::duplica() {
  const int s = PageControl->currentIndex();
  if (s < SchedaCronologico) {
    duplicaDocumento();
    return;
  }
  const qint64 numero = numeroCorrente();
  // The asset tab has no duplicate, so it ends here along with an empty journal.
  if (s != SchedaCronologico || numero <= 0 || !DirittoContabilita(3) || !servizi().dettaglioMovimento) return;
  const qint64 nuovo = servizi().dettaglioMovimento(2, shared::AnnoContabile, numero);
  if (nuovo > 0) ricaricaCronologico(nuovo);
}

void ContabilitaOrdinariaForm::apri() {
  const int s = PageControl->currentIndex();
  if (s < SchedaCronologico) {
    apriDocumento();
    return;
  }
  if (!DirittoContabilita(1)) return;
  if (s == SchedaCronologico) {
    const qint64 numero = numeroCorrente();
    if (numero <= 0 || !servizi().dettaglioMovimento) return;
    // The year comes from the row itself, not from the global accounting year. The result is not
    // used: the list is reloaded in any case, on the same entry.
    servizi().dettaglioMovimento(0, TableMOVIMENTI.value(QStringLiteral("ANNO")).toInt(), numero);
    ricaricaCronologico(numero);
  } else {
    const qint64 c = cespiteCorrente();
    if (c <= 0 || !servizi().dettaglioCespite) return;
    servizi().dettaglioCespite(c);
    ricaricaCespiti(c);
  }
}

// Deletes the selected entry or asset and then selects a neighbour, so the user stays at the same
// place in the list.
void ContabilitaOrdinariaForm::elimina() {
  const int s = PageControl->currentIndex();
  if (s < SchedaCronologico) {
    eliminaDocumento();
    return;
  }
  if (!DirittoContabilita(7)) return;
  db::Table& t = s == SchedaCronologico ? TableMOVIMENTI : TableCESPITI;
  if (!t.isActive() || t.isEmpty()) return;
  const QString chiave = s == SchedaCronologico ? QStringLiteral("NUMERO") : QStringLiteral("IDUNICO");
  // A printed entry cannot be deleted while its mark is set; annullaFlagMovimento can clear the
  // mark first.
  if (s == SchedaCronologico && segnato(t.value(QStringLiteral("STAMPATO")))) {
    shared::MostraMessaggio(MessaggioMovimentoStampato());
    return;
  }
  if (!shared::ChiediConfermaOK(s == SchedaCronologico ? QStringLiteral("Eliminare il movimento selezionato?")
                                                       : QStringLiteral("Eliminare il cespite selezionato?")))
    return;
  const qint64 corrente = t.value(chiave).toLongLong();
  const int riga = t.recNo();
  // The next row is preferred, the previous one for the last row. With 5 rows, row 2 leads to 3
  // and row 4 to 3; with a single row the result is -1 and dopo becomes 0.
  const int vicina = riga + 1 < t.recordCount() ? riga + 1 : riga - 1;
  // The neighbour's key is read before the deletion, because the reload rebuilds the table and row
  // numbers then mean something else.
  const qint64 dopo = vicina >= 0 ? t.valueAt(vicina, t.fieldIndex(chiave)).toLongLong() : 0;
  QString e;
  const bool ok = s == SchedaCronologico
                      ? EliminaMovimento(dati(), t.value(QStringLiteral("ANNO")).toInt(), corrente, &e) == EsitoEliminazione::Eliminato
                      : EliminaCespite(dati(), corrente, &e);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare la riga selezionata"), e);
  s == SchedaCronologico ? ricaricaCronologico(dopo) : ricaricaCespiti(dopo);
}

void ContabilitaOrdinariaForm::movimentoGuidato(int tipo) {
  if (!DirittoContabilita(3) || !servizi().movimentoGuidato) return;
  bool ok = false;
  // The year is taken from the page's year box; a text there that is no number falls back to the
  // accounting year.
  const int anno = LookupComboBoxANNO->currentText().toInt(&ok);
  const qint64 numero = servizi().movimentoGuidato(tipo, ok ? anno : shared::AnnoContabile);
  if (numero > 0) ricaricaCronologico(numero);
}

void ContabilitaOrdinariaForm::speseNonFatturate() {
  if (!DirittoContabilita(3) || !servizi().registraSpese) return;
  const qint64 numero = servizi().registraSpese();
  // A number of 0 or less means that there is no entry to show, so the list and its selection stay
  // untouched.
  if (numero > 0) ricaricaCronologico(numero);
}

void ContabilitaOrdinariaForm::annullaFlagMovimento() {
  const qint64 numero = numeroCorrente();
  // An entry without the mark ends here with no question asked, since there is nothing to clear.
  if (numero <= 0 || !DirittoContabilita(3) || !segnato(TableMOVIMENTI.value(QStringLiteral("STAMPATO"))))
    return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Annullare il flag di stampa per il movimento selezionato?"))) return;
  QString e;
  if (!AnnullaFlagMovimento(dati(), shared::AnnoContabile, numero, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile annullare il flag"), e);
  // Reloaded after a failure as well, so the tick on screen comes from the data and not from what
  // was attempted.
  ricaricaCronologico(numero);
}

// The submenu needs a selected row and the right to change entries. The item for the single entry
// also needs its printed mark, so the advanced choice stays available on an unprinted row.
void ContabilitaOrdinariaForm::preparaMenuCronologico() {
  const bool riga = numeroCorrente() > 0;
  ActionAnnullaFlagMovimento->setEnabled(riga && segnato(TableMOVIMENTI.value(QStringLiteral("STAMPATO"))));
  MenuItemANNULLAFLAG3->setEnabled(riga && DirittoContabilita(3));
}

void ContabilitaOrdinariaForm::annualita() {
  if (!DirittoContabilita(3)) return;
  const int anno = shared::AnnoContabile;
  if (!shared::ChiediConfermaOK(QStringLiteral("Generazione automatica di tutte le annualità per l'anno ") +
                                QString::number(anno) + QLatin1Char('?')))
    return;
  const qint64 corrente = cespiteCorrente();
  QString e;
  if (InserisciAnnualitaCespiti(dati(), anno, &e) < 0)
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile generare le annualità dei cespiti"), e);
  // The command can also be run from another tab, where the asset list is not on screen and is
  // left alone. The asset selected before is selected again.
  if (PageControl->currentIndex() == SchedaCespiti) ricaricaCespiti(corrente);
}

// Selects the entry whose shown number equals numero; if none does, the selection stays and only
// the focus moves to the grid.
void ContabilitaOrdinariaForm::vaiANumeroProprio(qint64 numero) {
  if (PageControl->currentIndex() != SchedaCronologico || !TableMOVIMENTI.isActive()) return;
  const int campo = TableMOVIMENTI.fieldIndex(QStringLiteral("PROGRESSIVO"));
  for (int i = 0; i < TableMOVIMENTI.recordCount(); ++i)
    if (TestoProgressivo(TableMOVIMENTI.valueAt(i, campo).toString()) == QString::number(numero)) {
      // The table is moved along with the grid, since opening or deleting reads the entry from the
      // table.
      TableMOVIMENTI.moveTo(i);
      GridCRONOLOGICO->setCurrentIndex(modelloCronologico_->index(i, 1));
      break;
    }
  GridCRONOLOGICO->setFocus();
}

void ContabilitaOrdinariaForm::vaiADataProprio(const QDate& giorno) {
  if (PageControl->currentIndex() != SchedaCronologico || !TableMOVIMENTI.isActive()) return;
  // A successful locate has already moved the table, so only the grid has to follow. A day without
  // entries leaves the selection alone.
  if (TableMOVIMENTI.locate(QStringLiteral("DATA"), {giorno}))
    GridCRONOLOGICO->setCurrentIndex(modelloCronologico_->index(TableMOVIMENTI.recNo(), 1));
  GridCRONOLOGICO->setFocus();
}

// The destructor calls this too, so the daChiudere test keeps the cleanup from running when there
// is nothing to close.
void ContabilitaOrdinariaForm::FormDestroy() {
  if (!daChiudere()) return;
  for (db::Table* t : {&TableMOVIMENTI, &TableCESPITI}) {
    // Each table is closed before its memory table is dropped, so nothing is still reading it.
    t->close();
    dati().dropMemoryTable(t->tableName());
  }
  for (const char* m : {"TMPMOVIMENTI_2", "TMPFTATTIVE_2"}) dati().dropMemoryTable(QLatin1String(m));
  // The base comes last because the drops above still use the session from dati().
  PaginaContabile::FormDestroy();
}

}  // namespace accounting::pagine
