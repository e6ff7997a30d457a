/*
 * Shows the documents of one register kind, for a year and a series, in a grid over a memory
 * table, and runs numbered commands on the current row. Loading goes from carica() through
 * Inizializza() to the layout and the list; CaricaElenco() rebuilds the memory table and its model
 * at each reload. Opening a document puts a fee-note editor in the grid's place, and while
 * `editor` is set, commands, their states and the menu are the editor's. The same form serves as a
 * modal picker that answers through nResult. Two page kinds wrap the editor alone.
 */
#include "feenotes/RegistroFatture.h"

#include "feenotes/SessioneParcelle.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parcella.h"
#include "feenotes/Sezionali.h"
#include "feenotes/gestione/AzioniFatturaPA.h"
#include "feenotes/gestione/StudiSettore.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Row i belongs to command i + 1, so ActionESPORTAINEXCEL at index 14 is command 15. The order is
// the numbering the main window uses: a row added in the middle would shift the commands after it.
const char* const kAzioniRegistro[AzioneRegistro::Numero][2] = {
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
    {"ActionSTAMPA", "Stampa ..."},
    {"ActionNOTADICREDITO", "Appendi nota di credito"},
    {"ActionSTAMPAELENCORITENUTE", ""},
    {"ActionESPORTAINEXCEL", "Esporta elenco fatture in formato Excel ..."},
    {"ActionSTAMPACONTRPREV", ""},
    {"ActionVISUALIZZAMOVIMENTI", "Visualizza movimenti contabili ..."},
    {"ActionSTAMPAELENCO", ""},
    {"ActionIMPOSTASALDO", "Imposta saldo ..."},
    {"ActionSTAMPADAPAGARE", ""},
    {"ActionSTAMPAPAGATE", ""},
    {"ActionPERSONALIZZALAYOUT", "Personalizza layout ..."},
    {"ActionIMPORTAFILEDPN", "Importa documento da file ZID ..."},
    {"ActionESPORTAFILEDPN", "Esporta documento su file ZID ..."},
    {"ActionSTAMPADETTAGLIOINCARICHI", ""},
    {"ActionEXPORTTOXML", "Esporta parcella in formato XML ..."},
    {"ActionVISUALIZZAXML", "Visualizza parcella da file XML ..."},
    {"ActionVISUALIZZADIR", "Attuale ..."},
    {"ActionINVIAPEC", "Invia parcella tramite PEC ..."},
    {"ActionSPOSTAINSEZIONALE", "Sposta in altro sezionale ..."},
    {"ActionSTAMPARIEPILOGOISA", ""},
};

// The commands of the sector-study view: its prints and the layout.
bool comandoStudiSettore(int p) {
  return p == 12 || (p >= 14 && p <= 18) || p == 20 || p == 21 || p == 22 || p == 25 || p == 31;
}

// The editor's own commands, reaching the register only while a document is open in it.
bool soloEditor(int p) { return p == AzioneRegistro::Inserisci || p == AzioneRegistro::SpostaSu || p == AzioneRegistro::SpostaGiu; }

// 0 stands for no signed-in user; CaricaLayout then applies the default columns and SalvaLayout
// stores nothing.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

}  // namespace

// Builds widgets and actions without touching the database; the session arrives with
// Inizializza(). The order counts: impostaColonne() needs the grid, and creaAzioni() hangs its
// menu on the button made by barraTitolo().
RegistroFattureForm::RegistroFattureForm(bool selezione, QWidget* parent)
    : shared::Pagina(shared::TipoPagina::RegistroFatture, parent), selezione_(selezione) {
  setObjectName(QStringLiteral("RegistroFattureForm"));
  setWindowTitle(QStringLiteral("Registro fatture"));
  auto* radice = new QVBoxLayout(this);
  radice->setContentsMargins(2, 2, 2, 2);
  radice->addLayout(barraTitolo());
  radice->addLayout(barraSelettori());
  costruisciGriglia(radice);
  radice->addWidget(pannelloScelta());
  impostaColonne();
  creaAzioni();
  // The clicked column goes to CaricaElenco, which sorts by reading the list again, not by
  // reordering the rows in the grid.
  connect(GridREGISTROFATTURE->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (ColonnaElenco(c).ordinabile && elencoVisibile()) CaricaElenco(c);
  });
  connect(GridREGISTROFATTURE, &QAbstractItemView::doubleClicked, this,
          [this] { azione(AzioneRegistro::VisualizzaEditor)->trigger(); });
  connect(GridREGISTROFATTURE, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PopupMenuREGISTRO->popup(GridREGISTROFATTURE->viewport()->mapToGlobal(p));
  });
  // QComboBox::activated is emitted for a choice by the user and not for changes made in code, so
  // filling the combos in Inizializza() and aggiornaAnni() does not reload the list.
  connect(LookupComboBoxANNO, &QComboBox::activated, this, &RegistroFattureForm::cambioAnno);
  connect(ImageComboBoxSEZIONALE, &QComboBox::activated, this, [this] {
    if (inizializzato_) CaricaElenco();
  });
}

QHBoxLayout* RegistroFattureForm::barraTitolo() {
  auto* titolo = new QHBoxLayout;
  TitoloPanelRovivFATTURE = new QLabel(this);
  TitoloPanelRovivFATTURE->setObjectName(QStringLiteral("TitoloPanelRovivFATTURE"));
  QFont f = TitoloPanelRovivFATTURE->font();
  f.setBold(true);
  TitoloPanelRovivFATTURE->setFont(f);
  ToolButtonMENU = new QToolButton(this);
  ToolButtonMENU->setObjectName(QStringLiteral("JvXPToolButton1"));
  ToolButtonMENU->setText(QStringLiteral("▾"));
  ToolButtonMENU->setPopupMode(QToolButton::InstantPopup);
  titolo->addWidget(TitoloPanelRovivFATTURE, 1);
  titolo->addWidget(ToolButtonMENU);
  // The picker shows neither title nor menu; with the context menu also switched off in
  // costruisciGriglia(), it offers just the choice of a row.
  TitoloPanelRovivFATTURE->setVisible(!selezione_);
  ToolButtonMENU->setVisible(!selezione_);
  return titolo;
}

// The year, the series, and the links to a new year and back.
QHBoxLayout* RegistroFattureForm::barraSelettori() {
  auto* selettori = new QHBoxLayout;
  selettori->addWidget(new QLabel(QStringLiteral(" Selezione annualità:"), this));
  LookupComboBoxANNO = new QComboBox(this);
  LookupComboBoxANNO->setObjectName(QStringLiteral("LookupComboBoxANNO"));
  selettori->addWidget(LookupComboBoxANNO);
  PanelSEZIONALE = new QWidget(this);
  PanelSEZIONALE->setObjectName(QStringLiteral("PanelSEZIONALE"));
  auto* ls = new QHBoxLayout(PanelSEZIONALE);
  ls->setContentsMargins(0, 0, 0, 0);
  ls->addWidget(new QLabel(QStringLiteral(" Selezione sezionale:"), PanelSEZIONALE));
  ImageComboBoxSEZIONALE = new QComboBox(PanelSEZIONALE);
  ImageComboBoxSEZIONALE->setObjectName(QStringLiteral("ImageComboBoxSEZIONALE"));
  ls->addWidget(ImageComboBoxSEZIONALE);
  selettori->addWidget(PanelSEZIONALE);
  selettori->addStretch(1);
  LabelNEWYEAR = new QLabel(this);
  LabelNEWYEAR->setObjectName(QStringLiteral("LabelNEWYEAR"));
  LabelTORNA = new QLabel(this);
  LabelTORNA->setObjectName(QStringLiteral("LabelTORNA"));
  for (QLabel* l : {LabelNEWYEAR, LabelTORNA}) {
    l->setCursor(Qt::PointingHandCursor);
    QFont u = l->font();
    u.setUnderline(true);
    l->setFont(u);
    // A QLabel has no click signal: eventFilter() catches the mouse release and makes these two
    // labels work as links.
    l->installEventFilter(this);
    selettori->addWidget(l);
  }
  return selettori;
}

// The register's grid, and the sector studies' panel under it.
void RegistroFattureForm::costruisciGriglia(QVBoxLayout* radice) {
  PanelCONTAINER = new QStackedWidget(this);
  PanelCONTAINER->setObjectName(QStringLiteral("PanelCONTAINER"));
  GridREGISTROFATTURE = new shared::VistaGriglia(PanelCONTAINER);
  GridREGISTROFATTURE->setObjectName(QStringLiteral("GridREGISTROFATTURE"));
  GridREGISTROFATTURE->setAlternatingRowColors(true);
  GridREGISTROFATTURE->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridREGISTROFATTURE->setSelectionMode(QAbstractItemView::SingleSelection);
  GridREGISTROFATTURE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridREGISTROFATTURE->setWordWrap(true);
  GridREGISTROFATTURE->setContextMenuPolicy(selezione_ ? Qt::NoContextMenu : Qt::CustomContextMenu);
  GridREGISTROFATTURE->horizontalHeader()->setSectionsClickable(true);
  GridREGISTROFATTURE->horizontalHeader()->setSortIndicatorShown(true);
  PanelCONTAINER->addWidget(GridREGISTROFATTURE);
  radice->addWidget(PanelCONTAINER, 1);
  PanelSTUDIDISETTORE = new PannelloStudiSettore(this);
  PanelSTUDIDISETTORE->hide();
  radice->addWidget(PanelSTUDIDISETTORE);
  // The reload rebuilds the memory table and loses the current row, so the document is found again
  // by IDUNICO before the panel shows its codes.
  connect(PanelSTUDIDISETTORE, &PannelloStudiSettore::documentoCambiato, this, [this](qint64 documento) {
    CaricaElenco();
    if (TableFATTURE.locate(QStringLiteral("IDUNICO"), {documento})) GridREGISTROFATTURE->selectRow(TableFATTURE.recNo());
    PanelSTUDIDISETTORE->carica(documento);
  });
}

// OK and Annulla when the register is a picker.
QWidget* RegistroFattureForm::pannelloScelta() {
  PanelBOTTOM = new QWidget(this);
  PanelBOTTOM->setObjectName(QStringLiteral("PanelBOTTOM"));
  auto* lb = new QHBoxLayout(PanelBOTTOM);
  lb->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), PanelBOTTOM);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), PanelBOTTOM);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  lb->addWidget(ButtonOK);
  lb->addWidget(ButtonANNULLA);
  PanelBOTTOM->setVisible(selezione_);
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    // nResult is set before the signal because the receiver reads it there. On an empty list it is
    // 0, which the dialog takes as nothing chosen.
    nResult = documentoCorrente();
    Q_EMIT sceltaFatta();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] {
    nResult = 0;
    Q_EMIT sceltaFatta();
  });
  return PanelBOTTOM;
}

// The columns: the numbering text, then the fields; layout columns get their place in SETTAGGI.
void RegistroFattureForm::impostaColonne() {
  QList<shared::ColonnaGriglia> colonne;
  int tag = 0;
  for (int i = 0; i < NumeroColonneElenco; ++i) {
    const ColonnaRegistro& c = ColonnaElenco(i);
    shared::ColonnaGriglia g;
    g.campo = QString::fromLatin1(c.campo).isEmpty() ? QString() : db::nomeSql(QString::fromLatin1(c.campo));
    g.titolo = QString::fromUtf8(c.titolo);
    // Layout columns are numbered one after the other, skipping the rest: if the first four were
    // layout, layout, not layout, layout, their tags would be 0, 1, -1, 2. A column with tag -1
    // starts hidden.
    g.tag = c.layout ? tag++ : -1;
    g.visibile = c.layout;
    g.larghezza = i == 2 || i == 4 ? 220 : (i == 3 ? 160 : 90);
    // Amounts with their cents, blank for zero (the memory table keeps no decimals of its own).
    if (i == 5 || i == 6 || i == 9 || i == 10 || (i >= 12 && i <= 14))
      g.testo = [campo = g.campo](const shared::RigaGriglia& r) {
        return shared::FormattaNumeroNonZero(2, r.valore(campo).toDouble());
      };
    colonne.append(g);
  }
  // The first column joins number, document type and series into one text. The series label is
  // passed just when the fee-note register shows all series, combo value 0, since otherwise each
  // row has the series chosen above. The combo is read at each call, so the text follows the
  // choice.
  colonne[0].testo = [this](const shared::RigaGriglia& r) {
    const qint64 sezionale = r.valore(QStringLiteral("SEZIONALE")).toLongLong();
    const bool tutti = nTipoDocumento == TipoRegistro::Parcelle && ImageComboBoxSEZIONALE->currentData().toInt() == 0;
    return TestoNumeroDocumento(r.valore(QStringLiteral("NUMDOCUMENTO")).toLongLong(),
                                r.valore(QStringLiteral("TIPODOCUMENTO")).toString(), sezionale,
                                tutti ? SiglaSezionale(sezionale) : QString(), tutti);
  };
  colonne_ = colonne;
  modello_ = new shared::ModelloTabella(&TableFATTURE, colonne_, this);
  GridREGISTROFATTURE->impostaModello(modello_);
  // These three columns stay out of view in every register kind. CaricaElenco() hides them again
  // after each layout it applies, as a layout could bring them back.
  for (int i : {7, 8, 15}) GridREGISTROFATTURE->setColumnHidden(i, true);
}

// A page freed for another one leaves what closing leaves: the year for the next
// sign-in, the user's layout, no memory table.
RegistroFattureForm::~RegistroFattureForm() { FormDestroy(); }

void RegistroFattureForm::creaAzioni() {
  PopupMenuREGISTRO = new QMenu(this);
  PopupMenuREGISTRO->setObjectName(QStringLiteral("PopupMenuREGISTRO"));
  for (int i = 0; i < AzioneRegistro::Numero; ++i) {
    auto* a = new QAction(QString::fromUtf8(kAzioniRegistro[i][1]), this);
    a->setObjectName(QString::fromLatin1(kAzioniRegistro[i][0]));
    addAction(a);
    azioni_.append(a);
    // The number is captured by value: each action keeps its own, counted from 1 as eseguiAzione()
    // expects.
    const int p = i + 1;
    connect(a, &QAction::triggered, this, [this, p] { eseguiAzione(p); });
  }
  using namespace AzioneRegistro;
  for (int p : {Appendi, Duplica, NotaDiCredito, Elimina}) PopupMenuREGISTRO->addAction(azione(p));
  PopupMenuREGISTRO->addSeparator();
  PopupMenuREGISTRO->addAction(azione(VisualizzaEditor));
  PopupMenuREGISTRO->addSeparator();
  for (int p : {Stampa, 15, 17, 19, 30}) PopupMenuREGISTRO->addAction(azione(p));
  PopupMenuREGISTRO->addSeparator();
  for (int p : {23, 24}) PopupMenuREGISTRO->addAction(azione(p));
  PopupMenuREGISTRO->addSeparator();
  static const char* const kVoci[][2] = {{"MenuItemINCASSOPARCELLA", "Incasso parcella ..."},
                                         {"RegistrazioneParcella1", "Registrazione parcella ..."},
                                         {"MenuItemAVVISOINPARCELLA", "Trasforma avviso di parcella in parcella"},
                                         {"MenuItemPREVENTIVOINAVVISO", "Trasforma preventivo in avviso di parcella"},
                                         {"MenuItemPREVENTIVOINPARCELLA", "Trasforma preventivo in parcella"},
                                         {"Modificamodellidistampa1", "Gestione modelli di stampa ..."},
                                         {"Importaschemadiparcella1", "Gestione schemi di parcella ..."}};
  // kVoci must keep the order of the VoceRegistro numbers from Prima to Ultima, since the position
  // in the table gives the number. The entries start hidden, and aggiornaMenu() shows those the
  // host allows.
  for (int i = 0; i <= VoceRegistro::Ultima - VoceRegistro::Prima; ++i) {
    auto* a = PopupMenuREGISTRO->addAction(QString::fromUtf8(kVoci[i][1]));
    a->setObjectName(QString::fromLatin1(kVoci[i][0]));
    a->setVisible(false);
    addAction(a);
    voci_.append(a);
    const int p = VoceRegistro::Prima + i;
    connect(a, &QAction::triggered, this, [this, p] {
      // Without the host's function the entry does nothing; eseguiOperazione() calls it without
      // testing again.
      if (ingressi().operazioneRegistroSezionale) eseguiOperazione(p);
    });
  }
  menuFatturazioneElettronica();
  PopupMenuREGISTRO->addSeparator();
  PopupMenuREGISTRO->addAction(azione(PersonalizzaLayout));
  // States, captions and visibility are worked out as the menu opens, so they match the row
  // current at that moment.
  connect(PopupMenuREGISTRO, &QMenu::aboutToShow, this, &RegistroFattureForm::aggiornaMenu);
  ToolButtonMENU->setMenu(PopupMenuREGISTRO);
}

void RegistroFattureForm::menuFatturazioneElettronica() {
  MenuFATTURAZIONEELETTRONICA = PopupMenuREGISTRO->addMenu(QStringLiteral("Fatturazione elettronica"));
  QMenu* fe = MenuFATTURAZIONEELETTRONICA;
  fe->setObjectName(QStringLiteral("MenuFATTURAZIONEELETTRONICA"));
  fe->addAction(azione(26));
  fe->addSeparator();
  fe->addAction(azione(27));
  MenuCARTELLE = fe->addMenu(QStringLiteral("Visualizza cartella di archiviazione"));
  MenuCARTELLE->setObjectName(QStringLiteral("MenuVISUALIZZACARTELLA"));
  MenuCARTELLE->addAction(azione(28));
  // Prepared at each opening for the document then current. The table must be open because the
  // session is taken from it.
  connect(MenuCARTELLE, &QMenu::aboutToShow, this, [this] {
    if (TableFATTURE.isActive()) PreparaMenuCartelle(MenuCARTELLE, azione(28), *TableFATTURE.session(), documentoCorrente());
  });
  fe->addSeparator();
  fe->addAction(azione(29));
}

// What the menu offers for the register's view and the row in it.
void RegistroFattureForm::aggiornaMenu() {
  // With no current document the type stays empty, matches neither kind below and hides the
  // electronic-invoice menu.
  const QString tipo = documentoCorrente() > 0 ? TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString() : QString();
  MenuFATTURAZIONEELETTRONICA->menuAction()->setVisible(
      elencoVisibile() && nTipoDocumento == TipoRegistro::Parcelle &&
      (tipo == QLatin1String(ParcellaEmessa) || tipo == QLatin1String(NotaCreditoCliente)));
  azione(17)->setVisible(movimentiVisibili());
  // Only an issued fee note or credit note can change series, and only before it takes a number.
  azione(AzioneRegistro::SpostaInSezionale)
      ->setVisible(elencoVisibile() && nTipoDocumento == TipoRegistro::Parcelle &&
                   (tipo == QLatin1String(ParcellaEmessa) || tipo == QLatin1String(NotaCreditoCliente)));
  azione(AzioneRegistro::Stampa)
      ->setText(nTipoDocumento == TipoRegistro::StudiSettore ? QStringLiteral("Stampa") : QStringLiteral("Stampa ..."));
  for (int p = 1; p <= AzioneRegistro::Numero; ++p) {
    const shared::StatoComando s = statoComando(p, 0);
    azione(p)->setEnabled(s.abilitato);
  }
  for (int p = VoceRegistro::Prima; p <= VoceRegistro::Ultima; ++p) {
    // The host gets the caption by pointer and may reword it for the current document. The text is
    // written back even when the entry is hidden, and serves as the starting caption at the next
    // opening.
    QString didascalia = voce(p)->text();
    const OperazioneRegistro o{p, nTipoDocumento, documentoCorrente(), ImageComboBoxSEZIONALE->currentData().toInt()};
    voce(p)->setVisible(elencoVisibile() && ingressi().voceRegistroVisibile &&
                        ingressi().voceRegistroVisibile(o, &didascalia));
    voce(p)->setText(didascalia);
  }
}

// Commands with a case of their own are handled here; the rest go to the functions the host has
// installed. Menu, double click and Trafficator() all arrive by triggering the action.
void RegistroFattureForm::eseguiAzione(int p) {
  switch (p) {
    case 1:
    case 2:
    case 3: {
      QWidget* e = shared::EditorAttivo();
      // The slot is called by name, so one call serves any focused editor that has cut, copy and
      // paste, whatever its class.
      if (e) QMetaObject::invokeMethod(e, p == 1 ? "cut" : p == 2 ? "copy" : "paste");
      return;
    }
    // One command with three effects: in the picker it confirms the choice, with an editor open it
    // goes on to the editor, and in the list it opens the current document, except in the
    // sector-study view.
    case AzioneRegistro::VisualizzaEditor:
      if (selezione_) {
        ButtonOK->click();
      } else if (!elencoVisibile()) {
        editor->Trafficator(AzioneParcella::VisualizzaEditor);
      } else if (nTipoDocumento != TipoRegistro::StudiSettore && documentoCorrente() > 0) {
        ApriDettaglioParcella();
      }
      return;
    case AzioneRegistro::Trova: return;
    case AzioneRegistro::Stampa:
    case 14:
    case 16:
    case 20:
    case 21:
    case 25:
    case 31: stampaElenchi(p); return;
    case 15: esportaElenco(); return;
    case 17:
      if (movimentiVisibili() && documentoCorrente() > 0)
        shared::ServiziAree::pagineContabili().riepilogoMovimenti(documentoCorrente());
      return;
    case 18: stampaRiepilogo(); return;
    case AzioneRegistro::PersonalizzaLayout:
      // A changed layout is read back through CaricaLayout(), which also reloads the list.
      if (shared::EseguiPersonalizzazioneLayout(GridREGISTROFATTURE->horizontalHeader(), idGrid())) CaricaLayout();
      return;
    default:
      // When the host handles operations with their series, it gets every remaining command.
      // Otherwise EseguiOperazioneRegistro() runs it, and the id of a new document, if any, is
      // fetched separately.
      if (ingressi().operazioneRegistroSezionale) {
        eseguiOperazione(p);
        return;
      }
      if (EseguiOperazioneRegistro(p, nTipoDocumento, documentoCorrente())) {
        const qint64 nuovo = ingressi().documentoCreato ? ingressi().documentoCreato() : 0;
        CaricaElenco();
        if (nuovo > 0) TableFATTURE.locate(QStringLiteral("IDUNICO"), {nuovo});
      }
  }
}

// Hands the host the command with the register kind, the current document and the chosen series,
// then acts on its answer. Both callers first test that the host's function is set.
void RegistroFattureForm::eseguiOperazione(int posizione) {
  OperazioneRegistro o;
  o.posizione = posizione;
  o.tipoRegistro = nTipoDocumento;
  o.documento = documentoCorrente();
  o.sezionale = ImageComboBoxSEZIONALE->currentData().toInt();
  const EsitoOperazioneRegistro e = ingressi().operazioneRegistroSezionale(o);
  // No reload asked for and nothing created: the list and its current row stay as they are.
  if (!e.rileggi && e.creato <= 0) return;
  CaricaElenco();
  // The new document may be missing from the reloaded list, which shows one year and perhaps one
  // series. It is then neither selected nor opened, because ApriDettaglioParcella() works on the
  // current row.
  if (e.creato > 0 && TableFATTURE.locate(QStringLiteral("IDUNICO"), {e.creato})) {
    GridREGISTROFATTURE->selectRow(TableFATTURE.recNo());
    if (e.apriEditor) ApriDettaglioParcella(e.ricalcola, e.tariffa);
  }
}

// Positions count from 1. QList::value() gives a null pointer for one out of range, so callers
// with a number from outside must test the result.
QAction* RegistroFattureForm::azione(int posizione) const { return azioni_.value(posizione - 1); }

// 0 means no document, both for a closed table and for an empty list; the commands test for it
// before they act.
qint64 RegistroFattureForm::documentoCorrente() const {
  return TableFATTURE.isActive() && !TableFATTURE.isEmpty() ? TableFATTURE.value(QStringLiteral("IDUNICO")).toLongLong() : 0;
}

// `editor` is a guarded pointer that becomes null when the editor is deleted. This one test
// decides between list and editor throughout the form.
bool RegistroFattureForm::elencoVisibile() const { return editor.isNull(); }

// The picker has a year of its own, read from its combo, so that choosing there leaves the
// program's accounting year alone. While the combo is still empty the accounting year is used.
int RegistroFattureForm::anno() const {
  if (selezione_) {
    bool ok = false;
    const int a = LookupComboBoxANNO->currentText().toInt(&ok);
    if (ok) return a;
  }
  return shared::AnnoContabile;
}

void RegistroFattureForm::impostaParametri(const shared::ParametriPagina& p) {
  shared::Pagina::impostaParametri(p);
  // A page opened without a document type keeps the register kind it already had.
  if (p.tipoDocumento > 0) nTipoDocumento = p.tipoDocumento;
}

bool RegistroFattureForm::carica() {
  // 0 means no sort order chosen yet, which lets CaricaLayout() take the one stored for the user.
  nLastOrder = 0;
  if (!Inizializza()) return false;
  // The picker can open on a given document. If the list does not contain it, the row chosen by
  // the load stays selected.
  if (selezione_ && nIDFattura > 0) {
    const int r = TableFATTURE.isActive() ? [&] {
      for (int i = 0; i < TableFATTURE.recordCount(); ++i)
        if (TableFATTURE.valueAt(i, TableFATTURE.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong() == nIDFattura)
          return i;
      return -1;
    }()
                                          : -1;
    if (r >= 0) {
      TableFATTURE.moveTo(r);
      GridREGISTROFATTURE->selectRow(r);
    }
  }
  return true;
}

void RegistroFattureForm::aggiornaAnni() {
  // Read before the combo is emptied, because in the picker anno() takes the year from the combo's
  // text.
  const int attuale = anno();
  LookupComboBoxANNO->clear();
  if (!TablePROGRESSIVIANNUALI.isActive()) return;
  TablePROGRESSIVIANNUALI.refresh();
  QList<int> anni;
  for (int i = 0; i < TablePROGRESSIVIANNUALI.recordCount(); ++i)
    anni.append(TablePROGRESSIVIANNUALI.valueAt(i, TablePROGRESSIVIANNUALI.fieldIndex(QStringLiteral("ANNO"))).toInt());
  // The year in use is listed even without a counter row: with rows for 2022 and 2024 and 2023 in
  // use, the combo shows 2022, 2023 and 2024, with 2023 selected.
  if (!anni.contains(attuale)) anni.append(attuale);
  std::sort(anni.begin(), anni.end());
  for (int a : anni) LookupComboBoxANNO->addItem(QString::number(a), a);
  LookupComboBoxANNO->setCurrentIndex(LookupComboBoxANNO->findData(attuale));
}

// Offers to create today's calendar year, not the one selected, when it has no counter row. The
// link stays hidden while an editor is open.
void RegistroFattureForm::aggiornaNuovoAnno() {
  const int oggi = shared::Oggi().year();
  LabelNEWYEAR->setText(QStringLiteral("Crea l'anno contabile ") + QString::number(oggi));
  const bool manca =
      db::scalar(*TableFATTURE.session(), QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {oggi})
          .toInt() == 0;
  LabelNEWYEAR->setVisible(manca && elencoVisibile());
}

// Two paths: for the register kind already on screen it reloads the list and goes back to the
// current document; at the first call, or for another kind, it sets up table, years, series and
// layout again. nTipoDocumento is the kind asked for and nTipoDocumentoAttuale the one shown.
bool RegistroFattureForm::Inizializza() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  LookupComboBoxANNO->setEnabled(true);
  ImageComboBoxSEZIONALE->setEnabled(true);
  if (inizializzato_ && nTipoDocumento == nTipoDocumentoAttuale) {
    const qint64 corrente = documentoCorrente();
    if (!CaricaElenco()) return false;
    if (corrente > 0) TableFATTURE.locate(QStringLiteral("IDUNICO"), {corrente});
  } else {
    // One page serves the register kinds in turn: the kind it leaves keeps the user's
    // layout and sort order, as it does when the program closes.
    if (inizializzato_ && !selezione_ && shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle))
      SalvaLayout(nTipoDocumentoAttuale);
    // The session has to be set before the steps below: the layout, the list and the check for a
    // new year all reach the database through this table.
    TableFATTURE.setSession(&m->SessionDATA);
    TableFATTURE.setMemory(true);
    TableFATTURE.setTableName(memoria());
    // Opened once and kept open while the page passes from one register kind to another.
    if (!TablePROGRESSIVIANNUALI.isActive() &&
        !shared::ApriTabella(TablePROGRESSIVIANNUALI, &m->SessionDATA, DatabaseParcelle(*m),
                             QStringLiteral("PROGRESSIVIANNUALI"), {}, {.solaLettura = true}))
      return false;
    aggiornaAnni();
    cTipoDocumento = TipoDocumentoRegistro(nTipoDocumento);
    TitoloPanelRovivFATTURE->setText(TitoloRegistro(nTipoDocumento));
    PanelSEZIONALE->setVisible(nTipoDocumento == TipoRegistro::Parcelle);
    if (nTipoDocumento == TipoRegistro::Parcelle) {
      shared::CaricaComboSezionali(ImageComboBoxSEZIONALE, true);
      // The series is chosen before CaricaLayout(), because the list loaded there is filtered by
      // it.
      ImageComboBoxSEZIONALE->setCurrentIndex(ImageComboBoxSEZIONALE->findData(1));
    }
    // Cleared after SalvaLayout() has stored the order of the kind being left and before
    // CaricaLayout() reads that of the new one. Otherwise the old order would carry over.
    nLastOrder = 0;
    inizializzato_ = true;
    CaricaLayout();
    // Updated last: until here it still names the kind whose layout was on the grid.
    nTipoDocumentoAttuale = nTipoDocumento;
  }
  LabelTORNA->setText(QStringLiteral("Torna al ") + TitoloRegistro(nTipoDocumento).trimmed().toLower());
  LabelTORNA->setVisible(!elencoVisibile());
  aggiornaNuovoAnno();
  return true;
}

// Applies the user's columns, or the defaults of the register kind when there is no user or
// nothing stored, and loads the list in the stored order.
void RegistroFattureForm::CaricaLayout() {
  const qint64 utente = utenteCorrente();
  const QVariant ordine =
      db::scalar(*TableFATTURE.session(), QStringLiteral("SELECT LASTORDER FROM GRIDLAYOUT WHERE IDGRID = ? AND IDUTENTE = ?"),
                 {idGrid(), utente});
  const bool trovato = utente > 0 && shared::CaricaLayoutGriglia(GridREGISTROFATTURE, idGrid());
  if (trovato) {
    // An order already chosen in this session wins over the stored one, for example after the
    // layout dialog.
    if (nLastOrder == 0) nLastOrder = ordine.toInt();
  } else {
    shared::ApplicaLayoutGriglia(GridREGISTROFATTURE, SettaggiPredefinitiRegistro(nTipoDocumento), {});
  }
  CaricaElenco();
}

bool RegistroFattureForm::movimentiVisibili() const {
  // The journal movements of a fee note: double-entry accounting only, right 10 at level 1.
  const auto& partitaDoppia = shared::ServiziAree::stampe().partitaDoppia;
  // With no partitaDoppia function installed, accounting counts as double-entry. The
  // riepilogoMovimenti function must be there, since eseguiAzione() calls it on the strength of
  // this test.
  return nTipoDocumento == TipoRegistro::Parcelle && elencoVisibile() &&
         bool(shared::ServiziAree::pagineContabili().riepilogoMovimenti) &&
         shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, shared::LivelloVisualizza) &&
         (!partitaDoppia || partitaDoppia());
}

// The one description of what the list holds, used for the screen and, with a payment condition
// added, for the prints. Outside the fee-note register the series is 0, whatever the hidden combo
// contains.
RichiestaElenco RegistroFattureForm::richiestaCorrente() const {
  RichiestaElenco r;
  r.tipo = nTipoDocumento;
  r.anno = anno();
  r.soggetto = nIDSoggetto;
  r.notaCreditoPA = lCallFromNCPA;
  r.sezionale = nTipoDocumento == TipoRegistro::Parcelle ? ImageComboBoxSEZIONALE->currentData().toInt() : 0;
  r.ordine = nLastOrder;
  return r;
}

void RegistroFattureForm::stampaElenchi(int posizione) {
  StampaElencoRegistro s;
  s.tipoRegistro = nTipoDocumento;
  s.tuttiISezionali = nTipoDocumento == TipoRegistro::Parcelle && ImageComboBoxSEZIONALE->currentData().toInt() == 0;
  // This print is given no memory table, so it comes before the empty-list check and runs even
  // when the list shows nothing.
  if (posizione == 20 && nTipoDocumento == TipoRegistro::Avvisi) {
    s.tipo = StampaElencoRegistro::ScadenzarioAvvisi;
    EseguiStampaElencoRegistro(s);
    return;
  }
  if (!TableFATTURE.isActive() || TableFATTURE.isEmpty()) return;
  s.memoria = memoria();
  // These four print the rows on screen as they are, so they get the list's own memory table.
  switch (posizione) {
    case 14: s.tipo = StampaElencoRegistro::RitenuteAcconto; EseguiStampaElencoRegistro(s); return;
    case 16: s.tipo = StampaElencoRegistro::ContributiPrevidenziali; EseguiStampaElencoRegistro(s); return;
    case 25: s.tipo = StampaElencoRegistro::DettaglioIncarichi; EseguiStampaElencoRegistro(s); return;
    case 31: s.tipo = StampaElencoRegistro::RiepilogoIsa; EseguiStampaElencoRegistro(s); return;
    default: break;
  }
  if (nTipoDocumento == TipoRegistro::StudiSettore) {
    s.tipo = StampaElencoRegistro::StudiSettore;
    s.righe = TableFATTURE.recordCount();
    EseguiStampaElencoRegistro(s);
    return;
  }
  // The print set: the list's own statement again, with the print's condition.
  RichiestaElenco r = richiestaCorrente();
  // Command 20 takes the documents still to be collected, 21 the collected ones, and 12 all of
  // them.
  r.saldo = posizione == 20 ? RichiestaElenco::DaIncassare
          : posizione == 21 ? RichiestaElenco::Incassati
                            : RichiestaElenco::Tutti;
  db::Session& dati = *TableFATTURE.session();
  // A second memory table, so that the list on screen and its current row are not disturbed. It is
  // dropped both after a failed load and after the print.
  const QString insieme = QStringLiteral("TMPFATTURE_3");
  QString errore;
  if (!CaricaElencoFatture(dati, r, insieme, &errore)) {
    dati.dropMemoryTable(insieme);
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return;
  }
  s.memoria = insieme;
  if (posizione == 20) {
    s.tipo = StampaElencoRegistro::ScadenzarioContabile;
  } else {
    s.tipo = StampaElencoRegistro::ElencoFatture;
    // The list of collected documents (21) shows the case and leaves out the detailed totals; the
    // full list (12) does the opposite.
    s.soloIncassati = posizione == 21;
    s.totaliDettagliati = posizione != 21;
    s.conPratica = posizione == 21;
    s.tipoRiepilogo = 1;
  }
  EseguiStampaElencoRegistro(s);
  dati.dropMemoryTable(insieme);
}

void RegistroFattureForm::stampaRiepilogo() {
  if (nTipoDocumento == TipoRegistro::StudiSettore || !TableFATTURE.isActive() || TableFATTURE.isEmpty()) return;
  StampaElencoRegistro s;
  s.tipo = StampaElencoRegistro::ElencoFatture;
  s.tipoRegistro = nTipoDocumento;
  // Unlike the lists above, the summary works on the memory table already loaded for the screen.
  s.memoria = memoria();
  s.riepilogo = true;
  s.tuttiISezionali = nTipoDocumento == TipoRegistro::Parcelle && ImageComboBoxSEZIONALE->currentData().toInt() == 0;
  s.totaliDettagliati = nTipoDocumento == TipoRegistro::Parcelle;
  s.tipoRiepilogo = nTipoDocumento;
  EseguiStampaElencoRegistro(s);
}

void RegistroFattureForm::esportaElenco() {
  if (!TableFATTURE.isActive() || TableFATTURE.isEmpty()) return;
  GridREGISTROFATTURE->setToolTip(TitoloRegistro(nTipoDocumento).trimmed());
  shared::EsportaGrigliaInExcel(GridREGISTROFATTURE);
}

// Reads the documents again into a new memory table and puts a new model on the grid. A column
// number means a click on that header; without one the current order is kept if still valid. The
// current row is lost, so callers that need it locate the document afterwards.
bool RegistroFattureForm::CaricaElenco(int colonna) {
  // Widths and visible columns are taken before the model is replaced, to be put back after it.
  const QString settaggi = shared::SettaggiGriglia(GridREGISTROFATTURE);
  const QString dim = shared::DimensioniGriglia(GridREGISTROFATTURE);
  auto nascosta = [this](int c) { return GridREGISTROFATTURE->isColumnHidden(c); };
  // A click derives the new order from the old one and the column. Any other reload checks the
  // order against the hidden columns, as the column it refers to may no longer be shown.
  nLastOrder = colonna >= 0 ? OrdineDopoClic(nLastOrder, colonna) : OrdineValido(nLastOrder, nascosta);
  const RichiestaElenco r = richiestaCorrente();
  GridREGISTROFATTURE->setUpdatesEnabled(false);
  // The table is closed first because its memory table is about to be made again under the same
  // name.
  TableFATTURE.close();
  QString errore;
  // The table is opened only if the load worked, so the error text belongs to the step that
  // failed.
  const bool ok = CaricaElencoFatture(*TableFATTURE.session(), r, memoria(), &errore) && TableFATTURE.open(&errore);
  // The memory table is made again: a model of its own over the new one.
  auto* vecchio = modello_;
  modello_ = new shared::ModelloTabella(&TableFATTURE, colonne_, this);
  // The new model goes on the grid before the old one is deleted, so the view does not point to a
  // destroyed model in between.
  GridREGISTROFATTURE->impostaModello(modello_);
  delete vecchio;
  // A reset of the model must not lose the user's columns.
  shared::ApplicaLayoutGriglia(GridREGISTROFATTURE, settaggi, dim);
  for (int i : {7, 8, 15}) GridREGISTROFATTURE->setColumnHidden(i, true);
  aggiornaFrecce();
  // Drawing is switched on again before the error message, otherwise the grid would stay blank
  // behind it.
  GridREGISTROFATTURE->setUpdatesEnabled(true);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere l'elenco dei documenti"), errore);
  else if (!TableFATTURE.isEmpty()) GridREGISTROFATTURE->selectRow(TableFATTURE.recNo());
  // The sector-study view follows the current document with its codes.
  const bool studi = nTipoDocumento == TipoRegistro::StudiSettore && !selezione_;
  PanelSTUDIDISETTORE->setVisible(studi);
  if (studi) {
    // A Qt view gets a new selection model with each new model, so the connection is made again at
    // every reload.
    connect(GridREGISTROFATTURE->selectionModel(), &QItemSelectionModel::currentRowChanged, PanelSTUDIDISETTORE,
            [this] { PanelSTUDIDISETTORE->carica(documentoCorrente()); });
    // The signal covers later moves; the row current now has to be loaded by hand. On an empty
    // list the panel receives 0.
    PanelSTUDIDISETTORE->carica(documentoCorrente());
  }
  return ok;
}

void RegistroFattureForm::aggiornaFrecce() {
  // The order is the column counted from 1, negative when descending: 3 marks section 2 ascending,
  // -3 the same section descending. 0 gives section -1, for which Qt shows no arrow.
  GridREGISTROFATTURE->horizontalHeader()->setSortIndicator(std::abs(nLastOrder) - 1,
                                                            nLastOrder < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RegistroFattureForm::cambioAnno() {
  bool ok = false;
  const int a = LookupComboBoxANNO->currentText().toInt(&ok);
  if (!ok) return;
  // In the register the choice becomes the accounting year of the whole program; in the picker it
  // just filters the list.
  if (!selezione_) shared::AnnoContabile = a;
  if (inizializzato_) CaricaElenco();
}

// Opens the current document in the grid's place. False when an editor is already open, no
// document is current or the editor could not load. The optional steps run once the editor is in
// place: first the totals, then a tariff or decree wizard.
bool RegistroFattureForm::ApriDettaglioParcella(bool ricalcola, int tariffa) {
  if (!elencoVisibile() || documentoCorrente() <= 0) return false;
  auto* f = new ParcellaForm(PanelCONTAINER);
  f->nIDParcella = documentoCorrente();
  f->lPanelTOPVisible = true;
  // `editor` is not set yet, so after a failed load the form is still in list mode and nothing has
  // to be undone.
  if (!f->FormShow()) {
    delete f;
    return false;
  }
  // From this line elencoVisibile() is false and commands go to the editor.
  editor = f;
  PanelCONTAINER->addWidget(f);
  PanelCONTAINER->setCurrentWidget(f);
  // Year and series are locked while the editor is open, so the list beneath keeps the document it
  // was opened from.
  LookupComboBoxANNO->setEnabled(false);
  ImageComboBoxSEZIONALE->setEnabled(false);
  LabelTORNA->setVisible(true);
  LabelNEWYEAR->setVisible(false);
  ToolButtonMENU->setMenu(f->PopupMenuPARCELLA);
  if (ricalcola) f->Calcoli();
  // Codes 1 to 8 add lines from a tariff and 9 to 11 start the decree wizard of that kind; any
  // other value, such as 0, adds nothing.
  if (tariffa >= 1 && tariffa <= 8) {
    f->aggiungiDaTariffario(tariffa);
  } else if (tariffa >= 9 && tariffa <= 11) {
    f->calcoloDecreto(tariffa);
  }
  return true;
}

bool RegistroFattureForm::scriviInUscita() { return editor ? editor->scriviInUscita() : Pagina::scriviInUscita(); }

// Removes the editor and brings back the list, its controls and its menu. It does not ask whether
// pending input can be written: LabelTORNAClick() does that first. Returns the document that was
// open, or 0, so the caller can find its row again.
qint64 RegistroFattureForm::chiudiDettaglio() {
  qint64 documento = 0;
  if (editor) {
    // Taken before the editor is deleted. Deleting it clears the guarded pointer, which puts the
    // form back in list mode.
    documento = editor->nIDParcella;
    editor->FormDestroy();
    PanelCONTAINER->removeWidget(editor);
    delete editor.data();
  }
  PanelCONTAINER->setCurrentWidget(GridREGISTROFATTURE);
  LookupComboBoxANNO->setEnabled(true);
  ImageComboBoxSEZIONALE->setEnabled(true);
  LabelTORNA->setVisible(false);
  ToolButtonMENU->setMenu(PopupMenuREGISTRO);
  return documento;
}

void RegistroFattureForm::aggiorna() {
  if (editor) chiudiDettaglio();
  Inizializza();
}

void RegistroFattureForm::LabelTORNAClick() {
  // A value that cannot be written keeps the user in the editor, with its message.
  if (editor && !editor->scriviInUscita()) return;
  // The editor goes before the reload because aggiornaNuovoAnno() shows its link in list mode
  // alone. The document is then selected again if the list still holds it; one moved to another
  // year by its date may not be there.
  const qint64 documento = chiudiDettaglio();
  // A document moved into a new year by its date brought that year's counter row.
  aggiornaAnni();
  CaricaElenco();
  aggiornaNuovoAnno();
  if (documento > 0 && TableFATTURE.locate(QStringLiteral("IDUNICO"), {documento}))
    GridREGISTROFATTURE->selectRow(TableFATTURE.recNo());
  GridREGISTROFATTURE->setFocus();
}

bool RegistroFattureForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == LabelTORNA) {
      LabelTORNAClick();
      return true;
    }
    if (o == LabelNEWYEAR) {
      // The years may have changed in that window, so both the combo and the link are brought up
      // to date.
      EseguiTabellaProgressiviAnnuali();
      aggiornaAnni();
      aggiornaNuovoAnno();
      return true;
    }
  }
  return shared::Pagina::eventFilter(o, e);
}

// Commands that act on the current row; statoComando() disables them when the list is empty. 26 to
// 30 are the electronic-invoice commands and the move to another series.
bool RegistroFattureForm::richiedeDocumento(int p) const {
  return p == AzioneRegistro::Duplica || p == AzioneRegistro::Elimina || p == AzioneRegistro::VisualizzaEditor ||
         p == AzioneRegistro::NotaDiCredito || p == 17 || p == 19 || p == 24 || (p >= 26 && p <= 30);
}

// A non-zero variant replaces the command number in list mode. With an editor open the variant is
// ignored and the number is read as an editor position, 1 to 25: command 30 moves a document to
// another series in the list, but is not handled while an editor is open.
shared::StatoComando RegistroFattureForm::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  const int p = variante ? variante : comando;
  if (!elencoVisibile()) {
    s.gestito = comando >= 1 && comando <= AzioneParcella::Numero;
    if (s.gestito) {
      QAction* a = editor->azione(comando);
      s.abilitato = a && a->isEnabled();
      s.visibile = a && a->isVisible();
    }
    return s;
  }
  s.gestito = p >= 1 && p <= AzioneRegistro::Numero;
  if (!s.gestito) return s;
  const bool vuoto = documentoCorrente() <= 0;
  s.abilitato = !soloEditor(p) && p != AzioneRegistro::Trova && !(richiedeDocumento(p) && vuoto);
  if (nTipoDocumento == TipoRegistro::StudiSettore) s.abilitato = s.abilitato && comandoStudiSettore(p);
  if (p == AzioneRegistro::NotaDiCredito) s.abilitato = s.abilitato && nTipoDocumento == TipoRegistro::Parcelle;
  // The number is read only if the command is still enabled, hence with a current document. A
  // document that already has a number stays in its series.
  if (p == AzioneRegistro::SpostaInSezionale)
    s.abilitato = s.abilitato && nTipoDocumento == TipoRegistro::Parcelle &&
                  TableFATTURE.value(QStringLiteral("NUMDOCUMENTO")).toLongLong() == 0;
  if (p == AzioneRegistro::Stampa || p == 15) s.abilitato = s.abilitato && TableFATTURE.isActive() && !TableFATTURE.isEmpty();
  return s;
}

bool RegistroFattureForm::Trafficator(int comando, int variante) {
  if (!elencoVisibile()) return editor->Trafficator(comando);
  const int p = variante ? variante : comando;
  QAction* a = azione(p);
  // Asks for the state as it is now; the action's own flag dates from the last time the menu
  // opened. True means the command was passed on, not that it succeeded.
  if (!a || !statoComando(comando, variante).abilitato) return false;
  a->trigger();
  return true;
}

shared::FattiPagina RegistroFattureForm::fatti() const {
  shared::FattiPagina f;
  f.elencoVisibile = elencoVisibile();
  f.tipoDocumento = nTipoDocumento;
  // The type in the editor is reported only once its table is open. The ids further down come from
  // the list, which keeps its current row while the editor covers it.
  f.editorParcella = !elencoVisibile() && editor->TableFATTURE.isActive();
  if (f.editorParcella) f.tipoDocumentoParcella = editor->TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString();
  // The focused document and its client, for the engagement wizard.
  f.idDocumentoSelezionato = documentoCorrente();
  if (f.idDocumentoSelezionato > 0) f.idClienteDocumento = TableFATTURE.value(QStringLiteral("CODICECLIENTE")).toLongLong();
  return f;
}

QMenu* RegistroFattureForm::menuOperazioni() { return elencoVisibile() ? PopupMenuREGISTRO : editor->PopupMenuPARCELLA; }

QWidget* RegistroFattureForm::focusPredefinito() const { return GridREGISTROFATTURE; }

// Takes the kind as a parameter because, when the page changes kind, nTipoDocumento already holds
// the next one while the grid still has the layout of the kind being left.
void RegistroFattureForm::SalvaLayout(int tipo) {
  const qint64 utente = utenteCorrente();
  if (utente <= 0) return;
  // Grid ids are the register kind plus 2, so kind 1 is stored under 3.
  const int griglia = tipo + 2;
  shared::SalvaLayoutGriglia(GridREGISTROFATTURE, griglia, SettaggiPredefinitiRegistro(tipo));
  // An UPDATE changes nothing when the user's row is missing, so it comes after the layout has
  // been saved.
  TableFATTURE.session()->execute(QStringLiteral("UPDATE GRIDLAYOUT SET LASTORDER = ? WHERE IDGRID = ? AND IDUTENTE = ?"),
                                  {nLastOrder, griglia, utente});
}

// May be called more than once: the flag cleared at the end turns the destructor's call, after an
// explicit one, into nothing. Without the right to change fee notes the whole closing is skipped.
void RegistroFattureForm::FormDestroy() {
  if (!inizializzato_ || !shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle)) return;
  if (editor) LabelTORNAClick();
  db::Session& dati = *TableFATTURE.session();
  dati.execute(QStringLiteral("UPDATE PARAMETRI SET LASTANNOCONTABILE = ?"), {shared::AnnoContabile});
  // The picker leaves the user's stored layout as it was.
  if (!selezione_) SalvaLayout(nTipoDocumentoAttuale);
  // Closed before its memory table is dropped.
  TableFATTURE.close();
  dati.dropMemoryTable(memoria());
  inizializzato_ = false;
}

// Runs the register as a modal picker and returns the chosen document, or 0 when the list cannot
// be loaded or the user leaves without choosing.
qint64 EseguiRegistroFatture(int tipo, qint64 documento, qint64 soggetto, bool notaCreditoPA) {
  shared::DatiMainForm* m = shared::MainForm();
  DialogoParcella d(m ? m->finestra : nullptr);
  d.setObjectName(QStringLiteral("RegistroFattureDialog"));
  d.setWindowTitle(QStringLiteral("Registro fatture"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new RegistroFattureForm(true, &d);
  // The filters must be set before carica(), which reads them for the first load and to find the
  // document to start from.
  f->nTipoDocumento = tipo;
  f->nIDFattura = documento;
  f->nIDSoggetto = soggetto;
  f->lCallFromNCPA = notaCreditoPA;
  l->addWidget(f);
  // Both buttons arrive here; OK on an empty list leaves nResult at 0 and so counts as a cancel.
  QObject::connect(f, &RegistroFattureForm::sceltaFatta, &d, [&d, f] { f->nResult > 0 ? d.accept() : d.reject(); });
  d.resize(900, 560);
  d.primaDiUscire = [f] { return f->scriviInUscita(); };
  if (!f->carica()) return 0;
  d.exec();
  // The dialog's result decides, so leaving with Esc gives 0.
  const qint64 scelto = d.result() == QDialog::Accepted ? f->nResult : 0;
  // Closes the table and drops its memory table at once; the destructor's later call then finds
  // nothing to do.
  f->FormDestroy();
  return scelto;
}

namespace {

// The editor as a page of its own (a document opened from another page or new).
class PaginaParcella : public shared::Pagina {
 public:
  explicit PaginaParcella(int tipo) : shared::Pagina(tipo) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    editor_ = new ParcellaForm(this);
    l->addWidget(editor_);
  }
  bool carica() override {
    // The page's parameters must reach the editor before FormShow(), which opens the document they
    // name.
    editor_->nIDParcella = parametri().idParcella;
    editor_->lPanelTOPVisible = parametri().pannelloSuperiore;
    return editor_->FormShow();
  }
  // Reads the document again and then runs the totals, so the amounts shown match the lines just
  // read.
  void aggiorna() override { editor_->Inizializza(), editor_->Calcoli(); }
  void primaDellaChiusura() override { editor_->FormDestroy(); }
  bool scriviInUscita() override { return editor_->scriviInUscita(); }
  bool Trafficator(int comando, int) override { return editor_->Trafficator(comando); }
  // The variant is ignored, as the editor has a single set of positions; a number without an
  // action is reported as not handled.
  shared::StatoComando statoComando(int comando, int) const override {
    shared::StatoComando s;
    QAction* a = editor_->azione(comando);
    s.gestito = a != nullptr;
    s.abilitato = a && a->isEnabled();
    return s;
  }
  shared::FattiPagina fatti() const override {
    shared::FattiPagina f;
    f.editorParcella = editor_->TableFATTURE.isActive();
    if (f.editorParcella) f.tipoDocumentoParcella = editor_->TableFATTURE.value(QStringLiteral("TIPODOCUMENTO")).toString();
    return f;
  }
  QMenu* menuOperazioni() override { return editor_->PopupMenuPARCELLA; }

 private:
  ParcellaForm* editor_;
};

}  // namespace

// Registers how each page is made, without making one. The two single-document kinds share a
// class, and each function keeps its own copy of the kind because the loop variable does not
// outlive the loop.
void registraPagineParcelle() {
  shared::RegistroPagine::registra(shared::TipoPagina::RegistroFatture,
                                   [] { return std::make_unique<RegistroFattureForm>(); });
  for (int tipo : {shared::TipoPagina::ParcellaDaRegistro, shared::TipoPagina::ParcellaNuova})
    shared::RegistroPagine::registra(tipo, [tipo] { return std::make_unique<PaginaParcella>(tipo); });
}

}  // namespace feenotes
