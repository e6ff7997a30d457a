/*
 * Carries received invoices from files to the accounting editor through three in-memory tables.
 * The rights and the presence of an editor are checked first, then the files are chosen and
 * filtered, and the tables are made once for the whole run. Each file is parsed into records, its
 * supplier row goes in first, then each document with its lines, and the editor is called with the
 * table names and the document's key. A file that fails is reported and the run goes on with the
 * next one.
 */
#include "einvoice/ImportaFattureRicevute.h"

#include "einvoice/LetturaFatturaPA.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The work tables of one import, dropped whatever happens.
class TabelleLavoro {
 public:
  explicit TabelleLavoro(db::Session& dati) : dati_(dati) {}
  ~TabelleLavoro() {
    for (const char* t : {TabellaFornitoreXml, TabellaDocumentoXml, TabellaRigheXml}) dati_.dropMemoryTable(S(t));
  }
  // Copies the structure of each archive table under its work name, dropping a leftover of that
  // name first. The order of the list fixes the indexes that aggiungi() and sql() take: 0
  // supplier, 1 document, 2 lines. After a failure the destructor still drops what was made.
  bool crea(QString* errore) {
    const std::pair<const char*, const char*> tabelle[] = {
        {"SOGGETTI", TabellaFornitoreXml}, {"FATTURE", TabellaDocumentoXml}, {"DETTAGLI", TabellaRigheXml}};
    for (const auto& [archivio, memoria] : tabelle) {
      db::TableDef def;
      if (!dati_.describeTable(S(archivio), &def, errore)) return false;
      def.name = S(memoria);
      dati_.dropMemoryTable(def.name);
      if (!dati_.createMemoryTable(def, errore)) return false;
      definizioni_.append(def);
    }
    return true;
  }
  // Appends a row of the fields the table has; its key (`chiave`) back.
  qint64 aggiungi(int tabella, const Record& r, const char* chiave, QString* errore) {
    const db::TableDef& def = definizioni_[tabella];
    QStringList nomi, segni;
    QVariantList valori;
    // The key is left out so that the table assigns it, and RETURNING brings it back. Record
    // fields without a matching column are dropped silently; names are compared in their SQL
    // spelling. A result of 0 means the insert failed.
    for (const QString& campo : r.campi()) {
      if (campo == QLatin1String(chiave)) continue;
      const auto trovato = std::find_if(def.fields.cbegin(), def.fields.cend(),
                                        [&](const db::FieldDef& f) { return db::nomeSql(f.name) == campo; });
      if (trovato == def.fields.cend()) continue;
      nomi.append(campo);
      segni.append(S("?"));
      valori.append(r.valore(campo));
    }
    db::Query q(&dati_);
    q.setSql(S("INSERT INTO ") + dati_.memoryTableSql(def.name) + S(" (") + nomi.join(S(", ")) + S(") VALUES (") +
             segni.join(S(", ")) + S(") RETURNING ") + S(chiave));
    for (const QVariant& v : valori) q.addBind(v);
    if (!q.exec(errore)) return 0;
    return q.lastInsertId().toLongLong();
  }
  bool esegui(const QString& sql, const QVariantList& p, QString* errore) { return dati_.execute(sql, p, errore); }
  QString sql(int tabella) const { return dati_.memoryTableSql(definizioni_[tabella].name); }

 private:
  db::Session& dati_;
  QList<db::TableDef> definizioni_;
};

}  // namespace

QStringList FileImportabili(const QStringList& file) {
  QStringList l;
  for (const QString& f : file) {
    const QFileInfo i(f);
    // Only the last suffix counts, so "fattura.xml.p7m" is taken as "p7m".
    const QString s = i.suffix().toLower();
    if (i.isFile() && (s == QLatin1String("xml") || s == QLatin1String("p7m"))) l.append(f);
  }
  return l;
}

qint64 ImportaFattureElettroniche(db::Session& dati, const QStringList& scelti, QWidget* pagina) {
  if (!shared::UtenteAbilitato(10, 3)) return 0;
  const auto& editor = shared::ServiziAree::fattureRicevute().dettaglioFatturaPassivaDaXML;
  if (!editor) {
    shared::MostraMessaggio(S("La registrazione delle fatture ricevute non è disponibile in questa versione del programma"));
    return 0;
  }
  QStringList file = scelti;
  if (file.isEmpty()) {
    // Static, so the dialog reopens in the folder of the last chosen file for as long as the
    // program runs.
    static QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString f = QFileDialog::getOpenFileName(pagina, S("Importa fattura elettronica"), cartella,
                                                   S("Fattura elettronica XML (*.xml *.XML *.p7m *.P7M)"));
    if (f.isEmpty()) return 0;
    cartella = QFileInfo(f).absolutePath();
    file = {f};
  }
  file = FileImportabili(file);
  if (file.isEmpty()) return 0;
  TabelleLavoro lavoro(dati);
  QString errore;
  if (!lavoro.crea(&errore)) {
    shared::MessaggioErrore(S("Impossibile preparare l'importazione della fattura elettronica"), errore);
    return 0;
  }
  qint64 salvato = 0;
  for (const QString& f : file) {
    FatturaRicevuta letta;
    if (!LeggiFatturaXML(f, dati, &letta, &errore)) {
      // A file without the supplier's VAT number is skipped; any other fault is told.
      if (errore != QLatin1String(SenzaPartitaIvaFornitore))
        shared::MessaggioErrore(S("Impossibile importare il file ") + QFileInfo(f).fileName(), errore);
      continue;
    }
    Record fornitore = letta.fornitore;
    // 0 when the archive has no subject with this VAT number. The supplier goes into the work
    // table in both cases, but only a new one is referred to by it: work row 3 gives CODICECLIENTE
    // -3, while archive code 120 stays 120.
    const qint64 esistente = fornitore.intero(S("CODICE"));
    const qint64 riga = lavoro.aggiungi(0, fornitore, "CODICE", &errore);
    if (riga == 0) {
      shared::MessaggioErrore(S("Impossibile importare il file ") + QFileInfo(f).fileName(), errore);
      continue;
    }
    // A supplier still to be made is marked by minus its work row.
    const qint64 codice = esistente > 0 ? esistente : -riga;
    for (const DocumentoRicevuto& d : letta.documenti) {
      Record documento = d.documento;
      documento.imposta(S("CODICECLIENTE"), codice);
      const qint64 id = lavoro.aggiungi(1, documento, "IDUNICO", &errore);
      bool ok = id > 0;
      for (const Record& r : d.righe) {
        if (!ok) break;
        Record linea = r;
        linea.imposta(S("PARCELLA"), id);
        // The line's key is known only after the insert, so ORDINE is set to it by a second
        // statement.
        const qint64 idRiga = lavoro.aggiungi(2, linea, "IDUNICO", &errore);
        ok = idRiga > 0 &&
             lavoro.esegui(S("UPDATE ") + lavoro.sql(2) + S(" SET ORDINE = ? WHERE IDUNICO = ?"), {idRiga, idRiga}, &errore);
      }
      // Gives up the remaining documents of this file only. Those already handed to the editor are
      // not undone, and the next file is still read.
      if (!ok) {
        shared::MessaggioErrore(S("Impossibile importare il file ") + QFileInfo(f).fileName(), errore);
        break;
      }
      shared::FatturaRicevuta r;
      r.tabellaFatture = S(TabellaDocumentoXml);
      r.tabellaDettagli = S(TabellaRigheXml);
      r.tabellaSoggetti = S(TabellaFornitoreXml);
      r.documento = id;
      r.fileXml = f;
      r.partitaIvaCommittente = letta.pivaCommittente;
      r.fileXsl = letta.foglioStile;
      // Called while the work tables still exist, since the editor receives only their names and
      // the document's key. Each call replaces the result of the one before.
      salvato = editor(r);
    }
  }
  return salvato;
}

}  // namespace einvoice
