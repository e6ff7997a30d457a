/*
 * Runs the lookup functions for subjects, practices, steps and register entries against a small
 * archive that is rebuilt for each test. SetUp creates the tables and inserts a few rows, and the
 * tests refer to those rows by their insertion order, so adding or moving an insert shifts the
 * expected keys. Most tests only read and compare the resulting text or key. The last two also
 * change state: one writes marks and dates through the functions and reads them back with SQL, the
 * other follows a button as the register table moves between rows.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "shared/dati/Date.h"
#include "shared/dati/Ricerche.h"

#include <QToolButton>

using namespace shared;

namespace {

db::TableDef soggetti() {
  return testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI"));
}

class Ricerche : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the table creation would go on with no archive behind it.
    if (HasFatalFailure()) return;
    crea(soggetti());
    // 1 Rossi (client and supplier), 2 Bianchi (supplier, no login), 3 Niccolò (neither)
    soggetto("Rossi", "Mario", "Geom.", "mrossi", "RSSMRA70A01L219X", "01234567890", "SI", "SI");
    soggetto("Bianchi", "Anna", "", "", "", "", "NO", "SI");
    soggetto("Cantù", "Niccolò", "Ing.", "", "", "", "NO", "NO");
    crea(testsupport::definizione("PRATICHE", {{"IDUNICO", '+'}, {"DESCRIZIONEBREVE", 'A', 200}, {"ARCHIVIOPRATICA", 'A', 30}}));
    crea(testsupport::definizione("ITER", {{"IDUNICO", '+'},
                                     {"IDPRATICA", 'I'},
                                     {"DESCRIZIONE", 'A', 250},
                                     {"FATTODA", 'I'},
                                     {"FATTOIL", 'D'},
                                     {"ASSEGNATOA", 'I'},
                                     {"DATASCADENZA", 'D'}},
                            {"CodIndex:IDUNICO"}));
    crea(testsupport::definizione("REGISTRO", {{"IDUNICO", '+'},
                                         {"IDPRATICA", 'I'},
                                         {"IDSOGGETTO", 'I'},
                                         {"DESCRIZIONE", 'M'},
                                         {"FATTODA", 'I'}},
                            {"CodIndex:IDUNICO"}));
    esegui(QStringLiteral("INSERT INTO PRATICHE (DESCRIZIONEBREVE, ARCHIVIOPRATICA) VALUES ('Frazionamento', '2019/07')"));
    // The empty description is deliberate: the caption of practice 2 has to fall back to its
    // archive number.
    esegui(QStringLiteral("INSERT INTO PRATICHE (DESCRIZIONEBREVE, ARCHIVIOPRATICA) VALUES ('', '2019/08')"));
    esegui(QStringLiteral("INSERT INTO ITER (IDPRATICA, DESCRIZIONE) VALUES (1, 'Rilievo')"));
    // The three register rows cover the three kinds of link: row 1 has a subject and no practice,
    // row 2 a practice and no subject, row 3 neither. Zero stands for no link. The blanks around
    // the first description check that captions are trimmed.
    esegui(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, IDSOGGETTO, DESCRIZIONE) VALUES (0, 1, '  telefonata ')"));
    esegui(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, IDSOGGETTO, DESCRIZIONE) VALUES (1, 0, 'Sopralluogo')"));
    esegui(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, IDSOGGETTO, DESCRIZIONE) VALUES (0, 0, 'Nota')"));
  }
  void soggetto(const char* cognome, const char* nome, const char* titolo, const char* login, const char* cf,
                const char* piva, const char* clienti, const char* fornitori) {
    // The key is not among the columns: the table assigns it, so the first call gives subject 1.
    // Values are bound as parameters and converted from UTF-8, which keeps the accented letters of
    // subject 3 intact.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, TITOLOPROFESSIONALE, LOGIN, CODFIS, PIVA, CLIENTI, "
                          "FORNITORI, PERMESSI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '7777777777777777')"),
           {QString::fromUtf8(cognome), QString::fromUtf8(nome), QString::fromUtf8(titolo), QString::fromUtf8(login),
            QString::fromUtf8(cf), QString::fromUtf8(piva), QString::fromUtf8(clienti), QString::fromUtf8(fornitori)});
  }
  void utenteCorrente(qint64 codice) {
    // Leaves the main form's current-user table positioned on the given subject. The functions
    // that mark work as done take the user from that position, so this must run before them. The
    // table is opened on CodIndex because findKey looks the code up in the active index.
    apri(main->TableUTENTECORRENTE, "SOGGETTI", nullptr, "CodIndex");
    ASSERT_TRUE(main->TableUTENTECORRENTE.findKey({codice}));
  }
};

TEST_P(Ricerche, NomiDeiSoggetti) {
  struct Caso {
    qint64 codice;
    bool spazio, login, cf, maiuscolo;
    const char* atteso;
  };
  // The login flag replaces the whole name, while the tax code flag appends the code in brackets
  // only if there is one. The leading blank is kept when a known subject has no login, giving " ",
  // but an unknown subject gives an empty string even with the blank requested.
  const QList<Caso> casi{
      {1, false, false, false, false, "Rossi Mario"},
      {1, true, false, true, false, " Rossi Mario (RSSMRA70A01L219X)"},
      {1, false, true, false, false, "mrossi"},
      {2, false, true, false, false, ""},   // no login: empty
      {2, true, true, false, false, " "},   // or one blank
      {2, false, false, true, false, "Bianchi Anna"},  // no tax code: nothing appended
      {3, false, false, false, true, "CANTÙ NICCOLÒ"},
      {99, true, false, false, false, ""},  // unknown subject
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(NomeSoggetto(nullptr, c.codice, c.spazio, c.login, c.cf, c.maiuscolo), QString::fromUtf8(c.atteso))
        << c.codice << c.spazio << c.login;
  }
  // The title goes in front of the name; subject 2 has none, and no stray blank is left in its
  // place.
  EXPECT_EQ(NomeSoggettoConTitolo(nullptr, 3), QStringLiteral("Ing. Cantù Niccolò"));
  EXPECT_EQ(NomeSoggettoConTitolo(nullptr, 2), QStringLiteral("Bianchi Anna"));
  EXPECT_TRUE(SoggettoHaPartitaIVA(nullptr, 1));
  EXPECT_FALSE(SoggettoHaPartitaIVA(nullptr, 2));
  EXPECT_FALSE(SoggettoHaPartitaIVA(nullptr, 99));

  db::Table t;  // the caller's table in its own order
  apri(t, "SOGGETTI");
  EXPECT_EQ(NomeSoggetto(&t, 2), QStringLiteral("Bianchi Anna"));
  // With a caller's table the lookup moves that table: after the call it stands on the subject
  // found.
  EXPECT_EQ(t.value(QStringLiteral("CODICE")).toLongLong(), 2);
}

TEST_P(Ricerche, ContoDelSoggetto) {
  // The prefix depends on the role: 01.05 for a client, 02.04 for a supplier who is not a client,
  // and the bare code for someone who is neither. An unknown subject gives an empty string, not
  // its number.
  EXPECT_EQ(ContoSoggetto(nullptr, 1), QStringLiteral("01.05.1"));  // client and supplier: client account
  EXPECT_EQ(ContoSoggetto(nullptr, 2), QStringLiteral("02.04.2"));
  EXPECT_EQ(ContoSoggetto(nullptr, 3), QStringLiteral("3"));
  EXPECT_EQ(ContoSoggetto(nullptr, 99), QString());
  db::Table t;
  // The table is opened on another index on purpose: the search by code must work all the same and
  // leave the caller's index active afterwards.
  apri(t, "SOGGETTI", nullptr, "PIvaIndex");
  EXPECT_EQ(ContoSoggetto(&t, 2), QStringLiteral("02.04.2"));
  EXPECT_EQ(t.indexName(), QStringLiteral("PIvaIndex"));
}

TEST_P(Ricerche, SoggettoDaCodiceFiscaleOPartitaIva) {
  EXPECT_EQ(TrovaSoggettoDaCodFisPIva(QStringLiteral("RSSMRA70A01L219X"), QString()), 1);
  // The tax code matches nobody here, so the result comes from the VAT number.
  EXPECT_EQ(TrovaSoggettoDaCodFisPIva(QStringLiteral("XXX"), QStringLiteral("01234567890")), 1);
  // Subjects 2 and 3 have both fields empty, so empty search values must give 0 and not match one
  // of them.
  EXPECT_EQ(TrovaSoggettoDaCodFisPIva(QString(), QString()), 0);
  EXPECT_EQ(TrovaSoggettoDaCodFisPIva(QStringLiteral("XXX"), QStringLiteral("999")), 0);
}

TEST_P(Ricerche, DidascalieDiPraticheEPassi) {
  EXPECT_EQ(DescrizionePratica(1, false, true, true), QStringLiteral("[2019/07] Frazionamento"));
  // The leading blank is asked for by the second argument and the bracketed archive number by the
  // third.
  EXPECT_EQ(DescrizionePratica(1, true, false, true), QStringLiteral(" Frazionamento"));
  // With no description the archive number stands alone, without brackets.
  EXPECT_EQ(DescrizionePratica(2, false, true, true), QStringLiteral("2019/08"));  // no description
  EXPECT_EQ(DescrizionePratica(9, false, true, true), QString());
  EXPECT_EQ(DescrizioneIter(1), QStringLiteral("[2019/07] Frazionamento - Rilievo"));
  // Starts at -1, a value no row holds, so that reading 1 afterwards proves the function wrote the
  // subject through the pointer.
  qint64 soggetto = -1;
  EXPECT_EQ(DescrizioneRegistro(1, true, &soggetto), QStringLiteral(" TELEFONATA"));
  EXPECT_EQ(soggetto, 1);
  EXPECT_EQ(PraticaDaIter(1), 1);
  EXPECT_EQ(PraticaDaRegistro(2), 1);
  EXPECT_EQ(PraticaDaRegistro(77), 0);
  EXPECT_EQ(PraticaDaArchivio(QStringLiteral("2019/08")), 2);
  // The quotes belong to the number searched for. A result of 0 shows that the text is compared as
  // a plain value and does not become part of the SQL condition.
  EXPECT_EQ(PraticaDaArchivio(QStringLiteral("2019/08' OR '1'='1")), 0);
  EXPECT_EQ(PraticaDaArchivio(QString()), 0);
}

TEST_P(Ricerche, CollegamentiDellAgenda) {
  struct Caso {
    int tipo;
    qint64 collegato, pratica;
    const char* atteso;
  };
  // A register link uses its subject or its practice as a prefix, whichever the entry has. A step
  // link with key 0 falls back to the practice passed as third value, so {LinkIter, 0, 2} gives
  // the caption of practice 2. A link type that is not handled gives an empty string.
  const QList<Caso> casi{
      {LinkRegistro, 1, 0, "[ROSSI MARIO] TELEFONATA"},
      {LinkRegistro, 2, 1, "[2019/07] Frazionamento - SOPRALLUOGO"},
      {LinkRegistro, 3, 0, "NOTA"},  // no subject, no practice: the description alone
      {LinkIter, 1, 0, "[2019/07] Frazionamento - Rilievo"},
      {LinkIter, 0, 2, "2019/08"},
      {LinkIter, 0, 0, ""},
      {5, 1, 1, ""},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(DescrizioneCollegamento(c.tipo, c.collegato, c.pratica), QString::fromUtf8(c.atteso)) << c.tipo << c.collegato;
}

TEST_P(Ricerche, FattoAssegnatoInScadenza) {
  // Two different users are set so that the columns can be told apart: FATTODA must receive the
  // current user, 2, and ASSEGNATOA the agenda user, 3.
  utenteCorrente(2);
  apri(main->TableUTENTEAGENDA, "SOGGETTI", nullptr, "CodIndex");
  ASSERT_TRUE(main->TableUTENTEAGENDA.findKey({3}));
  // Fixes the day the functions take as today, so the expected date does not depend on when the
  // test runs. The call with a null date at the end keeps this day from reaching later tests.
  ImpostaOggi(QDate(2020, 5, 4));
  ImpostaFattoDaIter(1, true, QDate());
  // Reads the column back with a query of its own, so the checks see what was stored and not what
  // a table object holds in memory.
  auto iter = [&](const char* campo) {
    return db::scalar(dati(), QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = 1").arg(QString::fromLatin1(campo)));
  };
  EXPECT_EQ(iter("FATTODA").toInt(), 2);
  EXPECT_EQ(db::Table::plainText('D', iter("FATTOIL")), QStringLiteral("04/05/2020"));  // no date: today
  // Removing the mark empties the date together with the user.
  ImpostaFattoDaIter(1, false);
  EXPECT_TRUE(iter("FATTODA").isNull());
  EXPECT_TRUE(iter("FATTOIL").isNull());
  AssegnaIter(1, QDate(2020, 6, 1));
  EXPECT_EQ(iter("ASSEGNATOA").toInt(), 3);
  ImpostaScadenzaIter(1, QDate(2020, 7, 2));
  EXPECT_EQ(db::Table::plainText('D', iter("DATASCADENZA")), QStringLiteral("02/07/2020"));
  ImpostaFattoDaRegistro(1, true);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT FATTODA FROM REGISTRO WHERE IDUNICO = 1")).toInt(), 2);
  ImpostaFattoDaRegistro(1, false);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT FATTODA FROM REGISTRO WHERE IDUNICO = 1")).toInt(), 0);
  ImpostaFattoDaIter(42, true);  // a missing key does nothing
  ImpostaOggi(QDate());
}

TEST_P(Ricerche, PulsanteScadenza) {
  crea(testsupport::definizione("SCHEDULER", {{"ID", '+'}, {"TIPOLINK", 'I'}, {"IDLINK", 'I'}}));
  crea(testsupport::definizione("TODOLIST", {{"IDUNICO", '+'}, {"TIPOLINK", 'I'}, {"IDLINK", 'I'}}));
  // This row links to register entry 2 and to no other, so the button must show a different state
  // for entries 1 and 2. The type has to equal LinkRegistro, which the button carries in its Tag.
  esegui(QStringLiteral("INSERT INTO TODOLIST (TIPOLINK, IDLINK) VALUES (4, 2)"));
  db::Table registro;
  apri(registro, "REGISTRO", nullptr, "CodIndex");
  // The form owns both widgets and deletes them, which is why they are created with new and held
  // by reference.
  QWidget form;  // buttons and companions live on a form
  QToolButton& pulsante = *new QToolButton(&form);
  pulsante.setProperty("Tag", LinkRegistro);
  QWidget& compagno = *new QWidget(&form);
  ASSERT_TRUE(registro.findKey({1}));
  AggiornaPulsanteScadenza(&pulsante, registro, &compagno);
  EXPECT_EQ(pulsante.property("ImageIndex").toInt(), 0);
  EXPECT_EQ(pulsante.toolTip(), QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
  // isHidden is used because the form is never shown: isVisible would be false in both states,
  // while isHidden tells whether the companion itself was hidden.
  EXPECT_TRUE(compagno.isHidden());
  ASSERT_TRUE(registro.findKey({2}));
  AggiornaPulsanteScadenza(&pulsante, registro, &compagno);
  EXPECT_EQ(pulsante.property("ImageIndex").toInt(), 1);
  EXPECT_EQ(pulsante.toolTip(), QStringLiteral("Elimina scadenza da agenda/to-do-list"));
  EXPECT_FALSE(compagno.isHidden());
  pulsante.hide();  // a hidden button is left alone
  ASSERT_TRUE(registro.findKey({1}));
  AggiornaPulsanteScadenza(&pulsante, registro, &compagno);
  // Entry 1 has no deadline, so an update would have set the image back to 0. The 1 left from
  // entry 2 shows that nothing was touched.
  EXPECT_EQ(pulsante.property("ImageIndex").toInt(), 1);
}

// Supplies the parameters for the TEST_P cases above; without an instantiation none of them would
// run.
QUORLEN_SU_OGNI_MOTORE(Ricerche);

}  // namespace
