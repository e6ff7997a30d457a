/*
 * Stores the internal mail of every user in the single table POSTA, where TIPO tells folders from
 * messages and PADRE ties a row to the folder that holds it. Sending resolves the recipient text
 * into users, writes the sender's copy, then delivers one row per designated user, through a
 * server routine when there is one. Marking, moving and deleting work on a folder plus a list of
 * message ids, and recount the unread messages of the folders touched before committing. The last
 * functions turn the user list into recipient entries and translate between ticked entries and the
 * semicolon-separated text that sending parses.
 */
#include "office/PostaInterna.h"

#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"

#include <QDateTime>
#include <QSet>

namespace office {

namespace {

// Compared before logins and groups, with exact case, so it wins over a login spelled the same
// way.
const QString kTutti = QStringLiteral("TUTTI");

// Values are bound by position, so their order must follow the placeholders in the SQL. `chiave`
// is written only after a successful execution.
bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, QString* errore, QVariant* chiave = nullptr) {
  db::Query q(&s);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return false;
  if (chiave) *chiave = q.lastInsertId();
  return true;
}

// The folder's count set to its unread messages.
bool ricontaCartella(db::Session& s, qint64 cartella, QString* errore) {
  // No folder counts as success, so a caller can pass a folder id of 0 without breaking its chain
  // of steps.
  if (cartella <= 0) return true;
  // Counting afresh, rather than adding or subtracting, keeps the figure right even when some of
  // the requested ids matched no row.
  const qint64 n = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE PADRE = ? AND TIPO = ?"),
                              {cartella, TipoPosta::MessaggioDaLeggere}, errore)
                       .toLongLong();
  return esegui(s, QStringLiteral("UPDATE POSTA SET NUMMSGDALEGGERE = ? WHERE IDUNICO = ?"), {n, cartella}, errore);
}

// Gives 0 when the query yields no value, as for a row that does not exist.
int tipoDi(db::Session& s, qint64 riga) {
  const QVariant t = db::scalar(s, QStringLiteral("SELECT TIPO FROM POSTA WHERE IDUNICO = ?"), {riga});
  return t.isValid() ? t.toInt() : 0;
}

// Only the messages among `messaggi` that are in `cartella`.
QString elencoChiavi(const QList<qint64>& messaggi, QVariantList* valori) {
  // Builds one placeholder per id and appends the ids after whatever `valori` already holds.
  // Callers must therefore load the fixed values first and keep the IN list last in the SQL:
  // moving 11 and 12 from folder 3 to 5 gives "?,?" and the values 5, 3, 11, 12.
  QStringList segni;
  for (qint64 m : messaggi) {
    segni << QStringLiteral("?");
    valori->append(m);
  }
  return segni.join(QLatin1Char(','));
}

bool chiudi(db::Transaction& t, QString* errore) { return t.commit(errore); }

}  // namespace

// The order matters beyond display: UtentiDesignati stops at the first matching login, so between
// equal logins the lowest CODICE wins. A failed query gives an empty list.
QList<UtentePosta> UtentiPosta(db::Session& s) {
  QList<UtentePosta> r;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN, GRUPPO FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN, CODICE"));
  q.addBind(QStringLiteral("SI"));
  if (!q.open()) return r;
  for (; !q.eof(); q.next())
    r.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
  return r;
}

// MIN settles on one folder when several share the type, and its NULL on no match becomes 0, which
// callers read as "none".
qint64 CartellaPosta(db::Session& s, qint64 utente, int tipo) {
  const auto cerca = [&](int t) {
    return db::scalar(s, QStringLiteral("SELECT MIN(IDUNICO) FROM POSTA WHERE IDUTENTE = ? AND TIPO = ?"), {utente, t}).toLongLong();
  };
  qint64 id = cerca(tipo);
  // A user who has only a Cestino folder gets that one for Eliminata, so creaPredefinite does not
  // add a second bin beside it.
  if (id == 0 && tipo == TipoPosta::Eliminata) id = cerca(TipoPosta::Cestino);
  return id;
}

namespace {
// Opens no transaction itself, because InviaMessaggio calls it inside its own. Folders already
// present are skipped, so it can be repeated and only fills the gaps.
bool creaPredefinite(db::Session& s, qint64 utente, QString* errore) {
  static const QList<QPair<int, QString>> kCartelle = {{TipoPosta::InArrivo, QStringLiteral("Posta in arrivo")},
                                                        {TipoPosta::Inviata, QStringLiteral("Posta inviata")},
                                                        {TipoPosta::Letta, QStringLiteral("Posta letta")},
                                                        {TipoPosta::Eliminata, QStringLiteral("Posta eliminata")}};
  for (const auto& [tipo, nome] : kCartelle) {
    if (CartellaPosta(s, utente, tipo) != 0) continue;
    if (!esegui(s,
                QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE, LETTO) VALUES (?, 0, ?, ?, 0, ?)"),
                {utente, tipo, nome, false}, errore))
      return false;
  }
  return true;
}
}  // namespace

bool CreaCartellePredefinite(db::Session& s, qint64 utente, QString* errore) {
  db::Transaction t(s, QStringLiteral("Creazione delle cartelle di posta"));
  return creaPredefinite(s, utente, errore) && chiudi(t, errore);
}

// Each name is tried as the word for everybody, then as a login with exact case, and only then as
// a group regardless of case. With a login "anna" and two users in group "Vendite", "anna;
// VENDITE" yields three entries. Names matching nothing go to `ignoti`, when given.
QList<UtentePosta> UtentiDesignati(const QString& destinatari, const QList<UtentePosta>& utenti, QStringList* ignoti) {
  QList<UtentePosta> r;
  for (const QString& pezzo : destinatari.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString nome = pezzo.trimmed();
    if (nome.isEmpty()) continue;
    if (nome == kTutti) {
      r += utenti;
      continue;
    }
    bool trovato = false;
    for (const UtentePosta& u : utenti) {
      if (u.login == nome) {
        r.append(u);
        trovato = true;
        break;
      }
    }
    if (!trovato) {
      for (const UtentePosta& u : utenti) {
        if (!u.gruppo.isEmpty() && u.gruppo.toUpper() == nome.toUpper()) {
          r.append(u);
          trovato = true;
        }
      }
    }
    if (!trovato && ignoti) ignoti->append(nome);
  }
  return r;
}

bool InviaMessaggio(db::Session& s, const UtentePosta& mittente, qint64 inviata, const MessaggioPosta& m, QString* errore) {
  QStringList ignoti;
  const QList<UtentePosta> designati = UtentiDesignati(m.destinatari, UtentiPosta(s), &ignoti);
  // Checked before the transaction opens: one unknown name stops the whole message and nothing is
  // written, not even the sender's copy.
  if (!ignoti.isEmpty()) {
    if (errore) *errore = QStringLiteral("Destinatario non valido: ") + ignoti.first();
    return false;
  }
  // Read once, so the sender's copy and the deliveries carry the same date and time.
  const QDate oggi = shared::Oggi();
  const QTime ora = QTime::currentTime();
  const QString inserisci = QStringLiteral(
      "INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE, MITTENTE, DESTINATARIO, DATA, ORA, TESTO, LETTO) "
      "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)");
  db::Transaction t(s, QStringLiteral("Invio del messaggio"));
  // The sender's copy is stored as already read, so the unread count of `inviata` needs no update.
  if (!esegui(s, inserisci,
              {mittente.codice, inviata, TipoPosta::MessaggioLetto, m.oggetto, mittente.login, m.destinatari, oggi, ora, m.testo, true},
              errore))
    return false;
  // On the server another user's rows are his own: the archive's routine delivers.
  if (db::RoutineDisponibile(s, QStringLiteral("public.quorlen_consegna_posta(bigint, text, text, text, date, time, text)"))) {
    for (const UtentePosta& u : designati) {
      db::Query q(&s);
      q.setSql(QStringLiteral("SELECT public.quorlen_consegna_posta(?, ?, ?, ?, ?, ?, ?)"));
      for (const QVariant& v : QVariantList{u.codice, m.oggetto, mittente.login, m.destinatari, oggi, ora, m.testo}) q.addBind(v);
      if (!q.open(errore)) return false;
    }
    return chiudi(t, errore);
  }
  // A set, so each inbox is recounted once, after all the inserts.
  QSet<qint64> caselle;
  for (const UtentePosta& u : designati) {
    // A recipient may not have any folders yet; the inbox must exist before its id is looked up.
    if (!creaPredefinite(s, u.codice, errore)) return false;
    const qint64 casella = CartellaPosta(s, u.codice, TipoPosta::InArrivo);
    caselle.insert(casella);
    if (!esegui(s, inserisci,
                {u.codice, casella, TipoPosta::MessaggioDaLeggere, m.oggetto, mittente.login, m.destinatari, oggi, ora, m.testo, false},
                errore))
      return false;
  }
  for (qint64 c : caselle)
    if (!ricontaCartella(s, c, errore)) return false;
  return chiudi(t, errore);
}

bool SegnaMessaggi(db::Session& s, qint64 cartella, const QList<qint64>& messaggi, bool letti, QString* errore) {
  if (messaggi.isEmpty()) return true;
  db::Transaction t(s, QStringLiteral("Lettura dei messaggi"));
  QVariantList v{letti ? TipoPosta::MessaggioLetto : TipoPosta::MessaggioDaLeggere, letti, cartella};
  const QString chiavi = elencoChiavi(messaggi, &v);
  // The conditions on PADRE and TIPO leave alone ids that lie in another folder or are not
  // messages. The && chain reaches the commit only if the update and the recount both succeed.
  return esegui(s,
                QStringLiteral("UPDATE POSTA SET TIPO = ?, LETTO = ? WHERE PADRE = ? AND TIPO IN (7, 8) AND IDUNICO IN (%1)").arg(chiavi),
                v, errore) &&
         ricontaCartella(s, cartella, errore) && chiudi(t, errore);
}

bool SpostaMessaggi(db::Session& s, qint64 da, qint64 a, const QList<qint64>& messaggi, QString* errore) {
  // Nothing to move, the same folder or no valid target is reported as success without touching
  // the database.
  if (messaggi.isEmpty() || da == a || a <= 0) return true;
  db::Transaction t(s, QStringLiteral("Spostamento dei messaggi"));
  QVariantList v{a, da};
  const QString chiavi = elencoChiavi(messaggi, &v);
  return esegui(s, QStringLiteral("UPDATE POSTA SET PADRE = ? WHERE PADRE = ? AND TIPO IN (7, 8) AND IDUNICO IN (%1)").arg(chiavi), v,
                errore) &&
         ricontaCartella(s, da, errore) && ricontaCartella(s, a, errore) && chiudi(t, errore);
}

bool EliminaMessaggi(db::Session& s, qint64 cartella, const QList<qint64>& messaggi, QString* errore) {
  if (messaggi.isEmpty()) return true;
  db::Transaction t(s, QStringLiteral("Eliminazione dei messaggi"));
  QVariantList v{cartella};
  const QString chiavi = elencoChiavi(messaggi, &v);
  return esegui(s, QStringLiteral("DELETE FROM POSTA WHERE PADRE = ? AND TIPO IN (7, 8) AND IDUNICO IN (%1)").arg(chiavi), v, errore) &&
         ricontaCartella(s, cartella, errore) && chiudi(t, errore);
}

// Returns the new row's id, or 0 when the insert fails.
qint64 NuovaCategoria(db::Session& s, qint64 utente, qint64 padre, const QString& nome, QString* errore) {
  QVariant id;
  if (!esegui(s,
              QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE, LETTO) VALUES (?, ?, ?, ?, 0, ?) "
                             "RETURNING IDUNICO"),
              {utente, padre, TipoPosta::Categoria, nome, false}, errore, &id))
    return 0;
  return id.toLongLong();
}

namespace {
// Keeps the default folders and the messages from being renamed or deleted as if they were
// categories.
bool soloCategoria(db::Session& s, qint64 categoria, QString* errore) {
  if (tipoDi(s, categoria) == TipoPosta::Categoria) return true;
  if (errore) *errore = QStringLiteral("Solo le categorie create dall'utente possono essere modificate o eliminate.");
  return false;
}
}  // namespace

bool RinominaCategoria(db::Session& s, qint64 categoria, const QString& nome, QString* errore) {
  return soloCategoria(s, categoria, errore) &&
         esegui(s, QStringLiteral("UPDATE POSTA SET OGGETTO = ? WHERE IDUNICO = ?"), {nome, categoria}, errore);
}

bool EliminaCategoria(db::Session& s, qint64 categoria, QString* errore) {
  if (!soloCategoria(s, categoria, errore)) return false;
  QList<qint64> righe{categoria};
  // The list grows while it is walked, hence the index instead of an iterator, which append could
  // invalidate. Category 10 holding message 21 and subcategory 30, which holds message 31, gives
  // 10, 21, 30, 31, so the whole subtree goes in one DELETE.
  for (int i = 0; i < righe.size(); ++i) {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE PADRE = ?"));
    q.addBind(righe[i]);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) righe.append(q.value(0).toLongLong());
  }
  db::Transaction t(s, QStringLiteral("Eliminazione della categoria"));
  QVariantList v;
  const QString chiavi = elencoChiavi(righe, &v);
  return esegui(s, QStringLiteral("DELETE FROM POSTA WHERE IDUNICO IN (%1)").arg(chiavi), v, errore) && chiudi(t, errore);
}

// Logins come first, then the groups trimmed, upper-cased and without repeats, then the entry for
// everybody. VociSpuntate and TestoDestinatari work with positions in this list, so both need the
// same one.
QStringList VociDestinatari(const QList<UtentePosta>& utenti) {
  QStringList voci;
  for (const UtentePosta& u : utenti) voci << u.login;
  QStringList gruppi;
  for (const UtentePosta& u : utenti) {
    const QString g = u.gruppo.trimmed().toUpper();
    if (!g.isEmpty() && !gruppi.contains(g)) gruppi << g;
  }
  return voci << gruppi << kTutti;
}

// With entries ANNA, BRUNO, VENDITE, TUTTI the text "anna; vendite" gives 0 and 2. Names that
// match no entry are left out.
QList<int> VociSpuntate(const QStringList& voci, const QString& destinatari) {
  QStringList pezzi;
  for (const QString& p : destinatari.split(QLatin1Char(';'), Qt::SkipEmptyParts)) pezzi << p.trimmed();
  QList<int> r;
  for (int i = 0; i < voci.size(); ++i)
    if (pezzi.contains(voci[i], Qt::CaseInsensitive)) r << i;
  return r;
}

// Joins in the order of `voci`, not of `spuntate`; the space after the semicolon is trimmed away
// when the text is parsed again.
QString TestoDestinatari(const QStringList& voci, const QList<int>& spuntate) {
  QStringList scelte;
  for (int i = 0; i < voci.size(); ++i)
    if (spuntate.contains(i)) scelte << voci[i];
  return scelte.join(QStringLiteral("; "));
}

}  // namespace office
