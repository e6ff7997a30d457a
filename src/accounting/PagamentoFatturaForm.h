#pragma once
// "Pagamento fattura passiva" / "Incasso nota di credito": how much of a purchase
// document was paid (collected, for a supplier credit note), through which cash or
// bank account, when, and by when the rest is due. It only collects the values;
// the purchase editors write and book them.

#include "shared/servizi/ServiziContabilita.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}

namespace accounting {

class PagamentoFatturaForm : public QDialog {
  Q_OBJECT
 public:
  // The account list follows the mode: the chart's cash and bank accounts in double
  // entry, "Cassa" and the studio's banks in the cash book.
  PagamentoFatturaForm(db::Session& dati, const shared::PagamentoFattura& valori, bool primaNota,
                       QWidget* parent = nullptr);
  // The values as the buttons leave them (amount 0 and no account when nothing was paid).
  shared::PagamentoFattura valori() const { return valori_; }
  bool lResult = false;

 private:
  void caricaConti(db::Session& dati);
  void PAGAMENTOEFFETTUATOChange();
  void ButtonOKClick(bool conferma);

  shared::PagamentoFattura valori_;
  bool primaNota_;
  QCheckBox* CheckBoxPAGAMENTOEFFETTUATO;
  QDoubleSpinBox* SpinEditIMPORTO;
  QComboBox* ImageComboBoxCONTO;
  shared::EditorData* DateEditPAGAMENTO;
  shared::EditorData* DateEditSCADENZA;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};

// Shows the dialog on the main window's archive in the mode of PARAMETRI.PRIMANOTA;
// the values are copied back also after "Annulla"; true when confirmed.
bool EseguiPagamentoFattura(shared::PagamentoFattura& pagamento);

}  // namespace accounting
