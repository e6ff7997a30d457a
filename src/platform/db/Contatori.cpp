/*
 * Raises and sets the archive's counters, choosing at each call between the server routine and
 * plain SQL. AggiornaContatore checks the name and year, then hands over to the routine or to
 * diretto, which updates first and reads the result back in a second statement. The caller should
 * have a transaction open: without one, another session could change the counter between the two.
 */
#include "platform/db/Contatori.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

namespace db {

namespace {

void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

// These words are the routine's own mode argument, so they must stay in step with it.
const char* nomeModo(ModoContatore m) {
  switch (m) {
    case ModoContatore::Prossimo: return "prossimo";
    case ModoContatore::Almeno: return "almeno";
    case ModoContatore::Imposta: return "imposta";
  }
  return "";
}

// Names come from the program's own code, never from outside; checked all the same,
// as they are written into the statement.
bool nomeValido(const QString& campo) {
  static const QRegularExpression r(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
  return r.match(campo).hasMatch() && campo != QLatin1String("ANNO") && campo != QLatin1String("IDUNICO");
}

bool conRoutine(Session& s) { return RoutineDisponibile(s, QStringLiteral("public.quorlen_contatore(text, integer, text, bigint)")); }

// Must run before an UPDATE by year, which would otherwise match no row and change nothing without
// an error.
bool rigaAnno(Session& s, int anno, QString* errore) {
  // One text for both engines: the key on ANNO makes the second insert a no-op.
  return s.execute(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO, PARCELLE, FATTUREPASSIVE, FATTUREPA, "
                                  "FATTURE3, FATTURE4, FATTURE5, PROGCRONOLOGICO, REGFT, MOVIMENTI) "
                                  "VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (ANNO) DO NOTHING"),
                   {anno}, errore);
}

// Builds the new value as an SQL expression, so the database computes it from the stored number
// and not from one read earlier. Prossimo turns NULL into 1 and 7 into 8. Almeno with 12 turns 7
// into 12, with 5 leaves 7.
bool diretto(Session& s, const QString& campo, int anno, ModoContatore modo, qint64 dato, qint64* valore, QString* errore) {
  QString nuovo;
  switch (modo) {
    case ModoContatore::Prossimo: nuovo = QStringLiteral("COALESCE(%1, 0) + 1").arg(campo); break;
    case ModoContatore::Almeno: nuovo = QStringLiteral("CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END").arg(campo); break;
    case ModoContatore::Imposta: nuovo = QStringLiteral("?"); break;
  }
  QVariantList v;
  // One value per "?" in the expression, in order; the year is appended later because its "?"
  // stands last, in the WHERE.
  if (modo == ModoContatore::Almeno) v << dato << dato;
  if (modo == ModoContatore::Imposta) v << dato;
  QString e;
  if (anno == 0) {
    // The counters' single row; an archive that lost it starts again from 0.
    if (scalar(s, QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVI"), {}, &e).toLongLong() == 0 &&
        (!e.isEmpty() || !s.execute(QStringLiteral("INSERT INTO PROGRESSIVI (%1) VALUES (0)").arg(campo), {}, &e))) {
      imposta(errore, e);
      return false;
    }
    // The UPDATE comes first: it takes the write lock, so no other workstation reads
    // the same value before this transaction ends.
    if (!s.execute(QStringLiteral("UPDATE PROGRESSIVI SET %1 = %2").arg(campo, nuovo), v, errore)) return false;
    *valore = scalar(s, QStringLiteral("SELECT MAX(%1) FROM PROGRESSIVI").arg(campo), {}, errore).toLongLong();
    return true;
  }
  v << anno;
  if (!rigaAnno(s, anno, errore) ||
      !s.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET %1 = %2 WHERE ANNO = ?").arg(campo, nuovo), v, errore))
    return false;
  *valore = scalar(s, QStringLiteral("SELECT %1 FROM PROGRESSIVIANNUALI WHERE ANNO = ?").arg(campo), {anno}, errore).toLongLong();
  return true;
}

}  // namespace

bool RoutineDisponibile(Session& s, const QString& firma) {
  // to_regprocedure gives NULL for an unknown signature instead of an error, which would abort the
  // caller's transaction. The argument types count: the same name with other types is not found.
  return s.engine() == Engine::PostgreSQL && scalar(s, QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"), {firma}).toBool();
}

bool AggiornaContatore(Session& s, const QString& campo, int anno, ModoContatore modo, qint64 dato, qint64* valore,
                       QString* errore) {
  qint64 scarto = 0;
  // Lets a caller that does not want the new value pass null.
  if (!valore) valore = &scarto;
  *valore = 0;
  const QString c = campo.toUpper();
  // Checked before either path is chosen, since diretto writes the name straight into its SQL.
  // Lower-case names pass, having been raised to capitals above.
  if (!nomeValido(c) || anno < 0) {
    imposta(errore, QStringLiteral("Contatore non valido: ") + campo);
    return false;
  }
  if (!conRoutine(s)) return diretto(s, c, anno, modo, dato, valore, errore);
  Query q(&s);
  q.setSql(QStringLiteral("SELECT public.quorlen_contatore(?, ?, ?, ?)"));
  for (const QVariant& v : QVariantList{c, anno, QLatin1String(nomeModo(modo)), dato}) q.addBind(v);
  if (!q.open(errore) || q.eof()) return false;
  *valore = q.value(0).toLongLong();
  return true;
}

// 0 can mean failure because a counter starting from 0 or NULL gives 1 as its first number.
qint64 ProssimoNumero(Session& s, const QString& campo, int anno, QString* errore) {
  qint64 n = 0;
  return AggiornaContatore(s, campo, anno, ModoContatore::Prossimo, 0, &n, errore) ? n : 0;
}

bool BloccaAnnoContatori(Session& s, int anno, QString* errore) {
  // Year 0 is refused here, unlike in AggiornaContatore: it stands for PROGRESSIVI, which has no
  // rows by year.
  if (anno <= 0) {
    imposta(errore, QStringLiteral("Anno non valido: ") + QString::number(anno));
    return false;
  }
  if (conRoutine(s)) {
    Query q(&s);
    q.setSql(QStringLiteral("SELECT public.quorlen_contatore(?, ?, ?, ?)"));
    // "ANNO" and "riga" go straight to the routine; AggiornaContatore would refuse that name, and
    // ModoContatore has no such mode.
    for (const QVariant& v : QVariantList{QStringLiteral("ANNO"), anno, QStringLiteral("riga"), qint64(0)}) q.addBind(v);
    return q.open(errore);
  }
  return rigaAnno(s, anno, errore) &&
         s.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET ANNO = ANNO WHERE ANNO = ?"), {anno}, errore);
}

}  // namespace db
