// Print models on a server archive, made by one of its users: the archive gives its
// users no right to create tables, so its routines make, rename and drop the model
// tables as the owner, for model tables only.
#include "archive/ConnessioniServer.h"
#include "platform/db/Query.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace printing;

namespace {

class ModelliServer : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    if (!pg()) GTEST_SKIP() << "le tabelle dei modelli si creano per conto degli utenti solo sul server";
    // As the program's start-up registers it: the routines take the models' structure from it.
    definizione = std::exchange(shared::ServiziAree::stampe().definizioneModello, DefinizioneModello);
    crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
    // Viewing rights only: the model management asks none.
    login = QStringLiteral("MODELLI_%1").arg(QCoreApplication::applicationPid());
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, UTENTI, LOGIN, PERMESSI, ISADMIN) VALUES (?, 'SI', ?, ?, ?)"),
           {login, login, QStringLiteral("1111111111111111"), false});
    QString e;
    ASSERT_TRUE(archive::AssegnaArchivioServer(dati(), &e)) << e.toStdString();
    ASSERT_TRUE(archive::CreaUtenteServer(dati(), dati().database(), login, QStringLiteral("segreta"), 5, &e)) << e.toStdString();
    db::ServerParams p = dati().serverParams();
    p.user = archive::NomeRuoloServer(login);
    p.password = QStringLiteral("segreta");
    ASSERT_TRUE(utente.openServer(p, &e)) << e.toStdString();
  }
  void TearDown() override {
    utente.close();
    if (pg()) {
      shared::ServiziAree::stampe().definizioneModello = definizione;
      const QString database = dati().database();
      dati().execute(QStringLiteral("DROP OWNED BY \"") + archive::NomeRuoloServer(login) + QLatin1Char('"'));
      dati().execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(login) + QLatin1Char('"'));
      for (const QString& r : archive::RuoliArchivioServer(database)) {
        dati().execute(QStringLiteral("DROP OWNED BY \"") + r + QLatin1Char('"'));
        dati().execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
      }
    }
    ProvaArchivio::TearDown();
  }
  int righe(db::Session& s, const QString& tabella) {
    return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
  }
  // The server's code of the refusal of a statement the user sends, empty when it passes.
  QString rifiuto(const QString& sql) {
    QSqlQuery q(utente.connection());
    return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
  }

  QString login;
  db::Session utente{QStringLiteral("UtenteModelli")};
  std::function<db::TableDef(const QString&)> definizione;
};

TEST_P(ModelliServer, LUtenteCreaCopiaRinominaReimpostaEdEliminaIModelli) {
  // Without the routines the user could not make one: the schema is the owner's.
  EXPECT_EQ(rifiuto(QStringLiteral("CREATE TABLE _PROVA (IDUNICO INTEGER)")), QStringLiteral("42501"));

  QString e;
  ASSERT_TRUE(NuovoModello(utente, sistemaSessione(), TipoModello::Parcella, QStringLiteral("Nuovo modello"), &e)) << e.toStdString();
  const int fabbrica = righe(sistemaSessione(), QStringLiteral("MODELLOBASEPARCELLA"));
  ASSERT_GT(fabbrica, 0);
  EXPECT_EQ(righe(utente, QStringLiteral("_NUOVO_MODELLO")), fabbrica);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = '_nuovo_modello'")).toString(),
            archive::ProprietarioArchivioServer(dati().database()));
  EXPECT_FALSE(NuovoModello(utente, sistemaSessione(), TipoModello::Parcella, QStringLiteral("nuovo modello"), &e));
  EXPECT_EQ(e, QStringLiteral("Il modello NUOVO MODELLO è già esistente. Impossibile continuare."));

  ASSERT_TRUE(DuplicaModello(utente, TipoModello::Parcella, QStringLiteral("NUOVO MODELLO"), QStringLiteral("a/b"), &e)) << e.toStdString();
  EXPECT_EQ(righe(utente, QStringLiteral("_A_B")), fabbrica);
  // The designer writes the copy's rows: the user may, and the counter goes past the copied keys.
  ASSERT_TRUE(utente.execute(QStringLiteral("INSERT INTO _A_B (PADRE, TIPO) VALUES (-1, 2)"), {}, &e)) << e.toStdString();
  EXPECT_EQ(righe(utente, QStringLiteral("_A_B")), fabbrica + 1);
  ASSERT_TRUE(NuovoModello(utente, sistemaSessione(), TipoModello::Copertina, QStringLiteral("^Standard"), &e)) << e.toStdString();
  EXPECT_EQ(righe(utente, QStringLiteral("COP_STANDARD")), righe(sistemaSessione(), QStringLiteral("MODELLOBASECOPERTINA")));

  ASSERT_TRUE(RinominaModello(utente, TipoModello::Parcella, QStringLiteral("A B"), QStringLiteral("Standard"), &e)) << e.toStdString();
  EXPECT_EQ(righe(utente, QStringLiteral("_STANDARD")), fabbrica + 1);
  EXPECT_EQ(ElencoModelli(utente, TipoModello::Parcella), (QStringList{QStringLiteral("NUOVO MODELLO"), QStringLiteral("STANDARD")}));
  EXPECT_EQ(ElencoModelli(utente, TipoModello::Copertina), QStringList{QStringLiteral("STANDARD")});
  // The catalogue follows the table: the model's 47 fields under its new name, none under the old.
  const int campi = int(DefinizioneModello(QStringLiteral("_X")).fields.size());
  EXPECT_EQ(campi, 47);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM DB_CAMPI WHERE TABELLA = '_STANDARD'")).toInt(), campi);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM DB_CAMPI WHERE TABELLA = '_A_B'")).toInt(), 0);

  // The factory rows again, through a drop and a new table.
  ASSERT_TRUE(ReimpostaModello(utente, sistemaSessione(), QStringLiteral("STANDARD"), {}, &e)) << e.toStdString();
  EXPECT_EQ(righe(utente, QStringLiteral("_STANDARD")),
            db::scalar(sistemaSessione(), QStringLiteral("SELECT COUNT(*) FROM MODELLIPARCELLE WHERE NOMEMODELLO = 'STANDARD'")).toInt());

  ASSERT_TRUE(EliminaModello(utente, TipoModello::Parcella, QStringLiteral("NUOVO MODELLO"), &e)) << e.toStdString();
  ASSERT_TRUE(EliminaModello(utente, TipoModello::Copertina, QStringLiteral("STANDARD"), &e)) << e.toStdString();
  EXPECT_EQ(ElencoModelli(utente, TipoModello::Parcella), QStringList{QStringLiteral("STANDARD")});
  EXPECT_TRUE(ElencoModelli(utente, TipoModello::Copertina).isEmpty());
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM DB_CAMPI WHERE TABELLA = '_NUOVO_MODELLO'")).toInt(), 0);
}

TEST_P(ModelliServer, LeRoutineToccanoSoloTabelleDiModelli) {
  QString e;
  ASSERT_TRUE(NuovoModello(utente, sistemaSessione(), TipoModello::Parcella, QStringLiteral("Standard"), &e)) << e.toStdString();
  // A table of the owner's whose name looks like a model's, but has none of a model's columns.
  ASSERT_TRUE(dati().execute(QStringLiteral("CREATE TABLE _FALSO (CODICE INTEGER)"), {}, &e)) << e.toStdString();
  ASSERT_TRUE(archive::AssegnaArchivioServer(dati(), &e)) << e.toStdString();
  struct Caso {
    const char* sql;
    const char* codice;  // the server's refusal
  };
  for (const Caso& c : {
           // Names outside the models' rule, whatever they carry.
           Caso{"SELECT public.quorlen_crea_modello('_x\"; DROP TABLE soggetti; --')", "22023"},
           Caso{"SELECT public.quorlen_crea_modello('_x\" (a int); DROP TABLE soggetti; --')", "22023"},
           Caso{"SELECT public.quorlen_crea_modello('tmp_1__standard')", "22023"},
           Caso{"SELECT public.quorlen_crea_modello('_')", "22023"},
           Caso{"SELECT public.quorlen_crea_modello('_standard')", "42P07"},
           Caso{"SELECT public.quorlen_elimina_modello('soggetti')", "22023"},
           Caso{"SELECT public.quorlen_elimina_modello('db_campi')", "22023"},
           Caso{"SELECT public.quorlen_elimina_modello('_standard; DROP TABLE soggetti')", "22023"},
           Caso{"SELECT public.quorlen_elimina_modello('_falso')", "42501"},
           Caso{"SELECT public.quorlen_elimina_modello('_manca')", "42501"},
           Caso{"SELECT public.quorlen_rinomina_modello('soggetti', '_soggetti')", "22023"},
           Caso{"SELECT public.quorlen_rinomina_modello('_falso', '_vero')", "42501"},
           Caso{"SELECT public.quorlen_rinomina_modello('_standard', 'soggetti')", "22023"},
           // A fee-note model does not become a cover.
           Caso{"SELECT public.quorlen_rinomina_modello('_standard', 'cop_standard')", "22023"},
           // The check of names is no routine of the users'.
           Caso{"SELECT public.quorlen_nome_modello('_standard', true)", "42501"},
       })
    EXPECT_EQ(rifiuto(QString::fromLatin1(c.sql)), QString::fromLatin1(c.codice)) << c.sql;
  for (const char* t : {"soggetti", "db_campi", "_falso", "_standard"})
    EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public' AND tablename = ?"),
                         {QString::fromLatin1(t)})
                  .toInt(),
              1)
        << t;
  EXPECT_EQ(ElencoModelli(utente, TipoModello::Parcella), (QStringList{QStringLiteral("FALSO"), QStringLiteral("STANDARD")}));
}

QUORLEN_SU_OGNI_MOTORE(ModelliServer);

}  // namespace
