// The agenda page's rules without a database: red days of the navigator over several
// years of Easter Mondays, the day-header texts, the time scale as stored, the new
// event's privacy, the pasted times, and the list's order toggled by header clicks.
#include "agenda/pagina/ElencoAgenda.h"
#include "agenda/pagina/RegoleAgenda.h"

#include <gtest/gtest.h>

using namespace agenda;

TEST(RegoleAgenda, GiorniRossiDelNavigatore) {
  struct Caso {
    QDate giorno;
    bool rosso;
  };
  const Caso casi[] = {
      {{2024, 4, 1}, true},    // Easter Monday, 2024
      {{2025, 4, 21}, true},   // 2025
      {{2026, 4, 6}, true},    // 2026
      {{2027, 3, 29}, true},   // 2027, in March
      {{2025, 4, 20}, true},   // Easter Sunday: a Sunday
      {{2025, 4, 22}, false},  // the Tuesday after
      {{2024, 3, 31}, true},   // Easter Sunday 2024 falls on 31 March
      {{2025, 4, 25}, true},   // 25 April on a Friday
      {{2024, 4, 25}, true},   // on a Thursday
      {{2025, 6, 2}, true},    {{2025, 12, 26}, true}, {{2025, 1, 6}, true},
      {{2025, 3, 9}, true},    // an ordinary Sunday
      {{2025, 3, 10}, false},  // an ordinary Monday
      {{2026, 4, 13}, false},  // the Monday a week after Easter Monday
  };
  for (const Caso& c : casi) EXPECT_EQ(GiornoRosso(c.giorno), c.rosso) << c.giorno.toString(Qt::ISODate).toStdString();
}

TEST(RegoleAgenda, IntestazioneDelGiorno) {
  const QDate oggi(2025, 3, 12);
  struct Caso {
    int scarto;
    const char* testo;
  };
  const Caso casi[] = {{0, "mercoledì, 12 marzo 2025 (oggi)"},    {-1, "martedì, 11 marzo 2025 (ieri)"},
                       {-2, "lunedì, 10 marzo 2025 (2 giorni fa)"}, {1, "giovedì, 13 marzo 2025 (domani)"},
                       {5, "lunedì, 17 marzo 2025 (fra 5 giorni)"}};
  for (const Caso& c : casi) EXPECT_EQ(IntestazioneGiorno(oggi.addDays(c.scarto), oggi), QString::fromUtf8(c.testo));
}

TEST(RegoleAgenda, ScalaPrivatoEIncolla) {
  for (auto [memorizzata, scala] : {std::pair{0, 30}, {10, 10}, {60, 60}, {5, 5}, {7, 30}, {-3, 30}})
    EXPECT_EQ(ScalaTempoDaArchivio(memorizzata), scala) << memorizzata;
  EXPECT_TRUE(PrivatoNuovoEvento(QStringLiteral("mario"), QStringLiteral("MARIO"), true));
  EXPECT_FALSE(PrivatoNuovoEvento(QStringLiteral("MARIO"), QStringLiteral("MARIO"), false));
  EXPECT_FALSE(PrivatoNuovoEvento(QStringLiteral("LUCA"), QStringLiteral("MARIO"), true));  // a colleague's agenda
  // A 90-minute event pasted at 15:00, its 08:45 reminder moving to the paste day.
  const TempiIncollati t = TempiIncolla(QDateTime({2025, 3, 3}, {9, 0}), QDateTime({2025, 3, 3}, {10, 30}),
                                        QDateTime({2025, 3, 3}, {8, 45}), QDateTime({2025, 3, 20}, {15, 0}));
  EXPECT_EQ(t.fine, QDateTime(QDate(2025, 3, 20), QTime(16, 30)));
  EXPECT_EQ(t.promemoria, QDateTime(QDate(2025, 3, 20), QTime(8, 45)));
  EXPECT_FALSE(TempiIncolla(QDateTime({2025, 3, 3}, {9, 0}), QDateTime({2025, 3, 3}, {10, 0}), {},
                            QDateTime({2025, 3, 4}, {9, 0}))
                   .promemoria.isValid());
}

TEST(RegoleAgenda, OrdineDaiClicSulleIntestazioni) {
  OrdineElenco o;  // the default: START descending
  const struct {
    const char* colonna;
    const char* campo;
    bool discendente;
  } clic[] = {{"START", "START", false},      {"START", "START", true},       {"LOCATION", "LOCATION", true},
              {"LOCATION", "LOCATION", false}, {"MESSAGE", "CAPTION", true},  {"MESSAGE", "CAPTION", false}};
  for (const auto& c : clic) {
    ClicIntestazione(o, QLatin1String(c.colonna));
    EXPECT_EQ(o.campo, QLatin1String(c.campo)) << c.colonna;
    EXPECT_EQ(o.discendente, c.discendente) << c.colonna;
  }
}
