// The studio's bank accounts: the list read from and written back to the three
// fields, and the dialog driven by its buttons in both modes.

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
  QString schermate() {
    return QCoreApplication::applicationDirPath();
  }
};

TEST_P(DialogoIBAN, ModificaEScelta) {
  aggiorna("INTESTAZIONE", {{"IBAN", kIban1}, {"BIC", "BPMOIT22"}, {"ALTRIIBAN", QString(kIban2 + QStringLiteral("\t"))}});
  testsupport::quandoAperto([this](QDialog* d) {
    auto* f = static_cast<einvoice::DettaglioAltriIBANForm*>(d);
    EXPECT_EQ(f->Grid->item(0, 0)->text(), kIban1 + QStringLiteral(" [Principale]"));
    EXPECT_FALSE(f->cxButtonPRINCIPALE->isVisible());
    // The main account cannot go.
    f->cxButtonDEL->click();
    EXPECT_EQ(shared::RisponditoreMessaggi::testi().join(u'|').toStdString(),
              "Impossibile eliminare le coordinate bancarie principali dello studio.");
    // A new account with a wrong IBAN: reported, kept as typed.
    f->cxButtonADD->click();
    ASSERT_EQ(f->Grid->rowCount(), 3);
    QTest::keyClicks(f->EditIBAN, QStringLiteral("IT00X123"));
    QTest::keyClicks(f->EditBIC, QStringLiteral("NUOVO"));
    QMetaObject::invokeMethod(f->EditIBAN, "editingFinished");
    EXPECT_EQ(shared::RisponditoreMessaggi::testi().join(u'|').toStdString(),
              "Impossibile eliminare le coordinate bancarie principali dello studio.|Il codice IBAN inserito non è corretto.");
    // The second account becomes the main one.
    f->Grid->setCurrentCell(1, 0);
    EXPECT_TRUE(f->cxButtonPRINCIPALE->isVisible());
    f->cxButtonPRINCIPALE->click();
    EXPECT_EQ(f->Grid->item(1, 0)->text(), kIban2 + QStringLiteral(" [Principale]"));
    EXPECT_EQ(f->Grid->item(0, 0)->text(), kIban1);
    f->grab().save(schermate() + QStringLiteral("/DettaglioAltriIBAN_modifica.png"));
    f->ButtonOK->click();
  });
  EXPECT_TRUE(einvoice::EseguiDettaglioAltriIBAN(dati(), false).isEmpty());
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT IBAN FROM INTESTAZIONE")).toString().trimmed(), kIban2);
  EXPECT_TRUE(db::scalar(dati(), QStringLiteral("SELECT BIC FROM INTESTAZIONE")).toString().trimmed().isEmpty());
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT ALTRIIBAN FROM INTESTAZIONE")).toString(),
            kIban1 + QStringLiteral("\tBPMOIT22\r\nIT00X123\tNUOVO"));

  // Picking: the editors are read-only, a double click takes the account.
  testsupport::quandoAperto([this](QDialog* d) {
    auto* f = static_cast<einvoice::DettaglioAltriIBANForm*>(d);
    EXPECT_FALSE(f->cxButtonADD->isVisible());
    EXPECT_TRUE(f->EditIBAN->isReadOnly());
    f->Grid->setCurrentCell(1, 0);
    f->grab().save(schermate() + QStringLiteral("/DettaglioAltriIBAN_scelta.png"));
    Q_EMIT f->Grid->cellDoubleClicked(1, 0);
  });
  EXPECT_EQ(einvoice::EseguiDettaglioAltriIBAN(dati(), true), kIban1 + QStringLiteral("\tBPMOIT22"));

  // Annulla writes nothing; OK on an empty list in picking mode gives a lone TAB.
  testsupport::quandoAperto([](QDialog* d) { static_cast<einvoice::DettaglioAltriIBANForm*>(d)->ButtonANNULLA->click(); });
  EXPECT_TRUE(einvoice::EseguiDettaglioAltriIBAN(dati(), true).isEmpty());
  aggiorna("INTESTAZIONE", {{"IBAN", QString()}, {"ALTRIIBAN", QString()}});
  testsupport::quandoAperto([](QDialog* d) { static_cast<einvoice::DettaglioAltriIBANForm*>(d)->ButtonOK->click(); });
  EXPECT_EQ(einvoice::EseguiDettaglioAltriIBAN(dati(), true), QStringLiteral("\t"));
}

QUORLEN_SU_OGNI_MOTORE(DialogoIBAN);

}  // namespace
