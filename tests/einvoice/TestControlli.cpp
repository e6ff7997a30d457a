// The exchange system's checks on the hand-worked fee note and on small
// mutations of its file: the fixture passes, each mutation is refused with its
// code and an Italian sentence that names the element and its line.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/ControlliFatturaPA.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "platform/xml/Documento.h"

#include <QRegularExpression>

namespace {

class Controlli : public prova::ArchivioFatture {
 protected:
  QByteArray fattura() {
    einvoice::ScelteFatturaPA s;
    s.progressivo = 42;
    xml::Documento doc;
    EXPECT_TRUE(einvoice::GeneraXMLFatturaPA(carica(), s, &doc));
    return doc.scrivi();
  }
};

// The default context gives no file name, size or earlier transmission, so the content alone is
// judged. A mutated text must still be well-formed, or the load itself fails the test.
QList<einvoice::RilievoFatturaPA> controlla(const QByteArray& testo, const einvoice::ContestoControlli& c = {}) {
  xml::Documento d;
  QString e;
  EXPECT_TRUE(d.caricaDati(testo, &e)) << e.toStdString();
  return einvoice::ControllaFatturaPA(d, c);
}

// Codes keep the order and the repetitions of the findings; rifiuti picks the refusals when true,
// the warnings when false.
QStringList codici(const QList<einvoice::RilievoFatturaPA>& r, bool rifiuti) {
  QStringList l;
  for (const auto& x : r)
    if (x.rifiuto == rifiuti) l.append(x.codice);
  return l;
}

// The first match of the pattern replaced.
QByteArray cambia(QByteArray testo, const char* da, const char* a) {
  // Match positions count UTF-16 units, so the cut is made on the decoded text; on the UTF-8 bytes
  // an accented letter before the match would shift it.
  const QString t = QString::fromUtf8(testo);
  // The dot also matches line breaks, so one pattern can remove an element that spans several
  // lines.
  const QRegularExpression re(QString::fromUtf8(da), QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = re.match(t);
  EXPECT_TRUE(m.hasMatch()) << da;
  // The replacement goes in literally: a group reference in it would not be expanded.
  return (t.left(m.capturedStart()) + QString::fromUtf8(a) + t.mid(m.capturedEnd())).toUtf8();
}

TEST_P(Controlli, LaParcellaPassaEOgniMutazioneEScartata) {
  const QByteArray base = fattura();
  const auto puliti = controlla(base);
  // The fixture must give neither refusals nor warnings, otherwise a code found after a mutation
  // would prove nothing about that mutation.
  EXPECT_TRUE(codici(puliti, true).isEmpty()) << einvoice::TestoRilievi(puliti).toStdString();
  EXPECT_TRUE(codici(puliti, false).isEmpty()) << einvoice::TestoRilievi(puliti).toStdString();

  struct Caso {
    const char* nome;
    const char* da;
    const char* a;
    const char* codice;
    const char* elemento;  // named in the sentence
  };
  // 22% of 1944.80 is 427.856, written 427.86, so a tax of 427.90 is four cents off. The linked
  // invoice of 2021-03-16 is one day later than the document of 2021-03-15. In the generic nature
  // case the greedy .* runs from the first N1 to the last, so one match changes both.
  const QList<Caso> casi{
      {"natura tolta", "<Natura>N1</Natura>", "", "00400", "DettaglioLinee 4"},
      {"natura su riga imponibile", "<Ritenuta>SI</Ritenuta>", "<Ritenuta>SI</Ritenuta><Natura>N4</Natura>", "00401",
       "DettaglioLinee 1"},
      {"aliquota 0.22", "<AliquotaIVA>22.00</AliquotaIVA>\\s*<Ritenuta>", "<AliquotaIVA>0.22</AliquotaIVA><Ritenuta>", "00424",
       "DettaglioLinee 1"},
      {"riepilogo spostato di 2,00", "<ImponibileImporto>1944.80", "<ImponibileImporto>1946.80", "00422", "DatiRiepilogo"},
      {"imposta sbagliata", "<Imposta>427.86", "<Imposta>427.90", "00421", "Imposta"},
      {"prezzo totale sbagliato", "<PrezzoTotale>1350.00", "<PrezzoTotale>1360.00", "00423", "PrezzoTotale"},
      {"sconto senza importo", "<Importo>150.00</Importo>", "", "00437", "ScontoMaggiorazione"},
      {"riga senza DatiRitenuta", "<DatiRitenuta>.*</DatiRitenuta>", "", "00411", "DatiRitenuta"},
      {"natura generica dal 2021", "<Natura>N1</Natura>(.*)<Natura>N1</Natura>", "<Natura>N2</Natura>\\1<Natura>N2</Natura>",
       "00445", "N2"},
      {"PEC accanto a un codice", "</CodiceDestinatario>", "</CodiceDestinatario><PECDestinatario>a@pec.it</PECDestinatario>",
       "00426", "PECDestinatario"},
      {"codice di sei caratteri per FPR12", "<CodiceDestinatario>ABC1234", "<CodiceDestinatario>ABC123", "00427",
       "CodiceDestinatario"},
      {"versione diversa dal formato", "versione=\"FPR12\"", "versione=\"FPA12\"", "00428", "versione"},
      {"numero senza cifre", "<Numero>[^<]*</Numero>", "<Numero>ABC</Numero>", "00425", "Numero"},
      {"data futura", "<Data>2021-03-15</Data>", "<Data>2021-04-01</Data>", "00403", "data del documento"},
      {"fattura collegata successiva", "</DatiGeneraliDocumento>",
       "</DatiGeneraliDocumento><DatiFattureCollegate><IdDocumento>1</IdDocumento><Data>2021-03-16</Data></DatiFattureCollegate>",
       "00418", "collegata"},
      {"cliente senza identificativi", "(<CessionarioCommittente>\\s*<DatiAnagrafici>)\\s*<IdFiscaleIVA>.*?</IdFiscaleIVA>", "\\1",
       "00417", "CessionarioCommittente"},
      {"riepilogo senza righe", "</DatiBeniServizi>",
       "<DatiRiepilogo><AliquotaIVA>10.00</AliquotaIVA><ImponibileImporto>0.00</ImponibileImporto><Imposta>0.00</Imposta>"
       "</DatiRiepilogo></DatiBeniServizi>",
       "00443", "AliquotaIVA 10.00"},
      {"aliquota senza riepilogo", "<DatiRiepilogo>\\s*<AliquotaIVA>22.00.*?</DatiRiepilogo>", "", "00419", "AliquotaIVA 22.00"},
      {"natura senza riepilogo", "<DatiRiepilogo>\\s*<AliquotaIVA>0.00.*?</DatiRiepilogo>", "", "00444", "Natura N1"},
  };
  for (const Caso& c : casi) {
    QByteArray t = base;
    // A replacement with a group reference goes through QString::replace, which knows them.
    const QString sost = QString::fromUtf8(c.a);
    // This branch does not report a pattern that finds nothing: the text then stays the valid
    // fixture, and the case fails below because its code is missing.
    if (sost.contains(QStringLiteral("\\1"))) {
      QString s = QString::fromUtf8(t);
      s.replace(QRegularExpression(QString::fromUtf8(c.da), QRegularExpression::DotMatchesEverythingOption), sost);
      t = s.toUtf8();
    } else {
      t = cambia(t, c.da, c.a);
    }
    const auto r = controlla(t);
    const QStringList rif = codici(r, true);
    // The code is sought among the refusals, not as the only one, since a mutation can break
    // several rules: on a base of 1946.80 the 22% tax would be 428.30, no longer 427.86.
    EXPECT_TRUE(rif.contains(QString::fromLatin1(c.codice))) << c.nome << ": " << einvoice::TestoRilievi(r).toStdString();
    for (const auto& x : r)
      if (x.codice == QLatin1String(c.codice)) {
        EXPECT_TRUE(x.frase.contains(QString::fromUtf8(c.elemento))) << c.nome << ": " << x.frase.toStdString();
        // 00419 and 00444 report a summary that is absent, so they may come without a line; the
        // other codes must give one.
        EXPECT_TRUE(x.riga > 0 || x.codice == QLatin1String("00419") || x.codice == QLatin1String("00444")) << c.nome;
      }
  }
}

TEST_P(Controlli, NomeDelFileAvvisiEDuplicati) {
  const QByteArray base = fattura();
  einvoice::ContestoControlli c;
  c.nomeFile = QStringLiteral("ITRSSMRA80A01H501U_00042.xml");
  EXPECT_FALSE(einvoice::ContieneRifiuti(controlla(base, c)));
  c.nomeFile = QStringLiteral("ITRSSMRA80A01H501U_00042.xml.p7m");
  EXPECT_FALSE(einvoice::ContieneRifiuti(controlla(base, c)));
  // One fault each: an id other than the transmitter's, four digits in place of five, a hyphen for
  // the underscore, a wrong extension.
  for (const char* nome : {"IT01234567897_00042.xml", "ITRSSMRA80A01H501U_0042.xml", "ITRSSMRA80A01H501U-00042.xml",
                           "ITRSSMRA80A01H501U_00042.pdf"}) {
    c.nomeFile = QString::fromLatin1(nome);
    EXPECT_TRUE(codici(controlla(base, c), true).contains(QStringLiteral("00001"))) << nome;
  }
  c.nomeFile = QStringLiteral("ITRSSMRA80A01H501U_00042.xml");
  // Differs from the file's name only in case, so the search for duplicates has to ignore case.
  c.nomiUsati = {QStringLiteral("itRSSMRA80A01H501U_00042.XML")};
  EXPECT_TRUE(codici(controlla(base, c), true).contains(QStringLiteral("00002")));

  // Warnings only: a VAT number failing its check digit, a stamp missing over
  // 77.47 outside VAT, a big file, a second transmission.
  einvoice::ContestoControlli w;
  w.dimensione = 6 * 1024 * 1024;
  w.giaInviato = true;
  // The check digit of 0765432101 is 2: the digits in odd places add up to 12, the doubled ones in
  // even places to 5+1+6+2+2 = 16, and 28 needs 2 to reach 30. Ending in 3, the number fails.
  QByteArray t = cambia(base, "<IdCodice>07654321012", "<IdCodice>07654321013");
  t = cambia(t, "<DatiBollo>.*</DatiBollo>", "");
  const auto r = controlla(t, w);
  EXPECT_FALSE(einvoice::ContieneRifiuti(r)) << einvoice::TestoRilievi(r).toStdString();
  // Equality also fixes the number and order of the warnings, so an extra one or a reordering of
  // the checks fails here.
  EXPECT_EQ(codici(r, false), (QStringList{QStringLiteral("00305"), QStringLiteral("BOLLO"), QStringLiteral("DIMENSIONE"),
                                           QStringLiteral("00404")}));
}

QUORLEN_SU_OGNI_MOTORE(Controlli);

}  // namespace
