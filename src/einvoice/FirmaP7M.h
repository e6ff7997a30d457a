#pragma once
// A signed FatturaPA (".p7m"): a CMS/PKCS#7 SignedData envelope, in DER or as
// Base64 text, that carries the XML inside it. The signature over the content is
// verified against the signer's certificate the envelope carries; that
// certificate's chain is not (no list of qualified certification authorities is
// on this machine), so a valid signature says the content is the one signed,
// not who the signer is.

#include <QByteArray>
#include <QString>

namespace einvoice {

enum class EsitoP7M {
  Letto,           // the signed content is in *contenuto
  NonBusta,        // not a signed envelope (or one without the content inside)
  FirmaNonValida,  // the content does not match its signature
};

// The signed content of an envelope. The messages are plain Italian sentences.
EsitoP7M EstraiContenutoP7M(const QByteArray& busta, QByteArray* contenuto, QString* errore = nullptr);

// Whether a file name is that of a signed file (".p7m" in any letter case).
bool FileFirmatoP7M(const QString& file);

// What the messages tell the user about what was checked.
inline constexpr const char* NotaVerificaP7M =
    "È stata verificata la firma sul contenuto del file; non è stata verificata la catena dei certificati del "
    "firmatario (l'elenco delle autorità di certificazione qualificate non è disponibile su questo computer).";

}  // namespace einvoice
