/*
 * Shows the calculation pages for the tariff items and turns what the user enters into a priced
 * line. The pages are built from a table of control descriptions, and their editors are bound to
 * the fields of a few shared records. Preparing an item fills its lists, sets defaults or puts a
 * stored state back, then runs the click handlers by hand so that panels and enabled fields agree
 * with the record. Pricing gathers record, lists and grids into one input structure, passes it to
 * the calculation and writes the result together with the state needed to reopen the line.
 */
#include "tariffs/TariffarioPeriti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/ValoreImmobile.h"
#include "shared/griglie/VistaGriglia.h"
#include "tariffs/PaginePeriti.h"
#include "tariffs/StatoPeriti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tariffs {

namespace {

// Names of the two in-memory tables. The same constants serve to create the tables, to address
// them in SQL and to drop them in the destructor, so a name must not be repeated as a literal
// elsewhere.
const QString kMemoriaAttivita = QStringLiteral("PERONORARI_CALCOLO");
const QString kMemoriaMiniere = QStringLiteral("TARIFFARIOTEMPMINIERE_CALCOLO");
const QString kQuantitaRoccia = QStringLiteral("Quantità di roccia");
const QString kDataNonValida = QStringLiteral("La data di applicazione ISTAT non è valida (gg/mm/aaaa)");

// The key of the rows a list shows: the item's own, or the one the list always reads.
int chiaveLista(const QString& nome, int voce) {
  // Lists named here read a fixed group of rows whatever item is open; any other list reads the
  // rows of the item itself. So cxDBListBoxFULMINAZIONE gives 48 under every item, while an
  // unlisted list under item 33 gives 33. The negative keys are the groups that raccogli also
  // loads into condivise; two lists share -5.
  static const QHash<QString, int> fisse{
      {QStringLiteral("cxDBListBoxFULMINAZIONE"), 48},      {QStringLiteral("cxDBListBoxVOLTAMPEROMETRICHE"), 55},
      {QStringLiteral("cxDBListBoxGEOTECNICHEA"), 116},     {QStringLiteral("cxDBListBoxGEOTECNICHEB"), 117},
      {QStringLiteral("cxDBListBoxGEOTECNICHEC"), 118},     {QStringLiteral("cxDBListBoxGEOTECNICHED"), 119},
      {QStringLiteral("cxDBListBoxDIRLAVOR1"), 120},        {QStringLiteral("cxDBListBoxDIRLAVOR2"), 121},
      {QStringLiteral("cxDBListBoxVIBRAZIONI"), 129},       {QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"), -9},
      {QStringLiteral("cxCheckListBoxFASIANTINC"), -5},     {QStringLiteral("cxCheckListBoxOPCA"), -5},
      {QStringLiteral("cxCheckListBoxFASI"), -7},           {QStringLiteral("cxCheckListBoxINCREMENTI"), -6},
      {QStringLiteral("cxCheckListBoxMAGGIORAZIONI"), -4}};
  return fisse.value(nome, voce);
}

// The lists filled again also when a stored line is restored.
bool listaSempre(const QString& nome) {
  return nome == QLatin1String("cxDBListBoxVACAZIONE") || nome == QLatin1String("cxCheckListBoxESECUZIONENONINTEGRALE") ||
         nome == QLatin1String("cxDBListBoxPRESTAZIONIESECUZIONE") || nome == QLatin1String("cxDBListBoxONORARIDISCREZIONE") ||
         nome == QLatin1String("cxDBListBoxPERIZIAESTIMATIVA");
}

// The check lists whose ticks a stored line keeps.
const QStringList& listeSpunteSalvate() {
  // These names are also the keys under which the ticks are written to MEMO3, so renaming a list
  // would orphan the ticks of lines already stored. The list of partial services is absent because
  // its ticks are kept in LOGIC10 to LOGIC20.
  static const QStringList l{QStringLiteral("cxCheckListBoxFASIANTINC"), QStringLiteral("cxCheckListBoxOPCA"),
                             QStringLiteral("cxCheckListBoxLEGGE626"),   QStringLiteral("cxCheckListBoxFASI"),
                             QStringLiteral("cxCheckListBoxINCREMENTI"), QStringLiteral("cxCheckListBoxMAGGIORAZIONI"),
                             QStringLiteral("cxCheckListBoxDIA"),        QStringLiteral("cxCheckListBoxINFORMATICA")};
  return l;
}

// Writes a number for the stored memo fields with a decimal comma and no dots, the form that
// leggiNumero reads back.
QString numeroItaliano(double x) { return shared::FormattaNumero(6, true, x).remove(QLatin1Char('.')); }
// Takes every dot as a thousands separator and the comma as the decimal mark: "1.234,5" becomes
// "1234.5" and gives 1234.5, whereas "12.5" would give 125. Text that is no number gives 0.
double leggiNumero(const QString& t) {
  QString s = t.trimmed();
  s.remove(QLatin1Char('.'));
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  return s.toDouble();
}

}  // namespace

TariffarioPeritiForm::TariffarioPeritiForm(QWidget* parent)
    : FormTariffario(3, QStringLiteral("Tariffario dei Periti Industriali (Legge 146/1957 e succ. agg.ti)"), QStringLiteral("PERTARIFFE"),
                     QStringLiteral("PageControlTARIFFARIO"), parent),
      tabelle_(QStringLiteral("3")) {
  setObjectName(QStringLiteral("TariffarioPeritiForm"));
  resize(1120, 760);
  // Building the pages fills spunte_, codifiche_ and the two lists of grids. No table is open yet:
  // the editors receive just the address of their table, and apriTabelleTariffa later gives the
  // grids their models.
  costruisciPagine();
  costruisciPannelliBasso();
}

// The memory tables are found by name and not through the table members, so they have to be
// dropped explicitly when the form goes.
TariffarioPeritiForm::~TariffarioPeritiForm() {
  shared::EliminaTabellaMemoria(kMemoriaAttivita);
  shared::EliminaTabellaMemoria(kMemoriaMiniere);
}

// Maps the source named in a control's description to the table its editor is bound to; whatever
// is not listed goes to the exchange record. The members' addresses stay the same for the life of
// the form, so they can be bound before the tables are opened.
db::Table* TariffarioPeritiForm::tabellaDi(int sorgente) {
  switch (SorgentePeriti(sorgente)) {
    case SorgentePeriti::Voce: return &TableVOCI;
    case SorgentePeriti::RigaVoce: return &TablePERVOCI;
    case SorgentePeriti::Attivita: return &TableATTIVITA;
    default: return &TableTARIFFARIOTEMP;
  }
}

// Walks the control descriptions in order. A named Pannello entry opens a panel that receives the
// controls after it, until the next Pannello entry; one without a name sends the following
// controls back to the page itself. The order of the descriptions therefore decides which fields
// mostra shows or hides together. Entry 0 of the page table builds no page.
void TariffarioPeritiForm::costruisciPagine() {
  const QVector<PaginaPeriti>& pagine = PaginePeriti();
  for (int i = 1; i < pagine.size(); ++i) {
    QFormLayout* pagina = nullptr;
    QWidget* foglio = aggiungiPagina(pagine.at(i).nome, &pagina);
    // The inputs scroll inside the page: the tallest page would otherwise make the window
    // taller than a laptop's screen.
    auto* scorri = new QScrollArea(foglio);
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);
    auto* p = new QWidget(scorri);
    auto* l = new QFormLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    scorri->setWidget(p);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addRow(scorri);
    QWidget* contenitore = p;
    QFormLayout* corrente = l;
    for (const ControlloPeriti& c : pagine.at(i).controlli) {
      if (c.tipo != TipoControlloPeriti::Pannello) {
        costruisciControllo(contenitore, corrente, c);
        continue;
      }
      // Each Pannello entry first returns to the page, so panels lie side by side and are never
      // nested.
      contenitore = p;
      corrente = l;
      if (c.nome.isEmpty()) continue;
      auto* pannello = new QWidget(p);
      pannello->setObjectName(c.nome);
      corrente = new QFormLayout(pannello);
      corrente->setContentsMargins(0, 0, 0, 0);
      l->addRow(pannello);
      contenitore = pannello;
    }
  }
}

// Creates one control, binds it to its field and places it in the layout it is given. The object
// name matters as much as the widget: mostra, abilita and the click handlers find controls by that
// name, and several of them choose their behaviour from it.
QWidget* TariffarioPeritiForm::costruisciControllo(QWidget* pagina, QFormLayout* l, const ControlloPeriti& c) {
  db::Table* t = tabellaDi(int(c.sorgente));
  // Places an editor with its caption, or across the whole row when it has none. The label gets
  // its own object name when one is given, so that it can be enabled, hidden or reworded along
  // with the editor.
  auto riga = [&](QWidget* editor) {
    if (c.didascalia.isEmpty()) {
      l->addRow(editor);
      return;
    }
    auto* e = new QLabel(c.didascalia, pagina);
    if (!c.etichetta.isEmpty()) e->setObjectName(c.etichetta);
    e->setBuddy(editor);
    l->addRow(e, editor);
  };
  QWidget* w = nullptr;
  switch (c.tipo) {
    case TipoControlloPeriti::Testo: {
      QLineEdit* e = editorTesto(pagina, c.nome);
      lega(e, c.campo, t);
      if (c.nome == QLatin1String("cxDBTextEditIMPORTOANALISI") || c.nome == QLatin1String("cxDBTextEditIMPORTOPERIZIE"))
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ImportoExit(e); });
      riga(e);
      w = e;
      break;
    }
    case TipoControlloPeriti::Numero: {
      auto* s = new QDoubleSpinBox(pagina);
      s->setObjectName(c.nome);
      s->setRange(c.minimo, c.massimo);
      s->setSingleStep(c.passo);
      s->setDecimals(2);
      s->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
      lega(s, c.campo, t);
      if (c.nome == QLatin1String("cxDBSpinEditMINE") || c.nome == QLatin1String("cxDBSpinEditVOLATE") ||
          c.nome == QLatin1String("cxDBSpinEditMINESUB")) {
        s->setDecimals(0);  // a count of mines or blasts: the grid's rows
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, s](double v) {
          // The value also changes when the bindings load a record into boxes on other pages. Only
          // a box shown on the current page may resize the mine grid; otherwise a box left at 0 on
          // a hidden page would delete the rows just restored.
          if (s->isVisibleTo(this) && PageControl->currentWidget()->isAncestorOf(s)) righeMiniere(int(v));
        });
      }
      riga(s);
      w = s;
      break;
    }
    case TipoControlloPeriti::Scelta:
    case TipoControlloPeriti::Codificata: {
      QStringList testi;
      for (const SceltaPeriti& v : c.scelte) testi << v.testo;
      QComboBox* cb = sceltaFissa(pagina, c.nome, testi);
      if (!c.campo.isEmpty()) lega(cb, c.campo, t);
      // The texts shown differ from the values stored. The pairs are put aside here and handed to
      // the bindings by applicaCodifiche when the first item is prepared.
      if (c.tipo == TipoControlloPeriti::Codificata) codifiche_.insert(c.nome, c.scelte);
      // The activated signal is emitted for a choice made by the user and not when the program
      // sets the index, so loading a record does not run ComboClick. preparaVoce calls it itself
      // for that reason.
      connect(cb, &QComboBox::activated, this, [this, cb] { ComboClick(cb); });
      riga(cb);
      w = cb;
      break;
    }
    case TipoControlloPeriti::Casella: {
      auto* b = new QCheckBox(c.didascalia, pagina);
      b->setObjectName(c.nome);
      // As wide as its caption: a box stretched over the row would tick on a click in the blank.
      b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
      lega(b, c.campo, t);
      // Like a combo's activated, clicked is not emitted by setChecked; preparaVoce runs
      // CheckBoxClick after loading the values.
      connect(b, &QCheckBox::clicked, this, [this, b] { CheckBoxClick(b); });
      l->addRow(b);
      w = b;
      break;
    }
    case TipoControlloPeriti::Lista: {
      QListWidget* lista = listaVoci(pagina, c.nome, [this](QListWidget* x) { ListaClick(x); });
      riga(lista);
      w = lista;
      break;
    }
    case TipoControlloPeriti::ListaSpunte: {
      auto* lista = new QListWidget(pagina);
      lista->setObjectName(c.nome);
      lista->setMaximumHeight(150);
      // Being in this map is what makes a list a check list: RiempiElencoVociPeriti gives its
      // entries a tick box, preparaVoce does not take it as the current list, and spunte reads its
      // marks.
      spunte_.insert(c.nome, lista);
      if (c.nome == QLatin1String("cxCheckListBoxLEGGE626"))
        connect(lista, &QListWidget::itemChanged, this, [this, lista] {
          // Reads the list by row instead of using the item that changed, for two reasons: rows
          // the tariff does not have count as unticked, and the signal can be emitted with a null
          // item, as preparaVoce does.
          auto spuntata = [lista](int i) { return i < lista->count() && lista->item(i)->checkState() == Qt::Checked; };
          abilita({"cxLabelPARTE1", "cxDBTextEditPARTE1"}, spuntata(0));
          abilita({"cxLabelPARTE2", "cxDBTextEditPARTE2"}, spuntata(1));
          abilita({"cxLabelPARTE3", "cxDBTextEditPARTE3"}, spuntata(2));
          abilita({"cxDBCheckBoxCONSULENZA1", "cxDBCheckBoxCONSULENZA2", "cxDBCheckBoxCONSULENZA3", "cxDBCheckBoxCONSULENZA4"}, spuntata(3));
        });
      riga(lista);
      w = lista;
      break;
    }
    case TipoControlloPeriti::Etichetta: {
      auto* e = new QLabel(c.didascalia, pagina);
      e->setObjectName(c.nome);
      e->setWordWrap(true);
      if (c.nome.startsWith(QLatin1String("LabelWARNING"))) e->setStyleSheet(QStringLiteral("color: red"));
      if (c.nascosto) e->hide();
      l->addRow(e);
      w = e;
      break;
    }
    case TipoControlloPeriti::Griglia: {
      auto* g = new shared::VistaGriglia(pagina);
      g->setObjectName(c.nome);
      g->setMinimumHeight(150);
      l->addRow(g);
      // Two pages show the activities, each through its own grid over the same table; every other
      // grid shows the mine rows.
      if (c.nome == QLatin1String("cxGridANTINCENDIO") || c.nome == QLatin1String("cxGridOPCA"))
        grigliaAttivita_ << g;
      else
        grigliaMiniere_ << g;
      w = g;
      break;
    }
    case TipoControlloPeriti::Pannello: break;
  }
  return w;
}

// Builds the strip with the urgency and ISTAT panels, which belongs to no single page. preparaVoce
// decides from the page number which of the two panels is visible.
void TariffarioPeritiForm::costruisciPannelliBasso() {
  auto* riga = new QWidget(areaCondizionale);
  auto* h = new QHBoxLayout(riga);
  h->setContentsMargins(0, 0, 0, 0);
  PanelURGENZA = new QWidget(riga);
  PanelURGENZA->setObjectName(QStringLiteral("PanelURGENZA"));
  auto* u = new QHBoxLayout(PanelURGENZA);
  u->setContentsMargins(0, 0, 0, 0);
  urgenza_ = new QCheckBox(QStringLiteral("Speciale urgenza (25%)"), PanelURGENZA);
  urgenza_->setObjectName(QStringLiteral("cxDBCheckBoxURGENZA"));
  lega(urgenza_, QStringLiteral("LOGIC9"));
  connect(urgenza_, &QCheckBox::clicked, this, [this] { CheckBoxClick(urgenza_); });
  urgenzaPerc_ = new QDoubleSpinBox(PanelURGENZA);
  urgenzaPerc_->setObjectName(QStringLiteral("cxDBSpinEditURGENZA"));
  urgenzaPerc_->setRange(0, 25);
  urgenzaPerc_->setSuffix(QStringLiteral(" %"));
  urgenzaPerc_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  urgenzaPerc_->setEnabled(false);
  // The percentage is bound to the item's row in TableVOCI and not to the exchange record. That is
  // why a priced line keeps its own copy in URGENZA and ripristinaCalcolo writes it back to PERC2.
  lega(urgenzaPerc_, QStringLiteral("PERC2"), &TableVOCI);
  auto* perc = new QLabel(QStringLiteral(" Percentuale di urgenza (%):"), PanelURGENZA);
  perc->setBuddy(urgenzaPerc_);
  u->addWidget(urgenza_);
  u->addWidget(perc);
  u->addWidget(urgenzaPerc_);
  h->addWidget(PanelURGENZA);
  PanelISTAT = new QWidget(riga);
  PanelISTAT->setObjectName(QStringLiteral("PanelISTAT"));
  auto* i = new QHBoxLayout(PanelISTAT);
  i->setContentsMargins(0, 0, 0, 0);
  auto* istat = new QLabel(QStringLiteral(" Applicazione Istat:"), PanelISTAT);
  i->addWidget(istat);
  dataIstat_ = new shared::EditorData(PanelISTAT);
  // The date may be left blank. dataIstat then returns false, and CalcolaTariffa refuses the
  // computed items among 29 to 32, which need the revaluation.
  dataIstat_->setPermettiVuota(true);
  istat->setBuddy(dataIstat_);
  dataIstat_->setObjectName(QStringLiteral("cxDateEditISTAT"));
  dataIstat_->setMaximumWidth(110);
  i->addWidget(dataIstat_);
  h->addWidget(PanelISTAT);
  h->addStretch(1);
  areaCondizionale->layout()->addWidget(riga);
}

// Opens what the calculation reads and stops at the first failure, returning false. The grids get
// their models at the end, because the models refer to the memory tables created just before.
bool TariffarioPeritiForm::apriTabelleTariffa(QString* errore) {
  lTotIncr = db::scalar(shared::MainForm()->SessionDATA, QStringLiteral("SELECT TOTINCR FROM PARAMETRI")).toBool();
  if (!tabelle_.carica(sistema(), QStringLiteral("PER"), errore)) return false;
  const bool sola = !tariffeModificabili();
  // The rows of the item lists can be edited only when the tariffs are modifiable; the categories
  // are opened read-only in either case.
  if (!shared::ApriTabellaProtetta(TablePERVOCI, &sistema(), shared::SystemPath, QStringLiteral("PERVOCI"), {}, {.solaLettura = sola}) ||
      !shared::ApriTabellaProtetta(TablePERCATEGORIE, &sistema(), shared::SystemPath, QStringLiteral("PERCATEGORIE"), {},
                                   {.solaLettura = true}))
    return false;
  // The mine rows are this session's own, as the other exchange records.
  db::Table layoutMiniere;
  // The system table is opened read-only and serves as the pattern for the memory table. Rows
  // typed into the mine grid therefore never reach the system database.
  if (!shared::ApriTabellaProtetta(layoutMiniere, &sistema(), shared::SystemPath, QStringLiteral("TARIFFARIOTEMPMINIERE"), {},
                                   {.solaLettura = true}) ||
      !shared::CreaCopiaMemoria(layoutMiniere, TableMINIERE, kMemoriaMiniere))
    return false;
  // The activity grid works on a copy: its ticks and quantities are the calculation's, not the tariff's.
  db::Table sorgente;
  if (!shared::ApriTabellaProtetta(sorgente, &sistema(), shared::SystemPath, QStringLiteral("PERONORARI"), {}, {.solaLettura = true}) ||
      !shared::CreaCopiaMemoria(sorgente, TableATTIVITA, kMemoriaAttivita))
    return false;
  // The quantities of an activity, typed into its row.
  // A quantity typed in the grid shows at once in the panel's editor of the same field.
  auto scriviAttivita = [this](const char* campo) {
    // Makes the write function of one quantity column. The column name is kept as a bare pointer,
    // which holds because the callers pass string literals. Any failing step returns false; after
    // a successful write the bound editors are reloaded, since they show the same field.
    return [this, campo](int r, const QVariant& v) {
      if (!TableATTIVITA.moveTo(r) || !TableATTIVITA.edit()) return false;
      TableATTIVITA.setValue(QLatin1String(campo), v.toDouble());
      if (!TableATTIVITA.post()) return false;
      ricaricaEditoriAttivita();
      return true;
    };
  };
  const QList<shared::ColonnaGriglia> colonneAttivita{
      {.campo = QStringLiteral("CALCOLATO"), .titolo = QStringLiteral("Calcolato"), .tag = -1, .larghezza = 70,
       .scrivi = [this](int r, const QVariant& v) {
         if (!TableATTIVITA.moveTo(r) || !TableATTIVITA.edit()) return false;
         TableATTIVITA.setValue(QStringLiteral("CALCOLATO"), v.toBool());
         return TableATTIVITA.post();
       },
       .spunta = true},
      {.campo = QStringLiteral("DESCRIZIONE"), .titolo = QStringLiteral("Attività"), .tag = -1, .larghezza = 420},
      {.campo = QStringLiteral("NUM1"), .titolo = QStringLiteral("Quantità"), .tag = -1, .larghezza = 90, .scrivi = scriviAttivita("NUM1")},
      {.campo = QStringLiteral("NUM2"), .titolo = QStringLiteral("Seconda quantità"), .tag = -1, .larghezza = 110,
       .scrivi = scriviAttivita("NUM2")}};
  for (shared::VistaGriglia* g : grigliaAttivita_) {
    // Each grid gets a model of its own, owned by the grid, but all of them work on the one
    // activity table. They share its current record, which is also the record that the panel
    // editors show and write.
    g->impostaModello(new shared::ModelloTabella(&TableATTIVITA, colonneAttivita, g));
    connect(g, &shared::VistaGriglia::rigaCambiata, this, [this] { grigliaAttivitaCambiata(); });
    // A double click on the activity ticks it; on a quantity it opens the cell's editor.
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
      // Column 0 already has a tick box, and an editable cell opens its editor, so both are left
      // alone. What remains is the description: a double click there moves the table to that row
      // and inverts CALCOLATO.
      if (i.column() == 0 || (i.flags() & Qt::ItemIsEditable) || !TableATTIVITA.moveTo(i.row()) || !TableATTIVITA.edit()) return;
      TableATTIVITA.setValue(QStringLiteral("CALCOLATO"), !TableATTIVITA.value(QStringLiteral("CALCOLATO")).toBool());
      TableATTIVITA.post();
    });
  }
  const QList<shared::ColonnaGriglia> colonneMiniere{
      {.campo = QStringLiteral("DESCRIZIONE"), .titolo = QStringLiteral("Descrizione"), .tag = -1, .larghezza = 300},
      {.campo = QStringLiteral("QUANTITA"), .titolo = QStringLiteral("Quantità di roccia (m³)"), .tag = -1, .larghezza = 160,
       .scrivi = [this](int r, const QVariant& v) {
         if (!TableMINIERE.moveTo(r) || !TableMINIERE.edit()) return false;
         TableMINIERE.setValue(QStringLiteral("QUANTITA"), v);
         return TableMINIERE.post();
       }}};
  for (shared::VistaGriglia* g : grigliaMiniere_) g->impostaModello(new shared::ModelloTabella(&TableMINIERE, colonneMiniere, g));
  return true;
}

QList<db::Table*> TariffarioPeritiForm::tabelleForm() {
  return FormTariffario::tabelleForm() << &TablePERVOCI << &TableATTIVITA << &TableMINIERE;
}

int TariffarioPeritiForm::paginaVoce(int id, int padre, bool figli) const { return PaginaVocePeriti(id, padre, figli); }

bool TariffarioPeritiForm::voceCalcolata(int id) const { return VoceCalcolataPeriti(id); }

// Puts the shared controls back to their neutral state. Today is the starting ISTAT date;
// ripristinaStato replaces it when the stored line holds a valid one.
void TariffarioPeritiForm::nascondiPannelli() {
  for (const char* n : {"LabelWARNINGANALISI", "LabelWARNINGPERIZIE"})
    if (auto* a = findChild<QLabel*>(QLatin1String(n))) a->hide();
  urgenzaPerc_->setEnabled(false);
  dataIstat_->setDate(shared::Oggi());
}

// A name that is not found is passed over silently, so one call can list the panels of several
// pages. It also means that a misspelt name goes unnoticed. The same holds for abilita.
void TariffarioPeritiForm::mostra(std::initializer_list<const char*> nomi, bool si) {
  for (const char* n : nomi)
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) w->setVisible(si);
}

void TariffarioPeritiForm::abilita(std::initializer_list<const char*> nomi, bool si) {
  for (const char* n : nomi)
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) w->setEnabled(si);
}

// Writes a field of the item's own row and posts it at once. When the item table is closed or
// read-only the value is dropped without a message.
void TariffarioPeritiForm::impostaOpzione(const QString& campo, const QVariant& valore) {
  if (TableVOCI.isReadOnly() || !TableVOCI.isActive()) return;
  shared::ImpostaValoreCampo(TableVOCI, campo, valore);
  TableVOCI.post();
}

bool TariffarioPeritiForm::ripristinaCalcolo() {
  const bool ok = RipristinaCalcolo(sistema(), TableTARIFFARIOTEMP, &ritorno_);
  // The item's urgency as it stood when the line was priced.
  impostaOpzione(QStringLiteral("PERC2"), ritorno_.value(QStringLiteral("URGENZA")));
  // Tells the handlers that stored values are in the record, so they must not reset dependent
  // fields. preparaVoce sets the flag again from its own argument and clears it when it ends.
  ripristinando_ = true;
  return ok;
}

// Gives each coded combo its pairs of text and stored value, once in the life of the form. It has
// to come before the bindings load a record, because until then a stored code cannot be matched to
// a text. Combos without a binding are skipped.
void TariffarioPeritiForm::applicaCodifiche() {
  if (codificheApplicate_) return;
  codificheApplicate_ = true;
  for (auto i = codifiche_.cbegin(); i != codifiche_.cend(); ++i) {
    auto* cb = findChild<QComboBox*>(i.key());
    shared::LegameCampo* b = cb ? shared::LegameCampo::di(cb) : nullptr;
    if (!b) continue;
    QList<shared::LegameCampo::ValoreFisso> valori;
    for (const SceltaPeriti& s : i.value()) valori.append({s.testo, s.valore});
    b->impostaValori(valori);
  }
}

// Fills a list with the rows of one key, in table order. The row number in the list is thus also
// the record position within the range, which ListaClick relies on when it moves to nNum. Signals
// are blocked so that filling does not count as ticking or choosing.
void TariffarioPeritiForm::RiempiElencoVociPeriti(QListWidget* l, int chiave) {
  const QSignalBlocker blocco(l);
  l->clear();
  // The key stays on the widget: ListaClick, preparaVoce and raccogli read it back to reach the
  // same rows the list shows.
  l->setProperty("chiave", chiave);
  if (!TablePERVOCI.isActive()) return;
  TablePERVOCI.setRange(QVariant(chiave));
  const bool spunte = spunte_.contains(l->objectName());
  for (bool ok = TablePERVOCI.first(); ok && !TablePERVOCI.eof(); ok = TablePERVOCI.next()) {
    auto* v = new QListWidgetItem(TablePERVOCI.value(QStringLiteral("DESCRIZIONE")).toString(), l);
    if (spunte) {
      // The flags leave out selection: an entry of a check list can be ticked but never becomes
      // the chosen one.
      v->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      v->setCheckState(Qt::Unchecked);
    }
  }
  TablePERVOCI.first();
}

void TariffarioPeritiForm::AzzeraOnorariPeriti() {
  // The copy again from the tariff: nothing ticked, no quantity.
  caricaAttivita(voceCorrente());
}

void TariffarioPeritiForm::caricaAttivita(int id) {
  if (!TableATTIVITA.isActive()) return;
  db::Session* mem = TableATTIVITA.session();
  // The table is emptied for every item, also for those without activities, so ticks from the item
  // opened before cannot enter the next calculation.
  mem->execute(QStringLiteral("DELETE FROM ") + mem->memoryTableSql(kMemoriaAttivita));
  // Item 31 has its own activities, while 29 and 32 share those stored under 29. Opening 32 thus
  // reads key 29; opening 30 empties the table and loads nothing.
  const int chiave = id == 31 ? 31 : 29;
  if (id == 29 || id == 31 || id == 32) {
    db::Query q(&sistema());
    q.setSql(QStringLiteral("SELECT IDUNICO, IDTARIFFA, ORDINE, DESCRIZIONE, DESCRIZIONE2, TIPO, ORE FROM PERONORARI "
                            "WHERE IDTARIFFA = ? ORDER BY ORDINE, IDUNICO"));
    q.addBind(chiave);
    if (q.open())
      for (; !q.eof(); q.next())
        mem->execute(QStringLiteral("INSERT INTO ") + mem->memoryTableSql(kMemoriaAttivita) +
                         QStringLiteral(" (IDUNICO, IDTARIFFA, ORDINE, DESCRIZIONE, DESCRIZIONE2, TIPO, ORE, CALCOLATO, NUM1, NUM2) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                     {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), false});
  }
  // The rows were changed by direct SQL, which the open table does not notice. The refresh makes
  // them visible, and the call below sets the panels for the first one.
  TableATTIVITA.refresh();
  TableATTIVITA.first();
  grigliaAttivitaCambiata();
}

// Shows the quantity fields that suit the current activity, decided by TIPO. With type 11 the
// first quantity and the load panel appear and the second quantity stays hidden even if it has a
// caption; with 9 or 16 the first quantity gives way to the panel of the dispensers. An empty
// table hides them all. The names go in pairs because two pages have the same set of panels.
void TariffarioPeritiForm::grigliaAttivitaCambiata() {
  const bool vuota = !TableATTIVITA.isActive() || TableATTIVITA.isEmpty();
  const int tipo = vuota ? 0 : TableATTIVITA.value(QStringLiteral("TIPO")).toInt();
  const QString d2 = vuota ? QString() : TableATTIVITA.value(QStringLiteral("DESCRIZIONE2")).toString();
  const bool erogatori = tipo == 9 || tipo == 16;
  mostra({"PanelNUM1", "PanelOPCA1"}, !vuota && !erogatori);
  mostra({"PanelNUM2", "PanelOPCA2"}, !vuota && !d2.isEmpty() && tipo != 11);
  mostra({"PanelCARICO", "PanelOPCAQ"}, !vuota && tipo == 11);
  mostra({"PanelEROGATORI", "PanelOPCAE"}, !vuota && erogatori);
  for (const char* n : {"cxLabelANTNUM2", "cxLabelOPCANUM2"})
    if (auto* e = findChild<QLabel*>(QLatin1String(n))) e->setText(d2.isEmpty() ? QStringLiteral(" Quantità:") : QString(QLatin1Char(' ') + d2));
  ricaricaEditoriAttivita();
}

// Reloads just the editors bound to the activity table. Reloading every binding would overwrite
// figures typed elsewhere on the page and not yet written to the record.
void TariffarioPeritiForm::ricaricaEditoriAttivita() {
  for (QWidget* w : findChildren<QWidget*>())
    if (shared::LegameCampo* b = shared::LegameCampo::di(w); b && b->tabella() == &TableATTIVITA) b->carica();
}

bool TariffarioPeritiForm::scriveAlCalcolo(const QWidget* editor, const db::Table* tabella) const {
  // The fire load's list shows no choice for a second quantity typed in the grid: the
  // typed figure stays.
  if (auto* c = qobject_cast<const QComboBox*>(editor); c && tabella == &TableATTIVITA && !c->isEditable() && c->currentIndex() < 0)
    return false;
  return FormTariffario::scriveAlCalcolo(editor, tabella);
}

void TariffarioPeritiForm::svuotaMiniere() {
  if (!TableMINIERE.isActive()) return;
  TableMINIERE.session()->execute(QStringLiteral("DELETE FROM ") + TableMINIERE.session()->memoryTableSql(kMemoriaMiniere));
  TableMINIERE.refresh();
}

// Brings the grid to the number of rows asked for, working at its end so that quantities already
// typed stay. From three rows, 5 adds two rows at zero, while 2 removes the third with its
// quantity. A failed post or removal ends the loop, which would otherwise never finish.
void TariffarioPeritiForm::righeMiniere(int quante) {
  if (!TableMINIERE.isActive() || quante < 0) return;
  while (TableMINIERE.recordCount() < quante) {
    TableMINIERE.append();
    TableMINIERE.setValue(QStringLiteral("DESCRIZIONE"), kQuantitaRoccia);
    TableMINIERE.setValue(QStringLiteral("QUANTITA"), 0.0);
    if (!TableMINIERE.post()) return;
  }
  while (TableMINIERE.recordCount() > quante) {
    TableMINIERE.last();
    if (!TableMINIERE.remove()) return;
  }
}

// Sets the page up for an item, in an order that matters: coded values first, then cleared tables,
// filled lists, the stored state or the defaults, the load of the editors, and last the handlers
// that adjust panels and fields.
void TariffarioPeritiForm::preparaVoce(int id, bool ripristinato) {
  applicaCodifiche();
  nIdCategoria = 0;
  const int pagina = PageControl->currentIndex();
  // Urgency is offered on pages up to 14 and the ISTAT date on 15, 16 and 17; from page 18 on
  // neither panel appears.
  PanelURGENZA->setVisible(pagina <= 14);
  PanelISTAT->setVisible(pagina >= 15 && pagina <= 17);
  if (!ripristinato) {
    // The further quantities go with the short set; a new calculation starts with
    // the partial engagement ticked.
    TableTARIFFARIOTEMP.edit();
    for (int n = 1; n <= 7; ++n) TableTARIFFARIOTEMP.setValue(QStringLiteral("TEMPN%1").arg(n), 0.0);
    TableTARIFFARIOTEMP.setValue(QStringLiteral("LOGIC8"), true);
    TableTARIFFARIOTEMP.post();
  }
  // Needed for a stored line too: ripristinaStato appends the saved mine rows, so rows left from
  // before would be counted with them.
  svuotaMiniere();
  caricaAttivita(id);
  ripristinando_ = ripristinato;
  // Clears the flag however the method ends, so that the user's first click afterwards resets
  // dependent fields as in a new calculation.
  auto fine = qScopeGuard([this] { ripristinando_ = false; });
  // Every list of the page, also for a stored line: its ticks and its entry come back.
  listaCorrente_ = nullptr;
  QWidget* corrente = PageControl->currentWidget();
  for (QListWidget* l : corrente->findChildren<QListWidget*>()) {
    const QString nome = l->objectName();
    // This list comes from the categories table and is filled by ComboClick when the category
    // combo is handled further down.
    if (nome == QLatin1String("cxDBListBoxANALISI")) continue;
    RiempiElencoVociPeriti(l, chiaveLista(nome, id));
    // The first list without tick boxes is the one whose entry is being priced. If a page has
    // none, the rows of the item's own id are used, both here and in raccogli.
    if (!spunte_.contains(nome) && !listaCorrente_) listaCorrente_ = l;
  }
  Q_UNUSED(listaSempre);
  if (TablePERVOCI.isActive()) {
    TablePERVOCI.setRange(QVariant(listaCorrente_ ? listaCorrente_->property("chiave").toInt() : id));
    TablePERVOCI.first();
  }
  // Has to follow the filling of the lists and activities, since ticks and quantities can be put
  // back only on rows that exist.
  if (ripristinato) ripristinaStato();
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  const QString primaVoce = listaCorrente_ && listaCorrente_->count() > 0 ? listaCorrente_->item(0)->text() : QString();
  // Writes a default only for a new calculation; on a stored line it does nothing, so the values
  // that were priced remain.
  auto predefinito = [&](const char* campo, const QVariant& v) {
    if (!ripristinato) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QLatin1String(campo), v);
  };
  auto etichetta = [this](const char* nome, const QString& testo) {
    if (auto* e = findChild<QLabel*>(QLatin1String(nome))) e->setText(testo);
  };
  if (id == 18 || id == 23) etichetta("cxLabelPERCHIMICI", id == 18 ? QStringLiteral(" Valore stimato:") : QStringLiteral(" Importo onorario:"));
  if (id == 18) etichetta("LabelWARNINGANALISI", QString());
  if (id == 19 || id == 24) {
    etichetta("cxLabelPROSPEZIONELABEL", QStringLiteral(" Dimensione area:"));
    etichetta("cxLabelPROSPEZIONEUM", id == 19 ? QStringLiteral("ha") : QStringLiteral("mc"));
  }
  if (id == 29 || id == 32) mostra({"cxDBCheckBoxRINNOVOCERTI"}, id == 32);
  const bool esecuzione = id >= 9 && id <= 15;
  // These items are described by the entry chosen in their list, so they start from the first one;
  // the others start from the item's title. Case 3 replaces the title afterwards.
  if (id == 1 || id == 22 || id == 25 || esecuzione)
    predefinito("DESCRIZIONE1", primaVoce);
  else
    predefinito("DESCRIZIONE1", titolo);
  if (esecuzione) {
    abilita({"cxDBSpinEditPERCDIRLAV"}, false);
    predefinito("DESCRIZIONE2", QStringLiteral("Esecuzione integrale"));
    predefinito("NUM2", 50);
  }
  switch (id) {
    case 3:
      predefinito("DESCRIZIONE1", QStringLiteral("Misura e contabilità dei lavori"));
      predefinito("DESCRIZIONE2", QStringLiteral("Riparazioni e trasformazioni"));
      break;
    case 16:
      predefinito("DESCRIZIONE2", QStringLiteral("Edifici con pianta semplice e ambienti regolari"));
      predefinito("NUM2", 25);
      break;
    case 20:
      predefinito("DESCRIZIONE2", QStringLiteral("Carico"));
      predefinito("DESCRIZIONE3", QStringLiteral("Visita dettagliata per compravendita"));
      break;
    case 21: predefinito("DESCRIZIONE2", QStringLiteral("Collaudo e riparto spese fra condomini, coutenti ecc.")); break;
    case 25:
      predefinito("DESCRIZIONE2", QStringLiteral("Parere estimativo"));
      predefinito("NUM2", 100);
      break;
    case 33:
      predefinito("DESCRIZIONE2", QStringLiteral("Terreno di normale percorribilità"));
      predefinito("DESCRIZIONE3", QStringLiteral("Solo rilievo e disegno planimetrico con linee poligonali"));
      predefinito("PERC1", 20);
      predefinito("NUM2", 13.94);
      break;
    case 36:
      predefinito("DESCRIZIONE2", QStringLiteral("Piccoli centri urbani"));
      predefinito("PERC1", 20);
      predefinito("NUM2", 13.94);
      break;
    case 45: predefinito("NUM1", 1.0); break;
    default: break;
  }
  TableTARIFFARIOTEMP.post();
  // The editors must show the defaults before ListaClick and ComboClick run. Both begin by writing
  // the page's editors to the record, and editors still showing the previous item would overwrite
  // what was just set.
  shared::CaricaLegami(this);
  // The list follows the line's entry: the stored one when restoring, else the first.
  if (listaCorrente_ && listaCorrente_->count() > 0) {
    // The stored entry is found again by its exact text. If the description was changed, or no
    // longer exists in the list, the first entry is selected.
    const QList<QListWidgetItem*> trovati = listaCorrente_->findItems(testo(QStringLiteral("DESCRIZIONE1")), Qt::MatchExactly);
    listaCorrente_->setCurrentItem(ripristinato && !trovati.isEmpty() ? trovati.first() : listaCorrente_->item(0));
    ListaClick(listaCorrente_);
  }
  // Runs the combo handlers as if the user had chosen, because loading the bindings emits no
  // activated signal. Names that the current page does not have are skipped.
  for (const char* n : {"cxDBComboBoxDESCRIZIONE2", "cxDBImageComboBoxDEROGA", "cxDBImageComboBoxCATEGORIE", "cxDBComboBoxTIPONAVE",
                        "cxDBComboBoxTIPODISEGNO", "cxComboBoxCASI", "cxComboBoxTIPOCALCOLO", "cxComboBoxTIPOCALCOLOGRANDEZZA",
                        "cxComboBoxCOLLEGEQUIPOT", "cxDBImageComboBoxPOTFOCOLARE", "cxDBImageComboBoxTAGLIO", "cxDBImageComboBoxLICESERCIZ",
                        "cxDBImageComboBoxSTATODIFATTOKS", "cxDBImageComboBoxFULMINAZIONEKS", "cxDBImageComboBoxVOLTAMPEROMETRICOKS",
                        "cxDBImageComboBoxILLUMININTESTKS", "cxDBImageComboBoxSTATODIFATTOKI", "cxDBImageComboBoxKISOCODUCIBILITA"})
    if (auto* cb = corrente->findChild<QComboBox*>(QLatin1String(n))) ComboClick(cb);
  for (QCheckBox* b : findChildren<QCheckBox*>())
    if (!CompagniCasellaPeriti(b->objectName()).isEmpty()) CheckBoxClick(b);
  // Ticks are filled in and restored with signals blocked, so the fields that depend on this list
  // are brought into line by emitting the signal once. The receiver ignores the item, hence the
  // null.
  if (auto* l = spunte_.value(QStringLiteral("cxCheckListBoxLEGGE626")); l && corrente->isAncestorOf(l)) Q_EMIT l->itemChanged(nullptr);
}

// Reads back what statoDaSalvare wrote, and the two must change together. The further quantities
// were stored twenty places up: TEMPN21 returns to TEMPN1 and TEMPN26 to TEMPN6.
void TariffarioPeritiForm::ripristinaStato() {
  TableTARIFFARIOTEMP.edit();
  for (int n = 1; n <= 6; ++n)
    TableTARIFFARIOTEMP.setValue(QStringLiteral("TEMPN%1").arg(n), ritorno_.value(QStringLiteral("TEMPN%1").arg(20 + n)).toDouble());
  TableTARIFFARIOTEMP.post();
  // The ISTAT date the line was priced at (TEMPN27, written by statoDaSalvare).
  const QDate istat = QDate::fromString(QString::number(ritorno_.value(QStringLiteral("TEMPN27")).toLongLong()), QStringLiteral("yyyyMMdd"));
  if (istat.isValid()) dataIstat_->setDate(istat);
  QHash<QString, QVector<bool>> segni = LeggiSpunte(ritorno_.value(QStringLiteral("MEMO3")).toString());
  // The partial services travel in LOGIC10..LOGIC20.
  QVector<bool> esecuzione;
  // Eleven flags, from LOGIC10 for the first row to LOGIC20 for the last. They are added to the
  // marks read from MEMO3 so that one loop restores all the lists.
  for (int i = 0; i <= 10; ++i) esecuzione << flag(QStringLiteral("LOGIC%1").arg(10 + i));
  segni.insert(QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"), esecuzione);
  for (auto i = segni.cbegin(); i != segni.cend(); ++i) {
    QListWidget* l = spunte_.value(i.key());
    if (!l) continue;
    const QSignalBlocker blocco(l);
    // Stops at the shorter of the two, so a tariff that has since gained or lost entries does no
    // harm to the loop; added rows keep the state they were filled with. Marks go by position, not
    // by text.
    for (int j = 0; j < l->count() && j < i.value().size(); ++j) l->item(j)->setCheckState(i.value().at(j) ? Qt::Checked : Qt::Unchecked);
  }
  for (const QStringList& r : RigheGriglia(ritorno_.value(QStringLiteral("MEMO1")).toString())) {
    // An activity is found by its unique id; one that the tariff no longer has is skipped. Only
    // ticked activities were saved, so each row found is ticked.
    if (!TableATTIVITA.moveToKey(r.value(0).toLongLong()) || !TableATTIVITA.edit()) continue;
    TableATTIVITA.setValue(QStringLiteral("CALCOLATO"), true);
    TableATTIVITA.setValue(QStringLiteral("NUM1"), leggiNumero(r.value(1)));
    TableATTIVITA.setValue(QStringLiteral("NUM2"), leggiNumero(r.value(2)));
    TableATTIVITA.post();
  }
  TableATTIVITA.first();
  for (const QStringList& r : RigheGriglia(ritorno_.value(QStringLiteral("MEMO2")).toString())) {
    TableMINIERE.append();
    TableMINIERE.setValue(QStringLiteral("DESCRIZIONE"), r.value(0));
    TableMINIERE.setValue(QStringLiteral("QUANTITA"), leggiNumero(r.value(1)));
    TableMINIERE.post();
  }
  TableMINIERE.first();
}

// Collects the part of the page that the plain result fields do not hold, under the names
// ripristinaStato expects. Numbers inside the memo texts go through numeroItaliano because they
// are read back with leggiNumero.
Record TariffarioPeritiForm::statoDaSalvare(int id) const {
  Record r;
  for (int n = 1; n <= 6; ++n) r.insert(QStringLiteral("TEMPN%1").arg(20 + n), num(QStringLiteral("TEMPN%1").arg(n)));
  // TEMPN7 serves no page: its slot of the line keeps the ISTAT date as yyyymmdd, so a
  // reopened line is revalued at the date it was priced at.
  QDate istat;
  r.insert(QStringLiteral("TEMPN27"), dataIstat(&istat) ? istat.toString(QStringLiteral("yyyyMMdd")).toDouble() : 0.0);
  QHash<QString, QVector<bool>> salvate;
  const QHash<QString, QVector<bool>> tutte = spunte();
  for (const QString& nome : listeSpunteSalvate())
    if (tutte.contains(nome)) salvate.insert(nome, tutte.value(nome));
  r.insert(QStringLiteral("MEMO3"), TestoSpunte(salvate));
  QVector<QStringList> attivita, mine;
  // Only ticked activities are kept; a quantity typed on an unticked one is lost when the line is
  // reopened. The rows are read by SQL, which leaves the grid's current record where it is.
  if (id >= 29 && id <= 32) {
    db::Session* mem = TableATTIVITA.session();
    db::Query q(mem);
    q.setSql(QStringLiteral("SELECT IDUNICO, NUM1, NUM2 FROM ") + mem->memoryTableSql(kMemoriaAttivita) +
             QStringLiteral(" WHERE CALCOLATO = ? ORDER BY ORDINE, IDUNICO"));
    q.addBind(true);
    if (q.open())
      for (; !q.eof(); q.next())
        attivita.append({q.value(0).toString(), numeroItaliano(q.value(1).toDouble()), numeroItaliano(q.value(2).toDouble())});
  }
  db::Query m(TableMINIERE.session());
  m.setSql(QStringLiteral("SELECT DESCRIZIONE, QUANTITA FROM ") + TableMINIERE.session()->memoryTableSql(kMemoriaMiniere) +
           QStringLiteral(" ORDER BY IDUNICO"));
  if (m.open())
    for (; !m.eof(); m.next()) mine.append({m.value(0).toString(), numeroItaliano(m.value(1).toDouble())});
  // With nothing to save the field is an empty text and not a table with headings alone. The
  // restore reads the cells by position, so the order of the columns counts more than their
  // titles.
  r.insert(QStringLiteral("MEMO1"), attivita.isEmpty() ? QString()
                                                       : TestoGriglia({QStringLiteral("IDUNICO"), QStringLiteral("NUM1"), QStringLiteral("NUM2")}, attivita));
  r.insert(QStringLiteral("MEMO2"), mine.isEmpty() ? QString() : TestoGriglia({QStringLiteral("Descrizione"), QStringLiteral("Importo")}, mine));
  return r;
}

// Gives one mark per row, in row order, for the check lists of every page and not just the current
// one. A list that has not been filled gives an empty vector.
QHash<QString, QVector<bool>> TariffarioPeritiForm::spunte() const {
  QHash<QString, QVector<bool>> r;
  for (auto i = spunte_.cbegin(); i != spunte_.cend(); ++i) {
    QVector<bool> v;
    for (int j = 0; j < i.value()->count(); ++j) v << (i.value()->item(j)->checkState() == Qt::Checked);
    r.insert(i.key(), v);
  }
  return r;
}

// Makes the clicked entry the current one and shows the fields it needs. The row numbers tested
// below are positions in the list, so they depend on the order of the tariff's rows.
void TariffarioPeritiForm::ListaClick(QListWidget* l) {
  // What the user typed on the page goes into the record before the page shows it again.
  const bool scritto = scriviEditori(PageControl->currentWidget());
  if (!l || l->currentRow() < 0) return;
  const int i = l->currentRow();
  const QString nome = l->objectName();
  if (nome == QLatin1String("cxDBListBoxANALISI")) {
    const QString d = testo(QStringLiteral("DESCRIZIONE1"));
    auto contiene = [&d](std::initializer_list<const char*> testi) {
      for (const char* t : testi)
        if (d.contains(QLatin1String(t))) return true;
      return false;
    };
    // The panels depend on the codes contained in the description held by the record, read after
    // the editors were written, and not on the row number.
    mostra({"PanelPERC"}, contiene({"154 S"}));
    mostra({"PanelTEMPO"}, contiene({"49 S", "57 S", "76 S"}));
    mostra({"PanelPERCPLASTICHE"}, contiene({"12 E", "13 E", "14 E"}));
    // Moves the categories table to the clicked row; raccogli takes the category's type and amount
    // from whatever record is current there.
    if (TablePERCATEGORIE.isActive() && TablePERCATEGORIE.first()) TablePERCATEGORIE.moveTo(i);
    return;
  }
  // The zero-based row is what the calculation receives as the chosen entry, and the table is
  // moved to the same row.
  nNum = i;
  if (TablePERVOCI.isActive()) {
    TablePERVOCI.setRange(l->property("chiave"));
    TablePERVOCI.first();
    TablePERVOCI.moveTo(nNum);
  }
  if (nome == QLatin1String("cxDBListBoxPERIZIAESTIMATIVA")) {
    const QString voce = l->currentItem()->text();
    // Each entry offers its own kinds of appraisal. "Impianti generali", for example, leaves only
    // "Parere estimativo", while an entry not named below keeps the two kinds set here.
    QStringList scelte{QStringLiteral("Parere estimativo"), QStringLiteral("Perizia normale")};
    QString d2 = QStringLiteral("Parere estimativo");
    if (voce == QLatin1String("Costruzioni rurali, civili, industriali")) {
      scelte = {QStringLiteral("Parere estimativo"), QStringLiteral("Perizia estimativa normale"), QStringLiteral("Perizia estimativa particolareggiata")};
    } else if (voce == QLatin1String("Impianti generali")) {
      scelte = {d2};
    } else if (voce == QLatin1String("Servizi interni")) {
      d2 = QStringLiteral("Perizia normale");
      scelte = {d2};
    } else if (voce == QLatin1String("Pelletteria e cuoio")) {
      d2 = QStringLiteral("Greggi e conciati, calzature");
      scelte = {d2};
    }
    if (auto* cb = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxPERIZIA"))) {
      const QSignalBlocker blocco(cb);
      cb->clear();
      cb->addItems(scelte);
    }
    // A stored line keeps its kind of appraisal when the entry still offers it.
    if (!ripristinando_ || !scelte.contains(testo(QStringLiteral("DESCRIZIONE2")))) impostaCampo(QStringLiteral("DESCRIZIONE2"), d2);
  } else if (nome == QLatin1String("cxDBListBoxVOLTAMPEROMETRICHE")) {
    abilita({"cxLabelVOLTAMPEROMETRICOKS", "cxDBImageComboBoxVOLTAMPEROMETRICOKS", "cxLabelVERIFICHEVOLT", "cxDBTextEditVERIFICHEVOLT"},
            i == 0 || i == 3);
  } else if (nome == QLatin1String("cxDBListBoxGEOTECNICHEA")) {
    mostra({"PanelGEOTECNICHEA1"}, i == 0);
    mostra({"PanelGEOTECNICHEALTRO"}, i != 0);
  } else if (nome == QLatin1String("cxDBListBoxGEOTECNICHEB")) {
    mostra({"PanelGEOTECNICHEB5"}, i == 3 || i == 4);
    mostra({"PanelGEOTECNICHEALTROB"}, i != 3 && i != 4);
  } else if (nome == QLatin1String("cxDBListBoxGEOTECNICHEC")) {
    // Row 1 shows both the test and the cycles panel, and row 26 the test panel with its extra
    // box. Rows 4, 5 and 12 show none of the panels switched here.
    mostra({"PanelGEOTECNICHEDET"}, i == 0 || i == 2 || (i >= 6 && i <= 11));
    mostra({"PanelGEOTECNICHEPROVA"}, i == 1 || i > 12);
    mostra({"PanelGEOTECNICHECICLI"}, i == 1);
    mostra({"cxDBCheckBoxGEOTERMICHEIMBIBI"}, i == 26);
    mostra({"PanelGEOTECNICHEDISCR"}, i == 3);
  } else if (nome == QLatin1String("cxDBListBoxGEOTECNICHED")) {
    // Row 2 needs metres and displacement, row 6 metres and base; the other rows up to 5 show one
    // panel each.
    mostra({"PanelGEOTECNICHEDGIORN"}, i == 0 || i == 1);
    mostra({"PanelGEOTECNICHEDMETR"}, i == 2 || i == 6);
    mostra({"PanelGEOTECNICHEDDISCR"}, i == 4);
    mostra({"PanelGEOTECNICHEDLETT"}, i == 3);
    mostra({"PanelGEOTECNICHEDDIST"}, i == 5);
    mostra({"PanelGEOTECNICHEDSPOST"}, i == 2);
    mostra({"PanelGEOTECNICHEDBASE"}, i == 6);
  } else if (nome == QLatin1String("cxDBListBoxVIBRAZIONI")) {
    abilita({"cxDBTextEditGIORNI", "cxLabelGIORNI"}, i == 2);
  } else if (nome == QLatin1String("cxDBListBoxCERTDIA")) {
    // Another kind of certificate starts with no activity ticked. During a restore the call is
    // skipped, because ripristinaStato has already put the saved ticks and quantities in place.
    if (!ripristinando_) AzzeraOnorariPeriti();
    mostra({"PanelNA"}, i == 6);
    mostra({"PanelNE"}, i == 2 || i == 3);
    mostra({"PanelNG"}, i == 8);
    mostra({"PanelKP"}, i == 1 || i == 4 || i == 5);
    mostra({"PanelNP"}, i == 6 || i == 7);
    mostra({"PanelK"}, i == 0 || i == 1 || i == 4);
    mostra({"PanelOPCA"}, i == 0 || i == 1 || i == 4 || i == 7);
  } else if (nome == QLatin1String("cxDBListBoxIMPIANTI")) {
    mostra({"PanelKW", "PanelE", "PanelNC"}, i == 12);
    mostra({"PanelMISURE"}, i == 4 || i == 5 || i == 6 || i == 7 || i == 11);
    mostra({"PanelKR", "PanelKN", "PanelKV"}, i == 9 || i == 10);
    mostra({"PanelKF", "PanelKM"}, i == 0 || i == 1 || i == 2);
  }
  // The editors are loaded again only if some of them wrote to the record, as the values they show
  // may then differ from the ones stored.
  if (scritto) shared::CaricaLegami(this);
}

// Enables the controls that go with a box. A companion name beginning with "!" works the other way
// round: with the box ticked, "!X" disables X and "X" enables it.
void TariffarioPeritiForm::CheckBoxClick(QCheckBox* b) {
  if (!b) return;
  for (const QString& n : CompagniCasellaPeriti(b->objectName())) {
    const bool inverso = n.startsWith(QLatin1Char('!'));
    if (auto* w = findChild<QWidget*>(inverso ? n.mid(1) : n)) w->setEnabled(b->isChecked() != inverso);
  }
}

// Adjusts whatever depends on a combo's choice. Some branches call the method again for a second
// combo whose own dependants change with it; those calls go down to the dependent combo and never
// back, so they end.
void TariffarioPeritiForm::ComboClick(QComboBox* cb) {
  if (!cb) return;
  const bool scritto = scriviEditori(PageControl->currentWidget());
  const QString nome = cb->objectName();
  const int i = cb->currentIndex();
  // Zeroes the field of a combo that has been disabled, so that a coefficient from the case chosen
  // before does not stay in the record. It looks at the enabled state, so it must run after the
  // abilita calls.
  auto pulisci = [this](const char* combo, const char* campo) {
    auto* c = findChild<QComboBox*>(QLatin1String(combo));
    if (c && !c->isEnabled()) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QLatin1String(campo), 0.0);
  };
  if (nome == QLatin1String("cxDBComboBoxDESCRIZIONE2")) {
    if (auto* l = spunte_.value(QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"))) l->setEnabled(i == 1);
    mostra({"cxDBCheckBoxMAGGINCARICOPARZIALE"}, i == 1);
    if (!ripristinando_) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QStringLiteral("LOGIC8"), true);
  } else if (nome == QLatin1String("cxComboBoxCASI")) {
    abilita({"cxDBImageComboBoxCOEFFK1"}, i == 0);
    abilita({"cxDBImageComboBoxCOEFFK2"}, i == 1);
    abilita({"cxDBImageComboBoxCOEFFK3"}, i == 2);
    if (!ripristinando_ && i >= 0) {
      pulisci("cxDBImageComboBoxCOEFFK1", "IMPORTO1");
      pulisci("cxDBImageComboBoxCOEFFK2", "IMPORTO2");
      pulisci("cxDBImageComboBoxCOEFFK3", "IMPORTO3");
    }
    // Case 1 enables COEFFK2 and case 2 enables COEFFK3, and the fields under them are usable only
    // while their combo is. Both are therefore handled again after each change of case.
    ComboClick(findChild<QComboBox*>(QStringLiteral("cxDBImageComboBoxCOEFFK2")));
    ComboClick(findChild<QComboBox*>(QStringLiteral("cxDBImageComboBoxCOEFFK3")));
  } else if (nome == QLatin1String("cxDBImageComboBoxCOEFFK2")) {
    const bool si = cb->isEnabled() && i == 2;
    abilita({"cxDBCheckBoxPOTENZA"}, si);
    if (!cb->isEnabled() && !ripristinando_) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QStringLiteral("LOGIC1"), false);
  } else if (nome == QLatin1String("cxDBImageComboBoxCOEFFK3")) {
    abilita({"cxDBImageComboBoxEDIFICIE8"}, cb->isEnabled() && i == 2);
    abilita({"cxLabelUNITA", "cxDBTextEditUNITA"}, cb->isEnabled() && i == 1);
    if (!cb->isEnabled() && !ripristinando_) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QStringLiteral("NUM3"), 0.0);
  } else if (nome == QLatin1String("cxComboBoxCOLLEGEQUIPOT")) {
    // No choice at all gives index -1 and is treated like the first choice here and in the two
    // branches below; raccogli does the same when it raises -1 to 0.
    abilita({"cxLabelNUMQUADRI", "cxDBTextEditNUMQUADRI", "cxLabelVERIFICHEQUADR", "cxDBTextEditVERIFICHEQUADR"}, i <= 0);
    abilita({"cxLabelMACCHINENUM", "cxDBTextEditMACCHINENUM", "cxLabelVERIFICHEMACH", "cxDBTextEditVERIFICHEMACH"}, i == 1);
  } else if (nome == QLatin1String("cxComboBoxTIPOCALCOLOGRANDEZZA")) {
    abilita({"cxLabelGRANDEZKC", "cxDBSpinEditGRANDEZKC", "cxLabelNUMINSERZIONI", "cxDBTextEditNUMINSERZIONI"}, i <= 0);
    abilita({"cxLabelNUMGIORNI", "cxDBTextEditNUMGIORNI"}, i == 1);
  } else if (nome == QLatin1String("cxComboBoxTIPOCALCOLO")) {
    abilita({"cxLabelCLASSIFICAZIONEKS", "cxDBImageComboBoxCLASSIFICAZIONEKS", "cxLabelCOMPLESITAKC", "cxDBSpinEditCOMPLESITAKC",
             "cxLabelRIDUZIONEKR", "cxDBImageComboBoxRIDUZIONEKR"},
            i <= 0);
    abilita({"cxLabelSORGCOMPLESITAKC", "cxDBSpinEditSORGCOMPLESITAKC", "cxLabelSORGRIDUZIONEKR", "cxDBImageComboBoxSORGRIDUZIONEKR"}, i == 1);
    ComboClick(findChild<QComboBox*>(QStringLiteral("cxDBImageComboBoxCLASSIFICAZIONEKS")));
  } else if (nome.endsWith(QLatin1String("KS")) && nome.startsWith(QLatin1String("cxDBImageComboBox"))) {
    // The prefix cxDBImageComboBox has 17 characters, so what follows it names the matching spin
    // box: cxDBImageComboBoxSTATODIFATTOKS leads to cxDBSpinEditSTATODIFATTOKS. That box is open
    // for typing only with the choice of index 7.
    if (auto* s = findChild<QWidget*>(QStringLiteral("cxDBSpinEdit") + nome.mid(17))) s->setEnabled(cb->isEnabled() && i == 7);
  } else if (nome == QLatin1String("cxDBImageComboBoxSTATODIFATTOKI") || nome == QLatin1String("cxDBImageComboBoxKISOCODUCIBILITA")) {
    if (auto* t = findChild<QWidget*>(QStringLiteral("cxDBTextEdit") + nome.mid(17))) t->setEnabled(i == 2);
    if (auto* s = findChild<QWidget*>(QStringLiteral("cxDBSpinEdit") + nome.mid(17))) s->setEnabled(i == 0 || i == 1);
  } else if (nome == QLatin1String("cxDBImageComboBoxPOTFOCOLARE")) {
    abilita({"cxDBTextEditPOTFOCOLARE"}, i == 8);
  } else if (nome == QLatin1String("cxDBImageComboBoxDEROGA")) {
    abilita({"cxDBTextEditDEROGHEPLUS", "cxDBTextEditDEROGA"}, i == 6);
    mostra({"cxLabelDEROGA"}, i == 6);
  } else if (nome == QLatin1String("cxDBImageComboBoxTAGLIO")) {
    abilita({"cxDBCheckBoxSOTTERANEO"}, i == 0);
    if (i != 0 && !ripristinando_) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QStringLiteral("LOGIC1"), false);
  } else if (nome == QLatin1String("cxDBImageComboBoxLICESERCIZ")) {
    // The lower limit follows the choice, 750 for index 1 and 500 otherwise; Qt raises a value
    // below the new limit by itself.
    if (auto* s = findChild<QDoubleSpinBox*>(QStringLiteral("cxDBSpinEditLICENZA"))) s->setMinimum(i == 1 ? 750 : 500);
    // The focus test separates a choice made by the user from the call in preparaVoce, which must
    // leave the amount alone.
    if (!ripristinando_ && cb->hasFocus()) shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, QStringLiteral("IMPORTO1"), 0.0);
  } else if (nome == QLatin1String("cxDBImageComboBoxCATEGORIE")) {
    // With no entry chosen the category comes from NUM1, and a value of zero or less falls back to
    // category 1, so the list below has a key to read.
    nIdCategoria = i >= 0 ? cb->itemData(i).toInt() : int(num(QStringLiteral("NUM1")));
    if (nIdCategoria <= 0) nIdCategoria = 1;
    auto* l = findChild<QListWidget*>(QStringLiteral("cxDBListBoxANALISI"));
    if (l && TablePERCATEGORIE.isActive()) {
      l->clear();
      TablePERCATEGORIE.setRange(QVariant(nIdCategoria));
      for (bool ok = TablePERCATEGORIE.first(); ok && !TablePERCATEGORIE.eof(); ok = TablePERCATEGORIE.next())
        l->addItem(TablePERCATEGORIE.value(QStringLiteral("DESCRIZIONE")).toString());
      TablePERCATEGORIE.first();
      const QList<QListWidgetItem*> t = l->findItems(testo(QStringLiteral("DESCRIZIONE1")), Qt::MatchExactly);
      // If the record's description is not in this category, no row is selected. raccogli then
      // reports the category as not found, even though the table stands on its first record.
      if (!t.isEmpty()) {
        l->setCurrentItem(t.first());
        ListaClick(l);
      }
    }
  } else if (nome == QLatin1String("cxDBComboBoxTIPONAVE")) {
    auto* altro = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxTIPONAVIALTRO"));
    // The counts keep the extra entry from being added or removed twice: it is present exactly
    // while index 1 is chosen, provided the combo starts with two entries.
    if (altro && i == 1 && altro->count() == 2) altro->addItem(QStringLiteral("Passeggeri"));
    if (altro && i != 1 && altro->count() == 3) altro->removeItem(2);
  } else if (nome == QLatin1String("cxDBComboBoxTIPODISEGNO")) {
    auto* scala = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxRILABIAMMCUR"));
    if (scala && i == 0 && scala->count() == 3) scala->addItem(QStringLiteral("1:500"));
    if (scala && i != 0 && scala->count() == 4) scala->removeItem(3);
  }
  if (scritto) shared::CaricaLegami(PageControl->currentWidget());
}

// Writes the amount at once, without waiting for the next click, and shows a warning if it is
// below the minimum. If the binding refuses the text, record and warning stay as they were.
void TariffarioPeritiForm::ImportoExit(QLineEdit* e) {
  if (shared::LegameCampo* b = shared::LegameCampo::di(e)) {
    QString errore;
    if (!b->scrivi(&errore)) return;
  }
  TableTARIFFARIOTEMP.post();
  const double importo = num(QStringLiteral("IMPORTO1"));
  // The prefix cxDBTextEditIMPORTO has 19 characters, so the editor ending in ANALISI leads to
  // LabelWARNINGANALISI.
  auto* a = findChild<QLabel*>(QStringLiteral("LabelWARNING") + e->objectName().mid(19));
  if (!a || importo == 0) return;
  // The threshold depends on the page: an amount of 100 brings no warning on page 4, where the
  // limit is 12.91, but does on the others, where it is 258.23.
  a->setVisible(PageControl->currentIndex() == 4 ? importo < 12.91 : importo < 258.23);
}

QVector<RigaVocePeriti> TariffarioPeritiForm::righe(int chiave) const {
  return RigheVocePeriti(const_cast<TariffarioPeritiForm*>(this)->sistema(), chiave);
}

// Reads the rows of one key with their figures; a failing query gives an empty list. raccogli
// picks a row by the position clicked in the list, so this order has to agree with the order in
// which TablePERVOCI fills it.
QVector<RigaVocePeriti> RigheVocePeriti(db::Session& sistema, int chiave) {
  QVector<RigaVocePeriti> v;
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, IMPORTO1, IMPORTO2, IMPORTO3, IMPORTO4, IMPORTO5, IMPORTO6, IMPORTO7, PERC, PERCAUM, "
                          "TIPO, CODTAB FROM PERVOCI WHERE IDTARIFFA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(chiave);
  if (!q.open()) return v;
  for (; !q.eof(); q.next()) {
    RigaVocePeriti r;
    r.descrizione = q.value(0).toString();
    for (int i = 1; i <= 11; ++i) r.cifre = r.cifre || !q.value(i).isNull();
    for (int i = 1; i <= 7; ++i) r.importo[i] = q.value(i).toDouble();
    r.perc = q.value(8).toDouble();
    r.percaum = q.value(9).toDouble();
    r.tipo = q.value(10).toInt();
    r.codtab = q.value(11).toString();
    v.append(r);
  }
  return v;
}

// The date is written in every case and is null when the editor holds none, so callers can rely on
// the return value alone.
bool TariffarioPeritiForm::dataIstat(QDate* d) const {
  *d = dataIstat_->valida() ? dataIstat_->valore() : QDate();
  return d->isValid();
}

// Copies everything the calculation needs into one structure, so that CalcolaTariffaPeriti works
// without touching the form. The numbered arrays are filled from index 1, as the fields are named.
InputPeriti TariffarioPeritiForm::raccogli(int id) {
  InputPeriti in;
  in.voce = id;
  in.nNum = nNum;
  for (int n = 1; n <= 3; ++n) {
    in.descrizione[n] = testo(QStringLiteral("DESCRIZIONE%1").arg(n));
    in.num[n] = num(QStringLiteral("NUM%1").arg(n));
    in.importo[n] = num(QStringLiteral("IMPORTO%1").arg(n));
    in.perc[n] = num(QStringLiteral("PERC%1").arg(n));
  }
  for (int n = 1; n <= 20; ++n) in.logic[n] = flag(QStringLiteral("LOGIC%1").arg(n));
  for (int n = 1; n <= 7; ++n) in.tempn[n] = num(QStringLiteral("TEMPN%1").arg(n));
  in.ammcur = TableVOCI.value(QStringLiteral("AMMCUR")).toString();
  in.conduzione = TableVOCI.value(QStringLiteral("CONDUZIONE")).toString();
  in.urgenzaVoce = TableVOCI.value(QStringLiteral("PERC2")).toDouble();
  in.totIncr = lTotIncr;
  in.righe = righe(listaCorrente_ ? listaCorrente_->property("chiave").toInt() : id);
  for (int k : {-4, -5, -6, -7, -9}) in.condivise.insert(k, righe(k));
  in.spunte = spunte();
  if (TableVOCI.value(QStringLiteral("TITOLO")).toString() == QLatin1String("ONORARI A VACAZIONE") && !in.righe.isEmpty()) {
    // The chosen row is kept within the list: with four rows, an nNum of 7 reads the last one, at
    // index 3. This prevents access past the end when nNum still comes from a longer list.
    const RigaVocePeriti& r = in.righe.at(qBound(0, nNum, int(in.righe.size()) - 1));
    in.tariffaOraria = r.importo[1];
    in.tariffaOrariaAiutante = r.importo[2];
    in.percentualeDisagio = in.logic[1] ? r.perc : 0;
  }
  // All activities are passed with their tick, unlike in statoDaSalvare, which keeps the ticked
  // ones only.
  if (id >= 29 && id <= 32) {
    db::Session* mem = TableATTIVITA.session();
    db::Query q(mem);
    q.setSql(QStringLiteral("SELECT IDUNICO, CALCOLATO, DESCRIZIONE, TIPO, NUM1, NUM2, ORE FROM ") + mem->memoryTableSql(kMemoriaAttivita) +
             QStringLiteral(" ORDER BY ORDINE, IDUNICO"));
    if (q.open())
      for (; !q.eof(); q.next())
        in.attivita.append({q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toString(), q.value(3).toInt(),
                            q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toInt()});
  }
  db::Query m(TableMINIERE.session());
  m.setSql(QStringLiteral("SELECT QUANTITA FROM ") + TableMINIERE.session()->memoryTableSql(kMemoriaMiniere) +
           QStringLiteral(" ORDER BY IDUNICO"));
  if (m.open())
    for (; !m.eof(); m.next()) in.miniere << m.value(0).toDouble();
  if (auto* d = findChild<QComboBox*>(QStringLiteral("cxDBImageComboBoxDEROGA"))) in.sceltaDeroga = d->currentIndex();
  const char* calcolo = id == 64 ? "cxComboBoxTIPOCALCOLOGRANDEZZA" : "cxComboBoxTIPOCALCOLO";
  if (auto* c = findChild<QComboBox*>(QLatin1String(calcolo))) in.sceltaCalcolo = qMax(0, c->currentIndex());
  if (id == 45 && TablePERCATEGORIE.isActive() && !TablePERCATEGORIE.isEmpty()) {
    auto* l = findChild<QListWidget*>(QStringLiteral("cxDBListBoxANALISI"));
    in.categoriaTrovata = l && l->currentRow() >= 0;
    in.categoriaTipo = TablePERCATEGORIE.value(QStringLiteral("TIPO")).toString().trimmed();
    in.categoriaImporto = TablePERCATEGORIE.value(QStringLiteral("IMPORTO")).toDouble();
  }
  in.istat = nCoeffIstat;
  return in;
}

// Prices the item and writes the line. An empty result means that nothing was written: the item is
// not a computed one, a date, index or table is missing, the calculation reported an error, or the
// write failed.
std::optional<double> TariffarioPeritiForm::CalcolaTariffa(int id) {
  // The revaluation from 1 January 2005 to the date shown; a month not yet
  // published takes the last one that is.
  nCoeffIstat = 0;
  QDate a;
  const bool dataValida = dataIstat(&a);
  if (dataValida)
    for (int i = 0; i < 24 && nCoeffIstat == 0; ++i, a = a.addMonths(-1)) {
      QString errore;
      nCoeffIstat = shared::RivalutazioneIstat(sistema(), QDate(2005, 1, 1), a, &errore);
    }
  // Only these items stop for want of an index. The others go on with the coefficient at 0, so the
  // calculation must not count on it for them.
  if (id >= 29 && id <= 32 && VoceCalcolataPeriti(id)) {
    if (!dataValida) {
      shared::MostraMessaggio(kDataNonValida);
      return std::nullopt;
    }
    if (nCoeffIstat == 0) {
      shared::MostraMessaggio(QStringLiteral("Manca l'indice ISTAT della data di applicazione: aggiornare la tabella degli indici ISTAT"));
      return std::nullopt;
    }
  }
  const InputPeriti in = raccogli(id);
  const EsitoPeriti e = CalcolaTariffaPeriti(in, tabelle_);
  if (!e.calcolato) return std::nullopt;
  if (!e.errore.isEmpty()) {
    shared::MostraMessaggio(e.errore);
    return std::nullopt;
  }
  if (!tariffaDisponibile(e.mancante)) return std::nullopt;
  const QStringList descrizioni{in.descrizione[1], e.descrizione2, e.descrizione3};
  // The line's text, one description a line and, when asked, the calculation after them.
  QString descrizione = descrizioni.at(0);
  // Empty descriptions are left out so that no blank line appears. The second and third come from
  // the calculation's result, not from the record, as it may have reworded them.
  for (int i = 1; i < 3; ++i)
    if (!descrizioni.at(i).isEmpty()) descrizione += QStringLiteral("\r\n") + descrizioni.at(i);
  if (descrizioneCalcoli() && !e.testo.isEmpty()) descrizione += QStringLiteral("\r\n") + e.testo;
  Record extra = statoDaSalvare(id);
  extra.insert(QStringLiteral("DESCRIZIONE"), descrizione);
  extra.insert(QStringLiteral("ESENTE"), false);
  extra.insert(QStringLiteral("CONTRAD"), in.perc[1]);
  // ripristinaCalcolo reads this copy back, so the line reopens with the urgency it was priced at
  // even if the item's own percentage has changed since.
  extra.insert(QStringLiteral("URGENZA"), in.urgenzaVoce);
  if (id >= 9 && id <= 15) {
    const QVector<bool> v = in.spunte.value(QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"));
    // The inverse of the reading in ripristinaStato: the tick of row 0 goes to LOGIC10 and that of
    // row 10 to LOGIC20. Further rows would have no field and are not stored.
    for (int i = 0; i < v.size() && 10 + i <= 20; ++i)
      if (v.at(i)) extra.insert(QStringLiteral("LOGIC%1").arg(10 + i), true);
  }
  if (!scriviRisultati(descrizioni, e.totale, e.testo, 9, extra)) return std::nullopt;
  return e.totale;
}

bool EseguiTariffarioPeriti(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioPeritiForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
