// The decree tables as the factory ships them, read by the wizards' routines. The
// wizards themselves (their pages and checks, the line written on "Fine", reopening,
// the 2016 expense line, a line dropped when closed unfinished, D.M. 140/2012 on a
// small set of tables) are walked from the sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/gestione/TavoleDM.h"

namespace dm = feenotes::dm;

namespace {
class WizardDM : public prova::ArchivioParcelle {};
}  // namespace

// The factory tables: 8 categories over the 61 works of table Z-1, and Q by band
// worked out by hand from the shipped band values.
TEST_P(WizardDM, TavoleDiFabbrica) {
  dm::TavoleDM t;
  QString e;
  ASSERT_TRUE(t.carica(main->SessionSYSTEM, dm::Decreto::DM17062016, &e)) << e.toStdString();
  int categorie = 0, opere = 0;
  for (const dm::Destinazione& d : t.destinazioni()) (d.padre == 0 ? categorie : opere)++;
  EXPECT_EQ(categorie, 8);
  EXPECT_EQ(opere, 61);
  // Contabilità a misura (Qc.I.09): 0,045 up to 500.000, 0,090 above for the IA column;
  // on 1.000.000: (500.000 × 0,045 + 500.000 × 0,090) / 1.000.000 = 0,0675.
  // The E column's second band is left empty (the sources disagree): no Q above 500.000.
  t.calcolaQDettagliate(1000000, 0);
  auto q = [&](const char* codice, int campo) {
    for (const dm::RigaZ2& r : t.prestazioni())
      if (r.codice == QLatin1String(codice)) return r.q(campo);
    return std::optional<double>();
  };
  EXPECT_NEAR(q("Qc.I.09", 3).value_or(-1), 0.0675, 1e-9);
  EXPECT_FALSE(q("Qc.I.09", 1).has_value());
  t.calcolaQDettagliate(400000, 0);
  EXPECT_NEAR(q("Qc.I.09", 1).value_or(-1), 0.060, 1e-9);
  // Pianificazione urbanistica generale (U) on 30.000 inhabitants:
  // (15.000 × 0,005 + 15.000 × 0,003) / 30.000 = 0,004.
  t.calcolaQDettagliate(1000000, 30000);
  EXPECT_NEAR(q("Qa.0.01", 8).value_or(-1), 0.004, 1e-12);
  // The design phase of E.02 offers the preliminary services by their dotted codes.
  EXPECT_FALSE(t.righeFase(3, 1, QStringLiteral("Qb.I.")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(WizardDM);
