// The readers of the land agency's PDF documents: a table of rules on text lines
// laid out at chosen positions (the edges of the position windows among them), then
// receipts the tests write as PDF files, read with their transmission receipts and
// the attachments they propose.

#include "RicevutePdf.h"

#include "cadastre/LettoriRicevute.h"
#include "platform/pdf/TestoPdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cadastre;

namespace prova {
namespace {

// A positioned line as the text layer writes it.
QString run(double x, double y, const char* testo) {
  // The x gets two decimals, so 40 is written "40.00", the form the window checks compare. The
  // text goes in last, so a percent sign in it can't be taken for a placeholder.
  return QStringLiteral("%1,%2,7,0,\"DejaVuSans\",\"%3\"").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(QString::fromUtf8(testo));
}
// A CRLF comes before the first line too, not just between lines. The positions test further down
// relies on the same shape when it looks for a CRLF followed by "73.00,".
QString testo(const QStringList& righe) { return QStringLiteral("\r\n") + righe.join(QStringLiteral("\r\n")); }

// Stands in for the province lookup: it trims and upper-cases a copy of the name, so " Roma "
// gives "RM". An unknown name gives an empty string, and the caller's string is left unchanged.
const CercaProvincia kProvince = [](QString* nome) {
  const QString n = nome->trimmed().toUpper();
  if (n == QLatin1String("ROMA")) return QStringLiteral("RM");
  if (n == QLatin1String("AVEZZANO") || n == QLatin1String("CELANO")) return QStringLiteral("AQ");
  return QString();
};

// Flattens the rows into one string so that a mismatch shows them all at once. Empty fields keep
// their bars: a row with no code and no sub, sheet 1, parcel 10, reads "|1|10|".
QString righeCatastali(const Ricevuta& r) {
  QStringList l;
  for (const RigaCatastale& u : r.immobili) l << QStringList{u.op, u.foglio, u.mappale, u.sub}.join(QLatin1Char('|'));
  return l.join(QLatin1Char(' '));
}

// The default content is a single byte, not a PDF: enough for a file that just has to be listed by
// name. EXPECT is used because ASSERT can't return from a function that gives back a value.
QString scriviFile(const QString& percorso, const QByteArray& dati = "x") {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
  return percorso;
}

TEST(LettoriRicevute, RegoleSulTesto) {
  // Both ends of the window belong to it: 72.00 and 76.0 pass, 76.01 does not. The whole text must
  // be a number, so a trailing comma fails even when the digits before it are in range.
  EXPECT_TRUE(NumeroInIntervallo(QStringLiteral("72.00"), 72, 76));
  EXPECT_TRUE(NumeroInIntervallo(QStringLiteral("76.0"), 72, 76));
  EXPECT_FALSE(NumeroInIntervallo(QStringLiteral("76.01"), 72, 76));
  EXPECT_FALSE(NumeroInIntervallo(QStringLiteral("72.00,"), 72, 76));
  EXPECT_EQ(NormalizzaGenereDocumento(QStringLiteral("DICHIARAZIONE DI SUCCESSIONE")), QStringLiteral("SUCCESSIONE"));
  EXPECT_EQ(NormalizzaGenereDocumento(QStringLiteral("ATTO PUBBLICO")), QStringLiteral("ATTO PUBBLICO"));
  // The first field gets two decimals; positions are then compared as text and as numbers.
  EXPECT_EQ(RigheRicevuta(QStringLiteral("\r\n72,500,7,0,\"F\",\"C\"\r\n\r\n295.5,1,\"x\""), true),
            (QStringList{"72.00,500,7,0,\"F\",\"C\"", "295.50,1,\"x\""}));

  // The cells sit on or just past the window edges. In the first case 136, 175 and 232 are read as
  // sheet, sheet and parcel; in the last, 135.5, 176 and 233 fall outside, so the "S" row stays
  // with three empty fields. There "A" is no operation and opens no row, although 140 beside it
  // would be a valid sheet. In the second, "77" at 238 fills both parcel and sub.
  const struct {
    const char* nome;
    QStringList righe;
    const char *tipoAtto, *comune, *immobili;
  } casi[] = {
      {"senza variazione, comune senza provincia, codice ripetuto",
       {run(40, 800, "CATASTO FABBRICATI"), run(40, 790, "COMUNE DI ROMA"),
        // The first row's code is empty, the third repeats "C" of the second.
        run(72, 700, " "), run(140, 700, "1"), run(195, 700, "10"),
        run(73.5, 690, "C"), run(175, 690, "1"), run(232, 690, "11"), run(287, 690, "2"),
        run(76, 680, ""), run(136, 680, "1"), run(193, 680, "12"), run(250, 680, "3")},
       "NUOVA COSTRUZIONE", "", "|1|10| C|1|11|2 C|1|12|3"},
      {"tracciato B: 238 è numero e subalterno",
       {run(40, 800, "Catasto Fabbricati - denuncia di variazione"), run(40, 790, "Comune di AVEZZANO (AQ)"),
        run(69, 700, "V"), run(135, 700, "4"), run(238, 700, "77"),
        // Another height: not a cell of the row above.
        run(150, 699, "9")},
       "VARIAZIONE", "AVEZZANO", "V|4|77|77"},
      {"codici che non sono operazioni e celle fuori finestra",
       {run(40, 800, "CATASTO FABBRICATI"), run(74, 700, "A"), run(140, 700, "1"),
        run(74, 690, "S"), run(135.5, 690, "2"), run(176, 690, "3"), run(233, 690, "4")},
       "NUOVA COSTRUZIONE", "", "S|||"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new receipt for each case, so rows or a municipality left by the previous one can't
    // satisfy the next.
    Ricevuta r;
    QString m;
    // A refusal here ends the whole test, not just this case; the trace above names the case that
    // stopped it.
    ASSERT_EQ(LeggiTestoRicevutaDocfa(testo(c.righe), kProvince, &r, &m), EsitoLettura::Letto);
    EXPECT_EQ(r.tipoAtto, QLatin1String(c.tipoAtto));
    EXPECT_EQ(r.comune, QLatin1String(c.comune));
    EXPECT_EQ(righeCatastali(r), QString::fromUtf8(c.immobili));
  }
  // A line beyond the last reads empty: a person on the last line has no tax code.
  Ricevuta r;
  QString m;
  // The cadastre is taken from the office line, without "UFFICIO PROVINCIALE DI" and "TERRITORIO",
  // and the birth province from the lookup on "ROMA".
  ASSERT_EQ(LeggiTestoRicevutaVoltura(testo({run(40, 800, "CATASTO TERRENI"), run(40, 790, "UFFICIO PROVINCIALE DI ROMA TERRITORIO"),
                                             run(40, 780, "1. ROSSI MARIO NATO A ROMA IL 31/02/1950,")}),
                                      kProvince, &r, &m),
            EsitoLettura::Letto);
  EXPECT_EQ(r.catasto, QStringLiteral("ROMA"));
  ASSERT_EQ(r.soggetti.size(), 1);
  EXPECT_EQ(r.soggetti[0].luogoNascita, QStringLiteral("ROMA"));
  EXPECT_EQ(r.soggetti[0].provinciaNascita, QStringLiteral("RM"));
  // 31 February is no date, so the birth date is invalid, yet the person is kept and the reading
  // still succeeds.
  EXPECT_FALSE(r.soggetti[0].dataNascita.isValid());
  EXPECT_TRUE(r.soggetti[0].codiceFiscale.isEmpty());

  // The number picks the reader to call: 1 DOCFA, 2 Pregeo, 4 volture, 5 succession notice.
  // "CATASTO TERRENI" is refused by the DOCFA reader, though the volture reader accepted it just
  // above. Types 1 and 4 share the same message.
  const struct {
    const char* nome;
    int tipo;
    QString testo;
    const char* messaggio;
  } rifiutati[] = {
      {"ricevuta senza catasto", 1, testo({run(40, 800, "CATASTO TERRENI")}),
       "Il file selezionato non è una Ricevuta di registrazione valida"},
      {"voltura senza catasto", 4, testo({run(40, 800, "RICEVUTA")}), "Il file selezionato non è una Ricevuta di registrazione valida"},
      {"attestato senza codice", 2, testo({run(40, 800, "CODICE FILE")}),
       "Il file selezionato non è un Attestato di approvazione valido"},
      {"comunicazione senza intestazione", 5, testo({run(40, 800, "COMUNICAZIONE DI SUCCESSIONE"), run(40, 790, "DI")}),
       "Il file selezionato non è una Comunicazione di avvenuto ricevimento valida"},
  };
  for (const auto& c : rifiutati) {
    SCOPED_TRACE(c.nome);
    Ricevuta x;
    QString msg;
    // Starts as read, so a case whose number matches no branch fails the check below instead of
    // passing by default.
    EsitoLettura e = EsitoLettura::Letto;
    if (c.tipo == 1) e = LeggiTestoRicevutaDocfa(c.testo, kProvince, &x, &msg);
    if (c.tipo == 4) e = LeggiTestoRicevutaVoltura(c.testo, kProvince, &x, &msg);
    if (c.tipo == 2) e = LeggiTestoAttestatoPregeo(c.testo, kProvince, &x, &msg);
    if (c.tipo == 5) e = LeggiTestoComunicazioneSuccessione(c.testo, &x, &msg);
    EXPECT_EQ(e, EsitoLettura::NonValido);
    EXPECT_EQ(msg, QString::fromUtf8(c.messaggio));
  }
}

// Each test gets its own fixture and so its own folder. The exact attachment lists expected below
// depend on that: a file from another test would appear in them.
class RicevuteSuFile : public ::testing::Test {
 protected:
  QString pdf(const char* nome, const QVector<RigaEstratto>& righe) {
    const QString f = cartella.filePath(QLatin1String(nome));
    EXPECT_TRUE(ScriviEstratto(f, righe));
    return f;
  }
  // Deletes the folder and the PDFs in it when the fixture is destroyed, so the returned paths are
  // good for the current test alone.
  QTemporaryDir cartella;
};

TEST_F(RicevuteSuFile, RicevutaDocfaConTrasmissioneEAllegati) {
  const QString f = pdf("T0012345DRG.PDF", RicevutaDocfa());
  // The layer gives the positions back as they were printed.
  const QString t = pdf::testoFile(f, pdf::FormaTesto::Posizioni);
  // The CRLF before and the comma after tie each number to the first field of a line; the same
  // digits inside a text or a height would not match.
  for (const char* x : {"73.00,", "150.00,", "210.00,", "260.00,", "70.00,", "295.00,"})
    EXPECT_TRUE(t.contains(QStringLiteral("\r\n") + QLatin1String(x))) << x << "\n" << t.toStdString();
  // It pairs with the receipt through "T0012345", the part of the name before "DRG". Its date, 10
  // March, differs from the approval date of 12 March, so swapping the two would show.
  pdf("RDT_T0012345_OK.pdf", RicevutaTrasmissione("Data ricevuta:", "10/03/2024"));
  scriviFile(cartella.filePath(QStringLiteral("planimetria.pdf")));
  Ricevuta r;
  QString m;
  ASSERT_EQ(LeggiRicevuta(1, f, kProvince, &r, &m), EsitoLettura::Letto) << m.toStdString();
  EXPECT_EQ(r.tipo, 1);
  EXPECT_EQ(r.tipoAtto, QStringLiteral("VARIAZIONE"));
  EXPECT_EQ(r.catasto, QStringLiteral("ROMA"));
  EXPECT_EQ(r.dataApprovazione, QDate(2024, 3, 12));
  EXPECT_EQ(r.comune, QStringLiteral("ROMA"));
  EXPECT_EQ(r.provincia, QStringLiteral("RM"));
  EXPECT_EQ(r.protocollo, QStringLiteral("RM0123456"));
  EXPECT_EQ(r.riscontro, QStringLiteral("ABC123XYZ"));
  EXPECT_EQ(r.causale, QStringLiteral("DIVISIONE"));
  EXPECT_EQ(r.indirizzo, QStringLiteral("VIA ROMA N. 5 PIANO: 1"));
  EXPECT_EQ(righeCatastali(r), QStringLiteral("C|12|345|3 S|12|346|7"));
  // Must stop the test when the count is wrong, since the lines below index both people.
  ASSERT_EQ(r.soggetti.size(), 2);
  const SoggettoRicevuta& p = r.soggetti[0];
  EXPECT_EQ(p.natura, QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(p.cognome, QStringLiteral("DE LUCA"));
  EXPECT_EQ(p.nome, QStringLiteral("MARIO GIUSEPPE"));
  EXPECT_EQ(p.luogoNascita, QStringLiteral("ROMA"));
  EXPECT_EQ(p.provinciaNascita, QStringLiteral("RM"));
  EXPECT_EQ(p.dataNascita, QDate(1950, 2, 1));
  EXPECT_EQ(p.codiceFiscale, QStringLiteral("DLCMGS50B01H501X"));
  const SoggettoRicevuta& g = r.soggetti[1];
  EXPECT_EQ(g.natura, QStringLiteral("PERSONA GIURIDICA"));
  // A company's full name goes in the surname field.
  EXPECT_EQ(g.cognome, QStringLiteral("EDILIZIA ROMANA SRL"));
  EXPECT_EQ(g.luogoNascita, QStringLiteral("ROMA"));
  EXPECT_EQ(g.codiceFiscale, QStringLiteral("01234567890"));
  // The transmission receipt beside it fixes the date.
  EXPECT_EQ(r.dataTrasmissione, QDate(2024, 3, 10));
  EXPECT_TRUE(r.dataTrasmissioneFissa);
  // The comparison is ordered: capitals come before lower case, so "planimetria.pdf" is last. It
  // is listed but not ticked, as its name is neither the receipt's nor a transmission receipt's.
  EXPECT_EQ(r.allegati, (QStringList{"RDT_T0012345_OK.pdf", "T0012345DRG.PDF", "planimetria.pdf"}));
  EXPECT_EQ(r.spuntati, (QStringList{"RDT_T0012345_OK.pdf", "T0012345DRG.PDF"}));
}

// The order of the steps matters: each receipt is written after the previous check, so the date
// moves from none to 8 March to 9 March as files are added.
TEST_F(RicevuteSuFile, NomiDellaRicevutaDiTrasmissione) {
  const QString f = pdf("DRG0001234.PDF", RicevutaDocfa());
  EXPECT_FALSE(DataRicevutaTrasmissione(1, f).isValid());
  // Lower case and "ok" ahead of the number still match the 0001234 of "DRG0001234.PDF".
  pdf("rdt__ok0001234.pdf", RicevutaTrasmissione("Data ricevuta:", "08/03/2024"));
  EXPECT_EQ(DataRicevutaTrasmissione(1, f), QDate(2024, 3, 8));
  // Both receipts are now in the folder, and the one with the plain name wins over the numbered
  // one.
  pdf("Ricevuta di Trasmissione.pdf", RicevutaTrasmissione("Data ricevuta:", "09/03/2024"));
  EXPECT_EQ(DataRicevutaTrasmissione(1, f), QDate(2024, 3, 9));
  // A name without "DRG" ticks only the entries named as receipts.
  const QString senza = pdf("DOCFA 12.pdf", RicevutaDocfa());
  Ricevuta r;
  ProponiAllegati(1, senza, &r);
  EXPECT_EQ(r.spuntati, (QStringList{"Ricevuta di Trasmissione.pdf"}));
  // The same receipt is filled again and must still hold one tick. With "DRG" at the start of the
  // name, neither the file itself nor "rdt__ok0001234.pdf" is ticked.
  ProponiAllegati(1, f, &r);
  EXPECT_EQ(r.spuntati, (QStringList{"Ricevuta di Trasmissione.pdf"}));
}

TEST_F(RicevuteSuFile, RicevutaVoltura) {
  const QString f = pdf("Ricevuta voltura.pdf", RicevutaVoltura());
  Ricevuta r;
  QString m;
  ASSERT_EQ(LeggiRicevuta(4, f, kProvince, &r, &m), EsitoLettura::Letto) << m.toStdString();
  EXPECT_EQ(r.tipo, 4);
  EXPECT_EQ(r.tipoAtto, QStringLiteral("SUCCESSIONE"));
  EXPECT_EQ(r.catasto, QStringLiteral("AVEZZANO"));
  EXPECT_EQ(r.causale, QStringLiteral("COMPRAVENDITA"));
  EXPECT_EQ(r.protocollo, QStringLiteral("AQ0012345"));
  EXPECT_EQ(r.dataApprovazione, QDate(2024, 4, 5));
  EXPECT_EQ(r.provincia, QStringLiteral("AQ"));
  EXPECT_EQ(r.indirizzo, QStringLiteral("VIA NAZIONALE 1"));
  EXPECT_EQ(righeCatastali(r), QStringLiteral("OP|5|120|2 OP|5|121|"));
  // Tabs separate the fields and CRLF the rows, with none after the last. A missing sub leaves its
  // tab in place, so the row still has four fields.
  EXPECT_EQ(ScriviDatiCatastali(r.immobili), QStringLiteral("OP\t5\t120\t2\r\nOP\t5\t121\t"));
  ASSERT_EQ(r.soggetti.size(), 2);
  EXPECT_EQ(r.soggetti[0].cognome, QStringLiteral("ROSSI"));
  EXPECT_EQ(r.soggetti[0].nome, QStringLiteral("ANNA"));
  EXPECT_EQ(r.soggetti[1].luogoNascita, QStringLiteral("CELANO"));
  EXPECT_EQ(r.soggetti[1].provinciaNascita, QStringLiteral("AQ"));
  // No transmission receipt for a volture: the date is the user's.
  EXPECT_FALSE(r.dataTrasmissione.isValid());
  EXPECT_EQ(r.spuntati, (QStringList{"Ricevuta voltura.pdf"}));
}

TEST_F(RicevuteSuFile, AttestatoPregeo) {
  const QString f = cartella.filePath(QStringLiteral("T0001PRG.pdf"));
  ASSERT_TRUE(ScriviAttestato(f, AttestatoPregeo()));
  // The layer names each run's font: the monospaced ones are found by it.
  EXPECT_TRUE(pdf::testoFile(f, pdf::FormaTesto::Caratteri).toUpper().contains(QLatin1String("COURIERNEW")));
  // The label before the date is "Ricevuta del:" here, against "Data ricevuta:" for DOCFA. The
  // name pairs through "T0001", the part before "PRG".
  pdf("RDT_T0001_OK.pdf", RicevutaTrasmissione("Ricevuta del:", "14/03/2024"));
  Ricevuta r;
  QString m;
  ASSERT_EQ(LeggiRicevuta(2, f, kProvince, &r, &m), EsitoLettura::Letto) << m.toStdString();
  EXPECT_EQ(r.tipo, 2);
  EXPECT_EQ(r.tipoAtto, QStringLiteral("TIPO FRAZIONAMENTO E MAPPALE"));
  EXPECT_EQ(r.catasto, QStringLiteral("ROMA"));
  EXPECT_EQ(r.comune, QStringLiteral("ROMA"));
  EXPECT_EQ(r.provincia, QStringLiteral("RM"));
  EXPECT_EQ(r.protocollo, QStringLiteral("2024/RM123456"));
  EXPECT_EQ(r.dataApprovazione, QDate(2024, 3, 15));
  EXPECT_TRUE(r.riscontro.isEmpty());
  EXPECT_TRUE(r.soggetti.isEmpty());
  // "000" gives no sub, 005 is 5, a "000" parcel is read two runs further, a repeated row is one.
  EXPECT_EQ(righeCatastali(r), QStringLiteral("S|12|00345| C|12|346|5 C|12|347|"));
  EXPECT_EQ(r.dataTrasmissione, QDate(2024, 3, 14));
  EXPECT_TRUE(r.dataTrasmissioneFissa);
  EXPECT_EQ(r.spuntati, (QStringList{"RDT_T0001_OK.pdf", "T0001PRG.pdf"}));
}

// Two layouts of the same notice must give the same act, protocol and dates; just the office and
// the person differ between the cases.
TEST_F(RicevuteSuFile, ComunicazioniDiSuccessione) {
  const struct {
    const char* nome;
    QVector<RigaEstratto> righe;
    const char *ufficio, *cognome, *nome_, *codice;
  } casi[] = {
      {"Comunicazione nuova.pdf", ComunicazioneSuccessione(), "ROMA 1", "ROSSI", "MARIO", "RSSMRA70A01H501S"},
      {"Comunicazione vecchia.pdf", ComunicazioneSuccessioneVecchia(), "ROMA 2", "DE ROSSI", "MARIO", "DRSMRA70A01H501X"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString f = pdf(c.nome, c.righe);
    Ricevuta r;
    QString m;
    ASSERT_EQ(LeggiRicevuta(5, f, kProvince, &r, &m), EsitoLettura::Letto) << m.toStdString();
    EXPECT_EQ(r.tipo, 5);
    EXPECT_EQ(r.tipoAtto, QStringLiteral("PRIMA DICHIARAZIONE"));
    EXPECT_EQ(r.causale, QStringLiteral("DICHIARAZIONE DI SUCCESSIONE DI BIANCHI GIUSEPPE"));
    EXPECT_EQ(r.catasto, QLatin1String(c.ufficio));
    EXPECT_EQ(r.protocollo, QStringLiteral("24031012345678901"));
    EXPECT_EQ(r.riscontro, QStringLiteral("Volume 12345 numero 000456 anno 2024"));
    EXPECT_EQ(r.dataApprovazione, QDate(2024, 3, 12));
    EXPECT_EQ(r.dataTrasmissione, QDate(2024, 3, 11));
    // The date comes from the notice itself and is not marked as fixed, unlike the one taken from
    // a transmission receipt for types 1 and 2.
    EXPECT_FALSE(r.dataTrasmissioneFissa);
    EXPECT_TRUE(r.immobili.isEmpty());
    // On failure the text layer is printed with its positions, to show where the person's cells
    // really fell.
    ASSERT_EQ(r.soggetti.size(), 1) << pdf::testoFile(f, pdf::FormaTesto::Posizioni).toStdString();
    EXPECT_EQ(r.soggetti[0].cognome, QLatin1String(c.cognome));
    EXPECT_EQ(r.soggetti[0].nome, QLatin1String(c.nome_));
    EXPECT_EQ(r.soggetti[0].codiceFiscale, QLatin1String(c.codice));
    // Tests for presence rather than the whole list, because both notices share one folder and the
    // second pass finds the first file there too.
    EXPECT_TRUE(r.spuntati.contains(QString::fromUtf8(c.nome)));
  }
  // The newer notice without its acquisition time: the date stays empty.
  QVector<RigaEstratto> senzaOra = ComunicazioneSuccessione();
  // Drops the rows whose first cell is "alle". remove_if just moves the kept rows forward; erase
  // then cuts the leftover tail. Reading r[0] needs at least one cell in each row.
  senzaOra.erase(std::remove_if(senzaOra.begin(), senzaOra.end(), [](const RigaEstratto& r) { return r[0].testo == QLatin1String("alle"); }),
                 senzaOra.end());
  Ricevuta r;
  QString m;
  // Losing the time doesn't make the notice invalid: it is still read, with the approval date left
  // out.
  ASSERT_EQ(LeggiRicevuta(5, pdf("Comunicazione.pdf", senzaOra), kProvince, &r, &m), EsitoLettura::Letto);
  EXPECT_FALSE(r.dataApprovazione.isValid());
  // Not a notice at all.
  EXPECT_EQ(LeggiRicevuta(5, pdf("Altro.pdf", RicevutaDocfa()), kProvince, &r, &m), EsitoLettura::NonValido);
  EXPECT_EQ(m, QStringLiteral("Il file selezionato non è una Comunicazione di avvenuto ricevimento valida"));
}

}  // namespace
}  // namespace prova
