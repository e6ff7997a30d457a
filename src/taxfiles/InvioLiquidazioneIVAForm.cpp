/*
 * Runs a two-page wizard that computes the periodic VAT settlements of a quarter, or of chosen
 * months of it, and writes them to a file. The rows live in the work table of liq_, to which the
 * subject fields are bound, while the amount editors in importi_ are filled and stored by this
 * code. Leaving the first page stores the bound fields, checks them and has calcola fill the rows.
 * Leaving the second stores the amounts and calls CreaFileIVP. The credit limit in limite_ belongs
 * to the current row and is read again when the row changes.
 */
#include "taxfiles/InvioLiquidazioneIVAForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/ErroriCampo.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/LegamiCampi.h"
#include "taxfiles/DocumentiComunicazioni.h"
#include "taxfiles/FileIVP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>
#include <cmath>

namespace taxfiles {

namespace {

const char* const kTitolo = "Comunicazione liquidazioni periodiche I.V.A.";
const char* const kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                             "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
const auto& kCariche = kCaricheDichiarante;
// The amounts whose change balances the row again.
const char* const kRicalcolo[] = {"IVAESIGIBILE",    "IVADETRATTA",      "DEBITOPREC",     "CREDITOPERIODOPREC",
                                  "CREDITOANNOPREC", "VERSAMENTIAUTOUE", "CREDITIIMPOSTA", "INTERESSIDOVUTI",
                                  "ACCONTO"};
// Ceiling in euro for DEBITOPREC, enforced by importoModificato. The caption in righeImporti
// states the same figure as text, so the two have to change together.
constexpr double kDebitoMassimo = 25.82;

QString S(const char* t) { return QString::fromUtf8(t); }
// Amounts are compared as whole cents because doubles such as 25.82 have no exact binary form:
// 25.82 becomes 2582, and two values that differ by less than the rounding count as equal.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }

// The object name is more than a label: controllaDati finds the editor to focus through findChild
// with this name, so a renamed widget would no longer receive the focus after a refusal.
QComboBox* combo(const char* nome, const QStringList& voci) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(nome));
  c->addItems(voci);
  return c;
}

QLineEdit* testo(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(nome));
  return e;
}

}  // namespace

// Only the plain forms "1" to "5" are translated. The number is turned back into text and
// compared, so "01" reads as 1, gives "1", differs from the input and is returned unchanged, as
// are empty text and "6".
QString TestoTrimestre(const QString& trimestre) {
  static const char* const testi[] = {"Primo trimestre", "Secondo trimestre", "Terzo trimestre", "Quarto trimestre",
                                      "Quinto trimestre (Art. 7 DPR 14 Ottobre 1999 n. 542)"};
  bool ok = false;
  const int n = trimestre.toInt(&ok);
  return ok && n >= 1 && n <= 5 && QString::number(n) == trimestre ? S(testi[n - 1]) : trimestre;
}

// Same rule as TestoTrimestre for "1" to "12": "4" gives "Aprile", while "04", "13" or an empty
// text, as in a row without a month, come back as they are.
QString TestoMese(const QString& mese) {
  bool ok = false;
  const int n = mese.toInt(&ok);
  return ok && n >= 1 && n <= 12 && QString::number(n) == mese ? S(kMesi[n - 1]) : mese;
}

InvioLiquidazioneIVAForm::InvioLiquidazioneIVAForm(db::Session& dati, bool primaNota, QWidget* parent)
    : QWizard(parent), lPrimaNota(primaNota), dati_(dati), liq_(dati) {
  setObjectName(QStringLiteral("InvioLiquidazioneIVAForm"));
  setWindowTitle(S(kTitolo));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage, false);
  setButtonText(QWizard::BackButton, QStringLiteral("&Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("A&vanti"));
  setButtonText(QWizard::CancelButton, QStringLiteral("&Annulla"));
  setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
  // The table gets its first row before costruisci, because the pages bind their widgets to its
  // fields. The pages are built even when this fails; pronto_ then tells the caller not to show
  // the wizard.
  preparaTabella(dati);
  costruisci();
  shared::InstallaGestoriForm(this);
}

InvioLiquidazioneIVAForm::~InvioLiquidazioneIVAForm() = default;

// Creates the work table and posts one row with the year, the taxpayer and the defaults, which the
// first page then edits. pronto_ is assigned only at the end, from the result of the post, so the
// early return on a failed creation does not set it.
void InvioLiquidazioneIVAForm::preparaTabella(db::Session& dati) {
  QString errore;
  if (!liq_.crea(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare la comunicazione delle liquidazioni"), errore);
    return;
  }
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODFIS, PIVA, NATURA FROM INTESTAZIONE"));
  // An unreadable or empty INTESTAZIONE does not stop the wizard: the tax code and VAT number stay
  // unset for the user to type, and controllaDati refuses to go on until they are filled.
  const bool intestazione = q.open(&errore) && !q.eof();
  db::Table& t = liq_.tabella();
  t.append();
  t.setValue(QStringLiteral("ANNOIMPOSTA"), QString::number(shared::AnnoContabile));
  if (intestazione) {
    t.setValue(QStringLiteral("CONTRIBUENTE-CODFIS"), q.value(0).toString());
    t.setValue(QStringLiteral("CONTRIBUENTE-PIVA"), q.value(1).toString());
  }
  // Anything other than exactly "PERSONA FISICA", a missing heading included, starts as "G". That
  // choice makes controllaDati demand the declarant's tax code and role as well.
  t.setValue(QStringLiteral("CONTRIBUENTE-NATURA"),
             intestazione && q.value(2).toString() == QLatin1String("PERSONA FISICA") ? QStringLiteral("F") : QStringLiteral("G"));
  t.setValue(QStringLiteral("INTERMEDIARIO"), false);
  t.setValue(QStringLiteral("SUBFORNITURA"), false);
  t.setValue(QStringLiteral("METODO"), 1);
  pronto_ = t.post(&errore);
}

// addPage numbers the pages from 0 in the order they are added. validateCurrentPage and
// cleanupPage test these numbers, so a page inserted before or between the existing ones requires
// changes there too.
QWizardPage* InvioLiquidazioneIVAForm::nuovaPagina(const char* nome, const char* descrizione) {
  auto* p = new QWizardPage;
  p->setObjectName(QLatin1String(nome));
  p->setTitle(S(kTitolo));
  p->setSubTitle(S(descrizione));
  addPage(p);
  return p;
}

void InvioLiquidazioneIVAForm::costruisci() {
  paginaPeriodo();
  paginaImporti();
  // The quarter before the current one is the one usually sent.
  const int mese = shared::Oggi().month();
  // Zero-based index of the previous quarter. In May (5 - 1) / 3 - 1 = 0, the first quarter; in
  // November 10 / 3 - 1 = 2, the third. From January to March the formula would give -1, hence the
  // explicit 3, the fourth quarter.
  const int trimestre = mese <= 3 ? 3 : (mese - 1) / 3 - 1;
  ComboTRIMESTRI->setCurrentIndex(trimestre);
  ComboTRIMESTRIMESE->setCurrentIndex((trimestre + 1) % 4);
  // Called by hand because a combo sends no change signal when it is set to the index it already
  // has. From January to March the index computed above is (3 + 1) % 4 = 0, where the combo
  // starts, and without this call the months of all four quarters would stay enabled. The two
  // calls below likewise set the initial state of their widgets.
  AbilitaMesiTrimestre(ComboTRIMESTRIMESE->currentIndex() + 1);
  aggiornaInteressi();
  aggiornaIntermediario();
}

void InvioLiquidazioneIVAForm::paginaPeriodo() {
  QWizardPage* p = nuovaPagina("PaginaPERIODO",
                               "Indicare il trimestre, gli interessi sulla liquidazione, i dati anagrafici del contribuente "
                               "ed eventualmente del dichiarante nel caso in cui il contribuente non sia una persona fisica");
  auto* colonna = new QVBoxLayout(p);
  auto* riga = new QFormLayout;
  ComboTIPOLOGIA = combo("ComboTIPOLOGIA", {QStringLiteral("TRIMESTRALE"), QStringLiteral("MENSILE")});
  riga->addRow(QStringLiteral(" Versamento IVA:"), ComboTIPOLOGIA);
  colonna->addLayout(riga);
  PageControlTIPOLOGIA = new QStackedWidget;
  PageControlTIPOLOGIA->setObjectName(QStringLiteral("PageControlTIPOLOGIA"));
  // The order of these two calls matters: the index of ComboTIPOLOGIA is used directly as the
  // index in the stack, so the quarterly sheet has to be 0 and the monthly one 1. calcola also
  // takes index 0 to mean quarterly.
  gruppoTrimestre(PageControlTIPOLOGIA);
  gruppoMesi(PageControlTIPOLOGIA);
  colonna->addWidget(PageControlTIPOLOGIA);
  connect(ComboTIPOLOGIA, &QComboBox::currentIndexChanged, PageControlTIPOLOGIA, &QStackedWidget::setCurrentIndex);
  gruppiSoggetti(colonna);
  colonna->addStretch(1);
}

void InvioLiquidazioneIVAForm::gruppoTrimestre(QWidget* pila) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("TabSheetTRIMESTRALE"));
  auto* f = new QFormLayout(w);
  ComboTRIMESTRI = combo("ComboTRIMESTRI", {QStringLiteral("Primo"), QStringLiteral("Secondo"), QStringLiteral("Terzo"),
                                            QStringLiteral("Quarto"),
                                            QStringLiteral("Quinto (Art. 7 DPR 14 Ottobre 1999 n. 542)")});
  f->addRow(QStringLiteral(" Trimestre:"), ComboTRIMESTRI);
  auto* interessi = new QHBoxLayout;
  CheckBoxINTERESSI = new QCheckBox(QStringLiteral("Applica interessi per liquidazione I.V.A. trimestrale"));
  CheckBoxINTERESSI->setObjectName(QStringLiteral("CheckBoxINTERESSI"));
  EditTASSO = new shared::EditorImporto(2);
  EditTASSO->setObjectName(QStringLiteral("EditTASSO"));
  EditTASSO->impostaValore(1.0);
  EditTASSO->setMaximumWidth(80);
  interessi->addWidget(CheckBoxINTERESSI);
  interessi->addWidget(EditTASSO);
  interessi->addWidget(new QLabel(QStringLiteral("%")));
  interessi->addStretch(1);
  f->addRow(interessi);
  CheckBoxPASSIVE = new QCheckBox(QStringLiteral("Includi fatture passive annotate entro il termine di presentazione della liquidazione"));
  CheckBoxPASSIVE->setObjectName(QStringLiteral("CheckBoxPASSIVE"));
  f->addRow(CheckBoxPASSIVE);
  connect(ComboTRIMESTRI, &QComboBox::currentIndexChanged, this, [this] { aggiornaInteressi(); });
  connect(CheckBoxINTERESSI, &QCheckBox::toggled, this, [this] { aggiornaInteressi(); });
  // This check only reports the error while the user is on the page; it stores nothing and does
  // not block. calcola reads the text again and repeats the same test before using the rate.
  connect(EditTASSO, &QLineEdit::editingFinished, this, [this] {
    double v = 0;
    QString e;
    if (!shared::InterpretaNumero(EditTASSO->text(), &v, &e)) shared::SegnalaErroreCampo(EditTASSO, e);
    else if (v < 0 || v > 100)
      shared::SegnalaErroreCampo(EditTASSO, QStringLiteral("Il tasso degli interessi va da 0 a 100"));
  });
  // The cast holds only because paginaPeriodo passes PageControlTIPOLOGIA; a caller passing
  // another kind of widget would get undefined behaviour.
  static_cast<QStackedWidget*>(pila)->addWidget(w);
}

void InvioLiquidazioneIVAForm::gruppoMesi(QWidget* pila) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("TabSheetMENSILE"));
  auto* v = new QVBoxLayout(w);
  auto* f = new QFormLayout;
  ComboTRIMESTRIMESE = combo("ComboTRIMESTRIMESE", {QStringLiteral("Primo"), QStringLiteral("Secondo"),
                                                    QStringLiteral("Terzo"), QStringLiteral("Quarto")});
  f->addRow(QStringLiteral(" Trimestre:"), ComboTRIMESTRIMESE);
  v->addLayout(f);
  auto* gruppi = new QHBoxLayout;
  for (int q = 0; q < 4; ++q) {
    auto* g = new QGroupBox;
    // AbilitaMesiTrimestre looks the groups up by this name, numbered from 1. The boxes are
    // indexed from 0: for q = 1 the group is GroupMESI2 and holds CheckBoxMESI[3] to [5], April to
    // June.
    g->setObjectName(QStringLiteral("GroupMESI%1").arg(q + 1));
    auto* l = new QVBoxLayout(g);
    for (int m = q * 3; m < q * 3 + 3; ++m) {
      CheckBoxMESI[m] = new QCheckBox(S(kMesi[m]));
      CheckBoxMESI[m]->setObjectName(QStringLiteral("CheckBoxMESE%1").arg(m + 1));
      l->addWidget(CheckBoxMESI[m]);
    }
    gruppi->addWidget(g);
  }
  v->addLayout(gruppi);
  connect(ComboTRIMESTRIMESE, &QComboBox::currentIndexChanged, this, [this](int i) { AbilitaMesiTrimestre(i + 1); });
  static_cast<QStackedWidget*>(pila)->addWidget(w);
}

void InvioLiquidazioneIVAForm::gruppiSoggetti(QVBoxLayout* colonna) {
  db::Table* t = &liq_.tabella();
  // Binds a widget to a column of the work table. Bound widgets are refreshed with CaricaLegami
  // and written back with ScriviLegamiInUscita, so a new field on these pages needs its binding
  // here and no copying code elsewhere.
  auto lega = [t](QWidget* w, const char* campo) { return shared::LegameCampo::lega(w, t, QLatin1String(campo)); };
  auto* anno = new QFormLayout;
  QLineEdit* editAnno = testo("EditANNOIMPOSTA");
  editAnno->setReadOnly(true);
  lega(editAnno, "ANNOIMPOSTA");
  anno->addRow(QStringLiteral(" Anno imposta:"), editAnno);
  colonna->addLayout(anno);
  auto* contribuente = new QGroupBox(QStringLiteral(" Contribuente "));
  auto* fc = new QFormLayout(contribuente);
  QLineEdit* cf = testo("EditCONTRIBUENTECODFIS");
  QLineEdit* piva = testo("EditCONTRIBUENTEPIVA");
  QComboBox* natura = combo("ComboCONTRIBUENTENATURA", {});
  fc->addRow(QStringLiteral(" Codice fiscale:"), cf);
  fc->addRow(QStringLiteral(" Partita IVA:"), piva);
  fc->addRow(QStringLiteral(" Natura:"), natura);
  lega(cf, "CONTRIBUENTE-CODFIS");
  lega(piva, "CONTRIBUENTE-PIVA");
  lega(natura, "CONTRIBUENTE-NATURA")->impostaValori({{QStringLiteral("PERSONA FISICA"), QStringLiteral("F")},
                                                      {QStringLiteral("PERSONA GIURIDICA"), QStringLiteral("G")}});
  colonna->addWidget(contribuente);
  auto* dichiarante = new QGroupBox(QStringLiteral(" Dichiarante"));
  auto* fd = new QFormLayout(dichiarante);
  QLineEdit* cfDichiarante = testo("EditDICHIARANTECODFIS");
  QComboBox* carica = combo("ComboDICHIARANTECARICA", {});
  fd->addRow(QStringLiteral(" Codice fiscale:"), cfDichiarante);
  fd->addRow(QStringLiteral(" Codice carica:"), carica);
  lega(cfDichiarante, "DICHIARANTE-CODFIS");
  // The blank entry is stored as "0", which controllaDati treats as no choice. The roles follow
  // with their position plus one, so the first is "1" and the fifteenth "15"; reordering kCariche
  // would change the codes stored.
  QList<shared::LegameCampo::ValoreFisso> cariche{{QString(), QStringLiteral("0")}};
  for (int i = 0; i < 15; ++i) cariche.append({S(kCariche[i]), QString::number(i + 1)});
  lega(carica, "DICHIARANTE-CARICA")->impostaValori(cariche);
  colonna->addWidget(dichiarante);
  CheckBoxINTERMEDIARIO = new QCheckBox(QStringLiteral("Invio effettuato da parte dell'intemediario"));
  CheckBoxINTERMEDIARIO->setObjectName(QStringLiteral("CheckBoxINTERMEDIARIO"));
  lega(CheckBoxINTERMEDIARIO, "INTERMEDIARIO");
  colonna->addWidget(CheckBoxINTERMEDIARIO);
  GroupINTERMEDIARIO = new QGroupBox(QStringLiteral(" Intermediario"));
  GroupINTERMEDIARIO->setObjectName(QStringLiteral("GroupINTERMEDIARIO"));
  auto* fi = new QFormLayout(GroupINTERMEDIARIO);
  QComboBox* impegno = combo("ComboIMPEGNO", {});
  auto* dataImpegno = new shared::EditorData;
  dataImpegno->setObjectName(QStringLiteral("EditDATAIMPEGNO"));
  QLineEdit* cfIntermediario = testo("EditINTERMEDIARIOCODFIS");
  fi->addRow(QStringLiteral(" Impegno a presentare la dichiarazione:"), impegno);
  fi->addRow(QStringLiteral(" Data dell'impegno:"), dataImpegno);
  fi->addRow(QStringLiteral(" Codice Fiscale dell'intermediario:"), cfIntermediario);
  lega(impegno, "INTERMEDIARIO-IMPEGNO")
      ->impostaValori({{QString(), QStringLiteral("0")},
                       {QStringLiteral("La dichiarazione è stata predisposta dal contribuente"), QStringLiteral("1")},
                       {QStringLiteral("La dichiarazione è stata predisposta da chi effettua l'invio"), QStringLiteral("2")}});
  lega(dataImpegno, "INTERMEDIARIO-DATAIMPEGNO");
  lega(cfIntermediario, "INTERMEDIARIO-CODFIS");
  colonna->addWidget(GroupINTERMEDIARIO);
  connect(CheckBoxINTERMEDIARIO, &QCheckBox::toggled, this, [this] { aggiornaIntermediario(); });
}

// One line of page 2: caption, the debit side's field and the credit side's (one of them empty).
struct InvioLiquidazioneIVAForm::Importo {
  const char* testo;
  const char* debito;
  const char* credito;
};

void InvioLiquidazioneIVAForm::paginaImporti() {
  QWizardPage* p = nuovaPagina("PaginaIMPORTI", "Indicare gli eventuali crediti e debiti o acconti e interessi maturati ");
  auto* colonna = new QVBoxLayout(p);
  GridPERIODI = new QTableWidget(0, 2);
  GridPERIODI->setObjectName(QStringLiteral("GridPERIODI"));
  GridPERIODI->setHorizontalHeaderLabels({QStringLiteral("Trimestre"), QStringLiteral("Mese")});
  GridPERIODI->horizontalHeader()->setStretchLastSection(true);
  GridPERIODI->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  GridPERIODI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridPERIODI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridPERIODI->setSelectionMode(QAbstractItemView::SingleSelection);
  GridPERIODI->setMaximumHeight(110);
  colonna->addWidget(GridPERIODI);
  // Selecting a period makes its row the current one, on which everything else on the page works.
  // The limit is read before mostraImporti, which uses it to enable or disable the tax credits.
  // The row is -1 when the grid has no current cell, and nothing is done then.
  connect(GridPERIODI, &QTableWidget::currentCellChanged, this, [this](int riga) {
    if (riga < 0 || !liq_.tabella().moveTo(riga)) return;
    limite_ = liq_.limite();
    shared::CaricaLegami(this);
    mostraImporti();
  });
  auto* eventi = new QHBoxLayout;
  QComboBox* ecc = combo("ComboEVENTIECC", {});
  shared::LegameCampo::lega(ecc, &liq_.tabella(), QStringLiteral("EVENTIECC"))
      ->impostaValori({{QString(), QString()},
                       {QStringLiteral("Soggetti vittime di richieste estorsive"), QStringLiteral("1")},
                       {QStringLiteral("Altri eventi eccezionali"), QStringLiteral("9")}});
  auto* sub = new QCheckBox(QStringLiteral("Subfornitore"));
  sub->setObjectName(QStringLiteral("CheckBoxSUBFORNITURA"));
  shared::LegameCampo::lega(sub, &liq_.tabella(), QStringLiteral("SUBFORNITURA"));
  eventi->addWidget(new QLabel(QStringLiteral(" Eventi eccezionali:")));
  eventi->addWidget(ecc, 1);
  eventi->addWidget(sub);
  colonna->addLayout(eventi);
  auto* g = new QGridLayout;
  righeImporti(g);
  colonna->addLayout(g);
  colonna->addStretch(1);
}

void InvioLiquidazioneIVAForm::righeImporti(QGridLayout* g) {
  const Importo righe[] = {
      {" Totale operazioni attive:", "TOTOPERAZIONIATTIVE", nullptr},
      {" Totale operazioni passive:", nullptr, "TOTOPERAZIONIPASSIVE"},
      {" IVA esigibile:", "IVAESIGIBILE", nullptr},
      {" IVA detratta:", nullptr, "IVADETRATTA"},
      {" IVA saldo:", "IVADOVUTA", "IVACREDITO"},
      {" Debito periodo precedente non superiore a 25,82 €:", "DEBITOPREC", nullptr},
      {" Credito periodo precedente:", nullptr, "CREDITOPERIODOPREC"},
      {" Credito anno precedente:", nullptr, "CREDITOANNOPREC"},
      {" Versamenti auto UE:", nullptr, "VERSAMENTIAUTOUE"},
      {" Crediti di imposta:", nullptr, "CREDITIIMPOSTA"},
      {" Interessi dovuti per liquidazioni trimestrali:", "INTERESSIDOVUTI", nullptr},
      {" Acconto dovuto:", nullptr, "ACCONTO"},
      {" Saldo IVA totale:", "IMPORTODAVERSARE", "IMPORTOACREDITO"}};
  g->addWidget(new QLabel(QStringLiteral("DEBITO")), 0, 1, Qt::AlignCenter);
  g->addWidget(new QLabel(QStringLiteral("CREDITO")), 0, 2, Qt::AlignCenter);
  int r = 1;
  for (const Importo& i : righe) {
    // The method has no debit or credit side, so it gets a line of its own just before the advance
    // payment. The r++ moves the rest down by one: ACCONTO is the twelfth entry of the list but
    // lands on grid row 13, after the method on row 12.
    if (QLatin1String(i.credito ? i.credito : "") == QLatin1String("ACCONTO")) {
      ComboMETODO = combo("ComboMETODO", {});
      shared::LegameCampo::lega(ComboMETODO, &liq_.tabella(), QStringLiteral("METODO"))
          ->impostaValori({{QStringLiteral("Storico"), 1},
                           {QStringLiteral("Previsionale"), 2},
                           {QStringLiteral("Analitico - effettivo"), 3},
                           {QStringLiteral("Soggetti operanti nei settori delle telecomunicazioni, etc"), 4}});
      g->addWidget(new QLabel(QStringLiteral(" Metodo:")), r, 0);
      g->addWidget(ComboMETODO, r++, 1, 1, 2);
    }
    g->addWidget(new QLabel(S(i.testo)), r, 0);
    // A line with both sides filled in is a balance: its two editors are read-only and have no
    // editingFinished handler, since the figures come from the calculation and not from the user.
    const bool saldo = i.debito && i.credito;
    for (int lato = 0; lato < 2; ++lato) {
      const char* campo = lato == 0 ? i.debito : i.credito;
      // The side without a field gets a disabled empty box, just to fill the grid. It is not put
      // in importi_, so no loop over the amounts touches it.
      if (!campo) {
        auto* vuoto = new QLineEdit;
        vuoto->setEnabled(false);
        g->addWidget(vuoto, r, 1 + lato);
        continue;
      }
      auto* e = new shared::EditorImporto(2);
      e->setObjectName(QStringLiteral("Edit") + QLatin1String(campo));
      e->setReadOnly(saldo);
      const QString nome = QLatin1String(campo);
      // The key is the column name itself, which lets mostraImporti and importoModificato go from
      // editor to table value without another map. Balances are registered too, because they have
      // to be displayed.
      importi_.insert(nome, e);
      if (!saldo) connect(e, &QLineEdit::editingFinished, this, [this, nome] { importoModificato(nome); });
      g->addWidget(e, r, 1 + lato);
    }
    ++r;
  }
}

// Takes the quarter counted from 1. Ticks are cleared everywhere, so changing quarter never leaves
// a month of the old one selected. With 2, m / 3 == 1 holds for m = 3, 4 and 5, so April, May and
// June become available.
void InvioLiquidazioneIVAForm::AbilitaMesiTrimestre(int trimestre) {
  for (int m = 0; m < 12; ++m) {
    CheckBoxMESI[m]->setChecked(false);
    CheckBoxMESI[m]->setEnabled(m / 3 == trimestre - 1);
  }
  for (int q = 1; q <= 4; ++q)
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("GroupMESI%1").arg(q))) g->setEnabled(q == trimestre);
}

// Month numbers as text, in calendar order and from the chosen quarter only: with the third
// quarter, q is 2, m runs from 6 to 8 and the result can hold "7", "8" and "9". An empty list is
// refused by calcola.
QStringList InvioLiquidazioneIVAForm::MesiSelezionati() const {
  QStringList mesi;
  const int q = ComboTRIMESTRIMESE->currentIndex();
  for (int m = q * 3; m < q * 3 + 3; ++m)
    if (CheckBoxMESI[m]->isChecked()) mesi << QString::number(m + 1);
  return mesi;
}

void InvioLiquidazioneIVAForm::aggiornaInteressi() {
  // Interest is allowed for the first three quarters, indices 0 to 2, and not for the fourth and
  // fifth. Clearing the tick below fires toggled and enters this method once more; that inner call
  // finds the box already clear, so it goes no deeper.
  const bool ammessi = ComboTRIMESTRI->currentIndex() < 3;
  CheckBoxINTERESSI->setEnabled(ammessi);
  if (!ammessi) CheckBoxINTERESSI->setChecked(false);
  EditTASSO->setEnabled(CheckBoxINTERESSI->isChecked());
}

void InvioLiquidazioneIVAForm::aggiornaIntermediario() {
  GroupINTERMEDIARIO->setEnabled(CheckBoxINTERMEDIARIO->isChecked());
}

// Reads the table and not the editors, so the bound fields must have been written first, as
// validateCurrentPage does. The checks stop at the first problem, show one message and move the
// focus to the editor concerned.
bool InvioLiquidazioneIVAForm::controllaDati() {
  const db::Table& t = liq_.tabella();
  auto v = [&](const char* campo) { return t.value(QLatin1String(campo)).toString().trimmed(); };
  auto rifiuta = [this](const QString& messaggio, const char* editor) {
    shared::MostraMessaggio(messaggio);
    if (auto* w = findChild<QWidget*>(QLatin1String(editor))) w->setFocus();
    return false;
  };
  const bool fisica = v("CONTRIBUENTE-NATURA") == QLatin1String("F");
  if (v("CONTRIBUENTE-CODFIS").isEmpty())
    return rifiuta(QStringLiteral("Indicare il codice fiscale del contribuente"), "EditCONTRIBUENTECODFIS");
  // The 16-character length is required only of a natural person; for any other taxpayer a tax
  // code that is not empty passes.
  if (fisica && v("CONTRIBUENTE-CODFIS").size() != 16)
    return rifiuta(QStringLiteral("Codice fiscale del contribuente non corretto"), "EditCONTRIBUENTECODFIS");
  if (v("CONTRIBUENTE-PIVA").isEmpty())
    return rifiuta(QStringLiteral("Indicare la partita IVA del contribuente"), "EditCONTRIBUENTEPIVA");
  if (!fisica) {
    if (v("DICHIARANTE-CODFIS").isEmpty())
      return rifiuta(QStringLiteral("Nel caso di contribuente \"PERSONA GIURIDICA\" è necessario indicare il codice "
                                    "fiscale del dichiarante"),
                     "EditDICHIARANTECODFIS");
    if (v("DICHIARANTE-CARICA").isEmpty() || v("DICHIARANTE-CARICA") == QLatin1String("0"))
      return rifiuta(QStringLiteral("Indicare il codice carica del dichiarante"), "ComboDICHIARANTECARICA");
  }
  if (CheckBoxINTERMEDIARIO->isChecked()) {
    const QString prefisso = QStringLiteral("Se si effutua l'invio tramite intermediario è necessario indicare ");
    // Only the two real choices are accepted, which also rejects the blank entry "0" and a field
    // never filled in.
    if (v("INTERMEDIARIO-IMPEGNO") != QLatin1String("1") && v("INTERMEDIARIO-IMPEGNO") != QLatin1String("2"))
      return rifiuta(prefisso + QStringLiteral("chi ha predisposto la dichiarazione"), "ComboIMPEGNO");
    if (!t.value(QStringLiteral("INTERMEDIARIO-DATAIMPEGNO")).toDate().isValid())
      return rifiuta(prefisso + QStringLiteral("la data dell'impegno"), "EditDATAIMPEGNO");
    if (v("INTERMEDIARIO-CODFIS").isEmpty())
      return rifiuta(prefisso + QStringLiteral("il codice fiscale dell'intermediario"), "EditINTERMEDIARIOCODFIS");
  }
  return true;
}

// Turns the choices of the first page into one request per period, has liq_ fill the rows, then
// prepares the second page. False keeps the wizard on the first page, after a message has been
// shown.
bool InvioLiquidazioneIVAForm::calcola() {
  trimestrale_ = ComboTIPOLOGIA->currentIndex() == 0;
  RichiestaLiquidazione r;
  r.anno = shared::AnnoContabile;
  r.primaNota = lPrimaNota;
  QString errore;
  bool ok = true;
  if (trimestrale_) {
    const int q = ComboTRIMESTRI->currentIndex() + 1;
    double tasso = 1;
    // The rate is read only when interest is ticked, so a wrong text in the disabled editor does
    // no harm and the request keeps the rate of 1. An empty errore here means the number was
    // readable but outside 0 to 100.
    if (CheckBoxINTERESSI->isChecked() &&
        (!shared::InterpretaNumero(EditTASSO->text(), &tasso, &errore) || tasso < 0 || tasso > 100)) {
      shared::SegnalaErroreCampo(EditTASSO, errore.isEmpty() ? QStringLiteral("Il tasso degli interessi va da 0 a 100") : errore);
      return false;
    }
    r.periodo = PeriodoTrimestre(r.anno, q);
    r.trimestre = QString::number(q);
    r.passiveAnnotate = CheckBoxPASSIVE->isChecked();
    r.interessi = CheckBoxINTERESSI->isChecked();
    r.tasso = tasso;
    ok = liq_.calcola(r, true, &errore);
    // In the first quarter the previous period's credit, the advance and its method are closed to
    // input. importoModificato passes over disabled editors, so these amounts stay as calculated.
    // Interest is open below the fourth quarter, the same limit as in aggiornaInteressi.
    for (const char* c : {"CREDITOPERIODOPREC", "ACCONTO"}) importi_.value(QLatin1String(c))->setEnabled(q != 1);
    ComboMETODO->setEnabled(q != 1);
    importi_.value(QStringLiteral("INTERESSIDOVUTI"))->setEnabled(q < 4);
  } else {
    const QStringList mesi = MesiSelezionati();
    if (mesi.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Selezionare almeno un mese del trimestre"));
      return false;
    }
    r.trimestre = QString::number(ComboTRIMESTRIMESE->currentIndex() + 1);
    bool primo = true;
    for (const QString& m : mesi) {
      r.periodo = PeriodoMese(r.anno, m.toInt());
      r.mese = m;
      // The flag is true for the first month only, as it is for the single call of a quarter. Once
      // a month fails, ok stops the later calls and errore keeps the reason of that failure.
      ok = ok && liq_.calcola(r, primo, &errore);
      primo = false;
    }
    // A quarterly calculation made earlier in the same wizard may have disabled some editors, so
    // all are opened again. The tax credits are then decided by limite_ in mostraImporti, which
    // runs later through mostraPeriodi.
    for (shared::EditorImporto* e : std::as_const(importi_)) e->setEnabled(true);
    ComboMETODO->setEnabled(true);
  }
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile calcolare la liquidazione: l'archivio non si lascia leggere"), errore);
    return false;
  }
  GridPERIODI->setColumnHidden(1, trimestrale_);
  // Has to come before mostraPeriodi, which displays the balances and reads the new limit.
  limite_ = liq_.ricalcola();
  mostraPeriodi();
  return true;
}

void InvioLiquidazioneIVAForm::mostraPeriodi() {
  db::Table& t = liq_.tabella();
  const int corrente = t.recNo();
  // Filling the grid and setting its current cell would fire currentCellChanged, whose handler
  // moves the table to another row. With the signals blocked the current row stays put, and the
  // handler's reloading is done by hand at the end.
  const QSignalBlocker blocco(GridPERIODI);
  GridPERIODI->setRowCount(t.recordCount());
  for (int i = 0; i < t.recordCount(); ++i) {
    const int trimestre = t.fieldIndex(QStringLiteral("TRIMESTRE")), mese = t.fieldIndex(QStringLiteral("MESE"));
    GridPERIODI->setItem(i, 0, new QTableWidgetItem(TestoTrimestre(t.valueAt(i, trimestre).toString())));
    GridPERIODI->setItem(i, 1, new QTableWidgetItem(TestoMese(t.valueAt(i, mese).toString())));
  }
  GridPERIODI->setCurrentCell(corrente, 0);
  shared::CaricaLegami(this);
  mostraImporti();
}

void InvioLiquidazioneIVAForm::mostraImporti() {
  const db::Table& t = liq_.tabella();
  for (auto it = importi_.cbegin(); it != importi_.cend(); ++it) {
    const double v = t.value(it.key()).toDouble();
    // An amount that rounds to zero cents is shown as an empty box: 0.004 is left blank, 0.005 or
    // more is judged after rounding to two decimals.
    it.value()->impostaValore(cent(v) == 0 ? QVariant() : QVariant(shared::Arrotonda(2, v)));
    if (!it.value()->hasFocus()) it.value()->deselect();
  }
  if (auto* crediti = importi_.value(QStringLiteral("CREDITIIMPOSTA"))) crediti->setEnabled(limite_.abilitato);
}

// Checks one amount, stores it in the current row and balances the row again when needed. True
// also covers the cases with nothing to store, a read-only or disabled editor or an unchanged
// value, so that importiValidi can run it over the whole of importi_.
bool InvioLiquidazioneIVAForm::importoModificato(const QString& campo) {
  shared::EditorImporto* e = importi_.value(campo);
  if (!e || e->isReadOnly() || !e->isEnabled()) return true;
  db::Table& t = liq_.tabella();
  double v = 0;
  QString errore;
  if (!shared::InterpretaNumero(e->text(), &v, &errore)) {
    shared::SegnalaErroreCampo(e, errore);
    return false;
  }
  v = shared::Arrotonda(2, v);
  // -1 stands for no ceiling, while 0 is a real one that refuses any positive amount. The
  // comparison is in cents: for DEBITOPREC 25.82 is 2582 and passes, 25.83 is 2583 and is refused.
  const double massimo = campo == QLatin1String("DEBITOPREC")       ? kDebitoMassimo
                         : campo == QLatin1String("CREDITIIMPOSTA") ? limite_.massimo
                                                                    : -1;
  if (v < 0 || (massimo >= 0 && cent(v) > cent(massimo))) {
    shared::SegnalaErroreCampo(e, v < 0 ? QStringLiteral("L'importo non può essere negativo")
                                        : QStringLiteral("L'importo non può superare ") +
                                              shared::FormattaNumero(2, false, massimo));
    return false;
  }
  // Merely leaving an editor fires editingFinished too; without this exit each passage would edit,
  // balance and post the row for nothing.
  if (cent(t.value(campo).toDouble()) == cent(v)) return true;
  if (!t.edit()) return false;
  t.setValue(campo, v);
  bool regola = false;
  for (const char* c : kRicalcolo) regola = regola || campo == QLatin1String(c);
  // Runs after setValue so that the balance takes the new amount into account, and renews the
  // limit that mostraImporti uses below. The two operation totals are not in kRicalcolo, so
  // changing them is stored without a new balance.
  if (regola) limite_ = liq_.ricalcola();
  if (!t.post(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare l'importo"), errore);
    return false;
  }
  mostraImporti();
  return true;
}

// Goes over the amounts again before the file is written, because a value refused on leaving its
// editor is still there as text. The first refusal ends the loop and keeps the page open.
bool InvioLiquidazioneIVAForm::importiValidi() {
  for (auto it = importi_.cbegin(); it != importi_.cend(); ++it)
    if (!importoModificato(it.key())) return false;
  return true;
}

// The order is fixed: bound fields go into the row, the row is posted, and only then do the checks
// and the calculation read it. On the second page the wizard finishes whatever CreaFileIVP
// returns; the outcome is kept in cFileCreato.
bool InvioLiquidazioneIVAForm::validateCurrentPage() {
  db::Table& t = liq_.tabella();
  if (!pronto_) return false;
  if (!shared::ScriviLegamiInUscita(currentPage())) return false;
  if (t.state() != db::DataSetState::Browse && !t.post()) return false;
  if (currentId() == 0) return controllaDati() && calcola();
  if (!importiValidi()) return false;
  cFileCreato = CreaFileIVP(t, trimestrale_);
  return true;
}

// QWizard calls this for the page being left with Back. A monthly calculation may have added
// several rows, and the first page edits just one.
void InvioLiquidazioneIVAForm::cleanupPage(int id) {
  // Going back recomputes from the first row, with what was typed into it.
  if (id == 1) liq_.tieniPrimaRiga();
  // The row shown may have changed, so the bound widgets are loaded again from the table.
  shared::CaricaLegami(this);
}

// Entry point: checks the user's rights, then needs an open data session, without which it returns
// silently. The wizard lives on the stack and exec blocks until it is closed; it is not shown at
// all when its first row could not be prepared.
void EseguiInvioLiquidazioneIVA(bool lPrimaNota) {
  if (!shared::UtenteAbilitato(10, 1)) {
    shared::MostraMessaggio(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
    return;
  }
  db::Session* dati = shared::SessioneDati();
  if (!dati) return;
  InvioLiquidazioneIVAForm f(*dati, lPrimaNota);
  if (f.pronto()) f.exec();
}

}  // namespace taxfiles
