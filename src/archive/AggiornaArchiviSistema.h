#pragma once
// The refresh of the system tables at start: each correction script a program
// update places in the system folder ("AGG" + table + release + ".QRY") is offered
// to its table, and runs only when the table's version is the one the script
// expects; the version then goes up by one. Every listed script file is deleted
// after its turn, so a script runs at most once. Only the scripts of the list run.

#include <QString>
#include <QStringList>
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

// The factory tariff tables a program update places in the system folder (an SQLite
// file with the tables of TARIFFARI). The next start refreshes the installed tables
// from it and then deletes it.
inline constexpr const char* FileTariffariAggiornati = "AGGTARIFFARI.db";
// The tariff tables such a refresh replaces, in its order.
const QStringList& TabelleTariffari();
// Refreshes the tariff tables of `sistema` from the factory file `fabbrica`, in one
// transaction: every row takes the factory's values, rows the factory no longer has
// go. A row the studio made its own (PERSONALIZZATO, set when a user with the right
// changes the rates, options or notes of an item or an entry) keeps the studio's
// values of every field but the tree and its texts (keys, parents, titles, entry
// texts, table codes), which follow the factory; a studio row the factory lacks
// stays. A table the installed folder lacks, or holds with fewer fields, takes the
// factory's layout first.
bool AggiornaTariffari(db::Session& sistema, const QString& fabbrica, QString* errore = nullptr);

// Runs the list on the system tables of `sistema`, scripts from `cartella`; then the
// tariff tables, when an update left their factory file in `cartella`.
bool AggiornaArchiviSistema(db::Session& sistema, const QString& cartella,
                            const QVector<VoceAggiornamento>& elenco = ElencoAggiornamentiSistema(),
                            QString* errore = nullptr);
// The start-up call: the system folder of the installation.
void AggiornaArchiviSistema();

// The statements of a script text (";" ends one, outside quotes; "--" comments dropped).
QStringList IstruzioniScript(const QString& testo);

}  // namespace archive
