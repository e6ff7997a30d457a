#pragma once
// "Annullamento flag contabili": clears the definitive-print marks of one register
// for a range of numbers or for the whole accounting year.

#include "accounting/pagine/RegistriContabili.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace accounting::pagine {

class AnnullaFlagAvanzatoForm : public QDialog {
  Q_OBJECT
 public:
  explicit AnnullaFlagAvanzatoForm(Registro registro, QWidget* parent = nullptr);

  Registro nTipo;
  bool lResult = false;
  QComboBox* cxComboBoxTIPO;
  QSpinBox* cxSpinEditDA;
  QSpinBox* cxSpinEditA;
  void ButtonOKClick();
};

// Shows the dialog modally; true once a reset was run.
bool EseguiAnnullaFlagAvanzato(Registro registro);

}  // namespace accounting::pagine
