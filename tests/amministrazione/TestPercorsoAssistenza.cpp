// The help menu's windows of the demonstration archive, every box a real one: the
// system information list; the support ticket against the loopback stand-in of the
// ticket service, signed in, described, with files dropped on it and the consent
// given or refused, and when the service fails the mail offered instead.
#include "digitazione/DallAccesso.h"

#include "../archive/ServizioDiProva.h"
#include "archive/InfoSistema.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

namespace {

const char* const kTicket = "Creazione ticket di assistenza tecnica";

class PercorsoAiuto : public prova::DallAccesso {
 protected:
  void SetUp() override {
    DallAccesso::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The mail program the system would open, written down instead.
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo;
      return true;
    });
    ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoAssistenza, QStringLiteral("assistenza@example.it")));
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    DallAccesso::TearDown();
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString file(const QString& nome, const QByteArray& testo) {
    const QString f = cartella.filePath(nome);
    QFile x(f);
    x.open(QIODevice::WriteOnly);
    x.write(testo);
    return f;
  }
  // The wizard's sign-in page once the connection notice went, the e-mail and password typed.
  void accedi(const QString& password) {
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      auto* b = nel<QPushButton>("ButtonAVANTI");
      return b && b->isEnabled() && b->text() == QStringLiteral("&Login");
    }));
    u.compila(QStringLiteral("Email:"), QStringLiteral("tecnico@example.it"));
    u.compila(QStringLiteral("Password:"), password, false);
    u.clicca(QStringLiteral("Login"));
  }
  // A widget of the ticket wizard, by its name.
  template <typename T>
  T* nel(const char* nome) const {
    return ticket ? ticket->findChild<T*>(QLatin1String(nome)) : nullptr;
  }
  QPlainTextEdit* descrizione() const { return nel<QPlainTextEdit>("MemoTESTO"); }
  bool paginaDescrizione() const { return descrizione() && descrizione()->isVisible(); }
  QTreeWidget* allegati() const { return nel<QTreeWidget>("GridALLEGATI"); }
  bool apriTicket(std::function<void()> azione) {
    u.quandoAppare(
        [this, azione] {
          ticket = u.finestra();
          azione();
        },
        QString::fromUtf8(kTicket));
    return u.menu({QStringLiteral("?"), QStringLiteral("Assistenza tecnica"), QStringLiteral("Apri ticket di assistenza tecnica ...")});
  }

  QTemporaryDir cartella;
  QList<QUrl> aperti;
  QPointer<QWidget> ticket;
};

TEST_P(PercorsoAiuto, InformazioniDiSistema) {
  int voci = -1;
  QString bde;
  u.quandoAppare(
      [&] {
        auto* elenco = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("ListViewInfoSistema"));
        if (elenco) {
          voci = elenco->topLevelItemCount();
          if (QTreeWidgetItem* i = elenco->topLevelItem(10)) bde = i->text(0) + QLatin1Char('=') + i->text(1);
        }
        u.fotografa(QStringLiteral("info-sistema"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Informazioni di sistema"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Informazioni di sistema ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(voci, archive::VociInfoSistema().size());
  EXPECT_EQ(bde, QStringLiteral("BDE=Non disponibile"));
}

// Signed in, described, two files dropped and one taken away again; the consent refused
// keeps the wizard, given sends the ticket with its archive of files.
TEST_P(PercorsoAiuto, TicketConAllegatiDopoIlConsenso) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString()));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAssistenza, s.base()));
  // An earlier ticket's archive goes when the wizard starts; other files stay.
  const QString vecchio = QDir(shared::TempPath).filePath(QStringLiteral("TICKET_20260101_10.00.00.ZIP"));
  const QString altro = QDir(shared::TempPath).filePath(QStringLiteral("ALTRO.ZIP"));
  for (const QString& f : {vecchio, altro}) {
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("x");
  }
  // A file gone before the drop is left out.
  const QStringList trascinati{file(QStringLiteral("log.txt"), "riga"), cartella.filePath(QStringLiteral("manca.txt")),
                               file(QStringLiteral("note.txt"), "n")};
  bool inviato = false;
  ASSERT_TRUE(apriTicket([&] {
    accedi(QStringLiteral("p&ss=1 è"));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return paginaDescrizione(); })) << messaggi();
    EXPECT_FALSE(QFile::exists(vecchio));
    EXPECT_TRUE(QFile::exists(altro));
    // An empty description does not go on.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Descrivere in maniera dettagliata il problema riscontrato."));
    u.clicca(QStringLiteral("Avanti"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_TRUE(paginaDescrizione());
    u.clicca(descrizione());
    u.scrivi(QStringLiteral("La stampa si ferma"));
    u.clicca(QStringLiteral("Avanti"));
    QWidget* pannello = nel<QWidget>("PannelloTRASCINA");
    ASSERT_TRUE(pannello && pannello->isVisible()) << messaggi();
    ASSERT_NE(allegati(), nullptr);
    EXPECT_FALSE(allegati()->isVisible());
    // The last page sends: Invia instead of Avanti.
    EXPECT_TRUE(nel<QPushButton>("ButtonINVIA")->isVisible());
    EXPECT_FALSE(nel<QPushButton>("ButtonAVANTI")->isVisible());
    // Three files dropped from the file manager on the hint, in the page that takes them.
    ASSERT_TRUE(u.lasciaFile(nel<QWidget>("PaginaFILE"), trascinati, pannello->geometry().center()));
    ASSERT_EQ(allegati()->topLevelItemCount(), 2);
    EXPECT_TRUE(allegati()->isVisible());
    // "Elimina" asks; No keeps the row, Sì takes it away.
    u.cliccaCella(allegati(), allegati()->model()->index(0, 0));
    u.rispondi(QStringLiteral("No"), QStringLiteral("Eliminare il file "));
    u.clicca(QStringLiteral("Elimina"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(allegati()->topLevelItemCount(), 2);
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il file "));
    u.clicca(QStringLiteral("Elimina"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(allegati()->topLevelItemCount(), 1);
    u.fotografa(QStringLiteral("ticket-allegati"));

    // Consent refused: nothing goes, the wizard stays.
    u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Consenso al trattamento dati"));
    u.clicca(QStringLiteral("Invia"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.titolo(), QString::fromUtf8(kTicket));
    // Consent with one declaration left unticked: told, the consent stays; all ticked, it goes.
    u.quandoAppare(
        [&] {
          QList<QCheckBox*> visibili;
          for (QCheckBox* c : u.finestra()->findChildren<QCheckBox*>())
            if (c->isVisible()) visibili << c;
          EXPECT_EQ(visibili.size(), 2);
          for (int i = 0; i + 1 < visibili.size(); ++i) u.clicca(visibili.at(i));
          u.rispondi(QStringLiteral("OK"),
                     QStringLiteral("Per proseguire è necessario acconsentire alle condizioni per il trattamento dei dati."));
          u.clicca(QStringLiteral("OK"));
          u.attendiRisposte();
          EXPECT_EQ(u.titolo(), QStringLiteral("Consenso al trattamento dati"));
          if (!visibili.isEmpty()) u.clicca(visibili.back());
          u.fotografa(QStringLiteral("consenso-ticket"));
          u.rispondi(QStringLiteral("OK"), QStringLiteral("Il tuo ticket è stato creato correttamente."));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Consenso al trattamento dati"));
    u.clicca(QStringLiteral("Invia"));
    inviato = true;
  }));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(inviato);
  EXPECT_TRUE(u.messaggi().last().contains(
      QStringLiteral("Un nostro tecnico prenderà in carico la tua richiesta e ti risponderà nel più breve tempo possibile.")))
      << messaggi();
  const QStringList t = s.righe(QStringLiteral("TICKET "), 1);
  ASSERT_EQ(t.size(), 1);
  const QJsonArray parti = QJsonDocument::fromJson(t.front().toUtf8()).array();
  ASSERT_EQ(parti.size(), 5);
  EXPECT_EQ(parti.at(4).toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("allegato"));
  EXPECT_TRUE(parti.at(3).toObject().value(QStringLiteral("testo")).toString().contains(QStringLiteral("\r\n\r\nLa stampa si ferma\r\n\r\n")));
}

// A wrong password is refused on the sign-in page; Indietro goes back to the
// description only; without files no consent is asked, and when the service fails
// the mail to the support address is offered.
TEST_P(PercorsoAiuto, AccessoRifiutatoEInvioFallitoOffreLaMail) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QString(), 0, 0, 500));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAssistenza, s.base()));
  ASSERT_TRUE(apriTicket([&] {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Indirizzo email o password non validi."));
    accedi(QStringLiteral("sbagliata"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_FALSE(paginaDescrizione());
    u.compila(QStringLiteral("Password:"), QStringLiteral("p&ss=1 è"), false);
    u.clicca(QStringLiteral("Login"));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return paginaDescrizione(); })) << messaggi();
    u.clicca(descrizione());
    u.scrivi(QStringLiteral("Errore"));
    u.clicca(QStringLiteral("Avanti"));
    u.clicca(QStringLiteral("Indietro"));
    EXPECT_TRUE(paginaDescrizione());
    EXPECT_FALSE(nel<QPushButton>("ButtonINDIETRO")->isEnabled());
    u.clicca(QStringLiteral("Avanti"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Errore in fase di creazione del ticket. La richiesta di assistenza NON è stata "
                                                   "inviata."));
    u.clicca(QStringLiteral("Invia"));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.titolo(), QString::fromUtf8(kTicket));
    EXPECT_TRUE(nel<QPushButton>("ButtonINVIA")->isEnabled());
    u.clicca(QStringLiteral("Annulla"));
  }));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(u.messaggi().last().contains(QStringLiteral("Si desidera inviare una mail all'indirizzo assistenza@example.it?")))
      << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.front().toString().startsWith(QStringLiteral("mailto:assistenza@example.it?subject=Richiesta")));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAiuto);

// The server going while the administrator works: one question that says so; Sì
// brings the archive back, No closes it as signing out does.
class PercorsoRiconnessione : public prova::DallAccesso {
 protected:
  void SetUp() override {
    if (GetParam() != db::Engine::PostgreSQL) GTEST_SKIP() << "solo sul server";
    DallAccesso::SetUp();
  }
  // What a server restart does to the window's connection.
  void perdiConnessione() {
    db::Session& s = programma->main().dati().SessionDATA;
    const qint64 pid = db::scalar(s, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    db::ServerParams p;
    ASSERT_TRUE(testsupport::parametriPg(&p));
    db::Session admin(QStringLiteral("PercorsoRiconnessioneAdmin"));
    ASSERT_TRUE(admin.openServer(p));
    ASSERT_TRUE(db::scalar(admin, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0;
    }));
  }
  // The user's next step that reads the archive: the agenda.
  void apriAgenda() { u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))); }
};

TEST_P(PercorsoRiconnessione, SiRiapreNoChiude) {
  shell::MainForm& f = programma->main();
  const int detti = u.messaggi().size();
  ASSERT_NO_FATAL_FAILURE(perdiConnessione());
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Connessione al server del database interrotta"));
  apriAgenda();
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(u.messaggi().size(), detti + 1);
  EXPECT_TRUE(f.dati().SessionDATA.isOpen());
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 1);
  EXPECT_TRUE(f.dati().TableSOGGETTI.isActive());
  // The archive answers again, as the user sees it.
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE LOGIN = 'MARCO'")).toInt(), 1);

  ASSERT_NO_FATAL_FAILURE(perdiConnessione());
  u.rispondi(QStringLiteral("No"), QStringLiteral("Connessione al server del database interrotta"));
  u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN")));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0; }));
  EXPECT_EQ(u.messaggi().size(), detti + 2);
  EXPECT_FALSE(f.dati().SessionDATA.isOpen());
  EXPECT_FALSE(f.dati().SessionDATA.connectionLost());
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled()) << "back on the login page";
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRiconnessione);

}  // namespace
