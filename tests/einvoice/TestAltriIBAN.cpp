// The studio's bank accounts: the list read from and written back to the three
// fields, and the pick on an empty list.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/DettaglioAltriIBAN.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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

class DialogoIBAN : public prova::ArchivioFatture {
 protected:
  void SetUp() override {
    ArchivioFatture::SetUp();
    shared::RisponditoreMessaggi::attiva();
  }
  void TearDown() override {
    shared::RisponditoreMessaggi::disattiva();
    ArchivioFatture::TearDown();
  }
};

// Editing from the settings and picking from the wizard, as a studio does, on the
// demonstration archive: TestPercorsoAltriIBAN and TestPercorsoWizard. A studio with
// no account at all, which the demonstration never is: OK picks a lone TAB.
TEST_P(DialogoIBAN, SceltaSuElencoVuoto) {
  aggiorna("INTESTAZIONE", {{"IBAN", QString()}, {"BIC", QString()}, {"ALTRIIBAN", QString()}});
  testsupport::quandoAperto([](QDialog* d) { static_cast<einvoice::DettaglioAltriIBANForm*>(d)->ButtonOK->click(); });
  EXPECT_EQ(einvoice::EseguiDettaglioAltriIBAN(dati(), true), QStringLiteral("\t"));
}

QUORLEN_SU_OGNI_MOTORE(DialogoIBAN);

}  // namespace
