#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/Archivi.h"
#include "Campione.h"

#include <gtest/gtest.h>

namespace {

class Interrogazione : public testsupport::ProvaSuMotore {
 protected:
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
    q.setSql(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC) VALUES (?)"));
    q.clearBinds();
    q.addBind(QStringLiteral("Dopo"));
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
  }
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM SENZACHIAVE")).toLongLong(), 1);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toLongLong(), 1);
}

TEST_P(Interrogazione, ParametriRigheEChiaviNuove) {
  db::Query q(&sessione());
  q.setSql(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, ANNO) VALUES (:nome, :anno) RETURNING IDUNICO"));
  for (int i = 1; i <= 3; ++i) {
    q.bind(QStringLiteral("nome"), QStringLiteral("O'Brien %1").arg(i));
    q.bind(QStringLiteral(":anno"), 2000 + i);
    QString e;
    ASSERT_TRUE(q.exec(&e)) << e.toStdString();
    EXPECT_EQ(q.lastInsertId().toLongLong(), i);
  }
  db::Query u(&sessione());
  u.setSql(QStringLiteral("UPDATE CLIENTI SET ATTIVO = ? WHERE ANNO > ?"));
  u.addBind(true);
  u.addBind(2001);
  ASSERT_TRUE(u.exec());
  EXPECT_EQ(u.rowsAffected(), 2);

  db::Query s(&sessione());
  s.setSql(QStringLiteral("SELECT IDUNICO, COGNOME_RAGSOC AS NOMINATIVO, ATTIVO FROM CLIENTI WHERE ATTIVO = ? ORDER BY IDUNICO"));
  s.addBind(true);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.fieldNames(), (QStringList{"IDUNICO", "NOMINATIVO", "ATTIVO"}));
  QStringList nomi;
  for (; !s.eof(); s.next()) nomi << s.value(QStringLiteral("nominativo")).toString();
  EXPECT_EQ(nomi, (QStringList{"O'Brien 2", "O'Brien 3"}));
  EXPECT_FALSE(s.next());
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE COGNOME_RAGSOC LIKE ?"),
                       {QStringLiteral("O'%")})
                .toLongLong(),
            3);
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
  q.setSql(QStringLiteral("SELECT %1, %2, %3 FROM CLIENTI").arg(d.year("NASCITA"), d.month("NASCITA"), d.day("NASCITA")));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toLongLong(), 2019);
  EXPECT_EQ(q.value(1).toLongLong(), 3);
  EXPECT_EQ(q.value(2).toLongLong(), 7);
}

QUORLEN_SU_OGNI_MOTORE(Interrogazione);

}  // namespace
