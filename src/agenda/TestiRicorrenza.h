#pragma once
// The program's Italian texts of recurring events and reminders: the description
// of a recurrence ("Ricorre ogni lunedì e giovedì a partire dal ..."), its pieces,
// the duration words and the due-time text of a reminder ("Fra 5 minuti").
// InstallaTestiRicorrenza puts them in place of the storage's English defaults.

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/RecurrenceInfo.h"

#include <QString>

namespace agenda {

QString DescrizioneRicorrenza(const SchedulerEventRecurrenceInfo& info, bool completa);
// The ordinal ("1°" ... "ultimo") and the kind of day ("giorno lavorativo", "lunedì").
struct GiornoRicorrenza {
  QString ordinale;
  QString tipoGiorno;
};
GiornoRicorrenza DescrizioneGiornoRicorrenza(const SchedulerEventRecurrenceInfo& info);
QString ElencoGiorniSettimana(const SchedulerEventRecurrenceInfo& info);
QString DescrizioneOrarioEvento(const SchedulerEventRecurrenceInfo& info);
QString DescrizioneIntervalloRicorrenza(const SchedulerEventRecurrenceInfo& info);
QString MinutiInTestoItaliano(int minuti);

// kind: 0 now, 1 overdue, 2 due; unit: 0 minutes, 1 hours, 2 days, 3 weeks.
QString DescrizioneTempoPromemoria(int tipo, int unita, int conteggio);
QString DescrizioneTempoPromemoria(const SchedulerReminderDueTimeInfo& info);

// Installs the Italian description, duration and due-time routines and the
// storage's Italian messages.
void InstallaTestiRicorrenza();

}  // namespace agenda
