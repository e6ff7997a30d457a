// The e-mail form's checks and its stock texts as a studio meets them, signed in on
// the demonstration archive: fee note 1 opened from "Fatture e parcelle", Stampe >
// "Stampa parcella ...", "e-Mail" > "Invia documento via mail standard"; the checks
// before any connection answered on their real boxes, a stock text appended from
// the texts table's pop-up and typed, "Annulla" still storing the server's fields.
#include "digitazione/DallAccesso.h"

#include "PostaDiProva.h"
#include "einvoice/MailerFatturaPA.h"
#include "shared/dati/FileSistema.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

class PercorsoMailer : public prova::DallAccesso {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    prova::DallAccesso::TearDown();
  }
  // "Fatture e parcelle" and fee note 1 double-clicked; true once its lines show.
  bool apriParcella() {
    shared::ImpostaApritoreUrl([](const QUrl&) { return true; });
    if (!u.clicca(QStringLiteral("Fatture e parcelle"))) return false;
    QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
    return g && testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }) &&
           u.doppioClicCella(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"))) && righeDellaParcella() != nullptr;
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString studio(const char* campo) { return leggi(QStringLiteral("SELECT %1 FROM INTESTAZIONE").arg(QLatin1String(campo))).trimmed(); }
};

TEST_P(PercorsoMailer, ControlliPrimaDellaConnessioneEImpostazioniSalvate) {
  ASSERT_TRUE(apriParcella()) << messaggi();

  QString corpo;
  u.quandoAppare(
      [&] {
        u.quandoAppare(
            [&] {
              QWidget* f = u.finestra();
              // Each missing datum named, the form kept.
              struct Caso {
                std::function<void()> imposta;
                const char* messaggio;
              };
              const QList<Caso> casi{
                  {[&] { u.compila(QStringLiteral(" Server SMTP:"), QString()); }, "Indicare i dati del server di posta."},
                  {[&] {
                     u.compila(QStringLiteral(" Server SMTP:"), QStringLiteral("posta.esempio.it"));
                     u.compila(QStringLiteral(" Indirizzo del mittente:"), QString());
                   },
                   "Indicare l'indirizzo di posta del mittente."},
                  {[&] {
                     u.compila(QStringLiteral(" Indirizzo del mittente:"), QStringLiteral("studio@esempio.it"));
                     if (auto* tls = u.pulsante(QStringLiteral("Usa protocollo TLS")); tls && tls->isChecked()) u.clicca(tls);
                     if (auto* a = u.pulsante(QStringLiteral("Autenticazione server")); a && !a->isChecked()) u.clicca(a);
                   },
                   "Indicare nome utente e password per l'autenticazione al server."},
                  // A login over a plain connection is refused before connecting.
                  {[&] {
                     u.compila(QStringLiteral(" Nome utente:"), QStringLiteral("u"));
                     u.compila(QStringLiteral(" Password:"), QStringLiteral("p"));
                   },
                   "Per l'autenticazione al server è necessaria una connessione protetta (TLS)."},
              };
              for (const Caso& c : casi) {
                c.imposta();
                u.rispondi(QStringLiteral("OK"), QString::fromUtf8(c.messaggio));
                u.clicca(QStringLiteral("Invia"));
                EXPECT_TRUE(u.attendiRisposte()) << c.messaggio << "\n" << messaggi();
                EXPECT_TRUE(f->isVisible());
              }
              // Stock texts: a new one appended from the table's pop-up, typed in the memo and taken as the body.
              u.quandoAppare(
                  [&] {
                    QAbstractItemView* testi = u.griglia(QStringLiteral("Descrizione"));
                    ASSERT_NE(testi, nullptr);
                    u.menuContestuale(testi->viewport(), QPoint(40, 20), {QStringLiteral("Appendi")});
                    ASSERT_EQ(testi->model()->rowCount(), 1);
                    auto* memo = u.finestra()->findChild<QPlainTextEdit*>();
                    ASSERT_NE(memo, nullptr);
                    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Nuovo ..."));
                    u.compila(memo, QStringLiteral("Gentile cliente, in allegato il documento."), false);
                    u.fotografa(QStringLiteral("tabella-testi-mail"));
                    u.clicca(QStringLiteral("OK"));
                  },
                  QStringLiteral("Tabella testi predefiniti e-mail"));
              u.clicca(QStringLiteral("Preleva testo da tabella"));
              EXPECT_TRUE(u.attendiRisposte()) << messaggi();
              if (auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("MemoTESTO"))) corpo = memo->toPlainText();
              u.fotografa(QStringLiteral("invia-mail"));
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("Invia e-mail"));
        u.menuPulsante(QStringLiteral("e-Mail"), {QStringLiteral("Invia documento via mail standard")});
        EXPECT_TRUE(u.attendiRisposte()) << messaggi();
        if (u.finestra() && u.titolo().contains(QStringLiteral("stampa parcella"))) u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("stampa parcella"));  // "Ristampa parcella" for a note already printed
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa parcella ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(corpo, QStringLiteral("Gentile cliente, in allegato il documento."));
  // "Annulla" still stores the editors of the mode shown.
  EXPECT_EQ(studio("SERVERMAIL"), QStringLiteral("posta.esempio.it"));
  EXPECT_EQ(studio("USERNAMEMAIL"), QStringLiteral("u"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM TESTIEMAIL")), QStringLiteral("Gentile cliente, in allegato il documento."));
}

// Fee note 1's printed copy mailed over STARTTLS with a login: a wrong password keeps
// the form with its messages and sends nothing; the right one sends the PDF, and "No"
// to the protocol question registers nothing.
TEST_P(PercorsoMailer, PostaConStartTlsEPasswordErrata) {
  const prova::PostaDiProva posta;
  const QString password = QStringLiteral("pàssword-segreta-42");
  testnet::ServerSmtp tls;
  ASSERT_TRUE(tls.avvia(testnet::ServerSmtp::Modo::StartTls, QStringLiteral("utente"), password)) << tls.errori().toStdString();
  ASSERT_TRUE(apriParcella()) << messaggi();
  bool rimasta = false, chiusa = false;
  QString oggetto;
  u.quandoAppare(
      [=, this, &tls, &rimasta, &chiusa, &oggetto] {
        u.quandoAppare(
            [=, this, &tls, &rimasta, &chiusa, &oggetto] {
              QWidget* f = u.finestra();
              u.compila(QStringLiteral(" Server SMTP:"), QStringLiteral("127.0.0.1"));
              u.compila(QStringLiteral(" Porta:"), QString::number(tls.porta()));
              u.compila(QStringLiteral(" Indirizzo del mittente:"), QStringLiteral("studio@esempio.it"));
              if (auto* b = u.pulsante(QStringLiteral("Usa protocollo TLS")); b && !b->isChecked()) u.clicca(b);
              if (auto* b = u.pulsante(QStringLiteral("Autenticazione server")); b && !b->isChecked()) u.clicca(b);
              u.compila(QStringLiteral(" Nome utente:"), QStringLiteral("utente"));
              u.compila(QStringLiteral(" Password:"), QStringLiteral("sbagliata"));
              if (auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral(" Oggetto:")))) oggetto = e->text();
              u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inviare il documento tramite e-mail?"));
              u.rispondi(QStringLiteral("OK"), QStringLiteral("Autenticazione non riuscita presso il server di posta 127.0.0.1"));
              u.rispondi(QStringLiteral("OK"), QStringLiteral("Il messaggio NON è stato inviato"));
              u.clicca(QStringLiteral("Invia"));
              EXPECT_TRUE(u.attendiRisposte()) << messaggi();
              rimasta = f->isVisible();
              u.compila(QStringLiteral(" Password:"), password);
              u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inviare il documento tramite e-mail?"));
              u.rispondi(QStringLiteral("No"), QStringLiteral("Si desidera protocollare il file .eml?"));
              u.clicca(QStringLiteral("Invia"));
              EXPECT_TRUE(u.attendiRisposte()) << messaggi();
              chiusa = !f->isVisible();
            },
            QStringLiteral("Invia e-mail"));
        u.menuPulsante(QStringLiteral("e-Mail"), {QStringLiteral("Invia documento via mail standard")});
        EXPECT_TRUE(u.attendiRisposte()) << messaggi();
        if (u.finestra() && u.titolo().contains(QStringLiteral("stampa parcella"))) u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("stampa parcella"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa parcella ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(rimasta);
  EXPECT_TRUE(chiusa);
  // The print's copy of the note: "Invio " and its text; the body names the file's format.
  EXPECT_EQ(oggetto, QStringLiteral("Invio copia fattura"));
  QJsonObject ricevuto;
  ASSERT_TRUE(tls.attendiMessaggio(1, &ricevuto)) << messaggi();
  EXPECT_EQ(tls.messaggiRicevuti(), 1);  // the wrong password sent nothing
  EXPECT_TRUE(ricevuto[QStringLiteral("tls")].toBool());
  EXPECT_TRUE(ricevuto[QStringLiteral("autenticato")].toBool());
  EXPECT_EQ(ricevuto[QStringLiteral("oggetto")].toString(), QStringLiteral("Invio copia fattura"));
  EXPECT_EQ(ricevuto[QStringLiteral("corpo")].toString().trimmed(), QStringLiteral("Si allega copia fattura in formato PDF"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO IS NOT NULL")), QStringLiteral("0"));
  EXPECT_FALSE(studio("PASSWORDMAIL").contains(QStringLiteral("segreta")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoMailer);

}  // namespace
