#include "subjects/fiscalcode/LuoghiNascita.h"

#include "platform/db/DateIso.h"
#include "platform/db/Dialect.h"
#include "platform/db/Session.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <memory>

namespace subjects {

namespace {

qint64 distanza(const LuogoNascita& l, const QDate& data) {
  if (!l.inizio.isNull() && data < l.inizio) return data.daysTo(l.inizio);
  if (!l.fine.isNull() && data > l.fine) return l.fine.daysTo(data);
  return 0;
}

// A name as people type it and as the table may write it, reduced to one form:
// upper case, no accents, and no apostrophe after a final vowel (the typewriter's
// accent: "PERU'", "CANTU'"). "Perù", "PERU'" and "Peru" all give "PERU".
QString nomeSemplice(const QString& nome) {
  static const QRegularExpression apostrofo(QStringLiteral("([AEIOU])'(?=$|[ -])"));
  QString r;
  for (const QChar c : nome.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) r += c.toUpper();
  r.replace(QChar(0x2019), QLatin1Char('\''));  // the typographic apostrophe
  return r.replace(apostrofo, QStringLiteral("\\1")).simplified();
}

// A LIKE pattern that every spelling of the simple name matches: each vowel may be
// accented in the table, and an apostrophe may follow any word.
QString modelloNome(const QString& semplice) {
  QString m;
  for (const QChar c : semplice) {
    if (QStringLiteral("AEIOU").contains(c)) m += QLatin1Char('_');
    else if (c.isLetterOrNumber()) m += c;
    else if (!m.endsWith(QLatin1Char('%'))) m += QLatin1Char('%');
  }
  return m.endsWith(QLatin1Char('%')) ? m : m + QLatin1Char('%');
}

// The look-up statements of one session, prepared once and kept: a look-up then
// costs a bind and a step instead of a parse. db::Query prepares at every open,
// hence the QSqlQuery of the session's own connection. Dropped when the session
// closes; a statement that fails (a table dropped and made again under a kept
// PostgreSQL statement) is prepared afresh once.
class RicercheSessione final : public db::Session::Client {
 public:
  static RicercheSessione& di(db::Session& sessione) {
    std::unique_ptr<RicercheSessione>& r = tutte()[&sessione];
    if (!r) r = std::make_unique<RicercheSessione>(sessione);
    return *r;
  }
  explicit RicercheSessione(db::Session& s) : Client(&s), sessioneVista_(&s) {}

  QSqlQuery* preparata(const QString& sql, QString* errore) {
    auto it = frasi_.find(sql);
    if (it != frasi_.end()) return &it->second;
    QSqlQuery q(session()->connection());
    // Forward-only streams on PostgreSQL; the rows are read whole at once anyway.
    q.setForwardOnly(session()->dialect().streamsResults());
    if (!q.prepare(session()->dialect().translate(sql))) {
      if (errore) *errore = q.lastError().text();
      return nullptr;
    }
    return &frasi_.insert_or_assign(sql, std::move(q)).first->second;
  }
  void scarta(const QString& sql) { frasi_.erase(sql); }

  void sessionClosing() override { frasi_.clear(); }
  void sessionGone() override { tutte().erase(sessioneVista_); }  // destroys this

 private:
  // Sessions live on one thread each.
  static std::map<db::Session*, std::unique_ptr<RicercheSessione>>& tutte() {
    thread_local std::map<db::Session*, std::unique_ptr<RicercheSessione>> m;
    return m;
  }
  db::Session* const sessioneVista_;
  std::map<QString, QSqlQuery> frasi_;
};


bool esegui(db::Session& sessione, const QString& sql, const QVariant& valore, QVector<LuogoNascita>& r,
            QString* errore) {
  RicercheSessione& ricerche = RicercheSessione::di(sessione);
  QString motivo;
  for (int tentativo = 0; tentativo < 2; ++tentativo) {
    QSqlQuery* q = ricerche.preparata(sql, &motivo);
    if (!q) break;
    q->bindValue(0, sessione.dialect().bindValue(valore));
    if (!q->exec()) {
      motivo = q->lastError().text();
      ricerche.scarta(sql);
      continue;
    }
    while (q->next()) {
      LuogoNascita l;
      l.chiave = q->value(0).toLongLong();
      l.comune = q->value(1).toString();
      l.provincia = q->value(2).toString();
      l.codice = q->value(3).toString();
      l.inizio = db::comeData(q->value(4));
      l.fine = db::comeData(q->value(5));
      r.push_back(l);
    }
    q->finish();  // releases SQLite's read lock at once
    return true;
  }
  if (errore) *errore = motivo;
  return false;
}

// `confronto` is "=" or "LIKE".
QVector<LuogoNascita> leggi(db::Session& sessione, const QString& tabella, const QString& campo,
                            const QString& valore, QString* errore, const QString& confronto = QStringLiteral("=")) {
  QVector<LuogoNascita> r;
  if (!db::sessionOpen(&sessione, errore)) return r;
  // The same case-folded expression the table's name index is built on, so the
  // look-up is one index probe on either engine.
  const db::Dialect& d = sessione.dialect();
  const QString sql =
      QStringLiteral("SELECT IDUNICO, COMUNE, PROVINCIA, CODICE, DATAINIZIO, DATAFINE FROM %1 WHERE %2 %3 %4")
          .arg(db::nomeSql(tabella), d.indexKey(campo, QLatin1Char('A'), true, false), confronto,
               d.keyExpression(QStringLiteral("?"), QLatin1Char('A'), true));
  esegui(sessione, sql, valore, r, errore);
  return r;
}

}  // namespace

SceltaLuogo ScegliLuogoNascita(const QVector<LuogoNascita>& candidati, const QString& provincia,
                               const QDate& data, const QDate& oggi) {
  QVector<int> scelti;
  for (int i = 0; i < candidati.size(); ++i)
    if (!provincia.isEmpty() && candidati[i].provincia.compare(provincia, Qt::CaseInsensitive) == 0)
      scelti.push_back(i);
  // A province that no row carries (a place since moved to a new province) decides nothing.
  if (scelti.isEmpty())
    for (int i = 0; i < candidati.size(); ++i) scelti.push_back(i);
  if (scelti.isEmpty()) return {};

  const QDate quando = data.isValid() ? data : oggi;
  qint64 minima = std::numeric_limits<qint64>::max();
  for (const int i : scelti) minima = std::min(minima, distanza(candidati[i], quando));
  QSet<QString> codici;
  int migliore = -1;
  for (const int i : scelti) {
    if (distanza(candidati[i], quando) != minima) continue;
    codici.insert(candidati[i].codice);
    // Of the rows of one place, the latest: it carries the current province.
    if (migliore < 0 || (candidati[migliore].fine.isValid() &&
                         (candidati[i].fine.isNull() || candidati[i].fine > candidati[migliore].fine)))
      migliore = i;
  }
  if (codici.size() > 1) return {EsitoLuogo::Ambiguo, -1};
  return {EsitoLuogo::Trovato, migliore};
}

void SeparaProvincia(const QString& luogo, QString& nome, QString& provincia) {
  static const QRegularExpression re(QStringLiteral("^(.*\\S)\\s*\\(\\s*([A-Za-z]{2})\\s*\\)\\s*$"));
  const QRegularExpressionMatch m = re.match(luogo.trimmed());
  if (m.hasMatch()) {
    nome = m.captured(1).toUpper();
    provincia = m.captured(2).toUpper();
  } else {
    nome = luogo.trimmed().toUpper();
    provincia.clear();
  }
}

QVector<LuogoNascita> LuoghiPerNome(db::Session& sessione, const QString& tabella, const QString& nome,
                                    QString* errore) {
  const QString n = nome.toUpper();
  QVector<LuogoNascita> r = leggi(sessione, tabella, QStringLiteral("COMUNE"), n, errore);
  if (!r.isEmpty()) return r;
  // Not written as the table writes it: the rows whose name reads the same once
  // accents, apostrophes and case are set aside.
  const QString semplice = nomeSemplice(n);
  if (semplice.isEmpty()) return r;
  const QVector<LuogoNascita> simili =
      leggi(sessione, tabella, QStringLiteral("COMUNE"), modelloNome(semplice), errore, QStringLiteral("LIKE"));
  for (const LuogoNascita& l : simili)
    if (nomeSemplice(l.comune) == semplice) r.push_back(l);
  return r;
}

QVector<LuogoNascita> LuoghiPerCodice(db::Session& sessione, const QString& tabella, const QString& codice,
                                      QString* errore) {
  return leggi(sessione, tabella, QStringLiteral("CODICE"), codice.toUpper(), errore);
}

}  // namespace subjects
