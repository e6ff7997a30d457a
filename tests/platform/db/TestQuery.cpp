/*
 * Runs SQL through db::Query and the session against a real database and checks what comes back:
 * rows, new keys, column details and error texts. Each test starts from a newly created CLIENTI
 * table and fills in its own rows. A query takes its text, then its values, then exec for a change
 * or open for a result, which is read from the current row with value and next until eof. Several
 * tests reuse a text or a Query object on purpose, because statements are kept and shared within
 * the session.
 */
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/Archivi.h"
#include "Campione.h"

#include <gtest/gtest.h>

namespace {

class Interrogazione : public testsupport::ProvaSuMotore {
 protected:
  // The base set-up comes first because it provides the session. A fatal assertion or a skip there
  // ends only the base function, so its outcome is checked before the table is created.
  void SetUp() override {
    ProvaSuMotore::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(sessione().createTable(tabellaCampione()));
  }
};

// An insert into a table without an automatic key must not disturb the transaction
// it runs in (PostgreSQL aborts a transaction on any failed statement).
TEST_P(Interrogazione, InserimentoSenzaChiaveNellaTransazione) {
  ASSERT_TRUE(sessione().execute(QStringLiteral("CREATE TABLE SENZACHIAVE (A INTEGER)")));
  {
    db::Transaction t(sessione(), QStringLiteral("prova"));
    ASSERT_TRUE(t.ok());
    db::Query q(&sessione());
    q.setSql(QStringLiteral("INSERT INTO SENZACHIAVE (A) VALUES (?)"));
    q.addBind(1);
    QString e;
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    // The same Query object takes a new text, and the old value 1 is cleared so that the single
    // placeholder receives "Dopo". This insert succeeds only if the previous one left the
    // transaction usable.
    q.setSql(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC) VALUES (?)"));
    q.clearBinds();
    q.addBind(QStringLiteral("Dopo"));
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
  }
  // Counted after the transaction's block has closed, so a count of 1 in each table shows that
  // both inserts were committed.
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM SENZACHIAVE")).toLongLong(), 1);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(), 1);
}

TEST_P(Interrogazione, ParametriRigheEChiaviNuove) {
  db::Query q(&sessione());
  q.setSql(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, ANNO) VALUES (:nome, :anno) RETURNING IDUNICO"));
  for (int i = 1; i <= 3; ++i) {
    // A name is accepted with or without its leading colon. The apostrophe would end a literal
    // early if the value were pasted into the text instead of bound.
    q.bind(QStringLiteral("nome"), QStringLiteral("O'Brien %1").arg(i));
    q.bind(QStringLiteral(":anno"), 2000 + i);
    QString e;
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    // The table is new, so its automatic keys run 1, 2, 3 in step with the loop.
    EXPECT_EQ(q.lastInsertId().toLongLong(), i);
  }
  db::Query u(&sessione());
  u.setSql(QStringLiteral("UPDATE CLIENTI SET ATTIVO = ? WHERE ANNO > ?"));
  u.addBind(true);
  u.addBind(2001);
  ASSERT_TRUE(u.exec());
  // The years stored are 2001, 2002 and 2003; the strict comparison with 2001 leaves two rows.
  EXPECT_EQ(u.rowsAffected(), 2);

  db::Query s(&sessione());
  s.setSql(QStringLiteral("SELECT IDUNICO, COGNOME_RAGSOC AS NOMINATIVO, ATTIVO FROM CLIENTI WHERE ATTIVO = ? ORDER BY IDUNICO"));
  s.addBind(true);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.fieldNames(), (QStringList{"IDUNICO", "NOMINATIVO", "ATTIVO"}));
  QStringList nomi;
  // Looks the column up by its alias in lower case, although fieldNames reports it in capitals.
  for (; !s.eof(); s.next()) nomi << s.value(QStringLiteral("nominativo")).toString();
  EXPECT_EQ(nomi, (QStringList{"O'Brien 2", "O'Brien 3"}));
  EXPECT_FALSE(s.next());
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE COGNOME_RAGSOC LIKE ?"),
                       {QStringLiteral("O'%")})
                .toLongLong(),
            3);
  // No row has key 99, so scalar gives an invalid QVariant, which a caller can tell apart from a
  // stored zero.
  EXPECT_FALSE(db::scalar(sessione(), QStringLiteral("SELECT ANNO FROM CLIENTI WHERE IDUNICO = 99")).isValid());

  db::Query sola(&sessione());
  sola.setReadOnly(true);
  sola.setSql(QStringLiteral("DELETE FROM CLIENTI"));
  EXPECT_FALSE(sola.exec());
  QString e;
  db::Query errata(&sessione());
  errata.setSql(QStringLiteral("SELECT NONESISTE FROM CLIENTI"));
  EXPECT_FALSE(errata.open(&e));
  EXPECT_FALSE(e.isEmpty());
}

TEST_P(Interrogazione, ParteDiDataNelDialetto) {
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (NASCITA) VALUES (?)"), {QDate(2019, 3, 7)}));
  const db::Dialect& d = sessione().dialect();
  db::Query q(&sessione());
  // The dialect supplies each date expression as SQL text, so the same query works on each engine.
  // Month 3 and day 7 differ, so swapping them would fail the test.
  q.setSql(QStringLiteral("SELECT %1, %2, %3 FROM CLIENTI").arg(d.year("NASCITA"), d.month("NASCITA"), d.day("NASCITA")));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toLongLong(), 2019);
  EXPECT_EQ(q.value(1).toLongLong(), 3);
  EXPECT_EQ(q.value(2).toLongLong(), 7);
}

// A query opened again with other values reuses its statement; a table made again
// under it, or a different text, still gives the right rows. first() runs it again
// when the cursor has moved on.
TEST_P(Interrogazione, RiapertaConAltriValoriEDallaPrimaRiga) {
  for (int anno : {2019, 2019, 2020})
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (?)"), {anno}));
  db::Query q(&sessione());
  q.setSql(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE ANNO = ?"));
  // The rows inserted above give two for 2019, one for 2020 and none for 2021. The values are
  // cleared on each turn because addBind adds to those already there.
  for (const auto& [anno, righe] : QList<QPair<int, int>>{{2019, 2}, {2020, 1}, {2021, 0}}) {
    q.clearBinds();
    q.addBind(anno);
    QString e;
    ASSERT_TRUE(q.open(&e)) << e.toStdString();
    EXPECT_EQ(q.value(0).toLongLong(), righe) << anno;
  }
  q.close();  // an open result holds the table on SQLite
  ASSERT_TRUE(sessione().dropTable(QStringLiteral("CLIENTI")));
  ASSERT_TRUE(sessione().createTable(tabellaCampione()));
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (2021)")));
  q.clearBinds();
  q.addBind(2021);
  QString e;
  // Before the table was made again this text counted 0 for 2021; now the new table holds one such
  // row, so rows or a count left from the old one would show.
  ASSERT_TRUE(q.open(&e)) << e.toStdString();
  EXPECT_EQ(q.value(0).toLongLong(), 1);

  q.setSql(QStringLiteral("SELECT ANNO FROM CLIENTI ORDER BY ANNO"));
  q.clearBinds();
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (2022)")));
  ASSERT_TRUE(q.open());
  // Moves from 2021 to 2022, so the first() below has to go back to a row already passed.
  q.next();
  EXPECT_EQ(q.value(0).toLongLong(), 2022);
  ASSERT_TRUE(q.first());
  EXPECT_EQ(q.value(0).toLongLong(), 2021);
}

// Queries of one text share the session's prepared statements only when one is done:
// a result still being read is never taken over by a second query, and a statement
// kept across a table made again reads the new table's columns.
TEST_P(Interrogazione, StessoTestoTraQueryDiverse) {
  for (int anno : {2019, 2019, 2020})
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (ANNO) VALUES (?)"), {anno}));
  const QString testo = QStringLiteral("SELECT ANNO FROM CLIENTI WHERE ANNO >= ? ORDER BY ANNO");
  // Reads from wherever the cursor stands to the end, without reopening, so the result depends on
  // how far the query was read before.
  auto anni = [&](db::Query& q) {
    QList<qint64> out;
    for (; !q.eof(); q.next()) out << q.value(0).toLongLong();
    return out;
  };
  {
    db::Query a(&sessione());
    a.setSql(testo);
    a.addBind(2019);
    ASSERT_TRUE(a.open());
    EXPECT_EQ(a.value(0).toLongLong(), 2019);
    // Leaves the first query on the second 2019 row, with 2020 still to come, while the other one
    // opens the same text with 2020.
    a.next();
    db::Query b(&sessione());
    b.setSql(testo);
    b.addBind(2020);
    ASSERT_TRUE(b.open());
    EXPECT_EQ(anni(b), QList<qint64>{2020});
    EXPECT_EQ(anni(a), (QList<qint64>{2019, 2020}));
  }
  // Both earlier queries are gone by now, and each turn destroys its own, so the second turn opens
  // a text whose previous user has finished.
  for (int volta = 0; volta < 2; ++volta) {
    db::Query c(&sessione());
    c.setSql(testo);
    c.addBind(2000);
    ASSERT_TRUE(c.open());
    EXPECT_EQ(anni(c), (QList<qint64>{2019, 2019, 2020})) << volta;
  }
  // The star keeps the text identical while the table's columns change from A alone to A and B.
  const QString tutto = QStringLiteral("SELECT * FROM RIFATTA");
  ASSERT_TRUE(sessione().execute(QStringLiteral("CREATE TABLE RIFATTA (A INTEGER)")));
  {
    // The inner block destroys this query before the DROP, so no open result holds the table.
    db::Query q(&sessione());
    q.setSql(tutto);
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.fieldNames(), QStringList{QStringLiteral("A")});
  }
  ASSERT_TRUE(sessione().execute(QStringLiteral("DROP TABLE RIFATTA")));
  ASSERT_TRUE(sessione().execute(QStringLiteral("CREATE TABLE RIFATTA (A INTEGER, B VARCHAR(10))")));
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO RIFATTA (A, B) VALUES (1, 'uno')")));
  db::Query q(&sessione());
  q.setSql(tutto);
  QString e;
  ASSERT_TRUE(q.open(&e)) << e.toStdString();
  EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("uno"));
}

// Texts read row after row: a repeated one, one that differs in its last letter or
// only in an accent, an empty one, a NULL and a long one all come back as stored.
TEST_P(Interrogazione, TestiRipetutiRigaDopoRiga) {
  const QString lungo = QStringLiteral("una città di nome molto più lungo del solito, ripetuto");
  const QList<QVariant> citta{QStringLiteral("FORLI"), QStringLiteral("FORLI"), QStringLiteral("FORLÌ"), QStringLiteral("FORLA"),
                              QString(QLatin1String("")), QVariant(), lungo, lungo, QStringLiteral("FORLA")};
  // One insert per value makes the automatic keys follow the list, and ORDER BY IDUNICO then
  // returns the rows in the same order.
  for (const QVariant& c : citta) ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC) VALUES (?)"), {c}));
  db::Query q(&sessione());
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC FROM CLIENTI ORDER BY IDUNICO"));
  ASSERT_TRUE(q.open());
  QList<QVariant> letti;
  for (; !q.eof(); q.next()) letti << q.value(0);
  ASSERT_EQ(letti.size(), citta.size());
  for (int i = 0; i < citta.size(); ++i) {
    // Nullness needs its own check: QString treats a null and an empty string as equal, so the
    // comparison below would pass if NULL came back as "".
    EXPECT_EQ(letti.at(i).toString().isNull(), citta.at(i).isNull()) << i;
    EXPECT_EQ(letti.at(i).toString(), citta.at(i).toString()) << i;
  }
}

// A result column keeps the decimals its table declares for an amount.
TEST_P(Interrogazione, DecimaliDichiaratiNelleColonne) {
  db::TableDef t;
  t.name = QStringLiteral("IMPORTI");
  t.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},
              {QStringLiteral("TOTALE"), QLatin1Char('#'), 2},
              {QStringLiteral("ALIQUOTA"), QLatin1Char('#'), 3}};
  ASSERT_TRUE(sessione().createTable(t));
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO IMPORTI (TOTALE, ALIQUOTA) VALUES (1234.5, 0.22)")));
  db::Query q(&sessione());
  // TOTALE is qualified by the table's alias and ALIQUOTA is not; both must still lead to the
  // decimals declared for them, 2 and 3.
  q.setSql(QStringLiteral("SELECT I.TOTALE, ALIQUOTA, TOTALE * 2 AS DOPPIO FROM IMPORTI I"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.fieldType(0), QLatin1Char('#'));
  EXPECT_EQ(q.fieldSize(0), 2);
  EXPECT_EQ(q.fieldSize(1), 3);
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1234.5);
}

// A text longer than its field is refused alike on both engines, in Italian, naming
// the field: bound by position or name, or written as a literal; what fits is written.
TEST_P(Interrogazione, TestoOltreLaLarghezzaRifiutatoSuEntrambiIMotori) {
  // One character more than the 40 that tabellaCampione gives NOME, which is where both numbers in
  // the expected message come from.
  const QString lungo(41, QLatin1Char('x'));
  const QString atteso = QStringLiteral("Il testo del campo NOME supera la lunghezza del campo (40 caratteri, il testo ne ha 41).");
  struct Caso {
    const char* nome;
    QString sql;
    QVariantList valori;
  };
  // NOME is the second column in the first case and the second placeholder in the update, so the
  // value has to be matched to its own field for the message to name the right one.
  const QList<Caso> casi{
      {"inserimento con ?", QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME) VALUES (?, ?)"), {QStringLiteral("A"), lungo}},
      {"inserimento con letterale", QStringLiteral("INSERT INTO CLIENTI (NOME, ANNO) VALUES ('%1', 1)").arg(lungo), {}},
      {"modifica con ?", QStringLiteral("UPDATE CLIENTI SET ANNO = ?, NOME = ? WHERE IDUNICO > ?"), {1, lungo, 0}},
  };
  // This row gives the updates something to match, since its key is above 0, and its short text
  // later shows whether a refused update changed anything.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (NOME) VALUES (?)"), {QStringLiteral("Breve")}));
  for (const Caso& c : casi) {
    QString e;
    EXPECT_FALSE(sessione().execute(c.sql, c.valori, &e)) << c.nome;
    EXPECT_EQ(e, atteso) << c.nome;
    db::Query q(&sessione());
    // Each case runs again through a Query, so the session's execute and exec must refuse it with
    // the same words.
    q.setSql(c.sql);
    for (const QVariant& v : c.valori) q.addBind(v);
    EXPECT_FALSE(q.exec(&e)) << c.nome;
    EXPECT_EQ(e, atteso) << c.nome;
  }
  db::Query n(&sessione());
  n.setSql(QStringLiteral("UPDATE CLIENTI SET NOME = :nome"));
  n.bind(QStringLiteral("nome"), lungo);
  QString e;
  EXPECT_FALSE(n.exec(&e));
  EXPECT_EQ(e, atteso);
  // Still "Breve" and still one row: the refused updates altered nothing and the refused inserts
  // added nothing.
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT NOME FROM CLIENTI")).toString(), QStringLiteral("Breve"));
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(), 1);
  // Exactly the width is written, a doubled quote in a literal counting once.
  const QString giusto = QStringLiteral("UPDATE CLIENTI SET NOME = '%1''x'").arg(QString(38, QLatin1Char('y')));
  // Between the outer quotes stand 38 y, two quotes and an x, 41 characters as written but 40 as
  // stored, so counting the raw literal would wrongly refuse it.
  ASSERT_TRUE(sessione().execute(giusto, {}, &e)) << e.toStdString();
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT NOME FROM CLIENTI")).toString().size(), 40);
}

// TEST_P bodies run only when their suite is instantiated with parameters, so the fixture needs
// this line.
QUORLEN_SU_OGNI_MOTORE(Interrogazione);

}  // namespace
