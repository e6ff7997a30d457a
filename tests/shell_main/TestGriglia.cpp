// The data grid over SOGGETTI on both engines: the model stays consistent through
// every change of the row set, painting never moves the record, moving posts a
// pending edit, typed characters search the list, layouts apply by tag.
#include "archive/Dizionario.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Archivi.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// gtest finds PrintTo by argument-dependent lookup, so it must live in the same namespace as
// QString, which these macros open when Qt is built with one. With it a failed comparison shows
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace shared;

namespace {

// Warnings of the model tester, collected while a test runs.
QStringList& avvisiTester() {
  static QStringList a;
  return a;
}
// The handler that was active before SetUp installed raccogli; TearDown puts it back.
QtMessageHandler gestorePrecedente = nullptr;
// Only non-debug messages of the model tester are kept; everything else goes on to the previous
// handler. Collecting does not fail a test by itself: the test has to look at avvisiTester().
void raccogli(QtMsgType t, const QMessageLogContext& c, const QString& m) {
  if (c.category && qstrcmp(c.category, "qt.modeltest") == 0 && t != QtDebugMsg) avvisiTester() << m;
  else if (gestorePrecedente) gestorePrecedente(t, c, m);
}

// The position in this list is the model column the tests use, 0 to 4. The third value is the
// column's tag, which is -1 for CAPSOC, and CodIndex is the index a header sort on the first
// column selects.
QList<ColonnaGriglia> colonne() {
  QList<ColonnaGriglia> c;
  c.append({QStringLiteral("CODICEUTENTE"), QStringLiteral("Codice"), 0, true, 60, QStringLiteral("CodIndex"), {}, {}});
  c.append({QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Cognome / Ragione sociale"), 1, true, 200, {}, {}, {}});
  c.append({QStringLiteral("NOME"), QStringLiteral("Nome"), 2, true, 120, {}, {}, {}});
  ColonnaGriglia citta{QStringLiteral("LDIRES"), QStringLiteral("Città"), 3, false, 0, {}, {}, {}};
  // Shows LSEDELEG when it is filled and LDIRES otherwise. It reads through the row it is given,
  // not the table's current record, so any row can be drawn without moving the table.
  citta.testo = [](const RigaGriglia& r) {
    const QString sede = r.testo(QStringLiteral("LSEDELEG"));
    return sede.isEmpty() ? r.testo(QStringLiteral("LDIRES")) : sede;
  };
  c.append(citta);
  c.append({QStringLiteral("CAPSOC"), QStringLiteral("Capitale"), -1, true, 0, {}, {}, {}});
  return c;
}

// Creates SOGGETTI from the factory dictionary on the engine under test and fills it with 40 known
// rows. The expected values in the tests follow from the formulas in the insert loop, so a change
// there shifts them.
class Griglia : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    db::Session sistema(QStringLiteral("SistemaFabbrica"));
    QString e;
    ASSERT_TRUE(sistema.openFile(QStringLiteral(QUORLEN_SISTEMA_FABBRICA) + QStringLiteral("/sistema.db"), &e))
        << e.toStdString();
    QVector<db::TableDef> diz;
    ASSERT_TRUE(archive::LeggiDizionario(sistema, QStringLiteral("SOGGETTI"), &diz, &e)) << e.toStdString();
    ASSERT_EQ(diz.size(), 1);
    ASSERT_TRUE(sessione().createTable(diz.first(), &e)) << e.toStdString();
    const char* cognomi[] = {"Rossi", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco", "Bruno"};
    db::Transaction t(sessione(), QStringLiteral("righe di prova"));
    QSqlQuery q(sessione().connection());
    // Plain SQL needs the real column name COGNOME_RAGSOC, while the table and the grid columns
    // use the field name COGNOME-RAGSOC.
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO SOGGETTI (CODICEUTENTE, COGNOME_RAGSOC, NOME, CLIENTI, LDIRES, LSEDELEG, CAPSOC) VALUES (?, ?, ?, ?, ?, ?, ?)")));
    // Row i has code i + 1 padded to four digits, so text order equals number order and, by
    // CodIndex, row i sits at position i. Row 3, for example, is code 0004, Colombo3, Nome3, a
    // client, with Milano as LSEDELEG and 3001.5 as capital. Multiples of 3 are clients, 14 in
    // all; even rows have no LSEDELEG.
    for (int i = 0; i < 40; ++i) {
      q.addBindValue(QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
      q.addBindValue(QString(QString::fromLatin1(cognomi[i % 8]) + QString::number(i)));
      q.addBindValue(QStringLiteral("Nome%1").arg(i));
      q.addBindValue(i % 3 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"));
      q.addBindValue(QStringLiteral("Roma"));
      q.addBindValue(i % 2 ? QStringLiteral("Milano") : QString());
      q.addBindValue(i * 1000.5);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
    tabella.setSession(&sessione());
    tabella.setTableName(QStringLiteral("SOGGETTI"));
    tabella.setIndexName(QStringLiteral("CodIndex"));
    ASSERT_TRUE(tabella.open(&e)) << e.toStdString();
    // Warnings are cleared and collected only from here on, so what the set-up logs does not count
    // against the test.
    avvisiTester().clear();
    gestorePrecedente = qInstallMessageHandler(raccogli);
    RisponditoreMessaggi::attiva();
  }
  void TearDown() override {
    RisponditoreMessaggi::disattiva();
    qInstallMessageHandler(gestorePrecedente);
    // The table works through the base class's session, so it is closed before the base class
    // tears down.
    tabella.close();
    ProvaSuMotore::TearDown();
  }
  // Asks the database directly instead of the table, so an edit that is still pending does not
  // show. A failed query and a missing row both give an empty string.
  QString nomeNelDb(qint64 codice) {
    QSqlQuery q(sessione().connection());
    q.prepare(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE CODICE = ?"));
    q.addBindValue(codice);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
  }
  db::Table tabella;
};

}  // namespace

TEST_P(Griglia, ModelloCoerenteAttraversoOgniCambioDelleRighe) {
  ModelloTabella modello(&tabella, colonne());
  // In Warning mode the tester logs a broken model rule instead of aborting; raccogli collects it
  // and coerente reports it.
  QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Warning);
  // Compares the model with the table and checks that no warning has arrived. The list is not
  // cleared between steps, so the first step reported is the one that caused the trouble and the
  // later ones repeat it.
  auto coerente = [&](const char* dopo) {
    EXPECT_EQ(modello.rowCount(), tabella.recordCount()) << dopo;
    EXPECT_TRUE(avvisiTester().isEmpty()) << dopo << ": " << avvisiTester().join(QLatin1Char('\n')).toStdString();
  };
  coerente("apertura");
  ASSERT_EQ(modello.rowCount(), 40);

  // An append posted in key order lands at the end without a reset.
  int inserite = 0;
  // A model reset emits no rowsInserted, so a count of exactly one proves that the row was really
  // inserted.
  QObject::connect(&modello, &QAbstractItemModel::rowsInserted, [&] { ++inserite; });
  ASSERT_TRUE(tabella.append());
  tabella.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Nuovo"));
  ASSERT_TRUE(tabella.post());
  EXPECT_EQ(inserite, 1);
  EXPECT_EQ(modello.data(modello.index(40, 1)).toString(), QStringLiteral("Nuovo"));
  coerente("append");

  ASSERT_TRUE(tabella.moveTo(3));
  ASSERT_TRUE(tabella.remove());
  coerente("eliminazione");
  EXPECT_EQ(modello.rowCount(), 40);

  // An edit that keeps the row's place changes that row only.
  int cambiate = 0;
  // Connected before the move, so the single dataChanged expected below covers moving, editing and
  // posting together. NOME is not part of the current order by code, so the row stays at position
  // 5.
  QObject::connect(&modello, &QAbstractItemModel::dataChanged, [&] { ++cambiate; });
  ASSERT_TRUE(tabella.moveTo(5));
  ASSERT_TRUE(tabella.edit());
  tabella.setValue(QStringLiteral("NOME"), QStringLiteral("Cambiato"));
  ASSERT_TRUE(tabella.post());
  EXPECT_EQ(cambiate, 1);
  EXPECT_EQ(modello.data(modello.index(5, 2)).toString(), QStringLiteral("Cambiato"));
  coerente("modifica");

  QSqlQuery q(sessione().connection());
  // These rows are deleted behind the table's back; refresh() is what brings the table, and
  // through it the model, up to date.
  ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE < 10")));
  ASSERT_TRUE(tabella.refresh());
  coerente("refresh");

  ASSERT_TRUE(tabella.setIndexName(QStringLiteral("ClientiIndex")));
  coerente("indice");
  ASSERT_TRUE(tabella.setRange(QStringLiteral("SI")));
  coerente("intervallo");
  // Only the first seven letters are compared, since each surname ends with its row number.
  EXPECT_EQ(modello.data(modello.index(0, 1)).toString().left(7), QStringLiteral("Bianchi"));
  // The filter is set while the range is still active, so the model must follow both limits
  // together, and then their removal one at a time.
  ASSERT_TRUE(tabella.setFilter(QStringLiteral("NOME LIKE ?"), {QStringLiteral("Nome1%")}));
  coerente("filtro");
  ASSERT_TRUE(tabella.clearFilter());
  ASSERT_TRUE(tabella.cancelRange());
  coerente("fine intervallo");
  tabella.close();
  coerente("chiusura");
  EXPECT_EQ(modello.rowCount(), 0);
}

TEST_P(Griglia, TestiIntestazioniERegoleDiVisualizzazione) {
  ModelloTabella modello(&tabella, colonne());
  ASSERT_TRUE(tabella.moveTo(3));
  // Italian amounts with the field's decimals; a display rule reads other fields.
  EXPECT_EQ(modello.data(modello.index(3, 4)).toString(), QStringLiteral("3.001,50"));
  EXPECT_EQ(modello.data(modello.index(0, 4)).toString(), QString());  // a zero amount is blank
  EXPECT_EQ(modello.data(modello.index(3, 3)).toString(), QStringLiteral("Milano"));
  EXPECT_EQ(modello.data(modello.index(2, 3)).toString(), QStringLiteral("Roma"));
  EXPECT_EQ(modello.data(modello.index(3, 4), Qt::EditRole).toDouble(), 3001.5);
  EXPECT_EQ(modello.headerData(4, Qt::Horizontal, RuoloTipoCampo).toString(), QStringLiteral("#"));
  EXPECT_EQ(modello.headerData(4, Qt::Horizontal, RuoloTagColonna).toInt(), -1);
  // chiave and rigaDi are inverse: position 3 gives the current key, and that key leads back to
  // position 3.
  EXPECT_EQ(modello.chiave(3), tabella.currentKey());
  EXPECT_EQ(modello.rigaDi(tabella.currentKey()), 3);
}

TEST_P(Griglia, DipingereNonSpostaIlRecordNeLaModifica) {
  ModelloTabella modello(&tabella, colonne());
  VistaGriglia vista;
  vista.impostaModello(&modello);
  vista.resize(600, 300);
  ASSERT_TRUE(tabella.moveTo(7));
  ASSERT_TRUE(tabella.edit());
  tabella.setValue(QStringLiteral("NOME"), QStringLiteral("In corso"));
  vista.show();
  // grab() paints at once, without waiting for the event loop. The second grab, after scrolling,
  // draws the last rows, and the loop then reads every row, so any hidden move of the table would
  // show up in the checks.
  vista.grab();
  vista.scrollToBottom();
  vista.grab();
  for (int r = 0; r < modello.rowCount(); ++r) modello.data(modello.index(r, 1));
  EXPECT_EQ(tabella.recNo(), 7);
  EXPECT_EQ(tabella.state(), db::DataSetState::Edit);
  EXPECT_EQ(tabella.value(QStringLiteral("NOME")).toString(), QStringLiteral("In corso"));
  // The row being edited shows the edit.
  EXPECT_EQ(modello.data(modello.index(7, 2)).toString(), QStringLiteral("In corso"));
}

TEST_P(Griglia, SpostarsiNellaGrigliaRegistraLaModificaESpostaLaTabella) {
  ModelloTabella modello(&tabella, colonne());
  VistaGriglia vista;
  vista.impostaModello(&modello);
  vista.show();
  ASSERT_TRUE(tabella.moveTo(2));
  EXPECT_EQ(vista.currentIndex().row(), 2);  // the grid follows the table
  // The key is taken before the grid moves, because afterwards currentKey() belongs to row 9.
  const qint64 codice = tabella.currentKey();
  ASSERT_TRUE(tabella.edit());
  tabella.setValue(QStringLiteral("NOME"), QStringLiteral("Registrato"));
  // Changing the grid's row must first post the pending edit and then move the table. The checks
  // cover both, and the query confirms that the new name reached the database.
  vista.setCurrentIndex(modello.index(9, 1));
  EXPECT_EQ(tabella.recNo(), 9);
  EXPECT_EQ(tabella.state(), db::DataSetState::Browse);
  EXPECT_EQ(nomeNelDb(codice), QStringLiteral("Registrato"));
}

TEST_P(Griglia, RicercaIncrementaleDigitataSullaGriglia) {
  ASSERT_TRUE(tabella.setIndexName(QStringLiteral("ClientiIndex")));
  ASSERT_TRUE(tabella.setRange(QStringLiteral("SI")));
  ModelloTabella modello(&tabella, colonne());
  // Declared after the model, so the form and its grid are destroyed while the model still exists.
  QWidget form;
  auto* l = new QVBoxLayout(&form);
  auto* vista = new VistaGriglia(&form);
  auto* ricerca = new QLineEdit(&form);
  auto* dopo = new QLineEdit(&form);
  l->addWidget(vista);
  l->addWidget(ricerca);
  l->addWidget(dopo);
  vista->impostaModello(&modello);
  vista->impostaRicercaIncrementale(ricerca);
  form.show();
  vista->setFocus();
  // The keys go to the grid, but the text appears in the linked search field, and each change of
  // that field searches again.
  QTest::keyClicks(vista, QStringLiteral("RO"));
  EXPECT_EQ(ricerca->text(), QStringLiteral("RO"));
  EXPECT_TRUE(tabella.value(QStringLiteral("COGNOME-RAGSOC")).toString().startsWith(QStringLiteral("Ro")));
  QTest::keyClick(vista, Qt::Key_Backspace);
  EXPECT_EQ(ricerca->text(), QStringLiteral("R"));
  // "gre" ignores case; a text nothing starts with leaves the row where it was.
  ricerca->setText(QStringLiteral("gre"));
  // The clients starting with Greco are 6 and 30. The suffix is compared as text, so Greco30 comes
  // before Greco6 and is found first.
  EXPECT_EQ(tabella.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Greco30"));
  EXPECT_EQ(vista->currentIndex().row(), tabella.recNo());
  ricerca->setText(QStringLiteral("Zz"));
  EXPECT_EQ(tabella.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Greco30"));
  vista->setFocus();
  QTest::keyClick(vista, Qt::Key_Return);
  EXPECT_FALSE(vista->hasFocus());
  // Off the index's search field the search still finds, by scanning.
  EXPECT_TRUE(CercaIncrementale(tabella, QStringLiteral("nome2"), QStringLiteral("NOME")));
  EXPECT_EQ(tabella.value(QStringLiteral("NOME")).toString(), QStringLiteral("Nome27"));
}

// gtest pairs parameterised tests with their engines when the run starts, so the Griglia test
// further down is included too.
QUORLEN_SU_OGNI_MOTORE(Griglia);

// Layout records by tag: negative tags are not counted; widths go to the shown columns.
TEST(LayoutGriglia, FlagsELarghezzeSulleColonneConTag) {
  QStandardItemModel m(0, 5);
  const int tag[] = {0, -1, 1, 2, 3};
  for (int c = 0; c < 5; ++c) m.setHeaderData(c, Qt::Horizontal, tag[c], RuoloTagColonna);
  QTableView v;
  v.setModel(&m);
  // The flags 1, 0, 1 go to the tags 0, 1, 2, that is to columns 0, 2 and 3, skipping column 1.
  // The widths go to the shown columns in turn: 80 to column 0 and 90 to column 1. Column 3 finds
  // none left and keeps its own.
  ApplicaLayoutGriglia(&v, QStringLiteral("101"), QStringLiteral("80\t90\t"));
  EXPECT_FALSE(v.isColumnHidden(0));
  EXPECT_FALSE(v.isColumnHidden(1));  // negative tag: as designed
  EXPECT_TRUE(v.isColumnHidden(2));
  EXPECT_FALSE(v.isColumnHidden(3));
  EXPECT_TRUE(v.isColumnHidden(4));  // no flag left: hidden
  EXPECT_EQ(v.columnWidth(0), 80);
  EXPECT_EQ(v.columnWidth(1), 90);
  // Written back, the flags cover all four columns with a tag of zero or more, so the hidden last
  // column adds a 0 to the original 101. The widths list only shown columns, each followed by a
  // tab.
  EXPECT_EQ(SettaggiGriglia(&v), QStringLiteral("1010"));
  EXPECT_EQ(DimensioniGriglia(&v), QStringLiteral("80\t90\t%1\t").arg(v.columnWidth(3)));
}

TEST_P(Griglia, OrdinareNonPerdeIlGruppoEOgniRigaDaLaSuaChiave) {
  ModelloTabella modello(&tabella, colonne());
  ASSERT_TRUE(tabella.setIndexName(QStringLiteral("ClientiIndex")));
  ASSERT_TRUE(tabella.setRange(QStringLiteral("SI")));
  // The multiples of 3 from 0 to 39 are 14.
  ASSERT_EQ(modello.rowCount(), 14);
  // The key must come from any column, so one plain column and the one with a display rule are
  // tried.
  for (int r = 0; r < modello.rowCount(); ++r)
    for (int c : {0, 3}) EXPECT_EQ(modello.index(r, c).data(RuoloChiave).toLongLong(), tabella.keyAt(r));
  // A header click under a range keeps the clients, in their order.
  modello.sort(0);
  EXPECT_EQ(tabella.indexName(), QStringLiteral("ClientiIndex"));
  EXPECT_EQ(modello.rowCount(), 14);
  EXPECT_EQ(tabella.rangeStart(), QVariantList{QStringLiteral("SI")});
  // Without a range the header orders by the column's index.
  tabella.cancelRange();
  modello.sort(0);
  EXPECT_EQ(tabella.indexName(), QStringLiteral("CodIndex"));
  EXPECT_EQ(modello.rowCount(), 40);
}
