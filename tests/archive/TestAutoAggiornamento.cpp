/*
 * Follows the program's self-update from the server's answer to a verified setup file. The first
 * two tests cover the pure functions: reading the answer, comparing versions, naming the file,
 * wording the progress and deciding when a check is due. The third runs check and download against
 * a local test service, passing the link and version from the first on to the second. The last
 * signs small files with gpg keys made on the spot and shows which ones VerificaFirmaSetup
 * accepts.
 */
#include "archive/AutoAggiornamento.h"
#include "ServizioDiProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace archive;

// The answer is split at each <br> and empty pieces are dropped, so the version is in the second
// piece left and the link in the third. "versione=" takes nine characters and the version starts
// at the tenth: "versione=2.21c" gives 2.21c, while "vers=2" is too short and gives an empty
// version. Only the link decides whether the answer is valid.
TEST(AutoAggiornamento, RispostaEVersione) {
  const struct { const char* corpo; const char* versione; const char* link; bool valida; } casi[] = {
      {"OK<br>versione=2.21c<br>https://x/setup.exe<br>novità<br>FINE NOVITA", "2.21c", "https://x/setup.exe", true},
      {"OK<br><br>versione=2.3<br><br>https://x/s.exe", "2.3", "https://x/s.exe", true},  // empty pieces do not count
      {"OK<br>vers=2<br>https://x/s.exe", "", "https://x/s.exe", true},                     // shorter than ten characters
      {"OK<br>versione=2.22", "2.22", "", false},                                           // no link: no download
      {"", "", "", false},
  };
  for (const auto& c : casi) {
    const RispostaAggiornamento r = LeggiRispostaAggiornamento(QByteArray(c.corpo));
    EXPECT_EQ(r.versione, QString::fromUtf8(c.versione)) << c.corpo;
    EXPECT_EQ(r.link, QString::fromUtf8(c.link)) << c.corpo;
    EXPECT_EQ(r.valida, c.valida) << c.corpo;
  }
  // An equal version is not newer, so 2.21b offered to 2.21b gives no update. An empty version
  // sorts below everything and gives none either.
  const struct { const char* offerta; bool nuova; } versioni[] = {{"2.21c", true}, {"2.3", true}, {"2.21", false}, {"2.21a", false},
                                                                   {"2.21b", false}, {"", false}};
  for (const auto& v : versioni) EXPECT_EQ(VersionePiuRecente(QLatin1String(v.offerta), QStringLiteral("2.21b")), v.nuova) << v.offerta;
  // Every dot is removed from the version, not just the first, as the next case shows.
  EXPECT_EQ(NomeFileSetup(QStringLiteral("/p"), QStringLiteral("2.21c")), QStringLiteral("/p/setup221c.exe"));
  EXPECT_EQ(NomeFileSetup(QStringLiteral("/p"), QStringLiteral("2.21.1")), QStringLiteral("/p/setup2211.exe"));
  EXPECT_EQ(IndirizzoRichiestaAggiornamento(QStringLiteral("aggiornamenti.example.it")),
            QStringLiteral("https://aggiornamenti.example.it/zelbobin/update.aspx?prodotto=30&versione=2.21b&anno=2018"));
}

TEST(AutoAggiornamento, TestiEIntervallo) {
  // 1263616 / 1024 is 1234, written with a point for the thousands. The division drops the
  // remainder, so 1023 bytes show as 0 Kb.
  EXPECT_EQ(TestoDimensione(1263616), QStringLiteral("Dimensione del file: 1.234 Kb."));
  EXPECT_EQ(TestoDimensione(1023), QStringLiteral("Dimensione del file: 0 Kb."));
  // With nothing received yet there is no speed to divide by, and the time left is shown as zero.
  EXPECT_EQ(TestoAvanzamento(0, 2048000, 500), QStringLiteral("Download in corso (0 Kb. di 2.000 Kb.) - 00:00:00 al termine"));
  // 204800 bytes in 10000 ms are 20480 a second; the 1843200 still to come take 90 seconds, that
  // is 00:01:30.
  EXPECT_EQ(TestoAvanzamento(204800, 2048000, 10000), QStringLiteral("Download in corso (200 Kb. di 2.000 Kb.) - 00:01:30 al termine"));
  // A fixed day keeps the result independent of the clock. The check is due once the full 30 days
  // have passed, not on day 29, and an interval of 0 turns it off however long ago the last one
  // was.
  const QDate oggi(2026, 3, 31);
  EXPECT_TRUE(ControlloDovuto(oggi.addDays(-30), 30, oggi));
  EXPECT_FALSE(ControlloDovuto(oggi.addDays(-29), 30, oggi));
  EXPECT_FALSE(ControlloDovuto(oggi.addDays(-300), 0, oggi));
}


TEST(AutoAggiornamento, ControlloEDownloadSulServizioDiProva) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QStringLiteral("OK<br>versione=2.21c<br>http://127.0.0.1:{porta}/setup.bin<br>FINE NOVITA"), 300000, 0.02));
  const ControlloAggiornamento c = ControllaAggiornamento(s.base(), QStringLiteral("2.21b"));
  // Looks at what the service received, so the path and the parameters are checked as sent and not
  // as built.
  EXPECT_TRUE(s.richieste().contains(QStringLiteral("RICHIESTA /zelbobin/update.aspx?prodotto=30&versione=2.21b&anno=2018")));
  ASSERT_EQ(c.esito, EsitoControllo::Disponibile) << c.dettaglio.toStdString();
  EXPECT_EQ(c.risposta.versione, QStringLiteral("2.21c"));
  EXPECT_EQ(c.dimensione, 300000);
  // The same offer of 2.21c, seen from a program that is already at 2.21c, is no update.
  EXPECT_EQ(ControllaAggiornamento(s.base(), QStringLiteral("2.21c")).esito, EsitoControllo::Aggiornato);
  // A path the service does not answer as expected counts as no connection, not as being up to
  // date.
  EXPECT_EQ(ControllaAggiornamento(s.base() + QStringLiteral("/altrove"), QStringLiteral("2.21b")).esito, EsitoControllo::NessunaConnessione);

  QTemporaryDir d;
  const QString file = NomeFileSetup(d.path(), c.risposta.versione);
  bool annullato = false;
  QString e;
  // Cancelled halfway: no file stays.
  EXPECT_FALSE(ScaricaAggiornamento(c.risposta.link, file, [](qint64 fatto, qint64) { return fatto < 50000; }, &annullato, &e));
  EXPECT_TRUE(annullato);
  EXPECT_FALSE(QFile::exists(file));
  qint64 ultimo = 0, totale = 0;
  ASSERT_TRUE(ScaricaAggiornamento(c.risposta.link, file, [&](qint64 f, qint64 t) { ultimo = f; totale = t; return true; }, &annullato, &e))
      << e.toStdString();
  EXPECT_EQ(QFileInfo(file).size(), 300000);
  // The last progress call must report the whole size, otherwise a progress bar would stop short
  // of the end.
  EXPECT_EQ(ultimo, 300000);
  EXPECT_EQ(totale, 300000);
}

namespace {
// Runs gpg with its own GNUPGHOME, so the keys of whoever runs the tests are neither read nor
// changed. Batch mode with an empty passphrase in loopback mode keeps it from waiting for input.
bool gpg(const QString& casa, const QStringList& argomenti, QByteArray* uscita = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GNUPGHOME"), casa);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("gpg"), QStringList{QStringLiteral("--batch"), QStringLiteral("--yes"), QStringLiteral("--pinentry-mode"),
                                             QStringLiteral("loopback"), QStringLiteral("--passphrase"), QString()} + argomenti);
  // Also false when gpg could not be started, so a machine without it fails the first check of the
  // test.
  if (!p.waitForFinished(60000)) return false;
  if (uscita) *uscita = p.readAllStandardOutput();
  // The exit code has a meaning only after a normal exit, so both are checked.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

TEST(AutoAggiornamento, FirmaDelSetup) {
  // Two separate key homes: the first plays the publisher whose public key is configured, the
  // second a stranger with an equally valid key.
  QTemporaryDir casa, altra, d;
  ASSERT_TRUE(gpg(casa.path(), {QStringLiteral("--quick-gen-key"), QStringLiteral("Aggiornamenti <agg@example.it>"), QStringLiteral("ed25519"),
                                QStringLiteral("sign"), QStringLiteral("never")}));
  ASSERT_TRUE(gpg(altra.path(), {QStringLiteral("--quick-gen-key"), QStringLiteral("Altro <altro@example.it>"), QStringLiteral("ed25519"),
                                 QStringLiteral("sign"), QStringLiteral("never")}));
  QByteArray chiave;
  ASSERT_TRUE(gpg(casa.path(), {QStringLiteral("--armor"), QStringLiteral("--export")}, &chiave));
  const QString fileChiave = d.filePath(QStringLiteral("aggiornamenti.asc"));
  QFile k(fileChiave);
  ASSERT_TRUE(k.open(QIODevice::WriteOnly));
  k.write(chiave);
  // Closed here so that the key is on disk before another process reads it.
  k.close();
  // Writes a setup file and its detached signature anew under the same name. Each case needs this,
  // because a refused file is deleted; the --yes given by gpg() lets the new signature replace the
  // old one.
  const auto setup = [&](const QByteArray& contenuto, const QString& firmatario) {
    const QString f = d.filePath(QStringLiteral("setup221c.exe"));
    QFile x(f);
    EXPECT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(contenuto);
    x.close();
    EXPECT_TRUE(gpg(firmatario, {QStringLiteral("--detach-sign"), QStringLiteral("-o"), f + QStringLiteral(".sig"), f}));
    return f;
  };
  QString e;
  QString f = setup("programma", casa.path());
  EXPECT_TRUE(VerificaFirmaSetup(f, f + QStringLiteral(".sig"), fileChiave, &e)) << e.toStdString();
  EXPECT_TRUE(QFile::exists(f));
  // Changed after signing: refused and deleted.
  f = setup("programma", casa.path());
  QFile x(f);
  // Appending one byte leaves the signature file as it was, so it no longer matches the contents.
  ASSERT_TRUE(x.open(QIODevice::Append));
  x.write("!");
  x.close();
  EXPECT_FALSE(VerificaFirmaSetup(f, f + QStringLiteral(".sig"), fileChiave, &e));
  EXPECT_FALSE(QFile::exists(f));
  // Signed by someone else, or with no key configured: refused as well.
  f = setup("programma", altra.path());
  // The signature does match the file here; what is wrong is the key that made it.
  EXPECT_FALSE(VerificaFirmaSetup(f, f + QStringLiteral(".sig"), fileChiave, &e));
  EXPECT_FALSE(QFile::exists(f));
  f = setup("programma", casa.path());
  EXPECT_FALSE(VerificaFirmaSetup(f, f + QStringLiteral(".sig"), QString(), &e));
  EXPECT_FALSE(QFile::exists(f));
}

// (The window, at start-up and from the tools menu: TestPercorsoAutoAggiornamento.)
