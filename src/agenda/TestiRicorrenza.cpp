#include "agenda/TestiRicorrenza.h"

#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"

#include <QLocale>
#include <QStringList>

namespace agenda {

namespace {

QLocale italiano() { return QLocale(QLocale::Italian, QLocale::Italy); }

// Day bits count from Sunday; the locale counts from Monday (1) to Sunday (7).
QString nomeGiorno(int giorno) { return italiano().dayName(giorno == dSunday ? 7 : giorno, QLocale::LongFormat); }

const ParoleDescrizione& paroleItaliane() {
  static const ParoleDescrizione parole{QStringLiteral(" dalle "), QStringLiteral(" alle "), QStringLiteral(" per "),
                                        QStringLiteral(" a partire dal "), QStringLiteral(" fino al ")};
  return parole;
}

QString fraseModello(const SchedulerEventRecurrenceInfo& info) {
  const RecordRicorrenza r = info.GetData();
  const int p = r.Periodicity;
  switch (r.recurrence()) {
    case Recurrence::reDaily:
      if (r.dayType() == DayType::dtWeekDay) return QStringLiteral("ogni giorno lavorativo");
      return p == 1 ? QStringLiteral("ogni giorno") : QStringLiteral("ogni %1 giorni").arg(p);
    case Recurrence::reWeekly:
      return p == 1 ? QStringLiteral("ogni ") + ElencoGiorniSettimana(info)
                    : QStringLiteral("ogni %1 settimane di %2").arg(p).arg(ElencoGiorniSettimana(info));
    case Recurrence::reMonthly: {
      if (r.dayType() == DayType::dtDay)
        return p == 1 ? QStringLiteral("il giorno %1 di ogni mese").arg(r.DayNumber)
                      : QStringLiteral("il giorno %1 di ogni %2 mesi").arg(r.DayNumber).arg(p);
      const GiornoRicorrenza g = DescrizioneGiornoRicorrenza(info);
      return p == 1 ? QStringLiteral("il %1 %2 di ogni mese").arg(g.ordinale, g.tipoGiorno)
                    : QStringLiteral("il %1 %2 di ogni %3 mesi").arg(g.ordinale, g.tipoGiorno).arg(p);
    }
    case Recurrence::reYearly: {
      const QString mese = p >= 1 && p <= 12 ? italiano().monthName(p, QLocale::LongFormat) : QString();
      if (r.dayType() == DayType::dtDay) return QStringLiteral("ogni %1 %2").arg(mese).arg(r.DayNumber);
      const GiornoRicorrenza g = DescrizioneGiornoRicorrenza(info);
      return QStringLiteral("il %1 %2 di %3").arg(g.ordinale, g.tipoGiorno, mese);
    }
  }
  return QString();
}

}  // namespace

GiornoRicorrenza DescrizioneGiornoRicorrenza(const SchedulerEventRecurrenceInfo& info) {
  const RecordRicorrenza r = info.GetData();
  static const char* const ordinali[] = {"1°", "2°", "3°", "4°", "ultimo"};
  GiornoRicorrenza g;
  if (r.DayNumber >= 1 && r.DayNumber <= 5) g.ordinale = QString::fromUtf8(ordinali[r.DayNumber - 1]);
  switch (r.dayType()) {
    case DayType::dtDay: break;
    case DayType::dtEveryDay: g.tipoGiorno = QStringLiteral("giorno"); break;
    case DayType::dtWeekDay: g.tipoGiorno = QStringLiteral("giorno lavorativo"); break;
    case DayType::dtWeekEndDay: g.tipoGiorno = QStringLiteral("giorno festivo"); break;
    default: {
      const int giorno = r.DayTypeByte - static_cast<int>(DayType::dtSunday);
      if (giorno >= dSunday && giorno <= dSaturday) g.tipoGiorno = nomeGiorno(giorno);
    }
  }
  return g;
}

QString ElencoGiorniSettimana(const SchedulerEventRecurrenceInfo& info) {
  const Days giorni = info.OccurDays();
  QStringList nomi;
  for (int g = dSunday; g <= dSaturday; ++g)
    if (giorni & BitGiorno(g)) nomi.append(nomeGiorno(g));
  if (nomi.size() <= 1) return nomi.value(0);
  QString testo;
  for (int i = 0; i < nomi.size() - 2; ++i) testo += nomi[i] + QStringLiteral(", ");
  return testo + nomi[nomi.size() - 2] + QStringLiteral(" e ") + nomi.last();
}

QString DescrizioneOrarioEvento(const SchedulerEventRecurrenceInfo& info) {
  return ParteOrariaDescrizione(info, paroleItaliane());
}

QString DescrizioneIntervalloRicorrenza(const SchedulerEventRecurrenceInfo& info) {
  return ParteIntervalloDescrizione(info, paroleItaliane());
}

QString DescrizioneRicorrenza(const SchedulerEventRecurrenceInfo& info, bool completa) {
  if (!info.Event().IsRecurring()) return QString();
  const QString frase = fraseModello(info);
  if (!completa) return frase + DescrizioneOrarioEvento(info);
  return QStringLiteral("Ricorre ") + frase + DescrizioneIntervalloRicorrenza(info) + DescrizioneOrarioEvento(info) +
         QStringLiteral(".");
}

QString MinutiInTestoItaliano(int minuti) {
  static const ParoleDurata parole{QStringLiteral("minuto"), QStringLiteral("minuti"),   QStringLiteral("ora"),
                                   QStringLiteral("ore"),    QStringLiteral("giorno"),   QStringLiteral("giorni"),
                                   QStringLiteral("settimana"), QStringLiteral("settimane"), QStringLiteral(",")};
  return MinutiInTesto(minuti, parole);
}

QString DescrizioneTempoPromemoria(int tipo, int unita, int conteggio) {
  if (tipo == 0) return QStringLiteral("Adesso");
  static const char* const radici[] = {"minut", "or", "giorn", "settiman"};
  if (unita < 0 || unita > 3) unita = 0;
  const bool alMaschile = unita == 0 || unita == 2;  // minuto/minuti, giorno/giorni
  const QString finale = conteggio <= 1 ? (alMaschile ? QStringLiteral("o") : QStringLiteral("a"))
                                        : (alMaschile ? QStringLiteral("i") : QStringLiteral("e"));
  const QString parola = QString::fromLatin1(radici[unita]) + finale;
  if (tipo == 1) return QStringLiteral("%1 %2 fa").arg(conteggio).arg(parola);
  return QStringLiteral("Fra %1 %2").arg(conteggio).arg(parola);
}

QString DescrizioneTempoPromemoria(const SchedulerReminderDueTimeInfo& info) {
  return DescrizioneTempoPromemoria(static_cast<int>(info.DueKind), static_cast<int>(info.Element), info.ElementValue);
}

void InstallaTestiRicorrenza() {
  RecurrenceDescriptionProc() = DescrizioneRicorrenza;
  MinutesToTextProc() = MinutiInTestoItaliano;
  DueTimeTextProc() = [](const SchedulerReminderDueTimeInfo& info) { return DescrizioneTempoPromemoria(info); };
  TestiStorage& testi = TestiStorageEventi();
  testi.nomeCampoNonValido = QStringLiteral("Nome del campo non valido");
  testi.campoPersonalizzatoNonValido = QStringLiteral("Campo personalizzato non valido");
  testi.ricorrenzaNonValida = QStringLiteral("Ricorrenza non valida");
}

}  // namespace agenda
