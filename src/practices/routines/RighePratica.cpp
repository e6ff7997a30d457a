/*
 * Builds the property texts of a practice and edits its rows in the database: the ITER tree, the
 * parties, the fee notes and the register. In ITER a row's PADRE holds its parent's key, or the
 * negated practice key for a top-level step; TIPODSP is null or '1' for rows of the tree and '2',
 * '3' or '4' for bookings. Reads go mostly through righe and writes through esegui. An operation
 * that opens a transaction returns on the first failure, before reaching commit. Copying a branch
 * or an expense fills an in-memory table with ITER's columns, which the later paste reads back, so
 * copy must come first.
 */
#include "practices/routines/RighePratica.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QHash>
#include <QLocale>
#include <QVariant>

namespace practices {

namespace {

// Trimmed, so a field holding only blanks counts as missing in the texts built below.
QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString().trimmed(); }
// A null or non-numeric value reads as 0, which the callers treat as "not given".
double numero(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toDouble(); }

const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}
QString importo(double v) { return italiano().toString(v, 'f', 2); }
// Formats by the field's own type rather than with a fixed number of decimals, unlike importo.
QString quantita(const db::Table& t, const char* campo) {
  return db::Table::plainText(t.fieldType(QLatin1String(campo)), t.value(QLatin1String(campo)));
}

// One statement with bound values; the key of an INSERT when asked.
bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore, qint64* chiave = nullptr) {
  // With `chiave` the statement must be an INSERT into a table keyed by IDUNICO, because the
  // RETURNING clause is appended to its text. Success then also needs a key above 0, so a caller
  // that gets true can use the key as a parent at once.
  db::Query q(&s);
  q.setSql(chiave ? sql + QStringLiteral(" RETURNING IDUNICO") : sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return false;
  if (chiave) *chiave = q.lastInsertId().toLongLong();
  return !chiave || *chiave > 0;
}

// Reads the whole result into memory, so callers can write to the same table while going through
// the rows. Values keep the order of the SELECT list and `colonne` must match its length. A query
// that does not open gives an empty list, the same as no rows.
QList<QVariantList> righe(db::Session& s, const QString& sql, const QVariantList& valori, int colonne) {
  QList<QVariantList> r;
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    QVariantList riga;
    for (int c = 0; c < colonne; ++c) riga << q.value(c);
    r << riga;
  }
  return r;
}

// A null that still carries the text type, bound where a template has an empty TIPODSP so that the
// new row stores NULL rather than an empty string.
const QVariant kNullo = QVariant(QMetaType(QMetaType::QString));

// The documents and bookings of a task template under a new task, numbered dopo + 1, dopo + 2, ...
bool inserisciFigliModello(db::Session& s, qint64 modello, qint64 incombenza, int dopo, qint64 pratica,
                           const QString& ordine, QString* e) {
  // `ordine` is joined to the SQL text, since column names cannot be bound; it must be a column
  // list written in code. The two callers differ: one sorts by ORDINE and then key, the other by
  // key alone.
  const QList<QVariantList> figli =
      righe(s, QStringLiteral("SELECT DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, QUANTITA, UNITARIO, TOTALE "
                              "FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? ORDER BY ") + ordine,
            {modello}, 8);
  // With dopo = 12 the children take 13, 14, 15; the count starts afresh for each task, so
  // children of two tasks may share numbers, which only order siblings.
  int posizione = 0;
  for (const QVariantList& r : figli) {
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, "
                                  "QUANTITA, UNITARIO, TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {incombenza, dopo + ++posizione, r.at(0), r.at(1).toString().isEmpty() ? kNullo : r.at(1), r.at(2),
                 r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), pratica},
                e, &k))
      return false;
  }
  return true;
}

}  // namespace

// Each part is added only when its field is filled, and details hang on their main field: a sheet
// without a register, or a stair without an address, is not shown. For example: "unità immobiliare
// sita in Comune di Roma (RM) identificata al CF del Comune di cui sopra, foglio n. 12, mappale
// 34, sub. 5".
QString DescrizioneImmobile(const db::Table& t) {
  QString d = QStringLiteral("unità immobiliare");
  const QString comune = testo(t, "COMUNE"), catasto = testo(t, "CATASTO"), ubicazione = testo(t, "UBICAZIONE");
  if (!comune.isEmpty()) {
    d += QStringLiteral(" sita in Comune di ") + comune;
    if (const QString p = testo(t, "PROVINCIA"); !p.isEmpty()) d += QStringLiteral(" (") + p + QLatin1Char(')');
  }
  if (!catasto.isEmpty()) {
    d += QStringLiteral(" identificata al ") + catasto;
    // Refers back to the municipality only when the sentence has already named it.
    if (!comune.isEmpty()) d += QStringLiteral(" del Comune di cui sopra");
    if (const QString v = testo(t, "SEZIONE"); !v.isEmpty()) d += QStringLiteral(", sezione ") + v;
    if (const QString v = testo(t, "FOGLIO"); !v.isEmpty()) d += QStringLiteral(", foglio n. ") + v;
    // The subordinate number has meaning only within a parcel, so it is read only when MAPPALE is
    // filled.
    if (const QString v = testo(t, "MAPPALE"); !v.isEmpty()) {
      d += QStringLiteral(", mappale ") + v;
      if (const QString sub = testo(t, "SUB"); !sub.isEmpty()) d += QStringLiteral(", sub. ") + sub;
    }
  }
  if (!ubicazione.isEmpty()) {
    d += QStringLiteral(", ") + ubicazione;
    if (const QString v = testo(t, "NCIVICO"); !v.isEmpty()) d += QStringLiteral(", n. ") + v;
    if (const QString v = testo(t, "PIANO"); !v.isEmpty()) d += QStringLiteral(", piano ") + v;
    if (const QString v = testo(t, "SCALA"); !v.isEmpty()) d += QStringLiteral(", scala ") + v;
    if (const QString v = testo(t, "INTERNO"); !v.isEmpty()) d += QStringLiteral(", interno ") + v;
  }
  if (const QString v = testo(t, "ZONA"); !v.isEmpty()) d += QStringLiteral(", zona censuaria ") + v;
  // The labels carry their own blanks and no comma, so a measure follows straight on: VANI 5 adds
  // " vani 5". A zero measure is left out.
  const std::pair<const char*, const char*> misure[] = {{"VANI", " vani "}, {"METRIC", " mc. "}, {"METRIQ", " mq. "},
                                                         {"ETTARI", " ettari "}};
  for (auto [campo, etichetta] : misure)
    if (numero(t, campo) != 0) d += QLatin1String(etichetta) + quantita(t, campo);
  // A register containing "CT" takes the two land incomes, R.D. and R.A.; any other value, an
  // empty one included, takes the single R.C. The test is case-sensitive.
  if (!catasto.contains(QLatin1String("CT"))) {
    if (numero(t, "RENDITA") > 0) d += QStringLiteral(", R.C. € ") + importo(numero(t, "RENDITA"));
  } else {
    if (numero(t, "RENDITA") > 0) d += QStringLiteral(", R.D. € ") + importo(numero(t, "RENDITA"));
    if (numero(t, "RAL") > 0) d += QStringLiteral(", R.A. € ") + importo(numero(t, "RAL"));
  }
  if (!testo(t, "GRAFFATI").isEmpty()) d += QStringLiteral(", ") + testo(t, "GRAFFATITESTO");
  return d;
}

// One description is returned inline with a trailing blank, ready for the text that follows. More
// become a dashed list, the ending chosen by position: a, b, c give "- a;", "- b e" and "- c.",
// each on its own line.
QString TestoElencoImmobili(const QStringList& d) {
  if (d.isEmpty()) return {};
  if (d.size() == 1) return d.first() + QLatin1Char(' ');
  QString t;
  for (int i = 0; i < d.size(); ++i)
    t += QStringLiteral("- ") + d.at(i) +
         (i == d.size() - 1 ? QStringLiteral(".") : i == d.size() - 2 ? QStringLiteral(" e") : QStringLiteral(";")) +
         QLatin1Char('\n');
  return t;
}

// Subjects already among the parties, or repeated in the request, are dropped. When none is left
// the result is empty and *errore is not touched, so an empty list alone does not mean failure.
QList<qint64> AggiungiPartiPratica(db::Session& s, qint64 pratica, const QList<qint64>& soggetti, qint64 primaDi,
                                   QString* errore) {
  QString e;
  QList<qint64> aggiunte;
  db::Transaction aggiunta(s, QStringLiteral("Aggiunta delle parti della pratica"));
  const QList<QVariantList> esistenti =
      righe(s, QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ?"), {pratica}, 1);
  QList<qint64> gia;
  for (const QVariantList& r : esistenti) gia << r.at(0).toLongLong();
  // Taken before anything is inserted: only the first parties a practice receives are marked as
  // signatories, all those of that call together.
  const bool firmatari = gia.isEmpty();
  QList<qint64> nuovi;
  for (qint64 k : soggetti)
    if (!gia.contains(k) && !nuovi.contains(k)) nuovi << k;
  if (nuovi.isEmpty()) return {};
  // Opens a gap before the row `primaDi`. If it has ORDINE 5 and two parties are added, rows from
  // 5 upwards move to 7 and beyond, and the new ones take 5 and 6. The shift uses the number of
  // new parties after duplicates are dropped, or the gap would be too wide.
  int ordine = 0;
  if (primaDi > 0) {
    ordine = db::scalar(s, QStringLiteral("SELECT ORDINE FROM PARTI WHERE IDUNICO = ?"), {primaDi}).toInt();
    if (!esegui(s, QStringLiteral("UPDATE PARTI SET ORDINE = ORDINE + ? WHERE IDPRATICA = ? AND ORDINE >= ?"),
                {int(nuovi.size()), pratica, ordine}, &e))
      nuovi.clear();
  }
  // If the shift failed, `nuovi` is now empty: the loop does nothing and the check after it
  // reports the error. ORDINE is set in a second statement because, without `primaDi`, it equals
  // the row's key, known only after the INSERT.
  for (qint64 soggetto : nuovi) {
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, FIRMATARIO, ORDINE) VALUES (?, ?, ?, 0)"),
                {pratica, soggetto, firmatari}, &e, &k) ||
        !esegui(s, QStringLiteral("UPDATE PARTI SET ORDINE = ? WHERE IDUNICO = ?"),
                {primaDi > 0 ? QVariant(ordine++) : QVariant(k), k}, &e)) {
      aggiunte.clear();
      break;
    }
    aggiunte << k;
  }
  // The order of the test matters: with no key collected, commit is not even attempted.
  if (aggiunte.isEmpty() || !aggiunta.commit(&e)) {
    if (errore) *errore = e;
    return {};
  }
  return aggiunte;
}

// Works level by level, steps first, then the tasks of all steps, then their documents and
// bookings, because each level is numbered from a count of the tree taken once the level above is
// complete.
EsitoAdempimenti AppendiAdempimentiDaArchivio(db::Session& s, qint64 pratica, const QList<qint64>& modelli) {
  EsitoAdempimenti esito;
  // An alias of the result's error text: what the helpers write to `e` is already in `esito` at
  // the early returns.
  QString& e = esito.errore;
  db::Transaction appendi(s, QStringLiteral("Adempimenti da archivio"));
  // Counts the rows of the tree alone; bookings ('2', '3', '4') fail the text comparison with '1'
  // and do not push the numbering on.
  auto contaAlbero = [&] {
    return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND (TIPODSP IS NULL OR TIPODSP <= '1')"),
                      {pratica})
        .toInt();
  };
  // Steps: after the existing rows of the tree, in the order chosen.
  const int n = contaAlbero();
  QList<std::pair<qint64, qint64>> passi;  // (template, new step)
  for (int k = 0; k < modelli.size(); ++k) {
    const QList<QVariantList> m = righe(
        s, QStringLiteral("SELECT DESCRIZIONE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE, PRATICAEDILIZIA, "
                          "DESCRIZIONETIPOLOGIA, TIPOPRATICAEDILIZIA, DIA FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"),
        {modelli.at(k)}, 8);
    // A template no longer in the archive is skipped without leaving a gap, since the steps are
    // numbered by how many were really inserted.
    if (m.isEmpty()) continue;
    const QVariantList& r = m.first();
    // A template flagged as a building practice also creates a PRATICHEEDILIZIE row, ordered by
    // its own key. With DIA set, the whole list of intervention types is copied under it, each
    // with its preset selection.
    if (r.at(4).toBool()) {
      qint64 edilizia = 0;
      if (!esegui(s, QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DESCRIZIONEPRATEDILIZIA, "
                                    "TIPOPRATICAEDILIZIA, DIA) VALUES (?, 0, ?, ?, ?, ?)"),
                  {pratica, r.at(0), r.at(5), r.at(6), r.at(7).toBool()}, &e, &edilizia) ||
          !esegui(s, QStringLiteral("UPDATE PRATICHEEDILIZIE SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {edilizia}, &e))
        return esito;
      if (r.at(7).toBool() &&
          !esegui(s, QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) "
                                    "SELECT ?, DESCRIZIONE, SELEZIONATO FROM TIPIINTERVENTIDIA ORDER BY IDUNICO"),
                  {edilizia}, &e))
        return esito;
      esito.praticaEdilizia = true;
    }
    // The negated practice key as PADRE is what makes the row a step; `passo` further down
    // recognises steps by it. With 4 rows in the tree, two templates become steps 5 and 6.
    qint64 passo = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, IDPRATICA, PREVENTIVOSPESE, "
                                  "PREVENTIVOPRESTAZIONI, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {-pratica, n + int(passi.size()) + 1, r.at(0), pratica, r.at(1), r.at(2), r.at(3)}, &e, &passo))
      return esito;
    passi.append({modelli.at(k), passo});
    esito.passi << passo;
  }
  // Tasks under each new step, numbered after the rows of the tree, step by step.
  const int dopoPassi = contaAlbero();
  QList<std::pair<qint64, qint64>> incombenze;
  for (auto [modello, passo] : passi) {
    const QList<QVariantList> figli =
        righe(s, QStringLiteral("SELECT IDUNICO, DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE "
                                "FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"),
              {modello}, 6);
    int posizione = 0;
    for (const QVariantList& r : figli) {
      qint64 k = 0;
      if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, UFFICIO, IDPRATICA, PREVENTIVOSPESE, "
                                    "PREVENTIVOPRESTAZIONI, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {passo, dopoPassi + ++posizione, r.at(1), r.at(2), pratica, r.at(3), r.at(4), r.at(5)}, &e, &k))
        return esito;
      incombenze.append({r.at(0).toLongLong(), k});
    }
  }
  // Documents to produce and bookings under each new task.
  const int dopoIncombenze = contaAlbero();
  for (auto [modello, incombenza] : incombenze)
    if (!inserisciFigliModello(s, modello, incombenza, dopoIncombenze, pratica, QStringLiteral("ORDINE, IDUNICO"), &e))
      return esito;
  // The step keys are handed back only if the commit succeeds; after a failed one they would point
  // at rows that were not stored.
  esito.ok = appendi.commit(&e);
  if (!esito.ok) esito.passi.clear();
  return esito;
}

// Walks the tree breadth first: the list is both the result and the queue, growing while it is
// read, hence the loop by index. The root comes first and a parent always precedes its children,
// which the copy functions rely on to translate PADRE. `tabella` is joined to the SQL text and
// must be a table name written in code.
QList<qint64> DiscendentiIter(db::Session& s, const QString& tabella, qint64 radice) {
  QList<qint64> l{radice};
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM ") + tabella + QStringLiteral(" WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"));
  for (int i = 0; i < l.size(); ++i) {
    // The one query is reused for each node, so the previous parent must be unbound before the
    // next is bound.
    q.clearBinds();
    q.addBind(l.at(i));
    for (q.open(); q.isActive() && !q.eof(); q.next())
      if (const qint64 k = q.value(0).toLongLong(); !l.contains(k)) l << k;  // a loop in damaged data stops here
    q.close();
  }
  return l;
}

// Copies the branch beside the original. The root keeps its PADRE and gets "Copia di " before its
// description; every other row is attached to the copy of its parent. Returns the key of the new
// root, or 0 when the root row does not exist or a statement fails.
qint64 CopiaSottoalberoIter(db::Session& s, qint64 radice, QString* errore) {
  QString e;
  db::TableDef def;
  if (!s.describeTable(QStringLiteral("ITER"), &def, &e)) {
    if (errore) *errore = e;
    return 0;
  }
  // A field of type '+' is the automatic key, left out so that each copy gets its own. Taking the
  // columns from the table description means that a column added to ITER is copied too.
  QStringList campi;
  for (const db::FieldDef& f : def.fields)
    if (f.type != QLatin1Char('+')) campi << db::nomeSql(f.name);
  const QList<qint64> nodi = DiscendentiIter(s, QStringLiteral("ITER"), radice);
  db::Transaction copia(s, QStringLiteral("Copia dell'iter"));
  // Old key to new key. If root 10 with child 11 is copied as 50 and 51, the child's PADRE 10 is
  // looked up here and becomes 50; this works only because 10 was copied before 11.
  QHash<qint64, qint64> nuovi;
  const QString segni = QStringList(QList<QString>(campi.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
  for (qint64 nodo : nodi) {
    const QList<QVariantList> r =
        righe(s, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ITER WHERE IDUNICO = ?"),
              {nodo}, int(campi.size()));
    if (r.isEmpty()) continue;
    QVariantList valori = r.first();
    const int padre = int(campi.indexOf(QStringLiteral("PADRE")));
    const int descrizione = int(campi.indexOf(QStringLiteral("DESCRIZIONE")));
    if (nodo == radice)
      valori[descrizione] = QString(QStringLiteral("Copia di ") + valori.at(descrizione).toString());
    else
      valori[padre] = nuovi.value(valori.at(padre).toLongLong());
    // ORDINE becomes the new key. Rows are inserted in the order of the walk, so the copied
    // siblings keep their sequence as the keys grow.
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (") + campi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       segni + QLatin1Char(')'),
                valori, &e, &k) ||
        !esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, &e)) {
      if (errore) *errore = e;
      return 0;
    }
    nuovi.insert(nodo, k);
  }
  if (!copia.commit(&e)) {
    if (errore) *errore = e;
    return 0;
  }
  return nuovi.value(radice);
}

// The keys are collected before the first DELETE: once a parent row is gone, the walk by PADRE
// could not be relied on to start from the same tree.
bool EliminaSottoalberoIter(db::Session& s, qint64 radice, QString* errore) {
  const QList<qint64> nodi = DiscendentiIter(s, QStringLiteral("ITER"), radice);
  db::Transaction eliminazione(s, QStringLiteral("Eliminazione dall'iter"));
  for (qint64 k : nodi)
    if (!esegui(s, QStringLiteral("DELETE FROM ITER WHERE IDUNICO = ?"), {k}, errore)) return false;
  return eliminazione.commit(errore);
}

}  // namespace practices

namespace practices {

namespace {

// The fields of ITER but its key, as SQL names.
QStringList campiIter(db::Session& s, QString* errore) {
  // An empty list means that the table could not be described. The order of the names matters to
  // the callers, who use one list for the SELECT, the INSERT and the position of each value.
  db::TableDef def;
  if (!s.describeTable(QStringLiteral("ITER"), &def, errore)) return {};
  QStringList campi;
  for (const db::FieldDef& f : def.fields)
    if (f.type != QLatin1Char('+')) campi << db::nomeSql(f.name);
  return campi;
}

// Three fields give "?, ?, ?".
QString segniPer(const QStringList& campi) {
  return QStringList(QList<QString>(campi.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
}

// Inserts a row of `campi` into `tabella` (an SQL name); its new key.
qint64 inserisciRiga(db::Session& s, const QString& tabella, const QStringList& campi, const QVariantList& valori,
                     QString* errore) {
  // `campi` and `valori` must run in parallel. The result of esegui need not be looked at: the key
  // stays 0 when the statement fails, and callers test for that.
  qint64 k = 0;
  esegui(s, QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + campi.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + segniPer(campi) + QLatin1Char(')'),
         valori, errore, &k);
  return k;
}

// Accepts a null pointer, and is used with the comma operator to report and return in one
// statement.
void segnala(QString* errore, const QString& e) {
  if (errore) *errore = e;
}

}  // namespace

QString NomeAppuntiIter() { return QStringLiteral("ADEMPIMENTI_CLIPBOARD"); }
QString NomeAppuntiSpese() { return QStringLiteral("SPESEPREST_CLIPBOARD"); }

// Leaves an empty clipboard table either way: an existing one is cleared, a new one is created
// from the description of ITER. Sharing its columns is what lets copy and paste move rows with a
// single field list; full-text fields are dropped from the in-memory definition.
bool PreparaTabellaAppunti(db::Session& s, const QString& nome, QString* errore) {
  if (s.memoryTableExists(nome))
    return s.execute(QStringLiteral("DELETE FROM ") + s.memoryTableSql(nome), {}, errore);
  db::TableDef def;
  if (!s.describeTable(QStringLiteral("ITER"), &def, errore)) return false;
  def.name = nome;
  def.fullTextFields.clear();
  return s.createMemoryTable(def, errore);
}

int RigheAppunti(db::Session& s, const QString& nome) {
  // A table not yet created means nothing has been copied, so it counts as empty instead of
  // running a query that would fail.
  if (!s.memoryTableExists(nome)) return 0;
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ") + s.memoryTableSql(nome)).toInt();
}

// The lowest key is the first row inserted, normally the root of the copied branch. An empty text
// stands both for an empty clipboard and for a first row without a type.
QString TipoPrimaRigaAppunti(db::Session& s, const QString& nome) {
  if (!s.memoryTableExists(nome)) return {};
  const QList<QVariantList> r =
      righe(s, QStringLiteral("SELECT TIPODSP FROM ") + s.memoryTableSql(nome) + QStringLiteral(" ORDER BY IDUNICO"), {}, 1);
  return r.isEmpty() ? QString() : r.first().at(0).toString();
}

// Replaces the clipboard with the branch under `radice`. Without `completa` it takes the plan but
// not its progress: bookings are left out, and who did the work, when, the deadline and the
// assignee are cleared.
bool CopiaRamoIterInAppunti(db::Session& s, qint64 radice, bool completa, QString* errore) {
  QString e;
  const QStringList campi = campiIter(s, &e);
  if (campi.isEmpty() || !PreparaTabellaAppunti(s, NomeAppuntiIter(), &e)) return segnala(errore, e), false;
  const QList<qint64> nodi = DiscendentiIter(s, QStringLiteral("ITER"), radice);
  const int padre = int(campi.indexOf(QStringLiteral("PADRE"))), tipo = int(campi.indexOf(QStringLiteral("TIPODSP")));
  const QString appunti = s.memoryTableSql(NomeAppuntiIter());
  QHash<qint64, qint64> copiati;  // ITER key -> clipboard key, -1 when left out
  db::Transaction copia(s, QStringLiteral("Copia dell'iter negli appunti"));
  for (qint64 nodo : nodi) {
    const QList<QVariantList> r = righe(
        s, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ITER WHERE IDUNICO = ?"),
        {nodo}, int(campi.size()));
    if (r.isEmpty()) continue;
    QVariantList valori = r.first();
    const QString t = valori.at(tipo).toString();
    if (!completa && (t == QLatin1String("2") || t == QLatin1String("3") || t == QLatin1String("4"))) {
      copiati.insert(nodo, -1);
      continue;
    }
    // Each cleared value becomes a null of the type it had, so it is bound with the right type; a
    // column missing from the table is passed over.
    if (!completa)
      for (const char* c : {"FATTODA", "FATTOIL", "DATASCADENZA", "ASSEGNATOA"})
        if (const int i = int(campi.indexOf(QLatin1String(c))); i >= 0) valori[i] = QVariant(valori.at(i).metaType());
    // PADRE is rewritten so that paste can tell the rows apart. A negative value, a step, stays as
    // it is; a parent within the branch becomes its clipboard key; a parent outside it becomes 0.
    // Copying task 21 of step 20 therefore stores the task with PADRE 0 and its documents with the
    // task's clipboard key.
    const qint64 p = valori.at(padre).toLongLong();
    if (p >= 0) valori[padre] = copiati.contains(p) ? copiati.value(p) : 0;
    const qint64 k = inserisciRiga(s, appunti, campi, valori, &e);
    if (!k) return segnala(errore, e), false;
    copiati.insert(nodo, k);
  }
  if (!copia.commit(&e)) return segnala(errore, e), false;
  return true;
}

// Pastes the clipboard into the practice, placing its root by the focused node `n`. An empty
// clipboard gives an empty list without an error, and the clipboard is not emptied, so the same
// branch can be pasted again.
QList<qint64> IncollaRamoIterDaAppunti(db::Session& s, qint64 pratica, const NodoIncolla& n, QString* errore) {
  QString e;
  if (!RigheAppunti(s, NomeAppuntiIter())) return {};
  const QStringList campi = campiIter(s, &e);
  if (campi.isEmpty()) return segnala(errore, e), QList<qint64>();
  const int padre = int(campi.indexOf(QStringLiteral("PADRE"))), tipo = int(campi.indexOf(QStringLiteral("TIPODSP")));
  // Read in key order, that is in the order of copying, so a parent is pasted before the rows that
  // need its new key. The key is put in front of the fields as an extra column.
  const QList<QVariantList> riga = righe(s,
                                         QStringLiteral("SELECT IDUNICO, ") + campi.join(QStringLiteral(", ")) +
                                             QStringLiteral(" FROM ") + s.memoryTableSql(NomeAppuntiIter()) +
                                             QStringLiteral(" ORDER BY IDUNICO"),
                                         {}, int(campi.size()) + 1);
  QHash<qint64, qint64> incollati;  // clipboard key -> new ITER key
  QList<qint64> nuovi;
  db::Transaction incolla(s, QStringLiteral("Incolla nell'iter"));
  for (const QVariantList& r : riga) {
    // Drops the leading clipboard key, so that positions in `valori` match those in `campi` again.
    QVariantList valori = r.mid(1);
    const qint64 p = valori.at(padre).toLongLong();
    const bool documento = valori.at(tipo).toString() == QLatin1String("1");
    qint64 nuovoPadre = 0;
    if (p > 0) {
      nuovoPadre = incollati.value(p);  // 0: its parent was not pasted
    } else if (p < 0) {
      // A copied step still carries the negated key of the practice it came from; here it becomes
      // a step of the target practice.
      nuovoPadre = -pratica;
    } else {
      // PADRE 0 marks a row whose parent was not copied, so the focus decides. At depth 1 with
      // passo 40 and nodo 41, a document goes under 41 and any other row under 40. At depth 2 a
      // document joins the same task as the focused one, and another row goes under the step or,
      // with no step, becomes a step itself.
      switch (n.profondita) {
        case 0: nuovoPadre = n.passo; break;
        case 1: nuovoPadre = documento ? n.nodo : n.passo; break;
        case 2: nuovoPadre = documento ? n.incombenza : (n.passo ? n.passo : -pratica); break;
        default: break;  // no focused node: only steps are pasted
      }
    }
    // A row without a place is skipped and not recorded in `incollati`, so the rows below it find
    // 0 as parent and are skipped in turn.
    if (!nuovoPadre) continue;
    valori[padre] = nuovoPadre;
    // The first letter tells the columns apart: IDPRATICA takes the target practice, the two
    // PASSATO flags are reset because the pasted row has not yet been passed on to accounting or a
    // fee note. A column added to this list must fit that test.
    for (const char* c : {"IDPRATICA", "PASSATOCONTABILITA", "PASSATOPARCELLA"})
      if (const int i = int(campi.indexOf(QLatin1String(c))); i >= 0)
        valori[i] = *c == 'I' ? QVariant(pratica) : QVariant(false);
    const qint64 k = inserisciRiga(s, QStringLiteral("ITER"), campi, valori, &e);
    if (!k || !esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, &e))
      return segnala(errore, e), QList<qint64>();
    incollati.insert(r.at(0).toLongLong(), k);
    nuovi << k;
  }
  if (!incolla.commit(&e)) return segnala(errore, e), QList<qint64>();
  return nuovi;
}

// Copies the single row unchanged, its old parent and practice included; paste overwrites those.
// The clipboard is cleared before the row is read, so an unknown key returns false and leaves it
// empty.
bool CopiaSpesaInAppunti(db::Session& s, qint64 spesa, QString* errore) {
  QString e;
  const QStringList campi = campiIter(s, &e);
  if (campi.isEmpty() || !PreparaTabellaAppunti(s, NomeAppuntiSpese(), &e)) return segnala(errore, e), false;
  const QList<QVariantList> r = righe(
      s, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ITER WHERE IDUNICO = ?"),
      {spesa}, int(campi.size()));
  if (r.isEmpty()) return false;
  if (!inserisciRiga(s, s.memoryTableSql(NomeAppuntiSpese()), campi, r.first(), &e)) return segnala(errore, e), false;
  return true;
}

// Pastes the copied expense under `padre`. Without a parent or with an empty clipboard it returns
// 0 and leaves *errore untouched.
qint64 IncollaSpesaDaAppunti(db::Session& s, qint64 pratica, qint64 padre, QString* errore) {
  QString e;
  if (!padre || !RigheAppunti(s, NomeAppuntiSpese())) return 0;
  const QStringList campi = campiIter(s, &e);
  const QList<QVariantList> r = righe(s,
                                      QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                          s.memoryTableSql(NomeAppuntiSpese()) + QStringLiteral(" ORDER BY IDUNICO"),
                                      {}, int(campi.size()));
  if (r.isEmpty()) return 0;
  QVariantList valori = r.first();
  // The same fields are replaced as when pasting a branch: new parent, new practice, not yet
  // passed on. This relies on ITER having all four columns.
  valori[campi.indexOf(QStringLiteral("PADRE"))] = padre;
  valori[campi.indexOf(QStringLiteral("IDPRATICA"))] = pratica;
  valori[campi.indexOf(QStringLiteral("PASSATOCONTABILITA"))] = false;
  valori[campi.indexOf(QStringLiteral("PASSATOPARCELLA"))] = false;
  db::Transaction incolla(s, QStringLiteral("Incolla della spesa"));
  const qint64 k = inserisciRiga(s, QStringLiteral("ITER"), campi, valori, &e);
  if (!k || !esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, &e) || !incolla.commit(&e))
    return segnala(errore, e), 0;
  return k;
}

// The counterpart of AppendiAdempimentiDaArchivio one level down: the templates become tasks of an
// existing step. Without a step nothing is done.
QList<qint64> AppendiIncombenzeDaArchivio(db::Session& s, qint64 pratica, qint64 passo, const QList<qint64>& modelli,
                                          QString* errore) {
  QString e;
  if (!passo) return {};
  auto contaAlbero = [&] {
    return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND (TIPODSP IS NULL OR TIPODSP <= '1')"),
                      {pratica})
        .toInt();
  };
  db::Transaction appendi(s, QStringLiteral("Incombenze da archivio"));
  // With 10 rows in the tree and three templates, one of them missing, the tasks take 11 and 12;
  // the second count then gives 12 and their children start from 13.
  const int n = contaAlbero();
  QList<std::pair<qint64, qint64>> nuove;  // (template, new task)
  for (qint64 modello : modelli) {
    const QList<QVariantList> m =
        righe(s, QStringLiteral("SELECT DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE "
                                "FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"),
              {modello}, 5);
    if (m.isEmpty()) continue;
    const QVariantList& r = m.first();
    qint64 k = 0;
    if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, UFFICIO, IDPRATICA, PREVENTIVOSPESE, "
                                  "PREVENTIVOPRESTAZIONI, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {passo, n + int(nuove.size()) + 1, r.at(0), r.at(1), pratica, r.at(2), r.at(3), r.at(4)}, &e, &k))
      return segnala(errore, e), QList<qint64>();
    nuove.append({modello, k});
  }
  const int dopo = contaAlbero();
  for (auto [modello, incombenza] : nuove)
    if (!inserisciFigliModello(s, modello, incombenza, dopo, pratica, QStringLiteral("IDUNICO"), &e))
      return segnala(errore, e), QList<qint64>();
  if (!appendi.commit(&e)) return segnala(errore, e), QList<qint64>();
  QList<qint64> chiavi;
  for (const auto& [modello, k] : nuove) chiavi << k;
  return chiavi;
}

// Adds up types '2' and '4' directly under `padre`, and type '3' too with `conPrestazioni`. The
// sum over no rows is NULL in SQL, which COALESCE turns into 0.
double TotaleSpeseIncombenza(db::Session& s, qint64 padre, bool conPrestazioni) {
  return db::scalar(s,
                    QStringLiteral("SELECT COALESCE(SUM(TOTALE), 0) FROM ITER WHERE PADRE = ? AND TIPODSP IN ('2', '4'") +
                        (conPrestazioni ? QStringLiteral(", '3')") : QStringLiteral(")")),
                    {padre})
      .toDouble();
}

}  // namespace practices

namespace practices {

namespace {
// The same as campiIter for any table; used for the two tables of a fee note.
QStringList campiSenzaChiave(db::Session& s, const QString& tabella, QString* errore) {
  db::TableDef def;
  if (!s.describeTable(tabella, &def, errore)) return {};
  QStringList campi;
  for (const db::FieldDef& f : def.fields)
    if (f.type != QLatin1Char('+')) campi << db::nomeSql(f.name);
  return campi;
}
}  // namespace

// Copies the document row and then its detail lines. The document must go first, because the lines
// need its new key. An unknown document gives 0 without an error text.
qint64 DuplicaParcellaPratica(db::Session& s, qint64 documento, const QDate& oggi, QString* errore) {
  QString e;
  const QStringList campi = campiSenzaChiave(s, QStringLiteral("FATTURE"), &e);
  const QStringList righeCampi = campiSenzaChiave(s, QStringLiteral("DETTAGLI"), &e);
  if (campi.isEmpty() || righeCampi.isEmpty()) return segnala(errore, e), 0;
  const QList<QVariantList> r = righe(
      s, QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"),
      {documento}, int(campi.size()));
  if (r.isEmpty()) return 0;
  QVariantList valori = r.first();
  // What belonged to the life of the original is reset: number, printed flags, first collection
  // and balance, while the date becomes `oggi`. Everything else is carried over, and a name absent
  // from the table is ignored.
  const QList<std::pair<const char*, QVariant>> nuovi = {
      {"NUMDOCUMENTO", 0},        {"STAMPATA", false}, {"STAMPATAREGISTRO", false}, {"IMPORTOPRIMOINCASSO", 0.0},
      {"SALDO", 0.0},             {"CONTOPRIMOINCASSO", QString()}, {"DATA", oggi}};
  for (const auto& [campo, v] : nuovi)
    if (const int i = int(campi.indexOf(QLatin1String(campo))); i >= 0) valori[i] = v;
  db::Transaction copia(s, QStringLiteral("Duplicazione della parcella"));
  const qint64 k = inserisciRiga(s, QStringLiteral("FATTURE"), campi, valori, &e);
  if (!k) return segnala(errore, e), 0;
  const int parcella = int(righeCampi.indexOf(QStringLiteral("PARCELLA")));
  const QList<QVariantList> dettagli = righe(s,
                                             QStringLiteral("SELECT ") + righeCampi.join(QStringLiteral(", ")) +
                                                 QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? ORDER BY IDUNICO"),
                                             {documento}, int(righeCampi.size()));
  // Taken by value, so that the link to the document can be changed before the line is inserted.
  for (QVariantList d : dettagli) {
    d[parcella] = k;
    if (!inserisciRiga(s, QStringLiteral("DETTAGLI"), righeCampi, d, &e)) return segnala(errore, e), 0;
  }
  if (!copia.commit(&e)) return segnala(errore, e), 0;
  return k;
}

// Dependent rows go before the document they refer to. The chain stops at the first failure, so
// commit runs only when all three deletions have succeeded.
bool EliminaParcellaPratica(db::Session& s, qint64 documento, QString* errore) {
  db::Transaction eliminazione(s, QStringLiteral("Eliminazione della parcella"));
  return esegui(s, QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {documento}, errore) &&
         esegui(s, QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento}, errore) &&
         esegui(s, QStringLiteral("DELETE FROM FATTURE WHERE IDUNICO = ?"), {documento}, errore) &&
         eliminazione.commit(errore);
}

// The client is the first party that has a subject; those with a null or 0 subject are passed
// over. The key settles ties in ORDINE, so the answer stays stable.
qint64 ClienteParcellaPratica(db::Session& s, qint64 pratica) {
  return db::scalar(s,
                    QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO IS NOT NULL AND "
                                   "IDSOGGETTO <> 0 ORDER BY ORDINE, IDUNICO LIMIT 1"),
                    {pratica})
      .toLongLong();
}

}  // namespace practices

#include "shared/dati/Date.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Protocolli.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace practices {

// A new entry has no subject, icon 0 and today's date and time, and is marked as still to be
// examined. Returns its key, or 0 on failure; with `padre` 0 it is a top-level entry, as the
// protocol function below uses it.
qint64 InserisciVoceRegistroPratica(db::Session& s, qint64 pratica, qint64 padre, qint64 utente, QString* errore) {
  qint64 k = 0;
  esegui(s, QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, ICONA, DATA, ORA, DAESAMINARE, INSERITODA, IDPRATICA) "
                           "VALUES (0, ?, 0, ?, ?, ?, ?, ?)"),
         {padre, shared::Oggi(), QTime::currentTime(), true, utente, pratica}, errore, &k);
  return k;
}

// Accepts exactly "IN" or "OUT"; anything else gives 0 before a number is taken. Number, entry and
// update share one transaction, so a number is tied to the entry that uses it.
qint64 ProtocollaRilascioRegistro(db::Session& s, qint64 pratica, qint64 utente, const QString& direzione, const QDate& data,
                                  const RilascioRegistro& r, QString* protocollo, QString* errore) {
  if (direzione != QLatin1String("IN") && direzione != QLatin1String("OUT")) return 0;
  db::Transaction voce(s, QStringLiteral("Protocollo dal registro della pratica"));
  const QString codice = shared::PrendiNumeroProtocollo(s, direzione, data, errore);
  if (codice.isEmpty()) return 0;
  const qint64 k = InserisciVoceRegistroPratica(s, pratica, 0, utente, errore);
  // The entry is completed after its insertion: icon 1 for "IN", 2 for "OUT", and the medium
  // "E-MAIL" only when the release brings messages.
  if (!k ||
      !esegui(s, QStringLiteral("UPDATE REGISTRO SET DIGITALE = ?, PROTOCOLLO = ?, ICONA = ?, MEDIA = ? WHERE IDUNICO = ?"),
              {true, codice, direzione == QLatin1String("IN") ? 1 : 2,
               r.messaggi.isEmpty() ? QString() : QStringLiteral("E-MAIL"), k},
              errore) ||
      !voce.commit(errore))
    return 0;
  // Only after the commit is the number handed out and are the files archived in its folder. Done
  // earlier, a failed commit would leave documents filed under a number without an entry.
  if (protocollo) *protocollo = codice;
  shared::ArchiviaDocumentiRilasciati(shared::CartellaProtocollo(codice), r);
  return k;
}

}  // namespace practices

#include "practices/routines/TestiIter.h"

namespace practices {

namespace {
// True when the node is a step of this very practice; a step of another practice does not match.
bool passo(db::Session& s, qint64 pratica, qint64 nodo) {
  return db::scalar(s, QStringLiteral("SELECT PADRE FROM ITER WHERE IDUNICO = ?"), {nodo}).toLongLong() == -pratica;
}
// The null test is needed: in SQL a NULL compared with NOT IN gives neither true nor false, and
// rows without a type would be lost.
const QString kNonPrenotazione = QStringLiteral("(TIPODSP IS NULL OR TIPODSP NOT IN ('2', '3', '4'))");
}  // namespace

// Marking a step means marking its direct children, bookings excluded; the step's own row is not
// written. A step without such children succeeds with nothing changed.
bool SegnaIterFatto(db::Session& s, qint64 pratica, qint64 nodo, const QDate& data, qint64 utente, QString* errore) {
  QList<qint64> righeDaSegnare{nodo};
  if (passo(s, pratica, nodo)) {
    righeDaSegnare.clear();
    for (const QVariantList& r :
         righe(s, QStringLiteral("SELECT IDUNICO FROM ITER WHERE PADRE = ? AND ") + kNonPrenotazione + QStringLiteral(" ORDER BY ORDINE"),
               {nodo}, 1))
      righeDaSegnare << r.at(0).toLongLong();
  }
  for (qint64 k : righeDaSegnare) {
    // The work is credited to the assignee, and to the current user only when nobody is assigned:
    // with ASSEGNATOA 7 and user 3, FATTODA becomes 7.
    const qint64 assegnato = db::scalar(s, QStringLiteral("SELECT COALESCE(ASSEGNATOA, 0) FROM ITER WHERE IDUNICO = ?"), {k}).toLongLong();
    const qint64 chi = assegnato ? assegnato : utente;
    // With an invalid date only FATTODA is written, so a completion date already stored is kept.
    const bool ok = data.isValid() ? esegui(s, QStringLiteral("UPDATE ITER SET FATTOIL = ?, FATTODA = ? WHERE IDUNICO = ?"), {data, chi, k}, errore)
                                   : esegui(s, QStringLiteral("UPDATE ITER SET FATTODA = ? WHERE IDUNICO = ?"), {chi, k}, errore);
    if (!ok || !SegnaEventiIter(s, k, true, errore)) return false;
  }
  return true;
}

// Reverses the marking along the same lines: for a step one UPDATE covers its children, bookings
// excluded; any other node is cleared alone. FATTODA goes back to 0, not to null.
bool SegnaIterDaFare(db::Session& s, qint64 pratica, qint64 nodo, QString* errore) {
  if (passo(s, pratica, nodo))
    return esegui(s, QStringLiteral("UPDATE ITER SET FATTOIL = NULL, FATTODA = 0 WHERE PADRE = ? AND ") + kNonPrenotazione, {nodo},
                  errore);
  return esegui(s, QStringLiteral("UPDATE ITER SET FATTOIL = NULL, FATTODA = 0 WHERE IDUNICO = ?"), {nodo}, errore) &&
         SegnaEventiIter(s, nodo, false, errore);
}

// Renumbers the bookings under `padre` from 1 by completion date, the key deciding between equal
// dates; their previous ORDINE is disregarded. The sequence is read in full before the first
// update, so the changes cannot affect it.
bool OrdinaSpesePerData(db::Session& s, qint64 padre, QString* errore) {
  const QList<QVariantList> spese = righe(
      s, QStringLiteral("SELECT IDUNICO FROM ITER WHERE PADRE = ? AND TIPODSP IN ('2', '3', '4') ORDER BY FATTOIL, IDUNICO"), {padre}, 1);
  db::Transaction ordina(s, QStringLiteral("Ordine delle spese per data"));
  int n = 0;
  for (const QVariantList& r : spese)
    if (!esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = ? WHERE IDUNICO = ?"), {++n, r.at(0)}, errore)) return false;
  return ordina.commit(errore);
}

}  // namespace practices
