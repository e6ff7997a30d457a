#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "archive/Ristruttura.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {
// The factory dictionary as the build lays it out, on a copy of its own.
class DizionarioCompleto : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    const QString origine = QStringLiteral(QUORLEN_SISTEMA_DB);
    ASSERT_TRUE(QFile::exists(origine)) << "tabelle di sistema non costruite: " << origine.toStdString();
    ASSERT_TRUE(QFile::copy(origine, cartella.path() + QStringLiteral("/sistema.db")));
    ASSERT_TRUE(sistema.openFile(cartella.path() + QStringLiteral("/sistema.db")));
    shared::SystemPath = cartella.path();
    shared::RisponditoreMessaggi::attiva();
  }
  void TearDown() override {
    shared::RisponditoreMessaggi::disattiva();
    shared::SystemPath.clear();
    ProvaSuMotore::TearDown();
  }
  QTemporaryDir cartella, file;
  db::Session sistema{QStringLiteral("DizionarioCompleto")};
};
}  // namespace

TEST_P(DizionarioCompleto, ArchivioInteroEAggiornamentoSenzaDifferenze) {
  QString e;
  ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema, file.path(), {}, false, &e), archive::EsitoCreazione::Eseguita)
      << e.toStdString();
  QVector<db::TableDef> diz;
  ASSERT_TRUE(archive::LeggiDizionario(sistema, {}, &diz, &e));
  EXPECT_GT(diz.size(), 50);
  for (const db::TableDef& t : diz) {
    db::TableDef fatta;
    ASSERT_TRUE(sessione().describeTable(t.name, &fatta, &e)) << t.name.toStdString() << ": " << e.toStdString();
    EXPECT_FALSE(archive::CampiDiversi(fatta, t)) << t.name.toStdString();
    EXPECT_FALSE(archive::IndiciDiversi(fatta, t)) << t.name.toStdString();
  }
  for (const auto& [tabella, righe] : std::initializer_list<std::pair<const char*, int>>{
           {"GRUPPI", 7}, {"RISORSE", 3}, {"LABEL", 1}, {"PARAMETRI", 1}, {"TABELLAIVA", 10}, {"ONERISUPERFICI", 1},
           {"IMPOSTAZIONI", 1}, {"PRIMANOTABANCHE", 5}, {"SOTTOSTATI", 4}, {"PROGRESSIVI", 1}, {"PROGRESSIVIANNUALI", 1}}) {
    if (!sessione().tableExists(QLatin1String(tabella))) continue;
    EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)).toInt(), righe) << tabella;
  }
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.01")));

  // Just created, the archive matches the dictionary: the upgrade rebuilds nothing.
  QStringList nomi;
  ASSERT_TRUE(archive::NomiTabelleDizionario(sistema, &nomi));
  for (const QString& n : nomi) {
    EXPECT_EQ(archive::RistrutturaTabella(sessione(), sistema, n), -1) << n.toStdString();
    EXPECT_EQ(archive::VerificaIndiciTabella(sessione(), sistema, n), -1) << n.toStdString();
  }
}

// Each table's fields come in the order the dictionary gives them, whatever order
// the rows were stored in. The factory rows are nearly in order already, so the test
// adds one (not in the factory data) stored last and placed first.
TEST_P(DizionarioCompleto, CampiNellOrdineDelDizionario) {
  QString e;
  ASSERT_TRUE(sistema.execute(QStringLiteral("INSERT INTO TABELLE (NOMETABELLA, NOMECAMPO, ORDINE, TIPOCAMPODAT, SIZE, "
                                             "DATATABLE) VALUES ('SOGGETTI', 'PRIMODIPROVA', -1, 'A', 10, ?)"),
                              {true}, &e))
      << e.toStdString();
  QVector<db::TableDef> diz;
  ASSERT_TRUE(archive::LeggiDizionario(sistema, {}, &diz, &e)) << e.toStdString();
  ASSERT_GT(diz.size(), 50);
  for (const db::TableDef& t : diz) {
    db::Query q(&sistema);
    q.setSql(QStringLiteral("SELECT NOMECAMPO FROM TABELLE WHERE DATATABLE = ? AND UPPER(TRIM(NOMETABELLA)) = ? "
                            "ORDER BY ORDINE, IDUNICO"));
    q.addBind(true);
    q.addBind(t.name.toUpper());
    ASSERT_TRUE(q.open(&e)) << e.toStdString();
    QStringList attesi, letti;
    for (; !q.eof(); q.next()) attesi << q.value(0).toString().trimmed();
    for (const db::FieldDef& f : t.fields) letti << f.name;
    EXPECT_EQ(letti, attesi) << t.name.toStdString();
  }
  const auto soggetti = std::find_if(diz.cbegin(), diz.cend(), [](const db::TableDef& t) { return t.name == QLatin1String("SOGGETTI"); });
  ASSERT_NE(soggetti, diz.cend());
  EXPECT_EQ(soggetti->fields.first().name, QStringLiteral("PRIMODIPROVA"));

  // One table asked by name reads the same fields.
  QVector<db::TableDef> una;
  ASSERT_TRUE(archive::LeggiDizionario(sistema, QStringLiteral("soggetti"), &una, &e)) << e.toStdString();
  ASSERT_EQ(una.size(), 1);
  EXPECT_EQ(una.first().fields, soggetti->fields);
  EXPECT_EQ(una.first().indexes, soggetti->indexes);
}

namespace {
// What the stock sqlite3 shell answers to `sql` on the archive file of `cartella`.
QString shellSqlite(const QString& cartella, const QString& sql) {
  QProcess p;
  p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), cartella + QLatin1Char('/') + db::Session::nomeFileArchivio(), sql});
  if (!p.waitForFinished(60000)) return QStringLiteral("sqlite3 non terminato");
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}
}  // namespace

// A case-insensitive index orders and finds names folded over the whole of Unicode,
// and the archive file holds nothing that calls a function of the program: the stock
// sqlite3 shell, which studios use to look at and check their files, reads it and
// checks it. An archive of the older form (its keys computed by the program's fold)
// is rebuilt by the upgrade, rows kept.
TEST_P(DizionarioCompleto, IndiciSenzaDistinzioneDiMaiuscoleLeggibiliDallaShellDiSqlite) {
  QString e;
  ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema, file.path(), {}, false, &e), archive::EsitoCreazione::Eseguita)
      << e.toStdString();
  for (const char* nome : {"niccolò", "NICCOLÒ Bis", "Àlfio", "zeta", "Alfa"})
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO VARIABILI (CATEGORIA, NOME) VALUES (1, ?)"),
                                   {QString::fromUtf8(nome)}, &e))
        << e.toStdString();
  auto ordine = [&] {
    db::Table t;
    t.setSession(&sessione());
    t.setTableName(QStringLiteral("VARIABILI"));
    t.setIndexName(QStringLiteral("NomeIndex"));
    QStringList r;
    if (!t.open(&e)) return QStringList{e};
    for (bool ok = t.first(); ok; ok = t.next()) r << t.value(QStringLiteral("NOME")).toString();
    // Found whatever the case of a non-ASCII letter.
    if (!t.locate(QStringLiteral("NOME"), {QStringLiteral("NICCOLÒ")}, {.caseInsensitive = true}) ||
        t.value(QStringLiteral("NOME")).toString() != QStringLiteral("niccolò"))
      r << QStringLiteral("locate fallito");
    return r;
  };
  // Folded to capitals, by code point: ALFA, NICCOLÒ, NICCOLÒ BIS, ZETA, ÀLFIO.
  const QStringList attesi{QStringLiteral("Alfa"), QStringLiteral("niccolò"), QStringLiteral("NICCOLÒ Bis"), QStringLiteral("zeta"),
                           QStringLiteral("Àlfio")};
  EXPECT_EQ(ordine(), attesi);
  if (pg()) return;  // the server folds with its own lower(); nothing of the program is in its indexes

  const QString percorso = archivio->nome();
  EXPECT_EQ(shellSqlite(percorso, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  EXPECT_EQ(shellSqlite(percorso, QStringLiteral("SELECT count(*) FROM SOGGETTI; SELECT count(*) FROM VARIABILI")),
            QStringLiteral("%1\n5").arg(db::scalar(sessione(), QStringLiteral("SELECT count(*) FROM SOGGETTI")).toInt()));

  // The older form of the table: its folded key a column the engine computed with
  // the program's MAIUSCOLO(), which the shell lacks.
  db::TableDef def;
  ASSERT_TRUE(sessione().describeTable(QStringLiteral("VARIABILI"), &def, &e)) << e.toStdString();
  QStringList vecchie;
  for (QString sql : sessione().dialect().createStatements(def, false)) {
    if (sql.contains(QLatin1String("PIEGA"))) continue;
    vecchie << sql.replace(QStringLiteral(", MAIUSCOLO_NOME TEXT"),
                           QStringLiteral(", MAIUSCOLO_NOME TEXT GENERATED ALWAYS AS (MAIUSCOLO(NOME)) STORED"));
  }
  ASSERT_TRUE(sessione().execute(QStringLiteral("CREATE TABLE VARIABILI_PRIMA AS SELECT * FROM VARIABILI"), {}, &e))
      << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("DROP TABLE VARIABILI"), {}, &e)) << e.toStdString();
  for (const QString& sql : vecchie) ASSERT_TRUE(sessione().execute(sql, {}, &e)) << sql.toStdString() << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO VARIABILI SELECT IDUNICO, CATEGORIA, NOME, VALORE, CHIEDIVALORE, "
                                                "DOMANDAVALORE, BOLD, ITALICO, SOTTOLINEATO, DATAESTESA, COLORE FROM VARIABILI_PRIMA"),
                                 {}, &e))
      << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("DROP TABLE VARIABILI_PRIMA"), {}, &e)) << e.toStdString();
  sessione().forgetDefinitions();
  const QString schema = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%MAIUSCOLO(%'");
  EXPECT_EQ(shellSqlite(percorso, schema), QStringLiteral("1"));
  // Read by expressions until the upgrade.
  EXPECT_EQ(ordine(), attesi);

  bool necessario = false;
  ASSERT_TRUE(archive::AggiornamentoNecessario(sessione(), sistema, QStringLiteral("2.01"), &necessario, &e)) << e.toStdString();
  EXPECT_TRUE(necessario);
  EXPECT_EQ(archive::VerificaIndiciTabella(sessione(), sistema, QStringLiteral("VARIABILI"), &e), 1) << e.toStdString();
  EXPECT_EQ(archive::VerificaIndiciTabella(sessione(), sistema, QStringLiteral("VARIABILI"), &e), -1) << e.toStdString();
  EXPECT_EQ(ordine(), attesi);
  EXPECT_EQ(shellSqlite(percorso, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  EXPECT_EQ(shellSqlite(percorso, schema), QStringLiteral("0"));
}

QUORLEN_SU_OGNI_MOTORE(DizionarioCompleto);
