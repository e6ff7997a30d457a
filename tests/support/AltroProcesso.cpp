/*
 * Starts the test program again as a child process and handles both ends of the exchange. The
 * parent names the routine on the command line and the archive in the environment, then waits for
 * "PRONTO" in the child's output. In the child, EseguiRoutineFiglioRichiesta looks the routine up
 * and turns its outcome into the exit code. Closing the child's standard input is the signal to
 * end, so it comes before a wait for the end.
 */
#include "support/AltroProcesso.h"

#include "support/Archivi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace testsupport {

namespace {

const char kOpzione[] = "--quorlen-figlio=";

// Routines register during static initialization, whose order across source files is not fixed; a
// local static is built at the first call, whoever makes it.
std::map<std::string, RoutineFiglio>& routine() {
  static std::map<std::string, RoutineFiglio> r;
  return r;
}

}  // namespace

bool RegistraRoutineFiglio(const char* nome, RoutineFiglio r) { return routine().emplace(nome, r).second; }

int EseguiRoutineFiglioRichiesta(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // sizeof counts the closing null, so the prefix is 17 characters long and the name starts
    // right after it.
    if (std::strncmp(argv[i], kOpzione, sizeof kOpzione - 1) != 0) continue;
    const std::string nome = argv[i] + sizeof kOpzione - 1;
    const auto it = routine().find(nome);
    if (it == routine().end()) {
      std::printf("Nessuna routine del processo figlio si chiama %s\n", nome.c_str());
      std::fflush(stdout);
      return 2;
    }
    it->second();
    std::fflush(stdout);
    // Outside a test, GoogleTest keeps the assertions' failures here (and prints them).
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
  }
  return -1;
}

AltroProcesso::AltroProcesso(const Archivio& a) : AltroProcesso(a, QStringLiteral("TieneArchivio"), QProcessEnvironment()) {}

AltroProcesso::AltroProcesso(const Archivio& a, const QString& nome, const QProcessEnvironment& ambiente)
    : AltroProcesso(a.motore(), a.nome(), nome, ambiente) {}

AltroProcesso::AltroProcesso(db::Engine motore, const QString& archivio, const QString& nome, const QProcessEnvironment& ambiente)
    : p_(std::make_unique<QProcess>()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& k : ambiente.keys()) env.insert(k, ambiente.value(k));
  // Set last, so that ambiente cannot override the engine and the archive.
  env.insert(QStringLiteral("QUORLEN_FIGLIO_MOTORE"), QString::fromStdString(nomeMotore(motore)));
  env.insert(QStringLiteral("QUORLEN_FIGLIO_ARCHIVIO"), archivio);
  p_->setProcessEnvironment(env);
  p_->setProcessChannelMode(QProcess::MergedChannels);
  p_->start(QCoreApplication::applicationFilePath(), {QLatin1String(kOpzione) + nome});
  if (!p_->waitForStarted(10000)) return;
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && p_->state() == QProcess::Running) {
    // Output is gathered before the search, since "PRONTO" may arrive in pieces.
    p_->waitForReadyRead(200);
    uscita_ += QString::fromUtf8(p_->readAll());
    if (uscita_.contains(QLatin1String("PRONTO"))) {
      pronto_ = true;
      return;
    }
  }
  // Reached when the child ended or 20 seconds passed: pronto_ stays false and uscita_ keeps what
  // the child said.
  uscita_ += QString::fromUtf8(p_->readAll());
}

void AltroProcesso::scrivi(const QByteArray& riga) {
  p_->write(riga);
  p_->waitForBytesWritten(5000);
}

bool AltroProcesso::attendiFine(int millisecondi) {
  p_->closeWriteChannel();
  // A child that ended while the parent's event loop ran (a dialog on show) is
  // already finished: waiting on it again would say it timed out.
  const bool finito = p_->state() == QProcess::NotRunning || p_->waitForFinished(millisecondi);
  uscita_ += QString::fromUtf8(p_->readAll());
  // A child that never started is also NotRunning, hence the check on FailedToStart.
  return finito && p_->error() != QProcess::FailedToStart && p_->exitStatus() == QProcess::NormalExit && p_->exitCode() == 0;
}

AltroProcesso::~AltroProcesso() {
  if (p_->state() == QProcess::Running) {
    p_->closeWriteChannel();
    if (!p_->waitForFinished(10000)) {
      p_->kill();
      p_->waitForFinished(5000);
    }
  }
}

bool apriArchivioDelPadre(db::Session& s, QString* errore) {
  const QString motore = qEnvironmentVariable("QUORLEN_FIGLIO_MOTORE");
  const QString nome = qEnvironmentVariable("QUORLEN_FIGLIO_ARCHIVIO");
  if (motore == QLatin1String("SQLite")) return bool(s.openLocal(nome, errore));
  db::ServerParams p;
  parametriPg(&p);
  p.database = nome;
  return bool(s.openServer(p, errore));
}

// Opens the parent's archive, says "PRONTO" and holds it until its standard input closes.
QUORLEN_ROUTINE_FIGLIO(TieneArchivio) {
  db::Session s(QStringLiteral("ProcessoEsterno"));
  QString errore;
  ASSERT_TRUE(apriArchivioDelPadre(s, &errore)) << errore.toStdString();
  std::printf("PRONTO\n");
  // Output to a pipe is buffered: without the flush the parent would wait in vain while the child
  // blocks on its input.
  std::fflush(stdout);
  char buf[64];
  while (std::fread(buf, 1, sizeof buf, stdin) > 0) {
  }
}

}  // namespace testsupport
