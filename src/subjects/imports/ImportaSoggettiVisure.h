#pragma once
// "Importa soggetti da visura": the owners read out of a cadastral search in PDF,
// those new to the archive ticked, and "Inserisci" adding the ticked ones as clients.

#include "subjects/imports/Visura.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTableView;

namespace subjects::imports {

class ModelloElenco;

class ImportaSoggettiVisureForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImportaSoggettiVisureForm(const QString& fileName, QWidget* parent = nullptr);
  ~ImportaSoggettiVisureForm() override;

  QString cFileName;
  QVector<ProprietarioVisura> SOGGETTIVISURA;  // in the table's order

  // Reads the owners; true when at least one was found (it says so).
  bool LeggiProprietariVisura();

  QTableView* GridSOGGETTIVISURA;
  QMenu* PopupMenuSELEZIONE;
  QPushButton* ButtonINSERISCI;
  QPushButton* ButtonCHIUDI;

  void toggleRiga(int riga);
  void selezionaTutto(bool spunta);
  void inserisci();

 private:
  ModelloElenco* modello_;
};

void EseguiImportaSoggettiVisure(const QString& fileName);

}  // namespace subjects::imports
