// The ISA figures of a year, worked out by hand on archives the program makes: the
// engineers' macro areas with a credit note, the warning on notes that cannot be
// analysed, partly settled engagements, client types before 2016, the engagement
// counts by practice dates; the percentages and their remainders; the code
// tables' complementary page and the multiple assignment's transaction; the prints
// read back. Code rows are the tests' own (the factory tables ship empty).
#include "ArchivioIsa.h"

#include "archive/ReportStudiSettore.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/Numeri.h"
#include "taxfiles/StudiSettoreCalcolo.h"
#include "taxfiles/StudiSettoreIncarichi.h"
#include "taxfiles/StudiSettoreMulti.h"
#include "taxfiles/StudiSettoreStampa.h"
#include "taxfiles/StudiSettoreTabelle.h"


// gtest looks for PrintTo in the namespace of the printed type, and QString lives in the global
// one: inside the unnamed namespace below it would not be found, and a failed comparison would
// show the string as a list of characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using taxfiles::FigureIsa;
using taxfiles::RigaIsa;

// A row as "group code number importo" (number "-" when empty), for one comparison.
QString descrivi(const RigaIsa& r) {
  // The code and the number go in with one arg() call, so a percent sign inside a code is not
  // taken for a placeholder. The amount is rounded first and then written with two decimals: group
  // 1, INGA01, one engagement, 1500 gives "1 INGA01 1 1500.00".
  return QStringLiteral("%1 %2 %3 %4")
      .arg(r.tipo)
      .arg(r.tipoCodice, r.numero ? QString::number(*r.numero) : QStringLiteral("-"))
      .arg(shared::Arrotonda(2, r.importo), 0, 'f', 2);
}
// Keeps the rows in the order of the figures, so comparing the lists checks the order as well as
// the contents.
QStringList descrivi(const FigureIsa& f) {
  QStringList r;
  for (const RigaIsa& x : f.righe) r << descrivi(x);
  return r;
}

// The fixture stands on the archive of ArchivioIsa, whose helpers make practices, notes and note
// lines. Its tests are TEST_P and run once for each parameter given at the end of the file.
class StudiSettore : public prova::ArchivioIsa {
 protected:
  // Computes for the global accounting year, so a test that needs another year sets
  // shared::AnnoContabile first. The five counts are texts and are all empty unless given; a
  // failed calculation is noted and the figures come back as they are.
  FigureIsa calcola(const QString& tipo, const std::array<QString, 5>& conteggi = {}) {
    FigureIsa f;
    QString e;
    EXPECT_TRUE(taxfiles::CalcolaStudiSettore(dati(), shared::AnnoContabile, tipo, conteggi, &f, &e)) << e.toStdString();
    return f;
  }
  // The engineers' year: two notes of P1, a credit note of P2.
  void ingegneri() {
    // Two practices opened on the same day. It matters that they are two: engagements are counted
    // by practice and code, so INGA02, found in both, counts 2, while INGA01, on two lines of one
    // note, counts 1.
    const qint64 p1 = pratica(QDate(2019, 3, 10)), p2 = pratica(QDate(2019, 3, 10));
    const qint64 n1 = nota(p1, QStringLiteral("INGC01"), 1500);
    riga(n1, 1000, QStringLiteral("INGD41"), QStringLiteral("INGA01"));
    riga(n1, 500, QStringLiteral("INGD40A"), QStringLiteral("INGA01"));
    riga(nota(p1, QStringLiteral("INGC01"), 300), 300, QStringLiteral("INGD41"), QStringLiteral("INGA02"));
    // The credit note is entered with a positive amount and marked by the last argument of nota();
    // the calculation takes it away, so INGA02 comes to 300 - 200 = 100.
    riga(nota(p2, QStringLiteral("INGC01"), 200, true), 200, QStringLiteral("INGD41"), QStringLiteral("INGA02"));
  }
};

TEST_P(StudiSettore, MacroAreeDegliIngegneriConNotaDiCredito) {
  ingegneri();
  // The five counts become the rows INGD52 to INGD56 in this order. The empty one and the "x",
  // which is no number, both give a row without a number instead of a zero or an error.
  const FigureIsa f = calcola(QStringLiteral("ING"), {QStringLiteral("4"), QStringLiteral("1"), QString(), QStringLiteral("x"),
                                                      QStringLiteral("2")});
  // INGA01: 1,000 + 500 of P1 once; INGA02: 300 (P1) - 200 (P2's credit note), two engagements.
  // INGD40 = INGD40A 500 + INGD41 1,100 (1,000 + 300 - 200), engagements 1 + 2; INGD40A goes.
  EXPECT_EQ(descrivi(f), (QStringList{"1 INGA01 1 1500.00", "1 INGA02 2 100.00", "2 INGD52 4 0.00", "2 INGD53 1 0.00",
                                      "2 INGD54 - 0.00", "2 INGD55 - 0.00", "2 INGD56 2 0.00", "3 INGD40 3 1600.00",
                                      "3 INGD41 2 1100.00", "6 T01 - 0.00", "6 T02 - 0.00"}));
  // Totals are indexed by group. Group 1 is 1,500 + 100. Group 3 is INGD40 alone: INGD41 is
  // already inside it, and adding its 1,100 again would give 2,700.
  EXPECT_DOUBLE_EQ(f.totali[1], 1600);
  EXPECT_DOUBLE_EQ(f.totali[3], 1600);
  EXPECT_EQ(f.messaggio, QString());
  EXPECT_FALSE(f.vuoto);
  // Counts notes, not their lines: the year has three notes with four lines.
  EXPECT_EQ(f.nRecords, 3);
  // One entry for each row, in the same order, empty where the row has no share. 1,500 / 1,600 is
  // 93.75 and 100 / 1,600 is 6.25; INGD41 gives 1,100 / 1,600 = 68.75 of the group's total,
  // although it is left out of the sum to 100.
  const QVector<std::optional<double>> p = taxfiles::PercentualiIsa(f);
  ASSERT_EQ(p.size(), 11);
  EXPECT_DOUBLE_EQ(p[0].value_or(-1), 93.75);
  EXPECT_DOUBLE_EQ(p[1].value_or(-1), 6.25);
  EXPECT_FALSE(p[2]);
  EXPECT_DOUBLE_EQ(p[7].value_or(-1), 100);
  EXPECT_DOUBLE_EQ(p[8].value_or(-1), 68.75);  // an "of which" row keeps its own share
  EXPECT_TRUE(f.righe[8].nonSommare);
  EXPECT_FALSE(f.righe[7].nonSommare);

  // REPORT made afresh, over the archive upgrade's table of another layout.
  QString e;
  ASSERT_TRUE(archive::CreaTabellaReportStudiSettore(dati(), &e)) << e.toStdString();
  ASSERT_TRUE(taxfiles::ScriviReportIsa(dati(), f, &e)) << e.toStdString();
  // Written a second time on purpose: the table must be replaced, not added to, so the count below
  // stays at the 11 rows of the figures and does not become 22.
  ASSERT_TRUE(taxfiles::ScriviReportIsa(dati(), f, &e)) << e.toStdString();
  const QString report = dati().memoryTableSql(QStringLiteral("REPORT"));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM ") + report).toInt(), 11);
  EXPECT_DOUBLE_EQ(
      db::scalar(dati(), QStringLiteral("SELECT IMPORTO FROM ") + report + QStringLiteral(" WHERE TIPOCODICE = ?"), {"INGD41"})
          .toDouble(),
      1100);
}

// Each note brings one kind of anomaly, or shows a case that is not one, so each line of the
// message can be traced to the note behind it.
TEST_P(StudiSettore, AvvisoSulleParcelleNonAnalizzabili) {
  const qint64 p = pratica(QDate(2019, 1, 1));
  riga(nota(0, QStringLiteral("GEOC01"), 100), 100, {}, QStringLiteral("GEOA01"));  // no practice; no areas for surveyors
  riga(nota(p, QStringLiteral("GEOC01"), 50), 50, {}, {});  // no activity, but a surveyors' note is never marked
  riga(nota(p, QStringLiteral("INGC01"), 10), 10, QStringLiteral("INGD41"));         // another kind
  nota(p, QStringLiteral("-"), 10);
  nota(p, QString(), 10);  // no client type at all counts as not analysed too
  const qint64 saldo = nota(p, QStringLiteral("GEOC01"), 20);
  // FATTUREACCONTO lists the down payments' numbers, each closed by a semicolon. "abc" is not a
  // number, so the reference is reported, yet the note's 20 still enters GEOA01: 100 + 20 = 120.
  esegui(QStringLiteral("UPDATE FATTURE SET TIPOPARCELLA = ?, FATTUREACCONTO = ? WHERE IDUNICO = ?"),
         {QStringLiteral("2"), QStringLiteral("abc;"), saldo});
  riga(saldo, 20, {}, QStringLiteral("GEOA01"));
  const FigureIsa f = calcola(QStringLiteral("GEO"));
  // All six notes of the year are counted, those of another kind or without a client type
  // included.
  EXPECT_EQ(f.nRecords, 6);
  // One anomaly is worded "una parcella" and more are counted, as with the two notes whose client
  // type is "-" or missing. The text is compared whole, line ends and the three answers included.
  EXPECT_EQ(f.messaggio, QStringLiteral("Attenzione! Alcune parcelle analizzate presentano delle anomalie.\r\n\r\n"
                                        "- una parcella non collegata ad una pratica\r\n"
                                        "- una parcella di altra categoria\r\n"
                                        "- n. 2 parcelle non analizzate\r\n"
                                        "- una parcella con riferimenti ad acconti non validi\r\n\r\n"
                                        "Premere SI per visualizzare ugualmente la stampa degl'indici sintetici di affidabilità\r\n"
                                        "Premere NO per visualizzare l'elenco delle parcelle che presentano problemi\r\n"
                                        "Premere ANNULLA per annullare l'operazione in corso"));
  // The note without practice counts an engagement of its own; no engagement rows for surveyors.
  EXPECT_EQ(descrivi(f), (QStringList{"1 GEOA01 2 120.00", "6 T01 - 0.00", "6 T02 - 0.00"}));

  // No note of the year belongs to this kind. The figures are then marked empty and have no rows
  // at all, not even T01 and T02, and another message takes the place of the list of anomalies.
  const FigureIsa nessuna = calcola(QStringLiteral("PER"));
  EXPECT_TRUE(nessuna.vuoto);
  EXPECT_TRUE(nessuna.righe.isEmpty());
  EXPECT_EQ(nessuna.messaggio, QStringLiteral("Attenzione! Nessuna delle parcelle esaminate presenta i dati necessari per la "
                                              "stampa degl'indici sintetici di affidabilità."));
}

// A down payment of 400 and a balance of 600 on the same practice and code: one engagement of
// 1,000, of which the balance's 600 is the partly settled part.
TEST_P(StudiSettore, IncarichiParzialmenteSaldati) {
  const qint64 p = pratica(QDate(2019, 1, 1));
  const qint64 acconto = nota(p, QStringLiteral("PERC01"), 400);
  riga(acconto, 400, QStringLiteral("PERD01"), QStringLiteral("PERA01"));
  // It is named in the balance's list too but has no lines, so the figures of this kind do not
  // change for it.
  const qint64 altro = nota(p, QStringLiteral("INGC01"), 100);  // a down payment outside the kind
  const qint64 saldo = nota(p, QStringLiteral("PERC01"), 600);
  riga(saldo, 600, QStringLiteral("PERD01"), QStringLiteral("PERA01"));
  esegui(QStringLiteral("UPDATE FATTURE SET TIPOPARCELLA = ? WHERE IDUNICO IN (?, ?)"), {QStringLiteral("1"), acconto, altro});
  // The list holds the row numbers the archive gave to the two down payments, so it can be built
  // only after both are made.
  esegui(QStringLiteral("UPDATE FATTURE SET TIPOPARCELLA = ?, FATTUREACCONTO = ? WHERE IDUNICO = ?"),
         {QStringLiteral("2"), QStringLiteral("%1;%2;").arg(acconto).arg(altro), saldo});
  const FigureIsa f = calcola(QStringLiteral("PER"));
  // Stops here if there are no rows, as first() on an empty list is not allowed.
  ASSERT_FALSE(f.righe.isEmpty());
  // The balance note comes first and is partly settled; its settled down payment is not.
  const RigaIsa& a = f.righe.first();
  EXPECT_EQ(descrivi(a), QStringLiteral("1 PERA01 1 1000.00"));
  EXPECT_EQ(a.numeroParziali.value_or(-1), 1);
  EXPECT_DOUBLE_EQ(a.importoParziali, 600);
  // The share goes by amount, not by number: 600 / 1,000 is 60, while one engagement out of one
  // would be 100.
  EXPECT_DOUBLE_EQ(taxfiles::QuotaIncarichiParziali(f), 60);
  // A line without its area leaves the note partly analysed.
  riga(saldo, 0, {}, QStringLiteral("PERA01"));
  // The line added before this has a zero amount, so the missing area alone brings the warning
  // out. The figures are computed again because the message belongs to one calculation.
  EXPECT_TRUE(calcola(QStringLiteral("PER")).messaggio.contains(QStringLiteral("\r\n- una parcella parzialmente non analizzata\r\n")));
}

// The same two notes are computed as 2015 and then as 2016; group 4, the client types, is there
// only in the first case.
TEST_P(StudiSettore, TipologieDiClientelaPrimaDel2016) {
  shared::AnnoContabile = 2015;
  const qint64 p = pratica(QDate(2014, 1, 1));
  riga(nota(p, QStringLiteral("GEOC01"), 100, false, 2015), 100, {}, QStringLiteral("GEOA01"));
  riga(nota(p, QStringLiteral("GEOC01"), 30, true, 2015), 30, {}, QStringLiteral("GEOA01"));
  const FigureIsa f = calcola(QStringLiteral("GEO"));
  // 100 less the credit note's 30 is 70 in both groups, but the numbers differ: the activity
  // counts one engagement, the practice being one, and the client type counts both notes, credit
  // note included.
  EXPECT_EQ(descrivi(f), (QStringList{"1 GEOA01 1 70.00", "4 GEOC01 2 70.00", "6 T01 - 0.00", "6 T02 - 0.00"}));
  EXPECT_DOUBLE_EQ(f.totali[4], 70);
  shared::AnnoContabile = 2016;
  // The notes were entered for 2015, so they are moved along with the accounting year; changing
  // only one of the two would leave notes and calculation on different years.
  esegui(QStringLiteral("UPDATE FATTURE SET ANNOSS = 2016"));
  EXPECT_EQ(descrivi(calcola(QStringLiteral("GEO"))), (QStringList{"1 GEOA01 1 70.00", "6 T01 - 0.00", "6 T02 - 0.00"}));
}

// The first four practices cover the four cases for 2020: begun earlier or in the year, each
// either closed within it or still open. The fifth begins in 2021 and must stay out although it
// has a note.
TEST_P(StudiSettore, IncarichiPerDateDellePratiche) {
  const QDate aperture[] = {QDate(2019, 3, 10), QDate(2019, 5, 1), QDate(2020, 2, 1), QDate(2020, 9, 1), QDate(2021, 1, 10)};
  const QDate chiusure[] = {QDate(), QDate(2020, 6, 30), QDate(2020, 11, 30), QDate(), QDate()};
  for (int i = 0; i < 5; ++i) {
    const qint64 p = pratica(aperture[i], chiusure[i]);
    riga(nota(p, QStringLiteral("INGC01"), 100), 100, {}, QStringLiteral("INGA01"));
    // A second note with the same code is the same engagement; an unprinted one counts nothing.
    if (i == 0) riga(nota(p, QStringLiteral("INGC01"), 50), 50, {}, QStringLiteral("INGA01"));
    if (i == 1) {
      // The draft has a code of its own, INGA09: were unprinted notes counted, this practice would
      // have two engagements and the total would be 5.
      const qint64 bozza = nota(p, QStringLiteral("INGC01"), 50);
      riga(bozza, 50, {}, QStringLiteral("INGA09"));
      esegui(QStringLiteral("UPDATE FATTURE SET STAMPATA = ? WHERE IDUNICO = ?"), {false, bozza});
    }
  }
  std::array<int, 5> n{};
  QString e;
  ASSERT_TRUE(taxfiles::CalcolaIncarichi(dati(), 2020, &n, &e)) << e.toStdString();
  // The first number is the total and the other four are the cases, one engagement each: 4 = 1 + 1
  // + 1 + 1. The fifth practice would have made it 5.
  EXPECT_EQ(n, (std::array<int, 5>{4, 1, 1, 1, 1}));
}

// A plain TEST: the percentages need only the figures, written here by hand, and no archive.
TEST(PercentualiIsa, ResiduoSullUltimaRiga) {
  FigureIsa f;
  f.righe = {{1, "GEOA01", 1, 100}, {1, "GEOA02", 1, 200}, {1, "GEOA03", 1, 300}, {3, "GEOD01", 1, 0}, {6, "T01", {}, 0}};
  // The shares are taken on this total, which has to be set by hand next to the rows. Group 3 is
  // left without one, so GEOD01 has no share instead of a division by zero.
  f.totali[1] = 600;
  const QVector<std::optional<double>> p = taxfiles::PercentualiIsa(f);
  // 100 / 600 is 16.666..., rounded up to 16.67, and 200 / 600 is rounded down to 33.33; with
  // 50.00 on the last row the three add up to exactly 100.
  EXPECT_DOUBLE_EQ(p[0].value_or(-1), 16.67);
  EXPECT_DOUBLE_EQ(p[1].value_or(-1), 33.33);
  EXPECT_DOUBLE_EQ(p[2].value_or(-1), 50.00);
  EXPECT_FALSE(p[3]);  // a group without a total has no shares
  EXPECT_FALSE(p[4]);
}

// All the ticked lines at once, in one transaction: a wrong field writes nothing, a
// quote in a code is kept as typed. (The window's own rules are walked from the main
// window in TestPercorsoStudiSettore.cpp.)
TEST_P(StudiSettore, AssegnamentoMultiploInUnaTransazione) {
  const qint64 n = nota(pratica(QDate(2020, 1, 1)), QStringLiteral("INGC01"), 300);
  const qint64 r1 = riga(n, 100, QStringLiteral("INGD41")), r2 = riga(n, 200, QStringLiteral("INGD41"), QStringLiteral("INGA02"));
  // Reads a line back as "area/activity", with a dot for a missing code. COALESCE is needed
  // because joining a text to NULL gives NULL in SQL, and the whole answer would be lost.
  auto codici = [&](qint64 r) {
    return db::scalar(dati(), QStringLiteral("SELECT COALESCE(SS_AREE, '.') || '/' || COALESCE(SS_ATTIVITA, '.') FROM DETTAGLI "
                                             "WHERE IDUNICO = ?"),
                      {r})
        .toString();
  };
  QString e;
  // The first field is a real column and the second is not. Had the first been written before the
  // second was refused, the area of r1 would now be empty; finding "INGD41/." shows that neither
  // was.
  EXPECT_FALSE(taxfiles::AssegnaCodiciIsa(dati(), {r1, r2}, {{QStringLiteral("SS_AREE"), {}}, {QStringLiteral("X; DROP"), {}}}, &e));
  EXPECT_EQ(codici(r1), QStringLiteral("INGD41/."));
  ASSERT_TRUE(taxfiles::AssegnaCodiciIsa(dati(), {r1, r2}, {{QStringLiteral("SS_ATTIVITA"), QStringLiteral("ING'A")}}, &e))
      << e.toStdString();
  // Only the named field changes: r2 had INGD41 and INGA02, and keeps its area while the activity
  // is replaced.
  EXPECT_EQ(codici(r2), QStringLiteral("INGD41/ING'A"));
}

TEST_P(StudiSettore, StampeLette) {
  // Codes are entered without the kind's letters: A01 of ING describes INGA01. The description is
  // too long for its column on purpose, to bring out the cut looked for below. A02 gets none and
  // must still be printed by its code.
  codice("SS_ATTIVITA", "ING", "A01", "Progettazione di opere civili con una descrizione tanto lunga da non stare nella "
                                      "colonna della stampa degli indici sintetici di affidabilità fiscale, nemmeno stretta");
  codice("SS_AREE", "ING", "D41", "Edilizia");
  ingegneri();
  const FigureIsa f = calcola(QStringLiteral("ING"));
  report::Documento doc;
  QString e;
  // Entry 3 of the professions is the engineers' one and has to agree with the "ING" passed after
  // it: the first gives the heading, the second the code tables.
  ASSERT_TRUE(taxfiles::DisegnaFigureIsa(sistemaSessione(), f, taxfiles::VociProfessionisti()[3], QStringLiteral("STUDIO ROSSI"),
                                         QStringLiteral("ING"), &doc, &e))
      << e.toStdString();
  const QString file = cartella.filePath(QStringLiteral("isa.pdf"));
  ASSERT_TRUE(report::salvaPdf(doc, file, &e)) << e.toStdString();
  // The text is read before the tables are printed, because that later print goes to the same
  // file.
  const QString testo = pdf::testoFile(file, pdf::FormaTesto::Semplice);
  for (const char* atteso : {"ISA - INDICI SINTETICI DI AFFIDABILIA' FISCALE", "STUDIO ROSSI", "Tipologia dell'attività",
                             "A02", "D40 - Civile ambientale", "di cui Edilizia", "100,00 %", "68,75 %", "93,75 %",
                             "6,25 %", "D52 - Totale incarichi", "Attività degli studi di ingegneria", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
  // The long description ends with dots where it was cut, instead of running into the next column.
  EXPECT_TRUE(testo.contains(QStringLiteral(" ..."))) << testo.toStdString();

  sheet::LibroXlsx libro;
  taxfiles::CompilaFoglioIsa(sistemaSessione(), f, QStringLiteral("ING"), &libro);
  const sheet::Foglio& foglio = libro.foglio(0);
  EXPECT_EQ(foglio.nome(), QStringLiteral("Report ISA - Studi di settore"));
  QStringList celle;
  // Gathers only the texts of the filled cells, so the checks that follow say that a value is in
  // the sheet, not where.
  for (const auto& [posizione, cella] : foglio.celle())
    if (!cella.valore.toString().isEmpty()) celle << cella.valore.toString();
  for (const char* atteso : {"Tipologia dell'attività", "A01", "D40", "Civile ambientale", "di cui Edilizia", "Totale"})
    EXPECT_TRUE(celle.contains(QString::fromUtf8(atteso))) << atteso << ": " << celle.join(QLatin1Char('|')).toStdString();
  // The sheet holds the share as a fraction, 1,100 / 1,600 = 0.6875, where the print writes 68,75
  // %.
  EXPECT_TRUE(celle.contains(QStringLiteral("0.6875"))) << celle.join(QLatin1Char('|')).toStdString();

  // Four lists of codes are passed through a pointer to the first; the temporary array lives until
  // the call is over, which is enough here. The last two lists are empty, yet the heading of the
  // client types is still expected on the page.
  ASSERT_TRUE(taxfiles::DisegnaTabellaStudiSettore(taxfiles::VociProfessionisti()[3], QStringLiteral("STUDIO ROSSI"),
                                                   std::array<QVector<taxfiles::CodiceIsa>, 4>{
                                                       taxfiles::CodiciIsa(sistemaSessione(), QStringLiteral("SS_ATTIVITA"),
                                                                           QStringLiteral("ING")),
                                                       taxfiles::CodiciIsa(sistemaSessione(), QStringLiteral("SS_AREE"),
                                                                           QStringLiteral("ING")),
                                                       {},
                                                       {}}
                                                       .data(),
                                                   &doc, &e))
      << e.toStdString();
  ASSERT_TRUE(report::salvaPdf(doc, file, &e)) << e.toStdString();
  // The document that held the figures is used again; "Pagina 1 di 1" shows that drawing starts it
  // afresh instead of adding a page to it.
  const QString tabelle = pdf::testoFile(file, pdf::FormaTesto::Semplice);
  for (const char* atteso : {"TIPOLOGIA DELL'ATTIVITA'", "AREE SPECIALISTICHE", "TIPOLOGIA DELLA CLIENTELA", "Cod.",
                             "Descrizione", "D41", "Edilizia", "Pagina 1 di 1"})
    EXPECT_TRUE(tabelle.contains(QString::fromUtf8(atteso))) << atteso << "\n" << tabelle.toStdString();
}


// Follows the engineers' year through the engagement detail and the summary, each checked first as
// data and then as a print; the summary goes on to a workbook.
TEST_P(StudiSettore, DettaglioIncarichiERiepilogo) {
  codice("SS_ATTIVITA", "ING", "A01", "Progettazione");
  ingegneri();
  std::array<taxfiles::ClasseIncarichi, 4> classi;
  QString e;
  ASSERT_TRUE(taxfiles::DettaglioIncarichi(dati(), 2020, &classi, &e)) << e.toStdString();
  // Both practices began in 2019 and are open: P1 with two codes, P2 with its credit note's one.
  ASSERT_EQ(classi[0].pratiche.size(), 2);
  // An engagement is a practice with one activity code: P1 with INGA01 and INGA02, P2 with INGA02.
  // The fees are 1,500 + 300 - 200 = 1,600, and P1 alone has 1,800.
  EXPECT_EQ(classi[0].incarichi, 3);
  EXPECT_DOUBLE_EQ(classi[0].compensi, 1600);
  EXPECT_DOUBLE_EQ(classi[0].pratiche[0].compensi, 1800);
  // The codes' amounts are summed over the lines: INGA01 is the 1,000 and the 500 of the first
  // note.
  EXPECT_EQ(classi[0].pratiche[0].codici,
            (QVector<std::pair<QString, double>>{{QStringLiteral("INGA01"), 1500}, {QStringLiteral("INGA02"), 300}}));
  EXPECT_EQ(classi[0].pratiche[1].codici, (QVector<std::pair<QString, double>>{{QStringLiteral("INGA02"), -200}}));
  // No practice here begins or closes in 2020, so the other three classes stay empty.
  for (int c = 1; c < 4; ++c) EXPECT_TRUE(classi[size_t(c)].pratiche.isEmpty());
  report::Documento doc;
  ASSERT_TRUE(taxfiles::DisegnaDettaglioIncarichi(sistemaSessione(), classi, QStringLiteral("STUDIO ROSSI"), &doc, &e));
  const QString file = cartella.filePath(QStringLiteral("dettaglio.pdf"));
  ASSERT_TRUE(report::salvaPdf(doc, file, &e)) << e.toStdString();
  const QString testo = pdf::testoFile(file, pdf::FormaTesto::Semplice);
  for (const char* atteso : {"DETTAGLIO INCARICHI", "INCARICHI INIZIATI IN ANNI PRECEDENTI E NON ANCORA COMPLETATI NELL'ANNO",
                             "aperta il 10/03/2019", "1) -->", "Progettazione", "€ 1.500,00", "€ -200,00", "TOTALE INCARICHI",
                             "€ 1.600,00", "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();

  QVector<taxfiles::RigaRiepilogoIsa> righe;
  ASSERT_TRUE(taxfiles::CalcolaRiepilogoISA(dati(), sistemaSessione(), 2020, &righe, &e)) << e.toStdString();
  QStringList visti;
  // A row's type tells its level: -1 the group's total, with no code and hence the two blanks in
  // the text; 0 a code's total; 2 a single note, with number 0.
  for (const auto& r : righe)
    visti << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.tipoProf).arg(r.tipoCodice).arg(r.codice).arg(r.tipo).arg(r.numero)
                 .arg(r.importo, 0, 'f', 2);
  // Here INGD40A stays as it was entered, while the figures of the print fold it into INGD40. The
  // group still makes 500 + 1,100 = 1,600, with 1 + 2 = 3 engagements.
  EXPECT_EQ(visti, (QStringList{"ING 1  -1 3 1600.00", "ING 1 INGA01 0 1 1500.00", "ING 1 INGA01 2 0 1500.00",
                                "ING 1 INGA02 0 2 100.00", "ING 1 INGA02 2 0 300.00", "ING 1 INGA02 2 0 -200.00",
                                "ING 3  -1 3 1600.00", "ING 3 INGD40A 0 1 500.00", "ING 3 INGD40A 2 0 500.00",
                                "ING 3 INGD41 0 2 1100.00", "ING 3 INGD41 2 0 1000.00", "ING 3 INGD41 2 0 300.00",
                                "ING 3 INGD41 2 0 -200.00"}));
  // Row 5 is the credit note under INGA02, the one of -200.00; a change in the order of the rows
  // above moves this index too.
  EXPECT_EQ(taxfiles::TestoDocumentoRiepilogo(dati(), righe[5]),
            QStringLiteral("Nota di credito a cliente n. 3 del 01/06/2020 - Pratica di prova"));
  ASSERT_TRUE(taxfiles::DisegnaRiepilogoISA(dati(), righe, QStringLiteral("STUDIO ROSSI"), &doc, &e)) << e.toStdString();
  ASSERT_TRUE(report::salvaPdf(doc, file, &e)) << e.toStdString();
  const QString riepilogo = pdf::testoFile(file, pdf::FormaTesto::Semplice);
  // Each of the two groups has its own page, hence "Pagina 2 di 2". The credit note's share is
  // negative: -200 / 1,600 = -12,50.
  for (const char* atteso : {"RIEPILOGO ISA", "71.12.10 - ATTIVITA' DEGLI STUDI DI INGEGNERIA", "TIPOLOGIA DELL'ATTIVITA'",
                             "AREE SPECIALISTICHE", "A01", "Progettazione", "1.500,00", "93,75", "-200,00", "-12,50",
                             "TOTALE", "100,00", "Pagina 2 di 2"})
    EXPECT_TRUE(riepilogo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << riepilogo.toStdString();

  sheet::LibroXlsx libro;
  taxfiles::CompilaRiepilogoISA(dati(), righe, QStringLiteral("ING"), &libro);
  ASSERT_EQ(libro.numeroFogli(), 2);
  // The sheet's name lacks the final apostrophe that its title cell keeps: Excel does not accept a
  // sheet name that ends with one.
  EXPECT_EQ(libro.foglio(0).nome(), QStringLiteral("TIPOLOGIA DELL'ATTIVITA"));
  EXPECT_EQ(libro.foglio(0).trova(0, 0)->valore.toString(), QStringLiteral("TIPOLOGIA DELL'ATTIVITA'"));
  EXPECT_EQ(libro.foglio(1).nome(), QStringLiteral("AREE SPECIALISTICHE"));
  // Rows: title (0-1), headings (2), total (4), INGA01 (5) and its note (6), INGA02 (7) and its two notes (8, 9).
  const auto formula = [&](int r, int c) {
    // Rows and columns count from 0 here and the formulas use the sheet's own names, so (4, 3) is
    // D5. A missing cell or a plain value gives an empty text, which fails the comparison without
    // reading through a null pointer.
    const sheet::Cella* x = libro.foglio(0).trova(r, c);
    return x && x->formula ? x->valore.toString() : QString();
  };
  // The total adds only the codes' rows, D6 and D8. A sum over the whole column would count each
  // note twice, once by itself and once in its code.
  EXPECT_EQ(formula(4, 3), QStringLiteral("=SUM(D6+D8)"));
  EXPECT_EQ(formula(5, 3), QStringLiteral("=SUM(D7)"));
  // INGA02 adds its two notes, 300 in D9 and -200 in D10, which gives the 100 that the total picks
  // up.
  EXPECT_EQ(formula(7, 3), QStringLiteral("=SUM(D9+D10)"));
  // A note's share is worked out from the total row, E5 being the total's share and D5 its amount:
  // -200 / 1,600 of E5. It follows when an amount is changed in the sheet.
  EXPECT_EQ(formula(9, 4), QStringLiteral("=(D10*E5/D5)"));
  const QString xlsx = cartella.filePath(QStringLiteral("riepilogo.xlsx"));
  ASSERT_TRUE(libro.salva(xlsx, &e)) << e.toStdString();
  // Reopened, the workbook keeps its live sums.
  sheet::CartellaXlsx letta;
  ASSERT_TRUE(letta.apri(xlsx, &e)) << e.toStdString();
  ASSERT_EQ(letta.numeroFogli(), 2);
  EXPECT_TRUE(letta.formula(4, 3));
  // The xlsx format stores a formula without its equals sign, so the text read back lacks the one
  // seen before saving.
  EXPECT_EQ(letta.testoFormula(4, 3), QStringLiteral("SUM(D6+D8)"));
  EXPECT_EQ(letta.testoFormula(9, 4), QStringLiteral("(D10*E5/D5)"));
  // Amounts are stored as bare numbers: the credit note comes back as -200, without the decimals
  // that the prints show.
  EXPECT_EQ(letta.testo(9, 3), QStringLiteral("-200"));
  EXPECT_EQ(letta.testo(4, 1), QStringLiteral("TOTALE"));
}

// A TEST_P suite needs an instantiation to run, and this line provides it. PercentualiIsa, a plain
// TEST, is not part of it and runs once.
QUORLEN_SU_OGNI_MOTORE(StudiSettore);

}  // namespace
