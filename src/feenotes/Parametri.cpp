/*
 * Builds and runs two dialogs for fee calculation settings, one for the parameters and one for the
 * shares of up to four pension funds. The first works on a single document's row in FATTURE when
 * given its id, or on the general PARAMETRI and INTESTAZIONE rows otherwise, through the same
 * bound controls. FormShow must succeed before exec, because it opens the tables and then creates
 * the controls bound to them. Controls and labels are kept by field name, so the rules that
 * enable, hide or rename them can find them later. The fund dialog returns a combined rate, which
 * the first one stores in its own tables.
 */
#include "feenotes/Parametri.h"

#include "feenotes/SessioneParcelle.h"

#include "feenotes/ParametriParcelle.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace feenotes {

namespace {

const QString kAiutoRiferimento = QStringLiteral(
    "Fatturazione elettronica.\r\n\r\nIndicare - qualora venga fornito - l'eventuale riferimento utile al destinatario "
    "per automatizzare la gestione amministrativa dell'operazione in fattura (capitolo di spesa, conto economico)");

// The read-only fund rate of an associated studio.
const QColor kColoreSolaLettura(0xA6, 0xCA, 0xF0);  // sky blue

// Returns the field it was given, so the call can wrap a control inside an addRow. The field is
// also the context of the connection, which therefore ends when the field is destroyed.
QLineEdit* conAiuto(QLineEdit* e) {
  QObject::connect(e->addAction(shared::Icona(QStringLiteral("help-about")), QLineEdit::TrailingPosition),
                   &QAction::triggered, e, [] { shared::MostraMessaggio(kAiutoRiferimento); });
  return e;
}

// Fixed values are pairs of shown text and stored code, the reverse of the order in
// TipiCassaPrevidenza. The optional blank entry lets the user clear a type already chosen.
QList<shared::LegameCampo::ValoreFisso> valoriTipiCassa(bool vuoto) {
  QList<shared::LegameCampo::ValoreFisso> v;
  if (vuoto) v.append({QString(), QString()});
  for (const auto& [codice, descrizione] : TipiCassaPrevidenza()) v.append({descrizione, codice});
  return v;
}

// Drops the hyphen that some field names contain: COGNOME-RAGSOC becomes DBCOGNOMERAGSOC.
QString nomeOggetto(const char* campo) { return QStringLiteral("DB") + QString::fromLatin1(campo).remove(QLatin1Char('-')); }

}  // namespace

// Each pair is code, then description. The code is what the combo boxes store in the tables, so
// changing one here would leave rows already saved with a value the list no longer offers.
const QList<std::pair<QString, QString>>& TipiCassaPrevidenza() {
  static const QList<std::pair<QString, QString>> tipi{
      {QStringLiteral("TC03"), QStringLiteral("Cassa previdenza e assistenza geometri")},
      {QStringLiteral("TC04"), QStringLiteral("Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti")},
      {QStringLiteral("TC06"), QStringLiteral("Cassa nazionale previdenza e assistenza ragionieri e periti commerciali")},
      {QStringLiteral("TC12"), QStringLiteral("Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)")},
      {QStringLiteral("TC17"), QStringLiteral("Ente previdenza periti industriali e periti industriali laureati (EPPI)")},
      {QStringLiteral("TC18"), QStringLiteral("Ente previdenza e assistenza pluricategoriale (EPAP)")}};
  return tipi;
}

// Only the frame is made here: the empty tab widget and the close button. The pages wait for
// FormShow, since their controls are bound to tables that are not open yet. A documento above zero
// selects document mode, any other value the general settings.
ParametriForm::ParametriForm(qint64 documento, QWidget* parent) : QDialog(parent), nIDParcella(documento) {
  setObjectName(QStringLiteral("ParametriForm"));
  setWindowTitle(QStringLiteral("Parametri"));
  auto* l = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  l->addWidget(PageControl);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  pulsanti->addWidget(ButtonCHIUDI);
  l->addLayout(pulsanti);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &ParametriForm::ButtonCHIUDIClick);
}

ParametriForm::~ParametriForm() = default;

// Names the control, binds it to the field and registers it for controllo(). The toggle handler
// keeps campo as a bare pointer, so callers must pass text that outlives the form, as the string
// literals used here do.
QWidget* ParametriForm::lega(QWidget* w, db::Table* t, const char* campo) {
  w->setObjectName(nomeOggetto(campo));
  shared::LegameCampo::lega(w, t, QString::fromLatin1(campo));
  // The key is the field name without its table, so a second control for a field of the same name
  // would replace the first one in the lookup.
  controlli_.insert(QString::fromLatin1(campo), w);
  if (auto* c = qobject_cast<QCheckBox*>(w))
    connect(c, &QCheckBox::toggled, this, [this, campo] { DBISAMTablePARAMETRIChange(QString::fromLatin1(campo)); });
  return w;
}

// Opens the tables, builds the pages, then applies the dependent states once by hand. False means
// a table could not be opened or the document was not found, and the dialog must not be run.
bool ParametriForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  db::Session* s = &m->SessionDATA;
  const QString db = DatabaseParcelle(*m);
  if (!shared::ApriTabella(TableTABELLAIVA, s, db, QStringLiteral("TABELLAIVA"), {}, {.solaLettura = true})) return false;
  // In document mode TablePARAMETRI is the document's own FATTURE row, which has the same field
  // names as PARAMETRI; that is why one page serves both modes. The general row is then opened
  // separately in TablePARAMETRIGENERALI.
  if (nIDParcella > 0) {
    if (!shared::ApriTabella(TablePARAMETRI, s, db, QStringLiteral("FATTURE"), QStringLiteral("CodIndex")) ||
        !TablePARAMETRI.findKey({nIDParcella}) ||
        !shared::ApriTabella(TablePARAMETRIGENERALI, s, db, QStringLiteral("PARAMETRI")))
      return false;
    TablePARAMETRIGENERALI.first();
  } else {
    if (!shared::ApriTabella(TablePARAMETRI, s, db, QStringLiteral("PARAMETRI")) ||
        !shared::ApriTabella(TableINTESTAZIONE, s, db, QStringLiteral("INTESTAZIONE")))
      return false;
    TablePARAMETRI.first();
    // The studio's one row, made on first use.
    if (TableINTESTAZIONE.isEmpty() && !(TableINTESTAZIONE.append() && TableINTESTAZIONE.post())) return false;
    TableINTESTAZIONE.first();
  }
  PageControl->addTab(paginaParcelle(), QStringLiteral("Parcelle "));
  if (nIDParcella > 0) {
    // A document has a single page, so the tab bar would offer no choice.
    PageControl->tabBar()->setVisible(false);
  } else {
    PageControl->addTab(paginaFatturaElettronica(), QStringLiteral("Dati fatturazione elettronica e certificazione unica "));
    // These two boxes are not bound to fields because the table holds letter codes instead of
    // booleans. They are loaded here and written back in done().
    CheckBoxSOCIOUNICO->setChecked(TableINTESTAZIONE.value(QStringLiteral("REASOCIOUNICO")).toString() == QLatin1String("SU"));
    CheckBoxLIQUIDAZIONE->setChecked(TableINTESTAZIONE.value(QStringLiteral("REASTATOLIQUIDAZIONE")).toString() ==
                                     QLatin1String("LS"));
    // Choosing a nature later triggers this by signal, but the values present at opening do not,
    // so both people are set up by hand. The page must already exist, since the controls are found
    // by name.
    naturaCambiata(false);
    naturaCambiata(true);
  }
  // RITENUTABANCARIA needs no call of its own: with CALCOLARA ticked it is cleared, and with
  // CALCOLARA unticked the rate is already disabled.
  for (const char* c : {"CALCOLARA", "CALCOLACASSA", "CALCOLAINPS", "ASSOCIATO"})
    DBISAMTablePARAMETRIChange(QString::fromLatin1(c));
  // Only the document page has this box. The call also brings the document's notes into line with
  // it and saves them if they differ.
  if (nIDParcella > 0) DBISAMTablePARAMETRIChange(QStringLiteral("SPLITPAYMENT"));
  return true;
}

// Widgets are created without a parent and pass to their group box when added to its layout.
// TablePARAMETRI must be open already, as the bindings refer to it. Fields that make sense in one
// mode only are added under the documento test.
QWidget* ParametriForm::paginaParcelle() {
  auto* pagina = new QWidget;
  auto* g = new QGridLayout(pagina);
  const bool documento = nIDParcella > 0;
  db::Table* t = &TablePARAMETRI;
  // The list of rates is set on the link that the binding created, so lega() must come first.
  auto iva = [&](const char* campo) {
    auto* c = new QComboBox;
    lega(c, t, campo);
    shared::LegameCampo::di(c)->impostaElenco(&TableTABELLAIVA, QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONECODICE"));
    return c;
  };
  // Remembers the label under the field name, so that a rule hiding the control can hide its
  // caption too.
  auto riga = [this](QFormLayout* f, const char* testo, QWidget* w, const char* campo) {
    auto* l = new QLabel(QString::fromUtf8(testo));
    f->addRow(l, w);
    etichette_.insert(QString::fromLatin1(campo), l);
  };
  auto casella = [&](const char* testo, db::Table* tab, const char* campo) {
    auto* c = new QCheckBox(QString::fromUtf8(testo));
    return lega(c, tab, campo);
  };
  auto testo = [&](const char* campo) { return lega(new QLineEdit, t, campo); };

  auto* gIva = new QGroupBox(QStringLiteral(" I.V.A."));
  auto* fIva = new QFormLayout(gIva);
  riga(fIva, " Aliquota su Cassa di previdenza e INPS:", iva("ALIQUOTAIVACASSA"), "ALIQUOTAIVACASSA");
  controllo(QStringLiteral("ALIQUOTAIVACASSA"))
      ->setToolTip(QStringLiteral("Aliquota I.V.A. da applicare su Cassa di previdenza e Contributo INPS"));
  if (!documento) {
    // Row 0 places the default rate above the fund rate, although that row was added earlier.
    fIva->insertRow(0, QStringLiteral(" Aliquota predefinita su parcelle e fatture:"), iva("ALIQUOTAIVA"));
    controllo(QStringLiteral("ALIQUOTAIVA"))->setToolTip(QStringLiteral("Aliquota I.V.A. predefinita da applicare su compensi"));
    fIva->addRow(QStringLiteral(" Aliquota spese rimborsabili:"), iva("ALIQUOTAIVASPESE"));
    fIva->addRow(QStringLiteral(" Aliquota marca da bollo:"), iva("ALIQUOTAIVABOLLO"));
  } else {
    fIva->addRow(casella("Parcella emessa in \"Split Payment\" (art. 17 ter DPR 633/1972)", t, "SPLITPAYMENT"));
  }
  g->addWidget(gIva, 0, 0);

  auto* gRa = new QGroupBox(QStringLiteral(" Ritenuta d'acconto"));
  auto* fRa = new QFormLayout(gRa);
  fRa->addRow(casella("Applica ritenuta d'acconto", t, "CALCOLARA"));
  riga(fRa, " Aliquota:", testo("ALIQUOTARA"), "ALIQUOTARA");
  fRa->addRow(casella("Art. 25, Legge 122/2010 e ss.mm.ii (ritenuta bancaria dell'8%)", t, "RITENUTABANCARIA"));
  g->addWidget(gRa, 1, 0);

  auto* gCassa = new QGroupBox(QStringLiteral(" Cassa di previdenza"));
  auto* fCassa = new QFormLayout(gCassa);
  fCassa->addRow(casella("Applica cassa di previdenza", t, "CALCOLACASSA"));
  auto* aliquota = new QHBoxLayout;
  aliquota->addWidget(testo("ALIQUOTACASSA"));
  SpeedButtonCALCOLAALIQUOTA = new QPushButton(QStringLiteral("Calcola aliquota"));
  SpeedButtonCALCOLAALIQUOTA->setObjectName(QStringLiteral("SpeedButtonCALCOLAALIQUOTA"));
  aliquota->addWidget(SpeedButtonCALCOLAALIQUOTA);
  connect(SpeedButtonCALCOLAALIQUOTA, &QPushButton::clicked, this, &ParametriForm::SpeedButtonCALCOLAALIQUOTAClick);
  auto* lAliquota = new QLabel(QStringLiteral(" Aliquota:"));
  fCassa->addRow(lAliquota, aliquota);
  // This box is bound to the table given by generale(), not to t, and the check in
  // ButtonCHIUDIClick reads ASSOCIATO from the same place. Both must keep using the same table, or
  // the check would disagree with the box.
  fCassa->addRow(casella("Studio associato", &generale(), "ASSOCIATO"));
  auto* tipo = new QComboBox;
  lega(tipo, t, "TIPOCASSA");
  shared::LegameCampo::di(tipo)->impostaValori(valoriTipiCassa(false));
  riga(fCassa, " Tipologia:", tipo, "TIPOCASSA");
  riga(fCassa, " Riferimento amministrazione:", conAiuto(qobject_cast<QLineEdit*>(testo("RIFAMMCASSA"))), "RIFAMMCASSA");
  g->addWidget(gCassa, 2, 0);

  auto* gInps = new QGroupBox(QStringLiteral(" Contributo previdenziale INPS"));
  auto* fInps = new QFormLayout(gInps);
  fInps->addRow(casella("Applica contributo INPS", t, "CALCOLAINPS"));
  riga(fInps, " Aliquota:", testo("ALIQUOTAINPS"), "ALIQUOTAINPS");
  g->addWidget(gInps, 0, 1);

  auto* gMagg = new QGroupBox(QStringLiteral(" Maggiorazioni"));
  auto* fMagg = new QFormLayout(gMagg);
  fMagg->addRow(QStringLiteral(" Aliquota conglobamento spese rimborsabili: "), testo("ALIQUOTACONGLOBAMENTO"));
  g->addWidget(gMagg, 1, 1);

  auto* gDir = new QGroupBox(QStringLiteral(" Diritti liquidazione parcella"));
  auto* fDir = new QGridLayout(gDir);
  const std::array<const char*, 3> diritti{"DIRITTIAPPPARCELLAALIQUOTA", "DIRITTIAPPPARCELLAMIN", "DIRITTIAPPPARCELLAMAX"};
  const std::array<const char*, 3> spese{"SPESEAPPPARCELLAALIQUOTA", "SPESEAPPPARCELLAMIN", "SPESEAPPPARCELLAMAX"};
  // The row number advances at the "Euro" label, the last cell of each row, and ends at 2, where
  // the stamp duty goes.
  int r = 0;
  for (const auto& [titolo, campi] : {std::pair{" Aliquota diritti approvazione:", diritti},
                                      std::pair{" Aliquota rimborso spese:", spese}}) {
    fDir->addWidget(new QLabel(QString::fromUtf8(titolo)), r, 0);
    fDir->addWidget(testo(campi[0]), r, 1);
    fDir->addWidget(new QLabel(QStringLiteral(" Val. Min:")), r, 2);
    fDir->addWidget(testo(campi[1]), r, 3);
    fDir->addWidget(new QLabel(QStringLiteral(" Val. Max:")), r, 4);
    fDir->addWidget(testo(campi[2]), r, 5);
    fDir->addWidget(new QLabel(QStringLiteral("Euro")), r++, 6);
  }
  // The search finds the six fields added so far, because adding them to the group's layout has
  // already made them its children. The stamp duty field comes later and gets its width
  // separately.
  for (QLineEdit* e : gDir->findChildren<QLineEdit*>()) e->setMinimumWidth(80);
  fDir->addWidget(new QLabel(QStringLiteral(" Importo marca da bollo:")), r, 0);
  fDir->addWidget(testo("BOLLOAPPPARCELLA"), r, 1);
  controllo(QStringLiteral("BOLLOAPPPARCELLA"))->setMinimumWidth(80);
  g->addWidget(gDir, 2, 1);

  if (!documento) {
    auto* gStampa = new QGroupBox(QStringLiteral(" Opzioni di stampa"));
    auto* fStampa = new QVBoxLayout(gStampa);
    QWidget* sconto = casella("Evidenzia sconto % nelle specifiche", t, "SCONTOPERCENTUALE");
    sconto->setEnabled(false);
    fStampa->addWidget(sconto);
    g->addWidget(gStampa, 3, 0, 1, 2);
  }
  // Registered by hand because this row holds a field and a button in a layout, which riga()
  // cannot take.
  etichette_.insert(QStringLiteral("ALIQUOTACASSA"), lAliquota);
  return pagina;
}

// The second page exists in general mode only, and its controls are bound to the INTESTAZIONE row.
// It is placed in a scroll area because its groups can be taller than the window.
QWidget* ParametriForm::paginaFatturaElettronica() {
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  auto* pagina = new QWidget;
  area->setWidget(pagina);
  auto* g = new QGridLayout(pagina);
  db::Table* t = &TableINTESTAZIONE;
  auto testo = [&](QFormLayout* f, const char* titolo, const char* campo) {
    auto* l = new QLabel(QString::fromUtf8(titolo));
    f->addRow(l, lega(new QLineEdit, t, campo));
    etichette_.insert(QString::fromLatin1(campo), l);
  };
  // A group of plain text fields, (caption, field) each.
  using Righe = std::initializer_list<std::pair<const char*, const char*>>;
  // Returns the form layout along with the box, so a caller can add further rows, as the R.E.A.
  // group does with its two check boxes.
  auto gruppo = [&](const char* titolo, Righe righe) {
    auto* box = new QGroupBox(QString::fromUtf8(titolo));
    auto* f = new QFormLayout(box);
    for (const auto& [didascalia, campo] : righe) testo(f, didascalia, campo);
    return std::pair{box, f};
  };
  // With libero true the user may type a value that is not in the list. The two nature lists are
  // fixed, because naturaCambiata compares their text exactly.
  auto elenco = [&](QFormLayout* f, const char* titolo, const char* campo, const QStringList& voci, bool libero) {
    auto* c = new QComboBox;
    c->setEditable(libero);
    c->addItems(voci);
    auto* l = new QLabel(QString::fromUtf8(titolo));
    f->addRow(l, lega(c, t, campo));
    etichette_.insert(QString::fromLatin1(campo), l);
    return c;
  };
  const QStringList nature{QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")};
  const QStringList titoli{QStringLiteral("Architetto"), QStringLiteral("Dottore"), QStringLiteral("Dottoressa"),
                           QStringLiteral("Geometra"), QStringLiteral("Ingegnere")};

  auto* gStudio = new QGroupBox(QStringLiteral(" Dati dello studio"));
  auto* fStudio = new QFormLayout(gStudio);
  // The activated signal is sent when the user picks an entry, not when code changes the
  // selection, which is why FormShow makes the first call itself.
  connect(elenco(fStudio, " Natura:", "NATURA", nature, false), &QComboBox::activated, this, [this] { naturaCambiata(false); });
  elenco(fStudio, " Titolo:", "TITOLO", titoli, true);
  // The caption is provisional: naturaCambiata turns it into " Ragione sociale:" for a company.
  testo(fStudio, " Cognome:", "COGNOME-RAGSOC");
  testo(fStudio, " Nome:", "NOME");
  for (const auto& [titolo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
           {" Codice fiscale:", "CODFIS"}, {" Partita IVA:", "PIVA"}, {" Comune:", "SEDECOMUNE"},
           {" Provincia:", "SEDEPROVINCIA"}, {" CAP:", "SEDECAP"}, {" Indirizzo:", "SEDEINDIRIZZO"},
           {" N. civico:", "SEDENCIVICO"}, {" Telefono:", "TELEFONO"}, {" Fax:", "FAX"}, {" E-mail:", "EMAIL"}})
    testo(fStudio, titolo, campo);
  // Spans three rows, beside the register, R.E.A. and other data groups stacked in the second
  // column.
  g->addWidget(gStudio, 0, 0, 3, 1);

  auto* gAlbo = new QGroupBox(QStringLiteral(" Dati di iscrizione all'albo "));
  auto* fAlbo = new QFormLayout(gAlbo);
  elenco(fAlbo, " Albo:", "ALBO",
         {QStringLiteral("Albo dei Geometri"), QStringLiteral("Albo dei Periti Industriali"),
          QStringLiteral("Ordine degli Architetti"), QStringLiteral("Ordine degli Ingegneri"),
          QStringLiteral("Ordine dei Dottori Agronomi e Forestali"),
          QStringLiteral("Ordine dei Periti Agrari e dei Periti Agrari Laureati")},
         true);
  for (const auto& [didascalia, campo] :
       Righe{{" Numero:", "NUMEROALBO"}, {" Provincia:", "PROVINCIAALBO"}, {" Data:", "DATAALBO"}})
    testo(fAlbo, didascalia, campo);
  g->addWidget(gAlbo, 0, 1);

  auto [gRea, fRea] = gruppo(" Iscrizione al R.E.A.",
                             {{" Ufficio:", "REAUFFICIO"}, {" Numero:", "REANUMERO"}, {" Capitale sociale:", "REACAPITALE"}});
  CheckBoxSOCIOUNICO = new QCheckBox(QStringLiteral("Socio unico"));
  CheckBoxSOCIOUNICO->setObjectName(QStringLiteral("CheckBoxSOCIOUNICO"));
  CheckBoxLIQUIDAZIONE = new QCheckBox(QStringLiteral("Società in liquidazione"));
  CheckBoxLIQUIDAZIONE->setObjectName(QStringLiteral("CheckBoxLIQUIDAZIONE"));
  fRea->addRow(CheckBoxSOCIOUNICO);
  fRea->addRow(CheckBoxLIQUIDAZIONE);
  g->addWidget(gRea, 1, 1);

  auto* gAltri = new QGroupBox(QStringLiteral(" Altri dati"));
  auto* fAltri = new QFormLayout(gAltri);
  testo(fAltri, " Progressivo di invio:", "PROGRESSIVOINVIO");
  auto* regime = new QComboBox;
  lega(regime, t, "REGIMEFISCALEFATTURA");
  // The first text is shown and the RF code is stored in the field.
  shared::LegameCampo::di(regime)->impostaValori(
      {{QStringLiteral("Ordinario"), QStringLiteral("RF01")},
       {QStringLiteral("Contribuenti minimi (art.1, c.96-117, L. 244/07)"), QStringLiteral("RF02")},
       {QStringLiteral("IVA per cassa P.A. (art.6, c.5, DPR 633/72)"), QStringLiteral("RF16")},
       {QStringLiteral("IVA per cassa soggetti con volume d'affari inferiore ad € 200.000 (art.7, DL 185/2008)"),
        QStringLiteral("RF17")},
       {QStringLiteral("Altro"), QStringLiteral("RF18")},
       {QStringLiteral("Regime forfettario (art.1, c.54-89, L. 190/2014)"), QStringLiteral("RF19")}});
  fAltri->addRow(QStringLiteral(" Regime fiscale:"), regime);
  fAltri->addRow(QStringLiteral(" Riferimento amministrazione:"),
                 conAiuto(qobject_cast<QLineEdit*>(lega(new QLineEdit, t, "RIFAMM"))));
  g->addWidget(gAltri, 2, 1);

  auto* gRapp = new QGroupBox(QStringLiteral(" Rappresentante legale"));
  auto* fRapp = new QFormLayout(gRapp);
  connect(elenco(fRapp, " Natura:", "RAPPRESENTANTENATURA", nature, false), &QComboBox::activated, this,
          [this] { naturaCambiata(true); });
  elenco(fRapp, " Titolo:", "RAPPRESENTANTETITOLO", titoli, true);
  for (const auto& [didascalia, campo] : Righe{{" Cognome:", "RAPPRESENTANTECOGNOME-RAGSOC"},
                                               {" Nome:", "RAPPRESENTANTENOME"},
                                               {" Codice fiscale:", "RAPPRESENTANTECODFIS"},
                                               {" Partita IVA:", "RAPPRESENTANTEPIVA"}})
    testo(fRapp, didascalia, campo);
  g->addWidget(gRapp, 3, 0);

  auto [gPec, fPec] = gruppo(" Dati posta elettronica certificata",
                             {{" Indirizzo:", "PEC"}, {" Server SMTP:", "SERVERPEC"}, {" Porta:", "PORTAPEC"}});
  Q_UNUSED(fPec)
  g->addWidget(gPec, 3, 1);
  return area;
}

// One routine serves both people because their field names differ only by prefix: NOME for the
// studio, RAPPRESENTANTENOME for its representative. For a company, first name and title are
// hidden but their stored values are not cleared.
void ParametriForm::naturaCambiata(bool rappresentante) {
  const QString prefisso = rappresentante ? QStringLiteral("RAPPRESENTANTE") : QString();
  auto* natura = qobject_cast<QComboBox*>(controllo(prefisso + QStringLiteral("NATURA")));
  if (!natura) return;
  const bool giuridica = natura->currentText() == QLatin1String("PERSONA GIURIDICA");
  if (auto* l = qobject_cast<QLabel*>(etichette_.value(prefisso + QStringLiteral("COGNOME-RAGSOC"))))
    l->setText(giuridica ? QStringLiteral(" Ragione sociale:") : QStringLiteral(" Cognome:"));
  for (const char* campo : {"NOME", "TITOLO"}) {
    const QString nome = prefisso + QString::fromLatin1(campo);
    if (QWidget* w = controllo(nome)) w->setVisible(!giuridica);
    if (QWidget* l = etichette_.value(nome)) l->setVisible(!giuridica);
  }
}

// Applies the effects of one field on the others, and is called both by box toggles and by
// FormShow. Field names without a branch here, such as SCONTOPERCENTUALE, have no effect.
void ParametriForm::DBISAMTablePARAMETRIChange(const QString& campo) {
  // The branches write to fields that have boxes of their own, and those writes can come back as
  // toggles. Nested calls are ignored, so each branch must set everything it needs itself and must
  // not rely on another branch running. The flag is cleared at the end, so a return added in
  // between would block all later changes.
  if (inCambio_) return;
  inCambio_ = true;
  // Reads the tick on screen, not the table field, so the answer is current even if the field has
  // not been written yet. A missing box counts as unticked.
  auto vero = [this](const char* c) {
    auto* k = qobject_cast<QCheckBox*>(controllo(QString::fromLatin1(c)));
    return k && k->isChecked();
  };
  auto attiva = [this](const char* c, bool si) {
    if (QWidget* w = controllo(QString::fromLatin1(c))) w->setEnabled(si);
  };
  const QString c = campo.toUpper();
  if (c == QLatin1String("CALCOLACASSA")) {
    for (const char* f : {"ALIQUOTACASSA", "TIPOCASSA", "RIFAMMCASSA"}) attiva(f, vero("CALCOLACASSA"));
  } else if (c == QLatin1String("CALCOLARA")) {
    attiva("ALIQUOTARA", vero("CALCOLARA"));
    // Ordinary and bank withholding exclude each other: ticking either one clears the other.
    if (vero("CALCOLARA")) shared::ImpostaValoreCampo(TablePARAMETRI, QStringLiteral("RITENUTABANCARIA"), false);
  } else if (c == QLatin1String("RITENUTABANCARIA")) {
    if (vero("RITENUTABANCARIA")) {
      // The bank withholding does not use this rate. Since the nested change of CALCOLARA is
      // ignored, the field has to be disabled here. Unticking does not enable it again; that
      // happens when CALCOLARA is ticked.
      attiva("ALIQUOTARA", false);
      shared::ImpostaValoreCampo(TablePARAMETRI, QStringLiteral("CALCOLARA"), false);
    }
  } else if (c == QLatin1String("CALCOLAINPS")) {
    attiva("ALIQUOTAINPS", vero("CALCOLAINPS"));
  } else if (c == QLatin1String("ASSOCIATO")) {
    // For an associated studio the rate is worked out from the fund shares, each with its own type
    // and reference. The single type and reference are therefore hidden, and the rate can be
    // filled by the calculation button but not typed.
    const bool associato = vero("ASSOCIATO");
    SpeedButtonCALCOLAALIQUOTA->setVisible(associato);
    for (const char* f : {"TIPOCASSA", "RIFAMMCASSA"}) {
      controllo(QString::fromLatin1(f))->setVisible(!associato);
      etichette_.value(QString::fromLatin1(f))->setVisible(!associato);
    }
    auto* aliquota = qobject_cast<QLineEdit*>(controllo(QStringLiteral("ALIQUOTACASSA")));
    aliquota->setReadOnly(associato || TablePARAMETRI.isReadOnly());
    QPalette p = aliquota->palette();
    // The normal colour is taken from the form's palette, because the field's own palette may
    // still hold the blue set by an earlier call.
    p.setColor(QPalette::Base, associato ? kColoreSolaLettura : palette().color(QPalette::Base));
    aliquota->setPalette(p);
  } else if (c == QLatin1String("SPLITPAYMENT") && nIDParcella > 0) {
    const QString prima = TablePARAMETRI.value(QStringLiteral("ANNOTAZIONI")).toString();
    const QString dopo = AnnotazioniSplitPayment(prima, vero("SPLITPAYMENT"));
    // Saving only on a real difference keeps the mere opening of a document from writing its row.
    if (dopo != prima) {
      shared::ImpostaValoreCampo(TablePARAMETRI, QStringLiteral("ANNOTAZIONI"), dopo);
      shared::SalvaDataSet(TablePARAMETRI);
    }
  }
  inCambio_ = false;
}

// Runs the fund dialog and stores the rate it returns. In document mode the shares still belong to
// the general PARAMETRI row, hence the warning that the change reaches beyond this document.
void ParametriForm::SpeedButtonCALCOLAALIQUOTAClick() {
  if (nIDParcella > 0 &&
      !shared::ChiediConferma(QStringLiteral(
          "Attenzione! Il calcolo dell'aliquota per lo studio associato andrà ad influire anche sui parametri generali "
          "del programma e non solo sul documento corrente. Continuare?")))
    return;
  if (!shared::ScriviLegamiInUscita(this)) return;
  // The fund dialog opens PARAMETRI through a table object of its own. Pending edits are saved
  // first, so that it starts from current values and the refresh afterwards has no unsaved edits
  // to lose.
  for (db::Table* t : {&TablePARAMETRI, &TablePARAMETRIGENERALI})
    if (t->isActive() && (t->state() == db::DataSetState::Edit || t->state() == db::DataSetState::Insert))
      shared::SalvaDataSet(*t);
  const double aliquota = EseguiQuoteCassaPrev(false);
  // Done even after a cancel: the tables are read again and the controls reloaded before the
  // result is looked at.
  for (db::Table* t : {&TablePARAMETRI, &TablePARAMETRIGENERALI})
    if (t->isActive()) t->refresh();
  shared::CaricaLegami(this);
  // -1 means the dialog was not confirmed. The test leaves 0 as a usable rate, which is then
  // stored like any other.
  if (aliquota <= -1) return;
  shared::ImpostaValoreCampo(TablePARAMETRI, QStringLiteral("ALIQUOTACASSA"), aliquota);
  shared::SalvaDataSet(TablePARAMETRI);
  // In document mode the rate goes to both the document and the general row; in general mode
  // TablePARAMETRI is already the general row.
  if (nIDParcella > 0) {
    shared::ImpostaValoreCampo(TablePARAMETRIGENERALI, QStringLiteral("ALIQUOTACASSA"), aliquota);
    shared::SalvaDataSet(TablePARAMETRIGENERALI);
  }
}

// Moves the values on screen into the tables, checks them and saves. Any failure returns before
// accept(), so the form stays open for correction.
void ParametriForm::ButtonCHIUDIClick() {
  QString errore;
  if (!shared::ScriviLegami(this, &errore)) {
    shared::MostraMessaggio(errore);
    return;
  }
  // A fund needs its type when the contribution is applied. An associated studio is exempt,
  // because its types are given per fund and this field is hidden.
  if (TablePARAMETRI.value(QStringLiteral("CALCOLACASSA")).toBool() &&
      !generale().value(QStringLiteral("ASSOCIATO")).toBool() &&
      TablePARAMETRI.value(QStringLiteral("TIPOCASSA")).toString().trimmed().isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Indicare la tipologia della cassa di previdenza"));
    return;
  }
  // Only tables with a pending edit or insert are saved. A failure stops the loop, but tables
  // saved before it stay saved.
  for (db::Table* t : {&TableINTESTAZIONE, &TablePARAMETRI, &TablePARAMETRIGENERALI})
    if (t->isActive() && (t->state() == db::DataSetState::Edit || t->state() == db::DataSetState::Insert) &&
        !shared::SalvaDataSet(*t))
      return;
  accept();
}

// Qt routes accept(), reject() and the Escape key through here, so this is the one place that
// handles both the two unbound boxes and the dropping of unsaved edits.
void ParametriForm::done(int r) {
  if (nIDParcella <= 0 && TableINTESTAZIONE.isActive() && !TableINTESTAZIONE.isReadOnly()) {
    // The cancel has to come before the boxes are written: it drops the pending edits of the bound
    // fields, and the save below then stores only the boxes' values.
    if (r != QDialog::Accepted) TableINTESTAZIONE.cancel();
    // A box left as it was shown writes nothing (an empty field shows unticked).
    const auto segna = [this](QCheckBox* c, const QString& campo, const QString& si, const QString& no) {
      // With an empty field and an unticked box both sides are false and nothing is written.
      // Ticking the box writes SU, and unticking it later writes SM.
      if (c->isChecked() != (TableINTESTAZIONE.value(campo).toString() == si))
        shared::ImpostaValoreCampo(TableINTESTAZIONE, campo, c->isChecked() ? si : no);
    };
    segna(CheckBoxSOCIOUNICO, QStringLiteral("REASOCIOUNICO"), QStringLiteral("SU"), QStringLiteral("SM"));
    segna(CheckBoxLIQUIDAZIONE, QStringLiteral("REASTATOLIQUIDAZIONE"), QStringLiteral("LS"), QStringLiteral("LN"));
    shared::SalvaDataSet(TableINTESTAZIONE);
  }
  if (r != QDialog::Accepted) {
    TablePARAMETRI.cancel();
    TablePARAMETRIGENERALI.cancel();
  }
  QDialog::done(r);
}

// Without a main form the parent is null and FormShow returns false, so no dialog appears.
void EseguiParametri(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  ParametriForm f(documento, m ? m->finestra : nullptr);
  if (!f.FormShow()) return;
  f.exec();
}

// Creates just the two buttons; FormShow places them below the grid, once PARAMETRI is open and
// the fund fields can be bound.
QuoteCassaPrevForm::QuoteCassaPrevForm(bool soloTipologie, QWidget* parent)
    : QDialog(parent), lOnlyEditTipologie(soloTipologie) {
  setObjectName(QStringLiteral("QuoteCassaPrevForm"));
  setWindowTitle(QStringLiteral("Quote cassa previdenza"));
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  connect(ButtonOK, &QPushButton::clicked, this, &QuoteCassaPrevForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

bool QuoteCassaPrevForm::FormShow() {
  // Set before anything can fail, so every way out except a successful OK returns -1.
  nResult = -1;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !shared::ApriTabella(TablePARAMETRI, &m->SessionDATA, DatabaseParcelle(*m), QStringLiteral("PARAMETRI")))
    return false;
  TablePARAMETRI.first();
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const char* const titoli[] = {"Descrizione cassa di previdenza", "Aliquota", "Quota", "Tipologia",
                                "Riferimento amministrazione"};
  for (int c = 0; c < 5; ++c) g->addWidget(new QLabel(QString::fromUtf8(titoli[c])), 0, c + 1);
  // Each pass builds one fund from the fields with its number: row 2 is bound to CASSA2_DESCRI,
  // CASSA2_ALIQUOTA, CASSA2_QUOTA, CASSA2_TIPO and CASSA2_RIFAMM.
  for (int n = 1; n <= 4; ++n) {
    g->addWidget(new QLabel(QStringLiteral(" Cassa di previdenza n. %1:").arg(n)), n, 0);
    const QString p = QStringLiteral("CASSA%1_").arg(n);
    // The order of the widgets must match campi and the headings in titoli, as all three are read
    // by the same index: 0 to 2 are text fields, 3 the type, 4 the reference.
    QList<QWidget*> w;
    for (int c = 0; c < 3; ++c) w.append(new QLineEdit);
    auto* tipo = new QComboBox;
    w.append(tipo);
    w.append(conAiuto(new QLineEdit));
    const char* const campi[] = {"DESCRI", "ALIQUOTA", "QUOTA", "TIPO", "RIFAMM"};
    for (int c = 0; c < 5; ++c) {
      w[c]->setObjectName(QStringLiteral("DBCASSA%1_").arg(n) + QString::fromLatin1(campi[c]));
      shared::LegameCampo::lega(w[c], &TablePARAMETRI, p + QString::fromLatin1(campi[c]));
      g->addWidget(w[c], n, c + 1);
    }
    shared::LegameCampo::di(tipo)->impostaValori(valoriTipiCassa(true));
    if (lOnlyEditTipologie) {
      for (int c = 0; c < 3; ++c) w[c]->setEnabled(false);
      // When only types may be edited, a fund counts as used if both its rate and its share are
      // non-zero. A rate of 4 with a share of 50 enables the type; a share of 0 disables it.
      tipo->setEnabled(TablePARAMETRI.value(p + QStringLiteral("ALIQUOTA")).toDouble() != 0 &&
                       TablePARAMETRI.value(p + QStringLiteral("QUOTA")).toDouble() != 0);
    }
  }
  l->addLayout(g);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);
  return true;
}

void QuoteCassaPrevForm::ButtonOKClick() {
  QString errore;
  if (!shared::ScriviLegami(this, &errore)) {
    shared::MostraMessaggio(errore);
    return;
  }
  // All four funds are passed on, including blank ones, which arrive as zeros and an empty type;
  // AliquotaQuoteCassa decides whether the set is acceptable.
  QVector<QuotaCassa> quote;
  for (int n = 1; n <= 4; ++n) {
    const QString p = QStringLiteral("CASSA%1_").arg(n);
    quote.append({TablePARAMETRI.value(p + QStringLiteral("ALIQUOTA")).toDouble(),
                  TablePARAMETRI.value(p + QStringLiteral("QUOTA")).toDouble(),
                  TablePARAMETRI.value(p + QStringLiteral("TIPO")).toString()});
  }
  double aliquota = 0;
  if (!AliquotaQuoteCassa(quote, &aliquota, &errore)) {
    shared::MostraMessaggio(errore);
    return;
  }
  // Saved only after the shares have been accepted, and skipped when nothing was edited. The
  // result is set after the save, so a failed save leaves it at -1 and the dialog open.
  if (TablePARAMETRI.state() == db::DataSetState::Edit && !shared::SalvaDataSet(TablePARAMETRI)) return;
  nResult = aliquota;
  accept();
}

// Returns the combined rate, or -1 when the dialog could not open or was not confirmed. Callers
// must test for -1 before using the value.
double EseguiQuoteCassaPrev(bool soloTipologie) {
  shared::DatiMainForm* m = shared::MainForm();
  QuoteCassaPrevForm f(soloTipologie, m ? m->finestra : nullptr);
  if (!f.FormShow()) return -1;
  f.exec();
  // The fields write into the table's edit buffer, so a dialog closed without OK has to drop those
  // edits explicitly.
  if (f.result() != QDialog::Accepted) f.TablePARAMETRI.cancel();
  return f.nResult;
}

}  // namespace feenotes
