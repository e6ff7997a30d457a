/*
 * Brings the system tables up to date at start in two stages: a fixed list of corrections, then a
 * wholesale refresh of the tariff tables. Each list entry is tied to one table and runs only while
 * the minor version recorded in VERSIONITABELLE equals the number the entry expects; the change
 * and the raised number share one transaction, so an entry is not applied twice. A failed script
 * is reported and the list goes on, while a failed structure change ends the run. The tariff stage
 * merges the rows of a factory file with the rows the studio has flagged as its own.
 */
#include "archive/AggiornaArchiviSistema.h"

#include "archive/CursoreAttesa.h"
#include "archive/ProgressBarForm.h"
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <memory>

namespace archive {

namespace {
// The SQL texts in VersioneTabella and ImpostaVersioneTabella spell this name out again, so a
// change here has to be made there too.
const QString kTabellaVersioni = QStringLiteral("VERSIONITABELLE");

// Creates the version table the first time a version is written. Reading never creates it:
// VersioneTabella treats a missing table as version 0.
bool preparaVersioni(db::Session& s, QString* errore) {
  if (s.tableExists(kTabellaVersioni)) return true;
  db::TableDef t;
  t.name = kTabellaVersioni;
  t.fields = {db::FieldDef{QStringLiteral("NOMETABELLA"), QLatin1Char('A'), 60},
              db::FieldDef{QStringLiteral("VERSIONEMAGGIORE"), QLatin1Char('I'), 0},
              db::FieldDef{QStringLiteral("VERSIONEMINORE"), QLatin1Char('I'), 0}};
  db::IndexDef i;
  i.name = QStringLiteral("Primario");
  i.fields = {QStringLiteral("NOMETABELLA")};
  // One row per table name. ImpostaVersioneTabella therefore deletes the old row before it inserts
  // the new one.
  i.primary = i.unique = true;
  t.indexes = {i};
  return s.createTable(t, errore);
}

// Applies one of two fixed layout changes: it takes the installed definition, edits it in memory
// and has the table rebuilt to match. The final version is written as a constant, 1 for StrutturaA
// and 2 for StrutturaB, which fits the list, where these entries expect 0 and 1.
bool strutturaTariffario(db::Session& s, VoceAggiornamento::Tipo tipo, const QString& tabella, QString* errore) {
  db::TableDef def;
  if (!s.describeTable(tabella, &def, errore)) return false;
  // A MEMO1 that is already there is left as it is; the rebuild and the version change still
  // follow, so the entry counts as done.
  if (tipo == VoceAggiornamento::StrutturaA) {
    if (!def.field(QStringLiteral("MEMO1"))) def.fields.append(db::FieldDef{QStringLiteral("MEMO1"), QLatin1Char('M'), 0});
  } else {
    // Field names are compared in their SQL form, since the definition may spell them differently.
    // Fields that are not there are not added.
    for (db::FieldDef& f : def.fields)
      for (const char* n : {"DESCRIZIONE1", "DESCRIZIONE2", "DESCRIZIONE3"})
        if (db::nomeSql(f.name) == QLatin1String(n)) {
          f.type = QLatin1Char('A');
          f.size = 250;
        }
  }
  // Rebuild and version number go in together: a changed table with the old number would be
  // offered the same change again.
  db::Transaction tr(s, QStringLiteral("modifica della tabella ") + tabella);
  return tr.ok() && RicostruisciTabella(s, def, errore) &&
         ImpostaVersioneTabella(s, tabella, -1, tipo == VoceAggiornamento::StrutturaA ? 1 : 2, errore) && tr.commit(errore);
}

// The fields of a tariff row that make the tree and its texts: these follow the
// factory even on a studio's own row; every other field is the studio's figure.
bool campoDellaStruttura(const QString& nomeSql) {
  // Names stand here in the form nomeSql gives, because the rows are keyed that way. A field
  // missing from this list keeps the studio's value on a flagged row, so a new column that belongs
  // to the tree has to be added here.
  static const QStringList struttura{QStringLiteral("IDUNICO"), QStringLiteral("PADRE"),       QStringLiteral("TIPO"),
                                     QStringLiteral("TITOLO"),  QStringLiteral("VOCE"),        QStringLiteral("GRUPPO"),
                                     QStringLiteral("ORDINE"),  QStringLiteral("DESCRIZIONE"), QStringLiteral("CODTAB"),
                                     QStringLiteral("CODICE")};
  return struttura.contains(nomeSql);
}

// A tariff table without this field has no studio rows, and its content is replaced entirely by
// the factory's.
const QString kCampoStudio = QStringLiteral("PERSONALIZZATO");

using Riga = QHash<QString, QVariant>;  // by SQL field name

// Appends the rows found to `righe` without clearing it. `condizione` is glued straight onto the
// table name, so it needs its own leading blank, and `valori` fill its question marks in order.
// Table and field names go in as plain text and must come from table definitions.
bool leggiRighe(db::Session& s, const QString& tabella, const QStringList& campi, const QString& condizione,
                const QVariantList& valori, QVector<Riga>* righe, QString* errore) {
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT %1 FROM %2%3").arg(campi.join(QLatin1String(", ")), tabella, condizione));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Riga r;
    for (int i = 0; i < campi.size(); ++i) r.insert(campi.at(i), q.value(i));
    righe->append(r);
  }
  return true;
}

// Merges one table in memory, then empties and refills it. Example: the factory has keys 1, 2 and
// 3, the studio has flagged 2 and 9. Rows 1 and 3 come from the factory, row 2 takes its tree
// fields from the factory and the rest from the studio, and row 9 is kept whole, which gives four
// rows. The caller must hold a transaction, because a failure after the DELETE would otherwise
// leave the table partly filled.
bool aggiornaTariffario(db::Session& sistema, db::Session& fabbrica, const QString& tabella, QString* errore) {
  db::TableDef nuova;
  if (!fabbrica.describeTable(tabella, &nuova, errore)) return false;
  if (!sistema.tableExists(tabella)) {
    if (!sistema.createTable(nuova, errore)) return false;
  } else {
    db::TableDef installata;
    if (!sistema.describeTable(tabella, &installata, errore)) return false;
    // The layout has to match before any row is read: the queries below name every factory field,
    // and an older table may lack some of them.
    if (CampiDiversi(installata, nuova) && !RicostruisciTabella(sistema, nuova, errore)) return false;
  }
  QStringList campi;
  QString chiave;
  for (const db::FieldDef& f : nuova.fields) {
    campi << db::nomeSql(f.name);
    // Type '+' marks the auto-increment field, the key by which factory rows and studio rows are
    // paired. Without one no pairing is possible and the table is refused.
    if (f.type == QLatin1Char('+')) chiave = campi.last();
  }
  if (chiave.isEmpty()) {
    if (errore) *errore = QStringLiteral("La tabella %1 non ha una chiave.").arg(tabella);
    return false;
  }
  QHash<qint64, Riga> delloStudio;
  if (campi.contains(kCampoStudio)) {
    QVector<Riga> righe;
    // These rows are read before the DELETE below; from then on this hash is the only place in
    // this code that still holds the studio's figures.
    if (!leggiRighe(sistema, tabella, campi, QStringLiteral(" WHERE %1 = ?").arg(kCampoStudio), {true}, &righe, errore))
      return false;
    for (const Riga& r : righe) delloStudio.insert(r.value(chiave).toLongLong(), r);
  }
  QVector<Riga> righe;
  if (!leggiRighe(fabbrica, tabella, campi, {}, {}, &righe, errore)) return false;
  for (Riga& r : righe) {
    const auto studio = delloStudio.constFind(r.value(chiave).toLongLong());
    if (studio == delloStudio.cend()) continue;
    // PERSONALIZZATO is not a tree field, so the flag is copied along with the figures and the row
    // is recognised again at the next refresh.
    for (auto c = studio->cbegin(); c != studio->cend(); ++c)
      if (!campoDellaStruttura(c.key())) r.insert(c.key(), c.value());
    // Paired rows leave the hash, so what remains after the loop is the studio rows the factory
    // lacks. The iterator must not be used past this point.
    delloStudio.erase(studio);
  }
  for (const Riga& r : std::as_const(delloStudio)) righe.append(r);
  // Both sets of rows are complete in memory by now, so the table can be emptied.
  if (!sistema.execute(QStringLiteral("DELETE FROM ") + tabella, {}, errore)) return false;
  QStringList segnaposto;
  for (qsizetype i = 0; i < campi.size(); ++i) segnaposto << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabella, campi.join(QLatin1String(", ")), segnaposto.join(QLatin1String(", ")));
  for (const Riga& r : std::as_const(righe)) {
    QVariantList valori;
    // Values follow the order of `campi`, the same order as the column list in the INSERT.
    for (const QString& c : std::as_const(campi)) valori << r.value(c);
    if (!sistema.execute(sql, valori, errore)) return false;
  }
  // The rows were inserted with explicit keys, so the auto-increment counter has to be brought in
  // line with them before new rows are added.
  return sistema.syncAutoInc(tabella, errore);
}

}  // namespace

// Only tables named here are refreshed, even if the factory file holds others. A name the factory
// file lacks is skipped by AggiornaTariffari, so the file may carry just part of the list.
const QStringList& TabelleTariffari() {
  static const QStringList tabelle{
      QStringLiteral("URBTARIFFE"),     QStringLiteral("URBTABELLE"),    QStringLiteral("GEOTARIFFE"),
      QStringLiteral("GEOVOCI"),        QStringLiteral("GEOMISURE"),     QStringLiteral("GEOTABELLE"),
      QStringLiteral("INGTARIFFE"),     QStringLiteral("INGVOCI"),       QStringLiteral("INGMISURE"),
      QStringLiteral("INGTABELLE"),     QStringLiteral("MERLONITARIFFE"), QStringLiteral("MERLONIVOCI"),
      QStringLiteral("MERLONIMISURE"),  QStringLiteral("MERLONITABELLE"), QStringLiteral("GIUDTARIFFE"),
      QStringLiteral("GIUDVOCI"),       QStringLiteral("GIUDTABELLE"),   QStringLiteral("PERTARIFFE"),
      QStringLiteral("PERVOCI"),        QStringLiteral("PERMISURE"),     QStringLiteral("PERTABELLE"),
      QStringLiteral("PERCATEGORIE"),   QStringLiteral("PERONORARI"),
      // The surveyors' body's guideline tariff.
      QStringLiteral("VQT_GEOTARIFFE"), QStringLiteral("VQT_GEOTABELLE"), QStringLiteral("VQT_GEOMISURE"),
      QStringLiteral("VQT_GEOVOCI"), QStringLiteral("VQT_GIUDTABELLE"), QStringLiteral("VQT_GIUDVOCI"),
      QStringLiteral("VQT_MERLONIVOCI"), QStringLiteral("VQT_MERLONITABELLE")};
  return tabelle;
}

bool AggiornaTariffari(db::Session& sistema, const QString& fabbrica, QString* errore) {
  db::Session origine(QStringLiteral("AggiornaTariffari"));
  // The file is looked for first because opening a missing SQLite file can create an empty one. In
  // that case the result is false and `errore` stays untouched.
  if (!QFile::exists(fabbrica) || !origine.openFile(fabbrica, errore)) return false;
  // One transaction covers all the tables, so tariffs, entries and code tables of different
  // releases are never mixed by a refresh that stops halfway.
  db::Transaction tr(sistema, QStringLiteral("aggiornamento dei tariffari"));
  if (!tr.ok()) return false;
  for (const QString& t : TabelleTariffari())
    if (origine.tableExists(t) && !aggiornaTariffario(sistema, origine, t, errore)) {
      // Puts the table name in front, as in "GEOVOCI: ...", since the inner message need not say
      // which table failed.
      if (errore) *errore = t + QStringLiteral(": ") + *errore;
      return false;
    }
  return tr.commit(errore);
}

// Within a table the expected versions must rise by one in list order, because each entry that
// runs lifts the table to the number the next one waits for. UFFICI runs from 0 to 17: a table at
// 15 skips the earlier entries, takes 219E, 220 and 220M, and ends at 18. A new entry goes after
// the table's last one and expects one more. If an entry fails, the later ones for that table no
// longer match and are passed over.
const QVector<VoceAggiornamento>& ElencoAggiornamentiSistema() {
  static const QVector<VoceAggiornamento> elenco{
      {VoceAggiornamento::Script, QStringLiteral("AGGCOMUNI202E.QRY"), QStringLiteral("COMUNI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB203E.QRY"), QStringLiteral("ERARIO-CODTRIB"), 0},
      {VoceAggiornamento::StrutturaA, {}, QStringLiteral("TARIFFARIOTEMP"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGTIPOLOGIEADEMPIMENTI204G.QRY"), QStringLiteral("TIPOLOGIEADEMPIMENTI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGGEOVOCI204H.QRY"), QStringLiteral("GEOVOCI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGTIPOLOGIEADEMPIMENTI204M.QRY"), QStringLiteral("TIPOLOGIEADEMPIMENTI"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGCOMUNI204N.QRY"), QStringLiteral("COMUNI"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI205E.QRY"), QStringLiteral("SETTAGGI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI205F.QRY"), QStringLiteral("UFFICI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGVARIABILI205F.QRY"), QStringLiteral("VARIABILI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGVARIABILI205H.QRY"), QStringLiteral("VARIABILI"), 1},
      {VoceAggiornamento::StrutturaB, {}, QStringLiteral("TARIFFARIOTEMP"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI206A.QRY"), QStringLiteral("UFFICI"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLOBASEPARCELLA206B.QRY"), QStringLiteral("MODELLOBASEPARCELLA"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLIBASEPARCELLE206B.QRY"), QStringLiteral("MODELLO A TRE COLONNE"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI206C.QRY"), QStringLiteral("UFFICI"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI207.QRY"), QStringLiteral("UFFICI"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGCOMUNI207G.QRY"), QStringLiteral("COMUNI"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI207G.QRY"), QStringLiteral("UFFICI"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI207G.QRY"), QStringLiteral("SETTAGGI"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLOBASEPARCELLA207I.QRY"), QStringLiteral("MODELLOBASEPARCELLA"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLIBASEPARCELLE207I.QRY"), QStringLiteral("MODELLO A TRE COLONNE"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGCAUSALI207Q.QRY"), QStringLiteral("CAUSALI"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI208A.QRY"), QStringLiteral("UFFICI"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI208B.QRY"), QStringLiteral("SETTAGGI"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI208C.QRY"), QStringLiteral("UFFICI"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGTIPOLOGIEADEMPIMENTI208D.QRY"), QStringLiteral("TIPOLOGIEADEMPIMENTI"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI208E.QRY"), QStringLiteral("UFFICI"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI208F.QRY"), QStringLiteral("UFFICI"), 8},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI208H.QRY"), QStringLiteral("UFFICI"), 9},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI208L.QRY"), QStringLiteral("SETTAGGI"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI209D.QRY"), QStringLiteral("UFFICI"), 10},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI209I.QRY"), QStringLiteral("SETTAGGI"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB209L.QRY"), QStringLiteral("ERARIO-CODTRIB"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB209P.QRY"), QStringLiteral("ERARIO-CODTRIB"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB.QRY"), QStringLiteral("REGIONE-CODTRIB"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB209P.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP209P.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGCOMUNI210F.QRY"), QStringLiteral("COMUNI"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB210G.QRY"), QStringLiteral("ERARIO-CODTRIB"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB210G.QRY"), QStringLiteral("REGIONE-CODTRIB"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB210G.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP210G.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB210M.QRY"), QStringLiteral("ERARIO-CODTRIB"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB210M.QRY"), QStringLiteral("REGIONE-CODTRIB"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB210M.QRY"), QStringLiteral("ACCISE_CODTRIB"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI213.QRY"), QStringLiteral("SETTAGGI"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLOBASEPARCELLA213.QRY"), QStringLiteral("MODELLOBASEPARCELLA"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGSETTAGGI213I.QRY"), QStringLiteral("SETTAGGI"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB213O.QRY"), QStringLiteral("ACCISE_CODTRIB"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB213O.QRY"), QStringLiteral("ELIDE-CODTRIB"), 0},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB213O.QRY"), QStringLiteral("ERARIO-CODTRIB"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB213O.QRY"), QStringLiteral("REGIONE-CODTRIB"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI214.QRY"), QStringLiteral("UFFICI"), 11},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB214N.QRY"), QStringLiteral("ACCISE_CODTRIB"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB214N.QRY"), QStringLiteral("ELIDE-CODTRIB"), 1},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB214N.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB214N.QRY"), QStringLiteral("ERARIO-CODTRIB"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB214N.QRY"), QStringLiteral("REGIONE-CODTRIB"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI214S.QRY"), QStringLiteral("UFFICI"), 12},
      {VoceAggiornamento::Script, QStringLiteral("AGGVARIABILI216A.QRY"), QStringLiteral("VARIABILI"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB216B.QRY"), QStringLiteral("ACCISE_CODTRIB"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB216B.QRY"), QStringLiteral("ELIDE-CODTRIB"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB216B.QRY"), QStringLiteral("ERARIO-CODTRIB"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB216B.QRY"), QStringLiteral("REGIONE-CODTRIB"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB216N.QRY"), QStringLiteral("ELIDE-CODTRIB"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB216N.QRY"), QStringLiteral("ERARIO-CODTRIB"), 8},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB218.QRY"), QStringLiteral("ACCISE_CODTRIB"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP218.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 2},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB218.QRY"), QStringLiteral("ELIDE-CODTRIB"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB218.QRY"), QStringLiteral("ERARIO-CODTRIB"), 9},
      {VoceAggiornamento::Script, QStringLiteral("AGGMODELLOBASEPARCELLA218X.QRY"), QStringLiteral("MODELLOBASEPARCELLA"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP218Z.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB218Z.QRY"), QStringLiteral("ELIDE-CODTRIB"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB218Z.QRY"), QStringLiteral("ERARIO-CODTRIB"), 10},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI219.QRY"), QStringLiteral("UFFICI"), 13},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI219D.QRY"), QStringLiteral("UFFICI"), 14},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI219E.QRY"), QStringLiteral("UFFICI"), 15},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB220.QRY"), QStringLiteral("ACCISE_CODTRIB"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP220.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 4},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB220.QRY"), QStringLiteral("ELIDE-CODTRIB"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB220.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB220.QRY"), QStringLiteral("ERARIO-CODTRIB"), 11},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB220.QRY"), QStringLiteral("REGIONE-CODTRIB"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI220.QRY"), QStringLiteral("UFFICI"), 16},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB220M.QRY"), QStringLiteral("ACCISE_CODTRIB"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP220M.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 5},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB220M.QRY"), QStringLiteral("ELIDE-CODTRIB"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB220M.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB220M.QRY"), QStringLiteral("ERARIO-CODTRIB"), 12},
      {VoceAggiornamento::Script, QStringLiteral("AGGREGIONE-CODTRIB220M.QRY"), QStringLiteral("REGIONE-CODTRIB"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGUFFICI220M.QRY"), QStringLiteral("UFFICI"), 17},
      {VoceAggiornamento::Script, QStringLiteral("AGGVARIABILI220N.QRY"), QStringLiteral("VARIABILI"), 3},
      {VoceAggiornamento::Script, QStringLiteral("AGGERARIO-CODTRIB221.QRY"), QStringLiteral("ERARIO-CODTRIB"), 13},
      {VoceAggiornamento::Script, QStringLiteral("AGGENTI_LOCALI-CODTRIB221.QRY"), QStringLiteral("ENTI_LOCALI-CODTRIB"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGCODICI_ICI-TARSU-TOSAP221.QRY"), QStringLiteral("CODICI_ICI-TARSU-TOSAP"), 6},
      {VoceAggiornamento::Script, QStringLiteral("AGGACCISE_CODTRIB221.QRY"), QStringLiteral("ACCISE_CODTRIB"), 7},
      {VoceAggiornamento::Script, QStringLiteral("AGGELIDE-CODTRIB221.QRY"), QStringLiteral("ELIDE-CODTRIB"), 8},
  };
  return elenco;
}

// Returns the minor number, the one the list checks; the major one comes back only through
// `maggiore`. A missing version table, a missing row and a failed query all give 0, so the caller
// cannot tell them apart.
int VersioneTabella(db::Session& sistema, const QString& tabella, int* maggiore) {
  if (maggiore) *maggiore = 0;
  if (!sistema.tableExists(kTabellaVersioni)) return 0;
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT VERSIONEMAGGIORE, VERSIONEMINORE FROM VERSIONITABELLE WHERE NOMETABELLA = ?"));
  // ImpostaVersioneTabella stores the name in the same SQL form; with any other spelling the row
  // would not be found.
  q.addBind(db::nomeSql(tabella));
  if (!q.open() || q.eof()) return 0;
  if (maggiore) *maggiore = q.value(0).toInt();
  return q.value(1).toInt();
}

// Replaces the table's row. The old numbers are read before the DELETE because a negative argument
// means keep the old one: with 2 and 0 stored, the arguments -1 and 1 give 2 and 1. Delete and
// insert are two statements, so the callers here run it inside their own transaction.
bool ImpostaVersioneTabella(db::Session& sistema, const QString& tabella, int maggiore, int minore, QString* errore) {
  if (!preparaVersioni(sistema, errore)) return false;
  int vecchiaMaggiore = 0;
  const int vecchiaMinore = VersioneTabella(sistema, tabella, &vecchiaMaggiore);
  const QString nome = db::nomeSql(tabella);
  return sistema.execute(QStringLiteral("DELETE FROM VERSIONITABELLE WHERE NOMETABELLA = ?"), {nome}, errore) &&
         sistema.execute(QStringLiteral("INSERT INTO VERSIONITABELLE (NOMETABELLA, VERSIONEMAGGIORE, VERSIONEMINORE) VALUES (?, ?, ?)"),
                         {nome, maggiore < 0 ? vecchiaMaggiore : maggiore, minore < 0 ? vecchiaMinore : minore}, errore);
}

// Walks the text once, character by character, and cuts at each ";" outside quotes. "A; -- x;y", a
// new line and "B" give "A" and "B": the semicolon in the comment does not count. Empty statements
// are dropped, and only "--" comments are recognised.
QStringList IstruzioniScript(const QString& testo) {
  QStringList out;
  QString corrente;
  QChar virgolette;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar c = testo.at(i);
    // Inside quotes everything is copied, semicolons and dashes included, until the same quote
    // character returns. A doubled quote closes and at once reopens the string, so 'l''anno' comes
    // through unchanged.
    if (!virgolette.isNull()) {
      corrente += c;
      if (c == virgolette) virgolette = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      virgolette = c;
      corrente += c;
    } else if (c == QLatin1Char('-') && i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('-')) {
      while (i < testo.size() && testo.at(i) != QLatin1Char('\n')) ++i;
      // The skip stops on the line end, which the loop then steps over; it is put back here so
      // that the words on either side of the comment do not run together.
      corrente += QLatin1Char('\n');
    } else if (c == QLatin1Char(';')) {
      if (!corrente.trimmed().isEmpty()) out.append(corrente.trimmed());
      corrente.clear();
    } else {
      corrente += c;
    }
  }
  // The last statement may lack its ";".
  if (!corrente.trimmed().isEmpty()) out.append(corrente.trimmed());
  return out;
}

// Runs a script only if its table exists, stands at the expected version and the file is there.
// When one of these fails nothing is run and the result is still true: an entry that does not
// apply is no error.
bool EseguiScriptSistema(db::Session& sistema, const QString& cartella, const QString& tabella, const QString& script,
                         int versioneAttesa) {
  const QString file = cartella + QLatin1Char('/') + script;
  bool ok = true;
  if (sistema.tableExists(tabella) && VersioneTabella(sistema, tabella) == versioneAttesa && QFile::exists(file)) {
    QStringList righe;
    QString errore;
    ok = shared::LeggiFileTesto(file, righe);
    if (ok) {
      db::Transaction tr(sistema, QStringLiteral("aggiornamento ") + script);
      // The version is raised only after every statement has gone through, and before the commit,
      // so the script's changes and the new number are stored together.
      ok = tr.ok() && db::Query::execScript(sistema, IstruzioniScript(righe.join(QLatin1Char('\n'))), &errore) &&
           ImpostaVersioneTabella(sistema, tabella, -1, versioneAttesa + 1, &errore) && tr.commit(&errore);
    }
    if (!ok)
      shared::MessaggioErrore(QStringLiteral("Riscontrato errore nell'aggiornamento di una o più tabelle di sistema (") + script +
                                  QLatin1Char(')'),
                              errore);
  }
  // Reached on every path, also when the script was skipped or failed, so a script gets a single
  // turn. Removing a file that is not there does no harm.
  QFile::remove(file);
  return ok;
}

// Works through the list in order, then looks for the tariff file. False comes only from a
// structure change or the tariff refresh; failed scripts do not show in the result.
bool AggiornaArchiviSistema(db::Session& sistema, const QString& cartella, const QVector<VoceAggiornamento>& elenco,
                            QString* errore) {
  CursoreAttesa cursore;
  std::unique_ptr<ProgressBarForm> forma;
  // The form also needs a GUI application object: without one the cast gives null, and the same
  // list runs with no window.
  if (QFile::exists(cartella + QLatin1Char('/') + QLatin1String(ScriptUltimoRilascio)) &&
      qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    forma = std::make_unique<ProgressBarForm>();
    forma->show();
    forma->LabelWORK->setText(QStringLiteral("Aggiornamento archivi di sistema"));
  }
  int fase = 1;
  for (const VoceAggiornamento& v : elenco) {
    if (forma) forma->AggiornaLabelSTEP(fase, static_cast<int>(elenco.size()));
    if (v.tipo == VoceAggiornamento::Script) {
      // The result is dropped on purpose: the user has already seen the error box, and the other
      // tables should still get their scripts.
      EseguiScriptSistema(sistema, cartella, v.tabella, v.script, v.versione);
      continue;
    }
    // The structure changes are not caught: they stop the list.
    if (sistema.tableExists(v.tabella) && VersioneTabella(sistema, v.tabella) == v.versione &&
        !strutturaTariffario(sistema, v.tipo, v.tabella, errore))
      return false;
  }
  // The file stays when the refresh fails, so the next start tries again.
  const QString tariffari = cartella + QLatin1Char('/') + QLatin1String(FileTariffariAggiornati);
  // No tariff file is the ordinary case and counts as success.
  if (!QFile::exists(tariffari)) return true;
  if (!AggiornaTariffari(sistema, tariffari, errore)) return false;
  QFile::remove(tariffari);
  return true;
}

// Runs the whole list on the installation's own system folder and shows any error that stopped it,
// as there is no caller to hand it to.
void AggiornaArchiviSistema() {
  shared::DatiMainForm* m = shared::MainForm();
  db::Session propria(QStringLiteral("AggiornaArchiviSistema"));
  // The main form's session is used when it is already open; otherwise a session local to this
  // call is opened just for the refresh.
  db::Session* s = m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : &propria;
  QString errore;
  if (s == &propria && !shared::ApriSessioneSistema(propria, &errore)) return;
  if (!AggiornaArchiviSistema(*s, shared::SystemPath, ElencoAggiornamentiSistema(), &errore))
    shared::MessaggioErrore(QStringLiteral("Riscontrato errore nell'aggiornamento di una o più tabelle di sistema"), errore);
}

}  // namespace archive
