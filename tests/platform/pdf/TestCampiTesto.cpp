// Text placed on blank A4 pages the way the certification's forms place their
// values: millimetres from the top left, a standard font, left, centred or right
// in its box, as drawn text or as an editable field; read back through poppler.
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double kPt = 72.0 / 25.4;

TEST(CampiTestoPdf, TestoNeiRiquadriDallAltoASinistra) {
  pdf::DocumentoPdf doc;
  doc.creaVuoto();
  ASSERT_EQ(doc.aggiungiPagina(210, 297), 1);
  // COLONNA 20, RIGA 30, DIM 50 and the three alignments one under the other.
  ASSERT_TRUE(doc.disegnaTestoRiquadro(1, 20, 30, 50, 5, QStringLiteral("CAMPO1"), 4, 10, 0));
  ASSERT_TRUE(doc.disegnaTestoRiquadro(1, 20, 40, 50, 5, QStringLiteral("CAMPO2"), 5, 10, 2));
  ASSERT_TRUE(doc.disegnaTestoRiquadro(1, 20, 50, 50, 5, QStringLiteral("CAMPO3"), 0, 10, 1));
  // Too long for its box: cut, never over the next one.
  ASSERT_TRUE(doc.disegnaTestoRiquadro(1, 20, 60, 20, 5, QStringLiteral("UNTESTODAVVEROTROPPOLUNGO"), 4, 10, 0));
  ASSERT_TRUE(doc.disegnaTestoRiquadro(1, 20, 70, 50, 5, QStringLiteral("Città € 10"), 8, 10, 0));
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("pagina.pdf"));
  QString e;
  ASSERT_TRUE(doc.salva(file, &e)) << e.toStdString();
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(file, &e)) << e.toStdString();
  const QVector<pdf::Frammento> f = letto.frammenti(1);
  ASSERT_EQ(f.size(), 5);
  const double altezza = 297 * kPt;
  // Left: from the box's left edge; the text within the box's height.
  EXPECT_NEAR(f[0].sinistra, 20 * kPt, 0.6);
  EXPECT_GT(f[0].alto, altezza - 35 * kPt - 0.5);
  EXPECT_LT(f[0].alto, altezza - 30 * kPt + 0.5);
  EXPECT_EQ(f[0].testo, QStringLiteral("CAMPO1"));
  EXPECT_EQ(f[0].dimensione, 10);
  // Right: ending on the box's right edge; centred: its middle on the box's.
  EXPECT_NEAR(f[1].destra, 70 * kPt, 1.0);
  EXPECT_NEAR((f[2].sinistra + f[2].destra) / 2, 45 * kPt, 1.0);
  EXPECT_NEAR(f[2].destra - f[2].sinistra, pdf::DocumentoPdf::larghezzaTesto(0, 10, QStringLiteral("CAMPO3")) * kPt, 0.6);
  EXPECT_LE(f[3].destra, 40 * kPt + 0.5);
  EXPECT_TRUE(QStringLiteral("UNTESTODAVVEROTROPPOLUNGO").startsWith(f[3].testo));
  EXPECT_EQ(f[4].testo, QStringLiteral("Città € 10"));
}

TEST(CampiTestoPdf, CampoModificabile) {
  pdf::DocumentoPdf doc;
  doc.creaVuoto();
  ASSERT_EQ(doc.aggiungiPagina(210, 297), 1);
  doc.impostaNeedAppearances(true);
  const int campo = doc.aggiungiCampoTesto(1, QStringLiteral("CAMPO1"), 20, 30, 50, 5, 5, 0, 0, QStringLiteral("ROSSI MARIO"));
  ASSERT_GT(campo, 0);
  EXPECT_EQ(doc.aggiungiCampoTesto(2, QStringLiteral("CAMPO2"), 20, 30, 50, 5, 5, 0, 0, {}), 0);  // no such page
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("campi.pdf"));
  QString e;
  ASSERT_TRUE(doc.salva(file, &e)) << e.toStdString();
  pdf::DocumentoPdf riletto;
  ASSERT_TRUE(riletto.carica(file, &e)) << e.toStdString();
  const int trovato = riletto.trovaCampo(QStringLiteral("CAMPO1"));
  ASSERT_GT(trovato, 0);
  EXPECT_EQ(riletto.tipoCampo(trovato), pdf::TipoCampo::Testo);
  EXPECT_EQ(riletto.valoreCampo(trovato), QStringLiteral("ROSSI MARIO"));
  EXPECT_TRUE(riletto.needAppearances());
  // The appearance shows the value where the field stands.
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(file, &e));
  const QVector<pdf::Frammento> f = letto.frammenti(1);
  ASSERT_FALSE(f.isEmpty());
  EXPECT_EQ(f[0].testo, QStringLiteral("ROSSI MARIO"));
  EXPECT_GT(f[0].sinistra, 20 * kPt - 0.5);
  EXPECT_LT(f[0].sinistra, 25 * kPt);
  EXPECT_GT(f[0].basso, 297 * kPt - 35 * kPt - 2);
  EXPECT_LT(f[0].alto, 297 * kPt - 30 * kPt + 1);
  // Heights of the standard fonts.
  EXPECT_NEAR(pdf::DocumentoPdf::altezzaTesto(4, 10), (718 + 207) / 1000.0 * 10 / kPt, 1e-9);
  EXPECT_EQ(pdf::DocumentoPdf::nomeFontStandard(13), QStringLiteral("ZapfDingbats"));
}

}  // namespace
