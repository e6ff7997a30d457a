/*
 * Copies the tables of one open archive into another through two sessions, one that reads and one
 * that writes. CopiaArchivioInLocale opens the destination in a folder and hands it to
 * CopiaArchivio, which lists the tables, counts their rows for the progress total, then creates
 * and fills them one after the other. The origin stays in a single transaction from the listing to
 * the last row, so the count and the rows agree. The first failure ends the copy, and what was
 * already written to the destination is not taken back.
 */
#include "archive/BackupServer.h"

#include "platform/db/FullText.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QFileInfo>
#include <QSet>
#include <QVector>

namespace archive {

namespace {

// Gives back false so that a caller can set the reason and leave in one return; a null `errore`
// just drops the text.
bool fallito(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
  return false;
}

// The archive's tables as its own catalogue describes them. The engine's full-text
// structures are no tables of the archive: the copy makes its own from the fields.
bool tabelleArchivio(db::Session& s, QVector<db::TableDef>* tabelle, QString* errore) {
  const QStringList nomi = s.tables();
  for (const QString& nome : nomi) {
    db::TableDef def;
    if (!s.describeTable(nome, &def, errore)) return false;
    tabelle->append(def);
  }
  QSet<QString> testo;
  for (const db::TableDef& t : std::as_const(*tabelle))
    if (!t.fullTextFields.isEmpty()) testo << db::fullTextName(db::nomeSql(t.name)).toUpper();
  // With a full-text name X, the tables X and X_DATA go and XY stays, because the prefix is tested
  // with its underscore. Both sides are in upper case, so the engine's own case does not matter.
  tabelle->removeIf([&](const db::TableDef& t) {
    const QString n = db::nomeSql(t.name).toUpper();
    for (const QString& f : std::as_const(testo))
      if (n == f || n.startsWith(f + QLatin1Char('_'))) return true;
    return t.fields.isEmpty();
  });
  return true;
}

// Rows of one table, written in one transaction of the copy.
bool copiaRighe(db::Session& origine, db::Session& copia, const db::TableDef& def, qint64* fatte, qint64 totale,
                const compressione::Progresso& progresso, QString* errore) {
  // The SELECT and the INSERT name the columns in this one order, so value i of the row read is
  // bind i of the row written.
  QStringList colonne, segnaposto;
  for (const db::FieldDef& f : def.fields) {
    colonne << db::nomeSql(f.name);
    segnaposto << QStringLiteral("?");
  }
  const QString tabella = db::nomeSql(def.name);
  db::Query leggi(&origine);
  leggi.setReadOnly(true);
  leggi.setSql(QStringLiteral("SELECT %1 FROM %2").arg(colonne.join(QStringLiteral(", ")), tabella));
  if (!leggi.open(errore)) return false;
  db::Transaction tr(copia, QStringLiteral("copia della tabella ") + def.name);
  if (!tr.ok()) return fallito(errore, QStringLiteral("Impossibile avviare la transazione sulla copia."));
  db::Query scrivi(&copia);
  scrivi.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
  for (; !leggi.eof(); leggi.next()) {
    // One statement serves all the rows; without this the binds of the row before would still be
    // there when the new ones are added.
    scrivi.clearBinds();
    for (int i = 0; i < colonne.size(); ++i) scrivi.addBind(leggi.value(i));
    if (!scrivi.exec(errore)) return false;
    // The count runs on from table to table: after a first table of 150 rows, the first report
    // comes at row 50 of the second. It advances only when there is a `progresso` to hear it.
    if (progresso && (++*fatte % 200 == 0)) progresso(*fatte, totale);
  }
  // The counter goes on from where the origin's stood, also past rows deleted there.
  if (!copia.syncAutoInc(def.name, errore)) return false;
  const qint64 contatore = origine.lastAutoInc(def.name);
  // With the copy's counter at 7 and the origin's at 10, the copy is moved to 10, so the next new
  // row does not take a number used before.
  if (contatore > copia.lastAutoInc(def.name)) {
    const db::FieldDef* chiave = nullptr;
    for (const db::FieldDef& f : def.fields)
      if (f.type == QLatin1Char('+')) chiave = &f;
    if (copia.engine() == db::Engine::SQLite) {
      // The name column of sqlite_sequence is not unique, so an insert alone could leave two rows
      // for one table.
      if (!copia.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE upper(name) = ?"), {tabella}, errore) ||
          !copia.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {tabella, contatore}, errore))
        return false;
    } else if (chiave && !db::scalar(copia, QStringLiteral("SELECT setval(pg_get_serial_sequence(lower(?), lower(?)), ?)"),
                                     {tabella, db::nomeSql(chiave->name), contatore}, errore)
                              .isValid()) {
      return false;
    }
  }
  return tr.commit(errore);
}

}  // namespace

bool CopiaArchivioInLocale(db::Session& origine, const QString& cartella, const compressione::Progresso& progresso,
                           QString* errore) {
  if (QFileInfo::exists(cartella + QLatin1Char('/') + db::Session::nomeFileArchivio()))
    return fallito(errore, QStringLiteral("La cartella della copia contiene già un archivio: ") + cartella);
  db::Session copia(QStringLiteral("Session_COPIAARCHIVIO"));
  if (!copia.openLocal(cartella, errore)) return false;
  const bool ok = CopiaArchivio(origine, copia, progresso, errore);
  copia.close();
  return ok;
}

bool CopiaArchivio(db::Session& origine, db::Session& copia, const compressione::Progresso& progresso, QString* errore) {
  if (!db::sessionOpen(&origine, errore)) return false;
  // The rollback at the end would also undo the work of a transaction already open, and PostgreSQL
  // accepts a new isolation level only before a transaction's first query.
  if (origine.inTransaction())
    return fallito(errore, QStringLiteral("Una transazione è in corso sull'archivio: riprovare al termine."));

  // One snapshot of the whole archive, read only: what others commit meanwhile is
  // not seen, and nothing of this session can change the server archive.
  if (!origine.begin(errore)) return false;
  // Ends the origin's transaction on each way out, the failure of SET TRANSACTION included.
  // Nothing was written there, so a rollback loses nothing.
  struct Chiusura {
    db::Session& s;
    ~Chiusura() { s.rollback(); }
  } chiusura{origine};
  if (origine.engine() == db::Engine::PostgreSQL &&
      !origine.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"), {}, errore))
    return false;

  QVector<db::TableDef> tabelle;
  if (!tabelleArchivio(origine, &tabelle, errore)) return false;
  qint64 totale = 0;
  for (const db::TableDef& t : std::as_const(tabelle)) {
    // A failed count would read as 0 rows; the error text tells the two apart, and a string of its
    // own works also when the caller passed no `errore`.
    QString e;
    const QVariant n = db::scalar(origine, QStringLiteral("SELECT COUNT(*) FROM ") + db::nomeSql(t.name), {}, &e);
    if (!e.isEmpty()) return fallito(errore, e);
    totale += n.toLongLong();
  }
  if (progresso) progresso(0, totale);
  qint64 fatte = 0;
  for (const db::TableDef& t : std::as_const(tabelle)) {
    if (!copia.createTable(t, errore) || !copiaRighe(origine, copia, t, &fatte, totale, progresso, errore)) {
      if (errore) *errore = QStringLiteral("Tabella ") + t.name + QStringLiteral(": ") + *errore;
      return false;
    }
  }
  // The reports inside the tables come at multiples of 200, so a copy of 450 rows would otherwise
  // stop at 400.
  if (progresso) progresso(totale, totale);
  return true;
}

}  // namespace archive
