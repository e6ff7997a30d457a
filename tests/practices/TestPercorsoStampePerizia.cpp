// The valuation's workbook "Stampa calcolo OMI (formato XLS)" as a studio prints it
// from the valuation page's pop-up: a new valuation in Pesaro, first semester of
// 2019, zone "B1 - Centrale/CENTRO STORICO" loaded from the consultation site's
// stand-in, its properties' OMI fields typed on the page's grid; the workbook read
// back, its figures worked by hand.
#include "PercorsoPerizia.h"

#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/FileSistema.h"

#include <QRect>
#include <QUrl>

namespace prova {
namespace {

class PercorsoStampePerizia : public PercorsoPerizia {};

// An A/2 of 100 m² in the normal state on an intermediate floor, 1000–1400 typed:
// K = (0,5 + 3 x 0,5) / 4 = 0,5, 1000 + 400 x 0,5 = 1200, x 100 = 120000. A garage
// (C/6, the zone's "Box") of 25 m² on the ground floor with coefficient 0,9, 0–1200
// typed: no factor, (0 + 1200) / 2 = 600, x 0,9 = 540, x 25 = 13500. Another A/2 of
// 80 m² on the ground floor with coefficient 1,1, 1000–1200 typed: K = (0,5 + 3 x
// 0,2) / 4 = 0,275, 1000 + 200 x 0,275 = 1055, x 1,1 = 1160,5, x 80 = 92840. Total
// 120000 + 13500 + 92840 = 226340.
// The heading's province is the first two characters of the zone's code, "G479B1".
TEST_P(PercorsoStampePerizia, CalcoloDelValoreNormaleInUnaCartella) {
  pesaroNelPrimoSemestre2019({QStringLiteral("A/2"), QStringLiteral("C/6"), QStringLiteral("A/2")});
  ASSERT_FALSE(HasFatalFailure());
  caricaZone(QStringLiteral("Pesaro"));
  zonaCentrale();
  ASSERT_FALSE(HasFatalFailure());
  scegliCella(0, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
  scrivi(0, {{"Sup. (mq)", QStringLiteral("100")}});
  scegliCella(0, QStringLiteral("Piano"), QStringLiteral("Intermedio"));
  scrivi(0, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("1400")}});
  scrivi(1, {{"Coeff. corr.", QStringLiteral("0,9")}, {"Sup. (mq)", QStringLiteral("25")}});
  scegliCella(1, QStringLiteral("Piano"), QStringLiteral("Terreno"));
  scrivi(1, {{"Val. min.", QStringLiteral("0")}, {"Val. max.", QStringLiteral("1200")}});
  scegliCella(2, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
  scrivi(2, {{"Coeff. corr.", QStringLiteral("1,1")}, {"Sup. (mq)", QStringLiteral("80")}});
  scegliCella(2, QStringLiteral("Piano"), QStringLiteral("Terreno"));
  scrivi(2, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("1200")}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(valori(), (QList<double>{120000, 13500, 92840}));
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Stampa calcolo OMI (formato XLS)")})) << messaggi();
  shared::ImpostaApritoreUrl({});
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_TRUE(aperti[0].endsWith(QStringLiteral("/CalcoloOmi.XLSX"))) << aperti[0].toStdString();
  EXPECT_EQ(valori().size(), 3);  // the page's rows as they were

  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(aperti[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Calcolo del valore normale"));
  auto cella = [&c](int r, int k) { return c.testo(r, k); };
  EXPECT_EQ(cella(0, 0), QStringLiteral("Comune:"));
  EXPECT_EQ(cella(0, 1), QStringLiteral("Pesaro (G4)"));
  EXPECT_EQ(cella(1, 1), QStringLiteral("B1 - Centrale/CENTRO STORICO"));
  // The first property: headings, figures, its four lines.
  EXPECT_EQ(cella(3, 1), QStringLiteral("Cat."));
  EXPECT_EQ(cella(3, 8), QStringLiteral("Valore stima"));
  EXPECT_EQ(cella(4, 0), QStringLiteral("1"));
  EXPECT_EQ(cella(4, 1), QStringLiteral("A/2"));
  EXPECT_EQ(cella(4, 4), QStringLiteral("€ 1000"));
  EXPECT_EQ(cella(4, 7), QStringLiteral("Intermedio"));
  EXPECT_EQ(cella(4, 8), QStringLiteral("€ 120000"));
  EXPECT_EQ(cella(5, 1), QStringLiteral("K = ( 0,50 + 3 x 0,50 ) / 4 = 0,5"));
  EXPECT_EQ(cella(6, 1), QStringLiteral("Valore normale unitario = 1.000,00 + ( 1.400,00 - 1.000,00 ) x 0,5 = 1.200,00"));
  EXPECT_EQ(cella(7, 1), QString());
  EXPECT_EQ(cella(8, 1), QStringLiteral("Valore normale = 1.200,00 x 100"));
  // The garage, not residential: "€ " alone for its zero minimum, its coefficient alone on
  // the factor line, the mid value corrected.
  EXPECT_EQ(cella(11, 1), QStringLiteral("C/6"));
  EXPECT_EQ(cella(11, 4), QStringLiteral("€ "));
  EXPECT_EQ(cella(11, 8), QStringLiteral("€ 13500"));
  EXPECT_EQ(cella(12, 1), QStringLiteral("CC globale = 0,9"));
  EXPECT_EQ(cella(13, 1), QStringLiteral("Valore normale unitario = ( 0,00 + 1.200,00 ) / 2 = 600,00"));
  EXPECT_EQ(cella(14, 1), QStringLiteral("Valore normale unitario corretto = 600,00 x 0,9 = 540,00"));
  EXPECT_EQ(cella(15, 1), QStringLiteral("Valore normale = 540,00 x 25"));
  // The second dwelling: K and "CC globale" side by side.
  EXPECT_EQ(cella(18, 0), QStringLiteral("3"));
  EXPECT_EQ(cella(18, 1), QStringLiteral("A/2"));
  EXPECT_EQ(cella(19, 1), QStringLiteral("K = ( 0,50 + 3 x 0,20 ) / 4 = 0,275"));
  EXPECT_EQ(cella(19, 4), QStringLiteral("CC globale = 1,1"));
  EXPECT_EQ(cella(21, 1), QStringLiteral("Valore normale unitario corretto = 1.055,00 x 1,1 = 1.160,50"));
  EXPECT_EQ(cella(24, 7), QStringLiteral("TOTALE"));
  EXPECT_EQ(cella(24, 8), QStringLiteral("€ 226340"));
  const QVector<QRect> unioni = c.unioni();
  for (const QRect& r : {QRect(QPoint(1, 0), QPoint(8, 0)), QRect(QPoint(0, 4), QPoint(0, 8)), QRect(QPoint(8, 4), QPoint(8, 8)),
                         QRect(QPoint(1, 5), QPoint(7, 5)), QRect(QPoint(1, 19), QPoint(3, 19)), QRect(QPoint(4, 19), QPoint(7, 19))})
    EXPECT_TRUE(unioni.contains(r)) << r.x() << "," << r.y() << " " << r.right() << "," << r.bottom();
  EXPECT_EQ(c.ultimaRiga(), 24);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampePerizia);

}  // namespace
}  // namespace prova
