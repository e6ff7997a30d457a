// The rights of the program's users on the server, tried as a user tries them
// outside the program: a plain connection with his own role and password, and a
// statement on every table of the factory dictionary, as the table of rules in the
// code says (by privilege: the statements change no row).
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "support/Archivi.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

using archive::ScritturaTabella;

namespace {

class DirittiServer : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    if (!pg()) GTEST_SKIP() << "i ruoli degli utenti sono del server";
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    const QString origine = QStringLiteral(QUORLEN_SISTEMA_DB);
    ASSERT_TRUE(QFile::copy(origine, cartella.path() + QStringLiteral("/sistema.db")));
    ASSERT_TRUE(sistema.openFile(cartella.path() + QStringLiteral("/sistema.db")));
    shared::SystemPath = cartella.path();
    shared::RisponditoreMessaggi::attiva();
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema, file.path(), {}, false, &e), archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    ASSERT_TRUE(archive::LeggiDizionario(sistema, {}, &dizionario, &e)) << e.toStdString();
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio')")));
    for (const auto& [nome, permessi, admin] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {"VISTA", "1111111111111111", false},
             {"MODIFICA", "3333333333333333", false},
             {"TUTTO", "7777777777777777", false},
             {"PARCELLE", "1111111133111111", false},
             {"CAPO", "7777777777777777", true}}) {
      const QString login = QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(QCoreApplication::applicationPid());
      ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, UTENTI, LOGIN, PERMESSI, ISADMIN) "
                                                    "VALUES (?, 'SI', ?, ?, ?)"),
                                     {login, login, QLatin1String(permessi), admin}, &e))
          << e.toStdString();
      accessi.insert(QLatin1String(nome), login);
    }
    ASSERT_TRUE(archive::AssegnaArchivioServer(sessione(), &e)) << e.toStdString();
    for (const QString& login : std::as_const(accessi))
      ASSERT_TRUE(archive::CreaUtenteServer(sessione(), archivio->nome(), login, QStringLiteral("segreta"), 5, &e)) << e.toStdString();
  }
  void TearDown() override {
    utenti.clear();
    if (pg() && archivio && archivio->ok()) {
      std::unique_ptr<db::Session> admin = archivio->nuovaSessione(QStringLiteral("ProvaFineDiritti"));
      const QString db = archivio->nome();
      archivio.reset();
      for (const QString& login : std::as_const(accessi))
        admin->execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(login) + QLatin1Char('"'));
      for (const QString& r : archive::RuoliArchivioServer(db)) admin->execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    }
    shared::RisponditoreMessaggi::disattiva();
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }
  // The user's own plain connection.
  db::Session& come(const char* nome) {
    auto& s = utenti[QLatin1String(nome)];
    if (!s) {
      s = std::make_unique<db::Session>(QStringLiteral("Diritti") + QLatin1String(nome));
      db::ServerParams p = archivio->parametri();
      p.user = archive::NomeRuoloServer(accessi.value(QLatin1String(nome)));
      p.password = QStringLiteral("segreta");
      QString e;
      EXPECT_TRUE(s->openServer(p, &e)) << nome << ": " << e.toStdString();
    }
    return *s;
  }
  // Whether the server lets the statement through: refused means for want of a right.
  bool concesso(const char* nome, const QString& sql) {
    QSqlQuery q(come(nome).connection());
    if (q.exec(sql)) return true;
    EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501")) << nome << ": " << sql.toStdString() << ": "
                                                                         << q.lastError().text().toStdString();
    return false;
  }
  QString primaColonna(const QString& tabella) {
    return db::scalar(sessione(), QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' "
                                                 "AND table_name = lower(?) AND is_identity = 'NO' ORDER BY ordinal_position LIMIT 1"),
                      {tabella})
        .toString();
  }

  QTemporaryDir cartella, file;
  db::Session sistema{QStringLiteral("DirittiServerSistema")};
  QVector<db::TableDef> dizionario;
  QMap<QString, QString> accessi;  // the user's kind -> his login
  std::map<QString, std::unique_ptr<db::Session>> utenti;
};

}  // namespace

// Every table of the dictionary has its rule; the rule holds for every kind of user:
// at digit 1 of its rights nothing is written, at 3 rows are inserted and changed
// but none deleted, at 7 everything; the group's tables are every user's.
TEST_P(DirittiServer, OgniTabellaSecondoLaSuaRegola) {
  QStringList senzaRegola;
  for (const db::TableDef& t : dizionario) {
    const QString n = db::nomeSql(t.name);
    bool nota = false;
    for (const archive::RegolaTabella& r : archive::RegoleTabelleServer()) nota = nota || r.tabella == n;
    if (!nota) senzaRegola << n;
  }
  EXPECT_TRUE(senzaRegola.isEmpty()) << senzaRegola.join(QLatin1Char(' ')).toStdString();

  for (const db::TableDef& t : dizionario) {
    const QString n = db::nomeSql(t.name);
    if (n == QLatin1String("SOGGETTI") || n == QLatin1String("INTESTAZIONE")) continue;  // by columns and rows, below
    const archive::RegolaTabella r = archive::RegolaTabellaServer(n);
    const QString c = primaColonna(n);
    const QString inserisci = QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE false").arg(n);
    const QString cambia = QStringLiteral("UPDATE %1 SET %2 = %2 WHERE false").arg(n, c);
    const QString elimina = QStringLiteral("DELETE FROM %1 WHERE false").arg(n);
    SCOPED_TRACE(n.toStdString());
    EXPECT_TRUE(concesso("VISTA", QStringLiteral("SELECT COUNT(*) FROM ") + n));
    const bool gruppo = r.scrittura == ScritturaTabella::Gruppo;
    const bool diritti = r.scrittura == ScritturaTabella::Diritti;
    for (const QString& sql : {inserisci, cambia}) {
      EXPECT_EQ(concesso("VISTA", sql), gruppo) << sql.toStdString();
      EXPECT_EQ(concesso("MODIFICA", sql), gruppo || diritti) << sql.toStdString();
      EXPECT_EQ(concesso("TUTTO", sql), gruppo || diritti) << sql.toStdString();
    }
    EXPECT_EQ(concesso("VISTA", elimina), gruppo);
    EXPECT_EQ(concesso("MODIFICA", elimina), gruppo);
    EXPECT_EQ(concesso("TUTTO", elimina), gruppo || diritti);
    // Each right guards its own tables only.
    const bool diParcelle = r.diritti.contains(shared::FunzioneGestioneParcelle) || r.diritti.contains(shared::FunzioneGestioneContabilita);
    if (diritti) {
      EXPECT_EQ(concesso("PARCELLE", cambia), diParcelle);
    }
  }
}

// The studio's row and the users' rows: the letterhead is everyone's, the invoicing
// data the fee notes' right's, the studio's identity and its mail settings the
// administrators'; of his own row a view-only user changes his agenda settings, and
// nothing of anyone else's.
TEST_P(DirittiServer, IntestazioneERigheDegliUtenti) {
  const struct {
    const char* chi;
    const char* sql;
    bool concesso;
  } casi[] = {
      {"VISTA", "UPDATE INTESTAZIONE SET INTESTA2 = 'Via Roma 1'", true},
      {"VISTA", "UPDATE INTESTAZIONE SET IBAN = 'IT60X0542811101000000123456', PIVA = '01234567890'", false},
      {"VISTA", "UPDATE INTESTAZIONE SET IBAN = 'IT60X0542811101000000123456'", false},
      {"VISTA", "DELETE FROM TABELLAIVA", false},
      {"PARCELLE", "UPDATE INTESTAZIONE SET IBAN = 'IT60X0542811101000000123456'", true},
      {"PARCELLE", "UPDATE INTESTAZIONE SET PIVA = '01234567890'", false},
      {"TUTTO", "UPDATE INTESTAZIONE SET SERVERMAIL = 'smtp.example.com'", false},
      {"CAPO", "UPDATE INTESTAZIONE SET SERVERMAIL = 'smtp.example.com', PIVA = '01234567890'", true},
      {"VISTA", "UPDATE SOGGETTI SET ORALAVOROINI = '07:30' WHERE UTENTI = 'SI'", true},
      {"VISTA", "UPDATE SOGGETTI SET EMAIL1 = 'x@y.it' WHERE UTENTI = 'SI'", false},
      {"VISTA", "DELETE FROM SOGGETTI WHERE false", false},
      {"MODIFICA", "DELETE FROM SOGGETTI WHERE false", false},
      {"MODIFICA", "UPDATE SOGGETTI SET EMAIL1 = EMAIL1 WHERE false", true},
      {"TUTTO", "DELETE FROM SOGGETTI WHERE false", true},
  };
  for (const auto& c : casi) EXPECT_EQ(concesso(c.chi, QString::fromUtf8(c.sql)), c.concesso) << c.chi << ": " << c.sql;
  // The row filter: the view-only user's change reached his own row alone.
  const QString vista = accessi.value(QStringLiteral("VISTA"));
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE ORALAVOROINI = '07:30'")).toInt(), 1);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE ORALAVOROINI = '07:30'")).toString(), vista);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT INTESTA2 FROM INTESTAZIONE")).toString(), QStringLiteral("Via Roma 1"));
}

QUORLEN_SU_OGNI_MOTORE(DirittiServer);
