/*
 * Checks how the rows of a subject search become an SQL condition with bound values, and what that
 * condition finds. The table of cases compares the condition and its values without a database;
 * FiltroArchivio then runs such conditions on a small SOGGETTI table, on both engines. The values
 * follow the order of the question marks, a rule that the comparison and the query both rely on.
 * The preview text, the refusal of unknown joining words and the counter of register records still
 * to be examined are covered as well.
 */
#include "shared/dati/FiltroSoggetti.h"

#include "StampaQt.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {
// Takes the value before the joining word, the reverse of the order in RigaRicerca, so that a row
// joined by AND can leave the word out. The texts are UTF-8 because operators such as "è uguale a"
// carry accents.
RigaRicerca R(const char* campo, const char* op, const char* valore, const char* booleano = "AND") {
  return {QString::fromUtf8(campo), QString::fromUtf8(op), QString::fromUtf8(booleano), QString::fromUtf8(valore)};
}
}  // namespace

// One search and its expected outcome. The name becomes the last part of the test's name, so it
// must be unique and made of ASCII letters, digits or underscores.
struct CasoFiltro {
  const char* nome;
  QList<RigaRicerca> righe;
  // When set, text comparisons wrap both the column and the placeholder in UPPER; comparisons on a
  // date column stay as they are.
  bool ignoraMaiuscole;
  // Written with C++ escapes: '\\' is one backslash in the SQL. In the same way the typed text
  // 50%_a\b is expected as the pattern %50\%\_a\\b%, with just the outer percent signs acting as
  // wildcards.
  const char* condizione;
  QVariantList valori;
};

// The plain TEST(Filtro, ...) cases further down form a separate suite, because the instantiated
// one carries the prefix "Casi".
class Filtro : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(Filtro, Condizione) {
  const CasoFiltro& c = GetParam();
  const FiltroRicerca f = CostruisciFiltroRicerca(c.righe, c.ignoraMaiuscole);
  EXPECT_EQ(f.condizione, QString::fromUtf8(c.condizione));
  // Order matters here: the first value belongs to the first question mark, and so on.
  EXPECT_EQ(f.valori, c.valori);
}

// One field may cover several columns: CAP has three, so "10100" is bound three times. Their tests
// are joined by OR, but by AND for "è diverso da", as a subject differs when no column matches;
// COALESCE is needed there because NULL <> 'x' is not true in SQL. Rows apply from top to bottom:
// A OR B followed by AND gets parentheses round the OR, since SQL would bind AND first, while A
// AND B OR C needs none. An incomplete or unknown row is skipped, and the first one kept loses its
// joining word.
INSTANTIATE_TEST_SUITE_P(
    Casi, Filtro,
    ::testing::Values(
        // Both sides are folded by the engine, so that the search really ignores letter case.
        CasoFiltro{"ContieneSenzaMaiuscole",
                   {R("NOME", "contiene", "ros")},
                   true,
                   "UPPER(NOME) LIKE UPPER(?) ESCAPE '\\'",
                   {"%ros%"}},
        CasoFiltro{"ContieneEsatto", {R("NOME", "contiene", "ros")}, false, "NOME LIKE ? ESCAPE '\\'", {"%ros%"}},
        CasoFiltro{"IniziaCon", {R("CODICE FISCALE", "inizia con", "RSS")}, false, "CODFIS LIKE ? ESCAPE '\\'", {"RSS%"}},
        CasoFiltro{"CaratteriDelLikeComeScritti",
                   {R("NOME", "contiene", "50%_a\\b")},
                   false,
                   "NOME LIKE ? ESCAPE '\\'",
                   {"%50\\%\\_a\\\\b%"}},
        CasoFiltro{"UgualeSenzaMaiuscole", {R("NOME", "è uguale a", "forlì")}, true, "UPPER(NOME) = UPPER(?)", {"forlì"}},
        CasoFiltro{"CodiceECognome",
                   {R("CODICE", "è uguale a", "C01"), R("COGNOME (RAGIONE SOCIALE)", "è maggiore di", "M")},
                   false,
                   "CODICEUTENTE = ? AND COGNOME_RAGSOC > ?",
                   {"C01", "M"}},
        CasoFiltro{"DiversoInGruppoConAnd",
                   {R("EMAIL", "è diverso da", "x")},
                   false,
                   "(COALESCE(EMAIL1, '') <> ? AND COALESCE(EMAIL2, '') <> ? AND COALESCE(PEC, '') <> ?)",
                   {"x", "x", "x"}},
        CasoFiltro{"VuotoTrovaAncheTestiVuoti",
                   {R("COMUNE", "è vuoto", "")},
                   false,
                   "((LDIRES IS NULL OR LDIRES = '') OR (LSEDELEG IS NULL OR LSEDELEG = '') OR "
                   "(LSEDEOPE IS NULL OR LSEDEOPE = ''))",
                   {}},
        CasoFiltro{"NonVuoto", {R("PARTITA IVA", "non è vuoto", "")}, false, "(PIVA IS NOT NULL AND PIVA <> '')", {}},
        CasoFiltro{"DataNonInMaiuscolo",
                   {R("DATA DI NASCITA", "è minore di", "07/01/1970")},
                   true,
                   "DDINAS < ?",
                   {QDate(1970, 1, 7)}},
        CasoFiltro{"DataVuota", {R("DATA DI NASCITA", "è vuoto", "")}, true, "DDINAS IS NULL", {}},
        CasoFiltro{"DataContiene",
                   {R("DATA DI NASCITA", "contiene", "1970")},
                   false,
                   "CAST(DDINAS AS VARCHAR(10)) LIKE ? ESCAPE '\\'",
                   {"%1970%"}},
        CasoFiltro{"OrPoiAndParentesi",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "OR"),
                    R("CAP", "è uguale a", "10100", "AND"), R("PARTITA IVA", "è vuoto", "", "OR")},
                   false,
                   "(NOME = ? OR NOME = ?) AND (CAPDIRES = ? OR CAPSEDELEG = ? OR CAPSEDEOPE = ?) OR "
                   "(PIVA IS NULL OR PIVA = '')",
                   {"A", "B", "10100", "10100", "10100"}},
        CasoFiltro{"AndPoiOr",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "AND"), R("NOME", "è uguale a", "C", "OR")},
                   false,
                   "NOME = ? AND NOME = ? OR NOME = ?",
                   {"A", "B", "C"}},
        CasoFiltro{"SoloOrSenzaParentesi",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "OR"), R("NOME", "è uguale a", "C", "OR")},
                   false,
                   "NOME = ? OR NOME = ? OR NOME = ?",
                   {"A", "B", "C"}},
        CasoFiltro{"RigaIncompletaSaltata",
                   {R("", "è uguale a", "X"), R("NOME", "", "Y", "OR"), R("NOME", "è uguale a", "A", "OR"),
                    R("PARTITA IVA", "è uguale a", "1", "AND")},
                   false,
                   "NOME = ? AND PIVA = ?",
                   {"A", "1"}},
        CasoFiltro{"CampoSconosciutoSaltato", {R("COLORE", "è uguale a", "X")}, false, "", {}},
        CasoFiltro{"NessunaRiga", {}, false, "", {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Filtro, ApostrofoNellAnteprima) {
  const FiltroRicerca f = CostruisciFiltroRicerca({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "D'Amico")}, false);
  EXPECT_EQ(f.valori, QVariantList{QStringLiteral("D'Amico")});  // bound as it was typed
  // The preview puts the values into the text as SQL literals, which is why the apostrophe is
  // doubled here and not in the bound value.
  EXPECT_EQ(f.anteprima(), QStringLiteral("COGNOME_RAGSOC = 'D''Amico'"));
  const FiltroRicerca v = CostruisciFiltroRicerca({R("NOME", "è vuoto", ""), R("NOME", "contiene", "?", "OR")}, false);
  // A question mark typed by the user must stay a character of the value and not be filled in as a
  // placeholder. The ESCAPE clause is left out of the preview.
  EXPECT_EQ(v.anteprima(), QStringLiteral("(NOME IS NULL OR NOME = '') OR NOME LIKE '%?%'"));
  // Shown as the user reads it: folded values folded, patterns as typed.
  const FiltroRicerca m = CostruisciFiltroRicerca({R("NOME", "contiene", "ros_1")}, true);
  EXPECT_EQ(m.anteprima(), QStringLiteral("UPPER(NOME) LIKE '%ROS_1%'"));
}

// The joining word reaches the statement only as AND or OR: anything else refuses
// the rows, and the refused condition finds nothing.
TEST(Filtro, ParolaDiCongiunzioneControllata) {
  for (const char* parola : {"OR 1=1 OR", "", "XOR", "AND;"}) {
    const FiltroRicerca f =
        CostruisciFiltroRicerca({R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", parola)}, false);
    EXPECT_FALSE(f.valido()) << parola;
    EXPECT_FALSE(f.errore.isEmpty()) << parola;
    // False for any row, so a caller that runs the condition without asking valido() finds no
    // subject instead of all of them. With no placeholder left there must be no values either.
    EXPECT_EQ(f.condizione, QStringLiteral("1 = 0")) << parola;
    EXPECT_TRUE(f.valori.isEmpty()) << parola;
  }
  // Lower case and blanks around the word are the word.
  const FiltroRicerca f = CostruisciFiltroRicerca({R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", " or ")}, false);
  EXPECT_TRUE(f.valido());
  EXPECT_EQ(f.condizione, QStringLiteral("NOME = ? OR NOME = ?"));
  // The first row joins nothing: its word is not read.
  EXPECT_TRUE(CostruisciFiltroRicerca({R("NOME", "è uguale a", "A", "qualsiasi")}, false).valido());
}

// Zero gives an empty text, one has a wording without the number, and higher counts show it.
TEST(Filtro, TestoContatore) {
  EXPECT_EQ(TestoContatoreDaEsaminare(0), QString());
  EXPECT_EQ(TestoContatoreDaEsaminare(1), QStringLiteral("Hai ancora un record del registro da esaminare!"));
  EXPECT_EQ(TestoContatoreDaEsaminare(4), QStringLiteral("Hai ancora 4 record del registro da esaminare!"));
}

// ---- On the archive ----

#include "support/Ambiente.h"

#include <QLabel>

namespace {

// Runs the conditions on seven known subjects. CODICE is numbered by the table in insertion order,
// so the cases name a subject by its row number, 1 to 7; a row inserted in the middle would shift
// the expected lists.
class FiltroArchivio : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
    const QString ins = QStringLiteral(
        "INSERT INTO SOGGETTI (CODICEUTENTE, COGNOME_RAGSOC, NOME, DDINAS, LDIRES, LSEDELEG, LSEDEOPE) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // A variant without a value, stored as NULL. Row 2 has an empty text instead, so that both
    // kinds of emptiness are searched.
    const QVariant n;
    esegui(ins, {"C1", "Rossi", "Mario", QDate(1969, 5, 3), "Torino", "Torino", "Torino"});          // 1
    esegui(ins, {"C2", "D'Amico", "Rosa", QDate(1970, 2, 1), "Cuneo", "", "Cuneo"});                 // 2: empty text
    esegui(ins, {"C3", "ROSSINI", "Ugo", n, "Asti", "Asti", n});                                     // 3: null
    esegui(ins, {"C4", "Verdi", "Anna", QDate(1980, 1, 1), "Alba", "Alba", "Alba"});                 // 4
    // Rows the cases below need: accented capitals, and the characters of a LIKE pattern.
    esegui(ins, {"C5", "FORLÌ SERVIZI", "Èlia", n, "Forlì", n, n});                                    // 5
    // Rows 6 and 7 differ just where an unescaped wildcard would match both: "Pia_" would also
    // find PiaX1, and "50%" would also find Sconti 500. "Forli" without its accent must stay apart
    // from "Forlì".
    esegui(ins, {"C6", "Sconti 50%", "Pia_1", n, "Forli", n, n});                                     // 6
    esegui(ins, {"C7", "Sconti 500", "PiaX1", n, "Forlimpopoli", n, n});                              // 7
  }
  // Puts the condition into the statement as text and binds its values in list order, to match the
  // question marks. The rows must yield a condition: an empty one would leave WHERE with nothing
  // after it. Sorting by CODICE lets the result be compared with a fixed list.
  QList<int> trova(const QList<RigaRicerca>& righe, bool ignoraMaiuscole) {
    const FiltroRicerca f = CostruisciFiltroRicerca(righe, ignoraMaiuscole);
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE ") + f.condizione + QStringLiteral(" ORDER BY CODICE"));
    for (const QVariant& v : f.valori) q.addBind(v);
    QString errore;
    EXPECT_TRUE(q.open(&errore)) << errore.toStdString() << " in " << f.condizione.toStdString();
    QList<int> codici;
    // EXPECT_TRUE does not stop the function, so a query that failed to open must be caught here
    // before its rows are read.
    while (q.isActive() && !q.eof()) {
      codici << q.value(0).toInt();
      q.next();
    }
    return codici;
  }
};

TEST_P(FiltroArchivio, CondizioniEseguite) {
  EXPECT_EQ(trova({R("NOME", "contiene", "ros")}, true), QList<int>{2});
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "inizia con", "ros")}, true), (QList<int>{1, 3}));
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "D'Amico")}, false), QList<int>{2});
  // The quotes remain part of the bound value: the whole text is looked up as a surname and
  // matches nobody.
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "x' OR '1'='1")}, false), QList<int>{});
  EXPECT_EQ(trova({R("COMUNE", "è vuoto", "")}, false), (QList<int>{2, 3, 5, 6, 7}));  // '' and null alike
  // One filled column of the three is enough, so rows 2, 3, 5, 6 and 7 appear both here and in the
  // search for empty ones. On a field with several columns the two operators are not opposites.
  EXPECT_EQ(trova({R("COMUNE", "non è vuoto", "")}, false), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
  // An empty (NULL) seat differs from "Torino" as an empty text does.
  EXPECT_EQ(trova({R("COMUNE", "è diverso da", "Torino")}, false), (QList<int>{2, 3, 4, 5, 6, 7}));
  // The day comes first: 1 February 1970, the birth date of row 2. "è minore di" leaves that row
  // out and "è maggiore o uguale a" takes it in; the NULL dates of rows 3, 5, 6 and 7 satisfy
  // neither.
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è minore di", "01/02/1970")}, true), QList<int>{1});
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è maggiore o uguale a", "01/02/1970")}, false), (QList<int>{2, 4}));
  EXPECT_EQ(trova({R("DATA DI NASCITA", "contiene", "1970")}, false), QList<int>{2});
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è vuoto", "")}, false), (QList<int>{3, 5, 6, 7}));
  // Read as (C4 or Mario) and Torino, which leaves row 1. Without the parentheses AND would bind
  // first and row 4, whose code is C4, would be found too.
  EXPECT_EQ(trova({R("CODICE", "è uguale a", "C4"), R("NOME", "è uguale a", "Mario", "OR"),
                   R("COMUNE", "è uguale a", "Torino", "AND")},
                  false),
            QList<int>{1});
}

// Letter case and the characters of a LIKE pattern behave alike on both engines.
TEST_P(FiltroArchivio, MaiuscoleUnicodeECaratteriSpeciali) {
  // SQLite's built-in UPPER folds ASCII letters alone, so finding "FORLÌ" from "forlì" depends on
  // a folding that knows accented letters.
  for (const char* comune : {"forlì", "Forlì", "FORLÌ"})
    EXPECT_EQ(trova({R("COMUNE", "è uguale a", comune)}, true), QList<int>{5}) << comune;
  EXPECT_EQ(trova({R("NOME", "inizia con", "èl")}, true), QList<int>{5});
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "contiene", "forlì")}, true), QList<int>{5});
  // Without the case option letter case counts, on SQLite as on PostgreSQL.
  EXPECT_EQ(trova({R("NOME", "contiene", "ros")}, false), QList<int>{});
  // SQLite's LIKE ignores the case of ASCII letters by default and PostgreSQL's does not, hence
  // the pair of searches: "ros" must miss Rosa and "Ros" must find her.
  EXPECT_EQ(trova({R("NOME", "contiene", "Ros")}, false), QList<int>{2});
  // "%", "_" typed by the user match themselves.
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "contiene", "50%")}, false), QList<int>{6});
  EXPECT_EQ(trova({R("NOME", "inizia con", "Pia_")}, false), QList<int>{6});
  // A group of telephone numbers finds a subject whatever it left empty.
  EXPECT_EQ(trova({R("COMUNE", "è diverso da", "Forlì"), R("CODICE", "inizia con", "C5", "AND")}, false), QList<int>{});
  // Row 6 has "Forli" in one column and NULL in the other two. The NULLs count as empty texts, so
  // all three columns differ from "Asti" and the group holds.
  EXPECT_EQ(trova({R("COMUNE", "è diverso da", "Asti"), R("CODICE", "è uguale a", "C6", "AND")}, false), QList<int>{6});
}

TEST_P(FiltroArchivio, ContatoreDaEsaminare) {
  crea(testsupport::definizione("REGISTRO", {{"IDUNICO", '+'}, {"INSERITODA", 'I'}, {"DAESAMINARE", 'L'}}));
  for (auto [utente, daEsaminare] : QList<QPair<int, bool>>{{1, true}, {1, false}, {2, true}, {1, true}})
    esegui(QStringLiteral("INSERT INTO REGISTRO (INSERITODA, DAESAMINARE) VALUES (?, ?)"), {utente, daEsaminare});
  // User 1 has three records, one of them not flagged; the flagged record of user 2 is not
  // counted.
  EXPECT_EQ(ContaRegistroDaEsaminare(dati(), 1), 2);
  EXPECT_EQ(ContaRegistroDaEsaminare(dati(), 3), 0);

  // The label's update takes no user as argument: the count is for the subject on which
  // TableUTENTEAGENDA stands. The table must therefore be open and on a row before the call.
  apri(main->TableUTENTEAGENDA, "SOGGETTI", nullptr, "CodIndex");
  main->TableUTENTEAGENDA.first();  // agenda user: subject 1
  QWidget finestra;
  QLabel* etichetta = new QLabel(&finestra);
  AggiornaContatoreDaEsaminare(etichetta);
  EXPECT_EQ(etichetta->text(), QStringLiteral("Hai ancora 2 record del registro da esaminare!"));
  // isHidden() tells whether the label itself was hidden. isVisible() would be false in any case,
  // as the parent window is not shown.
  EXPECT_FALSE(etichetta->isHidden());
  esegui(QStringLiteral("UPDATE REGISTRO SET DAESAMINARE = ?"), {false});
  AggiornaContatoreDaEsaminare(etichetta);
  EXPECT_TRUE(etichetta->isHidden());
}

QUORLEN_SU_OGNI_MOTORE(FiltroArchivio);

}  // namespace
