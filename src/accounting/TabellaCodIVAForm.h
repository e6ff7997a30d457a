#pragma once
// "Tabella codici I.V.A.": the studio's VAT codes (TABELLAIVA) in a read-only grid,
// the current code edited in the fields below it, new and delete from the grid's
// menu, and the print of the table to PDF.

#include "platform/db/Table.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace db {
class Session;
}
namespace report {
struct Documento;
}
namespace shared {
class VistaGriglia;
class ModelloTabella;
}

namespace accounting {

// The items of the two nature lists (value, description). From 2021 the electronic
// invoice no longer takes "N2", "N3" and "N6", only their detailed codes.
QList<QPair<QString, QString>> NatureSpesometro();
QList<QPair<QString, QString>> NatureFatturaElettronica(const QDate& oggi);

// The print of the table: the codes in table order, "Pagina n di N" in every footer.
bool DisegnaTabellaCodIVA(db::Session& dati, report::Documento* documento, QString* errore = nullptr);

class TabellaCodIVAForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaCodIVAForm(db::Session& dati, QWidget* parent = nullptr);
  ~TabellaCodIVAForm() override;

  void NuovoCodiceIVA1Click();
  void EliminaCodiceIVA1Click();
  void StampaTabella1Click();
  // Writes the PDF and gives its path, empty on failure.
  QString StampaTabellaPDF();

 protected:
  void done(int r) override;

 private:
  void salva();

  db::Session& dati_;
  db::Table TableTABELLAIVA;
  shared::ModelloTabella* modello_ = nullptr;
  shared::VistaGriglia* GridTABELLAIVA = nullptr;
  QLineEdit* EditCODICEIVA = nullptr;
  QLineEdit* EditDESCRIZIONECODICE = nullptr;
  QDoubleSpinBox* SpinEditPERCENTUALE = nullptr;
  QCheckBox* CheckBoxRITACCONTO = nullptr;
  QCheckBox* CheckBoxCONTRIBUTOINPS = nullptr;
  QCheckBox* CheckBoxCASSAPREVIDENZA = nullptr;
  QCheckBox* CheckBoxFORFETTONE = nullptr;
  QComboBox* ComboBoxNATURA = nullptr;
  QComboBox* ComboBoxNATURAFATT = nullptr;
  QAction* NuovoCodiceIVA1 = nullptr;
  QAction* EliminaCodiceIVA1 = nullptr;
  QAction* StampaTabella1 = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;
};

// From the main window's tools: the dialog on the main window's archive, modal.
void EseguiTabellaCodIVA();

}  // namespace accounting
