/*
 * Builds the fee form for surveyors' work: numbered pages of editors bound to table fields, one
 * page or shared page per tariff item. When an item is opened, preparaVoce fills its list from
 * TableGEOVOCI, writes defaults on new lines and shows the controls that item needs. Selecting a
 * list entry sets nNum and moves TableGEOVOCI to the matching row, which rate editors and
 * calculation then read. CalcolaTariffa gathers fields, item options and rates into an InputGeom,
 * hands it to CalcolaTariffaGeom and writes the result. Page order, object names and list texts
 * act as keys throughout, so they must change together.
 */
#include "tariffs/TariffarioGeom.h"

#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "tariffs/CalcoloGeom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tariffs {

namespace {

// Compared letter for letter with list entries, which come from the DESCRIZIONE field of
// TableGEOVOCI. It decides both whether the contour spacing is shown and which tipo the
// calculation gets.
const QString kAltimetrico = QStringLiteral("Rilievo e disegno altimetrico per curve orizz. equidistanti");
// Also matched against list text: it swaps the check boxes on the division page and selects tipo 2
// in CalcolaTariffa.
const QString kFabbricati = QStringLiteral("Divisione patrimoniale di fabbricati");
const QStringList kScaleRilievi{QStringLiteral("1:500"), QStringLiteral("1:1000"), QStringLiteral("1:2000"),
                                QStringLiteral("1:5000")};
const QStringList kNature{QStringLiteral("Pianura"), QStringLiteral("Collina"), QStringLiteral("Montagna")};
// The chosen text itself is stored in DESCRIZIONE2 and passed to the calculation. preparaVoce
// writes the first entry as the default for items 16 and 19, so the spelling must agree there.
const QStringList kStime{QStringLiteral("Stima Analitica"), QStringLiteral("Stima Sommaria"),
                         QStringLiteral("Giudizio di Stima")};
// The threshold appears again as a number in cxDBTextEditExit; the text and that comparison have
// to change together.
const QString kAvvisoImporto =
    QStringLiteral("Per importi minori di 5164,57 euro l'onorario si calcola a vacazione o a discrezione");
// The 5 hectare limit is repeated in cxDBTextEditDIMExit and cxDBTextEditDIMENSIONEExit.
const QString kAvvisoEttari = QStringLiteral("Per superfici fino a 5 ettari l''onorario si calcola a vacazione");

// Child items and the page their id fixes; other children show their parent's page.
int paginaFiglio(int id) {
  switch (id) {
    case 10: return 20;
    case 11: return 19;
    case 12: return 18;
    case 13: return 9;
    // Items that share a page are told apart later by preparaVoce, which shows or hides controls
    // by id. Here 14 keeps the list visible while 15 hides it.
    case 14: case 15: return 10;
    case 16: case 19: return 17;
    case 17: case 18: return 13;
    case 20: return 15;
    case 21: return 16;
    case 22: return 14;
    case 26: return 12;
    case 27: return 11;
    // Not a page number: it tells paginaVoce to fall back on the parent's number.
    default: return -1;
  }
}

// The object name matters beyond styling, since handlers find their widgets with findChild and
// some derive a label's name from it.
QLineEdit* editor(QWidget* p, const QString& nome) {
  auto* e = new QLineEdit(p);
  e->setObjectName(nome);
  return e;
}

}  // namespace

// The base class is built first, because costruisciPagine adds pages and panels to containers that
// belong to it.
TariffarioGeomForm::TariffarioGeomForm(QWidget* parent)
    : FormTariffario(1, QStringLiteral("Tariffario dei Geometri (Legge 144/1949 e successive modifiche ed integrazioni)"),
                     QStringLiteral("GEOTARIFFE"), QStringLiteral("PageControlTARIFFARIO"), parent) {
  setObjectName(QStringLiteral("TariffarioGeomForm"));
  costruisciPagine();
}

TariffarioGeomForm::~TariffarioGeomForm() = default;

// Creates an entry list whose click stores the text in DESCRIZIONE1, reloads the bound editors and
// then adapts the page. Selection made by code does not emit itemClicked, so preparaVoce has to
// call the update itself.
QListWidget* TariffarioGeomForm::lista(QWidget* pagina, const QString& nome) {
  auto* l = new QListWidget(pagina);
  l->setObjectName(nome);
  l->setMaximumHeight(150);
  connect(l, &QListWidget::itemClicked, this, [this, l] {
    // currentItem would be null without a current row, so the test must come before its text is
    // read.
    if (l->currentRow() < 0) return;
    impostaCampo(QStringLiteral("DESCRIZIONE1"), l->currentItem()->text());
    shared::CaricaLegami(this);
    cxDBListBoxClick(l);
  });
  // A double click also posts the pending line, while a single click only changes its field.
  connect(l, &QListWidget::itemDoubleClicked, this, [this] { TableTARIFFARIOTEMP.post(); });
  return l;
}

// Builds a check box and, if spinCampo is given, a percentage beside it that can be edited only
// while the box is ticked. The layout must already be installed on a widget, since that widget
// becomes the parent of both.
QCheckBox* TariffarioGeomForm::casella(QFormLayout* l, const QString& nome, const QString& testo, const QString& campo,
                                       const QString& spinCampo, double massimo, db::Table* tabellaSpin) {
  QWidget* p = l->parentWidget();
  auto* c = new QCheckBox(testo, p);
  c->setObjectName(QStringLiteral("cxDBCheckBox") + nome);
  // An empty campo leaves the box unbound here. The two common increases rely on this, as their
  // LOGIC field depends on the item and is bound in preparaVoce.
  if (!campo.isEmpty()) lega(c, campo);
  if (spinCampo.isEmpty()) {
    l->addRow(c);
  } else {
    auto* s = new QDoubleSpinBox(p);
    s->setObjectName(QStringLiteral("cxDBSpinEdit") + nome);
    s->setRange(0, massimo);
    // Qt shows the special text at the minimum, so a percentage of 0 appears blank instead of as
    // "0 %".
    s->setSpecialValueText(QStringLiteral(" "));
    s->setSuffix(QStringLiteral(" %"));
    s->setEnabled(false);
    lega(s, spinCampo, tabellaSpin);
    // Keyed by the check box's name, which is how CheckBoxClick finds the spin box and how
    // preparaVoce goes through the pairs.
    spinDiCasella_.insert(c->objectName(), s);
    l->addRow(c, s);
  }
  // The clicked signal comes from the user and not from a reload of the binding, so preparaVoce
  // calls CheckBoxClick again once the values are loaded.
  connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
  return c;
}

QComboBox* TariffarioGeomForm::scelta(QWidget* p, const QString& nome, const QStringList& valori) {
  auto* c = new QComboBox(p);
  c->setObjectName(nome);
  c->addItems(valori);
  // Adding entries to an empty combo box selects the first one. Clearing the index keeps an unset
  // field from looking like a choice.
  c->setCurrentIndex(-1);
  return c;
}


// The amount editors on the various pages all bind to the same IMPORTO1 field. The suffix must
// equal the ending of the page's LabelWARNING name where cxDBTextEditExit is connected.
QLineEdit* TariffarioGeomForm::importo(QFormLayout* l, QWidget* p, const QString& suffisso, const QString& didascalia) {
  QLineEdit* e = editor(p, QStringLiteral("cxDBTextEditIMPORTO") + suffisso);
  l->addRow(didascalia, lega(e, QStringLiteral("IMPORTO1")));
  return e;
}

void TariffarioGeomForm::costruisciPagine() {
  // The order of these five calls, and of the pages inside them, sets the page indexes that
  // paginaFiglio and paginaVoce return. A page inserted in the middle would shift the later ones
  // and open the wrong page for their items.
  pagineMisure();
  pagineEstimo();
  pagineRilievi();
  pagineStime();
  pagineMisureTerreni();
  db::Table* voci = &TableVOCI;
  // The two common increases, under every page but 0 and 4.
  PanelAUMENTICOMUNI = new QWidget(areaCondizionale);
  auto* comuni = new QFormLayout(PanelAUMENTICOMUNI);
  PanelURGENZA = new QWidget(PanelAUMENTICOMUNI);
  PanelURGENZA->setObjectName(QStringLiteral("PanelURGENZA"));
  auto* lu = new QFormLayout(PanelURGENZA);
  lu->setContentsMargins(0, 0, 0, 0);
  // The percentage belongs to the item's row in TableVOCI, while the tick belongs to the line.
  // CalcolaTariffa therefore saves a copy of the percentage with the line.
  urgenza_ = casella(lu, QStringLiteral("URGENZA"), QStringLiteral("Urgenza (massimo 25%)"), {}, QStringLiteral("PERC2"), 25, voci);
  PanelCONTRADDITTORIO = new QWidget(PanelAUMENTICOMUNI);
  PanelCONTRADDITTORIO->setObjectName(QStringLiteral("PanelCONTRADDITTORIO"));
  auto* lc = new QFormLayout(PanelCONTRADDITTORIO);
  lc->setContentsMargins(0, 0, 0, 0);
  contraddittorio_ = casella(lc, QStringLiteral("CONTRADDITTORIO"), QStringLiteral("Contraddittorio (20% ÷ 30%)"), {}, QStringLiteral("PERC1"), 30, voci);
  comuni->addRow(PanelURGENZA);
  comuni->addRow(PanelCONTRADDITTORIO);
  areaCondizionale->layout()->addWidget(PanelAUMENTICOMUNI);
}

// Time-based fees, topographic surveys and handovers of farms.
void TariffarioGeomForm::pagineMisure() {
  db::Table* voci = &TableVOCI;
  // Editors bound to this table show and edit the current rate row itself, not a value of the
  // line. The table must stand on the chosen row before the bindings are loaded, which
  // aggiornaVoceLista ensures.
  db::Table* righe = &TableGEOVOCI;
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 1: time-based fees.
  p = aggiungiPagina(QStringLiteral("TabSheetONORARIVACAZIONE"), &l);
  l->addRow(listaDiVoce_[1] = lista(p, QStringLiteral("cxDBListBoxVACAZIONE")));
  l->addRow(QStringLiteral(" Numero ore o frazione di ora: "), lega(editor(p, QStringLiteral("cxDBTextEditORE")), QStringLiteral("NUM1")));
  l->addRow(QStringLiteral(" Tariffa oraria:"), lega(editor(p, QStringLiteral("cxDBTextEditTARIFFAORARIA")), QStringLiteral("IMPORTO1"), righe));
  l->addRow(QStringLiteral(" Numero ore di aiutanti di concetto:"), lega(editor(p, QStringLiteral("cxDBTextEditOREAIUTANTI")), QStringLiteral("NUM2")));
  l->addRow(QStringLiteral(" Tariffa oraria:"), lega(editor(p, QStringLiteral("cxDBTextEditTARIFFAAIUTANTI")), QStringLiteral("IMPORTO2"), righe));
  casella(l, QStringLiteral("DISAGEVOLI"), QStringLiteral("Aumento per condizioni disagevoli"), QStringLiteral("LOGIC1"), QStringLiteral("PERC"), 100, righe);
  // Label and editor carry names because aggiornaVoceLista shows them, with the unit rate below,
  // for the "Frazionamenti" entry alone.
  auto* particelle = new QLabel(QStringLiteral(" Num. nuove particelle risultanti dal frazionamento:"), p);
  particelle->setObjectName(QStringLiteral("LabelPARTICELLE"));
  l->addRow(particelle, lega(editor(p, QStringLiteral("cxDBTextEditPARTICELLE")), QStringLiteral("NUM3")));
  auto* unitaria = new QLabel(QStringLiteral(" Tariffa unitaria:"), p);
  unitaria->setObjectName(QStringLiteral("LabelTARIFFAPARTICELLE"));
  l->addRow(unitaria, lega(editor(p, QStringLiteral("cxDBTextEditTARIFFAPARTICELLE")), QStringLiteral("IMPORTO3"), righe));
  // 2: topographic surveys.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVITOPOGRAFICI"), &l);
  l->addRow(listaDiVoce_[9] = lista(p, QStringLiteral("cxDBListBoxRILIEVI")));
  QLineEdit* dim = editor(p, QStringLiteral("cxDBTextEditDIM"));
  l->addRow(QStringLiteral(" Dimensioni (in ettari) del terreno:"), lega(dim, QStringLiteral("NUM1")));
  connect(dim, &QLineEdit::editingFinished, this, &TariffarioGeomForm::cxDBTextEditDIMExit);
  auto* rid = new QLabel(QStringLiteral(" Rid. (max):"), p);
  rid->setObjectName(QStringLiteral("LabelRIDUZIONE"));
  // Filled by cxDBTextEditDIMExit from the area, and shown after that handler runs only when the
  // area exceeds 25 hectares.
  l->addRow(rid, lega(editor(p, QStringLiteral("cxDBTextEditRIDUZIONE")), QStringLiteral("NUM3")));
  auto* equi = new QLabel(QStringLiteral(" Equidistanza pari a metri (2 m. ÷ 10 m.):"), p);
  equi->setObjectName(QStringLiteral("LabelEQUIDISTANZA"));
  auto* spinEqui = new QDoubleSpinBox(p);
  spinEqui->setObjectName(QStringLiteral("cxDBSpinEditEQUIDISTANZA"));
  spinEqui->setRange(0, 10);
  l->addRow(equi, lega(spinEqui, QStringLiteral("NUM2")));
  l->addRow(QStringLiteral(" Scala:"), lega(scelta(p, QStringLiteral("cxDBComboBoxSCALA"), kScaleRilievi), QStringLiteral("AMMCUR"), voci));
  l->addRow(QStringLiteral(" Natura terreno:"), lega(scelta(p, QStringLiteral("cxDBComboBoxNATURA"), kNature), QStringLiteral("CONDUZIONE"), voci));
  l->addRow(QStringLiteral(" Tipo terreno:"),
            lega(scelta(p, QStringLiteral("cxDBComboBoxTIPOTERRENORILIEVI"),
                        {QStringLiteral("Terreni nudi con fabbricati isolati e rade intersezioni"),
                         QStringLiteral("Terreni paludosi o frastagliati da piantagioni, strade, ecc."),
                         QStringLiteral("Terreni accidentati o difficilmente accessibili")}),
                 QStringLiteral("DESCRIZIONE2")));
  avviso(l, QStringLiteral("LabelWARNINGRILIEVI"), kAvvisoEttari);
  // 3: handovers of farms.
  p = aggiungiPagina(QStringLiteral("TabSheetCONSEGNE"), &l);
  // These texts are compared in cxDBComboBoxTIPOTERRENOPropertiesChange, and the first is the
  // default that preparaVoce writes for item 3.
  auto* terreno = scelta(p, QStringLiteral("cxDBComboBoxTIPOTERRENO"),
                         {QStringLiteral("Pianura a coltura"), QStringLiteral("Collina a coltura"), QStringLiteral("Montagna"),
                          QStringLiteral("Vigneti, frutteti, vivai, boschi ad alto fusto")});
  l->addRow(QStringLiteral(" Tipologia di terreno:"), lega(terreno, QStringLiteral("DESCRIZIONE2")));
  // The activated signal is sent for user choices only, so loading the field does not run the
  // handler. preparaVoce calls it by hand after loading.
  connect(terreno, &QComboBox::activated, this, &TariffarioGeomForm::cxDBComboBoxTIPOTERRENOPropertiesChange);
  // Left empty here because the operations depend on the kind of land; the handler of the land
  // combo box fills them.
  l->addRow(QStringLiteral(" Tipo operazione:"), lega(scelta(p, QStringLiteral("cxDBComboBoxOPERAZIONE"), {}), QStringLiteral("CONDUZIONE"), voci));
  auto* coltura = new QLabel(QStringLiteral(" Tipo coltura:"), p);
  coltura->setObjectName(QStringLiteral("LabelCOLTURA"));
  l->addRow(coltura, lega(scelta(p, QStringLiteral("cxDBComboBoxCOLTURA"), {QStringLiteral("Intensiva"), QStringLiteral("Estensiva")}),
                          QStringLiteral("AMMCUR"), voci));
  QLineEdit* dimConsegne = editor(p, QStringLiteral("cxDBTextEditDIMCONSEGNE"));
  l->addRow(QStringLiteral(" Dimensioni (in ettari) del terreno:"), lega(dimConsegne, QStringLiteral("NUM1")));
  connect(dimConsegne, &QLineEdit::editingFinished, this, [this, dimConsegne] { cxDBTextEditDIMENSIONEExit(dimConsegne); });
  casella(l, QStringLiteral("PERCEXNOVO"), QStringLiteral("Aumento per impostazione ex novo (max 30%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 30);
  avviso(l, QStringLiteral("LabelWARNINGCONSEGNE"), kAvvisoEttari);
}

// The estimates: construction works, estates, sales and leases, discretionary fees.
void TariffarioGeomForm::pagineEstimo() {
  db::Table* voci = &TableVOCI;
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 4: the estimates' group page.
  aggiungiPagina(QStringLiteral("TabSheetESTIMO"), &l, false);
  // 5: construction works.
  p = aggiungiPagina(QStringLiteral("TabSheetCOSTRUZIONI"), &l);
  l->addRow(listaDiVoce_[23] = lista(p, QStringLiteral("cxDBListBoxCOSTRUZIONI1")));
  // The three construction items use one widget, refilled with the rows of the item being opened.
  listaDiVoce_[24] = listaDiVoce_[25] = listaDiVoce_[23];
  // The handler switches on the position of the entry, not its text: 1 is the partial execution
  // and 2 the update. Reordering the entries would change which phases can be ticked.
  auto* opera = scelta(p, QStringLiteral("cxDBComboBoxDESCRIZIONE2"),
                       {QStringLiteral("Esecuzione integrale"), QStringLiteral("Esecuzione non integrale"),
                        QStringLiteral("Aggiornamento di progetto")});
  l->addRow(QStringLiteral(" Tipo di opera:"), lega(opera, QStringLiteral("DESCRIZIONE2")));
  connect(opera, &QComboBox::activated, this, &TariffarioGeomForm::cxDBComboBoxDESCRIZIONE2PropertiesChange);
  QLineEdit* costruzioni = importo(l, p, QStringLiteral("COSTRUZIONI"), QStringLiteral(" Importo lavori:"));
  connect(costruzioni, &QLineEdit::editingFinished, this, [this, costruzioni] { cxDBTextEditExit(costruzioni); });
  casella(l, QStringLiteral("PERCDIRLAV"), QStringLiteral("Aumento per direzione lavori senza assistenza (max 40%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 40);
  casella(l, QStringLiteral("PRESTAZIONIPARZIALI"), QStringLiteral("Aumento per prestazioni parziali (25%)"), QStringLiteral("LOGIC2"));
  fasi_ = new QListWidget(p);
  fasi_->setObjectName(QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"));
  fasi_->setMaximumHeight(150);
  // Stays disabled until cxDBComboBoxDESCRIZIONE2PropertiesChange finds one of the two kinds of
  // work that allow phases.
  fasi_->setEnabled(false);
  l->addRow(fasi_);
  avviso(l, QStringLiteral("LabelWARNINGCOSTRUZIONI"), kAvvisoImporto);
  // 6: administration of estates.
  p = aggiungiPagina(QStringLiteral("TabSheetCONTABILI"), &l);
  l->addRow(QStringLiteral(" Reddito lordo spettante al proprietario:"), lega(editor(p, QStringLiteral("cxDBTextEditREDDITO")), QStringLiteral("IMPORTO1")));
  l->addRow(QStringLiteral(" Incarico:"), lega(scelta(p, QStringLiteral("cxDBComboBoxINCARICO"), {QStringLiteral("Amministrazione"), QStringLiteral("Curatela")}),
                                               QStringLiteral("AMMCUR"), voci));
  auto* tipologia = new QLabel(QStringLiteral(" Tipologia:"), p);
  tipologia->setObjectName(QStringLiteral("LabelTIPOLOGIA"));
  l->addRow(tipologia, lega(scelta(p, QStringLiteral("cxDBComboBoxTIPOLOGIA"),
                                   {QStringLiteral("In conduzione diretta"), QStringLiteral("A mezzadria"), QStringLiteral("In affitto")}),
                            QStringLiteral("CONDUZIONE"), voci));
  // The percentage is kept in PERC1 of TableVOCI, the same field that the CONTRADDITTORIO spin box
  // edits.
  casella(l, QStringLiteral("TENUTACONTI"), QStringLiteral("Tenuta dei conti coloni"), QStringLiteral("LOGIC1"), QStringLiteral("PERC1"), 25, voci);
  // 7: sales and leases.
  p = aggiungiPagina(QStringLiteral("TabSheetCOMPRAVENDITE"), &l);
  importo(l, p, QStringLiteral("COMPRAVENDITE"), QStringLiteral(" Importo:"));
  l->addRow(QStringLiteral(" Tipologia contratto:"), lega(scelta(p, QStringLiteral("cxDBComboBoxCONTRATTO"), {QStringLiteral("Compravendita"), QStringLiteral("Affitto")}),
                                                          QStringLiteral("AMMCUR"), voci));
  // 8: discretionary fees.
  p = aggiungiPagina(QStringLiteral("TabSheetONORARIDISCREZIONE"), &l);
  l->addRow(listaDiVoce_[8] = lista(p, QStringLiteral("cxDBListBoxDISCREZIONE")));
  importo(l, p, QStringLiteral("DISCREZIONE"), QStringLiteral(" Importo:"));
  // Visible for the "Spese" entry only; aggiornaVoceLista switches it.
  casella(l, QStringLiteral("SPESEESENTE"), QStringLiteral("Spese esente"), QStringLiteral("LOGIC1"));
}

// Surveys of built-up areas and buildings, works accounting, testing, dead stock.
void TariffarioGeomForm::pagineRilievi() {
  db::Table* voci = &TableVOCI;
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 9: surveys of built-up areas.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVICENTRIABITATI"), &l);
  l->addRow(listaDiVoce_[13] = lista(p, QStringLiteral("cxDBListBoxRILIEVICENTRIABITATI")));
  QLineEdit* dimCentri = editor(p, QStringLiteral("cxDBTextEditDIMCENTRIABITATI"));
  l->addRow(QStringLiteral(" Dimensioni (in ettari) del terreno:"), lega(dimCentri, QStringLiteral("NUM1")));
  connect(dimCentri, &QLineEdit::editingFinished, this, [this, dimCentri] { cxDBTextEditDIMENSIONEExit(dimCentri); });
  l->addRow(QStringLiteral(" Scala:"), lega(scelta(p, QStringLiteral("cxDBComboBoxSCALACENTRI"), kScaleRilievi), QStringLiteral("AMMCUR"), voci));
  l->addRow(QStringLiteral(" Natura terreno:"), lega(scelta(p, QStringLiteral("cxDBComboBoxNATURACENTRI"), kNature), QStringLiteral("CONDUZIONE"), voci));
  casella(l, QStringLiteral("ALTIMETRICO"), QStringLiteral("Rilievo altimetrico"), QStringLiteral("LOGIC1"));
  // 10: buildings and building land, land divisions.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVOFABBRICATI"), &l);
  // No list is registered for item 15, although it opens this same page. Its lookup in
  // listaDiVoce_ gives null, and preparaVoce hides this widget for it.
  l->addRow(listaDiVoce_[14] = lista(p, QStringLiteral("cxDBListBoxRILIEVOFABBRICATI")));
  auto* scalaFabbr = scelta(p, QStringLiteral("cxDBComboBoxFABBRSCALA"),
                            {QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")});
  l->addRow(QStringLiteral(" Scala:"), lega(scalaFabbr, QStringLiteral("AMMCUR"), voci));
  connect(scalaFabbr, &QComboBox::activated, this, &TariffarioGeomForm::cxDBComboBoxFABBRSCALAExit);
  l->addRow(QStringLiteral(" Superficie (m ²):"), lega(editor(p, QStringLiteral("cxDBTextEditSUPERFICIE")), QStringLiteral("NUM1")));
  // This percentage and the one below share NUM2. They do not meet on screen, because the first is
  // shown for item 15 and the second for one entry of item 14's list.
  casella(l, QStringLiteral("PERCLOTTIZZA"), QStringLiteral("Aumento per lottizzazione (20% ÷ 100%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 100);
  casella(l, QStringLiteral("ALTOVALORE"), QStringLiteral("Aumento discrezionale area fabbricabile ad alto valore"), QStringLiteral("LOGIC2"), QStringLiteral("NUM2"), 100);
  avviso(l, QStringLiteral("LabelWARNINGRILIEVO"), QStringLiteral("Per i prospetti semplici o complessi non è prevista la scala 1:500"));
  // 11: works accounting; 12: testing.
  p = aggiungiPagina(QStringLiteral("TabSheetCONTABILITA"), &l);
  l->addRow(listaDiVoce_[27] = lista(p, QStringLiteral("cxDBListBoxCONTABILITA")));
  importo(l, p, QStringLiteral("CONTABILITA"), QStringLiteral(" Importo o valore dell'opera:"));
  p = aggiungiPagina(QStringLiteral("TabSheetCOLLAUDO"), &l);
  l->addRow(listaDiVoce_[26] = lista(p, QStringLiteral("cxDBListBoxCOLLAUDO")));
  QLineEdit* collaudo = importo(l, p, QStringLiteral("COLLAUDO"), QStringLiteral(" Importo o valore dell'opera:"));
  connect(collaudo, &QLineEdit::editingFinished, this, [this, collaudo] { cxDBTextEditExit(collaudo); });
  avviso(l, QStringLiteral("LabelWARNINGCOLLAUDO"), kAvvisoImporto);
  // 13: dead stock and fire damage.
  p = aggiungiPagina(QStringLiteral("TabSheetSCORTEMORTE"), &l);
  importo(l, p, QStringLiteral("SCORTE"), QStringLiteral(" Valore stimato:"));
  // Shown for item 17 and hidden for item 18, which uses the same page.
  casella(l, QStringLiteral("SOLAMISURA"), QStringLiteral("Riduzione per prestazione di sola misura (-30%)"), QStringLiteral("LOGIC1"));
}

// Leases, divisions, expropriations and estimates.
void TariffarioGeomForm::pagineStime() {
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 14: leases.
  p = aggiungiPagina(QStringLiteral("TabSheetPERIZIEAFFITTI"), &l);
  l->addRow(QStringLiteral(" Tipo di fondo in affitto:"), lega(scelta(p, QStringLiteral("cxDBComboBoxFONDOAFFITTO"), {QStringLiteral("Fondo rustico"), QStringLiteral("Fondo urbano")}),
                                                               QStringLiteral("DESCRIZIONE2")));
  importo(l, p, QStringLiteral("AFFITTI"), QStringLiteral(" Importo o valore dell'opera:"));
  // 15: division of an estate.
  p = aggiungiPagina(QStringLiteral("TabSheetDIVISIONE"), &l);
  l->addRow(listaDiVoce_[20] = lista(p, QStringLiteral("cxDBListBoxDIVISIONE")));
  l->addRow(QStringLiteral(" Tipo di stima:"), lega(scelta(p, QStringLiteral("cxDBComboBoxSTIMADIVISIONE"), kStime), QStringLiteral("DESCRIZIONE2")));
  QLineEdit* divisione = importo(l, p, QStringLiteral("DIVISIONE"), QStringLiteral(" Valore stimato del bene:"));
  connect(divisione, &QLineEdit::editingFinished, this, [this, divisione] { cxDBTextEditExit(divisione); });
  // Hidden when the list entry is the division of buildings, which shows the demolition box in its
  // place.
  casella(l, QStringLiteral("DIVISIONEFRAZ"), QStringLiteral("Aum. terreni molto frazionati, difficoltà di apprezzamento (max 30%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM1"), 30);
  casella(l, QStringLiteral("DEMOLIREDIVISIONE"), QStringLiteral("Fabbricato da demolire"), QStringLiteral("LOGIC2"));
  casella(l, QStringLiteral("ALTROPERITO"), QStringLiteral("Aumento per stime e tipi eseguiti da altro perito"), QStringLiteral("LOGIC3"));
  avviso(l, QStringLiteral("LabelWARNINGDIVISIONE"), kAvvisoImporto);
  // 16: expropriations, information only.
  p = aggiungiPagina(QStringLiteral("TabSheetESPROPRI"), &l);
  // The text is not bound to a field, and voceCalcolata excludes item 21, which opens this page.
  auto* info = new QPlainTextEdit(p);
  info->setObjectName(QStringLiteral("cxMemoESPROPRI"));
  info->setReadOnly(true);
  info->setPlainText(QStringLiteral("Calcolare attraverso le voci per la stima dei fondi rustici, delle aree fabbricabili e dei\n"
                                    "fabbricati. Ricordarsi di calcolare separatamente gli onorari relativi ai valori da espropriare e\n"
                                    "delle parti residue."));
  l->addRow(info);
  // 17: estimates of farms, building land and buildings.
  p = aggiungiPagina(QStringLiteral("TabSheetSTIMAFONDI"), &l);
  l->addRow(QStringLiteral(" Tipo di stima:"), lega(scelta(p, QStringLiteral("cxDBComboBoxSTIMAFONDI"), kStime), QStringLiteral("DESCRIZIONE2")));
  QLineEdit* stima = importo(l, p, QStringLiteral("STIMAFONDI"), QStringLiteral(" Valore stimato del bene:"));
  connect(stima, &QLineEdit::editingFinished, this, [this, stima] { cxDBTextEditExit(stima); });
  // Shown for item 16 with a default of 30; item 19 gets 0 and sees the demolition box instead.
  casella(l, QStringLiteral("DIFFICOLTASTIMA"), QStringLiteral("Aum. terreni molto frazionati, difficoltà di apprezzamento (max 30%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM1"), 30);
  casella(l, QStringLiteral("DEMOLIRE"), QStringLiteral("Fabbricato da demolire"), QStringLiteral("LOGIC2"));
  avviso(l, QStringLiteral("LabelWARNINGSTIMAFONDI"), kAvvisoImporto);
}

// Measurement of farm land, roads and canals, triangulations.
void TariffarioGeomForm::pagineMisureTerreni() {
  db::Table* voci = &TableVOCI;
  db::Table* righe = &TableGEOVOCI;
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 18: measurement of farm land.
  p = aggiungiPagina(QStringLiteral("TabSheetFONDIRUSTICI"), &l);
  l->addRow(QStringLiteral(" Tipo del terreno:"), lega(scelta(p, QStringLiteral("cxDBComboBoxTIPOFONDO"), kNature), QStringLiteral("CONDUZIONE"), voci));
  l->addRow(QStringLiteral(" Numero ettari del fondo"), lega(editor(p, QStringLiteral("cxDBTextEditETTARIFONDO")), QStringLiteral("NUM1")));
  casella(l, QStringLiteral("TERRENOOSTAC"), QStringLiteral("Aum. terreno ostacolato da vegetazione, canali, strade (max 30%)"), QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 30);
  casella(l, QStringLiteral("TERRENOFRASTAG"), QStringLiteral("Aumento terreno frastagliato, scosceso o mal praticabili (max 50%)"), QStringLiteral("LOGIC2"), QStringLiteral("NUM3"), 50);
  casella(l, QStringLiteral("SUPERFICI"), QStringLiteral("Calcolo delle superfici"), QStringLiteral("LOGIC3"));
  casella(l, QStringLiteral("INDTIPOTERRENO"), QStringLiteral("Indicazione tipo terreno"), QStringLiteral("LOGIC4"));
  casella(l, QStringLiteral("INDGRAFICA"), QStringLiteral("Indicazione grafica di piantamenti e colture"), QStringLiteral("LOGIC5"));
  // 19: roads and canals.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVISTRADE"), &l);
  l->addRow(listaDiVoce_[11] = lista(p, QStringLiteral("cxDBListBoxRILIEVISTRADE")));
  l->addRow(QStringLiteral(" Numero di sezioni trasversali:"), lega(editor(p, QStringLiteral("cxDBTextEditSEZIONI")), QStringLiteral("NUM1")));
  l->addRow(QStringLiteral(" Larghezza sezioni trasversali (10 ÷ 50 m.):"), lega(editor(p, QStringLiteral("cxDBTextEditLARGHEZZA")), QStringLiteral("NUM2")));
  l->addRow(QStringLiteral(" Larghezza profili lungitudinali (in ettometri):"), lega(editor(p, QStringLiteral("cxDBTextEditPROFILI")), QStringLiteral("NUM3")));
  l->addRow(QStringLiteral(" Zona dell'intervento:"), lega(scelta(p, QStringLiteral("cxDBComboBoxZONA"), kNature), QStringLiteral("CONDUZIONE"), voci));
  // Both limits of the range are fields of the rate row, so they change with the list entry and
  // CalcolaTariffa passes them on as a1 and a2.
  l->addRow(QStringLiteral(" Da Euro:"), lega(editor(p, QStringLiteral("cxDBTextEditDAEURO")), QStringLiteral("IMPORTO1"), righe));
  l->addRow(QStringLiteral(" A Euro:"), lega(editor(p, QStringLiteral("cxDBTextEditAEURO")), QStringLiteral("IMPORTO2"), righe));
  casella(l, QStringLiteral("PLANIMETRICO"), QStringLiteral("Eseguito anche rilievo planimetrico"), QStringLiteral("LOGIC1"));
  // 20: triangulations and polygonations.
  p = aggiungiPagina(QStringLiteral("TabSheetPOLIGONAZIONI"), &l);
  l->addRow(listaDiVoce_[10] = lista(p, QStringLiteral("cxDBListBoxPOLIGONAZIONI")));
  // The caption is rewritten by aggiornaVoceLista: triangulations tell independent stations from
  // auxiliary ones, while other entries have a single count.
  auto* stazioni = new QLabel(QStringLiteral(" Numero di stazioni:"), p);
  stazioni->setObjectName(QStringLiteral("LabelSTAZIONI"));
  l->addRow(stazioni, lega(editor(p, QStringLiteral("cxDBTextEditSTAZIONI")), QStringLiteral("NUM1")));
  l->addRow(QStringLiteral(" Tariffa unitaria:"), lega(editor(p, QStringLiteral("cxDBTextEditTARIFFASTAZIONI")), QStringLiteral("IMPORTO1"), righe));
  auto* sussidiarie = new QLabel(QStringLiteral(" Numero di stazioni (oper. sussidiaria a rilievi):"), p);
  sussidiarie->setObjectName(QStringLiteral("LabelSTAZIONISUSSIDIARIE"));
  l->addRow(sussidiarie, lega(editor(p, QStringLiteral("cxDBTextEditSTAZIONISUSSIDIARIE")), QStringLiteral("NUM2")));
  auto* tariffaSuss = new QLabel(QStringLiteral(" Tariffa unitaria:"), p);
  tariffaSuss->setObjectName(QStringLiteral("LabelTARIFFASUSSIDIARIE"));
  l->addRow(tariffaSuss, lega(editor(p, QStringLiteral("cxDBTextEditTARIFFASUSSIDIARIE")), QStringLiteral("IMPORTO2"), righe));

}

// Reads the TOTINCR setting and loads the GEO rate tables before opening the item rows. A failed
// load stops here, leaving TableGEOVOCI unopened by this call. The rows open read-only unless
// tariffs may be modified, which also governs the editors bound to them.
bool TariffarioGeomForm::apriTabelleTariffa(QString* errore) {
  lTotIncr = db::scalar(shared::MainForm()->SessionDATA, QStringLiteral("SELECT TOTINCR FROM PARAMETRI")).toBool();
  if (!tabelle_.carica(sistema(), QStringLiteral("GEO"), errore)) return false;
  return shared::ApriTabellaProtetta(TableGEOVOCI, &sistema(), shared::SystemPath, QStringLiteral("GEOVOCI"), {},
                                     {.solaLettura = !tariffeModificabili()});
}

// Adds the rate rows to the tables the base form already lists.
QList<db::Table*> TariffarioGeomForm::tabelleForm() {
  return FormTariffario::tabelleForm() << &TableGEOVOCI;
}

// A top-level item with children opens page 0, and one without children opens the page equal to
// its id, so item 3 gives page 3. A child uses paginaFiglio: item 12 gives 18, whereas item 9 is
// not listed there and gets its parent's number.
int TariffarioGeomForm::paginaVoce(int id, int padre, bool figli) const {
  if (padre == -1) return figli ? 0 : id;
  const int p = paginaFiglio(id);
  return p >= 0 ? p : padre;
}

// Ids outside 1 to 29 have no calculation, nor do 2, 4, 5, 6 and the information-only 21.
bool TariffarioGeomForm::voceCalcolata(int id) const {
  return id >= 1 && id <= 29 && id != 2 && id != 4 && id != 5 && id != 6 && id != 21;
}

void TariffarioGeomForm::nascondiPannelli() {
  nascondiAvvisi();
}

// Writes an option of the item, not of the line, and posts it at once. On a read-only table the
// change is silently skipped, so callers cannot assume that the value was stored.
void TariffarioGeomForm::impostaOpzione(const QString& campo, const QVariant& valore) {
  if (TableVOCI.isReadOnly()) return;
  shared::ImpostaValoreCampo(TableVOCI, campo, valore);
  TableVOCI.post();
}

// The reverse of the record built in CalcolaTariffa, where PERC1 is saved as CONTRAD and PERC2 as
// URGENZA. Without this step a reopened line would show the item's present percentages rather than
// its own.
bool TariffarioGeomForm::ripristinaCalcolo() {
  Record r;
  const bool ok = RipristinaCalcolo(sistema(), TableTARIFFARIOTEMP, &r);
  // The item's increases as they stood when the line was computed.
  impostaOpzione(QStringLiteral("PERC1"), r.value(QStringLiteral("CONTRAD")));
  impostaOpzione(QStringLiteral("PERC2"), r.value(QStringLiteral("URGENZA")));
  return ok;
}

// Fills a list with the descriptions found under one key. The range stays set afterwards, so row n
// of the list is row n of the table, which vaiVoce depends on. With the table closed the list is
// simply left empty.
void TariffarioGeomForm::RiempiListaVoci(QListWidget* l, int chiave) {
  l->clear();
  if (!TableGEOVOCI.isActive()) return;
  TableGEOVOCI.setRange(QVariant(chiave));
  for (bool ok = TableGEOVOCI.first(); ok && !TableGEOVOCI.eof(); ok = TableGEOVOCI.next())
    l->addItem(TableGEOVOCI.value(QStringLiteral("DESCRIZIONE")).toString());
  // Ends on the last row on purpose: preparaVoce reads the default description from the current
  // row right after filling.
  TableGEOVOCI.last();
}

// Moves to row n of the range now in force, counting from 0; a negative n gives the first row. A
// closed or empty table is left untouched.
void TariffarioGeomForm::vaiVoce(int n) {
  if (!TableGEOVOCI.isActive() || TableGEOVOCI.isEmpty()) return;
  TableGEOVOCI.first();
  TableGEOVOCI.moveTo(qMax(0, n));
}

// Gives an empty string when the list is missing or n lies outside it, so comparisons in
// CalcolaTariffa fail quietly and choose the other tipo.
QString TariffarioGeomForm::voceLista(const char* nome, int n) const {
  auto* l = findChild<QListWidget*>(QString::fromLatin1(nome));
  return l && n >= 0 && n < l->count() ? l->item(n)->text() : QString();
}

// Reselects the entry whose text equals the stored DESCRIZIONE1, taking the first if several
// match. Without a match the selection and nNum stay as they are. It passes false for clic, so a
// stored amount is not overwritten.
void TariffarioGeomForm::selezionaDescrizione() {
  if (!listaCorrente_) return;
  const QList<QListWidgetItem*> trovati = listaCorrente_->findItems(testo(QStringLiteral("DESCRIZIONE1")), Qt::MatchExactly);
  if (trovati.isEmpty()) return;
  listaCorrente_->setCurrentItem(trovati.first());
  aggiornaVoceLista(listaCorrente_, false);
}

// Sets up the page for an item, in a fixed order: bind the increases, fill the list, write
// defaults, set visibility, load the editors, then select the entry and enable the spin boxes. The
// later steps read what the earlier ones stored.
void TariffarioGeomForm::preparaVoce(int id, bool ripristinato) {
  ripristinato_ = ripristinato;
  const FlagAumenti f = FlagUrgenzaContraddittorio(id);
  // The flag is the number of the LOGIC field, with 0 meaning that the item lacks this increase. A
  // value of 7, for instance, binds the box to LOGIC7. With 0 the earlier binding is not replaced,
  // but the panel is hidden below.
  if (f.urgenza) shared::LegameCampo::lega(urgenza_, &TableTARIFFARIOTEMP, QStringLiteral("LOGIC%1").arg(f.urgenza));
  if (f.contraddittorio)
    shared::LegameCampo::lega(contraddittorio_, &TableTARIFFARIOTEMP, QStringLiteral("LOGIC%1").arg(f.contraddittorio));
  PanelAUMENTICOMUNI->setVisible(mostraNote(PageControl->currentIndex()));
  listaCorrente_ = listaDiVoce_.value(id);
  // Writes a default on a new line only; a restored line keeps the values it was computed with.
  auto predefinito = [&](const char* campo, const QVariant& v) {
    if (!ripristinato) impostaCampo(QString::fromLatin1(campo), v);
  };
  // Description of the current row, which is the last of the item's rows when RiempiListaVoci has
  // just run.
  auto ultima = [&] {
    return TableGEOVOCI.isActive() && !TableGEOVOCI.isEmpty() ? TableGEOVOCI.value(QStringLiteral("DESCRIZIONE")).toString()
                                                              : QString();
  };
  auto mostra = [&](std::initializer_list<const char*> nomi, bool si) {
    for (const char* n : nomi)
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(si);
  };
  // Shown explicitly because item 15 hides the list it shares a page with, and item 14 may be
  // opened next.
  if (listaCorrente_ && id != 15) {
    RiempiListaVoci(listaCorrente_, id);
    listaCorrente_->show();
  }
  switch (id) {
    case 1: case 8: case 11: case 14: case 20: case 26: case 27:
      predefinito("DESCRIZIONE1", ultima());
      break;
    case 3:
      predefinito("DESCRIZIONE1", QStringLiteral("Consegne, riconsegne, inventari, bilanci di fondi rustici"));
      predefinito("DESCRIZIONE2", QStringLiteral("Pianura a coltura"));
      break;
    case 7: predefinito("DESCRIZIONE1", QStringLiteral("Prestazioni per compravendite, affitti e colonie parziali.")); break;
    case 9:
      predefinito("DESCRIZIONE1", ultima());
      predefinito("DESCRIZIONE2", QStringLiteral("Terreni nudi con fabbricati isolati e rade intersezioni"));
      predefinito("NUM2", 2);
      break;
    case 12:
      // Item 12 has no list, so nothing has set the range for it yet. It is set here and, unlike
      // the items with lists, the first row supplies the description.
      if (TableGEOVOCI.isActive()) {
        TableGEOVOCI.setRange(QVariant(12));
        TableGEOVOCI.first();
        predefinito("DESCRIZIONE1", ultima());
      }
      predefinito("NUM2", 30);
      predefinito("NUM3", 50);
      predefinito("LOGIC3", true);
      predefinito("LOGIC4", true);
      break;
    case 15:
      // Land division has one fixed description, so the list belonging to item 14 on the same page
      // has no use here.
      listaDiVoce_.value(14)->hide();
      predefinito("DESCRIZIONE1", QStringLiteral("Lottizzazioni"));
      break;
    case 16:
    case 19:
      predefinito("DESCRIZIONE1", TableVOCI.value(QStringLiteral("TITOLO")));
      predefinito("DESCRIZIONE2", QStringLiteral("Stima Analitica"));
      predefinito("NUM1", id == 16 ? 30 : 0);
      break;
    case 17: case 18: case 22:
      predefinito("DESCRIZIONE1", TableVOCI.value(QStringLiteral("TITOLO")));
      if (id == 22) predefinito("DESCRIZIONE2", QStringLiteral("Fondo rustico"));
      break;
    case 23: case 24: case 25: {
      predefinito("DESCRIZIONE1", ultima());
      fasi_->clear();
      // The phases sit under the negative key -23. From here on the table's range covers the
      // phases and no longer the item's own rows, so vaiVoce moves among them.
      RiempiListaVoci(fasi_, -23);
      for (int i = 0; i < fasi_->count(); ++i) {
        fasi_->item(i)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Phase i is saved in LOGIC(10 + i), so the third phase, i = 2, is read from LOGIC12. The
        // last field is LOGIC20, hence the limit of i = 10; later phases start unticked.
        const bool segnata = ripristinato && i <= 10 && flag(QStringLiteral("LOGIC%1").arg(10 + i));
        fasi_->item(i)->setCheckState(segnata ? Qt::Checked : Qt::Unchecked);
      }
      // Replaces the description set above with that of the last phase, when there are phases.
      if (!ripristinato && fasi_->count() > 0) impostaCampo(QStringLiteral("DESCRIZIONE1"), fasi_->item(fasi_->count() - 1)->text());
      predefinito("DESCRIZIONE2", QStringLiteral("Esecuzione integrale"));
      predefinito("NUM2", 40);
      // The editors must show the stored values before the next call, because that handler first
      // writes the combo box back to its field. With the two swapped, the previous item's choice
      // could overwrite DESCRIZIONE2.
      shared::CaricaLegami(this);
      cxDBComboBoxDESCRIZIONE2PropertiesChange();
      break;
    }
    default: break;
  }
  // Panels by item.
  mostra({"cxDBCheckBoxPERCLOTTIZZA", "cxDBSpinEditPERCLOTTIZZA"}, id == 15);
  // Hidden at first for each item; selecting the building-land entry in aggiornaVoceLista shows it
  // again.
  mostra({"cxDBCheckBoxALTOVALORE", "cxDBSpinEditALTOVALORE"}, false);
  mostra({"cxDBCheckBoxDEMOLIRE"}, id == 19);
  mostra({"cxDBCheckBoxDIFFICOLTASTIMA", "cxDBSpinEditDIFFICOLTASTIMA"}, id == 16);
  mostra({"cxDBCheckBoxSOLAMISURA"}, id == 17);
  mostra({"LabelTIPOLOGIA", "cxDBComboBoxTIPOLOGIA"}, id == 28);
  PanelCONTRADDITTORIO->setVisible(f.contraddittorio != 0);
  PanelURGENZA->setVisible(f.urgenza != 0);
  // Loads the defaults and restored values into the editors. It has to precede the land handler
  // below, which writes its combo box back before using it.
  shared::CaricaLegami(this);
  if (id == 3) cxDBComboBoxTIPOTERRENOPropertiesChange();
  // The list shows the description's entry, and its rates.
  if (listaCorrente_ && id != 15) {
    selezionaDescrizione();
    // These items need a selected row for their rates or controls, so if the description matched
    // nothing the first entry is taken. The other items keep whatever selezionaDescrizione found.
    if (id == 1 || id == 10 || id == 23) {
      if (listaCorrente_->currentRow() < 0 && listaCorrente_->count() > 0) listaCorrente_->setCurrentRow(0);
      cxDBListBoxClick(listaCorrente_);
    }
  } else if (id == 15) {
    // There is no list to set the index for item 15, and a value left from another item would
    // reach the calculation and the scale check.
    nNum = 0;
  }
  // Ticks loaded by code send no clicked signal, so the enabled state of each percentage is
  // brought into line here.
  for (const QString& nome : spinDiCasella_.keys())
    if (auto* c = findChild<QCheckBox*>(nome)) CheckBoxClick(c);
}

void TariffarioGeomForm::cxDBListBoxClick(QListWidget* l) { aggiornaVoceLista(l, true); }

// Makes the selected entry current: nNum and the table row follow the list, then the controls tied
// to that entry are shown or hidden. clic tells a click from a selection made by code, and matters
// only for the discretionary list.
void TariffarioGeomForm::aggiornaVoceLista(QListWidget* l, bool clic) {
  if (!l || l->currentRow() < 0) return;
  nNum = l->currentRow();
  vaiVoce(nNum);
  const QString voce = l->currentItem()->text();
  auto mostra = [&](std::initializer_list<const char*> nomi, bool si) {
    for (const char* n : nomi)
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(si);
  };
  const QString nome = l->objectName();
  if (nome == QLatin1String("cxDBListBoxDIVISIONE")) {
    mostra({"cxDBCheckBoxDEMOLIREDIVISIONE"}, voce == kFabbricati);
    mostra({"cxDBCheckBoxDIVISIONEFRAZ", "cxDBSpinEditDIVISIONEFRAZ"}, voce != kFabbricati);
  } else if (nome == QLatin1String("cxDBListBoxRILIEVOFABBRICATI")) {
    mostra({"cxDBCheckBoxALTOVALORE", "cxDBSpinEditALTOVALORE"}, voce == QLatin1String("Piante delle aree fabbricabili"));
  } else if (nome == QLatin1String("cxDBListBoxDISCREZIONE")) {
    const bool scorte = voce == QLatin1String("Stima dei danni della grandine su scorte") ||
                        voce == QLatin1String("Stima dei danni di incendi su scorte");
    // On a click the two stock-damage entries copy their rate into IMPORTO1 and the others reset
    // it to 0. When a saved line is reselected this is skipped, which keeps the amount the user
    // had entered.
    if (clic) impostaCampo(QStringLiteral("IMPORTO1"), scorte ? TableGEOVOCI.value(QStringLiteral("IMPORTO1")).toDouble() : 0.0);
    mostra({"cxDBCheckBoxSPESEESENTE"}, voce == QLatin1String("Spese"));
  } else if (nome == QLatin1String("cxDBListBoxRILIEVI")) {
    mostra({"LabelEQUIDISTANZA", "cxDBSpinEditEQUIDISTANZA"}, voce == kAltimetrico);
  } else if (nome == QLatin1String("cxDBListBoxVACAZIONE")) {
    mostra({"LabelPARTICELLE", "cxDBTextEditPARTICELLE", "LabelTARIFFAPARTICELLE", "cxDBTextEditTARIFFAPARTICELLE"},
           voce == QLatin1String("Frazionamenti"));
  } else if (nome == QLatin1String("cxDBListBoxPOLIGONAZIONI")) {
    const bool tri = voce == QLatin1String("Triangolazioni");
    findChild<QLabel*>(QStringLiteral("LabelSTAZIONI"))
        ->setText(tri ? QStringLiteral(" Numero di stazioni (operazione a se stante):") : QStringLiteral(" Numero di stazioni:"));
    mostra({"LabelSTAZIONISUSSIDIARIE", "cxDBTextEditSTAZIONISUSSIDIARIE", "LabelTARIFFASUSSIDIARIE",
            "cxDBTextEditTARIFFASUSSIDIARIE"},
           tri);
  }
  // Last, because the row of TableGEOVOCI has changed and the rate editors must be reloaded from
  // it.
  shared::CaricaLegami(this);
}

void TariffarioGeomForm::CheckBoxClick(QCheckBox* c) {
  // Check boxes without a percentage are not in the map; the lookup gives null for them and
  // nothing happens.
  if (QDoubleSpinBox* s = spinDiCasella_.value(c->objectName())) s->setEnabled(c->isChecked());
}

namespace {
void scriviEditor(QWidget* w) {
  // Pushes the widget's value into its field, so that a handler reading the field next sees what
  // was just typed or chosen. A widget without a binding is skipped.
  if (shared::LegameCampo* b = shared::LegameCampo::di(w)) b->scrivi();
}
}  // namespace

// Stores the amount and shows the page's warning when it is below the threshold: 5000 shows it,
// while 5164.57 or more hides it.
void TariffarioGeomForm::cxDBTextEditExit(QLineEdit* e) {
  scriviEditor(e);
  TableTARIFFARIOTEMP.post();
  const double v = num(QStringLiteral("IMPORTO1"));
  if (v == 0) return;  // the warning keeps its state
  // The name starts with the 19 characters of cxDBTextEditIMPORTO, so what follows is the page
  // suffix: cxDBTextEditIMPORTOCOLLAUDO leads to LabelWARNINGCOLLAUDO.
  if (auto* a = findChild<QLabel*>(QStringLiteral("LabelWARNING") + e->objectName().mid(19))) a->setVisible(v < 5164.57);
}

// Checks the surveyed area and derives the maximum reduction from it. It acts only on page 2 and
// with a non-empty field; otherwise just the warning is hidden.
void TariffarioGeomForm::cxDBTextEditDIMExit() {
  auto* e = findChild<QLineEdit*>(QStringLiteral("cxDBTextEditDIM"));
  auto* avviso = findChild<QLabel*>(QStringLiteral("LabelWARNINGRILIEVI"));
  avviso->hide();
  if (PageControl->currentIndex() != 2 || e->text().trimmed().isEmpty()) return;
  scriviEditor(e);
  const double v = num(QStringLiteral("NUM1"));
  bool riduzione = false;
  // Five hectares or less is outside the percentage tariff, so the warning appears and 6 is stored
  // in place of the typed area. NUM3 is not changed in this branch.
  if (v <= 5) {
    avviso->show();
    impostaCampo(QStringLiteral("NUM1"), 6);
  } else if (v <= 25) {
    impostaCampo(QStringLiteral("NUM3"), 0);
  } else {
    riduzione = true;
    // The reduction goes by bands: 50 hectares give 10, 60 give 15 and 120 give 20. Each upper
    // limit belongs to the lower band.
    impostaCampo(QStringLiteral("NUM3"), v <= 50 ? 10 : v <= 100 ? 15 : 20);
  }
  for (const char* n : {"LabelRIDUZIONE", "cxDBTextEditRIDUZIONE"}) findChild<QWidget*>(QString::fromLatin1(n))->setVisible(riduzione);
  // Brings the replaced area and the new reduction back into the editors, which still show the old
  // values.
  shared::CaricaLegami(this);
}

// Serves the area editors of pages 3 and 9. An area of 5 or less is replaced by 6, so 4 becomes 6
// while 5.5 stays; an empty editor is not written at all.
void TariffarioGeomForm::cxDBTextEditDIMENSIONEExit(QLineEdit* e) {
  auto* avviso = findChild<QLabel*>(QStringLiteral("LabelWARNINGCONSEGNE"));
  avviso->hide();
  if (e->text().trimmed().isEmpty()) return;
  scriviEditor(e);
  if (num(QStringLiteral("NUM1")) <= 5) {
    avviso->show();
    impostaCampo(QStringLiteral("NUM1"), 6);
    shared::CaricaLegami(this);
  }
}

// Stores the scale first, then rejects 1:500 for the list rows 3 and 4 by putting 1:200 back and
// reloading the editor. The test uses nNum, so it depends on the list selection being up to date,
// and on 0 for item 15.
void TariffarioGeomForm::cxDBComboBoxFABBRSCALAExit() {
  auto* c = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxFABBRSCALA"));
  auto* avviso = findChild<QLabel*>(QStringLiteral("LabelWARNINGRILIEVO"));
  avviso->hide();
  scriviEditor(c);
  if (TableVOCI.value(QStringLiteral("AMMCUR")).toString() == QLatin1String("1:500") && (nNum == 3 || nNum == 4)) {
    avviso->show();
    impostaOpzione(QStringLiteral("AMMCUR"), QStringLiteral("1:200"));
    shared::CaricaLegami(this);
  }
}

// Adapts the handover page to the kind of land: the crop type applies to cultivated plain and hill
// only, and the second operation changes for vineyards and woods.
void TariffarioGeomForm::cxDBComboBoxTIPOTERRENOPropertiesChange() {
  auto* terreno = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxTIPOTERRENO"));
  scriviEditor(terreno);
  const QString t = terreno->currentText();
  const bool coltura = t == QLatin1String("Pianura a coltura") || t == QLatin1String("Collina a coltura");
  for (const char* n : {"LabelCOLTURA", "cxDBComboBoxCOLTURA"}) findChild<QWidget*>(QString::fromLatin1(n))->setVisible(coltura);
  auto* operazione = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxOPERAZIONE"));
  // Rebuilding the entries loses the selection, so the stored operation is loaded again at the
  // end.
  operazione->clear();
  operazione->addItems({QStringLiteral("Consegne e Inventari"),
                        t == QLatin1String("Vigneti, frutteti, vivai, boschi ad alto fusto") ? QStringLiteral("Inventari e riass. piante")
                                                                                              : QStringLiteral("Bilanci")});
  if (shared::LegameCampo* b = shared::LegameCampo::di(operazione)) b->carica();
}

// Adapts the phases and the partial-work increase to the kind of work. preparaVoce calls it as
// well, after the phases have been filled and the combo box loaded.
void TariffarioGeomForm::cxDBComboBoxDESCRIZIONE2PropertiesChange() {
  auto* opera = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxDESCRIZIONE2"));
  scriviEditor(opera);
  auto* parziali = findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxPRESTAZIONIPARZIALI"));
  // A phase that is turned off remains checkable but loses its enabled flag, so it is greyed and
  // keeps its tick. Positions beyond the end of the list are ignored, since the number of phases
  // depends on the table.
  auto abilita = [&](std::initializer_list<int> voci, bool si) {
    for (int i : voci)
      if (i < fasi_->count())
        fasi_->item(i)->setFlags(si ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable);
  };
  switch (opera->currentIndex()) {
    case 1:
      fasi_->setEnabled(true);
      // The increase is proposed only for a new line. On an existing one the stored LOGIC2 must
      // survive reopening, as this code also runs from preparaVoce.
      if (lNuovo) {
        abilita({0, 2, 3, 5, 7}, true);
        parziali->setEnabled(true);
        impostaCampo(QStringLiteral("LOGIC2"), true);
      }
      break;
    case 2:
      fasi_->setEnabled(true);
      abilita({0, 2, 3, 7}, false);
      parziali->setEnabled(false);
      impostaCampo(QStringLiteral("LOGIC2"), false);
      break;
    // Full execution, and also no choice at all (index -1): phases do not apply and the
    // partial-work increase is cleared.
    default:
      fasi_->setEnabled(false);
      parziali->setEnabled(false);
      impostaCampo(QStringLiteral("LOGIC2"), false);
      break;
  }
  // LOGIC2 was changed in the record, not in the widget, so the check box has to be reloaded to
  // show it.
  if (shared::LegameCampo* b = shared::LegameCampo::di(parziali)) b->carica();
}

// Collects the input, runs the calculation and stores the outcome. It returns the total, or
// nullopt if the calculation fails, a needed rate is unavailable or the results cannot be written.
std::optional<double> TariffarioGeomForm::CalcolaTariffa(int id) {
  InputGeom in;
  in.voce = id;
  in.nNum = nNum;
  // The branches below go by the item's title, not by its id, so a title in TableVOCI must match
  // these strings exactly. One that matches none leaves tipo and the rates at their initial
  // values.
  const QString t = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  // Takes the rates from the selected row, moving there first because the table may stand
  // elsewhere: nNum = 2 reads the third row. The third rate is read for time-based fees only.
  auto righe = [&](bool tre) {
    vaiVoce(nNum);
    in.a1 = TableGEOVOCI.value(QStringLiteral("IMPORTO1")).toDouble();
    in.a2 = TableGEOVOCI.value(QStringLiteral("IMPORTO2")).toDouble();
    if (tre) in.a3 = TableGEOVOCI.value(QStringLiteral("IMPORTO3")).toDouble();
  };
  const double importo1 = num(QStringLiteral("IMPORTO1"));
  if (t == QLatin1String("ONORARI A VACAZIONE")) {
    in.tipo = voceLista("cxDBListBoxVACAZIONE", nNum) == QLatin1String("Frazionamenti") ? 2 : 1;
    righe(true);
    // The percentage for difficult conditions comes from the rate row and counts only if the line
    // has its box ticked.
    if (flag(QStringLiteral("LOGIC1"))) in.p = TableGEOVOCI.value(QStringLiteral("PERC")).toDouble();
  } else if (t == QLatin1String("Rilievi Topografici")) {
    in.tipo = voceLista("cxDBListBoxRILIEVI", nNum) == kAltimetrico ? 2 : 1;
  } else if (t == QLatin1String("Triangolazioni e poligonazioni")) {
    in.tipo = voceLista("cxDBListBoxPOLIGONAZIONI", nNum) == QLatin1String("Triangolazioni") ? 2 : 1;
    righe(false);
  } else if (t == QLatin1String("Rilievi di strade e canali")) {
    righe(false);
  } else if (t == QLatin1String("Rilievi dei centri abitati")) {
    vaiVoce(nNum);
  } else if (t == QLatin1String("Rilievo di fabbricati e delle aree fabbricabili") ||
             t == QLatin1String("Stima di fondi rustici e delle aree fabbricabili") ||
             t == QLatin1String("Misura e stima delle scorte morte, della legna e delle piante") ||
             t == QLatin1String("Costruzioni rurali, civili e industriale")) {
    // The value of tipo has meaning only together with the item: 1 here covers buildings, farms,
    // dead stock and rural works, each with its own voce.
    in.tipo = 1;
  } else if (t == QLatin1String("Lottizzazioni") || t == QLatin1String("Stime, inventari e consegne di fabbricati") ||
             t == QLatin1String("Stima dei danni prodotti dall'incendio") ||
             t == QLatin1String("Costruzioni stradali e idrauliche e lavori di terra")) {
    in.tipo = 2;
  } else if (t == QLatin1String("Bonifiche")) {
    in.tipo = 3;
  } else if (t == QLatin1String("Divisione patrimoniale")) {
    in.tipo = voceLista("cxDBListBoxDIVISIONE", nNum) == kFabbricati ? 2 : 1;
  } else if (t == QLatin1String("Fondi rustici") || t == QLatin1String("Case di abitazione")) {
    // For these titles the amount entered by the user takes the place of a rate read from the
    // table.
    in.a1 = importo1;
    in.tipo = t == QLatin1String("Fondi rustici") ? 1 : 2;
  } else if (t == QLatin1String("PRESTAZIONI PER COMPRAVENDITE ED AFFITTI")) {
    in.a1 = importo1;
    in.tipo = TableVOCI.value(QStringLiteral("AMMCUR")).toString() == QLatin1String("Compravendita") ? 1 : 2;
  } else if (t == QLatin1String("ONORARI A DISCREZIONE")) {
    in.a1 = importo1;
  }
  in.descrizione2 = testo(QStringLiteral("DESCRIZIONE2"));
  // The arrays start at 0 and the fields at 1, so NUM1 goes to num[0] and IMPORTO3 to importo[2].
  for (int n = 0; n < 3; ++n) {
    in.num[n] = num(QStringLiteral("NUM%1").arg(n + 1));
    in.importo[n] = num(QStringLiteral("IMPORTO%1").arg(n + 1));
  }
  // Unlike num and importo, logic keeps the field's own number: LOGIC1 is logic[1], and index 20
  // must exist.
  for (int n = 1; n <= 20; ++n) in.logic[n] = flag(QStringLiteral("LOGIC%1").arg(n));
  in.ammcur = TableVOCI.value(QStringLiteral("AMMCUR")).toString();
  in.conduzione = TableVOCI.value(QStringLiteral("CONDUZIONE")).toString();
  in.perc1 = TableVOCI.value(QStringLiteral("PERC1")).toDouble();
  in.perc2 = TableVOCI.value(QStringLiteral("PERC2")).toDouble();
  const bool costruzioni = id >= 23 && id <= 25;
  // Texts and ticks are added in step, so the same index in both lists refers to the same phase.
  if (costruzioni)
    for (int i = 0; i < fasi_->count(); ++i) {
      in.fasi << fasi_->item(i)->text();
      in.fasiSpuntate << (fasi_->item(i)->checkState() == Qt::Checked);
    }
  in.totIncr = lTotIncr;
  const EsitoGeom e = CalcolaTariffaGeom(in, tabelle_);
  // The availability check runs only after a successful calculation, and either failure leaves
  // before anything is written.
  if (!e.calcolato || !tariffaDisponibile(e.mancante)) return std::nullopt;
  // The item's two percentages are stored with the line, because they may change in TableVOCI
  // later; ripristinaCalcolo reads them back under these names.
  Record extra{{QStringLiteral("ESENTE"), e.esente},
               {QStringLiteral("CONTRAD"), in.perc1},
               {QStringLiteral("URGENZA"), in.perc2}};
  // The counterpart of the loading in preparaVoce: the third phase goes to LOGIC12 and nothing is
  // written beyond LOGIC20. Only ticked phases are added to the record.
  for (int i = 0; costruzioni && i < in.fasiSpuntate.size() && 10 + i <= 20; ++i)
    if (in.fasiSpuntate.at(i)) extra.insert(QStringLiteral("LOGIC%1").arg(10 + i), true);
  if (!scriviRisultati({testo(QStringLiteral("DESCRIZIONE1")), e.descrizione2}, e.totale, e.testo, 9, extra))
    return std::nullopt;
  return e.totale;
}

// Entry point for callers, who need not know the form class; the common EseguiCalculatore template
// does the work for this form type.
bool EseguiTariffarioGeom(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioGeomForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
