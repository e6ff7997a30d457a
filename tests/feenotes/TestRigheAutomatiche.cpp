// The stamp-duty, reimbursable-expenses and approval-fees lines.
#include "ArchivioParcelle.h"

#include "feenotes/RigheAutomatiche.h"
#include "shared/dati/Messaggi.h"

using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

// Each automatic line is found by its fixed ORDINE, 998 for the stamp, 999 for the reimbursable
// expenses and 1000 for the approval fees, so a change to those numbers breaks the lookups in
// these tests. The tests append a line through feenotes, alter the ordinary lines by SQL, then
// call calcola() and read back what was stored.
class RigheAutomatiche : public prova::ArchivioParcelle {
 protected:
  feenotes::Contenitore doc(qint64 id) { return {id, false}; }
  // Rounded with cent() so that the tests can compare doubles for equality.
  double lordoRiga(qint64 d, int ordine) {
    return cent(valore(QStringLiteral("SELECT COMPENSOLORDO FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = ?"), {d, ordine})
                    .toDouble());
  }
  // Counts the ordinary and the automatic lines together, so a refused append shows as an
  // unchanged number.
  int righe(qint64 d) { return valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {d}).toInt(); }
};

}  // namespace

// The 999 line takes its percentage from the note and follows the fee lines at each recalculation:
// 15% of 2000 is 300, and of 3000 is 450.
TEST_P(RigheAutomatiche, SpeseRimborsabiliSeguonoICompensi) {
  const qint64 d = documento();
  imposta(d, {{"ALIQUOTACONGLOBAMENTO", 15}});
  const qint64 compenso = riga(d, 2000, "22");
  riga(d, 500, "22", 0, 1);  // an expense is not part of the base
  // The answer has to be queued before the call, because the question comes up while the append is
  // running.
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(feenotes::AppendiSpeseRimborsabili(dati(), doc(d)));
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0),
            QStringLiteral("Inserire una specifica \"Spese rimborsabili\" pari al 15% sul totale del compenso soggetto "
                           "a conglobamento spese?"));
  EXPECT_EQ(lordoRiga(d, 999), 300.0);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEALFACP FROM DETTAGLI WHERE ORDINE = 999")).toString(),
            QStringLiteral("01.04.09"));
  // 2000 fee + 500 expense + 300 automatic line. Had the expense entered the base, the line would
  // be 375.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 2800.0);
  esegui(QStringLiteral("UPDATE DETTAGLI SET COMPENSOLORDO = 3000, COMPENSONETTO = 3000 WHERE IDUNICO = ?"), {compenso});
  ASSERT_TRUE(calcola(d));
  EXPECT_EQ(lordoRiga(d, 999), 450.0);
  // 3000 + 500 + 450.
  EXPECT_EQ(cent(campo(d, "COMPENSONETTO")), 3950.0);
  // A second one while the first is last: refused, nothing written.
  RisponditoreMessaggi::azzera();
  EXPECT_FALSE(feenotes::AppendiSpeseRimborsabili(dati(), doc(d)));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("La specifica \"Spese rimborsabili\" è già stata inserita.")});
  EXPECT_EQ(righe(d), 3);
}

// The note sets no rates here, so the expected figures rest on the values documento() starts with:
// 3% of 2000 = 60,00, 0,5% = 10,00 and one stamp of 14,62, in all 84,62.
TEST_P(RigheAutomatiche, DirittiDiApprovazioneConIValoriDellArchivio) {
  const qint64 d = documento();
  const qint64 compenso = riga(d, 2000, "22");
  ASSERT_TRUE(feenotes::AppendiDirittiLiquidazioneParcella(dati(), doc(d)));
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COMPENSOLORDO, COMPENSONETTO, CODICEIVA, TEMPN1, CODICEALFACP, DESCRIZIONE, CONGLOBAMENTO "
                          "FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 1000"));
  q.addBind(d);
  ASSERT_TRUE(q.open());
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(cent(q.value(0).toDouble()), 84.62);
  EXPECT_EQ(cent(q.value(1).toDouble()), 84.62);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("E15"));
  EXPECT_EQ(q.value(3).toInt(), 2);
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("01.04.09"));
  EXPECT_EQ(q.value(5).toString(),
            QStringLiteral("Liquidazione diritti, spese e bolli per approvazione parcella:\r\n"
                           "Diritti approvazione parcella 3,00% (max € 898,60) = € 60,00\r\n"
                           "Rimborso spese 0,50% (min € 2,58 - max € 25,82) = € 10,00\r\n"
                           "N. 1 marca da bollo = € 14,62\r\n"
                           "Totale diritti, spese e bolli = € 84,62"));
  EXPECT_FALSE(q.value(6).toBool());
  q.close();
  // The fees carry code E15, so their amount is counted in the excluded total.
  EXPECT_EQ(cent(campo(d, "TOTALEESCLUSO")), 84.62);
  // Both limits bite on a large fee; the text follows the new total.
  esegui(QStringLiteral("UPDATE DETTAGLI SET COMPENSOLORDO = 40000, COMPENSONETTO = 40000 WHERE IDUNICO = ?"), {compenso});
  ASSERT_TRUE(calcola(d));
  // 3% of 40000 is 1200, cut to 898,60; 0,5% is 200, cut to 25,82; with the 14,62 stamp that makes
  // 939,04.
  EXPECT_EQ(lordoRiga(d, 1000), 939.04);
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE ORDINE = 1000"))
                  .toString()
                  .endsWith(QStringLiteral("Totale diritti, spese e bolli = € 939,04")));
  EXPECT_FALSE(feenotes::AppendiDirittiLiquidazioneParcella(dati(), doc(d)));
  EXPECT_EQ(righe(d), 2);
}

TEST_P(RigheAutomatiche, Con999E1000EntrambeSiAggiornano) {
  const qint64 d = documento();
  imposta(d, {{"ALIQUOTACONGLOBAMENTO", 10}, {"DIRITTIAPPPARCELLAALIQUOTA", 1}, {"DIRITTIAPPPARCELLAMIN", 0},
              {"DIRITTIAPPPARCELLAMAX", 0}, {"SPESEAPPPARCELLAALIQUOTA", 0}, {"SPESEAPPPARCELLAMIN", 0},
              {"SPESEAPPPARCELLAMAX", 0}, {"BOLLOAPPPARCELLA", 0}});
  const qint64 compenso = riga(d, 1000, "22");
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(feenotes::AppendiSpeseRimborsabili(dati(), doc(d)));
  ASSERT_TRUE(feenotes::AppendiDirittiLiquidazioneParcella(dati(), doc(d)));
  esegui(QStringLiteral("UPDATE DETTAGLI SET COMPENSOLORDO = 2000, COMPENSONETTO = 2000 WHERE IDUNICO = ?"), {compenso});
  ASSERT_TRUE(calcola(d));
  EXPECT_EQ(lordoRiga(d, 999), 200.0);
  EXPECT_EQ(lordoRiga(d, 1000), 20.0);
  // Neither limit set: no parenthesis is closed that was never opened.
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE ORDINE = 1000"))
                  .toString()
                  .contains(QStringLiteral("\r\nDiritti approvazione parcella 1,00% = € 20,00\r\n")));
}

// The stamp stays outside the pension fund, VAT and withholding bases and is simply added to the
// total.
TEST_P(RigheAutomatiche, MarcaDaBolloDalDialogo) {
  const qint64 d = documento();
  imposta(d, {{"CALCOLACASSA", true}, {"ALIQUOTACASSA", 4}, {"ALIQUOTAIVACASSA", QStringLiteral("22")},
              {"CALCOLARA", true}, {"ALIQUOTARA", 20}});
  riga(d, 1000, "22");
  // The three values answer the dialog in order: amount, identifier, issue date.
  shared::RisponditoreInput::accoda({QStringLiteral("2,00"), QStringLiteral("01234567890123"), QStringLiteral("10/05/2020")});
  ASSERT_TRUE(feenotes::AppendiBollo(dati(), doc(d)));
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT ORDINE, CODICEIVA, DESCRIZIONE, TEMPN1 FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = 998"));
  q.addBind(d);
  ASSERT_TRUE(q.open());
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("E15"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Marca da bollo (Identificativo n. 01234567890123 emessa in data 10/05/2020)"));
  EXPECT_EQ(q.value(3).toInt(), 1);
  q.close();
  EXPECT_EQ(cent(campo(d, "TOTALEESCLUSO")), 2.0);
  // 1000 + 4% fund 40 = 1040, plus 22% VAT 228,80, plus the 2,00 stamp.
  EXPECT_EQ(cent(campo(d, "TOTALEDOCUMENTO")), 1270.80);
  // The withholding is 20% of the 1000 fee alone, 200, taken from 1270,80.
  EXPECT_EQ(cent(campo(d, "NETTOAPAGARE")), 1070.80);
  EXPECT_EQ(riepilogo(d), (QStringList{QStringLiteral("22 1040.00/228.80"), QStringLiteral("E15 2.00/0.00")}));
  // No longer the last line, it is still the one stamp of the document.
  riga(d, 0, "22", 999);
  // The refusal must come from a search of the whole note, as the last line is now the one with
  // order 999.
  shared::RisponditoreInput::accoda({QStringLiteral("2,00"), {}, {}});
  EXPECT_FALSE(feenotes::AppendiBollo(dati(), doc(d)));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(),
            QStringLiteral("La specifica relativa alla \"Marca da bollo\" è già stata inserita."));
  // Cancelled: nothing written.
  esegui(QStringLiteral("DELETE FROM DETTAGLI WHERE ORDINE = 998"));
  // Empties the queue first, so that the cancellation is the next answer whether or not the
  // refused call used the one above.
  shared::RisponditoreInput::azzera();
  shared::RisponditoreInput::accodaAnnulla();
  EXPECT_FALSE(feenotes::AppendiBollo(dati(), doc(d)));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE ORDINE = 998")).toInt(), 0);
}

// Pure functions, with no archive behind them. The value is base × rate, raised to the minimum and
// cut to the maximum: 500 at 1% gives 5, raised to 10; 20000 gives 200, cut to 100.
TEST(TestiRigheAutomatiche, ValoriETesti) {
  EXPECT_EQ(feenotes::ValoreDirittiLiquidazione(500, 1, 10, 0), 10.0);
  EXPECT_EQ(feenotes::ValoreDirittiLiquidazione(500, 1, 10, 100), 10.0);
  EXPECT_EQ(feenotes::ValoreDirittiLiquidazione(20000, 1, 10, 100), 100.0);
  feenotes::ParametriApprovazione p;
  p.aliquotaDiritti = 1;
  p.minimoDiritti = 10;
  p.massimoDiritti = 100;
  EXPECT_TRUE(feenotes::DescrizioneDirittiLiquidazione(50, 50, 0, p)
                  .startsWith(QStringLiteral("Diritti approvazione parcella 1,00% (min € 10,00 - max € 100,00) = € 50,00\r\n")));
  // The parenthesis holds just the parts that are given: "Emessa" takes a capital when the date
  // opens it, and with neither part there is no parenthesis.
  EXPECT_EQ(feenotes::DescrizioneMarcaDaBollo(QStringLiteral("X1"), {}), QStringLiteral("Marca da bollo (Identificativo n. X1)"));
  EXPECT_EQ(feenotes::DescrizioneMarcaDaBollo({}, QDate(2021, 1, 2)), QStringLiteral("Marca da bollo (Emessa in data 02/01/2021)"));
  EXPECT_EQ(feenotes::DescrizioneMarcaDaBollo({}, {}), QStringLiteral("Marca da bollo"));
}

// Covers the TEST_P cases, which run only when their suite is instantiated; TestiRigheAutomatiche
// is a plain TEST and needs no engine.
QUORLEN_SU_OGNI_MOTORE(RigheAutomatiche);
