/*
 * Runs the dialog that gathers what a new document needs and passes it to CreaDocumento.
 * EseguiWizardParcella sets the public fields first, then FormShow fills the lists and defaults
 * from them, and exec() lets the user change the choices. The position in ComboBoxTIPO drives the
 * rest: it selects the source page, decides whether OK is enabled and is sent as the content kind.
 * Choosing a client or a source document overwrites part of the options, so the order of those
 * calls decides which values win. ButtonOKClick packs the state into one request and writes the
 * outcome back into the same public fields.
 */
#include "feenotes/gestione/WizardParcella.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/ElencoFatture.h"
#include "feenotes/Ingressi.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/gestione/PulsantiDialogo.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/Icone.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorImporto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

namespace feenotes {

namespace {

// Null while there is no main form; the methods that call this return without doing anything in
// that case.
db::Session* sessione() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

// A percentage field from 0 to 100 with two decimals. The Italian locale makes the decimal
// separator a comma, whatever the system setting.
QDoubleSpinBox* aliquota(QWidget* parent, const char* nome) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(QString::fromLatin1(nome));
  s->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  s->setRange(0, 100);
  s->setDecimals(2);
  return s;
}

// The text is read-only and changes only from code; the user acts through the icon at the right
// end. That icon must stay the first action of the field, because collega() finds it with
// actions().constFirst().
QLineEdit* pulsanteScelta(QWidget* parent, const char* nome, const QString& suggerimento) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  auto* a = e->addAction(shared::Icona(QStringLiteral("document-open")), QLineEdit::TrailingPosition);
  a->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_Scelta"));
  a->setToolTip(suggerimento);
  return e;
}

// The order is binding: the position in this list is the content kind compared with the
// ContenutoWizard constants, and for the first seven entries also the page number in
// PageControlMAIN. Moving or inserting an entry means changing the pages and the constants too.
const char* const kContenuti[] = {"VUOTA",         "DA SCHEMA DI PARCELLA", "DA TARIFFARIO",     "DA PREVENTIVO",
                                  "DA AVVISO DI PARCELLA", "DA PARCELLA",   "IMPORTO CALCOLATO", "DA D.M. 140/2012",
                                  "DA D.M. 143/2013", "DA D.M. 17/06/2016"};

}  // namespace

WizardParcellaForm::WizardParcellaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WizardParcellaForm"));
  setWindowTitle(QStringLiteral("Creazione guidata parcella"));
  auto* form = new QFormLayout(this);
  ComboBoxTIPO = new QComboBox(this);
  ComboBoxTIPO->setObjectName(QStringLiteral("ComboBoxTIPO"));
  for (const char* t : kContenuti) ComboBoxTIPO->addItem(QString::fromLatin1(t));
  ComboBoxTIPO->setMaxVisibleItems(10);
  form->addRow(QStringLiteral(" Tipologia:"), ComboBoxTIPO);
  ImageComboBoxSEZIONALE = new QComboBox(this);
  ImageComboBoxSEZIONALE->setObjectName(QStringLiteral("ImageComboBoxSEZIONALE"));
  form->addRow(QStringLiteral(" Sezionale:"), ImageComboBoxSEZIONALE);
  form->addRow(pagineOrigine());
  QAction* nuovo = nullptr;
  QAction* scegli = nullptr;
  rigaCliente(form, &nuovo, &scegli);
  righeOpzioni(form);
  form->addRow(PulsantiDialogo(this, ButtonOK, ButtonANNULLA));

  // Signals are connected last on purpose. Filling ComboBoxTIPO moves its index from -1 to 0, and
  // the handler for that change uses the page stack and ButtonOK, which do not exist yet at that
  // point.
  collega(nuovo, scegli);
}

// Both icons sit in the same read-only field, so the two actions are handed back through the
// pointers for collega() to connect: one for a new client, one for a client already in the
// archive.
void WizardParcellaForm::rigaCliente(QFormLayout* form, QAction** nuovoCliente, QAction** sceltaCliente) {
  ButtonEditCLIENTE = new QLineEdit(this);
  ButtonEditCLIENTE->setObjectName(QStringLiteral("ButtonEditCLIENTE"));
  ButtonEditCLIENTE->setReadOnly(true);
  QAction* nuovo = ButtonEditCLIENTE->addAction(shared::Icona(QStringLiteral("list-add")), QLineEdit::TrailingPosition);
  nuovo->setObjectName(QStringLiteral("ActionNUOVOCLIENTE"));
  nuovo->setToolTip(QStringLiteral("Inserisci nuovo cliente"));
  QAction* scegli =
      ButtonEditCLIENTE->addAction(shared::Icona(QStringLiteral("document-open")), QLineEdit::TrailingPosition);
  scegli->setObjectName(QStringLiteral("ActionSCEGLICLIENTE"));
  scegli->setToolTip(QStringLiteral("Seleziona cliente da archivio soggetti"));
  form->addRow(QStringLiteral(" Cliente:"), ButtonEditCLIENTE);
  *nuovoCliente = nuovo;
  *sceltaCliente = scegli;
}

// The VAT on the contributions, the withholdings, the fund, INPS and split payment.
void WizardParcellaForm::righeOpzioni(QFormLayout* form) {
  LookupComboBoxALIQUOTAIVACASSA = new QComboBox(this);
  LookupComboBoxALIQUOTAIVACASSA->setObjectName(QStringLiteral("LookupComboBoxALIQUOTAIVACASSA"));
  LookupComboBoxALIQUOTAIVACASSA->setToolTip(
      QStringLiteral("Aliquota I.V.A. da applicare su Cassa di previdenza e Contributo INPS"));
  form->addRow(QStringLiteral(" Aliquota IVA su Cassa di previdenza e INPS:"), LookupComboBoxALIQUOTAIVACASSA);
  // Puts a check box and its rate side by side in one form row. A null spin gives a row with the
  // box alone, as for the bank withholding and split payment.
  auto riga = [&](QCheckBox* box, QDoubleSpinBox* spin) {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box, 1);
    if (spin) {
      l->addWidget(new QLabel(QStringLiteral(" Aliquota:"), w));
      l->addWidget(spin);
    }
    form->addRow(w);
  };
  CheckBoxCALCOLARA = new QCheckBox(QStringLiteral("Applica ritenuta d'acconto"), this);
  CheckBoxCALCOLARA->setObjectName(QStringLiteral("CheckBoxCALCOLARA"));
  SpinEditALIQUOTARA = aliquota(this, "SpinEditALIQUOTARA");
  riga(CheckBoxCALCOLARA, SpinEditALIQUOTARA);
  CheckBoxRITENUTABANCARIA =
      new QCheckBox(QStringLiteral("Applica ritenuta d'acconto bancaria 8%, Art. 25, L. 122/2010  e ss.mm.ii."), this);
  CheckBoxRITENUTABANCARIA->setObjectName(QStringLiteral("CheckBoxRITENUTABANCARIA"));
  CheckBoxRITENUTABANCARIA->setToolTip(
      QStringLiteral("Da applicarsi sui pagamenti relativi ai bonifici disposti per:\n\n"
                     "- spese di intervento di recupero del patrimonio edilizio;\n"
                     "- spese per interventi di risparmio energetico;"));
  riga(CheckBoxRITENUTABANCARIA, nullptr);
  CheckBoxCALCOLACASSA = new QCheckBox(QStringLiteral("Applica cassa di previdenza"), this);
  CheckBoxCALCOLACASSA->setObjectName(QStringLiteral("CheckBoxCALCOLACASSA"));
  SpinEditALIQUOTACASSA = aliquota(this, "SpinEditALIQUOTACASSA");
  riga(CheckBoxCALCOLACASSA, SpinEditALIQUOTACASSA);
  CheckBoxCALCOLAINPS = new QCheckBox(QStringLiteral("Applica contributo INPS"), this);
  CheckBoxCALCOLAINPS->setObjectName(QStringLiteral("CheckBoxCALCOLAINPS"));
  SpinEditALIQUOTAINPS = aliquota(this, "SpinEditALIQUOTAINPS");
  riga(CheckBoxCALCOLAINPS, SpinEditALIQUOTAINPS);
  CheckBoxSPLITPAYMENT =
      new QCheckBox(QStringLiteral("Parcella emessa in \"Split Payment\" (art. 17 ter DPR 633/1972)"), this);
  CheckBoxSPLITPAYMENT->setObjectName(QStringLiteral("CheckBoxSPLITPAYMENT"));
  CheckBoxSPLITPAYMENT->setToolTip(QStringLiteral("Introdotto dall'art. 1, comma 629, lettera b) della Legge 190/2014"));
  riga(CheckBoxSPLITPAYMENT, nullptr);
}

// The check boxes use clicked, which only a user action emits. Code that calls setChecked() must
// therefore call opzioneCambiata() itself, as leggiOpzioni() and impostaCliente() do.
void WizardParcellaForm::collega(QAction* nuovo, QAction* scegli) {
  connect(ButtonOK, &QPushButton::clicked, this, &WizardParcellaForm::ButtonOKClick);
  // Unlike clicked and activated, currentIndexChanged also fires when code moves the index, so
  // FormShow gets the right page simply by setting the kind.
  connect(ComboBoxTIPO, &QComboBox::currentIndexChanged, this, &WizardParcellaForm::cxComboBoxTIPOPropertiesChange);
  for (QCheckBox* b : {CheckBoxCALCOLARA, CheckBoxCALCOLACASSA, CheckBoxCALCOLAINPS})
    connect(b, &QCheckBox::clicked, this, [this, b] { opzioneCambiata(b); });
  connect(CheckBoxRITENUTABANCARIA, &QCheckBox::clicked, this,
          &WizardParcellaForm::cxCheckBoxRITENUTABANCARIAPropertiesChange);
  // activated fires only on a user's choice, so filling the combo in FormShow cannot overwrite the
  // nSezionale given by the caller.
  connect(ImageComboBoxSEZIONALE, &QComboBox::activated, this,
          [this] { nSezionale = ImageComboBoxSEZIONALE->currentData().toLongLong(); });
  connect(nuovo, &QAction::triggered, this, [this] { cxButtonEditCLIENTEPropertiesButtonClick(true); });
  connect(scegli, &QAction::triggered, this, [this] { cxButtonEditCLIENTEPropertiesButtonClick(false); });
  const QPair<QLineEdit*, int> origini[] = {{ButtonEditPREVENTIVO, ContenutoWizard::DaPreventivo},
                                            {ButtonEditAVVISO, ContenutoWizard::DaAvviso},
                                            {ButtonEditPARCELLA, ContenutoWizard::DaParcella}};
  for (const auto& [e, k] : origini) {
    // The copy is needed because k is a structured binding, which a lambda cannot capture portably
    // before C++20.
    const int contenuto = k;
    connect(e->actions().constFirst(), &QAction::triggered, this, [this, contenuto] { sceltaOrigine(contenuto); });
  }
}

// One page per content kind: what the new fee note is taken from.
QWidget* WizardParcellaForm::pagineOrigine() {
  PageControlMAIN = new QStackedWidget(this);
  PageControlMAIN->setObjectName(QStringLiteral("PageControlMAIN"));
  // Adds one page to the stack, in call order. The input widgets are created without a parent, and
  // the page takes ownership of them here; a null widget gives an empty page.
  auto pagina = [&](const QString& etichetta, QWidget* w) {
    auto* p = new QWidget(PageControlMAIN);
    auto* l = new QFormLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    if (w) {
      w->setParent(p);
      l->addRow(etichetta, w);
    }
    PageControlMAIN->addWidget(p);
  };
  LookupComboBoxSCHEMAPARCELLA = new QComboBox;
  LookupComboBoxSCHEMAPARCELLA->setObjectName(QStringLiteral("LookupComboBoxSCHEMAPARCELLA"));
  ComboBoxTARIFFARIO = new QComboBox;
  ComboBoxTARIFFARIO->setObjectName(QStringLiteral("ComboBoxTARIFFARIO"));
  // Tariffs are numbered from 1 and combo positions from 0, so ButtonOKClick adds 1 back: position
  // 0 is sent as tariff 1.
  for (int i = 1; i <= 8; ++i) ComboBoxTARIFFARIO->addItem(NomeTariffario(i));
  ButtonEditPREVENTIVO = pulsanteScelta(nullptr, "ButtonEditPREVENTIVO", QStringLiteral("Seleziona preventivo"));
  ButtonEditAVVISO = pulsanteScelta(nullptr, "ButtonEditAVVISO", QStringLiteral("Seleziona avviso di parcella"));
  ButtonEditPARCELLA = pulsanteScelta(nullptr, "ButtonEditPARCELLA", QStringLiteral("Seleziona parcella"));
  SpinEditTOTALEDOCUMENTO = new shared::CampoImporto;
  SpinEditTOTALEDOCUMENTO->setObjectName(QStringLiteral("SpinEditTOTALEDOCUMENTO"));
  SpinEditTOTALEDOCUMENTO->setRange(0, 999999999.99);
  // These calls must follow the order of kContenuti. The empty page comes first for "VUOTA" and
  // also serves the three decree kinds, which have no source to choose.
  pagina({}, nullptr);
  pagina(QStringLiteral(" Schema di parcella:"), LookupComboBoxSCHEMAPARCELLA);
  pagina(QStringLiteral(" Tariffario:"), ComboBoxTARIFFARIO);
  pagina(QStringLiteral(" Preventivo:"), ButtonEditPREVENTIVO);
  pagina(QStringLiteral(" Avviso di parcella:"), ButtonEditAVVISO);
  pagina(QStringLiteral(" Parcella:"), ButtonEditPARCELLA);
  pagina(QStringLiteral(" Totale documento:"), SpinEditTOTALEDOCUMENTO);
  return PageControlMAIN;
}

// Loads a set of options into the controls, replacing what the user had set there. The bank
// withholding and split payment boxes are not filled from o.
void WizardParcellaForm::leggiOpzioni(const OpzioniDocumento& o) {
  CheckBoxCALCOLARA->setChecked(o.calcolaRitenuta);
  SpinEditALIQUOTARA->setValue(o.aliquotaRitenuta);
  CheckBoxCALCOLACASSA->setChecked(o.calcolaCassa);
  SpinEditALIQUOTACASSA->setValue(o.aliquotaCassa);
  CheckBoxCALCOLAINPS->setChecked(o.calcolaInps);
  SpinEditALIQUOTAINPS->setValue(o.aliquotaInps);
  cTipoCassa = o.tipoCassa;
  // The VAT rate is matched by its description, not its code. If no entry has that text, the
  // current selection stays.
  const int i = LookupComboBoxALIQUOTAIVACASSA->findText(o.descrizioneIvaCassa);
  if (i >= 0) LookupComboBoxALIQUOTAIVACASSA->setCurrentIndex(i);
  // setChecked() does not emit clicked, so the handler is run by hand to enable or disable each
  // rate. As a side effect, one ticked box among the three is enough to clear the bank
  // withholding.
  for (QCheckBox* b : {CheckBoxCALCOLARA, CheckBoxCALCOLACASSA, CheckBoxCALCOLAINPS}) opzioneCambiata(b);
}

// Reads the controls back into a set of options. A rate is returned even when its box is off and
// the field disabled, so the flag has to be read along with it. The fund type has no control: it
// is the value kept by the last leggiOpzioni().
OpzioniDocumento WizardParcellaForm::opzioni() const {
  OpzioniDocumento o;
  o.calcolaRitenuta = CheckBoxCALCOLARA->isChecked();
  o.aliquotaRitenuta = SpinEditALIQUOTARA->value();
  o.ritenutaBancaria = CheckBoxRITENUTABANCARIA->isChecked();
  o.calcolaCassa = CheckBoxCALCOLACASSA->isChecked();
  o.aliquotaCassa = SpinEditALIQUOTACASSA->value();
  o.calcolaInps = CheckBoxCALCOLAINPS->isChecked();
  o.aliquotaInps = SpinEditALIQUOTAINPS->value();
  o.splitPayment = CheckBoxSPLITPAYMENT->isChecked();
  o.descrizioneIvaCassa = LookupComboBoxALIQUOTAIVACASSA->currentText();
  o.tipoCassa = cTipoCassa;
  return o;
}

// Prepares the dialog from the public fields, which must already be set. The steps go from general
// to specific: default options first, then the client's own flags, so that the client's values
// win.
void WizardParcellaForm::FormShow() {
  db::Session* s = sessione();
  if (!s) return;
  ComboBoxTIPO->setCurrentIndex(0);
  PageControlMAIN->setCurrentIndex(0);
  LookupComboBoxALIQUOTAIVACASSA->clear();
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE FROM TABELLAIVA ORDER BY CODICEIVA"));
  for (q.open(); !q.eof(); q.next()) LookupComboBoxALIQUOTAIVACASSA->addItem(q.value(1).toString(), q.value(0));
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SCHEMIPARCELLE ORDER BY DESCRIZIONE, IDUNICO"));
  for (q.open(); !q.eof(); q.next()) LookupComboBoxSCHEMAPARCELLA->addItem(q.value(1).toString(), q.value(0));
  // righe_ holds how many sources exist for each kind: slot 0 the schemas, slots 1 to 3 the
  // quotes, notices and fee notes. aggiornaOK() relies on this order.
  righe_[0] = LookupComboBoxSCHEMAPARCELLA->count();
  const char* const tipi[] = {Preventivo, AvvisoParcella, ParcellaEmessa};
  for (int i = 0; i < 3; ++i)
    righe_[i + 1] = db::scalar(*s, QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = ?"),
                               {QString::fromUtf8(tipi[i])})
                        .toInt();
  // Cleared here because leggiOpzioni() does not set these two boxes.
  CheckBoxRITENUTABANCARIA->setChecked(false);
  CheckBoxSPLITPAYMENT->setChecked(false);
  // No source has been chosen yet, so the options are read with document 0; impostaOrigine() reads
  // them again with a real one.
  leggiOpzioni(LeggiOpzioniDocumento(*s, 0));
  cOggetto.clear();
  if (cTipoDocumento == QLatin1String(NotaCreditoCliente)) setWindowTitle(QStringLiteral("Creazione guidata nota di credito"));
  else if (cTipoDocumento == QLatin1String(AvvisoParcella)) setWindowTitle(QStringLiteral("Creazione guidata avviso di parcella"));
  else if (cTipoDocumento == QLatin1String(Preventivo)) setWindowTitle(QStringLiteral("Creazione guidata preventivo"));
  else setWindowTitle(QStringLiteral("Creazione guidata parcella"));
  // An existing document can only take the calculated amount, so the kind and the client are
  // locked. Setting the index also brings up the total page through the change handler.
  if (nIDFattura > 0) {
    ComboBoxTIPO->setCurrentIndex(ContenutoWizard::ImportoCalcolato);
    ComboBoxTIPO->setEnabled(false);
    ButtonEditCLIENTE->setEnabled(false);
  }
  // Must come after leggiOpzioni(), which would otherwise overwrite the withholding flag taken
  // from the client's record.
  if (nIDSoggetto > 0) impostaCliente(nIDSoggetto);
  if (nIDPratica > 0) cOggetto = db::scalar(*s, QStringLiteral("SELECT DESCRIZIONEESTESA FROM PRATICHE WHERE IDUNICO = ?"),
                                            {nIDPratica}).toString();
  const int tariffa =
      int(db::scalar(*s, QStringLiteral("SELECT TARIFFARIODEFAULT FROM IMPOSTAZIONI ORDER BY IDUNICO")).toDouble());
  // The stored value is used as a combo position and kept within the eight entries: 12 would
  // select position 7, the last one.
  ComboBoxTARIFFARIO->setCurrentIndex(qBound(0, tariffa, 7));
  // Only fee notes and credit notes choose a numbering section. The other types get a single blank
  // entry with value 0 and a disabled combo.
  const bool numerati = cTipoDocumento == QLatin1String(ParcellaEmessa) || cTipoDocumento == QLatin1String(NotaCreditoCliente);
  if (numerati) {
    shared::CaricaComboSezionali(ImageComboBoxSEZIONALE, false);
    // This test must come before the next line replaces 0 with the default: a section given by the
    // caller locks the combo, while 0 leaves the choice to the user.
    ImageComboBoxSEZIONALE->setEnabled(nSezionale == 0);
    if (nSezionale == 0) nSezionale = shared::SezionaleDefault();
    // findData() returns -1 for a section that is not in the list; the combo then shows no
    // selection, while nSezionale keeps its value.
    ImageComboBoxSEZIONALE->setCurrentIndex(ImageComboBoxSEZIONALE->findData(nSezionale));
  } else {
    ImageComboBoxSEZIONALE->clear();
    ImageComboBoxSEZIONALE->addItem(QString(), 0);
    ImageComboBoxSEZIONALE->setEnabled(false);
  }
  // Needed even though the kind handler calls it too: setting an index that is already current
  // emits no signal, and the counts in righe_ were read after the kind was reset.
  aggiornaOK();
}

void WizardParcellaForm::cxComboBoxTIPOPropertiesChange() {
  const int k = ComboBoxTIPO->currentIndex();
  // The decree kinds come after the last page, so they fall back to the empty page 0. For example
  // "DA PARCELLA", position 5, shows page 5, while position 8 shows page 0.
  PageControlMAIN->setCurrentIndex(k >= ContenutoWizard::DM1402012 ? 0 : k);
  aggiornaOK();
}

// OK is disabled when the chosen kind has nothing to draw from. It looks at the sources that
// exist, not at the one selected; kinds that need no schema or document are always enabled.
void WizardParcellaForm::aggiornaOK() {
  const int k = ComboBoxTIPO->currentIndex();
  bool ok = true;
  if (k == ContenutoWizard::DaSchema) ok = righe_[0] > 0;
  else if (k >= ContenutoWizard::DaPreventivo && k <= ContenutoWizard::DaParcella) ok = righe_[k - 2] > 0;
  ButtonOK->setEnabled(ok);
}

// Ties a rate field to its box. Anything other than the first two boxes is treated as INPS, so
// pass only one of the three boxes that have a rate.
void WizardParcellaForm::opzioneCambiata(QCheckBox* box) {
  QDoubleSpinBox* spin = box == CheckBoxCALCOLARA    ? SpinEditALIQUOTARA
                         : box == CheckBoxCALCOLACASSA ? SpinEditALIQUOTACASSA
                                                       : SpinEditALIQUOTAINPS;
  spin->setEnabled(box->isChecked());
  // Clearing the box from code emits no clicked signal, so the two handlers cannot call each other
  // in a loop.
  if (box->isChecked()) CheckBoxRITENUTABANCARIA->setChecked(false);
}

// The bank withholding replaces the ordinary one. The rate is disabled directly because
// setChecked() does not run opzioneCambiata(). Removing the tick returns at once and does not
// bring the ordinary withholding back.
void WizardParcellaForm::cxCheckBoxRITENUTABANCARIAPropertiesChange() {
  if (!CheckBoxRITENUTABANCARIA->isChecked()) return;
  SpinEditALIQUOTARA->setEnabled(false);
  CheckBoxCALCOLARA->setChecked(false);
}

// Sets the client and takes the withholding and split payment flags from the client's record; the
// rates stay as they are. A code of zero or less is ignored and the previous client remains.
void WizardParcellaForm::impostaCliente(qint64 codice) {
  db::Session* s = sessione();
  if (!s || codice <= 0) return;
  nIDSoggetto = codice;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT SOGGETTORA, SPLITPAYMENT FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  // If the record is not found, the two boxes keep their state, but the client code has already
  // been stored above.
  if (q.open() && !q.eof()) {
    CheckBoxCALCOLARA->setChecked(q.value(0).toBool());
    CheckBoxSPLITPAYMENT->setChecked(q.value(1).toBool());
  }
  ButtonEditCLIENTE->setText(shared::NomeSoggetto(nullptr, codice, true).toUpper());
  opzioneCambiata(CheckBoxCALCOLARA);
}

void WizardParcellaForm::cxButtonEditCLIENTEPropertiesButtonClick(bool nuovo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const QString scelto =
      shared::EseguiSelectSoggetti(false, nuovo ? 1 : 0, std::nullopt, 1, &m->SessionDATA, {}, nuovo ? -1 : 0, false);
  bool numero = false;
  const qint64 codice = scelto.toLongLong(&numero);
  // The selection comes back as text. An empty or non-numeric answer fails the conversion and
  // leaves the current client in place.
  if (numero) impostaCliente(codice);
}

// Takes a document as the source and copies its client, options and, if it has one, its case. The
// kind must be one of the three document kinds, because it is used as an index into origini_.
void WizardParcellaForm::impostaOrigine(int contenuto, qint64 documento) {
  db::Session* s = sessione();
  if (!s || documento <= 0) return;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NUMDOCUMENTO, DATA, CODICECLIENTE, PRATICA FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  // Leaving here, before the first assignment, keeps the earlier source whole when the document
  // cannot be read.
  if (!q.open() || q.eof()) return;
  // One slot for each document kind, so switching kind does not lose a choice already made: quote
  // 0, notice 1, fee note 2.
  origini_[contenuto - ContenutoWizard::DaPreventivo] = documento;
  const QLocale it(QLocale::Italian, QLocale::Italy);
  const QString giorno = it.toString(q.value(1).toDate(), QStringLiteral("dd/MM/yyyy"));
  const qint64 cliente = q.value(2).toLongLong();
  const qint64 pratica = q.value(3).toLongLong();
  QString testo;
  // Only the fee note text shows a number, in the form " Fattura n. 12 del 03/05/2024 (NAME)";
  // quotes and notices are identified by date and client.
  if (contenuto == ContenutoWizard::DaPreventivo) testo = QStringLiteral(" Preventivo del ") + giorno;
  else if (contenuto == ContenutoWizard::DaAvviso) testo = QStringLiteral(" Avviso di parcella del ") + giorno;
  else testo = QStringLiteral(" Fattura n. ") + q.value(0).toString() + QStringLiteral(" del ") + giorno;
  const QString nome = shared::NomeSoggetto(nullptr, cliente).toUpper();
  testo += QStringLiteral(" (") + nome + QLatin1Char(')');
  QLineEdit* e = contenuto == ContenutoWizard::DaPreventivo ? ButtonEditPREVENTIVO
                 : contenuto == ContenutoWizard::DaAvviso    ? ButtonEditAVVISO
                                                             : ButtonEditPARCELLA;
  e->setText(testo);
  // Set directly and not through impostaCliente(), so the flags in the client's record do not
  // replace the options of the source document loaded just below.
  nIDSoggetto = cliente;
  ButtonEditCLIENTE->setText(shared::NomeSoggetto(nullptr, cliente, true).toUpper());
  leggiOpzioni(LeggiOpzioniDocumento(*s, documento));
  // A source without a case leaves the case and subject already set, for instance those given by
  // the caller.
  if (pratica > 0) {
    nIDPratica = pratica;
    cOggetto = db::scalar(*s, QStringLiteral("SELECT DESCRIZIONEESTESA FROM PRATICHE WHERE IDUNICO = ?"), {pratica})
                   .toString();
  }
}

// Opens the register that matches the kind and passes it the document chosen earlier for that
// kind. A result of zero or less changes nothing.
void WizardParcellaForm::sceltaOrigine(int contenuto) {
  const int registro = contenuto == ContenutoWizard::DaPreventivo ? TipoRegistro::Preventivi
                       : contenuto == ContenutoWizard::DaAvviso   ? TipoRegistro::Avvisi
                                                                  : TipoRegistro::Parcelle;
  const qint64 scelto = EseguiRegistroFatture(registro, origini_[contenuto - ContenutoWizard::DaPreventivo], 0, false);
  if (scelto > 0) impostaOrigine(contenuto, scelto);
}

void WizardParcellaForm::ButtonOKClick() {
  db::Session* s = sessione();
  if (!s) return;
  // A missing client is allowed, but only after the user confirms; refusing returns to the dialog
  // with everything still filled in.
  if (nIDSoggetto <= 0 &&
      !shared::ChiediConferma(QStringLiteral("Non è stato inserito il nominativo del cliente. Continuare comunque con "
                                             "la creazione della parcella?")))
    return;
  RichiestaCreazione r;
  r.tipoDocumento = cTipoDocumento;
  r.documento = nIDFattura;
  r.cliente = nIDSoggetto;
  r.pratica = nIDPratica;
  r.sezionale = nSezionale;
  r.oggetto = cOggetto;
  r.contenuto = ComboBoxTIPO->currentIndex();
  // Schema, tariff and total are sent whatever the kind; r.contenuto says which kind was chosen.
  // With no schemas the combo has no current data and this gives 0.
  r.schema = LookupComboBoxSCHEMAPARCELLA->currentData().toLongLong();
  r.tariffa = ComboBoxTARIFFARIO->currentIndex() + 1;
  // The range check also protects the array: outside the three document kinds the index would fall
  // out of origini_.
  if (r.contenuto >= ContenutoWizard::DaPreventivo && r.contenuto <= ContenutoWizard::DaParcella)
    r.origine = origini_[r.contenuto - ContenutoWizard::DaPreventivo];
  r.totale = SpinEditTOTALEDOCUMENTO->value();
  r.opzioni = opzioni();
  EsitoCreazione e;
  QString errore;
  // On failure the dialog stays open with its choices and the result fields untouched, so the user
  // can try again.
  if (!CreaDocumento(*s, r, &e, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare il documento: riprovare"), errore);
    return;
  }
  // These fields are what EseguiWizardParcella() returns, so they must be set before accept() ends
  // exec().
  nSezionale = e.sezionale;
  nTipoTariffa = e.tipoTariffa;
  lRefreshCalcoli = e.ricalcola;
  nResult = e.documento;
  accept();
}

EsitoWizardParcella EseguiWizardParcella(const QString& tipoDocumento, qint64 documento, qint64 soggetto, qint64 pratica,
                                         qint64 sezionale) {
  WizardParcellaForm f(shared::FinestraPrincipale());
  f.cTipoDocumento = tipoDocumento;
  f.nIDFattura = documento;
  f.nIDSoggetto = soggetto;
  f.nIDPratica = pratica;
  f.nSezionale = sezionale;
  // Must follow the assignments above: the title, the locks, the client and the section all depend
  // on them.
  f.FormShow();
  f.exec();
  // The return value of exec() is not used: the outcome is in nResult, which this code sets only
  // after a successful creation. nSezionale may differ from the argument even after a cancel,
  // because FormShow replaces 0 with the default for numbered documents.
  return {f.nResult, f.lRefreshCalcoli, f.nTipoTariffa, f.nSezionale};
}

}  // namespace feenotes
