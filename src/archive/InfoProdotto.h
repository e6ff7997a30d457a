#pragma once
// The product information box and the database browser of the tools menu. The
// browser lists the archive's tables and shows every row of the chosen one in a
// data grid that only reads: nothing can be changed from it.

#include "platform/db/Table.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace archive {

// The maker's data, set by the build (empty lines are not shown).
struct DatiProduttore {
  QString indirizzo, telefono, fax, assistenza, sito, mailInformazioni, mailAssistenza;
};
DatiProduttore DatiProduttoreBuild();

class AboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit AboutForm(QWidget* parent = nullptr);
  QLabel* TitoloLabel = nullptr;
  QLabel* VersioneLabel = nullptr;
};

void EseguiAbout();

class DBBrowserForm : public QDialog {
  Q_OBJECT
 public:
  DBBrowserForm(db::Session* sessione, QWidget* parent = nullptr);
  ~DBBrowserForm() override;

  QComboBox* ComboBoxTABELLA = nullptr;
  QPushButton* ButtonAPRI = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;
  shared::VistaGriglia* DBGridBROWSER = nullptr;
  db::Table TableBROWSER;

  void ButtonAPRIClick();

 private:
  db::Session* sessione_;
  shared::ModelloTabella* modello_ = nullptr;
};

// On the archive of the main window's data session.
void EseguiDBBrowser();

}  // namespace archive
