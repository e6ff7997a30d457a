/*
 * Keeps the installation's key in the private settings file and seals or opens bytes with it
 * through libsodium. ChiaveInstallazione returns the stored key or makes and stores a new one, and
 * its result is what Sigilla and ApriSigillo take. Writing to the private file goes through
 * CreaFilePrivato first, so the file exists with narrow permissions before QSettings touches it.
 * Each function that uses libsodium calls sodioPronto before anything else of the library.
 */
#include "platform/settings/Segreti.h"

#include "platform/settings/ImpostazioniInstallazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sodium.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace settings {

namespace {
bool sodioPronto() {
  // sodium_init answers 0 the first time and 1 when already done, so only a negative result is a
  // failure. The static makes it run once, also with several threads.
  static const bool pronto = sodium_init() >= 0;
  return pronto;
}

void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

const auto* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
}  // namespace

bool CreaFilePrivato(const QString& percorso) {
  if (QFileInfo::exists(percorso)) return true;
  if (!QDir().mkpath(QFileInfo(percorso).absolutePath())) return false;
#ifdef Q_OS_UNIX
  // The mode is given at creation, so there is no moment when the file is open to others. O_EXCL
  // makes the call fail rather than reuse a file that appeared after the check above.
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  // If another process created the file in the meantime, the purpose is reached and the answer is
  // still true.
  if (fd < 0) return QFileInfo::exists(percorso);
  ::close(fd);
  return true;
#else
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo::exists(percorso);
  return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
#endif
}

bool LeggiValorePrivato(const QString& nome, QString* valore, const QString& fileRegistro) {
  QSettings s(percorsoFilePrivato(fileRegistro), QSettings::IniFormat);
  // When the name is missing the caller's string is left as it was, so a default put there
  // beforehand survives.
  if (!s.contains(nome)) return false;
  *valore = s.value(nome).toString();
  return true;
}

bool ScriviValorePrivato(const QString& nome, const QString& valore, const QString& fileRegistro) {
  const QString privato = percorsoFilePrivato(fileRegistro);
  if (!CreaFilePrivato(privato)) return false;
  QSettings s(privato, QSettings::IniFormat);
  s.setValue(nome, valore);
  s.sync();
  return s.status() == QSettings::NoError;
}

QByteArray ByteCasuali(int quanti) {
  QByteArray b(quanti, '\0');
  if (sodioPronto()) randombytes_buf(b.data(), static_cast<size_t>(b.size()));
  return b;
}

bool ChiaveInstallazione(QByteArray* chiave, QString* errore, const QString& fileRegistro) {
  const QString privato = percorsoFilePrivato(fileRegistro);
  const QString danneggiato =
      QStringLiteral("Il file delle impostazioni riservate %1 non è leggibile o la sua chiave è danneggiata: le password "
                     "memorizzate non possono essere lette. Il file non viene sostituito; ripristinarlo da una copia o "
                     "rivolgersi all'amministratore.")
          .arg(privato);
  if (!sodioPronto()) {
    imposta(errore, QStringLiteral("Libreria crittografica non disponibile."));
    return false;
  }
  if (QFileInfo::exists(privato)) {
    QFile prova(privato);
    QSettings s(privato, QSettings::IniFormat);
    // The file is opened directly as well as through QSettings, so that one that cannot be read is
    // reported and not taken for one without a key.
    if (!prova.open(QIODevice::ReadOnly) || s.status() != QSettings::NoError) {
      imposta(errore, danneggiato);
      return false;
    }
    const QString nome = QLatin1String(definizione(Chiave::ChiaveCifraturaSegreti).nome);
    if (s.contains(nome)) {
      // Decoding stops at a bad character instead of skipping it, so a damaged text fails the
      // length test below.
      const QByteArray k = QByteArray::fromBase64(s.value(nome).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (k.size() != kByteChiave) {
        imposta(errore, danneggiato);
        return false;
      }
      *chiave = k;
      return true;
    }
  }
  // Reached when the file is missing or holds no key. The caller gets the new key only after it is
  // stored: data sealed with a key that was not saved could not be opened again.
  const QByteArray k = ByteCasuali(kByteChiave);
  if (!CreaFilePrivato(privato) || !scrivi(Chiave::ChiaveCifraturaSegreti, QString::fromLatin1(k.toBase64()), fileRegistro)) {
    imposta(errore, QStringLiteral("Impossibile scrivere il file delle impostazioni riservate %1.").arg(privato));
    return false;
  }
  *chiave = k;
  return true;
}

QByteArray Sigilla(const QByteArray& chiave, const QByteArray& chiaro) {
  if (!sodioPronto() || chiave.size() != crypto_secretbox_KEYBYTES) return {};
  // The result is nonce, authentication tag and ciphertext in one piece: 24 + 16 + 10 = 50 bytes
  // for 10 bytes of text. The nonce is no secret, and opening needs it.
  QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + chiaro.size(), '\0');
  auto* n = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(n, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(n + crypto_secretbox_NONCEBYTES, u(chiaro), static_cast<unsigned long long>(chiaro.size()), n, u(chiave));
  return out;
}

bool ApriSigillo(const QByteArray& chiave, const QByteArray& sigillato, QByteArray* chiaro) {
  // The least length is nonce plus tag, 40 bytes, which seals an empty text; anything shorter
  // would make the size computed below negative.
  if (!sodioPronto() || chiave.size() != crypto_secretbox_KEYBYTES ||
      sigillato.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
    return false;
  QByteArray m(sigillato.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  const unsigned char* n = u(sigillato);
  // The tag is checked before anything is given out, so on failure the caller's output is
  // untouched.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(m.data()), n + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(sigillato.size() - crypto_secretbox_NONCEBYTES), n, u(chiave)) != 0)
    return false;
  *chiaro = m;
  sodium_memzero(m.data(), static_cast<size_t>(m.size()));
  return true;
}

QByteArray ChiaveDaFrase(const QString& frase, const QByteArray& sale) {
  if (!sodioPronto() || sale.size() != crypto_pwhash_SALTBYTES) return {};
  const QByteArray p = frase.toUtf8();
  QByteArray k(kByteChiave, '\0');
  // The same phrase and salt give the same key only with the same limits and algorithm: changing
  // these constants makes what was encrypted with earlier keys unreadable.
  if (crypto_pwhash(reinterpret_cast<unsigned char*>(k.data()), static_cast<unsigned long long>(k.size()), p.constData(),
                    static_cast<unsigned long long>(p.size()), u(sale), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_DEFAULT) != 0)
    return {};
  return k;
}

}  // namespace settings
