// The register's panel of practice-wide expenses as a studio uses it, signed in on
// the demonstration archive as MARCO (code 1): practice 0002/2018 chosen in the
// register, rows appended, inserted, moved and duplicated from the panel's pop-up.
#include "DallaPratica.h"

namespace {

class PercorsoPannelloSpese : public prova::DallaPratica {
 protected:
  // The practice-wide bookings' orders, in the panel's order.
  QList<qint64> ordini() {
    QList<qint64> o;
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT ORDINE FROM ITER WHERE PADRE = -2 AND TIPODSP IS NOT NULL AND TIPODSP <> '' "
                            "ORDER BY ORDINE, IDUNICO"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) o << q.value(0).toLongLong();
    return o;
  }
  qint64 ordine(qint64 k) { return leggi(QStringLiteral("SELECT ORDINE FROM ITER WHERE IDUNICO = ?"), {k}).toLongLong(); }
  qint64 ultima() { return leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong(); }
};

// The demonstration's practice 0002/2018 has no practice-wide booking. Five rows
// appended take their own keys as orders, k to k+4. Inserting on the third (order
// k+2) gives the new row k+2 and moves the third to fifth down by one: the orders are
// k to k+5, the new row the third, booked by MARCO as an expense dated today.
TEST_P(PercorsoPannelloSpese, InserisciSpostaEAppendi) {
  QAbstractItemView* g = registro();
  ASSERT_NE(g, nullptr) << messaggi();
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018"))));
  QAbstractItemView* spese = u.griglia(QStringLiteral("Importo unitario"));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == 0; }));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(u.menuContestuale(spese->viewport(), QPoint(60, spese->viewport()->height() - 10), {QStringLiteral("Appendi ...")}));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == i + 1; }));
  }
  const qint64 k = ultima() - 4;
  EXPECT_EQ(ordini(), (QList<qint64>{k, k + 1, k + 2, k + 3, k + 4}));
  ASSERT_TRUE(u.menuContestuale(spese, spese->model()->index(2, 3), {QStringLiteral("Inserisci")}));
  const qint64 nuova = ultima();
  EXPECT_EQ(ordini(), (QList<qint64>{k, k + 1, k + 2, k + 3, k + 4, k + 5}));
  EXPECT_EQ(ordine(nuova), k + 2);
  EXPECT_EQ(leggi(QStringLiteral("SELECT FATTODA || '|' || TIPODSP FROM ITER WHERE IDUNICO = ?"), {nuova}), QStringLiteral("1|2"));
  EXPECT_EQ(spese->currentIndex().row(), 2);
  EXPECT_EQ(spese->model()->index(2, 0).data().toString(), QStringLiteral("30/11/2018"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 3);  // no new practice
  // Moved up: it takes the order of the row above, k+1.
  ASSERT_TRUE(u.menuContestuale(spese, spese->model()->index(2, 3), {QStringLiteral("Sposta su")}));
  EXPECT_EQ(ordine(nuova), k + 1);
  // Appended: ordered by its own key; duplicated: eight rows.
  ASSERT_TRUE(u.menuContestuale(spese, spese->model()->index(0, 3), {QStringLiteral("Appendi ...")}));
  EXPECT_EQ(ordine(ultima()), ultima());
  ASSERT_TRUE(u.menuContestuale(spese, spese->currentIndex(), {QStringLiteral("Duplica ...")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return spese->model()->rowCount() == 8; })) << spese->model()->rowCount();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPannelloSpese);

}  // namespace
