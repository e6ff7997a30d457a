// The succession file for the sibling succession program: a fixture practice's file
// compared byte by byte with one laid out by hand from the record tables (lengths,
// positions, folded place names and their Windows-1252 bytes, empty dates, amounts,
// first-home codes, counters), read back by the subjects import's model-4 reader;
// the party readers. The export from the practice form's windows, and the one that
// fails on an amount too long: TestPercorsoSuccessione.cpp.

#include "ArchivioPratiche.h"

#include "platform/settings/Registro.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/AnagraficaPratica.h"
#include "practices/economia/EsportaSuccessione.h"
#include "practices/economia/Successione.h"
#include "shared/dati/FileSistema.h"
#include "subjects/imports/LettoriSoggetti.h"

#include <QFile>

using namespace practices;

namespace prova {
namespace {

// A record laid out by hand: blanks of the record's length, each value at its
// (1-based) position.
QString riga(int lunghezza, std::initializer_list<std::pair<int, QString>> campi) {
  // Replacing as many characters as the text has keeps the record's length, so {7, "ROMA 1"} fills
  // indexes 6 to 11 and moves nothing after it. A value running past the end would lengthen the
  // string instead, hence the check on its last position. Positions that no field names stay
  // blank, and the comparison covers those too.
  QString r(lunghezza, QLatin1Char(' '));
  for (const auto& [posizione, testo] : campi) {
    EXPECT_LE(posizione - 1 + testo.size(), lunghezza) << posizione;
    r.replace(posizione - 1, testo.size(), testo);
  }
  return r;
}
// The accented literals are UTF-8, where "ì" takes two bytes; reading them as Latin-1 would give
// two characters and shift each position after them.
QString s(const char* t) { return QString::fromUtf8(t); }

// An accented lower-case vowel becomes the plain capital and an apostrophe, so the text can grow:
// "Forlì" has five characters and "FORLI'" six. An apostrophe already there, as in "Sant'Agata",
// is kept as it is.
TEST(Successione, MaiuscoloSenzaAccenti) {
  const std::pair<const char*, const char*> casi[] = {
      {"Forlì", "FORLI'"},
      {"Città di Castello", "CITTA' DI CASTELLO"},
      {"perché è così", "PERCHE' E' COSI'"},
      {"può più", "PUO' PIU'"},
      {"Sant'Agata", "SANT'AGATA"},
      {"ÀÈ già", "ÀÈ GIA'"},  // only the lower-case vowels are spelled out
      {"", ""},
  };
  for (const auto& [da, atteso] : casi) EXPECT_EQ(MaiuscoloSenzaAccenti(s(da)), s(atteso)) << da;
}

TEST(Successione, VersioneDelProgrammaComeNumeri) {
  const std::pair<const char*, bool> casi[] = {
      {"2.0.9.0", false},  // older, though it sorts after as text
      {"2.0.15.78", false}, {"2.0.15.79", true}, {"2.0.16.0", true}, {"2.1.0.0", true},
      {"3.0.0.0", true},    {"1.99.99.99", false}, {"", false}, {"2.0.15", false}, {"2.0.x.80", false},
  };
  for (const auto& [v, atteso] : casi) EXPECT_EQ(VersioneKoprSufficiente(QLatin1String(v)), atteso) << v;
}

TEST(Successione, ComandoDiConversioneSenzaShell) {
  // A name with quotes, an ampersand and blanks stays one argument: nothing reads it as a command line.
  const QString file = QStringLiteral("/tmp/Successione di D\"Amico & C (Modello Telematico).KOPR");
  // The program and its arguments are kept apart, so the file's name needs no quoting or escaping.
  // It comes first in the list, before the two switches.
  const ComandoEsterno c = ComandoConversioneKopr(QStringLiteral("/opt/kopr"), file);
  EXPECT_EQ(c.programma, QStringLiteral("/opt/kopr/KOPR2.EXE"));
  EXPECT_EQ(c.argomenti, (QStringList{file, QStringLiteral("/CT"), QStringLiteral("/S")}));
}

TEST(Successione, NomeDelFile) {
  EXPECT_EQ(NomeFileSuccessione(QStringLiteral("ROSSI"), QStringLiteral("MARIO")), QStringLiteral("Successione di ROSSI MARIO"));
  // Characters that a file name may not hold are taken out, with nothing put in their place:
  // "A/B:C*D?" becomes "ABCD".
  EXPECT_EQ(NomeFileSuccessione(QStringLiteral("A/B:C*D?"), QStringLiteral("\"E<F>G|H\\")),
            QStringLiteral("Successione di ABCD EFGH"));
  // With no first name there is no blank left at the end.
  EXPECT_EQ(NomeFileSuccessione(QStringLiteral("ROSSI"), {}), QStringLiteral("Successione di ROSSI"));
}

// Each test inserts its rows with the SQL helpers, opens the tables on them with tabelle(), and
// hands those tables to the code under test. The rows must be there before the tables are opened,
// or the tables refreshed afterwards.
class FileSuccessione : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base set-up leaves only that function, so it has to be
    // looked for here before any statement is run on the archive.
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    ASSERT_TRUE(documenti.isValid());
    // The custom base directory is the fixture's temporary folder, which is deleted together with
    // the fixture.
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASE = 3, CUSTOMDIRBASE = ?, TIPOSAVEDOC = 0"), {documenti.path()});
  }
  void TearDown() override {
    // The registry key and the settings of the conversion are not part of the fixture object and
    // would outlast the test. They are reset here so that the next one does not start from what
    // this one left.
    settings::Registro r;
    r.deleteKey(ChiaveRegistroKopr());
    ImpostaLettoreVersioneKopr({});
    ImpostaAvvioConversioneKopr({});
    ImpostaAttesaConversioneKopr(120000);
    ArchivioPratiche::TearDown();
  }
  void persona(qint64 codice, const QVariantList& v) {
    // The surname's column name is joined into the text because a column name cannot be a bound
    // value. The list must hold fourteen values, in the order of the columns from the surname to
    // SCIVILE, as CODICE is put in front and NATURA is fixed.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + cognome() +
               QStringLiteral(", NOME, SESSO, CALCCODICE, LDINAS, PDINAS, DDINAS, CODFIS, LDIRES, PDIRES, IDIRES, "
                              "NCIVICODIRES, CAPDIRES, SCIVILE) VALUES (?, 'PERSONA FISICA', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           QVariantList{codice} + v);
  }
  void ruolo(qint64 p, const QVariant& soggetto, int ordine, const QString& qualita, const QString& grado = {},
             bool firmatario = false) {
    // ORDINE decides the order in which the parties are read, and so the numbering of the heirs'
    // records. The subject's code is not checked here, which lets a test add a party whose subject
    // does not exist.
    inserisci(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE, QUALITA, GRADOPARENTELA, FIRMATARIO) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {p, soggetto, ordine, qualita, grado, firmatario});
  }
  void immobile(qint64 p, int ordine, const QVariantList& v) {
    // The list must hold twenty-two values, from COMUNE to PRIMACASA in the order of the columns;
    // a missing one would leave the placeholders and the values out of step.
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, COMUNE, PROVINCIA, CATASTO, FOGLIO, MAPPALE, SUB, "
                             "UBICAZIONE, CLASSE, CATEGORIA, ETTARI, METRIQ, METRIC, VANI, RENDITA, RAL, DIVENDO, DIVORE, "
                             "DIRITTO, ETA, CALVAL, VALORE, PRIMACASA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?)"),
              QVariantList{p, ordine} + v);
  }
  // The fixture: a deceased born in Forlì, an heir and a legatee among parties that
  // are skipped, two first-home properties and a plot of land.
  qint64 praticaSuccessione() {
    // These are nulls that still carry a type, so the columns are bound as an empty date and an
    // empty number, not as a zero or an empty text.
    const QVariant nulla(QMetaType(QMetaType::QDate));
    const QVariant nessuno(QMetaType(QMetaType::Double));
    const qint64 p = pratica(-2, QStringLiteral("Successione Cantù"));
    // NUMERO and NUMEROREGPREC1 have ten characters because the record splits them: "12345" and
    // "ABCDE" go to the block at 169, "67890" and "FGHIJ" to the one at 1312. VOLUME fits its
    // first five places, so its second part stays blank. Only annexes 1 and 10 are filled, which
    // shows that an annex record carries the number of its column and not a running count.
    inserisci(QStringLiteral("INSERT INTO SUCCESSIONI (IDPRATICA, ORDINE, UFFICIO, CODICEUFFICIO, TIPODICHIARAZIONE, DDIPRES, "
                             "NUMERO, VOLUME, NUMEROREGPREC1, DDIPRESPREC1, DDIMOR, LDIMOR, ALL1, ALL10) "
                             "VALUES (?, 1, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {p, QStringLiteral("ROMA 1"), QStringLiteral("TK1"), QDate(2021, 3, 10), QStringLiteral("1234567890"),
               QStringLiteral("3T"), QStringLiteral("ABCDEFGHIJ"), QDate(2019, 5, 2), QDate(2020, 12, 1), s("Forlì"),
               QStringLiteral("Certificato di morte"), QStringLiteral("Albero genealogico")});
    persona(10, {s("Cantù"), QStringLiteral("Mario"), QStringLiteral("MASCHILE"), true, s("Forlì"), QStringLiteral("FC"),
                 QDate(1940, 2, 29), QStringLiteral("CNTMRA40B29D704X"), s("Città di Castello"), QStringLiteral("PG"),
                 QStringLiteral("Via Roma"), QStringLiteral("12/A"), QStringLiteral("06012"), QStringLiteral("VEDOVO/A")});
    // The address and the house number are longer than their fields, 46 and 6 characters, so that
    // the cut is tested, and the missing birth date tests the date written for an empty one.
    persona(11, {s("Cantù"), QStringLiteral("Giulia"), QStringLiteral("FEMMINILE"), false, QStringLiteral("Milano"),
                 QStringLiteral("MI"), nulla, QStringLiteral("CNTGLI70A41F205Y"), QStringLiteral("Cesena"), QStringLiteral("FC"),
                 QStringLiteral("Viale della Repubblica Democratica e Antifascista"), QStringLiteral("1234567"),
                 QStringLiteral("47521"), QStringLiteral("CONIUGATO/A SEPARAZIONE BENI")});
    persona(12, {QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("FEMMINILE"), false, {}, {}, nulla, {}, {}, {},
                 {}, {}, {}, {}});
    // "Forli" is written without its accent on purpose: it must come out as "FORLI", with no
    // apostrophe, unlike the "Forlì" of the deceased.
    persona(13, {QStringLiteral("Bianchi"), QStringLiteral("Luca"), QStringLiteral("MASCHILE"), true, QStringLiteral("Forli"),
                 QStringLiteral("FC"), QDate(1985, 7, 4), QStringLiteral("BNCLCU85L04D704Z"), QStringLiteral("Forli"),
                 QStringLiteral("FC"), QStringLiteral("Corso Garibaldi"), QStringLiteral("3"), QStringLiteral("47121"), {}});
    // Skipped parties use up no number: those of order 2 and 3 write nothing, so the heir of order
    // 4 is still 0001 and the legatee of order 5 is 0002.
    ruolo(p, qint64(10), 1, QStringLiteral("de cuius"));
    ruolo(p, qint64(12), 2, QString());                                                // no role
    ruolo(p, qint64(99), 3, QStringLiteral("legatario"));                              // no such subject
    ruolo(p, qint64(11), 4, QStringLiteral("erede"), QStringLiteral("FIGLIA"), true);  // 0001
    ruolo(p, qint64(13), 5, QStringLiteral("legatario"), QStringLiteral("NIPOTE"));    // 0002
    // Amounts are written in hundredths over eleven digits, so 1234.56 becomes "00000123456" and
    // 155555.5 becomes "00015555550". The 5.5 of VANI stays a decimal text with a comma, "5,5".
    immobile(p, 1, {s("Forlì"), QStringLiteral("FC"), QStringLiteral("CF"), QStringLiteral("12"), QStringLiteral("345"),
                    QStringLiteral("6"), QStringLiteral("Via Roma 12"), QStringLiteral("3"), QStringLiteral("A/2"), nessuno,
                    nessuno, nessuno, 5.5, 1234.56, nessuno, 1, 2, s("PROPRIETA'"), 0, QStringLiteral("SI"), 155555.5, true});
    // Both this property and the one before are marked as first home, but the pair of codes at 268
    // differs: "10" for the A/2 and "01" for this C/6. The land that follows is not marked and has
    // "00".
    immobile(p, 2, {s("Forlì"), QStringLiteral("FC"), QStringLiteral("CF"), QStringLiteral("12"), QStringLiteral("345"),
                    QStringLiteral("7"), QStringLiteral("Via Roma 12"), QStringLiteral("1"), QStringLiteral("C/6"), nessuno,
                    nessuno, nessuno, 1, 80, nessuno, 1, 2, s("PROPRIETA'"), 0, QStringLiteral("NO"), 10080, true});
    // The land fills the three area fields, which the buildings leave null, and has 12.5 in RAL,
    // written "12,5" at 204, where the buildings have blanks. Its age of 67 is padded to "067",
    // and the missing SUB leaves its field blank.
    immobile(p, 3, {QStringLiteral("Bertinoro"), QStringLiteral("FC"), QStringLiteral("CT"), QStringLiteral("4"),
                    QStringLiteral("77"), {}, QStringLiteral("Località Collina"), QStringLiteral("2"), {}, 1, 20, 30, nessuno,
                    0, 12.5, 1, 1, QStringLiteral("USUFRUTTO"), 67, QStringLiteral("NO"), 0, false});
    return p;
  }
  // The file of the fixture, laid out by hand from the record tables.
  static QStringList fileAtteso() {
    // An empty amount is eleven zeros, not blanks. Eight of them in a row from 1190 fill 88 places
    // and end just before the field at 1278.
    const QString zero = QStringLiteral("00000000000");
    // The records follow the file's order: the header, one 01, one 02 for the deceased, a 03 for
    // each annex filled, a 04 for each heir or legatee and a 05 for each property. Dates are day,
    // month and year with no separators, and an empty one is written 30121899. The last field of
    // the 01 thus holds 2 May 2019 and two empty dates, and its 24 characters end exactly at 1375.
    return {
        QStringLiteral("000001VAZU2.21bQuorlen 2.21b"),
        riga(1375, {{1, "010001"},
                    {7, "ROMA 1"},
                    {47, "TK1"},
                    {50, "EURO"},
                    {54, "1"},  // an empty kind of declaration
                    {55, "1"},  // kind -2: without a will
                    {92, "30121899"},
                    {160, "1"},
                    {161, "10032021"},
                    {169, "123453T   ABCDE"},  // NUMERO 1-5, VOLUME, NUMEROREGPREC1 1-5, then blanks
                    {209, "0"},
                    {539, "1"},  // the sibling program is not installed
                    {540, "001001"},
                    {546, zero},
                    {557, "11"},
                    {567, "001"},
                    {570, "00000000250"},
                    {581, "0000"},
                    {1189, "0"},
                    {1190, zero.repeated(8)},
                    {1278, "1"},
                    {1299, zero},
                    {1310, "11"},
                    {1312, "67890     FGHIJ"},
                    {1352, "020520193012189930121899"}}),
        riga(276, {{1, "020001"},
                   {7, s("Cantù")},
                   {35, "Mario"},
                   {66, "FORLI'"},
                   {106, "FC"},
                   {108, "29021940"},
                   {116, "1"},
                   {117, "1"},
                   {118, "CNTMRA40B29D704X"},
                   {134, "CITTA' DI CASTELLO"},
                   {174, "PG"},
                   {176, "Via Roma"},
                   {222, "12/A"},
                   {228, "3"},
                   {229, "01122020"},
                   {237, "FORLI'"}}),
        riga(78, {{1, "030001"}, {7, "Certificato di morte"}}),
        riga(78, {{1, "030010"}, {7, "Albero genealogico"}}),
        riga(394, {{1, "04"},
                   {3, "0001"},
                   {7, "1"},
                   {8, "0001"},
                   {12, "1"},
                   {13, s("Cantù")},
                   {41, "Giulia"},
                   {72, "MILANO"},
                   {112, "MI"},
                   {114, "30121899"},
                   {122, "2"},
                   {123, "0"},
                   {124, "CNTGLI70A41F205Y"},
                   {140, "CESENA"},
                   {180, "FC"},
                   {182, "Viale della Repubblica Democratica e Antifasci"},  // cut to 46
                   {228, "123456"},                                          // cut to 6
                   {234, "47521"},
                   {239, "FIGLIA"},
                   {265, "0000"},
                   {269, "1"},
                   {270, "0000"},
                   {274, zero},
                   {285, "0"},
                   {386, "00000000"},
                   {394, "1"}}),
        riga(394, {{1, "04"},       {3, "0002"},     {7, "1"},    {8, "0002"},
                   {12, "1"},       {13, "Bianchi"}, {41, "Luca"}, {72, "FORLI"},
                   {112, "FC"},     {114, "04071985"}, {122, "1"}, {123, "1"},
                   {124, "BNCLCU85L04D704Z"}, {140, "FORLI"}, {180, "FC"}, {182, "Corso Garibaldi"},
                   {228, "3"},      {234, "47121"},  {239, "NIPOTE"}, {265, "0000"},
                   {269, "0"},      {270, "0000"},   {274, zero}, {285, "0"},
                   {386, "00000000"}, {394, "1"}}),
        riga(605, {{1, "05"},        {3, "0001"},       {7, "1"},         {8, "0001"},
                   {12, "1"},        {13, "FORLI'"},    {53, "FC"},       {55, "CF"},
                   {77, "12"},       {81, "345"},       {89, "6"},        {94, "Via Roma 12"},
                   {144, "3"},       {148, "A/2"},      {172, "5,5"},     {193, "00000123456"},
                   {215, "00000001"}, {223, "00000002"}, {231, "PROPRIETA'"}, {251, "000"},
                   {254, "1"},       {255, "00015555550"}, {266, "00"},  {268, "10"},
                   {270, "0000000100000001"}, {287, "0000"}}),
        riga(605, {{1, "05"},        {3, "0002"},       {7, "1"},         {8, "0002"},
                   {12, "1"},        {13, "FORLI'"},    {53, "FC"},       {55, "CF"},
                   {77, "12"},       {81, "345"},       {89, "7"},        {94, "Via Roma 12"},
                   {144, "1"},       {148, "C/6"},      {172, "1"},       {193, "00000008000"},
                   {215, "00000001"}, {223, "00000002"}, {231, "PROPRIETA'"}, {251, "000"},
                   {254, "0"},       {255, "00001008000"}, {266, "00"},  {268, "01"},
                   {270, "0000000100000001"}, {287, "0000"}}),
        riga(605, {{1, "05"},        {3, "0003"},       {7, "1"},         {8, "0003"},
                   {12, "1"},        {13, "BERTINORO"}, {53, "FC"},       {55, "CT"},
                   {77, "4"},        {81, "77"},        {94, s("Località Collina")},
                   {144, "2"},       {153, "1"},        {162, "20"},      {167, "30"},
                   {193, zero},      {204, "12,5"},     {215, "00000001"}, {223, "00000001"},
                   {231, "USUFRUTTO"}, {251, "067"},    {254, "0"},       {255, zero},
                   {266, "00"},      {268, "00"},       {270, "0000000100000001"}, {287, "0000"}}),
    };
  }
  // The practice's tables as its form reads them: parties, successions and properties
  // ranged on the practice in their order, the subjects by code, the practice's row.
  struct Tabelle {
    db::Table parti, soggetti, successioni, pratiche, immobili;
  };
  // The reference lasts until the next call or the end of the fixture, since a new call replaces
  // the tables it points to. Rows inserted after the call need a refresh() of their table before
  // they are read.
  Tabelle& tabelle(qint64 id) {
    t = std::make_unique<Tabelle>();
    for (auto [tabella, nome] : {std::pair{&t->parti, "PARTI"}, std::pair{&t->successioni, "SUCCESSIONI"},
                                 std::pair{&t->immobili, "IMMOBILI"}}) {
      apri(*tabella, nome);
      // The same key as lower and upper bound leaves only this practice's rows in view.
      EXPECT_TRUE(tabella->setRange(QVariantList{id}, QVariantList{id})) << nome;
    }
    apri(t->soggetti, "SOGGETTI", nullptr, "CodIndex");
    apri(t->pratiche, "PRATICHE", nullptr, "CodIndex");
    // The practice's table has no range and is placed on its row, because the code under test gets
    // no id and works from the tables it is handed. EXPECT is used since ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(t->pratiche.findKey({id}));
    return *t;
  }
  std::unique_ptr<Tabelle> t;
  static QByteArray leggi(const QString& file) {
    QFile f(file);
    // The file is opened without the text flag, so the CR LF pairs reach the comparison unchanged.
    // A file that cannot be opened gives empty bytes, which then fail the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir documenti;
};

// The written file is compared as a whole first and then record by record, so that a failure names
// the record that differs; the subjects import then reads the same file.
TEST_P(FileSuccessione, ByteAByteERiletto) {
  const qint64 id = praticaSuccessione();
  Tabelle& f = tabelle(id);
  const QString percorso = documenti.filePath(QStringLiteral("prova.KOPR"));
  QString errore;
  ASSERT_TRUE(ScriviFileSuccessione(f.parti, f.soggetti, percorso, f.successioni, f.pratiche, f.immobili,
                                    &errore))
      << errore.toStdString();
  const QByteArray scritto = leggi(percorso);
  const QStringList attese = fileAtteso();
  // Every record of its length, in Windows-1252 (the fixture's characters are all
  // Latin-1 letters, which keep their code there), each ended by CR LF.
  const QList<int> lunghezze{28, 1375, 276, 78, 78, 394, 394, 605, 605, 605};
  ASSERT_EQ(attese.size(), lunghezze.size());
  // The expected records are measured before they are used, so that a slip in the hand-made layout
  // is not taken for an error of the export. The header is not padded and has just its 28
  // characters.
  for (int i = 0; i < attese.size(); ++i) EXPECT_EQ(attese[i].size(), lunghezze[i]) << i;
  // Joining puts CR LF only between the records, so the one that ends the last record is added.
  EXPECT_EQ(scritto, attese.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  // Splitting at LF leaves the CR at the end of each record, which is why one byte is chopped
  // below and each length is one more than the record's. The final LF also gives an empty last
  // piece, so the size is checked as at least ten.
  const QList<QByteArray> righe = scritto.split('\n');
  ASSERT_GE(righe.size(), 10);
  for (int i = 0; i < 10; ++i) {
    if (righe[i].chopped(1) != attese[i].toLatin1()) ADD_FAILURE() << "record " << i << ":\n" << righe[i].toStdString();
    EXPECT_EQ(righe[i].size(), lunghezze[i] + 1) << i;
  }
  // The surname keeps its accent as one byte (ù is 0xF9); the birth place is folded.
  EXPECT_EQ(quint8(righe[2].at(6 + 4)), 0xF9);
  // The birth place starts at position 66, index 65, and is padded with blanks to 40.
  EXPECT_EQ(righe[2].mid(65, 40), QByteArray("FORLI'").leftJustified(40, ' '));
  // The tables stay on the rows they were on.
  EXPECT_EQ(f.parti.recNo(), 0);

  // The subjects import reads the same heirs back, in order.
  QVector<subjects::imports::RigaPrelievo> eredi;
  ASSERT_TRUE(subjects::imports::LeggiSoggettiSuccessione(percorso, &eredi, &errore)) << errore.toStdString();
  ASSERT_EQ(eredi.size(), 2);
  // Values are trimmed, so the checks do not depend on whether the reader keeps the blanks that
  // pad a field.
  auto campo = [&](int i, const char* c) { return eredi[i].testo(QLatin1String(c)).trimmed(); };
  EXPECT_EQ(campo(0, "COGNOME-RAGSOC"), s("Cantù"));
  EXPECT_EQ(campo(0, "NOME"), QStringLiteral("Giulia"));
  EXPECT_EQ(campo(0, "SESSO"), QStringLiteral("FEMMINILE"));
  // The 30121899 written for her missing birth date must come back as no date, not as 30 December
  // 1899.
  EXPECT_FALSE(eredi[0].campi.value(QStringLiteral("DDINAS")).toDate().isValid());
  EXPECT_EQ(campo(0, "CODFIS"), QStringLiteral("CNTGLI70A41F205Y"));
  EXPECT_EQ(campo(0, "CAPDIRES"), QStringLiteral("47521"));
  EXPECT_EQ(campo(1, "COGNOME-RAGSOC"), QStringLiteral("Bianchi"));
  EXPECT_EQ(campo(1, "SESSO"), QStringLiteral("MASCHILE"));
  EXPECT_EQ(eredi[1].campi.value(QStringLiteral("DDINAS")).toDate(), QDate(1985, 7, 4));
  EXPECT_EQ(campo(1, "IDIRES"), QStringLiteral("Corso Garibaldi"));
}

// The same practice is exported in three states: without a deceased, with one whose civil status
// is unknown, and with an amount that cannot be written. Each step adds a row to those before, so
// their order matters.
TEST_P(FileSuccessione, SenzaDefuntoEConStatoCivileFuoriElenco) {
  const qint64 id = pratica(-6);
  inserisci(QStringLiteral("INSERT INTO SUCCESSIONI (IDPRATICA, ORDINE) VALUES (?, 1)"), {id});
  persona(20, {QStringLiteral("Neri"), QStringLiteral("Ada"), QStringLiteral("FEMMINILE"), false, {}, {},
               QVariant(QMetaType(QMetaType::QDate)), {}, {}, {}, {}, {}, {}, QStringLiteral("SEPARATO IN CASA")});
  ruolo(id, qint64(20), 1, QStringLiteral("erede"));
  Tabelle& f = tabelle(id);
  QStringList righe;
  QString errore;
  ASSERT_TRUE(RecordSuccessione(f.parti, f.soggetti, f.successioni, f.pratiche, f.immobili, {}, &righe,
                                &errore));
  ASSERT_EQ(righe.size(), 4);  // header, 01, 02, one heir; no annex, no property
  // Index 54 is position 55: kind -6 writes "2" there, where the -2 of the other fixture writes
  // "1".
  EXPECT_EQ(righe[1].mid(54, 1), QStringLiteral("2"));  // with a will
  // The 02 record is written even without a deceased, with only its fixed codes and "0" for the
  // civil status. The date of death stays blank here, while a deceased without one gets 30121899,
  // as checked further down.
  EXPECT_EQ(righe[2], riga(276, {{1, "020001"}, {116, "1"}, {117, "1"}, {228, "0"}}));

  // A de cuius whose civil status is not in the list writes "0".
  ruolo(id, qint64(20), 0, QStringLiteral("de cuius"));
  // The de cuius was inserted after the tables were opened, so the parties must be read again for
  // the export to see the row. Its order 0 puts it before the heir, who is the same subject.
  ASSERT_TRUE(f.parti.refresh());
  ASSERT_TRUE(RecordSuccessione(f.parti, f.soggetti, f.successioni, f.pratiche, f.immobili, {}, &righe,
                                &errore));
  // Position 228 holds the civil status; "VEDOVO/A" gives "3" in the other fixture, but "SEPARATO
  // IN CASA" has no code.
  EXPECT_EQ(righe[2].mid(227, 1), QStringLiteral("0"));
  EXPECT_EQ(righe[2].mid(228, 8), QStringLiteral("30121899"));  // no date of death

  // An amount that does not fit its eleven digits fails the file, with the reason.
  immobile(id, 1, {QStringLiteral("Cesena"), QStringLiteral("FC"), QStringLiteral("CF"), {}, {}, {}, {}, {}, {},
                   QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Double)),
                   QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Double)), 0,
                   QVariant(QMetaType(QMetaType::Double)), 1, 1, {}, 0, QStringLiteral("NO"), -5.0, false});
  ASSERT_TRUE(f.immobili.refresh());
  // The property's VALORE is -5.0. The call returns false instead of writing a shortened amount;
  // what the list of records holds after that is not checked, so a caller has to look at the
  // result first.
  EXPECT_FALSE(RecordSuccessione(f.parti, f.soggetti, f.successioni, f.pratiche, f.immobili, {}, &righe,
                                 &errore));
  EXPECT_FALSE(errore.isEmpty());
}

TEST_P(FileSuccessione, LettoriDelleParti) {
  const qint64 id = praticaSuccessione();
  Tabelle& f = tabelle(id);
  // The tables are placed on the third party, away from the first row, so that the check on
  // recNo() below can tell a restored position from a rewound one.
  f.parti.moveTo(2);
  TAnagrafica a;
  // The search does not stop at the first party with the role: order 3 is a legatee whose subject
  // 99 does not exist, so it goes on to order 5, Luca. The id it returns is the subject's code,
  // 13, not that of the party's row.
  LeggiAnagraficaPerQualita(f.parti, f.soggetti, a, QStringLiteral("legatario"));  // the first has no subject
  EXPECT_FALSE(a.lEmpty);
  EXPECT_EQ(a.cNome, QStringLiteral("Luca"));
  EXPECT_EQ(a.nIDUnico, 13);
  EXPECT_TRUE(a.lPersonaFisica);
  EXPECT_EQ(f.parti.recNo(), 2);
  // "Erede" does not match "erede". The record still held Luca from the call before, so a search
  // that finds nothing must also mark it empty.
  LeggiAnagraficaPerQualita(f.parti, f.soggetti, a, QStringLiteral("Erede"));  // compared exactly
  EXPECT_TRUE(a.lEmpty);
  TAnagrafica firmatario;
  // The signatory is the fourth party, so finding Giulia shows that the flag is followed and not
  // the order.
  LeggiAnagraficaFirmatario(f.parti, f.soggetti, firmatario);
  EXPECT_EQ(firmatario.cNome, QStringLiteral("Giulia"));
  EXPECT_EQ(firmatario.cQualita, QStringLiteral("erede"));
  // The reader gives the whole address; the cut to 46 characters belongs to the writing of the
  // record.
  EXPECT_EQ(firmatario.cIDiRes, QStringLiteral("Viale della Repubblica Democratica e Antifascista"));
  // Without a signatory, the first party whose subject exists.
  esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ?"), {false});
  ASSERT_TRUE(f.parti.refresh());
  LeggiAnagraficaFirmatario(f.parti, f.soggetti, firmatario);
  // With no flag set the role does not matter: the de cuius is taken because he has order 1 and
  // his subject exists.
  EXPECT_EQ(firmatario.cNome, QStringLiteral("Mario"));
  EXPECT_EQ(firmatario.cQualita, QStringLiteral("de cuius"));
}

// The TEST_P cases of the fixture run only once they are instantiated, which is done here; the
// plain TEST cases above need no archive and do not depend on it.
QUORLEN_SU_OGNI_MOTORE(FileSuccessione);

}  // namespace
}  // namespace prova
