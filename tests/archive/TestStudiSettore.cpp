/*
 * Exercises the recoding of the SS_ codes on fee notes and their rows, at two levels. The rules
 * are first called as plain functions on code triples, with no database. The fixture then inserts
 * FATTURE and DETTAGLI rows, runs the named upgrade steps and reads the columns back. The last
 * test also follows codes that have no successor into the REPORT table, the message box and the
 * printed PDF.
 */
#include "ArchivioFabbrica.h"

#include "archive/ReportStudiSettore.h"
#include "archive/StudiSettore.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"

#include <QCoreApplication>
#include <iostream>

using archive::CodiciRiga;

namespace {
struct CasoRiga {
  const char* nome;
  // A rule takes the whole triple rather than one code, because one column can depend on another:
  // in 2.11d the activity ARCD05 becomes ARCD07 by taking its number from the complementary code
  // ARCZ07, and with an empty complementary code the activity is emptied.
  std::function<CodiciRiga(const CodiciRiga&)> regola;
  CodiciRiga prima, dopo;
};
QString q(const char* s) { return QString::fromLatin1(s); }
// The order is area, activity, complementary code. Trailing arguments left out become empty
// strings, so a case names only the columns it is about.
CodiciRiga r(const char* a, const char* t = "", const char* c = "") { return {q(a), q(t), q(c)}; }
}  // namespace

TEST(StudiSettore, RegoleDelleRighe) {
  const CasoRiga casi[] = {
      {"2.11d area GEO -3", archive::Riga211d, r("GEOD45"), r("GEOD42")},
      {"2.11d attivita dal complementare", archive::Riga211d, r("", "ARCD05", "ARCZ07"), r("", "ARCD07", "ARCZ07")},
      {"2.11d complementare vuoto", archive::Riga211d, r("", "GEOD05", ""), r("", "", "")},
      {"2.15e area GEO svuotata", archive::Riga215e, r("GEOD30"), r("")},
      {"2.15e area ARC 32-48", archive::Riga215e, r("ARCD40"), r("ARCD34")},
      {"2.15e area ARC 49+", archive::Riga215e, r("ARCD50"), r("ARCD46")},
      {"2.15e attivita ARC 19", archive::Riga215e, r("", "ARCD19"), r("", "ARCD18")},
      {"2.15e attivita ARC 26", archive::Riga215e, r("", "ARCD26"), r("", "ARCD25")},
      {"2.15e codice senza numero", archive::Riga215e, r("ARCDXX", "GEODAB"), r("ARCDXX", "GEODAB")},
      {"2.16h lungo", archive::Riga216h, r("INGD40A"), r("INGD35A")},
      {"2.16h corto", archive::Riga216h, r("INGD40"), r("INGD35")},
      {"2.16h periti", archive::Riga216h, r("PERD31"), r("PERD26")},
      {"2.16h GEO svuotata", archive::Riga216h, r("GEOD41"), r("")},
      {"2.16h lungo sconosciuto", archive::Riga216h, r("INGD50A"), r("INGD50A")},
      {"2.19d ARC", archive::Riga219d, r("ARCD27"), r("ARCC28")},
      {"2.19d ING lungo", archive::Riga219d, r("INGD35A"), r("INGC36")},
      {"2.19d PER", archive::Riga219d, r("PERD30"), r("PERC31")},
      {"2.19d attivita", archive::Riga219d, r("", "ARCD12"), r("", "ARCC12")},
      {"2.19d ARC senza regola", archive::Riga219d, r("ARCD50"), r("ARCD50")},
      {"2.20", archive::Riga220, r("ARCC28"), r("ARCC27")},
      {"2.20 non numero", archive::Riga220, r("ARCC2X"), r("ARCC2X")},
  };
  // The cases sit on both sides of the rules' limits: in 2.15e area ARCD40 drops by 6 to ARCD34,
  // while ARCD50 drops by only 4 to ARCD46. A code whose tail is not a number, or that no rule
  // covers, must come back untouched, letter included: ARCD50 stays ARCD50 in 2.19d, where ARCD27
  // becomes ARCC28.
  for (const CasoRiga& c : casi) EXPECT_EQ(c.regola(c.prima), c.dopo) << c.nome;
  // Client codes have a mapping of their own, distinct from the area rule of the same step: GEOD30
  // is emptied as an area but kept as a client code.
  const struct { const char* prima; const char* dopo; } clientela215e[] = {
      {"GEOD43", "GEOD27"}, {"GEOD45", "GEOD28"}, {"GEOD53", "GEOD36"}, {"GEOD30", "GEOD30"}, {"ARCD51", "ARCD47"}, {"ARCD53", "ARCD48"}};
  for (const auto& c : clientela215e) EXPECT_EQ(archive::Clientela215e(q(c.prima)), q(c.dopo)) << c.prima;
  EXPECT_EQ(archive::Clientela211d(q("ARCD44")), q("ARCD50"));
  EXPECT_EQ(archive::Clientela213e(q("INGD41")), q("INGD50"));
  EXPECT_EQ(archive::Clientela213e(q("PERD30")), q("PERD40"));
  // A code with no successor is flagged by perso, which is what lets the caller report it. INGD29
  // still maps to INGD41, while its neighbour INGD30 is lost.
  EXPECT_TRUE(archive::Area213e(q("INGD30")).perso);
  EXPECT_EQ(archive::Area213e(q("INGD29")).codice, q("INGD41"));
  EXPECT_EQ(archive::Attivita213e(q("PER08")).codice, q("PER17"));
  EXPECT_TRUE(archive::Attivita213e(q("PER05")).perso);
  // An empty code was never set, so it must not count as lost; otherwise rows without an activity
  // would end up in the report.
  EXPECT_FALSE(archive::Attivita213e(QString()).perso);
}

namespace {
class StudiSettoreArchivio : public prova::ArchivioFabbrica {
 protected:
  // Inserts one fee note and returns its id, which riga takes as the parent. The year matters,
  // since the steps choose rows by the year of their fee note.
  qint64 parcella(int anno, int numero, const char* clientela = "") {
    return inserisci(QStringLiteral("FATTURE"),
                     {QStringLiteral("ANNO"), QStringLiteral("TIPODOCUMENTO"), QStringLiteral("NUMDOCUMENTO"), QStringLiteral("SS_CLIENTELA")},
                     {anno, QStringLiteral("Parcella emessa"), numero, QString::fromLatin1(clientela)});
  }
  // The parent id is stored as given, so a negated one can be passed to build the negative rows
  // used below. The text goes through fromLatin1: keep the arguments ASCII, because an accented
  // letter in a UTF-8 source would become two characters.
  qint64 riga(qint64 parcella, int ordine, const char* aree, const char* attivita = "", const char* descrizione = "riga") {
    return inserisci(QStringLiteral("DETTAGLI"),
                     {QStringLiteral("PARCELLA"), QStringLiteral("ORDINE"), QStringLiteral("SS_AREE"), QStringLiteral("SS_ATTIVITA"),
                      QStringLiteral("DESCRIZIONE")},
                     {parcella, ordine, QString::fromLatin1(aree), QString::fromLatin1(attivita), QString::fromLatin1(descrizione)});
  }
  // The column name is pasted into the SQL, so it must be a literal from the test; only the id is
  // bound.
  QString campo(const char* c, qint64 id) {
    return valore(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"), {id}).toString();
  }
};
}  // namespace

TEST_P(StudiSettoreArchivio, PermutazioniDelleCoppie) {
  const qint64 f = parcella(2008, 1);
  const qint64 geo = riga(f, 1, "", "GEOD18");
  // The mappings chain: INGD18 becomes INGD12, and INGD12 becomes INGD19. Both rows are present so
  // that a step applying the pairs one after the other shows up, as the first row would then move
  // on from 12 to 19.
  const qint64 ing18 = riga(f, 2, "", "INGD18");
  const qint64 ing12 = riga(f, 3, "", "INGD12");
  const qint64 per = riga(f, 4, "", "PERD12");
  ASSERT_TRUE(passo(QStringLiteral("2.08c-studi-settore-geometri-architetti")));
  EXPECT_EQ(campo("SS_ATTIVITA", geo), QStringLiteral("GEOD20"));
  ASSERT_TRUE(passo(QStringLiteral("2.09l-studi-settore-ingegneri-periti")));
  EXPECT_EQ(campo("SS_ATTIVITA", ing18), QStringLiteral("INGD12"));
  EXPECT_EQ(campo("SS_ATTIVITA", ing12), QStringLiteral("INGD19"));
  EXPECT_EQ(campo("SS_ATTIVITA", per), QStringLiteral("PERD10"));
}

TEST_P(StudiSettoreArchivio, Anno2012ConRigheNegative) {
  const qint64 f = parcella(2012, 3, "GEOD45");
  const qint64 l = inserisci(QStringLiteral("DETTAGLI"), {QStringLiteral("PARCELLA"), QStringLiteral("SS_ATTIVITA"), QStringLiteral("SS_COMPLEMENTARI")},
                             {f, QStringLiteral("ARCD05"), QStringLiteral("ARCZ07")});
  // A row whose PARCELLA is the negated id still belongs to that fee note, so it must follow the
  // note's year 2012 and go from GEOD24 to GEOD25. A join on the plain id would miss it.
  const qint64 negativa = riga(-f, 1, "", "GEOD24");
  // The same activity under a 2011 fee note is the control: it has to keep GEOD24 after both
  // steps.
  const qint64 altroAnno = riga(parcella(2011, 1, "GEOD45"), 1, "", "GEOD24");
  ASSERT_TRUE(passo(QStringLiteral("2.11d-studi-settore-2012")));
  ASSERT_TRUE(passo(QStringLiteral("2.11g-studi-settore-attivita-2012")));
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {f}).toString(), QStringLiteral("GEOD42"));
  EXPECT_EQ(campo("SS_ATTIVITA", l), QStringLiteral("ARCD07"));
  EXPECT_EQ(campo("SS_ATTIVITA", negativa), QStringLiteral("GEOD25"));
  EXPECT_EQ(campo("SS_ATTIVITA", altroAnno), QStringLiteral("GEOD24"));
}

TEST_P(StudiSettoreArchivio, Modelli2014ConReport) {
  // No fee notes: no message, no report.
  ASSERT_TRUE(passo(QStringLiteral("2.13e-studi-settore-2014")));
  // With the list still empty here, the single message counted after the second run can only come
  // from that run.
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty());

  // The same code means different things in different columns: INGD41 as a client code becomes
  // INGD50, while the area INGD29 of the second row becomes INGD41. A recoding that mixed the
  // columns would give wrong values here.
  const qint64 a = parcella(2013, 7, "INGD41");
  const qint64 perso = riga(a, 1, "INGD30", "", "Progetto strutture");
  const qint64 tenuto = riga(a, 2, "INGD29", "INGD11");
  const qint64 b = parcella(2013, 9);
  // Both codes of this row are lost, so one row yields two report lines, one for each section.
  const qint64 perso2 = riga(b, 1, "INGD31", "INGD99", "Collaudo");
  ASSERT_TRUE(passo(QStringLiteral("2.13e-studi-settore-2014")));
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().first().startsWith(QStringLiteral("Aggiornamento studi di settore 2014 necessario.\r\n\r\n")));
  // Lost codes are emptied in the row itself. In Qt a null and an empty string compare equal, so
  // this accepts either in the column.
  EXPECT_EQ(campo("SS_AREE", perso), QString());
  EXPECT_EQ(campo("SS_AREE", tenuto), QStringLiteral("INGD41"));
  EXPECT_EQ(campo("SS_ATTIVITA", tenuto), QStringLiteral("INGD21"));
  EXPECT_EQ(campo("SS_ATTIVITA", perso2), QString());
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {a}).toString(), QStringLiteral("INGD50"));
  // REPORT is an in-memory table, so its SQL name has to be asked of the session. It holds the old
  // codes, which by now are gone from DETTAGLI, and no line for the row whose codes were both
  // mapped.
  const QString report = sessione().memoryTableSql(QStringLiteral("REPORT"));
  EXPECT_EQ(colonna(QStringLiteral("SELECT NUMFATTURA || '/' || ANNO || ' ' || TIPO || ' ' || SEZIONE || ' ' || PROGSPECIFICA || ' ' || "
                                   "DESCRIZIONE || ' ' || CODICE FROM ") + report + QStringLiteral(" ORDER BY NUMFATTURA, SEZIONE")),
            (QStringList{"7/2013 ING SS_AREE 1 Progetto strutture INGD30", "9/2013 ING SS_AREE 1 Collaudo INGD31",
                         "9/2013 ING SS_ATTIVITA 1 Collaudo INGD99"}));
  // The PDF the step printed, read back: the second fee note repeats its headings.
  report::Documento doc;
  // Draws from the REPORT table that the step left in the session, so this must come after the run
  // and before anything clears that table.
  ASSERT_TRUE(archive::DisegnaReportStudiSettore(sessione(), &doc));
  const QString pdf = temporanea.path() + QStringLiteral("/report.pdf");
  ASSERT_TRUE(report::salvaPdf(doc, pdf));
  QString testo = pdf::testoFile(pdf, pdf::FormaTesto::Semplice);
  // Line breaks in the extracted text depend on the layout; turned into spaces, they no longer
  // split the phrases searched for below.
  testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
  EXPECT_TRUE(testo.contains(QStringLiteral("REPORT INDICI SINTETICI DI AFFIDABILITÀ (STUDI DI SETTORE)")));
  // Two fee notes give two of each heading, except the activity one: only note 9 lost an activity
  // code, so that heading appears once.
  EXPECT_EQ(testo.count(QStringLiteral("FATTURA NUM.")), 2);
  EXPECT_EQ(testo.count(QStringLiteral("71.12.10 Attività degli studi di ingegneria")), 2);
  EXPECT_EQ(testo.count(QStringLiteral("Aree specialistiche")), 2);
  EXPECT_EQ(testo.count(QStringLiteral("Tipologia dell'attività")), 1);
  const qsizetype seconda = testo.indexOf(QStringLiteral("FATTURA NUM. 9 ANNO 2013"));
  ASSERT_GE(seconda, 0);
  // Searching from the second note's heading proves that the group title is printed again below
  // it. Had it been printed only above the first note, indexOf would return -1.
  EXPECT_GT(testo.indexOf(QStringLiteral("71.12.10"), seconda), seconda);
  EXPECT_EQ(aperti, QStringList{temporanea.path() + QStringLiteral("/Report indici sintetici di affidabilità.PDF")});
  // The picture goes beside the test program rather than into the temporary folder, so it can be
  // looked at after the run.
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/report-studi-settore.png");
  report::immaginePagina(doc, 1, 80).save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

QUORLEN_SU_OGNI_MOTORE(StudiSettoreArchivio);
