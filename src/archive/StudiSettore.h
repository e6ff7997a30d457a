#pragma once
// The renumberings of the sector-study codes (later the reliability indices) that
// each new ministerial model brought: the client kind of a fee note
// (FATTURE.SS_CLIENTELA) and, per line, the specialist area, the kind of activity and
// the complementary activity (DETTAGLI.SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI).
// A code is a model prefix of three letters, a section letter and a two-digit number
// (GEOD21, ARCZ13, INGD35A). The conversions are pure functions; the steps apply
// them to the fee notes they concern.

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace db {
class Session;
}

namespace archive {

// The number at characters 5 and 6, when both are digits.
std::optional<int> NumeroCodice(const QString& codice);
// The first four characters and the new number on two digits; the code unchanged
// when it holds no number or `regola` gives none.
QString CambiaNumeroCodice(const QString& codice, const std::function<std::optional<int>(int)>& regola);

struct CodiciRiga {
  QString aree, attivita, complementari;
  bool operator==(const CodiciRiga&) const = default;
};

// The rules of each release, on one fee note's client kind and one line.
QString Clientela211d(const QString& codice);
CodiciRiga Riga211d(const CodiciRiga& r);
QString Clientela215e(const QString& codice);
CodiciRiga Riga215e(const CodiciRiga& r);
CodiciRiga Riga216h(const CodiciRiga& r);
CodiciRiga Riga219d(const CodiciRiga& r);
CodiciRiga Riga220(const CodiciRiga& r);

// 2.13e: a code the 2014 models no longer hold comes back empty with `perso` set.
struct Conversione213e {
  QString codice;
  bool perso = false;
};
Conversione213e Area213e(const QString& codice);
Conversione213e Attivita213e(const QString& codice);
QString Clientela213e(const QString& codice);

// The in-memory table the 2.13e step lists the lost codes in.
inline constexpr const char* TabellaReportStudiSettore = "REPORT";

// The steps.
bool Passo208c(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo209l(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo211d(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo211g(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo213e(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo215e(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo216h(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo219d(db::Session& dati, db::Session& sistema, QString* errore);
bool Passo220(db::Session& dati, db::Session& sistema, QString* errore);

}  // namespace archive
