// The SCIA alternative to the building permit, on archives of both engines with the
// factory COMUNI: per family the rows that reach a field of its template, written by hand.
#include "RighePratica.h"
#include "permits/ModelloSCIAAlternativa.h"

// Fills the form through CompilaModelloSCIAAlternativaPDC on a small invented practice and
// compares the resulting rows, written as name|field|value, with rows typed by hand. The fixture
// stores the office, one owner and two units; righe then runs the fill for one template family.
// Each test changes the practice between runs, and the changes add up, so an expectation holds
// only at its place in the sequence. After some runs the tests also look at the subject list,
// where stampato shows whether a person was placed on the form.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class RigheSciaAlternativa : public prova::RighePratica {
 protected:
  // The base must prepare the archive first. A fatal failure or a skip inside the base SetUp
  // returns only from that function, so without the check the inserts below would still run on an
  // archive that is not ready.
  void SetUp() override {
    RighePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0, QStringLiteral("Ristrutturazione"));
    imposta({{"UFFICIOTECNICOCOMUNE", "Venezia"}, {"UFFICIOTECNICOPROVINCIA", "VE"}, {"UFFICIOTECNICOSUAP", true},
             {"UFFICIOTECNICOSUE", true}, {"UFFICIOTECNICOPEC", "Suap@Pec.it"}, {"COMUNEIMMOBILE", "Mestre"},
             {"INDIRIZZOIMMOBILE", "Via Roma 5"}, {"DESTINAZIONEIMMOBILE", "civile abitazione"}});
    // No PEC is given, so the e-mail address is what the tests expect in the PEC field. The
    // country of birth is not spelled out either: EE, Ginevra and the Z133 in the tax code are the
    // only hints behind the expected SVIZZERA.
    persona(20, {{"COGNOME-RAGSOC", "Dupont"}, {"NOME", "Marie"}, {"CODFIS", "DPNMRA80A41Z133X"}, {"PDINAS", "EE"},
                 {"LDINAS", "Ginevra"}, {"SESSO", "F"}, {"DDINAS", QDate(1980, 1, 1)}, {"LDIRES", "Padova"},
                 {"TELABI1", "049 1"}, {"CELLULARE1", "333 2"}, {"EMAIL1", "marie@example.it"}});
    parteCon(20, 1, "proprietaria", true);
    // The two units differ in section, sheet and the later numbers, so a row taken from the wrong
    // unit shows up in the value.
    immobile(1, "CF", "A", "1", "10", "1");
    immobile(2, "CF", "B", "2", "20", "2");
  }
  // The Friuli switch is separate from the family, which lets a test pair a Friuli office with
  // another template. It is set on the context before the fill reads it.
  QStringList righe(int famiglia, bool friuli = false) {
    return lancia(
        [friuli](ContestoModello& c) {
          c.friuli = friuli;
          CompilaModelloSCIAAlternativaPDC(c);
        },
        famiglia, {});
  }
};

// The office with both desks, the signing owner born abroad, the parcel, by family.
TEST_P(RigheSciaAlternativa, UfficioRichiedenteEParticella) {
  const QStringList ita = righe(ITA);
  // Stored values change on the way: "Via Roma 5" is split into VIA ROMA and 5, 1 January 1980
  // becomes 01011980, and the two phones are joined with a dash. The office PEC keeps its
  // capitals.
  EXPECT_EQ(mancanti(ita, {"COMUNE|TESTO_1|VENEZIA", "COMUNE|TESTO_145|VENEZIA", "COMUNE_UFFICIOTECNICOSUAP|CHECK_3|Yes",
                           "COMUNE_UFFICIOTECNICOSUE|CHECK_4|Yes", "COMUNE_PEC|TESTO_5|Suap@Pec.it",
                           "TITOLARE_NOMINATIVO|TESTO_6|DUPONT MARIE", "TITOLARE_NAZDINAS|TESTO_10|SVIZZERA",
                           "TITOLARE_DDINAS|TESTO_11|01011980", "TITOLARE_PEC|TESTO_18|marie@example.it",
                           "TITOLARE_TEL|TESTO_19|049 1 - 333 2", "TITOLARE_QUALITA|TESTO_47|PROPRIETARIA",
                           "LUOGO|TESTO_144|PADOVA, li 15 marzo 2021", "IMMOBILE_INDIRIZZO|TESTO_56|VIA ROMA",
                           "IMMOBILE_INDIRIZZOCIVICO|TESTO_57|5", "IMMOBILE_FOGLIO1|TESTO_64|1"}),
            QString());
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
  EXPECT_TRUE(valori(ita, QStringLiteral("CHECK_63")).isEmpty());  // the buildings register
  const QStringList pug = righe(PUG);
  // The value of a ticked box depends on the template: On here, Sì for CAL, Yes for the others
  // checked.
  EXPECT_EQ(valori(pug, QStringLiteral("SUAP")), QStringList{"On"});
  EXPECT_EQ(valori(pug, QStringLiteral("fabbricati")), QStringList{"On"});
  EXPECT_EQ(valori(righe(CAL), QStringLiteral("Check Box186")), QStringList{"Sì"});
  const QStringList ven = righe(VEN);
  EXPECT_EQ(mancanti(ven, {"TITOLARE_COGNOME|TESTO_8|DUPONT", "TITOLARE_SESSO|TESTO_11|F", "TITOLARE_CF|TESTO_10|DPNMRA80A41Z133X"}),
            QString());
  // Sicily: the unit's own rows and the next buildings-register unit.
  const QStringList sic = righe(SIC);
  // Sheet 1 belongs to the first unit, while sheet 2 and section B come from the second.
  EXPECT_EQ(mancanti(sic, {"IMMOBILE_CF1|CHECK_70|Yes", "IMMOBILE_FOGLIO1|TESTO_77|1", "IMMOBILE_FOGLIO1|TESTO_82|2",
                           "IMMOBILE_SEZIONE1|TESTO_85|B", "DATA|TESTO_191|15032021", "LUOGO|TESTO_192|PADOVA"}),
            QString());
  // The owner box of Friuli, the whole description there, the property's town without the office.
  imposta({{"UFFICIOTECNICOCOMUNE", ""}, {"PROVINCIAIMMOBILE", "VE"}, {"DESCRIZIONEESTESA", "Opere interne"}});
  // With the office town emptied, Mestre from the property replaces Venezia. This template also
  // splits the street further, so VIA stands alone in its field.
  const QStringList fvg = righe(FVG);
  EXPECT_EQ(mancanti(fvg, {"COMUNE|Campo di testo 1|MESTRE", "TITOLARE_QUALITA|Controllo4_2|Yes",
                           "DESCRIZIONESINTETICA|Campo di testo 2|Opere interne", "IMMOBILE_INDIRIZZO|Campo di testo 4|VIA"}),
            QString());
  EXPECT_EQ(valori(righe(SIC), QStringLiteral("TESTO_5")), QStringList{"VE"});
}

// Veneto's safety section: the works supervisor, else the applicant; nine lines cut to
// eight in Veneto and to five in Sicily; Friuli's designer and professionals.
TEST_P(RigheSciaAlternativa, SicurezzaDescrizioneEProfessionisti) {
  QStringList linee;
  for (int i = 1; i <= 9; ++i) linee << QStringLiteral("Linea %1").arg(i);
  imposta({{"DESCRIZIONEESTESA", linee.join(QStringLiteral("\r\n"))}});
  // This run must come before a works supervisor is assigned, because it checks the fallback to
  // the applicant and its own box, CHECK_326.
  QStringList ven = righe(VEN);
  EXPECT_EQ(mancanti(ven, {"SICUREZZA_COGNOMENOME|TESTO_325|DUPONT MARIE", "SICUREZZA_CHECK1|CHECK_326|Yes",
                           "SICUREZZA_LDIRES|TESTO_328|PADOVA", "SICUREZZA_EMAIL|TESTO_334|marie@example.it",
                           "SICUREZZA_TEL|TESTO_335|049 1 - 333 2", "DESCRIZIONESINTETICA7|TESTO_77|Linea 8"}),
            QString());
  // The name suffix counts from zero, so DESCRIZIONESINTETICA7 holds Linea 8; the count of eight
  // proves that Linea 9 gets no row.
  EXPECT_EQ(ven.filter(QStringLiteral("DESCRIZIONESINTETICA")).size(), 8);
  const QStringList sic = righe(SIC);
  EXPECT_EQ(valori(sic, QStringLiteral("TESTO_178")), QStringList{"Linea 5"});
  EXPECT_EQ(sic.filter(QStringLiteral("DESCRIZIONESINTETICA")).size(), 5);
  persona(30, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"LDIRES", "Treviso"}, {"ALBO", "Ordine degli Architetti"},
               {"PEC", "neri@pec.it"}, {"EMAIL1", "neri@example.it"}, {"DDINAS", QDate(1975, 2, 10)}});
  persona(31, {{"COGNOME-RAGSOC", "Blu"}, {"NOME", "Luca"}});
  // From here on the supervisor takes the applicant's place in Veneto, and CHECK_327 is ticked
  // instead of CHECK_326.
  ruolo("RESPONSABILELAVORI", 31);
  // One person holds both the design and the direction role, which the Friuli run needs for its
  // combined designer-director box.
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  ruolo("DLARCHITETTONICO", 30);
  ven = righe(VEN);
  EXPECT_EQ(valori(ven, QStringLiteral("TESTO_325")), QStringList{"BLU LUCA"});
  EXPECT_EQ(valori(ven, QStringLiteral("CHECK_327")), QStringList{"Yes"});
  EXPECT_TRUE(valori(ven, QStringLiteral("CHECK_326")).isEmpty());
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 0);  // only Friuli places the designer
  // A Friuli office on a template without the designer's titles: he is not placed.
  righe(ITA, true);
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 0);
  const QStringList fvg = righe(FVG, true);
  // "Ordine degli Architetti" is reduced to ARCHITETTI, and the birth date carries slashes here,
  // unlike the ITA form. PEC and e-mail go to two fields under the same row name, so the field
  // number tells them apart.
  EXPECT_EQ(mancanti(fvg, {"PROGETTISTADIRETTORE|Controllo4_46|Yes", "PROG_OPERE_ARCH_NOMINATIVO|Campo di testo 1_89|NERI PAOLO",
                           "PROG_OPERE_ARCH_ORDINE|Campo di testo 1_79|ARCHITETTI", "PROG_OPERE_ARCH_DATANASCITA|Campo data 1_26|10/02/1975",
                           "PROG_OPERE_ARCH_NAZIONESTUDIO|Campo di testo 1_75|ITALIA", "PROG_OPERE_ARCH_EMAIL|Campo di testo 1_82|neri@pec.it",
                           "PROG_OPERE_ARCH_EMAIL|Campo di testo 1_84|neri@example.it", "DIR_OPERE_ARCH_CHECK|Controllo4_64|Yes",
                           "ALTRI_TEC_INCARICO|Campo di testo 1_92|RESPONSABILITÀ DEI LAVORI",
                           "ALTRI_TEC_NOMINATIVO|Campo di testo 1_91|BLU LUCA"}),
            QString());
  EXPECT_EQ(valori(fvg, QStringLiteral("Campo di testo 1_89")).last(), QStringLiteral("NERI PAOLO"));
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 1);
}

// A TEST_P body runs only once its suite is instantiated; this line does so for the engines.
QUORLEN_SU_OGNI_MOTORE(RigheSciaAlternativa);

}  // namespace
