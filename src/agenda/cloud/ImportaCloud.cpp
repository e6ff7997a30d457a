#include "agenda/cloud/ImportaCloud.h"

#include "agenda/storage/DataOra.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/net/Http.h"
#include "shared/dati/Password.h"

#include <libical/ical.h>

#include <QHash>
#include <QTimeZone>
#include <QUrl>

#include <memory>

namespace agenda {

namespace {

constexpr int kMassimoOccorrenze = 100000;  // an expansion that runs away stops here
// Bits combined in the OPTIONS column: an all-day event with a reminder is stored as 2 | 1 | 4 =
// 7.
constexpr int kOpzioniAttivo = 2, kOpzioniGiornata = 1, kOpzioniPromemoria = 4;

// Owns a parsed libical tree and frees it on every way out of the function. Components and
// properties reached from it are borrowed and valid only while it lives. It must not be copied, as
// both copies would free the same tree.
struct Componente {
  icalcomponent* c;
  ~Componente() {
    if (c) icalcomponent_free(c);
  }
};

// A missing text property arrives as a null pointer and becomes an empty string, so callers need
// test only for emptiness.
QString testo(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// An iCalendar time as the agenda's local wall time: UTC and zoned times converted
// to this workstation's zone, floating times and dates as written.
QDateTime oraLocale(icaltimetype t) {
  // A null time becomes an invalid QDateTime, which callers test with isValid() to tell that a
  // property was missing.
  if (icaltime_is_null_time(t)) return {};
  if (t.is_date) return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0));
  if (icaltime_is_utc(t) || t.zone) {
    // A UTC time may carry no zone pointer, so the UTC zone is supplied. On a workstation one hour
    // ahead of UTC, 08:00 UTC becomes 09:00.
    const icaltimezone* zona = t.zone ? t.zone : icaltimezone_get_utc_timezone();
    const time_t secondi = icaltime_as_timet_with_zone(t, zona);
    return QDateTime::fromSecsSinceEpoch(qint64(secondi)).toLocalTime();
  }
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// A property's time, its TZID resolved against the feed's own zones first, then
// against libical's built-in ones.
icaltimetype tempo(icalcomponent* evento, icalproperty_kind tipo) {
  icalproperty* p = icalcomponent_get_first_property(evento, tipo);
  if (!p) return icaltime_null_time();
  icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  // Only a floating time is looked up; one that already has a zone, is UTC or is a plain date
  // would be changed by setting a zone.
  if (!t.zone && !icaltime_is_utc(t) && !t.is_date) {
    if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
      const char* nome = icalparameter_get_tzid(tz);
      // The feed's own zone definitions are children of the calendar, which is the event's parent.
      // If neither lookup knows the name, the time stays floating and is later read as written.
      icalcomponent* radice = icalcomponent_get_parent(evento);
      icaltimezone* zona = radice ? icalcomponent_get_timezone(radice, nome) : nullptr;
      if (!zona) zona = icaltimezone_get_builtin_timezone(nome);
      if (zona) t = icaltime_set_timezone(&t, zona);
    }
  }
  return t;
}

// The week day of a BYDAY entry, 0 Sunday .. 6 Saturday; its position (0 none, -1 last).
int giornoIcal(short valore, int* posizione) {
  *posizione = icalrecurrencetype_day_position(valore);
  // libical counts week days from 1 for Sunday, hence the minus one. "-1FR" gives position -1 and
  // day 5; "MO" gives position 0 and day 1.
  return int(icalrecurrencetype_day_day_of_week(valore)) - 1;
}

// Counts the entries of one BY... part of a rule. libical closes a shorter list with a marker
// value, so an absent part counts 0, and the maximum bounds a full list.
int conta(const short* elenco, int massimo) {
  int n = 0;
  while (n < massimo && elenco[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
  return n;
}

// Relies on the week-day kinds being consecutive from Sunday, in the same order as the day numbers
// 0 to 6.
DayType tipoGiorno(int giorno) { return DayType(int(DayType::dtSunday) + giorno); }

// Gives the reason if the caller wants one and returns false, so that a refusal is a single return
// statement.
bool rifiuta(QString* motivo, const QString& m) {
  if (motivo) *motivo = m;
  return false;
}

// Day of the month or week-day position of a monthly or yearly rule into the record.
bool giornoDelMese(const icalrecurrencetype& r, const QDate& inizio, RecordRicorrenza* rec, QString* motivo) {
  // The record has room for one day number or one positioned week day, so a list of several days,
  // or both kinds together, is refused.
  const int giorniMese = conta(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const int giorniSett = conta(r.by_day, ICAL_BY_DAY_SIZE);
  const int posizioni = conta(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
  if (giorniMese > 1 || giorniSett > 1 || posizioni > 1 || (giorniMese && giorniSett))
    return rifiuta(motivo, QStringLiteral("più giorni nel mese"));
  if (giorniSett == 1) {
    int pos = 0;
    const int g = giornoIcal(r.by_day[0], &pos);
    // The position may stand in the day itself ("2TU") or in a separate part
    // ("BYDAY=TU;BYSETPOS=2"). Both end up as 2, and the one in the day takes precedence.
    if (pos == 0 && posizioni == 1) pos = r.by_set_pos[0];
    // Accepted positions are 1 to 4 and -1. A fifth or a second-to-last week day is refused, and
    // so is a week day with no position, which would mean every such day of the month.
    if (pos == 0 || pos < -1 || pos > 4) return rifiuta(motivo, QStringLiteral("giorno della settimana senza posizione"));
    rec->DayTypeByte = quint8(tipoGiorno(g));
    // The record writes "last" as 5, so "-1FR" is stored as Friday with number 5.
    rec->DayNumber = pos == -1 ? 5 : pos;
    return true;
  }
  if (posizioni) return rifiuta(motivo, QStringLiteral("posizione senza giorno"));
  // With no day in the rule, the series repeats on the day of its start: a start on 12 March gives
  // day 12.
  const int giorno = giorniMese ? r.by_month_day[0] : inizio.day();
  // The last day of the month has no fixed number, so it is stored as the last (5) of the days of
  // any kind.
  if (giorno == -1) {
    rec->DayTypeByte = quint8(DayType::dtEveryDay);
    rec->DayNumber = 5;
    return true;
  }
  // The agenda moves a 29th-31st to the month's last day, where the rule skips the month.
  if (giorno < 1 || giorno > 28) return rifiuta(motivo, QStringLiteral("giorno del mese oltre il 28"));
  rec->DayTypeByte = quint8(DayType::dtDay);
  rec->DayNumber = giorno;
  return true;
}

}  // namespace

// An error replaces the counts entirely. Otherwise the skipped items follow the counts, each with
// its title and reason.
QString EsitoImportazioneCloud::testo() const {
  if (!ok()) return QStringLiteral("Importazione agenda cloud non riuscita: ") + errore;
  QString t = QStringLiteral("Importazione agenda cloud: %1 eventi nuovi, %2 aggiornati; %3 attività nuove, %4 aggiornate")
                  .arg(eventiNuovi)
                  .arg(eventiAggiornati)
                  .arg(attivitaNuove)
                  .arg(attivitaAggiornate);
  if (!saltati.isEmpty()) t += QStringLiteral("; non importati: ") + saltati.join(QStringLiteral(", "));
  return t;
}

// Translates a rule text into the agenda's record and returns false with a reason when the record
// cannot express it. The start supplies whatever the rule leaves out: week day, day of the month
// or month. The result is built in a local record and copied out only after the final validity
// check, so a refusal leaves the caller's record untouched.
bool RegolaInRicorrenza(const QString& regola, const QDateTime& inizio, RecordRicorrenza* rec, QString* motivo) {
  const QByteArray testoRegola = regola.toUtf8();
  const icalrecurrencetype r = icalrecurrencetype_from_string(testoRegola.constData());
  if (r.freq == ICAL_NO_RECURRENCE) return rifiuta(motivo, QStringLiteral("regola non valida"));
  // The record has no place for these parts; ignoring them would store a series with other dates
  // than the feed's.
  if (conta(r.by_second, ICAL_BY_SECOND_SIZE) || conta(r.by_minute, ICAL_BY_MINUTE_SIZE) ||
      conta(r.by_hour, ICAL_BY_HOUR_SIZE) || conta(r.by_year_day, ICAL_BY_YEARDAY_SIZE) ||
      conta(r.by_week_no, ICAL_BY_WEEKNO_SIZE))
    return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
  RecordRicorrenza x;
  x.Periodicity = qMax(1, int(r.interval));
  // Cleared because the weekly case adds days bit by bit and then tests for zero to see whether
  // the rule named any.
  x.OccurDays = 0;
  // COUNT, UNTIL (its day included) or never.
  if (r.count > 0) {
    // A positive count ends the series after that many occurrences, 0 ends it on the finish day
    // and -1 leaves it endless. The finish day is meaningful only with 0.
    x.Count = r.count;
    x.Finish = -1.0;
  } else if (!icaltime_is_null_time(r.until)) {
    // The record ends on a day, the rule at an instant: a last day whose
    // occurrence would start after the instant does not count.
    const QDateTime fine = oraLocale(r.until);
    QDate giorno = fine.date();
    // For a series starting at 09:00, an end at 08:00 on 10 March makes 9 March the last day,
    // while an end at 09:00 keeps the 10th. An end given as a plain date is taken whole.
    if (!r.until.is_date && fine.time() < inizio.time()) giorno = giorno.addDays(-1);
    x.Count = 0;
    x.Finish = DataOraDa(giorno);
  } else {
    x.Count = -1;
    x.Finish = -1.0;
  }
  const int giorniSett = conta(r.by_day, ICAL_BY_DAY_SIZE);
  const int mesi = conta(r.by_month, ICAL_BY_MONTH_SIZE);
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE: {
      // A month, month-day or position filter would drop some of the days, which a daily record
      // cannot say.
      if (mesi || conta(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) || conta(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
      x.RecurrenceByte = quint8(Recurrence::reDaily);
      if (giorniSett == 0) {
        x.DayTypeByte = quint8(DayType::dtEveryDay);
      } else {
        // Monday to Friday every day: the working days.
        Days d = 0;
        for (int i = 0; i < giorniSett; ++i) {
          int pos = 0;
          // The call also fills the position tested on the next line; an entry such as "1MO" has
          // no meaning for a plain daily series.
          d |= BitGiorno(giornoIcal(r.by_day[i], &pos));
          if (pos) return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
        }
        const Days feriali = BitGiorno(dMonday) | BitGiorno(dTuesday) | BitGiorno(dWednesday) | BitGiorno(dThursday) |
                             BitGiorno(dFriday);
        // Only the full Monday to Friday set with interval 1 matches the working-day kind. With
        // interval 2 the rule would hit every second day and drop weekends, which is a different
        // series.
        if (d != feriali || x.Periodicity != 1) return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
        x.DayTypeByte = quint8(DayType::dtWeekDay);
      }
      break;
    }
    case ICAL_WEEKLY_RECURRENCE: {
      if (mesi || conta(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) || conta(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
      // The agenda counts its weeks from Monday.
      if (x.Periodicity > 1 && r.week_start != ICAL_MONDAY_WEEKDAY && r.week_start != ICAL_NO_WEEKDAY)
        return rifiuta(motivo, QStringLiteral("settimana che non inizia di lunedì"));
      x.RecurrenceByte = quint8(Recurrence::reWeekly);
      x.DayTypeByte = quint8(DayType::dtDay);
      for (int i = 0; i < giorniSett; ++i) {
        int pos = 0;
        // Collects the days as bits, so the order of the entries and repeated ones make no
        // difference.
        x.OccurDays |= BitGiorno(giornoIcal(r.by_day[i], &pos));
        if (pos) return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
      }
      // Without BYDAY the series falls on the start's week day. Qt numbers Monday 1 to Sunday 7,
      // and the remainder by 7 turns Sunday into 0 while leaving the others unchanged.
      if (!x.OccurDays) x.OccurDays = BitGiorno(inizio.date().dayOfWeek() % 7);
      break;
    }
    case ICAL_MONTHLY_RECURRENCE:
      if (mesi) return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
      x.RecurrenceByte = quint8(Recurrence::reMonthly);
      if (!giornoDelMese(r, inizio.date(), &x, motivo)) return false;
      break;
    case ICAL_YEARLY_RECURRENCE:
      if (mesi > 1) return rifiuta(motivo, QStringLiteral("più mesi nell'anno"));
      x.RecurrenceByte = quint8(Recurrence::reYearly);
      // In a yearly record Periodicity holds the month, so the interval has to be moved to
      // YearPeriodicity before it is overwritten. "INTERVAL=2;BYMONTH=6" gives YearPeriodicity 2
      // and Periodicity 6.
      x.YearPeriodicity = x.Periodicity;
      x.Periodicity = mesi ? r.by_month[0] : inizio.date().month();
      // In a yearly rule without a month, a positioned day counts through the whole year: "20MO"
      // is the year's twentieth Monday, which month plus position cannot hold.
      if (giorniSett && !conta(r.by_set_pos, ICAL_BY_SETPOS_SIZE) && !mesi)
        return rifiuta(motivo, QStringLiteral("regola non rappresentabile"));
      if (!giornoDelMese(r, inizio.date(), &x, motivo)) return false;
      break;
    default:
      return rifiuta(motivo, QStringLiteral("frequenza non gestita"));
  }
  // The engine's own check has the last word on combinations that passed the tests above.
  if (StatoModello(x) != RecurrenceValidStatus::rvsValid) return rifiuta(motivo, QStringLiteral("regola non valida"));
  *rec = x;
  return true;
}

namespace {

// The position (from 0) of the occurrence starting on `quando` in the rule's own
// expansion; -1 when the rule has none then.
int indiceOccorrenza(const QString& regola, icaltimetype inizio, const QDateTime& quando) {
  const QByteArray t = regola.toUtf8();
  const icalrecurrencetype r = icalrecurrencetype_from_string(t.constData());
  // The expansion starts at the pattern's start and applies the rule alone, without excluded
  // dates, so deleting one occurrence does not renumber the later ones. In a daily series from 7
  // January, the 10th has index 3.
  icalrecur_iterator* it = icalrecur_iterator_new(r, inizio);
  if (!it) return -1;
  int indice = -1;
  for (int i = 0; i < kMassimoOccorrenze; ++i) {
    const icaltimetype o = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(o)) break;
    const QDateTime q = oraLocale(o);
    // A timed occurrence must match to the instant. An all-day one is compared by date, since its
    // time of day carries no meaning.
    if (q == quando || (o.is_date && q.date() == quando.date())) {
      indice = i;
      break;
    }
    // Occurrences come in ascending order, so once past the wanted time there is nothing left to
    // find.
    if (q > quando) break;
  }
  // Every way out of the loop leads here, so the iterator is released whether or not a match was
  // found.
  icalrecur_iterator_free(it);
  return indice;
}

// A row changes only when the feed says it changed after the row was written.
bool piuRecente(const QDateTime& feed, const QDateTime& riga) { return feed.isValid() && (!riga.isValid() || feed > riga); }

// Writes the feed's components for one user and keeps the patterns written so far. Its methods
// return true also when an item is skipped or unchanged, and false only when the database fails,
// which ends the import. The column name is put into the SQL as text, because a placeholder can
// stand only for a value.
class Scrittore {
 public:
  Scrittore(db::Session& s, qint64 utente, const QString& colonna) : s_(s), utente_(utente), colonna_(colonna) {}

  // The event's row: written when new or changed later than the row; its id.
  bool evento(icalcomponent* e, EsitoImportazioneCloud& esito) {
    const QString uid = testo(icalcomponent_get_uid(e));
    const QString titolo = testo(icalcomponent_get_summary(e));
    // The UID is the key by which a later import finds the row again; without it each run would
    // add a duplicate.
    if (uid.isEmpty()) return salta(esito, titolo, QStringLiteral("senza UID"));
    const icaltimetype ti = tempo(e, ICAL_DTSTART_PROPERTY);
    if (icaltime_is_null_time(ti)) return salta(esito, titolo, QStringLiteral("senza data di inizio"));
    const bool giornata = ti.is_date;
    const QDateTime inizio = oraLocale(ti);
    QDateTime fine = oraLocale(tempo(e, ICAL_DTEND_PROPERTY));
    // The end comes from DTEND, else from the duration, else from the kind of event: one day for
    // an all-day event, zero length for a timed one.
    if (!fine.isValid()) {
      if (icalproperty* d = icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY))
        fine = inizio.addSecs(icaldurationtype_as_int(icalproperty_get_duration(d)));
      else
        fine = giornata ? inizio.addDays(1) : inizio;
    }
    // An end before the start is pulled up to it, so the stored duration is never negative.
    if (fine < inizio) fine = inizio;
    QString regola;
    RecordRicorrenza rec;
    if (icalproperty* rr = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY)) {
      icalrecurrencetype r = icalproperty_get_rrule(rr);
      regola = testo(icalrecurrencetype_as_string(&r));
      QString motivo;
      // Leaves before any write, so an event with an unsupported rule is neither added nor
      // altered.
      if (!RegolaInRicorrenza(regola, inizio, &rec, &motivo)) return salta(esito, titolo, motivo);
    }
    const QDateTime modificato = oraLocale(tempo(e, ICAL_LASTMODIFIED_PROPERTY));
    db::Query q(&s_);
    // PARENTID = -1 selects the event's main row; the rows of deleted and changed occurrences
    // carry their pattern's id there.
    q.setSql(QStringLiteral("SELECT ID, LASTUPDATE FROM SCHEDULER WHERE RESOURCEID = ? AND %1 = ? AND PARENTID = -1").arg(colonna_));
    q.addBind(utente_);
    q.addBind(uid);
    if (!q.open()) return guasto(esito, q.lastError());
    qint64 id = q.eof() ? 0 : q.value(0).toLongLong();
    // Without a valid modification time in the feed, an existing row is left as it is. Returning
    // here also leaves the pattern unregistered, so its changed occurrences are passed over later
    // and their rows stay too.
    if (id && !piuRecente(modificato, q.value(1).toDateTime())) {
      ++esito.invariati;
      return true;
    }
    int opzioni = kOpzioniAttivo | (giornata ? kOpzioniGiornata : 0);
    // A null that still has the date type, for events without a usable alarm.
    QVariant promemoria(QMetaType::fromType<QDateTime>());
    int minuti = 0;
    // The agenda keeps one reminder, so the first usable alarm wins and the loop stops there.
    for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
      icalproperty* tr = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
      if (!tr) continue;
      const icaltriggertype g = icalproperty_get_trigger(tr);
      // A null time means the trigger is relative. Fifteen minutes before is -900 seconds, which
      // gives 15 minutes and a reminder date 15 minutes ahead of the start.
      if (icaltime_is_null_time(g.time)) {
        const int secondi = icaldurationtype_as_int(g.duration);
        if (secondi > 0) continue;  // after the start: nothing the agenda keeps
        minuti = -secondi / 60;
        promemoria = inizio.addSecs(secondi);
      } else {
        promemoria = oraLocale(g.time);
        // For an absolute trigger the minutes are worked out from the distance to the start: 08:30
        // for a 09:00 event gives 30.
        minuti = int(promemoria.toDateTime().secsTo(inizio) / 60);
      }
      opzioni |= kOpzioniPromemoria;
      break;
    }
    // An event without a class counts as public. Confidential has no level of its own here and is
    // stored as private.
    const icalproperty_class classe = icalcomponent_get_first_property(e, ICAL_CLASS_PROPERTY)
                                          ? icalproperty_get_class(icalcomponent_get_first_property(e, ICAL_CLASS_PROPERTY))
                                          : ICAL_CLASS_PUBLIC;
    const bool privato = classe == ICAL_CLASS_PRIVATE || classe == ICAL_CLASS_CONFIDENTIAL;
    // The order must match the column list below, since both the update and the insert bind these
    // values by position. The first value is the row type: 1 for a pattern, 0 for a single event.
    const QVariantList valori = {regola.isEmpty() ? 0 : 1,
                                 inizio,
                                 fine,
                                 opzioni,
                                 titolo.left(250),
                                 regola.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(rec.Scrivi()),
                                 testo(icalcomponent_get_location(e)).left(250),
                                 testo(icalcomponent_get_description(e)),
                                 promemoria,
                                 minuti,
                                 privato,
                                 modificato.isValid() ? modificato : QDateTime::currentDateTime()};
    const QString campi = QStringLiteral("TYPE, START, FINISH, OPTIONS, CAPTION, RECURRENCEINFO, LOCATION, MESSAGE, "
                                         "REMINDERDATE, REMINDERMINUTES, PRIVATE, LASTUPDATE");
    if (id) {
      // A changed pattern loses its old deleted and changed occurrences: the feed gives them again.
      if (!s_.execute(QStringLiteral("DELETE FROM SCHEDULER WHERE PARENTID = ?"), {id}, &errore_))
        return guasto(esito, errore_);
      QString set = campi;
      // Turns the column list into assignments: "TYPE, START" becomes "TYPE = ?, START". The last
      // column has no comma after it, so its " = ?" is added with the WHERE clause.
      set.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
      if (!s_.execute(QStringLiteral("UPDATE SCHEDULER SET ") + set + QStringLiteral(" = ? WHERE ID = ?"), valori + QVariantList{id}, &errore_))
        return guasto(esito, errore_);
      ++esito.eventiAggiornati;
    } else {
      db::Query ins(&s_);
      ins.setSql(QStringLiteral("INSERT INTO SCHEDULER (") + campi +
                 QStringLiteral(", RESOURCEID, PARENTID, RECURRENCEINDEX, STATE, LABELCOLOR, DONE, %1) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, 2, 536870912, ?, ?) RETURNING ID")
                     .arg(colonna_));
      // The binding order follows the placeholders: the twelve shared values, the user, then after
      // the constants the DONE flag and the UID.
      for (const QVariant& v : valori) ins.addBind(v);
      ins.addBind(utente_);
      ins.addBind(false);
      ins.addBind(uid);
      if (!ins.exec()) return guasto(esito, ins.lastError());
      id = ins.lastInsertId().toLongLong();
      ++esito.eventiNuovi;
    }
    if (!regola.isEmpty()) {
      // Registered only after the row is written, because child rows need its id. The duration is
      // kept in seconds for occurrences that give no end.
      modelli_.insert(uid, {id, regola, ti, fine.toSecsSinceEpoch() - inizio.toSecsSinceEpoch(), titolo});
      // Excluded dates: deleted occurrences.
      for (icalproperty* x = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); x;
           x = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
        icaltimetype t = icalproperty_get_exdate(x);
        // An excluded date without a zone is read in the zone of the series' start; otherwise its
        // instant would not match the expansion and the exclusion would find no occurrence.
        if (!t.zone && !icaltime_is_utc(t)) t.zone = ti.zone;
        const QDateTime quando = oraLocale(t);
        // Type 3 marks a deleted occurrence; the empty map makes it take its texts from the
        // pattern.
        if (!eccezione(id, regola, ti, quando, quando.addSecs(inizio.secsTo(fine)), 3, {}, esito)) return false;
      }
    }
    return true;
  }

  // A changed occurrence (RECURRENCE-ID) of a pattern written by this import.
  bool modifica(icalcomponent* e, EsitoImportazioneCloud& esito) {
    const QString uid = testo(icalcomponent_get_uid(e));
    const auto it = modelli_.constFind(uid);
    if (it == modelli_.cend()) return true;  // its pattern was unchanged or skipped
    icaltimetype rid = tempo(e, ICAL_RECURRENCEID_PROPERTY);
    // RECURRENCE-ID names the occurrence's original start, so it needs the pattern's zone for the
    // same reason as an excluded date.
    if (!rid.zone && !icaltime_is_utc(rid) && !rid.is_date) rid.zone = it->inizio.zone;
    const QDateTime originale = oraLocale(rid);
    const QDateTime inizio = oraLocale(tempo(e, ICAL_DTSTART_PROPERTY));
    QDateTime fine = oraLocale(tempo(e, ICAL_DTEND_PROPERTY));
    // A moved occurrence without an end keeps the pattern's length. If its start is missing too,
    // this result is invalid, and the call below counts the length from the original start.
    if (!fine.isValid()) fine = inizio.addSecs(it->durata);
    const QVariantMap valori = {{QStringLiteral("CAPTION"), testo(icalcomponent_get_summary(e)).left(250)},
                                {QStringLiteral("LOCATION"), testo(icalcomponent_get_location(e)).left(250)},
                                {QStringLiteral("MESSAGE"), testo(icalcomponent_get_description(e))},
                                {QStringLiteral("START_NUOVO"), inizio.isValid() ? inizio : originale}};
    return eccezione(it->id, it->regola, it->inizio, originale, fine.isValid() ? fine : originale.addSecs(it->durata), 4,
                     valori, esito);
  }

  // The task's TODOLIST row.
  bool attivita(icalcomponent* t, EsitoImportazioneCloud& esito) {
    const QString uid = testo(icalcomponent_get_uid(t));
    const QString titolo = testo(icalcomponent_get_summary(t));
    if (uid.isEmpty()) return salta(esito, titolo, QStringLiteral("senza UID"));
    const QDateTime modificato = oraLocale(tempo(t, ICAL_LASTMODIFIED_PROPERTY));
    db::Query q(&s_);
    q.setSql(QStringLiteral("SELECT IDUNICO, LASTUPDATE FROM TODOLIST WHERE IDUTENTE = ? AND SYNC_ID_GOOGLE_STRING = ?"));
    q.addBind(utente_);
    q.addBind(uid);
    if (!q.open()) return guasto(esito, q.lastError());
    const qint64 id = q.eof() ? 0 : q.value(0).toLongLong();
    // Same rule as for events: a known task is rewritten only when the feed's modification time is
    // later than the row's.
    if (id && !piuRecente(modificato, q.value(1).toDateTime())) {
      ++esito.invariati;
      return true;
    }
    // The list has a single text column, so the title comes first and the note follows on a new
    // line.
    QString descrizione = titolo;
    const QString nota = testo(icalcomponent_get_description(t));
    if (!nota.isEmpty()) descrizione += QStringLiteral("\r\n") + nota;
    const QDateTime scadenza = oraLocale(tempo(t, ICAL_DUE_PROPERTY));
    const bool fatto = icalcomponent_get_status(t) == ICAL_STATUS_COMPLETED;
    // RFC 5545 priorities: 1 highest .. 9 lowest, 0 none; the list's: 4 urgent .. 1 low, 0 to assess.
    int p = 0;
    if (icalproperty* pr = icalcomponent_get_first_property(t, ICAL_PRIORITY_PROPERTY)) p = icalproperty_get_priority(pr);
    // Priorities 1 and 2 become 4, 3 and 4 become 3, 5 becomes 2, and 6 to 9 become 1. A missing
    // priority stays 0.
    const int priorita = p <= 0 ? 0 : p <= 2 ? 4 : p <= 4 ? 3 : p == 5 ? 2 : 1;
    // Only the day of the due time is kept; a task without one gets a null date.
    const QVariantList valori = {descrizione, scadenza.isValid() ? QVariant(scadenza.date()) : QVariant(QMetaType::fromType<QDate>()),
                                 fatto, priorita, modificato.isValid() ? modificato : QDateTime::currentDateTime()};
    if (id) {
      if (!s_.execute(QStringLiteral("UPDATE TODOLIST SET DESCRIZIONE = ?, DATASCADENZA = ?, DONE = ?, PRIORITA = ?, "
                                     "LASTUPDATE = ? WHERE IDUNICO = ?"),
                      valori + QVariantList{id}, &errore_))
        return guasto(esito, errore_);
      ++esito.attivitaAggiornate;
      return true;
    }
    db::Query ins(&s_);
    ins.setSql(QStringLiteral("INSERT INTO TODOLIST (DESCRIZIONE, DATASCADENZA, DONE, PRIORITA, LASTUPDATE, IDUTENTE, "
                              "TIPOLINK, SYNC_ID_GOOGLE_STRING) VALUES (?, ?, ?, ?, ?, ?, 0, ?) RETURNING IDUNICO"));
    for (const QVariant& v : valori) ins.addBind(v);
    ins.addBind(utente_);
    ins.addBind(uid);
    if (!ins.exec()) return guasto(esito, ins.lastError());
    // New items go last in the manual order.
    const qint64 nuovo = ins.lastInsertId().toLongLong();
    // The order number is the row's own id, known only once the row exists, hence a second
    // statement after the insert.
    if (!s_.execute(QStringLiteral("UPDATE TODOLIST SET ORDINE = ? WHERE IDUNICO = ?"), {nuovo, nuovo}, &errore_))
      return guasto(esito, errore_);
    ++esito.attivitaNuove;
    return true;
  }

 private:
  // What a child row needs to know about its pattern. The start stays a libical time because the
  // expansion must run in the pattern's own zone, including its clock changes. Its zone may point
  // into the parsed feed, so the feed must outlive these entries.
  struct Modello {
    qint64 id;
    QString regola;
    icaltimetype inizio;
    qint64 durata;
    QString titolo;
  };

  // Stores one deleted (3) or changed (4) occurrence as a child row of its pattern. The original
  // start finds the index that ties the row to its place in the series; the new start affects only
  // the stored time.
  bool eccezione(qint64 padre, const QString& regola, icaltimetype inizio, const QDateTime& originale, const QDateTime& fine,
                 int tipo, const QVariantMap& valori, EsitoImportazioneCloud& esito) {
    const int indice = indiceOccorrenza(regola, inizio, originale);
    if (indice < 0) return true;  // a date the pattern never reaches
    const QDateTime nuovoInizio = valori.value(QStringLiteral("START_NUOVO"), originale).toDateTime();
    // The occurrence takes the pattern's values where the feed gives none.
    db::Query m(&s_);
    m.setSql(QStringLiteral("SELECT OPTIONS, CAPTION, LOCATION, MESSAGE, PRIVATE FROM SCHEDULER WHERE ID = ?"));
    m.addBind(padre);
    if (!m.open() || m.eof()) return guasto(esito, m.lastError());
    // An absent key gives an invalid value, and then the pattern's column is used. The numbers
    // passed below are the positions in the SELECT above.
    const auto campo = [&](const char* nome, int colonna) {
      const QVariant v = valori.value(QLatin1String(nome));
      return v.isValid() ? v : m.value(colonna);
    };
    // A deleted occurrence keeps its original start, a changed one takes the new start. Options
    // and privacy come from the pattern in both cases.
    if (!s_.execute(QStringLiteral("INSERT INTO SCHEDULER (TYPE, PARENTID, RECURRENCEINDEX, START, FINISH, OPTIONS, CAPTION, "
                                   "LOCATION, MESSAGE, RESOURCEID, STATE, LABELCOLOR, DONE, PRIVATE) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 536870912, ?, ?)"),
                    {tipo, padre, indice, tipo == 3 ? originale : nuovoInizio, fine, m.value(0), campo("CAPTION", 1),
                     campo("LOCATION", 2), campo("MESSAGE", 3), utente_, false, m.value(4)}, &errore_))
      return guasto(esito, errore_);
    return true;
  }
  // Records the item and returns true, so one unusable entry does not stop the rest of the import.
  static bool salta(EsitoImportazioneCloud& esito, const QString& titolo, const QString& motivo) {
    esito.saltati << (titolo.isEmpty() ? QStringLiteral("(senza titolo)") : titolo) + QStringLiteral(": ") + motivo;
    return true;
  }
  // Returns false, which the callers pass up until the import ends without reaching its commit.
  static bool guasto(EsitoImportazioneCloud& esito, const QString& errore) {
    esito.errore = QStringLiteral("impossibile scrivere l'agenda (") + errore + QLatin1Char(')');
    return false;
  }

  db::Session& s_;
  qint64 utente_;
  QString colonna_;
  QHash<QString, Modello> modelli_;
  QString errore_;
};

}  // namespace

namespace {
// Cheap tests on the raw bytes before the parser runs: size, zero bytes and the opening line. Both
// the check and the import go through it, so they refuse the same feeds.
bool intestazioneICalendar(const QByteArray& feed, QString* errore) {
  const auto rifiuta = [&](const char* motivo) {
    if (errore) *errore = QString::fromUtf8(motivo);
    return false;
  };
  if (feed.size() > DimensioneMassimaICalendar) return rifiuta("il calendario ricevuto è troppo grande");
  // The parser reads up to the first zero byte: one inside the feed would silently cut it.
  if (feed.contains('\0')) return rifiuta("il calendario ricevuto non è in formato iCalendar");
  QByteArrayView v(feed);
  // A UTF-8 byte order mark and leading blanks may precede the calendar. Only the view moves
  // forward; the feed itself is not copied.
  if (v.startsWith("\xEF\xBB\xBF")) v = v.sliced(3);
  while (!v.isEmpty() && (v.front() == '\r' || v.front() == '\n' || v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
  // 15 is the length of "BEGIN:VCALENDAR", compared without regard to case. The minimum keeps the
  // slice within a shorter feed, which then fails the comparison.
  if (!v.first(qMin<qsizetype>(v.size(), 15)).toByteArray().toUpper().startsWith("BEGIN:VCALENDAR"))
    return rifiuta("il calendario ricevuto non è in formato iCalendar");
  return true;
}
}  // namespace

// Applies the same acceptance tests as the import without touching the database; the parsed tree
// is dropped on return.
bool ControllaICalendar(const QByteArray& feed, QString* errore) {
  if (!intestazioneICalendar(feed, errore)) return false;
  Componente radice{icalparser_parse_string(feed.constData())};
  if (!radice.c || icalcomponent_isa(radice.c) != ICAL_VCALENDAR_COMPONENT) {
    if (errore) *errore = QStringLiteral("il calendario ricevuto non è in formato iCalendar");
    return false;
  }
  return true;
}

// Writes an already downloaded feed for one user. The outcome carries either an error or the
// counts and skipped items.
EsitoImportazioneCloud ImportaICalendar(db::Session& sessione, const QByteArray& feed, qint64 utente, const QString& cloud,
                                        bool eventi, bool attivita) {
  EsitoImportazioneCloud esito;
  if (!intestazioneICalendar(feed, &esito.errore)) return esito;
  Componente radice{icalparser_parse_string(feed.constData())};
  if (!radice.c || icalcomponent_isa(radice.c) != ICAL_VCALENDAR_COMPONENT) {
    esito.errore = QStringLiteral("il calendario ricevuto non è in formato iCalendar");
    return esito;
  }
  // Each service has its own column for the event's UID: "2" selects the iCloud one, and every
  // other value the Google one.
  const QString colonna = cloud == QLatin1String("2") ? QStringLiteral("SYNC_ID_ICLOUD") : QStringLiteral("SYNC_ID_GOOGLE_STRING");
  Scrittore s(sessione, utente, colonna);
  // Opened before the first write, and the commit comes after the last component. Any failure
  // returns before it, so a partly written feed is not committed.
  db::Transaction t(sessione, QStringLiteral("importazione agenda cloud"));
  if (!t.ok()) {
    esito.errore = QStringLiteral("impossibile scrivere l'agenda");
    return esito;
  }
  if (eventi) {
    // The events first, their changed occurrences after: those need their pattern's row.
    QList<icalcomponent*> modifiche;
    for (icalcomponent* e = icalcomponent_get_first_component(radice.c, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(radice.c, ICAL_VEVENT_COMPONENT)) {
      if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
        modifiche << e;
        continue;
      }
      if (!s.evento(e, esito)) return esito;
    }
    for (icalcomponent* e : std::as_const(modifiche))
      if (!s.modifica(e, esito)) return esito;
  }
  if (attivita)
    for (icalcomponent* c = icalcomponent_get_first_component(radice.c, ICAL_VTODO_COMPONENT); c;
         c = icalcomponent_get_next_component(radice.c, ICAL_VTODO_COMPONENT))
      if (!s.attivita(c, esito)) return esito;
  QString errore;
  // A failed commit is reported as an error even though the counts have already been raised.
  if (!t.commit(&errore)) esito.errore = QStringLiteral("impossibile scrivere l'agenda (") + errore + QLatin1Char(')');
  return esito;
}

// Reads the user's cloud settings, downloads the calendar and passes it on to be imported. An
// outcome with no error and zero counts also covers a user who has not set up the import.
EsitoImportazioneCloud ImportaEventiCloud(db::Session& sessione, qint64 utente, const QString& certificatiCA) {
  EsitoImportazioneCloud esito;
  db::Query q(&sessione);
  q.setSql(QStringLiteral("SELECT CLOUDDEFAULT, DOWNLOADEVENTI, DOWNLOADTASK, INDIRIZZOAGENDACLOUD FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(utente);
  if (!q.open() || q.eof()) return esito;
  const QString cloud = q.value(0).toString();
  // A null flag counts as off.
  const bool eventi = !q.value(1).isNull() && q.value(1).toBool();
  const bool attivita = !q.value(2).isNull() && q.value(2).toBool();
  const QString memorizzato = q.value(3).toString();
  // Nothing to do without a chosen service, an address and at least one kind of item; this is not
  // reported as an error.
  if (cloud.isEmpty() || memorizzato.isEmpty() || !(eventi || attivita)) return esito;
  QString indirizzo;
  // The address is stored encrypted, so a failed decryption and an empty result are reported
  // alike.
  if (!shared::DecifraSegreto(memorizzato, &indirizzo) || indirizzo.isEmpty()) {
    esito.errore = QStringLiteral("l'indirizzo del calendario non è leggibile su questa postazione");
    return esito;
  }
  const QUrl url(indirizzo);
  // Checked before any request is made, so a plain http address is refused without contacting the
  // server. The scheme is compared without regard to case.
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    esito.errore = QStringLiteral("l'indirizzo del calendario deve iniziare con https://");
    return esito;
  }
  net::RichiestaHttp r;
  r.url = indirizzo;
  // An additional certificate authority file for this request's TLS settings.
  r.tls.fileCaAggiuntivo = certificatiCA;
  const net::RispostaHttp risposta = net::HttpGet(r);
  if (!risposta.ok()) {
    esito.errore = risposta.errore;
    return esito;
  }
  return ImportaICalendar(sessione, risposta.corpo, utente, cloud, eventi, attivita);
}

}  // namespace agenda
