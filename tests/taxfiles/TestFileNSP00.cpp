// The NSP00 supply of 2016: the frontispiece records against records laid out by
// hand, the coded fields of each frame's cases, module numbering and packing, the
// summary and trailer counts.
#include "taxfiles/FileNSP00.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the argument's own namespace, so the overload has to sit where
// QByteArray is declared, which the Qt macros follow even when Qt is built inside a namespace.
// With it a failed comparison shows the record as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using taxfiles::FrontespizioNSP00;
using taxfiles::RigaNSP00;

// 1,898 blanks ending in "A" with the given texts at their positions.
QByteArray aMano(std::initializer_list<std::pair<int, QByteArray>> campi) {
  // Positions are counted from 1, as in a record layout, hence pos - 1. Each replace takes out
  // exactly as many bytes as it puts in, so the length stays 1,898 and the other fields do not
  // shift; where two texts overlap, the later one wins.
  QByteArray r(1898, ' ');
  r[1897] = 'A';
  for (const auto& [pos, testo] : campi) r.replace(pos - 1, testo.size(), testo);
  return r;
}
// One coded field written by hand: the code, then the value in 16 characters.
QByteArray cf(const char* codice, const char* valore, bool destra = false) {
  // The value must fit in 16 characters, because the padding is 16 less its length. The result is
  // then 24 bytes: cf("BL006001", "1235", true) is the code, 12 blanks and 1235, while without
  // destra the blanks follow the value.
  const QByteArray v(valore);
  const QByteArray pieno(16 - v.size(), ' ');
  return QByteArray(codice) + (destra ? pieno + v : v + pieno);
}
// A run of zero amounts on one line of a frame, in consecutive columns: importi("FA", 1, 7, 10)
// gives FA001007 to FA001016, each with a right-aligned 0.
QByteArray importi(const char* quadro, int riga, int da, int quanti) {
  QByteArray b;
  for (int c = da; c < da + quanti; ++c)
    b += cf(QStringLiteral("%1%2%3").arg(QLatin1String(quadro)).arg(riga, 3, 10, QLatin1Char('0')).arg(c, 3, 10, QLatin1Char('0')).toLatin1().constData(), "0", true);
  return b;
}

// The intermediary's tax code is filled in although the intermediario flag is not set here, so the
// first test also proves that the code stays out of record B until the flag is on.
FrontespizioNSP00 persona() {
  FrontespizioNSP00 f;
  f.valori = {{"ANNO", "2016"}, {"TIPOLOGIA", "O"}, {"CONTRIBUENTE-COGNOME", "Bertoni"}, {"CONTRIBUENTE-NOME", "Marco"},
              {"CONTRIBUENTE-SESSO", "FEMMINILE"}, {"CONTRIBUENTE-DDINAS", QDate(1968, 5, 14)},
              {"CONTRIBUENTE-LDINAS", "Forlì"}, {"CONTRIBUENTE-PDINAS", "FC"}, {"CONTRIBUENTE-NATURA", "F"},
              {"CONTRIBUENTE-CODFIS", "BRTMRC68E14E463R"}, {"CONTRIBUENTE-PIVA", "04812030965"},
              {"CONTRIBUENTE-CODATECO", "711230"}, {"CONTRIBUENTE-EMAIL", "studio@pec.it"},
              {"INTERMEDIARIO-CODFIS", "RSFPNU67P91H418R"}};
  f.produttore = QStringLiteral("01234567890");
  f.oggi = QDate(2017, 2, 1);
  return f;
}
// Records are counted from 0 and lie 1,900 bytes apart; the last two bytes of each are left out of
// the comparison. Without data the order is A, B, E, Z; C records go in after B, so E and Z move
// down by one for each of them.
QByteArray record(const QByteArray& file, int n) { return file.mid(n * 1900, 1898); }

TEST(RecordNSP00, TestaFrontespizioRiepilogoECoda) {
  FrontespizioNSP00 f = persona();
  taxfiles::EsitoNSP00 e = taxfiles::ScriviNSP00(f, {}, {});
  ASSERT_TRUE(e.errore.isEmpty());
  ASSERT_EQ(e.file.size(), 4 * 1900);
  EXPECT_EQ(record(e.file, 0), aMano({{1, "A"}, {16, "NSP0001BRTMRC68E14E463R"}, {522, "00000000"}}));
  // Names are expected in capitals while the e-mail address keeps its case. The accented letter of
  // the birthplace is the single Latin-1 byte EC: in UTF-8 it would take two and push every later
  // field one place on.
  const QByteArray b = aMano({{1, "BBRTMRC68E14E463R00000001010"},
                              {74, "01234567890"},
                              {90, "10000000000000000000000000"},
                              {116, "00000000000001"},
                              {130, "04812030965711230"},
                              {171, "studio@pec.it"},
                              {221, "BERTONI"},
                              {245, "MARCO"},
                              {265, "F14051968FORL\xec"},
                              {314, "FC"},
                              {376, "2016"},
                              {398, "000000000000000000"},
                              {461, "00000000"},
                              {587, "000000 00000000"}});
  EXPECT_EQ(record(e.file, 1), b);
  // With no rows the summary still carries all fifteen counters, each written as 0 instead of
  // being left out.
  QByteArray ta;
  for (const char* c : {"TA001001", "TA002001", "TA003001", "TA003002", "TA003003", "TA004001", "TA004002", "TA005001",
                        "TA005002", "TA006001", "TA007001", "TA008001", "TA009001", "TA010001", "TA011001"})
    ta += cf(c, "0", true);
  EXPECT_EQ(record(e.file, 2), aMano({{1, "EBRTMRC68E14E463R00000001010"}, {74, "01234567890"}, {90, ta}}));
  // From position 16 come four counters of nine digits. The first and the last count the one B and
  // the one E record, the second the C records, none here.
  EXPECT_EQ(record(e.file, 3), aMano({{1, "Z"}, {16, "000000001000000000000000000000000001"}}));

  // A company taxpayer through an intermediary without a register number, replacing.
  f.intermediario = true;
  // Sex, birth date and birthplace stay in the map, so the checks below prove that nature G keeps
  // them out: the person's positions go blank, the date becomes eight zeros and the name moves
  // from position 221 to 316.
  f.valori[QStringLiteral("CONTRIBUENTE-NATURA")] = QStringLiteral("G");
  f.valori[QStringLiteral("CONTRIBUENTE-COGNOME")] = QStringLiteral("Studio Bertoni srl");
  f.valori[QStringLiteral("TIPOLOGIA")] = QStringLiteral("S");
  f.valori[QStringLiteral("INTERMEDIARIO-DATAIMPEGNO")] = QDate(2017, 1, 20);
  e = taxfiles::ScriviNSP00(f, {}, {});
  // mid counts from 0, so this reads positions 21 to 38: the supplier code is now 10 instead of
  // 01, and the intermediary's tax code takes the place of the taxpayer's.
  EXPECT_EQ(record(e.file, 0).mid(20, 18), QByteArray("10RSFPNU67P91H418R"));
  const QByteArray s = record(e.file, 1);
  // The kind of communication is one flag out of three: O gave 100 in the first record, S gives
  // 010.
  EXPECT_EQ(s.mid(89, 3), QByteArray("010"));
  EXPECT_EQ(s.mid(220, 45), QByteArray(45, ' '));
  EXPECT_EQ(s.mid(265, 8), QByteArray("00000000"));
  EXPECT_EQ(s.mid(273, 42), QByteArray(42, ' '));
  EXPECT_EQ(s.mid(315, 60).trimmed(), QByteArray("STUDIO BERTONI SRL"));
  // After the tax code, the missing register number is written as five zeros, then come the digit
  // 2, a blank and the date of the engagement as day, month, year.
  EXPECT_EQ(s.mid(570, 31), QByteArray("RSFPNU67P91H418R000002 20012017"));
}

RigaNSP00 riga(const char* tipo, std::initializer_list<std::pair<const char*, QVariant>> campi, qint64 id = 1) {
  // The same TIPO means a different frame in each list: 1 is FA among the aggregated rows and FE
  // among the analytical ones. The caller's fields are inserted after these defaults and so can
  // replace them.
  RigaNSP00 r{{"SELEZIONATO", true}, {"TIPO", tipo}, {"IDUNICO", id}};
  for (const auto& [c, v] : campi) r.insert(QLatin1String(c), v);
  return r;
}
// The coded fields of the first data record, without the trailing blanks.
QByteArray campi(const QVector<RigaNSP00>& aggregati, const QVector<RigaNSP00>& analitici, QStringList* avvisi = nullptr) {
  // The format flags follow from which list has rows, so a case switches on only the part it
  // tests.
  FrontespizioNSP00 f = persona();
  f.datiAggregati = !aggregati.isEmpty();
  f.datiAnalitici = !analitici.isEmpty();
  const taxfiles::EsitoNSP00 e = taxfiles::ScriviNSP00(f, aggregati, analitici);
  if (avvisi) *avvisi = e.avvisi;
  // The fields start at position 90, and 1,800 bytes hold 75 of 24. Trimming also eats the padding
  // of a last field with a left-aligned or empty value, so the expected text must be trimmed too.
  return record(e.file, 2).mid(89, 1800).trimmed();
}

TEST(CampiNSP00, CasiDeiQuadri) {
  const QString citta40 = QStringLiteral("Saint-Jean-de-Luz-sur-la-Nivelle-Pyren");  // 38
  struct Caso {
    const char* nome;
    RigaNSP00 r;
    bool analitico;
    QByteArray atteso;
  };
  // Long texts repeat their code: 16 characters first, then "+" and up to 15 more, so 40
  // characters split 16, 15 and 9, while a person's birthplace stops after two parts, 31 of its
  // 35. Amounts are rounded to whole euros, 1234.5 to 1235, and a million is written in plain
  // digits. The DF limit is tested before rounding: 3600.01 is written as 3600, but 3600.00 gives
  // no amount. A BL flag present with value 0 is written, an absent one is not.
  const Caso casi[] = {
      {"FA con partita IVA e codice fiscale",
       riga("1", {{"PIVA", "01234567890"}, {"CODFIS", "RSFPNU67P91H418R"}}), false,
       cf("FA001001", "01234567890") + importi("FA", 1, 7, 10)},
      {"FA senza identificativi, riepilogativo 0",
       riga("1", {{"RIEPILOGATIVO", "0"}, {"NOPEATT", 2}}), false,
       cf("FA001003", "0", true) + cf("FA001004", "2", true) + importi("FA", 1, 7, 10)},
      {"BL società: città lunga in tre parti, tipologia 3",
       riga("3", {{"COGNOME", "Acme GmbH"}, {"NATURA", "G"}, {"TIPOLOGIA", "3"}, {"CITTAESTERO", QString(citta40 + QStringLiteral("XX"))},
                  {"PASSIVE-TOTOPE", 1234.5}, {"ATTIVE-TOTOPE", 99}}), false,
       cf("BL001007", "Acme GmbH") + cf("BL001008", "Saint-Jean-de-Lu") + cf("BL001008", "+z-sur-la-Nivell") +
           cf("BL001008", "+e-PyrenXX") + cf("BL001009", "", true) + cf("BL001010", "") + cf("BL006001", "1235", true) +
           cf("BL006002", "0", true)},
      {"BL persona: luogo di 35 caratteri in due parti, flag azzerato",
       riga("3", {{"COGNOME", "Weber"}, {"NATURA", "F"}, {"TIPOLOGIA", "1"}, {"LDINAS", "Garmisch-Partenkirchen-Oberbayern12"},
                  {"BLACK-LIST", 0}}), false,
       cf("BL001001", "Weber") + cf("BL001002", "") + cf("BL001003", "00000000", true) +
           cf("BL001004", "Garmisch-Partenk") + cf("BL001004", "+irchen-Oberbaye") + cf("BL001005", "") +
           cf("BL001006", "", true) + cf("BL002002", "0", true) + cf("BL003001", "0", true) + cf("BL003002", "0", true) +
           importi("BL", 4, 1, 2) + importi("BL", 5, 1, 2) + importi("BL", 6, 1, 2) + importi("BL", 7, 1, 1) +
           importi("BL", 8, 1, 2)},
      {"FE riepilogativo senza identificativi; 0,40 scritto 0", riga("1", {{"RIEPILOGATIVO", "1"}, {"IMPORTO", 0.4}}), true,
       cf("FE001003", "1", true) + cf("FE001010", "0", true)},
      {"FE noleggio e autofattura: nessuno dei due; 0,60 scritto 1",
       riga("1", {{"PIVA", "01234567890"}, {"NOLEGGIO", "A"}, {"AUTOFATTURA", "1"}, {"IMPOSTA", 0.6}}), true,
       cf("FE001001", "01234567890") + cf("FE001011", "1", true)},
      {"FE di un milione", riga("1", {{"CODFIS", "RSFPNU67P91H418R"}, {"IMPORTO", 1000000.0}, {"NUMDOC", 12}}), true,
       cf("FE001002", "RSFPNU67P91H418R") + cf("FE001009", "12") + cf("FE001010", "1000000", true) + cf("FE001012", "1", true)},
      {"FR IVA non esposta con imposta: niente FR005",
       riga("2", {{"PIVA", "01234567890"}, {"IVA", "1"}, {"IMPOSTA", 22.0}, {"DATADOC", QDate(2016, 3, 4)}}), true,
       cf("FR001001", "01234567890") + cf("FR001003", "04032016", true) + cf("FR001009", "22", true)},
      {"DF di 3.600,00", riga("5", {{"CODFIS", "RSFPNU67P91H418R"}, {"IMPORTO", 3600.0}}), true,
       cf("DF001001", "RSFPNU67P91H418R") + cf("DF001002", "00000000", true)},
      {"DF di 3.600,01", riga("5", {{"CODFIS", "RSFPNU67P91H418R"}, {"IMPORTO", 3600.01}}), true,
       cf("DF001001", "RSFPNU67P91H418R") + cf("DF001002", "00000000", true) + cf("DF001003", "3600", true)},
      {"TU con natura G: campi della persona",
       riga("8", {{"COGNOME", "Smith"}, {"NATURA", "G"}, {"NOME", "Ann"}}), true,
       cf("TU001001", "Smith") + cf("TU001002", "Ann") + cf("TU001003", "00000000", true) + cf("TU001004", "") +
           cf("TU001005", "") + cf("TU001006", "") + cf("TU001007", "", true) + cf("TU001008", "")},
  };
  for (const Caso& c : casi) {
    QStringList avvisi;
    const QByteArray scritto = c.analitico ? campi({}, {c.r}, &avvisi) : campi({c.r}, {}, &avvisi);
    EXPECT_EQ(scritto, c.atteso.trimmed()) << c.nome;
    // One warning is due only for the row that is both hire and self-invoice. The case is
    // recognised by the start of its name, so renaming it changes what is expected here.
    EXPECT_EQ(avvisi.size(), QByteArray(c.nome).startsWith("FE noleggio") ? 1 : 0) << c.nome;
  }
}

TEST(ModuliNSP00, NumerazioneEImpacchettamento) {
  QVector<RigaNSP00> fa;
  for (int i = 1; i <= 7; ++i) fa.append(riga("1", {{"PIVA", QStringLiteral("0000000000%1").arg(i)}}, i));
  taxfiles::NumeraModuli(&fa, false);
  QList<int> pagine;
  for (const RigaNSP00& r : fa) pagine << r.value(QStringLiteral("PAGINA")).toInt();
  // A module holds three FA rows, so row i goes to module (i - 1) / 3 + 1 and the seventh opens
  // module 3.
  EXPECT_EQ(pagine, (QList<int>{1, 1, 1, 2, 2, 2, 3}));

  // Module 1 of every frame together: 3 FA rows of 12 fields, 10 SA rows of 3 and a
  // BL row of 9 or 10 fields give 75 or 76 fields.
  QVector<RigaNSP00> righe;
  for (int i = 1; i <= 3; ++i) righe.append(riga("1", {{"PIVA", "01234567890"}, {"NOPEATT", 1}}, i));
  for (int i = 4; i <= 13; ++i) righe.append(riga("2", {{"CODFIS", "RSFPNU67P91H418R"}}, i));
  RigaNSP00 bl = riga("3", {{"COGNOME", "Acme"}, {"NATURA", "G"}, {"TIPOLOGIA", "3"}, {"CODICEIVA", "DE1"},
                            {"BLACK-LIST", 0}, {"OPERAZIONINONRES", 1}}, 14);
  righe.append(bl);
  FrontespizioNSP00 f = persona();
  f.datiAggregati = true;
  taxfiles::EsitoNSP00 e = taxfiles::ScriviNSP00(f, righe, {});
  // The BL row gives nine fields here: 36 + 30 + 9 = 75, which at 24 bytes each fill the 1,800
  // bytes exactly. The next check finds the 75th field in the last slot.
  EXPECT_EQ(e.recordC, 1);
  EXPECT_EQ(record(e.file, 2).mid(90 - 1 + 74 * 24, 8), QByteArray("BL006002"));
  // The flag is 0 but present, so it adds a 76th field and pushes the last one into a second C
  // record.
  righe.last().insert(QStringLiteral("SERVIZINORES"), 0);
  e = taxfiles::ScriviNSP00(f, righe, {});
  ASSERT_EQ(e.recordC, 2);
  // The first 25 bytes are the record letter, the tax code and the module number: the overflow
  // record continues module 1 and does not open module 2.
  EXPECT_EQ(record(e.file, 3).left(25), record(e.file, 2).left(25));
  EXPECT_EQ(record(e.file, 3).mid(89, 24), cf("BL006002", "0", true));
  EXPECT_EQ(record(e.file, 3).mid(113, 1785 - 1), QByteArray(1784, ' ') );
  EXPECT_EQ(record(e.file, 5).mid(24, 9), QByteArray("000000002"));
  // An unselected row writes nothing and leaves the line to the next one.
  righe[0].insert(QStringLiteral("SELEZIONATO"), false);
  e = taxfiles::ScriviNSP00(f, righe, {});
  EXPECT_EQ(record(e.file, 2).mid(89, 8), QByteArray("FA001001"));
  EXPECT_EQ(record(e.file, 2).mid(89 + 12 * 24, 8), QByteArray("FA002001"));
  EXPECT_EQ(record(e.file, 2).mid(89 + 24 * 24, 8), QByteArray("SA001001"));
  // Counts: two FA, ten SA, the BL of kind 3.
  EXPECT_EQ(e.conteggi.mid(0, 5), (QVector<int>{2, 10, 0, 0, 1}));

  // Aggregated data with no rows: one C record of module 1 without fields.
  e = taxfiles::ScriviNSP00(f, {}, {});
  ASSERT_EQ(e.recordC, 1);
  EXPECT_EQ(record(e.file, 2), aMano({{1, "CBRTMRC68E14E463R00000001010"}, {74, "01234567890"}}));
  EXPECT_EQ(record(e.file, 4).mid(15, 36), QByteArray("000000001000000001000000000000000001"));
}

TEST(ModuliNSP00, ControparteSETipologiaBLEQuadriDelFrontespizio) {
  FrontespizioNSP00 f = persona();
  f.datiAnalitici = true;
  // The two rows sharing IDSOGGETTO 5 count as one counterpart, 7 is another, and the row without
  // an identifier counts by itself: three in all.
  QVector<RigaNSP00> an{riga("7", {{"COGNOME", "A"}, {"IDSOGGETTO", 5}}, 1), riga("7", {{"COGNOME", "A"}, {"IDSOGGETTO", 5}}, 2),
                        riga("7", {{"COGNOME", "B"}, {"IDSOGGETTO", 7}}, 3), riga("7", {{"COGNOME", "C"}}, 4),
                        riga("2", {{"PIVA", "01234567890"}, {"RIEPILOGATIVO", "1"}}, 5)};
  an[4].insert(QStringLiteral("SELEZIONATO"), false);  // still flags FR in record B
  const taxfiles::EsitoNSP00 e = taxfiles::ScriviNSP00(f, {riga("1", {{"PIVA", "01234567890"}})}, an);
  EXPECT_EQ(e.conteggi[13], 3);
  EXPECT_EQ(e.conteggi[7] + e.conteggi[8], 0);
  // The FA row is passed in, but datiAggregati is off, so it is neither counted nor written as a C
  // record, and it sets no frame flag in record B.
  EXPECT_EQ(e.conteggi[0], 0);
  EXPECT_EQ(record(e.file, 1).mid(117, 11), QByteArray("00001000010"));
  EXPECT_EQ(e.recordC, 0);

  // A selected BL row without its kind of operations stops the writing.
  FrontespizioNSP00 g = persona();
  g.datiAggregati = true;
  const taxfiles::EsitoNSP00 bl = taxfiles::ScriviNSP00(g, {riga("3", {{"COGNOME", "Acme"}, {"NOME", ""}})}, {});
  // The error leaves no partial file behind, and its message names the counterpart so that the
  // user can find the row; the empty first name adds no trailing blank.
  EXPECT_TRUE(bl.file.isEmpty());
  EXPECT_EQ(bl.errore, QStringLiteral("Quadro BL: indicare la \"Tipologia operazione\" di Acme"));
}

}  // namespace
