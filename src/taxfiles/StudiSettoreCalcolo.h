#pragma once
// The ISA figures of a year for one professional kind: the fees of the year's fee
// notes of that kind split by activity code (group 1), the five engagement counts
// of the return (group 2, industrial experts and engineers), the fees by specialist
// area with the engineers' macro areas (group 3), by client type (group 4, years
// before 2016) and the two closing rows (group 6); with the number of engagements
// behind each code and the warning on the notes that cannot be analysed. Credit
// notes subtract from their codes and from the group totals alike.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace db {
class Session;
}

namespace taxfiles {

struct RigaIsa {
  int tipo = 0;            // the group
  QString tipoCodice;      // kind + code, or "T01" / "T02"
  std::optional<int> numero;
  double importo = 0;
  QString descrizione;     // only on rows made without a code table
  std::optional<int> numeroParziali;
  double importoParziali = 0;
  bool nonSommare = false;  // an "of which" row
};

struct FigureIsa {
  QVector<RigaIsa> righe;  // by group, then code
  std::array<double, 6> totali{};  // 1 to 5: the groups' totals
  int nRecords = 0;        // the notes of the year
  QString messaggio;       // the anomaly warning, empty when none
  bool vuoto = false;      // nothing to print
};

// The codes of the five engagement rows of a kind (" D25" ... without the blank)
// and their descriptions; whether the kind has them in its return.
QStringList CodiciIncarichi(const QString& tipo);
const QStringList& DescrizioniIncarichi();
bool IncarichiDelTipo(const QString& tipo);

// The figures of `anno` for `tipo`; `conteggi` are the five count fields as typed
// (one that holds no number leaves its row's number empty). False on a database error.
bool CalcolaStudiSettore(db::Session& dati, int anno, const QString& tipo, const std::array<QString, 5>& conteggi,
                         FigureIsa* figure, QString* errore = nullptr);

// The engagements of the year: [0] the total, [1] begun earlier and still open,
// [2] begun earlier and completed in the year, [3] begun and completed in the year,
// [4] begun in the year and still open. An engagement is a practice with one
// activity code among the lines of its numbered and printed notes of the year.
bool CalcolaIncarichi(db::Session& dati, int anno, std::array<int, 5>* conteggi, QString* errore = nullptr);

// The percentage of each row in its group (empty for group 2, group 6 and a group
// whose total is not above zero); the last row of a group takes what the others
// leave of 100, an "of which" row neither takes it nor counts.
QVector<std::optional<double>> PercentualiIsa(const FigureIsa& figure);
// The share of the fees of engagements whose notes were partly settled in the year.
double QuotaIncarichiParziali(const FigureIsa& figure);

// The in-memory table REPORT made afresh with the rows.
inline constexpr const char* kTabellaReportIsa = "REPORT";
bool ScriviReportIsa(db::Session& dati, const FigureIsa& figure, QString* errore = nullptr);

}  // namespace taxfiles
