// The iter's done and to-do marks, the bookings ordered by date and the print of a
// document whose model is missing, as a studio gives them in practice 0002/2018, signed in on the demonstration archive
// as MARCO (code 1): the day asked in the real date box, the questions of "to do"
// answered in the real boxes.
#include "DallaPratica.h"

#include <QTreeView>

namespace {

class PercorsoFattoDaFare : public prova::DallaPratica {
 protected:
  // The tree's row whose text begins so (a task done reads on "{FATTO DA ... IL ...}").
  QModelIndex nodo(QTreeView* albero, const QString& testo) {
    const QModelIndexList m =
        albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1, Qt::MatchRecursive | Qt::MatchStartsWith);
    EXPECT_EQ(m.size(), 1) << testo.toStdString();
    return m.value(0);
  }
  // "doer@day" of an iter row, "0@-" when it is to do.
  QString fatto(int k) {
    return leggi(QStringLiteral("SELECT COALESCE(FATTODA, 0) || '@' || COALESCE(%1, '-') FROM ITER WHERE IDUNICO = ?")
                     .arg(GetParam() == db::Engine::PostgreSQL ? QStringLiteral("TO_CHAR(FATTOIL, 'DD/MM/YYYY')")
                                                               : QStringLiteral("STRFTIME('%d/%m/%Y', FATTOIL)")),
                 {k});
  }
  QTreeView* iter() {
    practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
    if (!f || !pagina(QStringLiteral("Iter della pratica"))) return nullptr;
    return f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  }
};

// The step "DOMANDA DI VOLTURA" (33) holds the tasks 43 to 50, none done; task 47 is
// assigned to MARCO himself, so every task's doer is 1 whoever comes first.
TEST_P(PercorsoFattoDaFare, FattoEDaFare) {
  QTreeView* albero = iter();
  ASSERT_NE(albero, nullptr) << messaggi();
  const QString passo = QStringLiteral("DOMANDA DI VOLTURA");
  // The step: its tasks get the day typed in the box and the doer; the step stays as it was.
  u.quandoAppare(
      [this] {
        u.compila(QStringLiteral("Data esecuzione incombenza:"), QStringLiteral("10/12/2018"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Richiesta data"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, passo), {QStringLiteral("Segna tutte le incombenze collegate come già fatte")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  for (int k : {43, 45, 47, 50}) EXPECT_EQ(fatto(k), QStringLiteral("1@10/12/2018")) << k;
  EXPECT_EQ(fatto(33), QStringLiteral("0@-"));
  // A task to do again: the question; "Annulla" keeps it, "OK" clears it. The tree
  // shows the step closed again after the marks: opened with the Right key.
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, passo)));
  ASSERT_TRUE(u.premi(Qt::Key_Right));
  const QString compito = QStringLiteral("Redazione della domanda di voltura");
  const QString domanda = QStringLiteral("Si desidera realmente azzerare i campi \"Data di esecuzione\" e \"Eseguito da\"?");
  u.rispondi(QStringLiteral("Annulla"), domanda);
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, compito), {QStringLiteral("Segna come da fare")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(fatto(45), QStringLiteral("1@10/12/2018"));
  u.rispondi(QStringLiteral("OK"), domanda);
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, compito), {QStringLiteral("Segna come da fare")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(fatto(45), QStringLiteral("0@-"));
  // Already to do: no question (a box with no answer said would fail here).
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, compito), {QStringLiteral("Segna come da fare")}));
  EXPECT_EQ(fatto(45), QStringLiteral("0@-"));
  // The step: one question for all its tasks.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("di tutte le incombenze collegate all'adempimento?"));
  ASSERT_TRUE(u.menuContestuale(albero, nodo(albero, passo), {QStringLiteral("Segna tutte le incombenze collegate come da fare")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  for (int k : {43, 47, 50}) EXPECT_EQ(fatto(k), QStringLiteral("0@-")) << k;
}

// The task "Visure catastali e richiesta estratto di mappa" (34) books "Diritti
// catastali" (64) of 05/10/2018, "Visure catastali" (65) of 08/10/2018 and "Diritti
// catastali" (66) of 10/10/2018. The last moved up to the top, then the bookings
// ordered by date: 64 (05/10), 65 (08/10), 66 (10/10) take the orders 1, 2, 3.
TEST_P(PercorsoFattoDaFare, SpeseOrdinatePerData) {
  QTreeView* albero = iter();
  ASSERT_NE(albero, nullptr) << messaggi();
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("Visure catastali e richiesta estratto di mappa"))));
  QAbstractItemView* spese = u.griglia(QStringLiteral("U.M."));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == 3; })) << spese->model()->rowCount();
  for (int volta = 0; volta < 2; ++volta)
    ASSERT_TRUE(u.menuContestuale(spese, u.cella(spese, QStringLiteral("Data"), QStringLiteral("10/10/2018")),
                                  {QStringLiteral("Sposta su")}));
  ASSERT_EQ(spese->model()->index(0, 0).data().toString(), QStringLiteral("10/10/2018"));
  ASSERT_TRUE(u.menuContestuale(spese, u.cella(spese, QStringLiteral("Descrizione"), QStringLiteral("Visure catastali")),
                                {QStringLiteral("Ordina spese e prestazioni per data")}));
  for (const auto& [k, n] : {std::pair{64, 1}, std::pair{65, 2}, std::pair{66, 3}})
    EXPECT_EQ(leggi(QStringLiteral("SELECT ORDINE FROM ITER WHERE IDUNICO = ?"), {k}).toInt(), n) << k;
}

// A document of the iter whose model is typed as a file that is nowhere: "Stampa" of
// the toolbar says so, and the name typed is kept in the row.
TEST_P(PercorsoFattoDaFare, StampaDiUnModelloMancante) {
  QTreeView* albero = iter();
  ASSERT_NE(albero, nullptr) << messaggi();
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA"))));
  ASSERT_TRUE(u.premi(Qt::Key_Right));
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("Controllo beni immobili con la committenza"))));
  ASSERT_TRUE(u.premi(Qt::Key_Right));
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("Certificato di morte"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Modello"), QStringLiteral("Manca.pdf"), false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile trovare il modello \"Manca.pdf\"."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDUNICO = 52")), QStringLiteral("Manca.pdf"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoFattoDaFare);

}  // namespace
