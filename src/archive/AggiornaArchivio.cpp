#include "archive/AggiornaArchivio.h"

#include "archive/CreaArchivio.h"
#include "archive/CursoreAttesa.h"
#include "archive/Dizionario.h"
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/Globali.h"
#include "shared/Ricerche.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QSet>

namespace archive {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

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
    if (!shared::SystemPath.isEmpty()) QFile::remove(shared::SystemPath + QStringLiteral("/campi.txt"));
  }
};
}  // namespace

int ConfrontaVersioni(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

QVector<PassoVersione>& PassiVersione() {
  static QVector<PassoVersione> passi{
      {QStringLiteral("2.07-diritti-16-funzioni"), QStringLiteral("2.07"), PassoDiritti16Funzioni},
      {QStringLiteral("2.21b-scadenze-documento-identita"), QString::fromLatin1(shared::VersioneProgramma),
       PassoScadenzeDocumentoIdentita},
  };
  return passi;
}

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
  q.close();
  for (const auto& [codice, permessi] : nuovi)
    if (!dati.execute(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {permessi, codice}, errore))
      return false;
  return true;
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
  return converti(QStringLiteral("SCHEDULER"), QStringLiteral("ID"), QStringLiteral("CAPTION"), false) &&
         converti(QStringLiteral("TODOLIST"), QStringLiteral("IDUNICO"), QStringLiteral("DESCRIZIONE"), true);
}

EsitoAggiornamento AggiornaArchivio(db::Session& dati, db::Session& sistema, const QString& cartellaFile,
                                    const QString& versioneMemorizzata) {
  FineAggiornamento fine;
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

  // Indexes.
  for (const QString& n : nomi) {
    if (nonAggiornate.contains(n) || nonCreate.contains(n)) continue;
    errore.clear();
    if (VerificaIndiciTabella(dati, sistema, n, &errore) == 0) {
      nonAggiornate.append(n);
      dettagli.append(n + QStringLiteral(": ") + errore);
    }
  }
  esito.errore = testoErrori(nonAggiornate, nonCreate, dettagli);
  if (esito.errore.isEmpty() && !dettagli.isEmpty())
    esito.errore = QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.") + kCrLf +
                   kCrLf + dettagli.join(kCrLf);
  // The steps work on the new structure: never on a half-upgraded one.
  if (!esito.errore.isEmpty()) return esito;

  QSet<QString> fatti;
  errore.clear();
  if (!preparaTabellaPassi(dati, &errore) || !passiEseguiti(dati, &fatti, &errore)) {
    esito.errore = QStringLiteral("Impossibile leggere i passi di aggiornamento eseguiti: ") + errore;
    return esito;
  }
  for (const PassoVersione& p : PassiVersione()) {
    if (ConfrontaVersioni(versioneMemorizzata, p.versione) >= 0 || fatti.contains(p.id)) continue;
    db::Transaction tr(dati, QStringLiteral("aggiornamento ") + p.id);
    errore.clear();
    const bool ok = tr.ok() && (!p.esegui || p.esegui(dati, sistema, &errore)) &&
                    dati.execute(QStringLiteral("INSERT INTO ") + QLatin1String(TabellaPassiEseguiti) +
                                     QStringLiteral(" (PASSO, VERSIONE, ESEGUITO) VALUES (?, ?, ?)"),
                                 {p.id, p.versione, QDateTime::currentDateTime()}, &errore) &&
                    tr.commit(&errore);
    if (!ok) {
      esito.errore = QStringLiteral("Si sono verificati errori durante la procedura di aggiornamento archivi.") + kCrLf +
                     kCrLf + QStringLiteral("Aggiornamento alla versione ") + p.versione + QStringLiteral(" non riuscito") +
                     (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore);
      return esito;
    }
    fatti.insert(p.id);
    esito.eseguiti.append(p.id);
  }
  return esito;
}

}  // namespace archive
