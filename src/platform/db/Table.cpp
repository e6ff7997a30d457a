#include "platform/db/Table.h"

#include "platform/db/Dialect.h"
#include "platform/db/Interno.h"
#include "platform/db/Session.h"

#include <QLocale>
#include <QSqlError>
#include <QHash>
#include <QSqlQuery>
#include <memory>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

namespace {

constexpr int kBlocco = 64;         // rows fetched at once: a screenful or two of a grid
constexpr int kSalto = 48;          // rows fetched around a row reached by a jump: a screenful
constexpr size_t kMaxCache = 2048;  // rows kept before the cache starts over (small: memory reused while scanning)

struct Colonna {
  QString nome;  // SQL name, upper case
  QChar tipo;
  int size = 0;
};

// How a row is found again: the auto-increment field, or the engine's row address
// for tables that have none (see Dialect::rowAddress).
enum class TipoChiave { Campo, Indirizzo };

// Whether a field set to nuovo still holds what it held: a text or a blob left empty
// is the same as one never filled, an unset flag the same as a false one (a check box
// shows both alike); for numbers and dates an empty field is not a zero.
bool stessoValore(const QVariant& nuovo, const QVariant& vecchio) {
  switch (nuovo.metaType().id()) {
    case QMetaType::QString: return nuovo.toString() == vecchio.toString();
    case QMetaType::QByteArray: return nuovo.toByteArray() == vecchio.toByteArray();
    case QMetaType::Bool: return nuovo.toBool() == vecchio.toBool();
    default: break;
  }
  if (nuovo.isNull() != vecchio.isNull()) return false;
  if (nuovo.isNull()) return true;
  return nuovo == vecchio;
}

}  // namespace

struct Table::Impl : Session::Client {
  Table* t = nullptr;
  QString tableName;
  bool memory = false;
  bool readOnly = false;
  bool exclusive = false;
  bool active = false;
  bool tieneEsclusivo = false;  // holds one count of the session's exclusive lock
  QString databaseName;

  TableDef def;
  QStringList piegati;  // fields whose stored folded key the table holds (Dialect::indexKey)
  QVector<Colonna> col;
  QHash<QString, int> perNome;
  int keyCol = -1;
  TipoChiave tipoChiave = TipoChiave::Indirizzo;

  QString indexName;
  IndexDef indice;  // fields empty: key order
  // An index on the key alone orders as the key does, and still ranges on its field.
  bool ordineChiave = true;
  bool range = false;
  QVariantList rangeStart, rangeEnd;
  QString filter;
  QVariantList filterParams;

  std::vector<qint64> keys;
  static constexpr size_t kPostiDa = 4096;             // keys from which posizioneDi uses the map
  mutable std::unordered_map<qint64, int> posti;       // key to position; empty: not made yet
  std::unique_ptr<detail::StmtSqlite> cercaSqlite;     // the last look-up statement, kept (leggiChiavi)
  QString cercaTesto;                                   // its text
  // The look-ups' text before and after their condition, and its values (cercaChiave).
  QString cercaPrima, cercaDopo;
  QVariantList cercaParametri;
  bool cercaPronta = false;
  struct Posto {
    const std::vector<QVariant>* valori = nullptr;  // nullptr: the row is gone
    int riga = 0;
  };
  std::unordered_map<qint64, Posto> cache;                // rows by key
  std::vector<std::unique_ptr<std::vector<QVariant>>> blocchi;  // the rows, one block per fetch
  const QVariant* corrente = nullptr;                      // the current row in the cache
  qint64 chiaveCorrente = 0;
  int posCorrente = -1;
  std::unique_ptr<detail::StmtSqlite> fetchSqlite;
  std::unique_ptr<detail::StmtSqlite> fetchIntervallo;  // keys close together: one range read
  std::optional<QSqlQuery> fetchPg;
  // The fields the blocks carry (a grid's columns; empty: every field) and each
  // column's place in a block's row (-1: not carried). The current row is always read
  // whole, on its own, when the blocks do not carry every field.
  QStringList campiLetti;
  QVector<int> lette;   // column of each place
  QVector<int> postoDi;  // place of each column
  std::vector<QVariant> intera;  // the current row, whole
  qint64 chiaveIntera = 0;
  bool interaValida = false;
  std::unique_ptr<detail::StmtSqlite> fetchRigaSqlite;
  std::optional<QSqlQuery> fetchRigaPg;
  // The UPDATE of a set of changed fields, prepared once: a form that posts each field
  // it is left by writes the same statement again and again (on the server, a prepare
  // is a round trip of its own).
  QHash<QString, std::shared_ptr<QSqlQuery>> modifiche;
  quint64 generazioneModifiche = 0;

  int pos = -1;
  bool bof = true;
  bool eof = true;
  DataSetState state = DataSetState::Inactive;
  QVariantList buffer;
  QVariantList originale;  // the row as edit() found it: a field set to what it held is not written
  QVector<bool> changed;
  qint64 lastInserted = 0;
  QString error;

  // A reconnect closes the table with the lost connection and opens it again on the
  // new one, on the same row; an edit under way is dropped, never written half.
  bool riaprire = false;
  qint64 chiaveRiapertura = 0;
  void sessionClosing() override {
    riaprire = t->isActive();
    chiaveRiapertura = riaprire ? t->currentKey() : 0;
    t->close();
  }
  QString pendingChange() const override {
    if (state != DataSetState::Edit && state != DataSetState::Insert) return {};
    return didascalia ? didascalia(*t) : QStringLiteral("una modifica della tabella ") + tableName;
  }
  void sessionReopened() override {
    if (!riaprire) return;
    riaprire = false;
    if (t->open() && chiaveRiapertura != 0) t->moveToKey(chiaveRiapertura);
  }

  const Dialect& dia() const { return session()->dialect(); }
  // SQLite's own statements where the engine offers them; the driver's otherwise.
  sqlite3* lite() const { return detail::handleSqlite(*session()); }
  QString nomeTabella() const { return memory ? session()->memoryTableSql(tableName) : nomeSql(tableName); }
  QString chiaveSql() const {
    return tipoChiave == TipoChiave::Campo ? col.at(keyCol).nome : dia().rowAddress();
  }
  // "key = ?" and the value bound to it.
  QString chiaveUguale() const {
    return tipoChiave == TipoChiave::Campo ? chiaveSql() + QStringLiteral(" = ?") : dia().rowAddressEquals();
  }
  QVariant valoreChiave(qint64 k) const { return tipoChiave == TipoChiave::Campo ? QVariant(k) : dia().rowAddressValue(k); }
  std::function<QString(const Table&)> didascalia;
  // A write that failed because the server went: the session keeps what was lost.
  bool fallisciScrittura(const QString& e, QString* out) {
    Session* s = session();
    if (s && s->connectionLost())
      s->noteLostChange(didascalia ? didascalia(*t) : QStringLiteral("una modifica della tabella ") + tableName);
    return fallisci(e, out);
  }
  bool fallisci(const QString& e, QString* out = nullptr) {
    error = e;
    if (out) *out = e;
    return false;
  }
  int colonna(const QString& nome) const {
    auto it = perNome.constFind(nome);
    if (it != perNome.constEnd()) return it.value();
    it = perNome.constFind(nome.toUpper());
    if (it != perNome.constEnd()) return it.value();
    it = perNome.constFind(nomeSql(nome));
    return it != perNome.constEnd() ? it.value() : -1;
  }
  QChar tipoDi(const QString& campo) const {
    const int i = colonna(campo);
    return i >= 0 ? col.at(i).tipo : QLatin1Char('A');
  }

  // Key expression of index field i, and the matching parameter placeholder.
  QString espr(int i) const {
    const QString& f = indice.fields.at(i);
    return indice.caseInsensitive && chiavePiegata(f) ? dia().indexKey(nomeSql(f), tipoDi(f), true, memory)
                                                      : dia().keyExpression(nomeSql(f), tipoDi(f), indice.caseInsensitive);
  }
  // Whether a case-insensitive index of the table holds `campo`, so that its folded
  // key is there to compare with.
  bool chiavePiegata(const QString& campo) const { return piegati.contains(nomeSql(campo)); }
  QString segnaposto(int i) const {
    return dia().keyExpression(QStringLiteral("?"), tipoDi(indice.fields.at(i)), indice.caseInsensitive);
  }
  QVariant valoreCampo(const QString& f, const QVariant& v) const { return dia().toDb(tipoDi(f), v); }

  // Tuple comparison in index order on the first n index fields: ">=" (ge) or "<=".
  QString confronto(const QVariantList& vals, bool ge, QVariantList* params) const {
    const int n = int(qMin(vals.size(), indice.fields.size()));
    QStringList termini;
    QVariantList valori;
    for (int i = 0; i < n; ++i) {
      QStringList parti;
      for (int j = 0; j < i; ++j) {
        parti << espr(j) + QStringLiteral(" = ") + segnaposto(j);
        valori << valoreCampo(indice.fields.at(j), vals.at(j));
      }
      const bool disc = indice.isDescending(indice.fields.at(i));
      const bool maggiore = ge != disc;
      parti << espr(i) + (maggiore ? QStringLiteral(" > ") : QStringLiteral(" < ")) + segnaposto(i);
      valori << valoreCampo(indice.fields.at(i), vals.at(i));
      termini << QLatin1Char('(') + parti.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }
    termini << QLatin1Char('(') + uguaglianza(vals, &valori) + QLatin1Char(')');
    const QString tupla = QLatin1Char('(') + termini.join(QLatin1String(" OR ")) + QLatin1Char(')');
    if (n == 0) {
      *params << valori;
      return tupla;
    }
    // The bound on the first field alone, which the tuple implies, lets the engine
    // seek the index instead of gathering every row the OR admits and sorting them.
    // Where a range holds the leading fields to the very values compared (a quick
    // search typed within a range), the tuple implies the bound on the next field
    // too, and the seek goes straight to it instead of walking the whole range.
    int b = 0;
    const int fissi = range && rangeStart == rangeEnd ? int(qMin(rangeStart.size(), indice.fields.size())) : 0;
    while (b + 1 < n && b < fissi && rangeStart.at(b) == vals.at(b)) ++b;
    const bool disc = indice.isDescending(indice.fields.at(b));
    *params << valoreCampo(indice.fields.at(b), vals.at(b)) << valori;
    return QLatin1Char('(') + espr(b) + (ge != disc ? QStringLiteral(" >= ") : QStringLiteral(" <= ")) + segnaposto(b) +
           QStringLiteral(" AND ") + tupla + QLatin1Char(')');
  }
  QString uguaglianza(const QVariantList& vals, QVariantList* params) const {
    const int n = int(qMin(vals.size(), indice.fields.size()));
    QStringList parti;
    for (int i = 0; i < n; ++i) {
      parti << espr(i) + QStringLiteral(" = ") + segnaposto(i);
      *params << valoreCampo(indice.fields.at(i), vals.at(i));
    }
    return parti.isEmpty() ? QStringLiteral("1=1") : parti.join(QLatin1String(" AND "));
  }

  QString condizioni(QVariantList* params) const {
    QStringList c;
    if (range && !indice.fields.isEmpty()) {
      if (rangeStart == rangeEnd) {
        c << uguaglianza(rangeStart, params);
      } else {
        if (!rangeStart.isEmpty()) c << confronto(rangeStart, true, params);
        if (!rangeEnd.isEmpty()) c << confronto(rangeEnd, false, params);
      }
    }
    if (!filter.trimmed().isEmpty()) {
      c << QLatin1Char('(') + dia().translate(filter) + QLatin1Char(')');
      for (const QVariant& v : filterParams) *params << dia().bindValue(v);
    }
    return c.join(QLatin1String(" AND "));
  }
  QString ordine() const {
    if (ordineChiave) return chiaveSql();
    // The leading fields a range holds to one value order nothing; named in the ORDER
    // BY they keep SQLite from reading an expression index in its order (it sorts).
    const int fissi = range && rangeStart == rangeEnd ? int(qMin(rangeStart.size(), indice.fields.size())) : 0;
    QStringList o;
    for (int i = fissi; i < indice.fields.size(); ++i)
      o << espr(i) + (indice.isDescending(indice.fields.at(i)) ? QStringLiteral(" DESC") : QString());
    o << chiaveSql();
    return o.join(QLatin1String(", "));
  }
  QString selezioneChiavi(const QString& extra, QVariantList* params, bool una) const {
    QString w = condizioni(params);
    if (!extra.isEmpty()) w = w.isEmpty() ? extra : w + QStringLiteral(" AND ") + extra;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(chiaveSql(), nomeTabella());
    if (!w.isEmpty()) sql += QStringLiteral(" WHERE ") + w;
    sql += QStringLiteral(" ORDER BY ") + ordine();
    if (una) sql += QStringLiteral(" LIMIT 1");
    return sql;
  }

  // Runs a key query; the keys in order. With `ricorda` the statement is kept for the
  // next query of the same text (the look-ups of a quick search, one per key typed,
  // differ only in their values).
  bool leggiChiavi(const QString& sql, const QVariantList& params, std::vector<qint64>* out, QString* err, bool ricorda = false) {
    out->clear();
    if (sqlite3* h = lite()) {
      std::unique_ptr<detail::StmtSqlite> proprio;
      if (ricorda && (!cercaSqlite || cercaTesto != sql)) {
        cercaSqlite = std::make_unique<detail::StmtSqlite>(h, sql);
        cercaTesto = sql;
      }
      detail::StmtSqlite& st = ricorda ? *cercaSqlite : *(proprio = std::make_unique<detail::StmtSqlite>(h, sql));
      st.reset();
      if (!st.ok() || !st.bind(params)) {
        const QString e = st.error();
        if (ricorda) cercaSqlite.reset();
        return fallisci(e, err);
      }
      while (st.step()) out->push_back(st.int64(0));
      const QString e = st.error();
      st.reset();  // a kept statement holds no read lock between look-ups
      if (!e.isEmpty()) return fallisci(e, err);
      return true;
    }
    QSqlQuery q(session()->connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return fallisci(session()->failureText(q.lastError()), err);
    for (const QVariant& v : params) q.addBindValue(v);
    if (!q.exec()) return fallisci(session()->failureText(q.lastError()), err);
    while (q.next()) out->push_back(q.value(0).toLongLong());
    return true;
  }

  bool caricaChiavi(QString* err) {
    QVariantList params;
    const QString sql = selezioneChiavi(QString(), &params, false);
    std::vector<qint64> nuove;
    cercaPronta = false;
    if (!leggiChiavi(sql, params, &nuove, err)) return false;
    Q_EMIT t->rowsAboutToBeReset();
    keys.swap(nuove);
    chiaviCambiate();
    svuotaCache();
    Q_EMIT t->rowsReset();
    return true;
  }

  // First key matching an extra condition in the current order and range; 0 = none.
  // The text around the condition is the same for every look-up until the keys are read
  // again (a new range, filter or order): made once.
  std::optional<qint64> cercaChiave(const QString& extra, const QVariantList& extraParams) {
    if (!cercaPronta) {
      cercaParametri.clear();
      const QString w = condizioni(&cercaParametri);
      cercaPrima = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(chiaveSql(), nomeTabella());
      if (!w.isEmpty()) cercaPrima += w + QStringLiteral(" AND ");
      cercaDopo = QStringLiteral(" ORDER BY ") + ordine() + QStringLiteral(" LIMIT 1");
      cercaPronta = true;
    }
    QVariantList params = cercaParametri;
    params << extraParams;
    const QString sql = cercaPrima + extra + cercaDopo;
    std::vector<qint64> k;
    if (!leggiChiavi(sql, params, &k, nullptr, true) || k.empty()) return std::nullopt;
    return k.front();
  }
  // The position of a key: by a walk of the keys in a short list, through a map from
  // key to position in a long one (made at the first look-up after the keys changed).
  int posizioneDi(qint64 k) const {
    if (keys.size() < kPostiDa) {
      const auto it = std::find(keys.begin(), keys.end(), k);
      return it == keys.end() ? -1 : int(it - keys.begin());
    }
    if (posti.empty()) {
      posti.reserve(keys.size());
      for (size_t i = 0; i < keys.size(); ++i) posti.emplace(keys[i], int(i));
    }
    const auto it = posti.find(k);
    return it == posti.end() ? -1 : it->second;
  }
  void chiaviCambiate() { posti.clear(); }

  bool parziale() const { return lette.size() < col.size(); }
  // Which columns the blocks carry: the fields asked for that the table has.
  void scegliColonne() {
    lette.clear();
    postoDi = QVector<int>(col.size(), -1);
    for (const QString& f : campiLetti) {
      const int c = colonna(f);
      if (c >= 0 && postoDi.at(c) < 0) {
        postoDi[c] = int(lette.size());
        lette << c;
      }
    }
    if (campiLetti.isEmpty() || lette.isEmpty()) {
      lette.clear();
      for (int c = 0; c < col.size(); ++c) {
        postoDi[c] = c;
        lette << c;
      }
    }
  }
  // The columns a read gives, in the order of their places, then the key.
  QString elencoColonne(bool tutte) const {
    QStringList c;
    if (tutte)
      for (const Colonna& x : col) c << x.nome;
    else
      for (int i : lette) c << col.at(i).nome;
    c << chiaveSql();
    return c.join(QLatin1String(", "));
  }
  void chiudiLettura() {
    cercaSqlite.reset();
    cercaPronta = false;
    fetchSqlite.reset();
    fetchIntervallo.reset();
    fetchPg.reset();
    fetchRigaSqlite.reset();
    fetchRigaPg.reset();
    modifiche.clear();
  }
  bool preparaLettura(QString* err) {
    chiudiLettura();
    const QString base = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(elencoColonne(false), nomeTabella());
    if (parziale() && !preparaRiga(err)) return false;
    if (sqlite3* h = lite()) {
      QStringList s;
      for (int i = 0; i < kBlocco; ++i) s << QStringLiteral("?");
      fetchSqlite = std::make_unique<detail::StmtSqlite>(
          h, base + chiaveSql() + QStringLiteral(" IN (") + s.join(QLatin1Char(',')) + ')');
      if (!fetchSqlite->ok()) return fallisci(fetchSqlite->error(), err);
      fetchIntervallo = std::make_unique<detail::StmtSqlite>(h, base + chiaveSql() + QStringLiteral(" BETWEEN ? AND ?"));
      if (!fetchIntervallo->ok()) return fallisci(fetchIntervallo->error(), err);
      return true;
    }
    fetchPg.emplace(session()->connection());
    fetchPg->setForwardOnly(true);
    const QString cond = tipoChiave == TipoChiave::Campo ? chiaveSql() + QStringLiteral(" = ANY(CAST(? AS bigint[]))")
                                                         : dia().rowAddressInArray();
    if (!fetchPg->prepare(base + cond)) return fallisci(session()->failureText(fetchPg->lastError()), err);
    return true;
  }
  // The statement that reads the current row whole.
  bool preparaRiga(QString* err) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(elencoColonne(true), nomeTabella());
    sql += chiaveUguale();
    if (sqlite3* h = lite()) {
      fetchRigaSqlite = std::make_unique<detail::StmtSqlite>(h, sql);
      return fetchRigaSqlite->ok() || fallisci(fetchRigaSqlite->error(), err);
    }
    fetchRigaPg.emplace(session()->connection());
    fetchRigaPg->setForwardOnly(true);
    return fetchRigaPg->prepare(sql) || fallisci(session()->failureText(fetchRigaPg->lastError()), err);
  }
  // The row of key k whole into `intera`; false when it is gone.
  bool leggiIntera(qint64 k) {
    interaValida = false;
    intera.clear();
    const int n = int(col.size());
    if (fetchRigaSqlite) {
      detail::StmtSqlite& st = *fetchRigaSqlite;
      st.reset();
      st.bindInt(1, k);
      if (st.step())
        for (int c = 0; c < n; ++c) intera.push_back(st.valueAs(c, col.at(c).tipo));
      st.reset();
    } else if (fetchRigaPg) {
      fetchRigaPg->addBindValue(valoreChiave(k));
      if (!fetchRigaPg->exec()) {
        error = session()->failureText(fetchRigaPg->lastError());
        return false;
      }
      if (fetchRigaPg->next())
        for (int c = 0; c < n; ++c) intera.push_back(detail::converti(col.at(c).tipo, fetchRigaPg->value(c), true));
      fetchRigaPg->finish();
    }
    if (int(intera.size()) != n) return false;
    chiaveIntera = k;
    interaValida = true;
    return true;
  }
  // A field the blocks do not carry is asked by position: from now on they carry it.
  void aggiungiColonna(int c) {
    campiLetti << col.at(c).nome;
    scegliColonne();
    svuotaCache();
    preparaLettura(nullptr);
  }

  bool inCache(int p) const { return p >= 0 && p < int(keys.size()) && cache.count(keys[size_t(p)]) > 0; }
  // Fetches the rows around position p that are not in the cache yet, a block's worth
  // in the direction the reader goes: after p when the row before it is read (a scan
  // forwards), before p when the row after it is (a scan backwards), and a screenful
  // around p after a jump, most of it after p, since a screen is read from its top
  // row down.
  // The rows of one fetch share one allocation: a scan then costs one large block per
  // block of rows instead of one per row.
  void carica(int p) {
    if (cache.size() > kMaxCache) svuotaCache();
    const int righeTutte = int(keys.size());
    const bool avanti = inCache(p - 1), indietro = inCache(p + 1);
    int quante = kSalto, inizio = p - kSalto / 12;
    if (avanti != indietro) {
      quante = kBlocco;
      inizio = avanti ? p : p - kBlocco + 1;
    }
    inizio = qBound(0, inizio, qMax(0, righeTutte - quante));
    const int fine = qMin(righeTutte, inizio + quante);
    std::vector<qint64> mancanti;
    mancanti.reserve(size_t(fine - inizio));
    if (cache.empty()) cache.reserve(kMaxCache + kBlocco);
    for (int i = inizio; i < fine; ++i)  // a new place stays empty when the row is gone
      if (cache.try_emplace(keys[size_t(i)]).second) mancanti.push_back(keys[size_t(i)]);
    if (mancanti.empty()) return;
    const int n = int(lette.size());
    auto blocco = std::make_unique<std::vector<QVariant>>();
    blocco->reserve(mancanti.size() * size_t(n));
    int righe = 0;
    auto posto = [&](qint64 k) -> Posto* {
      auto it = cache.find(k);
      return it == cache.end() || it->second.valori ? nullptr : &it->second;
    };
    if (fetchSqlite) {
      // In key order (the primary index) the block's keys are nearly consecutive: a
      // range read walks the table once instead of looking each key up.
      const bool crescenti = std::is_sorted(mancanti.begin(), mancanti.end());
      const bool vicini = crescenti && mancanti.back() - mancanti.front() < qint64(mancanti.size()) * 2;
      detail::StmtSqlite& st = vicini ? *fetchIntervallo : *fetchSqlite;
      st.reset();
      if (vicini) {
        st.bindInt(1, mancanti.front());
        st.bindInt(2, mancanti.back());
      } else {
        for (int i = 0; i < kBlocco; ++i) st.bindInt(i + 1, mancanti[size_t(qMin(i, int(mancanti.size()) - 1))]);
      }
      while (st.step()) {
        Posto* x = posto(st.int64(n));
        if (!x) continue;
        x->valori = blocco.get();
        x->riga = righe++;
        for (int c = 0; c < n; ++c) blocco->push_back(st.valueAs(c, col.at(lette.at(c)).tipo));
      }
      st.reset();
    } else if (fetchPg) {
      QStringList testo;
      for (qint64 k : mancanti)
        testo << QLatin1Char('"') + valoreChiave(k).toString() + QLatin1Char('"');
      fetchPg->addBindValue(QString(QLatin1Char('{') + testo.join(QLatin1Char(',')) + QLatin1Char('}')));
      if (!fetchPg->exec()) {
        error = session()->failureText(fetchPg->lastError());
        return;
      }
      while (fetchPg->next()) {
        Posto* x = posto(fetchPg->value(n).toLongLong());
        if (!x) continue;
        x->valori = blocco.get();
        x->riga = righe++;
        for (int c = 0; c < n; ++c) blocco->push_back(detail::converti(col.at(lette.at(c)).tipo, fetchPg->value(c), true));
      }
      fetchPg->finish();
    }
    blocchi.push_back(std::move(blocco));
  }
  void svuotaCache() {
    cache.clear();
    blocchi.clear();
    corrente = nullptr;
    interaValida = false;
  }
  // The row of key k as the server returned it (every column in order, then the key)
  // into the cache and, for a table whose blocks carry only some fields, as the
  // current row whole.
  void tieniRiga(qint64 k, const QSqlQuery& q) {
    const int n = int(col.size());
    std::vector<QVariant> tutta;
    tutta.reserve(size_t(n));
    for (int c = 0; c < n; ++c) tutta.push_back(detail::converti(col.at(c).tipo, q.value(c), true));
    // One block per posted row: the blocks start over with the cache once they are many.
    if (blocchi.size() > kMaxCache || cache.size() > kMaxCache) svuotaCache();
    if (parziale()) {
      intera = tutta;
      chiaveIntera = k;
      interaValida = true;
    }
    auto blocco = std::make_unique<std::vector<QVariant>>();
    blocco->reserve(size_t(lette.size()));
    for (int c : lette) blocco->push_back(tutta[size_t(c)]);
    cache[k] = Posto{blocco.get(), 0};
    blocchi.push_back(std::move(blocco));
  }
  void scordaRiga(qint64 k) {
    cache.erase(k);
    corrente = nullptr;
    interaValida = false;
  }

  // The current row's values (one per column), nullptr when there is none.
  const QVariant* riga() {
    if (pos < 0 || pos >= int(keys.size())) return nullptr;
    const qint64 k = keys[size_t(pos)];
    if (corrente && chiaveCorrente == k && posCorrente == pos) return corrente;
    if (parziale()) {
      if (!(interaValida && chiaveIntera == k) && !leggiIntera(k)) return nullptr;
      corrente = intera.data();
      chiaveCorrente = k;
      posCorrente = pos;
      return corrente;
    }
    auto it = cache.find(k);
    if (it == cache.end()) {
      carica(pos);
      it = cache.find(k);
      if (it == cache.end()) return nullptr;
    }
    if (!it->second.valori) return nullptr;
    corrente = it->second.valori->data() + size_t(it->second.riga) * size_t(col.size());
    chiaveCorrente = k;
    posCorrente = pos;
    return corrente;
  }

  void vai(int p, bool segnala = true) {
    pos = keys.empty() ? -1 : qBound(0, p, int(keys.size()) - 1);
    if (segnala) Q_EMIT t->afterScroll();
  }

  bool modificabile(QString* err) {
    if (!active) return fallisci(QStringLiteral("La tabella %1 non è aperta.").arg(tableName), err);
    if (readOnly) return fallisci(QStringLiteral("La tabella %1 è in sola lettura.").arg(tableName), err);
    return true;
  }

  // Re-reads the keys and goes to the row with key k (or stays near the old position).
  bool ricarica(std::optional<qint64> k, QString* err) {
    const int vecchia = pos;
    if (!caricaChiavi(err)) return false;
    int p = k ? posizioneDi(*k) : -1;
    if (p < 0) p = vecchia;
    vai(p, false);
    bof = eof = keys.empty();
    return true;
  }
};

Table::Table(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) { d->t = this; }

Table::~Table() {
  if (d->active) d->chiudiLettura();
}

void Table::setSession(Session* session) {
  if (d->session() == session) return;
  close();
  d->setClientSession(session);
}
Session* Table::session() const { return d->session(); }
void Table::setTableName(const QString& name) {
  if (name != d->tableName) close();
  d->tableName = name;
}
const QString& Table::tableName() const { return d->tableName; }
void Table::setMemory(bool memory) {
  if (memory != d->memory) close();
  d->memory = memory;
}
bool Table::isMemory() const { return d->memory; }
void Table::setReadOnly(bool readOnly) { d->readOnly = readOnly; }
bool Table::isReadOnly() const { return d->readOnly; }
void Table::setExclusive(bool exclusive) { d->exclusive = exclusive; }
bool Table::isExclusive() const { return d->exclusive; }
void Table::setDatabaseName(const QString& name) { d->databaseName = name; }

void Table::setFetchFields(const QStringList& fields) {
  d->campiLetti = fields;
  if (!d->active) return;
  d->scegliColonne();
  d->svuotaCache();
  d->preparaLettura(nullptr);
}
const QString& Table::databaseName() const { return d->databaseName; }

void Table::setRowCaption(std::function<QString(const Table&)> caption) { d->didascalia = std::move(caption); }

bool Table::open(QString* error) {
  close();
  d->error.clear();
  Session* s = d->session();
  QString aperta;
  if (!sessionOpen(s, &aperta)) return d->fallisci(aperta, error);
  if (d->tableName.isEmpty()) return d->fallisci(QStringLiteral("Nome della tabella mancante."), error);
  if (d->exclusive && !s->isExclusive())
    return d->fallisci(QStringLiteral("Impossibile aprire la tabella %1 in modo esclusivo: altri utenti o altre istanze "
                                      "del programma sono connessi all'archivio.")
                           .arg(d->tableName),
                       error);
  QString e;
  TableDef def;
  const bool ok = d->memory ? s->describeMemoryTable(d->tableName, &def, &e) : s->describeTable(d->tableName, &def, &e);
  if (!ok) return d->fallisci(e, error);
  d->def = def;
  d->piegati = def.foldedKeys ? d->dia().foldedFields(def, d->memory) : QStringList();
  d->col.clear();
  d->perNome.clear();
  d->keyCol = -1;
  for (const FieldDef& f : def.fields) {
    const int i = int(d->col.size());
    d->col.append(Colonna{nomeSql(f.name), f.type, f.size});
    d->perNome.insert(f.name, i);
    d->perNome.insert(f.name.toUpper(), i);
    d->perNome.insert(nomeSql(f.name), i);
    if (f.type == QLatin1Char('+') && d->keyCol < 0) d->keyCol = i;
  }
  d->tipoChiave = d->keyCol >= 0 ? TipoChiave::Campo : TipoChiave::Indirizzo;
  if (d->tipoChiave == TipoChiave::Indirizzo && !d->memory && !d->dia().rowAddressIsStable())
    qWarning("Tabella %s senza campo auto-incremento: righe ritrovate per indirizzo fisico",
             qUtf8Printable(d->tableName));
  if (!setIndexName(d->indexName, error)) return false;
  d->scegliColonne();
  // The views over the table hear the new row set (a table opened again after a lost
  // connection, under a model made while it was open).
  Q_EMIT rowsAboutToBeReset();
  if (!d->caricaChiavi(&e) || !d->preparaLettura(&e)) {
    d->chiudiLettura();
    d->keys.clear();
    d->chiaviCambiate();
    Q_EMIT rowsReset();
    return d->fallisci(e, error);
  }
  if (d->exclusive) d->tieneEsclusivo = s->tryExclusive();
  d->active = true;
  d->state = DataSetState::Browse;
  d->vai(0, false);
  d->bof = true;
  d->eof = d->keys.empty();
  Q_EMIT rowsReset();
  Q_EMIT afterOpen();
  Q_EMIT afterScroll();
  return true;
}

void Table::close() {
  if (!d->active) return;
  d->chiudiLettura();
  Q_EMIT rowsAboutToBeReset();
  d->keys.clear();
  d->chiaviCambiate();
  d->svuotaCache();
  d->buffer.clear();
  d->active = false;
  d->state = DataSetState::Inactive;
  d->pos = -1;
  d->bof = d->eof = true;
  if (d->tieneEsclusivo && d->session()) d->session()->releaseExclusive();
  d->tieneEsclusivo = false;
  Q_EMIT rowsReset();
  Q_EMIT afterClose();
}

bool Table::isActive() const { return d->active; }

bool Table::refresh(QString* error) {
  if (!d->active) return d->fallisci(QStringLiteral("La tabella %1 non è aperta.").arg(d->tableName), error);
  if (d->state != DataSetState::Browse) cancel();
  std::optional<qint64> k;
  if (d->pos >= 0) k = d->keys[size_t(d->pos)];
  if (!d->ricarica(k, error)) return false;
  Q_EMIT afterScroll();
  return true;
}

bool Table::setIndexName(const QString& index, QString* error) {
  IndexDef nuovo;
  if (index.isEmpty()) {
    for (const IndexDef& x : d->def.indexes)
      if (x.primary) nuovo = x;
  } else if (d->active || !d->def.fields.isEmpty()) {
    const IndexDef* x = d->def.index(index);
    if (!x) return d->fallisci(QStringLiteral("Indice %1 inesistente nella tabella %2.").arg(index, d->tableName), error);
    nuovo = *x;
  }
  d->indexName = index;
  d->indice = nuovo;
  d->ordineChiave = nuovo.fields.isEmpty() ||
                    (nuovo.fields.size() == 1 && !nuovo.isDescending(nuovo.fields.first()) && d->keyCol >= 0 &&
                     nomeSql(nuovo.fields.first()) == d->col.at(d->keyCol).nome);
  if (!d->active) return true;
  if (d->state != DataSetState::Browse) cancel();
  d->range = false;
  std::optional<qint64> k;
  if (d->pos >= 0) k = d->keys[size_t(d->pos)];
  if (!d->ricarica(k, error)) return false;
  Q_EMIT afterScroll();
  return true;
}

const QString& Table::indexName() const { return d->indexName; }
QStringList Table::indexFields() const { return d->indice.fields; }

bool Table::setRange(const QVariantList& start, const QVariantList& end) {
  d->range = true;
  d->rangeStart = start;
  d->rangeEnd = end;
  if (!d->active) return true;
  if (d->state != DataSetState::Browse) cancel();
  if (!d->caricaChiavi(nullptr)) return false;
  first();
  return true;
}

bool Table::cancelRange() {
  d->range = false;
  if (!d->active) return true;
  if (d->state != DataSetState::Browse) cancel();
  std::optional<qint64> k;
  if (d->pos >= 0) k = d->keys[size_t(d->pos)];
  if (!d->ricarica(k, nullptr)) return false;
  Q_EMIT afterScroll();
  return true;
}

bool Table::setFilter(const QString& where, const QVariantList& params) {
  d->filter = where;
  d->filterParams = params;
  if (!d->active) return true;
  if (d->state != DataSetState::Browse) cancel();
  if (!d->caricaChiavi(nullptr)) return false;
  first();
  return true;
}

const QString& Table::filter() const { return d->filter; }
const QVariantList& Table::filterParams() const { return d->filterParams; }

bool Table::clearFilter() { return setFilter(QString(), {}); }

bool Table::first() {
  if (!d->active) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->vai(0);
  d->bof = true;
  d->eof = d->keys.empty();
  return !d->keys.empty();
}

bool Table::last() {
  if (!d->active) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->vai(int(d->keys.size()) - 1);
  d->eof = true;
  d->bof = d->keys.empty();
  return !d->keys.empty();
}

bool Table::next() {
  if (!d->active) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->bof = false;
  if (d->pos + 1 >= int(d->keys.size())) {
    d->eof = true;
    return false;
  }
  d->eof = false;
  d->vai(d->pos + 1);
  return true;
}

bool Table::prior() {
  if (!d->active) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->eof = false;
  if (d->pos <= 0) {
    d->bof = true;
    return false;
  }
  d->bof = false;
  d->vai(d->pos - 1);
  return true;
}

bool Table::eof() const { return d->eof; }
bool Table::bof() const { return d->bof; }
bool Table::isEmpty() const { return d->keys.empty(); }
int Table::recordCount() const { return int(d->keys.size()); }
int Table::recNo() const { return d->pos; }

bool Table::moveTo(int position) {
  if (!d->active || position < 0 || position >= int(d->keys.size())) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->bof = d->eof = false;
  d->vai(position);
  return true;
}

bool Table::locate(const QString& fields, const QVariantList& values, LocateOptions options) {
  if (!d->active || d->keys.empty()) return false;
  const QStringList campi = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QStringList cond;
  QVariantList params;
  for (int i = 0; i < campi.size(); ++i) {
    const int c = d->colonna(campi.at(i).trimmed());
    if (c < 0) return d->fallisci(QStringLiteral("Campo %1 inesistente.").arg(campi.at(i)));
    const Colonna& x = d->col.at(c);
    const QVariant v = i < values.size() ? values.at(i) : QVariant();
    if (v.isNull()) {
      cond << x.nome + QStringLiteral(" IS NULL");
      continue;
    }
    const QVariant dbv = d->dia().toDb(x.tipo, v);
    if (isTextType(x.tipo) && (options.caseInsensitive || options.partialKey)) {
      QString e = x.nome;
      if (options.partialKey) e = QStringLiteral("substr(%1, 1, %2)").arg(e).arg(dbv.toString().size());
      // Folded as the case-insensitive indexes are, so such an index serves it.
      if (!options.caseInsensitive) cond << e + QStringLiteral(" = ?");
      else cond << (!options.partialKey && d->chiavePiegata(x.nome) ? d->dia().indexKey(e, x.tipo, true, d->memory)
                                                                     : d->dia().keyExpression(e, x.tipo, true)) +
                       QStringLiteral(" = ") + d->dia().keyExpression(QStringLiteral("?"), x.tipo, true);
    } else {
      cond << x.nome + QStringLiteral(" = ?");
    }
    params << dbv;
  }
  if (cond.isEmpty()) return false;
  return vaiAllaChiave(d->cercaChiave(cond.join(QLatin1String(" AND ")), params));
}

bool Table::vaiAllaChiave(std::optional<qint64> k) {
  const int p = k ? d->posizioneDi(*k) : -1;
  if (p < 0) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->bof = d->eof = false;
  d->vai(p);
  return true;
}

bool Table::findKey(const QVariantList& values) {
  if (!d->active || d->keys.empty() || d->ordineChiave) {
    // Key order: the values are the key itself.
    if (!d->active || values.isEmpty() || !d->ordineChiave) return false;
    return vaiAllaChiave(values.first().toLongLong());
  }
  QVariantList params;
  const QString cond = d->uguaglianza(values, &params);
  return vaiAllaChiave(d->cercaChiave(cond, params));
}

bool Table::findNearest(const QVariantList& values) {
  if (!d->active || d->keys.empty()) return false;
  if (d->state != DataSetState::Browse) cancel();
  const int p = nearestPosition(values);
  d->bof = d->eof = false;
  d->vai(p < 0 ? int(d->keys.size()) - 1 : p);
  return true;
}

int Table::nearestPosition(const QVariantList& values) const {
  if (!d->active || d->keys.empty()) return -1;
  std::optional<qint64> k;
  if (d->ordineChiave) {
    const qint64 v = values.value(0).toLongLong();
    for (qint64 x : d->keys)
      if (x >= v) {
        k = x;
        break;
      }
  } else {
    QVariantList params;
    const QString cond = d->confronto(values, true, &params);
    k = d->cercaChiave(cond, params);
  }
  return k ? d->posizioneDi(*k) : -1;
}

QStringList Table::fieldNames() const {
  QStringList out;
  for (const FieldDef& f : d->def.fields) out << f.name;
  return out;
}

bool Table::hasField(const QString& name) const { return d->colonna(name) >= 0; }
const TableDef& Table::definition() const { return d->def; }
int Table::fieldIndex(const QString& field) const { return d->colonna(field); }
QChar Table::fieldType(const QString& field) const {
  const int i = d->colonna(field);
  return i >= 0 ? d->col.at(i).tipo : QChar();
}

QVariant Table::value(int c) const {
  if (c < 0 || c >= d->col.size()) return {};
  if (d->state == DataSetState::Edit || d->state == DataSetState::Insert) return d->buffer.value(c);
  const QVariant* r = d->riga();
  return r ? r[c] : detail::nulloDi(d->col.at(c).tipo);
}

QVariant Table::value(const QString& field) const { return value(d->colonna(field)); }

bool Table::setValue(const QString& field, const QVariant& value) {
  const int c = d->colonna(field);
  if (c < 0) return d->fallisci(QStringLiteral("Campo %1 inesistente nella tabella %2.").arg(field, d->tableName));
  if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
    return d->fallisci(QStringLiteral("La tabella %1 non è in modifica.").arg(d->tableName));
  const Colonna& x = d->col.at(c);
  QVariant v = value.isNull() ? detail::nulloDi(x.tipo) : detail::converti(x.tipo, value, false);
  if (x.tipo == QLatin1Char('A') && x.size > 0 && v.toString().size() > x.size) v = v.toString().left(x.size);
  // An amount is stored to the cent the dictionary declares; rates, coefficients and
  // quantities (other decimals, or "N") keep what they are given.
  if (x.tipo == QLatin1Char('#') && x.size == 2 && !v.isNull()) v = arrotonda(2, v.toDouble());
  d->buffer[c] = v;
  // A form that sets every field back from its controls must not rewrite a row it did not change.
  d->changed[c] = d->state != DataSetState::Edit || !stessoValore(v, d->originale.value(c));
  return true;
}

QString Table::plainText(QChar type, const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  static const QLocale it = [] {
    QLocale l(QLocale::Italian, QLocale::Italy);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
  }();
  switch (type.unicode()) {
    case 'S': case 'I': case '+': return QString::number(v.toLongLong());
    case '$': case '#': case 'N': return it.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case 'L': return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case 'D': return comeData(v).toString(QStringLiteral("dd/MM/yyyy"));
    case 'T': return comeOra(v).toString(QStringLiteral("HH:mm:ss"));
    case '@': {
      const QDateTime dt = comeDataOra(v);
      return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                      : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case 'B': case 'G': return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
  }
}

QString Table::text(const QString& field) const {
  const int c = d->colonna(field);
  return c < 0 ? QString() : plainText(d->col.at(c).tipo, value(c));
}

qint64 Table::currentKey() const {
  if (!d->active || d->pos < 0) return 0;
  if (d->keyCol >= 0 || !d->perNome.contains(QStringLiteral("IDUNICO"))) return d->keys[size_t(d->pos)];
  return value(QStringLiteral("IDUNICO")).toLongLong();
}

bool Table::moveToKey(qint64 key) {
  if (!d->active) return false;
  if (d->keyCol < 0 && d->perNome.contains(QStringLiteral("IDUNICO")))
    return locate(QStringLiteral("IDUNICO"), {key});  // keyed by its IDUNICO field, not by the row address
  return vaiAllaChiave(key);
}

DataSetState Table::state() const { return d->state; }

bool Table::edit() {
  if (!d->modificabile(nullptr)) return false;
  if (d->state == DataSetState::Edit || d->state == DataSetState::Insert) return true;
  const QVariant* r = d->riga();
  if (!r) return d->fallisci(QStringLiteral("Nessuna riga da modificare nella tabella %1.").arg(d->tableName));
  d->buffer = QVariantList(r, r + d->col.size());
  d->originale = d->buffer;
  d->changed = QVector<bool>(d->col.size(), false);
  d->state = DataSetState::Edit;
  return true;
}

bool Table::append() {
  if (!d->modificabile(nullptr)) return false;
  if (d->state != DataSetState::Browse) cancel();
  d->buffer.clear();
  for (const Colonna& x : d->col) d->buffer << detail::nulloDi(x.tipo);
  d->changed = QVector<bool>(d->col.size(), false);
  d->state = DataSetState::Insert;
  return true;
}

bool Table::insert() { return append(); }

bool Table::post(QString* error) {
  if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
    return d->fallisci(QStringLiteral("La tabella %1 non è in modifica.").arg(d->tableName), error);
  if (!d->modificabile(error)) return false;
  const Dialect& dia = d->dia();
  QStringList nomi;
  QVariantList valori;
  bool chiaveEsplicita = false;
  bool campoIndice = false;
  for (int c = 0; c < d->col.size(); ++c) {
    const bool usa = d->state == DataSetState::Edit ? d->changed.at(c) : !d->buffer.at(c).isNull();
    if (!usa) continue;
    nomi << d->col.at(c).nome;
    valori << dia.toDb(d->col.at(c).tipo, d->buffer.at(c));
    if (c == d->keyCol) chiaveEsplicita = true;
    for (const QString& f : d->indice.fields)
      if (nomeSql(f) == d->col.at(c).nome) campoIndice = true;
  }
  QSqlQuery q(d->session()->connection());
  q.setForwardOnly(true);
  const QString tab = d->nomeTabella();
  std::optional<qint64> chiave;
  if (d->state == DataSetState::Edit) {
    const qint64 k = d->keys[size_t(d->pos)];
    if (nomi.isEmpty()) {
      cancel();
      return true;
    }
    QStringList set;
    for (const QString& n : nomi) set << n + QStringLiteral(" = ?");
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(tab, set.join(QLatin1String(", ")));
    // On the server the row comes back whole with its UPDATE, as it is now stored: the
    // form that shows it again after the post (a card posts at every field left) needs
    // no second round trip to read it. Locally the read is cheap and stays as it is.
    const bool rigaDiRitorno = !d->lite();
    sql += d->chiaveUguale() + QStringLiteral(" RETURNING ") + (rigaDiRitorno ? d->elencoColonne(true) : d->chiaveSql());
    if (d->generazioneModifiche != d->session()->generation()) {
      d->modifiche.clear();
      d->generazioneModifiche = d->session()->generation();
    }
    std::shared_ptr<QSqlQuery>& pronta = d->modifiche[sql];
    if (!pronta) {
      pronta = std::make_shared<QSqlQuery>(d->session()->connection());
      pronta->setForwardOnly(true);
      if (!pronta->prepare(sql)) {
        const QString e = d->session()->failureText(pronta->lastError());
        d->modifiche.remove(sql);
        return d->fallisciScrittura(e, error);
      }
    }
    QSqlQuery& u = *pronta;
    for (int i = 0; i < valori.size(); ++i) u.bindValue(i, valori.at(i));
    u.bindValue(int(valori.size()), d->valoreChiave(k));
    if (!u.exec()) {
      const QString e = d->session()->failureText(u.lastError());
      d->modifiche.remove(sql);
      return d->fallisciScrittura(e, error);
    }
    const int n = int(d->col.size());
    const bool tornata = u.next();
    chiave = tornata ? u.value(rigaDiRitorno ? n : 0).toLongLong() : k;
    d->scordaRiga(k);
    if (tornata && rigaDiRitorno) d->tieniRiga(*chiave, u);
    u.finish();
    if (*chiave != k) {
      d->keys[size_t(d->pos)] = *chiave;
      d->chiaviCambiate();
    }
  } else {
    QString sql;
    if (nomi.isEmpty()) {
      sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tab);
    } else {
      QStringList s;
      for (int i = 0; i < nomi.size(); ++i) s << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tab, nomi.join(QLatin1String(", ")), s.join(QLatin1String(", ")));
    }
    // The new key comes back with the row itself: no "last value" that another
    // workstation could have moved in the meantime.
    sql += QStringLiteral(" RETURNING ") + d->chiaveSql();
    if (!q.prepare(sql)) return d->fallisciScrittura(d->session()->failureText(q.lastError()), error);
    for (const QVariant& v : valori) q.addBindValue(v);
    if (!q.exec()) return d->fallisciScrittura(d->session()->failureText(q.lastError()), error);
    if (!q.next()) return d->fallisci(QStringLiteral("Chiave della nuova riga non restituita."), error);
    chiave = q.value(0).toLongLong();
    q.finish();
    d->lastInserted = *chiave;
    if (chiaveEsplicita && !dia.autoIncFollowsValues()) d->session()->syncAutoInc(d->tableName);
  }
  const bool inserita = d->state == DataSetState::Insert;
  bool riordina = inserita || campoIndice || !d->filter.isEmpty() || d->range;
  // A new row in key order with no range or filter goes after the others when its key
  // is the highest (appends one after the other): no need to read every key again.
  if (inserita && d->ordineChiave && d->filter.isEmpty() && !d->range &&
      (d->keys.empty() || *chiave > d->keys.back())) {
    const int nuova = int(d->keys.size());
    Q_EMIT rowAboutToBeInserted(nuova);
    d->keys.push_back(*chiave);
    if (!d->posti.empty()) d->posti.emplace(*chiave, nuova);
    Q_EMIT rowInserted(nuova);
    d->vai(nuova, false);
    riordina = false;
  }
  const bool modificata = !inserita && !riordina;
  d->state = DataSetState::Browse;
  d->buffer.clear();
  if (riordina && !d->ricarica(chiave, error)) return false;
  d->bof = d->eof = false;
  if (modificata) Q_EMIT rowChanged(d->pos);
  Q_EMIT afterPost();
  Q_EMIT afterScroll();
  return true;
}

void Table::cancel() {
  if (d->state == DataSetState::Edit || d->state == DataSetState::Insert) {
    d->state = DataSetState::Browse;
    d->buffer.clear();
  }
}

bool Table::remove(QString* error) {
  if (!d->modificabile(error)) return false;
  if (d->state == DataSetState::Insert) {
    cancel();
    return true;
  }
  cancel();
  if (d->pos < 0) return d->fallisci(QStringLiteral("Nessuna riga da eliminare nella tabella %1.").arg(d->tableName), error);
  const qint64 k = d->keys[size_t(d->pos)];
  QSqlQuery q(d->session()->connection());
  QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(d->nomeTabella());
  sql += d->chiaveUguale();
  if (!q.prepare(sql)) return d->fallisci(d->session()->failureText(q.lastError()), error);
  q.addBindValue(d->valoreChiave(k));
  if (!q.exec()) return d->fallisci(d->session()->failureText(q.lastError()), error);
  d->scordaRiga(k);
  const int tolta = d->pos;
  Q_EMIT rowAboutToBeRemoved(tolta);
  d->keys.erase(d->keys.begin() + tolta);
  d->chiaviCambiate();
  Q_EMIT rowRemoved(tolta);
  d->vai(tolta, false);
  d->bof = d->keys.empty();
  d->eof = d->keys.empty();
  Q_EMIT afterScroll();
  return true;
}

QVariant Table::valueAt(int position, int field) const {
  if (field < 0 || field >= d->col.size()) return {};
  if (!d->active || position < 0 || position >= int(d->keys.size())) return detail::nulloDi(d->col.at(field).tipo);
  if (d->postoDi.value(field, -1) < 0) d->aggiungiColonna(field);
  const int posto = d->postoDi.at(field);
  const qint64 k = d->keys[size_t(position)];
  auto it = d->cache.find(k);
  if (it == d->cache.end()) {
    d->carica(position);
    it = d->cache.find(k);
  }
  if (it == d->cache.end() || !it->second.valori) return detail::nulloDi(d->col.at(field).tipo);
  return (*it->second.valori)[size_t(it->second.riga) * size_t(d->lette.size()) + size_t(posto)];
}

qint64 Table::keyAt(int position) const {
  if (position < 0 || position >= int(d->keys.size())) return 0;
  return d->keys[size_t(position)];
}

int Table::positionOfKey(qint64 key) const { return d->posizioneDi(key); }

QVariantList Table::rangeStart() const { return d->range ? d->rangeStart : QVariantList(); }

qint64 Table::lastInsertedKey() const { return d->lastInserted; }
const QString& Table::lastError() const { return d->error; }

}  // namespace db
