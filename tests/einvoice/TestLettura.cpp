// The reader of received invoices: the official samples, the code tables, a file
// of our own read back, and hostile files refused or ignored without harm.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/LetturaFatturaPA.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "platform/xml/Documento.h"

#include <QFile>

namespace {

// Drives the e-invoice reader through its two entries, a path on disk and an XML tree already in
// memory, and checks the FatturaRicevuta that both fill: supplier, documents with their rows,
// style sheet name. The lookup functions for codes are tested alone, with no archive. The
// parameterized tests pass the archive's session to the reader, since the supplier's code depends
// on who is registered there. Each read gets a fresh result, so nothing carries over from one file
// to the next.
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");

TEST(TabelleLettura, Codici) {
  EXPECT_EQ(einvoice::TipoDocumentoDaTD(QStringLiteral("TD04")), QStringLiteral("Nota di credito da fornitore"));
  EXPECT_EQ(einvoice::TipoDocumentoDaTD(QStringLiteral("TD08")), QStringLiteral("Nota di credito da fornitore"));
  for (const char* td : {"TD01", "TD06", "TD24"})
    EXPECT_EQ(einvoice::TipoDocumentoDaTD(QString::fromLatin1(td)), QStringLiteral("Fattura passiva")) << td;
  // Three outcomes are kept apart: a mapped code, an empty one (N2.2, N5, N7), and the second
  // argument handed back for a nature the table lacks, as "X" gives "prec".
  const QList<QPair<const char*, const char*>> nature{{"N1", "E15"}, {"N2.2", ""},  {"N3.1", "E08"}, {"N4", "E10"},
                                                      {"N5", ""},    {"N6.3", "RC"}, {"N7", ""},     {"X", "prec"}};
  for (const auto& [n, c] : nature)
    EXPECT_EQ(einvoice::CodiceIVADaNatura(QString::fromLatin1(n), QStringLiteral("prec")), QString::fromLatin1(c)) << n;
  EXPECT_EQ(einvoice::DescrizioneTipoCassa(QStringLiteral("TC04")),
            QStringLiteral("Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti"));
  EXPECT_EQ(einvoice::DescrizioneTipoCassa(QStringLiteral("TC22")), QStringLiteral("INPS"));
  // An unlisted code gives an empty text, not the code itself.
  EXPECT_TRUE(einvoice::DescrizioneTipoCassa(QStringLiteral("TC23")).isEmpty());
  // Characters 10-11: 45 is a woman; homocode letters stand for digits ("QM" is 41).
  EXPECT_EQ(einvoice::SessoDaCodiceFiscale(QStringLiteral("BNCNNA80A45H501X")), QStringLiteral("FEMMINILE"));
  EXPECT_EQ(einvoice::SessoDaCodiceFiscale(QStringLiteral("RSSMRA80A01H501U")), QStringLiteral("MASCHILE"));
  EXPECT_EQ(einvoice::SessoDaCodiceFiscale(QStringLiteral("BNCNNA80AQMH501X")), QStringLiteral("FEMMINILE"));
  // L stands for 0 and M for 1, so the day reads 01: below the 40 added to a woman's day of birth.
  EXPECT_EQ(einvoice::SessoDaCodiceFiscale(QStringLiteral("RSSMRA80ALMH501U")), QStringLiteral("MASCHILE"));
}

class Lettura : public prova::ArchivioFatture {};

TEST_P(Lettura, EsempiUfficiali) {
  struct Caso {
    const char* file;
    int documenti;
  };
  // FPR02 breaks the schema's order; it is read all the same.
  const QList<Caso> casi{{"FPA01", 1}, {"FPA02", 1}, {"FPA03", 2}, {"FPR01", 1}, {"FPR02", 1}, {"FPR03", 2}};
  for (const Caso& c : casi) {
    einvoice::FatturaRicevuta f;
    QString e;
    // arg() binds to the file name alone, before the +, so a percent sign in the source directory
    // is left as it is. ASSERT ends the whole test at the first sample that cannot be read.
    ASSERT_TRUE(einvoice::LeggiFatturaXML(kEsempi + QStringLiteral("/IT01234567890_%1.xml").arg(QLatin1String(c.file)), dati(), &f, &e))
        << c.file << " " << e.toStdString();
    // The samples' VAT number fails its check digit: read anyway.
    EXPECT_EQ(f.fornitore.testo(QStringLiteral("PIVA")), QStringLiteral("01234567890")) << c.file;
    // Holds only while the archive lacks this VAT number, so the supplier must be inserted after
    // the loop.
    EXPECT_EQ(f.fornitore.intero(QStringLiteral("CODICE")), 0) << c.file;
    EXPECT_EQ(f.fornitore.testo(QStringLiteral("NATURA")), QStringLiteral("PERSONA GIURIDICA"));
    EXPECT_EQ(f.documenti.size(), c.documenti) << c.file;
    EXPECT_EQ(f.foglioStile, QStringLiteral("fatturapa_v1.2.1.xsl"));
    for (const auto& d : f.documenti) {
      EXPECT_EQ(d.documento.testo(QStringLiteral("TIPODOCUMENTO")), QStringLiteral("Fattura passiva"));
      EXPECT_FALSE(d.righe.isEmpty()) << c.file;
    }
  }
  // A supplier the registry knows is proposed with its code.
  inserisci("SOGGETTI", {{"CODICE", 700}, {"COGNOME-RAGSOC", "Alpha"}, {"PIVA", "01234567890"}});
  einvoice::FatturaRicevuta f;
  ASSERT_TRUE(einvoice::LeggiFatturaXML(kEsempi + QStringLiteral("/IT01234567890_FPA01.xml"), dati(), &f));
  EXPECT_EQ(f.fornitore.intero(QStringLiteral("CODICE")), 700);
  // The supplier's code is repeated on the document, in the field named for the client.
  EXPECT_EQ(f.documenti.at(0).documento.intero(QStringLiteral("CODICECLIENTE")), 700);
}

TEST_P(Lettura, LaNostraParcellaRiletta) {
  einvoice::ScelteFatturaPA s;
  s.progressivo = 1;
  xml::Documento doc;
  ASSERT_TRUE(einvoice::GeneraXMLFatturaPA(carica(), s, &doc));
  // One line made reverse charge: no code, and the document marked.
  doc.radice().trovaTutti(QStringLiteral("FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee")).at(3).trova(QStringLiteral("Natura")).impostaTesto(QStringLiteral("N6.3"));
  einvoice::FatturaRicevuta f;
  ASSERT_TRUE(einvoice::LeggiFatturaXML(doc, dati(), &f));
  EXPECT_EQ(f.fornitore.testo(QStringLiteral("NATURA")), QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(f.fornitore.testo(QStringLiteral("SESSO")), QStringLiteral("MASCHILE"));
  EXPECT_EQ(f.fornitore.testo(QStringLiteral("LDIRES")), QStringLiteral("Bologna"));
  EXPECT_EQ(f.pivaCommittente, QStringLiteral("07654321012"));
  ASSERT_EQ(f.documenti.size(), 1);
  const einvoice::DocumentoRicevuto& d = f.documenti.first();
  // 20 % of the taxable base checked next: 1870.00 × 0.20 = 374.00.
  EXPECT_DOUBLE_EQ(d.documento.numero(QStringLiteral("TOTALERITACC")), 374.0);
  EXPECT_DOUBLE_EQ(d.documento.numero(QStringLiteral("IMPONIBILERA")), 1870.0);
  EXPECT_DOUBLE_EQ(d.documento.numero(QStringLiteral("TOTALEDOCUMENTO")), 2472.66);
  EXPECT_TRUE(d.documento.vero(QStringLiteral("REVERSECHARGE")));
  // The pension fund's charge comes first as a row of its own, which shifts the invoice lines by
  // one: DettaglioLinee 3, altered above, is row 4 here.
  ASSERT_EQ(d.righe.size(), 6);
  EXPECT_EQ(d.righe[0].testo(QStringLiteral("DESCRIZIONE")),
            QStringLiteral("Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti (4.00%)"));
  EXPECT_EQ(d.righe[0].testo(QStringLiteral("CODICEIVA")), QStringLiteral("22"));
  EXPECT_DOUBLE_EQ(d.righe[0].numero(QStringLiteral("TOTALEIVA")), 16.46);  // 74.80 × 22 % = 16.456
  EXPECT_DOUBLE_EQ(d.righe[1].numero(QStringLiteral("COMPENSONETTO")), 1350.0);
  // CodiceIVADaNatura answers "RC" for N6.3, yet the row's code stays empty; the reverse charge
  // shows on the document's flag instead.
  EXPECT_TRUE(d.righe[4].testo(QStringLiteral("CODICEIVA")).isEmpty());
  EXPECT_EQ(d.righe[5].testo(QStringLiteral("CODICEIVA")), QStringLiteral("E15"));
}

TEST_P(Lettura, FileOstili) {
  const QString cartella = file.path();
  // Returns the path once the local QFile is destroyed, which closes it and flushes the bytes
  // before the reader opens the file. EXPECT is used because ASSERT cannot stand in a lambda that
  // returns a value.
  auto scrivi = [&](const char* nome, const QByteArray& testo) {
    const QString p = cartella + u'/' + QString::fromLatin1(nome);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    return p;
  };
  QFile segreto(cartella + QStringLiteral("/segreto.txt"));
  ASSERT_TRUE(segreto.open(QIODevice::WriteOnly));
  segreto.write("SEGRETO");
  // Closed so that the text is really on disk: a reader that followed the external entity would
  // find it.
  segreto.close();
  const QByteArray testa = "<?xml version=\"1.0\"?>\n";
  const QByteArray corpo =
      "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">"
      "<FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%s</IdCodice>"
      "</IdFiscaleIVA><Anagrafica><Denominazione>X</Denominazione></Anagrafica></DatiAnagrafici></CedentePrestatore>"
      "</FatturaElettronicaHeader></p:FatturaElettronica>";
  // `dtd` lands between the XML declaration and the root, where a DOCTYPE or a processing
  // instruction may stand. The explicit return type makes a QByteArray of the sum while its
  // temporaries still live.
  auto fattura = [&](const QByteArray& dtd, const QByteArray& codice) -> QByteArray {
    return testa + dtd + QByteArray(corpo).replace("%s", codice);
  };
  QByteArray profondo = testa + "<a>";
  // Depth is the point: a reader recursing once per level could exhaust the stack here.
  for (int i = 0; i < 100000; ++i) profondo += "<b>";
  QByteArray enorme = testa + "<a>";
  enorme += QByteArray(25 * 1024 * 1024, 'x');
  enorme += "</a>";
  // The first file's entities would expand to just 6 × 10 = 60 characters, so its refusal cannot
  // depend on a large expansion. "dtd.xml" carries the same body that is accepted further down
  // with a style sheet instruction, so the DOCTYPE alone makes the difference.
  const QList<QPair<const char*, QByteArray>> rifiutati{
      {"entita.xml", fattura("<!DOCTYPE p:FatturaElettronica [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>", "&b;")},
      {"esterna.xml", fattura(QByteArray("<!DOCTYPE p:FatturaElettronica [<!ENTITY s SYSTEM \"file://").append(cartella.toUtf8())
                                  .append("/segreto.txt\">]>"),
                              "&s;")},
      {"dtd.xml", fattura("<!DOCTYPE p:FatturaElettronica SYSTEM \"http://127.0.0.1:9/x.dtd\">", "01234567890")},
      {"profondo.xml", profondo},
      {"enorme.xml", enorme},
  };
  for (const auto& [nome, testo] : rifiutati) {
    einvoice::FatturaRicevuta f;
    QString e;
    EXPECT_FALSE(einvoice::LeggiFatturaXML(scrivi(nome, testo), dati(), &f, &e)) << nome;
    EXPECT_FALSE(e.isEmpty()) << nome;
    // Looked at even after a refusal, because the result might have been partly filled before the
    // reader gave up.
    EXPECT_FALSE(f.fornitore.testo(QStringLiteral("PIVA")).contains(QStringLiteral("SEGRETO"))) << nome;
  }
  // A style sheet named by address or path is not kept.
  for (const char* href : {"http://esempio.invalid/x.xsl", "../x.xsl", "fatturapa_v1.2.1.xsl"}) {
    einvoice::FatturaRicevuta f;
    const QByteArray pi = QByteArray("<?xml-stylesheet type=\"text/xsl\" href=\"") + href + "\"?>";
    // The same file is overwritten at each round, as WriteOnly truncates it. An unwanted href does
    // not cost the invoice: the read must still succeed.
    ASSERT_TRUE(einvoice::LeggiFatturaXML(scrivi("foglio.xml", fattura(pi, "01234567890")), dati(), &f)) << href;
    // The first two names are replaced by this one; the third is already a bare file name and
    // equals it.
    EXPECT_EQ(f.foglioStile, QStringLiteral("fatturapa_v1.2.1.xsl")) << href;
  }
}

// TEST_P bodies run only in an instantiated suite; TabelleLettura uses plain TEST and needs none.
QUORLEN_SU_OGNI_MOTORE(Lettura);

}  // namespace
