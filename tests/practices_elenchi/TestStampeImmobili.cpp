// The zone's OMI quotations, the worksheet's rows and the property export's files as
// routines, on both engines. (The valuation's workbook from its page's pop-up:
// TestPercorsoStampePerizia.cpp; the pop-up's other prints: TestPercorsoPerizia.)

#include "FileStampati.h"

#include "cadastre/ValoriOMI.h"
#include "platform/db/Session.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/AccessoDati.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/economia/StampePratica.h"
#include "practices/economia/ZoneOMI.h"
#include "practices/elenchi/RegistraStampe.h"
#include "practices/elenchi/EsportaImmobili.h"
#include "practices/elenchi/StampaBrogliaccio.h"
#include "practices/elenchi/StampaQuotazioneOMI.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QTextBlock>
#include <QTextTable>

using namespace practices;

namespace prova {
namespace {

using A = AzionePratica;
using P = PaginaPratica;

class StampeImmobili : public StampePratica {
 protected:
  void SetUp() override {
    StampePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraStampePratica();
    registraStampeFissePratica();
    cadastre::registraServizi();
  }
  void TearDown() override {
    shared::ServiziAree::catasto() = {};
    // SessioneSemestreOMI hands out a session that the test does not own; closing the sessions
    // here keeps the next test from finding one tied to this test's temporary folder.
    ChiudiSessioniOMI();
    StampePratica::TearDown();
  }
};

// The worksheet's rows as read for its print: rooms, hectares, nothing to measure, a
// share over 0. (The print itself, from the properties page: TestPercorsoImmobili.)
TEST_P(StampeImmobili, RigheDelBrogliaccio) {
  const qint64 id = pratica(-8, QStringLiteral("Divisione ereditaria"));
  // Writes one property; the order number doubles as its subordinate, so the rows differ even
  // though sheet and parcel are the same. An empty QVariant is stored as NULL, which means no
  // measure at all, not a measure of zero.
  const auto immobile = [&](int ordine, const char* cat, const QVariant& vani, const QVariant& ettari, double rendita,
                            int divendo, int divore, double valore) {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, COMUNE, SEZIONE, FOGLIO, MAPPALE, SUB, UBICAZIONE, "
                             "CATEGORIA, CLASSE, VANI, ETTARI, RENDITA, DIVENDO, DIVORE, VALORE) "
                             "VALUES (?, ?, 'PESARO', '', '12', '345', ?, 'VIA ROMA 1', ?, '2', ?, ?, ?, ?, ?, ?)"),
              {id, ordine, QString::number(ordine), QLatin1String(cat), vani, ettari, rendita, divendo, divore, valore});
  };
  immobile(1, "A/2", 5.5, QVariant(), 1237.82, 1, 2, 155965.32);
  immobile(2, "", QVariant(), 0.4512, 84.5, 3, 0, 21000);
  immobile(3, "C/6", QVariant(), QVariant(), 0, 1, 1, 0);
  db::Table t;
  apri(t, "IMMOBILI");
  // The indexes below count on the rows coming back in the order 1, 2, 3 in which they were
  // numbered.
  const QVector<RigaBrogliaccio> righe = RigheBrogliaccio(t);
  ASSERT_EQ(righe.size(), 3);
  // The consistency takes the rooms when there are any, otherwise the hectares with their four
  // decimals, and stays empty when both are missing.
  EXPECT_EQ(righe[0].consistenza, QStringLiteral("5,5"));
  EXPECT_EQ(righe[0].quota, QStringLiteral("1/2"));
  EXPECT_EQ(righe[1].consistenza, QStringLiteral("0,4512"));
  EXPECT_EQ(righe[2].consistenza, QString());
  // A divisor of 0 is printed as 1, so 3 over 0 reads 3/1 and the share never shows a zero below
  // the line.
  EXPECT_EQ(righe[1].quota, QStringLiteral("3/1"));
  EXPECT_EQ(righe[1].rendita, QStringLiteral("84,50"));
}

// The text document of the export: one table per municipality, land on a page of its
// own. (The workbook and the document from the properties page: TestPercorsoImmobili.)
TEST_P(StampeImmobili, DocumentoImmobiliPerCatastoEComune) {
  // The rows arrive already ordered by register and municipality. FANO is in both registers, so
  // grouping by municipality alone would give two tables where three are expected.
  QVector<RigaEsportata> righe = {
      {QStringLiteral("CF"), QStringLiteral("FANO"), 1},
      {QStringLiteral("CF"), QStringLiteral("PESARO"), 2},
      {QStringLiteral("CT"), QStringLiteral("FANO"), 3},
  };
  righe[0].vani = QStringLiteral("5");
  shared::SuperficieTesto documento;
  ASSERT_TRUE(ScriviDocumentoImmobili(righe, documento));
  int tabelle = 0, interruzioni = 0;
  // The break is read from the format of the blocks, without laying out pages. Only the passage
  // from buildings to land may carry one; the passage from FANO to PESARO must not.
  for (QTextBlock b = documento.documento.body().begin(); b.isValid(); b = b.next())
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++interruzioni;
  // Table numbers start at 1, and a number may have no table behind it, hence the null check
  // before counting.
  for (int i = 1; i <= documento.documento.lastTableId(); ++i)
    if (documento.documento.table(i)) ++tabelle;
  EXPECT_EQ(tabelle, 3);
  EXPECT_EQ(interruzioni, 1);
  const QString testo = documento.documento.body().toPlainText();
  EXPECT_TRUE(testo.contains(QStringLiteral("COMUNE DI PESARO (CATASTO FABBRICATI)")));
  EXPECT_TRUE(testo.contains(QStringLiteral("5 vani")));
  // A missing text gives -1, which would make this comparison pass if PESARO were absent; the
  // check on its heading above rules that out.
  EXPECT_TRUE(testo.indexOf(QStringLiteral("(CATASTO TERRENI)")) > testo.indexOf(QStringLiteral("PESARO")));
}

TEST_P(StampeImmobili, QuotazioniOMIDellaZona) {
  QTemporaryDir comune;
  // The shared path is global, so it is pointed at a temporary folder before the semester's local
  // copy is asked for.
  shared::CommonPath = comune.path();
  // The local copy of the semester: the zone with 70 rows, another zone with one.
  db::Session* fonte = SessioneSemestreOMI(CartellaLocaleOMI(QStringLiteral("2017.02")));
  ASSERT_TRUE(fonte);
  ASSERT_TRUE(fonte->execute(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES "
                                            "('G479', 'G479B1', 'Centrale/CENTRO STORICO')")));
  // The type codes run from 01 to 19 and start again, so row 19 is 01 once more. The minimum and
  // maximum rise with the row, up to 1319 and 1869, which makes each row recognisable by its
  // amounts.
  for (int i = 0; i < 70; ++i)
    ASSERT_TRUE(fonte->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                              "VALUES ('G479B1', 1, ?, 'NORMALE', ?, ?)"),
                               {QStringLiteral("%1").arg(i % 19 + 1, 2, 10, QLatin1Char('0')), 1250.0 + i, 1800.0 + i}));
  // The figure 9999 is beyond the range of the other rows, so finding it in the print would mean
  // that the zone filter had failed.
  ASSERT_TRUE(fonte->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                            "VALUES ('G479C1', 1, '01', 'OTTIMO', 9999, 9999)")));
  // A valuation in Pesaro, the semester 2017.02, the zone G479B1.
  const QString zona = uscita->cartella.filePath(QStringLiteral("Quotazioni OMI.PDF"));
  QString e;
  ASSERT_TRUE(StampaQuotazioniOMIPdf(LeggiQuotazioniOMI(QStringLiteral("Pesaro"), QStringLiteral("2017.02"), QStringLiteral("G479B1")),
                                     zona, &e))
      << e.toStdString();
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(zona));
  pdf.immaginePagina(2, 70).save(cartellaSchermate() + QStringLiteral("/quotazioni-omi-2.png"));
  ASSERT_EQ(pdf.numeroPagine(), 2);
  // Each page is read by itself: the text of the whole document would satisfy these checks even if
  // headings and footer were on one page only.
  for (int pagina = 1; pagina <= 2; ++pagina) {
    const QString t = pdf.testoPagina(pagina, pdf::FormaTesto::Semplice);
    // The semester's key is turned into words: 2017.02 gives 2° SEMESTRE 2017.
    for (const char* atteso : {"COMUNE DI PESARO", "ZONA Centrale/CENTRO STORICO", "QUOTAZIONI OMI - 2° SEMESTRE 2017", "TIPOLOGIA", "MAX",
                               "«Agenzia delle Entrate - Osservatorio del Mercato Immobiliare»"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << pagina << " " << atteso << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 di 2").arg(pagina)));
  }
  const QString tutto = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(tutto.contains(QStringLiteral("ABITAZIONI CIVILI")));
  EXPECT_TRUE(tutto.contains(QStringLiteral("1.250")));
  // This is 1800 + 69, the maximum of the last row inserted: the list is not cut where the first
  // page ends.
  EXPECT_TRUE(tutto.contains(QStringLiteral("1.869")));  // the zone's last maximum
  EXPECT_FALSE(tutto.contains(QStringLiteral("9.999")));  // another zone's

  // A semester without a local copy: one page of headings and footer.
  const QString vuoto = uscita->cartella.filePath(QStringLiteral("Quotazioni OMI 2018.PDF"));
  // Missing data is not an error here: the reading gives no quotations and the print still
  // succeeds.
  ASSERT_TRUE(StampaQuotazioniOMIPdf(LeggiQuotazioniOMI(QStringLiteral("Pesaro"), QStringLiteral("2018.01"), QStringLiteral("G479B1")),
                                     vuoto, &e))
      << e.toStdString();
  ASSERT_TRUE(pdf.apri(vuoto));
  EXPECT_EQ(pdf.numeroPagine(), 1);
  const QString sola = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(sola.contains(QStringLiteral("QUOTAZIONI OMI - 1° SEMESTRE 2018")));
  // The rows inserted for the zone all have this state, so its absence shows that none of the
  // other semester's quotations slipped in.
  EXPECT_FALSE(sola.contains(QStringLiteral("NORMALE")));
  // The temporary folder is deleted when the test body ends, so the global path must not go on
  // naming it.
  shared::CommonPath.clear();
}

TEST_P(StampeImmobili, EsportazioneDelleRigheDiUnaVisura) {
  // The extract's rows as the import keeps them, in a memory table.
  auto campo = [](const char* n, char tipo, int dim = 0) { return db::FieldDef{QLatin1String(n), QLatin1Char(tipo), dim}; };
  db::TableDef d;
  d.name = QStringLiteral("VISUREPROVA");
  // The consistency is text here and there is no value column, so the export has to interpret the
  // first and compute the second. IDUNICO is left out of the INSERT below: the table numbers its
  // own rows.
  d.fields = {campo("IDUNICO", '+'),      campo("CATASTO", 'A', 2),  campo("COMUNE", 'A', 40),   campo("FOGLIO", 'A', 4),
              campo("MAPPALE", 'A', 8),   campo("CATEGORIA", 'A', 5), campo("CONSISTENZA", 'A', 20), campo("RENDITA", '$'),
              campo("DIVENDO", 'I'),      campo("DIVORE", 'I'),      campo("DIRITTO", 'A', 40)};
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true}};
  ASSERT_TRUE(dati().createMemoryTable(d));
  // SQL may know the memory table by another name than the one it was created with, so statements
  // use the name returned here.
  const QString nome = dati().memoryTableSql(d.name);
  for (const QVariantList& r :
       {QVariantList{"CF", "PESARO", "7", "101", "A/2", "5,5", 1000.0, 1, 2, QStringLiteral("PIENA PROPRIETA'")},
        QVariantList{"CT", "PESARO", "7", "102", "", "1.234", 100.0, 1, 1, QStringLiteral("PIENA PROPRIETA'")}})
    ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO ") + nome +
                                   QStringLiteral(" (CATASTO, COMUNE, FOGLIO, MAPPALE, CATEGORIA, CONSISTENZA, RENDITA, DIVENDO, DIVORE, "
                                                  "DIRITTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               r));
  db::Table visura;
  ASSERT_TRUE(shared::ApriTabellaMemoria(visura, d.name));
  // The last argument, 1, asks for the workbook. An empty path means that nothing was written, and
  // the messages collected then tell why.
  const QString scritto = EseguiEsportaImmobiliExcelWord(visura, true, 1);
  ASSERT_FALSE(scritto.isEmpty()) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(scritto));
  // The building: its rooms as read, no unit; value 1000 x 1.05 x 120 x 1/2.
  EXPECT_EQ(c.testo(3, 9), QStringLiteral("5,5"));
  // In steps: 1000 becomes 1050, then 126000, and the share of one half leaves 63000.
  EXPECT_DOUBLE_EQ(c.valore(3, 12).toDouble(), 63000);
  // The land: the digits of its consistency as square metres; 100 x 1.25 x 90.
  ASSERT_TRUE(c.setFoglioCorrente(1));
  // The dot in 1.234 separates thousands; read as a decimal point it would give little more than
  // one square metre.
  EXPECT_DOUBLE_EQ(c.valore(3, 7).toDouble(), 1234);
  // The land sheet has its value in column 11, one to the left of the buildings' sheet; with a
  // whole share, 125 x 90 stays 11250.
  EXPECT_DOUBLE_EQ(c.valore(3, 11).toDouble(), 11250);
  // The table was created in the session, not in this test's scope, so it is dropped explicitly.
  dati().dropMemoryTable(d.name);
}

QUORLEN_SU_OGNI_MOTORE(StampeImmobili);

}  // namespace
}  // namespace prova
