/*
 * Runs a four-page wizard that turns lines of text, from a file or the clipboard, into subjects.
 * The member procedura holds the state the pages share: the raw lines, the values split from them
 * and the list of fields with their sizes and destinations. The grids' models read it through
 * callbacks, so after a new split ricostruisciAnteprima must rebuild the preview columns. avanti
 * moves from the kind of text to the split, then to the field map, and at the end calls importa,
 * which passes the mapped fields to ImportaSoggettiDaTesto. EseguiImportaTXT reads the file before
 * the form exists.
 */
#include "subjects/imports/ImportaTXT.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "subjects/imports/ModelloElenco.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace subjects::imports {

namespace {

// The target column: a fixed list of the subject's fields, empty for "not imported".
class DelegatoDestinazione : public QStyledItemDelegate {
 public:
  // The list is kept by pointer, not copied, so it must live as long as the delegate is used. The
  // form passes its own member destinazioni_.
  DelegatoDestinazione(const QStringList* voci, QObject* parent) : QStyledItemDelegate(parent), voci_(voci) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("ComboBoxCAMPODESTINAZIONE"));
    c->addItem(QString());
    c->addItems(*voci_);
    return c;
  }
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
    auto* c = static_cast<QComboBox*>(editor);
    // findText gives -1 for text that is not in the list, and qMax turns it into 0, the blank
    // entry added first. A column not mapped yet therefore opens on the blank choice.
    c->setCurrentIndex(qMax(0, c->findText(indice.data().toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override {
    // The text reaches the edit function that avanti gives to the destination column, where a name
    // outside the list is refused.
    modello->setData(indice, static_cast<QComboBox*>(editor)->currentText());
  }

 private:
  const QStringList* voci_;
};

QRadioButton* radio(const char* nome, const QString& testo, QWidget* parent) {
  auto* r = new QRadioButton(testo, parent);
  r->setObjectName(QLatin1String(nome));
  return r;
}

QTableView* griglia(const char* nome, QWidget* parent) {
  auto* g = new QTableView(parent);
  g->setObjectName(QLatin1String(nome));
  return g;
}

}  // namespace

// The table is not owned and may be null: the list of destinations then stays empty, and importa
// uses the program's own data session. righeFile counts just when the clipboard is not the source.
ImportaTXTForm::ImportaTXTForm(db::Table* soggetti, const QString& fileName, bool clipBoard, QStringList righeFile,
                               QWidget* parent)
    : QDialog(parent), cFileName(fileName), lClipBoard(clipBoard), TableSOGGETTI(soggetti) {
  setObjectName(QStringLiteral("ImportaTXTForm"));
  setWindowTitle(QStringLiteral("Importazione guidata testo"));
  // The lines: the clipboard without its empty lines, or the file with them.
  procedura = ProceduraTesto(lClipBoard ? RigheAppunti(QApplication::clipboard()->text()) : std::move(righeFile));
  // The destinations come from the table's actual definition, so they follow the archive's real
  // fields. If it cannot be read, the list stays empty and the combo offers the blank entry alone.
  if (TableSOGGETTI && TableSOGGETTI->session()) {
    db::TableDef def;
    if (TableSOGGETTI->session()->describeTable(QStringLiteral("SOGGETTI"), &def)) destinazioni_ = CampiDestinazione(def);
  }
  // Comes last, because the pages built here read procedura and keep the address of destinazioni_.
  costruisci();
}

ImportaTXTForm::~ImportaTXTForm() = default;

void ImportaTXTForm::costruisci() {
  PageControlMAIN = new QStackedWidget(this);
  PageControlMAIN->setObjectName(QStringLiteral("PageControlMAIN"));
  QWidget* p0 = paginaTipo();
  QWidget* p1 = paginaDelimitati();
  QWidget* p2 = paginaLarghezzaFissa();
  QWidget* p3 = paginaAssociazione();
  // The order of adding sets the page numbers 0 to 3, which avanti, indietro and the delimiter
  // handlers compare as plain numbers; a page put in between would shift them. Adding a page also
  // gives it its parent, as the pages are created without one.
  for (QWidget* p : {p0, p1, p2, p3}) PageControlMAIN->addWidget(p);
  pulsanti();
}

// Page 0: kind, raw lines, start row and column count.
QWidget* ImportaTXTForm::paginaTipo() {
  auto* p0 = new QWidget;
  p0->setObjectName(QStringLiteral("TabSheetTIPO"));
  auto* l0 = new QVBoxLayout(p0);
  auto* nome = new QFormLayout;
  TextEditNOMEFILE = new QLineEdit(cFileName, p0);
  TextEditNOMEFILE->setObjectName(QStringLiteral("TextEditNOMEFILE"));
  TextEditNOMEFILE->setReadOnly(true);
  nome->addRow(QStringLiteral("Nome file:"), TextEditNOMEFILE);
  l0->addLayout(nome);
  auto* tipo = new QGroupBox(QStringLiteral("Tipo dati originali"), p0);
  auto* lt = new QVBoxLayout(tipo);
  RadioButtonDELIMITATI = radio("RadioButtonDELIMITATI", QStringLiteral("Delimitati"), tipo);
  RadioButtonLARGHEZZAFISSA = radio("RadioButtonLARGHEZZAFISSA", QStringLiteral("Larghezza fissa"), tipo);
  RadioButtonDELIMITATI->setChecked(true);
  lt->addWidget(RadioButtonDELIMITATI);
  lt->addWidget(new QLabel(QStringLiteral("I campi sono separati da caratteri quali virgole o tabulazioni"), tipo));
  lt->addWidget(RadioButtonLARGHEZZAFISSA);
  lt->addWidget(new QLabel(QStringLiteral("I campi sono allineati in colonne"), tipo));
  l0->addWidget(tipo);
  auto* numeri = new QFormLayout;
  SpinEditRIGA = new QSpinBox(p0);
  SpinEditRIGA->setObjectName(QStringLiteral("SpinEditRIGA"));
  // Rows are counted from 1 for the user, and the number goes to procedura.avanti unchanged.
  SpinEditRIGA->setRange(1, 100000);
  SpinEditNCOLONNE = new QSpinBox(p0);
  SpinEditNCOLONNE->setObjectName(QStringLiteral("SpinEditNCOLONNE"));
  SpinEditNCOLONNE->setRange(1, 100000);
  SpinEditNCOLONNE->setEnabled(false);
  numeri->addRow(QStringLiteral("Inizia ad importare alla riga:"), SpinEditRIGA);
  numeri->addRow(QStringLiteral("Numero colonne:"), SpinEditNCOLONNE);
  l0->addLayout(numeri);
  GridRIGHE = griglia("GridRIGHE", p0);
  // The model asks procedura for its size and text at each call. value(r) gives an empty string
  // for a row out of range, where indexing would not be allowed.
  modelloRighe_ = new ModelloElenco([this] { return int(procedura.righe().size()); }, this);
  modelloRighe_->impostaColonne({{QStringLiteral("RIGA"), 600, [this](int r, int ruolo) {
                                    return ruolo == Qt::DisplayRole ? QVariant(procedura.righe().value(r)) : QVariant();
                                  }, {}}});
  ImpostaGriglia(GridRIGHE, modelloRighe_, true);
  l0->addWidget(GridRIGHE, 1);
  // The column count has a use just for fixed-width text, so the box follows that radio button.
  connect(RadioButtonLARGHEZZAFISSA, &QRadioButton::toggled, SpinEditNCOLONNE, &QWidget::setEnabled);
  return p0;
}

// Page 1: delimiters and the split preview.
QWidget* ImportaTXTForm::paginaDelimitati() {
  auto* p1 = new QWidget;
  p1->setObjectName(QStringLiteral("TabSheetDELIMITATI"));
  auto* l1 = new QVBoxLayout(p1);
  auto* delim = new QGroupBox(QStringLiteral("Delimitatori:"), p1);
  auto* ld = new QHBoxLayout(delim);
  RadioButtonTABULAZIONE = radio("RadioButtonTABULAZIONE", QStringLiteral("Tabulazione"), delim);
  RadioButtonVIRGOLA = radio("RadioButtonVIRGOLA", QStringLiteral("Virgola"), delim);
  RadioButtonPUNTOEVIRGOLA = radio("RadioButtonPUNTOEVIRGOLA", QStringLiteral("Punto e virgola"), delim);
  RadioButtonSPAZIO = radio("RadioButtonSPAZIO", QStringLiteral("Spazio"), delim);
  RadioButtonALTRO = radio("RadioButtonALTRO", QStringLiteral("Altro"), delim);
  RadioButtonTABULAZIONE->setChecked(true);
  TextEditALTRO = new QLineEdit(delim);
  TextEditALTRO->setObjectName(QStringLiteral("TextEditALTRO"));
  TextEditALTRO->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(RadioButtonTABULAZIONE), static_cast<QWidget*>(RadioButtonVIRGOLA),
                     static_cast<QWidget*>(RadioButtonPUNTOEVIRGOLA), static_cast<QWidget*>(RadioButtonSPAZIO),
                     static_cast<QWidget*>(RadioButtonALTRO), static_cast<QWidget*>(TextEditALTRO)})
    ld->addWidget(w);
  l1->addWidget(delim);
  auto* qual = new QFormLayout;
  ComboBoxQUALIFICATORE = new QComboBox(p1);
  ComboBoxQUALIFICATORE->setObjectName(QStringLiteral("ComboBoxQUALIFICATORE"));
  ComboBoxQUALIFICATORE->addItems({QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("NESSUNO")});
  ComboBoxQUALIFICATORE->setCurrentIndex(2);
  qual->addRow(QStringLiteral("Qualificatore di testo:"), ComboBoxQUALIFICATORE);
  l1->addLayout(qual);
  // One model serves the previews of both page 1 and page 2. It is attached to the two grids by
  // ricostruisciAnteprima, once there are columns to show.
  modelloValori_ = new ModelloElenco([this] { return int(procedura.valori.righe.size()); }, this);
  GridDELIMITATI = griglia("GridDELIMITATI", p1);
  l1->addWidget(GridDELIMITATI, 1);
  // Connected after the initial choices were made above, so setting them does not start a split
  // while the form is still being built. A change of choice emits toggled twice, for the button
  // going off and for the one going on; the test on acceso lets just the second through.
  for (QRadioButton* r : {RadioButtonTABULAZIONE, RadioButtonVIRGOLA, RadioButtonPUNTOEVIRGOLA, RadioButtonSPAZIO, RadioButtonALTRO})
    connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
      if (acceso) delimitatoreCambiato();
    });
  connect(ComboBoxQUALIFICATORE, &QComboBox::currentIndexChanged, this, &ImportaTXTForm::delimitatoreCambiato);
  // Typing a custom delimiter splits again at each change, but an emptied box is ignored and the
  // last preview stays, since there would be nothing to split on.
  connect(TextEditALTRO, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.isEmpty() && PageControlMAIN->currentIndex() == 1) {
      procedura.delimitatore = delimitatore();
      procedura.dividi();
      ricostruisciAnteprima();
    }
  });
  return p1;
}

// Page 2: the widths and the cut preview.
QWidget* ImportaTXTForm::paginaLarghezzaFissa() {
  auto* p2 = new QWidget;
  p2->setObjectName(QStringLiteral("TabSheetLARGHEZZAFISSA"));
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(new QLabel(QStringLiteral("Indicare la dimensione dei campi del file di origine"), p2));
  modelloCampi_ = new ModelloElenco([this] { return int(procedura.campi.size()); }, this);
  GridDIMENSIONI = griglia("GridDIMENSIONI", p2);
  GridLARGHEZZAFISSA = griglia("GridLARGHEZZAFISSA", p2);
  l2->addWidget(GridDIMENSIONI, 1);
  l2->addWidget(GridLARGHEZZAFISSA, 2);
  return p2;
}

// Page 3: the map and the categories.
QWidget* ImportaTXTForm::paginaAssociazione() {
  auto* p3 = new QWidget;
  p3->setObjectName(QStringLiteral("TabSheetASSOCIAZIONE"));
  auto* l3 = new QVBoxLayout(p3);
  l3->addWidget(new QLabel(QStringLiteral("Selezionare l'associazione di campi"), p3));
  GridASSOCIAZIONE = griglia("GridASSOCIAZIONE", p3);
  // Column 1 is the destination column in the layout avanti sets for this page. Moving it there
  // means changing this number too.
  GridASSOCIAZIONE->setItemDelegateForColumn(1, new DelegatoDestinazione(&destinazioni_, GridASSOCIAZIONE));
  GridASSOCIAZIONE->setEditTriggers(QAbstractItemView::AllEditTriggers);
  l3->addWidget(GridASSOCIAZIONE, 1);
  l3->addWidget(new QLabel(QStringLiteral("Importa soggetti come:"), p3));
  CheckComboBoxTIPOLOGIA = new QListWidget(p3);
  CheckComboBoxTIPOLOGIA->setObjectName(QStringLiteral("CheckComboBoxTIPOLOGIA"));
  CheckComboBoxTIPOLOGIA->setMaximumHeight(110);
  // The groups but the first (all subjects), by their singular name; the first checked.
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableGRUPPI.isActive()) {
    // This is the main window's own table, not a copy, so the loop moves its current record. The
    // position is saved first and put back afterwards, or the main window would be left at the end
    // of its groups.
    db::Table& g = m->TableGRUPPI;
    const int posizione = g.recNo();
    // Counts the records so that the first is skipped: with groups A, B and C the list gets B and
    // C, and the loop below ticks B.
    int n = 0;
    for (g.first(); !g.isEmpty() && !g.eof(); g.next())
      if (n++ > 0) CheckComboBoxTIPOLOGIA->addItem(g.text(QStringLiteral("DESCRIZIONESINGOLARE")));
    if (posizione >= 0) g.moveTo(posizione);
  }
  for (int i = 0; i < CheckComboBoxTIPOLOGIA->count(); ++i) {
    QListWidgetItem* voce = CheckComboBoxTIPOLOGIA->item(i);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
  }
  l3->addWidget(CheckComboBoxTIPOLOGIA);
  return p3;
}

// The wizard's buttons under the pages.
void ImportaTXTForm::pulsanti() {
  ButtonINDIETRO = NuovoPulsante("ButtonINDIETRO", QStringLiteral("<< Indietro"), this);
  ButtonINDIETRO->setEnabled(false);
  ButtonAVANTI = NuovoPulsante("ButtonAVANTI", QStringLiteral("Avanti >>"), this);
  ButtonAVANTI->setDefault(true);
  ButtonANNULLA = NuovoPulsante("ButtonANNULLA", QStringLiteral("Annulla"), this);
  connect(ButtonAVANTI, &QPushButton::clicked, this, &ImportaTXTForm::avanti);
  connect(ButtonINDIETRO, &QPushButton::clicked, this, &ImportaTXTForm::indietro);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  DisponiDialogo(this, PageControlMAIN, {ButtonINDIETRO, ButtonAVANTI, ButtonANNULLA});
  resize(760, 560);
}

// With none of the four fixed choices checked, the whole content of the text box is returned,
// which may be empty or longer than one character.
QString ImportaTXTForm::delimitatore() const {
  if (RadioButtonTABULAZIONE->isChecked()) return QStringLiteral("\t");
  if (RadioButtonVIRGOLA->isChecked()) return QStringLiteral(",");
  if (RadioButtonPUNTOEVIRGOLA->isChecked()) return QStringLiteral(";");
  if (RadioButtonSPAZIO->isChecked()) return QStringLiteral(" ");
  return TextEditALTRO->text();
}

// Joins the ticked names in list order: B and C ticked give "B; C", and no tick gives an empty
// string. The result goes to ImportaSoggettiDaTesto as the kind of the new subjects.
QString ImportaTXTForm::testoTipologia() const {
  QStringList scelte;
  for (int i = 0; i < CheckComboBoxTIPOLOGIA->count(); ++i)
    if (CheckComboBoxTIPOLOGIA->item(i)->checkState() == Qt::Checked) scelte << CheckComboBoxTIPOLOGIA->item(i)->text();
  return scelte.join(QStringLiteral("; "));
}

// The choices are stored in any case, but the text is split just while page 1 is shown and the
// custom delimiter, if chosen, is not empty. The text box is enabled before that early return, or
// the user could not type the missing delimiter.
void ImportaTXTForm::delimitatoreCambiato() {
  TextEditALTRO->setEnabled(RadioButtonALTRO->isChecked());
  procedura.qualificatore = ComboBoxQUALIFICATORE->currentText();
  procedura.delimitatore = delimitatore();
  if (PageControlMAIN->currentIndex() != 1 || (RadioButtonALTRO->isChecked() && TextEditALTRO->text().isEmpty())) return;
  procedura.dividi();
  ricostruisciAnteprima();
}

// Makes one column for each field of the split values. The index i is captured by value, so each
// column keeps its own number after the loop. The chained value() calls give an empty cell where a
// row has fewer values than there are fields.
void ImportaTXTForm::ricostruisciAnteprima() {
  QVector<ModelloElenco::Colonna> colonne;
  for (int i = 0; i < procedura.valori.campi.size(); ++i)
    colonne.append({procedura.valori.campi[i], 100, [this, i](int r, int ruolo) {
                      return ruolo == Qt::DisplayRole ? QVariant(procedura.valori.righe.value(r).value(i)) : QVariant();
                    }, {}});
  modelloValori_->impostaColonne(colonne);
  for (QTableView* g : {GridDELIMITATI, GridLARGHEZZAFISSA}) {
    // A grid gets the model just the first time; the widths are set again at each call, because a
    // new split can change the number of columns.
    if (g->model() != modelloValori_) ImpostaGriglia(g, modelloValori_, true);
    for (int i = 0; i < colonne.size(); ++i) g->setColumnWidth(i, 100);
  }
}

void ImportaTXTForm::avanti() {
  const int pagina = PageControlMAIN->currentIndex();
  // Leaving page 0 splits the text again each time, so a start row, kind or delimiter changed
  // after going back takes effect. The delimiter and qualifier are stored before procedura.avanti,
  // which works on them.
  if (pagina == 0) {
    procedura.delimitatore = delimitatore();
    procedura.qualificatore = ComboBoxQUALIFICATORE->currentText();
    const auto tipo = RadioButtonLARGHEZZAFISSA->isChecked() ? ProceduraTesto::LarghezzaFissa : ProceduraTesto::Delimitato;
    procedura.avanti(tipo, SpinEditRIGA->value(), SpinEditNCOLONNE->value());
    ricostruisciAnteprima();
    if (tipo == ProceduraTesto::LarghezzaFissa) {
      modelloCampi_->impostaColonne(
          {{QStringLiteral("CAMPO"), 150,
            [this](int r, int ruolo) { return ruolo == Qt::DisplayRole ? QVariant(procedura.campi[r].nomeCampoOrigine) : QVariant(); },
            {}},
           {QStringLiteral("DIMENSIONE"), 100,
            [this](int r, int ruolo) { return ruolo == Qt::DisplayRole ? QVariant(procedura.campi[r].dimensione) : QVariant(); },
            [this](int r, const QVariant& v) {
              // The typed text is checked by impostaDimensione. A refusal shows the message and
              // returns false, so the edit is reported as not done; an accepted width goes on to
              // redraw the preview with the new cut.
              if (!procedura.impostaDimensione(r, v.toString())) {
                shared::MessaggioErrore(QStringLiteral("\"") + v.toString() + QStringLiteral("\" non è un numero intero valido"));
                return false;
              }
              ricostruisciAnteprima();
              return true;
            }}});
      ImpostaGriglia(GridDIMENSIONI, modelloCampi_, false);
      GridDIMENSIONI->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }
    PageControlMAIN->setCurrentIndex(tipo == ProceduraTesto::LarghezzaFissa ? 2 : 1);
    ButtonINDIETRO->setEnabled(true);
    return;
  }
  if (pagina == 1 || pagina == 2) {
    // Must run before the columns are set, because they show the campoOrigine and
    // campoDestinazione of each field. Pages 1 and 2 meet here: from this point delimited and
    // fixed-width text are handled alike.
    procedura.preparaAssociazione();
    modelloCampi_->impostaColonne(
        {{QStringLiteral("CAMPO ORIGINE"), 250,
          [this](int r, int ruolo) { return ruolo == Qt::DisplayRole ? QVariant(procedura.campi[r].campoOrigine) : QVariant(); },
          {}},
         {QStringLiteral("CAMPO DESTINAZIONE"), 250,
          [this](int r, int ruolo) { return ruolo == Qt::DisplayRole ? QVariant(procedura.campi[r].campoDestinazione) : QVariant(); },
          [this](int r, const QVariant& v) {
            const QString t = v.toString();
            // A blank is accepted and means that the column is not imported. Other text must be
            // one of the destination fields, so the import does not get a name the table lacks.
            if (!t.isEmpty() && !destinazioni_.contains(t)) return false;
            procedura.campi[r].campoDestinazione = t;
            return true;
          }}});
    ImpostaGriglia(GridASSOCIAZIONE, modelloCampi_, false);
    GridASSOCIAZIONE->setEditTriggers(QAbstractItemView::AllEditTriggers);
    PageControlMAIN->setCurrentIndex(3);
    ButtonAVANTI->setText(QStringLiteral("Fine"));
    return;
  }
  // Reached from page 3 alone. If the import fails the wizard stays open with the map as it was,
  // so the user can correct it and try again.
  if (importa()) accept();
}

// Page 3 can be reached from two pages, and the kind kept in procedura tells which one to return
// to. Leaving it also restores the caption of the next button, while returning to page 0 turns
// this button off, as there is no page before it.
void ImportaTXTForm::indietro() {
  const int pagina = PageControlMAIN->currentIndex();
  if (pagina == 1 || pagina == 2) {
    PageControlMAIN->setCurrentIndex(0);
    ButtonINDIETRO->setEnabled(false);
  } else if (pagina == 3) {
    PageControlMAIN->setCurrentIndex(procedura.nTipo == ProceduraTesto::LarghezzaFissa ? 2 : 1);
    ButtonAVANTI->setText(QStringLiteral("Avanti >>"));
  }
}

bool ImportaTXTForm::importa() {
  // Uses the session of the table the form was given, and the program's data session when there is
  // no table or it has none. Without either, nothing is tried.
  db::Session* s = TableSOGGETTI && TableSOGGETTI->session() ? TableSOGGETTI->session() : shared::SessioneDati();
  if (!s) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only the mapped columns are imported.
  QVector<CampoMappa> mappati;
  // A field with a blank destination is left out, and the others keep their order. as_const stops
  // the loop from detaching the shared vector, which would copy it.
  for (const CampoMappa& c : std::as_const(procedura.campi))
    if (!c.campoDestinazione.isEmpty()) mappati.append(c);
  int importati = 0;
  QString errore;
  const bool ok = ImportaSoggettiDaTesto(*s, procedura.valori, mappati, testoTipologia(), &importati, &errore);
  // Restored before the error is shown, so the message box does not appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) shared::MessaggioErrore(errore);
  return ok;
}

namespace {
// The file's lines for the wizard; a large file shows its reading with a cancel
// button. False (told to the user) for a file that cannot be read or holds a line no
// list of subjects has.
bool leggiRighe(const QString& file, QStringList* righe, QWidget* finestra) {
  QFile f(file);
  const QString nome = QFileInfo(file).fileName();
  if (!f.open(QIODevice::ReadOnly)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire il file ") + nome + QLatin1Char('.'), f.errorString());
    return false;
  }
  std::unique_ptr<QProgressDialog> barra;
  // 8 << 20 is 8,388,608 bytes. A file of exactly that size is still read without the progress
  // window.
  constexpr qint64 kGrande = 8 << 20;
  if (f.size() > kGrande) {
    barra = std::make_unique<QProgressDialog>(QStringLiteral("Lettura del file ") + nome + QStringLiteral(" ..."),
                                              QStringLiteral("Annulla"), 0, 1000, finestra);
    barra->setObjectName(QStringLiteral("ProgressoLettura"));
    barra->setWindowTitle(QStringLiteral("Importazione guidata testo"));
    barra->setWindowModality(Qt::WindowModal);
    // Zero makes the window appear at once; by default Qt waits some seconds first.
    barra->setMinimumDuration(0);
  }
  QByteArray contenuto;
  QString errore;
  const EsitoLettura e = LeggiFileTesto(f, nome, &contenuto, &errore, [&](qint64 letti, qint64 totale) {
    if (!barra) return true;
    // The bar runs from 0 to 1000: with 3,000,000 bytes read out of 12,000,000 it stands at 250.
    // The product is computed in 64 bits, so a large file does not overflow it, and a total of
    // zero gives 0 instead of a division by zero.
    barra->setValue(totale > 0 ? int(letti * 1000 / totale) : 0);
    // The reading runs in the interface's own thread, so events are handled here to let a click on
    // the cancel button arrive. The value returned tells LeggiFileTesto whether to go on.
    QApplication::processEvents();
    return !barra->wasCanceled();
  });
  // The progress window is destroyed before a message can open. A refused file shows its reason; a
  // result that is neither refused nor read, such as a cancelled reading, ends without a message.
  barra.reset();
  if (e == EsitoLettura::Rifiutato) shared::MessaggioErrore(errore);
  if (e != EsitoLettura::Letto) return false;
  *righe = RigheFile(contenuto);
  return true;
}
}  // namespace

// The right to import is checked before anything is asked. With clipBoard set, file and lines stay
// empty and the form takes its text from the clipboard.
void EseguiImportaTXT(db::Table& soggetti, bool clipBoard) {
  if (!DirittoImportazione()) return;
  QWidget* finestra = shared::MainForm() ? shared::MainForm()->finestra : nullptr;
  QString file;
  QStringList righe;
  if (!clipBoard) {
    // The file dialog starts in the program's documents folder, or in the user's home when none is
    // set.
    const QString cartella = shared::CartellaDocumenti.isEmpty() ? QDir::homePath() : shared::CartellaDocumenti;
    file = ScegliFileDaAprire(QStringLiteral("Importazione guidata testo"), cartella,
                              QStringLiteral("File di testo (*.TXT)|*.TXT|File CSV (*.CSV)|*.CSV"));
    if (file.isEmpty() || !QFileInfo::exists(file) || !leggiRighe(file, &righe, finestra)) return;
  }
  ImportaTXTForm form(&soggetti, file, clipBoard, std::move(righe), finestra);
  // The list shows the new subjects, and its caption their number.
  if (form.exec() == QDialog::Accepted && soggetti.isActive()) soggetti.refresh();
}

}  // namespace subjects::imports
