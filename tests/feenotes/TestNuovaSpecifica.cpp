// The "Nuova specifica" prompt's first offer and the lines its answers add.
#include "ArchivioParcelle.h"

#include "feenotes/ChiediTipoSpecifica.h"
#include "feenotes/Ingressi.h"
#include "feenotes/ParametriParcelle.h"
#include "shared/dati/Messaggi.h"

using shared::RisponditoreMessaggi;

// What the prompt offers first for the line the editor is on (the prompt itself is
// walked from the sign-in).
TEST(NuovaSpecifica, PreselezioneDallaRigaCorrente) {
  using feenotes::TipoSpecifica;
  struct Caso {
    int codice, predefinito;
    TipoSpecifica tipo;
    int tariffa;  // shown position + 1
  };
  // A code the program knows selects its kind of fee and the first tariff. Code 0 or an unknown
  // one falls back to the free fee, with the archive's default tariff preselected.
  const Caso casi[] = {
      {1, 0, TipoSpecifica::OnorarioTariffario, 1},   // a surveyors' line
      {10, 0, TipoSpecifica::OnorarioDM1432013, 1},
      {9, 0, TipoSpecifica::OnorarioDM1402012, 1},
      {11, 0, TipoSpecifica::OnorarioDM17062016, 1},
      {0, 4, TipoSpecifica::OnorarioLibero, 5},       // the archive's default tariff: the court appraisals
      {12, 4, TipoSpecifica::OnorarioLibero, 5},      // a code the program never writes
      {0, 9, TipoSpecifica::OnorarioLibero, 8},       // a default beyond the list: its last
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    const feenotes::PreselezioneSpecifica p = feenotes::PreselezioneDallaRiga(c.codice, c.predefinito);
    EXPECT_EQ(p.tipo, c.tipo);
    // The preselection counts from 0 and the table from 1: default 4 is shown as 5. Default 9 is
    // cut back to position 7, shown as 8, the last entry.
    EXPECT_EQ(p.tariffa + 1, c.tariffa);
  }
}

namespace {
// Gives these tests a suite of their own. The class has the same name as the function under test,
// so the calls below need the feenotes:: prefix to reach the function.
class AggiungiSpecifica : public prova::ArchivioParcelle {};
}  // namespace

TEST_P(AggiungiSpecifica, OgniTipoLaSuaRiga) {
  const qint64 d = documento();
  const feenotes::Contenitore c{d, false};
  // The third argument is the kind of line as numbered in the prompt. Kind 5 is an expense
  // advance, which brings its own VAT code, account and TEMPN1 = 2 without further input.
  const qint64 anticipo = feenotes::AggiungiSpecifica(dati(), c, 5, 0, 0, false);
  ASSERT_GT(anticipo, 0);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, CODICEIVA, CODICEALFACP, TEMPN1 FROM DETTAGLI WHERE IDUNICO = ?"));
  q.addBind(anticipo);
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Nuova anticipazione (esclusa art. 15)"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("E15"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("01.04.09"));
  EXPECT_EQ(q.value(3).toInt(), 2);
  q.close();
  const qint64 libero = feenotes::AggiungiSpecifica(dati(), c, 1, 0, 0, false);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEALFACP FROM DETTAGLI WHERE IDUNICO = ?"), {libero}).toString(),
            QStringLiteral("04.01.01"));
  // A decree line is written with its code, then its wizard is asked for.
  const qint64 decreto = feenotes::AggiungiSpecifica(dati(), c, 3, 0, 0, false);
  // The kind chosen and the TIPO stored are different numberings: kind 3 is written as 10, the
  // code that PreselezioneDallaRiga maps back to the same decree. The line stays although its
  // calculation cannot be opened.
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPO FROM DETTAGLI WHERE IDUNICO = ?"), {decreto}).toInt(), 10);
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("Il calcolo secondo il D.M. 143/2013 non è ancora disponibile in questa versione del programma."));
  // A tariff whose calculator is not there keeps its item and says so.
  EXPECT_EQ(feenotes::AggiungiSpecifica(dati(), c, 8, 3, 0, false), 0);
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("Il calcolatore \"Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)\" non è ancora "
                           "disponibile in questa versione del programma."));
  int codice = 0;
  // Both flags start at the opposite of what is expected, so the checks below also prove that the
  // callback was called. It captures local variables by reference and therefore has to be removed
  // before the test ends.
  bool nuovo = false, standAlone = true;
  feenotes::ingressi().tariffario = [&](int k, qint64, bool n, bool s) {
    codice = k;
    nuovo = n;
    standAlone = s;
    return false;
  };
  feenotes::AggiungiSpecifica(dati(), c, 8, 4, 0, false);
  EXPECT_EQ(codice, 4);
  EXPECT_TRUE(nuovo);
  EXPECT_FALSE(standAlone);
  feenotes::ingressi().tariffario = {};
  // The prompt answered by the responder.
  shared::RisponditoreInput::accoda({QStringLiteral("4")});
  int tariffa = 0;
  // With an answer queued, the prompt returns the kind directly and adds no line by itself;
  // callers pass the result on to AggiungiSpecifica.
  EXPECT_EQ(feenotes::EseguiChiediTipoSpecifica(dati(), &tariffa), 4);
}

QUORLEN_SU_OGNI_MOTORE(AggiungiSpecifica);

TEST(ParametriParcelle, QuoteCassaPrevidenza) {
  using feenotes::QuotaCassa;
  double a = 0;
  QString m;
  ASSERT_TRUE(feenotes::AliquotaQuoteCassa({{5, 60, QStringLiteral("TC03")}, {4, 40, QStringLiteral("TC04")}}, &a, &m));
  // Each rate counts by its share: 5 x 60% + 4 x 40% = 3.0 + 1.6 = 4.6.
  EXPECT_EQ(prova::cent(a), 4.6);
  // Three shares that cannot be equal to two decimals still pass because they add up to 100.00.
  // With 33.33 three times the sum is 99.99, and that missing hundredth is enough for a refusal.
  EXPECT_TRUE(feenotes::AliquotaQuoteCassa(
      {{4, 33.33, QStringLiteral("TC03")}, {4, 33.33, QStringLiteral("TC04")}, {4, 33.34, QStringLiteral("TC17")}}, &a, &m));
  EXPECT_FALSE(feenotes::AliquotaQuoteCassa(
      {{4, 33.33, QStringLiteral("TC03")}, {4, 33.33, QStringLiteral("TC04")}, {4, 33.33, QStringLiteral("TC17")}}, &a, &m));
  EXPECT_EQ(m, QStringLiteral("La somma delle quote delle aliquote (99,99%) deve essere uguale a 100,00%"));
  // An empty list is refused as a sum of 0.00% and is not taken as a rate of zero.
  EXPECT_FALSE(feenotes::AliquotaQuoteCassa({}, &a, &m));
  EXPECT_EQ(m, QStringLiteral("La somma delle quote delle aliquote (0,00%) deve essere uguale a 100,00%"));
  // The shares add up to 100, so the refusal comes from the second entry's empty type, and the
  // message names its position.
  EXPECT_FALSE(feenotes::AliquotaQuoteCassa({{5, 60, QStringLiteral("TC03")}, {4, 40, {}}}, &a, &m));
  EXPECT_EQ(m, QStringLiteral("Indicare la tipologia della seconda aliquota"));
}

TEST(ParametriParcelle, FraseDelloSplitPayment) {
  const QString f = QString::fromUtf8(feenotes::TestoSplitPayment);
  const QString con = feenotes::AnnotazioniSplitPayment(QStringLiteral("Pagamento a 30 giorni"), true);
  EXPECT_EQ(con, f + QStringLiteral("\r\nPagamento a 30 giorni"));
  // Applying the phrase again must not double it, and removing it also takes away the line break,
  // so the user's own note comes back exactly as typed.
  EXPECT_EQ(feenotes::AnnotazioniSplitPayment(con, true), con);
  EXPECT_EQ(feenotes::AnnotazioniSplitPayment(con, false), QStringLiteral("Pagamento a 30 giorni"));
}
