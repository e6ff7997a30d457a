/*
 * Computes the agenda's date and privacy rules as plain functions of their arguments, with no
 * widget or table behind them.
 */
#include "agenda/pagina/RegoleAgenda.h"

#include "shared/dati/Controlli.h"

#include <QLocale>

namespace agenda {

bool GiornoFestivo(const QDate& g) {
  static constexpr int fissi[][2] = {{1, 1}, {1, 6}, {4, 25}, {5, 1}, {6, 2}, {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}};
  for (const auto& f : fissi)
    if (g.month() == f[0] && g.day() == f[1]) return true;
  // Easter Monday has no fixed date, so the day before is tested for Easter: 21 April 2025
  // qualifies because the 20th was Easter Sunday.
  return shared::VerificaPasqua(g.addDays(-1));
}

bool GiornoRosso(const QDate& g) { return g.dayOfWeek() == Qt::Sunday || GiornoFestivo(g); }

QString IntestazioneGiorno(const QDate& giorno, const QDate& oggi) {
  const QString data = QLocale(QLocale::Italian, QLocale::Italy).toString(giorno, QStringLiteral("dddd, d MMMM yyyy"));
  const qint64 n = oggi.daysTo(giorno);
  if (n == 0) return data + QStringLiteral(" (oggi)");
  if (n == -1) return data + QStringLiteral(" (ieri)");
  if (n == 1) return data + QStringLiteral(" (domani)");
  if (n < 0) return data + QStringLiteral(" (%1 giorni fa)").arg(-n);
  return data + QStringLiteral(" (fra %1 giorni)").arg(n);
}

int ScalaTempoDaArchivio(int memorizzata) {
  // An unlisted value, such as 20, falls back to 30.
  for (int s : ScaleTempo)
    if (s == memorizzata) return s;
  return 30;
}

bool PrivatoNuovoEvento(const QString& nomeRisorsa, const QString& loginUtente, bool agendaPrivata) {
  if (nomeRisorsa.compare(loginUtente, Qt::CaseInsensitive) != 0) return false;
  return agendaPrivata;
}

TempiIncollati TempiIncolla(const QDateTime& inizioCopiato, const QDateTime& fineCopiata,
                            const QDateTime& promemoriaCopiato, const QDateTime& inizio) {
  TempiIncollati t;
  t.inizio = inizio;
  // The duration is carried over: 10:00 to 11:30 pasted at 15:00 ends at 16:30.
  t.fine = inizio.addSecs(inizioCopiato.secsTo(fineCopiata));
  // Without a valid copied reminder this field stays an invalid QDateTime.
  if (promemoriaCopiato.isValid()) t.promemoria = QDateTime(inizio.date(), promemoriaCopiato.time());
  return t;
}

}  // namespace agenda
