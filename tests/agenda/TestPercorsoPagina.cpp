// The agenda page as a studio meets it: its views picked on the tabs, the days
// picked in the navigator (bold where the user has events, red on Sundays and
// holidays), the week as seven columns once the user's settings ask for it, the day
// view's header pinned while its hours scroll.
#include "PercorsoAgenda.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace {

class PercorsoPagina : public prova::PercorsoAgenda {};

}  // namespace

TEST_P(PercorsoPagina, OgniVistaEIlNavigatore) {
  using agenda::ModoVista;
  ASSERT_TRUE(giorno(QDate(2018, 10, 19)));
  u.fotografa(QStringLiteral("giornaliera"));
  EXPECT_NE(mostrato(QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione della domanda di voltura")), nullptr);
  EXPECT_EQ(mostrato(QStringLiteral("Esame attività (Pratica 0002/2018) - Stesura")), nullptr);  // on the 16th
  const struct {
    const char* scheda;
    ModoVista modo;
  } viste[] = {{"Planner", ModoVista::Planner}, {"Settimanale", ModoVista::Settimana}, {"Mensile", ModoVista::Mese},
               {"Annuale", ModoVista::Anno}};
  for (const auto& v : viste) {
    ASSERT_TRUE(u.clicca(QString::fromLatin1(v.scheda)));
    EXPECT_EQ(pagina->Scheduler1->modo(), v.modo) << v.scheda;
    u.fotografa(QString::fromLatin1(v.scheda));
  }
  ASSERT_TRUE(u.clicca(QStringLiteral("Mensile")));
  // October's month shows both deadlines.
  EXPECT_NE(mostrato(QStringLiteral("Esame attività (Pratica 0002/2018) - Stesura")), nullptr);
  EXPECT_NE(mostrato(QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione")), nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Elenco")));
  EXPECT_EQ(pagina->PageControlAGENDA->currentIndex(), 1);
  u.fotografa(QStringLiteral("elenco"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Giornaliera")));
  EXPECT_EQ(pagina->Scheduler1->modo(), ModoVista::Giorno);

  // Navigator: days with the user's events bold, none done so none struck; Sundays and holidays red.
  const QDate ottobre(2018, 10, 1);
  agenda::NavigatoreDate* n = pagina->DateNavigator;
  EXPECT_TRUE(n->aspetto({2018, 10, 16}, ottobre).grassetto);
  EXPECT_TRUE(n->aspetto({2018, 10, 19}, ottobre).grassetto);
  EXPECT_FALSE(n->aspetto({2018, 10, 19}, ottobre).barrato);
  EXPECT_FALSE(n->aspetto({2018, 10, 17}, ottobre).grassetto);
  EXPECT_TRUE(n->aspetto({2018, 10, 21}, ottobre).rosso);                // a Sunday
  EXPECT_TRUE(n->aspetto({2018, 11, 1}, QDate(2018, 11, 1)).rosso);      // All Saints'
  EXPECT_FALSE(n->aspetto({2018, 10, 22}, ottobre).rosso);

  // Week as seven columns (the user's settings): from the Monday before a Wednesday to the Sunday after.
  u.quandoAppare(
      [=, this] {
        u.clicca(QStringLiteral("Visualizzazione settimanale dell'agenda a colonne"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Impostazioni utente"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Impostazioni utente ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(giorno(QDate(2018, 10, 17)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Settimanale")));
  EXPECT_EQ(pagina->Scheduler1->modo(), ModoVista::Giorno);
  EXPECT_EQ(pagina->Scheduler1->primoGiorno(), QDate(2018, 10, 15));
  EXPECT_EQ(pagina->Scheduler1->numeroGiorni(), 7);
  u.fotografa(QStringLiteral("settimana-a-colonne"));
}

// In the day view the date header and the all-day strip stay at the top of what is
// shown when the hours are scrolled: the all-day deadline of 19 October stays in sight,
// and a click on the pinned strip picks it, as on the strip itself.
TEST_P(PercorsoPagina, TestataDellaGiornalieraSempreVisibile) {
  ASSERT_TRUE(giorno(QDate(2018, 10, 19)));
  EXPECT_EQ(pagina->Scheduler1->modo(), agenda::ModoVista::Giorno);
  QScrollBar* barra = pagina->ScrollScheduler->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 0);
  // A click on the bar's groove below its handle: a page down.
  const int prima = barra->value();
  ASSERT_TRUE(u.clicca(barra, QPoint(barra->width() / 2, barra->height() - 25)));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return barra->value() > prima; }));
  QApplication::processEvents();
  agenda::SchedulerControlEvent* voltura = mostrato(QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione"));
  ASSERT_NE(voltura, nullptr);
  const QPoint sullaStriscia(pagina->Scheduler1->width() / 2, barra->value() + 22 + 8);
  ASSERT_TRUE(u.clicca(pagina->Scheduler1, sullaStriscia));
  EXPECT_EQ(pagina->Scheduler1->eventoSelezionato(), voltura);
  u.fotografa(QStringLiteral("giornaliera-testata"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPagina);
