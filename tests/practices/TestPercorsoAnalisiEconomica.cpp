// A practice's economic analysis as a studio keeps it, signed in on the demonstration
// archive: practice 0002/2018 opened from the register, its rates and the total-due
// mode typed on the analysis page, the figures the page works out, and what the
// practice stores once the register is shown again.
#include "DallaPratica.h"

#include <QLineEdit>

namespace {

class PercorsoAnalisiEconomica : public prova::DallaPratica {
 protected:
  QString campo(const char* nome) {
    auto* e = pratica ? pratica->findChild<QLineEdit*>(QLatin1String(nome)) : nullptr;
    return e ? e->text() : QStringLiteral("<manca>");
  }
  QLineEdit* totaleDovuto() { return pratica ? pratica->findChild<QLineEdit*>(QStringLiteral("EditTOTALEDOVUTO")) : nullptr; }
  double salvato(const char* nome) {
    return leggi(QStringLiteral("SELECT %1 FROM PRATICHE WHERE ARCHIVIOPRATICA = '0002/2018'").arg(QLatin1String(nome))).toDouble();
  }
  practices::TPraticaForm* pratica = nullptr;
};

// The demonstration's 0002/2018 books services 25,00 + 125,00 + 25,00 = 175,00 (PE),
// expenses 2,58 + 1,29 + 50,00 + 75,00 = 128,87 (SS) and an advance of 36,15 (SE);
// its one fee note, of 424,32, is wholly unpaid (PP 0), no advances file (AR 0), no
// estimates. Its total due is typed (340,02). With general expenses 10 %, other costs
// 50,00, fund 4 % and VAT 22 %, computed:
//   T1 = 175 + 128,87 = 303,87;           SG = 10 % of T1 = 30,387;
//   T2 = 50 + 303,87 + 30,387 + 36,15 = 420,407;
//   CP = 4 % of (T2 - SE) = 4 % of 384,257 = 15,37028;
//   I  = 22 % of (T2 + CP - SE) = 22 % of 399,62728 = 87,9180016;
//   T3 = T2 + CP + I = 523,6952816, stored 523,70; balance T3 - (PP + AR) = 523,70.
// Taxable only: T3 = T2 = 420,41. Typed by hand: 600,00 gives the balance 600,00;
// 0,00 no balance at all. Automatic again: 420,41 as before.
TEST_P(PercorsoAnalisiEconomica, RiepilogoCalcolatoEDigitato) {
  pratica = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(pratica, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  ASSERT_TRUE(u.compila(QStringLiteral("Spese generali (%)"), QStringLiteral("10")));
  ASSERT_TRUE(u.compila(QStringLiteral("Altri costi"), QStringLiteral("50")));
  ASSERT_TRUE(u.compila(QStringLiteral("Cassa (%)"), QStringLiteral("4")));
  ASSERT_TRUE(u.compila(QStringLiteral("I.V.A. (%)"), QStringLiteral("22")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcolo automatico del totale dovuto")));
  EXPECT_EQ(campo("TextEditPRESTAZIONI"), QStringLiteral("175,00"));
  EXPECT_EQ(campo("TextEditSPESE"), QStringLiteral("128,87"));
  EXPECT_EQ(campo("TextEditTOTALESP"), QStringLiteral("303,87"));
  EXPECT_EQ(campo("TextEditSPESEGENERALI"), QStringLiteral("30,39"));
  EXPECT_EQ(campo("TextEditSPESEESENTI"), QStringLiteral("36,15"));
  EXPECT_EQ(campo("TextEditCOSTOTOTALE"), QStringLiteral("420,41"));
  EXPECT_EQ(campo("TextEditCASSA"), QStringLiteral("15,37"));
  EXPECT_EQ(campo("TextEditIVA"), QStringLiteral("87,92"));
  EXPECT_EQ(campo("TextEditPARCELLEPAGATE"), QStringLiteral("0,00"));
  EXPECT_EQ(campo("TextEditTOTALEACCONTI"), QStringLiteral("0,00"));
  EXPECT_EQ(campo("TextEditSALDO"), QStringLiteral("523,70"));
  EXPECT_EQ(campo("TextEditTOTALEPREVENTIVI"), QStringLiteral("0,00"));
  EXPECT_EQ(pratica->findChild<QLineEdit*>(QStringLiteral("TextEditCASSA"))->toolTip(), QStringLiteral("4% su (T2 - SE)"));
  ASSERT_NE(totaleDovuto(), nullptr);
  EXPECT_TRUE(totaleDovuto()->isReadOnly());
  EXPECT_EQ(totaleDovuto()->toolTip(), QStringLiteral("T2 + CP + I"));
  u.fotografa(QStringLiteral("analisi-economica-") + motore());

  // Taxable only: T3 = T2.
  ASSERT_TRUE(u.clicca(QStringLiteral("Solo imponibile")));
  EXPECT_EQ(campo("TextEditSALDO"), QStringLiteral("420,41"));
  EXPECT_EQ(totaleDovuto()->toolTip(), QStringLiteral("T2"));

  // By hand: the field opens to typing; 600,00, then 0,00.
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcolo automatico del totale dovuto")));
  EXPECT_FALSE(totaleDovuto()->isReadOnly());
  ASSERT_TRUE(u.compila(totaleDovuto(), QStringLiteral("600")));
  EXPECT_EQ(campo("TextEditSALDO"), QStringLiteral("600,00"));
  ASSERT_TRUE(u.compila(totaleDovuto(), QStringLiteral("0")));
  EXPECT_EQ(campo("TextEditSALDO"), QStringLiteral("0,00"));
  // Automatic again: computed at once.
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcolo automatico del totale dovuto")));
  EXPECT_EQ(campo("TextEditSALDO"), QStringLiteral("420,41"));

  // Stored to the cent once the practice is left.
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_NEAR(salvato("TOTALEDOVUTO"), 420.41, 1e-6);
  EXPECT_NEAR(salvato("SALDODOVUTO"), 420.41, 1e-6);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAnalisiEconomica);

}  // namespace
