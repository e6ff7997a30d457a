#pragma once
// The consent to data processing asked before files leave the workstation: two
// declarations for a support ticket, three before remote assistance. Every
// declaration of the mode must be ticked for "OK" to give consent.

#include <QDialog>
#include <QVector>

class QCheckBox;
class QPushButton;

namespace archive {

class ConsensoTicketForm : public QDialog {
  Q_OBJECT
 public:
  explicit ConsensoTicketForm(bool assistenzaRemota, QWidget* parent = nullptr);

  bool lTeamViewer = false;
  bool lResult = false;

  QCheckBox* cxCheckBoxTCK1 = nullptr;
  QCheckBox* cxCheckBoxTCK2 = nullptr;
  QCheckBox* cxCheckBoxTVW1 = nullptr;
  QCheckBox* cxCheckBoxTVW2 = nullptr;
  QCheckBox* cxCheckBoxTVW3 = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QPushButton* ButtonCONDIZIONI = nullptr;

  void ButtonOKClick();
  void ButtonCONDIZIONIClick();

 private:
  QVector<QCheckBox*> richieste_;  // the declarations of the mode on show
};

// True when the user gave consent.
bool EseguiConsensoTicket(bool assistenzaRemota);

}  // namespace archive
