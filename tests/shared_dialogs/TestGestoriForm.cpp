/*
 * Drives data-entry forms with key, focus, mouse and wheel events and checks the behaviour that
 * InstallaGestoriForm gives them. A typed value goes from its editor through a LegameCampo into
 * the current row of a db::Table. An action declared with DichiaraAzioneCampo names the fields it
 * works on, and is triggered by entering or leaving its editor, so the order of focus changes is
 * part of each scenario. RisponditoreMessaggi collects the messages, which the cases read and
 * clear between steps. The current date and the tax code services are shared by the whole process
 * and are put back after a case.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "shared/dati/Date.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/ServiziSoggetti.h"
#include "support/Attesa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

using namespace shared;

namespace {

// A subject's data-entry form: its editors bound to SOGGETTI, in tab order.
class FormSoggetto : public QDialog {
 public:
  // The editors are created in the order in which Tab visits them, and the cases lean on it:
  // leaving comune lands on provincia, leaving codice lands on piva. The table must already be
  // open on a row, since the editors show and write its current one.
  FormSoggetto(db::Table* t, const OpzioniGestori& opzioni = {}) {
    auto* l = new QVBoxLayout(this);
    auto edit = [&](const char* oggetto, const char* campo) {
      auto* e = new QLineEdit(this);
      e->setObjectName(QString::fromLatin1(oggetto));
      l->addWidget(e);
      LegameCampo::lega(e, t, QString::fromLatin1(campo));
      return e;
    };
    // The field is named with a hyphen here and in the action text, while the SQL statements call
    // the column COGNOME_RAGSOC.
    cognome = edit("EditCOGNOME", "COGNOME-RAGSOC");
    nome = edit("EditNOME", "NOME");
    luogo = edit("EditLDINAS", "LDINAS");
    sesso = edit("EditSESSO", "SESSO");
    data = edit("EditDDINAS", "DDINAS");
    calcola = new QCheckBox(this);
    l->addWidget(calcola);
    LegameCampo::lega(calcola, t, QStringLiteral("CALCCODICE"));
    codice = edit("EditCODFIS", "CODFIS");
    piva = edit("EditPIVA", "PIVA");
    comune = edit("EditLDIRES", "LDIRES");
    provincia = edit("EditPDIRES", "PDIRES");
    cap = edit("EditCAPDIRES", "CAPDIRES");
    capitale = edit("EditCAPSOC", "CAPSOC");
    iban = edit("EditIBAN", "IBAN");
    note = new QPlainTextEdit(this);
    l->addWidget(note);
    fine = new QLineEdit(this);
    l->addWidget(fine);
    // The first part is the action and the others are its fields: surname, name, birthplace, sex
    // and birth date go in, CODFIS receives the result, and CALCCODICE is the flag that allows the
    // computation.
    DichiaraAzioneCampo(codice, QStringLiteral("CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS;CALCCODICE"));
    DichiaraAzioneCampo(piva, QStringLiteral("VERIFICAPIVA;PIVA"));
    DichiaraAzioneCampo(provincia, QStringLiteral("TROVAPROVINCIA;LDIRES;PDIRES"));
    DichiaraAzioneCampo(cap, QStringLiteral("TROVACAP;LDIRES;CAPDIRES"));
    DichiaraAzioneCampo(iban, QStringLiteral("CHECKIBAN;IBAN"));
    InstallaGestoriForm(this, opzioni);
  }
  QLineEdit *cognome, *nome, *luogo, *sesso, *data, *codice, *piva, *comune, *provincia, *cap, *capitale, *iban, *fine;
  QCheckBox* calcola;
  QPlainTextEdit* note;
};

// Keyboard focus belongs to the active window. Without this wait hasFocus() could still be false
// and the focus-driven actions would not start, so the callers assert the result.
bool mostra(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  return QTest::qWaitForWindowActive(&w);
}

// Moves into the editor as the user does, with Tab from the one before it.
void entra(QWidget* w) {
  // Focus set on a widget that already has it sends no event, so an entry action does not run
  // again. Cases that need a second entry go to another editor first.
  w->setFocus(Qt::TabFocusReason);
  testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000);
}

// Sends a real Tab, so that the checks made on leaving take place. The next editor in tab order is
// entered as a consequence, and its own entry action runs too. The wait ends after a second
// without reporting anything; a focus that did not move shows up in the expectations that follow.
void esci(QWidget* w) {
  QTest::keyClick(w, Qt::Key_Tab);
  testsupport::attendiFinche([w] { return !w->hasFocus(); }, 1000);
}

// A case starts with a new, unposted row in main->TableSOGGETTI, its CALCCODICE set so that the
// tax code may be computed, and with TableCOMUNI open on the system session for the lookups by
// municipality.
class GestoriForm : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    // The subjects as the factory dictionary defines them; the municipalities are
    // the factory COMUNI of the system folder.
    crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
    apri(main->TableCOMUNI, "COMUNI", &main->SessionSYSTEM);
    apri(main->TableSOGGETTI, "SOGGETTI");
    ASSERT_TRUE(main->TableSOGGETTI.append());
    main->TableSOGGETTI.setValue(QStringLiteral("CALCCODICE"), true);
  }
  // The fixed date and the registered functions would outlive the case. One registered function
  // captures local variables of its test by reference, so it must not be left in place for a later
  // call.
  void TearDown() override {
    ImpostaOggi(QDate());
    ServiziAree::registraCalcoloCodiceFiscale({});
    ServiziAree::registraVerificaCodiceFiscale({});
    testsupport::ProvaArchivio::TearDown();
  }
  db::Table& soggetti() { return main->TableSOGGETTI; }
  // Adds the row with a statement of its own and not through the form's table, so the row being
  // edited is left as it is.
  void altroSoggetto(const char* codFis, const char* pIva) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, CODFIS, PIVA) VALUES ('Altro', ?, ?)"),
           {QString::fromLatin1(codFis), QString::fromLatin1(pIva)});
  }
  // Enters the editor, replaces its content and leaves it. The entry action runs before the
  // typing, so the typed text overrides what the action filled in. An empty text sends no keys:
  // the editor is then just entered and left with the content it had.
  void scrivi(QLineEdit* e, const QString& testo) {
    entra(e);
    e->selectAll();
    QTest::keyClicks(e, testo);
    esci(e);
  }
};

TEST_P(GestoriForm, InvioPassaAlCampoSuccessivoEPuntoDiventaVirgola) {
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  entra(f.cognome);
  // Both Enter keys move on like Tab, the main one here and the keypad one below, which differs by
  // its code and modifier.
  QTest::keyClick(f.cognome, Qt::Key_Return);
  EXPECT_TRUE(f.nome->hasFocus());
  QTest::keyClick(f.nome, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(f.luogo->hasFocus());

  // The keypad's point in a numeric field, a plain point in a text field.
  entra(f.capitale);
  QTest::keyClicks(f.capitale, QStringLiteral("1250"));
  // The key yields a comma, the Italian decimal sign, so the text reads 1250,5. The row has the
  // number 1250.5 once the editor is left.
  QTest::keyClick(f.capitale, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClicks(f.capitale, QStringLiteral("5"));
  EXPECT_EQ(f.capitale->text(), QStringLiteral("1250,5"));
  esci(f.capitale);
  EXPECT_DOUBLE_EQ(soggetti().value(QStringLiteral("CAPSOC")).toDouble(), 1250.5);
  entra(f.nome);
  QTest::keyClicks(f.nome, QStringLiteral("A.B."));
  EXPECT_EQ(f.nome->text(), QStringLiteral("A.B."));

  // Enter makes a new line in a memo.
  entra(f.note);
  QTest::keyClicks(f.note, QStringLiteral("uno"));
  QTest::keyClick(f.note, Qt::Key_Return);
  EXPECT_TRUE(f.note->hasFocus());
  EXPECT_EQ(f.note->toPlainText(), QStringLiteral("uno\n"));
}

TEST_P(GestoriForm, ValoreNonValidoNonVaPerso) {
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  scrivi(f.data, QStringLiteral("31/02/2019"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("«31/02/2019» non è una data valida.")});
  EXPECT_EQ(f.data->text(), QStringLiteral("31/02/2019"));  // kept for the user to correct
  EXPECT_TRUE(soggetti().value(QStringLiteral("DDINAS")).isNull());
  QString errore;
  // ScriviLegami refuses while an editor holds a text that its field cannot take, and the focus is
  // then on that editor. A caller must not go on to post the row after a false.
  EXPECT_FALSE(ScriviLegami(&f, &errore));
  EXPECT_TRUE(f.data->hasFocus());
  scrivi(f.data, QStringLiteral("7/1/1970"));
  EXPECT_EQ(soggetti().value(QStringLiteral("DDINAS")).toDate(), QDate(1970, 1, 7));
  // An accepted date is shown again in its full form, day first: 7/1/1970 is 7 January and becomes
  // 07/01/1970.
  EXPECT_EQ(f.data->text(), QStringLiteral("07/01/1970"));
}

TEST_P(GestoriForm, DataSenzaAnnoDellAnnoCorrente) {
  // Fixes the current date, so the year added to a short date is 2018 whenever the test runs. The
  // null date at the end lifts it.
  ImpostaOggi(QDate(2018, 6, 1));
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  // Both spellings mean 5 March, with and without the slash. A full date in another year is typed
  // before each, so the second spelling cannot pass on the value left by the first.
  for (const char* scritto : {"5/3", "0503"}) {
    scrivi(f.data, QStringLiteral("1/1/2000"));
    scrivi(f.data, QLatin1String(scritto));
    EXPECT_EQ(soggetti().value(QStringLiteral("DDINAS")).toDate(), QDate(2018, 3, 5)) << scritto;
    EXPECT_EQ(f.data->text(), QStringLiteral("05/03/2018")) << scritto;
  }
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  scrivi(f.data, QStringLiteral("31/2"));  // no completion is a date: said, and kept for the user
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("«31/2» non è una data valida.")});
  EXPECT_EQ(f.data->text(), QStringLiteral("31/2"));
  // The refused text stays in the editor alone; the row still has the last valid date.
  EXPECT_EQ(soggetti().value(QStringLiteral("DDINAS")).toDate(), QDate(2018, 3, 5));
  ImpostaOggi(QDate());
}

TEST_P(GestoriForm, PuntoDelTastierinoNelleCaselleNumeriche) {
  // The process runs under en_US (TestMain): bound editors are Italian anyway.
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  QDialog form;
  auto* l = new QVBoxLayout(&form);
  auto* spin = new QDoubleSpinBox(&form);
  spin->setDecimals(2);
  spin->setMaximum(1e9);
  auto* testo = new QLineEdit(&form);
  l->addWidget(spin);
  l->addWidget(testo);
  LegameCampo::lega(spin, &soggetti(), QStringLiteral("CAPSOC"));
  LegameCampo::lega(testo, &soggetti(), QStringLiteral("COSTOORARIO"));
  InstallaGestoriForm(&form);
  ASSERT_TRUE(mostra(form));
  for (QWidget* w : {static_cast<QWidget*>(spin), static_cast<QWidget*>(testo)}) {
    entra(w);
    // The spin box already shows a number, which has to be selected for the typed digits to
    // replace it.
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) s->selectAll();
    QTest::keyClicks(w, QStringLiteral("12"));
    QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(w, QStringLiteral("5"));
    esci(w);
  }
  // The typed text is 12,5 in both editors. Under the en_US rules of the process a comma is no
  // decimal sign, so 12.5 in the row shows that the editors read numbers the Italian way.
  EXPECT_DOUBLE_EQ(soggetti().value(QStringLiteral("CAPSOC")).toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(soggetti().value(QStringLiteral("COSTOORARIO")).toDouble(), 12.5);
  // Two decimals are set on the spin box, hence the added zero.
  EXPECT_EQ(spin->text(), QStringLiteral("12,50"));
}

TEST_P(GestoriForm, SelezioneAlPrimoClic) {
  FormSoggetto f(&soggetti(), OpzioniGestori{true, true});
  ASSERT_TRUE(mostra(f));
  f.nome->setText(QStringLiteral("Mario"));
  // The showing of the dialog puts the focus on its first editor, so this click is the one that
  // brings it to nome.
  QTest::mouseClick(f.nome, Qt::LeftButton);
  EXPECT_EQ(f.nome->selectedText(), QStringLiteral("Mario"));
  QTest::mouseClick(f.nome, Qt::LeftButton);  // the second click places the cursor
  EXPECT_EQ(f.nome->selectedText(), QString());
}

TEST_P(GestoriForm, CalcolaCodiceFiscaleEntrando) {
  DatiCodiceFiscale ricevuti;
  QString risposta = QStringLiteral("RSSMRA80A01H501U");
  // Stands in for the real calculator: it keeps the data it is given and returns risposta followed
  // by two blanks, which must not reach the field. The locals are captured by reference, so the
  // answer can be changed between steps without registering again.
  ServiziAree::registraCalcoloCodiceFiscale([&](const DatiCodiceFiscale& d) -> QString {
    ricevuti = d;
    return risposta + QStringLiteral("  ");
  });
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  scrivi(f.cognome, QStringLiteral("Rossi"));
  scrivi(f.nome, QStringLiteral("Mario"));
  scrivi(f.luogo, QStringLiteral("Roma"));
  scrivi(f.sesso, QStringLiteral("m"));
  scrivi(f.data, QStringLiteral("01/01/1980"));
  // Tab from the date lands on the check box, so it is this move that enters the code's editor and
  // starts the computation. The result must be both on screen and in the row.
  entra(f.codice);
  EXPECT_EQ(f.codice->text(), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(soggetti().text(QStringLiteral("CODFIS")), QStringLiteral("RSSMRA80A01H501U"));
  // The data arrives normalised: surname and birthplace in capitals, the typed "m" as MASCHILE,
  // the date as a QDate. The municipalities are passed as a pointer to the main window's own
  // table.
  EXPECT_EQ(ricevuti.cognome, QStringLiteral("ROSSI"));
  EXPECT_EQ(ricevuti.luogoNascita, QStringLiteral("ROMA"));
  EXPECT_EQ(ricevuti.sesso, QStringLiteral("MASCHILE"));
  EXPECT_EQ(ricevuti.dataNascita, QDate(1980, 1, 1));
  EXPECT_EQ(ricevuti.comuni, &main->TableCOMUNI);
  esci(f.codice);

  // A birthplace the calculator cannot find: a shorter code, the field keeps its value.
  risposta = QStringLiteral("RSSMRA80A01");
  // The answer now has 11 characters where a personal code has 16, and an incomplete code must not
  // replace a full one.
  entra(f.codice);
  EXPECT_EQ(f.codice->text(), QStringLiteral("RSSMRA80A01H501U"));
  esci(f.codice);

  // Automatic computation switched off: entering changes nothing.
  risposta = QStringLiteral("XXXXXX80A01H501U");
  f.calcola->click();  // written into the row by the click
  EXPECT_FALSE(soggetti().value(QStringLiteral("CALCCODICE")).toBool());
  entra(f.codice);
  EXPECT_EQ(f.codice->text(), QStringLiteral("RSSMRA80A01H501U"));
}

TEST_P(GestoriForm, VerificaCodiceFiscaleUscendo) {
  // A simple rule in place of the real check: a code is valid when it ends in U. It sees the code
  // in capitals, as the lower-case entry further down is accepted.
  ServiziAree::registraVerificaCodiceFiscale([](const QString& c) { return c.endsWith(QLatin1Char('U')); });
  FormSoggetto f(&soggetti());
  // An empty text withdraws the action declared in the constructor, and takes effect although the
  // handlers are already installed.
  DichiaraAzioneCampo(f.piva, QString());  // the next field: its own check would count the same subjects
  ASSERT_TRUE(mostra(f));
  scrivi(f.codice, QStringLiteral("RSSMRA80A01H501X"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Attenzione! Codice fiscale non valido.")});
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].tipo, TipoBox::Errore);
  RisponditoreMessaggi::azzera();
  scrivi(f.codice, QStringLiteral("01234567890"));  // a company's 11 digits: not checked here
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  scrivi(f.codice, QStringLiteral("rssmra80a01h501u"));  // valid, nobody else has it
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();

  altroSoggetto("RSSMRA80A01H501U", "");
  // The form's row has had this code since the previous step, without a warning. The message now
  // comes from the other subject, as a row is not counted against itself.
  scrivi(f.codice, QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Attenzione! Esiste già un soggetto con il codice fiscale RSSMRA80A01H501U.")});
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].tipo, TipoBox::Avviso);
  EXPECT_EQ(soggetti().state(), db::DataSetState::Browse);  // posted before counting

  RisponditoreMessaggi::azzera();
  // Declares the action again with a final NO, which turns off the check made on leaving: the same
  // duplicate code now passes without a message.
  DichiaraAzioneCampo(f.codice, QStringLiteral("CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS;CALCCODICE;NO"));
  scrivi(f.codice, QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

TEST_P(GestoriForm, CodiceFiscaleDuplicatoInOgniScrittura) {
  // Another subject's code as stored and as the user types it, on the main window's
  // table and on a form's own table: a duplicate whatever the case, never the row itself.
  ServiziAree::registraVerificaCodiceFiscale([](const QString&) { return true; });
  altroSoggetto("RSSMRA80A01H501U", "");
  // Stored in small letters and typed in capitals below, the opposite of the first subject, so
  // that the comparison is tried in both directions.
  esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, CODFIS) VALUES ('Minuscolo', 'bncgvn85t45f205t')"));
  const QString avviso = QStringLiteral("Attenzione! Esiste già un soggetto con il codice fiscale %1.");
  // A second table object on the same archive, with a new row of its own. Both passes of the loop
  // must give the same warnings.
  db::Table propria;
  apri(propria, "SOGGETTI");
  ASSERT_TRUE(propria.append());
  for (db::Table* t : {&soggetti(), &propria}) {
    FormSoggetto f(t);
    DichiaraAzioneCampo(f.piva, QString());
    ASSERT_TRUE(mostra(f));
    // The second text is the code as the message shows it, in capitals whatever was typed; a null
    // pointer means that no message is expected.
    const struct { const char* scritto; const char* avvisato; } casi[] = {
        {"rssmra80a01h501u", "RSSMRA80A01H501U"},
        {"BNCGVN85T45F205T", "BNCGVN85T45F205T"},
        {"VRDLGU70C10L219M", nullptr},
    };
    for (const auto& c : casi) {
      RisponditoreMessaggi::azzera();
      scrivi(f.codice, QLatin1String(c.scritto));
      const QStringList attesi = c.avvisato ? QStringList{avviso.arg(QLatin1String(c.avvisato))} : QStringList{};
      EXPECT_EQ(RisponditoreMessaggi::testi(), attesi) << c.scritto << (t == &propria ? " (tabella propria)" : "");
    }
    // The row's own code, once stored, is no duplicate of itself.
    const auto registra = [t] { return t->state() == db::DataSetState::Browse || t->post(); };
    ASSERT_TRUE(registra());
    RisponditoreMessaggi::azzera();
    scrivi(f.codice, QStringLiteral("VRDLGU70C10L219M"));
    ASSERT_TRUE(registra());
    // The same code again, now stored in this very row and typed in small letters: the comparison
    // ignores case, so the row has to be left out by its identity and not by its text.
    scrivi(f.codice, QStringLiteral("vrdlgu70c10l219m"));
    EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    // Empties the code in the main window's row. The second pass types the same VRDLGU70C10L219M
    // in the other table and would rightly be warned about this row.
    if (t == &soggetti()) {
      ASSERT_TRUE(t->edit());
      t->setValue(QStringLiteral("CODFIS"), QString());
      ASSERT_TRUE(t->post());
    }
  }
}

TEST_P(GestoriForm, ProvinciaECapDalComune) {
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  // "TROVAPROVINCIA;" looks the name up as typed; COMUNI's key ignores case.
  scrivi(f.comune, QStringLiteral("Cuneo"));
  entra(f.provincia);
  EXPECT_EQ(f.provincia->text(), QStringLiteral("CN"));
  entra(f.cap);
  EXPECT_EQ(f.cap->text(), QStringLiteral("12100"));
  // A municipality that moved province: the current row wins.
  scrivi(f.comune, QStringLiteral("MONZA"));
  entra(f.provincia);
  EXPECT_EQ(f.provincia->text(), QStringLiteral("MB"));
  EXPECT_EQ(soggetti().text(QStringLiteral("PDIRES")), QStringLiteral("MB"));
  entra(f.cap);
  EXPECT_EQ(f.cap->text(), QStringLiteral("20900"));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(GestoriForm, NonTrovatoLasciaIlValoreScritto) {
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  // Rome has several postal codes, so COMUNI has none: the user types the street's.
  scrivi(f.comune, QStringLiteral("Roma"));
  // The first entry finds no postal code and the user types one. The next line enters the field
  // again, and this second empty lookup must not wipe what was typed.
  scrivi(f.cap, QStringLiteral("00184"));
  entra(f.cap);
  EXPECT_EQ(f.cap->text(), QStringLiteral("00184"));
  entra(f.provincia);
  EXPECT_EQ(f.provincia->text(), QStringLiteral("RM"));
  // A place COMUNI does not know keeps both.
  scrivi(f.comune, QStringLiteral("Borgo Inesistente"));
  entra(f.provincia);
  EXPECT_EQ(f.provincia->text(), QStringLiteral("RM"));
  entra(f.cap);
  EXPECT_EQ(f.cap->text(), QStringLiteral("00184"));
  EXPECT_EQ(soggetti().text(QStringLiteral("CAPDIRES")), QStringLiteral("00184"));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());

  // Without the table: one plain message, however many fields ask, and nothing lost.
  main->TableCOMUNI.close();
  // Cuneo has a province and a postal code in COMUNI, as another case shows, so old values that
  // remain can be put down to the closed table alone.
  scrivi(f.comune, QStringLiteral("CUNEO"));
  entra(f.provincia);
  entra(f.cap);
  entra(f.provincia);
  EXPECT_EQ(f.provincia->text(), QStringLiteral("RM"));
  EXPECT_EQ(f.cap->text(), QStringLiteral("00184"));
  // Must stop the test on failure, because the lines below read the first message by its index.
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].tipo, TipoBox::Avviso);
  EXPECT_TRUE(RisponditoreMessaggi::testi()[0].startsWith(QStringLiteral("La tabella dei comuni non è disponibile")));
}

TEST_P(GestoriForm, ProvinciaDaComboDellaForm) {
  QDialog form;
  auto* l = new QVBoxLayout(&form);
  auto* combo = new QComboBox(&form);
  combo->setObjectName(QStringLiteral("LookupComboBoxCOMUNE"));
  combo->addItems({QStringLiteral("CUNEO"), QStringLiteral("ROMA")});
  auto* provincia = new QLineEdit(&form);
  auto* cap = new QLineEdit(&form);
  l->addWidget(combo);
  l->addWidget(provincia);
  l->addWidget(cap);
  // The last part is the object name of a widget on the form, whose text gives the municipality. X
  // and Y take the place of the field names, and the editors have no binding: the result goes
  // straight into them.
  DichiaraAzioneCampo(provincia, QStringLiteral("TROVAPROVINCIA;X;Y;LookupComboBoxCOMUNE"));
  DichiaraAzioneCampo(cap, QStringLiteral("TROVACAP;X;Y;LookupComboBoxCOMUNE"));
  InstallaGestoriForm(&form);
  ASSERT_TRUE(mostra(form));
  entra(provincia);
  EXPECT_EQ(provincia->text(), QStringLiteral("CN"));
  entra(cap);
  EXPECT_EQ(cap->text(), QStringLiteral("12100"));
  // The focus is on cap at this point, so moving to provincia below is a real entry and looks up
  // the new choice.
  combo->setCurrentIndex(1);
  entra(provincia);
  EXPECT_EQ(provincia->text(), QStringLiteral("RM"));
  entra(cap);
  EXPECT_EQ(cap->text(), QStringLiteral("12100"));  // Rome has no single postal code: kept
}

TEST_P(GestoriForm, PartitaIvaEIban) {
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  // The last digit is a check digit. For 0123456789 the rule gives 7 (20 from the odd places, 23
  // from the doubled even ones, 43 in all, and 7 more to reach 50), so a final 1 is refused.
  scrivi(f.piva, QStringLiteral("01234567891"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Attenzione! Partita IVA non valida.")});
  RisponditoreMessaggi::azzera();
  altroSoggetto("", "00743110157");
  // This number passes the check on its digits, so the message can only come from the subject
  // inserted above.
  scrivi(f.piva, QStringLiteral("00743110157"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Attenzione! Soggetto già esistente.")});
  RisponditoreMessaggi::azzera();
  // Differs from the accepted code below in its last digit, which is enough to break the IBAN's
  // check on the remainder of a division by 97.
  scrivi(f.iban, QStringLiteral("IT60X0542811101000000123457"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Il codice IBAN inserito non è corretto.")});
  RisponditoreMessaggi::azzera();
  scrivi(f.iban, QStringLiteral("IT60X0542811101000000123456"));
  // No key is sent for an empty text, so the field is entered and left again with the valid code
  // still in it, and no message may follow.
  scrivi(f.iban, QString());
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(GestoriForm, SoggettoDiUnaFormConTabellaPropria) {
  // A form that edits a new subject in a table of its own: its row is not posted,
  // yet the subject already in the archive is a duplicate.
  altroSoggetto("", "00743110157");
  db::Table propria;
  apri(propria, "SOGGETTI");
  ASSERT_TRUE(propria.append());
  FormSoggetto f(&propria);
  ASSERT_TRUE(mostra(f));
  scrivi(f.piva, QStringLiteral("00743110157"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Attenzione! Soggetto già esistente.")});
  // The main window's table is posted before its duplicates are counted, as the tax code case
  // shows. A form's own table must not be: posting would store a subject that the user has not
  // confirmed.
  EXPECT_EQ(propria.state(), db::DataSetState::Insert);  // the user's row stays as it was
}

TEST_P(GestoriForm, RateDepositoEValoreImmobile) {
  crea(testsupport::definizione("AFFITTI", {{"IDUNICO", '+'},
                                      {"CANONEANNUO", '$'},
                                      {"PERIODICITA", 'A', 20},
                                      {"RATA", '$'},
                                      {"MESIDEPOSITO", 'I'},
                                      {"DEPOSITO", '$'}}));
  crea(testsupport::definizione("IMMOBILI", {{"IDUNICO", '+'},   {"CATASTO", 'A', 2},   {"CATEGORIA", 'A', 10},
                                       {"RENDITA", '$'},    {"DIRITTO", 'A', 30},  {"NUMERATORE", 'N'},
                                       {"DENOMINATORE", 'N'}, {"ETA", 'I'},        {"PRIMACASA", 'A', 2},
                                       {"CALCOLA", 'A', 2}, {"VALORE", '$'}}));
  db::Table affitti, immobili;
  apri(affitti, "AFFITTI");
  apri(immobili, "IMMOBILI");
  ASSERT_TRUE(affitti.append());
  ASSERT_TRUE(immobili.append());
  affitti.setValue(QStringLiteral("CANONEANNUO"), 1200.0);
  affitti.setValue(QStringLiteral("MESIDEPOSITO"), 3);
  // 7 here and 99 below are values that none of the computations gives, so a field left alone can
  // be told from a computed one.
  affitti.setValue(QStringLiteral("RATA"), 7.0);
  immobili.setValue(QStringLiteral("VALORE"), 99.0);

  QDialog form;
  auto* l = new QVBoxLayout(&form);
  auto* rata = new QLineEdit(&form);
  auto* deposito = new QLineEdit(&form);
  auto* valore = new QLineEdit(&form);
  auto* mensile = new QLineEdit(&form);
  for (QWidget* w : {static_cast<QWidget*>(rata), static_cast<QWidget*>(deposito), static_cast<QWidget*>(valore),
                     static_cast<QWidget*>(mensile)})
    l->addWidget(w);
  LegameCampo::lega(rata, &affitti, QStringLiteral("RATA"));
  LegameCampo::lega(deposito, &affitti, QStringLiteral("DEPOSITO"));
  LegameCampo::lega(valore, &immobili, QStringLiteral("VALORE"));
  // A second editor on the same field as rata, without an action, to see that a computed value
  // reaches it as well.
  LegameCampo::lega(mensile, &affitti, QStringLiteral("RATA"));
  // Reads the yearly rent and the periodicity and writes RATA. The deposit's action reads RATA in
  // its turn, so the instalment must be computed before the deposit.
  DichiaraAzioneCampo(rata, QStringLiteral("CALCOLAIMPORTORATA;CANONEANNUO;PERIODICITA;RATA"));
  DichiaraAzioneCampo(deposito, QStringLiteral("CALCOLAIMPORTODEPOSITO;MESIDEPOSITO;RATA;DEPOSITO"));
  DichiaraAzioneCampo(valore, QStringLiteral(
      "CALCOLAVALOREIMMOBILE;CATASTO;CATEGORIA;RENDITA;DIRITTO;NUMERATORE;DENOMINATORE;ETA;PRIMACASA;CALCOLA;VALORE"));
  InstallaGestoriForm(&form);
  ASSERT_TRUE(mostra(form));

  affitti.setValue(QStringLiteral("PERIODICITA"), QStringLiteral("Mensili"));  // capital M: no count, nothing written
  entra(rata);
  EXPECT_EQ(rata->text(), QStringLiteral("7,00"));
  affitti.setValue(QStringLiteral("PERIODICITA"), QStringLiteral("trimestrali"));
  // The focus is still on rata, and entering it again would send no event. Going through deposito
  // makes the next line a real entry.
  entra(deposito);
  entra(rata);
  // Four quarterly instalments a year: 1200 / 4 = 300. The deposit below is then MESIDEPOSITO
  // times the instalment, 3 × 300 = 900.
  EXPECT_EQ(rata->text(), QStringLiteral("300,00"));
  EXPECT_EQ(mensile->text(), QStringLiteral("300,00"));  // every editor of the field shows it
  entra(deposito);
  EXPECT_EQ(deposito->text(), QStringLiteral("900,00"));

  immobili.setValue(QStringLiteral("CALCOLA"), QStringLiteral("NO"));
  immobili.setValue(QStringLiteral("DIRITTO"), QStringLiteral("USO"));
  entra(valore);
  EXPECT_EQ(valore->text(), QStringLiteral("99,00"));  // compute flag off: nothing written
  immobili.setValue(QStringLiteral("CALCOLA"), QStringLiteral("SI"));
  // Takes the focus away from valore, so that the action runs again under the new flag. The same
  // detour comes back before each further computation.
  entra(rata);
  entra(valore);
  EXPECT_EQ(valore->text(), QStringLiteral("0,00"));  // a right that is none of the three: 0

  // On the factory multipliers: half of a dwelling, not a first home: 1000 × 120 × 1.05 / 2.
  immobili.setValue(QStringLiteral("DIRITTO"), QStringLiteral("PIENA PROPRIETA'"));
  immobili.setValue(QStringLiteral("CATASTO"), QStringLiteral("CF"));
  immobili.setValue(QStringLiteral("CATEGORIA"), QStringLiteral("A/2"));
  immobili.setValue(QStringLiteral("RENDITA"), 1000.0);
  immobili.setValue(QStringLiteral("NUMERATORE"), 1.0);
  immobili.setValue(QStringLiteral("DENOMINATORE"), 2.0);
  immobili.setValue(QStringLiteral("PRIMACASA"), QStringLiteral("NO"));
  entra(rata);
  entra(valore);
  EXPECT_EQ(valore->text(), QStringLiteral("63.000,00"));
  // A category the table does not know, or a share not typed yet: the value stays.
  for (const auto& [campo, v] : {std::pair{"CATEGORIA", QVariant(QStringLiteral("A/99"))},
                                 std::pair{"DENOMINATORE", QVariant(0.0)}}) {
    // The good value is kept and put back at the end of the round, so that each round has a single
    // obstacle. The zero denominator has to be caught before the share is computed, since it would
    // be a division by zero.
    const QVariant prima = immobili.value(QLatin1String(campo));
    immobili.setValue(QLatin1String(campo), v);
    entra(rata);
    entra(valore);
    EXPECT_EQ(valore->text(), QStringLiteral("63.000,00")) << campo;
    immobili.setValue(QLatin1String(campo), prima);
  }
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  // Without the multipliers in the system folder: said once, the value stays.
  ASSERT_TRUE(main->SessionSYSTEM.dropTable(QStringLiteral("MULTI")));
  // Two rounds, because a single one could not tell a message given once from a message given at
  // each entry.
  for (int i = 0; i < 2; ++i) {
    entra(rata);
    entra(valore);
  }
  EXPECT_EQ(valore->text(), QStringLiteral("63.000,00"));
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_TRUE(RisponditoreMessaggi::testi()[0].startsWith(QStringLiteral("Le tabelle dei moltiplicatori")));
}

TEST_P(GestoriForm, DescrizioneTributoEUfficioDaElenco) {
  crea(testsupport::definizione("F24", {{"IDUNICO", '+'},
                                  {"CODICETRIBUTO3", 'A', 4},
                                  {"DESCRIZIONETRIBUTO3", 'A', 100},
                                  {"COMUNEUFFICIO", 'A', 60},
                                  {"CODICEUFFICIO", 'A', 3}}));
  crea(testsupport::definizione("TRIBUTI", {{"IDUNICO", '+'}, {"CODICE", 'A', 4}, {"DESCRIZIONE", 'A', 100}},
                          {"CodiceIndex:CODICE"}));
  crea(testsupport::definizione("UFFICI", {{"IDUNICO", '+'}, {"CITTA", 'A', 60}, {"SOPPRESSO", 'L'}, {"CODICE", 'A', 3}}));
  esegui(QStringLiteral("INSERT INTO TRIBUTI (CODICE, DESCRIZIONE) VALUES ('1040', 'Ritenute su redditi di lavoro autonomo')"));
  esegui(QStringLiteral("INSERT INTO TRIBUTI (CODICE, DESCRIZIONE) VALUES ('3918', 'IMU altri fabbricati')"));
  // The closed office of the same city comes first, so taking the first match would give T00
  // instead of T1A.
  esegui(QStringLiteral("INSERT INTO UFFICI (CITTA, SOPPRESSO, CODICE) VALUES ('TORINO', ?, 'T00')"), {true});
  esegui(QStringLiteral("INSERT INTO UFFICI (CITTA, SOPPRESSO, CODICE) VALUES ('TORINO', ?, 'T1A')"), {false});
  db::Table f24, tributi, uffici;
  apri(f24, "F24");
  apri(tributi, "TRIBUTI", nullptr, "CodiceIndex");
  apri(uffici, "UFFICI");
  // The actions write into the current row, so F24 needs one before the form is shown.
  ASSERT_TRUE(f24.append());
  f24.setValue(QStringLiteral("COMUNEUFFICIO"), QStringLiteral("TORINO"));

  QDialog form;
  auto* l = new QVBoxLayout(&form);
  auto* tributo = new QComboBox(&form);
  auto* ufficio = new QComboBox(&form);
  auto* altro = new QLineEdit(&form);
  l->addWidget(tributo);
  l->addWidget(ufficio);
  l->addWidget(altro);
  LegameCampo::lega(tributo, &f24, QStringLiteral("CODICETRIBUTO3"))
      ->impostaElenco(&tributi, QStringLiteral("CODICE"), QStringLiteral("CODICE"));
  LegameCampo::lega(ufficio, &f24, QStringLiteral("CODICEUFFICIO"))
      ->impostaElenco(&uffici, QStringLiteral("CODICE"), QStringLiteral("CITTA"));
  // The final 3 is added to both names: CODICETRIBUTO and DESCRIZIONETRIBUTO become the fields
  // CODICETRIBUTO3 and DESCRIZIONETRIBUTO3. One action text thus serves the numbered rows of a
  // form.
  DichiaraAzioneCampo(tributo, QStringLiteral("TROVADESCRIZIONETRIBUTO;CODICETRIBUTO;DESCRIZIONETRIBUTO;3"));
  DichiaraAzioneCampo(ufficio, QStringLiteral("TROVACODICEUFFICIO;COMUNEUFFICIO;CODICEUFFICIO"));
  InstallaGestoriForm(&form);
  ASSERT_TRUE(mostra(form));

  entra(tributo);
  tributo->setCurrentIndex(tributo->findText(QStringLiteral("3918")));
  esci(tributo);
  EXPECT_EQ(f24.text(QStringLiteral("CODICETRIBUTO3")), QStringLiteral("3918"));
  EXPECT_EQ(f24.text(QStringLiteral("DESCRIZIONETRIBUTO3")), QStringLiteral("IMU altri fabbricati"));
  f24.setValue(QStringLiteral("CODICETRIBUTO3"), QStringLiteral("9999"));
  // Called directly, with the unknown code set in the row, as the list of the combo box does not
  // contain it. The description must not keep the text of the previous code.
  TrovaDescrizioneTributo(f24, tributi, QStringLiteral("TROVADESCRIZIONETRIBUTO;CODICETRIBUTO;DESCRIZIONETRIBUTO;3"));
  EXPECT_EQ(f24.text(QStringLiteral("DESCRIZIONETRIBUTO3")), QString());  // not found: emptied

  entra(ufficio);
  esci(ufficio);
  EXPECT_EQ(f24.text(QStringLiteral("CODICEUFFICIO")), QStringLiteral("T1A"));  // the office still open
}

TEST_P(GestoriForm, RotellaSuGriglieEAlberi) {
  QStandardItemModel modello(5, 2);
  QDialog form;
  auto* l = new QVBoxLayout(&form);
  auto* griglia = new QTableView(&form);
  griglia->setModel(&modello);
  griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
  l->addWidget(griglia);
  QStandardItemModel alberoModello;
  for (const char* r : {"uno", "due", "tre"}) alberoModello.appendRow(new QStandardItem(QString::fromLatin1(r)));
  alberoModello.item(0)->appendRow(new QStandardItem(QStringLiteral("figlio")));
  auto* albero = new QTreeView(&form);
  albero->setModel(&alberoModello);
  albero->expandAll();
  l->addWidget(albero);
  InstallaGestoriForm(&form);
  ASSERT_TRUE(mostra(form));

  // Starts from a selection of four rows, 0 to 3, with row 2 as the current one, so that a wheel
  // step has to reduce the selection as well as move.
  griglia->setCurrentIndex(modello.index(2, 1));
  griglia->selectionModel()->select(QItemSelection(modello.index(0, 0), modello.index(3, 1)),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Sends one wheel event to the viewport, the widget that receives them in an item view. A notch
  // of a common mouse is 120 units, negative when the wheel turns towards the user. sendEvent
  // delivers at once, so the result can be read straight after the call.
  auto rotella = [](QWidget* vista, int delta) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(static_cast<QAbstractItemView*>(vista)->viewport(), &e);
  };
  rotella(griglia, -120);  // backwards: the next row, alone selected
  EXPECT_EQ(griglia->currentIndex().row(), 3);
  EXPECT_EQ(griglia->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(griglia->selectionModel()->isRowSelected(3, {}));
  rotella(griglia, 120);
  rotella(griglia, 120);
  // Two notches forward from row 3: 2, then 1.
  EXPECT_EQ(griglia->currentIndex().row(), 1);
  EXPECT_TRUE(griglia->selectionModel()->isRowSelected(1, {}));
  // An event without vertical movement, such as a sideways scroll, must not count as a step in
  // either direction.
  rotella(griglia, 0);
  EXPECT_EQ(griglia->currentIndex().row(), 1);

  // In the expanded tree the steps follow the order on screen, uno, figlio, due, tre. From uno the
  // wheel goes into its child and not to the next item of the same level.
  albero->setCurrentIndex(alberoModello.index(0, 0));
  rotella(albero, -120);
  EXPECT_EQ(albero->currentIndex().data().toString(), QStringLiteral("figlio"));
  rotella(albero, -120);
  EXPECT_EQ(albero->currentIndex().data().toString(), QStringLiteral("due"));
  rotella(albero, 120);
  EXPECT_EQ(albero->currentIndex().data().toString(), QStringLiteral("figlio"));
}

// With the program's own calculator registered as at start-up.
TEST_P(GestoriForm, CodiceFiscaleVero) {
  // Registers the real functions where the other cases put simple ones; TearDown takes them away
  // again. The expected code now depends on the factory municipalities, from which the birthplace
  // Roma gets its part, H501.
  subjects::registraServizi();
  FormSoggetto f(&soggetti());
  ASSERT_TRUE(mostra(f));
  scrivi(f.cognome, QStringLiteral("Rossi"));
  scrivi(f.nome, QStringLiteral("Mario"));
  scrivi(f.luogo, QStringLiteral("Roma"));
  scrivi(f.sesso, QStringLiteral("M"));
  scrivi(f.data, QStringLiteral("01/01/1980"));
  entra(f.codice);
  EXPECT_EQ(f.codice->text(), QStringLiteral("RSSMRA80A01H501U"));
  esci(f.codice);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  // The last letter is a check character computed from the other fifteen. With A in place of U the
  // rest of the code is unchanged and the check still has to refuse it.
  scrivi(f.codice, QStringLiteral("RSSMRA80A01H501A"));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Attenzione! Codice fiscale non valido.")});
  // A birthplace missing from the municipalities: the code stays as it was.
  RisponditoreMessaggi::azzera();
  // Puts a valid code back, so that there is a value to keep when the computation fails for the
  // unknown place.
  scrivi(f.codice, QStringLiteral("RSSMRA80A01H501U"));
  scrivi(f.luogo, QStringLiteral("Atlantide"));
  entra(f.codice);
  EXPECT_EQ(f.codice->text(), QStringLiteral("RSSMRA80A01H501U"));
}

QUORLEN_SU_OGNI_MOTORE(GestoriForm);

}  // namespace
