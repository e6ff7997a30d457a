// The change of password: the two phases of the dialog, the rule of its OK button,
// and the stored value, a hash that the next sign-in accepts.
#include "archive/CambiaPassword.h"
#include "shared/dati/Password.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <iostream>

using namespace shared;

namespace {

class CambioPassword : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    crea(testsupport::definizione("SOGGETTI", {{"CODICE", '+'}, {"LOGIN", 'A', 30}, {"PASSWORD", 'A', 250}, {"UTENTI", 'A', 2}},
                                  {"*Primario:CODICE"}));
  }
  void utente(const QString& password) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (LOGIN, PASSWORD, UTENTI) VALUES ('MARIO', ?, 'SI')"), {password});
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
  }
  QString memorizzata() {
    main->TableUTENTECORRENTE.refresh();
    return main->TableUTENTECORRENTE.value(QStringLiteral("PASSWORD")).toString();
  }
};

// The dialog on a local archive (on the server the role's password changes with it).
class CambioPasswordLocale : public CambioPassword {};

TEST_P(CambioPasswordLocale, DuePassaggiEOK) {
  utente(HashPasswordUtente(QStringLiteral("Vecchia1")));
  archive::CambiaPasswordForm f;
  f.show();
  EXPECT_FALSE(f.TextEditNUOVAPASSWORD->isEnabled());
  EXPECT_FALSE(f.ButtonOK->isEnabled());
  QTest::keyClicks(f.TextEditPASSWORDATTUALE, QStringLiteral("Sbagliata"));
  EXPECT_FALSE(f.TextEditNUOVAPASSWORD->isEnabled());
  f.TextEditPASSWORDATTUALE->setText(QStringLiteral("Vecchia1"));
  EXPECT_FALSE(f.TextEditPASSWORDATTUALE->isEnabled());
  EXPECT_TRUE(f.TextEditNUOVAPASSWORD->isEnabled());
  // Both new fields empty are equal: OK at once.
  EXPECT_TRUE(f.ButtonOK->isEnabled());
  QTest::keyClicks(f.TextEditNUOVAPASSWORD, QStringLiteral("Nuova-2026"));
  QTest::keyClicks(f.TextEditCONFERMAPASSWORD, QStringLiteral("Nuova-202"));
  EXPECT_FALSE(f.ButtonOK->isEnabled());
  QTest::keyClicks(f.TextEditCONFERMAPASSWORD, QStringLiteral("6"));
  EXPECT_TRUE(f.ButtonOK->isEnabled());
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/cambia-password.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
  f.ButtonOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  const QString h = memorizzata();
  EXPECT_NE(h, QStringLiteral("Nuova-2026"));
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("Nuova-2026"), h), EsitoPassword::Corretta);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("Vecchia1"), h), EsitoPassword::Errata);
}

TEST_P(CambioPasswordLocale, SenzaPasswordSiChiedeSoloLaNuova) {
  utente(QString());
  archive::CambiaPasswordForm f;
  f.show();
  EXPECT_FALSE(f.TextEditPASSWORDATTUALE->isEnabled());
  EXPECT_TRUE(f.TextEditNUOVAPASSWORD->isEnabled());
  EXPECT_TRUE(f.TextEditCONFERMAPASSWORD->isEnabled());
}

// An empty password would never sign in again: it is refused on both engines.
TEST_P(CambioPassword, LaPasswordVuotaRifiutata) {
  utente(HashPasswordUtente(QStringLiteral("x")));
  RisponditoreMessaggi::azzera();
  EXPECT_FALSE(archive::ScriviNuovaPassword(QString()));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("La password non può essere vuota: scegliere una password.")});
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("x"), memorizzata()), EsitoPassword::Corretta);
}

QUORLEN_SU_OGNI_MOTORE(CambioPassword);
INSTANTIATE_TEST_SUITE_P(Locale, CambioPasswordLocale, ::testing::Values(db::Engine::SQLite), testsupport::NomeMotore());

}  // namespace
