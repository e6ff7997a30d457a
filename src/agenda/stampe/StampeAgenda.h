#pragma once
// The agenda's prints, drawn in code on A4 pages and written as PDF files in the
// temporary folder: the to-do and done lists of the agenda user shown, and the
// agenda list as a table of deadlines.

#include "platform/report/Documento.h"

#include <QString>

namespace db {
class Table;
}

namespace agenda {

enum class TipoStampaToDo { DaFare = 0, Fatti = 1, Entrambi = 2 };

// The items of `utente` (CODICE) whose DONE is the kind (all of them for Entrambi),
// in the priority order or in the manual one; headed by `login`.
report::Documento ImpaginaToDoList(TipoStampaToDo tipo, bool perPriorita, const QVariant& utente, const QString& login);
// The rows of the list table in its current order.
report::Documento ImpaginaElencoAgenda(db::Table& elenco);

// The PDF of a print written as `base` + ".PDF" (replacing it) and opened; a failure
// is shown to the user. The file in `file`.
bool SalvaStampaAgenda(const report::Documento& d, const QString& base, QString* file = nullptr);

// Written to TempPath ("TODOLIST di " + login …, "Agenda elenco") and opened; the file in `file`.
bool EseguiStampaToDoList(TipoStampaToDo tipo, const QString& indice, QString* file = nullptr);
bool EseguiStampaAgendaElenco(db::Table& elenco, QString* file = nullptr);

}  // namespace agenda
