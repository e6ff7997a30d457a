/*
 * Runs the database layer against real archives: table definitions, value round trips, locks,
 * transactions, in-memory tables, reconnection and SQL text. The Sessione cases run once for each
 * engine and take their session from the fixture's archive, while the SessioneServer cases open or
 * break PostgreSQL connections of their own. Where a case uses CLIENTI it first creates it from
 * tabellaCampione(), and its later SQL relies on that table's columns. ASSERT guards the steps
 * that the rest of a case stands on, and EXPECT the results under test. Errors come back through a
 * QString pointer and are streamed into the failure message.
 */
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "support/Archivi.h"
#include "Campione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTcpServer>
#include <gtest/gtest.h>

using testsupport::ProvaSuMotore;

QUORLEN_PROCESSO_ESTERNO()

TEST(NomeSql, NomiDelDizionario) {
  // Names are upper-cased, characters that SQL does not take in a plain name become "_", and
  // reserved words get a trailing "_". "Unique" shows two steps at once: it becomes UNIQUE, which
  // is reserved, and so UNIQUE_. IDUNICO and DATA are ordinary names and must come through
  // unchanged.
  const struct {
    const char* in;
    const char* out;
  } casi[] = {{"COGNOME-RAGSOC", "COGNOME_RAGSOC"}, {"cognome-ragsoc", "COGNOME_RAGSOC"}, {"PRIMARY", "PRIMARY_"},
              {"Unique", "UNIQUE_"},                {"DESC", "DESC_"},                    {"ORDER", "ORDER_"},
              {"GROUP", "GROUP_"},                  {"USER", "USER_"},                    {"CHECK", "CHECK_"},
              {"LIMIT", "LIMIT_"},                  {"DEFAULT", "DEFAULT_"},              {"TABLE", "TABLE_"},
              {"OFFSET", "OFFSET_"},                {"C/C", "C_C"},                       {"MODELLO A TRE COLONNE", "MODELLO_A_TRE_COLONNE"},
              {"IDUNICO", "IDUNICO"},               {"DATA", "DATA"},                     {"ROWID", "ROWID_"}};
  for (const auto& c : casi) EXPECT_EQ(db::nomeSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Adds nothing to its base: it is the suite name that the TEST_P cases hang on and that the
// instantiation further down binds to the engines.
class Sessione : public ProvaSuMotore {};

TEST_P(Sessione, CreaEDescriveLaTabellaComeCreata) {
  db::Session& s = sessione();
  const db::TableDef def = tabellaCampione();
  QString e;
  ASSERT_TRUE(s.createTable(def, &e)) << e.toStdString();
  // Look-up by name ignores letter case, while tables() lists the upper-case name.
  EXPECT_TRUE(s.tableExists(QStringLiteral("clienti")));
  EXPECT_TRUE(s.tables().contains(QStringLiteral("CLIENTI")));
  EXPECT_FALSE(s.tables().contains(QStringLiteral("DB_CAMPI")));
  EXPECT_FALSE(s.createTable(def, &e)) << "una tabella esistente non si ricrea";

  db::TableDef letta;
  ASSERT_TRUE(s.describeTable(QStringLiteral("CLIENTI"), &letta, &e)) << e.toStdString();
  // Comparing whole vectors checks the order of fields and indexes as well as their contents.
  EXPECT_EQ(letta.fields, def.fields);
  EXPECT_EQ(letta.indexes, def.indexes);
  EXPECT_EQ(letta.fullTextFields, def.fullTextFields);

  // The primary index on other fields is enforced as unique.
  db::TableDef u;
  u.name = QStringLiteral("CODICI");
  u.fields = {{QStringLiteral("CODICE"), QLatin1Char('A'), 5}, {QStringLiteral("DESCRIZIONE"), QLatin1Char('A'), 20}};
  db::IndexDef p;
  p.name = QStringLiteral("Primario");
  // The key is a text field instead of an autoincrement one, so uniqueness has to come from the
  // index itself.
  p.fields = {QStringLiteral("CODICE")};
  p.primary = true;
  u.indexes = {p};
  ASSERT_TRUE(s.createTable(u, &e)) << e.toStdString();
  // The two inserts are identical. The first succeeding proves the statement valid, so the second
  // can only be refused for its duplicate key.
  EXPECT_TRUE(s.execute(QStringLiteral("INSERT INTO CODICI (CODICE) VALUES (?)"), {QStringLiteral("A1")}, &e));
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO CODICI (CODICE) VALUES (?)"), {QStringLiteral("A1")}, &e));

  // A column added outside createTable is part of the table all the same.
  ASSERT_TRUE(s.execute(QStringLiteral("ALTER TABLE CLIENTI ADD COLUMN SYSTRAYSOUND BOOLEAN"), {}, &e)) << e.toStdString();
  ASSERT_TRUE(s.describeTable(QStringLiteral("CLIENTI"), &letta, &e));
  ASSERT_EQ(letta.fields.size(), def.fields.size() + 1);
  // The added column comes last, and its SQL type BOOLEAN is read back as type 'L' with size 0.
  EXPECT_EQ(letta.fields.last(), (db::FieldDef{QStringLiteral("SYSTRAYSOUND"), QLatin1Char('L'), 0}));
  // The definition still gives the name with its hyphen, although the SQL column is
  // COGNOME_RAGSOC. The spelling cannot be worked out from the column, so adding a column by hand
  // must not lose it.
  EXPECT_EQ(letta.fields.at(1).name, QStringLiteral("COGNOME-RAGSOC"));

  ASSERT_TRUE(s.dropTable(QStringLiteral("CLIENTI"), &e));
  EXPECT_FALSE(s.tableExists(QStringLiteral("CLIENTI")));
  EXPECT_TRUE(s.dropTable(QStringLiteral("CLIENTI"), &e)) << "una tabella mancante non è un errore";
  // createTable refuses a name in use, as seen above, so this success shows that the drop left
  // nothing behind that still claims the name.
  EXPECT_TRUE(s.createTable(def, &e)) << "il nome si riusa dopo l'eliminazione";
}

TEST_P(Sessione, PiuTabelleInUnaVoltaTutteONessuna) {
  db::Session& s = sessione();
  QString e;
  // 70 tables of three fields: 210 catalogue rows, more than one block of inserts and
  // some left over, each described back as it was made.
  QVector<db::TableDef> lotto;
  // Field name and size both change with i, so definitions swapped between tables would show:
  // LOTTO5 has NOME-5 of size 15, LOTTO6 has NOME-6 of size 16.
  for (int i = 0; i < 70; ++i) {
    db::TableDef t;
    t.name = QStringLiteral("LOTTO%1").arg(i);
    t.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},
                {QStringLiteral("NOME-%1").arg(i), QLatin1Char('A'), 10 + i},
                {QStringLiteral("IMPORTO"), QLatin1Char('$'), 0}};
    db::IndexDef p;
    p.name = QStringLiteral("Primario");
    p.fields = {QStringLiteral("IDUNICO")};
    p.primary = true;
    t.indexes = {p};
    // Seven tables (0, 10, up to 60) get a full-text field. The others check that the list stays
    // empty for tables that have none.
    if (i % 10 == 0) t.fullTextFields = {QStringLiteral("NOME-%1").arg(i)};
    lotto.append(t);
  }
  ASSERT_TRUE(s.createTables(lotto, &e)) << e.toStdString();
  for (const db::TableDef& t : lotto) {
    db::TableDef letta;
    ASSERT_TRUE(s.describeTable(t.name, &letta, &e)) << e.toStdString();
    EXPECT_EQ(letta.fields, t.fields) << t.name.toStdString();
    EXPECT_EQ(letta.indexes, t.indexes) << t.name.toStdString();
    EXPECT_EQ(letta.fullTextFields, t.fullTextFields) << t.name.toStdString();
  }

  // A batch holding a table that exists makes none of them, inside a transaction too,
  // and says which one was there.
  db::TableDef nuova = tabellaCampione();
  // The new table stands before the existing one, so a batch that created tables one by one until
  // the first refusal would leave it behind.
  QVector<db::TableDef> conEsistente{nuova, lotto.at(5)};
  ASSERT_TRUE(s.begin(&e));
  EXPECT_FALSE(s.createTables(conEsistente, &e));
  // lotto.at(5) is LOTTO5, and the message has to name that table and not the new one ahead of it.
  EXPECT_EQ(e, QStringLiteral("La tabella LOTTO5 esiste già."));
  EXPECT_FALSE(s.tableExists(nuova.name));
  // The refused batch must leave the caller's transaction usable. The new table is looked for both
  // before and after the commit, as it must not appear at either point.
  EXPECT_TRUE(s.commit(&e)) << e.toStdString();
  EXPECT_FALSE(s.tableExists(nuova.name));
  // The same definition goes through on its own, so nothing of the refused batch still holds its
  // name.
  ASSERT_TRUE(s.createTables({nuova}, &e)) << e.toStdString();
  EXPECT_TRUE(s.tableExists(nuova.name));
}

TEST_P(Sessione, ValoriTornanoUgualiSuEntrambiIMotori) {
  db::Session& s = sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  ASSERT_TRUE(t.open());
  const QDate data(2019, 3, 7);
  const QTime ora(9, 30, 15);
  // A leap day with milliseconds: an engine or a text format that drops fractions of a second
  // would not give back 58.123.
  const QDateTime quando(QDate(2020, 2, 29), QTime(23, 59, 58, 123));
  // The length is explicit because the first byte is zero and would otherwise end the data at
  // once. There are 3 escaped bytes and 8 characters, 11 in all, and 12 takes in the literal's
  // closing zero too.
  const QByteArray blob("\x00\x01\xff binario", 12);
  ASSERT_TRUE(t.append());
  // Fields are written under one spelling and read back under another: COGNOME-RAGSOC as
  // COGNOME_RAGSOC, nome as Nome, PRIMARY as PRIMARY_. All of them must reach the same column.
  t.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("D'Amico & figli"));
  t.setValue(QStringLiteral("nome"), QStringLiteral("Àngela"));
  t.setValue(QStringLiteral("ANNO"), 2019);
  t.setValue(QStringLiteral("LIVELLO"), 3);
  t.setValue(QStringLiteral("IMPORTO"), 1234.5);
  t.setValue(QStringLiteral("SALDO"), 0.1);
  // One third has no finite decimal or binary form, so it comes back equal only if the double is
  // stored with practically all its digits.
  t.setValue(QStringLiteral("PESO"), 1.0 / 3.0);
  t.setValue(QStringLiteral("ATTIVO"), true);
  t.setValue(QStringLiteral("NASCITA"), data);
  t.setValue(QStringLiteral("ORA"), ora);
  t.setValue(QStringLiteral("AGGIORNATO"), quando);
  t.setValue(QStringLiteral("NOTE"), QStringLiteral("riga 1\nriga 2"));
  t.setValue(QStringLiteral("FOTO"), blob);
  // 22 characters for a field of 10: post() must cut the text instead of failing, and "troppo lun"
  // is what remains.
  t.setValue(QStringLiteral("PRIMARY"), QStringLiteral("troppo lungo per dieci"));
  t.setValue(QStringLiteral("STRANO"), QStringLiteral("x"));
  t.setValue(QStringLiteral("CITTA"), QStringLiteral(""));
  QString e;
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  const qint64 chiave = t.lastInsertedKey();
  EXPECT_GT(chiave, 0);

  // Closing and opening again makes the checks below read what the archive holds, and not the row
  // as it was typed in.
  t.close();
  ASSERT_TRUE(t.open());
  ASSERT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.value(QStringLiteral("IDUNICO")).toLongLong(), chiave);
  EXPECT_EQ(t.currentKey(), chiave);
  EXPECT_EQ(t.value(QStringLiteral("COGNOME_RAGSOC")).toString(), QStringLiteral("D'Amico & figli"));
  EXPECT_EQ(t.value(QStringLiteral("Nome")).toString(), QStringLiteral("Àngela"));
  // The variant's type is checked as well as its value, since toLongLong() would also accept the
  // text "2019" and hide a difference between the engines.
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).typeId(), QMetaType::LongLong);
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 2019);
  EXPECT_EQ(t.value(QStringLiteral("LIVELLO")).toLongLong(), 3);
  EXPECT_EQ(t.value(QStringLiteral("IMPORTO")).typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(t.value(QStringLiteral("IMPORTO")).toDouble(), 1234.5);
  EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SALDO")).toDouble(), 0.1);
  EXPECT_DOUBLE_EQ(t.value(QStringLiteral("PESO")).toDouble(), 1.0 / 3.0);
  EXPECT_EQ(t.value(QStringLiteral("ATTIVO")).typeId(), QMetaType::Bool);
  EXPECT_TRUE(t.value(QStringLiteral("ATTIVO")).toBool());
  EXPECT_EQ(t.value(QStringLiteral("NASCITA")).toDate(), data);
  EXPECT_EQ(t.value(QStringLiteral("ORA")).toTime(), ora);
  EXPECT_EQ(t.value(QStringLiteral("AGGIORNATO")).toDateTime(), quando);
  EXPECT_EQ(t.value(QStringLiteral("NOTE")).toString(), QStringLiteral("riga 1\nriga 2"));
  EXPECT_EQ(t.value(QStringLiteral("FOTO")).toByteArray(), blob);
  // DATI was never set and so is NULL, whereas CITTA was set to an empty text and must stay
  // distinct from it.
  EXPECT_TRUE(t.value(QStringLiteral("DATI")).isNull());
  EXPECT_EQ(t.value(QStringLiteral("PRIMARY_")).toString(), QStringLiteral("troppo lun")) << "tagliato alla misura";
  EXPECT_EQ(t.value(QStringLiteral("STRANO")).toString(), QStringLiteral("x"));
  EXPECT_FALSE(t.value(QStringLiteral("CITTA")).isNull()) << "un testo vuoto non è NULL";
  EXPECT_TRUE(t.value(QStringLiteral("LIVELLO")).isValid());
  // text() gives the Italian form: decimal comma and no thousands separator for 1234.5, day first
  // for 7 March 2019.
  EXPECT_EQ(t.text(QStringLiteral("IMPORTO")), QStringLiteral("1234,5"));
  EXPECT_EQ(t.text(QStringLiteral("NASCITA")), QStringLiteral("07/03/2019"));

  // The same values through a query, and compared in SQL against bound values.
  db::Query q(&s);
  // The row is found only if bound dates, booleans and date-times have the form they are stored
  // in. The stored 23:59:58.123 must also sort after the bound 23:00 of the same day.
  q.setSql(QStringLiteral("SELECT NASCITA, ORA, AGGIORNATO, ATTIVO, IMPORTO FROM CLIENTI WHERE NASCITA = ? AND "
                          "ATTIVO = ? AND AGGIORNATO > ?"));
  // Binds fill the question marks in the order they are added, so this order must follow the WHERE
  // clause.
  q.addBind(data);
  q.addBind(true);
  q.addBind(QDateTime(QDate(2020, 2, 29), QTime(23, 0)));
  ASSERT_TRUE(q.open(&e)) << e.toStdString();
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(QStringLiteral("nascita")).toDate(), data);
  EXPECT_EQ(q.value(QStringLiteral("ORA")).toTime(), ora);
  EXPECT_EQ(q.value(QStringLiteral("AGGIORNATO")).toDateTime(), quando);
  EXPECT_TRUE(q.value(QStringLiteral("ATTIVO")).toBool());
  // Columns can be read by position too, counted from 0: 4 is IMPORTO, the fifth in the SELECT.
  EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 1234.5);
}

TEST_P(Sessione, BloccoEsclusivoTraSessioniDelloStessoProcesso) {
  db::Session& s = sessione();
  QString e;
  ASSERT_TRUE(s.tryExclusive(&e)) << e.toStdString();
  EXPECT_TRUE(s.isExclusive());
  // The helper hands back a session object even when the archive refuses it, so the refusal is
  // read from isOpen() and not from a null pointer.
  auto altra = archivio->nuovaSessione(QStringLiteral("Seconda"), &e);
  EXPECT_FALSE(altra->isOpen()) << "nessuno entra mentre l'archivio è in uso esclusivo";
  s.releaseExclusive();
  EXPECT_FALSE(s.isExclusive());

  // s is still open but no longer exclusive, so a second session can now join it.
  altra = archivio->nuovaSessione(QStringLiteral("Seconda"), &e);
  ASSERT_TRUE(altra->isOpen()) << e.toStdString();
  // Each session is in the other's way: neither can go exclusive while both are open.
  EXPECT_FALSE(s.tryExclusive(&e));
  EXPECT_FALSE(altra->tryExclusive(&e));
  // A refused attempt keeps the shared hold: the other session still cannot go exclusive.
  EXPECT_FALSE(altra->tryExclusive(&e));
  altra->close();
  // With the other session closed, the attempt that was refused above goes through.
  EXPECT_TRUE(s.tryExclusive(&e)) << e.toStdString();

  ASSERT_TRUE(s.createTable(tabellaCampione()));
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  // The table does not take the lock itself, it needs its session to hold it. The same object
  // opens here and is refused after releaseExclusive(), with nothing else changed in between.
  t.setExclusive(true);
  EXPECT_TRUE(t.open(&e)) << e.toStdString();
  t.close();
  s.releaseExclusive();
  EXPECT_FALSE(t.open(&e)) << "l'apertura esclusiva richiede il blocco esclusivo";
}

TEST_P(Sessione, BloccoEsclusivoRifiutatoMentreUnAltroProcessoEConnesso) {
  db::Session& s = sessione();
  QString e;
  {
    // The block bounds the helper's life. Its connection must be gone by the time its destructor
    // has run, because the next attempt expects to succeed at once.
    testsupport::AltroProcesso altro(*archivio);
    // Without this check, a helper that never connected would show up as a wrongly granted lock
    // instead of as a failed start.
    ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
    EXPECT_FALSE(s.tryExclusive(&e));
  }
  EXPECT_TRUE(s.tryExclusive(&e)) << e.toStdString();
}

TEST_P(Sessione, TabelleInMemoriaDellaSessione) {
  db::Session& s = sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  // Gives the years 2019, 2020 and 2021, born on 1, 2 and 3 January 2000. The filter from 2020 on
  // then picks the second and third rows.
  for (int i = 1; i <= 3; ++i)
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, ANNO, NASCITA) VALUES (?, ?, ?)"),
                          {QStringLiteral("Rossi %1").arg(i), 2018 + i, QDate(2000, 1, i)}));
  EXPECT_FALSE(s.memoryTableExists(QStringLiteral("TMPPROVA_1")));
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO, COGNOME_RAGSOC, NASCITA FROM CLIENTI WHERE ANNO >= ?"));
  q.addBind(2020);
  QString e;
  ASSERT_TRUE(q.selectInto(QStringLiteral("TMPPROVA_1"), &e)) << e.toStdString();
  EXPECT_TRUE(s.memoryTableExists(QStringLiteral("TMPPROVA_1")));
  EXPECT_FALSE(s.tableExists(QStringLiteral("TMPPROVA_1"))) << "le tabelle in memoria non sono nell'archivio";

  // Joined with an archive table in one statement; dates stay dates.
  db::Query j(&s);
  // The MEMORY prefix is how SQL text names the session's own tables. For PostgreSQL the dialect
  // rewrites it to pg_temp, so one statement serves both engines.
  j.setSql(QStringLiteral("SELECT C.ANNO, M.NASCITA FROM CLIENTI C JOIN MEMORY.TMPPROVA_1 M ON M.IDUNICO = C.IDUNICO "
                          "ORDER BY C.ANNO"));
  ASSERT_TRUE(j.open(&e)) << e.toStdString();
  ASSERT_FALSE(j.eof());
  EXPECT_EQ(j.value(QStringLiteral("ANNO")).toLongLong(), 2020);
  // Ordered by year, the first joined row is the one of 2020, whose date is 2 January.
  EXPECT_EQ(j.value(QStringLiteral("NASCITA")).toDate(), QDate(2000, 1, 2));
  j.close();

  // Another session does not see it.
  auto altra = archivio->nuovaSessione(QStringLiteral("Altra"));
  ASSERT_TRUE(altra->isOpen());
  EXPECT_FALSE(altra->memoryTableExists(QStringLiteral("TMPPROVA_1")));

  // Reusing the name replaces the older table.
  q.clearBinds();
  // The SQL text stays set on q and only the bound value changes. Had the old bind been kept,
  // there would be two values for a single question mark.
  q.addBind(2021);
  ASSERT_TRUE(q.selectInto(QStringLiteral("TMPPROVA_1"), &e)) << e.toStdString();
  // One row, that of 2021. If the second selectInto had added to the older table, there would be
  // three.
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPPROVA_1")).toLongLong(), 1);

  db::TableDef def;
  ASSERT_TRUE(s.describeMemoryTable(QStringLiteral("TMPPROVA_1"), &def, &e)) << e.toStdString();
  ASSERT_EQ(def.fields.size(), 3);
  // No definition was given for this table: the date type of its third column has to come from the
  // query that filled it.
  EXPECT_EQ(def.fields.at(2).type, QLatin1Char('D'));

  db::TableDef m;
  m.name = QStringLiteral("TMPDEF_1");
  m.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {QStringLiteral("DESCRIZIONE"), QLatin1Char('A'), 20}};
  ASSERT_TRUE(s.createMemoryTable(m, &e)) << e.toStdString();
  // createMemoryTable refuses a name in use, unlike selectInto, which replaces the table.
  EXPECT_FALSE(s.createMemoryTable(m, &e));
  EXPECT_TRUE(s.dropMemoryTable(QStringLiteral("TMPDEF_1")));
  EXPECT_FALSE(s.memoryTableExists(QStringLiteral("TMPDEF_1")));
  // Dropping a memory table that does not exist succeeds, as it does for archive tables.
  EXPECT_TRUE(s.dropMemoryTable(QStringLiteral("NONCE_1")));
  // The session closes while TMPPROVA_1 still exists, and the archive must be left in a state
  // where another session can open it.
  s.close();
  ASSERT_TRUE(archivio->nuovaSessione(QStringLiteral("Ancora"))->isOpen());
}

TEST_P(Sessione, TransazioniEScriptTuttoONiente) {
  db::Session& s = sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  QString e;
  // The first statement is valid and the second names a missing table. The count of 0 that follows
  // shows that the first was undone with it.
  EXPECT_FALSE(db::Query::execScript(
      s, {QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)"), QStringLiteral("INSERT INTO NONESISTE (X) VALUES (1)")},
      &e));
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(), 0);
  // The update sees the row inserted by the statement before it, so the year read back is 2.
  EXPECT_TRUE(db::Query::execScript(
      s, {QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)"), QStringLiteral("UPDATE CLIENTI SET ANNO = 2")}, &e))
      << e.toStdString();
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT ANNO FROM CLIENTI")).toLongLong(), 2);
  {
    // The destructor of a transaction that was not committed rolls it back. Leaving the block is
    // what brings the deleted row back.
    db::Transaction tr(s, QStringLiteral("prova"));
    ASSERT_TRUE(tr.ok());
    ASSERT_TRUE(s.execute(QStringLiteral("DELETE FROM CLIENTI")));
  }  // not committed: undone
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(), 1);
  EXPECT_FALSE(s.inTransaction());
}

TEST_P(Sessione, TransazioniAnnidateSuSavepoint) {
  db::Session& s = sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  auto conta = [&] { return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(); };
  {
    db::Transaction esterna(s, QStringLiteral("esterna"));
    // Each row gets a different year, so the sum tells which ones survived: 1, 3 and 4 give 8,
    // while a row 2 that had not been undone would make it 10.
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)")));
    {
      db::Transaction interna(s, QStringLiteral("interna"));
      ASSERT_TRUE(interna.ok());
      ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (2)")));
      // A refused statement inside the inner one: on PostgreSQL it would abort the
      // whole transaction were the inner one not a savepoint.
      EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO NONESISTE (X) VALUES (1)")));
    }  // rolled back: only its own row goes
    EXPECT_TRUE(s.inTransaction()) << "la transazione esterna resta aperta";
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (3)")));
    {
      db::Transaction interna(s, QStringLiteral("interna confermata"));
      ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (4)")));
      // Inside another transaction a commit ends just the inner level. Row 4 still depends on the
      // outer commit below.
      ASSERT_TRUE(interna.commit());
    }
    QString e;
    ASSERT_TRUE(esterna.commit(&e)) << e.toStdString();
  }
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT SUM(ANNO) FROM CLIENTI")).toLongLong(), 1 + 3 + 4);
  {
    // An inner commit keeps nothing when the outer one is rolled back after it.
    db::Transaction esterna(s, QStringLiteral("esterna annullata"));
    {
      db::Transaction interna(s, QStringLiteral("interna"));
      ASSERT_TRUE(s.execute(QStringLiteral("DELETE FROM CLIENTI")));
      ASSERT_TRUE(interna.commit());
    }
  }
  // The inner delete was committed but the outer transaction was not, so the three rows of 1, 3
  // and 4 are back.
  EXPECT_EQ(conta(), 3);
  EXPECT_FALSE(s.inTransaction());
}

// What a routine keeps for the rest of a transaction: nothing outside one, kept
// through inner commits, forgotten by any rollback (a savepoint's too) and at the end.
TEST_P(Sessione, ValoriTenutiPerLaTransazione) {
  db::Session& s = sessione();
  const QString k = QStringLiteral("prova/valore");
  s.setTransactionValue(k, 1);
  EXPECT_FALSE(s.transactionValue(k).isValid()) << "fuori da una transazione non si tiene nulla";
  {
    db::Transaction esterna(s, QStringLiteral("esterna"));
    s.setTransactionValue(k, 7);
    {
      db::Transaction interna(s, QStringLiteral("interna"));
      // An inner transaction sees the values set by the outer one.
      EXPECT_EQ(s.transactionValue(k).toInt(), 7);
      ASSERT_TRUE(interna.commit());
    }
    EXPECT_EQ(s.transactionValue(k).toInt(), 7);
    {
      db::Transaction interna(s, QStringLiteral("interna annullata"));
      s.setTransactionValue(QStringLiteral("prova/altro"), 2);
    }
    // The key set by the outer transaction goes too, not just the one set inside: a rollback at
    // any level empties the whole store.
    EXPECT_FALSE(s.transactionValue(k).isValid());
    EXPECT_FALSE(s.transactionValue(QStringLiteral("prova/altro")).isValid());
    // Set again so that the final commit has a value to forget.
    s.setTransactionValue(k, 8);
    ASSERT_TRUE(esterna.commit());
  }
  EXPECT_FALSE(s.transactionValue(k).isValid());
  db::Transaction nuova(s, QStringLiteral("nuova"));
  EXPECT_FALSE(s.transactionValue(k).isValid()) << "una nuova transazione parte senza valori";
  ASSERT_TRUE(nuova.commit());
}

TEST(SessioneServer, ConnessionePersaERiconnessione) {
  QUORLEN_RICHIEDI_MOTORE(db::Engine::PostgreSQL);
  testsupport::Archivio a(db::Engine::PostgreSQL);
  ASSERT_TRUE(a.ok()) << a.errore().toStdString();
  db::Session& s = a.sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)")));
  QStringList avvisi;
  s.setConnectionLostNotice([&](const QString& t) { avvisi << t; });
  // Asked on the session under test while its connection is alive, as this is the server process
  // that the administrator will end.
  const qint64 pid = db::scalar(s, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();

  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  ASSERT_TRUE(t.open());
  ASSERT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 1);  // the row read before the connection goes
  // Held by pointer so that the test decides when its destructor runs: after the reconnect, with a
  // new connection in place.
  auto transazione = std::make_unique<db::Transaction>(s, QStringLiteral("scrittura interrotta"));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (2)")));
  {
    // What a server restart does to the connection.
    auto admin = a.nuovaSessione(QStringLiteral("Amministratore"));
    ASSERT_TRUE(admin->isOpen());
    ASSERT_TRUE(db::scalar(*admin, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    // pg_terminate_backend only sends a signal and may return before the process has ended. The
    // loop waits until the process has left pg_stat_activity, for at most 100 turns of 20 ms,
    // about two seconds.
    for (int i = 0; i < 100 && db::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                          {pid}).toInt() > 0;
         ++i)
      QThread::msleep(20);
  }
  QString primo, secondo;
  // The session learns of the loss from this statement, and from here on it reports itself closed.
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (3)"), {}, &primo));
  EXPECT_FALSE(s.isOpen());
  EXPECT_EQ(primo, QStringLiteral("Connessione al server del database interrotta"));
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (4)"), {}, &secondo));
  EXPECT_EQ(secondo, primo) << "ogni errore dopo il primo dice la stessa cosa";
  // Editing works on the row already read and needs no server. It is post() that has to fail, and
  // with a text to show.
  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("ANNO"), 9);
  QString dallaTabella;
  EXPECT_FALSE(t.post(&dallaTabella));
  EXPECT_FALSE(dallaTabella.isEmpty());
  QString finale;
  EXPECT_FALSE(transazione->commit(&finale)) << "la transazione interrotta non si conferma";
  EXPECT_EQ(finale, primo);
  // Lets notices that wait in the event loop arrive before they are counted. Several operations
  // have failed by now, and one notice is expected for all of them.
  QCoreApplication::processEvents();
  EXPECT_EQ(avvisi, QStringList{primo}) << "un solo avviso all'utente";

  QString e;
  ASSERT_TRUE(s.reconnect(&e)) << e.toStdString();
  EXPECT_TRUE(s.isOpen());
  transazione.reset();  // begun on the lost connection: touches nothing on the new one
  EXPECT_FALSE(s.inTransaction());
  // The shared lock is held again: maintenance elsewhere is refused.
  auto manutenzione = a.nuovaSessione(QStringLiteral("Manutenzione"));
  ASSERT_TRUE(manutenzione->isOpen());
  EXPECT_FALSE(manutenzione->tryExclusive());
  // The committed row is there; nothing half-written is.
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT SUM(ANNO) FROM CLIENTI")).toLongLong(), 1);
  EXPECT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (5)")));
}

namespace {
// A PostgreSQL cluster of the test's own, on a free port: restarting it touches no
// other test's connections. Made and driven by the same script as the test run's.
class ClusterProprio {
 public:
  // Listening without a port number lets the system choose a free one. If that fails, the
  // constructor returns with avviato_ still false, and the test stops on it with an ASSERT.
  ClusterProprio() {
    QTcpServer libero;
    if (!libero.listen(QHostAddress::LocalHost)) return;
    porta_ = libero.serverPort();
    // The port has to be let go before the script starts, or the server could not bind it.
    libero.close();
    // The server's own user must reach the folder.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    avviato_ = script(QStringLiteral("start"));
  }
  // The body of a destructor runs before the members are destroyed, so the server is stopped
  // before dir_ removes the folder with its data.
  ~ClusterProprio() { script(QStringLiteral("stop")); }
  ClusterProprio(const ClusterProprio&) = delete;
  ClusterProprio& operator=(const ClusterProprio&) = delete;
  bool avviato() const { return avviato_; }
  const QString& uscita() const { return uscita_; }
  // The port is the one that script() passes in QUORLEN_PG_PORT, so that client and server meet on
  // the same number.
  db::ServerParams parametri() const {
    db::ServerParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = porta_;
    p.user = QStringLiteral("postgres");
    p.password = QStringLiteral("quorlen-test");
    p.database = QStringLiteral("postgres");
    p.sslMode = QStringLiteral("disable");
    return p;
  }
  // What a restart of the server does: every connection goes, the data stays.
  bool riavvia() { return script(QStringLiteral("stop")) && script(QStringLiteral("resume")); }

 private:
  // Runs the cluster script with a command and the data folder, and waits for it up to two
  // minutes. It returns true if the script ended by itself with exit code 0.
  bool script(const QString& comando) {
    QProcess p;
    // Starts from a copy of the current environment, because setProcessEnvironment replaces all of
    // it and the script would otherwise lose PATH and the rest.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORLEN_PG_PORT"), QString::number(porta_));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUORLEN_SORGENTI "/tools/pg-cluster.sh"), {comando, dir_.filePath(QStringLiteral("pg"))});
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // Added after each run, failed ones included, with standard error merged in. uscita_ is
    // therefore the full story of the cluster when an ASSERT prints it.
    uscita_ += QString::fromUtf8(p.readAll());
    return ok;
  }
  // The cluster lives in the "pg" subfolder. The path stays the same for the life of the object,
  // which is how "resume" finds the data that "stop" left.
  QTemporaryDir dir_;
  // Stays 0 until a free port has been found.
  int porta_ = 0;
  bool avviato_ = false;
  QString uscita_;
};
}  // namespace

// The server restarted under an open session: every failure says the one Italian
// text, the user is told once, and the reconnect holds the archive's shared lock
// again, with the session's settings, its memory tables and its open tables back;
// the save that was under way wrote nothing.
TEST(SessioneServer, RiavvioDelServerSottoUnaSessioneAperta) {
  QUORLEN_RICHIEDI_MOTORE(db::Engine::PostgreSQL);
  ClusterProprio cluster;
  ASSERT_TRUE(cluster.avviato()) << cluster.uscita().toStdString();
  // Built by hand instead of taken from the test archive, since it must be connected to the
  // cluster that is about to restart.
  db::Session s(QStringLiteral("Session_DATA"));
  QString e;
  ASSERT_TRUE(s.openServer(cluster.parametri(), &e)) << e.toStdString();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (10)")));
  db::TableDef appunti;
  appunti.name = QStringLiteral("APPUNTI");
  appunti.fields = {{QStringLiteral("TESTO"), QLatin1Char('A'), 20}};
  // Temporary tables end with their connection, so this one can exist after the restart only if
  // the reconnect makes it again.
  ASSERT_TRUE(s.createMemoryTable(appunti));
  QStringList avvisi;
  s.setConnectionLostNotice([&](const QString& t) { avvisi << t; });
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  ASSERT_TRUE(t.open());
  // Moves to the second row inserted. A table that merely reopened would stand on the first one
  // and show 1 instead of 10.
  ASSERT_TRUE(t.locate(QStringLiteral("ANNO"), {10}));
  // A save under way when the server goes.
  auto salvataggio = std::make_unique<db::Transaction>(s, QStringLiteral("salvataggio interrotto"));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (2)")));

  // Stop and resume have both succeeded before the next statement, so what fails below is the
  // session's old connection and not a server that is down.
  ASSERT_TRUE(cluster.riavvia()) << cluster.uscita().toStdString();

  QString primo, secondo, finale;
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (3)"), {}, &primo));
  EXPECT_EQ(primo, QStringLiteral("Connessione al server del database interrotta"));
  EXPECT_FALSE(s.isOpen());
  EXPECT_TRUE(s.connectionLost());
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (4)"), {}, &secondo));
  EXPECT_EQ(secondo, primo);
  EXPECT_FALSE(salvataggio->commit(&finale));
  EXPECT_EQ(finale, primo);
  QCoreApplication::processEvents();
  EXPECT_EQ(avvisi, QStringList{primo}) << "un solo avviso all'utente";

  ASSERT_TRUE(s.reconnect(&e)) << e.toStdString();
  // Destroyed after the reconnect: a transaction begun on the old connection must neither roll
  // back nor leave anything open on the new one.
  salvataggio.reset();
  EXPECT_TRUE(s.isOpen());
  EXPECT_FALSE(s.inTransaction());
  // DateStyle belongs to a connection and is lost with it, so this value shows that the reconnect
  // applied the session's settings again.
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT current_setting('DateStyle')")).toString(), QStringLiteral("ISO, YMD"));
  EXPECT_TRUE(s.memoryTableExists(QStringLiteral("APPUNTI")));
  // Writing to the table proves that it is there on the new connection, and not just remembered by
  // the session.
  EXPECT_TRUE(s.execute(QStringLiteral("INSERT INTO ") + s.memoryTableSql(QStringLiteral("APPUNTI")) +
                        QStringLiteral(" (TESTO) VALUES ('X')")));
  ASSERT_TRUE(t.isActive()) << "the table opens again with the session";
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 10) << "on the row it was on";
  // The shared lock is held again: maintenance from another workstation is refused.
  db::Session manutenzione(QStringLiteral("Session_MANUTENZIONE"));
  ASSERT_TRUE(manutenzione.openServer(cluster.parametri(), &e)) << e.toStdString();
  EXPECT_FALSE(manutenzione.tryExclusive());
  manutenzione.close();
  // What was committed is there, and nothing of the interrupted save.
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT SUM(ANNO) FROM CLIENTI")).toLongLong(), 11);
  s.close();
}

TEST_P(Sessione, UltimoAutoincrementoEChiaviEsplicite) {
  db::Session& s = sessione();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  // A table that has had no rows yet reports 0, and the first key given out is 1.
  EXPECT_EQ(s.lastAutoInc(QStringLiteral("CLIENTI")), 0);
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)")));
  EXPECT_EQ(s.lastAutoInc(QStringLiteral("CLIENTI")), 1);
  // An explicit key does not move PostgreSQL's sequence forward: without syncAutoInc the next
  // insert there would take 2. After it the next key follows the highest one, 50, and is 51.
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (IDUNICO, ANNO) VALUES (50, 1)")));
  ASSERT_TRUE(s.syncAutoInc(QStringLiteral("CLIENTI")));
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (1)")));
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT MAX(IDUNICO) FROM CLIENTI")).toLongLong(), 51);
}

// Runs the Sessione cases for each engine that Motori() returns. It binds by suite and not by
// position, so the cases defined further down are covered too.
INSTANTIATE_TEST_SUITE_P(Motori, Sessione, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

TEST(SessioneServer, ServerCheNonRispondeEPasswordErrata) {
  // A port that was free a moment ago: nobody answers there.
  int porta;
  {
    // The listener closes at the end of the block, which leaves a port number with nobody behind
    // it.
    QTcpServer libero;
    ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
    porta = libero.serverPort();
  }
  db::Session s(QStringLiteral("Server"));
  db::ServerParams p;
  p.host = QStringLiteral("127.0.0.1");
  p.port = porta;
  p.user = QStringLiteral("nessuno");
  p.database = QStringLiteral("nessuno");
  db::OpenResult r = s.openServer(p);
  EXPECT_EQ(r.failure, db::OpenFailure::ServerDown) << r.text.toStdString();
  EXPECT_FALSE(r.text.isEmpty());

  db::ServerParams admin;
  // The part above needs no server. What follows does, so without one the test ends here.
  if (!testsupport::parametriPg(&admin)) return;
  // Copied before the password is changed, so this set keeps the good credentials and the missing
  // database is its one fault.
  db::ServerParams altro = admin;
  admin.password = QStringLiteral("sbagliata");
  r = s.openServer(admin);
  EXPECT_EQ(r.failure, db::OpenFailure::AuthRefused) << r.text.toStdString();
  altro.database = QStringLiteral("quorlen_database_che_non_esiste");
  r = s.openServer(altro);
  EXPECT_EQ(r.failure, db::OpenFailure::DatabaseMissing) << r.text.toStdString();
}

TEST_P(Sessione, MaiuscoleUnicodeEMotiviDelLike) {
  db::Session& s = sessione();
  const db::Dialect& d = s.dialect();
  ASSERT_TRUE(s.createTable(tabellaCampione()));
  // "forlì" comes in three cases, with "Forli" as the near miss that must not match. "500 sconto"
  // and "axb" are there to be caught if "%" or "_" were taken as wildcards.
  for (const char* nome : {"forlì", "Forlì", "FORLÌ", "Forli", "50% sconto", "500 sconto", "a_b", "axb", "c\\d"})
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME) VALUES (?, ?)"),
                          {QString::fromUtf8(nome), QString::fromUtf8(nome)}));
  auto conta = [&](const QString& where, const QVariant& v) {
    QString e;
    const QVariant n = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE ") + where, {v}, &e);
    // A failed query gives an invalid value, which toLongLong() would turn into 0. This check
    // keeps an SQL error from passing for an empty result.
    EXPECT_TRUE(n.isValid()) << e.toStdString();
    return n.toLongLong();
  };
  // Letter case folded over all of Unicode, the same on both engines.
  EXPECT_EQ(conta(QStringLiteral("upper(NOME) = upper(?)"), QStringLiteral("forlì")), 3);
  // Matches forlì, Forlì and FORLÌ. "Forli" stays out because folding changes the case of a letter
  // and not its accent.
  EXPECT_EQ(conta(d.likeInsensitive(QStringLiteral("NOME"), QStringLiteral("?")), QStringLiteral("%RLÌ")), 3);
  // Without the case option LIKE tells letter case apart on SQLite as on PostgreSQL.
  EXPECT_EQ(conta(d.like(QStringLiteral("NOME"), QStringLiteral("?")), QStringLiteral("forl%")), 1);
  // "%", "_" and "\\" typed by the user match themselves.
  const struct {
    const char* testo;
    qint64 righe;
  } casi[] = {{"50%", 1}, {"a_b", 1}, {"c\\d", 1}, {"_", 1}};
  // Only the typed text is escaped, and the "%" signs around it stay wildcards. Unescaped, "50%"
  // would also find "500 sconto" and "a_b" would also find "axb", giving 2 rows instead of 1.
  for (const auto& c : casi)
    EXPECT_EQ(conta(d.like(QStringLiteral("NOME"), QStringLiteral("?")),
                    QString(QLatin1Char('%') + db::Dialect::escapeLike(QString::fromUtf8(c.testo)) + QLatin1Char('%'))),
              c.righe)
        << c.testo;
  // A case-insensitive index folds as the comparisons do: one order, one look-up.
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  ASSERT_TRUE(t.setIndexName(QStringLiteral("NomeIndex")));
  ASSERT_TRUE(t.open());
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("FORLÌ")}, db::LocateOptions{true, false}));
  // The look-up may stop on any of the three spellings, so the value is compared in upper case.
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString().toUpper(), QStringLiteral("FORLÌ"));
  // No case option is given here: it is the index that makes the range cover all three spellings.
  ASSERT_TRUE(t.setRange(QStringLiteral("forlì")));
  EXPECT_EQ(t.recordCount(), 3);
}

namespace {
// Returns standard output followed by standard error, trimmed, so an empty result means that the
// shell had nothing to say. If it does not start or finish, the text returned says so and shows up
// in the failed comparison.
QString shellSqlite(const QStringList& argomenti, const QByteArray& ingresso = {}) {
  QProcess p;
  p.start(QStringLiteral("sqlite3"), argomenti);
  if (!p.waitForStarted(10000)) return QStringLiteral("sqlite3 non avviato");
  p.write(ingresso);
  // Marks the end of the input. A shell that reads its statements from there would otherwise keep
  // waiting until the timeout.
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) return QStringLiteral("sqlite3 non terminato");
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}
}  // namespace

// A local archive's folded keys are plain columns the program keeps: its own writes
// (a case-only change too) fold them at once; what the stock sqlite3 shell writes,
// dumps and reloads is folded at the next open, and looked up whatever the case of an
// accented letter.
TEST_P(Sessione, ChiaviPiegateScritteDaAltriStrumentiSiPieganoAllApertura) {
  if (pg()) GTEST_SKIP() << "il server piega con il proprio lower()";
  db::Session& s = sessione();
  QString e;
  ASSERT_TRUE(s.createTable(tabellaCampione(), &e)) << e.toStdString();
  // Reads both folded columns as one text. In SQL, joining with a NULL gives NULL, so a key that
  // was never filled comes back empty and fails the comparison.
  auto chiave = [](db::Session& x, const char* nome) {
    return db::scalar(x, QStringLiteral("SELECT MAIUSCOLO_COGNOME_RAGSOC || '|' || MAIUSCOLO_NOME FROM CLIENTI WHERE NOME = ?"),
                      {QString::fromUtf8(nome)})
        .toString();
  };
  ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME) VALUES (?, ?)"),
                        {QStringLiteral("ènrico"), QStringLiteral("uno")}, &e));
  EXPECT_EQ(chiave(s, "uno"), QStringLiteral("ÈNRICO|UNO"));
  ASSERT_TRUE(s.execute(QStringLiteral("UPDATE CLIENTI SET COGNOME_RAGSOC = ? WHERE NOME = ?"),
                        {QStringLiteral("Ènrico Bis"), QStringLiteral("uno")}, &e));
  EXPECT_EQ(chiave(s, "uno"), QStringLiteral("ÈNRICO BIS|UNO"));
  db::Table t;
  t.setSession(&s);
  t.setTableName(QStringLiteral("CLIENTI"));
  ASSERT_TRUE(t.setIndexName(QStringLiteral("NomeIndex")));
  ASSERT_TRUE(t.open(&e)) << e.toStdString();
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("uno")}, {}));
  ASSERT_TRUE(t.edit());
  // A change of case alone: the folded key stays UNO, while the row is now found under "Uno".
  t.setValue(QStringLiteral("NOME"), QStringLiteral("Uno"));
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  EXPECT_EQ(chiave(s, "Uno"), QStringLiteral("ÈNRICO BIS|UNO"));
  t.close();
  const QString cartella = s.database();
  // Closed before the shell writes to the file, so that the openings further down are the ones
  // that have to fold what it wrote.
  s.close();

  const QString file = cartella + QLatin1Char('/') + db::Session::nomeFileArchivio();
  // The shell writes the plain columns and leaves the folded ones alone. Of these statements only
  // integrity_check prints a line, so a bare "ok" also means that the others raised no error. With
  // "tre" deleted again, two rows remain.
  EXPECT_EQ(shellSqlite({file, QStringLiteral("UPDATE CLIENTI SET COGNOME_RAGSOC = 'ètna' WHERE NOME = 'Uno'; "
                                              "INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME) VALUES ('Ùltimo', 'due'); "
                                              "INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME) VALUES ('zeta', 'tre'); "
                                              "DELETE FROM CLIENTI WHERE NOME = 'tre'; VACUUM; PRAGMA integrity_check;")}),
            QStringLiteral("ok"));
  // The dump reloaded into an empty file: the same rows, the same schema.
  QTemporaryDir altra;
  // Taken before the program opens the file again, so the copy carries keys that are still to be
  // folded and has to be put right by its own opening.
  const QString dump = shellSqlite({file, QStringLiteral(".dump")});
  EXPECT_EQ(shellSqlite({altra.filePath(db::Session::nomeFileArchivio())}, dump.toUtf8()), QString());
  // The original and the reloaded copy must pass the same checks.
  for (const QString& c : {cartella, altra.path()}) {
    db::Session r(QStringLiteral("ProvaRiaperta"));
    ASSERT_TRUE(r.openLocal(c, &e)) << e.toStdString();
    EXPECT_EQ(chiave(r, "Uno"), QStringLiteral("ÈTNA|UNO"));
    EXPECT_EQ(chiave(r, "due"), QStringLiteral("ÙLTIMO|DUE"));
    EXPECT_EQ(db::scalar(r, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 2);
    db::Table u;
    u.setSession(&r);
    u.setTableName(QStringLiteral("CLIENTI"));
    ASSERT_TRUE(u.setIndexName(QStringLiteral("NomeIndex")));
    ASSERT_TRUE(u.open(&e)) << e.toStdString();
    // "ÈT" is the beginning of ÈTNA, the folded form of the "ètna" written by the shell, so the
    // partial look-up needs the refreshed key.
    ASSERT_TRUE(u.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("ÈT")}, {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(u.value(QStringLiteral("NOME")).toString(), QStringLiteral("Uno"));
    ASSERT_TRUE(u.setRange(QStringLiteral("ùltimo")));
    EXPECT_EQ(u.recordCount(), 1);
  }
  // Nothing in the file calls a function of the program.
  const QString schema = shellSqlite({file, QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL")});
  // The comparison tells case apart, so both spellings are listed. The bracket keeps column names
  // such as MAIUSCOLO_NOME from matching.
  for (const char* f : {"MAIUSCOLO(", "upper(", "lower(", "UPPER(", "LOWER("}) EXPECT_FALSE(schema.contains(QLatin1String(f))) << f;
}

TEST(Dialetto, TabelleInMemoriaNelTestoSql) {
  const db::Dialect& pg = db::Dialect::forEngine(db::Engine::PostgreSQL);
  // The prefix is replaced whatever its case, but text inside quotes is data and stays as it is:
  // 'MEMORY.Y' comes through untouched.
  EXPECT_EQ(pg.translate(QStringLiteral("SELECT * FROM MEMORY.TMP_1 m WHERE m.X = 'MEMORY.Y' AND memory.z=1")),
            QStringLiteral("SELECT * FROM pg_temp.TMP_1 m WHERE m.X = 'MEMORY.Y' AND pg_temp.z=1"));
  const db::Dialect& lite = db::Dialect::forEngine(db::Engine::SQLite);
  // For SQLite the prefix is left alone, so the statement comes back unchanged.
  EXPECT_EQ(lite.translate(QStringLiteral("SELECT * FROM MEMORY.TMP_1")), QStringLiteral("SELECT * FROM MEMORY.TMP_1"));
}
