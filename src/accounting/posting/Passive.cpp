/*
 * Books purchase documents and their payments, choosing at each call between cash book rows and
 * double entry. In double entry a receipt normally parks the net to pay on the suspended costs
 * against the supplier; each payment then moves its share of costs, deductible VAT and withholding
 * to their own accounts and releases the same amount from the suspended costs. Reverse-charge
 * documents, and those paid in full when single entries are set, book their costs at once. A later
 * payment tells the two cases apart by reading the journal, so the receipt has to be booked before
 * it.
 */
#include "accounting/posting/Passive.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "accounting/posting/RighePrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QPair>
#include <QVector>
#include <cmath>

namespace accounting {

namespace {

const QString IvaAcquisti = QStringLiteral("02.01.01");
const QString RitenuteDaVersare = QStringLiteral("02.03.07");
// Takes the net to pay at the receipt and gives it back payment by payment, so it returns to zero
// once the document is settled.
const QString CostiSospesi = QStringLiteral("01.04.02");

// Cost groups: each cost account takes the net of its lines and their non-deductible VAT.
bool gruppiCosto(db::Session& dati, qint64 id, Gruppi* g, QString* errore) {
  // A line of 100 net with 22 VAT, of which 11 deductible, puts 111 on its cost account; the other
  // 11 go to the VAT account.
  return LeggiGruppi(dati, QStringLiteral("COMPENSONETTO + TOTALEIVA - TOTIVADETRAIBILE"), QStringLiteral("PARCELLA = ?"), {id},
                     false, g, errore);
}

QString descrizione(const DocumentoContabile& d, const QString& inizio) {
  return inizio + QLatin1Char(' ') + d.parola() + QStringLiteral(" prot. n. ") + QString::number(d.numero) +
         QStringLiteral(" del ") + DataTesto(d.data) + QStringLiteral(" (") + d.nome + QLatin1Char(')');
}

// The payment's share of costs, deductible VAT and withholding, evened by a rounding line.
Movimento movimentoPagata(const DocumentoContabile& d, const QDate& data, const QString& conto, double importo,
                          const Gruppi& quote, double iva, double ritenuta) {
  // The sides come from the document, so the same code serves both invoices and credit notes.
  const QString primo = d.primoLato(), secondo = d.secondoLato();
  Movimento m(data.year(), data, descrizione(d, QStringLiteral("Pagata")), d.id);
  m.iniziaDa(2);
  SommeProRata s(primo);
  for (const auto& [codice, quota] : quote) s.conto(m, codice, primo, quota);
  if (d.ivaDetraibile > 0) s.conto(m, IvaAcquisti, primo, iva);
  // Kept here so that an evening line on the first side sits right after that side's lines. With
  // one cost account and VAT: cost 2, VAT 3, kept 4, payment 5, withholding 6; an evening line on
  // the second side takes 7.
  const int ordineArrotondamento = m.riserva();
  s.conto(m, conto, secondo, importo);
  if (d.ritenuta > 0) s.conto(m, RitenuteDaVersare, secondo, ritenuta);
  s.arrotonda(m, ordineArrotondamento);
  return m;
}

// Companion of movimentoPagata: that entry brings out the real costs, this one closes the
// supplier's debt and takes the same amount off the suspended costs.
Movimento movimentoPagamento(const DocumentoContabile& d, const QDate& data, double importo) {
  Movimento m(data.year(), data, descrizione(d, QStringLiteral("Pagamento")), d.id);
  m.soggetto(d.soggetto, d.primoLato(), importo);
  m.conto(CostiSospesi, d.secondoLato(), importo);
  return m;
}

// The payment of a document booked without the suspended costs: supplier against the account.
Movimento movimentoPagataDiretta(const DocumentoContabile& d, const QDate& data, const QString& conto, double importo) {
  Movimento m(data.year(), data, descrizione(d, QStringLiteral("Pagata")), d.id);
  m.iniziaDa(2);
  m.soggetto(d.soggetto, d.primoLato(), importo);
  m.conto(conto, d.secondoLato(), importo);
  return m;
}

RigaPrimaNota rigaPagamento(const DocumentoContabile& d, const QDate& data, const QString& colonna, double importo) {
  const bool fattura = d.tipo == FatturaPassiva;
  const QString testo = (fattura ? QStringLiteral("Pagamento fattura n.") : QStringLiteral("Incassata nota credito n.")) +
                        d.numeroPassiva + QStringLiteral(" del ") + DataTesto(d.dataPassiva) + QStringLiteral(" (") +
                        d.nome + QLatin1Char(')');
  // The sign is set by the kind of document, whatever sign arrives: paying an invoice of 250
  // writes -250 in the column, collecting a credit note of 250 writes 250.
  return {data, colonna, testo, shared::Arrotonda(2, fattura ? -std::abs(importo) : std::abs(importo)), d.soggetto, d.id};
}

// The shares stay unrounded here; each is rounded when it becomes a line, and SommeProRata evens
// what the roundings leave.
Gruppi perQuota(const Gruppi& g, double r) {
  Gruppi q;
  for (const auto& [conto, totale] : g) q.append({conto, totale * r});
  return q;
}

EsitoPassiva esito(bool ok) { return ok ? EsitoPassiva::Registrata : EsitoPassiva::Errore; }

}  // namespace

EsitoPassiva RegistraFatturaPassiva(db::Session& dati, qint64 documento, bool pagataInteramente,
                                    const QDate& dataPagamento, QString* errore) {
  if (!AbilitatoContabilita()) return EsitoPassiva::SenzaDiritti;
  DocumentoContabile d;
  if (!LeggiDocumento(dati, documento, &d, errore)) return EsitoPassiva::Errore;
  const ParametriContabili p = LeggiParametri(dati);
  db::Transaction t(dati, QStringLiteral("registrazione della fattura passiva"));
  if (!t.ok()) return EsitoPassiva::Errore;
  // The cash book knows only money moved: without a first payment nothing is written, and the
  // outcome is still Registrata.
  if (p.primaNota) {
    if (d.primoIncasso > 0 &&
        !ScriviRighePrimaNota(dati, {rigaPagamento(d, dataPagamento, d.contoPrimoIncasso, d.primoIncasso)}, errore))
      return EsitoPassiva::Errore;
    return esito(t.commit(errore));
  }
  Gruppi g;
  if (!gruppiCosto(dati, d.id, &g, errore)) return EsitoPassiva::Errore;
  const QString primo = d.primoLato(), secondo = d.secondoLato();
  Registrazione reg;
  Movimento ricevimento(d.anno, d.data, descrizione(d, QStringLiteral("Ricevimento")), d.id);
  // Here the costs are booked straight against the supplier. Costs of 100 with 22 deductible VAT
  // and 20 withholding give 122 on the first side, and 102 to the supplier plus 20 withholding on
  // the second. Under reverse charge the net to pay leaves the VAT out, so the VAT is added to the
  // supplier's line to balance the entry.
  if ((pagataInteramente && p.singoloMovimento) || d.reverseCharge) {
    ricevimento.iniziaDa(2);
    for (const auto& [codice, totale] : g) ricevimento.conto(codice, primo, totale);
    if (d.ivaDetraibile > 0) ricevimento.conto(IvaAcquisti, primo, d.ivaDetraibile);
    ricevimento.soggetto(d.soggetto, secondo, d.reverseCharge ? d.netto + d.iva : d.netto);
    if (d.ritenuta > 0) ricevimento.conto(RitenuteDaVersare, secondo, d.ritenuta);
    reg.aggiungi(ricevimento);
    // Only a payment that was recorded is booked (a reverse-charge invoice may have none).
    if (d.primoIncasso > 0) reg.aggiungi(movimentoPagataDiretta(d, dataPagamento, d.contoPrimoIncasso, d.netto));
  } else {
    // Only the net to pay is booked now; VAT and withholding wait for the payments.
    ricevimento.conto(CostiSospesi, primo, d.netto);
    ricevimento.soggetto(d.soggetto, secondo, d.netto);
    reg.aggiungi(ricevimento);
    if (d.primoIncasso > 0) {
      // The paid part of the net: 34 of 102 is a third, so costs of 100, VAT of 22 and withholding
      // of 20 give 33,33, 7,33 and 6,67. The sides are then 40,66 and 40,67, and the evening line
      // adds the missing cent.
      const double r = d.primoIncasso / d.netto;
      reg.aggiungi(movimentoPagata(d, dataPagamento, d.contoPrimoIncasso, d.netto * r, perQuota(g, r),
                                   d.ivaDetraibile * r, d.ritenuta * r));
      reg.aggiungi(movimentoPagamento(d, dataPagamento, d.primoIncasso));
    }
  }
  return esito(reg.scrivi(dati, errore) && t.commit(errore));
}

EsitoPassiva RegistraRicevimentoFatturaPassiva(db::Session& dati, qint64 documento, QString* errore) {
  if (!AbilitatoContabilita()) return EsitoPassiva::SenzaDiritti;
  DocumentoContabile d;
  if (!LeggiDocumento(dati, documento, &d, errore)) return EsitoPassiva::Errore;
  // A receipt moves no money, so in cash book mode there is nothing to write and the outcome is a
  // success.
  if (LeggiParametri(dati).primaNota) return EsitoPassiva::Registrata;
  Gruppi g;
  if (!gruppiCosto(dati, d.id, &g, errore)) return EsitoPassiva::Errore;
  Movimento m(d.anno, d.data, descrizione(d, QStringLiteral("Ricevimento")), d.id);
  int numero = 2;
  // Numbered as written; a line on the second side takes 100 more, so it follows the first side.
  const auto riga = [&](const QString& codice, qint64 soggetto, double importo, bool primoSeNegativo) {
    if (Centesimi(importo) == 0) return;
    // Costs and VAT pass false and go to the first side when positive; withholding and supplier
    // pass true and go there when negative. Costs of 100 and -150 with a net of -50 give 100 and
    // 50 on the first side against 150 on the second.
    const bool primo = (importo < 0) == primoSeNegativo;
    const QString segno = primo ? d.primoLato() : d.secondoLato();
    const int ordine = primo ? numero : numero + 100;
    // Advances for lines of either side, so the three lines of that example take 2, 103 and 4. A
    // zero amount has already returned and uses no number.
    ++numero;
    if (soggetto > 0)
      m.soggetto(soggetto, segno, std::abs(importo), ordine);
    else
      m.conto(codice, segno, std::abs(importo), ordine);
  };
  for (const auto& [codice, totale] : g) riga(codice, 0, totale, false);
  riga(IvaAcquisti, 0, d.ivaDetraibile, false);
  riga(RitenuteDaVersare, 0, d.ritenuta, true);
  riga({}, d.soggetto, d.netto, true);
  Registrazione reg;
  reg.aggiungi(m);
  return esito(reg.scrivi(dati, errore));
}

EsitoPassiva RegistraPagamentoFatturaPassiva(db::Session& dati, qint64 documento, const QString& conto, double importo,
                                             const QDate& dataPagamento, QString* errore) {
  if (!AbilitatoContabilita()) return EsitoPassiva::SenzaDiritti;
  DocumentoContabile d;
  if (!LeggiDocumento(dati, documento, &d, errore)) return EsitoPassiva::Errore;
  db::Transaction t(dati, QStringLiteral("registrazione del pagamento"));
  if (!t.ok()) return EsitoPassiva::Errore;
  if (LeggiParametri(dati).primaNota) {
    if (importo > 0 && !ScriviRighePrimaNota(dati, {rigaPagamento(d, dataPagamento, conto, importo)}, errore))
      return EsitoPassiva::Errore;
    return esito(t.commit(errore));
  }
  // What the journal already holds for this document on one account and side. Subject lines are
  // left out, and no rows count as 0. It is read before the new entries are written, so the
  // current payment is not in it.
  const auto giaRegistrato = [&](const QString& codice, const QString& segno) {
    return db::scalar(dati,
                      QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND CONTOALFA = ? AND "
                                     "SEGNO = ? AND IDCLIENTEFORNITORE = 0"),
                      {d.id, codice, segno})
        .toDouble();
  };
  Registrazione reg;
  // A receipt booked through the suspended costs left its net on their first side; nothing there
  // means that the costs went directly to their accounts, and only the supplier is left to settle.
  if (Centesimi(giaRegistrato(CostiSospesi, d.primoLato())) == 0) {
    // Received without the suspended costs (a reverse-charge invoice): its costs are booked already.
    reg.aggiungi(movimentoPagataDiretta(d, dataPagamento, conto, importo));
  } else {
    Gruppi g;
    if (!gruppiCosto(dati, d.id, &g, errore)) return EsitoPassiva::Errore;
    const double r = importo / d.netto;
    Gruppi quote = perQuota(g, r);
    double iva = d.ivaDetraibile * r, ritenuta = d.ritenuta * r;
    // The last payment takes the remainders instead of its share, so the roundings of the earlier
    // ones do not pile up. After two payments of 34 out of 102 the cost account holds 66,66 of
    // 100, and the third books 33,34. This relies on SALDO having been lowered before the call.
    if (Centesimi(d.saldo) == 0) {
      quote.clear();
      for (const auto& [codice, totale] : g) quote.append({codice, totale - giaRegistrato(codice, d.primoLato())});
      iva = d.ivaDetraibile - giaRegistrato(IvaAcquisti, d.primoLato());
      ritenuta = d.ritenuta - giaRegistrato(RitenuteDaVersare, d.secondoLato());
    }
    reg.aggiungi(movimentoPagata(d, dataPagamento, conto, importo, quote, iva, ritenuta));
    reg.aggiungi(movimentoPagamento(d, dataPagamento, importo));
  }
  // Written and committed together: if an entry is refused, the commit is not attempted.
  return esito(reg.scrivi(dati, errore) && t.commit(errore));
}

}  // namespace accounting
