// The grid elements' stored texts read and written byte for byte, the fields a data
// grid's column may print by table, and the column list's reading of a text written
// by hand, on both engines.
#include "ProvaStampa.h"

#include "printing/designer/DialogoColonne.h"
#include "printing/designer/DialogoGrigliaManuale.h"
#include "support/DialogoModale.h"

#include <QPushButton>
#include <QTest>

using namespace printing;

namespace {

// Reads stored grid texts into structures and writes them back, expecting one normal form: CRLF
// line ends, a single blank for an empty title or cell, and default numbers where none can be
// read. These text checks need no archive and run once, while the field choices and the column
// dialog run on the fixture's archive. The dialog is modal and blocks its caller, so the click
// that answers it is queued before it is opened. The click helper refuses a null or disabled
// widget, and its ASSERTs end only the helper, not the test that called it.
void clicca(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  QTest::mouseClick(w, Qt::LeftButton);
}

// --- Stored texts -----------------------------------------------------------------

TEST(TestiGrigliaDati, LetturaEScrittura) {
  // One text with the columns it must give and the text written back from them, which differs from
  // the input wherever the reader had to fill in or normalise something.
  struct Caso {
    const char* nome;
    QString testo;
    QVector<ColonnaGrigliaDati> attese;
    QString riscritto;  // with the fifth field as read
  };
  // A blank fifth field reads as 0 and is written as 0. In the short line "x" is no number and the
  // order becomes 1, the missing width becomes the minimum, written as 25, and the missing title
  // reads as empty but is written as one blank.
  const Caso casi[] = {
      {"titolo vuoto: un blank letto e riscritto",
       QStringLiteral("1\tDESCRIZIONE\t \t390\t \r\n"),
       {{1, QStringLiteral("DESCRIZIONE"), QStringLiteral(" "), 390, 0}},
       QStringLiteral("1\tDESCRIZIONE\t \t390\t0\r\n")},
      {"righe vuote saltate, LF accettato",
       QStringLiteral("\r\n1\t$DETTAGLI.ONORARI$\tOnorari\t95\t7\n\n2\tSPESE\tSpese\t80\t8\r\n"),
       {{1, QStringLiteral("$DETTAGLI.ONORARI$"), QStringLiteral("Onorari"), 95, 7}, {2, QStringLiteral("SPESE"), QStringLiteral("Spese"), 80, 8}},
       QStringLiteral("1\t$DETTAGLI.ONORARI$\tOnorari\t95\t7\r\n2\tSPESE\tSpese\t80\t8\r\n")},
      {"riga scritta a mano, corta e senza numeri",
       QStringLiteral("x\tDESCRIZIONE\r\n"),
       {{1, QStringLiteral("DESCRIZIONE"), QString(), DimensioneMinimaColonna, 0}},
       QStringLiteral("1\tDESCRIZIONE\t \t25\t0\r\n")},
      {"testo vuoto", QString(), {}, QString()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QVector<ColonnaGrigliaDati> lette = LeggiColonneGrigliaDati(c.testo);
    EXPECT_EQ(lette, c.attese);
    // Writes what was read, not the expected columns, so each case is a full round trip.
    EXPECT_EQ(ScriviColonneGrigliaDati(lette), c.riscritto);
  }
}

TEST(TestiGrigliaManuale, LetturaEScrittura) {
  struct Caso {
    const char* nome;
    QString colonne, righe, allineamenti;
    // Columns, data rows and the marked column expected after reading; the marked column counts
    // from 1.
    int numeroColonne, righeDati, condizionale;
    QString colonneScritte, righeScritte, allineamentiScritti;
  };
  // Three empty texts give a 3 by 3 grid of width 64, marked on column 1 and aligned A throughout.
  // In the third case the lines have two and four fields, so the 1 on the second is ignored and
  // the first column takes the mark; the lone D is filled up to D, A. In the fourth, one column
  // leaves no place for cell b, code D or the second line of codes.
  const Caso casi[] = {
      {"forma scritta dal dialogo: tale e quale",
       QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"), QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\r\n \t$LINEA$\r\n"),
       QStringLiteral("S\tD\r\nA\tC\r\n"), 2, 2, 2,
       QStringLiteral("1\t160\t0\r\n2\t100\t1\r\n"), QStringLiteral("Totale\t$FATTURE.TOTONORARIO$\r\n \t$LINEA$\r\n"),
       QStringLiteral("S\tD\r\nA\tC\r\n")},
      {"testi vuoti: tre colonne, tre righe",
       QString(), QString(), QString(), 3, 3, 1,
       QStringLiteral("1\t64\t1\r\n2\t64\t0\r\n3\t64\t0\r\n"), QStringLiteral(" \t \t \r\n \t \t \r\n \t \t \r\n"),
       QStringLiteral("A\tA\tA\r\nA\tA\tA\r\nA\tA\tA\r\n")},
      {"nessuna colonna marcata: la prima; il marcatore vale solo su tre campi",
       QStringLiteral("1\t50\r\n2\t60\t1\tx\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("D\r\n"), 2, 1, 1,
       QStringLiteral("1\t50\t1\r\n2\t60\t0\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("D\tA\r\n")},
      {"celle oltre le colonne e codici oltre la griglia lasciati",
       QStringLiteral("1\t70\t1\r\n"), QStringLiteral("a\tb\r\n"), QStringLiteral("C\tD\r\nS\r\n"), 1, 1, 1,
       QStringLiteral("1\t70\t1\r\n"), QStringLiteral("a\r\n"), QStringLiteral("C\r\n")},
      {"larghezza non numerica: quella della griglia; righe vuote saltate",
       QStringLiteral("1\tlarga\t1\r\n\r\n"), QStringLiteral("\r\nx\r\n"), QString(), 1, 1, 1,
       QStringLiteral("1\t64\t1\r\n"), QStringLiteral("x\r\n"), QStringLiteral("A\r\n")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const TabellaManuale t = LeggiTabellaManuale(c.colonne, c.righe, c.allineamenti);
    EXPECT_EQ(t.larghezze.size(), c.numeroColonne);
    // The outer size of celle is the number of rows; the columns are counted by the widths.
    EXPECT_EQ(t.celle.size(), c.righeDati);
    EXPECT_EQ(t.colonnaCondizionale, c.condizionale);
    QString col, rig, al;
    // Fills all three strings from the one table, so widths, cells and alignments come out with
    // matching rows and columns.
    ScriviTabellaManuale(t, col, rig, al);
    EXPECT_EQ(col, c.colonneScritte);
    EXPECT_EQ(rig, c.righeScritte);
    EXPECT_EQ(al, c.allineamentiScritti);
  }
}

// --- On both engines: the archive's tables ---------------------------------------------

class DialoghiGriglia : public prova::ArchivioStampa {};

// Entries between dollars come ahead of the plain column names where a table has both, as DETTAGLI
// and FATTURE do. RIEPILOGOIVA starts straight with a plain name, and CASSAPREVIDENZA offers
// exactly its six dollar entries and nothing else.
TEST_P(DialoghiGriglia, ScelteDelCampoPerTabella) {
  const QStringList dettagli = ScelteCampoGrigliaDati(dati(), QStringLiteral("DETTAGLI"));
  // Four dollar entries and the two plain names checked below already make six, so a shorter list
  // stops the test here.
  ASSERT_GT(dettagli.size(), 5);
  EXPECT_EQ(dettagli.mid(0, 4), (QStringList{QStringLiteral("$DETTAGLI.ONORARI$"), QStringLiteral("$DETTAGLI.SPESE$"),
                                             QStringLiteral("$DETTAGLI.SPESEART15$"), QStringLiteral("$DETTAGLI.SPESEIMPONIBILI$")}));
  EXPECT_TRUE(dettagli.contains(QStringLiteral("DESCRIZIONE")));
  EXPECT_TRUE(dettagli.contains(QStringLiteral("COMPENSONETTO")));
  const QStringList iva = ScelteCampoGrigliaDati(dati(), QStringLiteral("RIEPILOGOIVA"));
  // Guards the call to first(), which must not be made on an empty list.
  ASSERT_FALSE(iva.isEmpty());
  EXPECT_FALSE(iva.first().startsWith(QLatin1Char('$')));
  EXPECT_EQ(ScelteCampoGrigliaDati(dati(), QStringLiteral("CASSAPREVIDENZA")),
            (QStringList{QStringLiteral("$CASSAPREVIDENZA.TIPO$"), QStringLiteral("$CASSAPREVIDENZA.DESCRIZIONE$"),
                         QStringLiteral("$CASSAPREVIDENZA.DESCCOMPOSTA$"), QStringLiteral("$CASSAPREVIDENZA.ALIQUOTA$"),
                         QStringLiteral("$CASSAPREVIDENZA.QUOTA$"), QStringLiteral("$CASSAPREVIDENZA.IMPORTO$")}));
  const QStringList fatture = ScelteCampoGrigliaDati(dati(), QStringLiteral("FATTURE"));
  ASSERT_FALSE(fatture.isEmpty());
  EXPECT_EQ(fatture.first(), QStringLiteral("$FATTURE.DESCRIZIONE$"));
  EXPECT_TRUE(fatture.contains(QStringLiteral("NUMDOCUMENTO")));
}

// A text no dialog writes (lines out of ORDINE, a title longer than the dialog's own),
// as an archive edited by hand holds it: read back in ORDINE order, whole.
TEST_P(DialoghiGriglia, ColonneScritteAManoRilette) {
  // "Annulla" leaves the text alone.
  const QString lungo = QString(60, QLatin1Char('x'));
  // ORDINE 2 stands before ORDINE 1, and the title has 60 characters, so both a lost sort and a
  // cut title would show in the result.
  QString testo = QStringLiteral("2\tSPESE\t") + lungo + QStringLiteral("\t95\t \r\n1\tDESCRIZIONE\t \t390\t \r\n");
  const QString prima = testo;
  testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridColonneForm*>(d)->ButtonANNULLA); });
  // The text is passed by reference and is both input and result: on false it must still equal the
  // copy taken above.
  EXPECT_FALSE(EseguiGridColonne(nullptr, QStringLiteral("DETTAGLI"), testo));
  EXPECT_EQ(testo, prima);
  testsupport::quandoAperto([](QDialog* d) { clicca(qobject_cast<GridColonneForm*>(d)->ButtonCONFERMA); });
  ASSERT_TRUE(EseguiGridColonne(nullptr, QStringLiteral("DETTAGLI"), testo));
  // The lines are now in ORDINE order and the fifth field matches each line's place in the text
  // that was read: DESCRIZIONE was second and gets 2, SPESE was first and gets 1.
  EXPECT_EQ(testo, QStringLiteral("1\tDESCRIZIONE\t \t390\t2\r\n2\tSPESE\t") + lungo + QStringLiteral("\t95\t1\r\n"));
}

// TEST_P bodies run only once their suite is instantiated; the two plain TESTs above don't depend
// on this line.
QUORLEN_SU_OGNI_MOTORE(DialoghiGriglia);

}  // namespace
