/*
 * Turns the engine's recurrence and reminder records into the value types of the shared Italian
 * texts, and hands the resulting routines back to the engine. A description takes its times from
 * the pattern's event and its rule from the recurrence record, joined in one temporary event. The
 * installer swaps in the routines and also copies three storage messages, so the texts must
 * already be localised when it runs.
 */
#include "agenda/TestiRicorrenza.h"

#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"

namespace agenda {

shared::InfoRicorrenza InfoPerTesti(const SchedulerEventRecurrenceInfo& info) {
  const RecordRicorrenza r = info.GetData();
  shared::InfoRicorrenza t;
  // The cap at 3 keeps the cast inside the enum: a stored 7 is described as yearly.
  t.tipo = static_cast<shared::TipoRicorrenza>(std::min<int>(r.RecurrenceByte, 3));
  t.periodicita = r.Periodicity;
  t.tipoGiorno = static_cast<shared::TipoGiorno>(r.DayTypeByte);
  t.numeroGiorno = r.DayNumber;
  static constexpr Qt::DayOfWeek giorni[] = {Qt::Sunday,   Qt::Monday, Qt::Tuesday, Qt::Wednesday,
                                             Qt::Thursday, Qt::Friday, Qt::Saturday};
  // Walks the days from Sunday, so bits for Monday and Thursday give the list Monday, Thursday.
  for (int g = dSunday; g <= dSaturday; ++g)
    if (r.OccurDays & BitGiorno(g)) t.giorni.append(giorni[g]);
  t.inizio = DataQt(info.Start());
  // A series without count and without end date has no last day to show.
  t.conteggio = info.IsInfinity() ? -1 : r.Count;
  // Filled for a counted series as well as a dated one; an endless series keeps a null date.
  if (t.conteggio >= 0) t.fine = DataQt(info.EndDate());
  return t;
}

shared::EventoAgenda EventoPerTesti(const SchedulerEvent& evento) {
  shared::EventoAgenda e;
  // The same shift is taken off both ends, so the duration stays as stored.
  const double scarto = evento.RecurrenceInfo().DisplayTimeBias;
  e.inizio = DataOraQt(evento.Start() - scarto);
  e.fine = DataOraQt(evento.Start() - scarto + evento.Duration());
  e.tuttoIlGiorno = evento.AllDayEvent();
  return e;
}

QString DescrizioneRicorrenza(const SchedulerEventRecurrenceInfo& info, bool completa) {
  if (!info.Event().IsRecurring()) return QString();
  shared::EventoAgenda modello = EventoPerTesti(EventoDelModello(info));
  // The conversion above leaves the recurrence unset, so it must be added before the description
  // is asked for.
  modello.ricorrenza = InfoPerTesti(info);
  return shared::DescrizioneRicorrenza(&modello, completa);
}

QString DescrizioneTempoPromemoria(const SchedulerReminderDueTimeInfo& info) {
  return shared::DescrizioneTempoPromemoria(static_cast<shared::TipoScadenzaPromemoria>(info.DueKind),
                                            static_cast<shared::UnitaTempo>(info.Element), info.ElementValue);
}

void InstallaTestiRicorrenza() {
  RecurrenceDescriptionProc() = DescrizioneRicorrenza;
  MinutesToTextProc() = shared::MinutiInTesto;
  DueTimeTextProc() = DescrizioneTempoPromemoria;
  // Held by reference, so the assignments below change the storage's own messages.
  TestiStorage& testi = TestiStorageEventi();
  testi.nomeCampoNonValido = shared::TestoScheduler(QStringLiteral("Invalid field name"));
  testi.campoPersonalizzatoNonValido = shared::TestoScheduler(QStringLiteral("Invalid custom field"));
  testi.ricorrenzaNonValida = shared::TestoScheduler(QStringLiteral("The recurrence pattern is not valid."));
}

}  // namespace agenda
