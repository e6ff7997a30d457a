#pragma once
// The date calculator ("Calcolatrice Date"): the days between two dates, and a
// date plus a number of days, each with "Conteggia anche il giorno di partenza".
// It never writes to the archive; a text that is no date leaves the result as it was.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace shared {
class EditorData;
}

namespace office {

// Days from `prima` to `seconda` (negative when earlier), one more when the day of
// departure counts too.
qint64 GiorniFraDate(const QDate& prima, const QDate& seconda, bool conteggiaPartenza);
// `partenza` plus `giorni`, one less when the day of departure counts too.
QDate DataPiuGiorni(const QDate& partenza, qint64 giorni, bool conteggiaPartenza);

class CalcDateForm : public QDialog {
  Q_OBJECT
 public:
  explicit CalcDateForm(QWidget* parent = nullptr);
  shared::EditorData* EditPRIMADATA = nullptr;
  shared::EditorData* EditSECONDADATA = nullptr;
  QLineEdit* EditRISULTATOGIORNI = nullptr;
  QCheckBox* CheckPARTENZAGIORNI = nullptr;
  shared::EditorData* EditDATAPARTENZA = nullptr;
  QLineEdit* EditNUMEROGIORNI = nullptr;
  QLineEdit* EditRISULTATODATA = nullptr;
  QCheckBox* CheckPARTENZADATA = nullptr;

 private:
  void calcolaGiorni();
  void calcolaData();
};

void EseguiCalcDate();

}  // namespace office
