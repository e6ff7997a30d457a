/*
 * Drives the dialog that prints a fee note, credit note, advice note or quote, books it when
 * asked, and manages the print layouts. The constructor builds the widgets, loads the document
 * into m_dati and lets FormShow fit the controls to its kind and state. A click on the print
 * button collects the choices, asks the questions, hands the booking to RegistraDocumento, reloads
 * m_dati and then writes the file through Stampa. PDF and Word layouts are tables of the archive,
 * while Excel and ROVIV ones are files in a models folder, so the layout commands branch on
 * formato(). EseguiStampaParcella is the way in, and registraServizi publishes it to the other
 * areas.
 */
#include "printing/StampaParcella.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "printing/ParcellaXLS.h"
#include "printing/ProgrammiEsterni.h"
#include "printing/RenderParcella.h"
#include "printing/StampaCopertina.h"
#include "printing/StampaDefinitiva.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/ImportaDXF.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/moduli/EditorImporto.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace printing {

namespace {

// The values are row indexes of cxImageComboBoxFORMATO, whose current index formato() returns: a
// new format must be put at the same position in that combo's items.
enum Formato { Pdf = 0, Roviv = 1, Doc = 2, Xlsx = 3 };

// These are compared with FATTURE.TIPODOCUMENTO letter by letter, so a changed capital would make
// the dialog treat the document as another kind, with no booking group.
const QString Avviso = QStringLiteral("Avviso di parcella");
const QString ParcellaEmessa = QStringLiteral("Parcella emessa");
const QString NotaCredito = QStringLiteral("Nota di credito a cliente");

// The sessions belong to the main form and are fetched anew at each call; the main form must exist
// before either is used.
db::Session& dati() { return shared::MainForm()->SessionDATA; }
db::Session& sistema() { return shared::MainForm()->SessionSYSTEM; }

// The IMPOSTAZIONI field that keeps the last title of a kind ("" for the kinds that keep none).
QString campoTitolo(const QString& tipo) {
  // The names returned here are joined into the text of the UPDATE in done(), where a column
  // cannot be a bound parameter: keep them fixed literals.
  if (tipo == NotaCredito) return QStringLiteral("LABELNOTADICREDITO");
  if (tipo == ParcellaEmessa) return QStringLiteral("LABELPARCELLA");
  if (tipo == Avviso) return QStringLiteral("LABELAVVISOPARCELLA");
  if (tipo == QLatin1String("Preventivo")) return QStringLiteral("LABELPREVENTIVO");
  return {};
}

}  // namespace

// The order matters: costruisci() creates the controls, then the document is loaded, then the
// title is set, and FormShow comes last because it reads all three. An id of 0 or less loads no
// document, as when only layouts are edited. A register number below 1 becomes 1.
StampaParcellaForm::StampaParcellaForm(qint64 id, bool modifica, const QString& database, const QString& tabella,
                                       bool soloRegistrazione, int sezionale, QWidget* parent)
    : QDialog(parent),
      nIDParcella(id),
      lModifica(modifica),
      cDataBaseNameModello(database),
      cTableNameModello(tabella),
      lSoloRegistrazione(soloRegistrazione),
      nSezionale(sezionale < 1 ? 1 : sezionale) {
  setObjectName(QStringLiteral("StampaParcellaForm"));
  costruisci();
  // CaricaDocumento: the document and the title of its kind.
  QString e;
  if (nIDParcella > 0 && !m_dati.carica(dati(), nIDParcella, &e)) shared::MessaggioErrore(QStringLiteral("Impossibile leggere il documento."), e);
  cxComboBoxTIPODOC->addItems({QStringLiteral("PARCELLA"), QStringLiteral("FATTURA"), QStringLiteral("AVVISO DI PARCELLA"),
                               QStringLiteral("BOZZA DI PARCELLA"), QStringLiteral("NOTA DI CREDITO"), QStringLiteral("PREVENTIVO")});
  // A kind with a settings field takes the title last saved there, others their own name in
  // capitals, and an empty result falls back to PARCELLA. "Parcella emessa", for example, reads
  // LABELPARCELLA.
  const QString tipo = Valore(m_dati.doc(), QStringLiteral("TIPODOCUMENTO")).toString();
  const QString campo = campoTitolo(tipo);
  QString titolo = campo.isEmpty() ? tipo.toUpper() : Valore(m_dati.impostazioni.prima(), campo).toString();
  cxComboBoxTIPODOC->setCurrentText(titolo.isEmpty() ? QStringLiteral("PARCELLA") : titolo);
  FormShow();
}

// Finds an action by its object name and gives null when there is none. The menu code uses the
// result directly, so the names it passes must match those set in menuModelli().
QAction* StampaParcellaForm::azione(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

void StampaParcellaForm::costruisci() {
  auto* principale = new QVBoxLayout(this);
  principale->addWidget(gruppoFormato());
  PanelTIPODOC = new QGroupBox(QStringLiteral(" Tipologia di documento:"), this);
  PanelTIPODOC->setObjectName(QStringLiteral("PanelTIPODOC"));
  auto* lt = new QHBoxLayout(PanelTIPODOC);
  cxComboBoxTIPODOC = new QComboBox(PanelTIPODOC);
  cxComboBoxTIPODOC->setObjectName(QStringLiteral("cxComboBoxTIPODOC"));
  // Being editable, the box takes titles outside its list, both typed by the user and set by
  // setCurrentText from the saved settings.
  cxComboBoxTIPODOC->setEditable(true);
  lt->addWidget(cxComboBoxTIPODOC);
  principale->addWidget(PanelTIPODOC);
  principale->addWidget(gruppoRegistrazione());
  principale->addLayout(barraPulsanti());
  menuModelli();
}

// The output format's buttons and the list of its layouts.
QGroupBox* StampaParcellaForm::gruppoFormato() {
  auto* gruppoFormato = new QGroupBox(QStringLiteral(" Formato e modelli di stampa: "), this);
  gruppoFormato->setObjectName(QStringLiteral("GroupBoxFORMATO"));
  auto* lf = new QVBoxLayout(gruppoFormato);
  auto* pulsanti = new QHBoxLayout;
  auto* esclusivi = new QButtonGroup(this);
  cxImageComboBoxFORMATO = new QComboBox(gruppoFormato);
  cxImageComboBoxFORMATO->setObjectName(QStringLiteral("cxImageComboBoxFORMATO"));
  cxImageComboBoxFORMATO->addItems({QStringLiteral("ADOBE® ACROBAT READER (PDF)"), QStringLiteral("ROVIV® POLVANE (ROVIV)"),
                                    QStringLiteral("MICROSOFT® WORD"), QStringLiteral("MICROSOFT® EXCEL")});
  // The combo stays hidden and only holds the state: the format buttons set its index, and the
  // change of index reloads the layouts list.
  cxImageComboBoxFORMATO->hide();
  auto formatoPulsante = [&](QPushButton*& b, const char* nome, const char* testo, int indice) {
    b = new QPushButton(QString::fromUtf8(testo), gruppoFormato);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCheckable(true);
    esclusivi->addButton(b);
    pulsanti->addWidget(b);
    // The index is captured by value because the lambda runs long after this function's locals are
    // gone.
    connect(b, &QPushButton::clicked, this, [this, indice] { cxImageComboBoxFORMATO->setCurrentIndex(indice); });
  };
  formatoPulsante(SpeedButtonPDF, "SpeedButtonPDF", "Formato PDF", Pdf);
  formatoPulsante(SpeedButtonDOC, "SpeedButtonDOC", "Formato DOC", Doc);
  formatoPulsante(SpeedButtonXLSX, "SpeedButtonXLSX", "Formato XLSX", Xlsx);
  formatoPulsante(SpeedButtonROVIV, "SpeedButtonROVIV", "Formato ROVIV", Roviv);
  // setChecked does not emit clicked, so the combo's index is not touched here; it already stands
  // at 0, which is Pdf, and the two agree.
  SpeedButtonPDF->setChecked(true);
  // The text composer is not there yet: its format waits for it.
  SpeedButtonROVIV->setEnabled(bool(shared::ServiziAree::stampe().componiTesti));
  lf->addLayout(pulsanti);
  cxListBoxMODELLI = new QListWidget(gruppoFormato);
  cxListBoxMODELLI->setObjectName(QStringLiteral("cxListBoxMODELLI"));
  cxListBoxMODELLI->setSortingEnabled(true);
  lf->addWidget(cxListBoxMODELLI);
  // Connected only now because adding the first items moves the combo's index to 0: an earlier
  // connection would have called CaricaElencoModelli before cxListBoxMODELLI existed.
  connect(cxImageComboBoxFORMATO, &QComboBox::currentIndexChanged, this, [this] { CaricaElencoModelli(); });
  // A double click does what the main button does: it prints with that layout, or opens it for
  // editing when the dialog manages layouts.
  connect(cxListBoxMODELLI, &QListWidget::itemDoubleClicked, this, [this] { cxButtonSTAMPAClick(true); });
  return gruppoFormato;
}

// The final print's booking: the first collection, its account, the balance's due date, the number.
QGroupBox* StampaParcellaForm::gruppoRegistrazione() {
  GroupBoxREGISTRAZIONE = new QGroupBox(QStringLiteral(" Registrazione contabile: "), this);
  GroupBoxREGISTRAZIONE->setObjectName(QStringLiteral("GroupBoxREGISTRAZIONE"));
  auto* lr = new QFormLayout(GroupBoxREGISTRAZIONE);
  cxCheckBoxDEF = new QCheckBox(QStringLiteral("Stampa definitiva e conseguente registrazione"), GroupBoxREGISTRAZIONE);
  cxCheckBoxDEF->setObjectName(QStringLiteral("cxCheckBoxDEF"));
  cxCheckBoxINCASSO = new QCheckBox(QStringLiteral("Registrazione incasso"), GroupBoxREGISTRAZIONE);
  cxCheckBoxINCASSO->setObjectName(QStringLiteral("cxCheckBoxINCASSO"));
  // Ticked but disabled at first: cxCheckBoxDEFClick enables it once the definitive print is
  // chosen. The tick survives while disabled, so readers must test isEnabled() as well as
  // isChecked().
  cxCheckBoxINCASSO->setChecked(true);
  cxCheckBoxINCASSO->setEnabled(false);
  lr->addRow(cxCheckBoxDEF);
  lr->addRow(cxCheckBoxINCASSO);
  LabelIMPORTO = new QLabel(QStringLiteral(" Importo incassato:"), GroupBoxREGISTRAZIONE);
  cxDBTextEditIMPORTOPRIMOINCASSO = new shared::CampoImporto(GroupBoxREGISTRAZIONE);
  cxDBTextEditIMPORTOPRIMOINCASSO->setObjectName(QStringLiteral("cxDBTextEditIMPORTOPRIMOINCASSO"));
  lr->addRow(LabelIMPORTO, cxDBTextEditIMPORTOPRIMOINCASSO);
  LabelCONTO = new QLabel(QStringLiteral(" Incasso nel conto:"), GroupBoxREGISTRAZIONE);
  cxDBComboBoxCONTOPRIMOINCASSO = new QComboBox(GroupBoxREGISTRAZIONE);
  cxDBComboBoxCONTOPRIMOINCASSO->setObjectName(QStringLiteral("cxDBComboBoxCONTOPRIMOINCASSO"));
  lr->addRow(LabelCONTO, cxDBComboBoxCONTOPRIMOINCASSO);
  LabelSCADENZA = new QLabel(QStringLiteral(" Scadenza del residuo:"), GroupBoxREGISTRAZIONE);
  cxDBDateEditSCADENZA = new shared::EditorData(GroupBoxREGISTRAZIONE);
  cxDBDateEditSCADENZA->setObjectName(QStringLiteral("cxDBDateEditSCADENZA"));
  cxDBDateEditSCADENZA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  cxDBDateEditSCADENZA->setCalendarPopup(true);
  lr->addRow(LabelSCADENZA, cxDBDateEditSCADENZA);
  LabelNUMDOC = new QLabel(QStringLiteral(" Num. doc.:"), GroupBoxREGISTRAZIONE);
  cxSpinEditNUMDOCUMENTO = new QSpinBox(GroupBoxREGISTRAZIONE);
  cxSpinEditNUMDOCUMENTO->setObjectName(QStringLiteral("cxSpinEditNUMDOCUMENTO"));
  // The lower bound keeps 0 out, since a document number of 0 means "not numbered yet" in the
  // checks of this dialog.
  cxSpinEditNUMDOCUMENTO->setRange(1, 999999999);
  cxSpinEditNUMDOCUMENTO->setValue(1);
  cxSpinEditNUMDOCUMENTO->setAlignment(Qt::AlignRight);
  cxSpinEditNUMDOCUMENTO->setButtonSymbols(QAbstractSpinBox::NoButtons);
  lr->addRow(LabelNUMDOC, cxSpinEditNUMDOCUMENTO);
  // The clicked signal comes from the user only: code that calls setChecked must call
  // cxCheckBoxDEFClick itself, as FormShow does at its end.
  connect(cxCheckBoxDEF, &QCheckBox::clicked, this, [this] { cxCheckBoxDEFClick(); });
  connect(cxCheckBoxINCASSO, &QCheckBox::clicked, this, [this] { cxCheckBoxDEFClick(); });
  return GroupBoxREGISTRAZIONE;
}

// Mail, print and cancel.
QHBoxLayout* StampaParcellaForm::barraPulsanti() {
  auto* lb = new QHBoxLayout;
  cxButtonEMAIL = new QToolButton(this);
  cxButtonEMAIL->setObjectName(QStringLiteral("cxButtonEMAIL"));
  cxButtonEMAIL->setText(QStringLiteral("e-Mail"));
  cxButtonEMAIL->setPopupMode(QToolButton::InstantPopup);
  auto* menuMail = new QMenu(cxButtonEMAIL);
  for (const auto& [nome, testo, pec] : {std::tuple{"MenuItemSTANDARD", "Invia documento via mail standard", false},
                                         std::tuple{"MenuItemPEC", "Invia documento via PEC", true}}) {
    QAction* a = menuMail->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    // The mail form belongs to electronic invoicing: until it is there the items wait.
    a->setEnabled(bool(shared::ServiziAree::stampe().mailer));
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
    const bool certificata = pec;
    // The customer is looked up first, so that nothing is printed or booked when there is no one
    // to write to. The print then takes its usual path, definitive booking and questions included,
    // but does not open the file. An empty m_fileAllegato means the user withdrew or the print
    // failed, and no mail is started.
    connect(a, &QAction::triggered, this, [this, certificata] {
      const QVariantMap* cliente = m_dati.soggetti.prima();
      if (!cliente) return;
      cxButtonSTAMPAClick(false);
      // A successful print has already accepted the dialog at this point; the form is still alive
      // because its caller holds it on the stack until exec() returns.
      if (m_fileAllegato.isEmpty()) return;
      shared::ServiziAree::stampe().mailer(m_fileAllegato, cxComboBoxTIPODOC->currentText().toLower(), false, certificata,
                                           Valore(cliente, certificata ? QStringLiteral("PEC") : QStringLiteral("EMAIL1")).toString(),
                                           Valore(cliente, QStringLiteral("CODICE")).toString());
    });
  }
  cxButtonEMAIL->setMenu(menuMail);
  cxButtonSTAMPA = new QPushButton(QStringLiteral("Stampa"), this);
  cxButtonSTAMPA->setObjectName(QStringLiteral("cxButtonSTAMPA"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  lb->addWidget(cxButtonEMAIL);
  lb->addStretch();
  lb->addWidget(cxButtonSTAMPA);
  lb->addWidget(ButtonANNULLA);
  auto* stampa = new QAction(QStringLiteral("Stampa"), this);
  stampa->setObjectName(QStringLiteral("ActionSTAMPA"));
  addAction(stampa);
  connect(stampa, &QAction::triggered, this, [this] { cxButtonSTAMPAClick(true); });
  // The button only triggers the action, so the button and the action share one handler.
  connect(cxButtonSTAMPA, &QPushButton::clicked, stampa, &QAction::trigger);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  return lb;
}

// The layouts list's menu.
void StampaParcellaForm::menuModelli() {
  PopupMenuMAIN = new QMenu(this);
  PopupMenuMAIN->setObjectName(QStringLiteral("PopupMenuMAIN"));
  // Adds one entry and ties it to a method of the form. The object name matters because azione()
  // looks entries up by it.
  auto voce = [&](const char* nome, const char* testo, QKeySequence tasto, void (StampaParcellaForm::*fn)()) {
    QAction* a = PopupMenuMAIN->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    // The shortcut answers only while a widget that owns the action, or one of its children, has
    // the focus. FormShow adds these actions to the layouts list in layout editing, which makes
    // F2, F7 and Ctrl+Del work there.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  voce("MenuItemNUOVO", "Nuovo modello", {}, &StampaParcellaForm::MenuItemNUOVOClick);
  voce("MenuItemELIMINA", "Elimina modello", QKeySequence(Qt::CTRL | Qt::Key_Delete), &StampaParcellaForm::MenuItemELIMINAClick);
  voce("MemuItemDUPLICA", "Duplica modello", QKeySequence(Qt::Key_F7), &StampaParcellaForm::MemuItemDUPLICAClick);
  voce("MenuItemRINOMINA", "Rinomina modello", QKeySequence(Qt::Key_F2), &StampaParcellaForm::MenuItemRINOMINAClick);
  PopupMenuMAIN->addSeparator();
  voce("MenuItemRESTORE", "Reimposta modello predefinito", {}, &StampaParcellaForm::MenuItemRESTOREClick);
  // Checked each time the menu opens, because the format may have changed since. Creating and
  // restoring work on layout tables, so both entries disappear for the Excel and ROVIV formats,
  // whose layouts are files.
  connect(PopupMenuMAIN, &QMenu::aboutToShow, this, [this] {
    const bool tabelle = formato() == Pdf || formato() == Doc;
    azione("MenuItemNUOVO")->setVisible(tabelle);
    azione("MenuItemRESTORE")->setVisible(tabelle);
  });
}

int StampaParcellaForm::formato() const { return cxImageComboBoxFORMATO->currentIndex(); }

// Empty when no row is current, as with an empty list; callers take that as "nothing to do".
QString StampaParcellaForm::modelloSelezionato() const {
  const QListWidgetItem* i = cxListBoxMODELLI->currentItem();
  return i ? i->text() : QString();
}

// The models live beside the archive: under the server's database path in server mode, else under
// the local data folder. Excel has a folder of its own.
QString StampaParcellaForm::cartellaModelli() const {
  const QString base = shared::ModalitaServer ? shared::PercorsoDatabaseServer : shared::MainForm()->DatabaseDati();
  return base + (formato() == Xlsx ? QStringLiteral("/MODELLI/PARCELLE EXCEL") : QStringLiteral("/MODELLI/PARCELLE"));
}

// Turns a name of the list back into a path. With "STANDARD" selected and Standard.xlsx on disk,
// it returns the path of Standard.xlsx, which matters where file names are case sensitive. If
// nothing matches it returns the path such a file would have, so a result does not prove that the
// file exists.
QString StampaParcellaForm::fileModello(const QString& nome) const {
  const QString estensione = formato() == Xlsx ? QStringLiteral("XLSX") : QStringLiteral("ROVIV");
  // The list shows names in capitals; the file keeps the case it was given.
  for (const QFileInfo& f : QDir(cartellaModelli()).entryInfoList(QDir::Files))
    if (f.completeBaseName().compare(nome, Qt::CaseInsensitive) == 0 && f.suffix().compare(estensione, Qt::CaseInsensitive) == 0)
      return f.absoluteFilePath();
  return cartellaModelli() + QLatin1Char('/') + nome + QLatin1Char('.') + estensione;
}

void StampaParcellaForm::CaricaElencoModelli() {
  cxListBoxMODELLI->clear();
  QStringList nomi;
  if (formato() == Pdf || formato() == Doc) {
    nomi = ElencoModelli(dati(), TipoModello::Parcella);
  } else {
    const QString estensione = formato() == Xlsx ? QStringLiteral("*.XLSX") : QStringLiteral("*.ROVIV");
    QDir cartella(cartellaModelli());
    cartella.setNameFilters({estensione, estensione.toLower()});
    for (const QFileInfo& f : cartella.entryInfoList(QDir::Files)) nomi << f.completeBaseName().toUpper();
    // Two files whose names differ only in case become equal once in capitals: Base.xlsx and
    // BASE.xlsx give one row.
    nomi.removeDuplicates();
  }
  cxListBoxMODELLI->addItems(nomi);
  // Selecting the first row lets the user print at once. With no layouts there is no current row,
  // and the print button explains that instead of going on.
  if (cxListBoxMODELLI->count() > 0) cxListBoxMODELLI->setCurrentRow(0);
}

// Both rights are needed. FormShow uses this to show the booking group, and the print handler asks
// again before it books.
bool StampaParcellaForm::definitivaPossibile() const {
  return shared::UtenteAbilitato(9, 3) && shared::UtenteAbilitato(10, 3);
}

// Fits the controls to the mode, the document's kind and whether it was already printed. It
// belongs to construction: a second call would add the accounts again and connect the context menu
// twice. Later blocks overrule earlier ones, so the booking-only changes stay near the end.
void StampaParcellaForm::FormShow() {
  CaricaElencoModelli();
  const QVariantMap* d = m_dati.doc();
  const QString tipo = Valore(d, QStringLiteral("TIPODOCUMENTO")).toString();
  const bool stampata = Valore(d, QStringLiteral("STAMPATA")).toBool();
  const bool parcellaONota = tipo == ParcellaEmessa || tipo == NotaCredito;
  if (lModifica) {
    setWindowTitle(QStringLiteral("Gestione modelli di stampa"));
    cxButtonSTAMPA->setText(QStringLiteral("Modifica"));
    ButtonANNULLA->setText(QStringLiteral("Chiudi"));
    cxButtonEMAIL->hide();
    cxListBoxMODELLI->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxListBoxMODELLI, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuMAIN->popup(cxListBoxMODELLI->mapToGlobal(p)); });
    // Shortcuts need the actions on a widget that can take the focus; the popup menu alone would
    // not answer them while closed.
    cxListBoxMODELLI->addActions(PopupMenuMAIN->actions());
  } else {
    setWindowTitle(QStringLiteral("Stampa parcella"));
  }
  // Layout editing, or a missing document, ends here: accounts, dates and number stay unset.
  // Hiding the title panel also tells done() not to save a title.
  if (!d || lModifica) {
    GroupBoxREGISTRAZIONE->hide();
    PanelTIPODOC->hide();
    return;
  }
  // The collection accounts by the accounting mode, cash only without a bank withholding.
  const auto& partitaDoppia = shared::ServiziAree::stampe().partitaDoppia;
  // The service may be unset, which counts as simple accounting: the accounts then come from
  // PRIMANOTABANCHE, plus the cash entry.
  const bool doppia = partitaDoppia && partitaDoppia();
  const bool ritenutaBancaria = Valore(d, QStringLiteral("RITENUTABANCARIA")).toBool();
  QString contoDefault = doppia ? Valore(m_dati.parametri.prima(), QStringLiteral("CONTOINCASSI")).toString() : QStringLiteral("CASSA");
  db::Query q(&dati());
  if (doppia) {
    q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA LIKE '01.02.%'") +
             (ritenutaBancaria ? QString() : QStringLiteral(" OR CODICEALFA = '01.01.01'")) + QStringLiteral(" ORDER BY CODICEALFA"));
  } else {
    if (!ritenutaBancaria) cxDBComboBoxCONTOPRIMOINCASSO->addItem(QStringLiteral("Cassa"), QStringLiteral("CASSA"));
    q.setSql(QStringLiteral("SELECT NOMECAMPO, DESCBREVE FROM PRIMANOTABANCHE"));
  }
  if (q.open())
    for (; !q.eof(); q.next()) {
      const QString codice = q.value(0).toString();
      // The text is for the eye and the item data carries the code that is searched and booked. In
      // double entry the code is padded to 10 characters, so "01.01.01" gets two spaces before its
      // description.
      cxDBComboBoxCONTOPRIMOINCASSO->addItem(doppia ? codice.leftJustified(10) + q.value(1).toString() : q.value(1).toString(), codice);
    }
  // Cash was left out of the list for a bank withholding, so the default moves to the first
  // account listed; with no accounts it stays as it was.
  if (ritenutaBancaria && cxDBComboBoxCONTOPRIMOINCASSO->count() > 0) contoDefault = cxDBComboBoxCONTOPRIMOINCASSO->itemData(0).toString();

  cxCheckBoxDEF->setChecked(stampata);
  // A printed document cannot be made definitive twice, and one without a customer cannot be
  // booked: the code must be a number above 0, so empty text and "0" both keep the box disabled.
  cxCheckBoxDEF->setEnabled(!stampata && !Valore(d, QStringLiteral("CODICECLIENTE")).toString().isEmpty() &&
                            Valore(d, QStringLiteral("CODICECLIENTE")).toLongLong() > 0);
  // The account is hidden but still in use: its current item is set further down and goes into the
  // booking when the print button is pressed.
  LabelCONTO->hide();
  cxDBComboBoxCONTOPRIMOINCASSO->hide();
  // Register 2 gets the booking group only in booking-only mode; quotes and other kinds do not get
  // it at all.
  const bool gruppo = (parcellaONota || tipo == Avviso) && (nSezionale != 2 || lSoloRegistrazione) && definitivaPossibile();
  GroupBoxREGISTRAZIONE->setVisible(gruppo);
  QString titolo = cxComboBoxTIPODOC->currentText();
  if (parcellaONota && RenderParcella::CopiaCortesia(m_dati)) titolo = tipo == ParcellaEmessa ? QStringLiteral("COPIA FATTURA") : QStringLiteral("COPIA NOTA DI CREDITO");
  cxComboBoxTIPODOC->setCurrentText(titolo);
  QString titoloFinestra = windowTitle();
  if (parcellaONota) {
    // The first collection starts as the whole amount due, today, into the default account.
    db::Query ultima(&dati());
    ultima.setSql(QStringLiteral("SELECT MAX(DATA) FROM FATTURE"));
    // With no documents the maximum is null and the date stays invalid; it is passed on as
    // dataUltimoDocumento.
    if (ultima.open() && !ultima.eof()) m_dataUltima = ultima.value(0).toDate();
    titoloFinestra = stampata ? (tipo == ParcellaEmessa ? QStringLiteral("Ristampa parcella") : QStringLiteral("Ristampa nota di credito a cliente"))
                              : (tipo == ParcellaEmessa ? QStringLiteral("Stampa parcella") : QStringLiteral("Stampa nota di credito a cliente"));
    // A reprint shows the values stored with the document, a first print the proposals.
    cxDBDateEditSCADENZA->setDate(stampata ? Valore(d, QStringLiteral("SCADENZA")).toDate() : shared::Oggi());
    cxDBTextEditIMPORTOPRIMOINCASSO->setValue(stampata ? Importo(d, QStringLiteral("IMPORTOPRIMOINCASSO")) : Importo(d, QStringLiteral("NETTOAPAGARE")));
    const int i = cxDBComboBoxCONTOPRIMOINCASSO->findData(stampata ? Valore(d, QStringLiteral("CONTOPRIMOINCASSO")).toString() : contoDefault);
    // findData gives -1 for an account no longer listed; max turns that into the first row, so
    // some account is selected whenever there is one.
    cxDBComboBoxCONTOPRIMOINCASSO->setCurrentIndex(std::max(0, i));
    if (tipo == NotaCredito) {
      LabelIMPORTO->setText(QStringLiteral(" Importo pagato:"));
      LabelCONTO->setText(QStringLiteral(" Conto utilizzato:"));
    }
  } else if (tipo == Avviso) {
    cxCheckBoxDEF->setText(QStringLiteral("Stampa definitiva"));
    GroupBoxREGISTRAZIONE->setTitle(QStringLiteral(" Opzioni scadenzario: "));
    LabelSCADENZA->setText(QStringLiteral(" Scadenza:"));
    // An advice note has no collection to book: only its due date can be edited.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelIMPORTO, cxDBTextEditIMPORTOPRIMOINCASSO, cxCheckBoxINCASSO}) w->hide();
    titoloFinestra = stampata ? QStringLiteral("Ristampa avviso di parcella") : QStringLiteral("Stampa avviso di parcella");
    cxDBDateEditSCADENZA->setDate(stampata ? Valore(d, QStringLiteral("SCADENZA")).toDate() : shared::Oggi());
  } else if (tipo == QLatin1String("Preventivo")) {
    titoloFinestra = QStringLiteral("Stampa preventivo");
  }
  // The number is offered only for a fee note or credit note that has none yet, and neither on a
  // reprint nor in booking-only mode.
  const bool numero = !lSoloRegistrazione && !stampata && Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong() == 0 && parcellaONota;
  LabelNUMDOC->setVisible(numero);
  cxSpinEditNUMDOCUMENTO->setVisible(numero);
  if (numero) {
    const QDate dataDoc = Valore(d, QStringLiteral("DATA")).toDate();
    // Each register has its own yearly counter column: 1 reads PARCELLE, 2 FATTUREPA, and 3 builds
    // FATTURE3.
    const QString campo = nSezionale == 1 ? QStringLiteral("PARCELLE") : nSezionale == 2 ? QStringLiteral("FATTUREPA") : QStringLiteral("FATTURE%1").arg(nSezionale);
    // The counter holds the last number used in the document's year: 41 proposes 42, and an empty
    // counter proposes 1. Nothing is reserved by reading it. The proposal is kept in
    // m_numeroProposto so that a change made by hand can be recognised later.
    m_numeroProposto = 1 + db::scalar(dati(), QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {dataDoc.year()}).toLongLong();
    cxSpinEditNUMDOCUMENTO->setValue(int(m_numeroProposto));
  }
  setWindowTitle(titoloFinestra);
  if (lSoloRegistrazione) {
    // The list's parent is the format group box, so this hides the format buttons together with
    // the list.
    qobject_cast<QWidget*>(cxListBoxMODELLI->parent())->hide();
    PanelTIPODOC->hide();
    cxCheckBoxDEF->setChecked(true);
    cxCheckBoxDEF->setEnabled(false);
    cxCheckBoxDEF->setText(QStringLiteral("Registrazione definitiva"));
    setWindowTitle(QStringLiteral("Registrazione parcella"));
    cxButtonSTAMPA->setText(QStringLiteral("Registra"));
    cxButtonEMAIL->hide();
  }
  // Needed because the setChecked calls above emit no clicked signal: without it the fields would
  // keep the enabled states they were built with.
  cxCheckBoxDEFClick();
}

// Derives the enabled states from the two check boxes and the document. The collection's amount
// and account need a definitive first print, the collection box ticked and a fee note or credit
// note; the due date needs only the definitive print, so it also works for an advice note.
void StampaParcellaForm::cxCheckBoxDEFClick() {
  const QString tipo = Valore(m_dati.doc(), QStringLiteral("TIPODOCUMENTO")).toString();
  const bool parcellaONota = tipo == ParcellaEmessa || tipo == NotaCredito;
  const bool stampata = Valore(m_dati.doc(), QStringLiteral("STAMPATA")).toBool();
  // A reprint shows the box ticked, so the tick alone does not mean that a booking will follow.
  const bool def = cxCheckBoxDEF->isChecked() && !stampata;
  cxDBTextEditIMPORTOPRIMOINCASSO->setEnabled(def && cxCheckBoxINCASSO->isChecked() && parcellaONota);
  cxDBComboBoxCONTOPRIMOINCASSO->setEnabled(def && cxCheckBoxINCASSO->isChecked() && parcellaONota);
  cxDBDateEditSCADENZA->setEnabled(cxCheckBoxDEF->isChecked() && !stampata);
  cxCheckBoxINCASSO->setEnabled(def && parcellaONota);
  if (tipo != Avviso)
    LabelSCADENZA->setText(cxCheckBoxINCASSO->isChecked() && !cxCheckBoxINCASSO->isHidden() ? QStringLiteral(" Scadenza del residuo:")
                                                                                            : QStringLiteral(" Scadenza:"));
}

// Runs in a fixed order: choice of layout, layout editing, questions, booking, print. A withdrawal
// or a failure returns with the dialog still open. With apri false the file is written but not
// opened, as the mail entries need.
void StampaParcellaForm::cxButtonSTAMPAClick(bool apri) {
  // Cleared first, so that an early return cannot leave the file of an earlier attempt for the
  // mail entries to send.
  m_fileAllegato.clear();
  // A layout is needed unless the caller named its table or the document is only being booked,
  // which prints nothing.
  if (modelloSelezionato().isEmpty() && cTableNameModello.isEmpty() && !lSoloRegistrazione) {
    shared::MostraMessaggio(cxListBoxMODELLI->count() == 0
                                ? QStringLiteral("Nessun modello di stampa disponibile per questo formato: crearne uno con "
                                                 "\"Nuovo modello\" prima di stampare.")
                                : QStringLiteral("Selezionare il modello di stampa da utilizzare."));
    return;
  }
  // Layout editing returns before the booking code, so it can neither number nor book the
  // document. Each format opens its own editor.
  if (lModifica) {
    if (formato() == Xlsx) ModificaModelloXlsx(fileModello(modelloSelezionato()), this);
    else if (formato() == Roviv) ModificaModelloRoviv(fileModello(modelloSelezionato()), QFileInfo(cartellaModelli()).absolutePath());
    else EseguiDesignParcella(nIDParcella, TabellaModello(TipoModello::Parcella, modelloSelezionato()));
    return;
  }
  const QVariantMap* d = m_dati.doc();
  const QString tipo = Valore(d, QStringLiteral("TIPODOCUMENTO")).toString();
  const bool stampata = Valore(d, QStringLiteral("STAMPATA")).toBool();
  const bool parcellaONota = tipo == ParcellaEmessa || tipo == NotaCredito;
  // The box keeps its tick while disabled, as on a provisional print, so the tick alone would
  // report a collection that is not being made.
  const bool incasso = cxCheckBoxINCASSO->isEnabled() && cxCheckBoxINCASSO->isChecked();
  DatiRegistrazione r;
  r.documento = nIDParcella;
  r.tipoDocumento = tipo;
  r.sezionale = nSezionale;
  r.incasso = incasso;
  r.importoPrimoIncasso = cxDBTextEditIMPORTOPRIMOINCASSO->value();
  r.contoPrimoIncasso = cxDBComboBoxCONTOPRIMOINCASSO->currentData().toString();
  r.scadenza = cxDBDateEditSCADENZA->date();
  r.dataUltimoDocumento = m_dataUltima;
  const QString domandaAbbuono = QStringLiteral("L'importo residuo è inferiore ai 10,00 Euro. Considerarlo come arrotondamento (abbuono passivo)?");
  // For 1.000,00 due, a collection of 995,00 leaves 5,00 and the write-off is offered; 990,00
  // leaves 10,00, which is not below the limit, and gives 0. Without a collection the whole amount
  // stays open and nothing is offered.
  const double residuo = incasso ? ResiduoArrotondabile(Importo(d, QStringLiteral("NETTOAPAGARE")), r.importoPrimoIncasso) : 0;
  bool registra = false;
  if (lSoloRegistrazione) {
    if (residuo > 0) {
      // No earlier question offers a way out in this mode, hence the third answer: Cancel stops
      // everything, No books with the balance left open, Yes writes it off.
      const int risposta = shared::ChiediConfermaSiNoAnnulla(domandaAbbuono);
      if (risposta == int(shared::Pulsante::Cancel)) return;
      if (risposta == int(shared::Pulsante::Yes)) r.abbuono = residuo;
    }
    registra = true;
  } else if (d && !stampata && cxCheckBoxDEF->isChecked() && definitivaPossibile() && (parcellaONota || tipo == Avviso)) {
    if (tipo == Avviso) {
      if (!shared::ChiediConfermaOK(QStringLiteral("Stampa dell'avviso con relativa registrazione nello scadenzario pagamenti?"))) return;
    } else {
      if (!shared::ChiediConfermaOK(QStringLiteral("Stampa definitiva del documento, attribuzione del numero progressivo e registrazione "
                                                   "dei movimenti contabili?")))
        return;
      // The definitive print was confirmed just above, so this question only decides the
      // write-off: No still goes on to book, leaving the balance open.
      if (residuo > 0 && shared::ChiediConferma(domandaAbbuono, shared::Pulsante::Yes)) r.abbuono = residuo;
      // A number changed by hand goes to the numbering as chosen; the proposal is drawn afresh under the
      // lock; a document that already carries a number keeps it.
      const qint64 gia = Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong();
      if (gia > 0) r.numeroDigitato = gia;
      else if (!cxSpinEditNUMDOCUMENTO->isHidden() && cxSpinEditNUMDOCUMENTO->value() != m_numeroProposto)
        r.numeroDigitato = cxSpinEditNUMDOCUMENTO->value();
    }
    registra = true;
  }
  if (registra) {
    // Called before RegistraDocumento opens its transaction; skipped when the accounting area has
    // not set the service.
    if (parcellaONota && shared::ServiziAree::contabilita().controllaDataDocumento)
      shared::ServiziAree::contabilita().controllaDataDocumento(dati(), nIDParcella);
    QString e;
    qint64 numero = 0;
    if (!RegistraDocumento(dati(), r, &numero, &e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile registrare il documento: nulla è stato modificato."), e);
      return;
    }
    // The row in memory predates the booking: without this reload the print would lack the number
    // just given.
    m_dati.carica(dati(), nIDParcella, &e);
    if (lSoloRegistrazione) {
      accept();
      return;
    }
  } else if (d && !stampata && !cxSpinEditNUMDOCUMENTO->isHidden() && Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong() == 0) {
    // A provisional print shows the number the document would take; nothing is written.
    m_dati.fatture.righe.first().insert(QStringLiteral("NUMDOCUMENTO"), cxSpinEditNUMDOCUMENTO->value());
    // The change is to the row in memory only. Register 1 leaves the field as it was loaded.
    if (nSezionale > 1) m_dati.fatture.righe.first().insert(QStringLiteral("SEZIONALE"), nSezionale);
  }
  m_fileAllegato = Stampa(apri);
  // The dialog closes only if a file was written. After a failed print it stays open, and a
  // booking already made stands, because its transaction ended before the print began.
  if (!m_fileAllegato.isEmpty()) accept();
}

// Writes the document and returns its path, or an empty string when nothing was written; callers
// rely on that to tell success. It asks and books nothing itself, which lets EseguiStampaParcella
// call it without showing the dialog.
QString StampaParcellaForm::Stampa(bool lEseguiFile) {
  if (formato() == Xlsx || formato() == Roviv) return StampaModelloFile(lEseguiFile);
  // A table named by the caller wins over the row selected in the list.
  const QString tabella = cTableNameModello.isEmpty() ? TabellaModello(TipoModello::Parcella, modelloSelezionato()) : cTableNameModello;
  Modello modello;
  QString e;
  if (!CaricaModello(dati(), tabella, &modello, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire il modello di stampa: verificare che esista ancora."), e);
    return {};
  }
  // Set before the file is named and rendered, since both steps take m_dati; the user may have
  // changed the title since it was loaded.
  m_dati.titolo = cxComboBoxTIPODOC->currentText();
  const bool rtf = formato() == Doc;
  // The Word format writes an RTF file. An existing document of the same name is overwritten.
  const QString file = shared::NomeDocumentoUscita(RenderParcella::NomeBase(m_dati, tabella), rtf ? QStringLiteral("RTF") : QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  RenderParcella render(modello, m_dati, rtf ? FormatoUscita::Rtf : FormatoUscita::Pdf);
  if (!render.salva(file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il documento: verificare che il file non sia aperto in un altro programma."),
                            shared::DettagliErrore({file, e}));
    return {};
  }
  if (lEseguiFile) shared::ApriFile(file);
  return file;
}

// The counterpart of Stampa for layouts kept as files, with the same result: the path, or an empty
// string on failure.
QString StampaParcellaForm::StampaModelloFile(bool lEseguiFile) {
  const bool xlsx = formato() == Xlsx;
  const QString modello = fileModello(modelloSelezionato());
  m_dati.titolo = cxComboBoxTIPODOC->currentText();
  const QString file = shared::NomeDocumentoUscita(RenderParcella::NomeBase(m_dati, QFileInfo(modello).completeBaseName()),
                                                   xlsx ? QStringLiteral("XLSX") : QStringLiteral("ROVIV"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  if (!xlsx) {
    const auto& componi = shared::ServiziAree::stampe().componiTesti;
    // The text composer gets the document's id instead of m_dati and receives the opening flag
    // itself, so the file is not opened here. An unset service counts as a failed print.
    return componi && componi(nIDParcella, modello, file, lEseguiFile) ? file : QString();
  }
  QString e;
  if (!CompilaParcellaXLS(m_dati, modello, file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile compilare il modello di stampa in formato XLSX: nessun documento è stato scritto."), e);
    return {};
  }
  // The TIPOEXCEL setting goes along with the file to choose how the sheet is opened.
  if (lEseguiFile) ApriFoglioCalcolo(file, Valore(m_dati.impostazioni.prima(), QStringLiteral("TIPOEXCEL")).toString());
  return file;
}

// Accepting, cancelling and closing the window all pass through here, so an edited title is kept
// even when nothing is printed. A direct print through EseguiStampaParcella never runs the dialog
// and saves no title.
void StampaParcellaForm::done(int r) {
  // FormClose: the title used is kept for the next document of the kind.
  const QString campo = campoTitolo(Valore(m_dati.doc(), QStringLiteral("TIPODOCUMENTO")).toString());
  // The title is a bound value, so quotes in it do no harm to the statement. A hidden panel means
  // the user was not offered the title, and it is left alone.
  if (!PanelTIPODOC->isHidden() && !campo.isEmpty() && m_dati.impostazioni.prima())
    dati().execute(QStringLiteral("UPDATE IMPOSTAZIONI SET ") + campo + QStringLiteral(" = ?"), {cxComboBoxTIPODOC->currentText()});
  QDialog::done(r);
}

void StampaParcellaForm::MenuItemNUOVOClick() {
  const std::optional<QString> nome = shared::ChiediTesto(QStringLiteral("Nuovo modello"), QStringLiteral("Nome del nuovo modello:"),
                                                         QStringLiteral("Nuovo modello"));
  if (!nome) return;
  QString e;
  if (!NuovoModello(dati(), sistema(), TipoModello::Parcella, *nome, &e)) shared::MessaggioAvviso(e);
  CaricaElencoModelli();
}

void StampaParcellaForm::MenuItemELIMINAClick() {
  const QString nome = modelloSelezionato();
  // The second question is asked only after a yes to the first. Nothing is touched before both are
  // accepted.
  if (nome.isEmpty() || !shared::ChiediConferma(QStringLiteral("Eliminare il modello <") + nome + QStringLiteral(">?")) ||
      !shared::ChiediConferma(QStringLiteral("Attenzione l'operazione è irreversibile. Continuare?")))
    return;
  QString e;
  bool ok = false;
  // PDF and Word share the same tables: a layout deleted under one format is gone from the other
  // too.
  if (formato() == Pdf || formato() == Doc) ok = EliminaModello(dati(), TipoModello::Parcella, nome, &e);
  else ok = QFile::remove(fileModello(nome));
  if (!ok) shared::MostraMessaggio(QStringLiteral("Impossibile eliminare il modello"));
  CaricaElencoModelli();
}

void StampaParcellaForm::MemuItemDUPLICAClick() { duplicaORinomina(false); }
void StampaParcellaForm::MenuItemRINOMINAClick() { duplicaORinomina(true); }

// Duplicating and renaming differ only in the prompt and the last operation. Giving the same name
// back counts as a withdrawal.
void StampaParcellaForm::duplicaORinomina(bool rinomina) {
  const QString nome = modelloSelezionato();
  if (nome.isEmpty()) return;
  const std::optional<QString> nuovo =
      rinomina ? shared::ChiediTesto(QStringLiteral("Rinomina modello"), QStringLiteral("Nuovo nome da assegnare al modello:"), nome)
               : shared::ChiediTesto(QStringLiteral("Duplicazione modello"), QStringLiteral("Nome del nuovo modello:"), nome);
  if (!nuovo || *nuovo == nome) return;
  QString e;
  if (formato() == Pdf || formato() == Doc) {
    const bool ok = rinomina ? RinominaModello(dati(), TipoModello::Parcella, nome, *nuovo, &e)
                             : DuplicaModello(dati(), TipoModello::Parcella, nome, *nuovo, &e);
    if (!ok) shared::MessaggioAvviso(e);
  } else {
    // Templates are files of the models folder, named as the tables are.
    const QString est = formato() == Xlsx ? QStringLiteral(".XLSX") : QStringLiteral(".ROVIV");
    const QString sql = NomeSqlModello(*nuovo, &e);
    // The source goes through fileModello to find the file in the case it has on disk, while the
    // target is built from the normalised name.
    const QString da = fileModello(nome), a = cartellaModelli() + QLatin1Char('/') + sql + est;
    // Neither QFile::rename nor QFile::copy replaces an existing file, so a name already taken
    // leaves both files as they were. An empty normalised name does nothing.
    if (!sql.isEmpty()) rinomina ? QFile::rename(da, a) : QFile::copy(da, a);
  }
  CaricaElencoModelli();
}

void StampaParcellaForm::MenuItemRESTOREClick() {
  const QString nome = modelloSelezionato();
  // The format is tested here as well as in the menu, because restoring applies to layout tables
  // only.
  if (nome.isEmpty() || (formato() != Pdf && formato() != Doc) ||
      !shared::ChiediConferma(QStringLiteral("Reimpostare il modello predefinito <") + nome + QStringLiteral(">?")) ||
      !shared::ChiediConferma(QStringLiteral("Attenzione l'operazione è irreversibile. Continuare?")))
    return;
  QString fabbrica;
  const QStringList modelli = ModelliDiFabbrica(sistema());
  // Factory names are matched in capitals. If the name is found, fabbrica stays empty; otherwise
  // the user may pick another factory layout whose settings replace this one's.
  if (!modelli.contains(nome.toUpper())) {
    if (!shared::ChiediConferma(QStringLiteral("Non è stato possibile individuare il modello <") + nome +
                                QStringLiteral("> tra i file di sistema. Si desidera utilizzare le impostazione prefefinite di un altro modello?")))
      return;
    const int scelto = shared::EseguiStringListSelection(modelli, QStringLiteral("Selezione modello"), {}, false);
    // A negative index means that the selection was closed without a choice, and the layout is
    // left unchanged.
    if (scelto < 0) return;
    fabbrica = modelli.at(scelto);
  }
  QString e;
  if (!ReimpostaModello(dati(), sistema(), nome, fabbrica, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile reimpostare il modello predefinito"), e);
    return;
  }
  shared::MostraMessaggio(QStringLiteral("Operazione completata con successo"));
}

// Returns true when a document was printed or booked. Layout editing returns false, since that
// path does not accept the dialog.
bool EseguiStampaParcella(qint64 nIDParcella, bool lModifica, const QString& cDataBaseNameModello,
                          const QString& cTableNameModello, bool lSoloRegistrazione, int nSezionale) {
  StampaParcellaForm f(nIDParcella, lModifica, cDataBaseNameModello, cTableNameModello, lSoloRegistrazione, nSezionale,
                       shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  // With a layout table given, the document is printed at once with no questions and no booking.
  // The format is PDF, the one the hidden combo starts with, and the file is opened.
  if (!lModifica && !cTableNameModello.isEmpty()) return !f.Stampa(true).isEmpty();
  return f.exec() == QDialog::Accepted;
}

// Other areas reach printing through these function slots instead of calling it directly, so this
// must run before they use them.
void registraServizi() {
  shared::ServiziAree::stampe().stampaParcella = EseguiStampaParcella;
  shared::ServiziAree::stampe().stampaCopertina = EseguiStampaCopertina;
  shared::ServiziAree::stampe().importaDXF = EseguiImportaDXF;
  shared::ServiziAree::stampe().definizioneModello = DefinizioneModello;
  // Makes sure that at least one fee note layout exists. If there is any, the second half is not
  // evaluated and nothing is written; otherwise a layout named Standard is created, and the result
  // tells whether that worked.
  shared::ServiziAree::stampe().modelloParcellaDiFabbrica = [](db::Session& dati, db::Session& sistema, QString* e) {
    return !ElencoModelli(dati, TipoModello::Parcella).isEmpty() ||
           NuovoModello(dati, sistema, TipoModello::Parcella, QStringLiteral("Standard"), e);
  };
}

}  // namespace printing
