/*
 * Edits one stored line of a document or template in a modal window. The constructor only builds
 * the widgets; EseguiDettaglioSpecifica sets the keys and FormShow then loads the row and binds
 * it, so those steps must keep their order. Typed values and results imported from the tariff
 * calculator gather in the edit buffer of TableDETTAGLI until OK writes them, while the decree
 * wizards work on the stored row and force a save first. Write access is decided when the table is
 * opened, and the buttons that change data test it again. Closing the window goes through done().
 */
#include "feenotes/DettaglioSpecifica.h"

#include "feenotes/SessioneParcelle.h"

#include "feenotes/AltriDatiGestionali.h"
#include "feenotes/CostantiParcella.h"
#include "feenotes/Ingressi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelezioneConto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Item names and captions are parallel arrays: entry i belongs to tariff code i + 1, so the first
// is code 1 and the eighth code 8. barraPulsanti walks both with one index up to 8, so they must
// keep the same length and order.
const char* const kVoceTariffario[] = {"ItemTARIFFARIOGEOMETRI", "ItemTARIFFARIOARCHING",      "ItemTARIFFARIOPERITI",
                                       "ItemTARIFFARIOOOPP",     "ItemTARIFFARIOGIUDIZIARIO", "ItemTARIFFARIOURBANISTICO",
                                       "ItemTARIFFARIOLIBERO",   "ItemTARIFFARIOVQT"};
// The menu's own captions, which differ from the prompt's in two places.
const char* const kTitoloTariffario[] = {
    "Tariffario Geometri (L. 144/1949 e succ. agg.ti)",
    "Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)",
    "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)",
    "Tariffario Opere Pubbliche (D.M. 4 aprile 2001)",
    "Tariffario Giudiziario (D.M. 30 maggio 2002)",
    "Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)",
    "Tariffario libero",
    "Tariffario Collegio dei Geometri di Ostrenia e Provincia"};

template <typename W>
W* crea(QWidget* parent, const char* nome) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

// Tabs are numbered by the order of these calls: amounts 0, tax data 1, discount text 2, e-invoice
// 3, sector studies 4. setTabVisible uses those numbers, so a page added in between shifts them.
QWidget* pagina(QTabWidget* schede, const QString& titolo) {
  auto* p = new QWidget(schede);
  schede->addTab(p, titolo);
  return p;
}

QString aiutoFatturaElettronica(const char* testo) {
  return QStringLiteral("Fatturazione elettronica.\r\n\r\n") + QString::fromUtf8(testo);
}

}  // namespace

DettaglioSpecificaForm::DettaglioSpecificaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DettaglioSpecificaForm"));
  setWindowTitle(QStringLiteral("Dettaglio specifica"));
  auto* radice = new QVBoxLayout(this);
  DBMemoDESCRIZIONE = crea<QPlainTextEdit>(this, "DBMemoDESCRIZIONE");
  DBMemoDESCRIZIONE->setMinimumHeight(90);
  radice->addWidget(DBMemoDESCRIZIONE);
  PageControl = crea<QTabWidget>(this, "PageControl");
  radice->addWidget(PageControl);
  // The pages and the button bar must exist before the connections below, which use widgets they
  // create; the account field's search action is taken as its first and only one.
  paginaImporti();
  paginaFiscale();
  paginaFatturaElettronica();
  radice->addLayout(barraPulsanti());
  connect(ButtonOK, &QPushButton::clicked, this, &DettaglioSpecificaForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &DettaglioSpecificaForm::ButtonANNULLAClick);
  connect(SpeedButtonTARIFFARIO, &QPushButton::clicked, this, &DettaglioSpecificaForm::SpeedButtonTARIFFARIOClick);
  connect(SpeedButtonDM1402012, &QPushButton::clicked, this,
          [this] { wizard(int(CodiceTariffa::DM1402012)); });
  connect(SpeedButtonDM1432013, &QPushButton::clicked, this,
          [this] { wizard(int(CodiceTariffa::DM1432013)); });
  connect(DBButtonEditCODICEALFACP->actions().constFirst(), &QAction::triggered, this,
          &DettaglioSpecificaForm::sceltaConto);
  connect(DBButtonEditCODICEALFACP, &QLineEdit::editingFinished, this, &DettaglioSpecificaForm::contoDigitato);
  resize(620, 460);
}

void DettaglioSpecificaForm::paginaImporti() {
  auto* importi = new QFormLayout(pagina(PageControl, QStringLiteral("Importi ")));
  DBImageComboBoxTIPOLOGIA = crea<QComboBox>(this, "DBImageComboBoxTIPOLOGIA");
  importi->addRow(QStringLiteral(" Tipologia:"), DBImageComboBoxTIPOLOGIA);
  DBTextEditCOMPENSOLORDO = crea<QLineEdit>(this, "DBTextEditCOMPENSOLORDO");
  LabelVACAZIONE = crea<QLabel>(this, "LabelVACAZIONE");
  // Hidden until mostraVacazione finds an amount to show. QLabel has no double-click signal, so
  // the form watches the label through an event filter, which opens the edit of that amount.
  LabelVACAZIONE->setVisible(false);
  LabelVACAZIONE->installEventFilter(this);
  auto* lordo = new QHBoxLayout;
  lordo->addWidget(DBTextEditCOMPENSOLORDO);
  lordo->addWidget(LabelVACAZIONE);
  importi->addRow(QStringLiteral(" Lordo:"), lordo);
  DBImageComboBoxTIPOSCONTO = crea<QComboBox>(this, "DBImageComboBoxTIPOSCONTO");
  DBTextEditSCONTO = crea<QLineEdit>(this, "DBTextEditSCONTO");
  DBTextEditSCONTOPERC = crea<QLineEdit>(this, "DBTextEditSCONTOPERC");
  LabelPERC = crea<QLabel>(this, "LabelPERC");
  auto* sconto = new QHBoxLayout;
  sconto->addWidget(DBTextEditSCONTO);
  sconto->addWidget(DBTextEditSCONTOPERC);
  sconto->addWidget(LabelPERC);
  // The combo takes the place of the row label: its entries are the captions "Sconto %:" and
  // "Sconto €:", so choosing one also decides which of the two fields is typed.
  importi->addRow(DBImageComboBoxTIPOSCONTO, sconto);
  DBTextEditCOMPENSONETTO = crea<QLineEdit>(this, "DBTextEditCOMPENSONETTO");
  DBTextEditCOMPENSONETTO->setReadOnly(true);
  importi->addRow(QStringLiteral(" Netto:"), DBTextEditCOMPENSONETTO);
  DBCheckBoxCONGLOBAMENTO = crea<QCheckBox>(this, "DBCheckBoxCONGLOBAMENTO");
  DBCheckBoxCONGLOBAMENTO->setText(QStringLiteral("Considerare nel conglobamento spese"));
  importi->addRow(DBCheckBoxCONGLOBAMENTO);
}

// Tax and accounting data, and the discount's description.
void DettaglioSpecificaForm::paginaFiscale() {
  auto* fiscali = new QFormLayout(pagina(PageControl, QStringLiteral("Dati fiscali e contabili ")));
  DBLookupComboBoxCODICEIVA = crea<QComboBox>(this, "DBLookupComboBoxCODICEIVA");
  fiscali->addRow(QStringLiteral(" Codice aliquota IVA:"), DBLookupComboBoxCODICEIVA);
  DBCheckBoxCALCOLARA = crea<QCheckBox>(this, "DBCheckBoxCALCOLARA");
  DBCheckBoxCALCOLARA->setText(QStringLiteral("Operazione soggetta a Ritenuta d'Acconto"));
  DBCheckBoxCALCOLACASSA = crea<QCheckBox>(this, "DBCheckBoxCALCOLACASSA");
  DBCheckBoxCALCOLACASSA->setText(QStringLiteral("Operazione soggetta a Cassa di previdenza"));
  DBCheckBoxCALCOLAINPS = crea<QCheckBox>(this, "DBCheckBoxCALCOLAINPS");
  DBCheckBoxCALCOLAINPS->setText(QStringLiteral("Operazione soggetta Contributo INPS"));
  fiscali->addRow(DBCheckBoxCALCOLARA);
  fiscali->addRow(DBCheckBoxCALCOLACASSA);
  fiscali->addRow(DBCheckBoxCALCOLAINPS);
  DBButtonEditCODICEALFACP = crea<QLineEdit>(this, "DBButtonEditCODICEALFACP");
  DBButtonEditCODICEALFACP->addAction(shared::Icona(QStringLiteral("edit-find")), QLineEdit::TrailingPosition)
      ->setToolTip(QStringLiteral("Seleziona conto dal piano dei conti"));
  LabelCONTO = crea<QLabel>(this, "LabelCONTO");
  auto* conto = new QHBoxLayout;
  conto->addWidget(DBButtonEditCODICEALFACP);
  conto->addWidget(LabelCONTO, 1);
  fiscali->addRow(QStringLiteral(" Contropartita:"), conto);

  DBMemoDESCSCONTO = crea<QPlainTextEdit>(this, "DBMemoDESCSCONTO");
  auto* descSconto = new QVBoxLayout(pagina(PageControl, QStringLiteral("Descrizione per sconto ")));
  descSconto->addWidget(DBMemoDESCSCONTO);
}

// The e-invoice's references, and the sector studies' page kept hidden.
void DettaglioSpecificaForm::paginaFatturaElettronica() {
  auto* fe = new QFormLayout(pagina(PageControl, QStringLiteral("Dati fattura elettronica ")));
  DBButtonEditRIFAMM = crea<QLineEdit>(this, "DBButtonEditRIFAMM");
  DBButtonEditRIFAMM->addAction(shared::Icona(QStringLiteral("help-about")), QLineEdit::TrailingPosition)
      ->setObjectName(QStringLiteral("AiutoRIFAMM"));
  fe->addRow(QStringLiteral(" Riferimento amministrazione:"), DBButtonEditRIFAMM);
  DBButtonEditALTRIDATIGESTIONALI = crea<QLineEdit>(this, "DBButtonEditALTRIDATIGESTIONALI");
  DBButtonEditALTRIDATIGESTIONALI->setReadOnly(true);
  QAction* modificaAltri = DBButtonEditALTRIDATIGESTIONALI->addAction(shared::Icona(QStringLiteral("document-edit")),
                                                                      QLineEdit::TrailingPosition);
  modificaAltri->setObjectName(QStringLiteral("ModificaALTRIDATIGESTIONALI"));
  QAction* aiutoAltri =
      DBButtonEditALTRIDATIGESTIONALI->addAction(shared::Icona(QStringLiteral("help-about")), QLineEdit::TrailingPosition);
  fe->addRow(QStringLiteral(" Altri dati gestionali:"), DBButtonEditALTRIDATIGESTIONALI);
  pagina(PageControl, QStringLiteral("Studi di settore "));
  PageControl->setTabVisible(4, false);
  connect(DBButtonEditRIFAMM->actions().constFirst(), &QAction::triggered, this, [] {
    shared::MostraMessaggio(aiutoFatturaElettronica(
        "Indicare - qualora venga fornito - l'eventuale riferimento utile al destinatario per automatizzare la "
        "gestione amministrativa dell'operazione in fattura (capitolo di spesa, conto economico)"));
  });
  connect(aiutoAltri, &QAction::triggered, this, [] {
    shared::MostraMessaggio(aiutoFatturaElettronica(
        "Indicare - qualora vengano richieste - informazioni utili ai fini amministrativi, gestionali etc"));
  });
  connect(modificaAltri, &QAction::triggered, this, &DettaglioSpecificaForm::altriDatiGestionali);
}

// The tariff buttons, OK and Annulla.
QHBoxLayout* DettaglioSpecificaForm::barraPulsanti() {
  auto* pulsanti = new QHBoxLayout;
  SpeedButtonDM1432013 = crea<QPushButton>(this, "SpeedButtonDM1432013");
  SpeedButtonDM1432013->setText(QStringLiteral("DM 143/2013"));
  SpeedButtonDM1402012 = crea<QPushButton>(this, "SpeedButtonDM1402012");
  SpeedButtonDM1402012->setText(QStringLiteral("DM 140/2012"));
  SpeedButtonTARIFFARIO = crea<QPushButton>(this, "SpeedButtonTARIFFARIO");
  SpeedButtonTARIFFARIO->setText(QStringLiteral("Tariffario"));
  SpeedButtonTARIFFARI = crea<QPushButton>(this, "SpeedButtonTARIFFARI");
  SpeedButtonTARIFFARI->setText(QStringLiteral("Tariffari "));
  PopupMenuTARIFFARI = crea<QMenu>(this, "PopupMenuTARIFFARI");
  for (int i = 0; i < 8; ++i) {
    QAction* a = PopupMenuTARIFFARI->addAction(QString::fromUtf8(kTitoloTariffario[i]));
    a->setObjectName(QString::fromLatin1(kVoceTariffario[i]));
    a->setCheckable(true);
    // Inside the class this name is the member function, which asks before replacing the line, and
    // not the namespace function that opens the calculator.
    connect(a, &QAction::triggered, this, [this, i] { CallTariffario(i + 1); });
  }
  // The line's own tariff is ticked (the guideline's item never is).
  connect(PopupMenuTARIFFARI, &QMenu::aboutToShow, this, [this] {
    // Triggering a checkable item flips its tick, so the ticks are set afresh each time the menu
    // opens. TIPO 3 ticks the third item; with 0 or 8 none is ticked.
    const int tipo = intero("TIPO");
    const QList<QAction*> voci = PopupMenuTARIFFARI->actions();
    for (int i = 0; i < voci.size(); ++i) voci[i]->setChecked(i + 1 == tipo && tipo <= 7);
  });
  SpeedButtonTARIFFARI->setMenu(PopupMenuTARIFFARI);
  ButtonOK = crea<QPushButton>(this, "ButtonOK");
  ButtonOK->setText(QStringLiteral("OK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = crea<QPushButton>(this, "ButtonANNULLA");
  ButtonANNULLA->setText(QStringLiteral("Annulla"));
  for (QPushButton* b : {SpeedButtonDM1432013, SpeedButtonDM1402012, SpeedButtonTARIFFARIO, SpeedButtonTARIFFARI})
    pulsanti->addWidget(b);
  pulsanti->addStretch(1);
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  return pulsanti;
}

DettaglioSpecificaForm::~DettaglioSpecificaForm() = default;

bool DettaglioSpecificaForm::abilitato() const {
  return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle);
}

int DettaglioSpecificaForm::intero(const char* campo) const {
  return TableDETTAGLI.value(QString::fromLatin1(campo)).toInt();
}

// Must run after the identifying fields are set and before exec(). False means there is nothing to
// edit: no main form, a table that does not open, or no such line.
bool DettaglioSpecificaForm::FormShow() {
  lResult = false;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  db::Session* s = &m->SessionDATA;
  const QString database = DatabaseParcelle(*m);
  const QString tabella = contenitore().tabellaRighe();
  // Without the right to modify, the line is opened read-only and the window serves as a viewer;
  // later code then relies on isReadOnly().
  if (!shared::ApriTabella(TableTABELLAIVA, s, database, QStringLiteral("TABELLAIVA"), {}, {.solaLettura = true}) ||
      !shared::ApriTabella(TableDETTAGLI, s, database, tabella, {}, {.solaLettura = !abilitato()}))
    return false;
  // Key, document and ORDINE must all match, so a line moved to another place since the caller
  // read it is reported as not found.
  if (!TableDETTAGLI.setFilter(QStringLiteral("PARCELLA = ? AND ORDINE = ? AND IDUNICO = ?"),
                               {nIDParcella, nOrdine, nIDSpecifica}) ||
      TableDETTAGLI.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("ID non trovato"));
    return false;
  }
  TableDETTAGLI.first();

  shared::LegameCampo::lega(DBMemoDESCRIZIONE, &TableDETTAGLI, QStringLiteral("DESCRIZIONE"));
  shared::LegameCampo::lega(DBImageComboBoxTIPOLOGIA, &TableDETTAGLI, QStringLiteral("TEMPN1"))
      ->impostaValori({{QStringLiteral("Onorario"), 0},
                       {QStringLiteral("Spesa"), 1},
                       {QStringLiteral("Spesa esente art. 15 (anticipazione)"), 2}});
  shared::LegameCampo::lega(DBImageComboBoxTIPOSCONTO, &TableDETTAGLI, QStringLiteral("TIPOSCONTO"))
      ->impostaValori({{QStringLiteral("Sconto %:"), QStringLiteral("%")}, {QStringLiteral("Sconto €:"), QStringLiteral("€")}});
  const std::pair<QLineEdit*, const char*> importi[] = {{DBTextEditCOMPENSOLORDO, "COMPENSOLORDO"},
                                                        {DBTextEditSCONTO, "SCONTO"},
                                                        {DBTextEditSCONTOPERC, "SCONTOPERC"},
                                                        {DBTextEditCOMPENSONETTO, "COMPENSONETTO"}};
  // Gross, discount and percentage are written to the edit buffer when editing ends and the line
  // is then recalculated, because the calculation reads the table and not the editors. A refused
  // value is reported and the record's own loaded back. The net is skipped, being a result.
  for (const auto& [editor, campo] : importi) {
    shared::LegameCampo* l = shared::LegameCampo::lega(editor, &TableDETTAGLI, QString::fromLatin1(campo));
    if (editor == DBTextEditCOMPENSONETTO) continue;
    connect(editor, &QLineEdit::editingFinished, this, [this, l] {
      QString errore;
      if (!l->scrivi(&errore)) {
        shared::MostraMessaggio(errore);
        l->carica();
        return;
      }
      ricalcolaRiga();
    });
  }
  // activated fires for a choice by the user and not when the binding loads the row, so opening
  // the window recalculates nothing.
  connect(DBImageComboBoxTIPOSCONTO, &QComboBox::activated, this, &DettaglioSpecificaForm::ricalcolaRiga);
  shared::LegameCampo::lega(DBCheckBoxCONGLOBAMENTO, &TableDETTAGLI, QStringLiteral("CONGLOBAMENTO"));
  shared::LegameCampo::lega(DBCheckBoxCALCOLARA, &TableDETTAGLI, QStringLiteral("CALCOLARA"));
  shared::LegameCampo::lega(DBCheckBoxCALCOLACASSA, &TableDETTAGLI, QStringLiteral("CALCOLACASSA"));
  shared::LegameCampo::lega(DBCheckBoxCALCOLAINPS, &TableDETTAGLI, QStringLiteral("CALCOLAINPS"));
  shared::LegameCampo::lega(DBButtonEditCODICEALFACP, &TableDETTAGLI, QStringLiteral("CODICEALFACP"));
  shared::LegameCampo::lega(DBMemoDESCSCONTO, &TableDETTAGLI, QStringLiteral("DESCSCONTO"));
  shared::LegameCampo::lega(DBButtonEditRIFAMM, &TableDETTAGLI, QStringLiteral("RIFAMM"));

  pulsantiTariffa();
  AggiornaStatoSconto();

  // The VAT list is bound only once the line is loaded, so loading sets no flags.
  shared::LegameCampo::lega(DBLookupComboBoxCODICEIVA, &TableDETTAGLI, QStringLiteral("CODICEIVA"))
      ->impostaElenco(&TableTABELLAIVA, QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONECODICE"));
  connect(DBLookupComboBoxCODICEIVA, &QComboBox::activated, this, &DettaglioSpecificaForm::codiceIvaScelto);
  connect(DBImageComboBoxTIPOLOGIA, &QComboBox::activated, this, &DettaglioSpecificaForm::AggiornaStatoSconto);

  contoDigitato();
  // A template does not show the e-invoice page, so tab 3 is hidden and its text is not read; for
  // a document, line breaks are squeezed into spaces to fit the one-line field.
  if (lSchemaParcella) {
    PageControl->setTabVisible(3, false);
  } else {
    DBButtonEditALTRIDATIGESTIONALI->setText(
        shared::TestoCampoSemplice(TableDETTAGLI, QStringLiteral("ALTRIDATIGESTIONALI")).simplified());
  }
  SpeedButtonTARIFFARIO->setText(QStringLiteral("Modifica"));
  DBCheckBoxCONGLOBAMENTO->setVisible(false);
  mostraVacazione();
  // An art. 15 expense stays one, and nothing else becomes one here.
  if (intero("TEMPN1") == int(TipoRiga::Anticipazione))
    DBImageComboBoxTIPOLOGIA->setEnabled(false);
  else
    DBImageComboBoxTIPOLOGIA->removeItem(2);
  DBImageComboBoxTIPOLOGIA->setFocus();
  return true;
}

// A line counts as priced when TARIFFATIPO is at least 1 or when it is a fee with a tariff code. A
// fee with TIPO 3 shows just the button that reopens its tariff; a fee with TIPO 0 and no
// TARIFFATIPO shows the three ways to choose one; a plain expense shows none. A sister line shows
// none either, whatever its codes.
void DettaglioSpecificaForm::pulsantiTariffa() {
  const bool prezzata = intero("TARIFFATIPO") >= 1 || (intero("TEMPN1") == 0 && intero("TIPO") != 0);
  const bool libera = !prezzata && intero("TEMPN1") == 0;
  const bool sorella = TableDETTAGLI.value(QStringLiteral("IDSPECIFICASORELLA")).toLongLong() != 0;
  SpeedButtonTARIFFARIO->setVisible(prezzata && !sorella);
  SpeedButtonTARIFFARI->setVisible(libera && !sorella);
  SpeedButtonDM1402012->setVisible(libera && !sorella);
  SpeedButtonDM1432013->setVisible(libera && !sorella);
}

void DettaglioSpecificaForm::mostraVacazione() {
  const double vacazione = TableDETTAGLI.value(QStringLiteral("ONORARIOVACAZIONE")).toDouble();
  if (shared::Arrotonda(2, vacazione) == 0) return;
  LabelVACAZIONE->setText(QStringLiteral("€ di cui ") + shared::FormattaNumeroNonZero(2, vacazione) +
                          QStringLiteral(" € a vacazione"));
  LabelVACAZIONE->setVisible(true);
}

// The kind is read from the combo, so a change takes effect at once, while the discount type comes
// from the record. Anything but "€", a missing value included, counts as a percentage.
void DettaglioSpecificaForm::AggiornaStatoSconto() {
  const bool spesa = DBImageComboBoxTIPOLOGIA->currentData().toInt() != int(TipoRiga::Onorario);
  const bool perc = TableDETTAGLI.value(QStringLiteral("TIPOSCONTO")).toString() != QStringLiteral("€");
  for (QWidget* w : {static_cast<QWidget*>(DBImageComboBoxTIPOSCONTO), static_cast<QWidget*>(DBTextEditSCONTO),
                     static_cast<QWidget*>(DBTextEditSCONTOPERC)})
    w->setEnabled(!spesa && !TableDETTAGLI.isReadOnly());
  if (spesa) {
    LabelPERC->clear();
    return;
  }
  // Just one of the two fields accepts typing and the other is the computed one: with "%" the
  // percentage is typed and the euro amount follows, with "€" the reverse. A read-only table locks
  // both.
  DBTextEditSCONTOPERC->setReadOnly(!perc || TableDETTAGLI.isReadOnly());
  DBTextEditSCONTO->setReadOnly(perc || TableDETTAGLI.isReadOnly());
  // The computed one is drawn in the read-only colour.
  for (QLineEdit* e : {DBTextEditSCONTO, DBTextEditSCONTOPERC})
    e->setBackgroundRole(e->isReadOnly() ? QPalette::Window : QPalette::Base);
  DBTextEditSCONTOPERC->setAutoFillBackground(true);
  DBTextEditSCONTO->setAutoFillBackground(true);
  // The percentage refers to the gross without ONORARIOVACAZIONE: a gross of 1000 that includes
  // 200 of it gives a base of 800 in the label.
  const double base = TableDETTAGLI.value(QStringLiteral("COMPENSOLORDO")).toDouble() -
                      TableDETTAGLI.value(QStringLiteral("ONORARIOVACAZIONE")).toDouble();
  LabelPERC->setText(QStringLiteral("% di ") + shared::FormattaNumeroNonZero(2, base) + QStringLiteral(" €"));
}

// RicalcolaImportiRiga works on the record, so typed values must already be written to it. The
// discount state is refreshed afterwards because the base shown beside the percentage depends on
// the gross.
void DettaglioSpecificaForm::ricalcolaRiga() {
  if (!abilitato() || TableDETTAGLI.isReadOnly()) return;
  RicalcolaImportiRiga(TableDETTAGLI);
  AggiornaStatoSconto();
}

// Copies the three defaults of the chosen VAT code onto the line, replacing ticks set by hand;
// they can still be changed afterwards. A code not found in the table leaves the ticks as they
// are.
void DettaglioSpecificaForm::codiceIvaScelto() {
  if (!abilitato()) return;
  const QString codice = DBLookupComboBoxCODICEIVA->currentData().toString();
  if (!TableTABELLAIVA.locate(QStringLiteral("CODICEIVA"), {codice})) return;
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("CALCOLARA"), TableTABELLAIVA.value(QStringLiteral("RITACCONTO")));
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("CALCOLACASSA"),
                             TableTABELLAIVA.value(QStringLiteral("CASSAPREVIDENZA")));
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("CALCOLAINPS"),
                             TableTABELLAIVA.value(QStringLiteral("CONTRIBUTOINPS")));
}

void DettaglioSpecificaForm::sceltaConto() {
  if (!abilitato()) return;
  QString codice, descrizione;
  double detraibilita = 0;
  // A result of 0 or less means no account was picked, and the line keeps its own.
  if (shared::EseguiSelectConto(0, &codice, &descrizione, &detraibilita) <= 0) return;
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("CODICEALFACP"), codice);
  LabelCONTO->setText(descrizione);
}

// Serves both the typed code and the first display. The binding is written first so that the value
// read back is the current text; without the right to modify that step is skipped and the stored
// code is described. An empty code clears the label without a query.
void DettaglioSpecificaForm::contoDigitato() {
  if (auto* l = shared::LegameCampo::di(DBButtonEditCODICEALFACP); l && abilitato()) l->scrivi();
  const QString codice = TableDETTAGLI.value(QStringLiteral("CODICEALFACP")).toString().trimmed();
  LabelCONTO->setText(codice.isEmpty() ? QString()
                                       : db::scalar(*TableDETTAGLI.session(),
                                                    QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ?"),
                                                    {codice})
                                             .toString());
}

// The dialog edits the full text, while the form shows it on one line: "A" and "B" on two lines
// appear as "A B". When the text comes back unchanged the record is not touched.
void DettaglioSpecificaForm::altriDatiGestionali() {
  if (TableDETTAGLI.isReadOnly()) return;
  const QString attuale = TableDETTAGLI.value(QStringLiteral("ALTRIDATIGESTIONALI")).toString();
  const QString nuovo = EseguiAltriDatiGestionali(attuale);
  if (nuovo == attuale) return;
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("ALTRIDATIGESTIONALI"), nuovo);
  DBButtonEditALTRIDATIGESTIONALI->setText(nuovo.simplified());
}

// Choosing the line's own tariff reopens its calculation. Another tariff asks first, because the
// result overwrites the line; a free line still reading "Nuova specifica" holds nothing to lose
// and is replaced without a question.
void DettaglioSpecificaForm::CallTariffario(int codice) {
  if (!abilitato()) return;
  const int tipo = intero("TIPO");
  if (codice == tipo) {
    SpeedButtonTARIFFARIOClick();
    return;
  }
  if (tipo != 0) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Cambiare il tariffario utilizzato per questa specifica?"))) return;
  } else if (DBMemoDESCRIZIONE->toPlainText() != QLatin1String("Nuova specifica")) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Sostituire questa specifica con una scelta dal tariffario?"))) return;
  }
  // The namespace is needed to reach the function that opens the calculator: the unqualified name
  // is this method, which would call itself.
  if (feenotes::CallTariffario(codice, 0, true, false)) importaRisultato();
}

// TIPO chooses the tool: 9 and above go to a wizard, 1 to 8 to the calculator, and 0 does nothing.
void DettaglioSpecificaForm::SpeedButtonTARIFFARIOClick() {
  if (!abilitato()) return;
  const int tipo = intero("TIPO");
  if (tipo >= int(CodiceTariffa::DM1402012)) {
    wizard(tipo);
    return;
  }
  if (tipo < 1) return;
  if (ingressi().ritornaTariffa) ingressi().ritornaTariffa(RecordRitornoTariffa(TableDETTAGLI));
  if (feenotes::CallTariffario(tipo, TableDETTAGLI.value(QStringLiteral("TARIFFATIPO")).toLongLong(), false, false))
    importaRisultato();
}

// An empty result, or one that cannot be written to the line, stops here, and importato_ keeps its
// former value.
void DettaglioSpecificaForm::importaRisultato() {
  if (!ingressi().risultati) return;
  const RecordRisultati r = ingressi().risultati();
  if (r.isEmpty() || !ScriviRisultatoInRiga(TableDETTAGLI, r)) return;
  // Kept in the edit buffer: "OK" writes it with its expense lines, "Annulla" drops it.
  shared::CaricaLegami(this);
  mostraVacazione();
  AggiornaStatoSconto();
  // Kept by the form because the expense lines are written only on OK, by salvaConRigheSorelle.
  importato_ = SpeseDaRisultati(r);
}

// The wizards are given the key and work on the stored row, so pending edits are written and
// posted first; a failed save stops here. From then on Annulla can drop just what is typed after
// this point.
void DettaglioSpecificaForm::wizard(int codice) {
  if (!abilitato() || !shared::ScriviLegamiInUscita(this) || !shared::SalvaDataSet(TableDETTAGLI)) return;
  const qint64 riga = TableDETTAGLI.currentKey();
  // A free line is completed by the wizard; a decree line is reopened in it.
  const bool fatto = codice == int(CodiceTariffa::DM1402012)
                         ? EseguiWizardDM1402012(nIDParcella, riga, lSchemaParcella, true)
                         : EseguiWizardDM1432013(nIDParcella, riga, lSchemaParcella,
                                                 codice == int(CodiceTariffa::DM17062016), true);
  if (fatto) {
    // The wizard worked on the row in the database, so it is read again; a free line may now be
    // priced, which changes the buttons to show.
    TableDETTAGLI.refresh();
    pulsantiTariffa();
  }
}

bool DettaglioSpecificaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == LabelVACAZIONE && e->type() == QEvent::MouseButtonDblClick) {
    modificaVacazione();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void DettaglioSpecificaForm::modificaVacazione() {
  if (!abilitato() || TableDETTAGLI.isReadOnly()) return;
  const auto testo = shared::ChiediTesto(
      QStringLiteral("Modifica"), QStringLiteral("Importo onorario a vacazione:"),
      shared::FormattaNumeroNonZero(2, TableDETTAGLI.value(QStringLiteral("ONORARIOVACAZIONE")).toDouble()));
  if (!testo || !shared::VerificaNumero(*testo, false)) return;
  const double valore = shared::LocaleItaliano().toDouble(testo->trimmed());
  shared::ImpostaValoreCampo(TableDETTAGLI, QStringLiteral("ONORARIOVACAZIONE"), shared::Arrotonda(2, valore));
  mostraVacazione();
  ricalcolaRiga();
}

// With a read-only table OK just closes the window. Otherwise pending editors are written first,
// and a failure returns with the window still open and lResult false.
void DettaglioSpecificaForm::ButtonOKClick() {
  lResult = false;
  if (!TableDETTAGLI.isReadOnly()) {
    if (!shared::ScriviLegamiInUscita(this)) return;
    const int tipo = intero("TIPO");
    // Expense lines are rebuilt only for a main line of tariff 4 or 8 whose result was imported in
    // this window; without a new import the line is saved alone and its sister lines are not
    // rebuilt.
    const bool sorelle = (tipo == int(CodiceTariffa::LavoriPubblici) || tipo == int(CodiceTariffa::OrientamentoCollegio)) &&
                         TableDETTAGLI.value(QStringLiteral("IDSPECIFICASORELLA")).toLongLong() == 0 && importato_;
    if (!sorelle) {
      if (!shared::SalvaDataSet(TableDETTAGLI)) return;
    } else if (!salvaConRigheSorelle()) {
      return;
    }
  }
  lResult = true;
  accept();
}

bool DettaglioSpecificaForm::salvaConRigheSorelle() {
  // The line and its expense lines are written together or not at all: a line
  // without the expenses its result carries would give the document wrong totals.
  db::Session& dati = *TableDETTAGLI.session();
  // Copied before posting, because a failed attempt cancels the edit buffer below and what the
  // user typed would be lost.
  QVector<std::pair<QString, QVariant>> digitati;
  for (const db::FieldDef& f : TableDETTAGLI.definition().fields)
    digitati.append({f.name, TableDETTAGLI.value(f.name)});
  QString errore;
  {
    db::Transaction t(dati, QStringLiteral("specifica e righe di spesa"));
    // A row that is not being edited has nothing to post, but its sister lines are still rebuilt.
    const bool inModifica =
        TableDETTAGLI.state() == db::DataSetState::Edit || TableDETTAGLI.state() == db::DataSetState::Insert;
    // The order matters: the line is posted first, so that its key and values stand when the
    // sister lines are built, and the commit comes last. Each step runs only if those before it
    // succeeded.
    if (t.ok() && (!inModifica || TableDETTAGLI.post(&errore)) &&
        RicostruisciRigheSorelle(dati, contenitore(), TableDETTAGLI.currentKey(), *importato_, &errore) &&
        t.commit(&errore))
      return true;
  }
  // Undone: the row goes back to what is stored, and what was typed back into its
  // edit buffer, so that the user may try again or cancel.
  const qint64 riga = TableDETTAGLI.currentKey();
  // The pending edit is dropped before rereading; then just the fields that differ are set again,
  // so untouched ones are not rewritten. importato_ is kept, so a second OK tries the expense
  // lines again.
  TableDETTAGLI.cancel();
  TableDETTAGLI.refresh();
  if (riga > 0 && TableDETTAGLI.moveToKey(riga) && TableDETTAGLI.edit())
    for (const auto& [campo, valore] : digitati)
      if (TableDETTAGLI.value(campo) != valore) TableDETTAGLI.setValue(campo, valore);
  shared::CaricaLegami(this);
  shared::MessaggioErrore(
      QStringLiteral("La specifica non è stata registrata: non è stato possibile scrivere le sue righe di spesa"), errore);
  return false;
}

void DettaglioSpecificaForm::ButtonANNULLAClick() {
  lResult = false;
  TableDETTAGLI.cancel();
  reject();
}

// In QDialog OK, Annulla, Esc and the window's close button all end here, so discarding edits in
// this one place covers each exit other than OK. After OK the line is already saved and there is
// nothing to cancel.
void DettaglioSpecificaForm::done(int r) {
  if (r != QDialog::Accepted) {
    lResult = false;
    TableDETTAGLI.cancel();
  }
  // The result record is never left for the next caller.
  if (ingressi().svuotaRisultati) ingressi().svuotaRisultati();
  QDialog::done(r);
}

// The keys go in before FormShow, which filters by them; if it fails no window opens. The result
// is lResult, which only ButtonOKClick sets to true, at the end of its successful path.
bool EseguiDettaglioSpecifica(qint64 parcella, int ordine, qint64 specifica, bool schema) {
  shared::DatiMainForm* m = shared::MainForm();
  DettaglioSpecificaForm f(m ? m->finestra : nullptr);
  f.nIDParcella = parcella;
  f.nOrdine = ordine;
  f.nIDSpecifica = specifica;
  f.lSchemaParcella = schema;
  if (!f.FormShow()) return false;
  f.exec();
  return f.lResult;
}

}  // namespace feenotes
