/*
 * Loads the title tables from the program's resources and answers lookups by block and row. The
 * tables are built on first use and never change afterwards, so reading them takes no lock; the
 * mutex guards only the list of rows asked for in vain.
 */
#include "permits/TitoliModelli.h"

#include <QLocale>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace permits {

namespace {

// The hash finds a row by name, while ordine keeps the order of the table's lines, which a hash
// would lose.
struct Blocco {
  QStringList ordine;
  QHash<QString, Titoli> righe;
};

// A CSV line of the tables: commas between cells, quotes around a cell that holds one.
QStringList celle(const QString& linea) {
  QStringList r;
  QString c;
  bool virgolette = false;
  for (int i = 0; i < linea.size(); ++i) {
    const QChar ch = linea[i];
    if (virgolette) {
      if (ch == QLatin1Char('"') && i + 1 < linea.size() && linea[i + 1] == QLatin1Char('"')) {
        c += ch;
        ++i;
      } else if (ch == QLatin1Char('"')) {
        virgolette = false;
      } else {
        c += ch;
      }
    } else if (ch == QLatin1Char('"')) {
      virgolette = true;
    } else if (ch == QLatin1Char(',')) {
      r << c;
      c.clear();
    } else {
      c += ch;
    }
  }
  r << c;
  return r;
}

const QHash<QString, Blocco>& tabelle() {
  static const QHash<QString, Blocco> t = [] {
    QHash<QString, Blocco> r;
    const QDir cartella(QStringLiteral(":/permits/titoli"));
    for (const QString& nome : cartella.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
      QFile f(cartella.filePath(nome));
      if (!f.open(QIODevice::ReadOnly)) continue;
      Blocco b;
      bool intestazione = true;
      for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
        // The first line that is neither empty nor a "#" comment holds the column names and is
        // skipped.
        if (intestazione) {
          intestazione = false;
          continue;
        }
        const QStringList c = celle(linea);
        Titoli titoli;
        // Cell 0 is the row's name, so family i sits in cell i + 1; the columns must follow the
        // order of the families. A short line gives empty titles for the rest.
        for (int i = 0; i < NumeroFamiglie; ++i) titoli[std::size_t(i)] = c.value(i + 1);
        b.ordine << c.value(0);
        b.righe.insert(c.value(0), titoli);
      }
      r.insert(nome.chopped(4), b);
    }
    return r;
  }();
  return t;
}

QMutex mutex;
// To be used with the mutex held, as the three callers do.
QStringList& mancanti() {
  static QStringList m;
  return m;
}

}  // namespace

// A row that exists with empty cells is not missing; only an unknown block or row name is
// remembered, once each, as "block/row".
Titoli TitoliRiga(const QString& blocco, const QString& riga) {
  const auto b = tabelle().constFind(blocco);
  if (b != tabelle().constEnd()) {
    const auto r = b->righe.constFind(riga);
    if (r != b->righe.constEnd()) return *r;
  }
  QMutexLocker l(&mutex);
  const QString nome = blocco + QLatin1Char('/') + riga;
  if (!mancanti().contains(nome)) mancanti() << nome;
  return {};
}

QStringList RigheMancanti() {
  QMutexLocker l(&mutex);
  return mancanti();
}

void AzzeraRigheMancanti() {
  QMutexLocker l(&mutex);
  mancanti().clear();
}

QStringList BlocchiTitoli() {
  QStringList r = tabelle().keys();
  r.sort();
  return r;
}

// An unknown block gives an empty list and is not recorded as missing.
QStringList RigheBlocco(const QString& blocco) { return tabelle().value(blocco).ordine; }

// Cuts at whichever mark comes first: in "QUALITA#umb@1" the "#" is at 7 and the "@" at 11, so the
// key is "QUALITA".
QString ChiaveRiga(const QString& riga) {
  qsizetype fine = riga.size();
  for (const QChar c : {QLatin1Char('#'), QLatin1Char('@')})
    if (const qsizetype i = riga.indexOf(c); i >= 0) fine = std::min(fine, i);
  return riga.left(fine);
}

QString MaiuscoloItaliano(const QString& s) {
  // A fixed locale, so the capitals do not depend on the workstation's language.
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  return italiano.toUpper(s);
}

}  // namespace permits
