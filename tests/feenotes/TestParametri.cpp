// "Quote cassa previdenza" as the e-invoice wizard opens it (the kinds only), and the
// series' routines. "Parametri", the series and the yearly counters are walked from
// the sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/Parametri.h"
#include "feenotes/Sezionali.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QLineEdit>


namespace {

class Parametri : public prova::ArchivioParcelle {};

}  // namespace

// Opened by the e-invoice wizard to set the kinds only.
TEST_P(Parametri, QuoteCassaSoloTipologie) {
  esegui(QStringLiteral("UPDATE PARAMETRI SET CASSA1_ALIQUOTA = 4, CASSA2_ALIQUOTA = 4, CASSA3_ALIQUOTA = 4, "
                        "CASSA1_TIPO = 'TC03', CASSA2_TIPO = 'TC03', CASSA3_TIPO = 'TC04', CASSA1_QUOTA = 33.33, "
                        "CASSA2_QUOTA = 33.33, CASSA3_QUOTA = 33.34"));
  // Only the kinds of the shares in use can change.
  feenotes::QuoteCassaPrevForm t(true);
  ASSERT_TRUE(t.FormShow());
  EXPECT_FALSE(t.findChild<QLineEdit*>(QStringLiteral("DBCASSA1_QUOTA"))->isEnabled());
  EXPECT_TRUE(t.findChild<QComboBox*>(QStringLiteral("DBCASSA1_TIPO"))->isEnabled());
  EXPECT_FALSE(t.findChild<QComboBox*>(QStringLiteral("DBCASSA4_TIPO"))->isEnabled());
  t.grab().save(QStringLiteral("quote_cassa.png"));
}

TEST(Sezionali, EsempioEAnno) {
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 1, QStringLiteral("PA"), 2026), QStringLiteral(" Es. 1/PA/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(2, 1, QStringLiteral("PA"), 2019), QStringLiteral(" Es. 1/2019/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 0, QString(), 2019), QStringLiteral(" Es. 1"));
  int anno = 0;
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2001"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2100"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("20x2"), &anno));
  ASSERT_TRUE(feenotes::AnnoContabileValido(QStringLiteral(" 2002 "), &anno));
  EXPECT_EQ(anno, 2002);
}

QUORLEN_SU_OGNI_MOTORE(Parametri);
