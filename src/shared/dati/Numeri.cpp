/*
 * Formats, parses and spells out numbers the Italian way, with a decimal comma and points between
 * thousands. FormattaNumero() works through one shared locale and drops the minus of an amount
 * that rounds to zero. Words are built from groups of three digits: NumeroInLettere() splits the
 * amount, CentinaiaInLettere() spells each group, and NumeroOrdinale() reshapes the result into an
 * ordinal. InterpretaNumero() goes the other way, normalising typed text to a plain decimal point
 * before converting it.
 */
#include "shared/dati/Numeri.h"

#include <QRegularExpression>

#include "platform/db/Definizioni.h"

#include <cmath>
#include <limits>

namespace shared {

namespace {

// A text made of a sign, zeros and separators only ("-0,00"): shown without the sign.
QString senzaMenoZero(QString t) {
  if (t.startsWith(QLatin1Char('-'))) {
    bool soloZeri = true;
    for (int i = 1; i < t.size() && soloZeri; ++i) soloZeri = t[i] == QLatin1Char('0') || !t[i].isDigit();
    if (soloZeri) t.remove(0, 1);
  }
  return t;
}

const char* const kCentinaia[] = {"",           "cento",     "duecento",  "trecento",  "quattrocento",
                                  "cinquecento", "seicento", "settecento", "ottocento", "novecento"};
const char* const kDieci[] = {"dieci",       "undici",    "dodici",   "tredici",  "quattordici",
                              "quindici",    "sedici",    "diciassette", "diciotto", "diciannove"};
const char* const kDecine[] = {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
const char* const kUnita[] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
const char* const kOrdinali[] = {"Primo", "Secondo", "Terzo", "Quarto", "Quinto",
                                 "Sesto", "Settimo", "Ottavo", "Nono",   "Decimo"};

}  // namespace

const QLocale& LocaleItaliano() {
  static const QLocale locale(QLocale::Italian, QLocale::Italy);
  return locale;
}

double Arrotonda(int decimali, double valore) { return db::arrotonda(decimali, valore); }

QString FormattaNumero(int decimali, bool eliminaZeri, double valore) {
  if (decimali < 0) decimali = 0;
  const QString t = senzaMenoZero(LocaleItaliano().toString(valore, 'f', decimali));
  return eliminaZeri ? EliminaZeriDecimali(t, decimali) : t;
}

QString EliminaZeriDecimali(const QString& testo, int decimali) {
  const QChar sep = LocaleItaliano().decimalPoint().at(0);
  // Without a decimal part the trailing zeros belong to the integer (100 stays 100).
  if (decimali < 0 || !testo.contains(sep)) return testo;
  QString t = testo;
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(sep)) t.chop(1);
  return t;
}

// Only an exact zero gives an empty text: 0.001 with two decimals still shows "0,00".
QString FormattaNumeroNonZero(int decimali, double valore) {
  return valore == 0.0 ? QString() : FormattaNumero(decimali, false, valore);
}

QString FormattaValoreNonZero(int decimali, double valore) { return FormattaNumeroNonZero(decimali, valore); }

QString NumeroInTestoNonZero(double valore) {
  if (valore == 0.0) return {};
  QLocale l = LocaleItaliano();
  // A copy is changed, so the shared locale keeps its thousands points. Fifteen significant digits
  // hide binary noise: 0.1 + 0.2 gives "0,3".
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(valore, 'g', 15);
}

QString EliminaZeriFinali(const QString& testo) {
  // Only after the decimal comma: the "." are thousands, whose zeros are the number's.
  if (!testo.contains(QLatin1Char(','))) return testo;
  QString t = testo;
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  return t.isEmpty() ? testo : t;
}

// Writes the amount in cents as eleven zero-padded digits: 1234.5 becomes 123450 and then
// "00000123450". On refusal *campo is left untouched.
bool ImportoCampoFisso(double importo, QString* campo) {
  const double centesimi = std::round(Arrotonda(2, importo) * 100.0);
  // Nine digits of euro and two of cents: anything else would break the record's width.
  if (!std::isfinite(centesimi) || centesimi < 0.0 || centesimi >= 1.0e11) return false;
  *campo = QStringLiteral("%1").arg(static_cast<qint64>(centesimi), 11, 10, QLatin1Char('0'));
  return true;
}

QString CentinaiaInLettere(int numero) {
  if (numero <= 0 || numero > 999) return {};
  // 328 splits into 3, 2 and 8: "trecento", "venti" cut to "vent", then "otto", giving
  // "trecentoventotto". A tens digit of 1 returns early because the kDieci words already include
  // the unit.
  const int c = numero / 100, t = (numero / 10) % 10, u = numero % 10;
  QString r = QString::fromLatin1(kCentinaia[c]);
  if (t == 1) return r + QString::fromLatin1(kDieci[u]);
  if (t >= 2) {
    QString decina = QString::fromLatin1(kDecine[t]);
    if (u == 1 || u == 8) decina.chop(1);  // ventuno, ventotto
    r += decina;
  }
  return r + QString::fromLatin1(kUnita[u]);
}

QString NumeroInLettere(double importo, bool conZeroZero, bool spaziato) {
  if (!std::isfinite(importo) || importo < 0.0) return {};
  // Cents first, so that 0.999 reads "uno/00" and not "zero/00" with the unit cut.
  const double tuttiCentesimi = std::round(Arrotonda(2, importo) * 100.0);
  const double intero = std::floor(tuttiCentesimi / 100.0);
  const int centesimi = static_cast<int>(tuttiCentesimi - intero * 100.0);

  // The whole part is cut into groups of three digits: 1234.5 leaves migliaia 1, unita 234 and
  // centesimi 50, read as "milleduecentotrentaquattro/50".
  const auto miliardi = static_cast<qint64>(std::floor(intero / 1.0e9));
  const auto resto = static_cast<qint64>(intero - static_cast<double>(miliardi) * 1.0e9);
  const int milioni = static_cast<int>(resto / 1000000);
  const int migliaia = static_cast<int>((resto % 1000000) / 1000);
  const int unita = static_cast<int>(resto % 1000);

  QString r;
  if (miliardi > 0) {
    const QString w = CentinaiaInLettere(static_cast<int>(std::min<qint64>(miliardi, 1000)));
    if (w == QLatin1String("uno")) r += spaziato ? QStringLiteral("un miliardo ") : QStringLiteral("unmiliardo");
    else r += w + (spaziato ? QStringLiteral(" miliardi ") : QStringLiteral("miliardi"));
  }
  if (milioni > 0) {
    const QString w = CentinaiaInLettere(milioni);
    if (w == QLatin1String("uno")) r += spaziato ? QStringLiteral("un milione ") : QStringLiteral("unmilione");
    else r += w + (spaziato ? QStringLiteral(" milioni ") : QStringLiteral("milioni"));
  }
  if (migliaia > 0) {
    const QString w = CentinaiaInLettere(migliaia);
    // Only a group of exactly one is irregular, so 1000 reads "mille" while 21000 reads
    // "ventunomila".
    if (w == QLatin1String("uno")) r += spaziato ? QStringLiteral("mille ") : QStringLiteral("mille");
    else r += w + (spaziato ? QStringLiteral("mila ") : QStringLiteral("mila"));
  }
  if (unita > 0) r += CentinaiaInLettere(unita);

  if (centesimi > 0) r += QStringLiteral("/%1").arg(centesimi, 2, 10, QLatin1Char('0'));
  else if (conZeroZero) r += QStringLiteral("/00");
  r = r.trimmed();
  // With no whole part only the cents are there, so 0.5 reads "zero/50". Zero itself gives an
  // empty text whatever conZeroZero says.
  if (r.startsWith(QLatin1Char('/'))) r.prepend(QStringLiteral("zero"));
  if (r == QLatin1String("zero/00")) return {};
  return r;
}

QString NumeroOrdinale(int numero, bool maschile, bool minuscolo) {
  if (numero < 1) return {};
  QString r;
  if (numero <= 10) {
    r = QString::fromLatin1(kOrdinali[numero - 1]);
  } else {
    // The cents must stay off, or "/00" would end the word that the suffix is attached to.
    QString w = NumeroInLettere(numero, false, false);
    if (w.isEmpty()) return {};
    w[0] = w[0].toUpper();
    // These endings keep their vowel, the others lose the last letter: 23 gives "Ventitreesimo",
    // 11 gives "Undicesimo".
    if (w.endsWith(QLatin1String("tre")) || w.endsWith(QLatin1String("sei"))) r = w + QStringLiteral("esimo");
    else r = w.left(w.size() - 1) + QStringLiteral("esimo");
  }
  if (!maschile) r[r.size() - 1] = QLatin1Char('a');
  return minuscolo ? r.toLower() : r;
}

// Label and figure are joined directly, so any space between them must be in the label. Zero
// percentages are left out, and the leading line break appears only if some line remains.
QString ElencoMaggiorazioni(const std::array<QString, 7>& etichette, const std::array<double, 7>& percentuali) {
  QString r;
  for (std::size_t i = 0; i < etichette.size(); ++i) {
    if (percentuali[i] == 0.0) continue;
    r += etichette[i] + FormattaNumero(6, true, percentuali[i]) + QStringLiteral("%\n");
  }
  return r.isEmpty() ? r : QStringLiteral("\n") + r;
}

// x0 and x1 must differ, since their difference is the divisor. With x at 5 between 0 and 10, the
// values 100 and 200 give 150; an x outside the interval extrapolates.
double InterpolazioneLineare(double x, double x0, double x1, double y0, double y1) {
  return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

bool ValoreCompreso(double valore, double minimo, double massimo) { return minimo <= valore && valore <= massimo; }

// Empty text is not a number here, unlike in InterpretaNumero(). "1.234,5" passes only with
// rimuoviMigliaia, which takes out points wherever they stand.
bool VerificaNumero(const QString& testo, bool rimuoviMigliaia) {
  QString t = testo.trimmed();
  if (rimuoviMigliaia) t.remove(LocaleItaliano().groupSeparator());
  QLocale l = LocaleItaliano();
  l.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  l.toDouble(t, &ok);
  return ok;
}

// Minus signs and points are dropped too, so "-1.234,5" becomes "1234,5".
QString FiltraCaratteriNumerici(const QString& testo) {
  QString r;
  for (const QChar c : testo)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') || c == QLatin1Char(',') ||
        c == QLatin1Char('+'))
      r += c;
  return r;
}

QString UnisciConVirgola(const QStringList& testi) { return testi.join(QLatin1Char(',')); }

// Empty input succeeds with 0, and only *vuoto tells it from a typed zero. The three output
// pointers may be null; on refusal *valore keeps its previous content.
bool InterpretaNumero(const QString& testo, double* valore, QString* errore, bool* vuoto) {
  QString t = testo.trimmed();
  // Ordinary, no-break and narrow no-break spaces and the euro sign go first, even between digits,
  // so "€ 1 220" is read as 1220.
  t.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' ')).remove(QChar(0x20AC));
  if (vuoto) *vuoto = t.isEmpty();
  if (t.isEmpty()) {
    if (valore) *valore = 0;
    return true;
  }
  auto rifiuta = [&] {
    if (errore) *errore = QStringLiteral("«%1» non è un numero valido").arg(testo.trimmed());
    return false;
  };
  QString n = t;
  const qsizetype virgole = n.count(QLatin1Char(','));
  const qsizetype punti = n.count(QLatin1Char('.'));
  static const QRegularExpression migliaia(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
  if (virgole > 1) return rifiuta();
  if (virgole == 1) {
    // The points are thousands separators, and only where they belong.
    if (punti > 0 && !migliaia.match(n).hasMatch()) return rifiuta();
    // Points must go before the comma becomes one, or the decimal point would be removed with
    // them: "1.220,5" turns into "1220,5" and then "1220.5".
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
  } else if (punti > 0) {
    // Points grouping thousands the Italian way ("1.220", "1.220.000", as the fields
    // show amounts) are thousands points; any other lone point is the decimal one.
    static const QRegularExpression soloMigliaia(QStringLiteral("^[+-]?[1-9]\\d{0,2}(\\.\\d{3})+$"));
    // "1.220" is read as 1220, but "1.22" stays 1.22, and "0.125" stays a decimal because the
    // pattern wants a first digit from 1 to 9.
    if (soloMigliaia.match(n).hasMatch()) n.remove(QLatin1Char('.'));
    else if (punti > 1) return rifiuta();
  }
  static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!numero.match(n).hasMatch()) return rifiuta();
  bool ok = false;
  const double v = QLocale::c().toDouble(n, &ok);
  if (!ok) return rifiuta();
  if (valore) *valore = v;
  return true;
}

}  // namespace shared
