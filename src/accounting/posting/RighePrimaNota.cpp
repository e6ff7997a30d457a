/*
 * Writes cash book rows, each with its amount in one cash or bank column, then has the totals
 * brought up to date from the first new row, all in one transaction.
 */
#include "accounting/posting/RighePrimaNota.h"

#include "accounting/TotaliPrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

namespace accounting {

// The match is exact, case included: "cassa" is refused.
bool ColonnaPrimaNota(const QString& colonna) {
  static const QStringList colonne{QStringLiteral("CASSA"),  QStringLiteral("BANCA1"), QStringLiteral("BANCA2"),
                                   QStringLiteral("BANCA3"), QStringLiteral("BANCA4"), QStringLiteral("BANCA5")};
  return colonne.contains(colonna);
}

bool ScriviRighePrimaNota(db::Session& dati, const QVector<RigaPrimaNota>& righe, QString* errore) {
  // No rows is a success, and the totals are not touched.
  if (righe.isEmpty()) return true;
  db::Transaction t(dati, QStringLiteral("righe di prima nota"));
  if (!t.ok()) return false;
  qint64 prima = 0;
  for (const RigaPrimaNota& r : righe) {
    if (!ColonnaPrimaNota(r.colonna)) {
      if (errore) *errore = QStringLiteral("Colonna di prima nota non valida: \"%1\"").arg(r.colonna);
      return false;
    }
    db::Query q(&dati);
    // The column is one of the six names checked above, never text from outside.
    q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, DESCRIZIONE, ") + r.colonna +
             QStringLiteral(", IDCLIENTE, STAMPATO, IDFATTURA) VALUES (?, 0, ?, ?, ?, ?, ?) RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{r.data, r.descrizione, r.importo, r.soggetto, false, r.fattura}) q.addBind(v);
    if (!q.exec(errore)) return false;
    const qint64 id = q.lastInsertId().toLongLong();
    // ORDINE repeats the row's own key, which exists only after the insert; hence the 0 first and
    // the update here.
    if (!dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = ? WHERE IDUNICO = ?"), {id, id}, errore)) return false;
    if (prima == 0) prima = id;
  }
  // A failure in the totals also leaves the new rows uncommitted.
  return AggiornaTotaliPrimaNota(dati, prima, errore) && t.commit(errore);
}

}  // namespace accounting
