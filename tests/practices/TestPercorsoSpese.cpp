// The expense and service editor of a practice, as a studio reaches it: signed in on
// the demonstration archive, practice 0001/2018 opened from the register, its
// "Analisi economica" page, "Appendi" with the expenses' summary in hand; the new
// row's Italian amount and its text with an apostrophe written as typed.
#include "PercorsoPratica.h"

#include <QDate>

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

QUORLEN_SU_OGNI_MOTORE(PercorsoSpese);

}  // namespace
}  // namespace prova
