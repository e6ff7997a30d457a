// The event editor, the entry editor and the categories table on both engines, for
// what the demonstration's windows cannot reach: expense rows that cannot be written
// (nothing written, the text kept), a link to a document, the colours, the entries of
// the other areas' callers and of a step.
#include "AmbienteAgenda.h"
#include "agenda/editor/EditorEvento.h"
#include "agenda/editor/EditorRicorrenza.h"
#include "agenda/editor/InserisciEvento.h"
#include "agenda/editor/TabellaCategorie.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "platform/db/Definizioni.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorOra.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/VociAgenda.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>

using namespace prova;

namespace {

// Drives the real forms against a database and reads the written rows back by SQL. The fixture
// inserts a practice, a step under it and an event linked to both, then keeps their ids for the
// tests. A test usually changes rows, reloads the storage, opens a form, sets its widgets and
// calls conferma. Rows written by SQL have to be reloaded before a form looks for them, because
// the editor takes its event from the storage and not from the table.
class Editori : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so it has to be
    // tested here before the database is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, DESCRIZIONEBREVE) VALUES (?, ?)"),
                               {QStringLiteral("2025/007"), QStringLiteral("Frazionamento")}));
    // The highest key is that of the row just inserted, so this must follow the insert directly.
    pratica = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    // A step directly under a practice has the practice's id, negated, as its parent; a step under
    // another step has that step's id as it is. The sign keeps the two kinds of parent apart in
    // one column.
    fase = iter(-pratica, QStringLiteral("Rilievo"));
    ServiziAgenda::ApriStorage(dati(), mario, QStringLiteral("MARIO"));
    main->TableUTENTEAGENDA.locate(QStringLiteral("CODICE"), {mario});
    consegna = evento(mario, QStringLiteral("Picchettamento"), t(10, 9), t(10, 10),
                      {{QStringLiteral("CATEGORIA"), QStringLiteral("CANTIERE")},
                       {QStringLiteral("LABELCOLOR"), 255},
                       {QStringLiteral("TIPOLINK"), 6},
                       {QStringLiteral("IDLINK"), fase},
                       {QStringLiteral("IDLINK2"), pratica}});
    ricarica();
  }
  // The registry and the memory table outlive a single test, so both are cleared before the base
  // closes down. The table is dropped here whether or not the test called spese.
  void TearDown() override {
    shared::ServiziAree::registroPratiche() = {};
    dati().dropMemoryTable(QStringLiteral("TMPITER_5"));
    AmbienteAgenda::TearDown();
  }
  void ricarica() {
    shared::AgendaAggiornabile = true;
    ServiziAgenda::Storage()->FullRefresh();
  }
  // Uses EXPECT and not ASSERT because ASSERT can only be used in a function returning void, and
  // this one returns the new key. A positive padre makes a step of a step, a negative one a step
  // of a practice.
  qint64 iter(qint64 padre, const QString& descrizione) {
    EXPECT_TRUE(dati().execute(QStringLiteral("INSERT INTO ITER (PADRE, IDPRATICA, DESCRIZIONE, ORDINE) VALUES (?, ?, ?, 1)"),
                               {padre, pratica, descrizione}));
    return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  }
  // The column name is put into the text because SQL cannot bind a name as a parameter; the id is
  // bound as usual.
  QVariant campo(const char* nome, qint64 id) {
    return valore(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE ID = ?").arg(QLatin1String(nome)), {id});
  }
  // The expenses dialog's memory table, as it leaves it.
  void spese(const QList<QVariantList>& righe, bool conTipo = true) {
    db::TableDef d;
    d.name = QStringLiteral("TMPITER_5");
    for (const char* c : {"PADRE", "ORDINE", "IDUNICO", "FATTODA", "IDPRATICA"}) d.fields.append({QLatin1String(c), QLatin1Char('I'), 0});
    d.fields.append({QStringLiteral("FATTOIL"), QLatin1Char('D'), 0});
    // With conTipo false the table lacks this column, which is how a test gets expense rows that
    // cannot be written.
    if (conTipo) d.fields.append({QStringLiteral("TIPODSP"), QLatin1Char('A'), 1});
    d.fields.append({QStringLiteral("DESCRIZIONE"), QLatin1Char('A'), 250});
    d.fields.append({QStringLiteral("UNITA"), QLatin1Char('A'), 10});
    for (const char* c : {"QUANTITA", "UNITARIO", "TOTALE"}) d.fields.append({QLatin1String(c), QLatin1Char('N'), 0});
    d.fields.append({QStringLiteral("NUOVORECORD"), QLatin1Char('L'), 0});
    ASSERT_TRUE(dati().createMemoryTable(d));
    db::Table m;
    m.setSession(&dati());
    m.setMemory(true);
    m.setTableName(QStringLiteral("TMPITER_5"));
    ASSERT_TRUE(m.open());
    for (const QVariantList& r : righe) {
      m.append();
      // Each row gives its id, its description and whether it is new; the rest is the same for all
      // rows, with a total that agrees: 2 at 35.5 make 71.
      m.setValue(QStringLiteral("IDUNICO"), r.value(0));
      m.setValue(QStringLiteral("DESCRIZIONE"), r.value(1));
      m.setValue(QStringLiteral("NUOVORECORD"), r.value(2));
      m.setValue(QStringLiteral("QUANTITA"), 2.0);
      m.setValue(QStringLiteral("UNITARIO"), 35.5);
      m.setValue(QStringLiteral("TOTALE"), 71.0);
      m.setValue(QStringLiteral("FATTODA"), mario);
      m.setValue(QStringLiteral("FATTOIL"), QDate(2025, 3, 10));
      if (conTipo) m.setValue(QStringLiteral("TIPODSP"), QStringLiteral("S"));
      ASSERT_TRUE(m.post());
    }
  }
  // Shows the form without running a modal loop, so the test goes on and can type into it. The
  // event is looked up by id in the storage: call ricarica first if it was changed by SQL.
  std::unique_ptr<EditorEventoForm> editor(qint64 id) {
    auto f = std::make_unique<EditorEventoForm>(ServiziAgenda::EventoPerID(id), false);
    f->show();
    return f;
  }
  qint64 pratica = 0, fase = 0, consegna = 0;
};

}  // namespace

// The event already has a stored expense, and the dialog's table holds a different row that fails
// on insert. The save must leave the caption and the old expense as they were, and the typed text
// must stay in the form.
TEST_P(Editori, SpeseImpossibiliNonScrivonoNullaEIlTestoResta) {
  const qint64 tolta = iter(fase, QStringLiteral("Trasferta"));
  dati().execute(QStringLiteral("UPDATE SCHEDULER SET IDSPESE = ? WHERE ID = ?"), {QString::number(tolta), consegna});
  ricarica();
  spese({{0, QStringLiteral("Picchetti"), true}}, false);  // a table without TIPODSP: the insert fails
  auto f = editor(consegna);
  f->teSubject->setFocus();
  f->teSubject->selectAll();
  // Real key presses replace the selected text, so the field changes as it would under a user's
  // hands.
  QTest::keyClicks(f->teSubject, QStringLiteral("Scritto e tenuto"));
  EXPECT_FALSE(f->conferma());  // the editor stays open
  EXPECT_EQ(campo("CAPTION", consegna).toString(), QStringLiteral("Picchettamento"));
  // The old expense row must still be there: a save that removed it and then failed on the new one
  // would give 0.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDUNICO = ?"), {tolta}).toInt(), 1);
  EXPECT_EQ(f->teSubject->text(), QStringLiteral("Scritto e tenuto"));
  EXPECT_TRUE(f->isVisible());
  ASSERT_FALSE(RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(QStringLiteral("L'evento non è stato salvato")));
  EXPECT_FALSE(RisponditoreMessaggi::mostrati().last().dettagli.isEmpty());  // the engine's own words
}

// A link to a document (the register link is walked from the day view).
TEST_P(Editori, AttivitaDaSoftwareLink) {
  // Qt replaces the X's with a unique name and keeps the .pdf ending. The file is deleted with
  // this object, so it has to outlive the editor.
  QTemporaryFile documento(QDir::tempPath() + QStringLiteral("/relazioneXXXXXX.pdf"));
  ASSERT_TRUE(documento.open());
  const qint64 conFile = evento(mario, QStringLiteral("Relazione"), t(11, 9), t(11, 10),
                                {{QStringLiteral("SOFTWARELINK"), documento.fileName()}});
  ricarica();
  auto f = editor(conFile);
  EXPECT_EQ(f->cxMemoATTIVITA->toPlainText(), documento.fileName());
  EXPECT_TRUE(f->cxGroupBoxATTIVITA->isEnabled());
  f->annulla();
}

// The categories table is walked from the event editor on the demonstration archive;
// here the colour list and the descriptions-only table of the to-do insertion.
TEST_P(Editori, ColoriETabellaSoloDescrizioni) {
  // Fatal, because the checks below read fixed positions in the list.
  ASSERT_EQ(ColoriCategoria().size(), 27);
  // Colours hold red in the lowest byte and blue in the third: 255 is 0x0000FF, pure red, and
  // 8388608 is 0x800000, half blue.
  EXPECT_EQ(ColoriCategoria().value(5), 255);         // red
  EXPECT_EQ(ColoriCategoria().value(12), 8388608);    // navy
  EXPECT_EQ(ColoriCategoria().value(16), 16563620);   // the program's own follow
  EXPECT_EQ(ColoriCategoria().last(), 2564572);
  TabellaCategorieForm f(false, true);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella categorie"));
  EXPECT_TRUE(f.Grid->isColumnHidden(1));
}

// One row per caller, with the texts and visibility its form must show; the case name is added to
// each check so that a failure says which caller broke. The first case is then saved and its rows
// read back.
TEST_P(Editori, InserimentoDaOgniChiamante) {
  struct Caso {
    const char* nome;
    shared::NuovaVoceAgenda voce;
    const char* oggetto;
    const char* luogo;
    bool collegamenti;  // practice, code and related activity shown
  };
  const QDateTime adesso(QDate(2025, 3, 12), QTime(10, 20));
  const Caso casi[] = {
      {"fase", shared::VoceScadenzaIter(fase, pratica, QStringLiteral("Rilievo"), QStringLiteral("2025/007"), QStringLiteral("Catasto"),
                                        QStringLiteral("Lodi"), QStringLiteral("Frazionamento"), adesso),
       "Rilievo [Pratica 2025/007]", "Catasto (Lodi)", true},
      {"parcella", shared::VoceResiduoParcella(41, false, QStringLiteral("12"), QDate(2025, 3, 1), QDate(2025, 3, 31), QTime(10, 20)),
       "Scadenza residuo parcella 12 del 01/03/2025", "", false},
      {"registro", shared::VoceRegistro(7, QStringLiteral("Rossi Mario"), QStringLiteral("IN-15"), adesso),
       "Esame attività (Rossi Mario): IN-15", "", false},
  };  // a resource's deadline is walked from its page
  for (const Caso& c : casi) {
    InserisciEventoForm f(ParametriDaVoce(c.voce));
    f.show();
    EXPECT_EQ(f.EditOGGETTO->text(), QString::fromUtf8(c.oggetto)) << c.nome;
    EXPECT_EQ(f.EditLUOGO->text(), QString::fromUtf8(c.luogo)) << c.nome;
    // isHidden reads the widget's own flag, whatever the state of its parents, so the check does
    // not depend on what is on screen.
    EXPECT_EQ(!f.GroupBoxATTIVITA->isHidden(), c.collegamenti) << c.nome;
    EXPECT_EQ(!f.ButtonEditPRATICA->isHidden(), c.collegamenti) << c.nome;
    EXPECT_FALSE(f.ButtonEditPRATICA->isEnabled()) << c.nome;  // only the main window's entries change the link
    EXPECT_TRUE(f.CheckBoxSENZAORARIO->isChecked()) << c.nome;
    EXPECT_FALSE(f.CheckBoxDONE->isVisibleTo(&f)) << c.nome;
    EXPECT_EQ(f.ComboBoxUTENTI->currentText(), QStringLiteral("MARIO")) << c.nome;
  }
  // The step's deadline saved: an all-day event of the start day, the step due then.
  InserisciEventoForm f(ParametriDaVoce(casi[0].voce));
  EXPECT_EQ(f.ButtonEditCODICE->text(), QStringLiteral("ITER.%1").arg(fase));
  ASSERT_TRUE(f.conferma());
  EXPECT_EQ(f.nResult, mario);
  const qint64 id = valore(QStringLiteral("SELECT MAX(ID) FROM SCHEDULER")).toLongLong();
  // The entry was made for 12 March at 10:20, but with no time set the event starts at midnight.
  // Its finish is the following midnight, so the one day covered is the 12th.
  EXPECT_EQ(campo("START", id).toDateTime(), t(12));
  EXPECT_EQ(campo("FINISH", id).toDateTime(), t(13));
  EXPECT_EQ(campo("OPTIONS", id).toInt() & 1, 1);
  EXPECT_EQ(campo("STATE", id).toInt(), 0);
  EXPECT_EQ(campo("REMINDERMINUTES", id).toInt(), 15);
  // This is 0x20000000, the default label colour of a new event.
  EXPECT_EQ(campo("LABELCOLOR", id).toInt(), 536870912);
  EXPECT_EQ(campo("IDLINK2", id).toLongLong(), pratica);
  EXPECT_EQ(campo("RESOURCEID", id).toLongLong(), mario);
  // Saving also writes the deadline onto the linked step, in another table from the event.
  EXPECT_EQ(valore(QStringLiteral("SELECT DATASCADENZA FROM ITER WHERE IDUNICO = ?"), {fase}).toDate(), QDate(2025, 3, 12));
  // The private default of those callers: the user's own, in his own agenda.
  dati().execute(QStringLiteral("UPDATE SOGGETTI SET AGENDAPRIVATE = ? WHERE CODICE = ?"), {true, mario});
  // The preference was changed by SQL, so the open table has to be read again before
  // ParametriDaVoce can see it.
  main->TableUTENTECORRENTE.refresh();
  EXPECT_TRUE(ParametriDaVoce(casi[1].voce).lPrivato);
  shared::NuovaVoceAgenda soggetti;
  // An entry left at its defaults stays public even though the user's preference is now private.
  EXPECT_FALSE(ParametriDaVoce(soggetti).lPrivato);
}

// The to-do entry of a caller linked to a step (one made from the to-do list, the
// practice's code refused and the register link are walked from the agenda page).
TEST_P(Editori, InserimentoEModificaDellaToDoList) {
  ParametriInserisciEvento p = ParametriNuovoToDo();
  p.cDescrizione = QStringLiteral("Richiedere visura");
  p.cCategoria = QStringLiteral("CANTIERE");
  p.nPriorita = 3;
  p.nTipoLink = 6;
  p.nIDLink = fase;
  p.nIDLink2 = pratica;
  {
    // The inner block destroys the form before the saved row is read.
    InserisciEventoForm f(p);
    f.show();
    EXPECT_FALSE(f.RadioButtonAGENDA->isEnabled());
    EXPECT_EQ(f.Pagine->currentIndex(), 1);
    // Priority 3 shows as ALTA in the list and is stored as the number 3.
    EXPECT_EQ(f.ComboBoxPRIORITA->currentText(), QStringLiteral("ALTA"));
    EXPECT_TRUE(f.ButtonEditPRATICA->isEnabled());
    // The name differs per engine, so the two runs do not share one picture.
    schermata(&f, pg() ? "inserimento_todo_pg" : "inserimento_todo");
    ASSERT_TRUE(f.conferma());
  }
  const qint64 voce = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TODOLIST")).toLongLong();
  const auto todo = [&](const char* c) {
    return valore(QStringLiteral("SELECT %1 FROM TODOLIST WHERE IDUNICO = ?").arg(QLatin1String(c)), {voce});
  };
  // A new entry takes its own key as its order.
  EXPECT_EQ(todo("ORDINE").toLongLong(), voce);
  EXPECT_FALSE(todo("DONE").toBool());
  EXPECT_EQ(todo("PRIORITA").toInt(), 3);
  EXPECT_EQ(todo("IDUTENTE").toLongLong(), mario);
  EXPECT_EQ(todo("CATEGORIA").toString(), QStringLiteral("CANTIERE"));
  // Edited: the category cleared keeps the old one; done on a step stamps it.
  main->TableTODOLIST.refresh();
  ASSERT_TRUE(main->TableTODOLIST.locate(QStringLiteral("IDUNICO"), {voce}));
  {
    InserisciEventoForm f(ParametriModificaToDo(voce));
    f.show();
    EXPECT_TRUE(f.CheckBoxDONE->isVisibleTo(&f));
    EXPECT_EQ(f.ButtonEditCODICE->text(), QStringLiteral("ITER.%1").arg(fase));
    // Index -1 leaves nothing selected, which the save must not take as an empty category.
    f.ComboBoxCATEGORIATDL->setCurrentIndex(-1);
    f.CheckBoxDONE->setChecked(true);
    ASSERT_TRUE(f.conferma());
  }
  EXPECT_EQ(todo("CATEGORIA").toString(), QStringLiteral("CANTIERE"));
  EXPECT_TRUE(todo("DONE").toBool());
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = ?"), {fase}).toDate(), shared::Oggi());
}

// The tests above are parameterised: without this line they have no engine to run on and none
// would be executed.
QUORLEN_SU_OGNI_MOTORE(Editori);
