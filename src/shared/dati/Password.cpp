/*
 * Hashes and checks user passwords, and seals stored secrets with one of two keys. The prefix of a
 * stored secret chooses its path: "a1:" needs the archive's key, "s1:" the installation's, and a
 * text with neither is decoded the old way and reported as legacy. The database receives an id and
 * a check text sealed with the archive's key; the key itself goes into the private settings,
 * sealed under the installation's key. It is created on first need, and a file protected by a
 * phrase carries it to another installation.
 */
#include "shared/dati/Password.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/file/FileSicuro.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Segreti.h"

#include <QFile>
#include <QUuid>
#include <future>
#include <QStringDecoder>
#include <QStringEncoder>
#include <sodium.h>

namespace shared {

namespace {
// Written by CifraSegreto and tested by DecifraSegreto. With a different prefix here, values
// already stored would be taken for the old form.
const QString kPrefissoSegreto = QStringLiteral("s1:");

// libsodium must be initialised before use. sodium_init() gives 1 when that was already done, so
// only a negative result is a failure; the static keeps the first answer for the whole run.
bool sodioPronto() {
  static const bool pronto = sodium_init() >= 0;
  return pronto;
}

// The installation's key; never replaced when the private file cannot be read.
QByteArray chiaveInstallazione(QString* errore = nullptr) {
  // An empty array stands for failure, and callers have to test for it before using the key.
  QByteArray k;
  return settings::ChiaveInstallazione(&k, errore) ? k : QByteArray();
}

// The old keys are texts in the settings; they become bytes through the same code page as the data
// they are combined with.
QByteArray chiaveLegacy(settings::Chiave c) {
  return TestoInAnsi(settings::leggi(c).toString());
}
}  // namespace

// Gives one byte per character, as the old ciphers expect. The Latin-1 fallback serves where the
// codec is not available; the two differ between 0x80 and 0x9F, where windows-1252 has "€" at
// 0x80.
QByteArray TestoInAnsi(const QString& testo) {
  QStringEncoder enc("windows-1252");
  return enc.isValid() ? QByteArray(enc(testo)) : testo.toLatin1();
}

QString AnsiInTesto(const QByteArray& byte) {
  QStringDecoder dec("windows-1252");
  return dec.isValid() ? QString(dec(byte)) : QString::fromLatin1(byte);
}

// Adds the repeating key byte by byte and keeps the low eight bits: 0xF0 + 0x20 = 0x110 gives
// 0x10. The result is as long as the text, and an empty key leaves it unchanged.
QByteArray CifraVigenere(const QByteArray& testo, const QByteArray& chiave) {
  if (chiave.isEmpty()) return testo;
  QByteArray r(testo.size(), '\0');
  for (qsizetype i = 0; i < testo.size(); ++i)
    r[i] = static_cast<char>((static_cast<unsigned char>(testo[i]) + static_cast<unsigned char>(chiave[i % chiave.size()])) & 0xFF);
  return r;
}

// Walks the key from its last byte to its first and then over again: with the key "abc" the data
// meet c, b, a, c and so on. The same call undoes it for data without zero bytes.
QByteArray CodificaXOR(const QByteArray& dati, const QByteArray& chiave) {
  QByteArray r = dati;
  if (dati.isEmpty() || chiave.isEmpty()) return r;
  qsizetype j = chiave.size() - 1;
  for (qsizetype i = 0; i < dati.size(); ++i) {
    // Equal bytes would give 0, so they are left as they are; decoding meets the same equality and
    // leaves them too. Otherwise 0x41 with 0x13 gives 0x52, and 0x52 with 0x13 gives 0x41 again.
    if (dati[i] != chiave[j]) r[i] = static_cast<char>(dati[i] ^ chiave[j]);
    j = j == 0 ? chiave.size() - 1 : j - 1;
  }
  return r;
}

namespace {
// The text holds its own random salt and cost settings, so the same password gives a different
// text each time and must be checked with crypto_pwhash_str_verify, not by comparison. Empty when
// the library is not ready or the hash cannot be computed, for example for lack of memory.
QString hashSodio(const QString& password) {
  if (!sodioPronto()) return {};
  const QByteArray p = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return QString::fromLatin1(out);
}

// Null means the libsodium hash. A replacement must return text that starts with "$argon2", or
// VerificaPasswordUtente will treat it as an old password.
FunzioneHashPassword gFunzioneHash = nullptr;
}  // namespace

void ImpostaFunzioneHashPassword(FunzioneHashPassword f) { gFunzioneHash = f; }

QString HashPasswordUtente(const QString& password) { return gFunzioneHash ? gFunzioneHash(password) : hashSodio(password); }

// The prefix is shared by the Argon2 variants, so their differing names after it do not matter.
bool PasswordUtenteInHash(const QString& memorizzata) { return memorizzata.startsWith(QLatin1String("$argon2")); }

// Hashed passwords are compared as typed, case included. The old form cannot tell "abc" from
// "ABC", and a match there returns CorrettaDaAggiornare, which tells the caller that the stored
// text is still in the old form. An empty stored text never matches.
EsitoPassword VerificaPasswordUtente(const QString& digitata, const QString& memorizzata) {
  if (memorizzata.isEmpty()) return EsitoPassword::Errata;
  if (PasswordUtenteInHash(memorizzata)) {
    if (!sodioPronto()) return EsitoPassword::Errata;
    const QByteArray h = memorizzata.toLatin1();
    const QByteArray p = digitata.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0
               ? EsitoPassword::Corretta
               : EsitoPassword::Errata;
  }
  // The earlier program's login page typed in capitals only.
  const QByteArray atteso = CifraVigenere(TestoInAnsi(digitata.toUpper()), chiaveLegacy(settings::Chiave::ChiavePasswordUtenti));
  const QByteArray memo = TestoInAnsi(memorizzata);
  // sodium_memcmp reads the same number of bytes from both sides, so the lengths must agree first.
  if (memo.size() != atteso.size() || sodium_memcmp(memo.constData(), atteso.constData(), static_cast<size_t>(memo.size())) != 0)
    return EsitoPassword::Errata;
  return EsitoPassword::CorrettaDaAggiornare;
}

// Packs nonce, authentication tag and encrypted text into one Base64 value: 10 bytes of text make
// 24 + 16 + 10 = 50 bytes, hence 68 characters after the prefix. Empty is the answer both for an
// empty text and for a failure, so the caller must look at the input to tell them apart.
QString CifraSegreto(const QString& chiaro) {
  if (chiaro.isEmpty() || !sodioPronto()) return {};
  const QByteArray k = chiaveInstallazione();
  if (k.isEmpty()) return {};
  const QByteArray m = chiaro.toUtf8();
  QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + m.size(), '\0');
  auto* n = reinterpret_cast<unsigned char*>(out.data());
  // A new nonce for every call: one key must not use the same nonce twice. It is stored in front
  // because opening needs it.
  randombytes_buf(n, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(n + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(m.constData()),
                        static_cast<unsigned long long>(m.size()), n, reinterpret_cast<const unsigned char*>(k.constData()));
  return kPrefissoSegreto + QString::fromLatin1(out.toBase64());
}

// Both output pointers may be null. An empty stored text is a valid empty secret, not an error.
bool DecifraSegreto(const QString& memorizzato, QString* chiaro, bool* legacy) {
  if (legacy) *legacy = false;
  if (chiaro) chiaro->clear();
  if (memorizzato.isEmpty()) return true;
  if (!memorizzato.startsWith(kPrefissoSegreto)) {
    // The old form carries no check of its own, so this branch returns true whatever the text
    // decodes to.
    if (legacy) *legacy = true;
    if (chiaro)
      *chiaro = AnsiInTesto(CodificaXOR(TestoInAnsi(memorizzato), chiaveLegacy(settings::Chiave::ChiavePasswordMail)));
    return true;
  }
  if (!sodioPronto()) return false;
  const QByteArray c = QByteArray::fromBase64(memorizzato.mid(kPrefissoSegreto.size()).toLatin1());
  // Below 24 + 16 bytes the length computed further down would be negative. Exactly 40 bytes is a
  // sealed empty text.
  if (c.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return false;
  const QByteArray k = chiaveInstallazione();
  if (k.isEmpty()) return false;
  const auto* n = reinterpret_cast<const unsigned char*>(c.constData());
  const qsizetype lung = c.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  QByteArray m(lung, '\0');
  // Fails when the key differs or any byte was changed; *chiaro then stays empty.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(m.data()), n + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(c.size() - crypto_secretbox_NONCEBYTES), n,
                                 reinterpret_cast<const unsigned char*>(k.constData())) != 0)
    return false;
  if (chiaro) *chiaro = QString::fromUtf8(m);
  // Clears the working copy only; the caller's text is a separate one.
  sodium_memzero(m.data(), static_cast<size_t>(m.size()));
  return true;
}

namespace {
const QString kPrefissoArchivio = QStringLiteral("a1:");
// Sealed with the archive's key and stored in the archive. A key that opens it to this same text
// is the right one, so changing the text would make existing keys look damaged.
const QByteArray kTestoVerifica = "quorlen: chiave dell'archivio";
// The import compares this line exactly, newline included, and skips its length to reach the
// content.
const QByteArray kIntestazioneFile = "QUORLEN-CHIAVE-ARCHIVIO 1\n";

// One entry per archive id, so an installation can hold the keys of several archives.
QString voceChiave(const QString& id) { return QStringLiteral("ChiaviArchivio/") + id; }

void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

// The archive's identity and the check of its key, as the archive keeps them.
bool identitaArchivio(db::Session& dati, QString* id, QByteArray* verifica) {
  // False when the table is missing, has no row or holds an empty id. The outputs may already be
  // changed in the last case.
  if (!dati.tableExists(QLatin1String(TabellaChiaveArchivio))) return false;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDARCHIVIO, VERIFICA FROM ") + QLatin1String(TabellaChiaveArchivio));
  if (!q.open() || q.eof()) return false;
  *id = q.value(0).toString();
  *verifica = QByteArray::fromBase64(q.value(1).toString().toLatin1());
  return !id->isEmpty();
}

// The archive's key as this installation keeps it.
EsitoSegreto chiaveArchivio(db::Session& dati, QByteArray* chiave, QString* errore) {
  QString id;
  QByteArray verifica;
  // An archive without an identity gets one here, and it is then read back like an existing one.
  // This is what makes the key appear on first use.
  if (!identitaArchivio(dati, &id, &verifica) && !(PreparaChiaveArchivio(dati, errore) && identitaArchivio(dati, &id, &verifica)))
    return EsitoSegreto::ChiaveMancante;
  QString sigillata;
  // The archive has an identity but this installation holds no key for it: the key has to be
  // imported, since a new one could not open what is already stored.
  if (!settings::LeggiValorePrivato(voceChiave(id), &sigillata)) {
    imposta(errore, QStringLiteral("Questa postazione non ha ancora ricevuto la chiave dell'archivio: importarla dalla "
                                   "postazione dell'amministratore oppure inserire di nuovo le password della posta."));
    return EsitoSegreto::ChiaveMancante;
  }
  const QByteArray inst = chiaveInstallazione(errore);
  if (inst.isEmpty()) return EsitoSegreto::ChiaveDanneggiata;
  QByteArray k, prova;
  // Two proofs in sequence: the installation's key must open the stored key, and that key must
  // open the archive's check text. The output is set only after both.
  if (!settings::ApriSigillo(inst, QByteArray::fromBase64(sigillata.toLatin1()), &k) || !settings::ApriSigillo(k, verifica, &prova) ||
      prova != kTestoVerifica) {
    imposta(errore, QStringLiteral("La chiave dell'archivio conservata da questa postazione non è valida."));
    return EsitoSegreto::ChiaveDanneggiata;
  }
  *chiave = k;
  return EsitoSegreto::Riuscito;
}

// Replaces the entry this installation may already have for the same archive. The key is sealed
// first, so the settings never receive it in the clear.
bool conservaChiave(const QByteArray& inst, const QString& id, const QByteArray& chiave, QString* errore) {
  const QByteArray sigillo = settings::Sigilla(inst, chiave);
  if (sigillo.isEmpty() || !settings::ScriviValorePrivato(voceChiave(id), QString::fromLatin1(sigillo.toBase64()))) {
    imposta(errore, QStringLiteral("Impossibile conservare la chiave dell'archivio nelle impostazioni riservate."));
    return false;
  }
  return true;
}
}  // namespace

// The background task reads id and writes errore, so errore may be read only after the future has
// finished, or when no task was started.
struct NuovaChiaveArchivio::Impl {
  QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QByteArray verifica;
  QString errore;
  std::future<bool> conservata;
};

NuovaChiaveArchivio::NuovaChiaveArchivio() : d(std::make_unique<Impl>()) {
  // The installation's key first, here: a damaged private file stops everything, and
  // a missing one is made before any other thread touches the settings.
  const QByteArray inst = chiaveInstallazione(&d->errore);
  if (inst.isEmpty()) return;
  // The key is not a member: it lives on only in the task's copy, which stores it sealed. The
  // object keeps just the check made with it.
  const QByteArray chiave = settings::ByteCasuali(settings::kByteChiave);
  d->verifica = settings::Sigilla(chiave, kTestoVerifica);
  Impl* p = d.get();
  // Storing runs beside the caller's work, and scrivi collects the result. The task holds a bare
  // pointer to Impl and its own copies of both keys.
  d->conservata = std::async(std::launch::async, [p, inst, chiave] { return conservaChiave(inst, p->id, chiave, &p->errore); });
}

NuovaChiaveArchivio::~NuovaChiaveArchivio() {
  // The task still uses Impl, so it must end before Impl is freed. The future is not valid when no
  // task started or scrivi has already taken the result.
  if (d->conservata.valid()) d->conservata.wait();
}

db::TableDef DefinizioneChiaveArchivio() {
  db::TableDef t;
  t.name = QLatin1String(TabellaChiaveArchivio);
  // The id is a UUID of 36 characters without braces and fits in 40. The check is Base64 text, so
  // 200 characters hold up to 150 sealed bytes.
  t.fields = {db::FieldDef{QStringLiteral("IDARCHIVIO"), QLatin1Char('A'), 40},
              db::FieldDef{QStringLiteral("VERIFICA"), QLatin1Char('A'), 200}};
  return t;
}

// The row is written only once the key is stored here, so the archive does not get an identity
// whose key was lost. get() uses up the future, so one object can write once.
bool NuovaChiaveArchivio::scrivi(db::Session& dati, QString* errore) {
  if (!d->conservata.valid() || !d->conservata.get()) {
    imposta(errore, d->errore);
    return false;
  }
  const QString tabella = QLatin1String(TabellaChiaveArchivio);
  if (!dati.tableExists(tabella) && !dati.createTable(DefinizioneChiaveArchivio(), errore)) return false;
  return dati.execute(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (IDARCHIVIO, VERIFICA) VALUES (?, ?)"),
                      {d->id, QString::fromLatin1(d->verifica.toBase64())}, errore);
}

// An existing identity is never replaced: a new key could not open the "a1:" values already
// stored.
bool PreparaChiaveArchivio(db::Session& dati, QString* errore) {
  QString id;
  QByteArray verifica;
  if (identitaArchivio(dati, &id, &verifica)) return true;
  return NuovaChiaveArchivio().scrivi(dati, errore);
}

EsitoSegreto CifraSegretoArchivio(db::Session& dati, const QString& chiaro, QString* cifrato, QString* errore) {
  // An empty secret stays empty and needs no key, so a password can be cleared even where the key
  // is missing.
  if (chiaro.isEmpty()) {
    cifrato->clear();
    return EsitoSegreto::Riuscito;
  }
  QByteArray k;
  const EsitoSegreto e = chiaveArchivio(dati, &k, errore);
  if (e != EsitoSegreto::Riuscito) return e;
  *cifrato = kPrefissoArchivio + QString::fromLatin1(settings::Sigilla(k, chiaro.toUtf8()).toBase64());
  return EsitoSegreto::Riuscito;
}

// Here *chiaro must be a valid pointer, unlike in DecifraSegreto. Values without the "a1:" prefix
// go there; their failures come back as NonValido with no text in *errore, also when the
// installation's key cannot be read.
EsitoSegreto DecifraSegretoArchivio(db::Session& dati, const QString& memorizzato, QString* chiaro, bool* legacy,
                                    QString* errore) {
  if (!memorizzato.startsWith(kPrefissoArchivio))
    return DecifraSegreto(memorizzato, chiaro, legacy) ? EsitoSegreto::Riuscito : EsitoSegreto::NonValido;
  if (legacy) *legacy = false;
  QByteArray k, m;
  const EsitoSegreto e = chiaveArchivio(dati, &k, errore);
  if (e != EsitoSegreto::Riuscito) return e;
  if (!settings::ApriSigillo(k, QByteArray::fromBase64(memorizzato.mid(kPrefissoArchivio.size()).toLatin1()), &m)) {
    imposta(errore, QStringLiteral("La password memorizzata non è leggibile con la chiave dell'archivio."));
    return EsitoSegreto::NonValido;
  }
  *chiaro = QString::fromUtf8(m);
  return EsitoSegreto::Riuscito;
}

// Writes the header line and then, in Base64, the salt followed by the sealed "id, newline, key".
// The salt stays outside the seal because the phrase key is derived from it. chiaveArchivio has
// already proved the key, so a damaged one is not exported.
bool EsportaChiaveArchivio(db::Session& dati, const QString& frase, const QString& file, QString* errore) {
  if (frase.size() < 8) {
    imposta(errore, QStringLiteral("La frase di protezione deve avere almeno 8 caratteri."));
    return false;
  }
  QByteArray k;
  if (chiaveArchivio(dati, &k, errore) != EsitoSegreto::Riuscito) return false;
  QString id;
  QByteArray verifica;
  identitaArchivio(dati, &id, &verifica);
  const QByteArray sale = settings::ByteCasuali(settings::kByteSale);
  const QByteArray kf = settings::ChiaveDaFrase(frase, sale);
  if (kf.isEmpty()) {
    imposta(errore, QStringLiteral("Impossibile proteggere la chiave con la frase indicata."));
    return false;
  }
  const QByteArray corpo = sale + settings::Sigilla(kf, id.toUtf8() + '\n' + k);
  return scrittura::ScriviFileSicuro(file, kIntestazioneFile + corpo.toBase64() + '\n', errore, scrittura::kPermessiPrivati);
}

// Needs an archive that already has an identity and does not create one. Nothing is stored until
// the phrase, the id and the check text have all agreed.
bool ImportaChiaveArchivio(db::Session& dati, const QString& frase, const QString& file, QString* errore) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    imposta(errore, QStringLiteral("Impossibile leggere il file %1.").arg(file));
    return false;
  }
  const QByteArray testo = f.readAll();
  QString id;
  QByteArray verifica, contenuto, prova;
  const QByteArray corpo = QByteArray::fromBase64(testo.mid(kIntestazioneFile.size()).trimmed());
  // The size test makes sure that something follows the salt. A wrong phrase gives another key, so
  // ApriSigillo fails just as it does for altered content.
  if (!testo.startsWith(kIntestazioneFile) || corpo.size() <= settings::kByteSale ||
      !settings::ApriSigillo(settings::ChiaveDaFrase(frase, corpo.left(settings::kByteSale)), corpo.mid(settings::kByteSale), &contenuto)) {
    imposta(errore, QStringLiteral("Il file non contiene una chiave d'archivio oppure la frase di protezione è errata."));
    return false;
  }
  // The first newline is the separator: a UUID has none, whereas the random key after it may
  // contain that byte. With an id of 36 characters, a is 36 and the key starts at 37.
  const qsizetype a = contenuto.indexOf('\n');
  const QByteArray k = contenuto.mid(a + 1);
  if (!identitaArchivio(dati, &id, &verifica) || a < 0 || QString::fromUtf8(contenuto.left(a)) != id ||
      !settings::ApriSigillo(k, verifica, &prova) || prova != kTestoVerifica) {
    imposta(errore, QStringLiteral("La chiave del file appartiene a un altro archivio."));
    return false;
  }
  // The key is sealed again under this installation's own key, so from here on neither the file
  // nor the phrase is needed.
  const QByteArray inst = chiaveInstallazione(errore);
  return !inst.isEmpty() && conservaChiave(inst, id, k, errore);
}

}  // namespace shared
