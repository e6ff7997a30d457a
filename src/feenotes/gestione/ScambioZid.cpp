/*
 * Carries one document between databases as a zip of small database files: the FATTURE row, its
 * DETTAGLI lines and the client's SOGGETTI row. EsportaZid has scriviTabella write each table into
 * a temporary folder and then packs them. ImportaZid checks the archive's listing before
 * extracting, opens the files as separate sessions, creates a fresh document and fills it with
 * selected fields and the copied lines, committing last. The two Esegui functions add file dialogs
 * and messages around this.
 */
#include "feenotes/gestione/ScambioZid.h"

#include "feenotes/gestione/CopieRecord.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Ricerche.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>

namespace feenotes {

namespace {

// Credentials and rights of the program's users never leave or enter the archive.
const char* const kCampiUtente[] = {"LOGIN", "PASSWORD", "PERMESSI", "ISADMIN", "LIVELLO", "UTENTI"};

// The fields an import takes over from the file. Number, residual, print flags and transmission
// data are not among them, so the new document keeps what NuovoDocumento gave it.
const char* const kCampiDocumento[] = {
    "TIPODOCUMENTO", "DATA", "OGGETTO", "RIFERIMENTI", "ANNOTAZIONI", "CALCOLARA", "CALCOLAINPS", "CALCOLACASSA",
    "ALIQUOTAINPS", "ALIQUOTARA", "ARROTONDARA", "ARROTONDAMENTORA", "ALIQUOTACASSA", "ALIQUOTAIVACASSA",
    "ALIQUOTACONGLOBAMENTO", "ALIQUOTAURGENZA", "ANNOTAZIONI2", "ANNOTAZIONI3", "DIRITTIAPPPARCELLAALIQUOTA",
    "DIRITTIAPPPARCELLAMIN", "DIRITTIAPPPARCELLAMAX", "SPESEAPPPARCELLAALIQUOTA", "SPESEAPPPARCELLAMIN",
    "SPESEAPPPARCELLAMAX", "BOLLOAPPPARCELLA", "SCONTOPERCENTUALE"};

// The limit for one entry, 67,108,864 bytes. ImportaZid allows three times as much, 201,326,592
// bytes, for the whole extraction.
constexpr qint64 kDimensioneMassima = qint64(64) * 1024 * 1024;

// An import can hold three file sessions open together, so each takes its own name from the
// counter: Session_ZID_1, then Session_ZID_2. The atomic counter keeps names distinct across
// threads too.
QString nomeSessione() {
  static std::atomic<int> n{0};
  return QStringLiteral("Session_ZID_%1").arg(++n);
}

bool campoUtente(const QString& nome) {
  for (const char* c : kCampiUtente)
    if (nome.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// One table of the file: its definition (the user fields left out for SOGGETTI) and rows.
bool scriviTabella(db::Session& dati, const QString& tabella, const QString& chiave, const QString& campo, qint64 valore,
                   const QString& cartella, QString* errore) {
  db::TableDef def;
  if (!dati.describeTable(tabella, &def, errore)) return false;
  // The file's table starts from the definition in the source database and loses the user columns,
  // whatever table is passed.
  def.fields.erase(std::remove_if(def.fields.begin(), def.fields.end(), [](const db::FieldDef& f) { return campoUtente(f.name); }),
                   def.fields.end());
  def.fullTextFields.clear();
  // An index naming a removed column would refer to something the new table lacks, so it is
  // dropped whole even if its other fields remain.
  def.indexes.erase(std::remove_if(def.indexes.begin(), def.indexes.end(),
                                   [](const db::IndexDef& i) {
                                     return std::any_of(i.fields.begin(), i.fields.end(), campoUtente);
                                   }),
                    def.indexes.end());
  db::Session file(nomeSessione());
  if (!file.openFile(cartella + QLatin1Char('/') + tabella + QStringLiteral(".DAT"), errore)) return false;
  if (!file.createTable(def, errore)) return false;
  db::Query q(&dati);
  q.setReadOnly(true);
  // Table and column names cannot be bound as parameters, so they go through nomeSql; the value is
  // bound.
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella) + QStringLiteral(" WHERE ") + db::nomeSql(campo) +
           QStringLiteral(" = ?"));
  q.addBind(valore);
  if (!q.open(errore)) return false;
  db::Transaction t(file, QStringLiteral("tabella del file di scambio"));
  for (; !q.eof(); q.next()) {
    ValoriCampi v;
    const QStringList nomi = q.fieldNames();
    // The same test as for the definition: a value left in for a removed column would have no
    // column to go to.
    for (int i = 0; i < nomi.size(); ++i)
      if (!campoUtente(nomi[i])) v.append({nomi[i].toUpper(), q.value(i)});
    if (InserisciRiga(file, tabella, v, errore, chiave, true) <= 0) return false;
  }
  return t.commit(errore);
}

// Accepts bare names only: "fatture.dat" passes, while "x/FATTURE.DAT", "FATTURE.TXT" and
// "NOTE.DAT" do not. Refusing both kinds of slash keeps an entry from naming a folder. A table
// added to the exchange must be added here as well, or its file would be refused on import.
bool voceAmmessa(const QString& nome) {
  static const QStringList ammesse{QStringLiteral("FATTURE"), QStringLiteral("DETTAGLI"), QStringLiteral("SOGGETTI")};
  const int punto = nome.lastIndexOf(QLatin1Char('.'));
  if (punto <= 0 || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) return false;
  const QString base = nome.left(punto).toUpper(), estensione = nome.mid(punto + 1).toUpper();
  return ammesse.contains(base) &&
         (estensione == QLatin1String("DAT") || estensione == QLatin1String("IDX") || estensione == QLatin1String("BLB"));
}

// Reads the first row only, which is enough because the export selects FATTURE and SOGGETTI by
// their key. An empty table also gives false, with no message of its own.
bool trovaRiga(db::Session& s, const QString& tabella, ValoriCampi* v, QString* errore) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella));
  if (!q.open(errore) || q.eof()) return false;
  v->clear();
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) v->append({nomi[i].toUpper(), q.value(i)});
  return true;
}

// Finds the local client for the one in the file, or inserts it, and returns its CODICE, 0 when
// the file has no client row. An existing client is returned as it is: the file's data does not
// overwrite it.
qint64 cliente(db::Session& dati, db::Session& file, QString* errore) {
  ValoriCampi s;
  if (!trovaRiga(file, QStringLiteral("SOGGETTI"), &s, errore)) return 0;
  const QString cf = ValoreCampo(s, QStringLiteral("CODFIS")).toString().trimmed();
  const QString piva = ValoreCampo(s, QStringLiteral("PIVA")).toString().trimmed();
  const QString sql = QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE %1 = ? ORDER BY CODICE");
  // The tax code is tried first, then the VAT number, and the lowest CODICE wins among several
  // matches. Blank codes are not searched, since they would match any client stored with a blank
  // one.
  qint64 c = cf.isEmpty() ? 0 : db::scalar(dati, sql.arg(QStringLiteral("CODFIS")), {cf}).toLongLong();
  if (c == 0 && !piva.isEmpty()) c = db::scalar(dati, sql.arg(QStringLiteral("PIVA")), {piva}).toLongLong();
  if (c > 0) return c;
  // The user fields are removed on the way in as well, because the file may hold columns that
  // scriviTabella would have left out.
  for (const char* u : kCampiUtente) TogliCampo(s, QString::fromLatin1(u));
  // The client gets the next local number in place of the one it had in the sender's database.
  ImpostaCampo(s, QStringLiteral("CODICEUTENTE"), QString::number(shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"))));
  return InserisciRiga(dati, QStringLiteral("SOGGETTI"), s, errore, QStringLiteral("CODICE"));
}

}  // namespace

QString NomeFileZid(db::Session& dati, qint64 documento) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open() || q.eof()) return {};
  QString n = q.value(0).toString();
  const qint64 c = q.value(1).toLongLong();
  if (c > 0) n += QStringLiteral(" (") + shared::NomeSoggetto(nullptr, c).toUpper() + QLatin1Char(')');
  // A slash in the client's name would be read as a folder separator in the proposed path:
  // "Alfa/Beta" ends up as "(ALFA-BETA)".
  return n.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
}

bool EsportaZid(db::Session& dati, qint64 documento, const QString& fileZid, QString* errore) {
  // The folder and the tables in it are deleted when this object goes out of scope, so the zip has
  // to be built before the function returns.
  QTemporaryDir cartella;
  if (!cartella.isValid()) {
    if (errore) *errore = cartella.errorString();
    return false;
  }
  const qint64 cliente =
      db::scalar(dati, QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {documento}).toLongLong();
  // Each call closes its file session on returning, before the tables are packed. The first
  // failure stops the chain and no archive is made.
  if (!scriviTabella(dati, QStringLiteral("FATTURE"), QStringLiteral("IDUNICO"), QStringLiteral("IDUNICO"), documento,
                     cartella.path(), errore) ||
      !scriviTabella(dati, QStringLiteral("DETTAGLI"), QStringLiteral("IDUNICO"), QStringLiteral("PARCELLA"), documento,
                     cartella.path(), errore) ||
      !scriviTabella(dati, QStringLiteral("SOGGETTI"), QStringLiteral("CODICE"), QStringLiteral("CODICE"), cliente,
                     cartella.path(), errore))
    return false;
  QList<compressione::Voce> voci;
  for (const char* t : {"FATTURE.DAT", "DETTAGLI.DAT", "SOGGETTI.DAT"})
    voci.append({cartella.path() + QLatin1Char('/') + QString::fromLatin1(t), QString::fromLatin1(t)});
  return compressione::CreaZip(fileZid, voci, errore);
}

qint64 ImportaZid(db::Session& dati, const QString& fileZid, const ChiediClienteZid& chiediCliente, QString* errore) {
  QList<compressione::VoceArchivio> voci;
  if (!compressione::ElencoZip(fileZid, &voci, errore)) return 0;
  bool fatture = false, dettagli = false, soggetti = false;
  // The whole listing is checked before anything is extracted, and a single unexpected or
  // oversized entry refuses the archive.
  for (const compressione::VoceArchivio& v : voci) {
    if (v.cartella || !voceAmmessa(v.nome) || v.dimensione > kDimensioneMassima) {
      if (errore) *errore = QStringLiteral("Il file non è un documento esportato dal programma: contiene \"%1\"").arg(v.nome);
      return 0;
    }
    fatture |= v.nome.compare(QLatin1String("FATTURE.DAT"), Qt::CaseInsensitive) == 0;
    dettagli |= v.nome.compare(QLatin1String("DETTAGLI.DAT"), Qt::CaseInsensitive) == 0;
    soggetti |= v.nome.compare(QLatin1String("SOGGETTI.DAT"), Qt::CaseInsensitive) == 0;
  }
  // SOGGETTI is optional: without it the document is imported with client code 0.
  if (!fatture || !dettagli) {
    if (errore) *errore = QStringLiteral("Il file non contiene il documento o le sue specifiche");
    return 0;
  }
  QTemporaryDir cartella;
  compressione::LimitiEstrazione limiti;
  // Caps the bytes actually extracted, in addition to the sizes declared in the listing.
  limiti.byteMassimi = 3 * kDimensioneMassima;
  if (!cartella.isValid() || !compressione::EstraiZip(fileZid, cartella.path(), errore, {}, nullptr, limiti)) return 0;
  // Entry names were accepted in any case, so the extracted file is looked up the same way; a
  // fixed spelling would fail on a case-sensitive file system.
  auto percorso = [&](const char* nome) -> QString {
    for (const QString& f : QDir(cartella.path()).entryList(QDir::Files))
      if (f.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return cartella.path() + QLatin1Char('/') + f;
    return QString();
  };
  db::Session file(nomeSessione());
  if (!file.openFile(percorso("FATTURE.DAT"), errore)) return 0;
  db::Session fileRighe(nomeSessione());
  if (!fileRighe.openFile(percorso("DETTAGLI.DAT"), errore)) return 0;
  ValoriCampi documento;
  if (!trovaRiga(file, QStringLiteral("FATTURE"), &documento, errore)) return 0;

  db::Transaction t(dati, QStringLiteral("importazione del documento"));
  // The document starts as a new one of the current accounting year in series 1, whatever year and
  // series it had at the sender's.
  shared::DatiNuovoDocumento n;
  n.anno = shared::AnnoContabile;
  n.studiSettore = QStringLiteral("-");
  n.sezionale = 1;
  const qint64 id = shared::NuovoDocumento(dati, n, errore);
  if (id <= 0) return 0;
  qint64 codiceCliente = 0;
  // The callback is tested last, so the user is asked only when the file has a client to offer.
  // With no callback, or a refusal, the code stays 0.
  if (soggetti && ValoreCampo(documento, QStringLiteral("CODICECLIENTE")).toLongLong() > 0 && chiediCliente &&
      chiediCliente()) {
    db::Session clienti(nomeSessione());
    if (!clienti.openFile(percorso("SOGGETTI.DAT"), errore)) return 0;
    codiceCliente = cliente(dati, clienti, errore);
    if (codiceCliente <= 0) return 0;
  }
  QString sql = QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = ?");
  // The values must follow the question marks: client code first, then each accepted field in loop
  // order, and the new IDUNICO last for the WHERE.
  QVariantList valori{codiceCliente};
  db::TableDef def;
  if (!dati.describeTable(QStringLiteral("FATTURE"), &def, errore)) return 0;
  for (const char* c : kCampiDocumento) {
    const QString campo = QString::fromLatin1(c);
    // A field is copied only if both the local table and the file have it, so databases with
    // different columns can still exchange documents. A field present but null in the file is
    // copied as null.
    if (!def.field(campo)) continue;
    bool presente = false;
    for (const auto& v : documento) presente |= v.first.compare(campo, Qt::CaseInsensitive) == 0;
    if (!presente) continue;
    sql += QStringLiteral(", ") + db::nomeSql(campo) + QStringLiteral(" = ?");
    valori.append(ValoreCampo(documento, campo));
  }
  valori.append(id);
  if (!dati.execute(sql + QStringLiteral(" WHERE IDUNICO = ?"), valori, errore)) return 0;
  CopiaRighe righe;
  // The lines in the file still point to the sender's IDUNICO, so that is the source id, while the
  // destination is the id just created here.
  righe.origine = ValoreCampo(documento, QStringLiteral("IDUNICO")).toLongLong();
  righe.destinazione = id;
  if (!CopiaRigheDocumento(fileRighe, dati, righe, errore)) return 0;
  return t.commit(errore) ? id : 0;
}

bool EseguiEsportaZid(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || documento <= 0) return false;
  const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString file = QFileDialog::getSaveFileName(
      shared::FinestraPrincipale(), QString(), cartella + QLatin1Char('/') + NomeFileZid(m->SessionDATA, documento) +
                                                   QStringLiteral(".ZID"),
      QStringLiteral("Parcella, Avviso, Preventivo (*.ZID)"));
  // An empty name means the dialog was cancelled, which ends without a message.
  if (file.isEmpty()) return false;
  QString errore;
  if (!EsportaZid(m->SessionDATA, documento, file, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare il file ") + file, errore);
    return false;
  }
  shared::MostraMessaggio(QStringLiteral("Il file ") + file + QStringLiteral(" è stato creato"));
  return true;
}

qint64 EseguiImportaZid() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  const QString file = QFileDialog::getOpenFileName(shared::FinestraPrincipale(), QString(), QString(),
                                                    QStringLiteral("Parcella, Avviso, Preventivo (*.ZID)"));
  if (file.isEmpty()) return 0;
  QString errore;
  const qint64 id = ImportaZid(
      m->SessionDATA, file,
      [] { return shared::ChiediConferma(QStringLiteral("Importare anche i dati del cliente associato alla parcella selezionata?")); },
      &errore);
  // Cancelling the file dialog has already returned above; here a failure is shown only if it left
  // a text.
  if (id <= 0 && !errore.isEmpty()) shared::MostraMessaggio(errore);
  return id;
}

}  // namespace feenotes
