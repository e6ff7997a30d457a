#pragma once
// "Importazione soggetti da database": subjects loaded from a dBase, Paradox or Access
// table. The user picks the file (and the table of an Access database), maps each
// field of SOGGETTI in the grid over the memory table CAMPI to a source field, a
// constant or the automatic user code, checks the groups every imported subject
// gets, and imports all rows at once.

#include "archive/importazione/ImportaSoggetti.h"
#include "platform/db/Table.h"

#include <QDialog>
#include <memory>

class QMenu;
class QPushButton;

namespace db {
class Session;
}
namespace shared {
class CaselleCombo;
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace archive::importazione {

class ImportaDBFForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImportaDBFForm(db::Session& dati, QWidget* parent = nullptr);
  ~ImportaDBFForm() override;

  // Asks for the source and opens it; false when cancelled or the source cannot be read.
  bool SelectFile();
  // Opens the source file (by its extension) and prepares CAMPI with the default mappings.
  bool ApriOrigine(const QString& file);

  void FormShow();
  void ButtonIMPORTAClick();
  void ButtonANNULLAClick();
  void Inseriscicostante1Click();
  void Inseriscivaloreautoincrementante1Click();

  // The mapping as CAMPI holds it now.
  QVector<Corrispondenza> Mappatura();

  shared::CaselleCombo* cxCheckComboBoxGRUPPI;
  shared::VistaGriglia* DBGridCAMPI;
  QMenu* PopupMenuCAMPI;
  QPushButton* ButtonIMPORTA;
  QPushButton* ButtonANNULLA;
  db::Table TableCAMPI;
  int nImportati = 0;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void scriviCorrispondenza(const QString& valore);
  void chiudiCampi();
  db::Session& dati_;
  std::unique_ptr<TabellaEsterna> origine_;
  QStringList campiOrigine_;
  QString file_, tabella_;
  shared::ModelloTabella* modello_ = nullptr;
  bool mostrata_ = false;
};

// The reader of a source file by its extension (".DB", ".DBF", ".MDB", any letter case); none for another.
std::unique_ptr<TabellaEsterna> NuovoLettore(const QString& file);

// The tools-menu entry: the dialog on the data session, shown only when a source was
// opened; CAMPI is dropped in every case. True when subjects were imported.
bool EseguiImportaDBF(db::Session* dati = nullptr);

}  // namespace archive::importazione
