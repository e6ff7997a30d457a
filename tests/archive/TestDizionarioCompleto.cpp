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

QUORLEN_SU_OGNI_MOTORE(DizionarioCompleto);
