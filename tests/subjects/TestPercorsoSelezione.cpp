// The subjects' picker as a studio meets it, signed in on the demonstration archive
// as MARCO (Bertoni Marco). Its detail mode from "Gestione utenti ..." in the File
// menu, "Modifica avanzata utente": the user's own card, read only until "Modifica",
// then OK posts what was typed. Its new-subject mode from the fee-note wizard's "new
// client" button: cancelled it adds nothing; confirmed it posts a client with the
// counter's next code.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shell/MainForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

class PercorsoSelezione : public prova::PercorsoSoggetti {
 protected:
  // The fee-note wizard of "Appendi" on "Fatture e parcelle": its client's button of
  // that tooltip, `azione` in the window it opens (of that title), then the wizard
  // cancelled.
  bool dalWizard(const QString& suggerimento, const QString& titolo, std::function<void()> azione) {
    u.quandoAppare(
        [this, suggerimento, titolo, azione] {
          u.quandoAppare(azione, titolo);
          u.clicca(u.pulsante(suggerimento, u.campo(QStringLiteral("Cliente:"))));
          cliente = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Cliente:")))->text();
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Creazione guidata parcella"));
    return u.clicca(QStringLiteral("Fatture e parcelle")) && u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) &&
           u.attendiRisposte();
  }
  // The text of the picker's current row in that column.
  QString corrente(QAbstractItemView* g, int colonna) {
    return g->model()->index(g->currentIndex().row(), colonna).data().toString();
  }
  // "Gestione utenti ..." from the File menu, "Modifica avanzata utente": `azione` in
  // the user's detail, then the users' window confirmed.
  bool dettaglioUtente(std::function<void()> azione) {
    u.quandoAppare(
        [this, azione] {
          u.quandoAppare(azione, QStringLiteral("Dettaglio anagrafica"));
          u.clicca(QStringLiteral("Modifica avanzata utente"));
          u.clicca(QStringLiteral("Conferma"));
        },
        QStringLiteral("Gestione utenti"));
    return u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}) && u.attendiRisposte();
  }
  QString cliente;  // the wizard's client once the picker closed
};

TEST_P(PercorsoSelezione, DettaglioModificaPoiOK) {
  QString titolo, ok, chiudi, okDopo;
  bool chiusoPrima = true, apertoDopo = false, apertoSempre = false;
  ASSERT_TRUE(dettaglioUtente([&, this] {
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
  })) << messaggi();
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
  auto nelWizard = [this](std::function<void()> azione) {
    return dalWizard(QStringLiteral("Inserisci nuovo cliente"), QStringLiteral("Nuovo soggetto"), std::move(azione));
  };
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

// The wizard's client chosen from the archive: the clients' list, the group free; a
// company's city is its legal seat's (ENERGIA TIRRENA S.P.A., a supplier: Roma, RM).
// Typed on the grid, the quick search goes to the first surname that starts so:
// "ros" Rossetti Sara, "ro" Romano Valerio, "rossi" Rossi Matteo; OK chooses him.
TEST_P(PercorsoSelezione, ElencoDeiClientiConRicercaDigitata) {
  QString titolo, gruppo, citta, provincia, dopoRos, ricercaRos, dopoRo, ricercaRo, dopoRossi;
  bool libero = false, energiaTraIClienti = true;
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(dalWizard(QStringLiteral("Seleziona cliente da archivio soggetti"), QStringLiteral("Selezione soggetto"), [&, this] {
    titolo = u.titolo();
    auto* gruppi = u.finestra()->findChild<QComboBox*>(QStringLiteral("LookupComboBoxGRUPPI"));
    auto* ricerca = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI"));
    ASSERT_TRUE(gruppi && ricerca);
    gruppo = gruppi->currentText();
    libero = gruppi->isEnabled();
    const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* g = u.griglia(kCognome);
    ASSERT_NE(g, nullptr);
    u.falliscoSuRifiuto(false);
    energiaTraIClienti = u.cella(g, kCognome, QStringLiteral("ENERGIA TIRRENA S.P.A.")).isValid();
    u.falliscoSuRifiuto(true);
    u.scegli(gruppi, QStringLiteral("FORNITORI"));
    const QModelIndex energia = u.cella(g, kCognome, QStringLiteral("ENERGIA TIRRENA S.P.A."));
    citta = energia.siblingAtColumn(3).data().toString();
    provincia = energia.siblingAtColumn(4).data().toString();
    u.scegli(gruppi, QStringLiteral("CLIENTI"));
    u.cliccaCella(g, u.cella(g, kCognome, QStringLiteral("Abate")));
    u.scrivi(QStringLiteral("ros"));
    ricercaRos = ricerca->text();
    dopoRos = corrente(g, 1) + QLatin1Char(' ') + corrente(g, 2);
    u.premi(Qt::Key_Backspace);
    ricercaRo = ricerca->text();
    dopoRo = corrente(g, 1) + QLatin1Char(' ') + corrente(g, 2);
    u.scrivi(QStringLiteral("ssi"));
    dopoRossi = corrente(g, 1) + QLatin1Char(' ') + corrente(g, 2);
    u.fotografa(QStringLiteral("selezione-soggetti-elenco"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(titolo, QStringLiteral("Selezione soggetto"));
  EXPECT_EQ(gruppo, QStringLiteral("CLIENTI"));
  EXPECT_TRUE(libero);
  EXPECT_FALSE(energiaTraIClienti);
  EXPECT_EQ(citta, QStringLiteral("Roma"));
  EXPECT_EQ(provincia, QStringLiteral("RM"));
  EXPECT_EQ(ricercaRos, QStringLiteral("ros"));
  EXPECT_EQ(dopoRos, QStringLiteral("Rossetti Sara"));
  EXPECT_EQ(ricercaRo, QStringLiteral("ro"));
  EXPECT_EQ(dopoRo, QStringLiteral("Romano Valerio"));
  EXPECT_EQ(dopoRossi, QStringLiteral("Rossi Matteo"));
  EXPECT_EQ(cliente.trimmed(), QStringLiteral("ROSSI MATTEO"));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

// Who may only look at the subjects: the wizard's new client is refused in a box and
// nothing is added; the user's detail (the administrator's users' window) offers OK, not
// "Modifica", and nothing opens.
TEST_P(PercorsoSelezione, SenzaDirittoDiModificaNessunNuovoSoggetto) {
  ASSERT_TRUE(riaccediAmministratoreConPermessi(QStringLiteral("1777777777777777"))) << messaggi();
  const int prima = conta(QStringLiteral("SOGGETTI"));
  u.quandoAppare(
      [this] {
        u.rispondi(QStringLiteral("OK"), QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione "));
        u.clicca(u.pulsante(QStringLiteral("Inserisci nuovo cliente"), u.campo(QStringLiteral("Cliente:"))));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione guidata parcella"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima);

  QString ok;
  bool aperto = true;
  ASSERT_TRUE(dettaglioUtente([&, this] {
    if (auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonOK"))) ok = b->text();
    if (auto* p = u.finestra()->findChild<QWidget*>(QStringLiteral("PanelANAGRAFICA"))) aperto = p->isEnabled();
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(ok, QStringLiteral("OK")) << "no Modifica for who may only look";
  EXPECT_FALSE(aperto);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelezione);

}  // namespace
