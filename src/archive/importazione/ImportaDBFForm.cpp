/*
 * Turns a chosen foreign table into new subjects through a mapping that the user can edit.
 * ApriOrigine picks a reader by file extension, fills the memory table CAMPI with the default
 * mapping and shows it in the grid. Edits from the combo and from the pop-up menu both pass
 * through ModelloCampi::setData, which writes them to CAMPI, so Mappatura reads the table and not
 * the grid. ButtonIMPORTAClick then hands reader, mapping and checked groups to ImportaSoggetti.
 * CAMPI, its model and the reader belong to one opening; chiudiCampi takes the first two down in a
 * fixed order.
 */
#include "archive/importazione/ImportaDBFForm.h"

#include "archive/CursoreAttesa.h"
#include "archive/RigaPulsanti.h"
#include "archive/SceltaFile.h"
#include "archive/importazione/LettoreDbf.h"
#include "archive/importazione/LettoreMdb.h"
#include "archive/importazione/LettoreParadox.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace archive::importazione {

namespace {
const QString NomeCampi = QStringLiteral("CAMPI");

// The mapping column: a combo of the source's fields that takes free text too; the
// choice is written into CAMPI at once.
class ModelloCampi : public shared::ModelloTabella {
 public:
  using ModelloTabella::ModelloTabella;
  // The field-name column loses the editable flag even if the base model grants it, because
  // setData refuses that column.
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    const Qt::ItemFlags f = ModelloTabella::flags(i);
    return i.column() == 1 ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable;
  }
  // The UPDATE goes to the database first and the table is then refreshed, so the cached rows
  // match it. The text is trimmed: a choice made of blanks becomes an empty mapping, which
  // ImportaSoggetti skips. On failure the error is shown and false returned.
  bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override {
    if (ruolo != Qt::EditRole || i.column() != 1) return false;
    // Written by the row's key: the grid's current row may be another one.
    db::Table* t = tabella();
    db::Session* s = t->session();
    QString e;
    if (!s->execute(QStringLiteral("UPDATE ") + s->memoryTableSql(t->tableName()) +
                        QStringLiteral(" SET CORRISPONDENZA = ? WHERE IDUNICO = ?"),
                    {v.toString().trimmed(), chiave(i.row())}, &e) ||
        !t->refresh(&e)) {
      shared::MessaggioErrore(e);
      return false;
    }
    // Emitted after the refresh, so that the view fetches the new value and not the old cached
    // one.
    Q_EMIT dataChanged(i, i);
    return true;
  }
};

// Keeps a pointer to the form's list instead of a copy: the form creates the delegate before a
// source is open, and each editor must offer the fields of the source opened last. The list has to
// stay at the same address while editors can be created.
class DelegatoCampi : public QStyledItemDelegate {
 public:
  DelegatoCampi(const QStringList* campi, QObject* parent) : QStyledItemDelegate(parent), campi_(campi) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(parent);
    // Editable because a quoted constant and the automatic-code marker are valid mappings that are
    // not in the list of source fields.
    c->setEditable(true);
    c->addItems(*campi_);
    return c;
  }
  // On an editable combo, setCurrentText shows the text even when it matches no item, so constants
  // survive reopening the editor.
  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    static_cast<QComboBox*>(editor)->setCurrentText(i.data(Qt::EditRole).toString());
  }
  // Goes through the model, so closing the editor is what stores the choice in CAMPI.
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    m->setData(i, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }

 private:
  const QStringList* campi_;
};
}  // namespace

std::unique_ptr<TabellaEsterna> NuovoLettore(const QString& file) {
  const QString estensione = QFileInfo(file).suffix().toUpper();
  if (estensione == QLatin1String("DB")) return std::make_unique<LettoreParadox>(file);
  if (estensione == QLatin1String("DBF")) return std::make_unique<LettoreDbf>(file);
  if (estensione == QLatin1String("MDB")) return std::make_unique<LettoreMdb>(file);
  // The returned reader still needs a call to apri; a null result has to be checked before that.
  return nullptr;
}

// Only builds the widgets: the grid has no model until ApriOrigine succeeds. The session is kept
// by reference and must outlive the dialog.
ImportaDBFForm::ImportaDBFForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("ImportaDBFForm"));
  setWindowTitle(QStringLiteral("Importazione soggetti da database"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Importa soggetti come:")));
  cxCheckComboBoxGRUPPI = new shared::CaselleCombo;
  cxCheckComboBoxGRUPPI->setObjectName(QStringLiteral("cxCheckComboBoxGRUPPI"));
  l->addWidget(cxCheckComboBoxGRUPPI);
  DBGridCAMPI = new shared::VistaGriglia;
  DBGridCAMPI->setObjectName(QStringLiteral("DBGridCAMPI"));
  // Column 1 is the mapping column. The grid is the delegate's parent and deletes it, since a view
  // does not take ownership of a delegate by itself.
  DBGridCAMPI->setItemDelegateForColumn(1, new DelegatoCampi(&campiOrigine_, DBGridCAMPI));
  // Every trigger but the move of the current cell: a right click on a cell must reach
  // the grid's pop-up, not open the cell's editor and its own text menu.
  DBGridCAMPI->setEditTriggers(QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers) &
                               ~QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged));
  DBGridCAMPI->setContextMenuPolicy(Qt::CustomContextMenu);
  DBGridCAMPI->setMinimumSize(560, 360);
  l->addWidget(DBGridCAMPI);
  PopupMenuCAMPI = new QMenu(this);
  PopupMenuCAMPI->addAction(QStringLiteral("Inserisci costante"), this, &ImportaDBFForm::Inseriscicostante1Click)
      ->setObjectName(QStringLiteral("Inseriscicostante1"));
  PopupMenuCAMPI->addAction(QStringLiteral("Inserisci valore autoincrementante"), this,
                            &ImportaDBFForm::Inseriscivaloreautoincrementante1Click)
      ->setObjectName(QStringLiteral("Inseriscivaloreautoincrementante1"));
  // For a scroll area Qt gives this point in viewport coordinates, so it is mapped from the
  // viewport; mapping from the grid itself would shift the menu by the headers.
  connect(DBGridCAMPI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuCAMPI->popup(DBGridCAMPI->viewport()->mapToGlobal(p)); });
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("&Importa"), "ButtonIMPORTA");
  ButtonIMPORTA = pulsanti.conferma;
  ButtonANNULLA = pulsanti.annulla;
  l->addLayout(pulsanti.riga);
  connect(ButtonIMPORTA, &QPushButton::clicked, this, &ImportaDBFForm::ButtonIMPORTAClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &ImportaDBFForm::ButtonANNULLAClick);
}

// Runs while the grid still exists: the child widgets are deleted later, by the QWidget base
// destructor.
ImportaDBFForm::~ImportaDBFForm() { chiudiCampi(); }

// The order counts: the grid lets go of the model, the model is deleted, the table it reads is
// closed, and then the memory table is dropped. It also runs before the first opening, and a
// second time when the dialog is destroyed after a cancel, so it must stay repeatable.
void ImportaDBFForm::chiudiCampi() {
  DBGridCAMPI->impostaModello(nullptr);
  delete modello_;
  modello_ = nullptr;
  TableCAMPI.close();
  dati_.dropMemoryTable(NomeCampi);
}

bool ImportaDBFForm::SelectFile() {
  RichiestaFile r;
  r.titolo = QStringLiteral("Apri");
  // The configured documents folder comes first; the system's is used when none is set.
  r.cartella = shared::CartellaDocumenti.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                   : shared::CartellaDocumenti;
  r.filtro = QStringLiteral("File DBase (*.DBF)|*.DBF|File Paradox (*.DB)|*.DB|File Access (*.MDB)|*.MDB");
  r.estensione = QStringLiteral("DB");
  const QString file = ScegliFile(r, this);
  if (file.isEmpty()) return false;
  return ApriOrigine(file);
}

// The reader, file name and table name are stored as members only at the end, once everything has
// succeeded. CAMPI is replaced earlier, so a failure after that point leaves the grid without a
// model. Each failure path restores the cursor before its message.
bool ImportaDBFForm::ApriOrigine(const QString& file) {
  CursoreAttesa attesa;
  const QString estensione = QFileInfo(file).suffix().toUpper();
  std::unique_ptr<TabellaEsterna> origine;
  QString tabella, e;
  if (estensione == QLatin1String("DB") && LettoreParadox::Protetta(file)) {
    // The owner of a protected table did not mean it to be read by anyone: told at
    // once, from its header.
    attesa.ripristina();
    shared::MessaggioErrore(QStringLiteral("La tabella %1 è protetta da password e non può essere importata: toglierne la "
                                           "protezione con il programma che l'ha creata e riprovare.")
                                .arg(QFileInfo(file).fileName()));
    return false;
  }
  // For these two types the file is itself the table, so the table name stays empty.
  if (estensione == QLatin1String("DB") || estensione == QLatin1String("DBF")) {
    origine = NuovoLettore(file);
  } else if (estensione == QLatin1String("MDB")) {
    auto mdb = std::make_unique<LettoreMdb>(file);
    // The database has to be open before its table names can be listed; the user then chooses one.
    if (!mdb->apriDatabase(&e)) {
      attesa.ripristina();
      shared::MessaggioErrore(e);
      return false;
    }
    attesa.ripristina();
    const QStringList tabelle = mdb->nomiTabelle();
    const int scelta = shared::EseguiStringListSelection(tabelle, QStringLiteral("Selezione tabella"), QString(), false);
    // A negative index means that the choice was cancelled: no message is shown.
    if (scelta < 0) return false;
    tabella = tabelle.at(scelta);
    origine = std::move(mdb);
  } else {
    return false;
  }
  if (!origine->apri(tabella, &e)) {
    attesa.ripristina();
    shared::MessaggioErrore(e);
    return false;
  }
  // Upper-cased names serve both the combo of the grid and the search for fields of the same name
  // in MappaturaPredefinita.
  campiOrigine_ = NomiCampiMaiuscoli(*origine);
  QVector<Corrispondenza> mappa;
  // An earlier opening may have left CAMPI behind; it must go before a table of that name is
  // created again.
  chiudiCampi();
  db::TableDef def;
  def.name = NomeCampi;
  // IDUNICO is left out of the INSERT below and numbered by the table. It is the key by which
  // setData finds the row to update.
  def.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},
                {QStringLiteral("CONTENUTO"), QLatin1Char('A'), 250},
                {QStringLiteral("CORRISPONDENZA"), QLatin1Char('A'), 250}};
  def.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true}};
  if (!MappaturaPredefinita(dati_, campiOrigine_, &mappa, &e) || !dati_.createMemoryTable(def, &e)) {
    attesa.ripristina();
    shared::MessaggioErrore(e);
    return false;
  }
  // Inserted in the order of the mapping, which follows the field order of SOGGETTI, so the grid
  // lists the fields that way.
  for (const Corrispondenza& c : std::as_const(mappa))
    if (!dati_.execute(QStringLiteral("INSERT INTO ") + dati_.memoryTableSql(NomeCampi) +
                           QStringLiteral(" (CONTENUTO, CORRISPONDENZA) VALUES (?, ?)"),
                       {c.contenuto, c.corrispondenza}, &e)) {
      attesa.ripristina();
      shared::MessaggioErrore(e);
      return false;
    }
  TableCAMPI.setSession(&dati_);
  TableCAMPI.setDatabaseName(QStringLiteral("MEMORY"));
  TableCAMPI.setTableName(NomeCampi);
  TableCAMPI.setMemory(true);
  if (!TableCAMPI.open(&e)) {
    attesa.ripristina();
    shared::MessaggioErrore(e);
    return false;
  }
  shared::ColonnaGriglia contenuto;
  contenuto.campo = QStringLiteral("CONTENUTO");
  contenuto.titolo = QStringLiteral("Campo dati di vazu STUDIO");
  contenuto.tag = -1;
  contenuto.larghezza = 220;
  shared::ColonnaGriglia corrispondenza;
  corrispondenza.campo = QStringLiteral("CORRISPONDENZA");
  corrispondenza.titolo = QStringLiteral("Campo corrispondente nel file selezionato");
  corrispondenza.tag = -1;
  // CORRISPONDENZA must stay the second column: ModelloCampi, the delegate and
  // scriviCorrispondenza all address it as column 1.
  modello_ = new ModelloCampi(&TableCAMPI, {contenuto, corrispondenza}, this);
  DBGridCAMPI->impostaModello(modello_);
  DBGridCAMPI->horizontalHeader()->setStretchLastSection(true);
  origine_ = std::move(origine);
  file_ = file;
  tabella_ = tabella;
  return true;
}

void ImportaDBFForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can receive several show events; filling the groups again would discard what the user
  // has checked.
  if (!mostrata_) {
    mostrata_ = true;
    FormShow();
  }
}

void ImportaDBFForm::FormShow() {
  // The singular names of the groups but the first (the whole list), the first of them checked.
  QStringList gruppi;
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT DESCRIZIONESINGOLARE FROM GRUPPI ORDER BY IDUNICO"));
  QString e;
  // A failed query shows no message and just leaves the list of groups empty.
  if (q.open(&e))
    for (; !q.eof(); q.next()) gruppi << q.value(0).toString();
  // removeFirst needs a non-empty list, hence the guard.
  if (!gruppi.isEmpty()) gruppi.removeFirst();
  cxCheckComboBoxGRUPPI->impostaVoci(gruppi);
  if (!gruppi.isEmpty()) cxCheckComboBoxGRUPPI->impostaSelezionata(0, true);
}

// Returns the rows in table order. With CAMPI closed the result is empty, which ImportaSoggetti
// takes as a success with nothing imported.
QVector<Corrispondenza> ImportaDBFForm::Mappatura() {
  QVector<Corrispondenza> m;
  if (!TableCAMPI.isActive()) return m;
  for (int r = 0; r < TableCAMPI.recordCount(); ++r)
    m.append({TableCAMPI.valueAt(r, TableCAMPI.fieldIndex(QStringLiteral("CONTENUTO"))).toString(),
              TableCAMPI.valueAt(r, TableCAMPI.fieldIndex(QStringLiteral("CORRISPONDENZA"))).toString()});
  return m;
}

void ImportaDBFForm::ButtonIMPORTAClick() {
  if (!origine_) {
    shared::MostraMessaggio(QStringLiteral("Selezionare un archivio da cui importare i dati"));
    return;
  }
  // Stores an editor that is still open; otherwise the last typed mapping would be missing from
  // CAMPI when Mappatura reads it. If it cannot be stored, the dialog stays open.
  if (!DBGridCAMPI->registraModifiche()) return;
  QString e;
  CursoreAttesa attesa;
  const bool ok = ImportaSoggetti(dati_, *origine_, Mappatura(), cxCheckComboBoxGRUPPI->testoSelezionate(), &nImportati, &e);
  attesa.ripristina();
  if (!ok) {
    // Nothing of the import stays: the source is read again from its start next time.
    nImportati = 0;
    shared::MessaggioErrore(e);
    // The failed run may have consumed rows of the old reader, so a new one is built from the
    // remembered file and table. If it cannot be reopened, origine_ becomes null and the next
    // click asks for a source instead of importing.
    origine_ = NuovoLettore(file_);
    QString riapertura;
    if (origine_ && !origine_->apri(tabella_, &riapertura)) origine_.reset();
    return;
  }
  origine_.reset();
  shared::MostraMessaggio(QStringLiteral("Importazione terminata"));
  accept();
}

void ImportaDBFForm::ButtonANNULLAClick() {
  origine_.reset();
  chiudiCampi();
  reject();
}

// Acts on the row of the current cell, whichever column that cell is in, and uses setData so that
// menu and editor share one way of writing.
void ImportaDBFForm::scriviCorrispondenza(const QString& valore) {
  const QModelIndex i = DBGridCAMPI->currentIndex();
  if (!modello_ || !i.isValid()) return;
  modello_->setData(modello_->index(i.row(), 1), valore, Qt::EditRole);
}

// Two quotes form an empty constant, ready for the user to type the text between them.
void ImportaDBFForm::Inseriscicostante1Click() { scriviCorrispondenza(QStringLiteral("\"\"")); }

// The import writes the code to CODICEUTENTE whichever row carries this marker.
void ImportaDBFForm::Inseriscivaloreautoincrementante1Click() { scriviCorrispondenza(QLatin1String(ValoreAutoincrementante)); }

// Without a session argument the application's data session is used. Accepting the dialog after an
// import of zero rows still gives false.
bool EseguiImportaDBF(db::Session* dati) {
  db::Session* s = dati ? dati : shared::SessioneDati();
  if (!s) return false;
  bool importati = false;
  {
    // The inner block destroys the dialog first, so its table and model have let go of CAMPI
    // before the final drop.
    ImportaDBFForm f(*s, shared::FinestraPrincipale());
    if (f.SelectFile()) importati = f.exec() == QDialog::Accepted && f.nImportati > 0;
  }
  s->dropMemoryTable(NomeCampi);
  return importati;
}

}  // namespace archive::importazione
