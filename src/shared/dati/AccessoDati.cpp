/*
 * Finds the session that serves a database name and, on top of it, opens tables and queries, fills
 * memory tables, reads or writes single values and turns fields into text. SessionePerDatabase
 * makes the central choice: the two open helpers, PreparaQuery, EsisteTabella and
 * UltimoValoreAutoInc go through it, while the memory-table and single-value functions start from
 * SessioneDati. State shared between calls sits in two function-local statics, the map of default
 * sessions and the list of field listeners. The memory copies build a definition first, drop the
 * old table of that name, create the new one and then fill or open it.
 */
#include "shared/dati/AccessoDati.h"

#include "platform/db/DateIso.h"
#include "platform/db/Dialect.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace shared {

namespace {

const QString kRiprovaAggiornamento = QStringLiteral(
    "Aggiornamento archivi. Impossibile accedere in modo esclusivo ai file. Per effettuare il necessario "
    "aggiornamento degli archivi, il database deve essere aperto in modo esclusivo. Sono stati rilevati alcuni "
    "utenti connessi e/o istanze multiple dell'applicazione avviate. Riprovare?");

// Gives one spelling to paths that name the same place, so they can be compared as text and used
// as map keys: "/dati/x/../archivio/" becomes "/dati/archivio". An empty path stays empty, which
// callers treat as no database.
QString normalizza(const QString& percorso) {
  if (percorso.isEmpty()) return {};
  return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

// Whether a session serves the database of that name: the archive folder or server
// database itself, or the folder holding its SQLite file.
bool serve(const db::Session& s, const QString& database) {
  // The empty name is refused here because two empty paths would otherwise compare equal.
  if (!s.isOpen() || database.isEmpty()) return false;
  // On a server the database is a plain name, compared exactly as written; path cleaning would
  // turn it into a path under the current folder.
  if (s.engine() == db::Engine::PostgreSQL) return s.database() == database;
  const QString a = normalizza(s.database());
  const QString b = normalizza(database);
  // The second test covers the system session, whose database is the file itself: the folder
  // "/opt/dati" matches a session open on "/opt/dati/sistema.db".
  return a == b || a == b + QLatin1Char('/') + NomeFileSistema();
}

// Default sessions by normalized folder. The map owns them; callers of SessionePerDatabase get
// bare pointers into it.
std::map<QString, std::unique_ptr<db::Session>>& predefinite() {
  static std::map<QString, std::unique_ptr<db::Session>> m;
  static const bool registrato = [] {
    // Registered once, at the first use of the map. The routine runs while QCoreApplication is
    // being destroyed, so the sessions close before static destruction, when the Qt database layer
    // could already be gone.
    qAddPostRoutine([] { predefinite().clear(); });
    return true;
  }();
  Q_UNUSED(registrato)
  return m;
}

bool bcd(QChar tipo) { return tipo == QLatin1Char('#'); }

}  // namespace

QString NomeFileSistema() { return QStringLiteral("sistema.db"); }

bool ApriSessioneSistema(db::Session& sessione, QString* errore) {
  return sessione.openFile(SystemPath + QLatin1Char('/') + NomeFileSistema(), errore);
}

// Tries the candidates from most to least specific and returns a pointer the caller does not own.
// In server mode a given session is returned without comparing its database with the name; in
// local mode the main window's sessions come before the given one. `errore` gets a text when no
// session serves the name.
db::Session* SessionePerDatabase(db::Session* sessione, const QString& database, QString* errore) {
  if (ModalitaServer && sessione) return sessione;
  if (DatiMainForm* mf = MainForm()) {
    if (serve(mf->SessionDATA, database)) return &mf->SessionDATA;
    if (serve(mf->SessionSYSTEM, database)) return &mf->SessionSYSTEM;
  }
  if (sessione && serve(*sessione, database)) return sessione;
  if (ModalitaServer) {
    // A server database with no session of its own: the data session when it serves it.
    if (errore) *errore = QStringLiteral("Nessuna sessione aperta per il database %1.").arg(database);
    return nullptr;
  }
  // From here on the engine is local and the name is a folder. The normalized path is the key, so
  // two spellings of one folder share one session.
  const QString chiave = normalizza(database);
  if (chiave.isEmpty()) {
    if (errore) *errore = QStringLiteral("Nessun database indicato.");
    return nullptr;
  }
  auto& m = predefinite();
  auto it = m.find(chiave);
  // A default session that has been closed is not reused: a new one is opened below and takes its
  // place in the map.
  if (it != m.end() && it->second->isOpen()) return it->second.get();
  auto s = std::make_unique<db::Session>(QStringLiteral("Predefinita%1").arg(m.size() + 1));
  const QString fileSistema = chiave + QLatin1Char('/') + NomeFileSistema();
  // The folder counts as the system folder when it holds the system file and no archive file. With
  // both files present, or neither, it is opened as an archive through openLocal.
  const bool ok = QFileInfo::exists(fileSistema) &&
                          !QFileInfo::exists(chiave + QLatin1Char('/') + db::Session::nomeFileArchivio())
                      ? s->openFile(fileSistema, errore)
                      : s->openLocal(chiave, errore);
  if (!ok) return nullptr;
  db::Session* p = s.get();
  // Stored after a successful open, so a failed attempt leaves no entry behind and the next call
  // tries again.
  m[chiave] = std::move(s);
  return p;
}

db::Session* SessioneDati() {
  DatiMainForm* mf = MainForm();
  return mf && mf->SessionDATA.isOpen() ? &mf->SessionDATA : nullptr;
}

// Destroys the sessions, so pointers to them obtained earlier from SessionePerDatabase are invalid
// afterwards; tables and queries that use them must be closed first.
void ChiudiSessioniPredefinite() { predefinite().clear(); }

// Closes the table, points it at the new names and options, then opens it. The properties are set
// even when no session is found, so a false result leaves a closed table that already carries the
// new names.
bool ApriTabella(db::Table& tabella, db::Session* sessione, const QString& database, const QString& nomeTabella,
                 const QString& indice, const OpzioniTabella& opzioni) {
  tabella.close();
  tabella.setDatabaseName(database);
  tabella.setTableName(nomeTabella);
  tabella.setMemory(false);
  db::Session* s = SessionePerDatabase(sessione, database);
  tabella.setSession(s);
  tabella.setReadOnly(opzioni.solaLettura);
  tabella.setExclusive(opzioni.esclusiva);  // a component reused for an ordinary open must not stay exclusive
  tabella.setIndexName(indice);
  if (!s) return false;
  if (!opzioni.esclusiva) return tabella.open();
  const QString domanda = opzioni.messaggioRiprova.isEmpty() ? kRiprovaAggiornamento : opzioni.messaggioRiprova;
  // Both a refused lock and a failed open lead to the question, so the loop ends with an open
  // table or with the user's No.
  for (;;) {
    if (s->tryExclusive()) {
      const bool aperta = tabella.open();
      s->releaseExclusive();  // the open table keeps its own hold
      if (aperta) break;
    }
    if (!ChiediConferma(domanda, Pulsante::No)) break;
  }
  return tabella.isActive();
}

bool ApriTabellaProtetta(db::Table& tabella, db::Session* sessione, const QString& database, const QString& nomeTabella,
                         const QString& indice, const OpzioniTabella& opzioni) {
  tabella.close();
  tabella.setDatabaseName(database);
  tabella.setTableName(nomeTabella);
  tabella.setMemory(false);
  // A given session that serves the folder wins here, whereas SessionePerDatabase alone would try
  // the main window's sessions before it in local mode.
  db::Session* s = sessione && serve(*sessione, database) ? sessione : SessionePerDatabase(sessione, database);
  tabella.setSession(s);
  tabella.setExclusive(opzioni.esclusiva);
  if (opzioni.solaLettura) tabella.setReadOnly(true);
  tabella.setIndexName(indice);
  if (!s) return false;
  if (!opzioni.esclusiva) return tabella.open();
  // The lock is held just around the open and is given back whether or not the open succeeds.
  if (!s->tryExclusive()) return false;
  const bool aperta = tabella.open();
  s->releaseExclusive();
  return aperta;
}

// Works on the main window's data session alone. When that session is closed or the table does not
// exist, it returns false with `tabella` closed and its previous names unchanged.
bool ApriTabellaMemoria(db::Table& tabella, const QString& nomeTabella, const QString& indice) {
  tabella.close();
  db::Session* s = SessioneDati();
  if (!s || !s->memoryTableExists(nomeTabella)) return false;
  tabella.setSession(s);
  tabella.setDatabaseName(QStringLiteral("MEMORY"));
  tabella.setTableName(nomeTabella);
  tabella.setMemory(true);
  tabella.setIndexName(indice);
  return tabella.open();
}

void PreparaQuery(db::Query& query, db::Session* sessione, const QString& database, bool solaLettura) {
  query.close();
  // A given session is used as it is, without checking that it serves `database`; the name matters
  // just when no session is given. The result can be null, and the query then has no session.
  db::Session* s = sessione ? sessione : SessionePerDatabase(nullptr, database);
  query.setSession(s);
  query.setReadOnly(solaLettura);
}

// For display, null and zero both become an empty text, and other values follow Italian
// separators: 12345.5 in a field of size 2 reads "12.345,50". For editing the table's own text is
// returned, zero included.
QString TestoCampoDecimale(const db::Table& tabella, const QString& campo, bool visualizza) {
  if (!visualizza) return tabella.text(campo);
  const QVariant v = tabella.value(campo);
  if (v.isNull()) return {};
  const double x = v.toDouble();
  if (x == 0) return {};
  int decimali = 0;
  // For these fields the size holds the number of decimals. It is kept between 0 and 18, and a
  // field absent from the definition is shown with none.
  if (const db::FieldDef* f = tabella.definition().field(campo)) decimali = qBound(0, f->size, 18);
  return QLocale(QLocale::Italian, QLocale::Italy).toString(x, 'f', decimali);
}

// Blanks null and zero for display like TestoCampoDecimale, but leaves the format of other values
// to the table.
QString TestoCampoNumerico(const db::Table& tabella, const QString& campo, bool visualizza) {
  if (visualizza) {
    const QVariant v = tabella.value(campo);
    if (v.isNull() || v.toDouble() == 0) return {};
  }
  return tabella.text(campo);
}

QString TestoCampoSemplice(const db::Table& tabella, const QString& campo, bool visualizza) {
  Q_UNUSED(visualizza)
  return tabella.text(campo);
}

QString TestoVisualizzato(const db::Table& tabella, const QString& campo) {
  return bcd(tabella.fieldType(campo)) ? TestoCampoDecimale(tabella, campo, true) : tabella.text(campo);
}

bool ConnettiServer(db::Session& sessione, TipoConnessione tipo, const QString& indirizzo, const QString& utente,
                    const QString& password, const QString& database) {
  // The old connection is closed before the parameters are looked at, so a false result also
  // leaves the session closed.
  sessione.close();
  if (tipo == TipoConnessione::Locale) return true;
  if (indirizzo.trimmed().isEmpty()) return false;
  db::ServerParams p;
  p.host = indirizzo.trimmed();
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  p.user = utente;
  p.password = password;
  p.database = database;
  // The database is chosen in order: the one given, the main window's archive, then "postgres",
  // the maintenance database a PostgreSQL cluster normally has, so that a connection is possible
  // before an archive is known.
  if (p.database.isEmpty() && MainForm()) p.database = MainForm()->DatabaseDati();
  if (p.database.isEmpty()) p.database = QStringLiteral("postgres");
  const db::OpenResult esito = sessione.openServer(p);
  if (esito) {
    // A connection lost later (a server restart) is told once, in plain words.
    sessione.setConnectionLostNotice([](const QString& testo) { MessaggioErrore(testo); });
    return true;
  }
  MessaggioConnessioneFallita(esito.failure, utente, indirizzo, esito.text);
  return false;
}

void MessaggioConnessioneFallita(db::OpenFailure perche, const QString& utente, const QString& indirizzo, const QString& errore) {
  switch (perche) {
    case db::OpenFailure::RoleLimit:
      MessaggioErrore(QStringLiteral("Impossibile accedere al database. Un altro utente è già connesso con il solito "
                                     "Username (") +
                          utente + QLatin1Char(')'),
                      errore);
      break;
    case db::OpenFailure::ServerDown:
      MessaggioErrore(QStringLiteral("Impossibile stabilire una connessione con il database. Verificare che sul "
                                     "server (") +
                          indirizzo + QStringLiteral(") sia in esecuzione Vazu DB Server"),
                      errore);
      break;
    // An unknown role and a refused login share one text; the difference shows just in the
    // server's own words, passed as the details.
    case db::OpenFailure::UnknownUser:
    case db::OpenFailure::AuthRefused:
      MessaggioErrore(QStringLiteral("Impossibile accedere al database. Nome utente non valido (") + utente +
                          QLatin1Char(')'),
                      errore);
      break;
    default: MessaggioErrore(QStringLiteral("Errore sconosciuto nella connessione al server"), errore); break;
  }
}

bool EsisteTabella(db::Session* sessione, const QString& database, const QString& nomeTabella) {
  // False also when no session can be found, so the result alone does not tell a missing table
  // from a database that cannot be reached.
  db::Session* s = SessionePerDatabase(sessione, database);
  return s && s->tableExists(nomeTabella);
}

// Looks at roles and privileges, not at who is connected at the moment. Names are compared without
// regard to case, and a session that is closed or not PostgreSQL gives false.
bool UtenteConnesso(db::Session& sessione, const QString& utente, const QString& database) {
  if (!sessione.isOpen() || sessione.engine() != db::Engine::PostgreSQL) return false;
  if (database.isEmpty())
    return db::scalar(sessione, QStringLiteral("SELECT 1 FROM pg_roles WHERE lower(rolname) = lower(?)"), {utente})
        .isValid();
  // The join on pg_database yields no row for a database that does not exist, so the answer is
  // then false, and has_database_privilege is not asked about it.
  return db::scalar(sessione,
                    QStringLiteral("SELECT 1 FROM pg_roles r JOIN pg_database d ON d.datname = ? "
                                   "WHERE lower(r.rolname) = lower(?) AND has_database_privilege(r.oid, d.oid, 'CONNECT')"),
                    {database, utente})
      .isValid();
}

// Closes the main window's tables that belong to the system folder and leaves those of the archive
// open. The paths are normalized because a table may hold another spelling of SystemPath.
void ChiudiTabelleMainForm() {
  DatiMainForm* mf = MainForm();
  if (!mf) return;
  const QString sistema = normalizza(SystemPath);
  for (db::Table* t : mf->tabelle())
    if (t->isActive() && !sistema.isEmpty() && normalizza(t->databaseName()) == sistema) t->close();
}

// Copies the structure, not the rows: `destinazione` ends up open on a new, empty memory table
// with the fields of `sorgente`.
bool CreaCopiaMemoria(const db::Table& sorgente, db::Table& destinazione, const QString& nomeMemoria) {
  db::Session* mem = SessioneDati();
  if (!mem) mem = sorgente.session();
  if (!mem) return false;
  db::TableDef def = sorgente.definition();
  if (sorgente.session() && !sorgente.isMemory()) {
    // The definition read from the database is preferred to the one the component carries, which
    // remains the fallback when the read fails. A memory source keeps its own.
    db::TableDef letta;
    if (sorgente.session()->describeTable(sorgente.tableName(), &letta)) def = letta;
  }
  def.name = nomeMemoria;
  def.fullTextFields.clear();
  // Closed before the drop, since `destinazione` may still be open on the memory table about to be
  // replaced.
  destinazione.close();
  mem->dropMemoryTable(nomeMemoria);
  if (!mem->createMemoryTable(def)) return false;
  destinazione.setSession(mem);
  destinazione.setDatabaseName(QStringLiteral("MEMORY"));
  destinazione.setTableName(nomeMemoria);
  destinazione.setMemory(true);
  destinazione.setIndexName(QString());
  return destinazione.open();
}

bool CopiaQueryInTabellaMemoria(db::Query& query, const QString& nomeMemoria, const QString& campiIndice,
                                const OpzioniCopiaMemoria& opzioni) {
  db::Session* sq = query.session();
  db::Session* mem = SessioneDati();
  if (!mem) mem = sq;
  // The whole result, wherever the caller's reading left the cursor.
  if (!mem || !sq || !query.first()) return false;
  db::TableDef def;
  def.name = nomeMemoria;
  const QStringList nomi = query.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) {
    QChar tipo = query.fieldType(i);
    // A column whose type the query cannot tell, such as a computed one, takes the type of its
    // value in the first row. If that does not help either, it becomes a memo.
    if (tipo == QLatin1Char('?')) {
      const QChar daValore = db::codiceDaValore(query.value(i));
      tipo = daValore == QLatin1Char('?') ? QLatin1Char('M') : daValore;
    }
    // An autoincrement column becomes a plain 'I' column, so the copy keeps the numbers read from
    // the source.
    if (tipo == QLatin1Char('+')) tipo = QLatin1Char('I');
    def.fields.append(db::FieldDef{nomi.at(i), tipo, query.fieldSize(i)});
  }
  if (!campiIndice.trimmed().isEmpty()) {
    db::IndexDef idx;
    idx.name = QStringLiteral("Primary");
    idx.fields = campiIndice.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Spaces around the separators are accepted: "ANNO; NUMERO" gives the fields ANNO and NUMERO.
    for (QString& f : idx.fields) f = f.trimmed();
    // Two rows with the same key values break this index: the insert fails, the loop stops and the
    // whole copy is dropped.
    idx.primary = idx.unique = true;
    if (opzioni.discendente) {
      idx.descending = true;
      if (campiIndice.contains(QLatin1Char(';'))) idx.descendingFields = {idx.fields.value(0)};
    }
    def.indexes = {idx};
  }
  mem->dropMemoryTable(nomeMemoria);
  if (!mem->createMemoryTable(def)) return false;

  QProgressBar* barra = opzioni.progresso && MainForm() ? MainForm()->ProgressBar1 : nullptr;
  if (barra) {
    barra->setMaximum(100);
    barra->setValue(0);
    barra->show();
    barra->repaint();
  }
  QStringList colonne, segnaposti;
  for (const db::FieldDef& f : def.fields) {
    colonne << db::nomeSql(f.name);
    segnaposti << QStringLiteral("?");
  }
  const QString inserisci = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(mem->memoryTableSql(nomeMemoria), colonne.join(QLatin1String(", ")),
                                     segnaposti.join(QLatin1String(", ")));
  // The rows go in under one transaction, which is committed just when each insert has succeeded.
  db::Transaction tr(*mem, QStringLiteral("copia in memoria di ") + nomeMemoria);
  db::Query ins(mem);
  bool ok = true;
  int righe = 0;
  for (; ok && !query.eof(); query.next(), ++righe) {
    ins.setSql(inserisci);
    ins.clearBinds();
    // The value is converted by the dialect of the receiving session, since the query may run on a
    // session with another engine. Values are bound in the order of def.fields, the same order as
    // the column list.
    for (int i = 0; i < def.fields.size(); ++i) ins.addBind(mem->dialect().toDb(def.fields.at(i).type, query.value(i)));
    ok = ins.exec();
    // The total is not known, so the bar moves one step at row 0 and then every 256 rows. It
    // reaches 99 at row 25088 (98 x 256) and waits there until the copy ends.
    if (barra && righe % 256 == 0) {
      barra->setValue(qMin(99, barra->value() + 1));
      barra->repaint();
    }
  }
  ok = ok && tr.commit();
  if (barra) {
    barra->setValue(100);
    barra->hide();
  }
  // A failed copy leaves no table, so a caller cannot open a partial one.
  if (!ok) mem->dropMemoryTable(nomeMemoria);
  return ok;
}

// Runs `select`, copies its rows into the "_MEM" table and opens that. `parametri` are bound in
// the order of the placeholders. When the select fails or the copy returns false, as it does
// without a first row, `tabella` is not touched.
bool CreaTabellaMemoriaDaSQL(const QString& nomeMemoria, const QString& select, db::Table& tabella,
                             const QString& campiIndice, const QVariantList& parametri) {
  db::Session* s = SessioneDati();
  if (!s) return false;
  db::Query q;
  PreparaQuery(q, s, s->database(), true);
  q.setSql(select);
  for (const QVariant& v : parametri) q.addBind(v);
  if (!q.open()) return false;
  const bool ok = CopiaQueryInTabellaMemoria(q, nomeMemoria + QStringLiteral("_MEM"), campiIndice);
  q.close();
  // Drops the table of the bare name, not the "_MEM" one just filled. It comes after the copy and
  // the close because `select` can read from that table, and it happens even when the copy failed.
  EliminaTabellaMemoria(nomeMemoria);
  return ok && ApriTabellaMemoria(tabella, nomeMemoria + QStringLiteral("_MEM"), QString());
}

void EliminaTabellaMemoria(const QString& nomeMemoria) {
  if (db::Session* s = SessioneDati()) s->dropMemoryTable(nomeMemoria);
}

// The table and field names go through nomeSql and the key is bound. An invalid result can also
// mean that the data session is closed or that the query failed.
QVariant LeggiValoreSQL(const QString& tabella, const QString& campo, qint64 chiave, const QString& campoChiave) {
  db::Session* s = SessioneDati();
  if (!s) return {};
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(db::nomeSql(campo), db::nomeSql(tabella));
  QVariantList params;
  // A negative key behaves like 0: no condition is added and LIMIT 1 takes whichever row the
  // engine returns first, as there is no ordering.
  if (chiave > 0) {
    sql += QStringLiteral(" WHERE %1 = ?").arg(db::nomeSql(campoChiave));
    params << chiave;
  }
  db::Query q(s);
  q.setSql(sql + QStringLiteral(" LIMIT 1"));
  for (const QVariant& v : params) q.addBind(v);
  if (!q.open() || q.eof()) return {};
  return q.value(0);
}

bool AggiornaValoreSQL(const QString& tabella, const QString& campo, TipoValoreSQL tipo, const QVariant& valore, qint64 chiave,
                       const QString& campoChiave) {
  db::Session* s = SessioneDati();
  if (!s) return false;
  QVariant v;
  switch (tipo) {
    case TipoValoreSQL::Stringa: case TipoValoreSQL::Memo: v = valore.toString(); break;
    case TipoValoreSQL::SmallInt: case TipoValoreSQL::Intero: case TipoValoreSQL::AutoInc: v = valore.toLongLong(); break;
    case TipoValoreSQL::Booleano: v = valore.toBool(); break;
    case TipoValoreSQL::Float: case TipoValoreSQL::BCD: v = valore.toDouble(); break;
    // Text is accepted as long as comeData can read a date from it; otherwise the field is set to
    // null.
    case TipoValoreSQL::Data: case TipoValoreSQL::DataOra: {
      const QDate d = db::comeData(valore);
      v = d.isValid() ? QVariant(d) : QVariant();
      break;
    }
    default: return false;
  }
  QString sql = QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::nomeSql(tabella), db::nomeSql(campo));
  QVariantList params{v};
  // Here the empty field name, not a key of 0, removes the condition. Without `campoChiave` the
  // UPDATE writes to all rows of the table and `chiave` is ignored; with it, a key of 0 looks for
  // rows holding 0.
  if (!campoChiave.isEmpty()) {
    sql += QStringLiteral(" WHERE %1 = ?").arg(db::nomeSql(campoChiave));
    params << chiave;
  }
  return s->execute(sql, params);
}

qint64 UltimoValoreAutoInc(const QString& database, const QString& tabella, bool remoto) {
  // `remoto` counts just in server mode, where it selects the data session whatever `database`
  // says. Without a session the result is 0.
  db::Session* s = ModalitaServer && remoto ? SessioneDati() : SessionePerDatabase(nullptr, database);
  return s ? s->lastAutoInc(tabella) : 0;
}

QString DataSQL(const QDate& data, const QString& ora) {
  if (!data.isValid()) return QStringLiteral("NULL");
  // Padded ISO: SQLite compares dates as text.
  QString testo = data.toString(QStringLiteral("yyyy-MM-dd"));
  const QString t = ora.trimmed();
  if (!t.isEmpty()) {
    // Only a time read from the text reaches the SQL, never the text itself.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[.:](\\d{1,2})(?:[.:](\\d{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    // Missing seconds are read as 0, so "9.30" becomes 09:30:00.000. "25:00" fits the pattern but
    // is no valid time, and the whole result is then NULL rather than the date alone.
    const QTime tempo = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QTime();
    if (!tempo.isValid()) return QStringLiteral("NULL");
    testo += QLatin1Char(' ') + tempo.toString(QStringLiteral("HH:mm:ss.zzz"));
  }
  return QLatin1Char('\'') + testo + QLatin1Char('\'');
}

QString NumeroSQL(double valore) {
  if (!std::isfinite(valore)) return QStringLiteral("NULL");
  // Writes the fewest digits that read back as the same double, with a point and without an
  // exponent, whatever the user's locale: 0.1 gives "0.1".
  return QString::number(valore, 'f', QLocale::FloatingPointShortest);
}

// Converts by stored type, not by content: a text such as "12" gives 0, like null, while a Boolean
// true gives 1.
double VariantInNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Bool: case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
      return v.isNull() ? 0 : v.toDouble();
    default: return 0;
  }
}

// SQLite answers a Boolean expression (a comparison, EXISTS, a BOOLEAN column read
// without its type) with an integer: 0 is false, anything else true.
bool VariantInBooleano(const QVariant& v) {
  if (v.isNull()) return false;
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
      return v.toLongLong() != 0;
    // Texts and floating-point values land here, so "true" and 1.0 both count as false.
    default: return false;
  }
}

// Goes on to the next table when a post is refused and reports nothing; a caller that needs the
// outcome must call SalvaDataSet itself.
void SalvaTabelleForm(const QList<db::Table*>& tabelle) {
  for (db::Table* t : tabelle)
    if (t && t->isActive() && t->tableName().toUpper() != QLatin1String("SCHEDULER")) SalvaDataSet(*t);
}

void SalvaTabelleForm(QObject* form) {
  if (!form) return;
  // findChildren searches the whole tree below the form, so tables owned by nested objects are
  // saved too.
  SalvaTabelleForm(form->findChildren<db::Table*>());
}

// Having nothing to save counts as success, so false means that a post was attempted and refused.
bool SalvaDataSet(db::Table& tabella) {
  if (!tabella.isActive()) return true;
  if (tabella.state() != db::DataSetState::Edit && tabella.state() != db::DataSetState::Insert) return true;
  return tabella.post();
}

// Goes through the destination's fields and takes those the source also has; the others keep what
// append() or edit() left in them. Without `registra` the row stays in edit state, and the caller
// must post it.
bool CopiaRecord(const db::Table& sorgente, db::Table& destinazione, const OpzioniCopiaRecord& opzioni) {
  if (!(opzioni.aggiungi ? destinazione.append() : destinazione.edit())) return false;
  for (const db::FieldDef& f : destinazione.definition().fields) {
    if (f.type == QLatin1Char('+') || !sorgente.hasField(f.name)) continue;
    destinazione.setValue(f.name, sorgente.value(f.name));
  }
  return !opzioni.registra || destinazione.post();
}

// Closes and opens the table again, then places it: 0 goes to the last row, a positive key to the
// row with that IDUNICO, a negative one leaves the row chosen by open().
bool RiapriDataSet(db::Table& tabella, qint64 chiave) {
  bool ok;
  {
    const QSignalBlocker blocco(&tabella);  // the bound controls wait for the end
    // An exclusive table holds the archive's exclusive lock while open: keep a hold of
    // our own across the close, or the reopen would find the lock gone.
    db::Session* s = tabella.session();
    // The extra hold is taken before close() and released after open(), whether or not the reopen
    // worked.
    const bool esclusiva = tabella.isActive() && tabella.isExclusive() && s && s->tryExclusive();
    tabella.close();
    ok = tabella.open();
    if (esclusiva) s->releaseExclusive();
    if (ok) {
      if (chiave == 0) tabella.last();
      else if (chiave > 0 && tabella.hasField(QStringLiteral("IDUNICO")))
        tabella.locate(QStringLiteral("IDUNICO"), {chiave});
    }
  }
  if (ok) {
    // These signals were blocked during the reopen; they are sent by hand once the final row is
    // set, so listeners refresh once and on the right row. After a failed open they are not sent.
    Q_EMIT tabella.afterOpen();
    Q_EMIT tabella.afterScroll();
  }
  return ok;
}

// Appends the names to `iniziale` as it stands, with no separator in between. Fields of type 'G'
// are left out even when no kind is chosen.
QString ElencoCampiTabella(const db::Table& tabella, const QString& iniziale, const CampiDaElencare& scelti) {
  QString out = iniziale;
  const auto& campi = tabella.definition().fields;
  const bool memo = scelti.memo, stringa = scelti.stringa, decimale = scelti.decimale;
  const bool tutti = !memo && !stringa && !decimale;
  for (int i = 0; i < campi.size(); ++i) {
    const db::FieldDef& f = campi.at(i);
    if (f.type == QLatin1Char('G')) continue;
    const bool eMemo = f.type == QLatin1Char('M') || f.type == QLatin1Char('F');
    // Memo types are excluded so that asking for strings alone does not bring in memo fields that
    // isTextType may also accept.
    const bool eStringa = db::isTextType(f.type) && !eMemo;
    const bool prendi = tutti || (memo && eMemo) || (stringa && eStringa) || (decimale && bcd(f.type));
    if (!prendi) continue;
    out += f.name;
    if (i < campi.size() - 1) out += QStringLiteral("\r\n");
  }
  return out;
}

// The three parts grow together, so the nth placeholder belongs to the nth column and value. With
// three pairs and one field absent from `def`, the result has two columns, "?, ?" and two values;
// if no field is present, all three are empty.
CampiInserimento CampiPresenti(const db::TableDef& def, const QVector<QPair<QString, QVariant>>& valori) {
  QStringList campi, segni;
  CampiInserimento r;
  for (const auto& [campo, valore] : valori) {
    if (!def.field(campo)) continue;
    campi.append(db::nomeSql(campo));
    segni.append(QStringLiteral("?"));
    r.valori.append(valore);
  }
  r.campi = campi.join(QStringLiteral(", "));
  r.segni = segni.join(QStringLiteral(", "));
  return r;
}

namespace {
// Built at the first call, so a listener can be registered even during static initialization.
// Listeners stay for the rest of the run, and what they capture must live as long.
std::vector<std::function<void(db::Table*, const QString&)>>& ascoltatoriCampi() {
  static std::vector<std::function<void(db::Table*, const QString&)>> a;
  return a;
}
}  // namespace

// Changes the row without posting it; the caller saves it later, for instance through
// SalvaDataSet.
bool ImpostaValoreCampo(db::Table& tabella, const QString& campo, const QVariant& valore) {
  if (!tabella.isActive() || tabella.isReadOnly() || !tabella.hasField(campo)) return false;
  if (tabella.state() == db::DataSetState::Browse && !tabella.edit()) return false;
  if (!tabella.setValue(campo, valore)) return false;
  // Listeners run after the value is set, so they read the new one from the table. A listener must
  // not register another during this loop, because growing the vector would invalidate the
  // iteration.
  for (const auto& a : ascoltatoriCampi()) a(&tabella, campo);
  return true;
}

void AscoltaCampiScritti(std::function<void(db::Table*, const QString&)> ascoltatore) {
  ascoltatoriCampi().push_back(std::move(ascoltatore));
}

}  // namespace shared
