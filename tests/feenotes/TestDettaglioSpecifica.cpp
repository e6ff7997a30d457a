// The text of a line's other management data. "Dettaglio specifica" itself (every kind
// of line, its discounts, VAT code, tariffs, refused expense lines, template lines, a
// line gone from the archive, a user who may only view it) and its two small dialogs
// are walked from the sign-in.
#include "feenotes/AltriDatiGestionali.h"

#include <gtest/gtest.h>

// The other management data's text and rows (the dialog is walked from the sign-in).
TEST(AltriDatiGestionali, TestoERighe) {
  const QString due = QStringLiteral("CIG\tLotto 1\t1.234,50\t01/02/2024\r\nNOTA\t\t\t");
  const QList<QStringList> r = feenotes::RigheAltriDati(due);
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[1], (QStringList{QStringLiteral("NOTA"), {}, {}, {}}));
  EXPECT_EQ(feenotes::TestoAltriDati(r), due);
  EXPECT_EQ(feenotes::RigheAltriDati(QStringLiteral("A")).value(0).size(), 4);
  EXPECT_TRUE(feenotes::TestoAltriDati({}).isEmpty());
}
