#pragma once
// The "Marca da bollo" dialog: the amount of a stamp, its identifier and its issue
// date, asked before a stamp-duty line is written (fee notes) and before the stamp
// block of an electronic invoice (e-invoicing).

#include <QDate>
#include <QDialog>
#include <QString>

class QLineEdit;
class QCheckBox;

namespace shared {

class EditorData;

struct DatiBollo {
  double importo = 0;
  QString identificativo;
  QDate dataEmissione;  // null when left empty
};

class ChiediDatiBolloForm : public QDialog {
  Q_OBJECT
 public:
  explicit ChiediDatiBolloForm(QWidget* parent = nullptr);
  // The values on OK; the amount is read from the Italian text ("2,00").
  DatiBollo dati() const;
  bool importoValido() const;

 private:
  void conferma();
  QLineEdit* importo_;
  QLineEdit* identificativo_;
  QCheckBox* conData_;
  EditorData* data_;
};

// True on OK with the three values. In tests the input responder answers with
// {amount, identifier, date "gg/mm/aaaa" or empty}.
bool EseguiChiediDatiBollo(DatiBollo* dati);

}  // namespace shared
