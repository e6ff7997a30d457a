#pragma once
// The to-do pane beside the calendar: the undated tasks of the user whose agenda is
// shown (the main window's TODOLIST, ranged on that user and, unless finished
// items are asked for, on the open ones), in the manual or the priority order, with
// the done toggle that also marks the linked register entry or practice step. The
// same grid can show instead the register entries the user still has to examine,
// switched by the label above it. It works on the main window's data.

#include <QLabel>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;

namespace db {
class Table;
}

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace agenda {

// A label that answers a click (the switch between the two lists).
class EtichettaCliccabile : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 Q_SIGNALS:
  void cliccata();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class PannelloToDo : public QWidget {
  Q_OBJECT
 public:
  explicit PannelloToDo(QWidget* parent = nullptr);
  ~PannelloToDo() override;

  EtichettaCliccabile* cxLabelCONTATTIDAESAMINARE;
  shared::VistaGriglia* GridTODOLIST;
  QMenu* PopupMenuTODOLIST = nullptr;
  QAction* TDLSpostaInAGENDA;
  QAction* TDLImpostaDONE;
  QAction* MenuItemTERMINATE;  // "Visualizza anche le attività terminate"
  QAction* MenuItemINDEXMAIN;
  QAction* MenuItemINDEXPRIORITA;

  // Binds the grid to the main window's TODOLIST (after sign-in) and takes the
  // order of the agenda user's TODOLISTINDEX (1: by priority).
  void collega(int ordineUtente);
  // The range: the agenda user's items, only the open ones unless finished ones are shown.
  void FiltraToDoListUtente();
  // The order chosen by the menu item: true by priority.
  void ImpostaOrdineToDoList(bool perPriorita);
  bool perPriorita() const;
  // The focused item's done flag turned over, with its linked register entry or step.
  bool alternaFatto();
  // The switch between the to-do list and the register entries to examine;
  // `daEtichetta` when the user clicked the label.
  void AlternaListaDaEsaminare(bool daEtichetta);
  bool mostraDaEsaminare() const { return daEsaminare_; }
  db::Table* tabellaDaEsaminare() const { return registro_.get(); }

  // The record actions of the main window while the grid has the focus.
  bool haFocus() const;
  void appendi();
  void elimina();
  void sposta(bool su);
  void visualizzaEditor();

 private:
  void aggiornaEtichetta();
  void preparaMenu();
  bool apriDaEsaminare();

  shared::ModelloTabella* modello_ = nullptr;
  shared::ModelloTabella* modelloRegistro_ = nullptr;
  std::unique_ptr<db::Table> registro_;
  bool daEsaminare_ = false;
};

}  // namespace agenda
