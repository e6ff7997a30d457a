// The data of the lease's official forms: the DATI and DATIGRID rows each print
// routine writes into its model folder's file, for a lease (landlords numbered first,
// the numbered column names, the sheets, the shares, the parcel split, the kind of
// act, the contract code, tables E and F, the delegate) and for a succession's F23;
// the municipality's code by name and province; the archive on both engines. The
// prints from the contract page's pop-up of a lease made in the windows and from the
// iter's print command: TestPercorsoLocazione.cpp.

#include "ArchivioPratiche.h"

#include "practices/ServiziPratiche.h"
#include "practices/economia/ModelliLocazione.h"
#include "shared/dati/Messaggi.h"

using namespace practices;

namespace prova {
namespace {

// Needed for accented names: the "ì" of "Forlì" takes two bytes in UTF-8, which QLatin1String
// would read as two wrong characters.
QString s(const char* t) { return QString::fromUtf8(t); }

// The rows a model's file holds.
class LetturaModello {
 public:
  // Opens the model's file in a session of its own, so it has to be built after the print routine
  // has written that file. The checks are EXPECT because the ASSERT macros return from the
  // function and cannot be used in a constructor.
  explicit LetturaModello(ModelloLocazione m) : sessione_(QStringLiteral("LetturaModello")) {
    QString e;
    EXPECT_TRUE(sessione_.openFile(FileModello(m), &e)) << e.toStdString();
    dati.setSession(&sessione_);
    dati.setTableName(QStringLiteral("DATI"));
    EXPECT_TRUE(dati.open(&e)) << e.toStdString();
    // For a model without a grid, griglia gets neither session nor table, so righe() is to be
    // called only on models that have one.
    if (ModelloConGriglia(m)) {
      griglia.setSession(&sessione_);
      griglia.setTableName(QStringLiteral("DATIGRID"));
      EXPECT_TRUE(griglia.open(&e)) << e.toStdString();
    }
  }
  // dati is not moved after it is opened, so both readers take their values from the row it stands
  // on then.
  QVariant operator[](const QString& colonna) const { return dati.value(colonna); }
  // NULL and an empty text both come out as an empty string here; to check that a column was left
  // unwritten, use operator[] with isNull().
  QString t(const QString& colonna) const { return dati.value(colonna).toString(); }
  // A grid row as "NORD|CODCOMUNE|CATASTO|QUOTA|SEZIONE|FOGLIO|NUMERATORE|DENOMINATORE|SUB".
  QStringList righe() {
    QStringList r;
    // An empty grid makes first() fail and gives an empty list. The loop leaves the cursor at the
    // end, so whoever reads griglia afterwards must call first() again.
    for (bool ok = griglia.first(); ok && !griglia.eof(); ok = griglia.next()) {
      QStringList c;
      // NULL is shown as "-" and an empty text as nothing, which keeps the two apart:
      // "02||T|P|A|7|123|-|2" has an empty municipality code and a NULL denominator.
      for (const char* n : {"NORD", "CODCOMUNE", "CATASTO", "QUOTA", "SEZIONE", "FOGLIO", "NUMERATORE", "DENOMINATORE", "SUB"})
        c << (griglia.value(QLatin1String(n)).isNull() ? QStringLiteral("-") : griglia.value(QLatin1String(n)).toString());
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }

 private:
  // Declared before the tables, hence the separate private section: members are destroyed in
  // reverse order, so the tables go while the session they point to still exists.
  db::Session sessione_;

 public:
  db::Table dati, griglia;
};

// A test fills the archive with the helpers, picks a practice with scegliPratica, runs esegui for
// a model and then reads the resulting file through LetturaModello. The esegui that takes a model
// would hide the inherited one that takes SQL, which is why the using declaration brings the
// latter back.
class ModelliLocazione : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    // The settings point to a directory that belongs to this test and is deleted together with the
    // fixture.
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASE = 3, CUSTOMDIRBASE = ?, TIPOSAVEDOC = 1"), {documenti.path()});
  }
  // Birthplace, residence and telephone are the same for everyone, so tests tell people apart by
  // surname, tax code and sex. The birth date can be replaced to try the zero date.
  void persona(qint64 codice, const char* cognomeSoggetto, const char* nome, const char* sesso, const char* codfis,
               const QVariant& nascita = QDate(1970, 1, 1)) {
    // cognome() supplies a column name, which cannot be bound as a parameter and is therefore
    // joined into the statement; the surname itself is bound.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + cognome() +
               QStringLiteral(", NOME, SESSO, CODFIS, DDINAS, LDINAS, PDINAS, LDIRES, PDIRES, CAPDIRES, IDIRES, NCIVICODIRES, TELABI1) "
                              "VALUES (?, 'PERSONA FISICA', ?, ?, ?, ?, ?, 'Cesena', 'FC', 'Forlì', 'FC', '47121', 'Via Roma', '12', "
                              "'0543 1')"),
           {codice, s(cognomeSoggetto), s(nome), QLatin1String(sesso), QLatin1String(codfis), nascita});
  }
  // Only the registered office is filled, with Ravenna where persona uses Forlì, so an address
  // taken from the wrong columns would show at once.
  void ditta(qint64 codice, const char* ragione) {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + cognome() +
               QStringLiteral(", PIVA, CODFIS, LSEDELEG, PSEDELEG, CAPSEDELEG, ISEDELEG, NCIVICOSEDELEG, TELUFF1) VALUES (?, "
                              "'PERSONA GIURIDICA', ?, '01234567890', '01234567890', 'Ravenna', 'RA', '48121', 'Via Diaz', '3', '0544 2')"),
           {codice, QLatin1String(ragione)});
  }
  // ordine gives the place in the table and qualita the side of the lease. The numbering in the
  // forms depends on both.
  void ruolo(qint64 p, qint64 soggetto, int ordine, const char* qualita, double possesso = 0, bool firmatario = false) {
    inserisci(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE, QUALITA, PERCPOSSESSO, FIRMATARIO) VALUES (?, ?, ?, ?, ?, ?)"),
              {p, soggetto, ordine, QLatin1String(qualita), possesso, firmatario});
  }
  // Section A, sheet 7 and sub 2 are fixed, so they recur in each expected grid row; what varies
  // is the municipality, the register, the parcel, the share, the category and the income.
  void immobile(qint64 p, int ordine, const QString& comune, const char* provincia, const char* catasto, const char* mappale,
                int divendo, int divore, const char* categoria, double rendita) {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, COMUNE, PROVINCIA, CATASTO, SEZIONE, FOGLIO, MAPPALE, SUB, "
                             "DIVENDO, DIVORE, CATEGORIA, RENDITA) VALUES (?, ?, ?, ?, ?, 'A', '7', ?, '2', ?, ?, ?, ?)"),
              {p, ordine, comune, QLatin1String(provincia), QLatin1String(catasto), QLatin1String(mappale), divendo, divore,
               QLatin1String(categoria), rendita});
  }
  // Two landlords and two tenants (one a company), a landlord without a subject; a
  // dwelling with two appurtenances, then a second dwelling.
  qint64 locazione(const char* tipoContratto = "ABITATIVO") {
    // The first argument sets the kind of practice: -1 is used for leases and -6 for the
    // succession, while 3 below makes a practice whose parties are not split into landlords and
    // tenants.
    const qint64 p = pratica(-1, QStringLiteral("Locazione"));
    esegui(QStringLiteral("UPDATE PRATICHE SET COMUNEIMMOBILE = ?, PROVINCIAIMMOBILE = 'FC', FRAZIONEIMMOBILE = 'Vecchiazzano', "
                          "INDIRIZZOIMMOBILE = 'VIA ROMA 12', PIANOIMMOBILE = '2', DESTINAZIONEIMMOBILE = 'ABITAZIONE' WHERE IDUNICO = ?"),
           {s("Forlì"), p});
    // The dates differ on purpose: signed in 2021 but registered in 2020, so a form that shows the
    // year 2020 must have taken it from the registration. '3T/1234' serves both the forms that
    // keep it whole and the one that splits it.
    inserisci(QStringLiteral("INSERT INTO AFFITTI (IDPRATICA, ORDINE, UFFICIO, CODICEUFFICIO, TIPOCONTRATTO, TIPOLOGIACONTRATTO, "
                             "DATASTIPULA, DATAREGISTRAZIONE, ESTREMIREGISTRAZIONE, NATURAATTO, SOGGETTOIVA, CANONEANNUALE, "
                             "CANONECONCORDATO, DELEGACOGNOME, DELEGANOME, DELEGACODFIS, CODICETRIBUTO1, DESCRIZIONETRIBUTO1, "
                             "IMPORTOTRIBUTO1, CODICETRIBUTO2, IMPORTOTRIBUTO2, DALGIORNO, ALGIORNO, USOCF, VANICF) "
                             "VALUES (?, 1, 'FORLI', 'TK2', ?, '5', ?, ?, '3T/1234', 'LOCAZIONE', ?, 9600, ?, 'VERDI', 'ELSA', "
                             "'VRDLSE80A41D704K', '107T', 'LOCAZIONE INTERA DURATA', 760, '964T', 3.72, ?, ?, 'ABITAZIONE', '4')"),
              {p, QLatin1String(tipoContratto), QDate(2021, 2, 1), QDate(2020, 6, 1), false, true, QDate(2021, 3, 1),
               QDate(2025, 2, 28)});
    persona(20, "Rossi", "Luigi", "MASCHILE", "RSSLGU70A01C573A");
    persona(21, "Neri", "Paola", "FEMMINILE", "NREPLA70A41C573B", QDate(1899, 12, 30));  // the zero date: none
    persona(22, "Gialli", "Aldo", "MASCHILE", "GLLLDA70A01C573C");
    ditta(23, "ACME SRL");
    // Tenants and landlords alternate in ORDINE, so plain table order would give Neri, Rossi,
    // ACME, Gialli. Numbering the landlords first gives Rossi 1, Gialli 2, Neri 3 and ACME 4.
    ruolo(p, 21, 1, "conduttore", 0, true);
    ruolo(p, 20, 2, "locatore", 60);
    // No subject has code 99. If this party were counted, it would take number 2 and add rows with
    // a share of 10 to table F.
    ruolo(p, 99, 3, "locatore", 10);
    ruolo(p, 23, 4, "conduttore");
    ruolo(p, 22, 5, "locatore", 40);
    // The four rows cover the cases of the share: 1/1 is whole, while 1/0, 1/2 and even 3/3 are
    // not. The parcels come with and without a slash.
    immobile(p, 1, QStringLiteral("CASTRO"), "LE", "CF", "123/4", 1, 1, "A/2", 812.3);
    immobile(p, 2, QStringLiteral("CASTRO"), "", "CT", "123", 1, 0, "C/6", 60);  // two CASTRO today: no code
    immobile(p, 3, s("Forlì"), "FC", "CT", "55/2", 1, 2, "C/2", 40);
    // Another spelling of the third row's municipality, with an apostrophe for the accent and the
    // province in small letters; both must lead to the same code.
    immobile(p, 4, QStringLiteral("FORLI'"), "fc", "CF", "9", 3, 3, "A/3", 500);
    return p;
  }
  // The practice whose rows the models take, as its form holds them: parties and
  // properties in their order, its lease row, the subjects by code.
  void scegliPratica(qint64 id) { id_ = id; }
  // The print's routine on that practice: the rows compiled and written into the model's file.
  void esegui(ModelloLocazione m) {
    db::Table pratiche, parti, soggetti, immobili, affitti;
    // These three tables are narrowed to the rows of the chosen practice. Subjects and practices
    // are opened whole on their code index, because they are looked up by key.
    for (auto [t, nome] : {std::pair{&parti, "PARTI"}, std::pair{&immobili, "IMMOBILI"}, std::pair{&affitti, "AFFITTI"}}) {
      apri(*t, nome);
      ASSERT_TRUE(t->setRange(QVariantList{id_}, QVariantList{id_})) << nome;
    }
    apri(soggetti, "SOGGETTI", nullptr, "CodIndex");
    apri(pratiche, "PRATICHE", nullptr, "CodIndex");
    // The cursor of pratiche has to stand on the chosen practice before the tables are handed
    // over, as no range limits that table.
    ASSERT_TRUE(pratiche.findKey({id_}));
    TabelleLocazione t{pratiche, parti, soggetti, immobili, affitti, &sistemaSessione()};
    QString e;
    // A failed ASSERT leaves only this helper. The calling test goes on and would then read
    // whatever the model's file holds.
    ASSERT_TRUE(ScriviModello(m, CompilaModello(m, t), &e)) << e.toStdString();
  }
  using ArchivioPratiche::esegui;
  QTemporaryDir documenti;
  // Zero until scegliPratica is called, which has to happen before a model is run. The value
  // stays, so several models can be run for one practice.
  qint64 id_ = 0;
};

TEST_P(ModelliLocazione, Modello69DiUnaLocazioneAbitativa) {
  const qint64 id = locazione();
  scegliPratica(id);
  esegui(ModelloLocazione::Mod69);
  LetturaModello m(ModelloLocazione::Mod69);
  ASSERT_EQ(m.dati.recordCount(), 1);
  // Landlords first, then tenants; the party without a subject is not counted.
  EXPECT_EQ((QStringList{m.t("NORD1"), m.t("NORD2"), m.t("NORD3"), m.t("NORD4")}), (QStringList{"1", "2", "3", "4"}));
  // Five parties are stored, but only four have a subject, so the fifth place stays unwritten.
  EXPECT_TRUE(m["NORD5"].isNull());
  EXPECT_EQ((QStringList{m.t("COGNOME1"), m.t("COGNOME2"), m.t("COGNOME3"), m.t("COGNOME4")}),
            (QStringList{"Rossi", "Gialli", "Neri", "ACME SRL"}));
  EXPECT_EQ(m.t("SEX1"), QStringLiteral("M"));
  EXPECT_EQ(m.t("SEX3"), QStringLiteral("F"));
  EXPECT_EQ(m["DATANASCITA1"].toDate(), QDate(1970, 1, 1));
  // Party 3 is Neri, whose birth date is 30 December 1899. It must arrive as NULL and not as a
  // date.
  EXPECT_TRUE(m["DATANASCITA3"].isNull());
  EXPECT_EQ(m.t("COMRESID1"), s("Forlì"));
  EXPECT_EQ(m.t("COMRESID4"), QStringLiteral("Ravenna"));  // a company: its registered office
  EXPECT_EQ(m.t("INDIRIZZO4"), QStringLiteral("Via Diaz"));
  // The digits in these names are the act followed by the place: "12" is act 1, second place, and
  // the first place has just the act. The values are party numbers, so the landlords 1 and 2 stand
  // on one side and the tenants 3 and 4 on the other.
  EXPECT_EQ(m["DANTI-CAUSA1"].toInt(), 1);
  EXPECT_EQ(m["DANTI-CAUSA12"].toInt(), 2);
  EXPECT_TRUE(m["DANTI-CAUSA13"].isNull());
  EXPECT_EQ(m["AVENTI-CAUSA1"].toInt(), 3);
  EXPECT_EQ(m["AVENTI-CAUSA12"].toInt(), 4);
  EXPECT_EQ(m.t("UFFICIO"), QStringLiteral("FORLI"));
  EXPECT_TRUE(m["USOABITATIVO"].toBool());
  EXPECT_EQ(m["ADEMPIMENTO"].toInt(), 2);  // act 5, an assignment
  // The applicant is the party marked as signatory, here the tenant Neri, and not the party
  // numbered 1.
  EXPECT_EQ(m.t("CF_RICHIEDENTE"), QStringLiteral("NREPLA70A41C573B"));
  EXPECT_EQ(m["DATASTIPULA"].toDate(), QDate(2021, 2, 1));
  EXPECT_EQ(m.t("NUMORD1"), QStringLiteral("1"));
  EXPECT_EQ(m.t("TIPOLOGIA-ATTO"), QStringLiteral("LOCAZIONE"));
  // ABITATIVO gives 7202; the next test runs the same lease as ALTRI IMMOBILI and gets 7102.
  EXPECT_EQ(m.t("CODNEG1"), QStringLiteral("7202"));
  EXPECT_FALSE(m["IVATO1"].toBool());
  EXPECT_DOUBLE_EQ(m["VALORI1"].toDouble(), 9600);
  EXPECT_DOUBLE_EQ(m["TOTALE"].toDouble(), 9600);
  EXPECT_EQ(m["TOTFOGLI"].toInt(), 3);  // 4 properties: 4 div 12 + 3
  // The delegate and the landlords who delegate.
  EXPECT_EQ(m.t("CFDELEGA1"), QStringLiteral("RSSLGU70A01C573A"));
  EXPECT_EQ(m.t("CFDELEGA2"), QStringLiteral("GLLLDA70A01C573C"));
  EXPECT_TRUE(m["CFDELEGA3"].isNull());
  EXPECT_EQ(m.t("DELEGATO-COGNOME") + m.t("DELEGATO-NOME") + m.t("DELEGATO-CF"), QStringLiteral("VERDIELSAVRDLSE80A41D704K"));
  // Table E: the first dwelling with its two appurtenances, then the second dwelling.
  EXPECT_EQ(m.t("QUADROE-NORDNEG1") + m.t("QUADROE-NORDIMM1"), QStringLiteral("101"));
  // The suffix "11" means first dwelling, first appurtenance. The C/6 and C/2 properties that
  // follow the A/2 one are attached to it.
  EXPECT_EQ(m.t("QUADROE-NORDPERT11"), QStringLiteral("02"));
  EXPECT_EQ(m.t("QUADROE-NORDPERT12"), QStringLiteral("03"));
  // The second line of the table goes to property 04, because 02 and 03 were already used up as
  // appurtenances of the first.
  EXPECT_EQ(m.t("QUADROE-NORDNEG2") + m.t("QUADROE-NORDIMM2"), QStringLiteral("104"));
  EXPECT_TRUE(m["QUADROE-NORDPERT21"].isNull());
  EXPECT_TRUE(m["QUADROE-NORDNEG3"].isNull());
  // Table F: each property once for each landlord, with that landlord's share.
  QStringList f;
  // Four properties by two landlords make eight rows, with the property as the outer loop. Row 3,
  // for example, is property 02 with landlord 1 and a share of 60.
  for (int r = 1; r <= 8; ++r) {
    auto c = [&](const char* nome) { return m.t(QLatin1String(nome) + QString::number(r)); };
    // The use column holds the texts SI and NO, following the A or C category, while the agreed
    // rent is a boolean whose text form is "true". All the fields of a row are joined, so one
    // comparison covers them.
    f << c("QUADROF-NORDNEG") + '|' + c("QUADROF-NORDIMM") + '|' + c("QUADROF-USOABIT") + '|' + c("QUADROF-CAT") + '|' +
             c("QUADROF-RENDITA") + '|' + c("QUADROF-CANCONC") + '|' + c("QUADROF-NORDSOG") + '|' + c("QUADROF-PERCPOSS") + '|' +
             c("QUADROF-OPZIONECED");
  }
  EXPECT_EQ(f, (QStringList{"1|01|SI|A/2|812.3|true|1|60|NO", "1|01|SI|A/2|812.3|true|2|40|NO", "1|02|NO|C/6|60|true|1|60|NO",
                            "1|02|NO|C/6|60|true|2|40|NO", "1|03|NO|C/2|40|true|1|60|NO", "1|03|NO|C/2|40|true|2|40|NO",
                            "1|04|SI|A/3|500|true|1|60|NO", "1|04|SI|A/3|500|true|2|40|NO"}));
  EXPECT_TRUE(m["QUADROF-NORDNEG9"].isNull());
  EXPECT_TRUE(m["QUADROF-RENDITA9"].isNull());
  // The properties: the code by municipality and province, the register, the
  // share (whole only for 1/1), the parcel split at its "/".
  EXPECT_EQ(m.righe(), (QStringList{"01|M261|U|I|A|7|123|4|2", "02||T|P|A|7|123|-|2", "03|D704|T|P|A|7|55|2|2",
                                    "04|D704|U|I|A|7|9|-|2"}));
  QStringList ordine;
  for (bool ok = m.griglia.first(); ok && !m.griglia.eof(); ok = m.griglia.next())
    ordine << (m.griglia.value(QStringLiteral("ORDINE")).isNull() ? QStringLiteral("-")
                                                                   : m.griglia.value(QStringLiteral("ORDINE")).toString());
  EXPECT_EQ(ordine.mid(0, 3), (QStringList{"-", "-", "-"}));
  // Only the last row carries ORDINE, and its value has to equal the key that griglia still
  // reports once the loop has run through.
  EXPECT_EQ(ordine.value(3), QString::number(m.griglia.currentKey()));

  // A second run replaces the rows.
  esegui(QStringLiteral("DELETE FROM IMMOBILI WHERE ORDINE > 1"));
  esegui(ModelloLocazione::Mod69);
  // A new reader is opened because m read its tables before the file was written again.
  LetturaModello di_nuovo(ModelloLocazione::Mod69);
  EXPECT_EQ(di_nuovo.dati.recordCount(), 1);
  EXPECT_EQ(di_nuovo.righe(), QStringList{"01|M261|U|I|A|7|123|4|2"});
  // The appurtenances were among the deleted properties. A value here would be a remnant of the
  // first run.
  EXPECT_TRUE(di_nuovo["QUADROE-NORDPERT11"].isNull());
}

TEST_P(ModelliLocazione, NonAbitativaSenzaImmobiliEAltraPratica) {
  const qint64 id = locazione("ALTRI IMMOBILI");
  esegui(QStringLiteral("DELETE FROM IMMOBILI WHERE IDPRATICA = ?"), {id});
  scegliPratica(id);
  esegui(ModelloLocazione::Mod69);
  esegui(ModelloLocazione::CDC);
  LetturaModello m(ModelloLocazione::Mod69);
  EXPECT_EQ(m.t("CODNEG1"), QStringLiteral("7102"));
  // For a lease of another type the field is left NULL, not set to false.
  EXPECT_TRUE(m["USOABITATIVO"].isNull());
  EXPECT_TRUE(m["QUADROE-NORDNEG1"].isNull());
  EXPECT_TRUE(m["QUADROF-NORDNEG1"].isNull());
  // No property: no grid row, and the form still counts its first sheet of properties.
  EXPECT_EQ(m.griglia.recordCount(), 0);
  // The same sum as with four properties: 0 div 12 + 3 = 3.
  EXPECT_EQ(m["TOTFOGLI"].toInt(), 3);
  LetturaModello c(ModelloLocazione::CDC);
  EXPECT_EQ(c["TOTFOGLI"].toInt(), 1);

  // Another kind of practice: every party whose subject exists, in table order.
  const qint64 altra = pratica(3, QStringLiteral("Frazionamento"));
  persona(30, "Bruni", "Ugo", "MASCHILE", "BRNUGO70A01C573D");
  ditta(31, "BETA SPA");
  ruolo(altra, 31, 1, "committente");
  ruolo(altra, 30, 2, "proprietario", 0, true);
  // Six is the smallest number that goes past a sheet of five. The rows differ only in ORDINE.
  for (int i = 1; i <= 6; ++i) immobile(altra, i, s("Forlì"), "FC", "CF", "1", 1, 1, "A/2", 1);
  scegliPratica(altra);
  // The same two files are written again, now for the other practice, so new readers are needed
  // below.
  esegui(ModelloLocazione::Mod69);
  esegui(ModelloLocazione::CDC);
  LetturaModello a(ModelloLocazione::Mod69);
  EXPECT_EQ(a.t("COGNOME1") + '/' + a.t("COGNOME2"), QStringLiteral("BETA SPA/Bruni"));
  EXPECT_EQ(a.t("CF_RICHIEDENTE"), QStringLiteral("BRNUGO70A01C573D"));
  EXPECT_TRUE(a["DANTI-CAUSA1"].isNull());
  EXPECT_TRUE(a["CODNEG1"].isNull());
  EXPECT_EQ(a.griglia.recordCount(), 6);
  LetturaModello ac(ModelloLocazione::CDC);
  EXPECT_EQ(ac.t("COGNOME"), QStringLiteral("Bruni"));  // the signatory
  EXPECT_TRUE(ac["IDENTIFICATIVO"].isNull());
  EXPECT_EQ(ac["TOTFOGLI"].toInt(), 2);  // 6 properties, five a sheet
  // This grid numbers its rows with three digits where Mod. 69 uses two. value(5) returns an empty
  // string if the sixth row is absent, so the comparison fails without a crash.
  EXPECT_EQ(ac.righe().value(5), QStringLiteral("006|D704|U|I|A|7|1|-|2"));
}

TEST_P(ModelliLocazione, F23CdcDenunciaECessione) {
  const qint64 id = locazione();
  scegliPratica(id);
  // Four models are written in a row from the same practice before any is read; each keeps its
  // rows in the file that FileModello names for it.
  for (ModelloLocazione a : {ModelloLocazione::F23, ModelloLocazione::CDC, ModelloLocazione::DenunciaVerbale,
                          ModelloLocazione::CessioneFabbricato})
    esegui(a);
  LetturaModello f(ModelloLocazione::F23);
  // One name for each side: the first landlord and the first tenant, the latter being party 3 in
  // Mod. 69.
  EXPECT_EQ(f.t("COGNOME1") + '/' + f.t("COGNOME2"), QStringLiteral("Rossi/Neri"));  // landlord, tenant
  EXPECT_TRUE(f["COMRESID1"].isNull());  // no residence on F23
  EXPECT_EQ(f.t("CODENTE"), QStringLiteral("TK2"));
  EXPECT_TRUE(f["CAUSALE"].isNull());
  EXPECT_EQ(f.t("NUMERO"), QStringLiteral("3T/1234"));
  // The year of the registration date, 1 June 2020, and not that of the signing in 2021.
  EXPECT_EQ(f.t("ANNO"), QStringLiteral("2020"));
  EXPECT_EQ(f.t("CODTRIB1") + '/' + f.t("CODTRIB2"), QStringLiteral("107T/964T"));
  // The sum of the two tax amounts, 760 + 3.72.
  EXPECT_DOUBLE_EQ(f["TOTALENUM"].toDouble(), 763.72);
  LetturaModello c(ModelloLocazione::CDC);
  EXPECT_EQ(c.t("COGNOME"), QStringLiteral("Neri"));  // the signatory, a tenant
  // The signatory is a tenant, which gives "2". For the practice that is no lease the same field
  // was NULL.
  EXPECT_EQ(c.t("IDENTIFICATIVO"), QStringLiteral("2"));
  // Here '3T/1234' is split at the slash into series and number, while F23 above keeps it whole.
  EXPECT_EQ(c.t("UFFICIO") + '|' + c.t("ANNO") + '|' + c.t("SERIE") + '|' + c.t("NUMERO"), QStringLiteral("TK2|2020|3T|1234"));
  EXPECT_EQ(c["DATA"].toDate(), QDate(2021, 3, 15));
  EXPECT_EQ(c.righe().value(0), QStringLiteral("001|M261|U|I|A|7|123|4|2"));
  LetturaModello d(ModelloLocazione::DenunciaVerbale);
  // The side is written next to each party, in the same landlords-first order as in Mod. 69.
  EXPECT_EQ(d.t("L/C1") + '/' + d.t("L/C2") + '/' + d.t("L/C3") + '/' + d.t("L/C4"),
            QStringLiteral("LOCATORE/LOCATORE/CONDUTTORE/CONDUTTORE"));
  EXPECT_EQ(d.t("DATIIMMOBILE"), s("Forlì (FC) - Vecchiazzano"));
  EXPECT_EQ(d["AFFITTODAL"].toDate(), QDate(2021, 3, 1));
  EXPECT_EQ(d["DATACONVENZIONE"].toDate(), QDate(2021, 2, 1));
  EXPECT_DOUBLE_EQ(d["CORRISPETTIVI"].toDouble(), 9600);
  LetturaModello e(ModelloLocazione::CessioneFabbricato);
  // This form keeps the sex as the full word, where Mod. 69 shortens it to M or F, and joins
  // street and house number with a comma in one field.
  EXPECT_EQ(e.t("CEDENTE-COGNOME") + '|' + e.t("CEDENTE-SESSO") + '|' + e.t("CEDENTE-INDIRIZZO") + '|' + e.t("CEDENTE-NUMTEL"),
            QStringLiteral("Rossi|MASCHILE|Via Roma, 12|0543 1"));
  EXPECT_EQ(e.t("CESSIONARIO-COGNOME") + '|' + e.t("CESSIONARIO-CITTADINANZA"), QStringLiteral("Neri|ITALIANA"));
  // The spaces around the bar belong to the values: "VIA ROMA 12" is divided into "VIA ROMA " and
  // " 12". Trimming either part would change what the form receives.
  EXPECT_EQ(e.t("FABBRICATO-UBICAZIONE") + '|' + e.t("FABBRICATO-NUMCIV"), QStringLiteral("VIA ROMA | 12"));
  EXPECT_EQ(e.t("OGGETTOCESS") + '|' + e.t("USO") + '|' + e.t("FABBRICATO-VANI"), QStringLiteral("AFFITTO|ABITAZIONE|4"));

  // Without registration data F23 asks for it ("RP"); a last word that is no number is no house number.
  esegui(QStringLiteral("UPDATE AFFITTI SET ESTREMIREGISTRAZIONE = '' WHERE IDPRATICA = ?"), {id});
  esegui(QStringLiteral("UPDATE PRATICHE SET INDIRIZZOIMMOBILE = 'VIA ROMA SNC' WHERE IDUNICO = ?"), {id});
  scegliPratica(id);
  esegui(ModelloLocazione::F23);
  esegui(ModelloLocazione::CessioneFabbricato);
  // The temporary reader lives until the end of the statement, and t() returns its text by value,
  // so nothing is left pointing into a closed table.
  EXPECT_EQ(LetturaModello(ModelloLocazione::F23).t("CAUSALE"), QStringLiteral("RP"));
  // The last word of the address is now SNC, so the field stays NULL.
  EXPECT_TRUE(LetturaModello(ModelloLocazione::CessioneFabbricato)["FABBRICATO-NUMCIV"].isNull());
}

TEST_P(ModelliLocazione, F23DiUnaSuccessioneESetteParti) {
  // A succession has no AFFITTI row: the lease range passed to the routine is empty, and the two
  // names still have to be filled from the parties.
  const qint64 id = pratica(-6, QStringLiteral("Successione"));
  persona(40, "Morti", "Ugo", "MASCHILE", "MRTUGO30A01C573E");
  persona(41, "Vivi", "Eva", "FEMMINILE", "VVIEVA60A41C573F");
  ruolo(id, 41, 1, "erede");
  ruolo(id, 40, 2, "de cuius");
  scegliPratica(id);
  esegui(ModelloLocazione::F23);
  LetturaModello f(ModelloLocazione::F23);
  EXPECT_EQ(f.t("COGNOME1") + '/' + f.t("COGNOME2"), QStringLiteral("Vivi/Morti"));  // the heir pays for the deceased

  // Eight landlords: seven reach Mod. 69, six the oral lease notice.
  const qint64 molte = pratica(-1, QStringLiteral("Molti locatori"));
  // A lease row with nothing but its practice and its order, so the routines also meet NULL in all
  // the other columns.
  inserisci(QStringLiteral("INSERT INTO AFFITTI (IDPRATICA, ORDINE) VALUES (?, 1)"), {molte});
  for (int i = 0; i < 8; ++i) {
    // The surnames run from L1 to L8 on codes 50 to 57. The temporary byte array lasts until the
    // call returns, long enough for persona to bind the text.
    persona(50 + i, QString(QStringLiteral("L%1")).arg(i + 1).toUtf8().constData(), "X", "MASCHILE", "X");
    ruolo(molte, 50 + i, i + 1, "locatore");
  }
  scegliPratica(molte);
  esegui(ModelloLocazione::Mod69);
  esegui(ModelloLocazione::DenunciaVerbale);
  LetturaModello m(ModelloLocazione::Mod69);
  EXPECT_EQ(m.t("COGNOME7"), QStringLiteral("L7"));
  // Act 1, sixth place, holding party number 6.
  EXPECT_EQ(m.t("DANTI-CAUSA16"), QStringLiteral("6"));
  LetturaModello d(ModelloLocazione::DenunciaVerbale);
  EXPECT_EQ(d.t("COGNOME6"), QStringLiteral("L6"));
  // This checks the columns of the table itself: there is no seventh surname to write to, which is
  // different from a seventh one left NULL.
  EXPECT_FALSE(d.dati.hasField(QStringLiteral("COGNOME7")));
}

TEST_P(ModelliLocazione, CodiceDelComuneConLaProvincia) {
  db::Session& sis = sistemaSessione();
  // Case does not matter in the name, and the province chooses between the two municipalities
  // called Castro.
  EXPECT_EQ(CodiceComune(sis, QStringLiteral("Castro"), QStringLiteral("LE")), QStringLiteral("M261"));
  EXPECT_EQ(CodiceComune(sis, QStringLiteral("CASTRO"), QStringLiteral("BG")), QStringLiteral("C337"));
  // With two candidates and no province the result is empty; neither of them is picked.
  EXPECT_EQ(CodiceComune(sis, QStringLiteral("CASTRO"), {}), QString());  // namesakes
  // A name that belongs to one municipality is enough without the province.
  EXPECT_EQ(CodiceComune(sis, s("Forlì"), {}), QStringLiteral("D704"));
  EXPECT_EQ(CodiceComune(sis, QStringLiteral("FORLI'"), QStringLiteral("FC")), QStringLiteral("D704"));
  // A province that does not fit is not ignored: no Castro lies in FC, so the result is empty even
  // though the name exists elsewhere.
  EXPECT_EQ(CodiceComune(sis, QStringLiteral("CASTRO"), QStringLiteral("FC")), QString());
}

QUORLEN_SU_OGNI_MOTORE(ModelliLocazione);

}  // namespace
}  // namespace prova
