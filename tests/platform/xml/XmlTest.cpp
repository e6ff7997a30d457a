/*
 * Checks how electronic invoices are read, built, validated against their schema and turned into
 * HTML. The system schema, the style sheets and the sample invoices are taken from the source
 * tree, while inputs that must be refused are mostly made on the spot, in memory or in a temporary
 * directory. A Documento is the common piece: it is loaded from a file or bytes, or built node by
 * node, and then handed to Schema or FoglioStile. The schema tests share one loaded Schema, and
 * the size test redirects the settings through an environment variable for its own duration.
 */
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/xml/Documento.h"
#include "platform/xml/FoglioStile.h"
#include "platform/xml/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, since it is joined to the next literal at compile
// time. Keep these constants in this order: kSchema is built from kSistema when the program starts
// and would get an empty directory if it came first.
const QString kSistema = QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa");
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");
const QString kSchema = kSistema + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");

// "FPA01" becomes IT01234567890_FPA01.xml in the examples directory.
QString esempio(const char* nome) { return kEsempi + QStringLiteral("/IT01234567890_%1.xml").arg(QLatin1String(nome)); }

// True only if the file opened and took all the bytes. The file is closed when the function
// returns, so callers can read it at once.
bool scriviFile(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

TEST(DocumentoXml, FileOltreIlLimiteRifiutatoPrimaDiLeggerlo) {
  QTemporaryDir dir;
  const QString registro = dir.filePath(QStringLiteral("registro.ini"));
  // Settings are now looked up in this file, which doesn't exist yet, so the first check sees the
  // built-in limit of 20 MB. The limit of 1 MB is then written to the same file and must apply to
  // the loads below.
  qputenv("QUORLEN_REGISTRY", registro.toUtf8());
  EXPECT_EQ(xml::Documento::dimensioneMassimaFile(), 20 * 1024 * 1024);  // the factory limit
  ASSERT_TRUE(settings::scrivi(settings::Chiave::DimensioneMassimaXml, 1, registro));
  // Well formed, so only its size can refuse it: a little over 1 MB, and a little under.
  const auto documento = [](int byte) -> QByteArray {
    // The two tags take 3 + 4 = 7 bytes, so the result is exactly as long as asked.
    return QByteArray("<a>") + QByteArray(byte - 7, 'x') + QByteArray("</a>");
  };
  const QString grande = dir.filePath(QStringLiteral("grande.xml")), piccolo = dir.filePath(QStringLiteral("piccolo.xml"));
  // 1048577 bytes is one over the limit and is refused; 1048576 bytes is the limit itself and
  // still loads.
  ASSERT_TRUE(scriviFile(grande, documento(1024 * 1024 + 1)));
  ASSERT_TRUE(scriviFile(piccolo, documento(1024 * 1024)));
  xml::Documento d;
  QString errore;
  EXPECT_FALSE(d.caricaFile(grande, &errore));
  EXPECT_FALSE(d.valido());
  // The message names the file without its directory and rounds its size to one decimal, so a file
  // one byte over is shown as 1,0 MB.
  EXPECT_EQ(errore, QStringLiteral("Il file grande.xml è troppo grande per essere letto (1,0 MB; il limite fissato "
                                   "nelle impostazioni dell'installazione è di 1 MB)"));
  EXPECT_TRUE(d.caricaFile(piccolo, &errore)) << errore.toStdString();
  // The variable belongs to the whole process and names a file in a directory that goes away with
  // this test, so it is removed before other tests look up a setting.
  qunsetenv("QUORLEN_REGISTRY");
}

// The schema is loaded once for the suite and the tests use it one after another. They only
// validate with it, so none depends on what another did; a test that changed it would break that.
class SchemaFatturaPA : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    schema = new xml::Schema;
    QString errore;
    ASSERT_TRUE(schema->carica(kSchema, &errore)) << errore.toStdString();
  }
  static void TearDownTestSuite() {
    delete schema;
    schema = nullptr;
  }
  static xml::Schema* schema;
};
xml::Schema* SchemaFatturaPA::schema = nullptr;

TEST_F(SchemaFatturaPA, GliEsempiUfficialiValidiSonoAccettati) {
  for (const char* nome : {"FPA01", "FPA02", "FPA03", "FPR01", "FPR03"}) {
    QList<xml::ErroreXml> errori;
    // The first error is printed on failure, but validation may fail without listing any, so the
    // list is checked before first() is called.
    EXPECT_TRUE(schema->validaFile(esempio(nome), &errori))
        << nome << ": " << (errori.isEmpty() ? std::string() : errori.first().testo().toStdString());
  }
}

TEST_F(SchemaFatturaPA, LEsempioErratoRiportaIlMessaggioDelloSchema) {
  QList<xml::ErroreXml> errori;
  // This sample is wrong on purpose. The error must carry the line, 16, as a number, the
  // validator's own message untranslated, and a display text that joins file name and line.
  EXPECT_FALSE(schema->validaFile(esempio("FPR02"), &errori));
  ASSERT_FALSE(errori.isEmpty());
  EXPECT_EQ(errori.first().riga, 16);
  EXPECT_TRUE(errori.first().messaggio.contains(QStringLiteral("Element 'ContattiTrasmittente': This element is not expected")))
      << errori.first().testo().toStdString();
  EXPECT_TRUE(errori.first().testo().contains(QStringLiteral("FPR02.xml:16.")));
}

TEST_F(SchemaFatturaPA, UnDocumentoCostruitoInMemoriaSiValidaSenzaSalvarlo) {
  xml::Documento doc;
  ASSERT_TRUE(doc.caricaFile(esempio("FPR01")));
  // Validating the untouched invoice first shows that the second refusal comes from the edit
  // alone. trova returns a node of the document itself, so setting its text changes what is
  // validated next, with no save in between.
  EXPECT_TRUE(schema->valida(doc));
  doc.radice().trova(QStringLiteral("FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio")).impostaTesto(QStringLiteral("troppo-lungo-per-lo-schema"));
  QList<xml::ErroreXml> errori;
  EXPECT_FALSE(schema->valida(doc, &errori));
  ASSERT_FALSE(errori.isEmpty());
  EXPECT_TRUE(errori.first().messaggio.contains(QStringLiteral("ProgressivoInvio")));
}

TEST(Schema, SenzaCatalogoLoSchemaImportatoNonVieneCercatoInRete) {
  QTemporaryDir dir;
  const QString copia = dir.filePath(QStringLiteral("schema.xsd"));
  // Only the schema file is copied, without the files that stand beside it in the system
  // directory, so the schema it imports can't be resolved there. Loading must then fail with a
  // message.
  ASSERT_TRUE(QFile::copy(kSchema, copia));
  xml::Schema s;
  QString errore;
  EXPECT_FALSE(s.carica(copia, &errore));
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile leggere lo schema schema.xsd"))) << errore.toStdString();
  EXPECT_FALSE(s.caricato());
  // A Schema that isn't loaded refuses even FPA01, which the suite above accepts, rather than
  // letting a file through unchecked.
  EXPECT_FALSE(s.validaFile(esempio("FPA01")));
}

// nome becomes the suffix of the test name, so it must be unique and made only of letters, digits
// or underscores. xml may hold @SEGRETO@, which the test replaces with the path of a real file.
struct CasoRifiutato {
  const char* nome;
  const char* xml;
};

class LetturaSicura : public ::testing::TestWithParam<CasoRifiutato> {};

TEST_P(LetturaSicura, DoctypeConEntitaODtdEsternoERifiutato) {
  QTemporaryDir dir;
  const QString segreto = dir.filePath(QStringLiteral("segreto.txt"));
  ASSERT_TRUE(scriviFile(segreto, "SEGRETO"));
  QByteArray testo(GetParam().xml);
  testo.replace("@SEGRETO@", QFile::encodeName(segreto));
  xml::Documento doc;
  QString errore;
  // The last argument only gives the document a name for messages; the bytes come from memory, and
  // the message shows just "ricevuta.xml". Comparing the whole message tells this refusal apart
  // from an ordinary syntax error.
  EXPECT_FALSE(doc.caricaDati(testo, &errore, QStringLiteral("/cartella/ricevuta.xml")));
  EXPECT_FALSE(doc.valido());
  EXPECT_EQ(errore, QStringLiteral("Il file ricevuta.xml contiene una dichiarazione DOCTYPE con entità o con un DTD "
                                   "esterno e per sicurezza non viene letto"));
}

// The cases cover an external entity, an external DTD on disk and on the network, nested entities
// and a parameter entity. The nested one would expand to only 10 * 10 * 3 = 300 characters, so it
// must be refused for declaring entities and not for its size.
INSTANTIATE_TEST_SUITE_P(
    Casi, LetturaSicura,
    ::testing::Values(
        CasoRifiutato{"EntitaEsterna", "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x SYSTEM \"file://@SEGRETO@\">]>\n<a>&x;</a>"},
        CasoRifiutato{"DtdEsterno", "<!DOCTYPE a SYSTEM \"file://@SEGRETO@\"><a/>"},
        CasoRifiutato{"DtdInRete", "<!DOCTYPE a PUBLIC \"-//X//Y\" \"http://127.0.0.1:9/x.dtd\"><a/>"},
        CasoRifiutato{"MiliardoDiRisate",
                      "<!DOCTYPE a [<!ENTITY l \"lol\"><!ENTITY l2 \"&l;&l;&l;&l;&l;&l;&l;&l;&l;&l;\">"
                      "<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">]><a>&l3;</a>"},
        CasoRifiutato{"EntitaParametro", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://@SEGRETO@\"> %p;]><a/>"}),
    [](const ::testing::TestParamInfo<CasoRifiutato>& i) { return std::string(i.param.nome); });

TEST(Documento, DoctypeSempliceETestoMalformato) {
  xml::Documento doc;
  QString errore;
  // A DOCTYPE with neither entities nor an external DTD is harmless and must load, so the refusal
  // can't rest on the word DOCTYPE alone.
  EXPECT_TRUE(doc.caricaDati("<!DOCTYPE a><a><b>1</b></a>", &errore)) << errore.toStdString();
  EXPECT_EQ(doc.radice().testoDi(QStringLiteral("b")), QStringLiteral("1"));

  EXPECT_FALSE(doc.caricaDati("<a>\n<b></a>", &errore));
  EXPECT_FALSE(doc.valido());
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Il file XML non è un documento XML valido (riga 2)"))) << errore.toStdString();

  EXPECT_FALSE(doc.caricaFile(QStringLiteral("/non/esiste.xml"), &errore));
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile leggere il file /non/esiste.xml")));
}

TEST(Documento, CostruzioneScritturaERilettura) {
  auto doc = xml::Documento::nuovo(QStringLiteral("FatturaElettronica"),
                                   QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2"),
                                   QStringLiteral("p"));
  doc.dichiaraNamespace(QStringLiteral("ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  // The instruction is added when the root already exists, yet it must be written before it, right
  // after the XML declaration.
  doc.aggiungiIstruzione(QStringLiteral("xml-stylesheet"), QStringLiteral("type=\"text/xsl\" href=\"fatturapa_v1.2.1.xsl\""));
  xml::Nodo r = doc.radice();
  r.impostaAttributo(QStringLiteral("versione"), QStringLiteral("FPR12"));
  xml::Nodo corpo = r.aggiungiFiglio(QStringLiteral("FatturaElettronicaBody"));
  // The \x01 character isn't allowed in XML 1.0 and must be missing from the text read back, while
  // the brackets, ampersand, quotes and accented letters return as they were.
  corpo.aggiungiFiglio(QStringLiteral("Causale"), QStringLiteral("Onorario <perizia> & \"rilievo\" \x01àè€"));
  // The value is plain text, not markup: its ampersand has to be escaped again on writing, or it
  // would come back as a bare "&".
  corpo.aggiungiFiglio(QStringLiteral("Causale"), QStringLiteral("&amp; resta testo"));

  const QByteArray leggibile = doc.scrivi();
  // The exact start is compared: declaration, instruction, then the root with its namespaces ahead
  // of its attribute, indented by two spaces per level. Children added without a prefix get none,
  // although the root has one.
  EXPECT_TRUE(leggibile.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.2.1.xsl\"?>\n"
                                   "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
                                   "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" versione=\"FPR12\">\n"
                                   "  <FatturaElettronicaBody>\n    <Causale>"))
      << leggibile.constData();
  EXPECT_FALSE(doc.scrivi(xml::Formato::Compatto).contains("\n  <"));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("f.xml"));
  ASSERT_TRUE(doc.salva(file));
  xml::Documento letto;
  QString errore;
  ASSERT_TRUE(letto.caricaFile(file, &errore)) << errore.toStdString();
  EXPECT_EQ(letto.radice().nome(), QStringLiteral("p:FatturaElettronica"));
  EXPECT_EQ(letto.radice().nomeLocale(), QStringLiteral("FatturaElettronica"));
  EXPECT_EQ(letto.radice().attributo(QStringLiteral("versione")), QStringLiteral("FPR12"));
  // Paths start below the node and use names without prefix. A path that breaks off halfway, like
  // the one with Manca, gives a node that tests false, so callers can check it instead of handling
  // an error.
  const QList<xml::Nodo> causali = letto.radice().trovaTutti(QStringLiteral("FatturaElettronicaBody/Causale"));
  ASSERT_EQ(causali.size(), 2);
  EXPECT_EQ(causali[0].testo(), QStringLiteral("Onorario <perizia> & \"rilievo\" àè€"));
  EXPECT_EQ(causali[1].testo(), QStringLiteral("&amp; resta testo"));
  EXPECT_FALSE(letto.radice().trova(QStringLiteral("FatturaElettronicaBody/Manca/Causale")));
  EXPECT_EQ(causali[0].genitore().nomeLocale(), QStringLiteral("FatturaElettronicaBody"));
}

TEST(Documento, NavigazioneDiUnaFatturaUfficiale) {
  xml::Documento doc;
  ASSERT_TRUE(doc.caricaFile(esempio("FPA03")));
  xml::Nodo r = doc.radice();
  // This sample holds two bodies under one header, which figli has to list both, while trova
  // further down is used to reach a single one.
  EXPECT_EQ(r.figli(QStringLiteral("FatturaElettronicaBody")).size(), 2);
  EXPECT_EQ(r.testoDi(QStringLiteral("FatturaElettronicaHeader/CedentePrestatore/DatiAnagrafici/IdFiscaleIVA/IdCodice")),
            QStringLiteral("01234567890"));
  EXPECT_TRUE(r.haAttributo(QStringLiteral("xsi:schemaLocation")));
  EXPECT_GT(r.trova(QStringLiteral("FatturaElettronicaBody")).riga(), 1);
}

TEST(FoglioStile, LaFatturaSiLeggeConIlFoglioDelProgrammaNonConQuelloIndicatoNelFile) {
  QTemporaryDir dir;
  // A received file that names its own sheet: the sheet must never be used.
  const QString estraneo = dir.filePath(QStringLiteral("estraneo.xsl"));
  // This sheet prints one recognisable word and nothing else, so any use of it would show in the
  // output.
  ASSERT_TRUE(scriviFile(estraneo, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                   "<xsl:template match=\"/\">ESTRANEO</xsl:template></xsl:stylesheet>"));
  QFile f(esempio("FPA01"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray dati = f.readAll();
  // The replacement applies to each "?>" in the data, so the instruction naming the other sheet
  // follows the XML declaration, where programs that honour it look for it.
  dati.replace("?>", QByteArray("?>\n<?xml-stylesheet type=\"text/xsl\" href=\"" + QFile::encodeName(estraneo) + "\"?>"));

  xml::Documento doc;
  ASSERT_TRUE(doc.caricaDati(dati));
  xml::FoglioStile foglio;
  QString errore;
  ASSERT_TRUE(foglio.carica(kSistema + QStringLiteral("/fatturapa_v1.2.1.xsl"), &errore)) << errore.toStdString();
  QByteArray html;
  ASSERT_TRUE(foglio.trasforma(doc, &html, &errore)) << errore.toStdString();
  const QString testo = QString::fromUtf8(html);
  EXPECT_FALSE(testo.contains(QStringLiteral("ESTRANEO")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Fattura")));
  // Number, date and customer come from the invoice itself. Without these checks an empty result
  // would pass the test for the absent word.
  EXPECT_TRUE(testo.contains(QStringLiteral("n. 123 del 18/01/2017"))) << html.left(3000).constData();
  EXPECT_TRUE(testo.contains(QStringLiteral("AMMINISTRAZIONE BETA")));
}

TEST(FoglioStile, IFogliDiSistemaLeggonoTuttiGliEsempi) {
  for (const char* foglio : {"fatturapa_v1.1.xsl", "fatturapa_v1.2.xsl", "fatturapa_v1.2.1.xsl", "fatturapa_v1.2.1 QX.xsl"}) {
    xml::FoglioStile f;
    QString errore;
    ASSERT_TRUE(f.carica(kSistema + QLatin1Char('/') + QLatin1String(foglio), &errore)) << errore.toStdString();
    // Each sheet is loaded once and applied to all six samples, 24 transformations in total. FPR02
    // is among them although the schema refuses it: an invoice that isn't valid must still be
    // readable.
    for (const char* nome : {"FPA01", "FPA02", "FPA03", "FPR01", "FPR02", "FPR03"}) {
      xml::Documento doc;
      ASSERT_TRUE(doc.caricaFile(esempio(nome)));
      QByteArray html;
      EXPECT_TRUE(f.trasforma(doc, &html, &errore)) << foglio << " " << nome << ": " << errore.toStdString();
      EXPECT_TRUE(html.contains("<html")) << foglio << " " << nome;
    }
  }
}

TEST(FoglioStile, IlFoglioNonScriveFileNeLeggeInRete) {
  QTemporaryDir dir;
  const QString scritto = dir.filePath(QStringLiteral("scritto.txt"));
  const QString scrittore = dir.filePath(QStringLiteral("scrittore.xsl"));
  // xsl:document asks the processor to write its content to the named file during the
  // transformation.
  ASSERT_TRUE(scriviFile(scrittore, QByteArray("<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                    "<xsl:template match=\"/\"><xsl:document href=\"" + QFile::encodeName(scritto) +
                                        "\">x</xsl:document></xsl:template></xsl:stylesheet>")));
  const QString lettore = dir.filePath(QStringLiteral("lettore.xsl"));
  ASSERT_TRUE(scriviFile(lettore, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                  "<xsl:template match=\"/\"><xsl:copy-of select=\"document('http://127.0.0.1:9/x.xml')\"/>"
                                  "</xsl:template></xsl:stylesheet>"));
  xml::Documento doc;
  ASSERT_TRUE(doc.caricaDati("<a/>"));
  for (const QString& file : {scrittore, lettore}) {
    xml::FoglioStile f;
    // Both sheets are well formed and must load; the refusal is expected only when the forbidden
    // instruction runs. The small input is enough, because each template matches the document
    // root.
    ASSERT_TRUE(f.carica(file));
    QByteArray html;
    QString errore;
    EXPECT_FALSE(f.trasforma(doc, &html, &errore)) << file.toStdString();
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Trasformazione XSLT non riuscita: "))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("refused"))) << errore.toStdString();
  }
  // Checked apart from the error, because a transformation could report a failure after the file
  // had already been created.
  EXPECT_FALSE(QFile::exists(scritto));
}

}  // namespace
