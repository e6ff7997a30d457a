#pragma once
// "Incasso parcella" / "Pagamento nota di credito": the amount collected (at most
// the residual), the account, the due date of what remains and the collection date,
// and the write-off of a remainder under 10,00 Euro. It writes nothing: the caller
// records the collection (RegistraIncasso).

#include <QDate>
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace feenotes {

class IncassoParcellaForm : public QDialog {
  Q_OBJECT
 public:
  explicit IncassoParcellaForm(bool notaCredito, QWidget* parent = nullptr);

  double nImporto = 0;
  QString cConto;
  QDate dDataScadenza;
  QDate dDataIncasso;
  double nAbbuono = 0;
  qint64 nIDUnico = 0;
  bool lResult = false;

  void FormShow();
  void ButtonOKClick(bool conferma);

  QDoubleSpinBox* SpinEditIMPORTO;
  QComboBox* ImageComboBoxCONTO;
  shared::EditorData* DateEditSCADENZA;
  shared::EditorData* DateEditINCASSO;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};

struct EsitoIncasso {
  bool confermato = false;
  double importo = 0;
  double abbuono = 0;
  QString conto;
  QDate scadenza;
  QDate data;
};
EsitoIncasso EseguiIncassoParcella(double importo, const QString& conto, const QDate& scadenza, qint64 documento,
                                   bool notaCredito, const QDate& dataIncasso);

}  // namespace feenotes
