// The studio's bank accounts: the list read from and written back to the three
// fields (the list's window, from the settings and the wizard: TestPercorsoAltriIBAN,
// TestPercorsoWizard).

#include "einvoice/DettaglioAltriIBAN.h"

#include <gtest/gtest.h>

namespace {

using einvoice::ContoBancario;

const QString kIban1 = QStringLiteral("IT60X0542811101000000123456");
const QString kIban2 = QStringLiteral("DE89370400440532013000");

TEST(AltriIBAN, LetturaEScritturaDeiCampi) {
  // A line without TAB has an empty BIC; a third piece is ignored; empty lines are skipped.
  const QList<ContoBancario> c =
      einvoice::LeggiContiStudio(kIban1, QStringLiteral("BPMOIT22"), kIban2 + QStringLiteral("\r\n\r\nIT99\tBIC9\tALTRO\r\n\t"));
  ASSERT_EQ(c.size(), 4);
  EXPECT_TRUE(c[0].principale);
  EXPECT_EQ(c[1].iban, kIban2);
  EXPECT_TRUE(c[1].bic.isEmpty());
  EXPECT_EQ(c[2].bic, QStringLiteral("BIC9"));
  EXPECT_TRUE(c[3].iban.isEmpty());  // an account saved empty comes back empty
  QString iban, bic, altri;
  einvoice::ScriviContiStudio(c, &iban, &bic, &altri);
  EXPECT_EQ(iban, kIban1);
  EXPECT_EQ(bic, QStringLiteral("BPMOIT22"));
  EXPECT_EQ(altri, kIban2 + QStringLiteral("\t\r\nIT99\tBIC9\r\n\t"));
  // Without a main account IBAN and BIC are both emptied.
  einvoice::ScriviContiStudio({{kIban2, QStringLiteral("X"), false}}, &iban, &bic, &altri);
  EXPECT_TRUE(iban.isEmpty() && bic.isEmpty());
  EXPECT_EQ(altri, kIban2 + QStringLiteral("\tX"));
  // With no main IBAN the list has no main account.
  EXPECT_FALSE(einvoice::LeggiContiStudio({}, QStringLiteral("B"), kIban2).at(0).principale);
}

}  // namespace
