/*
 * Reads and writes the text file that lists a practice's advances, adds up its amounts and finds
 * the folder that holds it. Lines pass through leggiRighe, and both layouts are recognised by
 * their first line and their number of lines. The file total reads each amount leniently through
 * ImportoTollerante, while the total of the editor's fields skips text that is not a number.
 */
#include "practices/economia/FileAcconti.h"

#include "platform/db/Query.h"
#include "practices/ServiziPratiche.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Password.h"

#include <QFile>
#include <QSaveFile>

namespace practices {

namespace {

const QLatin1String kFineRiga("\r\n");

// The lines of a file; a last line ending in CR LF leaves no empty line after it.
bool leggiRighe(const QString& file, QStringList* righe) {
  // Opened without text mode, so the bytes arrive unchanged and line ends are normalised below;
  // lines ended by a bare LF are read as well.
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString testo = shared::AnsiInTesto(f.readAll());
  testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  *righe = testo.split(QLatin1Char('\n'));
  if (!righe->isEmpty() && righe->last().isEmpty()) righe->removeLast();
  return true;
}

bool inizioValido(const QStringList& righe) { return !righe.isEmpty() && righe.first().toUpper() == QLatin1String("E"); }
// Exactly two lines mark the earlier layout. A file saved by ScriviCampiAcconti has 61, so the two
// cannot be confused.
bool formatoPrecedente(const QStringList& righe) { return righe.size() == 2 && inizioValido(righe); }

}  // namespace

// Works in three steps: sign and leading marks, choice of the separators' roles, then conversion
// of the digits kept. "-(1.500,00" gives -1500.
double ImportoTollerante(const QString& testo) {
  const QChar decimale = shared::LocaleItaliano().decimalPoint().at(0);
  const QChar migliaia = shared::LocaleItaliano().groupSeparator().at(0);
  qsizetype i = 0;
  bool negativo = false;
  for (; i < testo.size(); ++i) {
    const QChar c = testo.at(i);
    if (c == QLatin1Char('-'))
      negativo = !negativo;
    else if (!c.isSpace() && c != QLatin1Char('+') && c != QLatin1Char('('))
      break;
  }
  QString t = testo.mid(i);
  const qsizetype primoDecimale = t.indexOf(decimale);
  // The separators are swapped when the text starts with the thousands one, has several decimal
  // ones, or has a thousands one after the first decimal one. So ".50" gives 0.5, "1,500,000"
  // gives 1500000 and "1,500.00" gives 1500, but "1,500" alone stays 1.5.
  const bool scambia = (!t.isEmpty() && t.at(0) == migliaia) || t.count(decimale) > 1 ||
                       (primoDecimale >= 0 && t.indexOf(migliaia, primoDecimale) > primoDecimale);
  QString cifre;
  for (QChar c : t) {
    if (scambia) c = c == decimale ? migliaia : (c == migliaia ? decimale : c);
    // Thousands separators and other characters, such as a currency sign, are dropped here.
    if (c.isDigit() || c == decimale) cifre.append(c);
  }
  if (cifre.isEmpty()) return 0;
  // The added zeros make ",5" and "5," complete numbers for the locale's conversion.
  if (cifre.startsWith(decimale)) cifre.prepend(QLatin1Char('0'));
  if (cifre.endsWith(decimale)) cifre.append(QLatin1Char('0'));
  bool ok = false;
  const double v = shared::LocaleItaliano().toDouble(cifre, &ok);
  if (!ok) return 0;
  return negativo ? -v : v;
}

QString FileAcconti(const QString& cartella, qint64 pratica) {
  QString c = cartella;
  while (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) c.chop(1);
  return c + QLatin1Char('/') + QString::number(pratica) + QStringLiteral(".ACC");
}

double TotaleFileAcconti(const QString& file) {
  QStringList righe;
  if (!leggiRighe(file, &righe) || !inizioValido(righe)) return 0;
  if (formatoPrecedente(righe)) return ImportoTollerante(righe.at(1));
  double totale = 0;
  // n counts lines from 1, so the first amount is at index 2, after the "E" and the date.
  for (qsizetype n = 3; n <= righe.size(); n += 3)
    if (!righe.at(n - 1).isEmpty()) totale += ImportoTollerante(righe.at(n - 1));
  return totale;
}

double TotaleAcconti(const QString& cartella, qint64 pratica) {
  if (cartella.isEmpty()) return 0;
  return TotaleFileAcconti(FileAcconti(cartella, pratica));
}

QString CartellaAcconti() {
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  QString cartella = db::scalar(*s, QStringLiteral("SELECT ACCONTIDIR FROM IMPOSTAZIONI")).toString();
  if (cartella.isEmpty()) {
    cartella = shared::CartellaArchivio();
    db::Query q(s);
    q.setSql(QStringLiteral("UPDATE IMPOSTAZIONI SET ACCONTIDIR = ?"));
    q.addBind(cartella);
    q.exec();
  }
  while (cartella.endsWith(QLatin1Char('/')) || cartella.endsWith(QLatin1Char('\\'))) cartella.chop(1);
  return cartella;
}

bool LeggiCampiAcconti(const QString& file, QStringList* campi) {
  // The sixty empty fields are set before the file is opened, so the caller can index them even
  // when the result is false.
  QStringList righe;
  *campi = QStringList(CampiAcconti, QString());
  if (!leggiRighe(file, &righe)) return false;
  if (!inizioValido(righe)) return true;
  if (formatoPrecedente(righe)) {
    (*campi)[1] = righe.at(1);
    return true;
  }
  // Line k goes to field k - 1, which puts the amounts in fields 1, 4, 7 and so on. A short file
  // leaves the remaining fields empty, and lines past the sixtieth field are ignored.
  for (int k = 1; k < righe.size() && k <= CampiAcconti; ++k) (*campi)[k - 1] = righe.at(k);
  return true;
}

bool ScriviCampiAcconti(const QString& file, const QStringList& campi) {
  QString testo = QStringLiteral("E") + kFineRiga;
  // value() gives an empty string past the end, so a shorter list still produces all the lines.
  for (int n = 0; n < CampiAcconti; ++n) testo += campi.value(n) + kFineRiga;
  // The old file is replaced only by a successful commit; a failed write leaves it as it was.
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(shared::TestoInAnsi(testo));
  return f.commit();
}

double TotaleCampiAcconti(const QStringList& campi) {
  double totale = 0;
  // Amounts sit at fields 1 to 58 in steps of three. "1.500,00" loses its point and is read as
  // 1500.
  for (int n = 1; n < CampiAcconti; n += 3) {
    const QString t = campi.value(n);
    if (t.isEmpty() || !shared::VerificaNumero(t, true)) continue;
    QString senza = t;
    senza.remove(shared::LocaleItaliano().groupSeparator());
    totale += shared::LocaleItaliano().toDouble(senza);
  }
  return totale;
}

}  // namespace practices
