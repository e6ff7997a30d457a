#pragma once
// Stored passwords. The program's users' passwords are kept as salted slow hashes
// and only ever checked, never recovered. The mail and certified-mail passwords
// must be replayed to the server and live in a table every workstation reads, so
// they are sealed with one key per archive. No workstation stores that key in the
// clear: each keeps it sealed under its own installation key (private settings
// file, mode 0600), and an administrator hands it to a new workstation as a file
// protected by a passphrase. Until then that workstation cannot read the
// passwords and asks for them.
// The reversible schemes of archives written by the earlier program are read here
// too, only to accept such a value once and replace it.

#include <QByteArray>
#include <QString>

#include <memory>

namespace db {
class Session;
struct TableDef;
}

namespace shared {

// A new hash of a user's password (a different salt every time); empty when the
// hash could not be made (the caller then changes nothing).
QString HashPasswordUtente(const QString& password);
// Tests replace the hash routine to make it fail; nullptr restores the real one.
using FunzioneHashPassword = QString (*)(const QString& password);
void ImpostaFunzioneHashPassword(FunzioneHashPassword f);
// Whether the text is one of our hashes (anything else is a legacy value).
bool PasswordUtenteInHash(const QString& memorizzata);

enum class EsitoPassword { Errata, Corretta, CorrettaDaAggiornare };
// Checks a typed password against the stored value. A legacy (scrambled) value that
// matches answers CorrettaDaAggiornare: the caller stores HashPasswordUtente in its place.
// A legacy value was written from an upper-case field, so the typed password is
// upper-cased before it is scrambled. An empty stored value never matches.
EsitoPassword VerificaPasswordUtente(const QString& digitata, const QString& memorizzata);

// Secrets of this installation only: "" stays "". Empty also when the installation's
// key cannot be read (the caller must then keep the old value).
QString CifraSegreto(const QString& chiaro);
// False when the value cannot be read with this installation's key. A legacy
// (scrambled) value is read with the legacy key and *legacy is set, so the caller
// can store CifraSegreto of it in its place.
bool DecifraSegreto(const QString& memorizzato, QString* chiaro, bool* legacy = nullptr);

// The archive's secrets (INTESTAZIONE.PASSWORDMAIL, PASSWORDPEC).
enum class EsitoSegreto {
  Riuscito,
  ChiaveMancante,     // this workstation has not received the archive's key yet: ask the user
  ChiaveDanneggiata,  // the private file cannot be read: nothing is replaced, the user is told
  NonValido,          // not sealed with this archive's key, or altered
};
// Gives the archive an identity and a key when it has none (creation, upgrade);
// `dati` must be able to write the archive. The key is kept by this installation.
bool PreparaChiaveArchivio(db::Session& dati, QString* errore = nullptr);
// The identity and key of an archive being made. The key is stored in this
// installation's private settings on a thread of its own from construction on, so
// that the wait for the disk overlaps the caller's work (the tables of a new archive);
// scrivi() waits for it and writes the identity into the archive, inside the caller's
// transaction. Without scrivi() the stored key is simply never used.
class NuovaChiaveArchivio {
 public:
  NuovaChiaveArchivio();
  ~NuovaChiaveArchivio();
  NuovaChiaveArchivio(const NuovaChiaveArchivio&) = delete;
  NuovaChiaveArchivio& operator=(const NuovaChiaveArchivio&) = delete;
  bool scrivi(db::Session& dati, QString* errore = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};
EsitoSegreto CifraSegretoArchivio(db::Session& dati, const QString& chiaro, QString* cifrato, QString* errore = nullptr);
// A legacy (scrambled) value is read with the legacy key and *legacy is set; a value
// sealed by an earlier version with the installation's key is read too.
EsitoSegreto DecifraSegretoArchivio(db::Session& dati, const QString& memorizzato, QString* chiaro, bool* legacy = nullptr,
                                    QString* errore = nullptr);
// Hands the archive's key over: a file sealed with a key drawn from the passphrase
// (owner-only), and its import on the other workstation.
bool EsportaChiaveArchivio(db::Session& dati, const QString& frase, const QString& file, QString* errore = nullptr);
bool ImportaChiaveArchivio(db::Session& dati, const QString& frase, const QString& file, QString* errore = nullptr);
inline constexpr const char* TabellaChiaveArchivio = "CHIAVEARCHIVIO";
// The table that holds an archive's identity (made by scrivi() when it is missing).
db::TableDef DefinizioneChiaveArchivio();

// The legacy schemes, on single-byte text.
// User passwords: byte i + key byte (i mod key length), modulo 256.
QByteArray CifraVigenere(const QByteArray& testo, const QByteArray& chiave);
// Mail passwords: each byte XOR the key walked backwards from its last byte; a byte
// equal to its key byte passes unchanged. The same call scrambles and unscrambles.
QByteArray CodificaXOR(const QByteArray& dati, const QByteArray& chiave);

// The system's single-byte code page of the earlier program (Windows-1252).
QByteArray TestoInAnsi(const QString& testo);
QString AnsiInTesto(const QByteArray& byte);

}  // namespace shared
