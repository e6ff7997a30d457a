/*
 * Builds the subject card, a set of tabs whose editors are bound to the current row of the
 * subjects table, and keeps it in step with that row. The constructor creates the empty pages,
 * lets one builder fill each, and then connects the table's afterScroll to AggiornaPagineSoggetto.
 * That method works out which tabs show, picks a visible one and has CaricaPaginaSoggetto load
 * that tab alone; the others load when the user turns to them. A tab shows only if both the
 * subject's rules and the product configuration allow it. Writes go through the bound fields or
 * through the functions of PulsantiScheda and RegoleScheda, guarded by scrivibile().
 */
#include "subjects/scheda/SchedaSoggetto.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/Pagina.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Alberi.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/moduli/Comandi.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/RecordSoggetto.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelezioneConto.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/Contatti.h"
#include "subjects/scheda/PulsantiScheda.h"
#include "subjects/scheda/RegoleScheda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using shared::DichiaraAzioneCampo;
using shared::LegameCampo;

namespace subjects {

namespace {

// Object names take the field name without the characters a name cannot hold.
QString nomeOggetto(const char* prefisso, const QString& campo, const char* suffisso = "") {
  // "COGNOME-RAGSOC" gives TextEditCOGNOMERAGSOC and "C/C" gives TextEditCC. The suffix tells
  // apart editors of one field that appear on two pages, as with "PG" on the company page.
  QString n = campo;
  n.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  return QString::fromLatin1(prefisso) + n + QString::fromLatin1(suffisso);
}

// Editors laid out as caption/editor pairs, `colonne` pairs to a row.
class Modulo {
 public:
  // Each pair takes two grid columns, the caption at colonna_ * 2 and the editor right after it,
  // so three pairs to a row make six grid columns.
  Modulo(QWidget* pagina, int colonne) : griglia_(new QGridLayout(pagina)), colonne_(colonne) {
    griglia_->setContentsMargins(6, 6, 6, 6);
  }
  explicit Modulo(QGridLayout* griglia, int colonne) : griglia_(griglia), colonne_(colonne) {}
  // Adds a caption and its editor and returns the caption, which some callers rename or hide
  // later. An editor spanning 3 pairs covers 3 * 2 - 1 = 5 grid columns, since the caption takes
  // the first. A pair that does not fit in what is left of the row starts the next one.
  QLabel* aggiungi(const QString& etichetta, QWidget* editor, int campata = 1) {
    if (colonna_ + campata > colonne_) vaiACapo();
    auto* l = new QLabel(etichetta);
    l->setBuddy(editor);
    griglia_->addWidget(l, riga_, colonna_ * 2, Qt::AlignRight | Qt::AlignVCenter);
    griglia_->addWidget(editor, riga_, colonna_ * 2 + 1, 1, campata * 2 - 1);
    colonna_ += campata;
    if (colonna_ >= colonne_) vaiACapo();
    return l;
  }
  // Places a widget without a caption: it takes the caption's column too, so it covers campata * 2
  // grid columns.
  void aggiungiSolo(QWidget* w, int campata = 1) {
    if (colonna_ + campata > colonne_) vaiACapo();
    griglia_->addWidget(w, riga_, colonna_ * 2, 1, campata * 2);
    colonna_ += campata;
    if (colonna_ >= colonne_) vaiACapo();
  }
  // Does nothing at the start of a row, so a call right after a row has filled up leaves no empty
  // row behind.
  void vaiACapo() {
    if (colonna_ > 0) ++riga_;
    colonna_ = 0;
  }
  // To be called after the last editor: the empty row below takes the spare height, which keeps
  // the editors together at the top, and the editor columns share the spare width equally while
  // the captions keep theirs.
  void chiudi() {
    vaiACapo();
    griglia_->setRowStretch(riga_, 1);
    for (int c = 0; c < colonne_; ++c) griglia_->setColumnStretch(c * 2 + 1, 1);
  }

 private:
  QGridLayout* griglia_;
  int colonne_;
  int riga_ = 0;
  int colonna_ = 0;
};

// A read-only grid that selects whole rows, one at a time. The practices use it because their rows
// are copied into an item model instead of being read from a table.
QTableView* nuovaGriglia(const char* nome, QStandardItemModel* modello, QWidget* genitore) {
  auto* g = new QTableView(genitore);
  g->setObjectName(QString::fromLatin1(nome));
  g->setModel(modello);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// The tabs the product configuration hides unless something has registered an entry under the same
// name. These are the object names given to the pages in the constructor, and a page is found by
// them, so the two must agree.
const char* const kSchedeProdotto[] = {"TabSheetCAMPILIBERI",      "TabSheetRUOLI",
                                       "TabSheetREGISTRO",         "TabSheetPROFESSIONISTA",
                                       "TabSheetSOGGETTIPRATICHE", "TabSheetDOCUMENTIIDENTITA",
                                       "TabSheetIMPRESA"};

}  // namespace

SchedaSoggetto::SchedaSoggetto(db::Table* soggetti, QWidget* parent)
    : QWidget(parent),
      soggetti_(soggetti),
      modelloPratiche_(new QStandardItemModel(this)) {
  setObjectName(QStringLiteral("SchedaSoggetto"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  PageControlANAGRAFICA = new QTabWidget(this);
  PageControlANAGRAFICA->setObjectName(QStringLiteral("PageControlANAGRAFICA"));
  l->addWidget(PageControlANAGRAFICA);

  // The pages come first, empty, because the builders below lay their editors out on them. The
  // order of the calls is the order of the tabs, but for the professional tab, which is moved to
  // the end later.
  pagina(TabSheetANAGRAFICA, "TabSheetANAGRAFICA", QStringLiteral("Anagrafica "));
  pagina(TabSheetRECAPITI, "TabSheetRECAPITI", QStringLiteral("Recapiti "));
  pagina(TabSheetCAMPILIBERI, "TabSheetCAMPILIBERI", QStringLiteral("Altri dati "));
  pagina(TabSheetRUOLI, "TabSheetRUOLI", QStringLiteral("Ruoli "));
  pagina(TabSheetREGISTRO, "TabSheetREGISTRO", QStringLiteral("Registro contatti "));
  pagina(TabSheetPROFESSIONISTA, "TabSheetPROFESSIONISTA", QStringLiteral("Dati professionista "));
  pagina(TabSheetDATICONTABILI, "TabSheetDATICONTABILI", QStringLiteral(" Dati contabili "));
  pagina(TabSheetSOGGETTIFATTURE, "TabSheetSOGGETTIFATTURE", QStringLiteral("Fatture e preventivi "));
  pagina(TabSheetSOGGETTIPRATICHE, "TabSheetSOGGETTIPRATICHE", QStringLiteral("Pratiche "));
  pagina(TabSheetDOCUMENTIIDENTITA, "TabSheetDOCUMENTIIDENTITA", QStringLiteral("Documenti di identità"));
  pagina(TabSheetIMPRESA, "TabSheetIMPRESA", QStringLiteral("Dati impresa "));

  costruisciAnagrafica();
  costruisciRecapiti();
  costruisciAltriDati();
  costruisciProfessionista();
  costruisciContabili();
  // The grids must exist before collegaMenuGriglie, which hangs its entries on three of them.
  costruisciGriglie();
  collegaMenuGriglie();
  costruisciImpresa();
  // The professional data come last, after every other tab.
  PageControlANAGRAFICA->tabBar()->moveTab(PageControlANAGRAFICA->indexOf(TabSheetPROFESSIONISTA),
                                             PageControlANAGRAFICA->count() - 1);
  PageControlANAGRAFICA->setCurrentIndex(0);

  // A list is as narrow as the card needs: its longest item ("CONIUGATO/A SEPARAZIONE
  // BENI") must not make the card wider than the window and cut the last column.
  for (QComboBox* c : findChildren<QComboBox*>()) {
    if (c == ComboBoxNATURA) continue;  // its two short items always show whole
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
  }
  // These calls are handed the card as a whole, so they come after the builders, when all the
  // editors are in place.
  shared::CompletamentoComuniSoggetto(this);
  shared::InstallaGestoriForm(this);
  shared::PostaAlleConferme(this);  // no OK: each field left reaches the archive
  connect(PageControlANAGRAFICA, &QTabWidget::currentChanged, this,
          [this](int i) { CaricaPaginaSoggetto(PageControlANAGRAFICA->widget(i)); });
  // Every move to another subject passes through AggiornaPagineSoggetto, which refreshes the tabs
  // and the page shown.
  if (soggetti_) connect(soggetti_, &db::Table::afterScroll, this, &SchedaSoggetto::AggiornaPagineSoggetto);

  // Runs while regole_ is still empty, so only the product decides for now. The last call below
  // adds the subject's rules, provided the table is already open.
  impostaConfigurazioneProdotto(true);
  CaricaTipiDocIdentita();
  CaricaAnniFatture();
  AggiornaPagineSoggetto();
}

// The IDUNICO of the practice selected in the grid, kept by CaricaPratiche as hidden data on the
// first cell of each row; 0 when no row is selected.
qint64 SchedaSoggetto::praticaScelta() const {
  const QModelIndex i = GridPRATICHE->currentIndex();
  const QStandardItem* riga = i.isValid() ? modelloPratiche_->item(i.row(), 0) : nullptr;
  return riga ? riga->data(Qt::UserRole + 1).toLongLong() : 0;
}

// The child widgets are destroyed after this body, by the base class, when the card's own members
// are already gone. Cutting the connections here keeps a signal from the table, or from a category
// list that closes meanwhile, from running a slot on a card half destroyed.
SchedaSoggetto::~SchedaSoggetto() {
  if (soggetti_) disconnect(soggetti_, nullptr, this, nullptr);
  CheckComboBoxTIPOLOGIA->disconnect(this);
}

// Fills the member passed by reference. The widget is made without a parent because addTab takes
// it over.
QWidget* SchedaSoggetto::pagina(QWidget*& membro, const char* nome, const QString& titolo) {
  membro = new QWidget;
  membro->setObjectName(QString::fromLatin1(nome));
  PageControlANAGRAFICA->addTab(membro, titolo);
  return membro;
}

namespace {

// A line editor bound to a field and named after it. The optional action is a text with the
// action's name first and the names of the fields it works on after it, separated by semicolons.
QLineEdit* testoLegato(db::Table* soggetti, const QString& campo, const char* suffisso = "", const QString& azione = {}) {
  auto* e = new QLineEdit;
  e->setObjectName(nomeOggetto("TextEdit", campo, suffisso));
  LegameCampo::lega(e, soggetti, campo);
  if (!azione.isEmpty()) DichiaraAzioneCampo(e, azione);
  return e;
}

// A combo bound to a field. With modificabile the entries are only suggestions and the user may
// type something else; without it only the listed values can be chosen.
QComboBox* listaLegata(db::Table* soggetti, const QString& campo, const QStringList& voci, bool modificabile,
                       const char* suffisso = "") {
  auto* c = new QComboBox;
  c->setObjectName(nomeOggetto("ComboBox", campo, suffisso));
  c->setEditable(modificabile);
  c->addItems(voci);
  LegameCampo::lega(c, soggetti, campo);
  return c;
}

QPlainTextEdit* memoLegato(db::Table* soggetti, const QString& campo, const char* suffisso = "") {
  auto* m = new QPlainTextEdit;
  m->setObjectName(nomeOggetto("Memo", campo, suffisso));
  m->setMaximumHeight(60);
  LegameCampo::lega(m, soggetti, campo);
  return m;
}

// The salutations offered by both the person page and the company page, whose two combos are bound
// to the same field.
const QStringList& aperture() {
  static const QStringList a{QStringLiteral("Caro"), QStringLiteral("Carissimo"), QStringLiteral("Egregio"),
                             QStringLiteral("Gentile"), QStringLiteral("Spettabile")};
  return a;
}

}  // namespace

// The code, the nature and the categories above the page of the person or company,
// each page built by its own builder.
void SchedaSoggetto::costruisciAnagrafica() {
  auto* v = new QVBoxLayout(TabSheetANAGRAFICA);
  auto* testa = new QHBoxLayout;
  v->addLayout(testa);
  testataAnagrafica(testa);
  PageControlPERSONA = new QStackedWidget;
  PageControlPERSONA->setObjectName(QStringLiteral("PageControlPERSONA"));
  v->addWidget(PageControlPERSONA, 1);
  auto* fisica = new QWidget;
  fisica->setObjectName(QStringLiteral("TabSheetPERSONAFISICA"));
  auto* giuridica = new QWidget;
  giuridica->setObjectName(QStringLiteral("TabSheetPERSONAGIURIDICA"));
  // The order matters: AggiornaPagineSoggetto picks index 0 for a person and 1 for a company.
  PageControlPERSONA->addWidget(fisica);
  PageControlPERSONA->addWidget(giuridica);
  paginaPersonaFisica(fisica);
  paginaPersonaGiuridica(giuridica);
}

void SchedaSoggetto::testataAnagrafica(QHBoxLayout* testa) {
  LabelCODICE = new QLabel(QStringLiteral(" Codice:"));
  LabelCODICE->setObjectName(QStringLiteral("LabelCODICE"));
  LabelCODICE->setToolTip(QStringLiteral("Doppio clic per modificare il codice"));
  // A label has no double-click signal, so eventFilter catches the event and starts the rename.
  LabelCODICE->installEventFilter(this);
  TextEditCODICEUTENTE = new QLineEdit;
  TextEditCODICEUTENTE->setObjectName(QStringLiteral("TextEditCODICEUTENTE"));
  // The code changes only through its rename, which checks that no other subject has it.
  TextEditCODICEUTENTE->setReadOnly(true);
  LegameCampo::lega(TextEditCODICEUTENTE, soggetti_, QStringLiteral("CODICEUTENTE"));
  ComboBoxNATURA = new QComboBox;
  ComboBoxNATURA->setObjectName(QStringLiteral("ComboBoxNATURA"));
  // AggiornaPagineSoggetto compares the stored NATURA with "PERSONA GIURIDICA" letter for letter;
  // changing this text would leave companies on the person page.
  ComboBoxNATURA->addItems({QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")});
  LegameCampo::lega(ComboBoxNATURA, soggetti_, QStringLiteral("NATURA"));
  // activated comes only from the user's own choice, so showing another subject's nature in the
  // combo does not start a second refresh.
  connect(ComboBoxNATURA, &QComboBox::activated, this, &SchedaSoggetto::AggiornaPagineSoggetto);
  LabelTIPOLOGIA = new QLabel(QStringLiteral(" Tipologia (gruppi):"));
  LabelTIPOLOGIA->setObjectName(QStringLiteral("LabelTIPOLOGIA"));
  CheckComboBoxTIPOLOGIA = new shared::CaselleCombo;
  CheckComboBoxTIPOLOGIA->setObjectName(QStringLiteral("CheckComboBoxTIPOLOGIA"));
  if (shared::DatiMainForm* m = shared::MainForm()) shared::CaricaVociCategorie(*CheckComboBoxTIPOLOGIA, m->TableGRUPPI);
  LegameCampo::lega(CheckComboBoxTIPOLOGIA, soggetti_, QStringLiteral("TIPOLOGIA"));
  // The categories are dealt with once, when the list closes, not at each tick. The group flags
  // are worked out from them, the editors are reloaded and the row is posted if it is in edit. The
  // pages are refreshed last, because those flags decide which tabs the subject has.
  connect(CheckComboBoxTIPOLOGIA, &shared::CaselleCombo::chiuso, this, [this] {
    if (soggetti_ && scrivibile()) {
      shared::ImpostaCategorieSoggetto(*soggetti_);
      shared::CaricaLegami(this);
      if (soggetti_->state() == db::DataSetState::Edit) soggetti_->post();  // the group flags with the categories
    }
    AggiornaPagineSoggetto();
  });
  testa->addWidget(LabelCODICE);
  testa->addWidget(TextEditCODICEUTENTE);
  testa->addWidget(new QLabel(QStringLiteral(" Natura:")));
  testa->addWidget(ComboBoxNATURA);
  testa->addWidget(LabelTIPOLOGIA);
  testa->addWidget(CheckComboBoxTIPOLOGIA, 1);
}

void SchedaSoggetto::paginaPersonaFisica(QWidget* fisica) {
  const auto testo = [this](const QString& campo, const char* suffisso = "", const QString& azione = {}) {
    return testoLegato(soggetti_, campo, suffisso, azione);
  };
  const auto lista = [this](const QString& campo, const QStringList& voci, bool modificabile) {
    return listaLegata(soggetti_, campo, voci, modificabile);
  };
  // Three pairs to a row, filled in reading order: the order of the calls is the layout of the
  // page.
  Modulo f(fisica, 3);
  f.aggiungi(QStringLiteral(" Cognome:"), testo(QStringLiteral("COGNOME-RAGSOC")));
  f.aggiungi(QStringLiteral(" Nome:"), testo(QStringLiteral("NOME")));
  f.aggiungi(QStringLiteral(" Apertura documenti:"), lista(QStringLiteral("APERTURA"), aperture(), true));
  f.aggiungi(QStringLiteral(" Titolo:"),
             lista(QStringLiteral("TITOLO"),
                   {QStringLiteral("Arch."), QStringLiteral("Avv."), QStringLiteral("Cav."), QStringLiteral("Dott."),
                    QStringLiteral("Dott.ssa"), QStringLiteral("Geom."), QStringLiteral("Ing."), QStringLiteral("Notaio"),
                    QStringLiteral("Prof."), QStringLiteral("Prof.ssa"), QStringLiteral("Rag."), QStringLiteral("Sig."),
                    QStringLiteral("Sig.ra")},
                   true));
  f.aggiungi(QStringLiteral(" Professione:"), testo(QStringLiteral("PROFESSIONE")));
  f.aggiungi(QStringLiteral(" Luogo di nascita:"), testo(QStringLiteral("LDINAS")));
  // The action gets the town's field and then the field of the province. The residence and the
  // company's two seats below follow the same pattern.
  f.aggiungi(QStringLiteral(" Prov.:"), testo(QStringLiteral("PDINAS"), "", QStringLiteral("TROVAPROVINCIA;LDINAS;PDINAS")));
  f.aggiungi(QStringLiteral(" Data di nascita:"), testo(QStringLiteral("DDINAS")));
  f.aggiungi(QStringLiteral(" Sesso:"),
             lista(QStringLiteral("SESSO"), {QString(), QStringLiteral("FEMMINILE"), QStringLiteral("MASCHILE")}, false));
  // The box is bound to CALCCODICE, a field that is also handed to the tax code's CALCOLACF action
  // just below, next to the name, birth and sex fields.
  auto* calc = new QCheckBox(QStringLiteral("Calcolo codice fiscale in automatico"));
  calc->setObjectName(QStringLiteral("CheckBoxCALCCODICE"));
  LegameCampo::lega(calc, soggetti_, QStringLiteral("CALCCODICE"));
  f.aggiungiSolo(calc);
  f.aggiungi(QStringLiteral(" Codice fiscale:"),
             testo(QStringLiteral("CODFIS"), "", QStringLiteral("CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS;CALCCODICE")));
  f.aggiungi(QStringLiteral(" Partita IVA:"), testo(QStringLiteral("PIVA"), "", QStringLiteral("VERIFICAPIVA;PIVA")));
  f.aggiungi(QStringLiteral(" Stato civile:"),
             lista(QStringLiteral("SCIVILE"),
                   {QString(), QStringLiteral("CONIUGATO/A COMUNIONE BENI"), QStringLiteral("CONIUGATO/A SEPARAZIONE BENI"),
                    QStringLiteral("VEDOVO/A"), QStringLiteral("DIVORZIATO/A"), QStringLiteral("SEPARATO/A LEGALMENTE"),
                    QStringLiteral("CELIBE/NUBILE"), QStringLiteral("DECEDUTO/A")},
                   false));
  f.aggiungi(QStringLiteral(" Residenza:"), testo(QStringLiteral("LDIRES")));
  f.aggiungi(QStringLiteral(" Prov.:"), testo(QStringLiteral("PDIRES"), "", QStringLiteral("TROVAPROVINCIA;LDIRES;PDIRES")));
  f.aggiungi(QStringLiteral(" C.A.P.:"), testo(QStringLiteral("CAPDIRES"), "", QStringLiteral("TROVACAP;LDIRES;CAPDIRES")));
  f.aggiungi(QStringLiteral(" Nazione:"), testo(QStringLiteral("NAZIONEDIRES")));
  f.aggiungi(QStringLiteral(" Indirizzo di residenza:"), testo(QStringLiteral("IDIRES")));
  f.aggiungi(QStringLiteral(" Num. civico:"), testo(QStringLiteral("NCIVICODIRES")));
  // The notes span all three pairs, so they have a row to themselves.
  f.aggiungi(QStringLiteral(" Note:"), memoLegato(soggetti_, QStringLiteral("NOTE")), 3);
  f.chiudi();
}

void SchedaSoggetto::paginaPersonaGiuridica(QWidget* giuridica) {
  const auto testo = [this](const QString& campo, const char* suffisso = "", const QString& azione = {}) {
    return testoLegato(soggetti_, campo, suffisso, azione);
  };
  Modulo g(giuridica, 3);
  // COGNOME-RAGSOC holds the surname of a person and the name of a company. Both pages have an
  // editor bound to it, and "PG" keeps the two object names different.
  g.aggiungi(QStringLiteral(" Ragione sociale:"), testo(QStringLiteral("COGNOME-RAGSOC"), "PG"), 2);
  g.aggiungi(QStringLiteral(" Apertura documenti:"), listaLegata(soggetti_, QStringLiteral("APERTURA"), aperture(), true, "PG"));
  // The company's tax code gets the VERIFICAPIVA check, where the person page has the calculation
  // from name and birth.
  g.aggiungi(QStringLiteral(" Codice fiscale:"), testo(QStringLiteral("CODFIS"), "PG", QStringLiteral("VERIFICAPIVA;CODFIS")));
  g.aggiungi(QStringLiteral(" Partita IVA:"), testo(QStringLiteral("PIVA"), "PG", QStringLiteral("VERIFICAPIVA;PIVA")));
  g.aggiungi(QStringLiteral(" Iscritta presso il Tribunale di:"), testo(QStringLiteral("TRIBUNALE")));
  g.aggiungi(QStringLiteral(" N. Reg. Imp.:"), testo(QStringLiteral("REGIMP")));
  g.aggiungi(QStringLiteral(" R.E.A.:"), testo(QStringLiteral("REA")));
  g.aggiungi(QStringLiteral(" Capitale sociale:"), testo(QStringLiteral("CAPSOC")));
  auto* versato = new QCheckBox(QStringLiteral("Interamente versato"));
  versato->setObjectName(QStringLiteral("CheckBoxCAPSOCINTVERS"));
  LegameCampo::lega(versato, soggetti_, QStringLiteral("CAPSOCINTVERS"));
  g.aggiungiSolo(versato);
  // Both seats have the same fields, differing only in the end of the name: "L" + "SEDELEG" is the
  // town of the registered office, "CAP" + "SEDEOPE" the postcode of the operating one. In the
  // action texts arg() replaces each %1, so one argument serves both field names.
  for (const char* sede : {"SEDELEG", "SEDEOPE"}) {
    const QString s = QString::fromLatin1(sede);
    g.aggiungi(s == QLatin1String("SEDELEG") ? QStringLiteral(" Sede legale in:") : QStringLiteral(" Sede operativa:"),
               testo(QStringLiteral("L") + s));
    g.aggiungi(QStringLiteral(" Prov.:"),
               testo(QStringLiteral("P") + s, "", QStringLiteral("TROVAPROVINCIA;L%1;P%1").arg(s)));
    g.aggiungi(QStringLiteral(" C.A.P.:"), testo(QStringLiteral("CAP") + s, "", QStringLiteral("TROVACAP;L%1;CAP%1").arg(s)));
    g.aggiungi(QStringLiteral(" Nazione:"), testo(QStringLiteral("NAZIONE") + s));
    g.aggiungi(QStringLiteral(" Indirizzo:"), testo(QStringLiteral("I") + s));
    g.aggiungi(QStringLiteral(" Num. civico:"), testo(QStringLiteral("NCIVICO") + s));
  }
  g.aggiungi(QStringLiteral(" Note:"), memoLegato(soggetti_, QStringLiteral("NOTE"), "PG"), 3);
  auto* legali = memoLegato(soggetti_, QStringLiteral("LEGALI"));
  // Replaces the name memoLegato has just given it, MemoLEGALI.
  legali->setObjectName(QStringLiteral("BlobEditLEGALI"));
  auto* riquadroLegali = new QWidget;
  auto* hl = new QHBoxLayout(riquadroLegali);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->addWidget(legali, 1);
  ButtonLEGALI = new QToolButton;
  ButtonLEGALI->setObjectName(QStringLiteral("BlobEditLEGALIPulsante"));
  ButtonLEGALI->setText(QStringLiteral("..."));
  ButtonLEGALI->setToolTip(QStringLiteral("Selezione da archivio"));
  hl->addWidget(ButtonLEGALI, 0, Qt::AlignTop);
  // The button writes both the chosen subject's code and the text shown here, while typing in the
  // memo changes the text alone.
  connect(ButtonLEGALI, &QToolButton::clicked, this, [this] {
    if (soggetti_ && scrivibile()) ScegliLegaleRappresentante(*soggetti_);
  });
  g.aggiungi(QStringLiteral(" Legali rappresentanti:"), riquadroLegali, 3);
  g.chiudi();
}

void SchedaSoggetto::costruisciRecapiti() {
  // Two pairs to a row: the contact with its caption takes the first and its note the whole of the
  // second, so each contact fills exactly one row.
  Modulo r(TabSheetRECAPITI, 2);
  const std::pair<const char*, const char*> recapiti[] = {
      {"TELUFF1", " Telefono ufficio (1):"}, {"TELUFF2", " Telefono ufficio (2):"}, {"TELUFF3", " Telefono ufficio (3):"},
      {"FAXUFF", " Fax ufficio:"},           {"TELABI1", " Tel. abitazione (1):"},  {"TELABI2", " Tel. abitazione (2):"},
      {"FAXABI", " Fax abitazione:"},        {"CELLULARE1", " Cellulare (1):"},     {"CELLULARE2", " Cellulare (2):"},
      {"EMAIL1", " e-mail (1):"},            {"EMAIL2", " e-mail (2):"},            {"SITOWEB", " Sito WEB:"},
      {"CONTATTOSKYPE", " Contatto Skype:"}, {"PEC", " PEC:"}};
  for (const auto& [campo, etichetta] : recapiti) {
    const QString c = QString::fromLatin1(campo);
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("ButtonEdit") + c);
    LegameCampo::lega(e, soggetti_, c);
    auto* nota = new QLineEdit;
    nota->setObjectName(QStringLiteral("TextEditNOTE") + c);
    nota->setPlaceholderText(QStringLiteral("Note"));
    // Each contact has a companion field for its note, named "NOTE" plus the contact's own field,
    // as NOTETELUFF1 for TELUFF1. A contact added to the list needs both columns.
    LegameCampo::lega(nota, soggetti_, QStringLiteral("NOTE") + c);
    aggiungiPulsantiContatto(e, c);
    r.aggiungi(QString::fromUtf8(etichetta), e);
    r.aggiungiSolo(nota);
    // The two e-mail editors are kept because AggiornaPagineSoggetto locks them when the subject
    // is another user.
    if (c == QLatin1String("EMAIL1")) ButtonEditEMAIL1 = e;
    if (c == QLatin1String("EMAIL2")) ButtonEditEMAIL2 = e;
  }
  r.chiudi();
}

void SchedaSoggetto::costruisciAltriDati() {
  Modulo a(TabSheetCAMPILIBERI, 2);
  auto testo = [this](const QString& campo) {
    auto* e = new QLineEdit;
    e->setObjectName(nomeOggetto("TextEdit", campo));
    LegameCampo::lega(e, soggetti_, campo);
    return e;
  };
  a.aggiungi(QStringLiteral(" Data di consegna dell'informativa sulla privacy:"), testo(QStringLiteral("DATAPRIVACY")));
  a.vaiACapo();
  db::Table* label = shared::MainForm() ? &shared::MainForm()->TableLABEL : nullptr;
  // The free fields count from 1 in the archive and from 0 in the array: CAMPO1 of the label table
  // is the caption of TESTOLIBERO1 and is kept in LabelCAMPILIBERI[0]. While the label table is
  // not open the field's name stands in as caption.
  for (int i = 0; i < 5; ++i) {
    const QString campo = QStringLiteral("CAMPO%1").arg(i + 1);
    auto* e = testo(QStringLiteral("TESTOLIBERO%1").arg(i + 1));
    QLabel* l = a.aggiungi(label && label->isActive() ? label->value(campo).toString() : campo, e);
    l->setObjectName(QStringLiteral("LabelCAMPILIBERI%1").arg(i + 1));
    l->setToolTip(QStringLiteral("Doppio clic per modificare l'etichetta"));
    // A double click on the caption arrives in eventFilter, which finds its position in the array
    // and starts the rename.
    l->installEventFilter(this);
    LabelCAMPILIBERI[i] = l;
  }
  a.vaiACapo();
  auto* tipo = new QComboBox;
  tipo->setObjectName(QStringLiteral("ComboBoxTIPODOC"));
  tipo->setEditable(true);
  tipo->addItems({QStringLiteral("Carta d'identità"), QStringLiteral("Patente di guida"), QStringLiteral("Passaporto"),
                  QStringLiteral("Tessera sanitaria")});
  LegameCampo::lega(tipo, soggetti_, QStringLiteral("TIPODOC"));
  a.aggiungi(QStringLiteral(" Tipo di documento:"), tipo);
  a.aggiungi(QStringLiteral(" Rilasciato da:"), testo(QStringLiteral("RILASCIATARIODOC")));
  a.aggiungi(QStringLiteral(" In data:"), testo(QStringLiteral("DATADOC")));
  a.aggiungi(QStringLiteral(" N. del documento:"), testo(QStringLiteral("NUMDOC")));
  QLineEdit* validita = testo(QStringLiteral("VALIDITADOC"));
  a.aggiungi(QStringLiteral(" Valido fino al:"), validita);
  ToolButtonAGENDADOC = new QToolButton;
  ToolButtonAGENDADOC->setObjectName(QStringLiteral("ToolButtonAGENDADOC"));
  ToolButtonAGENDADOC->setText(QStringLiteral("Scadenza"));
  // EseguiPulsanteScadenzaDocumento reads this back as the kind of link, so it has to be set
  // before the button is used.
  ToolButtonAGENDADOC->setProperty("Tag", shared::LinkDocumentoIdentita);
  connect(ToolButtonAGENDADOC, &QToolButton::clicked, this, [this] {
    // The button is refreshed only when entries were really added or deleted.
    if (soggetti_ && scrivibile() && EseguiPulsanteScadenzaDocumento(ToolButtonAGENDADOC, *soggetti_))
      AggiornaPulsanteDocumento();
  });
  ToolButtonADDDOC = new QToolButton;
  ToolButtonADDDOC->setObjectName(QStringLiteral("ToolButtonADDDOC"));
  ToolButtonADDDOC->setText(QStringLiteral("Documento"));
  ToolButtonADDDOC->setProperty("Tag", 12);
  ToolButtonADDDOC->setToolTip(QStringLiteral("Seleziona documento da pagina \"Documenti d'identità\""));
  connect(ToolButtonADDDOC, &QToolButton::clicked, this, [this] {
    if (soggetti_ && scrivibile() && shared::MainForm()) {
      ScegliDocumentoIdentita(*soggetti_, shared::MainForm()->TableDOCIDENTITA);
      // The copy may have changed VALIDITADOC, and a value written by code does not fire the
      // editor's editingFinished, so the deadline button is brought up to date here.
      AggiornaPulsanteDocumento();
    }
  });
  auto* pulsanti = new QWidget;
  auto* hp = new QHBoxLayout(pulsanti);
  hp->setContentsMargins(0, 0, 0, 0);
  hp->addWidget(ToolButtonAGENDADOC);
  hp->addWidget(ToolButtonADDDOC);
  hp->addStretch(1);
  a.aggiungiSolo(pulsanti);
  // The deadline button follows the validity date as it is written.
  connect(validita, &QLineEdit::editingFinished, this, &SchedaSoggetto::AggiornaPulsanteDocumento);
  a.chiudi();
}

void SchedaSoggetto::costruisciProfessionista() {
  Modulo p(TabSheetPROFESSIONISTA, 3);
  auto testo = [this](const QString& campo) {
    auto* e = new QLineEdit;
    // The office of a professional uses the SEDELEG columns that the company page shows as the
    // registered office. "PROF" keeps the object names apart; the value behind them is the same.
    e->setObjectName(nomeOggetto("TextEdit", campo, "PROF"));
    LegameCampo::lega(e, soggetti_, campo);
    return e;
  };
  p.aggiungi(QStringLiteral(" Studio con sede in:"), testo(QStringLiteral("LSEDELEG")));
  auto* prov = testo(QStringLiteral("PSEDELEG"));
  DichiaraAzioneCampo(prov, QStringLiteral("TROVAPROVINCIA;LSEDELEG;PSEDELEG"));
  p.aggiungi(QStringLiteral(" Prov.:"), prov);
  auto* cap = testo(QStringLiteral("CAPSEDELEG"));
  DichiaraAzioneCampo(cap, QStringLiteral("TROVACAP;LSEDELEG;CAPSEDELEG"));
  p.aggiungi(QStringLiteral(" C.A.P.:"), cap);
  p.aggiungi(QStringLiteral(" Indirizzo:"), testo(QStringLiteral("ISEDELEG")), 2);
  p.aggiungi(QStringLiteral(" Num. civico:"), testo(QStringLiteral("NCIVICOSEDELEG")));
  auto* titolo = new QComboBox;
  titolo->setObjectName(QStringLiteral("ComboBoxTITOLOPROFESSIONALE"));
  titolo->setEditable(true);
  titolo->addItems({QStringLiteral("Architetto"), QStringLiteral("Dottore Agronomo"), QStringLiteral("Geometra"),
                    QStringLiteral("Ingegnere"), QStringLiteral("Perito Agrario"), QStringLiteral("Perito Edile"),
                    QStringLiteral("Perito Industriale")});
  LegameCampo::lega(titolo, soggetti_, QStringLiteral("TITOLOPROFESSIONALE"));
  p.aggiungi(QStringLiteral(" Titolo professionale:"), titolo);
  auto* albo = new QComboBox;
  albo->setObjectName(QStringLiteral("ComboBoxALBO"));
  albo->setEditable(true);
  albo->addItems({QStringLiteral("Albo dei Geometri e dei Geometri Laureati della Provincia di"),
                  QStringLiteral("Albo dei Periti Industriali della Provincia di"),
                  QStringLiteral("Ordine degli Architetti della Provincia di"),
                  QStringLiteral("Ordine degli Ingegneri della Provincia di"),
                  QStringLiteral("Ordine dei Dottori Agronomi e Forestali della Provincia di")});
  LegameCampo::lega(albo, soggetti_, QStringLiteral("ALBO"));
  p.aggiungi(QStringLiteral(" Tipologia:"), albo, 2);
  p.aggiungi(QStringLiteral(" Numero:"), testo(QStringLiteral("NUMEROALBO")));
  p.aggiungi(QStringLiteral(" Data:"), testo(QStringLiteral("DATAALBO")));
  p.vaiACapo();
  // An insurance line is only for reading: its text is composed from the record and its trailing
  // button opens the dialog that changes the data. It is not bound to a field, so
  // CaricaPaginaSoggetto and ModificaAssicurazione have to write the text themselves.
  auto assicurazione = [this](const char* nome, bool seconda) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    QAction* a = e->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    a->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Pulsante"));
    a->setToolTip(QStringLiteral("Modifica dati assicurazione"));
    // seconda says which of the two policies the button stands for, and it is copied into the slot
    // because the slot outlives this call.
    connect(a, &QAction::triggered, this, [this, seconda] { ModificaAssicurazione(seconda); });
    return e;
  };
  ButtonEditASSICURAZIONE = assicurazione("ButtonEditASSICURAZIONE", false);
  ButtonEditASSICURAZIONESP110 = assicurazione("ButtonEditASSICURAZIONESP110", true);
  p.aggiungi(QStringLiteral(" Assicurazione responsabilità civile professionale:"), ButtonEditASSICURAZIONE, 3);
  p.aggiungi(QStringLiteral(" Assicurazione responsabilità civile professionale (Superbonus 110%):"),
             ButtonEditASSICURAZIONESP110, 3);
  p.chiudi();
}

void SchedaSoggetto::costruisciContabili() {
  Modulo c(TabSheetDATICONTABILI, 2);
  // The accounting page's own short form of a bound editor; the suffix is needed only for PEC,
  // which the contacts page shows too.
  auto testo = [this](const QString& campo, const char* suffisso = "") {
    auto* e = new QLineEdit;
    e->setObjectName(nomeOggetto("TextEdit", campo, suffisso));
    LegameCampo::lega(e, soggetti_, campo);
    return e;
  };
  auto casella = [this](const QString& campo, const QString& didascalia) {
    auto* k = new QCheckBox(didascalia);
    k->setObjectName(QStringLiteral("CheckBox") + campo);
    LegameCampo::lega(k, soggetti_, campo);
    return k;
  };
  c.aggiungi(QStringLiteral(" Banca - Istituto:"), testo(QStringLiteral("BANCA")));
  c.aggiungi(QStringLiteral(" Filiale di:"), testo(QStringLiteral("FILIALE")));
  auto* iban = testo(QStringLiteral("IBAN"));
  DichiaraAzioneCampo(iban, QStringLiteral("CHECKIBAN;IBAN"));
  c.aggiungi(QStringLiteral(" Codice IBAN:"), iban);
  auto* coordinate = new QWidget;
  auto* h = new QHBoxLayout(coordinate);
  h->setContentsMargins(0, 0, 0, 0);
  for (const char* campo : {"CIN", "ABI", "CAB"}) {
    h->addWidget(new QLabel(QStringLiteral(" %1:").arg(QString::fromLatin1(campo))));
    h->addWidget(testo(QString::fromLatin1(campo)));
  }
  c.aggiungiSolo(coordinate);
  c.aggiungi(QStringLiteral(" Conto corrente:"), testo(QStringLiteral("C/C")));
  c.vaiACapo();
  ImageComboBoxTIPOFATTURAPA = new QComboBox;
  ImageComboBoxTIPOFATTURAPA->setObjectName(QStringLiteral("ImageComboBoxTIPOFATTURAPA"));
  // The combo shows the descriptions and the field holds "PA" or "PR", the codes
  // AbilitazioneCodiciDestinatario compares. Any other stored value enables neither of the two
  // code editors below.
  LegameCampo::lega(ImageComboBoxTIPOFATTURAPA, soggetti_, QStringLiteral("TIPOFATTURAPA"))
      ->impostaValori({{QStringLiteral("Amministrazione pubblica"), QStringLiteral("PA")},
                       {QStringLiteral("Privato"), QStringLiteral("PR")}});
  // Choosing the kind by hand switches the editors at once; when the subject changes,
  // AggiornaPagineSoggetto does it.
  connect(ImageComboBoxTIPOFATTURAPA, &QComboBox::activated, this, &SchedaSoggetto::AggiornaCodiciDestinatario);
  c.aggiungi(QStringLiteral(" Tipologia di cliente per fatturazione elettronica:"), ImageComboBoxTIPOFATTURAPA);
  c.vaiACapo();
  TextEditCODICEIPA = testo(QStringLiteral("CODICEIPA"));
  c.aggiungi(QStringLiteral(" Codice Univoco ufficio (fatturazione elettronica PA):"), TextEditCODICEIPA);
  TextEditCODICEIPAPRIVATI = testo(QStringLiteral("CODICEIPAPRIVATI"));
  c.aggiungi(QStringLiteral(" Codice destinatario (fatturazione elettronica privati):"), TextEditCODICEIPAPRIVATI);

  ButtonEditSS_CLIENTELA = new QLineEdit;
  ButtonEditSS_CLIENTELA->setObjectName(QStringLiteral("ButtonEditSS_CLIENTELA"));
  // The category cannot be typed: it is set by the first button and emptied by the second, and
  // both check the user's right before they write.
  ButtonEditSS_CLIENTELA->setReadOnly(true);
  LegameCampo::lega(ButtonEditSS_CLIENTELA, soggetti_, QStringLiteral("SS_CLIENTELA"));
  QAction* scegli = ButtonEditSS_CLIENTELA->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                          QLineEdit::TrailingPosition);
  scegli->setObjectName(QStringLiteral("ButtonEditSS_CLIENTELAScegli"));
  scegli->setToolTip(QStringLiteral("Scegli la tipologia di cliente"));
  connect(scegli, &QAction::triggered, this, &SchedaSoggetto::ScegliClientelaStudiSettore);
  QAction* elimina = ButtonEditSS_CLIENTELA->addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton),
                                                           QLineEdit::TrailingPosition);
  elimina->setObjectName(QStringLiteral("ButtonEditSS_CLIENTELAElimina"));
  elimina->setToolTip(QStringLiteral("Elimina la tipologia di cliente"));
  connect(elimina, &QAction::triggered, this, &SchedaSoggetto::EliminaClientelaStudiSettore);
  // The caption is kept because impostaConfigurazioneProdotto hides it together with its editor.
  LabelSS_CLIENTELA = c.aggiungi(QStringLiteral(" Tipologia cliente per studi di settore:"), ButtonEditSS_CLIENTELA);
  LabelSS_CLIENTELA->setObjectName(QStringLiteral("LabelSS_CLIENTELA"));

  c.aggiungiSolo(casella(QStringLiteral("SOGGETTORA"), QStringLiteral("      Soggetto tenuto ad effettuare la ritenuta d'acconto")));
  auto* aliquota = new QComboBox;
  aliquota->setObjectName(QStringLiteral("LookupComboBoxALIQUOTAIVA"));
  LegameCampo* la = LegameCampo::lega(aliquota, soggetti_, QStringLiteral("ALIQUOTAIVA"));
  // The rates come from the main window's VAT table; without a main window the combo stays without
  // a list.
  if (shared::MainForm()) la->impostaElenco(&shared::MainForm()->TableTABELLAIVA, QStringLiteral("CODICEIVA"),
                                            QStringLiteral("DESCRIZIONECODICE"));
  c.aggiungi(QStringLiteral(" Aliquota predefinita per parcelle:"), aliquota);
  c.aggiungiSolo(casella(QStringLiteral("SPLITPAYMENT"), QStringLiteral("      Split Payment")));

  ButtonEditCODICEALFACPDEFAULT = new QLineEdit;
  ButtonEditCODICEALFACPDEFAULT->setObjectName(QStringLiteral("ButtonEditCODICEALFACPDEFAULT"));
  LegameCampo::lega(ButtonEditCODICEALFACPDEFAULT, soggetti_, QStringLiteral("CODICEALFACPDEFAULT"));
  QAction* conto = ButtonEditCODICEALFACPDEFAULT->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                                QLineEdit::TrailingPosition);
  conto->setObjectName(QStringLiteral("ButtonEditCODICEALFACPDEFAULTPulsante"));
  connect(conto, &QAction::triggered, this, &SchedaSoggetto::ScegliContoDefault);
  // editingFinished also fires when the field is left untouched; ValidaContoDefault compares with
  // the stored value, so nothing is written then.
  connect(ButtonEditCODICEALFACPDEFAULT, &QLineEdit::editingFinished, this, &SchedaSoggetto::ValidaContoDefault);
  LabelCODICEALFACPDEFAULT =
      c.aggiungi(QStringLiteral(" Codice conto di default per le fatture passive in formato elettronico:"),
                 ButtonEditCODICEALFACPDEFAULT);
  LabelCODICEALFACPDEFAULT->setObjectName(QStringLiteral("LabelCODICEALFACPDEFAULT"));
  c.aggiungi(QStringLiteral(" PEC:"), testo(QStringLiteral("PEC"), "CONTABILI"));
  QLineEdit* rifamm = testo(QStringLiteral("RIFAMM"));
  QAction* info = rifamm->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), QLineEdit::TrailingPosition);
  info->setObjectName(QStringLiteral("ButtonEditRIFAMMPulsante"));
  info->setToolTip(QStringLiteral("Informazioni sul riferimento amministrazione"));
  connect(info, &QAction::triggered, this, [] { shared::MostraMessaggio(QString::fromLatin1(TestoRiferimentoAmministrazione)); });
  c.aggiungi(QStringLiteral(" Riferimento amministrazione di default:"), rifamm);
  c.chiudi();
}

void SchedaSoggetto::costruisciGriglie() {
  shared::DatiMainForm* m = shared::MainForm();
  // A grid reading its rows straight from a table of the main window. The model belongs to the
  // grid and goes with it. Without a main window the table is null.
  auto griglia = [](const char* nome, db::Table* tabella, QList<shared::ColonnaGriglia> colonne) {
    auto* g = new shared::VistaGriglia;
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->impostaModello(new shared::ModelloTabella(tabella, std::move(colonne), g));
    return g;
  };
  auto colonna = [](const char* campo, const char* titolo) {
    shared::ColonnaGriglia c;
    c.campo = QString::fromLatin1(campo);
    c.titolo = QString::fromUtf8(titolo);
    return c;
  };
  // The roles are typed in their grid, each cell written to its row as it is left;
  // a user who may not change the subjects only reads them.
  QList<shared::ColonnaGriglia> ruoli{colonna("RUOLO", "Ruolo, mansione"), colonna("NOMINATIVO", "Nominativo"),
                                      colonna("NOTE", "Note"),           colonna("EMAIL", "e-mail"),
                                      colonna("TELEFONO", "Telefono"),   colonna("CELLULARE", "Cellulare")};
  // The write functions are attached only when there is a table to write to.
  if (m) {
    db::Table* t = &m->TableRUOLI;
    db::Table* soggetti = soggetti_;
    // Each column gets its own function. The table pointers and the field name are captured by
    // value because the model keeps the function long after this method has returned.
    for (shared::ColonnaGriglia& c : ruoli)
      c.scrivi = [t, soggetti, campo = c.campo](int riga, const QVariant& v) {
        // A cell is refused if either table is read-only, or if its row cannot be reached or put
        // into edit. The move matters: the grid's row number need not be the row the table stands
        // on.
        if (t->isReadOnly() || (soggetti && soggetti->isReadOnly()) || !t->moveTo(riga) || !t->edit()) return false;
        t->setValue(campo, v.toString());
        QString errore;
        if (t->post(&errore)) return true;
        // A failed post leaves the row in edit, so it is cancelled before the message; the false
        // result tells the model the value was not taken.
        t->cancel();
        shared::MessaggioErrore(QStringLiteral("Impossibile registrare il ruolo"), errore);
        return false;
      };
  }
  GridRUOLI = griglia("GridRUOLI", m ? &m->TableRUOLI : nullptr, ruoli);
  (new QVBoxLayout(TabSheetRUOLI))->addWidget(GridRUOLI);
  // Needs GridRUOLI, set just above.
  collegaPulsantiRuoli();

  (new QVBoxLayout(TabSheetREGISTRO))->addWidget(new QLabel(QStringLiteral("Registro contatti")));

  auto* vf = new QVBoxLayout(TabSheetSOGGETTIFATTURE);
  auto* anno = new QHBoxLayout;
  ImageComboBoxANNO = new QComboBox;
  ImageComboBoxANNO->setObjectName(QStringLiteral("ImageComboBoxANNO"));
  anno->addWidget(new QLabel(QStringLiteral(" Selezione annualità:")));
  anno->addWidget(ImageComboBoxANNO);
  anno->addStretch(1);
  vf->addLayout(anno);
  QList<shared::ColonnaGriglia> fatture{
      colonna("DATA", "Data"),           colonna("TIPODOCUMENTO", "Tipo documento"), colonna("NUMDOCUMENTO", "Num. progr."),
      colonna("NUMDOCUMENTO", "Num. doc."), colonna("IMPONIBILE-IVA", "Imponibile IVA"), colonna("TOTALEESENTE", "Esente IVA"),
      colonna("TOTALEESCLUSO", "Escluso IVA"), colonna("TOTALENONIMPONIBILE", "Non sogg. ad IVA"),
      colonna("TOTALEIVA", "Totale IVA"), colonna("TOTALEDOCUMENTO", "Totale doc."), colonna("SALDO", "Saldo")};
  // The document number as printed: with its section and year where the section says so.
  fatture[3].testo = [](const shared::RigaGriglia& r) {
    return shared::NumeroDocumentoConSezionale(r.valore(QStringLiteral("NUMDOCUMENTO")).toLongLong(),
                                               r.valore(QStringLiteral("SEZIONALE")).toLongLong(),
                                               r.valore(QStringLiteral("DATA")).toDate());
  };
  GridFATTURE = griglia("GridFATTURE", m ? &m->TableFATTURE : nullptr, fatture);
  vf->addWidget(GridFATTURE);
  // Emptying and refilling the combo changes its index several times. The flag CaricaAnniFatture
  // raises meanwhile keeps the invoices from being filtered at each change.
  connect(ImageComboBoxANNO, &QComboBox::currentIndexChanged, this, [this] {
    if (!caricaAnniInCorso_) FiltraFattureSoggetto();
  });

  auto* vp = new QVBoxLayout(TabSheetSOGGETTIPRATICHE);
  auto* stato = new QHBoxLayout;
  ComboBoxSTATO = new QComboBox;
  ComboBoxSTATO->setObjectName(QStringLiteral("ComboBoxSTATO"));
  // The combo's index is used as the STATO code, with 0 for every state.
  ComboBoxSTATO->addItems(StatiPratica());
  ImageComboBoxSOTTOSTATO = new QComboBox;
  ImageComboBoxSOTTOSTATO->setObjectName(QStringLiteral("ImageComboBoxSOTTOSTATO"));
  ImageComboBoxSOTTOSTATO->setVisible(false);
  stato->addWidget(new QLabel(QStringLiteral(" Stato pratica:")));
  stato->addWidget(ComboBoxSTATO);
  stato->addWidget(ImageComboBoxSOTTOSTATO);
  stato->addStretch(1);
  vp->addLayout(stato);
  // CaricaPratiche builds its rows with the cells in this same order. The last column carries the
  // sub-state's key and is hidden just below.
  modelloPratiche_->setHorizontalHeaderLabels({QStringLiteral("Data di apertura"), QStringLiteral("Codice archivio"),
                                               QStringLiteral("Stato"), QStringLiteral("Descrizione"),
                                               QStringLiteral("Archivio storico"), QStringLiteral("SOTTOSTATO")});
  GridPRATICHE = nuovaGriglia("GridPRATICHE", modelloPratiche_, TabSheetSOGGETTIPRATICHE);
  GridPRATICHE->setColumnHidden(5, true);
  vp->addWidget(GridPRATICHE);
  // Sub-states are offered only for the practices in progress. Any other state hides their combo
  // and puts it back on the entry whose data is 0, which CaricaPratiche takes as no filter.
  connect(ComboBoxSTATO, &QComboBox::currentIndexChanged, this, [this](int i) {
    const bool inCorso = i == StatoInCorso;
    // setVisible on a page not shown would not say "visible": the rule keeps its own flag.
    ImageComboBoxSOTTOSTATO->setProperty("attivo", inCorso);
    ImageComboBoxSOTTOSTATO->setVisible(inCorso);
    if (!inCorso) {
      // Without the blocker the reset would fire the sub-state's own signal on top of the load
      // made below.
      const QSignalBlocker b(ImageComboBoxSOTTOSTATO);
      ImageComboBoxSOTTOSTATO->setCurrentIndex(ImageComboBoxSOTTOSTATO->findData(0));
    }
    CaricaPratiche();
  });
  // The flag is the one set by the state combo, so a change of sub-state counts only while the
  // practices in progress are shown.
  connect(ImageComboBoxSOTTOSTATO, &QComboBox::currentIndexChanged, this, [this] {
    if (ImageComboBoxSOTTOSTATO->property("attivo").toBool()) CaricaPratiche();
  });

  QList<shared::ColonnaGriglia> documenti{colonna("TIPO", "Tipo documento"), colonna("NUMERO", "Numero"),
                                          colonna("DATAVALIDITA", "Data validità"),
                                          colonna("DATASCADENZA", "Data scadenza"), colonna("RILASCIATODA", "Rilasciato da")};
  // The text is looked up each time a cell asks for it, so the descriptions may be read later than
  // this: the constructor calls CaricaTipiDocIdentita after the builders.
  documenti[0].testo = [this](const shared::RigaGriglia& r) {
    return tipiDocumento_.value(r.valore(QStringLiteral("TIPO")).toLongLong());  // a deleted kind shows none
  };
  GridDOCUMENTIIDENTITA = griglia("GridDOCUMENTIIDENTITA", m ? &m->TableDOCIDENTITA : nullptr, documenti);
  (new QVBoxLayout(TabSheetDOCUMENTIIDENTITA))->addWidget(GridDOCUMENTIIDENTITA);
}

void SchedaSoggetto::costruisciImpresa() {
  Modulo m(TabSheetIMPRESA, 2);
  // Each entry is a field and its caption, laid out two to a row in this order. One more company
  // field needs only one more line here.
  const std::pair<const char*, const char*> campi[] = {
      {"CASSAEDILESEDE", " Cassa edile sede di:"},
      {"CASSAEDILECODICEIMPRESA", " Codice impresa n.:"},
      {"CASSAEDILECODICECASSA", " Codice cassa n.:"},
      {"INAILSEDE", " INAIL sede di:"},
      {"INAILCODICEIMPRESA", " Codice impresa n.:"},
      {"INAILPOSIZIONEASSICURATIVA", " Posizione assicurativa territoriale:"},
      {"INPSSEDE", " INPS sede di:"},
      {"INPSMATRICOLA", " Matricola/Posizione contributiva:"}};
  for (const auto& [campo, etichetta] : campi) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("TextEdit") + QString::fromLatin1(campo));
    LegameCampo::lega(e, soggetti_, QString::fromLatin1(campo));
    m.aggiungi(QString::fromUtf8(etichetta), e);
  }
  m.chiudi();
}

// Switches between the product's reduced card and the full one. The set of hidden tabs is emptied
// first, so the method can be called again with either value.
void SchedaSoggetto::impostaConfigurazioneProdotto(bool attiva) {
  configurazioneProdotto_ = attiva;
  nascosteDalProdotto_.clear();
  if (attiva)
    for (const char* nome : kSchedeProdotto)
      if (!shared::RegistroVoci::registrata(QLatin1String(nome)))  // a tab its area fills is shown
        nascosteDalProdotto_.insert(PageControlANAGRAFICA->findChild<QWidget*>(QString::fromLatin1(nome)));
  // The default purchase account has no place in the reduced card; caption and editor go together,
  // or a caption would be left alone.
  for (QWidget* w : {static_cast<QWidget*>(LabelCODICEALFACPDEFAULT), static_cast<QWidget*>(ButtonEditCODICEALFACPDEFAULT)})
    w->setVisible(!attiva);
  // The client category comes with the sector-study tables.
  const bool studiSettore = !attiva || shared::RegistroVoci::registrata(QStringLiteral("btnTabellaStudiSettore"));
  for (QWidget* w : {static_cast<QWidget*>(LabelSS_CLIENTELA), static_cast<QWidget*>(ButtonEditSS_CLIENTELA)})
    w->setVisible(studiSettore);
  applicaVisibilita();
}

// Asks the tab bar and not the page: a page that is not the current one is never visible as a
// widget, even when its tab is.
bool SchedaSoggetto::schedaVisibile(QWidget* pagina) const {
  return PageControlANAGRAFICA->isTabVisible(PageControlANAGRAFICA->indexOf(pagina));
}

// The condition for any change to the subject: an open, writable table that is not empty. The
// buttons check it before they act, because a trailing action can be clicked even where the editor
// itself is read-only.
bool SchedaSoggetto::scrivibile() const {
  return soggetti_ && soggetti_->isActive() && !soggetti_->isReadOnly() && !soggetti_->isEmpty();
}

// A tab shows only when the rule for the subject and the product both allow it. Tabs without a
// rule, such as the contacts, count as allowed, so the product alone can hide them.
void SchedaSoggetto::applicaVisibilita() {
  for (int i = 0; i < PageControlANAGRAFICA->count(); ++i) {
    QWidget* w = PageControlANAGRAFICA->widget(i);
    const bool regola = regole_.value(w, true);
    PageControlANAGRAFICA->setTabVisible(i, regola && !nascosteDalProdotto_.contains(w));
  }
}

// Brings the whole card in line with the current subject, on a change of row, nature or
// categories. The order counts: the rules decide the visible tabs, these decide which tab is
// current, and only that one is loaded.
void SchedaSoggetto::AggiornaPagineSoggetto() {
  if (!soggetti_ || !soggetti_->isActive()) return;
  // The card is built before the sign-in opens the municipalities: the city fields
  // complete from them once they are there, at the first subject shown after.
  if (!comuniCompletati_) {
    shared::DatiMainForm* m = shared::MainForm();
    if (m && m->TableCOMUNIFORLOOKUP.isActive() && m->TableCOMUNIFORLOOKUP.session()) {
      shared::CompletamentoComuniSoggetto(this);
      // Raised only once the municipalities were open, so each earlier call tries again and no
      // later one does.
      comuniCompletati_ = true;
    }
  }
  const bool riga = !soggetti_->isEmpty();
  // Without a row the person page is shown, empty.
  PageControlPERSONA->setCurrentIndex(
      riga && soggetti_->value(QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA GIURIDICA") ? 1 : 0);

  // Without a row every flag and right is false, so the six tabs with a rule are all hidden.
  const VisibilitaSchede v = CalcolaVisibilitaSchede(riga ? LeggiDatiVisibilita(*soggetti_) : DatiVisibilita{});
  regole_[TabSheetPROFESSIONISTA] = v.professionista;
  regole_[TabSheetIMPRESA] = v.impresa;
  regole_[TabSheetDATICONTABILI] = v.contabili;
  regole_[TabSheetSOGGETTIFATTURE] = v.fatture;
  regole_[TabSheetREGISTRO] = v.registro;
  regole_[TabSheetSOGGETTIPRATICHE] = v.pratiche;
  // Must come before the checks below, which ask the tab bar what is visible now.
  applicaVisibilita();

  // The sub-states are read once, the first time the practices tab is there to need them. The
  // blocker keeps the filling from loading the practices, which happens below if that tab is the
  // current one.
  if (schedaVisibile(TabSheetSOGGETTIPRATICHE) && ImageComboBoxSOTTOSTATO->count() == 0) {
    const QSignalBlocker b(ImageComboBoxSOTTOSTATO);
    shared::CaricaComboSottostati(ImageComboBoxSOTTOSTATO, true);
  }
  // A hidden current tab leaves the first visible one active.
  int attiva = PageControlANAGRAFICA->currentIndex();
  if (attiva < 0 || !PageControlANAGRAFICA->isTabVisible(attiva)) {
    for (int i = 0; i < PageControlANAGRAFICA->count(); ++i)
      if (PageControlANAGRAFICA->isTabVisible(i)) {
        attiva = i;
        break;
      }
    // The change of tab would call CaricaPaginaSoggetto through currentChanged, and the call below
    // would then load the same page twice.
    const QSignalBlocker b(PageControlANAGRAFICA);
    PageControlANAGRAFICA->setCurrentIndex(attiva);
  }
  CaricaPaginaSoggetto(PageControlANAGRAFICA->widget(attiva));

  QString loginCorrente;
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableUTENTECORRENTE.isActive())
    loginCorrente = m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString();
  // The address of a subject tied to another user's login can be read but not changed here. If the
  // current user's row is not open the login is empty, and any subject with a login is locked.
  const bool bloccate = riga && EmailBloccate(soggetti_->value(QStringLiteral("LOGIN")).toString(), loginCorrente);
  ButtonEditEMAIL1->setEnabled(!bloccate);
  ButtonEditEMAIL2->setEnabled(!bloccate);
  AggiornaCodiciDestinatario();
  // Disabling the tab widget closes all the editors at once when there is no subject to write to.
  PageControlANAGRAFICA->setEnabled(riga);
  // A disabled label gets no double clicks, so the rename cannot be started on a record that
  // cannot be written.
  LabelCODICE->setEnabled(scrivibile());
}

// Loads what a tab shows beyond its bound fields, when the tab is turned to or when the subject
// changes under it. A tab missing here needs nothing more than its bindings.
void SchedaSoggetto::CaricaPaginaSoggetto(QWidget* p) {
  if (!p || !soggetti_ || !soggetti_->isActive()) return;
  if (p == TabSheetSOGGETTIFATTURE) {
    // The card is built before the sign-in opens the archive, and a year may begin
    // after: the years are read each time the tab shows, the one chosen kept.
    CaricaAnniFatture();
    // Called explicitly because the year combo's signal is ignored while the years are being
    // reloaded.
    FiltraFattureSoggetto();
  } else if (p == TabSheetSOGGETTIPRATICHE) {
    CaricaPratiche();
  } else if (p == TabSheetCAMPILIBERI) {
    AggiornaPulsanteDocumento();
  } else if (p == TabSheetRUOLI) {
    if (shared::MainForm()) rangeSoggetto(shared::MainForm()->TableRUOLI);
  } else if (p == TabSheetDOCUMENTIIDENTITA) {
    if (shared::MainForm()) rangeSoggetto(shared::MainForm()->TableDOCIDENTITA);
  } else if (p == TabSheetPROFESSIONISTA) {
    // The two texts are composed from the record and bound to no field, so they would go on
    // showing the previous subject's policies if they were not rewritten here.
    ButtonEditASSICURAZIONE->setText(shared::ComponiTestoAssicurazione(*soggetti_, false));
    ButtonEditASSICURAZIONESP110->setText(shared::ComponiTestoAssicurazione(*soggetti_, true));
  }
}

// Narrows a detail table to the current subject. With no subject the range is set on -1, a code
// meant to match no row, so the grid does not go on showing the rows of the last one.
void SchedaSoggetto::rangeSoggetto(db::Table& tabella) {
  if (!tabella.isActive()) return;
  tabella.setRange(soggetti_->isEmpty() ? -1 : soggetti_->value(QStringLiteral("CODICE")).toLongLong());
}

void SchedaSoggetto::CaricaTipiDocIdentita() {
  tipiDocumento_.clear();
  db::Session* s = soggetti_ ? soggetti_->session() : nullptr;
  // An archive without this table leaves the map empty, and the type column of the documents grid
  // stays blank.
  if (!s || !s->tableExists(QStringLiteral("TIPIDOCIDENTITA"))) return;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM TIPIDOCIDENTITA ORDER BY IDUNICO"));
  if (!q.open()) return;
  for (; !q.eof(); q.next()) tipiDocumento_.insert(q.value(0).toLongLong(), q.value(1).toString());
}

void SchedaSoggetto::CaricaAnniFatture() {
  // Up to the last line of this method the combo's changes are not the user's, and its slot
  // ignores them.
  caricaAnniInCorso_ = true;
  // The year chosen is remembered by its value and not by its position, since the list may have
  // grown. The first time there is nothing to keep and -1, the entry for all years, is used.
  const QVariant prima = ImageComboBoxANNO->count() > 0 ? ImageComboBoxANNO->currentData() : QVariant(-1);
  ImageComboBoxANNO->clear();
  ImageComboBoxANNO->addItem(QStringLiteral("Tutte"), -1);
  if (db::Session* s = soggetti_ ? soggetti_->session() : nullptr) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI ORDER BY ANNO"));
    if (q.open())
      for (; !q.eof(); q.next()) ImageComboBoxANNO->addItem(QString::number(q.value(0).toInt()), q.value(0).toInt());
  }
  const int i = ImageComboBoxANNO->findData(prima);
  // A year no longer in the list falls back to the first entry, all the years.
  ImageComboBoxANNO->setCurrentIndex(i < 0 ? 0 : i);
  caricaAnniInCorso_ = false;
}

void SchedaSoggetto::FiltraFattureSoggetto() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableFATTURE.isActive() || !soggetti_ || !soggetti_->isActive()) return;
  const qint64 codice = soggetti_->isEmpty() ? -1 : soggetti_->value(QStringLiteral("CODICE")).toLongLong();
  // The combo is empty until the years have been read; its data is then invalid and counts as all
  // the years.
  const int anno = ImageComboBoxANNO->currentData().isValid() ? ImageComboBoxANNO->currentData().toInt() : -1;
  // For all the years the range is on the subject's code alone. For one year the lower and upper
  // bounds are the same pair, as (15, 2020) to (15, 2020), so only that subject's invoices of that
  // year remain.
  if (anno == -1) m->TableFATTURE.setRange(codice);
  else m->TableFATTURE.setRange(QVariantList{codice, anno}, QVariantList{codice, anno});
}

// The description of a sub-state, from a map read in one go at the first request. Otherwise each
// practice row would cost a query. An unknown key gives an empty text, and the caller then keeps
// the name of the state.
QString SchedaSoggetto::descrizioneSottostato(qint64 sottostato) {
  if (!sottostatiLetti_) {
    // Raised before the query, so a failed read is not repeated for each row of the grid.
    sottostatiLetti_ = true;
    if (db::Session* s = soggetti_->session()) {
      db::Query q(s);
      q.setReadOnly(true);
      q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SOTTOSTATI"));
      if (q.open())
        for (; !q.eof(); q.next()) sottostati_.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
  }
  return sottostati_.value(sottostato);
}

// Fills the practices grid in two steps: the subject's practices, filtered by state and sub-state,
// are selected into a memory table, and the rows are then read back from it and copied into the
// model. The selected practice is remembered by key and selected again if it is still there.
void SchedaSoggetto::CaricaPratiche() {
  if (!soggetti_ || !soggetti_->isActive()) return;
  shared::DatiMainForm* m = shared::MainForm();
  db::Session* s = soggetti_->session();
  if (!m || !s) return;
  // From here to the end there is a single way out, which restores the cursor and enables the grid
  // and the combo again. A return added in between would leave them disabled and the wait cursor
  // on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QModelIndex corrente = GridPRATICHE->currentIndex();
  // The key must be taken before the rows are removed just below.
  const qint64 ricorda = corrente.isValid() ? modelloPratiche_->item(corrente.row(), 0)->data(Qt::UserRole + 1).toLongLong() : 0;
  GridPRATICHE->setEnabled(false);
  ComboBoxSTATO->setEnabled(false);
  modelloPratiche_->removeRows(0, modelloPratiche_->rowCount());
  db::Query& query = m->QueryPRATICHE;
  // The query belongs to the main window and is used again at each load, so it is closed before
  // its text and values are replaced. It gets its session the first time it is needed.
  query.close();
  if (!query.session()) shared::PreparaQuery(query, s, m->DatabaseDati());
  QStringList pratiche;
  if (!soggetti_->isEmpty()) shared::ElencoPraticheSoggetto(soggetti_->value(QStringLiteral("CODICE")).toLongLong(), pratiche);
  // With no practices ComponiQueryPratiche would return an empty statement, so the query is
  // skipped and the grid stays empty.
  if (!pratiche.isEmpty()) {
    const bool sottostatoAttivo = ImageComboBoxSOTTOSTATO->property("attivo").toBool();
    // The sub-state counts only while its combo is in use; 0 adds no condition to the query.
    const qint64 sottostato = sottostatoAttivo ? ImageComboBoxSOTTOSTATO->currentData().toLongLong() : 0;
    const QueryPratiche q = ComponiQueryPratiche(pratiche, ComboBoxSTATO->currentIndex(), sottostato);
    query.setSql(q.sql);
    // The number of values changes with the practices and the filters, so those of the previous
    // load are cleared before the new ones are added in order.
    query.clearBinds();
    for (const QVariant& v : q.valori) query.addBind(v);
    QString errore;
    // The composed statement has no INTO clause; the name of the memory table is given here, and
    // the query below reads from it.
    if (!query.selectInto(QStringLiteral("TMPPRAT_1"), &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile leggere le pratiche del soggetto"), errore);
    } else {
      db::Query righe(s);
      // The rows are put in order again as they are read, with the key deciding between practices
      // opened on the same day, so these keep a fixed order from one load to the next.
      righe.setSql(QStringLiteral("SELECT * FROM MEMORY.TMPPRAT_1 ORDER BY DATAAPERTURA DESC, IDUNICO DESC"));
      if (righe.open()) {
        for (; !righe.eof(); righe.next()) {
          const QString stato = righe.value(QStringLiteral("STATO")).toString();
          const QVariant sotto = righe.value(QStringLiteral("SOTTOSTATO"));
          QString testoStato = TestoStatoPratica(stato);
          // A practice in progress that has a sub-state shows the sub-state's description in place
          // of "IN CORSO". With no sub-state, or one without a description, the name of the state
          // stays.
          if (stato == QLatin1String("1") && !sotto.isNull()) {
            const QString d = descrizioneSottostato(sotto.toLongLong());
            if (!d.isEmpty()) testoStato = d;
          }
          QList<QStandardItem*> riga{
              new QStandardItem(shared::TestoValore(u'D', righe.value(QStringLiteral("DATAAPERTURA")))),
              new QStandardItem(righe.value(QStringLiteral("ARCHIVIOPRATICA")).toString()),
              new QStandardItem(testoStato),
              new QStandardItem(righe.value(QStringLiteral("DESCRIZIONEBREVE")).toString()),
              new QStandardItem(righe.value(QStringLiteral("ARCHIVIOSTORICO")).toString()),
              new QStandardItem(sotto.isNull() ? QString() : QString::number(sotto.toLongLong()))};
          // The key travels with the first cell and not in a column of its own; praticaScelta and
          // the reselection below read it from the same role.
          riga[0]->setData(righe.value(QStringLiteral("IDUNICO")).toLongLong(), Qt::UserRole + 1);
          modelloPratiche_->appendRow(riga);
        }
      }
    }
  }
  // A practice that the new filter leaves out, or that belongs to another subject, is not found,
  // and the grid is left without a selection.
  for (int r = 0; r < modelloPratiche_->rowCount(); ++r)
    if (ricorda != 0 && modelloPratiche_->item(r, 0)->data(Qt::UserRole + 1).toLongLong() == ricorda)
      GridPRATICHE->setCurrentIndex(modelloPratiche_->index(r, 0));
  GridPRATICHE->setEnabled(true);
  ComboBoxSTATO->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

// To be called while the grid still lists the deleted practice, because it moves the selection on
// from that row before the reload.
void SchedaSoggetto::RiapriPraticheDopoEliminazione() {
  // The row after the deleted one is the one to show (none after the last).
  const QModelIndex i = GridPRATICHE->currentIndex();
  // With five rows and the third deleted, the fourth is selected first. CaricaPratiche then
  // remembers that one's key and finds it again in third place. After the last row there is none
  // to move to, so nothing is remembered.
  if (i.isValid())
    GridPRATICHE->setCurrentIndex(i.row() + 1 < modelloPratiche_->rowCount() ? modelloPratiche_->index(i.row() + 1, 0)
                                                                             : QModelIndex());
  CaricaPratiche();
}

// Opens the recipient code that goes with the kind of client: the office code for "PA", the
// private one for "PR". With no subject or no kind chosen both stay closed.
void SchedaSoggetto::AggiornaCodiciDestinatario() {
  const QString tipo = soggetti_ && soggetti_->isActive() && !soggetti_->isEmpty()
                           ? soggetti_->value(QStringLiteral("TIPOFATTURAPA")).toString()
                           : QString();
  const CodiciDestinatario c = AbilitazioneCodiciDestinatario(tipo);
  TextEditCODICEIPA->setEnabled(c.codiceIpa);
  TextEditCODICEIPAPRIVATI->setEnabled(c.codicePrivati);
}

void SchedaSoggetto::AggiornaPulsanteDocumento() {
  if (!soggetti_ || !soggetti_->isActive()) return;
  // Without a valid expiry date there is no deadline to enter, so the button is hidden.
  const bool valido = !soggetti_->isEmpty() && soggetti_->value(QStringLiteral("VALIDITADOC")).toDate().isValid();
  ToolButtonAGENDADOC->setVisible(valido);
  // The button is brought up to date before it is enabled, because PulsanteScadenzaDisponibile
  // judges by the state it finds on it.
  if (valido) shared::AggiornaPulsanteScadenza(ToolButtonAGENDADOC, *soggetti_);
  ToolButtonAGENDADOC->setEnabled(PulsanteScadenzaDisponibile(ToolButtonAGENDADOC));
}

// The documents' and practices' pop-ups run the main window's export and estimate;
// the identity documents' pop-up its record commands, which act on the tab shown.
void SchedaSoggetto::collegaMenuGriglie() {
  struct Voce {
    QTableView* griglia;
    const char* nome;
    const char* testo;
    const char* azione;
  };
  // Each line is a grid, the entry's object name, its text and the main window's action it runs.
  // The entries appear in this order, and the texts are read as UTF-8.
  const Voce voci[] = {
      {GridFATTURE, "MenuItemESPORTAEXCELFATTURE", "Esporta elenco fatture in formato Excel ...", "ActionESPORTAINEXCEL"},
      {GridFATTURE, "MenuItemAPPENDIPREVENTIVO", "Appendi preventivo", "ActionAPPENDIPREVENTIVO"},
      {GridPRATICHE, "MenuItemESPORTAEXCELPRATICHE", "Esporta elenco pratiche in formato Excel ...", "ActionESPORTAINEXCEL"},
      {GridDOCUMENTIIDENTITA, "MenuItemAPPENDIDOCIDENTITA", "Appendi", "ActionAPPENDI"},
      {GridDOCUMENTIIDENTITA, "MenuItemELIMINADOCIDENTITA", "Elimina", "ActionELIMINA"},
      {GridDOCUMENTIIDENTITA, "MenuItemVISUALIZZADOCIDENTITA", "Visualizza dettaglio", "ActionVISUALIZZAEDITOR"}};
  for (const Voce& v : voci) {
    // With this policy the grid's pop-up is made of the actions added to it; setting it again for
    // a grid with several entries changes nothing.
    v.griglia->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* a = new QAction(QString::fromUtf8(v.testo), v.griglia);
    a->setObjectName(QLatin1String(v.nome));
    v.griglia->addAction(a);
    // The names are copied because the slot outlives the loop. The grid's name goes along with the
    // action, so the main window knows where the command came from.
    const QString azione = QLatin1String(v.azione), origine = v.griglia->objectName();
    connect(a, &QAction::triggered, this, [azione, origine] { shared::EseguiAzioneMainDa(azione, origine); });
  }
  // A document's row double-clicked opens it, as the main window's "Visualizza editor" does.
  connect(GridFATTURE, &QAbstractItemView::doubleClicked, this, [origine = GridFATTURE->objectName()] {
    shared::EseguiAzioneMainDa(QStringLiteral("ActionVISUALIZZAEDITOR"), origine);
  });
}

// The roles grid's buttons act on the focused cell: its column says which number or address.
void SchedaSoggetto::collegaPulsantiRuoli() {
  GridRUOLI->setContextMenuPolicy(Qt::ActionsContextMenu);
  const std::pair<const char*, const char*> voci[] = {
      {"ActionRUOLICOMPONI", "Componi il numero"}, {"ActionRUOLISKYPE", "Chiama con Skype"},
      {"ActionRUOLIEMAIL", "Scrivi un messaggio"}};
  // The position in the list is the meaning of n: 0 dials, 1 calls with Skype, 2 writes a message.
  // The slot below relies on it.
  for (int n = 0; n < 3; ++n) {
    auto* a = new QAction(QString::fromUtf8(voci[n].second), GridRUOLI);
    a->setObjectName(QLatin1String(voci[n].first));
    GridRUOLI->addAction(a);
    connect(a, &QAction::triggered, this, [this, n] {
      shared::ModelloTabella* m = GridRUOLI->modello();
      const QModelIndex i = GridRUOLI->currentIndex();
      // Without a model, a table or a focused cell there is nothing to act on.
      if (!m || !m->tabella() || !i.isValid()) return;
      const QString campo = m->colonna(i.column()).campo;
      // The mail entry answers only on the e-mail column, the calls only on the telephone ones.
      if ((n == 2) != (campo == QLatin1String("EMAIL"))) return;
      // The button number passed on is 1 for the Skype call only. Dialling and writing both pass
      // 0, and the column's field tells them apart.
      EseguiPulsanteRuolo(*m->tabella(), campo, n == 1 ? 1 : 0);
    });
  }
}

void SchedaSoggetto::aggiungiPulsantiContatto(QLineEdit* editor, const QString& campo) {
  // The field's name decides the buttons: TELUFF1 gets two, dial and Skype, while EMAIL1, PEC,
  // SITOWEB and CONTATTOSKYPE get one. The fax fields match neither test and stay without.
  const bool telefono = campo.startsWith(QLatin1String("TEL")) || campo.startsWith(QLatin1String("CELLULARE"));
  const bool unico = campo.startsWith(QLatin1String("EMAIL")) || campo == QLatin1String("PEC") ||
                     campo == QLatin1String("SITOWEB") || campo == QLatin1String("CONTATTOSKYPE");
  if (!telefono && !unico) return;
  // Adds one button inside the editor. The outer function is used only during this call and may
  // capture by reference; the slot within it stays connected, so it takes its own copies of the
  // editor, the field and the number.
  auto pulsante = [&](int n, QStyle::StandardPixmap figura, const QString& suggerimento) {
    QAction* a = editor->addAction(style()->standardIcon(figura), QLineEdit::TrailingPosition);
    a->setObjectName(editor->objectName() + QStringLiteral("Pulsante%1").arg(n));
    a->setToolTip(suggerimento);
    connect(a, &QAction::triggered, this, [this, editor, campo, n] {
      if (!soggetti_) return;
      // The button takes no focus: the text typed in its field is written first, or
      // the number just typed would not be the one dialled.
      if (LegameCampo* l = LegameCampo::di(editor); l && !l->conferma()) return;
      // The number goes back as given when the button was made, and is 0 for the editors with a
      // single button.
      EseguiPulsanteContatto(*soggetti_, campo, n);
    });
  };
  if (telefono) {
    pulsante(0, QStyle::SP_DialogYesButton, QStringLiteral("Componi il numero"));
    pulsante(1, QStyle::SP_MediaPlay, QStringLiteral("Chiama con Skype"));
  } else {
    pulsante(0, QStyle::SP_ArrowRight, campo == QLatin1String("SITOWEB") ? QStringLiteral("Apri il sito")
                                       : campo == QLatin1String("CONTATTOSKYPE") ? QStringLiteral("Chiama con Skype")
                                                                                 : QStringLiteral("Scrivi un messaggio"));
  }
}

// Asks for a line of text. The chiediTesto function, when set, answers in place of the dialog.
// While an automatic answerer for messages is active no dialog opens, since nobody would close it.
// No value means the question was cancelled, which is different from an empty text confirmed with
// OK.
std::optional<QString> SchedaSoggetto::chiedi(const QString& titolo, const QString& domanda, const QString& iniziale) {
  if (chiediTesto) return chiediTesto(titolo, domanda, iniziale);
  if (shared::RisponditoreMessaggi::attivo()) return std::nullopt;
  bool ok = false;
  const QString t = QInputDialog::getText(this, titolo, domanda, QLineEdit::Normal, iniziale, &ok);
  return ok ? std::optional<QString>(t) : std::nullopt;
}

// Asks for the new code and leaves the checks and the write to RinominaCodiceSoggetto.
void SchedaSoggetto::RinominaCodice() {
  if (!scrivibile()) return;
  const auto nuovo = chiedi(QStringLiteral("Modifica codice soggetto"), QStringLiteral("Digitare il nuovo codice:"),
                            soggetti_->value(QStringLiteral("CODICEUTENTE")).toString());
  if (nuovo) {
    QString errore;
    switch (RinominaCodiceSoggetto(*soggetti_, *nuovo, &errore)) {
      case EsitoRinomina::GiaAssegnato:
        shared::MostraMessaggio(QStringLiteral("Codice già assegnato. Impossibile completare l'operazione"));
        break;
      case EsitoRinomina::Errore:
        shared::MessaggioErrore(QStringLiteral("Impossibile modificare il codice del soggetto"), errore);
        break;
      // A code renamed and a code left as it was both need no message.
      default:
        break;
    }
  }
  // The row is read again whatever the outcome, so the card shows the code as the archive has it.
  soggetti_->refresh();
}

// n counts from 1, as in the field names CAMPO1 to CAMPO5, while the array of captions counts from
// 0.
void SchedaSoggetto::RinominaEtichetta(int n) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableLABEL.isActive() || n < 1 || n > 5) return;
  const QString campo = QStringLiteral("CAMPO%1").arg(n);
  const auto nuovo = chiedi(QStringLiteral("Modifica etichetta campo libero"), QStringLiteral("Digitare la nuova etichetta:"),
                            m->TableLABEL.value(campo).toString());
  // The caption changes only after the label has been written; a cancelled, empty or unchanged
  // text leaves it alone.
  if (nuovo && RinominaEtichettaCampoLibero(m->TableLABEL, campo, *nuovo)) LabelCAMPILIBERI[n - 1]->setText(*nuovo);
}

void SchedaSoggetto::ScegliContoDefault() {
  if (!scrivibile()) return;
  QString codice;
  // A result of 0 or less means that no account was chosen.
  if (shared::EseguiSelectConto(0, &codice, nullptr, nullptr) <= 0) return;
  // Choosing the account already stored writes nothing, so the row is not put into edit for it.
  if (codice == soggetti_->value(QStringLiteral("CODICEALFACPDEFAULT")).toString()) return;
  if (shared::ImpostaValoreCampo(*soggetti_, QStringLiteral("CODICEALFACPDEFAULT"), codice)) soggetti_->post();
}

// Rewrites a typed account in its dotted form and stores it. setText does not fire
// editingFinished, so correcting the text does not call this method again.
void SchedaSoggetto::ValidaContoDefault() {
  if (!scrivibile()) return;
  const QString digitato = ButtonEditCODICEALFACPDEFAULT->text();
  const QString conto = NormalizzaContoDefault(digitato);
  if (conto != digitato) ButtonEditCODICEALFACPDEFAULT->setText(conto);
  // The comparison comes after the rewriting: typing "2201001" over a stored "22.01.001" restores
  // the dots and writes nothing.
  if (conto == soggetti_->value(QStringLiteral("CODICEALFACPDEFAULT")).toString()) return;
  if (shared::ImpostaValoreCampo(*soggetti_, QStringLiteral("CODICEALFACPDEFAULT"), conto)) soggetti_->post();
}

void SchedaSoggetto::ScegliClientelaStudiSettore() {
  // Changing the category takes the right to modify the fees as well as a writable subject, since
  // the tab can be seen with less.
  if (!scrivibile() || !shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloModifica)) return;
  // The table of categories is opened by a function set from outside; as long as there is none the
  // button does nothing.
  if (!eseguiTabellaStudiSettore) return;
  const QString codice = eseguiTabellaStudiSettore();
  // Only a code of exactly six characters is accepted; anything else, an empty text included,
  // leaves the stored category as it was.
  if (codice.size() != 6) return;
  if (shared::ImpostaValoreCampo(*soggetti_, QStringLiteral("SS_CLIENTELA"), codice)) soggetti_->post();
}

void SchedaSoggetto::EliminaClientelaStudiSettore() {
  if (!scrivibile() || !shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloModifica)) return;
  // With no category stored there is nothing to delete, so the question is not asked.
  if (soggetti_->value(QStringLiteral("SS_CLIENTELA")).toString().isEmpty()) return;
  if (!shared::ChiediConfermaOK(
          QStringLiteral("Eliminare la tipologia di cliente associata alla soggetto selezionato?")))
    return;
  if (shared::ImpostaValoreCampo(*soggetti_, QStringLiteral("SS_CLIENTELA"), QString())) soggetti_->post();
}

// Opens the dialog on one of the two policies and then composes its text again whatever the
// dialog's outcome, because the line is not bound to the fields it shows.
void SchedaSoggetto::ModificaAssicurazione(bool secondaPolizza) {
  if (!scrivibile()) return;
  shared::EseguiDatiAssicurazione(*soggetti_, secondaPolizza);
  (secondaPolizza ? ButtonEditASSICURAZIONESP110 : ButtonEditASSICURAZIONE)
      ->setText(shared::ComponiTestoAssicurazione(*soggetti_, secondaPolizza));
}

// Catches the double clicks on the code's caption and on the five free-field captions, the labels
// that installed this filter. Returning true ends the event there; everything else goes on to the
// base class.
bool SchedaSoggetto::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick) {
    if (oggetto == LabelCODICE) {
      RinominaCodice();
      return true;
    }
    for (int i = 0; i < 5; ++i)
      if (oggetto == LabelCAMPILIBERI[i]) {
        // The array counts from 0 and RinominaEtichetta from 1.
        RinominaEtichetta(i + 1);
        return true;
      }
  }
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace subjects
