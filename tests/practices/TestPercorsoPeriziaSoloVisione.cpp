// A valuation looked at by a user who may only look at practices: made by MARCO on the
// demonstration archive (a new valuation practice, an A/2 typed on the grid, Pesaro's
// central zone picked after "Carica Zone"), then opened by a second user with right 8
// at view only, whose typing on the grid writes nothing.
// The zone's quotations are synthetic ones (QuotazioniSintetiche.h).
#include "PercorsoPerizia.h"
#include "QuotazioniSintetiche.h"

#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

namespace prova {
namespace {

class PercorsoPeriziaSoloVisione : public PercorsoPerizia {};

// The A/2 of 150 mq on an intermediate floor in the central zone: civil dwellings,
// normal, 1000 + 1000 x 0.45 = 1450 a mq, 217.500,00.
TEST_P(PercorsoPeriziaSoloVisione, SenzaDirittoNonScriveNulla) {
  ASSERT_TRUE(ScriviQuotazioniSintetiche());
  pesaroNelPrimoSemestre2019({QStringLiteral("A/2")});
  ASSERT_FALSE(HasFatalFailure());
  scrivi(0, {{"Sup. (mq)", QStringLiteral("150")}});
  scegliCella(0, QStringLiteral("Piano"), QStringLiteral("Intermedio"));
  caricaZone(QStringLiteral("Pesaro"));
  zonaCentrale();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_DOUBLE_EQ(shared::Arrotonda(2, campo(0, "OMIVALORE").toDouble()), 217500);
  const QString numero = leggi(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));

  ASSERT_TRUE(AccediConDiritti(u, main(), QStringLiteral("LUCA"), shared::FunzioneGestionePratiche, true, false, false))
      << messaggi();
  form = apriPratica(numero);
  ASSERT_NE(form, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Perizia di stima immobile")));
  const qsizetype detti = u.messaggi().size();
  // A surface and a category typed on the grid, the zone box offering no other choice.
  griglia = u.griglia(QStringLiteral("Valore (Euro)"));
  ASSERT_NE(griglia, nullptr);
  scrivi(0, {{"Sup. (mq)", QStringLiteral("200")}, {"Cat.", QStringLiteral("A/4")}});
  EXPECT_FALSE(zone()->isEnabled() && zone()->count() > 1) << zone()->count();
  u.fotografa(QStringLiteral("perizia-solo-visione-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
  EXPECT_EQ(campo(0, "CATEGORIA").toString(), QStringLiteral("A/2"));
  EXPECT_DOUBLE_EQ(campo(0, "OMISUPMQ").toDouble(), 150);
  EXPECT_EQ(campo(0, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, campo(0, "OMIVALMIN").toDouble()), 1000);
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, campo(0, "OMIVALORE").toDouble()), 217500);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPeriziaSoloVisione);

}  // namespace
}  // namespace prova
