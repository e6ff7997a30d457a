/*
 * Builds, drops, checks and queries the word index of a table, with one set of SQL texts for each
 * engine. Creation and search share the helpers that name the key, join the fields and build the
 * PostgreSQL vector, so a change to one of them also calls for rebuilding existing indexes. Index
 * changes run through the Session given by the caller, and createFullText wraps the drop, the
 * creation and the fill in one transaction. Searches start from definitions read out of DB_INDICI
 * and DB_CAMPI, which fullTextMatch turns into a condition plus at most one bound value.
 */
#include "platform/db/FullText.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QHash>
#include <QSet>


namespace db {

namespace {

// FTS5 keeps accents (remove_diacritics 0) and takes letters and decimal digits as
// word characters, as PostgreSQL's [[:alnum:]] does; everything else separates.
const char* const kTokenizzatore = "unicode61 remove_diacritics 0 categories 'L* Nd'";

// Only decimal digits count among the numeric characters: "x²" gives the word "x", because the
// superscript two belongs to another category.
bool parola(char32_t c) {
  return QChar::isLetter(c) || QChar::category(c) == QChar::Number_DecimalDigit;
}

// The first field of type '+', or null when there is none. The pointer leads into def.fields, so
// it is valid only while the definition lives unchanged.
const FieldDef* chiave(const TableDef& def) {
  for (const FieldDef& f : def.fields)
    if (f.type == QLatin1Char('+')) return &f;
  return nullptr;
}

QString campoKey(const TableDef& def) {
  const FieldDef* k = chiave(def);
  return k ? nomeSql(k->name) : QStringLiteral("rowid");
}

// The joined text of the full-text fields of a row, as an SQL expression; `riga`
// qualifies the fields ("NEW.", "OLD.", an alias and a dot, or nothing).
QString testoUnito(const TableDef& def, const QString& riga) {
  QStringList parti;
  for (const QString& nome : def.fullTextFields) {
    const FieldDef* f = def.field(nome);
    QString c = riga + nomeSql(nome);
    // Numbers are cast to text (immutable, as an index expression must be).
    if (f && !isTextType(f->type)) c = QStringLiteral("CAST(%1 AS TEXT)").arg(c);
    // In SQL, joining NULL to a text gives NULL, so without COALESCE one empty field would wipe
    // out the words of all the others. The blank put between fields keeps "Rossi" and "Mario" from
    // becoming the single word "RossiMario".
    parti << QStringLiteral("COALESCE(%1, '')").arg(c);
  }
  return parti.join(QStringLiteral(" || ' ' || "));
}

// PostgreSQL: the tsvector the index is built on; a query must write the same
// expression for the planner to use it.
QString vettorePg(const TableDef& def, const QString& riga) {
  // Each run of separators becomes one blank: "Via-Roma 12" is read as "via roma 12". The 'simple'
  // configuration neither stems nor drops common words, and naming it explicitly keeps the
  // expression immutable, as an index requires. The order and types of the fields shape this text
  // too, so they must be the same at creation and at search.
  return QStringLiteral("to_tsvector('simple'::regconfig, regexp_replace(lower(%1), '[^[:alnum:]]+', ' ', 'g'))")
      .arg(testoUnito(def, riga));
}

QString prefisso(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

// Stops at the first failure and leaves the earlier statements executed; undoing them is up to the
// caller's transaction.
bool eseguiTutte(Session& s, const QStringList& istruzioni, QString* error) {
  for (const QString& i : istruzioni)
    if (!s.execute(i, {}, error)) return false;
  return true;
}

}  // namespace

QStringList fullTextWords(const QString& text) {
  QStringList out;
  const QString basso = text.toLower();
  QString corrente;
  // Walking whole code points keeps a letter outside the 16-bit range in one piece, where its two
  // surrogates taken singly would not count as letters.
  for (const char32_t c : basso.toUcs4()) {
    if (parola(c)) {
      corrente += QString::fromUcs4(&c, 1);
    } else if (!corrente.isEmpty()) {
      out << corrente;
      corrente.clear();
    }
  }
  // The last word has no separator after it to close it.
  if (!corrente.isEmpty()) out << corrente;
  return out;
}

QString fullTextName(const QString& table) { return nomeSql(table) + QStringLiteral("_FTS"); }

bool dropFullText(Session& s, const QString& table, QString* error) {
  const QString n = fullTextName(table);
  if (s.engine() == Engine::PostgreSQL) return s.execute(QStringLiteral("DROP INDEX IF EXISTS ") + n, {}, error);
  // The triggers go with their table; when the table stays, they go here.
  return eseguiTutte(s,
                     {QStringLiteral("DROP TRIGGER IF EXISTS %1_AI").arg(n), QStringLiteral("DROP TRIGGER IF EXISTS %1_AU").arg(n),
                      QStringLiteral("DROP TRIGGER IF EXISTS %1_AD").arg(n), QStringLiteral("DROP TABLE IF EXISTS ") + n},
                     error);
}

namespace {
// `riempi`: with the statement that fills the full-text table from the table's rows.
QStringList istruzioniTesto(Engine engine, const TableDef& def, bool riempi) {
  if (def.fullTextFields.isEmpty()) return {};
  const QString t = nomeSql(def.name), n = fullTextName(def.name), k = campoKey(def);
  if (engine == Engine::PostgreSQL) return {QStringLiteral("CREATE INDEX %1 ON %2 USING GIN (%3)").arg(n, t, vettorePg(def, QString()))};
  // The FTS table keeps its own copy of the text: a row is removed by its key alone,
  // so no change of the table can leave the index out of step with it.
  QStringList campiAggiornati{k};
  // The key leads the list because a changed key must move the index entry too. An update that
  // sets none of these columns does not fire the trigger.
  for (const QString& c : def.fullTextFields) campiAggiornati << nomeSql(c);
  // OR REPLACE matters when a row of the table is itself replaced: SQLite then runs no delete
  // trigger unless recursive triggers are on, and the old entry is still there under the same key.
  const QString nuovo = QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, TESTO) VALUES (NEW.%2, %3);")
                            .arg(n, k, testoUnito(def, QStringLiteral("NEW.")));
  const QString vecchio = QStringLiteral("DELETE FROM %1 WHERE rowid = OLD.%2;").arg(n, k);
  // The update trigger deletes before it inserts: with an unchanged key, the opposite order would
  // remove the entry just written.
  QStringList out{
      QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(TESTO, tokenize = \"%2\")").arg(n, QLatin1String(kTokenizzatore)),
      QStringLiteral("CREATE TRIGGER %1_AI AFTER INSERT ON %2 BEGIN %3 END").arg(n, t, nuovo),
      QStringLiteral("CREATE TRIGGER %1_AD AFTER DELETE ON %2 BEGIN %3 END").arg(n, t, vecchio),
      QStringLiteral("CREATE TRIGGER %1_AU AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
          .arg(n, campiAggiornati.join(QStringLiteral(", ")), t, vecchio, nuovo)};
  // PostgreSQL needs no such step, as CREATE INDEX reads the rows already present.
  if (riempi)
    out << QStringLiteral("INSERT INTO %1 (rowid, TESTO) SELECT %2, %3 FROM %4").arg(n, k, testoUnito(def, QString()), t);
  return out;
}
}  // namespace

QStringList fullTextStatements(Engine engine, const TableDef& def) { return istruzioniTesto(engine, def, true); }

QStringList fullTextStatementsForNewTable(Engine engine, const TableDef& def) {
  if (def.fullTextFields.isEmpty()) return {};
  const QString n = fullTextName(def.name);
  return QStringList{engine == Engine::PostgreSQL ? QStringLiteral("DROP INDEX IF EXISTS ") + n
                                                  : QStringLiteral("DROP TABLE IF EXISTS ") + n} +
         istruzioniTesto(engine, def, false);
}

bool createFullText(Session& s, const TableDef& def, QString* error) {
  if (def.fullTextFields.isEmpty()) return true;
  Transaction tr(s, QStringLiteral("indice di testo della tabella ") + def.name);
  if (!tr.ok()) {
    if (error) *error = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  // The chain stops at the first failure, so commit is reached only after the drop and every
  // creation have succeeded.
  return dropFullText(s, def.name, error) && eseguiTutte(s, fullTextStatements(s.engine(), def), error) && tr.commit(error);
}

bool fullTextPresent(const Session& s, const QString& table, bool* present, QString* error) {
  const QString n = fullTextName(table);
  Query q(const_cast<Session*>(&s));
  if (s.engine() == Engine::PostgreSQL) {
    // PostgreSQL folds unquoted names to lower case, and that is how the catalogue lists the
    // index.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = lower(?)"));
    q.addBind(n);
  } else {
    // The table and its three triggers.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE upper(name) IN (?, ?, ?, ?)"));
    // All four names must be found: a table that has lost one trigger counts as having no
    // structure, since its index would no longer follow the rows.
    for (const char* suffisso : {"", "_AI", "_AU", "_AD"}) q.addBind(QString(n + QLatin1String(suffisso)));
  }
  if (!q.open(error)) return false;
  *present = q.value(0).toInt() == (s.engine() == Engine::PostgreSQL ? 1 : 4);
  return true;
}

bool fullTextMissing(const Session& s, QVector<TableDef>* tables, QString* error) {
  tables->clear();
  if (!s.tableExists(QStringLiteral("DB_INDICI"))) return true;
  QStringList nomi;
  {
    // The names are collected and this query goes out of scope before the loop below runs other
    // statements.
    Query q(const_cast<Session*>(&s));
    q.setSql(QStringLiteral("SELECT DISTINCT TABELLA FROM DB_INDICI WHERE TESTO <> 0 ORDER BY TABELLA"));
    if (!q.open(error)) return false;
    for (; !q.eof(); q.next()) nomi << q.value(0).toString();
  }
  for (const QString& nome : nomi) {
    bool presente = false;
    // The catalogue may list a table the engine does not have; there is nothing to index there.
    if (!s.tableExists(nome)) continue;
    if (!fullTextPresent(s, nome, &presente, error)) return false;
    if (presente) continue;
    QVector<TableDef> def;
    if (!fullTextDefinitions(s, {nome}, &def, error)) return false;
    if (!def.front().fullTextFields.isEmpty()) tables->append(def.front());
  }
  return true;
}

bool fullTextDefinitions(const Session& s, const QStringList& tables, QVector<TableDef>* defs, QString* error) {
  defs->clear();
  QHash<QString, int> posto;
  QVariantList nomi;
  for (const QString& t : tables) {
    // Position of each table in the result, by SQL name, so that catalogue rows arriving in
    // another order find their definition.
    posto.insert(nomeSql(t), int(defs->size()));
    nomi << nomeSql(t);
    TableDef d;
    d.name = t;
    defs->append(d);
  }
  // An empty list would produce "IN ()", which PostgreSQL rejects.
  if (tables.isEmpty()) return true;
  const QString segni = QStringList(tables.size(), QStringLiteral("?")).join(QLatin1Char(','));
  Query q(const_cast<Session*>(&s));
  q.setSql(QStringLiteral("SELECT TABELLA, CAMPI FROM DB_INDICI WHERE TESTO <> 0 AND TABELLA IN (%1) ORDER BY ORDINE").arg(segni));
  for (const QVariant& n : nomi) q.addBind(n);
  if (!q.open(error)) return false;
  QVector<QSet<QString>> testo(defs->size());
  for (; !q.eof(); q.next()) {
    const int i = posto.value(q.value(0).toString(), -1);
    if (i < 0) continue;
    (*defs)[i].fullTextFields = q.value(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // When a table has several full-text rows, the last by ORDINE replaces the earlier ones, so
    // the name set is emptied along with the field list.
    testo[i].clear();
    for (const QString& f : defs->at(i).fullTextFields) testo[i].insert(nomeSql(f));
  }
  Query c(const_cast<Session*>(&s));
  c.setSql(QStringLiteral("SELECT TABELLA, NOME, TIPO, DIMENSIONE FROM DB_CAMPI WHERE TABELLA IN (%1) ORDER BY TABELLA, ORDINE").arg(segni));
  for (const QVariant& n : nomi) c.addBind(n);
  if (!c.open(error)) return false;
  for (; !c.eof(); c.next()) {
    const int i = posto.value(c.value(0).toString(), -1);
    const QString tipo = c.value(2).toString();
    const FieldDef f{c.value(1).toString(), tipo.isEmpty() ? QLatin1Char('A') : tipo.at(0), c.value(3).toInt()};
    // Only the key and the text fields are kept: campoKey looks for the first, and testoUnito
    // needs the types of the others to decide on the cast.
    if (i >= 0 && (f.type == QLatin1Char('+') || testo[i].contains(nomeSql(f.name)))) (*defs)[i].fields.append(f);
  }
  return true;
}

QString Dialect::fullTextMatch(const TableDef& def, const QString& alias, const QStringList& words,
                               QVariantList* params) const {
  QStringList parole;
  // A typed word may split into several: "Rossi-Bi" asks for a word starting with "rossi" and one
  // starting with "bi".
  for (const QString& w : words) parole << fullTextWords(w);
  // Without any word the condition accepts every row. Neither constant condition contains a "?",
  // so nothing is added to params.
  if (parole.isEmpty()) return QStringLiteral("1 = 1");
  if (def.fullTextFields.isEmpty()) return QStringLiteral("1 = 0");  // no field holds any word
  // The words reach the engine as one bound value made of nothing but letters and
  // digits, so nothing typed ever becomes query syntax.
  QStringList termini;
  if (engine() == Engine::PostgreSQL) {
    // "ros" and "mar" become 'ros':* & 'mar':*, where the star asks for a prefix.
    for (const QString& p : parole) termini << QLatin1Char('\'') + p + QStringLiteral("':*");
    params->append(termini.join(QStringLiteral(" & ")));
    return QStringLiteral("%1 @@ CAST(? AS tsquery)").arg(vettorePg(def, prefisso(alias)));
  }
  // The same two words become "ros"* AND "mar"*; the star stays outside the quotes, where FTS5
  // reads it as the prefix mark.
  for (const QString& p : parole) termini << QLatin1Char('"') + p + QStringLiteral("\"*");
  params->append(termini.join(QStringLiteral(" AND ")));
  const QString n = fullTextName(def.name);
  return QStringLiteral("%1%2 IN (SELECT rowid FROM %3 WHERE %3 MATCH ?)").arg(prefisso(alias), campoKey(def), n);
}

}  // namespace db
