/*
 * Reads a journal entry from MOVIMENTI, checks it and writes it back, one database row per line
 * with the entry's common data repeated on each. Amounts are compared in whole cents, and a line
 * of zero cents counts as blank when checking and writing. ControllaMovimento() gives the editor a
 * result that TestoControlloMovimento() turns into words; ScriviMovimento() applies its own
 * refusals inside the transaction, then draws or reuses the number and inserts the lines.
 */
#include "accounting/editori/MovimentoContabile.h"

#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Ricerche.h"

namespace accounting {

// The order of the results matters. A line without a side enters neither sum, so it would look
// like an imbalance: 100.00 on Dare against 100.00 with no side gives 10000 and 0 cents, and
// RigaIncompleta is reported first because it names the real cause.
EsitoControlloMovimento ControllaMovimento(const MovimentoEditato& m) {
  if (!m.data.isValid() || m.data.year() != m.anno) return EsitoControlloMovimento::DataNonValida;
  qint64 dare = 0, avere = 0;
  bool incompleta = false;
  for (const RigaEditorMovimento& r : m.righe) {
    const qint64 c = Centesimi(r.importo);
    // Blank grid lines end here, and so does a line with a code but no amount: it is ignored, not
    // reported as incomplete.
    if (c == 0) continue;
    if (r.segno == Dare) dare += c;
    if (r.segno == Avere) avere += c;
    if (r.segno.isEmpty() || r.codice.isEmpty() || r.descrizione.isEmpty()) incompleta = true;
  }
  if (incompleta) return EsitoControlloMovimento::RigaIncompleta;
  // In cents: 0.10 + 0.20 balances 0.30.
  if (dare != avere) return EsitoControlloMovimento::Sbilanciato;
  if (dare == 0) return EsitoControlloMovimento::Vuoto;
  return EsitoControlloMovimento::Valido;
}

QString TestoControlloMovimento(EsitoControlloMovimento esito, int anno) {
  switch (esito) {
    case EsitoControlloMovimento::DataNonValida:
      return QStringLiteral("Data non valida. Inserire una data valida per l'anno contabile ") + QString::number(anno);
    case EsitoControlloMovimento::RigaIncompleta:
      return QStringLiteral("Impossibile registrare il movimento. Specificare il segno (DARE) o (AVERE) ed il codice CONTO "
                            "per ciascuna riga");
    case EsitoControlloMovimento::Sbilanciato: return QStringLiteral("Attenzione! Movimento sbilanciato");
    default: return {};
  }
}

// False when the query fails and also when no entry has that year and number; in the second case
// *m has been cleared.
bool LeggiMovimento(db::Session& dati, int anno, qint64 numero, MovimentoEditato* m, QString* errore) {
  db::Query q(&dati);
  // The LEFT JOIN keeps the subject lines, which are written with account key 0 and take their
  // name from the subject instead of the chart.
  q.setSql(QStringLiteral("SELECT M.DATA, M.DESCRIZIONE, M.IDFATTURA, M.STAMPATO, M.MOVIMENTOCHIUSURA, M.MOVIMENTOAPERTURA, "
                          "M.CHIUSURAPATRIMONIALE, M.STAMPATOIVA, M.PROGRESSIVO, M.IDCLIENTEFORNITORE, M.IDCONTO, M.SEGNO, "
                          "M.IMPORTO, P.CODICEALFA, P.DESCRIZIONE FROM MOVIMENTI M LEFT JOIN PIANODEICONTI P ON "
                          "P.IDUNICO = M.IDCONTO WHERE M.ANNO = ? AND M.NUMERO = ? ORDER BY M.ORDINE"));
  q.addBind(anno);
  q.addBind(numero);
  if (!q.open(errore)) return false;
  *m = {};
  m->anno = anno;
  m->numero = numero;
  for (bool primo = true; !q.eof(); q.next(), primo = false) {
    if (primo) {
      m->data = q.value(0).toDate();
      m->descrizione = q.value(1).toString();
      m->idFattura = q.value(2).toLongLong();
      m->stampato = q.value(3).toBool();
      m->movimentoChiusura = q.value(4).toBool();
      m->movimentoApertura = q.value(5).toBool();
      m->chiusuraPatrimoniale = q.value(6).toBool();
      m->stampatoIva = q.value(7).toBool();
      m->progressivo = q.value(8).toString();
    }
    RigaEditorMovimento r;
    const qint64 soggetto = q.value(9).toLongLong();
    r.soggetto = soggetto != 0;
    if (r.soggetto) {
      r.id = soggetto;
      r.codice = shared::ContoSoggetto(nullptr, soggetto);
      r.descrizione = shared::NomeSoggetto(nullptr, soggetto, false, false, false, true);
    } else {
      r.id = q.value(10).toLongLong();
      r.codice = q.value(13).toString();
      r.descrizione = q.value(14).toString();
    }
    r.segno = q.value(11).toString();
    r.importo = q.value(12).toDouble();
    m->righe.append(r);
  }
  return !m->righe.isEmpty();
}

namespace {

// The refusals that hold whoever writes the entry (the editor checks the same
// before, but a caller that skips its checks must not store an entry the journal
// cannot carry): sides equal to the cent, a side on every line, every account in the
// chart. The keys of the accounts are given back in line order (0 on subject lines).
bool movimentoScrivibile(db::Session& dati, const MovimentoEditato& m, QVector<qint64>* idConti, QString* errore) {
  const auto rifiuta = [&](const QString& testo) {
    if (errore) *errore = testo;
    return false;
  };
  if (!m.data.isValid()) return rifiuta(TestoControlloMovimento(EsitoControlloMovimento::DataNonValida, m.anno));
  qint64 dare = 0, avere = 0;
  for (const RigaEditorMovimento& r : m.righe) {
    const qint64 c = Centesimi(r.importo);
    // One key is appended per line, blank ones included, so that ScriviMovimento() can use the
    // same index for both lists.
    idConti->append(0);
    if (c == 0) continue;
    if (r.segno == Dare)
      dare += c;
    else if (r.segno == Avere)
      avere += c;
    else
      return rifiuta(TestoControlloMovimento(EsitoControlloMovimento::RigaIncompleta, m.anno));
    if (r.soggetto) continue;
    // The account is found again by its code; the key held in an account line is not used for
    // writing.
    const qint64 id = IdContoDaCodice(dati, r.codice.trimmed());
    if (id == 0) return rifiuta(TestoContoMancante(m.descrizione, r.codice));
    idConti->last() = id;
  }
  if (dare != avere) return rifiuta(TestoMovimentoSbilanciato(m.descrizione, dare, avere));
  if (dare == 0) return rifiuta(QStringLiteral("Il movimento non ha righe con un importo: non è stato registrato."));
  return true;
}

}  // namespace

// Returns the entry's number, 0 on refusal or failure. Each failure leaves before a successful
// commit(), so a change that cannot be inserted does not commit the deletion of the old lines.
qint64 ScriviMovimento(db::Session& dati, const MovimentoEditato& m, QString* errore) {
  db::Transaction t(dati, QStringLiteral("registrazione del movimento contabile"));
  if (!t.ok()) return 0;
  QVector<qint64> idConti;
  if (!movimentoScrivibile(dati, m, &idConti, errore)) return 0;
  qint64 numero = m.numero;
  // A new or duplicated entry has number 0. A change deletes the old lines and inserts the current
  // ones under the same number, so going from five lines to three leaves no remainder.
  if (numero <= 0) {
    // Drawn under the year's lock, inside the write: two workstations never share it.
    const qint64 ultimo = UltimoNumeroMovimento(dati, QDate(m.anno, 1, 1), errore);
    if (ultimo < 0) return 0;
    numero = ultimo + 1;
  } else if (!BloccaAnnoContabile(dati, m.anno, errore) ||
             !dati.execute(QStringLiteral("DELETE FROM MOVIMENTI WHERE ANNO = ? AND NUMERO = ?"), {m.anno, numero}, errore)) {
    return 0;
  }
  int ordine = 0;
  for (int i = 0; i < m.righe.size(); ++i) {
    const RigaEditorMovimento& l = m.righe.at(i);
    if (Centesimi(l.importo) == 0) continue;
    RigaMovimento r;
    r.anno = m.anno;
    r.numero = numero;
    // Counts the lines written, not the grid rows: amounts in rows 1, 2 and 5 are stored as 1, 2
    // and 3, the order LeggiMovimento() reads them in.
    r.ordine = ++ordine;
    // A nonzero client or supplier key is how LeggiMovimento() recognises a subject line, so
    // account lines must store 0 here.
    r.idClienteFornitore = l.soggetto ? l.id : 0;
    r.idConto = idConti.at(i);
    r.idFattura = m.idFattura;
    r.data = m.data;
    r.descrizione = m.descrizione;
    r.segno = l.segno;
    r.contoAlfa = l.codice;
    r.importo = l.importo;
    r.progressivo = m.progressivo;
    r.stampato = m.stampato;
    r.movimentoChiusura = m.movimentoChiusura;
    r.movimentoApertura = m.movimentoApertura;
    r.chiusuraPatrimoniale = m.chiusuraPatrimoniale;
    r.stampatoIva = m.stampatoIva;
    const ComandoSql c = ComponiInsertMovimento(dati, r);
    if (!dati.execute(c.sql, c.valori, errore)) return 0;
  }
  if (!t.commit(errore)) return 0;
  return numero;
}

}  // namespace accounting
