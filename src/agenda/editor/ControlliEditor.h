#pragma once
// What the agenda's editors build alike: small buttons, memo texts with the
// program's line breaks, the users' drop-down, the controls of the link to a
// practice and its step or register entry, and the register entry made from an
// editor.

#include "agenda/editor/LegameAttivita.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace agenda {

QToolButton* PulsanteEditor(const char* testo, const char* nome, const char* suggerimento = nullptr);
// The memo's text with CR LF between its lines.
QString TestoMemo(const QPlainTextEdit* memo);
// The program's users (CODICE, LOGIN) by login.
QList<QPair<QVariant, QString>> UtentiAgenda();
// The users into a drop-down (the login shown, CODICE carried), `scelto` selected.
void CaricaUtenti(QComboBox* combo, const QString& scelto = {});

// A category drop-down with swatches, the button of the categories table and the clear button.
struct ControlliCategoria {
  QComboBox* elenco;
  QToolButton* scegli;
  QToolButton* elimina;
  ControlliCategoria(const char* nomeElenco, const char* nomeScegli, const char* nomeElimina);
};

// The practice field with its picker and the code field with its three buttons.
struct ControlliLegame {
  QLineEdit* pratica;
  QToolButton* sceltaPratica;
  QLineEdit* codice;
  QToolButton* iter;
  QToolButton* registro;
  QToolButton* nessuno;
  ControlliLegame(const char* nomePratica, const char* nomeCodice);
  QList<QWidget*> pulsantiCodice() const;
  // The code shown, and the code field with its buttons shown with a practice.
  void mostra(const LegameAttivita& legame, bool visibili) const;
};

// A new register entry to examine for the practice, made by the signed-in user at
// `quando`; its IDUNICO, 0 when it could not be written (the error shown).
qint64 InserisciRegistroContatti(qint64 pratica, const QDateTime& quando, const QString& descrizione);

}  // namespace agenda
