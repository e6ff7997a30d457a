/*
 * Issues the self-invoice in one pass: it settles the date, opens a transaction, locks the
 * accounting year, draws the number, then inserts the document, its single line and its VAT
 * summary. Unless the primaNota parameter is set, two double-entry movements follow. The id
 * returned by the first insert ties the other rows to the document. Every failure returns 0 before
 * the commit, so the steps stand or fall together.
 */
#include "accounting/posting/Autofattura.h"

#include "accounting/posting/Documento.h"
#include "accounting/posting/Emissione.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

namespace accounting {

namespace {
// Names the counter of a series: 1 gives PARCELLE, 2 gives FATTUREPA, 3 to 5 give FATTURE3 to
// FATTURE5.
QString campoContatore(int sezionale) {
  if (sezionale <= 1) return QStringLiteral("PARCELLE");
  if (sezionale == 2) return QStringLiteral("FATTUREPA");
  return QStringLiteral("FATTURE%1").arg(sezionale);
}
}  // namespace

qint64 CreaAutofatturaReverseCharge(db::Session& dati, DatiAutofattura a, QString* errore) {
  // An out-of-range series falls back to 1, which keeps the counter name within the five that
  // campoContatore can build for this caller.
  if (a.sezionale < 1 || a.sezionale > 5) a.sezionale = 1;
  // The check can return another date, so the year for the lock, the counter and the entries is
  // taken from its result.
  a.data = DataDocumentoControllata(dati, ParcellaEmessa, a.data);
  const int anno = a.data.year();
  // Rounded once and reused, so the document and the client's two entry lines carry the same
  // amount.
  const double totale = shared::Arrotonda(2, a.imponibile + a.iva);
  db::Transaction t(dati, QStringLiteral("autofattura reverse charge"));
  if (!t.ok() || !BloccaAnnoContabile(dati, anno, errore)) return 0;
  const QString campo = campoContatore(a.sezionale);  // one of five fixed names
  // Drawn after the year is locked and inside the transaction, so a later failure does not use up
  // a number.
  const qint64 numero = db::ProssimoNumero(dati, campo, anno, errore);
  if (numero <= 0) return 0;
  db::Query q(&dati);
  q.setSql(QStringLiteral(
      "INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, DATA, CODICECLIENTE, OGGETTO, COMPENSOLORDO, COMPENSONETTO, "
      "IMPONIBILE_IVA, TOTALEIVA, TOTALEDOCUMENTO, NETTOAPAGARE, FATTURAINEURO, SPESOMETRO, REVERSECHARGE, SEZIONALE, "
      "BOLLOVIRTUALEIMP, NUMDOCUMENTO, STAMPATA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "RETURNING IDUNICO"));
  // Bound by position, in the order of the column list above; a new column needs its value at the
  // same place. Series 1 is stored as NULL, the others by number.
  const QVariantList valori{anno,
                            ParcellaEmessa,
                            a.data,
                            a.cliente,
                            QStringLiteral("Autofattura ai sensi dell'art. 17, comma 6, D.P.R. 633/1972"),
                            a.imponibile,
                            a.imponibile,
                            a.imponibile,
                            a.iva,
                            totale,
                            totale,
                            true,
                            QStringLiteral("1"),
                            true,
                            a.sezionale > 1 ? QVariant(a.sezionale) : QVariant(QMetaType(QMetaType::Int)),
                            2.0,
                            numero,
                            numero > 0};
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.exec(errore)) return 0;
  const qint64 id = q.lastInsertId().toLongLong();
  if (!dati.execute(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TIPO, DESCRIZIONE, COMPENSOLORDO, "
                                   "COMPENSONETTO, CODICEIVA, DESCRIVA, CODICEALFACP, TOTALEIVA) "
                                   "VALUES (?, 1, 0, '', ?, ?, ?, ?, ?, ?)"),
                    {id, a.imponibile, a.imponibile, a.codiceIva, a.descrizioneIva, a.contoRicavo, a.iva}, errore) ||
      !dati.execute(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, PERCENTUALE, "
                                   "IMPORTOIVA) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, a.codiceIva, a.descrizioneIva, a.imponibile, a.aliquota, a.iva}, errore))
    return 0;
  // With 1000 taxable and 220 VAT, the first movement debits the client 1220 and credits revenue
  // 1000 and 02.01.02 220. The second debits revenue 1000 and the supplier 220 and credits the
  // client 1220. Client and revenue return to zero, leaving 220 credited to VAT and debited to the
  // supplier.
  if (!LeggiParametri(dati).primaNota) {
    const QString testo =
        QStringLiteral("Emissione autofattura n. ") + QString::number(numero) + QStringLiteral(" del ") + DataTesto(a.data);
    Movimento emissione(anno, a.data, testo, id);
    emissione.soggetto(a.cliente, Dare, totale);
    emissione.conto(a.contoRicavo, Avere, a.imponibile);
    emissione.conto(QStringLiteral("02.01.02"), Avere, a.iva);
    // Passes 0 where the first movement passes the document's id, so only the issue is tied to the
    // document.
    Movimento storno(anno, a.data, testo, 0);
    storno.conto(a.contoRicavo, Dare, a.imponibile);
    storno.soggetto(a.fornitore, Dare, a.iva);
    storno.soggetto(a.cliente, Avere, totale);
    Registrazione reg;
    reg.aggiungi(emissione);
    reg.aggiungi(storno);
    if (!reg.scrivi(dati, errore)) return 0;
  }
  return t.commit(errore) ? id : 0;
}

}  // namespace accounting
