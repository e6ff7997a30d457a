#pragma once
// The work table of a visura import (IMMOBILIVISURA, in the memory database) and
// what is done with its rows: the right, share and address set on a range of
// them, and their insertion among a practice's properties (IMMOBILI) in one
// transaction. No windows.

#include "cadastre/LetturaVisura.h"
#include "platform/db/Definizioni.h"

#include <QVariant>
#include <optional>

namespace db {
class Session;
class Table;
}  // namespace db

namespace cadastre {

inline const QString kImmobiliVisura = QStringLiteral("IMMOBILIVISURA");

db::TableDef DefinizioneImmobiliVisura();
// Makes the table anew in the session's memory database with these rows, PROG 1..n.
bool CreaImmobiliVisura(db::Session& sessione, const QVector<ImmobileVisura>& righe, QString* errore = nullptr);

// What the group editor sets; a part left empty is not touched.
struct ModificaGruppo {
  std::optional<QString> diritto;
  std::optional<std::pair<int, int>> quota;  // numerator, denominator (at least 1)
  std::optional<QString> ubicazione;
};
// On the rows whose PROG is within [da, a]; false with the reason when a row cannot be written.
bool ApplicaModificaGruppo(db::Table& visura, int da, int a, const ModificaGruppo& modifica, QString* errore = nullptr);
// Every row has a share and a right.
bool DirittiQuoteCompleti(db::Table& visura);

// The size of a property as the numbers IMMOBILI keeps: rooms (VANI), square
// (METRIQ) or cubic metres (METRIC) of a building unit, hectares (ETTARI) of a
// parcel. A text that is no number leaves its field empty (an invalid value).
struct ConsistenzaImmobile {
  QVariant vani, metriq, metric, ettari;
};
ConsistenzaImmobile LeggiConsistenza(const QString& catasto, const QString& consistenza);

// The province of a municipality in the system's COMUNI; the name is retried with
// its blanks removed, and *nome becomes the name found. Empty when unknown.
using CercaProvincia = std::function<QString(QString* nome)>;
CercaProvincia ProvinciaDaComuni(db::Session& sistema);
// The section letter of "MUNICIPALITY SECTION" in the system's SEZCT.
SiglaSezione SiglaDaSezct(db::Session& sistema);

// Appends the chosen rows, in PROG order, to the practice's properties after its
// last ORDINE, with their value computed; all or nothing. *inseriti: how many.
bool InserisciImmobiliVisura(db::Session& dati, db::Table& visura, qint64 pratica, const CercaProvincia& provincia,
                             int* inseriti = nullptr, QString* errore = nullptr);

}  // namespace cadastre
