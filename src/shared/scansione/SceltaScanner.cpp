/*
 * Asks the user to pick one scanner from a list of names and gives back its position. The dialog
 * builds its widgets in code, and a wrapper runs it modally over the main window and turns the
 * outcome into an index.
 */
#include "shared/scansione/SceltaScanner.h"

#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

ScannerForm::ScannerForm(const QStringList& sorgenti, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ScannerForm"));
  setWindowTitle(QStringLiteral("Scansione documenti"));
  auto* l = new QVBoxLayout(this);
  auto* etichetta = new QLabel(QStringLiteral("Selezione dispositivo:"), this);
  ComboBoxDISPOSITIVO = new QComboBox(this);
  ComboBoxDISPOSITIVO->setObjectName(QStringLiteral("ComboBoxDISPOSITIVO"));
  ComboBoxDISPOSITIVO->addItems(sorgenti);
  // An empty list selects nothing, so even OK then yields -1.
  ComboBoxDISPOSITIVO->setCurrentIndex(sorgenti.isEmpty() ? -1 : 0);
  ComboBoxDISPOSITIVO->setMinimumContentsLength(30);
  etichetta->setBuddy(ComboBoxDISPOSITIVO);
  auto* box = new QDialogButtonBox(this);
  ButtonOK = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = box->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  l->addWidget(etichetta);
  l->addWidget(ComboBoxDISPOSITIVO);
  l->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  InstallaGestoriForm(this);
}

// The items keep the order of `sorgenti`, so the combo's index can be used directly on the
// caller's list. The call blocks until the dialog closes; the form is still alive when its combo
// is read.
int EseguiScanner(const QStringList& sorgenti) {
  ScannerForm f(sorgenti, FinestraPrincipale());
  return f.exec() == QDialog::Accepted ? f.ComboBoxDISPOSITIVO->currentIndex() : -1;
}

}  // namespace shared
