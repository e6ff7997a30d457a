#pragma once
// Checks of Italian VAT numbers, IBANs (with the Italian national check letter),
// e-mail addresses, and the test for Easter Sunday. Pure functions: each answers
// true or false and shows nothing.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace shared {

// True when the text is empty or is an eleven-digit VAT number with the right check digit.
bool ControllaPartitaIVA(const QString& testo);

// True when the IBAN (blanks allowed, upper case) starts with a country code of the
// ISO 13616 registry, has that country's length and remainder 1 modulo 97; an
// Italian IBAN must also have the right national check letter (CIN).
bool ControllaIBAN(const QString& testo);
// The IBAN length of a country of the registry ("IT" 27); 0 for any other text.
int LunghezzaIBAN(const QString& paese);
int ModuloIBAN97(const QString& testo);  // 0 when a piece is not numeric
QString LettereInNumeriIBAN(const QString& testo);
// The national check letter of ABI (5 digits) + CAB (5 digits) + account (12
// characters); a null QChar when the 22 characters are not digits or upper-case letters.
QChar CalcolaCIN(const QString& abiCabConto);

// The check letter of the tax code and of the national IBAN check: odd positions
// (from 1) through the published conversion table, even ones at their value
// (digits 0-9, letters A = 0), the sum modulo 26 as a letter. Characters other
// than digits and upper-case letters count 0.
QChar LetteraControlloDispariPari(const QString& testo);

bool VerificaIndirizzoEmail(const QString& testo);
bool VerificaIndirizziEmail(const QStringList& testi);  // true for an empty list

// Easter Sunday, years 1583 to 2499; a value with a time of day is never Easter.
bool VerificaPasqua(const QDate& data);
bool VerificaPasqua(const QDateTime& dataOra);

}  // namespace shared
