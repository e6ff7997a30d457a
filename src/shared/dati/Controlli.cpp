/*
 * Checks typed codes by their own arithmetic, without looking anything up. An IBAN goes through
 * country and length, then the remainder of its digits, then for Italy the national letter, each
 * step relying on the one before. E-mail addresses run through a state machine, one character at a
 * time, and Easter is computed from the year and compared with the date. The functions keep no
 * state between calls.
 */
#include "shared/dati/Controlli.h"

namespace shared {

namespace {

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool maiuscola(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The published odd-position values of the tax code, also used by the national IBAN check.
constexpr int kDispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Characters allowed in an unquoted local part. The range from '^' to '~' takes in the lower-case
// letters, and 128 to 255 admits accented Latin-1 letters; a character above 255 is refused.
bool carattereAtomo(ushort c) {
  return c == '!' || (c >= '#' && c <= '\'') || c == '*' || c == '+' || c == '-' || (c >= '0' && c <= '9') ||
         c == '=' || c == '?' || (c >= 'A' && c <= 'Z') || (c >= '^' && c <= '~') || (c >= 128 && c <= 255);
}
// IBAN lengths of the ISO 13616 registry, by country code.
struct LunghezzaPaese {
  // Two letters and the closing zero, which QLatin1String needs to find the end of the code.
  char paese[3];
  int lunghezza;
};
constexpr LunghezzaPaese kLunghezzeIBAN[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HN", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28},
    {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22},
    {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24},
    {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};

bool inizioEtichetta(ushort c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool carattereEtichetta(ushort c) { return inizioEtichetta(c) || (c >= '0' && c <= '9'); }

}  // namespace

// Positions 1, 3, 5, 7 and 9 count as they are, the even ones doubled. For 12345678903 the first
// sum is 25, the second 4 + 8 + 3 + 7 + 0 = 22; 47 lacks 3 to the next ten, and 3 is the last
// digit.
bool ControllaPartitaIVA(const QString& testo) {
  if (testo.isEmpty()) return true;
  if (testo.size() != 11) return false;
  for (const QChar c : testo)
    if (!cifra(c)) return false;
  int s = 0;
  for (int i = 0; i < 10; ++i) {
    const int v = testo[i].digitValue();
    if (i % 2 == 0) {
      s += v;
    } else {
      const int doppio = 2 * v;
      s += doppio > 9 ? doppio - 9 : doppio;
    }
  }
  // The outer modulo turns 10 into 0 when the sum is already a multiple of ten.
  return (10 - s % 10) % 10 == testo[10].digitValue();
}

QString LettereInNumeriIBAN(const QString& testo) {
  QString r;
  for (const QChar c : testo) {
    // A becomes 10 and Z 35, so "IT" turns into "1829". Other characters pass unchanged, and a
    // blank or lower-case letter then makes ModuloIBAN97 answer 0.
    if (maiuscola(c)) r += QString::number(c.unicode() - 'A' + 10);
    else r += c;
  }
  return r;
}

// The number is too long for an integer type, so it is divided piece by piece as on paper: the
// remainder so far is put before the next digits. Country and check digits go to the end first, as
// the standard asks.
int ModuloIBAN97(const QString& testo) {
  const QString cifre = LettereInNumeriIBAN(testo.mid(4) + testo.left(4));
  QString resto;
  int lunghezza = 9;
  int pos = 0;
  int r = 0;
  while (pos < cifre.size()) {
    const QString pezzo = resto + cifre.mid(pos, lunghezza);
    pos += lunghezza;
    for (const QChar c : pezzo)
      if (!cifra(c)) return 0;
    r = static_cast<int>(pezzo.toLongLong() % 97);
    resto = QString::number(r);
    // The remainder has one or two digits, so the next piece brings 8 or 7 new ones and stays at
    // nine at most.
    lunghezza = 9 - resto.size();
  }
  return r;
}

QChar LetteraControlloDispariPari(const QString& testo) {
  int somma = 0;
  for (int i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    int v;
    if (cifra(c)) v = c.digitValue();
    else if (maiuscola(c)) v = c.unicode() - 'A';
    else continue;
    // The index starts at 0, so an even index is an odd position. A digit and the letter of the
    // same rank share a table entry: "0" and "A" both give 1 there. A skipped character still
    // takes up its position.
    somma += i % 2 == 0 ? kDispari[v] : v;
  }
  return QChar(u'A' + somma % 26);
}

QChar CalcolaCIN(const QString& abiCabConto) {
  if (abiCabConto.size() != 22) return {};
  // LetteraControlloDispariPari passes over foreign characters and would still return a letter, so
  // they have to be refused here.
  for (const QChar c : abiCabConto)
    if (!cifra(c) && !maiuscola(c)) return {};
  return LetteraControlloDispariPari(abiCabConto);
}

// The comparison is case-sensitive: "it" gives 0, a length that ControllaIBAN cannot match.
int LunghezzaIBAN(const QString& paese) {
  for (const LunghezzaPaese& l : kLunghezzeIBAN)
    if (paese == QLatin1String(l.paese)) return l.lunghezza;
  return 0;
}

bool ControllaIBAN(const QString& testo) {
  QString iban = testo;
  iban.remove(QLatin1Char(' '));
  // The remainder alone would take "98" or "XX431234" for IBANs: the country must
  // be one of the registry's and the length its own (15 is the shortest there is).
  if (iban.size() < 15 || iban.size() != LunghezzaIBAN(iban.left(2)) || ModuloIBAN97(iban) != 1) return false;
  // Nor does it see an Italian national check letter that does not match the bank
  // and account codes.
  if (iban.startsWith(QLatin1String("IT"))) return CalcolaCIN(iban.mid(5)) == iban[4];
  return true;
}

// States 0 to 5 read the part before the "@": start, atom, quoted text, character after a
// backslash, closed quotes, after a dot. States 6 to 8 read the domain: start of a label, inside
// it, after a hyphen.
bool VerificaIndirizzoEmail(const QString& testo) {
  int stato = 0;
  int punti = 0;
  for (const QChar ch : testo) {
    const ushort c = ch.unicode();
    switch (stato) {
      case 0:
        if (carattereAtomo(c)) stato = 1;
        else if (c == '"') stato = 2;
        else return false;
        break;
      case 1:
        if (c == '@') stato = 6;
        else if (c == '.') stato = 5;
        else if (carattereAtomo(c)) stato = 1;
        else return false;
        break;
      case 2:
        if (c == '"') stato = 4;
        else if (c == '\\') stato = 3;
        else if (c > 255 || c == 13) return false;
        break;
      case 3:
        stato = 2;
        break;
      case 4:
        if (c == '@') stato = 6;
        else if (c == '.') stato = 5;
        else return false;
        break;
      case 5:
        if (carattereAtomo(c)) stato = 1;
        else if (c == '"') stato = 2;
        else return false;
        break;
      case 6:
        if (inizioEtichetta(c)) stato = 7;
        else return false;
        break;
      case 7:
        if (c == '.') {
          stato = 6;
          ++punti;
        } else if (c == '-') {
          stato = 8;
        } else if (!carattereEtichetta(c)) {
          return false;
        }
        break;
      case 8:
        if (carattereEtichetta(c)) stato = 7;
        else if (c != '-') return false;
        break;
    }
  }
  return stato == 7 && punti > 0;
}

bool VerificaIndirizziEmail(const QStringList& testi) {
  for (const QString& t : testi)
    if (!VerificaIndirizzoEmail(t)) return false;
  return true;
}

bool VerificaPasqua(const QDate& data) {
  if (!data.isValid()) return false;
  const int y = data.year();
  int m, n;
  // Gauss's Easter rule; m and n are its constants for the century and have to change together.
  if (y >= 1583 && y <= 1699) m = 22, n = 2;
  else if (y >= 1700 && y <= 1799) m = 23, n = 3;
  else if (y >= 1800 && y <= 1899) m = 23, n = 4;
  else if (y >= 1900 && y <= 2099) m = 24, n = 5;
  else if (y >= 2100 && y <= 2199) m = 24, n = 6;
  else if (y >= 2200 && y <= 2299) m = 25, n = 0;
  else if (y >= 2300 && y <= 2399) m = 26, n = 1;
  else if (y >= 2400 && y <= 2499) m = 25, n = 1;
  else return false;
  const int a = y % 19, b = y % 4, c = y % 7;
  const int d = (19 * a + m) % 30;
  const int e = (2 * b + 4 * c + 6 * d + n) % 7;
  int mese = 3, giorno = d + e + 22;
  // Up to 9 the sum stays in March. For 2024 d is 4 and e is 5, which gives 31 March.
  if (d + e > 9) mese = 4, giorno = d + e - 9;
  // The rule's two exceptions move the date back a week: 1981 computes 26 April and becomes 19
  // April, 1954 computes 25 April and becomes 18 April.
  if (mese == 4 && giorno == 26) giorno = 19;
  if (mese == 4 && giorno == 25 && d == 28 && e == 6 && a > 10) giorno = 18;
  return data == QDate(y, mese, giorno);
}

bool VerificaPasqua(const QDateTime& dataOra) {
  return dataOra.isValid() && dataOra.time() == QTime(0, 0) && VerificaPasqua(dataOra.date());
}

}  // namespace shared
