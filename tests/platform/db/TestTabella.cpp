/*
 * Exercises db::Table against a real archive: order, ranges, filters, searches, edits, block reads
 * and changes made by another session. The fixture creates CLIENTI with five rows and binds t to
 * it without opening it, so a test can first choose an index, read-only mode or the fields to
 * fetch. Row positions count from 0 while generated keys count from 1, so in key order the row
 * with key 3 is at position 2. Several tests compare what t shows with direct SQL or with a second
 * session on the same archive. The last line runs the whole set on the available engines.
 */
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "support/Archivi.h"
#include "Campione.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Many expectations below name the keys, positions and counts of these five rows directly, so a
// row added, removed or reordered in SetUp shifts results across the tests.
class Tabella : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    // A fatal failure or a skip in the base SetUp ends that function alone; without this check the
    // code below would go on to use a session that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(sessione().createTable(tabellaCampione()));
    const struct {
      const char* cognome;
      const char* nome;
      const char* citta;
      int anno;
    } righe[] = {{"rossi", "Mario", "Milano", 2019},
                 {"Bianchi", "Anna", "Roma", 2020},
                 {"Verdi", "Luca", "Milano", 2018},
                 {"bianchi", "Carlo", "Torino", 2020},
                 {"Neri", "Sara", "Roma", 2021}};
    // IDUNICO is left to the engine, which gives keys 1 to 5 in this order. ATTIVO follows from
    // the year: true for Bianchi, bianchi and Neri, false for rossi (2019) and Verdi (2018).
    for (const auto& r : righe)
      ASSERT_TRUE(sessione().execute(
          QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, NOME, CITTA, ANNO, ATTIVO) VALUES (?, ?, ?, ?, ?)"),
          {QString::fromUtf8(r.cognome), QString::fromUtf8(r.nome), QString::fromUtf8(r.citta), r.anno,
           r.anno >= 2020}));
    t.setSession(&sessione());
    t.setTableName(QStringLiteral("CLIENTI"));
  }
  // n more rows, "N00000" … of the years 0 … n - 1.
  void riempi(int n) {
    // The ASSERTs here leave this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test. The number is padded to five digits: 600 becomes N00600.
    db::Session& s = sessione();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC, ANNO) VALUES (?, ?)"),
                            {QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')), i}));
    ASSERT_TRUE(tr.commit());
  }
  // Walks the rows in the current index order, within the current range and filter. It moves t:
  // afterwards the last row is current, so a caller that needs a position must set it again.
  QStringList cognomi() {
    QStringList out;
    for (bool ok = t.first(); ok; ok = t.next()) out << t.value(QStringLiteral("COGNOME-RAGSOC")).toString();
    return out;
  }
  db::Table t;
};

TEST_P(Tabella, OrdineDegliIndici) {
  ASSERT_TRUE(t.open());
  EXPECT_EQ(t.recordCount(), 5);
  EXPECT_EQ(cognomi(), (QStringList{"rossi", "Bianchi", "Verdi", "bianchi", "Neri"})) << "primario: ordine di chiave";
  // The index name is found whatever its case. Bianchi and bianchi compare equal here, and Anna's
  // row comes before Carlo's.
  ASSERT_TRUE(t.setIndexName(QStringLiteral("nomeindex")));
  EXPECT_EQ(cognomi(), (QStringList{"Bianchi", "bianchi", "Neri", "rossi", "Verdi"})) << "senza distinzione di maiuscole";
  ASSERT_TRUE(t.setIndexName(QStringLiteral("AnnoIndex")));
  // 2021 comes first, then the two rows of 2020 with keys 2 and 4, then 2019 and 2018. The key as
  // last index field settles the tie.
  EXPECT_EQ(cognomi(), (QStringList{"Neri", "Bianchi", "bianchi", "rossi", "Verdi"})) << "ANNO discendente, poi chiave";
  EXPECT_EQ(t.indexFields(), (QStringList{"ANNO", "IDUNICO"}));
  EXPECT_FALSE(t.setIndexName(QStringLiteral("Nessuno")));
}

TEST_P(Tabella, IndiceImpostatoPrimaDiAprireEPosizioneMantenuta) {
  t.setIndexName(QStringLiteral("NomeIndex"));
  ASSERT_TRUE(t.open());
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Anna"));
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("Luca")}));
  // Luca's surname is Verdi, so under NomeIndex the row was last, at position 4. Back in key order
  // its key 3 puts it at position 2, and t follows the row rather than the position.
  ASSERT_TRUE(t.setIndexName(QString()));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Luca")) << "cambiare indice non sposta la riga";
  EXPECT_EQ(t.recNo(), 2);
}

TEST_P(Tabella, IntervalliEFiltri) {
  t.setIndexName(QStringLiteral("CittaIndex"));
  ASSERT_TRUE(t.open());
  // A single value bounds the first index field on both sides, here CITTA equal to Milano.
  ASSERT_TRUE(t.setRange(QStringLiteral("Milano")));
  EXPECT_EQ(cognomi(), (QStringList{"Verdi", "rossi"}));
  ASSERT_TRUE(t.setRange({QStringLiteral("Milano")}, {QStringLiteral("Roma")}));
  EXPECT_EQ(t.recordCount(), 4);
  // The two bounds may have different lengths. The lower one asks for Roma with a second index
  // field from C on, the upper one takes in all of Torino: of the two Roma rows Anna's drops out
  // and Sara's stays, then Carlo's of Torino follows.
  ASSERT_TRUE(t.setRange({QStringLiteral("Roma"), QStringLiteral("C")}, {QStringLiteral("Torino")}));
  EXPECT_EQ(cognomi(), (QStringList{"Neri", "bianchi"})) << "limiti inclusivi sui primi campi dell'indice";
  ASSERT_TRUE(t.setFilter(QStringLiteral("ANNO >= ? AND ATTIVO = ?"), {2021, true}));
  EXPECT_EQ(cognomi(), (QStringList{"Neri"})) << "filtro e intervallo insieme";
  // Range and filter are kept apart: dropping the range leaves the filter, which still lets
  // through Neri alone, and the five rows return once the filter is cleared too.
  ASSERT_TRUE(t.cancelRange());
  EXPECT_EQ(t.recordCount(), 1);
  ASSERT_TRUE(t.clearFilter());
  EXPECT_EQ(t.recordCount(), 5);

  ASSERT_TRUE(t.setIndexName(QStringLiteral("AnnoIndex")));
  // Bounds are given in index order, so on a descending field the larger year comes first. 2021 to
  // 2019 leaves out Verdi of 2018.
  ASSERT_TRUE(t.setRange({2021}, {2019}));
  EXPECT_EQ(cognomi(), (QStringList{"Neri", "Bianchi", "bianchi", "rossi"})) << "intervallo in ordine discendente";
  // A range without rows is a success, not an error; the table is then empty, at eof, with
  // position -1 and nothing to edit.
  ASSERT_TRUE(t.setRange(2000));
  EXPECT_TRUE(t.isEmpty());
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.recNo(), -1);
  EXPECT_FALSE(t.edit());
}

// An index on the key alone (the subjects' CodIndex, here the primary) orders as the
// key does and still takes a range on its field.
TEST_P(Tabella, IntervalloSuIndiceDellaSolaChiave) {
  t.setIndexName(QStringLiteral("Primario"));
  ASSERT_TRUE(t.open());
  // On the primary index the bounds are key values, not positions: 2 to 4 gives the second, third
  // and fourth rows inserted.
  ASSERT_TRUE(t.setRange({2}, {4}));
  EXPECT_EQ(cognomi(), (QStringList{"Bianchi", "Verdi", "bianchi"}));
  ASSERT_TRUE(t.setRange(3));
  EXPECT_EQ(cognomi(), (QStringList{"Verdi"}));
  EXPECT_TRUE(t.findKey({3}));
  EXPECT_FALSE(t.findKey({4})) << "fuori dall'intervallo";
  ASSERT_TRUE(t.cancelRange());
  EXPECT_EQ(t.recordCount(), 5);
  // With the range gone, key 4 is at position 3.
  EXPECT_EQ(t.nearestPosition({4}), 3);
  ASSERT_TRUE(t.append());
  ASSERT_TRUE(t.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Gialli")));
  ASSERT_TRUE(t.post());
  EXPECT_EQ(t.recNo(), 5) << "in ordine di chiave la nuova riga va in fondo";
  // An empty list leaves that side open, so the row with key 6 just appended is included after key
  // 5.
  ASSERT_TRUE(t.setRange({5}, {}));
  EXPECT_EQ(cognomi(), (QStringList{"Neri", "Gialli"})) << "intervallo aperto in fondo";
}

TEST_P(Tabella, NavigazioneERicerche) {
  // The order used through this test is Bianchi Anna 0, bianchi Carlo 1, Neri 2, rossi 3, Verdi 4.
  t.setIndexName(QStringLiteral("NomeIndex"));
  ASSERT_TRUE(t.open());
  EXPECT_TRUE(t.bof());
  EXPECT_FALSE(t.prior());
  EXPECT_TRUE(t.bof());
  ASSERT_TRUE(t.last());
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Verdi"));
  // Moving past the end fails and stays on the last row, as prior() does at the start; there is no
  // position beyond the rows.
  EXPECT_FALSE(t.next());
  EXPECT_EQ(t.recNo(), 4);
  ASSERT_TRUE(t.moveTo(2));
  EXPECT_EQ(t.value(QStringLiteral("cognome-ragsoc")).toString(), QStringLiteral("Neri"));

  db::LocateOptions ci;
  // Without options locate compares case exactly, even though the current index ignores it.
  EXPECT_FALSE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("BIANCHI")}));
  EXPECT_EQ(t.recNo(), 2) << "una ricerca fallita non sposta la riga";
  ci.caseInsensitive = true;
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("BIANCHI")}, ci));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Anna")) << "la prima nell'ordine corrente";
  // Dash and underscore spellings name the same field. The exact match passes over Bianchi at
  // position 0 and stops at bianchi.
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME_RAGSOC"), {QStringLiteral("bianchi")}));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Carlo"));
  db::LocateOptions parziale;
  parziale.partialKey = true;
  // partialKey matches the start of the text and still respects case unless caseInsensitive is set
  // as well.
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("Ve")}, parziale));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Luca"));
  EXPECT_FALSE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("ve")}, parziale));
  parziale.caseInsensitive = true;
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("ro")}, parziale));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Mario"));
  // Several fields are separated by a semicolon with the values in the same order. Anna is also in
  // Roma but of 2020, so both fields are needed to reach Sara.
  ASSERT_TRUE(t.locate(QStringLiteral("CITTA;ANNO"), {QStringLiteral("Roma"), 2021}));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Sara"));

  // Unlike locate, findKey compares as the current index does, so ROSSI finds rossi without any
  // option; further values go to the following index fields.
  ASSERT_TRUE(t.findKey({QStringLiteral("ROSSI")}));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Mario"));
  EXPECT_FALSE(t.findKey({QStringLiteral("Gialli")}));
  ASSERT_TRUE(t.findKey({QStringLiteral("bianchi"), QStringLiteral("carlo")}));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Carlo"));
  // The first row at or after the given key: both bianchi rows sort before c, so the answer is
  // Neri, Sara's row.
  ASSERT_TRUE(t.findNearest({QStringLiteral("c")}));
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Sara"));
  ASSERT_TRUE(t.findNearest({QStringLiteral("zz")}));
  EXPECT_EQ(t.recNo(), 4) << "oltre l'ultima chiave: l'ultima riga";
}

TEST_P(Tabella, ModificaInserimentoEliminazione) {
  t.setIndexName(QStringLiteral("NomeIndex"));
  ASSERT_TRUE(t.open());
  QSignalSpy dopoPost(&t, &db::Table::afterPost);
  QSignalSpy dopoScorrimento(&t, &db::Table::afterScroll);
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("Luca")}));
  // The key is kept because the position is about to change with the surname.
  const qint64 chiave = t.currentKey();
  EXPECT_FALSE(t.setValue(QStringLiteral("NOME"), QStringLiteral("x"))) << "fuori modifica";
  ASSERT_TRUE(t.edit());
  EXPECT_EQ(t.state(), db::DataSetState::Edit);
  ASSERT_TRUE(t.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Alberti")));
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Alberti")) << "il buffer";
  EXPECT_FALSE(t.setValue(QStringLiteral("NONESISTE"), 1));
  QString e;
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  EXPECT_EQ(dopoPost.count(), 1);
  EXPECT_EQ(t.state(), db::DataSetState::Browse);
  EXPECT_EQ(t.currentKey(), chiave) << "la riga modificata resta corrente";
  // Alberti sorts before Bianchi, so the row moves from position 4 to 0 and t moves with it.
  EXPECT_EQ(t.recNo(), 0) << "e prende il suo posto nell'ordine";

  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("NOME"), QStringLiteral("Annullato"));
  t.cancel();
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Luca"));

  ASSERT_TRUE(t.append());
  t.setValue(QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("Marrone"));
  t.setValue(QStringLiteral("ANNO"), 2022);
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  EXPECT_EQ(t.lastInsertedKey(), 6);
  EXPECT_EQ(t.currentKey(), 6);
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Marrone"));
  EXPECT_EQ(t.recordCount(), 6);
  // After the rename the order is Alberti, Bianchi, bianchi, Marrone, Neri, rossi, which puts the
  // new row at 3.
  EXPECT_EQ(t.recNo(), 3);

  // Remove: the next row becomes current.
  ASSERT_TRUE(t.remove(&e)) << e.toStdString();
  EXPECT_EQ(t.recordCount(), 5);
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Neri"));
  // Asks the engine directly, so the row is known to be gone from the archive and not just from
  // the view t holds.
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE IDUNICO = 6")).toLongLong(), 0);
  EXPECT_GT(dopoScorrimento.count(), 0);

  // An insert that breaks the unique index fails and keeps the buffer.
  db::TableDef u;
  // The primary index is on CODICE and not on the generated key, so two rows with the same code
  // collide.
  u.name = QStringLiteral("CODICI");
  u.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {QStringLiteral("CODICE"), QLatin1Char('A'), 5}};
  db::IndexDef p;
  p.name = QStringLiteral("Primario");
  p.fields = {QStringLiteral("CODICE")};
  p.primary = true;
  u.indexes = {p};
  ASSERT_TRUE(sessione().createTable(u));
  db::Table c;
  c.setSession(&sessione());
  c.setTableName(QStringLiteral("CODICI"));
  ASSERT_TRUE(c.open());
  // The first round stores A1 and the second tries it again, so post must succeed for i = 0 and
  // fail for i = 1.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(c.append());
    c.setValue(QStringLiteral("CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(c.post(&e), i == 0);
  }
  EXPECT_EQ(c.state(), db::DataSetState::Insert);
  // Correcting the value in the buffer is enough: the failed insert is still pending, so no second
  // append is needed, and the two posted rows make the count 2.
  c.setValue(QStringLiteral("CODICE"), QStringLiteral("A2"));
  EXPECT_TRUE(c.post(&e)) << e.toStdString();
  EXPECT_EQ(c.recordCount(), 2);
}

// A form sets every field back from its controls: what still holds its value is not
// written, so another workstation's change to it in the meantime stays.
TEST_P(Tabella, UnCampoRimessoComEraNonSiScrive) {
  // Fields not named here stay NULL. The row goes in before t opens, so t has it in its list from
  // the start.
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC) VALUES ('Vuoto')")));
  ASSERT_TRUE(t.open());
  auto altra = archivio->nuovaSessione(QStringLiteral("Altra"));
  // Reads through the other session, so the result comes from the archive and not from t. EXPECT
  // is used because an ASSERT cannot stand in a lambda that returns a value.
  const auto rileggi = [&](qint64 chiave) {
    db::Query q(altra.get());
    q.setSql(QStringLiteral("SELECT NOME, CITTA, ANNO, ATTIVO FROM CLIENTI WHERE IDUNICO = ?"));
    q.addBind(chiave);
    EXPECT_TRUE(q.open() && !q.eof());
    return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
  };
  // A filled row: each field given what it holds, one changed and changed back.
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("Luca")}));
  const qint64 luca = t.currentKey();
  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("NOME"), QStringLiteral("Luca"));
  t.setValue(QStringLiteral("CITTA"), QStringLiteral("Roma"));
  t.setValue(QStringLiteral("CITTA"), QStringLiteral("Milano"));
  t.setValue(QStringLiteral("ANNO"), 2018);
  t.setValue(QStringLiteral("ATTIVO"), false);
  // The order is what counts: this update falls after t has filled its buffer and before its post.
  // CITTA went to Roma and back to Milano, and the other fields got the values they had, so post
  // must leave all four of these new values in place.
  ASSERT_TRUE(altra->execute(QStringLiteral("UPDATE CLIENTI SET NOME = 'Altro', CITTA = 'Pisa', ANNO = 1, ATTIVO = ? WHERE IDUNICO = ?"),
                             {true, luca}));
  QString e;
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  const QVariantList l = rileggi(luca);
  EXPECT_EQ(l[0].toString(), QStringLiteral("Altro"));
  EXPECT_EQ(l[1].toString(), QStringLiteral("Pisa"));
  EXPECT_EQ(l[2].toInt(), 1);
  EXPECT_TRUE(l[3].toBool());
  // An empty row: an empty text and an unticked flag are what it holds; a zero is not.
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("Vuoto")}));
  const qint64 vuoto = t.currentKey();
  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("NOME"), QString(QLatin1String("")));
  t.setValue(QStringLiteral("ATTIVO"), false);
  // ANNO is NULL in this row and NULL differs from 0, so this one is written. The other session
  // leaves ANNO alone, which lets the checks below tell a written 0 from an untouched NULL.
  t.setValue(QStringLiteral("ANNO"), 0);
  ASSERT_TRUE(altra->execute(QStringLiteral("UPDATE CLIENTI SET NOME = 'Scritto', ATTIVO = ? WHERE IDUNICO = ?"), {true, vuoto}));
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  const QVariantList v = rileggi(vuoto);
  EXPECT_EQ(v[0].toString(), QStringLiteral("Scritto"));
  EXPECT_TRUE(v[3].toBool());
  EXPECT_FALSE(v[2].isNull());
  EXPECT_EQ(v[2].toInt(), 0);
}

TEST_P(Tabella, AggiunteInOrdineDiChiave) {
  ASSERT_TRUE(t.open());
  for (const char* nome : {"Primo", "Secondo"}) {
    ASSERT_TRUE(t.append());
    t.setValue(QStringLiteral("NOME"), QString::fromUtf8(nome));
    ASSERT_TRUE(t.post());
    // The key is not known until the engine assigns it, yet the row must land in its place without
    // a refresh.
    EXPECT_EQ(t.recNo(), t.recordCount() - 1) << "in fondo all'ordine";
    EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QString::fromUtf8(nome));
  }
  EXPECT_EQ(t.recordCount(), 7);
  ASSERT_TRUE(t.append());
  t.setValue(QStringLiteral("IDUNICO"), 100);
  ASSERT_TRUE(t.post());
  ASSERT_TRUE(t.append());
  t.setValue(QStringLiteral("IDUNICO"), 50);  // an explicit key inside the order
  t.setValue(QStringLiteral("NOME"), QStringLiteral("Cinquanta"));
  ASSERT_TRUE(t.post());
  // Keys 1 to 7 fill positions 0 to 6, so 50 takes position 7 and pushes 100 to 8.
  EXPECT_EQ(t.recNo(), 7);
  EXPECT_EQ(t.currentKey(), 50);
  ASSERT_TRUE(t.append());
  // No field is set, so this also covers an insert that carries no values. The generated key
  // follows the highest one, 100, and not the 50 inserted last.
  ASSERT_TRUE(t.post());
  EXPECT_EQ(t.currentKey(), 101) << "il contatore segue le chiavi esplicite";
  // Reads the rows again, so the list compares the order the engine gives with the positions seen
  // after the posts.
  ASSERT_TRUE(t.refresh());
  QList<qint64> chiavi;
  for (bool ok = t.first(); ok; ok = t.next()) chiavi << t.currentKey();
  EXPECT_EQ(chiavi, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 50, 100, 101}));
}

TEST_P(Tabella, SolaLetturaERefreshConAltraSessione) {
  // Set before open; edit, append and remove must then refuse, while moving and refreshing still
  // work.
  t.setReadOnly(true);
  ASSERT_TRUE(t.open());
  EXPECT_FALSE(t.edit());
  EXPECT_FALSE(t.append());
  EXPECT_FALSE(t.remove());
  ASSERT_TRUE(t.moveTo(3));
  const qint64 chiave = t.currentKey();
  auto altra = archivio->nuovaSessione(QStringLiteral("Altra"));
  ASSERT_TRUE(altra->execute(QStringLiteral("INSERT INTO CLIENTI (COGNOME_RAGSOC) VALUES ('Aaa')")));
  ASSERT_TRUE(altra->execute(QStringLiteral("UPDATE CLIENTI SET NOME = 'Cambiato' WHERE IDUNICO = ?"), {chiave}));
  // The changes of the other session are picked up here. The added row has the highest key and
  // goes to the end, and t returns to its row by key.
  ASSERT_TRUE(t.refresh());
  EXPECT_EQ(t.recordCount(), 6);
  EXPECT_EQ(t.currentKey(), chiave);
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("Cambiato"));
}

TEST_P(Tabella, MoltiRigheLetteABlocchi) {
  ASSERT_NO_FATAL_FAILURE(riempi(1200));
  t.setIndexName(QStringLiteral("AnnoIndex"));
  ASSERT_TRUE(t.open());
  ASSERT_EQ(t.recordCount(), 1205);
  int n = 0;
  // A start above every year in the table, so the first comparison passes. Equal neighbours are
  // allowed because 2020 occurs twice.
  qint64 precedente = 1 << 30;
  for (bool ok = t.first(); ok; ok = t.next(), ++n) {
    const qint64 anno = t.value(QStringLiteral("ANNO")).toLongLong();
    ASSERT_LE(anno, precedente);
    precedente = anno;
  }
  EXPECT_EQ(n, 1205);
  // The filler years stop at 1199, so the fixture rows lead: 2021 at 0 and 2020 at 1, while year 0
  // closes the list at 1204.
  ASSERT_TRUE(t.moveTo(1));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 2020);
  ASSERT_TRUE(t.moveTo(1204));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 0);
  ASSERT_TRUE(t.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("N00600")}));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 600);
}

// A long list: rows read backwards, after a jump and by position; a key's position
// follows appends and deletes, and a quick look-up repeated with other values.
TEST_P(Tabella, ListaLungaPosizioniESalti) {
  ASSERT_NO_FATAL_FAILURE(riempi(6000));
  ASSERT_TRUE(t.setIndexName(QStringLiteral("AnnoIndex")));  // ANNO descending
  ASSERT_TRUE(t.open());
  ASSERT_EQ(t.recordCount(), 6005);
  // The field is looked up once by name, then read by index in the long loops.
  const int anno = t.fieldIndex(QStringLiteral("ANNO"));
  // From the last row backwards, and rows around a jump to the middle read in any order.
  int n = 0;
  // A start below year 0, the smallest. Going backwards the years rise, with repeats at 2018 to
  // 2021, where filler and fixture rows meet.
  qint64 precedente = -1;
  for (bool ok = t.last(); ok; ok = t.prior(), ++n) {
    const qint64 a = t.value(anno).toLongLong();
    ASSERT_GE(a, precedente) << n;
    precedente = a;
  }
  EXPECT_EQ(n, 6005);
  // Rows read by position after jumps, against the same position read by the engine.
  for (int p : {3000, 3039, 2990, 3100, 6004, 5})
    EXPECT_EQ(t.valueAt(p, anno).toLongLong(),
              db::scalar(sessione(), QStringLiteral("SELECT ANNO FROM CLIENTI ORDER BY ANNO DESC, IDUNICO LIMIT 1 OFFSET ?"), {p})
                  .toLongLong())
        << p;
  // A key's position, then again after a delete before it and an append.
  ASSERT_TRUE(t.moveTo(4000));
  const qint64 chiave = t.currentKey();
  EXPECT_EQ(t.positionOfKey(chiave), 4000);
  ASSERT_TRUE(t.moveTo(10));
  ASSERT_TRUE(t.remove());
  // The deleted row was at position 10, before this one, so the position drops by one from 4000 to
  // 3999.
  EXPECT_EQ(t.positionOfKey(chiave), 3999);
  EXPECT_EQ(t.keyAt(3999), chiave);
  ASSERT_TRUE(t.append());
  // Below every other year, so in descending order the row goes last and the positions before it
  // stay as they are.
  ASSERT_TRUE(t.setValue(QStringLiteral("ANNO"), -1));
  ASSERT_TRUE(t.post());
  EXPECT_EQ(t.positionOfKey(t.currentKey()), t.recordCount() - 1);
  EXPECT_EQ(t.positionOfKey(chiave), 3999);
  ASSERT_TRUE(t.moveToKey(chiave));
  EXPECT_EQ(t.recNo(), 3999);
  // The same look-up with other values: each finds its own row.
  for (int a : {4321, 17, 5999}) {
    // These years occur once, unlike 2018 to 2021, so the surname proves which row was found: 17
    // must give N00017.
    ASSERT_TRUE(t.findKey({a}));
    EXPECT_EQ(t.value(anno).toLongLong(), a);
    EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("N%1").arg(a, 5, 10, QLatin1Char('0')));
  }
}

// A grid names its fields: the blocks carry only those, the current row stays whole,
// and a field asked by position later joins them.
TEST_P(Tabella, BlocchiConICampiDellaGriglia) {
  t.setFetchFields({QStringLiteral("NOME"), QStringLiteral("COGNOME-RAGSOC")});  // not in the table's order
  ASSERT_TRUE(t.open());
  const int cognome = t.fieldIndex(QStringLiteral("COGNOME-RAGSOC"));
  const int citta = t.fieldIndex(QStringLiteral("CITTA"));
  // valueAt takes the field's index in the table, not its place in the fetch list, and leaves the
  // current row where it is.
  EXPECT_EQ(t.valueAt(2, cognome).toString(), QStringLiteral("Verdi"));
  EXPECT_EQ(t.valueAt(2, t.fieldIndex(QStringLiteral("NOME"))).toString(), QStringLiteral("Luca"));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 2019) << "la riga corrente si legge intera";
  // CITTA was not among the named fields, so this read widens what the blocks carry; the next one
  // checks that a field read before still gives its own value.
  EXPECT_EQ(t.valueAt(4, citta).toString(), QStringLiteral("Roma"));
  EXPECT_EQ(t.valueAt(2, cognome).toString(), QStringLiteral("Verdi"));
  ASSERT_TRUE(t.moveTo(2));
  ASSERT_TRUE(t.edit());
  ASSERT_TRUE(t.setValue(QStringLiteral("CITTA"), QStringLiteral("Pavia")));
  ASSERT_TRUE(t.post());
  // The post must also renew the row read by position; a block kept as it was would still show
  // Milano.
  EXPECT_EQ(t.valueAt(2, citta).toString(), QStringLiteral("Pavia"));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 2018);
}

// After a post the row shows what the archive stored, not what was written into it:
// an amount with more decimals than its field keeps is read as the engine keeps it,
// and the other rows stay as they were.
TEST_P(Tabella, DopoIlPostLaRigaEQuellaRegistrata) {
  ASSERT_TRUE(t.open());
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("Anna")}));
  const qint64 chiave = t.currentKey();
  ASSERT_TRUE(t.edit());
  ASSERT_TRUE(t.setValue(QStringLiteral("IMPORTO"), 1.23456));
  ASSERT_TRUE(t.setValue(QStringLiteral("CITTA"), QStringLiteral("Lodi")));
  QString e;
  ASSERT_TRUE(t.post(&e)) << e.toStdString();
  // The expected amount is read back from the engine instead of written as a number, since how
  // many decimals survive depends on what it stored.
  const QVariant registrato = db::scalar(sessione(), QStringLiteral("SELECT IMPORTO FROM CLIENTI WHERE IDUNICO = ?"), {chiave});
  EXPECT_DOUBLE_EQ(t.value(QStringLiteral("IMPORTO")).toDouble(), registrato.toDouble());
  EXPECT_EQ(t.value(QStringLiteral("CITTA")).toString(), QStringLiteral("Lodi"));
  EXPECT_EQ(t.value(QStringLiteral("ANNO")).toLongLong(), 2020) << "the fields not written";
  ASSERT_TRUE(t.locate(QStringLiteral("NOME"), {QStringLiteral("Sara")}));
  EXPECT_EQ(t.value(QStringLiteral("CITTA")).toString(), QStringLiteral("Roma"));
  // Going to another row and back by key shows that the new city belongs to Anna's row and did not
  // spill onto Sara's.
  ASSERT_TRUE(t.locate(QStringLiteral("IDUNICO"), {chiave}));
  EXPECT_EQ(t.value(QStringLiteral("CITTA")).toString(), QStringLiteral("Lodi"));
}

// The session keeps what it read of a table; a change of the table's columns is seen
// at the next open, made by this session or (SQLite's schema version) by another.
TEST_P(Tabella, DefinizioneRilettaDopoUnaModificaDelloSchema) {
  ASSERT_TRUE(t.open());
  EXPECT_FALSE(t.hasField(QStringLiteral("EXTRA")));
  // The new column is looked for at an open, so the table is closed before the change and opened
  // after it.
  t.close();
  ASSERT_TRUE(sessione().execute(QStringLiteral("ALTER TABLE CLIENTI ADD COLUMN EXTRA INTEGER")));
  ASSERT_TRUE(t.open());
  EXPECT_TRUE(t.hasField(QStringLiteral("EXTRA")));
  if (pg()) return;  // on the server, tables change only under the exclusive lock
  t.close();
  auto altra = archivio->nuovaSessione(QStringLiteral("Altra"));
  ASSERT_TRUE(altra->execute(QStringLiteral("ALTER TABLE CLIENTI ADD COLUMN ALTRO INTEGER")));
  ASSERT_TRUE(t.open());
  EXPECT_TRUE(t.hasField(QStringLiteral("ALTRO")));
}

TEST_P(Tabella, TabellaInMemoriaSenzaChiaveSiModifica) {
  db::Query q(&sessione());
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, ANNO FROM CLIENTI WHERE ANNO >= 2020"));
  // The copy holds the three rows from 2020 on and just these two columns. Without IDUNICO the
  // table must find its rows for update and delete by some other means.
  ASSERT_TRUE(q.selectInto(QStringLiteral("TMPMEM_1")));
  db::Table m;
  m.setSession(&sessione());
  m.setTableName(QStringLiteral("TMPMEM_1"));
  // The name is then looked up among the in-memory tables, the MEMORY schema that the count at the
  // end reads.
  m.setMemory(true);
  QString e;
  ASSERT_TRUE(m.open(&e)) << e.toStdString();
  ASSERT_EQ(m.recordCount(), 3);
  ASSERT_TRUE(m.locate(QStringLiteral("ANNO"), {2021}));
  for (int giro = 0; giro < 2; ++giro) {  // twice: the row's address changes with each update on PostgreSQL
    ASSERT_TRUE(m.edit());
    m.setValue(QStringLiteral("ANNO"), 3000 + giro);
    ASSERT_TRUE(m.post(&e)) << e.toStdString();
  }
  EXPECT_EQ(m.value(QStringLiteral("ANNO")).toLongLong(), 3001);
  // Opening again drops what m remembered from the edits, so locate has to find 3001 in the stored
  // table and remove starts from a freshly read row.
  m.close();
  ASSERT_TRUE(m.open());
  ASSERT_TRUE(m.locate(QStringLiteral("ANNO"), {3001}));
  ASSERT_TRUE(m.remove());
  EXPECT_EQ(m.recordCount(), 2);
  ASSERT_TRUE(m.append());
  m.setValue(QStringLiteral("COGNOME_RAGSOC"), QStringLiteral("Nuovo"));
  ASSERT_TRUE(m.post(&e)) << e.toStdString();
  EXPECT_EQ(db::scalar(sessione(), QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPMEM_1")).toLongLong(), 3);
}

TEST_P(Tabella, ChiusuraDellaSessioneChiudeLaTabella) {
  ASSERT_TRUE(t.open());
  QSignalSpy chiusa(&t, &db::Table::afterClose);
  // The table is closed from the session's side: t must turn inactive and announce it once,
  // without a call to its own close().
  sessione().close();
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(chiusa.count(), 1);
}

// TEST_P bodies do not run until the suite is instantiated; this supplies the engines as
// parameters.
QUORLEN_SU_OGNI_MOTORE(Tabella);

}  // namespace
