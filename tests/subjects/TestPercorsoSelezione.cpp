// The subjects' picker as a studio meets it in its detail mode: signed in on the
// demonstration archive as MARCO (Bertoni Marco), "Gestione utenti ..." from the File
// menu, "Modifica avanzata utente": the user's own card, read only until "Modifica",
// then OK posts what was typed.
#include "subjects_prints/PercorsoSoggetti.h"

#include <QPushButton>

namespace {

class PercorsoSelezione : public prova::PercorsoSoggetti {};

TEST_P(PercorsoSelezione, DettaglioModificaPoiOK) {
  QString titolo, ok, chiudi, okDopo;
  bool chiusoPrima = true, apertoDopo = false, apertoSempre = false;
  u.quandoAppare(
      [&, this] {
        u.quandoAppare(
            [&, this] {
              titolo = u.titolo();
              auto* pannello = u.finestra()->findChild<QWidget*>(QStringLiteral("PanelANAGRAFICA"));
              ASSERT_NE(pannello, nullptr);
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) ok = b->text();
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))) chiudi = b->text();
              chiusoPrima = pannello->isEnabled();
              u.fotografa(QStringLiteral("selezione-soggetti-dettaglio"));
              u.clicca(QStringLiteral("Modifica"));
              apertoDopo = pannello->isEnabled();
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) okDopo = b->text();
              apertoSempre = u.titolo().startsWith(QStringLiteral("Dettaglio anagrafica"));
              u.compila(QStringLiteral("Nome:"), QStringLiteral("Marcello"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Dettaglio anagrafica"));
        u.clicca(QStringLiteral("Modifica avanzata utente"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Gestione utenti"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(titolo, QStringLiteral("Dettaglio anagrafica di BERTONI MARCO"));
  EXPECT_EQ(ok, QStringLiteral("Modifica"));
  EXPECT_EQ(chiudi, QStringLiteral("Chiudi"));
  EXPECT_FALSE(chiusoPrima);
  EXPECT_TRUE(apertoDopo);
  EXPECT_EQ(okDopo, QStringLiteral("OK"));
  EXPECT_TRUE(apertoSempre);  // "Modifica" leaves the window open
  EXPECT_EQ(leggi(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE LOGIN = ?"), {QStringLiteral("MARCO")}),
            QStringLiteral("Marcello"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelezione);

}  // namespace
