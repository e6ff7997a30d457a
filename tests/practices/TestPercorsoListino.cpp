// The price list of expenses and services as the bookings' drop-downs offer it,
// signed in on the demonstration archive. No window of the program fills the price
// list (an archive comes with the studio's own, the demonstration's is empty), so its
// items are written into the archive before the grids open it; from there on a person
// chooses them: in the register's panel of practice-wide expenses, and in the
// multi-practice booking.
#include "PannelloSpesePratica.h"

#include "practices/registro/PannelloSpese.h"
#include "practices/registro/RegistroPratiche.h"

#include <QLabel>

namespace prova {
namespace {

class PercorsoListino : public PannelloSpesePratica {
 protected:
  // The items "(kind, description, unit, quantity, unit amount, total), ..." in the archive's price list.
  void listino(const char* voci) {
    QString e;
    ASSERT_TRUE(shared::MainForm()->SessionDATA.execute(
        QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) VALUES ") +
            QLatin1String(voci),
        {}, &e))
        << e.toStdString();
  }
  // The open editor of a grid's cell: the drop-down that has the focus.
  static QComboBox* tendina() { return qobject_cast<QComboBox*>(QApplication::focusWidget()); }
};

// An appended expense of quantity 3 takes the item "Marca da bollo" typed in lower
// case in its description: the item has quantity 0, so the row keeps its 3 and takes
// the unit "n." and the unit amount, 3 x 16,00 = 48,00. The drop-down offers the
// expenses' item only, not the service of the same name.
TEST_P(PercorsoListino, PannelloQuantitaEUnitaDalListino) {
  listino("('2', 'Marca da bollo', 'n.', 0, 16, 0), ('3', 'Marca da bollo', 'h', 0, 99, 0)");
  QAbstractItemView* spese = pannello();
  ASSERT_NE(spese, nullptr) << messaggi();
  const qint64 k = appendi(spese);
  ASSERT_GT(k, 0);
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Quantità"), QStringLiteral("3")));
  ASSERT_TRUE(u.doppioClicCella(spese, cella(spese, "Descrizione")));
  QComboBox* c = tendina();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count(), 1);
  u.fotografa(QStringLiteral("listino-pannello-") + motore());
  ASSERT_TRUE(u.scrivi(QStringLiteral("marca da bollo")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return campoSpesa(k, "DESCRIZIONE") == QStringLiteral("Marca da bollo"); }))
      << campoSpesa(k, "DESCRIZIONE").toStdString();
  EXPECT_EQ(campoSpesa(k, "UNITA"), QStringLiteral("n."));
  EXPECT_DOUBLE_EQ(campoSpesa(k, "QUANTITA").toDouble(), 3);
  EXPECT_DOUBLE_EQ(campoSpesa(k, "TOTALE").toDouble(), 48);
  auto* registro = programma->main().foglioOspitato()->findChild<practices::TRegistroPraticheForm*>();
  ASSERT_NE(registro, nullptr);
  EXPECT_EQ(registro->PanelSPESE->FooterTOTALE->text(), QStringLiteral("48,00"));
}

// The multi-practice booking's first row: the kind "PG" from its drop-down makes it a
// service in "ore"; quantity 2; the description's drop-down lists the services' items
// only, and "Sopralluogo" brings its unit amount: 2 x 60,00 = 120,00.
TEST_P(PercorsoListino, ImputazioneMultiplaTipoEListino) {
  listino("('3', 'Sopralluogo', '', 0, 60, 0), ('2', 'Visura', '', 1, 8, 8)");
  QStringList letti, voci, descrizioni;
  u.quandoAppare(
      [&] {
        QAbstractItemView* g = u.griglia(QStringLiteral("Q.tà"));
        if (!g) return;
        const auto cella = [&](int colonna) { return g->model()->index(0, colonna); };
        if (!u.doppioClicCella(g, cella(2)) || !tendina()) return;
        for (int i = 0; i < tendina()->count(); ++i) voci << tendina()->itemText(i);
        u.scegli(tendina(), QStringLiteral("PG - Prestazione generale"));
        if (tendina()) u.premi(Qt::Key_Return);
        u.scriviCella(g, cella(8), QStringLiteral("2"));
        if (!u.doppioClicCella(g, cella(6)) || !tendina()) return;
        for (int i = 0; i < tendina()->count(); ++i) descrizioni << tendina()->itemText(i);
        u.scegli(tendina(), QStringLiteral("Sopralluogo"));
        if (tendina()) u.premi(Qt::Key_Return);
        testsupport::attendiFinche([&] { return cella(10).data().toString() == QStringLiteral("120,00"); });
        for (int c : {2, 6, 7, 8, 9, 10}) letti << cella(c).data().toString();
        u.fotografa(QStringLiteral("input-multiplo-listino-") + motore());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Imputazione multi-pratica"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Imputazione multi-pratica di spese e prestazioni ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(letti, (QStringList{QStringLiteral("PG"), QStringLiteral("Sopralluogo"), QStringLiteral("ore"), QStringLiteral("2,00"),
                                QStringLiteral("60,00"), QStringLiteral("120,00")}));
  EXPECT_TRUE(voci.contains(QStringLiteral("PG - Prestazione generale"))) << voci.join(u'|').toStdString();
  EXPECT_EQ(descrizioni, QStringList{QStringLiteral("Sopralluogo")});  // the services' list only
}

QUORLEN_SU_OGNI_MOTORE(PercorsoListino);

}  // namespace
}  // namespace prova
