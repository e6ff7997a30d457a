// The hours' booking as the agenda opens it, signed in on the demonstration archive:
// a new event of practice 0002/2018 on its task "Visure catastali" (43), ticked done
// in the event's editor; on its "OK" the booking shows, and a quantity that is no
// number is refused on "Si" with its real message, the booking left open; "No"
// writes nothing.
#include "DallaPratica.h"

#include <QTreeWidget>

namespace {

class PercorsoImputazioneOre : public prova::DallaPratica {
 protected:
  int ore() { return leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3' AND PADRE = 43")).toInt(); }
};

TEST_P(PercorsoImputazioneOre, QuantitaNonNumericaAvvisaENonScrive) {
  const int prima = ore();
  bool restaAperta = false;
  u.quandoAppare(
      [&] {
        eventoDellaSuccessione([&](QTreeWidget* t) {
          u.cliccaCella(t, t->indexFromItem(t->findItems(QStringLiteral("Visure catastali"), Qt::MatchExactly | Qt::MatchRecursive).value(0)));
          u.clicca(QStringLiteral("OK"));
        });
        u.clicca(QStringLiteral("Segna come già fatto"));
        u.quandoAppare(
            [&] {
              u.compila(QStringLiteral("Quantità (ore):"), QStringLiteral("un'ora"));
              u.rispondi(QStringLiteral("OK"), QStringLiteral("non è un numero valido"));
              u.clicca(QStringLiteral("Si"));
              u.attendiRisposte();
              restaAperta = u.titolo().contains(QStringLiteral("Imputazione ore"));
              u.fotografa(QStringLiteral("imputazione-ore-") + motore());
              u.clicca(QStringLiteral("No"));
            },
            QStringLiteral("Imputazione ore"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(restaAperta);
  EXPECT_EQ(ore(), prima);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImputazioneOre);

}  // namespace
