/*
 * Builds a SQLite database from a folder tree of text schemas, each with an optional CSV of rows
 * beside it. costruisci collects and sorts the schemas and passes them one by one to
 * caricaTabella, which has leggiSchema turn the text into a table definition, creates the table
 * and inserts the rows. All tables go through one session on a temporary file, which takes the
 * final name once every table has loaded. Errors travel back as a false result plus a message in
 * errore, and the first one stops the build.
 */
#include "CostruttoreSistema.h"

#include "platform/db/Csv.h"
#include "platform/db/Dialect.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace mksistema {

namespace {

// Type codes a schema may use, one character each. Since '#' is among them, a '#' in mid-line
// cannot start a comment.
const QString kTipi = QStringLiteral("AMFSI$N#+LDT@BG");

bool leggiFile(const QString& path, QString* testo, QString* errore) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *errore = QStringLiteral("%1: impossibile leggere il file").arg(path);
    return false;
  }
  *testo = QString::fromUtf8(f.readAll());
  // A byte order mark left in the text would stick to the first keyword or column name and keep it
  // from being recognised.
  if (testo->startsWith(QChar(0xFEFF))) testo->remove(0, 1);
  return true;
}

}  // namespace

// Creates one table and fills it from the CSV with the same base name in the same folder. The
// table takes its name from the schema file: CLIENTI.schema defines CLIENTI and is filled from
// CLIENTI.csv. With no CSV, or an empty one, the table stays empty and the call succeeds. righe
// may be null; otherwise it is increased, not reset, so that it adds up over several calls.
bool caricaTabella(db::Session& s, const QString& schema, QString* errore, int* righe) {
  QString testo;
  if (!leggiFile(schema, &testo, errore)) return false;
  const QFileInfo fi(schema);
  db::TableDef def;
  if (!leggiSchema(testo, fi.completeBaseName(), schema, &def, errore)) return false;
  QString e;
  if (!s.createTable(def, &e)) {
    *errore = QStringLiteral("%1: %2").arg(schema, e);
    return false;
  }
  const QString csv = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".csv");
  if (!QFileInfo::exists(csv)) return true;
  if (!leggiFile(csv, &testo, errore)) return false;
  QList<QStringList> record;
  QList<QList<bool>> quotati;
  if (!db::parseCsv(testo, &record, &quotati, &e)) {
    *errore = QStringLiteral("%1: %2").arg(csv, e);
    return false;
  }
  if (record.isEmpty()) return true;
  // These pointers refer to elements inside def, so def must not be changed while campi is in use.
  // Position c in campi matches placeholder c and CSV column c.
  QVector<const db::FieldDef*> campi;
  QStringList nomi, segnaposti;
  for (const QString& h : record.first()) {
    const db::FieldDef* f = def.field(h.trimmed());
    if (!f) {
      *errore = QStringLiteral("%1:1: campo %2 non presente in %3").arg(csv, h, fi.fileName());
      return false;
    }
    campi << f;
    nomi << db::nomeSql(f->name);
    segnaposti << QStringLiteral("?");
  }
  // All rows go in under one transaction, which spares SQLite a commit per row.
  db::Transaction tr(s, QStringLiteral("righe di ") + def.name);
  QSqlQuery q(s.connection());
  if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(db::nomeSql(def.name), nomi.join(QLatin1String(", ")), segnaposti.join(QLatin1String(", "))))) {
    *errore = QStringLiteral("%1: %2").arg(csv, q.lastError().text());
    return false;
  }
  const db::Dialect& dia = s.dialect();
  for (int r = 1; r < record.size(); ++r) {
    const QStringList& riga = record.at(r);
    // An unquoted empty line parses as one empty field. A line holding just "" is kept, since in a
    // one-column table it is a real record.
    if (riga.size() == 1 && riga.first().isEmpty() && !quotati.at(r).first()) continue;  // blank line
    // The counts must match exactly, which also makes the indexed accesses in the loop below
    // valid.
    if (riga.size() != campi.size()) {
      *errore = QStringLiteral("%1: record %2: %3 campi invece di %4").arg(csv).arg(r + 1).arg(riga.size()).arg(campi.size());
      return false;
    }
    for (int c = 0; c < campi.size(); ++c) {
      QVariant v;
      QString motivo;
      if (!db::csvValue(*campi.at(c), riga.at(c), quotati.at(r).at(c), &v, &motivo)) {
        *errore = QStringLiteral("%1: record %2: %3").arg(csv).arg(r + 1).arg(motivo);
        return false;
      }
      // When csvValue succeeds but still fills motivo, the text is a warning: it is printed and
      // the row is loaded.
      if (!motivo.isEmpty()) std::fprintf(stderr, "%s: record %d: %s\n", qUtf8Printable(csv), r + 1, qUtf8Printable(motivo));
      // Every placeholder is bound again for each record, so no value carries over from the
      // previous row of the reused statement.
      q.bindValue(c, dia.toDb(campi.at(c)->type, v));
    }
    if (!q.exec()) {
      *errore = QStringLiteral("%1: record %2: %3").arg(csv).arg(r + 1).arg(q.lastError().text());
      return false;
    }
    if (righe) ++*righe;
  }
  // Releases the prepared statement so that it is not still active when the transaction commits.
  q.finish();
  if (!tr.commit(&e)) {
    *errore = QStringLiteral("%1: %2").arg(csv, e);
    return false;
  }
  return true;
}

// Parses the schema line by line into def, which is reset first. Keywords and index options ignore
// case, while names keep theirs. Fields must come before the indexes and text lines that use them,
// because names are checked against what def holds so far. On failure def may be partly filled.
bool leggiSchema(const QString& testo, const QString& nomeTabella, const QString& file, db::TableDef* def,
                 QString* errore) {
  *def = db::TableDef();
  def->name = nomeTabella;
  const QStringList righe = testo.split(QLatin1Char('\n'));
  for (int n = 0; n < righe.size(); ++n) {
    const QString riga = righe.at(n);
    // Whole-line comments only: "#" is also a type code.
    if (riga.trimmed().startsWith(QLatin1Char('#'))) continue;
    // simplified() folds tabs and repeated blanks and drops a trailing carriage return, so "campo
    // NOME  A  30" yields four words.
    const QStringList p = riga.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.isEmpty()) continue;
    auto sbaglia = [&](const QString& motivo) {
      *errore = QStringLiteral("%1:%2: %3").arg(file).arg(n + 1).arg(motivo);
      return false;
    };
    const QString cosa = p.first().toLower();
    if (cosa == QLatin1String("campo")) {
      if (p.size() < 3 || p.size() > 4) return sbaglia(QStringLiteral("atteso \"campo NOME TIPO [MISURA]\""));
      if (p.at(2).size() != 1 || !kTipi.contains(p.at(2).at(0)))
        return sbaglia(QStringLiteral("tipo %1 sconosciuto").arg(p.at(2)));
      bool ok = true;
      const int misura = p.size() == 4 ? p.at(3).toInt(&ok) : 0;
      // p.at(3) is read here just when a size was given: without one, ok stays true and misura is
      // 0, so the test fails.
      if (!ok || misura < 0) return sbaglia(QStringLiteral("misura %1 non valida").arg(p.at(3)));
      if (p.at(2) == QLatin1String("A") && misura == 0) return sbaglia(QStringLiteral("campo A senza misura"));
      if (def->field(p.at(1))) return sbaglia(QStringLiteral("campo %1 ripetuto").arg(p.at(1)));
      def->fields.append(db::FieldDef{p.at(1), p.at(2).at(0), misura});
    } else if (cosa == QLatin1String("indice")) {
      if (p.size() < 3) return sbaglia(QStringLiteral("atteso \"indice NOME CAMPI [opzioni]\""));
      db::IndexDef x;
      x.name = p.at(1);
      x.fields = p.at(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
      for (int i = 3; i < p.size(); ++i) {
        const QString o = p.at(i).toLower();
        // A primary index is marked unique as well, without needing "unico" on the line.
        if (o == QLatin1String("primario")) x.primary = x.unique = true;
        else if (o == QLatin1String("unico")) x.unique = true;
        else if (o == QLatin1String("discendente")) x.descending = true;
        else if (o.startsWith(QLatin1String("discendente="))) {
          x.descending = true;
          // The prefix "discendente=" is 12 characters long. The list is cut from the original
          // word rather than the lowercased o, to keep the case of field names:
          // discendente=DATA;ORA gives DATA and ORA. The bare option leaves descendingFields
          // empty.
          x.descendingFields = p.at(i).mid(12).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        } else if (o == QLatin1String("nocase")) x.caseInsensitive = true;
        else return sbaglia(QStringLiteral("opzione %1 sconosciuta").arg(p.at(i)));
      }
      for (const QString& f : x.fields + x.descendingFields)
        if (!def->field(f)) return sbaglia(QStringLiteral("campo %1 dell'indice non definito prima").arg(f));
      def->indexes.append(x);
    } else if (cosa == QLatin1String("testo")) {
      if (p.size() != 2) return sbaglia(QStringLiteral("atteso \"testo CAMPI\""));
      def->fullTextFields = p.at(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
      for (const QString& f : def->fullTextFields)
        if (!def->field(f)) return sbaglia(QStringLiteral("campo %1 del testo non definito prima").arg(f));
    } else {
      return sbaglia(QStringLiteral("riga non riconosciuta: %1").arg(p.first()));
    }
  }
  if (def->fields.isEmpty()) {
    *errore = QStringLiteral("%1: nessun campo").arg(file);
    return false;
  }
  return true;
}

// Writes to uscita plus ".tmp" and renames at the end, so a table that fails to load leaves an
// existing uscita untouched. tabelle and righe are optional counters, zeroed on entry.
bool costruisci(const QString& cartella, const QString& uscita, QString* errore, int* tabelle, int* righe) {
  if (tabelle) *tabelle = 0;
  if (righe) *righe = 0;
  if (!QFileInfo(cartella).isDir()) {
    *errore = QStringLiteral("%1: cartella inesistente").arg(cartella);
    return false;
  }
  QStringList schemi;
  QDirIterator it(cartella, {QStringLiteral("*.schema")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) schemi << it.next();
  // Directory iteration has no guaranteed order; sorting makes the order of table creation
  // repeatable.
  schemi.sort();
  const QString temporaneo = uscita + QStringLiteral(".tmp");
  // Leftovers of an interrupted run must go, or their tables would already be in the new database.
  QFile::remove(temporaneo);
  QDir().mkpath(QFileInfo(uscita).absolutePath());
  bool ok = true;
  {
    // The block ends the session before the file is renamed or deleted, which an open handle can
    // prevent on Windows.
    db::Session s(QStringLiteral("mksistema"));
    if (!s.openFile(temporaneo, errore)) return false;
    for (const QString& schema : schemi) {
      if (!caricaTabella(s, schema, errore, righe)) {
        ok = false;
        break;
      }
      if (tabelle) ++*tabelle;
    }
  }
  QFile::remove(temporaneo + QStringLiteral(".lock"));
  if (!ok) {
    QFile::remove(temporaneo);
    return false;
  }
  // QFile::rename does not overwrite an existing file, so the old output has to be removed first.
  QFile::remove(uscita);
  if (!QFile::rename(temporaneo, uscita)) {
    *errore = QStringLiteral("%1: impossibile scrivere il file").arg(uscita);
    return false;
  }
  return true;
}

}  // namespace mksistema
