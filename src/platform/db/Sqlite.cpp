/*
 * Wraps SQLite statements for the db layer and readies a connection to fold and compare text in
 * full Unicode. A connection goes through preparaConnessione before preparaChiaviPiegate, because
 * the latter's UPDATE calls the MAIUSCOLO function that the former registers. A StmtSqlite is
 * prepared in its constructor, bound, stepped row by row, read by column, and reset before it is
 * bound and run again. Failures are kept as text in error_, so a false from step() means the end
 * of the rows or an error, and error() tells which.
 */
#include "platform/db/Sqlite.h"

#include "platform/db/DateIso.h"
#include "platform/db/Interno.h"
#include "platform/db/Session.h"


#include <sqlite3.h>

#include <cstring>

namespace db::detail {

namespace {

// upper()/lower()/MAIUSCOLO() over the whole of Unicode, as PostgreSQL folds under
// a UTF-8 locale: "forlì", "Forlì" and "FORLÌ" are one text to a search.
template <bool maiuscolo>
void piega(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // The text must be fetched before the length: fetching it may convert the value to UTF-8, and
  // the byte count has to be that of the converted form.
  const auto* t = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  bool ascii = true;
  // Pure ASCII is folded byte by byte, without the trip through UTF-16. One byte of 0x80 or more,
  // such as those of the "ì" in "forlì", sends the whole text through QString, which gives
  // "FORLÌ".
  for (int i = 0; i < n && ascii; ++i) ascii = t[i] < 0x80;
  QByteArray out;
  if (ascii) {
    out = QByteArray(reinterpret_cast<const char*>(t), n);
    out = maiuscolo ? out.toUpper() : out.toLower();
  } else {
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t), n);
    out = (maiuscolo ? s.toUpper() : s.toLower()).toUtf8();
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since out is destroyed on return.
  sqlite3_result_text64(ctx, out.constData(), sqlite3_uint64(out.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

bool preparaConnessione(sqlite3* h, QString* err) {
  if (!h) {
    if (err) *err = QStringLiteral("Connessione SQLite non disponibile.");
    return false;
  }
  // Deterministic lets SQLite use the functions in index expressions and factor out constant
  // calls; innocuous lets triggers and views call them even where the schema is not trusted.
  constexpr int kFlag = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  // Registering upper and lower under their built-in names replaces SQLite's ASCII-only versions
  // on this connection alone, so each new connection needs it again. With case_sensitive_like on,
  // LIKE 'a%' no longer matches "ABC": a search that ignores case must fold both sides itself.
  const bool ok = sqlite3_create_function_v2(h, "upper", 1, kFlag, nullptr, piega<true>, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_create_function_v2(h, "lower", 1, kFlag, nullptr, piega<false>, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_create_function_v2(h, "MAIUSCOLO", 1, kFlag, nullptr, piega<true>, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(h, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok && err) *err = QString::fromUtf8(sqlite3_errmsg(h));
  return ok;
}

// Opens no transaction of its own: when a later table fails, what was done for the earlier ones
// stays, unless the caller holds a transaction.
bool preparaChiaviPiegate(sqlite3* h, QString* err) {
  auto fallito = [&](const QString& e) {
    if (err) *err = e;
    return false;
  };
  // The tables whose keys the file's own trigger empties, and their folded fields.
  QVector<QPair<QString, QStringList>> tabelle;
  {
    // A table counts when it has a trigger named after it plus "_PIEGA". hidden = 0 leaves out
    // generated columns, which an UPDATE cannot write, and the escaped underscore matches only a
    // real one.
    StmtSqlite q(h, QStringLiteral("SELECT m.tbl_name, c.name FROM sqlite_master m, pragma_table_xinfo(m.tbl_name) c "
                                   "WHERE m.type = 'trigger' AND m.name = m.tbl_name || '_PIEGA' AND c.hidden = 0 AND "
                                   "c.name LIKE 'MAIUSCOLO\\_%' ESCAPE '\\' ORDER BY m.tbl_name, c.cid"));
    if (!q.ok()) return fallito(q.error());
    while (q.step()) {
      const QString t = q.value(0).toString();
      // Compares with the last table only, so it relies on the ORDER BY keeping the rows of one
      // table together.
      if (tabelle.isEmpty() || tabelle.back().first != t) tabelle.append({t, {}});
      // Drops the 10 characters of "MAIUSCOLO_": "MAIUSCOLO_NOME" gives the source field "NOME".
      tabelle.back().second << q.value(1).toString().mid(10);
    }
    if (!q.error().isEmpty()) return fallito(q.error());
  }
  auto esegui = [&](const QString& sql) {
    StmtSqlite s(h, sql);
    return s.ok() && (s.step() || s.error().isEmpty());
  };
  for (const auto& [t, campi] : tabelle) {
    for (const QString& sql : istruzioniPiegaturaConnessione(t, campi))
      if (!esegui(sql)) return fallito(QString::fromUtf8(sqlite3_errmsg(h)));
    // Read first: a file no one else changed is not written to at open.
    const QString daPiegare = condizioneDaPiegare(campi, QString());
    StmtSqlite c(h, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(t, daPiegare));
    if (!c.ok()) return fallito(c.error());
    if (!c.step()) continue;
    // Ends the read on the table before the UPDATE writes to it.
    c.reset();
    QStringList calcolo;
    // Fields NOME and CITTA give "MAIUSCOLO_NOME = MAIUSCOLO(NOME), MAIUSCOLO_CITTA =
    // MAIUSCOLO(CITTA)".
    for (const QString& f : campi) calcolo << QStringLiteral("MAIUSCOLO_%1 = MAIUSCOLO(%1)").arg(f);
    if (!esegui(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t, calcolo.join(QStringLiteral(", ")), daPiegare)))
      return fallito(QString::fromUtf8(sqlite3_errmsg(h)));
  }
  return true;
}

StmtSqlite::StmtSqlite(sqlite3* db, const QString& sql) : db_(db) {
  if (!db) {
    error_ = QStringLiteral("Connessione SQLite non disponibile.");
    return;
  }
  const QByteArray u = sql.toUtf8();
  const char* resto = nullptr;
  if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt_, &resto) != SQLITE_OK) {
    error_ = QString::fromUtf8(sqlite3_errmsg(db));
    stmt_ = nullptr;
    return;
  }
  // One statement per text: a second one would be dropped without a word.
  if (resto && !QByteArray(resto, int(u.constData() + u.size() - resto)).trimmed().isEmpty()) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    error_ = QStringLiteral("Impossibile eseguire più istruzioni alla volta.");
  }
}

StmtSqlite::~StmtSqlite() {
  if (stmt_) sqlite3_finalize(stmt_);
}

bool StmtSqlite::bind(const QVariantList& values) {
  if (!stmt_) return false;
  // Parameters count from 1 and list items from 0. A list shorter than the parameters leaves the
  // rest as they were, NULL or bound earlier.
  for (int i = 0; i < values.size(); ++i)
    if (!bindAt(i + 1, values.at(i))) return false;
  return true;
}

bool StmtSqlite::bindAt(int pos, const QVariant& v) {
  if (!stmt_) return false;
  int rc;
  if (v.isNull()) {
    rc = sqlite3_bind_null(stmt_, pos);
  } else {
    switch (v.typeId()) {
      case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
      case QMetaType::UShort: case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
        break;
      case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt_, pos, qint64(v.toULongLong())); break;
      case QMetaType::Double: case QMetaType::Float: rc = sqlite3_bind_double(stmt_, pos, v.toDouble()); break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob64(stmt_, pos, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
      }
      // Everything else, dates included, is stored as the text QVariant::toString gives.
      default: {
        const QByteArray s = v.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt_, pos, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    }
  }
  return legato(rc);
}

// The name includes its prefix, as in ":NOME"; 0 means there is no such parameter.
int StmtSqlite::parameterIndex(const QString& name) const {
  return stmt_ ? sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData()) : 0;
}

// reset() keeps the bound values; this sets them back to NULL.
void StmtSqlite::clearBindings() {
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

// Both counters belong to the connection, not to this statement: read them right after the step,
// before another write changes them.
qint64 StmtSqlite::changes() const { return db_ ? sqlite3_changes64(db_) : 0; }
qint64 StmtSqlite::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool StmtSqlite::legato(int rc) {
  if (rc == SQLITE_OK) return true;
  error_ = QString::fromUtf8(sqlite3_errmsg(db_));
  return false;
}

bool StmtSqlite::bindInt(int pos, qint64 v) { return stmt_ && legato(sqlite3_bind_int64(stmt_, pos, v)); }

// SQLITE_STATIC copies nothing: the caller's bytes must stay alive and unchanged until the
// parameter is bound again or cleared, or the statement is destroyed.
bool StmtSqlite::bindUtf8(int pos, const QByteArray& utf8) {
  return stmt_ && legato(sqlite3_bind_text64(stmt_, pos, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8));
}

bool StmtSqlite::step() {
  // Without done_, a further sqlite3_step after the last row would start the statement over and,
  // for a write, repeat it.
  if (!stmt_ || done_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = true;
  if (rc != SQLITE_DONE) error_ = QString::fromUtf8(sqlite3_errmsg(db_));
  return false;
}

void StmtSqlite::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  done_ = false;
  error_.clear();
}

int StmtSqlite::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
QString StmtSqlite::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
QString StmtSqlite::columnDecl(int i) const {
  const char* s = sqlite3_column_decltype(stmt_, i);
  return s ? QString::fromUtf8(s) : QString();
}

QString StmtSqlite::columnTable(int i) const {
  const char* s = sqlite3_column_table_name(stmt_, i);
  return s ? QString::fromUtf8(s) : QString();
}
// The field behind the result column, whatever its alias: "SELECT COD AS X" has name X and origin
// COD. Empty for an expression.
QString StmtSqlite::columnOrigin(int i) const {
  const char* s = sqlite3_column_origin_name(stmt_, i);
  return s ? QString::fromUtf8(s) : QString();
}

QString StmtSqlite::columnDatabase(int i) const {
  const char* s = sqlite3_column_database_name(stmt_, i);
  return s ? QString::fromUtf8(s) : QString();
}

QVariant StmtSqlite::testo(int i) const {
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  const int n = sqlite3_column_bytes(stmt_, i);
  // An empty text is not NULL: keep it a non-null QString.
  if (n == 0) return QVariant(QStringLiteral(""));
  // Long texts and columns past the limit are decoded each time; the others go through the
  // per-column memory below.
  if (n > int(sizeof(UltimoTesto::byte)) || i >= kColonneRicordate) return QVariant(QString::fromUtf8(t, n));
  if (ultimiTesti_.size() <= size_t(i)) ultimiTesti_.resize(size_t(i) + 1);
  UltimoTesto& u = ultimiTesti_[size_t(i)];
  // When a column repeats the bytes of its last remembered text, the QString already decoded is
  // shared instead of built again. This const method therefore writes to the statement's state.
  if (u.n != n || std::memcmp(u.byte, t, size_t(n)) != 0) {
    u.testo = QString::fromUtf8(t, n);
    std::memcpy(u.byte, t, size_t(n));
    u.n = n;
  }
  return QVariant(u.testo);
}

QVariant StmtSqlite::value(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: return testo(i);
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(stmt_, i);
      return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, i)));
    }
    default: return {};
  }
}

qint64 StmtSqlite::int64(int i) const { return sqlite3_column_int64(stmt_, i); }

QVariant StmtSqlite::valueAs(int i, QChar type) const {
  // Read before any column_text call, which may convert the value and leave its type undefined.
  const int tipo = sqlite3_column_type(stmt_, i);
  if (tipo == SQLITE_NULL) return nulloDi(type);
  // Each case takes the direct route when the stored type suits the field's; any mismatch breaks
  // out to converti. A "$" field stored as the integer 12 reads as 12.0.
  switch (type.unicode()) {
    case 'S': case 'I': case '+':
      if (tipo == SQLITE_INTEGER) return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
      break;
    case '$': case '#': case 'N':
      if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) return QVariant(sqlite3_column_double(stmt_, i));
      break;
    case 'L':
      if (tipo == SQLITE_INTEGER) return QVariant(sqlite3_column_int64(stmt_, i) != 0);
      break;
    case 'D': case 'T': case '@':
      if (tipo == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        const int n = sqlite3_column_bytes(stmt_, i);
        if (type == QLatin1Char('D')) return QVariant(dataIso(t, n));
        if (type == QLatin1Char('T')) return QVariant(oraIso(t, n));
        // Rows often repeat one instant, so the last one parsed is kept with its bytes and its
        // conversion to local time is skipped.
        if (n == ultimoIstanteN_ && std::memcmp(t, ultimoIstante_, size_t(n)) == 0) return QVariant(ultimoIstanteV_);
        const QDate d = dataIso(t, qMin(n, 10));
        if (!d.isValid()) return QVariant(QDateTime());
        // In "2024-03-05T10:20:30" the first 10 characters are the date, the eleventh is a
        // separator and the time starts at index 11. A bare date gets midnight.
        QDateTime v = dataOraLocale(d, n > 11 ? oraIso(t + 11, n - 11) : QTime(0, 0));
        if (n <= int(sizeof ultimoIstante_)) {
          std::memcpy(ultimoIstante_, t, size_t(n));
          ultimoIstanteN_ = n;
          ultimoIstanteV_ = v;
        }
        return QVariant(std::move(v));
      }
      break;
    case 'B': case 'G': break;
    default:
      if (tipo == SQLITE_TEXT) return testo(i);
  }
  return converti(type, value(i), false);
}


}  // namespace db::detail
