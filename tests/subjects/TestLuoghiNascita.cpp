#include "subjects/fiscalcode/LuoghiNascita.h"

#include "platform/db/Query.h"
#include "support/TabelleSistema.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace subjects;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

LuogoNascita luogo(const char* comune, const char* prov, const char* codice, QDate inizio, QDate fine) {
  return {s(comune), s(prov), s(codice), inizio, fine, 0};
}

}  // namespace

TEST(LuoghiNascita, SceltaPerProvinciaEData) {
  const QDate oggi(2025, 6, 1);
  // The rows of "SAN TEODORO" as the factory table has them.
  const QVector<LuogoNascita> sanTeodoro{
      luogo("SAN TEODORO", "ME", "I328", QDate(1940, 8, 29), {}),
      luogo("SAN TEODORO", "SS", "I329", QDate(2016, 4, 28), {}),
      luogo("SAN TEODORO", "ME", "I328", QDate(1861, 3, 17), QDate(1929, 1, 23)),
      luogo("SAN TEODORO", "NU", "I329", QDate(1959, 5, 3), QDate(2005, 12, 31)),
      luogo("SAN TEODORO", "OT", "I329", QDate(2006, 1, 1), QDate(2016, 4, 27)),
  };
  const struct { const char* prov; QDate data; EsitoLuogo esito; int indice; } casi[] = {
      {"", QDate(1980, 1, 1), EsitoLuogo::Ambiguo, -1},
      {"ME", QDate(1980, 1, 1), EsitoLuogo::Trovato, 0},
      {"me", QDate(1920, 1, 1), EsitoLuogo::Trovato, 2},
      {"NU", QDate(1980, 1, 1), EsitoLuogo::Trovato, 3},
      // The province of today for a birth of the time of the old one: the same place.
      {"SS", QDate(1980, 1, 1), EsitoLuogo::Trovato, 1},
      {"", QDate(1935, 1, 1), EsitoLuogo::Trovato, 0},   // only ME near that date
      {"", QDate(1920, 1, 1), EsitoLuogo::Trovato, 2},
      {"", QDate(), EsitoLuogo::Ambiguo, -1},            // today: two places
      {"XX", QDate(1920, 1, 1), EsitoLuogo::Trovato, 2},  // an unknown province decides nothing
  };
  for (const auto& c : casi) {
    const SceltaLuogo r = ScegliLuogoNascita(sanTeodoro, s(c.prov), c.data, oggi);
    EXPECT_EQ(r.esito, c.esito) << c.prov << " " << c.data.toString().toStdString();
    EXPECT_EQ(r.indice, c.indice) << c.prov << " " << c.data.toString().toStdString();
  }
  // One place over several periods: the row valid on the date, or the current one.
  const QVector<LuogoNascita> monza{luogo("MONZA", "MB", "F704", QDate(2009, 6, 30), {}),
                                    luogo("MONZA", "MI", "F704", QDate(1867, 1, 14), QDate(2009, 6, 29))};
  EXPECT_EQ(ScegliLuogoNascita(monza, {}, QDate(1950, 1, 1), oggi).indice, 1);
  EXPECT_EQ(ScegliLuogoNascita(monza, {}, QDate(), oggi).indice, 0);
  EXPECT_EQ(ScegliLuogoNascita(monza, s("MB"), QDate(1950, 1, 1), oggi).indice, 0);
  EXPECT_EQ(ScegliLuogoNascita({}, {}, QDate(1950, 1, 1), oggi).esito, EsitoLuogo::NonTrovato);
}

TEST(LuoghiNascita, SeparaProvincia) {
  QString n, p;
  SeparaProvincia(s(" San Severo (fg) "), n, p);
  EXPECT_EQ(n, s("SAN SEVERO"));
  EXPECT_EQ(p, s("FG"));
  SeparaProvincia(s("Cantù"), n, p);
  EXPECT_EQ(n, s("CANTÙ"));
  EXPECT_EQ(p, QString());
  SeparaProvincia(s("Bolzano (Bozen)"), n, p);
  EXPECT_EQ(n, s("BOLZANO (BOZEN)"));
  EXPECT_EQ(p, QString());
}

// The look-ups run on whatever engine holds the table, on the factory COMUNI.
class RicercaComuni : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    QString errore;
    ASSERT_TRUE(testsupport::caricaTabellaSistema(sessione(), QStringLiteral("COMUNI"), &errore)) << errore.toStdString();
  }
};

TEST_P(RicercaComuni, PerNomeEPerCodice) {
  const QString t = QStringLiteral("COMUNI");
  const struct { const char* nome; int righe; const char* codice; } casi[] = {
      {"Cantù", 1, "B639"}, {"CANTU'", 1, "B639"}, {"male'", 1, "E850"}, {"Castelnovo ne' Monti", 1, "C219"},
      {"monza", 2, "F704"}, {"", 0, ""},
      // Case, accents and the apostrophe written for an accent set aside, both ways:
      // the table writes "PERU'" and "FORLÌ".
      {"CANTU", 1, "B639"}, {"Peru", 1, "Z611"}, {"PERU'", 1, "Z611"}, {"Perù", 1, "Z611"}, {"PERÙ", 1, "Z611"},
      {"Forli", 2, "D704"}, {"FORLI'", 2, "D704"}, {"forlì", 2, "D704"}, {"Castelnovo ne Monti", 1, "C219"},
      {"Male", 1, "E850"}, {"Forl%", 0, ""}, {"F_rli", 0, ""}, {"Perugi", 0, ""},
  };
  for (const auto& c : casi) {
    QString errore;
    const QVector<LuogoNascita> r = LuoghiPerNome(sessione(), t, s(c.nome), &errore);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    ASSERT_EQ(r.size(), c.righe) << c.nome;
    if (c.righe) {
      EXPECT_EQ(r.first().codice, s(c.codice)) << c.nome;
    }
    for (const LuogoNascita& l : r) EXPECT_GT(l.chiave, 0);
  }
  const QVector<LuogoNascita> m = LuoghiPerCodice(sessione(), t, s("f704"));
  ASSERT_EQ(m.size(), 2);
  for (const LuogoNascita& l : m) {
    if (l.provincia == QLatin1String("MI")) {
      EXPECT_EQ(l.inizio, QDate(1867, 1, 14));
      EXPECT_EQ(l.fine, QDate(2009, 6, 29));
    } else {
      EXPECT_TRUE(l.fine.isNull());
    }
  }
}

// The look-up statements are kept across calls: a table dropped and made again
// under them is read afresh, not through a stale statement.
TEST_P(RicercaComuni, TabellaRifattaTraDueRicerche) {
  const QString t = QStringLiteral("COMUNI");
  ASSERT_EQ(LuoghiPerNome(sessione(), t, s("MONZA")).size(), 2);
  QString errore;
  db::TableDef def;
  ASSERT_TRUE(testsupport::leggiSchemaSistema(t, &def, &errore)) << errore.toStdString();
  ASSERT_TRUE(sessione().dropTable(t, &errore)) << errore.toStdString();
  ASSERT_TRUE(sessione().createTable(def, &errore)) << errore.toStdString();
  ASSERT_TRUE(sessione().execute(
      QStringLiteral("INSERT INTO COMUNI (COMUNE, PROVINCIA, CODICE) VALUES ('MONZA', 'MB', 'F704')"), {}, &errore))
      << errore.toStdString();
  const QVector<LuogoNascita> r = LuoghiPerNome(sessione(), t, s("MONZA"), &errore);
  EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r.first().provincia, s("MB"));
  EXPECT_EQ(LuoghiPerCodice(sessione(), t, s("F704")).size(), 1);
}

QUORLEN_SU_OGNI_MOTORE(RicercaComuni);
