/*
 * Books customer fee notes and credit notes, at issue and at later collections, either as
 * double-entry movements or, when the settings say so, as cash-book rows. At issue the net
 * normally waits on the suspended account 02.03.01; a collection then recognises its share of
 * revenues, VAT and charges and releases the same part of the suspended amount. Each posting reads
 * the document and settings, builds its entries in memory, writes them together and updates the
 * practice balance before committing. The final collection depends on the entries already stored,
 * so the order of postings matters. The last functions check a document's date against those
 * already printed.
 */
#include "accounting/posting/Emissione.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "accounting/posting/RighePrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <cmath>

namespace accounting {

namespace {

// quoteResidue also looks up amounts already booked by these codes, so after changing one, earlier
// collections would no longer be found.
const QString RitenutaSubita = QStringLiteral("01.04.01");
const QString IvaVendite = QStringLiteral("02.01.02");
const QString IvaSplit = QStringLiteral("02.01.99");
const QString CassaPrevidenza = QStringLiteral("02.02.01");
const QString RicaviSospesi = QStringLiteral("02.03.01");
const QString Inps = QStringLiteral("04.01.04");
const QString Abbuoni = QStringLiteral("03.06.05");
// Opens the description of the bank-withholding entries and is also the LIKE pattern by which
// quoteResidue leaves them out. Entries already stored keep the text they were written with.
const QString PrefissoRA = QStringLiteral("R/A bancaria");

// Revenue groups: the document's lines and those of the down-payment notes it settles.
bool gruppiRicavo(db::Session& dati, qint64 id, Gruppi* g, QString* errore) {
  // The id is bound twice, once for each placeholder. Accounts whose lines sum to zero or less are
  // left out.
  return LeggiGruppi(dati, QStringLiteral("COMPENSONETTO"), QStringLiteral("PARCELLA = ? OR IDPARCELLASALDO = ?"), {id, id},
                     true, g, errore);
}

// The shares a collection recognises of the document's charges and revenues.
struct Quote {
  double ritenuta = 0, iva = 0, cassa = 0, inps = 0;
  Gruppi gruppi;
};

// r is the part of the net being settled, write-off included: with r = 0.25, VAT of 220 gives 55.
// The shares are not rounded here; movimentoQuote evens the entry afterwards.
Quote quoteProRata(const DocumentoContabile& d, const Gruppi& g, double r) {
  Quote q{d.ritenuta * r, d.iva * r, d.cassa * r, d.inps * r, {}};
  for (const auto& [conto, totale] : g) q.gruppi.append({conto, totale * r});
  return q;
}

// The final collection: each total minus what the earlier collections booked as that
// share, on its own side; the bank-withholding entries are left out.
bool quoteResidue(db::Session& dati, const DocumentoContabile& d, const Gruppi& g, Quote* q, QString* errore) {
  // This must be read before the current collection is written, or its own lines would count as
  // already booked.
  QHash<QPair<QString, QString>, double> gia;  // (account, side) → amount booked
  db::Query m(&dati);
  m.setSql(QStringLiteral("SELECT CONTOALFA, SEGNO, SUM(IMPORTO) FROM MOVIMENTI WHERE IDFATTURA = ? AND "
                          "IDCLIENTEFORNITORE = 0 AND DESCRIZIONE NOT LIKE ? GROUP BY CONTOALFA, SEGNO"));
  m.addBind(d.id);
  m.addBind(QString(PrefissoRA + QLatin1Char('%')));
  if (!m.open(errore)) return false;
  for (; !m.eof(); m.next()) gia.insert({m.value(0).toString(), m.value(1).toString()}, m.value(2).toDouble());
  // An account with nothing booked gives 0, so its whole total is still due. With revenue of 100
  // and 33.33 booked twice, the last share is 33.34; a third share of 33.33 would leave a cent
  // unrecognised.
  const auto resto = [&](double totale, const QString& conto, const QString& segno) {
    return shared::Arrotonda(2, totale - gia.value({conto, segno}));
  };
  *q = {resto(d.ritenuta, RitenutaSubita, d.primoLato()), resto(d.iva, d.splitPayment ? IvaSplit : IvaVendite, d.secondoLato()),
        resto(d.cassa, CassaPrevidenza, d.secondoLato()), resto(d.inps, Inps, d.secondoLato()), {}};
  for (const auto& [conto, totale] : g) q->gruppi.append({conto, resto(totale, conto, d.secondoLato())});
  return true;
}

QString descrizione(const DocumentoContabile& d, const QString& inizio) {
  return inizio + QStringLiteral(" n. ") + QString::number(d.numero) + QStringLiteral(" del ") + DataTesto(d.data) +
         QStringLiteral(" (") + d.nome + QLatin1Char(')');
}

QString descrizioneIncasso(const DocumentoContabile& d) { return descrizione(d, d.verbo() + QLatin1Char(' ') + d.parola()); }
QString descrizioneRA(const DocumentoContabile& d) {
  return descrizione(d, PrefissoRA + QStringLiteral(" relativa a ") + d.parola());
}

// The entry of a collection's shares: the account, the residue, the withholding,
// then the revenues and charges, evened by a rounding line.
Movimento movimentoQuote(const DocumentoContabile& d, int anno, const QDate& data, const QString& conto, double importo,
                         double residuo, const Quote& q) {
  const QString primo = d.primoLato(), secondo = d.secondoLato();
  Movimento m(anno, data, descrizioneIncasso(d), d.id);
  // All the lines of this entry go through s, whose arrotonda evens the two sides at the end. A
  // line put straight on m would escape that.
  SommeProRata s(primo);
  s.conto(m, conto, primo, importo);
  if (Centesimi(residuo) > 0) s.conto(m, Abbuoni, primo, residuo);
  if (d.ritenuta > 0) s.conto(m, RitenutaSubita, primo, q.ritenuta);
  // Places for the rounding and split-VAT lines are taken now, ahead of the revenues, although the
  // rounding is known only once the other lines are in.
  const int ordineArrotondamento = m.riserva();
  const int ordineSplit = m.riserva();
  for (const auto& [codice, quota] : q.gruppi) s.conto(m, codice, secondo, quota);
  if (d.iva > 0) {
    // With split payment the same VAT goes on both sides of 02.01.99, so it cancels out within the
    // entry and the collected amount does not have to cover it.
    if (d.splitPayment) {
      s.conto(m, IvaSplit, primo, q.iva, ordineSplit);
      s.conto(m, IvaSplit, secondo, q.iva);
    } else {
      s.conto(m, IvaVendite, secondo, q.iva);
    }
  }
  if (d.cassa > 0) s.conto(m, CassaPrevidenza, secondo, q.cassa);
  if (d.inps > 0) s.conto(m, Inps, secondo, q.inps);
  s.arrotonda(m, ordineArrotondamento);
  return m;
}

// "02.03.01" moved to the client: the register of VAT on collections reads these lines.
Movimento movimentoSospesi(const DocumentoContabile& d, int anno, const QDate& data, double importo) {
  // Reverses the issue entry for the settled part. importo includes the write-off, so the client
  // and 02.03.01 both return to zero once the whole net is settled.
  Movimento m(anno, data, descrizioneIncasso(d), d.id);
  m.conto(RicaviSospesi, d.primoLato(), importo);
  m.soggetto(d.soggetto, d.secondoLato(), importo);
  return m;
}

double ritenutaBancaria(double incassato, const QDate& data) { return RitenutaBancaria(incassato, data); }

// The collection entry books the full amount on conto, so the withheld part is taken out of it
// here and moved to 01.04.01. For 1220 collected on 15/03/2025 that is 1220 / 1.22 * 0.11 = 110,
// and 1110 stays on conto.
Movimento movimentoRA(const DocumentoContabile& d, int anno, const QDate& data, const QString& conto, double incassato) {
  Movimento m(anno, data, descrizioneRA(d), d.id);
  const double w = ritenutaBancaria(incassato, data);
  m.conto(RitenutaSubita, d.primoLato(), w);
  m.conto(conto, d.secondoLato(), w);
  return m;
}

// The cash-book rows of a collection: the amount in (out for a credit note) and the
// bank withholding taken from it.
QVector<RigaPrimaNota> righeIncasso(const DocumentoContabile& d, const QDate& data, const QString& colonna,
                                    double importo) {
  const bool parcella = d.tipo == ParcellaEmessa;
  const QString testo = (parcella ? QStringLiteral("Incasso parcella n.") : QStringLiteral("Pagata nota credito n.")) +
                        QString::number(d.numero) + QStringLiteral(" del ") + DataTesto(d.data) + QStringLiteral(" (") +
                        d.nome + QLatin1Char(')');
  // The document's kind decides the sign, whatever sign importo has. The withholding is computed
  // from this signed amount and negated: 1220 on 15/03/2025 gives rows of 1220 and -110 for a fee
  // note, -1220 and 110 for a credit note.
  const double prima = parcella ? std::abs(importo) : -std::abs(importo);
  QVector<RigaPrimaNota> righe{{data, colonna, testo, shared::Arrotonda(2, prima), d.soggetto, d.id}};
  if (d.ritenutaBancaria)
    righe.append({data, colonna, descrizioneRA(d), shared::Arrotonda(2, -ritenutaBancaria(prima, data)), d.soggetto, d.id});
  return righe;
}

}  // namespace

namespace {

// Books the issue and, if there is one, the first collection, from the document as it is stored
// now. riusati holds the year and number of entries deleted beforehand and is empty for a first
// posting.
bool registraEmissione(db::Session& dati, qint64 documento, const QVector<QPair<int, qint64>>& riusati, QString* errore) {
  DocumentoContabile d;
  if (!LeggiDocumento(dati, documento, &d, errore)) return false;
  const ParametriContabili p = LeggiParametri(dati);
  // What is neither collected nor still open has been written off: net 1000, first collection 990
  // and SALDO 0 leave 10, while SALDO 10 leaves nothing. Whole cents keep floating-point remnants
  // from passing for a write-off, and a negative result counts as none.
  const qint64 residuoCent = Centesimi(d.netto) - Centesimi(d.primoIncasso) - Centesimi(d.saldo);
  const double residuo = residuoCent > 0 ? double(residuoCent) / 100 : 0;
  db::Transaction t(dati, QStringLiteral("registrazione dell'emissione"));
  if (!t.ok()) return false;
  if (p.primaNota) {
    // With nothing collected there is no cash-book row to write, and only the practice balance is
    // updated.
    if (d.primoIncasso > 0 && !ScriviRighePrimaNota(dati, righeIncasso(d, d.data, d.contoPrimoIncasso, d.primoIncasso), errore))
      return false;
  } else {
    Gruppi g;
    if (!gruppiRicavo(dati, d.id, &g, errore)) return false;
    const QString primo = d.primoLato(), secondo = d.secondoLato();
    Registrazione reg;
    // Settled in full at issue: revenues and charges are booked directly against the client,
    // without passing through 02.03.01, and a second entry closes the client with the cash and any
    // write-off.
    if (p.singoloMovimento && Centesimi(d.saldo) == 0) {
      Movimento m(d.anno, d.data, descrizioneIncasso(d), d.id);
      m.soggetto(d.soggetto, primo, d.netto);
      if (d.ritenuta > 0) m.conto(RitenutaSubita, primo, d.ritenuta);
      const int ordineSplit = m.riserva();
      for (const auto& [codice, totale] : g) m.conto(codice, secondo, totale);
      if (d.iva > 0) {
        if (d.splitPayment) {
          m.conto(IvaSplit, primo, d.iva, ordineSplit);
          m.conto(IvaSplit, secondo, d.iva);
        } else {
          m.conto(IvaVendite, secondo, d.iva);
        }
      }
      if (d.cassa > 0) m.conto(CassaPrevidenza, secondo, d.cassa);
      if (d.inps > 0) m.conto(Inps, secondo, d.inps);
      reg.aggiungi(m);
      Movimento incasso(d.anno, d.data, descrizioneIncasso(d), d.id);
      incasso.conto(d.contoPrimoIncasso, primo, d.primoIncasso);
      if (residuo > 0) incasso.conto(Abbuoni, primo, residuo);
      incasso.soggetto(d.soggetto, secondo, d.netto);
      reg.aggiungi(incasso);
    } else {
      // The whole net is suspended first, even when part of it is collected at once; the entries
      // below then release that part.
      Movimento m(d.anno, d.data, descrizione(d, QStringLiteral("Emissione ") + d.parola()), d.id);
      m.soggetto(d.soggetto, primo, d.netto);
      m.conto(RicaviSospesi, secondo, d.netto);
      reg.aggiungi(m);
      if (d.primoIncasso > 0) {
        // With net 1000, 240 collected and 750 still open, the write-off is 10 and r is 0.25. The
        // cash line is 1000 * 0.25 - 10 = 240, and a quarter of each charge and revenue is
        // recognised.
        const double r = (d.primoIncasso + residuo) / d.netto;
        reg.aggiungi(movimentoQuote(d, d.anno, d.data, d.contoPrimoIncasso, d.netto * r - residuo, residuo,
                                    quoteProRata(d, g, r)));
        reg.aggiungi(movimentoSospesi(d, d.anno, d.data, d.primoIncasso + residuo));
      }
    }
    // The withholding is computed on the money collected, without the write-off.
    if (d.ritenutaBancaria && d.primoIncasso > 0)
      reg.aggiungi(movimentoRA(d, d.anno, d.data, d.contoPrimoIncasso, d.primoIncasso));
    // The old numbers have to be handed over before scrivi writes the entries.
    reg.riusaNumeri(riusati);
    if (!reg.scrivi(dati, errore)) return false;
  }
  return AggiornaSaldoPratica(dati, d.pratica, errore) && t.commit(errore);
}

}  // namespace

bool RegistraEmissioneParcella(db::Session& dati, qint64 documento, QString* errore) {
  return registraEmissione(dati, documento, {}, errore);
}

// The entries are deleted and built again under their old numbers, so the numbers must be read
// before the DELETE. The outer transaction spans both steps: if the new posting fails, the
// function returns without committing the deletion.
bool RiscriviEmissioneParcella(db::Session& dati, qint64 documento, QString* errore) {
  db::Transaction t(dati, QStringLiteral("nuova registrazione dell'emissione"));
  if (!t.ok()) return false;
  // The cash book holds only the first collection, which a change of the lines leaves as it is.
  if (LeggiParametri(dati).primaNota) {
    const qint64 pratica =
        db::scalar(dati, QStringLiteral("SELECT PRATICA FROM FATTURE WHERE IDUNICO = ?"), {documento}).toLongLong();
    return AggiornaSaldoPratica(dati, pratica, errore) && t.commit(errore);
  }
  QVector<QPair<int, qint64>> numeri;
  db::Query q(&dati);
  // DISTINCT because the lines of one entry share its year and number.
  q.setSql(QStringLiteral("SELECT DISTINCT ANNO, NUMERO FROM MOVIMENTI WHERE IDFATTURA = ? ORDER BY ANNO, NUMERO"));
  q.addBind(documento);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) numeri.append({q.value(0).toInt(), q.value(1).toLongLong()});
  q.close();
  if (!dati.execute(QStringLiteral("DELETE FROM MOVIMENTI WHERE IDFATTURA = ?"), {documento}, errore)) return false;
  return registraEmissione(dati, documento, numeri, errore) && t.commit(errore);
}

// SALDO must already be reduced by this collection when this is called: zero there marks the
// collection as the final one and selects the residue calculation.
bool RegistraIncassoParcella(db::Session& dati, const shared::IncassoDocumento& incasso, QString* errore) {
  DocumentoContabile d;
  if (!LeggiDocumento(dati, incasso.documento, &d, errore)) return false;
  const ParametriContabili p = LeggiParametri(dati);
  db::Transaction t(dati, QStringLiteral("registrazione dell'incasso"));
  if (!t.ok()) return false;
  if (p.primaNota) {
    if (incasso.importo > 0 && !ScriviRighePrimaNota(dati, righeIncasso(d, incasso.data, incasso.conto, incasso.importo), errore))
      return false;
  } else {
    Gruppi g;
    if (!gruppiRicavo(dati, d.id, &g, errore)) return false;
    Quote q;
    if (Centesimi(d.saldo) != 0) {
      // A write-off settles the document just as cash does: 240 collected and 10 written off on a
      // net of 1000 recognise a quarter of it.
      q = quoteProRata(d, g, (incasso.importo + incasso.abbuono) / d.netto);
    } else if (!quoteResidue(dati, d, g, &q, errore)) {
      return false;
    }
    Registrazione reg;
    // The entries belong to the year of the collection: a fee note of December 2023 collected in
    // January 2024 is booked in 2024.
    const int anno = incasso.data.year();
    reg.aggiungi(movimentoQuote(d, anno, incasso.data, incasso.conto, incasso.importo, incasso.abbuono, q));
    reg.aggiungi(movimentoSospesi(d, anno, incasso.data, incasso.importo + incasso.abbuono));
    if (d.ritenutaBancaria) reg.aggiungi(movimentoRA(d, anno, incasso.data, incasso.conto, incasso.importo));
    if (!reg.scrivi(dati, errore)) return false;
  }
  return AggiornaSaldoPratica(dati, d.pratica, errore) && t.commit(errore);
}

// Compares the date with the latest printed document of the same kind in the same calendar year,
// leaving out escluso so that a document is not compared with itself. An equal or later date
// passes without a question. If the latest is 10/03 and data is 05/03, the user is offered 10/03
// and may refuse, which keeps 05/03.
QDate DataDocumentoControllata(db::Session& dati, const QString& tipo, const QDate& data, qint64 escluso) {
  if (!data.isValid()) return data;
  const QDate ultima = db::scalar(dati,
                                  QStringLiteral("SELECT MAX(DATA) FROM FATTURE WHERE TIPODOCUMENTO = ? AND DATA >= ? AND "
                                                 "DATA <= ? AND STAMPATA = ? AND IDUNICO <> ?"),
                                  {tipo, QDate(data.year(), 1, 1), QDate(data.year(), 12, 31), true, escluso})
                           .toDate();
  if (!ultima.isValid() || data >= ultima) return data;
  const bool correggi = shared::ChiediConferma(
      QStringLiteral("La data del documento è precedente all'ultima parcella emessa. Correggere la data al ") +
      DataTesto(ultima) + QLatin1Char('?'));
  return correggi ? ultima : data;
}

// A missing row or failed read ends quietly; a failed update is shown to the user, since there is
// no return value. Only DATA is written, and the corrected date stays within the same year because
// the comparison does.
void ControllaDataDocumento(db::Session& dati, qint64 documento) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT DATA, TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open() || q.eof()) return;
  const QDate data = q.value(0).toDate();
  const QString tipo = q.value(1).toString();
  q.close();
  const QDate corretta = DataDocumentoControllata(dati, tipo, data, documento);
  // Also the way out for an invalid date, which comes back unchanged.
  if (corretta == data) return;
  QString e;
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET DATA = ? WHERE IDUNICO = ?"), {corretta, documento}, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile correggere la data del documento."), e);
}

}  // namespace accounting
