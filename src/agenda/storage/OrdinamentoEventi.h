#pragma once
// Routines several classes of the storage share: the two orders of events, the
// comparison of event identities, small variant tests, and the classification and
// default text of a reminder's due time.

#include "agenda/storage/SchedulerEvent.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace agenda {

// The identity of an event's working copy.
struct SchedulerControlEventID {
  agenda::EventType EventType = agenda::EventType::etNone;
  QVariant ID;
  QVariant ParentID;
  QVariant PatternID;
  int RecurrenceIndex = -1;
};

int CompareEventsByTime(const SchedulerEvent* a, const SchedulerEvent* b);
int CompareEventsForDisplay(const SchedulerEvent* a, const SchedulerEvent* b);
int CompareEventIDs(const SchedulerControlEventID& a, const SchedulerControlEventID& b);
// The storage's variant order: empty first, then Null, then values (numbers by
// value, texts as texts, arrays element by element); a pair that cannot be compared
// gives "smaller".
int ConfrontaVarianti(const QVariant& a, const QVariant& b);
bool VarEqualsNotEmpty(const QVariant& a, const QVariant& b);
bool VarIsNullOrEmptyString(const QVariant& v);
QVariant GetEventIDOrNull(const SchedulerEvent* evento);

enum class SchedulerReminderDueTimeKind { dtkNow = 0, dtkOverdue = 1, dtkActual = 2 };
enum class SchedulerReminderDueTimeElement { dteMinute = 0, dteHour = 1, dteDay = 2, dteWeek = 3 };

struct SchedulerReminderDueTimeInfo {
  SchedulerReminderDueTimeKind DueKind = SchedulerReminderDueTimeKind::dtkNow;
  SchedulerReminderDueTimeElement Element = SchedulerReminderDueTimeElement::dteMinute;
  int ElementValue = 0;
  int Minutes = 0;
};

// `minuti`: from now to the event's start, negative once the start has passed.
SchedulerReminderDueTimeInfo GetDueTimeInfo(int minuti);
QString GetDueTimeText(const SchedulerReminderDueTimeInfo& info);

// The replaceable due-time text; when empty the reminders use GetDueTimeText.
using DueTimeTextFunc = std::function<QString(const SchedulerReminderDueTimeInfo&)>;
DueTimeTextFunc& DueTimeTextProc();
QString TestoScadenzaPromemoria(const SchedulerReminderDueTimeInfo& info);

}  // namespace agenda
