// The consent dialog of the remote-assistance session, which no menu of this product
// offers (its entry is hidden): three declarations of its own, each one needed. The
// ticket's consent is driven from the help menu with the ticket wizard.
#include "archive/ConsensoTicket.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace archive;
using shared::RisponditoreMessaggi;

namespace {

TEST(Assistenza, ConsensoRemotoSoloConOgniDichiarazione) {
  RisponditoreMessaggi::attiva();
  RisponditoreMessaggi::azzera();
  ConsensoTicketForm f(true);
  f.show();
  QList<QCheckBox*> visibili;
  for (QCheckBox* c : {f.cxCheckBoxTCK1, f.cxCheckBoxTCK2, f.cxCheckBoxTVW1, f.cxCheckBoxTVW2, f.cxCheckBoxTVW3})
    if (c->isVisible()) visibili << c;
  ASSERT_EQ(visibili.size(), 3);
  EXPECT_FALSE(f.cxCheckBoxTCK1->isVisible());
  // One declaration left unticked: told, and the dialog stays.
  for (int i = 0; i + 1 < visibili.size(); ++i) visibili.at(i)->click();
  f.ButtonOK->click();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Per proseguire è necessario acconsentire alle condizioni per il trattamento dei dati.")});
  EXPECT_FALSE(f.lResult);
  EXPECT_TRUE(f.isVisible());
  visibili.back()->click();
  f.ButtonOK->click();
  EXPECT_TRUE(f.lResult);
  EXPECT_FALSE(f.isVisible());
  RisponditoreMessaggi::disattiva();
}

}  // namespace
