#pragma once
// Stored passwords. The program's users' passwords are kept as salted slow hashes
// and only ever checked, never recovered. The mail and certified-mail passwords
// must be replayed to the server, so they are encrypted with the installation's
// own key, which lives in the private settings file (mode 0600), never in the archive.
// The reversible schemes of archives written by the earlier program are read here
// too, only to accept such a value once and replace it.

#include <QByteArray>
#include <QString>

namespace shared {

// A new hash of a user's password (a different salt every time).
QString HashPasswordUtente(const QString& password);
// Whether the text is one of our hashes (anything else is a legacy value).
bool PasswordUtenteInHash(const QString& memorizzata);

enum class EsitoPassword { Errata, Corretta, CorrettaDaAggiornare };
// Checks a typed password against the stored value. A legacy (scrambled) value that
// matches answers CorrettaDaAggiornare: the caller stores HashPasswordUtente in its place.
// An empty stored value matches only the empty password.
EsitoPassword VerificaPasswordUtente(const QString& digitata, const QString& memorizzata);

// Secrets the program replays (mail, PEC): "" stays "".
QString CifraSegreto(const QString& chiaro);
// False when the value cannot be read with this installation's key. A legacy
// (scrambled) value is read with the legacy key and *legacy is set, so the caller
// can store CifraSegreto of it in its place.
bool DecifraSegreto(const QString& memorizzato, QString* chiaro, bool* legacy = nullptr);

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
