#include "shared/Password.h"

#include "platform/settings/ImpostazioniInstallazione.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shared;

namespace {
// Every test gets its own registry folder, so the installation key is made fresh.
class Password : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORLEN_REGISTRY", (dir.path() + QStringLiteral("/registro.ini")).toUtf8());
  }
  void TearDown() override { qunsetenv("QUORLEN_REGISTRY"); }
  QString leggiTutto(const QString& f) {
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QTemporaryDir dir;
};

QByteArray byte(std::initializer_list<int> l) {
  QByteArray b;
  for (int c : l) b.append(static_cast<char>(c));
  return b;
}
}  // namespace

TEST_F(Password, HashSalatoEVerificato) {
  const QString h1 = HashPasswordUtente(QStringLiteral("SEGRETA1"));
  const QString h2 = HashPasswordUtente(QStringLiteral("SEGRETA1"));
  EXPECT_TRUE(PasswordUtenteInHash(h1));
  EXPECT_NE(h1, h2);
  EXPECT_FALSE(h1.contains(QStringLiteral("SEGRETA1")));
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("SEGRETA1"), h1), EsitoPassword::Corretta);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("SEGRETA1"), h2), EsitoPassword::Corretta);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("segreta1"), h1), EsitoPassword::Errata);
  EXPECT_EQ(VerificaPasswordUtente(QString(), h1), EsitoPassword::Errata);
}

TEST_F(Password, ValoreDelVecchioSchemaAccettatoDaAggiornare) {
  // "AB" with the default key "PRUVELDIMO": 'A'+'P' = 0x91, 'B'+'R' = 0x94.
  EXPECT_EQ(CifraVigenere("AB", "PRUVELDIMO"), byte({0x91, 0x94}));
  const QString vecchio = AnsiInTesto(CifraVigenere("MARIO", "PRUVELDIMO"));
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("MARIO"), vecchio), EsitoPassword::CorrettaDaAggiornare);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("MARIA"), vecchio), EsitoPassword::Errata);
  EXPECT_EQ(VerificaPasswordUtente(QString(), QString()), EsitoPassword::CorrettaDaAggiornare);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("X"), QString()), EsitoPassword::Errata);
  // The 11th byte is combined with the key's first character again.
  const QByteArray c = CifraVigenere("AAAAAAAAAAA", "PRUVELDIMO");
  EXPECT_EQ(c.at(10), c.at(0));
  // A key changed in the settings is the one used.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ChiavePasswordUtenti, QStringLiteral("ALTRA")));
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("MARIO"), vecchio), EsitoPassword::Errata);
}

TEST_F(Password, CodificaXORDelVecchioSchema) {
  const QByteArray chiave = "k2m5r81q7wiv4.u93tb6y1";
  EXPECT_EQ(CodificaXOR(QByteArray(), chiave), QByteArray());
  EXPECT_EQ(CodificaXOR("abc", QByteArray()), QByteArray("abc"));
  // One character: the key's last byte; the second one: the second-to-last.
  EXPECT_EQ(CodificaXOR("A", chiave), byte({'A' ^ '1'}));
  EXPECT_EQ(CodificaXOR("AB", chiave).at(1), static_cast<char>('B' ^ 'y'));
  // A byte equal to its key byte passes unchanged both ways.
  EXPECT_EQ(CodificaXOR("1", chiave), QByteArray("1"));
  // Past 22 bytes the key wraps: byte 23 meets the last byte again.
  const QByteArray lunga(23, 'A');
  EXPECT_EQ(CodificaXOR(lunga, chiave).at(22), CodificaXOR(lunga, chiave).at(0));
  QByteArray tutti;
  for (int i = 1; i < 256; ++i) tutti.append(static_cast<char>(i));
  EXPECT_EQ(CodificaXOR(CodificaXOR(tutti, chiave), chiave), tutti);
  // Through the single-byte code page and back, nothing is lost.
  EXPECT_EQ(TestoInAnsi(AnsiInTesto(tutti)), tutti);
}

TEST_F(Password, SegretiCifratiConLaChiaveDellInstallazione) {
  EXPECT_EQ(CifraSegreto(QString()), QString());
  const QString c = CifraSegreto(QStringLiteral("posta-segreta"));
  EXPECT_FALSE(c.isEmpty());
  EXPECT_FALSE(c.contains(QStringLiteral("posta-segreta")));
  EXPECT_NE(c, CifraSegreto(QStringLiteral("posta-segreta")));
  QString chiaro;
  bool legacy = true;
  ASSERT_TRUE(DecifraSegreto(c, &chiaro, &legacy));
  EXPECT_EQ(chiaro, QStringLiteral("posta-segreta"));
  EXPECT_FALSE(legacy);

  // The key sits only in the owner-only private file, and no password is in any settings file.
  const QString privato = settings::percorsoFilePrivato();
  EXPECT_EQ(QFile::permissions(privato) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_FALSE(leggiTutto(privato).contains(QStringLiteral("posta-segreta")));
  EXPECT_FALSE(leggiTutto(dir.path() + QStringLiteral("/registro.ini")).contains(QStringLiteral("posta-segreta")));

  // Another installation's key cannot read it; a tampered value is refused.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ChiaveCifraturaSegreti, QString()));
  EXPECT_FALSE(DecifraSegreto(c, &chiaro));
  QString manomesso = CifraSegreto(QStringLiteral("x"));
  manomesso[manomesso.size() - 3] = manomesso.at(manomesso.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(DecifraSegreto(manomesso, &chiaro));
}

TEST_F(Password, SegretoDelVecchioSchemaLettoUnaVolta) {
  const QString vecchio = AnsiInTesto(CodificaXOR("smtp-pw", "k2m5r81q7wiv4.u93tb6y1"));
  QString chiaro;
  bool legacy = false;
  ASSERT_TRUE(DecifraSegreto(vecchio, &chiaro, &legacy));
  EXPECT_TRUE(legacy);
  EXPECT_EQ(chiaro, QStringLiteral("smtp-pw"));
  ASSERT_TRUE(DecifraSegreto(QString(), &chiaro, &legacy));
  EXPECT_TRUE(chiaro.isEmpty());
  EXPECT_FALSE(legacy);
}
