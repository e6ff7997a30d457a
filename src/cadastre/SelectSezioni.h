#pragma once
// "Elenco sezioni": the cadastral sections of one municipality (SEZCT of the
// system folder); the answer is the letter of the chosen one, empty when cancelled
// or when the municipality has none.

#include <QDialog>
#include <QString>

class QPushButton;
class QTableView;

namespace db {
class Table;
}

namespace shared {
class ModelloTabella;
}

namespace cadastre {

class SelectSezioniForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelectSezioniForm(const QString& codice, QWidget* parent = nullptr);
  ~SelectSezioniForm() override;
  const QString& risultato() const { return cResult_; }

 private:
  void conferma();
  db::Table* tabella_;
  shared::ModelloTabella* modello_ = nullptr;
  QTableView* griglia_ = nullptr;
  QPushButton* ok_ = nullptr;
  QString cResult_;
};

QString EseguiSelectSezioni(const QString& codice, QWidget* parent = nullptr);

}  // namespace cadastre
