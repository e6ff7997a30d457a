// A refused cell on the valuation page's grid of properties, typed as a person types
// it: a new "Perizia di stima immobile" made from the register, an A/2 appended. The
// real box says why once; the editor stays open on the text, selected; Esc gives the
// old value back with no second box, and a number typed over the text is taken.
#include "PercorsoPerizia.h"

#include <QLineEdit>
#include <QPointer>

namespace prova {
namespace {

class PercorsoPeriziaCelle : public PercorsoPerizia {
 protected:
  QLineEdit* editore() {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e && griglia->isAncestorOf(e) ? e : nullptr;
  }
};

// 150 mq typed; "cento" with Enter: one box, 150 kept, the editor on "cento"; typed
// over with 120 and Enter: 120 taken. "molti" with Enter: one box; Esc: 120 kept, no
// second box.
TEST_P(PercorsoPeriziaCelle, SuperficieNonNumerica) {
  apri();
  ASSERT_FALSE(HasFatalFailure());
  appendi(QStringLiteral("A/2"));
  ASSERT_FALSE(HasFatalFailure());
  scrivi(0, {{"Sup. (mq)", QStringLiteral("150")}});
  ASSERT_FALSE(HasFatalFailure());
  const QModelIndex superficie = griglia->model()->index(0, colonna(QStringLiteral("Sup. (mq)")));
  const qsizetype detti = u.messaggi().size();

  u.rispondi(QStringLiteral("OK"), QStringLiteral("«cento» non è un numero valido"));
  ASSERT_TRUE(u.scriviCella(griglia, superficie, QStringLiteral("cento")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();
  QPointer<QLineEdit> editor = editore();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->selectedText(), QStringLiteral("cento"));
  EXPECT_DOUBLE_EQ(campo(0, "OMISUPMQ").toDouble(), 150);
  ASSERT_TRUE(u.scrivi(QStringLiteral("120")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return campo(0, "OMISUPMQ").toDouble() == 120; }))
      << campo(0, "OMISUPMQ").toString().toStdString();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();

  u.rispondi(QStringLiteral("OK"), QStringLiteral("«molti» non è un numero valido"));
  ASSERT_TRUE(u.scriviCella(griglia, superficie, QStringLiteral("molti")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  editor = editore();
  ASSERT_NE(editor, nullptr);
  u.fotografa(QStringLiteral("superficie-rifiutata"));
  ASSERT_TRUE(u.premi(Qt::Key_Escape));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !editor || !editor->isVisible(); }));
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), detti + 2) << messaggi();
  EXPECT_DOUBLE_EQ(campo(0, "OMISUPMQ").toDouble(), 120);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPeriziaCelle);

}  // namespace
}  // namespace prova
