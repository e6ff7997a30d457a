/*
 * Turns a single certification's work into two SQLite tables zipped into one file, and back into
 * the in-memory structures. Saving goes from structures to field maps, from maps to a temporary
 * database file per table, and from the files' bytes to the archive; loading runs the same path in
 * reverse. The column layout is not written out anywhere: it is derived from the field maps of
 * default-made structures, so writer and reader follow the same names. Loading checks the
 * archive's entries first, then both tables, and hands over the result only at the end.
 */
#include "taxfiles/LavoroSalvatoCU.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "taxfiles/ModuliCertificazioneUnica.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <iterator>

namespace taxfiles {

namespace {

// The one message loading gives for whatever goes wrong, from a file that is no archive to a table
// without its columns.
const QString kNonValido = QStringLiteral("Il file selezionato non è un lavoro salvato valido della Certificazione unica.");
// The limit holds for each entry, 67108864 bytes; the qint64 factor keeps the whole product in 64
// bits.
constexpr qint64 kMassimo = qint64(64) * 1024 * 1024;  // far above any real work

// The column type follows the type the sample value carries, not its content, so a field must hold
// a typed value even when it is empty. Whatever is not listed, 64-bit integers and invalid
// variants included, becomes text.
QChar tipoDi(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Bool: return QLatin1Char('L');
    case QMetaType::Double: return QLatin1Char('#');
    case QMetaType::Int: return QLatin1Char('I');
    case QMetaType::QDate: return QLatin1Char('D');
    default: return QLatin1Char('A');
  }
}

// With `chiavi` the three key columns come first; the others follow in the map's order, which is
// alphabetical by name and not the order in which the fields were inserted. `campi` must not hold
// the key names itself, or they would appear twice.
db::TableDef definizione(const QString& nome, const QVariantMap& campi, bool chiavi) {
  db::TableDef t;
  t.name = nome;
  if (chiavi)
    t.fields = {{QStringLiteral("PADRE"), QLatin1Char('I'), 0}, {QStringLiteral("IDUNICO"), QLatin1Char('I'), 0},
                {QStringLiteral("TIPO"), QLatin1Char('I'), 0}};
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
    const QChar tipo = tipoDi(it.value());
    // The third member is 2 for '#' columns, 250 for text and 0 for the rest.
    t.fields.append({it.key(), tipo, tipo == QLatin1Char('#') ? 2 : tipo == QLatin1Char('A') ? 250 : 0});
  }
  return t;
}

bool scriviTabella(const QString& file, const QString& nome, const QVector<QVariantMap>& righe, const QVariantMap& modello,
                   bool chiavi, QString* e) {
  // A fresh identifier in each session name keeps the sessions of the two tables, and those of
  // works handled at the same time, from sharing a name.
  db::Session s(QStringLiteral("LavoroCU-") + QUuid::createUuid().toString(QUuid::Id128));
  if (!s.openFile(file, e)) return false;
  // The layout comes from `modello` and not from the rows, so a work without payees still gets a
  // complete, empty table.
  const db::TableDef t = definizione(nome, modello, chiavi);
  if (!s.createTable(t, e)) return false;
  const bool ok = InserisciRigheCU(s, nome, t, righe, e);
  // Closed here because the caller goes on to read the file's raw bytes.
  s.close();
  return ok;
}

// Fields the works saved by earlier versions lack: read as empty.
const char* const kAggiunti[] = {"STATOESTERORES"};

// The rows of a saved table, every field of the layout read; false when one is missing.
bool leggiTabella(const QString& file, const QString& nome, db::TableDef attesa, QVector<QVariantMap>* righe) {
  // No reason is passed on from here: the caller has its own message for every failure.
  db::Session s(QStringLiteral("LavoroCU-") + QUuid::createUuid().toString(QUuid::Id128));
  db::TableDef salvata;
  if (!s.openFile(file) || !s.tableExists(nome) || !s.describeTable(nome, &salvata)) return false;
  // A later field is dropped from the expected columns only when the saved table lacks it. The
  // query then does not name it, the row's map has no such key, and its text is read as an empty
  // string. Any other absent column stays in the query.
  for (const char* aggiunto : kAggiunti) {
    // Both names go through nomeSql, so they are compared in the form the SQL uses.
    const auto presente = [&](const db::FieldDef& f) { return db::nomeSql(f.name) == db::nomeSql(QLatin1String(aggiunto)); };
    if (std::none_of(salvata.fields.cbegin(), salvata.fields.cend(), presente))
      attesa.fields.removeIf([&](const db::FieldDef& f) { return presente(f); });
  }
  QStringList colonne;
  for (const db::FieldDef& f : attesa.fields) colonne << db::nomeSql(f.name);
  db::Query q(&s);
  q.setReadOnly(true);
  // Columns are named one by one, so their order in the saved file does not matter and extra ones
  // are ignored. Value i of the result belongs to field i of `attesa`.
  q.setSql(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + nome);
  if (!q.open()) return false;
  for (; !q.eof(); q.next()) {
    QVariantMap r;
    for (int i = 0; i < attesa.fields.size(); ++i) r.insert(attesa.fields[i].name, q.value(i));
    righe->append(r);
  }
  return true;
}

// A missing field gives an empty string.
QString t(const QVariantMap& m, const char* n) { return m.value(QLatin1String(n)).toString(); }
// Keeps "no value" apart from zero: a null or absent field gives nullopt, a stored 0 gives 0.
std::optional<int> n(const QVariantMap& m, const char* c) {
  const QVariant v = m.value(QLatin1String(c));
  return v.isNull() || !v.isValid() ? std::nullopt : std::optional<int>(v.toInt());
}

DatiCU datiDa(const QVariantMap& m) {
  DatiCU d;
  d.annullamento = m.value(QStringLiteral("ANNULAMENTO")).toBool();
  d.sostituzione = m.value(QStringLiteral("SOSTITUZIONE")).toBool();
  // The two lists are paired by position, so a new text field needs its pointer and its column
  // name at the same place in both, and the count of 19 in the loop raised with them.
  QString* testi[] = {&d.eventi, &d.sostitutoCodFis, &d.sostitutoCognome, &d.sostitutoNome, &d.sostitutoComune,
                      &d.sostitutoProvincia, &d.sostitutoIndirizzo, &d.sostitutoCap, &d.sostitutoEmail, &d.sostitutoTelefono,
                      &d.sostitutoAttivita, &d.sostitutoCodSede, &d.fornitoreCodFis, &d.fornitoreCarica, &d.fornitoreCognome,
                      &d.fornitoreNome, &d.fornitoreCodFisEnte, &d.tipoImpegno, &d.intermediarioCodFis};
  const char* nomi[] = {"EVENTI", "SOSTITUTO-CODFIS", "SOSTITUTO-COGNOME-RAGSOC", "SOSTITUTO-NOME", "SOSTITUTO-LDIRES",
                        "SOSTITUTO-PDIRES", "SOSTITUTO-IDIRES", "SOSTITUTO-CAPDIRES", "SOSTITUTO-EMAIL", "SOSTITUTO-TELEFONO",
                        "SOSTITUTO-ATTIVITA", "SOSTITUTO-CODSEDE", "FORNITORE-CODFIS", "FORNITORE-CARICA", "FORNITORE-COGNOME",
                        "FORNITORE-NOME", "FORNITORE-CODFISENTE", "TIPOIMPEGNO", "INTERMEDIARIO-CODFIS"};
  for (int i = 0; i < 19; ++i) *testi[i] = t(m, nomi[i]);
  d.dataDocumento = m.value(QStringLiteral("DATADOC")).toDate();
  d.dataImpegno = m.value(QStringLiteral("DATAIMPEGNO")).toDate();
  d.intermediario = m.value(QStringLiteral("INTERMEDIARIO")).toBool();
  return d;
}

RigaAutonomo rigaDa(const QVariantMap& m) {
  RigaAutonomo r;
  r.padre = m.value(QStringLiteral("PADRE")).toLongLong();
  r.id = m.value(QStringLiteral("IDUNICO")).toLongLong();
  r.tipo = m.value(QStringLiteral("TIPO")).toInt();
  // Paired by position as in datiDa. The assertion below catches lists of different length, but
  // not two entries in the wrong order.
  QString* testi[] = {&r.codFis, &r.cognome, &r.nome, &r.sesso, &r.luogoNascita, &r.provinciaNascita, &r.categorie,
                      &r.statoEsteroRes, &r.codStatoEsteroRes, &r.comune, &r.provincia, &r.codiceComune, &r.fusioneComune, &r.comune15,
                      &r.provincia15, &r.codiceComune15, &r.fusioneComune15, &r.codFisEstero, &r.localitaEstero,
                      &r.indirizzoEstero, &r.causale, &r.anno, &r.codice, &r.identificativoSt, &r.progCuSt};
  const char* nomi[] = {"CODFIS", "COGNOME-RAGSOC", "NOME", "SESSO", "LDINAS", "PDINAS", "CATEGORIEPART", "STATOESTERORES", "CODSTATOESTERORES",
                        "LDIRES", "PDIRES", "CODICECOM", "FUSIONECOM", "LDIRES15", "PDIRES15", "CODICECOM15", "FUSIONECOM15",
                        "CODFISESTERO", "LDIRESESTERO", "IDIRESESTERO", "CAUSALE", "ANNO", "CODICE", "IDENTIFICATIVOST", "PROGCUST"};
  static_assert(std::size(testi) == std::size(nomi));
  for (size_t i = 0; i < std::size(nomi); ++i) *testi[i] = t(m, nomi[i]);
  r.dataNascita = m.value(QStringLiteral("DDINAS")).toDate();
  // These three may be unset, which toInt alone would turn into 0.
  r.eventi = n(m, "EVENTI");
  r.esclusione = n(m, "ESCLUSIONE");
  r.statoEstero = n(m, "STATOESTERO");
  r.nonResidenteSchumaker = m.value(QStringLiteral("NONRESSCHUMAKER")).toBool();
  r.anticipazione = m.value(QStringLiteral("ANTICIPAZIONE")).toBool();
  r.selezionato = m.value(QStringLiteral("SELEZIONATO")).toBool();
  r.prog = m.value(QStringLiteral("PROG")).toInt();
  // The position in this list is the index in `importi`: LORDO goes to 0, IMPONIBILE to 3,
  // SOMMERESTITUITE to 17. Moving a name would put a saved amount in another field without any
  // error.
  int i = 0;
  for (const char* c : {"LORDO", "NONSOGGETTECONV", "NONSOGGETTEALTRO", "IMPONIBILE", "RITENUTEACC", "RITENUTEIMP", "RITENUTESOSP",
                        "ADDIZIONALEACC", "ADDIZIONALEIMP", "ADDIZIONALESOSP", "ADDIZCOMCC", "ADDIZCOMIMP", "ADDIZCOMSOSP",
                        "IMPONIBILEPREC", "RITENUTEPREC", "SPESERIMB", "RITENUTERIMB", "SOMMERESTITUITE"})
    r.importi[size_t(i++)] = m.value(QLatin1String(c)).toDouble();
  return r;
}

}  // namespace

// The keys are added here because CampiAutonomo also serves as the model for the layout, where
// definizione puts them in by itself.
QVariantMap CampiRigaAutonomoCU(const RigaAutonomo& r) {
  QVariantMap m = CampiAutonomo(r);
  m.insert(QStringLiteral("PADRE"), r.padre);
  m.insert(QStringLiteral("IDUNICO"), r.id);
  m.insert(QStringLiteral("TIPO"), r.tipo);
  return m;
}

RigaAutonomo RigaAutonomoDaCampi(const QVariantMap& campi) { return rigaDa(campi); }

// A default row is enough, since only the names and types of its fields are used.
db::TableDef DefinizioneAutonomoCU() { return definizione(QStringLiteral("AUTONOMO"), CampiAutonomo(RigaAutonomo{}), true); }

// `tabellaSql` goes into the statement as it stands, while the column names pass through nomeSql.
// An empty list of rows is valid and just commits.
bool InserisciRigheCU(db::Session& s, const QString& tabellaSql, const db::TableDef& t, const QVector<QVariantMap>& righe,
                      QString* e) {
  QStringList colonne, segnaposto;
  for (const db::FieldDef& f : t.fields) {
    colonne << db::nomeSql(f.name);
    segnaposto << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO ") + tabellaSql + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
  db::Transaction tr(s, QStringLiteral("Lavoro salvato"));
  for (const QVariantMap& r : righe) {
    QVariantList v;
    // Values are bound in the order of the layout. A field the row lacks is bound as an invalid
    // variant, and a field unknown to the layout is left out.
    for (const db::FieldDef& f : t.fields) v << r.value(f.name);
    // Leaves before the commit, so a failing row does not let the earlier ones be committed.
    if (!s.execute(sql, v, e)) return false;
  }
  return tr.commit(e);
}

// `e` must not be null, as it is written without a test. The tables are built in a temporary
// folder that goes away with `cartella`, on failure too.
bool SalvaLavoroCU(const QString& file, const DatiCU& dati, const QVector<RigaAutonomo>& righe, QString* e) {
  QTemporaryDir cartella;
  if (!cartella.isValid()) {
    *e = QStringLiteral("Impossibile creare la cartella temporanea");
    return false;
  }
  const QString fileDati = cartella.filePath(QStringLiteral("DATI.DAT")), fileAutonomo = cartella.filePath(QStringLiteral("AUTONOMO.DAT"));
  QVector<QVariantMap> autonomo;
  for (const RigaAutonomo& r : righe) autonomo << CampiRigaAutonomoCU(r);
  // The frontispiece is both the single row and its own model; the payees' model is a default row
  // without keys, which `true` adds.
  if (!scriviTabella(fileDati, QStringLiteral("DATI"), {CampiDatiCU(dati)}, CampiDatiCU(dati), false, e) ||
      !scriviTabella(fileAutonomo, QStringLiteral("AUTONOMO"), autonomo, CampiAutonomo(RigaAutonomo{}), true, e))
    return false;
  QList<compressione::VoceDati> voci;
  for (const QString& f : {fileDati, fileAutonomo}) {
    QFile x(f);
    if (!x.open(QIODevice::ReadOnly)) {
      *e = QStringLiteral("Impossibile leggere ") + f;
      return false;
    }
    // Only the bare file name enters the archive, because loading accepts exactly these two names
    // without a path.
    voci.append({QFileInfo(f).fileName(), x.readAll()});
  }
  return compressione::CreaZipDaDati(file, voci, e);
}

// The message is set before anything is tried, so each early return already carries it; it is
// cleared only on success. `e` must not be null.
bool CaricaLavoroCU(const QString& file, DatiCU* dati, QVector<RigaAutonomo>* righe, QString* e) {
  *e = kNonValido;
  QList<compressione::VoceArchivio> voci;
  if (!compressione::ElencoZip(file, &voci)) return false;
  // Exactly the two tables, by their own names: nothing else is even read.
  QStringList nomi;
  for (const compressione::VoceArchivio& v : voci) {
    // One folder, foreign name or oversized entry refuses the whole archive, before anything is
    // extracted.
    if (v.cartella || (v.nome != QLatin1String("DATI.DAT") && v.nome != QLatin1String("AUTONOMO.DAT")) || v.dimensione > kMassimo)
      return false;
    nomi << v.nome;
  }
  // Sorting makes the order in the archive irrelevant. The comparison then refuses a missing table
  // and also a repeated one, since two DATI.DAT entries do not equal the expected pair.
  nomi.sort();
  if (nomi != QStringList{QStringLiteral("AUTONOMO.DAT"), QStringLiteral("DATI.DAT")}) return false;
  QTemporaryDir cartella;
  if (!cartella.isValid()) return false;
  // The size checked above is the one the archive declares; this limit is handed to the extraction
  // itself.
  compressione::LimitiEstrazione limiti;
  limiti.byteMassimi = kMassimo;
  for (const QString& nome : std::as_const(nomi)) {
    QByteArray contenuto;
    if (!compressione::LeggiVoceZip(file, nome, &contenuto, nullptr, limiti)) return false;
    QFile f(cartella.filePath(nome));
    // The file is closed when `f` goes out of scope at the end of each turn, so the bytes are on
    // file before leggiTabella opens it.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) return false;
  }
  QVector<QVariantMap> d, a;
  if (!leggiTabella(cartella.filePath(QStringLiteral("DATI.DAT")), QStringLiteral("DATI"),
                    definizione(QStringLiteral("DATI"), CampiDatiCU(DatiCU{}), false), &d) ||
      d.size() != 1 ||
      !leggiTabella(cartella.filePath(QStringLiteral("AUTONOMO.DAT")), QStringLiteral("AUTONOMO"),
                    DefinizioneAutonomoCU(), &a))
    return false;
  // Both tables read: the work is replaced in one step.
  *dati = datiDa(d.first());
  righe->clear();
  for (const QVariantMap& r : std::as_const(a)) righe->append(rigaDa(r));
  e->clear();
  return true;
}

}  // namespace taxfiles
