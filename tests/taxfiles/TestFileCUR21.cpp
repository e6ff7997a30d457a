// The single certification's CUR21 file, record by record against records written by
// hand from the agency's layout: one payee paid 1,000.00 with 200.00 withheld, sent by
// the declarant itself; then a cancellation, an append to an existing file, the text
// rules (Windows-1252, long texts over several fields, line breaks) and the refusals.
#include "taxfiles/FileCUR21.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so this overload has to stay outside the anonymous one. With it a failed comparison
// shows the record's text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace taxfiles;

QString sp(int n) { return QString(n, QLatin1Char(' ')); }
QString zeri(int n) { return QString(n, QLatin1Char('0')); }
// A field of the non-positional area: code, value padded to 16.
QString campoS(const char* codice, const char* valore) { return QLatin1String(codice) + QString::fromUtf8(valore).leftJustified(16); }
// Both helpers give 24 characters, 8 of code and 16 of value. Here the value ends at the right
// edge, as amounts, dates and counts do: "200" is preceded by 13 blanks. A value over 16
// characters is not cut, so the caller splits long texts itself.
QString campoD(const char* codice, const char* valore) { return QLatin1String(codice) + QString::fromUtf8(valore).rightJustified(16); }

// Eleven digits and five blanks: a tax code takes 16 characters in the records, whatever its own
// length.
const QString kSostituto = QStringLiteral("01234567890     ");
const QString kPercipiente = QStringLiteral("RSSKSY57I06K261T");
const QString kProduttore = QStringLiteral("PRDSFT80A01H501Z");

// Some values are deliberately not in record form: the name is in mixed case, the telephone has
// punctuation and the e-mail address has 17 characters, one more than a field holds.
DatiCU dati() {
  DatiCU d;
  d.sostitutoCodFis = QStringLiteral("01234567890");
  d.sostitutoCognome = QStringLiteral("Studio Tecnico Rossi");
  d.sostitutoComune = QStringLiteral("BOLOGNA");
  d.sostitutoProvincia = QStringLiteral("BO");
  d.sostitutoIndirizzo = QStringLiteral("VIA ROMA 1");
  d.sostitutoCap = QStringLiteral("40100");
  d.sostitutoEmail = QStringLiteral("studio@esempio.it");
  d.sostitutoTelefono = QStringLiteral("051-12.34/56");
  d.sostitutoAttivita = QStringLiteral("711210");
  d.dataDocumento = QDate(2021, 3, 1);
  return d;
}

// A payee and its amounts are separate rows, tied by padre = 12. The tests change them by index,
// so the order matters to them: r[0] is the row with the amounts, r[1] the payee.
QVector<RigaAutonomo> percipienti() {
  RigaAutonomo p;
  p.id = 12;
  p.codFis = kPercipiente;
  p.cognome = QStringLiteral("ROSSI");
  p.nome = QStringLiteral("MARIO");
  p.anno = QStringLiteral("2020");
  RigaAutonomo m;
  m.padre = 12;
  m.id = 100;
  m.tipo = 1;
  m.prog = 1;
  m.codFis = kPercipiente;
  m.importi[0] = 1000;  // LORDO
  m.importi[3] = 1000;  // IMPONIBILE
  m.importi[4] = 200;   // RITENUTEACC
  return {m, p};        // in any order: the payees go by their key
}

// The area of 1800 characters from its fields.
QString area(const QString& campi) { return campi.leftJustified(1800); }

TEST(FileCUR21, UnPercipienteCampoPerCampo) {
  QTemporaryDir cartella;
  QString file, e;
  ASSERT_TRUE(ScriviFileCU(cartella.path(), dati(), percipienti(), ModoInvio::Contribuente, kProduttore, QDate(2021, 3, 10), &file, &e))
      << e.toStdString();
  EXPECT_TRUE(file.endsWith(QStringLiteral("/01234567890_CUR21.cur")));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tutto = f.readAll();
  // Records A, B, D, H and Z, each of 1898 characters plus CR LF.
  ASSERT_EQ(tutto.size(), 5 * 1900);
  QStringList righe;
  for (int i = 0; i < 5; ++i) {
    // Index 1897 is a record's last character, the closing "A"; the line end follows it.
    EXPECT_EQ(tutto.mid(i * 1900 + 1897, 3), QByteArray("A\r\n")) << i;
    righe << QString::fromLatin1(tutto.mid(i * 1900, 1898));
  }
  EXPECT_EQ(righe[0], QStringLiteral("A") + sp(14) + QStringLiteral("CUR21") + QStringLiteral("01") + kSostituto + sp(1859) +
                          QStringLiteral("A"));
  // Offsets that the later tests read are fixed here: the two flags "00" at 90, the number of
  // payees at 401, and from 411 the intermediary's code, a digit, the date and another digit. The
  // name is in capitals here, while record D keeps it as typed; the telephone loses its
  // punctuation.
  EXPECT_EQ(righe[1], QStringLiteral("B") + kSostituto + QStringLiteral("00000001") + sp(48) + kProduttore + sp(1) +
                          QStringLiteral("00") + sp(44) + QStringLiteral("STUDIO TECNICO ROSSI").leftJustified(60) +
                          QStringLiteral("studio@esempio.it").leftJustified(100) + QStringLiteral("051123456   ") +
                          QStringLiteral("00") + sp(16) + QStringLiteral("00") + sp(24) + sp(20) + zeri(11) + sp(18) +
                          QStringLiteral("00000001") + QStringLiteral("01") + sp(16) + QStringLiteral("0") + zeri(8) +
                          QStringLiteral("0") + sp(1460) + QStringLiteral("A"));
  // A text longer than 16 characters repeats its code, and each further field starts with "+" and
  // holds 15 characters of text. "Studio Tecnico Rossi" has 20: 16 in the first field, then
  // "+ossi".
  const QString d = campoS("DA001001", "01234567890") + campoS("DA001002", "Studio Tecnico R") + campoS("DA001002", "+ossi") +
                    campoS("DA001004", "BOLOGNA") + campoS("DA001005", "BO") + campoS("DA001006", "40100") +
                    campoS("DA001007", "VIA ROMA 1") + campoS("DA001008", "051123456") + campoS("DA001009", "studio@esempio.i") +
                    campoS("DA001009", "+t") + campoS("DA001010", "711210") + campoS("DA002001", "RSSKSY57I06K261T") +
                    campoS("DA002002", "ROSSI") + campoS("DA002003", "MARIO") + campoD("DA003001", "01032021") +
                    campoD("DA003002", "1");
  // The header takes 89 characters: 1 + 16 + 8 + 16 + 5 + 17 + 6 + 14 + 1 + 4 + 1. The area of
  // 1800, 8 blanks and the closing "A" bring the record to 1898.
  EXPECT_EQ(righe[2], QStringLiteral("D") + kSostituto + QStringLiteral("00000001") + kPercipiente + QStringLiteral("00001") +
                          zeri(17) + zeri(6) + sp(14) + sp(1) + sp(4) + QStringLiteral("0") + area(d) + sp(8) + QStringLiteral("A"));
  // The amounts at indexes 0, 3 and 4 go to AU001004, AU001008 and AU001009. Amounts that were not
  // filled in get no field, not even a zero.
  const QString h = campoS("AU001001", "A") + campoD("AU001004", "1000") + campoD("AU001008", "1000") + campoD("AU001009", "200");
  EXPECT_EQ(righe[3], QStringLiteral("H") + kSostituto + QStringLiteral("00000001") + kPercipiente + QStringLiteral("00001") +
                          zeri(17) + zeri(6) + sp(20) + area(h) + sp(8) + QStringLiteral("A"));
  // The 20 blanks of H stand where D has 14 + 1 + 4 + 1 characters, so both areas start at index
  // 89.
  EXPECT_EQ(righe[3].mid(89, 9), QStringLiteral("AU001001A"));
  // Counts of nine digits: the B records at 15, the D at 33 and the H at 51, with zeros between
  // them.
  EXPECT_EQ(righe[4], QStringLiteral("Z") + sp(14) + QStringLiteral("000000001") + zeri(9) + QStringLiteral("000000001") + zeri(9) +
                          QStringLiteral("000000001") + zeri(9) + sp(1828) + QStringLiteral("A"));
}

TEST(FileCUR21, AnnullamentoSenzaModuli) {
  DatiCU d = dati();
  d.annullamento = true;
  QVector<RigaAutonomo> r = percipienti();
  // The reference to the certification being cancelled belongs on the payee's row, r[1], not on
  // the row with the amounts.
  r[1].identificativoSt = QStringLiteral("21031012345678901");
  r[1].progCuSt = QStringLiteral("42");
  Comunicazione c;
  QString e;
  ASSERT_TRUE(ComponiComunicazione(d, r, ModoInvio::Contribuente, 1, {}, QDate(2021, 3, 10), &c, &e)) << e.toStdString();
  // The row with the amounts is still in r, yet a cancellation composes no H from it.
  ASSERT_EQ(c.righe.size(), 2);  // B and D
  EXPECT_EQ(c.righe[0].mid(90, 2), QStringLiteral("10"));
  // 17 characters and then 6, with "42" right-aligned after blanks; an ordinary certification has
  // zeros in both places.
  EXPECT_EQ(c.righe[1].mid(46, 23), QStringLiteral("21031012345678901    42"));
  EXPECT_EQ(c.righe[1].at(83), QLatin1Char('A'));
  EXPECT_EQ(c.recordH, 0);
  EXPECT_EQ(ComponiRecordZ(1, c.recordD, c.recordH).mid(51, 9), QStringLiteral("000000000"));
}

TEST(FileCUR21, AggiuntaAFileEsistente) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("flusso.cur"));
  DatiCU d = dati();
  d.fornitoreCodFis = QStringLiteral("FRNSGN70A01A944K");
  const QString intestazione = ComponiRecordA(d, ModoInvio::Entratel);
  {
    // The closing record declares 3 D and 4 H although the file holds none. The numbering expected
    // below can therefore come from those counts alone, not from counting lines. The block closes
    // the file before the append opens it by name.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((intestazione + QStringLiteral("\r\n") + QStringLiteral("B").leftJustified(1897) + QStringLiteral("A\r\n") +
             ComponiRecordZ(1, 3, 4) + QStringLiteral("\r\n"))
                .toLatin1());
  }
  QVector<RigaAutonomo> r = percipienti();
  RigaAutonomo secondo = r[1];
  // The copy needs its own key, and its row of amounts must point to that key, or both rows of
  // amounts would belong to payee 12.
  secondo.id = 20;
  secondo.cognome = QStringLiteral("BIANCHI");
  RigaAutonomo modulo = r[0];
  modulo.padre = 20;
  modulo.id = 101;
  r << secondo << modulo;
  QString e;
  ASSERT_TRUE(AggiungiAFileCU(file, d, r, kProduttore, QDate(2021, 3, 10), &e)) << e.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The old Z is gone: the new records take its place and a new Z closes the file.
  ASSERT_EQ(righe.size(), 8);  // A, B, then B, D, H, D, H, Z
  EXPECT_EQ(righe[0], intestazione);
  EXPECT_EQ(righe[2].mid(401, 8), QStringLiteral("00000002"));
  EXPECT_EQ(righe[2].mid(411, 26), QStringLiteral("FRNSGN70A01A944K") + QStringLiteral("1") + QStringLiteral("10032021") +
                                       QStringLiteral("1"));
  // Three D records were declared, so the added ones are numbered 4 and 5.
  EXPECT_EQ(righe[3].mid(41, 5), QStringLiteral("00004"));
  EXPECT_EQ(righe[5].mid(41, 5), QStringLiteral("00005"));
  // Five groups of nine digits: 1 + 1 = 2 B records, zeros, 3 + 2 = 5 D, zeros, 4 + 2 = 6 H.
  EXPECT_EQ(righe[7].mid(15, 45), QStringLiteral("000000002000000000000000005000000000000000006"));

  // An empty line in the file: nothing changes.
  QFile g(file);
  ASSERT_TRUE(g.open(QIODevice::Append));
  g.write("\r\n\r\n");
  // Closing flushes the blank lines to disk; the size taken next must already include them.
  g.close();
  const qint64 prima = QFileInfo(file).size();
  EXPECT_FALSE(AggiungiAFileCU(file, d, r, kProduttore, QDate(2021, 3, 10), &e));
  EXPECT_EQ(e, QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."));
  EXPECT_EQ(QFileInfo(file).size(), prima);
}

TEST(FileCUR21, TestiESegniDelCodice) {
  // The euro sign is the code page's 0x80; a line break in an address is a blank; a
  // surname of 36 characters takes three fields.
  DatiCU d = dati();
  // With the break turned into a blank the address has 18 characters: "VIA ROMA 1 SCALA" fills 16
  // and "+ B" carries the rest, its leading blank included.
  d.sostitutoIndirizzo = QStringLiteral("VIA ROMA 1\nSCALA B");
  QVector<RigaAutonomo> r = percipienti();
  // 8 characters and 28 X make 36, divided 16 + 15 + 5.
  r[1].cognome = QStringLiteral("CAFFÈ € ") + QString(28, QLatin1Char('X'));
  QTemporaryDir cartella;
  QString file, e;
  ASSERT_TRUE(ScriviFileCU(cartella.path(), d, r, ModoInvio::Contribuente, {}, QDate(2021, 3, 10), &file, &e)) << e.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tutto = f.readAll();
  // One byte per character keeps the record length; in UTF-8 "È" would take two bytes and "€"
  // three.
  ASSERT_EQ(tutto.size(), 5 * 1900);
  const QByteArray dd = tutto.mid(2 * 1900, 1898);
  // The blank after each hexadecimal escape also ends it; a following letter from A to F would be
  // read as part of the number.
  EXPECT_TRUE(dd.contains(QByteArray("DA002002CAFF\xC8 \x80 XXXXXXXXDA002002+XXXXXXXXXXXXXXXDA002002+XXXXX          ")));
  EXPECT_TRUE(dd.contains("DA001007VIA ROMA 1 SCALADA001007+ B"));
  EXPECT_EQ(TestoImporto(1234.5), QStringLiteral("1234,5"));
  EXPECT_EQ(TestoImporto(1234.56), QStringLiteral("1234,56"));
  EXPECT_EQ(TestoImporto(1234), QStringLiteral("1234"));
}

TEST(FileCUR21, RifiutiSenzaFile) {
  QTemporaryDir cartella;
  QString file, e;
  QVector<RigaAutonomo> r = percipienti();
  r[0].importi[0] = -5;
  EXPECT_FALSE(ScriviFileCU(cartella.path(), dati(), r, ModoInvio::Contribuente, {}, QDate(2021, 3, 10), &file, &e));
  // The negative amount is on r[0], but the message names the payee it belongs to.
  EXPECT_EQ(e, QStringLiteral("Il percipiente ROSSI MARIO ha importi negativi: correggere i dati prima di creare il file."));
  DatiCU d = dati();
  d.fornitoreCodFisEnte = QStringLiteral("RSSKSY57I06K261T");
  EXPECT_FALSE(ScriviFileCU(cartella.path(), d, percipienti(), ModoInvio::Contribuente, {}, QDate(2021, 3, 10), &file, &e));
  EXPECT_EQ(e, QStringLiteral("Il codice fiscale della società o ente dichiarante deve avere 11 caratteri"));
  // Both refusals above must come before anything is created in the folder.
  EXPECT_TRUE(QDir(cartella.path()).isEmpty());
  // Missing folders are not created; the call fails with the write error.
  EXPECT_FALSE(ScriviFileCU(cartella.filePath(QStringLiteral("manca/ancora")), dati(), percipienti(), ModoInvio::Contribuente, {},
                            QDate(2021, 3, 10), &file, &e));
  EXPECT_EQ(e, QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."));
  // A payee not selected gets no records.
  r = percipienti();
  r[1].selezionato = false;
  Comunicazione c;
  ASSERT_TRUE(ComponiComunicazione(dati(), r, ModoInvio::Contribuente, 1, {}, QDate(2021, 3, 10), &c, &e));
  // Leaving out the one payee is no error: a B record remains, with a count of zero, and the
  // unselected payee's row of amounts is passed over too.
  EXPECT_EQ(c.righe.size(), 1);
  EXPECT_EQ(c.righe[0].mid(401, 8), QStringLiteral("00000000"));
}

}  // namespace
