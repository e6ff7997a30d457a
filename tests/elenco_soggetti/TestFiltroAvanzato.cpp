// The typed filter of the advanced editor: what the grammar writes for the table's
// fields and operators, where it stops on anything else, and that a refused text
// never reaches the archive.
#include "subjects/FiltroAvanzato.h"

#include "Ambiente.h"
#include "shared/dati/FiltroSoggetti.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace shared;

namespace {

// SOGGETTI as the factory dictionary makes it, read once from a SQLite archive.
const db::TableDef& definizioneSoggetti() {
  // The lambda runs on the first call only, and later cases share the same definition. Its
  // sessions and temporary folders are locals that end with it, so just the copied TableDef
  // outlives the archive it was read from.
  static db::TableDef def = [] {
    QTemporaryDir sistema, archivio;
    // Declared after the folders on purpose of order: locals are destroyed in reverse, so both
    // sessions end before the directories holding their files are removed.
    db::Session dati(QStringLiteral("def-dati")), sis(QStringLiteral("def-sistema"));
    QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), sistema.filePath(QStringLiteral("sistema.db")));
    sis.openFile(sistema.filePath(QStringLiteral("sistema.db")));
    dati.openLocal(archivio.path());
    QString e;
    archive::CreaTabelleArchivio(dati, sis, archivio.path(), QStringLiteral("SOGGETTI"), false, &e);
    db::TableDef d;
    dati.describeTable(QStringLiteral("SOGGETTI"), &d);
    return d;
  }();
  return def;
}

// One accepted text and what it must become. The condition holds a ? for each value, and valori
// lists the values in the order of those marks.
struct Caso {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters, digits or underscores.
  const char* nome;
  const char* testo;
  // When true the asterisk is an ordinary character: 'Ros*' stays an equality with the value Ros*.
  // When false the same text turns into LIKE with Ros%.
  bool soloParoleIntere;
  // Acts on both sides of the comparison: the field is wrapped in UPPER and the bound value is put
  // in capitals, so nome like 'ma%' gives UPPER(NOME) LIKE ? with MA%.
  bool ignoraMaiuscole;
  // Field names come out as the table spells them, whatever was typed: nome gives NOME, and
  // COGNOME-RAGSOC, quoted or not, gives COGNOME_RAGSOC.
  const char* condizione;
  QVariantList valori;
};

class Grammatica : public ::testing::TestWithParam<Caso> {};

TEST_P(Grammatica, Condizione) {
  const Caso& c = GetParam();
  // Without fields no name could be recognised, so the case stops here instead of failing later
  // with a misleading unknown field.
  ASSERT_FALSE(definizioneSoggetti().fields.isEmpty());
  const FiltroAnalizzato f =
      AnalizzaFiltroAvanzato(QString::fromUtf8(c.testo), definizioneSoggetti(), c.soloParoleIntere, c.ignoraMaiuscole);
  ASSERT_TRUE(f.ok) << f.errore.toStdString();
  EXPECT_EQ(f.condizione, QString::fromUtf8(c.condizione));
  EXPECT_EQ(f.valori, c.valori);
}

// The cases also fix some less obvious rules. With an asterisk, typed % and _ are escaped before
// the asterisk becomes %, so '50%_*' binds 50\%\_%; in a typed LIKE the % keeps its meaning and no
// ESCAPE is added. Dates are read day first, so 07/01/1970 is 7 January. IS NULL on a text field
// also accepts the empty string, in parentheses so that a neighbouring AND or OR cannot split the
// pair; on a date it stays a plain IS NULL.
INSTANTIATE_TEST_SUITE_P(
    Casi, Grammatica,
    ::testing::Values(
        Caso{"Uguale", "NOME = 'Mario'", false, false, "NOME = ?", {"Mario"}},
        Caso{"ApostrofoRaddoppiato", "nome='D''Amico'", false, false, "NOME = ?", {"D'Amico"}},
        Caso{"NomeTraVirgoletteConAsterisco", "\"COGNOME-RAGSOC\" = 'Ros*'", false, false,
             "COGNOME_RAGSOC LIKE ? ESCAPE '\\'", {"Ros%"}},
        Caso{"AsteriscoConCaratteriDiLike", "COGNOME-RAGSOC <> '50%_*'", false, false,
             "COGNOME_RAGSOC NOT LIKE ? ESCAPE '\\'", {"50\\%\\_%"}},
        Caso{"SoloParoleIntereTieneAsterisco", "\"COGNOME-RAGSOC\" = 'Ros*'", true, false, "COGNOME_RAGSOC = ?",
             {"Ros*"}},
        Caso{"IgnoraMaiuscole", "nome like 'ma%' or ldires = 'Roma'", false, true,
             "UPPER(NOME) LIKE ? OR UPPER(LDIRES) = ?", {"MA%", "ROMA"}},
        Caso{"DataNumeriBooleani", "DDINAS >= 07/01/1970 AND (SOGGETTORA = TRUE OR CAPSOC BETWEEN 1000 AND 2000.5)",
             false, false, "DDINAS >= ? AND (SOGGETTORA = ? OR CAPSOC BETWEEN ? AND ?)",
             {QDate(1970, 1, 7), true, 1000.0, 2000.5}},
        Caso{"InENot", "NOT PDIRES IN ('MI', 'TO') AND NOT (CODICE = 12)", false, false,
             "NOT (PDIRES IN (?, ?)) AND NOT (CODICE = ?)", {"MI", "TO", qint64(12)}},
        Caso{"VuotoSuTestoESuData", "EMAIL1 IS NULL OR DDINAS IS NOT NULL", false, false,
             "(EMAIL1 IS NULL OR EMAIL1 = '') OR DDINAS IS NOT NULL", {}},
        Caso{"NotBetweenENotLike", "CODICE NOT BETWEEN 1 AND 5 AND NOME NOT LIKE 'A%'", false, false,
             "CODICE NOT BETWEEN ? AND ? AND NOME NOT LIKE ?", {qint64(1), qint64(5), "A%"}},
        // What the criteria dialog's preview shows is read back as it is.
        Caso{"AnteprimaDeiCriteri",
             "UPPER(NOME) LIKE '%ROS%' AND (UPPER(LDIRES) = 'MILANO' OR UPPER(LSEDELEG) = 'MILANO') AND "
             "CAST(DDINAS AS VARCHAR(10)) LIKE '%1970%' AND DDINAS < '1970-01-07'",
             false, false,
             "UPPER(NOME) LIKE ? AND (UPPER(LDIRES) = ? OR UPPER(LSEDELEG) = ?) AND CAST(DDINAS AS VARCHAR(10)) LIKE ? "
             "AND DDINAS < ?",
             {"%ROS%", "MILANO", "MILANO", "%1970%", QDate(1970, 1, 7)}},
        Caso{"Vuoto", "   ", false, false, "", {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

struct CasoErrato {
  const char* nome;
  const char* testo;
  // Counted from zero, while the message counts from one: position 10 is reported as character 11.
  // When the text ends too early it equals the text's length, 4 for NOME, and the message names
  // the end instead.
  int posizione;
  // Quotes the text from the stopping point, cut to 20 characters and an ellipsis when longer.
  const char* messaggio;
};

class GrammaticaRifiuta : public ::testing::TestWithParam<CasoErrato> {};

TEST_P(GrammaticaRifiuta, DiceDoveSiFerma) {
  const CasoErrato& c = GetParam();
  const FiltroAnalizzato f = AnalizzaFiltroAvanzato(QString::fromUtf8(c.testo), definizioneSoggetti(), false, false);
  EXPECT_FALSE(f.ok);
  // A refusal must leave no partial condition, even when a valid comparison such as NOME = 'x'
  // came before the error.
  EXPECT_TRUE(f.condizione.isEmpty());
  EXPECT_EQ(f.posizione, c.posizione);
  EXPECT_EQ(f.errore, QString::fromUtf8(c.messaggio));
}

// The position marks the start of the offending piece: an unclosed text is reported at its opening
// apostrophe, a wrong value at its first character. 1=1 is refused because a comparison must begin
// with a field, and a subquery because the IN list takes only values.
INSTANTIATE_TEST_SUITE_P(
    Casi, GrammaticaRifiuta,
    ::testing::Values(
        CasoErrato{"PuntoEVirgola", "NOME = 'x'; DROP TABLE SOGGETTI", 10,
                   "Espressione di filtro non valida al carattere 11 (\"; DROP TABLE SOGGETT…\"): il carattere ; non è "
                   "ammesso."},
        CasoErrato{"SempreVero", "NOME = 'x' OR 1=1", 14,
                   "Espressione di filtro non valida al carattere 15 (\"1=1\"): è atteso il nome di un campo."},
        CasoErrato{"Commento", "NOME = 'x' --", 11,
                   "Espressione di filtro non valida al carattere 12 (\"--\"): il carattere - non è ammesso."},
        CasoErrato{"Union", "NOME = 'x' UNION SELECT PASSWORD FROM SOGGETTI", 11,
                   "Espressione di filtro non valida al carattere 12 (\"UNION SELECT PASSWOR…\"): la parte che segue "
                   "non è attesa."},
        CasoErrato{"Sottoquery", "CODICE IN (SELECT CODICE FROM SOGGETTI)", 11,
                   "Espressione di filtro non valida al carattere 12 (\"SELECT CODICE FROM S…\"): è atteso un valore (un "
                   "testo tra apici, un numero o una data)."},
        CasoErrato{"CampoSconosciuto", "PIPPO = 1", 0,
                   "Espressione di filtro non valida al carattere 1 (\"PIPPO = 1\"): il campo \"PIPPO\" non esiste nella "
                   "tabella."},
        CasoErrato{"TestoNonChiuso", "NOME = 'abc", 7,
                   "Espressione di filtro non valida al carattere 8 (\"'abc\"): il testo tra apici non è chiuso."},
        CasoErrato{"ParentesiAperta", "(NOME = 'a'", 11,
                   "Espressione di filtro non valida alla fine del testo: manca la parentesi chiusa."},
        CasoErrato{"DataImpossibile", "DDINAS = 31/02/2020", 9,
                   "Espressione di filtro non valida al carattere 10 (\"31/02/2020\"): la data 31/02/2020 non è valida "
                   "(gg/mm/aaaa)."},
        CasoErrato{"ValoreDelTipoSbagliato", "CODICE = 'abc'", 9,
                   "Espressione di filtro non valida al carattere 10 (\"'abc'\"): il valore non è adatto al campo "
                   "\"CODICE\"."},
        CasoErrato{"SenzaOperatore", "NOME", 4,
                   "Espressione di filtro non valida alla fine del testo: l'espressione finisce dove è atteso un "
                   "operatore di confronto."}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// On the archive: a typed filter selects the rows it says, a refused one leaves the
// list unfiltered and the archive as it was.
class FiltroDigitato : public prova::Soggetti {};

TEST_P(FiltroDigitato, FiltraSoggettiESoloQuelli) {
  soggetto(QStringLiteral("Rossi"), {{QStringLiteral("NOME"), QStringLiteral("Mario")},
                                     {QStringLiteral("DDINAS"), QDate(1970, 1, 7)},
                                     {QStringLiteral("SOGGETTORA"), false}});
  soggetto(QStringLiteral("Rossini"), {{QStringLiteral("NOME"), QStringLiteral("Gioachino")},
                                       {QStringLiteral("SOGGETTORA"), true}});
  // No birth date and a lower-case name: the IS NOT NULL and the ignore-case filters below depend
  // on both.
  soggetto(QStringLiteral("D'Amico"), {{QStringLiteral("NOME"), QStringLiteral("anna")}});
  db::Table& t = main->TableSOGGETTI;
  ASSERT_EQ(t.recordCount(), 3);
  const auto filtra = [&](const char* testo, bool intere, bool maiuscole) {
    const FiltroAnalizzato f = AnalizzaFiltroAvanzato(QString::fromUtf8(testo), t.definition(), intere, maiuscole);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void and this lambda returns the count.
    EXPECT_TRUE(f.ok) << f.errore.toStdString();
    EXPECT_TRUE(t.setFilter(f.condizione, f.valori)) << t.lastError().toStdString();
    return t.recordCount();
  };
  EXPECT_EQ(filtra("\"COGNOME-RAGSOC\" = \'Ross*\'", false, false), 2);
  EXPECT_EQ(filtra("\"COGNOME-RAGSOC\" = \'Ross*\'", true, false), 0);
  EXPECT_EQ(filtra("NOME = 'ANNA'", false, true), 1);
  // Rossi matches by date and Rossini by the flag; D'Amico has neither.
  EXPECT_EQ(filtra("DDINAS < 01/01/1971 OR SOGGETTORA = TRUE", false, false), 2);
  // Rossini has no date either, so it is the surname, with its doubled apostrophe, that narrows
  // the result to one.
  EXPECT_EQ(filtra("COGNOME-RAGSOC = 'D''Amico' AND NOT DDINAS IS NOT NULL", false, false), 1);

  // These texts are only analysed and never given to setFilter.
  for (const char* cattivo : {"NOME = 'x'; DELETE FROM SOGGETTI", "NOME = 'x' OR 1=1",
                              "NOME = ''); DROP TABLE SOGGETTI; --'"}) {
    const FiltroAnalizzato f = AnalizzaFiltroAvanzato(QString::fromUtf8(cattivo), t.definition(), false, false);
    EXPECT_FALSE(f.ok) << cattivo;
  }
  // Quotes inside a text are a value, whatever they spell.
  EXPECT_EQ(filtra("NOME = 'x'' OR ''1''=''1'", false, false), 0);
  // The last filter searched for the literal name x' OR '1'='1 and left no rows, so it must be
  // lifted before the three subjects can be counted again.
  t.clearFilter();
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 3);
}

QUORLEN_SU_OGNI_MOTORE(FiltroDigitato);

}  // namespace
