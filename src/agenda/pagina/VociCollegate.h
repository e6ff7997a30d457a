#pragma once
// The agenda's side of the entries other areas link to their records (a practice
// step's deadline): finding the event or to-do item of a record, opening it in its
// editor, deleting it, marking it done, and filtering the to-do pane again. They go
// through the storage of the run where it holds the event, so the views follow.

#include "shared/servizi/ServiziPratiche.h"

namespace agenda {

// The SCHEDULER row of the link kind and record (the earliest), otherwise its TODOLIST row.
shared::VoceAgendaCollegata VoceCollegata(int tipoLink, qint64 idLink);
// The event editor, or the entry dialog of a to-do item; true when it was saved or deleted.
bool ModificaVoceCollegata(const shared::VoceAgendaCollegata& voce);
bool EliminaVoceCollegata(const shared::VoceAgendaCollegata& voce);
// Inside the caller's transaction: the DONE flag and the change stamp.
bool SegnaVoceCollegataFatta(const shared::VoceAgendaCollegata& voce, bool fatta);
// The main window's to-do pane ranged again on the agenda user shown.
void FiltraToDoListUtente();

// Fills the practice record's agenda entries (start-up).
void registraVociCollegate();

}  // namespace agenda
