/*
 * Loads a document and the accounting settings from the database and derives what the postings
 * need from them: wording, ledger sides, totals by account and the bank withholding of a date.
 * LeggiDocumento fills a plain record, and the words and sides are worked out from its kind on
 * demand. The settings are kept in the session for the transaction in progress. Failed reads show
 * in different ways: some functions return false, others fall back to defaults or an empty name.
 */
#include "accounting/posting/Documento.h"

#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

namespace accounting {

// Both credit-note kinds, and a kind that is not recognised, end in the last return.
QString DocumentoContabile::parola() const {
  if (tipo == ParcellaEmessa) return QStringLiteral("parcella");
  if (tipo == FatturaPassiva) return QStringLiteral("fattura");
  return QStringLiteral("nota di credito");
}

QString DocumentoContabile::verbo() const {
  return tipo == ParcellaEmessa ? QStringLiteral("Incasso") : QStringLiteral("Pagamento");
}

// A credit note mirrors the document it reverses, so the same posting code serves both: a fee note
// puts the client in DARE and the revenue in AVERE, its credit note the other way round.
QString DocumentoContabile::primoLato() const {
  return (tipo == ParcellaEmessa || tipo == FatturaPassiva) ? QStringLiteral("DARE") : QStringLiteral("AVERE");
}

QString DocumentoContabile::secondoLato() const {
  return primoLato() == QLatin1String("DARE") ? QStringLiteral("AVERE") : QStringLiteral("DARE");
}

// On a failed read or a missing row *d is left untouched. A subject whose name cannot be read does
// not fail the load: nome is then empty.
bool LeggiDocumento(db::Session& dati, qint64 id, DocumentoContabile* d, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral(
      "SELECT TIPODOCUMENTO, ANNO, DATA, NUMDOCUMENTO, CODICECLIENTE, PRATICA, NETTOAPAGARE, SALDO, TOTALEDOCUMENTO, "
      "IMPONIBILE_IVA, IMPORTOPRIMOINCASSO, CONTOPRIMOINCASSO, TOTALERITACC, TOTALEIVA, TOTALEIVADETRAIBILE, "
      "TOTALECASSA, TOTALEINPS, SPLITPAYMENT, REVERSECHARGE, RITENUTABANCARIA, NUMEROFATTURAPASSIVA, DATAFATTURAPASSIVA "
      "FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open(errore)) return false;
  if (q.eof()) {
    if (errore) *errore = QStringLiteral("Documento non trovato");
    return false;
  }
  d->id = id;
  d->tipo = q.value(0).toString();
  d->data = q.value(2).toDate();
  // The year the document is booked in is that of its date as it stands now: ANNO
  // may still hold the year the document was created in, when its date was changed
  // in the editor and the editor has not yet written it back.
  d->anno = d->data.isValid() ? d->data.year() : q.value(1).toInt();
  d->numero = q.value(3).toLongLong();
  d->soggetto = q.value(4).toLongLong();
  d->pratica = q.value(5).toLongLong();
  d->netto = q.value(6).toDouble();
  d->saldo = q.value(7).toDouble();
  d->totaleDocumento = q.value(8).toDouble();
  d->imponibile = q.value(9).toDouble();
  d->primoIncasso = q.value(10).toDouble();
  d->contoPrimoIncasso = q.value(11).toString().trimmed();
  d->ritenuta = q.value(12).toDouble();
  d->iva = q.value(13).toDouble();
  d->ivaDetraibile = q.value(14).toDouble();
  d->cassa = q.value(15).toDouble();
  d->inps = q.value(16).toDouble();
  d->splitPayment = q.value(17).toBool();
  d->reverseCharge = q.value(18).toBool();
  d->ritenutaBancaria = q.value(19).toBool();
  d->numeroPassiva = q.value(20).toString();
  d->dataPassiva = q.value(21).toDate();
  q.close();
  d->nome = NomeContabile(dati, d->soggetto);
  return true;
}

// Empty both when the query fails and when the subject is missing, so a caller cannot tell the two
// apart. The last trim drops the joining space when one of the parts is blank.
QString NomeContabile(db::Session& dati, qint64 soggetto) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(soggetto);
  if (!q.open() || q.eof()) return {};
  const QString nome = q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
  return nome.trimmed().toUpper();
}

QString DataTesto(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

ParametriContabili LeggiParametri(db::Session& dati) {
  ParametriContabili p;
  // Read once a transaction: the postings of one transaction never change them.
  const QString chiave = QStringLiteral("contabilita/parametri");
  QVariantList v = dati.transactionValue(chiave).toList();
  if (v.isEmpty()) {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT PRIMANOTA, SINGOLOMOVIMENTO, CONTOUTILE, CONTOPERDITA, IDCLIENTEAUTOFATTURA, "
                            "SEZREVCHARGE FROM PARAMETRI"));
    // The defaults are returned without being stored, so the next call tries the table again.
    if (!q.open() || q.eof()) return p;
    // The values are stored in SELECT order and read back by position below, so the two must
    // change together.
    for (int i = 0; i < 6; ++i) v << q.value(i);
    dati.setTransactionValue(chiave, v);
  }
  p.primaNota = v.at(0).toBool();
  p.singoloMovimento = v.at(1).toBool();
  if (!v.at(2).toString().trimmed().isEmpty()) p.contoUtile = v.at(2).toString().trimmed();
  if (!v.at(3).toString().trimmed().isEmpty()) p.contoPerdita = v.at(3).toString().trimmed();
  p.clienteAutofattura = v.at(4).toLongLong();
  // Anything below 2, NULL included, becomes 1.
  p.sezionaleAutofattura = v.at(5).toInt() > 1 ? v.at(5).toInt() : 1;
  return p;
}

// The bands are tested from the oldest, so each later test relies on the earlier ones having
// failed. 16/09/2011, 30/09/2013 and 31/12/2014 still belong to the band they end, while
// 06/07/2011 and 01/03/2024 already open the next. For 1000 collected on a date of 15/03/2018 the
// withholding is 1000 / 1.22 * 0.08 = 65.57.
RitenutaBancariaData RitenutaBancariaDel(const QDate& data) {
  if (data < QDate(2011, 7, 6)) return {1.20, 0.10};
  if (data <= QDate(2011, 9, 16)) return {1.20, 0.04};
  if (data <= QDate(2013, 9, 30)) return {1.21, 0.04};
  if (data <= QDate(2014, 12, 31)) return {1.22, 0.04};
  if (data < QDate(2024, 3, 1)) return {1.22, 0.08};
  return {1.22, 0.11};
}

double AliquotaRitenutaBancaria(const QDate& data) { return RitenutaBancariaDel(data).aliquota; }

bool AbilitatoContabilita() { return shared::UtenteAbilitato(10, 3) && shared::UtenteAbilitato(9, 3); }

// importo and dove enter the SQL text as they are, so they must be fixed expressions, with the
// values in valori in placeholder order. Groups are appended to what the list already holds.
bool LeggiGruppi(db::Session& dati, const QString& importo, const QString& dove, const QVariantList& valori,
                 bool soloPositivi, Gruppi* gruppi, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CODICEALFACP, SUM(") + importo + QStringLiteral(") FROM DETTAGLI WHERE ") + dove +
           QStringLiteral(" GROUP BY CODICEALFACP ORDER BY CODICEALFACP"));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    // Tested in whole cents, so a sum such as 0.001 left by floating-point addition counts as
    // zero. The amount stored is the unrounded sum.
    const qint64 c = Centesimi(q.value(1).toDouble());
    if (soloPositivi ? c > 0 : c != 0) gruppi->append({q.value(0).toString().trimmed(), q.value(1).toDouble()});
  }
  return true;
}

// No practice, or no function installed by the practice area, counts as success and does not block
// the posting.
bool AggiornaSaldoPratica(db::Session& dati, qint64 pratica, QString* errore) {
  const auto& fn = shared::ServiziAree::contabilita().aggiornaSaldoDovutoPratica;
  return pratica <= 0 || !fn || fn(dati, pratica, errore);
}

}  // namespace accounting
