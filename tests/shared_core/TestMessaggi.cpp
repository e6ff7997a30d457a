/*
 * Checks the message boxes: the text they show, their buttons, the default answer, the beep and
 * the details pane. With the responder active no window opens: each call is recorded in a list and
 * answered from a queue, or by the default button when the queue is empty. The last test works
 * without the responder and drives a real QMessageBox from a timer.
 */
#include "shared/dati/Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace shared;

// The responder is switched on and off around each test, and the tests count recorded messages
// from index 0, so they rely on starting with an empty list.
class Messaggi : public ::testing::Test {
 protected:
  void SetUp() override { RisponditoreMessaggi::attiva(); }
  void TearDown() override { RisponditoreMessaggi::disattiva(); }
};

TEST_F(Messaggi, RegolaDelPuntoFinale) {
  // A full stop is added unless the text is empty or already ends with a stop, a question mark or
  // an exclamation mark. The last character alone decides: after a blank or a line break the stop
  // is still added.
  const struct { const char* in; const char* out; } casi[] = {
      {"", ""},
      {"Operazione completata", "Operazione completata."},
      {"Operazione completata.", "Operazione completata."},
      {"Continuare?", "Continuare?"},
      {"Hai ancora un record del registro da esaminare!", "Hai ancora un record del registro da esaminare!"},
      {"Termina con un blank ", "Termina con un blank ."},
      {"Tra virgolette \"x\"", "Tra virgolette \"x\"."},
      {"A capo\n", "A capo\n."},
  };
  for (const auto& c : casi) {
    MostraMessaggio(QString::fromUtf8(c.in));
    EXPECT_EQ(RisponditoreMessaggi::mostrati().back().testo, QString::fromUtf8(c.out)) << c.in;
  }
}

TEST_F(Messaggi, RisposteEPulsantiPredefiniti) {
  // With nothing queued the default button answers.
  EXPECT_FALSE(ChiediConferma(QStringLiteral("Uscire?")));
  EXPECT_TRUE(ChiediConfermaOK(QStringLiteral("Uscire dall'applicazione?"), Pulsante::OK));
  // The three-button question returns a number: 6 for Yes, its default, and 2 for Cancel, as seen
  // below.
  EXPECT_EQ(ChiediConfermaSiNoAnnulla(QStringLiteral("Salvare?")), 6);

  // A queued answer serves one question, so each is queued just before the call it is meant for.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_TRUE(ChiediConferma(QStringLiteral("Riprovare?")));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_EQ(ChiediConfermaSiNoAnnulla(QStringLiteral("Salvare?")), 2);

  const auto& m = RisponditoreMessaggi::mostrati();
  // Five questions were asked, including those answered by default; they are recorded in the order
  // of the calls.
  ASSERT_EQ(m.size(), 5);
  EXPECT_EQ(m[0].tipo, TipoBox::Conferma);
  EXPECT_EQ(m[0].predefinito, Pulsante::No);
  EXPECT_EQ(m[1].pulsanti, (QList<Pulsante>{Pulsante::OK, Pulsante::Cancel}));
}

TEST_F(Messaggi, BeepSoloPerErroreESonoro) {
  MessaggioErrore(QStringLiteral("x"));
  MostraMessaggioSonoro(QStringLiteral("y"));
  MessaggioAvviso(QStringLiteral("z"));
  ChiediConfermaAvviso(QStringLiteral("w?"));
  const auto& m = RisponditoreMessaggi::mostrati();
  // Indexes follow the four calls above. The warning and the warning question stay silent even
  // though they share a box type of their own.
  EXPECT_TRUE(m[0].beep);
  EXPECT_EQ(m[0].tipo, TipoBox::Errore);
  EXPECT_TRUE(m[1].beep);
  EXPECT_FALSE(m[2].beep);
  EXPECT_EQ(m[3].tipo, TipoBox::Avviso);
  EXPECT_FALSE(m[3].beep);
}

TEST_F(Messaggi, PulsantiPersonalizzatiIgnoranoAcceleratoriEMaiuscole) {
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  // The replacement is looked up by the button's standard caption, and "sì" matches despite its
  // case and accelerator. No button without a match keeps its caption, "&No". The result 7 stands
  // for No.
  const int r = MessaggioPulsantiPersonalizzati(QStringLiteral("Testo senza punto"), TipoBox::Conferma,
                                                {Pulsante::Yes, Pulsante::No}, {QStringLiteral("sì")},
                                                {QStringLiteral("Sovrascrivi")}, QStringLiteral("Titolo"));
  EXPECT_EQ(r, 7);
  const auto& m = RisponditoreMessaggi::mostrati().back();
  EXPECT_EQ(m.testo, QStringLiteral("Testo senza punto"));  // shown unchanged
  EXPECT_EQ(m.didascalie, (QStringList{QStringLiteral("Sovrascrivi"), QStringLiteral("&No")}));
  EXPECT_EQ(m.titolo, QStringLiteral("Titolo"));
}

TEST_F(Messaggi, DettagliNelRiquadroApparte) {
  // The text rule touches the sentence only; the details keep their own form.
  MessaggioErrore(QStringLiteral("Impossibile aprire l'archivio"), QStringLiteral("/dati/studio\nfile is not a database"));
  MessaggioAvviso(QStringLiteral("Attenzione"));
  // Nothing is queued, so the default passed here, Yes, is what makes the answer true.
  EXPECT_TRUE(ChiediConferma(QStringLiteral("Riprovare?"), Pulsante::Yes, QStringLiteral("SQLSTATE 55P03")));
  const auto& m = RisponditoreMessaggi::mostrati();
  ASSERT_EQ(m.size(), 3);
  EXPECT_EQ(m[0].testo, QStringLiteral("Impossibile aprire l'archivio."));
  EXPECT_EQ(m[0].dettagli, QStringLiteral("/dati/studio\nfile is not a database"));
  EXPECT_TRUE(m[1].dettagli.isEmpty());
  EXPECT_EQ(m[2].dettagli, QStringLiteral("SQLSTATE 55P03"));
  // Empty parts are skipped and the others trimmed before being joined by line breaks, so no blank
  // line appears between them.
  EXPECT_EQ(DettagliErrore({QStringLiteral("/dati"), QString(), QStringLiteral(" errore \n")}),
            QStringLiteral("/dati\nerrore"));
}

TEST(MessaggiVeri, IlRiquadroDeiDettagliMostraIlTestoDelMotore) {
  // Without the responder the real box is built: read it while it waits, then close it.
  QString testo, dettagli;
  // The message call blocks until its box is closed, so the box has to be read and closed from
  // inside its own event loop, which still delivers timer events.
  QTimer cerca;
  QObject::connect(&cerca, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // Ticks may come before the box is shown, and other top-level widgets may exist, so both are
      // passed over until the next tick.
      if (!box || !box->isVisible()) continue;
      testo = box->text();
      dettagli = box->detailedText();
      // Clicking OK closes the box and lets the blocked call return. Without it the test would
      // wait forever.
      box->button(QMessageBox::Ok)->click();
    }
  });
  // Must start before the call below, which doesn't return while the box is open.
  cerca.start(10);
  MessaggioAvviso(QStringLiteral("Impossibile salvare"), QStringLiteral("disk I/O error"));
  EXPECT_EQ(testo, QStringLiteral("Impossibile salvare."));
  EXPECT_EQ(dettagli, QStringLiteral("disk I/O error"));
}
