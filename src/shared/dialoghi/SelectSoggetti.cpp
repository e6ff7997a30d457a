/*
 * A modal picker over the SOGGETTI table that also shows and edits the chosen record, opens one
 * subject in detail, or adds a new one. The constructor builds the widgets and binds them to
 * TableSOGGETTI; prepara then opens the tables and sets the mode from the public fields, so those
 * must be filled before it. From there the table's cursor drives everything: each scroll refreshes
 * the pages and tabs through dopoScorrimento. premiOK posts the edits and leaves the answer in
 * cResult, while done undoes what is pending when the dialog is not accepted.
 */
#include "shared/dialoghi/SelectSoggetti.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/FiltriProgramma.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/moduli/RecordSoggetto.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace shared {

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kRagSoc = QStringLiteral("COGNOME-RAGSOC");
// The caption of a user-defined group that has no name yet; cambiaGruppo refuses an item that
// carries it.
const QString kGruppoUtente = QStringLiteral("< ... >");

// The subject indexes of the group selector's items; item 0 is the whole registry.
const char* const kIndiciGruppi[] = {"",          "ClientiIndex", "FornitoriIndex",    "ProfessionistiIndex",
                                     "ImpreseIndex", "UtentiIndex", "AltriIndex", "GruppoLibero1Index",
                                     "GruppoLibero2Index"};

// A field of the record pages: caption, field, declared field action.
struct CampoPagina {
  const char* etichetta;
  const char* campo;
  // The action's name followed by its fields, separated by ";", as in "TROVACAP;LDIRES;CAPDIRES";
  // null when the field has none.
  const char* azione = nullptr;
};

// A null and an empty string both count as not filled.
bool pieno(const QVariant& v) { return !v.isNull() && !v.toString().isEmpty(); }

}  // namespace

namespace {

// The list's columns; the legal seat's city and province stand for the residence's when filled.
QList<ColonnaGriglia> colonneElenco() {
  // Builds the text function of a column from two field names. With "Roma" in the legal seat and
  // "Milano" in the residence the list shows "Roma"; with an empty seat it shows "Milano". The
  // lambda keeps bare pointers, so the names passed must be string literals.
  auto sede = [](const char* legale, const char* residenza) {
    return [legale, residenza](const RigaGriglia& r) {
      const QVariant s = r.valore(QString::fromLatin1(legale));
      return pieno(s) ? s.toString() : r.testo(QString::fromLatin1(residenza));
    };
  };
  auto colonna = [](const QString& campo, const char* titolo, int larghezza) {
    ColonnaGriglia c;
    c.campo = campo;
    c.titolo = QString::fromUtf8(titolo);
    c.larghezza = larghezza;
    return c;
  };
  QList<ColonnaGriglia> c{colonna(QStringLiteral("CODICEUTENTE"), "Codice", 70),
                          colonna(kRagSoc, "Cognome (o ragione sociale)", 260),
                          colonna(QStringLiteral("NOME"), "Nome", 160),
                          colonna(QStringLiteral("LDIRES"), "Città", 150),
                          colonna(QStringLiteral("PDIRES"), "Prov.", 50),
                          colonna(QStringLiteral("TELABI1"), "Telefono", 120)};
  // 3 and 4 are the positions of LDIRES and PDIRES in the list above; a column inserted before
  // them shifts both.
  c[3].testo = sede("LSEDELEG", "LDIRES");
  c[4].testo = sede("PSEDELEG", "PDIRES");
  // These fields belong to the model without being shown. The negative tag also keeps them out of
  // the dialog that lets the user choose the visible columns.
  for (const char* nascosto : {"LSEDELEG", "PSEDELEG", "TELUFF1", "CELLULARE1"}) {
    ColonnaGriglia h = colonna(QString::fromLatin1(nascosto), nascosto, 0);
    h.tag = -1;
    h.visibile = false;
    c.append(h);
  }
  return c;
}

}  // namespace

// Returns a reference to one shared function, so an assignment to it changes for the whole program
// how sceltaLegale words a representative. The default joins surname or company name and first
// name, trimmed for when one is empty.
std::function<QString(db::Table&)>& SelectSoggettiForm::descrizioneLegale() {
  static std::function<QString(db::Table&)> f = [](db::Table& t) {
    return QString(t.value(kRagSoc).toString() + QLatin1Char(' ') + t.value(QStringLiteral("NOME")).toString()).trimmed();
  };
  return f;
}

SelectSoggettiForm::SelectSoggettiForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectSoggettiForm"));
  setWindowTitle(QStringLiteral("Selezione soggetti"));
  auto* v = new QVBoxLayout(this);

  PanelTOP = new QWidget;
  PanelTOP->setObjectName(QStringLiteral("PanelTOP"));
  auto* top = new QHBoxLayout(PanelTOP);
  top->setContentsMargins(0, 0, 0, 0);
  LookupComboBoxGRUPPI = new QComboBox;
  LookupComboBoxGRUPPI->setObjectName(QStringLiteral("LookupComboBoxGRUPPI"));
  TextEditRICERCASOGGETTI = new QLineEdit;
  TextEditRICERCASOGGETTI->setObjectName(QStringLiteral("TextEditRICERCASOGGETTI"));
  top->addWidget(LookupComboBoxGRUPPI);
  top->addWidget(new QLabel(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):")));
  top->addWidget(TextEditRICERCASOGGETTI, 1);
  v->addWidget(PanelTOP);

  GridSOGGETTI = new VistaGriglia;
  GridSOGGETTI->setObjectName(QStringLiteral("GridSOGGETTI"));
  GridSOGGETTI->setMinimumHeight(200);
  GridSOGGETTI->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(GridSOGGETTI, 1);

  TitoloPanelDATI = new QLabel(QStringLiteral(" Dati relativi al soggetto selezionato"));
  TitoloPanelDATI->setObjectName(QStringLiteral("TitoloPanelDATI"));
  TitoloPanelDATI->setFrameShape(QFrame::StyledPanel);
  v->addWidget(TitoloPanelDATI);

  PageControlANAGRAFICA = new QTabWidget;
  PageControlANAGRAFICA->setObjectName(QStringLiteral("PageControlANAGRAFICA"));
  v->addWidget(PageControlANAGRAFICA);
  // The pages bind their editors to TableSOGGETTI here, before prepara opens it.
  costruisciPagine();

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"));
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"));
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  v->addLayout(pulsanti);

  connect(ButtonOK, &QPushButton::clicked, this, &SelectSoggettiForm::premiOK);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  connect(LookupComboBoxGRUPPI, &QComboBox::activated, this, &SelectSoggettiForm::cambiaGruppo);
  connect(GridSOGGETTI, &QTableView::doubleClicked, this, [this] {
    // A double click confirms only a single choice; in a multiple one OK has to be pressed.
    if (!lMultiSelezione) ButtonOK->click();
  });
  // Each move of the cursor, whether from the grid, the quick search or the code, brings the
  // record pages up to date.
  connect(&TableSOGGETTI, &db::Table::afterScroll, this, &SelectSoggettiForm::dopoScorrimento);
  // The policy texts are composed only while their tab is in front, so opening the tab has to
  // refresh them.
  connect(PageControlANAGRAFICA, &QTabWidget::currentChanged, this, &SelectSoggettiForm::aggiornaAssicurazioni);
}

SelectSoggettiForm::~SelectSoggettiForm() = default;

namespace {

// A text editor bound to the field of the subject, with its field action.
QWidget* editoreCampo(db::Table& soggetti, const CampoPagina& c) {
  const QString campo = QString::fromLatin1(c.campo);
  QString nome = campo;
  // Field names may hold characters that are dropped from the object name: "COGNOME-RAGSOC" gives
  // TextEditCOGNOMERAGSOC and "C/C" gives TextEditCC.
  nome.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  auto* e = new QLineEdit;
  e->setObjectName(QStringLiteral("TextEdit") + nome);
  LegameCampo::lega(e, &soggetti, campo);
  if (c.azione) DichiaraAzioneCampo(e, QString::fromLatin1(c.azione));
  return e;
}

// The fields of a page in a grid of captions and editors, `colonne` pairs a row.
QGridLayout* riempiPagina(QWidget* pagina, db::Table& soggetti, std::initializer_list<CampoPagina> campi, int colonne) {
  auto* g = new QGridLayout(pagina);
  int i = 0;
  for (const CampoPagina& c : campi) {
    QWidget* e = editoreCampo(soggetti, c);
    // Each field takes two grid columns, caption and editor. With three pairs a row, the fifth
    // field (i = 4) lands in row 1, columns 2 and 3.
    g->addWidget(new QLabel(QString::fromUtf8(c.etichetta)), i / colonne, (i % colonne) * 2, Qt::AlignRight);
    g->addWidget(e, i / colonne, (i % colonne) * 2 + 1);
    ++i;
  }
  // The spare height goes to a row after the fields: 12 fields in threes fill rows 0 to 3, and row
  // 5 stretches. Callers place their further widgets at fixed row numbers, so a longer field list
  // must be checked against those.
  g->setRowStretch(i / colonne + 1, 1);
  return g;
}

}  // namespace

// One builder per tab of the record, and one per page of the person or company.
void SelectSoggettiForm::costruisciPagine() {
  // The tabs appear in the order of these calls.
  paginaAnagrafica();
  paginaRecapiti();
  paginaDatiContabili();
  paginaProfessionista();
}

// Anagrafica: nature, code, categories, and the person or company page.
void SelectSoggettiForm::paginaAnagrafica() {
  PanelANAGRAFICA = new QWidget;
  PanelANAGRAFICA->setObjectName(QStringLiteral("PanelANAGRAFICA"));
  auto* va = new QVBoxLayout(PanelANAGRAFICA);
  auto* testa = new QHBoxLayout;
  va->addLayout(testa);
  ComboBoxNATURA = new QComboBox;
  ComboBoxNATURA->setObjectName(QStringLiteral("ComboBoxNATURA"));
  ComboBoxNATURA->addItems({QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")});
  LegameCampo::lega(ComboBoxNATURA, &TableSOGGETTI, QStringLiteral("NATURA"));
  // `activated` fires for a choice of the user, not when the code sets the index. dopoScorrimento
  // reads NATURA from the table rather than from this box.
  connect(ComboBoxNATURA, &QComboBox::activated, this, &SelectSoggettiForm::dopoScorrimento);
  auto* codice = new QLineEdit;
  codice->setObjectName(QStringLiteral("TextEditCODICEUTENTE"));
  codice->setReadOnly(true);  // drawn from the counter
  LegameCampo::lega(codice, &TableSOGGETTI, QStringLiteral("CODICEUTENTE"));
  LabelTIPOLOGIA = new QLabel(QStringLiteral(" Tipologia (gruppi):"));
  CheckComboBoxTIPOLOGIA = new CaselleCombo;
  CheckComboBoxTIPOLOGIA->setObjectName(QStringLiteral("CheckComboBoxTIPOLOGIA"));
  // The form's own TableGRUPPI opens only in prepara, so the items come from the main form's
  // table.
  if (DatiMainForm* m = MainForm()) CaricaVociCategorie(*CheckComboBoxTIPOLOGIA, m->TableGRUPPI);
  LegameCampo::lega(CheckComboBoxTIPOLOGIA, &TableSOGGETTI, QStringLiteral("TIPOLOGIA"));
  // When the drop-down closes on a writable table, the categories are first applied to the row and
  // the bound editors then reloaded from it. dopoScorrimento comes last, because it decides from
  // the row's values which tabs are visible.
  connect(CheckComboBoxTIPOLOGIA, &CaselleCombo::chiuso, this, [this] {
    if (!TableSOGGETTI.isReadOnly()) {
      ImpostaCategorieSoggetto(TableSOGGETTI);
      CaricaLegami(this);
    }
    dopoScorrimento();
  });
  testa->addWidget(new QLabel(QStringLiteral(" Natura:")));
  testa->addWidget(ComboBoxNATURA);
  testa->addWidget(new QLabel(QStringLiteral(" Codice:")));
  testa->addWidget(codice);
  testa->addWidget(LabelTIPOLOGIA);
  testa->addWidget(CheckComboBoxTIPOLOGIA, 1);
  PageControlPERSONA = new QStackedWidget;
  PageControlPERSONA->setObjectName(QStringLiteral("PageControlPERSONA"));
  va->addWidget(PageControlPERSONA);
  QWidget* persona = paginaPersona();
  QWidget* societa = paginaSocieta();
  // The order is fixed: dopoScorrimento shows page 0 for a person and page 1 for a company.
  PageControlPERSONA->addWidget(persona);
  PageControlPERSONA->addWidget(societa);
  PageControlANAGRAFICA->addTab(PanelANAGRAFICA, QStringLiteral("Anagrafica "));
}

QWidget* SelectSoggettiForm::paginaPersona() {
  auto* persona = new QWidget;
  riempiPagina(persona, TableSOGGETTI,
         {{" Cognome:", "COGNOME-RAGSOC"},
          {" Nome:", "NOME"},
          {" Luogo di nascita:", "LDINAS"},
          {" Prov.:", "PDINAS", "TROVAPROVINCIA;LDINAS;PDINAS"},
          {" Data di nascita:", "DDINAS"},
          {" Codice fiscale:", "CODFIS", "CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS;CALCCODICE"},
          {" Partita IVA:", "PIVA", "VERIFICAPIVA;PIVA"},
          {" Residenza:", "LDIRES"},
          {" Prov.:", "PDIRES", "TROVAPROVINCIA;LDIRES;PDIRES"},
          {" C.A.P.:", "CAPDIRES", "TROVACAP;LDIRES;CAPDIRES"},
          {" Indirizzo di residenza:", "IDIRES"},
          {" Num. civico:", "NCIVICODIRES"}},
         3);
  auto* sesso = new QComboBox(persona);
  sesso->setObjectName(QStringLiteral("ComboBoxSESSO"));
  sesso->addItems({QString(), QStringLiteral("FEMMINILE"), QStringLiteral("MASCHILE")});
  LegameCampo::lega(sesso, &TableSOGGETTI, QStringLiteral("SESSO"));
  auto* calc = new QCheckBox(QStringLiteral("Calcolo codice fiscale in automatico"), persona);
  calc->setObjectName(QStringLiteral("CheckBoxCALCCODICE"));
  LegameCampo::lega(calc, &TableSOGGETTI, QStringLiteral("CALCCODICE"));
  auto* gp = qobject_cast<QGridLayout*>(persona->layout());
  // The twelve fields end in row 3, so row 5 is free for the sex and the check box.
  gp->addWidget(new QLabel(QStringLiteral(" Sesso:")), 5, 0, Qt::AlignRight);
  gp->addWidget(sesso, 5, 1);
  gp->addWidget(calc, 5, 3);
  return persona;
}

QWidget* SelectSoggettiForm::paginaSocieta() {
  auto* societa = new QWidget;
  QGridLayout* gs = riempiPagina(societa, TableSOGGETTI,
                           {{" Ragione sociale:", "COGNOME-RAGSOC"},
                            {" Codice fiscale:", "CODFIS", "VERIFICAPIVA;CODFIS"},
                            {" Partita IVA:", "PIVA", "VERIFICAPIVA;PIVA"},
                            {" Sede legale in:", "LSEDELEG"},
                            {" Prov.:", "PSEDELEG", "TROVAPROVINCIA;LSEDELEG;PSEDELEG"},
                            {" C.A.P.:", "CAPSEDELEG", "TROVACAP;LSEDELEG;CAPSEDELEG"},
                            {" Indirizzo:", "ISEDELEG"},
                            {" Num. civico:", "NCIVICOSEDELEG"}},
                           3);
  // The name, tax code and VAT number are on the person's page too. The suffix keeps the object
  // names apart: TextEditCODFIS there, TextEditCODFISPG here.
  for (QLineEdit* e : societa->findChildren<QLineEdit*>()) e->setObjectName(e->objectName() + QStringLiteral("PG"));
  auto* legali = new QPlainTextEdit;
  legali->setObjectName(QStringLiteral("BlobEditLEGALI"));
  legali->setMaximumHeight(50);
  LegameCampo::lega(legali, &TableSOGGETTI, QStringLiteral("LEGALI"));
  ButtonLEGALI = new QPushButton(QStringLiteral("..."));
  ButtonLEGALI->setObjectName(QStringLiteral("ButtonLEGALI"));
  ButtonLEGALI->setToolTip(QStringLiteral("Selezione da archivio"));
  // Otherwise Enter typed in a field could press this button and open the archive.
  ButtonLEGALI->setAutoDefault(false);
  connect(ButtonLEGALI, &QPushButton::clicked, this, &SelectSoggettiForm::sceltaLegale);
  // The eight fields fill rows 0 to 2, which leaves row 3 to the representatives.
  gs->addWidget(new QLabel(QStringLiteral(" Legali rappresentanti:")), 3, 0, Qt::AlignRight);
  gs->addWidget(legali, 3, 1, 1, 4);
  gs->addWidget(ButtonLEGALI, 3, 5);
  return societa;
}

void SelectSoggettiForm::paginaRecapiti() {
  PanelRECAPITI = new QWidget;
  PanelRECAPITI->setObjectName(QStringLiteral("PanelRECAPITI"));
  riempiPagina(PanelRECAPITI, TableSOGGETTI,
         {{" Telefono ufficio (1):", "TELUFF1"}, {" Note:", "NOTETELUFF1"},
          {" Telefono ufficio (2):", "TELUFF2"}, {" Note:", "NOTETELUFF2"},
          {" Fax ufficio:", "FAXUFF"},           {" Note:", "NOTEFAXUFF"},
          {" Tel. abitazione (1):", "TELABI1"},  {" Note:", "NOTETELABI1"},
          {" Cellulare (1):", "CELLULARE1"},     {" Note:", "NOTECELLULARE1"},
          {" e-mail (1):", "EMAIL1"},            {" Note:", "NOTEEMAIL1"},
          {" e-mail (2):", "EMAIL2"},            {" Note:", "NOTEEMAIL2"},
          {" Sito WEB:", "SITOWEB"},             {" Note:", "NOTESITOWEB"},
          {" Contatto Skype:", "CONTATTOSKYPE"}, {" Note:", "NOTECONTATTOSKYPE"},
          {" PEC:", "PEC"},                      {" Note:", "NOTEPEC"}},
         2);
  PageControlANAGRAFICA->addTab(PanelRECAPITI, QStringLiteral("Recapiti  "));
}

void SelectSoggettiForm::paginaDatiContabili() {
  TabSheetDATICONTABILI = new QWidget;
  TabSheetDATICONTABILI->setObjectName(QStringLiteral("TabSheetDATICONTABILI"));
  QGridLayout* gc = riempiPagina(TabSheetDATICONTABILI, TableSOGGETTI,
                           {{" Codice Univoco ufficio (fatturazione elettronica PA):", "CODICEIPA"},
                            {" Codice destinatario (fatturazione elettronica privati):", "CODICEIPAPRIVATI"},
                            {" PEC:", "PEC"},
                            {" Banca - Istituto:", "BANCA"},
                            {" Filiale di:", "FILIALE"},
                            {" Codice IBAN:", "IBAN", "CHECKIBAN;IBAN"},
                            {" CIN:", "CIN"},
                            {" ABI:", "ABI"},
                            {" CAB:", "CAB"},
                            {" Conto corrente:", "C/C"}},
                           2);
  // PEC is also on the contacts page under the plain name, so this second editor gets its own.
  for (QLineEdit* e : TabSheetDATICONTABILI->findChildren<QLineEdit*>())
    if (e->objectName() == QLatin1String("TextEditPEC")) e->setObjectName(QStringLiteral("TextEditPECCONTABILI"));
  // Found by the names riempiPagina derived from the fields; aggiornaCodiciDestinatario uses both
  // pointers unchecked, so the two fields must stay in the list above.
  TextEditCODICEIPA = TabSheetDATICONTABILI->findChild<QLineEdit*>(QStringLiteral("TextEditCODICEIPA"));
  TextEditCODICEIPAPRIVATI = TabSheetDATICONTABILI->findChild<QLineEdit*>(QStringLiteral("TextEditCODICEIPAPRIVATI"));
  auto* tipo = new QComboBox;
  tipo->setObjectName(QStringLiteral("ImageComboBoxTIPOFATTURAPA"));
  // The row stores "PA" or "PR", not the captions shown; aggiornaCodiciDestinatario compares with
  // these stored values.
  LegameCampo::lega(tipo, &TableSOGGETTI, QStringLiteral("TIPOFATTURAPA"))
      ->impostaValori({{QStringLiteral("Amministrazione pubblica"), QStringLiteral("PA")},
                       {QStringLiteral("Privato"), QStringLiteral("PR")}});
  connect(tipo, &QComboBox::activated, this, &SelectSoggettiForm::aggiornaCodiciDestinatario);
  auto* ra = new QCheckBox(QStringLiteral("Soggetto tenuto ad effettuare la ritenuta d'acconto"));
  ra->setObjectName(QStringLiteral("CheckBoxSOGGETTORA"));
  LegameCampo::lega(ra, &TableSOGGETTI, QStringLiteral("SOGGETTORA"));
  auto* split = new QCheckBox(QStringLiteral("Split Payment"));
  split->setObjectName(QStringLiteral("CheckBoxSPLITPAYMENT"));
  LegameCampo::lega(split, &TableSOGGETTI, QStringLiteral("SPLITPAYMENT"));
  gc->addWidget(new QLabel(QStringLiteral(" Tipologia di cliente per fatturazione elettronica:")), 6, 0, Qt::AlignRight);
  gc->addWidget(tipo, 6, 1);
  gc->addWidget(ra, 7, 1);
  gc->addWidget(split, 7, 3);
  PageControlANAGRAFICA->addTab(TabSheetDATICONTABILI, QStringLiteral("Dati contabili"));
}

void SelectSoggettiForm::paginaProfessionista() {
  TabSheetPROFESSIONISTA = new QWidget;
  TabSheetPROFESSIONISTA->setObjectName(QStringLiteral("TabSheetPROFESSIONISTA"));
  QGridLayout* gpr = riempiPagina(TabSheetPROFESSIONISTA, TableSOGGETTI,
                            {{" Studio con sede in:", "LSEDELEG"},
                             {" Prov.:", "PSEDELEG", "TROVAPROVINCIA;LSEDELEG;PSEDELEG"},
                             {" C.A.P.:", "CAPSEDELEG", "TROVACAP;LSEDELEG;CAPSEDELEG"},
                             {" Indirizzo:", "ISEDELEG"},
                             {" Num. civico:", "NCIVICOSEDELEG"},
                             {" Titolo professionale:", "TITOLOPROFESSIONALE"},
                             {" Tipologia:", "ALBO"},
                             {" Numero:", "NUMEROALBO"},
                             {" Data:", "DATAALBO"}},
                            3);
  // The seat's fields are also on the company page, where they end in PG. This runs before the
  // policy fields are added, so those keep the names they are given.
  for (QLineEdit* e : TabSheetPROFESSIONISTA->findChildren<QLineEdit*>())
    e->setObjectName(e->objectName() + QStringLiteral("PROF"));

  ButtonEditASSICURAZIONE = campoAssicurazione("ButtonEditASSICURAZIONE", false);
  ButtonEditASSICURAZIONESP110 = campoAssicurazione("ButtonEditASSICURAZIONESP110", true);
  gpr->addWidget(new QLabel(QStringLiteral(" Assicurazione responsabilità civile professionale:")), 4, 0, 1, 2, Qt::AlignRight);
  gpr->addWidget(ButtonEditASSICURAZIONE, 4, 2, 1, 4);
  gpr->addWidget(new QLabel(QStringLiteral(" Assicurazione \"Superbonus 110%\":")), 5, 0, 1, 2, Qt::AlignRight);
  gpr->addWidget(ButtonEditASSICURAZIONESP110, 5, 2, 1, 4);
  PageControlANAGRAFICA->addTab(TabSheetPROFESSIONISTA, QStringLiteral("Dati professionista"));
}

// A policy of the professional-liability insurance: shown, edited by its button.
QLineEdit* SelectSoggettiForm::campoAssicurazione(const char* nome, bool seconda) {
  // The text is a summary composed from several fields of the row, so it cannot be typed in; the
  // icon inside the field opens the dialog that edits them.
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  QAction* a = e->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
  a->setToolTip(QStringLiteral("Modifica dati assicurazione"));
  connect(a, &QAction::triggered, this, [this, e, seconda] {
    if (TableSOGGETTI.isReadOnly()) return;
    EseguiDatiAssicurazione(TableSOGGETTI, seconda);
    // Composed again from the row whichever way the dialog was closed.
    e->setText(ComponiTestoAssicurazione(TableSOGGETTI, seconda));
  });
  return e;
}

// Turns the public fields into one of three modes: nIDSoggetto 0 is the list, a negative value a
// new subject, a positive one the detail of that subject. False means the dialog must not be run;
// a refused permission or an unknown subject has then already been reported here.
bool SelectSoggettiForm::prepara() {
  InstallaGestoriForm(this, {.selezionaTestoAlClic = false, .invioSuGriglie = false});
  CompletamentoComuniSoggetto(this);
  PageControlPERSONA->setCurrentIndex(0);
  PageControlANAGRAFICA->setCurrentIndex(0);
  if (!lMultiSelezione) setWindowTitle(QStringLiteral("Selezione soggetto"));
  GridSOGGETTI->setSelectionMode(lMultiSelezione ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);

  DatiMainForm* m = MainForm();
  // A database or session the caller did not give is taken from the main form.
  const QString database = cDataBaseName.isEmpty() && m ? m->DatabaseDati() : cDataBaseName;
  db::Session* sessione = SessionDATATEMP ? SessionDATATEMP : (m ? &m->SessionDATA : nullptr);
  const bool modifica = UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica);
  // Adding a subject needs the right to modify, so a user without it is stopped before any table
  // is opened. The list and the detail stay open to that user, read-only.
  if (nIDSoggetto < 0 && !modifica) {
    // Function numbers start at 1 and the list of descriptions at 0, hence the -1.
    MostraMessaggio(QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione \"%1\".\r\n"
                                   "Rivolgersi all'utente amministratore dell'archivio")
                        .arg(DescrizioniFunzioni().value(FunzioneElencoSoggetti - 1)));
    return false;
  }
  // The read-only state set here is what the later isReadOnly checks rely on: the categories, the
  // policies, the representative and the "Modifica" button all follow it.
  if (!ApriTabella(TableGRUPPI, sessione, database, QStringLiteral("GRUPPI"), {}, {.solaLettura = true}) ||
      !ApriTabella(TableSOGGETTI, sessione, database, QStringLiteral("SOGGETTI"), {}, {.solaLettura = !modifica || lSolaLettura}))
    return false;
  modello_ = new ModelloTabella(&TableSOGGETTI, colonneElenco(), this);
  GridSOGGETTI->impostaModello(modello_);
  GridSOGGETTI->impostaRicercaIncrementale(TextEditRICERCASOGGETTI, kRagSoc);
  // After the grid's own search: the empty text goes back to the first row, and
  // only the found row stays selected.
  connect(TextEditRICERCASOGGETTI, &QLineEdit::textChanged, this, &SelectSoggettiForm::cercaVeloce);
  // Keeps the chosen subjects in the order they were picked, which the selection model does not
  // tell. The signal carries one index for each column of a row, so only column 0 is counted. Keys
  // are stored rather than row numbers: picking 12, then 7, then dropping 12 leaves just 7.
  connect(GridSOGGETTI->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& aggiunte, const QItemSelection& tolte) {
            for (const QModelIndex& i : tolte.indexes())
              if (i.column() == 0) ordineSelezione_.removeAll(modello_->chiave(i.row()));
            for (const QModelIndex& i : aggiunte.indexes())
              if (i.column() == 0 && !ordineSelezione_.contains(modello_->chiave(i.row())))
                ordineSelezione_.append(modello_->chiave(i.row()));
          });

  LookupComboBoxGRUPPI->clear();
  // An item's position serves as the group's number in cambiaGruppo and kIndiciGruppi, so the rows
  // of GRUPPI have to come in that same order.
  for (TableGRUPPI.first(); !TableGRUPPI.isEmpty() && !TableGRUPPI.eof(); TableGRUPPI.next())
    LookupComboBoxGRUPPI->addItem(TableGRUPPI.value(QStringLiteral("DESCRIZIONEPLURALE")).toString());
  // A group the caller fixes is the list's, and a new subject's: the suppliers'
  // picker lists suppliers. Without one the selector stays free and starts on the
  // default group, else on the clients.
  LabelTIPOLOGIA->hide();
  CheckComboBoxTIPOLOGIA->hide();
  // Only 1 to 8 fix a group: 2 lists the suppliers and locks the selector. With 0 and a default of
  // -1 the list starts on group 1, while a default of 0 starts it on the whole registry.
  const bool fisso = nGruppoFisso >= 1 && nGruppoFisso <= 8;
  cambiaGruppo(fisso ? nGruppoFisso : nGruppoDefault >= 0 ? nGruppoDefault : 1);
  if (gruppo_ < 0) cambiaGruppo(1);  // a user-defined group without a name was refused
  LookupComboBoxGRUPPI->setEnabled(!fisso);

  // A list without codes filters nothing. The codes 12 and 7 give "CODICE IN (?,?)", with the two
  // values passed beside the text.
  if (sCodiciSoggetti && !sCodiciSoggetti->isEmpty()) {
    QStringList segni;
    QVariantList codici;
    for (const QString& c : *sCodiciSoggetti) {
      segni << QStringLiteral("?");
      codici << c.toLongLong();
    }
    // A filter for one code too: db::Table orders CodIndex by the key and takes no range on it.
    TableSOGGETTI.setIndexName(QStringLiteral("CodIndex"));
    TableSOGGETTI.setFilter(QStringLiteral("CODICE IN (%1)").arg(segni.join(QLatin1Char(','))), codici);
  }

  // The detail and the new subject need no list, so the dialog gives back the height of the hidden
  // parts less 35 pixels and never goes below 300. A height of 700 with 260 hidden becomes 475.
  if (nIDSoggetto != 0) {
    const int altezza = PanelTOP->sizeHint().height() + GridSOGGETTI->minimumHeight() + TitoloPanelDATI->sizeHint().height();
    PanelTOP->hide();
    GridSOGGETTI->hide();
    TitoloPanelDATI->hide();
    resize(width(), std::max(300, height() - altezza + 35));
    if (nIDSoggetto < 0) {
      // The new row receives the fixed group; its starting values reach the editors only through
      // CaricaLegami.
      if (!AppendiNuovoSoggetto(TableSOGGETTI, nGruppoFisso)) return false;
      CaricaLegami(this);
      setWindowTitle(QStringLiteral("Nuovo soggetto"));
      // Enter typed in a field of a new subject then does not press OK.
      ButtonOK->setDefault(false);
      ButtonOK->setAutoDefault(false);
    } else {
      // The subject is looked up by its key on CodIndex instead of through the index of the group
      // chosen above.
      TableSOGGETTI.setIndexName(QStringLiteral("CodIndex"));
      if (!TableSOGGETTI.findKey({nIDSoggetto})) {
        MostraMessaggio(QStringLiteral("Soggetto non trovato"));
        return false;
      }
      ButtonANNULLA->setText(QStringLiteral("Chiudi"));
      setWindowTitle(QStringLiteral("Dettaglio anagrafica di ") +
                     QString(TableSOGGETTI.value(kRagSoc).toString().trimmed() + QLatin1Char(' ') +
                             TableSOGGETTI.value(QStringLiteral("NOME")).toString().trimmed())
                         .trimmed()
                         .toUpper());
      // Who may only look gets no "Modifica": OK answers the shown subject.
      ButtonOK->setText(modifica ? QStringLiteral("Modifica") : QStringLiteral("OK"));
    }
  } else {
    setSizeGripEnabled(true);
    GridSOGGETTI->setFocus();
    // The letters typed on the field that opened the list start its quick search; the
    // next ones typed on the grid go on with it.
    if (const QString ricerca = PrendiRicercaIniziale(); !ricerca.isEmpty()) TextEditRICERCASOGGETTI->setText(ricerca);
  }
  // The record pages are editable in the list and for a new subject; the detail
  // waits for "Modifica".
  const bool abilitati = nIDSoggetto <= 0;
  PanelANAGRAFICA->setEnabled(abilitati);
  PanelRECAPITI->setEnabled(abilitati);
  TabSheetDATICONTABILI->setEnabled(abilitati);
  TabSheetPROFESSIONISTA->setEnabled(abilitati);
  // Set only now, because the moves of the cursor made above also reach dopoScorrimento, which
  // does nothing until the form is ready. The call that follows does the first refresh.
  preparato_ = true;
  dopoScorrimento();
  return true;
}

// Called for the user's choice and from prepara. An item beyond 8 has no entry in kIndiciGruppi
// and is ignored, as is any call before the table is open.
void SelectSoggettiForm::cambiaGruppo(int voce) {
  if (!TableSOGGETTI.isActive() || voce < 0 || voce >= LookupComboBoxGRUPPI->count() || voce > 8) return;
  if (LookupComboBoxGRUPPI->itemText(voce) == kGruppoUtente) {
    MostraMessaggio(QStringLiteral("E' stato selezionato un \"gruppo definibile dall'utente\"."));
    // Puts the selector back on the group still listed, since the combo box has already moved to
    // the refused item.
    LookupComboBoxGRUPPI->setCurrentIndex(gruppo_);
    return;
  }
  // Pending edits are written while the cursor is still on their row; the steps below move it to
  // the first row of the new group.
  postaModifiche();
  gruppo_ = voce;
  LookupComboBoxGRUPPI->setCurrentIndex(voce);
  TableSOGGETTI.setIndexName(QString::fromLatin1(kIndiciGruppi[voce]));
  // The whole registry has no range. Each other group has an index of its own, on which the range
  // keeps the rows holding "SI".
  if (voce == 0) TableSOGGETTI.cancelRange();
  else TableSOGGETTI.setRange(QStringLiteral("SI"));
  TableSOGGETTI.first();
  if (modello_) SelezionaSoloRigaCorrente(GridSOGGETTI);
}

// Runs after the grid's incremental search has moved the cursor, because it was connected later.
// It then selects the row the cursor is on.
void SelectSoggettiForm::cercaVeloce(const QString& testo) {
  if (!TableSOGGETTI.isActive() || TableSOGGETTI.isEmpty()) return;
  // An emptied search goes back to the first row only if the grid agrees to leave the current one.
  if (testo.isEmpty() && GridSOGGETTI->registraModifiche()) TableSOGGETTI.first();
  const int riga = TableSOGGETTI.recNo();
  // Replacing the selection also passes through the handler that keeps ordineSelezione_, so after
  // a search that list starts again from the found row.
  GridSOGGETTI->selectionModel()->select(modello_->index(riga, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Writes the editors into the row and posts it; true also when there was nothing to post. Only the
// Edit state is handled: a new row, in Insert state, is left to registraNuovo, which has to draw
// its code first.
bool SelectSoggettiForm::postaModifiche() {
  if (!TableSOGGETTI.isActive() || TableSOGGETTI.state() != db::DataSetState::Edit) return true;
  QString errore;
  if (!ScriviLegami(this, &errore)) {
    MessaggioErrore(errore);
    return false;
  }
  if (TableSOGGETTI.post(&errore)) return true;
  MessaggioErrore(QStringLiteral("Impossibile registrare il soggetto"), errore);
  return false;
}

// Fits pages and tabs to the current row. It also serves as the handler for a changed nature or
// changed categories, so it must stay harmless when called again on the same row.
void SelectSoggettiForm::dopoScorrimento() {
  if (!preparato_) return;
  // A new subject not yet posted counts as a row even when the list is empty.
  const bool riga = !TableSOGGETTI.isEmpty() || TableSOGGETTI.state() == db::DataSetState::Insert;
  PageControlPERSONA->setCurrentIndex(
      riga && TableSOGGETTI.value(QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA GIURIDICA") ? 1 : 0);
  PageControlANAGRAFICA->setEnabled(riga);
  // The fixed groups 1 and 2 are clients and suppliers: their pickers show the accounting tab even
  // for a row not flagged as either. The user's right to see those data is required in every case.
  const bool gruppoContabile = nGruppoFisso == 1 || nGruppoFisso == 2;
  const bool soggettoContabile = riga && (TableSOGGETTI.value(QStringLiteral("CLIENTI")).toString() == QLatin1String("SI") ||
                                          TableSOGGETTI.value(QStringLiteral("FORNITORI")).toString() == QLatin1String("SI"));
  PageControlANAGRAFICA->setTabVisible(PageControlANAGRAFICA->indexOf(TabSheetDATICONTABILI),
                                         UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloVisualizza) &&
                                             (soggettoContabile || gruppoContabile));
  // TIPOLOGIA holds one character for each category, and the third stands for the professionals:
  // "001" shows the tab, "010" and the shorter "11" hide it.
  const QString tipologia = riga ? TableSOGGETTI.value(QStringLiteral("TIPOLOGIA")).toString() : QString();
  PageControlANAGRAFICA->setTabVisible(PageControlANAGRAFICA->indexOf(TabSheetPROFESSIONISTA),
                                         tipologia.size() >= 3 && tipologia.at(2) == QLatin1Char('1'));
  aggiornaAssicurazioni();
  aggiornaCodiciDestinatario();
}

void SelectSoggettiForm::aggiornaAssicurazioni() {
  // With another tab in front the texts are not composed; the change of tab calls this method
  // again.
  if (PageControlANAGRAFICA->currentWidget() != TabSheetPROFESSIONISTA) return;
  ButtonEditASSICURAZIONE->setText(ComponiTestoAssicurazione(TableSOGGETTI, false));
  ButtonEditASSICURAZIONESP110->setText(ComponiTestoAssicurazione(TableSOGGETTI, true));
}

// "PA" enables the office code and "PR" the private recipient code; with any other value, or with
// the table closed, both are disabled.
void SelectSoggettiForm::aggiornaCodiciDestinatario() {
  const QString tipo = TableSOGGETTI.isActive() ? TableSOGGETTI.value(QStringLiteral("TIPOFATTURAPA")).toString() : QString();
  TextEditCODICEIPA->setEnabled(tipo == QLatin1String("PA"));
  TextEditCODICEIPAPRIVATI->setEnabled(tipo == QLatin1String("PR"));
}

// Picks the representative through a second instance of this same dialog, as a single choice
// answered by its code. With no fixed group and a default of -1, that list starts on the clients
// and the user may change group.
void SelectSoggettiForm::sceltaLegale() {
  if (TableSOGGETTI.isReadOnly()) return;
  const QString scelto = EseguiSelectSoggetti(false, 0, std::nullopt, -1, SessionDATATEMP, cDataBaseName, 0, false);
  if (scelto.isEmpty()) return;
  // The chosen subject is read through a table of its own, so the cursor of TableSOGGETTI stays on
  // the company being edited.
  db::Table legale;
  QString descrizione;
  if (ApriTabella(legale, TableSOGGETTI.session(), TableSOGGETTI.databaseName(), QStringLiteral("SOGGETTI"),
                  QStringLiteral("CodIndex"), {.solaLettura = true}) &&
      legale.findKey({scelto.toLongLong()}))
    descrizione = descrizioneLegale()(legale);
  ImpostaValoreCampo(TableSOGGETTI, QStringLiteral("IDLEGALE"), scelto.toLongLong());
  ImpostaValoreCampo(TableSOGGETTI, QStringLiteral("LEGALI"), descrizione);
  // An existing company is posted at once. For a new one this does nothing, and the two fields
  // wait in the row for registraNuovo.
  postaModifiche();
}

// The answer for one row: the name or the code, as the caller asked. Trimming removes the blank
// left when NOME is empty, as with a company.
QString SelectSoggettiForm::risposta(db::Table& t) const {
  if (lRagioneSociale)
    return QString(t.value(kRagSoc).toString() + QLatin1Char(' ') + t.value(QStringLiteral("NOME")).toString()).trimmed();
  return QString::number(t.value(kCodice).toLongLong());
}

// Posts the inserted row with a newly drawn user code and prepares the answer. On failure it
// returns false after a message, and premiOK keeps the dialog open with the data entered.
bool SelectSoggettiForm::registraNuovo() {
  db::Session* s = TableSOGGETTI.session();
  QString errore;
  if (!ScriviLegami(this, &errore)) {
    MessaggioErrore(errore);
    return false;
  }
  {
    // The code is drawn in the transaction that posts the row: a failed post
    // gives the number back.
    db::Transaction nuovo(*s, QStringLiteral("Nuovo soggetto"));
    // 0 marks a transaction that did not start; the test below treats it like a number that could
    // not be drawn, so nothing is posted.
    const qint64 codice = nuovo.ok() ? ProssimoProgressivo(QStringLiteral("SOGGETTI")) : 0;
    if (codice <= 0 || !TableSOGGETTI.setValue(QStringLiteral("CODICEUTENTE"), QString::number(codice)) ||
        !TableSOGGETTI.post(&errore) || !nuovo.commit(&errore)) {
      MessaggioErrore(QStringLiteral("Impossibile registrare il nuovo soggetto"), errore);
      return false;
    }
  }
  // The row's key is a different value from the CODICEUTENTE drawn above, and the key is what
  // callers receive. The table is placed on the new row by that key before the answer is read from
  // it.
  const qint64 chiave = TableSOGGETTI.lastInsertedKey();
  TableSOGGETTI.setIndexName(QStringLiteral("CodIndex"));
  if (!TableSOGGETTI.findKey({chiave})) return false;
  cResult = risposta(TableSOGGETTI);
  return true;
}

// In the detail the button first reads "Modifica" and only unlocks the pages; the next press, as
// OK, saves and closes. Any refused write returns without closing.
void SelectSoggettiForm::premiOK() {
  if (ButtonOK->text() != QLatin1String("OK")) {
    ButtonOK->setText(QStringLiteral("OK"));
    for (QWidget* w : {PanelANAGRAFICA, PanelRECAPITI, TabSheetDATICONTABILI, TabSheetPROFESSIONISTA})
      w->setEnabled(!TableSOGGETTI.isReadOnly());
    return;
  }
  if (nIDSoggetto < 0) {
    if (!registraNuovo()) return;
  } else {
    // The edits made in the record pages are kept; a refused one keeps the user there.
    if (!ScriviLegamiInUscita(this) || !postaModifiche()) return;
    if (nIDSoggetto > 0) {
      cResult = risposta(TableSOGGETTI);
    } else if (!TableSOGGETTI.isEmpty()) {
      // One subject: the row chosen now (a list read again, by a group or the quick
      // search, drops its selection without saying so). Several: in selection order.
      QStringList codici;
      if (lMultiSelezione)
        for (qint64 c : ordineSelezione_) codici << QString::number(c);
      // With no recorded choice the answer is the row under the cursor, which is also how a single
      // choice is answered. An empty list skips this block and is accepted with no answer.
      if (codici.isEmpty()) codici << QString::number(TableSOGGETTI.value(kCodice).toLongLong());
      if (lRagioneSociale || codici.size() == 1) {
        db::Table& t = TableSOGGETTI;
        // The answer is read from the table, so the cursor goes to the chosen subject if it stands
        // elsewhere. When names are asked for, only the first of several choices is answered.
        if (codici.size() > 0 && t.value(kCodice).toLongLong() != codici.first().toLongLong())
          t.locate(kCodice, {codici.first().toLongLong()});
        cResult = risposta(t);
      } else {
        // Several codes are joined in the order they were picked, for example "12;7".
        cResult = codici.join(QLatin1Char(';'));
      }
    }
  }
  accept();
}

// Accepting, cancelling, Esc and closing the window all pass through here. Anything but an
// accepted close empties the answer and drops the pending edit or the new row.
void SelectSoggettiForm::done(int esito) {
  if (esito != QDialog::Accepted) {
    cResult.clear();
    if (TableSOGGETTI.isActive() && TableSOGGETTI.state() != db::DataSetState::Browse) TableSOGGETTI.cancel();
  }
  // The filter on the caller's codes and its index are lifted, whichever way the dialog closes.
  if (sCodiciSoggetti && TableSOGGETTI.isActive()) {
    TableSOGGETTI.clearFilter();
    TableSOGGETTI.setIndexName({});
  }
  QDialog::done(esito);
}

int SelectSoggettiForm::righeElenco() const { return modello_ ? modello_->rowCount() : 0; }

// -1 until prepara has built the model.
int SelectSoggettiForm::rigaDelCodice(qint64 codice) const { return modello_ ? modello_->rigaDi(codice) : -1; }

// Copies each argument into the form before prepara, which reads them all. An empty answer means a
// refused opening, a cancelled dialog or nothing to choose from, and the caller cannot tell these
// apart.
QString EseguiSelectSoggetti(bool multiSelezione, int nGruppoFisso, const std::optional<QStringList>& codiciSoggetti,
                             int nGruppoDefault, db::Session* sessione, const QString& database, qint64 nIDSoggetto,
                             bool lRagioneSociale) {
  SelectSoggettiForm f(FinestraPrincipale());
  f.lMultiSelezione = multiSelezione;
  f.nGruppoFisso = nGruppoFisso;
  f.sCodiciSoggetti = codiciSoggetti;
  f.nGruppoDefault = nGruppoDefault;
  f.SessionDATATEMP = sessione;
  f.cDataBaseName = database;
  f.nIDSoggetto = nIDSoggetto;
  f.lRagioneSociale = lRagioneSociale;
  f.cResult.clear();
  if (!f.prepara()) return {};
  f.exec();
  return f.cResult;
}

}  // namespace shared
