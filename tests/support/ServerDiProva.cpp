/*
 * Runs Python scripts as child servers and learns from their output which port they listen on.
 * avvia() starts the script and reads until its first line is whole; the destructor ends it by
 * closing its input, and kills it if that is not enough. ServerSmtp builds the script's arguments
 * and hands it a temporary folder, which is how messages come back: the test looks there for
 * numbered .json and .eml files. cartella_ is declared before server_, so the process is ended
 * before its folder is removed.
 */
#include "support/ServerDiProva.h"

#include "support/Attesa.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace testnet {

namespace {
const QString kPython = QStringLiteral("/usr/bin/python3");  // Debian's, where python3-aiosmtpd lives
const QString kCartellaScript = QStringLiteral(QUORLEN_SOURCE_DIR "/tests/support");
}  // namespace

const Certificato& certificatoDiProva() {
  static QTemporaryDir dir;
  // dir has to be made before this, as the initialiser takes both paths from it. The lambda runs
  // on the first call only; later calls return the same pair without running openssl again.
  static Certificato c = [] {
    Certificato r{dir.filePath(QStringLiteral("cert.pem")), dir.filePath(QStringLiteral("chiave.pem"))};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), r.chiave, QStringLiteral("-out"), r.cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
    openssl.waitForFinished(30000);
    return r;
  }();
  return c;
}

ServerDiProva::~ServerDiProva() {
  if (processo_ && processo_->state() != QProcess::NotRunning) {
    processo_->closeWriteChannel();  // the script stops when its input closes
    if (!processo_->waitForFinished(3000)) {
      processo_->kill();
      processo_->waitForFinished(3000);
    }
  }
}

bool ServerDiProva::avvia(const QString& script, const QStringList& argomenti) {
  processo_ = std::make_unique<QProcess>();
  processo_->start(kPython, QStringList{kCartellaScript + QLatin1Char('/') + script} + argomenti);
  if (!processo_->waitForStarted(5000)) return false;
  QByteArray uscita;
  const bool pronto = testsupport::attendiFinche(
      [&] {
        // Output may arrive in pieces, so it is gathered until the newline: a port cut short would
        // still read as a number. A script that exits early ends the wait at once instead of using
        // up the ten seconds.
        uscita += processo_->readAllStandardOutput();
        return uscita.contains('\n') || processo_->state() == QProcess::NotRunning;
      },
      10000);
  if (!pronto || !uscita.startsWith("PRONTO ")) return false;
  // "PRONTO 8025" leaves "8025" after its seven leading characters. Text that is no number gives
  // 0, which the next line turns into a failure.
  porta_ = uscita.mid(7).trimmed().toInt();
  return porta_ > 0;
}

QString ServerDiProva::errori() const {
  // Reading empties the process's buffer, so a second call returns only what was written since the
  // first.
  return processo_ ? QString::fromUtf8(processo_->readAllStandardError()) : QString();
}

bool ServerSmtp::avvia(Modo modo, const QString& utente, const QString& password) {
  QStringList args{QStringLiteral("--cartella"), cartella_.path(), QStringLiteral("--modo")};
  args << (modo == Modo::Chiaro ? QStringLiteral("chiaro") : modo == Modo::StartTls ? QStringLiteral("starttls") : QStringLiteral("implicito"));
  if (modo != Modo::Chiaro)
    args << QStringLiteral("--cert") << certificatoDiProva().cert << QStringLiteral("--chiave") << certificatoDiProva().chiave;
  if (!utente.isEmpty()) args << QStringLiteral("--utente") << utente << QStringLiteral("--password") << password;
  return server_.avvia(QStringLiteral("server_smtp.py"), args);
}

bool ServerSmtp::attendiMessaggio(int i, QJsonObject* riepilogo, QByteArray* grezzo) {
  // The number is padded to three digits: message 1 is looked for as "001", message 12 as "012".
  const QString base = cartella_.filePath(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
  if (!testsupport::attendiFinche([&] { return QFile::exists(base + QStringLiteral(".json")); }, 5000)) return false;
  QFile j(base + QStringLiteral(".json"));
  QFile e(base + QStringLiteral(".eml"));
  // Only the .json is waited for. The .eml must be there by the time it appears, or the call fails
  // without waiting further.
  if (!j.open(QIODevice::ReadOnly) || !e.open(QIODevice::ReadOnly)) return false;
  if (riepilogo) *riepilogo = QJsonDocument::fromJson(j.readAll()).object();
  if (grezzo) *grezzo = e.readAll();
  return true;
}

int ServerSmtp::messaggiRicevuti() const {
  return static_cast<int>(QDir(cartella_.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

}  // namespace testnet
