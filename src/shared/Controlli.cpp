/*
 * Validates codes and texts typed by the user: Italian VAT numbers, IBANs, e-mail addresses and
 * Easter dates. The functions keep no state and report through their result alone. ControllaIBAN()
 * joins two independent tests, the international remainder of ModuloIBAN97() and, for Italian
 * codes, the check letter from CalcolaCIN(). They differ on empty input: an empty VAT number
 * passes, an empty IBAN or address does not.
 */
#include "shared/Controlli.h"

namespace shared {

namespace {

// ASCII digits alone; QChar::isDigit() would also accept the digits of other scripts.
bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool maiuscola(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The published odd-position values of the tax code, also used by the national IBAN check.
constexpr int kDispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The range from '^' to '~' takes in the lower-case letters. Dot, at sign, quote and backslash are
// left out because the address check gives them their own transitions.
bool carattereAtomo(ushort c) {
  return c == '!' || (c >= '#' && c <= '\'') || c == '*' || c == '+' || c == '-' || (c >= '0' && c <= '9') ||
         c == '=' || c == '?' || (c >= 'A' && c <= 'Z') || (c >= '^' && c <= '~') || (c >= 128 && c <= 255);
}
bool inizioEtichetta(ushort c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool carattereEtichetta(ushort c) { return inizioEtichetta(c) || (c >= '0' && c <= '9'); }

}  // namespace

// Digits at even indexes are added as they are, those at odd indexes doubled, less 9 when above 9.
// For "12345678903" the sums are 25 and 22, total 47, so the last digit must be 3.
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
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return (10 - s % 10) % 10 == testo[10].digitValue();
}

// A becomes 10 and Z 35; other characters pass unchanged, so the caller must still check for
// non-digits.
QString LettereInNumeriIBAN(const QString& testo) {
  QString r;
  for (const QChar c : testo) {
    if (maiuscola(c)) r += QString::number(c.unicode() - 'A' + 10);
    else r += c;
  }
  return r;
}

// Moves the first four characters to the end, turns letters into numbers and takes the remainder
// by 97 piece by piece, as the whole number is too long for an integer type. A valid IBAN gives 1;
// a character that is neither digit nor capital gives 0, which the caller rejects.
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
    // The remainder leads the next piece, which takes that many fewer digits and so stays within
    // nine: after 42, seven new digits follow.
    resto = QString::number(r);
    lunghezza = 9 - resto.size();
  }
  return r;
}

// Index 0 is the first, odd position, so even indexes use the table. A digit counts like the
// letter of the same rank. "A1" gives 1 + 1 = 2, hence 'C'. Other characters add nothing but still
// occupy a position.
QChar LetteraControlloDispariPari(const QString& testo) {
  int somma = 0;
  for (int i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    int v;
    if (cifra(c)) v = c.digitValue();
    else if (maiuscola(c)) v = c.unicode() - 'A';
    else continue;
    somma += i % 2 == 0 ? kDispari[v] : v;
  }
  return QChar(u'A' + somma % 26);
}

// Takes bank code, branch code and account, 5 + 5 + 12 characters; any other length or character
// gives a null QChar, which matches no check letter.
QChar CalcolaCIN(const QString& abiCabConto) {
  if (abiCabConto.size() != 22) return {};
  for (const QChar c : abiCabConto)
    if (!cifra(c) && !maiuscola(c)) return {};
  return LetteraControlloDispariPari(abiCabConto);
}

bool ControllaIBAN(const QString& testo) {
  QString iban = testo;
  iban.remove(QLatin1Char(' '));
  if (iban.isEmpty() || ModuloIBAN97(iban) != 1) return false;
  // The remainder alone misses an Italian IBAN of the wrong length or whose
  // national check letter does not match its bank and account codes.
  if (iban.startsWith(QLatin1String("IT"))) return iban.size() == 27 && CalcolaCIN(iban.mid(5)) == iban[4];
  return true;
}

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
  // Ending in 6 or 8 means a final dot or hyphen, so the address is refused.
  return stato == 7 && punti > 0;
}

bool VerificaIndirizziEmail(const QStringList& testi) {
  for (const QString& t : testi)
    if (!VerificaIndirizzoEmail(t)) return false;
  return true;
}

// Gauss's method, with m and n fixed by the century; years outside 1583 to 2499 give false. For
// 2024, a = 10, b = 0, c = 1, d = 4 and e = 5, so the day is 4 + 5 + 22 = 31 March.
bool VerificaPasqua(const QDate& data) {
  if (!data.isValid()) return false;
  const int y = data.year();
  int m, n;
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
  if (d + e > 9) mese = 4, giorno = d + e - 9;
  // The two exceptions of the method: 1981 comes out as 26 April and becomes the 19th, 1954 as 25
  // April and becomes the 18th.
  if (mese == 4 && giorno == 26) giorno = 19;
  if (mese == 4 && giorno == 25 && d == 28 && e == 6 && a > 10) giorno = 18;
  return data == QDate(y, mese, giorno);
}

// The time must be exactly midnight, so a moment during Easter day does not count.
bool VerificaPasqua(const QDateTime& dataOra) {
  return dataOra.isValid() && dataOra.time() == QTime(0, 0) && VerificaPasqua(dataOra.date());
}

}  // namespace shared
