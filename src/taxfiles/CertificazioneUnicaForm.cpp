/*
 * Edits a certification of payments and withholdings held in memory, and turns it into
 * transmission files, PDF prints or a saved work. datiCU holds the front page, righe the payees
 * (tipo 0) and their modules (tipo 1, tied by padre); the outputs are made from these two, while
 * the memory table AUTONOMO only mirrors righe for the tree. One page of fields serves all rows of
 * a kind, so leggiRiga must store the fields in the row named by corrente_ before another row is
 * shown or anything is written. EseguiCertificazioneUnica gathers the rows and opens the window.
 */
#include "taxfiles/CertificazioneUnicaForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/moduli/AzioniCampo.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/RecordSoggetto.h"
#include "taxfiles/FrontespizioStudio.h"
#include "taxfiles/LavoroCertificazioneUnica.h"
#include "taxfiles/LavoroSalvatoCU.h"
#include "taxfiles/ModuliCertificazioneUnica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace taxfiles {

namespace {

// The text fields, by the work's column: their maximum length, whether they are
// typed in capitals and the member of the work (or of a payee's row) they hold.
// Where they go is said by the sections below.
template <class Dati>
struct CampoTesto {
  // The key of the control in testi and campi_, the name the sections place it by, and the tail of
  // its object name. A section naming something else simply shows no control for it.
  const char* nome;
  // Also decides the layout: testo() bounds the width of fields of six characters or fewer, and
  // sezione() then gives them no stretch.
  int massimo;
  bool maiuscolo;
  // A pointer to member, so one loop over the table can both fill the controls from the data and
  // read them back, with no code per field.
  QString Dati::* membro;
};
using CampoDati = CampoTesto<DatiCU>;
using CampoRiga = CampoTesto<RigaAutonomo>;
// Drives three places at once: paginaFrontespizio creates the fields, leggiFrontespizio reads them
// and caricaLavoro refills them. A new entry also needs a place in a section table below. Several
// names are looked up elsewhere and used without a null check, such as INTERMEDIARIO-CODFIS in
// preparaImpegno and the FORNITORE fields in scegliFirmatario, so removing or renaming one means
// changing those lookups too.
const CampoDati kTestiFrontespizio[] = {
    {"SOSTITUTO-COGNOME-RAGSOC", 60, false, &DatiCU::sostitutoCognome}, {"SOSTITUTO-NOME", 20, false, &DatiCU::sostitutoNome},
    {"SOSTITUTO-CODFIS", 16, true, &DatiCU::sostitutoCodFis},           {"SOSTITUTO-LDIRES", 40, false, &DatiCU::sostitutoComune},
    {"SOSTITUTO-PDIRES", 2, true, &DatiCU::sostitutoProvincia},         {"SOSTITUTO-IDIRES", 40, false, &DatiCU::sostitutoIndirizzo},
    {"SOSTITUTO-CAPDIRES", 5, false, &DatiCU::sostitutoCap},            {"SOSTITUTO-EMAIL", 100, false, &DatiCU::sostitutoEmail},
    {"SOSTITUTO-TELEFONO", 12, false, &DatiCU::sostitutoTelefono},      {"SOSTITUTO-CODSEDE", 3, false, &DatiCU::sostitutoCodSede},
    {"FORNITORE-COGNOME", 24, false, &DatiCU::fornitoreCognome},        {"FORNITORE-NOME", 20, false, &DatiCU::fornitoreNome},
    {"FORNITORE-CODFIS", 16, true, &DatiCU::fornitoreCodFis},           {"FORNITORE-CODFISENTE", 16, true, &DatiCU::fornitoreCodFisEnte},
    {"INTERMEDIARIO-CODFIS", 16, true, &DatiCU::intermediarioCodFis}};

// These keys share testi and campi_ with the front page's, so a name must not occur in both
// tables: a second insert would replace the first control. That is why the payee's LDIRES and the
// declarant's SOSTITUTO-LDIRES are distinct.
const CampoRiga kPercipiente[] = {
    {"COGNOME-RAGSOC", 60, false, &RigaAutonomo::cognome},   {"NOME", 20, false, &RigaAutonomo::nome},
    {"CODFIS", 16, true, &RigaAutonomo::codFis},             {"LDINAS", 40, false, &RigaAutonomo::luogoNascita},
    {"PDINAS", 2, true, &RigaAutonomo::provinciaNascita},    {"CATEGORIEPART", 2, true, &RigaAutonomo::categorie},
    {"LDIRES", 40, false, &RigaAutonomo::comune},            {"PDIRES", 2, true, &RigaAutonomo::provincia},
    {"FUSIONECOM", 4, true, &RigaAutonomo::fusioneComune},   {"LDIRES15", 40, false, &RigaAutonomo::comune15},
    {"PDIRES15", 2, true, &RigaAutonomo::provincia15},       {"FUSIONECOM15", 4, true, &RigaAutonomo::fusioneComune15},
    {"CODSTATOESTERORES", 3, false, &RigaAutonomo::codStatoEsteroRes}, {"CODFISESTERO", 16, true, &RigaAutonomo::codFisEstero},
    {"LDIRESESTERO", 40, false, &RigaAutonomo::localitaEstero}, {"IDIRESESTERO", 35, false, &RigaAutonomo::indirizzoEstero},
    {"IDENTIFICATIVOST", 17, false, &RigaAutonomo::identificativoSt}, {"PROGCUST", 6, false, &RigaAutonomo::progCuSt}};

// A row of a section: its label and the controls beside it, by name; a text that
// begins with a space is a label between them.
struct VoceSezione {
  // Empty, not null, when the row needs no label because its check boxes carry their own text;
  // sezione() reads the first character without testing the pointer.
  const char* etichetta;
  // Unused places are null and end the row early. The two domicile rows fill all six places, so a
  // seventh entry there needs a larger array.
  const char* campi[6];
};
const VoceSezione kTipoComunicazione[] = {{"", {"ANNULAMENTO", "SOSTITUZIONE"}}};
const VoceSezione kDatiSostituto[] = {
    {" Cognome o ragione sociale:", {"SOSTITUTO-COGNOME-RAGSOC"}}, {" Nome:", {"SOSTITUTO-NOME"}},
    {" Codice fiscale:", {"SOSTITUTO-CODFIS"}},  {" Comune:", {"SOSTITUTO-LDIRES"}},      {" Provincia:", {"SOSTITUTO-PDIRES"}},
    {" Indirizzo:", {"SOSTITUTO-IDIRES"}},       {" CAP:", {"SOSTITUTO-CAPDIRES"}},       {" Email:", {"SOSTITUTO-EMAIL"}},
    {" Telefono:", {"SOSTITUTO-TELEFONO"}},      {" Codice attività:", {"SOSTITUTO-ATTIVITA"}}, {" Codice sede:", {"SOSTITUTO-CODSEDE"}}};
// The key ending in three dots is the button that opens the subject search, placed beside the
// surname it fills.
const VoceSezione kFirmatario[] = {{" Cognome o ragione sociale:", {"FORNITORE-COGNOME", "FORNITORE-COGNOME..."}},
                                   {" Nome:", {"FORNITORE-NOME"}},
                                   {" Codice fiscale:", {"FORNITORE-CODFIS"}},
                                   {" Codice carica:", {"FORNITORE-CARICA"}},
                                   {" Codice fiscale società o ente dichiarante:", {"FORNITORE-CODFISENTE"}}};
const VoceSezione kFirma[] = {{" Numero certificazioni lavoro autonomo e provvigioni:", {"NUMCERTAUTONOMO"}},
                              {" Data documento:", {"DATADOC"}}};
const VoceSezione kImpegno[] = {{" Impegno a presentare in via telematica la dichiarazione:", {"TIPOIMPEGNO"}},
                                {" Data dell'impegno:", {"DATAIMPEGNO"}},
                                {"", {"INTERMEDIARIO"}},
                                {" Codice Fiscale dell'intermediario:", {"INTERMEDIARIO-CODFIS"}}};
const VoceSezione kOpzioniStampa[] = {{"", {"MODIFICABILE"}}, {"", {"PERFORNITORE"}}, {"", {"GRASSETTO"}}};
// A key ending in # is the read-only code shown beside its list: CAUSALE is the list of
// descriptions, CAUSALE# the letter of the chosen one.
const VoceSezione kDatiPercipiente[] = {
    {" Cognome / Rag. Soc:", {"COGNOME-RAGSOC"}},
    {" Nome:", {"NOME"}},
    {" Codice Fiscale:", {"CODFIS"}},
    {" Data di nascita:", {"DDINAS"}},
    {" Comune e provincia di nascita:", {"LDINAS", "PDINAS"}},
    {" Sesso:", {"SESSO"}},
    {" Categorie particolari:", {"CATEGORIEPART"}},
    {" Eventi eccezionali:", {"EVENTI"}},
    {" Casi di esclusione dalla precompilata:", {"ESCLUSIONE"}},
    {" Domicilio fiscale al 01/01/2020:", {"LDIRES", "PDIRES", " Codice comune:", "CODICECOM", " Fusione comune:", "FUSIONECOM"}},
    {" Domicilio fiscale al 01/01/2021:", {"LDIRES15", "PDIRES15", " Codice comune:", "CODICECOM15", " Fusione comune:", "FUSIONECOM15"}},
    {" Causale:", {"CAUSALE", "CAUSALE#"}},
    {" Stato estero:", {"STATOESTERORES", "CODSTATOESTERORES"}},
    {"", {"SELEZIONATO"}}};
const VoceSezione kPercipientiEsteri[] = {{" Codice fiscale estero:", {"CODFISESTERO"}},
                                          {" Codice stato estero:", {"STATOESTERO"}},
                                          {" Indirizzo:", {"IDIRESESTERO"}},
                                          {" Località:", {"LDIRESESTERO"}},
                                          {"", {"NONRESSCHUMAKER"}}};
const VoceSezione kCertificazionePrecedente[] = {
    {" Identificativo dell'invio:", {"IDENTIFICATIVOST"}},
    {" Progressivo attribuito dal Servizio Telematico alla singola CU:", {"PROGCUST"}}};
// ANNO_MODULO is only the key of the year field; its object name is built from ANNO.
const VoceSezione kSommeErogate[] = {{"", {"ANTICIPAZIONE"}},
                                     {" Anno:", {"ANNO_MODULO"}},
                                     {" Ammontare lordo corrisposto:", {"LORDO"}},
                                     {" Somme non soggette a ritenute:", {"NONSOGGETTECONV"}},
                                     {" Codice:", {"CODICE", "CODICE#"}},
                                     {" Altre somme non soggette a ritenuta:", {"NONSOGGETTEALTRO"}},
                                     {" Imponibile:", {"IMPONIBILE"}},
                                     {" Ritenute a titolo d'acconto:", {"RITENUTEACC"}},
                                     {" Ritenute a titolo d'imposta:", {"RITENUTEIMP"}},
                                     {" Ritenute sospese:", {"RITENUTESOSP"}},
                                     {" Addizionale regionale a titolo d'acconto:", {"ADDIZIONALEACC"}},
                                     {" Addizionale regionale a titolo d'imposta:", {"ADDIZIONALEIMP"}},
                                     {" Addizionale regionale sospesa:", {"ADDIZIONALESOSP"}},
                                     {" Addizionale comunale a titolo d'acconto:", {"ADDIZCOMCC"}},
                                     {" Addizionale comunale a titolo d'imposta:", {"ADDIZCOMIMP"}},
                                     {" Addizionale comunale sospesa:", {"ADDIZCOMSOSP"}},
                                     {" Imponibile anni precedenti:", {"IMPONIBILEPREC"}},
                                     {" Ritenute operate anni precedenti:", {"RITENUTEPREC"}},
                                     {" Spese rimborsate:", {"SPESERIMB"}},
                                     {" Ritenute rimborsate:", {"RITENUTERIMB"}},
                                     {" Somme restituite al netto della ritenuta subita:", {"SOMMERESTITUITE"}}};
// Index 0 is the title for a substitution, index 1 for a cancellation; tipoComunicazioneCambiato
// numbers the same kinds 1 and 2.
const char* const kSezionePrecedente[] = {" Sostituzione della certificazione", " Annullamento della certificazione"};
// The module's amounts, in the order of RigaAutonomo::importi.
const char* const kImporti[18] = {"LORDO",          "NONSOGGETTECONV", "NONSOGGETTEALTRO", "IMPONIBILE",     "RITENUTEACC",
                                  "RITENUTEIMP",    "RITENUTESOSP",    "ADDIZIONALEACC",   "ADDIZIONALEIMP", "ADDIZIONALESOSP",
                                  "ADDIZCOMCC",     "ADDIZCOMIMP",     "ADDIZCOMSOSP",     "IMPONIBILEPREC", "RITENUTEPREC",
                                  "SPESERIMB",      "RITENUTERIMB",    "SOMMERESTITUITE"};
// Pairs of code and description. The empty first pair is the choice of no code, and it is what a
// module with an empty code finds when it is shown.
const char* const kCodiciNonSoggette[][2] = {{"", ""},
                                             {"1", "Compensi percepiti da docenti"},
                                             {"5", "Soggetti D.lgs 147 2015 - 50% dell'ammontare"},
                                             {"6", "Assegni di servizio civile di cui all’art. 16 del D.lgs. n. 40 del 2017"},
                                             {"7", "Redditi non soggetti a ritenuta"},
                                             {"8", "Redditi esenti"},
                                             {"9", "Soggetti D.lgs 147 2015 comma 1 - 70% dell'ammontare"},
                                             {"10", "Soggetti D.lgs 147 2015 comma 5-bis - 90% dell'ammontare"},
                                             {"11", "Soggetti D.lgs 147 2015 comma 5-quater - 50% dell'ammontare"},
                                             {"12", "Soggetti in regime forfettario"},
                                             {"13", "Decreto legge 23/2020"}};
// The codes must be digits or empty, because leggiIntero turns them into an optional number: "15"
// becomes 15 and the empty one no value.
const char* const kEventi[][2] = {{"", ""},
                                  {"1", "Richieste estorsive"},
                                  {"15", "Per i contribuenti colpiti da altri eventi eccezionali"}};
const char* const kAttivita[][2] = {{"433901", "Attività non specializzate di lavori edili (muratori)"},
                                    {"683100", "Attività di mediazione immobiliare"},
                                    {"691010", "Attività degli studi legali"},
                                    {"691020", "Attività degli studi notarili"},
                                    {"692011", "Servizi forniti da dottori commercialisti"},
                                    {"692012", "Servizi forniti da ragionieri e periti commerciali"},
                                    {"711100", "Attività degli studi di architettura"},
                                    {"711210", "Attività degli studi di ingegneria"},
                                    {"711230", "Attività tecniche svolte da geometri"},
                                    {"711250", "Attività di studio geologico e di prospezione geognostica e mineraria"},
                                    {"749011", "Consulenza agraria fornita da agronomi"},
                                    {"749091", "Attività tecniche svolte da periti industriali"},
                                    {"829999", "Altri servizi di sostegno alle imprese nca"},
                                    {"683200", "Amministrazione di condomini"}};
// The first entry is the fallback: a code the list does not have selects index 0, that is "00"
// with a blank description.
const char* const kCariche[][2] = {{"00", ""},
                                   {"01", "Rappresentante legale, socio amministratore"},
                                   {"02", "Rappresentante di minore, inabilitato o interdetto"},
                                   {"03", "Curatore fallimentare"},
                                   {"04", "Commissario liquidatore"},
                                   {"05", "Commissario giudiziale"},
                                   {"06", "Rappresentante fiscale di soggetto non residente"},
                                   {"07", "Erede"},
                                   {"08", "Liquidatore"},
                                   {"09", "Soggetto tenuto a presentare la dichiarazione ai fini IVA"},
                                   {"10", "Rappresentante fiscale di soggetto non residente (art. 44)"},
                                   {"11", "Soggetto esercente l’attività tutoria del minore o interdetto"},
                                   {"12", "Liquidatore (liquidazione volontaria di ditta individuale)"},
                                   {"13", "Amministratore di condominio"},
                                   {"14", "Pubblica amministrazione"},
                                   {"15", "Commissario liquidatore di una pubblica amministrazione"}};
const char* const kCausali[][2] = {
    {"A", "Esercizio di arte o professione abituale"},
    {"B", "Utilizzo opere di ingegno ecc. da parte dell'autore"},
    {"C", "Associazione in partecipazione"},
    {"D", "Utili spettanti ai soci fondatori delle società di capitali"},
    {"E", "Levata di protesti cambiari"},
    {"G", "Indennità corrisposte per la cessazione di attività sportiva"},
    {"H", "Indennità corrisposte per la cessazione di rapporti di agenzia"},
    {"I", "Indennità corrisposte per la cessazione di funzioni notarile"},
    {"L", "Utilizzo opere di ingegno ecc. da parte di soggetto diverso dall'autore"},
    {"L1", "Utilizzo opere di ingegno ecc. da parte di soggetti cha ne hanno acquisito i diritti a titolo oneroso"},
    {"J", "Compensi corrisposti ai raccoglitori occasionali di tartufi"},
    {"M", "Prestazioni di lavoro autonomo non esercitate abitualmente;"},
    {"M1", "Redditi derivanti dall'assunzione di obblighi di fare, di non fare o permettere"},
    {"M2", "Prestazioni di lavoro autonomo non esercitate abitualmente ENPAPI"},
    {"N", "Indennità di trasferta per attività sportiva dilettantistica"},
    {"O", "Prestazioni di lavoro autonomo non esercitate abitualmente senza obbligo di gestione separata"},
    {"O1", "Redditi derivanti dall'assunzione di obblighi di fare, di non fare o permettere senza obbligo di gestione separata"},
    {"P", "Compensi corrisposti a non residenti privi di stabile organizzazione"},
    {"Q", "Agente o rappresentante di commercio monomandatario"},
    {"R", "Agente o rappresentante di commercio plurimandatario"},
    {"S", "Provvigioni corrisposte a commisionario"},
    {"T", "Provvigioni corrisposte a mediatore"},
    {"U", "Provvigioni corrisposte a procacciatore di affari"},
    {"V", "Provvigioni corrisposte a incaricato per le vendite a domicilio"},
    {"V2", "Redditi derivanti da attività commerciali non esercitate abitualmente"},
    {"W", "Corrispettivi erogati nel 2020 per prestazioni relative a contratti di appalto di cui all'art 25-ter del D.P.R. n 600 del 1973"},
    {"X", "Canoni corrisposti nel 2004 per i quali è stato effettuato il rimborso della ritenuta"},
    {"Y", "Canoni corrisposti dal 1/1/2005 al 26/7/2005 per i quali è stato effettuato il rimborso della ritenuta"},
    {"ZO", "Titolo diverso dai precedenti"}};

// Makes an empty list with the object name given; the caller adds the items, with the code as item
// data so that findData and currentData work on codes and not on descriptions.
QComboBox* combo(QWidget* w, const char* nome) {
  auto* c = new QComboBox(w);
  c->setObjectName(QLatin1String(nome));
  // Long descriptions are not the list's width: the page keeps to the window.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(12);
  return c;
}

// Creates a text field bound to no data: the callers set its text and read it back. A field asked
// for in capitals converts only what the user types, so code that fills it by setText has to
// convert by itself, as scegliFirmatario does.
QLineEdit* testo(QWidget* w, const char* nome, int massimo, bool maiuscolo) {
  auto* e = new QLineEdit(w);
  e->setObjectName(QStringLiteral("cxDBTextEdit") + QLatin1String(nome));
  e->setMaxLength(massimo);
  // Two characters get the width of four capital W, six the width of eight; from seven on the
  // width stays unbounded, which is what sezione() takes as a field that may stretch.
  if (massimo <= 6) e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (massimo + 2));  // a code, as wide as it
  // A fiscal code or a province in capitals as typed.
  if (maiuscolo) QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // Nothing is set when the text is already in capitals. The setText below does not raise
      // textEdited again, since that signal comes from the user's typing alone, so there is no
      // recursion.
      if (t != t.toUpper()) {
        // setText moves the cursor to the end; without keeping the position, a letter corrected in
        // the middle of a code would send the next one to the end.
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  return e;
}

// The array's length is deduced, so the tables need no terminator. Each item shows the description
// and carries the code as data; the first entry is selected at the start.
template <size_t N>
QComboBox* lista(QWidget* w, const char* nome, const char* const (&voci)[N][2]) {
  QComboBox* c = combo(w, nome);
  for (const auto& v : voci) c->addItem(QString::fromUtf8(v[1]), QLatin1String(v[0]));
  return c;
}

// A value the list lacks (a work from elsewhere) is added rather than lost.
void scegli(QComboBox* c, const QString& valore) {
  // The search is on the code. An empty value matches the blank entry in the lists that have one;
  // otherwise it too is added as an item.
  int i = c->findData(valore);
  if (i < 0) {
    // The code serves as its own description. The item then stays in the list for the rows shown
    // afterwards, so the same unknown value is added once.
    c->addItem(valore, valore);
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

// A field for small whole numbers: the validator admits 0 to 999 and the maximum length narrows it
// further, so with a length of 2 the highest is 99. It may stay empty, which leggiIntero reads as
// no value.
QLineEdit* intero(QWidget* w, const char* nome, int massimo) {
  QLineEdit* e = testo(w, nome, massimo, false);
  e->setValidator(new QIntValidator(0, 999, e));
  return e;
}

// Reads the number from the item's code, not from its description. A code that is no number, such
// as the blank entry's, gives no value instead of 0.
std::optional<int> leggiIntero(const QComboBox* c) {
  bool ok = false;
  const int v = c->currentData().toString().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}
// The same for a typed number: blanks around it are ignored, and an empty text gives no value, so
// "not filled in" stays distinct from 0.
std::optional<int> leggiIntero(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}
// The inverse of leggiIntero: no value becomes an empty text, which is also the code of the blank
// entry in kEventi, so scegli finds it there.
QString testoIntero(std::optional<int> v) { return v ? QString::number(*v) : QString(); }

QCheckBox* casella(QWidget* w, const char* nome, const char* testo, bool spunta = false) {
  auto* c = new QCheckBox(QString::fromUtf8(testo), w);
  c->setObjectName(QLatin1String(nome));
  c->setChecked(spunta);
  return c;
}

// A code shown beside its list, not typed.
QLineEdit* codiceAccanto(QWidget* w, const char* nome, QComboBox* lista) {
  auto* e = new QLineEdit(w);
  e->setObjectName(QLatin1String(nome));
  e->setReadOnly(true);
  e->setMaximumWidth(50);
  // Set once by hand, because the signal connected below reports only later changes of the list.
  e->setText(lista->currentData().toString());
  // currentIndexChanged comes also when the program moves the list, so the code follows when
  // mostraRiga shows another row. The receiver is the field itself, so the connection ends with
  // it.
  QObject::connect(lista, &QComboBox::currentIndexChanged, e, [e, lista] { e->setText(lista->currentData().toString()); });
  return e;
}

// One titled section of a page: a row for each entry, its label on the left and its
// controls side by side.
template <size_t N>
QGroupBox* sezione(const QHash<QString, QWidget*>& campi, const char* titolo, const VoceSezione (&voci)[N]) {
  // Made without a parent: the page's layout adopts the box when the caller adds it. The controls,
  // created on the page, move into the box with the layouts that hold them.
  auto* box = new QGroupBox(QString::fromUtf8(titolo));
  auto* g = new QGridLayout(box);
  for (size_t i = 0; i < N; ++i) {
    if (*voci[i].etichetta) g->addWidget(new QLabel(QString::fromUtf8(voci[i].etichetta), box), int(i), 0);
    auto* riga = new QHBoxLayout;
    bool allarga = false;  // a row of short codes and boxes keeps to the left
    for (const char* c : voci[i].campi) {
      if (!c) break;
      // The leading space tells a label from a control's key, so no key may begin with one.
      if (*c == ' ') {
        riga->addWidget(new QLabel(QString::fromUtf8(c), box));
      } else if (QWidget* w = campi.value(QLatin1String(c))) {
        // Wide means a width not bounded and neither a check box nor a label. In the domicile row
        // the municipality (40 characters) takes all the spare width, while the province (2) and
        // the codes (4) keep their own.
        const bool largo = w->maximumWidth() == QWIDGETSIZE_MAX && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QLabel*>(w);
        if (largo && qobject_cast<QLineEdit*>(w)) w->setMinimumWidth(110);  // a name stays readable beside the codes
        riga->addWidget(w, largo ? 1 : 0);
        allarga = allarga || largo;
      }
    }
    // With no wide control the free space goes to an empty stretch at the end; otherwise the short
    // controls would be spread over the row.
    if (!allarga) riga->addStretch(1);
    g->addLayout(riga, int(i), 1);
  }
  g->setColumnStretch(1, 1);
  return box;
}

// The payees' tree over the work table: a payee's box ticks its certification for
// sending (the window keeps the work and says what a tick changes).
class ModelloPercipienti : public shared::ModelloAlbero {
 public:
  using shared::ModelloAlbero::ModelloAlbero;
  // Receives the key of the payee and its new state. It must be set before the boxes can be
  // ticked: without it setData refuses the change.
  std::function<void(qint64 chiave, bool spunta)> spuntato;
  // Only the first level, the payees, can be ticked by the user; modules keep the flags of the
  // shared model.
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    const Qt::ItemFlags f = shared::ModelloAlbero::flags(i);
    return profondita(i) == 0 ? f | Qt::ItemIsUserCheckable : f;
  }
  // Stores nothing by itself: the tick goes to the callback, which changes the work and then the
  // table the tree is drawn from. Other roles, and rows below the first level, are refused.
  bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override {
    if (ruolo != Qt::CheckStateRole || profondita(i) != 0 || !spuntato) return false;
    spuntato(chiave(i), v.toInt() == Qt::Checked);
    return true;
  }
};

// A payee shows its names and fiscal code (nothing without a surname), a module its number.
QString testoNodo(const db::Table& t, int posizione) {
  // Values are taken at the position asked for, which need not be the table's current record,
  // because the tree asks for the text of many rows.
  const auto v = [&](const char* campo) { return t.valueAt(posizione, t.fieldIndex(QLatin1String(campo))); };
  // TIPO 0 is a payee; any other value is shown as a module, by its PROG number.
  if (v("TIPO").toInt() != 0) return QStringLiteral("Modulo n° %1").arg(v("PROG").toInt());
  QString testo = v("COGNOME-RAGSOC").toString();
  if (testo.isEmpty()) return testo;  // no surname: the names and code are not shown either
  if (const QString nome = v("NOME").toString(); !nome.isEmpty()) testo += QLatin1Char(' ') + nome;
  if (const QString cf = v("CODFIS").toString(); !cf.isEmpty()) testo += QStringLiteral(" - ") + cf;
  return testo;
}

// One fixed name in the session's memory: caricaAlbero drops the earlier table before creating it
// again, and the destructor drops the last one.
const QString kTabellaAutonomo = QStringLiteral("AUTONOMO");
const QString kFiltroLavori = QStringLiteral("Certificazione unica (*.CU)");

}  // namespace

// Both the front page and the rows are copied, so the caller's are untouched and what is typed
// lives in this window. The order matters: the pages create the fields, azioniCampi then looks
// them up by name, and caricaAlbero comes last because showing the first payee writes into fields
// of the finished pages.
CertificazioneUnicaForm::CertificazioneUnicaForm(db::Session& dati, db::Session& sistema, const DatiCU& frontespizio,
                                                 const QVector<RigaAutonomo>& r, QWidget* parent)
    : QDialog(parent), datiCU(frontespizio), righe(r), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("CertificazioneUnicaForm"));
  setWindowTitle(QStringLiteral("Certificazione unica"));
  auto* l = new QVBoxLayout(this);
  auto* schede = new QTabWidget(this);
  schede->setObjectName(QStringLiteral("cxPageControl"));
  schede->addTab(paginaFrontespizio(), QStringLiteral("Frontespizio"));
  auto* lavoro = new QWidget;
  auto* h = new QHBoxLayout(lavoro);
  preparaAlbero(lavoro);
  h->addWidget(TreeAUTONOMO, 2);
  PagineRiga = new QStackedWidget(lavoro);
  PagineRiga->addWidget(paginaPercipiente());
  PagineRiga->addWidget(paginaModulo());
  h->addWidget(PagineRiga, 5);
  schede->addTab(lavoro, QStringLiteral("Lavoro autonomo"));
  l->addWidget(schede, 1);
  auto* bottoni = new QHBoxLayout;
  const auto bottone = [&](const char* nome, const char* testo) {
    auto* b = new QPushButton(QString::fromUtf8(testo), this);
    b->setObjectName(QLatin1String(nome));
    bottoni->addWidget(b);
    return b;
  };
  ButtonSTAMPA = bottone("cxButtonSTAMPA", "Stampa");
  ButtonFISCONLINE = bottone("cxButtonINVIA", "Fisconline");
  ButtonENTRATEL = bottone("cxButtonENTRATEL", "Entratel");
  ButtonDATI = bottone("cxButtonDATI", "Gestione dati");
  bottoni->addStretch(1);
  ButtonCHIUDI = bottone("cxButtonCHIUDI", "Chiudi");
  l->addLayout(bottoni);
  resize(1100, 720);
  // Closing asks nothing and saves nothing; the work survives only if it was saved by "Salva
  // modello" or written to a file before.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  collegaPulsanti();
  azioniCampi();
  caricaAlbero();
}

// The table is closed before the memory table it reads is dropped; caricaAlbero keeps the same
// order.
CertificazioneUnicaForm::~CertificazioneUnicaForm() {
  TabellaAUTONOMO.close();
  dati_.dropMemoryTable(kTabellaAutonomo);
}

// Builds the empty tree and its reactions. No row exists yet: caricaAlbero creates the memory
// table and rebuilds the model at the end of the constructor, when the fields used by these
// lambdas exist.
void CertificazioneUnicaForm::preparaAlbero(QWidget* lavoro) {
  // The work's payees and modules in a table of the session's memory, which the
  // shared tree shows: payees by subject code, each with its modules below.
  TabellaAUTONOMO.setSession(&dati_);
  TabellaAUTONOMO.setMemory(true);
  TabellaAUTONOMO.setTableName(kTabellaAutonomo);
  auto* modello = new ModelloPercipienti(&TabellaAUTONOMO, 0, {{QStringLiteral("COGNOME-RAGSOC"), QString(), testoNodo}}, this);
  // A tick on the tree changes the row in righe first and then its record, the same direction as
  // an edit in the fields.
  modello->spuntato = [this](qint64 chiave, bool spunta) {
    for (RigaAutonomo& x : righe)
      if (x.id == chiave && x.tipo == 0) {
        x.selezionato = spunta;
        scriviNodo(x);
      }
    // When the ticked payee is the one on the page, its check box must follow: the next leggiRiga
    // copies the box into the row and would otherwise undo the tick. setChecked does not raise
    // clicked, so this does not call back into leggiRiga.
    if (chiave == corrente_) CheckBoxSELEZIONATO->setChecked(spunta);
  };
  // Adds to the shared model what it is asked for beyond the text: the tick, for payees only, and
  // an icon that tells payees from modules. An empty QVariant leaves any other role without a
  // value.
  modello->impostaAltriRuoli([this, modello](const QModelIndex& i, int ruolo) -> QVariant {
    const int pos = modello->posizioneTabella(i);
    const auto campo = [&](const char* c) { return TabellaAUTONOMO.valueAt(pos, TabellaAUTONOMO.fieldIndex(QLatin1String(c))); };
    if (ruolo == Qt::CheckStateRole && modello->profondita(i) == 0) return int(campo("SELEZIONATO").toBool() ? Qt::Checked : Qt::Unchecked);
    if (ruolo == Qt::DecorationRole)
      return style()->standardIcon(campo("TIPO").toInt() == 0 ? QStyle::SP_FileDialogInfoView : QStyle::SP_FileIcon);
    return {};
  });
  ModelloAUTONOMO = modello;
  TreeAUTONOMO = new QTreeView(lavoro);
  TreeAUTONOMO->setObjectName(QStringLiteral("cxTreeListAUTONOMO"));
  TreeAUTONOMO->setHeaderHidden(true);
  TreeAUTONOMO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeAUTONOMO->setModel(modello);
  TreeAUTONOMO->setContextMenuPolicy(Qt::CustomContextMenu);
  // Connected after setModel, because that call gives the view a new selection model and a
  // connection made earlier would stay with the old one.
  connect(TreeAUTONOMO->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { mostraRiga(); });
  auto* menuAlbero = new QMenu(this);
  connect(menuAlbero->addAction(QStringLiteral("Seleziona tutto")), &QAction::triggered, this, [this] { selezionaTutto(true); });
  connect(menuAlbero->addAction(QStringLiteral("Deseleziona tutto")), &QAction::triggered, this, [this] { selezionaTutto(false); });
  connect(TreeAUTONOMO, &QWidget::customContextMenuRequested, this,
          [this, menuAlbero](const QPoint& p) { menuAlbero->popup(TreeAUTONOMO->viewport()->mapToGlobal(p)); });
}

// Copies a row of righe into its record, so that the tree shows the edited names and ticks. It
// never changes righe. With the table closed, or no record with that id, it does nothing.
void CertificazioneUnicaForm::scriviNodo(const RigaAutonomo& r) {
  if (!TabellaAUTONOMO.isActive() || !TabellaAUTONOMO.moveToKey(r.id)) return;
  // All the row's columns by name. In the comparison below, a null in the table and an empty text
  // in the row count as equal, so empty fields do not turn into changes.
  const QVariantMap campi = CampiAutonomo(r);
  TabellaAUTONOMO.edit();
  // Only what changed: an unchanged row is not written again.
  for (auto i = campi.cbegin(); i != campi.cend(); ++i)
    if (TabellaAUTONOMO.value(i.key()) != i.value() && !(TabellaAUTONOMO.value(i.key()).isNull() && i.value().toString().isEmpty()))
      TabellaAUTONOMO.setValue(i.key(), i.value());
  QString e;
  // A failure is only logged: the tree may show an old text, but the files and prints are made
  // from righe, which already has the new value.
  if (!TabellaAUTONOMO.post(&e)) qWarning("Riga %lld della certificazione non aggiornata: %s", r.id, qUtf8Printable(e));
}

// Fills the signatory from the subjects' archive. Only the fields on the page are changed; datiCU
// receives them at the next leggiFrontespizio.
void CertificazioneUnicaForm::scegliFirmatario() {
  // The search returns values separated by semicolons with the code first: from "125;..." the
  // first section is "125". An empty answer converts to 0 and is dropped by the test below.
  const qint64 codice =
      shared::EseguiSelectSoggetti(false, 0, std::nullopt, -1, nullptr, QString(), 0, false).section(QLatin1Char(';'), 0, 0).toLongLong();
  if (codice <= 0) return;
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NATURA, COGNOME_RAGSOC, NOME, CODFIS FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  if (!q.open() || q.eof()) return;
  // The type is checked before any field is touched, so a refused choice leaves the signatory
  // typed before as it was.
  if (q.value(0).toString().trimmed() != QLatin1String("PERSONA FISICA"))
    return shared::MostraMessaggio(QStringLiteral("In questa sezione è possibile inserire solo dati di persone fisiche"));
  testi.value(QStringLiteral("FORNITORE-COGNOME"))->setText(q.value(1).toString());
  testi.value(QStringLiteral("FORNITORE-NOME"))->setText(q.value(2).toString());
  testi.value(QStringLiteral("FORNITORE-CODFIS"))->setText(q.value(3).toString().toUpper());
  // The office is proposed as "01" whatever was chosen before; the user can change it afterwards.
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(QStringLiteral("01"))));
}

void CertificazioneUnicaForm::azioniCampi() {
  // The fields are named after the work's columns, so that the common field actions
  // read and fill them as they would a subject's.
  for (auto i = testi.cbegin(); i != testi.cend(); ++i) i.value()->setProperty(shared::ProprietaNomeCampo, i.key());
  // These two are not text fields and so are not in testi, but the fiscal code's action below
  // names them among its sources.
  ComboSESSO->setProperty(shared::ProprietaNomeCampo, QStringLiteral("SESSO"));
  EditDDINAS->setProperty(shared::ProprietaNomeCampo, QStringLiteral("DDINAS"));
  // Each action is a name followed by the fields it works on, separated by semicolons. The last
  // field is the one that carries the action: TROVAPROVINCIA on PDINAS starts from LDINAS. The
  // names have to match the properties set above, and the first column has to be a key of testi,
  // since its value is used without a null check.
  static const char* const kAzioni[][2] = {
      {"SOSTITUTO-PDIRES", "TROVAPROVINCIA;SOSTITUTO-LDIRES;SOSTITUTO-PDIRES"},
      {"SOSTITUTO-CAPDIRES", "TROVACAP;SOSTITUTO-LDIRES;SOSTITUTO-CAPDIRES"},
      {"CODFIS", "CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS"},
      {"PDINAS", "TROVAPROVINCIA;LDINAS;PDINAS"},
      {"PDIRES", "TROVAPROVINCIA;LDIRES;PDIRES"},
      {"PDIRES15", "TROVAPROVINCIA;LDIRES15;PDIRES15"}};
  for (const auto& [campo, azione] : kAzioni) shared::DichiaraAzioneCampo(testi.value(QLatin1String(campo)), QLatin1String(azione));
  for (const char* comune : {"SOSTITUTO-LDIRES", "LDINAS", "LDIRES", "LDIRES15"}) shared::CompletamentoComuni(testi.value(QLatin1String(comune)));
  shared::InstallaGestoriForm(this);
}

void CertificazioneUnicaForm::collegaPulsanti() {
  // The buttons' menus. A written file leaves the window open with all that was typed
  // (the message says where the file went), so a print or an append can follow.
  auto* menuStampa = new QMenu(this);
  connect(menuStampa->addAction(QStringLiteral("Modello sintetico (percipienti delle somme)")), &QAction::triggered, this,
          [this] { stampa(QStringLiteral("MODELLOCUSINTETICO")); });
  connect(menuStampa->addAction(QStringLiteral("Modello ordinario (Agenzia delle Entrate)")), &QAction::triggered, this,
          [this] { stampa(QStringLiteral("MODELLOCU")); });
  ButtonSTAMPA->setMenu(menuStampa);
  // Returns an empty text when the user cancels. It is copied into the two lambdas that use it, as
  // it is a local of this method.
  const auto cartella = [this] { return QFileDialog::getExistingDirectory(this, QString(), shared::CartellaDocumenti); };
  connect(ButtonFISCONLINE, &QPushButton::clicked, this, [this, cartella] {
    // datiCU is behind the page until this call, so the test on the activity code needs it first.
    // The code is asked for before the folder, to spare the user a choice that would lead nowhere;
    // scriviFile tests it again for its other callers.
    leggiFrontespizio();
    if (datiCU.sostitutoAttivita.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    const QString c = cartella();
    // The test for an empty text is needed as well as the one for existence: in Qt an empty path
    // means the current directory, which exists, so a cancelled choice would write there.
    if (!c.isEmpty() && QDir(c).exists()) scriviFile(c, ModoInvio::Contribuente);
  });
  auto* menuEntratel = new QMenu(this);
  connect(menuEntratel->addAction(QStringLiteral("Crea nuovo file")), &QAction::triggered, this, [this, cartella] {
    leggiFrontespizio();
    if (datiCU.sostitutoAttivita.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    const QString c = cartella();
    if (!c.isEmpty() && QDir(c).exists()) scriviFile(c, ModoInvio::Entratel);
  });
  connect(menuEntratel->addAction(QStringLiteral("Aggiungi a file esistente")), &QAction::triggered, this, [this] {
    // Only a file that already exists can be chosen; aggiungiAFile then extends it with this
    // certification.
    const QString f = QFileDialog::getOpenFileName(this, QString(), shared::TempPath, QStringLiteral("File flusso invio CU (*.cur)"));
    if (!f.isEmpty()) aggiungiAFile(f);
  });
  ButtonENTRATEL->setMenu(menuEntratel);
  auto* menuDati = new QMenu(this);
  connect(menuDati->addAction(QStringLiteral("Salva modello ...")), &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getSaveFileName(this, QString(), shared::TempPath, kFiltroLavori);
    if (!f.isEmpty()) salvaLavoro(f);
  });
  connect(menuDati->addAction(QStringLiteral("Carica modello ...")), &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getOpenFileName(this, QString(), shared::TempPath, kFiltroLavori);
    if (!f.isEmpty()) caricaLavoro(f);
  });
  ButtonDATI->setMenu(menuDati);
}

// Creates the front page's controls already filled from datiCU, registers them in campi_ under the
// keys of the section tables and lets sezione() place them. A control must be registered before
// the section that names it is built, or its place stays empty.
QWidget* CertificazioneUnicaForm::paginaFrontespizio() {
  auto* p = new QWidget;
  for (const CampoDati& c : kTestiFrontespizio) {
    QLineEdit* e = testo(p, c.nome, c.massimo, c.maiuscolo);
    e->setText(datiCU.*c.membro);
    testi.insert(QLatin1String(c.nome), e);
    campi_.insert(QLatin1String(c.nome), e);
  }
  // The two boxes get their initial state before their signals are connected, so opening a work
  // already marked shows no message.
  CheckBoxANNULAMENTO = casella(p, "cxDBCheckBoxANNULAMENTO", "Annullamento", datiCU.annullamento);
  CheckBoxSOSTITUZIONE = casella(p, "cxDBCheckBoxSOSTITUZIONE", "Sostituzione", datiCU.sostituzione);
  // At most one kind: ticking one clears the other, and says what the payees' pages want.
  connect(CheckBoxANNULAMENTO, &QCheckBox::toggled, this, [this](bool on) {
    // Unticking the other box raises its own signal first, with 0. Going from substitution to
    // cancellation therefore calls tipoComunicazioneCambiato(0) and then (2), and a single message
    // appears.
    if (on) CheckBoxSOSTITUZIONE->setChecked(false);
    tipoComunicazioneCambiato(on ? 2 : 0);
  });
  connect(CheckBoxSOSTITUZIONE, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBoxANNULAMENTO->setChecked(false);
    tipoComunicazioneCambiato(on ? 1 : 0);
  });
  auto* scegli = new QPushButton(QStringLiteral("..."), p);
  scegli->setObjectName(QStringLiteral("cxDBButtonEditFORNITORE-COGNOME"));
  scegli->setMaximumWidth(40);
  connect(scegli, &QPushButton::clicked, this, &CertificazioneUnicaForm::scegliFirmatario);
  ComboATTIVITA = combo(p, "cxDBLookupComboBoxSOSTITUTO-ATTIVITA");
  ComboATTIVITA->addItem(QString(), QString());
  for (const auto& a : kAttivita) ComboATTIVITA->addItem(QLatin1String(a[0]) + QStringLiteral(" - ") + QString::fromUtf8(a[1]), QLatin1String(a[0]));
  // An activity code missing from the list selects the blank first entry, so the user will be
  // asked for one before writing or printing.
  ComboATTIVITA->setCurrentIndex(std::max(0, ComboATTIVITA->findData(datiCU.sostitutoAttivita)));
  ComboCARICA = lista(p, "cxDBLookupComboBoxFORNITORE-CARICA", kCariche);
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(datiCU.fornitoreCarica)));
  // Only created here: caricaAlbero writes the number, since it depends on the tree.
  LabelNUMCERT = new QLabel(p);
  LabelNUMCERT->setObjectName(QStringLiteral("cxDBLabelNUMCERTAUTONOMO"));
  EditDATADOC = new shared::EditorData(datiCU.dataDocumento, p);
  EditDATADOC->setObjectName(QStringLiteral("cxDBDateEditDATADOC"));
  // It must stand between the loop that puts INTERMEDIARIO-CODFIS in testi and the building of the
  // sections, which need the controls it registers.
  preparaImpegno(p);
  // The three print options are not part of datiCU: stampa reads them from the boxes, and a saved
  // work does not carry them.
  CheckBoxMODIFICABILE = casella(p, "cxCheckBoxMODIFICABILE", "Genera PDF modificabile", true);
  CheckBoxPERFORNITORE = casella(p, "cxCheckBoxPERFORNITORE", "Genera singolo file PDF per ogni fornitore");
  CheckBoxGRASSETTO = casella(p, "cxCheckBoxGRASSETTO", "Stampa campi in \"grassetto\"", true);
  for (const auto& [nome, w] : {std::pair<const char*, QWidget*>{"ANNULAMENTO", CheckBoxANNULAMENTO}, {"SOSTITUZIONE", CheckBoxSOSTITUZIONE},
                                {"FORNITORE-COGNOME...", scegli}, {"SOSTITUTO-ATTIVITA", ComboATTIVITA},
                                {"FORNITORE-CARICA", ComboCARICA}, {"NUMCERTAUTONOMO", LabelNUMCERT}, {"DATADOC", EditDATADOC},
                                {"MODIFICABILE", CheckBoxMODIFICABILE}, {"PERFORNITORE", CheckBoxPERFORNITORE},
                                {"GRASSETTO", CheckBoxGRASSETTO}})
    campi_.insert(QLatin1String(nome), w);
  // The declarant on the left; the signatory, the signature, the commitment and the
  // print options on the right.
  auto* h = new QHBoxLayout(p);
  auto* sinistra = new QVBoxLayout;
  auto* destra = new QVBoxLayout;
  sinistra->addWidget(sezione(campi_, " Tipo di comunicazione", kTipoComunicazione));
  sinistra->addWidget(sezione(campi_, " Dati relativi al sostituto", kDatiSostituto));
  sinistra->addStretch(1);
  destra->addWidget(sezione(campi_, " Dati del firmatario della dichiarazione", kFirmatario));
  destra->addWidget(sezione(campi_, " Firma della comunicazione", kFirma));
  destra->addWidget(sezione(campi_, " Impegno alla presentazione telematica", kImpegno));
  destra->addWidget(sezione(campi_, " Opzioni di stampa", kOpzioniStampa));
  destra->addStretch(1);
  h->addLayout(sinistra, 1);
  h->addLayout(destra, 1);
  return p;
}

// The part of the front page about the commitment to transmit. It expects the text fields to exist
// already.
void CertificazioneUnicaForm::preparaImpegno(QWidget* p) {
  ComboIMPEGNO = combo(p, "cxDBImageComboBoxTIPOIMPEGNO");
  ComboIMPEGNO->addItem(QString(), QStringLiteral("0"));
  ComboIMPEGNO->addItem(QStringLiteral("La dichiarazione è stata predisposta dal contribuente"), QStringLiteral("1"));
  ComboIMPEGNO->addItem(QStringLiteral("La dichiarazione è stata predisposta da chi effettua l'invio"), QStringLiteral("2"));
  ComboIMPEGNO->setCurrentIndex(std::max(0, ComboIMPEGNO->findData(datiCU.tipoImpegno)));
  EditDATAIMPEGNO = new shared::EditorData(p);
  EditDATAIMPEGNO->setObjectName(QStringLiteral("cxDBDateEditDATAIMPEGNO"));
  EditDATAIMPEGNO->setPermettiVuota(true);
  EditDATAIMPEGNO->setDate(datiCU.dataImpegno);
  CheckBoxINTERMEDIARIO = casella(p, "cxDBCheckBoxINTERMEDIARIO", "Invio effettuato da parte dell'intemediario", datiCU.intermediario);
  // The initial state has to be set by hand, as the connection below reacts only to changes.
  // Disabling does not clear the text: leggiFrontespizio still reads it.
  testi.value(QStringLiteral("INTERMEDIARIO-CODFIS"))->setEnabled(datiCU.intermediario);
  connect(CheckBoxINTERMEDIARIO, &QCheckBox::toggled, testi.value(QStringLiteral("INTERMEDIARIO-CODFIS")), &QWidget::setEnabled);
  campi_.insert(QStringLiteral("TIPOIMPEGNO"), ComboIMPEGNO);
  campi_.insert(QStringLiteral("DATAIMPEGNO"), EditDATAIMPEGNO);
  campi_.insert(QStringLiteral("INTERMEDIARIO"), CheckBoxINTERMEDIARIO);
}

// The foreign states of the system's municipality table, by name; a state's item
// carries the agency's code of it.
void CertificazioneUnicaForm::caricaStatiEsteri() {
  // The blank state comes first and has an empty code, so choosing it also clears the code field.
  ComboSTATOESTERORES->addItem(QString(), QString());
  // Without the system table the list holds just the blank entry, and mostraRiga adds the state of
  // each row that has one.
  if (!sistema_.isOpen() || !sistema_.tableExists(QStringLiteral("COMUNI"))) return;
  db::Query q(&sistema_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT COMUNE, CODICESTATOESTERO FROM COMUNI WHERE PROVINCIA = ? AND DATAFINE IS NULL ORDER BY COMUNE"));
  // In this table "EE" in place of a province marks the foreign states; the query keeps those with
  // no end date, and of several with the same name the loop below takes the first.
  q.addBind(QStringLiteral("EE"));
  for (q.open(); !q.eof(); q.next())
    if (ComboSTATOESTERORES->findText(q.value(0).toString()) < 0)
      ComboSTATOESTERORES->addItem(q.value(0).toString(), q.value(1).toString().trimmed());
}

// Builds the page shared by all payees, with the fields still empty: mostraRiga fills them and
// leggiRiga takes them back.
QWidget* CertificazioneUnicaForm::paginaPercipiente() {
  auto* p = new QWidget;
  for (const CampoRiga& c : kPercipiente) {
    QLineEdit* e = testo(p, c.nome, c.massimo, c.maiuscolo);
    testi.insert(QLatin1String(c.nome), e);
    campi_.insert(QLatin1String(c.nome), e);
  }
  for (const char* nome : {"CODICECOM", "CODICECOM15"}) {  // found from the municipality, not typed
    QLineEdit* e = testo(p, nome, 4, false);
    e->setReadOnly(true);
    testi.insert(QLatin1String(nome), e);
    campi_.insert(QLatin1String(nome), e);
  }
  EditDDINAS = new shared::EditorData(p);
  EditDDINAS->setObjectName(QStringLiteral("cxDBDateEditDDINAS"));
  EditDDINAS->setPermettiVuota(true);
  ComboSESSO = combo(p, "cxDBComboBoxSESSO");
  // Each item's data repeats its text, so the sex is set and read by data like the other lists;
  // blank stands for not given.
  for (const char* x : {"", "F", "M"}) ComboSESSO->addItem(QLatin1String(x), QLatin1String(x));
  ComboEVENTI = lista(p, "cxDBImageComboBoxEVENTI", kEventi);
  EditESCLUSIONE = intero(p, "ESCLUSIONE", 2);
  EditSTATOESTERO = intero(p, "STATOESTERO", 3);
  CheckBoxNONRESSCHUMAKER = casella(p, "cxDBCheckBoxNONRESSCHUMAKER", "Non residenti schumaker");
  ComboCAUSALE = lista(p, "cxDBLookupComboBoxCAUSALE", kCausali);
  // The reason chosen on a payee becomes every one of its modules', the excluded
  // sums' too (gathered without one).
  connect(ComboCAUSALE, &QComboBox::activated, this, [this] {
    // This signal comes from a choice of the user, not from mostraRiga moving the list, so merely
    // showing a payee does not touch its modules. The choice is first stored in the payee, from
    // which the loop copies it.
    leggiRiga();
    const RigaAutonomo* r = rigaCorrente();
    for (RigaAutonomo& m : righe)
      if (r && r->tipo == 0 && m.padre == r->id && m.tipo == 1) {
        m.causale = r->causale;
        scriviNodo(m);
      }
  });
  ComboSTATOESTERORES = combo(p, "cxDBLookupComboBoxSTATOESTERO");
  caricaStatiEsteri();
  // A state chosen gives its code; no state, no code.
  connect(ComboSTATOESTERORES, &QComboBox::activated, this, [this] {
    // The code goes into its field first, because leggiRiga takes the state's code from that field
    // and not from the list.
    testi.value(QStringLiteral("CODSTATOESTERORES"))->setText(ComboSTATOESTERORES->currentData().toString());
    leggiRiga();
  });
  CheckBoxSELEZIONATO = casella(p, "cxDBCheckBoxSELEZIONATO", "Certificazione da inviare");
  connect(CheckBoxSELEZIONATO, &QCheckBox::clicked, this, [this] { leggiRiga(); });  // the tree's box follows
  for (const auto& [nome, w] :
       {std::pair<const char*, QWidget*>{"DDINAS", EditDDINAS}, {"SESSO", ComboSESSO}, {"EVENTI", ComboEVENTI},
        {"ESCLUSIONE", EditESCLUSIONE}, {"STATOESTERO", EditSTATOESTERO}, {"NONRESSCHUMAKER", CheckBoxNONRESSCHUMAKER},
        {"CAUSALE", ComboCAUSALE}, {"CAUSALE#", codiceAccanto(p, "cxDBTextEditCAUSALE", ComboCAUSALE)},
        {"STATOESTERORES", ComboSTATOESTERORES}, {"SELEZIONATO", CheckBoxSELEZIONATO}})
    campi_.insert(QLatin1String(nome), w);
  // Leaving a domicile's municipality or province shows its municipal code.
  for (const char* nome : {"LDIRES", "PDIRES", "LDIRES15", "PDIRES15"})
    connect(testi.value(QLatin1String(nome)), &QLineEdit::editingFinished, this, [this] { leggiRiga(); });
  auto* v = new QVBoxLayout(p);
  v->addWidget(sezione(campi_, " Dati relativi al percipiente delle somme", kDatiPercipiente));
  v->addWidget(sezione(campi_, " Percipienti esteri", kPercipientiEsteri));
  SezionePRECEDENTE = sezione(campi_, kSezionePrecedente[0], kCertificazionePrecedente);
  SezionePRECEDENTE->setObjectName(QStringLiteral("cxGroupBoxSOSTITUZIONE"));
  // Set directly, since the boxes of the front page were given their state without raising a
  // signal.
  SezionePRECEDENTE->setEnabled(datiCU.annullamento || datiCU.sostituzione);
  if (datiCU.annullamento) SezionePRECEDENTE->setTitle(QString::fromUtf8(kSezionePrecedente[1]));
  v->addWidget(SezionePRECEDENTE);
  v->addStretch(1);
  // The page is taller than the window may be, so it is returned inside a scrolling area; with the
  // horizontal bar off, the fields have to fit the width.
  auto* scorre = new QScrollArea;
  scorre->setWidgetResizable(true);
  scorre->setFrameShape(QFrame::NoFrame);
  scorre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scorre->setWidget(p);
  return scorre;
}

// Builds the page shared by all modules: year, code, advance and the amounts. It expects nothing
// of the other page, and the stacked widget holds it at index 1, the number mostraRiga uses.
QWidget* CertificazioneUnicaForm::paginaModulo() {
  auto* p = new QWidget;
  CheckBoxANTICIPAZIONE = casella(p, "cxDBCheckBoxANTICIPAZIONE", "Anticipazione");
  // Registered by hand because the year is not in kPercipiente, the table read for payees;
  // leggiRiga and mostraRiga handle it on their module branch.
  QLineEdit* anno = testo(p, "ANNO", 4, false);
  testi.insert(QStringLiteral("ANNO_MODULO"), anno);
  // The code of the non-subject sums, its number shown beside the description.
  ComboCODICE = lista(p, "cxDBImageComboBoxCODICE", kCodiciNonSoggette);
  for (const auto& [nome, w] : {std::pair<const char*, QWidget*>{"ANTICIPAZIONE", CheckBoxANTICIPAZIONE}, {"ANNO_MODULO", anno},
                                {"CODICE", ComboCODICE}, {"CODICE#", codiceAccanto(p, "cxDBTextEditCODICE", ComboCODICE)}})
    campi_.insert(QLatin1String(nome), w);
  // The same count of 18 is used in leggiRiga and mostraRiga. The position in kImporti is the
  // index in RigaAutonomo::importi, so reordering the names alone would move amounts from one
  // field to another.
  for (int i = 0; i < 18; ++i) {
    auto* e = new shared::EditorImporto(2, p);
    e->setObjectName(QStringLiteral("cxDBCurrencyEdit") + QLatin1String(kImporti[i]));
    importi.insert(QLatin1String(kImporti[i]), e);
    campi_.insert(QLatin1String(kImporti[i]), e);
    // A text that is no amount is refused with its message; the amount typed before stays.
    connect(e, &QLineEdit::editingFinished, this, [this, e, i] {
      QString errore;
      // A valid amount is stored at once with the rest of the module, so the work does not wait
      // for a change of row.
      if (e->valida(&errore)) return leggiRiga();
      RigaAutonomo* m = rigaCorrente();
      // Puts back the amount still held by the row, before the message opens and takes the focus.
      // A stored zero is shown as an empty field, as in mostraRiga.
      e->impostaValore(m && m->importi[size_t(i)] != 0 ? QVariant(m->importi[size_t(i)]) : QVariant());
      shared::MostraMessaggio(errore);
    });
  }
  auto* v = new QVBoxLayout(p);
  v->addWidget(sezione(campi_, " Dati relativi alle somme erogate", kSommeErogate));
  v->addStretch(1);
  return p;
}

// Rebuilds table, tree and page from righe; used at the start and after loading a work. Edits of
// single rows go through scriviNodo instead.
void CertificazioneUnicaForm::caricaAlbero() {
  // No row is current while the tree changes. The rebuilding can move the selection and so call
  // mostraRiga, which begins with leggiRiga: with the old id the fields still on screen would be
  // written over a row of the new work having that id.
  corrente_ = -1;
  // The table made again from the work: payees and modules in the order of its index.
  TabellaAUTONOMO.close();
  dati_.dropMemoryTable(kTabellaAutonomo);
  db::TableDef def = DefinizioneAutonomoCU();
  // The column is reached by position, so the definition must keep it second.
  def.fields[1].type = QLatin1Char('+');  // IDUNICO: the rows keep the work's own ids
  // Parent first and then id: payees, whose parent is 0, come together, and so do the modules of
  // each payee, in ascending id.
  def.indexes = {{QStringLiteral("Primario"), {QStringLiteral("PADRE"), QStringLiteral("IDUNICO")}, true, true}};
  QVector<QVariantMap> campi;
  for (const RigaAutonomo& x : std::as_const(righe)) campi << CampiRigaAutonomoCU(x);
  QString e;
  // The steps depend on one another and stop at the first failure, whose text is in e: create the
  // table, insert the rows, open it.
  if (!dati_.createMemoryTable(def, &e) || !InserisciRigheCU(dati_, dati_.memoryTableSql(kTabellaAutonomo), def, campi, &e) ||
      !TabellaAUTONOMO.open(&e))
    shared::MostraMessaggio(QStringLiteral("Impossibile preparare l'elenco dei percipienti: ") + e);
  ModelloAUTONOMO->ricostruisci();
  TreeAUTONOMO->expandAll();
  // Counts the rows of the first level: the payees, ticked or not, without their modules.
  LabelNUMCERT->setText(QString::number(ModelloAUTONOMO->rowCount()));
  const QModelIndex primo = ModelloAUTONOMO->index(0, 0);
  if (primo.isValid()) TreeAUTONOMO->setCurrentIndex(primo);
  // With no payee the line above does nothing, and it is this call that disables the pages.
  // Otherwise it stores and shows again the same row, which changes nothing.
  mostraRiga();
}

// Finds the row by id, not by position. The pointer leads into righe, so it holds until righe is
// replaced, and it is null when corrente_ is -1 or names no row.
RigaAutonomo* CertificazioneUnicaForm::rigaCorrente() {
  for (RigaAutonomo& r : righe)
    if (r.id == corrente_) return &r;
  return nullptr;
}

// Stores the page's fields in the current row and its record. It is called at each finished edit
// that others depend on, before another row is shown and before any output, so it must be harmless
// to repeat; with no current row it does nothing.
void CertificazioneUnicaForm::leggiRiga() {
  RigaAutonomo* r = rigaCorrente();
  if (!r) return;
  if (r->tipo == 0) {
    leggiPercipiente(*r);
    scriviNodo(*r);
    return;
  }
  (*r).anno = testi.value(QStringLiteral("ANNO_MODULO"))->text().trimmed();
  r->codice = ComboCODICE->currentData().toString();
  r->anticipazione = CheckBoxANTICIPAZIONE->isChecked();
  for (int i = 0; i < 18; ++i) {
    double v = 0;
    // A text that cannot be read as a number leaves the amount as it was, so a half-typed value
    // does not become zero.
    if (shared::InterpretaNumero(importi.value(QLatin1String(kImporti[i]))->text(), &v)) r->importi[size_t(i)] = v;
  }
  scriviNodo(*r);
}

// Takes a payee from its page. The municipal codes are the exception to the direction: they are
// worked out here and written back to their read-only fields.
void CertificazioneUnicaForm::leggiPercipiente(RigaAutonomo& r) {
  for (const CampoRiga& c : kPercipiente) r.*c.membro = testi.value(QLatin1String(c.nome))->text().trimmed();
  r.dataNascita = EditDDINAS->valore();
  r.selezionato = CheckBoxSELEZIONATO->isChecked();
  r.causale = ComboCAUSALE->currentData().toString();
  r.sesso = ComboSESSO->currentData().toString();
  r.eventi = leggiIntero(ComboEVENTI);
  r.esclusione = leggiIntero(EditESCLUSIONE);
  r.statoEstero = leggiIntero(EditSTATOESTERO);
  // The state is kept by name, which is the text of the list; its code was taken with the text
  // fields above.
  r.statoEsteroRes = ComboSTATOESTERORES->currentText().trimmed();
  r.nonResidenteSchumaker = CheckBoxNONRESSCHUMAKER->isChecked();
  // The two domiciles are looked up at different dates, 1 January of kAnnoRedditiCU and 1 January
  // of the year after, since a municipality's code depends on when it is asked for.
  r.codiceComune = CodiceComuneCU(sistema_, r.comune, r.provincia, QDate(kAnnoRedditiCU, 1, 1));
  r.codiceComune15 = CodiceComuneCU(sistema_, r.comune15, r.provincia15, QDate(kAnnoRedditiCU + 1, 1, 1));
  testi.value(QStringLiteral("CODICECOM"))->setText(r.codiceComune);
  testi.value(QStringLiteral("CODICECOM15"))->setText(r.codiceComune15);
}

// Moves the page to the row selected in the tree: store the old row, change corrente_, fill the
// fields.
void CertificazioneUnicaForm::mostraRiga() {
  // It must come before corrente_ changes: the fields still hold the previous row, and storing
  // them later would copy them over the new one.
  leggiRiga();
  const QModelIndex voce = TreeAUTONOMO->currentIndex();
  corrente_ = voce.isValid() ? ModelloAUTONOMO->chiave(voce) : -1;
  const RigaAutonomo* r = rigaCorrente();
  // With no row the fields keep their last content but cannot be edited.
  PagineRiga->setEnabled(r != nullptr);
  if (!r) return;
  PagineRiga->setCurrentIndex(r->tipo == 0 ? 0 : 1);
  if (r->tipo == 0) {
    for (const CampoRiga& c : kPercipiente) testi.value(QLatin1String(c.nome))->setText((*r).*c.membro);
    testi.value(QStringLiteral("CODICECOM"))->setText(r->codiceComune);
    testi.value(QStringLiteral("CODICECOM15"))->setText(r->codiceComune15);
    EditDDINAS->setDate(r->dataNascita);
    // setChecked raises no clicked, and setText no editingFinished, so filling this page does not
    // start leggiRiga with half of the fields still belonging to the previous payee.
    CheckBoxSELEZIONATO->setChecked(r->selezionato);
    ComboCAUSALE->setCurrentIndex(std::max(0, ComboCAUSALE->findData(r->causale)));
    scegli(ComboSESSO, r->sesso);
    scegli(ComboEVENTI, testoIntero(r->eventi));
    const int stato = ComboSTATOESTERORES->findText(r->statoEsteroRes);
    // The added item carries the row's own code, so choosing it again later gives the same code
    // back. It is the last one, hence the index count() - 1 below.
    if (stato < 0) ComboSTATOESTERORES->addItem(r->statoEsteroRes, r->codStatoEsteroRes);  // a state the table lacks stays
    ComboSTATOESTERORES->setCurrentIndex(stato < 0 ? ComboSTATOESTERORES->count() - 1 : stato);
    EditESCLUSIONE->setText(testoIntero(r->esclusione));
    EditSTATOESTERO->setText(testoIntero(r->statoEstero));
    CheckBoxNONRESSCHUMAKER->setChecked(r->nonResidenteSchumaker);
    return;
  }
  testi.value(QStringLiteral("ANNO_MODULO"))->setText(r->anno);
  scegli(ComboCODICE, r->codice);
  CheckBoxANTICIPAZIONE->setChecked(r->anticipazione);
  for (int i = 0; i < 18; ++i) {
    const double v = r->importi[size_t(i)];
    // Zero is shown as an empty field, so the module shows just the amounts that count.
    importi.value(QLatin1String(kImporti[i]))->impostaValore(v != 0 ? QVariant(v) : QVariant());
  }
}

// Brings the whole work up to date, front page and current row. Writing, appending, saving and
// printing each begin with it; an output made without it would miss the latest typing.
void CertificazioneUnicaForm::leggiFrontespizio() {
  for (const CampoDati& c : kTestiFrontespizio) datiCU.*c.membro = testi.value(QLatin1String(c.nome))->text().trimmed();
  datiCU.sostitutoAttivita = ComboATTIVITA->currentData().toString();
  datiCU.fornitoreCarica = ComboCARICA->currentData().toString();
  datiCU.tipoImpegno = ComboIMPEGNO->currentData().toString();
  datiCU.dataDocumento = EditDATADOC->valore();
  datiCU.dataImpegno = EditDATAIMPEGNO->valore();
  datiCU.intermediario = CheckBoxINTERMEDIARIO->isChecked();
  datiCU.annullamento = CheckBoxANNULAMENTO->isChecked();
  datiCU.sostituzione = CheckBoxSOSTITUZIONE->isChecked();
  // The last edit may still be in the fields of the row shown, so it is stored too, since the
  // callers also use righe.
  leggiRiga();
}

// tipo is 1 for a substitution, 2 for a cancellation and 0 when a box is cleared; 0 shows no
// message and leaves the title.
void CertificazioneUnicaForm::tipoComunicazioneCambiato(int tipo) {
  // The earlier sending's fields, with their labels, only for a substitution or a
  // cancellation; the section keeps the title of the last one chosen.
  SezionePRECEDENTE->setEnabled(CheckBoxANNULAMENTO->isChecked() || CheckBoxSOSTITUZIONE->isChecked());
  if (tipo == 1) {
    SezionePRECEDENTE->setTitle(QString::fromUtf8(kSezionePrecedente[0]));
    shared::MostraMessaggio(QStringLiteral("Selezionare i soli fornitori per i quali si desidera presentare una certificazione in "
                                           "sostituzione e compilare la sezione \"Sostituzione della certificazione\" nella pagina "
                                           "lavoratore autonomo"));
  }
  if (tipo == 2) {
    SezionePRECEDENTE->setTitle(QString::fromUtf8(kSezionePrecedente[1]));
    shared::MostraMessaggio(QStringLiteral("Selezionare i soli fornitori per i quali si desidera annullare una certificazione e "
                                           "compilare la sezione \"Annullamento della certificazione\" nella pagina lavoratore "
                                           "autonomo"));
  }
}

// Applies the tick to the whole work, not just to the rows visible in the tree.
void CertificazioneUnicaForm::selezionaTutto(bool spunta) {
  // Stores what is typed on the page before the rows are changed and their records rewritten.
  leggiRiga();
  for (RigaAutonomo& r : righe) {  // payees and modules alike; the focused row stays
    r.selezionato = spunta;
    scriviNodo(r);
  }
  // The box on the page must agree with the new state, or the next leggiRiga would give the
  // current payee its old tick back. On a module's page the box belongs to no current row.
  if (rigaCorrente() && rigaCorrente()->tipo == 0) CheckBoxSELEZIONATO->setChecked(spunta);
}

// Writes a new transmission file in the folder; true only when it was written. modo decides the
// kind of sending and enters the file's name too.
bool CertificazioneUnicaForm::scriviFile(const QString& cartella, ModoInvio modo) {
  leggiFrontespizio();
  if (datiCU.sostitutoAttivita.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    return false;
  }
  const QString percorso = QDir(cartella).filePath(NomeFileCU(datiCU, modo));
  // Refusing to overwrite returns false with no message, as the user has just decided it.
  if (QFile::exists(percorso) && !shared::ChiediConferma(QStringLiteral("Sovrascrivere il file ") + percorso + QLatin1Char('?')))
    return false;
  QString file, e;
  if (!ScriviFileCU(cartella, datiCU, righe, modo, settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString(),
                    shared::Oggi(), &file, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  // Set only after success, so a failed attempt leaves the path of the last file written.
  fileScritto = file;
  ricordaFrontespizio();
  shared::MostraMessaggio(QStringLiteral("Il documento ") + NomeFileCU(datiCU, modo) + QStringLiteral(" è stato creato in \n") +
                          QDir::toNativeSeparators(cartella) + QDir::separator());
  return true;
}

namespace {
// The studio's own part of the frontispiece, by the work table's names.
struct CampoStudio {
  const char* nome;
  QString DatiCU::*membro;
};
// The values worth proposing again in the next certification. The names are also the keys of the
// stored JSON: after a rename, values stored under the old key would no longer be found.
const CampoStudio kCampiStudio[] = {
    {"SOSTITUTO-ATTIVITA", &DatiCU::sostitutoAttivita}, {"SOSTITUTO-CODSEDE", &DatiCU::sostitutoCodSede},
    {"FORNITORE-COGNOME", &DatiCU::fornitoreCognome},   {"FORNITORE-NOME", &DatiCU::fornitoreNome},
    {"FORNITORE-CODFIS", &DatiCU::fornitoreCodFis},     {"FORNITORE-CARICA", &DatiCU::fornitoreCarica},
    {"FORNITORE-CODFISENTE", &DatiCU::fornitoreCodFisEnte}};
const QString kModuloCU = QStringLiteral("CU");
}  // namespace

// Replaces in d only the fields present in what was stored and leaves the others as proposed. A
// field stored empty is present, so it does replace the proposal with an empty text.
void ProponiFrontespizioStudioCU(db::Session& dati, DatiCU* d) {
  const QJsonObject v = LeggiFrontespizioStudio(dati, kModuloCU);
  for (const CampoStudio& c : kCampiStudio)
    if (v.contains(QLatin1String(c.nome))) d->*c.membro = v.value(QLatin1String(c.nome)).toString();
}

// Called after a transmission file has been written or extended, not after a print or a saved
// work; datiCU is already up to date then.
void CertificazioneUnicaForm::ricordaFrontespizio() {
  QJsonObject v;
  for (const CampoStudio& c : kCampiStudio) v.insert(QLatin1String(c.nome), datiCU.*c.membro);
  QString e;
  // The file is written: a failure here only costs retyping next time, so it is said, not fatal.
  if (!SalvaFrontespizioStudio(dati_, kModuloCU, v, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile conservare i dati dello studio per la prossima certificazione"), e);
}

// Extends an existing transmission file with the ticked work as it stands now, and keeps the
// studio's data as scriviFile does. On failure the message is shown and fileScritto does not
// change.
bool CertificazioneUnicaForm::aggiungiAFile(const QString& file) {
  leggiFrontespizio();
  QString e;
  if (!AggiungiAFileCU(file, datiCU, righe, settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString(), shared::Oggi(), &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  fileScritto = file;
  ricordaFrontespizio();
  shared::MostraMessaggio(QStringLiteral("Il documento ") + file + QStringLiteral(" è stato aggiornato con successo"));
  return true;
}

// Saves front page and rows to be loaded again by caricaLavoro. The window goes on working on the
// same data, and success is told only by the return value.
bool CertificazioneUnicaForm::salvaLavoro(const QString& file) {
  leggiFrontespizio();
  QString e;
  if (!SalvaLavoroCU(file, datiCU, righe, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  fileScritto = file;
  return true;
}

bool CertificazioneUnicaForm::caricaLavoro(const QString& file) {
  // The work is read into local variables first: if the file cannot be loaded, the one on screen
  // stays whole.
  DatiCU d;
  QVector<RigaAutonomo> r;
  QString e;
  if (!CaricaLavoroCU(file, &d, &r, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  datiCU = d;
  righe = r;
  // The fields still show the old work's row; without this, storing them could alter a row of the
  // loaded work that has the same id.
  corrente_ = -1;
  for (const CampoDati& c : kTestiFrontespizio) testi.value(QLatin1String(c.nome))->setText(datiCU.*c.membro);
  ComboATTIVITA->setCurrentIndex(std::max(0, ComboATTIVITA->findData(datiCU.sostitutoAttivita)));
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(datiCU.fornitoreCarica)));
  ComboIMPEGNO->setCurrentIndex(std::max(0, ComboIMPEGNO->findData(datiCU.tipoImpegno)));
  EditDATADOC->setDate(datiCU.dataDocumento);
  EditDATAIMPEGNO->setDate(datiCU.dataImpegno);
  CheckBoxINTERMEDIARIO->setChecked(datiCU.intermediario);
  // Unlike at opening, the signals are connected now, so a change of kind shows its message. If
  // the work has both marks, the next line clears this box and the substitution remains.
  CheckBoxANNULAMENTO->setChecked(datiCU.annullamento);
  CheckBoxSOSTITUZIONE->setChecked(datiCU.sostituzione);
  caricaAlbero();
  shared::MostraMessaggio(QStringLiteral("Certificazione caricata con successo"));
  return true;
}

namespace {
// The positions of a model folder, in the order of their index.
QVector<PosizioneCU> posizioniModello(db::Session& sistema, const QString& modello) {
  QVector<PosizioneCU> r;
  // No table gives an empty list, which stampa reports as models not installed.
  if (!sistema.tableExists(QStringLiteral("POSIZIONI"))) return r;
  db::Query q(&sistema);
  q.setReadOnly(true);
  // The columns are read by number and go into PosizioneCU in this order, so a column added in the
  // middle shifts the ones after it.
  q.setSql(QStringLiteral("SELECT TABELLA, PAGINA, NOMECAMPO, COLONNA, RIGA, DIM, FONT, FONTSIZE, GIUSTIFICA, QUANTI FROM POSIZIONI "
                          "WHERE MODELLO = ? ORDER BY TABELLA, PAGINA, ORDINE, IDUNICO"));
  q.addBind(modello);
  for (q.open(); !q.eof(); q.next())
    r.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDouble(), q.value(4).toDouble(),
              q.value(5).toDouble(), q.value(6).toInt(), q.value(7).toDouble(), q.value(8).toString(), q.value(9).toInt(), {}});
  return r;
}
}  // namespace

// Prints the ticked payees with their modules on the PDF models of the chosen folder. All the
// conditions are checked before the first page is made: activity code, models and positions, at
// least one payee.
bool CertificazioneUnicaForm::stampa(const QString& modello) {
  leggiFrontespizio();
  if (datiCU.sostitutoAttivita.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    return false;
  }
  const bool ordinario = modello == QLatin1String("MODELLOCU");
  const QString cartella = shared::SystemPath + QStringLiteral("/MODELLIPDF/") + modello;
  QVector<PosizioneCU> posizioni = posizioniModello(sistema_, modello);
  // The page's type is its place in this list counted from 1: in the ordinary model 1 is the front
  // page, 2 the payee, 3 the module; in the synthetic one 1 is the payee and 2 the module. The
  // same number selects the positions.
  const QStringList pagine = ordinario ? QStringList{QStringLiteral("FRONTESPIZIO.PDF"), QStringLiteral("PERCIPIENTE.PDF"), QStringLiteral("MODULO.PDF")}
                                       : QStringList{QStringLiteral("PERCIPIENTE.PDF"), QStringLiteral("MODULO.PDF")};
  bool presenti = QDir(cartella).exists() && !posizioni.isEmpty();
  for (const QString& p : pagine) presenti = presenti && QFile::exists(cartella + QLatin1Char('/') + p);
  if (!presenti) {
    shared::MostraMessaggio(QStringLiteral("Modelli PDF della Certificazione Unica non installati: ") + QDir::toNativeSeparators(cartella));
    return false;
  }
  const bool alcuno = std::any_of(righe.cbegin(), righe.cend(), [](const RigaAutonomo& r) { return r.tipo == 0 && r.selezionato; });
  if (!alcuno) {
    shared::MostraMessaggio(QStringLiteral("Nessun percipiente selezionato"));
    return false;
  }
  QTemporaryDir lavoro;  // the pages while they are made: private, gone afterwards
  const QString web = settings::leggi(settings::Chiave::IndirizzoWebProduttorePdf).toString();
  const OpzioniModuloCU opzioni{CheckBoxMODIFICABILE->isChecked(), CheckBoxGRASSETTO->isChecked()};
  // n gives each temporary page a name of its own, MODELLOCU1.PDF, MODELLOCU2.PDF and so on, and
  // starts again at the next print. numero is handed to each page in turn and is not reset between
  // payees.
  int numero = 1, n = 0;
  QString e;
  // One page filled and saved apart, then appended to `uscita`.
  const auto pagina = [&](pdf::DocumentoPdf& uscita, int tipo, const RigaAutonomo* riga) {
    if (!ordinario && tipo == 1) CompilaPosizioni(posizioni, QStringLiteral("DATI"), 1, CampiDatiCU(datiCU));
    CompilaPosizioni(posizioni, QStringLiteral("DATI"), tipo, CampiDatiCU(datiCU));
    // There is no row for the front page, which is filled from the declarant's data alone.
    if (riga) CompilaPosizioni(posizioni, QStringLiteral("AUTONOMO"), tipo, CampiAutonomo(*riga));
    const QString file = lavoro.filePath(QStringLiteral("MODELLOCU%1.PDF").arg(++n));
    pdf::DocumentoPdf p;
    if (!CompilaPaginaCU(cartella + QLatin1Char('/') + pagine[tipo - 1], posizioni, tipo, opzioni, &numero, web, file, &e) ||
        !p.carica(file, &e))
      return false;
    // The first page loaded becomes the document, the later ones are joined to it in order.
    // caricato() is thus also the sign that the document has begun.
    return uscita.caricato() ? uscita.unisci(p, &e) : uscita.carica(file, &e);
  };
  const bool perFornitore = CheckBoxPERFORNITORE->isChecked();
  // A sorted copy, so the print follows the ids while righe keeps its own order.
  QVector<RigaAutonomo> ordinate = righe;
  std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaAutonomo& a, const RigaAutonomo& b) { return a.id < b.id; });
  fileStampati.clear();
  pdf::DocumentoPdf tutto;
  bool ok = true;
  int progressivo = 0;
  for (const RigaAutonomo& p : std::as_const(ordinate)) {
    // After a failure the remaining payees are skipped, and e keeps the text of the first error
    // for the message at the end.
    if (!ok || p.tipo != 0 || p.padre != 0 || !p.selezionato) continue;
    pdf::DocumentoPdf proprio;
    pdf::DocumentoPdf& uscita = perFornitore ? proprio : tutto;
    // The front page opens each document once: with a single file before the first ticked payee
    // only, with one file per payee before each of them, since each starts from an empty document.
    if (ordinario && !uscita.caricato()) ok = pagina(uscita, 1, nullptr);
    ok = ok && pagina(uscita, ordinario ? 2 : 1, &p);
    // All modules of a ticked payee are printed, whatever their own tick.
    for (const RigaAutonomo& m : std::as_const(ordinate))
      if (ok && m.padre == p.id && m.tipo == 1) ok = pagina(uscita, ordinario ? 3 : 2, &m);
    ++progressivo;
    // The document is saved as soon as its payee is complete, with 1, 2, 3 and so on after the
    // year in the name. If a later payee fails, the files already written remain and are listed in
    // fileStampati.
    if (ok && perFornitore) ok = scriviStampa(proprio, QString::number(progressivo), &e);
  }
  if (ok && !perFornitore) ok = scriviStampa(tutto, QString(), &e);
  if (!ok) {
    shared::MostraMessaggio(e);
    return false;
  }
  return true;
}

// Saves a finished document in TempPath and opens it, replacing one of the same name. e must point
// to a text, empty on entry, as it is read here without a test.
bool CertificazioneUnicaForm::scriviStampa(pdf::DocumentoPdf& doc, const QString& numero, QString* e) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Certificazioni Uniche ") +
                                                       QString::number(kAnnoRedditiCU) + numero,
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty() || !doc.salva(file, e)) {
    // Used only when saving gave no reason of its own, so that the message shown by stampa is not
    // blank.
    if (e->isEmpty()) *e = QStringLiteral("Impossibile creare il file ") + file;
    return false;
  }
  // fileScritto keeps the last document alone; fileStampati keeps all those of this print, which
  // matters with one file per payee.
  fileScritto = file;
  fileStampati << file;
  shared::ApriFile(file);
  return true;
}

// Entry point of the function: checks the user's permission, gathers the payees and shows the
// window. It returns with a message when there is nothing to certify, so the window never opens
// empty from here.
void EseguiCertificazioneUnica() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, 1)) {
    shared::MostraMessaggio(QStringLiteral("L'utente corrente non è abilitato alla consultazione della contabilità"));
    return;
  }
  QVector<RigaAutonomo> righe;
  QString e;
  // The rows come from the accounts just once; from here on the window works on its copy, and
  // changes made there are not written back by this code.
  if (!RaccogliPercipienti(m->SessionDATA, m->SessionSYSTEM, &righe, &e)) {
    shared::MostraMessaggio(e);
    return;
  }
  if (righe.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Non sono presenti fatture passive soggette a ritenuta d'acconto nell'anno contabile ") +
                            QString::number(kAnnoRedditiCU));
    return;
  }
  DatiCU frontespizio = FrontespizioCU(m->SessionDATA, shared::Oggi());
  // After FrontespizioCU, because what the studio confirmed last time must win over the values
  // proposed from the archive.
  ProponiFrontespizioStudioCU(m->SessionDATA, &frontespizio);
  // The window lives on the stack and exec() waits for it, so its destructor drops the memory
  // table before this function returns.
  CertificazioneUnicaForm f(m->SessionDATA, m->SessionSYSTEM, frontespizio, righe,
                            QApplication::activeWindow());
  f.exec();
}

}  // namespace taxfiles
