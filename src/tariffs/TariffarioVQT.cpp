/*
 * Builds a tabbed calculator for tariff code 8 from the tables PagineVQT, ControlliVQT,
 * GruppiVQT-style headings and CoppieVQT, and turns what is entered into an amount. The editors
 * are bound to a scratch record (TableTARIFFARIOTEMP) or to the item's row (TableVOCI), and the
 * input rules read and write those records, then reload the editors. On an item's entry
 * preparaVoce adapts the page, fills the lists and applies the enabling rules; CalcolaTariffa then
 * packs records, lists and grids into a ContestoVQT and passes it to CalcolaTariffaVQT. Widgets
 * are found by page number and field name through controlli_, lists and grids by object name. nNum
 * and rangeCorrente_ carry the chosen row between list and calculation, so a list must be filled
 * before a row is chosen or a tick restored in it.
 */
#include "tariffs/TariffarioVQT.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/LegamiCampi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tariffs {

using namespace vqt;

namespace {

// The pages' numbers the rules name.
constexpr int kPaginaRilievi = 2, kPaginaConsegne = 3, kPaginaCostruzioni = 5, kPaginaContabili = 6,
              kPaginaCentriAbitati = 9, kPaginaFabbricati = 10, kPaginaCollaudo = 12, kPaginaStimaFondi = 17,
              kPaginaPoligonazioni = 20, kPaginaSuccessioni = 42, kPaginaRimborsi = 44, kPaginaRimborsiBis = 45,
              kPaginaSicurezza = 46, kPaginaMedicoRelazione = 52, kPaginaAnimali = 53, kPaginaCostruzioniDM = 55,
              kPaginaSpeseArt15 = 56;

// Builds the 126 numbered field names of the scratch record, from DESCRIZIONE1 to MEMO3, plus
// PERCSPESE. pulisciInput clears exactly these and contesto copies exactly these, so a field left
// out here keeps its old value between items and never reaches the calculation.
QStringList campiLunghi() {
  QStringList l;
  auto g = [&l](const char* n, int a) {
    for (int i = 1; i <= a; ++i) l << QString::fromLatin1(n) + QString::number(i);
  };
  g("DESCRIZIONE", 10);
  g("NUM", 10);
  g("IMPORTO", 37);
  g("PERC", 3);
  g("LOGIC", 20);
  g("LOGICSPESE", 2);
  g("TEMPL", 8);
  g("TEMPN", 30);
  g("TEMPA", 2);
  g("MEMO", 3);
  l << QStringLiteral("PERCSPESE");
  return l;
}

// The type of a field is told from its prefix alone. TEMPA is text, while TEMPL is a flag and
// TEMPN a number, so the fifth letter matters.
bool testuale(const QString& c) {
  return c.startsWith(QLatin1String("DESCRIZIONE")) || c.startsWith(QLatin1String("MEMO")) || c.startsWith(QLatin1String("TEMPA"));
}
// The LOGIC prefix also catches LOGICSPESE1 and LOGICSPESE2. costruisciCampo uses this test to
// choose a check box, pulisciInput to choose false as the empty value.
bool logico(const QString& c) { return c.startsWith(QLatin1String("LOGIC")) || c.startsWith(QLatin1String("TEMPL")); }

// A guarded pointer: when the parent window destroys the form, this turns null by itself and the
// next run builds a new one.
QPointer<TariffarioVQTForm> gFinestra;
// The main form data the window was built for. It is compared by address and not dereferenced, so
// it may outlive what it points to.
const shared::DatiMainForm* gDatiFinestra = nullptr;

}  // namespace

// The pages are built first, then the expense group is put under them and the extra caption among
// the buttons. The registrations model must exist before costruisciPagine, which builds the tree
// for the successions page.
TariffarioVQTForm::TariffarioVQTForm(QWidget* parent)
    : FormTariffario(8, QStringLiteral("Orientamento tariffario del Collegio dei Geometri di Ostrenia e Provincia"),
                     QStringLiteral("VQT_GEOTARIFFE"), QStringLiteral("PageControlTARIFFARIO"), parent) {
  setObjectName(QStringLiteral("TariffarioVQTForm"));
  resize(1180, 720);
  volture_ = new QStandardItemModel(0, 2, this);
  volture_->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("N. di particelle")});
  costruisciPagine();

  cxGroupBoxSPESE = new QGroupBox(QStringLiteral(" Rimborso spese art.4 del D.M. 25/3/66 "), areaCondizionale);
  cxGroupBoxSPESE->setObjectName(QStringLiteral("cxGroupBoxSPESE"));
  auto* spese = new QHBoxLayout(cxGroupBoxSPESE);
  auto* casella = new QCheckBox(QStringLiteral("Percentuale rimborso spese"), cxGroupBoxSPESE);
  casella->setObjectName(QStringLiteral("cxDBCheckBoxSPESE"));
  auto* perc = new QDoubleSpinBox(cxGroupBoxSPESE);
  perc->setObjectName(QStringLiteral("cxDBSpinEditSPESE"));
  perc->setLocale(shared::LocaleItaliano());
  perc->setRange(0, 100);
  // Disabled at the start to match an unticked box; the toggled connection below and
  // applicaCoppie(-1) keep the two in step afterwards.
  perc->setEnabled(false);
  auto* etichettaPerc = new QLabel(QStringLiteral(" Rimborso spese (%):"), cxGroupBoxSPESE);
  etichettaPerc->setBuddy(perc);
  spese->addWidget(lega(casella, QStringLiteral("LOGICSPESE1")));
  spese->addWidget(etichettaPerc);
  spese->addWidget(lega(perc, QStringLiteral("PERCSPESE")));
  spese->addStretch(1);
  // toggled fires also when the box is set from the record, so loading a stored percentage enables
  // the spin edit without a click.
  connect(casella, &QCheckBox::toggled, perc, &QWidget::setEnabled);
  areaCondizionale->layout()->addWidget(cxGroupBoxSPESE);

  LabelPanelRovivVACAZIONI = new QLabel(PanelBUTTONS);
  LabelPanelRovivVACAZIONI->setObjectName(QStringLiteral("LabelPanelRovivVACAZIONI"));
  // Placed by the position of the total's label rather than by a fixed index, so the caption stays
  // right after the total even if other widgets are added before it.
  pulsanti_->insertWidget(pulsanti_->indexOf(cxLabelTOTALE) + 1, LabelPanelRovivVACAZIONI);
  // Tooltip events reach the tree's viewport, not the tree itself, so the filter that shows
  // clipped titles has to sit there.
  cxDBTreeListTARIFFARIO->viewport()->installEventFilter(this);
  cxDBTreeListTARIFFARIO->setMouseTracking(true);
}

TariffarioVQTForm::~TariffarioVQTForm() = default;

// Prepares the reused window for one run and must come before exec(). lResult goes back to false
// here, otherwise a cancelled run would report the outcome of the run before.
void TariffarioVQTForm::imposta(qint64 idTariffa, bool nuovo, bool standAlone) {
  nIDTariffa = idTariffa;
  lNuovo = nuovo;
  lResult = false;
  riprendiAlProssimoIngresso();
  // "Calcola" takes the place of "Importa" for the stand-alone use.
  for (QPushButton* b : {SpeedButtonCALCOLA, ButtonANNULLA, ButtonIMPORTA}) pulsanti_->removeWidget(b);
  const QList<QPushButton*> ordine = standAlone ? QList<QPushButton*>{ButtonANNULLA, ButtonIMPORTA, SpeedButtonCALCOLA}
                                                : QList<QPushButton*>{SpeedButtonCALCOLA, ButtonANNULLA, ButtonIMPORTA};
  // addWidget appends at the end of the row, so taking the three buttons out and adding them again
  // in the wanted sequence is what reorders them.
  for (QPushButton* b : ordine) pulsanti_->addWidget(b);
  ButtonIMPORTA->setVisible(!standAlone);
}

// --- The pages -------------------------------------------------------------------

QWidget* TariffarioVQTForm::costruisciCampo(QWidget* padre, int pagina, const QString& campo, QString* didascalia) {
  // Builds the editor for one field and registers it under page and field name. The kind is
  // decided in order: a combo when choices are listed, a check box for flags, a memo, a spin edit
  // when there is a range or a spin name, and a line edit for the rest.
  const ControlloVQT* c = ControlloDi(pagina, campo);
  // Without a name of its own the control gets one made of cxDBEdit, the page's name from its
  // ninth character on, and the field. The page part keeps the same field on two pages from
  // sharing an object name.
  const QString nome = c && *c->nome ? QString::fromLatin1(c->nome)
                                     : QStringLiteral("cxDBEdit") + QString::fromLatin1(PagineVQT().at(pagina).nome).mid(8) + campo;
  *didascalia = c ? QString::fromUtf8(c->didascalia) : QString();
  QWidget* w = nullptr;
  db::Table* tabella = nullptr;
  // These two fields belong to the item's row, so they are bound to TableVOCI; for the others the
  // null table is passed on to lega.
  if (campo == QLatin1String("AMMCUR") || campo == QLatin1String("CONDUZIONE")) tabella = &TableVOCI;
  if (c && !c->scelte.isEmpty()) {
    auto* combo = new QComboBox(padre);
    combo->addItems(c->scelte);
    // A filled combo would otherwise show its first entry, which looks like a choice the user has
    // not made.
    combo->setCurrentIndex(-1);
    w = combo;
  } else if (logico(campo)) {
    w = new QCheckBox(*didascalia, padre);
    // As wide as its caption: a box stretched over the row would tick on a click in the blank.
    w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // clicked answers to the user only, not to setChecked. Values loaded from the record therefore
    // do not run the pair rule, and preparaVoce has to call applicaCoppie itself.
    connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, w] { CheckBoxClick(static_cast<QCheckBox*>(w)); });
  } else if (campo.startsWith(QLatin1String("MEMO"))) {
    auto* m = new QPlainTextEdit(padre);
    // A fixed height: a memo that could grow would spread the page's rows apart.
    m->setFixedHeight(60);
    m->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    w = m;
  } else {
    // Looks for the pair whose figure is this field on this page; its limits become the range of
    // the spin edit.
    const CoppiaVQT* coppia = nullptr;
    for (const CoppiaVQT& k : CoppieVQT())
      if (k.pagina == pagina && campo == QLatin1String(k.valore)) coppia = &k;
    if ((coppia && coppia->massimo > 0) || nome.startsWith(QLatin1String("cxDBSpinEdit"))) {
      auto* s = new QDoubleSpinBox(padre);
      s->setLocale(shared::LocaleItaliano());
      s->setDecimals(2);
      // A pair's maximum of 0 means no upper limit of its own. A pair with minimum 1 and maximum 0
      // gives 1 to 99999, one with 1 and 50 gives 1 to 50, and a spin edit without a pair gets 0
      // to 99999.
      s->setRange(coppia ? coppia->minimo : 0, coppia && coppia->massimo > 0 ? coppia->massimo : 99999);
      w = s;
    } else {
      auto* e = new QLineEdit(padre);
      // NUM and TEMPN show 0 as an empty field (TestoCampoNumerico): a shown value, not a typed one.
      if (campo.startsWith(QLatin1String("NUM")) || campo.startsWith(QLatin1String("TEMPN")))
        connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
          // setText resets the modified flag and typing sets it, so a loaded 0 is blanked while a
          // 0 typed by the user stays. clear() emits textChanged again, but with an empty text, so
          // the handler does not loop.
          if (!e->isModified() && t == QLatin1String("0")) e->clear();
        });
      w = e;
    }
  }
  w->setObjectName(nome);
  // CheckBoxClick reads this property to know the page, because the same field name can occur on
  // several pages.
  w->setProperty("paginaVQT", pagina);
  controlli_[pagina].insert(campo, w);
  return lega(w, campo, tabella);
}

// Builds a two-column grid with its own model and files both under the given name. That name is
// the key by which the menu actions, RipristinaDatiVQT and contesto find the grid again.
void TariffarioVQTForm::costruisciGriglia(QWidget* pagina, QLayout* l, const QString& nome, const QStringList& colonne) {
  auto* modello = new QStandardItemModel(0, int(colonne.size()), this);
  modello->setHorizontalHeaderLabels(colonne);
  auto* vista = new QTableView(pagina);
  vista->setObjectName(nome);
  vista->setModel(modello);
  vista->setItemDelegate(DelegatoNumeriVQT(vista));
  // The expense grids' second column holds amounts; the paper requests' grid a count of parcels.
  if (nome != QLatin1String("cxGridDOMVOLTURATableView1")) vista->setItemDelegateForColumn(1, DelegatoNumeriVQT(vista, false, true));
  vista->setLocale(shared::LocaleItaliano());  // the cells' numbers shown with a comma
  vista->horizontalHeader()->setStretchLastSection(true);
  vista->setColumnWidth(0, 320);  // the description readable, the amount beside it
  vista->setContextMenuPolicy(Qt::CustomContextMenu);
  vista->setToolTip(QStringLiteral("Nessun record inserito. Usare la funzione Appendi associata al tasto dx del mouse."));
  // eventFilter passes the viewport's events to rotellaGriglia before any other handling.
  vista->viewport()->installEventFilter(this);
  connect(vista, &QWidget::customContextMenuRequested, this, [this, vista, nome](const QPoint& p) {
    QMenu menu(vista);
    QAction* appendi = menu.addAction(QStringLiteral("Appendi"));
    QAction* elimina = menu.addAction(QStringLiteral("Elimina"));
    // exec returns null when the menu is closed without a choice, and then neither comparison
    // below matches.
    QAction* scelta = menu.exec(vista->viewport()->mapToGlobal(p));
    if (scelta == appendi) AppendiRigaGriglia(nome);
    if (scelta == elimina) EliminaRigheGriglia(nome);
  });
  viste_.insert(nome, vista);
  griglie_.insert(nome, modello);
  l->addWidget(vista);
}

// Adds the lists and grids that only some pages have. A page without any leaves the layout empty,
// which costruisciPagine takes as the sign to drop the container.
void TariffarioVQTForm::costruisciElenchi(int pagina, QWidget* contenitore, QLayout* l) {
  // `dove`: the layout that takes the caption and the list (the page's column by default).
  auto lista = [&](const QString& nome, bool spunte, const QString& didascalia, QLayout* dove = nullptr) {
    if (!dove) dove = l;
    auto* etichetta = new QLabel(didascalia, contenitore);
    dove->addWidget(etichetta);
    auto* w = new QListWidget(contenitore);
    w->setObjectName(nome);
    w->setMaximumHeight(spunte ? 110 : 150);
    etichetta->setBuddy(w);
    liste_.insert(nome, w);
    dove->addWidget(w);
    if (!spunte) {
      // The list of the item's rows is the page's input of DESCRIZIONE2.
      etichette_.insert(w, etichetta);
      // Registered as an ordinary input, the list is shown, hidden and captioned by
      // mostraInputVoce like the editors. costruisciPagine leaves such fields out of its own loop,
      // so no second widget replaces this entry.
      controlli_[pagina].insert(QStringLiteral("DESCRIZIONE2"), w);
      if (const ControlloVQT* c = ControlloDi(pagina, QStringLiteral("DESCRIZIONE2"))) etichetta->setText(QString::fromUtf8(c->didascalia));
      // One click stores the row's text and position in the record being edited; a double click
      // also posts the record.
      connect(w, &QListWidget::itemClicked, this, [this, w] { cxDBListBoxClick(w); });
      connect(w, &QListWidget::itemDoubleClicked, this, [this] { AggiornaValore(); });
    }
    return w;
  };
  if (pagina == kPaginaCostruzioni) lista(QStringLiteral("cxDBListBoxCOSTRUZIONI1"), false, QStringLiteral(" Categoria dell'opera:"));
  if (pagina == kPaginaSicurezza) {
    lista(QStringLiteral("cxDBListBoxSICUREZZA"), false, QStringLiteral(" Categoria:"));
    lista(QStringLiteral("cxCheckListBoxSICUREZZA"), true, QStringLiteral(" Fasi:"));
    lista(QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC"), true, QStringLiteral(" Maggiorazioni:"));
  }
  if (pagina == kPaginaCostruzioniDM) {
    lista(QStringLiteral("cxDBListBoxPROGDLLBASE"), false, QStringLiteral(" Categoria:"));
    // The four phases' lists two by two: one under the other they would make the window
    // taller than a laptop's screen.
    auto* fasi = new QWidget(contenitore);
    auto* griglia = new QGridLayout(fasi);
    griglia->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> elenchi[] = {{"cxCheckListBoxCOSTRDMPROGPREL", " Progettazione preliminare:"},
                                                           {"cxCheckListBoxCOSTRDMPROGDEF", " Progettazione definitiva:"},
                                                           {"cxCheckListBoxCOSTRDMPROGESEC", " Progettazione esecutiva:"},
                                                           {"cxCheckListBoxCOSTRDMPROGDIRLAVORI", " Direzione dei lavori:"}};
    for (int k = 0; k < 4; ++k) {
      auto* cella = new QVBoxLayout;
      // Row k / 2 and column k % 2 place the lists 0 to 3 at (0,0), (0,1), (1,0) and (1,1).
      griglia->addLayout(cella, k / 2, k % 2);
      lista(QString::fromLatin1(elenchi[k].first), true, QString::fromUtf8(elenchi[k].second), cella);
    }
    l->addWidget(fasi);
    auto* torna = new QLabel(QStringLiteral("<a href=\"#\"> Preleva importo dal progetto </a>"), contenitore);
    torna->setObjectName(QStringLiteral("LabelTORNA"));
    connect(torna, &QLabel::linkActivated, this, [this] { LabelTORNAClick(); });
    l->addWidget(torna);
  }
  if (pagina == kPaginaSuccessioni) {
    costruisciGriglia(contenitore, l, QStringLiteral("cxGridDOMVOLTURATableView1"),
                      {QStringLiteral("Descrizione voltura"), QStringLiteral("Numero particelle")});
    costruisciAlbero(contenitore, l);
  }
  if (pagina == kPaginaRimborsi)
    costruisciGriglia(contenitore, l, QStringLiteral("cxGridTableViewRIMBORSOSPESE"), {QStringLiteral("Descrizione"), QStringLiteral("Importo")});
  if (pagina == kPaginaRimborsiBis)
    costruisciGriglia(contenitore, l, QStringLiteral("cxGridTableViewRIMBORSOSPESEBIS"),
                      {QStringLiteral("Descrizione"), QStringLiteral("Importo")});
  if (pagina == kPaginaSpeseArt15)
    costruisciGriglia(contenitore, l, QStringLiteral("cxGridRIMBORSOSPESENONIMPONIBILITableView"),
                      {QStringLiteral("Descrizione spesa"), QStringLiteral("Importo")});
}

// Builds the pages from the tables, then attaches the warnings and the rules. The order is fixed:
// the warnings need the pages' layouts, and the rules look up controls that must already be in
// controlli_.
void TariffarioVQTForm::costruisciPagine() {
  const QVector<PaginaVQT>& pagine = PagineVQT();
  // Index 0 is skipped, so a page's number in the tables is also its index in PageControl; the
  // kPagina constants and PageControl->widget() rely on this.
  for (int n = 1; n < pagine.size(); ++n) {
    const PaginaVQT& p = pagine.at(n);
    QFormLayout* l = nullptr;
    QWidget* w = aggiungiPagina(QString::fromLatin1(p.nome), &l, true);
    // This must run before the other inputs are created: at this point findChild can only meet a
    // line edit that aggiungiPagina has made.
    if (auto* d = w->findChild<QLineEdit*>()) d->setReadOnly(true);
    QStringList campi = CampiPagina(p);
    campi.removeAll(QStringLiteral("DESCRIZIONE1"));
    for (const QString& a : QString::fromLatin1(p.albero).split(QLatin1Char(' '), Qt::SkipEmptyParts)) campi << a;
    // The fields in order, over the inner page control's tabs when the page has one.
    const int schede = std::max(1, p.schede);
    QTabWidget* interne = nullptr;
    if (p.schede > 0) {
      interne = new QTabWidget(w);
      interne->setObjectName(QString::fromLatin1(p.nomeSchede));
      l->addRow(interne);
    }
    // A field a list of the page stands for has no editor of its own.
    campi.erase(std::remove_if(campi.begin(), campi.end(),
                               [n](const QString& c) {
                                 const ControlloVQT* k = ControlloDi(n, c);
                                 return k && QString::fromLatin1(k->nome).startsWith(QLatin1String("cxDBListBox"));
                               }),
                campi.end());
    // The inputs in the order of their captions' table: the work's description first,
    // each count beside its price, each option beside its figure.
    auto ordine = [n](const QString& campo) {
      if (campo == QLatin1String("MEMO1")) return -1;
      const QVector<ControlloVQT>& t = ControlliVQT();
      for (int k = 0; k < t.size(); ++k)
        if (t.at(k).pagina == n && campo == QLatin1String(t.at(k).campo)) return k;
      return int(t.size());
    };
    // The sort is stable because fields missing from the captions' table share the same last rank;
    // they keep the order in which the page lists them.
    std::stable_sort(campi.begin(), campi.end(), [&](const QString& a, const QString& b) { return ordine(a) < ordine(b); });
    // Rounded up so that the inputs fit in the tabs available: 10 inputs over 3 tabs give 4 for
    // each tab, split as 4, 4 and 2.
    const int perScheda = int(std::ceil(double(campi.size()) / schede));
    QFormLayout* corrente = nullptr;
    QWidget* contenuto = nullptr;
    QHash<const GruppoVQT*, QFormLayout*> gruppi;
    // The second condition lets a page with no inputs through once, so that it still gets its
    // scroll area; the break inside then ends the loop before an input is read.
    for (int i = 0; i < campi.size() || (i == 0 && !corrente); ++i) {
      // A new tab opens at each multiple of perScheda. With 10 inputs over 3 tabs that is at i = 4
      // and i = 8, besides the first one at i = 0.
      if (!corrente || (interne && perScheda > 0 && i % perScheda == 0 && i / perScheda < schede && i > 0)) {
        auto* scorri = new QScrollArea(w);
        scorri->setWidgetResizable(true);
        scorri->setFrameShape(QFrame::NoFrame);
        contenuto = new QWidget(scorri);
        corrente = new QFormLayout(contenuto);
        scorri->setWidget(contenuto);
        if (interne)
          interne->addTab(scorri, QStringLiteral("Parte %1/%2").arg(interne->count() + 1).arg(schede));
        else
          l->addRow(scorri);
      }
      if (i >= campi.size()) break;
      // The inputs of a group sit under its heading.
      QFormLayout* riga = corrente;
      QWidget* dentro = contenuto;
      // A group's box is created at its first input and later inputs of the same group join it,
      // even when others came between them or a new tab has been opened since.
      if (const GruppoVQT* g = GruppoDi(n, campi.at(i))) {
        if (!gruppi.contains(g)) {
          auto* box = new QGroupBox(QString::fromUtf8(g->titolo), contenuto);
          gruppi.insert(g, new QFormLayout(box));
          corrente->addRow(box);
        }
        riga = gruppi.value(g);
        dentro = riga->parentWidget();
      }
      QString didascalia;
      QWidget* c = costruisciCampo(dentro, n, campi.at(i), &didascalia);
      // A check box carries its caption itself, so it takes the whole row and has no entry in
      // etichette_.
      if (qobject_cast<QCheckBox*>(c)) {
        riga->addRow(c);
      } else {
        // A named control's caption is named after it: some items change it.
        auto* etichetta = new QLabel(didascalia, dentro);
        // A control named cxDBTextEditX or cxDBSpinEditX gets a label named cxLabelX.
        // impostaIntervallo and preparaVoceGiudiziaria find the captions by these names, so the
        // pattern and those lookups must change together.
        static const QRegularExpression tipo(QStringLiteral("^cxDB(TextEdit|SpinEdit)"));
        if (tipo.match(c->objectName()).hasMatch())
          etichetta->setObjectName(QString(c->objectName()).replace(tipo, QStringLiteral("cxLabel")));
        etichetta->setBuddy(c);
        etichette_.insert(c, etichetta);
        riga->addRow(etichetta, c);
      }
    }
    // Rounding up can use fewer tabs than planned: 5 inputs over 4 tabs give 2 for each, which
    // fills 3. An empty tab is added so that the number of tabs still matches the table.
    while (interne && interne->count() < schede) {
      auto* vuota = new QWidget(interne);
      new QFormLayout(vuota);
      interne->addTab(vuota, QStringLiteral("Parte %1/%2").arg(interne->count() + 1).arg(schede));
    }
    auto* elenchi = new QWidget(w);
    auto* le = new QVBoxLayout(elenchi);
    le->setContentsMargins(0, 0, 0, 0);
    costruisciElenchi(n, elenchi, le);
    if (le->count() > 0) l->addRow(elenchi);
    else delete elenchi;
  }
  // The warnings of the rules, on their pages.
  struct Avviso {
    const char* nome;
    int pagina;
    const char* testo;
  };
  const Avviso avvisi[] = {
      {"LabelWARNINGRILIEVI", kPaginaRilievi, "Per superfici fino a 5 ettari l''onorario si calcola a vacazione"},
      {"LabelWARNINGCONSEGNE", kPaginaConsegne, "Per superfici inferiori a 5 ettari l''onorario si calcola a vacazione"},
      {"LabelWARNINGRILIEVO", kPaginaFabbricati, "Per i prospetti semplici o complessi non è prevista la scala 1:500"},
      {"LabelWARNINGCOLLAUDO", kPaginaCollaudo, "Per importi minori di 5164,57 euro l'onorario si calcola a vacazione o a discrezione"},
      {"LabelWARNINGSTIMAFONDI", kPaginaStimaFondi, "Per importi minori di 5164,57 euro l'onorario si calcola a vacazione o a discrezione"},
      {"LabelWARNINGCENTRIABITATI", kPaginaCentriAbitati, "Per superfici inferiori a 5 ettari l''onorario si calcola a vacazione"},
  };
  // The cast holds because the pages get a form layout from aggiungiPagina. The labels' names are
  // the keys that mostraAvviso and cxDBTextEditExit search for.
  for (const Avviso& a : avvisi)
    avviso(static_cast<QFormLayout*>(PageControl->widget(a.pagina)->layout()), QString::fromLatin1(a.nome), QString::fromUtf8(a.testo))
        ->setWordWrap(true);
  // The rules on leaving or changing a control.
  // The editor's value is written into the table first: the rule reads the table.
  auto uscita = [this](QWidget* w, std::function<void()> f) {
    // The rule is moved into the closure because the lambda outlives this call. A widget without a
    // binding skips the write and just runs its rule.
    auto regola = [w, f = std::move(f)] {
      if (auto* l = shared::LegameCampo::di(w)) l->scrivi();
      f();
    };
    // controllo may return null and the casts then yield null, so a field missing from the tables
    // simply gets no rule.
    if (auto* e = qobject_cast<QLineEdit*>(w)) connect(e, &QLineEdit::editingFinished, this, regola);
    // activated is emitted for a user's choice only. Rules that refill a combo or set its index
    // therefore do not start themselves again.
    if (auto* c = qobject_cast<QComboBox*>(w)) connect(c, &QComboBox::activated, this, regola);
  };
  uscita(controllo(kPaginaRilievi, QStringLiteral("NUM1")), [this] { cxDBTextEditDIMExit(); });
  uscita(controllo(kPaginaConsegne, QStringLiteral("NUM1")), [this] { cxDBTextEditDIMENSIONEExit(kPaginaConsegne); });
  uscita(controllo(kPaginaCentriAbitati, QStringLiteral("NUM1")), [this] { cxDBTextEditDIMENSIONEExit(kPaginaCentriAbitati); });
  uscita(controllo(kPaginaCollaudo, QStringLiteral("IMPORTO1")), [this] { cxDBTextEditExit(QStringLiteral("COLLAUDO")); });
  uscita(controllo(kPaginaStimaFondi, QStringLiteral("IMPORTO1")), [this] { cxDBTextEditExit(QStringLiteral("STIMAFONDI")); });
  uscita(controllo(kPaginaCostruzioni, QStringLiteral("IMPORTO1")), [this] { cxDBTextEditIMPORTOCOSTRUZIONIExit(); });
  uscita(controllo(kPaginaFabbricati, QStringLiteral("DESCRIZIONE4")), [this] { cxDBComboBoxFABBRSCALAExit(); });
  uscita(controllo(kPaginaConsegne, QStringLiteral("DESCRIZIONE2")), [this] { cxDBComboBoxTIPOTERRENOPropertiesChange(); });
  uscita(controllo(kPaginaContabili, QStringLiteral("DESCRIZIONE2")), [this] { cxDBComboBoxFUNZCONTNATINCARICOPropertiesChange(); });
  uscita(controllo(kPaginaMedicoRelazione, QStringLiteral("DESCRIZIONE2")), [this] { cxDBComboBoxMEDICORELAZIONEExit(); });
  uscita(controllo(kPaginaAnimali, QStringLiteral("DESCRIZIONE2")), [this] { cxDBComboBoxGIUDIZANIMALIExit(); });
  if (auto* c = qobject_cast<QComboBox*>(controllo(kPaginaPoligonazioni, QStringLiteral("CONDUZIONE"))))
    connect(c, &QComboBox::activated, this, [this, c] {
      // The subsidiary operation applies to the first choice of the combo; preparaVoce applies the
      // same rule on entry, by comparing the stored text with Triangolazione.
      if (QWidget* s = controllo(kPaginaPoligonazioni, QStringLiteral("LOGIC1"))) s->setEnabled(c->currentIndex() == 0);
    });
  collegaRegoleSezioni();
}

// Returns null when the page or the field has no control, since value() on a missing key gives an
// empty entry; callers check before use.
QWidget* TariffarioVQTForm::controllo(int pagina, const QString& campo) const {
  return controlli_.value(pagina).value(campo);
}

// --- Tables and lists -------------------------------------------------------------

bool TariffarioVQTForm::apriTabelleTariffa(QString* errore) {
  // Loads the figures first, then the two voice tables into memory, and stops at the first failure
  // with the message in errore. After this the lists are filled without further queries.
  if (!tabelle_.carica(sistema(), errore)) return false;
  auto leggi = [&](const QString& sql, QVector<RigaVoceVQT>* r) {
    r->clear();
    db::Query q(&sistema());
    q.setSql(sql);
    if (!q.open(errore)) return false;
    // Columns are read by position: description, two amounts, item key. The second query selects
    // two zeros so that both tables fit the same row type.
    for (; !q.eof(); q.next())
      r->append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toInt()});
    return true;
  };
  if (!leggi(QStringLiteral("SELECT DESCRIZIONE, IMPORTO1, IMPORTO2, IDTARIFFARIO FROM VQT_GEOVOCI ORDER BY IDTARIFFARIO, ORDINE, IDUNICO"),
             &vociGeo_) ||
      !leggi(QStringLiteral("SELECT DESCRIZIONE, 0, 0, IDTARIFFARIO FROM VQT_MERLONIVOCI ORDER BY IDTARIFFARIO, ORDINE, IDUNICO"),
             &vociMerloni_))
    return false;
  if (lNuovo) {
    // A new calculation starts with empty grids and an empty registrations tree.
    for (QStandardItemModel* g : std::as_const(griglie_)) g->removeRows(0, g->rowCount());
    volture_->removeRows(0, volture_->rowCount());
  }
  return true;
}

// Filters the loaded rows by key and keeps the queries' order. That order matters, because a row's
// position in this result is what nNum stores. A table name other than VQT_MERLONIVOCI reads the
// VQT_GEOVOCI rows.
QVector<RigaVoceVQT> TariffarioVQTForm::righe(const QString& tabella, int chiave) const {
  QVector<RigaVoceVQT> r;
  for (const RigaVoceVQT& v : tabella == QLatin1String("VQT_MERLONIVOCI") ? vociMerloni_ : vociGeo_)
    if (v.chiave == chiave) r.append(v);
  return r;
}

void TariffarioVQTForm::RiempiElencoVociVQT(QListWidget* lista, const QString& tabella, bool abbrevia, int chiave) {
  if (!lista) return;
  const bool spunte = lista->objectName().startsWith(QLatin1String("cxCheckListBox"));
  // Clearing and filling change the current row; with signals blocked no listener acts on a
  // half-filled list.
  const QSignalBlocker b(lista);
  lista->clear();
  const QVector<RigaVoceVQT> r = righe(tabella, chiave);
  // Only a plain list sets the current range. The check lists are filled around it and would
  // otherwise replace the rows that nNum refers to.
  if (!spunte) rangeCorrente_ = r;
  for (const RigaVoceVQT& v : r) {
    QString t = v.descrizione;
    // Keys 18 and 21 drop the first 16 characters. The others keep the sixth character, add a
    // closing bracket and continue from the twenty-fifth, so a text whose sixth character is B
    // starts with "B)". The shortened text is also what gets stored in DESCRIZIONE2.
    if (abbrevia)
      t = v.chiave == 18 || v.chiave == 21 ? t.mid(16) : QString(t.mid(5, 1) + QLatin1Char(')') + t.mid(24));
    auto* i = new QListWidgetItem(t, lista);
    if (spunte) {
      i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
      // Setting a state is what makes the tick box appear, and it also means that a refill erases
      // the ticks; restored ticks have to be applied after filling.
      i->setCheckState(Qt::Unchecked);
    }
  }
}

// Stores the choice twice: the position in nNum, for looking up amounts, and the shown text in
// DESCRIZIONE2, from which the row is found again on reopening. With no current row both stay as
// they are.
void TariffarioVQTForm::cxDBListBoxClick(QListWidget* lista) {
  if (!lista || lista->currentRow() < 0) return;
  nNum = lista->currentRow();
  impostaCampo(QStringLiteral("DESCRIZIONE2"), lista->currentItem()->text());
}

void TariffarioVQTForm::AggiornaValore() { TableTARIFFARIOTEMP.post(); }

// --- The item change --------------------------------------------------------------

int TariffarioVQTForm::paginaVoce(int id, int padre, bool figli) const {
  // A negative page means that the item has none of its own and the current page stays; a number
  // beyond the last page falls back to page 0.
  const int p = PaginaVoceVQT(id, padre, figli);
  if (p < 0 || p >= PageControl->count()) return p < 0 ? PageControl->currentIndex() : 0;
  return p;
}

bool TariffarioVQTForm::voceCalcolata(int id) const { return VoceCalcolataVQT(id); }

void TariffarioVQTForm::nascondiPannelli() {
  for (const char* n : {"LabelWARNINGCOLLAUDO", "LabelWARNINGRILIEVI", "LabelWARNINGRILIEVO", "LabelWARNINGCONSEGNE",
                        "LabelWARNINGCENTRIABITATI"})
    mostraAvviso(n, false);
  LabelPanelRovivVACAZIONI->clear();
}

// A name without a label is ignored, so the callers need not know which pages were built.
void TariffarioVQTForm::mostraAvviso(const char* nome, bool si) {
  if (auto* l = findChild<QLabel*>(QString::fromLatin1(nome))) l->setVisible(si);
}

void TariffarioVQTForm::pulisciInput() {
  if (!TableTARIFFARIOTEMP.isActive() || TableTARIFFARIOTEMP.isEmpty()) return;
  TableTARIFFARIOTEMP.edit();
  // Each field gets an empty value of its own type: empty text, false or 0.0. The text test comes
  // first, the flags follow, and what remains is numeric.
  for (const QString& c : campiLunghi())
    TableTARIFFARIOTEMP.setValue(c, testuale(c) ? QVariant(QString()) : logico(c) || c.startsWith(QLatin1String("LOGICSPESE"))
                                                                            ? QVariant(false)
                                                                            : QVariant(0.0));
  TableTARIFFARIOTEMP.post();
}

bool TariffarioVQTForm::ripristinaCalcolo() { RipristinaDatiVQT(); return true; }

// Copies the row of RITORNATARIFFA into the scratch record and then rebuilds ticks, grids and tree
// from the same values. An empty or unreadable table leaves the local record empty, and the fields
// are then written with invalid values.
void TariffarioVQTForm::RipristinaDatiVQT() {
  Record r;
  {
    // The inner block ends the query before the scratch record is opened for editing.
    db::Query q(&sistema());
    q.setSql(QStringLiteral("SELECT * FROM RITORNATARIFFA"));
    if (q.open() && !q.eof()) {
      const QStringList nomi = q.fieldNames();
      // Names are put in upper case because the lookups below use upper-case keys and the database
      // may return another case.
      for (int i = 0; i < nomi.size(); ++i) r.insert(nomi.at(i).toUpper(), q.value(i));
    }
  }
  if (!TableTARIFFARIOTEMP.isActive() || TableTARIFFARIOTEMP.isEmpty()) return;
  TableTARIFFARIOTEMP.edit();
  auto copia = [&](const char* g, int da, int a) {
    for (int i = da; i <= a; ++i) {
      const QString c = QString::fromLatin1(g) + QString::number(i);
      TableTARIFFARIOTEMP.setValue(c, r.value(c));
    }
  };
  copia("DESCRIZIONE", 1, 10);
  copia("NUM", 1, 10);
  copia("IMPORTO", 1, 37);
  copia("PERC", 1, 3);
  copia("LOGICSPESE", 1, 2);
  copia("TEMPN", 1, 30);
  copia("TEMPA", 1, 2);
  copia("MEMO", 1, 3);
  TableTARIFFARIOTEMP.setValue(QStringLiteral("PERCSPESE"), r.value(QStringLiteral("PERCSPESE")));
  // The flags an item keeps in its check lists stay as the scratch record has them.
  const int id = int(nIDTariffa);
  // Items 150 to 158 take back LOGIC1 alone, since LOGIC2 to LOGIC19 mirror their two check lists.
  // Item 23 takes the LOGIC flags without the TEMPL ones. Items 74, 75, 172 and 159 to 167 copy
  // neither group, and the remaining items copy both.
  if (id >= 150 && id <= 158)
    copia("LOGIC", 1, 1);
  else if (id == 23)
    copia("LOGIC", 1, 20);
  else if (!(id == 74 || id == 75 || id == 172 || (id >= 159 && id <= 167))) {
    copia("LOGIC", 1, 20);
    copia("TEMPL", 1, 8);
  }
  TableTARIFFARIOTEMP.post();
  auto spunta = [&](const char* lista, int quante, const std::function<QString(int)>& campo) {
    QListWidget* l = liste_.value(QString::fromLatin1(lista));
    // The count is limited by the list's real length as well, so a voice table with fewer rows
    // than expected leaves the extra flags unused.
    for (int k = 0; l && k < quante && k < l->count(); ++k) l->item(k)->setCheckState(r.value(campo(k)).toBool() ? Qt::Checked : Qt::Unchecked);
  };
  if (id == 73) {
    // Grids and tree are kept as text in the memo fields: for item 73 MEMO2 holds the grid and
    // MEMO3 the tree.
    CaricaGrigliaDaTesto(griglie_.value(QStringLiteral("cxGridDOMVOLTURATableView1")), r.value(QStringLiteral("MEMO2")).toString());
    CaricaVoltureDaMemo(volture_, r.value(QStringLiteral("MEMO3")).toString());
  } else if (id == 74 || id == 75) {
    CaricaGrigliaDaTesto(griglie_.value(id == 74 ? QStringLiteral("cxGridTableViewRIMBORSOSPESE") : QStringLiteral("cxGridTableViewRIMBORSOSPESEBIS")),
                         r.value(QStringLiteral("MEMO2")).toString());
  } else if (id == 172) {
    CaricaGrigliaDaTesto(griglie_.value(QStringLiteral("cxGridRIMBORSOSPESENONIMPONIBILITableView")), r.value(QStringLiteral("MEMO1")).toString());
  } else if (id >= 150 && id <= 158) {
    // The lists are filled here, before the ticks, because filling unticks the rows. preparaVoce
    // leaves the check lists alone for a restored item, so these ticks survive.
    RiempiElencoVociVQT(liste_.value(QStringLiteral("cxCheckListBoxSICUREZZA")), QStringLiteral("VQT_MERLONIVOCI"), false, 41);
    RiempiElencoVociVQT(liste_.value(QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC")), QStringLiteral("VQT_MERLONIVOCI"), false, 42);
    // The first list uses LOGIC2 to LOGIC6 and the second LOGIC7 to LOGIC19. The offsets 2 and 7
    // must match the order of the rows.
    spunta("cxCheckListBoxSICUREZZA", 5, [](int k) { return QStringLiteral("LOGIC%1").arg(k + 2); });
    spunta("cxCheckListBoxMAGGIORAZIONISIC", 13, [](int k) { return QStringLiteral("LOGIC%1").arg(k + 7); });
  } else if (id >= 159 && id <= 167) {
    const char* liste[] = {"cxCheckListBoxCOSTRDMPROGPREL", "cxCheckListBoxCOSTRDMPROGDEF", "cxCheckListBoxCOSTRDMPROGESEC",
                           "cxCheckListBoxCOSTRDMPROGDIRLAVORI"};
    // The four phases have the keys 8, 9, 10 and 11, in the order of the names above.
    for (int k = 0; k < 4; ++k) RiempiElencoVociVQT(liste_.value(QString::fromLatin1(liste[k])), QStringLiteral("VQT_MERLONIVOCI"), false, 8 + k);
    spunta(liste[0], 9, [](int k) { return QStringLiteral("LOGIC%1").arg(k + 1); });
    spunta(liste[1], 9, [](int k) { return QStringLiteral("LOGIC%1").arg(k + 10); });
    // The third list spans two groups of flags: rows 0 and 1 are LOGIC19 and LOGIC20, rows 2 to 4
    // are TEMPL1 to TEMPL3. With LOGIC1 to LOGIC18 before it and TEMPL4 to TEMPL8 after it, the 28
    // flags are used once each.
    spunta(liste[2], 5, [](int k) { return k < 2 ? QStringLiteral("LOGIC%1").arg(k + 19) : QStringLiteral("TEMPL%1").arg(k - 1); });
    spunta(liste[3], 5, [](int k) { return QStringLiteral("TEMPL%1").arg(k + 4); });
  }
}

// Adapts page and record to the item. Visibility and captions come first, then the record's
// values, then the lists chosen by those values, and last the rules that enable or disable inputs
// from what the record and boxes now hold. For a restored item the stored choices must not be
// overwritten.
void TariffarioVQTForm::preparaVoce(int id, bool ripristinato) {
  const ImpostazioneVQT* s = ImpostazioneDi(id);
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  const int pagina = PageControl->currentIndex();
  mostraInputVoce(id, pagina);
  if (pagina == 0) cxGroupBoxSPESE->hide();
  if (auto* c = qobject_cast<QComboBox*>(controllo(kPaginaMedicoRelazione, QStringLiteral("DESCRIZIONE2")));
      c && pagina == kPaginaMedicoRelazione) {
    // Without the block, clearing and refilling would report index changes to the field's binding
    // as if the user had made them.
    const QSignalBlocker blocco(c);
    c->clear();
    c->addItems(id == 132 ? QStringList{QStringLiteral("Visita medico-legale"), QStringLiteral("Accertamenti su cadavere")}
                          : QStringList{QStringLiteral("Analisi qualitativa"), QStringLiteral("Analisi quantitativa")});
    c->setCurrentIndex(-1);
  }
  if (s) {
    // A negative value leaves the expense group as it is, 1 shows it and 0 hides it.
    if (s->spese >= 0) cxGroupBoxSPESE->setVisible(s->spese == 1);
    TableTARIFFARIOTEMP.edit();
    if (*s->descrizione && (!s->descrizioneSoloNuova || !ripristinato))
      TableTARIFFARIOTEMP.setValue(QStringLiteral("DESCRIZIONE1"), DescrizioneVoce(s->descrizione, titolo));
    // A reopened line keeps what the user stored; only the guideline's fixed amounts,
    // which no one can type, come back as they are now.
    const Record sempre = ValoriImpostazione(s->sempre);
    for (auto i = sempre.cbegin(); i != sempre.cend(); ++i)
      if (!ripristinato || SolaLetturaVQT(id, pagina, i.key())) TableTARIFFARIOTEMP.setValue(i.key(), i.value());
    if (!ripristinato) {
      // Written after the values in sempre, so for a new line these win where both name the same
      // field.
      const Record nuova = ValoriImpostazione(s->nuova);
      for (auto i = nuova.cbegin(); i != nuova.cend(); ++i) TableTARIFFARIOTEMP.setValue(i.key(), i.value());
      // The copy reads DESCRIZIONE1 back from the record, so it has to follow the writes above
      // that set it.
      if (id >= 44 && id <= 57) TableTARIFFARIOTEMP.setValue(QStringLiteral("MEMO1"), TableTARIFFARIOTEMP.value(QStringLiteral("DESCRIZIONE1")));
      const QString classe = ClassePredefinitaVQT(id);
      if (!classe.isEmpty()) TableTARIFFARIOTEMP.setValue(QStringLiteral("DESCRIZIONE2"), classe);
    }
    TableTARIFFARIOTEMP.post();
  }
  // The lists of the items' pages.
  if (id == 12 || id == 13) rangeCorrente_ = righe(QStringLiteral("VQT_GEOVOCI"), id);
  if (id == 12) impostaCampo(QStringLiteral("DESCRIZIONE1"), rangeCorrente_.isEmpty() ? QString() : rangeCorrente_.first().descrizione);
  if (id == 11) rangeCorrente_ = righe(QStringLiteral("VQT_GEOVOCI"), id);
  // Finds the row by the stored text, since positions are not kept in the record. setCurrentRow
  // does not emit itemClicked, so the click handler is called by hand to bring nNum up to date.
  // Without a match nothing is selected and nNum keeps its value.
  auto scegli = [this](QListWidget* l) {
    if (!l) return;
    const QString scelta = testo(QStringLiteral("DESCRIZIONE2"));
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == scelta) l->setCurrentRow(i);
    if (l->currentRow() >= 0) cxDBListBoxClick(l);
  };
  if (id >= 23 && id <= 25) {
    QListWidget* l = liste_.value(QStringLiteral("cxDBListBoxCOSTRUZIONI1"));
    RiempiElencoVociVQT(l, QStringLiteral("VQT_GEOVOCI"), false, id);
    scegli(l);
  }
  if (id >= 150 && id <= 158) {
    QListWidget* l = liste_.value(QStringLiteral("cxDBListBoxSICUREZZA"));
    // Items 150 to 158 map to the keys 14 to 22. The two keys shortened differently, 18 and 21,
    // are items 154 and 157.
    RiempiElencoVociVQT(l, QStringLiteral("VQT_MERLONIVOCI"), true, id - 136);
    if (!ripristinato) {
      RiempiElencoVociVQT(liste_.value(QStringLiteral("cxCheckListBoxSICUREZZA")), QStringLiteral("VQT_MERLONIVOCI"), false, 41);
      RiempiElencoVociVQT(liste_.value(QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC")), QStringLiteral("VQT_MERLONIVOCI"), false, 42);
    }
    scegli(l);
  }
  if (id >= 159 && id <= 167) {
    QListWidget* l = liste_.value(QStringLiteral("cxDBListBoxPROGDLLBASE"));
    // Items 159 to 167 map to the same keys 14 to 22 as the safety items, here with the
    // descriptions in full.
    RiempiElencoVociVQT(l, QStringLiteral("VQT_MERLONIVOCI"), false, id - 145);
    if (!ripristinato) {
      const char* liste[] = {"cxCheckListBoxCOSTRDMPROGPREL", "cxCheckListBoxCOSTRDMPROGDEF", "cxCheckListBoxCOSTRDMPROGESEC",
                             "cxCheckListBoxCOSTRDMPROGDIRLAVORI"};
      for (int k = 0; k < 4; ++k)
        RiempiElencoVociVQT(liste_.value(QString::fromLatin1(liste[k])), QStringLiteral("VQT_MERLONIVOCI"), false, 8 + k);
    }
    scegli(l);
  }
  preparaVoceGiudiziaria(id, pagina);
  if (id == 10 && !ripristinato)
    if (QWidget* c = controllo(kPaginaPoligonazioni, QStringLiteral("LOGIC1")))
      c->setEnabled(TableVOCI.value(QStringLiteral("CONDUZIONE")).toString() == QLatin1String("Triangolazione"));
  if (id == 3) cxDBComboBoxTIPOTERRENOPropertiesChange();
  // False marks an entry rather than a change, so a stored conduct that is still valid is kept.
  if (id == 6) cxDBComboBoxFUNZCONTNATINCARICOPropertiesChange(false);
  if (id == 72) cxDBCheckBoxPERIZIEESTIMATIVEClick();
  if (id == 148) cxDBComboBoxCERTIFICAZIONETIPOEDIFICIOExit();
  // The pairs are applied after the record is filled, because they look at the state of the boxes;
  // the call with -1 below does the same for the expense percentage, which belongs to no page.
  applicaCoppie(pagina);
  if (pagina == kPaginaCostruzioni) applicaPrestazioniParziali();
  applicaCoppie(-1);
}

void TariffarioVQTForm::mostraInputVoce(int id, int pagina) {
  // One page serves several items, so each registered input is checked against the captions' table
  // for this item. No entry means that the item does not use the input, and it is hidden.
  const QHash<QString, QWidget*> campi = controlli_.value(pagina);
  for (auto i = campi.cbegin(); i != campi.cend(); ++i) {
    QWidget* w = i.value();
    QLabel* etichetta = etichette_.value(w);
    const ControlloVQT* c = ControlloDi(pagina, i.key(), id);
    auto* righe = w->parentWidget() ? qobject_cast<QFormLayout*>(w->parentWidget()->layout()) : nullptr;
    int riga = -1;
    QFormLayout::ItemRole ruolo;
    // The position stays -1 when the widget is not directly in a form layout, as with the lists;
    // these are then shown or hidden together with their label one by one.
    if (righe) righe->getWidgetPosition(w, &riga, &ruolo);
    if (riga >= 0) {
      // Hiding the whole row takes label and editor together and closes the gap they would leave.
      righe->setRowVisible(riga, c != nullptr);
    } else {
      w->setVisible(c != nullptr);
      if (etichetta) etichetta->setVisible(c != nullptr);
    }
    if (!c) continue;
    const QString didascalia = QString::fromUtf8(c->didascalia);
    if (auto* k = qobject_cast<QCheckBox*>(w))
      k->setText(didascalia);
    else if (etichetta)
      etichetta->setText(didascalia);
    // The guideline's fixed amounts and the results stand read-only, on the window's colour.
    const bool sola = SolaLetturaVQT(id, pagina, i.key());
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setReadOnly(sola);
    else if (auto* n = qobject_cast<QAbstractSpinBox*>(w))
      n->setReadOnly(sola);
    else
      continue;
    // Starting from the application's palette, not from the widget's own, lets an input that was
    // read-only for the last item get its normal colour back.
    QPalette p = QApplication::palette(w);
    if (sola) p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
  }
}

// The court items: their fee ranges on the caption and the fee input, and the inputs each asks for.
void TariffarioVQTForm::preparaVoceGiudiziaria(int id, int pagina) {
  // An item listed in several ranges ends with the last one, since each match overwrites the
  // limits and the caption.
  for (const IntervalloOnorario& r : IntervalliOnorarioVQT())
    if (r.voci.contains(id)) impostaIntervallo(pagina, r);
  if (const char* v = id == 99 ? " Numero di vacazioni:" : id == 134 || id == 135 ? " Numero di campioni:" : nullptr)
    if (auto* e = findChild<QLabel*>(QStringLiteral("cxLabelGIDUDIZVACAZIONI"))) e->setText(QString::fromUtf8(v));
  if (id == 132 || id == 137 || id == 142 || id == 143) {
    for (QWidget* w : {controllo(kPaginaMedicoRelazione, QStringLiteral("NUM2")),
                       findChild<QWidget*>(QStringLiteral("cxLabelGIUDIZNUMSOSTANZE"))})
      if (w) w->setVisible(id != 132);
    // Called on entry because the range depends on the stored DESCRIPTION entry as well as on the
    // item, and no combo signal fires here.
    cxDBComboBoxMEDICORELAZIONEExit();
  }
  if (id == 139 || id == 140) {
    // The fee of the animals' page is asked for item 140 only.
    if (QWidget* e = controllo(kPaginaAnimali, QStringLiteral("IMPORTO1"))) {
      e->setVisible(id == 140);
      if (QWidget* l = findChild<QLabel*>(QStringLiteral("cxLabelGIUDIZACCANIMALI"))) l->setVisible(id == 140);
    }
    cxDBComboBoxGIUDIZANIMALIExit();
  }
}

// --- The input rules --------------------------------------------------------------

void TariffarioVQTForm::applicaCoppia(const CoppiaVQT& c) {
  // Enables a figure from the state of its box. A pair without a box is left alone, so its input
  // stays as it was.
  const QString valore = QString::fromLatin1(c.valore);
  if (!*c.casella) return;
  auto* casella = qobject_cast<QCheckBox*>(controllo(c.pagina, QString::fromLatin1(c.casella)));
  QWidget* edit = controllo(c.pagina, valore);
  if (!casella) return;
  auto* aggiornamento = *c.aggiornamento ? qobject_cast<QCheckBox*>(controllo(c.pagina, QString::fromLatin1(c.aggiornamento))) : nullptr;
  // The figure can be edited when its box is ticked and the update box, if there is one, is not.
  // With both ticked it is locked, and with the main box clear the update box is locked as well.
  if (edit) edit->setEnabled(casella->isChecked() && !(aggiornamento && aggiornamento->isChecked()));
  if (aggiornamento) aggiornamento->setEnabled(casella->isChecked());
}

void TariffarioVQTForm::applicaCoppie(int pagina) {
  // A negative page stands for the expense percentage, which lies outside the pages and is found
  // by object name.
  if (pagina < 0) {
    if (auto* s = findChild<QDoubleSpinBox*>(QStringLiteral("cxDBSpinEditSPESE")))
      s->setEnabled(findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxSPESE"))->isChecked());
    return;
  }
  for (const CoppiaVQT& c : CoppieVQT())
    if (c.pagina == pagina) applicaCoppia(c);
}

void TariffarioVQTForm::CheckBoxClick(QCheckBox* casella) {
  if (!casella) return;
  const int pagina = casella->property("paginaVQT").toInt();
  // The reverse lookup gives the field name from the widget. A box may be the main one of a pair
  // or its update box, and either role makes the pair run again.
  const QString campo = controlli_.value(pagina).key(casella);
  for (const CoppiaVQT& c : CoppieVQT())
    if (c.pagina == pagina && (campo == QLatin1String(c.casella) || campo == QLatin1String(c.aggiornamento))) applicaCoppia(c);
}

// Sets the increase in NUM3 from the area in NUM1. An empty field is left alone, because it would
// read as 0 and bring up the warning.
void TariffarioVQTForm::cxDBTextEditDIMExit() {
  mostraAvviso("LabelWARNINGRILIEVI", false);
  auto* e = qobject_cast<QLineEdit*>(controllo(kPaginaRilievi, QStringLiteral("NUM1")));
  if (PageControl->currentIndex() != kPaginaRilievi || !e || e->text().trimmed().isEmpty()) return;
  const double ettari = num(QStringLiteral("NUM1"));
  // Up to 5 hectares the guideline prices by time: the warning says so.
  if (ettari <= 5) {
    mostraAvviso("LabelWARNINGRILIEVI", true);
    // The area is raised to 6 and not to 5, since 5 itself is still within the warned range. NUM3
    // is not touched on this path.
    impostaCampo(QStringLiteral("NUM1"), 6.0);
    shared::CaricaLegami(PageControl->currentWidget());
    return;
  }
  // The bands include their upper limit: 25 hectares give 0, 40 give 10, 100 give 15 and 120 give
  // 20.
  impostaCampo(QStringLiteral("NUM3"), ettari <= 25 ? 0 : ettari <= 50 ? 10 : ettari <= 100 ? 15 : 20);
  // impostaCampo changes the record; the editors show the new figure after this reload.
  shared::CaricaLegami(PageControl->currentWidget());
}

void TariffarioVQTForm::cxDBTextEditDIMENSIONEExit(int pagina) {
  const char* avviso = pagina == kPaginaConsegne ? "LabelWARNINGCONSEGNE" : "LabelWARNINGCENTRIABITATI";
  mostraAvviso(avviso, false);
  auto* e = qobject_cast<QLineEdit*>(controllo(pagina, QStringLiteral("NUM1")));
  if (!e || e->text().trimmed().isEmpty()) return;
  // Here 5 hectares are accepted as they are: 4.9 is raised to 5 with a warning, while 5 passes
  // without one.
  if (num(QStringLiteral("NUM1")) < 5) {
    mostraAvviso(avviso, true);
    impostaCampo(QStringLiteral("NUM1"), 5.0);
    shared::CaricaLegami(PageControl->currentWidget());
  }
}

void TariffarioVQTForm::cxDBTextEditExit(const QString& suffisso) {
  const double importo = num(QStringLiteral("IMPORTO1"));
  // An amount of zero counts as not entered yet, and the warning stays as it was.
  if (importo == 0) return;
  // The label's name is completed by the suffix. The limit itself is not warned about: 5164.56
  // shows the label, 5164.57 hides it.
  if (auto* l = findChild<QLabel*>(QStringLiteral("LabelWARNING") + suffisso)) l->setVisible(importo < 5164.57);
}

void TariffarioVQTForm::cxDBTextEditIMPORTOCOSTRUZIONIExit() {
  const double a = num(QStringLiteral("IMPORTO1"));
  if (a <= 0) return;
  // The first amount is offered for the other two only while they are zero. If 1000 is entered and
  // later becomes 2000, the copies stay at 1000.
  if (num(QStringLiteral("IMPORTO2")) == 0) impostaCampo(QStringLiteral("IMPORTO2"), a);
  if (num(QStringLiteral("IMPORTO3")) == 0) impostaCampo(QStringLiteral("IMPORTO3"), a);
  shared::CaricaLegami(PageControl->currentWidget());
}

void TariffarioVQTForm::cxDBComboBoxFABBRSCALAExit() {
  mostraAvviso("LabelWARNINGRILIEVO", false);
  auto* rilievo = qobject_cast<QComboBox*>(controllo(kPaginaFabbricati, QStringLiteral("DESCRIZIONE2")));
  if (testo(QStringLiteral("DESCRIZIONE4")) != QLatin1String("1:500") || !rilievo) return;
  // The third and fourth positions after the first entry are the ones that do not allow 1:500. The
  // test goes by position, so the order of the combo's choices must not change.
  if (rilievo->currentIndex() == 3 || rilievo->currentIndex() == 4) {
    mostraAvviso("LabelWARNINGRILIEVO", true);
    impostaCampo(QStringLiteral("DESCRIZIONE4"), QStringLiteral("1:200"));
    shared::CaricaLegami(PageControl->currentWidget());
  }
}

void TariffarioVQTForm::impostaIntervallo(int pagina, const IntervalloOnorario& r) {
  auto* e = qobject_cast<QDoubleSpinBox*>(controllo(pagina, QStringLiteral("IMPORTO1")));
  if (!e) return;
  // setRange also moves the current value into the new limits: with 48.03 to 145.12 a fee of 200
  // becomes 145.12.
  e->setRange(r.minimo, r.massimo);
  // The caption is found by turning the edit's name into its label's name, as costruisciPagine did
  // when it created the label.
  if (auto* l = findChild<QLabel*>(QString(e->objectName()).replace(QStringLiteral("cxDBSpinEdit"), QStringLiteral("cxLabel"))))
    l->setText(QString::fromUtf8(r.didascalia));
}

// The medical report's fee range by the item and the entry shown (first or other).
void TariffarioVQTForm::cxDBComboBoxMEDICORELAZIONEExit() {
  const int id = voceCorrente();
  if (id != 132 && id != 137 && id != 142 && id != 143) return;
  auto* c = qobject_cast<QComboBox*>(controllo(kPaginaMedicoRelazione, QStringLiteral("DESCRIZIONE2")));
  // The stored text is compared with the first entry of the combo. Nothing chosen yet therefore
  // counts as the other entry; the count is checked because itemText(0) needs a filled list.
  const bool prima = c && c->count() > 0 && testo(QStringLiteral("DESCRIZIONE2")) == c->itemText(0);
  static const IntervalloOnorario basso{{}, " Onorario (minimo € 48,03 - massimo € 145,12)", 48.03, 145.12};
  static const IntervalloOnorario medio{{}, " Onorario (minimo € 67,66 - massimo € 193,67)", 67.66, 193.67};
  static const IntervalloOnorario cadavere{{}, " Onorario (minimo € 116,20 - massimo € 387,26)", 116.20, 387.26};
  // Item 132 goes from the low range to the highest one for the second entry, item 142 from the
  // low to the middle one. Items 137 and 143 run the other way: middle for the first entry and low
  // for the second.
  const IntervalloOnorario& r = id == 132 ? (prima ? basso : cadavere) : id == 142 ? (prima ? basso : medio) : (prima ? medio : basso);
  impostaIntervallo(kPaginaMedicoRelazione, r);
}

void TariffarioVQTForm::cxDBComboBoxGIUDIZANIMALIExit() {
  static const IntervalloOnorario visita{{}, " Onorario (minimo € 48,03 - massimo € 145,12)", 48.03, 145.12};
  static const IntervalloOnorario necroscopico{{}, " Onorario (minimo € 96,58 - massimo € 290,77)", 96.58, 290.77};
  // Any text other than Visita clinica, an empty one included, takes the range 96.58 to 290.77.
  impostaIntervallo(kPaginaAnimali, testo(QStringLiteral("DESCRIZIONE2")) == QLatin1String("Visita clinica") ? visita : necroscopico);
}

void TariffarioVQTForm::cxDBComboBoxTIPOTERRENOPropertiesChange() {
  // The rule reads the stored zone: at an item's entry the combo still shows the item before.
  const QString t = testo(QStringLiteral("DESCRIZIONE2"));
  if (auto* coltura = qobject_cast<QComboBox*>(controllo(kPaginaConsegne, QStringLiteral("AMMCUR"))))
    coltura->setEnabled(t == QLatin1String("Pianura") || t == QLatin1String("Collina"));
  auto* operazione = qobject_cast<QComboBox*>(controllo(kPaginaConsegne, QStringLiteral("CONDUZIONE")));
  if (!operazione) return;
  // The second operation depends on the zone, so the combo is refilled each time the zone changes.
  const QStringList voci = t == QLatin1String("Vigneti, frutteti, vivai, boschi ad alto fusto")
                               ? QStringList{QStringLiteral("Consegne e Inventari"), QStringLiteral("Inventari e riass. piante")}
                               : QStringList{QStringLiteral("Consegne e Inventari"), QStringLiteral("Bilanci")};
  const QString scelta = TableVOCI.value(QStringLiteral("CONDUZIONE")).toString();
  const QSignalBlocker b(operazione);
  operazione->clear();
  operazione->addItems(voci);
  // indexOf gives -1 when the stored operation is not offered for this zone, and the combo then
  // shows no choice. Bilanci stored before a change to vineyards is such a case.
  operazione->setCurrentIndex(int(voci.indexOf(scelta)));
}

void TariffarioVQTForm::cxDBComboBoxFUNZCONTNATINCARICOPropertiesChange(bool cambiata) {
  auto* conduzione = qobject_cast<QComboBox*>(controllo(kPaginaContabili, QStringLiteral("DESCRIZIONE3")));
  if (!conduzione) return;
  const QString natura = testo(QStringLiteral("DESCRIZIONE2"));
  // The kinds are taken from the captions' table, which must have an entry for this field. Its
  // first kind is the one that enables LOGIC1.
  const QStringList nature = ControlloDi(kPaginaContabili, QStringLiteral("DESCRIZIONE2"))->scelte;
  if (QWidget* c = controllo(kPaginaContabili, QStringLiteral("LOGIC1"))) c->setEnabled(natura == nature.value(0));
  const QStringList voci = natura == QLatin1String("Case d'abitazione")
                               ? QStringList{QStringLiteral("Amministrazione"), QStringLiteral("Curatele")}
                               : QStringList{QStringLiteral("In conduzione diretta"), QStringLiteral("A mezzadria"), QStringLiteral("In affitto")};
  // An unknown or empty kind leaves the conduct's list and value as they are.
  if (!nature.contains(natura)) return;
  {
    const QSignalBlocker b(conduzione);
    conduzione->clear();
    conduzione->addItems(voci);
  }
  // A new kind of engagement starts from its first conduct; entering the item keeps the stored one.
  if (cambiata || !voci.contains(testo(QStringLiteral("DESCRIZIONE3")))) impostaCampo(QStringLiteral("DESCRIZIONE3"), voci.first());
  // The combo was refilled with its signals blocked, so the reload is what makes it show the
  // stored conduct again.
  shared::CaricaLegami(PageControl->currentWidget());
}

// --- Calcola ----------------------------------------------------------------------

ContestoVQT TariffarioVQTForm::contesto(int id) {
  // Gathers what the calculation needs, so that CalcolaTariffaVQT does not touch the widgets.
  // Field values are copied, whereas grids and tree are passed as pointers to the live models.
  ContestoVQT ctx;
  ctx.idVoce = id;
  ctx.tabelle = &tabelle_;
  ctx.descrizioneCalcoli = descrizioneCalcoli();
  ctx.sistema = &sistema();
  for (const char* c : {"TITOLO", "AMMCUR", "CONDUZIONE", "PERC1"})
    ctx.voce.insert(QString::fromLatin1(c), TableVOCI.value(QString::fromLatin1(c)));
  for (const QString& c : campiLunghi()) ctx.temporaneo.insert(c, TableTARIFFARIOTEMP.value(c));
  for (auto i = liste_.cbegin(); i != liste_.cend(); ++i) {
    if (!i.key().startsWith(QLatin1String("cxCheckListBox"))) {
      // A plain list contributes its current row, -1 when none is chosen; a check list contributes
      // one flag for each row, in row order.
      ctx.posizioni.insert(i.key(), i.value()->currentRow());
      continue;
    }
    QVector<bool> v;
    for (int k = 0; k < i.value()->count(); ++k) v.append(i.value()->item(k)->checkState() == Qt::Checked);
    ctx.spunte.insert(i.key(), v);
  }
  for (auto i = griglie_.cbegin(); i != griglie_.cend(); ++i) ctx.griglie.insert(i.key(), i.value());
  ctx.volture = volture_;
  // The court pages' fee caption (the article's range), as the page shows it.
  for (const char* n : {"cxLabelGIUDIZINVENTARI", "cxLabelGIUDIZPITTURA", "cxLabelMEDICORELAZIONE", "cxLabelGIUDIZACCANIMALI"})
    if (auto* l = PageControl->currentWidget() ? PageControl->currentWidget()->findChild<QLabel*>(QLatin1String(n)) : nullptr)
      ctx.didascaliaOnorario = l->text();
  return ctx;
}

// Picks up to three parameters by the item's title, runs the calculation and returns the amount,
// or nothing when it fails. The titles are compared whole, so a changed title in the table would
// leave the parameters at zero.
std::optional<double> TariffarioVQTForm::CalcolaTariffa(int id) {
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  double p[3] = {0, 0, 0};
  auto importo = [this](int n) { return num(QStringLiteral("IMPORTO%1").arg(n)); };
  if (titolo == QLatin1String("Art. 31 - Onorario integrativo a vacazione") ||
      titolo == QLatin1String("Art. 32 - Onorario per lavori a vacazione")) {
    p[0] = importo(1);
    p[1] = importo(2);
  } else if (titolo == QLatin1String("Art. 36 - Conferenze") || titolo == QLatin1String("Fondi rustici") ||
             titolo == QLatin1String("Case di abitazione") || titolo == QLatin1String("PRESTAZIONI PER COMPRAVENDITE ED AFFITTI") ||
             titolo == QLatin1String("ONORARI A DISCREZIONE")) {
    p[0] = importo(1);
  } else if (titolo == QLatin1String("Art. 37 - Tipi di frazionamento")) {
    p[2] = importo(3);
  } else if (titolo == QLatin1String("Art. 41 - Triangolazioni e poligonazioni")) {
    // The subsidiary operation is the page's LOGIC1, read from the record, not from the box.
    p[0] = TableVOCI.value(QStringLiteral("CONDUZIONE")).toString() != QLatin1String("Triangolazione") ? 3.9
           : flag(QStringLiteral("LOGIC1"))                                                            ? 6.82
                                                                                                      : 9.74;
  } else if (titolo == QLatin1String("Rilievi di strade e canali")) {
    // value() returns a default row when nNum is outside the range, so a missing choice does not
    // read past the end.
    const RigaVoceVQT r = rangeCorrente_.value(nNum);
    p[0] = r.importo1;
    p[1] = r.importo2;
  }
  std::copy(std::begin(p), std::end(p), ultimiParametri);
  ContestoVQT ctx = contesto(id);
  const std::optional<double> totale = CalcolaTariffaVQT(ctx, p[0], p[1], p[2]);
  // The checks are ordered: missing figures and write errors end the calculation, while a warning
  // is shown and the calculation goes on.
  if (!ctx.mancante.isEmpty()) {
    // A part of the item lacks its figures: nothing reaches the fee note.
    SvuotaRisultati(sistema());
    tariffaDisponibile(ctx.mancante);
    return std::nullopt;
  }
  if (!ctx.errore.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il risultato del calcolo"), ctx.errore);
    return std::nullopt;
  }
  if (!ctx.avviso.isEmpty()) shared::MessaggioAvviso(ctx.avviso);
  if (!totale) return std::nullopt;
  // What the calculation left in the scratch record (kind of line, saved grids).
  TableTARIFFARIOTEMP.edit();
  // Just these fields are taken back from the context; changes the calculation makes to other
  // temporary fields do not reach the record.
  for (const char* c : {"TEMPN1", "TEMPA1", "MEMO1", "MEMO2", "MEMO3", "IMPORTO1", "IMPORTO2", "IMPORTO3"})
    TableTARIFFARIOTEMP.setValue(QString::fromLatin1(c), ctx.temporaneo.value(QString::fromLatin1(c)));
  TableTARIFFARIOTEMP.post();
  LabelPanelRovivVACAZIONI->setText(ctx.didascaliaVacazioni);
  pulsanti_->activate();  // the caption takes its width now, not at the next event loop
  // The amount the fee line and its expense lines receive, each rounded to the cent.
  if (!ctx.scritto) return totale;
  double righe = shared::Arrotonda(2, ctx.risultato.value(QStringLiteral("TOTALE")).toDouble());
  // Each part is rounded before it is added, so the sum matches the separate lines. Two parts of
  // 10.004 give 20.00, where rounding their sum would give 20.01.
  for (int i = 1; i <= 3; ++i) righe += shared::Arrotonda(2, ctx.risultato.value(QStringLiteral("RIMBORSOSPESE%1").arg(i)).toDouble());
  return righe;
}

bool TariffarioVQTForm::eventFilter(QObject* o, QEvent* e) {
  // The wheel rule comes first; an event it consumes goes no further.
  if (rotellaGriglia(o, e)) return true;
  // A title wider than its cell shows whole in a tooltip.
  if (o == cxDBTreeListTARIFFARIO->viewport() && e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const QModelIndex i = cxDBTreeListTARIFFARIO->indexAt(h->pos());
    const QRect cella = cxDBTreeListTARIFFARIO->visualRect(i);
    const QString t = i.data().toString();
    // The 8 pixels allow for the cell's margins: a text 195 wide in a cell of 200 counts as
    // clipped. An invalid index, in the blank area under the rows, hides the tooltip.
    if (i.isValid() && cxDBTreeListTARIFFARIO->fontMetrics().horizontalAdvance(t) + 8 > cella.width())
      QToolTip::showText(h->globalPos(), t, cxDBTreeListTARIFFARIO->viewport(), cella);
    else
      QToolTip::hideText();
    // The event is consumed so that the tree's own tooltip handling does not replace or close this
    // one.
    return true;
  }
  return FormTariffario::eventFilter(o, e);
}

bool EseguiTariffarioVQT(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  // Runs the calculator for one item and tells whether it gave a result. Reusing the window spares
  // the cost of building the pages again, and is why imposta has to reset the state each time.
  shared::DatiMainForm* m = shared::MainForm();
  // The window serves the whole run of one main window; a new main window gets its own.
  if (gFinestra && gDatiFinestra != m) delete gFinestra.data();
  if (!gFinestra) {
    // With a main window as parent the form is destroyed along with it. Without one, the form
    // stays until a run with different main form data deletes it.
    gFinestra = new TariffarioVQTForm(m ? m->finestra : nullptr);
    gDatiFinestra = m;
  }
  TariffarioVQTForm* f = gFinestra.data();
  f->imposta(nIDTariffa, lNuovo, standAlone);
  f->exec();
  return f->lResult;
}

// Returns null before the first run and after the window has been destroyed, so callers must check
// it.
TariffarioVQTForm* FinestraTariffarioVQT() { return gFinestra.data(); }

}  // namespace tariffs
