// quorlen_mkitr <sistema.db> <package sources folder> <output folder>
// Builds the practice-type packages (".ITR") of the system folder from their text
// sources (see data/system/pacchetti/README.md): for each source folder, a SQLite
// file with the three tables as the data dictionary defines them, filled from the
// folder's CSV files, zipped with the folder's other files.

#include "CostruttoreSistema.h"
#include "platform/db/Csv.h"
#include "archive/Dizionario.h"
#include "archive/ImportaTipologiaPratica.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Loads one table's CSV into a table that must already exist in s. A missing file or one with no
// records counts as success and leaves the table empty, so a package needs CSV files just for the
// tables it fills.
bool caricaCsv(db::Session& s, const db::TableDef& def, const QString& file, QString* e) {
  QFile f(file);
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) {
    *e = file + QStringLiteral(": ") + f.errorString();
    return false;
  }
  QList<QStringList> righe;
  QList<QList<bool>> virgolette;
  if (!db::parseCsv(QString::fromUtf8(f.readAll()), &righe, &virgolette, e)) {
    *e = file + QStringLiteral(": ") + *e;
    return false;
  }
  if (righe.isEmpty()) return true;
  const QStringList campi = righe.first();
  QStringList nomi, segnaposto;
  // The header decides which columns are filled and in what order. Checking names against def
  // turns a misspelt column into an error naming the file, before any SQL is built; columns the
  // header omits are left out of the INSERT.
  for (const QString& c : campi) {
    if (!def.field(c)) {
      *e = file + QStringLiteral(": campo sconosciuto ") + c;
      return false;
    }
    nomi << db::nomeSql(c);
    segnaposto << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO ") + db::nomeSql(def.name) + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
  // Record 0 is the header, so data starts at 1. Rows may be shorter than the header: value(c)
  // yields an empty, unquoted field past the end, which becomes NULL, while fields beyond the
  // header's width are not read.
  for (qsizetype r = 1; r < righe.size(); ++r) {
    QVariantList valori;
    for (qsizetype c = 0; c < campi.size(); ++c) {
      const QString v = righe.at(r).value(c);
      const bool quotato = virgolette.at(r).value(c);
      // An empty unquoted field is NULL, as in the system tables' CSV files.
      valori << (v.isEmpty() && !quotato ? QVariant() : QVariant(v));
    }
    if (!s.execute(sql, valori, e)) {
      *e = file + QStringLiteral(", riga ") + QString::number(r + 1) + QStringLiteral(": ") + *e;
      return false;
    }
  }
  return true;
}

// Builds one package: creates the tables file in a temporary folder, then zips it to uscita. The
// folder is deleted when the function returns, so the zip has to be written before that.
bool costruisciPacchetto(db::Session& sistema, const QString& sorgente, const QString& uscita, QString* e) {
  QTemporaryDir lavoro;
  if (!lavoro.isValid()) {
    *e = QStringLiteral("cartella temporanea non disponibile");
    return false;
  }
  const QString tabelle = lavoro.filePath(QLatin1String(archive::FileTabellePacchetto));
  {
    // The session lives in its own block so that it is destroyed, and the database file released,
    // before CreaZip reads that file.
    db::Session s(QStringLiteral("mkitr"));
    if (!s.openFile(tabelle, e)) return false;
    for (const char* t : {"TIPOLOGIEPRATICHE", "TIPOLOGIEADEMPIMENTI", "VARIABILI"}) {
      QVector<db::TableDef> def;
      // Table structure comes from the dictionary in sistema, not from the CSV. An empty result is
      // treated as an error because def.first() below needs an element.
      if (!archive::LeggiDizionario(sistema, QLatin1String(t), &def, e)) return false;
      if (def.isEmpty()) {
        *e = QStringLiteral("il dizionario non definisce ") + QLatin1String(t);
        return false;
      }
      if (!s.createTable(def.first(), e) || !caricaCsv(s, def.first(), sorgente + QLatin1Char('/') + QLatin1String(t) + QStringLiteral(".csv"), e))
        return false;
    }
  }
  QList<compressione::Voce> voci{{tabelle, QLatin1String(archive::FileTabellePacchetto)}};
  QDirIterator it(sorgente, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    // CSV files at any depth stay out of the archive, though just the three named after the
    // tables, directly in sorgente, are loaded above.
    if (f.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) continue;
    // Relative paths keep the folder layout: modelli/a.txt under sorgente gets that same name in
    // the archive.
    voci.append({f, QDir(sorgente).relativeFilePath(f)});
  }
  return compressione::CreaZip(uscita, voci, e);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  // The program name counts as an argument, so three parameters make four. Wrong usage exits with
  // 2, a failed build with 1.
  if (a.size() != 4) {
    std::fprintf(stderr, "uso: quorlen_mkitr <sistema.db> <cartella dei pacchetti> <cartella di uscita>\n");
    return 2;
  }
  db::Session sistema(QStringLiteral("mkitr_sistema"));
  QString errore;
  if (!sistema.openFile(a.at(1), &errore)) {
    std::fprintf(stderr, "quorlen_mkitr: %s\n", qUtf8Printable(errore));
    return 1;
  }
  QDir().mkpath(a.at(3));
  const QDir sorgenti(a.at(2));
  int fatti = 0;
  // Each direct subfolder gives one package named after it, in name order. The first failure ends
  // the run, leaving packages already written in place.
  for (const QString& nome : sorgenti.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (!costruisciPacchetto(sistema, sorgenti.filePath(nome), a.at(3) + QLatin1Char('/') + nome + QStringLiteral(".ITR"), &errore)) {
      std::fprintf(stderr, "quorlen_mkitr: %s: %s\n", qUtf8Printable(nome), qUtf8Printable(errore));
      return 1;
    }
    ++fatti;
  }
  std::printf("%d pacchetti in %s\n", fatti, qUtf8Printable(a.at(3)));
  return 0;
}
