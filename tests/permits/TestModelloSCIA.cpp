// The SCIA rows of a practice, on archives of both engines with the factory COMUNI:
// for each family the rows that reach a known field of its template, written by hand
// from the rules of the forms, and the edge cases of the office, the applicant, the cadastral
// unit and the subject details. Every row the filler reads is in the title tables.
#include "ArchivioPratiche.h"
#include "permits/DatiSoggetto.h"
#include "permits/ModelloSCIA.h"
#include "permits/TitoliModelli.h"

#include <QRegularExpression>

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace, where QString is declared, and not in the unnamed one below. It makes failed
// comparisons of QString and QStringList show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

// Builds one practice that every test starts from and then alters with the helpers below. Tests
// call righe or valori to run the filler, then look at the returned rows and at the marks left in
// soggetti.
class RigheSCIA : public prova::ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // tested here before anything is written to the archive.
    if (HasFatalFailure() || IsSkipped()) return;
    // righe expects the list of missing rows to be empty after each run, so the test starts from a
    // cleared list.
    AzzeraRigheMancanti();
    id = pratica(0, QStringLiteral("Bagno e cucina"));
    // The office is in Roma and the property in Avezzano, so an expected value shows which of the
    // two it was taken from. The description holds a CRLF because UMB spreads it over two rows
    // while FVG keeps it whole.
    impostaPratica({{"UFFICIOTECNICOCOMUNE", "Roma"},
                    {"UFFICIOTECNICOPROVINCIA", "RM"},
                    {"UFFICIOTECNICOINDIRIZZO", "Via del Campidoglio 1"},
                    {"UFFICIOTECNICOPEC", "protocollo@pec.roma.it"},
                    {"UFFICIOTECNICOSUAP", true},
                    {"UFFICIOTECNICOSUE", true},
                    {"COMUNEIMMOBILE", "Avezzano"},
                    {"PROVINCIAIMMOBILE", "AQ"},
                    {"INDIRIZZOIMMOBILE", "Via Garibaldi 13/a"},
                    {"SCALAIMMOBILE", "b"},
                    {"PIANOIMMOBILE", "2"},
                    {"INTERNOIMMOBILE", "5"},
                    {"CAPIMMOBILE", "67051"},
                    {"DESTINAZIONEIMMOBILE", "civile abitazione"},
                    {"DESCRIZIONEESTESA", "Rifacimento del bagno\r\ne della cucina"}});
    // The applicant lives in a third town, Aosta, which is the one the LUOGO rows must show. There
    // is no PEC and no office phone, so those rows come out empty in the Friuli test.
    persona(20, {{"COGNOME-RAGSOC", "Sartori"}, {"NOME", "Barbara"}, {"CODFIS", "SRTBBR40A47F839K"}, {"LDINAS", "Napoli"},
                 {"PDINAS", "NA"}, {"DDINAS", QDate(1940, 1, 7)}, {"LDIRES", "Aosta"}, {"PDIRES", "AO"},
                 {"NAZIONEDIRES", "ITALIA"}, {"IDIRES", "Via Alta"}, {"NCIVICODIRES", "58"}, {"CAPDIRES", "11100"},
                 {"TELABI1", "0165 297038"}, {"CELLULARE1", "333 1234567"}, {"EMAIL1", "b.sartori@example.com"}});
    parteCon(20, 1, "proprietaria", true);
    // The two units differ in section, sheet, parcel and sub-unit, so the SIC rows prove that each
    // block reads its own unit. The sections are in lower case here and expected in upper case.
    immobile(1, "CF", "a", "12", "345", "6");
    immobile(2, "CF", "b", "13", "346", "7");
  }

  // A placeholder can bind a value but not a column name, so the name goes into the SQL text and
  // each field gets its own UPDATE. Works on the practice in id, which must be set first.
  void impostaPratica(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    for (const auto& [campo, v] : campi)
      esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)), {v, id});
  }
  // Inserts the subject with its code and nature, then updates it field by field. Names go through
  // db::nomeSql because one like COGNOME-RAGSOC has a hyphen, which plain SQL would read as a
  // minus sign.
  void persona(qint64 codice, std::initializer_list<std::pair<const char*, QVariant>> campi,
               const char* natura = "PERSONA FISICA") {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA) VALUES (?, ?)"), {codice, QString::fromLatin1(natura)});
    for (const auto& [campo, v] : campi)
      esegui(QStringLiteral("UPDATE SOGGETTI SET %1 = ? WHERE CODICE = ?").arg(db::nomeSql(QLatin1String(campo))), {v, codice});
  }
  // Links a subject already in SOGGETTI to the practice. The firma flag matters to the results:
  // with two applicants, the model shows the one who signs.
  void parteCon(qint64 soggetto, int ordine, const char* qualita, bool firma) {
    const qint64 p = parte(id, soggetto, ordine);
    esegui(QStringLiteral("UPDATE PARTI SET QUALITA = ?, FIRMATARIO = ? WHERE IDUNICO = ?"), {QString::fromLatin1(qualita), firma, p});
  }
  void immobile(int ordine, const char* catasto, const char* sezione, const char* foglio, const char* mappale, const char* sub) {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATASTO, SEZIONE, FOGLIO, MAPPALE, SUB) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, ordine, QString::fromLatin1(catasto), QString::fromLatin1(sezione), QString::fromLatin1(foglio),
               QString::fromLatin1(mappale), QString::fromLatin1(sub)});
  }

  // Runs the filler for a family; with `tutte` the rows whose title is "?" too.
  QStringList righe(int famiglia, std::array<int, 4> conteggi = {1, 0, 1, 0}, bool tutte = false) {
    // The tables are opened again on every run, so each run reads the archive as the test's latest
    // updates left it.
    db::Table pratiche, immobili;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    apri(immobili, "IMMOBILI");
    immobili.setFilter(QStringLiteral("IDPRATICA = ?"), {id});
    immobili.first();
    QString e;
    // Rebuilds soggetti each time, so the stampato marks describe the last run alone: a mark set
    // for ITA is gone after a run for EMR.
    EXPECT_TRUE(CreaSoggettiPratica(pratiche, soggetti, &e)) << e.toStdString();
    Campi campi;
    // The context holds pointers to locals of this function, which is enough because the filler is
    // called and its rows are read before returning. Only soggetti is a member, so that tests can
    // check its marks afterwards.
    ContestoModello c;
    c.pratiche = &pratiche;
    c.immobili = &immobili;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.codiceModello = CodiciFamiglia()[std::size_t(famiglia)];
    c.conteggi = conteggi;
    CompilaModelloSCIA(c);
    EXPECT_EQ(RigheMancanti(), QStringList());
    QStringList r;
    for (const RigaCampi& x : campi.righe()) {
      // Each row carries one title per family, and the family number picks it. A row with an empty
      // title is left out even with tutte. Kept rows become field|title|value, for example
      // "COMUNE|TESTO_1|ROMA", in the order the filler wrote them.
      const QString& t = x.titoli[std::size_t(famiglia)];
      if (TitoloNoto(t) || (tutte && !t.isEmpty())) r << x.campo + QLatin1Char('|') + t + QLatin1Char('|') + x.valore;
    }
    return r;
  }
  // Returns the values of one field, duplicates included, counting rows titled "?" as well. The
  // field name must match in full, and taking everything from the third section on keeps a value
  // that itself contains a bar. Each call runs the filler again and so replaces the marks in
  // soggetti.
  QStringList valori(int famiglia, const QString& campo) {
    QStringList r;
    for (const QString& riga : righe(famiglia, {1, 0, 1, 0}, true))
      if (riga.section(QLatin1Char('|'), 0, 0) == campo) r << riga.section(QLatin1Char('|'), 2);
    return r;
  }
  qint64 id = 0;
  // Holds the subjects and marks of the latest call to righe or valori, so a check on stampato
  // must come before the next run.
  SoggettiPratica soggetti;
};

// The town is the applicant's residence in capitals, neither the office's town nor the property's.
const QString Luogo = QStringLiteral("AOSTA, li 15 marzo 2021");
const QString Cf = QStringLiteral("SRTBBR40A47F839K");

TEST_P(RigheSCIA, OgniFamigliaConITitoliNoti) {
  // One family and its expected rows in the filler's order, since the lists are compared element
  // by element.
  struct Caso {
    int famiglia;
    QStringList atteso;
  };
  // A field may fill several slots: CAL has two COMUNE rows and ticks one box with both "Yes" and
  // "Sì". SIC splits "Via Garibaldi 13/a" into street and number, and lists the second unit's
  // sheet, parcel, sub-unit and section after the first's. EMR has no known title for these rows,
  // so its list is empty.
  const Caso casi[] = {
      {ITA, {"COMUNE|TESTO_1|ROMA", "TITOLARE_CF|TESTO_3|" + Cf, "LUOGO|TESTO_141|" + Luogo, "IMMOBILE_CF1|CHECK_68|Yes"}},
      {LAZ, {"COMUNE|TESTO_1|ROMA", "TITOLARE_CF|TESTO_3|" + Cf, "LUOGO|TESTO_145|" + Luogo, "IMMOBILE_CF1|CHECK_72|Yes"}},
      {TOS, {"COMUNE|TESTO_2|ROMA", "TITOLARE_CF|TESTO_17|" + Cf, "LUOGO|TESTO_207|" + Luogo, "IMMOBILE_CF1|CHECK_136|Yes"}},
      {CAL,
       {"COMUNE|Testo238|ROMA", "COMUNE|Titolare del trattamento SUAP di|ROMA", "TITOLARE_CF|Testo250|" + Cf,
        "LUOGO|Testo79|" + Luogo, "IMMOBILE_CF1|Check Box58|Yes", "IMMOBILE_CF1|Check Box58|Sì"}},
      {SIC,
       {"COMUNE|TESTO_6|ROMA", "TITOLARE_CF|TESTO_14|" + Cf, "IMMOBILE_CF1|CHECK_83|Yes",
        "IMMOBILE_INDIRIZZO|TESTO_84|VIA GARIBALDI", "IMMOBILE_INDIRIZZOCIVICO|TESTO_85|13/A", "IMMOBILE_SCALA|TESTO_86|B",
        "IMMOBILE_PIANO|TESTO_87|2", "IMMOBILE_INT|TESTO_88|5", "IMMOBILE_CAP|TESTO_89|67051", "IMMOBILE_FOGLIO1|TESTO_90|12",
        "IMMOBILE_MAPPALE1|TESTO_91|345", "IMMOBILE_SUB1|TESTO_92|6", "IMMOBILE_SEZIONE1|TESTO_93|A",
        "IMMOBILE_DESTINAZIONE1|TESTO_100|CIVILE ABITAZIONE", "IMMOBILE_FOGLIO1|TESTO_95|13", "IMMOBILE_MAPPALE1|TESTO_96|346",
        "IMMOBILE_SUB1|TESTO_97|7", "IMMOBILE_SEZIONE1|TESTO_98|B"}},
      {UMB,
       {"COMUNE|TESTO_1|ROMA", "COMUNE_INDIRIZZO|TESTO_4|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_7|protocollo@pec.roma.it",
        "COMUNE_INDIRIZZO|TESTO_9|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_10|protocollo@pec.roma.it",
        "TITOLARE_CF|TESTO_12|" + Cf, "LUOGO|TESTO_233|" + Luogo, "IMMOBILE_DESTINAZIONE1|CHECK_93|Yes",
        "IMMOBILE_CF1|CHECK_82|Yes", "DESCRIZIONESINTETICA0|TESTO_64|Rifacimento del bagno",
        "DESCRIZIONESINTETICA1|TESTO_65|e della cucina"}},
      {PUG,
       {"COMUNE|undefined|ROMA", "COMUNE|Titolare del trattamento SUAPSUE di|ROMA", "TITOLARE_CF|Testo3|" + Cf,
        "LUOGO|Testo34|" + Luogo, "IMMOBILE_CF1|fabbricati|On"}},
      {EMR, {}},
  };
  for (const Caso& k : casi) {
    const QStringList r = righe(k.famiglia);
    // On a mismatch the message gives the family's code and the rows actually produced, one per
    // line.
    EXPECT_EQ(r, k.atteso) << CodiciFamiglia()[std::size_t(k.famiglia)].toStdString() << ":\n"
                           << r.join(QLatin1Char('\n')).toStdString();
  }
  // The applicant has a field in every family's template but Emilia-Romagna's.
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);  // the EMR run, last
  righe(ABR);
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
}

// Friuli-Venezia Giulia: the applicant by its slot titles, the professionals, the
// designer who also directs the works and the executing company with its representative.
TEST_P(RigheSCIA, FriuliConProfessionistiEImpresa) {
  // Has an office address but no residence, so the designer's residence rows are expected empty
  // while the studio rows are filled. PEC and EMAIL1 are both set and lead to two EMAIL rows.
  persona(21, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"CODFIS", "RSSMRA70E02H501X"}, {"LDINAS", "Roma"},
               {"PDINAS", "RM"}, {"DDINAS", QDate(1970, 5, 2)}, {"LSEDELEG", "Roma"}, {"PSEDELEG", "RM"},
               {"ISEDELEG", "Via Appia"}, {"NCIVICOSEDELEG", "10"}, {"CAPSEDELEG", "00100"}, {"TELUFF1", "06 111"},
               {"CELLULARE1", "333 222"}, {"PEC", "rossi@pec.it"}, {"EMAIL1", "rossi@example.com"},
               {"ALBO", "Collegio dei Geometri della provincia di Roma"}, {"NUMEROALBO", "1234"}});
  persona(22, {{"COGNOME-RAGSOC", "Verdi"}, {"NOME", "Anna"}});
  // No tax code is given, so IMPRESA_CODFIS must be empty beside a filled VAT number. TRIBUNALE
  // "roma" has to yield both the town ROMA and the province RM. IDLEGALE names subject 24,
  // inserted next and thus present before the filler runs.
  persona(23, {{"COGNOME-RAGSOC", "Edil Srl"}, {"PIVA", "01234567890"}, {"TRIBUNALE", "roma"}, {"REGIMP", "RM-123"},
               {"LSEDELEG", "Roma"}, {"PSEDELEG", "RM"}, {"NAZIONESEDELEG", "ITALIA"}, {"ISEDELEG", "Via Tiburtina"},
               {"NCIVICOSEDELEG", "5"}, {"CAPSEDELEG", "00159"}, {"PEC", "edil@pec.it"}, {"TELUFF1", "06 333"},
               {"IDLEGALE", 24}},
          "SOCIETA");
  persona(24, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Luca"}, {"CODFIS", "NRELCU75A01F205Z"}, {"LDINAS", "Milano"},
               {"TELUFF1", "06 444"}, {"EMAIL1", "neri@example.com"}});
  // These columns hold subject codes as text. Giving 21 as both designer and works director is
  // what produces the PROGETTISTADIRETTORE row.
  impostaPratica({{"PROGETTISTAARCHITETTONICO", "21"}, {"DLARCHITETTONICO", "21"}, {"GEOLOGO", "22"}, {"IDIMPRESA", "23"}});
  // Builds the title of a numbered slot: fv(42) is "Campo di testo 1_42".
  const auto fv = [](int n) { return QStringLiteral("Campo di testo 1_%1").arg(n); };
  // The expected list is put together piece by piece in the order the filler writes, so the blocks
  // below can't be swapped.
  QStringList atteso{"COMUNE|Campo di testo 1|ROMA"};
  for (const auto& [k, n, v] : std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"TITOLARE_COGNOME", 4, "SARTORI"}, {"TITOLARE_NOME", 5, "BARBARA"}, {"TITOLARE_CF", 6, "SRTBBR40A47F839K"},
           {"TITOLARE_LDINAS", 7, "NAPOLI"}, {"TITOLARE_PDINAS", 8, "NA"}, {"TITOLARE_NAZDINAS", 9, "ITALIA"}})
    atteso << QStringLiteral("%1|%2|%3").arg(QLatin1String(k), fv(n), QLatin1String(v));
  // The applicant's birth date is written as digits alone, 07011940, while the designer's further
  // down has slashes, 02/05/1970.
  atteso << QStringLiteral("TITOLARE_DDINAS|Campo data 1|07011940");
  // An empty value still gives a row, as for PEC and TEL. The home number does not appear in TEL
  // here, and the mobile has a slot of its own.
  for (const auto& [k, n, v] : std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"TITOLARE_LDIRES", 10, "AOSTA"}, {"TITOLARE_PDIRES", 11, "AO"}, {"TITOLARE_NAZDIRES", 12, "ITALIA"},
           {"TITOLARE_IDIRES", 13, "VIA ALTA"}, {"TITOLARE_NDIRES", 14, "58"}, {"TITOLARE_CAPDIRES", 15, "11100"},
           {"TITOLARE_PEC", 16, ""}, {"TITOLARE_EMAIL", 18, "b.sartori@example.com"}, {"TITOLARE_TEL", 17, ""},
           {"TITOLARE_CELL", 19, "333 1234567"}})
    atteso << QStringLiteral("%1|%2|%3").arg(QLatin1String(k), fv(n), QLatin1String(v));
  // The property's street is split further than in SIC: "VIA" and "GARIBALDI" go to separate slots
  // under the same field name.
  atteso << "TITOLARE_QUALITA|Controllo4_16|Yes" << "IMMOBILE_INDIRIZZO|" + fv(42) + "|VIA"
         << "IMMOBILE_INDIRIZZO|" + fv(43) + "|GARIBALDI" << "IMMOBILE_CF1|Controllo4_26|Yes"
         << "DESCRIZIONESINTETICA|Campo di testo 2|Rifacimento del bagno\r\ne della cucina"
         << "DIR_OPERE_ARCH_CHECK|Controllo4_72|Yes" << "DIR_OPERE_ARCH_NOMINATIVO|" + fv(110) + "|ROSSI MARIO"
         << "ALTRI_TEC_CHECK|Controllo4_74|Yes" << "ALTRI_TEC_INCARICO|" + fv(113) + "|PERIZIA GEOLOGICA"
         << "ALTRI_TEC_NOMINATIVO|" + fv(112) + "|VERDI ANNA" << "PROGETTISTADIRETTORE|Controllo4_52|Yes";
  // Number 0 marks the one entry outside the numbered slots, the birth date in "Campo data 1_28".
  // The register "Collegio dei Geometri della provincia di Roma" is reduced to GEOMETRI.
  for (const auto& [k, n, v] : std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"COGNOME", 79, "ROSSI"}, {"NOME", 80, "MARIO"}, {"CODFIS", 81, "RSSMRA70E02H501X"}, {"LUOGONASCITA", 82, "ROMA"},
           {"PROVNASCITA", 83, "RM"}, {"NAZIONENASCITA", 84, "ITALIA"}, {"DATANASCITA", 0, "02/05/1970"},
           {"LUOGORESIDENZA", 85, ""}, {"PROVRESIDENZA", 86, ""}, {"NAZIONERESIDENZA", 87, ""},
           {"INDIRIZZORESIDENZA", 88, ""}, {"CIVICORESIDENZA", 89, ""}, {"CAPRESIDENZA", 90, ""}, {"LUOGOSTUDIO", 91, "ROMA"},
           {"PROVSTUDIO", 92, "RM"}, {"NAZIONESTUDIO", 93, "ITALIA"}, {"INDIRIZZOSTUDIO", 94, "VIA APPIA"},
           {"CIVICOSTUDIO", 95, "10"}, {"CAPSTUDIO", 96, "00100"}, {"ORDINE", 97, "GEOMETRI"}, {"PROVORDINE", 98, "ROMA"},
           {"NUMORDINE", 99, "1234"}, {"TELEFONO", 101, "06 111"}, {"CELLULARE", 103, "333 222"},
           {"EMAIL", 100, "rossi@pec.it"}, {"EMAIL", 102, "rossi@example.com"}})
    atteso << QStringLiteral("PROG_OPERE_ARCH_%1|%2|%3")
                  .arg(QLatin1String(k), n ? fv(n) : QStringLiteral("Campo data 1_28"), QLatin1String(v));
  // Number 0 again stands for an irregular title, here "Campo di testo 3" for the representative's
  // mobile. The company's rows come first, followed by those of subject 24, whose missing birth
  // province leaves PROVNASCITALEGALE empty yet still gives ITALIA as the nation.
  for (const auto& [k, n, v] : std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"RAGSOC", 115, "EDIL SRL"}, {"CODFIS", 117, ""}, {"PIVA", 116, "01234567890"}, {"CCIAA", 118, "ROMA"},
           {"CCIAAPROV", 125, "RM"}, {"CCIAANUM", 124, "RM-123"}, {"LSEDELEG", 119, "ROMA"}, {"PSEDELEG", 126, "RM"},
           {"NAZIONESEDELEG", 123, "ITALIA"}, {"ISEDELEG", 120, "VIA TIBURTINA"}, {"NCIVICOSEDELEG", 121, "5"},
           {"CAPSEDELEG", 122, "00159"}, {"PEC", 130, "edil@pec.it"}, {"TEL", 131, "06 333"}, {"COGNOME", 127, "NERI"},
           {"NOME", 129, "LUCA"}, {"CODFISLEGALE", 128, "NRELCU75A01F205Z"}, {"LUOGONASCITALEGALE", 132, "MILANO"},
           {"PROVNASCITALEGALE", 136, ""}, {"NAZIONENASCITALEGALE", 137, "ITALIA"}, {"TELEFONOLEGALE", 135, "06 444"},
           {"CELLULARELEGALE", 0, ""}, {"PECLEGALE", 133, ""}, {"EMAILLEGALE", 134, "neri@example.com"}})
    atteso << QStringLiteral("IMPRESA_%1|%2|%3").arg(QLatin1String(k), n ? fv(n) : QStringLiteral("Campo di testo 3"), QLatin1String(v));
  const QStringList r = righe(FVG, {1, 1, 1, 1});
  EXPECT_EQ(r, atteso) << r.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
  // Subject 21 has a separate entry for each role, so its designer entry can be marked while its
  // director entry is not.
  EXPECT_EQ(soggetti.primoDelRuolo(3)->stampato, 1);  // the designer
  EXPECT_EQ(soggetti.primoDelRuolo(4)->stampato, 0);  // the works director waits for the annex
  EXPECT_EQ(soggetti.perCodice(22)->stampato, 0);  // the summary marks nobody
  EXPECT_EQ(soggetti.perCodice(23)->stampato, 1);
  EXPECT_EQ(soggetti.perCodice(24)->stampato, 0);
  // Outside Friuli the same practice marks only the applicant.
  righe(ITA);
  EXPECT_EQ(soggetti.primoDelRuolo(3)->stampato, 0);
  EXPECT_EQ(soggetti.perCodice(23)->stampato, 0);
}

// The steps build on each other: each update stays in the archive for the checks that follow, so
// they can't be reordered freely.
TEST_P(RigheSCIA, CasiDiUfficioRichiedenteEImmobile) {
  // The office's province follows its municipality field.
  impostaPratica({{"UFFICIOTECNICOPROVINCIA", ""}});
  // With the office's municipality still set, its empty province stays empty and is not replaced
  // by the property's AQ.
  EXPECT_EQ(valori(SIC, QStringLiteral("PROVINCIA")), QStringList{""});
  impostaPratica({{"UFFICIOTECNICOCOMUNE", ""}});
  // Once the municipality is empty too, both come from the property: AQ here and AVEZZANO on the
  // next line. ITA gives two COMUNE rows because valori also counts the one titled "?".
  EXPECT_EQ(valori(SIC, QStringLiteral("PROVINCIA")), QStringList{"AQ"});
  EXPECT_EQ(valori(ITA, QStringLiteral("COMUNE")), (QStringList{"AVEZZANO", "AVEZZANO"}));
  // The PEC does not follow that fallback and remains the office's own. value(0) yields an empty
  // string on an empty list, so a missing row fails the comparison and does not crash.
  EXPECT_EQ(valori(UMB, QStringLiteral("COMUNE_PEC")).value(0), QStringLiteral("protocollo@pec.roma.it"));
  // Both desks: SUAP first.
  EXPECT_EQ(valori(PUG, QStringLiteral("COMUNE_UFFICIOTECNICOSUAP")), QStringList{"Sì"});
  EXPECT_EQ(valori(PUG, QStringLiteral("COMUNE_UFFICIOTECNICOSUE")), QStringList{"On"});

  // The phone text: home and mobile for an applicant.
  EXPECT_EQ(valori(ITA, QStringLiteral("TITOLARE_TEL")), QStringList{"0165 297038 - 333 1234567"});
  // "cf" in lower case, or empty, is the land register; another use has no UMB box.
  esegui(QStringLiteral("UPDATE IMMOBILI SET CATASTO = 'cf' WHERE IDPRATICA = ?"), {id});
  impostaPratica({{"DESTINAZIONEIMMOBILE", "ufficio"}});
  QStringList umb = righe(UMB);
  EXPECT_TRUE(umb.contains(QStringLiteral("IMMOBILE_CT1|CHECK_88|Yes"))) << umb.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(umb.join(QLatin1Char('\n')).contains(QStringLiteral("CHECK_93")));
  // The pattern also covers TESTO_100, the slot for the use under the building register, so this
  // checks that the use moved to TESTO_105 and left nothing behind.
  EXPECT_EQ(righe(SIC).filter(QRegularExpression(QStringLiteral("CHECK_101|TESTO_10[0-9]"))).join(QLatin1Char(',')),
            QStringLiteral("IMMOBILE_CT1|CHECK_101|Yes,IMMOBILE_INDIRIZZO|TESTO_102|VIA GARIBALDI,IMMOBILE_FOGLIO1|TESTO_103|12,"
                           "IMMOBILE_MAPPALE1|TESTO_104|345,IMMOBILE_DESTINAZIONE1|TESTO_105|UFFICIO"));

  // Two applicants of whom only the second signs: the second is on the model.
  persona(25, {{"COGNOME-RAGSOC", "Bianchi"}, {"NOME", "Ugo"}, {"CODFIS", "BNCGUO50A01A326X"}});
  // Clears the signature of every party already in the practice, so the one added next is the only
  // signer.
  esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDPRATICA = ?"), {false, id});
  parteCon(25, 2, "comproprietario", true);
  EXPECT_EQ(righe(ITA).filter(QStringLiteral("TITOLARE_CF")), QStringList{"TITOLARE_CF|TESTO_3|BNCGUO50A01A326X"});
  EXPECT_EQ(soggetti.perCodice(25)->stampato, 1);
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);
}

TEST_P(RigheSCIA, ApplicanteSocietaERappresentante) {
  // Removes the applicant set up by the fixture, leaving the company as the only party.
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});
  // A company without a representative, and a NATURA that is not "PERSONA FISICA": the company block alone.
  persona(30, {{"COGNOME-RAGSOC", "Costruzioni Spa"}, {"PIVA", "09876543210"}, {"TRIBUNALE", "Comune inesistente"},
               {"ISEDELEG", "Viale Europa"}, {"NCIVICOSEDELEG", "7"}, {"LSEDELEG", "Chieti"}}, "");
  parteCon(30, 1, "proprietaria", true);
  // Rows titled "?" are included because several of the ABR fields checked below, such as the VAT
  // number and the address, have no known title.
  QStringList abr = righe(ABR, {1, 0, 1, 0}, true);
  // The closing bar ties the search to the end of the field name, so longer names with the same
  // beginning don't match.
  EXPECT_TRUE(abr.filter(QStringLiteral("TITOLARE_CF|")).isEmpty());
  EXPECT_TRUE(abr.contains(QStringLiteral("TITOLARE_DITTA_RAGIONE|TESTO_27|COSTRUZIONI SPA")));
  EXPECT_TRUE(abr.contains(QStringLiteral("TITOLARE_DITTA_PIVA|?|09876543210")));  // no tax code: the VAT number
  EXPECT_TRUE(abr.filter(QStringLiteral("TITOLARE_DITTA_CCIAAPROV")).isEmpty());  // a town COMUNI does not know
  EXPECT_TRUE(abr.contains(QStringLiteral("TITOLARE_DITTA_ISEDELEG|?|VIALE EUROPA")));
  EXPECT_TRUE(abr.contains(QStringLiteral("TITOLARE_DITTA_NCIVICOSEDELEG|?|7")));
  // The company has no residence, and the place is the town of its registered office.
  EXPECT_TRUE(abr.contains(QStringLiteral("LUOGO|?|CHIETI")));
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 1);
  // With its representative: the person rows first, without signature.
  persona(31, {{"COGNOME-RAGSOC", "Gialli"}, {"NOME", "Pia"}, {"CODFIS", "GLLPIA60A41A326Y"}, {"LDIRES", "Pescara"}});
  // Only the link is added. The representative does not become a party to the practice.
  esegui(QStringLiteral("UPDATE SOGGETTI SET IDLEGALE = 31 WHERE CODICE = 30"));
  abr = righe(ABR, {1, 0, 1, 0}, true);
  EXPECT_EQ(abr.filter(QStringLiteral("TITOLARE_CF|")), QStringList{"TITOLARE_CF|TESTO_13|GLLPIA60A41A326Y"});
  // The representative lives in Pescara, but that town must not become the place on the model.
  EXPECT_TRUE(abr.filter(QStringLiteral("LUOGO|")).filter(QStringLiteral("PESCARA")).isEmpty());
  EXPECT_EQ(soggetti.perCodice(31)->stampato, 0);  // the representative's own row keeps its mark
}

// The derived texts of a subject row, with the factory COMUNI.
TEST_P(RigheSCIA, DatiDerivatiDelSoggetto) {
  // A template subject that con copies for each check, so fields set for one check don't leak into
  // the next.
  SoggettoPratica s;
  s.tipo = 1;
  // Captures by reference, so changing s.tipo further down changes all later calls. Field names
  // pass through db::nomeSql, as they do in persona.
  const auto con = [&](std::initializer_list<std::pair<const char*, const char*>> campi, bool ordinaria = false) {
    SoggettoPratica x = s;
    for (const auto& [k, v] : campi) x.campi.insert(db::nomeSql(QLatin1String(k)), QString::fromUtf8(v));
    return PreparaDatiSoggetto(x, ordinaria);
  };
  // Without a birth province the nation stays empty: ITALIA is not assumed.
  EXPECT_EQ(con({}).nazioneNascita, QString());
  EXPECT_EQ(con({{"PDINAS", "MI"}}).nazioneNascita, QStringLiteral("ITALIA"));
  // Province "EE" means born abroad, and the nation is then looked up from characters 12 to 15 of
  // the tax code: Z133 gives SVIZZERA, not the birthplace Ginevra.
  EXPECT_EQ(con({{"PDINAS", "EE"}, {"CODFIS", "MRARSS80A01Z133K"}, {"LDINAS", "Ginevra"}}).nazioneNascita, QStringLiteral("SVIZZERA"));
  // Homocode letters in the place code (Z1PP is Z133).
  EXPECT_EQ(con({{"PDINAS", "EE"}, {"CODFIS", "MRARSS80A01Z1PPK"}, {"LDINAS", "Ginevra"}}).nazioneNascita, QStringLiteral("SVIZZERA"));
  // One character short, the tax code is not used although Z133 is still in it, and the birthplace
  // stands in for the nation. The unknown code Z999 on the next line ends the same way.
  EXPECT_EQ(con({{"PDINAS", "EE"}, {"CODFIS", "MRARSS80A01Z133"}, {"LDINAS", "Ginevra"}}).nazioneNascita, QStringLiteral("Ginevra"));
  EXPECT_EQ(con({{"PDINAS", "EE"}, {"CODFIS", "MRARSS80A01Z999K"}, {"LDINAS", "Atlantide"}}).nazioneNascita, QStringLiteral("Atlantide"));
  EXPECT_EQ(con({{"TELABI1", "06 1234567"}, {"CELLULARE1", "333 1234567"}}).telefono, QStringLiteral("06 1234567 - 333 1234567"));
  // With one number alone there must be no leftover " - " separator.
  EXPECT_EQ(con({{"CELLULARE1", "333 1234567"}}).telefono, QStringLiteral("333 1234567"));
  // From here the subject is of type 2, whose phone is the office number: the home number "06 1"
  // is passed over.
  s.tipo = 2;
  EXPECT_EQ(con({{"TELABI1", "06 1"}, {"TELUFF1", "06 2"}}).telefono, QStringLiteral("06 2"));
  // The second office number is used when the first is absent.
  EXPECT_EQ(con({{"TELUFF2", "06 3"}}).telefonoUfficio, QStringLiteral("06 3"));
  EXPECT_EQ(con({{"EMAIL2", "c@x.it"}}).email, QStringLiteral("c@x.it"));
  EXPECT_EQ(con({{"EMAIL1", "b@x.it"}, {"EMAIL2", "c@x.it"}}, true).emailOrdinaria, QStringLiteral("b@x.it"));
  // A seat abroad has no tax code to look the nation up from, so the town itself is returned.
  EXPECT_EQ(con({{"PSEDELEG", "EE"}, {"LSEDELEG", "Parigi"}}).nazioneSede, QStringLiteral("Parigi"));
  // Starts with text in it to prove that a role without a description, 4, clears the string and
  // does not leave the old value.
  QString ruolo = QStringLiteral("prima");
  DescrizioneRuoloTecnico(4, ruolo);
  EXPECT_EQ(ruolo, QString());
  DescrizioneRuoloTecnico(15, ruolo);
  EXPECT_EQ(ruolo, QStringLiteral("perizia geologica"));
  // When the name mentions two professions a single one is returned, here Architetti, although
  // Ingegneri comes first in the text.
  EXPECT_EQ(DescrizioneAlboProfessionale(QStringLiteral("Ordine degli Ingegneri e Architetti")), QStringLiteral("Architetti"));
  EXPECT_EQ(DescrizioneAlboProfessionale(QStringLiteral("Collegio dei Periti Agrari")), QStringLiteral("Periti Agrari"));
  EXPECT_EQ(DescrizioneAlboProfessionale(QStringLiteral("Ordine dei Dottori Agronomi")), QStringLiteral("Dottori Agronomi e Forestali"));
  // Matching is case-sensitive: "geometri" in lower case finds nothing, while "Geometri" is
  // recognised in the Friuli test.
  EXPECT_EQ(DescrizioneAlboProfessionale(QStringLiteral("collegio dei geometri")), QString());
  // The municipality valid today, by name and province.
  ASSERT_TRUE(ComuneValidoOggi(QStringLiteral("Samone"), QStringLiteral("TO")));
  EXPECT_EQ(ComuneValidoOggi(QStringLiteral("Samone"), QStringLiteral("TO"))->codice, QStringLiteral("H753"));
  // Two municipalities share this name, and the province tells H753 from H754. Unlike the register
  // names above, upper or lower case makes no difference.
  EXPECT_EQ(ComuneValidoOggi(QStringLiteral("samone"), QStringLiteral("tn"))->codice, QStringLiteral("H754"));
  EXPECT_FALSE(ComuneValidoOggi(QStringLiteral("Samone"), QStringLiteral("AO")));  // ceased in 1945
}

// TEST_P bodies run only for a suite that is instantiated, so the fixture has to be named here for
// its tests to run.
QUORLEN_SU_OGNI_MOTORE(RigheSCIA);

}  // namespace
