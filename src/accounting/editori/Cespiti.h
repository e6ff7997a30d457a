#pragma once
// The depreciation years of a fixed asset (REGISTROCESPITI, REGISTROCESPITIANNUALITA):
// the recomputation every year row goes through, the insertion of a year with its
// refusals and the deletion of one, which recomputes nothing. No widgets.

#include <QString>

namespace db {
class Session;
}

namespace accounting {

enum class EsitoAnnualita { Inserita, ImportoMancante, PercentualeMancante, Ammortizzato, Errore };

// Why a year cannot be added to the asset now (Inserita: it can).
EsitoAnnualita ControllaNuovaAnnualita(db::Session& dati, qint64 cespite);
QString TestoEsitoAnnualita(EsitoAnnualita esito);
bool EsisteAnnualita(db::Session& dati, qint64 cespite, const QString& anno);
// Writes (or overwrites) the year's rate and recomputes the asset, in one transaction.
bool ScriviAnnualita(db::Session& dati, qint64 cespite, const QString& anno, double percentuale, QString* errore = nullptr);
// Deletes the year; ACCANTONATO and RESIDUO follow the remaining rows, whose amounts stay.
bool EliminaAnnualita(db::Session& dati, qint64 cespite, const QString& anno, QString* errore = nullptr);

}  // namespace accounting
