/*
 * Maps typed model names to table names and creates, copies, renames, deletes and resets model
 * tables in the archive. An operation that needs a new table settles its name first, then opens a
 * transaction, lets preparaTabella make the empty table where the archive has its own routines,
 * and fills it with CopiaRigheModello, which creates the table itself when it is still missing. A
 * failing step returns false before the commit is reached. The reason travels in the optional
 * error string.
 */
#include "printing/GestioneModelli.h"

#include "platform/db/Contatori.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "printing/ModelloStampa.h"

namespace printing {

namespace {

// The prefixes cannot be confused: a fee note named "COP A" becomes "_COP_A", which still begins
// with "_" and not with "COP_".
QString prefisso(TipoModello tipo) { return tipo == TipoModello::Parcella ? QStringLiteral("_") : QStringLiteral("COP_"); }

// Returns false so that a caller can set the reason and fail in one statement; e may be null.
bool errore(QString* e, const QString& testo) {
  if (e) *e = testo;
  return false;
}

// The table of a new name, refused when empty or taken.
QString tabellaNuova(db::Session& dati, TipoModello tipo, const QString& nome, QString* e) {
  // When no usable name is left, NomeSqlModello has already put the reason in e, so the empty
  // return needs no text of its own.
  const QString sql = NomeSqlModello(nome, e);
  if (sql.isEmpty()) return {};
  const QString t = prefisso(tipo) + sql;
  if (dati.tableExists(t)) {
    errore(e, TestoModelloEsistente(sql));
    return {};
  }
  return t;
}

// On a server archive only its owner creates and drops tables: the archive's routines
// make, rename and drop model tables for its users. Elsewhere (and on an archive
// that lacks them) the session does it itself.
bool conRoutine(db::Session& dati) { return db::RoutineDisponibile(dati, QStringLiteral("public.quorlen_crea_modello(text)")); }

bool routine(db::Session& dati, const QString& sql, const QVariantList& valori, QString* e) {
  const bool ok = dati.execute(sql, valori, e);
  // The routine changes tables without passing through the session's own table calls, so the
  // definitions it remembers are dropped, whether or not the statement succeeded.
  dati.forgetDefinitions();
  return ok;
}

// The empty model table the rows are copied into, where the session may not make it.
bool preparaTabella(db::Session& dati, const QString& t, QString* e) {
  // Without the routines this succeeds having made nothing, and CopiaRigheModello creates the
  // table.
  return !conRoutine(dati) || routine(dati, QStringLiteral("SELECT public.quorlen_crea_modello(?)"), {t}, e);
}

bool eliminaTabella(db::Session& dati, const QString& t, QString* e) {
  if (!conRoutine(dati)) return dati.dropTable(t, e);
  // As the session's own drop: a table already gone is no failure.
  if (!dati.tableExists(t)) return true;
  return routine(dati, QStringLiteral("SELECT public.quorlen_elimina_modello(?)"), {t}, e);
}

}  // namespace

// Characters outside the unaccented letters, digits and blank turn into blanks, and the ends are
// trimmed before blanks become "_": " a/b! " gives "A_B". Inner blanks are not merged, so "a - b"
// gives "A___B". A name already in SQL form maps to itself.
QString NomeSqlModello(const QString& nome, QString* e) {
  QString s;
  for (const QChar c : nome) {
    const char16_t u = c.unicode();
    const bool buono = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ';
    s += buono ? c : QLatin1Char(' ');
  }
  s = s.trimmed();
  if (s.isEmpty()) {
    errore(e, QStringLiteral("Il nome del modello deve contenere almeno una lettera o una cifra."));
    return {};
  }
  return s.replace(QLatin1Char(' '), QLatin1Char('_')).toUpper();
}

QString TabellaModello(TipoModello tipo, const QString& nome) {
  const QString sql = NomeSqlModello(nome);
  return sql.isEmpty() ? QString() : prefisso(tipo) + sql;
}

// The model's own prefix is kept, so user 7 working on "_A_B" gets "TMP_7__A_B". Such a name
// starts with neither model prefix and stays out of ElencoModelli.
QString TabellaLavoro(const QString& codiceUtente, const QString& tabellaModello) {
  return QStringLiteral("TMP_") + codiceUtente + QLatin1Char('_') + tabellaModello;
}

QString NomeMostrato(TipoModello tipo, const QString& tabella) {
  const QString t = tabella.toUpper();
  // A table named by the bare prefix has no name to show and is no model.
  if (!t.startsWith(prefisso(tipo)) || t.size() == prefisso(tipo).size()) return {};
  return t.mid(prefisso(tipo).size()).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QStringList ElencoModelli(db::Session& dati, TipoModello tipo) {
  QStringList l;
  for (const QString& t : dati.tables()) {
    const QString n = NomeMostrato(tipo, t);
    if (!n.isEmpty()) l << n;
  }
  l.sort();
  return l;
}

QStringList ModelliDiFabbrica(db::Session& sistema) {
  QStringList l;
  db::Query q(&sistema);
  // When the query cannot be opened the list stays empty, and ReimpostaModello then refuses every
  // name.
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT DISTINCT NOMEMODELLO FROM MODELLIPARCELLE ORDER BY NOMEMODELLO"));
  if (q.open())
    for (; !q.eof(); q.next()) l << q.value(0).toString().toUpper();
  return l;
}

QString TestoModelloEsistente(const QString& nomeSql) {
  return QStringLiteral("Il modello ") + QString(nomeSql).replace(QLatin1Char('_'), QLatin1Char(' ')) +
         QStringLiteral(" è già esistente. Impossibile continuare.");
}

bool NuovoModello(db::Session& dati, db::Session& sistema, TipoModello tipo, const QString& nome, QString* e) {
  const QString t = tabellaNuova(dati, tipo, nome, e);
  if (t.isEmpty()) return false;
  // Each kind has its own base table in the system session; it is copied whole, because the model
  // name passed on is empty.
  const QString base = tipo == TipoModello::Parcella ? QStringLiteral("MODELLOBASEPARCELLA") : QStringLiteral("MODELLOBASECOPERTINA");
  db::Transaction tr(dati, QStringLiteral("nuovo modello ") + nome);
  if (!preparaTabella(dati, t, e) || !CopiaRigheModello(sistema, base, {}, dati, t, e)) return false;
  return tr.commit(e);
}

bool DuplicaModello(db::Session& dati, TipoModello tipo, const QString& nome, const QString& nuovoNome, QString* e) {
  const QString t = tabellaNuova(dati, tipo, nuovoNome, e);
  if (t.isEmpty()) return false;
  db::Transaction tr(dati, QStringLiteral("copia del modello ") + nome);
  if (!preparaTabella(dati, t, e) || !CopiaRigheModello(dati, TabellaModello(tipo, nome), {}, dati, t, e)) return false;
  return tr.commit(e);
}

bool RinominaModello(db::Session& dati, TipoModello tipo, const QString& nome, const QString& nuovoNome, QString* e) {
  const QString t = tabellaNuova(dati, tipo, nuovoNome, e);
  if (t.isEmpty()) return false;
  // The routine renames in one statement. Otherwise a rename is a copy followed by a drop, and the
  // old table goes only after the copy has succeeded. Names that lead to the same table, such as
  // "a b" and "A/B", are refused above as already taken.
  if (conRoutine(dati))
    return routine(dati, QStringLiteral("SELECT public.quorlen_rinomina_modello(?, ?)"), {TabellaModello(tipo, nome), t}, e);
  db::Transaction tr(dati, QStringLiteral("rinomina del modello ") + nome);
  if (!CopiaRigheModello(dati, TabellaModello(tipo, nome), {}, dati, t, e) || !dati.dropTable(TabellaModello(tipo, nome), e))
    return false;
  return tr.commit(e);
}

bool EliminaModello(db::Session& dati, TipoModello tipo, const QString& nome, QString* e) {
  const QString t = TabellaModello(tipo, nome);
  if (t.isEmpty() || !dati.tableExists(t)) return errore(e, QStringLiteral("Impossibile eliminare il modello"));
  return eliminaTabella(dati, t, e);
}

bool ReimpostaModello(db::Session& dati, db::Session& sistema, const QString& nome, const QString& modelloFabbrica,
                      QString* e) {
  // The factory name is compared in upper case with its blanks kept, not in the "_" form of a
  // table name.
  const QString fabbrica = (modelloFabbrica.isEmpty() ? nome : modelloFabbrica).toUpper();
  if (!ModelliDiFabbrica(sistema).contains(fabbrica))
    return errore(e, QStringLiteral("Impossibile reimpostare il modello predefinito"));
  const QString t = TabellaModello(TipoModello::Parcella, nome);
  if (t.isEmpty()) return errore(e, QStringLiteral("Impossibile reimpostare il modello predefinito"));
  db::Transaction tr(dati, QStringLiteral("ripristino del modello ") + nome);
  // The old table must go first, since CopiaRigheModello adds rows to a table that exists and the
  // repeated IDUNICO values would break its primary key.
  if (!eliminaTabella(dati, t, e) || !preparaTabella(dati, t, e) ||
      !CopiaRigheModello(sistema, QStringLiteral("MODELLIPARCELLE"), fabbrica, dati, t, e) || !AggiornaStrutturaModello(dati, t, e))
    return false;
  return tr.commit(e);
}

}  // namespace printing
