/*
 * Turns typed or fixed-format text into dates and back, and reshapes names and codes.
 * InterpretaData is the widest reader: it tries words and day offsets, then LeggiData, then the
 * completion with the current year. Whatever depends on the current day asks Oggi(), so a date
 * pinned with ImpostaOggi also moves the century of two-digit years and the year added to a short
 * date. Unreadable dates come back as null or invalid QDate values.
 */
#include "shared/dati/Date.h"

#include <QRegularExpression>
#include <array>

namespace shared {

namespace {
// Null means the system clock. The value is shared by the whole process, so a pinned day lasts
// until ImpostaOggi gets a null date.
QDate gOggi;

const std::array<const char*, 12> kMesi{"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                        "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const std::array<const char*, 12> kSigle{"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                         "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

// Two-digit years fall in the hundred years centred on today, as the date editors do.
int annoCompleto(int anno, int cifre) {
  if (cifre > 2) return anno;
  const int corrente = Oggi().year();
  int a = (corrente / 100) * 100 + anno;
  // The window runs from 49 years back to 50 ahead. With 2024 as current year, 74 stays 2074 while
  // 75 becomes 1975; with 2060, 05 moves forward to 2105.
  if (a > corrente + 50) a -= 100;
  else if (a <= corrente - 50) a += 100;
  return a;
}

QString pad(int v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); }
}  // namespace

QDate Oggi() { return gOggi.isValid() ? gOggi : QDate::currentDate(); }
void ImpostaOggi(const QDate& data) { gOggi = data; }

QString NomeMese(int mese, const QString& altrimenti) {
  return mese >= 1 && mese <= 12 ? QString::fromLatin1(kMesi[mese - 1]) : altrimenti;
}

QString SiglaMese(int mese) { return mese >= 1 && mese <= 12 ? QString::fromLatin1(kSigle[mese - 1]) : QString(); }

QString DataEstesa(const QDate& data) {
  if (!data.isValid()) return {};
  return QString::number(data.day()) + QLatin1Char(' ') + NomeMese(data.month()) + QLatin1Char(' ') +
         pad(data.year(), 4);
}

QString FormattaData(bool annoPrima, bool separatori, const QDate& data) {
  if (!data.isValid()) return {};
  const QString a = pad(data.year(), 4), m = pad(data.month(), 2), g = pad(data.day(), 2);
  const QString sep = separatori ? QStringLiteral("-") : QString();
  return annoPrima ? a + sep + m + sep + g : g + sep + m + sep + a;
}

QString DataSenzaSeparatori(const QDate& data) { return FormattaData(false, false, data); }

// Fixed positions, year first: "20240305" is 5 March 2024. A text too short leaves a part empty,
// its toInt fails and the result is null.
QDate TestoInData(const QString& testo, bool separatori) {
  QString t = testo;
  if (separatori) t.remove(QLatin1Char('-'));
  bool okA = false, okM = false, okG = false;
  const int a = t.mid(0, 4).toInt(&okA), m = t.mid(4, 2).toInt(&okM), g = t.mid(6, 2).toInt(&okG);
  if (!okA || !okM || !okG) return {};
  return QDate(a, m, g);
}

QDate LeggiData(const QString& testo) {
  const QString t = testo.trimmed();
  // The \2 demands the same separator twice: "5/3/2024" is read, "5/3-2024" is not.
  static const QRegularExpression conSeparatori(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
  // Without separators day and month need both digits, or "1112024" could be split in two ways.
  static const QRegularExpression senza(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
  QRegularExpressionMatch m = conSeparatori.match(t);
  int g = 0, me = 0, a = 0;
  if (m.hasMatch()) {
    g = m.captured(1).toInt();
    me = m.captured(3).toInt();
    a = annoCompleto(m.captured(4).toInt(), int(m.captured(4).size()));
  } else if ((m = senza.match(t)).hasMatch()) {
    g = m.captured(1).toInt();
    me = m.captured(2).toInt();
    a = annoCompleto(m.captured(3).toInt(), int(m.captured(3).size()));
  } else {
    return {};
  }
  return QDate(a, me, g);  // invalid when the day does not exist
}

bool VerificaData(const QString& testo) { return LeggiData(testo).isValid(); }

// Qt numbers Monday 1 and returns 0 for an invalid date, which becomes -1 here.
int GiornoSettimana(const QDate& data) { return data.dayOfWeek() - 1; }

QDateTime SecondiInDataOra(quint64 secondi) {
  const qint64 giorni = qint64(secondi / 86400);
  const int r = int(secondi % 86400);
  // 90061 seconds are one day and 3661 seconds: 31 December 1899, 01:01:01.
  return QDateTime(QDate(1899, 12, 30).addDays(giorni), QTime(r / 3600, (r % 3600) / 60, (r % 3600) % 60));
}

bool CompletaDataSenzaAnno(const QString& testo, QDate& risultato) {
  if (testo.isEmpty() || VerificaData(testo)) return false;
  const QString anno = QString::number(Oggi().year());
  // The slash form completes "5/3" and the plain one "0503" or "5.3.", where the last separator is
  // already typed.
  const QStringList prove{QString(testo + QLatin1Char('/') + anno), QString(testo + anno)};
  for (const QString& prova : prove) {
    const QDate d = LeggiData(prova);
    if (d.isValid()) {
      risultato = d;
      return true;
    }
  }
  // The result is still true: the text was handled, but it has no valid date, as "29/2" in a
  // common year.
  risultato = QDate();
  return true;
}

QString CapitalizzaParole(const QString& testo) {
  QString r = testo.toLower();
  auto separatore = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-'); };
  // The character before decides, so "D'ANGELO" becomes "D'Angelo". The first letter has none
  // before it and is raised apart.
  for (int i = 1; i < r.size(); ++i)
    if (separatore(r.at(i - 1)) && !separatore(r.at(i))) r[i] = r.at(i).toUpper();
  if (!r.isEmpty()) r[0] = r.at(0).toUpper();
  return r;
}

QString ConvertiInMaiuscolo(const QString& testo) {
  // The two strings are paired by position: a letter added to one needs its capital at the same
  // place in the other.
  static const QString minuscole = QStringLiteral("àèéìòù");
  static const QString maiuscole = QStringLiteral("ÀÈÉÌÒÙ");
  QString r = testo;
  for (QChar& c : r) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    else if (const auto i = minuscole.indexOf(c); i >= 0) c = maiuscole.at(i);
  }
  return r;
}

// Accented letters and blanks count as special too. "12,5 kg" gives "12,5kg" with both flags set,
// and "12-5-kg" with both off.
QString PulisciCaratteriSpeciali(const QString& testo, bool elimina, bool mantieniSeparatoreDecimale) {
  QString r;
  r.reserve(testo.size());
  for (QChar c : testo) {
    const bool tieni = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                       (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (mantieniSeparatoreDecimale && c == QLatin1Char(','));  // the Italian decimal comma
    if (tieni) r += c;
    else if (!elimina) r += QLatin1Char('-');
  }
  return r;
}

QString RendiNomeFileValido(const QString& testo, const QString& sostituzione) {
  static const QString vietati = QStringLiteral("\\/:*?\"<>|");
  QString r;
  for (QChar c : testo) r += vietati.contains(c) ? sostituzione : QString(c);
  return r;
}

QString FormattaCodiceFiscale(const QString& testo) {
  if (testo.size() != 16) return testo;
  return testo.mid(0, 3) + QLatin1Char(' ') + testo.mid(3, 3) + QLatin1Char(' ') + testo.mid(6, 5) +
         QLatin1Char(' ') + testo.mid(11, 5);
}

QString ElementoLista(const QStringList& lista, int indice) {
  return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

// On failure *data keeps its old value; both pointers may be null.
bool InterpretaData(const QString& testo, QDate* data, QString* errore) {
  const QString t = testo.trimmed();
  QDate d;
  if (t.isEmpty()) {
    if (data) *data = QDate();
    return true;
  }
  const QString parola = t.toLower();
  // The sign is required, so bare digits such as "0503" go on to the date readers.
  static const QRegularExpression scarto(QStringLiteral("^([+-])\\s*(\\d{0,4})$"));
  if (parola == QLatin1String("oggi")) {
    d = Oggi();
  } else if (parola == QLatin1String("ieri")) {
    d = Oggi().addDays(-1);
  } else if (parola == QLatin1String("domani")) {
    d = Oggi().addDays(1);
  } else if (const QRegularExpressionMatch m = scarto.match(t); m.hasMatch()) {
    // A day offset from today: "+3", "-1", "+" alone is tomorrow.
    const int giorni = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    d = Oggi().addDays(m.captured(1) == QLatin1String("-") ? -giorni : giorni);
  } else {
    d = LeggiData(t);
    // The return value can be ignored: d ends up as the completed date or null, and the check
    // below tells them apart.
    if (!d.isValid()) CompletaDataSenzaAnno(t, d);  // "5/3", "0503": this year
  }
  if (!d.isValid()) {
    if (errore) *errore = QStringLiteral("«%1» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa)").arg(t);
    return false;
  }
  if (data) *data = d;
  return true;
}

}  // namespace shared
