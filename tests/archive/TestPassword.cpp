#include "shared/dati/Password.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Segreti.h"
#include "support/Archivi.h"

#include <QFile>
#include <QSettings>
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
  // Typed as the old upper-case login page would have sent it.
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("mario"), vecchio), EsitoPassword::CorrettaDaAggiornare);
  // An empty stored value opens nothing, not even the empty password.
  EXPECT_EQ(VerificaPasswordUtente(QString(), QString()), EsitoPassword::Errata);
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

  // A tampered value is refused; another installation's key cannot read it.
  QString manomesso = CifraSegreto(QStringLiteral("x"));
  manomesso[manomesso.size() - 3] = manomesso.at(manomesso.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(DecifraSegreto(manomesso, &chiaro));
  QSettings(privato, QSettings::IniFormat).remove(QStringLiteral("ChiaveCifraturaSegreti"));
  EXPECT_FALSE(DecifraSegreto(c, &chiaro));
}

// A private file whose key cannot be read is reported and never replaced: the
// secrets sealed with it stay recoverable from a copy.
TEST_F(Password, ChiaveDanneggiataSegnalataEMaiSostituita) {
  const QString privato = settings::percorsoFilePrivato();
  {
    QFile f(privato);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nChiaveCifraturaSegreti=non-una-chiave\n");
  }
  const QByteArray prima = leggiTutto(privato).toUtf8();
  QByteArray chiave;
  QString errore;
  EXPECT_FALSE(settings::ChiaveInstallazione(&chiave, &errore));
  EXPECT_TRUE(errore.contains(QStringLiteral("non viene sostituito"))) << errore.toStdString();
  EXPECT_TRUE(CifraSegreto(QStringLiteral("posta")).isEmpty());
  EXPECT_FALSE(settings::scrivi(settings::Chiave::PasswordAmministratore, QStringLiteral("segreta")));
  EXPECT_EQ(leggiTutto(privato).toUtf8(), prima);
}

// The server administrator's password is sealed like the others, in a private file
// that is owner-only from its first byte.
TEST_F(Password, PasswordDellAmministratoreCifrata) {
  const QString privato = settings::percorsoFilePrivato();
  ASSERT_FALSE(QFile::exists(privato));
  EXPECT_EQ(settings::leggi(settings::Chiave::PasswordAmministratore).toString(), QStringLiteral("QTXvrop"));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, QStringLiteral("segreta-del-server")));
  EXPECT_EQ(settings::leggi(settings::Chiave::PasswordAmministratore).toString(), QStringLiteral("segreta-del-server"));
  EXPECT_FALSE(leggiTutto(privato).contains(QStringLiteral("segreta-del-server")));
  EXPECT_EQ(QFile::permissions(privato) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFile::Permissions());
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

namespace {
// Two installations sharing one archive: each its own registry folder.
class ChiaveArchivio : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    installazione(prima);
  }
  void TearDown() override {
    qunsetenv("QUORLEN_REGISTRY");
    ProvaSuMotore::TearDown();
  }
  void installazione(const QTemporaryDir& d) { qputenv("QUORLEN_REGISTRY", (d.path() + QStringLiteral("/registro.ini")).toUtf8()); }
  QTemporaryDir prima, seconda, scambio;
};
}  // namespace

TEST_P(ChiaveArchivio, LaSecondaPostazioneLeggeDopoLaConsegna) {
  QString e, cifrato, chiaro;
  ASSERT_TRUE(PreparaChiaveArchivio(sessione(), &e)) << e.toStdString();
  ASSERT_EQ(CifraSegretoArchivio(sessione(), QStringLiteral("pec-segreta"), &cifrato, &e), EsitoSegreto::Riuscito) << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("CREATE TABLE PROVASEGRETI (VALORE VARCHAR(300))")));
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO PROVASEGRETI (VALORE) VALUES (?)"), {cifrato}));
  ASSERT_EQ(DecifraSegretoArchivio(sessione(), cifrato, &chiaro), EsitoSegreto::Riuscito);
  EXPECT_EQ(chiaro, QStringLiteral("pec-segreta"));

  // The second workstation cannot read it yet: it asks for the password.
  installazione(seconda);
  EXPECT_EQ(DecifraSegretoArchivio(sessione(), cifrato, &chiaro, nullptr, &e), EsitoSegreto::ChiaveMancante);

  // The administrator hands the key over, protected by a passphrase.
  installazione(prima);
  const QString file = scambio.filePath(QStringLiteral("chiave.qck"));
  EXPECT_FALSE(EsportaChiaveArchivio(sessione(), QStringLiteral("corta"), file, &e));
  ASSERT_TRUE(EsportaChiaveArchivio(sessione(), QStringLiteral("frase di consegna"), file, &e)) << e.toStdString();
  EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  installazione(seconda);
  EXPECT_FALSE(ImportaChiaveArchivio(sessione(), QStringLiteral("frase sbagliata"), file, &e));
  EXPECT_EQ(DecifraSegretoArchivio(sessione(), cifrato, &chiaro), EsitoSegreto::ChiaveMancante);
  ASSERT_TRUE(ImportaChiaveArchivio(sessione(), QStringLiteral("frase di consegna"), file, &e)) << e.toStdString();
  ASSERT_EQ(DecifraSegretoArchivio(sessione(), cifrato, &chiaro), EsitoSegreto::Riuscito);
  EXPECT_EQ(chiaro, QStringLiteral("pec-segreta"));

  // A damaged private file on that workstation: reported, nothing overwritten.
  const QString privato = settings::percorsoFilePrivato();
  QSettings(privato, QSettings::IniFormat).setValue(QStringLiteral("ChiaveCifraturaSegreti"), QStringLiteral("rotta"));
  QFile f(privato);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray contenuto = f.readAll();
  f.close();
  EXPECT_EQ(DecifraSegretoArchivio(sessione(), cifrato, &chiaro), EsitoSegreto::ChiaveDanneggiata);
  QString altro;
  EXPECT_EQ(CifraSegretoArchivio(sessione(), QStringLiteral("nuova"), &altro, &e), EsitoSegreto::ChiaveDanneggiata);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), contenuto);

  // No secret in clear anywhere: the archive's own file, both private files, the key file.
  for (const QString& x : QStringList{file, privato, prima.path() + QStringLiteral("/privato.ini")}) {
    QFile g(x);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << x.toStdString();
    EXPECT_FALSE(g.readAll().contains("pec-segreta")) << x.toStdString();
  }
  if (!pg()) {
    QFile db(archivio->nome() + QLatin1Char('/') + db::Session::nomeFileArchivio());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_FALSE(db.readAll().contains("pec-segreta"));
    EXPECT_EQ(db.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
  }
}

QUORLEN_SU_OGNI_MOTORE(ChiaveArchivio);
