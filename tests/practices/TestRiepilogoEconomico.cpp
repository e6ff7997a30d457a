// The economic summary and estimate of a practice on both engines: the figures
// worked out by hand, read back from the PDF the dialog writes and opens, and from
// the workbook reopened (the print command of the analysis page and its PDF opened
// from the temporary folder: TestPercorsoRiepilogo.cpp).

#include "ArchivioPratiche.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"
#include "practices/form/RegolePratica.h"
#include "practices/registro/RiepilogoEconomico.h"
#include "practices/registro/RiepilogoExcel.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace practices;

namespace prova {
namespace {

// Prepares a practice with general expenses at 10 %, a temporary folder for the files written, and
// a record of the files that would have been opened.
class RiepilogoPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // checked here before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Clears earlier messages, so that a test expecting none sees only its own.
    shared::RisponditoreMessaggi::azzera();
    shared::TempPath = temp.path();
    // Replaces the opening of a file with a note of its path and reports success, so no external
    // program starts.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    id = pratica(0, QStringLiteral("Rilievo"));
    esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 10, ALTRICOSTI = 0 WHERE IDUNICO = ?"), {id});
  }
  // The opener captures this fixture, so it must be removed before the fixture goes away;
  // otherwise a later opening would call into a destroyed object.
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath.clear();
    ArchivioPratiche::TearDown();
  }
  // Adds an amount row under a step and returns its key. The types used are "2" for an expense,
  // "3" for a service and "4" for an exempt expense. Quantity 1 with the total as unit price keeps
  // the product equal to the total. ordine is also the day of March in FATTOIL, so it must lie
  // between 1 and 31.
  qint64 voce(qint64 padre, int ordine, const char* descrizione, const char* tipo, double totale) {
    const qint64 k = iter(id, padre, ordine, QString::fromUtf8(descrizione), QString::fromLatin1(tipo));
    esegui(QStringLiteral("UPDATE ITER SET TOTALE = ?, QUANTITA = 1, UNITARIO = ?, FATTOIL = ? WHERE IDUNICO = ?"),
           {totale, totale, QDate(2021, 3, ordine), k});
    return k;
  }
  // The printed lines of the whole file, blanks squeezed.
  QStringList righe(const QString& percorso, const QString& schermata = {}) {
    // Squeezing the blanks lets a label and an amount set far apart on the page compare as "Totale
    // parziale 1.250,00". When schermata is given, each page is also saved as an image under that
    // name; without it the loop does not run.
    pdf::TestoPdf t;
    QString e;
    EXPECT_TRUE(t.apri(percorso, &e)) << e.toStdString();
    for (int n = 1; !schermata.isEmpty() && n <= t.numeroPagine(); ++n)
      t.immaginePagina(n, 110).save(cartellaSchermate() + QStringLiteral("/%1-%2.png").arg(schermata).arg(n));
    QStringList out;
    for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n")))
      out << r.simplified();
    return out;
  }
  // The first line holding the text.
  static QString riga(const QStringList& righe, const QString& inizio) {
    // The text may stand anywhere in the line, and the first match wins, so a search text must not
    // also occur in an earlier line. An empty result means no line holds it, which the tests use
    // to check absence.
    for (const QString& r : righe)
      if (r.contains(inizio)) return r;
    return {};
  }
  QTemporaryDir temp;
  QStringList aperti;
  qint64 id = 0;
};

// Services 1.000,00, expenses 200,00 and exempt expenses 50,00 at 10 %: the general
// expenses are 10 % of 1.200,00 (the advance bears none), 120,00; 1.250,00 + 120,00 = 1.370,00.
TEST_P(RiepilogoPratica, TotaliConSpeseGeneraliEAnticipazioneEsente) {
  // A parent of -id puts a step directly under the practice, while a positive parent is the key of
  // another step.
  const qint64 progetto = iter(id, -id, 1, QStringLiteral("Progetto"));
  const qint64 rilievo = iter(id, progetto, 1, QStringLiteral("Rilievo in sito"));
  voce(progetto, 1, "Progettazione", "3", 1000);
  voce(progetto, 2, "Diritti", "4", 50);
  voce(rilievo, 3, "Visure", "2", 200);
  voce(rilievo, 4, "Voce a zero", "2", 0);  // under a step, a zero row is not listed

  RiepilogoEconomico r;
  OpzioniRiepilogo o;
  o.utente = false;
  // The third argument is false for the summary of actual amounts and true for the estimate.
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, false, o, &r));
  EXPECT_DOUBLE_EQ(r.onorari, 1000);
  EXPECT_DOUBLE_EQ(r.spese, 200);
  EXPECT_DOUBLE_EQ(r.speseEsenti, 50);
  EXPECT_DOUBLE_EQ(r.speseGenerali(), 120);
  // 1.000 + 200 + 50 + 120: the exempt expense counts in the total although it is left out of the
  // base for the 10 %.
  EXPECT_DOUBLE_EQ(r.totaleGenerale(), 1370);
  // The step's own rows under its title, the sub-step's under " - " + its description.
  ASSERT_EQ(r.riepilogo.size(), 2);
  EXPECT_EQ(r.riepilogo[0].descrizione, QStringLiteral("Progetto"));
  // In the lines by step the exempt 50 appears among the expenses, while r.spese above leaves it
  // out.
  EXPECT_DOUBLE_EQ(r.riepilogo[0].spese, 50);
  EXPECT_DOUBLE_EQ(r.riepilogo[0].onorari, 1000);
  EXPECT_EQ(r.riepilogo[1].descrizione, QStringLiteral(" - Rilievo in sito"));
  EXPECT_DOUBLE_EQ(r.riepilogo[1].spese, 200);

  ASSERT_TRUE(StampaRiepilogoEconomicoPdf(r, o, temp.filePath(QStringLiteral("r.pdf"))));
  const QStringList t = righe(temp.filePath(QStringLiteral("r.pdf")), QStringLiteral("riepilogo-economico"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale parziale")), QStringLiteral("Totale parziale 1.250,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Spese generali")), QStringLiteral("Spese generali 10,00% 120,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale generale")), QStringLiteral("Totale generale 1.370,00"));
  EXPECT_EQ(riga(t, QStringLiteral("Totale spese esenti")), QStringLiteral("Totale spese esenti 50,00"));
  // The printed description gains a suffix that marks the expense as exempt.
  EXPECT_TRUE(riga(t, QStringLiteral("Diritti (spesa esente)")).endsWith(QStringLiteral("50,00"))) << t.join(u'\n').toStdString();
  EXPECT_TRUE(riga(t, QStringLiteral("Voce a zero")).isEmpty());
  EXPECT_FALSE(riga(t, QStringLiteral("QUADRO DI RAFFRONTO")).isEmpty());
}

// The estimate reads PREVENTIVOSPESE and PREVENTIVOPRESTAZIONI instead of booked amount rows, and
// gives one line for each sub-step.
TEST_P(RiepilogoPratica, PreventivoRipeteIlPassoSuOgniSottopasso) {
  const qint64 collaudo = iter(id, -id, 1, QStringLiteral("Collaudo"));
  const qint64 a = iter(id, collaudo, 1, QStringLiteral("Prova A"));
  const qint64 b = iter(id, collaudo, 2, QStringLiteral("Prova B"));
  esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOSPESE = 30, TOTALE = 30 WHERE IDUNICO = ?"), {a});
  esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOPRESTAZIONI = 70, TOTALE = 70 WHERE IDUNICO = ?"), {b});
  // With no general expenses the total stays the plain sum, 30 + 70 = 100.
  esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 0 WHERE IDUNICO = ?"), {id});

  RiepilogoEconomico r;
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, true, {}, &r));
  ASSERT_EQ(r.riepilogo.size(), 2);
  // The parent's title and the sub-step share one description, separated by a line break, which
  // the PDF prints as two lines.
  EXPECT_EQ(r.riepilogo[0].descrizione, QStringLiteral("Collaudo\r\n - Prova A"));
  EXPECT_EQ(r.riepilogo[1].descrizione, QStringLiteral("Collaudo\r\n - Prova B"));
  EXPECT_DOUBLE_EQ(r.totaleParziale(), 100);

  ASSERT_TRUE(StampaRiepilogoEconomicoPdf(r, {}, temp.filePath(QStringLiteral("p.pdf"))));
  const QStringList t = righe(temp.filePath(QStringLiteral("p.pdf")), QStringLiteral("riepilogo-preventivo"));
  // The count is of lines equal to "Collaudo", so the title must stand alone on its line, once for
  // each sub-step.
  EXPECT_EQ(t.count(QStringLiteral("Collaudo")), 2) << t.join(u'\n').toStdString();
  EXPECT_EQ(riga(t, QStringLiteral("- Prova A")), QStringLiteral("- Prova A 30,00"));
  EXPECT_EQ(riga(t, QStringLiteral("- Prova B")), QStringLiteral("- Prova B 70,00"));
  // At a rate of 0 the final line reads "Totale pratica"; with general expenses, as in the test
  // before, it reads "Totale generale".
  EXPECT_EQ(riga(t, QStringLiteral("Totale pratica")), QStringLiteral("Totale pratica 100,00"));
  EXPECT_TRUE(riga(t, QStringLiteral("Totale spese esenti")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(RiepilogoPratica);

// The summary as a workbook, reopened. Direct: an expense of 40,00. Step "Progetto": a
// service booked at 1.000,00 for 2 x 400,00 and an exempt 50,00; its sub-step "Rilievo
// in sito" an expense of 200,00.
class RiepilogoExcel : public RiepilogoPratica {
 protected:
  // Overwrites the quantity and unit price set by voce but leaves TOTALE alone, so the two can
  // disagree: 2 x 400 is 800 against a booked 1.000. The tests use this to tell which figure each
  // sheet shows.
  qint64 voceQ(qint64 padre, int giorno, const char* descrizione, const char* tipo, double quantita, double unitario,
               double totale) {
    const qint64 k = voce(padre, giorno, descrizione, tipo, totale);
    esegui(QStringLiteral("UPDATE ITER SET QUANTITA = ?, UNITARIO = ? WHERE IDUNICO = ?"), {quantita, unitario, k});
    return k;
  }
  // The row order of the detail sheet follows from this tree: the direct expense first, then the
  // step with its own rows, then its sub-step.
  void fixture() {
    voceQ(-id, 1, "Cancelleria", "2", 1, 40, 40);
    const qint64 progetto = iter(id, -id, 2, QStringLiteral("Progetto"));
    const qint64 rilievo = iter(id, progetto, 1, QStringLiteral("Rilievo in sito"));
    voceQ(progetto, 2, "Progettazione", "3", 2, 400, 1000);
    voceQ(progetto, 3, "Diritti", "4", 1, 50, 50);
    voceQ(rilievo, 4, "Visure", "2", 1, 200, 200);
  }
  static void apri(sheet::CartellaXlsx& c, const QString& percorso) {
    QString e;
    EXPECT_TRUE(c.apri(percorso, &e)) << e.toStdString();
  }
};

TEST_P(RiepilogoExcel, DettaglioRiepilogoTotaliERaffronto) {
  fixture();
  RiepilogoEconomico r;
  // With both trailing flags set the workbook has three sheets; the next test clears them and gets
  // one.
  const OpzioniRiepilogo o{false, true, true};
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, false, o, &r));
  const QString libro = temp.filePath(QStringLiteral("r.xlsx"));
  QString e;
  ASSERT_TRUE(EsportaRiepilogoExcel(r, o, libro, &e)) << e.toStdString();
  sheet::CartellaXlsx c;
  apri(c, libro);
  ASSERT_EQ(c.numeroFogli(), 3);
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Riepilogo economico pratica"));
  EXPECT_EQ(c.nomeFoglio(1), QStringLiteral("Totali adempimenti-incombenza"));
  EXPECT_EQ(c.nomeFoglio(2), QStringLiteral("Quadro di raffronto"));

  // Detail: headings on rows 1-2, the first data row is 4.
  c.setFoglioCorrente(0);
  // Cells are addressed by row and column from 0, while formulas use sheet notation counted from
  // 1: cell (3, 5) is F4, so its formula reads D4*E4.
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Data"));
  EXPECT_EQ(c.testo(0, 5), QStringLiteral("Importi"));
  EXPECT_EQ(c.testo(1, 6), QStringLiteral("Onorari"));
  EXPECT_EQ(c.formato(0, 0).sfondo, QColor(217, 225, 242));
  EXPECT_EQ(c.testo(3, 1), QStringLiteral("Cancelleria"));
  EXPECT_EQ(c.testoFormula(3, 5), QStringLiteral("D4*E4"));
  EXPECT_EQ(c.testo(4, 0), QStringLiteral("TOTALE"));
  // The range starts at row 3, one above the first data row.
  EXPECT_EQ(c.testoFormula(4, 5), QStringLiteral("SUM(F3:F4)"));
  // A column without amounts in the block gets no SUM formula at all.
  EXPECT_FALSE(c.formula(4, 6));  // no services among the direct rows
  EXPECT_EQ(c.testo(6, 0), QStringLiteral("Progetto"));
  EXPECT_EQ(c.formato(6, 0).sfondo, QColor(255, 242, 204));
  // The service's cell shows 2 x 400,00 though it was booked at 1.000,00.
  EXPECT_EQ(c.testo(7, 1), QStringLiteral("Progettazione"));
  // This evaluates to 800, while the summary sheet below reports the booked 1.000 for the same
  // service.
  EXPECT_EQ(c.testoFormula(7, 6), QStringLiteral("D8*E8"));
  EXPECT_EQ(c.testo(8, 1), QStringLiteral("Diritti (spesa esente)"));
  EXPECT_EQ(c.testoFormula(8, 5), QStringLiteral("D9*E9"));
  EXPECT_EQ(c.testo(9, 0), QStringLiteral("- Rilievo in sito"));
  EXPECT_TRUE(c.formato(9, 0).grassetto);
  EXPECT_EQ(c.testoFormula(10, 5), QStringLiteral("D11*E11"));
  // The step's total also covers the rows of its sub-step: F8 to F11 runs across the title on row
  // 10 to the 200 on row 11.
  EXPECT_EQ(c.testoFormula(11, 5), QStringLiteral("SUM(F8:F11)"));
  EXPECT_EQ(c.testoFormula(11, 6), QStringLiteral("SUM(G8:G11)"));

  // Summary and totals from TOTALE: services 1.000,00, expenses 240,00, exempt 50,00;
  // partial 1.290,00; general expenses 10 % of 1.240,00 = 124,00; total 1.414,00.
  c.setFoglioCorrente(1);
  EXPECT_EQ(c.testo(3, 0), QStringLiteral("Spese e prestazioni generali collegate direttamente alla pratica"));
  EXPECT_DOUBLE_EQ(c.valore(3, 1).toDouble(), 40);
  EXPECT_EQ(c.testo(4, 0), QStringLiteral("Progetto"));
  // The exempt 50 stands in the expense column of the step's line, but the totals below list it
  // separately from the 240 of ordinary expenses.
  EXPECT_DOUBLE_EQ(c.valore(4, 1).toDouble(), 50);
  EXPECT_DOUBLE_EQ(c.valore(4, 2).toDouble(), 1000);
  EXPECT_DOUBLE_EQ(c.valore(5, 1).toDouble(), 200);
  EXPECT_EQ(c.testo(7, 0), QStringLiteral("Totale onorari"));
  EXPECT_DOUBLE_EQ(c.valore(7, 2).toDouble(), 1000);
  EXPECT_DOUBLE_EQ(c.valore(8, 1).toDouble(), 240);
  EXPECT_EQ(c.testo(9, 0), QStringLiteral("Totale spese esenti"));
  EXPECT_DOUBLE_EQ(c.valore(9, 1).toDouble(), 50);
  EXPECT_EQ(c.testo(11, 0), QStringLiteral("Totale parziale"));
  EXPECT_DOUBLE_EQ(c.valore(11, 2).toDouble(), 1290);
  EXPECT_EQ(c.testo(12, 0), QStringLiteral("Spese generali 10,00%"));
  EXPECT_DOUBLE_EQ(c.valore(12, 1).toDouble(), 124);
  EXPECT_EQ(c.testo(14, 0), QStringLiteral("Totale generale"));
  EXPECT_DOUBLE_EQ(c.valore(14, 2).toDouble(), 1414);

  // Comparison: direct 40,00, then the steps; "Totali generali" sums from "Totale parziale".
  c.setFoglioCorrente(2);
  EXPECT_EQ(c.testo(1, 1), QStringLiteral("Preventivo"));
  EXPECT_DOUBLE_EQ(c.valore(3, 2).toDouble(), 40);
  EXPECT_EQ(c.testo(4, 0), QStringLiteral("Progetto"));
  // 1.000 of services plus 50 exempt. The sub-step's 200 is not included, since it has a line of
  // its own just below.
  EXPECT_DOUBLE_EQ(c.valore(4, 2).toDouble(), 1050);
  EXPECT_DOUBLE_EQ(c.valore(5, 2).toDouble(), 200);
  EXPECT_EQ(c.testo(7, 0), QStringLiteral("Totale parziale"));
  EXPECT_EQ(c.testo(9, 0), QStringLiteral("Totali generali"));
  // The sum takes in only row 8, the partial total, and row 9 beneath it. Starting higher would
  // count the steps twice.
  EXPECT_EQ(c.testoFormula(9, 1), QStringLiteral("SUM(B8:B9)"));
  EXPECT_EQ(c.testoFormula(9, 2), QStringLiteral("SUM(C8:C9)"));
}

// Without the summary sheet the totals stand on the detail sheet, labels over B to E.
TEST_P(RiepilogoExcel, TotaliSulFoglioDiDettaglio) {
  fixture();
  // A rate of 0 removes the general expenses, which is why the last label checked below is "Totale
  // pratica".
  esegui(QStringLiteral("UPDATE PRATICHE SET ALIQUOTASPESEGENERALI = 0 WHERE IDUNICO = ?"), {id});
  RiepilogoEconomico r;
  const OpzioniRiepilogo o{false, false, false};
  ASSERT_TRUE(CalcolaRiepilogoEconomico(dati(), id, false, o, &r));
  const QString libro = temp.filePath(QStringLiteral("d.xlsx"));
  ASSERT_TRUE(EsportaRiepilogoExcel(r, o, libro));
  sheet::CartellaXlsx c;
  apri(c, libro);
  ASSERT_EQ(c.numeroFogli(), 1);
  // Detail ends on row 12, one empty row, then one more before the totals.
  EXPECT_EQ(c.testo(14, 1), QStringLiteral("Totale onorari"));
  // QRect takes x as the column and y as the row, so this is the merged range B15 to E15; the
  // amount follows in column G.
  EXPECT_TRUE(c.unioni().contains(QRect(QPoint(1, 14), QPoint(4, 14))));
  EXPECT_DOUBLE_EQ(c.valore(14, 6).toDouble(), 1000);
  EXPECT_EQ(c.testo(18, 1), QStringLiteral("Totale pratica"));
  // 1.000 of services, 240 of expenses and 50 exempt, with nothing added at a rate of 0.
  EXPECT_DOUBLE_EQ(c.valore(18, 6).toDouble(), 1290);
}

// The estimate: one sheet, "Preventivo pratica", with the step lines and the totals.
TEST_P(RiepilogoExcel, PreventivoUnSoloFoglio) {
  const qint64 collaudo = iter(id, -id, 1, QStringLiteral("Collaudo"));
  // Both sub-steps get order number 1 below, so that number does not explain why Prova A is
  // expected first.
  for (const auto& [n, spese, onorari] : {std::tuple{"Prova A", 10.0, 20.0}, std::tuple{"Prova B", 0.0, 70.0}}) {
    const qint64 k = iter(id, collaudo, 1, QString::fromLatin1(n));
    esegui(QStringLiteral("UPDATE ITER SET PREVENTIVOSPESE = ?, PREVENTIVOPRESTAZIONI = ? WHERE IDUNICO = ?"), {spese, onorari, k});
  }
  TPraticaForm& f = *apriPratica(id).form;
  // The handler must be set before the command runs, because the command shows a modal dialog and
  // would otherwise wait for someone to press the button.
  testsupport::quandoAperto([](QDialog* d) {
    auto* formato = d->findChild<QComboBox*>(QStringLiteral("cxImageComboBoxTIPOSTAMPA"));
    // The format is looked up by its data value, 2 for the workbook, so the position of the entry
    // in the list does not matter.
    formato->setCurrentIndex(formato->findData(2));
    d->findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA"))->click();
  });
  EseguiStampaRiepilogoEconomicoPratica(&f, true);
  // A failure during the export would be reported as a message, so an empty list is checked before
  // the file itself.
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty()) << shared::RisponditoreMessaggi::testi().join(u'\n').toStdString();
  // The path comes from the opener installed in SetUp, and the command must have opened exactly
  // one file.
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti[0].endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) << aperti[0].toStdString();
  sheet::CartellaXlsx c;
  apri(c, aperti[0]);
  ASSERT_EQ(c.numeroFogli(), 1);
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Preventivo pratica"));
  // Only the end is compared, because the cell also holds the title of the parent step.
  EXPECT_TRUE(c.testo(3, 0).endsWith(QStringLiteral("- Prova A")));
  // Column C holds the services, so Prova A shows 20 here and its 10 of expenses goes into the
  // total of column B.
  EXPECT_DOUBLE_EQ(c.valore(3, 2).toDouble(), 20);
  EXPECT_DOUBLE_EQ(c.valore(4, 2).toDouble(), 70);
  // Totale onorari 90,00, Totale spese 10,00; partial 100,00 + 10 % of 100,00.
  EXPECT_EQ(c.testo(6, 0), QStringLiteral("Totale onorari"));
  EXPECT_DOUBLE_EQ(c.valore(6, 2).toDouble(), 90);
  EXPECT_DOUBLE_EQ(c.valore(7, 1).toDouble(), 10);
  EXPECT_EQ(c.testo(9, 0), QStringLiteral("Totale parziale"));
  EXPECT_EQ(c.testo(12, 0), QStringLiteral("Totale generale"));
  // The 10 % set in SetUp applies to the estimate too: 90 + 10 = 100, plus 10, is 110.
  EXPECT_DOUBLE_EQ(c.valore(12, 2).toDouble(), 110);
}

// gtest treats the derived fixture as a suite of its own, so the line for RiepilogoPratica does
// not cover these tests.
QUORLEN_SU_OGNI_MOTORE(RiepilogoExcel);

}  // namespace
}  // namespace prova
