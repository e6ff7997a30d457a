/*
 * Keeps an asset's yearly depreciation rows in step with the two totals on the asset's own row,
 * ACCANTONATO and RESIDUO. Writing a year stores its rate and then recomputes the amounts of the
 * whole asset in year order; deleting one only sums the amounts that remain. The caller asks
 * ControllaNuovaAnnualita first, since ScriviAnnualita does not repeat that check. Writes run in a
 * transaction, so that rows and totals change together.
 */
#include "accounting/editori/Cespiti.h"

#include "accounting/editori/Editori.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QVector>

namespace accounting {

namespace {
double cent(double v) { return shared::Arrotonda(2, v); }

// Sums the year amounts as stored, without applying the rates again. With no rows left the sum is
// NULL, which reads as 0, so RESIDUO returns to the full cost. A cost of 1000 with rows of 400 and
// 200 gives 600 and 400. It opens no transaction and relies on the caller's.
bool aggiornaTotali(db::Session& dati, qint64 cespite, QString* errore) {
  const double importo =
      db::scalar(dati, QStringLiteral("SELECT IMPORTO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {cespite}).toDouble();
  const double accantonato = cent(
      db::scalar(dati, QStringLiteral("SELECT SUM(IMPORTO) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {cespite})
          .toDouble());
  return dati.execute(QStringLiteral("UPDATE REGISTROCESPITI SET ACCANTONATO = ?, RESIDUO = ? WHERE IDUNICO = ?"),
                      {accantonato, cent(importo - accantonato), cespite}, errore);
}
}  // namespace

// Walks the years in order, turning each rate into an amount until the cost is used up. A cost of
// 1000 with three years at 40 gives 400, 400 and then 200, the last rate becoming 20; a fourth
// year would get amount 0 and rate 0. The rewritten rate is stored, so the next recomputation
// starts from 20, not from 40.
bool RicalcolaAnnualitaCespite(db::Session& dati, qint64 cespite, QString* errore) {
  db::Transaction t(dati, QStringLiteral("ricalcolo delle annualità del cespite"));
  if (!t.ok()) return false;
  const double importo =
      db::scalar(dati, QStringLiteral("SELECT IMPORTO FROM REGISTROCESPITI WHERE IDUNICO = ?"), {cespite}).toDouble();
  struct Anno {
    QString anno;
    double percentuale;
  };
  QVector<Anno> anni;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT ANNO, PERCAMM FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? ORDER BY ANNO"));
  q.addBind(cespite);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) anni.append({q.value(0).toString(), q.value(1).toDouble()});
  // The years are held in memory and the query is closed before the loop updates the same table.
  q.close();
  double accantonato = 0;
  for (Anno& a : anni) {
    double quota = cent(a.percentuale * importo / 100);
    const double residuo = cent(importo - accantonato);
    // The year that reaches the cost takes what is left, its rate rewritten to match.
    if (Centesimi(residuo) < Centesimi(quota)) {
      quota = residuo;
      a.percentuale = importo != 0 ? quota * 100 / importo : 0;
    }
    if (!dati.execute(QStringLiteral("UPDATE REGISTROCESPITIANNUALITA SET IMPORTO = ?, PERCAMM = ? WHERE IDCESPITE = ? "
                                     "AND ANNO = ?"),
                      {quota, a.percentuale, cespite, a.anno}, errore))
      return false;
    accantonato = cent(accantonato + quota);
  }
  if (!dati.execute(QStringLiteral("UPDATE REGISTROCESPITI SET ACCANTONATO = ?, RESIDUO = ? WHERE IDUNICO = ?"),
                    {accantonato, cent(importo - accantonato), cespite}, errore))
    return false;
  return t.commit(errore);
}

// The rate tested here is the asset's own, not the one later chosen for the year. Errore covers
// both a failed read and a key without a row.
EsitoAnnualita ControllaNuovaAnnualita(db::Session& dati, qint64 cespite) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IMPORTO, PERCAMM, RESIDUO FROM REGISTROCESPITI WHERE IDUNICO = ?"));
  q.addBind(cespite);
  if (!q.open() || q.eof()) return EsitoAnnualita::Errore;
  if (Centesimi(q.value(0).toDouble()) <= 0) return EsitoAnnualita::ImportoMancante;
  if (q.value(1).toDouble() <= 0) return EsitoAnnualita::PercentualeMancante;
  const bool righe =
      db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ?"), {cespite}).toInt() > 0;
  // RESIDUO counts only once a year exists: before that no recomputation may have filled it, and a
  // new asset would look fully depreciated.
  if (righe && Centesimi(q.value(2).toDouble()) <= 0) return EsitoAnnualita::Ammortizzato;
  return EsitoAnnualita::Inserita;
}

QString TestoEsitoAnnualita(EsitoAnnualita esito) {
  switch (esito) {
    case EsitoAnnualita::ImportoMancante:
      return QStringLiteral("Per inserire una nuova annualità è necessario indicare l'importo del cespite indicato nella "
                            "fattura di acquisto");
    case EsitoAnnualita::PercentualeMancante:
      return QStringLiteral("Per inserire una nuova annualità è necessario indicare la percentuale di ammortamento");
    case EsitoAnnualita::Ammortizzato:
      return QStringLiteral("Il cespite risulta essere completamente ammortizzato in quanto l'importo residuo è uguale a "
                            "zero");
    default: return {};
  }
}

bool EsisteAnnualita(db::Session& dati, qint64 cespite, const QString& anno) {
  return db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? AND ANNO = ?"),
                    {cespite, anno})
             .toInt() > 0;
}

bool ScriviAnnualita(db::Session& dati, qint64 cespite, const QString& anno, double percentuale, QString* errore) {
  db::Transaction t(dati, QStringLiteral("annualità del cespite"));
  if (!t.ok()) return false;
  const bool ok = EsisteAnnualita(dati, cespite, anno)
                      ? dati.execute(QStringLiteral("UPDATE REGISTROCESPITIANNUALITA SET PERCAMM = ? WHERE IDCESPITE = ? "
                                                    "AND ANNO = ?"),
                                     {percentuale, cespite, anno}, errore)
                      : dati.execute(QStringLiteral("INSERT INTO REGISTROCESPITIANNUALITA (IDCESPITE, ANNO, PERCAMM, "
                                                    "IMPORTO) VALUES (?, ?, ?, 0)"),
                                     {cespite, anno, percentuale}, errore);
  // A new row's IMPORTO of 0 is filled by this recomputation, which opens its own transaction
  // within this one. A step that fails returns before the outer commit.
  return ok && RicalcolaAnnualitaCespite(dati, cespite, errore) && t.commit(errore);
}

bool EliminaAnnualita(db::Session& dati, qint64 cespite, const QString& anno, QString* errore) {
  db::Transaction t(dati, QStringLiteral("eliminazione dell'annualità del cespite"));
  return t.ok() &&
         dati.execute(QStringLiteral("DELETE FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? AND ANNO = ?"),
                      {cespite, anno}, errore) &&
         aggiornaTotali(dati, cespite, errore) && t.commit(errore);
}

}  // namespace accounting
