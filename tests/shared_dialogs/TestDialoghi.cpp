/*
 * Drives the shared dialogs as a user would and checks both what they return and what they leave
 * in the database. The routines under test block until their dialog closes, so every interaction
 * is armed first with quandoAperto, whose timer fires inside the dialog's own event loop; the
 * routine is called right after. One arming serves one dialog. The first tests need no archive,
 * those on DialoghiArchivio use the per-engine fixture, and those on SceltaDatabase work with
 * settings of their own and, for the listing, a real PostgreSQL server.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/moduli/EditorData.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dialoghi/SelezioneConto.h"
#include "shared/dialoghi/SelezioneDataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace shared;

namespace {

// Acts on the next modal dialog once it is shown (the routine under test runs it).
void quandoAperto(std::function<void(QDialog*)> azione) {
  // Allocated on the heap because this function returns before the dialog exists; the timer
  // deletes itself once it has found one.
  auto* t = new QTimer;
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [t, azione] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Ticks that come before the dialog is on screen are ignored, and the next one tries again 10
    // ms later.
    if (!d || !d->isVisible()) return;
    // The timer must stop before qWait, which runs the event loop: a timer still running would
    // fire again in there and perform the action twice.
    t->stop();
    t->deleteLater();
    QTest::qWait(20);  // let the dialog lay itself out
    azione(d);
    // A dialog the action did not close must not hold the test up.
    QPointer<QDialog> aperto(d);
    // The three seconds start when the action has returned. Rejecting the dialog lets the blocked
    // routine return, so the test fails with a message instead of hanging. The QPointer turns null
    // if the dialog is destroyed first, which is the normal case.
    QTimer::singleShot(3000, [aperto] {
      if (!aperto || !aperto->isVisible()) return;
      ADD_FAILURE() << "la finestra " << aperto->objectName().toStdString() << " è rimasta aperta";
      aperto->reject();
    });
  });
  t->start();
}

template <typename T>
T* trova(QDialog* d, const char* nome) {
  // The search goes by objectName through all nested children. EXPECT is used because a fatal
  // ASSERT needs a function returning void, and this one returns the widget.
  T* w = d->findChild<T*>(QString::fromLatin1(nome));
  EXPECT_NE(w, nullptr) << nome;
  return w;
}

// The selection routine answers with a zero-based position in this list: Uno is 0, Due is 1, Tre
// is 2.
const QStringList kElenco{QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")};

TEST(Dialoghi, SceltaDaElenco) {
  // With false as last argument the choice is shown in the list box and the combo stays hidden;
  // with true it is the other way round. "Due" is preselected, so OK straight away answers 1.
  quandoAperto([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tipo"));
    auto* lista = trova<QListWidget>(d, "ListBoxELENCO");
    EXPECT_EQ(lista->currentRow(), 1);
    EXPECT_TRUE(trova<QComboBox>(d, "ComboBoxELENCO")->isHidden());
    trova<QPushButton>(d, "ButtonOK")->click();
  });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QStringLiteral("Due"), false), 1);

  // A text to preselect that is not in the list: nothing chosen, OK answers -1.
  quandoAperto([](QDialog* d) { trova<QPushButton>(d, "ButtonOK")->click(); });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QStringLiteral("Quattro"), false), -1);
  quandoAperto([](QDialog* d) { trova<QPushButton>(d, "ButtonOK")->click(); });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QStringLiteral("Quattro"), true), -1);

  // An empty text to preselect is not treated like an unknown one: the combo starts on its first
  // entry, where "Quattro" gave -1. Moving to index 2 and accepting returns 2.
  quandoAperto([](QDialog* d) {
    auto* combo = trova<QComboBox>(d, "ComboBoxELENCO");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(trova<QListWidget>(d, "ListBoxELENCO")->isHidden());
    combo->setCurrentIndex(2);
    trova<QPushButton>(d, "ButtonOK")->click();
  });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QString(), true), 2);

  quandoAperto([](QDialog* d) {
    auto* lista = trova<QListWidget>(d, "ListBoxELENCO");
    // The item's rectangle is in viewport coordinates, and the viewport is the widget that
    // receives the mouse in an item view, so the events are sent there. The double click alone
    // must accept the dialog, as OK is not pressed.
    const QPoint tre = lista->visualItemRect(lista->item(2)).center();
    QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, tre);  // a double click starts with a press
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, tre);
  });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QString(), false), 2);

  // "Uno" would answer 0, so -1 shows that Cancel drops the preselected entry.
  quandoAperto([](QDialog* d) { trova<QPushButton>(d, "ButtonANNULLA")->click(); });
  EXPECT_EQ(EseguiStringListSelection(kElenco, QStringLiteral("Tipo"), QStringLiteral("Uno"), false), -1);
}

TEST(Dialoghi, EditorDiTesto) {
  // The last argument makes the text editable. With false there is no OK to press, the memo is
  // read-only and the original text comes back.
  quandoAperto([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Note"));
    EXPECT_TRUE(trova<QPushButton>(d, "ButtonOK")->isHidden());
    EXPECT_TRUE(trova<QPlainTextEdit>(d, "MemoTESTO")->isReadOnly());
    trova<QPushButton>(d, "ButtonCHIUDI")->click();
  });
  EXPECT_EQ(EseguiRovivEditor(QStringLiteral("Note"), QStringLiteral("testo"), false), QStringLiteral("testo"));

  quandoAperto([](QDialog* d) {
    auto* ok = trova<QPushButton>(d, "ButtonOK");
    auto* memo = trova<QPlainTextEdit>(d, "MemoTESTO");
    EXPECT_FALSE(ok->isEnabled());  // nothing changed yet
    // OK is enabled by comparing with the starting text, not by the mere fact of typing: going
    // back to "testo" disables it again.
    memo->setPlainText(QStringLiteral("testo nuovo"));
    EXPECT_TRUE(ok->isEnabled());
    memo->setPlainText(QStringLiteral("testo"));
    EXPECT_FALSE(ok->isEnabled());
    memo->setPlainText(QStringLiteral("testo\nriga due"));
    ok->click();
  });
  EXPECT_EQ(EseguiRovivEditor(QStringLiteral("Note"), QStringLiteral("testo"), true), QStringLiteral("testo\nriga due"));

  // Closing without OK discards the edit, so the routine returns the text it was given.
  quandoAperto([](QDialog* d) {
    trova<QPlainTextEdit>(d, "MemoTESTO")->setPlainText(QStringLiteral("perso"));
    trova<QPushButton>(d, "ButtonCHIUDI")->click();
  });
  EXPECT_EQ(EseguiRovivEditor(QStringLiteral("Note"), QStringLiteral("testo"), true), QStringLiteral("testo"));
}

class DialoghiArchivio : public testsupport::ProvaArchivio {};

TEST_P(DialoghiArchivio, DatiAssicurazione) {
  crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
  esegui(QStringLiteral("INSERT INTO SOGGETTI (NOME, ASSICURAZIONEPRESSO) VALUES ('Mario', 'Vecchia')"));
  db::Table s;
  apri(s, "SOGGETTI");
  // The row is handed over with an edit still open. The dialog has to save that change before
  // starting its own, otherwise the new name would be missing from the query below.
  ASSERT_TRUE(s.edit());
  s.setValue(QStringLiteral("NOME"), QStringLiteral("Mario Luigi"));  // the caller's pending edit

  quandoAperto([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Assicurazione Responsabilità Civile Professionale "));
    EXPECT_TRUE(trova<QLabel>(d, "LabelNOTA")->isHidden());
    auto* presso = trova<QLineEdit>(d, "EditPRESSO");
    EXPECT_EQ(presso->text(), QStringLiteral("Vecchia"));
    presso->setText(QStringLiteral("Assicuratrice Subalpina"));
    // Amount and date are entered in Italian form: dots for thousands and a comma for decimals, so
    // 1.000.000,00 must be stored as 1000000.
    trova<QLineEdit>(d, "EditMASSIMALE")->setText(QStringLiteral("1.000.000,00"));
    trova<QLineEdit>(d, "EditDATA")->setText(QStringLiteral("31/12/2025"));
    trova<QPushButton>(d, "ButtonOK")->click();
  });
  EseguiDatiAssicurazione(s, false);
  // Reads the value with a query instead of through s, so the checks see what has been stored and
  // not the row being edited. No WHERE is needed, as the table holds a single row.
  auto campo = [&](const char* c) {
    return db::scalar(dati(), QStringLiteral("SELECT %1 FROM SOGGETTI").arg(QString::fromLatin1(c)));
  };
  EXPECT_EQ(campo("NOME").toString(), QStringLiteral("Mario Luigi"));  // posted first
  EXPECT_EQ(campo("ASSICURAZIONEPRESSO").toString(), QStringLiteral("Assicuratrice Subalpina"));
  EXPECT_DOUBLE_EQ(campo("ASSICURAZIONEMASSIMALE").toDouble(), 1000000.0);
  EXPECT_EQ(db::Table::plainText('D', campo("ASSICURAZIONEDATA")), QStringLiteral("31/12/2025"));

  // With true the dialog shows the note and works on a second set of fields, those ending in
  // SP110. Tab moves the focus away so that the text reaches the row; Cancel must then undo it and
  // leave the table in Browse.
  quandoAperto([](QDialog* d) {
    EXPECT_FALSE(trova<QLabel>(d, "LabelNOTA")->isHidden());
    EXPECT_EQ(trova<QLabel>(d, "LabelNOTA")->text(), QStringLiteral("*¹: non inferiore a € 500.000,00"));
    EXPECT_TRUE(d->findChild<QLabel*>() != nullptr);
    trova<QLineEdit>(d, "EditPRESSO")->setText(QStringLiteral("Seconda"));
    QTest::keyClick(trova<QLineEdit>(d, "EditPRESSO"), Qt::Key_Tab);  // written into the row …
    trova<QPushButton>(d, "ButtonANNULLA")->click();                  // … and cancelled
  });
  EseguiDatiAssicurazione(s, true);
  EXPECT_TRUE(campo("ASSICURAZIONEPRESSOSP110").toString().isEmpty());
  EXPECT_EQ(s.state(), db::DataSetState::Browse);

  // An impossible date typed over the stored one: the message, the dialog stays, and
  // the stored date is kept once the user gives up.
  RisponditoreMessaggi::azzera();
  // Recorded inside the action, because after the routine returns the dialog is closed in either
  // case.
  bool aperto = false;
  quandoAperto([&aperto](QDialog* d) {
    auto* data = trova<QLineEdit>(d, "EditDATA");
    data->setFocus();
    // Selecting everything makes the typed keys replace the stored date instead of being inserted
    // into it. Real key events are sent, as from a user, where setText would bypass them.
    data->selectAll();
    QTest::keyClicks(data, QStringLiteral("31/02/2026"));
    trova<QPushButton>(d, "ButtonOK")->click();
    aperto = d->isVisible();
    trova<QPushButton>(d, "ButtonANNULLA")->click();
  });
  ASSERT_TRUE(s.edit());
  EseguiDatiAssicurazione(s, false);
  EXPECT_TRUE(aperto);
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(u'|').contains(QStringLiteral("31/02/2026")));
  EXPECT_EQ(db::Table::plainText('D', campo("ASSICURAZIONEDATA")), QStringLiteral("31/12/2025"));
}

TEST_P(DialoghiArchivio, ColonneVisibili) {
  crea(testsupport::definizione("GRIDLAYOUT", {{"IDUNICO", '+'}, {"IDGRID", 'I'}, {"IDUTENTE", 'I'}, {"SETTAGGI", 'A', 250}},
                          {"*Primario:IDGRID;IDUTENTE"}));
  crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
  // The first row of a new table gets id 1, which makes this the current user and explains the
  // IDUTENTE = 1 in the query further down.
  esegui(QStringLiteral("INSERT INTO SOGGETTI (NOME) VALUES ('utente')"));
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  QStandardItemModel modello(1, 4);
  modello.setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Interno"), QStringLiteral("Nome"),
                                     QStringLiteral("Telefono")});
  // Tag -1 keeps "Interno" out of the dialog, which therefore offers Codice, Nome and Telefono as
  // items 0, 1 and 2 although the model has four columns.
  modello.setHeaderData(1, Qt::Horizontal, -1, RuoloTagColonna);
  QTableView griglia;
  griglia.setModel(&modello);
  griglia.setColumnHidden(1, true);
  griglia.setColumnHidden(3, true);

  quandoAperto([](QDialog* d) {
    auto* lista = trova<QListWidget>(d, "CheckListBoxCOLONNE");
    // A failed ASSERT leaves only this lambda, not the test. The dialog then stays open until the
    // guard in quandoAperto rejects it.
    ASSERT_EQ(lista->count(), 3);  // the column with tag -1 is not offered
    EXPECT_EQ(lista->item(2)->text(), QStringLiteral("Telefono"));
    EXPECT_EQ(lista->item(2)->checkState(), Qt::Unchecked);
    lista->item(0)->setCheckState(Qt::Unchecked);
    lista->item(2)->setCheckState(Qt::Checked);
    trova<QPushButton>(d, "ButtonOK")->click();
  });
  EXPECT_TRUE(EseguiPersonalizzazioneLayout(griglia.horizontalHeader(), 7));
  // One character for each offered column, 1 for visible: Codice switched off, Nome left on,
  // Telefono switched on gives 011. The column with tag -1 takes no character.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT WHERE IDGRID = 7 AND IDUTENTE = 1")).toString(),
            QStringLiteral("011"));
  // The ticks come from the grid and not from the saved 011. Codice and Nome are still visible and
  // Telefono hidden, so unticking Nome gives 100. The count of 1 then proves that the user's saved
  // row was replaced, not joined by a second one.
  quandoAperto([](QDialog* d) {  // the grid as it is (applying the layout is the caller's)
    trova<QListWidget>(d, "CheckListBoxCOLONNE")->item(1)->setCheckState(Qt::Unchecked);
    trova<QPushButton>(d, "ButtonOK")->click();
  });
  EXPECT_TRUE(EseguiPersonalizzazioneLayout(griglia.horizontalHeader(), 7));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT SETTAGGI FROM GRIDLAYOUT")).toString(), QStringLiteral("100"));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT")).toInt(), 1);
  quandoAperto([](QDialog* d) { trova<QPushButton>(d, "ButtonANNULLA")->click(); });
  EXPECT_FALSE(EseguiPersonalizzazioneLayout(griglia.horizontalHeader(), 7));
}

TEST_P(DialoghiArchivio, SceltaDelConto) {
  crea(testsupport::definizione("PIANODEICONTI", {{"IDUNICO", '+'},
                                            {"PADRE", 'I'},
                                            {"CODICEALFA", 'A', 20},
                                            {"DESCRIZIONE", 'A', 100},
                                            {"NATURA", 'I'},
                                            {"LIVELLO", 'I'},
                                            {"PERCDETRAIBILITAIVA", 'N'}}));
  // IDUNICO is left to the engine, so the insertion order matters: the PADRE values below count on
  // the ids noted beside each row.
  const QString ins = QStringLiteral(
      "INSERT INTO PIANODEICONTI (PADRE, CODICEALFA, DESCRIZIONE, NATURA, LIVELLO, PERCDETRAIBILITAIVA) VALUES (?, ?, ?, ?, ?, ?)");
  esegui(ins, {0, "01", "ATTIVITA", 1, 1, 0});                     // 1
  esegui(ins, {1, "01.05", "CREDITI", 1, 2, 0});                   // 2
  esegui(ins, {2, "01.05.01", "Crediti verso clienti", 1, 3, 0});  // 3
  esegui(ins, {0, "03", "COSTI", 3, 1, 0});                        // 4
  esegui(ins, {4, "03.01", "SPESE GENERALI", 3, 2, 0});            // 5
  esegui(ins, {5, "03.01.02", "Carburante auto", 3, 3, 40});       // 6
  esegui(ins, {5, "03.01.03", "Telefono", 3, 3, 50});              // 7
  esegui(ins, {0, "09", "ORDINE", 7, 1, 0});                       // 8: nature 7, never listed

  // The percentage is looked up by account code, and a code that does not exist gives 0 instead of
  // an error.
  EXPECT_DOUBLE_EQ(PercentualeDetraibilitaConto(QStringLiteral("03.01.02")), 40);
  EXPECT_DOUBLE_EQ(PercentualeDetraibilitaConto(QStringLiteral("99")), 0);

  quandoAperto([](QDialog* d) {
    // The cast gives direct access to the form's public widgets and to cerca. It holds only
    // because EseguiSelectConto is the routine that opens this dialog.
    auto* f = static_cast<SelectContoForm*>(d);
    // Three accounts have level 1, but the one of nature 7 is left out, so ATTIVITA and COSTI
    // remain.
    EXPECT_EQ(f->DBTreeListPDC->topLevelItemCount(), 2);
    QTreeWidgetItem* c = f->DBTreeListPDC->currentItem();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(0), QStringLiteral("03.01.03 Telefono"));  // the account asked first
    EXPECT_TRUE(f->ButtonOK->isEnabled());
    f->DBTreeListPDC->setCurrentItem(c->parent());  // level 2: OK does nothing
    EXPECT_FALSE(f->ButtonOK->isEnabled());
    // The parent is "03.01 SPESE GENERALI", of level 2. Only level 3 accounts can be chosen here,
    // so a double click on it must leave the dialog open just as the disabled OK does.
    const QPoint livello2 = f->DBTreeListPDC->visualItemRect(c->parent()).center();
    QTest::mousePress(f->DBTreeListPDC->viewport(), Qt::LeftButton, {}, livello2);
    QTest::mouseDClick(f->DBTreeListPDC->viewport(), Qt::LeftButton, {}, livello2);
    EXPECT_TRUE(f->isVisible());

    f->cerca(QStringLiteral("carbur"));  // typed in upper case by the field; compared ignoring case
    EXPECT_EQ(f->DBTreeListPDC->topLevelItemCount(), 2);  // every level-1 account
    // The match is 03.01.02, shown with its ancestors: COSTI, then SPESE GENERALI, then the
    // account. Telefono, its sibling, is filtered out, hence one child at each step. ATTIVITA
    // stays as an empty root because some match exists.
    QTreeWidgetItem* costi = f->DBTreeListPDC->topLevelItem(1);
    ASSERT_EQ(costi->childCount(), 1);
    ASSERT_EQ(costi->child(0)->childCount(), 1);
    EXPECT_TRUE(costi->isExpanded());
    EXPECT_EQ(f->DBTreeListPDC->topLevelItem(0)->childCount(), 0);
    // With no match at all the level 1 accounts disappear too, unlike in the search above.
    f->cerca(QStringLiteral("NIENTE"));
    EXPECT_EQ(f->DBTreeListPDC->topLevelItemCount(), 0);
    f->cerca(QStringLiteral("O'BRIEN"));  // a quote in the text is only a character
    EXPECT_EQ(f->DBTreeListPDC->topLevelItemCount(), 0);
    // An empty text brings back the whole tree, with the branches collapsed again.
    f->cerca(QString());
    ASSERT_EQ(f->DBTreeListPDC->topLevelItemCount(), 2);
    EXPECT_FALSE(f->DBTreeListPDC->topLevelItem(1)->isExpanded());
    f->cerca(QStringLiteral("CARBURANTE"));
    // The item is fetched again by position, because each search changes the contents of the tree
    // and a pointer taken earlier may no longer be valid.
    f->DBTreeListPDC->setCurrentItem(f->DBTreeListPDC->topLevelItem(1)->child(0)->child(0));
    f->ButtonOK->click();
  });
  // The outputs start from values that cannot be the right answer, so one left unwritten would
  // show. Id 7 is the account selected on opening; the returned 6 is the id of 03.01.02, chosen in
  // the dialog.
  QString codice = QStringLiteral("x"), descrizione;
  double perc = 100;
  EXPECT_EQ(EseguiSelectConto(7, &codice, &descrizione, &perc), 6);
  EXPECT_EQ(codice, QStringLiteral("03.01.02"));
  EXPECT_EQ(descrizione, QStringLiteral("Carburante auto"));
  EXPECT_DOUBLE_EQ(perc, 40);

  // Cancel answers 0 and empties code and description, but does not touch the percentage, so the
  // caller must look at the returned id before using it.
  quandoAperto([](QDialog* d) { static_cast<SelectContoForm*>(d)->ButtonANNULLA->click(); });
  EXPECT_EQ(EseguiSelectConto(0, &codice, &descrizione, &perc), 0);
  EXPECT_TRUE(codice.isEmpty());
  EXPECT_TRUE(descrizione.isEmpty());
  EXPECT_DOUBLE_EQ(perc, 40);  // unchanged when cancelled
}

QUORLEN_SU_OGNI_MOTORE(DialoghiArchivio);

// The database picker talks to the PostgreSQL server of the tests.
class SceltaDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // The environment belongs to the whole process, so TearDown has to remove the variable:
    // otherwise later tests would be pointed to a file in a directory deleted together with
    // registro.
    qputenv("QUORLEN_REGISTRY", registro.filePath(QStringLiteral("registro.ini")).toUtf8());
  }
  void TearDown() override {
    qunsetenv("QUORLEN_REGISTRY");
    RisponditoreMessaggi::disattiva();
  }
  QTemporaryDir registro;
};

TEST_F(SceltaDatabase, ServerIrraggiungibile) {
  settings::scrivi(settings::Chiave::ServerPorta, 1);  // nobody listens there
  // With true the routine is silent and reports failure as "-1". With false it shows one message
  // naming the host and returns an empty string, the same answer as a cancelled choice.
  EXPECT_EQ(EseguiSelezioneDataBase(QStringLiteral("127.0.0.1"), true), QStringLiteral("-1"));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_EQ(EseguiSelezioneDataBase(QStringLiteral("127.0.0.1"), false), QString());
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Impossibile connettersi al database server (127.0.0.1).")});
  RisponditoreMessaggi::azzera();
  // The .invalid domain is reserved and never resolves, so this covers a failure in the name
  // lookup, while port 1 covers a refused connection.
  EXPECT_EQ(EseguiSelezioneDataBase(QStringLiteral("host.inesistente.invalid"), true), QStringLiteral("-1"));
}

TEST_F(SceltaDatabase, ElencaIDatabaseSenzaDescrizione) {
  db::ServerParams pg;
  if (!testsupport::parametriPg(&pg)) {
    // On the CI machine a missing server is a failure, so the test cannot go unnoticed as skipped;
    // elsewhere it is simply skipped.
    if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "QUORLEN_TEST_PG non impostata";
    GTEST_SKIP() << "PostgreSQL non disponibile";
  }
  // The picker is given only a host. Port, user, password and SSL mode are put in the settings, so
  // they must be written before the first call.
  settings::scrivi(settings::Chiave::ServerPorta, pg.port);
  settings::scrivi(settings::Chiave::AmministratoreServer, pg.user);
  settings::scrivi(settings::Chiave::PasswordAmministratore, pg.password);
  settings::scrivi(settings::Chiave::ServerSslMode, QStringLiteral("disable"));
  // The process id keeps the names of parallel runs apart. The names are joined into the SQL
  // because PostgreSQL does not accept an identifier as a bound parameter, and they are all lower
  // case, so they need no quotes.
  const QString archivio = QStringLiteral("quorlen_scelta_%1").arg(QCoreApplication::applicationPid());
  const QString altro = archivio + QStringLiteral("_x");
  db::Session admin(QStringLiteral("amministrazione"));
  ASSERT_TRUE(admin.openServer(pg));
  // Leftovers of an interrupted run with the same process id would make CREATE DATABASE fail.
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + archivio);
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + altro);
  ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE ") + archivio));
  ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE ") + altro));
  // The description is the only difference between the two databases, and it is what must keep
  // this one out of the picker's list.
  ASSERT_TRUE(admin.execute(QStringLiteral("COMMENT ON DATABASE %1 IS 'non un archivio'").arg(altro)));
  // Other test programs make and drop databases on the same server meanwhile: the
  // count is compared only while the server's own count stays still around it.
  auto conta = [&] { return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database")).toInt(); };
  bool fermo = false;
  // With true the routine returns the number of databases as text. If the server has 5 before the
  // call and 6 after it, the answer proves nothing and another round is made, up to 20; with 5
  // both times the answer must be "5".
  for (int prova = 0; prova < 20 && !fermo; ++prova) {
    const int prima = conta();
    const QString contati = EseguiSelezioneDataBase(pg.host, true);
    if (conta() != prima) continue;
    EXPECT_EQ(contati, QString::number(prima));
    fermo = true;
  }
  EXPECT_TRUE(fermo) << "il numero dei database non è mai rimasto fermo";
  quandoAperto([&](QDialog* d) {
    auto* combo = trova<QComboBox>(d, "ComboBoxDATABASE");
    // findText answers -1 for a missing entry, so 0 or more means listed and less than 0 means
    // absent.
    EXPECT_GE(combo->findText(archivio), 0);
    EXPECT_LT(combo->findText(altro), 0);                        // it has a description
    EXPECT_LT(combo->findText(QStringLiteral("template1")), 0);  // so have the server's own
    EXPECT_EQ(trova<QLabel>(d, "LabelELENCO")->text(), QStringLiteral("Elenco database (127.0.0.1)"));
    combo->setCurrentIndex(combo->findText(archivio));
    trova<QPushButton>(d, "ButtonSELEZIONA")->click();
  });
  EXPECT_EQ(EseguiSelezioneDataBase(QStringLiteral("localhost"), false), archivio);
  // Cancelling gives an empty string, not the "-1" of a failed silent call, and no message may
  // have been shown by any of these calls.
  quandoAperto([&](QDialog* d) { trova<QPushButton>(d, "ButtonANNULLA")->click(); });
  EXPECT_EQ(EseguiSelezioneDataBase(pg.host, false), QString());
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + archivio);
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + altro);
}

}  // namespace
