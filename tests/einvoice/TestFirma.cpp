// Signed received invoices: an envelope made here with libcrypto (a self-signed
// certificate) reads as its XML in DER and in Base64; an altered one, a file that
// is no envelope and one whose content travels apart are refused with a message.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/FirmaP7M.h"
#include "einvoice/LetturaFatturaPA.h"

#include <QFile>
#include <QTemporaryDir>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

const QString kEsempio = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/IT01234567890_FPR01.xml");

QByteArray leggi(const QString& p) {
  QFile f(p);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The DER envelope of `contenuto`, signed with a fresh key and certificate;
// `separata` leaves the content out of the envelope.
QByteArray firma(const QByteArray& contenuto, bool separata = false) {
  EVP_PKEY* chiave = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, chiave);
  X509_NAME* nome = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Fornitore di prova"), -1, -1, 0);
  // An issuer equal to the subject makes the certificate self-signed. Names, dates and key must be
  // set before X509_sign, whose signature covers them.
  X509_set_issuer_name(cert, nome);
  X509_sign(cert, chiave, EVP_sha256());
  // The BIO reads the caller's bytes without copying them, so contenuto must stay alive until the
  // signing is done.
  BIO* in = BIO_new_mem_buf(contenuto.constData(), int(contenuto.size()));
  // CMS_BINARY keeps the bytes as they are; without it line ends would be converted to CRLF and
  // the extracted content could differ from the XML.
  CMS_ContentInfo* cms = CMS_sign(cert, chiave, nullptr, in, CMS_BINARY | (separata ? CMS_DETACHED : 0));
  BIO* out = BIO_new(BIO_s_mem());
  i2d_CMS_bio(out, cms);
  char* dati = nullptr;
  // The pointer leads into the BIO's own buffer, so the bytes are copied into der before BIO_free.
  const long n = BIO_get_mem_data(out, &dati);
  QByteArray der(dati, int(n));
  BIO_free(out);
  BIO_free(in);
  CMS_ContentInfo_free(cms);
  X509_free(cert);
  EVP_PKEY_free(chiave);
  return der;
}

TEST(FirmaP7M, BusteLetteERifiutate) {
  const QByteArray xml = leggi(kEsempio);
  ASSERT_FALSE(xml.isEmpty());
  const QByteArray der = firma(xml);
  QByteArray base64 = der.toBase64();
  // Breaks the text after every 64 characters. The step is 66 because the inserted CR and LF count
  // too, giving breaks at 64, 130, 196; the size is read again on each turn as the text grows.
  for (qsizetype i = 64; i < base64.size(); i += 66) base64.insert(i, "\r\n");
  // One byte of the signed content changed (a digit of the document's number).
  QByteArray alterata = der;
  const qsizetype i = alterata.indexOf("<Numero>");
  ASSERT_GT(i, 0);
  // The tag is 8 characters long, so i + 8 is the first character of the number. A 9 becomes 8 and
  // anything else 9: the byte surely changes while the length stays the same, so the envelope
  // still parses and the signature check is what fails.
  alterata[i + 8] = alterata[i + 8] == '9' ? '8' : '9';

  struct Caso {
    const char* nome;
    QByteArray busta;
    einvoice::EsitoP7M esito;
    const char* messaggio;
  };
  const QList<Caso> casi{
      {"DER", der, einvoice::EsitoP7M::Letto, ""},
      {"Base64", base64, einvoice::EsitoP7M::Letto, ""},
      {"PEM", "-----BEGIN PKCS7-----\n" + base64 + "\n-----END PKCS7-----\n", einvoice::EsitoP7M::Letto, ""},
      {"alterata", alterata, einvoice::EsitoP7M::FirmaNonValida, "La firma del file non è valida: il contenuto è stato alterato"},
      {"XML in chiaro", xml, einvoice::EsitoP7M::NonBusta, "Il file non è un documento firmato digitalmente (busta P7M) valido"},
      {"troncata", der.left(der.size() / 2), einvoice::EsitoP7M::NonBusta,
       "Il file non è un documento firmato digitalmente (busta P7M) valido"},
      {"vuota", QByteArray(), einvoice::EsitoP7M::NonBusta, "Il file non è un documento firmato digitalmente (busta P7M) valido"},
      {"separata", firma(xml, true), einvoice::EsitoP7M::NonBusta,
       "Il file firmato non contiene la fattura (firma separata dal documento)"},
  };
  for (const Caso& c : casi) {
    QByteArray contenuto;
    QString e;
    EXPECT_EQ(einvoice::EstraiContenutoP7M(c.busta, &contenuto, &e), c.esito) << c.nome;
    // The outcome alone is not enough: a detached signature and a file that is no envelope share
    // NonBusta and differ only in their message. A successful read leaves the message empty.
    EXPECT_EQ(e.toStdString(), c.messaggio) << c.nome;
    if (c.esito == einvoice::EsitoP7M::Letto) {
      EXPECT_EQ(contenuto, xml) << c.nome;
    }
  }
}

class LetturaFirmata : public prova::ArchivioFatture {};

TEST_P(LetturaFirmata, FileP7MLettoComeIlSuoXml) {
  const QByteArray xml = leggi(kEsempio);
  QTemporaryDir dir;
  // The QFile is destroyed on return, which writes out its buffer and closes it before the reader
  // opens the path.
  auto scrivi = [&](const QString& nome, const QByteArray& dati) {
    QFile f(dir.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(dati);
    return f.fileName();
  };
  einvoice::FatturaRicevuta chiaro, der, base64;
  QString e;
  ASSERT_TRUE(einvoice::LeggiFatturaXML(kEsempio, dati(), &chiaro, &e)) << e.toStdString();
  ASSERT_TRUE(einvoice::LeggiFatturaXML(scrivi(QStringLiteral("IT01234567890_FPR01.xml.p7m"), firma(xml)), dati(), &der, &e))
      << e.toStdString();
  // Upper-case extension and Base64 on a single line, without the breaks used in the other test.
  ASSERT_TRUE(einvoice::LeggiFatturaXML(scrivi(QStringLiteral("B64.XML.P7M"), firma(xml).toBase64()), dati(), &base64, &e))
      << e.toStdString();
  for (const einvoice::FatturaRicevuta* f : {&der, &base64}) {
    EXPECT_EQ(f->fornitore.testo(QStringLiteral("PIVA")), chiaro.fornitore.testo(QStringLiteral("PIVA")));
    ASSERT_EQ(f->documenti.size(), chiaro.documenti.size());
    EXPECT_EQ(f->documenti[0].righe.size(), chiaro.documenti[0].righe.size());
    EXPECT_EQ(f->documenti[0].documento.testo(QStringLiteral("NUMEROFATTURAPASSIVA")),
              chiaro.documenti[0].documento.testo(QStringLiteral("NUMEROFATTURAPASSIVA")));
    EXPECT_EQ(f->foglioStile, chiaro.foglioStile);
  }
  // A plain XML file named ".p7m" is no envelope: refused, nothing read.
  einvoice::FatturaRicevuta nulla;
  // The same XML was read above under its plain name, so the refusal comes from the extension. The
  // message gives the file name without its folder, then the envelope's own reason in brackets.
  EXPECT_FALSE(einvoice::LeggiFatturaXML(scrivi(QStringLiteral("finta.xml.p7m"), xml), dati(), &nulla, &e));
  EXPECT_EQ(e, QStringLiteral("File non valido o danneggiato: finta.xml.p7m (Il file non è un documento firmato digitalmente (busta P7M) "
                              "valido)"));
  EXPECT_TRUE(nulla.documenti.isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(LetturaFirmata);

}  // namespace
