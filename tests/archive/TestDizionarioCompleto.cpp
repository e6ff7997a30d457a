#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "support/Archivi.h"

#include <QFile>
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

QUORLEN_SU_OGNI_MOTORE(DizionarioCompleto);
