// The invoice-data communication on a studio's archive, second quarter of 2020:
// the tree built from the fee notes and purchases (contributions, merged and
// separated lines, split payment, reverse charge, the cash book), the DAT20 files
// compared element by element with hand-written ones and with the agency's schema,
// the anomalies and their report, the wizard's checks and the reader of a sent file.
#include "ArchivioContabile.h"

#include "platform/db/Table.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Alberi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/TabelleSistema.h"
#include "taxfiles/AnomalieDatiFatture.h"
#include "taxfiles/DatiFatture.h"
#include "taxfiles/FileDatiFatture.h"
#include "taxfiles/LetturaDatiFatture.h"
#include "taxfiles/SpesometroTrimestraleForm.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace {

using prova::costo;
using shared::RisponditoreMessaggi;
using taxfiles::DatiFatture;

// The schema and its catalogue are both located from the source-directory macro and are loaded
// together wherever a test validates, so moving the dat20 folder means changing these two
// constants.
const QString kSchemaDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/DatiFatturav2.0.xsd");
const QString kCatalogoDAT20 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/dat20/catalog.xml");

// Every element as "path=text" in document order (leaves only), whatever the indentation.
void appiattisci(const xml::Nodo& n, const QString& percorso, QStringList* righe) {
  // Only the local name enters the path, so n1:DatiFattura in a file and a DatiFattura without
  // prefix give the same line. Attributes are not recorded, and text standing beside child
  // elements is dropped, which is what makes indentation harmless. An element without children
  // gives a line even when it is empty. Children are visited in document order, so two documents
  // with the same elements in another order compare as different.
  const QString qui = percorso + QLatin1Char('/') + n.nomeLocale();
  const QList<xml::Nodo> figli = n.figli();
  if (figli.isEmpty()) righe->append(qui + QLatin1Char('=') + n.testo());
  for (const xml::Nodo& f : figli) appiattisci(f, qui, righe);
}
// The walk starts from an empty path, so each line begins with a slash and the root's name, as in
// /DatiFattura/ANN/IdFile=123456.
QStringList elementi(const xml::Documento& d) {
  QStringList r;
  appiattisci(d.radice(), {}, &r);
  return r;
}
// The hand-written text goes through the same reader and the same flattening as the generated
// document, so the two lists can be compared directly. A parse error is reported with EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value; the comparison that
// follows then fails as well.
QStringList elementi(const QByteArray& atteso) {
  xml::Documento d;
  QString e;
  EXPECT_TRUE(d.caricaDati(atteso, &e)) << e.toStdString();
  return elementi(d);
}

// Checks a document in memory against the DAT20 schema and, on failure, prints the collected
// errors followed by the document itself. The function returns void so that it can use ASSERT, but
// a fatal failure here ends only this function: the calling test goes on to its next line.
void valido(const xml::Documento& d) {
  xml::Schema s;
  QString e;
  // A schema that cannot be loaded stops the check here, so it is not mistaken for an invalid
  // document.
  ASSERT_TRUE(s.carica(kSchemaDAT20, &e, kCatalogoDAT20)) << e.toStdString();
  QList<xml::ErroreXml> errori;
  const bool ok = s.valida(d, &errori);
  QStringList t;
  for (const xml::ErroreXml& x : errori) t << x.testo();
  EXPECT_TRUE(ok) << t.join(QLatin1Char('\n')).toStdString() << "\n" << d.scrivi().toStdString();
}

// Fixture of the tests that need an archive. SetUp writes the studio, the customer and the
// supplier; a test then adds its documents, usually with trimestre, takes the working tables from
// tabelle and calls carica, which copies the period's documents into the tree. Rows of the archive
// changed after carica do not reach a tree already loaded, so the order of these calls matters.
class DatiFattureArchivio : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    // The base may have failed or skipped for this engine, and its return does not end this
    // function; the statements below need its archive, customer and supplier.
    if (HasFatalFailure() || IsSkipped()) return;
    // The first flag is the cash book: the cash-book test calls this again with true and passes
    // true to carica as well, and the two have to agree.
    parametri(false, false);
    ASSERT_TRUE(cartella.isValid());
    // TempPath is a global of the program, so it is set before a test makes a file. The tests look
    // for the generated files in this folder, which is removed together with the fixture.
    shared::TempPath = cartella.path();
    // The studio's letterhead as the first start leaves it: one row.
    if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES (?)"), {QStringLiteral("-")});
    // No WHERE is needed because the table holds a single row. These values come back in upper
    // case in the CedentePrestatoreDTE block that the DTE test expects, and the VAT number is part
    // of the generated file's name, so a change here must be carried over to those tests.
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET PIVA = ?, CODFIS = ?, NATURA = ?, COGNOME_RAGSOC = ?, NOME = ?, "
                          "SEDEINDIRIZZO = ?, SEDENCIVICO = ?, SEDECOMUNE = ?, SEDEPROVINCIA = ?, SEDECAP = ?, INTESTA1 = ?"),
           {QStringLiteral("01234567890"), QStringLiteral("VRDGPP70A01H501X"), QStringLiteral("PERSONA FISICA"),
            QStringLiteral("Verdi"), QStringLiteral("Giuseppe"), QStringLiteral("Via Roma"), QStringLiteral("1"),
            QStringLiteral("Roma"), QStringLiteral("RM"), QStringLiteral("00100"), QStringLiteral("Studio Verdi")});
    // The customer: an Italian natural person whose nation was never typed in.
    esegui(QStringLiteral("UPDATE SOGGETTI SET PIVA = ?, CODFIS = ?, NATURA = ?, IDIRES = ?, NCIVICODIRES = ?, CAPDIRES = ?, "
                          "LDIRES = ?, PDIRES = ?, NAZIONEDIRES = ? WHERE CODICE = ?"),
           {QString(), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("PERSONA FISICA"), QStringLiteral("Via Po"),
            QStringLiteral("5"), QStringLiteral("00198"), QStringLiteral("Roma"), QStringLiteral("RM"), QString(), cliente});
    // The supplier: a German company.
    esegui(QStringLiteral("UPDATE SOGGETTI SET PIVA = ?, NATURA = ?, ISEDELEG = ?, CAPSEDELEG = ?, LSEDELEG = ?, "
                          "PSEDELEG = ?, NAZIONESEDELEG = ? WHERE CODICE = ?"),
           {QStringLiteral("DE123456789"), QStringLiteral("PERSONA GIURIDICA"), QStringLiteral("Hauptstrasse 3"),
            QStringLiteral("10115"), QStringLiteral("Berlin"), QStringLiteral("EE"), QStringLiteral("GERMANIA"), fornitore});
  }

 public:
  // Creates the working tables on the archive's session and readies them for carica: first the
  // tables, then the lookup of the states' codes, then the header. The caller owns the result,
  // which must not outlive the fixture, because the lookup keeps a pointer to it.
  std::unique_ptr<DatiFatture> tabelle() {
    auto t = std::make_unique<DatiFatture>(dati());
    QString e;
    EXPECT_TRUE(t->crea(&e)) << e.toStdString();
    // The states' codes of the shipped municipalities table.
    if (!dati().tableExists(QStringLiteral("COMUNI"))) {
      // Loaded only where the session lacks it, so a test may call tabelle twice, as the one with
      // the overlong name does.
      EXPECT_TRUE(testsupport::caricaTabellaSistema(dati(), QStringLiteral("COMUNI"), &e)) << e.toStdString();
    }
    // The lookup turns a state's name into its code: GERMANIA gives the DE seen in the tree, while
    // a name absent from the table ends as an anomaly of the DTR file.
    t->impostaSiglaStato([this](const QString& n) { return taxfiles::SiglaStatoDaComuni(dati(), n); });
    // The date supplies the progressive as month and day: 15 July gives 0715, which the expected
    // headers and file names contain. Another date here would break those tests.
    EXPECT_TRUE(t->impostaIntestazione(2020, QDate(2020, 7, 15), &e)) << e.toStdString();
    return t;
  }
  QTemporaryDir cartella;

  // Sets fields on one line of a document, found by the document's id and its ORDINE, with one
  // UPDATE for each field. The field name cannot be bound as a parameter, so it passes through
  // nomeSql; the value is bound. Within the loop, valore is the pair's second member and hides the
  // fixture's function of the same name.
  void riga(qint64 doc, std::initializer_list<std::pair<const char*, QVariant>> campi, int ordine) {
    for (const auto& [campo, valore] : campi)
      esegui(QStringLiteral("UPDATE DETTAGLI SET ") + db::nomeSql(QString::fromLatin1(campo)) +
                 QStringLiteral(" = ? WHERE PARCELLA = ? AND ORDINE = ?"),
             {valore, doc, ordine});
  }
  // The quarter: two notes of the customer (contributions on one line, a line
  // outside VAT; two 22 % lines under split payment), three documents left out, a
  // purchase with two deductible shares and a reverse-charge purchase of the customer.
  void trimestre() {
    // The note switches on both contributions and gives their rates, but the amounts are added
    // only for lines that carry the flags too.
    const qint64 a = documentoContabile("Parcella emessa", QDate(2020, 5, 14), cliente,
                                        {{"CALCOLAINPS", true}, {"ALIQUOTAINPS", 4}, {"CALCOLACASSA", true},
                                         {"ALIQUOTACASSA", 5}, {"ALIQUOTAIVACASSA", QStringLiteral("22")}},
                                        {{1000, "04.01.01", "22", 220}, {50, "01.04.09", "E15"}});
    riga(a, {{"CALCOLAINPS", true}, {"CALCOLACASSA", true}}, 1);
    // The order of the two emetti calls counts: this note gets number 1 and the split-payment one
    // number 2, and both the DTE file and the reader's test expect those numbers.
    emetti(a);
    // Split payment reaches the tree as S in the last column, where the other documents of this
    // quarter show I.
    const qint64 b = documentoContabile("Parcella emessa", QDate(2020, 6, 1), cliente, {{"SPLITPAYMENT", true}},
                                        {{100, "04.01.01", "22", 22}, {200, "04.01.01", "22", 44}});
    emetti(b);
    // Never passed to emetti, so it stays out although its date and its line would qualify.
    documentoContabile("Parcella emessa", QDate(2020, 6, 2), cliente, {}, {{100, "04.01.01", "22", 22}});
    // Issued and inside the quarter; the SPESOMETRO value alone keeps it out.
    const qint64 esclusa = documentoContabile("Parcella emessa", QDate(2020, 6, 3), cliente, {{"SPESOMETRO", QStringLiteral("1")}},
                                              {{100, "04.01.01", "22", 22}});
    emetti(esclusa);
    // Issued, but dated one day after the quarter's last day, so it tests the upper limit of the
    // period.
    const qint64 luglio = documentoContabile("Parcella emessa", QDate(2020, 7, 1), cliente, {}, {{100, "04.01.01", "22", 22}});
    emetti(luglio);
    // The first line leaves the deductible share at its default, 100 % in the tree, and the second
    // sets 40 %. Code and rate are the same, so the share alone keeps the two lines from merging.
    const qint64 p = salva("Fattura passiva", QDate(2020, 4, 10), {costo(200, "22"), costo(100, "22", 40)}, 0);
    registra(p, QDate(2020, 4, 10));
    // The last argument marks the purchase as reverse charge. It uses the same E15 code as the
    // issued note's second line, so the two show that the nature depends on the document: N1
    // there, N6 here.
    const qint64 r = salva("Fattura passiva", QDate(2020, 5, 5), {costo(100, "E15")}, 0, true);
    // Moving the purchase to the customer makes the same person a counterpart on both sides, and
    // the tree must then hold two separate roots for that person, one for received and one for
    // issued documents.
    esegui(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = ? WHERE IDUNICO = ?"), {cliente, r});
    registra(r, QDate(2020, 5, 5));
  }
};

// The tree as lines, depth first in index order.
QStringList albero(DatiFatture& t) {
  // Turns the tree into text that a test can compare in one step. The roots are found first, then
  // each root's descendants are gathered, and only then are the rows printed; a counterpart is not
  // indented, a document is indented by two spaces and a summary row by four.
  QStringList righe, chiavi;
  db::Table& a = t.albero();
  // The range 0 to 0 leaves only the roots in view. Their keys are copied to a list and the range
  // is cancelled before the descent, because the rows below a root lie outside it and the descent
  // works on this same table.
  a.setRange(QVariantList{0}, QVariantList{0});
  QList<qint64> radici;
  for (bool r = a.first(); r && !a.eof(); r = a.next()) radici << a.currentKey();
  a.cancelRange();
  // The keys come back in print order and include the root's own, since the counterpart's line is
  // printed from that list too.
  for (qint64 k : radici) shared::RaccogliDiscendenti(a, k, chiavi);
  // Two fixed decimals keep floating-point noise out of the comparison, for rates and shares as
  // well as amounts: 22 is printed as 22.00.
  auto cent = [&](const char* c) { return QString::number(a.value(QLatin1String(c)).toDouble(), 'f', 2); };
  for (const QString& k : chiavi) {
    a.moveToKey(k.toLongLong());
    auto v = [&](const char* c) { return a.value(QLatin1String(c)).toString(); };
    // TIPO tells the level: 0 is a counterpart, 1 a document, and the rest are summary rows.
    // DOCUMENTO, printed at the start of a counterpart's line, is 0 for issued and 1 for received.
    // A document number is printed as x when present and as a hyphen when empty, so the numbers
    // themselves are not compared here.
    const int tipo = a.value(QStringLiteral("TIPO")).toInt();
    if (tipo == 0)
      righe << QStringLiteral("%1 %2 %3 %4 %5|%6|%7").arg(v("DOCUMENTO"), v("SOGGETTO-COGNOME"), v("SOGGETTO-PIVA"),
                                                         v("SOGGETTO-CODFIS"), v("SOGGETTO-IDPAESE"), v("SOGGETTO-RAPRIDPAESE"),
                                                         v("SOGGETTO-LDIRES"));
    else if (tipo == 1)
      righe << QStringLiteral("  %1 n.%2 %3 reg %4")
                   .arg(v("FATTURA-TIPODOC"), v("FATTURA-NUMDOC").isEmpty() ? QStringLiteral("-") : QStringLiteral("x"),
                        a.value(QStringLiteral("FATTURA-DATADOC")).toDate().toString(Qt::ISODate),
                        a.value(QStringLiteral("FATTURA-DATAREG")).toDate().toString(Qt::ISODate));
    else
      righe << QStringLiteral("    %1 %2/%3 al %4 %5 detr %6 %7")
                   .arg(v("DETTAGLIO-CODICEIVA"), cent("DETTAGLIO-IMPONIBILE"), cent("DETTAGLIO-IMPOSTA"),
                        cent("DETTAGLIO-ALIQUOTA"), v("DETTAGLIO-NATURA"), cent("DETTAGLIO-DETRAIBILE"),
                        v("DETTAGLIO-ESIGIBILITA"));
  }
  return righe;
}

TEST_P(DatiFattureArchivio, AlberoDelTrimestre) {
  trimestre();
  // The tables are taken after the documents are written, and carica then reads them for the given
  // dates.
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  QString e;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n, &e)) << e.toStdString();
  // The counts are of documents, neither counterparts nor summary rows: two notes of one customer
  // count as 2, and so do two purchases from two counterparts.
  EXPECT_EQ(n.emesse, 2);
  EXPECT_EQ(n.ricevute, 2);
  // 1000.00 with INPS 4 % (40.00, its VAT 8.80) and a 5 % fund on 1040.00 (52.00, VAT
  // 11.44): 1092.00 and 240.24. The split-payment lines merge into 300.00 / 66.00. The
  // purchase's shares 100 % and 40 % stay apart; reverse charge puts N6 on zero VAT.
  const QStringList atteso{
      QStringLiteral("1 Bianchi Srl DE123456789  DE|IT|Berlin"),
      QStringLiteral("  TD01 n.x 2020-04-05 reg 2020-04-10"),
      QStringLiteral("    22 200.00/44.00 al 22.00  detr 100.00 I"),
      QStringLiteral("    22 100.00/22.00 al 22.00  detr 40.00 I"),
      QStringLiteral("1 Rossi  RSSMRA80A01H501U IT||Roma"),
      QStringLiteral("  TD01 n.x 2020-04-30 reg 2020-05-05"),
      QStringLiteral("    E15 100.00/0.00 al 0.00 N6 detr 100.00 I"),
      QStringLiteral("0 Rossi  RSSMRA80A01H501U IT||Roma"),
      QStringLiteral("  TD01 n.x 2020-05-14 reg "),
      QStringLiteral("    22 1092.00/240.24 al 22.00  detr 0.00 I"),
      QStringLiteral("    E15 50.00/0.00 al 0.00 N1 detr 0.00 I"),
      QStringLiteral("  TD01 n.x 2020-06-01 reg "),
      QStringLiteral("    22 300.00/66.00 al 22.00  detr 0.00 S"),
  };
  // The order of the lines is part of the check. The expected text also fixes the defaults: a
  // customer whose nation is empty gets IT, and the summary rows of issued documents have a
  // deductible share of 0.00.
  EXPECT_EQ(albero(*t), atteso);
}

// With the cash book the summary rows come from the document's totals. For the first purchase 220
// on 1000 gives the rate 22.00, and a deductible VAT of 220 out of 220 gives the share 100.00; the
// exempt 50 becomes a row with N4 and the excluded 10 a row with N1. Deferred VAT puts D on all
// three rows.
TEST_P(DatiFattureArchivio, PrimaNotaDaiTotaliDelleFatturePassive) {
  parametri(true, false);
  // Cash-book purchases keep no lines: hand-made with the totals their editor leaves.
  const qint64 a = documentoContabile("Fattura passiva", QDate(2020, 5, 5), fornitore,
                                      {{"IMPONIBILE_IVA", 1000}, {"TOTALEIVA", 220}, {"TOTALEIVADETRAIBILE", 220},
                                       {"TOTALEESENTE", 50}, {"TOTALEESCLUSO", 10}, {"NUMDOCUMENTO", 1},
                                       {"IVADIFFERITA", true}},
                                      {});
  const qint64 b = documentoContabile("Fattura passiva", QDate(2020, 5, 6), fornitore,
                                      {{"IMPONIBILE_IVA", 500}, {"TOTALEIVA", 0}, {"REVERSECHARGE", true}, {"NUMDOCUMENTO", 2}},
                                      {});
  // A purchase without totals: it still enters the tree and the count, but has no summary row
  // below it.
  documentoContabile("Fattura passiva", QDate(2020, 5, 7), fornitore, {{"NUMDOCUMENTO", 3}}, {});
  Q_UNUSED(a);
  Q_UNUSED(b);
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  QString e;
  const QStringList atteso{
      QStringLiteral("1 Bianchi Srl DE123456789  DE|IT|Berlin"),
      QStringLiteral("  TD01 n.- 2020-05-05 reg 2020-05-05"),
      QStringLiteral("     1000.00/220.00 al 22.00  detr 100.00 D"),
      QStringLiteral("     50.00/0.00 al 0.00 N4 detr 0.00 D"),
      QStringLiteral("     10.00/0.00 al 0.00 N1 detr 0.00 D"),
      QStringLiteral("  TD01 n.- 2020-05-06 reg 2020-05-06"),
      QStringLiteral("     500.00/0.00 al 0.00 N6 detr 0.00 I"),
      QStringLiteral("  TD01 n.- 2020-05-07 reg 2020-05-07"),
  };
  // The hand-made rows carry no supplier's date: DATAFATTURAPASSIVA is the registration's.
  esegui(QStringLiteral("UPDATE FATTURE SET DATAFATTURAPASSIVA = DATA"));
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), true, &n, &e)) << e.toStdString();
  // The third document is counted although it has no rows. NUMDOCUMENTO is filled in all three,
  // yet the tree shows no number, because a purchase is identified by the supplier's number, which
  // these rows lack.
  EXPECT_EQ(n.ricevute, 3);
  EXPECT_EQ(albero(*t), atteso);
}

TEST_P(DatiFattureArchivio, IntestazioneDalloStudioEDalSoggetto) {
  auto t = tabelle();
  // This reference stays good through the test: the later calls rewrite the row of this same
  // table, so the expectations read the new values without fetching the table again.
  db::Table& a = t->intestazione();
  EXPECT_EQ(a.value(QStringLiteral("PROGRESSIVO")).toString(), QStringLiteral("0715"));
  EXPECT_EQ(a.value(QStringLiteral("CONTRIBUENTE-PIVA")).toString(), QStringLiteral("01234567890"));
  // Without a VAT number an 11-character tax code stands in, a 16-character one does not.
  for (const auto& [codfis, piva] : {std::pair{"01234567890", "01234567890"}, std::pair{"VRDGPP70A01H501X", ""}}) {
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET PIVA = ?, CODFIS = ?"), {QString(), QLatin1String(codfis)});
    // The call reads the studio's letterhead again, so the UPDATE just made takes effect. The loop
    // ends with the 16-character code, leaving the VAT number empty.
    ASSERT_TRUE(t->impostaIntestazione(2020, QDate(2020, 3, 15)));
    EXPECT_EQ(a.value(QStringLiteral("CONTRIBUENTE-PIVA")).toString(), QLatin1String(piva)) << codfis;
  }
  // Puts a subject of the archive in the studio's place as taxpayer. The supplier is a company, so
  // the address comes from its registered-office fields: LDIRES is filled from LSEDELEG, which
  // holds Berlin.
  ASSERT_TRUE(t->impostaContribuenteDaSoggetto(fornitore));
  EXPECT_EQ(a.value(QStringLiteral("CONTRIBUENTE-COGNOME")).toString(), QStringLiteral("Bianchi Srl"));
  EXPECT_EQ(a.value(QStringLiteral("CONTRIBUENTE-LDIRES")).toString(), QStringLiteral("Berlin"));
  EXPECT_EQ(a.value(QStringLiteral("CONTRIBUENTE-IDPAESE")).toString(), QStringLiteral("IT"));
}

TEST_P(DatiFattureArchivio, FileDTEElementoPerElemento) {
  trimestre();
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  // The nature of the line outside VAT taken away in the tree, as a user may.
  db::Table& a = t->albero();
  // DOCUMENTO 0 is needed in the search: the reverse-charge purchase has a summary row with the
  // same E15 code under DOCUMENTO 1, and that one must stay as it is.
  ASSERT_TRUE(a.locate(QStringLiteral("DETTAGLIO-CODICEIVA;DOCUMENTO"), {QStringLiteral("E15"), 0}));
  ASSERT_TRUE(a.edit());
  a.setValue(QStringLiteral("DETTAGLIO-NATURA"), QString());
  ASSERT_TRUE(a.post());
  // Building the document does two things: it returns the XML and fills the table of anomalies
  // read at the end of the test. The missing nature is an anomaly, yet the document must still
  // pass the schema.
  const xml::Documento d = taxfiles::DocumentoDatiFatture(*t, QStringLiteral("DTE"), false);
  valido(d);
  // Names and addresses are expected in upper case, and the progressive takes an E after 0715. The
  // purchases do not appear, because this is the issued side only. The E15 row has no nature
  // element, the effect of the change made in the tree.
  const QByteArray atteso = R"(<n1:DatiFattura xmlns:n1="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v2.0" versione="DAT20">
 <DatiFatturaHeader><ProgressivoInvio>0715E</ProgressivoInvio></DatiFatturaHeader>
 <DTE>
  <CedentePrestatoreDTE>
   <IdentificativiFiscali><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>
    <CodiceFiscale>VRDGPP70A01H501X</CodiceFiscale></IdentificativiFiscali>
   <AltriDatiIdentificativi><Nome>GIUSEPPE</Nome><Cognome>VERDI</Cognome>
    <Sede><Indirizzo>VIA ROMA</Indirizzo><NumeroCivico>1</NumeroCivico><CAP>00100</CAP><Comune>ROMA</Comune>
     <Provincia>RM</Provincia><Nazione>IT</Nazione></Sede></AltriDatiIdentificativi>
  </CedentePrestatoreDTE>
  <CessionarioCommittenteDTE>
   <IdentificativiFiscali><CodiceFiscale>RSSMRA80A01H501U</CodiceFiscale></IdentificativiFiscali>
   <AltriDatiIdentificativi><Nome>MARIO</Nome><Cognome>ROSSI</Cognome>
    <Sede><Indirizzo>VIA PO</Indirizzo><NumeroCivico>5</NumeroCivico><CAP>00198</CAP><Comune>ROMA</Comune>
     <Provincia>RM</Provincia><Nazione>IT</Nazione></Sede></AltriDatiIdentificativi>
   <DatiFatturaBodyDTE>
    <DatiGenerali><TipoDocumento>TD01</TipoDocumento><Data>2020-05-14</Data><Numero>1</Numero></DatiGenerali>
    <DatiRiepilogo><ImponibileImporto>1092.00</ImponibileImporto><DatiIVA><Imposta>240.24</Imposta><Aliquota>22.00</Aliquota></DatiIVA>
     <EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>
    <DatiRiepilogo><ImponibileImporto>50.00</ImponibileImporto><DatiIVA><Imposta>0.00</Imposta><Aliquota>0.00</Aliquota></DatiIVA>
     <EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>
   </DatiFatturaBodyDTE>
   <DatiFatturaBodyDTE>
    <DatiGenerali><TipoDocumento>TD01</TipoDocumento><Data>2020-06-01</Data><Numero>2</Numero></DatiGenerali>
    <DatiRiepilogo><ImponibileImporto>300.00</ImponibileImporto><DatiIVA><Imposta>66.00</Imposta><Aliquota>22.00</Aliquota></DatiIVA>
     <EsigibilitaIVA>S</EsigibilitaIVA></DatiRiepilogo>
   </DatiFatturaBodyDTE>
  </CessionarioCommittenteDTE>
 </DTE>
</n1:DatiFattura>)";
  EXPECT_EQ(elementi(d), elementi(atteso));
  // The stylesheet instruction is not an element, so the flattened comparison cannot see it; it is
  // looked for in the written text.
  EXPECT_TRUE(d.scrivi().contains("<?xml-stylesheet type=\"text/xsl\" href=\"datifattura_vDAT20.xsl\"?>"));
  // One anomaly, on that summary row.
  db::Table& err = t->errori();
  ASSERT_EQ(err.recordCount(), 1);
  err.first();
  // Type 3 marks an anomaly of a summary row; in the DTR test, type 1 belongs to a counterpart and
  // type 2 to a document. The progressive 2 points to the second row of the first note, the one
  // for 50.00.
  EXPECT_EQ(err.value(QStringLiteral("TIPO")).toInt(), 3);
  EXPECT_EQ(err.value(QStringLiteral("PROG-DETTAGLIO")).toInt(), 2);
  EXPECT_EQ(err.value(QStringLiteral("IVA-CODICE")).toString(), QStringLiteral("E15"));
  EXPECT_EQ(err.value(QStringLiteral("FATTURA-INTESTAZIONE")).toString(), QStringLiteral("Fattura n. 1 del 14/05/2020"));
  EXPECT_EQ(err.value(QStringLiteral("SOGGETTO-COGNOME")).toString(), QStringLiteral("Rossi Mario"));
}

TEST_P(DatiFattureArchivio, FileDTRAnomalieEDeselezioni) {
  trimestre();
  // A third supplier in a state the municipalities table does not know, without codes.
  const qint64 ignoto = soggetto("Nowhere Ltd", "", "NO", "SI");
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?, NAZIONESEDELEG = ?, LSEDELEG = ? WHERE CODICE = ?"),
         {QStringLiteral("PERSONA GIURIDICA"), QStringLiteral("ATLANTIDE"), QStringLiteral("Poseidonia"), ignoto});
  const qint64 p = salva("Fattura passiva", QDate(2020, 6, 10), {costo(10, "22")}, 0);
  // The supplier's number and date are emptied before the purchase is registered, so the tree is
  // loaded without them and both anomalies of type 2 appear.
  esegui(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = ?, NUMEROFATTURAPASSIVA = ?, DATAFATTURAPASSIVA = NULL "
                        "WHERE IDUNICO = ?"),
         {ignoto, QString(), p});
  registra(p, QDate(2020, 6, 10));
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  // The customer's purchase deselected at the document: its counterpart stays, empty.
  db::Table& a = t->albero();
  // The document's id completes the key, because type and side alone would match any received
  // document.
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DOCUMENTO;IDFATTURA"), {1, 1, valore(QStringLiteral(
      "SELECT MAX(IDUNICO) FROM FATTURE WHERE CODICECLIENTE = ? AND TIPODOCUMENTO = 'Fattura passiva'"), {cliente})}));
  ASSERT_TRUE(a.edit());
  // Clearing SELECT leaves the document out of the file without removing it from the tree.
  a.setValue(QStringLiteral("SELECT"), 0);
  ASSERT_TRUE(a.post());
  const xml::Documento d = taxfiles::DocumentoDatiFatture(*t, QStringLiteral("DTR"), false);
  const QStringList el = elementi(d);
  // Only companies have a Denominazione, so the customer, a natural person, is not in this list
  // although its counterpart is in the file.
  EXPECT_EQ(el.filter(QStringLiteral("Denominazione=")),
            (QStringList{QStringLiteral("/DatiFattura/DTR/CedentePrestatoreDTR/AltriDatiIdentificativi/Denominazione=BIANCHI SRL"),
                         QStringLiteral("/DatiFattura/DTR/CedentePrestatoreDTR/AltriDatiIdentificativi/Denominazione=NOWHERE LTD")}));
  // Three purchases were loaded and one deselected, so two documents remain: the German supplier's
  // and the unknown supplier's.
  EXPECT_EQ(el.filter(QStringLiteral("DatiFatturaBodyDTR/DatiGenerali/TipoDocumento")).size(), 2);
  EXPECT_EQ(el.filter(QStringLiteral("/DatiRiepilogo/Detraibile=40.00")).size(), 1);
  QStringList anomalie;
  db::Table& err = t->errori();
  // The rows are read in the table's order, so the list below also fixes the order in which the
  // anomalies are raised. The first belongs to the customer, which is still checked although its
  // only document was deselected.
  for (bool r = err.first(); r && !err.eof(); r = err.next())
    anomalie << err.value(QStringLiteral("TIPO")).toString() + QLatin1Char(' ') + err.value(QStringLiteral("ERRORE")).toString();
  // Rossi: a tax code only (A1); Nowhere: no codes (A3), unknown state, no address (A5),
  // its document without date (A7) and number (A8).
  EXPECT_EQ(anomalie, (QStringList{
                          QStringLiteral("1 La \"PARTITA IVA\" è un dato necessario per la fatture ricevute \"DTR\""),
                          QStringLiteral("1 Per le fatture ricevute la \"PARTITA IVA è obbligatoria\";"),
                          QStringLiteral("1 Codice paese non trovato per la nazione ATLANTIDE"),
                          QStringLiteral("1 Il campo \"INDIRIZZO\" è necessario"),
                          QStringLiteral("2 La data di emissione del documento è un dato necessario nel caso di fatture ricevute"),
                          QStringLiteral("2 Il numero di registrazione è un dato necessario nel caso di fatture ricevute"),
                      }))
      << d.scrivi().toStdString();

  // The report of these anomalies, read back from the PDF.
  QString e;
  // The report prints the anomalies that building the DTR document left in the tables, so it has
  // to come after that step.
  const QString pdfReport = taxfiles::ScriviReportAnomalie(*t, QStringLiteral("DTR"), &e);
  ASSERT_FALSE(pdfReport.isEmpty()) << e.toStdString();
  EXPECT_TRUE(pdfReport.endsWith(QStringLiteral("Stampa report DTR.PDF")));
  const QString testo = pdf::testoFile(pdfReport, pdf::FormaTesto::Semplice);
  // The numbering restarts under each heading: the unknown supplier's anomalies run from 1, and
  // those of its document start at 1 again. That document has neither number nor date, so its
  // heading reads without both.
  for (const char* atteso : {"Report anomalie su invio dati fatture", "Studio Verdi", "Dati fatture ricevute - DTR",
                             "1 - Per le fatture ricevute", "2 - Codice paese non trovato per la nazione ATLANTIDE",
                             "Fattura n. del", "1 - La data di emissione", "2 - Il numero di registrazione",
                             "Pagina 1 di 1", "Stampato in data "})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_P(DatiFattureArchivio, AnnullamentoEAltroSoggetto) {
  auto t = tabelle();
  db::Table& a = t->intestazione();
  ASSERT_TRUE(a.edit());
  a.setValue(QStringLiteral("ANNULLAMENTO-IDENTIFICATIVO"), QStringLiteral("123456"));
  a.setValue(QStringLiteral("DICHIARANTE-CODFIS"), QStringLiteral("BNCLRA70A41H501Y"));
  a.setValue(QStringLiteral("DICHIARANTE-CARICA"), QStringLiteral("1"));
  ASSERT_TRUE(a.post());
  {
    // The whole content of a cancellation is the file's identifier: with the last argument false
    // there is no header, although the declarant's fields are already filled.
    const xml::Documento d = taxfiles::DocumentoDatiFatture(*t, QStringLiteral("ANN"), false);
    valido(d);
    EXPECT_EQ(elementi(d), QStringList{QStringLiteral("/DatiFattura/ANN/IdFile=123456")});
  }
  ASSERT_TRUE(a.edit());
  a.setValue(QStringLiteral("ANNULLAMENTO-POSIZIONE"), QStringLiteral("3"));
  ASSERT_TRUE(a.post());
  // With a position filled in, a second element follows the identifier.
  EXPECT_EQ(elementi(taxfiles::DocumentoDatiFatture(*t, QStringLiteral("ANN"), false)),
            (QStringList{QStringLiteral("/DatiFattura/ANN/IdFile=123456"), QStringLiteral("/DatiFattura/ANN/Posizione=3")}));
  // "Altro soggetto": the declarant in the header and in the file's name.
  const xml::Documento d = taxfiles::DocumentoDatiFatture(*t, QStringLiteral("DTE"), true);
  // The last argument true brings in the declarant, between the progressive and the documents'
  // block; only the first three leaves are compared.
  EXPECT_EQ(elementi(d).mid(0, 3), (QStringList{QStringLiteral("/DatiFattura/DatiFatturaHeader/ProgressivoInvio=0715E"),
                                                 QStringLiteral("/DatiFattura/DatiFatturaHeader/Dichiarante/CodiceFiscale=BNCLRA70A41H501Y"),
                                                 QStringLiteral("/DatiFattura/DatiFatturaHeader/Dichiarante/Carica=1")}));
  // Without a single counterpart the agency refuses the supply: no file, and the
  // message names what is missing.
  RisponditoreMessaggi::attiva();
  // The responder is shared by the whole program. It is switched on and emptied before the call,
  // its texts are copied while it is still on, and it is switched off before the checks, so that a
  // failed check cannot leave it active for the next test.
  RisponditoreMessaggi::azzera();
  // This test never calls carica, so the tree is empty and the document has no counterpart.
  const QString scritto = taxfiles::CreaFileDatiFatture(*t, QStringLiteral("DTE"), true);
  const QStringList mostrati = RisponditoreMessaggi::testi();
  RisponditoreMessaggi::disattiva();
  EXPECT_TRUE(scritto.isEmpty());
  // The name is made of IT, the declarant's tax code in place of the studio's VAT number, DF and
  // the progressive.
  EXPECT_FALSE(QFileInfo::exists(cartella.filePath(QStringLiteral("ITBNCLRA70A41H501Y_DF_0715E.xml"))));
  ASSERT_EQ(mostrati.size(), 1);
  EXPECT_TRUE(mostrati.at(0).startsWith(QStringLiteral("Il file ITBNCLRA70A41H501Y_DF_0715E.xml non è stato creato")))
      << mostrati.at(0).toStdString();
  EXPECT_TRUE(mostrati.at(0).contains(QStringLiteral("CessionarioCommittenteDTE"))) << mostrati.at(0).toStdString();
  // The closing word matters: the refusal also contains the words "è stato creato", after "non",
  // and only the message of success goes on with "in" and the place.
  EXPECT_FALSE(mostrati.at(0).contains(QStringLiteral("è stato creato in")));
}

// The file of a quarter, made through the completion the wizard runs: a company's
// name cleaned to what the agency's schema accepts, the file valid; a name longer
// than the schema allows refused, with its element named; a second file the same
// day asks before it replaces the first, and on No both stay, each valid and with
// a progressive of its own.
TEST_P(DatiFattureArchivio, FileValidatoENonSostituito) {
  trimestre();
  // The customer becomes a company whose name holds characters to be replaced or dropped. The
  // nature has to change as well, since only a company's name is written as Denominazione.
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?, COGNOME_RAGSOC = ?, NOME = ?, PIVA = ?, ISEDELEG = ?, CAPSEDELEG = ?, "
                        "LSEDELEG = ?, PSEDELEG = ?, NAZIONESEDELEG = ? WHERE CODICE = ?"),
         {QStringLiteral("PERSONA GIURIDICA"), QString::fromUtf8("Società «Alfa» & C. – n° 5: €10"), QString(),
          QStringLiteral("09876543210"), QStringLiteral("Via Po"), QStringLiteral("00198"), QStringLiteral("Roma"),
          QStringLiteral("RM"), QStringLiteral("ITALIA"), cliente});
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  xml::Schema schema;
  QString e;
  ASSERT_TRUE(schema.carica(kSchemaDAT20, &e, kCatalogoDAT20)) << e.toStdString();
  // Runs one creation of the file with the given answers queued and returns the path, empty when
  // nothing was written. Emptying the responder first keeps texts and answers of an earlier run
  // out of this one.
  const auto crea = [&](std::initializer_list<shared::Pulsante> risposte, QStringList* mostrati) {
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    for (shared::Pulsante r : risposte) RisponditoreMessaggi::accodaRisposta(r);
    const QString f = taxfiles::CreaFileDatiFatture(*t, QStringLiteral("DTE"), false);
    *mostrati = RisponditoreMessaggi::testi();
    RisponditoreMessaggi::disattiva();
    return f;
  };
  // Here the studio sends for itself, so the name carries its VAT number.
  const QString nome = QStringLiteral("IT01234567890_DF_0715E.xml");
  QStringList mostrati;
  // Every question answered by its default, No: no report of anomalies, no viewing.
  const QString primo = crea({}, &mostrati);
  EXPECT_EQ(QFileInfo(primo).fileName(), nome) << mostrati.join(u'|').toStdString();
  EXPECT_TRUE(mostrati.last().startsWith(QStringLiteral("Il file ") + nome + QStringLiteral(" è stato creato in ")));
  QList<xml::ErroreXml> errori;
  // The file is validated again from disk, so the check covers what was really written and not
  // only the document in memory.
  EXPECT_TRUE(schema.validaFile(primo, &errori)) << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  xml::Documento letto;
  ASSERT_TRUE(letto.caricaFile(primo));
  // The accented letter, the degree sign and the ampersand stay; the angle quotes become
  // apostrophes, the long dash a hyphen and the euro sign an E, and the colon is dropped. The text
  // read back is already unescaped.
  EXPECT_EQ(letto.radice().trova(QStringLiteral("DTE/CessionarioCommittenteDTE/AltriDatiIdentificativi/Denominazione")).testo(),
            QString::fromUtf8("SOCIETÀ 'ALFA' & C. - N° 5 E10"));
  // The same name as bytes: the accented capital and the degree sign take two bytes each in UTF-8,
  // and the ampersand is written as an entity.
  EXPECT_TRUE(letto.scrivi().contains("SOCIET\xC3\x80 'ALFA' &amp; C. - N\xC2\xB0 5 E10"));

  // The same day again: asked; No keeps the first and names the second apart.
  const QByteArray primoContenuto = [&] {
    QFile f(primo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QString secondo = crea({}, &mostrati);
  EXPECT_TRUE(mostrati.contains(QStringLiteral("Il file ") + nome + QStringLiteral(" esiste già. Sostituirlo?")))
      << mostrati.join(u'|').toStdString();
  // The second file's progressive is 2715E, and the next check finds the same value inside the
  // file: name and content have to change together.
  EXPECT_EQ(QFileInfo(secondo).fileName(), QStringLiteral("IT01234567890_DF_2715E.xml"));
  ASSERT_TRUE(letto.caricaFile(secondo));
  EXPECT_EQ(letto.radice().trova(QStringLiteral("DatiFatturaHeader/ProgressivoInvio")).testo(), QStringLiteral("2715E"));
  EXPECT_TRUE(schema.validaFile(secondo));
  QFile f(primo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared byte by byte with the copy taken before the second run, so the test would notice a
  // first file rewritten under its old name.
  EXPECT_EQ(f.readAll(), primoContenuto);
  // Closed before the next run replaces this very file, since on Windows an open handle can
  // prevent it.
  f.close();
  // Yes replaces it.
  const QString sostituito = crea({shared::Pulsante::Yes}, &mostrati);
  EXPECT_EQ(QFileInfo(sostituito).fileName(), nome);

  // 90 characters where the schema allows 80: no file, no "è stato creato".
  QFile::remove(primo);
  esegui(QStringLiteral("UPDATE SOGGETTI SET COGNOME_RAGSOC = ? WHERE CODICE = ?"), {QString(90, QLatin1Char('A')), cliente});
  // New tables are needed because t still holds the name read by its own carica.
  auto lunghe = tabelle();
  ASSERT_TRUE(lunghe->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  RisponditoreMessaggi::attiva();
  RisponditoreMessaggi::azzera();
  EXPECT_TRUE(taxfiles::CreaFileDatiFatture(*lunghe, QStringLiteral("DTE"), false).isEmpty());
  mostrati = RisponditoreMessaggi::testi();
  RisponditoreMessaggi::disattiva();
  // The earlier file was removed beforehand, so a file found here could only come from this
  // refused run.
  EXPECT_FALSE(QFileInfo::exists(primo));
  ASSERT_EQ(mostrati.size(), 1) << mostrati.join(u'|').toStdString();
  EXPECT_TRUE(mostrati.at(0).contains(QStringLiteral("Elemento Denominazione: il testo ha 90 caratteri, ne sono ammessi al massimo 80")))
      << mostrati.at(0).toStdString();
  EXPECT_FALSE(mostrati.at(0).contains(QStringLiteral("è stato creato in")));
}

TEST_P(DatiFattureArchivio, LetturaDelFileInviato) {
  trimestre();
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  const QString dte = cartella.filePath(QStringLiteral("dte.xml"));
  // Saved directly, without CreaFileDatiFatture, so no question is asked and no responder is
  // needed.
  ASSERT_TRUE(taxfiles::DocumentoDatiFatture(*t, QStringLiteral("DTE"), false).salva(dte));
  QList<taxfiles::VoceDocumentoInviato> voci;
  QString e;
  ASSERT_TRUE(taxfiles::LeggiFileDatiFatture(dte, &voci, &e)) << e.toStdString();
  // Each entry pairs the document's description with its position, counted from 1.
  EXPECT_EQ(voci, (QList<taxfiles::VoceDocumentoInviato>{
                      {QStringLiteral("ROSSI MARIO - Fattura emessa num. 1 del 2020-05-14"), 1},
                      {QStringLiteral("ROSSI MARIO - Fattura emessa num. 2 del 2020-06-01"), 2}}));
  // A received-documents file: its suppliers, a company by its name.
  const QString dtr = cartella.filePath(QStringLiteral("dtr.xml"));
  ASSERT_TRUE(taxfiles::DocumentoDatiFatture(*t, QStringLiteral("DTR"), false).salva(dtr));
  ASSERT_TRUE(taxfiles::LeggiFileDatiFatture(dtr, &voci, &e)) << e.toStdString();
  // The list already held the two issued notes, so a size of 2 shows that a successful read
  // replaces the entries and does not add to them.
  ASSERT_EQ(voci.size(), 2);
  EXPECT_TRUE(voci.at(0).descrizione.startsWith(QStringLiteral("BIANCHI SRL - Fattura ricevuta num. F-12 del ")));
}

TEST(LetturaDatiFatture, FileEstraneiRifiutati) {
  QTemporaryDir cartella;
  auto scrivi = [&](const char* nome, const QByteArray& testo) { return prova::scriviFile(cartella, nome, testo); };
  // The entry "prima" is a marker: finding it afterwards tells that a read left the list alone.
  QList<taxfiles::VoceDocumentoInviato> voci{{QStringLiteral("prima"), 1}};
  QString e;
  // Both kinds in one file: the issued ones are listed; a missing number shows nothing.
  const QString entrambi = scrivi("entrambi.xml", R"(<DatiFattura versione="DAT20"><DTE>
    <CessionarioCommittenteDTE><AltriDatiIdentificativi><Cognome>A</Cognome><Nome>B</Nome></AltriDatiIdentificativi>
     <DatiFatturaBodyDTE><DatiGenerali><TipoDocumento>TD04</TipoDocumento><Data>2020-01-02</Data></DatiGenerali></DatiFatturaBodyDTE>
     <DatiFatturaBodyDTE><DatiGenerali><TipoDocumento>TD12</TipoDocumento><Numero>9</Numero></DatiGenerali></DatiFatturaBodyDTE>
    </CessionarioCommittenteDTE></DTE><DTR><CedentePrestatoreDTR><DatiFatturaBodyDTR/></CedentePrestatoreDTR></DTR></DatiFattura>)");
  ASSERT_TRUE(taxfiles::LeggiFileDatiFatture(entrambi, &voci, &e)) << e.toStdString();
  // TD04 is described as a credit note and TD12 as a summary document. A missing number or date
  // leaves its place blank and is no error, and the position goes on counting.
  EXPECT_EQ(voci, (QList<taxfiles::VoceDocumentoInviato>{{QStringLiteral("A B - Nota di credito emessa num.  del 2020-01-02"), 1},
                                                          {QStringLiteral("A B - Documento riepilogativo num. 9 del "), 2}}));
  struct Caso {
    const char* nome;
    QString file;
    const char* messaggio;
  } casi[] = {
      {"senza documenti", scrivi("vuoto.xml", "<n1:DatiFattura xmlns:n1=\"urn:x\"><ANN/></n1:DatiFattura>"),
       "Il file xml selezionato non contiene nessun record"},
      {"entità esterna",
       scrivi("xxe.xml", "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><DatiFattura><DTE>&x;</DTE></DatiFattura>"),
       ""},
      {"non XML", scrivi("rotto.xml", "DatiFattura <DTE"), ""},
  };
  QDirIterator fatturapa(QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa"), {QStringLiteral("*.xml")},
                         QDir::Files, QDirIterator::Subdirectories);
  // At least one sample must exist, otherwise next would have nothing to return and the case would
  // prove nothing.
  ASSERT_TRUE(fatturapa.hasNext());
  const QString campione = fatturapa.next();
  voci = {{QStringLiteral("prima"), 1}};
  // An electronic invoice is well-formed XML of another kind, so it is refused for its content
  // with a message of its own.
  EXPECT_FALSE(taxfiles::LeggiFileDatiFatture(campione, &voci, &e)) << campione.toStdString();
  EXPECT_EQ(e, QStringLiteral("Il file xml selezionato non è una fornitura \"Dati fatture\" valida"));
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // Message and list are reset for each case, so that the outcome of the previous one cannot
    // satisfy the checks.
    e.clear();
    voci = {{QStringLiteral("prima"), 1}};
    const bool letto = taxfiles::LeggiFileDatiFatture(k.file, &voci, &e);
    // A refused file leaves the list as it was; an entity is never expanded.
    if (letto) {
      EXPECT_TRUE(voci.isEmpty() || voci.at(0).descrizione == QLatin1String("prima"));
    } else {
      EXPECT_EQ(voci.size(), 1);
      EXPECT_TRUE(e.contains(QString::fromUtf8(k.messaggio))) << e.toStdString();
    }
    // This text would appear if the external file named by the entity had been read into the
    // message.
    EXPECT_FALSE(e.contains(QStringLiteral("root:")));
  }
}

TEST_P(DatiFattureArchivio, ControlliDellaProceduraGuidata) {
  auto t = tabelle();
  db::Table& a = t->intestazione();
  // One row of the wizard's taxpayer page: the three choices, the four fields and the expected
  // message, empty when the page may be left. The cases show that a choice is wanted first, that a
  // cancellation alone needs no taxpayer, and that a person passes with the first name only.
  struct Caso {
    const char* nome;
    bool dte, dtr, ann;
    const char *piva, *natura, *cognome, *nome_;
    const char* atteso;
  } casi[] = {
      {"nessuna scelta", false, false, false, "1", "", "X", "", "Selezionare almeno una opzione tra \"Dati fatture emesse\", \"Dati fatture ricevute\" e \"Annullamento\""},
      {"solo annullamento, dati vuoti", false, false, true, "", "", "", "", ""},
      {"senza partita IVA", true, false, false, "", "PERSONA FISICA", "Verdi", "", "Inserire la partita I.V.A. del cedente\\prestatore"},
      {"senza nominativo", true, true, false, "1", "", "", "", "Inserire il nominativo del cedente\\prestatore"},
      {"società senza denominazione", true, false, false, "1", "PERSONA GIURIDICA", "", "", "Inserire la denominazione del cedente\\prestatore"},
      {"persona senza nome e cognome", false, true, false, "1", "PERSONA FISICA", "", "", "Inserire il nome e cognome del cedente\\prestatore"},
      {"persona col solo nome", false, true, false, "1", "PERSONA FISICA", "", "Giuseppe", ""},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // All seven fields are written for each case, so nothing is left over from the one before.
    ASSERT_TRUE(a.edit());
    a.setValue(QStringLiteral("DTE"), k.dte);
    a.setValue(QStringLiteral("DTR"), k.dtr);
    a.setValue(QStringLiteral("ANN"), k.ann);
    a.setValue(QStringLiteral("CONTRIBUENTE-PIVA"), QLatin1String(k.piva));
    a.setValue(QStringLiteral("CONTRIBUENTE-NATURA"), QLatin1String(k.natura));
    a.setValue(QStringLiteral("CONTRIBUENTE-COGNOME"), QLatin1String(k.cognome));
    a.setValue(QStringLiteral("CONTRIBUENTE-NOME"), QLatin1String(k.nome_));
    ASSERT_TRUE(a.post());
    EXPECT_EQ(taxfiles::ControllaSceltaContribuente(a), QString::fromUtf8(k.atteso));
  }
  // The cancellation wants its choice and its file's identifier.
  for (const auto& [ann, id, vuoto] : {std::tuple{true, "", false}, std::tuple{false, "99", false}, std::tuple{true, "99", true}}) {
    // Three combinations: the choice without an identifier, the identifier without the choice, and
    // both. The first two give the same message; only the third passes.
    ASSERT_TRUE(a.edit());
    a.setValue(QStringLiteral("ANN"), ann);
    a.setValue(QStringLiteral("ANNULLAMENTO-IDENTIFICATIVO"), QLatin1String(id));
    ASSERT_TRUE(a.post());
    EXPECT_EQ(taxfiles::ControllaAnnullamento(a), vuoto ? QString() : QStringLiteral("Nessun identificativo file inserito"));
  }

  // After the build, in order: nothing at all, the cash book's warning, nothing received, nothing issued.
  const QString v7 = QStringLiteral("Attenzione. Il tipo di contabilità selezionato è \"Prima nota\"");
  const QString v9 = QStringLiteral("Attenzione. Nessuna fattura emessa presente nell'archivio per il periodo selezionato");
  // One outcome of the build: which files were asked for, the accounting type, whether the tree is
  // empty, the two counts, then whether the wizard goes on and how each message begins.
  struct Dopo {
    const char* nome;
    bool dte, dtr, primaNota, vuoto;
    int emesse, ricevute;
    bool prosegue;
    QStringList inizi;
  } dopo[] = {
      {"archivio vuoto", true, true, true, true, 0, 0, false,
       {QStringLiteral("Nessuna fattura emessa e ricevuta presente nell'archivio per il periodo selezionato")}},
      {"prima nota", true, true, true, false, 1, 1, true, {v7}},
      {"nessuna ricevuta", false, true, false, false, 3, 0, false,
       {QStringLiteral("Nessuna fattura ricevuta presente nell'archivio per il periodo selezionato")}},
      {"nessuna emessa ma ricevute", true, true, false, false, 0, 2, true, {v9}},
      {"nessuna emessa", true, false, false, false, 0, 2, false, {v9}},
      {"tutto presente", true, true, false, false, 2, 2, true, {}},
  };
  for (const Dopo& k : dopo) {
    SCOPED_TRACE(k.nome);
    QStringList m;
    taxfiles::ConteggioDatiFatture n{k.emesse, k.ricevute};
    // A warning does not always stop the wizard. With both files asked for, no issued and 2
    // received, it warns and goes on; with only the issued file asked for and the same counts, the
    // same warning stops it. An empty archive gives its single message even with the cash book,
    // without the cash book's warning.
    EXPECT_EQ(taxfiles::ControllaCaricamento(k.dte, k.dtr, k.primaNota, k.vuoto, n, &m), k.prosegue);
    // Fatal on purpose: the loop below uses one index for both lists, and different sizes would
    // take it past the end of the shorter.
    ASSERT_EQ(m.size(), k.inizi.size());
    for (int i = 0; i < m.size(); ++i) EXPECT_TRUE(m.at(i).startsWith(k.inizi.at(i))) << m.at(i).toStdString();
  }
}

TEST_P(DatiFattureArchivio, AvvisiETestiDeiNodi) {
  trimestre();
  auto t = tabelle();
  taxfiles::ConteggioDatiFatture n;
  ASSERT_TRUE(t->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n));
  db::Table& a = t->albero();
  // The customer as counterpart of issued documents: a tax code, so no VAT warning;
  // of received ones the VAT number is wanted.
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DOCUMENTO;IDSOGGETTO"), {0, 0, cliente}));
  // The warnings are worked out from the row the table stands on, so the search before each call
  // decides whose they are.
  taxfiles::AvvisiControparte w = taxfiles::AvvisiDatiFatture(a);
  EXPECT_TRUE(w.partitaIva.isEmpty() && w.partitaIvaRicevute.isEmpty() && w.nominativo.isEmpty() && w.sede.isEmpty());
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DOCUMENTO;IDSOGGETTO"), {0, 1, cliente}));
  ASSERT_TRUE(a.edit());
  for (const char* c : {"SOGGETTO-CODFIS", "SOGGETTO-COGNOME", "SOGGETTO-NOME", "SOGGETTO-IDIRES", "SOGGETTO-LDIRES"})
    a.setValue(QLatin1String(c), QString());
  ASSERT_TRUE(a.post());
  w = taxfiles::AvvisiDatiFatture(a);
  // On the received side the missing VAT number goes to a field of its own, and the one for issued
  // documents stays empty although the tax code is gone too.
  EXPECT_EQ(w.partitaIva, QString());
  EXPECT_EQ(w.partitaIvaRicevute, QStringLiteral("ATTENZIONE! E' necessario inserire la \"partita IVA\"  "));
  EXPECT_EQ(w.nominativo, QStringLiteral("ATTENZIONE! Nominativo assente"));
  EXPECT_EQ(w.sede, QStringLiteral("ATTENZIONE! E' necessario almeno un dato tra \"indirizzo\",  \"comune\" e \"nazione\"  "));

  // The nodes' texts.
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DOCUMENTO"), {1, 0}));
  ASSERT_TRUE(a.edit());
  a.setValue(QStringLiteral("FATTURA-NUMDOC"), QStringLiteral("7"));
  ASSERT_TRUE(a.post());
  // A one-digit number is padded to two digits, and the date is written day first.
  EXPECT_EQ(taxfiles::TestoNodoDatiFatture(a), QStringLiteral("Fattura n. 07 del 14/05/2020"));
  ASSERT_TRUE(a.edit());
  a.setValue(QStringLiteral("FATTURA-NUMDOC"), QString());
  ASSERT_TRUE(a.post());
  EXPECT_EQ(taxfiles::TestoNodoDatiFatture(a), QStringLiteral("Fattura senza numero del 14/05/2020"));
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DETTAGLIO-CODICEIVA;DOCUMENTO"), {2, QStringLiteral("22"), 0}));
  EXPECT_EQ(taxfiles::TestoNodoDatiFatture(a), QStringLiteral("I.V.A. al 22%"));
  // The same E15 code exists on both sides; DOCUMENTO 1 selects the purchase, whose text names the
  // reverse charge and not a rate.
  ASSERT_TRUE(a.locate(QStringLiteral("TIPO;DETTAGLIO-CODICEIVA;DOCUMENTO"), {2, QStringLiteral("E15"), 1}));
  EXPECT_EQ(taxfiles::TestoNodoDatiFatture(a), QStringLiteral("Reverse charge"));

  // (The flip of a node's selection, in the wizard's tree: TestPercorsoDatiFatture.)
}

TEST(ProceduraGuidataDatiFatture, PeriodiProposti) {
  // The proposal is the last period already ended: in May the first quarter, in January the fourth
  // of the year before. The 2017 case and February 2018 give half-years, and March 2018 gives a
  // quarter.
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2019, 5), QStringLiteral("Primo trimestre"));
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2019, 1), QStringLiteral("Quarto trimestre"));
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2019, 12), QStringLiteral("Terzo trimestre"));
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2017, 8), QStringLiteral("Primo semestre"));
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2018, 2), QStringLiteral("Secondo semestre"));
  EXPECT_EQ(taxfiles::PeriodoPropostoDatiFatture(2018, 3), QStringLiteral("Quarto trimestre"));
  // Both ends are days of the period itself, and the year is the period's own, not that of the day
  // on which the communication is prepared.
  EXPECT_EQ(taxfiles::PeriodoDatiFatture(2020, QStringLiteral("Secondo semestre")),
            (std::pair{QDate(2020, 7, 1), QDate(2020, 12, 31)}));
  EXPECT_EQ(taxfiles::PeriodoDatiFatture(2020, QStringLiteral("Primo trimestre")),
            (std::pair{QDate(2020, 1, 1), QDate(2020, 3, 31)}));
}

// The parameterised tests above need this instantiation to run, once for each engine; the two
// plain tests use no archive and do not depend on it.
QUORLEN_SU_OGNI_MOTORE(DatiFattureArchivio);

}  // namespace
