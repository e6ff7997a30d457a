#pragma once
// Tax value of a property or of a right on it from its cadastral income, and the
// revaluation coefficient between two dates by the ISTAT FOI indexes. Both read
// reference tables of the system folder (MULTI, USU, INDICIISTAT,
// RACCORDOISTATNEW); the overloads without a session use the main window's
// system session.

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Session;
class Table;
}

namespace shared {

// How a property value came out: computed, or why not.
enum class EsitoValoreImmobile {
  Calcolato,
  Incompleto,       // a category MULTI does not know (or without a multiplier), or no share
  TabellaMancante,  // MULTI, or USU for a usufruct or bare ownership, is missing from the system folder
};

// Value in euro rounded up to the cent; 0 when it cannot be computed, with the
// reason in *esito. `diritto` is "PIENA PROPRIETA'", "NUDA PROPRIETA'" or
// "USUFRUTTO". `categoria` is written as in MULTI ("A/2", "TERRENI").
double CalcolaValoreImmobile(db::Session& sistema, const QString& categoria, double numeratore,
                             double denominatore, double rendita, const QString& diritto, int eta,
                             bool primaCasa, EsitoValoreImmobile* esito = nullptr);
double CalcolaValoreImmobile(const QString& categoria, double numeratore, double denominatore, double rendita,
                             const QString& diritto, int eta, bool primaCasa, EsitoValoreImmobile* esito = nullptr);

// The value of a property row by the rule of its field action: a full or bare
// ownership or a usufruct in the buildings ("CF") or land ("CT", category
// "TERRENI") cadastre is computed; any other right or cadastre is worth 0.
// Nothing when the value cannot be computed (the reason in *esito): what the row
// holds then stays.
std::optional<double> ValoreImmobileDaCampi(const QString& catasto, const QString& categoria, double rendita,
                                            const QString& diritto, double numeratore, double denominatore, int eta,
                                            bool primaCasa, EsitoValoreImmobile* esito = nullptr);
// `campi` names, separated by ";", the row's cadastre, category, income, right,
// share numerator and denominator, owner's age, first-home flag, compute flag and
// value fields. When the compute field holds "SI" (or true) the value field of the
// current row, in edit or insert state, gets ValoreImmobileDaCampi; true when it
// was written.
bool AggiornaValoreImmobile(const QString& campi, db::Table& tabella, EsitoValoreImmobile* esito = nullptr);

// Coefficient that brings an amount of the month of `da` to the month of `a`.
// A missing index gives 0 and says which one: into *errore when given, otherwise
// in a warning box.
double RivalutazioneIstat(db::Session& sistema, const QDate& da, const QDate& a, QString* errore = nullptr);
double RivalutazioneIstat(const QDate& da, const QDate& a, QString* errore = nullptr);

}  // namespace shared
