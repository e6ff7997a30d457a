// The cash book: the rows the postings write and the running totals.
#include "ArchivioContabile.h"

#include "accounting/TotaliPrimaNota.h"

namespace {

using prova::cent;

using prova::costo;

// Checks which PRIMANOTA rows a posting leaves and how their running totals move. The first test
// posts documents through the inherited helpers and lets righe turn a whole year into texts, so
// one list comparison covers order, description, column, amount and totals. The second inserts
// bare rows by SQL, so that the totals it reads come from AggiornaTotaliPrimaNota alone.
class PrimaNota : public prova::ArchivioContabile {
 public:
  // "gg/mm/aaaa description column amount | TOTCASSA TOTBANCA1", in key order.
  QStringList righe(int anno) {
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT DATA, DESCRIZIONE, CASSA, BANCA1, TOTCASSA, TOTBANCA1, ORDINE, IDUNICO, STAMPATO, IDCLIENTE "
                            "FROM PRIMANOTA WHERE DATA >= ? AND DATA <= ? ORDER BY DATA, ORDINE, IDUNICO"));
    q.addBind(QDate(anno, 1, 1));
    q.addBind(QDate(anno, 12, 31));
    EXPECT_TRUE(q.open());
    // Rounding to the cent and printing two decimals keeps binary remainders of the sums out of
    // the text comparison.
    const auto e = [](const QVariant& v) { return QString::number(cent(v.toDouble()), 'f', 2); };
    for (; !q.eof(); q.next()) {
      EXPECT_EQ(q.value(6).toLongLong(), q.value(7).toLongLong());  // a posted row's ORDINE is its own key
      EXPECT_FALSE(q.value(8).toBool());
      EXPECT_GT(q.value(9).toLongLong(), 0);
      // A null CASSA is taken to mean that the amount is on BANCA1. This suits only rows with one
      // of these two columns filled; no other bank column is read.
      const bool cassa = !q.value(2).isNull();
      l.append(q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + q.value(1).toString() +
               (cassa ? QStringLiteral(" CASSA ") + e(q.value(2)) : QStringLiteral(" BANCA1 ") + e(q.value(3))) +
               QStringLiteral(" | ") + e(q.value(4)) + QLatin1Char(' ') + e(q.value(5)));
    }
    return l;
  }
};

TEST_P(PrimaNota, RigheDiOgniTipoEProgressivi) {
  parametri(true, false);
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 5, 14), 500, "BANCA1");
  imposta(p, {{"RITENUTABANCARIA", true}});
  emetti(p, 500);
  // With the 500.00 collected on issue this makes 1220.00. The cash total runs -100.00 + 720.00 =
  // 620.00, and the withholding on this part, -47.21, brings it to 572.79.
  incassa(p, QStringLiteral("CASSA"), 720, QDate(2020, 6, 20));
  // Written later but dated earlier: the totals of every later row move.
  emetti(parcellaSemplice("Nota di credito a cliente", QDate(2020, 4, 1), 100, "CASSA"), 100);
  // 100.00 plus 22 % is 122.00, paid in full, so registering the invoice writes its payment row by
  // itself. The credit note below is saved with 0 paid and gets its row only from paga. The
  // descriptions show the document's date, five days before the one given here: 26/06 for 01/07.
  const qint64 f = salva("Fattura passiva", QDate(2020, 7, 1), {costo(100, "22")}, 122);
  registra(f, QDate(2020, 7, 1));
  const qint64 nc = salva("Nota di credito da fornitore", QDate(2020, 7, 10), {costo(50, "22")}, 0);
  registra(nc, QDate(2020, 7, 10));
  // The credit note is 50.00 + 11.00 = 61.00, and it enters with a plus sign because the supplier
  // gives the money back.
  paga(nc, 61, QDate(2020, 7, 15));
  incassa(p, QStringLiteral("CASSA"), 0, QDate(2020, 7, 20));  // nothing collected, nothing written
  // Bank withholding: 8 % of 500.00 / 1.22 = 32.79 and of 720.00 / 1.22 = 47.21.
  EXPECT_EQ(righe(2020),
            (QStringList{"01/04/2020 Pagata nota credito n.2 del 01/04/2020 (ROSSI MARIO) CASSA -100.00 | -100.00 0.00",
                         "14/05/2020 Incasso parcella n.1 del 14/05/2020 (ROSSI MARIO) BANCA1 500.00 | -100.00 500.00",
                         "14/05/2020 R/A bancaria relativa a parcella n. 1 del 14/05/2020 (ROSSI MARIO) BANCA1 -32.79 | "
                         "-100.00 467.21",
                         "20/06/2020 Incasso parcella n.1 del 14/05/2020 (ROSSI MARIO) CASSA 720.00 | 620.00 467.21",
                         "20/06/2020 R/A bancaria relativa a parcella n. 1 del 14/05/2020 (ROSSI MARIO) CASSA -47.21 | "
                         "572.79 467.21",
                         "01/07/2020 Pagamento fattura n.F-12 del 26/06/2020 (BIANCHI SRL) CASSA -122.00 | 450.79 467.21",
                         "15/07/2020 Incassata nota credito n.F-12 del 05/07/2020 (BIANCHI SRL) CASSA 61.00 | 511.79 "
                         "467.21"}));
  // Under the parameters set at the start these postings reach the cash book alone; the journal
  // stays empty.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(), 0);
  // A collection dated in the next year: its totals start that year afresh.
  const qint64 dicembre = parcellaSemplice("Parcella emessa", QDate(2020, 12, 1));
  emetti(dicembre);
  incassa(dicembre, QStringLiteral("CASSA"), 1220, QDate(2021, 1, 10));
  EXPECT_EQ(righe(2021), QStringList{"10/01/2021 Incasso parcella n.3 del 01/12/2020 (ROSSI MARIO) CASSA 1220.00 | 1220.00 0.00"});
  // Issuing the December document without a collection adds no row to 2020, so the seven rows
  // above are still all there is.
  EXPECT_EQ(righe(2020).size(), 7);
}

TEST_P(PrimaNota, TotaliDallaRigaCambiata) {
  // The year in force stays 2020 throughout, so the last call, on a 2019 row, shows that the year
  // is taken from the row and not from this setting.
  shared::AnnoContabile = 2020;
  const auto riga = [&](const QDate& data, int ordine, QVariant cassa, QVariant banca) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, CASSA, BANCA1) VALUES (?, ?, ?, ?) RETURNING IDUNICO"));
    for (const QVariant& v : QVariantList{data, ordine, cassa, banca}) q.addBind(v);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toLongLong();
  };
  // A null of type double, bound as a database null: the amount is missing, which is not the same
  // as a stored 0.
  const QVariant vuoto(QMetaType(QMetaType::Double));
  const qint64 a = riga(QDate(2020, 1, 2), 1, 100.0, vuoto);
  // ORDINE jumps from 1 to 3 on this date, leaving 2 free for the row put in between later on.
  const qint64 b = riga(QDate(2020, 1, 2), 3, 0.1, 5.0);
  const qint64 c = riga(QDate(2020, 3, 1), 1, 0.2, vuoto);
  // Dated one day before the 2020 rows: if totals ran across the year's end, the first row would
  // read 107 and not 100.
  const qint64 altro = riga(QDate(2019, 12, 31), 1, 7.0, vuoto);
  QString e;
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(dati(), a, &e)) << e.toStdString();
  const auto tot = [&](qint64 id) -> QString {
    // Rounded to the cent, since 100 + 0.1 + 0.2 is not exact in binary. The number format drops
    // trailing zeros, hence "100/0".
    return QString::number(cent(valore(QStringLiteral("SELECT TOTCASSA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble())) +
           QLatin1Char('/') +
           QString::number(cent(valore(QStringLiteral("SELECT TOTBANCA1 FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble()));
  };
  // The first row of the year takes its own amounts; empty amounts count as 0.
  EXPECT_EQ(tot(a), QStringLiteral("100/0"));
  EXPECT_EQ(tot(b), QStringLiteral("100.1/5"));
  EXPECT_EQ(tot(c), QStringLiteral("100.3/5"));
  // A row put between two of the same date takes its totals from the one before.
  const qint64 mezzo = riga(QDate(2020, 1, 2), 2, -30.0, vuoto);
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(dati(), mezzo, &e));
  // 100 - 30 = 70; the rows after it then follow with 70.1 and 70.3, although the call names only
  // the inserted row.
  EXPECT_EQ(tot(mezzo), QStringLiteral("70/0"));
  EXPECT_EQ(tot(b), QStringLiteral("70.1/5"));
  EXPECT_EQ(tot(c), QStringLiteral("70.3/5"));
  // Two recomputations of 2020 have run by now and neither has touched the 2019 row.
  EXPECT_EQ(tot(altro), QStringLiteral("0/0"));
  // A row of another year recomputes its own year.
  ASSERT_TRUE(accounting::AggiornaTotaliPrimaNota(dati(), altro, &e));
  EXPECT_EQ(tot(altro), QStringLiteral("7/0"));
  EXPECT_EQ(tot(c), QStringLiteral("70.3/5"));
}

QUORLEN_SU_OGNI_MOTORE(PrimaNota);

}  // namespace
