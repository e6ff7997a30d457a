// The practice's row commands as a studio gives them: signed in on the demonstration
// archive, a quick practice from the register's menu, its properties page; the
// toolbar's "Appendi" and the grid's "Inserisci" with the properties' grid in hand, each new
// property taking the practice's municipality and the usual defaults; and a step of
// practice 0002/2018 moved up among its siblings from the toolbar.
#include "PercorsoPratica.h"

#include "practices/registro/RegistroPratiche.h"

#include <QTreeView>


namespace prova {
namespace {

class PercorsoComandiRighe : public PercorsoPratica {
 protected:
  QStringList ordini(const QString& sql) {
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {id}).toInt();
    for (int i = 0; i < n; ++i) l << leggi(sql + QStringLiteral(" LIMIT 1 OFFSET ?"), {id, i}).toString();
    return l;
  }
  qint64 id = 0;
};

TEST_P(PercorsoComandiRighe, ImmobileConIValoriPredefiniti) {
  ASSERT_NE(registro(), nullptr);
  auto* r = main().foglioOspitato()->findChild<practices::TRegistroPraticheForm*>();
  ASSERT_NE(r, nullptr);
  praticaGenerica(QStringLiteral("Frazionamento"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagine() != nullptr; }));
  id = r->editor->nIDPratica();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(pagina(QStringLiteral("Immobili")));
  ASSERT_TRUE(u.compila(QStringLiteral("Comune"), QStringLiteral("AREZZO")));
  ASSERT_TRUE(u.compila(QStringLiteral("Provincia"), QStringLiteral("AR")));
  QAbstractItemView* g = u.griglia(QStringLiteral("Cat."));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.clicca(g->viewport(), QPoint(60, 20)));
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == n; })) << messaggi();
  }
  // Before the first, from the grid's pop-up (the toolbar's "Inserisci" stays off here).
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  ASSERT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Inserisci")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 3; })) << messaggi();
  const QStringList righe = ordini(QStringLiteral(
      "SELECT COMUNE || '/' || PROVINCIA || '/' || CATASTO || '/' || DIRITTO || '/' || DIVENDO || '/' || DIVORE || '/' || CALVAL "
      "FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
  ASSERT_EQ(righe.size(), 3);
  for (const QString& x : righe) EXPECT_EQ(x, QStringLiteral("AREZZO/AR/CF/PIENA PROPRIETA'/1/1/SI"));
  // Appended rows take their own keys; the inserted one the first row's order.
  const qint64 primo = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM IMMOBILI WHERE IDPRATICA = ?"), {id}).toLongLong();
  const QStringList attese = ordini(QStringLiteral("SELECT CAST(IDUNICO AS VARCHAR(20)) || ':' || CAST(ORDINE AS VARCHAR(20)) "
                                                   "FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
  EXPECT_EQ(attese, (QStringList{QStringLiteral("%1:%2").arg(primo + 2).arg(primo), QStringLiteral("%1:%2").arg(primo).arg(primo + 1),
                                 QStringLiteral("%1:%2").arg(primo + 1).arg(primo + 2)}))
      << attese.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(leggi(QStringLiteral("SELECT OMINUOVACOSTRUZIONE FROM IMMOBILI WHERE IDUNICO = ?"), {primo}).toBool());
}

TEST_P(PercorsoComandiRighe, SpostamentiFraFratelli) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  id = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto ordine = [&](const char* passo) {
    return leggi(QStringLiteral("SELECT ORDINE FROM ITER WHERE IDPRATICA = ? AND PADRE = ? AND DESCRIZIONE = ?"),
                 {id, -id, QLatin1String(passo)})
        .toInt();
  };
  // The demonstration's two steps: the succession first, the transfer second.
  ASSERT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 1);
  ASSERT_EQ(ordine("DOMANDA DI VOLTURA"), 2);
  // From the tree's pop-up (the toolbar's "Sposta su" stays off here).
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  const QModelIndexList voltura = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole,
                                                         QStringLiteral("DOMANDA DI VOLTURA"), 1, Qt::MatchExactly);
  ASSERT_EQ(voltura.size(), 1);
  ASSERT_TRUE(u.cliccaCella(albero, voltura.first()));
  ASSERT_TRUE(u.menuContestuale(albero, voltura.first(), {QStringLiteral("Sposta su")}));
  EXPECT_EQ(ordine("DOMANDA DI VOLTURA"), 1);
  EXPECT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 2);
  u.fotografa(QStringLiteral("iter-spostato"));
  // Already first among its siblings: nothing moves.
  const QModelIndexList prima = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("DOMANDA DI VOLTURA"), 1, Qt::MatchExactly);
  ASSERT_EQ(prima.size(), 1);
  ASSERT_TRUE(u.menuContestuale(albero, prima.first(), {QStringLiteral("Sposta su")}));
  EXPECT_EQ(ordine("DOMANDA DI VOLTURA"), 1);
  EXPECT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 2);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoComandiRighe);

}  // namespace
}  // namespace prova
