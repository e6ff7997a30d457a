// The repertory's small dialogs as a user answers them: the type chosen by its
// letter or left alone with Esc, the print format confirmed as proposed, the
// editable format offered only when it can be made, the multi-selection's ticks.

#include "cadastre/DialoghiRepertorio.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace cadastre;

namespace {

// Each answer is queued with quandoAperto before the call that opens the dialog, because
// EseguiChiediAdT returns only once the dialog has closed. tipo starts at 2, a value no letter in
// the table gives, so a 2 afterwards shows that Esc or an unknown letter left the caller's
// variable alone.
TEST(DialoghiRepertorio, TipoDallaLetteraOEsc) {
  const struct {
    Qt::Key tasto;
    bool scelto;
    int tipo;
  } casi[] = {{Qt::Key_V, true, 4}, {Qt::Key_D, true, 1}, {Qt::Key_M, true, 3}, {Qt::Key_Escape, false, 2}, {Qt::Key_X, false, 2}};
  for (const auto& c : casi) {
    int tipo = 2;
    testsupport::quandoAperto([&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Selezionare il tipo di repertorio da inserire"));
      QTest::keyClick(d, c.tasto);
      // After X the dialog is still visible, and without this reject the call below would not
      // return.
      if (d->isVisible()) d->reject();  // a letter of no type leaves it open
    });
    EXPECT_EQ(EseguiChiediAdT(&tipo), c.scelto) << c.tasto;
    EXPECT_EQ(tipo, c.tipo) << c.tasto;
  }
}

TEST(DialoghiRepertorio, FormatoDiStampa) {
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
  EXPECT_EQ(EseguiGetTipoStampa(false), 1);
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_EQ(EseguiGetTipoStampa(false), -1);
  // Item 1 is the editable format: choosing it returns 0, while the proposed format returns 1.
  for (bool editabile : {false, true}) {
    testsupport::quandoAperto([&](QDialog* d) {
      auto* f = d->findChild<QComboBox*>(QStringLiteral("cxImageComboBoxFORMATO"));
      EXPECT_EQ(qobject_cast<QStandardItemModel*>(f->model())->item(1)->isEnabled(), editabile);
      if (editabile) f->setCurrentIndex(1);
      d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    });
    EXPECT_EQ(EseguiGetTipoStampa(editabile), editabile ? 0 : 1);
  }
}

TEST(DialoghiRepertorio, SelezioneMultipla) {
  QStringList l{"Planimetria", "Elaborato planimetrico", "Visura"};
  testsupport::quandoAperto([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Selezione documenti"));
    auto* v = d->findChild<QListWidget*>(QStringLiteral("CheckListBoxVALORI"));
    EXPECT_EQ(v->item(0)->checkState(), Qt::Unchecked);
    // Ticked in reverse, last item first, to show that the result follows the order of the list
    // and not that of the ticks.
    v->item(2)->setCheckState(Qt::Checked);
    v->item(0)->setCheckState(Qt::Checked);
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  EseguiStringListMultiSelection(&l, QStringLiteral("Selezione documenti"));
  EXPECT_EQ(l, (QStringList{"Planimetria", "Visura"}));
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
  // The list still holds the two entries chosen before. They are offered unticked again, so OK
  // without a tick empties it.
  EseguiStringListMultiSelection(&l, {});
  EXPECT_TRUE(l.isEmpty());
}

}  // namespace
