/*
 * Keeps a land-parcel declaration in one memory table and turns it into a file of fixed-width
 * records. The row without TIPO holds the general data, the parcels hang under -1 and their
 * annotations, reservations, deductions and portions under each parcel. crea() has to succeed
 * before the other operations, since the constructor only binds the table name. Editing and
 * lookups by key share the cursor of t_, so a call may leave it on another row, while lists and
 * the export read through queries of their own. ScriviFileDocte takes the document key from the
 * file name, has contenutoFile build all the bytes and then saves them.
 */
#include "cadastre/DichiarazioneDocte.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/RecordFisso.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace cadastre {

namespace {

using shared::Allinea;
using shared::RecordFisso;

// What aggiungiNodo needs to know of a node kind. `parola` is both the start of the node text and
// the length to skip when the number is read back from it.
struct Genere {
  const char* parola;
  const char* limite;  // the message past the most a parcel may hold; nullptr: no limit
  // Not looked at when `limite` is null, hence the 0 of the parcels.
  int massimo;
};
// The entries stand in the order of the kind values, so kind 3 reads index 2, "Riserva". A kind
// outside 1 to 5 is clamped to the nearest entry instead of reading past the array.
const Genere& genere(int tipo) {
  static const Genere g[] = {{"Particella", nullptr, 0},
                             {"Annotazione", "Attenzione, è possibile inserire al massimo un'annotazione per particella.", 1},
                             {"Riserva", "Attenzione, è possibile inserire al massimo dieci riserve per particella.", 10},
                             {"Deduzione", "Attenzione, è possibile inserire al massimo dieci deduzioni per particella.", 10},
                             {"Porzione", "Attenzione, è possibile inserire al massimo dieci porzioni per particella.", 10}};
  return g[qBound(1, tipo, 5) - 1];
}

// Eight digits in either case, so the record keeps its width: 5 March 2024 gives 05032024, a null
// or invalid date eight zeros.
QString data(const QVariant& v) {
  const QDate d = v.toDate();
  return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}
// Null becomes empty text, not "0"; the callers pass a zero fill with the field, which then makes
// up the digits.
QString numero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// One row, every field by its SQL name.
QHash<QString, QVariant> riga(db::Session& s, const QString& tabella, qint64 chiave) {
  // Names are stored in upper case because the callers look them up that way, whatever case the
  // query reports. When the row is not found the hash stays empty, and each lookup then yields a
  // null value that reads as empty text or false.
  QHash<QString, QVariant> r;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM %1 WHERE IDUNICO = ?").arg(tabella));
  q.addBind(chiave);
  if (!q.open() || q.eof()) return r;
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) r.insert(nomi[i].toUpper(), q.value(i));
  return r;
}

}  // namespace

// General row and nodes share these columns; each row fills those of its own kind and leaves the
// others null. IDUNICO is assigned by the table and grows, and the creation order that nodi()
// promises rests on it.
db::TableDef DefinizioneVariazioneDocte() {
  db::TableDef t;
  t.name = kVariazioneDocte;
  t.fields = {{"PADRE", 'I', 0},           {"TIPO", 'I', 0},             {"ICONA", 'I', 0},
              {"IDUNICO", '+', 0},         {"CODFISTECNICO", 'A', 16},   {"MOD26A", 'L', 0},
              {"DESCRIALBERO", 'A', 30},   {"COMUNE", 'A', 50},          {"SEZIONE", 'A', 1},
              {"CODICECOMUNE", 'A', 5},    {"NUMPROTOCOLLO", 'A', 6},    {"PROTGENERALE", 'A', 6},
              {"DATAPRESENTAZIONE", 'D', 0}, {"MOTIVODENUNCIA", 'A', 50}, {"DATAVALIDITA", 'D', 0},
              {"NUMPARTICELLE", 'A', 3},   {"SUPDENUNCIA", 'L', 0},      {"SUPHA", 'I', 0},
              {"SUPA", 'I', 0},            {"SUPCA", 'I', 0},            {"COGNOMEDENUNCIANTE", 'A', 50},
              {"NOMEDENUNCIANTE", 'A', 35}, {"CODFISCDENUNCIANTE", 'A', 16}, {"QUALITAPARTICELLA", 'A', 3},
              {"FOGLIO", 'A', 7},          {"PARTICELLA", 'A', 8},       {"SUB", 'A', 5},
              {"UBICAZIONE", 'A', 50},     {"SUPHAPARTICELLA", 'I', 0},  {"SUPAPARTICELLA", 'I', 0},
              {"SUPCAPARTICELLA", 'I', 0}, {"TIPOANNOTAZIONE", 'A', 1},  {"DESCRANNOTAZIONE", 'M', 0},
              {"TIPOOPRISERVE", 'A', 1},   {"TIPORISERVE", 'I', 0},      {"TIPOOPDEDUZIONI", 'A', 1},
              {"SIMBOLODEDUZIONI", 'A', 6}, {"IDENTPORZIONE", 'A', 2},   {"SUPHAPORZIONE", 'I', 0},
              {"SUPAPORZIONE", 'I', 0},    {"SUPCAPORZIONE", 'I', 0},    {"QUALITAPORZIONE", 'A', 3}};
  t.indexes = {{QStringLiteral("Primario"), {"PADRE", "TIPO", "IDUNICO"}, true, true},
               {QStringLiteral("CodIndex"), {"IDUNICO"}, false, true},
               {QStringLiteral("TipoIndex"), {"TIPO", "IDUNICO"}, false, true}};
  return t;
}

DichiarazioneDocte::DichiarazioneDocte(db::Session& sessione) : sessione_(sessione) {
  t_.setSession(&sessione_);
  t_.setMemory(true);
  t_.setTableName(kVariazioneDocte);
}

// The table is closed before it is dropped, as t_ would otherwise still be open on it; the members
// are destroyed only after this body.
DichiarazioneDocte::~DichiarazioneDocte() {
  t_.close();
  sessione_.dropMemoryTable(kVariazioneDocte);
}

// Starts from an empty declaration: rows of an earlier call are lost. The table is opened only
// when it could be made, so `errore` comes from the step that failed.
bool DichiarazioneDocte::crea(QString* errore) {
  t_.close();
  sessione_.dropMemoryTable(kVariazioneDocte);
  return sessione_.createMemoryTable(DefinizioneVariazioneDocte(), errore) && t_.open(errore);
}

// Finds the general row by its null TIPO and makes it on first use, with the two flags set. A call
// may therefore append a row and change both the cursor and the last inserted key.
qint64 DichiarazioneDocte::rigaGenerale() {
  const QVariant k = db::scalar(sessione_, QStringLiteral("SELECT MIN(IDUNICO) FROM %1 WHERE TIPO IS NULL")
                                               .arg(sessione_.memoryTableSql(kVariazioneDocte)));
  if (!k.isNull() && k.toLongLong() > 0) return k.toLongLong();
  t_.append();
  t_.setValue(QStringLiteral("MOD26A"), true);
  t_.setValue(QStringLiteral("SUPDENUNCIA"), false);
  t_.post();
  return t_.lastInsertedKey();
}

// Leaves the cursor on the general row, so a caller that was working on a node must move back to
// it.
void DichiarazioneDocte::impostaGenerale(const QString& campo, const QVariant& valore) {
  if (!t_.moveToKey(rigaGenerale())) return;
  t_.edit();
  t_.setValue(campo, valore);
  t_.post();
}

// Not const, because asking for a value can create the row.
QVariant DichiarazioneDocte::generale(const QString& campo) {
  return t_.moveToKey(rigaGenerale()) ? t_.value(campo) : QVariant();
}

// A `padre` of 0 means under whatever parent, while -1 is a real filter and gives the roots.
// Callers rely on the order by key: the last entry is the newest sibling, and the export numbers
// parcels by position. A query that fails gives an empty list.
QList<qint64> DichiarazioneDocte::nodi(int tipo, qint64 padre) const {
  QList<qint64> r;
  db::Query q(&sessione_);
  q.setReadOnly(true);
  // The text still holds %1 here; the table name goes in below, once for both forms.
  q.setSql(padre ? QStringLiteral("SELECT IDUNICO FROM %1 WHERE TIPO = ? AND PADRE = ? ORDER BY IDUNICO")
                 : QStringLiteral("SELECT IDUNICO FROM %1 WHERE TIPO = ? ORDER BY IDUNICO"));
  q.setSql(q.sql().arg(sessione_.memoryTableSql(kVariazioneDocte)));
  q.addBind(tipo);
  if (padre) q.addBind(padre);
  if (q.open())
    for (; !q.eof(); q.next()) r << q.value(0).toLongLong();
  return r;
}

// 0 stands for a key that is not found and for the general row alike, which keeps that row out of
// the node operations. It moves the shared cursor although the method is const.
int DichiarazioneDocte::tipoDi(qint64 nodo) const {
  return t_.moveToKey(nodo) && !t_.value(QStringLiteral("TIPO")).isNull() ? t_.value(QStringLiteral("TIPO")).toInt() : 0;
}

// The parcel a node belongs to: the node itself, or the parent of a detail. It relies on the
// parcel being the lowest kind value; 0 when there is none.
qint64 DichiarazioneDocte::particellaDi(qint64 nodo) const {
  const int tipo = tipoDi(nodo);
  if (tipo == NodoParticella) return nodo;
  if (tipo > NodoParticella && t_.moveToKey(nodo)) return t_.value(QStringLiteral("PADRE")).toLongLong();
  return 0;
}

// Counts the rows again instead of adding or subtracting one, so it must run after the change has
// been posted. It ends with the cursor on the general row.
void DichiarazioneDocte::aggiornaNumeroParticelle() {
  impostaGenerale(QStringLiteral("NUMPARTICELLE"), QString::number(nodi(NodoParticella).size()));
}

// Adds a node numbered after its newest sibling and returns its key, or 0 when the limit refuses
// it or the row cannot be posted. On success the cursor stands on the new node, ready for its
// fields. For a parcel `padre` is ignored.
qint64 DichiarazioneDocte::aggiungiNodo(int tipo, qint64 padre) {
  const Genere& g = genere(tipo);
  const QString parola = QString::fromUtf8(g.parola);
  const QList<qint64> fratelli = nodi(tipo, tipo == NodoParticella ? -1 : padre);
  int numero = 1;
  if (!fratelli.isEmpty() && t_.moveToKey(fratelli.last())) {
    bool ok = false;
    // Reads the two characters after the word and its blank: for "Riserva 04" it skips 7 + 1
    // characters, reads 04 and the new node becomes "Riserva 05". Text that is no number starts
    // again from 1.
    const int n = t_.value(QStringLiteral("DESCRIALBERO")).toString().mid(parola.size() + 1, 2).remove(QLatin1Char(' ')).toInt(&ok);
    numero = ok ? n + 1 : 1;
  }
  // With "Annotazione 01" present the next number is 2, above the limit of 1, so the message
  // appears and no row is appended.
  if (g.limite && numero > g.massimo) {
    shared::MostraMessaggio(QString::fromUtf8(g.limite));
    return 0;
  }
  t_.append();
  t_.setValue(QStringLiteral("TIPO"), tipo);
  t_.setValue(QStringLiteral("ICONA"), tipo - 1);
  t_.setValue(QStringLiteral("PADRE"), tipo == NodoParticella ? -1 : padre);
  t_.setValue(QStringLiteral("DESCRIALBERO"), QString(parola + QLatin1Char(' ') + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'))));
  if (tipo == NodoAnnotazione) t_.setValue(QStringLiteral("TIPOANNOTAZIONE"), QStringLiteral("0"));
  if (!t_.post()) return 0;
  // The key is taken before the parcel count is updated, because that update can append the
  // general row and moves the cursor; the move below brings it back.
  const qint64 k = t_.lastInsertedKey();
  if (tipo == NodoParticella) aggiornaNumeroParticelle();
  t_.moveToKey(k);
  return k;
}

// Makes one parcel for each property found, skipping the others, and returns the keys in the order
// given. Texts are cut to the widths of their columns.
QList<qint64> DichiarazioneDocte::particelleDaPratica(const QList<qint64>& immobili) {
  QList<qint64> r;
  for (const qint64 id : immobili) {
    db::Query q(&sessione_);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT FOGLIO, MAPPALE, SUB, UBICAZIONE, NCIVICO FROM IMMOBILI WHERE IDUNICO = ?"));
    q.addBind(id);
    if (!q.open() || q.eof()) continue;
    auto testo = [&q](int i, int misura) { return q.value(i).toString().left(misura); };
    t_.append();
    t_.setValue(QStringLiteral("PADRE"), -1);
    t_.setValue(QStringLiteral("TIPO"), NodoParticella);
    t_.setValue(QStringLiteral("ICONA"), 0);
    t_.setValue(QStringLiteral("FOGLIO"), testo(0, 7));
    t_.setValue(QStringLiteral("PARTICELLA"), testo(1, 8));
    t_.setValue(QStringLiteral("SUB"), testo(2, 5));
    t_.setValue(QStringLiteral("UBICAZIONE"), QString(q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString()).left(50));
    // Sheet 12, parcel 345, sub 2 give "Particella 12 345 2 ". At full widths the text reaches 34
    // characters, hence the cut to the 30 of the column.
    const QString descr = QStringLiteral("Particella ") + testo(0, 7) + QLatin1Char(' ') + testo(1, 8) + QLatin1Char(' ') +
                          testo(2, 5) + QLatin1Char(' ');
    t_.setValue(QStringLiteral("DESCRIALBERO"), descr.left(30));
    if (t_.post()) r << t_.lastInsertedKey();
  }
  // Once for the whole batch, after the last post; the cursor is left on the general row.
  aggiornaNumeroParticelle();
  return r;
}

// A parcel takes its details with it. Their keys are collected in a list for each kind before
// anything is removed, so no query is open on rows being deleted. The general row has kind 0 and
// cannot be deleted here.
void DichiarazioneDocte::eliminaNodo(qint64 nodo) {
  const int tipo = tipoDi(nodo);
  if (!tipo) return;
  if (tipo == NodoParticella)
    for (int figlio = NodoAnnotazione; figlio <= NodoPorzione; ++figlio)
      for (const qint64 k : nodi(figlio, nodo))
        if (t_.moveToKey(k)) t_.remove();
  if (t_.moveToKey(nodo)) t_.remove();
  if (tipo == NodoParticella) aggiornaNumeroParticelle();
}

// Writes one header, then for each parcel its main record, a portions record if it has portions
// and an annotation record if it has annotations. Each record is 350 characters: 334 appended here
// and 16 by `fine`. A change to one width must be balanced within the same record, or all later
// fields shift.
QByteArray DichiarazioneDocte::contenutoFile(const QString& chiave) const {
  const QString tab = sessione_.memoryTableSql(kVariazioneDocte);
  // Looked up directly because this method is const and must not create the row. Without one the
  // key is 0, and the header is built from empty values.
  const QVariant kg = db::scalar(sessione_, QStringLiteral("SELECT MIN(IDUNICO) FROM %1 WHERE TIPO IS NULL").arg(tab));
  const QHash<QString, QVariant> g = riga(sessione_, tab, kg.toLongLong());
  auto gt = [&g](const char* c) { return g.value(QLatin1String(c)).toString(); };
  // A missing number stays blank, but a present one is filled with zeros: 123 becomes 000123.
  const QString protocollo =
      gt("NUMPROTOCOLLO").isEmpty() ? QString(6, QLatin1Char(' ')) : gt("NUMPROTOCOLLO").rightJustified(6, QLatin1Char('0'), true);
  const QString codice = gt("CODICECOMUNE");
  // The three-character key gains a leading zero, 123 giving 0123; an empty key gives 0000.
  const QString documento = chiave.rightJustified(4, QLatin1Char('0'), true);
  // Appends the closing 5 + 6 + 3 + 2 characters, then checks that the record is full. The check
  // is an assertion, so builds without assertions do not run it. The line end comes on top of the
  // 350.
  auto fine = [&](RecordFisso& r) {
    r.accoda(5, codice).accoda(6, protocollo).accoda(3, QStringLiteral("001")).accoda(2, QStringLiteral("00"));
    Q_ASSERT_X(r.completo(), "ScriviFileDocte", qPrintable(r.errore()));
    return r.byte() + "\r\n";
  };
  const QList<qint64> particelle = nodi(NodoParticella);
  QByteArray out;
  RecordFisso h(350);
  h.accoda(1, QStringLiteral("T")).accoda(3, QStringLiteral("001")).accoda(3, QStringLiteral("001")).accoda(1, QStringLiteral("A"));
  h.accoda(3, QStringLiteral("001")).accoda(5, QStringLiteral("00000")).accoda(1, QStringLiteral("1"));
  h.accoda(8, data(g.value(QStringLiteral("DATAPRESENTAZIONE")))).accoda(3, QString()).accoda(14, QString(14, QLatin1Char('0')));
  h.accoda(6, protocollo).accoda(1, QStringLiteral("4"));
  h.accoda(3, g.value(QStringLiteral("MOD26A")).toBool() ? QStringLiteral("26A") : QStringLiteral("26R")).accoda(1, QStringLiteral("N"));
  // Same list as the loop below, so the announced count matches the parcels written.
  h.accoda(3, QString::number(particelle.size()), Allinea::Destra, '0').accoda(21, QString(21, QLatin1Char('0')));
  h.accoda(5, numero(g.value(QStringLiteral("SUPHA"))), Allinea::Destra, '0');
  h.accoda(2, numero(g.value(QStringLiteral("SUPA"))), Allinea::Destra, '0');
  h.accoda(2, numero(g.value(QStringLiteral("SUPCA"))), Allinea::Destra, '0');
  h.accoda(8, data(g.value(QStringLiteral("DATAVALIDITA")))).accoda(1, QStringLiteral("0"));
  h.accoda(3, QStringLiteral("001")).accoda(3, QStringLiteral("001")).accoda(100, gt("MOTIVODENUNCIA"));
  h.accoda(55, gt("COGNOMEDENUNCIANTE") + QLatin1Char(' ') + gt("NOMEDENUNCIANTE")).accoda(16, gt("CODFISCDENUNCIANTE"));
  h.accoda(4, documento).accoda(10, QString(10, QLatin1Char('0'))).accoda(2, QStringLiteral("01")).accoda(2, QStringLiteral("00"));
  h.accoda(12, QString());
  h.accoda(8, gt("PROTGENERALE").isEmpty() ? QString(8, QLatin1Char(' ')) : gt("PROTGENERALE").rightJustified(8, QLatin1Char('0'), true));
  h.accoda(16, gt("CODFISTECNICO")).accoda(1, QStringLiteral("0")).accoda(7, QString());
  out += fine(h);

  int n = 0;
  for (const qint64 p : particelle) {
    ++n;
    const QHash<QString, QVariant> r = riga(sessione_, tab, p);
    auto pt = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    const QList<qint64> annotazioni = nodi(NodoAnnotazione, p), riserve = nodi(NodoRiserva, p),
                        deduzioni = nodi(NodoDeduzione, p), porzioni = nodi(NodoPorzione, p);
    // The number is the position in the list, not the one in the node text, so it runs from 001
    // without gaps even after deletions.
    const QString ordinale = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    auto si = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    RecordFisso c(350);
    c.accoda(7, QStringLiteral("T001001")).accoda(1, QStringLiteral("P")).accoda(3, ordinale).accoda(5, QStringLiteral("00000"));
    // One flag for each kind of detail, with deductions ahead of reservations, unlike the order of
    // the node kinds.
    c.accoda(1, QStringLiteral("A")).accoda(1, si(!annotazioni.isEmpty())).accoda(1, si(!deduzioni.isEmpty()));
    c.accoda(1, si(!riserve.isEmpty())).accoda(1, si(!porzioni.isEmpty())).accoda(3, QString()).accoda(1, QStringLiteral("V"));
    c.accoda(2, QString()).accoda(5, pt("FOGLIO")).accoda(5, pt("PARTICELLA")).accoda(4, QStringLiteral("0000"));
    c.accoda(4, pt("SUB")).accoda(50, pt("UBICAZIONE")).accoda(64, QString());
    c.accoda(3, pt("QUALITAPARTICELLA"), Allinea::Destra, '0').accoda(1, QString()).accoda(2, QStringLiteral("00"));
    c.accoda(1, QStringLiteral("P")).accoda(4, QStringLiteral("0000"));
    c.accoda(5, numero(r.value(QStringLiteral("SUPHAPARTICELLA"))), Allinea::Destra, '0');
    c.accoda(2, numero(r.value(QStringLiteral("SUPAPARTICELLA"))), Allinea::Destra, '0');
    c.accoda(2, numero(r.value(QStringLiteral("SUPCAPARTICELLA"))), Allinea::Destra, '0').accoda(1, QStringLiteral("0"));
    // Ten slots of 2 characters are written whatever the number of reservations; the empty ones
    // hold the place, so the deductions start at the same position.
    for (int i = 0; i < 10; ++i) {
      if (i >= riserve.size()) {
        c.accoda(2, QString());
        continue;
      }
      const QHash<QString, QVariant> x = riga(sessione_, tab, riserve[i]);
      c.accoda(1, x.value(QStringLiteral("TIPOOPRISERVE")).toString());
      c.accoda(1, x.value(QStringLiteral("TIPORISERVE")).isNull() ? QStringLiteral("0") : x.value(QStringLiteral("TIPORISERVE")).toString());
    }
    // The same scheme with slots of 1 + 6 characters, 70 in all.
    for (int i = 0; i < 10; ++i) {
      if (i >= deduzioni.size()) {
        c.accoda(7, QString());
        continue;
      }
      const QHash<QString, QVariant> x = riga(sessione_, tab, deduzioni[i]);
      c.accoda(1, x.value(QStringLiteral("TIPOOPDEDUZIONI")).toString());
      c.accoda(6, x.value(QStringLiteral("SIMBOLODEDUZIONI")).toString(), Allinea::Destra);
    }
    c.accoda(2, QString()).accoda(4, documento).accoda(58, QString());
    out += fine(c);
    if (!porzioni.isEmpty()) {
      RecordFisso b(350);
      b.accoda(8, QStringLiteral("T001001P")).accoda(3, ordinale).accoda(2, QStringLiteral("03")).accoda(3, QStringLiteral("001"));
      b.accoda(1, QStringLiteral("B"));
      // Ten slots of 16 characters. Past the last portion `x` is empty, so the numeric fields of
      // unused slots still go through the zero fill.
      for (int i = 0; i < 10; ++i) {
        QHash<QString, QVariant> x;
        if (i < porzioni.size()) x = riga(sessione_, tab, porzioni[i]);
        b.accoda(2, x.value(QStringLiteral("IDENTPORZIONE")).toString());
        b.accoda(5, numero(x.value(QStringLiteral("SUPHAPORZIONE"))), Allinea::Destra, '0');
        b.accoda(2, numero(x.value(QStringLiteral("SUPAPORZIONE"))), Allinea::Destra, '0');
        b.accoda(2, numero(x.value(QStringLiteral("SUPCAPORZIONE"))), Allinea::Destra, '0');
        b.accoda(3, x.value(QStringLiteral("QUALITAPORZIONE")).toString(), Allinea::Destra, '0').accoda(2, QString());
      }
      // One P for each portion, so three portions give PPP; the field has room for ten.
      b.accoda(10, QString(int(porzioni.size()), QLatin1Char('P'))).accoda(85, QString()).accoda(4, documento).accoda(58, QString());
      out += fine(b);
    }
    if (!annotazioni.isEmpty()) {
      // One annotation per parcel is written, the oldest.
      const QHash<QString, QVariant> x = riga(sessione_, tab, annotazioni.first());
      QString testo = x.value(QStringLiteral("DESCRANNOTAZIONE")).toString();
      // The record holds one line: the memo's line breaks become blanks.
      testo.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
      // An annotation node left without text still gets a record, with this standard wording.
      if (testo.isEmpty()) testo = QStringLiteral("VARIAZIONE DI QUALITÀ SU DICHIARAZIONE DI PARTE");
      RecordFisso a(350);
      a.accoda(8, QStringLiteral("T001001P")).accoda(3, ordinale).accoda(2, QStringLiteral("09")).accoda(3, QStringLiteral("001"));
      a.accoda(1, QStringLiteral("9")).accoda(250, testo).accoda(2, QString());
      a.accoda(1, x.value(QStringLiteral("TIPOANNOTAZIONE")).toString()).accoda(2, QString()).accoda(4, documento).accoda(58, QString());
      out += fine(a);
    }
  }
  return out;
}

// Takes the three characters before the last four, which suits an extension of a dot and three
// letters: "abc123.dat" gives 123. The folder does not count, and a name shorter than 7 characters
// gives an empty key.
QString ChiaveDocumentoDocte(const QString& nomeFile) {
  const QString nome = QFileInfo(nomeFile).fileName();
  return nome.size() >= 7 ? nome.mid(nome.size() - 7, 3) : QString();
}

// An existing file is replaced only when `sovrascrivi` is given and agrees. A refusal returns
// false without a message, a write error returns false after showing one.
bool ScriviFileDocte(const DichiarazioneDocte& d, const QString& nomeFile,
                     const std::function<bool(const QString& file)>& sovrascrivi) {
  if (QFileInfo::exists(nomeFile) && !(sovrascrivi && sovrascrivi(nomeFile))) return false;
  const QByteArray contenuto = d.contenutoFile(ChiaveDocumentoDocte(nomeFile));
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
  // write leaves the earlier file as it was.
  QSaveFile f(nomeFile);
  if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size() || !f.commit()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."), f.errorString());
    return false;
  }
  return true;
}

}  // namespace cadastre
