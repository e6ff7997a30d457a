#pragma once
// "Gestione acconti": the twenty advance payments of a practice (date, amount,
// note) kept in its advances file, and their print "ELENCO ACCONTI". The dialog
// reads the file when shown and writes it only through OK or "Stampa".

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace report {
class Report;
}

namespace practices {

class TAccontiForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAccontiForm(QWidget* parent = nullptr);

  bool lResult = false;  // the dialog ended with its work stored
  QString cFileName;     // the advances file
  double nAcconti = 0;   // total of the amounts
  double nAreaStampa = 0;

  QLineEdit* campo(int n) const { return campi_.value(n - 1); }  // cxTextEdit1 … 60
  // The texts of the sixty fields.
  QStringList testi() const;

  bool SalvaAcconti();
  void ButtonOKClick();
  void ButtonSTAMPAClick();
  void ButtonANNULLAClick();
  void ButtonAZZERAClick();
  void ImportoValidate(QLineEdit* importo);

  // The print of a saved file into a PDF; its path, empty on failure.
  static QString StampaAcconti(const QString& file);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void FormShow();
  bool ImportoKeyPress(QLineEdit* importo, QKeyEvent* evento);
  QList<QLineEdit*> campi_;
  bool mostrato_ = false;
};

// Shows the editor on the file with the total; true when its work was stored (the
// total then holds the new value).
bool EseguiAcconti(const QString& file, double& totale);

}  // namespace practices
