// The valuation's workbook "Stampa calcolo OMI (formato XLS)" as a studio prints it
// from the valuation page's pop-up, and its PDF from the toolbar's "Stampa": a new
// valuation in Pesaro, first semester of 2019, zone "B1 - Centrale/CENTRO STORICO"
// loaded from the consultation site's stand-in, its properties' OMI fields typed on
// the page's grid; the files read back, their figures worked by hand.
#include "PercorsoPerizia.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/FileSistema.h"

#include <QCoreApplication>
#include <QRect>
#include <QToolBar>
#include <QUrl>
#include <functional>

namespace prova {
namespace {

class PercorsoStampePerizia : public PercorsoPerizia {
 protected:
  // A dwelling's row typed: the normal state, its surface, its floor, its band.
  void abitazione(int riga, const char* superficie, const char* piano, const char* min, const char* max) {
    scegliCella(riga, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
    scrivi(riga, {{"Sup. (mq)", QLatin1String(superficie)}});
    scegliCella(riga, QStringLiteral("Piano"), QLatin1String(piano));
    scrivi(riga, {{"Val. min.", QLatin1String(min)}, {"Val. max.", QLatin1String(max)}});
  }
  // The file the print hands to the desktop, recorded instead of opened; empty when none or more.
  QString stampato(const std::function<bool()>& stampa) {
    QStringList aperti;
    shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
    const bool fatto = stampa();
    shared::ImpostaApritoreUrl({});
    EXPECT_TRUE(fatto) << messaggi();
    EXPECT_EQ(aperti.size(), 1) << messaggi();
    return aperti.size() == 1 ? aperti[0] : QString();
  }
  // The garage's row: coefficient 0,9, 25 m² on the ground floor, 0–1200.
  void garage(int riga) {
    scrivi(riga, {{"Coeff. corr.", QStringLiteral("0,9")}, {"Sup. (mq)", QStringLiteral("25")}});
    scegliCella(riga, QStringLiteral("Piano"), QStringLiteral("Terreno"));
    scrivi(riga, {{"Val. min.", QStringLiteral("0")}, {"Val. max.", QStringLiteral("1200")}});
  }
};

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
  abitazione(0, "100", "Intermedio", "1000", "1400");
  garage(1);
  scrivi(2, {{"Coeff. corr.", QStringLiteral("1,1")}});
  abitazione(2, "80", "Terreno", "1000", "1200");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(valori(), (QList<double>{120000, 13500, 92840}));
  const QString file =
      stampato([this] { return u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Stampa calcolo OMI (formato XLS)")}); });
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(file.endsWith(QStringLiteral("/CalcoloOmi.XLSX"))) << file.toStdString();
  EXPECT_EQ(valori().size(), 3);  // the page's rows as they were

  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file));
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

// The valuation's PDF from the toolbar's "Stampa" on the valuation page. A new A/2
// of 80 m² on the ground floor, put back to the normal state by hand, 1000–1200
// typed: K = (0,5 + 3 x 0,2) / 4 = 0,275, 1000 + 200 x 0,275 = 1055, x 80 x 1,3 =
// 109720. An A/2 of 100 m² as above: 120000. The garage as above: 13500. An A/10, which the
// zone's residential quotations give no type, is neither printed nor totalled. A
// new A/2 of 100 m² on an intermediate floor left in the zone's "Ottimo" quotation,
// 1700–2100: 1700 + 400 x 0,5 = 1900, x 100 = 190000, no 1,3 in that state.
// 109720 + 120000 + 13500 + 190000 = 433220.
TEST_P(PercorsoStampePerizia, PeriziaInPdf) {
  pesaroNelPrimoSemestre2019({QStringLiteral("A/2"), QStringLiteral("A/2"), QStringLiteral("C/6"), QStringLiteral("A/10"),
                              QStringLiteral("A/2")});
  ASSERT_FALSE(HasFatalFailure());
  caricaZone(QStringLiteral("Pesaro"));
  zonaCentrale();
  ASSERT_FALSE(HasFatalFailure());
  abitazione(0, "80", "Terreno", "1000", "1200");
  ASSERT_TRUE(u.spuntaCella(griglia, griglia->model()->index(0, colonna(QStringLiteral("Nuova costr.")))));
  // A new building takes the zone's best state; put back by hand.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return campo(0, "OMISTATO").toString().toUpper() == QLatin1String("OTTIMO"); }));
  scegliCella(0, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
  scrivi(0, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("1200")}});
  abitazione(1, "100", "Intermedio", "1000", "1400");
  garage(2);
  scrivi(4, {{"Sup. (mq)", QStringLiteral("100")}});
  scegliCella(4, QStringLiteral("Piano"), QStringLiteral("Intermedio"));
  ASSERT_TRUE(u.spuntaCella(griglia, griglia->model()->index(4, colonna(QStringLiteral("Nuova costr.")))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return campo(4, "OMISTATO").toString().toUpper() == QLatin1String("OTTIMO"); }));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(valori(), (QList<double>{109720, 120000, 13500, 0, 190000}));
  ASSERT_TRUE(campo(3, "OMITIPOLOGIA").toString().isEmpty());
  const QString file = stampato([this] { return u.clicca(QStringLiteral("Stampa"), main().ToolBarMAIN); });
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(file.endsWith(QStringLiteral("/Perizia.PDF"))) << file.toStdString();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(file));
  pdf.immaginePagina(1, 70).save(QCoreApplication::applicationDirPath() + QStringLiteral("/perizia.png"));
  const QString t = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"Stima alloggio - Semestre OMI:2019.01", "Pesaro", "B1 - Centrale/CENTRO STORICO", "Intermedio",
                             // the old dwelling
                             "K = ( 0,50 + 3 x 0,50 ) / 4 = 0,5",
                             "Valore normale unitario = 1.000,00 + ( 1.400,00 - 1.000,00 ) x 0,5 = 1.200,00",
                             "Valore normale = 1.200,00 x 100",
                             // the new one
                             "K = ( 0,50 + 3 x 0,20 ) / 4 = 0,275",
                             "Valore normale unitario = 1.000,00 + ( 1.200,00 - 1.000,00 ) x 0,275 = 1.055,00",
                             "Valore normale = 1.055,00 x 80 x 1,3 (nuova costruzione)",
                             // the garage: no K, the band's mean corrected by its coefficient
                             "CC globale = 0,9", "Valore normale unitario = ( 0,00 + 1.200,00 ) / 2 = 600,00",
                             "Valore normale unitario corretto = 600,00 x 0,9 = 540,00",
                             // the new one in the best state
                             "Valore normale unitario = 1.700,00 + ( 2.100,00 - 1.700,00 ) x 0,5 = 1.900,00",
                             "Valore normale = 1.900,00 x 100", "TOTALE:", "€ 433.220,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  EXPECT_EQ(t.count(QStringLiteral("K = (")), 3);
  EXPECT_EQ(t.count(QStringLiteral("x 1,3")), 1);
  EXPECT_FALSE(t.contains(QStringLiteral("A/10")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampePerizia);

}  // namespace
}  // namespace prova
