/*
 * Builds two text lists, one from the archive's variables and one from its data dictionary, and
 * writes them into a folder. Each SELECT passes through leggi, which hands the rows to a lambda
 * that appends lines to a QStringList; scrivi then joins, encodes and saves that list. The
 * variables are written on each run, while the field list is skipped when its version stamp still
 * matches.
 */
#include "shared/documenti/ElenchiVariabili.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

namespace shared {

namespace {

const QString kTilde = QStringLiteral("~~~");

// The text program reads the Windows single-byte code page.
QByteArray codifica(const QString& testo) {
  // The named converter can be unavailable in a Qt build. Latin-1 then stands in, which agrees
  // except for codes 0x80 to 0x9F: a euro sign, for example, comes out as a question mark.
  QStringEncoder cp1252("windows-1252");
  if (cp1252.isValid()) return cp1252.encode(testo);
  return testo.toLatin1();
}

bool scrivi(const QString& file, const QStringList& righe) {
  QString testo;
  for (const QString& r : righe) testo += r + QStringLiteral("\r\n");
  testo += QStringLiteral("\r\n");
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed write
  // leaves the previous list in place and returns false.
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(codifica(testo));
  return f.commit();
}

// Reads a SELECT row by row into `righe` through `riga`; stops quietly at an error,
// keeping what was read.
template <typename Fn>
void leggi(db::Session& s, const QString& sql, const QVariantList& valori, Fn riga) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open()) return;
  while (!q.eof()) {
    riga(q);
    if (!q.next()) break;
  }
}

QString versioneArchivio(db::Session& dati) {
  const QString v = db::scalar(dati, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")).toString();
  return v.isEmpty() ? QString::fromLatin1(VersioneProgramma) : v;
}

}  // namespace

bool ScriviFileVariabili(db::Session& dati, db::Session& sistema, const QString& cartella) {
  QStringList variabili;
  if (dati.isOpen()) {
    // The categories are collected first, so their query is finished before the inner ones run on
    // the same session.
    QList<QPair<qint64, QString>> categorie;
    // Rows with CATEGORIA 0 are the headings; the other rows carry the IDUNICO of their heading. A
    // heading with IDUNICO 7 is followed by the rows whose CATEGORIA is 7.
    leggi(dati, QStringLiteral("SELECT IDUNICO, NOME FROM VARIABILI WHERE CATEGORIA = ? ORDER BY NOME, IDUNICO"), {0},
          [&](db::Query& q) { categorie << qMakePair(q.value(0).toLongLong(), q.value(1).toString()); });
    for (const auto& c : categorie) {
      variabili << c.second;
      leggi(dati, QStringLiteral("SELECT NOME FROM VARIABILI WHERE CATEGORIA = ? ORDER BY NOME, IDUNICO"), {c.first},
            [&](db::Query& q) { variabili << kTilde + q.value(0).toString(); });
    }
  }
  bool ok = scrivi(cartella + QStringLiteral("/variabili.txt"), variabili);

  const QString campi = cartella + QStringLiteral("/campi.txt");
  const QString fileVersione = cartella + QStringLiteral("/campi.ver");
  const QString versione = dati.isOpen() ? versioneArchivio(dati) : QString::fromLatin1(VersioneProgramma);
  QFile v(fileVersione);
  const bool aggiornato = QFile::exists(campi) && v.open(QIODevice::ReadOnly) && QString::fromUtf8(v.readAll()).trimmed() == versione;
  v.close();
  // With the system session closed the field list stays as it is, and the result speaks for the
  // variables alone.
  if (aggiornato || !sistema.isOpen()) return ok;

  QStringList righe;
  QString tabella;
  bool prima = true;
  leggi(sistema, QStringLiteral("SELECT NOMETABELLA, NOMECAMPO FROM TABELLE ORDER BY IDUNICO"), {}, [&](db::Query& q) {
    const QString t = q.value(0).toString();
    // The flag is needed because tabella starts empty: a first row with an empty table name would
    // otherwise get no heading line.
    if (prima || t != tabella) righe << t;
    righe << kTilde + q.value(1).toString();  // the first field of a table too
    tabella = t;
    prima = false;
  });
  ok = scrivi(campi, righe) && ok;
  // The stamp follows the list, so an interruption between the two leaves the old stamp and the
  // next call builds the list again.
  QSaveFile sv(fileVersione);
  if (sv.open(QIODevice::WriteOnly)) {
    sv.write(versione.toUtf8());
    ok = sv.commit() && ok;
  }
  return ok;
}

bool ScriviFileVariabili() {
  DatiMainForm* m = MainForm();
  if (!m || SystemPath.isEmpty()) return false;
  return ScriviFileVariabili(m->SessionDATA, m->SessionSYSTEM, SystemPath);
}

}  // namespace shared
