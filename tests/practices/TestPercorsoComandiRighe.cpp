// The practice's row commands as a studio gives them: signed in on the demonstration
// archive, a quick practice from the register's menu, its properties page; the
// toolbar's "Appendi" and the grid's "Inserisci" with the properties' grid in hand, each new
// property taking the practice's municipality and the usual defaults; and a step of
// practice 0002/2018 moved up among its siblings, a step copied with its subtree and
// a task deleted with its rows, tasks inserted, a booking, a step and a document
// appended, from the pop-ups of the iter tree and of the bookings' list.
#include "PercorsoPratica.h"

#include "practices/registro/RegistroPratiche.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/griglie/VistaGriglia.h"

#include <QDate>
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
  // Practice 0002/2018 opened from the register, its iter page shown.
  practices::TPraticaForm* iterDi0002() {
    practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
    if (!f || !pagina(QStringLiteral("Iter della pratica"))) return nullptr;
    id = f->nIDPratica();
    return f->findChild<QTreeView*>(QStringLiteral("TreeListITER")) ? f : nullptr;
  }
  // The tree's node of that text (at any depth), or an invalid index.
  static QModelIndex nodo(QTreeView* albero, const QString& testo) {
    const QModelIndexList l = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1,
                                                     Qt::MatchExactly | Qt::MatchRecursive);
    return l.isEmpty() ? QModelIndex() : l.first();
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
  practices::TPraticaForm* f = iterDi0002();
  ASSERT_NE(f, nullptr) << messaggi();
  auto ordine = [&](const char* passo) {
    return leggi(QStringLiteral("SELECT ORDINE FROM ITER WHERE IDPRATICA = ? AND PADRE = ? AND DESCRIZIONE = ?"),
                 {id, -id, QLatin1String(passo)})
        .toInt();
  };
  // The demonstration's two steps: the succession first, the transfer second.
  ASSERT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 1);
  ASSERT_EQ(ordine("DOMANDA DI VOLTURA"), 2);
  // From the tree's pop-up (the toolbar's "Sposta su" stays off here).
  QTreeView* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("DOMANDA DI VOLTURA")), {QStringLiteral("Sposta su")}));
  EXPECT_EQ(ordine("DOMANDA DI VOLTURA"), 1);
  EXPECT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 2);
  u.fotografa(QStringLiteral("iter-spostato"));
  // Already first among its siblings: nothing moves.
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("DOMANDA DI VOLTURA")), {QStringLiteral("Sposta su")}));
  EXPECT_EQ(ordine("DOMANDA DI VOLTURA"), 1);
  EXPECT_EQ(ordine("DENUNCIA DI SUCCESSIONE LEGITTIMA"), 2);
}

TEST_P(PercorsoComandiRighe, CopiaEdEliminazioneDiSottoalberi) {
  practices::TPraticaForm* f = iterDi0002();
  ASSERT_NE(f, nullptr) << messaggi();
  QTreeView* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  const int tutte = leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {id}).toInt();
  const qint64 passo = leggi(QStringLiteral("SELECT IDUNICO FROM ITER WHERE IDPRATICA = ? AND DESCRIZIONE = 'DOMANDA DI VOLTURA'"),
                             {id})
                           .toLongLong();
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("DOMANDA DI VOLTURA")), {QStringLiteral("Duplica")}));
  const qint64 copia = f->nodoIterCorrente();
  ASSERT_NE(copia, passo);
  // The step and its 14 rows (the demonstration's subtree), whatever order the copy takes.
  QStringList copiati;
  const int nuove = leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND IDUNICO >= ?"), {id, copia}).toInt();
  for (int i = 0; i < nuove; ++i)
    copiati << leggi(QStringLiteral("SELECT DESCRIZIONE || ':' || COALESCE(TIPODSP, '-') FROM ITER WHERE IDPRATICA = ? AND "
                                    "IDUNICO >= ? ORDER BY IDUNICO LIMIT 1 OFFSET ?"),
                     {id, copia, i})
                   .toString();
  copiati.sort();
  QStringList attesi{"Copia di DOMANDA DI VOLTURA:-",
                     "Visure catastali:-",
                     "Promemoria della pratica:1",
                     "Recupero atti, domande di voltura ed altri documenti pregressi:-",
                     "Richiesta di documenti:1",
                     "Redazione della domanda di voltura:-",
                     "Redazione domanda di voltura:1",
                     "Domanda di voltura:2",
                     "Contatti con la committenza per sottoscrizione elaborati:-",
                     "Presentazione della domanda di voltura:-",
                     "Diritti catastali:4",
                     "Presentazione domanda di voltura:3",
                     "Contatti con tecnico incaricato U.d.T.:-",
                     "Produzione visure catastali aggiornati:-",
                     "Contatti con la committenza per consegna pratica:-"};
  attesi.sort();
  EXPECT_EQ(copiati, attesi) << copiati.join(QLatin1Char('|')).toStdString();
  // Each copy hangs under the copy of its parent and is ordered by its own key.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE ORDINE <> IDUNICO AND IDUNICO >= ?"), {copia}).toInt(), 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM ITER WHERE IDUNICO = ?"), {copia}).toLongLong(), -id);
  // In the tree: the copy, its 8 tasks and their 3 documents; the 3 bookings are in the bookings' list.
  EXPECT_EQ(f->modelloIter()->discendenti(copia).size(), 12);
  // Deleting the original's task asks its question and takes its document and booking with it.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'incombenza selezionata e tutti i record ad essa correlati?"));
  const QModelIndex redazione = nodo(albero, QStringLiteral("Redazione della domanda di voltura"));
  ASSERT_TRUE(redazione.isValid());
  ASSERT_TRUE(u.menuContestuale(albero, redazione, {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDUNICO < ? AND IDPRATICA = ?"), {copia, id}).toInt(), tutte - 3);
  // Cancel deletes nothing.
  u.rispondi(QStringLiteral("Annulla"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("Copia di DOMANDA DI VOLTURA")), {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {id}).toInt(), tutte - 3 + 15);
}

TEST_P(PercorsoComandiRighe, IncombenzeEPrenotazioniPerProfondita) {
  practices::TPraticaForm* f = iterDi0002();
  ASSERT_NE(f, nullptr) << messaggi();
  QTreeView* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  auto chiave = [&](const char* descrizione) {
    return leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM ITER WHERE IDPRATICA = ? AND DESCRIZIONE = ?"), {id, QLatin1String(descrizione)})
        .toLongLong();
  };
  auto figli = [&](qint64 padre) {
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE PADRE = ? AND TIPODSP IS NULL"), {padre}).toInt();
    for (int i = 0; i < n; ++i)
      l << leggi(QStringLiteral("SELECT DESCRIZIONE || ':' || CAST(ORDINE AS VARCHAR(10)) FROM ITER WHERE PADRE = ? AND TIPODSP IS NULL "
                                "ORDER BY ORDINE, IDUNICO LIMIT 1 OFFSET ?"),
                 {padre, i})
               .toString();
    return l.join(QLatin1Char('|')).toStdString();
  };
  const qint64 passo = chiave("DOMANDA DI VOLTURA");
  const qint64 recupero = chiave("Recupero atti, domande di voltura ed altri documenti pregressi");
  const std::string dopo = "|Recupero atti, domande di voltura ed altri documenti pregressi:3|Redazione della domanda di voltura:4|"
                           "Contatti con la committenza per sottoscrizione elaborati:5|Presentazione della domanda di voltura:6|"
                           "Contatti con tecnico incaricato U.d.T.:7|Produzione visure catastali aggiornati:8|"
                           "Contatti con la committenza per consegna pratica:9";
  // Insert on a task: before it, the following siblings moved on.
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("Recupero atti, domande di voltura ed altri documenti pregressi")),
                                {QStringLiteral("Incombenze"), QStringLiteral("Inserisci")}));
  EXPECT_EQ(figli(passo), "Visure catastali:1|Nuova incombenza:2" + dopo);
  // Insert with a document focused appends to its step, after the last sibling.
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("Richiesta di documenti")),
                                {QStringLiteral("Incombenze"), QStringLiteral("Inserisci")}));
  EXPECT_EQ(figli(passo), "Visure catastali:1|Nuova incombenza:2" + dopo + "|Nuova incombenza:10");
  // A booking given with a document focused belongs to its task, dated today, by the user.
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("Richiesta di documenti"))));
  const qint64 prenotazioni = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  QAbstractItemView* spese = f->griglia(QStringLiteral("GridITERSP"));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(u.menuContestuale(spese->viewport(), QPoint(60, 20), {QStringLiteral("Appendi")}));
  const qint64 prenotazione =
      leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER WHERE IDPRATICA = ? AND TIPODSP = '2'"), {id}).toLongLong();
  ASSERT_GT(prenotazione, prenotazioni);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM ITER WHERE IDUNICO = ?"), {prenotazione}).toLongLong(), recupero);
  EXPECT_EQ(leggi(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {prenotazione}).toLongLong(), 1);
  EXPECT_EQ(f->TableITERSP.value(QStringLiteral("FATTOIL")).toDate(), QDate(2018, 11, 30));
  // A new step is numbered after the rows of the tree: the demonstration's 30 and the two tasks.
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("Visure catastali")),
                                {QStringLiteral("Adempimenti"), QStringLiteral("Appendi nuovo")}));
  EXPECT_EQ(figli(-id), "DENUNCIA DI SUCCESSIONE LEGITTIMA:1|DOMANDA DI VOLTURA:2|NUOVO ADEMPIMENTO:33");
  // A document goes under the task.
  const qint64 visure = chiave("Visure catastali");
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, QStringLiteral("Visure catastali")),
                                {QStringLiteral("Modelli e documenti"), QStringLiteral("Appendi")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE PADRE = ? AND TIPODSP = '1' AND DESCRIZIONE = 'Nuovo documento'"),
                  {visure})
                .toInt(),
            1);
  EXPECT_EQ(f->nodoIterCorrente(), leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong());
  u.fotografa(QStringLiteral("iter-righe-aggiunte"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoComandiRighe);

}  // namespace
}  // namespace prova
