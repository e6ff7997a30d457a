// The practice's documents folder: containment by whole components, the folder rows
// of a file, and the folder that follows a new archive number with its rows.

#include "ArchivioPratiche.h"

#include "practices/routines/CartellePratica.h"
#include "shared/dati/Messaggi.h"

#include <QFile>

using namespace practices;

namespace prova {
namespace {

// Checks the folder routines at three levels: path comparison on plain strings, the DOCUMENTI rows
// made for a file's folders, and a rename that has to keep disk, practice and document rows in
// step. The first test needs no archive; the other two run on a database and read their results
// back with SQL. Only the rename touches real files, inside a temporary directory.
TEST(CartellePratica, DentroPerComponentiIntere) {
  struct Caso {
    const char* cartella;
    const char* base;
    bool dentro;
  };
  // A folder counts as inside itself, and the base may lack its final slash. In the last case the
  // text does begin with the base, but ".." leads out to /doc/P/2/, so a plain prefix test would
  // give the wrong answer.
  const Caso casi[] = {{"/doc/P/1/", "/doc/P/1/", true},       {"/doc/P/1/a/b/", "/doc/P/1", true},
                       {"/doc/P/12/", "/doc/P/1/", false},     // a text prefix is no containment
                       {"C:\\Doc\\P\\1\\sub\\", "C:/Doc/P/1/", true},  // stored with "\"
                       {"/altro/", "", false},                 // an empty practice folder holds nothing
                       {"/", "/", false},                      // nor does the root
                       {"/doc/P/1/../2/", "/doc/P/1/", false}};
  for (const Caso& c : casi)
    EXPECT_EQ(DentroCartella(QString::fromLatin1(c.cartella), QString::fromLatin1(c.base)), c.dentro) << c.cartella;
  // The slash of an archive number would split it into two path components, so it becomes a
  // hyphen; the rename test relies on this, with 1/2020 stored in folder 1-2020.
  EXPECT_EQ(NomeFileValido(QStringLiteral("12/2020")), QStringLiteral("12-2020"));
  EXPECT_EQ(NormalizzaCartella(QStringLiteral("C:\\Doc\\12")), QStringLiteral("C:/Doc/12/"));
}

// Adds nothing to the base, but GoogleTest does not allow TEST and TEST_P to share a suite name,
// so the archive tests need their own.
class CartelleSuArchivio : public ArchivioPratiche {};

TEST_P(CartelleSuArchivio, RigheDelleCartelleDiUnFile) {
  const qint64 id = pratica(0);
  QString e;
  // The result is the key of the innermost folder, here B; x.pdf itself gets no row.
  const qint64 b = CartelleDocumentoPratica(dati(), id, QStringLiteral("/doc/P1/A/B/x.pdf"), {}, QStringLiteral("/doc/P1/"), &e);
  ASSERT_GT(b, 0) << e.toStdString();
  QStringList righe;
  db::Query q(&dati());
  // ORDINE + IDUNICO reads 0 when a row's order is the negative of its key. Sorting by key also
  // shows that A was inserted before B, the folder it contains.
  q.setSql(QStringLiteral("SELECT NOMECOMPOSTO, PATHCOMPOSTO, ORDINE + IDUNICO, TIPO FROM DOCUMENTI ORDER BY IDUNICO"));
  for (q.open(); !q.eof(); q.next())
    righe << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
  EXPECT_EQ(righe, (QStringList{"A|/doc/P1/|0|0", "B|/doc/P1/A/|0|0"})) << righe.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT IDUNICO FROM DOCUMENTI WHERE NOMECOMPOSTO = 'B'")).toLongLong(), b);
  // Again: nothing new; a file in the root has no folder row.
  EXPECT_EQ(CartelleDocumentoPratica(dati(), id, QStringLiteral("/doc/P1/A/B/y.pdf"), {}, QStringLiteral("/doc/P1/")), b);
  // Here 0 means that no folder row applies, not that the call failed.
  EXPECT_EQ(CartelleDocumentoPratica(dati(), id, QStringLiteral("/doc/P1/z.pdf"), {}, QStringLiteral("/doc/P1/")), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI")).toInt(), 2);
}

TEST_P(CartelleSuArchivio, NuovoNumeroSpostaLaCartellaETieneLeRighe) {
  QTemporaryDir radice;
  const QString base = radice.path() + QStringLiteral("/Doc1/");
  const QString vecchia = base + QStringLiteral("1-2020/");
  QDir().mkpath(vecchia + QStringLiteral("Sotto"));
  for (const QString& f : QStringList{vecchia + QStringLiteral("a.pdf"), vecchia + QStringLiteral("Sotto/b.pdf")}) {
    // Leaving the loop body closes each file, so no open handle can block the folder's rename on
    // Windows.
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  const qint64 id = pratica(0);
  esegui(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {vecchia, id});
  esegui(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, NOMECOMPOSTO, PATHCOMPOSTO) VALUES (?, 0, 12, 'a.pdf', ?)"),
         {id, vecchia});
  esegui(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, NOMECOMPOSTO, PATHCOMPOSTO) VALUES (?, 0, 12, 'b.pdf', ?)"),
         {id, QString(vecchia + QStringLiteral("Sotto/"))});
  // A row of another folder whose name holds the old number too stays as it is.
  esegui(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, NOMECOMPOSTO, PATHCOMPOSTO) VALUES (?, 0, 12, 'c.pdf', ?)"),
         {id, QString(base + QStringLiteral("1-20201/"))});
  // Three entries: the question comes; Cancel changes nothing.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Cancel);
  QString nuova, e;
  EXPECT_FALSE(RinominaCartellaPratica(dati(), id, vecchia, QStringLiteral("1/2020"), QStringLiteral("2/2020"), &nuova, &e));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("Verrà rinominata la cartella di salvataggio dei documenti della pratica. Continuare?"));
  EXPECT_TRUE(QDir(vecchia).exists());
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  // The refused call left folder and rows as they were, so the same arguments can be used again.
  ASSERT_TRUE(RinominaCartellaPratica(dati(), id, vecchia, QStringLiteral("1/2020"), QStringLiteral("2/2020"), &nuova, &e))
      << e.toStdString();
  // Only the last component changed ("Doc1" keeps its "1"); files and rows followed.
  EXPECT_EQ(nuova, QString(base + QStringLiteral("2-2020/")));
  EXPECT_TRUE(QFile::exists(nuova + QStringLiteral("Sotto/b.pdf")));
  EXPECT_FALSE(QDir(vecchia).exists());
  EXPECT_EQ(valore(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), nuova);
  EXPECT_EQ(valore(QStringLiteral("SELECT PATHCOMPOSTO FROM DOCUMENTI WHERE NOMECOMPOSTO = 'a.pdf'")).toString(), nuova);
  // Only the leading folder is replaced: 1-2020/Sotto/ becomes 2-2020/Sotto/.
  EXPECT_EQ(valore(QStringLiteral("SELECT PATHCOMPOSTO FROM DOCUMENTI WHERE NOMECOMPOSTO = 'b.pdf'")).toString(),
            QString(nuova + QStringLiteral("Sotto/")));
  // "1-20201/" begins with the text "1-2020" but is another component, so matching without the
  // closing slash would have moved this row too.
  EXPECT_EQ(valore(QStringLiteral("SELECT PATHCOMPOSTO FROM DOCUMENTI WHERE NOMECOMPOSTO = 'c.pdf'")).toString(),
            QString(base + QStringLiteral("1-20201/")));
  // Still the three rows inserted above: they were updated in place, with none added or lost.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI")).toInt(), 3);
}

QUORLEN_SU_OGNI_MOTORE(CartelleSuArchivio);

}  // namespace
}  // namespace prova
