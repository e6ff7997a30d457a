#pragma once
// "Tabella tipologie documenti di identita": the kinds of identity document the
// studio uses (TIPIDOCIDENTITA), renamed in place, appended and deleted from the
// grid's pop-up menu. Changing them takes right 1 at level 3, deleting at level 7;
// without it the list is only shown.

#include "platform/db/Table.h"

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace shared {
class ModelloTabella;
}

namespace subjects {

class TabellaDocumentiIdentitaForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaDocumentiIdentitaForm(QWidget* parent = nullptr);
  ~TabellaDocumentiIdentitaForm() override;

  QTableView* GridTIPI;
  QMenu* PopupMenuTIPI;
  QAction* ActionAPPENDI;
  QAction* ActionELIMINA;
  QPushButton* ButtonCHIUDI;
  db::Table& tabella() { return tipi_; }

  bool appendi();
  bool elimina();

 private:
  db::Table tipi_;
  shared::ModelloTabella* modello_ = nullptr;
};

void EseguiTabellaDocumentiIdentita();

}  // namespace subjects
