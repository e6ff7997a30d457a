#pragma once
// The confirm and cancel buttons of the small dialogs of this folder, right-aligned,
// named "ButtonOK" and "ButtonANNULLA"; the cancel button rejects the dialog.

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace feenotes {

QHBoxLayout* PulsantiDialogo(QDialog* dialogo, QPushButton*& ok, QPushButton*& annulla,
                             const QString& testoOk = QStringLiteral("OK"));

}  // namespace feenotes
