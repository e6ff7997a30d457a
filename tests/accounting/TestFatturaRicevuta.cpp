// The cash book's reader of received e-invoices: the official samples, constructed
// files for the mapping table, broken files. The import by the register's pop-up and by
// a drop on its purchase grid is walked from the main window in
// TestPercorsoFattureRicevute.cpp.
#include "ArchivioContabile.h"

#include "accounting/pagine/FatturaElettronicaRicevuta.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <QFile>
#include <QTabWidget>

namespace {

using namespace accounting::pagine;
using prova::cent;

// The adjacent literals are joined at compile time. The trailing slash matters because the tests
// append bare file names to this path.
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/");

// A received invoice: the supplier block and the body's pieces as given.
QByteArray fattura(const QString& cedente, const QString& tipo, const QString& riepiloghi, const QString& extra = {}) {
  // The pieces go in as %1 supplier, %2 document type, %3 summaries and %4 extra, which lands
  // among the document data just before the total. The one multi-argument arg() call replaces them
  // in a single pass, so a percent sign inside a piece is not taken for a marker. The recipient's
  // VAT number and the 344.00 total are fixed, and the mapping test relies on both.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><CedentePrestatore>%1</CedentePrestatore>"
             "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>11122233344</IdCodice>"
             "</IdFiscaleIVA></DatiAnagrafici></CessionarioCommittente></FatturaElettronicaHeader>"
             "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>%2</TipoDocumento><Divisa>EUR</Divisa>"
             "<Data>2020-03-15</Data><Numero>A/77</Numero>%4<ImportoTotaleDocumento>344.00</ImportoTotaleDocumento>"
             "</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>%3</DatiBeniServizi></FatturaElettronicaBody>"
             "</p:FatturaElettronica>")
      .arg(cedente, tipo, riepiloghi, extra)
      .toUtf8();
}

// A supplier that is a company: it has a Denominazione and a REA entry but no CodiceFiscale,
// unlike the person built in the mapping test.
QString societa(const char* piva) {
  return QStringLiteral("<DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA>"
                        "<Anagrafica><Denominazione>Studio Gamma Srl</Denominazione></Anagrafica></DatiAnagrafici>"
                        "<Sede><Indirizzo>Via Roma</Indirizzo><NumeroCivico>3</NumeroCivico><CAP>07100</CAP><Comune>Sassari</Comune>"
                        "<Provincia>SS</Provincia><Nazione>IT</Nazione></Sede>"
                        "<IscrizioneREA><Ufficio>SS</Ufficio><NumeroREA>12345</NumeroREA></IscrizioneREA>")
      .arg(QLatin1String(piva));
}

// An empty natura leaves the Natura element out altogether instead of writing an empty one, which
// is how an ordinary taxed line looks. The pointer is dereferenced to test this, so pass "" and
// not null.
QString sommario(const char* natura, const char* base, const char* imposta) {
  return QStringLiteral("<DatiRiepilogo>%1<ImponibileImporto>%2</ImponibileImporto><Imposta>%3</Imposta></DatiRiepilogo>")
      .arg(*natura ? QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(natura)) : QString(), QLatin1String(base),
           QLatin1String(imposta));
}

// The reader answers in two places: the FatturaRicevuta struct and the TMPFTR and TMPSOG work
// tables in the MEMORY schema of the test's own database. The tests therefore check both, and the
// work tables have to be dropped after each test.
class FatturaRicevutaXml : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    // A fatal assertion or a skip in the base SetUp leaves just that function, so without this
    // check the set-up would go on over an archive that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    // The work tables go first, while the base fixture still holds the database open; the base
    // TearDown comes last, in reverse order of the set-up.
    EliminaTabelleFatturaXml(dati());
    // The services are static and outlive the fixture, so anything registered during a test would
    // otherwise reach the next one.
    shared::ServiziAree::pagineContabili() = {};
    shared::RisponditoreMessaggi::disattiva();
    ArchivioContabile::TearDown();
  }

 public:
  // Returns the path of the written file, ready for the reader. The file goes away with the
  // temporary directory when the fixture is destroyed.
  QString scrivi(const char* nome, const QByteArray& testo) { return prova::scriviFile(cartella, nome, testo); }
  // Reads one field of a work table, with the highest key sorted first so that the latest row
  // answers. TMPSOG tables are keyed by CODICE, the others by IDUNICO. The field name passes
  // through db::nomeSql because a name such as IMPONIBILE-IVA, written bare, would be read as a
  // subtraction.
  QVariant lavoro(const char* tabella, const char* campo) {
    const QString chiave = QLatin1String(tabella).startsWith(QLatin1String("TMPSOG")) ? QStringLiteral("CODICE") : QStringLiteral("IDUNICO");
    return valore(QStringLiteral("SELECT %1 FROM MEMORY.%2 ORDER BY %3 DESC")
                      .arg(db::nomeSql(QLatin1String(campo)), QLatin1String(tabella), chiave));
  }
  QTemporaryDir cartella;
};

TEST_P(FatturaRicevutaXml, CampioniUfficiali) {
  // FPR03 holds two invoices: only the first is read; the carrier's VAT number is not the supplier's.
  FatturaRicevuta r;
  QString e;
  // An ASSERT and not an EXPECT: the struct and the work tables read below mean something only
  // after a successful read.
  ASSERT_TRUE(LeggiFatturaElettronica(dati(), kEsempi + QStringLiteral("IT01234567890_FPR03.xml"), &r, &e)) << e.toStdString();
  EXPECT_EQ(r.foglioStile, QStringLiteral("fatturapa_v1.2.1.xsl"));
  EXPECT_EQ(r.soggetto.value(QStringLiteral("PIVA")).toString(), QStringLiteral("01234567890"));
  EXPECT_EQ(r.soggetto.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("SOCIETA' ALPHA SRL"));
  EXPECT_EQ(r.soggetto.value(QStringLiteral("NATURA")).toString(), QStringLiteral("PERSONA GIURIDICA"));
  EXPECT_EQ(r.soggetto.value(QStringLiteral("LSEDELEG")).toString(), QStringLiteral("SASSARI"));
  EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "NUMEROFATTURAPASSIVA").toString(), QStringLiteral("123"));
  EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "DATAFATTURAPASSIVA").toDate(), QDate(2014, 12, 18));
  EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "IMPONIBILE-IVA").toDouble()), 27.0);
  EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALEIVA").toDouble()), 5.95);
  EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "TIPODOCUMENTO").toString(), QStringLiteral("Fattura passiva"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPFTR_FE_1_MEM")).toInt(), 1);
  // A new supplier: the negative of its work row's code.
  EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "CODICECLIENTE").toLongLong(), -lavoro("TMPSOG_FE_1_MEM", "CODICE").toLongLong());
  // Reading a file does not store the supplier: until the document is registered it lives in the
  // work table alone.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE PIVA = '01234567890'")).toInt(), 0);
  // A supplier the archive knows gets its code; every official sample reads.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PIVA = '01234567890' WHERE CODICE = ?"), {fornitore});
  for (const char* f : {"FPA01", "FPA02", "FPA03", "FPR01", "FPR02", "FPR03"}) {
    ASSERT_TRUE(LeggiFatturaElettronica(dati(), kEsempi + QStringLiteral("IT01234567890_%1.xml").arg(QLatin1String(f)), &r, &e))
        << f << " " << e.toStdString();
    EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "CODICECLIENTE").toLongLong(), fornitore) << f;
  }
}

// Each case sends its summaries to different totals by their Natura: none goes to taxable amount
// and VAT, N3 to non-taxable, N4, N5 and N7 to exempt, N2.1 to excluded, and N6.3 to the taxable
// amount with reverse charge set and no VAT. The exempt case adds three lines into one total: 50 +
// 20 + 5 = 75.
TEST_P(FatturaRicevutaXml, TabellaDelleCorrispondenze) {
  // A supplier who is a person, with surname, name and a fiscal code. The day in that code is
  // written 4M, where the homocode letter M replaces the digit 1, so the reader has to turn it
  // into 41 before it can tell the sex.
  const QString persona = QStringLiteral(
      "<DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>55566677788</IdCodice></IdFiscaleIVA>"
      "<CodiceFiscale>VRDLCU80A4MH501U</CodiceFiscale><Anagrafica><Cognome>Verdi</Cognome><Nome>Lucia</Nome></Anagrafica>"
      "</DatiAnagrafici><Sede><Indirizzo>Via Po</Indirizzo><CAP>00100</CAP><Comune>Roma</Comune><Nazione>IT</Nazione></Sede>");
  const struct {
    const char* nome;
    QString cedente;
    const char* tipo;
    QString riepiloghi;
    QString extra;
    const char* documento;
    double imponibile, iva, nonImponibile, esente, escluso;
    bool reverse;
  } casi[] = {
      {"credito", societa("99988877766"), "TD04", sommario("", "200.00", "44.00"), {}, "Nota di credito da fornitore", 200, 44, 0, 0, 0,
       false},
      {"misto", societa("99988877766"), "TD01", sommario("N3", "100.00", "0.00") + sommario("", "200.00", "44.00"), {},
       "Fattura passiva", 200, 44, 100, 0, 0, false},
      {"reverse", societa("99988877766"), "TD24", sommario("N6.3", "300.00", "0.00") + sommario("N2.1", "10.00", "0.00"), {},
       "Fattura passiva", 300, 0, 0, 0, 10, true},
      {"esenti", persona, "TD06", sommario("N4", "50.00", "0.00") + sommario("N5", "20.00", "0.00") + sommario("N7", "5.00", "0.00"),
       QStringLiteral("<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>200.00</ImportoRitenuta>"
                      "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"),
       "Fattura passiva", 0, 0, 0, 75, 0, false},
  };
  // The "esenti" case must stay last in the table: the checks after the loop read the supplier and
  // the withholding that its file left in the work tables.
  for (const auto& c : casi) {
    FatturaRicevuta r;
    QString e;
    ASSERT_TRUE(LeggiFatturaElettronica(dati(), scrivi(c.nome, fattura(c.cedente, QLatin1String(c.tipo), c.riepiloghi, c.extra)),
                                        &r, &e))
        << c.nome << " " << e.toStdString();
    EXPECT_EQ(r.pivaCommittente, QStringLiteral("11122233344"));
    EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "TIPODOCUMENTO").toString(), QLatin1String(c.documento)) << c.nome;
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "IMPONIBILE-IVA").toDouble()), c.imponibile) << c.nome;
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALEIVA").toDouble()), c.iva) << c.nome;
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALENONIMPONIBILE").toDouble()), c.nonImponibile) << c.nome;
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALEESENTE").toDouble()), c.esente) << c.nome;
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALEESCLUSO").toDouble()), c.escluso) << c.nome;
    EXPECT_EQ(lavoro("TMPFTR_FE_1_MEM", "REVERSECHARGE").toBool(), c.reverse) << c.nome;
    // The total comes from ImportoTotaleDocumento and is not summed from the summaries: the
    // reverse case adds up to 300 + 10 = 310 and still expects 344.
    EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALEDOCUMENTO").toDouble()), 344.0) << c.nome;
  }
  // The last case: a person, her sex from the homocode fiscal code (day 4M = 40 + ...), the withholding base.
  EXPECT_EQ(lavoro("TMPSOG_FE_1_MEM", "NATURA").toString(), QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(lavoro("TMPSOG_FE_1_MEM", "SESSO").toString(), QStringLiteral("FEMMINILE"));
  // A person's town goes to LDIRES, the residence, whereas the company in the samples test has its
  // town in LSEDELEG.
  EXPECT_EQ(lavoro("TMPSOG_FE_1_MEM", "LDIRES").toString(), QStringLiteral("Roma"));
  EXPECT_EQ(lavoro("TMPSOG_FE_1_MEM", "FORNITORI").toString(), QStringLiteral("SI"));
  EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "TOTALERITACC").toDouble()), 200.0);
  // The file gives the amount withheld and the rate but no base, so the base is worked backwards:
  // 200.00 at 20% gives 200 * 100 / 20 = 1000.
  EXPECT_DOUBLE_EQ(cent(lavoro("TMPFTR_FE_1_MEM", "IMPONIBILERA").toDouble()), 1000.0);
  // The sex is read from the day, characters 10 and 11 of the code, which is raised by 40 for
  // women: 01 is a man, 41 a woman, and 0M reads as 01. X is no homocode letter, so X1 yields an
  // empty answer, and so does a code too short to have a day.
  const struct {
    const char* cf;
    const char* sesso;
  } sessi[] = {{"RSSMRA80A01H501U", "MASCHILE"}, {"RSSMRA80A41H501U", "FEMMINILE"}, {"RSSMRA80A0MH501U", "MASCHILE"},
               {"RSSMRA80AX1H501U", ""}, {"RSS", ""}};
  for (const auto& s : sessi) EXPECT_EQ(SessoDaCodiceFiscale(QLatin1String(s.cf)), QLatin1String(s.sesso)) << s.cf;
}

TEST_P(FatturaRicevutaXml, FileRottiESenzaFornitore) {
  const QByteArray buono = fattura(societa("99988877766"), QStringLiteral("TD01"), sommario("", "1.00", "0.22"));
  // Cutting the file in half leaves elements open, so it is no longer well-formed XML.
  const QString troncato = scrivi("troncato.xml", buono.left(buono.size() / 2));
  // Well-formed, but the supplier has no VAT number. This is refused without a message, so a
  // caller must go by the returned false and not by the text.
  const QString senzaPiva = scrivi("senzapiva.xml", fattura(QStringLiteral("<DatiAnagrafici/>"), QStringLiteral("TD01"), {}));
  FatturaRicevuta r;
  QString e;
  EXPECT_FALSE(LeggiFatturaElettronica(dati(), troncato, &r, &e));
  EXPECT_FALSE(e.isEmpty());
  // The message of the first failure must be cleared, or the emptiness check below could see that
  // old text instead of what the second call left.
  e.clear();
  EXPECT_FALSE(LeggiFatturaElettronica(dati(), senzaPiva, &r, &e));
  EXPECT_TRUE(e.isEmpty());
  // Neither refusal may leave a work table behind, since an editor opening on it would show a
  // document that was not read.
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("TMPFTR_FE_1_MEM")));
}

QUORLEN_SU_OGNI_MOTORE(FatturaRicevutaXml);

}  // namespace
