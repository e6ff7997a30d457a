#pragma once
// The cash book's reference data: "Tabella banche studio (per prima nota)", the five
// banks whose short names head the bank columns, and "Descrizioni prima nota", the
// stock descriptions the "Descrizione" column offers. Both are modal dialogs on the
// archive's tables, opened from the main window's tools.

#include "platform/db/Table.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace accounting::pagine {

class ArchivioBancheForm : public QDialog {
  Q_OBJECT
 public:
  explicit ArchivioBancheForm(QWidget* parent = nullptr);
  bool FormShow();
  // Posts the edits of the current bank, then shows the picked one.
  void cambiaBanca(int indice);
  bool salva();

  db::Table TablePRIMANOTABANCHE;
  QComboBox* cxLookupComboBoxBANCHE;
  QHash<QString, QLineEdit*> campi;  // by field name
};

class DescrizionePrimaNotaForm : public QDialog {
  Q_OBJECT
 public:
  explicit DescrizionePrimaNotaForm(QWidget* parent = nullptr);
  bool FormShow();
  void Appendi1Click();
  void Elimina1Click();

  db::Table TablePRIMANOTADESCRIZIONI;
  shared::VistaGriglia* Grid;

 private:
  shared::ModelloTabella* modello_ = nullptr;
};

void EseguiArchivioBanche();
void EseguiDescrizionePrimaNota();

}  // namespace accounting::pagine
