#pragma once
// "Modifica font": one font in place of another (or of every font) over a whole
// model table. Rows without a font name (lines, pictures, panels) are never given one.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace printing {

class ModificaFontForm : public QDialog {
  Q_OBJECT
 public:
  explicit ModificaFontForm(const QString& cTableName, QWidget* parent = nullptr);

  QComboBox* ComboTIPOLOGIA = nullptr;  // "TUTTI I FONT", "FONT SELEZIONATO"
  QComboBox* ComboORIGINARIO = nullptr;
  QComboBox* ComboNUOVO = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  // "OK": the replacement in one transaction; false, with a message, when it failed.
  bool Sostituisci();

 private:
  void AggiornaOK();
  QString m_tabella;
};

// True when the replacement ran ("OK"), false after "Annulla".
bool EseguiModificaFont(const QString& cTableName, QWidget* parent = nullptr);

}  // namespace printing
