// The booking editor filling a booking from the studio's price list, as a studio
// uses it: signed in on the demonstration archive, practice 0003/2018 opened from the
// register, its "Analisi economica" page, a service's double click; the price list's
// item chosen in the "Descrizione:" box, the date cleared (the stored one kept).
#include "PercorsoPratica.h"

#include <QDate>
#include <QLineEdit>

namespace prova {
namespace {

class PercorsoEditorSpesa : public PercorsoPratica {
 protected:
  // The program has no window of its own for the price list: the studio's list is
  // in the archive before the program starts, one service of 3 x 15,00 = 45,00.
  void primaDellAvvio() override {
    QString e;
    ASSERT_TRUE(primogiorno::EseguiSuArchivio(
        GetParam(), archivio,
        QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                       "VALUES ('3', 'Relazione tecnica', 'cad', 3, 15, 45)"),
        {}, &e))
        << e.toStdString();
  }
  QVariant campo(const char* c) { return leggi(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = 162").arg(QLatin1String(c))); }
};

// The demonstration's 0003/2018 holds four services of 23 October 2018: 100,00 +
// 100,00 + 200,00 + 50,00 = 450,00. "Verifica visura immobile" (162, 100,00) takes the
// price list's item: its wording, unit, quantity 3 and total 45,00; the services are
// 450,00 - 100,00 + 45,00 = 395,00.
TEST_P(PercorsoEditorSpesa, ModificaConListino) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0003/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  auto* prestazioni = f->findChild<QLineEdit*>(QStringLiteral("TextEditPRESTAZIONI"));
  ASSERT_NE(prestazioni, nullptr);
  ASSERT_EQ(prestazioni->text(), QStringLiteral("450,00"));
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Unitario"));
  ASSERT_NE(elenco, nullptr);
  bool visto = false;
  const qsizetype detti = u.messaggi().size();
  u.quandoAppare(
      [&] {
        visto = true;
        u.scegli(QStringLiteral("Descrizione:"), QStringLiteral("Relazione tecnica"));
        u.compila(QStringLiteral("Fatto il:"), QString());
        u.fotografa(QStringLiteral("editor-listino-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Modifica record"));
  ASSERT_TRUE(u.doppioClicCella(elenco, u.cella(elenco, QStringLiteral("Unitario"), QStringLiteral("Verifica visura immobile"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(visto);
  EXPECT_EQ(campo("DESCRIZIONE").toString(), QStringLiteral("Relazione tecnica"));
  EXPECT_EQ(campo("UNITA").toString(), QStringLiteral("cad"));
  EXPECT_DOUBLE_EQ(campo("QUANTITA").toDouble(), 3);
  EXPECT_DOUBLE_EQ(campo("UNITARIO").toDouble(), 15);
  EXPECT_DOUBLE_EQ(campo("TOTALE").toDouble(), 45);
  EXPECT_EQ(campo("FATTOIL").toDate(), QDate(2018, 10, 23));
  // The analysis totals follow the edit.
  EXPECT_TRUE(testsupport::attendiFinche([&] { return prestazioni->text() == QStringLiteral("395,00"); })) << prestazioni->text().toStdString();
  // The edit asked nothing.
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoEditorSpesa);

}  // namespace
}  // namespace prova
