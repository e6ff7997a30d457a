// An advance of the register's expenses panel passed to the accounts, as a studio does
// it, signed in on the demonstration archive: practice 0002/2018, an advance appended
// and typed, "Passa spesa esente in contabilità ..." from the row's pop-up, the
// accounts' guided entry answered.
#include "PannelloSpesePratica.h"

#include "practices/registro/PannelloSpese.h"
#include "practices/registro/RegistroPratiche.h"

#include <QLineEdit>

namespace {

class PercorsoAnticipazione : public prova::PannelloSpesePratica {
 protected:
  // The entries that name the practice: the journal's (one number, several lines) and the cash book's.
  int movimenti() {
    const QVariantList pratica{QStringLiteral("%(pratica 0002/2018)%")};
    return leggi(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM MOVIMENTI WHERE DESCRIZIONE LIKE ?"), pratica).toInt() +
           leggi(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA WHERE DESCRIZIONE LIKE ?"), pratica).toInt();
  }
  bool passata(qint64 k) {
    return leggi(QStringLiteral("SELECT CASE WHEN PASSATOCONTABILITA THEN 1 ELSE 0 END FROM ITER WHERE IDUNICO = ?"), {k}) ==
           QLatin1String("1");
  }
  // The row clicked, and the panel in hand once the main window is active again after a dialog.
  bool inMano(QAbstractItemView* spese) {
    auto* registro = programma->main().foglioOspitato()->findChild<practices::TRegistroPraticheForm*>();
    return registro && u.cliccaCella(spese, cella(spese, "Descrizione")) &&
           testsupport::attendiFinche([&] { return registro->PanelSPESE->haFocus(); });
  }
  // The guided entry from the pop-up of the row, clicked first (the pop-up offers the
  // panel's commands while the panel has the focus); `nellaRegistrazione` acts in it.
  bool passa(QAbstractItemView* spese, const std::function<void()>& nellaRegistrazione) {
    if (!inMano(spese)) return false;
    u.quandoAppare(nellaRegistrazione, QStringLiteral("Registrazione movimento guidato"));
    return u.menuContestuale(spese, cella(spese, "Descrizione"), {QStringLiteral("Passa spesa esente in contabilità ...")}) &&
           u.attendiRisposte();
  }
};

// An advance of 1 x 25,50: the guided entry opens on the practice's description, today
// and 25,50; "Annulla" leaves the advance as it was. Confirmed, the movement is
// written, the advance marked and shown as "Anticipazione cont."; passed again, the
// question comes first, and "No" writes nothing. An expense offers no such command.
TEST_P(PercorsoAnticipazione, AnnullataConfermataERipetuta) {
  QAbstractItemView* spese = pannello();
  ASSERT_NE(spese, nullptr) << messaggi();
  const qint64 k = appendi(spese);
  ASSERT_NE(k, 0) << messaggi();
  ASSERT_TRUE(tipo(spese, "Anticipazione"));
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Descrizione"), QStringLiteral("Diritti di segreteria")));
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Quantità"), QStringLiteral("1")));
  ASSERT_TRUE(u.scriviCella(spese, cella(spese, "Importo unitario"), QStringLiteral("25,5")));
  const int prima = movimenti();

  QString descrizione, data, importo;
  ASSERT_TRUE(passa(spese, [&] {
    if (auto* e = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditDESCRIZIONE"))) descrizione = e->text();
    if (auto* e = u.finestra()->findChild<QWidget*>(QStringLiteral("DateEditDATA"))) data = e->property("text").toString();
    if (auto* e = u.finestra()->findChild<QWidget*>(QStringLiteral("SpinEditIMPORTO"))) importo = e->property("text").toString();
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(descrizione, QStringLiteral("Spese anticipate per conto del cliente (pratica 0002/2018)"));
  EXPECT_EQ(data.trimmed(), QStringLiteral("30/11/2018"));
  EXPECT_EQ(importo, QStringLiteral("25,50"));
  EXPECT_FALSE(passata(k));
  EXPECT_EQ(movimenti(), prima);
  EXPECT_EQ(cella(spese, "Tipo").data().toString(), QStringLiteral("Anticipazione"));

  ASSERT_TRUE(passa(spese, [&] { u.clicca(QStringLiteral("Conferma")); })) << messaggi();
  EXPECT_TRUE(passata(k));
  EXPECT_EQ(movimenti(), prima + 1);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return cella(spese, "Tipo").data().toString() == QStringLiteral("Anticipazione cont."); }))
      << cella(spese, "Tipo").data().toString().toStdString();

  ASSERT_TRUE(inMano(spese));
  u.rispondi(QStringLiteral("No"), QStringLiteral("La spesa è già stata passata in contabilità. Confermare ugualmente l'operazione?"));
  ASSERT_TRUE(u.menuContestuale(spese, cella(spese, "Descrizione"), {QStringLiteral("Passa spesa esente in contabilità ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(movimenti(), prima + 1);

  // An expense: the pop-up's command is off.
  ASSERT_TRUE(tipo(spese, "Spesa"));
  ASSERT_TRUE(inMano(spese));
  u.falliscoSuRifiuto(false);
  const bool offerto =
      u.menuContestuale(spese, cella(spese, "Descrizione"), {QStringLiteral("Passa spesa esente in contabilità ...")});
  u.falliscoSuRifiuto(true);
  EXPECT_FALSE(offerto);
  EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("Passa spesa esente"))) << u.ultimoRifiuto().toStdString();
  EXPECT_EQ(movimenti(), prima + 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAnticipazione);

}  // namespace
