#pragma once
// The agenda's Italian vocabulary: the captions and messages of the agenda widgets
// (one row per text, identified by its English default), and the descriptions of
// recurring events and of reminder due times. Pure functions over small value
// types, so the agenda area can describe its own recurrence records with them.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace shared {

// ---- Localisation table ----

struct TestoLocalizzato {
  const char* inglese;  // the resource's English default (its identifier)
  const char* italiano;
};

// Every row of the table, in the order of its groups (190 rows; an English text
// may appear in more than one row, always with the same Italian text).
const QList<TestoLocalizzato>& TabellaLocalizzazioneScheduler();
// Puts the Italian texts in place of the English ones; the main window calls it once.
void LocalizzaScheduler();
// The text the agenda widgets show for a resource: Italian once localised, the
// English default before (and for an identifier the table does not know).
QString TestoScheduler(const QString& inglese);

// ---- Recurrence ----

enum class TipoRicorrenza { Giornaliera, Settimanale, Mensile, Annuale };

// The kind of day of a recurrence: a day number, or one of the kinds below.
enum class TipoGiorno {
  NumeroGiorno = 0,   // "the 12th"
  Giorno = 1,         // any day
  Lavorativo = 2,     // working day (Monday to Friday)
  Festivo = 3,        // weekend day
  Domenica = 4, Lunedi, Martedi, Mercoledi, Giovedi, Venerdi, Sabato  // 4 Sunday … 10 Saturday
};

struct InfoRicorrenza {
  TipoRicorrenza tipo = TipoRicorrenza::Giornaliera;
  int periodicita = 1;  // every n days/weeks/months; for yearly recurrences the month (1-12)
  TipoGiorno tipoGiorno = TipoGiorno::NumeroGiorno;
  int numeroGiorno = 1;      // day of the month, or 1-5 (5 = last) with another kind of day
  QList<Qt::DayOfWeek> giorni;  // weekly: the weekdays it occurs on
  QDate inizio;              // first day of the series
  int conteggio = -1;        // -1 no end; 0 ends on `fine`; >0 ends after that many occurrences
  QDate fine;                // last day of the series (computed by the agenda when it ends after a count)
};

struct EventoAgenda {
  QDateTime inizio;
  QDateTime fine;
  bool tuttoIlGiorno = false;
  std::optional<InfoRicorrenza> ricorrenza;  // present on a recurring event or occurrence
  const EventoAgenda* modello = nullptr;     // the series' pattern, when this is one of its occurrences
};

// "Ricorre ogni lunedì e giovedì a partire dal 07/01/2019 dalle 09:00 alle 10:30."
// (full) or "ogni lunedì e giovedì dalle 09:00 alle 10:30"; empty when not recurring.
QString DescrizioneRicorrenza(const EventoAgenda* evento, bool completa);

struct GiornoRicorrenza {
  QString ordinale;  // "1°" … "4°", "ultimo"
  QString giorno;    // "giorno", "giorno lavorativo", "giorno festivo" or a weekday name
};
GiornoRicorrenza DescrizioneGiornoRicorrenza(const InfoRicorrenza& r);
QString ElencoGiorniSettimana(const InfoRicorrenza& r);  // "lunedì, mercoledì e venerdì"
QString DescrizioneOrarioEvento(const EventoAgenda& modello);
QString DescrizioneIntervalloRicorrenza(const InfoRicorrenza& r);
// A duration in whole minutes as the agenda writes it: weeks, days, hours or minutes.
QString MinutiInTesto(int minuti);

// ---- Reminders ----

enum class TipoScadenzaPromemoria { Adesso = 0, Scaduto = 1, InScadenza = 2 };
enum class UnitaTempo { Minuti = 0, Ore = 1, Giorni = 2, Settimane = 3 };

// "Adesso", "Fra 3 giorni", "1 ora fa".
QString DescrizioneTempoPromemoria(TipoScadenzaPromemoria tipo, UnitaTempo unita, int quanti);

}  // namespace shared
