/*
 * Adds, copies, moves and deletes rows of PRIMANOTA while keeping its running totals in step. Rows
 * are ordered by DATA, then ORDINE, then IDUNICO, and the totals depend on that order. The
 * operations that change rows do so in a transaction, recompute the totals through totaliDa and
 * commit last, so rows and totals are saved together. Those that start from an existing row first
 * read its position with leggi. Failure is reported as 0, false or EsitoApertura::Errore.
 */
#include "accounting/pagine/OperazioniPrimaNota.h"

#include "accounting/TotaliPrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

namespace accounting::pagine {

namespace {


// An id of 0 means that no row was read.
struct Posizione {
  qint64 id = 0;
  QDate data;
  qint64 ordine = 0;
};

// A missing row and a failed query both give a Posizione with id 0, so callers test only the id.
Posizione leggi(db::Session& dati, qint64 riga, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, DATA, ORDINE FROM PRIMANOTA WHERE IDUNICO = ?"));
  q.addBind(riga);
  if (!q.open(errore) || q.eof()) return {};
  return {q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toLongLong()};
}

// The row the totals must be recomputed from after a change at (data, ordine): the
// first row of the year at or after it, 0 when there is none.
qint64 primaDa(db::Session& dati, const QDate& data) {
  // The upper bound keeps the search inside the year of the given date: after a change on 30
  // December, a row of 2 January is not a starting point.
  return db::scalar(dati,
                    QStringLiteral("SELECT IDUNICO FROM PRIMANOTA WHERE DATA >= ? AND DATA <= ? ORDER BY DATA, ORDINE, IDUNICO"),
                    {data, QDate(data.year(), 12, 31)})
      .toLongLong();
}

// Finding no row counts as success, as happens after deleting the last row of the year: there is
// nothing left to recompute.
bool totaliDa(db::Session& dati, const QDate& data, QString* errore) {
  const qint64 da = primaDa(dati, data);
  return da == 0 || AggiornaTotaliPrimaNota(dati, da, errore);
}

// ORDINE is a QVariant so that a caller can pass NULL when the value is not known yet.
qint64 nuova(db::Session& dati, const QDate& data, const QVariant& ordine, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE) VALUES (?, ?) RETURNING IDUNICO"));
  q.addBind(data);
  q.addBind(ordine);
  if (!q.exec(errore)) return 0;
  return q.lastInsertId().toLongLong();
}

}  // namespace

// For the current year the date is today; for another year it is the last day, so with 2023
// requested on 10 May 2024 the result is 31 December 2023.
QDate DataNuovaRigaPrimaNota(int anno, const QDate& oggi) { return oggi.year() == anno ? oggi : QDate(anno, 12, 31); }

// ORDINE is to equal IDUNICO, which exists only after the insert; the row is therefore created
// with a NULL ORDINE and updated at once.
qint64 AppendiRigaPrimaNota(db::Session& dati, const QDate& data, QString* errore) {
  db::Transaction t(dati, QStringLiteral("nuova riga di prima nota"));
  if (!t.ok()) return 0;
  const qint64 id = nuova(dati, data, QVariant(QMetaType(QMetaType::LongLong)), errore);
  if (id == 0 || !dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id}, errore) ||
      !totaliDa(dati, data, errore) || !t.commit(errore))
    return 0;
  return id;
}

qint64 InserisciRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore) {
  const Posizione p = leggi(dati, riga, errore);
  if (p.id == 0) return 0;
  db::Transaction t(dati, QStringLiteral("riga di prima nota inserita"));
  if (!t.ok() ||
      !dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = ORDINE + 1 WHERE DATA = ? AND ORDINE >= ?"),
                    {p.data, p.ordine}, errore))
    return 0;
  const qint64 id = nuova(dati, p.data, p.ordine, errore);
  if (id == 0 || !totaliDa(dati, p.data, errore) || !t.commit(errore)) return 0;
  return id;
}

// The copy keeps the date and the client and invoice links. ORDINE is left out of the column list
// because it is set from the new IDUNICO. The copied totals are only provisional until totaliDa
// recomputes them.
qint64 DuplicaRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore) {
  const Posizione p = leggi(dati, riga, errore);
  if (p.id == 0) return 0;
  const QString campi = QStringLiteral(
      "DATA, DESCRIZIONE, CASSA, BANCA1, BANCA2, BANCA3, BANCA4, BANCA5, TOTCASSA, TOTBANCA1, TOTBANCA2, TOTBANCA3, "
      "TOTBANCA4, TOTBANCA5, IDCLIENTE, STAMPATO, IDFATTURA");
  db::Transaction t(dati, QStringLiteral("riga di prima nota duplicata"));
  if (!t.ok()) return 0;
  db::Query q(&dati);
  q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (") + campi + QStringLiteral(") SELECT ") + campi +
           QStringLiteral(" FROM PRIMANOTA WHERE IDUNICO = ? RETURNING IDUNICO"));
  q.addBind(riga);
  if (!q.exec(errore)) return 0;
  const qint64 id = q.lastInsertId().toLongLong();
  if (id == 0 || !dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id}, errore) ||
      !totaliDa(dati, p.data, errore) || !t.commit(errore))
    return 0;
  return id;
}

// The position is read first because the date is needed for the totals once the row is gone.
bool EliminaRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore) {
  const Posizione p = leggi(dati, riga, errore);
  if (p.id == 0) return false;
  db::Transaction t(dati, QStringLiteral("riga di prima nota eliminata"));
  return t.ok() && dati.execute(QStringLiteral("DELETE FROM PRIMANOTA WHERE IDUNICO = ?"), {riga}, errore) &&
         totaliDa(dati, p.data, errore) && t.commit(errore);
}

// Moves a row by exchanging its ORDINE with that of its neighbour: 12 and 15 become 15 and 12. At
// the edge of the day there is no neighbour, and the result is false with nothing changed.
bool SpostaRigaPrimaNota(db::Session& dati, qint64 riga, bool su, QString* errore) {
  const Posizione p = leggi(dati, riga, errore);
  if (p.id == 0) return false;
  // The neighbour in key order (DATA, ORDINE, IDUNICO), only when it has the same date.
  db::Query q(&dati);
  q.setSql(su ? QStringLiteral("SELECT IDUNICO, ORDINE FROM PRIMANOTA WHERE DATA = ? AND (ORDINE < ? OR (ORDINE = ? AND "
                               "IDUNICO < ?)) ORDER BY ORDINE DESC, IDUNICO DESC")
              : QStringLiteral("SELECT IDUNICO, ORDINE FROM PRIMANOTA WHERE DATA = ? AND (ORDINE > ? OR (ORDINE = ? AND "
                               "IDUNICO > ?)) ORDER BY ORDINE, IDUNICO"));
  for (const QVariant& v : QVariantList{p.data, p.ordine, p.ordine, p.id}) q.addBind(v);
  if (!q.open(errore) || q.eof()) return false;
  const qint64 vicino = q.value(0).toLongLong(), ordineVicino = q.value(1).toLongLong();
  q.close();
  db::Transaction t(dati, QStringLiteral("riga di prima nota spostata"));
  return t.ok() &&
         dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = ? WHERE IDUNICO = ?"), {p.ordine, vicino}, errore) &&
         dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = ? WHERE IDUNICO = ?"), {ordineVicino, p.id}, errore) &&
         totaliDa(dati, p.data, errore) && t.commit(errore);
}

// AperturaContiPrimaNota looks for exactly this text to recognise an existing carry-over, so a
// change of wording would hide the rows already written. For 2025 it ends in 2024.
QString DescrizioneRiporto(int anno) {
  return QStringLiteral("Riporto da esercizio contabile del ") + QString::number(anno - 1);
}

// Opens a year with a row on 1 January carrying the previous year's closing balances. If that row
// is already there, nothing is written and the result is GiaPresente.
EsitoApertura AperturaContiPrimaNota(db::Session& dati, int anno, qint64* riga, QString* errore) {
  const QDate primo(anno, 1, 1);
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE DATA = ? AND DESCRIZIONE = ?"),
                 {primo, DescrizioneRiporto(anno)})
          .toInt() > 0) {
    if (errore) *errore = QString::fromUtf8(MessaggioRiportoPresente);
    return EsitoApertura::GiaPresente;
  }
  // The previous year's last row holds its final balances.
  QVariantList saldi;
  qint64 ordine = 0;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT ORDINE, TOTCASSA, TOTBANCA1, TOTBANCA2, TOTBANCA3, TOTBANCA4, TOTBANCA5 FROM PRIMANOTA "
                            "WHERE DATA >= ? AND DATA <= ? ORDER BY DATA DESC, ORDINE DESC, IDUNICO DESC"));
    q.addBind(QDate(anno - 1, 1, 1));
    q.addBind(QDate(anno - 1, 12, 31));
    if (!q.open(errore)) return EsitoApertura::Errore;
    // Columns 1 to 6 are the cash total and the five bank totals, in the order the insert binds
    // them. An empty previous year gives six zeros.
    for (int i = 0; i < 6; ++i) saldi.append(q.eof() ? 0.0 : q.value(1 + i).toDouble());
    if (!q.eof()) ordine = q.value(0).toLongLong();
  }
  db::Transaction t(dati, QStringLiteral("apertura conti di prima nota"));
  if (!t.ok()) return EsitoApertura::Errore;
  db::Query q(&dati);
  q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, DESCRIZIONE, CASSA, BANCA1, BANCA2, BANCA3, BANCA4, BANCA5, "
                          "TOTCASSA, TOTBANCA1, TOTBANCA2, TOTBANCA3, TOTBANCA4, TOTBANCA5) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING IDUNICO"));
  q.addBind(primo);
  // Continues from the last row of the previous year: 840 gives 841, and with no earlier row the
  // result is 1.
  q.addBind(ordine + 1);
  q.addBind(DescrizioneRiporto(anno));
  // The balances are bound twice, first as movements and then as totals: 150.00 in cash fills both
  // CASSA and TOTCASSA.
  for (int k = 0; k < 2; ++k)
    for (const QVariant& v : saldi) q.addBind(v);
  if (!q.exec(errore)) return EsitoApertura::Errore;
  const qint64 id = q.lastInsertId().toLongLong();
  // Rows of the new year may already exist, so the totals are recomputed from 1 January to include
  // the carry-over.
  if (!totaliDa(dati, primo, errore) || !t.commit(errore)) return EsitoApertura::Errore;
  if (riga) *riga = id;
  return EsitoApertura::Eseguita;
}

// Starts from the first row of the year; a year without rows returns true.
bool RicalcolaProgressivi(db::Session& dati, int anno, QString* errore) { return totaliDa(dati, QDate(anno, 1, 1), errore); }

}  // namespace accounting::pagine
