/*
 * Builds the pages, checks and fee calculation for expert work done for the courts. The table
 * kPagine describes the inputs of each page, and costruisciPagine turns it into bound controls
 * once, in the constructor. When an item is opened, preparaVoce fills its list, sets nNum and
 * resets the controls that depend on earlier input. The edit handlers write the field first, then
 * show or hide a warning beside it. CalcolaTariffa gathers the fields, nNum and the balance grid,
 * passes them to CalcolaGiud and writes the result. Control names and page numbers tie these steps
 * together, so both must stay in agreement.
 */
#include "tariffs/TariffarioGiudiziario.h"

#include "shared/moduli/EditorImporto.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "tariffs/ScaleCampi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

namespace tariffs {

namespace {

// The kind selects the campo function that builds the input. A new kind needs its own case in
// costruisciPagine, whose switch has no default and would otherwise build nothing.
enum class Tipo { Testo, Spin, Scelta, Casella, Lista, Riquadri, Bilanci };

// One input of a page: the control's name, its field and caption; a spin's range; a
// fixed list's entries ("|" between them); the minimum and maximum boxes' infix.
struct Ingresso {
  // The rows of kPagine are filled by position, so the order of these members is part of the
  // table's format. A Lista needs only its name, while for Riquadri the name slot carries the
  // infix and not a control name.
  Tipo tipo;
  const char* nome;
  const char* campo = "";
  const char* didascalia = "";
  double minimo = 0, massimo = 0;
  const char* valori = "";
};

// The initializer_list does not own its entries; their arrays live as long as the kPagine object
// they initialise. A PaginaGiud filled in a function and returned from it would be left pointing
// at dead entries.
struct PaginaGiud {
  const char* nome;
  std::initializer_list<Ingresso> ingressi;
};

// Captions shared by several pages. They may hold accented letters and are read back with
// fromUtf8, unlike the control and field names, which are plain Latin-1.
constexpr const char* kValore = " Valore complessivo stimato:";
constexpr const char* kPerizia = " Onorario per la perizia:";
constexpr const char* kPrimo = " Onorario per il primo reperto:";
constexpr const char* kReperti = " Numero di reperti:";
constexpr const char* kRiduzione = " Riduzione per i reperti successivi:";

// The order of the rows fixes the page numbers used in PaginaDiVoce: the twelfth row,
// TabSheetEQUILIBRIO, is page 12, which item 17 opens. A row inserted in the middle shifts the
// later pages, so the map must change with it. Within TabSheetBILANCIO, the first box's handler
// acts on the panel created for the second.
const PaginaGiud kPagine[] = {
    {"TabSheetVACAZIONE", {{Tipo::Testo, "cxDBTextEdit11", "NUM1", " Numero di vacazioni:"}, {Tipo::Spin, "cxDBSpinEdit1", "PERC1", " Aumento:", 0, 100}}},
    {"TabSheetAMM", {{Tipo::Testo, "cxDBTextEditAMM", "IMPORTO1", kValore}, {Tipo::Riquadri, "AMM"}}},
    {"TabSheetINFORTUNISTICA",
     {{Tipo::Testo, "cxDBTextEditIMPINFORTUNIO", "IMPORTO1", kValore},
      {Tipo::Scelta, "cxDBComboBoxPRESTAZIONI", "DESCRIZIONE2", " Tipo di prestazione:", 0, 0, "Perizia|Consulenza tecnica"},
      {Tipo::Riquadri, "INF"}}},
    {"TabSheetARTE",
     {{Tipo::Testo, "cxDBTextEditARTE", "IMPORTO1", kPrimo}, {Tipo::Testo, "cxDBTextEditREPERTI", "NUM1", kReperti},
      {Tipo::Spin, "cxDBSpinEditPERCARTE", "PERC1", kRiduzione, 33, 66}}},
    {"TabSheetAZIENDE", {{Tipo::Lista, "cxDBListBoxVALUTAZIONE"}, {Tipo::Testo, "cxDBTextEditAZIENDE", "IMPORTO1", kValore}, {Tipo::Riquadri, "AZN"}}},
    {"TabSheetBALISTICA",
     {{Tipo::Lista, "cxDBListBoxBALISTICA"}, {Tipo::Testo, "cxDBTextEditBALISTICA", "IMPORTO1", kPrimo},
      {Tipo::Testo, "cxDBTextEditREPERTIBALL", "NUM1", kReperti}, {Tipo::Spin, "cxDBSpinEditPERCBALISTICA", "PERC1", kRiduzione, 33, 66}}},
    {"TabSheetPSCHIATRIA", {{Tipo::Testo, "cxDBTextEditPSICO", "IMPORTO1", kPerizia}}},
    {"TabSheetANIMALI",
     {{Tipo::Lista, "cxDBListBoxANIMALI"}, {Tipo::Testo, "cxDBTextEditANIMAL", "IMPORTO1", kPerizia},
      {Tipo::Casella, "cxDBCheckBox2", "LOGIC1", " Esami su mandrie"}}},
    {"TabSheetBILANCIO",
     {{Tipo::Testo, "cxDBTextEditATTIVITA", "IMPORTO1", " Importo delle attività:"},
      {Tipo::Testo, "cxDBTextEditRICAVI", "IMPORTO2", " Importo dei ricavi lordi:"},
      {Tipo::Casella, "cxDBCheckBoxPUBBLICO", "LOGIC1", " Enti pubblici"},
      {Tipo::Casella, "cxDBCheckBox1", "LOGIC2", " Società che non svolgono attività commerciale "},
      {Tipo::Riquadri, "BIL"}}},
    {"TabSheetINVENTARI", {{Tipo::Testo, "cxDBTextEditINVENTARI", "IMPORTO1", kValore}}},
    {"TabSheetACCPREV", {{Tipo::Lista, "cxDBListBoxACCPREV"}, {Tipo::Testo, "cxDBTextEditACCPREV", "IMPORTO1", kValore}}},
    {"TabSheetEQUILIBRIO",
     {{Tipo::Lista, "cxDBListBoxEQUILIBRIO"},
      {Tipo::Testo, "cxDBTextEditEQUILIBRIO", "IMPORTO1", " Ammontare dell'ultimo bilancio analizzato:"},
      {Tipo::Bilanci, "cxDBSpinEditNUM", "NUM3", " Numero di bilanci precedenti:"},
      {Tipo::Riquadri, "EQI"}}},
    {"TabSheetRICOSTRUZIONI", {{Tipo::Lista, "cxDBListBoxRICOSTRUZIONI"}, {Tipo::Testo, "cxDBTextEditRICOSTRUZIONI", "IMPORTO1", kValore}}},
    {"TabSheetAVARIE", {{Tipo::Lista, "cxDBListBoxAVARIE"}, {Tipo::Testo, "cxDBTextEditAVARIE", "IMPORTO1", kValore}, {Tipo::Riquadri, "AVA"}}},
    {"TabSheetFUNZAMM", {{Tipo::Lista, "cxDBListBoxFUNZAMM"}, {Tipo::Testo, "cxDBTextEditFUNZAMM", "IMPORTO1", kPerizia}}},
    {"TabSheetCOSTRUZIONI", {{Tipo::Lista, "cxDBListBoxCOSTRUZIONI"}, {Tipo::Testo, "cxDBTextEditCOSTRUZIONI", "IMPORTO1", kValore}, {Tipo::Riquadri, "CSR"}}},
    {"TabSheetRISPONDENZA", {{Tipo::Lista, "cxDBListBoxRISPONDENZA"}, {Tipo::Testo, "cxDBTextEditRISPONDENZA", "IMPORTO1", kPerizia}}},
    {"TabSheetESTIMO",
     {{Tipo::Testo, "cxDBTextEditESTIMO", "IMPORTO1", kValore},
      {Tipo::Scelta, "cxDBComboBoxTIPOLOGIA", "DESCRIZIONE2", " Tipo di consulenza:", 0, 0, "Perizia|Stima sommaria|Giudizio di stima"},
      {Tipo::Riquadri, ""}}},
    {"TabSheetNAVI", {{Tipo::Lista, "cxDBListBoxNAVALE"}, {Tipo::Testo, "cxDBTextEdit32", "IMPORTO1", kValore}, {Tipo::Riquadri, "NAV"}}},
    {"TabSheetCAVE", {{Tipo::Lista, "cxDBListBoxCAVE"}, {Tipo::Testo, "cxDBTextEditCAVE", "IMPORTO1", kValore}, {Tipo::Riquadri, "CAV"}}},
    {"TabSheetGEOMORFOLOGIA", {{Tipo::Lista, "cxDBListBoxGEOMORFOLOGIA"}, {Tipo::Testo, "cxDBTextEditGEO", "IMPORTO1", kPerizia}}},
    {"TabSheetMEDICOLEGALE", {{Tipo::Lista, "cxDBListBoxMEDICOLEGALE"}, {Tipo::Testo, "cxDBTextEditMEDICO", "IMPORTO1", kPerizia}}},
    {"TabSheetACCERTAMENTI", {{Tipo::Testo, "cxDBTextEditACCERTA", "IMPORTO1", kPerizia}}},
    {"TabSheetALCOOL", {{Tipo::Testo, "cxDBTextEdit19", "NUM1", kReperti}}},
    {"TabSheetCARBOSSIEM", {{Tipo::Testo, "cxDBTextEdit22", "NUM1", kReperti}}},
    {"TabSheetBIOLOGICO", {{Tipo::Testo, "cxDBTextEditBIOLOGICO", "IMPORTO1", kPrimo}, {Tipo::Testo, "cxDBTextEdit52", "NUM1", kReperti}}},
    {"TabSheetTOSSICOLOGICO",
     {{Tipo::Lista, "cxDBListBoxTOSSICOLOGICO"}, {Tipo::Testo, "cxDBTextEditTOSSI", "IMPORTO1", kPerizia},
      {Tipo::Testo, "cxDBTextEditNUMTOSSI", "NUM1", kReperti}}},
    {"TabSheetECOLOGIA", {{Tipo::Lista, "cxDBListBoxECOLOGIA"}, {Tipo::Testo, "cxDBTextEditECOLOGIA", "IMPORTO1", kPerizia}}},
};

// The fee edits checked against the entry's minimum and maximum.
const char* const kOnorari[] = {"INVENTARI", "RICOSTRUZIONI", "ACCPREV", "ARTE",     "FUNZAMM",  "RISPONDENZA", "GEO",     "BALISTICA",
                                "PSICO",     "ANIMAL",        "MEDICO",  "ACCERTA", "BIOLOGICO", "TOSSI",       "ECOLOGIA"};

// The value edits with a limit: the edit, its panel, the limit.
struct Limite {
  // The edit name is the key for limiteValore, which looks the row up again on each check. The
  // panel name is also the object name of the warning built by campoTesto.
  const char* edit;
  const char* pannello;
  double limite;
};
// Limits that do not depend on the chosen entry. AVARIE and EQUILIBRIO are absent because theirs
// change with DESCRIZIONE1, so limiteValore works them out itself.
const Limite kLimiti[] = {{"cxDBTextEditATTIVITA", "PanelATTIVITA", 2582284.50},  {"cxDBTextEditRICAVI", "PanelRICAVI", 5164568.99},
                          {"cxDBTextEditAMM", "PanelAMM", 516456.90},              {"cxDBTextEditAZIENDE", "PanelAZIENDE", 516456.90},
                          {"cxDBTextEditCOSTRUZIONI", "PanelCOSTRUZIONI", 516456.90}, {"cxDBTextEditESTIMO", "PanelESTIMO", 516456.90},
                          {"cxDBTextEditCAVE", "PanelCAVE", 516456.90},            {"cxDBTextEditIMPINFORTUNIO", "PanelINFORTUNIO", 51645.69}};

QString testoLimite(double limite) {
  return QStringLiteral("L'importo massimo consentito è di Euro ") + shared::FormattaNumero(2, false, limite);
}

// The items whose line text starts as their title in lower case.
bool minuscolo(int id) {
  static const QList<int> voci{1, 3, 4, 6, 7, 8, 25, 26, 27, 28, 30, 32, 33};
  return voci.contains(id);
}

// Items that show the total box: the ten whose page has minimum and maximum boxes, plus 14 and 16,
// whose pages have none. An item given such boxes later has to be added here too.
bool conTotale(int id) {
  static const QList<int> voci{3, 11, 12, 13, 14, 16, 17, 19, 21, 22, 23, 34};
  return voci.contains(id);
}

}  // namespace

// Maps an item to its page, counted from 1 in the order of kPagine; for example item 11 opens page
// 2, TabSheetAMM. The keys also decide which items can be calculated (voceCalcolata), and
// campoLista reads the map backwards to attach a list to its item. Numbers that do not appear,
// such as 2 or 5, have no input page of their own.
const QHash<int, int>& TariffarioGiudiziarioForm::PaginaDiVoce() {
  static const QHash<int, int> pagine{{1, 1},   {3, 3},   {4, 4},   {6, 6},   {7, 7},   {8, 8},   {11, 2},  {12, 5},  {13, 9},  {14, 10},
                                      {15, 15}, {16, 11}, {17, 12}, {18, 13}, {19, 16}, {20, 17}, {21, 18}, {22, 19}, {23, 20}, {24, 21},
                                      {25, 22}, {26, 23}, {27, 24}, {28, 25}, {30, 26}, {32, 27}, {33, 28}, {34, 14}};
  return pagine;
}

// The pages are built here, before any item is chosen, so the handlers and preparaVoce can look
// controls up by name. The tables are not needed yet: lists and limits are filled in when an item
// is prepared or an edit is left.
TariffarioGiudiziarioForm::TariffarioGiudiziarioForm(QWidget* parent)
    : FormTariffario(5, QStringLiteral("Tariffario D.M. 30 maggio 2002 (Perizie per conto dell'Autorità Giudiziaria)"),
                     QStringLiteral("GIUDTARIFFE"), QStringLiteral("PageControlGIUDIZIARIO"), parent) {
  setObjectName(QStringLiteral("TariffarioGiudiziarioForm"));
  costruisciPagine();
  cxTextEditTOTALE = new QLineEdit(PanelBUTTONS);
  cxTextEditTOTALE->setObjectName(QStringLiteral("cxTextEditTOTALE"));
  cxTextEditTOTALE->setReadOnly(true);
  cxTextEditTOTALE->setAlignment(Qt::AlignRight);
  cxTextEditTOTALE->setMaximumWidth(140);
  cxTextEditTOTALE->hide();
  // Placed directly after the total's label, wherever the frame has put that. The box stays hidden
  // until preparaVoce finds an item listed in conTotale.
  pulsanti_->insertWidget(pulsanti_->indexOf(cxLabelTOTALE) + 1, cxTextEditTOTALE);
}

TariffarioGiudiziarioForm::~TariffarioGiudiziarioForm() = default;

// Builds a hidden red label inside a panel owned by the page. The label takes the panel's name
// with Panel changed to Label, so PanelAMM holds LabelAMM. The text may be empty here when the
// handler composes it later; etichetta may be null if the caller does not want the label.
QWidget* TariffarioGiudiziarioForm::pannelloAvviso(QWidget* pagina, const QString& nome, const QString& testo, QLabel** etichetta) {
  auto* p = new QWidget(pagina);
  p->setObjectName(nome);
  auto* l = new QHBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  auto* e = new QLabel(testo, p);
  e->setObjectName(QString(nome).replace(QStringLiteral("Panel"), QStringLiteral("Label")));
  e->setStyleSheet(QStringLiteral("color: #b00000"));
  l->addWidget(e);
  p->hide();
  if (etichetta) *etichetta = e;
  return p;
}

void TariffarioGiudiziarioForm::costruisciPagine() {
  for (const PaginaGiud& pg : kPagine) {
    QFormLayout* l = nullptr;
    QWidget* p = aggiungiPagina(QString::fromLatin1(pg.nome), &l);
    // The page just added is the last one, so this is its real index in PageControl. It must equal
    // the number in PaginaDiVoce, since lists are matched to items by it and the minimum and
    // maximum boxes are stored under it.
    const int indice = PageControl->count() - 1;
    for (const Ingresso& in : pg.ingressi) {
      const QString nome = QString::fromLatin1(in.nome), campo = QString::fromLatin1(in.campo);
      const QString didascalia = QString::fromUtf8(in.didascalia);
      switch (in.tipo) {
        case Tipo::Testo: campoTesto(l, p, nome, campo, didascalia); break;
        case Tipo::Spin: {
          auto* s = new QDoubleSpinBox(p);
          s->setObjectName(nome);
          s->setRange(in.minimo, in.massimo);
          s->setSuffix(QStringLiteral(" %"));
          l->addRow(didascalia, lega(s, campo));
          break;
        }
        case Tipo::Scelta:
          campoScelta(l, p, nome, campo, didascalia, QString::fromUtf8(in.valori).split(QLatin1Char('|')));
          break;
        case Tipo::Casella: campoCasella(l, p, nome, campo, didascalia); break;
        case Tipo::Lista: campoLista(l, p, nome, indice); break;
        case Tipo::Riquadri: campoRiquadri(l, p, nome, indice); break;
        case Tipo::Bilanci: campoBilanci(l, p, nome, didascalia); break;
      }
    }
  }
}

// A text field; amounts and counts with a limit get their warning and their check on exit.
void TariffarioGiudiziarioForm::campoTesto(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo,
                                           const QString& didascalia) {
  QLineEdit* e = editorTesto(p, nome);
  l->addRow(didascalia, lega(e, campo));
  // The part after the common prefix selects the fee check: cxDBTextEditANIMAL gives ANIMAL, which
  // is in kOnorari, so its panel becomes PanelWARNINGANIMAL. AggiornaValore finds that panel by
  // the same name.
  const QString suffisso = nome.mid(int(qstrlen("cxDBTextEdit")));
  if (std::find_if(std::begin(kOnorari), std::end(kOnorari), [&](const char* s) { return suffisso == QLatin1String(s); }) !=
      std::end(kOnorari)) {
    QWidget* avviso = pannelloAvviso(p, QStringLiteral("PanelWARNING") + suffisso, {});
    l->addRow(avviso);
    // Each edit has one warning in avvisoDi_. No edit appears both in kOnorari and in kLimiti; one
    // that did would have its first panel replaced by the second.
    avvisoDi_.insert(e, avviso);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { cxDBTextEditExit(e); });
  }
  for (const Limite& li : kLimiti)
    if (nome == QLatin1String(li.edit)) {
      QWidget* avviso = pannelloAvviso(p, QString::fromLatin1(li.pannello), testoLimite(li.limite));
      l->addRow(avviso);
      avvisoDi_.insert(e, avviso);
      connect(e, &QLineEdit::editingFinished, this, [this, e] { limiteValore(e); });
    }
  // These two use the same check as the fixed limits, but their text starts empty because the
  // limit depends on the entry chosen at the time.
  if (nome == QLatin1String("cxDBTextEditAVARIE") || nome == QLatin1String("cxDBTextEditEQUILIBRIO")) {
    const QString pannello = nome == QLatin1String("cxDBTextEditAVARIE") ? QStringLiteral("PanelAVARIE") : QStringLiteral("PanelEQUILIBRIO");
    QWidget* avviso = pannelloAvviso(p, pannello, {});
    l->addRow(avviso);
    avvisoDi_.insert(e, avviso);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { limiteValore(e); });
  }
  if (nome == QLatin1String("cxDBTextEditREPERTI") || nome == QLatin1String("cxDBTextEditREPERTIBALL"))
    connect(e, &QLineEdit::editingFinished, this, [this, e, nome] {
      // The edit is written to its field first, because the count is then read from NUM1. The
      // reduction applies to exhibits after the first, so a count of 1 or less returns without
      // touching the spin, while 2 enables it.
      if (shared::LegameCampo* b = shared::LegameCampo::di(e)) b->scrivi();
      if (num(QStringLiteral("NUM1")) <= 1) return;
      const char* spin = nome == QLatin1String("cxDBTextEditREPERTI") ? "cxDBSpinEditPERCARTE" : "cxDBSpinEditPERCBALISTICA";
      if (auto* s = findChild<QDoubleSpinBox*>(QLatin1String(spin))) s->setEnabled(true);
    });
}

void TariffarioGiudiziarioForm::campoScelta(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo,
                                            const QString& didascalia, const QStringList& valori) {
  QComboBox* c = sceltaFissa(p, nome, valori);
  l->addRow(didascalia, lega(c, campo));
  // Only this choice reacts to its value. The one on the ESTIMO page also offers Perizia, but
  // there it is simply stored.
  if (nome == QLatin1String("cxDBComboBoxPRESTAZIONI")) {
    QWidget* avviso = pannelloAvviso(p, QStringLiteral("PanelWARNINGPRESTAZIONI"),
                                     QStringLiteral("Per la perizia l'onorario è commisurato al tempo ritenuto necessario allo "
                                                    "svolgimento \ndell'incarico ed è determnato in base alle vacazioni."));
    l->addRow(avviso);
    // Perizia is paid by time, so the note appears and the amount edit is disabled; any other
    // choice hides the note and enables the edit again. The edit is looked up by name when the
    // text changes.
    connect(c, &QComboBox::currentTextChanged, this, [this, avviso](const QString& t) {
      const bool perizia = t == QLatin1String("Perizia");
      avviso->setVisible(perizia);
      if (auto* e = findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPINFORTUNIO"))) e->setEnabled(!perizia);
    });
  }
}

void TariffarioGiudiziarioForm::campoCasella(QFormLayout* l, QWidget* p, const QString& nome, const QString& campo,
                                             const QString& didascalia) {
  auto* c = new QCheckBox(didascalia, p);
  c->setObjectName(nome);
  // This box is wrapped in a panel of its own so that the row can be shown or hidden as one piece,
  // both by the public body box and by preparaVoce.
  if (nome == QLatin1String("cxDBCheckBox1")) {
    auto* commerciale = new QWidget(p);
    commerciale->setObjectName(QStringLiteral("PanelCOMMERCIALE"));
    auto* cl = new QHBoxLayout(commerciale);
    cl->setContentsMargins(0, 0, 0, 0);
    c->setParent(commerciale);
    cl->addWidget(c);
    l->addRow(commerciale);
  } else {
    l->addRow(c);
  }
  lega(c, campo);
  if (nome == QLatin1String("cxDBCheckBoxPUBBLICO"))
    connect(c, &QCheckBox::toggled, this, [this](bool pubblico) {
      // The panel is looked up when the box is toggled, since it does not exist yet when this
      // connection is made. The signal comes only on a change, so preparaVoce sets the starting
      // visibility itself.
      if (auto* w = findChild<QWidget*>(QStringLiteral("PanelCOMMERCIALE"))) w->setVisible(!pubblico);
    });
}

// The page's list of items; a click picks the item, a double click recomputes.
void TariffarioGiudiziarioForm::campoLista(QFormLayout* l, QWidget* p, const QString& nome, int indice) {
  QListWidget* lista = listaVoci(p, nome, [this](QListWidget* w) {
    // The row is kept in nNum, which picks the entry for the fee check and for the calculation.
    // Only the animal and medical lists need more on a single click, because their entry decides
    // whether the fee can be typed.
    nNum = w->currentRow();
    if (w->objectName() == QLatin1String("cxDBListBoxANIMALI") || w->objectName() == QLatin1String("cxDBListBoxMEDICOLEGALE"))
      AggiornaValore(w);
  });
  connect(lista, &QListWidget::itemDoubleClicked, this, [this, lista] { AggiornaValore(lista); });
  l->addRow(lista);
  // Finds the item that opens this page: the list on page 8 is stored for item 8. Items missing
  // from listaDiVoce_ are treated as having a single entry, at position 0.
  for (auto i = PaginaDiVoce().cbegin(); i != PaginaDiVoce().cend(); ++i)
    if (i.value() == indice) listaDiVoce_.insert(i.key(), lista);
}

// The lowest and highest fee of the page's item, shown read-only.
void TariffarioGiudiziarioForm::campoRiquadri(QFormLayout* l, QWidget* p, const QString& infisso, int indice) {
  QLineEdit* minimo = editorTesto(p, QStringLiteral("cxTextEdit") + infisso + QStringLiteral("ONORAMIN"));
  QLineEdit* massimo = editorTesto(p, QStringLiteral("cxTextEdit") + infisso + QStringLiteral("ONORAMAX"));
  minimo->setReadOnly(true);
  massimo->setReadOnly(true);
  l->addRow(QStringLiteral(" Onorario minimo:"), minimo);
  l->addRow(QStringLiteral(" Onorario massimo:"), massimo);
  // Stored by page index, because CalcolaTariffa fills the boxes of whichever page is current. A
  // page without such boxes has no pair here.
  riquadri_.insert(indice, {minimo, massimo});
}

// The number of balances and their grid.
void TariffarioGiudiziarioForm::campoBilanci(QFormLayout* l, QWidget* p, const QString& nome, const QString& didascalia) {
  // This spin is not bound with lega like the others. Its handler writes NUM3 and preparaVoce
  // loads it back, since a change of the number must also resize the grid.
  cxDBSpinEditNUM = new QSpinBox(p);
  cxDBSpinEditNUM->setObjectName(nome);
  cxDBSpinEditNUM->setRange(0, 99);
  l->addRow(didascalia, cxDBSpinEditNUM);
  connect(cxDBSpinEditNUM, &QSpinBox::valueChanged, this, &TariffarioGiudiziarioForm::cxDBSpinEditNUMPropertiesChange);
  cxGridBILANCIO = new QTableWidget(0, 2, p);
  cxGridBILANCIO->setObjectName(QStringLiteral("cxGridBILANCIO"));
  cxGridBILANCIO->setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Importo")});
  cxGridBILANCIO->setItemDelegateForColumn(1, new shared::DelegatoImporto(2, cxGridBILANCIO));
  cxGridBILANCIO->horizontalHeader()->hide();
  cxGridBILANCIO->horizontalHeader()->setStretchLastSection(true);
  cxGridBILANCIO->setMaximumHeight(130);
  l->addRow(cxGridBILANCIO);
}

bool TariffarioGiudiziarioForm::apriTabelleTariffa(QString* errore) {
  // The rate tables are loaded first, and if that fails the entries are not read. Both are needed:
  // voci_ feeds the lists and the fee checks, and the calculation takes the two together.
  return tabelle_.carica(sistema(), errore) && CaricaVociGiud(sistema(), &voci_, errore);
}

// Items in the map go to their own page. Of the others, a top-level item (padre is -1) gives 0 if
// it has children and its own number if not, and a lower one gives its parent's number. So item 2
// at the top with children gives 0, and item 9 under 2 gives 2.
int TariffarioGiudiziarioForm::paginaVoce(int id, int padre, bool figli) const {
  const auto p = PaginaDiVoce().constFind(id);
  if (p != PaginaDiVoce().cend()) return *p;
  if (padre == -1) return figli ? 0 : id;
  return padre;
}

bool TariffarioGiudiziarioForm::voceCalcolata(int id) const { return PaginaDiVoce().contains(id); }

// Returns null when the item has no entries. Otherwise nNum is held within the list, so -1,
// meaning no row selected, gives the first entry. Items without a list use entry 0, since nNum may
// still hold the row of an item opened before. The pointer leads into voci_ and lasts only while
// that is unchanged.
const VoceGiud* TariffarioGiudiziarioForm::voceCorrenteGiud(int id) const {
  const auto v = voci_.constFind(id);
  if (v == voci_.cend() || v->isEmpty()) return nullptr;
  return &v->at(qBound(0, listaDiVoce_.contains(id) ? nNum : 0, int(v->size()) - 1));
}

void TariffarioGiudiziarioForm::preparaVoce(int id, bool ripristinato) {
  // The stored text has to be compared before DESCRIZIONE1 is overwritten with the title further
  // down. If two entries have the same text, the later one wins; with no match the last entry
  // stays selected, and an empty list leaves nNum at -1.
  if (QListWidget* l = listaDiVoce_.value(id)) {
    l->clear();
    for (const VoceGiud& v : voci_.value(id)) l->addItem(v.descrizione);
    // The table is left on the item's last entry; a stored entry is found by its text.
    nNum = int(l->count()) - 1;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == testo(QStringLiteral("DESCRIZIONE1"))) nNum = i;
  }
  if (!ripristinato) {
    const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
    impostaCampo(QStringLiteral("DESCRIZIONE1"), minuscolo(id) ? titolo.toLower() : titolo);
  }
  const auto abilita = [this](const char* nome, bool si) {
    if (auto* w = findChild<QWidget*>(QLatin1String(nome))) w->setEnabled(si);
  };
  // The two reduction spins start disabled even for a restored calculation, and are enabled on
  // leaving the exhibit count when it is above 1. The animal and medical fees are disabled only
  // for a new calculation, until AggiornaValore finds an entry that allows them.
  if (id == 4) abilita("cxDBSpinEditPERCARTE", false);
  if (id == 6) abilita("cxDBSpinEditPERCBALISTICA", false);
  if (!ripristinato && id == 8) abilita("cxDBTextEditANIMAL", false);
  if (!ripristinato && id == 25) abilita("cxDBTextEditMEDICO", false);
  if (!ripristinato && id == 13) impostaCampo(QStringLiteral("LOGIC1"), false);
  // Read after LOGIC1 has been cleared for a new calculation, so the panel follows the value just
  // set and not an earlier one.
  if (id == 13)
    if (auto* w = findChild<QWidget*>(QStringLiteral("PanelCOMMERCIALE"))) w->setVisible(!flag(QStringLiteral("LOGIC1")));
  if (id == 17) {
    // The previous balance sheets live only while the item is edited.
    cxGridBILANCIO->setRowCount(0);
    // Signals are blocked because setting the spin to 0 would run its handler and write 0 over the
    // stored NUM3. The handler is called directly instead: with NUM3 at 3 it adds three rows with
    // empty amounts, and the spin is then set to 3 without a second run.
    const QSignalBlocker b(cxDBSpinEditNUM);
    cxDBSpinEditNUM->setValue(0);
    cxDBSpinEditNUMPropertiesChange(int(num(QStringLiteral("NUM3"))));
    cxDBSpinEditNUM->setValue(int(num(QStringLiteral("NUM3"))));
  }
  cxTextEditTOTALE->clear();
  cxTextEditTOTALE->setVisible(conTotale(id));
}

// Checks the fee in IMPORTO1 against the range of the current entry, both ends included. With a
// range of 100 to 300, 99 shows the minimum message, 100 and 300 hide the panel, and 301 shows the
// maximum message. It only warns: the value stays as typed. A fee edit added to kOnorari must be
// bound to IMPORTO1, the one field read here.
void TariffarioGiudiziarioForm::cxDBTextEditExit(QLineEdit* e) {
  if (shared::LegameCampo* b = shared::LegameCampo::di(e)) b->scrivi();
  QWidget* avviso = avvisoDi_.value(e);
  const VoceGiud* v = voceCorrenteGiud(voceCorrente());
  if (!avviso || !v) return;
  const double valore = num(QStringLiteral("IMPORTO1"));
  auto* etichetta = avviso->findChild<QLabel*>();
  const auto importo = [](double x) { return ImportoAScala(QStringLiteral("GIUDVOCI.IMPORTO1"), x); };
  if (v->importo1 > valore) {
    etichetta->setText(QStringLiteral(" L'onorario minimo non deve essere inferiore a ") + importo(v->importo1) + QStringLiteral(" Euro"));
    avviso->show();
  } else if (v->importo2 >= valore) {
    avviso->hide();
  } else {
    etichetta->setText(QStringLiteral(" L'onorario massimo non deve essere superiore a ") + importo(v->importo2) + QStringLiteral(" Euro"));
    avviso->show();
  }
}

// Works out the limit again at each exit, since for two of the edits it follows the entry in
// DESCRIZIONE1. With "Avarie comuni" it is 516456.90, with any other entry of that page 103291.38.
// The limit itself is allowed: 516456.90 hides the panel and 516456.91 shows it. The typed value
// is not changed.
void TariffarioGiudiziarioForm::limiteValore(QLineEdit* e) {
  if (shared::LegameCampo* b = shared::LegameCampo::di(e)) b->scrivi();
  QWidget* avviso = avvisoDi_.value(e);
  if (!avviso) return;
  const QString nome = e->objectName();
  const QString d1 = testo(QStringLiteral("DESCRIZIONE1"));
  double limite = 0;
  if (nome == QLatin1String("cxDBTextEditAVARIE"))
    limite = d1 == QLatin1String("Avarie comuni") ? 516456.90 : 103291.38;
  else if (nome == QLatin1String("cxDBTextEditEQUILIBRIO"))
    limite = d1 == QLatin1String("Accertamento di equilibrio tecnico finanziario di gestioni previdenziali") ? 25822844.95 : 51645689.91;
  else
    for (const Limite& l : kLimiti)
      if (nome == QLatin1String(l.edit)) limite = l.limite;
  if (auto* etichetta = avviso->findChild<QLabel*>()) etichetta->setText(testoLimite(limite));
  // The gross revenue edit is the only one checked here that is bound to IMPORTO2.
  const double valore = num(nome == QLatin1String("cxDBTextEditRICAVI") ? QStringLiteral("IMPORTO2") : QStringLiteral("IMPORTO1"));
  avviso->setVisible(valore > limite);
}

// Adds or removes rows at the bottom, so amounts already typed in the remaining rows are kept:
// going from 3 to 2 drops only the third. The description cell is made read-only, leaving just the
// amount to fill in.
void TariffarioGiudiziarioForm::cxDBSpinEditNUMPropertiesChange(int numero) {
  while (cxGridBILANCIO->rowCount() < numero) {
    const int r = cxGridBILANCIO->rowCount();
    cxGridBILANCIO->insertRow(r);
    auto* d = new QTableWidgetItem(QStringLiteral("Bilancio"));
    d->setFlags(d->flags() & ~Qt::ItemIsEditable);
    cxGridBILANCIO->setItem(r, 0, d);
    cxGridBILANCIO->setItem(r, 1, new QTableWidgetItem);
  }
  while (cxGridBILANCIO->rowCount() > numero) cxGridBILANCIO->removeRow(cxGridBILANCIO->rowCount() - 1);
  // Written only when it differs, so rebuilding the grid from the stored number in preparaVoce
  // does not modify the record.
  if (int(num(QStringLiteral("NUM3"))) != numero) impostaCampo(QStringLiteral("NUM3"), numero);
}

// Enables the fee edit only for the entries that include a written report. The texts are compared
// exactly, spelling and case included, so they must match the descriptions in the entries. Both
// edits are used without a null test and must exist under these names. For lists other than these
// two, only the post takes place.
void TariffarioGiudiziarioForm::AggiornaValore(QListWidget* l) {
  TableTARIFFARIOTEMP.post();
  const QString d1 = testo(QStringLiteral("DESCRIZIONE1"));
  if (l->objectName() == QLatin1String("cxDBListBoxMEDICOLEGALE")) {
    findChild<QLineEdit*>(QStringLiteral("cxDBTextEditMEDICO"))
        ->setEnabled(d1 == QLatin1String("Accertamenti su cadavere con relazione scritta") ||
                     d1 == QLatin1String("visite medico legali con relazione scritta"));
  } else if (l->objectName() == QLatin1String("cxDBListBoxANIMALI")) {
    findChild<QLineEdit*>(QStringLiteral("cxDBTextEditANIMAL"))
        ->setEnabled(d1 == QLatin1String("Esame nescroscopico con presentazione di relazione") ||
                     d1 == QLatin1String("Visita clinica con presentazione di relazione"));
    // A fee typed for the previous animal entry does not carry over. The field is cleared first,
    // then the bound controls are reloaded to show it, and the warning about the old amount is
    // hidden.
    impostaCampo(QStringLiteral("IMPORTO1"), 0);
    shared::CaricaLegami(this);
    if (auto* w = findChild<QWidget*>(QStringLiteral("PanelWARNINGANIMAL"))) w->hide();
  }
}

// Returns the fee, or nullopt when the calculation gives no result, a needed rate is not available
// or the line cannot be written. The boxes and the total are updated before the line is written,
// so they can show a result even if that last step fails.
std::optional<double> TariffarioGiudiziarioForm::CalcolaTariffa(int id) {
  InputGiud in;
  in.a = num(QStringLiteral("IMPORTO1"));
  in.b = num(QStringLiteral("IMPORTO2"));
  in.n = num(QStringLiteral("NUM1"));
  in.p = num(QStringLiteral("PERC1"));
  in.d1 = testo(QStringLiteral("DESCRIZIONE1"));
  in.d2 = testo(QStringLiteral("DESCRIZIONE2"));
  in.l1 = flag(QStringLiteral("LOGIC1"));
  in.l2 = flag(QStringLiteral("LOGIC2"));
  // The amount is passed on as the value of the work only for titles listed in TitoliGiud; for the
  // rest the value is 0.
  in.valore = TitoliGiud().contains(TableVOCI.value(QStringLiteral("TITOLO")).toString()) ? in.a : 0;
  in.posizione = listaDiVoce_.contains(id) ? nNum : 0;
  // Each row that has an amount cell adds one number, in grid order, so a cell left blank still
  // counts as a balance. Only item 17 uses the grid, which may hold rows from an earlier visit
  // when another item is open.
  if (id == 17)
    for (int r = 0; r < cxGridBILANCIO->rowCount(); ++r)
      if (QTableWidgetItem* i = cxGridBILANCIO->item(r, 1)) {
        double v = 0;
        shared::InterpretaNumero(i->text(), &v);
        in.bilanci.append(v);
      }
  const EsitoGiud e = CalcolaGiud(id, in, voci_, tabelle_);
  if (!e.calcolato || !tariffaDisponibile(e.mancante)) return std::nullopt;
  if (e.riquadri) {
    // A page without boxes gives a pair of null pointers, which is why each one is tested before
    // use.
    const auto r = riquadri_.value(PageControl->currentIndex());
    const auto importo = [](double x) { return ImportoAScala(QStringLiteral("GIUDTABELLE.IMPORTO1"), x); };
    if (r.first) r.first->setText(importo(e.riquadri->minimo));
    if (r.second) r.second->setText(importo(e.riquadri->massimo));
  }
  // The amount the line receives, rounded to the cent as the writer rounds it.
  cxTextEditTOTALE->setText(shared::FormattaNumero(2, false, shared::Arrotonda(2, e.onorario)) + QLatin1Char(' '));
  if (!scriviRisultati({in.d1, e.descrizione2}, e.onorario, e.testo, 2)) return std::nullopt;
  // The unrounded fee is returned: 123.456 appears as 123.46 in the total box, but the caller
  // receives 123.456.
  return e.onorario;
}

bool EseguiTariffarioGiudiziario(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioGiudiziarioForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
