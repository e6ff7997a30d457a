// "Dettaglio specifica" asked for a line gone from the archive, and the text of the
// other management data. The detail on every kind of line, its discounts, VAT code,
// tariffs, refused expense lines, template lines, a user who may only view it and its
// two small dialogs are walked from the sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/AltriDatiGestionali.h"
#include "feenotes/DettaglioSpecifica.h"
#include "shared/dati/Messaggi.h"

namespace {
class DettaglioSpecifica : public prova::ArchivioParcelle {};
}  // namespace

// A line gone from the archive (another workstation deleted it; the note's grid no
// longer lists it): the message, and the editor does not open.
TEST_P(DettaglioSpecifica, RigaMancante) {
  const qint64 d = documento();
  EXPECT_FALSE(feenotes::EseguiDettaglioSpecifica(d, 1, 999999, false));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(), QStringLiteral("ID non trovato."));
}

QUORLEN_SU_OGNI_MOTORE(DettaglioSpecifica);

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
