/*
 * Composes a sheet of labels in a modeless window and prints it, or prints the labels of the
 * selected subjects from a small dialog. Both windows open the table of formats through
 * ApriFormatiEtichette and store each change of an editor in the current row at once. In the large
 * window, choosing a format loads its row into the editors and then fits foglio_ to its rows and
 * columns. The grid only mirrors foglio_, so each change of the sheet must be followed by a reset
 * of the model. Printing reads the format back from the table, not from the editors, which is why
 * pending changes are saved first.
 */
#include "subjects/prints/StampaEtichetteForm.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "subjects/prints/UscitaStampa.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace subjects::prints {

// The sheet's texts for the grid: one row per label row, one column per label.
class ModelloFoglio : public QAbstractTableModel {
 public:
  // The sheet is held by reference and no text is cached here, so the grid reads the current texts
  // each time it asks for data.
  ModelloFoglio(FoglioEtichette& f, QObject* padre) : QAbstractTableModel(padre), f_(f) {}
  // A valid parent means a cell, and cells have no children in a flat table; the same holds for
  // the columns.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : f_.righe(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : f_.colonne(); }
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if (!i.isValid() || (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole)) return {};
    // The line ends are converted on a copy for display; the text in the sheet keeps its own.
    return QString(f_.testo(i.row(), i.column())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
  // Announces that size and texts may both have changed. A reset makes the view forget its current
  // cell, so callers that want to keep it set it again afterwards.
  void ricarica() {
    beginResetModel();
    endResetModel();
  }

 private:
  FoglioEtichette& f_;
};

namespace {

// Becomes null by itself when the window is deleted on closing, so it never points to a destroyed
// window.
QPointer<StampaEtichetteForm> gFinestra;

// The position in this list is also the index in the size combo: 12 is found at index 3 and
// selects the fourth entry.
const QList<int>& dimensioniFont() {
  static const QList<int> d{6, 8, 10, 12, 14, 16, 18, 20, 24, 30};
  return d;
}

QComboBox* comboDimensioni(QWidget* padre) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QStringLiteral("ComboBoxFONTSIZE"));
  // The number travels as item data too, so the handlers write a number to FONTSIZE and not the
  // displayed text.
  for (int d : dimensioniFont()) c->addItem(QString::number(d), d);
  return c;
}

// Entry i of the combo is record i of the table, and the format handlers rely on this when they
// pass the combo's index to moveTo. Signals are blocked because clearing and the first insertion
// change the current index, which would select a format halfway through the refill.
void riempiFormati(QComboBox* c, db::Table& t) {
  const QSignalBlocker b(c);
  c->clear();
  for (int i = 0; i < t.recordCount(); ++i) c->addItem(t.valueAt(i, t.fieldIndex(QStringLiteral("NOME"))).toString());
}

// Builds the label text from the record the main subject table stands on at the moment of the
// call; empty when there is no main form or the table is closed.
QString testoSoggettoCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableSOGGETTI.isActive()) return {};
  RigaTabella r(m->TableSOGGETTI);
  r.setPosizione(m->TableSOGGETTI.recNo());
  return TestoEtichettaSoggetto(r);
}

// The labels follow the order of the selected keys, not that of the table. A key that gives a
// negative position is skipped, so the result can be shorter than the selection.
QStringList testiSelezionati(const SoggettiStampa& s) {
  QStringList testi;
  if (!s.soggetti) return testi;
  RigaTabella r(*s.soggetti);
  for (qint64 k : s.selezionati) {
    r.setPosizione(s.soggetti->positionOfKey(k));
    if (r.posizione() >= 0) testi << TestoEtichettaSoggetto(r);
  }
  return testi;
}

}  // namespace

// On success the table is open, holds at least one format and stands on the first. On failure the
// callers stop their setup; the user has been told why, except when there is no main form.
bool ApriFormatiEtichette(db::Table& formati) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  formati.close();
  formati.setSession(&m->SessionDATA);
  formati.setTableName(QStringLiteral("IMPOSTAZIONIETICHETTE"));
  QString errore;
  if (!formati.open(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire i formati delle etichette"), errore);
    return false;
  }
  // The editors work on a current row, so an empty table first receives one format with the
  // default values of FormatoEtichette.
  if (formati.isEmpty()) {
    FormatoEtichette f;
    f.nome = QLatin1String(FormatoStandard);
    formati.append();
    f.scriviIn(formati);
    if (!formati.post(&errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile creare il formato delle etichette"), errore);
      return false;
    }
  }
  formati.first();
  return true;
}

StampaEtichetteForm::StampaEtichetteForm(const SoggettiStampa& soggetti, QWidget* parent)
    : QDialog(parent), formati_(std::make_unique<db::Table>()) {
  setObjectName(QStringLiteral("StampaEtichetteForm"));
  setWindowTitle(QStringLiteral("Stampa etichette"));
  // The window deletes itself when closed, so it has to be created with new, as
  // MostraStampaEtichette does.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // The widgets come first: loading a format writes into the editors and resets the model, so all
  // of them must exist by then.
  costruisci();
  if (!ApriFormatiEtichette(*formati_)) return;
  // Loading the first format gives the sheet its rows and columns before the texts of the selected
  // subjects are put in.
  ricaricaFormati(0);
  foglio_.riempi(testiSelezionati(soggetti));
  modello_->ricarica();
  GridETICHETTE->setCurrentIndex(modello_->index(0, 0));
}

StampaEtichetteForm::~StampaEtichetteForm() = default;

// The order matters: the menu connects to the grid, the final layout takes in the picture and the
// grid, and colleghiEditori needs every editor. The form layout passed along has no parent until
// pulsanti places it in the window.
void StampaEtichetteForm::costruisci() {
  QFormLayout* editori = rigaFormato();
  editori->addRow(gruppiMisure());
  righeFoglio(editori);
  immagineFoglio();
  grigliaEtichette();
  menuEtichette();
  pulsanti(editori);
  colleghiEditori();
}

// The format chooser with its "Nuovo" link, the first row of the editors.
QFormLayout* StampaEtichetteForm::rigaFormato() {
  ComboBoxFORMATO = new QComboBox(this);
  ComboBoxFORMATO->setObjectName(QStringLiteral("ComboBoxFORMATO"));
  LinkNUOVO = new QPushButton(QStringLiteral("Nuovo"), this);
  LinkNUOVO->setObjectName(QStringLiteral("LinkNUOVO"));
  LinkNUOVO->setFlat(true);
  auto* editori = new QFormLayout;
  auto* riga = new QHBoxLayout;
  riga->addWidget(ComboBoxFORMATO, 1);
  riga->addWidget(LinkNUOVO);
  editori->addRow(QStringLiteral(" Formato etichetta:"), riga);
  return editori;
}

// The sheet's and the label's margins and the distances, one group each, in millimetres.
QHBoxLayout* StampaEtichetteForm::gruppiMisure() {
  // One measure. campo serves three times: as the field of the format table, as the key in misure
  // and as the end of the spin box's object name.
  struct Misura {
    const char* gruppo;
    const char* didascalia;
    const char* campo;
    double massimo;
    const char* suggerimento;
  };
  const Misura elenco[] = {
      {" Margini del foglio", " Sinistro:", "MARGINLEFT", 210, "Indicare il margine sinistro in millimetri"},
      {" Margini del foglio", " Superiore:", "MARGINTOP", 297, "Indicare il margine superiore in millimetri"},
      {" Margini singola etichetta", " Sinistro:", "INTERNALMARGINLEFT", 30, "Indicare il margine sinistro in millimetri"},
      {" Margini singola etichetta", " Superiore:", "INTERNALMARGINTOP", 30, "Indicare il margine superiore in millimetri"},
      {" Distanza fra le etichette", " Orizzontale:", "DISTANZAETICHETTEH", 210,
       "Indicare la distanza orizzontale fra le etichette in millimetri"},
      {" Distanza fra le etichette", " Verticale:", "DISTANZAETICHETTEV", 297,
       "Indicare la distanza verticale fra le etichette in millimetri"}};
  QGroupBox* gruppo = nullptr;
  QFormLayout* modulo = nullptr;
  auto* gruppi = new QHBoxLayout;
  for (const Misura& x : elenco) {
    // A new box starts when the title differs from that of the previous row, so measures of the
    // same group must stay next to each other. The six rows here give three boxes of two.
    if (!gruppo || gruppo->title() != QLatin1String(x.gruppo)) {
      gruppo = new QGroupBox(QLatin1String(x.gruppo), this);
      modulo = new QFormLayout(gruppo);
      gruppi->addWidget(gruppo);
    }
    auto* s = new QDoubleSpinBox(gruppo);
    s->setObjectName(QStringLiteral("SpinEdit") + QLatin1String(x.campo));
    s->setRange(0, x.massimo);
    s->setDecimals(2);
    s->setLocale(shared::LocaleItaliano());
    s->setToolTip(QString::fromUtf8(x.suggerimento));
    // Lets eventFilter see the keys typed here, to highlight the matching dimension in the
    // picture.
    s->installEventFilter(this);
    modulo->addRow(QLatin1String(x.didascalia), s);
    misure.insert(QLatin1String(x.campo), s);
    // The handler outlives the local array, so it captures the pointer to the string literal,
    // which stays valid, and not a reference to the row.
    const char* campo = x.campo;
    connect(s, &QDoubleSpinBox::valueChanged, this, [this, campo](double v) { scrivi(campo, v); });
  }
  return gruppi;
}

// Rows, labels per row, borders and font.
void StampaEtichetteForm::righeFoglio(QFormLayout* editori) {
  // Returns the plain QWidget pointer; the casts below restore the type just created.
  const auto nominato = [](QWidget* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
  };
  SpinEditNUMERORIGHE = static_cast<QSpinBox*>(nominato(new QSpinBox(this), QStringLiteral("SpinEditNUMERORIGHE")));
  // A new spin box holds 0, so a minimum of 1 changes its value at once, before any handler is
  // connected.
  SpinEditNUMERORIGHE->setRange(1, 999);
  SpinEditNUMEROCOLONNE = static_cast<QSpinBox*>(nominato(new QSpinBox(this), QStringLiteral("SpinEditNUMEROCOLONNE")));
  SpinEditNUMEROCOLONNE->setRange(1, 99);
  CheckBoxSTAMPABORDI = new QCheckBox(QStringLiteral("Stampa bordi"), this);
  CheckBoxSTAMPABORDI->setObjectName(QStringLiteral("CheckBoxSTAMPABORDI"));
  editori->addRow(QStringLiteral(" Numero righe:"), SpinEditNUMERORIGHE);
  auto* colonne = new QHBoxLayout;
  colonne->addWidget(SpinEditNUMEROCOLONNE);
  colonne->addWidget(CheckBoxSTAMPABORDI);
  editori->addRow(QStringLiteral(" Numero etichette per riga:"), colonne);
  ComboBoxFONTNAME = new QFontComboBox(this);
  ComboBoxFONTNAME->setObjectName(QStringLiteral("ComboBoxFONTNAME"));
  ComboBoxFONTSIZE = comboDimensioni(this);
  auto* font = new QHBoxLayout;
  font->addWidget(ComboBoxFONTNAME, 1);
  font->addWidget(ComboBoxFONTSIZE);
  editori->addRow(QStringLiteral(" Tipo e dimensione font:"), font);
}

// The picture of a sheet, which shows the dimension the focused editor sets.
void StampaEtichetteForm::immagineFoglio() {
  // The image is kept beside the pixmap, since it is both searched for the area under the mouse
  // and redrawn with the highlight.
  immagine_ = DisegnaFoglio();
  ImageFOGLIO = new QLabel(this);
  ImageFOGLIO->setObjectName(QStringLiteral("ImageFOGLIO"));
  ImageFOGLIO->setPixmap(QPixmap::fromImage(immagine_));
  // With the label exactly as large as the image, mouse positions in the label are also pixel
  // positions in the image.
  ImageFOGLIO->setFixedSize(immagine_.size());
  // Without tracking, moves would arrive only while a button is held, and the cursor and hint
  // would not follow the mouse.
  ImageFOGLIO->setMouseTracking(true);
  ImageFOGLIO->installEventFilter(this);
}

// The sheet's labels, one cell each.
void StampaEtichetteForm::grigliaEtichette() {
  modello_ = new ModelloFoglio(foglio_, this);
  GridETICHETTE = new QTableView(this);
  GridETICHETTE->setObjectName(QStringLiteral("cxGridETICHETTE"));
  GridETICHETTE->setModel(modello_);
  GridETICHETTE->horizontalHeader()->hide();
  GridETICHETTE->verticalHeader()->hide();
  GridETICHETTE->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  GridETICHETTE->verticalHeader()->setDefaultSectionSize(48);
  // Cells are not edited in place: F2 opens the text editor, while a double click fills or empties
  // the label.
  GridETICHETTE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridETICHETTE->setSelectionMode(QAbstractItemView::SingleSelection);
  GridETICHETTE->setWordWrap(true);
  GridETICHETTE->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The sheet's menu, its items also the window's shortcuts.
void StampaEtichetteForm::menuEtichette() {
  PopupMenuETICHETTE = new QMenu(this);
  PopupMenuETICHETTE->setObjectName(QStringLiteral("PopupMenuETICHETTE"));
  // Returns the action so that the caller can add a shortcut. It takes only members that return
  // nothing, so Stampa, which returns a bool, is connected separately below.
  const auto voce = [this](const char* nome, const QString& testo, void (StampaEtichetteForm::*f)()) {
    QAction* a = PopupMenuETICHETTE->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  voce("ActionNUOVOFORMATO", QStringLiteral("Nuovo formato"), &StampaEtichetteForm::NuovoFormato);
  voce("ActionRINOMINAFORMATO", QStringLiteral("Rinomina formato"), &StampaEtichetteForm::RinominaFormato);
  voce("ActionELIMINAFORMATO", QStringLiteral("Elimina Formato"), &StampaEtichetteForm::EliminaFormato);
  PopupMenuETICHETTE->addSeparator();
  voce("ActionMODIFICA", QStringLiteral("Modifica"), &StampaEtichetteForm::ModificaEtichetta)->setShortcut(Qt::Key_F2);
  voce("ActionPRELEVA", QStringLiteral("Preleva dati del soggetto selezionato"), &StampaEtichetteForm::PrelevaOSvuotaEtichetta);
  voce("ActionSVUOTATUTTE", QStringLiteral("Svuota il contenuto di tutte le etichette"), &StampaEtichetteForm::SvuotaTutte);
  PopupMenuETICHETTE->addSeparator();
  QAction* stampa = PopupMenuETICHETTE->addAction(QStringLiteral("Stampa"));
  stampa->setObjectName(QStringLiteral("ActionSTAMPA"));
  connect(stampa, &QAction::triggered, this, &StampaEtichetteForm::Stampa);
  // Adding the actions to the window as well makes F2 work while the menu is closed.
  addActions(PopupMenuETICHETTE->actions());
  connect(PopupMenuETICHETTE, &QMenu::aboutToShow, this, &StampaEtichetteForm::aggiornaMenu);
  connect(GridETICHETTE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuETICHETTE->popup(GridETICHETTE->viewport()->mapToGlobal(p)); });
  // The slot ignores the clicked index and works on the current cell, which the mouse press has
  // already moved there.
  connect(GridETICHETTE, &QAbstractItemView::doubleClicked, this, &StampaEtichetteForm::PrelevaOSvuotaEtichetta);
}

// The buttons, and the window's layout: editors and picture above, the sheet, the buttons.
void StampaEtichetteForm::pulsanti(QFormLayout* editori) {
  ButtonSTAMPA = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonSTAMPA->setObjectName(QStringLiteral("ButtonSTAMPA"));
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  connect(ButtonSTAMPA, &QPushButton::clicked, this, &StampaEtichetteForm::Stampa);
  // Closing passes through closeEvent, which saves the format before the window goes.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::close);

  auto* alto = new QHBoxLayout;
  alto->addLayout(editori, 1);
  alto->addWidget(ImageFOGLIO, 0, Qt::AlignTop);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  basso->addWidget(ButtonSTAMPA);
  basso->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addLayout(alto);
  l->addWidget(GridETICHETTE, 1);
  l->addLayout(basso);
  resize(1000, 620);
}

// Connected last, so that setting the ranges while building writes nothing to the format.
void StampaEtichetteForm::colleghiEditori() {
  connect(ComboBoxFORMATO, &QComboBox::currentIndexChanged, this, &StampaEtichetteForm::scegliFormato);
  connect(LinkNUOVO, &QPushButton::clicked, this, &StampaEtichetteForm::NuovoFormato);
  // The value is written first because CreaTabellaEtichette reads the number of rows from the
  // table and not from the editor. In the opposite order the sheet would keep the previous size.
  // The columns below work the same way.
  connect(SpinEditNUMERORIGHE, &QSpinBox::valueChanged, this, [this](int v) {
    scrivi("NUMERORIGHE", v);
    CreaTabellaEtichette();
  });
  connect(SpinEditNUMEROCOLONNE, &QSpinBox::valueChanged, this, [this](int v) {
    scrivi("NUMEROCOLONNE", v);
    CreaTabellaEtichette();
  });
  connect(CheckBoxSTAMPABORDI, &QCheckBox::toggled, this, [this](bool v) { scrivi("STAMPABORDI", v); });
  connect(ComboBoxFONTNAME, &QFontComboBox::currentFontChanged, this,
          [this](const QFont& f) { scrivi("FONTNAME", f.family()); });
  connect(ComboBoxFONTSIZE, &QComboBox::currentIndexChanged, this,
          [this] { scrivi("FONTSIZE", ComboBoxFONTSIZE->currentData()); });
}

// Reads the table again, refills the combo and selects the given record. The combo stays silent
// while its index is set, and scegliFormato is called directly: setting an index that is already
// current would emit nothing, and otherwise the format could be loaded twice.
void StampaEtichetteForm::ricaricaFormati(int posizione) {
  formati_->refresh();
  riempiFormati(ComboBoxFORMATO, *formati_);
  {
    const QSignalBlocker b(ComboBoxFORMATO);
    ComboBoxFORMATO->setCurrentIndex(posizione);
  }
  scegliFormato(posizione);
}

// A negative position means no format is selected. Pending changes are saved before the move
// because they belong to the row being left. The sheet is fitted after the editors are loaded,
// when caricando_ is down again.
void StampaEtichetteForm::scegliFormato(int posizione) {
  if (posizione < 0 || !formati_->isActive()) return;
  shared::SalvaDataSet(*formati_);
  formati_->moveTo(posizione);
  caricaEditor();
  CreaTabellaEtichette();
}

// Copies the current row into the editors. While caricando_ is up, scrivi and CreaTabellaEtichette
// return at once, so the change signals set off here neither write back to the row nor resize the
// sheet with each value.
void StampaEtichetteForm::caricaEditor() {
  caricando_ = true;
  const FormatoEtichette f = FormatoEtichette::daTabella(*formati_);
  const double valori[] = {f.margineSinistro,        f.margineSuperiore, f.margineInternoSinistro,
                           f.margineInternoSuperiore, f.distanzaH,        f.distanzaV};
  // Paired with valori by position: index 4 puts distanzaH into the DISTANZAETICHETTEH editor.
  // Both arrays must change together, and each name must be a key of misure, because the lookup is
  // used without a null test.
  const char* const campi[] = {"MARGINLEFT", "MARGINTOP", "INTERNALMARGINLEFT", "INTERNALMARGINTOP", "DISTANZAETICHETTEH",
                               "DISTANZAETICHETTEV"};
  for (int i = 0; i < 6; ++i) misure.value(QLatin1String(campi[i]))->setValue(valori[i]);
  SpinEditNUMERORIGHE->setValue(f.righe);
  SpinEditNUMEROCOLONNE->setValue(f.colonne);
  CheckBoxSTAMPABORDI->setChecked(f.bordi);
  ComboBoxFONTNAME->setCurrentFont(QFont(f.font));
  // A size missing from the list gives -1, which max turns into 0: a stored 11 is shown as 6. The
  // row keeps its 11, since nothing is written during loading.
  ComboBoxFONTSIZE->setCurrentIndex(std::max(0, int(dimensioniFont().indexOf(f.dimensioneFont))));
  caricando_ = false;
}

// The one way by which the editors change the format. It does nothing while a row is being loaded
// or when there is no row to write to. Edit mode is entered only from Browse, so a change already
// in progress goes on.
void StampaEtichetteForm::scrivi(const char* campo, const QVariant& valore) {
  if (caricando_ || !formati_->isActive() || formati_->isEmpty()) return;
  if (formati_->state() == db::DataSetState::Browse) formati_->edit();
  formati_->setValue(QLatin1String(campo), valore);
  // What the user sets reaches the format at once.
  shared::SalvaDataSet(*formati_);
}

// Fits the sheet to the current format, columns first and then rows. impostaRighe receives the
// question as a function, so the sheet leaves the decision about the contents of a removed row to
// the user.
void StampaEtichetteForm::CreaTabellaEtichette() {
  if (caricando_) return;
  const FormatoEtichette f = FormatoEtichette::daTabella(*formati_);
  foglio_.impostaColonne(f.colonne);
  foglio_.impostaRighe(f.righe, [] {
    return shared::ChiediConferma(
        QStringLiteral("La riga che si sta eleminando non è vuota. Spostare il contenuto nella riga precedente?"));
  });
  modello_->ricarica();
}

// Runs each time the menu is about to open. The same item fills an empty label and empties a full
// one, so its text follows the test that PrelevaOSvuotaEtichetta makes. Without a current cell it
// offers to fill.
void StampaEtichetteForm::aggiornaMenu() {
  const QModelIndex i = GridETICHETTE->currentIndex();
  const bool piena = i.isValid() && !foglio_.testo(i.row(), i.column()).isEmpty();
  findChild<QAction*>(QStringLiteral("ActionPRELEVA"))
      ->setText(piena ? QStringLiteral("Svuota etichetta selezionata") : QStringLiteral("Preleva dati del soggetto selezionato"));
  findChild<QAction*>(QStringLiteral("ActionELIMINAFORMATO"))->setEnabled(formati_->recordCount() > 1);
}

void StampaEtichetteForm::NuovoFormato() {
  const std::optional<QString> nome =
      shared::ChiediTesto(QStringLiteral("Inserire nuovo formato"), QStringLiteral("Digitare il nome del nuovo formato"));
  if (!nome || nome->isEmpty()) return;
  // Appending leaves the current row, so its changes are stored first.
  shared::SalvaDataSet(*formati_);
  FormatoEtichette f;
  f.nome = *nome;
  formati_->append();
  f.scriviIn(*formati_);
  QString errore;
  if (!formati_->post(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare il formato delle etichette"), errore);
    return;
  }
  // Selects the last position after the reload: with three formats in the table, index 2.
  ricaricaFormati(formati_->recordCount() - 1);
}

// A cancelled question returns no value and changes nothing. The new name is written through
// scrivi, and the position is remembered beforehand because the reload rebuilds the combo.
void StampaEtichetteForm::RinominaFormato() {
  const std::optional<QString> nome = shared::ChiediTesto(QStringLiteral("Rinomina"), QStringLiteral("Digitare il nuovo nome del formato"),
                                                          formati_->text(QStringLiteral("NOME")));
  if (!nome) return;
  const int posizione = ComboBoxFORMATO->currentIndex();
  scrivi("NOME", *nome);
  ricaricaFormati(posizione);
}

void StampaEtichetteForm::EliminaFormato() {
  // Repeats the menu's condition, so that one format is left whichever way the command arrives.
  if (formati_->recordCount() <= 1) return;
  if (!shared::ChiediConferma(QStringLiteral("Eliminare il formato selezionato?"))) return;
  QString errore;
  if (!formati_->remove(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il formato delle etichette"), errore);
    return;
  }
  // The count is already the reduced one: deleting one of four formats leaves three and selects
  // index 2.
  ricaricaFormati(formati_->recordCount() - 1);
}

void StampaEtichetteForm::ModificaEtichetta() {
  const QModelIndex i = GridETICHETTE->currentIndex();
  if (!i.isValid()) return;
  const QString prima = foglio_.testo(i.row(), i.column());
  const QString dopo = shared::EseguiRovivEditor(QStringLiteral("Modifica etichetta"), prima, true);
  // An unchanged text needs neither a write nor a reset of the grid.
  if (dopo == prima) return;
  foglio_.setTesto(i.row(), i.column(), dopo);
  modello_->ricarica();
  // The reset has dropped the current cell; the index taken at the start brings the user back to
  // it.
  GridETICHETTE->setCurrentIndex(i);
}

// An empty label receives the data of the subject current in the main table, which may differ from
// those selected when the window opened; a full one is emptied. Both need a confirmation, and a
// refusal leaves sheet and grid untouched.
void StampaEtichetteForm::PrelevaOSvuotaEtichetta() {
  const QModelIndex i = GridETICHETTE->currentIndex();
  if (!i.isValid()) return;
  if (foglio_.testo(i.row(), i.column()).isEmpty()) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m || !m->TableSOGGETTI.isActive() || m->TableSOGGETTI.isEmpty()) return;
    const QString nome = Unisci(m->TableSOGGETTI.text(QStringLiteral("COGNOME-RAGSOC")), m->TableSOGGETTI.text(QStringLiteral("NOME")));
    if (!shared::ChiediConfermaOK(QStringLiteral("Inserire i dati di ") + nome.toUpper() +
                                  QStringLiteral(" nell'etichetta selezionata?")))
      return;
    foglio_.setTesto(i.row(), i.column(), testoSoggettoCorrente());
  } else {
    if (!shared::ChiediConfermaOK(QStringLiteral("Annullare l'etichetta selezionata?"))) return;
    foglio_.setTesto(i.row(), i.column(), QString());
  }
  modello_->ricarica();
  GridETICHETTE->setCurrentIndex(i);
}

void StampaEtichetteForm::SvuotaTutte() {
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare completamente tutti i dati inseriti?"))) return;
  // Read before the reset, which clears the current cell.
  const QModelIndex i = GridETICHETTE->currentIndex();
  foglio_.svuota();
  modello_->ricarica();
  GridETICHETTE->setCurrentIndex(i);
}

// Saves the format, fits the sheet to it and only then composes the page, so that the measures and
// the grid of texts come from the same row. Returns the outcome of writing and opening the print.
bool StampaEtichetteForm::Stampa() {
  shared::SalvaDataSet(*formati_);
  CreaTabellaEtichette();
  return ScriviEApriStampa(PaginaEtichette(FormatoEtichette::daTabella(*formati_), foglio_), QStringLiteral("Stampa etichette"));
}

// Moves the focus to the editor of the area and redraws the picture with that area marked. An area
// without data is ignored. The label shows a pixmap made from immagine_, so it must be given a new
// one after each change of the image.
void StampaEtichetteForm::EvidenziaAreaFoglio(AreaFoglio area) {
  const DatiAreaFoglio* d = DatiArea(area);
  if (!d) return;
  if (QDoubleSpinBox* e = misure.value(QLatin1String(d->campo))) e->setFocus();
  evidenzia_.evidenzia(immagine_, area);
  ImageFOGLIO->setPixmap(QPixmap::fromImage(immagine_));
}

// Serves the picture and the six measure editors. Over the picture, a move sets cursor and hint,
// and a left press marks the area; in an editor, a key marks the area whose field it edits. Every
// event still goes on to QDialog, so the key also reaches the spin box.
bool StampaEtichetteForm::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == ImageFOGLIO) {
    if (evento->type() == QEvent::MouseMove) {
      const AreaFoglio a = AreaFoglioInPunto(immagine_, static_cast<QMouseEvent*>(evento)->position().toPoint());
      const DatiAreaFoglio* d = DatiArea(a);
      ImageFOGLIO->setCursor(d ? Qt::PointingHandCursor : Qt::ArrowCursor);
      ImageFOGLIO->setToolTip(d ? QString::fromUtf8(d->suggerimento) : QString());
    } else if (evento->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(evento);
      const AreaFoglio a = AreaFoglioInPunto(immagine_, m->position().toPoint());
      if (m->button() == Qt::LeftButton && a != AreaFoglio::Nessuna) EvidenziaAreaFoglio(a);
    }
  } else if (evento->type() == QEvent::KeyPress) {
    for (const DatiAreaFoglio& d : AreeFoglio())
      if (oggetto == misure.value(QLatin1String(d.campo))) {
        EvidenziaAreaFoglio(d.area);
        break;
      }
  }
  return QDialog::eventFilter(oggetto, evento);
}

void StampaEtichetteForm::closeEvent(QCloseEvent* evento) {
  shared::SalvaDataSet(*formati_);
  QDialog::closeEvent(evento);
}

// While a window is visible the call does nothing, and the labels being composed there are kept,
// even if other subjects are passed.
void MostraStampaEtichette(const SoggettiStampa& soggetti) {
  if (gFinestra && gFinestra->isVisible()) return;
  shared::DatiMainForm* m = shared::MainForm();
  gFinestra = new StampaEtichetteForm(soggetti, m ? m->finestra : nullptr);
  // Changing a window flag can hide the widget, so it comes before show.
  gFinestra->setWindowFlag(Qt::Window);
  gFinestra->show();
}

// Null before the first opening and again once the closed window has been deleted.
StampaEtichetteForm* FinestraEtichette() { return gFinestra.data(); }

StampaEtichetteSelezioneForm::StampaEtichetteSelezioneForm(const SoggettiStampa& soggetti, QWidget* parent)
    : QDialog(parent), formati_(std::make_unique<db::Table>()), soggetti_(soggetti) {
  setObjectName(QStringLiteral("StampaEtichetteSelezioneForm"));
  setWindowTitle(QStringLiteral("Stampa etichette dei soggetti selezionati"));
  ComboBoxFORMATO = new QComboBox(this);
  ComboBoxFORMATO->setObjectName(QStringLiteral("ComboBoxFORMATO"));
  ComboBoxFONTNAME = new QFontComboBox(this);
  ComboBoxFONTNAME->setObjectName(QStringLiteral("ComboBoxFONTNAME"));
  ComboBoxFONTSIZE = comboDimensioni(this);
  ButtonSTAMPA = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonSTAMPA->setObjectName(QStringLiteral("ButtonSTAMPA"));
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  auto* modulo = new QFormLayout;
  modulo->addRow(QStringLiteral(" Formato etichetta:"), ComboBoxFORMATO);
  auto* font = new QHBoxLayout;
  font->addWidget(ComboBoxFONTNAME, 1);
  font->addWidget(ComboBoxFONTSIZE);
  modulo->addRow(QStringLiteral(" Tipo e dimensione font:"), font);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  basso->addWidget(ButtonSTAMPA);
  basso->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addLayout(modulo);
  l->addLayout(basso);
  connect(ButtonSTAMPA, &QPushButton::clicked, this, &StampaEtichetteSelezioneForm::Stampa);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  // Returning here leaves the editors' handlers unconnected, so they never write to a table that
  // failed to open.
  if (!ApriFormatiEtichette(*formati_)) return;
  riempiFormati(ComboBoxFORMATO, *formati_);
  // Loads the font of the current format with both combos silent; otherwise showing the values
  // would write them back. It captures only this, so the copy held by the connection below stays
  // usable after the constructor ends.
  const auto carica = [this] {
    const FormatoEtichette f = FormatoEtichette::daTabella(*formati_);
    const QSignalBlocker a(ComboBoxFONTNAME), b(ComboBoxFONTSIZE);
    ComboBoxFONTNAME->setCurrentFont(QFont(f.font));
    ComboBoxFONTSIZE->setCurrentIndex(std::max(0, int(dimensioniFont().indexOf(f.dimensioneFont))));
  };
  ComboBoxFORMATO->setCurrentIndex(0);
  carica();
  // The selector's handler only after the first format is chosen.
  connect(ComboBoxFORMATO, &QComboBox::currentIndexChanged, this, [this, carica](int i) {
    // Changes are stored before moveTo leaves their row; the editors are then loaded from the new
    // one.
    shared::SalvaDataSet(*formati_);
    formati_->moveTo(i);
    carica();
  });
  // The font chosen here is stored in the format itself, so it also applies the next time that
  // format is used, in the other window too.
  const auto scrivi = [this](const char* campo, const QVariant& v) {
    if (formati_->state() == db::DataSetState::Browse) formati_->edit();
    formati_->setValue(QLatin1String(campo), v);
    shared::SalvaDataSet(*formati_);
  };
  connect(ComboBoxFONTNAME, &QFontComboBox::currentFontChanged, this, [scrivi](const QFont& f) { scrivi("FONTNAME", f.family()); });
  connect(ComboBoxFONTSIZE, &QComboBox::currentIndexChanged, this,
          [this, scrivi] { scrivi("FONTSIZE", ComboBoxFONTSIZE->currentData()); });
}

StampaEtichetteSelezioneForm::~StampaEtichetteSelezioneForm() = default;

// The texts are gathered at the moment of printing from the subjects held by the dialog, and
// PagineEtichette spreads them over the pages. The dialog closes whatever the outcome, which is
// returned to the caller.
bool StampaEtichetteSelezioneForm::Stampa() {
  ButtonSTAMPA->setEnabled(false);
  shared::SalvaDataSet(*formati_);
  const bool ok = ScriviEApriStampa(PagineEtichette(FormatoEtichette::daTabella(*formati_), testiSelezionati(soggetti_)),
                                    QStringLiteral("Stampa etichette dei soggetti selezionati"));
  accept();
  return ok;
}

// Modal, and on the stack: exec returns only when the dialog is closed, unlike the label window
// above, which stays open beside the main one.
void EseguiStampaEtichetteSelezione(const SoggettiStampa& soggetti) {
  shared::DatiMainForm* m = shared::MainForm();
  StampaEtichetteSelezioneForm f(soggetti, m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace subjects::prints
