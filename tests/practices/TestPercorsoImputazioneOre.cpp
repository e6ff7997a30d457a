// The hours' booking as the agenda opens it, signed in on the demonstration archive:
// a new event of practice 0002/2018 on its task "Visure catastali" (43), ticked done
// in the event's editor; on its "OK" the booking shows, and a quantity that is no
// number is refused on "Si" with its real message, the booking left open; "No"
// writes nothing. A user without the amounts' right books without seeing them.
#include "DallaPratica.h"

#include "digitazione/AccessoConDiritti.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

class PercorsoImputazioneOre : public prova::DallaPratica {
 protected:
  int ore() { return leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3' AND PADRE = 43")).toInt(); }
  // From the agenda's "Appendi": the new event on "Visure catastali", ticked done, its
  // "OK"; `nellImputazione` acts in the hours' booking that opens.
  void dallAgenda(const std::function<void()>& nellImputazione) {
    u.quandoAppare(
        [&] {
          eventoDellaSuccessione([&](QTreeWidget* t) {
            u.cliccaCella(t, t->indexFromItem(t->findItems(QStringLiteral("Visure catastali"), Qt::MatchExactly | Qt::MatchRecursive).value(0)));
            u.clicca(QStringLiteral("OK"));
          });
          u.clicca(QStringLiteral("Segna come già fatto"));
          u.quandoAppare(nellImputazione, QStringLiteral("Imputazione ore"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Evento"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
};

TEST_P(PercorsoImputazioneOre, QuantitaNonNumericaAvvisaENonScrive) {
  const int prima = ore();
  bool restaAperta = false;
  dallAgenda([&] {
    u.compila(QStringLiteral("Quantità (ore):"), QStringLiteral("un'ora"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("non è un numero valido"));
    u.clicca(QStringLiteral("Si"));
    u.attendiRisposte();
    restaAperta = u.titolo().contains(QStringLiteral("Imputazione ore"));
    u.fotografa(QStringLiteral("imputazione-ore-") + motore());
    u.clicca(QStringLiteral("No"));
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(restaAperta);
  EXPECT_EQ(ore(), prima);
}

// A user who may not see the studio's amounts (right 13 to view only), made by the
// administrator and signed in: the booking shows no unit amount and no total; its
// "Si" writes the hours all the same, 0,5.
TEST_P(PercorsoImputazioneOre, ImportiNascostiMaOreScritte) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ALTRO"), 13, true, false, false)) << messaggi();
  const int prima = ore();
  bool unitarioNascosto = false, totaleNascosto = false;
  dallAgenda([&] {
    auto* unitario = u.finestra()->findChild<QLineEdit*>(QStringLiteral("EditUNITARIO"));
    auto* totale = u.finestra()->findChild<QLineEdit*>(QStringLiteral("EditTOTALE"));
    unitarioNascosto = unitario && !unitario->isVisible();
    totaleNascosto = totale && !totale->isVisible();
    u.compila(QStringLiteral("Quantità (ore):"), QStringLiteral("0,5"));
    u.fotografa(QStringLiteral("imputazione-ore-senza-importi-") + motore());
    u.clicca(QStringLiteral("Si"));
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(unitarioNascosto);
  EXPECT_TRUE(totaleNascosto);
  EXPECT_EQ(ore(), prima + 1);
  EXPECT_DOUBLE_EQ(
      leggi(QStringLiteral("SELECT QUANTITA FROM ITER WHERE IDUNICO = (SELECT MAX(IDUNICO) FROM ITER WHERE TIPODSP = '3' AND PADRE = 43)")).toDouble(),
      0.5);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImputazioneOre);

}  // namespace
