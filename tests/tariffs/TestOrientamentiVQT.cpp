// The guideline's sections OR. 1, OR. 3 to OR. 8 and OR. 10 with the amounts the form's
// set-up writes for the item and the fixed amounts of the sections; the figures are
// worked out by hand. The bracket rows are TEST DATA written here into the system
// session's tables (the factory tables ship none).
#include "ProvaSezioniVQT.h"

using prova::CasoSezione;
using namespace tariffs::vqt;

namespace {

class OrientamentiVQT : public prova::ProvaSezioniVQT {
 protected:
  void SetUp() override {
    ProvaSezioniVQT::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // TEST DATA: parcels up to 10 at 5.00, beyond at 3.00 (P00 and R30 alike); building
    // plans at 1:50 up to 1,000 m² at 1.50.
    for (const char* t : {"P00", "R30"}) {
      const QString c = QStringLiteral("1.") + QLatin1String(t);
      misura(c + QStringLiteral(".01"), 10);
      misura(c + QStringLiteral(".02"), 50);
      aliquota(c + QStringLiteral(".01.01"), 5);
      aliquota(c + QStringLiteral(".01.02"), 3);
    }
    misura(QStringLiteral("1.D2B.01"), 1000);
    aliquota(QStringLiteral("1.D2B.01.01"), 1.5);
    // TEST DATA: simple elevations at 1:50 up to 1,000 m² at 2.00.
    misura(QStringLiteral("1.D2D.01"), 1000);
    aliquota(QStringLiteral("1.D2D.01.01"), 2);
    // TEST DATA: table H4, category A at 5 % up to 500,000.
    misura(QStringLiteral("1.H40.01"), 500000);
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES ('1.H40.01.01', 0, 5)"));
    // TEST DATA: table M2 at 2 % up to 200,000; table N at 1.5 up to 500,000.
    misura(QStringLiteral("1.M20.01"), 200000);
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES ('1.M20.01.01', 0, 2)"));
    misura(QStringLiteral("1.N00.01"), 500000);
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES ('1.N00.01.01', 0, 1.5)"));
    QString e;
    ASSERT_TRUE(tabelle.carica(sistemaSessione(), &e)) << e.toStdString();
  }
  void misura(const QString& codice, double numero) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOMISURE (CODICE, NUMERO) VALUES (?, ?)"), {codice, numero});
  }
  void aliquota(const QString& codice, double imp1) {
    sistemaSql(QStringLiteral("INSERT INTO VQT_GEOTABELLE (CODICE, IMP1, PERC) VALUES (?, ?, 0)"), {codice, imp1});
  }
};

TEST_P(OrientamentiVQT, TestiEImporti) {
  const CasoSezione casi[] = {
      // 50 + 60 for 30 parcels, less 10 %; no building survey, no vacations.
      {"or1_particelle", 58, {{"PERC1", 30.0}, {"LOGIC2", true}}, 99, 0, 0, false},
      // 110 + 20 % + 100 m² at 1.50; 2 hours at 22.47 apart; expenses on 282.00 only.
      {"or1_fabbricati", 58,
       {{"PERC1", 30.0}, {"LOGIC1", true}, {"PERC2", 20.0}, {"NUM1", 100}, {"NUM2", 2}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}},
       282 + 44.94, 44.94, 28.20, true},
      // T = 110 + 15 + 32 + (72 + 8) × 1.2 + 5 = 258, R = 110 + 32: + 25.80 - 14.20;
      // names beyond the first without contacted firms count nothing.
      {"or3_acquisizione", 61,
       {{"NUM1", 30}, {"NUM2", 3}, {"NUM3", 4}, {"NUM5", 2}, {"TEMPN30", 2}, {"TEMPN2", 1}, {"LOGIC1", true}, {"TEMPN3", 1},
        {"LOGIC3", true}, {"LOGIC5", true}},
       269.60, 0, 0, false},
      // 362 + 3 × 77 + 206 + 3 × 31 + 258, expenses at 10 %.
      {"or4_riconfinamenti", 62,
       {{"LOGIC1", true}, {"NUM1", 3}, {"NUM2", 5}, {"LOGIC2", true}, {"LOGICSPESE1", true}, {"PERCSPESE", 10.0}}, 1150, 0, 115, true},
      {"or4_due_punti", 62, {{"NUM2", 2}}, 206, 0, 0, false},
      // 155 + 2 × 67, + 30 % and + 20 % both on 289.
      {"or5_stazioni", 63, {{"NUM2", 3}, {"LOGIC1", true}, {"LOGIC2", true}}, 433.50, 0, 0, false},
      {"or5_una_stazione", 63, {{"NUM2", 1}}, 155, 0, 0, false},
      // 155 + 5 × 15 + 52, then + 30 % of 282.
      {"or6_dieci", 64, {{"LOGIC1", true}, {"NUM1", 10}, {"LOGIC12", true}, {"LOGIC4", true}}, 366.60, 0, 0, false},
      // 10 × 15 + 5 × 10 beyond the fifteenth; 10 + 2 × 10 for healthiness; 40 at discretion.
      {"or6_venti", 64,
       {{"NUM1", 20}, {"LOGIC6", true}, {"NUM7", 2}, {"MEMO2", QStringLiteral("Cantina umida")}, {"LOGIC3", true}, {"IMPORTO7", 40.0}},
       270, 0, 0, false},
      // 300 + 500 + 100 m² at 1.50 + 50 m² at 2.00; the vacation apart.
      // 5 % reduced by 0.47 on 300,000: 7,050.00 whole, 30 % for design.
      {"or8_completa", 67, {{"IMPORTO1", 300000.0}}, 7050, 0, 0, false},
      {"or8_progettazione", 67, {{"IMPORTO1", 300000.0}, {"DESCRIZIONE4", QStringLiteral("Coordinatore in fase di progettazione")}}, 2115, 0,
       0, false},
      // Below 51,645.57 nothing is reduced to: the execution coordinator's minimum.
      {"or8_esecuzione_minimo", 67, {{"IMPORTO1", 51645.56}, {"DESCRIZIONE4", QStringLiteral("Coordinatore in fase di esecuzione")}}, 1032.91,
       0, 0, false},
      // 155 + 30 % of 2 % on 100,000 + 1.5 % of 100,000 + 30 % of their 2,100 + 2 × 155.
      {"or10_collaudi", 69,
       {{"LOGIC1", true}, {"IMPORTO3", 100000.0}, {"PERC1", 30.0}, {"IMPORTO4", 100000.0}, {"LOGIC2", true}, {"NUM3", 2}}, 3195, 0, 0, false},
      // 336 + 100 m² at 1.50 + 50 m² at 2.00 + the estimate's minimum 77 (5 % × 0.12 of 10,000 is 60).
      {"or7_sanatoria", 65, {{"NUM1", 1}, {"NUM3", 100}, {"NUM10", 50}, {"IMPORTO8", 10000.0}, {"NUM8", 1}}, 663 + 22.47, 22.47, 0, false},
      {"or7bis_condono", 66, {{"LOGIC2", true}, {"LOGIC1", true}, {"NUM1", 100}, {"NUM5", 50}, {"NUM2", 1}}, 1050 + 22.47, 22.47, 0, false},
  };
  for (const CasoSezione& c : casi) {
    ContestoVQT ctx = contesto(c);
    const auto t = CalcolaTariffaVQT(ctx, 0, 0, 0);
    prova::VerificaSezione(ctx, c, risultati(), t);
  }
}

QUORLEN_SU_OGNI_MOTORE(OrientamentiVQT);

}  // namespace
