// The ART21 supply of 2012: the field rules, every record compared byte by byte
// with a record laid out by hand here, the whole file, and the year's selection
// of operations on a studio's archive on each engine.
#include "ArchivioContabile.h"

#include "shared/dati/Messaggi.h"
#include "support/TabelleSistema.h"
#include "taxfiles/FileART21.h"
#include "taxfiles/OperazioniART21.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using taxfiles::ContribuenteART21;
using taxfiles::OperazioneART21;

// A record of 1,798 blanks ending in "A" with the given texts (Latin-1 here, which
// equals Windows-1252 for every character these cases use) at their positions.
QByteArray aMano(std::initializer_list<std::pair<int, const char*>> campi) {
  // A record is 1,798 bytes without its line end; with CR and LF it takes 1,800 in the file.
  QByteArray r(1798, ' ');
  r[1797] = 'A';
  for (const auto& [pos, testo] : campi) {
    // One byte per character is essential: left in UTF-8, an accented letter would take two and
    // push the rest of its field one place to the right.
    const QByteArray b = QString::fromUtf8(testo).toLatin1();
    // Positions count from 1, as in a record layout, and the array from 0. Replacing as many bytes
    // as are written keeps the length at 1,798, provided the text ends within the record.
    r.replace(pos - 1, b.size(), b);
  }
  return r;
}

TEST(CampiART21, RegoleDeiCampi) {
  using taxfiles::CampoAlfanumericoART21;
  EXPECT_EQ(CampoAlfanumericoART21(QStringLiteral("ROSSI  MARIO"), 14), QStringLiteral("ROSSI MARIO   "));
  // Runs of blanks are collapsed before the cut to 14: cutting the 19 characters first would lose
  // the final X, while the collapsed text has 13 and gets one blank of padding.
  EXPECT_EQ(CampoAlfanumericoART21(QStringLiteral("ROSSI   MARIO     X"), 14), QStringLiteral("ROSSI MARIO X "));
  EXPECT_EQ(CampoAlfanumericoART21(QString(75, QLatin1Char('B')), 60), QString(60, QLatin1Char('B')));
  EXPECT_EQ(CampoAlfanumericoART21({}, 3), QStringLiteral("   "));
  EXPECT_EQ(taxfiles::CampoNumericoART21(5, 123), QStringLiteral("00123"));
  EXPECT_EQ(taxfiles::CampoDataART21({}), QStringLiteral("00000000"));
  // 30 December 1899 is day zero of OLE Automation dates, and it counts as no date, just like a
  // null QDate.
  EXPECT_EQ(taxfiles::CampoDataART21(QDate(1899, 12, 30)), QStringLiteral("00000000"));
  EXPECT_EQ(taxfiles::CampoDataART21(QDate(2012, 3, 7)), QStringLiteral("07032012"));
  // Amounts become nine digits in whole euros, halves rounded away from zero and the sign dropped:
  // -1234.50 gives 1235, while 1234.49 stays at 1234.
  const std::pair<double, const char*> importi[] = {
      {2999.50, "000003000"}, {0, "000000000"}, {1234.49, "000001234"}, {-1234.50, "000001235"}};
  for (const auto& [v, atteso] : importi) EXPECT_EQ(taxfiles::ImportoART21(v), QLatin1String(atteso)) << v;
}

// A person whose values still need the field rules: accents, a double blank, a lower-case
// province, the sex as a whole word and a three-digit register number. The birth date is left
// unset, so the expected record has eight zeros at position 207.
ContribuenteART21 persona() {
  ContribuenteART21 c;
  c.tipo = QStringLiteral("F");
  c.cognome = QStringLiteral("Fabbrò");
  c.nome = QStringLiteral("Nicolò  Ugo");
  c.ldinas = QStringLiteral("Forlì");
  c.pdinas = QStringLiteral("fc");
  c.sesso = QStringLiteral("MASCHILE");
  c.codfis = QStringLiteral("FBBNCL70A01D704X");
  c.piva = QStringLiteral("01234567890");
  c.intermediario = true;
  c.codfisIntermediario = QStringLiteral("RSSMRA60B02H501Z");
  c.alboIntermediario = QStringLiteral("123");
  c.codiceImpegno = QStringLiteral("2");
  c.dataImpegno = QDate(2013, 4, 5);
  return c;
}

TEST(RecordART21, TestaECodaDiUnaPersonaConIntermediario) {
  const ContribuenteART21 c = persona();
  // Capitals are applied to the unaccented letters only, so "ò" and "ì" stay small in the expected
  // texts. The sex is cut to its initial and the register number is filled with zeros to five
  // digits.
  const QByteArray atteso = aMano({{1, "0ART21470"},
                                   {33, "FBBNCL70A01D704X"},
                                   {49, "01234567890"},
                                   {162, "FABBRò"},
                                   {186, "NICOLò UGO"},
                                   {206, "M"},
                                   {207, "00000000"},
                                   {215, "FORLì"},
                                   {255, "FC"},
                                   {257, "2012000010001"},
                                   {270, "RSSMRA60B02H501Z"},
                                   {286, "00123"},
                                   {291, "2"},
                                   {292, "05042013"}});
  const QByteArray testa = taxfiles::RecordTestaCodaART21(c, true);
  EXPECT_EQ(testa, atteso);
  // The surname starts at position 162, offset 161, so its sixth letter is at offset 166. The test
  // checks the byte itself, independently of the conversion used in aMano.
  EXPECT_EQ(uchar(testa.at(166)), 0xF2);  // "ò" in Windows-1252
  QByteArray coda = atteso;
  // Head and tail carry the same data and differ only in the record type in the first byte.
  coda[0] = '9';
  EXPECT_EQ(taxfiles::RecordTestaCodaART21(c, false), coda);

  ContribuenteART21 vuoto = c;
  vuoto.alboIntermediario.clear();
  // Offset 285 is position 286. A missing register number is written as five blanks, not as zeros.
  EXPECT_EQ(taxfiles::RecordTestaCodaART21(vuoto, true).mid(285, 5), QByteArray("     "));
  QString e;
  // With an intermediary the commitment code is required: without it the function returns an empty
  // record and sets the message.
  vuoto.codiceImpegno.clear();
  EXPECT_TRUE(taxfiles::RecordTestaCodaART21(vuoto, true, &e).isEmpty());
  EXPECT_FALSE(e.isEmpty());
  // The code is put back so that the register number, which is not all digits, is the only reason
  // left for refusal. The string e still holds the earlier message, so only the empty record is
  // tested here.
  vuoto.codiceImpegno = QStringLiteral("1");
  vuoto.alboIntermediario = QStringLiteral("12A");
  EXPECT_TRUE(taxfiles::RecordTestaCodaART21(vuoto, true, &e).isEmpty());
}

// For kind "G" the company block is filled and the person block stays wholly blank: position 207
// has no zeros for the birth date, unlike in a person's record.
TEST(RecordART21, TestaDiUnaSocietaSenzaIntermediario) {
  ContribuenteART21 c;
  c.tipo = QStringLiteral("G");
  c.ragsoc = QStringLiteral("Studio  tecnico   srl");
  c.lsedeleg = QStringLiteral("Bologna");
  c.psedeleg = QStringLiteral("bo");
  // Set although the subject is a company: the expected record has nothing at position 162, so the
  // kind decides which block is written, not which values are present.
  c.cognome = QStringLiteral("Ignorato");
  c.codfis = QStringLiteral("01234567890");
  c.piva = QStringLiteral("01234567890");
  c.codfisIntermediario = QStringLiteral("RSSMRA60B02H501Z");  // not written without the box
  const QByteArray atteso = aMano({{1, "0ART21470"},
                                   {33, "01234567890"},
                                   {49, "01234567890"},
                                   {60, "STUDIO TECNICO SRL"},
                                   {120, "BOLOGNA"},
                                   {160, "BO"},
                                   {257, "2012000010001"}});
  EXPECT_EQ(taxfiles::RecordTestaCodaART21(c, true), atteso);
}

TEST(RecordART21, DettagliDeiTreTipi) {
  OperazioneART21 uno;
  uno.dettaglio = QStringLiteral("1");
  uno.codfis = QStringLiteral("RSSMRA60B02H501Z");
  uno.data = QDate(2012, 2, 3);
  // The half euro is rounded up, so the record ends its data with 000003001.
  uno.importo = 3000.5;
  EXPECT_EQ(taxfiles::RecordDettaglioART21(uno),
            aMano({{1, "1RSSMRA60B02H501Z030220122000003001"}}));

  // Kind 2 identifies the counterpart by VAT number and adds invoice number, tax and payment type.
  // From position 36 come a fixed 2, the amount 000004000, the tax 000000840 and, last, the
  // payment type. The two 2s are different fields: in kind 3 below the first stays 2 while the
  // payment type is 1.
  OperazioneART21 due;
  due.dettaglio = QStringLiteral("2");
  due.piva = QStringLiteral("01234567890");
  due.data = QDate(2012, 12, 31);
  due.numeroFattura = QStringLiteral("15");
  due.importo = 4000;
  due.imposta = 840;
  due.tipoPagamento = QStringLiteral("2");
  EXPECT_EQ(taxfiles::RecordDettaglioART21(due),
            aMano({{1, "20123456789031122012"}, {21, "15"}, {36, "20000040000000008402"}}));

  // Kind 3 writes the counterpart's particulars in place of a code. For a natural person the block
  // from position 2 to 98 is used, with zeros at 46 because no birth date is set, and "EE" with
  // the state code at 94.
  OperazioneART21 persona;
  persona.dettaglio = QStringLiteral("3");
  persona.natura = QStringLiteral("PERSONA FISICA");
  persona.cognome = QStringLiteral("Müller");
  persona.nome = QStringLiteral("Hans");
  persona.ldinas = QStringLiteral("Berlin");
  persona.pdinas = QStringLiteral("EE");
  persona.statoNascita = QStringLiteral("094");
  persona.ragioneSociale = QStringLiteral("Müller Hans");  // company block stays blank
  persona.data = QDate(2012, 6, 1);
  persona.numeroFattura = QStringLiteral("A/7");
  persona.importo = 3100;
  persona.imposta = 0;
  persona.tipoPagamento = QStringLiteral("1");
  EXPECT_EQ(taxfiles::RecordDettaglioART21(persona),
            aMano({{1, "3MüLLER"}, {26, "HANS"}, {46, "00000000BERLIN"}, {94, "EE094"},
                   {242, "01062012A/7"}, {265, "20000031000000000001"}}));

  // The copy keeps the person's surname, name and birthplace, yet the expected record has none of
  // them: natura alone selects the block, and the other one stays blank, without even the zeros of
  // the date.
  OperazioneART21 societa = persona;
  societa.natura = QStringLiteral("PERSONA GIURIDICA");
  // 75 characters for a field of 60: the ending is cut off, and the address block still starts at
  // position 159.
  societa.ragioneSociale = QString(70, QLatin1Char('x')) + QStringLiteral("fine.");
  societa.lsedeleg = QStringLiteral("Wien");
  societa.statoSede = QStringLiteral("008");
  societa.isedeleg = QStringLiteral("Ring 1");
  const QByteArray r = taxfiles::RecordDettaglioART21(societa);
  // The pointer from constData() stays valid here because the temporary array lives until the end
  // of the full expression, after aMano has copied the text. Storing the pointer in a variable
  // first would leave it dangling.
  EXPECT_EQ(r, aMano({{1, "3"}, {99, QString(60, QLatin1Char('X')).toLatin1().constData()}, {159, "WIEN"},
                      {199, "008RING 1"}, {242, "01062012A/7"}, {265, "20000031000000000001"}}));
}

TEST(FileART21, OrdineDeiTipiERecordVuoti) {
  ContribuenteART21 c = persona();
  c.intermediario = false;
  const QByteArray vuoto = taxfiles::FileART21(c, {});
  // Without operations the file still has its head and its tail, 1,800 bytes each with the line
  // end.
  ASSERT_EQ(vuoto.size(), 3600);
  EXPECT_EQ(vuoto.mid(1798, 2), QByteArray("\r\n"));
  EXPECT_EQ(vuoto.at(0), '0');
  EXPECT_EQ(vuoto.at(1800), '9');
  EXPECT_EQ(vuoto.mid(1, 1797), vuoto.mid(1801, 1797));

  // The kinds are given as 3, 1, 2 and must come out as 1, 2, 3 between head and tail. Only the
  // kind is set, so operations with empty fields are written too.
  QVector<OperazioneART21> ops(3);
  ops[0].dettaglio = QStringLiteral("3");
  ops[1].dettaglio = QStringLiteral("1");
  ops[2].dettaglio = QStringLiteral("2");
  const QByteArray f = taxfiles::FileART21(c, ops);
  ASSERT_EQ(f.size(), 5 * 1800);
  // The empty QByteArray at the start makes each + an append; adding two chars directly would sum
  // their codes.
  EXPECT_EQ(QByteArray() + f.at(0) + f.at(1800) + f.at(3600) + f.at(5400) + f.at(7200), QByteArray("01239"));
}

TEST(FileART21, ScritturaSovrascritturaEFallimento) {
  // From here to disattiva() message boxes are answered by the test: answers are queued with
  // accodaRisposta before the call that asks, and the texts shown are read from testi().
  shared::RisponditoreMessaggi::attiva();
  QTemporaryDir dir;
  ContribuenteART21 c = persona();
  c.intermediario = false;
  const QString p = taxfiles::NomeFileART21(dir.path(), c.codfis);
  EXPECT_TRUE(p.endsWith(QLatin1String("/FBBNCL70A01D704X.art21")));
  // No answer is queued, because the folder is new and there is no file to overwrite.
  ASSERT_TRUE(taxfiles::CreaFileART21(dir.path(), c, {}));
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().size(), 3600);
  f.close();
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().last().startsWith(QStringLiteral("Il documento FBBNCL70A01D704X.art21 è stato creato in")));
  // Declining the overwrite keeps the earlier file; a failure leaves it too.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  // With one operation a new file would have three records, 5,400 bytes, so a size of 3,600 shows
  // that the earlier file is still in place.
  QVector<OperazioneART21> una(1);
  una[0].dettaglio = QStringLiteral("1");
  EXPECT_FALSE(taxfiles::CreaFileART21(dir.path(), c, una));
  EXPECT_EQ(QFileInfo(p).size(), 3600);
  // An intermediary without a commitment code makes the head record fail, as in the record test
  // above. The overwrite is accepted this time, and the earlier file must survive all the same.
  c.intermediario = true;
  c.codiceImpegno.clear();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_FALSE(taxfiles::CreaFileART21(dir.path(), c, una));
  EXPECT_EQ(QFileInfo(p).size(), 3600);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."));
  EXPECT_FALSE(taxfiles::CreaFileART21(dir.filePath(QStringLiteral("manca")), c, {}));
  shared::RisponditoreMessaggi::disattiva();
}

// The year's selection: each case a subject and one document, and the rows it gives.
class SelezioneART21 : public prova::ArchivioContabile {
 public:
  qint64 soggetto(const char* cognome, const char* natura, const char* piva, const char* pdires,
                  const char* psedeleg = "") {
    // The class name is required: an unqualified call with these four strings would match this
    // very method, whose last parameter has a default, and recurse without end.
    const qint64 id = ArchivioContabile::soggetto(cognome, "Ugo", "SI", "SI");
    // The tax code is built from the surname, "CFAlfa" for Alfa, so an expected row shows which
    // subject it came from. The values are bound by position and must keep the order of the
    // columns.
    esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?, PIVA = ?, PDIRES = ?, PSEDELEG = ?, CODFIS = ? WHERE CODICE = ?"),
           QVariantList{QString::fromLatin1(natura), QString::fromLatin1(piva), QString::fromLatin1(pdires),
                        QString::fromLatin1(psedeleg), QString(QStringLiteral("CF") + QString::fromLatin1(cognome)), id});
    return id;
  }
  // A printed, numbered document of the given totals.
  qint64 doc(qint64 sogg, const char* tipo, const QDate& data, double imponibile, double esente = 0,
             const char* spesometro = "", bool stampata = true, int numero = 7, const QDate& dataFornitore = {}) {
    // The tax is 21% of the taxable amount alone: 3,500 gives 735, and the exempt part adds
    // nothing.
    const qint64 id = documentoContabile(tipo, data, sogg, {{"IMPONIBILE-IVA", imponibile}, {"TOTALEESENTE", esente},
                                                             {"TOTALEIVA", imponibile * 0.21}}, {});
    // The supplier's number and date are stored on issued documents too, so "F-9" in a row proves
    // that the selection took the supplier's number. Without a supplier's date the document's own
    // is used.
    imposta(id, {{"STAMPATA", stampata}, {"NUMDOCUMENTO", numero}, {"NUMEROFATTURAPASSIVA", QStringLiteral("F-9")},
                 {"DATAFATTURAPASSIVA", dataFornitore.isValid() ? dataFornitore : data}});
    // Left untouched unless the case asks for a value, so that the threshold decides.
    if (*spesometro) imposta(id, {{"SPESOMETRO", QString::fromLatin1(spesometro)}});
    return id;
  }
  // Turns the selection into one text per operation, in the order returned. Tax code and VAT
  // number are joined in one column, and natura comes last, so a row without it ends in a blank.
  QStringList righe(bool soglia = true) {
    taxfiles::SelezioneART21 s;
    s.soglia = soglia;
    QVector<OperazioneART21> ops;
    QString e;
    EXPECT_TRUE(taxfiles::CaricaOperazioniART21(dati(), s, &ops, &e)) << e.toStdString();
    QStringList l;
    for (const OperazioneART21& o : ops)
      l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
               .arg(o.dettaglio, o.data.toString(Qt::ISODate), o.codfis + o.piva, o.numeroFattura, o.tipoPagamento,
                    QString::number(o.importo, 'f', 2), QString::number(o.imposta, 'f', 2), o.natura);
    return l;
  }
};

TEST_P(SelezioneART21, SogliaTipiEDirezioni) {
  const QDate d(2012, 5, 10);
  // Four subjects for the three kinds: the private person gives kind 1, the company with a VAT
  // number kind 2, the foreigner kind 3. The foreigner has a VAT number as well, but province "EE"
  // prevails and the row shows none. The subject without natura and VAT number also falls into
  // kind 3.
  const qint64 privato = soggetto("Alfa", "PERSONA FISICA", "", "BO");
  const qint64 ditta = soggetto("Beta", "PERSONA GIURIDICA", "01234567890", "", "MI");
  const qint64 estero = soggetto("Gamma", "PERSONA FISICA", "09876543210", "EE");
  const qint64 ignoto = soggetto("Delta", "", "", "BO");
  doc(privato, "Parcella emessa", d, 2999.99);                 // under the threshold
  // The threshold is inclusive and compares taxable plus exempt amounts without tax: 2,000 + 1,000
  // is listed, while 2,999.99 above is not, though its tax would carry it past 3,000. The kind 1
  // row carries no tax, number or payment type, even if the document has them.
  doc(privato, "Parcella emessa", d, 2000, 1000);               // exactly 3,000.00
  doc(privato, "Parcella emessa", d, 100, 0, "2");              // "INCLUDI"
  doc(privato, "Parcella emessa", d, 9000, 0, "1");             // "ESCLUDI"
  // Received documents are listed with the supplier's date and number, here 1 April and F-9 in
  // place of 10 May and 3. A credit note turns the direction round: one from a supplier gets type
  // 1 like an issued fee note, one to a client type 2 like a purchase.
  doc(ditta, "Nota di credito da fornitore", d, 3500, 0, "", true, 3, QDate(2012, 4, 1));
  doc(ditta, "Nota di credito a cliente", d, 3500, 0, "", true, 4);
  // Dated 2013 in the archive but 31 December 2012 by the supplier: for received documents the
  // supplier's date decides the year.
  doc(ditta, "Fattura passiva", QDate(2013, 1, 5), 5000, 0, "", true, 5, QDate(2012, 12, 31));
  doc(estero, "Parcella emessa", d, 4000);
  doc(ignoto, "Parcella emessa", d, 4000);
  doc(ignoto, "Parcella emessa", QDate(2013, 1, 2), 4000);      // 2013
  doc(ignoto, "Parcella emessa", d, 4000, 0, "", false);        // not printed
  doc(ignoto, "Parcella emessa", d, 4000, 0, "", true, 0);      // not numbered
  // The lists are compared in order as well as in content. The two kind 3 rows differ only in
  // natura, and the one without it comes first although its document was entered later.
  EXPECT_EQ(righe(), (QStringList{
                         "1 2012-05-10 CFAlfa   3000.00 0.00 ",
                         "1 2012-05-10 CFAlfa   100.00 0.00 ",
                         "2 2012-04-01 01234567890 F-9 1 3500.00 735.00 ",
                         "2 2012-05-10 01234567890 4 2 3500.00 735.00 ",
                         "2 2012-12-31 01234567890 F-9 2 5000.00 1050.00 ",
                         "3 2012-05-10  7 1 4000.00 840.00 ",
                         "3 2012-05-10  7 1 4000.00 840.00 PERSONA FISICA",
                     }));
}

// With the threshold off, the amount no longer matters: 50,000 without a mark is left out, and 10
// marked "2" is listed. Its date also checks that the last day of the year is included.
TEST_P(SelezioneART21, SenzaSogliaSoloInclusi) {
  const qint64 privato = soggetto("Alfa", "PERSONA FISICA", "", "BO");
  doc(privato, "Parcella emessa", QDate(2012, 1, 1), 50000);
  doc(privato, "Parcella emessa", QDate(2012, 12, 31), 10, 0, "2");
  const QStringList l = righe(false);
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].startsWith(QStringLiteral("1 2012-12-31 CFAlfa"))) << l[0].toStdString();
}

// The shipped NAZIONI has no rows: the state codes stay empty. One synthetic row
// (the agency's code is made up here) gives kind 3 its state by the seat's name.
TEST_P(SelezioneART21, CodiceStatoDaNazioni) {
  QString e;
  ASSERT_TRUE(testsupport::caricaTabellaSistema(dati(), QStringLiteral("NAZIONI"), &e)) << e.toStdString();
  EXPECT_TRUE(taxfiles::LeggiNazioni(dati()).isEmpty());
  esegui(QStringLiteral("INSERT INTO NAZIONI (CODICE, NAZIONE) VALUES (?, ?)"),
         {QStringLiteral("999"), QStringLiteral("GERMANIA")});  // synthetic code
  // The seat's province "EE" makes a company foreign, as the residence province does for a person.
  const qint64 estero = soggetto("Gamma", "PERSONA GIURIDICA", "", "", "EE");
  // The seat's place holds the country's name, and it matches "GERMANIA" in NAZIONI despite the
  // different case.
  esegui(QStringLiteral("UPDATE SOGGETTI SET LSEDELEG = ? WHERE CODICE = ?"), {QStringLiteral("Germania"), estero});
  doc(estero, "Parcella emessa", QDate(2012, 5, 10), 4000);
  // The selection is set up here rather than through righe(), which passes no states and does not
  // show statoSede. NAZIONI is read again after the insert, since the caller supplies the states
  // to the selection.
  taxfiles::SelezioneART21 s;
  s.nazioni = taxfiles::LeggiNazioni(dati());
  QVector<OperazioneART21> ops;
  ASSERT_TRUE(taxfiles::CaricaOperazioniART21(dati(), s, &ops, &e)) << e.toStdString();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(ops[0].dettaglio, QStringLiteral("3"));
  EXPECT_EQ(ops[0].statoSede, QStringLiteral("999"));
}

// TEST_P only defines a pattern: the three cases above run once this line instantiates them with
// their engines.
QUORLEN_SU_OGNI_MOTORE(SelezioneART21);

}  // namespace
