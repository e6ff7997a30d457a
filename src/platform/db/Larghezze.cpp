/*
 * Checks the length of the texts a write puts into a table before Query::exec and Session::execute
 * run it. The statement is cut into tokens, its lists are split at top-level commas, and each
 * field is paired with the expression written into it. Expressions that are a single literal or
 * parameter are then measured against the size that Session::describeTable gives. An empty answer
 * means "go ahead", and it also covers every form the code cannot read, so such statements reach
 * the engine unchecked.
 */
#include "platform/db/Larghezze.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"

#include <QList>
#include <functional>

namespace db::detail {

namespace {

struct Gettone {
  enum Tipo { Parola, Testo, Segno, Posizionale, Nominato } tipo;
  QString testo;   // the word, the literal's text, the sign, the parameter's name
  // Counted from 0 across the whole statement, so it matches the position in the list of bound
  // values.
  int indice = 0;  // of a "?"
};

// The dot belongs to a word so that "MEMORY.NAME" stays one token; the test for memory tables
// relies on it.
bool lettera(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

QList<Gettone> gettoni(const QString& sql) {
  QList<Gettone> out;
  int posizionali = 0;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql.at(i);
    if (c.isSpace()) {
      ++i;
    } else if (c == u'\'' || c == u'"') {
      QString t;
      // A doubled quote stands for one character of the text: 'l''ora' yields l'ora, length 5,
      // which is what gets stored and must be measured. A "?" in here is plain text and takes no
      // parameter number.
      for (++i; i < sql.size(); ++i) {
        if (sql.at(i) == c) {
          if (i + 1 < sql.size() && sql.at(i + 1) == c) {
            t += c;
            ++i;
            continue;
          }
          break;
        }
        t += sql.at(i);
      }
      ++i;
      out.append(Gettone{c == u'\'' ? Gettone::Testo : Gettone::Parola, t});
    } else if (c == u'?') {
      out.append(Gettone{Gettone::Posizionale, QString(), posizionali++});
      ++i;
    } else if (c == u':' && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
      const qsizetype inizio = i++;
      while (i < sql.size() && lettera(sql.at(i))) ++i;
      // The name keeps its colon.
      out.append(Gettone{Gettone::Nominato, sql.mid(inizio, i - inizio)});
    } else if (lettera(c)) {
      const qsizetype inizio = i;
      while (i < sql.size() && lettera(sql.at(i))) ++i;
      out.append(Gettone{Gettone::Parola, sql.mid(inizio, i - inizio)});
    } else {
      out.append(Gettone{Gettone::Segno, QString(c)});
      ++i;
    }
  }
  return out;
}

bool parola(const Gettone& g, const char* p) {
  return g.tipo == Gettone::Parola && g.testo.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}
bool segno(const Gettone& g, char s) { return g.tipo == Gettone::Segno && g.testo == QLatin1Char(s); }

// The items of a list up to its closing sign at depth 0, from `i`; `i` ends on the closing sign.
QList<QList<Gettone>> elementi(const QList<Gettone>& g, qsizetype& i, const std::function<bool(const Gettone&)>& fine) {
  // Starts with one empty item, so an empty list gives one item with no tokens, not zero items.
  QList<QList<Gettone>> out(1);
  int profondita = 0;
  for (; i < g.size(); ++i) {
    // Tested before the depth changes: the list's own ")" ends it, while one closing a nested call
    // only lowers the depth. "COALESCE(?, 'x'), ?)" therefore gives two items.
    if (profondita == 0 && fine(g.at(i))) break;
    if (segno(g.at(i), '(')) ++profondita;
    if (segno(g.at(i), ')')) --profondita;
    if (profondita == 0 && segno(g.at(i), ',')) out.emplaceBack();
    else out.last().append(g.at(i));
  }
  return out;
}

}  // namespace

QString TestoOltreLarghezza(const Session& sessione, const QString& sql, const QVariantList& posizionali,
                            const QVector<QPair<QString, QVariant>>& nominati) {
  // Most statements write no text at all: nothing to read then.
  bool testi = sql.contains(QLatin1Char('\''));
  for (const QVariant& v : posizionali) testi = testi || v.typeId() == QMetaType::QString;
  for (const auto& n : nominati) testi = testi || n.second.typeId() == QMetaType::QString;
  if (!testi) return {};
  // Both keywords have six letters.
  const QString inizio = sql.trimmed().left(6).toUpper();
  if (inizio != QLatin1String("INSERT") && inizio != QLatin1String("UPDATE")) return {};

  const QList<Gettone> g = gettoni(sql);
  QString tabella;
  QList<QPair<QString, QList<Gettone>>> scritti;  // field, the expression written into it
  qsizetype i = 0;
  if (!g.isEmpty() && parola(g.first(), "INSERT")) {
    if (g.size() < 4 || !parola(g.at(1), "INTO") || g.at(2).tipo != Gettone::Parola || !segno(g.at(3), '(')) return {};
    tabella = g.at(2).testo;
    i = 4;
    const auto campi = elementi(g, i, [](const Gettone& x) { return segno(x, ')'); });
    if (++i >= g.size() || !parola(g.at(i), "VALUES")) return {};
    // Every row of the VALUES list.
    while (++i < g.size() && segno(g.at(i), '(')) {
      ++i;
      const auto valori = elementi(g, i, [](const Gettone& x) { return segno(x, ')'); });
      // Fields and values pair by position; the shorter list sets the limit.
      for (qsizetype k = 0; k < campi.size() && k < valori.size(); ++k)
        if (campi.at(k).size() == 1) scritti.append(qMakePair(campi.at(k).first().testo, valori.at(k)));
      // After a row `i` is on its ")": this step must land on a comma, and the loop's own step on
      // the next "(".
      if (++i >= g.size() || !segno(g.at(i), ',')) break;
    }
  } else {
    if (g.size() < 3 || g.at(1).tipo != Gettone::Parola || !parola(g.at(2), "SET")) return {};
    tabella = g.at(1).testo;
    i = 3;
    const auto assegnazioni =
        elementi(g, i, [](const Gettone& x) { return parola(x, "WHERE") || parola(x, "RETURNING") || parola(x, "FROM"); });
    for (const QList<Gettone>& a : assegnazioni)
      if (a.size() >= 3 && a.at(0).tipo == Gettone::Parola && segno(a.at(1), '=')) scritti.append(qMakePair(a.at(0).testo, a.mid(2)));
  }
  if (tabella.contains(QLatin1Char('.'))) return {};  // a memory table: no dictionary width

  TableDef def;
  bool descritta = false;
  for (const auto& [campo, espressione] : scritti) {
    // The length of a computed value such as upper(?) is unknown here. Skipping it does not shift
    // later parameters, already numbered by gettoni().
    if (espressione.size() != 1) continue;
    const Gettone& v = espressione.first();
    QVariant valore;
    // A position past the bound values gives an invalid QVariant, which the type test below drops.
    if (v.tipo == Gettone::Testo) valore = v.testo;
    else if (v.tipo == Gettone::Posizionale) valore = posizionali.value(v.indice);
    else if (v.tipo == Gettone::Nominato) {
      // Callers may bind a name with or without its colon.
      for (const auto& n : nominati)
        if (n.first == v.testo || QLatin1Char(':') + n.first == v.testo) valore = n.second;
    }
    if (valore.typeId() != QMetaType::QString) continue;
    // The table is described at most once, and only when a text is really being written.
    if (!descritta) {
      if (!sessione.describeTable(tabella, &def)) return {};
      descritta = true;
    }
    const FieldDef* f = def.field(campo);
    if (!f || f->type != QLatin1Char('A') || f->size <= 0) continue;
    const qsizetype lunghezza = valore.toString().size();
    // A text exactly as long as the field passes: with size 10, 10 is accepted and 11 refused.
    if (lunghezza > f->size)
      return QStringLiteral("Il testo del campo %1 supera la lunghezza del campo (%2 caratteri, il testo ne ha %3).")
          .arg(f->name)
          .arg(f->size)
          .arg(lunghezza);
  }
  return {};
}

}  // namespace db::detail
