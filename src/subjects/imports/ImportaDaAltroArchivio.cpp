/*
 * Copies subjects picked in a second archive into the one the main window has open.
 * EseguiImportaDaAltroArchivio drives the run: it gets a folder or database name, opens it through
 * ApriAltroArchivio in a session of its own, lets the user pick subjects there and hands their
 * keys to CopiaSoggettiDaArchivio. That function goes over the keys twice, first to settle
 * duplicates with the user and then to write, so no question waits for an answer while the
 * transaction is open. Fields are paired by name, because the SOGGETTI tables of the two sessions
 * need not have the same layout.
 */
#include "subjects/imports/ImportaDaAltroArchivio.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/CategorieSoggetto.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/dialoghi/SelezioneDataBase.h"
#include "shared/griglie/Griglie.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace subjects::imports {

namespace {

// What makes a subject a user of an archive: none of it comes along. The sign-in
// fields are never even written (on the server only the archive's routines may).
const char* const kCampiAccesso[] = {"LOGIN", "PASSWORD", "PERMESSI", "ISADMIN"};
// Unlike the sign-in names above, which campiComuni leaves out of the field list, these are copied
// with the rest and then set to null by copia. A name the destination table lacks is skipped
// there, so the list may hold fields that some archives do not have.
const char* const kCampiUtente[] = {
    "GRUPPO", "LIVELLO", "AGENDAAVVISO", "VISUALIZZAZIONEAGENDA", "AGENDATIMESCALE",
    "AGENDACOLORE", "AGENDAIMAGEINDEX", "ORALAVOROINI", "ORALAVOROFIN", "AGENDAPRIVATE", "SETTIMACOLONNA",
    "CLOUDDEFAULT", "UPLOADEVENTI", "UPLOADTASK", "DOWNLOADEVENTI", "DOWNLOADTASK", "MINUTIDOWNLOAD",
    "TODOLISTINDEX", "AGENDALASTUPDATE", "AGENDALASTREFRESH", "INDIRIZZOAGENDACLOUD", "ULTIMOGRUPPO", "IDLEGALE"};

QString testoNessunArchivio() {
  return QStringLiteral("La cartella dati specificata non è corretta. Selezionare un archivio valido di ") +
         shared::TitoloProgramma;
}

// The key a subject is looked for by: its VAT number for a company, else its tax code.
QPair<QString, QString> chiave(const db::Table& s) {
  // The match is exact after trimming: a NATURA that is empty or holds other text counts as a
  // person and is looked up by CODFIS.
  const bool societa = s.value(QStringLiteral("NATURA")).toString().trimmed() == QLatin1String("PERSONA GIURIDICA");
  const QString campo = societa ? QStringLiteral("PIVA") : QStringLiteral("CODFIS");
  return {campo, s.value(campo).toString().trimmed()};
}

// Looks first among the keys accepted earlier in this run, because those subjects are not written
// yet and the database cannot report them. The field name can be joined into the SQL text since
// chiave gives one of two fixed names; the value itself is bound as a parameter.
bool presente(db::Session& destinazione, const QPair<QString, QString>& k, const QSet<QString>& scelti) {
  // Without this test, two subjects that both lack a tax code would be taken for the same one.
  if (k.second.isEmpty()) return false;
  if (scelti.contains(k.first + QLatin1Char('=') + k.second)) return true;
  return db::scalar(destinazione, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE ") + k.first + QStringLiteral(" = ?"),
                    {k.second})
             .toInt() > 0;
}

// One copy: the fields both tables have but the key and the code, never a user.
bool copia(const db::Table& s, db::Table& d, const QList<QPair<int, QString>>& campi, QString* errore) {
  if (!d.append()) return false;
  // The order matters: the source values go in first and the lines below then overwrite some of
  // them. Setting UTENTI or the user fields before this loop would let the source's values come
  // back.
  for (const auto& [da, a] : campi) d.setValue(a, s.value(da));
  d.setValue(QStringLiteral("UTENTI"), QStringLiteral("NO"));
  for (const char* c : kCampiUtente)
    if (d.fieldIndex(QLatin1String(c)) >= 0) d.setValue(QLatin1String(c), QVariant());
  // The fifth character is forced to 0 and the others are kept: "11111" becomes "11110", while
  // "101" is too short and stays as it is. The categories are set afterwards, so that call
  // receives the record with its final TIPOLOGIA.
  QString tipologia = d.value(QStringLiteral("TIPOLOGIA")).toString();
  if (tipologia.size() >= 5) tipologia[4] = QLatin1Char('0');
  d.setValue(QStringLiteral("TIPOLOGIA"), tipologia);
  shared::ImpostaCategorieSoggetto(d);
  // A counter result of zero or less is a failure. The appended record is then cancelled, so the
  // table is not left with a half-filled row pending; a refused post below is handled the same
  // way.
  if (shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"), &d, QStringLiteral("CODICEUTENTE")) <= 0) {
    *errore = QStringLiteral("Impossibile assegnare il codice al nuovo soggetto.");
    d.cancel();
    return false;
  }
  if (!d.post(errore)) {
    d.cancel();
    return false;
  }
  return true;
}

// Walks the destination's definition and keeps the fields the source has too, as pairs of source
// index and destination name. A field that exists just in the source is dropped, and one that
// exists just in the destination is left as append made it. The list is built once per import, so
// the names are not searched again for each subject.
QList<QPair<int, QString>> campiComuni(const db::Table& s, const db::Table& d) {
  QList<QPair<int, QString>> campi;
  for (const db::FieldDef& f : d.definition().fields) {
    if (f.type == QLatin1Char('+') || f.name == QLatin1String("CODICEUTENTE") ||
        std::any_of(std::begin(kCampiAccesso), std::end(kCampiAccesso), [&f](const char* c) { return f.name == QLatin1String(c); }))
      continue;
    const int da = s.fieldIndex(f.name);
    if (da >= 0) campi.append({da, f.name});
  }
  return campi;
}

}  // namespace

bool ApriAltroArchivio(db::Session& altro, const QString& archivio, bool server, const db::Session& questa,
                       QString* errore) {
  QString e;
  if (server) {
    // Starts from a copy of this session's parameters and changes the database name alone, so
    // server, user and password stay the same.
    db::ServerParams p = questa.serverParams();
    p.database = archivio;
    if (!altro.openServer(p, &e)) {
      *errore = QStringLiteral("Impossibile aprire l'archivio ") + archivio + QStringLiteral(" con l'utente ") + p.user +
                QStringLiteral(": accesso non consentito o database non raggiungibile.");
      return false;
    }
    // The setting holds for the transactions that follow in this session, not just for one, so a
    // write attempted later through it is refused by the server.
    if (!altro.execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"), {}, errore)) return false;
  } else {
    // openLocal would make an empty archive: the file must be there first.
    if (archivio.isEmpty() || !QFileInfo(QDir(archivio).filePath(db::Session::nomeFileArchivio())).isFile()) {
      *errore = testoNessunArchivio();
      return false;
    }
    if (!altro.openLocal(archivio, &e) || !altro.execute(QStringLiteral("PRAGMA query_only = 1"), {}, &e)) {
      *errore = QStringLiteral("Impossibile aprire l'archivio ") + archivio + QStringLiteral(": ") + e;
      return false;
    }
  }
  // A database can open correctly and still not be an archive, so the subjects table is looked for
  // in both modes. The session is closed before the refusal, so the caller is not left connected
  // to it.
  if (!altro.tableExists(QStringLiteral("SOGGETTI"))) {
    *errore = testoNessunArchivio();
    altro.close();
    return false;
  }
  return true;
}

QStringList DatabaseRaggiungibili(db::Session& questa, QString* errore) {
  db::Query q(&questa);
  q.setReadOnly(true);
  // The server's own databases carry a description, archives none.
  q.setSql(QStringLiteral("SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate "
                          "AND datname <> current_database() AND datname <> 'postgres' "
                          "AND has_database_privilege(datname, 'CONNECT') "
                          "AND COALESCE(shobj_description(oid, 'pg_database'), '') = '' ORDER BY datname"));
  // The list comes back empty both when the query fails and when no database qualifies, so a
  // caller has to look at errore to tell the two apart, as scegliArchivio does.
  QStringList nomi;
  if (!q.open(errore)) return nomi;
  for (; !q.eof(); q.next()) nomi << q.value(0).toString();
  return nomi;
}

EsitoImportazioneArchivio CopiaSoggettiDaArchivio(db::Session& origine, db::Session& destinazione,
                                                 const QList<qint64>& codici,
                                                 const std::function<bool(const QString& domanda)>& chiedi) {
  EsitoImportazioneArchivio esito;
  db::Table s;
  s.setSession(&origine);
  s.setTableName(QStringLiteral("SOGGETTI"));
  s.setReadOnly(true);
  db::Table d;
  d.setSession(&destinazione);
  d.setTableName(QStringLiteral("SOGGETTI"));
  if (!s.open(&esito.errore) || !d.open(&esito.errore)) {
    esito.copiati = -1;
    return esito;
  }
  // Every question first.
  QList<qint64> daCopiare;
  QSet<QString> scelti;
  for (qint64 codice : codici) {
    // A key no longer in the source is passed over here without a message, and does not count
    // among the copies.
    if (!s.moveToKey(codice)) continue;
    const auto k = chiave(s);
    if (presente(destinazione, k, scelti)) {
      const QString domanda = QStringLiteral("Il soggetto ") + s.value(QStringLiteral("COGNOME-RAGSOC")).toString().trimmed() +
                              QLatin1Char(' ') + s.value(QStringLiteral("NOME")).toString().trimmed() +
                              QStringLiteral(" è già presente in archivio. Continuare?");
      if (!chiedi(domanda)) continue;
    }
    // Recorded even when the subject was already in the archive and the user said yes. With keys
    // 12 and 40 sharing one CODFIS, accepting 12 stores it, and at 40 presente finds it in the set
    // and the question is asked.
    if (!k.second.isEmpty()) scelti.insert(k.first + QLatin1Char('=') + k.second);
    daCopiare << codice;
  }
  // Leaves before a transaction is opened, with copiati and primo both 0, which the caller reads
  // as nothing done.
  if (daCopiare.isEmpty()) return esito;
  const QList<QPair<int, QString>> campi = campiComuni(s, d);
  db::Transaction tr(destinazione, QStringLiteral("Importazione dei soggetti da un altro archivio"));
  bool ok = tr.ok();
  for (qint64 codice : daCopiare) {
    if (!ok) break;
    // The first failure ends the loop and commit is not reached. A subject that was found in the
    // first pass but can no longer be reached now counts as a failure too, unlike there.
    ok = s.moveToKey(codice) && copia(s, d, campi, &esito.errore);
    // primo is still 0 just for the first copy, so later ones do not replace it. The key is read
    // right after the post, before another append can change the last inserted one.
    if (ok && esito.primo == 0) esito.primo = d.lastInsertedKey();
  }
  if (ok) ok = tr.commit(&esito.errore);
  if (!ok) {
    esito.primo = 0;
    esito.copiati = -1;
    return esito;
  }
  esito.copiati = int(daCopiare.size());
  return esito;
}

namespace {

// The other archive: a database of the server (typed or picked from those the user
// may reach) or a folder; empty when nothing was chosen.
QString scegliArchivio(shared::DatiMainForm& m) {
  if (!shared::ModalitaServer)
    return shared::ChiediCartella(m.finestra, QString::fromUtf8(TitoloSceltaCartella), shared::CartellaArchivio());
  QString errore;
  const QStringList nomi = DatabaseRaggiungibili(m.SessionDATA, &errore);
  // The error text is tested, not the list: with no other archive listed the dialog still opens,
  // as a name can be typed.
  if (!errore.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere l'elenco degli archivi del server."), errore);
    return {};
  }
  shared::SelezioneDataBaseForm f(m.finestra);
  f.ComboBoxDATABASE->addItems(nomi);
  f.ComboBoxDATABASE->setEditable(true);
  f.exec();
  return f.cResult.trimmed();
}

}  // namespace

bool EseguiImportaDaAltroArchivio() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  const QString archivio = scegliArchivio(*m);
  if (archivio.isEmpty()) return false;
  // Declared before the picker, which keeps a pointer to it: locals are destroyed in reverse
  // order, so the picker goes first and the session outlives it.
  db::Session altro(QStringLiteral("DATATEMP"));
  QString errore;
  if (!ApriAltroArchivio(altro, archivio, shared::ModalitaServer, m->SessionDATA, &errore)) {
    shared::MostraMessaggio(errore);
    return false;
  }
  shared::SelectSoggettiForm selettore(m->finestra);
  selettore.lMultiSelezione = true;
  selettore.SessionDATATEMP = &altro;
  selettore.cDataBaseName = archivio;
  selettore.lSolaLettura = true;
  if (!selettore.prepara()) return false;
  selettore.exec();
  const QString scelta = selettore.cResult;
  QList<qint64> codici;
  // The picker returns the keys as text separated by semicolons. "12; 40;x" gives 12 and 40, since
  // text that is not a number converts to 0 and is dropped; an empty result leaves no keys and
  // ends the import.
  for (const QString& c : scelta.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (const qint64 k = c.trimmed().toLongLong(); k > 0) codici << k;
  if (codici.isEmpty()) return false;
  // An edit still pending in the main window's subject is saved before the import writes to the
  // same table and the refresh below reads it again.
  if (m->TableSOGGETTI.isActive()) shared::SalvaDataSet(m->TableSOGGETTI);
  const EsitoImportazioneArchivio e = CopiaSoggettiDaArchivio(
      altro, m->SessionDATA, codici, [](const QString& d) { return shared::ChiediConferma(d, shared::Pulsante::No); });
  if (e.copiati < 0) {
    shared::MessaggioErrore(QStringLiteral("Impossibile importare i soggetti dall'archivio ") + archivio +
                                QStringLiteral(". Nessun soggetto è stato importato."),
                            e.errore);
    return false;
  }
  if (e.copiati == 0) return false;
  // The list keeps its order and moves to the first copy.
  if (m->TableSOGGETTI.isActive()) {
    // The refresh comes first, because the copy was written through another table object and this
    // one must read it before it can move to its key.
    m->TableSOGGETTI.refresh();
    m->TableSOGGETTI.moveToKey(e.primo);
  }
  return true;
}

}  // namespace subjects::imports
