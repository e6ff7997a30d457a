/*
 * Builds a DOCFA declaration as three in-memory tables: one row of general data, a tree of firms
 * with their subjects and units, and a tree of variation groups with their units. Tree rows are
 * linked by PADRE, told apart by TIPO and keyed by IDUNICO. crea() must succeed before rows are
 * added; the adding methods then copy people and properties from the archive through the same
 * session. Lookups and counts run SQL on the memory tables, while changes go through the db::Table
 * members. The destructor drops the tables, so the session has to outlive the object.
 */
#include "cadastre/DichiarazioneDocfa.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"

#include <QLocale>

namespace cadastre {

namespace {

using db::FieldDef;

// Shared by both trees, so that aggiungiIdentificativi() can fill either with the same code. The
// size of an 'A' field is the length impostaTesto() cuts to. OPERAZIONE, DESTINAZIONE and
// SUPCATASTALE are not in campiCopiati(): they belong to the declaration and are not read from the
// practice's property.
QVector<FieldDef> campiIdentificativo() {
  return {{"COMUNE", 'A', 50},     {"PROVINCIA", 'A', 2}, {"PARTITA", 'A', 9},   {"CATASTO", 'A', 4},
          {"SEZIONE", 'A', 4},     {"FOGLIO", 'A', 7},    {"MAPPALE", 'A', 8},   {"SUB", 'A', 5},
          {"UBICAZIONE", 'A', 50}, {"NCIVICO", 'A', 4},   {"ZONA", 'A', 7},      {"CATEGORIA", 'A', 5},
          {"CLASSE", 'A', 4},      {"ETTARI", 'A', 9},    {"METRIQ", 'A', 5},    {"METRIC", 'A', 5},
          {"VANI", 'A', 4},        {"PIANO", 'A', 5},     {"SCALA", 'A', 2},     {"INTERNO", 'A', 2},
          {"LOTTO", 'A', 2},       {"EDIFICIO", 'A', 2},  {"RENDITA", '#', 2},   {"RDL", '#', 2},
          {"RAL", '#', 2},         {"DIVENDO", 'I', 0},   {"DIVORE", 'I', 0},    {"AGEVOLAZ", 'A', 20},
          {"CALVAL", 'A', 2},      {"ETA", 'I', 0},       {"VALORE", '#', 2},    {"OSS1", 'A', 105},
          {"OSS2", 'A', 105},      {"OSS3", 'A', 105},    {"DIVENDOIS", 'I', 0}, {"DIVOREIS", 'I', 0},
          {"OPERAZIONE", 'A', 30}, {"DESTINAZIONE", 'A', 30}, {"SUPCATASTALE", 'I', 0}};
}

// The technician's block, present in both trees because valoriPredefiniti() writes it into a
// firm's row as well as into a variation group's.
QVector<FieldDef> campiTecnico() {
  return {{"CODICETECNICO", 'I', 0}, {"COGNOMETECNICO", 'A', 80}, {"NOMETECNICO", 'A', 40},
          {"CODFISTECNICO", 'A', 16}, {"ALBO", 'A', 80},          {"NUMEROALBO", 'A', 10},
          {"DATAALBO", 'D', 0},       {"PROVINCIAALBO", 'A', 2},  {"TITOLOPROFESSIONALE", 'A', 30}};
}

// The indexes follow the lookups made here: children of a parent by type (figli), a single row by
// its key (valore), and the rows of one type in key order (nodiDiTipo).
QVector<db::IndexDef> indiciAlbero() {
  db::IndexDef primario{QStringLiteral("Primario"), {"PADRE", "TIPO", "IDUNICO"}, true, true};
  db::IndexDef cod{QStringLiteral("CodIndex"), {"IDUNICO"}, false, true};
  db::IndexDef tipo{QStringLiteral("TipoIndex"), {"TIPO", "IDUNICO"}, false, true};
  return {primario, cod, tipo};
}

// The identifier fields copied from a practice property, as text.
const QStringList& campiCopiati() {
  // The order matters: the SELECT on IMMOBILI is built from this list and its columns are read
  // back by the same position. A name added here must exist both in IMMOBILI and in
  // campiIdentificativo().
  static const QStringList l = {"COMUNE",   "PROVINCIA", "PARTITA",   "CATASTO", "SEZIONE", "FOGLIO", "MAPPALE",
                                "SUB",      "UBICAZIONE", "NCIVICO",  "ZONA",    "CATEGORIA", "CLASSE", "ETTARI",
                                "METRIQ",   "METRIC",    "VANI",      "PIANO",   "SCALA",   "INTERNO", "LOTTO",
                                "EDIFICIO", "RENDITA",   "RDL",       "RAL",     "DIVENDO", "DIVORE", "AGEVOLAZ",
                                "CALVAL",   "ETA",       "VALORE",    "OSS1",    "OSS2",    "OSS3",   "DIVENDOIS",
                                "DIVOREIS"};
  return l;
}

// "Ditta 03" -> 4: the number after the kind word, plus one; 1 when it is none.
int numeroSeguente(const QString& testo, int posizione, int larghezza = -1) {
  bool ok = false;
  // With larghezza at -1 the rest of the text is read. "Unità Immobiliare 07" with position 18 and
  // width 2 gives "07", hence 8. A text the user has reworded does not parse, and the numbering
  // restarts from 1.
  const int n = testo.mid(posizione, larghezza).trimmed().toInt(&ok);
  return ok ? n + 1 : 1;
}

// An identifier's node text: cadastre, sheet, parcel and subordinate, each with a blank.
void aggiornaTestoIdentificativoRiga(db::Table& t) {
  // The row must already be in append or edit, and posting it is left to the caller. An empty
  // field still adds its blank. For example T, 12, 345 and 6 give "T 12 345 6 ".
  QString testo;
  for (const char* c : {"CATASTO", "FOGLIO", "MAPPALE", "SUB"}) testo += t.value(QLatin1String(c)).toString() + QLatin1Char(' ');
  // The four fields may hold 4, 7, 8 and 5 characters, 28 with the blanks, while DESCRIALBERO
  // takes 20.
  t.setValue(QStringLiteral("DESCRIALBERO"), testo.left(20));
}

// The numbers of the archive that the tree keeps as text.
bool numeroInTesto(const QString& campo) {
  // These four are 'A' fields in campiIdentificativo(), so their values go through
  // NumeroComeTesto() and are not simply turned into a string.
  return campo == QLatin1String("ETTARI") || campo == QLatin1String("METRIQ") || campo == QLatin1String("METRIC") ||
         campo == QLatin1String("VANI");
}

// A text into a field of the tree, cut to the field's length.
void impostaTesto(db::Table& t, const QString& campo, const QString& testo) {
  // A field unknown to the definition, or one without a size, gets the text uncut.
  const db::FieldDef* f = t.definition().field(campo);
  t.setValue(campo, f && f->size > 0 ? testo.left(f->size) : testo);
}

// 3 becomes "03". The fixed width keeps the number where numeroSeguente() looks for it.
QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// Writes a number the Italian way, with a decimal comma and no thousands separator: 1234.5 is
// first "1.234,5", then "1234,5" once the points are removed. Null and zero both give an empty
// text, so a missing measure shows as blank. A value that is not a number comes back as it was.
QString NumeroComeTesto(const QVariant& v) {
  if (v.isNull()) return {};
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return v.toString();
  if (d == 0) return {};
  return QLocale(QLocale::Italian, QLocale::Italy).toString(d, 'f', QLocale::FloatingPointShortest).remove(QLatin1Char('.'));
}

// The general data have no PADRE or TIPO: the table is no tree and crea() gives it its one row.
// The 'L' fields are the ones crea() sets to false.
db::TableDef DefinizioneDatiGenerali() {
  db::TableDef t;
  t.name = kDatiGenerali;
  t.fields = {{"IDUNICO", '+', 0},          {"NUMPROTOCOLLO", 'I', 0},   {"DATAPRESENTAZIONE", 'D', 0},
              {"TIPOCAUSALE", 'A', 40},     {"ALTREVARIAZIONI", 'A', 40}, {"ADESTINAZIONE", 'A', 40},
              {"AFFSEZIONE", 'A', 4},       {"AFFFOGLIO", 'A', 7},       {"AFFMAPPALE", 'A', 8},
              {"AFFALTROTIPO", 'A', 20},    {"VARDIVISIONE", 'L', 0},    {"VARFRAZIONAMENTO", 'L', 0},
              {"VARFUSIONE", 'L', 0},       {"VARAMPLIAMENTO", 'L', 0},  {"VARDEMOLIZIONETOT", 'L', 0},
              {"VARDEMOLIZIONEPAR", 'L', 0}, {"VARSPAZIINTERNI", 'L', 0}, {"VARRISTRUTTURAZIONE", 'L', 0},
              {"VARFRAZEFUSIONE", 'L', 0},  {"VARTOPONOMASTICA", 'L', 0}, {"VARULTIMAZIONEFABB", 'L', 0},
              {"VARDESTINAZIONE", 'L', 0},  {"VARALTRE", 'L', 0},        {"VARPLANIMETRIA", 'L', 0},
              {"VARMODIFICAID", 'L', 0},    {"DATAREALVAR", 'D', 0},     {"TIPOUNITAAFF", 'I', 0}};
  t.indexes = {{QStringLiteral("Primario"), {"IDUNICO"}, true, true}};
  return t;
}

// One row shape serves the firm, subject, unit and identifier nodes, and each kind fills only its
// own columns. The subject's columns carry the names used in SOGGETTI, on which aggiungiSoggetti()
// relies when it copies them by name.
db::TableDef DefinizioneAccatastamento() {
  db::TableDef t;
  t.name = kAccatastamento;
  t.fields = {{"PADRE", 'I', 0},         {"TIPO", 'I', 0},          {"IDUNICO", '+', 0},       {"DESCRIALBERO", 'A', 20},
              {"SOGGETTO", 'I', 0},      {"QUALITA", 'A', 50},      {"FIRMATARIO", 'L', 0},    {"COGNOME-RAGSOC", 'A', 60},
              {"NOME", 'A', 60},         {"NATURA", 'A', 17},       {"LDINAS", 'A', 80},       {"PDINAS", 'A', 2},
              {"DDINAS", 'D', 0},        {"SESSO", 'A', 9},         {"CALCCODICE", 'L', 0},    {"CODFIS", 'A', 16},
              {"PIVA", 'A', 11},         {"LSEDELEG", 'A', 80},     {"PSEDELEG", 'A', 2},      {"CAPSEDELEG", 'A', 5},
              {"ISEDELEG", 'A', 80},     {"NCIVICOSEDELEG", 'A', 10}, {"TITOLO", 'A', 50},     {"QUOTADIVIDENDO", 'I', 0},
              {"QUOTADIVORE", 'I', 0},   {"DIRITTO", 'A', 50},      {"REGIME", 'A', 50},       {"INTRIF_REGIME", 'I', 0}};
  t.fields += campiTecnico();
  t.fields += campiIdentificativo();
  t.indexes = indiciAlbero();
  return t;
}

// Unlike the other tree this one has ICONA, which the code sets to 0 for a group, 1 for a unit and
// 2 for an identifier. It has no SOGGETTO column, but keeps the declarant's name and address for
// the group rows.
db::TableDef DefinizioneVariazione() {
  db::TableDef t;
  t.name = kVariazione;
  t.fields = {{"PADRE", 'I', 0}, {"TIPO", 'I', 0}, {"IDUNICO", '+', 0}, {"ICONA", 'I', 0}, {"DESCRIALBERO", 'A', 20}};
  t.fields += campiIdentificativo();
  t.fields += campiTecnico();
  t.fields += QVector<FieldDef>{{"COGNOME-RAGSOC", 'A', 60}, {"NOME", 'A', 60},       {"LSEDELEG", 'A', 80},
                                {"PSEDELEG", 'A', 2},        {"CAPSEDELEG", 'A', 5},  {"ISEDELEG", 'A', 80},
                                {"NCIVICOSEDELEG", 'A', 10}};
  t.indexes = indiciAlbero();
  return t;
}

// Built at the first call and kept for the life of the program, so the reference returned stays
// valid. The entries are in the order of their codes.
const QList<TitoloDiritto>& TitoliDiritto() {
  static const QList<TitoloDiritto> l = {{"01", "Proprietà"},
                                         {"01S", "Proprietà Superficiaria"},
                                         {"01T", "Proprietà per l'Area"},
                                         {"02", "Nuda Proprietà"},
                                         {"02S", "Nuda Proprietà Superficiaria"},
                                         {"03", "Abitazione"},
                                         {"03S", "Abitazione su Proprietà Superficiaria"},
                                         {"04", "Diritto del Concedente"},
                                         {"05", "Diritto dell'Enfiteuta"},
                                         {"06", "Superficie"},
                                         {"07", "Uso"},
                                         {"07S", "Uso su Proprietà Superficiaria"},
                                         {"08", "Usufrutto"},
                                         {"08A", "Usufrutto con Diritto di Accrescimento"},
                                         {"08E", "Usufrutto su Enfiteusi"},
                                         {"08S", "Usufrutto su Proprietà Superficiaria"},
                                         {"10", "Oneri"}};
  return l;
}

// Only binds the tables to the session and names them; nothing is created or opened until crea().
// The names are constants, so two declarations alive on one session would work on the same memory
// tables.
DichiarazioneDocfa::DichiarazioneDocfa(db::Session& sessione) : sessione_(sessione) {
  for (db::Table* t : {&generali_, &accatastamento_, &variazione_}) {
    t->setSession(&sessione_);
    t->setMemory(true);
  }
  generali_.setTableName(kDatiGenerali);
  accatastamento_.setTableName(kAccatastamento);
  variazione_.setTableName(kVariazione);
}

DichiarazioneDocfa::~DichiarazioneDocfa() {
  // The tables are closed before they are dropped, so that none is still open on a table that has
  // gone.
  for (db::Table* t : {&generali_, &accatastamento_, &variazione_}) t->close();
  for (const QString& n : {kDatiGenerali, kAccatastamento, kVariazione}) sessione_.dropMemoryTable(n);
}

// May be called again to start afresh: what the three tables held is lost. It stops at the first
// failure and returns false, with the reason left to the failing call to put into errore.
bool DichiarazioneDocfa::crea(QString* errore) {
  for (db::Table* t : {&generali_, &accatastamento_, &variazione_}) t->close();
  for (const db::TableDef& d : {DefinizioneDatiGenerali(), DefinizioneAccatastamento(), DefinizioneVariazione()}) {
    sessione_.dropMemoryTable(d.name);
    if (!sessione_.createMemoryTable(d, errore)) return false;
  }
  for (db::Table* t : {&generali_, &accatastamento_, &variazione_})
    if (!t->open(errore)) return false;
  // The general data are one row, made here so that there is always a record to edit. Its logical
  // fields start as false, not null, so a box nobody touched reads as a plain no.
  generali_.append();
  for (const QString& f : generali_.fieldNames())
    if (generali_.fieldType(f) == QLatin1Char('L')) generali_.setValue(f, false);
  return generali_.post(errore);
}

// Reads one field of one row by its key. tabella goes into the statement as it is, so the callers
// pass the name given by memoryTableSql(). When the row is missing or the query fails the result
// is an invalid QVariant, which the callers turn into 0 or an empty text.
QVariant DichiarazioneDocfa::valore(const QString& tabella, qint64 chiave, const QString& campo) const {
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(campo), tabella));
  q.addBind(chiave);
  if (!q.open() || q.eof()) return {};
  return q.value(0);
}

// Counts the direct children of the firm only; the identifiers hang from the units and do not come
// into it. When the query fails the counts stay as ContiDitta initialises them.
ContiDitta DichiarazioneDocfa::contaDatiDitta(qint64 ditta) const {
  ContiDitta c;
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPO, DESTINAZIONE, OPERAZIONE FROM %1 WHERE PADRE = ?")
               .arg(sessione_.memoryTableSql(kAccatastamento)));
  q.addBind(ditta);
  if (!q.open()) return c;
  for (; !q.eof(); q.next()) {
    const int tipo = q.value(0).toInt();
    if (tipo == NodoSoggetto) ++c.soggetti;
    if (tipo != NodoUnita) continue;
    ++c.unita;
    const QString dest = q.value(1).toString();
    // Each unit falls into exactly one of the three destinations and then into one of the two
    // operations. Three units, one of them "Beni comuni n.c." and two "Ordinaria", with two
    // "Costituita", give comuni 1, ordinarie 2, costituite 2 and altre 1. An empty or unknown
    // destination counts as ordinary.
    if (dest == QLatin1String("Beni comuni n.c."))
      ++c.comuni;
    else if (dest == QLatin1String("Speciale e cat.F"))
      ++c.speciali;
    else
      ++c.ordinarie;
    if (q.value(2).toString() == QLatin1String("Costituita"))
      ++c.costituite;
    else
      ++c.altre;
  }
  return c;
}

// Counts over the whole variation tree, whatever the group. The types 10, 20 and 30 are the units
// that aggiungiUnita() puts under the groups 1, 2 and 3.
ContiVariazione DichiarazioneDocfa::contaDatiVariazione() const {
  ContiVariazione c;
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPO, DESTINAZIONE FROM %1").arg(sessione_.memoryTableSql(kVariazione)));
  if (!q.open()) return c;
  for (; !q.eof(); q.next()) {
    const int tipo = q.value(0).toInt();
    if (tipo == 10) ++c.variate;
    if (tipo == 20) ++c.costituite;
    if (tipo == 30) ++c.soppresse;
    // Suppressed units are counted above but left out of the destinations.
    if (tipo == 30) continue;
    // Groups and identifiers reach this point too, and are kept out only because their
    // DESTINAZIONE matches none of the three texts. That is why ordinary units are matched by name
    // here, where contaDatiDitta() takes them as the remainder.
    const QString dest = q.value(1).toString();
    if (dest == QLatin1String("Beni comuni n.c.")) ++c.comuni;
    if (dest == QLatin1String("Speciale e cat.F")) ++c.speciali;
    if (dest == QLatin1String("Ordinaria")) ++c.ordinarie;
  }
  return c;
}

// The keys come in ascending order, so the last one is the newest child; aggiungiUnita() depends
// on it to find the number to continue from. A failing query gives an empty list, the same as no
// children.
QList<qint64> DichiarazioneDocfa::figli(bool variazione, qint64 padre, int tipo) const {
  QList<qint64> r;
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM %1 WHERE PADRE = ? AND TIPO = ? ORDER BY IDUNICO")
               .arg(sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento)));
  q.addBind(padre);
  q.addBind(tipo);
  if (q.open())
    for (; !q.eof(); q.next()) r << q.value(0).toLongLong();
  return r;
}

// As figli(), but across all parents of the tree, and in the same key order, so that last() is the
// newest node of the type.
QList<qint64> DichiarazioneDocfa::nodiDiTipo(bool variazione, int tipo) const {
  QList<qint64> r;
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM %1 WHERE TIPO = ? ORDER BY IDUNICO")
               .arg(sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento)));
  q.addBind(tipo);
  if (q.open())
    for (; !q.eof(); q.next()) r << q.value(0).toLongLong();
  return r;
}

// The technician (the practice's user in charge) and the declarant (the first
// signing party), into the firm or group row being edited.
void DichiarazioneDocfa::valoriPredefiniti(db::Table& t) {
  // Only sets values: the caller has already appended the row and posts it afterwards. A user in
  // charge who is not found among the subjects marked UTENTI = 'SI' leaves the technician's fields
  // untouched.
  db::Query q(&sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODICE, COGNOME_RAGSOC, NOME, CODFIS, ALBO, NUMEROALBO, DATAALBO, PSEDELEG, "
                          "TITOLOPROFESSIONALE FROM SOGGETTI WHERE CODICE = ? AND UTENTI = 'SI'"));
  q.addBind(pratica_.curataDa);
  if (q.open() && !q.eof()) {
    t.setValue(QStringLiteral("CODICETECNICO"), q.value(0));
    t.setValue(QStringLiteral("COGNOMETECNICO"), q.value(1));
    t.setValue(QStringLiteral("NOMETECNICO"), q.value(2));
    t.setValue(QStringLiteral("CODFISTECNICO"), q.value(3));
    t.setValue(QStringLiteral("ALBO"), q.value(4));
    t.setValue(QStringLiteral("NUMEROALBO"), q.value(5));
    t.setValue(QStringLiteral("DATAALBO"), q.value(6));
    t.setValue(QStringLiteral("PROVINCIAALBO"), q.value(7));
    t.setValue(QStringLiteral("TITOLOPROFESSIONALE"), q.value(8));
  }
  db::Query p(&sessione_);
  p.setReadOnly(true);
  p.setSql(QStringLiteral("SELECT S.COGNOME_RAGSOC, S.NOME, S.NATURA, S.LSEDELEG, S.PSEDELEG, S.ISEDELEG, "
                          "S.NCIVICOSEDELEG, S.CAPSEDELEG, S.LDIRES, S.PDIRES, S.IDIRES, S.NCIVICODIRES, S.CAPDIRES "
                          "FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO "
                          "WHERE P.IDPRATICA = ? AND P.FIRMATARIO = ? ORDER BY P.ORDINE, P.IDUNICO"));
  p.addBind(pratica_.id);
  p.addBind(true);
  // Without a signing party the row keeps the technician only and the declarant's fields stay
  // unset.
  if (!p.open() || p.eof()) return;
  t.setValue(QStringLiteral("COGNOME-RAGSOC"), p.value(0));
  t.setValue(QStringLiteral("NOME"), p.value(1));
  // Columns 3 to 7 are the registered office, 8 to 12 the residence, both as town, province,
  // street, number and postcode. A legal person takes the first five and anyone else the second,
  // and in both cases they land in the same *SEDELEG fields, in the order of the list below.
  const int da = p.value(2).toString() == QLatin1String("PERSONA GIURIDICA") ? 3 : 8;
  const QStringList in = {"LSEDELEG", "PSEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG"};
  for (int i = 0; i < in.size(); ++i) impostaTesto(t, in[i], p.value(da + i).toString());
}

// Returns the new firm's key, or 0 when the row could not be posted.
qint64 DichiarazioneDocfa::aggiungiDitta() {
  db::Table& t = accatastamento_;
  // The number follows the newest firm, not the count: with "Ditta 01" and "Ditta 03" left, the
  // next is "Ditta 04". "Ditta " is six characters long, hence the position 6.
  const QList<qint64> ditte = nodiDiTipo(false, NodoDitta);
  const int numero =
      ditte.isEmpty() ? 1 : numeroSeguente(valore(sessione_.memoryTableSql(kAccatastamento), ditte.last(), QStringLiteral("DESCRIALBERO")).toString(), 6);
  t.append();
  // -1 is no row's key, so a firm is a root of the tree.
  t.setValue(QStringLiteral("PADRE"), -1);
  t.setValue(QStringLiteral("TIPO"), NodoDitta);
  t.setValue(QStringLiteral("DESCRIALBERO"), QString(QStringLiteral("Ditta ") + dueCifre(numero)));
  valoriPredefiniti(t);
  if (!t.post()) return 0;
  return t.lastInsertedKey();
}

// Adds the parties with the given codes to the firm and returns the keys of the rows really
// posted, which may be fewer than the codes asked for. giaPresente is asked each time a subject is
// already in the firm: true adds it once more, while false, or no function at all, skips it.
QList<qint64> DichiarazioneDocfa::aggiungiSoggetti(qint64 nodo, const QList<qint64>& codici,
                                                   const std::function<bool()>& giaPresente) {
  QList<qint64> r;
  db::Table& t = accatastamento_;
  const QString tab = sessione_.memoryTableSql(kAccatastamento);
  // The node may be the firm itself or one of its direct children, such as another subject, whose
  // parent is then the firm.
  const qint64 ditta = valore(tab, nodo, QStringLiteral("TIPO")).toInt() == NodoDitta ? nodo : valore(tab, nodo, QStringLiteral("PADRE")).toLongLong();
  for (const qint64 codice : codici) {
    db::Query parte(&sessione_);
    parte.setReadOnly(true);
    parte.setSql(QStringLiteral("SELECT QUALITA, FIRMATARIO FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO = ? "
                                "ORDER BY ORDINE, IDUNICO"));
    parte.addBind(pratica_.id);
    parte.addBind(codice);
    // A code that is not a party of this practice is passed over. If the subject is a party more
    // than once, the first by ORDINE gives QUALITA and FIRMATARIO.
    if (!parte.open() || parte.eof()) continue;
    db::Query doppio(&sessione_);
    doppio.setReadOnly(true);
    doppio.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PADRE = ? AND TIPO = ? AND SOGGETTO = ?").arg(tab));
    doppio.addBind(ditta);
    doppio.addBind(int(NodoSoggetto));
    doppio.addBind(codice);
    if (doppio.open() && doppio.value(0).toInt() > 0 && !(giaPresente && giaPresente())) continue;
    t.append();
    t.setValue(QStringLiteral("PADRE"), ditta);
    t.setValue(QStringLiteral("TIPO"), NodoSoggetto);
    t.setValue(QStringLiteral("SOGGETTO"), codice);
    t.setValue(QStringLiteral("QUALITA"), parte.value(0));
    t.setValue(QStringLiteral("FIRMATARIO"), parte.value(1).toBool());
    db::Query s(&sessione_);
    s.setReadOnly(true);
    const QStringList campi = {"COGNOME-RAGSOC", "NOME",   "NATURA", "LDINAS",   "DDINAS",   "PDINAS",    "SESSO",
                               "CALCCODICE",     "CODFIS", "PIVA",   "LSEDELEG", "PSEDELEG", "CAPSEDELEG"};
    QStringList sql;
    // COGNOME-RAGSOC has a hyphen, which SQL would read as a minus, so the names go through
    // db::nomeSql() before they enter the statement.
    for (const QString& c : campi) sql << db::nomeSql(c);
    s.setSql(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?").arg(sql.join(QStringLiteral(", "))));
    s.addBind(codice);
    if (s.open() && !s.eof()) {
      for (int i = 0; i < campi.size(); ++i) {
        // CALCCODICE is a logical field in the tree, so a null in the archive becomes false. Texts
        // are cut to the tree's lengths, and the remaining field, the date of birth, is copied as
        // it is.
        if (campi[i] == QLatin1String("CALCCODICE"))
          t.setValue(campi[i], s.value(i).toBool());
        else if (t.fieldType(campi[i]) == QLatin1Char('A'))
          impostaTesto(t, campi[i], s.value(i).toString());
        else
          t.setValue(campi[i], s.value(i));
      }
    }
    const QString testo =
        t.value(QStringLiteral("COGNOME-RAGSOC")).toString() + QLatin1Char(' ') + t.value(QStringLiteral("NOME")).toString();
    t.setValue(QStringLiteral("DESCRIALBERO"), testo.left(20));
    if (t.post()) r << t.lastInsertedKey();
  }
  return r;
}

// The new unit goes under the selected node or beside it, depending on what that node is. Returns
// its key, or 0 when the node cannot take a unit or the row is not posted.
qint64 DichiarazioneDocfa::aggiungiUnita(bool variazione, qint64 nodo) {
  db::Table& t = albero(variazione);
  const QString tab = sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento);
  const int tipoNodo = valore(tab, nodo, QStringLiteral("TIPO")).toInt();
  qint64 padre = 0;
  int tipo = 0;
  if (!variazione) {
    // An identifier's parent is a unit, not a firm, so taking its PADRE as below would hang a unit
    // from a unit.
    if (tipoNodo == NodoIdentificativo) return 0;
    padre = tipoNodo == NodoDitta ? nodo : valore(tab, nodo, QStringLiteral("PADRE")).toLongLong();
    tipo = NodoUnita;
  } else if (tipoNodo >= 1 && tipoNodo <= 3) {
    // A group gives its units ten times its own type: group 2 holds units of type 20.
    padre = nodo;
    tipo = tipoNodo * 10;
  } else if (tipoNodo == 10 || tipoNodo == 20 || tipoNodo == 30) {
    // On a unit the new one becomes its sibling, with the same parent and type.
    padre = valore(tab, nodo, QStringLiteral("PADRE")).toLongLong();
    tipo = tipoNodo;
  } else {
    // Identifiers (100, 200, 300) end here, and so does a node that was not found, whose type
    // reads as 0.
    return 0;
  }
  // Units are numbered within their firm in one tree and within their type in the other. The text
  // before the number is 18 characters long, so with two digits it fills the 20 of DESCRIALBERO
  // exactly.
  const QList<qint64> unita = variazione ? nodiDiTipo(true, tipo) : figli(false, padre, tipo);
  const int numero = unita.isEmpty() ? 1 : numeroSeguente(valore(tab, unita.last(), QStringLiteral("DESCRIALBERO")).toString(), 18, 2);
  t.append();
  t.setValue(QStringLiteral("PADRE"), padre);
  t.setValue(QStringLiteral("TIPO"), tipo);
  t.setValue(QStringLiteral("DESCRIALBERO"), QString(QStringLiteral("Unità Immobiliare ") + dueCifre(numero)));
  t.setValue(QStringLiteral("DESTINAZIONE"), QStringLiteral("Ordinaria"));
  if (variazione)
    t.setValue(QStringLiteral("ICONA"), 1);
  else
    t.setValue(QStringLiteral("OPERAZIONE"), QStringLiteral("Costituita"));
  if (!t.post()) return 0;
  return t.lastInsertedKey();
}

// Copies the chosen properties of the archive under a unit, one identifier row for each. A
// property that is not found or a row that is not posted is skipped, so the keys returned can be
// fewer than immobili.
QList<qint64> DichiarazioneDocfa::aggiungiIdentificativi(bool variazione, qint64 unita, const QList<qint64>& immobili) {
  QList<qint64> r;
  db::Table& t = albero(variazione);
  const int tipoUnita = valore(sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento), unita, QStringLiteral("TIPO")).toInt();
  QStringList sql;
  for (const QString& c : campiCopiati()) sql << db::nomeSql(c);
  for (const qint64 id : immobili) {
    db::Query q(&sessione_);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDUNICO = ?").arg(sql.join(QStringLiteral(", "))));
    q.addBind(id);
    if (!q.open() || q.eof()) continue;
    t.append();
    t.setValue(QStringLiteral("PADRE"), unita);
    if (variazione) {
      // Again ten times the parent's type: units 10, 20 and 30 give identifiers 100, 200 and 300,
      // the types codiceComune() looks for.
      t.setValue(QStringLiteral("TIPO"), tipoUnita * 10);
      t.setValue(QStringLiteral("ICONA"), 2);
      t.setValue(QStringLiteral("OPERAZIONE"), QStringLiteral("Costituita"));
    } else {
      t.setValue(QStringLiteral("TIPO"), NodoIdentificativo);
    }
    for (int i = 0; i < campiCopiati().size(); ++i) {
      const QString& c = campiCopiati()[i];
      // The tree's field type decides the conversion, not the archive's: a measure that is a
      // number in IMMOBILI may have to become text here.
      const QChar tipo = t.fieldType(c);
      if (tipo == QLatin1Char('A'))
        impostaTesto(t, c, numeroInTesto(c) ? NumeroComeTesto(q.value(i)) : q.value(i).toString());
      else
        t.setValue(c, q.value(i));
    }
    // Must come after the copy, since the node's text is made from the fields just set, and before
    // the post that saves it.
    aggiornaTestoIdentificativoRiga(t);
    if (t.post()) r << t.lastInsertedKey();
  }
  return r;
}

// Removes the node with everything below it, to any depth, and returns how many rows went, the
// node itself included.
int DichiarazioneDocfa::eliminaNodo(bool variazione, qint64 nodo) {
  db::Table& t = albero(variazione);
  const QString tab = sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento);
  // Parents first, then removed children before parents.
  QList<qint64> tutti{nodo};
  // The list grows while it is walked, so the loop goes by index and reads size() at each turn. If
  // 5 has the children 6 and 7, and 6 has the child 8, it becomes 5, 6, 7, 8.
  for (int i = 0; i < tutti.size(); ++i) {
    db::Query q(&sessione_);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM %1 WHERE PADRE = ?").arg(tab));
    q.addBind(tutti[i]);
    if (q.open())
      for (; !q.eof(); q.next()) tutti << q.value(0).toLongLong();
  }
  int n = 0;
  // Walked backwards, the same example removes 8, 7, 6 and then 5, so no row is left pointing to a
  // parent already gone.
  for (int i = int(tutti.size()) - 1; i >= 0; --i)
    if (t.moveToKey(tutti[i]) && t.remove()) ++n;
  return n;
}

void DichiarazioneDocfa::preparaGruppiVariazione() {
  db::Table& t = variazione_;
  // Three rows or more are taken to mean that the groups are there, and the call changes nothing.
  // With fewer the set cannot be complete, so what remains is cleared and all three are made anew.
  if (t.recordCount() >= 3) return;
  // The loop also ends when a row cannot be removed, so a refusal does not keep it turning for
  // ever.
  while (!t.isEmpty() && t.first() && t.remove()) {
  }
  const char* testi[] = {"Immobili Variati", "Immobili Costituiti", "Immobili Soppressi"};
  for (int g = 1; g <= 3; ++g) {
    t.append();
    t.setValue(QStringLiteral("PADRE"), 0);
    // The types 1, 2 and 3 are what aggiungiUnita() multiplies by ten, so the order of testi must
    // stay variati, costituiti, soppressi.
    t.setValue(QStringLiteral("TIPO"), g);
    t.setValue(QStringLiteral("ICONA"), 0);
    t.setValue(QStringLiteral("DESCRIALBERO"), QString::fromUtf8(testi[g - 1]));
    valoriPredefiniti(t);
    t.post();
  }
  t.first();
}

// Rebuilds the node's text from the fields of the row. A key that is not found, or one of another
// kind of node, is ignored. It moves accatastamento_ to that row and leaves it there.
void DichiarazioneDocfa::aggiornaTestoSoggetto(qint64 nodo) {
  db::Table& t = accatastamento_;
  if (!t.moveToKey(nodo) || t.value(QStringLiteral("TIPO")).toInt() != NodoSoggetto) return;
  t.edit();
  QString nome = t.value(QStringLiteral("COGNOME-RAGSOC")).toString();
  // Only a natural person has a first name to add; for the others the company name stands alone,
  // without a trailing blank.
  if (t.value(QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA FISICA"))
    nome += QLatin1Char(' ') + t.value(QStringLiteral("NOME")).toString();
  t.setValue(QStringLiteral("DESCRIALBERO"), nome.left(20));
  t.post();
}

// Works on either tree and does not check the type, so the caller must pass an identifier: on
// another node its text would be replaced by the cadastral fields.
void DichiarazioneDocfa::aggiornaTestoIdentificativo(bool variazione, qint64 nodo) {
  db::Table& t = albero(variazione);
  if (!t.moveToKey(nodo)) return;
  t.edit();
  aggiornaTestoIdentificativoRiga(t);
  t.post();
}

// Looks the name up in the system archive, not in the practice's session. An empty result means a
// blank name, no match, or a system session that is not available.
QString CodiceComuneCatastale(const QString& comune) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || comune.trimmed().isEmpty() || !m->SessionSYSTEM.isOpen()) return {};
  db::Query q(&m->SessionSYSTEM);
  q.setReadOnly(true);
  // A name can occur more than once. The row without an end date wins, and among ended ones the
  // most recent. The comparison is in capitals on both sides.
  q.setSql(QStringLiteral("SELECT CODICE FROM COMUNI WHERE UPPER(COMUNE) = ? ORDER BY CASE WHEN DATAFINE IS NULL THEN 0 ELSE 1 END, DATAFINE DESC"));
  q.addBind(comune.trimmed().toUpper());
  if (!q.open() || q.eof()) return {};
  return q.value(0).toString();
}

// The code of the first municipality named in the tree's identifiers, in key order. If altri is
// given, it receives the other municipalities whose code differs from it.
QString DichiarazioneDocfa::codiceComune(bool variazione, QStringList* altri) const {
  db::Query q(&sessione_);
  q.setReadOnly(true);
  const QString tab = sessione_.memoryTableSql(variazione ? kVariazione : kAccatastamento);
  q.setSql(variazione ? QStringLiteral("SELECT COMUNE FROM %1 WHERE TIPO IN (100, 200, 300) ORDER BY IDUNICO").arg(tab)
                      : QStringLiteral("SELECT COMUNE FROM %1 WHERE TIPO = 2 ORDER BY IDUNICO").arg(tab));
  // Names are compared trimmed and in capitals, so "Roma " and "ROMA" count as one; blank ones are
  // dropped.
  QStringList comuni;
  if (q.open())
    for (; !q.eof(); q.next())
      if (const QString c = q.value(0).toString().trimmed().toUpper(); !c.isEmpty() && !comuni.contains(c)) comuni << c;
  // A tree without any municipality falls back on the practice's first property, so a code can be
  // had before identifiers are added.
  if (comuni.isEmpty()) {
    db::Query p(&sessione_);
    p.setReadOnly(true);
    p.setSql(QStringLiteral("SELECT COMUNE FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
    p.addBind(pratica_.id);
    if (p.open() && !p.eof()) comuni << p.value(0).toString().trimmed().toUpper();
  }
  if (comuni.isEmpty()) return {};
  const QString codice = CodiceComuneCatastale(comuni.first());
  // Two names leading to the same code are not reported as different. One that has no code is
  // listed by its name, so that it can still be recognised.
  if (altri) {
    altri->clear();
    for (int i = 1; i < comuni.size(); ++i)
      if (const QString c = CodiceComuneCatastale(comuni[i]); c != codice) *altri << (c.isEmpty() ? comuni[i] : c);
  }
  return codice;
}

}  // namespace cadastre
