#pragma once
// The choice of an account of the chart of accounts (PIANODEICONTI): a tree of the
// accounts of nature below 5, where only level-3 accounts can be chosen, with a
// search on the description that shows the matching accounts under their parents.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shared {

class SelectContoForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelectContoForm(QWidget* parent = nullptr);
  void prepara();  // fills the tree and shows nIdSearch
  // Empty text: every account, collapsed; otherwise the level-3 accounts whose
  // description contains it, with their level-2 parents and every level-1 account.
  void cerca(const QString& testo);

  qint64 nIdSearch = 0;
  QString cCodiceAlfa;
  QString cDescrizione;
  double nPercDetraibilitaIva = 0;
  qint64 nIdUnicoConto = 0;

  QLineEdit* EditCERCA;
  QTreeWidget* DBTreeListPDC;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  void carica(const QString& filtro, const QVariantList& valori, bool espandi);
  void aggiornaOk();
  void conferma();
};

// The key of the chosen level-3 account with its code, description and VAT
// deductibility; 0 when cancelled (code and description then empty, the
// percentage unchanged).
qint64 EseguiSelectConto(qint64 contoIniziale, QString* codiceAlfa, QString* descrizione, double* percDetraibilitaIva);

// PERCDETRAIBILITAIVA of the account with that code; 0 when there is none.
double PercentualeDetraibilitaConto(const QString& codiceAlfa);

}  // namespace shared
