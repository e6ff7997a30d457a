// The generic technical report, the end-of-works communication and its annex, on
// archives of both engines with the factory COMUNI: per family the rows that reach a
// field of its template, written by hand from the rules of the forms.
#include "RighePratica.h"
#include "permits/AsseverazioneGenerica.h"
#include "permits/DatiSoggetto.h"
#include "permits/ModelloFineLavori.h"

// Kept in the global namespace beside QString, so that GoogleTest finds it when a row comparison
// fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

// Sets up one practice with its technical office, its property and one professional, numbered 30.
// Each test adds the roles, applicants and parcels it needs, then runs a filling routine for a
// family and reads back rows of the form key|title|value.
class RigheFineLavori : public prova::RighePratica {
 protected:
  void SetUp() override {
    RighePratica::SetUp();
    // A fatal failure or a skip in the base returns from the base's SetUp alone; without this
    // check the lines below would go on and write to an archive that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0, QStringLiteral("Ampliamento"));
    // The office is in Bologna and the property in Imola, so a result shows which of the two towns
    // was taken. The mixed case of the mail address shows whether capitals were forced on it.
    imposta({{"UFFICIOTECNICOCOMUNE", "Bologna"},
             {"UFFICIOTECNICOPROVINCIA", "BO"},
             {"UFFICIOTECNICOINDIRIZZO", "Piazza Maggiore 6"},
             {"UFFICIOTECNICOPEC", "Protocollo@PEC.comune.bologna.it"},
             {"COMUNEIMMOBILE", "Imola"},
             {"PROVINCIAIMMOBILE", "BO"},
             {"CAPIMMOBILE", "40026"},
             {"INDIRIZZOIMMOBILE", "Via Emilia n. 12"},
             {"DESTINAZIONEIMMOBILE", "civile abitazione"},
             {"DESCRIZIONEESTESA", "Ampliamento del piano terra"}});
    // Birth, residence and office lie in different towns as far as the closing place is concerned:
    // Imola is home and Casalecchio di Reno the seat. The register is a full phrase, from which
    // the order and its province have to be extracted.
    persona(30, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"CODFIS", "NREPLA75B10A944X"}, {"LDINAS", "Bologna"},
                 {"PDINAS", "BO"}, {"DDINAS", QDate(1975, 2, 10)}, {"LDIRES", "Imola"}, {"PDIRES", "BO"},
                 {"LSEDELEG", "Casalecchio di Reno"}, {"PSEDELEG", "BO"}, {"ISEDELEG", "Via Porrettana"},
                 {"NCIVICOSEDELEG", "4"}, {"CAPSEDELEG", "40033"}, {"ALBO", "Ordine degli Architetti della provincia di Bologna"},
                 {"NUMEROALBO", "1234"}, {"TELUFF1", "051 111"}, {"FAXUFF", "051 222"}, {"CELLULARE1", "333 1"},
                 {"PEC", "Neri@Pec.it"}});
  }
  // A person applicant of the practice.
  void richiedente(qint64 codice, const char* cognome, const char* citta, int ordine, bool firma) {
    persona(codice, {{"COGNOME-RAGSOC", cognome}, {"NOME", "Anna"}, {"LDIRES", citta}, {"TELABI1", "0542 1"}});
    // The position in the list and the signature are separate, so a test can make an applicant
    // other than the first one sign.
    parteCon(codice, ordine, "proprietaria", firma);
  }
};

// The generic report: the designer, the description and the office, by family.
TEST_P(RigheFineLavori, RelazioneGenerica) {
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  imposta({{"UFFICIOTECNICOSUE", true}, {"DESCRIZIONEESTESA", "Riga uno\r\nRiga due"}});
  const QStringList ita = lancia(CompilaAsseverazioneGenerica, ITA, {});
  // The exact list, order included: any extra row for this family fails. ARCHITETTI and BOLOGNA
  // both come out of the one register phrase. The place is that of the seat, in capitals, while
  // the date after it is not.
  EXPECT_EQ(ita, (QStringList{"PROG_OPERE_ARCH_NOMINATIVO|TESTO_1|NERI PAOLO", "PROG_OPERE_ARCH_ORDINE|TESTO_2|ARCHITETTI",
                              "PROG_OPERE_ARCH_PROVORDINE|TESTO_3|BOLOGNA", "PROG_OPERE_ARCH_NUMORDINE|TESTO_4|1234",
                              "LUOGO|TESTO_172|CASALECCHIO DI RENO, li 15 marzo 2021", "DESCRIZIONELAVORI0|TESTO_10|Riga uno",
                              "DESCRIZIONELAVORI1|TESTO_11|Riga due", "COMUNE|TESTO_174|BOLOGNA"}));
  const QStringList emr = lancia(CompilaAsseverazioneGenerica, EMR, {});
  // Here an empty result means that none of the listed rows is absent; rows beyond these are not
  // looked at, unlike the exact comparison for ITA.
  EXPECT_EQ(mancanti(emr, {"PROG_OPERE_ARCH_NOMINATIVO|Cognome e nome|NERI PAOLO", "PROG_OPERE_ARCH_CODFIS|codice fiscale|NREPLA75B10A944X",
                           "LUOGO|Testo325|CASALECCHIO DI RENO, li 15 marzo 2021",
                           "DESCRIZIONELAVORI|Testo22|Riga uno\r\nRiga due", "COMUNE|Testo109|COMUNE DI BOLOGNA",
                           "PROVINCIA|Testo110|PROVINCIA DI ROMA", "COMUNE_UFFICIOTECNICOSUE|Casella di controllo2a|Sì",
                           "PEC SUE|PEC PEC SUE|Protocollo@PEC.comune.bologna.it"}),
            QString());
  // Just the SUE desk was set on the practice, so no row may mention the other one.
  EXPECT_FALSE(emr.join(QLatin1Char('\n')).contains(QStringLiteral("SUAP")));
  const QStringList abr = lancia(CompilaAsseverazioneGenerica, ABR, {});
  // This family has separate fields for date and place, and its date is bare digits, day first: 15
  // March 2021 is 15032021.
  EXPECT_EQ(valori(abr, QStringLiteral("TESTO_174")), QStringList{"15032021"});
  EXPECT_EQ(valori(abr, QStringLiteral("TESTO_175")), QStringList{"CASALECCHIO DI RENO"});
  EXPECT_EQ(valori(abr, QStringLiteral("TESTO_10")), QStringList{"Riga uno\r\nRiga due"});  // the whole text
  const QStringList ven = lancia(CompilaAsseverazioneGenerica, VEN, {});
  EXPECT_EQ(mancanti(ven, {"PROG_OPERE_ARCH_NAZIONENASCITA|TESTO_8|ITALIA", "PROG_OPERE_ARCH_DATANASCITA|TESTO_9|10021975",
                           "PROG_OPERE_ARCH_NAZIONESTUDIO|TESTO_18|ITALIA", "PROG_OPERE_ARCH_FAX|TESTO_26|051 222",
                           "PROG_OPERE_ARCH_PEC|TESTO_28|Neri@Pec.it", "COMUNE|TESTO_302|BOLOGNA"}),
            QString());
  const QStringList fvg = lancia(CompilaAsseverazioneGenerica, FVG, {});
  // Surname and name go to two fields, and neither place nor office has a row. The description
  // keeps its line break inside a single field, where ITA uses one field per line.
  EXPECT_EQ(fvg, (QStringList{"PROG_OPERE_ARCH_COGNOME|Campo di testo 1_2|NERI", "PROG_OPERE_ARCH_NOME|Campo di testo 1|PAOLO",
                              "PROG_OPERE_ARCH_TELEFONO|Campo di testo 1_3|051 111",
                              "PROG_OPERE_ARCH_CELLULARE|Campo di testo 1_4|333 1",
                              "PROG_OPERE_ARCH_PEC|Campo di testo 1_5|Neri@Pec.it",
                              "DESCRIZIONELAVORI|Campo di testo 2|Riga uno\r\nRiga due"}));
}

// Without a designer: the description and the office only; no place or date. The
// property's town when the office has none; a long line broken over the fields, the rest cut.
TEST_P(RigheFineLavori, RelazioneSenzaProgettista) {
  // The trailing blank makes each repeat twelve characters; trimmed() takes off the last one, so
  // the expected text matches the joined words.
  const QString parola = QStringLiteral("ampliamento ");
  imposta({{"UFFICIOTECNICOCOMUNE", ""}, {"DESCRIZIONEESTESA", parola.repeated(40).trimmed()}});
  const QStringList tos = lancia(CompilaAsseverazioneGenerica, TOS, {});
  EXPECT_EQ(valori(tos, QStringLiteral("TESTO_447")), QStringList{"IMOLA"});
  EXPECT_EQ(valori(tos, QStringLiteral("TESTO_435")), QStringList{"COMUNE DI IMOLA"});
  // The field for place and date must have no row at all, since both depend on the designer's
  // seat.
  EXPECT_TRUE(valori(tos, QStringLiteral("TESTO_431")).isEmpty());
  // 40 words of 11 letters: 7 words (83 characters) a field, so four fields hold 28.
  for (const char* t : {"TESTO_44", "TESTO_45", "TESTO_46", "TESTO_47"})
    EXPECT_EQ(valori(tos, QLatin1String(t)), QStringList{parola.repeated(7).trimmed()}) << t;
  // An eighth word would make a field 95 characters long. Four fields of seven leave 40 - 28 = 12
  // words, told together in one record.
  ASSERT_EQ(campi.troncamenti().size(), 1u);
}

// The birth nation: "ITALIA", a foreign state by the tax code, else the typed place; none
// without a birth province.
TEST_P(RigheFineLavori, NazioneDiNascitaDelProgettista) {
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  struct Caso {
    const char* provincia;
    const char* codice;
    QStringList nazione;
  };
  // Z133 in the tax code is the place code of Switzerland. The second code is one character short,
  // so it is not used and the typed place is taken, in capitals. With RM the answer is ITALIA
  // although the typed place is still Ginevra: the province is looked at first.
  for (const Caso& k : {Caso{"EE", "MRARSS80A01Z133K", {"SVIZZERA"}}, Caso{"EE", "MRARSS80A01Z133", {"GINEVRA"}},
                        Caso{"", "MRARSS80A01Z133K", {}}, Caso{"RM", "MRARSS80A01H501K", {"ITALIA"}}}) {
    // The three columns the rule depends on are rewritten at each turn, so no case inherits
    // anything from the one before.
    esegui(QStringLiteral("UPDATE SOGGETTI SET PDINAS = ?, CODFIS = ?, LDINAS = 'Ginevra' WHERE CODICE = 30"),
           {QLatin1String(k.provincia), QLatin1String(k.codice)});
    EXPECT_EQ(valori(lancia(CompilaAsseverazioneGenerica, VEN, {}), QStringLiteral("TESTO_8")), k.nazione) << k.codice;
  }
}

// The SCIA alternative's report: the designer, place and date, the short description, the
// works over ten lines (Marche four), the controller; without a designer only the rest.
TEST_P(RigheFineLavori, RelazioneSciaAlternativa) {
  QStringList linee;
  for (int i = 1; i <= 6; ++i) linee << QStringLiteral("Linea %1").arg(i);
  // Six lines: more than the four that Marche has room for and fewer than ten, so that one text
  // shows both the cut and the unfilled rest.
  imposta({{"DESCRIZIONEBREVE", "Ampliamento"}, {"DESCRIZIONEESTESA", linee.join(QStringLiteral("\r\n"))}});
  const QStringList senza = lancia(CompilaAsseverazioneSCIAAlternativaPDC, ITA, {});
  // ITA gets the short description and no row of the long one, even though the practice has both.
  EXPECT_EQ(senza, (QStringList{"DESCRIZIONEBREVE|TESTO_10|AMPLIAMENTO", "COMUNE|TESTO_201|BOLOGNA"}));
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  EXPECT_EQ(lancia(CompilaAsseverazioneSCIAAlternativaPDC, ITA, {}),
            (QStringList{"PROG_OPERE_ARCH_NOMINATIVO|TESTO_1|NERI PAOLO", "PROG_OPERE_ARCH_ORDINE|TESTO_2|ARCHITETTI",
                         "PROG_OPERE_ARCH_PROVORDINE|TESTO_3|BOLOGNA", "PROG_OPERE_ARCH_NUMORDINE|TESTO_4|1234",
                         "LUOGO|TESTO_200|CASALECCHIO DI RENO, li 15 marzo 2021", "DESCRIZIONEBREVE|TESTO_10|AMPLIAMENTO",
                         "COMUNE|TESTO_201|BOLOGNA"}));
  const QStringList mar = lancia(CompilaAsseverazioneSCIAAlternativaPDC, MAR, {});
  // The fourth and last field holds the fourth line as it is; lines five and six get no row,
  // instead of being squeezed into it.
  EXPECT_EQ(valori(mar, QStringLiteral("TESTO_9")), QStringList{"Linea 4"});
  EXPECT_EQ(mar.filter(QStringLiteral("DESCRIZIONEESTESA")).size(), 4);
  const QStringList sic = lancia(CompilaAsseverazioneSCIAAlternativaPDC, SIC, {});
  // Rows follow the lines that exist: the places left up to ten are not padded with empty rows.
  EXPECT_EQ(sic.filter(QStringLiteral("DESCRIZIONEESTESA")).size(), 6);
  // Place and date are split here too, but the date is in words, not in digits as for Abruzzo's
  // generic report.
  EXPECT_EQ(valori(sic, QStringLiteral("TESTO_217")), QStringList{"15 marzo 2021"});
  EXPECT_EQ(valori(sic, QStringLiteral("TESTO_218")), QStringList{"CASALECCHIO DI RENO"});
  EXPECT_EQ(valori(lancia(CompilaAsseverazioneSCIAAlternativaPDC, VEN, {}), QStringLiteral("TESTO_17")), QStringList{"Linea 6"});
}

// The end-of-works model: the office with both desks, the signing applicant, the property
// and the parcels from the selected one, in Emilia-Romagna's numbered fields.
TEST_P(RigheFineLavori, ModelloUfficioRichiedenteEParticelle) {
  imposta({{"UFFICIOTECNICOSUAP", true}, {"UFFICIOTECNICOSUE", true}});
  // The first in the list does not sign and the second does, so taking the first applicant instead
  // of the signatory would give Faenza, not Lugo.
  richiedente(40, "Bianchi", "Faenza", 1, false);
  richiedente(41, "Gialli", "Lugo", 2, true);
  // After the register come section, sheet, parcel and subunit. The values differ from row to row,
  // so each expected one points to a single property; the second is the one in the CT register.
  immobile(1, "CF", "A", "1", "10", "1");
  immobile(2, "CT", "B", "2", "20", "2");
  immobile(3, "CF", "C", "3", "30", "3");
  immobile(4, "CF", "D", "4", "40", "4");
  const QStringList ita = lancia(CompilaModelloFineLavori, ITA, {});
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_1")), QStringList{"BOLOGNA"});
  EXPECT_EQ(valori(ita, QStringLiteral("CHECK_3")), QStringList{"Yes"});
  EXPECT_EQ(valori(ita, QStringLiteral("CHECK_5")), QStringList{"Yes"});
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_60")), QStringList{"LUGO, li 15 marzo 2021"});  // the signing one
  // The model places the signatory alone: the other applicant keeps 0 and is thereby left for the
  // annex.
  EXPECT_EQ(soggetti.primoFirmatario()->stampato, 1);
  EXPECT_EQ(soggetti.primoDelRuolo(1)->stampato, 0);
  const QStringList pug = lancia(CompilaModelloFineLavori, PUG, {});
  EXPECT_EQ(valori(pug, QStringLiteral("SUAP")), QStringList{"On"});
  EXPECT_EQ(valori(pug, QStringLiteral("Cognome e Nome")), QStringList{"GIALLI ANNA"});
  // The phone of a person who applies in their own right is the home one; a company's
  // representative is treated differently further down.
  EXPECT_EQ(valori(pug, QStringLiteral("Telefono fisso")), QStringList{"0542 1"});
  // The grid on row 2 of 4: rows 2, 3 and 4, the register boxes by each row.
  const QStringList emr = lancia(CompilaModelloFineLavori, EMR, {}, 1);
  // The last argument counted from zero, so 1 starts at the second property. The template repeats
  // its block with the endings "v" and "vb" for the next two. The sheet's key counts the blocks,
  // while the register's key stays IMMOBILE_CF1 and just its title moves.
  EXPECT_EQ(mancanti(emr, {"COMUNE_UFFICIOTECNICOSUAP|Casella di controllo36|Sì", "COMUNE_UFFICIOTECNICOSUE|Casella di controllo39|Sì",
                           "IMMOBILE_FOGLIO1|Testo33|2", "IMMOBILE_MAPPALE1|Testo36|20", "IMMOBILE_SEZIONE1|Testo42|B",
                           "IMMOBILE_DESTINAZIONE1|Testo44|CIVILE ABITAZIONE", "IMMOBILE_CT1|Casella di controllo41|Sì",
                           "IMMOBILE_FOGLIO2|Testo33v|3", "IMMOBILE_CF1|Casella di controllo40v|Sì",
                           "IMMOBILE_SUB3|Testo39vb|4", "IMMOBILE_CF1|Casella di controllo40vb|Sì"}),
            QString());
  // The property in the second block is in the CF register, so the CT box of that block must get
  // no row.
  EXPECT_FALSE(emr.join(QLatin1Char('\n')).contains(QStringLiteral("Casella di controllo41v")));
  // Lazio's register boxes follow the first parcel taken.
  EXPECT_EQ(valori(lancia(CompilaModelloFineLavori, LAZ, {}, 1), QStringLiteral("CHECK_57")), QStringList{"Yes"});
  EXPECT_EQ(valori(lancia(CompilaModelloFineLavori, LAZ, {}, 0), QStringLiteral("CHECK_56")), QStringList{"Yes"});
}

// A company applicant: its representative's person rows without the closing ones, then the
// company's, closing on the seat's town; the property's town when the office has none.
TEST_P(RigheFineLavori, ModelloDittaConRappresentante) {
  imposta({{"UFFICIOTECNICOCOMUNE", ""}});
  // Holds a second mobile but no first one, and a mail address but no PEC, so the fallbacks
  // checked below come into play. IDLEGALE ties the company to person 51.
  persona(50, {{"COGNOME-RAGSOC", "Edil Sud srl"}, {"PIVA", "01234567890"}, {"LSEDELEG", "Ravenna"}, {"TRIBUNALE", "Ravenna"},
               {"REGIMP", "RA-123"}, {"EMAIL1", "info@edilsud.it"}, {"CELLULARE2", "347 2"}, {"TELUFF1", "0544 3"},
               {"IDLEGALE", 51}},
          "PERSONA GIURIDICA");
  // Lives in Cervia while the company sits in Ravenna, and has two phone numbers: the tests can
  // tell whose town and which number was written.
  persona(51, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"LDIRES", "Cervia"}, {"TELABI1", "0544 9"}, {"TELUFF1", "0544 8"}});
  // The company is the party and signs; the representative is reached through it and is not an
  // applicant.
  parteCon(50, 1, "proprietaria", true);
  const QStringList pug = lancia(CompilaModelloFineLavori, PUG, {});
  EXPECT_EQ(valori(pug, QStringLiteral("Al Comune di")), QStringList{"IMOLA"});
  EXPECT_EQ(valori(pug, QStringLiteral("Cognome e Nome")), QStringList{"ROSSI MARIO"});
  EXPECT_EQ(valori(pug, QStringLiteral("Telefono fisso")), QStringList{"0544 8"});  // a representative: the office phone
  EXPECT_EQ(valori(pug, QStringLiteral("in qualità di")), QStringList{"LEGALE RAPPRESENTANTE"});
  EXPECT_EQ(valori(pug, QStringLiteral("CCIAA di")), QStringList{"RAVENNA"});
  EXPECT_EQ(valori(pug, QStringLiteral("elettronica")), QStringList{"info@edilsud.it"});  // no PEC: the mail
  EXPECT_EQ(valori(pug, QStringLiteral("Telefono fisso_2")), QStringList{"0544 3"});      // no first mobile
  const QStringList ita = lancia(CompilaModelloFineLavori, ITA, {});
  // The closing town is the company's seat; a row left over from the representative would make it
  // Cervia, or put two values in the field.
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_60")), QStringList{"RAVENNA, li 15 marzo 2021"});
  // The mark goes on the company's own entry, although the person's rows were written as well.
  EXPECT_EQ(soggetti.primoFirmatario()->stampato, 1);
}

// The works director: the architectural one, else the structural one; Tuscany's fields.
TEST_P(RigheFineLavori, DirettoreDeiLavori) {
  // Phone, mobile and mail sit in the second slots, which must serve when the first are empty. The
  // register names no province, so its row is expected with an empty value and not left out.
  persona(31, {{"COGNOME-RAGSOC", "Verdi"}, {"NOME", "Luca"}, {"LSEDELEG", "Prato"}, {"TELUFF2", "0574 2"},
               {"CELLULARE2", "340 5"}, {"EMAIL2", "verdi@example.it"}, {"ALBO", "Collegio dei Geometri"}});
  ruolo("DLSTRUTTURALE", 31);
  // Run before the other roles are assigned, so the structural director is the sole candidate.
  const QStringList soloStrutturale = lancia(CompilaModelloFineLavori, TOS, {});
  EXPECT_EQ(mancanti(soloStrutturale, {"PROG_OPERE_ARCH_CHECK|CHECK_81|Yes", "PROG_OPERE_ARCH_NOMINATIVO|TESTO_82|VERDI LUCA",
                                       "PROG_OPERE_ARCH_ORDINE|TESTO_100|GEOMETRI", "PROG_OPERE_ARCH_PROVORDINE|TESTO_101|",
                                       "PROG_OPERE_ARCH_TELEFONO|TESTO_103|0574 2", "PROG_OPERE_ARCH_CELLULARE|TESTO_105|340 5",
                                       "PROG_OPERE_ARCH_EMAIL|TESTO_106|verdi@example.it",
                                       "LUOGO|TESTO_113|PRATO, li 15 marzo 2021"}),
            QString());
  // The architectural director who also designs ticks the other box, and wins.
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  // Person 30 now holds both roles, which is what picks CHECK_80 over CHECK_81; person 31 is still
  // the structural director and must give way.
  ruolo("DLARCHITETTONICO", 30);
  const QStringList tos = lancia(CompilaModelloFineLavori, TOS, {});
  // Person 30 has no mail address, so the mail field falls back on the PEC, with its capitals
  // kept.
  EXPECT_EQ(mancanti(tos, {"PROG_OPERE_ARCH_CHECK|CHECK_80|Yes", "PROG_OPERE_ARCH_NOMINATIVO|TESTO_82|NERI PAOLO",
                           "PROG_OPERE_ARCH_ORDINE|TESTO_100|ARCHITETTI", "PROG_OPERE_ARCH_PROVORDINE|TESTO_101|BOLOGNA",
                           "PROG_OPERE_ARCH_EMAIL|TESTO_106|Neri@Pec.it"}),
            QString());
  // The two boxes exclude each other: the one ticked for a director who does not design must have
  // no row.
  EXPECT_TRUE(valori(tos, QStringLiteral("CHECK_81")).isEmpty());
  EXPECT_EQ(valori(lancia(CompilaModelloFineLavori, EMR, {}), QStringLiteral("Testo1cc")), QStringList{"NERI PAOLO"});
}

// The annex: two applicants a page, the signatory's town on every page, the office.
TEST_P(RigheFineLavori, AllegatoDuePerPagina) {
  // Three applicants at two a page give two pages, the second half empty. The signatory is in the
  // middle, so the town on page two cannot come from the person printed there.
  richiedente(40, "Bianchi", "Faenza", 1, false);
  richiedente(41, "Gialli", "Lugo", 2, true);
  richiedente(42, "Rosa", "Forlì", 3, false);
  lancia(StampaAllegatoSoggettiFineLavori, ITA, {2, 0, 0, 0});
  // An ASSERT, as the lines below read both pages by index.
  ASSERT_EQ(salvate.size(), 2);
  EXPECT_EQ(documenti, (QStringList{"Comunicazione fine lavori (Soggetti 1)", "Comunicazione fine lavori (Soggetti 2)"}));
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_1")), QStringList{"BIANCHI ANNA"});
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_7")), QStringList{"FAENZA"});
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_14")), QStringList{"GIALLI ANNA"});
  EXPECT_EQ(valori(salvate[1], QStringLiteral("TESTO_1")), QStringList{"ROSA ANNA"});
  // A free place gets no row, so nothing of the previous page's second applicant may linger in the
  // table.
  EXPECT_TRUE(valori(salvate[1], QStringLiteral("TESTO_14")).isEmpty());
  for (const QStringList& p : salvate) {
    // LUGO is expected on the second page as well, where just Rosa from Forlì is listed.
    EXPECT_EQ(valori(p, QStringLiteral("TESTO_27")), QStringList{"LUGO, li 15 marzo 2021"});
    EXPECT_EQ(valori(p, QStringLiteral("TESTO_29")), QStringList{"BOLOGNA"});
  }
  // Sicily's phone fields: the office phone, empty here, and no mobile.
  lancia(StampaAllegatoSoggettiFineLavori, SIC, {2, 0, 0, 0});
  ASSERT_EQ(salvate.size(), 2);
  // These rows are key|value, without titles. The applicants do have a home phone, 0542 1, and it
  // must not turn up here: the rows exist, with an empty value.
  EXPECT_EQ(righeSalvate[0].filter(QStringLiteral("SOGGETTI_TELL")), (QStringList{"SOGGETTI_TELL1|", "SOGGETTI_TELL2|"}));
  // One applicant on this page, so one row per key, with numbering starting again from 1.
  EXPECT_EQ(righeSalvate[1].filter(QStringLiteral("SOGGETTI_TELL")), QStringList{"SOGGETTI_TELL1|"});
  EXPECT_EQ(righeSalvate[1].filter(QStringLiteral("SOGGETTI_CELL")), QStringList{"SOGGETTI_CELL1|"});
  // Veneto's template has no applicants' fields: nobody is placed, nobody lost.
  lancia(StampaAllegatoSoggettiFineLavori, VEN, {2, 0, 0, 0});
  // The two pages of the Sicilian run are gone, so what is read here belongs to this run alone.
  EXPECT_TRUE(salvate.isEmpty());
  EXPECT_EQ(soggetti.primoDelRuolo(1)->stampato, 0);
}

// Nobody left: no page, but Friuli saves one.
TEST_P(RigheFineLavori, AllegatoSenzaRichiedenti) {
  lancia(StampaAllegatoSoggettiFineLavori, ITA, {2, 0, 0, 0});
  EXPECT_TRUE(salvate.isEmpty());
  // No applicant exists in either run: what differs is the family, with one place a page for this
  // one. The saved page is thus an empty form.
  lancia(StampaAllegatoSoggettiFineLavori, FVG, {1, 0, 0, 0}, 0, QStringLiteral("FVG"));
  EXPECT_EQ(salvate.size(), 1);
}

// The professional wordings.
TEST(Diciture, RuoliEAlbi) {
  const std::pair<int, const char*> ruoli[] = {{5, "progettazione strutturale"}, {11, "responsabilità dei lavori"},
                                               {16, "certificazione energetica"}, {4, ""}, {1, ""}, {17, ""}, {0, ""}, {-1, ""}, {20, ""}};
  for (const auto& [ruolo, attesa] : ruoli) {
    // Filled beforehand so that a role without wording must clear the text; leaving it alone would
    // show up as "prima". The last cases try numbers below and above the known roles.
    QString testo = QStringLiteral("prima");
    DescrizioneRuoloTecnico(ruolo, testo);
    // Read as UTF-8 because of the accent in "responsabilità"; the register names below are plain
    // ASCII, for which the Latin-1 reading gives the same text.
    EXPECT_EQ(testo, QString::fromUtf8(attesa)) << ruolo;
  }
  // Surveyors win when a phrase names two professions, and "Dottori Agronomi" alone already gives
  // the longer wording. The all-lower-case phrase gives nothing, and so do an unknown register and
  // an empty one.
  const std::pair<const char*, const char*> albi[] = {
      {"Albo dei Geometri e dei Geometri Laureati della Provincia di Roma", "Geometri"},
      {"Ordine dei Dottori Agronomi e Forestali della Provincia di Pisa", "Dottori Agronomi e Forestali"},
      {"Albo dei Periti Industriali della Provincia di Lucca", "Periti Industriali"},
      {"Ordine degli Architetti e dei Geometri", "Geometri"},
      {"Ordine dei Dottori Agronomi", "Dottori Agronomi e Forestali"},
      {"ordine degli architetti", ""},
      {"", ""},
      {"Ordine dei Medici", ""}};
  for (const auto& [albo, attesa] : albi) EXPECT_EQ(DescrizioneAlboProfessionale(QLatin1String(albo)), QLatin1String(attesa)) << albo;
}

// Without an instantiation the TEST_P bodies would not run at all; this repeats each of them per
// archive engine. The wordings test is a plain TEST, uses no archive and runs once.
QUORLEN_SU_OGNI_MOTORE(RigheFineLavori);

}  // namespace
