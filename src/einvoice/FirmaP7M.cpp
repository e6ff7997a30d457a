/*
 * Turns the bytes of a signed envelope into the document inside it, and refuses one whose
 * signature does not match. The bytes are first brought to DER, then parsed as CMS, checked to be
 * signed data with its content inside, and verified; the content is copied out only after that.
 * The OpenSSL objects sit in owning pointers, so an early return frees them too.
 */
#include "einvoice/FirmaP7M.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <QList>
#include <memory>

namespace einvoice {

namespace {

template <typename T, void (*Libera)(T*)>
struct Liberatore {
  void operator()(T* p) const { Libera(p); }
};
using Bio = std::unique_ptr<BIO, Liberatore<BIO, BIO_free_all>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Liberatore<CMS_ContentInfo, CMS_ContentInfo_free>>;
using Archivio = std::unique_ptr<X509_STORE, Liberatore<X509_STORE, X509_STORE_free>>;

const QString kNonBusta = QStringLiteral("Il file non è un documento firmato digitalmente (busta P7M) valido");

// DER starts with a SEQUENCE; anything else is read as Base64 text, with or
// without PEM armour lines. Empty when it is neither.
QByteArray InDer(const QByteArray& busta) {
  // Base64 text of an envelope is not mistaken for DER here: a first byte of 0x30 encodes to "M"
  // (0x30 >> 2 is 12), not to "0".
  if (!busta.isEmpty() && static_cast<unsigned char>(busta.at(0)) == 0x30) return busta;
  QByteArray testo;
  for (const QByteArray& riga : busta.split('\n')) {
    const QByteArray r = riga.trimmed();
    if (r.startsWith("-----")) continue;
    // Joined without line ends, because the strict decoding below fails on characters outside the
    // Base64 alphabet.
    testo += r;
  }
  const auto decodificato = QByteArray::fromBase64Encoding(testo, QByteArray::AbortOnBase64DecodingErrors);
  if (!decodificato || decodificato.decoded.isEmpty() || static_cast<unsigned char>(decodificato.decoded.at(0)) != 0x30)
    return {};
  return decodificato.decoded;
}

}  // namespace

bool FileFirmatoP7M(const QString& file) { return file.endsWith(QStringLiteral(".p7m"), Qt::CaseInsensitive); }

EsitoP7M EstraiContenutoP7M(const QByteArray& busta, QByteArray* contenuto, QString* errore) {
  // A refusal leaves *contenuto untouched and empties OpenSSL's error queue for this thread, so
  // that old errors do not surface in a later, unrelated call.
  auto rifiuta = [&](EsitoP7M esito, const QString& testo) {
    if (errore) *errore = testo;
    ERR_clear_error();
    return esito;
  };
  const QByteArray der = InDer(busta);
  if (der.isEmpty()) return rifiuta(EsitoP7M::NonBusta, kNonBusta);
  // The BIO reads the bytes of der in place, so der must outlive it.
  Bio ingresso(BIO_new_mem_buf(der.constData(), int(der.size())));
  Cms cms(ingresso ? d2i_CMS_bio(ingresso.get(), nullptr) : nullptr);
  if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) return rifiuta(EsitoP7M::NonBusta, kNonBusta);
  ASN1_OCTET_STRING** interno = CMS_get0_content(cms.get());
  if (!interno || !*interno)
    return rifiuta(EsitoP7M::NonBusta, QStringLiteral("Il file firmato non contiene la fattura (firma separata dal documento)"));
  Archivio certificati(X509_STORE_new());
  Bio uscita(BIO_new(BIO_s_mem()));
  if (!certificati || !uscita) return rifiuta(EsitoP7M::NonBusta, kNonBusta);
  // The signature is checked against the certificate in the envelope, not its chain.
  if (CMS_verify(cms.get(), nullptr, certificati.get(), nullptr, uscita.get(), CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1)
    return rifiuta(EsitoP7M::FirmaNonValida, QStringLiteral("La firma del file non è valida: il contenuto è stato alterato"));
  // dati points into memory owned by uscita; the QByteArray takes a copy before uscita is freed.
  char* dati = nullptr;
  const long n = BIO_get_mem_data(uscita.get(), &dati);
  if (contenuto) *contenuto = QByteArray(dati, int(n));
  if (errore) errore->clear();
  return EsitoP7M::Letto;
}

}  // namespace einvoice
