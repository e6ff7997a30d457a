/*
 * Reads and writes archive tables for the upgrade steps, through the session each caller passes
 * in. Selections go through leggi, on which valore, riscriviTesti and discendenti build; writes
 * hand their statement straight to the session, except inserisci, which runs its own query so that
 * it can fetch the new key. Failure comes back as false, and what ran before the failing statement
 * is left for the caller's transaction to settle. Values travel as bound parameters, while table
 * and field names received as arguments pass through db::nomeSql, because SQL cannot bind a name.
 */
#include "archive/PassiComuni.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QSet>

namespace archive::passi {

// Rows are appended to righe, which is not cleared first: a caller that reuses the container keeps
// the old rows in front.
bool leggi(db::Session& s, const QString& sql, const QVariantList& parametri, Righe* righe, QString* errore) {
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& p : parametri) q.addBind(p);
  if (!q.open(errore)) return false;
  const int n = q.fieldNames().size();
  // The query already stands on the first row after open, so the end is tested before reading; an
  // empty selection adds nothing and still succeeds.
  for (; !q.eof(); q.next()) {
    QVariantList r;
    r.reserve(n);
    for (int i = 0; i < n; ++i) r.append(q.value(i));
    righe->append(r);
  }
  q.close();
  return true;
}

// A NULL in the first column and a missing row both give a null value; only trovato tells them
// apart. When the statement fails, v and trovato keep what they held.
bool valore(db::Session& s, const QString& sql, const QVariantList& parametri, QVariant* v, QString* errore,
            bool* trovato) {
  Righe r;
  if (!leggi(s, sql, parametri, &r, errore)) return false;
  if (trovato) *trovato = !r.isEmpty();
  *v = r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
  return true;
}

bool esegui(db::Session& s, const QString& sql, const QVariantList& parametri, QString* errore) {
  return s.execute(sql, parametri, errore);
}

bool eseguiTutte(db::Session& s, const QVector<QPair<QString, QVariantList>>& istruzioni, QString* errore) {
  for (const auto& [sql, parametri] : istruzioni)
    if (!s.execute(sql, parametri, errore)) return false;
  return true;
}

// Names and values are matched by position, so campi and valori need the same length and order.
bool inserisci(db::Session& s, const QString& tabella, const QStringList& campi, const QVariantList& valori,
               QString* errore, qint64* chiave) {
  QStringList nomi, segnaposto;
  for (const QString& c : campi) {
    nomi.append(db::nomeSql(c));
    segnaposto.append(QStringLiteral("?"));
  }
  QString sql = QStringLiteral("INSERT INTO ") + db::nomeSql(tabella) + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
  // The key is asked for only when the caller wants it, so tables without an IDUNICO field can be
  // filled too.
  if (chiave) sql += QStringLiteral(" RETURNING IDUNICO");
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return false;
  if (chiave) *chiave = q.lastInsertId().toLongLong();
  return true;
}

// A table that cannot be described counts as one without the field, and no error text is given.
bool haCampo(db::Session& s, const QString& tabella, const QString& campo) {
  db::TableDef def;
  return s.describeTable(tabella, &def) && def.field(campo) != nullptr;
}

bool aggiungiCampi(db::Session& s, const QString& tabella, const QVector<db::FieldDef>& campi, QString* errore) {
  db::TableDef def;
  if (!s.describeTable(tabella, &def, errore)) return false;
  for (const db::FieldDef& f : campi) {
    // Fields already there are skipped with their present type, so running the step again is
    // harmless and a differing definition is not corrected.
    if (def.field(f.name)) continue;
    if (!s.execute(QStringLiteral("ALTER TABLE ") + db::nomeSql(tabella) + QStringLiteral(" ADD COLUMN ") +
                       db::nomeSql(f.name) + QLatin1Char(' ') + s.dialect().columnType(f),
                   {}, errore))
      return false;
  }
  return true;
}

bool allargaCampoTesto(db::Session& s, const QString& tabella, const QString& campo, int lunghezza, QString* errore) {
  // SQLite keeps no declared length: only the server changes the column.
  if (s.engine() == db::Engine::SQLite || !haCampo(s, tabella, campo)) return true;
  // A missing table or field has already returned as success above, so a step may name fields that
  // some archives lack.
  return s.execute(QStringLiteral("ALTER TABLE ") + db::nomeSql(tabella) + QStringLiteral(" ALTER COLUMN ") +
                       db::nomeSql(campo) + QStringLiteral(" TYPE ") +
                       s.dialect().columnType(db::FieldDef{campo, QLatin1Char('A'), lunghezza}),
                   {}, errore);
}

QStringList tabelleLayout(db::Session& s) {
  QStringList l;
  for (const QString& t : s.tables())
    if (t.startsWith(QLatin1Char('_'))) l.append(t);
  return l;
}

QString nomeTabellaLayout(const QString& nomeLayout) { return db::nomeSql(nomeLayout); }

bool riscriviTesti(db::Session& s, const QString& tabella, const QString& campo,
                   const std::function<QString(const QString&)>& cambia, QString* errore) {
  const QString t = db::nomeSql(tabella), c = db::nomeSql(campo);
  Righe r;
  if (!leggi(s, QStringLiteral("SELECT DISTINCT ") + c + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ") + c +
                    QStringLiteral(" IS NOT NULL"),
             {}, &r, errore))
    return false;
  // The distinct texts were read in full before the first UPDATE, so the writes do not disturb the
  // reading. Each UPDATE moves all the rows that hold the old text at once.
  for (const QVariantList& riga : std::as_const(r)) {
    const QString vecchio = riga.value(0).toString();
    const QString nuovo = cambia(vecchio);
    if (nuovo != vecchio &&
        !s.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + c + QStringLiteral(" = ? WHERE ") + c +
                       QStringLiteral(" = ?"),
                   {nuovo, vecchio}, errore))
      return false;
  }
  return true;
}

bool esisteVariabile(db::Session& s, const QString& nome, bool* esiste, QString* errore) {
  QVariant n;
  if (!valore(s, QStringLiteral("SELECT COUNT(*) FROM VARIABILI WHERE NOME = ?"), {nome}, &n, errore)) return false;
  *esiste = n.toLongLong() > 0;
  return true;
}

// A name already present is a success and its row stays as it is; inserita is the way to learn
// whether a row was really added.
bool inserisciVariabile(db::Session& s, const Variabile& v, QString* errore, bool* inserita) {
  bool esiste = false;
  if (inserita) *inserita = false;
  if (!esisteVariabile(s, v.nome, &esiste, errore)) return false;
  if (esiste) return true;
  if (!inserisci(s, QStringLiteral("VARIABILI"),
                 {QStringLiteral("CATEGORIA"), QStringLiteral("NOME"), QStringLiteral("VALORE"), QStringLiteral("CHIEDIVALORE"),
                  QStringLiteral("BOLD"), QStringLiteral("ITALICO"), QStringLiteral("SOTTOLINEATO"),
                  QStringLiteral("DATAESTESA"), QStringLiteral("COLORE")},
                 {v.categoria, v.nome, v.valore, false, v.grassetto, false, false, false, 0}, errore))
    return false;
  if (inserita) *inserita = true;
  return true;
}

// Pairs run one after the other on the same field, so their order matters. With 1 → 2 followed by
// 2 → 3, rows that held 1 end at 3; listing 2 → 3 first keeps the two groups apart.
bool rinumera(db::Session& s, const QString& tabella, const QString& campo, const Coppie& coppie, QString* errore,
              const QString& condizione, const QVariantList& parametriCondizione) {
  const QString c = db::nomeSql(campo);
  // The brackets keep an OR inside condizione from widening the match on the old code. Its
  // parameters come last in the text, hence after nuovo and vecchio in the binding below.
  const QString sql = QStringLiteral("UPDATE ") + db::nomeSql(tabella) + QStringLiteral(" SET ") + c +
                      QStringLiteral(" = ? WHERE ") + c + QStringLiteral(" = ?") +
                      (condizione.isEmpty() ? QString() : QStringLiteral(" AND (") + condizione + QLatin1Char(')'));
  for (const auto& [vecchio, nuovo] : coppie)
    if (!s.execute(sql, QVariantList{nuovo, vecchio} + parametriCondizione, errore)) return false;
  return true;
}

Coppie coppie(const char* elenco) {
  Coppie out;
  for (const QString& voce : QString::fromUtf8(elenco).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList due = voce.split(QStringLiteral("→"));
    // An entry without exactly one arrow is dropped silently. "A → B, C" gives the single pair A,
    // B.
    if (due.size() == 2) out.append({due.at(0).trimmed(), due.at(1).trimmed()});
  }
  return out;
}

bool discendenti(db::Session& s, const QString& tabella, qint64 nodo, QVector<qint64>* chiavi, QString* errore) {
  QSet<qint64> visti;
  std::function<bool(qint64)> visita = [&](qint64 n) {
    if (visti.contains(n)) return true;  // a loop in damaged data stops here
    visti.insert(n);
    // The key is added before its children are read, which puts a parent ahead of its descendants;
    // a caller that must delete children first has to walk the list backwards.
    chiavi->append(n);
    Righe figli;
    if (!leggi(s, QStringLiteral("SELECT IDUNICO FROM ") + db::nomeSql(tabella) +
                      QStringLiteral(" WHERE PADRE = ? ORDER BY ORDINE, IDUNICO"),
               {n}, &figli, errore))
      return false;
    for (const QVariantList& f : std::as_const(figli))
      if (!visita(f.value(0).toLongLong())) return false;
    return true;
  };
  return visita(nodo);
}

bool aggiungiAliquotaIva(db::Session& s, const QString& codice, const QStringList& fonti, QString* errore) {
  QVariant n;
  if (!valore(s, QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = ?"), {codice}, &n, errore)) return false;
  if (n.toInt() > 0) return true;
  // Stays false when none of fonti is in the table. The search stops at the first code found, even
  // if its flag is false.
  bool forfettone = false;
  for (const QString& f : fonti) {
    QVariant v;
    bool trovato = false;
    if (!valore(s, QStringLiteral("SELECT FORFETTONE FROM TABELLAIVA WHERE CODICEIVA = ?"), {f}, &v, errore, &trovato))
      return false;
    if (trovato) {
      forfettone = v.toBool();
      break;
    }
  }
  // Description and percentage both come from the code: "21" gives "21%" and 21.0. A code that is
  // not a number would store 0 as its percentage.
  return inserisci(s, QStringLiteral("TABELLAIVA"),
                   {QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONECODICE"), QStringLiteral("PERCENTUALE"),
                    QStringLiteral("RITACCONTO"), QStringLiteral("CONTRIBUTOINPS"), QStringLiteral("CASSAPREVIDENZA"),
                    QStringLiteral("FORFETTONE")},
                   {codice, QString(codice + QLatin1Char('%')), codice.toDouble(), true, true, true, forfettone}, errore);
}

// The fund's rate is overwritten whatever it was, since the condition looks at ALIQUOTAIVA alone.
bool portaAliquotaIva(db::Session& s, const QString& da, const QString& a, QString* errore) {
  return s.execute(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVA = ?, ALIQUOTAIVACASSA = ? WHERE ALIQUOTAIVA = ?"), {a, a, da},
                   errore);
}

namespace {
// One value for the whole process, built at first use. cartellaFile returns a reference to it, so
// a later impostaCartellaFile also changes what earlier holders of that reference see.
QString& cartellaCorrente() {
  static QString c;
  return c;
}
}  // namespace

const QString& cartellaFile() { return cartellaCorrente(); }
void impostaCartellaFile(const QString& cartella) { cartellaCorrente() = cartella; }

}  // namespace archive::passi
