/*
 * Brings the factory system data into a test, by two separate routes. The copy route starts at
 * copiaSistemaFabbrica(), which replaces the database, then goes through copiaPacchettiFabbrica()
 * to copiaSchemiAgenzia(), both of which keep files already present; the first failure ends the
 * chain with its reason in `errore`. The other route reads single .schema files from the sources
 * and hands them to the mksistema functions, without needing the built database.
 */
#include "support/TabelleSistema.h"

#include "CostruttoreSistema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString cartellaDatiSistema() { return QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/"); }

QString fileSistemaFabbrica() { return QStringLiteral(QUORLEN_SISTEMA_DB); }

bool copiaSistemaFabbrica(const QString& cartella, QString* errore) {
  const QString origine = fileSistemaFabbrica();
  const QString destinazione = cartella + QStringLiteral("/sistema.db");
  // An empty path means the build made no database. `errore` is written without a check here, so
  // callers must pass a valid pointer.
  if (origine.isEmpty() || !QFileInfo::exists(origine)) {
    *errore = QStringLiteral("tabelle di sistema di fabbrica non costruite: ") + origine;
    return false;
  }
  QDir().mkpath(cartella);
  // QFile::copy() refuses to overwrite, so an earlier copy has to go first, along with whatever a
  // test had written in it.
  QFile::remove(destinazione);
  // The copy takes over the permissions of its source, which may be read-only; setting them lets
  // the owner write to it.
  if (!QFile::copy(origine, destinazione) ||
      !QFile::setPermissions(destinazione, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    *errore = QStringLiteral("copia di %1 in %2 non riuscita").arg(origine, destinazione);
    return false;
  }
  return copiaPacchettiFabbrica(cartella, errore);
}

bool copiaPacchettiFabbrica(const QString& cartella, QString* errore) {
  // The practice-type packages the version steps import lie beside the factory tables.
  const QDir fabbrica = QFileInfo(fileSistemaFabbrica()).absoluteDir();
  // `cartella` must exist when this is called directly: only copiaSistemaFabbrica() creates it
  // beforehand.
  const QStringList pacchetti = fabbrica.entryList({QStringLiteral("AGGITER_*.ITR")}, QDir::Files);
  if (pacchetti.isEmpty()) {
    *errore = QStringLiteral("pacchetti delle tipologie di pratica non costruiti in ") + fabbrica.path();
    return false;
  }
  for (const QString& f : pacchetti) {
    const QString destinazione = cartella + QLatin1Char('/') + f;
    if (QFileInfo::exists(destinazione)) continue;
    if (!QFile::copy(fabbrica.filePath(f), destinazione)) {
      *errore = QStringLiteral("copia di %1 in %2 non riuscita").arg(f, cartella);
      return false;
    }
  }
  return copiaSchemiAgenzia(fabbrica.path(), cartella, errore);
}

bool copiaSchemiAgenzia(const QString& fabbrica, const QString& cartella, QString* errore) {
  // The revenue agency's schemas the tax files are validated against, their folders kept.
  const QDir origine(fabbrica + QStringLiteral("/agenzia"));
  // Here `errore` may be null, unlike in the two functions that lead to this one.
  if (!origine.exists()) {
    if (errore) *errore = QStringLiteral("schemi dell'Agenzia non copiati nel sistema di fabbrica: ") + origine.path();
    return false;
  }
  QDirIterator it(origine.path(), {QStringLiteral("*.xsd")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    // The path below agenzia/ is kept: "agenzia/a/b.xsd" of the factory folder becomes
    // "agenzia/a/b.xsd" under `cartella`.
    const QString destinazione = cartella + QStringLiteral("/agenzia/") + origine.relativeFilePath(f);
    if (QFileInfo::exists(destinazione)) continue;
    QDir().mkpath(QFileInfo(destinazione).path());
    // A failure leaves the files copied so far; a further call skips those and goes on with the
    // rest.
    if (!QFile::copy(f, destinazione)) {
      if (errore) *errore = QStringLiteral("copia di %1 in %2 non riuscita").arg(f, destinazione);
      return false;
    }
  }
  return true;
}

bool leggiSchemaSistema(const QString& nome, db::TableDef* def, QString* errore) {
  const QString file = cartellaDatiSistema() + nome + QStringLiteral(".schema");
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    *errore = file + QStringLiteral(": ") + f.errorString();
    return false;
  }
  // The file's path goes along with its text and the table's name, as the parser is given the
  // contents and not the open file.
  return mksistema::leggiSchema(QString::fromUtf8(f.readAll()), nome, file, def, errore);
}

bool caricaTabellaSistema(db::Session& s, const QString& nome, QString* errore) {
  return mksistema::caricaTabella(s, cartellaDatiSistema() + nome + QStringLiteral(".schema"), errore);
}

}  // namespace testsupport
