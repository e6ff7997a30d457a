#include "shared/ValoreImmobile.h"

#include "platform/db/Query.h"
#include "shared/Messaggi.h"
#include "shared_routines/TabelleSistema.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {

// MULTI and USU with a few rows of our own; the ISTAT tables as the program ships them.
class ValoreImmobile : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    QString e;
    ASSERT_TRUE(testsupport::caricaTabellaSistema(sessione(), QStringLiteral("INDICIISTAT"), &e)) << e.toStdString();
    ASSERT_TRUE(testsupport::caricaTabellaSistema(sessione(), QStringLiteral("RACCORDOISTATNEW"), &e)) << e.toStdString();
    db::TableDef multi{QStringLiteral("MULTI"),
                       {{QStringLiteral("IDUNICO"), QLatin1Char('+')},
                        {QStringLiteral("CATEGORIA"), QLatin1Char('A'), 10},
                        {QStringLiteral("MULTIPC"), QLatin1Char('N')},
                        {QStringLiteral("MULTIALTRO"), QLatin1Char('N')},
                        {QStringLiteral("RIVALUTA"), QLatin1Char('N')}},
                       {},
                       {}};
    db::TableDef usu{QStringLiteral("USU"),
                     {{QStringLiteral("IDUNICO"), QLatin1Char('+')},
                      {QStringLiteral("DAETA"), QLatin1Char('I')},
                      {QStringLiteral("AETA"), QLatin1Char('I')},
                      {QStringLiteral("COEFF"), QLatin1Char('N')}},
                     {},
                     {}};
    ASSERT_TRUE(sessione().createTable(multi, &e)) << e.toStdString();
    ASSERT_TRUE(sessione().createTable(usu, &e)) << e.toStdString();
    inserisci(QStringLiteral("INSERT INTO MULTI (CATEGORIA, MULTIPC, MULTIALTRO, RIVALUTA) VALUES (?, ?, ?, ?)"),
              {{QStringLiteral("A/2"), 110.0, 120.0, 1.05}, {QStringLiteral("UNO"), 1.0, 1.0, 1.0},
               {QStringLiteral("ZERO"), 0.0, 0.0, 1.05}});
    // Overlapping ranges on purpose: 21-30 and 25-40.
    inserisci(QStringLiteral("INSERT INTO USU (DAETA, AETA, COEFF) VALUES (?, ?, ?)"),
              {{0, 20, 95.0}, {21, 30, 90.0}, {25, 40, 85.0}});
  }
  void TearDown() override {
    RisponditoreMessaggi::disattiva();
    ProvaSuMotore::TearDown();
  }
  void inserisci(const QString& sql, const QList<QVariantList>& righe) {
    db::Query q(&sessione());
    q.setSql(sql);
    for (const QVariantList& r : righe) {
      q.clearBinds();
      for (const QVariant& v : r) q.addBind(v);
      QString e;
      ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    }
  }
  double valore(const char* cat, double num, double den, double rendita, const char* diritto, int eta, bool pc) {
    return CalcolaValoreImmobile(sessione(), QString::fromUtf8(cat), num, den, rendita, QString::fromUtf8(diritto),
                                 eta, pc);
  }
};

}  // namespace

TEST_P(ValoreImmobile, ValoreDelDiritto) {
  EXPECT_EQ(valore("B/1", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 0.0);   // unknown category
  EXPECT_EQ(valore("ZERO", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 0.0);  // no multiplier
  EXPECT_EQ(valore("A/2", 1, 0, 1000, "PIENA PROPRIETA'", 0, false), 0.0);   // no share
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 2, 1000, "PIENA PROPRIETA'", 0, false), 63000.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 2, 1000, "PIENA PROPRIETA'", 0, true), 57750.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "USUFRUTTO", 27, false), 107100.0);  // the later row: 85%
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "NUDA PROPRIETA'", 27, false), 18900.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "USUFRUTTO", 99, false), 126000.0);  // no row: full value
  // Up to the next cent, a remainder below a ten-millionth of a cent ignored.
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, 1234.561, "PIENA PROPRIETA'", 0, false), 1234.57);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, 1234.56000000001, "PIENA PROPRIETA'", 0, false), 1234.56);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 3, 100, "PIENA PROPRIETA'", 0, false), 33.34);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, -5, "PIENA PROPRIETA'", 0, false), -5.0);
}

TEST_P(ValoreImmobile, RivalutazioneIstat) {
  QString e;
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2016, 3, 1), QDate(2016, 3, 20), &e), 1.0);
  EXPECT_TRUE(e.isEmpty());
  // Across two base changes; the chained ISTAT series gives 1.11043 for these months.
  EXPECT_NEAR(RivalutazioneIstat(sessione(), QDate(2010, 1, 15), QDate(2020, 1, 15), &e), 1.1104309, 1e-6);
  // A base change dated on the second date counts, on the first it does not.
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2010, 12, 15), QDate(2011, 1, 1), &e), 1.373 * 101.2 / 138.4);
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2011, 1, 1), QDate(2011, 2, 1), &e), 101.5 / 101.2);
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2020, 1, 15), QDate(2010, 1, 15), &e),
                   1.0 / (1.373 * 1.071 * 102.7 / 136.0));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
}

TEST_P(ValoreImmobile, IndiceMancante) {
  QString e;
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(1990, 5, 1), QDate(2020, 1, 1), &e), 0.0);
  EXPECT_EQ(e, QStringLiteral("Manca l'indice ISTAT di maggio 1990: aggiornare la tabella degli indici ISTAT"));
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(2020, 1, 1), QDate(2026, 12, 1), &e), 0.0);
  EXPECT_TRUE(e.contains(QStringLiteral("dicembre 2026")));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  // Without a place for the text, the user is told.
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(1990, 5, 1), QDate(2020, 1, 1)), 0.0);
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().first().tipo, TipoBox::Avviso);
}

QUORLEN_SU_OGNI_MOTORE(ValoreImmobile);
