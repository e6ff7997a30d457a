// A studio's first day on the demonstration archive, on both engines: the program
// starts as its body starts it, the user signs in on the login page and reaches
// every built area through the navigation bar, as a user clicks it.
#include "Programma.h"

#include "shared/moduli/Comandi.h"
#include "shared/dati/Date.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/Pagina.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "shell/MenuStrumenti.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "practices/form/PraticaForm.h"
#include "subjects/ricerca/PaginaRicerca.h"

#include <QAbstractItemModel>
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
using shared::RisponditoreMessaggi;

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
  std::string messaggi() const { return RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // A link of the navigation bar clicked with the mouse.
  void clicca(shell::MainForm& f, const char* link) {
    QToolButton* l = f.NavBarMAIN->link(QLatin1String(link));
    ASSERT_NE(l, nullptr) << link;
    ASSERT_TRUE(l->isVisible()) << link;
    Clicca(l);
  }
  bool ospitata(shell::MainForm& f, const QString& titolo) {
    return testsupport::attendiFinche([&] {
      return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == titolo &&
             f.PageControlNAVBAR->currentWidget() == f.foglioOspitato();
    });
  }
  static bool dentroLoSchermo(const QWidget* w) {
    return w->screen() && w->screen()->availableGeometry().contains(w->frameGeometry());
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

// Where the text of the practice number shows in the register's list.
QModelIndex cellaConTesto(const QAbstractItemModel* m, const QString& testo) {
  for (int r = 0; m && r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toString().contains(testo)) return m->index(r, c);
  return {};
}

}  // namespace

TEST_P(PrimoGiorno, DallAccessoATutteLeAree) {
  shell::MainForm& f = avvia();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  // The login page: the archive and its user are offered, nothing of the archive works yet.
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), archivio);
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("MARCO"));
  for (const char* c : {"btnTaglia", "btnCopia", "btnIncolla", "btnAppendi", "btnElimina", "btnDuplica", "btnStampa"})
    EXPECT_FALSE(f.comando(QLatin1String(c))->isEnabled()) << c;
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  Schermata(&f, QStringLiteral("primogiorno-login-") + motore());

  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  EXPECT_EQ(f.pannelliStato[1]->text().trimmed(), QStringLiteral("MARCO"));
  Schermata(&f, QStringLiteral("primogiorno-soggetti-") + motore());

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
  QTreeWidget* pratiche = f.TreeListPRATICHE;
  const QRect nodo = pratiche->visualItemRect(pratiche->topLevelItem(0));
  QTest::mouseClick(pratiche->viewport(), Qt::LeftButton, {}, nodo.center());
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro pratiche"))) << messaggi();
  auto* registro = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROPRATICHE"));
  ASSERT_NE(registro, nullptr);
  QModelIndex pratica;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    pratica = cellaConTesto(registro->model(), QStringLiteral("0002/2018"));
    return pratica.isValid();
  })) << "pratica 0002/2018 non trovata nel registro";
  Schermata(&f, QStringLiteral("primogiorno-registro-pratiche-") + motore());
  registro->scrollTo(pratica);
  const QPoint punto = registro->visualRect(pratica).center();
  QTest::mouseClick(registro->viewport(), Qt::LeftButton, {}, punto);
  QTest::mouseDClick(registro->viewport(), Qt::LeftButton, {}, punto);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
    return editor && editor->isVisible();
  })) << messaggi();
  Schermata(&f, QStringLiteral("primogiorno-pratica-0002-2018-") + motore());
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
  clicca(f, "NavBarMAINItemAGENDA");
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }));
  Schermata(&f, QStringLiteral("primogiorno-agenda-") + motore());

  // The accounting page of the archive's mode: one of the two links is on show.
  const bool primaNota = f.btnSelezionePrimaNota->isChecked();
  EXPECT_TRUE(f.btnSelezionePrimaNota->isVisible() && f.btnSelezioneContabilitaOrdinaria->isVisible());
  clicca(f, primaNota ? "NavBarMAINItemPRIMANOTA" : "NavBarMAINItemCONTABILITA");
  ASSERT_TRUE(ospitata(f, primaNota ? QStringLiteral("Prima nota") : QStringLiteral("Contabilità ordinaria"))) << messaggi();
  EXPECT_TRUE(barra->link(QLatin1String(primaNota ? "NavBarMAINItemCONTABILITA" : "NavBarMAINItemPRIMANOTA"))->isHidden());
  Schermata(&f, QStringLiteral("primogiorno-contabilita-") + motore());

  // A fee note of the register opened in its editor: the window still fits the screen.
  QTreeWidget* documenti = f.TreeListPARCELLAZIONE;
  QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {}, documenti->visualItemRect(documenti->topLevelItem(0)).center());
  ASSERT_TRUE(ospitata(f, QStringLiteral("Registro fatture"))) << messaggi();
  auto* fatture = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
  ASSERT_NE(fatture, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }));
  const QPoint prima = fatture->visualRect(fatture->model()->index(0, 1)).center();
  QTest::mouseClick(fatture->viewport(), Qt::LeftButton, {}, prima);
  QTest::mouseDClick(fatture->viewport(), Qt::LeftButton, {}, prima);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("ParcellaForm"));
    return editor && editor->isVisible();
  })) << messaggi();
  EXPECT_TRUE(dentroLoSchermo(&f)) << f.frameGeometry().width() << "x" << f.frameGeometry().height();
  Schermata(&f, QStringLiteral("primogiorno-parcella-") + motore());

  // The searches and the offices directory.
  clicca(f, "NavBarMAINItemRICERCHESOGGETTI");
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  Schermata(&f, QStringLiteral("primogiorno-ricerche-avanzate-") + motore());
  clicca(f, "NavBarMAINItemRICERCAIPERTESTUALE");
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::RicercaIpertestuale; }));
  Schermata(&f, QStringLiteral("primogiorno-ricerca-ipertestuale-") + motore());
  clicca(f, "NavBarMAINItemRUBRICAUFFICI");
  ASSERT_TRUE(ospitata(f, QStringLiteral("Rubrica uffici"))) << messaggi();
  Schermata(&f, QStringLiteral("primogiorno-rubrica-uffici-") + motore());
  EXPECT_TRUE(dentroLoSchermo(&f));

  // Signing out forgets the user and turns off what needs one.
  f.findChild<QAction*>(QStringLiteral("btnDisconnettiUtente"))->trigger();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0; }));
  EXPECT_TRUE(f.pannelliStato[1]->text().trimmed().isEmpty());
  EXPECT_TRUE(f.pannelliStato[2]->text().trimmed().isEmpty());
  for (const char* c : {"btnAppendi", "btnElimina", "btnStampa"}) EXPECT_FALSE(f.comando(QLatin1String(c))->isEnabled()) << c;
  EXPECT_FALSE(f.ButtonOPERAZIONI->isEnabled());
  EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("btnGestioneUtenti"))->isVisible());
  Schermata(&f, QStringLiteral("primogiorno-disconnesso-") + motore());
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
  shell::MainForm& f = avvia();
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  clicca(f, "NavBarMAINItemRICERCAIPERTESTUALE");
  auto* pagina = f.findChild<subjects::ricerca::PaginaRicerca*>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->isVisible(); }));
  QTest::keyClicks(pagina->ButtonEditRICERCAIPERTESTUALE, QStringLiteral("sartori"));
  QTest::keyClick(pagina->ButtonEditRICERCAIPERTESTUALE, Qt::Key_Return);
  QTextBrowser* resoconto = pagina->RichEditRICERCAIPERTESTUALE;
  const QString testo = resoconto->toPlainText();
  ASSERT_TRUE(testo.startsWith(QStringLiteral("- SARTORI Barbara,"))) << testo.toStdString();
  Schermata(&f, QStringLiteral("ricerca-sartori-") + motore());
  auto punto = [&](int carattere) { return puntoDelCarattere(resoconto, carattere); };
  QWidget* vista = resoconto->viewport();
  QTest::mouseMove(vista, punto(0));  // the dash before the title
  EXPECT_NE(vista->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(vista, punto(2 + 3));  // inside "SARTORI"
  EXPECT_EQ(vista->cursor().shape(), Qt::PointingHandCursor);
  const auto link = pagina->collegamentoIn(punto(2 + 3));
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->tipo, subjects::ricerca::TipoLink::Soggetto);

  // Another subject current, then the click.
  db::Table& soggetti = shared::MainForm()->TableSOGGETTI;
  soggetti.first();
  if (soggetti.value(QStringLiteral("CODICE")).toLongLong() == link->id) soggetti.next();
  ASSERT_NE(soggetti.value(QStringLiteral("CODICE")).toLongLong(), link->id);
  QTest::mouseClick(vista, Qt::LeftButton, {}, punto(2 + 3));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  EXPECT_EQ(soggetti.value(QStringLiteral("CODICE")).toLongLong(), link->id);
  EXPECT_EQ(soggetti.value(QStringLiteral("COGNOME_RAGSOC")).toString().trimmed(), QStringLiteral("Sartori"));
  EXPECT_EQ(soggetti.value(QStringLiteral("NOME")).toString().trimmed(), QStringLiteral("Barbara"));
  Schermata(&f, QStringLiteral("ricerca-sartori-scheda-") + motore());
}

// A register entry's title opens it in its editor; a practice's title opens the practice.
TEST_P(PrimoGiorno, IlTitoloDellaRicercaApreVoceEPratica) {
  shell::MainForm& f = avvia();
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  clicca(f, "NavBarMAINItemRICERCAIPERTESTUALE");
  auto* pagina = f.findChild<subjects::ricerca::PaginaRicerca*>();
  ASSERT_NE(pagina, nullptr);
  QTextBrowser* resoconto = pagina->RichEditRICERCAIPERTESTUALE;
  // Searches the words with the box's button, then clicks inside the title that
  // follows "- " + `titolo`.
  auto* cerca = pagina->findChild<QToolButton*>(QStringLiteral("ButtonRICERCAIPERTESTUALE"));
  ASSERT_NE(cerca, nullptr);
  auto cercaEClicca = [&](const char* parole, const QString& titolo) {
    clicca(f, "NavBarMAINItemRICERCAIPERTESTUALE");
    pagina->ButtonEditRICERCAIPERTESTUALE->clear();
    QTest::keyClicks(pagina->ButtonEditRICERCAIPERTESTUALE, QLatin1String(parole));
    Clicca(cerca);
    const qsizetype i = resoconto->toPlainText().indexOf(QStringLiteral("- ") + titolo);
    if (i < 0) return false;
    QTest::mouseClick(resoconto->viewport(), Qt::LeftButton, {}, puntoDelCarattere(resoconto, int(i) + 3));
    return true;
  };

  // The demo's entry 2, a meeting of no subject.
  QString titoloEditor, testoEditor;
  testsupport::quandoAperto([&](QDialog* d) {
    titoloEditor = d->windowTitle();
    for (auto* t : d->findChildren<QPlainTextEdit*>())
      if (!t->toPlainText().isEmpty()) testoEditor = t->toPlainText();
    Schermata(d, QStringLiteral("ricerca-voce-registro-") + motore());
    d->reject();
  });
  ASSERT_TRUE(cercaEClicca("colloquio", QStringLiteral("ID: 2"))) << resoconto->toPlainText().toStdString();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !titoloEditor.isEmpty(); })) << messaggi();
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
  Schermata(&f, QStringLiteral("ricerca-pratica-") + motore());
}

// A user who may only look at the subjects and has no right to the offices directory.
TEST_P(PrimoGiorno, LUtenteSenzaDirittiVedeIlDiniego) {
  QString e;
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                               {QStringLiteral("1101111111111111"), QStringLiteral("MARCO")}, &e))
      << e.toStdString();
  shell::MainForm& f = avvia();
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  auto* griglia = f.findChild<QTableView*>(QStringLiteral("GridSOGGETTIDBTableView1"));
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() > 0; }));
  griglia->setFocus();
  f.UpdateItems();
  // Viewing only: the record commands are off, not silently inert.
  for (const char* c : {"btnAppendi", "btnElimina", "btnDuplica"}) EXPECT_FALSE(f.comando(QLatin1String(c))->isEnabled()) << c;
  RisponditoreMessaggi::azzera();
  const int prima = f.PageControlNAVBAR->currentIndex();
  clicca(f, "NavBarMAINItemRUBRICAUFFICI");
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(
      QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione \"Rubrica uffici\".\r\nRivolgersi "
                     "all'utente amministratore dell'archivio")))
      << messaggi();
  EXPECT_EQ(f.PageControlNAVBAR->currentIndex(), prima);
  Schermata(&f, QStringLiteral("primogiorno-diniego-") + motore());
}

// Every entry of the menus and the toolbar reads Italian, and no caption is made out
// of an object name; an entry on show and enabled has something behind it.
TEST_P(PrimoGiorno, MenuInItaliano) {
  shell::MainForm& f = avvia();
  ASSERT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
  const QRegularExpression inglese(QStringLiteral("\\b(Help|Item|Control|container|Print|File name|Sub)\\b"));
  const QRegularExpression nomeOggetto(QStringLiteral("^(btn|Action|BarSubItem|BarControl|MenuItem)|[a-z][A-Z]{3,}|[A-Z]{6,}"));
  QStringList errate;
  std::function<void(QMenu*, const QString&)> visita = [&](QMenu* menu, const QString& percorso) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString testo = a->text().remove(QLatin1Char('&'));
      const QString dove = percorso + QStringLiteral(" > ") + testo;
      if (testo.trimmed().isEmpty() || inglese.match(testo).hasMatch() ||
          (nomeOggetto.match(testo).hasMatch() && !testo.contains(QStringLiteral("I.V.A.")) &&
           !testo.contains(QStringLiteral("ISTAT")) && !testo.contains(QStringLiteral("DOCFA")) &&
           !testo.contains(QStringLiteral("DOCTE")) && !testo.contains(QStringLiteral("PDF")) &&
           !testo.contains(QStringLiteral("ISA")) && !testo.contains(QStringLiteral("FAQ")) &&
           !testo.contains(QStringLiteral("ASL")) && !testo.contains(QStringLiteral("SMTP")) &&
           !testo.contains(QStringLiteral("TASI")) && !testo.contains(QStringLiteral("KO.P.R."))) ||
          (!a->objectName().isEmpty() && testo.contains(a->objectName(), Qt::CaseInsensitive)))
        errate << dove + QStringLiteral(" [") + a->objectName() + QLatin1Char(']');
      if (a->menu()) visita(a->menu(), dove);
    }
  };
  for (QAction* m : f.menuBar()->actions())
    if (m->menu()) visita(m->menu(), m->text().remove(QLatin1Char('&')));
  for (QAction* a : f.ToolBarMAIN->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    // A button of its own (the operations and the timer) carries its caption itself.
    const auto* w = qobject_cast<const QToolButton*>(f.ToolBarMAIN->widgetForAction(a));
    const QString testo = w && a->text().isEmpty() ? w->text() : a->text();
    if (testo.trimmed().isEmpty()) errate << QStringLiteral("barra: ") + a->objectName();
  }
  EXPECT_TRUE(errate.isEmpty()) << errate.join(QLatin1Char('\n')).toStdString();
  // An enabled command that sends a number to the subjects page reaches a handler.
  for (const shared::PulsanteComando& p : shared::PulsantiComando()) {
    QAction* a = f.comando(p.nome);
    if (!a || !a->isVisible() || !a->isEnabled() || p.comando.variante != 0) continue;
    // A button the tools menu took over reaches the routine registered for its entry.
    EXPECT_TRUE(f.ActionListMAIN->servita(p.comando.numero) || shell::VoceRegistrata(p.nome)) << p.nome.toStdString();
  }
  // "?" > help without a help file says so and names the file looked for.
  RisponditoreMessaggi::azzera();
  f.findChild<QAction*>(QStringLiteral("btnHelp"))->trigger();
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("La guida in linea non è installata: manca il file ")));
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).contains(inst.percorso(QStringLiteral("programma/QUORLEN.CHM"))))
      << messaggi();
  // The tables built and reachable, such as the chart of accounts, are there.
  QAction* piano = f.findChild<QAction*>(QStringLiteral("btnPianoDeiConti"));
  ASSERT_NE(piano, nullptr);
  EXPECT_TRUE(piano->isVisible() && piano->isEnabled());
}

QUORLEN_SU_OGNI_MOTORE(PrimoGiorno);
