/*
 * Maps a kind number to the texts and accounts its form shows, checks the input and writes the
 * movement. Kind 7 becomes one negative row of PRIMANOTA; every other value becomes a two-line
 * journal entry whose debit and credit carry the same amount. The entry's year comes from
 * shared::AnnoContabile, not from the date, so the year has to be aligned before registering.
 * Registration does not repeat the checks on amount and date: the caller runs
 * ControllaMovimentoGuidato first.
 */
#include "accounting/editori/MovimentoGuidato.h"

#include "accounting/TotaliPrimaNota.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

namespace accounting {

namespace {
const QString Cassa = QStringLiteral("01.01.01");

// Read from PARAMETRI at each call; a null or blank setting falls back to 01.04.09.
QString contoSpeseAnticipate(db::Session& dati) {
  const QString c = db::scalar(dati, QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI")).toString().trimmed();
  return c.isEmpty() ? QStringLiteral("01.04.09") : c;
}
}  // namespace

// The default branch serves kinds 6 and 7. Its description ends in a space because the form
// appends the caller's text straight to it.
TipoMovimentoGuidato DatiTipoMovimentoGuidato(int tipo) {
  const QString versato = QStringLiteral(" Importo versato:"), prelevato = QStringLiteral(" Importo prelevato:");
  const QString pagamento = QStringLiteral(" Conto con cui si effettua il pagamento:");
  switch (tipo) {
    case 1: return {QStringLiteral("Versamento in banca"), QStringLiteral(" Banca in cui si effettua il versamento:"), versato};
    case 2: return {QStringLiteral("Prelevamento da banca"), QStringLiteral(" Banca da cui si effettua il prelievo:"), prelevato};
    case 3:
      return {QStringLiteral("Prelevamento personale"), QStringLiteral(" Conto da cui si effettua il prelievo:"), prelevato};
    case 4:
      return {QStringLiteral("Apporto personale"), QStringLiteral(" Conto in cui si effettua il versamento:"), versato};
    case 5: return {QStringLiteral("Pagamento ritenute d'acconto"), pagamento, versato};
    default: return {QStringLiteral("Spese anticipate per conto del cliente "), pagamento, versato};
  }
}

// The first of each pair is what registration receives as conto: a PRIMANOTA column name for kind
// 7, an account code otherwise.
QList<QPair<QString, QString>> ContiMovimentoGuidato(db::Session& dati, int tipo) {
  QList<QPair<QString, QString>> l;
  if (tipo == 7) {
    l.append({QStringLiteral("CASSA"), QStringLiteral("Cassa")});
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT NOMECAMPO, DESCESTESA FROM PRIMANOTABANCHE ORDER BY NOMECAMPO"));
    for (q.open(); !q.eof(); q.next()) l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
  }
  // Kinds 1 and 2 already use the cash account as the other side, so offering it there would let
  // both lines fall on the same account.
  if (tipo >= 3) l.append({Cassa, Cassa.leftJustified(10, QLatin1Char(' ')) + QStringLiteral("CASSA")});
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CODICEALFA, DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA LIKE '01.02.%' AND LIVELLO = 3 "
                          "ORDER BY CODICEALFA"));
  for (q.open(); !q.eof(); q.next())
    l.append({q.value(0).toString(), q.value(0).toString().leftJustified(10, QLatin1Char(' ')) + q.value(1).toString()});
  return l;
}

void AllineaAnnoContabile(db::Session& dati, const QDate& data) {
  // The global year changes for the whole program and is not restored. When the year has no
  // counters nothing is reported, so callers compare the years afterwards.
  if (!data.isValid() || data.year() == shared::AnnoContabile) return;
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {data.year()}).toInt() > 0)
    shared::AnnoContabile = data.year();
}

QString ControllaMovimentoGuidato(int tipo, const QDate& data, double importo) {
  const QString dove = tipo == 7 ? QStringLiteral("in prima nota") : QStringLiteral("in contabilità");
  // The amount is tested before the date: with both wrong, only the amount is reported.
  if (Centesimi(importo) <= 0)
    return QStringLiteral("Impossibile inserire un movimento ") + dove + QStringLiteral(" con importo minore o uguale a zero");
  if (!data.isValid()) return QStringLiteral("Data di registrazione non valida. Impossibile inserire il movimento ") + dove;
  return {};
}

qint64 RegistraMovimentoGuidato(db::Session& dati, int tipo, const QDate& data, const QString& descrizione,
                                const QString& conto, double importo, QString* errore) {
  db::Transaction t(dati, QStringLiteral("movimento guidato"));
  if (!t.ok()) return 0;
  importo = shared::Arrotonda(2, importo);
  if (tipo == 7) {
    static const QStringList colonne{QStringLiteral("CASSA"),  QStringLiteral("BANCA1"), QStringLiteral("BANCA2"),
                                     QStringLiteral("BANCA3"), QStringLiteral("BANCA4"), QStringLiteral("BANCA5")};
    // A column name cannot be a bound parameter, so conto is joined into the SQL text; only these
    // six names get that far.
    if (!colonne.contains(conto)) {
      if (errore) *errore = QStringLiteral("Colonna di prima nota non valida: ") + conto;
      return 0;
    }
    db::Query q(&dati);
    q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, DESCRIZIONE, ") + conto +
             QStringLiteral(", STAMPATO) VALUES (?, 0, ?, ?, ?) RETURNING IDUNICO"));
    // Bound in placeholder order, ORDINE being a literal 0 until the key is known. The expense is
    // stored negated: 50.00 goes in as -50.00.
    for (const QVariant& v : QVariantList{data, descrizione.left(200), -importo, false}) q.addBind(v);
    if (!q.exec(errore)) return 0;
    const qint64 id = q.lastInsertId().toLongLong();
    // ORDINE is the row's own key, so it follows every row of its date.
    if (!dati.execute(QStringLiteral("UPDATE PRIMANOTA SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id}, errore) ||
        !AggiornaTotaliPrimaNota(dati, id, errore) || !t.commit(errore))
      return 0;
    return id;
  }
  QString dare, avere;
  // The account that receives the money is debited. Paying 100.00 into 01.02.01 (kind 1) debits
  // 01.02.01 and credits 01.01.01; kind 2 swaps the sides.
  switch (tipo) {
    case 1: dare = conto, avere = Cassa; break;
    case 2: dare = Cassa, avere = conto; break;
    case 3: dare = QStringLiteral("01.04.03"), avere = conto; break;
    case 4: dare = conto, avere = QStringLiteral("02.03.06"); break;
    case 5: dare = QStringLiteral("02.03.07"), avere = conto; break;
    default: dare = contoSpeseAnticipate(dati), avere = conto; break;
  }
  Movimento m(shared::AnnoContabile, data, descrizione, 0);
  m.conto(dare, Dare, importo);
  m.conto(avere, Avere, importo);
  Registrazione r;
  r.aggiungi(m);
  if (!r.scrivi(dati, errore) || !t.commit(errore)) return 0;
  return r.numeri().value(0);
}

}  // namespace accounting
