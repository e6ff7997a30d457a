/*
 * Hashes and checks users' passwords, and encrypts the secrets that must be read back, using
 * libsodium for both. Stored values describe their own format: a hash starts with "$argon2" and an
 * encrypted secret with kPrefissoSegreto, while anything else goes through the legacy byte schemes
 * with keys taken from the settings. The checking and decrypting routines report a legacy value,
 * so that the caller can store it again in the current format.
 */
#include "shared/Password.h"

#include "platform/settings/ImpostazioniInstallazione.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <sodium.h>

namespace shared {

namespace {
// Tells encrypted values from legacy ones; changing it would make DecifraSegreto treat the values
// already stored as legacy text.
const QString kPrefissoSegreto = QStringLiteral("s1:");

bool sodioPronto() {
  // sodium_init answers 0 the first time, 1 if already initialised and -1 on failure. The result
  // is kept, so a failure lasts for the whole run.
  static const bool pronto = sodium_init() >= 0;
  return pronto;
}

// The installation's key, made on first use and kept in the private settings file.
QByteArray chiaveInstallazione() {
  using settings::Chiave;
  // A stored value that does not decode to exactly crypto_secretbox_KEYBYTES bytes counts as
  // absent, and a new key is made below.
  QByteArray k = QByteArray::fromBase64(settings::leggi(Chiave::ChiaveCifraturaSegreti).toString().toLatin1());
  if (k.size() == crypto_secretbox_KEYBYTES) return k;
  // The private file is made owner-only before the key is first written into it.
  const QString privato = settings::percorsoFilePrivato();
  if (!QFile::exists(privato)) {
    QFile f(privato);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  }
  k.resize(crypto_secretbox_KEYBYTES);
  randombytes_buf(k.data(), static_cast<size_t>(k.size()));
  // A key that could not be saved is not handed out: what it encrypted would be unreadable at the
  // next start.
  if (!settings::scrivi(Chiave::ChiaveCifraturaSegreti, QString::fromLatin1(k.toBase64()))) return {};
  return k;
}

QByteArray chiaveLegacy(settings::Chiave c) {
  return TestoInAnsi(settings::leggi(c).toString());
}
}  // namespace

QByteArray TestoInAnsi(const QString& testo) {
  QStringEncoder enc("windows-1252");
  // Latin-1 is the fallback when Qt has no such codec; it differs from Windows-1252 in the bytes
  // 0x80 to 0x9F, where the euro sign lies.
  return enc.isValid() ? QByteArray(enc(testo)) : testo.toLatin1();
}

QString AnsiInTesto(const QByteArray& byte) {
  QStringDecoder dec("windows-1252");
  return dec.isValid() ? QString(dec(byte)) : QString::fromLatin1(byte);
}

// The unsigned casts keep bytes above 127 positive, and the sum wraps: 200 + 100 = 300 gives 44.
// An empty key returns the text unchanged, which also avoids a modulo by zero.
QByteArray CifraVigenere(const QByteArray& testo, const QByteArray& chiave) {
  if (chiave.isEmpty()) return testo;
  QByteArray r(testo.size(), '\0');
  for (qsizetype i = 0; i < testo.size(); ++i)
    r[i] = static_cast<char>((static_cast<unsigned char>(testo[i]) + static_cast<unsigned char>(chiave[i % chiave.size()])) & 0xFF);
  return r;
}

QByteArray CodificaXOR(const QByteArray& dati, const QByteArray& chiave) {
  QByteArray r = dati;
  if (dati.isEmpty() || chiave.isEmpty()) return r;
  qsizetype j = chiave.size() - 1;
  for (qsizetype i = 0; i < dati.size(); ++i) {
    // With the key "AB", bytes 0, 1 and 2 meet B, A and B. A byte equal to its key byte would
    // become zero, so it is left alone; a second pass restores any data that holds no zero byte.
    if (dati[i] != chiave[j]) r[i] = static_cast<char>(dati[i] ^ chiave[j]);
    j = j == 0 ? chiave.size() - 1 : j - 1;
  }
  return r;
}

// The result carries its own salt and cost parameters, so nothing else needs storing. An empty
// result means failure and must not be saved: VerificaPasswordUtente matches an empty stored value
// with an empty password.
QString HashPasswordUtente(const QString& password) {
  if (!sodioPronto()) return {};
  const QByteArray p = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return QString::fromLatin1(out);
}

bool PasswordUtenteInHash(const QString& memorizzata) { return memorizzata.startsWith(QLatin1String("$argon2")); }

EsitoPassword VerificaPasswordUtente(const QString& digitata, const QString& memorizzata) {
  if (PasswordUtenteInHash(memorizzata)) {
    if (!sodioPronto()) return EsitoPassword::Errata;
    const QByteArray h = memorizzata.toLatin1();
    const QByteArray p = digitata.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0
               ? EsitoPassword::Corretta
               : EsitoPassword::Errata;
  }
  // The earlier program compared scrambled texts, so an empty password matched an
  // empty stored value; it still does, and is rehashed like any legacy value.
  const QByteArray atteso = CifraVigenere(TestoInAnsi(digitata), chiaveLegacy(settings::Chiave::ChiavePasswordUtenti));
  const QByteArray memo = TestoInAnsi(memorizzata);
  // sodium_memcmp compares a single given length, so the sizes must be found equal first.
  if (memo.size() != atteso.size() || sodium_memcmp(memo.constData(), atteso.constData(), static_cast<size_t>(memo.size())) != 0)
    return EsitoPassword::Errata;
  return EsitoPassword::CorrettaDaAggiornare;
}

QString CifraSegreto(const QString& chiaro) {
  if (chiaro.isEmpty() || !sodioPronto()) return {};
  const QByteArray k = chiaveInstallazione();
  if (k.isEmpty()) return {};
  const QByteArray m = chiaro.toUtf8();
  // The layout is nonce, authentication code, ciphertext: "ciao" takes 24 + 16 + 4 = 44 bytes, or
  // 60 base64 characters after the prefix. The nonce is random, so encrypting the same text twice
  // gives different values.
  QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + m.size(), '\0');
  auto* n = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(n, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(n + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(m.constData()),
                        static_cast<unsigned long long>(m.size()), n, reinterpret_cast<const unsigned char*>(k.constData()));
  return kPrefissoSegreto + QString::fromLatin1(out.toBase64());
}

bool DecifraSegreto(const QString& memorizzato, QString* chiaro, bool* legacy) {
  if (legacy) *legacy = false;
  if (chiaro) chiaro->clear();
  if (memorizzato.isEmpty()) return true;
  // Legacy values carry no integrity check, so this path answers true whatever the text
  // unscrambles to.
  if (!memorizzato.startsWith(kPrefissoSegreto)) {
    if (legacy) *legacy = true;
    if (chiaro)
      *chiaro = AnsiInTesto(CodificaXOR(TestoInAnsi(memorizzato), chiaveLegacy(settings::Chiave::ChiavePasswordMail)));
    return true;
  }
  if (!sodioPronto()) return false;
  const QByteArray c = QByteArray::fromBase64(memorizzato.mid(kPrefissoSegreto.size()).toLatin1());
  // Must come before the subtraction below, which would otherwise give a negative length.
  if (c.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return false;
  const QByteArray k = chiaveInstallazione();
  if (k.isEmpty()) return false;
  const auto* n = reinterpret_cast<const unsigned char*>(c.constData());
  const qsizetype lung = c.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  QByteArray m(lung, '\0');
  // The length passed includes the authentication code, 20 for the 44 bytes of "ciao". A different
  // key or altered bytes fail here, and *chiaro stays empty.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(m.data()), n + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(c.size() - crypto_secretbox_NONCEBYTES), n,
                                 reinterpret_cast<const unsigned char*>(k.constData())) != 0)
    return false;
  if (chiaro) *chiaro = QString::fromUtf8(m);
  sodium_memzero(m.data(), static_cast<size_t>(m.size()));
  return true;
}

}  // namespace shared
