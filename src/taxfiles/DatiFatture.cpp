/*
 * Keeps three memory tables on one data session: a header row, a tree of counterparts, documents
 * and VAT summaries, and a list of anomalies. crea() makes and opens them and comes before the
 * rest; the destructor drops them. carica() remakes the tree, reads the VAT codes into iva_ and
 * hands over to a loader that lives for that one call. The loader reads the period's document
 * lines, walks the documents, collects tree rows in memory with keys it numbers itself, writes
 * them in one transaction and refreshes the open table. The header and the anomalies are filled
 * apart from that build.
 */
#include "taxfiles/DatiFatture.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "taxfiles/DocumentiComunicazioni.h"

#include <QVector>
#include <cmath>
#include <map>
#include <memory>

namespace taxfiles {

namespace {

const QString& kParcella = kParcellaEmessa;
const QString& kNotaCliente = kNotaCreditoCliente;
const QString& kPassiva = kFatturaPassiva;
const QString& kNotaFornitore = kNotaCreditoFornitore;
// Compared exactly with a counterpart's trimmed NATURA to pick the registered office instead of
// the residence.
const QString kGiuridica = QStringLiteral("PERSONA GIURIDICA");

// Amounts are summed as whole cents, so that adding many lines gathers no binary fractions; euro()
// turns them back for the rows and for the percentages.
qint64 cent(double v) { return InCentesimi(v); }
double euro(qint64 c) { return DaCentesimi(c); }

// A misura left at 0 means no width: the cuts made before writing apply just to sizes above 0.
void campo(db::TableDef& d, const char* nome, QChar tipo, int misura = 0) {
  d.fields.append({QLatin1String(nome), tipo, misura});
}

// A text cut to its field's width, as the table would keep it.
QString misura(const db::Table& t, const QString& nome, const QString& valore) {
  // A name the definition lacks gives a null pointer here, and the value is then returned uncut.
  const db::FieldDef* f = t.definition().field(nome);
  return f && f->size > 0 && valore.size() > f->size ? valore.left(f->size) : valore;
}

// Numbers, dates and booleans pass through as they are; text alone is measured against its field.
void metti(db::Table& t, const char* nome, const QVariant& valore) {
  const QString n = QLatin1String(nome);
  if (valore.typeId() == QMetaType::QString) t.setValue(n, misura(t, n, valore.toString()));
  else t.setValue(n, valore);
}

bool salva(db::Table& t, QString* errore) { return t.post(errore); }

// New rows of a memory table, made in memory and written in one transaction.
class RigheNuove {
 public:
  // Keeps a reference to the definition, not a copy, so the definition must outlive this object.
  explicit RigheNuove(const db::TableDef& def) : def_(def) {
    for (int i = 0; i < def_.fields.size(); ++i) indice_.insert(def_.fields.at(i).name, i);
    // The definition must hold IDUNICO, since value() answers 0, the first column, for a name it
    // does not find. In the tree the field stands at index 2.
    chiave_ = indice_.value(QStringLiteral("IDUNICO"));
  }
  // Starts a row of unset values and numbers it 1, 2, 3 and so on. The key is known before
  // anything is written, so a child row can carry it in PADRE at once. As 0 is never given out,
  // callers use it for "no parent" and "not made yet".
  qint64 nuova() {
    righe_.append(QVector<QVariant>(def_.fields.size()));
    righe_.last()[chiave_] = ++ultima_;
    return ultima_;
  }
  // The names come as literals: each is looked up once by its address.
  void metti(const char* nome, const QVariant& valore) {
    // The key is the pointer, not the text, so a name must be a literal or other storage whose
    // content never changes. Equal literals at two addresses just take two entries.
    auto it = perNome_.constFind(nome);
    // A name that is not in the definition is remembered as -1, and its values are then dropped
    // without an error.
    if (it == perNome_.constEnd()) it = perNome_.insert(nome, indice_.value(QLatin1String(nome), -1));
    const int i = *it;
    if (i < 0) return;
    const db::FieldDef& f = def_.fields.at(i);
    QVariant v = valore;
    if (valore.typeId() == QMetaType::QString && f.size > 0 && valore.toString().size() > f.size)
      v = valore.toString().left(f.size);
    // Values go to the last row made, so a row must be completed before nuova() is called for the
    // next one.
    righe_.last()[i] = v;
  }
  // Each row names only the fields it was given (the others stay NULL, the table having
  // no defaults): counterparts, documents and summary rows each fill few of the many.
  // Rows that fill the same fields go in together, a few dozen to a statement.
  bool scrivi(db::Session& s, QString* errore) const {
    // The key is a string of 0 and 1, one character per field, telling which fields a row fills.
    // Groups are written in the order of these strings, not of the row keys; the links hold all
    // the same because IDUNICO is written explicitly.
    std::map<QByteArray, QVector<int>> perCampi;
    for (int j = 0; j < righe_.size(); ++j) {
      const QVector<QVariant>& r = righe_.at(j);
      QByteArray dati(r.size(), '0');
      // Filled means a valid QVariant. A null QString put in by metti() is still valid, so that
      // column is part of the INSERT, while a field never named is left out of it.
      for (int i = 0; i < r.size(); ++i)
        if (r.at(i).isValid()) dati[i] = '1';
      perCampi[dati].append(j);
    }
    db::Transaction tr(s, QStringLiteral("albero dei dati fatture"));
    for (const auto& [dati, righe] : perCampi) {
      // A group needs at most two statements, one for full blocks and one for the remainder: 95
      // rows go as 40, 40 and 15, the second block reusing the first one's query.
      std::map<int, std::unique_ptr<db::Query>> inserimenti;  // by rows per statement
      for (int da = 0; da < righe.size(); da += kRighePerInserimento) {
        const int quante = int(qMin<qsizetype>(kRighePerInserimento, righe.size() - da));
        std::unique_ptr<db::Query>& q = inserimenti[quante];
        if (!q) q = inserimento(s, dati, quante);
        // The query may have served the block before, whose values must go before new ones are
        // added.
        q->clearBinds();
        for (int k = da; k < da + quante; ++k) {
          const QVector<QVariant>& r = righe_.at(righe.at(k));
          // The values follow the field order of the definition and skip the same fields as
          // inserimento() does for the column names. The two loops must stay alike, or values
          // would land in other columns.
          for (int i = 0; i < r.size(); ++i)
            if (dati.at(i) == '1') q->addBind(r.at(i));
        }
        if (!q->exec(errore)) return false;
      }
    }
    return tr.commit(errore);
  }

 private:
  // Rows times filled fields gives the parameters of one statement: a summary row fills 14 fields,
  // so a full block binds 560. Raising this, or filling more fields, must stay within what the
  // database accepts in one statement.
  static constexpr int kRighePerInserimento = 40;
  // For two filled fields and two rows the text ends in (a, b) VALUES (?, ?), (?, ?). The values
  // are bound later by scrivi(), so one query serves every block of the same size in its group.
  std::unique_ptr<db::Query> inserimento(db::Session& s, const QByteArray& dati, int righe) const {
    QStringList nomi, segni;
    for (int i = 0; i < def_.fields.size(); ++i)
      if (dati.at(i) == '1') {
        // The names need quoting for SQL: among the tree's columns are SELECT, a keyword, and
        // hyphenated ones such as SOGGETTO-PIVA.
        nomi << db::nomeSql(def_.fields.at(i).name);
        segni << QStringLiteral("?");
      }
    const QString riga = QStringLiteral("(") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList valori;
    for (int k = 0; k < righe; ++k) valori << riga;
    auto q = std::make_unique<db::Query>(&s);
    q->setSql(QStringLiteral("INSERT INTO ") + s.memoryTableSql(def_.name) + QStringLiteral(" (") +
              nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") + valori.join(QStringLiteral(", ")));
    return q;
  }

  const db::TableDef& def_;
  QHash<QString, int> indice_;
  QHash<const void*, int> perNome_;
  int chiave_ = 0;
  QVector<QVector<QVariant>> righe_;
  // The last key given out; it grows by one with each row.
  qint64 ultima_ = 0;
};

// One summary row in the making: cents, the first line's rate and nature.
struct Riepilogo {
  // riepiloghiDaLinee() fills this struct by position, so the order of the fields is part of its
  // use.
  QString codice;
  double detraibile = 0;
  qint64 imponibile = 0, imposta = 0;
  // These amounts are in the taxable total as well; they are kept apart so that their VAT can be
  // worked out on the sum of the row.
  qint64 inps = 0, cassa = 0;  // the contributions, whose VAT comes last
};

}  // namespace

// Describes the header table, which the two filling methods keep at a single row: they append when
// it is empty and edit it otherwise.
db::TableDef DefinizioneAnagSpesometro() {
  db::TableDef d;
  d.name = kTabellaAnagSpesometro;
  campo(d, "IDUNICO", '+');
  campo(d, "ANNO", 'A', 4);
  // Text, not a number: the value is month and day with leading zeros, which fits in the five
  // characters.
  campo(d, "PROGRESSIVO", 'A', 5);
  campo(d, "DTE", 'L');
  campo(d, "DTR", 'L');
  campo(d, "ANN", 'L');
  campo(d, "DICHIARANTE-CODFIS", 'A', 16);
  campo(d, "DICHIARANTE-CARICA", 'A', 2);
  campo(d, "CONTRIBUENTE-PIVA", 'A', 11);
  campo(d, "CONTRIBUENTE-IDPAESE", 'A', 2);
  campo(d, "CONTRIBUENTE-CODFIS", 'A', 16);
  campo(d, "CONTRIBUENTE-NATURA", 'A', 18);
  // Kept whole, as the tree's names are (the schema judges the length).
  campo(d, "CONTRIBUENTE-COGNOME", 'A', 250);
  campo(d, "CONTRIBUENTE-NOME", 'A', 60);
  campo(d, "CONTRIBUENTE-IDIRES", 'A', 60);
  campo(d, "CONTRIBUENTE-NCIVICODIRES", 'A', 8);
  campo(d, "CONTRIBUENTE-CAPDIRES", 'A', 5);
  campo(d, "CONTRIBUENTE-LDIRES", 'A', 60);
  campo(d, "CONTRIBUENTE-PDIRES", 'A', 2);
  campo(d, "CONTRIBUENTE-NAZIONEDIRES", 'A', 2);
  campo(d, "ANNULLAMENTO-IDENTIFICATIVO", 'A', 18);
  campo(d, "ANNULLAMENTO-POSIZIONE", 'A', 7);
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true}};
  return d;
}

// All three levels share this one table, and each fills its own part: SOGGETTO- fields for a
// counterpart, FATTURA- for a document, DETTAGLIO- for a summary. PADRE holds the IDUNICO of the
// row above, 0 for a counterpart.
db::TableDef DefinizioneDatiFatture() {
  db::TableDef d;
  d.name = kTabellaDatiFatture;
  campo(d, "PADRE", 'I');
  campo(d, "TIPO", 'I');
  campo(d, "IDUNICO", '+');
  // Holds the class, issued or received, and not a document's key; that one is IDFATTURA.
  campo(d, "DOCUMENTO", 'I');
  campo(d, "SELECT", 'I');
  campo(d, "IDSOGGETTO", 'I');
  campo(d, "IDFATTURA", 'I');
  // Names are kept whole, as the archive has them: the agency's schema, not a silent
  // cut, tells the user one is longer than the 80 characters allowed.
  const std::pair<const char*, int> soggetto[] = {
      {"PIVA", 11},          {"IDPAESE", 2},        {"CODFIS", 16},           {"NATURA", 18},
      {"COGNOME", 250},      {"NOME", 60},          {"IDIRES", 60},           {"NCIVICODIRES", 8},
      {"CAPDIRES", 5},       {"LDIRES", 60},        {"PDIRES", 2},            {"NAZIONEDIRES", 2},
      {"RAPR", 1},           {"STABORGIDIRES", 60}, {"STABORGNCIVICODIRES", 8}, {"STABORGCAPDIRES", 5},
      {"STABORGLDIRES", 60}, {"STABORGPDIRES", 2},  {"STABORGNAZIONEDIRES", 2}, {"RAPRPIVA", 11},
      {"RAPRIDPAESE", 2},    {"RAPRNATURA", 18},    {"RAPRCOGNOME", 80},      {"RAPRNOME", 60}};
  // The list gives the names without their prefix: PIVA becomes SOGGETTO-PIVA, of 11 characters.
  for (const auto& [nome, n] : soggetto)
    d.fields.append({QStringLiteral("SOGGETTO-") + QLatin1String(nome), QLatin1Char('A'), n});
  campo(d, "FATTURA-TIPODOC", 'A', 4);
  campo(d, "FATTURA-NUMDOC", 'A', 20);
  campo(d, "FATTURA-DATADOC", 'D');
  campo(d, "FATTURA-DATAREG", 'D');
  campo(d, "DETTAGLIO-CODICEIVA", 'A', 10);
  campo(d, "DETTAGLIO-IMPONIBILE", '#');
  campo(d, "DETTAGLIO-IMPOSTA", '#');
  campo(d, "DETTAGLIO-ALIQUOTA", '#');
  // Two characters hold N1 to N6; a longer nature from TABELLAIVA, such as N3.5, is cut to N3 when
  // the row is filled.
  campo(d, "DETTAGLIO-NATURA", 'A', 2);
  campo(d, "DETTAGLIO-DETRAIBILE", '#');
  campo(d, "DETTAGLIO-DEDUCIBILE", 'A', 2);
  campo(d, "DETTAGLIO-ESIGIBILITA", 'A', 1);
  // Under one parent, rows of a level sort by name and then by key. Documents and summaries have
  // no name, so their keys decide, and these follow the order in which the loader made them.
  d.indexes = {{QStringLiteral("Primario"),
                {QStringLiteral("PADRE"), QStringLiteral("TIPO"), QStringLiteral("SOGGETTO-COGNOME"), QStringLiteral("IDUNICO")},
                true,
                true},
               {QStringLiteral("CodIndex"), {QStringLiteral("IDUNICO")}, false, true}};
  return d;
}

// One row per anomaly. Texts longer than their field, such as a message over 100 characters, are
// cut by metti() on the way in.
db::TableDef DefinizioneErrori() {
  db::TableDef d;
  d.name = kTabellaErrori;
  campo(d, "DOCUMENTO", 'I');
  campo(d, "IDSOGGETTO", 'I');
  campo(d, "IDFATTURA", 'I');
  campo(d, "PROG-DETTAGLIO", 'I');
  campo(d, "IDUNICO", '+');
  campo(d, "TIPO", 'I');
  campo(d, "SOGGETTO-COGNOME", 'A', 80);
  campo(d, "FATTURA-INTESTAZIONE", 'A', 80);
  campo(d, "IVA-CODICE", 'A', 80);
  campo(d, "ERRORE", 'A', 100);
  // Levels that do not apply are stored as 0, so the anomalies of a counterpart sort before those
  // of its documents, and a document's before those of its summary rows.
  d.indexes = {{QStringLiteral("Primario"),
                {QStringLiteral("DOCUMENTO"), QStringLiteral("IDSOGGETTO"), QStringLiteral("IDFATTURA"),
                 QStringLiteral("PROG-DETTAGLIO"), QStringLiteral("IDUNICO")},
                true,
                true}};
  return d;
}

QString SiglaStatoDaComuni(db::Session& sistema, const QString& nazione) {
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT SIGLASTATOESTERO FROM COMUNI WHERE PROVINCIA = ? AND UPPER(COMUNE) = ? ORDER BY DATAFINE"));
  q.addBind(QStringLiteral("EE"));
  // Matches the UPPER() on the column: " Francia " is looked up as "FRANCIA".
  q.addBind(nazione.trimmed().toUpper());
  // A system folder older than the state codes has no such column: no code.
  if (!q.open()) return {};
  // Several rows may bear the same name. Those with a blank code are passed over, and the first
  // code found in DATAFINE order is the answer.
  for (; !q.eof(); q.next())
    if (const QString sigla = q.value(0).toString().trimmed(); !sigla.isEmpty()) return sigla;
  return {};
}

QString SiglaStatoDaComuni(const QString& nazione) {
  shared::DatiMainForm* m = shared::MainForm();
  // Without a main window or an open system session the answer is empty, the same as for a state
  // that has no code.
  if (!m || !m->SessionSYSTEM.isOpen()) return {};
  return SiglaStatoDaComuni(m->SessionSYSTEM, nazione);
}

// Ties the tables to the session and to their names but opens nothing. The session is held by
// reference and must outlive this object. The country lookup set here goes through the main window
// until impostaSiglaStato() replaces it.
DatiFatture::DatiFatture(db::Session& dati)
    : dati_(dati), siglaStato_([](const QString& nazione) { return SiglaStatoDaComuni(nazione); }) {
  for (auto [t, nome] : {std::pair{&anag_, kTabellaAnagSpesometro}, std::pair{&albero_, kTabellaDatiFatture},
                         std::pair{&errori_, kTabellaErrori}}) {
    t->setSession(&dati_);
    t->setMemory(true);
    t->setTableName(nome);
  }
}

// The session must still be alive here, as each table is closed and then dropped from it.
DatiFatture::~DatiFatture() {
  for (db::Table* t : {&anag_, &albero_, &errori_}) {
    t->close();
    dati_.dropMemoryTable(t->tableName());
  }
}

bool DatiFatture::crea(QString* errore) {
  // The definitions and the tables below are paired by position, so both lists must keep the same
  // order.
  const db::TableDef definizioni[] = {DefinizioneAnagSpesometro(), DefinizioneDatiFatture(), DefinizioneErrori()};
  db::Table* tabelle[] = {&anag_, &albero_, &errori_};
  for (int i = 0; i < 3; ++i) {
    tabelle[i]->close();
    // A table of that name may be another form's, with other fields.
    dati_.dropMemoryTable(definizioni[i].name);
    // Stops at the first failure, leaving the tables before it made and open and those after it
    // untouched.
    if (!dati_.createMemoryTable(definizioni[i], errore) || !tabelle[i]->open(errore)) return false;
  }
  return true;
}

bool DatiFatture::impostaIntestazione(int anno, const QDate& oggi, QString* errore) {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT PIVA, CODFIS, NATURA, COGNOME_RAGSOC, NOME, SEDEINDIRIZZO, SEDENCIVICO, SEDECOMUNE, "
                          "SEDEPROVINCIA, SEDECAP FROM INTESTAZIONE"));
  if (!q.open(errore)) return false;
  // With no row in INTESTAZIONE each field reads as empty, so the header is still written, with
  // the year, the progressive, the country and the flags.
  auto v = [&](int i) { return q.eof() ? QString() : q.value(i).toString().trimmed(); };
  db::Table& t = anag_;
  // Edits the row when there is one, so repeated calls never add a second.
  if (!(t.isEmpty() ? t.append() : t.edit())) {
    if (errore) *errore = t.lastError();
    return false;
  }
  metti(t, "ANNO", QString::number(anno));
  // Seventh of March gives "0307".
  metti(t, "PROGRESSIVO", oggi.toString(QStringLiteral("MMdd")));
  const QString piva = v(0), codfis = v(1);
  // When the VAT number is missing, a tax code of 11 characters takes its place; a 16-character
  // personal code does not, and the field stays empty.
  metti(t, "CONTRIBUENTE-PIVA", !piva.isEmpty() ? piva : codfis.size() == 11 ? codfis : QString());
  metti(t, "CONTRIBUENTE-IDPAESE", QStringLiteral("IT"));
  metti(t, "CONTRIBUENTE-CODFIS", codfis);
  metti(t, "CONTRIBUENTE-NATURA", v(2));
  metti(t, "CONTRIBUENTE-COGNOME", v(3));
  metti(t, "CONTRIBUENTE-NOME", v(4));
  metti(t, "CONTRIBUENTE-IDIRES", v(5));
  metti(t, "CONTRIBUENTE-NCIVICODIRES", v(6));
  metti(t, "CONTRIBUENTE-LDIRES", v(7));
  metti(t, "CONTRIBUENTE-PDIRES", v(8));
  metti(t, "CONTRIBUENTE-CAPDIRES", v(9));
  metti(t, "CONTRIBUENTE-NAZIONEDIRES", QStringLiteral("IT"));
  // Calling again puts these three flags back to their starting values, whatever was chosen in the
  // meantime.
  metti(t, "DTE", true);
  metti(t, "DTR", true);
  metti(t, "ANN", false);
  return salva(t, errore);
}

// Overwrites the taxpayer's identity and address and leaves the year, the progressive, the flags
// and CONTRIBUENTE-IDPAESE as they are.
bool DatiFatture::impostaContribuenteDaSoggetto(qint64 codice, QString* errore) {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME, CODFIS, PIVA, NATURA, LDIRES, PDIRES, IDIRES, CAPDIRES, "
                          "NCIVICODIRES, NAZIONEDIRES, LSEDELEG, PSEDELEG, ISEDELEG, CAPSEDELEG, NCIVICOSEDELEG, "
                          "NAZIONESEDELEG FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  // A subject that is not found also returns false, with no message set here, so the caller cannot
  // count on a text in errore.
  if (!q.open(errore) || q.eof()) return false;
  auto v = [&](int i) { return q.value(i).toString().trimmed(); };
  db::Table& t = anag_;
  if (!(t.isEmpty() ? t.append() : t.edit())) {
    if (errore) *errore = t.lastError();
    return false;
  }
  metti(t, "CONTRIBUENTE-COGNOME", v(0));
  metti(t, "CONTRIBUENTE-NOME", v(1));
  metti(t, "CONTRIBUENTE-CODFIS", v(2));
  metti(t, "CONTRIBUENTE-PIVA", v(3));
  metti(t, "CONTRIBUENTE-NATURA", v(4));
  // Columns 5 to 10 are the residence and 11 to 16 the registered office, in the same order as
  // campi below; the province is thus read from 6 or 12. A blank nature takes the registered
  // office, whereas for counterparts it takes the residence.
  const int base = v(4) == QLatin1String("PERSONA FISICA") ? 5 : 11;
  const char* campi[] = {"CONTRIBUENTE-LDIRES", "CONTRIBUENTE-PDIRES", "CONTRIBUENTE-IDIRES",
                         "CONTRIBUENTE-CAPDIRES", "CONTRIBUENTE-NCIVICODIRES", "CONTRIBUENTE-NAZIONEDIRES"};
  for (int i = 0; i < 6; ++i) metti(t, campi[i], v(base + i));
  return salva(t, errore);
}

bool DatiFatture::leggiTabellaIva(QString* errore) {
  // Emptied first, so that codes changed or deleted since the last build do not linger.
  iva_.clear();
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODICEIVA, PERCENTUALE, NATURA FROM TABELLAIVA"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const QString c = q.value(0).toString();
    // When a code is repeated, the first row read wins. The code is kept exactly as stored, spaces
    // included, and later lookups use it the same way.
    if (!iva_.contains(c)) iva_.insert(c, {q.value(1).toDouble(), q.value(2).toString().trimmed()});
  }
  return true;
}

// The building of the tree for one period: the documents read once, their lines by
// document, the counterparts made once per class; the rows written at the end.
class CaricamentoDatiFatture {
 public:
  // The tree table must be open already, because the row collector works from its definition.
  CaricamentoDatiFatture(DatiFatture& d, int anno, const QDate& inizio, const QDate& fine, bool primaNota,
                         ConteggioDatiFatture* n)
      : d_(d), primaNota_(primaNota), n_(n), righe_(d.albero_.definition()), s_(&d.dati_) {
    // Eight values in the order of the question marks in scelta(): year, four document kinds, the
    // exclusion mark, first and last day. Both queries bind this same list, so a change to the
    // condition must be made here too.
    valori_ = {anno, kParcella, kNotaCliente, kPassiva, kNotaFornitore, QStringLiteral("1"), inizio, fine};
  }
  bool esegui(QString* errore);

 private:
  // One line of a document, as the summary rows need it.
  struct Linea {
    // Filled by position from columns 1 to 6 of the query in leggiLinee(); the order of the fields
    // must follow that of the columns.
    bool inps, cassa;
    double netto, iva, detraibile;
    QString codice;
  };
  bool leggiLinee(QString* errore);
  bool leggiControparte(int classe, qint64 codice, qint64* riga, QString* errore);
  void nazioneControparte(int classe, qint64 codice, const QString& nazione, const QString& provincia);
  void documento(const db::Query& f, int classe, qint64 controparte);
  void riepilogo(qint64 fattura, const QString& codiceIva, qint64 imponibile, qint64 imposta, double aliquota,
                 const QString& natura, double detraibile);
  void riepiloghiPrimaNota(const db::Query& f);
  void riepiloghiDaLinee(const db::Query& f, qint64 id);
  // Makes a row with the fields common to the three levels. The metti() calls after it fill this
  // row until the next nuova().
  qint64 nuova(int classe, qint64 padre, int tipo) {
    const qint64 chiave = righe_.nuova();
    righe_.metti("DOCUMENTO", classe);
    righe_.metti("PADRE", padre);
    righe_.metti("TIPO", tipo);
    righe_.metti("SELECT", 1);
    return chiave;
  }

  // The period's numbered documents of the four kinds a user did not exclude.
  static QString scelta() {
    // SPESOMETRO needs its own NULL test, since in SQL a NULL compared with <> is not true and the
    // document would be lost. For purchases F.DATA is the registration date, so an invoice dated
    // in December and registered in January belongs to January.
    return QStringLiteral(
        "F.ANNO = ? AND F.TIPODOCUMENTO IN (?, ?, ?, ?) AND (F.SPESOMETRO IS NULL OR F.SPESOMETRO <> ?) AND "
        "F.DATA >= ? AND F.DATA <= ? AND F.NUMDOCUMENTO > 0");
  }

  DatiFatture& d_;
  const bool primaNota_;
  ConteggioDatiFatture* n_;
  QVariantList valori_;
  // Holds the lines of the whole period, which spares a query per document.
  QHash<qint64, QVector<Linea>> linee_;
  QHash<QPair<int, qint64>, qint64> controparti_;  // (class, subject) -> row
  // The rows are made here and written at the end in one go, keys given in order.
  RigheNuove righe_;
  // Its text is set once in esegui(); each new counterpart then binds its own code.
  db::Query s_;
  // The document in hand: its class, its row, how its VAT falls due.
  int classe_ = 0;
  // Set by documento() and read by riepilogo(), which hangs its rows from this key; documento()
  // must therefore run first.
  qint64 documento_ = 0;
  QString esigibilita_;
};

// The order within the loop matters: the counterpart's key is needed as the document's parent, and
// the document's as the parent of its summaries.
bool CaricamentoDatiFatture::esegui(QString* errore) {
  if (!leggiLinee(errore)) return false;
  db::Query f(&d_.dati_);
  f.setReadOnly(true);
  // The other methods read these columns by number, from 0 to 20, so a new one belongs at the end.
  f.setSql(QStringLiteral("SELECT F.IDUNICO, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.DATA, F.CODICECLIENTE, F.CALCOLAINPS, "
                          "F.ALIQUOTAINPS, F.CALCOLACASSA, F.ALIQUOTACASSA, F.ALIQUOTAIVACASSA, F.NUMEROFATTURAPASSIVA, "
                          "F.DATAFATTURAPASSIVA, F.IVADIFFERITA, F.REVERSECHARGE, F.IMPONIBILE_IVA, F.TOTALEIVA, "
                          "F.TOTALEIVADETRAIBILE, F.TOTALEESENTE, F.TOTALENONIMPONIBILE, F.TOTALEESCLUSO, F.SPLITPAYMENT "
                          "FROM FATTURE F WHERE ") +
           scelta() + QStringLiteral(" ORDER BY F.ANNO, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.IDUNICO"));
  for (const QVariant& v : valori_) f.addBind(v);
  if (!f.open(errore)) return false;

  s_.setReadOnly(true);
  s_.setSql(QStringLiteral("SELECT PIVA, CODFIS, NATURA, COGNOME_RAGSOC, NOME, IDIRES, NCIVICODIRES, CAPDIRES, LDIRES, "
                           "PDIRES, NAZIONEDIRES, ISEDELEG, NCIVICOSEDELEG, CAPSEDELEG, LSEDELEG, PSEDELEG, NAZIONESEDELEG "
                           "FROM SOGGETTI WHERE CODICE = ?"));
  for (; !f.eof(); f.next()) {
    const qint64 id = f.value(0).toLongLong();
    const QString tipo = f.value(1).toString();
    // The condition admits four kinds, so whatever is not one of these two is a purchase invoice
    // or a supplier's credit note.
    const bool emesso = tipo == kParcella || tipo == kNotaCliente;
    const int classe = emesso ? kEmesse : kRicevute;
    // Counts documents, including those that end up without a summary row. n_ must not be null.
    ++(emesso ? n_->emesse : n_->ricevute);
    qint64 controparte = 0;
    if (!leggiControparte(classe, f.value(4).toLongLong(), &controparte, errore)) return false;
    documento(f, classe, controparte);
    // Issued documents go by their lines even in the cash book; just its purchases are taken from
    // the totals.
    if (!emesso && primaNota_) riepiloghiPrimaNota(f);
    else riepiloghiDaLinee(f, id);
  }
  // The rows went in by SQL, past the open table, which has to be refreshed before it can show
  // them.
  if (!righe_.scrivi(d_.dati_, errore) || !d_.albero_.refresh(errore)) return false;
  d_.albero_.first();
  return true;
}

// The documents' lines, by document in the lines' order.
bool CaricamentoDatiFatture::leggiLinee(QString* errore) {
  db::Query d(&d_.dati_);
  d.setReadOnly(true);
  // The documents as a set: the lines are then read in their own primary order, unsorted.
  d.setSql(QStringLiteral("SELECT D.PARCELLA, D.CALCOLAINPS, D.CALCOLACASSA, D.COMPENSONETTO, D.TOTALEIVA, "
                          "D.PERCIVADETRAIBILE, D.CODICEIVA FROM DETTAGLI D WHERE D.PARCELLA IN (SELECT F.IDUNICO "
                          "FROM FATTURE F WHERE ") +
           scelta() + QStringLiteral(") ORDER BY D.PARCELLA, D.ORDINE, D.IDUNICO"));
  // The selection now stands inside the subquery, with the same eight parameters.
  for (const QVariant& v : valori_) d.addBind(v);
  if (!d.open(errore)) return false;
  for (; !d.eof(); d.next())
    linee_[d.value(0).toLongLong()].append({d.value(1).toBool(), d.value(2).toBool(), d.value(3).toDouble(),
                                            d.value(4).toDouble(), d.value(5).toDouble(), d.value(6).toString()});
  return true;
}

// The counterpart's row of the class, made at its first document.
bool CaricamentoDatiFatture::leggiControparte(int classe, qint64 codice, qint64* riga, QString* errore) {
  *riga = controparti_.value({classe, codice});
  // Found already. The same subject as client and as supplier has two rows, one per class.
  if (*riga) return true;
  *riga = nuova(classe, 0, kControparte);
  righe_.metti("IDSOGGETTO", codice);
  // The query may still hold the previous subject's result and its bound code.
  s_.close();
  s_.clearBinds();
  s_.addBind(codice);
  if (!s_.open(errore)) return false;
  // A code with no subject behind it keeps a row bearing just IDSOGGETTO, so its documents still
  // have a parent.
  if (!s_.eof()) {
    auto v = [&](int i) { return s_.value(i).toString().trimmed(); };
    righe_.metti("SOGGETTO-PIVA", v(0));
    righe_.metti("SOGGETTO-CODFIS", v(1));
    righe_.metti("SOGGETTO-NATURA", v(2));
    righe_.metti("SOGGETTO-COGNOME", v(3));
    righe_.metti("SOGGETTO-NOME", v(4));
    // Start of the address columns: 11 for the registered office, 5 for the residence. Province
    // and nation follow at 4 and 5 places further, that is 15 and 16, or 9 and 10.
    const int sede = v(2) == kGiuridica ? 11 : 5;
    const char* campi[] = {"SOGGETTO-IDIRES", "SOGGETTO-NCIVICODIRES", "SOGGETTO-CAPDIRES", "SOGGETTO-LDIRES",
                           "SOGGETTO-PDIRES"};
    for (int i = 0; i < 5; ++i) righe_.metti(campi[i], v(sede + i));
    nazioneControparte(classe, codice, v(sede + 5), v(sede + 4));
  }
  controparti_.insert({classe, codice}, *riga);
  return true;
}

// The counterpart's country code from the nation of its seat.
void CaricamentoDatiFatture::nazioneControparte(int classe, qint64 codice, const QString& nazione,
                                                const QString& provincia) {
  // "Italia" gives IT; a foreign name gives the code found for it; no nation with province MI
  // gives IT; no nation with province EE leaves the code empty.
  QString sigla;
  if (nazione.compare(QLatin1String("ITALIA"), Qt::CaseInsensitive) == 0) {
    sigla = QStringLiteral("IT");
  } else if (!nazione.isEmpty()) {
    // The lookup may have been replaced by an empty function, which counts as a code not found.
    sigla = d_.siglaStato_ ? d_.siglaStato_(nazione) : QString();
    if (!sigla.isEmpty()) {
      righe_.metti("SOGGETTO-RAPRIDPAESE", QStringLiteral("IT"));
      righe_.metti("SOGGETTO-STABORGNAZIONEDIRES", QStringLiteral("IT"));
    } else {
      // Kept for nazioneNonTrovata(), so that the missing code can be reported with the nation's
      // name.
      d_.nazioniMancanti_.insert({classe, codice}, nazione);
    }
  } else if (provincia != QLatin1String("EE")) {
    // An Italian seat whose nation was never typed in.
    sigla = QStringLiteral("IT");
  }
  righe_.metti("SOGGETTO-NAZIONEDIRES", sigla);
  righe_.metti("SOGGETTO-IDPAESE", sigla);
}

// The document's row under its counterpart.
void CaricamentoDatiFatture::documento(const db::Query& f, int classe, qint64 controparte) {
  const QString tipo = f.value(1).toString();
  const bool emesso = classe == kEmesse;
  classe_ = classe;
  documento_ = nuova(classe, controparte, kDocumento);
  righe_.metti("IDFATTURA", f.value(0).toLongLong());
  // TD01 for invoices, TD04 for credit notes, on both the issued and the received side.
  righe_.metti("FATTURA-TIPODOC", tipo == kParcella || tipo == kPassiva ? QStringLiteral("TD01") : QStringLiteral("TD04"));
  if (emesso) {
    righe_.metti("FATTURA-NUMDOC", QString::number(f.value(2).toLongLong()));
    righe_.metti("FATTURA-DATADOC", f.value(3).toDate());
  } else {
    // A purchase carries the supplier's own number and date; F.DATA goes to the registration date,
    // a field left unset on issued documents.
    righe_.metti("FATTURA-NUMDOC", f.value(10).toString().trimmed());
    righe_.metti("FATTURA-DATAREG", f.value(3).toDate());
    righe_.metti("FATTURA-DATADOC", f.value(11).toDate());
  }
  // Split payment: the client pays the VAT to the treasury.
  esigibilita_ = emesso && f.value(20).toBool() ? QStringLiteral("S")
                 : f.value(12).toBool()         ? QStringLiteral("D")
                                                : QStringLiteral("I");
}

// Adds a summary under the document in hand. Amounts come in cents; fattura is the document's key
// when the row comes from lines, -1 when it comes from the totals.
void CaricamentoDatiFatture::riepilogo(qint64 fattura, const QString& codiceIva, qint64 imponibile, qint64 imposta,
                                       double aliquota, const QString& natura, double detraibile) {
  nuova(classe_, documento_, kRiepilogo);
  righe_.metti("IDFATTURA", fattura);
  righe_.metti("DETTAGLIO-CODICEIVA", codiceIva);
  righe_.metti("DETTAGLIO-IMPONIBILE", euro(imponibile));
  righe_.metti("DETTAGLIO-IMPOSTA", euro(imposta));
  righe_.metti("DETTAGLIO-ALIQUOTA", aliquota);
  righe_.metti("DETTAGLIO-NATURA", natura);
  righe_.metti("DETTAGLIO-DETRAIBILE", detraibile);
  righe_.metti("DETTAGLIO-DEDUCIBILE", QString());
  righe_.metti("DETTAGLIO-ESIGIBILITA", esigibilita_);
}

// The cash book keeps no lines for purchases: the rows come from the totals.
void CaricamentoDatiFatture::riepiloghiPrimaNota(const db::Query& f) {
  const bool reverse = f.value(13).toBool();
  const qint64 imponibile = cent(f.value(14).toDouble()), imposta = cent(f.value(15).toDouble()),
               detraibile = cent(f.value(16).toDouble());
  if (imponibile > 0) {
    // The rate is not stored with the totals, so it is worked back and rounded to a whole number,
    // as VAT in cents rarely gives it exactly: 0.73 on 3.33 is 21.92, hence 22. The test above
    // keeps the divisor from being zero.
    const double aliquota = reverse ? 0 : shared::Arrotonda(0, double(imposta) * 100 / double(imponibile));
    // Without VAT nothing is deductible.
    const double perc =
        detraibile <= 0 || imposta == 0 ? 0 : shared::Arrotonda(0, double(detraibile) * 100 / double(imposta));
    // perc is the deductible part of the VAT as a whole percentage: 8.80 out of 22.00 gives 40.
    riepilogo(-1, {}, imponibile, imposta, aliquota, reverse ? QStringLiteral("N6") : QString(), perc);
  }
  // Column numbers of the exempt, non-taxable and excluded totals, each with its nature. A total
  // above zero makes a row of its own without VAT, so one purchase can have up to four summaries.
  const std::pair<int, const char*> altri[] = {{17, "N4"}, {18, "N3"}, {19, "N1"}};
  for (const auto& [i, natura] : altri)
    if (const qint64 c = cent(f.value(i).toDouble()); c > 0) riepilogo(-1, {}, c, 0, 0, QLatin1String(natura), 0);
}

// From the lines, by VAT code and deductible share, contributions included. The
// contributions' VAT is reckoned once on each row's contributions, as the document's
// own summary does, so that many small lines round as the document did.
void CaricamentoDatiFatture::riepiloghiDaLinee(const db::Query& f, qint64 id) {
  // The contributions' rates: one VAT code serves both.
  double inps = 0, ivaInps = 0, cassa = 0, ivaCassa = 0;
  // A code missing from iva_ gives rate 0, and the contributions then bear no VAT.
  const double aliquotaContributi = d_.iva_.value(f.value(9).toString()).aliquota;
  if (f.value(5).toBool()) {
    inps = f.value(6).toDouble();
    ivaInps = aliquotaContributi;
  }
  if (f.value(7).toBool()) {
    cassa = f.value(8).toDouble();
    ivaCassa = aliquotaContributi;
  }
  // Kept in the order in which the groups first appear among the lines; a document without lines
  // makes no summary.
  QVector<Riepilogo> righe;
  for (const Linea& l : linee_.value(id)) {
    double contributoInps = 0, contributoCassa = 0;
    // The second contribution is reckoned on the net plus the first. With 1000.00 net and both
    // rates at 4, the first is 40.00, the second 4 per cent of 1040.00, that is 41.60, and the
    // taxable amount becomes 1081.60.
    if (l.inps && inps > 0) contributoInps = shared::Arrotonda(2, l.netto / 100 * inps);
    if (l.cassa && cassa > 0) contributoCassa = shared::Arrotonda(2, (l.netto + contributoInps) / 100 * cassa);
    // Shares are compared in hundredths, as exact equality of doubles could split a group in two.
    auto it = std::find_if(righe.begin(), righe.end(), [&](const Riepilogo& r) {
      return r.codice == l.codice && cent(r.detraibile) == cent(l.detraibile);
    });
    if (it == righe.end()) it = righe.insert(righe.end(), Riepilogo{l.codice, l.detraibile, 0, 0, 0, 0});
    // Each contribution is already rounded to the cent on its own line, so the row's total is a
    // plain sum of cents.
    it->imponibile += cent(l.netto) + cent(contributoInps) + cent(contributoCassa);
    it->imposta += cent(l.iva);
    it->inps += cent(contributoInps);
    it->cassa += cent(contributoCassa);
  }
  const bool reverse = f.value(13).toBool();
  for (Riepilogo& r : righe) {
    // Two contributions of 0.12 at 22 per cent are taxed as 0.24, giving 0.0528 rounded once,
    // instead of 0.0264 rounded twice. This must wait until all lines are in.
    if (ivaInps > 0) r.imposta += cent(euro(r.inps) / 100 * ivaInps);
    if (ivaCassa > 0) r.imposta += cent(euro(r.cassa) / 100 * ivaCassa);
    // Rate and nature are those of the first line of each row: the nature only without VAT.
    const auto codiceIva = d_.iva_.value(r.codice);
    QString natura;
    // A row with VAT has no nature. Without VAT, reverse charge gives N6 ahead of the nature in
    // the VAT table.
    if (r.imposta == 0) natura = reverse ? QStringLiteral("N6") : codiceIva.natura;
    riepilogo(id, r.codice, r.imponibile, r.imposta, codiceIva.aliquota, natura, r.detraibile);
  }
}

// Can be repeated on the same object: the tree is remade from nothing each time, while the header
// and the anomalies stay. On failure the counts may already hold documents whose rows were not
// written.
bool DatiFatture::carica(int anno, const QDate& inizio, const QDate& fine, bool primaNota, ConteggioDatiFatture* n,
                         QString* errore) {
  CursoreOccupato cursore;
  *n = {};
  nazioniMancanti_.clear();
  // A filter or range left by whoever was browsing the old tree would otherwise outlast it.
  albero_.clearFilter();
  albero_.cancelRange();
  albero_.close();
  dati_.dropMemoryTable(kTabellaDatiFatture);
  if (!dati_.createMemoryTable(DefinizioneDatiFatture(), errore) || !albero_.open(errore)) return false;
  // Must come before the loader, which takes rates and natures from iva_.
  if (!leggiTabellaIva(errore)) return false;
  return CaricamentoDatiFatture(*this, anno, inizio, fine, primaNota, n).esegui(errore);
}

// livello runs from 1 to 3, one more than the TIPO of the tree row it speaks of.
bool DatiFatture::aggiungiAnomalia(int classe, qint64 soggetto, qint64 fattura, const QString& messaggio,
                                   const QString& codiceIva, const QString& intestazioneFattura,
                                   const QString& nominativo, int livello, int posizione) {
  db::Table& e = errori_;
  if (!e.append()) return false;
  metti(e, "DOCUMENTO", classe);
  metti(e, "IDSOGGETTO", soggetto);
  // What lies below the level is blanked: at level 2 the document and its heading are kept, the
  // position is 0 and the VAT code empty.
  metti(e, "IDFATTURA", livello >= 2 ? fattura : 0);
  metti(e, "PROG-DETTAGLIO", livello >= 3 ? posizione : 0);
  metti(e, "TIPO", livello);
  metti(e, "SOGGETTO-COGNOME", nominativo);
  metti(e, "FATTURA-INTESTAZIONE", livello >= 2 ? intestazioneFattura : QString());
  metti(e, "IVA-CODICE", livello >= 3 ? codiceIva : QString());
  metti(e, "ERRORE", messaggio);
  return e.post();
}

// The result 0 can mean a zero rate, an unknown code or a query that did not open; the caller
// cannot tell them apart.
double AliquotaCodiceIVA(db::Session& dati, const QString& codice) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT PERCENTUALE FROM TABELLAIVA WHERE CODICEIVA = ?"));
  q.addBind(codice);
  return q.open() && !q.eof() ? q.value(0).toDouble() : 0;
}

// Queries at each call, unlike the loader, which uses the codes read beforehand. An empty answer
// also covers a query that did not open.
QString NaturaCodiceIVA(db::Session& dati, const QString& codice) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NATURA FROM TABELLAIVA WHERE CODICEIVA = ?"));
  q.addBind(codice);
  return q.open() && !q.eof() ? q.value(0).toString().trimmed() : QString();
}

}  // namespace taxfiles
