/*
 * Shows and saves the program's general settings: letterhead and logo, tax and invoicing data,
 * preferred programs, telephone, backup and updates. The constructor builds the three pages and
 * then loads them from the archive's INTESTAZIONE and IMPOSTAZIONI and from the system session's
 * tables. What the controls hold after loading is kept as a snapshot, and closing the window
 * writes the groups of values that differ from it. The logo, the backup folder, a ready-made note
 * and the VAT code of the flat-rate regime are written at once instead. The free functions hold
 * the rules that need no window.
 */
#include "archive/Impostazioni.h"

#include "archive/Ristruttura.h"
#include "archive/SceltaFile.h"
#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace archive {

using namespace shared;

// Looks for a VAT code in three steps, FORF, then MIN, then a suitable row of the table, and makes
// it the default both for fees and for the fund contribution. Returns the code, or an empty string
// when none fits or the update failed; only the failure is shown to the user.
QString ImpostaIVARegimeForfettario(db::Session& dati) {
  QString codice;
  // The test for an empty `codice` makes the order count: when both codes exist, FORF is kept and
  // MIN is not even looked up.
  for (const char* c : {"FORF", "MIN"})
    if (codice.isEmpty() && db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = ?"), {QLatin1String(c)}).toInt() > 0)
      codice = QLatin1String(c);
  if (codice.isEmpty()) {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICEIVA, PERCENTUALE, CASSAPREVIDENZA, FORFETTONE FROM TABELLAIVA ORDER BY CODICEIVA"));
    // Codes the fallback must pass over even when their rate is 0 and both flags are set.
    const QStringList esenti{QStringLiteral("E08"), QStringLiteral("E10"), QStringLiteral("E15"), QStringLiteral("E15.2"),
                             QStringLiteral("E15.3"), QStringLiteral("244")};
    // The first match in code order wins. A row needs a rate of 0, a code outside the list, and
    // both CASSAPREVIDENZA and FORFETTONE set; the loop stops once a code is found.
    if (q.open())
      for (; !q.eof() && codice.isEmpty(); q.next())
        if (q.value(1).toDouble() == 0 && !esenti.contains(q.value(0).toString()) && q.value(2).toBool() && q.value(3).toBool())
          codice = q.value(0).toString();
  }
  if (codice.isEmpty()) return {};
  QString errore;
  if (!dati.execute(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVA = ?, ALIQUOTAIVACASSA = ?"), {codice, codice}, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile impostare l'aliquota del regime forfettario"), errore);
    return {};
  }
  return codice;
}

// Reads a picture for the logo; a null image means the file could not be decoded.
QImage ImmagineLogo(const QString& file) {
  QImageReader r(file);
  QImage i = r.read();
  if (i.isNull()) return {};
  const QString ext = QFileInfo(file).suffix().toUpper();
  // Only JPEG pictures wider than 500 pixels are reduced. The height is worked out from the width,
  // so ignoring the aspect ratio distorts nothing: 1200 x 900 becomes 500 x 375.
  if ((ext == QLatin1String("JPG") || ext == QLatin1String("JPEG")) && i.width() > 500)
    i = i.scaled(500, qRound(double(i.height()) * 500 / i.width()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return i;
}

// Encodes the logo as BMP bytes, the form in which FIGURA receives it. A null image cannot be
// saved and gives an empty array, which the caller takes as no picture.
QByteArray BytesLogo(const QImage& immagine) {
  QByteArray b;
  QBuffer buffer(&b);
  buffer.open(QIODevice::WriteOnly);
  immagine.save(&buffer, "BMP");
  return b;
}

// Built once and shared. An entry's position is the index its menu action passes to
// AggiungiAnnotazionePronta.
const QList<AnnotazionePronta>& AnnotazioniPronte() {
  static const QList<AnnotazionePronta> a{
      {QStringLiteral("Art. 13, L. 388/2000"),
       QStringLiteral("Aggiungere dicitura relativa a regime fiscale \"art. 13, L. 388/2000\"?"),
       QStringLiteral("Parcella esente da Ritenuta d'acconto ai sensi dell'art. 13, Legge n. 388 del 23/12/2000")},
      {QStringLiteral("Art. 1, comma 100, L. 244/2007"),
       QStringLiteral("Aggiungere dicitura relativa a regime fiscale \"art. 1, comma 100, L. 244/2007\"?"),
       QStringLiteral("Parcella esente da I.V.A. ai sensi dell'art. 1, comma 100, Legge n. 244 del 24/12/2007")},
      {QStringLiteral("Art. 1, commi 54-89, L. 190/2014"),
       QStringLiteral("Aggiungere dicitura relativa a regime fiscale \"art. 1, commi 54-89, L. 190/2014\"?"),
       QStringLiteral("Operazione in franchigia da I.V.A. ai sensi della Legge n. 190 del 23 Dicembre 2014 art. 1 commi da 54 a 89. "
                      "Operazione effettuata ai sensi dell'art. 1, commi da 54 a 89 della Legge n. 190/2014 Regime forfetario. "
                      "Il compenso non è soggetto a ritenuta d'acconto ai sensi della Legge 190 del 23 Dicembre 2014 art. 1 comma 67."),
       true},
  };
  return a;
}

// Adds to the notes without replacing them: "A" and "B" give "A", a CRLF and "B", while an empty
// note takes the new text with no blank line before it.
QString AggiungiAnnotazione(const QString& attuale, const QString& testo) {
  return attuale.isEmpty() ? testo : attuale + QStringLiteral("\r\n") + testo;
}

// Only RF02 and RF19 leave electronic invoicing to the user's choice. Any other code, an empty or
// unknown one included, counts as obliged.
bool FatturazioneElettronicaObbligatoria(const QString& regime) {
  return regime != QLatin1String("RF02") && regime != QLatin1String("RF19");
}

// A custom folder choice with no path cannot be used, so it falls back to another type: type 3
// with a blank path becomes 2, and for the protocols type 1 with a blank path becomes 0. Spaces
// alone count as blank, and the paths themselves are left as they are.
CartelleImpostazioni NormalizzaCartelle(CartelleImpostazioni c) {
  if (c.tipoDirBase == 3 && c.customDirBase.trimmed().isEmpty()) c.tipoDirBase = 2;
  if (c.tipoDirBaseProt == 1 && c.protocolliPath.trimmed().isEmpty()) c.tipoDirBaseProt = 0;
  return c;
}

// Names the archives whose folder type or path differs, joined by " e " when both do. An empty
// result means nothing changed and no message is due.
QString MessaggioCartelleModificate(const CartelleImpostazioni& prima, const CartelleImpostazioni& dopo) {
  QStringList parti;
  if (prima.tipoDirBase != dopo.tipoDirBase || prima.customDirBase != dopo.customDirBase)
    parti << QStringLiteral("dell'archivio documenti della pratica");
  if (prima.tipoDirBaseProt != dopo.tipoDirBaseProt || prima.protocolliPath != dopo.protocolliPath)
    parti << QStringLiteral("dell'archivio protocolli");
  if (parti.isEmpty()) return {};
  return QStringLiteral("E' stato modificato il percorso ") + parti.join(QStringLiteral(" e ")) +
         QStringLiteral(".\r\n\r\nSarà necessario chiudere il programma e spostare l'archivio manualmente");
}

// Brings an older SETTAGGI table up to date by adding the two fields when they are missing, and
// returns true without touching a table that has both. The form calls it on each opening, before
// it reads DIRECTORYBACKUP.
bool AggiungiCampiSettaggi(db::Session& sistema, QString* errore) {
  db::TableDef def;
  if (!sistema.describeTable(QStringLiteral("SETTAGGI"), &def, errore)) return false;
  bool manca = false;
  for (const db::FieldDef& f : {db::FieldDef{QStringLiteral("DIRECTORYBACKUP"), QLatin1Char('A'), 250},
                                db::FieldDef{QStringLiteral("SYSTRAYSOUND"), QLatin1Char('L'), 0}})
    if (!def.field(f.name)) {
      def.fields.append(f);
      manca = true;
    }
  // Rebuilding the table is needed only when a field was added to the definition.
  if (!manca) return true;
  DatiMainForm* m = MainForm();
  // The main window's table is closed only if it is open on this same session, since the rebuild
  // replaces the table beneath it.
  const bool aperta = m && m->TableSETTAGGI.isActive() && m->TableSETTAGGI.session() == &sistema;
  if (aperta) m->TableSETTAGGI.close();
  const bool ok = RicostruisciTabella(sistema, def, errore);
  // Reopened even when the rebuild failed, so that the main window does not lose its settings
  // table; the failure is still reported by the return value.
  if (aperta) ApriTabella(m->TableSETTAGGI, &sistema, SystemPath, QStringLiteral("SETTAGGI"));
  return ok;
}

// ---------------------------------------------------------------- the form

namespace {

// The code is what is stored and compared; the text is only shown.
// FatturazioneElettronicaObbligatoria and RegimeFiscaleCambiato test these codes literally.
const std::pair<const char*, const char*> kRegimi[] = {
    {"RF01", "Ordinario"},
    {"RF02", "Contribuenti minimi (art.1, c.96-117, L. 244/07)"},
    {"RF16", "IVA per cassa P.A. (art.6, c.5, DPR 633/72)"},
    {"RF17", "IVA per cassa soggetti con volume d'affari inferiore ad € 200.000 (art.7, DL 185/2008)"},
    {"RF18", "Altro"},
    {"RF19", "Regime forfettario (art.1, c.54-89, L. 190/2014)"},
};
// TARIFFARIODEFAULT stores the position in this list. Reordering or removing an entry would change
// the meaning of values already saved, so a new one belongs at the end.
const char* const kTariffari[] = {"Tariffario Geometri (L. 144/1949 e succ. agg.ti)",
                                  "Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)",
                                  "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)",
                                  "Tariffario Opere Pubbliche (D.M. 4 aprile 2001)",
                                  "Tariffario Giudiziario (D.M. 30 maggio 2002)",
                                  "Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)",
                                  "Tariffario Libero",
                                  "Tariffario Fondazione dei Geometri di Ostrenia e Provincia"};
// The number is the stored FREQUENZA, an interval in days with 0 for never; the position in the
// list does not matter.
const std::pair<int, const char*> kFrequenzeBackup[] = {{0, "Mai"}, {1, "Giornaliera"}, {7, "Settimanale"}, {30, "Mensile"}};
const std::pair<int, const char*> kFrequenzeUpdate[] = {{0, "Mai"}, {7, "Settimanale"}, {30, "Mensile"}, {90, "Trimestrale"}};

// Each item carries its stored value as data, which `seleziona` searches and `valori` reads back,
// so entries can change place without affecting saved settings.
template <typename T>
QComboBox* combo(const char* nome, const T& voci) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(nome));
  for (const auto& [valore, testo] : voci) c->addItem(QString::fromUtf8(testo), QVariant::fromValue(valore));
  return c;
}
// Items made here carry no data. The form calls it with an empty list and adds the items
// afterwards.
QComboBox* combo(const char* nome, const QStringList& voci) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(nome));
  c->addItems(voci);
  return c;
}
QLineEdit* campo(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(nome));
  return e;
}
// A stored value that is not among the items leaves the selection where it was. A frequency of 14,
// for instance, leaves a new combo on its first entry, "Mai".
void seleziona(QComboBox* c, const QVariant& valore) {
  const int i = c->findData(valore);
  if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

ImpostazioniForm::ImpostazioniForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImpostazioniForm"));
  setWindowTitle(QStringLiteral("Impostazioni generali"));
  resize(760, 560);
  auto* l = new QVBoxLayout(this);
  PageControlIMPOSTAZIONI = new QTabWidget;
  PageControlIMPOSTAZIONI->setObjectName(QStringLiteral("PageControlIMPOSTAZIONI"));
  l->addWidget(PageControlIMPOSTAZIONI);

  // The order of the pages matters: `carica` applies the invoicing permission to the tab at index
  // 1, the accounting data.
  paginaIntestazione();
  paginaDatiContabili();
  paginaAltrePreferenze();
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"));
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  l->addWidget(ButtonCHIUDI, 0, Qt::AlignRight);
  // Closing by the button, like closing the window itself, goes through closeEvent, where the
  // settings are saved.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::close);
  // `activated` is emitted for a choice made by the user, not for setCurrentIndex, so loading the
  // stored regime does not rewrite the VAT codes.
  connect(ImageComboBoxREGIMEFISCALEFATTURA, &QComboBox::activated, this, [this](int) { RegimeFiscaleCambiato(); });
  // Comes last because it fills controls that the page builders must already have created.
  carica();
}

// The studio's letterhead lines and logo.
void ImpostazioniForm::paginaIntestazione() {
  auto* intestazione = new QWidget;
  intestazione->setObjectName(QStringLiteral("TabSheetINTESTAZIONE"));
  auto* fi = new QFormLayout(intestazione);
  for (int i = 0; i < 6; ++i) {
    // The object names count from 1 while the array counts from 0. The temporary bytes live until
    // `campo` returns, and it copies the name into the widget.
    TextEditINTESTA[i] = campo(QStringLiteral("TextEditINTESTA%1").arg(i + 1).toLatin1().constData());
    fi->addRow(QStringLiteral("Intestazione studio [RIGA %1]").arg(i + 1), TextEditINTESTA[i]);
  }
  auto* logo = new QGroupBox(QStringLiteral("Logo dello studio:"));
  auto* ll = new QHBoxLayout(logo);
  ImageFIGURA = new QLabel;
  ImageFIGURA->setObjectName(QStringLiteral("ImageFIGURA"));
  ImageFIGURA->setMinimumSize(250, 120);
  ImageFIGURA->setFrameShape(QFrame::StyledPanel);
  ImageFIGURA->setAlignment(Qt::AlignCenter);
  // With this policy the label shows its own actions as the right-click menu, so no menu has to be
  // built.
  ImageFIGURA->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* inserisci = new QAction(QStringLiteral("Inserisci immagine"), ImageFIGURA);
  inserisci->setObjectName(QStringLiteral("InserisciImmagine1"));
  auto* elimina = new QAction(QStringLiteral("Elimina immagine"), ImageFIGURA);
  elimina->setObjectName(QStringLiteral("MenuItem1"));
  ImageFIGURA->addActions({inserisci, elimina});
  connect(inserisci, &QAction::triggered, this, [this] {
    RichiestaFile r;
    r.titolo = QStringLiteral("Inserisci immagine");
    r.cartella = CartellaDocumenti;
    r.filtro = QStringLiteral("File immagine (*.jpg;*.bmp;*.dxf;*.dwg)|*.jpg;*.bmp;*.dxf;*.dwg");
    const QString f = ScegliFile(r, this);
    // An empty path means that no file was chosen, and the present logo stays.
    if (!f.isEmpty()) InserisciImmagine(f);
  });
  connect(elimina, &QAction::triggered, this, &ImpostazioniForm::EliminaImmagine);
  ll->addWidget(ImageFIGURA);
  fi->addRow(logo);
  PageControlIMPOSTAZIONI->addTab(intestazione, QStringLiteral("Intestazione dello studio"));
}

// The studio's tax regime, notes and e-invoicing options.
void ImpostazioniForm::paginaDatiContabili() {
  auto* contabili = new QWidget;
  contabili->setObjectName(QStringLiteral("TabSheetDATICONTABILI"));
  auto* fc = new QFormLayout(contabili);
  ImageComboBoxREGIMEFISCALEFATTURA = combo("ImageComboBoxREGIMEFISCALEFATTURA", QStringList{});
  // The code is stored as a string in the item data, so a search with the text read from the
  // database finds it.
  for (const auto& [codice, testo] : kRegimi)
    ImageComboBoxREGIMEFISCALEFATTURA->addItem(QString::fromUtf8(testo), QLatin1String(codice));
  fc->addRow(QStringLiteral("Tipologia:"), ImageComboBoxREGIMEFISCALEFATTURA);
  MemoREGIMEFISCALE = new QPlainTextEdit;
  MemoREGIMEFISCALE->setObjectName(QStringLiteral("MemoREGIMEFISCALE"));
  MemoREGIMEFISCALE->setMaximumHeight(80);
  ButtonSELEZIONAANNOTAZIONE = new QPushButton(QStringLiteral("Seleziona annotazione"));
  ButtonSELEZIONAANNOTAZIONE->setObjectName(QStringLiteral("ButtonSELEZIONAANNOTAZIONE"));
  auto* pronte = new QMenu(ButtonSELEZIONAANNOTAZIONE);
  // Each action captures its index by value, since the loop variable is gone by the time the menu
  // is used.
  for (int i = 0; i < AnnotazioniPronte().size(); ++i)
    pronte->addAction(AnnotazioniPronte()[i].voce, this, [this, i] { AggiungiAnnotazionePronta(i); });
  ButtonSELEZIONAANNOTAZIONE->setMenu(pronte);
  auto* annotazioni = new QVBoxLayout;
  annotazioni->addWidget(MemoREGIMEFISCALE);
  annotazioni->addWidget(ButtonSELEZIONAANNOTAZIONE, 0, Qt::AlignLeft);
  fc->addRow(QStringLiteral("Annotazioni da stampare in parcella/fattura"), annotazioni);
  ComboBoxTARIFFARIO = combo("ComboBoxTARIFFARIO", QStringList{});
  // Added without data: for this combo the index itself is loaded and saved.
  for (const char* t : kTariffari) ComboBoxTARIFFARIO->addItem(QString::fromUtf8(t));
  fc->addRow(QStringLiteral("Tariffario professionale:"), ComboBoxTARIFFARIO);
  MemoDICITURACOPIAFATTURA = new QPlainTextEdit;
  MemoDICITURACOPIAFATTURA->setObjectName(QStringLiteral("MemoDICITURACOPIAFATTURA"));
  MemoDICITURACOPIAFATTURA->setMaximumHeight(60);
  fc->addRow(QStringLiteral("Dicitura da stampare su \"copia di cortesia\" di fattura elettronica"), MemoDICITURACOPIAFATTURA);
  CheckBoxCOPIAFATTURAINANNOTAZIONI = new QCheckBox(QStringLiteral("Stampa nel campo \"ANNOTAZIONI\" della fattura"));
  CheckBoxCOPIAFATTURAINANNOTAZIONI->setObjectName(QStringLiteral("CheckBoxCOPIAFATTURAINANNOTAZIONI"));
  fc->addRow(CheckBoxCOPIAFATTURAINANNOTAZIONI);
  CheckBoxFATTURAZIONEELETTRONICA = new QCheckBox(QStringLiteral("Utilizzo della fatturazione elettronica a privati"));
  CheckBoxFATTURAZIONEELETTRONICA->setObjectName(QStringLiteral("CheckBoxFATTURAZIONEELETTRONICA"));
  fc->addRow(CheckBoxFATTURAZIONEELETTRONICA);
  TextEditDICITURABOLLO = campo("TextEditDICITURABOLLO");
  fc->addRow(QStringLiteral("Dicitura marca da bollo su parcella:"), TextEditDICITURABOLLO);
  // The explicit list of pairs selects the template overload, so the 0 and the 1 become the item
  // data.
  ComboBoxTIPOXSL = combo("ComboBoxTIPOXSL", std::initializer_list<std::pair<int, const char*>>{
                                                 {0, "Standard (formato dell'Agenzia delle Entrate)"}, {1, "Tabellare"}});
  fc->addRow(QStringLiteral("Foglio di stile fattura elettronica:"), ComboBoxTIPOXSL);
  TextEditIBAN = campo("TextEditIBAN");
  TextEditBIC = campo("TextEditBIC");
  fc->addRow(QStringLiteral("IBAN:"), TextEditIBAN);
  fc->addRow(QStringLiteral("BIC:"), TextEditBIC);
  cxButtonIBAN = new QPushButton(QStringLiteral("Gestione altre coordinate bancarie"));
  cxButtonIBAN->setObjectName(QStringLiteral("cxButtonIBAN"));
  connect(cxButtonIBAN, &QPushButton::clicked, this, &ImpostazioniForm::cxButtonIBANClick);
  fc->addRow(QString(), cxButtonIBAN);
  PageControlIMPOSTAZIONI->addTab(contabili, QStringLiteral("Dati contabili dello studio"));
}

// The programs, the phone line, the backup and the updates.
void ImpostazioniForm::paginaAltrePreferenze() {
  auto* altre = new QWidget;
  altre->setObjectName(QStringLiteral("TabSheetALTREPREFERENZE"));
  auto* fa = new QVBoxLayout(altre);
  auto* elaboratore = new QGroupBox(QStringLiteral("Elaboratore predefinito:"));
  auto* fe = new QFormLayout(elaboratore);
  // The stored codes stay as they are; whatever the choice, files open with the desktop's program.
  ComboBoxTIPOWP = combo("ComboBoxTIPOWP", std::initializer_list<std::pair<int, const char*>>{
                                               {0, "Microsoft Word"}, {1, "Polvane"}, {2, "Formato RTF"}, {3, "Formato HTML"}});
  ComboBoxTIPOEXCEL = combo("ComboBoxTIPOEXCEL", std::initializer_list<std::pair<int, const char*>>{
                                                     {0, "Applicazione predefinita"}, {1, "Tivra"}});
  fe->addRow(QStringLiteral("Word processor:"), ComboBoxTIPOWP);
  fe->addRow(QStringLiteral("Foglio di calcolo:"), ComboBoxTIPOEXCEL);
  fa->addWidget(elaboratore);
  auto* telefono = new QGroupBox(QStringLiteral("Proprietà composizione telefonica:"));
  auto* ft = new QFormLayout(telefono);
  TextEditNUMACCESSOESTERNO = campo("TextEditNUMACCESSOESTERNO");
  ft->addRow(QStringLiteral("Accesso linea esterna:"), TextEditNUMACCESSOESTERNO);
  ComboBoxDISPOSITIVO = combo("ComboBoxDISPOSITIVO", QStringList{});
  // The telephone service may not be installed. The combo then stays empty, and `salva` recognises
  // this by its count and leaves the stored device alone.
  const QStringList linee = ServiziAree::telefonia().linee ? ServiziAree::telefonia().linee() : QStringList{};
  // The data is the line's position in the service's list, and that position is what gets stored.
  for (int i = 0; i < linee.size(); ++i) ComboBoxDISPOSITIVO->addItem(linee[i], i);
  ft->addRow(QStringLiteral("Dispositivo:"), ComboBoxDISPOSITIVO);
  fa->addWidget(telefono);
  auto* backup = new QGroupBox(QStringLiteral("Opzioni di backup:"));
  backup->setObjectName(QStringLiteral("GroupBoxBACKUP"));
  auto* fb = new QFormLayout(backup);
  // Read-only because the folder is chosen with the button beside it, whose handler also saves it.
  ButtonEditBACKUP = campo("ButtonEditBACKUP");
  ButtonEditBACKUP->setReadOnly(true);
  auto* sfoglia = new QToolButton;
  sfoglia->setObjectName(QStringLiteral("ButtonEditBACKUPScegli"));
  sfoglia->setText(QStringLiteral("..."));
  connect(sfoglia, &QToolButton::clicked, this, &ImpostazioniForm::ButtonEditBACKUPClick);
  auto* rigaBackup = new QHBoxLayout;
  rigaBackup->addWidget(ButtonEditBACKUP, 1);
  rigaBackup->addWidget(sfoglia);
  fb->addRow(QStringLiteral("Cartella:"), rigaBackup);
  ComboBoxFREQUENZABACKUP = combo("ComboBoxFREQUENZABACKUP", kFrequenzeBackup);
  fb->addRow(QStringLiteral("Frequenza:"), ComboBoxFREQUENZABACKUP);
  // In server mode the group is hidden, and its frequency is neither loaded nor saved.
  backup->setVisible(!ModalitaServer);
  fa->addWidget(backup);
  auto* update = new QGroupBox(QStringLiteral("Aggiornamento del programma:"));
  auto* fu = new QFormLayout(update);
  ComboBoxFREQUENZAUPDATE = combo("ComboBoxFREQUENZAUPDATE", kFrequenzeUpdate);
  fu->addRow(QStringLiteral("Frequenza update:"), ComboBoxFREQUENZAUPDATE);
  fa->addWidget(update);
  fa->addStretch();
  PageControlIMPOSTAZIONI->addTab(altre, QStringLiteral("Altre preferenze"));
}

// Fills the controls from both sessions and then takes the snapshot. Without an open data session
// it leaves everything at its initial value, and `salva` then writes nothing either.
void ImpostazioniForm::carica() {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return;
  db::Session& d = m->SessionDATA;
  // Must come before SETTAGGI is read, since it may add the backup folder's field and reopen the
  // table.
  if (m->SessionSYSTEM.isOpen()) AggiungiCampiSettaggi(m->SessionSYSTEM);
  db::Query q(&d);
  // The values below are read by position, so a column added or moved here shifts the indexes that
  // follow.
  q.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3, INTESTA4, INTESTA5, INTESTA6, FIGURA, REGIMEFISCALEFATTURA, "
                          "REGIMEFISCALE, DICITURACOPIAFATTURA, COPIAFATTURAINANNOTAZIONI, FATTURAZIONEELETTRONICA, "
                          "DICITURABOLLO, TIPOXSLFATTURAELETTRONICA, IBAN, BIC FROM INTESTAZIONE"));
  if (q.open() && !q.eof()) {
    for (int i = 0; i < 6; ++i) TextEditINTESTA[i]->setText(q.value(i).toString());
    // The logo is kept as its original bytes, apart from the scaled copy on the label.
    figura_ = q.value(6).toByteArray();
    seleziona(ImageComboBoxREGIMEFISCALEFATTURA, q.value(7).toString());
    MemoREGIMEFISCALE->setPlainText(q.value(8).toString());
    MemoDICITURACOPIAFATTURA->setPlainText(q.value(9).toString());
    CheckBoxCOPIAFATTURAINANNOTAZIONI->setChecked(q.value(10).toBool());
    CheckBoxFATTURAZIONEELETTRONICA->setChecked(q.value(11).toBool());
    TextEditDICITURABOLLO->setText(q.value(12).toString());
    seleziona(ComboBoxTIPOXSL, q.value(13).toInt());
    TextEditIBAN->setText(q.value(14).toString());
    TextEditBIC->setText(q.value(15).toString());
  }
  q.close();
  // Only the possibility of changing the box is set here; its tick stays as stored.
  // RegimeFiscaleCambiato is what ticks it when an obliged regime is chosen.
  CheckBoxFATTURAZIONEELETTRONICA->setEnabled(
      !FatturazioneElettronicaObbligatoria(ImageComboBoxREGIMEFISCALEFATTURA->currentData().toString()));
  // A missing or unreadable logo decodes to a null image, and the label stays blank.
  if (const QImage logo = QImage::fromData(figura_); !logo.isNull())
    ImageFIGURA->setPixmap(QPixmap::fromImage(logo).scaled(250, 120, Qt::KeepAspectRatio));
  q.setSql(QStringLiteral("SELECT TARIFFARIODEFAULT, TIPOWP, TIPOEXCEL, NUMACCESSOESTERNO, TIPODIRBASE, CUSTOMDIRBASE, "
                          "TIPODIRBASEPROT, PROTOCOLLIPATH, ACCONTIDIR FROM IMPOSTAZIONI"));
  if (q.open() && !q.eof()) {
    // Keeps the index within the eight entries: a stored 12 selects the last one, index 7, and a
    // NULL reads as 0.
    ComboBoxTARIFFARIO->setCurrentIndex(std::clamp(q.value(0).toInt(), 0, int(std::size(kTariffari)) - 1));
    // A NULL is shown as 1, the same value CompletaImpostazioni writes into the table shortly
    // after.
    seleziona(ComboBoxTIPOWP, q.value(1).isNull() ? 1 : q.value(1).toInt());
    seleziona(ComboBoxTIPOEXCEL, q.value(2).isNull() ? 1 : q.value(2).toInt());
    TextEditNUMACCESSOESTERNO->setText(q.value(3).toString());
    // The folder settings have no control on this form; they are kept as read, for `salva` to
    // compare with their normalised form.
    prima_ = {q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt(), q.value(7).toString()};
  }
  q.close();
  // Fills the gaps only after the row has been read and its query closed.
  CompletaImpostazioni(d, CartellaArchivio());
  if (m->TableSETTAGGI.isActive()) {
    ButtonEditBACKUP->setText(m->TableSETTAGGI.value(QStringLiteral("DIRECTORYBACKUP")).toString());
    seleziona(ComboBoxDISPOSITIVO, m->TableSETTAGGI.value(QStringLiteral("DISPOSITIVOTELEFONICO")).toInt());
  }
  if (m->SessionSYSTEM.isOpen()) {
    seleziona(ComboBoxFREQUENZAUPDATE, db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT FREQUENZA FROM AUTOUPDATE")).toInt());
    if (!ModalitaServer)
      seleziona(ComboBoxFREQUENZABACKUP, db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT FREQUENZA FROM AUTOBACKUP")).toInt());
  }
  // Invoicing data: changed by who may change the fee notes, read-only to everyone else.
  PageControlIMPOSTAZIONI->widget(1)->setEnabled(UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica));
  PageControlIMPOSTAZIONI->setCurrentIndex(0);
  // Taken last, so that it holds what the controls really show, including any defaults and
  // fallbacks applied while loading. Anything set after this point would count as a change by the
  // user.
  letti_ = valori();
}

// Fills only what is empty: an existing folder or program choice is kept, so calling it again
// changes nothing.
void CompletaImpostazioni(db::Session& dati, const QString& cartellaArchivio) {
  dati.execute(QStringLiteral("UPDATE IMPOSTAZIONI SET ACCONTIDIR = ? WHERE ACCONTIDIR IS NULL OR ACCONTIDIR = ''"), {cartellaArchivio});
  dati.execute(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPOWP = 1 WHERE TIPOWP IS NULL"));
  dati.execute(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPOEXCEL = 1 WHERE TIPOEXCEL IS NULL"));
}

// Turns the chosen file into logo bytes according to its extension, checks that they decode, and
// only then replaces the logo on the form and in the table. It does not wait for the window to
// close, and FIGURA is not among the fields `salva` writes.
void ImpostazioniForm::InserisciImmagine(const QString& file) {
  const QString ext = QFileInfo(file).suffix().toUpper();
  QByteArray bytes;
  if (ext == QLatin1String("BMP")) {
    // A bitmap goes in as it is.
    QFile f(file);
    // A file that cannot be opened leaves `bytes` empty and ends in the message below.
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  } else if (ext == QLatin1String("DXF") || ext == QLatin1String("DWG")) {
    // A drawing goes through the print area's capture, 500 wide; a cancelled
    // capture (or one that could not read the drawing, already said) stores nothing.
    const auto& importa = ServiziAree::stampe().importaDXF;
    QImage i;
    // A refusal by the capture ends here quietly. When no capture is installed the image stays
    // null instead, and the user gets the message about an unreadable picture.
    if (importa && !importa(file, &i, 500)) return;
    if (!i.isNull()) bytes = BytesLogo(i);
  } else {
    const QImage i = ImmagineLogo(file);
    if (!i.isNull()) bytes = BytesLogo(i);
  }
  // The bytes are decoded once more because a BMP was taken on trust from its extension; a text
  // file renamed to .bmp is stopped here, with the old logo still in place.
  if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
    MessaggioErrore(QStringLiteral("Il file scelto non contiene un'immagine leggibile"), file);
    return;
  }
  figura_ = bytes;
  ImageFIGURA->setPixmap(QPixmap::fromImage(QImage::fromData(figura_)).scaled(250, 120, Qt::KeepAspectRatio));
  if (DatiMainForm* m = MainForm()) m->SessionDATA.execute(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {figura_});
}

// Clears the logo in memory, on the label and in the table at once, so closing the form has
// nothing left to do for it.
void ImpostazioniForm::EliminaImmagine() {
  figura_.clear();
  ImageFIGURA->clear();
  if (DatiMainForm* m = MainForm()) m->SessionDATA.execute(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = NULL"));
}

// Adds a ready-made note once the user has confirmed its question, and stores the whole text
// straight away.
void ImpostazioniForm::AggiungiAnnotazionePronta(int indice) {
  // `value` returns a copy, which the const reference keeps alive to the end of the function; an
  // index outside the list gives an empty entry instead of a failed access.
  const AnnotazionePronta& a = AnnotazioniPronte().value(indice);
  if (!ChiediConferma(a.domanda, Pulsante::No)) return;
  MemoREGIMEFISCALE->setPlainText(AggiungiAnnotazione(MemoREGIMEFISCALE->toPlainText(), a.testo));
  if (DatiMainForm* m = MainForm()) {
    m->SessionDATA.execute(QStringLiteral("UPDATE INTESTAZIONE SET REGIMEFISCALE = ?"), {MemoREGIMEFISCALE->toPlainText()});
    // The flat-rate note also sets the default VAT codes, as choosing regime RF19 does.
    if (a.forfettario) ImpostaIVARegimeForfettario(m->SessionDATA);
  }
}

// Applies a regime the user has just picked. RF19 sets the default VAT codes at once, while the
// regime itself is written only by `salva`.
void ImpostazioniForm::RegimeFiscaleCambiato() {
  DatiMainForm* m = MainForm();
  const QString regime = ImageComboBoxREGIMEFISCALEFATTURA->currentData().toString();
  if (m && regime == QLatin1String("RF19")) ImpostaIVARegimeForfettario(m->SessionDATA);
  const bool obbligatoria = FatturazioneElettronicaObbligatoria(regime);
  // An obliged regime ticks the box and locks it. Moving back to RF02 or RF19 unlocks it but
  // leaves the tick, for the user to remove.
  CheckBoxFATTURAZIONEELETTRONICA->setEnabled(!obbligatoria);
  if (obbligatoria) CheckBoxFATTURAZIONEELETTRONICA->setChecked(true);
}

void ImpostazioniForm::ButtonEditBACKUPClick() {
  const QString attuale = ButtonEditBACKUP->text();
  // The dialog starts from the present folder if it still exists, otherwise from the documents
  // folder.
  const QString scelta = ScegliCartella(QStringLiteral("Selezione directory"), EsisteCartella(attuale) ? attuale : CartellaDocumenti, this);
  if (scelta.isEmpty() || scelta == attuale) return;
  ButtonEditBACKUP->setText(scelta);
  // Stored at once through the main window's open table, so that its current row shows the new
  // folder too; `salva` does not deal with this field.
  if (DatiMainForm* m = MainForm(); m && m->TableSETTAGGI.isActive() && m->TableSETTAGGI.edit()) {
    m->TableSETTAGGI.setValue(QStringLiteral("DIRECTORYBACKUP"), scelta);
    m->TableSETTAGGI.post();
  }
}

// Opens the list of further bank accounts, if that part of the program has registered one;
// otherwise the button does nothing.
void ImpostazioniForm::cxButtonIBANClick() {
  const auto& conti = ingressiFatturaElettronica().altreCoordinateBancarie;
  // Saving comes first because IBAN and BIC are read again from the table afterwards: what was
  // typed but not yet saved would be lost. If the save fails, the list is not opened.
  if (!conti || !salva()) return;
  conti(this);
  // The list may have changed the main account: shown again, and taken as read.
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return;
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("SELECT IBAN, BIC FROM INTESTAZIONE"));
  if (!q.open() || q.eof()) return;
  TextEditIBAN->setText(q.value(0).toString());
  TextEditBIC->setText(q.value(1).toString());
  // The snapshot is taken again, so that an account changed by the list does not look like an edit
  // made on this form.
  letti_.intestazione = valori().intestazione;
}

// What the form would write, from its controls: compared with what it showed on
// opening, so a form closed without a change writes nothing.
ImpostazioniForm::Valori ImpostazioniForm::valori() const {
  const CartelleImpostazioni dopo = NormalizzaCartelle(prima_);
  Valori v;
  // The list is bound as it stands to the UPDATE of INTESTAZIONE in `salva`, so its order must
  // match the columns there. IBAN and BIC are trimmed and put in upper case in the snapshot as
  // well, so a stored lower-case IBAN is not by itself a change.
  v.intestazione = {TextEditINTESTA[0]->text(), TextEditINTESTA[1]->text(), TextEditINTESTA[2]->text(), TextEditINTESTA[3]->text(),
                    TextEditINTESTA[4]->text(), TextEditINTESTA[5]->text(), ImageComboBoxREGIMEFISCALEFATTURA->currentData().toString(),
                    MemoREGIMEFISCALE->toPlainText(), MemoDICITURACOPIAFATTURA->toPlainText(),
                    CheckBoxCOPIAFATTURAINANNOTAZIONI->isChecked(), CheckBoxFATTURAZIONEELETTRONICA->isChecked(),
                    TextEditDICITURABOLLO->text(), ComboBoxTIPOXSL->currentData().toInt(), TextEditIBAN->text().trimmed().toUpper(),
                    TextEditBIC->text().trimmed().toUpper()};
  // In the same order as the columns of the UPDATE of IMPOSTAZIONI, with the folder types already
  // normalised.
  v.impostazioni = {ComboBoxTARIFFARIO->currentIndex(), ComboBoxTIPOWP->currentData().toInt(), ComboBoxTIPOEXCEL->currentData().toInt(),
                    TextEditNUMACCESSOESTERNO->text(), dopo.tipoDirBase, dopo.tipoDirBaseProt};
  v.update = ComboBoxFREQUENZAUPDATE->currentData().toInt();
  v.backup = ComboBoxFREQUENZABACKUP->currentData().toInt();
  return v;
}

// Writes the changed groups and returns false only when the archive's tables could not be written,
// which keeps the window open. With no open archive there is nothing to save and it returns true,
// so the window can close.
bool ImpostazioniForm::salva() {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return true;
  db::Session& d = m->SessionDATA;
  QString errore;
  const CartelleImpostazioni dopo = NormalizzaCartelle(prima_);
  const Valori v = valori();
  // Folders the normalisation moved are written even when nothing was typed.
  const bool cartelleMosse = dopo.tipoDirBase != prima_.tipoDirBase || dopo.tipoDirBaseProt != prima_.tipoDirBaseProt;
  // Comparison is by group: a change to one letterhead line rewrites all the fields of
  // INTESTAZIONE listed below, but leaves IMPOSTAZIONI alone.
  const bool intestazione = v.intestazione != letti_.intestazione;
  const bool impostazioni = cartelleMosse || v.impostazioni != letti_.impostazioni;
  if (intestazione || impostazioni) {
    db::Transaction tr(d, QStringLiteral("impostazioni generali"));
    // The conditions are evaluated in order and stop at the first failure, so the commit is
    // reached only if each update needed has succeeded; the two tables change together or not at
    // all.
    const bool ok =
        tr.ok() &&
        (!intestazione ||
         d.execute(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = ?, INTESTA2 = ?, INTESTA3 = ?, INTESTA4 = ?, INTESTA5 = ?, "
                                  "INTESTA6 = ?, REGIMEFISCALEFATTURA = ?, REGIMEFISCALE = ?, DICITURACOPIAFATTURA = ?, "
                                  "COPIAFATTURAINANNOTAZIONI = ?, FATTURAZIONEELETTRONICA = ?, DICITURABOLLO = ?, "
                                  "TIPOXSLFATTURAELETTRONICA = ?, IBAN = ?, BIC = ?"),
                   v.intestazione, &errore)) &&
        (!impostazioni ||
         d.execute(QStringLiteral("UPDATE IMPOSTAZIONI SET TARIFFARIODEFAULT = ?, TIPOWP = ?, TIPOEXCEL = ?, NUMACCESSOESTERNO = ?, "
                                  "TIPODIRBASE = ?, TIPODIRBASEPROT = ?"),
                   v.impostazioni, &errore)) &&
        tr.commit(&errore);
    if (!ok) {
      MessaggioErrore(QStringLiteral("Impossibile salvare le impostazioni generali"), errore);
      return false;
    }
    // The snapshot moves on only after the commit, so a later save, such as the one on closing
    // after the bank accounts were opened, writes only newer changes.
    letti_.intestazione = v.intestazione;
    letti_.impostazioni = v.impostazioni;
  }
  // These tables belong to the system session and lie outside the transaction above; each
  // frequency is written only if it was changed.
  if (m->SessionSYSTEM.isOpen()) {
    if (v.update != letti_.update)
      m->SessionSYSTEM.execute(QStringLiteral("UPDATE AUTOUPDATE SET FREQUENZA = ?"), {v.update});
    if (!ModalitaServer && v.backup != letti_.backup)
      m->SessionSYSTEM.execute(QStringLiteral("UPDATE AUTOBACKUP SET FREQUENZA = ?"), {v.backup});
  }
  // An empty device combo would give 0 as its current data and overwrite the stored line, hence
  // the test on its count.
  if (m->TableSETTAGGI.isActive() && ComboBoxDISPOSITIVO->count() > 0 && m->TableSETTAGGI.hasField(QStringLiteral("DISPOSITIVOTELEFONICO")) &&
      m->TableSETTAGGI.edit()) {
    m->TableSETTAGGI.setValue(QStringLiteral("DISPOSITIVOTELEFONICO"), ComboBoxDISPOSITIVO->currentData().toInt());
    m->TableSETTAGGI.post();
  }
  // Since the form does not edit the folders, a difference here can only come from the
  // normalisation, for instance a custom type whose path was blank.
  const QString messaggio = MessaggioCartelleModificate(prima_, dopo);
  if (!messaggio.isEmpty()) MostraMessaggio(messaggio);
  return true;
}

// A failed save cancels the closing, so the user keeps what was typed and can try again. Once
// saved, `salvato_` stops a further close event from saving a second time.
void ImpostazioniForm::closeEvent(QCloseEvent* e) {
  if (!salvato_ && !salva()) {
    e->ignore();
    return;
  }
  salvato_ = true;
  QDialog::closeEvent(e);
}

// Runs the form modally on top of the main window, or without a parent when there is none; it
// returns after the form has closed.
void EseguiImpostazioni() {
  DatiMainForm* m = MainForm();
  ImpostazioniForm f(m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace archive
