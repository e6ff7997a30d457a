// The CIL's rows and its applicants annex, on archives of both engines with the factory
// COMUNI: per family the rows that reach a field of its template, written by hand from
// the rules of the form: the office and its desks, the applicants and their slots, the
// parcels, the description, the site-safety declarant, Emilia-Romagna's professionals
// and company, and the annex's pages.
#include "RighePratica.h"
#include "permits/AllegatoRegionale.h"
#include "permits/ModelloCIL.h"
#include "permits/ModelloGenerale.h"
#include "permits/TitolareGenerale.h"
#include "permits/TitoliModelli.h"

#include <QFile>
#include <QTemporaryDir>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class RigheCIL : public prova::RighePratica {
 protected:
  void SetUp() override {
    RighePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    AzzeraRigheMancanti();
    id = pratica(0, QStringLiteral("Manutenzione"));
    imposta({{"UFFICIOTECNICOCOMUNE", "Roma"},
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
    persona(20, {{"COGNOME-RAGSOC", "Sartori"}, {"NOME", "Barbara"}, {"CODFIS", Cf}, {"LDINAS", "Napoli"},
                 {"PDINAS", "NA"}, {"DDINAS", QDate(1970, 3, 5)}, {"LDIRES", "Aosta"}, {"PDIRES", "AO"},
                 {"NAZIONEDIRES", "ITALIA"}, {"IDIRES", "Via Alta"}, {"NCIVICODIRES", "58"}, {"CAPDIRES", "11100"},
                 {"TELABI1", "0165 297038"}, {"CELLULARE1", "333 1234567"}, {"EMAIL1", "b.sartori@example.com"}});
    parteCon(20, 1, "proprietaria", true);
    immobile(1, "CF", "a", "12", "345", "6");
  }

  // Runs the filler as the print does for the family; "key|title|value" of the rows that
  // reach a field of the family's template.
  QStringList righe(int famiglia) {
    return lancia(CompilaModelloCIL, famiglia, famiglia == EMR ? std::array<int, 4>{6, 4, 6, 1} : std::array<int, 4>{1, 0, 1, 1},
                  0, CodiciFamiglia()[std::size_t(famiglia)]);
  }
  // The rows of a title, in order: the last one shows.
  QStringList valori(int famiglia, const QString& titolo) {
    QStringList r;
    for (const QString& riga : righe(famiglia))
      if (riga.section(QLatin1Char('|'), 1, 1) == titolo) r << riga.section(QLatin1Char('|'), 2);
    return r;
  }
  static bool conTitolo(const QStringList& r, const QString& titolo) {
    for (const QString& x : r)
      if (x.section(QLatin1Char('|'), 1, 1) == titolo) return true;
    return false;
  }

  static inline const QString Cf = QStringLiteral("SRTBBR70C45F839K");
};

const QString Luogo = QStringLiteral("AOSTA, li 15 marzo 2021");
const QString Telefono = QStringLiteral("0165 297038 - 333 1234567");

// The national template whole: the office with its SUAP desk, the applicant who signs,
// the property and its buildings-register parcel, the privacy notice and the applicant
// as the site-safety declarant.
TEST_P(RigheCIL, NazionaleIntero) {
  const QStringList atteso{
      "COMUNE|TESTO_1|ROMA", "COMUNE_INDIRIZZO|TESTO_2|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_4|protocollo@pec.roma.it",
      "COMUNE_UFFICIOTECNICOSUAP|CHECK_3|Yes", "TITOLARE_COGNOME|TESTO_6|SARTORI", "TITOLARE_NOME|TESTO_7|BARBARA",
      "TITOLARE_CF|TESTO_8|" + Cf, "TITOLARE_LDINAS|TESTO_13|NAPOLI", "TITOLARE_PDINAS|TESTO_14|NA",
      "TITOLARE_NAZDINAS|TESTO_15|ITALIA", "TITOLARE_DDINAS|TESTO_16|05031970", "TITOLARE_LDIRES|TESTO_17|AOSTA",
      "TITOLARE_PDIRES|TESTO_18|AO", "TITOLARE_NAZDIRES|TESTO_19|ITALIA", "TITOLARE_IDIRES|TESTO_20|VIA ALTA",
      "TITOLARE_NDIRES|TESTO_21|58", "TITOLARE_CAPDIRES|TESTO_22|11100", "TITOLARE_PEC|TESTO_23|",
      "TITOLARE_EMAIL|TESTO_24|b.sartori@example.com", "TITOLARE_TEL|TESTO_25|" + Telefono, "QUALITA|TESTO_26|PROPRIETARIA",
      "LUOGO|TESTO_79|" + Luogo, "IMMOBILE_INDIRIZZO|TESTO_56|VIA GARIBALDI", "IMMOBILE_INDIRIZZO_CIVICO|TESTO_57|13/A",
      "IMMOBILE_SCALA|TESTO_58|B", "IMMOBILE_PIANO|TESTO_59|2", "IMMOBILE_INT|TESTO_60|5", "IMMOBILE_CAP|TESTO_61|67051",
      "IMMOBILE_CF1|CHECK_62|Yes", "IMMOBILE_FOGLIO1|TESTO_64|12", "IMMOBILE_MAPPALE1|TESTO_65|345", "IMMOBILE_SUB1|TESTO_66|6",
      "IMMOBILE_SEZIONE1|TESTO_67|A", "IMMOBILE_DESTINAZIONE1|TESTO_69|CIVILE ABITAZIONE",
      "DESCRIZIONESINTETICA0|TESTO_75|Ampliamento del piano terra", "SUE_COMUNE|TESTO_85|ROMA",
      "SICUREZZA_COGNOMENOME|TESTO_86|SARTORI BARBARA", "SICUREZZA_CHECK1|CHECK_87|Yes", "SICUREZZA_LDIRES|TESTO_92|AOSTA",
      "SICUREZZA_PDIRES|TESTO_94|AO", "SICUREZZA_NAZIONEDIRES|TESTO_93|ITALIA", "SICUREZZA_IDIRES|TESTO_95|VIA ALTA",
      "SICUREZZA_NCIVICODIRES|TESTO_96|58", "SICUREZZA_CAPDIRES|TESTO_97|11100",
      "SICUREZZA_EMAIL|TESTO_98|b.sartori@example.com", "SICUREZZA_TEL|TESTO_99|" + Telefono, "SUE_COMUNE|TESTO_85|ROMA"};
  const QStringList r = righe(ITA);
  EXPECT_EQ(r, atteso) << r.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
  // Lombardia's CIL has no field for these rows: the applicant waits for the annex.
  EXPECT_EQ(righe(LOM), QStringList());
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);
}

// The office: the property's municipality in place of an empty office one, both desks.
TEST_P(RigheCIL, UfficioESportelli) {
  imposta({{"UFFICIOTECNICOCOMUNE", ""}, {"UFFICIOTECNICOSUE", true}});
  struct Caso {
    int famiglia;
    QStringList attese;
  };
  const QString pec = QStringLiteral("protocollo@pec.roma.it");
  const Caso casi[] = {
      {MAR, {"COMUNE|TESTO_1|AVEZZANO", "SUE_COMUNE|TESTO_85|AVEZZANO", "COMUNE_INDIRIZZO|TESTO_2|VIA DEL CAMPIDOGLIO 1",
             "COMUNE_UFFICIOTECNICOSUAP|CHECK_3|Yes", "COMUNE_UFFICIOTECNICOSUE|CHECK_5|Yes"}},
      {LAZ, {"COMUNE|Al Comune di|AVEZZANO", "COMUNE_UFFICIOTECNICOSUAP|Check Box1|Yes", "COMUNE_UFFICIOTECNICOSUE|Check Box2|Yes",
             "SUE_COMUNE|n 1962003 rivolgendo le richieste al SUAPSUE|AVEZZANO", "COMUNE_PEC|PEC  Posta elettronica|" + pec}},
      {TOS, {"COMUNE|TESTO_1|AVEZZANO", "COMUNE_UFFICIOTECNICOSUAP|CHECK_3|Yes", "COMUNE_UFFICIOTECNICOSUE|CHECK_4|Yes",
             "SUE_COMUNE|TESTO_103|AVEZZANO", "SUE_COMUNE|TESTO_107|AVEZZANO", "COMUNE_PEC|TESTO_108|" + pec}},
      {EMR, {"COMUNE|Testo139|COMUNE DI AVEZZANO", "PROVINCIA|Testo140|PROVINCIA DI ROMA",
             "COMUNE_UFFICIOTECNICOSUAP|Casella di controllo25|Sì", "PEC SUAP|PEC PEC SUAP|" + pec,
             "COMUNE_UFFICIOTECNICOSUE|Casella di controllo26|Sì", "PEC SUE|PEC PEC SUE|" + pec}},
      {VEN, {"COMUNE|TESTO_1|AVEZZANO", "COMUNE_UFFICIOTECNICOSUAP|CHECK_4|Yes", "COMUNE_UFFICIOTECNICOSUE|CHECK_7|Yes",
             "SUE_COMUNE|TESTO_79|AVEZZANO", "SUE_COMUNE|TESTO_106|AVEZZANO"}},
      {ABR, {"COMUNE_INDIRIZZO|TESTO_7|VIA DEL CAMPIDOGLIO 1", "COMUNE_PEC|TESTO_8|" + pec, "COMUNE_UFFICIOTECNICOSUE|CHECK_6|Yes"}},
      {PUG, {"COMUNE_UFFICIOTECNICOSUAP|Sportello Unico Attività Produttive|On", "COMUNE_UFFICIOTECNICOSUE|Sportello Unico Edilizia|On"}},
  };
  for (const Caso& k : casi) {
    const QString m = mancanti(righe(k.famiglia), k.attese);
    EXPECT_TRUE(m.isEmpty()) << CodiciFamiglia()[std::size_t(k.famiglia)].toStdString() << "\n" << m.toStdString();
  }
  // Campania's one PEC field gets the office's twice, once per desk, after its own.
  EXPECT_EQ(valori(CAM, QStringLiteral("PEC  Posta elettronica")), (QStringList{pec, pec}));
}

// Companies and slots: a company without representative writes its own block only; in
// Emilia-Romagna six applicant slots, the seventh applicant left for the annex,
// companies while their slot allows it; elsewhere the first alone.
TEST_P(RigheCIL, RichiedentiESlot) {
  esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDPRATICA = ?"), {false, id});
  persona(30, {{"COGNOME-RAGSOC", "Edil Tre Srl"}, {"CODFIS", "01234567890"}, {"LSEDELEG", "Pescara"}}, "PERSONA GIURIDICA");
  parteCon(30, 0, "proprietaria", true);
  const QStringList r = righe(ITA);
  EXPECT_TRUE(mancanti(r, {"TITOLARE_DITTA_RAGIONE|TESTO_10|EDIL TRE SRL", "TITOLARE_DITTA_CODFIS|TESTO_11|01234567890",
                           "LUOGO|TESTO_79|PESCARA, li 15 marzo 2021"})
                  .isEmpty())
      << r.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(r, QStringLiteral("TESTO_6")));  // no person's rows
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 1);
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 0);  // the model has one applicant
  // Safety: the company has no representative, so the declarant is the company itself.
  EXPECT_TRUE(r.contains(QStringLiteral("SICUREZZA_COGNOMENOME|TESTO_86|EDIL TRE SRL")));

  for (int i = 0; i < 5; ++i) {
    persona(40 + i, {{"COGNOME-RAGSOC", QStringLiteral("Socio%1").arg(i)}, {"NOME", "Anna"}});
    parteCon(40 + i, 2 + i, "comproprietaria", false);
  }
  const QStringList emr = righe(EMR);
  std::vector<int> stampati;
  for (qint64 k : {30, 20, 40, 41, 42, 43, 44}) stampati.push_back(soggetti.perCodice(k)->stampato);
  // Slots 3 to 5 of the Emilian form have no known titles yet ("?"): those applicants
  // reach no page of the form and are left for the annex.
  EXPECT_EQ(stampati, (std::vector<int>{1, 1, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(emr.contains(QStringLiteral("TITOLARE_NOME|Testo120nome24|BARBARA"))) << emr.join(QLatin1Char('\n')).toStdString();
}

// Parcels: the first in every family, the second and third for Emilia-Romagna, never a
// fourth; the land register for anything but "CF".
TEST_P(RigheCIL, Particelle) {
  immobile(2, "CT", "", "20", "201", "");
  immobile(3, "CF", "", "30", "301", "3");
  immobile(4, "CF", "", "40", "401", "4");
  const QStringList emr = righe(EMR);
  EXPECT_TRUE(mancanti(emr, {"IMMOBILE_FOGLIO1|Testo26|12", "IMMOBILE_FOGLIO2|Testo20|20", "IMMOBILE_MAPPALE2|Testo25|201",
                             "IMMOBILE_FOGLIO3|Testo21|30", "IMMOBILE_MAPPALE3|Testo22|301", "IMMOBILE_SUB3|Testo23|3",
                             "IMMOBILE_INDIRIZZO|Testo31|VIA GARIBALDI 13/A", "IMMOBILE_PIANO|Testo32|2"})
                  .isEmpty());
  for (const QString& x : emr) EXPECT_FALSE(x.endsWith(QLatin1String("|40"))) << x.toStdString();
  EXPECT_FALSE(conTitolo(righe(ITA), QStringLiteral("Testo20")));
  struct Caso {
    const char* catasto;
    int famiglia;
    QString casella;
  };
  const Caso casi[] = {{"CF", VEN, "IMMOBILE_CF1|CHECK_60|Yes"}, {"CT", VEN, "IMMOBILE_CT1|CHECK_61|Yes"},
                       {"", CAM, "IMMOBILE_CT1|Check Box33|Yes"}, {"CF", PUG, "IMMOBILE_CF1|censito al catasto|On"},
                       {"CT", PUG, "IMMOBILE_CT1|fabbricati|On"}, {"CF", ABR, "IMMOBILE_CF1|CHECK_47|Yes"}};
  for (const Caso& k : casi) {
    esegui(QStringLiteral("UPDATE IMMOBILI SET CATASTO = ? WHERE IDPRATICA = ? AND ORDINE = 1"), {QString::fromLatin1(k.catasto), id});
    const QStringList r = righe(k.famiglia);
    EXPECT_TRUE(r.contains(k.casella)) << k.catasto << " " << r.join(QLatin1Char('\n')).toStdString();
    const bool cf = QByteArray(k.catasto) == "CF";
    for (const QString& x : r) EXPECT_FALSE(x.startsWith(cf ? QLatin1String("IMMOBILE_CT1") : QLatin1String("IMMOBILE_CF1")));
  }
}

// The description over three lines of a hundred characters, what does not fit reported;
// Lazio and Emilia-Romagna take the brief description, Abruzzo the whole text.
TEST_P(RigheCIL, Descrizione) {
  const QString testo = QStringLiteral("Uno\r\nDue\r\nTre\r\nQuattro");
  imposta({{"DESCRIZIONEESTESA", testo}});
  EXPECT_EQ(valori(PUG, QStringLiteral("le opere consistono in 3")), QStringList{"Tre"});
  EXPECT_FALSE(conTitolo(righe(PUG), QStringLiteral("TESTO_94")));
  std::vector<QString> tagliati;
  for (const Campi::Troncamento& t : campi.troncamenti()) tagliati.push_back(t.campo);
  EXPECT_EQ(tagliati, std::vector<QString>{QStringLiteral("DESCRIZIONESINTETICA3")});
  EXPECT_EQ(valori(TOS, QStringLiteral("TESTO_69")), QStringList{"Tre"});
  EXPECT_EQ(valori(ABR, QStringLiteral("TESTO_40")), QStringList{testo});
  EXPECT_EQ(valori(LAZ, QStringLiteral("e che consistono in 1")), QStringList{"Manutenzione"});
  EXPECT_EQ(valori(EMR, QStringLiteral("Testo29")), QStringList{"Manutenzione"});
}

// The site-safety declarant: the person responsible for the works with the register and
// its own office's town, else the applicant, a company's representative in its place.
TEST_P(RigheCIL, Sicurezza) {
  persona(50, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"LSEDELEG", "Teramo"}, {"LDIRES", "Atri"}, {"CAPDIRES", "64032"},
               {"ALBO", "Ordine degli Ingegneri della Provincia di Teramo"}, {"NUMEROALBO", "1234"}, {"TELUFF1", "0861 1"},
               {"FAXUFF", "0861 2"}, {"PEC", "neri@pec.it"}, {"TELABI1", "non usato"}});
  ruolo("RESPONSABILELAVORI", 50);
  struct Caso {
    int famiglia;
    QStringList attese;
  };
  const Caso casi[] = {
      {ITA, {"SICUREZZA_COGNOMENOME|TESTO_86|NERI PAOLO", "SICUREZZA_CHECK2|CHECK_88|Yes", "SICUREZZA_ORDINE|TESTO_89|INGEGNERI",
             "SICUREZZA_PROVINCIA|TESTO_90|TERAMO", "SICUREZZA_NUMORDINE|TESTO_91|1234", "SICUREZZA_EMAIL|TESTO_98|neri@pec.it",
             "SICUREZZA_TEL|TESTO_99|0861 1"}},
      {LAZ, {"LUOGO|dataeluogo_2|TERAMO, li 15 marzo 2021", "SICUREZZA_CHECK2|Check Box32|Yes", "SICUREZZA_NUMORDINE1|num1_1|1",
             "SICUREZZA_NUMORDINE4|num1_4|4", "SICUREZZA_CAPDIRES5|cap3_5|2", "SICUREZZA_ORDINE|Iscritto allordinecollegio|INGEGNERI"}},
      {CAM, {"SICUREZZA_CHECK2|Check Box35|Yes", "SICUREZZA_NUMORDINE113|Text113|1", "SICUREZZA_CAPDIRES124|Text124|2",
             "SICUREZZA_PROVINCIA|di 4|TERAMO"}},
      {EMR, {"SICUREZZA_ORDINE|Testo132|INGEGNERI", "SICUREZZA_LDIRES|Testo124|ATRI", "SICUREZZA_FAX|Testo128|0861 2",
             "SICUREZZA_IDIRES_NCIVICODIRES|Testo126| ", "IMMOBILE_INDIRIZZO|Testo129|VIA GARIBALDI 13/A"}},
      {VEN, {"SICUREZZA_CHECK2|CHECK_83|Sì", "SICUREZZA_ORDINE|TESTO_84|INGEGNERI"}},
  };
  for (const Caso& k : casi) {
    const QString m = mancanti(righe(k.famiglia), k.attese);
    EXPECT_TRUE(m.isEmpty()) << CodiciFamiglia()[std::size_t(k.famiglia)].toStdString() << "\n" << m.toStdString();
  }
  // Veneto ticks one box for each case, never both.
  EXPECT_FALSE(conTitolo(righe(VEN), QStringLiteral("CHECK_82")));
  EXPECT_EQ(soggetti.perCodice(50)->stampato, 0);  // the declarant is not placed as a subject

  // Without one: the applicant, with its home telephone and no register rows.
  ruolo("RESPONSABILELAVORI", 0);
  const QStringList ven = righe(VEN);
  EXPECT_TRUE(ven.contains(QStringLiteral("SICUREZZA_CHECK1|CHECK_82|Yes")));
  EXPECT_FALSE(conTitolo(ven, QStringLiteral("CHECK_83")));
  EXPECT_FALSE(conTitolo(ven, QStringLiteral("TESTO_84")));
  EXPECT_TRUE(ven.contains(QStringLiteral("SICUREZZA_TEL|TESTO_94|") + Telefono));

  // A company that signs: its representative declares, the place is the company's seat.
  esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDPRATICA = ?"), {false, id});
  persona(31, {{"COGNOME-RAGSOC", "Edil Tre Srl"}, {"LSEDELEG", "Pescara"}, {"IDLEGALE", 50}}, "PERSONA GIURIDICA");
  parteCon(31, 0, "proprietaria", true);
  const QStringList laz = righe(LAZ);
  EXPECT_TRUE(laz.contains(QStringLiteral("SICUREZZA_COGNOMENOME|Cognome e Nome|NERI PAOLO")));
  EXPECT_TRUE(laz.contains(QStringLiteral("LUOGO|dataeluogo_2|PESCARA, li 15 marzo 2021")));
  EXPECT_TRUE(laz.contains(QStringLiteral("SICUREZZA_LDIRES|residente in_2|ATRI")));
  EXPECT_FALSE(conTitolo(laz, QStringLiteral("Check Box32")));
}

// Emilia-Romagna's professionals and company: the designer who also directs (the director's
// particulars left out), the register headings, the first technician of roles 5 to 16, the
// company with its representative and only the registrations whose office is given.
TEST_P(RigheCIL, ProfessionistiEImpresaEmilia) {
  persona(60, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"ALBO", "Ordine degli Architetti della Provincia di Bologna"},
               {"NUMEROALBO", "567"}, {"LSEDELEG", "Bologna"}, {"TELUFF1", "051 1"}, {"EMAIL1", "rossi@example.com"}});
  ruolo("PROGETTISTAARCHITETTONICO", 60);
  ruolo("DLARCHITETTONICO", 60);
  persona(61, {{"COGNOME-RAGSOC", "Gialli"}, {"NOME", "Ugo"}});
  persona(62, {{"COGNOME-RAGSOC", "Blu"}, {"NOME", "Ada"}});
  ruolo("COORDINATORE494PROG", 61);
  ruolo("COLLAUDATORE", 62);
  persona(70, {{"COGNOME-RAGSOC", "Edil Emilia Srl"}, {"CODFIS", "01234567890"}, {"TRIBUNALE", "Bologna"}, {"REGIMP", "BO-1"},
               {"LSEDEOPE", "Imola"}, {"CASSAEDILECODICEIMPRESA", "X1"}, {"INPSSEDE", "Bologna"}, {"INPSMATRICOLA", "M7"},
               {"IDLEGALE", 71}},
          "PERSONA GIURIDICA");
  persona(71, {{"COGNOME-RAGSOC", "Verdi"}, {"NOME", "Lia"}, {"TELUFF1", "051 2"}, {"PEC", "verdi@pec.it"}});
  ruolo("IDIMPRESA", 70);
  const QStringList r = righe(EMR);
  const QString m = mancanti(
      r, {"PROGETTISTA|Casella di controllo35|Sì", "PROGETTISTA_COGNOMENOME|Testo17|ROSSI MARIO",
          "PROGETTISTA_ORDINE|Testo78|ARCHITETTI DI BOLOGNA", "PROGETTISTA_NUMORDINE|Testo79|567",
          "PROGETTISTADIRETTORE|Casella di controllo73|Sì", "PROG_OPERE_ARCH_NOMINATIVO|Testo105q|ROSSI MARIO",
          "PROG_OPERE_ARCH_NAZIONESTUDIO|Testo121|ITALIA", "PROG_OPERE_ARCH_ORDINE|Testo141|ARCHITETTI",
          "PROG_OPERE_ARCH_PROVORDINE|Testo208|BOLOGNA", "PROG_OPERE_ARCH_EMAIL|Testo146|rossi@example.com",
          "DIRETTORE|Casella di controllo48|Sì", "DIRETTORE_COGNOMENOME|Testo46|ROSSI MARIO", "DIRETTORE_ORDINE|Testo47|ARCHITETTI",
          "DIRETTORE_NUMORDINE|Testo48|567", "IMPRESA|Casella di controllo49|Sì", "IMPRESA_RAGSOC|Ragione sociale|EDIL EMILIA SRL",
          "IMPRESA_CCIAAPROV|prov|BO", "IMPRESA_CCIAANUM|n|BO-1", "IMPRESA_LSEDEOPE|Testo84|IMOLA",
          "IMPRESA_NOMINATIVOLEGALE|il cui legale rappresentante è|VERDI LIA", "IMPRESA_NAZIONENASCITALEGALE|Testo92|ITALIA",
          "IMPRESA_TELEFONOLEGALE|Telefono|051 2", "IMPRESA_EMAILLEGALE|posta elettronica|verdi@pec.it",
          "IMPRESAINPS_CHECK|Casella di controllo101|Sì", "IMPRESA_INPSSEDE|Testo93|BOLOGNA", "IMPRESA_INPSMATRICOLA|Testo99|M7",
          "ALTRI_TEC_INCARICO|Testo35|SICUREZZA IN FASE DI PROGETTAZIONE", "ALTRI_TEC_NOMINATIVO|Testo166|GIALLI UGO"});
  EXPECT_TRUE(m.isEmpty()) << m.toStdString();
  for (const char* assente : {"Testo147", "Casella di controllo100", "Testo96"})  // no director details, no building fund
    EXPECT_FALSE(conTitolo(r, QLatin1String(assente))) << assente;
  for (qint64 k : {60, 61, 70}) EXPECT_EQ(soggetti.perCodice(k)->stampato, 1) << k;
  EXPECT_EQ(soggetti.perCodice(62)->stampato, 0);  // the tester is left for the annex
  // Other regions get none of these blocks and mark nobody.
  righe(ITA);
  EXPECT_EQ(soggetti.perCodice(60)->stampato, 0);

  // A register of agricultural experts in a province that is not a town, a director of its own.
  esegui(QStringLiteral("UPDATE SOGGETTI SET ALBO = ? WHERE CODICE = 60"),
         {QStringLiteral("Collegio dei Periti Agrari della Provincia di Atlantide")});
  persona(63, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Ezio"}});
  ruolo("DLARCHITETTONICO", 63);
  const QStringList e = righe(EMR);
  EXPECT_TRUE(e.contains(QStringLiteral("PROGETTISTA_ORDINE|Testo78|PERITI AGRARI DI "))) << e.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(e.contains(QStringLiteral("DIR_OPERE_ARCH_NOMINATIVO|Testo147|NERI EZIO")));
  EXPECT_FALSE(conTitolo(e, QStringLiteral("Casella di controllo73")));
  EXPECT_FALSE(conTitolo(e, QStringLiteral("Testo47")));  // no register: no director's register row
}

// The applicants annex: one page per applicant the model left out, in the printed index's
// order; a company with its representative and its VAT number in the tax-code boxes; no
// page when nobody is left, nor where the annex has no field (named in the closing message).
TEST_P(RigheCIL, AllegatoRichiedenti) {
  struct Pagina {
    QString documento;
    QStringList righe;
  };
  QTemporaryDir cartella;
  std::vector<Pagina> pagine;
  const auto allegato = [&](int famiglia) {
    righe(famiglia);
    pagine.clear();
    db::Table pratiche;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    QStringList parti;
    ContestoModello c;
    c.pratiche = &pratiche;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.conteggi = {1, 0, 0, 0};
    c.titoloDocumento = QStringLiteral("Comunicazione di inizio lavori");
    c.parti = &parti;
    c.salvaPagina = [&](const QString&, const QString& documento) {
      pagine.push_back({documento, titolate(famiglia)});
      const QString f = cartella.filePath(documento + QStringLiteral(".PDF"));
      QFile(f).open(QIODevice::WriteOnly);
      return f;
    };
    StampaAllegatoSoggettiCIL(c);
    EXPECT_EQ(RigheMancanti(), QStringList());
    EXPECT_EQ(parti.size(), qsizetype(pagine.size()));
    EXPECT_EQ(campi.numeroRighe(), 0);
  };
  allegato(ITA);
  EXPECT_TRUE(pagine.empty());

  persona(40, {{"COGNOME-RAGSOC", "Bruni"}, {"NOME", "Ida"}, {"LDINAS", "Parigi"}, {"TELABI1", "06 1"}, {"CELLULARE1", "347 2"}});
  persona(41, {{"COGNOME-RAGSOC", "Conti"}, {"NOME", "Leo"}, {"PDINAS", "RM"}, {"DDINAS", QDate(1980, 1, 2)}});
  persona(32, {{"COGNOME-RAGSOC", "Edil Srl"}, {"PIVA", "09876543210"}, {"IDLEGALE", 45}}, "PERSONA GIURIDICA");
  persona(45, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"TELABI1", "non usato"}, {"TELUFF1", "0861 1"}});
  parteCon(40, 2, "comproprietaria", false);
  parteCon(41, 3, "comproprietario", false);
  parteCon(32, 4, "usufruttuaria", false);
  allegato(ITA);
  ASSERT_EQ(pagine.size(), 3u);
  EXPECT_EQ(pagine[0].documento, QStringLiteral("Comunicazione di inizio lavori (Soggetti 1)"));
  EXPECT_EQ(pagine[2].documento, QStringLiteral("Comunicazione di inizio lavori (Soggetti 3)"));
  EXPECT_EQ(pagine[0].righe,
            (QStringList{"SOGGETTI_COMUNE|TESTO_110|ROMA", "SOGGETTI_NOMINATIVO|TESTO_111|BRUNI IDA", "SOGGETTI_CODFIS|TESTO_112|",
                         "SOGGETTI_LDINAS|TESTO_116|PARIGI", "SOGGETTI_PDINAS|TESTO_117|", "SOGGETTI_NAZIONENAS|TESTO_118|",
                         "SOGGETTI_LDIRES|TESTO_120|", "SOGGETTI_PDIRES|TESTO_121|", "SOGGETTI_NAZIONERES|TESTO_122|",
                         "SOGGETTI_IDIRES|TESTO_123|", "SOGGETTI_NCIVICODIRES|TESTO_124|", "SOGGETTI_CAPDIRES|TESTO_125|",
                         "SOGGETTI_EMAIL|TESTO_126|", "SOGGETTI_TEL|TESTO_127|06 1 - 347 2"}));
  EXPECT_TRUE(pagine[1].righe.contains(QStringLiteral("SOGGETTI_NAZIONENAS|TESTO_118|ITALIA")));
  EXPECT_TRUE(pagine[1].righe.contains(QStringLiteral("SOGGETTI_DDINAS|TESTO_119|02011980")));
  EXPECT_TRUE(mancanti(pagine[2].righe, {"SOGGETTI_QUALITA|TESTO_113|LEGALE RAPPRESENTANTE", "SOGGETTI_DITTA|TESTO_114|EDIL SRL",
                                         "SOGGETTI_CODFIS|TESTO_115|09876543210", "SOGGETTI_NOMINATIVO|TESTO_111|NERI PAOLO",
                                         "SOGGETTI_TEL|TESTO_127|0861 1"})
                  .isEmpty())
      << pagine[2].righe.join(QLatin1Char('\n')).toStdString();
  for (qint64 k : {40, 41, 32}) EXPECT_EQ(soggetti.perCodice(k)->stampato, 1);

  // Lazio's and Campania's boxes carry the company's VAT number, the date one digit a box.
  allegato(LAZ);
  ASSERT_EQ(pagine.size(), 3u);
  EXPECT_TRUE(mancanti(pagine[2].righe, {"SOGGETTI_CODFIS1|cf5_1|0", "SOGGETTI_CODFIS11|cf5_11|0",
                                         "SOGGETTI_QUALITA|in qualità di_2|LEGALE RAPPRESENTANTE"})
                  .isEmpty());
  EXPECT_TRUE(pagine[1].righe.contains(QStringLiteral("SOGGETTI_DDINAS8|data8_8|0")));
  allegato(CAM);
  EXPECT_TRUE(mancanti(pagine[2].righe, {"SOGGETTI_CODFIS141|Text141|0", "SOGGETTI_CODFIS151|Text151|0"}).isEmpty());
  EXPECT_TRUE(pagine[1].righe.contains(QStringLiteral("SOGGETTI_PDINAS157|Text157|R")));

  // Lombardia: neither the model nor the annex has a field for them.
  allegato(LOM);
  EXPECT_TRUE(pagine.empty());
  for (qint64 k : {20, 40, 41, 32}) EXPECT_EQ(soggetti.perCodice(k)->stampato, 0);
}

// The applicant block of the regional annexes: the slot chooses Emilia-Romagna's and
// Tuscany's titles, the others stay; the office phone's fallbacks, the contact mail
// without PEC, a birth abroad; a slot outside 1 to 3 is refused.
TEST_P(RigheCIL, RichiedenteAllegatoRegionale) {
  persona(80, {{"COGNOME-RAGSOC", " Dupont "}, {"NOME", "Marie"}, {"CODFIS", "DPNMRA80A41Z110X"}, {"LDINAS", "Lione"},
               {"PDINAS", "EE"}, {"DDINAS", QDate(1980, 1, 1)}, {"TELUFF2", "011 2"}, {"TELUFF3", "011 3"},
               {"CELLULARE2", "348 9"}, {"EMAIL1", "marie@example.com"}});
  parteCon(80, 2, "comproprietaria", false);
  righe(ITA);
  const SoggettoPratica& s = *soggetti.perCodice(80);
  ContestoModello c;
  const auto blocco = [&](int famiglia, int slot) {
    campi.svuota();
    EXPECT_TRUE(CompilaRichiedenteAllegato(c, campi, s, slot));
    EXPECT_EQ(RigheMancanti(), QStringList());
    return titolate(famiglia);
  };
  const QStringList emr = blocco(EMR, 2);
  EXPECT_EQ(emr, (QStringList{"SOGGETTI_NOMINATIVO_COGNOME|Testo1202|DUPONT", "SOGGETTI_NOMINATIVO_NOME|Testo120nome2|MARIE",
                              "SOGGETTI_CODFIS|Testo1212|DPNMRA80A41Z110X", "SOGGETTI_LUOGONASCITA|Testo1262|LIONE",
                              "SOGGETTI_PROVNASCITA|Testo1232|EE", "SOGGETTI_NAZIONENASCITA|Testo1242y|FRANCIA",
                              "SOGGETTI_DATANASCITA|Testo1282|01011980", "SOGGETTI_LUOGORESIDENZA|Testo1292|",
                              "SOGGETTI_PROVRESIDENZA|Testo1272|", "SOGGETTI_NAZIONERESIDENZA|Testo1302|",
                              "SOGGETTI_INDIRIZZORESIDENZA|Testo1192y|", "SOGGETTI_CIVICORESIDENZA|Testo1242|",
                              "SOGGETTI_CAPRESIDENZA|Testo1312|", "SOGGETTI_PEC|Testo1182y|", "SOGGETTI_EMAIL|Testo1182|marie@example.com",
                              "SOGGETTI_CELL|Testo1192|348 9"}))
      << emr.join(QLatin1Char('\n')).toStdString();
  const QStringList tos = blocco(TOS, 2);
  QStringList titoliTos;
  for (const QString& x : tos) titoliTos << x.section(QLatin1Char('|'), 1, 1);
  QStringList attesi;
  for (int n = 15; n <= 27; ++n) attesi << QStringLiteral("TESTO_%1").arg(n);
  EXPECT_EQ(titoliTos, attesi);
  EXPECT_TRUE(tos.contains(QStringLiteral("SOGGETTI_DATANASCITA|TESTO_20|01/01/1980")));
  EXPECT_EQ(blocco(ITA, 3), blocco(ITA, 1));  // one title per field elsewhere
  const QStringList abr = blocco(ABR, 1);
  EXPECT_TRUE(mancanti(abr, {"SOGGETTI_NOMINATIVO|TESTO_4|DUPONT  MARIE", "SOGGETTI_TELEFONO|TESTO_20|011 2",
                             "SOGGETTI_CELL|TESTO_21|348 9", "SOGGETTI_EMAIL|TESTO_19|marie@example.com"})
                  .isEmpty())
      << abr.join(QLatin1Char('\n')).toStdString();
  EXPECT_DEBUG_DEATH(CompilaRichiedenteAllegato(c, campi, s, 4), "slot");
#ifdef NDEBUG
  campi.svuota();
  EXPECT_FALSE(CompilaRichiedenteAllegato(c, campi, s, 4));
  EXPECT_EQ(campi.numeroRighe(), 0);
#endif
}

// The general model's applicant blocks: Emilia-Romagna's titles by position 1 to 4,
// Friuli's for the first only; the birth abroad, the mobile's fallback, the
// representative's office phone, the company's code or VAT number, the chamber's
// province, the seat split into its parts and the capacity that signs in Friuli.
TEST_P(RigheCIL, TitolariModelloGenerale) {
  persona(80, {{"COGNOME-RAGSOC", "Dupont "}, {"NOME", "Marie"}, {"CODFIS", "DPNMRA80A41Z110X"}, {"LDINAS", "Lione"},
               {"PDINAS", "EE"}, {"TELABI1", "011 1"}, {"CELLULARE2", "348 9"}, {"LDIRES", "Torino"}});
  persona(81, {{"COGNOME-RAGSOC", "Edil Srl"}, {"PIVA", "09876543210"}, {"TRIBUNALE", "Atlantide"}, {"ISEDELEG", "Via Roma"},
               {"NCIVICOSEDELEG", "5"}, {"LSEDELEG", "Udine"}, {"TELUFF1", "0432 1"}, {"IDLEGALE", 82}},
          "PERSONA GIURIDICA");
  persona(82, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"TELABI1", "non usato"}, {"TELUFF1", "0432 2"}});
  parteCon(80, 2, "comproprietaria", false);
  parteCon(81, 3, "proprietaria", false);
  righe(ITA);
  const auto persona = [&](qint64 codice, int tipo, bool firma, int posizione, int famiglia) {
    campi.svuota();
    for (const SoggettoPratica& x : soggetti.righe())
      if (x.codice == codice && x.tipo == tipo) CompilaTitolarePersonaGenerale(campi, x, firma, posizione);
    EXPECT_EQ(RigheMancanti(), QStringList());
    return titolate(famiglia);
  };
  const auto ditta = [&](bool firma, int posizione, int famiglia) {
    campi.svuota();
    CompilaTitolareDittaGenerale(campi, *soggetti.perCodice(81), firma, posizione);
    EXPECT_EQ(RigheMancanti(), QStringList());
    return titolate(famiglia);
  };
  EXPECT_EQ(persona(80, 1, true, 1, FVG),
            (QStringList{"TITOLARE_COGNOME|Campo di testo 1_4|DUPONT ", "TITOLARE_NOME|Campo di testo 1_5|MARIE",
                         "TITOLARE_CF|Campo di testo 1_6|DPNMRA80A41Z110X", "TITOLARE_LDINAS|Campo di testo 1_7|LIONE",
                         "TITOLARE_PDINAS|Campo di testo 1_8|EE", "TITOLARE_NAZDINAS|Campo di testo 1_9|FRANCIA",
                         "TITOLARE_LDIRES|Campo di testo 1_10|TORINO", "TITOLARE_PDIRES|Campo di testo 1_11|",
                         "TITOLARE_NAZDIRES|Campo di testo 1_12|", "TITOLARE_IDIRES|Campo di testo 1_13|",
                         "TITOLARE_NDIRES|Campo di testo 1_14|", "TITOLARE_CAPDIRES|Campo di testo 1_15|",
                         "TITOLARE_PEC|Campo di testo 1_16|", "TITOLARE_EMAIL|Campo di testo 1_18|",
                         "TITOLARE_TEL|Campo di testo 1_17|011 1", "TITOLARE_CEL|Campo di testo 1_19|348 9"}));
  const QStringList emr = persona(80, 1, true, 1, EMR);
  EXPECT_TRUE(mancanti(emr, {"TITOLARE_COGNOME|18Cognome|DUPONT ", "TITOLARE_TELCEL|Testo119|011 1",
                             "QUALITA|Testo11titolo|COMPROPRIETARIA", "LUOGO|Testo33|TORINO, li 15 marzo 2021"})
                  .isEmpty())
      << emr.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(emr, QStringLiteral("Testo128")));  // no date of birth, no row
  EXPECT_TRUE(persona(80, 1, false, 4, EMR).contains(QStringLiteral("TITOLARE_NDIRES|Testo124456yy|")));
  EXPECT_EQ(persona(80, 1, false, 5, EMR), QStringList());
  EXPECT_EQ(persona(80, 1, false, 2, FVG), QStringList());
  EXPECT_TRUE(persona(80, 1, false, 1, LOM).contains(QStringLiteral("TITOLARE_NOMINATIVO|TESTO_12|DUPONT  MARIE")));
  const QStringList sic = persona(80, 1, true, 1, SIC);
  EXPECT_TRUE(mancanti(sic, {"TITOLARE_TEL|TESTO_26|011 1", "TITOLARE_CEL|TESTO_27|348 9", "DATA|TESTO_160|15032021",
                             "LUOGO|TESTO_161|TORINO", "QUALITA|TESTO_59|COMPROPRIETARIA"})
                  .isEmpty());
  EXPECT_TRUE(persona(80, 1, false, 1, UMB).contains(QStringLiteral("TITOLARE_EMAIL|TESTO_25|")));
  // The representative (role 2) starts from the office phone.
  EXPECT_TRUE(persona(82, 2, false, 1, EMR).contains(QStringLiteral("TITOLARE_TELCEL|Testo119|0432 2")));

  const QStringList fvg = ditta(true, 1, FVG);
  EXPECT_TRUE(mancanti(fvg, {"TITOLARE_DITTA_RAGIONE|Campo di testo 1_21|EDIL SRL", "TITOLARE_DITTA_PIVA|Campo di testo 1_24|09876543210",
                             "IMMOBILE_INDIRIZZO_TIPO|Campo di testo 1_31|VIA", "IMMOBILE_INDIRIZZO|Campo di testo 1_32|ROMA",
                             "IMMOBILE_INDIRIZZO_CIVICO|Campo di testo 1_33|5", "TITOLARE_DITTA_TEL_FISSO|Campo di testo 1_35|0432 1"})
                  .isEmpty())
      << fvg.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(fvg, QStringLiteral("Campo di testo 1_26")));  // the chamber's town is unknown
  QStringList qualita;
  for (const QString& x : fvg)
    if (x.section(QLatin1Char('|'), 1, 1) == QLatin1String("Campo di testo 1_20")) qualita << x.section(QLatin1Char('|'), 2);
  EXPECT_EQ(qualita, (QStringList{"LEGALE RAPPRESENTANTE", "PROPRIETARIA"}));  // the later row shows
  const QStringList abr = ditta(false, 2, ABR);
  EXPECT_TRUE(mancanti(abr, {"TITOLARE_DITTA_CODFIS|TESTO_28|09876543210", "IMMOBILE_INDIRIZZO_TIPO|TESTO_34|VIA ROMA 5",
                             "TITOLARE_DITTA_CEL|TESTO_41|0432 1"})
                  .isEmpty())
      << abr.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(ditta(false, 1, SIC), QStringLiteral("TESTO_30")));  // no tax code: Sicily's field stays empty
  EXPECT_TRUE(ditta(false, 1, UMB).contains(QStringLiteral("TITOLARE_DITTA_CODFIS|TESTO_27|09876543210")));
  EXPECT_TRUE(ditta(false, 4, EMR).contains(QStringLiteral("TITOLARE_DITTA_PIVA|55555556|09876543210")));
  EXPECT_EQ(ditta(false, 5, EMR), QStringList());
}

QUORLEN_SU_OGNI_MOTORE(RigheCIL);

// The general model: the kind's box, the office and its desks, the applicants within the
// counts, the parcels, the designer's summary and signature, the works, the privacy
// notice, Friuli's role boxes and the start of works.
class RigheGenerale : public RigheCIL {
 protected:
  QStringList generale(int famiglia, std::array<int, 4> conteggi = {1, 0, 1, 0}, const QString& tipo = {}) {
    db::Table pratiche, immobili, edilizie;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    apri(immobili, "IMMOBILI");
    immobili.setFilter(QStringLiteral("IDPRATICA = ?"), {id});
    immobili.first();
    apri(edilizie, "PRATICHEEDILIZIE");
    edilizie.setFilter(QStringLiteral("IDPRATICA = ?"), {id});
    edilizie.first();
    soggetti = {};
    EXPECT_TRUE(CreaSoggettiPratica(pratiche, soggetti));
    campi.svuota();
    ContestoModello c;
    c.pratiche = &pratiche;
    c.immobili = &immobili;
    c.praticheEdilizie = &edilizie;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.regione = CodiciFamiglia()[std::size_t(famiglia)];
    c.conteggi = conteggi;
    c.tipo = tipo;
    CompilaModelloGenerale(c);
    EXPECT_EQ(RigheMancanti(), QStringList());
    return titolate(famiglia);
  }
  QStringList valoriGenerale(int famiglia, const QString& titolo, std::array<int, 4> conteggi = {1, 0, 1, 0}) {
    QStringList r;
    for (const QString& riga : generale(famiglia, conteggi))
      if (riga.section(QLatin1Char('|'), 1, 1) == titolo) r << riga.section(QLatin1Char('|'), 2);
    return r;
  }
};

TEST_P(RigheGenerale, UfficioTipoEDescrizione) {
  imposta({{"UFFICIOTECNICOCOMUNE", ""}, {"UFFICIOTECNICOSUE", true},
           {"DESCRIZIONEESTESA", "Uno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei"}});
  EXPECT_FALSE(conTitolo(generale(EMR, {4, 4, 4, 1}), QStringLiteral("Casella di controllo1")));
  const QStringList emr = generale(EMR, {4, 4, 4, 1}, QStringLiteral("SCIA"));
  EXPECT_TRUE(mancanti(emr, {"TIPO_DOCUMENTO|Casella di controllo1y|Sì", "COMUNE|Testo29z|AVEZZANO",
                             "COMUNE_UFFICIOTECNICOSUAP|Casella di controllo36z|Sì", "COMUNE_UFFICIOTECNICOSUE|Casella di controllo39z|Sì",
                             "IMMOBILE_CF_ASS|Casella di controllo27|Sì", "IMMOBILE_INDIRIZZO|Testo41|VIA GARIBALDI"})
                  .isEmpty())
      << emr.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(emr, QStringLiteral("Casella di controllo1")));
  // The municipality and province of the property; Veneto's and Sicily's later rows show.
  EXPECT_EQ(valoriGenerale(SIC, QStringLiteral("TESTO_5")), QStringList{"AQ"});
  EXPECT_EQ(valoriGenerale(VEN, QStringLiteral("TESTO_1")), (QStringList{"AVEZZANO", "COMUNE DI AVEZZANO"}));
  EXPECT_EQ(valoriGenerale(SIC, QStringLiteral("TESTO_232")), (QStringList{"COMUNE DI AVEZZANO", "AVEZZANO"}));
  EXPECT_EQ(valoriGenerale(ABR, QStringLiteral("CHECK_6")), (QStringList{"Yes", "Yes"}));  // both desks, one box
  EXPECT_EQ(valoriGenerale(CAL, QStringLiteral("Check Box66")), QStringList{"Sì"});
  EXPECT_EQ(valoriGenerale(PUG, QStringLiteral("SUAP")), QStringList{"On"});
  // At most four lines of a hundred characters, fewer where the form has fewer; the whole text too.
  EXPECT_EQ(valoriGenerale(VEN, QStringLiteral("TESTO_83")), QStringList{"Quattro"});
  EXPECT_EQ(valoriGenerale(ITA, QStringLiteral("TESTO_115")), QStringList{"Due"});
  EXPECT_EQ(valoriGenerale(ITA, QStringLiteral("TESTO_113")), QStringList{"Uno\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei"});
  EXPECT_EQ(valoriGenerale(LOM, QStringLiteral("TESTO_128")).size(), 1);
  EXPECT_EQ(valoriGenerale(CAL, QStringLiteral("e che consistono in 1")).size(), 1);
  EXPECT_EQ(valoriGenerale(FVG, QStringLiteral("Campo di testo 4")), QStringList{"Uno"});
}

TEST_P(RigheGenerale, RichiedentiParticelleEProgettista) {
  persona(40, {{"COGNOME-RAGSOC", "Bruni"}, {"NOME", "Ida"}});
  parteCon(40, 2, "comproprietaria", true);  // a second signing party: an applicant like the others
  for (int n = 2; n <= 5; ++n)
    immobile(n, n % 2 ? "CF" : "CT", "", QByteArray::number(n * 10).constData(), "1", "");
  // Outside Emilia-Romagna and Friuli one applicant and one parcel.
  generale(CAM);
  EXPECT_EQ(soggetti.perCodice(20)->stampato, 1);
  EXPECT_EQ(soggetti.perCodice(40)->stampato, 0);
  // Emilia-Romagna: both applicants, three parcels, each with its register's box.
  const QStringList emr = generale(EMR, {4, 4, 4, 1});
  EXPECT_EQ(soggetti.perCodice(40)->stampato, 1);
  EXPECT_TRUE(mancanti(emr, {"TITOLARE_COGNOME|18Cognome|SARTORI", "TITOLARE_COGNOME|Testo1204|BRUNI", "IMMOBILE_FOGLIO1|Testo4|12",
                             "IMMOBILE_FOGLIO2|Testo4a|20", "IMMOBILE_CT_ASS2|Casella di controllo28a|Sì",
                             "IMMOBILE_FOGLIO3|Testo4b|30", "IMMOBILE_CF_ASS2|Casella di controllo27b|Sì",
                             "IMMOBILE_DESTINAZIONE3|9b|CIVILE ABITAZIONE"})
                  .isEmpty())
      << emr.join(QLatin1Char('\n')).toStdString();
  for (const QString& x : emr) EXPECT_FALSE(x.contains(QLatin1String("|40")) || x.contains(QLatin1String("|50"))) << x.toStdString();
  // Without a designer no summary and no signature of it; with one, its office's town and today.
  EXPECT_FALSE(conTitolo(generale(ABR), QStringLiteral("TESTO_139")));
  EXPECT_FALSE(conTitolo(generale(CAL), QStringLiteral("Data e luogo_2")));
  persona(60, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"LSEDELEG", "Bologna"}, {"TELUFF1", "051 1"},
               {"ALBO", "Ordine degli Ingegneri della Provincia di Bologna"}});
  ruolo("PROGETTISTAARCHITETTONICO", 60);
  EXPECT_EQ(valoriGenerale(CAL, QStringLiteral("Data e luogo_2")), QStringList{"BOLOGNA, li 15 marzo 2021"});
  EXPECT_EQ(valoriGenerale(CAL, QStringLiteral("allordinecollegio")), QStringList{"INGEGNERI"});
  EXPECT_EQ(valoriGenerale(ABR, QStringLiteral("TESTO_139")), QStringList{"15032021"});
  EXPECT_EQ(valoriGenerale(FVG, QStringLiteral("Campo di testo 1_126"), {1, 1, 1, 1}), QStringList{"051 1"});
  EXPECT_EQ(soggetti.perCodice(60)->stampato, 0);  // the summary does not place the designer
}

TEST_P(RigheGenerale, FriuliRuoliEInizioLavori) {
  persona(61, {{"COGNOME-RAGSOC", "Gialli"}, {"NOME", "Ugo"}});
  persona(62, {{"COGNOME-RAGSOC", "Blu"}, {"NOME", "Ada"}});
  ruolo("GEOLOGO", 61);
  ruolo("CERTIFICATOREENERGETICO", 62);
  const QStringList fvg = generale(FVG, {1, 1, 1, 1});
  EXPECT_TRUE(mancanti(fvg, {"ALTRI_TEC_CHECK|Controllo4_20|Yes", "ALTRI_TEC_INCARICO|Campo di testo 1_84|PERIZIA GEOLOGICA",
                             "ALTRI_TEC_NOMINATIVO|Campo di testo 1_83|GIALLI UGO", "DATAINIZIOLAVORI|Campo data 1_2|",
                             "IMMOBILE_TIPO_INDIRIZZO|Campo di testo 1_38|VIA", "IMMOBILE_INDIRIZZO|Campo di testo 1_39|GARIBALDI",
                             "IMMOBILE_CF|Controllo4_8|Yes"})
                  .isEmpty())
      << fvg.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(conTitolo(fvg, QStringLiteral("Controllo4_18")));
  inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DATAINIZIOLAVORI) VALUES (?, 1, ?)"),
            {id, QDate(2021, 4, 6)});
  EXPECT_EQ(valoriGenerale(FVG, QStringLiteral("Campo data 1_2"), {1, 1, 1, 1}), QStringList{"06/04/2021"});
}

QUORLEN_SU_OGNI_MOTORE(RigheGenerale);


}  // namespace
