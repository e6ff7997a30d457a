#include "accounting/stampe/QuoteIVADifferita.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/Numeri.h"

#include <cmath>

namespace accounting::stampe {

namespace {
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
}  // namespace

QVector<QuotaIncasso> RipartisciIncassi(const QVector<Incasso>& incassi, const QVector<RigaIva>& righe, double netto,
                                         double totale, bool notaCredito) {
  QVector<QuotaIncasso> quote;
  const double base = std::abs(netto) >= 0.005 ? std::abs(netto) : std::abs(totale);
  const double segno = notaCredito ? -1 : 1;
  // What each line has left to give, in cents, by line.
  QVector<qint64> restoImponibile, restoImposta;
  for (const RigaIva& r : righe) {
    restoImponibile.append(cent(std::abs(r.imponibile)));
    restoImposta.append(cent(std::abs(r.imposta)));
  }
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

}  // namespace accounting::stampe
