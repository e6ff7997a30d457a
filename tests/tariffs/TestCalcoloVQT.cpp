// The guideline tariff's calculation without a window: the look-ups and bracket
// calculators, the result writer with its grid and tree texts, the routing of every
// item and section OR. 9. Expected figures are worked out by hand from the
// guideline's rules; every limit, rate and coefficient is TEST DATA stated here
// (the factory tables ship none).
#include "ProvaTariffari.h"

#include "tariffs/CalcoloVQT.h"
#include "tariffs/RisultatoVQT.h"
#include "tariffs/ScaglioniVQT.h"

#include <QLocale>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace tariffs;
using namespace tariffs::vqt;

namespace {

// Checks the guideline tariff from the bottom up: bracket and percentage look-ups on tables filled
// in the test, then the writer that turns amounts and temporary fields into the result record,
// then the routing from item number to section, and last a whole section priced through that
// routing. Items are priced through a ContestoVQT, which brings the inputs and tables in and
// carries the written record out. Calculation texts use CRLF, and most comparisons split on it and
// drop empty lines.
const QString CRLF = QStringLiteral("\r\n");
QStringList righe(const QString& t) { return t.split(CRLF, Qt::SkipEmptyParts); }

// --- Look-ups ---------------------------------------------------------------------

struct CasoScaglioni {
  const char* nome;
  QVector<QPair<QString, double>> misure;          // TEST DATA
  QVector<std::tuple<QString, double, double>> valori;  // code, IMP1, PERC
  QString tabella;
  double quantita;
  int tipo;
  double importo;
  QStringList testo;
};

class Scaglioni : public ::testing::TestWithParam<CasoScaglioni> {};

// Runs the two steps in the order they need: ContaScaglioni sets n for the quantity, and
// CalcolaScaglioni takes that n. The rate prefix carries an extra .01. compared with the limit
// prefix, as in 1.R30.01.01 against 1.R30.01.
TEST_P(Scaglioni, PrezzaFasciaPerFascia) {
  const CasoScaglioni& c = GetParam();
  TabelleScaglioni t(QStringLiteral("1"));
  for (const auto& [codice, n] : c.misure) t.aggiungiMisura(codice, n);
  for (const auto& [codice, imp, perc] : c.valori) t.aggiungiAliquota(codice, imp, perc);
  int n = 0;
  QString riga;
  ContaScaglioni(t, c.tabella, &n, &riga, c.quantita);
  QString testo;
  const double a = CalcolaScaglioni(t, QStringLiteral("1.") + c.tabella + QStringLiteral(".01."), QStringLiteral("1.") + c.tabella + QLatin1Char('.'),
                                    c.quantita, n, c.tipo, &testo);
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, a), c.importo);
  EXPECT_EQ(righe(testo), c.testo);
  // righe() drops empty parts, so the final line break has to be checked here.
  EXPECT_TRUE(testo.isEmpty() || testo.endsWith(CRLF));
}

// Each bracket prices just the quantity that falls inside it: for R30, 10 x 5 + 20 x 3 = 110. The
// two type 2 cases cost the same, but the last bracket is worded "Oltre" while an intermediate one
// names both limits. Type 6 starts counting at 120, so 700 gives 380 x 2 + 200 x 1 = 960. Types 10
// and 11 charge the first bracket as a flat sum, even where the text shows a count: 40 + 3 x 4 =
// 52. A quantity equal to a limit stays in the lower bracket, and a table without rows gives 0 and
// no text.
INSTANTIATE_TEST_SUITE_P(
    Tipi, Scaglioni,
    ::testing::Values(
        CasoScaglioni{"Tipo3Particelle",
                      {{"1.R30.01", 10}, {"1.R30.02", 50}},
                      {{"1.R30.01.01", 5, 0}, {"1.R30.01.02", 3, 0}},
                      "R30", 30, 3, 110,
                      {"1 - Per pratiche fino a 10 particelle: n° 10 x € 5,00 = € 50,00",
                       "2 - Per pratiche con più di 10 particelle oltre le prime 10: n° 20 x € 3,00 = € 60,00"}},
        CasoScaglioni{"Tipo2Intermedio",
                      {{"1.D2A.01", 1000}, {"1.D2A.02", 5000}, {"1.D2A.03", 10000}},
                      {{"1.D2A.01.01", 1, 0}, {"1.D2A.01.02", 0.5, 0}, {"1.D2A.01.03", 0.25, 0}},
                      "D2A", 3000, 2, 2000,
                      {"Superficie fino a mq 1.000: mq. 1.000 x  € 1,00 = € 1.000,00",
                       "Da mq 1.001 a mq 5.000: mq. 2.000 x  € 0,50 = € 1.000,00"}},
        CasoScaglioni{"Tipo2Oltre",
                      {{"1.D2A.01", 1000}, {"1.D2A.02", 5000}},
                      {{"1.D2A.01.01", 1, 0}, {"1.D2A.01.02", 0.5, 0}},
                      "D2A", 3000, 2, 2000,
                      {"Superficie fino a mq 1.000: mq. 1.000 x  € 1,00 = € 1.000,00",
                       "Oltre mq. 1.000: mq. 2.000 x  € 0,50 = € 1.000,00"}},
        CasoScaglioni{"Tipo6DaCentoventi",
                      {{"1.R2D.01", 500}, {"1.R2D.02", 1000}},
                      {{"1.R2D.01.01", 2, 0}, {"1.R2D.01.02", 1, 0}},
                      "R2D", 700, 6, 960,
                      {"Con superficie da mq 120 a mq 500: mq. 380 x  € 2,00 = € 760,00",
                       "Con superficie oltre mq. 500: mq. 200 x  € 1,00 = € 200,00"}},
        CasoScaglioni{"Tipo8MetriCubi",
                      {{"1.R90.01", 1000}, {"1.R90.02", 3000}},
                      {{"1.R90.01.01", 0.5, 0}, {"1.R90.01.02", 0.25, 0}},
                      "R90", 1000, 8, 500,
                      {"Fino a mc. 1.000: mc. 1.000 x  € 0,50 = € 500,00"}},
        CasoScaglioni{"Tipo9Percentuale",
                      {{"1.R93.01", 10000}, {"1.R93.02", 50000}},
                      {{"1.R93.01.01", 0, 5}, {"1.R93.01.02", 0, 2}},
                      "R93", 12000.5, 9, 540.01,
                      {"fino a € 10.000,00: € 10.000,00 x 5% = € 500,00",
                       "oltre € 10.000,00: € 2.000,50 x 2% = € 40,01"}},
        CasoScaglioni{"Tipo10PrimaFasciaFissa",
                      {{"1.R2A.01", 4}, {"1.R2A.02", 20}},
                      {{"1.R2A.01.01", 100, 0}, {"1.R2A.01.02", 10, 0}},
                      "R2A", 7, 10, 130,
                      {"Dalla prima alla 4° unità immobiliare, importo fisso: € 100,00",
                       "Oltre la 4° unità immobiliare, per ciascuna unità aggiuntiva: n° 3 x  € 10,00 = € 30,00"}},
        CasoScaglioni{"Tipo11Ditte",
                      {{"1.R22.01", 5}, {"1.R22.02", 50}},
                      {{"1.R22.01.01", 40, 0}, {"1.R22.01.02", 4, 0}},
                      "R22", 8, 11, 52,
                      {"Fino a 5 ditte: n° 5 = € 40,00", "Oltre le prime 5: n° 3 x  € 4,00 = € 12,00"}},
        CasoScaglioni{"TabellaSenzaRighe", {}, {}, "R99", 10, 2, 0, {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Table with limits 10,000 and 50,000 and percentages 2.0 and 1.5 in column 03. Row 00 has two
// separate meanings: among the limits it is a lower bound of 0, and in the percentage column it
// holds the exponent used beyond the last limit. Either can be left out.
TabelleScaglioni tabellaF30(bool rigaZero, bool esponente) {
  TabelleScaglioni t(QStringLiteral("1"));
  if (rigaZero) t.aggiungiMisura(QStringLiteral("1.F30.00"), 0);
  t.aggiungiMisura(QStringLiteral("1.F30.01"), 10000);
  t.aggiungiMisura(QStringLiteral("1.F30.02"), 50000);
  t.aggiungiAliquota(QStringLiteral("1.F30.03.01"), 0, 2.0);
  t.aggiungiAliquota(QStringLiteral("1.F30.03.02"), 0, 1.5);
  if (esponente) t.aggiungiAliquota(QStringLiteral("1.F30.03.00"), 0, -0.22);
  return t;
}

TEST(CoefficienteVQT, PuntoInterpolazioneEstrapolazione) {
  struct Caso {
    double valore;
    bool rigaZero, esponente;
    double atteso;
  };
  const Caso casi[] = {
      {30000, false, true, 1.75},      // halfway between 2.0 and 1.5
      {50000, false, true, 1.5},       // on a limit: its own row
      {100000, false, true, 1.2878},   // 1.5 × 2^-0.22 = 1.28784…
      {5000, false, true, 2.0},        // below the first limit: the first row
      {5000, true, true, 2.0},         // the same with a row "00"
      {100000, false, false, 1.5},     // no exponent: the plain percentage
  };
  for (const Caso& c : casi) {
    const TabelleScaglioni t = tabellaF30(c.rigaZero, c.esponente);
    // The limits are found from the percentage prefix: 1.F30.03. leads to 1.F30.01 and 1.F30.02.
    // At 30,000, halfway between them, the result is (2.0 + 1.5) / 2 = 1.75.
    EXPECT_DOUBLE_EQ(CoefficienteTabella(t, QStringLiteral("1.F30.03."), c.valore), c.atteso) << c.valore << " " << c.rigaZero;
  }
  const TabelleScaglioni t = tabellaF30(false, true);
  // Two row numbers joined by a bar mean that the value lies between those rows; a single number
  // means that it sits on a limit and needs no interpolation.
  EXPECT_EQ(CercaRigaTabella(t, QStringLiteral("F30"), 30000).numeri, QStringLiteral("01|02"));
  EXPECT_EQ(CercaRigaTabella(t, QStringLiteral("F30"), 50000).numeri, QStringLiteral("02"));
  // A base amount of 0 would be a divisor in the extrapolation, so the result is 0 instead.
  EXPECT_DOUBLE_EQ(vqt::EstrapolaAliquota(t, QStringLiteral("1.F30.03.02"), 0, 100000), 0);
  // Row 07 has no percentage, and a missing starting rate also gives 0.
  EXPECT_DOUBLE_EQ(vqt::EstrapolaAliquota(t, QStringLiteral("1.F30.03.07"), 50000, 100000), 0);
}

TEST(PercentualiVQT, PrestazioneParzialeEProgressive) {
  TabelleScaglioni t(QStringLiteral("1"));
  t.aggiungiAliquota(QStringLiteral("1.I20.07.03"), 0, 12);
  t.aggiungiAliquota(QStringLiteral("1.I20.14.03"), 0, 0.5);
  Record aggiornato{{QStringLiteral("LOGIC8"), true}};
  // LOGIC8 multiplies the rate of table 07 by the coefficient of table 14 with the same final
  // code: 12 x 0.5 = 6. Without the flag the 12 stays whole.
  EXPECT_DOUBLE_EQ(AliquotaPrestazioneParziale(t, aggiornato, QStringLiteral("1.I20.07."), QStringLiteral("03")), 6);
  EXPECT_DOUBLE_EQ(AliquotaPrestazioneParziale(t, {}, QStringLiteral("1.I20.07."), QStringLiteral("03")), 12);
  // Adding the same code again replaces 0.5 with 0. A zero coefficient counts as no reduction, so
  // the next line expects the full 12 and not 0.
  t.aggiungiAliquota(QStringLiteral("1.I20.14.03"), 0, 0);
  EXPECT_DOUBLE_EQ(AliquotaPrestazioneParziale(t, aggiornato, QStringLiteral("1.I20.07."), QStringLiteral("03")), 12);
  // The code 09 is in neither table, and a missing rate gives 0.
  EXPECT_DOUBLE_EQ(AliquotaPrestazioneParziale(t, aggiornato, QStringLiteral("1.I20.07."), QStringLiteral("09")), 0);

  // Table M2: 100,000 at 2 %, 200,000 at 1 %.
  TabelleScaglioni m(QStringLiteral("1"));
  m.aggiungiMisura(QStringLiteral("1.M20.01"), 100000);
  m.aggiungiMisura(QStringLiteral("1.M20.02"), 200000);
  m.aggiungiAliquota(QStringLiteral("1.M20.01.01"), 0, 2);
  m.aggiungiAliquota(QStringLiteral("1.M20.01.02"), 0, 1);
  QString testo;
  // Each rate applies to its own slice: 100,000 x 2 % = 2,000, then the remaining 50,000 x 1 % =
  // 500. The text still names the bracket's limit, 200,000, and not the amount reached.
  EXPECT_DOUBLE_EQ(CalcolaAliquoteProgressive(m, QStringLiteral("1.M20.01."), &testo, 150000, 1), 2500);
  EXPECT_EQ(testo, QStringLiteral("Fino a € 100.000 = € 2.000,00\r\nSul di più fino a € 200.000 = € 500,00\r\n"));
  testo.clear();
  // The last argument scales the whole fee: 2,500 x 0.3 = 750. It is rounded before comparing
  // because 0.3 has no exact binary form.
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, CalcolaAliquoteProgressive(m, QStringLiteral("1.M20.01."), &testo, 150000, 0.3)), 750);
  testo.clear();
  // Beyond the last limit the last rate goes on: 2,000 + 1,000 + 50,000 x 1 % = 3,500, with a line
  // of its own for the excess.
  EXPECT_DOUBLE_EQ(CalcolaAliquoteProgressive(m, QStringLiteral("1.M20.01."), &testo, 250000, 1), 3500);
  EXPECT_EQ(righe(testo).last(), QStringLiteral("Sul di più oltre € 200.000 = € 500,00"));
  testo.clear();
  EXPECT_DOUBLE_EQ(CalcolaAliquoteProgressive(m, QStringLiteral("1.M30.01."), &testo, 250000, 1), 0);
  EXPECT_TRUE(testo.isEmpty());
}

TEST(PercentualiVQT, ScaglioniGiudiziariELavoriPubblici) {
  TabelleGiud g;
  // A row holds the two bounds, then the minimum and the maximum percentage.
  g.aggiungi(QStringLiteral("G01"), {0, 1000, 1, 2});
  g.aggiungi(QStringLiteral("G01"), {1000, 5000, 0.5, 1});
  QString testo;
  // The 3,000 splits into 1,000 and 2,000. Maximum: 1,000 x 2 % + 2,000 x 1 % = 40; minimum: 10 +
  // 10 = 20; the middle total is their mean, 30. The text prints the mean rate of each bracket, (1
  // + 2) / 2 = 1.5 % for the first.
  const TotaliGiudiziari t = CalcolaScaglioniGiudiziari(g, QStringLiteral("G01"), &testo, 3000, 2);
  EXPECT_DOUBLE_EQ(t.massimo, 40);
  EXPECT_DOUBLE_EQ(t.medio, 30);
  EXPECT_DOUBLE_EQ(t.minimo, 20);
  EXPECT_EQ(righe(testo), (QStringList{QStringLiteral("fino a euro 1.000,00:  € 1.000,00 x 1,5000% = € 15,00"),
                                       QStringLiteral("da euro 1.000,00 e fino a euro 5.000,00:  € 2.000,00 x 0,7500% = € 15,00")}));
  testo.clear();
  // An unknown table code leaves the three totals at 0 and adds no text.
  const TotaliGiudiziari vuoto = CalcolaScaglioniGiudiziari(g, QStringLiteral("G99"), &testo, 3000, 1);
  EXPECT_TRUE(testo.isEmpty());
  EXPECT_DOUBLE_EQ(vuoto.massimo + vuoto.medio + vuoto.minimo, 0);

  TabelleScaglioni m(QStringLiteral("1"));
  m.aggiungiAliquota(QStringLiteral("1.ABC.03.07"), 0, 0.28125);
  // c = 0.28125, a = b = 0: 0.28125 + 1 = 1.28125, a tie that goes to the even 1.2812.
  EXPECT_DOUBLE_EQ(PercentualeFormulaLavoriPubblici(m, QStringLiteral("1.ABC.07."), 100000), 1.2812);
  // The middle part of the code selects the coefficient: 01 is the exponent of the amount, 02 the
  // power of ten and 03 the constant, so the rate is 0.03 + 10^1 x amount^-0.4.
  m.aggiungiAliquota(QStringLiteral("1.ABC.01.08"), 0, -0.4);
  m.aggiungiAliquota(QStringLiteral("1.ABC.02.08"), 0, 1);
  m.aggiungiAliquota(QStringLiteral("1.ABC.03.08"), 0, 0.03);
  const double capped = PercentualeFormulaLavoriPubblici(m, QStringLiteral("1.ABC.08."), 51645689.91);
  // The amount is capped at 51,645,689.91 before the power is taken, so 60,000,000 gets the same
  // percentage. With a negative exponent it would otherwise be lower.
  EXPECT_DOUBLE_EQ(PercentualeFormulaLavoriPubblici(m, QStringLiteral("1.ABC.08."), 60000000), capped);
  // nearbyint sends ties to the even digit in the default rounding mode, as the formula does in
  // the tie checked above.
  EXPECT_DOUBLE_EQ(capped, std::nearbyint((0.03 + 10 * std::pow(51645689.91, -0.4)) * 10000) / 10000);
  // A negative power of 0 is infinite, so a zero amount has to skip that term and return the
  // constant alone.
  EXPECT_DOUBLE_EQ(PercentualeFormulaLavoriPubblici(m, QStringLiteral("1.ABC.08."), 0), 0.03);
}

// --- Writer, grids, tree -----------------------------------------------------------

TEST(RisultatoVQT, RimborsoEDidascalia) {
  RimborsoSpese r1, r2, r3;
  // The first amount and rate, 1,000 at 10 %, fill r1. The pair for r2 is zero, which leaves its
  // text empty, so no heading appears without an amount.
  CalcolaRimborsoSpese(&r1, 1000, 10, 0, 0, &r2, 0, 0, &r3, false);
  EXPECT_DOUBLE_EQ(r1.importo, 100);
  EXPECT_EQ(r1.testo, QStringLiteral("RIMBORSO SPESE\r\nConglobamento esposti ai sensi dell'articolo 4 del Decreto Ministeriale del "
                                     "25/03/1966\r\nTOTALE € 1.000,00 x 10,00% = € 100,00\r\n"));
  EXPECT_TRUE(r2.testo.isEmpty());
  RimborsoSpese f1, f2, f3;
  // Here the second pair carries the money: 500 x 4 % = 20 goes to f2 under its own heading, while
  // f1 and f3 stay without text.
  CalcolaRimborsoSpese(&f1, 0, 0, 500, 4, &f2, 0, -1, &f3, true);
  EXPECT_TRUE(f2.testo.startsWith(QStringLiteral("RIMBORSO SPESE - DIREZIONE LAVORI\r\n")));
  EXPECT_DOUBLE_EQ(f2.importo, 20);
  EXPECT_TRUE(f1.testo.isEmpty() && f3.testo.isEmpty());

  // Zero parts are left out together with the bar between them, and two zeros give an empty
  // caption. When the hourly fees stand alone the caption ends with a blank after the bracket,
  // which the exact comparison keeps.
  EXPECT_EQ(DidascaliaDiCui(12.5, 0), QStringLiteral("di cui [onorari a vacazione = 12,50] "));
  EXPECT_EQ(DidascaliaDiCui(1234.5, 10), QStringLiteral("di cui [onorari a vacazione = 1.234,50 | rimborso spese = 10,00]"));
  EXPECT_EQ(DidascaliaDiCui(0, 10), QStringLiteral("di cui [rimborso spese = 10,00]"));
  EXPECT_EQ(DidascaliaDiCui(0, 0), QString());
}

TEST(RisultatoVQT, ScritturaDelRecordInMemoria) {
  ContestoVQT ctx;
  ctx.idVoce = 62;
  ctx.temporaneo = {{QStringLiteral("LOGIC3"), true}, {QStringLiteral("MEMO1"), QStringLiteral("nota")},
                    {QStringLiteral("TEMPA1"), QStringLiteral("22")}};
  struct Caso {
    QString titolo, calcoli;
    bool conCalcoli;
    QString atteso;
  };
  // Title and calculation lines are joined by a CRLF when both are present; a single one gets
  // nothing added. With descrizioneCalcoli off, the calculation lines stay out of the description.
  const Caso casi[] = {{QStringLiteral("TITOLO"), {}, true, QStringLiteral("TITOLO")},
                       {{}, QStringLiteral("riga\r\n"), true, QStringLiteral("riga\r\n")},
                       {QStringLiteral("TITOLO"), QStringLiteral("riga\r\n"), true, QStringLiteral("TITOLO\r\nriga\r\n")},
                       {QStringLiteral("TITOLO"), QStringLiteral("riga\r\n"), false, QStringLiteral("TITOLO")}};
  for (const Caso& c : casi) {
    ctx.descrizioneCalcoli = c.conCalcoli;
    ASSERT_TRUE(ScriviRisultatoOrientamento(ctx, c.titolo, c.calcoli, 1234.565, -0.005, 100.0 / 3 * 3.01, QStringLiteral("s"), 0, {}, 0, {}));
    EXPECT_EQ(ctx.risultato.value(QStringLiteral("DESCRIZIONE")).toString(), c.atteso);
  }
  // Holds the record of the last case; the amounts and temporary fields were the same in each
  // round, so one check of them is enough.
  const Record& r = ctx.risultato;
  EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), 8);
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), 62);
  // Total and hourly fees are rounded to cents, with halves going away from zero also below it:
  // 1234.565 becomes 1234.57 and -0.005 becomes -0.01.
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALE")).toDouble(), 1234.57);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALEVACAZIONI")).toDouble(), -0.01);
  // The reimbursement is stored unrounded, about 100.3333; the caption checked below shows it as
  // 100,33.
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("RIMBORSOSPESE1")).toDouble(), 100.0 / 3 * 3.01);
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC3")).toBool());
  EXPECT_EQ(r.value(QStringLiteral("MEMO1")).toString(), QStringLiteral("nota"));
  EXPECT_EQ(r.value(QStringLiteral("TEMPA1")).toString(), QStringLiteral("22"));
  // The temporary record had no CONTRAD, and the writer doesn't create an empty field for it.
  EXPECT_FALSE(r.contains(QStringLiteral("CONTRAD")));
  // The negative hourly amount is left out of the caption, where just the reimbursement appears.
  EXPECT_EQ(ctx.didascaliaVacazioni, QStringLiteral("di cui [rimborso spese = 100,33]"));
}

TEST(RisultatoVQT, ElenchiDiSpunteNeiLogici) {
  ContestoVQT ctx;
  ctx.idVoce = 150;
  ctx.temporaneo = {{QStringLiteral("LOGIC1"), true}, {QStringLiteral("MEMO2"), QStringLiteral("resta nel record")}};
  // The ticks are written from LOGIC2 on, since LOGIC1 comes from the temporary record: entries 1
  // to 4 set LOGIC2 to LOGIC5 and the unticked fifth clears LOGIC6. Entries 6 and 7 are ticked on
  // purpose, so that a spill into LOGIC7 would show.
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxSICUREZZA"), {true, true, true, true, false, true, true});
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC"), {false, true});
  ASSERT_TRUE(ScriviRisultatoOrientamento(ctx, QStringLiteral("T"), {}, 0, 0, 0, {}, 0, {}, 0, {}));
  const Record& r = ctx.risultato;
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC1")).toBool());
  for (int i = 2; i <= 5; ++i) EXPECT_TRUE(r.value(QStringLiteral("LOGIC%1").arg(i)).toBool()) << i;
  EXPECT_FALSE(r.value(QStringLiteral("LOGIC6")).toBool());
  // The sixth and seventh phase have no field: the surcharges keep LOGIC7 onward.
  EXPECT_FALSE(r.value(QStringLiteral("LOGIC7")).toBool());
  EXPECT_TRUE(r.value(QStringLiteral("LOGIC8")).toBool());
  // For this item MEMO2 is not copied from the temporary record to the result.
  EXPECT_FALSE(r.contains(QStringLiteral("MEMO2")));

  ctx.idVoce = 160;
  // Removes the lists of item 150, so that the new item sees just its own.
  ctx.spunte.clear();
  // The five ticks cross from one field family to the other: the first two go to LOGIC19 and
  // LOGIC20, the third to TEMPL1 and the fifth to TEMPL3.
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxCOSTRDMPROGESEC"), {true, false, true, false, true});
  // The second list continues in the TEMPL fields after the first, which puts its fifth entry in
  // TEMPL8.
  ctx.spunte.insert(QStringLiteral("cxCheckListBoxCOSTRDMPROGDIRLAVORI"), {false, false, false, false, true});
  ASSERT_TRUE(ScriviRisultatoOrientamento(ctx, QStringLiteral("T"), {}, 0, 0, 0, {}, 0, {}, 0, {}));
  EXPECT_TRUE(ctx.risultato.value(QStringLiteral("LOGIC19")).toBool());
  EXPECT_FALSE(ctx.risultato.value(QStringLiteral("LOGIC20")).toBool());
  EXPECT_TRUE(ctx.risultato.value(QStringLiteral("TEMPL1")).toBool());
  EXPECT_TRUE(ctx.risultato.value(QStringLiteral("TEMPL3")).toBool());
  EXPECT_TRUE(ctx.risultato.value(QStringLiteral("TEMPL8")).toBool());
}

// Empty two-column grid with headings. The model belongs to padre and is deleted with it, so
// callers don't free it.
QStandardItemModel* grigliaSpese(QObject* padre) {
  auto* g = new QStandardItemModel(0, 2, padre);
  g->setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Importo")});
  return g;
}

TEST(RisultatoVQT, GrigliaInTestoEDiNuovoInGriglia) {
  QObject padre;
  QStandardItemModel* g = grigliaSpese(&padre);
  auto* importo = new QStandardItem();
  // Stored as a number and not as text, so that the conversion to the Italian decimal comma is put
  // to the test.
  importo->setData(12.5, Qt::EditRole);
  g->appendRow({new QStandardItem(QStringLiteral("Visure")), importo});
  // The saved form starts with the column count and the headings. Each cell ends with a tab, and a
  // middle dot closes the heading line and each row.
  const QString t = QStringLiteral("2\tDescrizione\tImporto\t\u00B7Visure\t12,5\t\u00B7");
  EXPECT_EQ(TestoGriglia(*g), t);
  {
    // A process whose locale writes "." still stores the Italian form.
    const QLocale prima;
    // The default locale belongs to the whole process, so it is put back below. The check in
    // between is non-fatal, so a failure can't skip that step.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TestoGriglia(*g), t);
    QLocale::setDefault(prima);
  }
  // A tab or a middle dot typed into a cell is a blank; an empty middle cell stays in place.
  g->setRowCount(0);
  // The tab and the middle dot are the separators of the saved text, and kept as typed they would
  // split this cell when read back. A number typed as text is normalised as well: 1.234,50 is
  // saved as 1234,5.
  g->appendRow({new QStandardItem(QStringLiteral("a\tb\u00B7c")), new QStandardItem(QStringLiteral("1.234,50"))});
  g->appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("7"))});
  const QString salvato = TestoGriglia(*g);
  EXPECT_EQ(salvato, QStringLiteral("2\tDescrizione\tImporto\t\u00B7a b c\t1234,5\t\u00B7\t7\t\u00B7"));
  QStandardItemModel* di = grigliaSpese(&padre);
  // An old row that has to disappear: loading replaces the rows and doesn't append to them.
  di->appendRow({new QStandardItem(QStringLiteral("vecchia")), new QStandardItem()});
  CaricaGrigliaDaTesto(di, salvato);
  // Fatal, because item() returns a null pointer for a row that doesn't exist and the lines below
  // dereference it.
  ASSERT_EQ(di->rowCount(), 2);
  EXPECT_EQ(di->item(0, 0)->text(), QStringLiteral("a b c"));
  EXPECT_EQ(di->item(1, 0)->text(), QString());
  EXPECT_EQ(di->item(1, 1)->text(), QStringLiteral("7"));
  // An empty saved text means an empty grid, so loading it clears the rows.
  CaricaGrigliaDaTesto(di, {});
  EXPECT_EQ(di->rowCount(), 0);
  QStandardItemModel senzaColonne;
  // Without columns there is no heading line to write, and the text is empty instead of a bare
  // count.
  EXPECT_EQ(TestoGriglia(senzaColonne), QString());
}

TEST(RisultatoVQT, AlberoDelleVolture) {
  QStandardItemModel a(0, 2);
  // The leading number is the level: 0 opens a request and 1 adds a note under the latest request.
  // A line of level 2 is skipped, and a quantity that isn't a number, such as "molte", leaves its
  // cell without a value.
  CaricaVoltureDaMemo(&a, QStringLiteral("0\tRichiesta 1\r\n1\tNota A\t3\r\n1\tNota B\tmolte\r\n2\tignorata\r\n0\tRichiesta 2\r\n"));
  ASSERT_EQ(a.rowCount(), 2);
  const QModelIndex r1 = a.index(0, 0);
  ASSERT_EQ(a.rowCount(r1), 2);
  EXPECT_EQ(a.index(0, 1, r1).data(Qt::EditRole).toDouble(), 3);
  EXPECT_FALSE(a.index(1, 1, r1).data(Qt::EditRole).isValid());
  // Writing the tree back gives the same lines, except that the skipped one is gone and the
  // unreadable quantity is an empty field after its tab.
  EXPECT_EQ(TestoVolture(a), QStringLiteral("0\tRichiesta 1\r\n1\tNota A\t3\r\n1\tNota B\t\r\n0\tRichiesta 2\r\n"));
}

// --- Routing ----------------------------------------------------------------------

class InstradamentoVQT : public ::testing::Test {
 protected:
  void TearDown() override { RipristinaSezioniVQT(); }
};

TEST_F(InstradamentoVQT, OgniVoceRaggiungeLaSuaSezione) {
  struct Caso {
    int id;
    const char* sezione;
  };
  // The ids 0, -1, 85 and 999 belong to no listed section of their own and fall through to OR.
  // 2/III.
  const Caso casi[] = {{3, "CalcolaConsegneVQT"},     {16, "CalcolaStimeVQT"},        {21, "CalcolaStimeVQT"},
                       {25, "CalcolaCostruzioniVQT"}, {34, "CalcolaVacazioniVQT"},    {57, "CalcolaOnorarioDiscrezioneVQT"},
                       {95, "CalcolaFrazionamentoVQT"}, {68, "OR. 9"},                {75, "OR. RS"},
                       {102, "OR. 2/III"},            {147, "Articoli giudiziari"},   {168, "D.M. 4 aprile 2001"},
                       {172, "Spese art. 15"},        {0, "OR. 2/III"},               {-1, "OR. 2/III"},
                       {85, "OR. 2/III"},             {999, "OR. 2/III"}};
  QStringList chiamate;
  // Replaces each section with one that records its name. Several cases share a section, and
  // registering a name again replaces the earlier entry, so a calculation still adds one name to
  // the list. The name is copied into the function because the loop variable doesn't outlive its
  // round. The second member, left empty, means that the section accepts each id sent to it.
  for (const Caso& c : casi)
    RegistraSezioneVQT(QString::fromLatin1(c.sezione), {[&chiamate, n = QString::fromLatin1(c.sezione)](ContestoVQT& ctx, DatiCalcoloVQT& d) {
                                                         chiamate << n;
                                                         d.Totale = 10;
                                                         d.RimborsoSpese1 = 1;
                                                         Q_UNUSED(ctx);
                                                       },
                                                       {}});
  for (const Caso& c : casi) {
    chiamate.clear();
    ContestoVQT ctx;
    ctx.idVoce = c.id;
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    // Comparing the whole list proves that one section ran, and that it ran once.
    EXPECT_EQ(chiamate, QStringList{QString::fromLatin1(c.sezione)}) << c.id;
    // The returned figure is the fee plus the reimbursement, 10 + 1; the -1 stands for a missing
    // result.
    EXPECT_EQ(t.value_or(-1), 11) << c.id;
    EXPECT_EQ(SezioneDellaVoce(c.id), QString::fromLatin1(c.sezione)) << c.id;
  }
}

TEST_F(InstradamentoVQT, UnaVoceCheNessunoPrezzaNonHaCalcolo) {
  RipristinaSezioniVQT();
  // These ids are priced by the built-in sections.
  for (int id : {68, 70, 74, 96, 99, 117, 148, 150, 168, 172}) EXPECT_TRUE(VoceCalcolataVQT(id)) << id;
  for (int id : {85, 102, 149, 999}) {
    EXPECT_FALSE(VoceCalcolataVQT(id)) << id;
    ContestoVQT ctx;
    ctx.idVoce = id;
    // An item without a section gives no value at all, which callers can tell from a fee of 0, and
    // the context is not marked as written.
    EXPECT_FALSE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value()) << id;
    EXPECT_FALSE(ctx.scritto);
  }
  // OR. 2/III prices only its own ids once it comes.
  RegistraSezioneVQT(QStringLiteral("OR. 2/III"), {[](ContestoVQT&, DatiCalcoloVQT& d) { d.Totale = 5; }, [](int id) { return id == 60; }});
  EXPECT_TRUE(VoceCalcolataVQT(60));
  EXPECT_FALSE(VoceCalcolataVQT(59));
}

// --- OR. 9 ------------------------------------------------------------------------

class AmministrazioniVQT : public ::testing::Test {
 protected:
  ContestoVQT ctx;
  TabelleVQT tabelle;
  void SetUp() override {
    ctx.idVoce = 68;
    ctx.tabelle = &tabelle;
  }
  // Sets or overwrites the named fields and keeps the others, so successive calls build on each
  // other; a fresh scenario first has to clear ctx.temporaneo.
  void campi(std::initializer_list<std::pair<const char*, QVariant>> v) {
    for (const auto& [c, x] : v) ctx.temporaneo.insert(QString::fromLatin1(c), x);
  }
  QStringList testo() const { return righe(ctx.risultato.value(QStringLiteral("CALCOLI")).toString()); }
};

TEST_F(AmministrazioniVQT, CompensiOrdinariConAumentoPerAscensori) {
  // 10 boxes at IMPORTO1 and 20 other units at IMPORTO2. NUM1 is a percentage of these per-unit
  // fees, and the fixed 516 is not raised by it.
  campi({{"LOGIC1", true}, {"TEMPN30", 10}, {"IMPORTO1", 6.0}, {"TEMPN2", 20}, {"IMPORTO2", 30.0}, {"NUM1", 10.0}});
  const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
  ASSERT_TRUE(t.has_value());
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, *t), 1242);  // 516 + 60 + 600 + 10 % of 660
  EXPECT_EQ(testo(), (QStringList{QStringLiteral("- OR. 9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"),
                                  QStringLiteral("Compensi per amministrazione di immobili. Edifici in condominio"),
                                  QStringLiteral("Spese"),
                                  QStringLiteral("- Compenso fisso di minimo base: € 516,00"),
                                  QStringLiteral("- Compenso aggiuntivo per cadauna unità immobiliare:"),
                                  QStringLiteral("(minimo € 5,00) cad. box: n° 10 x € 6,00 = € 60,00"),
                                  QStringLiteral("(minimo € 25,00) altre destinazioni: n° 20 x € 30,00 = € 600,00"),
                                  QStringLiteral("Con applicazione a discrezione di percentuali in aumento o diminuizione per:"),
                                  QStringLiteral("- Edificio con ascensori: 10,00% x € 660,00 = € 66,00")}));
  EXPECT_EQ(ctx.risultato.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("PRATICHE PER AMMINISTRAZIONI IMMOBILIARI"));
  EXPECT_DOUBLE_EQ(ctx.risultato.value(QStringLiteral("TOTALE")).toDouble(), 1242);
  // The calculation itself writes this field into the temporary record; the test didn't set it.
  EXPECT_EQ(ctx.temporaneo.value(QStringLiteral("TEMPA1")).toString(), QStringLiteral("22"));
  EXPECT_EQ(ctx.temporaneo.value(QStringLiteral("TEMPN1")).toInt(), 0);

  // With expenses at 10 %: the reimbursement on the whole fee.
  campi({{"LOGICSPESE1", true}, {"PERCSPESE", 10.0}});
  const auto s = CalcolaTariffaVQT(ctx, 0, 0, 0);
  // The returned figure includes the reimbursement, 1,242 + 124.20, while TOTALE in the record
  // stays at the bare fee.
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, s.value_or(0)), 1366.2);
  const QString spese = ctx.risultato.value(QStringLiteral("DESCRIMBORSOSPESE1")).toString();
  EXPECT_TRUE(spese.endsWith(QStringLiteral("TOTALE € 1.242,00 x 10,00% = € 124,20\r\n"))) << spese.toStdString();
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, ctx.risultato.value(QStringLiteral("RIMBORSOSPESE1")).toDouble()), 124.2);
  EXPECT_DOUBLE_EQ(ctx.risultato.value(QStringLiteral("TOTALE")).toDouble(), 1242);
}

TEST_F(AmministrazioniVQT, CasiAlMargine) {
  // Adjustments without per-unit fees: nothing; a negative one lowers the fee.
  campi({{"LOGIC1", true}, {"NUM1", 10.0}});
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(0), 516);
  // Two headings, the "Spese" line and the fixed fee; a percentage of nothing adds no line.
  EXPECT_EQ(testo().size(), 4);
  campi({{"TEMPN2", 10}, {"IMPORTO2", 25.0}, {"NUM1", -20.0}});
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(0), 516 + 250 - 50);
  EXPECT_EQ(testo().last(), QStringLiteral("- Edificio con ascensori: -20,00% x € 250,00 = € -50,00"));

  // TEST DATA: R92 one bracket up to 100,000 at 150.00; R90 up to 1,000 mc at 0.50.
  tabelle.geo.aggiungiMisura(QStringLiteral("1.R92.01"), 100000);
  tabelle.geo.aggiungiAliquota(QStringLiteral("1.R92.01.01"), 150, 0);
  tabelle.geo.aggiungiMisura(QStringLiteral("1.R90.01"), 1000);
  tabelle.geo.aggiungiAliquota(QStringLiteral("1.R90.01.01"), 0.5, 0);
  ctx.temporaneo.clear();
  campi({{"IMPORTO26", 2582.27}});
  // One cent below the threshold there is no fee for the works. The fallback of -1 shows that 0 is
  // a real result and not a missing one.
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(-1), 0);
  campi({{"IMPORTO26", 2582.28}});
  // From 2,582.28 on, the bracket's 150.00 is charged as a flat sum and not multiplied by the
  // amount.
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(-1), 150);
  EXPECT_EQ(testo().last(), QStringLiteral("Importo lavori: € 2.582,28: € 150,00"));

  // The increase for separate metering on per-unit fees plus heating, not on the fixed fees.
  ctx.temporaneo.clear();
  campi({{"LOGIC3", true}, {"TEMPN2", 4}, {"IMPORTO2", 25.0}, {"TEMPN3", 800}, {"LOGIC4", true}, {"TEMPN12", 30.0}});
  // 4 x 25 = 100 for the units and 800 x 0.50 = 400 for heating make the 500 that the 30 % applies
  // to; the fixed 258 stays outside it. The fee is 258 + 100 + 400 + 150 = 908.
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(0), 258 + 100 + 400 + 0.3 * 500);
  EXPECT_TRUE(testo().contains(QStringLiteral("Fino a mc. 800: mc. 800 x  € 0,50 = € 400,00")));
  EXPECT_EQ(testo().last(), QStringLiteral("€ 500,00 x 30,00% = € 150,00"));

  // Personal data without any extraordinary flag still opens the block.
  ctx.temporaneo.clear();
  campi({{"TEMPN9", 3}, {"IMPORTO21", 26.0}});
  EXPECT_DOUBLE_EQ(CalcolaTariffaVQT(ctx, 0, 0, 0).value_or(0), 78);
  // Skips the two heading lines, which the first test already compares in full.
  EXPECT_EQ(testo().mid(2), (QStringList{QStringLiteral("Prestazioni straordinarie"),
                                         QStringLiteral("Compenso eccedente l'ordinaria amministrazione per:"),
                                         QStringLiteral("Eventuale raccolta dati personali per pratiche varie condominiali e fiscali:"),
                                         QStringLiteral("per cadauna unità una sola volta: n° 3 x € 26,00 = € 78,00")}));
}

}  // namespace
