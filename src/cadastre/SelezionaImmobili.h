#pragma once
// "Seleziona Immobili": the properties of one practice in a read-only grid, several
// rows selectable. The answer is the chosen IDUNICO keys joined by ";" from the top
// row down ("12;15;40"), empty when cancelled or nothing was chosen.

#include <QDialog>
#include <QString>

class QPushButton;

namespace db {
class Table;
}

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace cadastre {

class SelezionaImmobiliForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelezionaImmobiliForm(qint64 pratica, QWidget* parent = nullptr);
  ~SelezionaImmobiliForm() override;
  const QString& risultato() const { return cResult_; }
  shared::VistaGriglia* griglia() const { return griglia_; }

 private:
  void conferma();
  db::Table* tabella_;
  shared::ModelloTabella* modello_ = nullptr;
  shared::VistaGriglia* griglia_ = nullptr;
  QString cResult_;
};

QString EseguiSelezionaImmobili(qint64 pratica, QWidget* parent = nullptr);

}  // namespace cadastre
