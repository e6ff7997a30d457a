/*
 * Replaces the rows of a fixed list of tables with those of CSV files, and adds the few offices
 * and the password and folder values the files leave out. The entry function makes its checks
 * first, then opens one transaction and hands a single loader object each table name in list
 * order; the loader reads, checks and inserts, and keeps the account keys it has found from one
 * table to the next. A failing step returns without a commit, so the rows already written are
 * undone with it. The practice folder is made on disk after the commit, because the transaction
 * does not cover the file system.
 */
#include "CaricaDatiDimostrativi.h"

#include "platform/db/Csv.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Password.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziStampe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace demo {

namespace {

// Compared as exact text with ARCHIVIOPRATICA while loading, and also the number the folder path
// is worked out from, so it has to match the spelling in the CSV.
const QString kPraticaConDocumenti = QStringLiteral("0002/2018");

// The offices the demonstration steps name, written where their keys are free.
const std::pair<int, const char*> kUffici[] = {
    {2, "Agenzia delle Entrate - Ufficio territoriale"},
    {3, "Comune - Ufficio urbanistica"},
    {4, "Agenzia delle Entrate - Ufficio provinciale Territorio (Catasto)"},
    {14, "Banca o ufficio postale (pagamento imposte)"},
    {18, "Comune di Avezzano - Sportello Unico per l'Edilizia"},
};

// Always false, so a caller can store the reason and leave in one statement. A null errore just
// drops the text.
bool fallito(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
  return false;
}

// The practices' documents folder for a practice number, as the archive's settings
// place it; the archive folder stands for the one the program works in.
QString cartellaPratica(db::Session& dati, const QString& cartellaArchivio, const QString& numero) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TIPODIRBASE, CUSTOMDIRBASE, TIPOSAVEDOC FROM IMPOSTAZIONI"));
  // Without a settings row the result is empty, which the callers take as no folder: the
  // practice's path stays null and nothing is made on disk.
  if (!q.open() || q.eof()) return {};
  const int tipo = q.value(0).toInt();
  // Type 2 is turned into type 3 with a base under the given archive folder, so "/dati/studio"
  // gives "/dati/studio/Pratiche". The other types pass unchanged with the base stored in the
  // settings.
  const QString personale = tipo == 2 ? cartellaArchivio + QStringLiteral("/Pratiche") : q.value(1).toString();
  const QString c = shared::CartellaPraticheDa(tipo == 2 ? 3 : tipo, personale, q.value(2).toInt(), &numero);
  // A relative path would depend on the process's current folder, so it counts as no folder.
  return QDir::isAbsolutePath(c) ? c : QString();
}

// Loads one table per call and is meant to live for the whole run, so that the account cache
// serves every table. It holds the session by reference and opens no transaction: after a false
// result the table may be emptied or half filled, and the caller must roll back.
class Caricatore {
 public:
  Caricatore(db::Session& dati, const QString& sorgente, const QString& hash, const QString& cartellaPratica)
      : dati_(dati), sorgente_(sorgente), hash_(hash), cartellaPratica_(cartellaPratica) {}

  // The first CSV record names the fields and its order fixes the order of the bound values. File,
  // header and added field are all checked before the DELETE.
  bool tabella(const QString& nome, QString* errore) {
    QFile f(sorgente_ + QLatin1Char('/') + nome + QStringLiteral(".csv"));
    if (!f.open(QIODevice::ReadOnly)) return fallito(errore, QStringLiteral("Tabella %1: dati non trovati").arg(nome));
    QString testo = QString::fromUtf8(f.readAll());
    // A byte order mark left in place would become part of the first column's name, and the field
    // look-up below would fail.
    if (testo.startsWith(QChar(0xFEFF))) testo.remove(0, 1);
    QList<QStringList> record;
    QList<QList<bool>> quotati;
    QString e;
    if (!db::parseCsv(testo, &record, &quotati, &e)) return fallito(errore, QStringLiteral("Tabella %1: %2").arg(nome, e));
    db::TableDef def;
    if (!dati_.describeTable(nome, &def, &e)) return fallito(errore, QStringLiteral("Tabella %1: %2").arg(nome, e));
    if (record.isEmpty()) return fallito(errore, QStringLiteral("Tabella %1: nessun campo").arg(nome));

    QVector<const db::FieldDef*> campi;
    for (const QString& h : record.first()) {
      const db::FieldDef* c = def.field(h.trimmed());
      if (!c) return fallito(errore, QStringLiteral("Tabella %1: campo %2 assente dall'archivio").arg(nome, h));
      campi << c;
    }
    // An index of -1 means the column is absent and switches its special handling off. The account
    // columns are looked for in each table, the other two only in the table named.
    const int contoAlfa = indice(campi, QStringLiteral("CONTOALFA")), idConto = indice(campi, QStringLiteral("IDCONTO"));
    const int codice = nome == QLatin1String("SOGGETTI") ? indice(campi, QStringLiteral("CODICE")) : -1;
    const int archivio = nome == QLatin1String("PRATICHE") ? indice(campi, QStringLiteral("ARCHIVIOPRATICA")) : -1;
    // Fields the load fills itself: the user's password, the documents folder.
    QStringList nomi;
    for (const auto* c : campi) nomi << db::nomeSql(c->name);
    // One added field is enough: the two cases need different table names, so at most one of
    // codice and archivio is set.
    const db::FieldDef* aggiunto = nullptr;
    if (codice >= 0) aggiunto = def.field(QStringLiteral("PASSWORD"));
    if (archivio >= 0) aggiunto = def.field(QStringLiteral("PATHDOCUMENTI"));
    // If the CSV also had this column, the INSERT would name it twice.
    if (aggiunto && nomi.contains(db::nomeSql(aggiunto->name)))
      return fallito(errore, QStringLiteral("Tabella %1: il campo %2 è scritto dal caricamento").arg(nome, aggiunto->name));
    if (aggiunto) nomi << db::nomeSql(aggiunto->name);

    if (!dati_.execute(QStringLiteral("DELETE FROM ") + db::nomeSql(def.name), {}, &e))
      return fallito(errore, QStringLiteral("Tabella %1: %2").arg(nome, e));
    QSqlQuery q(dati_.connection());
    QStringList segnaposti;
    // The added field has its own mark after the CSV ones: with three CSV columns and a password
    // there are four marks, positions 0 to 2 from the row and 3 for the password.
    for (int i = 0; i < nomi.size(); ++i) segnaposti << QStringLiteral("?");
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::nomeSql(def.name), nomi.join(QLatin1String(", ")), segnaposti.join(QLatin1String(", ")))))
      return fallito(errore, QStringLiteral("Tabella %1: %2").arg(nome, q.lastError().text()));
    const db::Dialect& dia = dati_.dialect();
    // Record 0 is the header, so r is also the data row number shown in messages. A file with just
    // a header leaves the table empty.
    for (int r = 1; r < record.size(); ++r) {
      const QStringList& riga = record.at(r);
      // A blank line is one empty unquoted value and is skipped; a quoted empty value in a
      // one-column table is still a row.
      if (riga.size() == 1 && riga.first().isEmpty() && !quotati.at(r).first()) continue;
      const QString dove = QStringLiteral("Tabella %1, riga %2: ").arg(nome).arg(r);
      // The loops below index the row by the header's columns, so the two sizes must agree.
      if (riga.size() != campi.size())
        return fallito(errore, dove + QStringLiteral("%1 valori invece di %2").arg(riga.size()).arg(campi.size()));
      QVector<QVariant> valori(campi.size());
      for (int c = 0; c < campi.size(); ++c) {
        // A text longer than its field, which the factory builder only warns of, is an
        // error here: the data set must fit the archive.
        QString motivo;
        if (!db::csvValue(*campi.at(c), riga.at(c), quotati.at(r).at(c), &valori[c], &motivo) || !motivo.isEmpty())
          return fallito(errore, dove + motivo);
      }
      // A ledger line points at its account's row in this archive's chart.
      if (contoAlfa >= 0 && idConto >= 0 && !valori.at(contoAlfa).toString().isEmpty()) {
        // The key found here replaces whatever IDCONTO the CSV holds; a row with an empty
        // CONTOALFA keeps the CSV's value.
        const QString conto = valori.at(contoAlfa).toString();
        const qint64 id = idContoDaCodice(conto);
        if (id <= 0) return fallito(errore, dove + QStringLiteral("conto %1 assente dal piano dei conti").arg(conto));
        valori[idConto] = id;
      }
      for (int c = 0; c < campi.size(); ++c) q.bindValue(c, dia.toDb(campi.at(c)->type, valori.at(c)));
      if (aggiunto) {
        // Stays null except in the matching row, and is bound each time so that one row's hash or
        // path cannot carry over to the next.
        QVariant v;
        if (codice >= 0 && valori.at(codice).toLongLong() == 1) v = hash_;
        if (archivio >= 0 && valori.at(archivio).toString() == kPraticaConDocumenti && !cartellaPratica_.isEmpty())
          v = cartellaPratica_;
        q.bindValue(int(campi.size()), dia.toDb(aggiunto->type, v));
      }
      if (!q.exec()) return fallito(errore, dove + q.lastError().text());
    }
    q.finish();
    // The rows bring their own keys, so the counter has to be moved past them or a later insert
    // could meet a key already in use.
    if (!dati_.syncAutoInc(def.name, &e))
      return fallito(errore, QStringLiteral("Tabella %1: %2").arg(nome, e));
    return true;
  }

 private:
  static int indice(const QVector<const db::FieldDef*>& campi, const QString& nome) {
    for (int i = 0; i < campi.size(); ++i)
      if (campi.at(i)->name.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // The look-up runs once per distinct code and later lines read the cache, which holds as long as
  // the chart does not change during the load.
  qint64 idContoDaCodice(const QString& codice) {
    auto it = conti_.constFind(codice);
    if (it == conti_.constEnd()) it = conti_.insert(codice, shared::ServiziAree::contabilita().idContoDaCodice(dati_, codice));
    return it.value();
  }

  db::Session& dati_;
  QString sorgente_, hash_, cartellaPratica_;
  QHash<QString, qint64> conti_;
};

}  // namespace

const QStringList& TabelleDimostrative() {
  // Each name serves both as the CSV's base name and as the table to look up, so an entry without
  // its file stops the whole load.
  static const QStringList t = {
      QStringLiteral("DETTAGLI"),       QStringLiteral("FATTURE"),          QStringLiteral("IMMOBILI"),
      QStringLiteral("INTESTAZIONE"),   QStringLiteral("ITER"),             QStringLiteral("MOVIMENTI"),
      QStringLiteral("PARTI"),          QStringLiteral("PRATICHE"),         QStringLiteral("PRATICHEEDILIZIE"),
      QStringLiteral("PROGRESSIVI"),    QStringLiteral("PROGRESSIVIANNUALI"), QStringLiteral("REGISTRO"),
      QStringLiteral("REGISTROCESPITI"), QStringLiteral("REGISTROCESPITIANNUALITA"), QStringLiteral("RIEPILOGOIVA"),
      QStringLiteral("SCHEDULER"),      QStringLiteral("SOGGETTI"),         QStringLiteral("SUCCESSIONI"),
  };
  return t;
}

bool CaricaDatiDimostrativi(db::Session& dati, const QString& password, const QString& cartellaArchivio, QString* errore,
                            const QString& sorgente, db::Session* sistema) {
  if (password.isEmpty()) return fallito(errore, QStringLiteral("La password dell'utente dimostrativo non può essere vuota."));
  // The loader calls this look-up without testing it, so its presence is settled here, before any
  // table is emptied.
  if (!shared::ServiziAree::contabilita().idContoDaCodice)
    return fallito(errore, QStringLiteral("Il piano dei conti non è disponibile: dati dimostrativi non caricati."));
  const QString hash = shared::HashPasswordUtente(password);
  if (hash.isEmpty()) return fallito(errore, QStringLiteral("Impossibile cifrare la password dell'utente dimostrativo."));
  const QString cartella = cartellaPratica(dati, cartellaArchivio, kPraticaConDocumenti);

  QString e;
  db::Transaction tr(dati, QStringLiteral("dati dimostrativi"));
  Caricatore c(dati, sorgente, hash, cartella);
  for (const QString& t : TabelleDimostrative())
    if (!c.tabella(t, errore)) return false;
  for (const auto& [id, descrizione] : kUffici) {
    // An office already stored under the key keeps its own description.
    if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM UFFICIPRATICHE WHERE IDUNICO = ?"), {id}).toInt() > 0) continue;
    if (!dati.execute(QStringLiteral("INSERT INTO UFFICIPRATICHE (IDUNICO, DESCRIZIONE) VALUES (?, ?)"),
                      {id, QString::fromUtf8(descrizione)}, &e))
      return fallito(errore, QStringLiteral("Tabella UFFICIPRATICHE: ") + e);
  }
  if (!dati.syncAutoInc(QStringLiteral("UFFICIPRATICHE"), &e)) return fallito(errore, QStringLiteral("Tabella UFFICIPRATICHE: ") + e);
  const auto& modello = shared::ServiziAree::stampe().modelloParcellaDiFabbrica;
  // Skipped without a system session or a registered service. It runs before the commit, so its
  // failure undoes the loaded tables too.
  if (sistema && modello && !modello(dati, *sistema, &e))
    return fallito(errore, QStringLiteral("Modello di stampa delle parcelle: ") + e);
  if (!tr.commit(&e)) return fallito(errore, e);
  // The same path that was written in the practice's row; a load that fails leaves no folder
  // behind.
  if (!cartella.isEmpty()) QDir().mkpath(cartella);
  return true;
}

}  // namespace demo
