// The support-ticket wizard and the consent dialog, driven as a user would against
// the loopback stand-in of the ticket service.
#include "../archive/ServizioDiProva.h"
#include "archive/AssistenzaForm.h"
#include "archive/ConsensoTicket.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

using namespace archive;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

class Assistenza : public ::testing::Test {
 protected:
  void SetUp() override {
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    vecchioTemp_ = shared::TempPath;
    shared::TempPath = temp_.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti_ << u;
      return true;
    });
    ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoAssistenza, QStringLiteral("assistenza@example.it")));
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath = vecchioTemp_;
    settings::scrivi(settings::Chiave::ServizioAssistenza, settings::definizione(settings::Chiave::ServizioAssistenza).predefinito);
    settings::scrivi(settings::Chiave::IndirizzoAssistenza, QString());
    RisponditoreMessaggi::disattiva();
  }
  QString file(const QString& nome, const QByteArray& testo) {
    const QString f = temp_.filePath(nome);
    QFile x(f);
    x.open(QIODevice::WriteOnly);
    x.write(testo);
    return f;
  }
  // The wizard on its description page, signed in.
  void finoAllaDescrizione(AssistenzaForm& f) {
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.paginaCorrente() == AssistenzaForm::PaginaLogin; }, 3000));
    EXPECT_EQ(f.ButtonAVANTI->text(), QStringLiteral("&Login"));
    QTest::keyClicks(f.TextEditEMAIL, QStringLiteral("tecnico@example.it"));
    f.TextEditPASSWORD->setText(QStringLiteral("p&ss=1 è"));
    f.ButtonAVANTI->click();
    ASSERT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaTesto);
  }
  QTemporaryDir temp_;
  QString vecchioTemp_;
  QList<QUrl> aperti_;
};

TEST_F(Assistenza, ConsensoSoloConOgniDichiarazione) {
  for (bool remota : {false, true}) {
    ConsensoTicketForm f(remota);
    f.show();
    QList<QCheckBox*> visibili;
    for (QCheckBox* c : {f.cxCheckBoxTCK1, f.cxCheckBoxTCK2, f.cxCheckBoxTVW1, f.cxCheckBoxTVW2, f.cxCheckBoxTVW3})
      if (c->isVisible()) visibili << c;
    ASSERT_EQ(visibili.size(), remota ? 3 : 2);
    EXPECT_EQ(f.cxCheckBoxTCK1->isVisible(), !remota);
    // One declaration left unticked: told, and the dialog stays.
    for (int i = 0; i + 1 < visibili.size(); ++i) visibili.at(i)->click();
    RisponditoreMessaggi::azzera();
    f.ButtonOK->click();
    EXPECT_EQ(RisponditoreMessaggi::testi(),
              QStringList{QStringLiteral("Per proseguire è necessario acconsentire alle condizioni per il trattamento dei dati.")});
    EXPECT_FALSE(f.lResult);
    EXPECT_TRUE(f.isVisible());
    visibili.back()->click();
    if (remota) {
      const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/consenso-ticket.png");
      f.grab().save(png);
      std::cout << "schermata: " << png.toStdString() << std::endl;
    }
    f.ButtonOK->click();
    EXPECT_TRUE(f.lResult);
    EXPECT_FALSE(f.isVisible());
  }
}

TEST_F(Assistenza, TicketConAllegatiDopoIlConsenso) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString()));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAssistenza, s.base()));
  // A ZIP of an earlier ticket goes at the start; other files stay.
  const QString vecchio = file(QStringLiteral("TICKET_20260101_10.00.00.ZIP"), "x");
  const QString altro = file(QStringLiteral("ALTRO.ZIP"), "x");
  AssistenzaForm f;
  finoAllaDescrizione(f);
  EXPECT_FALSE(QFile::exists(vecchio));
  EXPECT_TRUE(QFile::exists(altro));
  EXPECT_EQ(f.cEmail, QStringLiteral("tecnico@example.it"));
  EXPECT_EQ(f.nCodiceMorvella, 123);
  // An empty description does not go on.
  f.ButtonAVANTI->click();
  EXPECT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaTesto);
  EXPECT_EQ(RisponditoreMessaggi::testi().back(), QStringLiteral("Descrivere in maniera dettagliata il problema riscontrato."));
  QTest::keyClicks(f.MemoTESTO, QStringLiteral("La stampa si ferma"));
  f.ButtonAVANTI->click();
  ASSERT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaFile);
  EXPECT_TRUE(f.ButtonINVIA->isVisible());
  EXPECT_FALSE(f.ButtonAVANTI->isVisible());
  EXPECT_FALSE(f.GridALLEGATI->isVisible());
  EXPECT_TRUE(f.PannelloTRASCINA->isVisible());
  f.AggiungiFile({file(QStringLiteral("log.txt"), "riga"), temp_.filePath(QStringLiteral("manca.txt")), file(QStringLiteral("note.txt"), "n")});
  EXPECT_EQ(f.GridALLEGATI->topLevelItemCount(), 2);
  EXPECT_TRUE(f.GridALLEGATI->isVisible());
  // "Elimina" asks; No keeps the row.
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  f.ButtonDEL->click();
  EXPECT_EQ(f.GridALLEGATI->topLevelItemCount(), 2);
  EXPECT_TRUE(RisponditoreMessaggi::testi().back().startsWith(QStringLiteral("Eliminare il file ")));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  f.ButtonDEL->click();
  ASSERT_EQ(f.allegati().size(), 1);
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/ticket-allegati.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;

  // Consent refused: nothing is sent and the wizard stays.
  testsupport::quandoAperto([](QDialog* d) { d->reject(); });
  f.ButtonINVIA->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ButtonINVIA->isEnabled());
  // Consent given: the ticket leaves with its ZIP and the wizard closes.
  testsupport::quandoAperto([](QDialog* d) {
    auto* c = static_cast<ConsensoTicketForm*>(d);
    c->cxCheckBoxTCK1->click();
    c->cxCheckBoxTCK2->click();
    c->ButtonOK->click();
  });
  f.ButtonINVIA->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(RisponditoreMessaggi::testi().back(),
            QStringLiteral("Il tuo ticket è stato creato correttamente. Un nostro tecnico prenderà in carico la tua richiesta e ti "
                           "risponderà nel più breve tempo possibile."));
  const QStringList t = s.righe(QStringLiteral("TICKET "), 1);
  ASSERT_EQ(t.size(), 1);
  const QJsonArray parti = QJsonDocument::fromJson(t.front().toUtf8()).array();
  ASSERT_EQ(parti.size(), 5);
  EXPECT_EQ(parti.at(4).toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("allegato"));
  EXPECT_TRUE(parti.at(3).toObject().value(QStringLiteral("testo")).toString().contains(QStringLiteral("\r\n\r\nLa stampa si ferma\r\n\r\n")));
}

TEST_F(Assistenza, AccessoRifiutatoEInvioFallitoOffreLaMail) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString(), 0, 0, 500));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAssistenza, s.base()));
  AssistenzaForm f;
  f.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.paginaCorrente() == AssistenzaForm::PaginaLogin; }, 3000));
  QTest::keyClicks(f.TextEditEMAIL, QStringLiteral("tecnico@example.it"));
  QTest::keyClicks(f.TextEditPASSWORD, QStringLiteral("sbagliata"));
  f.ButtonAVANTI->click();
  EXPECT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaLogin);
  EXPECT_EQ(RisponditoreMessaggi::testi().back(), QStringLiteral("Indirizzo email o password non validi."));
  f.TextEditPASSWORD->setText(QStringLiteral("p&ss=1 è"));
  f.ButtonAVANTI->click();
  ASSERT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaTesto);
  QTest::keyClicks(f.MemoTESTO, QStringLiteral("Errore"));
  f.ButtonAVANTI->click();
  // Back goes to the description only, and no further.
  f.ButtonINDIETRO->click();
  EXPECT_EQ(f.paginaCorrente(), AssistenzaForm::PaginaTesto);
  EXPECT_FALSE(f.ButtonINDIETRO->isEnabled());
  f.ButtonAVANTI->click();
  // Without attachments no consent is asked; the service answers 500: the mail is offered.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  f.ButtonINVIA->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ButtonINVIA->isEnabled());
  EXPECT_TRUE(RisponditoreMessaggi::testi().back().startsWith(
      QStringLiteral("Errore in fase di creazione del ticket. La richiesta di assistenza NON è stata inviata.\r\n\r\n"
                     "Si desidera inviare una mail all'indirizzo assistenza@example.it?")));
  ASSERT_EQ(aperti_.size(), 1);
  EXPECT_TRUE(aperti_.front().toString().startsWith(QStringLiteral("mailto:assistenza@example.it?subject=Richiesta")));
}

}  // namespace
