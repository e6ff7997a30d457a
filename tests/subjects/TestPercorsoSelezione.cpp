// The subjects' picker as a studio meets it, signed in on the demonstration archive
// as MARCO (Bertoni Marco). Its detail mode from "Gestione utenti ..." in the File
// menu, "Modifica avanzata utente": the user's own card, read only until "Modifica",
// then OK posts what was typed. Its new-subject mode from the fee-note wizard's "new
// client" button: cancelled it adds nothing; confirmed it posts a client with the
// counter's next code.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shell/MainForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

class PercorsoSelezione : public prova::PercorsoSoggetti {};

TEST_P(PercorsoSelezione, DettaglioModificaPoiOK) {
  QString titolo, ok, chiudi, okDopo;
  bool chiusoPrima = true, apertoDopo = false, apertoSempre = false;
  u.quandoAppare(
      [&, this] {
        u.quandoAppare(
            [&, this] {
              titolo = u.titolo();
              auto* pannello = u.finestra()->findChild<QWidget*>(QStringLiteral("PanelANAGRAFICA"));
              ASSERT_NE(pannello, nullptr);
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) ok = b->text();
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))) chiudi = b->text();
              chiusoPrima = pannello->isEnabled();
              u.fotografa(QStringLiteral("selezione-soggetti-dettaglio"));
              u.clicca(QStringLiteral("Modifica"));
              apertoDopo = pannello->isEnabled();
              if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) okDopo = b->text();
              apertoSempre = u.titolo().startsWith(QStringLiteral("Dettaglio anagrafica"));
              u.compila(QStringLiteral("Nome:"), QStringLiteral("Marcello"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Dettaglio anagrafica"));
        u.clicca(QStringLiteral("Modifica avanzata utente"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Gestione utenti"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(titolo, QStringLiteral("Dettaglio anagrafica di BERTONI MARCO"));
  EXPECT_EQ(ok, QStringLiteral("Modifica"));
  EXPECT_EQ(chiudi, QStringLiteral("Chiudi"));
  EXPECT_FALSE(chiusoPrima);
  EXPECT_TRUE(apertoDopo);
  EXPECT_EQ(okDopo, QStringLiteral("OK"));
  EXPECT_TRUE(apertoSempre);  // "Modifica" leaves the window open
  EXPECT_EQ(leggi(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE LOGIN = ?"), {QStringLiteral("MARCO")}),
            QStringLiteral("Marcello"));
}

TEST_P(PercorsoSelezione, NuovoSoggettoRegistratoConIlProssimoCodice) {
  const qint64 contatore = leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong();
  const int prima = conta(QStringLiteral("SOGGETTI"));
  QString titolo, cognome;
  bool grigliaNascosta = false, okPredefinito = true;
  // The picker in the wizard: `azione` in it, then the wizard cancelled.
  auto nelWizard = [&, this](std::function<void()> azione) {
    u.quandoAppare(
        [this, azione] {
          u.quandoAppare(azione, QStringLiteral("Nuovo soggetto"));
          u.clicca(u.pulsante(QStringLiteral("Inserisci nuovo cliente"), u.campo(QStringLiteral("Cliente:"))));
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Creazione guidata parcella"));
    return u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) && u.attendiRisposte();
  };
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_TRUE(nelWizard([this] { u.clicca(QStringLiteral("Annulla")); })) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima) << "cancelling adds nothing";
  EXPECT_EQ(leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(), contatore);

  ASSERT_TRUE(nelWizard([&, this] {
    titolo = u.titolo();
    if (auto* g = u.finestra()->findChild<QWidget*>(QStringLiteral("GridSOGGETTI"))) grigliaNascosta = !g->isVisible();
    if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) okPredefinito = b->isDefault();
    if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Cognome:")))) cognome = e->text();
    u.compila(QStringLiteral("Cognome:"), QStringLiteral("GIALLI"));
    u.fotografa(QStringLiteral("selezione-soggetti-nuovo"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(titolo, QStringLiteral("Nuovo soggetto"));
  EXPECT_TRUE(grigliaNascosta);
  EXPECT_FALSE(okPredefinito);
  EXPECT_EQ(cognome, QStringLiteral("Nuovo soggetto"));
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima + 1);
  const QString campi = QStringLiteral("CODICEUTENTE, TIPOLOGIA, CLIENTI, ALTRISOGGETTI, NATURA, SESSO, NAZIONEDIRES");
  QStringList valori;
  for (const QString& c : campi.split(QStringLiteral(", ")))
    valori << leggi(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"),
                    {QStringLiteral("GIALLI")});
  EXPECT_EQ(valori, (QStringList{QString::number(contatore + 1), QStringLiteral("10000000"), QStringLiteral("SI"),
                                 QStringLiteral("NO"), QStringLiteral("PERSONA FISICA"), QStringLiteral("MASCHILE"),
                                 QStringLiteral("ITALIA")}));
  const QString calcolo = leggi(QStringLiteral("SELECT CALCCODICE FROM SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("GIALLI")});
  EXPECT_TRUE(calcolo == QLatin1String("1") || calcolo == QLatin1String("true")) << calcolo.toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(), contatore + 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelezione);

}  // namespace
