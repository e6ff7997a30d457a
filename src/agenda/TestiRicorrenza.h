#pragma once
// The bridge between the agenda engine and the program's Italian agenda texts
// (shared/TestiAgenda): the description of a stored recurrence, the duration words
// and the due-time text of a reminder, installed in place of the engine's English
// defaults together with the storage's Italian messages.

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/RecurrenceInfo.h"

#include "agenda/TestiAgenda.h"

#include <QString>

namespace agenda {

// The recurrence of an event as the shared texts describe it; the occurrence of a
// pattern is described through its pattern's times.
shared::InfoRicorrenza InfoPerTesti(const SchedulerEventRecurrenceInfo& info);
shared::EventoAgenda EventoPerTesti(const SchedulerEvent& evento);

// "Ricorre ogni lunedì e giovedì a partire dal 07/01/2019 dalle 09:00 alle 10:30."
QString DescrizioneRicorrenza(const SchedulerEventRecurrenceInfo& info, bool completa);
QString DescrizioneTempoPromemoria(const SchedulerReminderDueTimeInfo& info);

// Installs the Italian description, duration and due-time routines and the
// storage's messages as the localisation table has them.
void InstallaTestiRicorrenza();

}  // namespace agenda
