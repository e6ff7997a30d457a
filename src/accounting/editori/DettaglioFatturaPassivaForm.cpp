/*
 * Runs the dialog that enters, edits, duplicates or imports a purchase document, in double entry
 * with a grid of cost lines or in the cash book with typed totals. The functions at the end build
 * the form, set its inputs, call apri() to load it, then exec(), and return nResult. Changed
 * amounts go through CalcolaTotali, which rebuilds totali_ and shows it. ButtonOKClick checks the
 * data and asks the confirmations; salva() then settles an imported supplier, collects valori(),
 * runs the payment dialog and registers the document. caricamento_ keeps the handlers quiet while
 * code writes into the controls.
 */
#include "accounting/editori/DettaglioFatturaPassivaForm.h"

#include "accounting/PagamentoFatturaForm.h"
#include "accounting/editori/RegistrazionePassiva.h"
#include "accounting/editori/RigheCostoModello.h"
#include "accounting/posting/Autofattura.h"
#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/dialoghi/SelezioneConto.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziMain.h"
#include "shared/moduli/EditorImporto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounting {

namespace {
// Row count handed to the grid model for new, loaded and imported documents alike; AccorpaRighe
// passes the current count instead.
constexpr int RigheNuovoDocumento = 15;
constexpr int FunzioneContabilita = 10;
// Stands for "no date" in the date fields, so 1 January 1900 cannot be entered as a real date.
const QDate DataVuota(1900, 1, 1);

double cent(double v) { return shared::Arrotonda(2, v); }
QString testoImporto(double v) { return shared::FormattaNumeroNonZero(2, v); }

QDoubleSpinBox* campoImporto(const char* nome, QWidget* parent) {
  auto* s = new shared::CampoImporto(parent);
  s->setObjectName(QString::fromLatin1(nome));
  return s;
}

QLineEdit* campoTesto(const char* nome, QWidget* parent, bool solaLettura) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(solaLettura);
  return e;
}

// A date field that may stay empty.
shared::EditorData* campoDataVuota(const char* nome, QWidget* parent) {
  auto* e = new shared::EditorData(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  e->setMinimumDate(DataVuota);
  // Qt shows this text in place of the date while the field is at its minimum. It is one space
  // because Qt takes an empty special text as none and would show 01/01/1900.
  e->setSpecialValueText(QStringLiteral(" "));
  e->setDate(DataVuota);
  return e;
}
}  // namespace

// The heading's grid as it fills, row by row.
struct TestataDettaglio {
  // Neither pointer is owned here: the group box belongs to the form and the layout to the group
  // box. The struct lives just as long as costruisci() runs.
  QGroupBox* box;
  QGridLayout* g;
  // Next free grid row. The three heading methods advance it through a reference, so the order in
  // which costruisci() calls them is the order on screen.
  int riga = 0;
  QLabel* etichetta(const QString& t, int r, int c) {
    auto* l = new QLabel(t, box);
    g->addWidget(l, r, c);
    return l;
  }
};

// Turns the field's minimum date back into a null QDate. Dates should be read through this
// function, or an empty field would be saved as 1900.
QDate DataCampo(const shared::EditorData* e) { return e->date() == e->minimumDate() ? QDate() : e->date(); }

// The reverse of DataCampo: an invalid date, such as a NULL column, puts the field at its minimum
// and so shows it blank.
void ImpostaDataCampo(shared::EditorData* e, const QDate& d) { e->setDate(d.isValid() ? d : e->minimumDate()); }

QString DettaglioFatturaPassivaForm::FatturaPassivaTipo() { return FatturaPassiva; }

DettaglioFatturaPassivaForm::DettaglioFatturaPassivaForm(db::Session& dati, bool primaNota, QWidget* parent)
    : QDialog(parent), dati_(dati), primaNota_(primaNota) {
  setObjectName(primaNota ? QStringLiteral("DettaglioFatturaPassivaPrimaNotaForm")
                          : QStringLiteral("DettaglioFatturaPassivaForm"));
  // Has to come before costruisci(), which fills the VAT code choices of the grid from codici_.
  // The document itself is not read until apri().
  codici_ = LeggiTabellaIva(dati_);
  costruisci();
}

DettaglioFatturaPassivaForm::~DettaglioFatturaPassivaForm() = default;

void DettaglioFatturaPassivaForm::costruisci() {
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("PanelTESTATA"));
  TestataDettaglio t{box, new QGridLayout(box)};
  righeFornitoreEDate(t);
  righeTotali(t);
  righeOpzioni(t);
  auto* l = new QVBoxLayout(this);
  l->addWidget(box);
  // The cash book gets no grid and no line model, so code shared by the two modes tests righe or
  // primaNota_ before using them.
  if (!primaNota_) costruisciRighe(l);
  costruisciPulsanti(l);
  resize(960, primaNota_ ? 420 : 720);
}

// Supplier, with its two buttons, the protocol and the document's date and number.
void DettaglioFatturaPassivaForm::righeFornitoreEDate(TestataDettaglio& t) {
  QGroupBox* testata = t.box;
  QGridLayout* g = t.g;
  int& riga = t.riga;
  // Read-only, because the name is just the display of fornitore_. The supplier changes through
  // ImpostaFornitore or the invoice import, which set code and name together.
  ButtonEditINTESTAZIONE = campoTesto("ButtonEditINTESTAZIONE", testata, true);
  ButtonNUOVOFORNITORE = new QToolButton(testata);
  ButtonNUOVOFORNITORE->setObjectName(QStringLiteral("ButtonNUOVOFORNITORE"));
  ButtonNUOVOFORNITORE->setText(QStringLiteral("+"));
  ButtonNUOVOFORNITORE->setToolTip(primaNota_ ? QStringLiteral("Inserisci nuovo cliente")
                                              : QStringLiteral("Inserisci nuovo fornitore"));
  ButtonSELEZIONAFORNITORE = new QToolButton(testata);
  ButtonSELEZIONAFORNITORE->setObjectName(QStringLiteral("ButtonSELEZIONAFORNITORE"));
  ButtonSELEZIONAFORNITORE->setText(QStringLiteral("..."));
  ButtonSELEZIONAFORNITORE->setToolTip(primaNota_ ? QStringLiteral("Seleziona cliente da archivio soggetti")
                                                  : QStringLiteral("Seleziona fornitore da archivio soggetti"));
  auto* fornitore = new QHBoxLayout;
  fornitore->addWidget(ButtonEditINTESTAZIONE, 1);
  fornitore->addWidget(ButtonNUOVOFORNITORE);
  fornitore->addWidget(ButtonSELEZIONAFORNITORE);
  t.etichetta(QStringLiteral(" Fornitore:"), riga, 0);
  g->addLayout(fornitore, riga++, 1, 1, 3);

  DateEditDATA = campoDataVuota("DateEditDATA", testata);
  t.etichetta(QStringLiteral(" Data di registrazione:"), riga, 0);
  g->addWidget(DateEditDATA, riga, 1);
  TextEditNUMDOCUMENTO = campoTesto("TextEditNUMDOCUMENTO", testata, true);
  // The number is read-only; eventFilter catches a double click on it and starts the renumbering.
  TextEditNUMDOCUMENTO->installEventFilter(this);
  t.etichetta(QStringLiteral(" Protocollo numero:"), riga, 2);
  g->addWidget(TextEditNUMDOCUMENTO, riga++, 3);
  DateEditDATAFATTURAPASSIVA = campoDataVuota("DateEditDATAFATTURAPASSIVA", testata);
  t.etichetta(QStringLiteral(" Data del documento:"), riga, 0);
  g->addWidget(DateEditDATAFATTURAPASSIVA, riga, 1);
  TextEditNUMEROFATTURAPASSIVA = campoTesto("TextEditNUMEROFATTURAPASSIVA", testata, false);
  t.etichetta(QStringLiteral(" Numero del documento:"), riga, 2);
  g->addWidget(TextEditNUMEROFATTURAPASSIVA, riga++, 3);
}

// Totals: shown in double entry, typed in the cash book.
void DettaglioFatturaPassivaForm::righeTotali(TestataDettaglio& t) {
  QGroupBox* testata = t.box;
  QGridLayout* g = t.g;
  int& riga = t.riga;
  // Builds one of two controls for a total and leaves the other pointer untouched, which is why
  // mostraTotali tests both for null. A null nomeSpin gives a read-only text in the cash book too,
  // as for the document total and the net to pay, which are computed in both modes.
  const auto totale = [&](const QString& titolo, const char* nomeTesto, const char* nomeSpin, QLineEdit** testo,
                          QDoubleSpinBox** spin, int r, int c) {
    t.etichetta(titolo, r, c);
    if (primaNota_ && nomeSpin) {
      *spin = campoImporto(nomeSpin, testata);
      g->addWidget(*spin, r, c + 1);
    } else {
      *testo = campoTesto(nomeTesto, testata, true);
      (*testo)->setAlignment(Qt::AlignRight);
      g->addWidget(*testo, r, c + 1);
    }
  };
  totale(QStringLiteral(" Totale imponibile:"), "TextEditIMPONIBILEIVA", "SpinEditIMPONIBILEIVA", &TextEditIMPONIBILEIVA,
         &SpinEditIMPONIBILEIVA, riga, 0);
  totale(QStringLiteral(" Totale IVA:"), "TextEditTOTALEIVA", "SpinEditTOTALEIVA", &TextEditTOTALEIVA, &SpinEditTOTALEIVA,
         riga, 2);
  ++riga;
  // The cash book asks for the non-deductible part of the VAT, while double entry shows the
  // deductible part in a label, since there it comes from the lines.
  if (primaNota_) {
    t.etichetta(QStringLiteral(" (di cui indetraibile):"), riga, 2);
    SpinEditTOTALEIVAINDETRAIBILE = campoImporto("SpinEditTOTALEIVAINDETRAIBILE", testata);
    g->addWidget(SpinEditTOTALEIVAINDETRAIBILE, riga, 3);
  } else {
    LabelIVADETRAIBILE = new QLabel(testata);
    LabelIVADETRAIBILE->setObjectName(QStringLiteral("LabelIVADETRAIBILE"));
    g->addWidget(LabelIVADETRAIBILE, riga, 3);
  }
  ++riga;
  totale(QStringLiteral(" Totale non imponibile:"), "TextEditTOTALENONIMPONIBILE", "SpinEditTOTALENONIMPONIBILE",
         &TextEditTOTALENONIMPONIBILE, &SpinEditTOTALENONIMPONIBILE, riga, 0);
  totale(QStringLiteral(" Totale esente:"), "TextEditTOTALEESENTE", "SpinEditTOTALEESENTE", &TextEditTOTALEESENTE,
         &SpinEditTOTALEESENTE, riga++, 2);
  totale(QStringLiteral(" Totale escluso:"), "TextEditTOTALEESCLUSO", "SpinEditTOTALEESCLUSO", &TextEditTOTALEESCLUSO,
         &SpinEditTOTALEESCLUSO, riga, 0);
  // Fills the spin box argument for the two computed totals; it stays null because their nomeSpin
  // is null.
  QDoubleSpinBox* nessuno = nullptr;
  totale(QStringLiteral(" Totale documento:"), "TextEditTOTALEDOCUMENTO", nullptr, &TextEditTOTALEDOCUMENTO, &nessuno, riga++,
         2);
  t.etichetta(QStringLiteral(" Ritenuta d'acconto:"), riga, 0);
  SpinEditTOTALERITACC = campoImporto("SpinEditTOTALERITACC", testata);
  g->addWidget(SpinEditTOTALERITACC, riga, 1);
  totale(QStringLiteral(" Netto a pagare:"), "TextEditNETTOAPAGARE", nullptr, &TextEditNETTOAPAGARE, &nessuno, riga++, 2);
  t.etichetta(QStringLiteral(" Imponibile R/A:"), riga, 0);
  SpinEditIMPONIBILERA = campoImporto("SpinEditIMPONIBILERA", testata);
  g->addWidget(SpinEditIMPONIBILERA, riga, 1);
  DateEditDATAVERSAMENTORA = campoDataVuota("DateEditDATAVERSAMENTORA", testata);
  DateEditDATAVERSAMENTORA->setToolTip(QStringLiteral("Data di versamento della ritenuta d'acconto"));
  // Opened again by a withholding amount, on loading or on typing. The state matters beyond the
  // display: valori() drops the date of a disabled field.
  DateEditDATAVERSAMENTORA->setEnabled(false);
  t.etichetta(QStringLiteral(" Data versamento R/A:"), riga, 2);
  g->addWidget(DateEditDATAVERSAMENTORA, riga++, 3);
}

// Balance, protocol link, reverse charge, flat-rate regime and the communication's choice.
void DettaglioFatturaPassivaForm::righeOpzioni(TestataDettaglio& t) {
  QGroupBox* testata = t.box;
  QGridLayout* g = t.g;
  int& riga = t.riga;
  // The label is kept as a member because apri() and the load methods hide it together with the
  // balance where there is no saved balance to show.
  LabelSALDO = t.etichetta(QStringLiteral(" Saldo:"), riga, 0);
  TextEditSALDO = campoTesto("TextEditSALDO", testata, true);
  TextEditSALDO->setAlignment(Qt::AlignRight);
  g->addWidget(TextEditSALDO, riga, 1);
  LabelPROTOCOLLO = t.etichetta(QStringLiteral(" Protocollo:"), riga, 2);
  ButtonEditPROTOCOLLO = campoTesto("ButtonEditPROTOCOLLO", testata, true);
  ButtonPROTOCOLLO = new QToolButton(testata);
  ButtonPROTOCOLLO->setObjectName(QStringLiteral("ButtonPROTOCOLLO"));
  ButtonPROTOCOLLO->setText(QStringLiteral("..."));
  ButtonPROTOCOLLO->setToolTip(QStringLiteral("Visualizza protocollo associato"));
  auto* protocollo = new QHBoxLayout;
  protocollo->addWidget(ButtonEditPROTOCOLLO, 1);
  protocollo->addWidget(ButtonPROTOCOLLO);
  g->addLayout(protocollo, riga++, 3);
  // The reverse-charge self-invoice is the one DPR 633/1972 art. 17 asks for.
  CheckBoxREVERSECHARGE = new QCheckBox(
      primaNota_ ? QStringLiteral("Reverse charge") : QStringLiteral("Reverse charge (art. 17, DPR 633/1972)"), testata);
  CheckBoxREVERSECHARGE->setObjectName(QStringLiteral("CheckBoxREVERSECHARGE"));
  g->addWidget(CheckBoxREVERSECHARGE, riga, 0, 1, 2);
  CheckBoxREGIMEMINIMI = new QCheckBox(QStringLiteral("Regime forfettario (Legge 190/2014)"), testata);
  CheckBoxREGIMEMINIMI->setObjectName(QStringLiteral("CheckBoxREGIMEMINIMI"));
  g->addWidget(CheckBoxREGIMEMINIMI, riga++, 2, 1, 2);
  t.etichetta(QStringLiteral(" Spesometro:"), riga, 0);
  ImageComboBoxSPESOMETRO = new QComboBox(testata);
  ImageComboBoxSPESOMETRO->setObjectName(QStringLiteral("ImageComboBoxSPESOMETRO"));
  // The second argument is the value stored with the document. caricaDocumento looks it up with
  // findData and valori() reads it back, so the captions may change but these values may not.
  ImageComboBoxSPESOMETRO->addItem(QStringLiteral("AUTOMATICO"), QString());
  ImageComboBoxSPESOMETRO->addItem(QStringLiteral("ESCLUDI"), QStringLiteral("1"));
  ImageComboBoxSPESOMETRO->addItem(QStringLiteral("INCLUDI"), QStringLiteral("2"));
  g->addWidget(ImageComboBoxSPESOMETRO, riga++, 1);
}

// The cost lines' grid, in double entry only.
void DettaglioFatturaPassivaForm::costruisciRighe(QVBoxLayout* l) {
  righe = new RigheCostoModello(this);
  GridDETTAGLIOFATTURAPASSIVA = new QTableView(this);
  GridDETTAGLIOFATTURAPASSIVA->setObjectName(QStringLiteral("GridDETTAGLIOFATTURAPASSIVA"));
  GridDETTAGLIOFATTURAPASSIVA->setModel(righe);
  // The view does not take ownership of its delegate, so the grid is passed as parent to have the
  // delegate deleted with it.
  GridDETTAGLIOFATTURAPASSIVA->setItemDelegate(new DelegatoRighe(
      RigheCostoModello::CodiceIva, VociCodiciIva(codici_),
      {RigheCostoModello::Importo, RigheCostoModello::PercDetraibile, RigheCostoModello::Iva}, GridDETTAGLIOFATTURAPASSIVA));
  GridDETTAGLIOFATTURAPASSIVA->setEditTriggers(QAbstractItemView::AllEditTriggers);
  GridDETTAGLIOFATTURAPASSIVA->setSortingEnabled(false);
  GridDETTAGLIOFATTURAPASSIVA->horizontalHeader()->setSectionResizeMode(RigheCostoModello::DescrizioneConto,
                                                                        QHeaderView::Stretch);
  GridDETTAGLIOFATTURAPASSIVA->horizontalHeader()->setSectionsMovable(false);
  l->addWidget(GridDETTAGLIOFATTURAPASSIVA, 1);
  // Handles edits made in the grid. Changes that code makes while caricamento_ is up are ignored;
  // without that test, the write-back of the totals would start the handler again without end.
  connect(righe, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& da, const QModelIndex&) {
    if (caricamento_) return;
    modificato_ = true;
    caricamento_ = true;  // the account look-up and the totals write back into the model
    // The account comes first because its look-up may replace the VAT code and the deductible
    // percentage, which the totals then use.
    if (da.column() == RigheCostoModello::Conto) validaConto(da.row());
    CalcolaTotali();
    caricamento_ = false;
  });
  // A click on the header of the VAT column is the way into manual VAT; the other headers do
  // nothing.
  connect(GridDETTAGLIOFATTURAPASSIVA->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c == RigheCostoModello::Iva) AttivaIvaManuale();
  });
  // The account picker: a double click on the code, or F4 in the grid.
  connect(GridDETTAGLIOFATTURAPASSIVA, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == RigheCostoModello::Conto || i.column() == RigheCostoModello::DescrizioneConto) SelezionaConto(i.row());
  });
  auto* scegli = new QAction(QStringLiteral("Seleziona conto"), GridDETTAGLIOFATTURAPASSIVA);
  scegli->setObjectName(QStringLiteral("SelezionaConto"));
  scegli->setShortcut(Qt::Key_F4);
  // Limits F4 to the times when the grid or one of its children, such as an open cell editor, has
  // the focus.
  scegli->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  GridDETTAGLIOFATTURAPASSIVA->addAction(scegli);
  // With no current cell the row is -1, which SelezionaConto rejects.
  connect(scegli, &QAction::triggered, this, [this] { SelezionaConto(GridDETTAGLIOFATTURAPASSIVA->currentIndex().row()); });
}

void DettaglioFatturaPassivaForm::costruisciPulsanti(QVBoxLayout* l) {
  // Hidden until caricaFatturaXml shows it, as it needs the file of a received invoice.
  ButtonVISUALIZZAXML = new QPushButton(QStringLiteral("Visualizza XML"), this);
  ButtonVISUALIZZAXML->setObjectName(QStringLiteral("ButtonVISUALIZZAXML"));
  ButtonVISUALIZZAXML->hide();
  // Shown by apri() for a saved document with a positive balance, and updated after each payment.
  ButtonPAGAMENTO = new QPushButton(QStringLiteral("Pagamento"), this);
  ButtonPAGAMENTO->setObjectName(QStringLiteral("ButtonPAGAMENTO"));
  ButtonPAGAMENTO->hide();
  ButtonOK = new QPushButton(QStringLiteral("Registra"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(ButtonVISUALIZZAXML);
  pulsanti->addWidget(ButtonPAGAMENTO);
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);

  connect(ButtonOK, &QPushButton::clicked, this, &DettaglioFatturaPassivaForm::ButtonOKClick);
  // QDialog::reject ends in done(), where the question about unsaved changes is asked. Escape and
  // the window's close button take the same path.
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonPAGAMENTO, &QPushButton::clicked, this, &DettaglioFatturaPassivaForm::ButtonPAGAMENTOClick);
  connect(ButtonVISUALIZZAXML, &QPushButton::clicked, this, &DettaglioFatturaPassivaForm::ButtonVISUALIZZAXMLClick);
  connect(ButtonPROTOCOLLO, &QToolButton::clicked, this, &DettaglioFatturaPassivaForm::ButtonPROTOCOLLOClick);
  connect(ButtonNUOVOFORNITORE, &QToolButton::clicked, this, [this] { SelezionaFornitore(true); });
  connect(ButtonSELEZIONAFORNITORE, &QToolButton::clicked, this, [this] { SelezionaFornitore(false); });
}

bool DettaglioFatturaPassivaForm::apri() {
  // Stays up through the whole load, so that the rows put into the model do not recalculate the
  // totals read from the database.
  caricamento_ = true;
  const bool abilitato = shared::UtenteAbilitato(FunzioneContabilita, shared::LivelloModifica);
  const QDate oggi = shared::Oggi();
  // Today is proposed if it falls in the accounting year. With year 2023 open and today in 2024
  // the field starts empty, since ButtonOKClick would refuse a 2024 date.
  const QDate dataProposta = oggi.year() == shared::AnnoContabile ? oggi : QDate();
  bool ok = true;
  switch (dfoAzione) {
    case AzioneDettaglioFattura::Appendi:
      protocollo_ = ProtocolloProposto(dati_, shared::AnnoContabile);
      ImpostaDataCampo(DateEditDATA, dataProposta);
      if (righe) righe->imposta({}, RigheNuovoDocumento);
      LabelSALDO->setVisible(primaNota_);
      TextEditSALDO->setVisible(primaNota_);
      break;
    case AzioneDettaglioFattura::Duplica:
      // The copy brings supplier, amounts and lines but neither dates nor protocol number, so the
      // next lines give it new ones.
      ok = caricaDocumento(documento, true);
      protocollo_ = ProtocolloProposto(dati_, shared::AnnoContabile);
      ImpostaDataCampo(DateEditDATA, dataProposta);
      break;
    case AzioneDettaglioFattura::Modifica: ok = caricaDocumento(documento, false); break;
    case AzioneDettaglioFattura::AppendiXML: ok = caricaFatturaXml(); break;
  }
  // Written after the switch, because each successful branch sets protocollo_ in its own way.
  TextEditNUMDOCUMENTO->setText(QString::number(protocollo_));
  const bool salvato = dfoAzione == AzioneDettaglioFattura::Modifica;
  LabelPROTOCOLLO->setVisible(salvato);
  ButtonEditPROTOCOLLO->setVisible(salvato);
  ButtonPROTOCOLLO->setVisible(salvato);
  if (salvato) {
    ButtonOK->setText(QStringLiteral("Modifica"));
    // The caption is also a condition: done() compares it with "Chiudi" to decide whether closing
    // needs a question. Changing it here means changing it there.
    ButtonANNULLA->setText(QStringLiteral("Chiudi"));
    ButtonPAGAMENTO->setVisible(Centesimi(saldo_) > 0);
  }
  caption_ = notaCredito() ? QStringLiteral("Dettaglio nota di credito da fornitore")
                           : QStringLiteral("Dettaglio fattura passiva");
  // Double entry: once in the definitive register the document can only be paid.
  if (salvato && stampataRegistro_ && !primaNota_) {
    // ButtonPAGAMENTO is left out of the list so that payments stay possible. Disabling ButtonOK
    // also blocks the account picker, because SelezionaConto tests that button.
    for (QWidget* w : std::initializer_list<QWidget*>{
             DateEditDATA, DateEditDATAFATTURAPASSIVA, TextEditNUMEROFATTURAPASSIVA, ButtonNUOVOFORNITORE,
             ButtonSELEZIONAFORNITORE, ButtonEditPROTOCOLLO, ButtonPROTOCOLLO, SpinEditTOTALERITACC, SpinEditIMPONIBILERA,
             DateEditDATAVERSAMENTORA, CheckBoxREVERSECHARGE, CheckBoxREGIMEMINIMI, ButtonOK})
      w->setEnabled(false);
    if (righe) righe->impostaSolaLettura(true);
    caption_ += QStringLiteral(" [NON MODIFICABILE]");
  }
  if (dfoAzione == AzioneDettaglioFattura::Duplica && !primaNota_) caption_ += QStringLiteral(" [DUPLICAZIONE]");
  setWindowTitle(caption_);
  // Applied after the load, so a supplier fixed by the caller replaces the one that a duplicated
  // document brought.
  if (fornitoreFisso > 0 && nuovo()) {
    ImpostaFornitore(fornitoreFisso);
    ButtonNUOVOFORNITORE->setEnabled(false);
    ButtonSELEZIONAFORNITORE->setEnabled(false);
  }
  if (!abilitato) {
    ButtonOK->setEnabled(false);
    ButtonPAGAMENTO->setEnabled(false);
  } else if (nuovo() && fornitore_ < 1 && dfoAzione != AzioneDettaglioFattura::AppendiXML) {
    ButtonOK->setEnabled(false);
  }
  // The withholding date follows the withholding; the totals follow every typed amount.
  connect(SpinEditTOTALERITACC, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    // The date is open while the withholding is not zero, except on a saved double-entry document
    // already in the definitive register.
    DateEditDATAVERSAMENTORA->setEnabled(Centesimi(v) != 0 && !caricamento_ &&
                                         !(stampataRegistro_ && !primaNota_ && !nuovo()));
    if (!caricamento_) CalcolaTotali();
  });
  // In double entry these pointers are null and are skipped. editingFinished comes on Enter or on
  // leaving the field, so the totals do not change at every key.
  for (QDoubleSpinBox* s : {SpinEditIMPONIBILEIVA, SpinEditTOTALEIVA, SpinEditTOTALEIVAINDETRAIBILE,
                            SpinEditTOTALENONIMPONIBILE, SpinEditTOTALEESENTE, SpinEditTOTALEESCLUSO})
    if (s) connect(s, &QDoubleSpinBox::editingFinished, this, &DettaglioFatturaPassivaForm::CalcolaTotali);
  if (primaNota_) connect(CheckBoxREVERSECHARGE, &QCheckBox::toggled, this, &DettaglioFatturaPassivaForm::CalcolaTotali);
  for (shared::EditorData* d : {DateEditDATA, DateEditDATAFATTURAPASSIVA, DateEditDATAVERSAMENTORA})
    connect(d, &shared::EditorData::dateChanged, this, [this] { modificato_ = true; });
  for (QCheckBox* c : {CheckBoxREVERSECHARGE, CheckBoxREGIMEMINIMI})
    connect(c, &QCheckBox::toggled, this, [this] { modificato_ = true; });
  connect(TextEditNUMEROFATTURAPASSIVA, &QLineEdit::textEdited, this, [this] { modificato_ = true; });
  // Separate from the recalculation above: these connections just note that something changed,
  // which done() uses in the cash book.
  for (QDoubleSpinBox* s : {SpinEditIMPONIBILEIVA, SpinEditTOTALEIVA, SpinEditTOTALEIVAINDETRAIBILE,
                            SpinEditTOTALENONIMPONIBILE, SpinEditTOTALEESENTE, SpinEditTOTALEESCLUSO, SpinEditTOTALERITACC,
                            SpinEditIMPONIBILERA})
    if (s) connect(s, &QDoubleSpinBox::valueChanged, this, [this] { modificato_ = true; });
  // The copy has been loaded, and from here on it is treated as a plain new document.
  if (dfoAzione == AzioneDettaglioFattura::Duplica) dfoAzione = AzioneDettaglioFattura::Appendi;
  // The totals read from the received invoice are replaced with those computed from its lines or
  // from the cash book fields. controlliFatturaXml later compares that result with the total in
  // the file.
  if (dfoAzione == AzioneDettaglioFattura::AppendiXML) {
    caricamento_ = false;
    CalcolaTotali();
  }
  caricamento_ = false;
  // Cleared last, so that nothing done while opening counts as a change by the user.
  modificato_ = false;
  return ok;
}

bool DettaglioFatturaPassivaForm::caricaDocumento(qint64 id, bool duplica) {
  db::Query q(&dati_);
  q.setSql(QStringLiteral(
      "SELECT TIPODOCUMENTO, NUMDOCUMENTO, DATA, DATAFATTURAPASSIVA, NUMEROFATTURAPASSIVA, CODICECLIENTE, IMPONIBILE_IVA, "
      "TOTALEIVA, TOTALEIVADETRAIBILE, TOTALENONIMPONIBILE, TOTALEESENTE, TOTALEESCLUSO, TOTALEDOCUMENTO, NETTOAPAGARE, "
      "TOTALERITACC, IMPONIBILERA, DATAVERSAMENTORA, SALDO, PROTOCOLLO, STAMPATAREGISTRO, CONTESTATA, REVERSECHARGE, "
      "REGIMEMINIMI, SPESOMETRO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(id);
  // A missing row is an error like a failed query: the method returns false and the dialog is not
  // opened.
  if (!q.open() || q.eof()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere il documento selezionato"), q.lastError());
    return false;
  }
  // Columns are read by position, so a column added in the middle of the SELECT shifts the indexes
  // used below.
  const auto v = [&q](int i) { return q.value(i); };
  // What belongs to the one registered document is read for an edit but not for a copy: protocol,
  // dates, supplier's number, register and dispute flags, balance and withholding date.
  if (!duplica) {
    cTipoDocumento = v(0).toString();
    protocollo_ = v(1).toLongLong();
    ImpostaDataCampo(DateEditDATA, v(2).toDate());
    ImpostaDataCampo(DateEditDATAFATTURAPASSIVA, v(3).toDate());
    TextEditNUMEROFATTURAPASSIVA->setText(v(4).toString());
    ButtonEditPROTOCOLLO->setText(v(18).toString());
    stampataRegistro_ = v(19).toBool();
    contestata_ = v(20).toBool();
    saldo_ = v(17).toDouble();
    TextEditSALDO->setText(testoImporto(saldo_));
    ImpostaDataCampo(DateEditDATAVERSAMENTORA, v(16).toDate());
    DateEditDATAVERSAMENTORA->setEnabled(Centesimi(v(14).toDouble()) > 0);
  } else {
    LabelSALDO->setVisible(primaNota_);
    TextEditSALDO->setVisible(primaNota_);
  }
  ImpostaFornitore(v(5).toLongLong());
  // The totals are the stored ones and are not recomputed from the lines, so opening a document
  // shows it as it was saved.
  totali_.imponibile = v(6).toDouble();
  totali_.iva = v(7).toDouble();
  totali_.ivaDetraibile = v(8).toDouble();
  // Not read from the table but derived: VAT of 22.00 with 8.80 deductible gives 13.20
  // non-deductible.
  totali_.ivaIndetraibile = cent(totali_.iva - totali_.ivaDetraibile);
  totali_.nonImponibile = v(9).toDouble();
  totali_.esente = v(10).toDouble();
  totali_.escluso = v(11).toDouble();
  totali_.totaleDocumento = v(12).toDouble();
  totali_.nettoAPagare = v(13).toDouble();
  totali_.ritenuta = v(14).toDouble();
  SpinEditTOTALERITACC->setValue(totali_.ritenuta);
  SpinEditIMPONIBILERA->setValue(v(15).toDouble());
  CheckBoxREVERSECHARGE->setChecked(v(21).toBool());
  CheckBoxREGIMEMINIMI->setChecked(v(22).toBool());
  // findData returns -1 for an unknown or missing value, and max turns that into index 0,
  // AUTOMATICO.
  ImageComboBoxSPESOMETRO->setCurrentIndex(std::max(0, ImageComboBoxSPESOMETRO->findData(v(23).toString())));
  // For a copy the type of the source wins over the one passed by the caller, unless the source
  // has none.
  if (duplica && !v(0).toString().isEmpty()) cTipoDocumento = v(0).toString();
  mostraTotali();
  caricaRighe(id);
  return true;
}

void DettaglioFatturaPassivaForm::caricaRighe(qint64 id) {
  // The cash book has no lines to show.
  if (!righe) return;
  QVector<RigaGriglia> l;
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT CODICEALFACP, COMPENSONETTO, CODICEIVA, PERCIVADETRAIBILE, TOTALEIVA, TOTIVADETRAIBILE, "
                          "DESCRIVA FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE"));
  q.addBind(id);
  for (q.open(); !q.eof(); q.next()) {
    RigaGriglia r;
    r.costo.conto = q.value(0).toString();
    r.costo.importo = q.value(1).toDouble();
    // A line whose amount is zero counts as empty; the merge and the check on missing accounts
    // both skip it.
    r.costo.vuota = Centesimi(r.costo.importo) == 0;
    r.costo.codiceIva = q.value(2).toString();
    r.costo.percDetraibile = q.value(3).toDouble();
    r.costo.iva = q.value(4).toDouble();
    r.costo.ivaDetraibile = q.value(5).toDouble();
    r.costo.descrizioneIva = q.value(6).toString();
    // A copy, because DescrizioneConto takes the code through a pointer; the account stored on the
    // line stays as read whatever the call does to it.
    QString codice = r.costo.conto;
    DescrizioneConto(dati_, &codice, &r.descrizioneConto);
    l.append(r);
  }
  righe->imposta(l, RigheNuovoDocumento);
}

bool DettaglioFatturaPassivaForm::caricaFatturaXml() {
  const shared::FatturaRicevuta& x = fatturaXml;
  db::Query q(&dati_);
  q.setSql(QStringLiteral(
               "SELECT TIPODOCUMENTO, DATA, DATAFATTURAPASSIVA, NUMEROFATTURAPASSIVA, CODICECLIENTE, IMPONIBILE_IVA, "
               "TOTALEIVA, TOTALEIVADETRAIBILE, TOTALENONIMPONIBILE, TOTALEESENTE, TOTALEESCLUSO, TOTALEDOCUMENTO, "
               "NETTOAPAGARE, TOTALERITACC, IMPONIBILERA, REVERSECHARGE, REGIMEMINIMI FROM ") +
           dati_.memoryTableSql(x.tabellaFatture) + QStringLiteral(" WHERE IDUNICO = ?"));
  q.addBind(x.documento);
  if (!q.open() || q.eof()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere la fattura elettronica ricevuta"), q.lastError());
    return false;
  }
  const auto v = [&q](int i) { return q.value(i); };
  if (!v(0).toString().isEmpty()) cTipoDocumento = v(0).toString();
  ImpostaDataCampo(DateEditDATA, v(1).toDate());
  ImpostaDataCampo(DateEditDATAFATTURAPASSIVA, v(2).toDate());
  TextEditNUMEROFATTURAPASSIVA->setText(v(3).toString());
  CheckBoxREVERSECHARGE->setChecked(v(15).toBool());
  CheckBoxREGIMEMINIMI->setChecked(v(16).toBool());
  protocollo_ = ProtocolloProposto(dati_, shared::AnnoContabile);
  const qint64 codice = v(4).toLongLong();
  // A negative code marks a supplier not yet in the archive, and its opposite is the row in the
  // reader's supplier table: -3 means the row with CODICE 3. fornitoreDaXml relies on the same
  // convention.
  fornitore_ = codice;
  if (codice < 0) {
    const QVariant nome = db::scalar(
        dati_,
        QStringLiteral("SELECT TRIM(COALESCE(COGNOME_RAGSOC, '') || ' ' || COALESCE(NOME, '')) FROM ") +
            dati_.memoryTableSql(x.tabellaSoggetti) + QStringLiteral(" WHERE CODICE = ?"),
        {-codice});
    ButtonEditINTESTAZIONE->setText(QLatin1Char(' ') + nome.toString().toUpper());
  } else {
    ButtonEditINTESTAZIONE->setText(shared::NomeSoggetto(nullptr, codice, true, false, false, true));
  }
  totali_.imponibile = v(5).toDouble();
  totali_.iva = v(6).toDouble();
  totali_.ivaDetraibile = v(7).toDouble();
  totali_.ivaIndetraibile = cent(totali_.iva - totali_.ivaDetraibile);
  totali_.nonImponibile = v(8).toDouble();
  totali_.esente = v(9).toDouble();
  totali_.escluso = v(10).toDouble();
  totali_.totaleDocumento = v(11).toDouble();
  totali_.nettoAPagare = v(12).toDouble();
  totali_.ritenuta = v(13).toDouble();
  SpinEditTOTALERITACC->setValue(totali_.ritenuta);
  SpinEditIMPONIBILERA->setValue(v(14).toDouble());
  mostraTotali();
  if (righe) {
    // The supplier's default cost account goes on every line.
    QString contoDefault;
    // A supplier still to be added has no archive row, so its lines start without an account and
    // ButtonOKClick asks for one.
    if (codice >= 1)
      contoDefault = db::scalar(dati_, QStringLiteral("SELECT CODICEALFACPDEFAULT FROM SOGGETTI WHERE CODICE = ?"), {codice})
                         .toString();
    // The percentage follows the supplier's default account and does not come from the invoice;
    // without an account it is 0.
    const double perc = contoDefault.isEmpty() ? 0 : shared::PercentualeDetraibilitaConto(contoDefault);
    QVector<RigaGriglia> l;
    db::Query d(&dati_);
    d.setSql(QStringLiteral("SELECT DESCRIZIONE, COMPENSONETTO, CODICEIVA, TOTALEIVA, TOTIVADETRAIBILE, DESCRIVA FROM ") +
             dati_.memoryTableSql(x.tabellaDettagli) + QStringLiteral(" WHERE PARCELLA = ? ORDER BY ORDINE"));
    d.addBind(x.documento);
    for (d.open(); !d.eof(); d.next()) {
      RigaGriglia r;
      // The text of the invoice line takes the place of the account description, which helps in
      // choosing the account. Picking an account replaces it.
      r.descrizioneConto = d.value(0).toString();
      r.costo.importo = d.value(1).toDouble();
      r.costo.vuota = Centesimi(r.costo.importo) == 0;
      r.costo.codiceIva = d.value(2).toString();
      r.costo.iva = d.value(3).toDouble();
      r.costo.ivaDetraibile = d.value(4).toDouble();
      r.costo.descrizioneIva = d.value(5).toString();
      r.costo.conto = contoDefault;
      r.costo.percDetraibile = perc;
      l.append(r);
    }
    righe->imposta(l, RigheNuovoDocumento);
  }
  LabelSALDO->setVisible(primaNota_);
  TextEditSALDO->setVisible(primaNota_);
  ButtonVISUALIZZAXML->show();
  // The supplier comes from the invoice, so it cannot be chosen or created by hand.
  ButtonNUOVOFORNITORE->hide();
  ButtonSELEZIONAFORNITORE->hide();
  return true;
}

void DettaglioFatturaPassivaForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A show event can come more than once, for instance after hiding the dialog; the flag keeps the
  // questions from being asked again.
  if (dfoAzione == AzioneDettaglioFattura::AppendiXML && !controlliFatti_) {
    controlliFatti_ = true;
    // The delay lets the dialog appear before the message boxes. With this as context, Qt drops
    // the call if the dialog is destroyed in the meantime.
    QTimer::singleShot(10, this, [this] {
      if (!controlliFatturaXml()) {
        lCanClose = true;
        reject();
      }
    });
  }
}

// Returns false when the user refuses one of the two differences; showEvent then closes the
// dialog. A difference that the user accepts changes no data.
bool DettaglioFatturaPassivaForm::controlliFatturaXml() {
  const QString piva = db::scalar(dati_, QStringLiteral("SELECT PIVA FROM INTESTAZIONE")).toString();
  // The two VAT numbers are compared as exact texts, so a difference in spacing or prefix also
  // raises the question.
  if (piva != fatturaXml.partitaIvaCommittente &&
      !shared::ChiediConferma(QStringLiteral("La partita IVA a cui è intestata la fattura è differente da quella indicata "
                                             "nelle impostazioni generali del programma.\n\nPartita IVA committente: ") +
                              fatturaXml.partitaIvaCommittente + QStringLiteral("\nPartita IVA impostazioni: ") + piva +
                              QStringLiteral("\n\nContinuare?")))
    return false;
  // The total is checked in both modes: the cash book's typed totals come from the
  // invoice's summaries, so a difference means the reader or the file is wrong.
  const double letto =
      db::scalar(dati_, QStringLiteral("SELECT TOTALEDOCUMENTO FROM ") + dati_.memoryTableSql(fatturaXml.tabellaFatture) +
                            QStringLiteral(" WHERE IDUNICO = ?"),
                 {fatturaXml.documento})
          .toDouble();
  // Compared through Centesimi and not as doubles, so that a binary remainder does not pass for a
  // difference in the total.
  if (Centesimi(letto) != Centesimi(totali_.totaleDocumento) &&
      !shared::ChiediConferma(QStringLiteral("L'importo totale della fattura è differente da quello calcolato da ") +
                              shared::TitoloProgramma + QStringLiteral(".\n\nImporto fattura: ") + testoImporto(letto) +
                              QStringLiteral("\nImporto calcolato: ") + TextEditTOTALEDOCUMENTO->text() +
                              QStringLiteral("\n\nContinuare?")))
    return false;
  return true;
}

void DettaglioFatturaPassivaForm::mostraTotali() {
  const TotaliFatturaPassiva& t = totali_;
  // Either pointer may be null, depending on the mode and on the total. The call writes to
  // whichever control was built.
  const auto mostra = [](QLineEdit* e, QDoubleSpinBox* s, double v) {
    if (e) e->setText(testoImporto(v));
    if (s) {
      // Without the blocker, setValue would emit valueChanged and a mere display of the totals
      // would set modificato_.
      const QSignalBlocker b(s);
      s->setValue(v);
    }
  };
  mostra(TextEditIMPONIBILEIVA, SpinEditIMPONIBILEIVA, t.imponibile);
  mostra(TextEditTOTALEIVA, SpinEditTOTALEIVA, t.iva);
  mostra(nullptr, SpinEditTOTALEIVAINDETRAIBILE, t.ivaIndetraibile);
  mostra(TextEditTOTALENONIMPONIBILE, SpinEditTOTALENONIMPONIBILE, t.nonImponibile);
  mostra(TextEditTOTALEESENTE, SpinEditTOTALEESENTE, t.esente);
  mostra(TextEditTOTALEESCLUSO, SpinEditTOTALEESCLUSO, t.escluso);
  mostra(TextEditTOTALEDOCUMENTO, nullptr, t.totaleDocumento);
  mostra(TextEditNETTOAPAGARE, nullptr, t.nettoAPagare);
  // The label exists in double entry alone; the cash book shows the non-deductible VAT in its own
  // field.
  if (LabelIVADETRAIBILE)
    LabelIVADETRAIBILE->setText(QStringLiteral("(di cui I.V.A. Detraibile = ") + testoImporto(t.ivaDetraibile) +
                                QLatin1Char(')'));
}

void DettaglioFatturaPassivaForm::CalcolaTotali() {
  // The typed amounts are the input here. mostraTotali then writes the result back into the same
  // fields, which is one more reason for its signal blocker.
  if (primaNota_) {
    TotaliFatturaPassiva d;
    d.imponibile = SpinEditIMPONIBILEIVA->value();
    d.iva = SpinEditTOTALEIVA->value();
    d.ivaIndetraibile = SpinEditTOTALEIVAINDETRAIBILE->value();
    d.nonImponibile = SpinEditTOTALENONIMPONIBILE->value();
    d.esente = SpinEditTOTALEESENTE->value();
    d.escluso = SpinEditTOTALEESCLUSO->value();
    d.ritenuta = SpinEditTOTALERITACC->value();
    totali_ = CalcolaTotaliPrimaNota(d, CheckBoxREVERSECHARGE->isChecked());
  } else {
    // A working copy of the lines: the calculation receives it together with the VAT codes and the
    // manual VAT flag, and aggiornaIva hands it back to the model.
    QVector<RigaCosto> r = righe->costi();
    totali_ = CalcolaTotaliPartitaDoppia(r, codici_, SpinEditTOTALERITACC->value(), CheckBoxREVERSECHARGE->isChecked(),
                                         righe->ivaManuale());
    // The old value is restored instead of a plain false, because the grid's handler calls this
    // method with the flag already up and still needs it afterwards.
    const bool prima = caricamento_;
    caricamento_ = true;
    righe->aggiornaIva(r);
    caricamento_ = prima;
  }
  mostraTotali();
}

void DettaglioFatturaPassivaForm::validaConto(int riga) {
  // value() gives a default row for an index out of range, where the subscript operator would
  // fail.
  RigaGriglia r = righe->righe().value(riga);
  QString codice = NormalizzaCodiceConto(r.costo.conto);
  r.costo.conto = codice;
  // A code of up to six characters, after normalising, is put back without a look-up. So is a
  // longer code that the chart of accounts does not hold: description, VAT code and percentage
  // then stay as they were.
  if (codice.size() > 6) {
    db::Query q(&dati_);
    q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE, PERCDETRAIBILITAIVA FROM PIANODEICONTI WHERE CODICEALFA = ?"));
    q.addBind(codice);
    if (q.open() && !q.eof()) {
      r.costo.conto = q.value(0).toString();
      r.descrizioneConto = q.value(1).toString();
      // A recognised account resets the line's VAT code and percentage, also when they had been
      // changed by hand. The picker in SelezionaConto does the same.
      r.costo.codiceIva = QStringLiteral("22");
      r.costo.percDetraibile = q.value(2).toDouble();
    }
  }
  // Writes back into the model during its own change signal; the caller has raised caricamento_,
  // so this second change is ignored.
  righe->impostaRiga(riga, r);
}

void DettaglioFatturaPassivaForm::SelezionaConto(int riga) {
  // ButtonOK doubles as the sign that the document may be edited: a locked register, a missing
  // right or a new document without supplier disables it, and the picker with it.
  if (!righe || riga < 0 || !ButtonOK->isEnabled()) return;
  QString codice, descrizione;
  double perc = 100;
  // A result of zero or less leaves the line untouched.
  if (shared::EseguiSelectConto(0, &codice, &descrizione, &perc) <= 0) return;
  RigaGriglia r = righe->righe().value(riga);
  r.costo.conto = codice;
  r.descrizioneConto = descrizione;
  r.costo.codiceIva = QStringLiteral("22");
  r.costo.percDetraibile = perc;
  // Unlike validaConto, this runs without caricamento_ raised, so the model's change signal goes
  // through the grid's handler, which marks the change and updates the totals.
  righe->impostaRiga(riga, r);
}

void DettaglioFatturaPassivaForm::AttivaIvaManuale() {
  // Works in one direction: once manual VAT is on, this method returns at once, and nothing in the
  // dialog switches it off. CalcolaTotali passes the flag on to the calculation.
  if (!righe || righe->ivaManuale()) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Impostare l'input manuale degli importi I.V.A.?"))) return;
  righe->impostaIvaManuale(true);
}

void DettaglioFatturaPassivaForm::ImpostaFornitore(qint64 codice) {
  fornitore_ = codice;
  // A code of zero or less clears the name. The import does not come through here for that reason:
  // it has a name to show for a negative code.
  ButtonEditINTESTAZIONE->setText(codice > 0 ? shared::NomeSoggetto(nullptr, codice, true, false, false, true) : QString());
}

void DettaglioFatturaPassivaForm::SelezionaFornitore(bool nuovoSoggetto) {
  // The choice comes back as text. One method serves both buttons: the "+" button passes -1 in the
  // place where the "..." button passes 0.
  const QString r = shared::EseguiSelectSoggetti(false, 2, std::nullopt, -1, nullptr, {}, nuovoSoggetto ? -1 : 0, false);
  bool ok = false;
  const qint64 codice = r.toLongLong(&ok);
  // A text that is not a number, such as an empty one, keeps the supplier already set.
  if (!ok) return;
  ImpostaFornitore(codice);
  modificato_ = true;
  // Enables registration for a code of 1 or more, provided that the user holds the right; a code
  // of 0 disables it again. For a saved document the button keeps the state that apri() gave it.
  if (nuovo()) ButtonOK->setEnabled(codice >= 1 && shared::UtenteAbilitato(FunzioneContabilita, shared::LivelloModifica));
}

bool DettaglioFatturaPassivaForm::eventFilter(QObject* watched, QEvent* event) {
  // Renumbering is offered for saved documents. Returning true stops the double click here, so the
  // field does not also select its text.
  if (watched == TextEditNUMDOCUMENTO && event->type() == QEvent::MouseButtonDblClick &&
      dfoAzione == AzioneDettaglioFattura::Modifica) {
    RinumeraDocumento();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DettaglioFatturaPassivaForm::RinumeraDocumento() {
  bool ok = false;
  const qint64 n = TextEditNUMDOCUMENTO->text().toLongLong(&ok);
  // A document in the definitive register keeps its number, in the cash book as well.
  if (stampataRegistro_ || !ok || n <= 0) return;
  const QString parola = notaCredito() ? QStringLiteral("nota di credito") : QStringLiteral("fattura passiva");
  if (!shared::ChiediConfermaOK(
          QStringLiteral("Attenzione! E' stata richiesta la modifica del numero progressivo di registrazione di ") +
          (notaCredito() ? QStringLiteral("una nota di credito") : QStringLiteral("una fattura passiva")) +
          QStringLiteral(" inserita nel registro I.V.A. Continuare?")))
    return;
  const std::optional<QString> nuovoNumero = shared::ChiediTesto(QStringLiteral("Modifica numero ") + parola,
                                                                 QStringLiteral("Numero ") + parola + QLatin1Char(':'),
                                                                 QString::number(n));
  if (!nuovoNumero) return;
  // Text that is not a whole number, zero and negative numbers are dropped without a message, and
  // the old number remains.
  const qint64 v = nuovoNumero->trimmed().toLongLong(&ok);
  if (!ok || v <= 0) return;
  // Nothing is written to the database yet: the number reaches it through valori() when the
  // document is saved.
  protocollo_ = v;
  TextEditNUMDOCUMENTO->setText(QString::number(v));
  modificato_ = true;
}

void DettaglioFatturaPassivaForm::ButtonPROTOCOLLOClick() {
  if (!shared::UtenteAbilitato(FunzioneContabilita, shared::LivelloVisualizza)) return;
  const QString p = ButtonEditPROTOCOLLO->text().trimmed();
  if (p.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral(
        "Nessun protocollo è attualmente associato al documento selezionato. Per associare un protocollo alla fatture è "
        "necessario utilizzare l'apposita funzione disponibile all'interno del menu associato al tasto destro del mouse "
        "dal \"Registro I.V.A. acquisti\""));
    return;
  }
  // The field holds the protocol as text, while the detail dialog wants the id of the register
  // row. With no matching row the result is 0 and nothing opens.
  const qint64 voce = db::scalar(dati_, QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = ?"), {p}).toLongLong();
  const auto& s = shared::ServiziAree::fattureRicevute();
  // The detail is opened through a hook of another area, which may not be set; hence the test
  // before the call.
  if (voce > 0 && s.dettaglioRegistro) s.dettaglioRegistro(voce);
}

void DettaglioFatturaPassivaForm::ButtonVISUALIZZAXMLClick() { shared::ApriFatturaXML(fatturaXml.fileXml); }

FatturaPassivaDaSalvare DettaglioFatturaPassivaForm::valori() const {
  FatturaPassivaDaSalvare f;
  // An id of 0 stands for a new document. The flags below and the creation of the self-invoice
  // depend on it.
  f.id = dfoAzione == AzioneDettaglioFattura::Modifica ? documento : 0;
  f.protocollo = protocollo_;
  f.anno = shared::AnnoContabile;
  f.tipo = cTipoDocumento;
  f.data = DataCampo(DateEditDATA);
  f.fornitore = fornitore_;
  // Copied as they stand, so CalcolaTotali must have run before; ButtonOKClick does so in its
  // first line.
  f.totali = totali_;
  f.dataFatturaPassiva = DataCampo(DateEditDATAFATTURAPASSIVA);
  f.numeroFatturaPassiva = TextEditNUMEROFATTURAPASSIVA->text();
  // The register and dispute flags describe a saved document, so a new one starts with both off.
  f.stampataRegistro = f.id ? stampataRegistro_ : false;
  f.contestata = f.id ? contestata_ : false;
  // A date left in a disabled field is not saved: taking the withholding back to zero also removes
  // its payment date.
  f.dataVersamentoRA = DateEditDATAVERSAMENTORA->isEnabled() ? DataCampo(DateEditDATAVERSAMENTORA) : QDate();
  f.spesometro = ImageComboBoxSPESOMETRO->currentData().toString();
  f.reverseCharge = CheckBoxREVERSECHARGE->isChecked();
  f.regimeMinimi = CheckBoxREGIMEMINIMI->isChecked();
  f.imponibileRA = SpinEditIMPONIBILERA->value();
  if (righe) f.righe = righe->costi();
  return f;
}

void DettaglioFatturaPassivaForm::ButtonOKClick() {
  // Brings totali_ up to date with the controls before any check reads it.
  CalcolaTotali();
  const QDate registrazione = DataCampo(DateEditDATA);
  // Covers the empty field too: a null QDate has year 0, which is not the accounting year.
  if (registrazione.year() != shared::AnnoContabile) {
    shared::MessaggioErrore(QStringLiteral("Data non valida. Inserire una data valida per l'anno contabile ") +
                            QString::number(shared::AnnoContabile));
    return;
  }
  const QDate dataDocumento = DataCampo(DateEditDATAFATTURAPASSIVA);
  // The document's own date may be missing. If present it may equal the registration date but not
  // follow it: registered on 10 March, a document of 11 March is refused.
  if (dataDocumento.isValid() && dataDocumento > registrazione) {
    shared::MessaggioErrore(QStringLiteral("Attenzione la data del documento è successiva alla data di registrazione. "
                                           "Impossibile proseguire con l'operazione di registrazione"));
    return;
  }
  if (!primaNota_ && Centesimi(totali_.nettoAPagare) == 0 &&
      !shared::ChiediConferma(
          QStringLiteral("L'importo della fattura è pari a zero. Si desidera proseguire con la registrazione?")))
    return;
  const bool xml = dfoAzione == AzioneDettaglioFattura::AppendiXML;
  // Lines with no amount need no account. The check concerns imports, whose lines may arrive
  // without one when the supplier has no default account.
  if (xml && righe) {
    for (const RigaGriglia& r : righe->righe())
      if (!r.costo.vuota && r.costo.conto.trimmed().isEmpty()) {
        shared::MostraMessaggio(QStringLiteral("Indicare il codice conto per le specifiche"));
        return;
      }
  }
  // Registering takes two rights, 9 and 10, both at the level for changes; apri() looked at the
  // second one when it set the button.
  if (!shared::UtenteAbilitato(9, shared::LivelloModifica) ||
      !shared::UtenteAbilitato(FunzioneContabilita, shared::LivelloModifica)) {
    shared::MessaggioErrore(TestoUtenteNonAbilitato);
    return;
  }
  const bool salvato = dfoAzione == AzioneDettaglioFattura::Modifica;
  if (salvato &&
      !shared::ChiediConferma(
          primaNota_ ? QStringLiteral("Attenzione! Confermando potrebbero verificarsi delle incongruenze con il registro di "
                                      "prima nota che dovrà essere modificato manualmente dall'utente. Proseguire?")
                     : QStringLiteral("Attenzione! Verranno apportate modifiche anche al registro dei movimenti cronologico "
                                      "ed eliminati eventuali pagamenti precedentemente imputati. Proseguire?")))
    return;
  // Asked for new documents only, matching salva(), which creates the self-invoice just for them.
  const bool reverse = !salvato && CheckBoxREVERSECHARGE->isChecked();
  if (reverse && !shared::ChiediConferma(QStringLiteral(
                     "Attenzione, è stata richiesta la registrazione di una fattura in reverse charge (inversione "
                     "contabile). Oltre alla fattura passiva verrà automaticamente inserita un'autofattura ed un movimento "
                     "di storno. Procedere con l'operazione?")))
    return;
  salva();
}

bool DettaglioFatturaPassivaForm::fornitoreDaXml() {
  const shared::FatturaRicevuta& x = fatturaXml;
  if (fornitore_ < 0) {
    // A supplier new to the archive: copied from the reader's row, with the next code.
    // The fields that make a user are never named: an invoice brings none, and on a
    // server only the archive's own routines may write them.
    static const QStringList kNonCopiati{QStringLiteral("CODICE"), QStringLiteral("CODICEUTENTE"), QStringLiteral("LOGIN"),
                                         QStringLiteral("PASSWORD"), QStringLiteral("PERMESSI"), QStringLiteral("ISADMIN")};
    db::TableDef lavoro, archivio;
    // Both table definitions are read so that the copy names the columns they share; a column
    // known to just one side would make the INSERT fail.
    if (!dati_.describeMemoryTable(x.tabellaSoggetti, &lavoro) || !dati_.describeTable(QStringLiteral("SOGGETTI"), &archivio))
      return false;
    QStringList campi;
    for (const db::FieldDef& c : lavoro.fields) {
      const QString n = db::nomeSql(c.name);
      if (!kNonCopiati.contains(n, Qt::CaseInsensitive) && archivio.field(c.name)) campi.append(n);
    }
    // The user code is a new progressive number, added apart from the copied columns.
    const qint64 codiceUtente = shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"));
    db::Query q(&dati_);
    q.setSql(QStringLiteral("INSERT INTO SOGGETTI (") + campi.join(QLatin1Char(',')) + QStringLiteral(", CODICEUTENTE) SELECT ") +
             campi.join(QLatin1Char(',')) + QStringLiteral(", ? FROM ") + dati_.memoryTableSql(x.tabellaSoggetti) +
             QStringLiteral(" WHERE CODICE = ? RETURNING CODICE"));
    // Bound in the order of the statement: the user code sits in the SELECT list, ahead of the
    // row's code in the WHERE. For fornitore_ = -3 the row copied is CODICE 3.
    q.addBind(QString::number(codiceUtente));
    q.addBind(-fornitore_);
    QString e;
    if (!q.exec(&e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile inserire il nuovo fornitore in archivio"), e);
      return false;
    }
    // From here on the supplier has its archive code, which valori() and the self-invoice use.
    fornitore_ = q.lastInsertId().toLongLong();
  } else {
    const QString pivaArchivio =
        db::scalar(dati_, QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE CODICE = ?"), {fornitore_}).toString();
    // The work table may hold the suppliers of several files: the one of this invoice
    // is the last read with the archived supplier's VAT number.
    const QVariant codiceXml = db::scalar(
        dati_, QStringLiteral("SELECT CODICE FROM ") + dati_.memoryTableSql(x.tabellaSoggetti) +
                   QStringLiteral(" WHERE PIVA = ? ORDER BY CODICE DESC"),
        {pivaArchivio});
    const auto& s = shared::ServiziAree::fattureRicevute();
    // An archived supplier without a VAT number is not compared, because an empty number could
    // match an unrelated row.
    if (!pivaArchivio.isEmpty() && codiceXml.isValid() && s.confrontaDatiFatturaXML)
      s.confrontaDatiFatturaXML(fornitore_, x.tabellaSoggetti, codiceXml.toLongLong());
  }
  return true;
}

bool DettaglioFatturaPassivaForm::salva() {
  if (dfoAzione == AzioneDettaglioFattura::AppendiXML) {
    // What the received invoice brings is settled once: a new supplier stays in the
    // archive even when the payment dialog is then cancelled.
    if (!fornitoreDaXml()) return false;
    // Done while the action is still an import; manual entries are not offered the merge.
    if (righe) AccorpaRighe();
    // If the user cancels the payment and presses the button again, this block is skipped, so the
    // supplier is not inserted twice.
    dfoAzione = AzioneDettaglioFattura::Appendi;
  }
  FatturaPassivaDaSalvare f = valori();
  shared::PagamentoFattura p;
  p.importo = cent(f.totali.nettoAPagare);
  p.dataPagamento = f.data;
  p.scadenza = f.data;
  p.notaCredito = notaCredito();
  p.reverseCharge = f.reverseCharge;
  // The cash book opens the payment dialog whatever the amount. Double entry opens it for a
  // positive net: 100.00 does, 0 goes straight to registration, and -50.00 asks for a confirmation
  // first.
  bool dialogo = primaNota_ || Centesimi(p.importo) > 0;
  if (!primaNota_ && Centesimi(p.importo) < 0 &&
      !shared::ChiediConfermaOK(QStringLiteral("Registrare la fattura con importo negativo?")))
    return false;
  if (dialogo) {
    PagamentoFatturaForm d(dati_, p, primaNota_, this);
    d.exec();
    // Cancelling the payment stops the registration before anything is written for the document,
    // and the dialog stays open.
    if (!d.lResult) return false;
    p = d.valori();
  }
  // Without the payment dialog these are the values prepared above, so the amount paid equals the
  // net, which is then zero or negative.
  f.importoPagato = p.importo;
  f.contoPagamento = p.conto;
  f.scadenza = p.scadenza;
  QString errore;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const qint64 id = RegistraDocumentoPassivo(dati_, f, primaNota_, p.dataPagamento, &errore);
  // Restored before any message box, which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (id <= 0) {
    shared::MessaggioErrore(errore == TestoUtenteNonAbilitato ? errore
                                                              : QStringLiteral("Impossibile registrare il documento"),
                            errore);
    return false;
  }
  documento = id;
  // Comes after the registration has succeeded. An edited document has a non-zero id and does not
  // get a second self-invoice.
  if (f.reverseCharge && f.id == 0) creaAutofattura(id);
  nResult = id;
  // Lets the dialog close without a question in done(); nResult is what the caller receives.
  lCanClose = true;
  accept();
  return true;
}

void DettaglioFatturaPassivaForm::creaAutofattura(qint64) {
  db::Query q(&dati_);
  // The customer and the VAT section for self-invoices are program settings. Where one is missing
  // it is asked for below and stored in PARAMETRI, so later documents find it.
  q.setSql(QStringLiteral("SELECT IDCLIENTEAUTOFATTURA, SEZREVCHARGE FROM PARAMETRI"));
  qint64 cliente = 0;
  int sezionale = 0;
  if (q.open() && !q.eof()) {
    cliente = q.value(0).toLongLong();
    sezionale = q.value(1).toInt();
  }
  if (cliente <= 0) {
    qint64 scelto = 0;
    if (shared::ChiediConferma(QStringLiteral("Per completare la registrazione è necessario inserire un cliente per "
                                              "autofattura (tipicamente il professionista o lo studio associato). \n\nPremere "
                                              "SI per creare il cliente per autofattura oppure NO se si desidere selezionare "
                                              "un soggetto già creato in precedenza"))) {
      db::Query n(&dati_);
      n.setSql(QStringLiteral("INSERT INTO SOGGETTI (TIPOLOGIA, COGNOME_RAGSOC, NATURA, SESSO, CALCCODICE, NAZIONEDIRES, "
                              "NAZIONESEDELEG, NAZIONESEDEOPE, CODICEUTENTE, CLIENTI, FORNITORI) VALUES ('10000000', "
                              "'CLIENTE PER AUTOFATTURA', 'PERSONA FISICA', 'MASCHILE', ?, 'ITALIA', 'ITALIA', 'ITALIA', ?, "
                              "'SI', 'NO') RETURNING CODICE"));
      n.addBind(true);
      n.addBind(QString::number(shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"))));
      // The INSERT returns the new row's CODICE, which becomes the customer. If it fails, scelto
      // stays 0 and the setting is not touched.
      if (n.exec()) scelto = n.lastInsertId().toLongLong();
    } else {
      // A selection that gives no number converts to 0, so nothing is stored.
      scelto = shared::EseguiSelectSoggetti(false, 1, std::nullopt, -1, nullptr, {}, 0, false).toLongLong();
    }
    if (scelto > 0) {
      dati_.execute(QStringLiteral("UPDATE PARAMETRI SET IDCLIENTEAUTOFATTURA = ?"), {scelto});
      cliente = scelto;
    }
  }
  if (sezionale <= 0) {
    shared::MostraMessaggio(
        QStringLiteral("Per completare la registrazione è necessario selezionare il sezionale di default per autofattura"));
    const auto& s = shared::ServiziAree::fattureRicevute();
    // If the hook is not set the choice counts as 0, the same as no selection.
    const int scelto = s.chiediSezionale ? s.chiediSezionale() : 0;
    if (scelto > 0) {
      dati_.execute(QStringLiteral("UPDATE PARAMETRI SET SEZREVCHARGE = ?"), {scelto});
      sezionale = scelto;
    }
  }
  // In double entry the VAT code is taken from the first grid line, or is empty when the grid has
  // no lines; the cash book derives it from the totals.
  const IvaAutofattura iva =
      primaNota_ ? IvaAutofatturaPrimaNota(totali_)
                 : IvaAutofatturaPartitaDoppia(codici_, righe->righe().isEmpty() ? QString()
                                                                                 : righe->righe().first().costo.codiceIva);
  DatiAutofattura a;
  a.codiceIva = iva.codice;
  a.data = DataCampo(DateEditDATA);
  a.descrizioneIva = iva.descrizione;
  a.imponibile = totali_.imponibile;
  a.iva = totali_.iva;
  a.aliquota = iva.aliquota;
  a.cliente = cliente;
  a.fornitore = fornitore_;
  a.sezionale = sezionale;
  QString errore;
  // The purchase document is already registered at this point, so a failure is reported and the
  // dialog still closes as saved.
  if (CreaAutofatturaReverseCharge(dati_, a, &errore) <= 0 && !errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Impossibile creare l'autofattura"), errore);
}

void DettaglioFatturaPassivaForm::ButtonPAGAMENTOClick() {
  shared::PagamentoFattura p;
  // Proposes the whole remaining balance, with the registration date as both payment and due date.
  p.importo = cent(saldo_);
  p.dataPagamento = p.scadenza = DataCampo(DateEditDATA);
  p.pagamentoAbilitato = false;
  p.notaCredito = notaCredito();
  PagamentoFatturaForm d(dati_, p, primaNota_, this);
  d.exec();
  if (!d.lResult) return;
  p = d.valori();
  // A zero or negative amount registers nothing, though in double entry the dialog still closes
  // below.
  if (Centesimi(p.importo) > 0) {
    QString errore;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = RegistraPagamentoSuccessivo(dati_, documento, p.conto, p.importo, p.dataPagamento, p.scadenza, &errore);
    QApplication::restoreOverrideCursor();
    if (!ok) {
      shared::MessaggioErrore(AbilitatoContabilita() ? QStringLiteral("Impossibile registrare il pagamento")
                                                     : TestoUtenteNonAbilitato,
                              errore);
      return;
    }
    // Kept in step with the database without reading it again: a balance of 100.00 less a payment
    // of 40.00 leaves 60.00 and the button stays; a further 60.00 hides it.
    saldo_ = cent(saldo_ - p.importo);
    TextEditSALDO->setText(testoImporto(saldo_));
    ButtonPAGAMENTO->setVisible(Centesimi(saldo_) > 0);
    // Tells the caller that the document changed, even if the user then leaves with "Chiudi".
    nResult = documento;
  }
  // Double entry closes after the payment, while the cash book stays open with the new balance.
  if (!primaNota_) {
    lCanClose = true;
    accept();
  }
}

void DettaglioFatturaPassivaForm::AccorpaRighe() {
  // Lines with the same account, VAT code and deductible percentage, in first-seen order.
  struct Gruppo {
    RigaCosto costo;
  };
  QVector<Gruppo> gruppi;
  int usate = 0;
  for (const RigaGriglia& r : righe->righe()) {
    // Lines without an amount do not enter the count, so they cannot by themselves make a merge
    // look worthwhile.
    if (r.costo.vuota || Centesimi(r.costo.importo) == 0) continue;
    ++usate;
    // The percentage is scaled by 100 before the comparison, which makes it finer than the one
    // used for amounts.
    auto it = std::find_if(gruppi.begin(), gruppi.end(), [&r](const Gruppo& g) {
      return g.costo.conto == r.costo.conto && g.costo.codiceIva == r.costo.codiceIva &&
             Centesimi(g.costo.percDetraibile * 100) == Centesimi(r.costo.percDetraibile * 100);
    });
    if (it == gruppi.end())
      gruppi.append({r.costo});
    else
      it->costo.importo = cent(it->costo.importo + r.costo.importo);
  }
  // Asks only if something would merge. Lines of 100.00 and 50.00 on the same account and VAT,
  // plus one on another account, give 3 used lines and 2 groups, the first of 150.00; 3 groups
  // from 3 lines would end here.
  if (gruppi.size() >= usate ||
      !shared::ChiediConferma(QStringLiteral(
          "Accorpare le righe di dettaglio aventi il solito codice conto, aliquota I.V.A. e % I.V.A. detraibile?")))
    return;
  QVector<RigaGriglia> l;
  for (const Gruppo& g : gruppi) {
    RigaGriglia r;
    r.costo = g.costo;
    // A group carries the VAT of its first line, which no longer fits the summed amount, so it is
    // cleared before CalcolaTotali runs at the end.
    r.costo.iva = r.costo.ivaDetraibile = 0;
    QString codice = r.costo.conto;
    DescrizioneConto(dati_, &codice, &r.descrizioneConto);
    l.append(r);
  }
  const bool prima = caricamento_;
  caricamento_ = true;
  // Passes the present number of rows, so the grid does not shrink to the number of groups. The
  // flag is up to hold back the handler until all the lines are in place.
  righe->imposta(l, int(righe->righe().size()));
  caricamento_ = prima;
  CalcolaTotali();
}

void DettaglioFatturaPassivaForm::done(int r) {
  // The caption limits the question to saved documents: a new one still shows "Annulla" and closes
  // at once, losing what was typed. Accepting the dialog skips the test as well.
  if (r == QDialog::Rejected && !lCanClose && ButtonANNULLA->text() == QLatin1String("Chiudi")) {
    // Double entry asks at every close, changed or not; the cash book asks only if modificato_ is
    // set. Returning without QDialog::done keeps the dialog open.
    if (!primaNota_ && !shared::ChiediConfermaOK(QStringLiteral("Chiudere senza salvare le eventuali modifiche apportate?"),
                                                 shared::Pulsante::OK))
      return;
    if (primaNota_ && modificato_ &&
        !shared::ChiediConfermaOK(QStringLiteral("Abbandonare le modifiche apportate?"), shared::Pulsante::OK))
      return;
  }
  QDialog::done(r);
}

namespace {
qint64 esegui(bool primaNota, qint64 documento, AzioneDettaglioFattura azione, const QString& tipo, qint64 fornitore,
              const shared::FatturaRicevuta* xml) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  // Lives on the stack for the length of the call, with the main form's session, which the dialog
  // holds by reference.
  DettaglioFatturaPassivaForm f(m->SessionDATA, primaNota, m->finestra);
  f.documento = documento;
  f.dfoAzione = azione;
  // For an edit the type comes from the saved row, so the caller's is ignored; an empty type
  // leaves the form's default.
  if (azione != AzioneDettaglioFattura::Modifica && !tipo.isEmpty()) f.cTipoDocumento = tipo;
  f.fornitoreFisso = fornitore;
  if (xml) f.fatturaXml = *xml;
  // All the inputs must be set before this call, which reads them. If the load fails the dialog is
  // not shown and the result is 0.
  if (!f.apri()) return 0;
  f.exec();
  // The document's id after a registration or a payment.
  return f.nResult;
}
}  // namespace

qint64 EseguiDettaglioFatturaPassiva(qint64 documento, AzioneDettaglioFattura azione, const QString& tipoDocumento,
                                     qint64 fornitore) {
  return esegui(false, documento, azione, tipoDocumento, fornitore, nullptr);
}

qint64 EseguiDettaglioFatturaPassivaPrimaNota(qint64 documento, AzioneDettaglioFattura azione,
                                              const QString& tipoDocumento, qint64 fornitore) {
  return esegui(true, documento, azione, tipoDocumento, fornitore, nullptr);
}

qint64 EseguiDettaglioFatturaPassivaDaXML(const shared::FatturaRicevuta& fattura) {
  // An import has no document id, type or supplier to pass: they come from the received invoice,
  // which esegui copies into the form.
  return esegui(false, 0, AzioneDettaglioFattura::AppendiXML, {}, 0, &fattura);
}

qint64 EseguiDettaglioFatturaPassivaPrimaNotaDaXML(const shared::FatturaRicevuta& fattura) {
  return esegui(true, 0, AzioneDettaglioFattura::AppendiXML, {}, 0, &fattura);
}

}  // namespace accounting
