// The valuation grid typing its properties from the zone's quotations, as a studio
// works it: a new valuation practice on the demonstration archive, four properties
// typed on the grid, the zone picked after "Carica Zone"; a new zone typing every
// property, the close-ups loading the quotation, a new municipality zeroing the
// values, the footer total, and bad numbers typed into the grid's cells refused by
// their real message box.
// The zone's quotations are synthetic ones (QuotazioniSintetiche.h).
#include "PercorsoPerizia.h"
#include "QuotazioniSintetiche.h"

#include "practices/economia/TipologiaOMI.h"
#include "shared/dati/Numeri.h"

#include <QLabel>
#include <QLineEdit>

namespace prova {
namespace {

class PercorsoTipologiaOMI : public PercorsoPerizia {
 protected:
  // An A/2 of 150 mq on an intermediate floor, an A/4 of 100 on the first, an A/10 of
  // 50 on the ground floor, a C/6 of 20 in the basement; Pesaro's central zone picked.
  void quattroImmobiliNellaZona() {
    ASSERT_TRUE(ScriviQuotazioniSintetiche());
    pesaroNelPrimoSemestre2019({QStringLiteral("A/2"), QStringLiteral("A/4"), QStringLiteral("A/10"), QStringLiteral("C/6")});
    ASSERT_FALSE(HasFatalFailure());
    const struct {
      const char* superficie;
      const char* piano;
    } misure[] = {{"150", "Intermedio"}, {"100", "Primo"}, {"50", "Terreno"}, {"20", "Seminterrato"}};
    for (int r = 0; r < 4; ++r) {
      scrivi(r, {{"Sup. (mq)", QLatin1String(misure[r].superficie)}});
      scegliCella(r, QStringLiteral("Piano"), QLatin1String(misure[r].piano));
      ASSERT_FALSE(HasFatalFailure());
    }
    detti = int(u.messaggi().size());
    caricaZone(QStringLiteral("Pesaro"));
    zonaCentrale();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(form->TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479B1"));
    ASSERT_EQ(form->TableOMIVALORI.recordCount(), 6);
  }
  double importo(int riga, const char* nome) { return shared::Arrotonda(2, campo(riga, nome).toDouble()); }
  // A cell's text typed; a refusal's box answered "OK" when its text is given.
  void digita(int riga, const char* titolo, const QString& testo, const QString& rifiuto = {}) {
    if (!rifiuto.isEmpty()) u.rispondi(QStringLiteral("OK"), rifiuto);
    scrivi(riga, {{titolo, testo}});
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  int detti = 0;  // the boxes seen before the zone
};

TEST_P(PercorsoTipologiaOMI, UnaZonaNuovaTipizzaOgniImmobile) {
  quattroImmobiliNellaZona();
  ASSERT_FALSE(HasFatalFailure());
  // A/2: civil dwellings, normal; K (0.3 + 3 x 0.5) / 4 = 0.45, 1000 + 1000 x 0.45 = 1450, x 150.
  EXPECT_EQ(campo(0, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_EQ(campo(0, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALORE"), 217500.00);
  // A/4 without "economiche": the "tipiche" band, coefficient (1/1.2) x (1/1.05);
  // K (0.5 + 3 x 0.4) / 4 = 0.425, 900 + 500 x 0.425 = 1112.5, / 1.26 x 100 = 88293.65.
  EXPECT_EQ(campo(1, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni tipiche dei luoghi"));
  EXPECT_NEAR(campo(1, "OMICOEFFCORRETTIVO").toDouble(), 1 / 1.2 / 1.05, 1e-12);
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALMIN"), 900);
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), 88293.65);
  // A/10 quoted as structured offices only, in their own default state: the mid value 2000 x 50.
  EXPECT_EQ(campo(2, "OMITIPOLOGIA").toString(), QStringLiteral("Uffici strutturati"));
  EXPECT_EQ(campo(2, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(2, "OMIVALORE"), 100000);
  // C/6: boxes, whose first state "Normale" is passed over for the next; 700 x 20.
  EXPECT_EQ(campo(3, "OMITIPOLOGIA").toString(), QStringLiteral("Box"));
  EXPECT_EQ(campo(3, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(3, "OMIVALORE"), 14000);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();

  // The footer: 217500 + 88293.65 + 100000 + 14000.
  auto* piede = form->findChild<QLabel*>(QStringLiteral("LabelTOTALEPERIZIA"));
  ASSERT_TRUE(piede);
  EXPECT_EQ(piede->text(), QStringLiteral("Totale: 419.793,65"));
  EXPECT_NEAR(form->property("nTotalePerizia").toDouble(), 419793.65, 0.005);
  u.fotografa(QStringLiteral("perizia-tipizzata"));
  ASSERT_TRUE(pagina(QStringLiteral("Immobili")));
  EXPECT_TRUE(piede->text().isEmpty());
  EXPECT_TRUE(practices::CalcolaTotaleOMI(*form).isEmpty());
  ASSERT_TRUE(pagina(QStringLiteral("Perizia di stima immobile")));

  // The state's close-up: OTTIMO loads its band, 1800 + 800 x 0.45 = 2160, x 150.
  scegliCella(0, QStringLiteral("Stato di conservazione"), QStringLiteral("OTTIMO"));
  EXPECT_EQ(campo(0, "OMISTATO").toString(), QStringLiteral("OTTIMO"));
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALMIN"), 1800);
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALORE"), 324000);
  // The category's close-up: the A/10 becomes an A/2, civil dwellings normal; K for
  // 50 mq (0.8) on the ground floor (0.2): 0.35, 1350 x 50 = 67500.
  scegliCella(2, QStringLiteral("Cat."), QStringLiteral("A/2"));
  EXPECT_EQ(campo(2, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_DOUBLE_EQ(importo(2, "OMIVALORE"), 67500);

  // A new municipality: every value back to 0.
  ASSERT_TRUE(u.compila(QStringLiteral("Comune"), QStringLiteral("Urbino")));
  for (int riga = 0; riga < 4; ++riga) EXPECT_EQ(importo(riga, "OMIVALORE"), 0) << riga;
}

TEST_P(PercorsoTipologiaOMI, NumeriDigitatiNelleCelle) {
  quattroImmobiliNellaZona();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_DOUBLE_EQ(importo(0, "OMIVALORE"), 217500);
  // Not a number: refused with a message, the property as it was.
  for (const auto& [titolo, nome] : {std::pair{"Sup. (mq)", "OMISUPMQ"}, std::pair{"Val. min.", "OMIVALMIN"},
                                      std::pair{"Coeff. corr.", "OMICOEFFCORRETTIVO"}}) {
    const double prima = campo(0, nome).toDouble();
    digita(0, titolo, QStringLiteral("12a"), QStringLiteral("«12a» non è un numero valido."));
    ASSERT_FALSE(HasFatalFailure()) << titolo;
    EXPECT_EQ(campo(0, nome).toDouble(), prima) << titolo;
  }
  const int rifiuti = int(u.messaggi().size());
  EXPECT_EQ(rifiuti, detti + 3) << messaggi();
  // The minimum typed the Italian way: 1250.50 + (2000 - 1250.50) x 0.45 = 1587.775, x 150.
  digita(0, "Val. min.", QStringLiteral("1.250,50"));
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALMIN"), 1250.50);
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALORE"), shared::Arrotonda(2, 1587.775 * 150));
  // The filled cell opened and left as it shows: still 1250.50.
  const QModelIndex minimo = griglia->model()->index(0, colonna(QStringLiteral("Val. min.")));
  ASSERT_TRUE(u.cliccaCella(griglia, minimo));
  ASSERT_TRUE(u.doppioClicCella(griglia, minimo));
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }));
  EXPECT_EQ(editor->text(), QStringLiteral("1.250,50"));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALMIN"), 1250.50);
  // A surface with decimals, and a coefficient shown with its own: 1.1.
  digita(0, "Sup. (mq)", QStringLiteral("120,5"));
  EXPECT_DOUBLE_EQ(campo(0, "OMISUPMQ").toDouble(), 120.5);
  digita(0, "Coeff. corr.", QStringLiteral("1,1"));
  EXPECT_EQ(griglia->model()->index(0, colonna(QStringLiteral("Coeff. corr."))).data().toString(), QStringLiteral("1,1"));
  // The coefficient is taken at the next change of the figures: 120 mq, K1 0.5, K 0.5,
  // 1250.50 + 749.50 x 0.5 = 1625.25, x 1.1 x 120.
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALORE"), shared::Arrotonda(2, 1587.775 * 120.5));
  digita(0, "Sup. (mq)", QStringLiteral("120"));
  EXPECT_DOUBLE_EQ(importo(0, "OMIVALORE"), shared::Arrotonda(2, 1625.25 * 1.1 * 120));
  EXPECT_EQ(u.messaggi().size(), rifiuti) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoTipologiaOMI);

}  // namespace
}  // namespace prova
