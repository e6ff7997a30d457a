/*
 * Italian tax codes are computed from personal data and compared whole, blanks included, against a
 * municipalities table that changes with the date. One SQLite session holds that table for the
 * suite, while each test opens its own read-only cursor on it. Most cases go through calcola(),
 * which fills a new CodiceFiscale and leaves the cursor on the place found. Expected codes are
 * either written out in full or completed by conControllo(). The message responder is active
 * during each test, so shown errors can be counted.
 */
#include "subjects/fiscalcode/CodiceFiscale.h"

#include "platform/db/Table.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "support/TabelleSistema.h"
#include "subjects/ServiziSoggetti.h"
#include "shared/dati/RegoleCodiceFiscale.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace subjects;
using namespace shared;

namespace {

// The literals are UTF-8: the "ò" in "Fò" takes two bytes and must become one character.
QString s(const char* t) { return QString::fromUtf8(t); }

// The factory municipalities table, loaded once for the whole suite.
class CodiceFiscaleComuni : public ::testing::Test {
 protected:
  // release() hands over ownership, so the raw pointer is deleted in TearDownTestSuite, after the
  // last test's table has been destroyed.
  static void SetUpTestSuite() {
    sessione_ = testsupport::nuovoArchivio(db::Engine::SQLite).release();
    QString errore;
    ASSERT_TRUE(testsupport::caricaTabellaSistema(*sessione_, QStringLiteral("COMUNI"), &errore)) << errore.toStdString();
  }
  static void TearDownTestSuite() {
    delete sessione_;
    sessione_ = nullptr;
  }
  void SetUp() override {
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
    // The table object belongs to the single test, so an index, filter or position set by one test
    // doesn't reach the next.
    comuni.setSession(sessione_);
    comuni.setTableName(QStringLiteral("COMUNI"));
    comuni.setReadOnly(true);
    ASSERT_TRUE(comuni.open());
  }
  void TearDown() override { shared::RisponditoreMessaggi::disattiva(); }

  // Nothing typed carries over from one call to the next, since the object is new each time; only
  // the position of comuni does. Pass out to look at CodiceComune() or Esito() afterwards.
  QString calcola(const char* cognome, const char* nome, const char* sesso, const char* data, const char* luogo,
                  CodiceFiscale* out = nullptr) {
    CodiceFiscale cf;
    cf.setDataSetCOMUNI(&comuni);
    cf.setCognome(s(cognome));
    cf.setNome(s(nome));
    cf.setSesso(s(sesso));
    cf.setDatadiNascita(s(data));
    cf.setLuogodiNascita(s(luogo));
    const QString r = cf.Calcola();
    if (out) *out = cf;
    return r;
  }

  static db::Session* sessione_;
  db::Table comuni;
};
db::Session* CodiceFiscaleComuni::sessione_ = nullptr;

// Takes the first fifteen characters and adds the letter from CarattereControllo. Such cases prove
// the fifteen characters only; the check letter itself is pinned by the codes written in full.
QString conControllo(const char* quindici) { return s(quindici) + CarattereControllo(s(quindici)); }

}  // namespace

TEST_F(CodiceFiscaleComuni, CodiciCompleti) {
  // First row: ROSSI gives RSS; MARIO has two consonants, so a vowel completes MRA; then 80, A for
  // January, day 01, H501 for Rome and the check letter U. In the second row GIANFRANCO has more
  // than three consonants and uses the first, third and fourth, GFR, and a woman's day gets 40
  // added, so 5 becomes 45. Short names are filled with X, as FO becomes FOX.
  const struct { const char *cognome, *nome, *sesso, *data, *luogo; QString atteso; } casi[] = {
      {"ROSSI", "MARIO", "MASCHILE", "01/01/1980", "ROMA", s("RSSMRA80A01H501U")},
      {"D'ANGELO", "GIANFRANCO", "FEMMINILE", "05/12/1985", "MILANO", s("DNGGFR85T45F205T")},
      {"Ait Hadda", "Saad", "maschile", "08/09/1995", "Marocco", s("THDSDA95P08Z330H")},
      {"Belousovs", "Olegs", "MASCHILE", "22/03/1984", "Lettonia", s("BLSLGS84C22Z145O")},
      {"Bruno", "Giovanni", "MASCHILE", "26/02/1971", "Torino", s("BRNGNN71B26L219T")},
      {"Caccamo", "Fabio", "MASCHILE", "03/04/1985", "Torino", s("CCCFBA85D03L219P")},
      {"Gomba", "Alessandro", "MASCHILE", "05/01/1984", "Pinerolo", s("GMBLSN84A05G674H")},
      {"Martini", "Maria", "FEMMINILE", "16/12/1983", "Anagni", s("MRTMRA83T56A269B")},
      {"Panella", "Michele", "MASCHILE", "27/10/1979", "San Severo (FG)", s("PNLMHL79R27I158P")},
      {"Quatrini", "Dario", "MASCHILE", "13/09/1971", "Pavia", s("QTRDRA71P13G388J")},
      {"Takakura", "Yuuki", "Femminile", "28/02/1987", "Torino", s("TKKYKU87B68L219F")},
      {"Rossi", "Mario", "MASCHILE", "29/11/2004", "Torino", s("RSSMRA04S29L219G")},
      // Places that no longer exist, with the code they had on the birth date.
      {"Rossi", "Mario", "MASCHILE", "17/02/1950", "Porretta Terme", s("RSSMRA50B17A558W")},
      {"Michele", "Faedi", "MASCHILE", "01/01/1907", "Gallico", s("MCHFDA07A01D877A")},
      {"Caccamo", "Fabio", "MASCHILE", "03/04/1885", "Vignola", s("CCCFBA85D03L885C")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1980", "Jugoslavia", conControllo("RSSMRA80A01Z118")},
      {"Rossi", "Mario", "MASCHILE", "01/01/2004", "Serbia e Montenegro", conControllo("RSSMRA04A01Z157")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1940", "Apuania", conControllo("RSSMRA40A01A342")},
      // A name given for a time the table has no row for: the nearest period.
      {"Rossi", "Mario", "MASCHILE", "01/01/1940", "Carrara", conControllo("RSSMRA40A01B832")},
      // Namesakes told apart by the province, or by the date when only one existed then.
      {"Rossi", "Mario", "MASCHILE", "01/01/1980", "San Teodoro (ME)", conControllo("RSSMRA80A01I328")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1980", "SAN TEODORO (SS)", conControllo("RSSMRA80A01I329")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1950", "Castro", conControllo("RSSMRA50A01C337")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1935", "San Teodoro", conControllo("RSSMRA35A01I328")},
      // Accents count as their plain letters; an accent typed as an apostrophe is read back.
      {"Fò", "Niccolò", "MASCHILE", "01/01/1980", "Cantù", conControllo("FOXNCL80A01B639")},
      {"FO'", "NICCOLO'", "MASCHILE", "01/01/1980", "CANTU'", conControllo("FOXNCL80A01B639")},
      {"Rè", "Mario", "MASCHILE", "01/01/1980", "Malé", conControllo("REXMRA80A01E850")},
      {"Rè", "Mario", "MASCHILE", "01/01/1980", "MALE'", conControllo("REXMRA80A01E850")},
      {"Rossi", "Mario", "MASCHILE", "01/01/1980", "Alà dei Sardi", conControllo("RSSMRA80A01A115")},
  };
  for (const auto& c : casi) EXPECT_EQ(calcola(c.cognome, c.nome, c.sesso, c.data, c.luogo), c.atteso) << c.luogo;
  // Holds for the whole list: abolished places, nearest periods and namesakes settled by date must
  // be resolved without a message box.
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());
}

// A part that can't be computed is left as blanks of its own width, so the parts after it keep
// their positions and the result still has 16 characters. One missing part also blanks the check
// letter.
TEST_F(CodiceFiscaleComuni, CodiciIncompleti) {
  CodiceFiscale cf;
  // Unknown sex: no day, no check letter.
  EXPECT_EQ(calcola("ROSSI", "MARIO", "M", "01/01/1980", "ROMA"), s("RSSMRA80A  H501 "));
  EXPECT_EQ(calcola("ROSSI", "MARIO", "MASCHILE", "01/01/1980", "ATLANTIDE", &cf), s("RSSMRA80A01     "));
  EXPECT_EQ(cf.CodiceComune(), s("    "));
  // Trimming removes the four blanks of the place and the one of the check letter, leaving 11
  // characters, which is how an incomplete code can be told by length.
  EXPECT_LT(cf.Codice().trimmed().size(), 16);
  EXPECT_FALSE(cf.Esito().isEmpty());
  EXPECT_EQ(calcola("ROSSI", "MARIO", "MASCHILE", "01/01/1980", ""), s("RSSMRA80A01     "));
  // A single letter is too little for a surname and gives three blanks, whereas the two letters of
  // FO are padded with X.
  EXPECT_EQ(calcola("R", "MARIO", "MASCHILE", "01/01/1980", "ROMA"), s("   MRA80A01H501 "));
  // Without a date the year, month and day go, five blanks in all, but the place is still found.
  EXPECT_EQ(calcola("ROSSI", "MARIO", "MASCHILE", "", "ROMA"), s("RSSMRA     H501 "));
  // Two places of this name exist on that date and nothing tells which.
  EXPECT_EQ(calcola("ROSSI", "MARIO", "MASCHILE", "01/01/1980", "SAN TEODORO", &cf), s("RSSMRA80A01     "));
  EXPECT_TRUE(cf.Esito().contains(QStringLiteral("provincia"))) << cf.Esito().toStdString();
  // calcola() has no province parameter, so the object is filled by hand. The lower-case "me"
  // selects the same namesake as "San Teodoro (ME)", I328.
  cf = CodiceFiscale();
  cf.setDataSetCOMUNI(&comuni);
  cf.setCognome(s("ROSSI"));
  cf.setNome(s("MARIO"));
  cf.setSesso(s("MASCHILE"));
  cf.setDatadiNascita(s("01/01/1980"));
  cf.setLuogodiNascita(s("SAN TEODORO"));
  cf.setProvinciadiNascita(s("me"));
  EXPECT_EQ(cf.Calcola(), conControllo("RSSMRA80A01I328"));
}

TEST_F(CodiceFiscaleComuni, ProprietaRiscritteEDataSetPosizionato) {
  CodiceFiscale cf;
  EXPECT_EQ(CodiceFiscale::Versione(), s("1.08a"));
  // A new object counts as valid before any check has run, and its sex already reads "Femminile".
  EXPECT_TRUE(cf.Valido());
  EXPECT_EQ(cf.Sesso(), s("Femminile"));
  cf.setDataSetCOMUNI(&comuni);
  cf.setCognome(s("  rossi"));
  cf.setNome(s(" maria"));
  // The place is set before the date here, the reverse of calcola(), and the result must not
  // depend on that.
  cf.setLuogodiNascita(s("  Milano"));
  // Read day first, and the two-digit year is completed: 1/2/80 is 1 February 1980, hence B41 in a
  // woman's code.
  cf.setDatadiNascita(s("1/2/80"));
  EXPECT_EQ(cf.DatadiNascita(), s("01/02/1980"));
  // Sex never set: a woman's code.
  EXPECT_EQ(cf.Calcola(), conControllo("RSSMRA80B41F205"));
  // Surname and name come back trimmed and in capitals, while the place is trimmed but keeps its
  // case.
  EXPECT_EQ(cf.Cognome(), s("ROSSI"));
  EXPECT_EQ(cf.Nome(), s("MARIA"));
  EXPECT_EQ(cf.LuogodiNascita(), s("Milano"));
  EXPECT_EQ(cf.CodiceComune(), s("F205"));
  EXPECT_EQ(comuni.text(QStringLiteral("COMUNE")), s("MILANO"));
  EXPECT_EQ(comuni.text(QStringLiteral("CODICE")), s("F205"));
}

// The dataset re-ordered or ranged between two computations: each still leaves it
// on the birthplace, never on the row that stood at the old position.
TEST_F(CodiceFiscaleComuni, DataSetPosizionatoDopoCambiDiOrdineEIntervallo) {
  auto suMilano = [&] {
    EXPECT_EQ(calcola("ROSSI", "MARIO", "MASCHILE", "01/01/1980", "MILANO"), conControllo("RSSMRA80A01F205"));
    EXPECT_EQ(comuni.text(QStringLiteral("COMUNE")), s("MILANO"));
    EXPECT_EQ(comuni.text(QStringLiteral("CODICE")), s("F205"));
  };
  suMilano();
  // Moves the cursor to Rome, so the next check can't pass merely because the table was still on
  // Milan.
  calcola("ROSSI", "MARIO", "MASCHILE", "01/01/1980", "ROMA");
  EXPECT_EQ(comuni.text(QStringLiteral("CODICE")), s("H501"));
  suMilano();
  ASSERT_TRUE(comuni.setIndexName(QStringLiteral("CODICEINDEX")));
  suMilano();
  // Milan lies in this province, so its row stays reachable while most other rows drop out and
  // positions shift.
  ASSERT_TRUE(comuni.setFilter(QStringLiteral("PROVINCIA = ?"), {s("MI")}));
  suMilano();
  ASSERT_TRUE(comuni.clearFilter());
  ASSERT_TRUE(comuni.setIndexName(QString()));
  suMilano();
}

TEST_F(CodiceFiscaleComuni, DataNonValida) {
  CodiceFiscale cf;
  // A valid date goes in first to show that the impossible one clears it instead of leaving the
  // old value.
  cf.setDatadiNascita(s("01/02/1980"));
  cf.setDatadiNascita(s("31/02/1980"));
  EXPECT_EQ(cf.DatadiNascita(), QString());
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(), QStringList{s("Data non valida.")});
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().first().tipo, shared::TipoBox::Errore);
  // Emptying the date is allowed: the message count stays at the one from 31 February.
  cf.setDatadiNascita(QString());
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
}

TEST_F(CodiceFiscaleComuni, Verifica) {
  // In the third code the final 1 of H501 is written as M, the letter substitution used when two
  // people would share a code, and the check letter changes from U to M. A trailing blank is
  // tolerated; a missing check letter, an empty code and lower case are not.
  const struct { const char* codice; bool valido; } casi[] = {
      {"RSSMRA80A01H501U", true}, {"RSSMRA80A01H501U ", true}, {"RSSMRA80A01H50MM", true},
      {"RSSMRA80A01H501", false}, {"", false},                 {"rssmra80a01h501u", false},
  };
  for (const auto& c : casi) {
    // Valido() starts out true and keeps the last outcome, so each code needs its own object.
    CodiceFiscale cf;
    cf.setCodice(s(c.codice));
    cf.Verifica();
    EXPECT_EQ(cf.Valido(), c.valido) << c.codice;
  }
}

TEST_F(CodiceFiscaleComuni, ServiziRegistratiPerLeAzioniDiCampo) {
  // Puts the calculation and the check behind ServiziAree, which is how the calls below reach them
  // without naming CodiceFiscale.
  registraServizi();
  shared::DatiCodiceFiscale d;
  d.cognome = s("ROSSI");
  d.nome = s("MARIO");
  d.sesso = s("MASCHILE");
  d.dataNascita = QDate(1950, 2, 17);
  d.luogoNascita = s("PORRETTA TERME");
  d.comuni = &comuni;
  EXPECT_EQ(shared::ServiziAree::calcolaCodiceFiscale(d), s("RSSMRA50B17A558W"));
  EXPECT_TRUE(shared::ServiziAree::verificaCodiceFiscale(s("RSSMRA50B17A558W")));
  EXPECT_FALSE(shared::ServiziAree::verificaCodiceFiscale(s("RSSMRA50B17A558X")));
  // The registry is shared with other tests, so both services are replaced by empty ones before
  // leaving.
  shared::ServiziAree::registraCalcoloCodiceFiscale({});
  shared::ServiziAree::registraVerificaCodiceFiscale({});
}
