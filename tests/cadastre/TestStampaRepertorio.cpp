// The repertory register read back from the PDF it writes: the numbers and dates
// rows store, the year chosen (or every row), both layouts' headings, the
// cadastral text built from its parts and, when long, carried over to page 2.

#include "cadastre/StampaRepertorio.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cadastre;

namespace {

// Builds a row with the fields a test cares about and derives the others: approval falls three
// days after transmission, and the protocol is "AQ00" plus the number, so row 7 has AQ007.
ModelloRepertorio::Riga riga(int tipo, qint64 n, const QDate& d, const char* ditta, const char* comune, const char* foglio,
                             const char* particella, const char* sub = "") {
  ModelloRepertorio::Riga r;
  r.tipo = tipo;
  r.progressivo = n;
  r.data = d;
  r.ditta = QString::fromUtf8(ditta);
  r.tipoAtto = QStringLiteral("VARIAZIONE");
  r.dataApprovazione = d.addDays(3);
  r.protocollo = QStringLiteral("AQ00%1").arg(n);
  r.comune = QString::fromUtf8(comune);
  r.foglio = QString::fromUtf8(foglio);
  r.particella = QString::fromUtf8(particella);
  r.sub = QString::fromUtf8(sub);
  return r;
}

// The pages' text of the register composed from the rows.
QStringList pagine(const QVector<ModelloRepertorio::Riga>& righe, int tipo, int anno) {
  report::Documento doc;
  QString e;
  // This function returns a value, so it can use only EXPECT: the ASSERT macros need a void
  // function. After a failure it carries on, and the caller's checks fail as well.
  EXPECT_TRUE(ComponiRegistroRepertorio(righe, tipo, anno, QStringLiteral("Studio Tecnico Rossi"), &doc, &e)) << e.toStdString();
  QTemporaryDir d;
  const QString file = d.filePath(QStringLiteral("registro.pdf"));
  EXPECT_TRUE(report::salvaPdf(doc, file, &e)) << e.toStdString();
  pdf::TestoPdf t;
  EXPECT_TRUE(t.apri(file, &e)) << e.toStdString();
  // With the variable set to a folder, the first page is also saved there as a picture for a
  // person to look at. Nothing is compared with it.
  if (const QByteArray cartella = qgetenv("QUORLEN_SCHERMATE"); !cartella.isEmpty())
    t.immaginePagina(1, 80).save(QString::fromLocal8Bit(cartella) + QStringLiteral("/registro-repertorio-%1.png").arg(tipo));
  QStringList p;
  // PDF pages count from 1, while the list returned starts at 0: p[0] is page 1.
  for (int i = 1; i <= t.numeroPagine(); ++i) p << t.testoPagina(i, pdf::FormaTesto::Semplice);
  return p;
}

TEST(RegistroRepertorio, DatiCatastaliEAnni) {
  EXPECT_EQ(DatiCatastaliRegistro(riga(1, 1, {}, "", "AVEZZANO", "12", "345", "3")),
            QStringLiteral("AVEZZANO, Foglio 12, Particella 345, Sub. 3"));
  // An empty part goes with its label and its comma, so no separator is left at the start or the
  // end.
  EXPECT_EQ(DatiCatastaliRegistro(riga(1, 1, {}, "", "", "12", "345")), QStringLiteral("Foglio 12, Particella 345"));
  EXPECT_EQ(DatiCatastaliRegistro(riga(1, 1, {}, "", "AVEZZANO", "", "")), QStringLiteral("AVEZZANO"));
  const QVector<ModelloRepertorio::Riga> r{riga(1, 1, QDate(2020, 5, 1), "", "", "", ""), riga(1, 2, QDate(), "", "", "", ""),
                                           riga(1, 3, QDate(2020, 6, 1), "", "", "", "")};
  // The year 2020 is listed once, the row without a date counts as 1899, and the reference day's
  // year is added even though no row has it.
  EXPECT_EQ(AnniRegistro(r, QDate(2024, 1, 1)), (QStringList{"2020", "1899", "2024"}));
}

TEST(RegistroRepertorio, SetteColonneAnnoScelto) {
  const QVector<ModelloRepertorio::Riga> r{riga(1, 7, QDate(2020, 3, 2), "ROSSI MARIO", "AVEZZANO", "12", "345", "3"),
                                           riga(1, 2, QDate(2019, 12, 30), "BIANCHI ANNA", "CELANO", "4", "56")};
  // Year 0 means every row, whatever its date.
  const QStringList tutte = pagine(r, 1, 0);
  ASSERT_EQ(tutte.size(), 1);
  // For row 7 the strings trace the derived values: number with its year, transmission on 2 March,
  // approval three days later on the 5th. The row without a subordinate ends its cadastral text at
  // the parcel.
  for (const char* t : {"REPERTORIO TELEMATICO - DOCFA", "Studio Tecnico Rossi", "trasmissione", "approvazione", "Ditta", "00007/2020",
                        "02/03/2020", "05/03/2020", "AQ007", "ROSSI MARIO", "00002/2019", "CELANO, Foglio 4, Particella 56",
                        "Pagina 1 di 1"})
    EXPECT_TRUE(tutte[0].contains(QString::fromUtf8(t))) << t << "\n" << tutte[0].toStdString();
  const QStringList anno = pagine(r, 1, 2020);
  EXPECT_TRUE(anno[0].contains(QStringLiteral("00007/2020")));
  // The 2019 row must be gone, which shows that the filter works on the transmission date's year.
  EXPECT_FALSE(anno[0].contains(QStringLiteral("BIANCHI")));
}

TEST(RegistroRepertorio, CinqueColonneETestoSuDuePagine) {
  // A cadastral text longer than a page: what the first cannot hold goes on on page 2.
  QString lungo;
  // Numbered words let the test tell which part of the text landed on which page.
  for (int i = 1; i <= 200; ++i) lungo += QStringLiteral("PAROLA%1 ").arg(i);
  QVector<ModelloRepertorio::Riga> r{riga(3, 1, QDate(2021, 1, 5), "VERDI LUCIA", "ROMA", "1", "2")};
  r << riga(3, 2, QDate(2021, 1, 6), "NERI PAOLO", "", "", "");
  // The long text goes in as the municipality. With sheet, parcel and subordinate empty it is the
  // whole cadastral text, so the cell being split is the one under test.
  r.last().comune = lungo.trimmed();
  const QStringList p = pagine(r, 3, 0);
  // Fatal, because p[1] is read further down and would be out of range with a single page.
  ASSERT_GE(p.size(), 2);
  for (const char* t : {"REPERTORIO TELEMATICO - PLANIMETRIE", "richiesta", "Richiedenti / intestatari", "PAROLA1"})
    EXPECT_TRUE(p[0].contains(QString::fromUtf8(t))) << t;
  // The layout for requests has no approval column, and its heading must not appear.
  EXPECT_FALSE(p[0].contains(QStringLiteral("approvazione")));
  EXPECT_FALSE(p[0].contains(QStringLiteral("PAROLA200")));
  // The last word missing from page 1 and present on the last page proves that the text was
  // continued, not cut off.
  EXPECT_TRUE(p.last().contains(QStringLiteral("PAROLA200")));
  // The total comes from the pages really read, so the check holds if fonts or margins change the
  // page count.
  EXPECT_TRUE(p[1].contains(QStringLiteral("Pagina 2 di %1").arg(p.size())));
  // The page's heading band comes again above the continued text.
  EXPECT_TRUE(p[1].contains(QStringLiteral("Richiedenti / intestatari")));
}

}  // namespace
