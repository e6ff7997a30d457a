/*
 * Supplies the Italian wording of the agenda in two ways. A table pairs the scheduler's English
 * texts with Italian ones; LocalizzaScheduler() copies it into a hash and TestoScheduler() looks
 * texts up there, falling back to the English. The other functions compose phrases for
 * recurrences, times and reminders from the event data, and do not depend on that hash being
 * filled. The longer phrases are joined from pieces that bring their own leading space.
 */
#include "agenda/TestiAgenda.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace shared {

namespace {

// Fixed to Italian whatever the system locale is, so day names, month names and the decimal comma
// match the Italian words written in the code.
const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}

// Grouped as the agenda shows them: views and units, questions, kinds of event,
// event editor, recurrence editor, context menus, reminders.
const QList<TestoLocalizzato> kTabella{
    // Views, time scale and units
    {"Untitled event", "Evento senza titolo"},
    {"Vertical", "Verticale"},
    {"Horizontal", "Orizzontale"},
    {"TimeGrid", "TimeGrid"},
    {"Minute", "Minuto"},
    {"Minutes", "Minuti"},
    {"Hour", "Ora"},
    {"Hours", "Ore"},
    {"One day", "Giornaliero"},
    {"minute", "minuto"},
    {"minutes", "minuti"},
    {"hour", "ora"},
    {"hours", "ore"},
    {"day", "giorno"},
    {"days", "giorni"},
    {"week", "settimana"},
    {"weeks", "settimane"},
    {"Day Calendar", "Giornaliero"},
    {"Week Calendar", "Settimanale"},
    {"Month Calendar", "Mensile"},
    {"Work Week Calendar", "Lavorativo (5 gg.)"},
    {"6&0 Minutes", "60 Minuti"},
    {"&30 Minutes", "30 Minuti"},
    {"&15 Minutes", "15 Minuti"},
    {"10 &Minutes", "10 Minuti"},
    {"&6 Minutes", "6 Minuti"},
    {"&5 Minutes", "5 Minuti"},
    {"First Resource", "Primo utente"},
    {"Previous Page", "Pagina precedente"},
    {"Previous Resource", "Utente precedente"},
    {"Next Resource", "Utente successivo"},
    {"Next Page", "Pagina successiva"},
    {"Last Resource", "Ultimo utente"},
    {"Show More Resources", "Mostra più utenti"},
    {"Show Fewer Resources", "Mostra meno utenti"},
    // Questions and messages
    {"is a recurring event. Do you want to delete only this occurrence or the series?",
     "Evento ricorrente. Vuoi cancellare solo questo evento o tutta la serie?"},
    {"is a recurring event. Do you want to open only this occurrence or the series?",
     "Evento ricorrente. Vuoi modificare solo questo evento o tutta la serie?"},
    {"Go To Date", "Vai alla data"},
    {"Confirm Delete", "Conferma eliminazione"},
    {"Delete this occurrence", "Elimina questo evento"},
    {"Delete the series", "Elimina tutta la serie"},
    {"Open Recurring Item", "Apri evento ricorrente"},
    {"Open this occurrence", "Apri questo evento"},
    {"Open the series", "Apri la serie di eventi"},
    {"Do you want to save changes?", "Vuoi salvare le modifiche?"},
    {"This item has been changed. Are you sure you want to delete it?",
     "La voce é stata cambiata. Sei sicuro di volerla eliminare?"},
    {"The end date you entered occurs before the start date.",
     "La data che hai inserito é antecedente alla data iniziale"},
    {"The recurrence pattern is not valid.", "Ricorrenza non valida"},
    {"Some months have fewer than %s days. For these months, the occurrence will fall on the last day of the month.",
     "Alcuni mesi hanno meno di %s giorni. Per questi mesi, l'evento cadrà sull'ultimo giorno del mese"},
    {"The duration of the event must be shorter than how frequently it occurs. Shorten the duration, or change "
     "the recurrence pattern in the Recurrence dialog box.",
     "La durata dell'appuntamento deve essere più corta di quanto accade frequentemente. Riduci la durata o cambia "
     "il modello di ricorrenza nella relativa finestra di dialogo"},
    {"Any exceptions associated with this recurring event will be lost. Is this OK?",
     "Le eccezioni legate a questo evento ricorrente verranno perdute. Proseguire con l'operazione?"},
    {"No free time is available.", "Non c'è tempo disponibile"},
    {"The following required fields\n%sare not assigned!", "I seguenti campi obbligatori %s non sono assegnati!"},
    {"Invalid field name", "Nome di campo non valido"},
    {"Invalid custom field", "Campo personalizzato non valido"},
    // Kinds of event
    {"Event", "Evento"},
    {"Untitled", "Senza titolo"},
    {"simple event", "Evento semplice"},
    {"recurrence event", "Evento ricorrente"},
    {"exception event", "Evento \"eccezione\""},
    {"occurrence event", "Evento speciale"},
    // Event editor
    {"&Add", "Aggiungi"},
    {"&Edit", "Modifica"},
    {"&Delete", "Elimina"},
    {"&Recurrence", "Ricorrenza"},
    {"&Date:", "Data:"},
    {"&Show in:", "Calendario:"},
    {"Resource", "Utente"},
    {"&Subject:", "Oggetto:"},
    {"&Location:", "Luogo:"},
    {"La&bel:", "Tipo:"},
    {"S&tart time:", "Ora di inizio:"},
    {"&End time:", "Ora di fine:"},
    {"&All day event", "Senza orario stabilito"},
    {"Reminder:", "Avviso:"},
    {"Sho&w time as:", "Mostra come:"},
    {"Busy", "Occupato"},
    {"Free", "Libero"},
    {"Tentative", "Da confermare"},
    {"Out of office", "Fuori ufficio"},
    // Recurrence editor
    {"Event recurrence", "Evento ricorrente"},
    {" Event time ", "Orario evento"},
    {" Recurrence pattern ", "Modello ricorrente"},
    {" Range of recurrence ", "Intervallo della ricorrenza"},
    {"&Start:", "Inizio:"},
    {"S&tart:", "Inizio:"},
    {"&End:", "Fine:"},
    {"D&uration:", "Durata:"},
    {"&Daily", "Quotidiano"},
    {"&Weekly", "Settimanale"},
    {"&Quarterly", "Trimestrale"},
    {"&Monthly", "Mensile"},
    {"&Yearly", "Annuale"},
    {"E&very", "Ogni"},
    {"Every wee&kday", "Ogni giorno feriale"},
    {"day(s)", "giorno(i)"},
    {"week(s) on:", "settimana(e) il:"},
    {"Rec&ur every", "Ogni "},
    {"of every", "di ogni"},
    {"month(s)", "mese(i)"},
    {"T&he", "Il"},
    {"of", "di"},
    {"first", "primo"},
    {"second", "secondo"},
    {"third", "terzo"},
    {"fourth", "quarto"},
    {"last", "ultimo"},
    {"D&ay", "Giorno"},
    {"day", "giorno"},
    {"weekday", "giorno feriale"},
    {"weekend day", "giorno festivo"},
    {"&No end date", "Senza data finale"},
    {"End a&fter:", "Fine dopo:"},
    {"End &by:", "Finisce il:"},
    {"occurrences", "ricorrenze"},
    {"&OK", "Ok"},
    {"&Cancel", "Annulla"},
    {"&Close", "Chiudi"},
    {"&Down", "Giu"},
    {"&Remove recurrence", "Rimuovi ricorrenza"},
    {"&Up", "Su"},
    // Context menus
    {"Resources layout editor", "Editor utente"},
    {"&New Event", "Nuovo evento"},
    {"New All Day &Event", "Nuovo evento giornaliero"},
    {"New &Recurring Event", "Nuovo evento ricorrente"},
    {"T&oday", "Oggi"},
    {"Go to This &Day", "Vai a questo giorno"},
    {"Go &to Date...", "Vai alla data ..."},
    {"Resources layout editor...", "Editor utente ..."},
    {"&Open", "Apri"},
    {"Edit Se&ries", "Modifica serie"},
    {"S&how Time As", "Mostra evento come"},
    {"&Delete", "Elimina"},
    {"&Free", "Libero"},
    {"&Tentative", "Da confermare"},
    {"&Busy", "Occupato"},
    {"&Out of Office", "Fuori Ufficio"},
    {"&Label", "Tipo"},
    {"None", "Generico"},
    {"Important", "Importante"},
    {"Business", "Affari"},
    {"Personal", "Personale"},
    {"Vacation", "Ferie"},
    {"Must Attend", "Deve assistere"},
    {"Travel Required", "Viaggio richiesto"},
    {"Needs Preparation", "Preparazione fabbisogni"},
    {"Birthday", "Compleanno"},
    {"Anniversary", "Anniversario"},
    {"Phone Call", "Telefonare"},
    {"Chan&ge Time Zone", "Cambia fuso"},
    // Reminders
    {"1 Reminder", "1 Avviso"},
    {"%d Reminders", "%d Avvisi"},
    {"&Dismiss", "Ignora avviso"},
    {"Dismiss &All", "Ignora tutti"},
    {"Due in", ""},
    {"&Open Item", "Apri voce"},
    {"&Snooze", "Posponi"},
    {"&Snooze", "Posponi"},
    {"Subject", ""},
    {"%d reminders are selected", "%d avvisi selezionati"},
    {"Start time: %s", "Ora di inizio: %s"},
    {"0 minutes", "0 minuti"},
    {"5 minutes", "5 minuti"},
    {"10 minutes", "10 minuti"},
    {"15 minutes", "15 minuti"},
    {"20 minutes", "20 minuti"},
    {"30 minutes", "30 minuti"},
    {"1 hour", "1 ora"},
    {"2 hours", "2 ore"},
    {"3 hours", "3 ore"},
    {"4 hours", "4 ore"},
    {"5 hours", "5 ore"},
    {"6 hours", "6 ore"},
    {"7 hours", "7 ore"},
    {"8 hours", "8 ore"},
    {"9 hours", "9 ore"},
    {"10 hours", "10 ore"},
    {"11 hours", "11 ore"},
    {"12 hours", "12 ore"},
    {"18 hours", "18 ore"},
    {"1 day", "1 giorno"},
    {"2 days", "2 giorni"},
    {"3 days", "3 giorni"},
    {"4 days", "4 giorni"},
    {"1 week", "1 settimana"},
    {"2 weeks", "2 settimane"},
    {"0 hours before start", "0 ore prima dell'inizio"},
    {"5 minutes before start", "5 minuti prima dell'inizio"},
    {"10 minutes before start", "10 minuti prima dell'inizio"},
    {"15 minutes before start", "15 minuti prima dell'inizio"},
};

// Empty until LocalizzaScheduler() runs. Being local to the function, it is constructed at first
// use.
QHash<QString, QString>& testiCorrenti() {
  static QHash<QString, QString> t;
  return t;
}

// Relies on Qt's numbering, Monday 1 to Sunday 7; a Sunday passed as 0 would not name a day.
QString nomeGiorno(Qt::DayOfWeek g) { return italiano().dayName(g, QLocale::LongFormat); }

QString ora(const QDateTime& t) { return t.time().toString(QStringLiteral("HH:mm")); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The event whose times describe the series: the pattern it points to, or the event itself when it
// has none.
const EventoAgenda& modelloDi(const EventoAgenda& e) { return e.modello ? *e.modello : e; }

}  // namespace

const QList<TestoLocalizzato>& TabellaLocalizzazioneScheduler() { return kTabella; }

// Can be repeated without harm, since inserting an existing key replaces its value. For the same
// reason, when an English text appears twice in the table the later row wins: "day" and "&Delete"
// are listed twice, with the same Italian both times.
void LocalizzaScheduler() {
  auto& t = testiCorrenti();
  // The Italian texts hold accented letters, so they must be read as UTF-8.
  for (const auto& r : kTabella) t.insert(QString::fromUtf8(r.inglese), QString::fromUtf8(r.italiano));
}

// The match is exact, including case, spaces and the & of the shortcut: "&Open" is found and gives
// "Apri", while "Open" is not in the table and comes back unchanged. Before LocalizzaScheduler()
// has run, the text comes back in English.
QString TestoScheduler(const QString& inglese) { return testiCorrenti().value(inglese, inglese); }

// Splits a rule such as "the second Tuesday" into its ordinal and its day, which
// DescrizioneRicorrenza then puts in a sentence: position 2 with Tuesday gives "2°" and "martedì".
GiornoRicorrenza DescrizioneGiornoRicorrenza(const InfoRicorrenza& r) {
  static const char* const kOrdinali[] = {"1°", "2°", "3°", "4°", "ultimo"};
  GiornoRicorrenza g;
  // Position 5 stands for the last one, not the fifth. The field also holds a plain day of the
  // month for other rules, so a value such as 15 must not index the array; the ordinal then stays
  // empty.
  if (r.numeroGiorno >= 1 && r.numeroGiorno <= 5) g.ordinale = QString::fromUtf8(kOrdinali[r.numeroGiorno - 1]);
  switch (r.tipoGiorno) {
    // A rule by day number has no day name, so giorno stays empty; DescrizioneRicorrenza handles
    // this kind before calling here.
    case TipoGiorno::NumeroGiorno:
      break;
    case TipoGiorno::Giorno:
      g.giorno = QStringLiteral("giorno");
      break;
    case TipoGiorno::Lavorativo:
      g.giorno = QStringLiteral("giorno lavorativo");
      break;
    case TipoGiorno::Festivo:
      g.giorno = QStringLiteral("giorno festivo");
      break;
    default: {
      // 4 Sunday … 10 Saturday; Qt counts Monday 1 … Sunday 7.
      const int n = int(r.tipoGiorno) - int(TipoGiorno::Domenica);
      // Sunday is the one day that needs converting, as n is 0 there and Qt uses 7. The others
      // agree: Tuesday is 6, less 4 gives 2, which is Qt's Tuesday.
      g.giorno = nomeGiorno(n == 0 ? Qt::Sunday : Qt::DayOfWeek(n));
    }
  }
  return g;
}

// Joins the chosen days as Italian prose: one gives "lunedì", two give "lunedì e martedì", three
// give "domenica, lunedì e martedì". No days give an empty string.
QString ElencoGiorniSettimana(const InfoRicorrenza& r) {
  QStringList nomi;
  // This list sets the order, from Sunday to Saturday, whatever order r.giorni has.
  for (Qt::DayOfWeek g : {Qt::Sunday, Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday, Qt::Saturday})
    if (r.giorni.contains(g)) nomi << nomeGiorno(g);
  QString testo;
  for (int i = 0; i < nomi.size(); ++i) {
    // The conjunction goes before the last name, and not when that name is alone.
    if (nomi.size() > 1 && i == nomi.size() - 1) testo += QStringLiteral("e ");
    testo += nomi[i];
    // A comma follows the names up to the third from last; the one before the last gets just a
    // space, because "e " comes next.
    if (i < nomi.size() - 2) testo += QStringLiteral(", ");
    else if (i == nomi.size() - 2) testo += QLatin1Char(' ');
  }
  return testo;
}

// Picks the largest unit that suits the length. Whole weeks come first, then days from 24 hours
// up, then whole hours, and minutes for the rest: 10080 gives "1 settimana", 2160 gives "1,5
// giorni", 120 gives "2 ore", 90 gives "90 minuti".
QString MinutiInTesto(int minuti) {
  // The unit words of the localisation table, whether or not it is in place yet.
  auto unita = [](double n, const char* uno, const char* piu) -> QString {
    // The singular is used for exactly 1, so 1.5 takes the plural.
    return italiano().toString(n, 'g', 6) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? uno : piu);
  };
  constexpr int kOra = 60, kGiorno = 24 * kOra, kSettimana = 7 * kGiorno;
  // Must come before the test for days, or 10080 would read "7 giorni". The check for a positive
  // value keeps 0, which is divisible by everything, from reading "0 settimane".
  if (minuti > 0 && minuti % kSettimana == 0) return unita(minuti / kSettimana, "settimana", "settimane");
  // Rounded to one decimal, so the text can be approximate: 1500 minutes are 1.04 days and read "1
  // giorno".
  if (minuti >= kGiorno) return unita(std::round(minuti * 10.0 / kGiorno) / 10.0, "giorno", "giorni");
  // Here the length is under a day. Lengths that are not whole hours fall through to minutes
  // instead of being rounded.
  if (minuti > 0 && minuti % kOra == 0) return unita(minuti / kOra, "ora", "ore");
  return unita(minuti, "minuto", "minuti");
}

// Gives the end time for an event shorter than 24 hours and the length for a longer one, as an end
// time alone would not tell on which day it falls. From 09:00, one hour reads " dalle 09:00 alle
// 10:00" and two days read " dalle 09:00 per 2 giorni".
QString DescrizioneOrarioEvento(const EventoAgenda& e) {
  const qint64 durata = e.inizio.secsTo(e.fine);
  constexpr qint64 kGiorno = 24 * 3600;
  // An all-day event of exactly one day needs no time. One that lasts longer goes on, so that its
  // length is mentioned.
  if (e.tuttoIlGiorno && durata == kGiorno) return {};
  QString t = QStringLiteral(" dalle ") + ora(e.inizio);
  // Exactly 24 hours is not below the limit and takes the length, " per 1 giorno"; with an end
  // time it would show the same hour twice.
  if (durata < kGiorno) t += QStringLiteral(" alle ") + ora(e.fine);
  else t += QStringLiteral(" per ") + MinutiInTesto(int(std::llround(durata / 60.0)));
  return t;
}

QString DescrizioneIntervalloRicorrenza(const InfoRicorrenza& r) {
  QString t = QStringLiteral(" a partire dal ") + data(r.inizio);
  // A negative count means a series without end, so fine is ignored. Otherwise the text shows the
  // end date, not the count, so fine must be filled in also for a series limited by a number of
  // occurrences.
  if (r.conteggio >= 0) t += QStringLiteral(" fino al ") + data(r.fine);
  return t;
}

// Builds the rule first, then adds the times. The short form is rule and times; the full form is a
// sentence with the range between them, as in "Ricorre ogni giorno a partire dal ... dalle 09:00
// alle 10:00." An event that is null or has no recurrence gives an empty string.
QString DescrizioneRicorrenza(const EventoAgenda* evento, bool completa) {
  if (!evento || !evento->ricorrenza) return {};
  const InfoRicorrenza& r = *evento->ricorrenza;
  // An interval for daily, weekly and monthly rules, but the month number, 1 to 12, for yearly
  // ones.
  const int p = r.periodicita;
  QString t;
  switch (r.tipo) {
    case TipoRicorrenza::Giornaliera:
      // A rule on working days ignores the interval.
      if (r.tipoGiorno == TipoGiorno::Lavorativo) t = QStringLiteral("ogni giorno lavorativo");
      else t = p == 1 ? QStringLiteral("ogni giorno") : QStringLiteral("ogni %1 giorni").arg(p);
      break;
    case TipoRicorrenza::Settimanale:
      // With interval 2 on Monday and Wednesday it reads "ogni 2 settimane di lunedì e mercoledì";
      // with interval 1 the day names directly follow "ogni".
      t = p == 1 ? QStringLiteral("ogni ") + ElencoGiorniSettimana(r)
                 : QStringLiteral("ogni %1 settimane di %2").arg(p).arg(ElencoGiorniSettimana(r));
      break;
    case TipoRicorrenza::Mensile:
      // The kind decides how numeroGiorno is read: as a day of the month here, as a position from
      // 1 to 5 in the other branch.
      if (r.tipoGiorno == TipoGiorno::NumeroGiorno) {
        t = p == 1 ? QStringLiteral("il giorno %1 di ogni mese").arg(r.numeroGiorno)
                   : QStringLiteral("il giorno %1 di ogni %2 mesi").arg(r.numeroGiorno).arg(p);
      } else {
        const GiornoRicorrenza g = DescrizioneGiornoRicorrenza(r);
        // The two texts are filled in by one call and the number by a second, which takes the
        // lowest place marker left, %3. Position 5 with Friday and interval 2 reads "il ultimo
        // venerdì di ogni 2 mesi".
        t = p == 1 ? QStringLiteral("il %1 %2 di ogni mese").arg(g.ordinale, g.giorno)
                   : QStringLiteral("il %1 %2 di ogni %3 mesi").arg(g.ordinale, g.giorno).arg(p);
      }
      break;
    case TipoRicorrenza::Annuale: {
      // A month outside 1 to 12 gives an empty name, and the sentence is still composed without
      // it.
      const QString mese = p >= 1 && p <= 12 ? italiano().monthName(p, QLocale::LongFormat) : QString();
      if (r.tipoGiorno == TipoGiorno::NumeroGiorno) {
        // The month comes before the day: month 3 and day 15 read "ogni marzo 15".
        t = QStringLiteral("ogni %1 %2").arg(mese).arg(r.numeroGiorno);
      } else {
        const GiornoRicorrenza g = DescrizioneGiornoRicorrenza(r);
        t = QStringLiteral("il %1 %2 di %3").arg(g.ordinale, g.giorno, mese);
      }
      break;
    }
  }
  // The times come from the pattern, while the rule above is read from the event itself. An
  // occurrence moved to another hour is therefore still described with the hours of its series.
  const QString orario = DescrizioneOrarioEvento(modelloDi(*evento));
  if (!completa) return t + orario;
  // Range and times begin with a space, so they are joined without separators.
  return QStringLiteral("Ricorre ") + t + DescrizioneIntervalloRicorrenza(r) + orario + QLatin1Char('.');
}

// Composes the unit from a stem and an ending: 1 hour overdue reads "1 ora fa", 2 weeks ahead read
// "Fra 2 settimane". For Adesso, unit and quantity are not used.
QString DescrizioneTempoPromemoria(TipoScadenzaPromemoria tipo, UnitaTempo unita, int quanti) {
  if (tipo == TipoScadenzaPromemoria::Adesso) return QStringLiteral("Adesso");
  // Indexed by the value of UnitaTempo, so the order must stay minutes, hours, days, weeks as in
  // the enum.
  static const char* const kRadici[] = {"minut", "or", "giorn", "settiman"};
  const int u = int(unita);
  const bool maschile = unita == UnitaTempo::Minuti || unita == UnitaTempo::Giorni;
  // Masculine units end in o or i, feminine ones in a or e. Quantities up to 1 take the singular,
  // so 0 reads "0 minuto".
  const QString desinenza = quanti <= 1 ? (maschile ? QStringLiteral("o") : QStringLiteral("a"))
                                        : (maschile ? QStringLiteral("i") : QStringLiteral("e"));
  // The range check keeps an unexpected unit from reading past the array; what remains of the word
  // is then the bare ending.
  const QString parola = QString::fromLatin1(u >= 0 && u < 4 ? kRadici[u] : "") + desinenza;
  // Tipos other than Adesso and Scaduto are worded as still to come.
  return tipo == TipoScadenzaPromemoria::Scaduto ? QStringLiteral("%1 %2 fa").arg(quanti).arg(parola)
                                                 : QStringLiteral("Fra %1 %2").arg(quanti).arg(parola);
}

}  // namespace shared
