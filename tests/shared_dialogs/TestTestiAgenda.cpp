/*
 * Checks the Italian texts of the agenda: the translation table of the scheduler, and the
 * sentences that describe recurrences, event times, durations and reminders. The recurrence tests
 * build an event in memory, attach the recurrence data to it and compare the whole sentence, so
 * spaces and punctuation count. The long form of a recurrence adds the start date and a closing
 * full stop to the short one. Both forms end with the time part, which has a test of its own
 * below.
 */
#include "agenda/TestiAgenda.h"

#include "StampaQt.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace shared;

namespace {

// Builds a weekly event that starts on Monday 7 January 2019, from 09:00 to 10:30. No end is set,
// so the text stays open-ended unless the caller adds one. The days are stored in the order given,
// which lets a test pass them unsorted.
EventoAgenda settimanale(int periodicita, QList<Qt::DayOfWeek> giorni) {
  EventoAgenda e;
  e.inizio = QDateTime(QDate(2019, 1, 7), QTime(9, 0));
  e.fine = QDateTime(QDate(2019, 1, 7), QTime(10, 30));
  InfoRicorrenza r;
  r.tipo = TipoRicorrenza::Settimanale;
  r.periodicita = periodicita;
  r.giorni = giorni;
  r.inizio = QDate(2019, 1, 7);
  e.ricorrenza = r;
  return e;
}

}  // namespace

TEST(TestiAgenda, TabellaHaCentonovantaRigheCoerenti) {
  const auto& t = TabellaLocalizzazioneScheduler();
  EXPECT_EQ(t.size(), 190);
  QHash<QString, QString> visti;
  int vuoti = 0;
  for (const auto& r : t) {
    const QString en = QString::fromUtf8(r.inglese), it = QString::fromUtf8(r.italiano);
    if (it.isEmpty()) ++vuoti;
    // The same English text may occur more than once, but only with the same Italian: otherwise
    // the translation shown would depend on which row is applied last.
    if (visti.contains(en)) {
      EXPECT_EQ(visti[en], it) << en.toStdString();
    }
    visti.insert(en, it);
  }
  EXPECT_EQ(vuoti, 2);  // "Due in" and "Subject"
}

TEST(TestiAgenda, LocalizzaSostituisceITesti) {
  // The translations must be loaded before TestoScheduler is asked for them.
  LocalizzaScheduler();
  EXPECT_EQ(TestoScheduler(QStringLiteral("&Snooze")), QStringLiteral("Posponi"));
  EXPECT_EQ(TestoScheduler(QStringLiteral("exception event")), QStringLiteral("Evento \"eccezione\""));
  // An entry translated with an empty text gives an empty text. Only a text missing from the
  // table, such as the last one below, comes back unchanged.
  EXPECT_EQ(TestoScheduler(QStringLiteral("Due in")), QString());
  EXPECT_EQ(TestoScheduler(QStringLiteral("Rec&ur every")), QStringLiteral("Ogni "));
  // The %s has to survive the translation, because the field names are put in its place; the line
  // break does not.
  EXPECT_EQ(TestoScheduler(QStringLiteral("The following required fields\n%sare not assigned!")),
            QStringLiteral("I seguenti campi obbligatori %s non sono assegnati!"));
  EXPECT_EQ(TestoScheduler(QStringLiteral("sconosciuto")), QStringLiteral("sconosciuto"));
}

TEST(TestiAgenda, SettimanaleCompletoSenzaFine) {
  // Thursday is passed first, yet the sentence must name Monday first.
  const EventoAgenda e = settimanale(1, {Qt::Thursday, Qt::Monday});
  EXPECT_EQ(DescrizioneRicorrenza(&e, true),
            QStringLiteral("Ricorre ogni lunedì e giovedì a partire dal 07/01/2019 dalle 09:00 alle 10:30."));
  EXPECT_EQ(DescrizioneRicorrenza(&e, false), QStringLiteral("ogni lunedì e giovedì dalle 09:00 alle 10:30"));
}

TEST(TestiAgenda, ConFineEOccorrenzaDelModello) {
  EventoAgenda modello = settimanale(3, {Qt::Monday});
  modello.ricorrenza->conteggio = 0;
  modello.ricorrenza->fine = QDate(2019, 6, 24);
  // The copy is taken before the times change, so the occurrence keeps the recurrence data while
  // its own hours move to 15:00 to 16:00. The sentence must still say 09:00 to 10:30, which proves
  // that the times come from the model and not from the occurrence.
  EventoAgenda occorrenza = modello;
  occorrenza.inizio = QDateTime(QDate(2019, 1, 28), QTime(15, 0));
  occorrenza.fine = QDateTime(QDate(2019, 1, 28), QTime(16, 0));
  // Only the address is stored, so the model has to stay alive as long as the occurrence is used.
  occorrenza.modello = &modello;
  EXPECT_EQ(DescrizioneRicorrenza(&occorrenza, true),
            QStringLiteral("Ricorre ogni 3 settimane di lunedì a partire dal 07/01/2019 fino al 24/06/2019 "
                           "dalle 09:00 alle 10:30."));
}

TEST(TestiAgenda, NonRicorrenteEVuoto) {
  EventoAgenda e;
  EXPECT_EQ(DescrizioneRicorrenza(&e, true), QString());
  // A null event is accepted and described like one that does not recur, with an empty string.
  EXPECT_EQ(DescrizioneRicorrenza(nullptr, true), QString());
}

// One row of the recurrence table. The name becomes part of the test name, so it must be unique
// and made of letters and digits only. For a yearly recurrence periodicita holds the month and not
// an interval: 3 means March.
struct CasoRicorrenza {
  const char* nome;
  TipoRicorrenza tipo;
  int periodicita;
  TipoGiorno tipoGiorno;
  int numeroGiorno;
  const char* atteso;
};

class Ricorrenze : public ::testing::TestWithParam<CasoRicorrenza> {};

TEST_P(Ricorrenze, Testo) {
  const CasoRicorrenza& c = GetParam();
  EventoAgenda e;
  e.inizio = QDateTime(QDate(2019, 1, 1), QTime(0, 0));
  // Exactly one day, together with the all-day flag, is the case in which the time part is empty.
  // The expected strings can then hold the recurrence alone.
  e.fine = e.inizio.addDays(1);
  e.tuttoIlGiorno = true;  // no time part
  InfoRicorrenza r;
  r.tipo = c.tipo;
  r.periodicita = c.periodicita;
  r.tipoGiorno = c.tipoGiorno;
  r.numeroGiorno = c.numeroGiorno;
  e.ricorrenza = r;
  EXPECT_EQ(DescrizioneRicorrenza(&e, false), QString::fromUtf8(c.atteso));
}

// In the monthly and yearly cases numeroGiorno is the day of the month when the type is
// NumeroGiorno, and otherwise a position: 2 gives "2°", while 5 gives "ultimo". A yearly month
// outside 1 to 12 has no name, so month 13 leaves nothing between the two blanks of "ogni  1".
INSTANTIATE_TEST_SUITE_P(
    Casi, Ricorrenze,
    ::testing::Values(
        CasoRicorrenza{"OgniGiorno", TipoRicorrenza::Giornaliera, 1, TipoGiorno::Giorno, 1, "ogni giorno"},
        CasoRicorrenza{"Ogni4Giorni", TipoRicorrenza::Giornaliera, 4, TipoGiorno::Giorno, 1, "ogni 4 giorni"},
        CasoRicorrenza{"Feriali", TipoRicorrenza::Giornaliera, 1, TipoGiorno::Lavorativo, 1, "ogni giorno lavorativo"},
        CasoRicorrenza{"Giorno15", TipoRicorrenza::Mensile, 1, TipoGiorno::NumeroGiorno, 15, "il giorno 15 di ogni mese"},
        CasoRicorrenza{"Giorno15Ogni3", TipoRicorrenza::Mensile, 3, TipoGiorno::NumeroGiorno, 15,
                       "il giorno 15 di ogni 3 mesi"},
        CasoRicorrenza{"UltimoVenerdi", TipoRicorrenza::Mensile, 1, TipoGiorno::Venerdi, 5,
                       "il ultimo venerdì di ogni mese"},
        CasoRicorrenza{"SecondoLavorativo", TipoRicorrenza::Mensile, 2, TipoGiorno::Lavorativo, 2,
                       "il 2° giorno lavorativo di ogni 2 mesi"},
        CasoRicorrenza{"PrimaDomenica", TipoRicorrenza::Mensile, 1, TipoGiorno::Domenica, 1,
                       "il 1° domenica di ogni mese"},
        CasoRicorrenza{"Marzo12", TipoRicorrenza::Annuale, 3, TipoGiorno::NumeroGiorno, 12, "ogni marzo 12"},
        CasoRicorrenza{"TerzoFestivoDiDicembre", TipoRicorrenza::Annuale, 12, TipoGiorno::Festivo, 3,
                       "il 3° giorno festivo di dicembre"},
        CasoRicorrenza{"MeseFuoriScala", TipoRicorrenza::Annuale, 13, TipoGiorno::NumeroGiorno, 1, "ogni  1"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(TestiAgenda, ElencoGiorni) {
  InfoRicorrenza r;
  // Commas separate the days, and "e" joins only the last one. The input order does not matter.
  r.giorni = {Qt::Friday, Qt::Monday, Qt::Wednesday};
  EXPECT_EQ(ElencoGiorniSettimana(r), QStringLiteral("lunedì, mercoledì e venerdì"));
  // Qt numbers Monday as 1 and Sunday as 7, so sorting by the enum value would put Sunday last;
  // the list has to begin with it instead.
  r.giorni = {Qt::Monday, Qt::Sunday};
  EXPECT_EQ(ElencoGiorniSettimana(r), QStringLiteral("domenica e lunedì"));  // Sunday first
  r.giorni = {Qt::Tuesday};
  EXPECT_EQ(ElencoGiorniSettimana(r), QStringLiteral("martedì"));
  r.giorni = {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday};
  EXPECT_EQ(ElencoGiorniSettimana(r), QStringLiteral("lunedì, martedì, mercoledì e giovedì"));
}

TEST(TestiAgenda, OrarioEvento) {
  EventoAgenda e;
  e.inizio = QDateTime(QDate(2019, 1, 7), QTime(0, 0));
  e.fine = e.inizio.addDays(1);
  e.tuttoIlGiorno = true;
  EXPECT_EQ(DescrizioneOrarioEvento(e), QString());  // all-day event of one day: no time part
  // From two days on, even an all-day event gets its start time and its length.
  e.fine = e.inizio.addDays(2);
  EXPECT_EQ(DescrizioneOrarioEvento(e), QStringLiteral(" dalle 00:00 per 2 giorni"));
  e.tuttoIlGiorno = false;
  e.inizio = QDateTime(QDate(2019, 1, 7), QTime(8, 0));
  // Fourteen days are a whole number of weeks, so the length is given as 2 weeks and not as 14
  // days.
  e.fine = e.inizio.addDays(14);
  EXPECT_EQ(DescrizioneOrarioEvento(e), QStringLiteral(" dalle 08:00 per 2 settimane"));
  // 36 hours are 1.5 days, written with the Italian decimal comma.
  e.fine = e.inizio.addSecs(36 * 3600);
  EXPECT_EQ(DescrizioneOrarioEvento(e), QStringLiteral(" dalle 08:00 per 1,5 giorni"));
}

TEST(TestiAgenda, MinutiInTesto) {
  // The largest unit that fits exactly is chosen: 180 minutes become 3 hours, 1440 one day and
  // 10080 one week.
  EXPECT_EQ(MinutiInTesto(1), QStringLiteral("1 minuto"));
  EXPECT_EQ(MinutiInTesto(45), QStringLiteral("45 minuti"));
  EXPECT_EQ(MinutiInTesto(60), QStringLiteral("1 ora"));
  EXPECT_EQ(MinutiInTesto(180), QStringLiteral("3 ore"));
  EXPECT_EQ(MinutiInTesto(1440), QStringLiteral("1 giorno"));
  EXPECT_EQ(MinutiInTesto(10080), QStringLiteral("1 settimana"));
}

TEST(TestiAgenda, Promemoria) {
  using T = TipoScadenzaPromemoria;
  using U = UnitaTempo;
  // For Adesso the unit and the amount are ignored. The other two kinds differ in the wording
  // around the amount: "fa" after it when expired, "Fra" before it when still to come.
  EXPECT_EQ(DescrizioneTempoPromemoria(T::Adesso, U::Ore, 5), QStringLiteral("Adesso"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::Scaduto, U::Ore, 1), QStringLiteral("1 ora fa"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::Scaduto, U::Ore, 2), QStringLiteral("2 ore fa"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::InScadenza, U::Giorni, 3), QStringLiteral("Fra 3 giorni"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::InScadenza, U::Settimane, 1), QStringLiteral("Fra 1 settimana"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::InScadenza, U::Minuti, 5), QStringLiteral("Fra 5 minuti"));
  EXPECT_EQ(DescrizioneTempoPromemoria(T::Scaduto, U::Minuti, 0), QStringLiteral("0 minuto fa"));
}
