#pragma once
// Tax value of a property or of a right on it from its cadastral income, and the
// revaluation coefficient between two dates by the ISTAT FOI indexes. Both read
// reference tables of the system folder (MULTI, USU, INDICIISTAT,
// RACCORDOISTATNEW); the overloads without a session use the main window's
// system session.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace shared {

// Value in euro rounded up to the cent; 0 when it cannot be computed (unknown
// category, no multiplier, no share). `diritto` is "PIENA PROPRIETA'",
// "NUDA PROPRIETA'" or "USUFRUTTO".
double CalcolaValoreImmobile(db::Session& sistema, const QString& categoria, double numeratore,
                             double denominatore, double rendita, const QString& diritto, int eta,
                             bool primaCasa);
double CalcolaValoreImmobile(const QString& categoria, double numeratore, double denominatore, double rendita,
                             const QString& diritto, int eta, bool primaCasa);

// Coefficient that brings an amount of the month of `da` to the month of `a`.
// A missing index gives 0 and says which one: into *errore when given, otherwise
// in a warning box.
double RivalutazioneIstat(db::Session& sistema, const QDate& da, const QDate& a, QString* errore = nullptr);
double RivalutazioneIstat(const QDate& da, const QDate& a, QString* errore = nullptr);

}  // namespace shared
