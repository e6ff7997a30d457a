#pragma once
// The installation's private key and what is sealed with it. The key is 32 random
// bytes kept in the private settings file, which is created owner-only (0600)
// before anything is written into it. A private file that exists but cannot be
// read, or holds a damaged key, is never replaced: every secret sealed with the old
// key would be lost. The caller tells the user and stops.

#include <QByteArray>
#include <QString>

namespace settings {

// The installation's key; made on first use. False (with the reason) when the
// private file exists but cannot be read or its key is damaged.
bool ChiaveInstallazione(QByteArray* chiave, QString* errore = nullptr, const QString& fileRegistro = {});

// Authenticated encryption of bytes with a 32-byte key (a new nonce every time).
QByteArray Sigilla(const QByteArray& chiave, const QByteArray& chiaro);
// False when the key is not the one it was sealed with, or the data was altered.
bool ApriSigillo(const QByteArray& chiave, const QByteArray& sigillato, QByteArray* chiaro);
// A key drawn from a passphrase (slow hash with the salt given), for the export of
// keys between workstations.
QByteArray ChiaveDaFrase(const QString& frase, const QByteArray& sale);
QByteArray ByteCasuali(int quanti);
inline constexpr int kByteChiave = 32;
inline constexpr int kByteSale = 16;

// Values of the private file outside the declared settings (a group "A/B" allowed).
bool LeggiValorePrivato(const QString& nome, QString* valore, const QString& fileRegistro = {});
bool ScriviValorePrivato(const QString& nome, const QString& valore, const QString& fileRegistro = {});

// Creates the file (owner-only) when missing, so that no secret is ever written
// into a file others can read; true when it exists afterwards.
bool CreaFilePrivato(const QString& percorso);

}  // namespace settings
