/*
 * Exercises four Qt panel widgets through their public properties and simulated mouse clicks. The
 * first two tests look at fixed values: the version string and the default size, font and colour.
 * The last one drives the info button of a group box, which needs both a balloon and a non-empty
 * message before a click shows anything.
 */
#include "shared/moduli/Pannelli.h"

#include "StampaQt.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

using namespace shared;

TEST(Pannelli, VersioneDiSolaLettura) {
  TitoloPanelRoviv t;
  LabelPanelRoviv l;
  NessunPanel n;
  GroupBoxInfoRoviv g;
  for (QObject* o : std::initializer_list<QObject*>{&t, &l, &n, &g}) {
    EXPECT_EQ(o->property("Versione").toString(), QStringLiteral("1.08a"));
    // setProperty also returns false when it adds a dynamic property, so the second read is what
    // proves that the value stayed put.
    EXPECT_FALSE(o->setProperty("Versione", QStringLiteral("9")));
    EXPECT_EQ(o->property("Versione").toString(), QStringLiteral("1.08a"));
  }
}

TEST(Pannelli, Predefiniti) {
  TitoloPanelRoviv t;
  EXPECT_EQ(t.height(), 21);
  EXPECT_TRUE(t.font().bold());
  EXPECT_EQ(t.font().pixelSize(), 12);
  EXPECT_EQ(t.palette().color(QPalette::WindowText), QColor(Qt::white));
  LabelPanelRoviv l;
  l.setObjectName(QStringLiteral("LabelTotale"));
  EXPECT_EQ(l.text(), QStringLiteral(" "));  // the name came after construction
  EXPECT_EQ(l.height(), 20);
}

TEST(Pannelli, PulsanteInfoAlterna) {
  QWidget finestra;
  BalloonHint balloon;
  auto* g = new GroupBoxInfoRoviv(QStringLiteral("Vacazioni"), &finestra);
  g->resize(300, 120);
  finestra.show();
  QToolButton* b = g->ButtonINFO();
  EXPECT_EQ(b->size(), QSize(21, 21));
  // The button keeps 2 pixels free at the right edge: 277 + 21 = 298 of 300.
  EXPECT_EQ(b->pos(), QPoint(300 - 23, 7));
  EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

  // No balloon assigned, then an empty message: nothing is shown.
  g->setMessaggio({QStringLiteral("riga")});
  QTest::mouseClick(b, Qt::LeftButton);
  g->setBalloonHintINFO(&balloon);
  g->setMessaggio({});
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(balloon.attivo());

  g->setMessaggio({QStringLiteral("Prima riga"), QStringLiteral("Seconda riga")});
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(balloon.attivo());
  EXPECT_EQ(balloon.testo(), QStringLiteral("Prima riga\r\nSeconda riga"));
  // The same button closes the balloon it opened.
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(balloon.attivo());
}
