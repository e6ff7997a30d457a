#pragma once
// The studio's bank accounts, "Coordinate bancarie dello studio": the main one
// (INTESTAZIONE.IBAN and BIC) and the others (ALTRIIBAN, one "IBAN TAB BIC" line
// each, CR LF between lines) as one list with the main account marked. Editing mode
// rewrites the three fields on OK; picking mode returns the chosen account. Nothing
// reaches the studio's row before OK.

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace einvoice {

struct ContoBancario {
  QString iban;
  QString bic;
  bool principale = false;
};

// The list as the dialog shows it: the main account first when there is one, then
// every non-empty line of ALTRIIBAN (split at TAB, empty pieces kept, the first two used).
QList<ContoBancario> LeggiContiStudio(const QString& iban, const QString& bic, const QString& altriIban);
// The three fields back: the account marked main (none: both empty), the others as lines.
void ScriviContiStudio(const QList<ContoBancario>& conti, QString* iban, QString* bic, QString* altriIban);

class DettaglioAltriIBANForm : public QDialog {
 public:
  DettaglioAltriIBANForm(QList<ContoBancario> conti, bool selezione, QWidget* parent = nullptr);

  const QList<ContoBancario>& conti() const { return conti_; }
  // Picking mode after OK: IBAN, TAB, BIC of the current row (a lone TAB on an empty list).
  QString cResult;

  QTableWidget* Grid = nullptr;
  QLineEdit* EditIBAN = nullptr;
  QLineEdit* EditBIC = nullptr;
  QPushButton* cxButtonADD = nullptr;
  QPushButton* cxButtonDEL = nullptr;
  QPushButton* cxButtonPRINCIPALE = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  void riempi(int corrente);
  void mostraCorrente();
  void aggiungi();
  void elimina();
  void impostaPrincipale();
  void controllaIban();
  void conferma();
  int corrente() const;

  QList<ContoBancario> conti_;
  bool selezione_;
};

// Shows the dialog on the studio's row of the archive; in editing mode OK writes
// IBAN, BIC and ALTRIIBAN. Returns the picked account (picking mode), else empty.
QString EseguiDettaglioAltriIBAN(db::Session& dati, bool selezione, QWidget* parent = nullptr);

}  // namespace einvoice
