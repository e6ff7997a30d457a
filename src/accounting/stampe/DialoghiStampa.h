#pragma once
// Small pieces the fiscal print dialogs share: the Stampa/Chiudi row, a checked read
// of a date editor and of a whole number typed in a text box.

#include <QDate>
#include <QString>
#include <optional>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;

namespace shared {
class EditorData;
}

namespace accounting::stampe {

// "Stampa" (ButtonSTAMPA) and "Chiudi" (ButtonCHIUDI, the cancel button) at the foot of the dialog.
QPushButton* PulsantiStampa(QDialog& dialogo, QBoxLayout* layout);
// A date editor for a period bound, empty allowed.
shared::EditorData* EditorPeriodo(QDialog& dialogo, const char* nome, const QDate& data);
// The typed date: false (the message shown, the focus in the field) when it is no date.
bool LeggiDataDigitata(shared::EditorData* editor, QDate* data);
// A whole number typed in a box, empty for an open bound: false (the message shown,
// the focus in the box) when it is not one.
bool LeggiNumeroDigitato(QLineEdit* editor, const QString& etichetta, std::optional<qint64>* numero);

}  // namespace accounting::stampe
