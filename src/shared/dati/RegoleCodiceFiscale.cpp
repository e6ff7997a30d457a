/*
 * Builds, checks and decodes sixteen-character tax codes, keeping nothing between calls. Surnames
 * and names pass through LetterePiane, so case and accents do not matter there, while codes pass
 * through compatto, which drops blanks but rejects lower case. Validity is judged on the code as
 * written; comparison and decoding then use the normalized form. CodiceNormalizzato recomputes the
 * check letter without testing the old one, so its callers here test CodiceFiscaleValido first.
 */
#include "shared/dati/RegoleCodiceFiscale.h"

#include "shared/dati/Controlli.h"

namespace shared {

namespace {

constexpr char kMesi[] = "ABCDEHLMPRST";
constexpr char kOmocodia[] = "LMNPQRSTUV";

bool lettera(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool vocale(QChar c) { return QStringLiteral("AEIOU").contains(c); }

void separa(const QString& testo, QString& consonanti, QString& vocali) {
  for (const QChar c : LetterePiane(testo)) {
    if (vocale(c)) vocali += c;
    else if (lettera(c)) consonanti += c;
  }
}

// Two letters are enough because the padding supplies the third: consonant F and vowel O give
// "FOX".
QString treLettere(const QString& consonanti, const QString& vocali) {
  if (consonanti.size() + vocali.size() < 2) return QStringLiteral("   ");
  return QString(consonanti + vocali + QStringLiteral("XX")).left(3);
}

// Bit p is set for each digit position, here 0x76C0, so posizioneNumerica needs one shift instead
// of a search.
constexpr unsigned kMascheraNumeriche = [] {
  unsigned m = 0;
  for (const int p : kPosizioniNumeriche) m |= 1u << p;
  return m;
}();
bool posizioneNumerica(int i) { return (kMascheraNumeriche >> i) & 1u; }
int valoreCifra(QChar c) { return c.unicode() - u'0'; }

// Blanks removed, then the layout of letters and digits checked; empty when wrong.
QString compatto(const QString& codice) {
  QString c = codice;
  if (c.contains(QLatin1Char(' '))) c.remove(QLatin1Char(' '));  // a copy only when there are blanks
  if (c.size() != 16) return {};
  for (int i = 0; i < 16; ++i) {
    const QChar ch = c.at(i);  // read-only: no copy of the shared text
    if (posizioneNumerica(i) ? !(cifra(ch) || CifraOmocodia(ch) >= 0) : !lettera(ch)) return {};
  }
  return c;
}

}  // namespace

QString LetterePiane(const QString& testo) {
  QString r;
  r.reserve(testo.size());
  for (const QChar c : testo.normalized(QString::NormalizationForm_D)) {
    if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent taken off its letter
    // Decomposition leaves these letters whole, so they are folded by hand; ß, æ and œ become two
    // letters and can make the result longer than the input.
    switch (c.unicode()) {
      case u'ß': r += QStringLiteral("SS"); break;
      case u'æ': case u'Æ': r += QStringLiteral("AE"); break;
      case u'œ': case u'Œ': r += QStringLiteral("OE"); break;
      case u'ø': case u'Ø': r += QLatin1Char('O'); break;
      case u'ł': case u'Ł': r += QLatin1Char('L'); break;
      case u'đ': case u'Đ': r += QLatin1Char('D'); break;
      default: r += c.toUpper();
    }
  }
  return r;
}

QString ParteCognome(const QString& cognome) {
  QString c, v;
  separa(cognome, c, v);
  return treLettere(c, v);
}

QString ParteNome(const QString& nome) {
  QString c, v;
  separa(nome, c, v);
  // GIANFRANCO has the consonants G N F R N C and gives "GFR"; MARIO has two and falls through to
  // "MRA".
  if (c.size() >= 4) return QString(c[0]) + c[2] + c[3];
  return treLettere(c, v);
}

QChar LetteraMese(int mese) { return mese >= 1 && mese <= 12 ? QLatin1Char(kMesi[mese - 1]) : QLatin1Char(' '); }

int MeseDaLettera(QChar l) {
  for (int i = 0; i < 12; ++i)
    if (l == QLatin1Char(kMesi[i])) return i + 1;
  return 0;
}

QChar CarattereControllo(const QString& primiQuindici) {
  return shared::LetteraControlloDispariPari(primiQuindici.left(15));
}

int CifraOmocodia(QChar l) {
  for (int i = 0; i < 10; ++i)
    if (l == QLatin1Char(kOmocodia[i])) return i;
  return -1;
}

QString CodiceNormalizzato(const QString& codice) {
  QString c = compatto(codice);
  if (c.isEmpty()) return {};
  // compatto has let through just digits and homocode letters at these positions, so CifraOmocodia
  // cannot give -1 here.
  for (const int p : kPosizioniNumeriche)
    if (!cifra(c[p])) c[p] = QChar(u'0' + CifraOmocodia(c[p]));
  c[15] = CarattereControllo(c);
  return c;
}

bool CodiceFiscaleValido(const QString& codice) {
  const QString c = compatto(codice);
  if (c.isEmpty() || MeseDaLettera(c[8]) == 0) return false;
  auto cifraIn = [&](int p) { return cifra(c[p]) ? valoreCifra(c[p]) : CifraOmocodia(c[p]); };
  const int giorno = cifraIn(9) * 10 + cifraIn(10);
  // The day is not compared with the month's length: 30 February passes here and is caught by the
  // QDate test in DecodificaCodiceFiscale.
  if (!((giorno >= 1 && giorno <= 31) || (giorno >= 41 && giorno <= 71))) return false;
  return CarattereControllo(c) == c[15];
}

CodiceDecodificato DecodificaCodiceFiscale(const QString& codice, const QDate& oggi) {
  CodiceDecodificato d;
  if (!CodiceFiscaleValido(codice)) return d;
  const QString c = compatto(codice);
  const QString n = CodiceNormalizzato(c);
  // Counted on c, because in n the letters are already digits again.
  for (const int p : kPosizioniNumeriche)
    if (!cifra(c[p])) ++d.livelloOmocodia;
  d.cognome = n.left(3);
  d.nome = n.mid(3, 3);
  int giorno = n.mid(9, 2).toInt();
  d.femmina = giorno > 40;
  if (d.femmina) giorno -= 40;
  const int yy = n.mid(6, 2).toInt();
  // With `oggi` in 2024, year 85 first gives 2085, which lies ahead and becomes 1985; year 10
  // stays 2010.
  int anno = (oggi.year() / 100) * 100 + yy;
  const int mese = MeseDaLettera(n[8]);
  if (QDate(anno, mese, 1) > oggi) anno -= 100;
  d.dataNascita = QDate(anno, mese, giorno);
  d.codiceComune = n.mid(11, 4);
  d.valido = d.dataNascita.isValid();
  return d;
}

bool StessoCodiceFiscale(const QString& a, const QString& b) {
  return CodiceFiscaleValido(a) && CodiceFiscaleValido(b) && CodiceNormalizzato(a) == CodiceNormalizzato(b);
}

}  // namespace shared
