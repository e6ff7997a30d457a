/*
 * Orders events and event identities, compares loosely typed values, and turns a distance in
 * minutes into the text of a reminder. The comparers answer negative, zero or positive, so a tie
 * on one key falls through to the next. Identity comparison rests on ConfrontaVarianti, which
 * ranks two values by class before it looks at their contents. Reminder text passes through a
 * replaceable function kept in a static, with GetDueTimeText as its default and its fallback.
 */
#include "agenda/storage/OrdinamentoEventi.h"

#include "agenda/storage/ValoriImpacchettati.h"

#include <cstdlib>

namespace agenda {

namespace {
template <typename T>
int segno(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool numerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return v.typeId() == qMetaTypeId<Valuta>() || v.typeId() == qMetaTypeId<ValoreDataOra>();
  }
}

// Brings the numeric kinds onto one scale: a Valuta holds ten-thousandths, so 12500 becomes 1.25,
// and a ValoreDataOra counts in days.
double comeNumero(const QVariant& v) {
  if (v.typeId() == qMetaTypeId<Valuta>()) return static_cast<double>(v.value<Valuta>().decimillesimi) / 10000.0;
  if (v.typeId() == qMetaTypeId<ValoreDataOra>()) return v.value<ValoreDataOra>().giorni;
  return v.toDouble();
}

// Picks the pairs that ConfrontaVarianti may compare as 64-bit integers; as doubles, values beyond
// 2^53 could differ and still tie.
bool intero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return false;
    default: return numerico(v) && v.typeId() != qMetaTypeId<Valuta>() && v.typeId() != qMetaTypeId<ValoreDataOra>();
  }
}

bool testuale(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }
}  // namespace

int CompareEventsByTime(const SchedulerEvent* a, const SchedulerEvent* b) {
  if (a == b) return 0;
  if (int r = segno(a->Start(), b->Start())) return r;
  if (int r = segno(a->Finish(), b->Finish())) return r;
  // Index breaks the last tie, so distinct events with equal times keep a stable order whatever
  // sort is used.
  return segno(a->Index(), b->Index());
}

int CompareEventsForDisplay(const SchedulerEvent* a, const SchedulerEvent* b) {
  if (a == b) return 0;
  const bool lungoA = a->IsAllDayOrLonger(), lungoB = b->IsAllDayOrLonger();
  if (lungoA != lungoB) return lungoA ? -1 : 1;
  if (int r = segno(a->Start(), b->Start())) return r;
  if (int r = segno(b->Finish(), a->Finish())) return r;  // the longer one first
  return segno(a->Index(), b->Index());
}

int ConfrontaVarianti(const QVariant& a, const QVariant& b) {
  // Has to come before the isNull test, because an invalid QVariant answers true to isNull as well
  // and the two ranks would merge.
  const bool vuotoA = VarIsEmpty(a), vuotoB = VarIsEmpty(b);
  if (vuotoA || vuotoB) return vuotoA && vuotoB ? 0 : (vuotoA ? -1 : 1);
  const bool nullA = a.isNull(), nullB = b.isNull();
  if (nullA || nullB) return nullA && nullB ? 0 : (nullA ? -1 : 1);
  if (VarIsArray(a) || VarIsArray(b)) {
    // An array against a single value gives -1 in either argument order.
    if (!VarIsArray(a) || !VarIsArray(b)) return -1;
    const QVariantList la = a.toList(), lb = b.toList();
    for (int i = 0; i < la.size() && i < lb.size(); ++i)
      if (int r = ConfrontaVarianti(la[i], lb[i])) return r;
    // With an equal common part the shorter list comes first: [1, 2] before [1, 2, 0].
    return segno(la.size(), lb.size());
  }
  if (numerico(a) && numerico(b)) {
    if (intero(a) && intero(b)) return segno(a.toLongLong(), b.toLongLong());
    return segno(comeNumero(a), comeNumero(b));
  }
  if (testuale(a) && testuale(b)) {
    const int r = a.toString().compare(b.toString());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  // A number against a text: compared as numbers when the text reads as one.
  if ((numerico(a) && testuale(b)) || (testuale(a) && numerico(b))) {
    // The text "7" ties with the number 7, while a text that does not parse falls to the final -1.
    bool okA = false, okB = false;
    const double x = numerico(a) ? comeNumero(a) : a.toString().toDouble(&okA);
    const double y = numerico(b) ? comeNumero(b) : b.toString().toDouble(&okB);
    if ((numerico(a) || okA) && (numerico(b) || okB)) return segno(x, y);
  }
  return -1;
}

int CompareEventIDs(const SchedulerControlEventID& a, const SchedulerControlEventID& b) {
  const int rangoA = a.EventType == agenda::EventType::etNone ? -1 : 1;
  const int rangoB = b.EventType == agenda::EventType::etNone ? -1 : 1;
  if (rangoA != rangoB) return rangoA - rangoB;
  // Identities of type etNone sort ahead of the others and are told apart by ID alone.
  if (rangoA < 0) return ConfrontaVarianti(a.ID, b.ID);
  if (int r = ConfrontaVarianti(a.PatternID, b.PatternID)) return r;
  // ParentID and ID count only without a pattern. Occurrences that share a PatternID are ordered
  // by RecurrenceIndex alone.
  if (a.PatternID.isNull()) {
    if (int r = ConfrontaVarianti(a.ParentID, b.ParentID)) return r;
    if (int r = ConfrontaVarianti(a.ID, b.ID)) return r;
  }
  return a.RecurrenceIndex - b.RecurrenceIndex;
}

// Two empty values do not count as equal here, though ConfrontaVarianti gives 0 for them; two
// Nulls do.
bool VarEqualsNotEmpty(const QVariant& a, const QVariant& b) {
  return !VarIsEmpty(a) && !VarIsEmpty(b) && ConfrontaVarianti(a, b) == 0 && ConfrontaVarianti(b, a) == 0;
}

bool VarIsNullOrEmptyString(const QVariant& v) {
  if (v.isNull()) return true;
  return (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) && v.toString().isEmpty();
}

QVariant GetEventIDOrNull(const SchedulerEvent* evento) { return evento ? evento->ID() : VarNull(); }

SchedulerReminderDueTimeInfo GetDueTimeInfo(int m) {
  using K = SchedulerReminderDueTimeKind;
  using E = SchedulerReminderDueTimeElement;
  SchedulerReminderDueTimeInfo info;
  if (m == 0) return info;
  info.DueKind = m < 0 ? K::dtkOverdue : K::dtkActual;
  const int c = std::abs(m);
  info.Minutes = c;
  // Each unit is cut down to a whole number: 119 minutes give 1 hour. Weeks start only at two, so
  // 10080 minutes read as 7 days and 20160 as 2 weeks.
  if (c < 60) {
    info.Element = E::dteMinute;
    info.ElementValue = c;
  } else if (c < 1440) {
    info.Element = E::dteHour;
    info.ElementValue = c / 60;
  } else if (c < 20160) {
    info.Element = E::dteDay;
    info.ElementValue = c / 1440;
  } else {
    info.Element = E::dteWeek;
    info.ElementValue = c / 10080;
  }
  return info;
}

QString GetDueTimeText(const SchedulerReminderDueTimeInfo& info) {
  if (info.DueKind == SchedulerReminderDueTimeKind::dtkNow) return QStringLiteral("Now");
  // Indexed by the numeric value of SchedulerReminderDueTimeElement, so the words must stay in the
  // order of that enum.
  static const char* const parole[] = {"minute", "hour", "day", "week"};
  const QString testo = QStringLiteral("%1 %2%3")
                            .arg(info.ElementValue)
                            .arg(QString::fromLatin1(parole[static_cast<int>(info.Element)]))
                            .arg(info.ElementValue > 1 ? QStringLiteral("s") : QString());
  return info.DueKind == SchedulerReminderDueTimeKind::dtkOverdue ? testo + QStringLiteral(" overdue") : testo;
}

// Returns the static itself, so assigning to the result changes the text for every later caller.
DueTimeTextFunc& DueTimeTextProc() {
  static DueTimeTextFunc proc = GetDueTimeText;
  return proc;
}

QString TestoScadenzaPromemoria(const SchedulerReminderDueTimeInfo& info) {
  const DueTimeTextFunc& proc = DueTimeTextProc();
  return proc ? proc(info) : GetDueTimeText(info);
}

}  // namespace agenda
