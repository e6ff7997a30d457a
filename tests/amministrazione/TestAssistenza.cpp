// The consent dialog of the remote-assistance session, which no menu of this product
// offers (its entry is hidden), so the dialog is shown here by itself: three
// declarations of its own, each one needed. Its message box is a real one, answered
// through the user driver. The ticket's consent is driven from the help menu with the
// ticket wizard.
#include "archive/ConsensoTicket.h"
#include "shared/dati/Messaggi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace archive;

namespace {

TEST(Assistenza, ConsensoRemotoSoloConOgniDichiarazione) {
  shared::RisponditoreMessaggi::disattiva();
  testsupport::Utente u;
  ConsensoTicketForm f(true);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.isActiveWindow(); }));
  QList<QCheckBox*> visibili;
  for (QCheckBox* c : {f.cxCheckBoxTCK1, f.cxCheckBoxTCK2, f.cxCheckBoxTVW1, f.cxCheckBoxTVW2, f.cxCheckBoxTVW3})
    if (c->isVisible()) visibili << c;
  ASSERT_EQ(visibili.size(), 3);
  EXPECT_FALSE(f.cxCheckBoxTCK1->isVisible());
  // One declaration left unticked: told, and the dialog stays.
  for (int i = 0; i + 1 < visibili.size(); ++i) ASSERT_TRUE(u.clicca(visibili.at(i)));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Per proseguire è necessario acconsentire alle condizioni per il trattamento dei dati."));
  ASSERT_TRUE(u.clicca(f.ButtonOK));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(u.messaggi().size(), 1);
  EXPECT_FALSE(f.lResult);
  EXPECT_TRUE(f.isVisible());
  ASSERT_TRUE(u.clicca(visibili.back()));
  ASSERT_TRUE(u.clicca(f.ButtonOK));
  EXPECT_TRUE(f.lResult);
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
