/*
 * Carries one-record tables between a calculator and its caller with SQL on the system session. A
 * read turns the first row into a map keyed by upper-case field name; a replacement deletes all
 * rows and inserts one inside a transaction. PreparaScambio has to run on the session before the
 * routines that name these tables, because on SQLite an unqualified name reaches the file's own
 * table until a temporary one exists. The scratch record is edited through the caller's open
 * db::Table, which is posted once per operation.
 */
#include "tariffs/Scambio.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QRegularExpression>

namespace tariffs {

namespace {

// Both bounds are included: "NUM", 1, 3 appends NUM1, NUM2 and NUM3.
void gruppo(QStringList* l, const char* nome, int da, int a) {
  for (int i = da; i <= a; ++i) l->append(QString::fromLatin1(nome) + QString::number(i));
}

// A failed open and an empty table both come back as an empty record.
Record leggiUnico(db::Session& s, const QString& tabella) {
  Record r;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT * FROM ") + tabella);
  if (!q.open() || q.eof()) return r;
  const QStringList nomi = q.fieldNames();
  // QVariantMap keys are case sensitive, so names are raised to upper case here to match the ones
  // CampiInsiemeBreve builds.
  for (int i = 0; i < nomi.size(); ++i) r.insert(nomi.at(i).toUpper(), q.value(i));
  return r;
}

// The table's one record replaced by `valori`, each value under a field the table has.
bool sostituisciUnico(db::Session& s, const QString& tabella, const Record& valori, QString* errore) {
  db::Transaction t(s, QStringLiteral("scrittura di ") + tabella);
  QStringList presenti;
  {
    // The select is opened for the column names alone, and the query leaves scope before the table
    // is rewritten.
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT * FROM ") + tabella);
    if (!q.open(errore)) return false;
    for (const QString& n : q.fieldNames()) presenti << n.toUpper();
  }
  if (!s.execute(QStringLiteral("DELETE FROM ") + tabella, {}, errore)) return false;
  QStringList campi, segni;
  QVariantList v;
  for (auto i = valori.cbegin(); i != valori.cend(); ++i) {
    // A key without a matching column would make the whole INSERT fail, so it is dropped.
    if (!presenti.contains(i.key().toUpper())) continue;
    campi << db::nomeSql(i.key());
    segni << QStringLiteral("?");
    v << i.value();
  }
  // When no key matches a column the insert is skipped and the commit leaves the table empty.
  if (!campi.isEmpty() &&
      !s.execute(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + campi.join(QStringLiteral(", ")) +
                     QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')'),
                 v, errore))
    return false;
  return t.commit(errore);
}

}  // namespace

// Gives 32 names, or 40 with `templ`. PulisciInput and RipristinaCalcolo both walk the default
// list, so a field added here is cleared and restored too.
QStringList CampiInsiemeBreve(bool templ) {
  QStringList l;
  gruppo(&l, "DESCRIZIONE", 1, 3);
  gruppo(&l, "NUM", 1, 3);
  gruppo(&l, "IMPORTO", 1, 3);
  gruppo(&l, "PERC", 1, 3);
  gruppo(&l, "LOGIC", 1, 20);
  if (templ) gruppo(&l, "TEMPL", 1, 8);
  return l;
}

QString ComponiDescrizione(const QStringList& descrizioni, const QString& calcoli, bool conCalcoli) {
  // The first description is kept even when empty: "", "B" gives a line break followed by B. An
  // empty list starts from an empty text.
  QString d = descrizioni.value(0);
  for (int i = 1; i < descrizioni.size(); ++i)
    if (!descrizioni.at(i).isEmpty()) d += QLatin1Char('\n') + descrizioni.at(i);
  if (conCalcoli && !calcoli.isEmpty()) d += QLatin1Char('\n') + calcoli;
  return d;
}

bool PreparaScambio(db::Session& sistema, QString* errore) {
  if (sistema.engine() != db::Engine::SQLite) return true;
  for (const char* nome : {"TARIFFARIOTEMP", "RISULTATI", "RITORNATARIFFA"}) {
    const QString t = QLatin1String(nome);
    // A copy already made in this session is skipped, so its record survives a second call.
    if (db::scalar(sistema, QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND upper(name) = ?"), {t})
            .toInt() > 0)
      continue;
    // The factory layout as the file declares it, made temporary.
    const QString sql =
        db::scalar(sistema, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND upper(name) = ?"), {t}).toString();
    static const QRegularExpression testa(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(testa)) {
      if (errore) *errore = QStringLiteral("La tabella di scambio %1 manca dalle tabelle di sistema.").arg(t);
      return false;
    }
    // Just the head of the stored CREATE statement changes; the name and columns stay as declared.
    // The copy starts without rows.
    if (!sistema.execute(QString(sql).replace(testa, QStringLiteral("CREATE TEMP TABLE ")), {}, errore)) return false;
  }
  return true;
}

Record LeggiRisultati(db::Session& sistema) { return leggiUnico(sistema, QStringLiteral("RISULTATI")); }

bool ScriviRisultati(db::Session& sistema, const Record& valori, QString* errore) {
  return sostituisciUnico(sistema, QStringLiteral("RISULTATI"), valori, errore);
}

bool ScriviRitorno(db::Session& sistema, const Record& valori, QString* errore) {
  return sostituisciUnico(sistema, QStringLiteral("RITORNATARIFFA"), valori, errore);
}

bool SvuotaRisultati(db::Session& sistema, QString* errore) {
  return sistema.execute(QStringLiteral("DELETE FROM RISULTATI"), {}, errore);
}

bool PreparaTemporaneo(db::Session& sistema, bool nuovo, QString* errore) {
  // Once emptied for a new calculation, the table counts 0 rows below and gets its blank record.
  if (nuovo && !sistema.execute(QStringLiteral("DELETE FROM TARIFFARIOTEMP"), {}, errore)) return false;
  if (db::scalar(sistema, QStringLiteral("SELECT COUNT(*) FROM TARIFFARIOTEMP")).toInt() > 0) return true;
  return sistema.execute(QStringLiteral("INSERT INTO TARIFFARIOTEMP (DESCRIZIONE1) VALUES (?)"), {QString()}, errore);
}

bool PulisciInput(db::Table& t) {
  if (!t.isActive() || t.isEmpty()) return false;
  t.edit();
  for (const QString& c : CampiInsiemeBreve()) {
    if (c.startsWith(QLatin1String("DESCRIZIONE")))
      t.setValue(c, QString());
    else if (c.startsWith(QLatin1String("LOGIC")))
      t.setValue(c, false);
    else
      t.setValue(c, 0.0);
  }
  return t.post();
}

bool RipristinaCalcolo(db::Session& sistema, db::Table& t, Record* restituito) {
  const Record r = leggiUnico(sistema, QStringLiteral("RITORNATARIFFA"));
  // Handed over before the table is checked, so the caller has the stored record even when false
  // is returned.
  if (restituito) *restituito = r;
  if (!t.isActive() || t.isEmpty()) return false;
  t.edit();
  // A field the record lacks yields an invalid QVariant, which replaces the earlier input instead
  // of leaving it in place.
  for (const QString& c : CampiInsiemeBreve()) t.setValue(c, r.value(c));
  return t.post();
}

}  // namespace tariffs
