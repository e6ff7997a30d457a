/*
 * Runs a wizard that builds the invoice-data communication: the first page collects period,
 * declarant and taxpayer, and leads either to the tree of documents to send or to the cancellation
 * page. The first page's controls are copied to the heading row of tab_, and leaving that page
 * loads the period's documents into the tree table, which the tree widget mirrors by row key. The
 * editors show one node at a time, held in nodo_, and it is saved before another takes its place
 * or the files are written. While code changes tabs, tree or check boxes it raises
 * inAggiornamento_, so that their signals do not write back. Finishing creates the files and adds
 * their names to cFileCreati.
 */
#include "taxfiles/SpesometroTrimestraleForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Alberi.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "taxfiles/AnomalieDatiFatture.h"
#include "taxfiles/DocumentiComunicazioni.h"
#include "taxfiles/FileDatiFatture.h"
#include "taxfiles/LetturaDatiFatture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizardPage>
#include <cmath>

namespace taxfiles {

namespace {

const char* const kTitolo = "Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016)";
// The order carries meaning: PeriodoDatiFatture works out the months from the index, 0 to 3 being
// quarters and 4 and 5 half-years. The combo shows these same texts and its current text is
// matched against them again.
const char* const kPeriodi[] = {"Primo trimestre", "Secondo trimestre", "Terzo trimestre",
                                "Quarto trimestre", "Primo semestre",   "Secondo semestre"};
// The position matters, not the wording: altroSoggetto() tests for index 4, so "Altro soggetto"
// has to stay fifth.
const char* const kTipiDichiarante[] = {
    "Soggetto IVA al quale i dati si riferiscono",
    "E' legato da vincolo di parentela o coniugio o coincide con il soggetto IVA ai quali i dati si riferiscono",
    "E' legato da vincolo di incarico con il soggetto IVA al quale i dati si riferiscono", "E' un intermediario",
    "Altro soggetto"};
// Entry i - 1 describes code i, for the codes 1 to 15 that paginaPeriodo lists.
const auto& kCariche = kCaricheDichiarante;
// The empty first pair gives the combo a blank entry at index 0, which is where mostraNodo lands
// when a row's code is empty or not listed.
const std::pair<const char*, const char*> kNature[] = {
    {"", ""},
    {"N1", "Escluse ex art. 15"},
    {"N2", "Non soggette"},
    {"N3", "Non imponibili"},
    {"N4", "Esenti"},
    {"N5", "Regime del margine/I.V.A. non esposta in fattura"},
    {"N6", "Reverse charge"},
    {"N7", "I.V.A. assolta in altro stato UE"}};
// There is no blank entry here, so a row without a listed code is shown as the first one, "I", and
// takes that code when the node is saved.
const std::pair<const char*, const char*> kEsigibilita[] = {
    {"I", "I.V.A. ad esigibilità immediata"}, {"D", "I.V.A. ad esigibilità differita"}, {"S", "Scissione dei pagamenti"}};
// The taxpayer's text fields: caption, field.
const std::pair<const char*, const char*> kContribuente[] = {
    {"Partita IVA:", "CONTRIBUENTE-PIVA"},       {"Codice paese:", "CONTRIBUENTE-IDPAESE"},
    {"Codice fiscale:", "CONTRIBUENTE-CODFIS"},  {"Cognome/Denominazione:", "CONTRIBUENTE-COGNOME"},
    {"Nome:", "CONTRIBUENTE-NOME"},              {"Indirizzo:", "CONTRIBUENTE-IDIRES"},
    {"Num. Civ:", "CONTRIBUENTE-NCIVICODIRES"},  {"Comune:", "CONTRIBUENTE-LDIRES"},
    {"Provincia:", "CONTRIBUENTE-PDIRES"},       {"CAP:", "CONTRIBUENTE-CAPDIRES"}};
// The counterpart's and the document's text fields.
const std::pair<const char*, const char*> kSoggetto[] = {
    {"Partita IVA:", "SOGGETTO-PIVA"},   {"Paese:", "SOGGETTO-IDPAESE"},     {"Codice fiscale:", "SOGGETTO-CODFIS"},
    {"Cognome\\Denominazione:", "SOGGETTO-COGNOME"}, {"Nome:", "SOGGETTO-NOME"}, {"Indirizzo:", "SOGGETTO-IDIRES"},
    {"N. Civ:", "SOGGETTO-NCIVICODIRES"}, {"Comune:", "SOGGETTO-LDIRES"},    {"Provincia:", "SOGGETTO-PDIRES"},
    {"CAP:", "SOGGETTO-CAPDIRES"}};
// Each field named here gets an amount editor in importiNodo under that name, and massimo() picks
// its limit by the same name.
const std::pair<const char*, const char*> kImporti[] = {{"Imponibile:", "DETTAGLIO-IMPONIBILE"},
                                                        {"Imposta:", "DETTAGLIO-IMPOSTA"},
                                                        {"Aliquota:", "DETTAGLIO-ALIQUOTA"},
                                                        {"Detraibile:", "DETTAGLIO-DETRAIBILE"}};
// What an amount of the tree may hold at most (the schema's 13 digits and 2 decimals; a rate or a share 100).
double massimo(const QString& campo) {
  return campo == QLatin1String("DETTAGLIO-ALIQUOTA") || campo == QLatin1String("DETTAGLIO-DETRAIBILE") ? 100
                                                                                                     : 9999999999999.99;
}

// Gives an empty string for a code that is not listed; the node's text then starts with the blank
// that follows the kind.
QString nomeTipo(const QString& codice) {
  static const QHash<QString, QString> nomi{{QStringLiteral("TD01"), QStringLiteral("Fattura")},
                                            {QStringLiteral("TD04"), QStringLiteral("Nota di credito")},
                                            {QStringLiteral("TD05"), QStringLiteral("Nota di debito")},
                                            {QStringLiteral("TD07"), QStringLiteral("Fattura semplificata")},
                                            {QStringLiteral("TD08"), QStringLiteral("Nota di credito semplificata")}};
  return nomi.value(codice);
}
// Used for a summary row whose rate is zero, where the nature is what tells the rows apart; an
// unlisted code gives an empty text.
QString nomeNatura(const QString& codice) {
  static const QHash<QString, QString> nomi{{QStringLiteral("N1"), QStringLiteral("Esclusa ex art. 15")},
                                            {QStringLiteral("N2"), QStringLiteral("Non soggette")},
                                            {QStringLiteral("N3"), QStringLiteral("Non imponibile")},
                                            {QStringLiteral("N4"), QStringLiteral("Esente I.V.A.")},
                                            {QStringLiteral("N5"), QStringLiteral("Regime del margine")},
                                            {QStringLiteral("N6"), QStringLiteral("Reverse charge")},
                                            {QStringLiteral("N7"), QStringLiteral("I.V.A. assolta in altro stato UE")}};
  return nomi.value(codice);
}

// Adds a captioned text editor to the form and returns it, so that the caller can file it under
// its field name. Upper-casing hangs on textEdited, which Qt raises for the user's typing but not
// for setText: values loaded from the table keep their case, and the setText below does not call
// the handler again.
QLineEdit* testo(QFormLayout* f, const char* etichetta, int misura, bool maiuscolo = true) {
  auto* e = new QLineEdit;
  // A size of 0 means that no limit is known; 32767 is QLineEdit's own default.
  e->setMaxLength(misura > 0 ? misura : 32767);
  if (maiuscolo)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        // setText moves the cursor to the end, so without this a letter typed in the middle of a
        // word would throw the user out of place.
        const int c = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(c);
      }
    });
  f->addRow(QString::fromUtf8(etichetta), e);
  return e;
}

// Takes the size from the table's definition, so that the editor accepts no more than the field
// holds; 0 when the field is not defined, which testo() reads as no limit.
int misuraCampo(const db::Table& t, const QString& campo) {
  const db::FieldDef* f = t.definition().field(campo);
  return f ? f->size : 0;
}

}  // namespace

// Proposes the quarter that closed before the given month: month 5 gives "Primo trimestre", month
// 2 gives "Quarto trimestre". The two tests on the year come first because they override this
// rule. The result is just the combo's starting choice, and it must be one of the texts in
// kPeriodi.
QString PeriodoPropostoDatiFatture(int anno, int mese) {
  if (anno == 2017) return QStringLiteral("Primo semestre");
  // January and February of 2018 propose the half-year; from March 2018 the quarterly rule below
  // applies, so March gives "Quarto trimestre".
  if (anno == 2018 && mese <= 2) return QStringLiteral("Secondo semestre");
  if (mese <= 3) return QStringLiteral("Quarto trimestre");
  if (mese <= 6) return QStringLiteral("Primo trimestre");
  if (mese <= 9) return QStringLiteral("Secondo trimestre");
  return QStringLiteral("Terzo trimestre");
}

// Returns the first and last day of the period, both included. "Terzo trimestre" has index 2, so
// it starts in month 2 * 3 + 1 = 7; "Secondo semestre" has index 5 and starts in month (5 - 4) * 6
// + 1 = 7 as well, but runs for six months.
std::pair<QDate, QDate> PeriodoDatiFatture(int anno, const QString& periodo) {
  for (int i = 0; i < 6; ++i)
    if (periodo == QLatin1String(kPeriodi[i])) {
      const int primo = i < 4 ? i * 3 + 1 : (i - 4) * 6 + 1;
      const QDate inizio(anno, primo, 1);
      // Going to the start of the next period and back one day gets the month's length right: 1
      // July plus 3 months is 1 October, less a day 30 September.
      return {inizio, inizio.addMonths(i < 4 ? 3 : 6).addDays(-1)};
    }
  // An unknown text gives two null dates.
  return {};
}

// Describes the row the table stands on, so the caller has to position it first. TIPO decides
// which fields are read; anything other than a counterpart or a document is treated as a summary
// row.
QString TestoNodoDatiFatture(const db::Table& r) {
  auto v = [&](const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); };
  switch (r.value(QStringLiteral("TIPO")).toInt()) {
    case kControparte:
      return v("SOGGETTO-COGNOME") + QLatin1Char(' ') + v("SOGGETTO-NOME");
    // A number of a single character gets a leading zero: type TD01, number 7 and 5 March 2018
    // give "Fattura n. 07 del 05/03/2018". A missing number or date is spelled out instead of
    // leaving a gap.
    case kDocumento: {
      const QString numero = v("FATTURA-NUMDOC");
      const QDate data = r.value(QStringLiteral("FATTURA-DATADOC")).toDate();
      return nomeTipo(v("FATTURA-TIPODOC")) + QLatin1Char(' ') +
             (numero.isEmpty() ? QStringLiteral("senza numero")
                               : QStringLiteral("n. ") + (numero.size() == 1 ? QStringLiteral("0") : QString()) + numero) +
             QLatin1Char(' ') +
             (data.isValid() ? QStringLiteral("del ") + data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("senza data"));
    }
    default: {
      // Rounding comes before the test, so a rate such as 0.004 counts as zero and the row is
      // named by its nature.
      const double aliquota = shared::Arrotonda(2, r.value(QStringLiteral("DETTAGLIO-ALIQUOTA")).toDouble());
      if (aliquota > 0) return QStringLiteral("I.V.A. al ") + shared::FormattaNumero(2, true, aliquota) + QLatin1Char('%');
      return nomeNatura(v("DETTAGLIO-NATURA"));
    }
  }
}

// The order of the steps matters: the work tables come first because the pages take their field
// sizes from them, the pages come before the naming loops because they fill the maps, and the
// heading is shown once its controls exist.
SpesometroTrimestraleForm::SpesometroTrimestraleForm(db::Session& dati, QWidget* parent)
    : QWizard(parent), dati_(dati), tab_(dati) {
  setObjectName(QStringLiteral("SpesometroTrimestraleForm"));
  setWindowTitle(QString::fromUtf8(kTitolo));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  setButtonText(QWizard::BackButton, QStringLiteral("&Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("A&vanti"));
  setButtonText(QWizard::CancelButton, QStringLiteral("&Annulla"));
  setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
  QString e;
  // On failure the constructor stops here with no pages and pronto_ not set, which keeps
  // EseguiSpesometroTrimestrale from opening the wizard.
  if (!tab_.crea(&e) || !tab_.impostaIntestazione(shared::AnnoContabile, shared::Oggi(), &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare la comunicazione"), e);
    return;
  }
  // Read once and handed to both the loading and its checks in avanti(), so the two work from the
  // same setting.
  lPrimaNota = db::scalar(dati_, QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool();
  paginaPeriodo();
  paginaFatture();
  paginaAnnullamento();
  // Each editor is named after its field, as the tests and the field actions find it.
  auto nome = [](QWidget* w, const QString& campo) { w->setObjectName(QStringLiteral("Edit") + QString(campo).remove(QLatin1Char('-'))); };
  // CONTRIBUENTE-PIVA becomes EditCONTRIBUENTEPIVA, for example.
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) nome(it.value(), it.key());
  for (auto it = campiNodo.cbegin(); it != campiNodo.cend(); ++it) nome(it.value(), it.key());
  for (auto it = importiNodo.cbegin(); it != importiNodo.cend(); ++it) nome(it.value(), it.key());
  // The two dates are members of their own and not in the maps, so they are named by hand.
  nome(EditDATADOC, QStringLiteral("FATTURA-DATADOC"));
  nome(EditDATAREG, QStringLiteral("FATTURA-DATAREG"));
  mostraIntestazione();
  resize(900, 620);
  pronto_ = true;
}

SpesometroTrimestraleForm::~SpesometroTrimestraleForm() = default;

// Builds the first page, with period, files and declarant on the left and the taxpayer on the
// right. Nothing is registered as a wizard field: salvaIntestazione() reads the controls directly,
// so a new text field has to be put in campi to be loaded and saved.
void SpesometroTrimestraleForm::paginaPeriodo() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("dxWizardControlPagePERIODO"));
  p->setTitle(QString::fromUtf8(kTitolo));
  auto* colonne = new QHBoxLayout(p);
  auto* sinistra = new QVBoxLayout;
  auto* periodo = new QGroupBox(QStringLiteral(" Periodo "));
  auto* fp = new QFormLayout(periodo);
  auto* anno = new QLineEdit(QString::number(shared::AnnoContabile));
  // The year is shown for information; the dates are worked out from AnnoContabile, not from this
  // editor.
  anno->setReadOnly(true);
  fp->addRow(QStringLiteral("Anno imposta:"), anno);
  ComboPERIODO = new QComboBox;
  ComboPERIODO->setObjectName(QStringLiteral("cxComboBoxPERIODO"));
  for (const char* n : kPeriodi) ComboPERIODO->addItem(QString::fromUtf8(n));
  ComboPERIODO->setCurrentText(PeriodoPropostoDatiFatture(shared::AnnoContabile, shared::Oggi().month()));
  fp->addRow(QStringLiteral("Periodo:"), ComboPERIODO);
  sinistra->addWidget(periodo);
  auto* file = new QGroupBox(QStringLiteral(" File da generare "));
  auto* ff = new QVBoxLayout(file);
  CheckBoxDTE = new QCheckBox(QStringLiteral("Dati fatture emesse"));
  CheckBoxDTR = new QCheckBox(QStringLiteral("Dati fatture ricevute"));
  CheckBoxANN = new QCheckBox(QStringLiteral("Annullamento"));
  CheckBoxDTE->setObjectName(QStringLiteral("cxDBCheckBoxDTE"));
  CheckBoxDTR->setObjectName(QStringLiteral("cxDBCheckBoxDTR"));
  CheckBoxANN->setObjectName(QStringLiteral("cxDBCheckBoxANN"));
  for (QCheckBox* c : {CheckBoxDTE, CheckBoxDTR, CheckBoxANN}) {
    ff->addWidget(c);
    // The box is passed along because scelte() treats the cancellation box differently from the
    // other two.
    connect(c, &QCheckBox::toggled, this, [this, c] { scelte(c); });
  }
  sinistra->addWidget(file);
  auto* dich = new QGroupBox(QStringLiteral(" Dichiarante "));
  auto* fd = new QFormLayout(dich);
  ComboTIPODICH = new QComboBox;
  ComboTIPODICH->setObjectName(QStringLiteral("cxImageComboBoxTIPODICH"));
  for (const char* n : kTipiDichiarante) ComboTIPODICH->addItem(QString::fromUtf8(n));
  fd->addRow(QStringLiteral("Tipo:"), ComboTIPODICH);
  const db::Table& a = tab_.intestazione();
  campi.insert(QStringLiteral("DICHIARANTE-CODFIS"), testo(fd, "Codice fiscale:", misuraCampo(a, QStringLiteral("DICHIARANTE-CODFIS"))));
  ComboCARICA = new QComboBox;
  ComboCARICA->setObjectName(QStringLiteral("cxDBImageComboBoxTIPODICH"));
  // Code 0 stands alone as the first entry and the others read "1 - ..." up to 15. The number is
  // also kept as item data, since that is what goes into DICHIARANTE-CARICA.
  for (int i = 0; i < 16; ++i)
    ComboCARICA->addItem(QString::number(i) + (i ? QStringLiteral(" - ") + QString::fromUtf8(kCariche[i - 1]) : QString()),
                         QString::number(i));
  fd->addRow(QStringLiteral("Codice carica:"), ComboCARICA);
  // The declarant's tax code and office can be typed only for "Altro soggetto". Disabling them
  // does not clear them: their content is still saved with the heading, and the file's writer is
  // told separately through altroSoggetto().
  auto abilita = [this] {
    const bool altro = altroSoggetto();
    campi.value(QStringLiteral("DICHIARANTE-CODFIS"))->setEnabled(altro);
    ComboCARICA->setEnabled(altro);
  };
  connect(ComboTIPODICH, &QComboBox::currentIndexChanged, this, abilita);
  // Called once by hand, because the combo got its first index before the signal was connected.
  abilita();
  sinistra->addWidget(dich);
  sinistra->addStretch();
  colonne->addLayout(sinistra);
  auto* contr = new QGroupBox(QStringLiteral(" Contribuente "));
  auto* fc = new QFormLayout(contr);
  for (const auto& [etichetta, campo] : kContribuente) {
    // Name and surname keep the case in which they are typed; the other fields are turned to
    // capitals.
    QLineEdit* e = testo(fc, etichetta, misuraCampo(a, QLatin1String(campo)),
                         QLatin1String(campo) != QLatin1String("CONTRIBUENTE-NOME") &&
                             QLatin1String(campo) != QLatin1String("CONTRIBUENTE-COGNOME"));
    campi.insert(QLatin1String(campo), e);
    if (QLatin1String(campo) == QLatin1String("CONTRIBUENTE-IDPAESE")) e->setEnabled(false);
    // The nature goes in at this point of the loop so that its row comes directly under the tax
    // code.
    if (QLatin1String(campo) == QLatin1String("CONTRIBUENTE-CODFIS")) {
      ComboNATURA = new QComboBox;
      ComboNATURA->addItems({QString(), QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")});
      fc->addRow(QStringLiteral("Natura:"), ComboNATURA);
    }
  }
  colonne->addWidget(contr, 1);
  setPage(kPaginaPeriodo, p);
}

// Builds the document page, with the tree on the left and a stack of detail panels on the right.
// It stays empty here; avanti() fills it when the user leaves the first page.
void SpesometroTrimestraleForm::paginaFatture() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("dxWizardControlPageDATIFATTURE"));
  p->setTitle(QStringLiteral("Elenco delle fatture da inviare all'Agenzia delle Entrate"));
  auto* v = new QVBoxLayout(p);
  SchedeDATIFATTURE = new QTabBar;
  // The tab's index is passed to mostraScheda() as the class to compare with DOCUMENTO, so the
  // order of these two tabs must agree with kEmesse and kRicevute.
  SchedeDATIFATTURE->addTab(QStringLiteral("Fatture emesse DTE"));
  SchedeDATIFATTURE->addTab(QStringLiteral("Fatture ricevute DTR"));
  v->addWidget(SchedeDATIFATTURE);
  auto* h = new QHBoxLayout;
  AlberoDATIFATTURE = new QTreeWidget;
  AlberoDATIFATTURE->setObjectName(QStringLiteral("cxDBTreeListDATIFATTURE"));
  AlberoDATIFATTURE->setHeaderHidden(true);
  AlberoDATIFATTURE->setContextMenuPolicy(Qt::CustomContextMenu);
  h->addWidget(AlberoDATIFATTURE, 1);
  PaginaDETTAGLI = new QStackedWidget;
  PaginaDETTAGLI->setObjectName(QStringLiteral("cxPageControlDETTAGLI"));
  // mostraNodo() uses the node's TIPO as the index in this stack, so the panels have to be added
  // in the order counterpart, document, summary row.
  PaginaDETTAGLI->addWidget(dettaglioControparte());
  PaginaDETTAGLI->addWidget(dettaglioDocumento());
  PaginaDETTAGLI->addWidget(dettaglioRiepilogo());
  h->addWidget(PaginaDETTAGLI, 1);
  v->addLayout(h);
  // Comes last because the connections need the tab bar and the tree to exist.
  collegaAlbero();
  setPage(kPaginaFatture, p);
}

// The counterpart's node: its identifiers and seat, and the warnings of its checks.
QWidget* SpesometroTrimestraleForm::dettaglioControparte() {
  const db::Table& t = tab_.albero();
  auto* ps = new QWidget;
  auto* vs = new QVBoxLayout(ps);
  vs->addWidget(new QLabel(QStringLiteral(" Dati del Commitente/Cessionario")));
  auto* gs = new QGroupBox(QStringLiteral(" Identificativi fiscali e sede "));
  auto* fs = new QFormLayout(gs);
  for (const auto& [etichetta, campo] : kSoggetto) {
    QLineEdit* e = testo(fs, etichetta, misuraCampo(t, QLatin1String(campo)));
    if (QLatin1String(campo) == QLatin1String("SOGGETTO-IDPAESE")) e->setEnabled(false);
    // The SOGGETTO- prefix of the key is what salvaNodo() goes by to pick the fields of a
    // counterpart.
    campiNodo.insert(QLatin1String(campo), e);
  }
  vs->addWidget(gs);
  // Same order as the texts in mostraNodo(), which fills the labels by index and shows those that
  // have something to say.
  const char* avvisi[] = {"cxLabelPIVAWARNING", "cxLabelPIVAWARNINGDTR", "cxLabelNOMINATIVOWARNING", "cxLabelSEDEWARNING"};
  for (int i = 0; i < 4; ++i) {
    Avvisi[i] = new QLabel;
    Avvisi[i]->setObjectName(QLatin1String(avvisi[i]));
    Avvisi[i]->setStyleSheet(QStringLiteral("color: #c00000"));
    Avvisi[i]->hide();
    vs->addWidget(Avvisi[i]);
  }
  vs->addStretch();
  return ps;
}

// A document's node: its kind, number and dates.
QWidget* SpesometroTrimestraleForm::dettaglioDocumento() {
  const db::Table& t = tab_.albero();
  auto* pd = new QGroupBox(QStringLiteral(" Dati generali "));
  auto* fdoc = new QFormLayout(pd);
  campiNodo.insert(QStringLiteral("FATTURA-TIPODOC"), testo(fdoc, "Tipo documento:", 4));
  campiNodo.insert(QStringLiteral("FATTURA-NUMDOC"), testo(fdoc, "Numero:", misuraCampo(t, QStringLiteral("FATTURA-NUMDOC"))));
  EditDATADOC = new shared::EditorData;
  // An empty date is accepted: a document may lack one, and its node then says "senza data".
  EditDATADOC->setPermettiVuota(true);
  fdoc->addRow(QStringLiteral("Data del documento:"), EditDATADOC);
  EditDATAREG = new shared::EditorData;
  EditDATAREG->setPermettiVuota(true);
  fdoc->addRow(QStringLiteral("Data registrazione:"), EditDATAREG);
  return pd;
}

// A summary row's node: amounts, nature and when the VAT falls due.
QWidget* SpesometroTrimestraleForm::dettaglioRiepilogo() {
  auto* pr = new QGroupBox(QStringLiteral(" Dettagli "));
  auto* fr = new QFormLayout(pr);
  for (const auto& [etichetta, campo] : kImporti) {
    auto* e = new shared::EditorImporto(2);
    fr->addRow(QString::fromUtf8(etichetta), e);
    importiNodo.insert(QLatin1String(campo), e);
  }
  ComboNATURADETTAGLIO = new QComboBox;
  // The code is the item's data, by which the row's value is found and saved. The test on the
  // first character keeps the empty entry blank instead of showing a lone dash.
  for (const auto& [c, d] : kNature) ComboNATURADETTAGLIO->addItem(*c ? QString::fromUtf8(c) + QStringLiteral(" - ") + QString::fromUtf8(d) : QString(), QString::fromUtf8(c));
  fr->addRow(QStringLiteral("Natura:"), ComboNATURADETTAGLIO);
  ComboESIGIBILITA = new QComboBox;
  for (const auto& [c, d] : kEsigibilita) ComboESIGIBILITA->addItem(QString::fromUtf8(c) + QStringLiteral(" - ") + QString::fromUtf8(d), QString::fromUtf8(c));
  fr->addRow(QStringLiteral("Esigibilità I.V.A.:"), ComboESIGIBILITA);
  return pr;
}

// Connects the tabs and the tree to the table. Moving to another node or tab saves the open one
// first, while ticks, double clicks and the menu change SELECT at once, without waiting for a
// save.
void SpesometroTrimestraleForm::collegaAlbero() {
  connect(SchedeDATIFATTURE, &QTabBar::currentChanged, this, [this](int i) {
    if (inAggiornamento_) return;
    if (!salvaNodo()) return;
    // Has to follow the save: mostraScheda() sets nodo_ to 0, after which salvaNodo() would find
    // nothing to write.
    mostraScheda(i);
  });
  connect(AlberoDATIFATTURE, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nuovo, QTreeWidgetItem* vecchio) {
    if (inAggiornamento_ || !nuovo) return;
    // There is no previous item right after the tree has been filled, so nothing is saved then.
    if (vecchio && !salvaNodo()) {
      // The refused value stays in its editor, on its node.
      inAggiornamento_ = true;
      // Going back raises this same signal again; the flag keeps it from trying the refused save a
      // second time.
      AlberoDATIFATTURE->setCurrentItem(vecchio);
      inAggiornamento_ = false;
      return;
    }
    mostraNodo(nuovo->data(0, Qt::UserRole).toLongLong());
  });
  connect(AlberoDATIFATTURE, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int) {
    if (inAggiornamento_) return;
    const qint64 k = i->data(0, Qt::UserRole).toLongLong();
    db::Table& a = tab_.albero();
    if (!a.moveToKey(k)) return;
    const int ora = i->checkState(0) == Qt::Checked ? 1 : 0;
    // Qt raises itemChanged for a new text as well as for a tick, so the state is compared with
    // the stored one and only a real difference is acted on.
    if (a.value(QStringLiteral("SELECT")).toInt() != ora) invertiSelezione(k);
  });
  connect(AlberoDATIFATTURE, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i, int) {
    const qint64 k = i->data(0, Qt::UserRole).toLongLong();
    db::Table& a = tab_.albero();
    // A double click flips a counterpart or a document with what lies below it; on a summary row
    // it does nothing to the selection.
    if (a.moveToKey(k) && a.value(QStringLiteral("TIPO")).toInt() != kRiepilogo) invertiSelezione(k);
  });
  connect(AlberoDATIFATTURE, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu m;
    QAction* tutto = m.addAction(QStringLiteral("Seleziona tutto"));
    m.addAction(QStringLiteral("Deseleziona tutto"));
    // The position comes in viewport coordinates, hence the mapping. Closing the menu without a
    // choice gives null and leaves the selection alone.
    if (QAction* scelta = m.exec(AlberoDATIFATTURE->viewport()->mapToGlobal(pos))) selezionaTutto(scelta == tutto);
  });
}

// Builds the cancellation page. The file identifier can be typed by hand, while the document is
// chosen from a list read out of a file sent earlier.
void SpesometroTrimestraleForm::paginaAnnullamento() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("dxWizardControlPageANNULLAMENTO"));
  p->setTitle(QStringLiteral("Annullamento"));
  p->setSubTitle(QStringLiteral(
      "Annullamento: indicare l'identificativo del file con il quale sono stati trasmessi per la prima volta i dati se si "
      "vuole annulare l'intero file, mentre se si vuole annullare solo un documento indicare anche la posizione occupata "
      "dal documento all’interno del file con il quale il documento è stato originariamente trasmesso"));
  auto* f = new QFormLayout(p);
  // Placed in the same map as the first page's fields, so the heading's load and save cover it
  // too.
  campi.insert(QStringLiteral("ANNULLAMENTO-IDENTIFICATIVO"), testo(f, "Identificativo file:", 18));
  auto* riga = new QHBoxLayout;
  EditFILEXML = new QLineEdit;
  EditFILEXML->setObjectName(QStringLiteral("cxButtonEditFILEXML"));
  EditFILEXML->setReadOnly(true);
  auto* apri = new QPushButton(QStringLiteral("..."));
  apri->setObjectName(QStringLiteral("cxButtonEditFILEXMLPulsante"));
  riga->addWidget(EditFILEXML, 1);
  riga->addWidget(apri);
  f->addRow(QStringLiteral("File xml:"), riga);
  ComboDOCUMENTI = new QComboBox;
  ComboDOCUMENTI->setObjectName(QStringLiteral("cxDBImageComboBoxDOCUMENTI"));
  f->addRow(QStringLiteral("Documento:"), ComboDOCUMENTI);
  connect(apri, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QString(), shared::TempPath, QStringLiteral("Dati fatture (*.XML *.xml)"));
    // An empty name means the dialog was cancelled; the path and the list stay as they were.
    if (!file.isEmpty()) leggiFileInviato(file);
  });
  setPage(kPaginaAnnullamento, p);
}

// Lists the documents of a file already sent, keeping each one's position as item data:
// salvaIntestazione() writes the chosen one to ANNULLAMENTO-POSIZIONE. The path and the list are
// replaced only after a successful read, so a bad file leaves the earlier choice in place.
bool SpesometroTrimestraleForm::leggiFileInviato(const QString& percorso) {
  QList<VoceDocumentoInviato> voci;
  QString e;
  if (!LeggiFileDatiFatture(percorso, &voci, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  EditFILEXML->setText(QDir::toNativeSeparators(percorso));
  ComboDOCUMENTI->clear();
  for (const VoceDocumentoInviato& v : voci) ComboDOCUMENTI->addItem(v.descrizione, QString::number(v.posizione));
  if (ComboDOCUMENTI->count()) ComboDOCUMENTI->setCurrentIndex(0);
  return true;
}

// The null test covers a call made before the first page has built the combo.
bool SpesometroTrimestraleForm::altroSoggetto() const { return ComboTIPODICH && ComboTIPODICH->currentIndex() == 4; }

void SpesometroTrimestraleForm::mostraIntestazione() {
  const db::Table& a = tab_.intestazione();
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) it.value()->setText(a.value(it.key()).toString());
  ComboNATURA->setCurrentText(a.value(QStringLiteral("CONTRIBUENTE-NATURA")).toString());
  // The boxes are set one after the other, and without the flag scelte() would react to a half-set
  // state, change the other boxes and save the result.
  inAggiornamento_ = true;
  CheckBoxDTE->setChecked(a.value(QStringLiteral("DTE")).toBool());
  CheckBoxDTR->setChecked(a.value(QStringLiteral("DTR")).toBool());
  CheckBoxANN->setChecked(a.value(QStringLiteral("ANN")).toBool());
  inAggiornamento_ = false;
}

// Keeps the boxes consistent: cancellation excludes the other two, and at least one box stays
// ticked. Ticking ANN clears DTE and DTR, and clearing it ticks both. With DTE alone ticked,
// clearing it turns ANN on. The flag stops the changes made here from calling the method again.
void SpesometroTrimestraleForm::scelte(QCheckBox* c) {
  if (inAggiornamento_) return;
  inAggiornamento_ = true;
  if (c == CheckBoxANN) {
    CheckBoxDTE->setChecked(!CheckBoxANN->isChecked());
    CheckBoxDTR->setChecked(!CheckBoxANN->isChecked());
  } else {
    if (c->isChecked()) CheckBoxANN->setChecked(false);
    if (!CheckBoxDTE->isChecked() && !CheckBoxDTR->isChecked()) CheckBoxANN->setChecked(true);
  }
  inAggiornamento_ = false;
  salvaIntestazione();
}

// Copies the controls to the heading row and posts it. It is called at each change of the boxes,
// on leaving the first page and before a cancellation file is written, so the checks and the
// file's writer read what is on screen. False means that the row was not saved and the caller must
// stop.
bool SpesometroTrimestraleForm::salvaIntestazione() {
  db::Table& a = tab_.intestazione();
  if (!a.edit()) return false;
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) a.setValue(it.key(), it.value()->text().trimmed());
  a.setValue(QStringLiteral("CONTRIBUENTE-NATURA"), ComboNATURA->currentText());
  a.setValue(QStringLiteral("DICHIARANTE-CARICA"), ComboCARICA->currentData().toString());
  a.setValue(QStringLiteral("DTE"), CheckBoxDTE->isChecked());
  a.setValue(QStringLiteral("DTR"), CheckBoxDTR->isChecked());
  a.setValue(QStringLiteral("ANN"), CheckBoxANN->isChecked());
  // With no file read the combo has no current item, and an empty position is stored.
  a.setValue(QStringLiteral("ANNULLAMENTO-POSIZIONE"), ComboDOCUMENTI ? ComboDOCUMENTI->currentData().toString() : QString());
  QString e;
  if (!a.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare i dati della comunicazione"), e);
    return false;
  }
  return true;
}

// Rebuilds the tree for one class from the table's rows, then selects the first top-level node,
// which shows it in the editors. Unsaved edits have to be saved before the call, since the open
// node is forgotten.
void SpesometroTrimestraleForm::mostraScheda(int classe) {
  inAggiornamento_ = true;
  AlberoDATIFATTURE->clear();
  db::Table& a = tab_.albero();
  QStringList chiavi;
  a.setRange(QVariantList{0}, QVariantList{0});
  QList<qint64> radici;
  // The roots' keys are gathered first because the steps that follow move the cursor of this same
  // table.
  for (bool r = a.first(); r && !a.eof(); r = a.next())
    if (a.value(QStringLiteral("DOCUMENTO")).toInt() == classe) radici << a.currentKey();
  a.cancelRange();
  QHash<qint64, QTreeWidgetItem*> voci;
  for (qint64 k : radici) {
    // The list is used again for each root; without clearing it, the nodes of the roots before
    // would be added twice.
    chiavi.clear();
    shared::RaccogliDiscendenti(a, k, chiavi);
    for (const QString& c : std::as_const(chiavi)) {
      if (!a.moveToKey(c.toLongLong())) continue;
      const qint64 padre = a.value(QStringLiteral("PADRE")).toLongLong();
      auto* i = new QTreeWidgetItem;
      i->setText(0, TestoNodoDatiFatture(a));
      i->setData(0, Qt::UserRole, a.currentKey());
      i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
      i->setCheckState(0, a.value(QStringLiteral("SELECT")).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
      // A node is hung under its parent only if the parent has already been made, so this relies
      // on the keys coming parent first. One whose parent is not found goes to the top level.
      if (QTreeWidgetItem* su = voci.value(padre)) su->addChild(i);
      else AlberoDATIFATTURE->addTopLevelItem(i);
      voci.insert(a.currentKey(), i);
    }
  }
  AlberoDATIFATTURE->expandAll();
  // The registration date is shown for received documents only.
  EditDATAREG->setVisible(classe == kRicevute);
  inAggiornamento_ = false;
  // Forgets the node of the previous list. The flag is already down, so the selection below raises
  // the signal that opens the new node; with an empty tree nothing is open.
  nodo_ = 0;
  if (AlberoDATIFATTURE->topLevelItemCount()) AlberoDATIFATTURE->setCurrentItem(AlberoDATIFATTURE->topLevelItem(0));
}

// Moves the table to the node and fills the editors from its row. Those of the other kinds are
// filled too, though hidden; salvaNodo() writes back just the ones that belong to the node's kind.
void SpesometroTrimestraleForm::mostraNodo(qint64 nodo) {
  db::Table& a = tab_.albero();
  if (!a.moveToKey(nodo)) return;
  nodo_ = nodo;
  const int tipo = a.value(QStringLiteral("TIPO")).toInt();
  PaginaDETTAGLI->setCurrentIndex(tipo);
  for (auto it = campiNodo.cbegin(); it != campiNodo.cend(); ++it) it.value()->setText(a.value(it.key()).toString());
  EditDATADOC->setDate(a.value(QStringLiteral("FATTURA-DATADOC")).toDate());
  EditDATAREG->setDate(a.value(QStringLiteral("FATTURA-DATAREG")).toDate());
  for (auto it = importiNodo.cbegin(); it != importiNodo.cend(); ++it) {
    const double v = a.value(it.key()).toDouble();
    // An amount that rounds to zero cents is shown blank: 0.004 gives 0 and a blank, 0.01 gives 1
    // and is shown. salvaNodo() turns a blank back into 0.
    it.value()->impostaValore(std::llround(v * 100) == 0 ? QVariant() : QVariant(v));
  }
  // findData gives -1 for a code that is not listed; qMax turns it into the first entry.
  ComboNATURADETTAGLIO->setCurrentIndex(qMax(0, ComboNATURADETTAGLIO->findData(a.value(QStringLiteral("DETTAGLIO-NATURA")).toString())));
  ComboESIGIBILITA->setCurrentIndex(qMax(0, ComboESIGIBILITA->findData(a.value(QStringLiteral("DETTAGLIO-ESIGIBILITA")).toString())));
  const AvvisiControparte avvisi = AvvisiDatiFatture(a);
  const QString testi[] = {avvisi.partitaIva, avvisi.partitaIvaRicevute, avvisi.nominativo, avvisi.sede};
  for (int i = 0; i < 4; ++i) {
    Avvisi[i]->setText(testi[i]);
    // The warnings concern the counterpart, so they stay hidden on the other kinds of node even if
    // there is a text.
    Avvisi[i]->setVisible(tipo == kControparte && !testi[i].isEmpty());
  }
}

// Writes the editors back to the open node. False means a refused value or a failed write, already
// reported in most cases, and the caller must stay where it is.
bool SpesometroTrimestraleForm::salvaNodo() {
  db::Table& a = tab_.albero();
  // With no node open, or its row gone, there is nothing to lose, so the caller may go on.
  if (!nodo_ || !a.moveToKey(nodo_)) return true;
  const int tipo = a.value(QStringLiteral("TIPO")).toInt();
  // Every value is checked before anything is written, so a refusal loses nothing.
  QHash<QString, QVariant> valori;
  if (tipo == kRiepilogo) {
    for (auto it = importiNodo.cbegin(); it != importiNodo.cend(); ++it) {
      double v = 0;
      bool vuoto = false;
      QString errore;
      if (!shared::InterpretaNumero(it.value()->text(), &v, &errore, &vuoto)) {
        shared::MostraMessaggio(errore.isEmpty() ? QStringLiteral("Importo non valido") : errore);
        it.value()->setFocus();
        return false;
      }
      // The sign is ignored: for a rate -100 passes and -100.01 is refused, just like 100.01.
      if (std::fabs(v) > massimo(it.key())) {
        shared::MostraMessaggio(QStringLiteral("Il valore massimo consentito è ") + shared::FormattaNumero(2, false, massimo(it.key())));
        it.value()->setFocus();
        return false;
      }
      valori.insert(it.key(), vuoto ? 0.0 : shared::Arrotonda(2, v));
    }
    valori.insert(QStringLiteral("DETTAGLIO-NATURA"), ComboNATURADETTAGLIO->currentData().toString());
    valori.insert(QStringLiteral("DETTAGLIO-ESIGIBILITA"), ComboESIGIBILITA->currentData().toString());
  } else {
    // The fields are picked by prefix, because the map holds those of counterparts and documents
    // together and the hidden ones must not be written.
    for (auto it = campiNodo.cbegin(); it != campiNodo.cend(); ++it)
      if (it.key().startsWith(tipo == kControparte ? QLatin1String("SOGGETTO-") : QLatin1String("FATTURA-")))
        valori.insert(it.key(), it.value()->text().trimmed());
    if (tipo == kDocumento) {
      for (shared::EditorData* d : {EditDATADOC, EditDATAREG}) {
        QString errore;
        if (!d->valida(&errore)) {
          shared::MostraMessaggio(errore);
          d->setFocus();
          return false;
        }
      }
      valori.insert(QStringLiteral("FATTURA-DATADOC"), EditDATADOC->valore());
      valori.insert(QStringLiteral("FATTURA-DATAREG"), EditDATAREG->valore());
    }
  }
  if (!a.edit()) return false;
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) a.setValue(it.key(), it.value());
  QString e;
  if (!a.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare i dati"), e);
    return false;
  }
  // The change may alter the node's caption, for example after a new number or date.
  aggiornaTesti();
  return true;
}

// Reads captions and ticks again from the table, which is the reference for both. The flag is
// needed because setText and setCheckState raise itemChanged, which would otherwise flip the
// selection again.
void SpesometroTrimestraleForm::aggiornaTesti() {
  db::Table& a = tab_.albero();
  inAggiornamento_ = true;
  for (QTreeWidgetItemIterator it(AlberoDATIFATTURE); *it; ++it)
    if (a.moveToKey((*it)->data(0, Qt::UserRole).toLongLong())) {
      (*it)->setText(0, TestoNodoDatiFatture(a));
      (*it)->setCheckState(0, a.value(QStringLiteral("SELECT")).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
    }
  inAggiornamento_ = false;
  // The loop has moved the cursor through the nodes, so it is put back on the open one.
  if (nodo_) a.moveToKey(nodo_);
}

// Flips SELECT on the node and on those below it, each from its own value: a selected document
// with one selected and one unselected row ends up unselected, with the two rows swapped. The keys
// are collected first because the loop moves the table.
void SpesometroTrimestraleForm::invertiSelezione(qint64 nodo) {
  db::Table& a = tab_.albero();
  QStringList chiavi;
  shared::RaccogliDiscendenti(a, nodo, chiavi);
  for (const QString& k : std::as_const(chiavi)) {
    if (!a.moveToKey(k.toLongLong()) || !a.edit()) continue;
    a.setValue(QStringLiteral("SELECT"), a.value(QStringLiteral("SELECT")).toInt() == 1 ? 0 : 1);
    a.post();
  }
  aggiornaTesti();
}

// Goes through the nodes in the tree, so it affects the class on show; the documents of the other
// tab keep their selection.
void SpesometroTrimestraleForm::selezionaTutto(bool seleziona) {
  db::Table& a = tab_.albero();
  for (QTreeWidgetItemIterator it(AlberoDATIFATTURE); *it; ++it)
    if (a.moveToKey((*it)->data(0, Qt::UserRole).toLongLong()) && a.edit()) {
      a.setValue(QStringLiteral("SELECT"), seleziona ? 1 : 0);
      a.post();
    }
  aggiornaTesti();
}

// The document page and the cancellation page both end the wizard: -1 tells QWizard that no page
// follows, so it offers the finish button there.
int SpesometroTrimestraleForm::nextId() const {
  if (currentId() != kPaginaPeriodo) return -1;
  return CheckBoxANN->isChecked() && !CheckBoxDTE->isChecked() && !CheckBoxDTR->isChecked() ? kPaginaAnnullamento
                                                                                                 : kPaginaFatture;
}

// Runs when the user leaves the first page: saves the heading, checks the taxpayer, then loads the
// period's documents and prepares the tree. False keeps the user on the page.
bool SpesometroTrimestraleForm::avanti() {
  if (!salvaIntestazione()) return false;
  const QString v = ControllaSceltaContribuente(tab_.intestazione());
  if (!v.isEmpty()) {
    shared::MostraMessaggio(v);
    return false;
  }
  const bool dte = CheckBoxDTE->isChecked(), dtr = CheckBoxDTR->isChecked();
  // A cancellation needs no documents, so nothing is loaded.
  if (!dte && !dtr) return true;
  std::tie(dDataInizio, dDataFine) = PeriodoDatiFatture(shared::AnnoContabile, ComboPERIODO->currentText());
  ConteggioDatiFatture n;
  QString e;
  if (!tab_.carica(shared::AnnoContabile, dDataInizio, dDataFine, lPrimaNota, &n, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere i documenti del periodo"), e);
    return false;
  }
  nRecordDTE = n.emesse;
  nRecordDTR = n.ricevute;
  // Hiding a tab can make the bar change its current one, and the signal would try to save a node
  // and list documents in the middle of the preparation.
  inAggiornamento_ = true;
  SchedeDATIFATTURE->setTabVisible(0, dte && nRecordDTE > 0);
  SchedeDATIFATTURE->setTabVisible(1, dtr && nRecordDTR > 0);
  inAggiornamento_ = false;
  QStringList messaggi;
  const bool prosegui = ControllaCaricamento(dte, dtr, lPrimaNota, tab_.albero().isEmpty(), n, &messaggi);
  // Messages may also come when the wizard can go on, so they are shown before the result is
  // looked at.
  for (const QString& m : std::as_const(messaggi)) shared::MostraMessaggio(m);
  if (!prosegui) return false;
  // The issued documents are opened first when they were asked for and there are some; otherwise
  // the received ones.
  const int scheda = dte && nRecordDTE > 0 ? kEmesse : kRicevute;
  inAggiornamento_ = true;
  // Set under the flag, with mostraScheda() called directly below: the bar raises no signal if the
  // index does not change, and the tree would then keep its old content.
  SchedeDATIFATTURE->setCurrentIndex(scheda);
  inAggiornamento_ = false;
  nodo_ = 0;
  mostraScheda(scheda);
  return true;
}

// Writes the files when the wizard is finished. From the document page there may be two, one for
// each kind that was chosen and has documents: with both boxes ticked and no received documents,
// just the DTE file is made. From the cancellation page there is one.
bool SpesometroTrimestraleForm::fine() {
  if (currentId() == kPaginaFatture) {
    // The last node edited has not been left yet, so its values are saved here before the files
    // are made from the table.
    if (!salvaNodo()) return false;
    for (const auto& [tipo, scelto, quanti] : {std::tuple{"DTE", CheckBoxDTE->isChecked(), nRecordDTE},
                                               std::tuple{"DTR", CheckBoxDTR->isChecked(), nRecordDTR}})
      if (scelto && quanti > 0) {
        const QString f = CreaFileDatiFatture(tab_, QLatin1String(tipo), altroSoggetto());
        if (!f.isEmpty()) cFileCreati << f;
      }
    return true;
  }
  // Saved again because the identifier and the document were entered on this page, after the save
  // made by avanti().
  if (!salvaIntestazione()) return false;
  const QString v = ControllaAnnullamento(tab_.intestazione());
  if (!v.isEmpty()) {
    shared::MostraMessaggio(v);
    return false;
  }
  const QString f = CreaFileDatiFatture(tab_, QStringLiteral("ANN"), altroSoggetto());
  if (!f.isEmpty()) cFileCreati << f;
  return true;
}

// QWizard calls this for both "Avanti" and "Fine", and false keeps the page open. The first page
// is the only one with another after it, so on the other two the call means finishing.
bool SpesometroTrimestraleForm::validateCurrentPage() {
  if (currentId() == kPaginaPeriodo) return avanti();
  return fine();
}

void EseguiSpesometroTrimestrale() {
  // The communication writes a tax file: the accounting rights are wanted.
  if (!shared::UtenteAbilitato(9, 1) || !shared::UtenteAbilitato(10, 1)) {
    shared::MostraMessaggio(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
    return;
  }
  db::Session* dati = shared::SessioneDati();
  if (!dati) return;
  SpesometroTrimestraleForm f(*dati);
  // When the preparation failed the constructor has already shown the reason, so the form is
  // dropped without being opened.
  if (f.pronto()) f.exec();
}

}  // namespace taxfiles
