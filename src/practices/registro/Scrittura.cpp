/*
 * Runs the INSERTs and SELECTs of the register with their values bound in the order given, and
 * reports a failed INSERT as key 0.
 */
#include "practices/registro/Scrittura.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

namespace practices {

qint64 InserisciRiga(db::Session& dati, const QString& sql, const QVariantList& valori, QString* errore) {
  db::Query q(&dati);
  q.setSql(sql + QStringLiteral(" RETURNING IDUNICO"));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return 0;
  return std::max<qint64>(0, q.lastInsertId().toLongLong());
}

qint64 InserisciRigaInCoda(db::Session& dati, const QString& tabella, const QString& sql, const QVariantList& valori,
                           QString* errore) {
  const qint64 id = InserisciRiga(dati, sql, valori, errore);
  // A row written with key 57 gets ORDINE 57. When this UPDATE fails the result is 0 although the
  // INSERT has run, so callers wrap both in a transaction.
  if (id <= 0 || !dati.execute(QStringLiteral("UPDATE %1 SET ORDINE = IDUNICO WHERE IDUNICO = ?").arg(tabella), {id}, errore))
    return 0;
  return id;
}

QList<QVariantList> LeggiRighe(db::Session& dati, const QString& sql, const QVariantList& valori, int colonne) {
  QList<QVariantList> r;
  db::Query q(&dati);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  // A query that does not open yields an empty list, just like one without rows.
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    QVariantList riga;
    for (int c = 0; c < colonne; ++c) riga << q.value(c);
    r << riga;
  }
  return r;
}

}  // namespace practices
