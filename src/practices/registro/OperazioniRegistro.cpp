/*
 * Writes to the practice tables through a session, with each multi-statement change wrapped in its
 * own transaction that takes effect only at the final commit. The counter draw can also run inside
 * a larger transaction, and the quick practice relies on this to number and insert its row as one
 * change. Failures come back as false or 0, and callers must test for them.
 */
#include "practices/registro/OperazioniRegistro.h"

#include "platform/db/Contatori.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/Scrittura.h"

#include <QVariantList>

namespace practices {

bool EliminaPratica(db::Session& dati, qint64 pratica, QString* errore) {
  db::Transaction elimina(dati, QStringLiteral("Eliminazione pratica"));
  if (!elimina.ok()) {
    if (errore) *errore = QStringLiteral("Non è stato possibile aprire la transazione.");
    return false;
  }
  // Works and interventions hang under the building practices: they go first.
  const QStringList istruzioni = {
      QStringLiteral("DELETE FROM OPERE WHERE IDPRATICAEDILIZIA IN (SELECT IDUNICO FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?)"),
      QStringLiteral("DELETE FROM INTERVENTIDIA WHERE IDPRATICAEDILIZIA IN "
                     "(SELECT IDUNICO FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?)"),
      QStringLiteral("DELETE FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM ITER WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM AFFITTI WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM REGISTRO WHERE IDPRATICA = ? AND (PROTOCOLLO IS NULL OR TRIM(PROTOCOLLO) = '')"),
      QStringLiteral("DELETE FROM DOCUMENTI WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM IMMOBILI WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM SUCCESSIONI WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM PREGRESSO WHERE IDPRATICA = ?"),
      QStringLiteral("DELETE FROM PRATICHE WHERE IDUNICO = ?"),
  };
  // Each statement has a single placeholder, so one value serves them all. The first failure
  // returns before the commit, which drops the deletes already made. The practice row goes last,
  // after the rows that refer to it.
  for (const QString& sql : istruzioni)
    if (!dati.execute(sql, {pratica}, errore)) return false;
  return elimina.commit(errore);
}

// The counter is a column name, which cannot be bound as a parameter, so it passes through nomeSql
// first. A failed commit also gives 0, so a number is never handed out unless its draw was kept.
qint64 ProssimoContatore(db::Session& dati, const QString& contatore) {
  const QString c = db::nomeSql(contatore);
  db::Transaction numerazione(dati, QStringLiteral("Numerazione ") + contatore);
  if (!numerazione.ok()) return 0;
  const qint64 valore = db::ProssimoNumero(dati, c);
  return valore > 0 && numerazione.commit() ? valore : 0;
}

// Only reads: with the counter at 41 it gives 42, and an unset counter gives 1. Another draw may
// take that number first, so it is fit for display, not for storing.
qint64 ProssimoContatoreProposto(db::Session& dati, const QString& contatore) {
  const QString c = db::nomeSql(contatore);
  return db::scalar(dati, QStringLiteral("SELECT COALESCE(%1, 0) + 1 FROM PROGRESSIVI").arg(c)).toLongLong();
}

// Four digits is a minimum width: 42 and 2017 give "0042/2017", while 12345 gives "12345/2017"
// uncut.
QString CodicePraticaGenerica(qint64 numero, int anno) {
  return QStringLiteral("%1/%2").arg(numero, 4, 10, QLatin1Char('0')).arg(anno);
}

qint64 InserisciPraticaGenerica(db::Session& dati, const QString& descrizione, qint64 utente, const QDate& oggi,
                                QString* errore) {
  db::Transaction nuova(dati, QStringLiteral("Nuova pratica generica"));
  // Drawn inside `nuova`, so a failed insert gives the number back as well.
  const qint64 numero = nuova.ok() ? ProssimoContatore(dati, QStringLiteral("PRATICHE")) : 0;
  if (numero <= 0) {
    if (errore) *errore = QStringLiteral("Non è stato possibile assegnare il numero di archivio della pratica.");
    return 0;
  }
  const qint64 id = InserisciRiga(dati,
                                  QStringLiteral("INSERT INTO PRATICHE (DATAAPERTURA, DESCRIZIONEBREVE, STATO, CURATADA, TIPO, "
                                                 "ARCHIVIOPRATICA, VALUTAIMPORTI, METODOSTIMA) VALUES (?, ?, '1', ?, 0, ?, 'Euro', '1')"),
                                  {oggi, descrizione, utente, CodicePraticaGenerica(numero, oggi.year())}, errore);
  return id > 0 && nuova.commit(errore) ? id : 0;
}

}  // namespace practices
