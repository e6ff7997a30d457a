// The full-text indexes of the db layer on both engines: one table of texts and the
// words a user types, with the rows each search must give (worked out by hand from
// the rule: lower case, letters and decimal digits, everything else a separator,
// every typed word a word prefix); rows changed or deleted after indexing; the
// structures dropped and made again.

#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/Archivi.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The surname field is declared with a hyphen while the SQL statements write COGNOME_RAGSOC, so
// the definition's name and the column's name differ. ALTRO is left out of the indexed fields on
// purpose, to prove that its text can't be found.
db::TableDef tabellaTesti() {
  db::TableDef t;
  t.name = QStringLiteral("TESTI");
  t.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+')},
              {QStringLiteral("COGNOME-RAGSOC"), QLatin1Char('A'), 100},
              {QStringLiteral("NOTE"), QLatin1Char('M')},
              {QStringLiteral("ALTRO"), QLatin1Char('A'), 100}};
  t.fullTextFields = {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOTE")};
  return t;
}

// Each test starts from seven rows whose keys follow the order of insertion, because the expected
// results are sets of keys.
class TestoLibero : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    QString e;
    // Creating the table also creates its full-text index from fullTextFields, as no test calls
    // createFullText before its first search.
    ASSERT_TRUE(sessione().createTable(tabellaTesti(), &e)) << e.toStdString();
    // Each row isolates one difficulty in splitting words. The first string goes to the surname
    // field and the second to the notes, and both are indexed.
    const char* righe[][2] = {
        {"Forlì Perché", "città"},                    // 1 accented letters
        {"D'ANGELO", "studio tecnico"},               // 2 an apostrophe
        {"Mario", "mario.rossi@example.com"},         // 3 an e-mail address
        {"Bianchi", "tel. +39 0543/123-456"},         // 4 a phone number
        {"Rossi-Bianchi", ""},                        // 5 a hyphenated surname
        {"L\"ARCA\" srl", "via \"Roma\" 1"},          // 6 a word with quotes
        {"Ricerca", "ALTRO*:-\"OR\""},                // 7 query syntax as text
    };
    for (const auto& r : righe) inserisci(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]));
  }
  // ALTRO receives the same word in each row, so a search for it would return the whole table if
  // that field were indexed.
  void inserisci(const QString& nome, const QString& note) {
    QString e;
    ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO TESTI (COGNOME_RAGSOC, NOTE, ALTRO) VALUES (?, ?, ?)"),
                                   {nome, note, QStringLiteral("nascosto")}, &e))
        << e.toStdString();
  }
  // Asks the dialect for the engine's own condition, which refers to the table by the alias T and
  // fills the values to bind. The result is a set because the query has no ORDER BY and the row
  // order isn't part of the rule.
  QSet<qint64> cerca(const QStringList& parole) {
    QVariantList v;
    const QString w = sessione().dialect().fullTextMatch(tabellaTesti(), QStringLiteral("T"), parole, &v);
    db::Query q(&sessione());
    q.setSql(QStringLiteral("SELECT T.IDUNICO FROM TESTI T WHERE ") + w);
    // The values are bound in the order in which the dialect listed them, since the placeholders
    // in its condition are positional.
    for (const QVariant& x : v) q.addBind(x);
    QString e;
    EXPECT_TRUE(q.open(&e)) << e.toStdString() << " " << w.toStdString();
    QSet<qint64> out;
    // If the query did not open, the loop is skipped and an empty set is returned; the failure has
    // already been recorded with the SQL text.
    for (; q.isActive() && !q.eof(); q.next()) out.insert(q.value(0).toLongLong());
    return out;
  }
};

struct Caso {
  const char* nome;
  QStringList parole;
  QSet<qint64> righe;
};

TEST_P(TestoLibero, LeParoleTrovanoLeStesseRigheSuEntrambiIMotori) {
  // Typed text is split like stored text. Rossi-Bianchi becomes two words that must both be
  // present, hence row 5 alone: row 3 has just rossi, from the e-mail address, and row 4 just
  // bianchi. NOT is an ordinary word as well, and since no row holds one beginning with it, the
  // search finds nothing.
  const QList<Caso> casi = {
      {"accentata intera", {QStringLiteral("FORLÌ")}, {1}},
      {"accentata prefisso", {QStringLiteral("forl")}, {1}},
      {"l'accento conta", {QStringLiteral("forli")}, {}},
      {"accento in fondo", {QStringLiteral("perché")}, {1}},
      {"apostrofo: due parole", {QStringLiteral("D'ANGELO")}, {2}},
      {"dopo l'apostrofo", {QStringLiteral("angel")}, {2}},
      {"indirizzo e-mail intero", {QStringLiteral("mario.rossi@example.com")}, {3}},
      {"parte dell'indirizzo", {QStringLiteral("example")}, {3}},
      {"numero di telefono a pezzi", {QStringLiteral("0543")}, {4}},
      {"numero con il trattino", {QStringLiteral("123-456")}, {4}},
      {"prefisso internazionale", {QStringLiteral("+39")}, {4}},
      {"cognome doppio, prima parte", {QStringLiteral("rossi")}, {3, 5}},
      {"cognome doppio intero", {QStringLiteral("Rossi-Bianchi")}, {5}},
      {"seconda parte del cognome", {QStringLiteral("BIANCHI")}, {4, 5}},
      {"parola tra virgolette", {QStringLiteral("\"ARCA\"")}, {6}},
      {"virgoletta dentro la parola", {QStringLiteral("L\"ARCA")}, {6}},
      {"ogni parola deve esserci", {QStringLiteral("mario"), QStringLiteral("rossi")}, {3}},
      {"parole in campi diversi", {QStringLiteral("angelo"), QStringLiteral("tecnico")}, {2}},
      {"una parola manca", {QStringLiteral("mario"), QStringLiteral("bianchi")}, {}},
      {"l'asterisco non è un operatore", {QStringLiteral("ALTRO*")}, {7}},
      {"due punti e trattino", {QStringLiteral("ALTRO*:-\"OR\"")}, {7}},
      {"OR non è un operatore", {QStringLiteral("OR")}, {7}},
      {"NOT non è un operatore", {QStringLiteral("NOT"), QStringLiteral("rossi")}, {}},
      {"campo fuori dall'indice", {QStringLiteral("nascosto")}, {}},
  };
  for (const Caso& c : casi) EXPECT_EQ(cerca(c.parole), c.righe) << c.nome;
}

// The index must follow the table through plain SQL statements, with no call to rebuild it between
// a change and the search.
TEST_P(TestoLibero, UnaRigaCambiataOEliminataSegueLIndice) {
  QString e;
  ASSERT_TRUE(sessione().execute(QStringLiteral("UPDATE TESTI SET COGNOME_RAGSOC = ? WHERE IDUNICO = 2"), {QStringLiteral("Verdi")}, &e));
  EXPECT_EQ(cerca({QStringLiteral("angelo")}), QSet<qint64>{});
  // One word comes from the new surname and the other from the untouched notes, so the update must
  // keep the rest of the row indexed.
  EXPECT_EQ(cerca({QStringLiteral("verdi"), QStringLiteral("studio")}), QSet<qint64>{2});
  // A field outside the index changes nothing.
  ASSERT_TRUE(sessione().execute(QStringLiteral("UPDATE TESTI SET ALTRO = ? WHERE IDUNICO = 2"), {QStringLiteral("x")}, &e));
  EXPECT_EQ(cerca({QStringLiteral("verdi")}), QSet<qint64>{2});
  ASSERT_TRUE(sessione().execute(QStringLiteral("DELETE FROM TESTI WHERE IDUNICO = 3"), {}, &e));
  EXPECT_EQ(cerca({QStringLiteral("mario")}), QSet<qint64>{});
  inserisci(QStringLiteral("Mario"), QString());
  // Seven rows were loaded, so the new one gets key 8. The deleted key 3 isn't used again, and an
  // index entry left behind for it would show up here.
  EXPECT_EQ(cerca({QStringLiteral("mario")}), QSet<qint64>{8});
}

// Follows the repair path: detect the missing index, rebuild it from the definition that detection
// returns, and check that existing rows are found again.
TEST_P(TestoLibero, LaStrutturaMancanteSiRifaERiempie) {
  bool presente = false;
  ASSERT_TRUE(db::fullTextPresent(sessione(), QStringLiteral("TESTI"), &presente));
  EXPECT_TRUE(presente);
  QString e;
  ASSERT_TRUE(db::dropFullText(sessione(), QStringLiteral("TESTI"), &e)) << e.toStdString();
  QVector<db::TableDef> mancanti;
  ASSERT_TRUE(db::fullTextMissing(sessione(), &mancanti, &e)) << e.toStdString();
  ASSERT_EQ(mancanti.size(), 1);
  // The definition comes back with the field names as declared, hyphen included, so it can be
  // handed to createFullText unchanged.
  EXPECT_EQ(mancanti.front().fullTextFields, tabellaTesti().fullTextFields);
  ASSERT_TRUE(db::createFullText(sessione(), mancanti.front(), &e)) << e.toStdString();
  ASSERT_TRUE(db::fullTextMissing(sessione(), &mancanti, &e));
  // The same vector is passed again, so the call must also clear what the first detection put
  // there.
  EXPECT_TRUE(mancanti.isEmpty());
  // No row was written after the rebuild: finding row 1 proves that the index was filled from the
  // table's contents.
  EXPECT_EQ(cerca({QStringLiteral("forl")}), QSet<qint64>{1});
  // The table dropped takes its index along; made again, it starts empty.
  ASSERT_TRUE(sessione().dropTable(QStringLiteral("TESTI"), &e));
  ASSERT_TRUE(sessione().createTable(tabellaTesti(), &e)) << e.toStdString();
  EXPECT_EQ(cerca({QStringLiteral("forl")}), QSet<qint64>{});
  inserisci(QStringLiteral("Forlì"), QString());
  // The key is 1 again because the table itself was made anew.
  EXPECT_EQ(cerca({QStringLiteral("forl")}), QSet<qint64>{1});
}

TEST(ParoleTestoLibero, SeparatoriEMaiuscole) {
  // A superscript two is numeric in Unicode but not a decimal digit, so it yields no word. The
  // point in n.3 separates, giving n and 3.
  EXPECT_EQ(db::fullTextWords(QStringLiteral("D'ANGELO, Forlì-Cesena 47121 n.3 ²")),
            (QStringList{"d", "angelo", "forlì", "cesena", "47121", "n", "3"}));
  // A text made of separators alone yields an empty list, not a list of empty words.
  EXPECT_TRUE(db::fullTextWords(QStringLiteral("*:- \"")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(TestoLibero);

}  // namespace
