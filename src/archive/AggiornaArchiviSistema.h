#pragma once
// The refresh of the system tables at start: each correction script a program
// update places in the system folder ("AGG" + table + release + ".QRY") is offered
// to its table, and runs only when the table's version is the one the script
// expects; the version then goes up by one. Every listed script file is deleted
// after its turn, so a script runs at most once. Only the scripts of the list run.

#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace archive {

struct VoceAggiornamento {
  enum Tipo { Script, StrutturaA, StrutturaB };
  Tipo tipo;
  QString script;   // file name in the system folder
  QString tabella;
  int versione;     // the table version the script expects
};

// The refresh list, in the order it runs.
const QVector<VoceAggiornamento>& ElencoAggiornamentiSistema();
// The script whose presence says an update has just delivered scripts: only then the
// progress form is shown.
inline constexpr const char* ScriptUltimoRilascio = "AGGVARIABILI220N.QRY";

// The version a system table has reached (0 when never raised), and its change; -1
// keeps a number as it is.
int VersioneTabella(db::Session& sistema, const QString& tabella, int* maggiore = nullptr);
bool ImpostaVersioneTabella(db::Session& sistema, const QString& tabella, int maggiore, int minore,
                            QString* errore = nullptr);

// One script of the list; the file is deleted in every case. False when it failed
// (the error box has been shown).
bool EseguiScriptSistema(db::Session& sistema, const QString& cartella, const QString& tabella, const QString& script,
                         int versioneAttesa);

// Runs the list on the system tables of `sistema`, scripts from `cartella`.
bool AggiornaArchiviSistema(db::Session& sistema, const QString& cartella,
                            const QVector<VoceAggiornamento>& elenco = ElencoAggiornamentiSistema(),
                            QString* errore = nullptr);
// The start-up call: the system folder of the installation.
void AggiornaArchiviSistema();

// The statements of a script text (";" ends one, outside quotes; "--" comments dropped).
QStringList IstruzioniScript(const QString& testo);

}  // namespace archive
