// The hypertext search on both engines, over the factory tables: the report's text
// as written by hand from the rules of the search, the links of every title
// character, the rights that hide practices and other users' events, the stop
// words, the messages, the memory tables left behind, and the long report's pages.
// The page itself, searched and printed from the main window: TestPercorsoRicerca.

#include "archive/Dizionario.h"
#include "platform/db/Query.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Messaggi.h"
#include "subjects/ricerca/RicercaIpertestuale.h"
#include "subjects/ricerca/StampaRicerca.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace subjects::ricerca;

namespace {

// Keys these two users receive in SOGGETTI because SetUp inserts them after three other subjects.
// Another subject inserted before them would shift the keys, and the events and to-do items would
// then belong to somebody else.
constexpr qint64 kAnna = 4, kPaolo = 5;

// Fixture that loads a small archive where ROSSI turns up by a different route in each section of
// the report. The tests quote row keys as plain numbers, so the order of the inserts is part of
// the expected results.
class Ricerca : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be checked here before the archive is used.
    if (HasFatalFailure()) return;
    // The stop words are state held outside the fixture, which is why TearDown puts an empty list
    // back.
    ImpostaParoleVuote(archive::ParoleVuote());
    for (const char* t : {"SOGGETTI", "REGISTRO", "PRATICHE", "IMMOBILI", "SCHEDULER", "TODOLIST", "RUOLI"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    // Tables start empty and the automatic keys count from 1, so the numbers beside these rows are
    // the ones the link tests expect.
    soggetto("ROSSI", "MARIO", "PERSONA FISICA");   // 1
    soggetto("ACME SRL", "", "PERSONA GIURIDICA");  // 2
    soggetto("VERDI", "LUCA", "PERSONA FISICA");    // 3
    utente("ANNA");                                 // 4
    utente("PAOLO");                                // 5
    // The line break inside this text must come out as one blank in the report: "Telefonata a
    // ROSSI per il preventivo".
    voce(1, "Telefonata a Rossi\r\nper il preventivo");
    voce(3, "Sopralluogo cantiere rossi");
    // Subject 0 stands for no subject, which sends this entry under the heading of the
    // unassociated ones.
    voce(0, "Rossi protocollo generico");
    // ACME SRL holds no ROSSI in its own fields and is found through this role alone. Its first
    // name is empty, so its title in the report keeps a blank at the end.
    esegui(QStringLiteral("INSERT INTO RUOLI (IDSOGGETTO, RUOLO, NOMINATIVO, TELEFONO) VALUES (2, 'Amministratore', 'Giulia Rossi', '0543 1')"));
    esegui(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, FRAZIONEIMMOBILE) VALUES ('0001/2024', 'Villa Rossi')"));
    // Nothing in this practice matches ROSSI. It enters the report through the property inserted
    // next, whose IDPRATICA is 2 and whose address is Via Rossi 3.
    esegui(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, DESCRIZIONEBREVE, COMUNEIMMOBILE, PROVINCIAIMMOBILE) "
                          "VALUES ('0002/2024', 'Frazionamento', 'Forlì', 'FC')"));
    esegui(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, COMUNE, UBICAZIONE, FOGLIO, MAPPALE) VALUES (2, 1, 'Forlì', 'Via Rossi 3', '12', '345')"));
    evento(kAnna, "2024-03-05 10:00:00", "Incontro Rossi", "", false);
    // Event 2 is private and belongs to the other user, so it stays out of ANNA's report even when
    // both rights are granted. That is why the expected links jump from event 1 to event 3.
    evento(kPaolo, "2024-03-07 10:00:00", "Rossi privato", "", true);
    evento(kPaolo, "2024-03-06 09:00:00", "Rossi pubblico", "sala 2", false);
    // The blank at the end of this description is dropped in the report, where the item ends right
    // after ROSSI.
    esegui(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, ?)"), {kAnna, QStringLiteral("Chiamare Rossi ")});
    // Another user's to-do item is left out whatever the rights: the expected full report lists
    // ANNA's item alone.
    esegui(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, ?)"), {kPaolo, QStringLiteral("Rossi di Paolo")});
  }
  void TearDown() override {
    // Emptied before the base class takes the archive down, so that a later test in the same
    // process doesn't inherit these stop words.
    ImpostaParoleVuote({});
    ProvaArchivio::TearDown();
  }
  void soggetto(const char* cognome, const char* nome, const char* natura) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, NATURA) VALUES (?, ?, ?)"),
           {QString::fromUtf8(cognome), QString::fromUtf8(nome), QString::fromUtf8(natura)});
  }
  // Users are rows of SOGGETTI too, marked by UTENTI and carrying a login. Their surname is a
  // neutral word that the ROSSI searches don't match, while the login is what the agenda prints in
  // brackets after the date.
  void utente(const char* login) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, UTENTI, LOGIN, PERMESSI) VALUES (?, 'SI', ?, ?)"),
           {QStringLiteral("UTENTE"), QString::fromLatin1(login), QStringLiteral("7777777777777777")});
  }
  // The text passes through fromUtf8 so that accented letters in the source survive. PADRE is 0
  // for all the entries made here.
  void voce(qint64 soggetto, const char* descrizione) {
    esegui(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DESCRIZIONE) VALUES (?, 0, ?)"),
           {soggetto, QString::fromUtf8(descrizione)});
  }
  // The start is bound as a date and time value instead of text, which leaves its stored form to
  // the engine's driver. The string must be in ISO form, or QDateTime::fromString gives an invalid
  // value.
  void evento(qint64 utente, const char* inizio, const char* titolo, const char* messaggio, bool privato) {
    esegui(QStringLiteral("INSERT INTO SCHEDULER (RESOURCEID, START, CAPTION, MESSAGE, PRIVATE) VALUES (?, ?, ?, ?, ?)"),
           {utente, QDateTime::fromString(QString::fromLatin1(inizio), Qt::ISODate), QString::fromUtf8(titolo),
            QString::fromUtf8(messaggio), privato});
  }
  // ANNA with both rights switched on. The test on missing rights builds the same value with both
  // flags false.
  static Ambito tutto() { return Ambito{kAnna, true, true}; }
};

// The report of "ROSSI" with every right: written from the rules of the six sections.
const char* const kResocontoRossi =
    "- ROSSI MARIO\n\n"
    "- ID: 1. Telefonata a ROSSI per il preventivo\n\n"
    "- VERDI LUCA\n\n"
    "- ID: 2. Sopralluogo cantiere ROSSI\n\n"
    "PROTOCOLLI NON ASSOCIATI AD ALCUN SOGGETTO\n\n"
    "- ID: 3. ROSSI protocollo generico\n\n"
    "- ACME SRL \n\n"
    " - Giulia ROSSI (Amministratore), tel. 0543 1\n\n"
    "PRATICHE\n\n"
    "- [0001/2024]Frazione Villa ROSSI\n\n"
    "- [0002/2024]Frazionamento Immobile sito in Forlì (FC). Immobili della pratica: (1) Comune di Forlì.Via ROSSI 3, "
    "Foglio 12, Mappale 345.\n\n"
    "AGENDA\n\n"
    "- Evento del 05-03-2024 (ANNA). Incontro ROSSI\n\n"
    "- Evento del 06-03-2024 (PAOLO). ROSSI pubblico - sala 2\n\n"
    "TO-DO-LIST\n\n"
    "- ID: 1. Chiamare ROSSI\n\n"
    " ";

// Compares the whole report in one go, so a wrong blank, a missing section or a changed order
// fails as surely as a missing row.
TEST_P(Ricerca, IlResocontoSegueLeSeiSezioni) {
  const EsitoRicerca e = EseguiRicerca(dati(), QStringLiteral("ROSSI"), tutto());
  // Fatal on purpose: with another outcome the text comparison would say nothing useful, while the
  // engine's error printed here does.
  ASSERT_EQ(e.tipo, EsitoRicerca::Tipo::Risultati) << e.errore.toStdString();
  EXPECT_EQ(e.resoconto.testoPiano().toStdString(), std::string(kResocontoRossi));
  // Nothing of the search stays in memory.
  for (const char* t : {"TMPTBL_4", "TMPTBL_5", "TMPTBL_6", "TMPTBL_7", "TMPTBL_8", "TMPTBL_9", "TMPTBL_A"})
    EXPECT_FALSE(dati().memoryTableExists(QLatin1String(t))) << t;
}

// Works out the expected links from the text itself, compares them with those of the search, then
// writes them to the memory table and looks them up character by character.
TEST_P(Ricerca, OgniCollegamentoCadeSulSuoTitolo) {
  const EsitoRicerca e = EseguiRicerca(dati(), QStringLiteral("ROSSI"), tutto());
  ASSERT_EQ(e.tipo, EsitoRicerca::Tipo::Risultati) << e.errore.toStdString();
  QTextDocument doc;
  RiempiDocumento(doc, e.resoconto);
  const QString testo = doc.toPlainText();
  // Link positions are counted on the report's plain text but used on the document, so the two
  // texts must agree character for character or each later link would be displaced.
  ASSERT_EQ(testo, e.resoconto.testoPiano());
  // Each title, its link kind and key, in report order.
  struct Titolo {
    const char* testo;
    int tipo;
    qint64 id;
  };
  // The order matters because "ID: 1" occurs twice, first as a register entry and at the end as a
  // to-do item. The forward scan tells them apart only if the titles are listed as they appear.
  const Titolo titoli[] = {{"ROSSI MARIO", TipoLink::Soggetto, 1}, {"ID: 1", TipoLink::Registro, 1},
                           {"VERDI LUCA", TipoLink::Soggetto, 3},  {"ID: 2", TipoLink::Registro, 2},
                           {"ID: 3", TipoLink::Registro, 3},       {"ACME SRL ", TipoLink::Soggetto, 2},
                           {"[0001/2024]", TipoLink::Pratica, 1},  {"[0002/2024]", TipoLink::Pratica, 2},
                           {"Evento del 05-03-2024 (ANNA)", TipoLink::Evento, 1},
                           {"Evento del 06-03-2024 (PAOLO)", TipoLink::Evento, 3},
                           {"ID: 1", TipoLink::Attivita, 1}};
  QVector<Collegamento> attesi;
  int da = 0;
  for (const Titolo& t : titoli) {
    const QString s = QString::fromUtf8(t.testo);
    // Adding 2 skips the dash and its blank. A title not found gives -1 + 2 = 1, which the next
    // assertion rejects, while a title at the very start of the text gives 2 and passes.
    const int i = int(testo.indexOf(QStringLiteral("- ") + s, da)) + 2;
    ASSERT_GE(i, 2) << t.testo;
    // Positions in a link count from 1 and QString indexes from 0. ROSSI MARIO starts at index 2,
    // so its link has position 3 and length 11.
    attesi.append(Collegamento{i + 1, s.size(), t.tipo, t.id});
    // The next search starts after this title, so a repeated text is matched at its next
    // occurrence.
    da = i + int(s.size());
  }
  // The comparison covers order, position, length, kind and key together.
  EXPECT_EQ(e.resoconto.collegamenti, attesi);
  EXPECT_EQ(e.resoconto.collegamenti.front().posizione, 3);
  // The links table: one row per title; every character of a title finds its record,
  // the characters around it none.
  QString errore;
  ASSERT_TRUE(ScriviCollegamenti(dati(), e.resoconto.collegamenti, &errore)) << errore.toStdString();
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM MEMORY.TXTSEARCH")).toInt(), attesi.size());
  for (const Collegamento& c : attesi) {
    // Tries both ends of the title. For the first one, position 3 and length 11, these are
    // characters 3 and 13; characters 2 and 14 must then find nothing.
    for (qint64 k : {c.posizione, c.posizione + c.lunghezza - 1}) {
      const auto trovato = CollegamentoIn(dati(), k);
      ASSERT_TRUE(trovato.has_value()) << k;
      EXPECT_EQ(*trovato, c) << k;
    }
    EXPECT_FALSE(CollegamentoIn(dati(), c.posizione - 1).has_value()) << c.posizione;  // the blank after "-"
    EXPECT_FALSE(CollegamentoIn(dati(), c.posizione + c.lunghezza).has_value()) << c.posizione;
  }
  // Positions start at 1, so 0 lies before the text, and the next check asks well past its end.
  // Both must give an empty result instead of the nearest link.
  EXPECT_FALSE(CollegamentoIn(dati(), 0).has_value());
  EXPECT_FALSE(CollegamentoIn(dati(), e.resoconto.lunghezza() + 10).has_value());
  // The next search's links replace these: none of the last survives.
  ASSERT_TRUE(ScriviCollegamenti(dati(), attesi.mid(0, 2), &errore)) << errore.toStdString();
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM MEMORY.TXTSEARCH")).toInt(), 2);
  EXPECT_EQ(CollegamentoIn(dati(), attesi.at(1).posizione), attesi.at(1));
  // The third title was in the first set and not in the second, so finding it here would mean that
  // old rows had survived the rewrite.
  EXPECT_FALSE(CollegamentoIn(dati(), attesi.at(2).posizione).has_value());
}

// Without rights the practices section goes away and the agenda shrinks to ANNA's own events. Even
// the public event of the other user, present in the full report, has to disappear.
TEST_P(Ricerca, SenzaDirittiNienePraticheNeEventiAltrui) {
  const EsitoRicerca e = EseguiRicerca(dati(), QStringLiteral("ROSSI"), Ambito{kAnna, false, false});
  ASSERT_EQ(e.tipo, EsitoRicerca::Tipo::Risultati) << e.errore.toStdString();
  const QString t = e.resoconto.testoPiano();
  EXPECT_FALSE(t.contains(QStringLiteral("PRATICHE")));
  EXPECT_TRUE(t.contains(QStringLiteral("Incontro ROSSI")));
  // The comparison is case-sensitive: capitals catch the login printed beside an event, whereas
  // the mixed-case form below catches the text of the to-do item.
  EXPECT_FALSE(t.contains(QStringLiteral("PAOLO")));
  EXPECT_FALSE(t.contains(QStringLiteral("privato")));
  EXPECT_FALSE(t.contains(QStringLiteral("Paolo")));  // the other user's to-do item
}

TEST_P(Ricerca, ParoleVuoteEMessaggi) {
  // DI is a stop word whatever its case: ROSSI DI searches ROSSI alone.
  EXPECT_EQ(ParoleDaCercare(QStringLiteral("ROSSI DI")), QStringList{QStringLiteral("ROSSI")});
  // Repeated blanks give no empty words, and È and the lone dash are dropped with the stop word.
  // The words that remain keep the case in which they were typed, since the report writes matches
  // that way.
  EXPECT_EQ(ParoleDaCercare(QStringLiteral("Rossi  Di È - mario")), (QStringList{QStringLiteral("Rossi"), QStringLiteral("mario")}));
  EXPECT_EQ(EseguiRicerca(dati(), QStringLiteral("ROSSI DI"), tutto()).resoconto.testoPiano().toStdString(),
            std::string(kResocontoRossi));
  // When each word typed is a stop word nothing is left to search, and the outcome is distinct
  // from a search that finds no rows.
  const EsitoRicerca comuni = EseguiRicerca(dati(), QStringLiteral("DI"), tutto());
  EXPECT_EQ(comuni.tipo, EsitoRicerca::Tipo::ParoleComuni);
  EXPECT_EQ(comuni.messaggio, QStringLiteral("La ricerca di 'DI' non è possibile in quanto il testo ricercato è formato da "
                                             "parole troppo comuni"));
  const EsitoRicerca nulla = EseguiRicerca(dati(), QStringLiteral("L'ARCA"), tutto());
  EXPECT_EQ(nulla.tipo, EsitoRicerca::Tipo::NessunRisultato);
  // The message shows the apostrophe doubled, as in an SQL literal, so L'ARCA is expected as
  // L''ARCA.
  EXPECT_EQ(nulla.messaggio, QStringLiteral("La ricerca di 'L''ARCA' non ha prodotto risultati"));
  // An empty request has an outcome of its own, different from both the common words and the
  // missing results.
  EXPECT_EQ(EseguiRicerca(dati(), QString(), tutto()).tipo, EsitoRicerca::Tipo::Vuota);
}

// Typed words match as prefixes, tele finding Telefonata, and both must be present. Matches are
// rewritten in the typed case, so the stored ROSSI and Telefonata come out as rossi and
// telefonata.
TEST_P(Ricerca, LeParoleCercateSonoEvidenziateComeScritte) {
  const EsitoRicerca e = EseguiRicerca(dati(), QStringLiteral("rossi tele"), tutto());
  ASSERT_EQ(e.tipo, EsitoRicerca::Tipo::Risultati) << e.errore.toStdString();
  ASSERT_GE(e.resoconto.paragrafi.size(), 3);
  // Only the subject with an entry holding both words: its entry, highlighted.
  EXPECT_EQ(e.resoconto.testoPiano(), QStringLiteral("- rossi MARIO\n\n- ID: 1. telefonata a rossi per il preventivo\n\n "));
  int evidenziati = 0;
  for (const Paragrafo& p : e.resoconto.paragrafi)
    for (const Tratto& t : p.tratti)
      if (t.evidenziato) {
        ++evidenziati;
        // A highlighted piece holds just the typed word: in telefonata the first four letters are
        // marked and the rest stays in a plain piece.
        EXPECT_TRUE(t.testo == QLatin1String("rossi") || t.testo == QLatin1String("tele")) << t.testo.toStdString();
      }
  // One match in the subject's title and two in the entry: rossi, tele and rossi.
  EXPECT_EQ(evidenziati, 3);
}

TEST_P(Ricerca, UnaStampaLungaContaLePagine) {
  // Eighty more entries for subject 1, enough to push the report past one page.
  for (int i = 0; i < 80; ++i) voce(1, "Altra telefonata a Rossi");
  const EsitoRicerca e = EseguiRicerca(dati(), QStringLiteral("ROSSI"), tutto());
  ASSERT_EQ(e.tipo, EsitoRicerca::Tipo::Risultati);
  QTextDocument doc;
  RiempiDocumento(doc, e.resoconto);
  const report::Documento d = ImpaginaResoconto(doc, QStringLiteral("ROSSI"));
  ASSERT_GE(d.numeroPagine(), 2);
  for (int p = 1; p <= d.numeroPagine(); ++p) {
    // Pages are numbered from 1. The header is the first text of a page and the footer the last,
    // so both can be checked without knowing how the body was split.
    const QStringList testi = d.testiPagina(p);
    EXPECT_EQ(testi.front(), QStringLiteral("Risultato della ricerca per \"ROSSI\""));
    EXPECT_EQ(testi.back(), QStringLiteral("Pagina %1 di %2").arg(p).arg(d.numeroPagine()));
  }
  EXPECT_EQ(d.titolo, QStringLiteral("Stampa risultato della ricerca"));
  // Leaves a picture of the first page beside the test program for a look by eye. The engine's
  // name goes into the file name so that one run doesn't overwrite the other's picture.
  report::immaginePagina(d, 1, 110).save(QCoreApplication::applicationDirPath() + QStringLiteral("/stampa-ricerca-%1.png")
                                            .arg(QString::fromStdString(testsupport::nomeMotore(GetParam()))));
}

// The words found in any letter case, accented letters and letters beyond the Basic
// Multilingual Plane too, each written as typed.
TEST(EvidenziaParole, MaiuscoleAccentiESurrogati) {
  // A case pairs a text and the words sought with two lists: the pieces expected as highlighted
  // and those expected as plain.
  struct Caso {
    const char* nome;
    const char* testo;
    QStringList parole;
    QStringList segnati, piani;
  };
  // Expected pieces show that empty ones aren't produced: "rossi Rossi" gives two marked pieces
  // and a single plain blank. In the last case a letter takes two QChars, so upper and lower case
  // can't be matched one QChar at a time.
  const Caso casi[] = {
      {"accentata", "Via Forlì 3", {QStringLiteral("FORLÌ")}, {QStringLiteral("FORLÌ")}, {QStringLiteral("Via "), QStringLiteral(" 3")}},
      {"ogni volta", "rossi Rossi", {QStringLiteral("rOSSI")}, {QStringLiteral("rOSSI"), QStringLiteral("rOSSI")}, {QStringLiteral(" ")}},
      {"in mezzo alla parola", "ÀNNA", {QStringLiteral("àn")}, {QStringLiteral("àn")}, {QStringLiteral("NA")}},
      {"nessuna", "nessuna", {QStringLiteral("x")}, {}, {QStringLiteral("nessuna")}},
      {"fuori dal piano di base", "\xF0\x90\x90\x80" "bc", {QString::fromUtf8("\xF0\x90\x90\xA8")},
       {QString::fromUtf8("\xF0\x90\x90\xA8")}, {QStringLiteral("bc")}},
  };
  for (const Caso& c : casi) {
    QStringList segnati, piani;
    // Pieces are split by their flag, which checks the order inside each list but not how the two
    // kinds alternate.
    for (const Tratto& t : Evidenzia(QString::fromUtf8(c.testo), c.parole, Stile::Normale))
      (t.evidenziato ? segnati : piani) << t.testo;
    EXPECT_EQ(segnati, c.segnati) << c.nome;
    EXPECT_EQ(piani, c.piani) << c.nome;
  }
}

// Parameterised tests run only when instantiated; this gives the fixture its engines. The
// highlighting test above needs no archive and stays outside.
QUORLEN_SU_OGNI_MOTORE(Ricerca);

}  // namespace
