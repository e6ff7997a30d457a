// The DOCFA import file record by record against records written out by hand, the
// model's counters and tree operations, and the practice package, on both engines.

#include "ArchivioDocfa.h"

#include "cadastre/FileDocfa.h"
#include "cadastre/Pacchetto.h"
#include "platform/db/Query.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cadastre;

namespace prova {
namespace {

// Every record: 350 bytes, CR LF, "D3" at 349-350.
void formaDeiRecord(const QByteArray& file) {
  // 352 is the 350 bytes of a record plus its CR LF. A field one character too long or short
  // anywhere makes the remainder differ from 0.
  ASSERT_EQ(file.size() % 352, 0);
  // The lines keep their CR LF, and mid counts from 0, so position 348 is the 349th byte.
  for (const QByteArray& r : righe(file)) {
    EXPECT_EQ(r.mid(348), QByteArray("D3\r\n")) << r.constData();
  }
}

// Adds nothing to ArchivioDocfa: it gives these tests a suite name of their own, which the macro
// after the tests uses to run them on both engines.
class FileDocfa : public ArchivioDocfa {};

// The first firm has two subjects and one unit with two identifiers, the second firm has nothing
// under it. Together they show the order of the records within a firm and what is written for an
// empty one.
TEST_P(FileDocfa, DueDitteRecordPerRecord) {
  auto d = nuova();
  db::Table& t = d->accatastamento();
  const qint64 ditta1 = d->aggiungiDitta();
  const QList<qint64> soggetti = d->aggiungiSoggetti(ditta1, {2, 3}, {});
  ASSERT_EQ(soggetti.size(), 2);
  imposta(t, soggetti[0], {{"TITOLO", "01"}, {"DIRITTO", QStringLiteral("Proprietà")}, {"QUOTADIVIDENDO", 1},
                           {"QUOTADIVORE", 2}, {"REGIME", "C"}});
  const qint64 unita = d->aggiungiUnita(false, ditta1);
  imposta(t, unita, {{"PIANO", "T"}, {"ZONA", "1"}, {"CATEGORIA", "A/2"}, {"CLASSE", "1"}});
  // The first identifier goes into the unit's C3 record, the second into the C4 record after it.
  ASSERT_EQ(d->aggiungiIdentificativi(false, unita, {10, 11}).size(), 2);
  const qint64 ditta2 = d->aggiungiDitta();
  ASSERT_GT(ditta2, ditta1);
  EXPECT_EQ(d->codiceComune(false), QStringLiteral("A515"));

  const QByteArray file = ContenutoFileDocfa(*d, false, QStringLiteral("A515"));
  formaDeiRecord(file);
  const QList<QByteArray> r = righe(file);
  // Ten records for the first firm (A1, two B2, C3, C4, three H8, L9, MA) and eight for the second
  // (A1, B2, C3, three H8, L9, MA), which has no C4 because it has no identifiers.
  ASSERT_EQ(r.size(), 18);
  const QByteArray fine = fineRecord("A515");

  // The 17 characters that open a record hold, in order, 0001, the firm's number in three digits,
  // the record's letter, a counter of three digits, a sheet number of five and the type character
  // that ends them. Here that gives 0001, 001, A, 001, 00000 and 1.
  const QByteArray a1 = "0001001A001000001" + zeri(8) + "NC " + zeri(8) + "30112018" + sp(12) + zeri(14) + "100000" +
                        "001000000000000001" + "001002002" + "00010001000100010001" + "0000" + sp(105) + sp(40) + sp(2) +
                        ff(9) + sp(2) + zeri(19) + sp(1) + zeri(22) + sp(7) + fine;
  EXPECT_EQ(r[0], a1);
  // Text is put in capitals and filled with blanks on the right, numbers with zeros on the left:
  // the share 1/2 becomes 000000001 and 000002. The title follows DN, at offset 249, in three
  // columns.
  const QByteArray b2 = "0001001B001000002" + zeri(7) + "BIANCHI" + sp(43) + "ANNA" + sp(46) + "AVEZZANO" + sp(17) + "AQ" +
                        "03051980" + "F" + "BNCNNA80E43A515Z" + sp(2) + "C" + "000" + "PROPRIETA'" + sp(40) + "000000001" +
                        "000002" + "DN" + "01 " + "0" + ff(81) + fine;
  EXPECT_EQ(r[1], b2);
  // A company has its name in the surname field, a blank first name, zeros for the birth date, a
  // blank for the sex and an 11-digit code filled to 16. No share or title was set for it, hence
  // the zeros and "00 ".
  const QByteArray b2g = "0001001B002000002" + zeri(7) + "EDILIZIA MARSICANA S.R.L." + sp(25) + sp(50) + "CELANO" + sp(19) +
                         "AQ" + "00000000" + " " + "01234567890" + sp(5) + sp(2) + " " + "000" + sp(50) + zeri(9) + zeri(6) +
                         "DN" + "00 " + "0" + ff(81) + fine;
  EXPECT_EQ(r[2], b2g);
  // Sheet, parcel and subordinate are filled on the left (0012, 00345, 0006), but zone and class
  // on the right: zone 1 becomes 100 and class 1 becomes 10. In the empty C3 of the second firm
  // the same fields are 000 and 00.
  const QByteArray c3 = "0001001C001000003" + sp(7) + "C" + "  B" + "0012" + "00345" + "0000" + "0006" + "VIA ROMA" + sp(42) +
                        "000005" + sp(12) + "   T" + sp(8) + sp(2) + sp(3) + sp(2) + sp(2) + sp(13) + "0000" + sp(4) + "1000" +
                        "100" + "A02" + "10" + sp(7) + zeri(15) + sp(31) + zeri(7) + "0" + ff(44) + sp(62) + fine;
  EXPECT_EQ(r[3], c3);
  // A C4 has ten slots of 20 characters, of which this unit fills one. With the 17 characters of
  // the prefix and 117 of filling, that reaches offset 334, where the common end of the record
  // starts.
  QByteArray c4 = "0001001C001" "00" "001" "4" "  B" "0012" "00346" "0000" "0000";
  for (int i = 0; i < 9; ++i) c4 += sp(3) + "0000" + "00000" + "0000" + "0000";
  c4 += ff(117) + fine;
  EXPECT_EQ(r[4], c4);
  // The three H8 sheets, numbered 0 to 2, are written even though the test enters nothing for
  // them. Seven empty groups of 32 characters follow the prefix.
  for (int h = 0; h < 3; ++h) {
    QByteArray h8 = "0001001H001" + QByteArray("0000") + QByteArray::number(h) + "8";
    for (int i = 0; i < 7; ++i) h8 += sp(12) + "0000" + sp(16);
    h8 += ff(93) + fine;
    EXPECT_EQ(r[5 + h], h8) << h;
  }
  // The three groups take 59 characters each: 17 + 68 + 3 × 59 + 72 = 334, the offset where the
  // common end starts.
  QByteArray l9 = "0001001L00100000" "9" + sp(68);
  for (int i = 0; i < 3; ++i) l9 += "000000" + sp(26) + "000000" + sp(3) + "000000" + sp(6) + "000000";
  l9 += sp(72) + fine;
  EXPECT_EQ(r[8], l9);
  // The declarant comes first and then the technician. The surname has 24 columns here against the
  // 50 of a B2, so the same name can be cut at a different place in the two records.
  const QByteArray ma = "0001001M00100000A" + QByteArray("BIANCHI") + sp(17) + "ANNA" + sp(16) + "AVEZZANO" + sp(17) + "AQ" +
                        "VIA ROMA" + sp(27) + "5    " + "67051" + "ROSSI" + sp(19) + "MARCO" + sp(15) + "RSSMRC70A01A515X" +
                        "03" + "00123" + "AQ" + ff(126) + sp(6) + fine;
  EXPECT_EQ(r[9], ma);

  // The second firm: no subjects and no units, one empty B2 and one empty C3.
  EXPECT_EQ(r[10].mid(0, 17), QByteArray("0001002A001000001"));
  // The first eighteen of these digits are zeros because the firm has no units, where the first
  // firm's record has 001 at both ends of the same stretch. The last three are 000, against 002
  // there.
  EXPECT_EQ(r[10].mid(76, 27), QByteArray("000000000000000000002002000"));
  const QByteArray b2vuoto = "0001002B001000002" + zeri(7) + sp(50) + sp(50) + sp(25) + sp(2) + zeri(8) + " " + sp(16) + sp(2) +
                             " " + "000" + sp(50) + zeri(9) + zeri(6) + "DN" + "00 " + "0" + ff(81) + fine;
  EXPECT_EQ(r[11], b2vuoto);
  // The operation is still C although there is no unit to take it from, and the category is three
  // blanks, not zeros.
  const QByteArray c3vuoto = "0001002C001000003" + sp(7) + "C" + sp(3) + "0000" + "00000" + "0000" + "0000" + sp(50) + "000000" +
                             sp(12) + sp(4) + sp(8) + sp(2) + sp(3) + sp(2) + sp(2) + sp(13) + "0000" + sp(4) + "1000" + "000" +
                             sp(3) + "00" + sp(7) + zeri(15) + sp(31) + zeri(7) + "0" + ff(44) + sp(62) + fine;
  EXPECT_EQ(r[12], c3vuoto);
  // The second firm's records start at index 10, so its closing MA is the last of the 18. Its
  // prefix carries 002 as the firm's number.
  EXPECT_EQ(r[17].mid(0, 17), QByteArray("0001002M00100000A"));
}

// Long names, accents, short and missing categories and a missing municipality, checked at the
// offsets that the record test above lays out in full.
TEST_P(FileDocfa, CasiLimiteDeiCampi) {
  auto d = nuova();
  db::Table& t = d->accatastamento();
  const qint64 ditta = d->aggiungiDitta();
  const QString lungo = QStringLiteral("Abcdefghij").repeated(6);  // 60 characters
  // This name belongs to the declarant and ends up in the MA record. The subject below gets the
  // same 60 characters, which go into its B2.
  imposta(t, ditta, {{"COGNOME-RAGSOC", lungo}, {"ISEDELEG", QStringLiteral("Via Università")}});
  const qint64 s = d->aggiungiSoggetti(ditta, {2}, {}).value(0);
  imposta(t, s, {{"COGNOME-RAGSOC", lungo}, {"DIRITTO", QStringLiteral("Proprietà é")}, {"TITOLO", "08A"}});
  struct Caso {
    const char* categoria;
    QByteArray attesa;
  };
  const Caso casi[] = {{"A/2", "A02"}, {"A/10", "A10"}, {"", "   "}};
  // The three units differ in their category alone and have no identifiers, so each gives a C3
  // without a C4.
  for (const Caso& c : casi) imposta(t, d->aggiungiUnita(false, ditta), {{"CATEGORIA", QLatin1String(c.categoria)}});
  const QList<QByteArray> r = righe(ContenutoFileDocfa(*d, false, QString()));
  // A1, one B2, three C3, three H8, L9 and MA. The indexes below depend on this order: the C3
  // records are 2 to 4 and the MA is 9.
  ASSERT_EQ(r.size(), 1 + 1 + 3 + 3 + 1 + 1);
  EXPECT_EQ(r[1].mid(24, 50), QByteArray("ABCDEFGHIJ").repeated(5));
  // The grave à becomes A and an apostrophe, while é is kept in lower case as its single Latin-1
  // byte E9. The filling to 50 counts the characters after this change, not before it.
  EXPECT_EQ(r[1].mid(182, 50), QByteArray("PROPRIETA' \xE9").leftJustified(50, ' '));
  EXPECT_EQ(r[1].mid(249, 3), QByteArray("08A"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r[2 + i].mid(162, 3), casi[i].attesa) << casi[i].categoria;
  // The 60 characters are cut to 24 here, while the B2 above keeps 50.
  EXPECT_EQ(r[9].mid(17, 24), QByteArray("ABCDEFGHIJABCDEFGHIJABCD"));
  EXPECT_EQ(r[9].mid(88, 35), QByteArray("VIA UNIVERSITA'").leftJustified(35, ' '));
  // Without a municipality every record carries five blanks there.
  for (const QByteArray& riga : r) EXPECT_EQ(riga.mid(334, 5), sp(5));
}

// A variation has three group nodes in place of firms, and its file has neither B2 nor H8 records.
// The group a unit hangs from decides the operation letter in its C3.
TEST_P(FileDocfa, VariazioneConTreGruppi) {
  auto d = nuova();
  d->preparaGruppiVariazione();
  db::Table& v = d->variazione();
  ASSERT_EQ(v.recordCount(), 3);
  // The order matters: types 1, 2 and 3 are the groups for varied, constituted and suppressed
  // units, and the indexes 0 to 2 below rely on it.
  const QList<qint64> gruppi = d->nodiDiTipo(true, 1) + d->nodiDiTipo(true, 2) + d->nodiDiTipo(true, 3);
  ASSERT_EQ(gruppi.size(), 3);
  const qint64 variata = d->aggiungiUnita(true, gruppi[0]);
  d->aggiungiIdentificativi(true, variata, {10});
  const qint64 costituita = d->aggiungiUnita(true, gruppi[1]);
  // The varied unit keeps the destination it was created with, which counts as ordinary. This one
  // is moved to the common ones, so that the two counts can be told apart.
  imposta(v, costituita, {{"DESTINAZIONE", "Beni comuni n.c."}});
  const qint64 soppressa = d->aggiungiUnita(true, gruppi[2]);
  // Given in the reverse of their keys, to show that the file follows the order in which
  // identifiers were added: 11 goes into the C3 and 10 into the C4.
  d->aggiungiIdentificativi(true, soppressa, {11, 10});
  const ContiVariazione c = d->contaDatiVariazione();
  EXPECT_EQ(c.variate, 1);
  EXPECT_EQ(c.costituite, 1);
  EXPECT_EQ(c.soppresse, 1);
  EXPECT_EQ(c.ordinarie, 1);  // the suppressed unit counts in no destination
  EXPECT_EQ(c.comuni, 1);
  db::Table& g = d->datiGenerali();
  // The general data are a single row, and the cursor has to be on it before edit. The values
  // reach the file only after post.
  g.first();
  g.edit();
  // The code between the square brackets, VDE, is what the A1 record carries.
  g.setValue(QStringLiteral("TIPOCAUSALE"), QStringLiteral("Variazione della Destinazione [VDE]"));
  g.setValue(QStringLiteral("VARDESTINAZIONE"), true);
  g.setValue(QStringLiteral("VARMODIFICAID"), true);
  g.setValue(QStringLiteral("ALTREVARIAZIONI"), QStringLiteral("abitazione"));
  g.setValue(QStringLiteral("ADESTINAZIONE"), QStringLiteral("ufficio"));
  g.setValue(QStringLiteral("DATAREALVAR"), QDate(2018, 10, 15));
  g.post();
  const QByteArray file = ContenutoFileDocfa(*d, true, QStringLiteral("A515"));
  formaDeiRecord(file);
  const QList<QByteArray> r = righe(file);
  // A1, C3 C4 of the varied unit, C3 of the constituted one, C3 C4 of the suppressed one, L9, MA.
  ASSERT_EQ(r.size(), 8);
  // The date of the change and VDE stand where the first test has zeros and "NC ". The old and the
  // new use follow in capitals, in 35 columns each: ABITAZIONE with 25 blanks, UFFICIO with 28.
  const QByteArray a1 = "0001000A001000001" + QByteArray("15102018") + "VDE" + zeri(8) + "30112018" + sp(12) +
                        "00000000000100" + "000100" + "001000001001001001" + "001001001" + "00010001000100010001" + "0000" +
                        "ABITAZIONE" + sp(25) + "UFFICIO" + sp(28) + sp(35) + sp(40) + sp(2) + ff(9) + sp(2) + zeri(19) + sp(1) +
                        zeri(22) + sp(7) + fineRecord("A515");
  EXPECT_EQ(r[0], a1);
  // The firm's number is 000 in a variation. The counter after the C runs on through the groups,
  // 001 to 003, and the letter at offset 24 is V, C or S.
  EXPECT_EQ(r[1].mid(0, 25), QByteArray("0001000C001000003") + sp(7) + "V");
  EXPECT_EQ(r[2].mid(0, 17), QByteArray("0001000C001000014"));
  EXPECT_EQ(r[3].mid(0, 25), QByteArray("0001000C002000003") + sp(7) + "C");
  EXPECT_EQ(r[4].mid(0, 25), QByteArray("0001000C003000003") + sp(7) + "S");
  EXPECT_EQ(r[4].mid(28, 9), QByteArray("001200346"));  // the first identifier of the unit
  EXPECT_EQ(r[5].mid(17, 20), QByteArray("  B0012003450000000") + "6");
  // Unlike the L9 of a registration, this one has no zeros in its groups: after the prefix come
  // 317 blanks up to offset 334.
  EXPECT_EQ(r[6], "0001000L00100000" "9" + sp(317) + fineRecord("A515"));
  EXPECT_EQ(r[7].mid(0, 41), QByteArray("0001000M00100000ABIANCHI") + sp(17));
}

// Twelve identifiers are one for the C3 and eleven for C4 records, which hold ten each. The second
// C4 therefore carries a single one.
TEST_P(FileDocfa, UnitaConDodiciIdentificativi) {
  auto d = nuova();
  const qint64 ditta = d->aggiungiDitta();
  const qint64 u = d->aggiungiUnita(false, ditta);
  QList<qint64> ids;
  for (int i = 0; i < 12; ++i) {
    // Adds rows 100 to 111 to the practice, on sheet 7 with parcels 1 to 12 and no subordinate.
    // The pointer from constData stays good because the temporary QByteArray lives until the call
    // has ended.
    immobile(100 + i, "7", QByteArray::number(i + 1).constData(), "");
    ids << 100 + i;
  }
  ASSERT_EQ(d->aggiungiIdentificativi(false, u, ids).size(), 12);
  const QList<QByteArray> r = righe(ContenutoFileDocfa(*d, false, QStringLiteral("A515")));
  // Record 1 is the empty B2 of a firm without subjects, so the unit's records start at 2. The
  // last four digits of the prefix are the sheet and the type: 0014 and 0024 are the first and the
  // second C4.
  ASSERT_EQ(r[2].mid(7, 10), QByteArray("C001000003"));
  ASSERT_EQ(r[3].mid(7, 10), QByteArray("C001000014"));
  ASSERT_EQ(r[4].mid(7, 10), QByteArray("C001000024"));
  EXPECT_EQ(r[3].mid(17, 20), QByteArray("  B0007000020000") + "0000");  // the second identifier first
  EXPECT_EQ(r[4].mid(17, 20), QByteArray("  B0007000120000") + "0000");  // the twelfth
  // The slot after the last identifier is empty: three blanks, then zeros for the 4 + 5 + 4 + 4
  // digits.
  EXPECT_EQ(r[4].mid(37, 20), sp(3) + "00000000000000000");
  EXPECT_EQ(r[5].mid(7, 1), QByteArray("H"));
}

// Covers the numbers in the names of new nodes, the question asked for a subject already present,
// the counts of a firm and the removal of whole branches.
TEST_P(FileDocfa, ContatoriEAlbero) {
  auto d = nuova();
  db::Table& t = d->accatastamento();
  for (int i = 0; i < 3; ++i) d->aggiungiDitta();
  const qint64 quarta = d->aggiungiDitta();
  ASSERT_TRUE(t.moveToKey(quarta));
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Ditta 04"));
  // The number of a new firm comes from the text of the one before it, not from a count of firms.
  // Once "Ditta 04" is renamed to a text without a number, the next one starts again from 01, even
  // though a "Ditta 01" exists.
  imposta(t, quarta, {{"DESCRIALBERO", "Condominio"}});
  ASSERT_TRUE(t.moveToKey(d->aggiungiDitta()));
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Ditta 01"));

  const qint64 ditta = d->nodiDiTipo(false, NodoDitta).first();
  const qint64 u1 = d->aggiungiUnita(false, ditta);
  const qint64 u2 = d->aggiungiUnita(false, ditta);
  // With 01 deleted, units 02 and 03 remain: the new one follows the number of the last unit, and
  // the gap is not filled.
  ASSERT_EQ(d->eliminaNodo(false, u1), 1);
  const qint64 u3 = d->aggiungiUnita(false, ditta);
  ASSERT_TRUE(t.moveToKey(u3));
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Unità Immobiliare 03"));
  imposta(t, u2, {{"OPERAZIONE", "Recuperata"}});
  imposta(t, u3, {{"OPERAZIONE", ""}, {"DESTINAZIONE", "Speciale e cat.F"}});
  d->aggiungiSoggetti(ditta, {2}, {});
  int domande = 0;
  // Subject 2 is already under the firm, so the callback is asked about it once and declines.
  // Subject 3 is added without a question, which leaves one key in the result. The comma
  // expression counts the call and returns false.
  EXPECT_TRUE(d->aggiungiSoggetti(ditta, {2, 3}, [&] { return ++domande, false; }).size() == 1);
  EXPECT_EQ(domande, 1);
  const ContiDitta c = d->contaDatiDitta(ditta);
  EXPECT_EQ(c.soggetti, 2);
  EXPECT_EQ(c.unita, 2);
  EXPECT_EQ(c.ordinarie, 1);
  EXPECT_EQ(c.speciali, 1);
  EXPECT_EQ(c.costituite, 0);
  EXPECT_EQ(c.altre, 2);  // "Recuperata" and the empty operation

  // A firm with two units and five identifiers goes as eight nodes.
  const qint64 f = d->nodiDiTipo(false, NodoDitta).at(1);
  const qint64 a = d->aggiungiUnita(false, f);
  const qint64 b = d->aggiungiUnita(false, f);
  // The same identifier may be added twice to a unit: key 10 gives two nodes here, and both count
  // in the eight below.
  d->aggiungiIdentificativi(false, a, {10, 11, 10});
  d->aggiungiIdentificativi(false, b, {11, 10});
  const int prima = t.recordCount();
  // One firm, two units and 3 + 2 identifiers. The return value is the number of nodes removed,
  // which the record count confirms.
  EXPECT_EQ(d->eliminaNodo(false, f), 8);
  EXPECT_EQ(t.recordCount(), prima - 8);
  // A subject name longer than the tree's text is cut there only.
  const qint64 s = d->nodiDiTipo(false, NodoSoggetto).first();
  imposta(t, s, {{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Impresa Costruzioni Generali Marsica"}});
  // The tree's text is made from the name by this call. It takes 20 characters, so the blank after
  // "Costruzioni" is its last one.
  d->aggiornaTestoSoggetto(s);
  ASSERT_TRUE(t.moveToKey(s));
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("Impresa Costruzioni "));
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Impresa Costruzioni Generali Marsica"));
}

// An identifier is a copy of a property row of the practice. The rooms are held as text with a
// decimal comma, the income as a number.
TEST_P(FileDocfa, IdentificativoCopiatoComeTesto) {
  auto d = nuova();
  const qint64 u = d->aggiungiUnita(false, d->aggiungiDitta());
  const qint64 id = d->aggiungiIdentificativi(false, u, {10}).value(0);
  db::Table& t = d->accatastamento();
  ASSERT_TRUE(t.moveToKey(id));
  EXPECT_EQ(t.value(QStringLiteral("VANI")).toString(), QStringLiteral("4,5"));
  // Qt compares a null and an empty string as equal, so this accepts either for a size the
  // property does not have.
  EXPECT_EQ(t.value(QStringLiteral("ETTARI")).toString(), QString());
  EXPECT_NEAR(t.value(QStringLiteral("RENDITA")).toDouble(), 1034.59, 0.001);
  // The text joins cadastre, sheet, parcel and subordinate with a blank after each, hence the
  // blank at the end.
  EXPECT_EQ(t.value(QStringLiteral("DESCRIALBERO")).toString(), QStringLiteral("CF 12 345 6 "));
}

// Writing a .DC3 leaves two files: the .DAT beside it and the archive that contains that .DAT. The
// test compares the two and then checks that both ways of failing leave the .DAT as it was.
TEST_P(FileDocfa, ArchivioDC3ESovrascrittura) {
  auto d = nuova();
  d->aggiungiDitta();
  QTemporaryDir dir;
  const QString dc3 = dir.filePath(QStringLiteral("nca0003.DC3"));
  // No callback is needed, since neither file exists yet and there is nothing to overwrite.
  ASSERT_TRUE(ScriviFileDocfa(*d, false, QStringLiteral("A515"), dc3, {}));
  QFile dat(dir.filePath(QStringLiteral("nca0003.DAT")));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  const QByteArray contenuto = dat.readAll();
  dat.close();
  QList<compressione::VoceArchivio> voci;
  ASSERT_TRUE(compressione::ElencoZip(dc3, &voci));
  ASSERT_EQ(voci.size(), 1);
  EXPECT_EQ(voci[0].nome, QStringLiteral("nca0003.DAT"));
  QByteArray dentro;
  ASSERT_TRUE(compressione::LeggiVoceZip(dc3, voci[0].nome, &dentro));
  EXPECT_EQ(dentro, contenuto);

  // Declining the overwrite writes nothing, not even the .DAT.
  d->aggiungiDitta();
  // With another firm in the model a rewritten .DAT would be longer, so equal bytes below prove
  // that it was not touched.
  int chiesto = 0;
  EXPECT_FALSE(ScriviFileDocfa(*d, false, QStringLiteral("A515"), dc3, [&](const QString&) { return ++chiesto, false; }));
  EXPECT_EQ(chiesto, 1);
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  EXPECT_EQ(dat.readAll(), contenuto);
  dat.close();
  // A folder that is not there: the writer's message, the earlier files kept.
  shared::RisponditoreMessaggi::azzera();
  // The messages were cleared just before, so the text found below comes from this call.
  EXPECT_FALSE(ScriviFileDocfa(*d, false, QString(), dir.filePath(QStringLiteral("manca/x.DC3")), {}));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().contains(
      QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare.")));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  EXPECT_EQ(dat.readAll(), contenuto);
}

// Rows of a memory table as text, keys included.
QStringList righeTabella(db::Session& s, const QString& tabella) {
  QStringList r;
  db::Query q(&s);
  // The fixed order by key makes two readings comparable line by line. memoryTableSql gives the
  // name under which the engine knows the session's table.
  q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY IDUNICO").arg(s.memoryTableSql(tabella)));
  // A failed query gives one odd row and not an empty list, which would look like an empty table.
  if (!q.open()) return {QStringLiteral("errore")};
  for (; !q.eof(); q.next()) {
    QStringList campi;
    for (int i = 0; i < q.fieldNames().size(); ++i) {
      const QVariant v = q.value(i);
      // Null gets a mark of its own, so that a null which comes back as an empty string shows up
      // as a difference.
      campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    r << campi.join(QLatin1Char('|'));
  }
  return r;
}

// A package has to bring back rows and keys exactly as they were saved, so the tables are compared
// as text before and after. The second half checks that a refused package leaves the loaded data
// alone.
TEST_P(FileDocfa, PacchettoSalvatoERicaricato) {
  auto d = nuova();
  const qint64 ditta = d->aggiungiDitta();
  d->aggiungiSoggetti(ditta, {2, 3}, {});
  d->aggiungiIdentificativi(false, d->aggiungiUnita(false, ditta), {10, 11});
  d->aggiungiUnita(false, d->aggiungiDitta());
  const QStringList albero = righeTabella(dati(), kAccatastamento);
  const QStringList generali = righeTabella(dati(), kDatiGenerali);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Sanatoria.DOA"));
  QString e;
  ASSERT_TRUE(SalvaPacchetto(dati(), file, {DefinizioneDatiGenerali(), DefinizioneAccatastamento()}, kAccatastamento, &e))
      << e.toStdString();
  // The first model is destroyed before nuova() makes another on the same session, whose tables
  // the load then fills.
  d.reset();

  auto nuovaD = nuova();
  // A firm that is not in the package: the comparison with albero below fails if loading adds to
  // the table instead of replacing its rows.
  nuovaD->aggiungiDitta();
  QString marcatore;
  // The variation table is allowed here although the package was saved without it, so a table of
  // this list may be absent from the file.
  const QList<db::TableDef> tabelle{DefinizioneDatiGenerali(), DefinizioneAccatastamento(), DefinizioneVariazione()};
  ASSERT_TRUE(CaricaPacchetto(dati(), file, tabelle, {kAccatastamento, kVariazione}, &marcatore, &e)) << e.toStdString();
  EXPECT_EQ(marcatore, kAccatastamento);
  EXPECT_EQ(righeTabella(dati(), kAccatastamento), albero);
  EXPECT_EQ(righeTabella(dati(), kDatiGenerali), generali);
  // New nodes continue after the loaded keys.
  ASSERT_TRUE(nuovaD->accatastamento().refresh());
  const qint64 dopo = nuovaD->aggiungiDitta();
  // Two firms were saved, and index 1 is the second of them.
  EXPECT_GT(dopo, nuovaD->nodiDiTipo(false, NodoDitta).at(1));

  // Packages with other entries are refused and change nothing.
  const QStringList prima = righeTabella(dati(), kAccatastamento);
  // The archive is otherwise well formed, with a real table and its marker, so the added entry
  // alone causes the refusal. The four are a path that climbs out, an absolute path, an unknown
  // table and a known table with the wrong extension.
  for (const char* estraneo : {"../x", "/etc/x", "ALTRO.csv", "ACCATASTADOCFA.DAT"}) {
    const QString cattivo = dir.filePath(QStringLiteral("cattivo.DOA"));
    QByteArray csv;
    ASSERT_TRUE(compressione::LeggiVoceZip(file, QStringLiteral("ACCATASTADOCFA.csv"), &csv));
    ASSERT_TRUE(compressione::CreaZipDaDati(cattivo, {{QStringLiteral("ACCATASTADOCFA.csv"), csv},
                                                     {QStringLiteral("ACCATASTADOCFA.TXT"), {}},
                                                     {QLatin1String(estraneo), "x"}}));
    EXPECT_FALSE(CaricaPacchetto(dati(), cattivo, tabelle, {kAccatastamento, kVariazione}, &marcatore, &e)) << estraneo;
    EXPECT_EQ(righeTabella(dati(), kAccatastamento), prima) << estraneo;
  }
  // Nor is a file that is no archive.
  QFile rotto(dir.filePath(QStringLiteral("rotto.DOA")));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
  rotto.write("non un archivio");
  rotto.close();
  EXPECT_FALSE(CaricaPacchetto(dati(), rotto.fileName(), tabelle, {kAccatastamento, kVariazione}, &marcatore, &e));
  EXPECT_EQ(righeTabella(dati(), kAccatastamento), prima);

  // Slashes in the name become underscores, so it cannot lead out of the folder, while dots within
  // a longer name are kept. A name of just two dots or of blanks gives an empty result.
  EXPECT_EQ(NomePacchetto(QStringLiteral("/doc"), QStringLiteral("../su/giù"), QStringLiteral(".DOA")),
            QStringLiteral("/doc/.._su_giù.DOA"));
  EXPECT_EQ(NomePacchetto(QStringLiteral("/doc"), QStringLiteral(".."), QStringLiteral(".DOA")), QString());
  EXPECT_EQ(NomePacchetto(QStringLiteral("/doc"), QStringLiteral("  "), QStringLiteral(".DOA")), QString());
}

QUORLEN_SU_OGNI_MOTORE(FileDocfa);

// Only the grave vowels turn into a capital and an apostrophe; é and ç stay in lower case, as in
// PERCHé. Category numbers are filled to two digits, A/2 to A02, and reason codes to three
// characters, so NC gets a blank.
TEST(TestiDocfa, PiegaturaCategorieCausali) {
  EXPECT_EQ(TestoDocfa(QStringLiteral("Proprietà é ç perché")), QStringLiteral("PROPRIETA' é ç PERCHé"));
  EXPECT_EQ(TestoDocfa(QStringLiteral("città è lì, però più")), QStringLiteral("CITTA' E' LI', PERO' PIU'"));
  EXPECT_EQ(CategoriaDocfa(QStringLiteral("A/2")), QStringLiteral("A02"));
  EXPECT_EQ(CategoriaDocfa(QStringLiteral("D/12")), QStringLiteral("D12"));
  EXPECT_EQ(CodiceCausale(QStringLiteral("Divisione [DIV]")), QStringLiteral("DIV"));
  EXPECT_EQ(CodiceCausale(QStringLiteral("Accatastamento [NC]")), QStringLiteral("NC "));
  EXPECT_EQ(NomeFileDat(QStringLiteral("/doc/nca0003.DC3")), QStringLiteral("/doc/nca0003.DAT"));
}

}  // namespace
}  // namespace prova
