#pragma once
// The agenda page's rules that depend on no widget: the red days of the date
// navigator, the day-header texts, the time scale as stored, who may touch an event,
// whether a new event starts private, and where a pasted event falls.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace agenda {

// 1 and 6 January, 25 April, 1 May, 2 June, 15 August, 1 November, 8, 25 and 26
// December, and Easter Monday.
bool GiornoFestivo(const QDate& giorno);
// Drawn red in the navigator: a Sunday or a holiday.
bool GiornoRosso(const QDate& giorno);

// "lunedì, 3 marzo 2025" followed by " (oggi)", " (ieri)", " (n giorni fa)",
// " (domani)" or " (fra n giorni)".
QString IntestazioneGiorno(const QDate& giorno, const QDate& oggi);

// The time scales the day view's ruler offers, in minutes; 0 as stored means 30.
inline constexpr int ScaleTempo[] = {60, 30, 15, 10, 6, 5};
int ScalaTempoDaArchivio(int memorizzata);

// An event is closed to the viewer when he looks at another user's agenda and the
// event is private: no drag, no sizing, no delete, no menu, no editing.
inline bool ChiusoAlVisitatore(bool privato, bool agendaAltrui) { return privato && agendaAltrui; }
// A new event: never private in a colleague's agenda, else the user's own default.
bool PrivatoNuovoEvento(const QString& nomeRisorsa, const QString& loginUtente, bool agendaPrivata);

// A copied event pasted at `inizio`: its duration kept, its reminder at the same
// time of day on the new start's day (none when it had none).
struct TempiIncollati {
  QDateTime inizio, fine, promemoria;
};
TempiIncollati TempiIncolla(const QDateTime& inizioCopiato, const QDateTime& fineCopiata,
                            const QDateTime& promemoriaCopiato, const QDateTime& inizio);

}  // namespace agenda
