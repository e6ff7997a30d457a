// The step picker in its steps-only mode, as the multi-practice booking opens it for a
// booking of a step: signed in on the demonstration archive, "Strumenti",
// "Imputazione multi-pratica di spese e prestazioni ...", MARCO's events since 1
// October 2018 brought into the grid, a row's kind changed to a step's expense, its
// step chosen by a double click in the picker.
#include "PercorsoPratica.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

namespace prova {
namespace {

class PercorsoSelezioneIter : public PercorsoPratica {};

// The row of 19 October books on practice 0002/2018, whose steps are "DENUNCIA DI
// SUCCESSIONE LEGITTIMA" (order 1) and "DOMANDA DI VOLTURA" (order 2): a step's
// expense lists those two alone, never their tasks.
TEST_P(PercorsoSelezioneIter, SoloAdempimentiPerUnaSpesaDiAdempimento) {
  QStringList elenco;
  QString scelta;
  u.quandoAppare(
      [&] {
        u.clicca(QStringLiteral("Preleva dati da scadenzario"));
        u.compila(QStringLiteral("Dalla data:"), QStringLiteral("01/10/2018"));
        u.clicca(QStringLiteral("Ricerca"));
        QAbstractItemView* g = u.griglia(QStringLiteral("Adempimento/Incombenza"));
        ASSERT_NE(g, nullptr);
        const QString riga = QStringLiteral("19/10/2018");
        ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Tipo"), riga)));
        auto* tipo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(tipo, nullptr);
        ASSERT_TRUE(u.scegli(tipo, QStringLiteral("SA - Spesa adempimento")));
        u.quandoAppare(
            [&] {
              auto* t = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
              if (!t) return;
              for (QTreeWidgetItemIterator it(t); *it; ++it) elenco << (*it)->text(0);
              u.doppioClicCella(t, t->indexFromItem(t->topLevelItem(0)));
            },
            QStringLiteral("Seleziona iter"));
        ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Adempimento/Incombenza"), riga)));
        scelta = u.cella(g, QStringLiteral("Adempimento/Incombenza"), riga).data().toString();
        u.fotografa(QStringLiteral("spesa-adempimento-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Imputazione multi-pratica"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Imputazione multi-pratica di spese e prestazioni ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(elenco, (QStringList{QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA"), QStringLiteral("DOMANDA DI VOLTURA")}))
      << elenco.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(scelta, QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelezioneIter);

}  // namespace
}  // namespace prova
