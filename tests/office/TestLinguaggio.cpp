// The template language and the composer on tables of the factory dictionary:
// the cases of a fee note for ROSSI Mario, 12 of 05/03/2024 in the "PA" series,
// with three lines (one discounted), composed from a text base.

#include "ArchivioUfficio.h"
#include "shared/dati/FileSistema.h"
#include "shared/dialoghi/Input.h"

#include <QFile>
#include <QTextBlock>
#include <QTextTable>

namespace {

// Feeds small templates to the composer and compares the resulting text, formatting, tables and
// saved files. What a marker prints depends on the record each archive table stands on, so tests
// that move a table do so before composing. Messages and input answers are kept in process-wide
// responders: they are cleared or filled before the composition that uses them and read after it.
class Linguaggio : public testsupport::ProvaUfficio {};

// The strings are UTF-8, since markers and results hold signs such as £, ° and ì, and are
// converted when the case runs; nome is shown when a case fails.
struct Caso {
  const char* nome;
  const char* modello;
  const char* atteso;
};

TEST_P(Linguaggio, CasiDeiModelli) {
  // Some results follow from finer rules. The comma is the decimal sign, so 0 = 0,00 holds, while
  // 0.00 is neither equal to 0 nor different from it: both conditions take the second branch. A
  // field name in capitals prints the number with its series, 12/PA, and in small letters the bare
  // 12. Lire are divided by 1936.27, so 1.936.270 gives 1.000,00. A marker that cannot be resolved
  // leaves its name after ERRORE in the text instead of stopping the composition.
  const Caso casi[] = {
      {"variabile in minuscolo", "Spett. (^cliente^)", "Spett. ROSSI Mario"},
      {"data estesa di una variabile", "(^DATAFT^)", "05 marzo 2024"},
      {"data odierna estesa", "(~DATA-ODIERNA-ESTESA~)", "5 marzo 2024"},
      {"data odierna", "(~DATA-ODIERNA~)", "05/03/2024"},
      {"numero col sezionale", "(|FATTURE.NUMDOCUMENTO|)", "12/PA"},
      {"numero in minuscolo", "(|fatture.numdocumento|)", "12"},
      {"decimali del campo", "(|FATTURE.TOTALERITACC|)", "200,00"},
      {"numeri confrontati come numeri", "(#SE# [10 < 9] [sì] [no] #)", "no"},
      {"zero e zero virgola", "(#SE# [0 = 0,00] [sì] [no] #)", "sì"},
      {"zero e zero punto uguale", "(#SE# [0 = 0.00] [sì] [no] #)", "no"},
      {"zero e zero punto diverso", "(#SE# [0 <> 0.00] [sì] [no] #)", "no"},
      {"senza testo falso", "(#SE# [A = B] [sì] #)", ""},
      {"operando da un campo", "(#SE# [(|SOGGETTI.NOME|) :< ARI] [contiene] [no] #)", "contiene"},
      {"elenco", "(*CICLO.DETTAGLI* [, ] [ e ] [.] [NO] [] [(|DETTAGLI.DESCRIZIONE|)]*)", "Rilievo, Progetto e Spese."},
      {"elenco di un record", "(*CICLO.DETTAGLI* [, ] [ e ] [.] [si] [DESCRIZIONE = 'Spese'] [(|DETTAGLI.DESCRIZIONE|)]*)", "Spese.\n"},
      {"elenco vuoto", "(*CICLO.DETTAGLI* [, ] [ e ] [.] [NO] [ORDINE > 5] [x]*)", ""},
      {"conteggio filtrato", "(°CONTARECORD.DETTAGLI° [COMPENSONETTO > 100] °)", "2"},
      {"filtro rifiutato", "(°CONTARECORD.DETTAGLI° [1=1; DELETE FROM DETTAGLI] °)",
       "(ERRORE CONTARECORD.DETTAGLI° [1=1; DELETE FROM DETTAGLI] )"},
      {"contatore", "(%CONTATORE++%)(%STCONTATORE%)", "1"},
      {"contatore all'inizio", "(%STCONTATORE%)", "0"},
      {"lire in euro", "(£CONVERTI [INEURO] [1.936.270] [2] £)", "1.000,00"},
      {"in lettere", "(£CONVERTI [INLETTERE] [15] £)", "quindici"},
      {"variabile ricorsiva", "(^LOOP^)", "(ERRORE LOOP)"},
      {"marcatore aperto", "(^NOME", "(ERRORE NOME"},
      {"tipo non registrato", "(x) e (/y/)", "(x) e (ERRORE y)"},
      {"parentesi finale", "fine (", "fine ("},
      {"variabile sconosciuta", "(^NESSUNA^)", "(ERRORE NESSUNA)"},
      {"campo sconosciuto", "(|SOGGETTI.INESISTENTE|)", "(ERRORE SOGGETTI.INESISTENTE)"},
      {"password mai stampata", "[(|UTENTI.PASSWORD|)]", "[]"},
      {"variabile VQT senza documento", "[(^VQT-PROTOCOLLO^)]", "[]"},
      {"colore", "(^ROSSO^)", "rosso"},
  };
  for (const Caso& c : casi) {
    shared::RisponditoreMessaggi::azzera();
    // Every case is a composition of its own: the counter raised in one case prints 0 in the next.
    // EXPECT lets the remaining cases run after a failure.
    EXPECT_EQ(testo(QString::fromUtf8(c.modello)), QString::fromUtf8(c.atteso)) << c.nome;
  }
}

TEST_P(Linguaggio, GrassettoColoreEFiltriRipristinati) {
  {
    auto c = componi(QStringLiteral("Spett. (^CLIENTE^) (^ROSSO^)"));
    // The block is a handle into the document owned by the composition, so c must stay alive while
    // the fragments are read.
    const QTextBlock b = c->superficie.documento.body().begin();
    // All three start false, so a text that is missing altogether fails as well as one with the
    // wrong format.
    bool grassetto = false, rosso = false, normale = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.text().contains(QStringLiteral("ROSSI Mario"))) grassetto = f.charFormat().fontWeight() == QFont::Bold;
      if (f.text().contains(QStringLiteral("Spett."))) normale = f.charFormat().fontWeight() != QFont::Bold;
      if (f.text().contains(QStringLiteral("rosso"))) rosso = f.charFormat().foreground().color() == QColor(255, 0, 0);
    }
    EXPECT_TRUE(grassetto);
    EXPECT_TRUE(normale);
    EXPECT_TRUE(rosso);
  }
  // Counting with a filter leaves the lines as they were, on the same line.
  dettagli.moveTo(1);
  // The key tells whether counting, which has to go through the lines, brings the table back to
  // the same record.
  const qint64 prima = dettagli.currentKey();
  EXPECT_EQ(testo(QStringLiteral("(°CONTARECORD.DETTAGLI° [COMPENSONETTO > 100] °)")), QStringLiteral("2"));
  EXPECT_EQ(dettagli.recordCount(), 3);
  EXPECT_EQ(dettagli.currentKey(), prima);
  EXPECT_TRUE(dettagli.filter().isEmpty());
  // The refused filter deleted nothing.
  testo(QStringLiteral("(°CONTARECORD.DETTAGLI° [1=1; DELETE FROM DETTAGLI] °)"));
  // Counted by a separate query, which a filter left on the open table could not distort.
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toInt(), 3);
  // Errors are told once at the end.
  shared::RisponditoreMessaggi::azzera();
  testo(QStringLiteral("(^NESSUNA^)"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(
      QStringLiteral("Sono stati riscontrati degli errori nella composizione del testo")));
}

TEST_P(Linguaggio, ValoriDellArchivioStampatiComeScritti) {
  // The surname of subject 2 is itself written like a marker. It must be printed and not
  // evaluated, whether it comes from the field or through a variable.
  ASSERT_TRUE(soggetti.locate(QStringLiteral("CODICE"), {2}));
  auto c = componi(QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) e (^CLIENTE^)"));
  const QTextDocument& d = c->superficie.documento.body();
  EXPECT_EQ(d.toPlainText(), QStringLiteral("(|UTENTI.PASSWORD|) /CATTAGINIBLDX e (|UTENTI.PASSWORD|) /CATTAGINIBLDX "));
  // The sign that guards literal values during composing must not stay in the document; the raw
  // text is searched because toPlainText replaces some special characters.
  EXPECT_FALSE(d.toRawText().contains(InizioLetterale));
}

TEST_P(Linguaggio, DomandaDellaVariabile) {
  shared::RisponditoreInput::attiva();
  shared::RisponditoreInput::azzera();
  // The answer contains a marker of its own, which is evaluated after the dialog is confirmed.
  shared::RisponditoreInput::accoda({QStringLiteral("Luigi (~DATA-ODIERNA~)")});
  EXPECT_EQ(testo(QStringLiteral("(^DOMANDA^)")), QStringLiteral("Luigi 05/03/2024"));
  // Closed with the close box: the answer stays, unevaluated.
  shared::RisponditoreInput::accodaAnnulla();
  EXPECT_EQ(testo(QStringLiteral("(^DOMANDA^)")), QStringLiteral("Mario"));
  EXPECT_EQ(shared::RisponditoreInput::titoli().value(0), QStringLiteral("Inserimento dati"));
  // The responder is shared by the process, so it is switched off again for the tests that follow.
  shared::RisponditoreInput::disattiva();
}

TEST_P(Linguaggio, TabellaDelleRigheConSconto) {
  // Each column gives field, heading, width, alignment and whether it is totalled; here the amount
  // alone has a total.
  auto c = componi(QStringLiteral("Righe:(&TABELLA.DETTAGLI& [] [15] [DESCRIZIONE|Descrizione|80|SINISTRA|NO] "
                                  "[COMPENSONETTO|Importo|30|DESTRA|SI]&)fine"));
  QTextTable* t = c->superficie.documento.table(51);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rows(), 6);  // heading, three lines, one discount, totals
  // Selects from the first to the last position of the cell, since a cell has no text of its own
  // to ask for.
  const auto cella = [&](int r, int k) {
    QTextCursor a = t->cellAt(r, k).firstCursorPosition();
    a.setPosition(t->cellAt(r, k).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return a.selectedText();
  };
  EXPECT_EQ(cella(0, 0), QStringLiteral("Descrizione"));
  EXPECT_EQ(cella(1, 0), QStringLiteral("Rilievo"));
  EXPECT_EQ(cella(1, 1), QStringLiteral("1.000,00"));
  // The discount has a row right below its line, 10% of 1.000,00, and pushes the following lines
  // down by one.
  EXPECT_EQ(cella(2, 1), QStringLiteral("-100,00"));
  EXPECT_EQ(cella(2, 0), QStringLiteral("Sconto pari al 10,00% di € 1.000,00 relativamente agli onorari a percentuale e/o a "
                                        "misura e/o a discrezione"));
  EXPECT_EQ(cella(3, 1), QStringLiteral("500,00"));
  // The discount row counts in the total: 1.000,00 - 100,00 + 500,00, plus 50,00 from the line in
  // row 4, makes 1.450,00.
  EXPECT_EQ(cella(5, 1), QStringLiteral("1.450,00"));
  // The width is the 80 of the column's description scaled by 56.7 and cut to a whole number.
  EXPECT_EQ(text::columnWidths(*t).value(0), int(80 * 56.7));
  EXPECT_TRUE(c->superficie.documento.body().toPlainText().startsWith(QStringLiteral("Righe:")));
  EXPECT_TRUE(c->superficie.documento.body().toPlainText().endsWith(QStringLiteral("fine")));
}

TEST_P(Linguaggio, SalvataggioNelFormatoDellArchivio) {
  const QString base = cartella.filePath(QStringLiteral("lettera.rtf"));
  QFile f(base);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\\rtf1\\ansi #TESTOCAT#{\\b Gentile} (^CLIENTE^)}");
  // Closing flushes the buffered text, so the composer finds the whole base on disk.
  f.close();
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperti << u.toLocalFile();
    return true;
  });
  ComposizioneTesti c(ContestoDi(&form), base, cartella.filePath(QStringLiteral("esito.rtf")), true);
  ASSERT_TRUE(c.ComponiDocumento());
  // The opener refers to the local list aperti and must not outlive this test.
  shared::ImpostaApritoreUrl({});
  // With the open flag set, the archive's own format wins over the name given: esito.rtf is
  // written as esito.ROVIV.
  EXPECT_EQ(c.fileScritto(), cartella.filePath(QStringLiteral("esito.ROVIV")));
  ASSERT_EQ(aperti.size(), 1);
  QFile r(c.fileScritto());
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  const QByteArray b = r.readAll();
  EXPECT_TRUE(b.startsWith(QByteArray::fromHex("BC0200000001")));
  shared::SuperficieTesto s;
  shared::RecordPagina rec;
  ASSERT_TRUE(shared::ApriDocumentoTX(c.fileScritto(), text::Format::Native, false, rec, false, s, nullptr));
  // The leading #TESTOCAT# marks a base text and does not reach the composed letter.
  EXPECT_EQ(s.documento.body().toPlainText(), QStringLiteral("Gentile ROSSI Mario"));
  // Without the open flag the name given decides; an unwritable one saves nothing.
  ComposizioneTesti x(ContestoDi(&form), base, QStringLiteral("/nonesiste/cartella/x.rtf"), false);
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(x.ComponiDocumento());
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Errore nel salvare il file")));
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Linguaggio);
