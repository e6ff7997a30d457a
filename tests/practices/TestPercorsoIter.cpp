// The iter's done and to-do marks, the bookings ordered by date, the print of a
// document whose model is missing and the tasks appended from the shipped task
// templates, as a studio gives them in practice 0002/2018, signed in on the demonstration archive
// as MARCO (code 1): the day asked in the real date box, the questions of "to do"
// answered in the real boxes.
#include "DallaPratica.h"

#include <QTreeView>
#include <QTreeWidget>

namespace {

class PercorsoIter : public prova::DallaPratica {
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
  // The row clicked and opened with the Right key, as a person opens a branch.
  bool apri(QTreeView* albero, const QString& testo) { return u.cliccaCella(albero, nodo(albero, testo)) && u.premi(Qt::Key_Right); }
  // Practice 0002/2018 opened from the register on its iter page: the tree, else null.
  QTreeView* iter() {
    practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
    if (!f || !pagina(QStringLiteral("Iter della pratica"))) return nullptr;
    return f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  }
};

// The step "DOMANDA DI VOLTURA" (33) holds the tasks 43 to 50, none done; task 47 is
// assigned to MARCO himself, so every task's doer is 1 whoever comes first.
TEST_P(PercorsoIter, FattoEDaFare) {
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
  ASSERT_TRUE(apri(albero, passo));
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
TEST_P(PercorsoIter, SpeseOrdinatePerData) {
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
TEST_P(PercorsoIter, StampaDiUnModelloMancante) {
  QTreeView* albero = iter();
  ASSERT_NE(albero, nullptr) << messaggi();
  ASSERT_TRUE(apri(albero, QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA")));
  ASSERT_TRUE(apri(albero, QStringLiteral("Controllo beni immobili con la committenza")));
  ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, QStringLiteral("Certificato di morte"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Modello"), QStringLiteral("Manca.pdf"), false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile trovare il modello \"Manca.pdf\"."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDUNICO = 52")), QStringLiteral("Manca.pdf"));
}

// The template "PRATICA PER SCIA" holds the tasks "Sopralluogo e rilievo dello stato di
// fatto" and "Predisposizione della segnalazione certificata di inizio attività", both
// of office 4, the second with two documents. Practice 0002/2018 has 30 tree rows (2
// steps, 17 tasks, 11 documents). With the document "Certificato di morte" focused its
// step, "DENUNCIA DI SUCCESSIONE LEGITTIMA", takes the tasks, in the templates' order
// whatever the order of the ticks: orders 31 and 32; the documents follow the new count
// of 32: orders 33 and 34, under their task.
TEST_P(PercorsoIter, IncombenzeDaArchivioDopoLeRigheDellAlbero) {
  QTreeView* albero = iter();
  ASSERT_NE(albero, nullptr) << messaggi();
  ASSERT_TRUE(apri(albero, QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA")));
  ASSERT_TRUE(apri(albero, QStringLiteral("Controllo beni immobili con la committenza")));
  const QModelIndex documento = nodo(albero, QStringLiteral("Certificato di morte"));
  const qint64 ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  u.quandoAppare(
      [this] {
        auto* a = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("DBTreeListADEMPIMENTI"));
        if (!a) return;
        QTreeWidgetItem* scia = nullptr;
        for (int i = 0; i < a->topLevelItemCount() && !scia; ++i)
          if (a->topLevelItem(i)->text(0) == QLatin1String("PRATICA PER SCIA")) scia = a->topLevelItem(i);
        ASSERT_NE(scia, nullptr);
        // Ticked in the other order than the template's.
        for (const char* voce : {"Predisposizione della segnalazione certificata di inizio attività",
                                 "Sopralluogo e rilievo dello stato di fatto"})
          for (int c = 0; c < scia->childCount(); ++c)
            if (scia->child(c)->text(0) == QString::fromUtf8(voce)) u.doppioClicCella(a, a->indexFromItem(scia->child(c)));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione incombenze"));
  ASSERT_TRUE(u.menuContestuale(albero, documento, {QStringLiteral("Incombenze"), QStringLiteral("Appendi da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  QStringList righe;
  db::Query q(&shared::MainForm()->SessionDATA);
  q.setSql(QStringLiteral("SELECT I.DESCRIZIONE, I.ORDINE, P.DESCRIZIONE, COALESCE(I.UFFICIO, 0) FROM ITER I JOIN ITER P ON "
                          "P.IDUNICO = I.PADRE WHERE I.IDPRATICA = 2 AND I.IDUNICO > ? ORDER BY I.IDUNICO"));
  q.addBind(ultima);
  for (q.open(); q.isActive() && !q.eof(); q.next())
    righe << QStringLiteral("%1:%2<%3%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                             q.value(3).toInt() == 0 ? QString() : QStringLiteral(" @") + q.value(3).toString());
  EXPECT_EQ(righe, (QStringList{"Sopralluogo e rilievo dello stato di fatto:31<DENUNCIA DI SUCCESSIONE LEGITTIMA @4",
                                "Predisposizione della segnalazione certificata di inizio attività:32<DENUNCIA DI SUCCESSIONE "
                                "LEGITTIMA @4",
                                "Compilazione della segnalazione certificata di inizio attività:33<Predisposizione della "
                                "segnalazione certificata di inizio attività",
                                "Compilazione della relazione tecnica di asseverazione:34<Predisposizione della segnalazione "
                                "certificata di inizio attività"}))
      << righe.join(QLatin1Char(' ')).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoIter);

}  // namespace
