/*
 * Shares the VAT of deferred documents among their collections, working in whole cents so that no
 * residue is lost or gained. IvaDifferitaIncassata runs the whole chain: LeggiDocumentiIva loads
 * the documents with their VAT lines, LeggiIncassiIVADifferita the collections of one document,
 * RipartisciIncassi the shares, which are then summed by code. The readers append to the vectors
 * they are given and clear nothing, and a failed query ends the chain with false, whatever has
 * been appended by then.
 */
#include "accounting/stampe/QuoteIVADifferita.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace accounting::stampe {

namespace {
// Rounding to an integer lets the shares be subtracted exactly: 33.34 becomes 3334 even when the
// product is a hair off in binary.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
}  // namespace

bool DocumentoIva::notaCredito() const {
  return tipo == kNotaCliente || tipo == kNotaFornitore;
}
bool DocumentoIva::emesso() const {
  return tipo == kParcella || tipo == kNotaCliente;
}

// `dove` goes into two queries and the second joins only FATTURE F, so it may name columns of F
// but not of S or Z. It must not be empty and needs one ? for each entry of `valori`, in the same
// order.
bool LeggiDocumentiIva(db::Session& dati, const QString& dove, const QVariantList& valori, const QString& ordine,
                       QVector<DocumentoIva>* documenti, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT F.IDUNICO, F.ANNO, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.DATA, F.SEZIONALE, Z.SIGLA, "
                          "F.STAMPATA, F.STAMPATAREGISTRO, F.IVADIFFERITA, F.SPLITPAYMENT, F.REVERSECHARGE, S.COGNOME_RAGSOC, "
                          "S.NOME, F.NUMEROFATTURAPASSIVA, F.DATAFATTURAPASSIVA, F.IMPONIBILE_IVA, F.TOTALEIVA, "
                          "F.TOTALEIVADETRAIBILE, F.NETTOAPAGARE, F.TOTALEDOCUMENTO FROM FATTURE F "
                          "LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE LEFT JOIN SEZIONALI Z ON Z.IDUNICO = F.SEZIONALE "
                          "WHERE ") +
           dove + QStringLiteral(" ORDER BY ") + ordine);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  // The VAT lines arrive by document id, not in `ordine`, so each id is mapped to its index. An
  // index stays good when append moves the vector's storage, where a pointer would not.
  QHash<qint64, int> posizione;
  for (; !q.eof(); q.next()) {
    DocumentoIva d;
    d.id = q.value(0).toLongLong();
    d.anno = q.value(1).toInt();
    d.tipo = q.value(2).toString();
    d.numero = q.value(3).toLongLong();
    d.data = q.value(4).toDate();
    d.sezionale = q.value(5).toLongLong();
    d.sigla = q.value(6).toString();
    d.stampata = q.value(7).toBool();
    d.stampataRegistro = q.value(8).toBool();
    d.differita = q.value(9).toBool();
    d.split = q.value(10).toBool();
    d.reverse = q.value(11).toBool();
    d.nome = QString(q.value(12).toString() + QLatin1Char(' ') + q.value(13).toString()).trimmed();
    d.numeroPassivo = q.value(14).toString();
    d.dataPassiva = q.value(15).toDate();
    d.imponibile = q.value(16).toDouble();
    d.iva = q.value(17).toDouble();
    d.detraibile = q.value(18).toDouble();
    d.netto = q.value(19).toDouble();
    d.totale = q.value(20).toDouble();
    posizione.insert(d.id, int(documenti->size()));
    documenti->append(d);
  }
  db::Query iva(&dati);
  iva.setSql(QStringLiteral("SELECT R.CODPARCELLA, R.CODICEIVA, R.DESCRIZIONE, R.IMPONIBILE, R.IMPORTOIVA, "
                            "R.IMPORTOIVADETRAIBILE FROM RIEPILOGOIVA R JOIN FATTURE F ON F.IDUNICO = R.CODPARCELLA WHERE ") +
             dove + QStringLiteral(" ORDER BY R.CODPARCELLA, R.IDUNICO"));
  for (const QVariant& v : valori) iva.addBind(v);
  if (!iva.open(errore)) return false;
  for (; !iva.eof(); iva.next()) {
    const auto it = posizione.constFind(iva.value(0).toLongLong());
    if (it != posizione.cend())
      (*documenti)[*it].righe.append({iva.value(1).toString(), iva.value(2).toString(), iva.value(3).toDouble(),
                                      iva.value(4).toDouble(), iva.value(5).toDouble()});
  }
  return true;
}

// For example, a line of 100.00 plus 22.00 with net 122.00, collected as 40.67, 40.67 and 40.66:
// the first two take 33.34 and 7.33 each, and the third completes the net and takes the 33.32 and
// 7.34 left.
QVector<QuotaIncasso> RipartisciIncassi(const QVector<Incasso>& incassi, const QVector<RigaIva>& righe, double netto,
                                         double totale, bool notaCredito) {
  QVector<QuotaIncasso> quote;
  // A net under half a cent counts as zero. Signs are dropped here and on every amount below; only
  // `segno` puts one back.
  const double base = std::abs(netto) >= 0.005 ? std::abs(netto) : std::abs(totale);
  const double segno = notaCredito ? -1 : 1;
  // What each line has left to give, in cents, by line.
  QVector<qint64> restoImponibile, restoImposta;
  for (const RigaIva& r : righe) {
    restoImponibile.append(cent(std::abs(r.imponibile)));
    restoImposta.append(cent(std::abs(r.imposta)));
  }
  // The running sum is in cents so that the completion test is exact. Once the base is reached it
  // stays reached, so a later collection still gets its rows, with shares of zero.
  qint64 incassato = 0;
  for (int k = 0; k < incassi.size(); ++k) {
    const Incasso& i = incassi.at(k);
    incassato += cent(std::abs(i.importo));
    // Nothing to share against: the whole document falls due with the first collection.
    const bool completa = base < 0.005 ? k == 0 : incassato >= cent(base);
    for (int j = 0; j < righe.size(); ++j) {
      const RigaIva& r = righe.at(j);
      auto quota = [&](double importo, qint64& resto) {
        qint64 c = 0;
        // The qMin below stops rounding from overdrawing a line: with 0.02 to share on a base of
        // 100, collections of 30, 30 and 30 would want 0.01 each, and the third finds nothing
        // left.
        if (completa) c = resto;
        else if (base >= 0.005) c = qMin(resto, cent(std::abs(importo) * std::abs(i.importo) / base));
        resto -= c;
        return segno * double(c) / 100;
      };
      QuotaIncasso q;
      q.movimento = i.movimento;
      q.data = i.data;
      q.stampatoIva = i.stampatoIva;
      q.codice = r.codice;
      q.descrizione = r.descrizione;
      q.imponibile = quota(r.imponibile, restoImponibile[j]);
      q.imposta = quota(r.imposta, restoImposta[j]);
      quote.append(q);
    }
  }
  return quote;
}

bool LeggiIncassiIVADifferita(db::Session& dati, qint64 documento, bool notaCredito, QVector<Incasso>* incassi,
                              QString* errore) {
  db::Query q(&dati);
  // The order decides which collection completes the document and so takes the remainder; IDUNICO
  // as last key keeps it the same at every reading. The LEFT JOIN keeps rows without a chart
  // account, which can still match through CONTOALFA.
  q.setSql(QStringLiteral("SELECT M.IDUNICO, M.DATA, M.IMPORTO, M.STAMPATOIVA FROM MOVIMENTI M "
                          "LEFT JOIN PIANODEICONTI P ON P.IDUNICO = M.IDCONTO "
                          "WHERE M.IDFATTURA = ? AND M.SEGNO = ? AND M.IDCLIENTEFORNITORE = 0 "
                          "AND (P.CODICEALFA = ? OR M.CONTOALFA = ?) ORDER BY M.DATA, M.ANNO, M.NUMERO, M.ORDINE, M.IDUNICO"));
  q.addBind(documento);
  q.addBind(notaCredito ? QStringLiteral("AVERE") : QStringLiteral("DARE"));
  q.addBind(QLatin1String(ContoRicaviSospesi));
  q.addBind(QLatin1String(ContoRicaviSospesi));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    incassi->append({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toDouble(), q.value(3).toBool()});
  return true;
}

bool IvaDifferitaIncassata(db::Session& dati, const QDate& dal, const QDate& al, QVector<shared::QuotaIvaDifferita>* quote,
                           QString* errore) {
  QVector<DocumentoIva> documenti;
  if (!LeggiDocumentiIva(dati, QStringLiteral("F.IVADIFFERITA = ? AND F.STAMPATA = ? AND F.TIPODOCUMENTO IN (?, ?)"),
                         {true, true, kParcella, kNotaCliente}, QStringLiteral("F.ANNO, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.IDUNICO"),
                         &documenti, errore))
    return false;
  for (const DocumentoIva& d : documenti) {
    if (d.split) continue;
    // All the collections are read, whatever their date, because a share depends on those before
    // it. In a sharing of 100.00 on a net of 122.00, a last 40.66 read alone would give 33.33
    // instead of the 33.32 left.
    QVector<Incasso> incassi;
    if (!LeggiIncassiIVADifferita(dati, d.id, d.notaCredito(), &incassi, errore)) return false;
    for (const QuotaIncasso& q : RipartisciIncassi(incassi, d.righe, d.netto, d.totale, d.notaCredito())) {
      // Both limits are included, and an invalid date leaves its side open.
      if ((dal.isValid() && q.data < dal) || (al.isValid() && q.data > al)) continue;
      auto it = std::find_if(quote->begin(), quote->end(), [&](const shared::QuotaIvaDifferita& x) { return x.codice == q.codice; });
      if (it == quote->end()) it = quote->insert(quote->end(), {q.codice, 0, 0});
      // Rounding after each addition keeps binary residue from building up over many documents.
      it->imponibile = shared::Arrotonda(2, it->imponibile + q.imponibile);
      it->imposta = shared::Arrotonda(2, it->imposta + q.imposta);
    }
  }
  return true;
}

}  // namespace accounting::stampe
