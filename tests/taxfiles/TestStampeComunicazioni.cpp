// The prints of the annual communications read back from their PDF files. The 2016
// summary: the first page alone when neither format is chosen, a cancellation's kind,
// every frame with rows on a page of its own, unselected rows printed, zero amounts
// blank. The 2012 list: three pages when empty, the company's labels, an empty tax.
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Globali.h"
#include "taxfiles/StampaNuovoSpesometro.h"
#include "taxfiles/StampaSpesometro.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using taxfiles::FrontespizioNSP00;
using taxfiles::RigaNSP00;

// The texts of a print's pages, each on one line; `orizzontale`: the pages must be landscape.
QStringList testiPagine(const QString& file, const QString& nome, const QString& errore, bool orizzontale = false) {
  // EXPECT_ and not ASSERT_, since gtest's fatal macros need a function returning void and this
  // one returns the texts. A wrong name or a file that will not open is noted and the reading goes
  // on, so the callers check the size of the list before they index it.
  EXPECT_EQ(QFileInfo(file).fileName(), nome) << errore.toStdString();
  pdf::TestoPdf t;
  QString e;
  EXPECT_TRUE(t.apri(file, &e)) << e.toStdString();
  QStringList l;
  // The reader numbers pages from 1 and the list counts from 0: page 1 ends up in p[0], page 4 in
  // p[3].
  for (int p = 1; p <= t.numeroPagine(); ++p) {
    if (orizzontale) {
      EXPECT_GT(t.dimensionePagina(p).width(), t.dimensionePagina(p).height()) << p;
    }
    // simplified() turns line breaks and runs of blanks into one blank, so an expected text may
    // run over what were separate lines, or join a label to the one that follows it.
    l << t.testoPagina(p, pdf::FormaTesto::Semplice).simplified();
  }
  return l;
}

// The summary's fixture. The front page's values start as those of a natural person; a test
// changes `f` first and then calls pagine(), which prints whatever `f` holds at that moment.
class RiepilogoNSP00 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    // TempPath is a global and the print is looked for under a fixed file name. gtest builds a new
    // fixture for each test, so every test prints into a directory of its own, which goes away
    // with the fixture.
    shared::TempPath = cartella.path();
    f.valori = {{QStringLiteral("ANNO"), QStringLiteral("2016")},
                {QStringLiteral("TIPOLOGIA"), QStringLiteral("O")},
                {QStringLiteral("CONTRIBUENTE-COGNOME"), QStringLiteral("Bertoni")},
                {QStringLiteral("CONTRIBUENTE-NATURA"), QStringLiteral("F")},
                {QStringLiteral("CONTRIBUENTE-CODFIS"), QStringLiteral("BRTMRC68E14E463R")}};
  }
  // The printed pages' texts.
  QStringList pagine(const QVector<RigaNSP00>& aggregati, const QVector<RigaNSP00>& analitici) {
    QString e;
    // Only the first list holds aggregated rows and only the second analytic ones; which of them
    // is printed depends on the flags in `f`, not on which list has rows.
    const QString file = taxfiles::ScriviRiepilogoNSP00(QStringLiteral("Studio Bertoni"), f, aggregati, analitici, &e);
    return testiPagine(file, QStringLiteral("Nuovo spesometro.PDF"), e);
  }
  QTemporaryDir cartella;
  FrontespizioNSP00 f;
};

// A row of 100.00 is handed over while `f` keeps its default flags, so the single page shows that
// rows alone do not bring out a frame.
TEST_F(RiepilogoNSP00, SenzaFormatoSoloIlFrontespizio) {
  // Replaces the "O" of SetUp: kind "N" is the one printed as "Annulamento".
  f.valori.insert(QStringLiteral("TIPOLOGIA"), QStringLiteral("N"));
  const RigaNSP00 fe{{QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("IMPORTO"), 100.0}};
  const QStringList p = pagine({}, {fe});
  ASSERT_EQ(p.size(), 1);
  EXPECT_TRUE(p[0].contains(QStringLiteral("RIEPILOGO SPESOMETRO"))) << p[0].toStdString();
  EXPECT_TRUE(p[0].contains(QStringLiteral("Studio Bertoni")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("Tipo comunicazione: Annulamento")));
  // The front page puts the taxpayer's name in capitals; a row's name keeps its case, as "Sartori"
  // does in the next test.
  EXPECT_TRUE(p[0].contains(QStringLiteral("Cognome/Denominazione: BERTONI")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("Natura: PERSONA FISICA")));
  EXPECT_FALSE(p[0].contains(QStringLiteral("DATI DEL SOGGETTO INTERMEDIARIO")));
  EXPECT_FALSE(p[0].contains(QStringLiteral("FATTURE EMESSE")));
  // Printing again replaces the file of the same name.
  EXPECT_EQ(pagine({}, {}).size(), 1);
}

// Analytic format with an intermediary: one front page, then one page for each of the three kinds
// that have a row.
TEST_F(RiepilogoNSP00, OgniQuadroSuUnaPaginaConLeRigheNonSelezionate) {
  f.datiAnalitici = true;
  f.intermediario = true;
  f.valori.insert(QStringLiteral("INTERMEDIARIO-CODFIS"), QStringLiteral("01234567890"));
  // The rows share one counterparty, date and NOLEGGIO and differ only in kind, selection and
  // amounts, so what differs between the pages comes from those or from the frame's own layout.
  auto riga = [](const char* tipo, bool selezionato, double importo, double imposta) {
    return RigaNSP00{{QStringLiteral("TIPO"), QLatin1String(tipo)}, {QStringLiteral("SELEZIONATO"), selezionato},
                     {QStringLiteral("CODFIS"), QStringLiteral("FBBLBT66R45G273L")}, {QStringLiteral("IMPORTO"), importo},
                     {QStringLiteral("IMPOSTA"), imposta}, {QStringLiteral("DATADOC"), QDate(2016, 3, 15)},
                     {QStringLiteral("NOLEGGIO"), QStringLiteral("B")}, {QStringLiteral("COGNOME"), QStringLiteral("Sartori")}};
  };
  // An aggregated row is not printed: the format is analytic.
  const RigaNSP00 fa{{QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("CODFIS"), QStringLiteral("AGGREGATO")}};
  // Kinds 1, 2 and 7 land on p[1], p[2] and p[3] after the front page, four pages in all; kinds
  // without rows take none. The kind 1 row is the unselected one and has zero tax, so p[1] checks
  // both cases.
  const QStringList p = pagine({fa}, {riga("1", false, 1234.5, 0), riga("2", true, 86, 18.92), riga("7", true, 50, 11)});
  ASSERT_EQ(p.size(), 4);
  EXPECT_TRUE(p[0].contains(QStringLiteral("DATI DEL SOGGETTO INTERMEDIARIO")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("Codice fiscale: 01234567890")));
  EXPECT_TRUE(p[1].contains(QStringLiteral("DATI ANALITICI FATTURE EMESSE"))) << p[1].toStdString();
  EXPECT_TRUE(p[1].contains(QStringLiteral("C.F.: FBBLBT66R45G273L")));
  EXPECT_TRUE(p[1].contains(QStringLiteral("Data documento: 15/03/2016")));
  EXPECT_TRUE(p[1].contains(QStringLiteral("Importo: 1.234,50")));
  EXPECT_TRUE(p[1].contains(QStringLiteral("Imposta: Documento")));  // zero: nothing after the label
  // Code "B" is printed in words. The kind 7 row carries the same code, but its frame has no such
  // box, hence the missing label on p[3].
  EXPECT_TRUE(p[1].contains(QStringLiteral("Noleggio: Caravan")));
  EXPECT_TRUE(p[2].contains(QStringLiteral("FATTURE RICEVUTE")));
  EXPECT_TRUE(p[2].contains(QStringLiteral("Imposta: 18,92")));
  EXPECT_TRUE(p[3].contains(QStringLiteral("ALTRI QUADRI ACQUISTI DA OPERATORI DI SAN MARINO"))) << p[3].toStdString();
  EXPECT_TRUE(p[3].contains(QStringLiteral("Cognome/Denominazione: Sartori")));
  EXPECT_FALSE(p[3].contains(QStringLiteral("Noleggio:")));
  for (const QString& t : p) EXPECT_FALSE(t.contains(QStringLiteral("AGGREGATO")));
  EXPECT_TRUE(p[3].contains(QStringLiteral("Pagina 4 di 4")));
}

}  // namespace

namespace {

// The 2012 list: a page per kind with its headings, the taxpayer's boxes on each.
class StampaSpesometro : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    shared::TempPath = cartella.path();
  }
  QStringList pagine(const taxfiles::ContribuenteART21& c, const QVector<taxfiles::OperazioneART21>& ops) {
    QString e;
    const QString file = taxfiles::ScriviStampaSpesometro(QStringLiteral("Studio Bertoni"), c, ops, &e);
    // The last argument asks for landscape pages, checked page by page.
    return testiPagine(file, QStringLiteral("Spesometro.PDF"), e, true);
  }
  QTemporaryDir cartella;
};

TEST_F(StampaSpesometro, SenzaOperazioniTrePagineConLeIntestazioni) {
  taxfiles::ContribuenteART21 c;
  c.tipo = QStringLiteral("F");
  c.cognome = QStringLiteral("Bertoni");
  c.nome = QStringLiteral("Marco");
  c.codfis = QStringLiteral("BRTMRC68E14E463R");
  const QStringList p = pagine(c, {});
  ASSERT_EQ(p.size(), 3);
  // The three kinds differ in columns: the first has no document number, and only the third has a
  // tax column. The position in this array is the page's position in the print.
  const char* const intestazioni[] = {"Codice fiscale Data Modalità di pagamento Importo",
                                      "Partita IVA Data Numero Modalità di pagamento Importo Tipologia operazione",
                                      "Ragione sociale Data Numero Modalità di pagamento Importo Imposta Tipologia operazione"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(p[i].contains(QStringLiteral("ELENCO OPERAZIONI I.V.A."))) << p[i].toStdString();
    EXPECT_TRUE(p[i].contains(QStringLiteral("DATI DEL CONTRIBUENTE")));
    // Blanks are removed from the page before comparing, so the check holds whether or not the gap
    // between label and value is read as one.
    EXPECT_TRUE(QString(p[i]).remove(QLatin1Char(' ')).contains(QStringLiteral("COGNOME:Bertoni")));
    EXPECT_TRUE(p[i].contains(QString::fromUtf8(intestazioni[i]))) << i;
    EXPECT_TRUE(p[i].contains(QStringLiteral("Pagina %1 di 3").arg(i + 1)));
  }
}

// A taxpayer of type "G" with one operation of kind "3", whose tax is left unset.
TEST_F(StampaSpesometro, SocietaEImpostaZeroVuota) {
  taxfiles::ContribuenteART21 c;
  c.tipo = QStringLiteral("G");
  c.ragsoc = QStringLiteral("Studio Tecnico Associato");
  c.lsedeleg = QStringLiteral("La Spezia");
  c.psedeleg = QStringLiteral("SP");
  taxfiles::OperazioneART21 estero;
  estero.dettaglio = QStringLiteral("3");
  estero.ragioneSociale = QStringLiteral("Alpen GmbH");
  estero.data = QDate(2012, 5, 2);
  estero.numeroFattura = QStringLiteral("7");
  estero.importo = 4250;
  estero.tipoPagamento = QStringLiteral("1");
  const QStringList p = pagine(c, {estero});
  // The kinds without operations keep their pages: one operation still gives three, and it is
  // looked for on the third.
  ASSERT_EQ(p.size(), 3);
  // Labels and values are apart by a small gap the text reading may not see as a blank.
  const QString compatto = QString(p[0]).remove(QLatin1Char(' '));
  EXPECT_TRUE(compatto.contains(QStringLiteral("RAGIONESOCIALE:StudioTecnicoAssociato"))) << p[0].toStdString();
  EXPECT_TRUE(compatto.contains(QStringLiteral("SEDELEGALE:LaSpezia(SP)")));
  EXPECT_FALSE(p[0].contains(QStringLiteral("DATA DI NASCITA")));
  // The texts follow the columns' order. Between 4.250,00 and the operation's type the tax column
  // would show a figure; the two meet directly because a zero tax is left blank. Payment code "1"
  // reads "Importo non frazionato".
  EXPECT_TRUE(p[2].contains(QStringLiteral("Alpen GmbH 02/05/2012 7 Importo non frazionato 4.250,00 Cessione e/o prestazione")))
      << p[2].toStdString();
}

}  // namespace
