/*
 * Builds the work data of the 2016 communication in three in-memory tables: a single heading row,
 * at most one aggregated row per counterpart and at most one analytic row per document.
 * CreaTabelleLavoroNSP00 has to run first, since CostruisciOperazioni and LeggiRigheNSP00 open the
 * tables without creating them. CostruisciOperazioni reads the documents once, sorted by
 * counterpart and kind, and walks that list twice, first for the sums and then for the single
 * rows. Rows travel as maps from column name to value, so the names written have to match the
 * table definitions.
 */
#include "taxfiles/LavoroNSP00.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QMap>

namespace taxfiles {

namespace {

using Campi = std::initializer_list<std::pair<const char*, std::pair<char, int>>>;

// The first index list becomes the primary key and a second one PaginaIndex; a third would get
// that same name again, so callers pass at most two.
db::TableDef definizione(const QString& nome, Campi campi, std::initializer_list<QStringList> indici) {
  db::TableDef d;
  d.name = nome;
  for (const auto& [c, t] : campi) d.fields.append({QLatin1String(c), QChar(t.first), t.second});
  bool primo = true;
  for (const QStringList& campiIndice : indici) {
    db::IndexDef i;
    i.name = primo ? QStringLiteral("Primary") : QStringLiteral("PaginaIndex");
    i.primary = primo;
    i.fields = campiIndice;
    d.indexes.append(i);
    primo = false;
  }
  return d;
}

const QString kParcella = QStringLiteral("Parcella emessa");
const QString kNotaCliente = QStringLiteral("Nota di credito a cliente");
const QString kPassiva = QStringLiteral("Fattura passiva");
const QString kNotaFornitore = QStringLiteral("Nota di credito da fornitore");

// Above 0 and below 1 an amount is written as 1.
double regola(double v) { return v > 0 && v < 1 ? 1 : v; }

// soggetto is copied as the starting point of both the aggregated and the analytic row, so its
// keys have to be columns of both tables.
struct Documento {
  qint64 cliente = 0;
  QString tipo;
  double totale = 0, iva = 0;
  QDate data, dataFornitore;
  qint64 numero = 0;
  RigaNSP00 soggetto;  // the counterpart's work fields
  QString piva, codfis;
  bool estero = false;
};

bool leggiDocumenti(db::Session& dati, QVector<Documento>* documenti, QString* errore) {
  db::Query q(&dati);
  q.setReadOnly(true);
  // The left join keeps documents whose subject is not found, with blank personal data. The sort
  // by client and kind is what lets CostruisciOperazioni group by comparing neighbours; IDUNICO
  // fixes the order inside a group.
  q.setSql(QStringLiteral(
      "SELECT F.CODICECLIENTE, F.TIPODOCUMENTO, F.IMPONIBILE_IVA, F.TOTALEESENTE, F.TOTALEIVA, F.DATA, "
      "F.DATAFATTURAPASSIVA, F.NUMDOCUMENTO, S.COGNOME_RAGSOC, S.NOME, S.NATURA, S.PIVA, S.CODFIS, S.PDIRES, "
      "S.PSEDELEG, S.LDINAS, S.PDINAS, S.DDINAS, S.LDIRES, S.IDIRES, S.LSEDELEG, S.ISEDELEG "
      "FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
      "WHERE F.ANNO = ? AND (F.SPESOMETRO IS NULL OR F.SPESOMETRO <> ?) AND F.TIPODOCUMENTO IN (?, ?, ?, ?) "
      "ORDER BY F.CODICECLIENTE, F.TIPODOCUMENTO, F.IDUNICO"));
  // The bound 1 excludes documents with that SPESOMETRO value, while a null stays in through its
  // own test, since a plain comparison with null would drop it.
  for (const QVariant& v : QVariantList{2016, QStringLiteral("1"), kParcella, kNotaCliente, kPassiva, kNotaFornitore})
    q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Documento d;
    auto t = [&](int i) { return q.value(i).toString(); };
    d.cliente = q.value(0).toLongLong();
    d.tipo = t(1);
    const double esente = q.value(3).toDouble();
    // The exempt part counts only when positive: 500 taxable and 100 exempt give 600, 500 and -100
    // give 500.
    d.totale = q.value(2).toDouble() + (esente > 0 ? esente : 0);
    d.iva = q.value(4).toDouble();
    d.data = q.value(5).toDate();
    d.dataFornitore = q.value(6).toDate();
    d.numero = q.value(7).toLongLong();
    const bool fisica = t(10) == QLatin1String("PERSONA FISICA");
    d.estero = t(13) == QLatin1String("EE") || t(14) == QLatin1String("EE");
    d.piva = t(11).trimmed();
    d.codfis = t(12).trimmed();
    // Anything but a natural person, a missing subject included, becomes G. The address fields are
    // filled for domestic counterparts too.
    d.soggetto = {{QStringLiteral("NATURA"), fisica ? QStringLiteral("F") : QStringLiteral("G")},
                  {QStringLiteral("COGNOME"), t(8)},
                  {QStringLiteral("NOME"), t(9)},
                  {QStringLiteral("LDINAS"), t(15)},
                  {QStringLiteral("PDINAS"), t(16)},
                  {QStringLiteral("DDINAS"), q.value(17)},
                  {QStringLiteral("CITTAESTERO"), fisica ? t(18) : t(20)},
                  {QStringLiteral("INDIRIZZOESTERO"), fisica ? t(19) : t(21)}};
    documenti->append(d);
  }
  return true;
}

// Writes a row in two steps because the display order equals the key, which is known only after
// the first post. The heading table has no ORDINE column and passes false to stop after that post.
bool scrivi(db::Table& t, const RigaNSP00& r, QString* errore, bool ordine = true) {
  if (!t.append()) {
    if (errore) *errore = t.lastError();
    return false;
  }
  for (auto it = r.cbegin(); it != r.cend(); ++it) t.setValue(it.key(), it.value());
  if (!t.post(errore)) return false;
  if (!ordine) return true;
  // The display order follows the order of building.
  if (!t.moveToKey(t.lastInsertedKey()) || !t.edit()) return false;
  t.setValue(QStringLiteral("ORDINE"), t.lastInsertedKey());
  return t.post(errore);
}

bool apri(db::Session& dati, db::Table& t, const QString& nome, QString* errore) {
  t.setSession(&dati);
  t.setMemory(true);
  t.setTableName(nome);
  return t.open(errore);
}

}  // namespace

db::TableDef DefinizioneAnagraficaNSP00() {
  return definizione(kTabellaAnagraficaNSP00,
                     {{"IDUNICO", {'+', 0}},
                      {"ANNO", {'A', 4}},
                      {"MESE", {'A', 2}},
                      {"TIPOLOGIA", {'A', 1}},
                      {"PROTOCOLLO-COMUNICAZIONE", {'A', 20}},
                      {"PROTOCOLLO-DOCUMENTO", {'A', 20}},
                      {"DATI-AGGREGATI", {'L', 0}},
                      {"DATI-ANALITICI", {'L', 0}},
                      {"ALTRI-QUADRI", {'L', 0}},
                      {"CONTRIBUENTE-COGNOME", {'A', 60}},
                      {"CONTRIBUENTE-NOME", {'A', 20}},
                      {"CONTRIBUENTE-SESSO", {'A', 9}},
                      {"CONTRIBUENTE-DDINAS", {'D', 0}},
                      {"CONTRIBUENTE-LDINAS", {'A', 40}},
                      {"CONTRIBUENTE-PDINAS", {'A', 2}},
                      {"CONTRIBUENTE-NATURA", {'A', 1}},
                      {"CONTRIBUENTE-CODFIS", {'A', 16}},
                      {"CONTRIBUENTE-PIVA", {'A', 11}},
                      {"CONTRIBUENTE-TELEFONO", {'A', 12}},
                      {"CONTRIBUENTE-FAX", {'A', 12}},
                      {"CONTRIBUENTE-EMAIL", {'A', 50}},
                      {"CONTRIBUENTE-CODATECO", {'A', 6}},
                      {"COMUNICAZIONE-COGNOME", {'A', 24}},
                      {"COMUNICAZIONE-NOME", {'A', 20}},
                      {"COMUNICAZIONE-SESSO", {'A', 9}},
                      {"COMUNICAZIONE-DDINAS", {'D', 0}},
                      {"COMUNICAZIONE-LDINAS", {'A', 40}},
                      {"COMUNICAZIONE-PDINAS", {'A', 2}},
                      {"COMUNICAZIONE-NATURA", {'A', 1}},
                      {"COMUNICAZIONE-CODFIS", {'A', 16}},
                      {"COMUNICAZIONE-CARICA", {'A', 2}},
                      {"COMUNICAZIONE-DATAINIPROC", {'D', 0}},
                      {"COMUNICAZIONE-DATAFINEPROC", {'D', 0}},
                      {"INTERMEDIARIO-DATAIMPEGNO", {'D', 0}},
                      {"INTERMEDIARIO", {'L', 0}},
                      {"INTERMEDIARIO-CODFIS", {'A', 16}},
                      {"INTERMEDIARIO-ALBOCAF", {'I', 0}}},
                     {{QStringLiteral("IDUNICO")}});
}

// CostruisciOperazioni composes the ATTIVE- and PASSIVE- names from a prefix and a suffix, so a
// column renamed here will not be found there by searching for its full name. IDUNICO ends both
// indexes to keep rows with the same TIPO and CODFIS distinct.
db::TableDef DefinizioneAggregati() {
  return definizione(
      kTabellaAggregati,
      {{"IDUNICO", {'+', 0}},         {"SELEZIONATO", {'L', 0}},          {"TIPO", {'A', 1}},
       {"PAGINA", {'I', 0}},          {"TIPOLOGIA", {'A', 1}},            {"CODFIS", {'A', 16}},
       {"PIVA", {'A', 11}},           {"ORDINE", {'I', 0}},               {"NOPEATT", {'I', 0}},
       {"NOPEPASS", {'I', 0}},        {"NOLEGGIO", {'A', 1}},             {"RIEPILOGATIVO", {'A', 1}},
       {"ATTIVE-TOTOPE", {'#', 2}},   {"ATTIVE-TOTIMPOSTA", {'#', 2}},    {"ATTIVE-IVANONESPOSTA", {'#', 2}},
       {"ATTIVE-TOTNOTEVAR", {'#', 2}}, {"ATTIVE-TOTIMPOSTENOTVAR", {'#', 2}}, {"ATTIVE-CESSIONE", {'#', 2}},
       {"ATTIVE-PRESTAZIONE", {'#', 2}}, {"PASSIVE-TOTOPE", {'#', 2}},    {"PASSIVE-TOTIMPOSTA", {'#', 2}},
       {"PASSIVE-IVANONESPOSTA", {'#', 2}}, {"PASSIVE-TOTNOTEVAR", {'#', 2}}, {"PASSIVE-TOTIMPOSTENOTVAR", {'#', 2}},
       {"NATURA", {'A', 1}},          {"COGNOME", {'A', 24}},             {"NOME", {'A', 20}},
       {"DDINAS", {'D', 0}},          {"LDINAS", {'A', 40}},              {"PDINAS", {'A', 2}},
       {"CITTAESTERO", {'A', 40}},    {"INDIRIZZOESTERO", {'A', 60}},     {"CODICEESTERO", {'A', 10}},
       {"CODICEIVA", {'A', 10}},      {"BLACK-LIST", {'I', 0}},           {"OPERAZIONINONRES", {'I', 0}},
       {"SERVIZINORES", {'I', 0}}},
      {{QStringLiteral("TIPO"), QStringLiteral("CODFIS"), QStringLiteral("IDUNICO")},
       {QStringLiteral("PAGINA"), QStringLiteral("TIPO"), QStringLiteral("CODFIS"), QStringLiteral("IDUNICO")}});
}

db::TableDef DefinizioneAnalitici() {
  return definizione(
      kTabellaAnalitici,
      {{"IDUNICO", {'+', 0}},       {"SELEZIONATO", {'L', 0}},    {"TIPO", {'A', 1}},        {"PAGINA", {'I', 0}},
       {"CODFIS", {'A', 16}},       {"PIVA", {'A', 11}},          {"ORDINE", {'I', 0}},      {"RIEPILOGATIVO", {'A', 1}},
       {"IVA", {'A', 1}},           {"NOLEGGIO", {'A', 1}},       {"AUTOFATTURA", {'A', 1}}, {"REVERSE", {'A', 1}},
       {"NATURA", {'A', 1}},        {"COGNOME", {'A', 24}},       {"NOME", {'A', 20}},       {"IDSOGGETTO", {'I', 0}},
       {"DDINAS", {'D', 0}},        {"LDINAS", {'A', 40}},        {"PDINAS", {'A', 2}},      {"CITTAESTERO", {'A', 40}},
       {"INDIRIZZOESTERO", {'A', 60}}, {"CODICEESTERO", {'A', 10}}, {"CODICEIVA", {'A', 10}}, {"DATADOC", {'D', 0}},
       {"DATAREG", {'D', 0}},       {"NUMDOC", {'I', 0}},         {"IMPORTO", {'#', 2}},     {"IMPOSTA", {'#', 2}}},
      {{QStringLiteral("TIPO"), QStringLiteral("COGNOME"), QStringLiteral("NOME"), QStringLiteral("CODFIS"),
        QStringLiteral("PIVA"), QStringLiteral("IDUNICO")},
       {QStringLiteral("PAGINA"), QStringLiteral("TIPO"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
        QStringLiteral("CODFIS"), QStringLiteral("PIVA"), QStringLiteral("IDUNICO")}});
}

// Checks each table before dropping it, so it can also run before the first creation or after a
// partly failed one.
void EliminaTabelleLavoroNSP00(db::Session& dati) {
  for (const QString& t : {kTabellaAnagraficaNSP00, kTabellaAggregati, kTabellaAnalitici})
    if (dati.memoryTableExists(t)) dati.dropMemoryTable(t);
}

// Rows of an earlier run are dropped with their tables. If a creation fails, the tables already
// made remain until the next call.
bool CreaTabelleLavoroNSP00(db::Session& dati, QString* errore) {
  EliminaTabelleLavoroNSP00(dati);
  for (const db::TableDef& d : {DefinizioneAnagraficaNSP00(), DefinizioneAggregati(), DefinizioneAnalitici()})
    if (!dati.createMemoryTable(d, errore)) return false;
  db::Table t;
  if (!apri(dati, t, kTabellaAnagraficaNSP00, errore)) return false;
  return scrivi(t, {{QStringLiteral("ANNO"), QStringLiteral("2016")},
                    {QStringLiteral("TIPOLOGIA"), QStringLiteral("O")},
                    {QStringLiteral("COMUNICAZIONE-CARICA"), QStringLiteral("01")}},
                errore, false);
}

// Appends to both tables without emptying them, so a second call without CreaTabelleLavoroNSP00 in
// between would double the rows. A failed write stops at once and leaves the rows already written.
bool CostruisciOperazioni(db::Session& dati, QString* errore) {
  QVector<Documento> documenti;
  if (!leggiDocumenti(dati, &documenti, errore)) return false;
  db::Table aggregati, analitici;
  if (!apri(dati, aggregati, kTabellaAggregati, errore) || !apri(dati, analitici, kTabellaAnalitici, errore)) return false;

  // One aggregated row per counterpart: the groups of a client in kind order.
  struct Gruppo {
    int nope = 0;
    double totale = 0, iva = 0;
  };
  RigaNSP00 corrente;
  qint64 clienteCorrente = -1;
  bool aperta = false;
  // Writes the pending row, if there is one. Clearing aperta turns a repeated call into a no-op,
  // and the call after the loop is needed because the last counterpart has no successor to push
  // its row out.
  auto chiudi = [&]() {
    if (aperta && !scrivi(aggregati, corrente, errore)) return false;
    aperta = false;
    return true;
  };
  for (int i = 0; i < documenti.size();) {
    const Documento& d = documenti[i];
    Gruppo g;
    int j = i;
    // Three fees and one credit note of the same client make two runs, which end up in different
    // columns of one row.
    for (; j < documenti.size() && documenti[j].cliente == d.cliente && documenti[j].tipo == d.tipo; ++j) {
      ++g.nope;
      g.totale += documenti[j].totale;
      g.iva += documenti[j].iva;
    }
    i = j;
    // A group is dropped only when both sums are zero or less: totals of 100 and -100 without tax
    // vanish, while a zero total with tax of 5 stays.
    if (g.totale <= 0 && g.iva <= 0) continue;
    // Reached only by groups that passed, so a client with none gets no row. The personal data
    // come from the first document of the first such group.
    if (!aperta || d.cliente != clienteCorrente) {
      if (!chiudi()) return false;
      corrente = d.soggetto;
      corrente.insert(QStringLiteral("SELEZIONATO"), true);
      corrente.insert(QStringLiteral("TIPO"), d.estero ? QStringLiteral("3") : QStringLiteral("1"));
      // Only one of the two identifies the counterpart.
      corrente.insert(QStringLiteral("PIVA"), d.piva);
      corrente.insert(QStringLiteral("CODFIS"), d.piva.isEmpty() ? d.codfis : QString());
      clienteCorrente = d.cliente;
      aperta = true;
    }
    const bool attiva = d.tipo == kParcella || d.tipo == kNotaCliente;
    const bool nota = d.tipo == kNotaCliente || d.tipo == kNotaFornitore;
    const QString contatore = attiva ? QStringLiteral("NOPEATT") : QStringLiteral("NOPEPASS");
    // Both kinds of a side share one counter: three fees and one credit note to a client give
    // NOPEATT 4.
    corrente.insert(contatore, corrente.value(contatore).toInt() + g.nope);
    const QString lato = attiva ? QStringLiteral("ATTIVE-") : QStringLiteral("PASSIVE-");
    // The rule acts on the group's sum, not on each document: 0.40 and 0.30 are written as 1, not
    // 2. Each kind forms one run per client, so the insert overwrites nothing.
    corrente.insert(lato + (nota ? QStringLiteral("TOTNOTEVAR") : QStringLiteral("TOTOPE")), regola(g.totale));
    corrente.insert(lato + (nota ? QStringLiteral("TOTIMPOSTENOTVAR") : QStringLiteral("TOTIMPOSTA")), regola(g.iva));
  }
  if (!chiudi()) return false;

  for (const Documento& d : documenti) {
    // The test is now per document, so one of 100 is written here even if a -100 of the same kind
    // removed their group above.
    if (d.totale <= 0 && d.iva <= 0) continue;
    RigaNSP00 r = d.soggetto;
    r.insert(QStringLiteral("SELEZIONATO"), true);
    // The foreign test comes first and hides the kind, so a foreign fee and a foreign purchase
    // both get 6. The query admits four kinds, which leaves 4 for the supplier's credit note.
    const char* tipo = d.estero                    ? "6"
                       : d.tipo == kParcella       ? "1"
                       : d.tipo == kPassiva        ? "2"
                       : d.tipo == kNotaCliente    ? "3"
                                                   : "4";
    r.insert(QStringLiteral("TIPO"), QLatin1String(tipo));
    r.insert(QStringLiteral("PIVA"), d.piva);
    // Here both codes are written, and the VAT number also stands in for a missing tax code; the
    // aggregated row keeps just one.
    r.insert(QStringLiteral("CODFIS"), d.codfis.isEmpty() ? d.piva : d.codfis);
    r.insert(QStringLiteral("IDSOGGETTO"), d.cliente);
    // Issued documents carry their own number and date; for received ones DATADOC is the
    // supplier's date, NUMDOC stays unset and F.DATA goes only to DATAREG.
    if (d.tipo == kParcella || d.tipo == kNotaCliente) {
      r.insert(QStringLiteral("NUMDOC"), d.numero);
      r.insert(QStringLiteral("DATADOC"), d.data);
    } else {
      r.insert(QStringLiteral("DATADOC"), d.dataFornitore);
    }
    r.insert(QStringLiteral("DATAREG"), d.data);
    r.insert(QStringLiteral("IMPORTO"), regola(d.totale));
    r.insert(QStringLiteral("IMPOSTA"), regola(d.iva));
    if (!scrivi(analitici, r, errore)) return false;
  }
  return true;
}

// Any name other than the aggregated or analytic table is read with the heading's columns. righe
// is cleared only once the table is open, so a failed opening leaves the caller's rows as they
// were.
bool LeggiRigheNSP00(db::Session& dati, const QString& tabella, QVector<RigaNSP00>* righe, QString* errore) {
  db::Table t;
  if (!apri(dati, t, tabella, errore)) return false;
  const db::TableDef def = tabella == kTabellaAggregati   ? DefinizioneAggregati()
                           : tabella == kTabellaAnalitici ? DefinizioneAnalitici()
                                                          : DefinizioneAnagraficaNSP00();
  righe->clear();
  for (bool r = t.first(); r && !t.eof(); r = t.next()) {
    RigaNSP00 riga;
    for (const db::FieldDef& c : def.fields) riga.insert(c.name, t.value(c.name));
    righe->append(riga);
  }
  return true;
}

}  // namespace taxfiles
