#pragma once
// Dates and times as the archive keeps them: ISO texts on SQLite ("yyyy-MM-dd",
// "HH:mm:ss[.zzz]", a blank or "T" between), DATE/TIME/TIMESTAMP on PostgreSQL.
// The one place that reads a stored value, or a value a caller passes, as a date.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace db {

// A date, time or date-time value, or its ISO text (a time after a date is ignored
// by comeData; a date alone is midnight for comeDataOra); invalid when it is neither.
QDate comeData(const QVariant& v);
QTime comeOra(const QVariant& v);
QDateTime comeDataOra(const QVariant& v);

namespace detail {
// The fast readers of the dataset layer, on the engine's own text.
QDate dataIso(const char* s, int n);
QTime oraIso(const char* s, int n);
// A wall-clock date and time of this machine's zone. Through Qt's own zone data,
// read once: the C library's local time re-reads the zone file on every call.
QDateTime dataOraLocale(const QDate& d, const QTime& t);
}  // namespace detail

}  // namespace db
