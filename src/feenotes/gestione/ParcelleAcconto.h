#pragma once
// "Gestione parcelle in acconto": the numbered advance notes of a balance note's
// client it may deduct, and the deduction itself: each chosen advance note's lines
// copied as negative lines tied to the balance note (PARCELLA = minus the advance
// note, IDPARCELLASALDO = the balance note), earlier copies removed first, and the
// list of ids in FATTUREACCONTO. The totals add the copies in their second pass.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;
class QPushButton;

namespace db {
class Session;
}

namespace feenotes {

// The ids of a FATTUREACCONTO text; anything but a whole number is skipped.
QList<qint64> IdAcconti(const QString& elenco);

struct CandidatoAcconto {
  qint64 id = 0;
  QString numero;   // "12/2020"
  QDate data;
  QString pratica;
  double importo = 0;
};
// The client's numbered advance notes other than the balance note, newest first.
QList<CandidatoAcconto> CandidatiAcconto(db::Session& dati, qint64 saldo, qint64 cliente);

// Deducts the chosen advance notes (only the client's candidates are taken); none
// chosen removes every deduction. One transaction.
bool ApplicaAcconti(db::Session& dati, qint64 saldo, const QList<qint64>& scelti, QString* errore = nullptr);

// The text of the editor's advance-notes buttons: " 12/2020; 15/2020".
QString TestoElencoAcconti(db::Session& dati, const QString& elenco);

class ParcelleAccontoForm : public QDialog {
  Q_OBJECT
 public:
  explicit ParcelleAccontoForm(QWidget* parent = nullptr);
  qint64 nIDParcella = 0;
  QString cParcelleAccondo;
  qint64 nIDCliente = 0;
  bool lResult = false;

  void FormShow();
  void ButtonOKClick();
  void selezionaTutto(bool seleziona);

  QTableWidget* GridACCONTI;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  QList<CandidatoAcconto> candidati_;
};

bool EseguiParcelleAcconto(qint64 saldo);

}  // namespace feenotes
