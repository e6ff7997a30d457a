// The hosted pages of the main window as the administrator of the demonstration
// archive moves between them with the navigation bar: one hosted page at most; the
// fee-note register kept while only its kind changes, made again after another area;
// a note opened in the register turns its list prints into the note's print, and its
// editor never survives; a user without the fee-note and accounting rights is told
// once a step; on a short screen an area's group opened closes the other areas'.
#include "digitazione/DallAccesso.h"

#include "digitazione/AccessoConDiritti.h"
#include "archive/ConnessioniServer.h"
#include "shell/BarraNavigazione.h"
#include "practices/registro/WizardIncarico.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/Pagina.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

class PercorsoPagine : public prova::DallAccesso {
 protected:
  void TearDown() override {
    shell::ImpostaAltezzaSchermo(0);
    DallAccesso::TearDown();
    db::ServerParams p;
    db::Session admin(QStringLiteral("PercorsoPagineAdmin"));
    if (!ruolo.isEmpty() && testsupport::parametriPg(&p) && admin.openServer(p))
      admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + ruolo + QLatin1Char('"'));
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  shared::Pagina* ospitata() const { return programma->main().paginaOspitata(); }
  QString titolo() const {
    QWidget* f = programma->main().foglioOspitato();
    return f ? f->windowTitle() : QString();
  }
  bool mostra(const QString& voce, const QString& atteso) {
    return u.clicca(voce, u.senzaTesto(QStringLiteral("NavBarMAIN"))) &&
           testsupport::attendiFinche([&] { return titolo() == atteso && ospitata(); });
  }
  bool visibile(const char* comando) const {
    QAction* a = programma->main().comando(QLatin1String(comando));
    return a && a->isVisible();
  }
  QString ruolo;
};

TEST_P(PercorsoPagine, RegistroRiusatoTraTipiRifattoDopoUnAltraArea) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  QPointer<shared::Pagina> primo = ospitata();
  EXPECT_EQ(f.PageControlNAVBAR->currentWidget(), f.foglioOspitato());
  const int pagine = f.PageControlNAVBAR->count();
  EXPECT_EQ(primo->parametri().tipoDocumento, 1);
  // The register's own list prints, not a note's.
  EXPECT_TRUE(visibile("btnStampaElenchiParcelleAvvisiPreventivi"));
  EXPECT_FALSE(visibile("btnStampaParcella"));

  // Another register kind: the same page, only the kind changes.
  ASSERT_TRUE(u.clicca(QStringLiteral("Avvisi di parcella"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return ospitata() && ospitata()->parametri().tipoDocumento == 2; }));
  EXPECT_EQ(ospitata(), primo.data());

  // Accounting and back: the register is made again; never two hosted pages.
  ASSERT_TRUE(mostra(QStringLiteral("Contabilità ordinaria"), QStringLiteral("Contabilità ordinaria")));
  EXPECT_FALSE(primo);
  EXPECT_EQ(f.PageControlNAVBAR->count(), pagine);
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  EXPECT_EQ(ospitata()->parametri().tipoDocumento, 1);
  EXPECT_EQ(f.PageControlNAVBAR->count(), pagine);

  // Note 1 (424,32) opened in the register: its print instead of the list's.
  QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return visibile("btnStampaParcella"); }));
  EXPECT_FALSE(visibile("btnStampaElenchiParcelleAvvisiPreventivi"));
  EXPECT_TRUE(f.comando(QStringLiteral("btnInserisci"))->isEnabled());
  u.fotografa(QStringLiteral("parcella-nel-registro"));
}

// The administrator makes a user without any right on the fee notes and the
// accounting; signed in as him, entering the register's tree says so once, moving in
// it once more, and the accounting link once; no page is hosted.
TEST_P(PercorsoPagine, SenzaDirittoUnAvvisoPerPasso) {
  shell::MainForm& f = programma->main();
  const QString login = QStringLiteral("LUCA%1").arg(QCoreApplication::applicationPid());
  if (GetParam() == db::Engine::PostgreSQL) ruolo = archive::NomeRuoloServer(login);
  QString password;
  u.quandoAppare(
      [&] {
        auto* elenco = u.finestra()->findChild<QListWidget*>(QStringLiteral("GridUTENTI"));
        auto* diritti = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridPERMESSI"));
        ASSERT_TRUE(elenco && diritti);
        u.quandoAppare(
            [&] {
              u.scrivi(login);
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo utente"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La password di accesso dell'utente ") + login);
        ASSERT_TRUE(u.menuContestuale(elenco, elenco->model()->index(0, 0), {QStringLiteral("Nuovo utente")}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("dell'utente ") + login + QStringLiteral(" è: (\\S+)")).match(u.messaggi().last());
        password = m.captured(1);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Abilitare la modifica dei diritti di accesso?"));
        ASSERT_TRUE(u.menuContestuale(diritti, diritti->model()->index(0, 0), {QStringLiteral("Modifica diritti di accesso")}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        for (const char* funzione : {"Gestione parcelle", "Gestione contabilità"})
          for (const char* livello : {"V", "M", "C"})
            ASSERT_TRUE(u.spuntaCella(diritti, u.cella(diritti, QLatin1String(livello), QString::fromUtf8(funzione))));
        ASSERT_TRUE(u.menuContestuale(diritti, diritti->model()->index(0, 0), {QStringLiteral("Salva diritti di accesso")}));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Gestione utenti"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_FALSE(password.isEmpty()) << messaggi();
  // Each function's digit V 1 + M 2 + C 4 from the new user's 7777777777777077: the
  // ninth and tenth none.
  EXPECT_EQ(leggi(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = ?"), {login}), QStringLiteral("7777777700777077"));

  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(prova::AccediCome(u, f, login, password)) << messaggi();
  const int detti = u.messaggi().size();

  // A click on the focused node enters the tree, the arrow moves down to "Avvisi di parcella".
  const QString negato = QStringLiteral(
      "L'utente corrente non è abilitato all'utilizzo della funzione \"Parcellazione\".\r\nRivolgersi all'utente "
      "amministratore dell'archivio");
  u.rispondi(QStringLiteral("OK"), negato);
  u.rispondi(QStringLiteral("OK"), negato);
  QTreeWidget* albero = f.TreeListPARCELLAZIONE;
  ASSERT_TRUE(u.clicca(albero->viewport(), albero->visualItemRect(albero->currentItem()).center()));
  ASSERT_TRUE(u.premi(Qt::Key_Down));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(albero->currentItem(), albero->topLevelItem(1));
  ASSERT_EQ(u.messaggi().size(), detti + 2) << messaggi();
  EXPECT_EQ(u.messaggi().at(detti), QStringLiteral("Informazione: ") + shared::TestoMessaggio(negato));
  EXPECT_EQ(f.foglioOspitato(), nullptr);
  // The accounting link on show.
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().mid(detti + 2),
            QStringList{QStringLiteral("Informazione: ") +
                        shared::TestoMessaggio(QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione "
                                                              "\"Contabilità\".\r\nRivolgersi all'utente amministratore "
                                                              "dell'archivio"))});
  EXPECT_EQ(f.foglioOspitato(), nullptr);
}

// The engagement wizard's two entries of the print menu: from the fee-note register it
// takes the focused note, from the subjects page no document; the agenda offers none.
TEST_P(PercorsoPagine, WizardIncaricoDallaPaginaAttiva) {
  shell::MainForm& f = programma->main();
  const QString kIncarico = QStringLiteral("Composizione incarico professionale");
  const QStringList voci{QStringLiteral("Procedura guidata incarico professionale ..."),
                         QStringLiteral("Procedura guidata incarico professionale (Superbonus 110%) ...")};
  QList<qint64> fatture;
  QList<bool> preventivi;
  const auto apri = [&](const QString& voce) {
    u.quandoAppare(
        [&] {
          auto* w = dynamic_cast<practices::TWizardIncaricoForm*>(u.finestra());
          fatture << (w ? w->idFattura() : -1);
          preventivi << (w && w->LabelPREVENTIVO && !w->LabelPREVENTIVO->text().isEmpty());
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Autocomposizione incarico professionale"));
    ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), kIncarico, voce}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  };
  // Note 1 (424,32) focused in the register.
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"))));
  for (const QString& voce : voci) ASSERT_NO_FATAL_FAILURE(apri(voce));
  // The subjects page hands over no document.
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  ASSERT_NO_FATAL_FAILURE(apri(voci.back()));
  // The wizard keeps the caller's note as its negative id; only the super-bonus entry
  // with a note names it as the estimate.
  EXPECT_EQ(fatture, (QList<qint64>{-1, -1, 0}));
  EXPECT_EQ(preventivi, (QList<bool>{false, true, false}));
  // The agenda, and the accounting page with documents of its own, have no engagement to offer.
  const auto nonOfferto = [&] {
    u.falliscoSuRifiuto(false);
    EXPECT_FALSE(u.menu({QStringLiteral("Stampe"), kIncarico, voci.front()}));
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("nessuna voce «Composizione incarico professionale»")))
        << u.ultimoRifiuto().toStdString();
    u.falliscoSuRifiuto(true);
  };
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }));
  nonOfferto();
  ASSERT_TRUE(mostra(QStringLiteral("Contabilità ordinaria"), QStringLiteral("Contabilità ordinaria")));
  nonOfferto();
}

// The toolbar's "Stampa" goes to the page on show: on the subjects page the main
// window prints the focused subject's card (and hands the file to the system); with
// the register on show the register prints its own list; the print menu's entry with
// a variant always goes to the hosted page.
TEST_P(PercorsoPagine, StampaInstradataAllaPaginaGiusta) {
  shell::MainForm& f = programma->main();
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  // The list opens on the first subject by surname: Abate Monica.
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), f.ToolBarMAIN));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << messaggi();
  EXPECT_EQ(QFileInfo(aperti.front()).fileName(), QStringLiteral("Scheda Abate Monica.PDF"));

  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  QStringList titoli;
  const auto chiudi = [&] {
    u.quandoAppare([&] {
      titoli << u.titolo();
      u.premi(Qt::Key_Escape);
    });
  };
  chiudi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), f.ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  chiudi();
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenco ritenute d'acconto ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(titoli, (QStringList{QStringLiteral("Stampa elenco parcelle e note di credito"),
                                 QStringLiteral("Stampa elenco ritenute d'acconto")}));
  EXPECT_EQ(aperti.size(), 1);
  // The numbered commands: none at 32, the engagement wizard at 47.
  EXPECT_EQ(f.ActionListMAIN->azione(32), nullptr);
  EXPECT_EQ(f.ActionListMAIN->azione(47)->objectName(), QStringLiteral("ActionWIZARDINCARICO"));
  shared::ImpostaApritoreUrl(nullptr);
}

// A fee note opened from its client's documents is hosted in the register's place,
// without the upper panel; opened again, even the same note gets an editor of its
// own, the first gone; the register shown after it is made anew, the editor gone.
TEST_P(PercorsoPagine, LEditorDellaParcellaNonSopravvive) {
  shell::MainForm& f = programma->main();
  const QString cognome = QStringLiteral("Cognome (o ragione sociale)");
  // Fabbri Elisabetta's note 1/2018 (424,32), from her card's documents.
  const auto apri = [&] {
    if (!u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))) ||
        !testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }))
      return false;
    QAbstractItemView* soggetti = u.griglia(cognome);
    if (!soggetti || !testsupport::attendiFinche([&] { return soggetti->model()->rowCount() > 0; }) ||
        !u.cliccaCella(soggetti, u.cella(soggetti, cognome, QStringLiteral("Fabbri"))) ||
        !u.clicca(QStringLiteral("Fatture e preventivi")))
      return false;
    QAbstractItemView* documenti = u.griglia(QStringLiteral("Totale doc."));
    return documenti && testsupport::attendiFinche([&] { return documenti->model()->rowCount() > 0; }) &&
           u.doppioClicCella(documenti, u.cella(documenti, QStringLiteral("Totale doc."), QStringLiteral("424,32"))) &&
           testsupport::attendiFinche([&] { return titolo() == QStringLiteral("Dettaglio parcella") && ospitata(); });
  };
  ASSERT_TRUE(apri()) << messaggi();
  EXPECT_EQ(f.PageControlNAVBAR->currentWidget(), f.foglioOspitato());
  EXPECT_FALSE(ospitata()->parametri().pannelloSuperiore);
  QPointer<shared::Pagina> editor = ospitata();
  u.fotografa(QStringLiteral("parcella-ospitata"));
  ASSERT_TRUE(apri()) << messaggi();
  EXPECT_FALSE(editor);
  editor = ospitata();
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  EXPECT_FALSE(editor);
  EXPECT_EQ(ospitata()->parametri().tipoDocumento, 1);
}

// The navigation's groups on a screen up to 768 pixels high: an area's group opened
// by its header closes the other areas' groups (not the subjects' or the activities');
// on a taller screen it closes none.
TEST_P(PercorsoPagine, GruppiCompressiSoloFinoA768Pixel) {
  shell::BarraNavigazione* barra = programma->main().NavBarMAIN;
  auto* contabilita = barra->gruppo(QStringLiteral("NavBarMAINGroupCONTABILITA"));
  // The practices' group stands for the other areas' (this product shows no charges' group).
  auto* pratiche = barra->gruppo(QStringLiteral("NavBarMAINGroupPRATICHE"));
  auto* soggetti = barra->gruppo(QStringLiteral("NavBarMAINGroupSOGGETTI"));
  auto* attivita = barra->gruppo(QStringLiteral("NavBarMAINGroupATTIVITA"));
  ASSERT_TRUE(contabilita && pratiche && soggetti && attivita);
  const auto apri = [&](shell::GruppoNavigazione* g) { return g->espanso() || u.clicca(g->intestazione()); };
  for (int altezza : {769, 768}) {
    SCOPED_TRACE(altezza);
    shell::ImpostaAltezzaSchermo(altezza);
    for (auto* g : {pratiche, soggetti, attivita}) ASSERT_TRUE(apri(g));
    // The accounting's group closed, then opened again by its header.
    if (contabilita->espanso()) {
      ASSERT_TRUE(u.clicca(contabilita->intestazione()));
    }
    ASSERT_FALSE(contabilita->espanso());
    EXPECT_TRUE(pratiche->espanso());  // closing one closes nothing else
    ASSERT_TRUE(u.clicca(contabilita->intestazione()));
    EXPECT_TRUE(contabilita->espanso());
    EXPECT_EQ(pratiche->espanso(), altezza > 768);
    EXPECT_TRUE(soggetti->espanso());
    EXPECT_TRUE(attivita->espanso());
  }
  u.fotografa(QStringLiteral("gruppi-compressi"));
  EXPECT_EQ(shell::GruppiDaComprimere(QStringLiteral("NavBarMAINGroupCONTABILITA"), true, 768).size(), 6);
  EXPECT_TRUE(shell::GruppiDaComprimere(QStringLiteral("NavBarMAINGroupCONTABILITA"), false, 768).isEmpty());
  EXPECT_TRUE(shell::GruppiDaComprimere(QStringLiteral("NavBarMAINGroupATTIVITA"), true, 600).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPagine);

}  // namespace
