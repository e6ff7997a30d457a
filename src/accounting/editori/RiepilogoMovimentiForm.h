#pragma once
// "Riepilogo movimenti contabili": the journal entries posted for one document as a
// tree, one node per entry (date and description) with its lines under it; an entry
// opens in the journal entry editor. It writes nothing itself.

#include <QDialog>

class QAction;
class QPushButton;
class QTreeWidget;

namespace db {
class Session;
}

namespace accounting {

class RiepilogoMovimentiForm : public QDialog {
  Q_OBJECT
 public:
  RiepilogoMovimentiForm(db::Session& dati, qint64 documento, QWidget* parent = nullptr);
  void CaricaRiepilogoMovimenti();
  void ModificaMovimentoClick();

  QTreeWidget* TreeListMOVIMENTI = nullptr;
  QAction* ModificaMovimento = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

 private:
  void aggiornaMenu();
  db::Session& dati_;
  qint64 nIDParcella;
};

}  // namespace accounting
