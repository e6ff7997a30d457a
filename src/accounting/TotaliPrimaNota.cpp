#include "accounting/TotaliPrimaNota.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

#include <QDate>
#include <QVector>
#include <array>

namespace accounting {

bool AggiornaTotaliPrimaNota(db::Session& dati, qint64 riga, QString* errore) {
  struct Riga {
    QVariant id;
    std::array<double, 6> importi{};  // CASSA, BANCA1 … BANCA5
    std::array<double, 6> totali{};   // TOTCASSA, TOTBANCA1 … TOTBANCA5
  };
  // The year of the changed row, so a collection dated in another year keeps that
  // year's totals right; the accounting year when the row is not there.
  const QDate dataRiga = db::scalar(dati, QStringLiteral("SELECT DATA FROM PRIMANOTA WHERE IDUNICO = ?"), {riga}).toDate();
  const int anno = dataRiga.isValid() ? dataRiga.year() : shared::AnnoContabile;
  QVector<Riga> righe;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT IDUNICO, CASSA, BANCA1, BANCA2, BANCA3, BANCA4, BANCA5, TOTCASSA, TOTBANCA1, "
                            "TOTBANCA2, TOTBANCA3, TOTBANCA4, TOTBANCA5 FROM PRIMANOTA WHERE DATA >= ? AND DATA <= ? "
                            "ORDER BY DATA, ORDINE, IDUNICO"));
    q.addBind(QDate(anno, 1, 1));
    q.addBind(QDate(anno, 12, 31));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      Riga r;
      r.id = q.value(0);
      for (int i = 0; i < 6; ++i) {
        r.importi[i] = q.value(1 + i).toDouble();  // an empty amount counts as 0
        r.totali[i] = q.value(7 + i).toDouble();
      }
      righe.append(r);
    }
  }
  if (righe.isEmpty()) return true;
  qsizetype inizio = 0;
  for (qsizetype i = 0; i < righe.size(); ++i)
    if (righe.at(i).id.toLongLong() == riga) {
      inizio = i;
      break;
    }
  std::array<double, 6> somme{};
  if (inizio > 0) somme = righe.at(inizio - 1).totali;

  db::Transaction tr(dati, QStringLiteral("totali di prima nota"));
  if (!tr.ok()) return false;
  for (qsizetype i = inizio; i < righe.size(); ++i) {
    QVariantList v;
    for (int k = 0; k < 6; ++k) {
      // Amounts are in cents: the sum is kept in cents, free of drift.
      somme[k] = shared::Arrotonda(2, somme[k] + righe.at(i).importi[k]);
      v.append(somme[k]);
    }
    v.append(righe.at(i).id);
    if (!dati.execute(QStringLiteral("UPDATE PRIMANOTA SET TOTCASSA = ?, TOTBANCA1 = ?, TOTBANCA2 = ?, TOTBANCA3 = ?, "
                                     "TOTBANCA4 = ?, TOTBANCA5 = ? WHERE IDUNICO = ?"),
                      v, errore))
      return false;
  }
  return tr.commit(errore);
}

}  // namespace accounting
