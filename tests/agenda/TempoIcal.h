#pragma once
// An agenda wall time as a libical time, floating or in a named zone: how the tests
// hand the agenda's starts to libical's own expansion.
#include <libical/ical.h>

#include <QDateTime>

namespace prova {

inline icaltimetype inizioIcal(const QDateTime& inizio, const char* zona = nullptr) {
  icaltimetype t = icaltime_null_time();
  t.year = inizio.date().year();
  t.month = inizio.date().month();
  t.day = inizio.date().day();
  t.hour = inizio.time().hour();
  t.minute = inizio.time().minute();
  t.is_date = 0;
  if (zona) t = icaltime_set_timezone(&t, icaltimezone_get_builtin_timezone(zona));
  return t;
}

}  // namespace prova
