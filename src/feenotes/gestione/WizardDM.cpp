/*
 * Runs a decree's fee calculation as a dialog of five pages and writes the result into one line of
 * a fee note or schema. EseguiWizardDM builds the form, lets FormShow load the tables and any
 * stored choice, then runs it; the Next button checks the current page and prepares the following
 * one. The selections live in tavole_ and the grids mirror them: a change passes through
 * cellaCambiata into the total sommaQ_, from which the fee cp_ is worked out. The last page saves
 * in one transaction, while done removes a new line left without a calculation.
 */
#include "feenotes/gestione/WizardDM.h"

#include "feenotes/Ingressi.h"
#include "feenotes/RigheAutomatiche.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// The ORDINE value that marks the flat-rate expense line among the lines of a document.
// conSpeseForfettarie and scriviSpeseForfettarie find the line by this number, so changing it
// would cut them off from lines already stored.
constexpr int OrdineSpese = 999;
const QString kCrLf = QStringLiteral("\r\n");

// A number typed the Italian way, thousands dots allowed; 0 when it is not one.
double numeroDigitato(const QString& testo) {
  // Dots are dropped wherever they stand: 1.234,56 becomes 1234,56 and reads as 1234.56, while
  // 12.5 reads as 125. The page checks treat the 0 given for unreadable text as a value still to
  // be entered.
  QString t = testo.trimmed();
  t.remove(QLatin1Char('.'));
  bool ok = false;
  const double v = shared::LocaleItaliano().toDouble(t, &ok);
  return ok ? v : 0;
}

QString testoNumero(int decimali, double v) { return shared::FormattaNumero(decimali, false, v); }

QLineEdit* campoSolaLettura(const char* nome, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

QCheckBox* casella(const char* nome, const QString& testo, QWidget* parent) {
  auto* c = new QCheckBox(testo, parent);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

// n must lie between 0 and 4, the entries of the table; paginaQ passes 1 to 4 at most.
QString romano(int n) {
  static const char* r[] = {"", "I", "II", "III", "IV"};
  return QString::fromLatin1(r[n]);
}

// The order must match the headers set in nuovaGriglia. ColNum comes last because just the grids
// of the verification phase have it; code that touches it first compares the column count.
enum Colonna { ColSelezione = 0, ColCodice, ColDescrizione, ColQ, ColOnorario, ColNum };

}  // namespace

// Builds the widgets but loads nothing: trees, grids and fields stay empty until FormShow, which
// has to succeed before exec. The data session must outlive the dialog, since done may still
// delete the line through it.
WizardDMForm::WizardDMForm(dm::Decreto decreto, db::Session& dati, qint64 documento, qint64 riga, bool schema,
                           bool modificaDaDettaglio, QWidget* parent)
    : QDialog(parent), lModificaDaDettaglio(modificaDaDettaglio), decreto_(decreto), dati_(dati), documento_(documento),
      riga_(riga), schema_(schema) {
  setObjectName(dm140() ? QStringLiteral("WizardDM1402012Form") : QStringLiteral("WizardDM1432013Form"));
  setWindowTitle(dm140()    ? QStringLiteral("Calcolo compenso - DM 140/2012")
                 : dm2016() ? QStringLiteral("Calcolo compenso per opere pubbliche - DM 17/06/2016")
                            : QStringLiteral("Calcolo compenso per opere pubbliche - DM 143/2013"));
  costruisci();
  resize(860, 600);
}

WizardDMForm::~WizardDMForm() = default;

QGroupBox* WizardDMForm::gruppo(const char* nome, const QString& titolo140, const QString& titolo) const {
  auto* g = new QGroupBox(dm140() ? titolo140 : titolo);
  g->setObjectName(QString::fromLatin1(nome));
  return g;
}

// Tells whether the document already has its expense line. The same test decides which percentage
// is proposed and whether a zero percentage calls for a confirmation.
bool WizardDMForm::conSpeseForfettarie() const {
  const Contenitore c{documento_, schema_};
  return db::scalar(dati_,
                    QStringLiteral("SELECT COUNT(*) FROM ") + c.tabellaRighe() +
                        QStringLiteral(" WHERE PARCELLA = ? AND ORDINE = ?"),
                    {documento_, OrdineSpese})
             .toInt() > 0;
}

// setRange also pulls the current value of the spin box into the new limits, so callers set the
// range first and the grade afterwards; the other way round, a stored grade could be cut to the
// previous destination's range.
void WizardDMForm::rangeGrado(const dm::Destinazione& d) {
  SpinEditTEMPN5->setRange(d.gradoMinimo, d.gradoMassimo);
  LabelRANGE->setText(QStringLiteral("Range di valori ammissibili da ") + testoNumero(1, d.gradoMinimo) +
                      QStringLiteral(" a ") + testoNumero(1, d.gradoMassimo));
}

// The pages are addressed by index, so the order of these addWidget calls has to agree with the
// constants TavolaZ1, ParametriVPG, ParametriQ, GrigliaRiepilogo and Riepilogo. Going back also
// counts on it, as it just subtracts one.
void WizardDMForm::costruisci() {
  auto* l = new QVBoxLayout(this);
  PageControlMAIN = new QStackedWidget(this);
  PageControlMAIN->setObjectName(QStringLiteral("PageControlMAIN"));
  l->addWidget(PageControlMAIN, 1);
  PageControlMAIN->addWidget(paginaZ1());
  PageControlMAIN->addWidget(paginaVPG());
  PageControlMAIN->addWidget(paginaQ());
  PageControlMAIN->addWidget(paginaGrigliaRiepilogo());
  PageControlMAIN->addWidget(paginaRiepilogo());
  l->addLayout(barraPulsanti());
}

// The works' category and functional use.
QWidget* WizardDMForm::paginaZ1() {
  auto* z1 = gruppo("TabSheetTAVOLAZ1", QStringLiteral(" CATEGORIA DELL'OPERA - DESTINAZIONI FUNZIONALI DELLE OPERE"),
                    QStringLiteral(" Categoria dell'opera - Destinazioni funzionali delle opere "));
  auto* lz1 = new QVBoxLayout(z1);
  TreeZ1 = new QTreeWidget(z1);
  TreeZ1->setObjectName(QStringLiteral("cxDBTreeListTAVOLAZ1"));
  TreeZ1->setHeaderLabels({QStringLiteral("STRUTTURA DEL DOCUMENTO")});
  TreeZ1->setWordWrap(true);
  MemoDESCRIZIONE = new QPlainTextEdit(z1);
  MemoDESCRIZIONE->setObjectName(QStringLiteral("DBMemoDESCRIZIONE"));
  MemoDESCRIZIONE->setReadOnly(true);
  MemoDESCRIZIONE->setMaximumHeight(90);
  lz1->addWidget(TreeZ1, 1);
  lz1->addWidget(MemoDESCRIZIONE);
  // The current item can be null, for instance when the tree is emptied, and the description is
  // then blanked.
  connect(TreeZ1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
    MemoDESCRIZIONE->setPlainText(i ? i->text(0) : QString());
  });
  return z1;
}

// Value of the works, its parameter and the grade of complexity.
QWidget* WizardDMForm::paginaVPG() {
  auto* vpg =
      gruppo("TabSheetPARAMETRIVPG",
             QStringLiteral(" VALORE DELL'OPERA (V) - PARAMETRO SU VALORE DELL'OPERA (P) - GRADO DI COMPLESSITA' (G)"),
             QStringLiteral(" Valore dell'opera (V) - Parametro sul valore dell'opera (P) - Grado di complessità (G) "));
  auto* g = new QGridLayout(vpg);
  EditTEMPN3 = new QLineEdit(vpg);
  EditTEMPN3->setObjectName(QStringLiteral("DBEditTEMPN3"));
  EditTEMPN29 = campoSolaLettura("DBEditTEMPN29", vpg);
  EditTEMPN5 = campoSolaLettura("DBEditTEMPN5", vpg);
  // Both grade fields are created whatever the decree, so the pointers are valid everywhere. D.M.
  // 140/2012 lays out the spin box, because the user picks a grade inside a range; the others lay
  // out the read-only field, filled from the table. The unused one is hidden, and grado() reads
  // the one in use.
  SpinEditTEMPN5 = new QDoubleSpinBox(vpg);
  SpinEditTEMPN5->setObjectName(QStringLiteral("cxDBSpinEditTEMPN5"));
  SpinEditTEMPN5->setDecimals(2);
  SpinEditTEMPN5->setSingleStep(0.1);
  LabelRANGE = new QLabel(vpg);
  LabelRANGE->setObjectName(QStringLiteral("LabelRANGE"));
  LabelTEMPI1 = new QLabel(QStringLiteral(" Numero di abitanti:"), vpg);
  EditTEMPI1 = new QLineEdit(vpg);
  EditTEMPI1->setObjectName(QStringLiteral("DBEditTEMPI1"));
  g->addWidget(new QLabel(QStringLiteral(" Valore dell'opera:"), vpg), 0, 0);
  g->addWidget(EditTEMPN3, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("€"), vpg), 0, 2);
  g->addWidget(new QLabel(QStringLiteral(" Parametro sul valore dell'opera:"), vpg), 1, 0);
  g->addWidget(EditTEMPN29, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("%"), vpg), 1, 2);
  g->addWidget(new QLabel(QStringLiteral(" Grado di complessità:"), vpg), 2, 0);
  g->addWidget(dm140() ? static_cast<QWidget*>(SpinEditTEMPN5) : EditTEMPN5, 2, 1);
  g->addWidget(LabelRANGE, 3, 1);
  g->addWidget(LabelTEMPI1, 4, 0);
  g->addWidget(EditTEMPI1, 4, 1);
  g->setRowStretch(5, 1);
  g->setColumnStretch(3, 1);
  (dm140() ? static_cast<QWidget*>(EditTEMPN5) : SpinEditTEMPN5)->hide();
  LabelRANGE->setVisible(dm140());
  // textEdited fires when the user types but not on setText, so code that fills the value itself,
  // as FormShow does, has to call calcolaParametroP.
  connect(EditTEMPN3, &QLineEdit::textEdited, this, [this] { calcolaParametroP(); });
  // Rewrites the field with the whole number that was understood, so the user sees what the
  // calculation will take: 1.200,7 is cut to 1200.
  connect(EditTEMPI1, &QLineEdit::editingFinished, this, [this] {
    EditTEMPI1->setText(shared::FormattaValoreNonZero(0, abitanti()));
  });
  return vpg;
}

// The services analysed, with their incidences.
QWidget* WizardDMForm::paginaGrigliaRiepilogo() {
  auto* gr = new QGroupBox(QStringLiteral(" Riepilogo prestazioni analizzate "));
  gr->setObjectName(QStringLiteral("TabSheetGRIDRIEPILOGO"));
  auto* lgr = new QVBoxLayout(gr);
  // The four columns are filled by position when the user leaves the Q page; a new column has to
  // be added in both places.
  GridRIEPILOGO = new QTableWidget(0, 4, gr);
  GridRIEPILOGO->setObjectName(QStringLiteral("cxGridRIEPILOGO"));
  GridRIEPILOGO->setHorizontalHeaderLabels({QStringLiteral("Codice prestazione"), QStringLiteral("Descrizione prestazione"),
                                            QStringLiteral("Incidenza Q"), QStringLiteral("Onorario")});
  GridRIEPILOGO->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GridRIEPILOGO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EditTOTALERIEPILOGO = campoSolaLettura("EditTOTALERIEPILOGO", gr);
  auto* rt = new QHBoxLayout;
  rt->addStretch(1);
  rt->addWidget(new QLabel(QStringLiteral(" Totale incidenze (Q):"), gr));
  rt->addWidget(EditTOTALERIEPILOGO);
  lgr->addWidget(GridRIEPILOGO, 1);
  lgr->addLayout(rt);
  return gr;
}

// The summary: what the description writes, the reduction or the expenses.
QWidget* WizardDMForm::paginaRiepilogo() {
  auto* ri = new QWidget;
  ri->setObjectName(QStringLiteral("TabSheetRIEPILOGO"));
  auto* lri = new QVBoxLayout(ri);
  auto* calcoli = new QGroupBox(dm140() ? QStringLiteral(" RIEPILOGO CALCOLO ") : QStringLiteral(" Riepilogo calcoli "), ri);
  auto* lc = new QVBoxLayout(calcoli);
  LabelRIEPILOGO = new QLabel(calcoli);
  LabelRIEPILOGO->setObjectName(QStringLiteral("LabelRIEPILOGO"));
  lc->addWidget(LabelRIEPILOGO);
  // These boxes decide what dm::TestoSpecifica puts in the line's description. They are read when
  // the line is written, so ticking them on this last page needs no recalculation.
  CheckBoxLOGIC1 = casella("cxDBCheckBoxLOGIC1", QStringLiteral("Scrivi Codice prestazione nella descrizione"), calcoli);
  CheckBoxLOGIC2 = casella("cxDBCheckBoxLOGIC2", QStringLiteral("Scrivi Formula calcolo CP nella descrizione"), calcoli);
  CheckBoxLOGIC4 = casella("cxDBCheckBoxLOGIC4", QStringLiteral("Scrivi importo prestazione nella descrizione"), calcoli);
  CheckBoxLOGIC5 =
      casella("cxDBCheckBoxLOGIC5", QStringLiteral("Scrivi % sul totale della prestazione nella descrizione"), calcoli);
  for (QCheckBox* c : {CheckBoxLOGIC1, CheckBoxLOGIC2, CheckBoxLOGIC4, CheckBoxLOGIC5}) lc->addWidget(c);
  // Hidden for D.M. 140/2012, where scriviRiga takes both options as on whatever the boxes hold.
  CheckBoxLOGIC4->setVisible(!dm140());
  CheckBoxLOGIC5->setVisible(!dm140());
  lri->addWidget(calcoli);
  GroupRIDUZIONE = new QGroupBox(
      QStringLiteral(" Art. 34, comma 5, D.L. 189/2016, come modificato dall'art. 57, comma 4, D.L. 104/2020 "), ri);
  GroupRIDUZIONE->setObjectName(QStringLiteral("GroupBoxRIDUZIONE"));
  auto* lr = new QGridLayout(GroupRIDUZIONE);
  CheckBoxLOGIC3 = casella("cxDBCheckBoxDECRETORILANCIO", QStringLiteral("Riduzione del 30% sul compenso"), GroupRIDUZIONE);
  EditTEMPN8 = campoSolaLettura("DBEditTEMPN8", GroupRIDUZIONE);
  EditTEMPN7 = campoSolaLettura("DBEditTEMPN7", GroupRIDUZIONE);
  lr->addWidget(CheckBoxLOGIC3, 0, 0, 1, 2);
  lr->addWidget(new QLabel(QStringLiteral(" Riduzione:"), GroupRIDUZIONE), 1, 0);
  lr->addWidget(EditTEMPN8, 1, 1);
  lr->addWidget(new QLabel(QStringLiteral(" Compenso totale:"), GroupRIDUZIONE), 2, 0);
  lr->addWidget(EditTEMPN7, 2, 1);
  // The reduction starts from cp_, which is ready before this page is reached, so a click can
  // refresh both amounts without going back through the services.
  connect(CheckBoxLOGIC3, &QCheckBox::toggled, this, [this] { aggiornaRiduzione(); });
  lri->addWidget(GroupRIDUZIONE);
  GroupSPESE = new QGroupBox(QStringLiteral(" Art. 5. D.M. 17/06/2016 - Spese e oneri accessori "), ri);
  GroupSPESE->setObjectName(QStringLiteral("GroupBoxSPESE"));
  auto* ls = new QGridLayout(GroupSPESE);
  auto* testo = new QLabel(
      QStringLiteral("Art. 5. Spese e oneri accessori. L'importo delle spese e degli oneri accessori è stabilito in "
                     "maniera forfettaria; per opere di importo fino a euro 1.000.000,00 è determinato in misura non "
                     "superiore al 25 per cento del compenso; per opere di importo pari o superiore a euro "
                     "25.000.000,00 è determinato in misura non superiore al 10 per cento del compenso; per opere di "
                     "importo intermedio in misura non superiore alla percentuale determinata per interpolazione "
                     "lineare."),
      GroupSPESE);
  testo->setWordWrap(true);
  SpinEditSPESE = new QDoubleSpinBox(GroupSPESE);
  SpinEditSPESE->setObjectName(QStringLiteral("cxSpinEditSPESE"));
  SpinEditSPESE->setDecimals(2);
  // A provisional limit: on leaving the Q page the maximum is replaced by the one worked out from
  // the value of the works.
  SpinEditSPESE->setRange(0, 25);
  LabelMASSIMOSPESE = new QLabel(GroupSPESE);
  LabelMASSIMOSPESE->setObjectName(QStringLiteral("LabelMASSIMOSPESE"));
  ls->addWidget(testo, 0, 0, 1, 3);
  ls->addWidget(new QLabel(QStringLiteral(" Percentuale spese forfettarie:"), GroupSPESE), 1, 0);
  ls->addWidget(SpinEditSPESE, 1, 1);
  ls->addWidget(LabelMASSIMOSPESE, 1, 2);
  lri->addWidget(GroupSPESE);
  lri->addStretch(1);
  // The 2016 variant has no reduction; the expense group belongs to it alone.
  GroupRIDUZIONE->setVisible(!dm2016());
  GroupSPESE->setVisible(dm2016());
  return ri;
}

// The article button starts hidden and is shown by the handler set up in paginaQ, for D.M.
// 140/2012 alone. The text of ButtonAVANTIOK is changed to "Fine" on the way to the last page and
// put back by ButtonINDIETROClick, so a new caption has to be changed there too.
QHBoxLayout* WizardDMForm::barraPulsanti() {
  auto* pulsanti = new QHBoxLayout;
  ButtonVISUALIZZAARTICOLI = new QPushButton(QStringLiteral("Visualizza articolo"), this);
  ButtonVISUALIZZAARTICOLI->setObjectName(QStringLiteral("ButtonVISUALIZZAARTICOLI"));
  ButtonVISUALIZZAARTICOLI->hide();
  connect(ButtonVISUALIZZAARTICOLI, &QPushButton::clicked, this, [this] { articolo(); });
  ButtonINDIETRO = new QPushButton(dm140() ? QStringLiteral("< Indietro") : QStringLiteral("&Indietro"), this);
  ButtonINDIETRO->setObjectName(QStringLiteral("ButtonINDIETRO"));
  ButtonAVANTIOK = new QPushButton(dm140() ? QStringLiteral("Avanti >") : QStringLiteral("A&vanti"), this);
  ButtonAVANTIOK->setObjectName(QStringLiteral("ButtonAVANTIOK"));
  ButtonAVANTIOK->setDefault(true);
  ButtonANNULLA = new QPushButton(dm140() ? QStringLiteral("Annulla") : QStringLiteral("&Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonVISUALIZZAARTICOLI);
  pulsanti->addStretch(1);
  pulsanti->addWidget(ButtonINDIETRO);
  pulsanti->addWidget(ButtonAVANTIOK);
  pulsanti->addWidget(ButtonANNULLA);
  connect(ButtonAVANTIOK, &QPushButton::clicked, this, &WizardDMForm::ButtonAVANTIOKClick);
  connect(ButtonINDIETRO, &QPushButton::clicked, this, &WizardDMForm::ButtonINDIETROClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &WizardDMForm::ButtonANNULLAClick);
  return pulsanti;
}

// Builds one tab for each phase, with the design phase split into inner tabs by code prefix. The
// grids are created without rows; riempiGriglie fills them once the destination and the value are
// known.
QWidget* WizardDMForm::paginaQ() {
  auto* q = gruppo("TabSheetPARAMETRIQ", QStringLiteral(" PRESTAZIONI E PARAMETRI (Q) DI INCIDENZA"),
                   QStringLiteral(" Prestazioni e parametri (Q) di incidenza "));
  auto* l = new QVBoxLayout(q);
  PageControlPARAMETRIQ = new QTabWidget(q);
  PageControlPARAMETRIQ->setObjectName(QStringLiteral("cxPageControlPARAMETRIQ"));
  PageControlPROGETTAZIONE = new QTabWidget;
  PageControlPROGETTAZIONE->setObjectName(QStringLiteral("cxPageControlPROGETTAZIONE"));
  const QStringList progettazione{QStringLiteral("Progettazione Preliminare "), QStringLiteral("Progettazione Definitiva "),
                                  QStringLiteral("Progettazione Esecutiva  "),
                                  QStringLiteral("Pianificazione e Programmazione")};
  // The position in this list is the phase number: f counts from 1 and is compared with the fase
  // of the services, so the tab of phase f has index f - 1. Inserting or moving a title would put
  // services under the wrong tab.
  const QStringList fasi =
      dm140() ? QStringList{QStringLiteral("Premesse, Consulenza e Studio di Fattibilità "), QStringLiteral("Progettazione "),
                            QStringLiteral("Direzione Esecutiva "), QStringLiteral("Verifiche e Collaudi ")}
              : QStringList{QStringLiteral("Pianificazione e programmazione"),
                            QStringLiteral("Attività propedeutica alla progettazione"), QStringLiteral("Progettazione "),
                            QStringLiteral("Direzione Esecutiva "), QStringLiteral("Verifiche e Collaudi "),
                            QStringLiteral("Monitoraggi")};
  const int faseProgetto = dm140() ? 2 : 3;
  const int faseVerifiche = dm140() ? 4 : 5;
  // Cleared first, because the test after the loop uses null to tell that no visible box was made.
  CheckBoxLOGIC6 = nullptr;
  for (int f = 1; f <= fasi.size(); ++f) {
    if (f == faseProgetto) {
      const int sotto = dm140() ? 4 : 3;
      for (int s = 1; s <= sotto; ++s) {
        const QString schema = dm140() ? QStringLiteral("Qb") + romano(s) + QLatin1Char('.')
                                       : QStringLiteral("Qb.") + romano(s) + QLatin1Char('.');
        // The grid is made without a parent because addTab takes it over; the same goes for the
        // inner tab widget when it is added below.
        PageControlPROGETTAZIONE->addTab(nuovaGriglia(f, schema, nullptr), progettazione[s - 1]);
      }
      PageControlPARAMETRIQ->addTab(PageControlPROGETTAZIONE, fasi[f - 1]);
      continue;
    }
    auto* pagina = new QWidget;
    auto* lp = new QVBoxLayout(pagina);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(nuovaGriglia(f, {}, pagina), 1);
    if (f == faseVerifiche) {
      lp->addWidget(new QLabel(dm140() ? QStringLiteral("* indicare il numero di adempimenti oltre al primo")
                                       : QStringLiteral("  * indicare il numero di adempimenti oltre al primo"),
                               pagina));
      if (!dm140()) {
        CheckBoxLOGIC6 =
            casella("cxDBCheckBoxLOGIC6", QStringLiteral("Onorario APE (Qd.I.05) ridotto del 50% per APE preliminare"), pagina);
        // Stays disabled until calcolaIncidenze finds the service with CodiceApe among the
        // selected ones.
        CheckBoxLOGIC6->setEnabled(false);
        connect(CheckBoxLOGIC6, &QCheckBox::toggled, this, [this] { calcolaIncidenze(); });
        lp->addWidget(CheckBoxLOGIC6);
      }
    }
    PageControlPARAMETRIQ->addTab(pagina, fasi[f - 1]);
  }
  // D.M. 140/2012 has no such option, yet FormShow sets this box without looking at the decree. A
  // hidden one keeps the pointer valid.
  if (!CheckBoxLOGIC6) {
    CheckBoxLOGIC6 = casella("cxDBCheckBoxLOGIC6", QString(), q);
    CheckBoxLOGIC6->hide();
  }
  l->addWidget(PageControlPARAMETRIQ, 1);
  auto* t = new QHBoxLayout;
  t->addStretch(1);
  t->addWidget(new QLabel(QStringLiteral(" Totale incidenze (Q):"), q));
  EditTOTALEQ = campoSolaLettura("EditTOTALEQ", q);
  t->addWidget(EditTOTALEQ);
  l->addLayout(t);
  // The article button is offered for D.M. 140/2012 when the current row has an article and the Q
  // page is in front. It is worked out again at each change of tab or cell, as each of them can
  // change the current row.
  auto articoloVisibile = [this] {
    if (!dm140()) return;
    const dm::RigaZ2* p = prestazioneCorrente();
    ButtonVISUALIZZAARTICOLI->setVisible(p && p->articolo > 0 && PageControlMAIN->currentIndex() == ParametriQ);
  };
  // Connected after the tabs have been added: the first addTab already emits currentChanged, and
  // at that time the article button does not exist, since barraPulsanti runs after the pages are
  // built.
  connect(PageControlPARAMETRIQ, &QTabWidget::currentChanged, this, articoloVisibile);
  connect(PageControlPROGETTAZIONE, &QTabWidget::currentChanged, this, articoloVisibile);
  // Needs the full list of grids, so it has to follow the loop that creates them.
  for (const Griglia& g : griglie_) connect(g.tabella, &QTableWidget::currentCellChanged, this, articoloVisibile);
  return q;
}

// Creates a grid and enters it in griglie_ with its phase and code prefix, which riempiGriglie
// later uses to choose the rows. The tables are told apart by their place in that list.
QTableWidget* WizardDMForm::nuovaGriglia(int fase, const QString& schema, QWidget* parent) {
  const bool verifiche = fase == (dm140() ? 4 : 5);
  QStringList intestazioni{QString(), QStringLiteral("Codice prestazione"), QStringLiteral("Descrizione prestazione"),
                           QStringLiteral("Incidenza Q"), QStringLiteral("Onorario")};
  if (verifiche) intestazioni << QStringLiteral("Ulteriori adempimenti*");
  auto* t = new QTableWidget(0, intestazioni.size(), parent);
  t->setObjectName(QStringLiteral("cxGridTIPOFASI%1%2").arg(fase).arg(schema.isEmpty() ? QString() : schema));
  t->setHorizontalHeaderLabels(intestazioni);
  t->horizontalHeader()->setSectionResizeMode(ColDescrizione, QHeaderView::Stretch);
  // calcolaIncidenze leaves the partial fees alone for D.M. 140/2012, so the column would have
  // nothing to show.
  t->setColumnHidden(ColOnorario, dm140());
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed);
  t->verticalHeader()->hide();
  griglie_.append({t, fase, schema, {}});
  // The handler keeps the index and not a reference, because griglie_ still grows while the other
  // grids are made and an append may move its elements.
  const int indice = griglie_.size() - 1;
  connect(t, &QTableWidget::itemChanged, this, [this, indice](QTableWidgetItem* i) {
    // Filling and redrawing the grids also emits itemChanged. Without the aggiornando_ test, text
    // set by the program would be taken for the user's input and each redraw would start another
    // calculation.
    if (!aggiornando_) cellaCambiata(griglie_[indice], i);
  });
  if (dm140())
    connect(t, &QTableWidget::cellDoubleClicked, this, [t](int r, int c) {
      if (c == ColNum) return;
      if (QTableWidgetItem* i = t->item(r, ColSelezione))
        i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
  return t;
}

// Looks at the rows now shown in the grids, so it finds nothing before riempiGriglie has run or
// for a service the current category leaves out.
QTableWidget* WizardDMForm::grigliaDi(const QString& codice) const {
  for (const Griglia& g : griglie_)
    for (int i : g.righe)
      if (tavole_.prestazioni()[i].codice == codice) return g.tabella;
  return nullptr;
}

const dm::Destinazione* WizardDMForm::destinazione() const { return tavole_.destinazione(nIDCategoria); }

// Without a destination the column is 0; no CAMPO0 is ever loaded, so the Q read through it comes
// out as 0.
int WizardDMForm::campoQ() const {
  const dm::Destinazione* d = destinazione();
  return d ? d->tipoCampo : 0;
}

double WizardDMForm::valore() const { return numeroDigitato(EditTEMPN3->text()); }
double WizardDMForm::grado() const { return dm140() ? SpinEditTEMPN5->value() : numeroDigitato(EditTEMPN5->text()); }
// The decimals are cut off, not rounded.
int WizardDMForm::abitanti() const { return int(numeroDigitato(EditTEMPI1->text())); }

// Loads the tables and the line, then opens the right page: the first for a new line, the value
// page for one already calculated. It must run before exec, and on false the dialog must not be
// shown; the user has been told why by then.
bool WizardDMForm::FormShow() {
  QString errore;
  if (!tavole_.carica(shared::MainForm()->SessionSYSTEM, decreto_, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile leggere le tabelle del decreto"), errore);
    return false;
  }
  if (tavole_.vuote()) {
    shared::MostraMessaggio(QStringLiteral("Le tabelle del ") +
                            (dm140() ? QStringLiteral("D.M. 140/2012") : QStringLiteral("D.M. 143/2013")) +
                            QStringLiteral(" non sono presenti nella cartella di sistema: il calcolo non è disponibile"));
    return false;
  }
  const Contenitore c{documento_, schema_};
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TEMPN3, TEMPN5, TEMPI1, LOGIC1, LOGIC2, LOGIC3, LOGIC4, LOGIC5, LOGIC6, "
                          "IDPRESTAZIONISELEZIO FROM ") +
           c.tabellaRighe() + QStringLiteral(" WHERE IDUNICO = ?"));
  q.addBind(riga_);
  if (!q.open(&errore) || q.eof()) {
    shared::MostraMessaggio(QStringLiteral("Record non trovato. Errore nel database."));
    return false;
  }
  // Categories first, then their destinations under them.
  QMap<qint64, QTreeWidgetItem*> nodi;
  for (const dm::Destinazione& d : tavole_.destinazioni()) {
    // The parent is looked up among the nodes made so far, which works as long as a parent comes
    // before its children in IDUNICO order. A row whose parent is not there yet becomes a root of
    // the tree.
    QTreeWidgetItem* padre = nodi.value(d.padre);
    auto* i = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeZ1);
    i->setText(0, d.descrizione);
    i->setData(0, Qt::UserRole, d.id);
    nodi.insert(d.id, i);
  }
  TreeZ1->expandAll();
  const QString scelta = q.value(QStringLiteral("IDPRESTAZIONISELEZIO")).toString();
  // A stored choice is what tells an edit from a new line. The flag also stops done from deleting
  // the line on cancel and keeps ButtonINDIETROClick from going back to the choice of destination.
  lModifica = !scelta.trimmed().isEmpty();
  if (lModifica) {
    EditTEMPN3->setText(testoNumero(2, q.value(QStringLiteral("TEMPN3")).toDouble()));
    EditTEMPI1->setText(shared::FormattaValoreNonZero(0, q.value(QStringLiteral("TEMPI1")).toInt()));
    CheckBoxLOGIC1->setChecked(q.value(QStringLiteral("LOGIC1")).toBool());
    CheckBoxLOGIC2->setChecked(q.value(QStringLiteral("LOGIC2")).toBool());
    CheckBoxLOGIC3->setChecked(q.value(QStringLiteral("LOGIC3")).toBool());
    CheckBoxLOGIC4->setChecked(q.value(QStringLiteral("LOGIC4")).toBool());
    CheckBoxLOGIC5->setChecked(q.value(QStringLiteral("LOGIC5")).toBool());
    // Outside D.M. 140/2012 a change of this box already starts calcolaIncidenze. The grids have
    // no rows yet, so nothing is drawn, and the figures are worked out again when the user leaves
    // the value page.
    CheckBoxLOGIC6->setChecked(q.value(QStringLiteral("LOGIC6")).toBool());
    const double g = q.value(QStringLiteral("TEMPN5")).toDouble();
    // Has to come before destinazione() is asked, because it sets nIDCategoria from the stored
    // text.
    caricaSceltaMemorizzata(scelta);
    if (const dm::Destinazione* d = destinazione()) {
      if (dm140()) {
        rangeGrado(*d);
        // The stored grade goes in after the range, otherwise the old limits could cut it.
        SpinEditTEMPN5->setValue(g);
      } else {
        EditTEMPN5->setText(testoNumero(2, g));
      }
      if (QTreeWidgetItem* i = nodi.value(d->id)) TreeZ1->setCurrentItem(i);
    }
    calcolaParametroP();
    // The destination of a calculated line is not chosen again, so the dialog opens one page
    // further on.
    PageControlMAIN->setCurrentIndex(ParametriVPG);
  } else {
    CheckBoxLOGIC1->setChecked(true);
    CheckBoxLOGIC2->setChecked(true);
    // The defaults differ by decree because D.M. 140/2012 does not show these two boxes.
    CheckBoxLOGIC4->setChecked(!dm140());
    CheckBoxLOGIC5->setChecked(!dm140());
    tavole_.azzeraQDettagliate();
    PageControlMAIN->setCurrentIndex(TavolaZ1);
  }
  const dm::Destinazione* d = destinazione();
  const bool conAbitanti = !dm140() && d && d->abitanti();
  LabelTEMPI1->setVisible(conAbitanti);
  EditTEMPI1->setVisible(conAbitanti);
  EditTOTALEQ->parentWidget()->setVisible(true);
  // Right in both cases: a new line stands on the first page, and an edited one may not go back
  // before the value page.
  ButtonINDIETRO->setEnabled(false);
  return true;
}

// The stored key is the destination's code for D.M. 140/2012 and its id for the others, the same
// split scriviRiga makes when it saves; both have to change together. A key that is no longer in
// the tables leaves nIDCategoria at 0.
void WizardDMForm::caricaSceltaMemorizzata(const QString& testo) {
  const dm::Scelta s = dm::LeggiSceltaMemorizzata(testo);
  const dm::Destinazione* d =
      dm140() ? tavole_.destinazionePerCodice(s.destinazione) : tavole_.destinazione(s.destinazione.toLongLong());
  nIDCategoria = d ? d->id : 0;
  // The zero tells the step after the value page that the total has still to be built from the
  // choices marked here.
  totale140_.imposta(0);
  for (const auto& [id, num] : s.prestazioni)
    if (dm::RigaZ2* r = tavole_.prestazione(id)) {
      r->selezionata = true;
      r->num = num;
    }
}

void WizardDMForm::calcolaParametroP() {
  EditTEMPN29->setText(shared::FormattaValoreNonZero(4, dm::ParametroP(valore(), !dm140())));
}

// Outside D.M. 140/2012 each call works out the partial fee of every service from scratch,
// selected or not, so the grids can show what a service would bring. The total sommaQ_ is then
// taken from the selected ones alone. For D.M. 140/2012 the total is kept step by step in
// totale140_ and just has to be shown.
void WizardDMForm::calcolaIncidenze() {
  if (dm140()) {
    mostraTotale();
    return;
  }
  const double p = dm::ParametroP(valore(), true);
  const bool ape = CheckBoxLOGIC6->isChecked();
  bool apeScelta = false;
  for (dm::RigaZ2& r : tavole_.prestazioni()) {
    const bool codiceApe = r.codice == QLatin1String(dm::CodiceApe);
    // Once deselected, this service loses its number of further fulfilments, so selecting it again
    // starts from none.
    if (codiceApe && !r.selezionata) r.num = 0;
    if (codiceApe && r.selezionata) apeScelta = true;
    dm::Prestazione x;
    x.codice = r.codice;
    x.q = r.q(campoQ()).value_or(0);
    x.num = r.num;
    x.moltiplicatore = r.moltiplicatore;
    x.selezionata = r.selezionata;
    r.parziale = dm::IncidenzaPrestazione(x, p, valore(), grado(), campoQ(), ape).parziale;
  }
  CheckBoxLOGIC6->setEnabled(apeScelta);
  // Goes through perCalcolo, which gives the selected services alone, with the Q of the
  // destination's column.
  sommaQ_ = dm::TotaleIncidenze(tavole_.perCalcolo(campoQ()), campoQ(), ape);
  mostraTotale();
  aggiornaGriglie();
}

void WizardDMForm::mostraTotale() {
  if (dm140()) {
    // For D.M. 140/2012 this is the place where sommaQ_ gets its value, so the fee starts from the
    // total rounded to four decimals, the same figure the user sees.
    sommaQ_ = shared::Arrotonda(4, totale140_.totale());
    EditTOTALEQ->setText(testoNumero(4, sommaQ_));
  } else {
    EditTOTALEQ->setText(shared::FormattaValoreNonZero(4, sommaQ_));
  }
}

// Chooses the rows of each grid again for the category of the current destination and creates
// their cells. The Q of the banded services must have been worked out before, or righeFase would
// judge them by old values or drop them.
void WizardDMForm::riempiGriglie() {
  const dm::Destinazione* d = destinazione();
  const int categoria = d ? d->tipoCategoria : 0;
  aggiornando_ = true;
  for (Griglia& g : griglie_) {
    g.righe = tavole_.righeFase(g.fase, categoria, g.schema);
    g.tabella->setRowCount(g.righe.size());
    for (int r = 0; r < g.righe.size(); ++r) {
      const dm::RigaZ2& p = tavole_.prestazioni()[g.righe[r]];
      for (int c = 0; c < g.tabella->columnCount(); ++c) {
        // Every cell gets an item, even an empty one, because aggiornaGriglie uses item(r, c)
        // without testing for null. setItem deletes the item that was there.
        auto* i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g.tabella->setItem(r, c, i);
      }
      g.tabella->item(r, ColSelezione)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      g.tabella->item(r, ColCodice)->setText(p.codice);
      g.tabella->item(r, ColDescrizione)->setText(p.descrizione);
      g.tabella->item(r, ColDescrizione)->setToolTip(p.descrizione);
    }
    g.tabella->resizeColumnToContents(ColCodice);
    g.tabella->resizeRowsToContents();
  }
  // Lowered before the next call, which raises and lowers the same flag itself: it is a plain
  // switch, not a counter, so the two must not be nested.
  aggiornando_ = false;
  aggiornaGriglie();
}

// Copies the state of the services into the existing cells: check mark, Q, fee, bold for the
// selected rows and number of fulfilments. It adds no rows, so it can run after each change
// without moving the user's current cell.
void WizardDMForm::aggiornaGriglie() {
  aggiornando_ = true;
  // The one service per decree whose number of further fulfilments can be typed.
  const QString ape = QString::fromLatin1(dm140() ? dm::CodiceUlterioriAdempimenti140 : dm::CodiceApe);
  for (const Griglia& g : griglie_) {
    for (int r = 0; r < g.righe.size(); ++r) {
      const dm::RigaZ2& p = tavole_.prestazioni()[g.righe[r]];
      g.tabella->item(r, ColSelezione)->setCheckState(p.selezionata ? Qt::Checked : Qt::Unchecked);
      g.tabella->item(r, ColQ)->setText(testoNumero(4, p.q(campoQ()).value_or(0)));
      g.tabella->item(r, ColOnorario)->setText(shared::FormattaValoreNonZero(2, p.parziale));
      QFont f = g.tabella->font();
      f.setBold(p.selezionata);
      for (int c = 0; c < g.tabella->columnCount(); ++c) g.tabella->item(r, c)->setFont(f);
      if (g.tabella->columnCount() > ColNum) {
        QTableWidgetItem* n = g.tabella->item(r, ColNum);
        n->setText(p.num > 0 ? QString::number(p.num) : QString());
        // The number opens for editing while the service is selected and closes again when it is
        // not.
        const bool modificabile = p.selezionata && p.codice == ape;
        n->setFlags(modificabile ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
    }
  }
  aggiornando_ = false;
}

// Turns a user's change in a grid into a change of the service, then recalculates and redraws. x
// is filled from the service as it was before the change, so that totale140_ can work out the
// difference from the old number.
void WizardDMForm::cellaCambiata(const Griglia& g, QTableWidgetItem* item) {
  const int r = item->row();
  if (r < 0 || r >= g.righe.size()) return;
  dm::RigaZ2& p = tavole_.prestazioni()[g.righe[r]];
  dm::Prestazione x;
  x.codice = p.codice;
  x.q = p.q(campoQ()).value_or(0);
  x.num = p.num;
  x.selezionata = p.selezionata;
  if (item->column() == ColSelezione) {
    const bool scelta = item->checkState() == Qt::Checked;
    // itemChanged also reports changes other than the check mark. Leaving when the state is the
    // same keeps a service from being added to or taken from the running total twice.
    if (scelta == p.selezionata) return;
    if (dm140()) {
      totale140_.selezione(x, scelta);
      // The number is read back because the running total may change it in x when the selection
      // changes.
      p.num = x.num;
    }
    p.selezionata = scelta;
  } else if (item->column() == ColNum) {
    // Text that is not a number counts as 0, and so does a negative number: both "abc" and "-3"
    // give 0.
    const int n = qMax(0, item->text().trimmed().toInt());
    if (dm140()) totale140_.numero(x, n);
    p.num = n;
  } else {
    return;
  }
  calcolaIncidenze();
  // calcolaIncidenze returns before redrawing for D.M. 140/2012, so the grids are refreshed here.
  aggiornaGriglie();
}

// Hides the phases that have no service for the current category; the tabs of D.M. 140/2012 all
// stay. Because f counts phases from 1, tab f - 1 belongs to phase f.
void WizardDMForm::settaPageControl() {
  if (dm140()) return;
  const dm::Destinazione* d = destinazione();
  const int categoria = d ? d->tipoCategoria : 0;
  int primo = -1;
  for (int f = 1; f <= PageControlPARAMETRIQ->count(); ++f) {
    // The design phase is asked with the prefix "Qb.I", without the final dot, so that it matches
    // "Qb.I.", "Qb.II." and "Qb.III." at once: one service in any inner tab is enough to keep the
    // outer one.
    const bool visibile = !tavole_.righeFase(f, categoria, f == 3 ? QStringLiteral("Qb.I") : QString()).isEmpty();
    PageControlPARAMETRIQ->setTabVisible(f - 1, visibile);
    if (visibile && primo < 0) primo = f - 1;
  }
  // With no service at all the first tab is kept, so the page still shows an empty grid instead of
  // nothing.
  if (primo < 0) {
    PageControlPARAMETRIQ->setTabVisible(0, true);
    primo = 0;
  }
  if (!PageControlPARAMETRIQ->isTabVisible(PageControlPARAMETRIQ->currentIndex()))
    PageControlPARAMETRIQ->setCurrentIndex(primo);
}

// Has to follow each new value of cp_. The 2016 variant passes false even if a stored line had the
// box ticked, because its group is hidden and the user could not untick it.
void WizardDMForm::aggiornaRiduzione() {
  riduzione_ = dm::RiduzioneCompenso(cp_, CheckBoxLOGIC3->isChecked() && !dm2016());
  EditTEMPN8->setText(testoNumero(2, riduzione_.riduzione));
  EditTEMPN7->setText(testoNumero(2, riduzione_.compenso));
}

void WizardDMForm::mostraRiepilogo() {
  LabelRIEPILOGO->setText(QStringLiteral(" Valore dell'opera (V): ") + testoNumero(2, valore()) + QStringLiteral(" €\n") +
                          QStringLiteral(" Parametro sul valore dell'opera (P): ") + EditTEMPN29->text() +
                          QStringLiteral(" %\n Grado di complessità (G): ") + testoNumero(2, grado()) +
                          QStringLiteral("\n Totale incidenze (Q): ") + testoNumero(4, sommaQ_) +
                          QStringLiteral("\n Compenso prestazione: ") + testoNumero(2, cp_) + QStringLiteral(" €"));
}

// Each case checks its page, prepares what the next one shows and moves on; a return before
// setCurrentIndex keeps the user where he is. The last case saves and closes.
void WizardDMForm::ButtonAVANTIOKClick() {
  switch (PageControlMAIN->currentIndex()) {
    case TavolaZ1: {
      QTreeWidgetItem* i = TreeZ1->currentItem();
      const dm::Destinazione* d = i ? tavole_.destinazione(i->data(0, Qt::UserRole).toLongLong()) : nullptr;
      // A category heading has padre 0 and carries no calculation of its own, so it is refused
      // like an empty selection.
      if (!d || d->padre < 1) {
        shared::MostraMessaggio(QStringLiteral("Per proseguire è necessario selezionare una destinazione funzionale valida"));
        return;
      }
      if (dm140()) {
        rangeGrado(*d);
        // A grade the user has already set survives going back and forth on the same destination;
        // another destination starts from its minimum.
        if (SpinEditTEMPN5->value() <= 0 || d->id != nIDCategoria) SpinEditTEMPN5->setValue(d->gradoMinimo);
      } else {
        EditTEMPN5->setText(testoNumero(2, d->grado));
        // The choices were made for the previous destination, so they do not pass to another one.
        // The comparison needs the old id, which is why nIDCategoria is assigned after it.
        if (d->id != nIDCategoria && nIDCategoria > 0) tavole_.azzeraScelte();
      }
      nIDCategoria = d->id;
      const bool conAbitanti = !dm140() && d->abitanti();
      LabelTEMPI1->setVisible(conAbitanti);
      EditTEMPI1->setVisible(conAbitanti);
      PageControlMAIN->setCurrentIndex(ParametriVPG);
      ButtonINDIETRO->setEnabled(true);
      EditTEMPN3->setFocus();
      return;
    }
    case ParametriVPG: {
      if (valore() <= 0 || grado() <= 0) {
        shared::MostraMessaggio(QStringLiteral("Per proseguire inserire i valori per il Parametro V ed il Parametro G"));
        return;
      }
      // isVisible also answers whether inhabitants are wanted: the field is shown just for
      // destinations of category 7 or 8 outside D.M. 140/2012.
      if (EditTEMPI1->isVisible() && abitanti() < 1) {
        shared::MostraMessaggio(QStringLiteral("Per proseguire inserire il numero di abitanti"));
        return;
      }
      calcolaParametroP();
      // Comes before riempiGriglie, which leaves out services without a Q. Since V or the
      // inhabitants may have changed, the bands are walked again each time the user leaves this
      // page.
      if (!dm140()) tavole_.calcolaQDettagliate(valore(), abitanti());
      riempiGriglie();
      if (dm140()) {
        // The running total starts from what is chosen already.
        double t = 0;
        // A service counts once, plus once for each further fulfilment: a Q of 0.05 with number 2
        // gives 0.05 * 3 = 0.15, and with number 0 it gives 0.05.
        for (const dm::Prestazione& p : tavole_.perCalcolo(campoQ())) t += p.q * (p.num >= 1 ? p.num + 1 : 1);
        // A total already under way is kept, so coming back to this page does not replace what the
        // selections have built up.
        if (totale140_.totale() == 0) totale140_.imposta(t);
      }
      calcolaIncidenze();
      settaPageControl();
      PageControlMAIN->setCurrentIndex(ParametriQ);
      ButtonINDIETRO->setEnabled(true);
      return;
    }
    case ParametriQ: {
      if (sommaQ_ <= 0) {
        shared::MostraMessaggio(QStringLiteral("Per proseguire è necessario selezionare almeno una prestazione"));
        return;
      }
      // P is worked out again from the value and not read from its field, which holds text rounded
      // to four decimals. aggiornaRiduzione has to follow, because it starts from cp_.
      cp_ = dm::Compenso(dm::ParametroP(valore(), !dm140()), valore(), grado(), sommaQ_);
      aggiornaRiduzione();
      ButtonVISUALIZZAARTICOLI->hide();
      if (dm2016()) {
        const double m = dm::MassimaleSpeseForfettarie(valore());
        // The maximum is set before the value: the spin box would cut a percentage above its
        // current limit.
        SpinEditSPESE->setMaximum(m);
        LabelMASSIMOSPESE->setText(QStringLiteral("% (max. ") + testoNumero(2, m) + QStringLiteral("%)"));
        double p = m;
        // The maximum is proposed unless the document already has its expense line; then the
        // percentage stored in FATTURE comes back. A schema has no such stored percentage read for
        // it and gets the maximum.
        if (conSpeseForfettarie() && !schema_)
          p = db::scalar(dati_, QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO FROM FATTURE WHERE IDUNICO = ?"), {documento_})
                  .toDouble();
        SpinEditSPESE->setValue(p);
      }
      // D.M. 140/2012 passes over the grid of the services analysed and goes straight to the
      // summary; ButtonINDIETROClick makes the same jump the other way.
      if (dm140()) {
        ButtonAVANTIOK->setText(QStringLiteral("Fine"));
        mostraRiepilogo();
        PageControlMAIN->setCurrentIndex(Riepilogo);
        return;
      }
      const QList<dm::Prestazione> scelte = tavole_.perCalcolo(campoQ());
      // The grid is emptied first, since the user may come here several times with different
      // choices.
      GridRIEPILOGO->setRowCount(0);
      for (const dm::RigaZ2& r : tavole_.prestazioni()) {
        if (!r.selezionata) continue;
        const int n = GridRIEPILOGO->rowCount();
        GridRIEPILOGO->insertRow(n);
        GridRIEPILOGO->setItem(n, 0, new QTableWidgetItem(r.codice));
        GridRIEPILOGO->setItem(n, 1, new QTableWidgetItem(r.descrizione));
        GridRIEPILOGO->setItem(n, 2, new QTableWidgetItem(testoNumero(4, r.q(campoQ()).value_or(0))));
        // The fee shown is the one calcolaIncidenze left in the service at the last change; it is
        // not worked out here.
        GridRIEPILOGO->setItem(n, 3, new QTableWidgetItem(shared::FormattaValoreNonZero(2, r.parziale)));
      }
      EditTOTALERIEPILOGO->setText(EditTOTALEQ->text());
      PageControlMAIN->setCurrentIndex(GrigliaRiepilogo);
      return;
    }
    case GrigliaRiepilogo:
      ButtonAVANTIOK->setText(QStringLiteral("Fine"));
      mostraRiepilogo();
      PageControlMAIN->setCurrentIndex(Riepilogo);
      return;
    case Riepilogo: {
      bool eliminaSpese = false;
      if (dm2016() && SpinEditSPESE->value() == 0) {
        // Asked before the transaction is opened, so that no transaction waits on the user's
        // answer. With no expense line there is nothing to delete and the question is not put.
        eliminaSpese = conSpeseForfettarie() && shared::ChiediConferma(QStringLiteral(
                                       "La percentuale di spese forfettarie è uguale a zero. Si desidera eliminarle "
                                       "dalla parcella?"));
      }
      QString errore;
      db::Transaction t(dati_, QStringLiteral("calcolo D.M."));
      const Contenitore c{documento_, schema_};
      // The order counts: the line and the expenses are written first, so that the recalculation
      // finds them, and commit is reached just when all the steps before it have succeeded. On a
      // failure the dialog stays open with the user's data.
      if (!scriviRiga(&errore) || (dm2016() && !scriviSpeseForfettarie(eliminaSpese, &errore)) ||
          !RicalcolaContenitore(dati_, c, &errore) || !t.commit(&errore)) {
        shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere il calcolo nella specifica"), errore);
        return;
      }
      // Set before accept, which passes through done: with the flag still false a new line would
      // be deleted right after being written.
      lCalcoloCompleto = true;
      accept();
      return;
    }
    default: return;
  }
}

// Moves one page back and undoes what the Next button changed, such as the caption and the enabled
// state. Values and selections stay as they are.
void WizardDMForm::ButtonINDIETROClick() {
  int pagina = PageControlMAIN->currentIndex();
  switch (pagina) {
    case ParametriVPG: ButtonINDIETRO->setEnabled(false); break;
    case ParametriQ:
      ButtonVISUALIZZAARTICOLI->hide();
      // For a line already calculated the value page is the first one allowed, so the button goes
      // off on arriving there.
      if (lModifica) ButtonINDIETRO->setEnabled(false);
      break;
    case Riepilogo:
      ButtonAVANTIOK->setText(dm140() ? QStringLiteral("Avanti >") : QStringLiteral("A&vanti"));
      // Pretends to stand on the page that was passed over: from index 4 it becomes 3, and the
      // step back below leads to 2, the services.
      if (dm140()) pagina = GrigliaRiepilogo;
      break;
    default: break;
  }
  if (pagina > TavolaZ1) PageControlMAIN->setCurrentIndex(pagina - 1);
}

void WizardDMForm::ButtonANNULLAClick() { reject(); }

// accept, reject and closing the window all end here, which makes it the one place to remove an
// unfinished line. A line that had a calculation, or was opened from its detail, is left alone.
void WizardDMForm::done(int r) {
  if (!lCalcoloCompleto && !lModifica && !lModificaDaDettaglio) {
    // A new line is not kept without a calculation.
    const Contenitore c{documento_, schema_};
    dati_.execute(QStringLiteral("DELETE FROM ") + c.tabellaRighe() + QStringLiteral(" WHERE IDUNICO = ?"), {riga_});
  }
  tavole_.azzeraScelte();
  QDialog::done(r);
}

// Writes inputs, results, options and the stored choice into the line, so that FormShow can take
// the calculation up again. Without a destination it gives false and leaves the error text empty.
// It opens no transaction; the caller holds one.
bool WizardDMForm::scriviRiga(QString* errore) {
  const dm::Destinazione* d = destinazione();
  if (!d) return false;
  dm::OpzioniTesto o;
  o.codice = CheckBoxLOGIC1->isChecked();
  o.formula = CheckBoxLOGIC2->isChecked();
  o.riduzione = CheckBoxLOGIC3->isChecked() && !dm2016();
  // The boxes for the amount and the percentage are hidden for D.M. 140/2012, so their state is
  // not asked and both count as ticked.
  o.importo = dm140() || CheckBoxLOGIC4->isChecked();
  o.percentuale = dm140() || CheckBoxLOGIC5->isChecked();
  o.apeRidotto = !dm140() && CheckBoxLOGIC6->isChecked();
  dm::DatiCalcolo dc;
  dc.destinazione = d->descrizione;
  // Must stay the counterpart of caricaSceltaMemorizzata, which looks the key up by code or by id
  // according to the decree.
  dc.chiaveDestinazione = dm140() ? d->codice : QString::number(d->id);
  dc.valore = valore();
  dc.parametroP = dm::ParametroP(valore(), !dm140());
  dc.grado = grado();
  dc.sommaQ = sommaQ_;
  dc.compenso = cp_;
  dc.riduzione = riduzione_;
  dc.tipoCampo = dm140() ? 0 : campoQ();
  const QList<dm::Prestazione> scelte = tavole_.perCalcolo(campoQ());
  const QString testo = dm::TestoSpecifica(dc, scelte, o);
  const Contenitore c{documento_, schema_};
  // The amount of the line is the reduced fee when the reduction is ticked, else the full one;
  // TEMPN6 gets the full fee in both cases.
  const double importo = shared::Arrotonda(2, o.riduzione ? riduzione_.compenso : cp_);
  // The placeholders and the values in v go by position. A clause added to the statement needs its
  // value appended at the same point, and the line's id has to stay last.
  QString sql = QStringLiteral("UPDATE ") + c.tabellaRighe() +
                QStringLiteral(" SET TEMPN3 = ?, TEMPN29 = ?, TEMPN5 = ?, TEMPN6 = ?, TEMPN8 = ?, TEMPN7 = ?, LOGIC1 = ?, "
                               "LOGIC2 = ?, LOGIC3 = ?, IDPRESTAZIONISELEZIO = ?, COMPENSOLORDO = ?");
  QVariantList v{shared::Arrotonda(2, dc.valore), shared::Arrotonda(4, dc.parametroP), shared::Arrotonda(2, dc.grado),
                 shared::Arrotonda(2, cp_), shared::Arrotonda(2, riduzione_.riduzione),
                 shared::Arrotonda(2, riduzione_.compenso), o.codice, o.formula, o.riduzione,
                 dm::SceltaMemorizzata(dc.chiaveDestinazione, scelte), importo};
  if (!dm140()) {
    sql += QStringLiteral(", TEMPI1 = ?, LOGIC4 = ?, LOGIC5 = ?, LOGIC6 = ?");
    v << (EditTEMPI1->isVisible() ? QVariant(abitanti()) : QVariant()) << o.importo << o.percentuale << o.apeRidotto;
  }
  // An empty text leaves the present description of the line untouched.
  if (!testo.isEmpty()) {
    sql += QStringLiteral(", DESCRIZIONE = ?");
    v << testo;
  }
  sql += QStringLiteral(" WHERE IDUNICO = ?");
  v << riga_;
  return dati_.execute(sql, v, errore);
}

// Brings the expense line into step with the percentage chosen: it deletes, updates or adds the
// line. Like scriviRiga it relies on the caller's transaction, and the amounts are left to the
// recalculation that follows.
bool WizardDMForm::scriviSpeseForfettarie(bool eliminaSpese, QString* errore) {
  const Contenitore c{documento_, schema_};
  const double p = SpinEditSPESE->value();
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM ") + c.tabellaRighe() +
           QStringLiteral(" WHERE PARCELLA = ? AND ORDINE = ? ORDER BY IDUNICO"));
  q.addBind(documento_);
  q.addBind(OrdineSpese);
  if (!q.open(errore)) return false;
  // Both values are taken before close, as the query is used again further down. If there were
  // several expense lines, the one with the lowest IDUNICO is used.
  const qint64 esistente = q.eof() ? 0 : q.value(0).toLongLong();
  const QString testo = q.eof() ? QString() : q.value(1).toString();
  q.close();
  // At zero the line goes if the user agreed. A refusal, or no line to delete, counts as success
  // and changes nothing, not even the percentage stored in FATTURE.
  if (p <= 0) {
    return !eliminaSpese || esistente <= 0 ||
           dati_.execute(QStringLiteral("DELETE FROM ") + c.tabellaRighe() + QStringLiteral(" WHERE IDUNICO = ?"),
                         {esistente}, errore);
  }
  // The percentage belongs to the document's row in FATTURE, so a schema skips this step. It is
  // what the Q page proposes the next time.
  if (!schema_ &&
      !dati_.execute(QStringLiteral("UPDATE FATTURE SET ALIQUOTACONGLOBAMENTO = ? WHERE IDUNICO = ?"), {p, documento_},
                     errore))
    return false;
  // An existing line keeps its other fields; just the percentage in its text is brought up to
  // date.
  if (esistente > 0)
    return dati_.execute(QStringLiteral("UPDATE ") + c.tabellaRighe() + QStringLiteral(" SET DESCRIZIONE = ? WHERE IDUNICO = ?"),
                         {dm::AggiornaTestoSpeseForfettarie(testo, p), esistente}, errore);
  QString codiceIva, rifAmm;
  if (!schema_) {
    // With STAMPATAREGISTRO set no new line is added, and true lets the rest of the calculation be
    // saved.
    if (db::scalar(dati_, QStringLiteral("SELECT STAMPATAREGISTRO FROM FATTURE WHERE IDUNICO = ?"), {documento_}).toBool())
      return true;
    q.setSql(QStringLiteral("SELECT S.ALIQUOTAIVA, S.RIFAMM FROM FATTURE F JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
                            "WHERE F.IDUNICO = ?"));
    // The query still carries the two values bound for the first SELECT, while this statement has
    // a single placeholder.
    q.clearBinds();
    q.addBind(documento_);
    if (!q.open(errore)) return false;
    // RIFAMM is taken over together with the client's own VAT code; a client without one, or a
    // schema, leaves it empty.
    if (!q.eof() && !q.value(0).toString().trimmed().isEmpty()) {
      codiceIva = q.value(0).toString();
      rifAmm = q.value(1).toString();
    }
    q.close();
  }
  // The general VAT code in PARAMETRI stands in when the client gave none.
  if (codiceIva.isEmpty()) codiceIva = db::scalar(dati_, QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString();
  shared::DatiRigaDettaglio r;
  r.documento = documento_;
  r.ordine = OrdineSpese;
  r.descrizione = dm::TestoSpeseForfettarie(p);
  r.tipoRiga = 1;
  r.codiceIva = codiceIva;
  r.riferimentoAmministrazione = rifAmm;
  r.conto = db::scalar(dati_, QStringLiteral("SELECT CONTOCOMPENSI FROM PARAMETRI")).toString();
  return shared::AggiungiRigaDettaglio(dati_, c.tabellaRighe(), r, errore) > 0;
}

void WizardDMForm::articolo() {
  const dm::RigaZ2* p = prestazioneCorrente();
  if (!p || p->articolo <= 0) return;
  {
    const int id = p->articolo;
    const QString link =
        db::scalar(shared::MainForm()->SessionSYSTEM, QStringLiteral("SELECT LINK FROM ARTICOLI WHERE IDARTICOLO = ?"), {id})
            .toString()
            .trimmed();
    // Only a secure address or a file of the system folder is opened.
    const QUrl url(link);
    if (url.scheme() == QLatin1String("https")) {
      QDesktopServices::openUrl(url);
      return;
    }
    // The canonical path resolves ".." and symbolic links and is empty for a file that does not
    // exist, so the comparison below looks at the real place of the file.
    const QString file = QFileInfo(QDir(shared::SystemPath), link).canonicalFilePath();
    const QString sistema = QFileInfo(shared::SystemPath).canonicalFilePath();
    // The slash after the folder name keeps out neighbours that begin alike: with a folder
    // /dati/sistema, a file in /dati/sistema2 does not match.
    if (!file.isEmpty() && !sistema.isEmpty() && file.startsWith(sistema + QLatin1Char('/')))
      QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  }
}

// Finds the grid in front, which for the design phase is one level deeper, in the inner tabs. The
// result is null when no row is current, and the pointer holds until the tables are loaded again.
const dm::RigaZ2* WizardDMForm::prestazioneCorrente() const {
  QWidget* w = PageControlPARAMETRIQ->currentWidget();
  auto* tab = w == PageControlPROGETTAZIONE ? qobject_cast<QTableWidget*>(PageControlPROGETTAZIONE->currentWidget())
                                            : (w ? w->findChild<QTableWidget*>() : nullptr);
  for (const Griglia& g : griglie_)
    if (g.tabella == tab && tab->currentRow() >= 0 && tab->currentRow() < g.righe.size())
      return &tavole_.prestazioni()[g.righe[tab->currentRow()]];
  return nullptr;
}

// True means that the calculation was finished and saved; a cancel, a failed start or a missing
// main form all give false.
bool EseguiWizardDM(dm::Decreto decreto, qint64 documento, qint64 riga, bool schema, bool daDettaglio) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  WizardDMForm f(decreto, m->SessionDATA, documento, riga, schema, daDettaglio, QApplication::activeWindow());
  if (!f.FormShow()) {
    // A new line the wizard could not compute is not kept either.
    if (!daDettaglio && !f.lModifica) f.done(QDialog::Rejected);
    return false;
  }
  f.exec();
  return f.lCalcoloCompleto;
}

// Hooks the wizards into ingressi(), through which other code opens them, so it has to run before
// the first such call. The 2016 variant shares the entry of D.M. 143/2013 and is chosen by a flag.
void RegistraWizardDM() {
  ingressi().wizardDM1402012 = [](qint64 documento, qint64 riga, bool schema, bool daDettaglio) {
    return EseguiWizardDM(dm::Decreto::DM1402012, documento, riga, schema, daDettaglio);
  };
  ingressi().wizardDM1432013 = [](qint64 documento, qint64 riga, bool schema, bool variante2016, bool daDettaglio) {
    return EseguiWizardDM(variante2016 ? dm::Decreto::DM17062016 : dm::Decreto::DM1432013, documento, riga, schema,
                          daDettaglio);
  };
}

}  // namespace feenotes
