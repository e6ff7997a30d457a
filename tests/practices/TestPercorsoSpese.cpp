// The expense and service editor of a practice, as a studio reaches it: signed in on
// the demonstration archive, practice 0001/2018 opened from the register, its
// "Analisi economica" page, "Appendi" with the expenses' summary in hand; the new
// row's Italian amount and its text with an apostrophe written as typed. A row of
// 0003/2018 edited in the editor its double click opens, duplicated and deleted from
// the toolbar, the analysis totals following.
#include "PercorsoPratica.h"

#include <QDate>
#include <QLineEdit>
#include <QToolBar>

namespace prova {
namespace {

class PercorsoSpese : public PercorsoPratica {
 protected:
  QVariant campo(const char* c, qint64 k) {
    return leggi(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = ?").arg(QLatin1String(c)), {k});
  }
};

TEST_P(PercorsoSpese, NuovaRigaConApostrofoEImportoItaliano) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  const qint64 id = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  QAbstractItemView* riepilogo = u.griglia(QStringLiteral("Unitario"));
  ASSERT_NE(riepilogo, nullptr);
  ASSERT_TRUE(riepilogo->model()->rowCount() > 0 ? u.cliccaCella(riepilogo, riepilogo->model()->index(0, 2))
                                                  : u.clicca(riepilogo->viewport(), QPoint(60, 20)));
  bool visto = false;
  u.quandoAppare(
      [&] {
        visto = true;
        u.compila(QStringLiteral("Descrizione:"), QStringLiteral("Spese d'archivio"));
        u.compila(QStringLiteral("Quantità:"), QStringLiteral("1"));
        u.compila(QStringLiteral("Importo unitario:"), QStringLiteral("1234,5"));
        u.fotografa(QStringLiteral("editor-spesa"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Inserimento nuovo record"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(visto);
  const qint64 k = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  EXPECT_EQ(campo("DESCRIZIONE", k).toString(), QStringLiteral("Spese d'archivio"));
  EXPECT_DOUBLE_EQ(campo("UNITARIO", k).toDouble(), 1234.5);
  EXPECT_DOUBLE_EQ(campo("TOTALE", k).toDouble(), 1234.5);
  EXPECT_EQ(campo("PADRE", k).toLongLong(), -id);
  EXPECT_EQ(campo("ORDINE", k).toLongLong(), k);
  // Done today, the demonstration's 30 November 2018.
  EXPECT_EQ(campo("FATTOIL", k).toDate(), QDate(2018, 11, 30));
  // The new row is the one selected in the practice's list.
  EXPECT_EQ(f->TableITERSPGENERALI.value(QStringLiteral("IDUNICO")).toLongLong(), k);
}

// The demonstration's 0003/2018 (4) holds four services of 23 October 2018: 100,00
// + 100,00 + 200,00 + 50,00 = 450,00. "Accesso al Comune di Avezzano" (161) edited
// to 2 x 100,00 with its date cleared (the stored one is kept): 550,00. Its copy goes
// to the practice itself: 750,00; deleted after its question, the row before it is
// selected again: 550,00.
TEST_P(PercorsoSpese, ModificaDuplicaEdElimina) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0003/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  auto* prestazioni = f->findChild<QLineEdit*>(QStringLiteral("TextEditPRESTAZIONI"));
  ASSERT_NE(prestazioni, nullptr);
  EXPECT_EQ(prestazioni->text(), QStringLiteral("450,00"));
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Unitario"));
  ASSERT_NE(elenco, nullptr);
  const QString accesso = QStringLiteral("Accesso al Comune di Avezzano");
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Fatto il:"), QString());
        u.compila(QStringLiteral("Quantità:"), QStringLiteral("2"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica record"));
  ASSERT_TRUE(u.doppioClicCella(elenco, u.cella(elenco, QStringLiteral("Unitario"), accesso)));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_DOUBLE_EQ(campo("TOTALE", 161).toDouble(), 200);
  EXPECT_EQ(campo("FATTOIL", 161).toDate(), QDate(2018, 10, 23));
  EXPECT_EQ(prestazioni->text(), QStringLiteral("550,00"));

  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Unitario"), accesso)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Duplica"), main().ToolBarMAIN));
  const qint64 copia = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  ASSERT_NE(copia, 161);
  EXPECT_EQ(campo("PADRE", copia).toLongLong(), -4);
  EXPECT_EQ(campo("DESCRIZIONE", copia).toString(), accesso);
  EXPECT_DOUBLE_EQ(campo("TOTALE", copia).toDouble(), 200);
  EXPECT_EQ(prestazioni->text(), QStringLiteral("750,00"));

  db::Table& righe = f->TableITERSPGENERALI;
  ASSERT_EQ(righe.value(QStringLiteral("IDUNICO")).toLongLong(), copia);  // the copy is the row selected
  const int dove = righe.recNo();
  const qint64 dopo = dove + 1 < righe.recordCount() ? righe.valueAt(dove + 1, righe.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong()
                                                     : righe.valueAt(dove - 1, righe.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDUNICO = ?"), {copia}).toInt(), 0);
  EXPECT_EQ(righe.value(QStringLiteral("IDUNICO")).toLongLong(), dopo);
  EXPECT_EQ(prestazioni->text(), QStringLiteral("550,00"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSpese);

}  // namespace
}  // namespace prova
