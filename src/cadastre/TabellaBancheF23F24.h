#pragma once
// The table of banks, agencies and collection agents of the F23 and F24 forms
// (BANCHEF23F24 of the system folder, edited in place): a tree of the entries
// with their fields below, kept from the File menu's tables or used as a picker by
// the lease contract's F23 data.

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeView;

namespace db {
class Table;
}
namespace shared {
class ModelloAlbero;
}

namespace cadastre {

class TabellaBancheF23F24Form : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaBancheF23F24Form(bool selezione, QWidget* parent = nullptr);
  ~TabellaBancheF23F24Form() override;

  // The chosen entry: bank, agency, province, company code, CAB, IBAN, agent, each
  // followed by CR LF; empty when nothing was chosen.
  const QString& risultato() const { return cResult_; }
  db::Table& tabella() { return *tabella_; }

  void appendi();
  void duplica();
  void elimina();
  void scegli();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  void seguiSelezione();
  void salvaInCorso();
  void selezionaCorrente();
  bool lSelezione_;
  QString cResult_;
  std::unique_ptr<db::Table> tabella_;
  shared::ModelloAlbero* modello_ = nullptr;
  QTreeView* albero_ = nullptr;
  QPushButton* ok_ = nullptr;
  QList<QLineEdit*> campi_;
};

// The text of an entry in the tree: bank and agency, or the agent and agency
// when there is no bank name.
QString TestoBancaF23F24(const QString& banca, const QString& agenzia, const QString& concessionario);

// Shows the table; in picker mode the chosen entry as above.
QString EseguiTabellaBancheF23F24(bool selezione);

}  // namespace cadastre
