// The valuation workbook of the practice form, on both engines, driven by the form's
// action and read back from its file; the zone's OMI quotations, the worksheet's rows
// and the property export's files as routines; the valuation's figures worked by
// hand. (The valuation's pop-up prints from the main window: TestPercorsoPerizia.)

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
    ChiudiSessioniOMI();
    StampePratica::TearDown();
  }
};

// The worksheet's rows as read for its print: rooms, hectares, nothing to measure, a
// share over 0. (The print itself, from the properties page: TestPercorsoImmobili.)
TEST_P(StampeImmobili, RigheDelBrogliaccio) {
  const qint64 id = pratica(-8, QStringLiteral("Divisione ereditaria"));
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
  const QVector<RigaBrogliaccio> righe = RigheBrogliaccio(t);
  ASSERT_EQ(righe.size(), 3);
  EXPECT_EQ(righe[0].consistenza, QStringLiteral("5,5"));
  EXPECT_EQ(righe[0].quota, QStringLiteral("1/2"));
  EXPECT_EQ(righe[1].consistenza, QStringLiteral("0,4512"));
  EXPECT_EQ(righe[2].consistenza, QString());
  EXPECT_EQ(righe[1].quota, QStringLiteral("3/1"));
  EXPECT_EQ(righe[1].rendita, QStringLiteral("84,50"));
}

TEST_P(StampeImmobili, CalcoloDelValoreNormaleInUnaCartella) {
  const qint64 id = pratica(-8, QStringLiteral("Stima immobili"));
  esegui(QStringLiteral("UPDATE PRATICHE SET COMUNEIMMOBILE = 'Roma', SEMESTRESTIMA = '2020.02', FASCIAZONASTIMA = 'RM00012' "
                        "WHERE IDUNICO = ?"),
         {id});
  {
    db::Session* zone = SessioneSemestreOMI(CartellaSemestreOMI(QStringLiteral("2020.02")));
    ASSERT_TRUE(zone);
    ASSERT_TRUE(zone->execute(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES "
                                             "('H501', 'RM00012', 'Centrale/PRATI')")));
  }
  const auto immobile = [&](int ordine, const char* cat, const char* tipologia, const char* stato, double min, double max,
                            double sup, int piano, double cc, double valore) {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATEGORIA, OMITIPOLOGIA, OMISTATO, OMIVALMIN, OMIVALMAX, "
                             "OMISUPMQ, OMIPIANO, OMICOEFFCORRETTIVO, OMIVALORE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, ordine, QLatin1String(cat), QLatin1String(tipologia), QLatin1String(stato), min, max, sup, piano, cc, valore});
  };
  // A/2 100 m² floor 4: K (0.5 + 1.5) / 4 = 0.5, 1000 + 400 x 0.5 = 1200, x 100.
  immobile(1, "A/2", "Abitazioni civili", "NORMALE", 1000, 1400, 100, 4, 1, 120000);
  // A/10 without a minimum: (0 + 2100) / 2 = 1050, x 50.
  immobile(2, "A/10", "Uffici", "OTTIMO", 0, 2100, 50, 3, 1, 52500);
  // A garage without a type: left out, also of the total.
  immobile(3, "C/6", "", "", 500, 700, 15, 1, 1, 9000);
  // A/3 80 m² ground floor, coefficient 1.1: K (0.5 + 0.6) / 4 = 0.275, 1055 x 1.1 = 1160.5, x 80.
  immobile(4, "A/3", "Abitazioni di tipo economico", "NORMALE", 1000, 1200, 80, 2, 1.1, 92840);
  TPraticaForm& f = *apriPratica(id).form;
  f.mostraPagina(P::Perizia);
  const int righeForm = f.TableIMMOBILI.recordCount();
  f.menuPagina();
  azione(f, A::ESPORTAOMIEXCEL);
  ASSERT_EQ(uscita->aperti.size(), 1) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  EXPECT_TRUE(uscita->aperti[0].endsWith(QStringLiteral("/CalcoloOmi.XLSX")));
  EXPECT_EQ(f.TableIMMOBILI.recordCount(), righeForm);

  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(uscita->aperti[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Calcolo del valore normale"));
  auto cella = [&c](int r, int k) { return c.testo(r, k); };
  EXPECT_EQ(cella(0, 0), QStringLiteral("Comune:"));
  EXPECT_EQ(cella(0, 1), QStringLiteral("Roma (RM)"));
  EXPECT_EQ(cella(1, 1), QStringLiteral("Centrale/PRATI"));
  // The first property: headings, figures, its four lines.
  EXPECT_EQ(cella(3, 1), QStringLiteral("Cat."));
  EXPECT_EQ(cella(3, 8), QStringLiteral("Valore stima"));
  EXPECT_EQ(cella(4, 0), QStringLiteral("1"));
  EXPECT_EQ(cella(4, 4), QStringLiteral("€ 1000"));
  EXPECT_EQ(cella(4, 7), QStringLiteral("Intermedio"));
  EXPECT_EQ(cella(4, 8), QStringLiteral("€ 120000"));
  EXPECT_EQ(cella(5, 1), QStringLiteral("K = ( 0,50 + 3 x 0,50 ) / 4 = 0,5"));
  EXPECT_EQ(cella(6, 1), QStringLiteral("Valore normale unitario = 1.000,00 + ( 1.400,00 - 1.000,00 ) x 0,5 = 1.200,00"));
  EXPECT_EQ(cella(7, 1), QString());
  EXPECT_EQ(cella(8, 1), QStringLiteral("Valore normale = 1.200,00 x 100"));
  // The office: "€ " alone for its zero minimum, no factor line, the mid value.
  EXPECT_EQ(cella(11, 4), QStringLiteral("€ "));
  EXPECT_EQ(cella(12, 1), QString());
  EXPECT_EQ(cella(13, 1), QStringLiteral("Valore normale unitario = ( 0,00 + 2.100,00 ) / 2 = 1.050,00"));
  // The economic dwelling after it, the garage skipped: K and "CC globale" side by side.
  EXPECT_EQ(cella(18, 0), QStringLiteral("3"));
  EXPECT_EQ(cella(18, 1), QStringLiteral("A/3"));
  EXPECT_EQ(cella(19, 1), QStringLiteral("K = ( 0,50 + 3 x 0,20 ) / 4 = 0,275"));
  EXPECT_EQ(cella(19, 4), QStringLiteral("CC globale = 1,1"));
  EXPECT_EQ(cella(21, 1), QStringLiteral("Valore normale unitario corretto = 1.055,00 x 1,1 = 1.160,50"));
  // 120000 + 52500 + 92840.
  EXPECT_EQ(cella(24, 7), QStringLiteral("TOTALE"));
  EXPECT_EQ(cella(24, 8), QStringLiteral("€ 265340"));
  const QVector<QRect> unioni = c.unioni();
  for (const QRect& u : {QRect(QPoint(1, 0), QPoint(8, 0)), QRect(QPoint(0, 4), QPoint(0, 8)), QRect(QPoint(8, 4), QPoint(8, 8)),
                         QRect(QPoint(1, 5), QPoint(7, 5)), QRect(QPoint(1, 19), QPoint(3, 19)), QRect(QPoint(4, 19), QPoint(7, 19))})
    EXPECT_TRUE(unioni.contains(u)) << u.x() << "," << u.y() << " " << u.right() << "," << u.bottom();
  EXPECT_EQ(c.ultimaRiga(), 24);

  // No property with a type: the two title rows only.
  esegui(QStringLiteral("UPDATE IMMOBILI SET OMITIPOLOGIA = '' WHERE IDPRATICA = ?"), {id});
  f.aggiornaTabella(f.TableIMMOBILI);
  uscita->aperti.clear();
  azione(f, A::ESPORTAOMIEXCEL);
  ASSERT_EQ(uscita->aperti.size(), 1);
  sheet::CartellaXlsx vuota;
  ASSERT_TRUE(vuota.apri(uscita->aperti[0]));
  EXPECT_EQ(vuota.ultimaRiga(), 1);
}

// The text document of the export: one table per municipality, land on a page of its
// own. (The workbook and the document from the properties page: TestPercorsoImmobili.)
TEST_P(StampeImmobili, DocumentoImmobiliPerCatastoEComune) {
  QVector<RigaEsportata> righe = {
      {QStringLiteral("CF"), QStringLiteral("FANO"), 1},
      {QStringLiteral("CF"), QStringLiteral("PESARO"), 2},
      {QStringLiteral("CT"), QStringLiteral("FANO"), 3},
  };
  righe[0].vani = QStringLiteral("5");
  shared::SuperficieTesto documento;
  ASSERT_TRUE(ScriviDocumentoImmobili(righe, documento));
  int tabelle = 0, interruzioni = 0;
  for (QTextBlock b = documento.documento.body().begin(); b.isValid(); b = b.next())
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++interruzioni;
  for (int i = 1; i <= documento.documento.lastTableId(); ++i)
    if (documento.documento.table(i)) ++tabelle;
  EXPECT_EQ(tabelle, 3);
  EXPECT_EQ(interruzioni, 1);
  const QString testo = documento.documento.body().toPlainText();
  EXPECT_TRUE(testo.contains(QStringLiteral("COMUNE DI PESARO (CATASTO FABBRICATI)")));
  EXPECT_TRUE(testo.contains(QStringLiteral("5 vani")));
  EXPECT_TRUE(testo.indexOf(QStringLiteral("(CATASTO TERRENI)")) > testo.indexOf(QStringLiteral("PESARO")));
}

TEST_P(StampeImmobili, QuotazioniOMIDellaZona) {
  QTemporaryDir comune;
  shared::CommonPath = comune.path();
  // The local copy of the semester: the zone with 70 rows, another zone with one.
  db::Session* fonte = SessioneSemestreOMI(CartellaLocaleOMI(QStringLiteral("2017.02")));
  ASSERT_TRUE(fonte);
  ASSERT_TRUE(fonte->execute(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES "
                                            "('G479', 'G479B1', 'Centrale/CENTRO STORICO')")));
  for (int i = 0; i < 70; ++i)
    ASSERT_TRUE(fonte->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                              "VALUES ('G479B1', 1, ?, 'NORMALE', ?, ?)"),
                               {QStringLiteral("%1").arg(i % 19 + 1, 2, 10, QLatin1Char('0')), 1250.0 + i, 1800.0 + i}));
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
  for (int pagina = 1; pagina <= 2; ++pagina) {
    const QString t = pdf.testoPagina(pagina, pdf::FormaTesto::Semplice);
    for (const char* atteso : {"COMUNE DI PESARO", "ZONA Centrale/CENTRO STORICO", "QUOTAZIONI OMI - 2° SEMESTRE 2017", "TIPOLOGIA", "MAX",
                               "«Agenzia delle Entrate - Osservatorio del Mercato Immobiliare»"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << pagina << " " << atteso << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 di 2").arg(pagina)));
  }
  const QString tutto = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(tutto.contains(QStringLiteral("ABITAZIONI CIVILI")));
  EXPECT_TRUE(tutto.contains(QStringLiteral("1.250")));
  EXPECT_TRUE(tutto.contains(QStringLiteral("1.869")));  // the zone's last maximum
  EXPECT_FALSE(tutto.contains(QStringLiteral("9.999")));  // another zone's

  // A semester without a local copy: one page of headings and footer.
  const QString vuoto = uscita->cartella.filePath(QStringLiteral("Quotazioni OMI 2018.PDF"));
  ASSERT_TRUE(StampaQuotazioniOMIPdf(LeggiQuotazioniOMI(QStringLiteral("Pesaro"), QStringLiteral("2018.01"), QStringLiteral("G479B1")),
                                     vuoto, &e))
      << e.toStdString();
  ASSERT_TRUE(pdf.apri(vuoto));
  EXPECT_EQ(pdf.numeroPagine(), 1);
  const QString sola = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(sola.contains(QStringLiteral("QUOTAZIONI OMI - 1° SEMESTRE 2018")));
  EXPECT_FALSE(sola.contains(QStringLiteral("NORMALE")));
  shared::CommonPath.clear();
}

TEST_P(StampeImmobili, EsportazioneDelleRigheDiUnaVisura) {
  // The extract's rows as the import keeps them, in a memory table.
  auto campo = [](const char* n, char tipo, int dim = 0) { return db::FieldDef{QLatin1String(n), QLatin1Char(tipo), dim}; };
  db::TableDef d;
  d.name = QStringLiteral("VISUREPROVA");
  d.fields = {campo("IDUNICO", '+'),      campo("CATASTO", 'A', 2),  campo("COMUNE", 'A', 40),   campo("FOGLIO", 'A', 4),
              campo("MAPPALE", 'A', 8),   campo("CATEGORIA", 'A', 5), campo("CONSISTENZA", 'A', 20), campo("RENDITA", '$'),
              campo("DIVENDO", 'I'),      campo("DIVORE", 'I'),      campo("DIRITTO", 'A', 40)};
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true}};
  ASSERT_TRUE(dati().createMemoryTable(d));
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
  const QString scritto = EseguiEsportaImmobiliExcelWord(visura, true, 1);
  ASSERT_FALSE(scritto.isEmpty()) << shared::RisponditoreMessaggi::testi().join('|').toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(scritto));
  // The building: its rooms as read, no unit; value 1000 x 1.05 x 120 x 1/2.
  EXPECT_EQ(c.testo(3, 9), QStringLiteral("5,5"));
  EXPECT_DOUBLE_EQ(c.valore(3, 12).toDouble(), 63000);
  // The land: the digits of its consistency as square metres; 100 x 1.25 x 90.
  ASSERT_TRUE(c.setFoglioCorrente(1));
  EXPECT_DOUBLE_EQ(c.valore(3, 7).toDouble(), 1234);
  EXPECT_DOUBLE_EQ(c.valore(3, 11).toDouble(), 11250);
  dati().dropMemoryTable(d.name);
}

QUORLEN_SU_OGNI_MOTORE(StampeImmobili);

}  // namespace
}  // namespace prova
