#pragma once
// Rows the postings add to the cash book (PRIMANOTA): each takes its own IDUNICO as
// ORDINE, so it follows every row of its date, and the running totals are then
// recomputed from the first row written.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

struct RigaPrimaNota {
  QDate data;
  QString colonna;  // "CASSA", "BANCA1" … "BANCA5"
  QString descrizione;
  double importo = 0;  // positive in, negative out; stored as computed
  qint64 soggetto = 0;
  qint64 fattura = 0;
};

// True for the six column names a row can be booked on.
bool ColonnaPrimaNota(const QString& colonna);

// Writes the rows and the totals inside the caller's transaction; a column that is
// not one of the six is refused.
bool ScriviRighePrimaNota(db::Session& dati, const QVector<RigaPrimaNota>& righe, QString* errore = nullptr);

}  // namespace accounting
