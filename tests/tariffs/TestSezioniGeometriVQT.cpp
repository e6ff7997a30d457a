// The guideline's sections after the surveyors' tariff articles (items 3 to 26) and the
// public-works items (38 to 41), with the amounts the form's set-up writes for the item;
// the figures are worked out by hand. The bracket rows are TEST DATA written here into
// the system session's tables (the factory tables ship none).
#include "ProvaSezioniVQT.h"

#include <tuple>

using prova::cent;
using prova::CasoSezione;
using namespace tariffs::vqt;

namespace {

class SezioniGeometriVQT : public prova::ProvaSezioniVQT {
 protected:
  void SetUp() override {
    ProvaSezioniVQT::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // TEST DATA, limits: deliveries 10 and 50 ha; estate accounting 10,000 and 50,000; sales
    // 100,000 and 500,000; measuring land 10 and 50 ha; building plots 1,000 m²; estimates
    // 100,000 (buildings also 400,000); dead stock and fire damage 1,000; rents 10,000; H4, N
    // and B40 500,000; M2 200,000.
    const std::pair<const char*, double> misure[] = {
        {"1.E20.01", 10},     {"1.E20.02", 50},     {"1.L20.01", 10000},  {"1.L20.02", 50000},  {"1.650.01", 100000},
        {"1.650.02", 500000}, {"1.B2A.01", 10},     {"1.B2A.02", 50},     {"1.D2A.01", 1000},   {"1.F30.01", 100000},   {"1.G30.01", 100000}, {"1.G30.02", 400000},
        {"1.490.01", 1000},   {"1.500.01", 1000},   {"1.540.01", 10000},  {"1.H40.01", 500000}, {"1.M20.01", 200000}, {"1.N00.01", 500000},
        {"1.B40.01", 500000},
    };
    // TEST DATA, rates (IMP1, PERC): deliveries in the plain, intensive crops, 20.00 and 15.00 per
    // ha; estate accounting 5 % and 3 % (houses' curatorship 4 %); sales 2 % and 1.5 %; surveys
    // of bare ground in the plain: planimetry 100.00, contours at 2, 5 and 10 m 70.00, 40.00, 20.00;
    // measuring land in the plain 100.00 and 60.00 per ha, the options -30, -20, +50 %; built-up
    // areas in the plain at 1:500 10.00 per ha (area computation 8.00); building plots at 1:100 0.50 per m²; analytic
    // estimates of land 2 %, exponent 0.5 beyond; of buildings 3 % and 2 %, no exponent; dead stock 0.1 %, fire damage 0.2 %; rents 0.02 % (rural) and
    // 0.01 % (urban); H4 category A 5 %; shares of I2 0.30 (01), 0.50 (03), 0.30 (07); M2 2 %;
    // N 1.5 %; B40 2 %.
    const std::tuple<const char*, double, double> valori[] = {
        {"1.E20.01.01", 20, 0},   {"1.E20.01.02", 15, 0},  {"1.L20.01.01", 0, 5},    {"1.L20.01.02", 0, 3},
        {"1.L20.08.01", 0, 4},    {"1.650.01.01", 0, 2},   {"1.650.01.02", 0, 1.5},  {"1.A2A.01.01", 100, 0},
        {"1.A2A.01.03", 70, 0},   {"1.A2A.01.04", 40, 0},   {"1.A2A.01.05", 20, 0},  {"1.B2A.01.01", 100, 0},  {"1.B2A.01.02", 60, 0},
        {"1.B2B.01.04", 0, -30},  {"1.B2B.01.05", 0, -20}, {"1.B2B.01.06", 0, 50},   {"1.C2A.01.01", 10, 0},   {"1.C2B.01.01", 8, 0},
        {"1.D2A.02.01", 0.5, 0},  {"1.F30.01.01", 0, 2},   {"1.F30.01.00", 0, 0.5},  {"1.G30.01.01", 0, 3},    {"1.G30.01.02", 0, 2},  {"1.490.01.01", 0, 0.1},  {"1.500.01.01", 0, 0.2},
        {"1.540.01.01", 0, 0.02}, {"1.540.02.01", 0, 0.01}, {"1.H40.01.01", 0, 5},   {"1.I20.01.01", 0, 0.3},
        {"1.I20.01.03", 0, 0.5},  {"1.I20.01.07", 0, 0.3}, {"1.M20.01.01", 0, 2},    {"1.N00.01.01", 0, 1.5},
        {"1.B40.01.01", 0, 2},
    };
    for (const auto& [codice, numero] : misure)
      sistemaSql(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)"), {QString::fromLatin1(codice), numero});
    for (const auto& [codice, imp1, perc] : valori)
      sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(codice), imp1, perc});
    QString e;
    ASSERT_TRUE(tabelle.carica(sistemaSessione(), &e)) << e.toStdString();
  }
};

struct Caso {
  CasoSezione c;
  std::vector<std::pair<const char*, QVariant>> voce;  // the item's row: CONDUZIONE, AMMCUR, PERC1
  double p1 = 0;                                       // as "Calcola" hands it over
};

TEST_P(SezioniGeometriVQT, TestiEImporti) {
  const QString consegne = QStringLiteral("Consegne e Inventari"), intensiva = QStringLiteral("Intensiva");
  const Caso casi[] = {
      // 30 ha halfway between 10 and 50 ha: 17.50 per ha; a new set-up is 30 % more.
      {{"consegne3_ex_novo", 3, {{"NUM1", 30}}, 682.50, 0, 0, false}, {{"CONDUZIONE", consegne}, {"AMMCUR", intensiva}}},
      {{"consegne3_esistenti", 3, {{"NUM1", 30}, {"LOGIC1", true}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}, 525, 0, 52.5, true},
       {{"CONDUZIONE", consegne}, {"AMMCUR", intensiva}}},
      // Below the first limit the first limit's rate.
      {{"consegne3_primo", 3, {{"NUM1", 5}, {"LOGIC1", true}}, 100, 0, 0, false}, {{"CONDUZIONE", consegne}, {"AMMCUR", intensiva}}},
      // 500 + 300 on 20,000, then the item's 30 %.
      {{"contabili6", 6, {{"IMPORTO1", 20000.0}, {"DESCRIZIONE3", QStringLiteral("In conduzione diretta")}, {"LOGIC1", true}}, 1040, 0, 0, false},
       {{"PERC1", 30.0}}},
      // The form offers "Curatele" for houses: the curatorship's column, 4 % of 5,000.
      {{"contabili6_curatele", 6,
        {{"IMPORTO1", 5000.0}, {"DESCRIZIONE2", QStringLiteral("Case d'abitazione")}, {"DESCRIZIONE3", QStringLiteral("Curatele")}}, 200, 0, 0,
        false}},
      // 2,000 + 1.5 % of 20,000.50; the amount shown without its trailing zero.
      {{"compravendite7", 7, {{"IMPORTO1", 120000.5}}, 2300.0075, 0, 0, false}},
      // (100 + 30 - 20 % - 15 % × 130) × 200 ha = (130 - 26 - 19.50) × 200.
      {{"rilievi9_scala", 9, {{"NUM1", 200}, {"LOGIC1", true}, {"LOGIC3", true}, {"NUM2", 7.5}, {"LOGIC4", true}}, 16900, 0, 0, false},
       {{"CONDUZIONE", QStringLiteral("Pianura")}, {"AMMCUR", QStringLiteral("1:5000")}}},
      // 3.5 m halfway between the rows of 2 and 5 m; 20 ha are not reduced, the lines say so.
      {{"rilievi9_curve", 9, {{"NUM1", 20}, {"LOGIC3", true}, {"NUM2", 3.5}, {"LOGIC4", true}}, 1100, 0, 0, false},
       {{"CONDUZIONE", QStringLiteral("Pianura")}, {"AMMCUR", QStringLiteral("1:2000")}}},
      {{"triangolazioni10", 10, {{"NUM1", 5}, {"LOGIC1", true}}, 34.10, 0, 0, false}, {{"CONDUZIONE", QStringLiteral("Triangolazione")}}, 6.82},
      // 0.9 stations are none: nothing written, not even the notes.
      {{"triangolazioni10_vuoto", 10, {{"NUM1", 0.9}, {"MEMO1", QStringLiteral("Rete")}}, 0, 0, 0, false},
       {{"CONDUZIONE", QStringLiteral("Poligonazione")}}, 3.9},
      // 5 m wide sections at 1.70625 (no lower limit) and 3 hm of mountain profile at 3.90.
      {{"strade11", 11, {{"NUM1", 2}, {"NUM2", 5}, {"NUM3", 3}}, 15.11, 0, 0, false}, {{"CONDUZIONE", QStringLiteral("Montagna")}}},
      // 20 m wide sections at 2.4375; a profile without a nature has the form's rate 0.
      {{"strade11_senza_natura", 11, {{"NUM1", 2}, {"NUM2", 20}, {"NUM3", 2}}, 4.88, 0, 0, false}},
      // 20 ha at 90.00 (interpolated); + 10 % and - 30 % of 1,800.
      {{"misura12", 12, {{"NUM1", 20}, {"LOGIC1", true}, {"NUM2", 10}, {"LOGIC3", true}}, 1440, 0, 0, false},
       {{"CONDUZIONE", QStringLiteral("Pianura")}}},
      // 12.5 ha are 12 (halves to even) at 10.00: a quarter alone, 125 % with the planimetric survey.
      {{"centri13_altimetrico", 13, {{"NUM1", 12.5}, {"DESCRIZIONE2", QStringLiteral("Rilievi e tipi")}, {"LOGIC1", true}}, 30, 0, 0, false},
       {{"CONDUZIONE", QStringLiteral("Pianura")}, {"AMMCUR", QStringLiteral("1:500")}}},
      {{"centri13_completo", 13, {{"NUM1", 12.5}, {"DESCRIZIONE2", QStringLiteral("Rilievi e tipi")}, {"LOGIC1", true}, {"LOGIC4", true}}, 150, 0,
        0, false},
       {{"CONDUZIONE", QStringLiteral("Pianura")}, {"AMMCUR", QStringLiteral("1:500")}}},
      // The area computation ends its text without a line end.
      {{"centri13_superfici", 13, {{"NUM1", 3}}, 24, 0, 0, false}, {{"CONDUZIONE", QStringLiteral("Pianura")}, {"AMMCUR", QStringLiteral("1:500")}}},
      {{"fabbricati14", 14, {{"NUM1", 400}, {"DESCRIZIONE4", QStringLiteral("1:100")}, {"LOGIC1", true}, {"NUM2", 20}}, 240, 0, 0, false}},
      // 400,000 beyond the last limit: 2 % × (400,000 / 100,000)^0.5 = 4 %; then + 10 %.
      {{"stime16_oltre", 16, {{"IMPORTO1", 400000.0}, {"LOGIC1", true}, {"NUM1", 10}}, 17600, 0, 0, false}},
      // 200,000 between 100,000 and 400,000: 2.66666… taken as 2.6667 %; beyond the table
      // without an exponent row the last bracket's 2 %.
      {{"stime19_interpolata", 19, {{"IMPORTO1", 200000.0}}, 5333.40, 0, 0, false}},
      {{"stime19_oltre", 19, {{"IMPORTO1", 500000.0}}, 10000, 0, 0, false}},
      // 0.1 % of 1,000 is 1.00: the minimum 1.69, then - 30 % for measuring only.
      {{"scorte17_misura", 17, {{"IMPORTO1", 1000.0}, {"LOGIC1", true}}, 1.183, 0, 0, false}},
      {{"incendio18", 18, {{"IMPORTO1", 1000.0}}, 2.54, 0, 0, false}},
      {{"divisione20", 20, {{"IMPORTO1", 1000.0}, {"LOGIC1", true}}, 400, 0, 0, false}},
      // 1.00 and 0.50 on a rent of 5,000: the minima 2.54 (rural) and 1.69 (urban).
      {{"affitti22_rustico", 22, {{"IMPORTO1", 5000.0}}, 2.54, 0, 0, false}},
      {{"affitti22_urbano", 22, {{"IMPORTO1", 5000.0}, {"DESCRIZIONE2", QStringLiteral("Fondo urbano")}}, 1.69, 0, 0, false}},
      {{"collaudo26", 26, {{"IMPORTO1", 100000.0}}, 1500, 0, 0, false}},
      // The statement of condition alone and 2 holdings at 54.74.
      {{"particellari38", 38, {{"LOGIC1", true}, {"NUM4", 2}}, 181.27, 0, 0, false}},
      // 20.00 + 2 × 22.18, + 30 % for the structural survey.
      {{"manufatti39", 39, {{"NUM1", 100}, {"NUM3", 2}, {"LOGIC1", true}}, 83.668, 0, 0, false}},
      // The three surcharges each 30 % of the same 27.00.
      {{"manufatti39_maggiorazioni", 39, {{"NUM4", 100}, {"LOGIC1", true}, {"LOGIC2", true}, {"LOGIC3", true}}, 51.30, 0, 0, false}},
      // No area: a 1:5000 profile and 18 m wide sections, no width beyond 20 m.
      {{"planoaltimetrico40_profili", 40, {{"NUM2", 1}, {"TEMPN30", 3}, {"TEMPN2", 18}, {"LOGIC4", true}}, 263.38, 0, 0, false},
       {{"AMMCUR", QStringLiteral("1:500")}}},
      // 2 ha at 681.72 + 30 %, 10 sections and 5 m beyond 20, 2 GPS points; expenses at 10 %.
      {{"planoaltimetrico40", 40,
        {{"NUM4", 2}, {"LOGIC4", true}, {"TEMPN30", 10}, {"TEMPN2", 25}, {"NUM3", 2}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}, 2760.162, 0,
        276.0162, true},
       {{"AMMCUR", QStringLiteral("1:500")}}},
  };
  for (const Caso& k : casi) {
    ContestoVQT ctx = contesto(k.c);
    for (const auto& [campo, valore] : k.voce) ctx.voce.insert(QString::fromLatin1(campo), valore);
    const auto t = CalcolaTariffaVQT(ctx, k.p1, 0, 0);
    prova::VerificaSezione(ctx, k.c, risultati(), t);
  }
}

TEST_P(SezioniGeometriVQT, TitoliDelleStime) {
  const std::pair<CasoSezione, const char*> casi[] = {
      {{"", 19, {}, 0, 0, 0, false}, "STIME DI FABBRICATI - ART. 51 Legge n. 144 del 02/03/1949 s.m.i"},
      {{"", 21, {{"DESCRIZIONE4", QStringLiteral("Fabbricati")}}, 0, 0, 0, false},
       "STIME PER ESPROPRIAZIONE DI FABBRICATI - ART. 53 Legge n. 144 del 02/03/1949 s.m.i"},
      {{"", 18, {}, 0, 0, 0, false}, "STIMA DEI DANNI PRODOTTI DALL'INCENDIO - ART. 50 Legge n. 144 del 02/03/1949 s.m.i."},
      {{"", 41, {}, 0, 0, 0, false}, "IMPATTO AMBIENTALE - D.M. 4 aprile 2001 PREFATTIBILITÀ AMBIENTALE"},
      {{"", 39, {}, 0, 0, 0, false}, "RILEVAMENTI DI MANUFATTI – D.M. 4 aprile 2001"},
  };
  for (const auto& [c, titolo] : casi) {
    ContestoVQT ctx = contesto(c);
    ASSERT_TRUE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value()) << c.id;
    EXPECT_EQ(risultati().value(QStringLiteral("DESCRIZIONE")).toString(), QString::fromUtf8(titolo)) << c.id;
    EXPECT_EQ(risultati().value(QStringLiteral("CALCOLI")).toString(), QString()) << c.id;
  }
}

// Design, works direction and accounting, each block with its reimbursement in its own slot.
TEST_P(SezioniGeometriVQT, CostruzioniTreBlocchi) {
  const CasoSezione c{"costruzioni23", 23,
                      {{"IMPORTO1", 100000.0}, {"LOGIC1", true}, {"LOGIC3", true}, {"NUM3", 50}, {"LOGIC18", true}, {"TEMPN2", 10},
                       {"IMPORTO2", 100000.0}, {"LOGIC12", true}, {"LOGIC19", true}, {"TEMPN3", 10},
                       {"TEMPL1", true}, {"IMPORTO3", 100000.0}, {"TEMPL2", true}, {"TEMPL4", true}, {"TEMPL5", true}, {"TEMPN4", 5},
                       {"LOGICSPESE1", true}, {"PERCSPESE", 50.0}},
                      0, 0, 0, false};
  ContestoVQT ctx = contesto(c);
  const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
  ASSERT_TRUE(t.has_value()) << ctx.errore.toStdString();
  // 0.55 × 5,000 + (1 - 0.55) × 5,000 + 2,000 × (1 + 20 % + 60 %); 10 %, 10 % and 5 % of the three.
  EXPECT_DOUBLE_EQ(cent(*t), 8600 + 275 + 225 + 180);
  const tariffs::Record r = risultati();
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), prova::atteso(c.testo));
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), 8600);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTALEVACAZIONI")).toDouble(), 0);
  const std::tuple<const char*, double, const char*> rimborsi[] = {
      {"1", 275, "RIMBORSO SPESE - PROGETTAZIONE\r\n"},
      {"2", 225, "RIMBORSO SPESE - DIREZIONE LAVORI\r\n"},
      {"3", 180, "RIMBORSO SPESE - CONTABILITA' LAVORI\r\n"},
  };
  for (const auto& [n, importo, titolo] : rimborsi) {
    EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("RIMBORSOSPESE") + QLatin1String(n)).toDouble()), importo) << n;
    EXPECT_TRUE(r.value(QStringLiteral("DESCRIMBORSOSPESE") + QLatin1String(n)).toString().startsWith(QLatin1String(titolo))) << n;
  }
  EXPECT_EQ(r.value(QStringLiteral("TEMPN1")).toDouble(), 0);
  EXPECT_EQ(r.value(QStringLiteral("TEMPA1")).toString(), QStringLiteral("22"));
}

// The ">0.8" rule holds strictly between 0.8 and 1: at 0.8 itself the shares stay.
TEST_P(SezioniGeometriVQT, CostruzioniParzializzazioniAlLimite) {
  const CasoSezione c{"", 23,
                      {{"IMPORTO1", 100000.0}, {"LOGIC3", true}, {"IMPORTO2", 100000.0}, {"LOGIC12", true}, {"NUM7", 100}}, 0, 0, 0,
                      false};
  ContestoVQT ctx = contesto(c);
  // 0.50 + 0.30: 2,500 + 1,500, no note.
  const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
  ASSERT_TRUE(t.has_value());
  EXPECT_DOUBLE_EQ(cent(*t), 4000);
  EXPECT_FALSE(risultati().value(QStringLiteral("CALCOLI")).toString().contains(QStringLiteral("integralmente")));
}

// The quality coefficient moves the fee from 0.7 to 1.7 times; the decree's expenses at
// 29.9784 % on 100,000 whatever the expenses box says.
TEST_P(SezioniGeometriVQT, ImpattoAmbientale) {
  struct CasoImpatto {
    const char* testo;
    std::vector<std::pair<const char*, QVariant>> campi;
    double totale;
  };
  const CasoImpatto casi[] = {
      {"impatto41", {}, 2000},
      {"impatto41_massimo",
       {{"DESCRIZIONE3", QStringLiteral("Estese")},
        {"DESCRIZIONE5", QStringLiteral("Tutte quelle previste dal Dpcm")},
        {"DESCRIZIONE6", QStringLiteral("Metodi analitico numerici (utilizzo di modelli di simulazione)")},
        {"DESCRIZIONE7", QStringLiteral("Cartografia numerica e uso di Gis")},
        {"DESCRIZIONE8", QStringLiteral("Presenza di almeno un'alternativa progettuale realizzabile")}},
       3400},
      {"impatto41_minimo",
       {{"DESCRIZIONE4", QStringLiteral("Ampliamento/Modificazioni")}, {"DESCRIZIONE9", QStringLiteral("Analisi sommaria o assente")}}, 1400},
  };
  // At 25,822.84 the expenses are exactly 30 %.
  {
    ContestoVQT ctx = contesto({"", 41, {{"IMPORTO1", 25822.84}}, 0, 0, 0, false});
    ASSERT_TRUE(CalcolaTariffaVQT(ctx, 0, 0, 0).has_value());
    EXPECT_TRUE(risultati().value(QStringLiteral("DESCRIMBORSOSPESE1")).toString().endsWith(QStringLiteral(" x 30,0000%")));
    EXPECT_DOUBLE_EQ(cent(risultati().value(QStringLiteral("RIMBORSOSPESE1")).toDouble()), cent(25822.84 * 0.02 * 0.3));
  }
  for (const CasoImpatto& k : casi) {
    CasoSezione c{k.testo, 41, k.campi, k.totale, 0, k.totale * 0.299784, false};
    c.campi.emplace_back("IMPORTO1", 100000.0);
    ContestoVQT ctx = contesto(c);
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    prova::VerificaSezione(ctx, c, risultati(), t);
    EXPECT_EQ(risultati().value(QStringLiteral("DESCRIMBORSOSPESE1")).toString(),
              QStringLiteral("SPESE FORFETTARIE\r\nPercentuale spese : € ") + M(k.totale) + QStringLiteral(" x 29,9784%"));
  }
}

QUORLEN_SU_OGNI_MOTORE(SezioniGeometriVQT);

}  // namespace
