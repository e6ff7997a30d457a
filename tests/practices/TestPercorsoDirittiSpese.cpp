// Who sees and edits which practice-wide bookings in the register's panel, as the
// studio lives it: MARCO books on the demonstration's practice 0002/2018, the
// administrator makes a second user with the bookings' right (13) cut, and the
// second user signs in and looks at the same practice.
#include "PannelloSpesePratica.h"

#include "digitazione/AccessoConDiritti.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolBar>

namespace {

class PercorsoDirittiSpese : public prova::PannelloSpesePratica {
 protected:
  // A booking appended on the panel and typed: kind, description, quantity, unit amount.
  qint64 prenota(QAbstractItemView* spese, const char* voce, const char* descrizione, const char* quantita,
                 const char* unitario) {
    const qint64 k = appendi(spese);
    if (!k || !tipo(spese, voce)) return 0;
    const bool fatto = u.scriviCella(spese, cella(spese, "Descrizione"), QString::fromUtf8(descrizione)) &&
                       u.scriviCella(spese, cella(spese, "Quantità"), QLatin1String(quantita)) &&
                       u.scriviCella(spese, cella(spese, "Importo unitario"), QLatin1String(unitario));
    return fatto ? k : 0;
  }
  QString piede() {
    auto* l = programma->main().foglioOspitato()->findChild<QLabel*>(QStringLiteral("FooterTOTALE"));
    return l ? l->text() : QStringLiteral("<manca>");
  }
  bool eliminaAbilitato() {
    QAbstractButton* b = u.pulsante(QStringLiteral("Elimina"), programma->main().ToolBarMAIN);
    return b && b->isEnabled();
  }
};

// MARCO books an expense 1 x 30,00, a service 2 x 50,00 and an advance 1 x 20,00: his
// footer is 30 + 100 + 20 = 150,00. ALTRO, with right 13 to view only, sees MARCO's
// service without amounts (grey on grey) and changes none of MARCO's rows; his own
// expense 1 x 5,00 he may type. His footer leaves services out: 30 + 20 + 5 = 55,00.
// Deleting is off on MARCO's row, on for his own.
TEST_P(PercorsoDirittiSpese, ImportiDeiServiziPiedeEdEliminaAltrui) {
  QAbstractItemView* spese = pannello();
  ASSERT_NE(spese, nullptr) << messaggi();
  ASSERT_NE(prenota(spese, "Spesa", "Visure", "1", "30"), 0) << messaggi();
  ASSERT_NE(prenota(spese, "Prestazione", "Sopralluogo", "2", "50"), 0) << messaggi();
  ASSERT_NE(prenota(spese, "Anticipazione", "Diritti di segreteria", "1", "20"), 0) << messaggi();
  EXPECT_EQ(piede(), QStringLiteral("150,00"));
  // Who sees every amount sees the service's too.
  EXPECT_FALSE(spese->model()->index(1, cella(spese, "Importo totale").column()).data(Qt::ForegroundRole).isValid());

  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ALTRO"), 13, true, false, false)) << messaggi();
  spese = pannello(QStringLiteral("0002/2018"), 3);
  ASSERT_NE(spese, nullptr) << messaggi();
  const auto* m = spese->model();
  const auto c = [&](int riga, const char* colonna) { return m->index(riga, u.cella(spese, QString::fromUtf8(colonna), QString()).column()); };
  EXPECT_EQ(c(1, "Fatto da").data().toString(), QStringLiteral("MARCO"));
  EXPECT_EQ(c(1, "Tipo").data().toString(), QStringLiteral("Prestazione"));
  for (const char* importo : {"Importo unitario", "Importo totale"}) {
    SCOPED_TRACE(importo);
    EXPECT_TRUE(c(1, importo).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(c(1, importo).data(Qt::ForegroundRole), c(1, importo).data(Qt::BackgroundRole));
    EXPECT_FALSE(c(0, importo).data(Qt::BackgroundRole).isValid());  // an expense's amounts are shown
  }
  for (int riga = 0; riga < 3; ++riga) EXPECT_FALSE(c(riga, "Quantità").flags() & Qt::ItemIsEditable) << riga;
  EXPECT_EQ(piede(), QStringLiteral("50,00"));
  u.fotografa(QStringLiteral("pannello-spese-altrui"));

  ASSERT_TRUE(u.cliccaCella(spese, c(0, "Descrizione")));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !eliminaAbilitato(); }));
  const qint64 propria = appendi(spese);
  ASSERT_NE(propria, 0) << messaggi();
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Importo unitario"), QStringLiteral("5")));
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Quantità"), QStringLiteral("1")));
  EXPECT_DOUBLE_EQ(campoSpesa(propria, "TOTALE").toDouble(), 5);
  EXPECT_FALSE(cella(spese, "Importo totale").flags() & Qt::ItemIsEditable);  // the total follows, never typed
  EXPECT_EQ(piede(), QStringLiteral("55,00"));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return eliminaAbilitato(); }));
}

// Without right 13 the register shows no panel.
TEST_P(PercorsoDirittiSpese, SenzaDirittoNessunPannello) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("ALTRO"), 13, false, false, false)) << messaggi();
  QAbstractItemView* g = registro();
  ASSERT_NE(g, nullptr) << messaggi();
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018"))));
  auto* panel = programma->main().foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelSPESE"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDirittiSpese);

}  // namespace
