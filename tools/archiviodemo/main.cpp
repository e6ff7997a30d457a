// quorlen_archiviodemo REGISTRO CARTELLA PASSWORD
// Creates an archive in CARTELLA from the data dictionary of the installation's
// system folder, unless one is there already; fills it with the demonstration data
// set while it holds no subject (so a later run keeps what the user changed), the
// demonstration user signing in with PASSWORD; and offers it on the login page
// (archive history, current archive, the demonstration user's login name).
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/PassiVersione.h"
#include "archive/CreaArchivio.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/settings/Registro.h"
#include "shared/Installazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
int errore(const QString& testo) {
  std::fprintf(stderr, "%s\n", qPrintable(testo));
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) return errore(QStringLiteral("uso: quorlen_archiviodemo REGISTRO CARTELLA PASSWORD"));
  settings::Registro reg(QString::fromLocal8Bit(argv[1]), true);
  if (!reg.openKey(QString::fromLatin1(shared::ChiaveProdotto)))
    return errore(QStringLiteral("Chiavi di registro mancanti!"));
  const QString sistemaPath = reg.readString(QStringLiteral("SystemPath"));
  const QString cartella = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();

  db::Session sistema(QStringLiteral("sistema"));
  QString err;
  if (!sistema.openFile(sistemaPath + QStringLiteral("/sistema.db"), &err)) return errore(err);

  if (!QFile::exists(cartella + QLatin1Char('/') + db::Session::nomeFileArchivio())) {
    QDir().mkpath(cartella);
    db::Session dati(QStringLiteral("dati"));
    if (!dati.openLocal(cartella, &err)) return errore(err);
    if (archive::CreaTabelleArchivio(dati, sistema, cartella, QString(), false, &err) !=
        archive::EsitoCreazione::Eseguita)
      return errore(QStringLiteral("Creazione dell'archivio non riuscita: ") + err);
    // Brought to the program's version here, so the first sign-in has nothing to run.
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati, sistema, cartella, QString::fromLatin1(archive::VersioneNuovoArchivio));
    if (!a.errore.isEmpty()) return errore(QStringLiteral("Aggiornamento dell'archivio non riuscito: ") + a.errore);
    std::printf("Archivio creato in %s\n", qPrintable(cartella));
  }
  QString login;
  {
    db::Session dati(QStringLiteral("dati"));
    if (!dati.openLocal(cartella, &err)) return errore(err);
    if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt() == 0) {
      accounting::registraServizi();
      if (!demo::CaricaDatiDimostrativi(dati, QString::fromLocal8Bit(argv[3]), cartella, &err))
        return errore(QStringLiteral("Dati dimostrativi non caricati: ") + err);
      std::printf("Dati dimostrativi caricati\n");
    }
    login = db::scalar(dati, QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = 1 AND UTENTI = 'SI'")).toString();
  }

  db::Table settaggi;
  settaggi.setSession(&sistema);
  settaggi.setTableName(QStringLiteral("SETTAGGI"));
  if (!settaggi.open(&err) || settaggi.isEmpty() || !settaggi.edit()) return errore(err);
  QStringList archivi = settaggi.value(QStringLiteral("PATHARCHIVI")).toString().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  if (!archivi.contains(cartella)) archivi << cartella;
  settaggi.setValue(QStringLiteral("PATHARCHIVI"), archivi.join(QLatin1Char('\t')));
  if (settaggi.value(QStringLiteral("DATABASE")).toString().isEmpty())
    settaggi.setValue(QStringLiteral("DATABASE"), cartella);
  if (!login.isEmpty()) settaggi.setValue(QStringLiteral("NOME"), login);
  if (!settaggi.post(&err)) return errore(err);
  return 0;
}
