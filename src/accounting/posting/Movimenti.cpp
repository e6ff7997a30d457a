/*
 * Turns journal entries built in memory into MOVIMENTI rows. A caller fills a Movimento with
 * account and subject lines, adds it to a Registrazione and calls scrivi, which checks the
 * balance, numbers the entry, resolves account codes to chart keys and inserts the lines.
 * Numbering rests on the lock of the year's row, taken before the highest NUMERO is read. That
 * lock and the account keys already found are remembered as values of the running transaction.
 * Balances are compared in whole cents, so binary fractions of a double cannot unbalance an entry.
 */
#include "accounting/posting/Movimenti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace accounting {

// The second rounding is needed because the product can fall just under the whole number: 19.99 *
// 100 gives 1998.99… in binary, which a plain cast would cut to 1998 and llround brings to 1999.
qint64 Centesimi(double importo) { return std::llround(shared::Arrotonda(2, importo) * 100); }

QString TestoMovimentoSbilanciato(const QString& descrizione, qint64 dareCent, qint64 avereCent) {
  return QStringLiteral("Movimento sbilanciato: \"%1\" (dare %2, avere %3). Il movimento non è stato registrato.")
      .arg(descrizione, shared::LocaleItaliano().toString(double(dareCent) / 100, 'f', 2),
           shared::LocaleItaliano().toString(double(avereCent) / 100, 'f', 2));
}

QString TestoContoMancante(const QString& descrizione, const QString& codice) {
  const QString conto = codice.trimmed().isEmpty() ? QStringLiteral("senza codice") : codice.trimmed();
  return QStringLiteral("Il conto %1 del movimento \"%2\" non esiste nel piano dei conti. Il movimento non è stato "
                        "registrato: aggiungere il conto al piano dei conti o correggere il documento.")
      .arg(conto, descrizione);
}

QString OrdineProgressivo() {
  // Printed numbers are seven digits, which sort alike in every collation; "=" does not.
  return QStringLiteral("CASE WHEN PROGRESSIVO = '=' THEN 1 ELSE 0 END, PROGRESSIVO");
}

// The line is taken by value, so resolving the key leaves the caller's copy alone. A code the
// chart lacks gets key 0 here without a refusal; scrivi resolves and checks the key beforehand, so
// its lines arrive with the look-up done.
ComandoSql ComponiInsertMovimento(db::Session& dati, RigaMovimento r) {
  if (r.idConto == -1) r.idConto = IdContoDaCodice(dati, r.contoAlfa);
  ComandoSql c;
  c.sql = QStringLiteral(
      "INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, IDCONTO, IDCLIENTEFORNITORE, SEGNO, "
      "IMPORTO, IDFATTURA, PROGRESSIVO, STAMPATO, MOVIMENTOCHIUSURA, MOVIMENTOAPERTURA, CHIUSURAPATRIMONIALE, "
      "STAMPATOIVA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // The values follow the order of the seventeen columns above; a column added to one list needs
  // its place in the other. An invalid date is bound as a null of type date.
  c.valori = {r.anno,
              r.numero,
              r.ordine,
              r.data.isValid() ? QVariant(r.data) : QVariant(QMetaType(QMetaType::QDate)),
              r.descrizione,
              r.contoAlfa,
              r.idConto,
              r.idClienteFornitore,
              r.segno,
              shared::Arrotonda(2, r.importo),
              r.idFattura,
              r.progressivo,
              r.stampato,
              r.movimentoChiusura,
              r.movimentoApertura,
              r.chiusuraPatrimoniale,
              r.stampatoIva};
  return c;
}

qint64 IdContoDaCodice(db::Session& dati, const QString& codice) {
  // "04.01" has five characters and gives 0 without a query, while "04.01.01" goes on to the
  // chart; a "05." code is looked up whatever its length.
  if (codice.size() < 7 && !codice.startsWith(QLatin1String("05."))) return 0;
  // A posting's transaction does not change the chart: an account found once is
  // taken again for the rest of it (a code not found is asked again).
  const QString chiave = QStringLiteral("contabilita/conto/") + codice;
  // A value not stored yet reads as 0, the same as "not found", so only a real key ends the search
  // here.
  if (const qint64 noto = dati.transactionValue(chiave).toLongLong()) return noto;
  const qint64 id = db::scalar(dati, QStringLiteral("SELECT IDUNICO FROM PIANODEICONTI WHERE CODICEALFA = ? ORDER BY IDUNICO"),
                               {codice})
                        .toLongLong();
  if (id != 0) dati.setTransactionValue(chiave, id);
  return id;
}

bool DescrizioneConto(db::Session& dati, QString* codice, QString* descrizione) {
  QString c = *codice;
  const bool contropartita = c.startsWith(QLatin1String("05."));
  // Dots are rebuilt only when there are not exactly two: "040101" and "04.0101" both become
  // "04.01.01". Codes of five characters or fewer are left as groups, and "05." codes keep their
  // own form.
  if (!contropartita && c.size() > 5 && c.count(QLatin1Char('.')) != 2) {
    c.remove(QLatin1Char('.'));
    c = c.left(2) + QLatin1Char('.') + c.mid(2, 2) + QLatin1Char('.') + c.mid(4);
  }
  if (c.size() < 7 && !contropartita) return true;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ? ORDER BY IDUNICO"));
  q.addBind(c);
  if (!q.open()) return false;
  // Only the description changes here; the normalised code is handed back solely when a chart row
  // matched it.
  if (q.eof()) {
    *descrizione = QStringLiteral("Conto non trovato");
    return true;
  }
  *descrizione = q.value(0).toString();
  *codice = c;
  return true;
}

bool BloccaAnnoContabile(db::Session& dati, int anno, QString* errore) {
  // Taken once a transaction: the lock holds until it ends (a rollback, which may
  // undo the row, makes the session forget it was taken).
  const QString chiave = QStringLiteral("contabilita/anno-bloccato/") + QString::number(anno);
  if (dati.transactionValue(chiave).toBool()) return true;
  // The key on ANNO makes a second insert a no-op on both engines; the update then
  // takes the row's write lock (the whole archive's on SQLite) until the caller commits.
  const bool ok = dati.execute(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO, PARCELLE, FATTUREPASSIVE, FATTUREPA, "
                                     "FATTURE3, FATTURE4, FATTURE5, PROGCRONOLOGICO, REGFT, MOVIMENTI) "
                                     "VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (ANNO) DO NOTHING"),
                      {anno}, errore) &&
         dati.execute(QStringLiteral("UPDATE PROGRESSIVIANNUALI SET ANNO = ANNO WHERE ANNO = ?"), {anno}, errore);
  // Remembered only after both statements succeeded, so a failed attempt is made again at the next
  // call.
  if (ok) dati.setTransactionValue(chiave, true);
  return ok;
}

qint64 UltimoNumeroMovimento(db::Session& dati, const QDate& data, QString* errore) {
  // The lock must come before the MAX: read first, two workstations could see the same highest
  // number and both use the next one.
  if (!BloccaAnnoContabile(dati, data.year(), errore)) return -1;
  QString e;
  const QVariant v = db::scalar(dati, QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = ?"), {data.year()}, &e);
  // Checked before the value is used, because a failed read could pass for 0 and start the year
  // again from number 1. A year without entries gives NULL, which does read as 0.
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return -1;
  }
  return v.toLongLong();
}

Movimento::Movimento(int anno, const QDate& data, const QString& descrizione, qint64 fattura)
    : anno_(anno), data_(data), descrizione_(descrizione), fattura_(fattura) {}

// An explicit ordine is used as it is and does not move the counter; 0 takes the next number. The
// closing and opening flags are copied as they stand now, so chiusura() and apertura() must be
// called before the lines they are to mark. The entry number stays 0 until scrivi gives it.
RigaMovimento Movimento::nuova(const QString& segno, double importo, int ordine) {
  RigaMovimento r;
  r.anno = anno_;
  r.ordine = ordine > 0 ? ordine : prossimo_++;
  r.data = data_;
  r.descrizione = descrizione_;
  r.idFattura = fattura_;
  r.segno = segno;
  r.importo = shared::Arrotonda(2, importo);
  r.movimentoChiusura = chiusura_;
  r.movimentoApertura = apertura_;
  r.chiusuraPatrimoniale = patrimoniale_;
  return r;
}

void Movimento::conto(const QString& codice, const QString& segno, double importo, int ordine) {
  RigaMovimento r = nuova(segno, importo, ordine);
  r.contoAlfa = codice;
  righe_.append(r);
}

// Key 0 instead of -1 keeps scrivi from looking up the empty account code; the subject's code is
// what lets the line pass its missing-account check.
void Movimento::soggetto(qint64 codice, const QString& segno, double importo, int ordine) {
  RigaMovimento r = nuova(segno, importo, ordine);
  r.idClienteFornitore = codice;
  r.idConto = 0;
  righe_.append(r);
}

void Movimento::chiusura(bool patrimoniale) {
  chiusura_ = true;
  patrimoniale_ = patrimoniale;
}

void Movimento::apertura() { apertura_ = true; }

// Sums the cents of each line after rounding, the same figures scrivi adds up, so the evening line
// closes exactly the gap scrivi would find.
void SommeProRata::conto(Movimento& m, const QString& codice, const QString& segno, double importo, int ordine) {
  m.conto(codice, segno, importo, ordine);
  (segno == primo_ ? centPrimo_ : centSecondo_) += Centesimi(importo);
}

// Call it once, after the last line. With 40,66 on the first side and 40,67 on the second it adds
// 0,01 to the first side on "03.06.05". Equal sums add nothing and leave the kept number as a gap.
// The evening line is not added to the sums, so a second call would book it twice.
void SommeProRata::arrotonda(Movimento& m, int ordineRiservato) {
  if (centPrimo_ > centSecondo_)
    m.conto(QStringLiteral("04.03.01"), LatoOpposto(primo_), double(centPrimo_ - centSecondo_) / 100);
  else if (centSecondo_ > centPrimo_)
    m.conto(QStringLiteral("03.06.05"), primo_, double(centSecondo_ - centPrimo_) / 100, ordineRiservato);
}

bool Registrazione::scrivi(db::Session& dati, QString* errore) {
  numeri_.clear();
  db::Transaction t(dati, QStringLiteral("registrazione contabile"));
  if (!t.ok()) return false;
  // Highest number used so far in each year: read from the table once, then counted on in memory
  // while the entries are written.
  QHash<int, qint64> ultimo;
  QHash<QString, qint64> conti;
  db::Query inserisci(&dati);
  for (const Movimento& m : std::as_const(movimenti_)) {
    qint64 dare = 0, avere = 0;
    for (const RigaMovimento& r : m.righe()) (r.segno == Dare ? dare : avere) += Centesimi(r.importo);
    // An entry without lines has 0 on both sides and passes, so the first line read for the
    // message exists.
    if (dare != avere) {
      if (errore) *errore = TestoMovimentoSbilanciato(m.righe().constFirst().descrizione, dare, avere);
      return false;
    }
    if (!ultimo.contains(m.anno())) {
      const qint64 u = UltimoNumeroMovimento(dati, QDate(m.anno(), 1, 1), errore);
      if (u < 0) return false;
      ultimo.insert(m.anno(), u);
    }
    qint64 numero = 0;
    // The count of numbers given so far is also the position of this entry, which pairs it with
    // the number at the same place. With 12 as the highest in the table, an entry reusing 7 leaves
    // the next new one at 13; one reusing 15 moves it to 16.
    if (numeri_.size() < riusati_.size() && riusati_.at(numeri_.size()).first == m.anno()) {
      numero = riusati_.at(numeri_.size()).second;
      ultimo[m.anno()] = std::max(ultimo[m.anno()], numero);  // a further entry goes after it
    } else
      numero = ++ultimo[m.anno()];
    // Added even when no line gets stored, so numeri() stays parallel to the entries.
    numeri_.append(numero);
    for (RigaMovimento r : m.righe()) {
      // Skipped before the account look-up, so a zero line on an account the chart lacks does not
      // refuse the entry; its ORDINE is simply missing from the sequence.
      if (Centesimi(r.importo) == 0) continue;
      r.numero = numero;
      if (r.idConto == -1) {
        // Each account is looked up once a posting.
        auto it = conti.constFind(r.contoAlfa);
        if (it == conti.constEnd()) it = conti.insert(r.contoAlfa, IdContoDaCodice(dati, r.contoAlfa));
        r.idConto = it.value();
      }
      // A line on an account no chart row has would fall out of the ledgers and the closing.
      if (r.idClienteFornitore == 0 && r.idConto == 0) {
        if (errore) *errore = TestoContoMancante(r.descrizione, r.contoAlfa);
        return false;
      }
      // One statement prepared for every line, bound again for each.
      const ComandoSql c = ComponiInsertMovimento(dati, r);
      if (inserisci.sql() != c.sql) inserisci.setSql(c.sql);
      inserisci.clearBinds();
      for (const QVariant& v : c.valori) inserisci.addBind(v);
      if (!inserisci.exec(errore)) return false;
    }
  }
  // Reached only when every entry was written; the returns above leave the transaction
  // uncommitted.
  return t.commit(errore);
}

}  // namespace accounting
