/*
 * Checks a key and value store kept in an ini file, and the installation settings read and written
 * on top of it. Each test works on a file in its own temporary folder, so nothing is shared
 * between them. Values are written by one object and read back by another, which proves that they
 * went through the file. The settings take the path of that same file, but passwords end up in a
 * separate private file whose path is derived from it.
 */
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Registro.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace settings;

TEST(Registro, ChiaviEValori) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registro.ini"));
  {
    // The block ends this object's life before the file is opened again, so what is read below
    // cannot come from its memory.
    Registro r(file);
    EXPECT_FALSE(r.isReadOnly());
    EXPECT_FALSE(r.keyExists(QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen")));
    // Without the second argument a missing key is not created and opening it fails.
    EXPECT_FALSE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen")));
    ASSERT_TRUE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen"), true));
    EXPECT_TRUE(r.writeString(QStringLiteral("BinPath"), QStringLiteral("/opt/quorlen")));
    EXPECT_TRUE(r.writeInteger(QStringLiteral("Conteggio"), 7));
    r.closeKey();
  }
  Registro r(file);
  // Only the deeper key was created, yet its parent exists as well and lists it as a child.
  EXPECT_TRUE(r.keyExists(QStringLiteral("\\SOFTWARE\\Roviv")));
  ASSERT_TRUE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv")));
  EXPECT_EQ(r.keyNames(), QStringList{QStringLiteral("Quorlen")});
  ASSERT_TRUE(r.openKey(QStringLiteral("Quorlen")));  // relative to the open key
  EXPECT_EQ(r.readString(QStringLiteral("BinPath")), QStringLiteral("/opt/quorlen"));
  EXPECT_EQ(r.readInteger(QStringLiteral("Conteggio")), 7);
  EXPECT_EQ(r.readString(QStringLiteral("Manca")), QString());
  // Reading the missing value above has not added it.
  EXPECT_EQ(r.valueNames().size(), 2);
}

TEST(Registro, SolaLetturaRichiestaNonScriveNulla) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registro.ini"));
  Registro r(file, true);
  EXPECT_TRUE(r.isReadOnly());
  // The request to create is refused too, and the file never comes into being.
  EXPECT_FALSE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv"), true));
  EXPECT_FALSE(r.writeString(QStringLiteral("CommonPath"), QStringLiteral("/d")));
  EXPECT_FALSE(QFile::exists(file));
}

TEST(Registro, FileNonScrivibileApreInSolaLettura) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registro.ini"));
  {
    Registro r(file);
    r.openKey(QStringLiteral("\\SOFTWARE\\Roviv"), true);
    r.writeString(QStringLiteral("CommonPath"), QStringLiteral("/c"));
  }
  QFile::setPermissions(file, QFile::ReadOwner);
  // Root can write whatever the permissions say, so the case cannot be set up and is skipped.
  if (Registro::scrivibile(file)) GTEST_SKIP() << "root ignora i permessi dei file";
  // Read-only is not asked for here; the object finds it out from the file, and reading still
  // works.
  Registro r(file);
  EXPECT_TRUE(r.isReadOnly());
  ASSERT_TRUE(r.openKey(QStringLiteral("\\SOFTWARE\\Roviv")));
  EXPECT_EQ(r.readString(QStringLiteral("CommonPath")), QStringLiteral("/c"));
  EXPECT_FALSE(r.writeString(QStringLiteral("CommonPath"), QStringLiteral("/d")));
}

TEST(Impostazioni, PredefinitiEFilePrivato) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registro.ini"));
  EXPECT_FALSE(leggi(Chiave::ModalitaServer, file).toBool());
  EXPECT_EQ(leggi(Chiave::PasswordTabelleProtette, file).toString(), QStringLiteral("Vk7R2T5e8"));
  // A default is read, but nothing is there.
  EXPECT_FALSE(presente(Chiave::ModalitaServer, file));
  EXPECT_FALSE(presente(Chiave::PasswordAmministratore, file));
  ASSERT_TRUE(scrivi(Chiave::ModalitaServer, true, file));
  EXPECT_TRUE(leggi(Chiave::ModalitaServer, file).toBool());
  EXPECT_TRUE(presente(Chiave::ModalitaServer, file));
  ASSERT_TRUE(scrivi(Chiave::PasswordAmministratore, QStringLiteral("segreta"), file));
  EXPECT_EQ(leggi(Chiave::PasswordAmministratore, file).toString(), QStringLiteral("segreta"));
  EXPECT_TRUE(presente(Chiave::PasswordAmministratore, file));
  // An empty password is no password.
  ASSERT_TRUE(scrivi(Chiave::PasswordLoginRiserva, QString(), file));
  EXPECT_FALSE(presente(Chiave::PasswordLoginRiserva, file));
  // Secrets never land in the registry file, and the private file is the owner's only.
  QFile reg(file);
  // Must stop the test on failure: an unopened file reads as empty and would pass the next check.
  ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
  EXPECT_FALSE(reg.readAll().contains("segreta"));
  // The mask keeps the read bits of group and others, and both must be off.
  EXPECT_EQ(QFile::permissions(percorsoFilePrivato(file)) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}
