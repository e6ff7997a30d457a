/*
 * Compacts or checks a local SQLite archive while holding it exclusively. Both operations follow
 * one path: open the session if needed, take the exclusive lock, ask for confirmation, work table
 * by table, delete leftover engine files and report. A guard object made first releases the lock
 * and closes the session on every way out, including a refusal. TabellaIntegra is the judge during
 * verification, before and after each repair attempt.
 */
#include "archive/ManutenzioneArchivio.h"

#include "archive/CursoreAttesa.h"
#include "archive/Ristruttura.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace archive {

using namespace shared;

namespace {

const QString kAttenzione = QStringLiteral("\r\n\r\n*** ATTENZIONE! EFFETTUARE UN BACKUP PRIMA DI PROCEDERE ***");

QString domandaEsclusivo(const QString& operazione, const QString& cosa) {
  return operazione + QStringLiteral(
                          ". Impossibile accedere in modo esclusivo ai file. Per effettuare ") +
         cosa + QStringLiteral(
                    " degli archivi, il database deve essere aperto in modo esclusivo. Sono stati rilevati alcuni utenti "
                    "connessi e/o istanze multiple dell'applicazione avviate. Riprovare?");
}

// Opens the archive and takes it exclusively, asking again while others hold it.
bool apriEsclusivo(db::Session& dati, const QString& cartella, const QString& domanda) {
  QString errore;
  // A session that is already open is used as it is, and cartella then serves just for the engine
  // files.
  if (!dati.isOpen() && !dati.openLocal(cartella, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile aprire l'archivio ") + cartella, errore);
    return false;
  }
  // Each Yes makes one more attempt, with no limit; any other answer gives up and the caller
  // returns false.
  while (!dati.tryExclusive(&errore))
    if (!ChiediConferma(domanda, Pulsante::Yes)) return false;
  return true;
}

// The engine's backup files of the original format, when any were left behind.
void eliminaFileMotore(const QString& cartella) {
  const QStringList vecchi = QDir(cartella).entryList({QStringLiteral("*.DBK"), QStringLiteral("*.BBK"), QStringLiteral("*.IBK"),
                                                        QStringLiteral("*.dbk"), QStringLiteral("*.bbk"), QStringLiteral("*.ibk")},
                                                       QDir::Files);
  // entryList returns bare names, so the folder is put in front again. A file that cannot be
  // removed stays and does not fail the operation.
  for (const QString& f : vecchi) QFile::remove(cartella + QLatin1Char('/') + f);
}

// Must be built before the first return of an operation, so that every exit runs it. The lock is
// released while the session is still open, and the session is closed afterwards even if the lock
// was never obtained.
class Chiusura {
 public:
  explicit Chiusura(db::Session& s) : s_(s) {}
  ~Chiusura() {
    if (s_.isExclusive()) s_.releaseExclusive();
    s_.close();
  }
  Chiusura(const Chiusura&) = delete;
  Chiusura& operator=(const Chiusura&) = delete;

 private:
  db::Session& s_;
};

}  // namespace

bool TabellaIntegra(db::Session& dati, const QString& tabella) {
  sqlite3* h = db::detail::handleSqlite(dati);
  if (!h) return false;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = QByteArrayLiteral("PRAGMA integrity_check(") + tabella.toUtf8() + ')';
  bool ok = false;
  // A sound table gives exactly one row reading "ok". Another text, a second row or a statement
  // that cannot be prepared all count as damaged. The finalize below also accepts the null
  // statement left by a failed prepare.
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    ok = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0 && sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}

bool CompattaArchivio(db::Session& dati, const QString& cartella, const ProgressoManutenzione& progresso) {
  Chiusura chiusura(dati);
  if (!apriEsclusivo(dati, cartella, domandaEsclusivo(QStringLiteral("Ottimizzazione archivi"), QStringLiteral("l'ottimizzazione"))))
    return false;
  if (!ChiediConferma(QStringLiteral("Procedere con l'operazione di ottimizzazione e compattazione degli archivi?") + kAttenzione,
                      Pulsante::No))
    return false;
  CursoreAttesa cursore;
  const QStringList tabelle = dati.tables();
  QString errore;
  for (int i = 0; i < tabelle.size(); ++i) {
    // The position counts from 0, so with 3 tables the calls are (0, 3), (1, 3) and (2, 3); no
    // call marks the end.
    if (progresso) progresso(i, tabelle.size());
    if (!dati.execute(QStringLiteral("REINDEX ") + tabelle[i], {}, &errore) ||
        !dati.execute(QStringLiteral("ANALYZE ") + tabelle[i], {}, &errore)) {
      // The wait cursor is put back before every message box, here and below.
      cursore.ripristina();
      MessaggioErrore(QStringLiteral("Impossibile ottimizzare la tabella ") + tabelle[i], errore);
      return false;
    }
  }
  // VACUUM rewrites the whole database and SQLite refuses it inside a transaction, so it stands on
  // its own after the loop.
  if (!dati.execute(QStringLiteral("VACUUM"), {}, &errore)) {
    cursore.ripristina();
    MessaggioErrore(QStringLiteral("Impossibile compattare l'archivio"), errore);
    return false;
  }
  eliminaFileMotore(cartella);
  cursore.ripristina();
  MostraMessaggio(QStringLiteral("Operazione terminata"));
  return true;
}

bool VerificaArchivio(db::Session& dati, db::Session& sistema, const QString& cartella, QString* rapporto,
                      const ProgressoManutenzione& progresso) {
  Chiusura chiusura(dati);
  if (!apriEsclusivo(dati, cartella, domandaEsclusivo(QStringLiteral("Verifica archivi"), QStringLiteral("la verifica"))))
    return false;
  if (!ChiediConferma(QStringLiteral("Procedere con l'operazione di verifica ed eventuale recupero degli archivi?") + kAttenzione,
                      Pulsante::No))
    return false;
  CursoreAttesa cursore;
  QString testo;
  const QStringList tabelle = dati.tables();
  for (int i = 0; i < tabelle.size(); ++i) {
    if (progresso) progresso(i, tabelle.size());
    const QString& nome = tabelle[i];
    if (TabellaIntegra(dati, nome)) continue;
    // The line break goes before each entry but the first, so the report has none at its end.
    if (!testo.isEmpty()) testo += QStringLiteral("\r\n");
    cursore.ripristina();
    const bool recupera = ChiediConfermaOK(QStringLiteral("La tabella \"") + nome +
                                               QStringLiteral("\" potrebbe essere danneggiata. Procedere con il recupero?"),
                                           Pulsante::Cancel);
    bool recuperata = false;
    if (recupera) {
      CursoreAttesa attesa;
      QString errore;
      // The cheap repair comes first: REINDEX rebuilds the indexes from the rows, and the second
      // check tells whether the damage was confined to them.
      recuperata = dati.execute(QStringLiteral("REINDEX ") + nome, {}, &errore) && TabellaIntegra(dati, nome);
      if (!recuperata) {
        // The indexes alone were not enough: the table is made again from its readable rows.
        db::TableDef def;
        recuperata = dati.describeTable(nome, &def, &errore) && RicostruisciTabella(dati, def, &errore) &&
                     TabellaIntegra(dati, nome);
      }
      // The indexes are compared with the dictionary once the table is sound; the outcome does not
      // change the report line.
      if (recuperata) ControllaIndiciTabella(dati, sistema, nome, &errore);
    }
    // A repair that was declined and one that failed give the same line.
    testo += QStringLiteral("- Tabella ") + nome + (recuperata ? QStringLiteral(" recuperata") : QStringLiteral(" danneggiata e non recuperata"));
  }
  eliminaFileMotore(cartella);
  cursore.ripristina();
  // Written only by a run that reaches the end: after a refusal the caller's text is unchanged.
  if (rapporto) *rapporto = testo;
  MostraMessaggio(testo.isEmpty() ? QStringLiteral("Operazione terminata. Nessun errore riscontrato.")
                                  : QStringLiteral("Operazione terminata.\r\n\r\n") + testo);
  // True means the check was completed, even if tables stayed damaged. A caller who needs to know
  // that must read rapporto.
  return true;
}

}  // namespace archive
