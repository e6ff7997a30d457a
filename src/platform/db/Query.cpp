#include "platform/db/Query.h"

#include "platform/db/Dialect.h"
#include "platform/db/Interno.h"
#include "platform/db/Larghezze.h"
#include "platform/db/Session.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <optional>
#include <utility>


namespace db {

namespace {
// Type code of a PostgreSQL column by its type OID (pg_type).
QChar codiceDaOid(int oid) {
  switch (oid) {
    case 16: return QLatin1Char('L');
    case 17: return QLatin1Char('B');
    case 20: case 23: case 26: return QLatin1Char('I');
    case 21: return QLatin1Char('S');
    case 25: return QLatin1Char('M');
    case 700: case 701: return QLatin1Char('N');
    case 1042: case 1043: return QLatin1Char('A');
    case 1082: return QLatin1Char('D');
    case 1083: return QLatin1Char('T');
    case 1114: return QLatin1Char('@');
    case 1700: return QLatin1Char('#');
    default: return QLatin1Char('?');
  }
}
}  // namespace

struct Query::Impl : Session::Client {
  Query* q = nullptr;
  bool readOnly = false;
  QString sql;
  QVector<QPair<QString, QVariant>> named;
  QVariantList positional;
  // The statement stays prepared across opens while the text does not change: a
  // query run again with other values costs a bind, not a parse. On SQLite it is the
  // engine's own statement (no driver layer between the rows and the values); on
  // PostgreSQL the driver's.
  std::unique_ptr<detail::StmtSqlite> lite;
  std::optional<QSqlQuery> query;
  QString preparato;  // the translated text the statement was prepared with
  bool attiva = false;      // ran, and its result not finished yet
  bool conColonne = false;  // the statement gives rows (a SELECT, a RETURNING)
  bool rigaPronta = false;  // SQLite: running it stepped onto the first row already
  int posizione = -1;  // of the current row, from 0
  QStringList nomi;     // column names, upper case
  QVector<QChar> tipi;  // type code per column ('?' = as the engine gives it)
  QVector<int> misure;  // length of "A" columns
  QVariantList riga;
  bool eof = true;
  int affected = -1;
  QVariant insertId;
  QString error;

  bool preparata() const { return lite || query; }
  // Drops the statement; a sound SQLite one goes back to the session, for the next
  // query of the same text.
  void scarta(bool restituisci = false) {
    if (lite && restituisci && session()) session()->giveBackStatement(preparato, std::move(lite));
    lite.reset();
    query.reset();
    preparato.clear();
    attiva = rigaPronta = false;
  }
  void sessionClosing() override {
    q->close();
    scarta(true);
  }
  void sessionGone() override { scarta(); }
  // Ends the result; the statement itself stays prepared.
  void finisci() {
    if (lite) lite->reset();  // releases SQLite's read lock at once
    if (query) query->finish();
    attiva = rigaPronta = false;
  }

  // Runs the prepared statement; a kept one that the engine refuses (a table made
  // again under it, with other columns) is prepared afresh once.
  bool esegui(QString* err) {
    const bool ripresa = riusata;
    if (eseguiUnaVolta()) return true;
    if (!ripresa) return fallito(err);
    scarta();
    nuova = true;
    const bool ok = prepara(err) && (eseguiUnaVolta() || fallito(err));
    nuova = false;
    return ok;
  }
  bool eseguiUnaVolta() {
    if (lite) {
      rigaPronta = lite->step();
      if (!rigaPronta && !lite->error().isEmpty()) return false;
      conColonne = lite->columnCount() > 0;
    } else {
      if (!query->exec()) return false;
      conColonne = query->isSelect();
    }
    attiva = true;
    return true;
  }
  bool riusata = false;  // the last prepara() kept the statement, or took one of the session's
  bool nuova = false;    // prepare afresh, not with one of the session's statements

  bool prepara(QString* err) {
    q->close();
    error.clear();
    if (!sessionOpen(session(), &error)) {
      if (err) *err = error;
      return false;
    }
    Session* s = session();
    const Dialect& dia = s->dialect();
    const QString testo = dia.translate(sql);
    riusata = preparata() && preparato == testo;
    if (!riusata) {
      scarta(true);
      if (sqlite3* h = detail::handleSqlite(*s)) {
        // A statement of the same text that another query is done with costs no parse.
        if (!nuova) lite = s->takeStatement(testo);
        riusata = lite != nullptr;
        if (!lite) lite = std::make_unique<detail::StmtSqlite>(h, testo);
        if (!lite->ok()) return fallito(err);
      } else {
        query.emplace(s->connection());
        // Forward-only on PostgreSQL streams the rows, and any other statement on the
        // connection would cut the stream short: there the result is read whole.
        query->setForwardOnly(dia.streamsResults());
        if (!query->prepare(testo)) return fallito(err);
      }
      preparato = testo;
    }
    if (lite) {
      lite->clearBindings();
      for (const auto& [nome, v] : named) {
        const int i = lite->parameterIndex(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome);
        if (i > 0 && !lite->bindAt(i, dia.bindValue(v))) return fallito(err);
      }
      for (int i = 0; i < positional.size(); ++i)
        if (!lite->bindAt(i + 1, dia.bindValue(positional.at(i)))) return fallito(err);
      return true;
    }
    for (const auto& [nome, v] : named)
      query->bindValue(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome, dia.bindValue(v));
    for (int i = 0; i < positional.size(); ++i) query->bindValue(i, dia.bindValue(positional.at(i)));
    return true;
  }
  bool fallito(QString* err) {
    if (lite) error = lite->error();
    else if (query && session()) error = session()->failureText(query->lastError());
    else error = QStringLiteral("Query non preparata.");
    if (!session() || !session()->isOpen()) sessionOpen(session(), &error);
    if (err) *err = error;
    scarta();  // prepared afresh next time: the statement may be what failed
    return false;
  }
  void leggiColonne() {
    nomi.clear();
    tipi.clear();
    misure.clear();
    Session* s = session();
    if (lite) {
      for (int i = 0; i < lite->columnCount(); ++i) {
        nomi << lite->columnName(i).toUpper();
        int misura = 0;
        const QString decl = lite->columnDecl(i);
        QChar t = decl.isEmpty() ? QLatin1Char('?') : detail::codiceDaDichiarazione(decl, &misura);
        if (t == QLatin1Char('+')) t = QLatin1Char('I');
        const QString tabella = lite->columnTable(i);
        const bool memoria = !tabella.isEmpty() && lite->columnDatabase(i).compare(QLatin1String("MEMORY"), Qt::CaseInsensitive) == 0;
        aggiungiColonna(t, misura, tabella, lite->columnOrigin(i), memoria);
      }
      return;
    }
    const QSqlRecord rec = query->record();
    for (int i = 0; i < rec.count(); ++i) {
      nomi << rec.fieldName(i).toUpper();
      const QSqlField f = rec.field(i);
      const QChar t = codiceDaOid(f.typeID());
      int misura = 0;
      if (t == QLatin1Char('A')) misura = f.length();
      if (t == QLatin1Char('#')) misura = f.precision() > 0 ? f.precision() : 0;
      const QString tabella = f.tableName();
      aggiungiColonna(t, misura, tabella, f.name(), !tabella.isEmpty() && s->fieldSize(tabella, f.name(), true) >= 0);
    }
  }
  void aggiungiColonna(QChar t, int misura, const QString& tabella, const QString& campo, bool memoria) {
    // An amount keeps the decimals its table declares, so that a copy or a grid
    // of the result shows 1.234,50 as the table does.
    if ((t == QLatin1Char('#') || t == QLatin1Char('$')) && !tabella.isEmpty()) {
      const int dichiarata = session()->fieldSize(tabella, campo, memoria);
      if (dichiarata >= 0) misura = dichiarata;
    }
    tipi << t;
    misure << misura;
  }
  bool avanza() {
    if (!attiva || !conColonne) {
      eof = true;
      return false;
    }
    const bool c = lite ? (std::exchange(rigaPronta, false) || lite->step()) : query->next();
    if (!c) {
      if (lite && !lite->error().isEmpty()) error = lite->error();
      eof = true;
      riga.clear();
      finisci();
      return false;
    }
    auto valore = [&](int i) {
      return lite ? lite->valueAs(i, tipi.at(i)) : detail::converti(tipi.at(i), query->value(i), true);
    };
    // The row's storage is reused, unless a reader still holds the last row (row()):
    // then that one stays his and this row gets storage of its own, each value made
    // in its place.
    if (riga.isDetached()) {
      riga.resize(nomi.size());
      for (int i = 0; i < nomi.size(); ++i) riga[i] = valore(i);
    } else {
      QVariantList propria;
      propria.reserve(nomi.size());
      for (int i = 0; i < nomi.size(); ++i) propria.emplace_back(valore(i));
      riga = std::move(propria);
    }
    eof = false;
    ++posizione;
    return true;
  }
  // The text with every "?" and ":name" outside quotes replaced by the driver's literal.
  QString conLetterali(const QString& testo, const QSqlDriver* drv) const {
    const Dialect& dia = session()->dialect();
    auto letterale = [&](const QVariant& v) {
      const QVariant b = dia.bindValue(v);
      QSqlField f(QString(), b.isNull() ? QMetaType(QMetaType::QString) : b.metaType());
      f.setValue(b);
      return drv->formatValue(f);
    };
    QString out;
    int posizionale = 0;
    QChar quote;
    for (int i = 0; i < testo.size(); ++i) {
      const QChar c = testo.at(i);
      if (!quote.isNull()) {
        out += c;
        if (c == quote) quote = QChar();
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        out += c;
      } else if (c == QLatin1Char('?')) {
        out += letterale(positional.value(posizionale++));
      } else if (c == QLatin1Char(':') && i + 1 < testo.size() && testo.at(i + 1).isLetter() &&
                 (i == 0 || testo.at(i - 1) != QLatin1Char(':'))) {
        int j = i + 1;
        while (j < testo.size() && (testo.at(j).isLetterOrNumber() || testo.at(j) == QLatin1Char('_'))) ++j;
        const QString nome = testo.mid(i + 1, j - i - 1);
        QVariant v;
        for (const auto& [n, val] : named)
          if (n == nome || n == QLatin1Char(':') + nome) v = val;
        out += letterale(v);
        i = j - 1;
      } else {
        out += c;
      }
    }
    return out;
  }
  int colonna(const QString& nome) const {
    const QString u = nome.toUpper();
    int i = int(nomi.indexOf(u));
    if (i < 0) i = int(nomi.indexOf(nomeSql(nome)));
    return i;
  }
};

Query::Query(Session* session) : d(std::make_unique<Impl>()) {
  d->q = this;
  setSession(session);
}

Query::~Query() {
  close();
  d->scarta(true);
}

void Query::setSession(Session* session) {
  if (d->session() == session) return;
  close();
  d->scarta(true);
  d->setClientSession(session);
}

Session* Query::session() const { return d->session(); }
void Query::setReadOnly(bool readOnly) { d->readOnly = readOnly; }
void Query::setSql(const QString& sql) {
  close();
  d->sql = sql;  // the kept statement goes at the next open if the text changed
}
const QString& Query::sql() const { return d->sql; }
void Query::bind(const QString& name, const QVariant& value) {
  for (auto& p : d->named)
    if (p.first == name) {
      p.second = value;
      return;
    }
  d->named.append({name, value});
}
void Query::addBind(const QVariant& value) { d->positional.append(value); }
void Query::clearBinds() {
  d->named.clear();
  d->positional.clear();
}

bool Query::open(QString* error) {
  if (!d->prepara(error) || !d->esegui(error)) return false;
  d->affected = d->lite ? int(d->lite->changes()) : d->query->numRowsAffected();
  d->leggiColonne();
  d->posizione = -1;
  d->avanza();
  return true;
}

bool Query::first(QString* error) {
  if (d->posizione == 0 && !d->eof) return true;
  return open(error);
}

bool Query::exec(QString* error) {
  if (!d->prepara(error)) return false;
  if (d->readOnly) {
    const QString s = d->sql.trimmed().left(6).toUpper();
    if (s != QLatin1String("SELECT")) {
      d->error = QStringLiteral("La query è in sola lettura.");
      if (error) *error = d->error;
      return false;
    }
  }
  if (const QString lungo = detail::TestoOltreLarghezza(*session(), d->sql, d->positional, d->named); !lungo.isEmpty()) {
    d->error = lungo;
    if (error) *error = lungo;
    return false;
  }
  if (!d->esegui(error)) return false;
  if (detail::cambiaSchema(d->sql)) session()->forgetDefinitions();
  // "RETURNING" gives the new key on both engines; otherwise SQLite's last rowid.
  // Not on PostgreSQL: the driver asks "SELECT lastval()", which fails after a
  // statement that used no sequence and so aborts the transaction around it.
  if (d->lite) {
    d->affected = int(d->lite->changes());
    if (d->conColonne && d->rigaPronta) d->insertId = d->lite->value(0);
    else if (const qint64 id = d->lite->lastInsertRowId()) d->insertId = id;
    else d->insertId = QVariant();
  } else {
    d->affected = d->query->numRowsAffected();
    if (d->query->isSelect() && d->query->next()) d->insertId = d->query->value(0);
    else d->insertId = QVariant();
  }
  if (d->insertId.isValid() && !d->insertId.isNull()) d->insertId = d->insertId.toLongLong();
  d->finisci();
  return true;
}

void Query::close() {
  d->finisci();
  d->eof = true;
  d->riga.clear();
  d->posizione = -1;
}

bool Query::isActive() const { return d->attiva; }
bool Query::eof() const { return d->eof; }
bool Query::next() { return d->avanza(); }

QVariant Query::value(const QString& field) const {
  const int i = d->colonna(field);
  return i >= 0 && i < d->riga.size() ? d->riga.at(i) : QVariant();
}

QVariant Query::value(int column) const {
  return column >= 0 && column < d->riga.size() ? d->riga.at(column) : QVariant();
}

const QVector<QVariant>& Query::row() const { return d->riga; }

QStringList Query::fieldNames() const { return d->nomi; }
QChar Query::fieldType(int column) const { return d->tipi.value(column, QLatin1Char('?')); }
int Query::fieldSize(int column) const { return d->misure.value(column); }
int Query::rowsAffected() const { return d->affected; }
QVariant Query::lastInsertId() const { return d->insertId; }
const QString& Query::lastError() const { return d->error; }

bool Query::selectInto(const QString& memoryTable, QString* error) {
  close();
  d->error.clear();
  Session* s = d->session();
  if (!sessionOpen(s, &d->error)) {
    if (error) *error = d->error;
    return false;
  }
  s->dropMemoryTable(memoryTable);
  const Dialect& dia = s->dialect();
  const QString select = dia.translate(d->sql);
  QString crea;
  QString riempi;
  const bool creaCome = dia.copiesByCreateAs();
  if (!creaCome) {
    // CREATE TABLE ... AS SELECT would keep only the affinity of each column; take the
    // declared types of the source columns, so dates stay dates in the copy.
    detail::StmtSqlite st(detail::handleSqlite(*s), select);
    if (!st.ok()) {
      d->error = st.error();
      if (error) *error = d->error;
      return false;
    }
    QStringList colonne;
    QSet<QString> visti;
    for (int i = 0; i < st.columnCount(); ++i) {
      QString nome = nomeSql(st.columnName(i));
      if (nome.isEmpty()) nome = QStringLiteral("CAMPO%1").arg(i + 1);
      QString base = nome;
      for (int k = 1; visti.contains(nome); ++k) nome = base + QLatin1Char('_') + QString::number(k);
      visti.insert(nome);
      QString decl = st.columnDecl(i);
      if (decl.startsWith(QLatin1String("INTEGER PRIMARY KEY"), Qt::CaseInsensitive)) decl = QStringLiteral("INTEGER");
      colonne << (decl.isEmpty() ? nome : nome + QLatin1Char(' ') + decl);
    }
    crea = QStringLiteral("CREATE TABLE %1 (%2)").arg(s->memoryTableSql(memoryTable), colonne.join(QLatin1String(", ")));
    riempi = QStringLiteral("INSERT INTO %1 ").arg(s->memoryTableSql(memoryTable)) + select;
  } else {
    // PostgreSQL does not prepare CREATE TABLE AS: the values go in as literals
    // escaped by the driver itself, as its own EXECUTE of a prepared statement does.
    riempi = QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(nomeSql(memoryTable)) +
             d->conLetterali(select, s->connection().driver());
    if (riempi.isEmpty()) return false;
  }
  Transaction tr(*s, QStringLiteral("tabella in memoria ") + memoryTable);
  if (!crea.isEmpty()) {
    QString e;
    if (!s->execute(crea, {}, &e)) {
      d->error = e;
      if (error) *error = e;
      return false;
    }
  }
  QSqlQuery q(s->connection());
  if (creaCome) {
    if (!q.exec(riempi)) {
      d->error = s->failureText(q.lastError());
      if (error) *error = d->error;
      return false;
    }
    return tr.commit(error);
  }
  if (!q.prepare(riempi)) {
    d->error = s->failureText(q.lastError());
    if (error) *error = d->error;
    return false;
  }
  for (const auto& [nome, v] : d->named)
    q.bindValue(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome, dia.bindValue(v));
  for (const QVariant& v : d->positional) q.addBindValue(dia.bindValue(v));
  if (!q.exec()) {
    d->error = s->failureText(q.lastError());
    if (error) *error = d->error;
    return false;
  }
  d->affected = q.numRowsAffected();
  q.finish();
  return tr.commit(error);
}

bool Query::execScript(Session& session, const QStringList& statements, QString* error) {
  Transaction tr(session, QStringLiteral("script"));
  if (!tr.ok()) {
    if (error) *error = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  for (const QString& s : statements) {
    if (s.trimmed().isEmpty()) continue;
    QString e;
    if (!session.execute(s, {}, &e)) {
      if (error) *error = e + QStringLiteral(" [") + s + QLatin1Char(']');
      return false;
    }
  }
  return tr.commit(error);
}

QVariant scalar(Session& session, const QString& sql, const QVariantList& params, QString* error) {
  Query q(&session);
  q.setSql(sql);
  for (const QVariant& v : params) q.addBind(v);
  if (!q.open(error) || q.eof()) return {};
  return q.value(0);
}

}  // namespace db
