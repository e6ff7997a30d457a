/*
 * Tests text replacement inside model documents, from the single function up to whole upgrade
 * steps. The helpers write a model to disk, either through SalvaModello or as bare HTML, and read
 * it back through ApriModello, so most checks cover the file format as well as the text. Bold runs
 * serve as the marker that formatting survives. The archive tests place a model where FileModello
 * points, run a step by name, then look at the file and at the messages recorded by
 * RisponditoreMessaggi.
 */
#include "ArchivioFabbrica.h"

#include "archive/AggiornaTestiBase.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A model whose first occurrence of "attività professionali" spans a bold and a plain run.
void scriviModello(const QString& file, const QString& testoFinale) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  shared::SuperficieTesto s;
  QTextCharFormat grassetto;
  grassetto.setFontWeight(QFont::Bold);
  s.cursore.insertText(QStringLiteral("Oggetto di tutte le attività "), grassetto);
  s.cursore.insertText(QStringLiteral("professionali e ") + testoFinale, QTextCharFormat());
  shared::RecordPagina r;
  // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on and
  // then fails when it opens the file.
  ASSERT_TRUE(archive::SalvaModello(file, s, r));
}
QString testo(const QString& file) {
  shared::SuperficieTesto s;
  shared::RecordPagina r;
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. On
  // failure the text of whatever was loaded is returned.
  EXPECT_TRUE(archive::ApriModello(file, s, r));
  return s.documento.body().toPlainText();
}
// Looks only at the first character of the first occurrence. Text that is not found also gives
// false, so an EXPECT_FALSE on this needs a separate check that the passage is there.
bool grassettoIn(QTextDocument& d, const QString& passaggio) {
  const qsizetype i = d.toPlainText().indexOf(passaggio);
  if (i < 0) return false;
  QTextCursor c(&d);
  // QTextCursor::charFormat reports the format of the character before the cursor, so the cursor
  // is put just after the passage's first character. At position i it would describe the preceding
  // text.
  c.setPosition(int(i) + 1);
  return c.charFormat().fontWeight() == QFont::Bold;
}
// A model as the program once saved them: bare HTML, no header.
void scriviModelloHtml(const QString& file, const QByteArray& html) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(html);
}
// The length is given because the bytes include zeros; without it QByteArray would stop at the
// first one and the comparison with four bytes read from a file would fail.
const QByteArray kRoviv("\xBC\x02\x00\x00", 4);
}  // namespace

TEST(TestiBase, SostituzioniNelDocumento) {
  // The first case has a replacement that contains its own search text, so the search must go on
  // after the inserted text or it would never end; the count of 1 shows that it does. With "uno, "
  // only two of the three words match, because the last is followed by a full stop.
  const struct { const char* cerca; const char* sostituisci; const char* dopo; int volte; } casi[] = {
      {"di tutte le attività professionali", "di tutte le attività professionali(^VQT-CURRICULUM^)",
       "Oggetto di tutte le attività professionali(^VQT-CURRICULUM^) e uno, uno, uno.", 1},
      {"uno", "tre", "Oggetto di tutte le attività professionali e tre, tre, tre.", 3},
      {"uno, ", "", "Oggetto di tutte le attività professionali e uno.", 2},
      {"assente", "x", "Oggetto di tutte le attività professionali e uno, uno, uno.", 0},
  };
  for (const auto& c : casi) {
    QTemporaryDir cartella;
    // Every case writes its own model, so no replacement carries over into the next one.
    const QString file = cartella.path() + QStringLiteral("/m.roviv");
    scriviModello(file, QStringLiteral("uno, uno, uno."));
    shared::SuperficieTesto s;
    shared::RecordPagina r;
    ASSERT_TRUE(archive::ApriModello(file, s, r));
    QTextDocument& d = s.documento.body();
    // The literals hold accented letters in UTF-8, hence fromUtf8; read as Latin-1 they would not
    // match the document.
    EXPECT_EQ(archive::SostituisciTestoDocumento(d, QString::fromUtf8(c.cerca), QString::fromUtf8(c.sostituisci)), c.volte) << c.cerca;
    EXPECT_EQ(d.toPlainText(), QString::fromUtf8(c.dopo)) << c.cerca;
  }
  // The replacement of a passage split over two runs takes the first character's format.
  QTemporaryDir cartella;
  const QString file = cartella.path() + QStringLiteral("/m.roviv");
  scriviModello(file, QStringLiteral("fine."));
  shared::SuperficieTesto s;
  shared::RecordPagina r;
  ASSERT_TRUE(archive::ApriModello(file, s, r));
  archive::SostituisciTestoDocumento(s.documento.body(), QStringLiteral("attività professionali"), QStringLiteral("PRESTAZIONI"));
  EXPECT_TRUE(grassettoIn(s.documento.body(), QStringLiteral("PRESTAZIONI")));
}

TEST(TestiBase, ModelloSalvatoSiRiapreUguale) {
  QTemporaryDir cartella;
  const QString file = cartella.path() + QStringLiteral("/Lettera.roviv");
  shared::SuperficieTesto s;
  QTextCharFormat grassetto;
  grassetto.setFontWeight(QFont::Bold);
  s.cursore.insertText(QStringLiteral("Spett. "));
  s.cursore.insertText(QStringLiteral("(^CLIENTE^)"), grassetto);
  // Switches where s.cursore writes, so it must come before the insertText it is meant for. Part 1
  // is read back below as the header and part 4 as the footer.
  s.attivaParte(1);
  s.cursore.insertText(QStringLiteral("Studio tecnico"));
  s.attivaParte(4);
  s.cursore.insertText(QStringLiteral("Pagina in calce"));
  s.documento.headerEnabled = s.documento.footerEnabled = true;
  s.documento.page.left = 1134;
  shared::RecordPagina r;
  // The left margin is kept both in the document's page and in the page record. Both are set to
  // 1134 here and both are checked after reopening.
  r.left = 1134;
  ASSERT_TRUE(archive::SalvaModello(file, s, r));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(4) == kRoviv);
  shared::SuperficieTesto letto;
  shared::RecordPagina rl;
  ASSERT_TRUE(archive::ApriModello(file, letto, rl));
  EXPECT_EQ(letto.documento.body().toPlainText(), QStringLiteral("Spett. (^CLIENTE^)"));
  EXPECT_TRUE(grassettoIn(letto.documento.body(), QStringLiteral("(^CLIENTE^)")));
  // The plain word next to the bold field shows that the bold did not spread over the whole
  // paragraph.
  EXPECT_FALSE(grassettoIn(letto.documento.body(), QStringLiteral("Spett.")));
  EXPECT_EQ(letto.documento.header().toPlainText(), QStringLiteral("Studio tecnico"));
  EXPECT_EQ(letto.documento.footer().toPlainText(), QStringLiteral("Pagina in calce"));
  EXPECT_EQ(letto.documento.page.left, 1134);
  EXPECT_EQ(rl.left, 1134);
}

TEST(TestiBase, ModelloHtmlSenzaIntestazioneSiApre) {
  QTemporaryDir cartella;
  const QString file = cartella.path() + QStringLiteral("/Vecchio.roviv");
  scriviModelloHtml(file, QStringLiteral("<html><body><p>Gentile <b>cliente</b>, attività</p></body></html>").toUtf8());
  shared::SuperficieTesto s;
  shared::RecordPagina r;
  // Without the four leading bytes the content is taken as HTML, so the file still opens and its
  // bold run is kept.
  ASSERT_TRUE(archive::ApriModello(file, s, r));
  EXPECT_EQ(s.documento.body().toPlainText(), QStringLiteral("Gentile cliente, attività"));
  EXPECT_TRUE(grassettoIn(s.documento.body(), QStringLiteral("cliente")));
  // Saved again it is a ROVIV model, the same text.
  ASSERT_TRUE(archive::SalvaModello(file, s, r));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(4) == kRoviv);
  f.close();
  EXPECT_EQ(testo(file), QStringLiteral("Gentile cliente, attività"));
}

namespace {
class TestiBaseArchivio : public prova::ArchivioFabbrica {};
}  // namespace

TEST_P(TestiBaseArchivio, PassiSuiModelliDellArchivio) {
  const QString superbonus = archive::FileModello(file.path(), QStringLiteral("\\Disciplinari\\Incarico professionale Superbonus 110%.roviv"));
  QDir().mkpath(QFileInfo(superbonus).absolutePath());
  {
    shared::SuperficieTesto d;
    // The passages are picked to match replacements of the step. The Art. 15 heading gets its
    // extension, the Art. 2 entry and "; Art 19) Varie" disappear, and the studio passage grows.
    // The full stop that followed "Varie" is left behind, which is why the expected text ends in
    // ". .".
    d.cursore.insertText(QStringLiteral("Art. 15) Responsabilità del Tecnico Abilitato; Art. 2) Conferimento dell'incarico professionale; "
                                        "presso il proprio studio. ; Art 19) Varie."));
    shared::RecordPagina r;
    ASSERT_TRUE(archive::SalvaModello(superbonus, d, r));
  }
  ASSERT_TRUE(passo(QStringLiteral("2.21-modello-superbonus")));
  // The heading is extended once: the eleventh replacement no longer finds its text.
  EXPECT_EQ(testo(superbonus),
            QString::fromUtf8("Art. 15) Responsabilità del Tecnico Abilitato \u2013 Limitazione della responsabilità ai casi di dolo o colpa "
                              "grave; presso il proprio studio in (^PROF-DATI-STUDIO^) impegnandosi a comunicare tempestivamente ogni sua "
                              "variazione. ."));
  // A model that is not there: skipped, no file made; one that cannot be read: its error box.
  shared::RisponditoreMessaggi::azzera();
  ASSERT_TRUE(passo(QStringLiteral("2.13o-modello-disciplinare-semplificato")));
  // The same path serves for both runs: first nothing is there, then a folder takes its place.
  const QString mancante = archive::FileModello(file.path(), QStringLiteral("\\COMMON\\Disciplinare di incarico professionale semplificato.roviv"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());
  EXPECT_FALSE(QFile::exists(mancante));
  ASSERT_TRUE(QDir().mkpath(mancante));  // a folder where the model should be: it cannot be read
  ASSERT_TRUE(passo(QStringLiteral("2.13o-modello-disciplinare-semplificato")));
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().first(), QStringLiteral("Errore durante l'apertura ") + mancante + QLatin1Char('.'));
  // The folder is still there, so the failed opening was not followed by a write over it.
  EXPECT_TRUE(QFileInfo(mancante).isDir());
}

TEST_P(TestiBaseArchivio, PassoCorreggeUnModelloHtmlSenzaIntestazione) {
  const QString modello =
      archive::FileModello(file.path(), QStringLiteral("\\COMMON\\Disciplinare di incarico professionale semplificato.roviv"));
  // The passage to correct lies wholly inside the bold run, so the new text has to come out bold,
  // while the words around it stay as they were.
  scriviModelloHtml(modello, QStringLiteral("<html><body><p>Sicurezza ai sensi del D.Lgs. <b>n°494/96</b> e successive.</p></body></html>")
                                 .toUtf8());
  // Clears the recorded messages, so that the empty list checked after the step speaks for this
  // run alone.
  shared::RisponditoreMessaggi::azzera();
  ASSERT_TRUE(passo(QStringLiteral("2.13o-modello-disciplinare-semplificato")));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());
  // Corrected and written back in the program's own format, the bold kept.
  QFile f(modello);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(4) == kRoviv);
  f.close();
  shared::SuperficieTesto s;
  shared::RecordPagina r;
  ASSERT_TRUE(archive::ApriModello(modello, s, r));
  EXPECT_EQ(s.documento.body().toPlainText(), QStringLiteral("Sicurezza ai sensi del D.Lgs. n. 81/2008 e successive."));
  EXPECT_TRUE(grassettoIn(s.documento.body(), QStringLiteral("n. 81/2008")));
}

QUORLEN_SU_OGNI_MOTORE(TestiBaseArchivio);
