// The building-permit request's rows, on archives of both engines with the factory
// COMUNI: per family the rows that reach a field of its template, written by hand from
// the rules of the form, and the edge cases of the office, the applicants, the birth
// abroad, the parcels, the description and the Friuli professionals.
#include "ArchivioPratiche.h"
#include "permits/Asseverazione.h"
#include "permits/CompilaMUE.h"
#include "permits/ModelloPDC.h"
#include "permits/TitolareCIL.h"
#include "permits/TitoliModelli.h"

#include "support/ModelliProva.h"

#include <QRegularExpression>

// GoogleTest finds this overload through the argument type and uses it for each QString in a
// failed comparison, the elements of a QStringList included. Failures then show quoted text, so an
// empty value is visible as "".
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

// The tests share one pattern: SetUp writes a complete practice, a test changes some columns, then
// righe() or relazione() refills everything from the archive. Nothing is kept between two fillings
// except what the archive holds, so changes to the rows add up in the course of a test.
class RighePDC : public prova::ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base set-up only returns from that function, so this one
    // must stop by itself. Otherwise the inserts below would run without a usable archive.
    if (HasFatalFailure() || IsSkipped()) return;
    // The list read by RigheMancanti() is reached through free functions and not through the
    // fixture. It is emptied here because both filling helpers expect it to be empty after their
    // run, and earlier entries would fail them.
    AzzeraRigheMancanti();
    // The key must be set before the next call, because impostaPratica() puts it in its WHERE
    // clause.
    id = pratica(0, QStringLiteral("Ampliamento"));
    // The office is in Roma (RM) and the property in Avezzano (AQ), so an expected value shows
    // which of the two columns it was read from.
    impostaPratica({{"UFFICIOTECNICOCOMUNE", "Roma"},
                    {"UFFICIOTECNICOPROVINCIA", "RM"},
                    {"UFFICIOTECNICOINDIRIZZO", "Via del Campidoglio 1"},
                    {"UFFICIOTECNICOPEC", "protocollo@pec.roma.it"},
                    {"UFFICIOTECNICOSUAP", true},
                    {"COMUNEIMMOBILE", "Avezzano"},
                    {"PROVINCIAIMMOBILE", "AQ"},
                    {"INDIRIZZOIMMOBILE", "Via Garibaldi 13/a"},
                    {"SCALAIMMOBILE", "b"},
                    {"PIANOIMMOBILE", "2"},
                    {"INTERNOIMMOBILE", "5"},
                    {"CAPIMMOBILE", "67051"},
                    {"DESTINAZIONEIMMOBILE", "civile abitazione"},
                    {"DESCRIZIONEESTESA", "Ampliamento del piano terra"}});
    // No PEC is given, so the PEC rows of this applicant show the fallback to EMAIL1. Birth in
    // Napoli, residence in Aosta and the property in Avezzano keep the three places apart in the
    // expected rows.
    persona(20, {{"COGNOME-RAGSOC", "Sartori"}, {"NOME", "Barbara"}, {"CODFIS", Cf}, {"LDINAS", "Napoli"},
                 {"PDINAS", "NA"}, {"DDINAS", QDate(1970, 3, 5)}, {"LDIRES", "Aosta"}, {"PDIRES", "AO"},
                 {"NAZIONEDIRES", "ITALIA"}, {"IDIRES", "Via Alta"}, {"NCIVICODIRES", "58"}, {"CAPDIRES", "11100"},
                 {"TELABI1", "0165 297038"}, {"CELLULARE1", "333 1234567"}, {"EMAIL1", "b.sartori@example.com"}});
    parteCon(20, 1, "proprietaria", true);
    immobile(1, "CF", "a", "12", "345", "6");
  }

  // Writes one UPDATE per pair on the current practice. A placeholder can bind only a value, so
  // the column name is pasted into the statement and must be a plain identifier. Columns that are
  // not listed keep what earlier calls wrote.
  void impostaPratica(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    for (const auto& [campo, v] : campi)
      esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)), {v, id});
  }
  // Inserts the subject with its code and nature, then adds the listed columns one at a time.
  // Columns left out keep what the INSERT gave them, which is how the tests obtain a subject
  // without PEC, tax code or residence.
  void persona(qint64 codice, std::initializer_list<std::pair<const char*, QVariant>> campi,
               const char* natura = "PERSONA FISICA") {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA) VALUES (?, ?)"), {codice, QString::fromLatin1(natura)});
    // The names pass through db::nomeSql because some, such as COGNOME-RAGSOC, contain a hyphen
    // and cannot stand in a statement as they are.
    for (const auto& [campo, v] : campi)
      esegui(QStringLiteral("UPDATE SOGGETTI SET %1 = ? WHERE CODICE = ?").arg(db::nomeSql(QLatin1String(campo))), {v, codice});
  }
  // Links a subject to the practice with its order, then completes the new PARTI row through the
  // key that parte() returns. The signature flag matters: among several applicants, the one who
  // signs becomes the principal.
  void parteCon(qint64 soggetto, int ordine, const char* qualita, bool firma) {
    const qint64 p = parte(id, soggetto, ordine);
    esegui(QStringLiteral("UPDATE PARTI SET QUALITA = ?, FIRMATARIO = ? WHERE IDUNICO = ?"), {QString::fromLatin1(qualita), firma, p});
  }
  // An empty argument is stored as an empty string. The category defaults to "A/2" even for a
  // land-register parcel, so a missing category row for such a parcel comes from the filler and
  // not from missing data.
  void immobile(int ordine, const char* catasto, const char* sezione, const char* foglio, const char* mappale, const char* sub,
                const char* categoria = "A/2") {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATASTO, SEZIONE, FOGLIO, MAPPALE, SUB, CATEGORIA) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, ordine, QString::fromLatin1(catasto), QString::fromLatin1(sezione), QString::fromLatin1(foglio),
               QString::fromLatin1(mappale), QString::fromLatin1(sub), QString::fromLatin1(categoria)});
  }

  // Runs the filler as the print does for the region: "key|title|value" of the rows
  // that reach a field of the family's template.
  QStringList righe(int famiglia) {
    db::Table pratiche, immobili;
    apri(pratiche, "PRATICHE");
    // The filler gets the table itself and not a key, so the cursor has to stand on the practice
    // before the call.
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    apri(immobili, "IMMOBILI");
    // Limits the table to this practice's parcels and goes to the first. With no parcels the
    // filter leaves nothing, a case the filler must bear: it then writes empty parcel values.
    immobili.setFilter(QStringLiteral("IDPRATICA = ?"), {id});
    immobili.first();
    QString e;
    // Starting from an empty list clears the "stampato" marks of the run before. The list is a
    // member so that a test can read the marks after the call; a pointer from perCodice() must be
    // fetched again after each run.
    soggetti = {};
    EXPECT_TRUE(CreaSoggettiPratica(pratiche, soggetti, &e)) << e.toStdString();
    Campi campi;
    ContestoModello c;
    c.pratiche = &pratiche;
    c.immobili = &immobili;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    // The family number is also the index into CodiciFamiglia(), and the one code found there
    // serves as both model and region.
    c.codiceModello = c.regione = CodiciFamiglia()[std::size_t(famiglia)];
    // The first count is the number of applicants the template has room for, here one.
    // SecondoRichiedenteInFriuli sets it to 2 to reach the second slot.
    c.conteggi = famiglia == FVG ? std::array<int, 4>{1, 1, 1, 0} : std::array<int, 4>{1, 0, 1, 0};
    CompilaModelloPDC(c);
    // Placed in the helper, this check covers each family and each change of data that a test runs
    // through it.
    EXPECT_EQ(RigheMancanti(), QStringList());
    QStringList r;
    // Each row carries one title per family. A row whose title for this family is not known is
    // dropped, so the result holds only what can reach that template, in the order the filler
    // wrote it.
    for (const RigaCampi& x : campi.righe())
      if (const QString& t = x.titoli[std::size_t(famiglia)]; TitoloNoto(t))
        r << x.campo + QLatin1Char('|') + t + QLatin1Char('|') + x.valore;
    return r;
  }
  // The technical report of a kind for a family, the subjects as an earlier run may have left them.
  QStringList relazione(int famiglia, const QString& tipo, Campi* fuori = nullptr, bool tuttiStampati = false) {
    // Works as righe() does, but without parcels and counts: the report gets the practice, the
    // subjects, the family and its kind.
    db::Table pratiche;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    soggetti = {};
    EXPECT_TRUE(CreaSoggettiPratica(pratiche, soggetti));
    // Marks every subject as already printed, as an annex filled earlier would. The report must
    // still write the designer, so a filler that skipped marked subjects would fail here.
    if (tuttiStampati)
      for (SoggettoPratica& x : soggetti.righe()) x.stampato = 1;
    Campi campi;
    ContestoModello c;
    c.pratiche = &pratiche;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.tipo = tipo;
    CompilaAsseverazione(c);
    EXPECT_EQ(RigheMancanti(), QStringList());
    QStringList r;
    for (const RigaCampi& x : campi.righe())
      if (const QString& t = x.titoli[std::size_t(famiglia)]; TitoloNoto(t))
        r << x.campo + QLatin1Char('|') + t + QLatin1Char('|') + x.valore;
    // Hands over the unfiltered rows, with the titles of all families, because CompilaModelloMUE
    // picks the family's column by itself.
    if (fuori) *fuori = campi;
    return r;
  }
  // The values the rows of one title receive, in order (the last one shows).
  QStringList valori(int famiglia, const QString& titolo) {
    // The title is compared whole, so TESTO_2 does not also match TESTO_25. The value is
    // everything after the second bar, so a bar inside it would survive. Each call is a full
    // righe() run and therefore also renews the subjects and their marks.
    QStringList r;
    for (const QString& riga : righe(famiglia))
      if (riga.section(QLatin1Char('|'), 1, 1) == titolo) r << riga.section(QLatin1Char('|'), 2);
    return r;
  }
  // Returns an empty string when every expected row is present, otherwise a text with the missing
  // rows and the whole list, which the failed comparison prints. Extra rows and a different order
  // pass unnoticed; tests that care about those compare the lists directly.
  static QString mancanti(const QStringList& r, const QStringList& attese) {
    QStringList m;
    for (const QString& a : attese)
      if (!r.contains(a)) m << a;
    return m.isEmpty() ? QString() : QStringLiteral("missing:\n") + m.join(QLatin1Char('\n')) + QStringLiteral("\nin:\n") +
                                         r.join(QLatin1Char('\n'));
  }

  // Sixteen characters, which the Lazio checks spread over as many boxes by index.
  static inline const QString Cf = QStringLiteral("SRTBBR70C45F839K");
  qint64 id = 0;
  // The subjects of the latest filling, with the marks it left on them.
  SoggettiPratica soggetti;
};

// The residence of applicant 20 in capitals, followed by the same day that the DATA rows give as
// 15032021. Templates with one field for place and date receive this text; those with two get
// AOSTA and the digits.
const QString Luogo = QStringLiteral("AOSTA, li 15 marzo 2021");

// The national template whole: the office with its SUAP desk, the applicant who
// signs, the property and its buildings-register parcel.
TEST_P(RighePDC, NazionaleIntero) {
  // Compared as a whole, so order, count and repetitions matter. The rows show the conversions:
  // "Via Garibaldi 13/a" is split into VIA GARIBALDI and 13/A, the two phone numbers are joined
  // with " - ", the date loses its separators, and mail addresses keep their letter case while
  // names become capitals.
  const QStringList atteso{
      "COMUNE|TESTO_1|ROMA", "COMUNE|TESTO_172|ROMA", "COMUNE_INDIRIZZO|TESTO_7|VIA DEL CAMPIDOGLIO 1",
      "COMUNE_PEC|TESTO_8|protocollo@pec.roma.it", "COMUNE_UFFICIOTECNICOSUAP|CHECK_4|Yes",
      "TITOLARE_NOME|TESTO_9|SARTORI BARBARA", "TITOLARE_CF|TESTO_10|" + Cf, "TITOLARE_LDINAS|TESTO_11|NAPOLI",
      "TITOLARE_PDINAS|TESTO_12|NA", "TITOLARE_NAZDINAS|TESTO_13|ITALIA", "TITOLARE_DDINAS|TESTO_14|05031970",
      "TITOLARE_LDIRES|TESTO_15|AOSTA", "TITOLARE_PDIRES|TESTO_16|AO", "TITOLARE_NAZDIRES|TESTO_17|ITALIA",
      "TITOLARE_IDIRES|TESTO_18|VIA ALTA", "TITOLARE_NDIRES|TESTO_19|58", "TITOLARE_CAPDIRES|TESTO_20|11100",
      "TITOLARE_PEC|TESTO_21|b.sartori@example.com", "TITOLARE_TEL|TESTO_22|0165 297038 - 333 1234567",
      "TITOLARE_CELL|TESTO_23|333 1234567", "TITOLARE_QUALITA|TESTO_79|PROPRIETARIA", "DATA|TESTO_169|15032021",
      "LUOGO|TESTO_170|AOSTA", "IMMOBILE_INDIRIZZO_FULL|TESTO_82|VIA GARIBALDI", "IMMOBILE_INDIRIZZONUM|TESTO_83|13/A",
      "IMMOBILE_SCALA|TESTO_84|B", "IMMOBILE_PIANO|TESTO_85|2", "IMMOBILE_INT|TESTO_86|5", "IMMOBILE_CAP|TESTO_87|67051",
      "IMMOBILE_FOGLIO1|TESTO_90|12", "IMMOBILE_MAPPALE1|TESTO_91|345", "IMMOBILE_DESTINAZIONE1|TESTO_95|CIVILE ABITAZIONE",
      "IMMOBILE_SUB1|TESTO_92|6", "IMMOBILE_SEZIONE1|TESTO_93|A", "IMMOBILE_CF1|CHECK_88|Yes"};
  const QStringList r = righe(ITA);
  EXPECT_EQ(r, atteso) << r.join(QLatin1Char('\n')).toStdString();
  // The applicant was written in the template, so the mark is set and an annex need not repeat the
  // person.
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
  // Abruzzo's template gets nothing from this form, so the applicant waits for the annex.
  EXPECT_EQ(righe(ABR), QStringList());
  // The list was rebuilt by the Abruzzo run just above, so this 0 is that run's result and not
  // what the national one left.
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);
}

// The telling rows of each regional family.
TEST_P(RighePDC, FamiglieRegionali) {
  // Only the listed rows are required; a family may produce more of them, in any order.
  struct Caso {
    int famiglia;
    QStringList attese;
  };
  // Lazio has one box per character. The birth province NA becomes N and A, the fifth digit of
  // 11100 is 0, and the first digit of the property's 67051 is 6.
  QStringList lazio{"COMUNE|nomecomune|ROMA", "COMUNE|Titolare SUAPSUE di|ROMA", "COMUNE_UFFICIOTECNICOSUAP|Check Box1|Yes",
                    "COMUNE_INDIRIZZO|Indirizzo|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|PEC  Posta elettronica|protocollo@pec.roma.it",
                    "TITOLARE_NOME|nometitolare|SARTORI BARBARA", "TITOLARE_PDINAS1|pr1_1|N", "TITOLARE_PDINAS2|pr1_2|A",
                    "TITOLARE_CAPDIRES5|cap1_5|0", "LUOGO|dataeluogo|" + Luogo, "IMMOBILE_CF1|Check Box27|Yes",
                    "IMMOBILE_CAP1|cap3_1|6", "IMMOBILE_INDIRIZZONUM|n_5|13/A",
                    "DESCRIZIONESINTETICA|descrizionelavori|Ampliamento del piano terra"};
  // The marker %1 occurs twice, and the first arg() fills both: i = 0 gives "TITOLARE_CF1|cf1_1|S"
  // and i = 15 gives "TITOLARE_CF16|cf1_16|K".
  for (int i = 0; i < 16; ++i) lazio << QStringLiteral("TITOLARE_CF%1|cf1_%1|%2").arg(i + 1).arg(Cf[i]);
  const QString data = QStringLiteral("05031970");
  for (int i = 0; i < 8; ++i) lazio << QStringLiteral("TITOLARE_DDINAS%1|data1_%1|%2").arg(i + 1).arg(data[i]);
  // The families differ in form as well as in titles. Tuscany and Calabria want the birth date
  // with slashes, Campania and Umbria the eight digits alone; Calabria and Puglia tick with "Sì",
  // the others here with "Yes"; Umbria turns the intended use into a box.
  const Caso casi[] = {
      {LAZ, lazio},
      {TOS,
       {"COMUNE|TESTO_2|ROMA", "COMUNE|TESTO_350|ROMA", "COMUNE|TESTO_362|ROMA", "COMUNE|TESTO_360|COMUNE DI ROMA",
        "COMUNE_INDIRIZZO|TESTO_351|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_365|protocollo@pec.roma.it",
        "COMUNE_UFFICIOTECNICOSUAP|CHECK_4|Yes", "TITOLARE_DDINAS|TESTO_18|05/03/1970", "TITOLARE_CF|TESTO_14|" + Cf,
        "TITOLARE_QUALITA|TESTO_91|PROPRIETARIA", "LUOGO|TESTO_344|" + Luogo, "IMMOBILE_CF1|CHECK_130|Yes"}},
      {CAM,
       {"COMUNE|TESTO_1|ROMA", "COMUNE_INDIRIZZO|TESTO_7|VIA DEL CAMPIDOGLIO 1", "TITOLARE_DDINAS|TESTO_14|05031970",
        "DATA|TESTO_195|15032021", "LUOGO|TESTO_196|AOSTA", "IMMOBILE_CF1|CHECK_97|Yes"}},
      {CAL,
       {"COMUNE|Testo1|ROMA", "COMUNE_UFFICIOTECNICOSUAP|Check Box2|Sì", "COMUNE_INDIRIZZO|Testo4|VIA DEL CAMPIDOGLIO 1",
        "TITOLARE_COGNOME|Testo9|SARTORI", "TITOLARE_NOME|Testo10|BARBARA", "TITOLARE_DDINAS|Testo15|05/03/1970",
        "LUOGO|Testo441|" + Luogo, "IMMOBILE_CF1|Check Box395|Sì", "IMMOBILE_CAP|CAP|67051"}},
      {UMB,
       {"COMUNE|TESTO_2|ROMA", "COMUNE|TESTO_255|ROMA", "COMUNE_PEC|TESTO_257|protocollo@pec.roma.it",
        "TITOLARE_DDINAS|TESTO_13|05031970", "LUOGO|TESTO_253|" + Luogo, "DATA|TESTO_263|15032021",
        "IMMOBILE_CF1|CHECK_101|Yes", "IMMOBILE_DESTINAZIONE1|CHECK_112|Yes",
        "DESCRIZIONESINTETICA0|TESTO_128|Ampliamento del piano terra"}},
      {SIC,
       {"COMUNE|TESTO_4|ROMA", "PROVINCIA|TESTO_5|RM", "COMUNE_UFFICIOTECNICOSUAP|CHECK_7|Yes",
        "COMUNE_INDIRIZZO|TESTO_6|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_9|protocollo@pec.roma.it",
        "DATA|TESTO_254|15032021", "IMMOBILE_CF1|CHECK_71|Yes", "IMMOBILE_INDIRIZZO_FULL|TESTO_72|VIA GARIBALDI",
        "IMMOBILE_FOGLIO1|TESTO_78|12", "IMMOBILE_DESTINAZIONE1|TESTO_88|CIVILE ABITAZIONE",
        "DESCRIZIONESINTETICA0|TESTO_103|Ampliamento del piano terra"}},
      {PUG,
       {"COMUNE|Al Comune di|ROMA", "COMUNE_UFFICIOTECNICOSUAP|Casella di controllo1|Sì", "TITOLARE_COGNOME|1|SARTORI",
        "TITOLARE_CF|Testo3|" + Cf, "LUOGO|Testo131|" + Luogo, "IMMOBILE_FOGLIO|Testo39|12", "IMMOBILE_CAT|Testo42|A/2"}},
  };
  for (const Caso& k : casi) {
    const QStringList r = righe(k.famiglia);
    EXPECT_EQ(mancanti(r, k.attese), QString()) << CodiciFamiglia()[std::size_t(k.famiglia)].toStdString();
  }
  // Sicily's second-parcel fields only with a second parcel.
  EXPECT_TRUE(righe(SIC).filter(QRegularExpression(QStringLiteral("\\|TESTO_8[345]\\|"))).isEmpty());
  // The bars in the pattern keep the match on whole titles, 83 to 85. Adding this parcel is the
  // only change between the empty result above and the three rows expected below.
  immobile(2, "CT", "", "13", "346", "7");
  EXPECT_EQ(righe(SIC).filter(QRegularExpression(QStringLiteral("\\|TESTO_8[345]\\|"))),
            (QStringList{"IMMOBILE_FOGLIO2|TESTO_83|13", "IMMOBILE_MAPPALE2|TESTO_84|346", "IMMOBILE_SUB2|TESTO_85|7"}));
}

TEST_P(RighePDC, UfficioEVeneto) {
  // Veneto "TESTO_307": the municipality, then "Comune di" and it, office recorded or not.
  EXPECT_EQ(valori(VEN, QStringLiteral("TESTO_307")), (QStringList{"ROMA", "COMUNE DI ROMA"}));
  // SetUp left the SUAP flag on, so from here both desks are active, and the office's municipality
  // is empty. The municipality of the property takes its place in the rows that follow.
  impostaPratica({{"UFFICIOTECNICOCOMUNE", ""}, {"UFFICIOTECNICOSUE", true}});
  EXPECT_EQ(valori(VEN, QStringLiteral("TESTO_307")), (QStringList{"AVEZZANO", "COMUNE DI AVEZZANO"}));
  // The province follows the municipality: RM is still recorded for the office, yet the property's
  // AQ is written once the office has no municipality.
  EXPECT_EQ(valori(SIC, QStringLiteral("TESTO_5")), QStringList{"AQ"});
  EXPECT_EQ(valori(ITA, QStringLiteral("TESTO_172")), QStringList{"AVEZZANO"});
  // Both desks: both boxes, Lazio's two address blocks, the same address twice elsewhere.
  const QStringList laz = righe(LAZ);
  EXPECT_EQ(mancanti(laz, {"COMUNE_UFFICIOTECNICOSUAP|Check Box1|Yes", "COMUNE_UFFICIOTECNICOSUE|Check Box2|Yes",
                           "COMUNE_INDIRIZZO|Indirizzo|VIA DEL CAMPIDOGLIO 1", "COMUNE_INDIRIZZO|Indirizzo_2|VIA DEL CAMPIDOGLIO 1",
                           "COMUNE_PEC|PEC  Posta elettronica_2|protocollo@pec.roma.it"}),
            QString());
  // Calabria has a single address field, so the rows of the two desks fall on the same title. The
  // last one shows, and since both carry the same text nothing is lost.
  EXPECT_EQ(valori(CAL, QStringLiteral("Testo4")), (QStringList{"VIA DEL CAMPIDOGLIO 1", "VIA DEL CAMPIDOGLIO 1"}));
  EXPECT_EQ(valori(PUG, QStringLiteral("Casella di controllo2")), QStringList{"Sì"});
}

TEST_P(RighePDC, Richiedenti) {
  // A second applicant who signs is the principal; the first waits for the annex.
  persona(25, {{"COGNOME-RAGSOC", "Bianchi"}, {"NOME", "Ugo"}, {"CODFIS", "BNCGUO50A01A326X"}, {"LDIRES", "Pescara"}});
  // This clears the signature of every party of the practice, so it has to run before the second
  // applicant is added, or that one would lose it too.
  esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDPRATICA = ?"), {false, id});
  parteCon(25, 2, "comproprietario", true);
  EXPECT_EQ(valori(ITA, QStringLiteral("TESTO_10")), QStringList{"BNCGUO50A01A326X"});
  EXPECT_EQ(soggetti.perCodice(25)->stampato, 1);
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);
  EXPECT_EQ(valori(FVG, QStringLiteral("Casella di controllo 4")), QStringList{"Yes"});
  // Only the capital C differs from the value that ticked the box, so the comparison must be
  // case-sensitive.
  esegui(QStringLiteral("UPDATE PARTI SET QUALITA = 'Comproprietario' WHERE IDSOGGETTO = 25"));
  EXPECT_EQ(valori(FVG, QStringLiteral("Casella di controllo 4")), QStringList());  // the capital initial
  // Removes both persons, leaving the company added next as the only applicant.
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});

  // A company without a representative, with no tax code: its own rows only.
  persona(30, {{"COGNOME-RAGSOC", "Costruzioni Spa"}, {"PIVA", "09876543210"}, {"TRIBUNALE", "chieti"},
               {"REGIMP", "CH12345678"}, {"ISEDELEG", "Viale Europa"}, {"NCIVICOSEDELEG", "7"}, {"LSEDELEG", "Chieti"},
               {"PSEDELEG", "CH"}, {"CAPSEDELEG", "66100"}, {"TELUFF1", "0871 1"}, {"EMAIL1", "info@costruzioni.it"}}, "SRL");
  parteCon(30, 1, "proprietaria", true);
  QStringList ita = righe(ITA);
  // This looks for the tax-code row of the person block. Without a representative there is no
  // person to describe, so that row must be absent altogether, not present with an empty value.
  EXPECT_TRUE(ita.filter(QStringLiteral("TITOLARE_CF|")).isEmpty());
  // With no PEC on the company the PEC row takes EMAIL1, and the place of signature is the town of
  // the seat, CHIETI.
  EXPECT_EQ(mancanti(ita, {"TITOLARE_DITTA_QUALITA|TESTO_24|LEGALE RAPPRESENTANTE", "TITOLARE_DITTA_RAGIONE|TESTO_25|COSTRUZIONI SPA",
                           "TITOLARE_DITTA_PIVA|TESTO_27|09876543210", "TITOLARE_DITTA_CCIAAPROV|TESTO_29|CH",
                           "TITOLARE_DITTA_ISEDELEG|TESTO_34|VIALE EUROPA", "TITOLARE_DITTA_TELFISSO|TESTO_38|0871 1",
                           "TITOLARE_DITTA_PEC|TESTO_37|info@costruzioni.it", "DATA|TESTO_169|15032021", "LUOGO|TESTO_170|CHIETI"}),
            QString());
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 1);
  EXPECT_EQ(valori(MAR, QStringLiteral("TESTO_25")), QStringList{"09876543210"});  // the VAT number for the missing tax code
  const QStringList laz = righe(LAZ);
  // The boxes for the company's tax code get no rows at all when there is none; the VAT number has
  // its own field.
  EXPECT_TRUE(laz.filter(QStringLiteral("|cf2_")).isEmpty());
  EXPECT_EQ(laz.filter(QStringLiteral("|num1_")).size(), 7);
  EXPECT_EQ(mancanti(laz, {"TITOLARE_DITTA_CCIAAPROV1|pr3_1|C", "TITOLARE_DITTA_CCIAAPROV2|pr3_2|H",
                           "TITOLARE_DITTA_CAPSEDELEG5|cap2_5|0", "TITOLARE_DITTA_PIVA|p IVA|09876543210"}),
            QString());
  // The seat: in Calabria and Sicily one text, which prevails; three fields in Friuli; the number alone in Sicily.
  EXPECT_EQ(valori(CAL, QStringLiteral("Testo34")), (QStringList{"VIALE EUROPA", "VIALE EUROPA N.7"}));
  EXPECT_EQ(valori(SIC, QStringLiteral("TESTO_38")), QStringList{"7"});
  // Friuli keeps the kind of street, its name and the number apart, so "Viale Europa" is cut after
  // its first word into VIALE and EUROPA.
  EXPECT_EQ(mancanti(righe(FVG), {"TITOLARE_DITTA_ISEDELEG|Campo di testo 1_30|VIALE", "TITOLARE_DITTA_ISEDELEG|Campo di testo 1_28|EUROPA",
                                  "TITOLARE_DITTA_ISEDELEG|Campo di testo 1_29|7",
                                  "TITOLARE_DITTA_PEC|Campo di testo 1_34|info@costruzioni.it"}),
            QString());

  // With its representative: the person block, without signature, then the company's; the representative unmarked.
  persona(31, {{"COGNOME-RAGSOC", "Gialli"}, {"NOME", "Pia"}, {"CODFIS", "GLLPIA60A41A326Y"}, {"LDIRES", "Pescara"},
               {"PEC", "pia@pec.it"}, {"EMAIL1", "pia@example.com"}});
  // The representative gets no PARTI row and is reached only through IDLEGALE. The company also
  // gets a PEC here, which separates it from the ordinary mail in the Friuli checks below.
  esegui(QStringLiteral("UPDATE SOGGETTI SET IDLEGALE = 31, PEC = 'costruzioni@pec.it' WHERE CODICE = 30"));
  ita = righe(ITA);
  EXPECT_EQ(ita.filter(QStringLiteral("|TESTO_9|")), QStringList{"TITOLARE_NOME|TESTO_9|GIALLI PIA"});
  // Exactly one place row, with the company's town. A signature in the representative's block
  // would add a second one with PESCARA, the town where that person lives.
  EXPECT_EQ(ita.filter(QStringLiteral("LUOGO|")), QStringList{"LUOGO|TESTO_170|CHIETI"});
  // The representative is written only as part of the company, and just the applicant itself is
  // marked.
  EXPECT_EQ(soggetti.perCodice(31)->stampato, 0);
  // Friuli: the company's PEC and its ordinary mail in their own fields.
  EXPECT_EQ(valori(FVG, QStringLiteral("Campo di testo 1_31")), QStringList{"costruzioni@pec.it"});
  EXPECT_EQ(valori(FVG, QStringLiteral("Campo di testo 1_34")), QStringList{"info@costruzioni.it"});
}

TEST_P(RighePDC, NascitaAllEsteroEPostaInFriuli) {
  struct Caso {
    const char* pdinas;
    const char* codfis;
    QStringList nazione;
  };
  // Characters 12 to 15 of a 16-character Italian tax code identify the place of birth; Z133
  // stands there for Switzerland. All three cases have "Ginevra" as the typed place, so SVIZZERA
  // can come only from the code and GINEVRA only from the fallback.
  const Caso casi[] = {
      {"EE", "MRARSS80A01Z133K", {"SVIZZERA"}},  // the state's code in COMUNI
      {"", "MRARSS80A01Z133K", {}},              // no province: no row
      {"EE", "01234567890", {"GINEVRA"}},        // an 11-character code: the typed place
  };
  for (const Caso& k : casi) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET PDINAS = ?, CODFIS = ?, LDINAS = 'Ginevra' WHERE CODICE = 20"),
           {QString::fromLatin1(k.pdinas), QString::fromLatin1(k.codfis)});
    // For the case without a province the expected list is empty, which means no row at all; a row
    // with an empty value would fail.
    EXPECT_EQ(valori(ITA, QStringLiteral("TESTO_13")), k.nazione) << k.codfis;
  }
  // The 11-character code fills 11 Lazio boxes.
  EXPECT_EQ(righe(LAZ).filter(QStringLiteral("|cf1_")).size(), 11);
  // Without a PEC: the certified-mail field of Friuli stays empty, the ordinary mail has its own.
  const QStringList fvg = righe(FVG);
  // Two rows reach this field: the common one, which falls back to the ordinary mail, then an
  // empty one. The second has to come last, since the last row is the one that shows.
  EXPECT_EQ(valori(FVG, QStringLiteral("Campo di testo 1_12")), (QStringList{"b.sartori@example.com", ""}));
  EXPECT_EQ(mancanti(fvg, {"TITOLARE_COGNOME|Campo di testo 1|SARTORI", "TITOLARE_EMAIL|Campo di testo 1_13|b.sartori@example.com",
                           "TITOLARE_DDINAS|Campo data 1|05031970", "TITOLARE_QUALITA|Casella di controllo 4|Yes"}),
            QString());
  // No date of birth: no date rows anywhere, the boxes included.
  esegui(QStringLiteral("UPDATE SOGGETTI SET DDINAS = NULL WHERE CODICE = 20"));
  // The key fragment matches the single date row as well as the numbered ones of the boxes.
  EXPECT_TRUE(righe(LAZ).filter(QStringLiteral("DDINAS")).isEmpty());
}

TEST_P(RighePDC, SecondoRichiedenteInFriuli) {
  // With room for two applicants, the second takes the Friuli titles of the second slot.
  persona(25, {{"COGNOME-RAGSOC", "Bianchi"}, {"NOME", "Ugo"}, {"CODFIS", "BNCGUO50A01A326X"}});
  parteCon(25, 2, "comproprietario", false);
  // The context is built by hand because righe() fixes the room for applicants at one.
  db::Table pratiche, immobili;
  apri(pratiche, "PRATICHE");
  ASSERT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
  ASSERT_TRUE(CreaSoggettiPratica(pratiche, soggetti));
  Campi campi;
  ContestoModello c;
  c.pratiche = &pratiche;
  c.campi = &campi;
  c.soggetti = &soggetti;
  c.famiglia = FVG;
  c.regione = QStringLiteral("FVG");
  // Room for two applicants; the other counts equal those righe() uses for Friuli.
  c.conteggi = {2, 1, 1, 0};
  CompilaModelloPDC(c);
  QStringList fvg;
  // Rows are picked by value and their titles collected, so the check shows in which fields the
  // second person's surname and name arrive, whatever the keys.
  for (const RigaCampi& x : campi.righe())
    if (x.valore == QLatin1String("BIANCHI") || x.valore == QLatin1String("UGO")) fvg << x.titoli[FVG];
  EXPECT_EQ(fvg, (QStringList{"Campo di testo 1_87", "Campo di testo 1_88"}));
  // The second applicant does not sign but is written in the template, and so is marked as
  // printed.
  EXPECT_EQ(soggetti.perCodice(25)->stampato, 1);
}

TEST_P(RighePDC, ParticelleEDescrizione) {
  // Seven Apulian parcels: five written, each in its register's columns; the first has no category on the land register.
  esegui(QStringLiteral("DELETE FROM IMMOBILI WHERE IDPRATICA = ?"), {id});
  immobile(1, "CT", "", "1", "11", "");
  immobile(2, "CF", "", "2", "22", "1", "C/6");
  // A parcel with no register recorded. The expected rows treat it like the land-register parcel
  // 5: sheet, number and sub, but no category.
  immobile(3, "", "", "3", "33", "");
  immobile(4, "CF", "", "4", "44", "2", "A/3");
  immobile(5, "CT", "", "5", "55", "");
  immobile(6, "CF", "", "6", "66", "3");
  immobile(7, "CF", "", "7", "77", "4");
  const QStringList pug = righe(PUG).filter(QRegularExpression(QStringLiteral("^IMMOBILE_(FOGLIO|MAPPALE|SUB|CAT)")));
  // Parcels 6 and 7 leave no trace. The first parcel's keys carry no number, an empty sub still
  // produces its row, and a category row exists only for parcels 2 and 4, although the
  // land-register ones have "A/2" in the archive.
  EXPECT_EQ(pug, (QStringList{"IMMOBILE_FOGLIO|Testo43|1", "IMMOBILE_MAPPALE|Testo44|11", "IMMOBILE_SUB|sub|",
                              "IMMOBILE_FOGLIO2|Testo46|2", "IMMOBILE_MAPPALE2|Testo47|22", "IMMOBILE_SUB2|Testo48|1",
                              "IMMOBILE_CAT2|Testo49|C/6", "IMMOBILE_FOGLIO3|Testo57|3", "IMMOBILE_MAPPALE3|undefined_6|33",
                              "IMMOBILE_SUB3|Testo58|", "IMMOBILE_FOGLIO4|Testo60|4", "IMMOBILE_MAPPALE4|Testo61|44",
                              "IMMOBILE_SUB4|Testo62|2", "IMMOBILE_CAT4|Testo63|A/3", "IMMOBILE_FOGLIO5|Testo72|5",
                              "IMMOBILE_MAPPALE5|undefined_7|55", "IMMOBILE_SUB5|Testo73|"}))
      << pug.join(QLatin1Char('\n')).toStdString();
  // A use differing by a capital initial ticks no Umbrian box; the land register's box.
  impostaPratica({{"DESTINAZIONEIMMOBILE", "Civile abitazione"}});
  const QStringList umb = righe(UMB);
  EXPECT_TRUE(umb.filter(QStringLiteral("CHECK_112")).isEmpty());
  EXPECT_TRUE(umb.contains(QStringLiteral("IMMOBILE_CT1|CHECK_107|Yes")));
  // No parcel at all: empty values and the land register.
  esegui(QStringLiteral("DELETE FROM IMMOBILI WHERE IDPRATICA = ?"), {id});
  EXPECT_EQ(mancanti(righe(ITA), {"IMMOBILE_FOGLIO1|TESTO_90|", "IMMOBILE_CT1|CHECK_89|Yes"}), QString());

  // Twelve short lines: ten in Marche and Sicily, eight in Veneto, five in Umbria, whole in Lazio and Friuli.
  QStringList linee;
  for (int i = 1; i <= 12; ++i) linee << QStringLiteral("riga %1").arg(i);
  impostaPratica({{"DESCRIZIONEESTESA", linee.join(QStringLiteral("\r\n"))}});
  // The number is how many description rows the family gets. Surplus lines are dropped and not
  // gathered in the last field, so for Umbria the fifth row must end in exactly "|riga 5".
  for (const auto& [famiglia, n] : {std::pair{MAR, 10}, std::pair{SIC, 10}, std::pair{VEN, 8}, std::pair{UMB, 5}}) {
    const QStringList d = righe(famiglia).filter(QStringLiteral("DESCRIZIONESINTETICA"));
    // This must stop the test on a mismatch, because last() on an empty list is not allowed.
    ASSERT_EQ(d.size(), n) << famiglia;
    EXPECT_TRUE(d.last().endsWith(QStringLiteral("|riga %1").arg(n)));
  }
  EXPECT_EQ(righe(MAR).filter(QStringLiteral("DESCRIZIONESINTETICA")).first(), QStringLiteral("DESCRIZIONESINTETICA0|TESTO_78|riga 1"));
  // Friuli and Lazio have one field for the description and receive the text unchanged, line
  // breaks included.
  EXPECT_EQ(valori(FVG, QStringLiteral("Campo di testo 2")), QStringList{linee.join(QStringLiteral("\r\n"))});
  EXPECT_EQ(valori(LAZ, QStringLiteral("descrizionelavori")), QStringList{linee.join(QStringLiteral("\r\n"))});
  // One line of 200 characters: wrapped at blanks over three fields.
  const QString parola = QStringLiteral("abcdefghi");  // 9 letters and a blank: 20 words make 199 characters
  QStringList parole;
  for (int i = 0; i < 20; ++i) parole << parola;
  // Twenty words of 9 letters and 19 blanks make 199 characters; the added letter makes 200 and
  // marks the end of the text, so a lost tail would show in the last field.
  const QString lunga = parole.join(QLatin1Char(' ')) + QStringLiteral("z");
  ASSERT_EQ(lunga.size(), 200);
  impostaPratica({{"DESCRIZIONEESTESA", lunga}});
  const QStringList d = righe(MAR).filter(QStringLiteral("DESCRIZIONESINTETICA"));
  ASSERT_EQ(d.size(), 3) << d.join(QLatin1Char('\n')).toStdString();
  // 9 x 9 + 8 = 89. A tenth word would bring the field to 99, so the wrap has to fall between
  // these two lengths. Two fields take 18 words and leave two for the third.
  EXPECT_EQ(d[0].section(QLatin1Char('|'), 2).size(), 89);  // nine words and their eight blanks
  EXPECT_EQ(d[2].section(QLatin1Char('|'), 2), QStringLiteral("abcdefghi abcdefghiz"));
}

TEST_P(RighePDC, ProfessionistiInFriuli) {
  // Born abroad, with an office but no residence, and with the professional body written as one
  // sentence. The expected rows below depend on each of these gaps and forms.
  persona(40, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"CODFIS", "RSSMRA70E02Z133X"}, {"LDINAS", "Ginevra"},
               {"PDINAS", "EE"}, {"DDINAS", QDate(1970, 5, 2)}, {"LSEDELEG", "Udine"}, {"ISEDELEG", "Via Roma"},
               {"NCIVICOSEDELEG", "3"}, {"ALBO", "Collegio dei Geometri della Provincia di Udine"}, {"NUMEROALBO", "77"},
               {"TELUFF1", "0432 1"}, {"EMAIL1", "rossi@example.com"}});
  persona(41, {{"COGNOME-RAGSOC", "Collaudi"}, {"NOME", "Carla"}});
  persona(42, {{"COGNOME-RAGSOC", "Terra"}, {"NOME", "Gino"}});
  persona(43, {{"COGNOME-RAGSOC", "Strutture"}, {"NOME", "Ada"}});
  // Role 6 alone writes nothing.
  impostaPratica({{"DLSTRUTTURALE", "43"}});
  EXPECT_TRUE(righe(FVG).filter(QRegularExpression(QStringLiteral("^(DIR_|PROG_|ALTRI_)"))).isEmpty());
  // Subject 40 is both designer and director of works. Subject 43 is still recorded from the step
  // above and must go on adding nothing to the exact list that follows.
  impostaPratica({{"PROGETTISTAARCHITETTONICO", "40"}, {"DLARCHITETTONICO", "40"}, {"COLLAUDATORE", "41"}, {"GEOLOGO", "42"}});
  // The pattern has PROG without the underscore, unlike the one above, so that it also catches
  // PROGETTISTADIRETTORE.
  const QStringList r = righe(FVG).filter(QRegularExpression(QStringLiteral("^(DIR_|PROG|ALTRI_)")));
  const auto f = [](int n) { return QStringLiteral("Campo di testo 1_%1").arg(n); };
  QStringList atteso{"DIR_OPERE_ARCH_CHECK|Controllo4_28|Yes", "DIR_OPERE_ARCH_NOMINATIVO|" + f(44) + "|ROSSI MARIO",
                     "ALTRI_TEC_CHECK|Controllo4_30|Yes", "ALTRI_TEC_INCARICO|" + f(47) + "|FASE DI COLLAUDO",
                     "ALTRI_TEC_NOMINATIVO|" + f(46) + "|COLLAUDI CARLA"};
  atteso << "PROGETTISTADIRETTORE|Controllo4_26|Sì";  // the designer also directs the works
  // A number of 0 stands for the date field, whose title has another form. Missing data gives rows
  // with empty values, as for the residence. The sentence of the professional body is taken apart
  // into GEOMETRI and UDINE, and the birth state comes from the tax code, SVIZZERA for Z133.
  for (const auto& [k, n, v] : std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"COGNOME", 48, "ROSSI"}, {"NOME", 49, "MARIO"}, {"CODFIS", 50, "RSSMRA70E02Z133X"}, {"LUOGONASCITA", 51, "GINEVRA"},
           {"PROVNASCITA", 52, "EE"}, {"NAZIONENASCITA", 53, "SVIZZERA"}, {"DATANASCITA", 0, "02/05/1970"},
           {"LUOGORESIDENZA", 54, ""}, {"PROVRESIDENZA", 55, ""}, {"NAZIONERESIDENZA", 56, ""}, {"INDIRIZZORESIDENZA", 57, ""},
           {"CIVICORESIDENZA", 58, ""}, {"CAPRESIDENZA", 59, ""}, {"LUOGOSTUDIO", 67, "UDINE"}, {"PROVSTUDIO", 64, ""},
           {"NAZIONESTUDIO", 65, "ITALIA"}, {"INDIRIZZOSTUDIO", 66, "VIA ROMA"}, {"CIVICOSTUDIO", 72, "3"},
           {"CAPSTUDIO", 68, ""}, {"ORDINE", 71, "GEOMETRI"}, {"PROVORDINE", 70, "UDINE"}, {"NUMORDINE", 69, "77"},
           {"TELEFONO", 61, "0432 1"}, {"CELLULARE", 63, ""}, {"EMAIL", 60, "rossi@example.com"}})
    atteso << QStringLiteral("PROG_OPERE_ARCH_%1|%2|%3").arg(QLatin1String(k), n ? f(n) : QStringLiteral("Campo data 1_6"), QLatin1String(v));
  EXPECT_EQ(r, atteso) << r.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(soggetti.primoDelRuolo(3)->stampato, 1);
  EXPECT_EQ(soggetti.primoDelRuolo(12)->stampato, 0);  // the summary marks nobody
  // With a PEC the ordinary mail has its second field; outside Friuli nothing and no mark.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PEC = 'rossi@pec.it' WHERE CODICE = 40"));
  // The field that held the ordinary mail in the list above now takes the PEC, and the ordinary
  // mail moves to field 62.
  EXPECT_EQ(valori(FVG, f(60)), QStringList{"rossi@pec.it"});
  EXPECT_EQ(valori(FVG, f(62)), QStringList{"rossi@example.com"});
  EXPECT_TRUE(righe(TOS).filter(QStringLiteral("PROG_OPERE")).isEmpty());
  // Tuscany wrote nothing about the designer in this form, so the subject stays unmarked and still
  // available to an annex.
  EXPECT_EQ(soggetti.primoDelRuolo(3)->stampato, 0);
}

// The technical report: the kind's box in Emilia-Romagna only, the designer even when
// an annex has marked everyone, the office, the Lazio boxes and the description.
TEST_P(RighePDC, RelazioneTecnica) {
  // Each kind must tick its own box and no other, so the Emilia-Romagna rows are compared as a
  // complete list; the national template gets no such row.
  for (const auto& [tipo, casella] : {std::pair{"SCIA", "Casella di controllo2"}, std::pair{"PDC", "Casella di controllo8"},
                                      std::pair{"CILA", "Casella di controllo1"}}) {
    const QStringList emr = relazione(EMR, QLatin1String(tipo)).filter(QStringLiteral("TIPO_DOCUMENTO"));
    EXPECT_EQ(emr, QStringList{QStringLiteral("TIPO_DOCUMENTO|%1|Sì").arg(QLatin1String(casella))});
    EXPECT_TRUE(relazione(ITA, QLatin1String(tipo)).filter(QStringLiteral("TIPO_DOCUMENTO")).isEmpty());
  }
  // No designer: neither particulars nor place and date.
  EXPECT_TRUE(relazione(TOS, QStringLiteral("PDC")).filter(QRegularExpression(QStringLiteral("^(PROG_|LUOGO)"))).isEmpty());
  // Residence in Prato and office in Firenze show which town a family uses for the place of
  // signature: Tuscany and Emilia-Romagna the office, the national template the residence. The
  // office's province is EE, so its state is filled from the typed town, FIRENZE.
  persona(40, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"CODFIS", "RSSMRA70E02H501X"}, {"LDINAS", "Roma"}, {"PDINAS", "RM"},
               {"DDINAS", QDate(1970, 5, 2)}, {"LDIRES", "Prato"}, {"LSEDELEG", "Firenze"}, {"PSEDELEG", "EE"},
               {"CAPSEDELEG", "50100"}, {"ALBO", "Ordine degli Architetti della Provincia di Firenze"}, {"NUMEROALBO", "1234"},
               {"PEC", "Rossi@Pec.it"}});
  impostaPratica({{"PROGETTISTAARCHITETTONICO", "40"}, {"UFFICIOTECNICOSUE", true}});
  // Runs with all subjects already marked as printed; the designer's rows must still be complete.
  const QStringList tos = relazione(TOS, QStringLiteral("PDC"), nullptr, true);
  EXPECT_EQ(mancanti(tos, {"PROG_OPERE_ARCH_NOMINATIVO|TESTO_1|ROSSI MARIO", "PROG_OPERE_ARCH_DATANASCITA|TESTO_6|02/05/1970",
                           "PROG_OPERE_ARCH_NAZIONESTUDIO|TESTO_15|FIRENZE", "PROG_OPERE_ARCH_ORDINE|TESTO_19|ARCHITETTI",
                           "PROG_OPERE_ARCH_PROVORDINE|TESTO_20|FIRENZE", "PROG_OPERE_ARCH_PEC|TESTO_25|Rossi@Pec.it",
                           "LUOGO|TESTO_411|FIRENZE, li 15 marzo 2021", "COMUNE|TESTO_412|ROMA", "COMUNE|TESTO_415|COMUNE DI ROMA",
                           "COMUNE_INDIRIZZO|TESTO_413|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_418|protocollo@pec.roma.it",
                           "DESCRIZIONELAVORI0|TESTO_57|Ampliamento del piano terra"}),
            QString());
  QStringList laz = relazione(LAZ, QStringLiteral("PDC"));
  EXPECT_EQ(laz.filter(QStringLiteral("|cf19_")).size(), 16);
  // The birth date 02051970 begins and ends with 0, and the fourth digit of the register number
  // 1234 is 4.
  EXPECT_EQ(mancanti(laz, {"PROG_OPERE_ARCH_DATANASCITA1|data27_1|0", "PROG_OPERE_ARCH_DATANASCITA8|data27_8|0",
                           "PROG_OPERE_ARCH_NUMORDINE4|num12_4|4", "COMUNE|Titolare SUAPSUE di_2|ROMA",
                           "DESCRIZIONESINTETICA|e che consistono in 1|Ampliamento del piano terra"}),
            QString());
  // Both desks in Emilia-Romagna: both boxes, the office rows twice; the place and date of the designer.
  const QStringList emr = relazione(EMR, QStringLiteral("PDC"));
  // One row per active desk reaches this title, so two rows prove that the office block ran for
  // both.
  EXPECT_EQ(emr.filter(QStringLiteral("|Testo34|")).size(), 2);
  EXPECT_EQ(mancanti(emr, {"COMUNE_UFFICIOTECNICOSUAP|Casella di controllo36w|Sì", "COMUNE_UFFICIOTECNICOSUE|Casella di controllo39w|Sì",
                           "COMUNE|Testo29|ROMA", "PROG_OPERE_ARCH_CODFIS|Testo8w|RSSMRA70E02H501X", "LUOGO|Testo325|FIRENZE, li 15 marzo 2021"}),
            QString());
  EXPECT_EQ(mancanti(relazione(ITA, QStringLiteral("PDC")), {"DATA|TESTO_224|15032021", "LUOGO|TESTO_225|PRATO", "COMUNE|TESTO_227|ROMA"}),
            QString());

  // Five lines: the national template reports the cut text, Lazio takes it whole.
  impostaPratica({{"DESCRIZIONEESTESA", "uno\r\ndue\r\ntre\r\nquattro\r\ncinque"}});
  // Holds the test templates and the filled files of both families and removes them when the test
  // ends.
  QTemporaryDir cartella;
  for (const auto& [famiglia, campo, tagliato] : {std::tuple{ITA, "TESTO_26", true}, std::tuple{LAZ, "e che consistono in 1", false}}) {
    const QString modello = cartella.filePath(QStringLiteral("Asseverazione%1.pdf").arg(famiglia));
    // The template contains only the description field, so whatever is reported as cut concerns
    // that text.
    ASSERT_TRUE(testsupport::scriviModelloProva(modello, {{QLatin1String(campo)}}));
    Campi campi;
    relazione(famiglia, QStringLiteral("PDC"), &campi);
    EsitoModello esito;
    // From here the rows go through the real filling of a PDF, because a cut text is known only
    // when the value meets the template. The column tells it which family's titles to use.
    ASSERT_TRUE(CompilaModelloMUE(campi, modello, QStringLiteral("PDC"), QStringLiteral("Relazione%1").arg(famiglia),
                                  ColonnaFamiglia(famiglia), {}, cartella.path(), esito))
        << esito.errore.toStdString();
    // Two views of the same fact: the list of cut fields is empty exactly when the text fits, and
    // the message for the user mentions the cut exactly when it does not.
    EXPECT_EQ(esito.troncati.isEmpty(), !tagliato) << famiglia;
    EXPECT_EQ(TestoCampiNonTrovati(esito).contains(QStringLiteral("Testi non riportati per intero")), tagliato) << famiglia;
  }
}

// The CIL applicant blocks: the Emilia-Romagna slot titles, the Campania and Lazio
// boxes, the ownership boxes by the capacity's beginning, the company's rows.
TEST_P(RighePDC, RichiedentiCIL) {
  db::Table pratiche;
  apri(pratiche, "PRATICHE");
  ASSERT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
  ASSERT_TRUE(CreaSoggettiPratica(pratiche, soggetti));
  // A copy, so the changes of capacity, tax code and seat made below touch neither the fixture's
  // list nor the archive.
  SoggettoPratica s = *soggetti.perCodice(20);
  // Hides the fixture's righe() and calls the applicant blocks directly, without a practice or a
  // whole form. It returns "title|value" without the key and drops only empty titles, so a title
  // of "?" passes. The capacity is replaced at each call; other changes to the copy last until the
  // end of the test.
  const auto righe = [&](int famiglia, bool ditta, const char* qualita, bool firma = true, int slot = 1) {
    s.qualita = QString::fromUtf8(qualita);
    Campi campi;
    if (ditta) {
      CompilaTitolareDitta(campi, s, firma, slot);
    } else {
      CompilaTitolarePersona(campi, s, firma, slot);
    }
    QStringList r;
    for (const RigaCampi& x : campi.righe())
      if (const QString& t = x.titoli[std::size_t(famiglia)]; !t.isEmpty()) r << t + QLatin1Char('|') + x.valore;
    return r;
  };
  EXPECT_EQ(RigheMancanti(), QStringList());
  // Campania: the date's digits in "Text84" to "Text91", the tax code from "Text32", the province split.
  QStringList cam = righe(CAM, false, "proprietaria");
  QStringList data;
  for (int n = 84; n <= 91; ++n) data << QStringLiteral("Text%1").arg(n);
  QStringList cifre;
  // Keeps the rows of the eight date boxes in the order written, so the joined text checks both
  // the digits of 05031970 and their sequence.
  for (const QString& r : cam)
    if (data.contains(r.section(QLatin1Char('|'), 0, 0))) cifre << r;
  EXPECT_EQ(cifre.join(QLatin1Char(',')), QStringLiteral("Text84|0,Text85|5,Text86|0,Text87|3,Text88|1,Text89|9,Text90|7,Text91|0"));
  // The tax code has one box per character: the first is Text32 and the sixteenth, 32 + 15, is
  // Text47.
  EXPECT_EQ(mancanti(cam, {"Text32|S", "Text47|K", "Text80|N", "Text9|A", "Text92|1", "Text11|AOSTA, li 15 marzo 2021",
                           "di avere titolo alla presentazione di questa pratica edilizia in quanto|PROPRIETARIA"}),
            QString());
  EXPECT_TRUE(cam.filter(QStringLiteral("Check Box")).isEmpty()) << "the owner has no Campania box in the person block";
  // Emilia-Romagna slot 1: every field named, the owner box.
  QStringList emr = righe(EMR, false, "proprietaria");
  EXPECT_EQ(mancanti(emr, {"Testo12044|SARTORI", "Testo121cfd|" + Cf, "Testo128c|05/03/1970", "Casella di controllo1|Sì"}), QString());
  // The ownership by the capacity's beginning, letter case included, person and company.
  struct Caso {
    const char* qualita;
    bool ditta;
    QStringList emr, cam;
  };
  // The match is on the beginning of the word in small letters. Anything else, "Proprietario"
  // included, goes to the third box with the capacity written out beside it. Campania differs
  // between the blocks: a co-owner ticks Check Box3 only as a person, an owner only as a company.
  const Caso casi[] = {
      {"comproprietario", false, {"Casella di controllo2|Sì"}, {"Check Box3|Sì"}},
      {"comproprietario", true, {"Casella di controllo2|Sì"}, {}},
      {"proprietaria", true, {"Casella di controllo1|Sì"}, {"Check Box3|Sì"}},
      {"usufruttuario", false, {"Casella di controllo3|Sì", "Testo19|USUFRUTTUARIO"}, {"Check Box4|Sì"}},
      {"Proprietario", false, {"Casella di controllo3|Sì", "Testo19|PROPRIETARIO"}, {"Check Box4|Sì"}},
  };
  for (const Caso& k : casi) {
    // The escaped bar after Testo19 keeps longer titles with the same beginning out of the
    // comparison.
    EXPECT_EQ(righe(EMR, k.ditta, k.qualita).filter(QRegularExpression(QStringLiteral("^(Casella|Testo19\\|)"))), k.emr) << k.qualita << k.ditta;
    EXPECT_EQ(righe(CAM, k.ditta, k.qualita).filter(QStringLiteral("Check Box")), k.cam) << k.qualita << k.ditta;
  }
  // Further slots: their own Emilia-Romagna titles, no ownership fields.
  EXPECT_EQ(righe(EMR, false, "proprietaria", false, 2).mid(0, 3),
            (QStringList{"Testo120201|SARTORI", "Testo120nome24|BARBARA", "Testo1212fg|" + Cf}));
  // The third slot has no named field in Emilia-Romagna for the surname: its title is "?", yet the
  // row is still produced.
  EXPECT_EQ(righe(EMR, false, "proprietaria", false, 3).mid(0, 1), QStringList{"?|SARTORI"});
  EXPECT_TRUE(righe(EMR, true, "proprietaria", true, 2).filter(QStringLiteral("Casella")).isEmpty());
  // A company without a tax code: its VAT number in Tuscany's tax-code field; it fills the
  // Veneto capacity and the Campania and Veneto place as a person does.
  s.campi.insert(db::nomeSql(QStringLiteral("CODFIS")), QString());
  s.campi.insert(db::nomeSql(QStringLiteral("PIVA")), QStringLiteral("01234567890"));
  s.campi.insert(db::nomeSql(QStringLiteral("LSEDELEG")), QStringLiteral("Trento"));
  EXPECT_EQ(righe(TOS, true, "proprietaria").filter(QStringLiteral("TESTO_23|")), QStringList{"TESTO_23|01234567890"});
  EXPECT_EQ(mancanti(righe(VEN, true, "proprietaria"), {"TESTO_29|PROPRIETARIA", "TESTO_72|TRENTO, li 15 marzo 2021"}), QString());
  // The VAT number 01234567890 runs from Text64 to Text74, 64 + 10, and both its first and last
  // digits are 0.
  EXPECT_EQ(mancanti(righe(CAM, true, "proprietaria"), {"Text64|0", "Text74|0", "Text11|TRENTO, li 15 marzo 2021"}), QString());
  // Lazio keeps separate boxes for the two numbers: those of the tax code stay without rows, those
  // of the VAT number receive all 11 digits.
  EXPECT_TRUE(righe(LAZ, true, "proprietaria").filter(QStringLiteral("cf2_")).isEmpty());
  EXPECT_EQ(righe(LAZ, true, "proprietaria").filter(QStringLiteral("cf3_")).size(), 11);
}

// TEST_P only defines the tests; this line instantiates them for the engines. It must name the
// same fixture, and it stands in the unnamed namespace where that class is visible.
QUORLEN_SU_OGNI_MOTORE(RighePDC);

}  // namespace
