// The program's date, time and amount editors, and bindings that write themselves,
// typed into as a user types.
#include "support/Ambiente.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/EditorOra.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/LegamiCampi.h"
#include "platform/db/Query.h"
#include "shared/dati/Messaggi.h"
#include "support/Attesa.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <QTest>
#include <QVBoxLayout>

using namespace shared;

namespace {

// The scripted message boxes, with nothing recorded yet.
void nuoviMessaggi() {
  // Tests call this between cases too, so a later comparison of testi() with an exact list sees
  // just the messages raised since this point.
  RisponditoreMessaggi::disattiva();
  RisponditoreMessaggi::attiva();
}

// Returns whether the window became active in time. Callers assert it, because hasFocus() is true
// just for a widget in the active window, and the focus checks would otherwise fail for the wrong
// reason.
bool mostra(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  return QTest::qWaitForWindowActive(&w);
}

// Enters with Tab and selects the text, as the user typing over a filled field.
void entra(QWidget* w) {
  // The wait gives no verdict here: if focus does not arrive within a second, the caller's later
  // expectations fail. The cast is null for a QPlainTextEdit, so a note is entered without
  // selecting its text.
  w->setFocus(Qt::TabFocusReason);
  testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

// Leaves with Tab; the focus may come back when the value is refused.
void esci(QWidget* w) {
  // The short wait runs the event loop, so work queued by the focus change can finish before the
  // caller looks. Tests that expect the focus to come back still poll for it afterwards.
  QTest::keyClick(w, Qt::Key_Tab);
  QTest::qWait(20);
}

// A date and a time editor and a plain field after them, on a small window.
struct Finestra : QDialog {
  Finestra() {
    auto* l = new QVBoxLayout(this);
    // Qt's default tab order follows the order in which the children are created: Tab in the date
    // goes to the time, and Tab in the time to the plain field. Swapping these lines breaks the
    // check that an accepted date moves the focus to the time.
    data = new EditorData(QDate(2026, 12, 17), this);
    ora = new EditorOra(QTime(9, 30), this);
    altro = new QLineEdit(this);
    for (QWidget* w : {static_cast<QWidget*>(data), static_cast<QWidget*>(ora), static_cast<QWidget*>(altro)})
      l->addWidget(w);
  }
  EditorData* data;
  EditorOra* ora;
  QLineEdit* altro;
};

// One row of the date table. The validity of attesa picks the branch of the test, and messaggio is
// read just in the refused branch, so accepted rows leave it null.
struct CasoData {
  const char* nome;
  const char* scritto;
  QDate attesa;         // null: refused, the filled date kept
  const char* messaggio;
};

class EditoriDataOra : public ::testing::Test {
 protected:
  void SetUp() override {
    nuoviMessaggi();
    // Pins today, so that the entries relative to it have constant results whatever day the tests
    // run.
    ImpostaOggi(QDate(2026, 12, 17));
  }
  void TearDown() override {
    // The pinned day and the scripted answers live outside the fixture, so both are undone here;
    // GoogleTest runs TearDown even when an assertion ended the test body early.
    ImpostaOggi(QDate());
    RisponditoreMessaggi::disattiva();
  }
};

TEST_F(EditoriDataOra, DateScritteSopraUnCampoPieno) {
  // With today at 17/12/2026, "5/3" reads as day then month and takes the current year, giving 5
  // March 2026, while "+3" and "-1" count days and give the 20th and the 16th. Refused rows have a
  // null date and the full message expected, which quotes the text as typed.
  const QList<CasoData> casi{
      {"con le barre", "15/12/2026", QDate(2026, 12, 15), nullptr},
      {"senza separatori", "15122026", QDate(2026, 12, 15), nullptr},
      {"anno di due cifre", "15/12/26", QDate(2026, 12, 15), nullptr},
      {"con i trattini", "15-12-2026", QDate(2026, 12, 15), nullptr},
      {"senza anno", "5/3", QDate(2026, 3, 5), nullptr},
      {"oggi", "oggi", QDate(2026, 12, 17), nullptr},
      {"fra tre giorni", "+3", QDate(2026, 12, 20), nullptr},
      {"ieri", "-1", QDate(2026, 12, 16), nullptr},
      {"giorno che non esiste", "31/02/2026", {}, "«31/02/2026» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa)."},
      {"giorno zero", "00/01/2026", {}, "«00/01/2026» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa)."},
      {"lettere", "domenica", {}, "«domenica» non è una data valida: scrivere giorno, mese e anno (gg/mm/aaaa)."},
  };
  for (const CasoData& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case gets an empty message list and a new window, so refused text and returning focus
    // cannot leak into the next row.
    nuoviMessaggi();
    Finestra f;
    ASSERT_TRUE(mostra(f));
    int cambi = 0;
    // Connected after the constructor has filled the date, so the counter sees just what typing
    // and leaving cause. The window is the context object, which ends the connection with it.
    QObject::connect(f.data, &EditorData::dateChanged, &f, [&] { ++cambi; });
    entra(f.data);
    QTest::keyClicks(f.data, QString::fromUtf8(c.scritto));  // the whole filled date is replaced
    esci(f.data);
    if (c.attesa.isValid()) {
      EXPECT_EQ(f.data->date(), c.attesa);
      // The text is rewritten in one form whatever was typed: "15122026" and "15/12/26" both end
      // as "15/12/2026".
      EXPECT_EQ(f.data->text(), c.attesa.toString(QStringLiteral("dd/MM/yyyy")));
      EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
      EXPECT_TRUE(f.ora->hasFocus());
    } else {
      // Comparing the whole list also proves that the refusal is announced once, even though the
      // focus leaves and comes back.
      EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QString::fromUtf8(c.messaggio)});
      EXPECT_EQ(f.data->date(), QDate(2026, 12, 17));  // never a changed date
      EXPECT_EQ(cambi, 0);
      EXPECT_EQ(f.data->text(), QString::fromUtf8(c.scritto));  // kept to be mended
      EXPECT_TRUE(testsupport::attendiFinche([&] { return f.data->hasFocus(); }, 1000));
      QString errore;
      EXPECT_FALSE(VerificaEditoriDataOra(&f, &errore));
      // This window has no bindings at all, so the false result comes from the refused text in the
      // date editor alone.
      EXPECT_FALSE(ScriviLegami(&f));  // no form leaves with it
    }
  }
}

TEST_F(EditoriDataOra, TastiEVuoto) {
  Finestra f;
  ASSERT_TRUE(mostra(f));
  entra(f.data);
  // The keys step the date by one day each: Up gives the 18th, Plus the 19th, Minus the 18th
  // again, and Down returns to the 17th, the date the field started with.
  QTest::keyClick(f.data, Qt::Key_Up);
  QTest::keyClick(f.data, Qt::Key_Plus);
  EXPECT_EQ(f.data->text(), QStringLiteral("19/12/2026"));
  QTest::keyClick(f.data, Qt::Key_Minus);
  EXPECT_EQ(f.data->text(), QStringLiteral("18/12/2026"));
  QTest::keyClick(f.data, Qt::Key_Down);
  esci(f.data);
  EXPECT_EQ(f.data->date(), QDate(2026, 12, 17));

  // Empty where the field may be empty; refused where it may not.
  entra(f.data);
  // Entering selected the whole text, so a single Delete empties the field.
  QTest::keyClick(f.data, Qt::Key_Delete);
  esci(f.data);
  // No message was cleared since SetUp, so the exact list also shows that stepping with the keys
  // raised none.
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Scrivere una data (gg/mm/aaaa).")});
  EXPECT_EQ(f.data->date(), QDate(2026, 12, 17));
  f.data->setPermettiVuota(true);
  // date() cannot say "empty" here: once the field is left empty, valore() is null while date()
  // gives the minimum. Code that must tell an empty field from a real 1 January 1900 has to ask
  // valore().
  f.data->setMinimumDate(QDate(1900, 1, 1));
  entra(f.data);
  QTest::keyClick(f.data, Qt::Key_Delete);
  esci(f.data);
  EXPECT_TRUE(f.data->valore().isNull());
  EXPECT_EQ(f.data->date(), QDate(1900, 1, 1));  // the forms' "no date"

  // A range: outside it is refused with the range.
  f.data->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
  f.data->setPermettiVuota(false);
  // Starts from a date inside the range, so that the refused one has a known value to fall back
  // on. 02/01/2027 exists in the calendar and fails just because it is past the upper bound of
  // 31/12/2026.
  f.data->setDate(QDate(2026, 6, 1));
  nuoviMessaggi();
  entra(f.data);
  QTest::keyClicks(f.data, QStringLiteral("02/01/2027"));
  esci(f.data);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("La data deve essere compresa tra il 01/01/2026 e il 31/12/2026.")});
  EXPECT_EQ(f.data->date(), QDate(2026, 6, 1));
}

TEST_F(EditoriDataOra, OreScritte) {
  struct Caso {
    const char* scritto;
    QTime attesa;  // null: refused
  };
  // Without a separator the last two digits are the minutes: "1445" is 14:45 and "945" is 9:45. A
  // lone "8" is a whole hour, 8:00. "25:00" and "14:60" have the right shape but an hour or minute
  // out of range.
  const QList<Caso> casi{{"14:45", QTime(14, 45)}, {"14.45", QTime(14, 45)}, {"1445", QTime(14, 45)},
                         {"945", QTime(9, 45)},    {"8", QTime(8, 0)},       {"25:00", {}},
                         {"14:60", {}},            {"mezzogiorno", {}}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scritto);
    nuoviMessaggi();
    Finestra f;
    ASSERT_TRUE(mostra(f));
    entra(f.ora);
    QTest::keyClicks(f.ora, QString::fromUtf8(c.scritto));  // over "09:30": hours and minutes both replaced
    esci(f.ora);
    if (c.attesa.isValid()) {
      EXPECT_EQ(f.ora->time(), c.attesa);
      EXPECT_EQ(f.ora->text(), c.attesa.toString(QStringLiteral("HH:mm")));
      EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
    } else {
      EXPECT_EQ(RisponditoreMessaggi::testi(),
                QStringList{QStringLiteral("«%1» non è un orario valido: scrivere ore e minuti (hh:mm).")
                                .arg(QString::fromUtf8(c.scritto))});
      EXPECT_EQ(f.ora->time(), QTime(9, 30));
      EXPECT_TRUE(testsupport::attendiFinche([&] { return f.ora->hasFocus(); }, 1000));
    }
  }
}

// The amounts people type, read by one rule whatever the locale.
TEST(LetturaNumeri, Casi) {
  struct Caso {
    const char* scritto;
    bool valido;
    double valore;
  };
  // A point is read by what surrounds it. In "1.220" three digits follow, so it marks thousands
  // and gives 1220; in "704.50" two follow, so it is the decimal mark; in "0.125" three follow a
  // lone zero, so it is decimal too. "1.22,00" fails for its two-digit group, "12,5,1" for its
  // second comma. Empty text is valid and means zero.
  const QList<Caso> casi{{"704.50", true, 704.5},      {"704,50", true, 704.5},    {"1.220,00", true, 1220},
                         {"1.220.000", true, 1220000}, {"1.220", true, 1220},  {"0.125", true, 0.125}, {"1 220,5", true, 1220.5},  {"-12,5", true, -12.5},
                         {"1.22,00", false, 0},        {"12,5,1", false, 0},       {"abc", false, 0},
                         {"", true, 0}};
  for (const Caso& c : casi) {
    // Starts at a value that no row expects, so a reading that succeeds without writing its result
    // is caught, above all for the empty text, which must give 0.
    double v = -1;
    QString errore;
    EXPECT_EQ(InterpretaNumero(QString::fromUtf8(c.scritto), &v, &errore), c.valido) << c.scritto;
    if (c.valido) EXPECT_DOUBLE_EQ(v, c.valore) << c.scritto;
    else EXPECT_EQ(errore, QStringLiteral("«%1» non è un numero valido").arg(QString::fromUtf8(c.scritto)));
  }
}

// A filled amount cell typed over, under the Italian and the C locale.
TEST(CelleImporto, CellaPienaSottoOgniLocale) {
  nuoviMessaggi();
  // A default-constructed QLocale takes the current default, which the loop replaces for the whole
  // process; this copy is what restores it at the end.
  const QLocale prima;
  for (const QLocale& locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()}) {
    QLocale::setDefault(locale);
    for (const char* scritto : {"704.50", "704,50", "1.220,00"}) {
      SCOPED_TRACE(std::string(scritto) + " " + locale.name().toStdString());
      QStandardItemModel m(1, 1);
      m.setData(m.index(0, 0), 424.0, Qt::EditRole);  // a double, as the grids' models give it
      QTableView v;
      v.setModel(&m);
      // A view does not take ownership of its delegate, so the view is also passed as parent to
      // have it deleted.
      v.setItemDelegate(new DelegatoImporto(2, &v));
      ASSERT_TRUE(mostra(v));
      v.setCurrentIndex(m.index(0, 0));
      v.edit(m.index(0, 0));
      auto* e = v.findChild<EditorImporto*>();
      ASSERT_NE(e, nullptr);
      // The decimal comma appears under the C locale as well: the editor does not follow the
      // default locale.
      EXPECT_EQ(e->text(), QStringLiteral("424,00"));
      ASSERT_TRUE(testsupport::attendiFinche([e] { return e->hasFocus(); }, 1000));
      // Nothing is selected by hand here, so the expected amounts also depend on the opened cell
      // letting the first key replace "424,00".
      QTest::keyClicks(e, QString::fromUtf8(scritto));
      QTest::keyClick(e, Qt::Key_Return);
      const double atteso = QByteArray(scritto) == "1.220,00" ? 1220.0 : 704.5;
      double letto = 0;
      // The cell starts as a double and the delegate writes back a string, so the change of type
      // is the sign that the commit has arrived, which may be after the key event returns.
      testsupport::attendiFinche([&] { return m.data(m.index(0, 0)).typeId() == QMetaType::QString; }, 1000);
      ASSERT_TRUE(InterpretaNumero(m.data(m.index(0, 0)).toString(), &letto));
      EXPECT_DOUBLE_EQ(letto, atteso);
      // The stored text has two decimals, a comma and no thousands points: "1.220,00" becomes
      // "1220,00" and "704.50" becomes "704,50".
      EXPECT_EQ(m.data(m.index(0, 0)).toString(), QByteArray(scritto) == "1.220,00" ? QStringLiteral("1220,00")
                                                                                    : QStringLiteral("704,50"));
    }
    // Letters: said, and the cell keeps its value.
    QStandardItemModel m(1, 1);
    m.setData(m.index(0, 0), QStringLiteral("5,00"), Qt::EditRole);
    QTableView v;
    v.setModel(&m);
    v.setItemDelegate(new DelegatoImporto(2, &v));
    ASSERT_TRUE(mostra(v));
    v.edit(m.index(0, 0));
    auto* e = v.findChild<EditorImporto*>();
    ASSERT_TRUE(e && testsupport::attendiFinche([e] { return e->hasFocus(); }, 1000));
    QTest::keyClicks(e, QStringLiteral("tre"));
    QTest::keyClick(e, Qt::Key_Return);
    // Nothing is expected to change, so there is no condition to poll; the fixed wait gives a
    // wrong commit time to show up.
    QTest::qWait(50);
    // Reads the first message, which also shows that the valid amounts before it raised none.
    // value(0) gives an empty string on an empty list, so a missing message fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("«tre» non è un numero valido."));
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("5,00"));
    EXPECT_TRUE(e->isVisible());  // still open with the text, to be mended
    // Empties the list for the next locale, whose check again reads the first message.
    nuoviMessaggi();
  }
  QLocale::setDefault(prima);
  RisponditoreMessaggi::disattiva();
}

// An amount on a form reads as every list shows it, with its thousands points, and
// loses them while the user types in it: the editor of the tax wizards and the spin
// box of the collection and registration dialogs alike.
TEST(CampiImporto, PuntiDelleMigliaiaFuoriDallaModifica) {
  QWidget w;
  auto* l = new QVBoxLayout(&w);
  auto* editor = new EditorImporto(2, &w);
  auto* campo = new CampoImporto(&w);
  auto* altro = new QLineEdit(&w);
  for (QWidget* x : {static_cast<QWidget*>(editor), static_cast<QWidget*>(campo), static_cast<QWidget*>(altro)}) l->addWidget(x);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The focus is parked elsewhere first, because the editor shows thousands points just while it
  // is not being edited.
  altro->setFocus();
  editor->impostaValore(10662.14);
  EXPECT_EQ(editor->text(), QStringLiteral("10.662,14"));
  editor->setFocus();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return editor->hasFocus(); }, 1000));
  EXPECT_EQ(editor->text(), QStringLiteral("10662,14"));
  // Selected after the focus has arrived, so that the typed amount replaces the old one.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("7175.92"));
  altro->setFocus();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return altro->hasFocus(); }, 1000));
  EXPECT_EQ(editor->text(), QStringLiteral("7.175,92"));
  // The normalized text stays free of points even while the field displays "7.175,92", so it is
  // the form to pass on.
  EXPECT_EQ(editor->testoNormalizzato(), QStringLiteral("7175,92"));

  campo->setValue(7175.92);
  // Keys are sent to the spin box's inner line edit, whose focus proxy is the spin box itself;
  // that is why the focus checks below ask campo and not riga.
  QLineEdit* riga = campo->findChild<QLineEdit*>();
  ASSERT_NE(riga, nullptr);
  EXPECT_EQ(campo->text(), QStringLiteral("7.175,92"));
  // "1220" shows both halves of the formatting, gaining its point and its two decimals as
  // "1.220,00" once the focus leaves.
  const struct {
    const char* scritto;
    double valore;
    const char* mostrato;
  } casi[] = {{"1.220,5", 1220.5, "1.220,50"}, {"704.50", 704.5, "704,50"}, {"1220", 1220, "1.220,00"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.scritto);
    campo->setFocus();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return campo->hasFocus(); }, 1000));
    riga->selectAll();
    QTest::keyClicks(riga, QString::fromLatin1(c.scritto));
    altro->setFocus();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return altro->hasFocus(); }, 1000));
    EXPECT_DOUBLE_EQ(campo->value(), c.valore);
    EXPECT_EQ(campo->text(), QString::fromLatin1(c.mostrato));
  }
  // Letters are not typed into it at all.
  campo->setFocus();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return campo->hasFocus(); }, 1000));
  riga->selectAll();
  // The last two characters are capital letters O, not zeros. They are dropped key by key, and the
  // text is compared while the field still has the focus, hence "5" without decimals.
  QTest::keyClicks(riga, QStringLiteral("5OO"));
  EXPECT_EQ(campo->text(), QStringLiteral("5"));
}

// No form makes a date or time editor of its own.
TEST(EditoriDataOraUnici, NessunEditorQtFuoriDaiDue) {
  // The search runs on raw text, so an include or a comment naming one of these Qt classes counts
  // as a use. The word boundaries leave out longer names that merely contain one.
  const QRegularExpression grezzo(QStringLiteral("\\bQ(Date|Time|DateTime)Edit\\b"));
  const QString radice = QStringLiteral(QUORLEN_SORGENTI);
  QStringList trovati;
  int letti = 0;
  for (QDirIterator it(radice, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString p = it.next();
    // Each path ends at the dot, so it covers the header and the source of the two editors that
    // are allowed to use the Qt classes.
    if (p.contains(QLatin1String("/shared/moduli/EditorData.")) || p.contains(QLatin1String("/shared/moduli/EditorOra."))) continue;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) continue;
    ++letti;
    const QString testo = QString::fromUtf8(f.readAll());
    // Cuts off the root and its separator, so a failure lists short relative paths.
    if (grezzo.match(testo).hasMatch()) trovati << p.mid(radice.size() + 1);
  }
  // Guards against an empty success: with a wrong root no file would be read and the list of
  // offenders would be empty too.
  EXPECT_GT(letti, 500);
  EXPECT_TRUE(trovati.isEmpty()) << trovati.join(QLatin1Char(' ')).toStdString();
}

// No form keeps a date in a plain line edit: a line edit named as a date (a
// "DateEdit", a "data..." or an "EditDATA...") is declared or made only as the
// program's date editor. The cadastral dialogs keep their own reading of a date, with
// the messages their procedures give (the declaration's, the repertory's, the receipts').
TEST(EditoriDataOraUnici, NessunaDataInUnaRigaDiTesto) {
  const QStringList proprie = {QStringLiteral("cadastre/DettaglioRepertorio."), QStringLiteral("cadastre/EsportazioneDocfa."),
                               QStringLiteral("cadastre/ImportaRicevute.")};
  // The plain "data" form goes on just with a capital or an underscore, so "data", "dataNascita"
  // and "data_inizio" match, while "database" does not.
  const QString nome = QStringLiteral("(\\w*[Dd]ate[Ee]dit\\w*|[Dd]ata(?:[A-Z_]\\w*)?|\\w*Edit(?:DATA|Data)\\w*)");
  // The first half finds declarations such as "QLineEdit* dataNascita", the second creations such
  // as "data = new QLineEdit", where the declared type may be auto. A single arg() fills both %1
  // places.
  const QRegularExpression data(QStringLiteral("QLineEdit\\s*\\*\\s*%1\\b|\\b%1\\s*=\\s*new\\s+QLineEdit\\b").arg(nome));
  const QString radice = QStringLiteral(QUORLEN_SORGENTI);
  QStringList trovati;
  for (QDirIterator it(radice, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString p = it.next();
    if (std::any_of(proprie.begin(), proprie.end(), [&](const QString& q) { return p.contains(q); })) continue;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString testo = QString::fromUtf8(f.readAll());
    for (auto m = data.globalMatch(testo); m.hasNext();) trovati << p.mid(radice.size() + 1) + QLatin1Char(':') + m.next().captured(0);
  }
  EXPECT_TRUE(trovati.isEmpty()) << trovati.join(QLatin1Char(' ')).toStdString();
}

// Bindings on a form made after the handlers were installed, on both engines.
class LegamiCheSiScrivono : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would run on an archive that was not prepared.
    if (HasFatalFailure()) return;
    crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
    apri(main->TableSOGGETTI, "SOGGETTI");
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME) VALUES ('Rossi', 'Anna')"));
    // The row was inserted by SQL, behind the table's back: refresh() makes the table see it and
    // first() puts it on that row, the record the bindings write to. Columns not named in the
    // INSERT, such as DDINAS, start as null.
    main->TableSOGGETTI.refresh();
    main->TableSOGGETTI.first();
  }
  db::Table& soggetti() { return main->TableSOGGETTI; }
};

TEST_P(LegamiCheSiScrivono, OgniEditorScriveQuandoSiEsceEUnErroreTrattieneSoloSeStesso) {
  QDialog finestra;
  auto* l = new QVBoxLayout(&finestra);
  InstallaGestoriForm(&finestra);  // before the editors exist, as the main window does
  auto* cognome = new QLineEdit(&finestra);
  auto* data = new EditorData(&finestra);
  auto* capitale = new QLineEdit(&finestra);
  auto* note = new QPlainTextEdit(&finestra);
  auto* ultimo = new QLineEdit(&finestra);
  for (QWidget* w : {static_cast<QWidget*>(cognome), static_cast<QWidget*>(data), static_cast<QWidget*>(capitale),
                     static_cast<QWidget*>(note), static_cast<QWidget*>(ultimo)})
    l->addWidget(w);
  // The bindings use the field name with a hyphen, while SQL uses the column COGNOME_RAGSOC with
  // an underscore.
  LegameCampo::lega(cognome, &soggetti(), QStringLiteral("COGNOME-RAGSOC"));
  LegameCampo::lega(data, &soggetti(), QStringLiteral("DDINAS"));
  LegameCampo::lega(capitale, &soggetti(), QStringLiteral("CAPSOC"));
  LegameCampo::lega(note, &soggetti(), QStringLiteral("NOTE"));
  ASSERT_TRUE(mostra(finestra));

  entra(cognome);
  QTest::keyClicks(cognome, QStringLiteral("Bianchi"));
  esci(cognome);
  // Read from the table's current record before any post(): leaving the editor is enough to write
  // the field there.
  EXPECT_EQ(soggetti().value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Bianchi"));
  entra(capitale);
  QTest::keyClicks(capitale, QStringLiteral("1.220,00"));
  // Return must write the value as well, without the focus having to leave the field.
  QTest::keyClick(capitale, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(soggetti().value(QStringLiteral("CAPSOC")).toDouble(), 1220.0);
  entra(note);
  QTest::keyClicks(note, QStringLiteral("Cliente dal 2010"));
  // The note is left by moving the focus, because a QPlainTextEdit takes Tab as text by default.
  ultimo->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return ultimo->hasFocus(); }, 1000));
  EXPECT_EQ(soggetti().value(QStringLiteral("NOTE")).toString(), QStringLiteral("Cliente dal 2010"));

  // A bad date: one message, the focus back in the date, the other edits kept.
  entra(data);
  QTest::keyClicks(data, QStringLiteral("31/02/2026"));
  esci(data);
  // The messages are not cleared during this test, so the count of one also shows that the earlier
  // edits raised none.
  EXPECT_EQ(RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return data->hasFocus(); }, 1000));
  EXPECT_FALSE(ScriviLegamiInUscita(&finestra));
  // The refused text never reached the record, which still holds the null it started with.
  EXPECT_TRUE(soggetti().value(QStringLiteral("DDINAS")).isNull());
  // Typed without entering the field again, so the refused text must be replaced as a whole when
  // the focus has come back; otherwise the new date would be added to the old text.
  QTest::keyClicks(data, QStringLiteral("28/02/2026"));
  esci(data);
  ASSERT_TRUE(ScriviLegamiInUscita(&finestra));
  QString errore;
  ASSERT_TRUE(soggetti().post(&errore)) << errore.toStdString();
  // A separate query reads what the database holds after post(), not the values kept in the
  // table's own record.
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, DDINAS, CAPSOC, NOTE FROM SOGGETTI"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Bianchi"));
  EXPECT_EQ(q.value(1).toDate(), QDate(2026, 2, 28));
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1220.0);
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Cliente dal 2010"));
}

TEST_P(LegamiCheSiScrivono, TestoOltreLaLarghezzaTagliatoConUnAvviso) {
  QDialog finestra;
  auto* l = new QVBoxLayout(&finestra);
  auto* cognome = new QLineEdit(&finestra);
  auto* altro = new QLineEdit(&finestra);
  l->addWidget(cognome);
  l->addWidget(altro);
  LegameCampo::lega(cognome, &soggetti(), QStringLiteral("COGNOME-RAGSOC"));  // 100 characters in the dictionary
  ASSERT_TRUE(mostra(finestra));
  entra(cognome);
  // insert() replaces the selected surname but does not emit textEdited, the signal for changes
  // made by the user, so the next line emits it by hand.
  cognome->insert(QString(150, QLatin1Char('x')));  // as a paste
  Q_EMIT cognome->textEdited(cognome->text());
  // The cut from 150 to 100 characters happens while the user is still in the field, before any
  // write to the record.
  EXPECT_EQ(cognome->text().size(), 100);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 100 caratteri.")});
  esci(cognome);
  QString errore;
  ASSERT_TRUE(soggetti().post(&errore)) << errore.toStdString();  // both engines take it
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toString(), QString(100, QLatin1Char('x')));
}

// The TEST_P bodies above run just for the parameters instantiated here, one run per engine.
QUORLEN_SU_OGNI_MOTORE(LegamiCheSiScrivono);

}  // namespace
