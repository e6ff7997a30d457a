#pragma once
// Small pieces the fiscal print dialogs share: the Stampa/Chiudi row, a checked read
// of a date editor and of a whole number typed in a text box.

#include <QDate>
#include <QString>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace shared {
class EditorData;
}

namespace accounting::stampe {

// "Stampa" (ButtonSTAMPA) and "Chiudi" (ButtonCHIUDI, the cancel button) at the foot of the dialog.
QPushButton* PulsantiStampa(QDialog& dialogo, QBoxLayout* layout);
// A date editor for a period bound, empty allowed.
shared::EditorData* EditorPeriodo(QDialog& dialogo, const char* nome, const QDate& data);
// The two pages of a register's selection, "by date" and "by number", with their
// editors; the names are the controls' (tab widget, the two pages, the four editors)
// and the captions of the pages.
struct PeriodoONumero {
  QTabWidget* pagine;
  shared::EditorData* dal;
  shared::EditorData* al;
  QLineEdit* dalNumero;
  QLineEdit* alNumero;
};
PeriodoONumero SceltaPeriodoONumero(QDialog& dialogo, const char* const nomi[7], const QString& paginaData,
                                    const QString& paginaNumero, int anno);
// What the two pages hold: the dates (an empty one becomes 1/1 or 31/12 of `annoVuoto`,
// shown in its editor) and, on the numbers' page, the two numbers. False (the message
// shown) when a field holds no date or number.
struct SceltaLetta {
  QDate dal, al;
  bool perNumero = false;
  std::optional<qint64> dalNumero, alNumero;
};
bool LeggiPeriodoONumero(const PeriodoONumero& scelta, int annoVuoto, SceltaLetta* letta);
// The definitive-print box (bold, enabled only with the right to print on the bound
// register), the heading box (ticked) and the first page number (1).
struct OpzioniRegistro {
  QCheckBox* definitiva;
  QCheckBox* intestazione;
  QSpinBox* primaPagina;
};
OpzioniRegistro OpzioniStampaRegistro(QDialog& dialogo, QBoxLayout* layout, const char* nomeDefinitiva,
                                      const QString& testoDefinitiva, const char* nomeIntestazione,
                                      const QString& testoIntestazione);
// The typed date: false (the message shown, the focus in the field) when it is no date.
bool LeggiDataDigitata(shared::EditorData* editor, QDate* data);
// A whole number typed in a box, empty for an open bound: false (the message shown,
// the focus in the box) when it is not one.
bool LeggiNumeroDigitato(QLineEdit* editor, const QString& etichetta, std::optional<qint64>* numero);

}  // namespace accounting::stampe
