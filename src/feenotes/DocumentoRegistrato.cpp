/*
 * Decides whether the amounts of a printed, numbered document may still change, then carries the
 * change through or puts the old state back. EsaminaRegistrato reads the document and its
 * accounting entries, and the two text functions turn its result into a question or a refusal.
 * RiscriviDocumentoRegistrato does not repeat that examination, so it has to come first. The
 * snapshot functions work on the FATTURE row and its DETTAGLI lines: FotografaDocumento must run
 * before the edit for the comparison and the restore to mean anything. Rewriting and restoring
 * each run in one transaction, committed as the last step.
 */
#include "feenotes/DocumentoRegistrato.h"

#include "feenotes/Calcoli.h"
#include "feenotes/CostantiParcella.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QDate>
#include <QPair>
#include <QStringList>
#include <cmath>

namespace feenotes {

namespace {

// Amounts are compared and summed as whole cents, because equal sums can differ in their last
// binary digits as doubles; 699.5 becomes 69950.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
QString giorno(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// "il movimento n. 2/2018", "i movimenti n. 3/2018, 4/2018 e 5/2018".
QString testoMovimenti(const QStringList& numeri) {
  // No entries gives an empty text, which DomandaModificaRegistrato takes as the sign to leave the
  // entries out.
  if (numeri.isEmpty()) return {};
  if (numeri.size() == 1) return QStringLiteral("il movimento n. ") + numeri.first();
  return QStringLiteral("i movimenti n. ") + numeri.mid(0, numeri.size() - 1).join(QStringLiteral(", ")) +
         QStringLiteral(" e ") + numeri.last();
}

// Column names are upper-cased and kept in query order, so two reads of the same table give lists
// that can be compared directly.
void leggiTutti(const db::Query& q, ValoriCampi* valori) {
  valori->clear();
  const QStringList nomi = q.fieldNames();
  for (int i = 0; i < nomi.size(); ++i) valori->append({nomi[i].toUpper(), q.value(i)});
}

// The order by IDUNICO matters: UgualeAllaFoto compares the lines position by position, and an
// unordered read could make an unchanged document look different.
bool leggiRighe(db::Session& dati, qint64 documento, QVector<ValoriCampi>* righe, QString* errore) {
  righe->clear();
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM DETTAGLI WHERE PARCELLA = ? ORDER BY IDUNICO"));
  q.addBind(documento);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    ValoriCampi v;
    leggiTutti(q, &v);
    righe->append(v);
  }
  return true;
}

}  // namespace

// A document that is missing, not printed, without a positive number or of an unnumbered type
// comes back as a default result with no texts. Past those checks the state is Registrati, and it
// becomes Bloccati as soon as a reason is found.
EsameRegistrato EsaminaRegistrato(db::Session& dati, qint64 documento) {
  EsameRegistrato e;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, NUMDOCUMENTO, DATA, STAMPATA, STAMPATAREGISTRO, PROGRESSIVOINVIO, "
                          "NETTOAPAGARE, IMPORTOPRIMOINCASSO, SALDO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open() || q.eof()) return e;
  const QString tipo = q.value(0).toString();
  const qint64 numero = q.value(1).toLongLong();
  const QDate data = q.value(2).toDate();
  if (!q.value(3).toBool() || numero <= 0 || !TipoNumerato(tipo)) return e;
  const bool registroIva = q.value(4).toBool();
  const bool inviata = q.value(5).toLongLong() > 0;
  const double netto = q.value(6).toDouble(), primo = q.value(7).toDouble(), saldo = q.value(8).toDouble();
  q.close();
  e.stato = StatoImporti::Registrati;
  e.documento = (tipo == QLatin1String(NotaCreditoCliente) ? QStringLiteral("La nota di credito n. ") : QStringLiteral("La parcella n. ")) +
                QString::number(numero) + QStringLiteral(" del ") + giorno(data);

  // The entries of the issue: all of the document's, unless the books moved on.
  QStringList numeri;
  bool stampato = false, stampatoIva = false, dopo = false;
  // Taken from the first row in year, number and line order, then used as the reference for
  // spotting later rows.
  QDate emissione;
  // Held in cents for the residual check further down. With a net of 1000.00, a first collection
  // of 300.00 and a write-off of 0.50, the expected balance is 100000 - 30000 - 50 = 69950; any
  // other balance counts as a later change.
  qint64 abbuono = 0;
  q.setSql(QStringLiteral("SELECT ANNO, NUMERO, DATA, STAMPATO, STAMPATOIVA, CONTOALFA, SEGNO, IMPORTO FROM MOVIMENTI "
                          "WHERE IDFATTURA = ? ORDER BY ANNO, NUMERO, ORDINE"));
  q.clearBinds();
  q.addBind(documento);
  if (q.open()) {
    for (; !q.eof(); q.next()) {
      const QString n = q.value(1).toString() + QLatin1Char('/') + q.value(0).toString();
      // An entry spans several rows, one per account line, so its number is listed once.
      if (!numeri.contains(n)) numeri << n;
      stampato = stampato || q.value(3).toBool();
      stampatoIva = stampatoIva || q.value(4).toBool();
      // The entries share their date (the document's when it was issued,
      // whatever its date says now); a collection since is dated later.
      if (!emissione.isValid()) emissione = q.value(2).toDate();
      dopo = dopo || q.value(2).toDate() > emissione;
      // The write-off of the first collection at issue.
      if (q.value(2).toDate() == emissione && q.value(5).toString().trimmed() == QLatin1String("03.06.05") &&
          q.value(6).toString() == QLatin1String("DARE"))
        abbuono += cent(q.value(7).toDouble());
    }
  }
  q.close();
  // The table may be absent from a database, so it is looked up before being queried. The earliest
  // date stands for the issue here too, and one later row is enough to block.
  if (dati.tableExists(QStringLiteral("PRIMANOTA"))) {
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE IDFATTURA = ? AND DATA > "
                            "(SELECT MIN(DATA) FROM PRIMANOTA WHERE IDFATTURA = ?)"));
    q.clearBinds();
    q.addBind(documento);
    q.addBind(documento);
    if (q.open() && !q.eof()) dopo = dopo || q.value(0).toLongLong() > 0;
    q.close();
  }
  e.movimenti = testoMovimenti(numeri);
  // A residual lower than the issue left: collected since, or set by hand.
  dopo = dopo || cent(saldo) != cent(netto) - cent(primo) - abbuono;
  // The first matching reason wins, so a document both sent and printed in the VAT register is
  // reported as sent.
  if (inviata) e.motivo = QStringLiteral("è già stata inviata come fattura elettronica");
  else if (registroIva || stampatoIva) e.motivo = QStringLiteral("è già stampata nel registro I.V.A.");
  else if (stampato) e.motivo = QStringLiteral("è già stampata nel libro giornale");
  else if (dopo) e.motivo = QStringLiteral("ha già avuto incassi dopo l'emissione");
  if (!e.motivo.isEmpty()) e.stato = StatoImporti::Bloccati;
  return e;
}

// The entries are named twice, as what exists and as what will be rewritten; without entries both
// pieces drop out and the sentence still reads correctly.
QString DomandaModificaRegistrato(const EsameRegistrato& e) {
  const bool conMovimenti = !e.movimenti.isEmpty();
  return e.documento + QStringLiteral(" è registrata in contabilità") +
         (conMovimenti ? QStringLiteral(" con ") + e.movimenti : QString()) +
         QStringLiteral(". La modifica dei suoi importi riscrive il documento, il riepilogo I.V.A., il saldo") +
         (conMovimenti ? QStringLiteral(" e ") + e.movimenti : QString()) +
         QStringLiteral(", con lo stesso numero e la stessa data. Procedere?");
}

QString AvvisoImportiBloccati(const EsameRegistrato& e) {
  return e.documento + QLatin1Char(' ') + e.motivo +
         QStringLiteral(": i suoi importi non si possono più modificare. Per correggerli emettere una nota di credito.");
}

// Recalculates the document, moves its balance by the change in the net, then has the accounting
// entries rewritten. Any failure returns before the commit.
bool RiscriviDocumentoRegistrato(db::Session& dati, qint64 documento, QString* errore) {
  db::Transaction t(dati, QStringLiteral("riscrittura del documento registrato"));
  if (!t.ok()) return false;
  const auto netto = [&] {
    return db::scalar(dati, QStringLiteral("SELECT NETTOAPAGARE FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDouble();
  };
  // Net and balance must be read before the recalculation, since the difference between old and
  // new net is what adjusts the balance. A net going from 1000.00 to 1200.00 with 700.00 still
  // owed gives 700 + 1200 - 1000 = 900.00.
  const double prima = netto();
  const double saldo = db::scalar(dati, QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {documento}).toDouble();
  Calcoli c(dati);
  if (!c.esegui(documento, errore, true)) return false;
  // The calculation can return success without having run, so this is tested separately; going on
  // would rewrite the entries from unchanged amounts.
  if (!c.eseguito()) {
    if (errore) *errore = QStringLiteral("L'utente non è abilitato alla modifica delle parcelle");
    return false;
  }
  // What was owed moves with the net to pay; the first collection and its write-off stay.
  const double residuo = shared::Arrotonda(2, saldo + netto() - prima);
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET SALDO = ? WHERE IDUNICO = ?"), {residuo, documento}, errore))
    return false;
  // The accounting area supplies this function and may not have set it, in which case the document
  // is updated alone. It is called after the new balance is stored and within the same
  // transaction.
  const auto& riscrivi = shared::ServiziAree::contabilita().riscriviEmissioneParcella;
  if (riscrivi && !riscrivi(dati, documento, errore)) return false;
  return t.commit(errore);
}

bool FotografaDocumento(db::Session& dati, qint64 documento, FotoDocumento* foto, QString* errore) {
  foto->documento = documento;
  return LeggiRiga(dati, QStringLiteral("FATTURE"), documento, &foto->fattura, errore) &&
         leggiRighe(dati, documento, &foto->righe, errore);
}

// A failed read counts as different, so true means that the header and all lines were read and
// match the snapshot.
bool UgualeAllaFoto(db::Session& dati, const FotoDocumento& foto) {
  FotoDocumento ora;
  return FotografaDocumento(dati, foto.documento, &ora) && ora.fattura == foto.fattura && ora.righe == foto.righe;
}

// Puts back the header and the lines of the snapshot; accounting entries are not touched here.
bool RipristinaDocumento(db::Session& dati, const FotoDocumento& foto, QString* errore) {
  db::Transaction t(dati, QStringLiteral("ripristino del documento"));
  if (!t.ok()) return false;
  // Deleting by document also removes lines added after the snapshot, which writing the old ones
  // back would leave in place.
  if (!dati.execute(QStringLiteral("DELETE FROM DETTAGLI WHERE PARCELLA = ?"), {foto.documento}, errore)) return false;
  for (const ValoriCampi& r : foto.righe)
    if (InserisciRiga(dati, QStringLiteral("DETTAGLI"), r, errore, QStringLiteral("IDUNICO"), true) <= 0) return false;
  QStringList assegna;
  QVariantList valori;
  for (const auto& [campo, valore] : foto.fattura) {
    // The key identifies the row in the WHERE clause and is not among the values to restore.
    if (campo.compare(QLatin1String("IDUNICO"), Qt::CaseInsensitive) == 0) continue;
    assegna << campo + QStringLiteral(" = ?");
    valori << valore;
  }
  // The id must be appended last, because its placeholder follows those of the SET list.
  valori << foto.documento;
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET ") + assegna.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE IDUNICO = ?"),
                    valori, errore))
    return false;
  return t.commit(errore);
}

}  // namespace feenotes
