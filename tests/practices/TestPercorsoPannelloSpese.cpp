// The register's panel of practice-wide expenses as a studio uses it, signed in on
// the demonstration archive as MARCO (code 1): practice 0002/2018 chosen in the
// register, rows appended, inserted, moved and duplicated from the panel's pop-up.
#include "DallaPratica.h"

#include <QApplication>
#include <QComboBox>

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
  // Practice 0002/2018 clicked in the register: the panel's grid once it follows it (no rows), else null.
  QAbstractItemView* pannello() {
    QAbstractItemView* g = registro();
    if (!g || !u.cliccaCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018")))) return nullptr;
    QAbstractItemView* spese = u.griglia(QStringLiteral("Importo unitario"));
    if (!spese || !testsupport::attendiFinche([&] { return spese->model()->rowCount() == 0; })) return nullptr;
    return spese;
  }
  // "Appendi ..." from the pop-up of the grid's empty part below its rows.
  bool appendi(QAbstractItemView* spese) {
    const int righe = spese->model()->rowCount();
    return u.menuContestuale(spese->viewport(), QPoint(60, spese->viewport()->height() - 10), {QStringLiteral("Appendi ...")}) &&
           testsupport::attendiFinche([&] { return spese->model()->rowCount() == righe + 1; });
  }
};

// The demonstration's practice 0002/2018 has no practice-wide booking. Five rows
// appended take their own keys as orders, k to k+4. Inserting on the third (order
// k+2) gives the new row k+2 and moves the third to fifth down by one: the orders are
// k to k+5, the new row the third, booked by MARCO as an expense dated today.
TEST_P(PercorsoPannelloSpese, InserisciSpostaEAppendi) {
  QAbstractItemView* spese = pannello();
  ASSERT_NE(spese, nullptr) << messaggi();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(appendi(spese));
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

// A row appended on 0002/2018 is typed through the cells' editors: its total follows
// quantity x unit amount, 2,5 x 16,00 = 40,00; a service gets the unit "ore" unless a
// unit is there; the billed tick is stored.
TEST_P(PercorsoPannelloSpese, CelleQuantitaTipoEFatturata) {
  QAbstractItemView* spese = pannello();
  ASSERT_NE(spese, nullptr) << messaggi();
  ASSERT_TRUE(appendi(spese));
  const qint64 k = ultima();
  const auto letto = [&](const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = ?").arg(QLatin1String(campo)), {k});
  };
  const auto cella = [&](const char* colonna) { return u.cella(spese, QString::fromUtf8(colonna), QString()); };
  // The kind's cell opened by a double click, the kind chosen in its drop-down.
  const auto tipo = [&](const char* voce) {
    if (!u.doppioClicCella(spese, cella("Tipo"))) return false;
    auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!c || !u.scegli(c, QString::fromUtf8(voce))) return false;
    // The choice is confirmed with Enter when the editor is still open.
    if (QApplication::focusWidget() == c) u.premi(Qt::Key_Return);
    return testsupport::attendiFinche([&] { return spese->model()->index(0, 2).data().toString() == QString::fromUtf8(voce); });
  };
  ASSERT_TRUE(u.scriviCella(spese, cella("Descrizione"), QStringLiteral("Copia dell'elaborato")));
  ASSERT_TRUE(u.scriviCella(spese, cella("Importo unitario"), QStringLiteral("16")));
  ASSERT_TRUE(u.scriviCella(spese, cella("Quantità"), QStringLiteral("2,5")));
  EXPECT_EQ(letto("DESCRIZIONE"), QStringLiteral("Copia dell'elaborato"));
  EXPECT_DOUBLE_EQ(letto("TOTALE").toDouble(), 40);
  EXPECT_EQ(spese->model()->index(0, 7).data().toString(), QStringLiteral("40,00"));
  // A service: the unit typed stays; cleared, the kind's change brings "ore".
  ASSERT_TRUE(u.scriviCella(spese, cella("Unità di misura"), QStringLiteral("n.")));
  ASSERT_TRUE(tipo("Prestazione"));
  EXPECT_EQ(letto("TIPODSP") + QStringLiteral("|") + letto("UNITA"), QStringLiteral("3|n."));
  ASSERT_TRUE(u.scriviCella(spese, cella("Unità di misura"), QString()));
  ASSERT_TRUE(tipo("Spesa"));
  ASSERT_TRUE(tipo("Prestazione"));
  EXPECT_EQ(letto("UNITA"), QStringLiteral("ore"));
  ASSERT_TRUE(u.spuntaCella(spese, cella("Fatt.")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASE WHEN PASSATOPARCELLA THEN 1 ELSE 0 END FROM ITER WHERE IDUNICO = ?"), {k}), QStringLiteral("1"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPannelloSpese);

}  // namespace
