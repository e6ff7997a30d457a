// quorlen_archiviodemo REGISTRO CARTELLA PASSWORD
// quorlen_archiviodemo --server REGISTRO PORTA DATABASE PASSWORD
// Makes the demonstration archive of a development installation. The first form
// makes it in the folder CARTELLA (SQLite); the second on the PostgreSQL server of
// 127.0.0.1:PORTA as DATABASE, writing the installation's server settings (the
// administrator's password comes from QUORLEN_PG_ADMIN_PASSWORD) and giving the
// demonstration user a role of its own. Either way the archive is created from the
// system folder's data dictionary unless it is there, brought to the program's
// version, filled with the demonstration data set while it holds no subject (so a
// later run keeps what the user changed), the demonstration user signing in with
// PASSWORD, and offered on the login page with that user's name.
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/GestioneUtenti.h"
#include "archive/ImportaTipologiaPratica.h"
#include "archive/Impostazioni.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Registro.h"
#include "printing/StampaParcella.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Installazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

int errore(const QString& testo) {
  std::fprintf(stderr, "%s\n", qPrintable(testo));
  return 1;
}

// Creation (when `crea`), the version steps and the data set; the demonstration
// user's login, empty with *err on failure.
QString preparaArchivio(db::Session& dati, db::Session& sistema, const QString& cartella, bool crea, const QString& password,
                        QString* err) {
  if (crea) {
    if (archive::CreaTabelleArchivio(dati, sistema, cartella, QString(), false, err) != archive::EsitoCreazione::Eseguita) {
      *err = QStringLiteral("Creazione dell'archivio non riuscita: ") + *err;
      return {};
    }
    std::printf("Archivio creato\n");
  }
  // Brought to the program's version here (a new archive, or one an older program
  // made), so the data set meets the tables it expects and the first sign-in has
  // nothing to run.
  archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
  const QString versione = db::scalar(dati, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")).toString();
  const archive::EsitoAggiornamento a = archive::AggiornaArchivio(dati, sistema, cartella, versione);
  if (!a.errore.isEmpty()) {
    *err = QStringLiteral("Aggiornamento dell'archivio non riuscito: ") + a.errore;
    return {};
  }
  // An archive an earlier run made without the packages gets the shipped practice types now.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE")).toInt() == 0) {
    const QDir cartellaSistema(shared::SystemPath);
    for (const QString& f : cartellaSistema.entryList({QStringLiteral("AGGITER_*.ITR")}, QDir::Files, QDir::Name)) {
      const archive::EsitoTipologia esito = archive::ImportaTipologiaPratica(dati, cartellaSistema.filePath(f), cartella, err);
      if (esito != archive::EsitoTipologia::Importata && esito != archive::EsitoTipologia::GiaPresente) {
        *err = QStringLiteral("Tipologia di pratica di ") + f + QStringLiteral(" non importata: ") + *err;
        return {};
      }
    }
  }
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt() == 0) {
    accounting::registraServizi();
    printing::registraServizi();
    if (!demo::CaricaDatiDimostrativi(dati, password, cartella, err, QStringLiteral(":/demo"), &sistema)) {
      *err = QStringLiteral("Dati dimostrativi non caricati: ") + *err;
      return {};
    }
    // The studio's users get their mail folders as a user made in the program does,
    // so the mail page finds them instead of writing them when first opened.
    db::Query utenti(&dati);
    utenti.setSql(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE UTENTI = 'SI' AND NOT EXISTS "
                                 "(SELECT 1 FROM POSTA WHERE POSTA.IDUTENTE = SOGGETTI.CODICE)"));
    QList<qint64> senzaCartelle;
    if (utenti.open())
      for (; !utenti.eof(); utenti.next()) senzaCartelle << utenti.value(0).toLongLong();
    for (const qint64 u : senzaCartelle)
      if (!archive::ScriviCartellePosta(dati, u, err)) {
        *err = QStringLiteral("Cartelle di posta non create: ") + *err;
        return {};
      }
    archive::CompletaImpostazioni(dati, cartella);
    std::printf("Dati dimostrativi caricati\n");
  }
  const QString login = db::scalar(dati, QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = 1 AND UTENTI = 'SI'")).toString();
  if (login.isEmpty()) *err = QStringLiteral("L'archivio non ha l'utente dimostrativo");
  return login;
}

// The login page offers the archive: history, current archive, login name.
bool offriArchivio(db::Session& sistema, const QString& archivio, const QString& login, bool server, QString* err) {
  db::Table settaggi;
  settaggi.setSession(&sistema);
  settaggi.setTableName(QStringLiteral("SETTAGGI"));
  if (!settaggi.open(err) || settaggi.isEmpty() || !settaggi.edit()) return false;
  QStringList archivi = settaggi.value(QStringLiteral("PATHARCHIVI")).toString().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  if (!archivi.contains(archivio)) archivi << archivio;
  settaggi.setValue(QStringLiteral("PATHARCHIVI"), archivi.join(QLatin1Char('\t')));
  settaggi.setValue(QStringLiteral("DATABASE"), archivio);
  settaggi.setValue(QStringLiteral("CONNESSIONE"), server ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
  if (server) settaggi.setValue(QStringLiteral("SERVERHOSTNAME"), QStringLiteral("127.0.0.1"));
  settaggi.setValue(QStringLiteral("NOME"), login);
  // The installation has its archive: no set-up wizard at the next start.
  settaggi.setValue(QStringLiteral("PRIMOAVVIO"), false);
  return settaggi.post(err);
}

int locale(db::Session& sistema, const QString& cartella, const QString& password) {
  QString err;
  const bool crea = !QFile::exists(cartella + QLatin1Char('/') + db::Session::nomeFileArchivio());
  if (crea) QDir().mkpath(cartella);
  QString login;
  {
    db::Session dati(QStringLiteral("dati"));
    if (!dati.openLocal(cartella, &err)) return errore(err);
    login = preparaArchivio(dati, sistema, cartella, crea, password, &err);
  }
  if (login.isEmpty()) return errore(err);
  return offriArchivio(sistema, cartella, login, false, &err) ? 0 : errore(err);
}

int server(db::Session& sistema, const QString& registro, int porta, const QString& database, const QString& password) {
  QString err;
  const QString installazione = QFileInfo(registro).absolutePath();
  const QString cartellaArchivi = installazione + QStringLiteral("/archivi-server");
  const QString segreto = qEnvironmentVariable("QUORLEN_PG_ADMIN_PASSWORD");
  if (segreto.isEmpty()) return errore(QStringLiteral("QUORLEN_PG_ADMIN_PASSWORD non impostata"));
  using settings::Chiave;
  for (const auto& [chiave, valore] : {std::pair<Chiave, QVariant>{Chiave::ModalitaServer, true},
                                       {Chiave::ServerHost, QStringLiteral("127.0.0.1")},
                                       {Chiave::ServerPorta, porta},
                                       {Chiave::AmministratoreServer, QStringLiteral("postgres")},
                                       {Chiave::PasswordAmministratore, segreto},
                                       {Chiave::CartellaArchiviServer, cartellaArchivi}})
    if (!settings::scrivi(chiave, valore, registro)) return errore(QStringLiteral("Impostazioni del server non scritte"));

  db::ServerParams indirizzo;
  indirizzo.host = QStringLiteral("127.0.0.1");
  indirizzo.port = porta;
  db::Session admin(QStringLiteral("admin"));
  if (!admin.openServer(archive::ParametriAmministratore(indirizzo), &err)) return errore(err);
  const bool crea = !archive::DatabaseServerEsiste(admin, database);
  if (crea && !admin.execute(QStringLiteral("CREATE DATABASE \"") + database + QLatin1Char('"'), {}, &err)) return errore(err);
  const QString cartella = cartellaArchivi + QLatin1Char('/') + database;
  QDir().mkpath(cartella);
  QString login;
  {
    db::Session dati(QStringLiteral("dati"));
    if (!dati.openServer(archive::ParametriAmministratore(indirizzo, database), &err)) return errore(err);
    login = preparaArchivio(dati, sistema, cartella, crea, password, &err);
    if (!login.isEmpty() && !archive::AssegnaArchivioServer(dati, &err)) return errore(err);
  }
  if (login.isEmpty()) return errore(err);
  if (!archive::UtenteAssociatoArchivio(admin, database, login) &&
      !archive::CreaUtenteServer(admin, database, login, password, 2, &err))
    return errore(err);
  return offriArchivio(sistema, database, login, true, &err) ? 0 : errore(err);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const bool modoServer = a.size() == 6 && a.at(1) == QLatin1String("--server");
  if (!modoServer && a.size() != 4)
    return errore(QStringLiteral("uso: quorlen_archiviodemo REGISTRO CARTELLA PASSWORD\n"
                                 "     quorlen_archiviodemo --server REGISTRO PORTA DATABASE PASSWORD"));
  const QString registro = QFileInfo(a.at(modoServer ? 2 : 1)).absoluteFilePath();
  const QString password = a.last();
  if (password.isEmpty()) return errore(QStringLiteral("La password dell'utente dimostrativo non può essere vuota."));
  qputenv("QUORLEN_REGISTRY", registro.toLocal8Bit());
  settings::Registro reg(registro, true);
  if (!reg.openKey(QString::fromLatin1(shared::ChiaveProdotto))) return errore(QStringLiteral("Chiavi di registro mancanti!"));
  // The version steps read the practice-type packages of the system folder and unpack
  // them in the temporary folder, as the program does at sign-in.
  shared::SystemPath = reg.readString(QStringLiteral("SystemPath"));
  shared::TempPath = reg.readString(QStringLiteral("TempPath"));
  db::Session sistema(QStringLiteral("sistema"));
  QString err;
  if (!sistema.openFile(shared::SystemPath + QStringLiteral("/sistema.db"), &err)) return errore(err);
  if (modoServer) return server(sistema, registro, a.at(3).toInt(), a.at(4), password);
  return locale(sistema, QDir(a.at(2)).absolutePath(), password);
}
