// A studio's first day on the demonstration archive, on both engines, through the user
// driver only: the program starts as its body starts it, the user signs in on the login
// page and reaches every built area through the navigation bar, as a user clicks it,
// on real message boxes.
#include "Programma.h"
#include "digitazione/AccessoConDiritti.h"

#include "shared/moduli/Comandi.h"
#include "shared/dati/Date.h"
#include "platform/db/Table.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/Pagina.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "shell/MenuStrumenti.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "practices/form/PraticaForm.h"
#include "subjects/ricerca/PaginaRicerca.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PrimoGiorno : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The demonstration studio works in 2018.
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  shell::MainForm& avvia() {
    programma = Avvia();
    return programma->main();
  }
  // Started and signed in; the navigation bar is where its links are clicked.
  shell::MainForm& accedi() {
    shell::MainForm& f = avvia();
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
    return f;
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  void foto(const char* passo) { u.fotografa(QLatin1String(passo)); }
  // A link of the navigation bar clicked by its caption.
  bool link(const char* didascalia) { return u.clicca(QString::fromUtf8(didascalia), navigazione); }
  bool ospitata(shell::MainForm& f, const QString& titolo) {
    return testsupport::attendiFinche([&] {
      return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == titolo &&
             f.PageControlNAVBAR->currentWidget() == f.foglioOspitato();
    });
  }
  // Commands a person cannot use: not on show, or disabled.
  ::testing::AssertionResult spenti(std::initializer_list<const char*> didascalie) {
    u.falliscoSuRifiuto(false);
    QStringList attivi;
    for (const char* c : didascalie)
      if (QAbstractButton* b = u.pulsante(QString::fromUtf8(c)); b && b->isEnabled()) attivi << QString::fromUtf8(c);
    u.falliscoSuRifiuto(true);
    if (attivi.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "attivi: " << attivi.join(QStringLiteral(", ")).toStdString();
  }
  static bool dentroLoSchermo(const QWidget* w) {
    return w->screen() && w->screen()->availableGeometry().contains(w->frameGeometry());
  }
  // The text an input found by its label shows (the label may name a row holding it).
  static QString testo(QWidget* campo) {
    if (!campo) return {};
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    if (auto* c = campo->findChild<QComboBox*>()) return c->currentText();
    if (auto* e = campo->findChild<QLineEdit*>()) return e->text();
    return {};
  }

  // Message boxes are real: a person answers them.
  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QWidget* navigazione = nullptr;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(PrimoGiorno, DallAccessoATutteLeAree) {
  shell::MainForm& f = avvia();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  // The login page: the archive and its user are offered, nothing of the archive works yet.
  EXPECT_EQ(testo(u.campo(QStringLiteral("Archivio:"))), archivio);
  EXPECT_EQ(testo(u.campo(QStringLiteral("Utente:"))), QStringLiteral("MARCO"));
  EXPECT_TRUE(spenti({"Taglia", "Copia", "Incolla", "Appendi", "Elimina", "Duplica", "Stampa"}));
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  foto("login");

  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
  ASSERT_NE(navigazione, nullptr);
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  EXPECT_EQ(f.pannelliStato[1]->text().trimmed(), QStringLiteral("MARCO"));
  foto("soggetti");

  // Every built area has its place in the bar; the areas not built yet have none.
  shell::BarraNavigazione* barra = f.NavBarMAIN;
  for (const char* g : {"NavBarMAINGroupSOGGETTI", "NavBarMAINGroupATTIVITA", "NavBarMAINGroupPRATICHE",
                        "NavBarMAINGroupPARCELLAZIONE", "NavBarMAINGroupCONTABILITA", "NavBarMAINGroupREPERTORIO"})
    EXPECT_TRUE(barra->gruppo(QLatin1String(g))->isVisible()) << g;
  for (const char* g : {"NavBarMAINGroupMODULISTICA", "NavBarMAINGroupONERI",
                        "NavBarMAINGroupIMPOSTE"})
    EXPECT_FALSE(barra->gruppo(QLatin1String(g))->isVisible()) << g;
  for (const char* l : {"NavBarMAINItemGESTIONERISORSE", "NavBarMAINItemPROTOCOLLI", "NavBarMAINItemPOSTA"})
    EXPECT_FALSE(barra->link(QLatin1String(l))->isHidden()) << l;

  // The practice register from the practices' tree, and practice 0002/2018 from its list.
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), navigazione));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro pratiche"))) << messaggi();
  const QString kArchivio = QStringLiteral("Codice archivio");
  QAbstractItemView* registro = u.griglia(kArchivio);
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }))
      << "il registro delle pratiche è vuoto";
  foto("registro-pratiche");
  ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, kArchivio, QStringLiteral("0002/2018"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return editor && editor->isVisible();
  })) << messaggi();
  foto("pratica-0002-2018");
  // A field the user cannot change looks it, whichever form it is on.
  QWidget* fisso = nullptr;
  for (QWidget* e : f.findChildren<QWidget*>()) {
    const bool sola = (qobject_cast<QLineEdit*>(e) && qobject_cast<QLineEdit*>(e)->isReadOnly()) ||
                      (qobject_cast<QPlainTextEdit*>(e) && qobject_cast<QPlainTextEdit*>(e)->isReadOnly()) ||
                      (qobject_cast<QTextEdit*>(e) && qobject_cast<QTextEdit*>(e)->isReadOnly());
    if (sola && e->isVisible()) fisso = e;
  }
  ASSERT_NE(fisso, nullptr);
  EXPECT_EQ(fisso->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window))
      << fisso->objectName().toStdString();

  // The agenda.
  ASSERT_TRUE(link("Agenda"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }));
  foto("agenda");

  // The accounting page of the archive's mode: one of the two links is on show.
  const bool primaNota = f.btnSelezionePrimaNota->isChecked();
  EXPECT_TRUE(f.btnSelezionePrimaNota->isVisible() && f.btnSelezioneContabilitaOrdinaria->isVisible());
  ASSERT_TRUE(link(primaNota ? "Prima nota" : "Contabilità ordinaria"));
  ASSERT_TRUE(ospitata(f, primaNota ? QStringLiteral("Prima nota") : QStringLiteral("Contabilità ordinaria"))) << messaggi();
  EXPECT_TRUE(barra->link(QLatin1String(primaNota ? "NavBarMAINItemCONTABILITA" : "NavBarMAINItemPRIMANOTA"))->isHidden());
  foto("contabilita");

  // A fee note of the register opened in its editor: the window still fits the screen.
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle"), navigazione));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro fatture"))) << messaggi();
  QAbstractItemView* fatture = u.griglia(QStringLiteral("Intestazione"));
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(fatture, fatture->model()->index(0, 1)));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  foto("parcella");

  // The searches and the offices directory.
  ASSERT_TRUE(link("Ricerche avanzate"));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  foto("ricerche-avanzate");
  ASSERT_TRUE(link("Ricerca ipertestuale"));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::RicercaIpertestuale; }));
  foto("ricerca-ipertestuale");
  ASSERT_TRUE(link("Rubrica uffici"));
  ASSERT_TRUE(ospitata(f, QStringLiteral("Rubrica uffici"))) << messaggi();
  foto("rubrica-uffici");
  EXPECT_TRUE(dentroLoSchermo(&f));

  // Signing out forgets the user and turns off what needs one.
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Disconnetti utente")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0; }));
  EXPECT_TRUE(f.pannelliStato[1]->text().trimmed().isEmpty());
  EXPECT_TRUE(f.pannelliStato[2]->text().trimmed().isEmpty());
  EXPECT_TRUE(spenti({"Appendi", "Elimina", "Stampa", "Operazioni"}));
  // The users' administration is no longer among the File menu's entries.
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}));
  EXPECT_TRUE(u.ultimoRifiuto().startsWith(QStringLiteral("nessuna voce «Gestione utenti ...»"))) << u.ultimoRifiuto().toStdString();
  u.falliscoSuRifiuto(true);
  foto("disconnesso");
}

// A point of the report's viewport inside the character at a place of its plain text.
static QPoint puntoDelCarattere(QTextBrowser* resoconto, int carattere) {
  QTextCursor c(resoconto->document());
  c.setPosition(carattere);
  const QRect r = resoconto->cursorRect(c);
  return QPoint(r.left() + 2, r.center().y());
}

// The hypertext search from its link: the pointer is a hand over a title only, and a
// click on a subject's title brings the subjects list forward on that subject.
TEST_P(PrimoGiorno, IlTitoloDellaRicercaPortaAlSoggetto) {
  shell::MainForm& f = accedi();
  // Another subject current: a row of the list clicked.
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return elenco->model() && elenco->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Zito"))));
  // The link puts the cursor in the search field.
  ASSERT_TRUE(link("Ricerca ipertestuale"));
  auto* pagina = f.findChild<subjects::ricerca::PaginaRicerca*>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->isVisible(); }));
  ASSERT_TRUE(u.scrivi(QStringLiteral("sartori")));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  QTextBrowser* resoconto = pagina->RichEditRICERCAIPERTESTUALE;
  const QString risultato = resoconto->toPlainText();
  ASSERT_TRUE(risultato.startsWith(QStringLiteral("- SARTORI Barbara,"))) << risultato.toStdString();
  foto("ricerca-sartori");
  auto punto = [&](int carattere) { return puntoDelCarattere(resoconto, carattere); };
  QWidget* vista = resoconto->viewport();
  QTest::mouseMove(vista, punto(0));  // the dash before the title
  EXPECT_NE(vista->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(vista, punto(2 + 3));  // inside "SARTORI"
  EXPECT_EQ(vista->cursor().shape(), Qt::PointingHandCursor);
  const auto collegamento = pagina->collegamentoIn(punto(2 + 3));
  ASSERT_TRUE(collegamento.has_value());
  EXPECT_EQ(collegamento->tipo, subjects::ricerca::TipoLink::Soggetto);

  db::Table& soggetti = shared::MainForm()->TableSOGGETTI;
  ASSERT_NE(soggetti.value(QStringLiteral("CODICE")).toLongLong(), collegamento->id);
  ASSERT_TRUE(u.clicca(vista, punto(2 + 3)));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  EXPECT_EQ(soggetti.value(QStringLiteral("CODICE")).toLongLong(), collegamento->id);
  EXPECT_EQ(soggetti.value(QStringLiteral("COGNOME_RAGSOC")).toString().trimmed(), QStringLiteral("Sartori"));
  EXPECT_EQ(soggetti.value(QStringLiteral("NOME")).toString().trimmed(), QStringLiteral("Barbara"));
  // The card shows it.
  EXPECT_EQ(testo(u.campo(QStringLiteral("Cognome:"))), QStringLiteral("Sartori"));
  foto("ricerca-sartori-scheda");
}

// A register entry's title opens it in its editor; a practice's title opens the practice.
TEST_P(PrimoGiorno, IlTitoloDellaRicercaApreVoceEPratica) {
  shell::MainForm& f = accedi();
  ASSERT_TRUE(link("Ricerca ipertestuale"));
  auto* pagina = f.findChild<subjects::ricerca::PaginaRicerca*>();
  ASSERT_NE(pagina, nullptr);
  QTextBrowser* resoconto = pagina->RichEditRICERCAIPERTESTUALE;
  // Searches the words with the box's button, then clicks inside the title that
  // follows "- " + `titolo`. The link selects the field's text: the words typed replace it.
  auto cercaEClicca = [&](const char* parole, const QString& titolo) {
    if (!link("Ricerca ipertestuale") || !u.scrivi(QLatin1String(parole)) || !u.clicca(QStringLiteral("Avvia la ricerca")))
      return false;
    const qsizetype i = resoconto->toPlainText().indexOf(QStringLiteral("- ") + titolo);
    if (i < 0) return false;
    return u.clicca(resoconto->viewport(), puntoDelCarattere(resoconto, int(i) + 3));
  };

  // The demo's entry 2, a meeting of no subject.
  QString titoloEditor, testoEditor;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    titoloEditor = u.titolo();
    for (auto* t : d->findChildren<QPlainTextEdit*>())
      if (!t->toPlainText().isEmpty()) testoEditor = t->toPlainText();
    foto("ricerca-voce-registro");
    u.clicca(QStringLiteral("Chiudi"));
  });
  ASSERT_TRUE(cercaEClicca("colloquio", QStringLiteral("ID: 2"))) << resoconto->toPlainText().toStdString();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(titoloEditor, QStringLiteral("Dettaglio registro"));
  EXPECT_EQ(testoEditor, QStringLiteral("Colloquio per fare punto della situazione su andamento pratica"));

  // The practice 0003/2018, "Sanatoria opere interne".
  ASSERT_TRUE(cercaEClicca("sanatoria", QStringLiteral("[0003/2018]"))) << resoconto->toPlainText().toStdString();
  // The practice opens in its editor on the page of practices.
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* p = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
    return p && p->isVisible() && f.PageControlNAVBAR->currentWidget() == f.foglioOspitato();
  })) << messaggi();
  auto* editor = f.foglioOspitato()->findChild<practices::TPraticaForm*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->nIDPratica(), 4);
  EXPECT_EQ(editor->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString(), QStringLiteral("0003/2018"));
  foto("ricerca-pratica");
}

// A user who may only look at the subjects and has no right to the offices directory,
// made by the administrator in "Gestione utenti ..." and signed in with its password.
TEST_P(PrimoGiorno, LUtenteSenzaDirittiVedeIlDiniego) {
  shell::MainForm& f = accedi();
  ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("LUCIA"),
                                      {{shared::FunzioneElencoSoggetti, true, false, false},
                                       {shared::FunzioneRubricaUffici, false, false, false}}))
      << messaggi();
  QAbstractItemView* griglia = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.clicca(griglia->viewport()));
  // Viewing only: the record commands are off, not silently inert.
  EXPECT_TRUE(spenti({"Appendi", "Elimina", "Duplica"}));
  const int prima = f.PageControlNAVBAR->currentIndex();
  u.rispondi(QStringLiteral("OK"),
             QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione \"Rubrica uffici\".\r\nRivolgersi "
                            "all'utente amministratore dell'archivio"));
  ASSERT_TRUE(link("Rubrica uffici"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f.PageControlNAVBAR->currentIndex(), prima);
  foto("diniego");
}

// Every entry of the menus and the toolbar reads Italian, and no caption is made out
// of an object name; every entry on show and enabled, opened as a person opens it,
// shows something: a window, a message, another page, a file or address handed to the
// desktop, or the clipboard filled.
TEST_P(PrimoGiorno, MenuInItaliano) {
  shell::MainForm& f = accedi();
  const QRegularExpression inglese(QStringLiteral("\\b(Help|Item|Control|container|Print|File name|Sub)\\b"));
  const QRegularExpression nomeOggetto(QStringLiteral("^(btn|Action|BarSubItem|BarControl|MenuItem)|[a-z][A-Z]{3,}|[A-Z]{6,}"));
  QStringList errate;
  // The entries to open: their captions from the menu bar down.
  QList<QStringList> voci;
  std::function<void(QMenu*, const QStringList&)> visita = [&](QMenu* menu, const QStringList& percorso) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString testo = a->text().remove(QLatin1Char('&'));
      const QString dove = percorso.join(QStringLiteral(" > ")) + QStringLiteral(" > ") + testo;
      if (testo.trimmed().isEmpty() || inglese.match(testo).hasMatch() ||
          (nomeOggetto.match(testo).hasMatch() && !testo.contains(QStringLiteral("I.V.A.")) &&
           !testo.contains(QStringLiteral("ISTAT")) && !testo.contains(QStringLiteral("DOCFA")) &&
           !testo.contains(QStringLiteral("DOCTE")) && !testo.contains(QStringLiteral("PDF")) &&
           !testo.contains(QStringLiteral("ISA")) && !testo.contains(QStringLiteral("FAQ")) &&
           !testo.contains(QStringLiteral("ASL")) && !testo.contains(QStringLiteral("SMTP")) &&
           !testo.contains(QStringLiteral("TASI")) && !testo.contains(QStringLiteral("KO.P.R."))) ||
          (!a->objectName().isEmpty() && testo.contains(a->objectName(), Qt::CaseInsensitive)))
        errate << dove + QStringLiteral(" [") + a->objectName() + QLatin1Char(']');
      // The two exclusive entries of the accounting mode show it by their check mark.
      if (a->menu())
        visita(a->menu(), percorso + QStringList{a->text()});
      else if (a->isEnabled() && !a->isCheckable())
        voci << percorso + QStringList{a->text()};
    }
  };
  for (QAction* m : f.menuBar()->actions())
    if (m->menu() && m->isVisible()) visita(m->menu(), {m->text()});
  for (QAction* a : f.ToolBarMAIN->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    // A button of its own (the operations and the timer) carries its caption itself.
    const auto* w = qobject_cast<const QToolButton*>(f.ToolBarMAIN->widgetForAction(a));
    const QString testo = w && a->text().isEmpty() ? w->text() : a->text();
    if (testo.trimmed().isEmpty()) errate << QStringLiteral("barra: ") + a->objectName();
  }
  EXPECT_TRUE(errate.isEmpty()) << errate.join(QLatin1Char('\n')).toStdString();
  // Each entry is opened from the subjects list with a subject chosen, as a person starts.
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return elenco->model() && elenco->model()->rowCount() > 0; }));
  const auto scegliSoggetto = [&] {
    return link("Anagrafica clienti") &&
           u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Zito")));
  };

  // Entries that end what the walk needs, each seen by a test of its own: signing out and
  // the maintenance of the whole archive (which closes it).
  const QList<QStringList> altrove{{QStringLiteral("File"), QStringLiteral("Disconnetti utente")},
                                   {QStringLiteral("File"), QStringLiteral("Compatta archivio")},
                                   {QStringLiteral("File"), QStringLiteral("Verifica e ripara archivio")}};
  QStringList aperti;  // what the desktop was asked to open
  shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
    aperti << indirizzo.toString();
    return true;
  });
  bool appunti = false;
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &f, [&appunti] { appunti = true; });
  QStringList niente;
  QStringList viste;  // "entry: what showed"
  // A window that showed is looked at, then left as a person leaves it: a question of the
  // entry itself answered no, one that comes up while leaving a window answered yes, a
  // window closed with Esc or from its title bar.
  int finestre = 0;
  std::function<void()> congeda = [&] {
    QWidget* w = u.finestra();
    const bool prima = finestre++ == 0;
    viste.last() += QStringLiteral(" «") + u.titolo() + QStringLiteral("»");
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      viste.last() += QStringLiteral(": ") + box->text().left(60);
      const QStringList ordine = prima ? QStringList{QStringLiteral("No"), QStringLiteral("Annulla"), QStringLiteral("OK"), QStringLiteral("Chiudi")}
                                       : QStringList{QStringLiteral("Sì"), QStringLiteral("OK"), QStringLiteral("Chiudi"), QStringLiteral("No")};
      for (const QString& c : ordine)
        for (QAbstractButton* b : box->buttons())
          if (Utente::pulito(b->text()) == c) {
            u.clicca(b);
            return;
          }
    }
    QPointer<QWidget> guardia(w);
    u.premi(Qt::Key_Escape);
    if (guardia && guardia->isVisible()) u.chiudi(guardia);
  };
  const auto apri = [&](const QString& dove, const std::function<bool()>& azione) {
    const int pagina = f.PageControlNAVBAR->currentIndex();
    const QString ospitata = f.foglioOspitato() ? f.foglioOspitato()->windowTitle() : QString();
    QList<QWidget*> primaFinestre;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) primaFinestre << w;
    aperti.clear();
    appunti = false;
    finestre = 0;
    viste << dove;
    for (int i = 0; i < 4; ++i) u.quandoAppare(congeda);
    if (!azione()) return;
    testsupport::attendiFinche([] { return false; }, 100);
    u.lasciaAttese();
    QString cosa;
    // Closing one window may free others: each is looked at while it still exists.
    QList<QPointer<QWidget>> nuove;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !primaFinestre.contains(w) && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
        nuove << QPointer<QWidget>(w);
    for (const QPointer<QWidget>& w : nuove)
      if (w && w->isVisible()) {
        cosa = QStringLiteral("finestra «") + w->windowTitle() + QStringLiteral("»");
        u.chiudi(w);
      }
    if (finestre > 0) cosa = QStringLiteral("finestra modale");
    else if (f.PageControlNAVBAR->currentIndex() != pagina ||
             (f.foglioOspitato() ? f.foglioOspitato()->windowTitle() : QString()) != ospitata)
      cosa = QStringLiteral("pagina");
    else if (!aperti.isEmpty()) cosa = aperti.join(QLatin1Char(' '));
    else if (appunti) cosa = QStringLiteral("appunti");
    if (cosa.isEmpty()) niente << dove;
    else viste.last() += QStringLiteral(" -> ") + cosa;
  };
  for (const QStringList& voce : voci) {
    QStringList didascalie;
    for (const QString& v : voce) didascalie << Utente::pulito(v);
    if (altrove.contains(didascalie)) continue;
    ASSERT_TRUE(scegliSoggetto()) << "dopo " << viste.value(viste.size() - 1).toStdString();
    apri(didascalie.join(QStringLiteral(" > ")), [&] { return u.menu(voce); });
  }
  // The toolbar's commands of the subjects page; the accounting mode's two buttons change
  // the archive, the operations and timer buttons only open a menu.
  ASSERT_TRUE(scegliSoggetto());
  foto("barra-soggetti");
  QStringList pulsanti;
  for (QAction* a : f.ToolBarMAIN->actions())
    if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->text().isEmpty() && !a->isCheckable() && !a->menu())
      pulsanti << a->text();
  for (const QString& p : pulsanti) {
    if (!scegliSoggetto()) break;
    apri(QStringLiteral("barra > ") + Utente::pulito(p), [&] { return u.clicca(p); });
  }
  shared::ImpostaApritoreUrl({});
  EXPECT_TRUE(niente.isEmpty()) << "non mostrano nulla:\n" << niente.join(QLatin1Char('\n')).toStdString()
                                << "\n\nmostrano:\n" << viste.join(QLatin1Char('\n')).toStdString();

  // "?" > help without a help file says so and names the file looked for.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La guida in linea non è installata: manca il file "));
  ASSERT_TRUE(u.menu({QStringLiteral("?"), QStringLiteral("Guida in linea ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_FALSE(u.messaggi().isEmpty());
  EXPECT_TRUE(u.messaggi().last().contains(QDir::toNativeSeparators(inst.percorso(QStringLiteral("programma/QUORLEN.CHM")))))
      << messaggi();
  // The tables built and reachable, such as the chart of accounts, are there.
  EXPECT_TRUE(viste.filter(QStringLiteral("File > Tabelle > Contabilità > Contabilità ordinaria > Piano dei conti ... «Piano dei conti»"))
                  .size() == 1)
      << viste.join(QLatin1Char('\n')).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PrimoGiorno);
