/*
 * Upgrades a data archive to the program's version. AggiornaArchivio first brings tables, files
 * and indexes in line with the dictionary held in the system session, and only if all of that
 * succeeded runs the version steps, each in its own transaction. Finished steps are recorded by id
 * in the archive, so an interrupted upgrade resumes where it stopped. VersioneRaggiunta turns that
 * record into the version the archive may claim, and AggiornamentoNecessario uses the same checks
 * to tell beforehand whether there is work to do.
 */
#include "archive/AggiornaArchivio.h"

#include "archive/CreaArchivio.h"
#include "archive/CursoreAttesa.h"
#include "archive/Dizionario.h"
#include "archive/ImportatoriArchivio.h"
#include "archive/PassiComuni.h"
#include "archive/PassiVersione.h"
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Password.h"
#include "shared/dati/Ricerche.h"
#include "shared/documenti/DocumentiTesto.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <algorithm>

namespace archive {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The unique index on PASSO lets each step be recorded once. Step ids have to fit the 60
// characters declared here.
bool preparaTabellaPassi(db::Session& dati, QString* errore) {
  if (dati.tableExists(QLatin1String(TabellaPassiEseguiti))) return true;
  db::TableDef t;
  t.name = QLatin1String(TabellaPassiEseguiti);
  t.fields = {db::FieldDef{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},
              db::FieldDef{QStringLiteral("PASSO"), QLatin1Char('A'), 60},
              db::FieldDef{QStringLiteral("VERSIONE"), QLatin1Char('A'), 10},
              db::FieldDef{QStringLiteral("ESEGUITO"), QLatin1Char('@'), 0}};
  db::IndexDef i;
  i.name = QStringLiteral("PassoIndex");
  i.fields = {QStringLiteral("PASSO")};
  i.unique = true;
  t.indexes = {i};
  return dati.createTable(t, errore);
}

bool passiEseguiti(db::Session& dati, QSet<QString>* eseguiti, QString* errore) {
  // An archive without the table has run no recorded step: the set stays as it was and this is not
  // an error.
  if (!dati.tableExists(QLatin1String(TabellaPassiEseguiti))) return true;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT PASSO FROM ") + QLatin1String(TabellaPassiEseguiti));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) eseguiti->insert(q.value(0).toString());
  return true;
}

QString elencoTabelle(const QString& titolo, const QStringList& nomi) {
  QStringList righe;
  for (const QString& n : nomi) righe.append(QStringLiteral("- ") + n);
  return titolo + kCrLf + righe.join(kCrLf);
}

// Returns an empty text when both lists are empty, even if `dettagli` holds something;
// AggiornaArchivio handles that case itself.
QString testoErrori(const QStringList& nonAggiornate, const QStringList& nonCreate, const QStringList& dettagli) {
  if (nonAggiornate.isEmpty() && nonCreate.isEmpty()) return {};
  QString t = QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.") + kCrLf + kCrLf;
  if (!nonAggiornate.isEmpty()) t += elencoTabelle(QStringLiteral("Le seguenti tabelle non sono state aggiornate:"), nonAggiornate);
  if (!nonAggiornate.isEmpty() && !nonCreate.isEmpty()) t += kCrLf + kCrLf;
  if (!nonCreate.isEmpty()) t += elencoTabelle(QStringLiteral("Le seguenti tabelle non sono state create:"), nonCreate);
  if (!dettagli.isEmpty()) t += kCrLf + kCrLf + dettagli.join(kCrLf);
  return t;
}

// At the end, also when the work stops: the composer's field list is rebuilt by its
// writer from the new dictionary.
struct FineAggiornamento {
  ~FineAggiornamento() {
    // With an empty SystemPath the name would become "/campi.txt", at the root of the disk, hence
    // the check.
    if (!shared::SystemPath.isEmpty()) QFile::remove(shared::SystemPath + QStringLiteral("/campi.txt"));
  }
};
}  // namespace

// Plain character order, which works because versions keep two digits after the point: "2.09v"
// comes before "2.11a", and "2.21" before "2.21b". A version written "2.9" would sort after
// "2.21".
int ConfrontaVersioni(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

// List order is run order. The id is what the archive remembers, so renaming one makes its step
// run again on archives still below its version. The list is built at the first call, and every
// caller shares the same one.
QVector<PassoVersione>& PassiVersione() {
  static QVector<PassoVersione> passi = [] {
    QVector<PassoVersione> l{{QStringLiteral("2.07-diritti-16-funzioni"), QStringLiteral("2.07"), PassoDiritti16Funzioni, 1}};
    l += PassiFinoA209v();
    l += PassiDa211aA221();
    l.append({QStringLiteral("2.21b-scadenze-documento-identita"), QString::fromLatin1(shared::VersioneProgramma),
              PassoScadenzeDocumentoIdentita});
    l.append({QStringLiteral("2.21b-protocolli-unici"), QString::fromLatin1(shared::VersioneProgramma), PassoProtocolliUnici});
    l.append({QStringLiteral("2.21b-saldi-al-centesimo"), QString::fromLatin1(shared::VersioneProgramma), PassoSaldiAlCentesimo});
    return l;
  }();
  return passi;
}

const QStringList& VersioniPosizioni() {
  // Position: version, as the releases added them (two positions may share one).
  static const QStringList v = [] {
    const char* elenco[] = {
        "2.07",  "2.02d", "2.03d", "2.03e", "2.03f", "2.03h", "2.03h", "2.03i", "2.04",  "2.04d", "2.04d", "2.04e",
        "2.04e", "2.04g", "2.04h", "2.04h", "2.04i", "2.04i", "2.04m", "2.05a", "2.05d", "2.05f", "2.05g", "2.05h",
        "2.05h", "2.06b", "2.07g", "2.07g", "2.07i", "2.07i", "2.07l", "2.07l", "2.07m", "2.07n", "2.07p", "2.08a",
        "2.08c", "2.08d", "2.09a", "2.09a", "2.09h", "2.09h", "2.09l", "2.09l", "2.09r", "2.09r", "2.09v", "2.11a",
        "2.11d", "2.11d", "2.11g", "2.12e", "2.12h", "2.13",  "2.13c", "2.13e", "2.13f", "2.13o", "2.13p", "2.13q",
        "2.14",  "2.14p", "2.14q", "2.14q", "2.15",  "2.15",  "2.15e", "2.15f", "2.15l", "2.16a", "2.16b", "2.16c",
        "2.16f", "2.16h", "2.16s", "2.16z", "2.18d", "2.18t", "2.18w", "2.18w", "2.18w", "2.18x", "2.18x", "2.18x",
        "2.18z", "2.18z", "2.18z", "2.19a", "2.19c", "2.19c", "2.19d", "2.19e", "2.19e", "2.20",  "2.20b", "2.20f",
        "2.20f", "2.20f", "2.20i", "2.20n", "2.21",  "2.21",  "2.21"};
    QStringList l;
    for (const char* x : elenco) l.append(QString::fromLatin1(x));
    return l;
  }();
  return v;
}

// Positions 25 ("2.05h") and 62 ("2.14p") are never counted as missing; otherwise they would hold
// the version back.
bool PosizioneVuota(int posizione) { return posizione == 25 || posizione == 62; }

// Finds the oldest version with something still to run and returns the highest listed version
// below it, never less than the stored one. With "2.20i" stored, "2.20n" covered and one of the
// "2.21" positions open, the result is "2.20n". When nothing is missing it is the program's own
// version. Steps tied to a position count through that position, those with position 0 through
// their own version.
QString VersioneRaggiunta(const QString& memorizzata, const QSet<QString>& eseguiti) {
  QSet<int> coperte;
  QStringList mancanti;  // versions of what has not run yet
  for (const PassoVersione& p : PassiVersione()) {
    if (eseguiti.contains(p.id)) {
      if (p.posizione > 0) coperte.insert(p.posizione);
    } else if (p.posizione == 0 && ConfrontaVersioni(memorizzata, p.versione) < 0) {
      mancanti.append(p.versione);
    }
  }
  const QStringList& posizioni = VersioniPosizioni();
  for (int i = 0; i < posizioni.size(); ++i) {
    const int n = i + 1;
    if (ConfrontaVersioni(memorizzata, posizioni.at(i)) < 0 && !PosizioneVuota(n) && !coperte.contains(n))
      mancanti.append(posizioni.at(i));
  }
  if (mancanti.isEmpty()) return QString::fromLatin1(shared::VersioneProgramma);
  const QString primo = *std::min_element(mancanti.cbegin(), mancanti.cend(),
                                          [](const QString& a, const QString& b) { return ConfrontaVersioni(a, b) < 0; });
  QString raggiunta = memorizzata;
  // The positions are not sorted ("2.07" stands before "2.02d"), so the whole list is searched for
  // the highest match.
  for (const QString& v : posizioni)
    if (ConfrontaVersioni(v, primo) < 0 && ConfrontaVersioni(v, raggiunta) > 0) raggiunta = v;
  return raggiunta;
}

// Goes from the cheap checks to the dear one, the comparison of every table. The answer is preset
// to true, so a failure partway also leaves it at true.
bool AggiornamentoNecessario(db::Session& dati, db::Session& sistema, const QString& versioneMemorizzata, bool* necessario,
                             QString* errore) {
  *necessario = true;
  if (!dati.tableExists(QLatin1String(shared::TabellaChiaveArchivio))) return true;
  QSet<QString> fatti;
  if (!passiEseguiti(dati, &fatti, errore)) return false;
  if (VersioneRaggiunta(versioneMemorizzata, fatti) != versioneMemorizzata) return true;
  for (const PassoVersione& p : PassiVersione())
    if (ConfrontaVersioni(versioneMemorizzata, p.versione) < 0 && !fatti.contains(p.id)) return true;
  QStringList nomi;
  if (!NomiTabelleDizionario(sistema, &nomi, errore)) return false;
  for (const QString& n : nomi) {
    bool diversa = true;
    // A comparison that fails counts as a difference: the upgrade itself will then meet the
    // problem and report it.
    if (!dati.tableExists(n) || !StrutturaDiversa(dati, sistema, n, &diversa, errore) || diversa) return true;
  }
  *necessario = false;
  return true;
}

// Lengthens rights strings shorter than 16 characters, keeping what is there. "7710" becomes
// "7710" followed by twelve "7"; "3310" is filled up with "0". Strings already long enough are
// skipped, so a second run changes nothing.
bool PassoDiritti16Funzioni(db::Session& dati, db::Session&, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CODICE, PERMESSI FROM SOGGETTI WHERE UTENTI = ?"));
  q.addBind(QStringLiteral("SI"));
  if (!q.open(errore)) return false;
  QVector<QPair<QVariant, QString>> nuovi;
  for (; !q.eof(); q.next()) {
    const QString p = q.value(1).toString();
    if (p.size() >= 16) continue;
    // Who holds full rights on some function gets them on the functions added.
    nuovi.append({q.value(0), p.leftJustified(16, p.contains(QLatin1Char('7')) ? QLatin1Char('7') : QLatin1Char('0'))});
  }
  // The new values are collected first and the query closed before the updates touch the table it
  // was reading.
  q.close();
  for (const auto& [codice, permessi] : nuovi)
    if (!dati.execute(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {permessi, codice}, errore))
      return false;
  return true;
}

// Clears balances smaller than half a cent either way: 0.004 becomes 0, while 0.005 stays because
// the limits are excluded.
bool PassoSaldiAlCentesimo(db::Session& dati, db::Session&, QString* errore) {
  return dati.execute(QStringLiteral("UPDATE FATTURE SET SALDO = 0 WHERE SALDO <> 0 AND SALDO > -0.005 AND SALDO < 0.005"), {},
                      errore);
}

bool PassoScadenzeDocumentoIdentita(db::Session& dati, db::Session&, QString* errore) {
  const QString titolo = QLatin1String(TitoloScadenzaDocumento);
  // Ids first, then the updates: a PostgreSQL result stays open while it is read.
  const auto converti = [&](const QString& tabella, const QString& chiave, const QString& testo, bool primaRiga) {
    if (!dati.tableExists(tabella)) return true;
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT ") + chiave + QStringLiteral(", ") + testo + QStringLiteral(" FROM ") + tabella +
             QStringLiteral(" WHERE TIPOLINK = ?"));
    q.addBind(shared::LinkResiduoParcella);
    if (!q.open(errore)) return false;
    QVariantList ids;
    for (; !q.eof(); q.next()) {
      QString t = q.value(1).toString();
      // DESCRIZIONE may carry more text below the title, so just its first line is compared. The
      // trim that follows also removes the "\r" left over from a Windows line end.
      if (primaRiga) t = t.section(QLatin1Char('\n'), 0, 0);
      if (t.trimmed() == titolo) ids.append(q.value(0));
    }
    q.close();
    for (const QVariant& id : std::as_const(ids))
      if (!dati.execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET TIPOLINK = ? WHERE ") + chiave +
                            QStringLiteral(" = ?"),
                        {shared::LinkDocumentoIdentita, id}, errore))
        return false;
    return true;
  };
  // Calendar first, then the to-do list; if the first fails the second is not tried.
  return converti(QStringLiteral("SCHEDULER"), QStringLiteral("ID"), QStringLiteral("CAPTION"), false) &&
         converti(QStringLiteral("TODOLIST"), QStringLiteral("IDUNICO"), QStringLiteral("DESCRIZIONE"), true);
}

// One instance for the whole program, created at first use; whatever a caller sets in it is seen
// by all the others. RoutineContabili works the same way.
ImportatoriArchivio& Importatori() {
  static ImportatoriArchivio i;
  return i;
}

RoutineContabiliAggiornamento& RoutineContabili() {
  static RoutineContabiliAggiornamento r;
  return r;
}

// The order matters: tables before their indexes, and both before the steps, which expect the new
// fields. Table errors are gathered so that one message names them all, while a failed step ends
// the work at once. `versione` is set only when everything has succeeded.
EsitoAggiornamento AggiornaArchivio(db::Session& dati, db::Session& sistema, const QString& cartellaFile,
                                    const QString& versioneMemorizzata) {
  FineAggiornamento fine;
  // The steps that work on files find the archive's file folder here.
  passi::impostaCartellaFile(cartellaFile);
  CursoreAttesa cursore;
  EsitoAggiornamento esito;
  QStringList nonAggiornate, nonCreate, dettagli;
  QString errore;

  // Structure: every dictionary table present and matching.
  QStringList nomi;
  if (!NomiTabelleDizionario(sistema, &nomi, &errore)) {
    esito.errore = QStringLiteral("Impossibile leggere il dizionario dei dati: ") + errore;
    return esito;
  }
  for (const QString& n : nomi) {
    errore.clear();
    if (dati.tableExists(n)) {
      if (RistrutturaTabella(dati, sistema, n, &errore) == 0) {
        nonAggiornate.append(n);
        dettagli.append(n + QStringLiteral(": ") + errore);
      }
    } else if (CreaTabelleArchivio(dati, sistema, cartellaFile, n, false, &errore) != EsitoCreazione::Eseguita) {
      nonCreate.append(n);
      dettagli.append(n + QStringLiteral(": ") + errore);
    }
  }

  // Files: a file the user may have changed is replaced only when its row says so.
  QVector<FileDaSistema> file;
  errore.clear();
  if (!LeggiFileDaSistema(sistema, &file, &errore) ||
      !CopiaFileDaSistema(file, shared::SystemPath, cartellaFile, false, &errore))
    dettagli.append(errore);
  if (!cartellaFile.isEmpty() && shared::PreparaCartellaCircolari(cartellaFile).isEmpty())
    dettagli.append(QStringLiteral("Impossibile creare la cartella ") + shared::CartellaCircolari(cartellaFile));

  // Indexes.
  for (const QString& n : nomi) {
    // Tables that already failed are skipped, so each is named once in the message.
    if (nonAggiornate.contains(n) || nonCreate.contains(n)) continue;
    errore.clear();
    if (VerificaIndiciTabella(dati, sistema, n, &errore) == 0) {
      nonAggiornate.append(n);
      dettagli.append(n + QStringLiteral(": ") + errore);
    }
  }
  esito.errore = testoErrori(nonAggiornate, nonCreate, dettagli);
  // Reached when only the file copy or the folder failed: testoErrori gave no text, yet the steps
  // must not run.
  if (esito.errore.isEmpty() && !dettagli.isEmpty())
    esito.errore = QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.") + kCrLf +
                   kCrLf + dettagli.join(kCrLf);
  // The steps work on the new structure: never on a half-upgraded one.
  if (!esito.errore.isEmpty()) return esito;

  QSet<QString> fatti;
  errore.clear();
  if (!shared::PreparaChiaveArchivio(dati, &errore)) {
    esito.errore = QStringLiteral("Impossibile preparare la chiave dell'archivio: ") + errore;
    return esito;
  }
  if (!preparaTabellaPassi(dati, &errore) || !passiEseguiti(dati, &fatti, &errore)) {
    esito.errore = QStringLiteral("Impossibile leggere i passi di aggiornamento eseguiti: ") + errore;
    return esito;
  }
  for (const PassoVersione& p : PassiVersione()) {
    // A step at or below the stored version is taken as already part of the archive, whether
    // recorded or not. A new step therefore needs a version above those of the archives it is
    // meant for.
    if (ConfrontaVersioni(versioneMemorizzata, p.versione) >= 0 || fatti.contains(p.id)) continue;
    db::Transaction tr(dati, QStringLiteral("aggiornamento ") + p.id);
    errore.clear();
    // The record of the step is written in the step's own transaction, so work and record are
    // committed together. A step without a function is simply recorded.
    const bool ok = tr.ok() && (!p.esegui || p.esegui(dati, sistema, &errore)) &&
                    dati.execute(QStringLiteral("INSERT INTO ") + QLatin1String(TabellaPassiEseguiti) +
                                     QStringLiteral(" (PASSO, VERSIONE, ESEGUITO) VALUES (?, ?, ?)"),
                                 {p.id, p.versione, QDateTime::currentDateTime()}, &errore) &&
                    tr.commit(&errore);
    if (!ok) {
      esito.errore = QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.") + kCrLf +
                     kCrLf + QStringLiteral("Aggiornamento alla versione ") + p.versione + QStringLiteral(" non riuscito") +
                     (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore);
      // Steps committed before this one stay recorded, and the next run skips them by id.
      return esito;
    }
    fatti.insert(p.id);
    esito.eseguiti.append(p.id);
  }
  esito.versione = VersioneRaggiunta(versioneMemorizzata, fatti);
  return esito;
}

}  // namespace archive
