// A cell's text the grid refuses, typed as a person types it, signed in on the
// demonstration archive: the register's panel of practice-wide expenses (practice
// 0002/2018, a row appended from its pop-up). The real box says why once; the cell's
// editor stays open on what was typed, selected to be typed over; Esc, or going on
// with the text as it was, gives the old value back with no second box.
#include "PannelloSpesePratica.h"

#include <QLineEdit>
#include <QPointer>

namespace {

class PercorsoCelleRifiutate : public prova::PannelloSpesePratica {
 protected:
  // Practice 0002/2018 clicked in the register, a row appended: the panel's grid, else null.
  QAbstractItemView* rigaNuova() {
    QAbstractItemView* spese = pannello();
    k = spese ? appendi(spese) : 0;
    return k ? spese : nullptr;
  }
  QString letto(const char* campo) { return campoSpesa(k, campo); }
  // The open cell editor (the focused line edit inside the grid), else null.
  static QLineEdit* editore(QAbstractItemView* g) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e && g->isAncestorOf(e) ? e : nullptr;
  }
  qint64 k = 0;
};

// 16,00 x 2,5 = 40,00 booked; "due" as the quantity, confirmed with Enter: one box,
// the editor still on "due", nothing written. Typed over with 3 and Enter: 3 x 16,00
// = 48,00, the editor closed, no more boxes. "tre" then Tab: one box again; Esc: the
// cell back to 3, no second box.
TEST_P(PercorsoCelleRifiutate, QuantitaNonNumericaNelPannelloSpese) {
  QAbstractItemView* spese = rigaNuova();
  ASSERT_NE(spese, nullptr) << messaggi();
  const auto cella = [&](const char* colonna) { return PannelloSpesePratica::cella(spese, colonna); };
  ASSERT_TRUE(u.scriviCella(spese, cella("Importo unitario"), QStringLiteral("16")));
  ASSERT_TRUE(u.scriviCella(spese, cella("Quantità"), QStringLiteral("2,5")));
  ASSERT_DOUBLE_EQ(letto("TOTALE").toDouble(), 40);
  const qsizetype detti = u.messaggi().size();

  u.rispondi(QStringLiteral("OK"), QStringLiteral("«due» non è un numero valido"));
  ASSERT_TRUE(u.scriviCella(spese, cella("Quantità"), QStringLiteral("due")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
  QPointer<QLineEdit> editor = editore(spese);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("due"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("due"));
  u.fotografa(QStringLiteral("quantita-rifiutata"));
  EXPECT_DOUBLE_EQ(letto("QUANTITA").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(letto("TOTALE").toDouble(), 40);
  // Nothing more is said while nothing more is done.
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();

  ASSERT_TRUE(u.scrivi(QStringLiteral("3")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return letto("QUANTITA").toDouble() == 3; })) << letto("QUANTITA").toStdString();
  EXPECT_DOUBLE_EQ(letto("TOTALE").toDouble(), 48);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();

  u.rispondi(QStringLiteral("OK"), QStringLiteral("«tre» non è un numero valido"));
  ASSERT_TRUE(u.scriviCella(spese, cella("Quantità"), QStringLiteral("tre"), testsupport::Utente::Avvio::DoppioClic, Qt::Key_Tab));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 2) << messaggi();
  editor = editore(spese);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("tre"));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), detti + 2) << messaggi();
  EXPECT_DOUBLE_EQ(letto("QUANTITA").toDouble(), 3);
  EXPECT_EQ(spese->model()->index(0, cella("Quantità").column()).data().toString(), QStringLiteral("3,0000"));

  // "quattro" with Enter: one box; then another cell clicked with the text as it was:
  // the text is dropped, nothing more is said, 3 stays.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("«quattro» non è un numero valido"));
  ASSERT_TRUE(u.scriviCella(spese, cella("Quantità"), QStringLiteral("quattro")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  editor = editore(spese);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(u.cliccaCella(spese, cella("Descrizione")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), detti + 3) << messaggi();
  EXPECT_DOUBLE_EQ(letto("QUANTITA").toDouble(), 3);
}

// The row's date (today, 30/11/2018) typed as "31/02/2018", confirmed with Enter: one
// box, the editor still on the text; Esc: the date as it was, no second box; then a
// real date typed is taken.
TEST_P(PercorsoCelleRifiutate, DataNonValidaEscSenzaSecondoAvviso) {
  QAbstractItemView* spese = rigaNuova();
  ASSERT_NE(spese, nullptr) << messaggi();
  const QModelIndex data = u.cella(spese, QStringLiteral("Data"), QString());
  const qsizetype detti = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.scriviCella(spese, data, QStringLiteral("31/02/2018")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
  QPointer<QLineEdit> editor = editore(spese);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("31/02/2018"));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
  EXPECT_EQ(spese->model()->index(0, data.column()).data().toString(), QStringLiteral("30/11/2018"));
  EXPECT_EQ(QDate::fromString(letto("FATTOIL").left(10), Qt::ISODate), QDate(2018, 11, 30));
  ASSERT_TRUE(u.scriviCella(spese, data, QStringLiteral("15/11/2018")));
  EXPECT_TRUE(testsupport::attendiFinche(
      [&] { return QDate::fromString(letto("FATTOIL").left(10), Qt::ISODate) == QDate(2018, 11, 15); }))
      << letto("FATTOIL").toStdString();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCelleRifiutate);

}  // namespace
