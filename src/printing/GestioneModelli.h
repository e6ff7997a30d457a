#pragma once
// The print models of the archive as the print dialogs manage them: names typed by
// the user become table names ("_" + name for fee notes, "COP_" + name for covers,
// letters, digits and blanks only, blanks as "_", upper case), and every operation
// is a few statements of the archive in one transaction; on a server archive the
// tables are made, renamed and dropped by the archive's own routines, its users
// having no right to do it. Nothing here asks the user anything: the dialogs ask,
// then call.

#include <QString>
#include <QStringList>

namespace db {
class Session;
}

namespace printing {

enum class TipoModello { Parcella, Copertina };

// The SQL part of a typed name ("a/b" → "A_B"); empty, with the reason, when
// nothing usable is left.
QString NomeSqlModello(const QString& nome, QString* errore = nullptr);
// The table of a model named as the list shows it (or as typed).
QString TabellaModello(TipoModello tipo, const QString& nome);
// The designer's working copy of a model table for a user.
QString TabellaLavoro(const QString& codiceUtente, const QString& tabellaModello);
// The list's name of a model table ("_A_B" → "A B"), empty when the table is no model of that kind.
QString NomeMostrato(TipoModello tipo, const QString& tabella);

// The models of the archive by their list names, sorted.
QStringList ElencoModelli(db::Session& dati, TipoModello tipo);
// The factory models of the system folder (fee notes only).
QStringList ModelliDiFabbrica(db::Session& sistema);

// The text of the refusal of a name already in use.
QString TestoModelloEsistente(const QString& nomeSql);

// New model from the factory base; refused with "Il modello … è già esistente." when the name is taken.
bool NuovoModello(db::Session& dati, db::Session& sistema, TipoModello tipo, const QString& nome, QString* errore = nullptr);
bool DuplicaModello(db::Session& dati, TipoModello tipo, const QString& nome, const QString& nuovoNome, QString* errore = nullptr);
bool RinominaModello(db::Session& dati, TipoModello tipo, const QString& nome, const QString& nuovoNome, QString* errore = nullptr);
bool EliminaModello(db::Session& dati, TipoModello tipo, const QString& nome, QString* errore = nullptr);
// Replaces the model with the factory model `modelloFabbrica` (its own name when empty),
// keeping the model's name, and brings it to the current fields.
bool ReimpostaModello(db::Session& dati, db::Session& sistema, const QString& nome, const QString& modelloFabbrica,
                      QString* errore = nullptr);

}  // namespace printing
