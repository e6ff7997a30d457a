// The VAT codes table below its window: the nature lists by date and the table's
// print laid out over two pages.
#include "ArchivioContabile.h"

#include "accounting/TabellaCodIVAForm.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace accounting;

// Checks the code lists for electronic invoicing at the turn of 2021 and the printed table of VAT
// codes. The print test fills the archive until the table needs a second page, draws it into a
// document, saves that as PDF and reads the text back page by page.
class Dialoghi : public prova::ArchivioContabile {};

TEST_P(Dialoghi, NatureDal2021) {
  const auto codici = [](const QDate& oggi) {
    QStringList l;
    for (const auto& [codice, testo] : NatureFatturaElettronica(oggi)) l.append(codice);
    return l;
  };
  EXPECT_EQ(NatureSpesometro().size(), 8);
  EXPECT_TRUE(codici(QDate(2020, 12, 31)).contains(QStringLiteral("N6")));
  EXPECT_EQ(codici(QDate(2020, 12, 31)).size(), 25);
  // One day later the list is shorter by exactly three entries, 25 − 3 = 22: the generic N2, N3
  // and N6 are gone and their detailed codes remain.
  const QStringList dopo = codici(QDate(2021, 1, 1));
  EXPECT_EQ(dopo.size(), 22);
  for (const char* c : {"N2", "N3", "N6"}) EXPECT_FALSE(dopo.contains(QLatin1String(c))) << c;
  EXPECT_TRUE(dopo.contains(QStringLiteral("N6.9")));
}

TEST_P(Dialoghi, StampaSuDuePagine) {
  QTemporaryDir temp;
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA1 = 'Studio Tecnico Prova'"));
  // On an empty table the UPDATE above changes no row, so the heading is inserted in that case.
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Prova')"));
  // Seventy extra rows push the table past one page; RITACCONTO alternates so that both values get
  // printed.
  for (int i = 1; i <= 70; ++i)
    esegui(QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, RITACCONTO) VALUES (?, ?, 0, ?)"),
           {QStringLiteral("X%1").arg(i), QStringLiteral("Codice di prova %1").arg(i), i % 2 == 0});
  report::Documento doc;
  QString e;
  ASSERT_TRUE(DisegnaTabellaCodIVA(dati(), &doc, &e)) << e.toStdString();
  const QString pdfFile = temp.filePath(QStringLiteral("Tabella Codici IVA.PDF"));
  ASSERT_TRUE(report::salvaPdf(doc, pdfFile, &e)) << e.toStdString();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(pdfFile));
  ASSERT_EQ(pdf.numeroPagine(), 2);
  for (int p = 1; p <= 2; ++p) {
    const QString t = pdf.testoPagina(p, pdf::FormaTesto::Semplice);
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 di 2").arg(p))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("Tabella Codici I.V.A."))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("Studio Tecnico Prova"))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("% I.V.A."))) << p;
  }
  const QString primo = pdf.testoPagina(1, pdf::FormaTesto::Semplice);
  EXPECT_TRUE(primo.contains(QStringLiteral("Escluso art.15/2")));
  // The last row added appears on page 2, so the page break has not cut off the tail.
  EXPECT_TRUE(pdf.testoPagina(2, pdf::FormaTesto::Semplice).contains(QStringLiteral("Codice di prova 70")));
  // Unlike the QTemporaryDir above, this folder is not removed at the end, so the page image can
  // be looked at after the run.
  QDir().mkpath(QDir::tempPath() + QStringLiteral("/quorlen-contabilita"));
  EXPECT_TRUE(pdf.immaginePagina(1, 60).save(QDir::tempPath() + QStringLiteral("/quorlen-contabilita/stampa-codici-iva.png")));
}

QUORLEN_SU_OGNI_MOTORE(Dialoghi);

}  // namespace
