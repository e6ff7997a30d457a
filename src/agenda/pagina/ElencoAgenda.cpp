#include "agenda/pagina/ElencoAgenda.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"

#include <QStringList>
#include <QTime>

namespace agenda {

namespace {

// Collects the conditions of a WHERE together with their values. Both lists grow in the same call,
// so the values stay in the order of the question marks; with no condition the clause is empty and
// the statement takes every row.
struct Condizioni {
  QStringList testi;
  QVariantList valori;
  void aggiungi(const QString& t, const QVariantList& v = {}) {
    testi << t;
    valori << v;
  }
  QString where() const { return testi.isEmpty() ? QString() : QStringLiteral(" WHERE ") + testi.join(QStringLiteral(" AND ")); }
};

// The code of the user with that login; invalid when none.
QVariant codiceUtente(db::Session& s, const QString& login) {
  // The login is compared without regard to case, and only a subject marked "SI" in UTENTI counts.
  return db::scalar(s, QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE UPPER(LOGIN) = UPPER(?) AND UTENTI = ?"),
                    {login, QStringLiteral("SI")});
}

bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore) {
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  return q.exec(errore);
}

}  // namespace

QString CampoOrdineColonna(const QString& campoColonna) {
  return campoColonna.compare(QLatin1String("MESSAGE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CAPTION")
                                                                                   : campoColonna.toUpper();
}

void ClicIntestazione(OrdineElenco& ordine, const QString& campoColonna) {
  const QString campo = CampoOrdineColonna(campoColonna);
  // From the starting order, START descending, a click on START gives ascending and the next one
  // descending again. A click on another field starts at descending, whatever the direction was.
  ordine.discendente = !(campo == ordine.campo && ordine.discendente);
  ordine.campo = campo;
}

bool CostruisciElenco(db::Session& s, const FiltroElenco& f, const OrdineElenco& ordine, const QVariant& utenteCorrente,
                      QString* errore) {
  const QString nome = QLatin1String(TabellaElenco);
  db::TableDef scheduler;
  if (!s.describeTable(QStringLiteral("SCHEDULER"), &scheduler, errore)) return false;
  db::TableDef def;
  def.name = nome;
  QStringList colonne;
  for (db::FieldDef c : scheduler.fields) {
    // The list supplies its own ID values, negative ones included, so a '+' field is declared as a
    // plain 'I' field here.
    if (c.type == QLatin1Char('+')) c.type = QLatin1Char('I');
    def.fields.append(c);
    // Gathered before the four extra fields are added, so the same column list serves both sides
    // of the INSERT ... SELECT.
    colonne << db::nomeSql(c.name);
  }
  def.fields.append({QStringLiteral("ISSCHEDULERFIELD"), QLatin1Char('L'), 0});
  def.fields.append({QStringLiteral("TRUEID"), QLatin1Char('I'), 0});
  def.fields.append({QStringLiteral("UTENTE"), QLatin1Char('A'), 30});
  def.fields.append({QStringLiteral("DATASCADENZA"), QLatin1Char('D'), 0});
  // The check is made against SCHEDULER, not against the list: a field that SCHEDULER lacks falls
  // back to START.
  const QString campoOrdine = scheduler.field(ordine.campo) ? ordine.campo : QStringLiteral("START");
  db::IndexDef indice;
  indice.name = QLatin1String(IndiceElenco);
  // Several entries can share a start, and the primary index must be unique, so ID is added as the
  // second key. When ID itself is the order, it must not be named twice.
  indice.fields = QStringList{campoOrdine, QStringLiteral("ID")};
  if (campoOrdine == QLatin1String("ID")) indice.fields = QStringList{QStringLiteral("ID")};
  indice.primary = indice.unique = true;
  indice.descending = ordine.discendente;
  indice.descendingFields = {campoOrdine};
  def.indexes = {indice};
  s.dropMemoryTable(nome);
  if (!s.createMemoryTable(def, errore)) return false;
  const QString mem = s.memoryTableSql(nome);
  const QString vero = s.dialect().boolLiteral(true), falso = s.dialect().boolLiteral(false);

  // Events.
  Condizioni c;
  const QDate dalla = shared::VerificaData(f.dallaData) ? shared::LeggiData(f.dallaData) : QDate();
  const QDate alla = shared::VerificaData(f.allaData) ? shared::LeggiData(f.allaData) : QDate();
  // The lower bound tests START and the upper one FINISH, the last day included up to 23:59:59. An
  // event that begins inside the range but ends after it is therefore left out.
  if (dalla.isValid()) c.aggiungi(QStringLiteral("START >= ?"), {QDateTime(dalla, QTime(0, 0))});
  if (alla.isValid()) c.aggiungi(QStringLiteral("FINISH <= ?"), {QDateTime(alla, QTime(23, 59, 59))});
  if (!f.luogo.isEmpty()) c.aggiungi(QStringLiteral("UPPER(LOCATION) = UPPER(?)"), {f.luogo});
  if (!f.categoria.isEmpty()) c.aggiungi(QStringLiteral("UPPER(CATEGORIA) = UPPER(?)"), {f.categoria});
  const QString nonPrivato = QStringLiteral("(PRIVATE IS NULL OR PRIVATE = %1)").arg(falso);
  const bool tutti = f.utente.isEmpty() || f.utente.compare(QLatin1String("TUTTI"), Qt::CaseInsensitive) == 0;
  const QVariant codice = tutti ? QVariant() : codiceUtente(s, f.utente);
  // A login no longer among the users lists what "TUTTI" lists.
  if (!codice.isValid() || codice.isNull()) {
    // In the list of everyone, the current user's entries appear whether private or not, and those
    // of the others only when not private. An unset PRIVATE counts as not private.
    c.aggiungi(QStringLiteral("(RESOURCEID = ? OR %1)").arg(nonPrivato), {utenteCorrente});
  } else {
    c.aggiungi(QStringLiteral("RESOURCEID = ?"), {codice});
    // Users who list themselves see their private events; for another user those are filtered out.
    if (codice.toLongLong() != utenteCorrente.toLongLong()) c.aggiungi(nonPrivato);
  }
  if (!f.terminati) c.aggiungi(QStringLiteral("(DONE IS NULL OR DONE = %1)").arg(falso));
  // `colonne` fills both column lists, and TRUEID takes the event's own ID. UTENTE stays empty
  // until the completion pass.
  if (!esegui(s,
              QStringLiteral("INSERT INTO %1 (%2, ISSCHEDULERFIELD, TRUEID, UTENTE, DATASCADENZA) SELECT %2, %3, ID, '', "
                             "CAST(NULL AS DATE) FROM SCHEDULER")
                      .arg(mem, colonne.join(QStringLiteral(", ")), vero) +
                  c.where(),
              c.valori, errore))
    return false;

  // To-do items: the category, the user and the done state apply.
  if (f.todo) {
    Condizioni t;
    if (!f.categoria.isEmpty()) t.aggiungi(QStringLiteral("UPPER(CATEGORIA) = UPPER(?)"), {f.categoria});
    // With no single user chosen there is no condition on the owner, so the to-do items of every
    // user are listed.
    if (codice.isValid() && !codice.isNull()) t.aggiungi(QStringLiteral("IDUTENTE = ?"), {codice});
    if (!f.terminati) t.aggiungi(QStringLiteral("(DONE IS NULL OR DONE = %1)").arg(falso));
    // To-do item 15 enters as -15 in both ID and TRUEID, which keeps it apart from event 15 in the
    // unique index. START, FINISH and CAPTION are not supplied, so these rows have none when the
    // completion pass begins.
    if (!esegui(s,
                QStringLiteral("INSERT INTO %1 (ID, MESSAGE, DONE, CATEGORIA, TIPOLINK, IDLINK, ISSCHEDULERFIELD, TRUEID, "
                               "RESOURCEID, DATASCADENZA, UTENTE) SELECT -IDUNICO, DESCRIZIONE, COALESCE(DONE, %2), CATEGORIA, "
                               "TIPOLINK, IDLINK, %2, -IDUNICO, IDUTENTE, DATASCADENZA, '' FROM TODOLIST")
                        .arg(mem, falso) +
                    t.where(),
                t.valori, errore))
      return false;
  }

  // The completion pass: the owner's login, the caption on the description's first
  // line, the finish of a whole-day event shown as its start.
  // Empty texts rather than Nulls: both engines then put them first in ascending order.
  return esegui(s,
                QStringLiteral("UPDATE %1 SET CAPTION = COALESCE(CAPTION, ''), LOCATION = COALESCE(LOCATION, ''), "
                               "CATEGORIA = COALESCE(CATEGORIA, '')")
                    .arg(mem),
                {}, errore) &&
         esegui(s,
                QStringLiteral("UPDATE %1 SET UTENTE = (SELECT UPPER(U.LOGIN) FROM SOGGETTI U WHERE U.CODICE = RESOURCEID)")
                    .arg(mem),
                {}, errore) &&
         esegui(s,
                QStringLiteral("UPDATE %1 SET MESSAGE = CAPTION || ? || COALESCE(MESSAGE, '') WHERE ISSCHEDULERFIELD = %2 "
                               "AND CAPTION IS NOT NULL AND CAPTION <> ''")
                    .arg(mem, vero),
                {QStringLiteral("\r\n")}, errore) &&
         esegui(s, QStringLiteral("UPDATE %1 SET FINISH = START WHERE ISSCHEDULERFIELD = %2 AND OPTIONS IN (3, 7)").arg(mem, vero),
                {}, errore);
}

}  // namespace agenda
