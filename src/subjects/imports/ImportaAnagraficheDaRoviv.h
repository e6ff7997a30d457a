#pragma once
// The import of subjects from a file of the maker's other programs: the file chosen
// by kind, its subjects listed with every row ticked, and "&Importa" appending the
// ticked ones that the archive does not hold yet.

#include "subjects/imports/LettoriSoggetti.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTableView;

namespace subjects::imports {

class ModelloElenco;

class ImportaAnagraficheDaRovivForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImportaAnagraficheDaRovivForm(int tipo, QWidget* parent = nullptr);
  ~ImportaAnagraficheDaRovivForm() override;

  int nTipo = 0;
  QVector<RigaPrelievo> PRELEVASOGGETTI;

  // Chooses the file and reads it; false (nothing shown) when no file was read.
  bool ApriFileOrigine();
  // Reads the file into the list; false, with the reason shown, when it cannot.
  bool leggi(const QString& file);

  QTableView* GridPRELEVASOGGETTI;
  QMenu* PopupMenuSELEZIONE;
  QPushButton* ButtonIMPORTA;
  QPushButton* ButtonANNULLA;

  void toggleRiga(int riga);  // the double-click
  void selezionaTutti(bool spunta);
  void importa();

 private:
  ModelloElenco* modello_;
};

void EseguiImportaAnagraficheDaRoviv(int tipo);

}  // namespace subjects::imports
