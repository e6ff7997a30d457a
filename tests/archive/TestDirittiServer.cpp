// The rights of the program's users on the server, tried as a user tries them
// outside the program: a plain connection with his own role and password, and a
// statement on every table of the factory dictionary, as the table of rules in the
// code says (by privilege: the statements change no row).
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "platform/db/Contatori.h"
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
    // Each user's own rows: the privileges are the group's, the rows filtered (below).
    const bool gruppo = r.scrittura == ScritturaTabella::Gruppo || r.scrittura == ScritturaTabella::Proprie;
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
      {"VISTA", "UPDATE PARAMETRI SET LASTANNOCONTABILE = 2018, BANCA2VISIBLE = true", true},
      {"VISTA", "UPDATE PARAMETRI SET ALIQUOTAIVA = 0", false},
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

// The counters: nobody but the administrators writes the two tables, yet a user
// takes the numbers of the series his rights write, through the archive's routine,
// and no other; a number drawn by one user is seen by the next.
TEST_P(DirittiServer, IContatoriPassanoPerLaRoutine) {
  const struct {
    const char* chi;
    const char* sql;
    bool concesso;
  } diretti[] = {
      {"VISTA", "UPDATE PROGRESSIVIANNUALI SET PARCELLE = 0", false},
      {"TUTTO", "UPDATE PROGRESSIVIANNUALI SET PARCELLE = 0", false},
      {"TUTTO", "UPDATE PROGRESSIVI SET SOGGETTI = 0", false},
      {"TUTTO", "INSERT INTO PROGRESSIVIANNUALI (ANNO) VALUES (1990)", false},
      {"CAPO", "UPDATE PROGRESSIVIANNUALI SET PARCELLE = PARCELLE WHERE false", true},
  };
  for (const auto& c : diretti) EXPECT_EQ(concesso(c.chi, QString::fromUtf8(c.sql)), c.concesso) << c.chi << ": " << c.sql;

  const struct {
    const char* chi;
    const char* campo;
    int anno;
    bool concesso;
  } serie[] = {
      {"VISTA", "PARCELLE", 2018, false}, {"VISTA", "SOGGETTI", 0, false},    {"PARCELLE", "PARCELLE", 2018, true},
      {"PARCELLE", "MOVIMENTI", 2018, true}, {"PARCELLE", "SOGGETTI", 0, false}, {"PARCELLE", "PROTOCOLLIOUT", 0, false},
      {"MODIFICA", "SOGGETTI", 0, true},  {"MODIFICA", "PROTOCOLLIOUT", 0, true}, {"MODIFICA", "FATTUREPA", 2018, true},
      {"CAPO", "PRATICHE", 0, true},      {"TUTTO", "ASSOCIATO", 0, false},
  };
  for (const auto& c : serie) {
    const QString campo = QLatin1String(c.campo);
    const qint64 prima =
        db::scalar(sessione(), QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 %3")
                                   .arg(campo, c.anno ? QStringLiteral("PROGRESSIVIANNUALI") : QStringLiteral("PROGRESSIVI"),
                                        c.anno ? QStringLiteral("WHERE ANNO = %1").arg(c.anno) : QString()))
            .toLongLong();
    QString e;
    const qint64 n = db::ProssimoNumero(come(c.chi), campo, c.anno, &e);
    EXPECT_EQ(n > 0, c.concesso) << c.chi << " " << c.campo << ": " << e.toStdString();
    if (c.concesso) EXPECT_EQ(n, prima + 1) << c.chi << " " << c.campo;
    else EXPECT_TRUE(e.contains(QStringLiteral("non è abilitato"))) << e.toStdString();
  }
  // Any user makes and locks a year's row, changing no counter; a field that is no
  // counter is refused by name.
  QString e;
  EXPECT_TRUE(db::BloccaAnnoContatori(come("VISTA"), 2031, &e)) << e.toStdString();
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2031")).toLongLong(), 0);
  for (const char* sql : {"SELECT quorlen_contatore('ANNO', 2018, 'imposta', 1)", "SELECT quorlen_contatore('PASSWORD', 0, 'imposta', 1)"}) {
    QSqlQuery q(come("CAPO").connection());
    EXPECT_FALSE(q.exec(QLatin1String(sql))) << sql;
    EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("22023")) << sql;
  }
}

// Each user's own rows: he changes his agenda, to-do list and layouts and nobody
// else's; the right to manage others' agendas writes theirs, a record's right the
// agenda rows tied to it; his mail is his alone, delivered to others by the routine
// with his own name as the sender's.
TEST_P(DirittiServer, RighePropieDiOgniUtente) {
  QMap<QString, qint64> codice;
  for (auto i = accessi.cbegin(); i != accessi.cend(); ++i)
    codice.insert(i.key(), db::scalar(sessione(), QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {i.value()}).toLongLong());
  for (const char* chi : {"VISTA", "CAPO"}) {
    const qint64 c = codice.value(QLatin1String(chi));
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, TIPOLINK) VALUES (?, 'da fare', 0)"), {c}));
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO SCHEDULER (RESOURCEID, CAPTION, TIPOLINK) VALUES (?, 'visita', 0)"), {c}));
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI) VALUES (1, ?, '1')"), {c}));
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO) VALUES (?, 0, 1, 'Posta in arrivo')"), {c}));
  }
  const QString vista = QString::number(codice.value(QStringLiteral("VISTA"))), capo = QString::number(codice.value(QStringLiteral("CAPO")));
  const auto righe = [&](const char* chi, const QString& sql) {
    QSqlQuery q(come(chi).connection());
    EXPECT_TRUE(q.exec(sql)) << chi << ": " << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.numRowsAffected();
  };
  // Changes reach the user's own rows alone, whatever the statement asks.
  EXPECT_EQ(righe("VISTA", QStringLiteral("UPDATE TODOLIST SET DESCRIZIONE = 'fatto'")), 1);
  EXPECT_EQ(righe("VISTA", QStringLiteral("UPDATE GRIDLAYOUT SET SETTAGGI = '0'")), 1);
  EXPECT_EQ(righe("VISTA", QStringLiteral("DELETE FROM SCHEDULER")), 1);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE RESOURCEID = ?"), {capo}).toInt(), 1);
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT DESCRIZIONE FROM TODOLIST WHERE IDUTENTE = ?"), {capo}).toString(),
            QStringLiteral("da fare"));
  // Every agenda is read; mail only by its owner.
  EXPECT_EQ(db::scalar(come("VISTA"), QStringLiteral("SELECT COUNT(*) FROM TODOLIST")).toInt(), 2);
  EXPECT_EQ(db::scalar(come("VISTA"), QStringLiteral("SELECT COUNT(*) FROM POSTA")).toInt(), 1);

  const struct {
    const char* chi;
    QString sql;
    bool concesso;
  } casi[] = {
      {"VISTA", QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK) VALUES (%1, 0)").arg(vista), true},
      {"VISTA", QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK) VALUES (%1, 0)").arg(capo), false},
      {"VISTA", QStringLiteral("UPDATE TODOLIST SET IDUTENTE = %1 WHERE IDUTENTE = %2").arg(capo, vista), false},
      {"VISTA", QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE) VALUES (2, %1)").arg(capo), false},
      {"VISTA", QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO) VALUES (%1, 0, 8)").arg(capo), false},
      // Right 14: the other users' agendas.
      {"MODIFICA", QStringLiteral("INSERT INTO SCHEDULER (RESOURCEID, TIPOLINK) VALUES (%1, 0)").arg(capo), true},
      {"MODIFICA", QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE) VALUES (3, %1)").arg(capo), false},
      // A fee note's residue goes with the fee notes' right, a practice's step with the practices'.
      {"PARCELLE", QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK, IDLINK) VALUES (%1, 12, 1)").arg(capo), true},
      {"PARCELLE", QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, TIPOLINK, IDLINK) VALUES (%1, 6, 1)").arg(capo), false},
      {"CAPO", QStringLiteral("UPDATE POSTA SET OGGETTO = OGGETTO WHERE IDUTENTE = %1").arg(vista), true},
  };
  for (const auto& c : casi) EXPECT_EQ(concesso(c.chi, c.sql), c.concesso) << c.chi << ": " << c.sql.toStdString();

  QString e;
  EXPECT_TRUE(db::scalar(come("VISTA"),
                         QStringLiteral("SELECT quorlen_consegna_posta(?, 'Riunione', 'CAPO', 'CAPO', CURRENT_DATE, LOCALTIME, 'alle 10')"),
                         {codice.value(QStringLiteral("CAPO"))}, &e)
                  .toLongLong() > 0)
      << e.toStdString();
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT MITTENTE FROM POSTA WHERE TIPO = 8 AND IDUTENTE = ?"), {capo}).toString(),
            accessi.value(QStringLiteral("VISTA")));
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT NUMMSGDALEGGERE FROM POSTA WHERE TIPO = 1 AND IDUTENTE = ?"), {capo}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(DirittiServer);
