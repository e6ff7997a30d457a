/*
 * Copies database rows as lists of field name and value, without knowing their columns in advance.
 * LeggiRiga fills such a list, ImpostaCampo and TogliCampo alter it, and InserisciRiga writes it
 * back as a new row. CopiaRigheDocumento uses the same steps for the lines of a document and then
 * repairs the links between them.
 */
#include "feenotes/gestione/CopieRecord.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"

#include <QHash>

namespace feenotes {

void ImpostaCampo(ValoriCampi& valori, const QString& campo, const QVariant& valore) {
  for (auto& v : valori)
    if (v.first.compare(campo, Qt::CaseInsensitive) == 0) {
      v.second = valore;
      return;
    }
  // New names are stored in upper case, as leggiCorrente does.
  valori.append({campo.toUpper(), valore});
}

QVariant ValoreCampo(const ValoriCampi& valori, const QString& campo) {
  for (const auto& v : valori)
    if (v.first.compare(campo, Qt::CaseInsensitive) == 0) return v.second;
  // An absent field gives an invalid QVariant, which reads as 0, false or empty text once
  // converted.
  return {};
}

void TogliCampo(ValoriCampi& valori, const QString& campo) {
  valori.erase(std::remove_if(valori.begin(), valori.end(),
                              [&](const auto& v) { return v.first.compare(campo, Qt::CaseInsensitive) == 0; }),
               valori.end());
}

namespace {

// The query must already stand on a row.
void leggiCorrente(const db::Query& q, ValoriCampi* valori) {
  valori->clear();
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) valori->append({nomi[i].toUpper(), q.value(i)});
}

}  // namespace

bool LeggiRiga(db::Session& s, const QString& tabella, qint64 id, ValoriCampi* valori, QString* errore) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella) + QStringLiteral(" WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open(errore) || q.eof()) return false;
  leggiCorrente(q, valori);
  return true;
}

qint64 InserisciRiga(db::Session& s, const QString& tabella, const ValoriCampi& valori, QString* errore,
                     const QString& chiave, bool mantieniChiave) {
  db::TableDef def;
  if (!s.describeTable(tabella, &def, errore)) return 0;
  ValoriCampi senzaChiave = valori;
  // With the old key left in, the insert would ask for a key that already exists in the same
  // table.
  if (!mantieniChiave) TogliCampo(senzaChiave, chiave);
  const shared::CampiInserimento c = shared::CampiPresenti(def, senzaChiave);
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO ") + db::nomeSql(tabella) + QStringLiteral(" (") + c.campi +
           QStringLiteral(") VALUES (") + c.segni + QStringLiteral(") RETURNING ") + db::nomeSql(chiave));
  // The values must be bound in the order of the names and placeholders CampiPresenti returned.
  for (const QVariant& v : c.valori) q.addBind(v);
  if (!q.exec(errore)) return 0;
  return q.lastInsertId().toLongLong();
}

bool CopiaRigheDocumento(db::Session& sorgente, db::Session& s, const CopiaRighe& copia, QString* errore) {
  db::Query q(&sorgente);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(copia.tabellaOrigine) + QStringLiteral(" WHERE ") +
           db::nomeSql(copia.campoDocumento) + QStringLiteral(" = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(copia.origine);
  if (!q.open(errore)) return false;
  // All rows are read before the first insert, because source and target may be the same table on
  // the same session.
  QVector<ValoriCampi> righe;
  for (; !q.eof(); q.next()) {
    ValoriCampi v;
    leggiCorrente(q, &v);
    righe.append(v);
  }
  q.close();
  QHash<qint64, qint64> nuove;  // source line -> its copy
  QVector<QPair<qint64, qint64>> sorelle;  // copy -> source sister
  for (ValoriCampi& v : righe) {
    // Taken before modifica runs, which may alter the row.
    const qint64 vecchia = ValoreCampo(v, QStringLiteral("IDUNICO")).toLongLong();
    ImpostaCampo(v, copia.campoDocumento, copia.destinazione);
    if (copia.modifica) copia.modifica(v);
    const qint64 id = InserisciRiga(s, copia.tabellaDestinazione, v, errore);
    if (id <= 0) return false;
    nuove.insert(vecchia, id);
    const qint64 sorella = ValoreCampo(v, QStringLiteral("IDSPECIFICASORELLA")).toLongLong();
    if (sorella != 0) sorelle.append({id, sorella});
  }
  const QString aggiorna = QStringLiteral("UPDATE ") + db::nomeSql(copia.tabellaDestinazione) +
                           QStringLiteral(" SET IDSPECIFICASORELLA = ? WHERE IDUNICO = ?");
  // A sister outside the copied lines is missing from nuove, and the link becomes 0.
  for (const auto& [id, sorella] : sorelle)
    if (!s.execute(aggiorna, {nuove.value(sorella, 0), id}, errore)) return false;
  return true;
}

}  // namespace feenotes
