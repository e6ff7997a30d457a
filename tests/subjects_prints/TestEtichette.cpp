// Address labels: the sheet geometry, the sheet's rows and columns as the format
// changes, the sheet picture and the text kept in its label (the label window and the
// selected subjects' labels, from the sign-in: TestPercorsoEtichette.cpp).
#include "subjects/prints/Etichette.h"
#include "subjects/prints/ImmagineFoglio.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace subjects::prints;

namespace {

TEST(Etichette, Geometria) {
  FormatoEtichette f;
  f.margineSinistro = 10;
  f.margineSuperiore = 5;
  f.distanzaH = 2;
  f.distanzaV = 4;
  f.colonne = 3;
  f.righe = 8;
  const GeometriaEtichette g = Geometria(f);
  EXPECT_DOUBLE_EQ(g.larghezza, (190 - 4) / 3.0);  // 62 mm
  EXPECT_DOUBLE_EQ(g.altezza, (287 - 7 * 4) / 8.0);
  EXPECT_DOUBLE_EQ(g.etichetta(1, 3).left(), 10 + 2 * 64.0);  // 138 mm
  EXPECT_DOUBLE_EQ(g.etichetta(3, 1).top(), 5 + 2 * (g.altezza + 4));
}

TEST(Etichette, RigheEColonneDelFoglio) {
  FoglioEtichette f(3, 3);
  f.riempi({"a", "b", "c", "d", "e", "f", "g", "h", "i", "oltre"});
  EXPECT_EQ(f.testo(2, 2), QStringLiteral("i"));
  f.impostaRighe(5, [] { return true; });
  EXPECT_EQ(f.righe(), 5);
  EXPECT_TRUE(f.rigaVuota(3) && f.rigaVuota(4));
  EXPECT_EQ(f.testo(0, 0), QStringLiteral("a"));

  // Lowering 5 to 3: row 5 holds a label in column 2; row 4 has column 2 taken, so it
  // moves to the first empty cell on its right; row 4 is asked about in its turn.
  f.setTesto(4, 1, QStringLiteral("x"));
  f.setTesto(3, 1, QStringLiteral("y"));
  QList<bool> risposte{true, false};
  int domande = 0;
  f.impostaRighe(3, [&] { return risposte.value(domande++); });
  EXPECT_EQ(domande, 2);
  EXPECT_EQ(f.righe(), 3);
  EXPECT_EQ(f.testo(2, 2), QStringLiteral("i"));  // row 3 untouched: row 4 was answered No

  FoglioEtichette g(2, 3);
  g.riempi({"a", "b", "c", "d", "e", "f"});
  g.setTesto(0, 1, QString());
  g.impostaRighe(1, [] { return true; });  // d finds a, then the empty cell on its right; e and f find no room
  EXPECT_EQ(g.testo(0, 0), QStringLiteral("a"));
  EXPECT_EQ(g.testo(0, 1), QStringLiteral("d"));
  EXPECT_EQ(g.testo(0, 2), QStringLiteral("c"));
  g.impostaColonne(2);
  EXPECT_EQ(g.colonne(), 2);
  g.impostaColonne(3);
  EXPECT_EQ(g.testo(0, 2), QString());  // the third column's text went with it
  EXPECT_EQ(g.testo(0, 1), QStringLiteral("d"));
}

TEST(Etichette, ImmagineDelFoglio) {
  QImage img = DisegnaFoglio();
  EXPECT_EQ(img.size(), QSize(378, 180));
  for (const DatiAreaFoglio& d : AreeFoglio())
    for (const QPoint& p : d.ancore) EXPECT_EQ(AreaFoglioInPunto(img, p), d.area) << d.suggerimento;
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(100, 80)), AreaFoglio::Nessuna);  // inside the first label
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(218, 120)), AreaFoglio::Nessuna);  // where the two gaps cross
  int marcati = 0;  // the sample text never makes a marker colour
  for (int y = 25; y < 116; ++y)
    for (int x = 24; x < 214; ++x) marcati += AreaFoglioInPunto(img, QPoint(x, y)) != AreaFoglio::Nessuna;
  EXPECT_EQ(marcati, 0);

  EvidenziaFoglio e;
  e.evidenzia(img, AreaFoglio::DistanzaV);
  EXPECT_EQ(img.pixelColor(18, 120), ColoreEvidenziato);
  EXPECT_EQ(img.pixelColor(300, 120), ColoreEvidenziato);  // both pieces
  e.evidenzia(img, AreaFoglio::MargineSinistro);
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(18, 120)), AreaFoglio::DistanzaV);
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(300, 120)), AreaFoglio::DistanzaV);
  EXPECT_EQ(img.pixelColor(3, 100), ColoreEvidenziato);
}

TEST(Etichette, TestoTenutoNellaSuaEtichetta) {
  FormatoEtichette f;
  f.righe = 10;
  FoglioEtichette foglio(10, 3);
  foglio.setTesto(0, 0, QStringList(12, QStringLiteral("riga")).join(QStringLiteral("\r\n")));
  const report::Documento d = PaginaEtichette(f, foglio);
  const QRectF box = Geometria(f).etichetta(1, 1).adjusted(f.margineInternoSinistro, 0, -f.margineInternoSinistro, 0);
  int testi = 0;
  for (const report::Elemento& e : d.pagine[0].elementi)
    if (const auto* t = std::get_if<report::Testo>(&e)) {
      ++testi;
      ASSERT_TRUE(t->ritaglio.has_value());
      EXPECT_EQ(*t->ritaglio, box);
    }
  EXPECT_EQ(testi, 12);  // drawn, but nothing shows below the label's edge
}

}  // namespace
