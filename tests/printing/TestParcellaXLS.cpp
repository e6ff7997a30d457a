// The spreadsheet output: a template made here filled with a fee note and read
// back, the failures that must leave no output, and the variables file.
#include "ProvaStampa.h"

#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "platform/xml/Documento.h"
#include "platform/xml/Schema.h"
#include "platform/zip/Zip.h"
#include "printing/DatiDocumento.h"
#include "printing/ParcellaXLS.h"
#include "printing/ProgrammiEsterni.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace printing;

namespace {

// Tests here share one path: documentoEsempio fills the archive, modello writes a template into
// the temporary folder, compila loads the document and writes uscita, and the test reads that file
// back. Template and output have fixed names, so a further call within a test replaces the earlier
// file.
class ParcellaXLS : public prova::ArchivioStampa {
 protected:
  // A fee note with three fees (one of two lines), an expense, an art. 15 line and
  // two advances of which only the first deducted expenses; the client a company.
  qint64 documentoEsempio() {
    // Residence and registered office are different towns on purpose, so the output shows which of
    // the two was taken.
    sql(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, COGNOME_RAGSOC, LDIRES, LSEDELEG) VALUES "
                       "(901, 'PERSONA GIURIDICA', 'Rossi S.r.l.', 'Torino', 'Milano')"));
    const qint64 a1 = documento(QDate(2020, 1, 10)), a2 = documento(QDate(2020, 3, 1));
    // COMPENSONETTO includes the expenses: 340 less 40 leaves 300 of fees for the first advance,
    // and the second is 200 of fees alone. The amounts expected later derive from these.
    imposta(a1, {{"NUMDOCUMENTO", 3}, {"COMPENSONETTO", 340}, {"TOTALESPESEIMPONIBILI", 40}});
    imposta(a2, {{"NUMDOCUMENTO", 5}, {"COMPENSONETTO", 200}, {"TOTALESPESEIMPONIBILI", 0}});
    const qint64 d = documento();
    // Each entry holds amount, text, line type and order; type 0 is a fee, 1 an expense, 2 the
    // art. 15 line. The first entry alone names std::tuple, and it fixes the type of the others,
    // so its amount has to be written as a double.
    for (const auto& [importo, testo, tipo, ordine] :
         {std::tuple{1000.0, "Rilievo", 0, 0}, {500.0, "Progetto\r\nesecutivo", 0, 0}, {250.0, "Direzione lavori", 0, 0},
          {80.0, "Bolli", 1, 0}, {2.0, "Marca da bollo", 2, 998}}) {
      const qint64 r = riga(d, importo, "22", ordine, tipo);
      sql(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {QString::fromUtf8(testo), r});
    }
    // The totals are stored as given and do not add up with the lines, whose sum is 1832. A sheet
    // showing 2222.5 therefore took the stored value. Each advance's key in FATTUREACCONTO is
    // followed by a semicolon.
    imposta(d, {{"NUMDOCUMENTO", 7}, {"CODICECLIENTE", 901}, {"IMPONIBILE-IVA", 1000}, {"TOTALEIVA", 220}, {"TOTALEDOCUMENTO", 2222.5},
                {"FATTUREACCONTO", QStringLiteral("%1;%2;").arg(a1).arg(a2)}});
    // Whatever summary rows the document has are replaced by a single one, so that IMPONIBILE1 has
    // a value and IMPONIBILE3 has none.
    sql(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d});
    sql(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, IMPORTOIVA) VALUES (?, '22', '22%', 1000, 220)"), {d});
    return d;
  }
  void logo(const QByteArray& figura) {
    // The UPDATE below has no row to change in an empty table, so one is inserted first.
    if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0) sql(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio')"));
    sql(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {figura});
  }
  static QByteArray png() {
    QImage i(40, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    i.fill(Qt::darkBlue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
  }
  // Rows and columns count from 0, and a text starting with "=" is stored as a formula. The bold
  // goes to the cell at row 2, column 0 alone, which lets a test see whether added rows inherit
  // the template cell's style.
  QString modello(const std::vector<std::tuple<int, int, QString>>& celle, bool grassetto = true) {
    sheet::LibroXlsx libro;
    sheet::Foglio& f = libro.foglio(0);
    for (const auto& [r, c, t] : celle) {
      sheet::Cella& cella = f.cella(r, c);
      cella.formula = t.startsWith(QLatin1Char('='));
      cella.valore = t;
      cella.formato.grassetto = grassetto && r == 2 && c == 0;
    }
    const QString p = file.filePath(QStringLiteral("modello.xlsx"));
    QString e;
    // An ASSERT cannot be used here because it returns no value, and this method returns the path;
    // a failed save is recorded and the test goes on.
    EXPECT_TRUE(libro.salva(p, &e)) << e.toStdString();
    return p;
  }
  bool compila(qint64 doc, const QString& m, QString* e) {
    // The document is loaded afresh at each call, so changes a test makes in the archive between
    // two calls reach the second output.
    DatiDocumento d;
    EXPECT_TRUE(d.carica(dati(), doc, e));
    return CompilaParcellaXLS(d, m, uscita(), e);
  }
  QString uscita() const { return file.filePath(QStringLiteral("Parcella emessa n. 7.XLSX")); }
};

// One template covers every kind of placeholder: "#" for single values, "$" for blocks that repeat
// a row, "&LOGO" for the picture. Rows below a block shift by its lines less one, so the expected
// row numbers differ from the template's.
TEST_P(ParcellaXLS, BlocchiCampiELogoRilettiDalFoglio) {
  const qint64 d = documentoEsempio();
  logo(png());
  const QString m = modello({
      {0, 0, QStringLiteral("Parcella n. #FATTURE.NUMDOCUMENTO del #FATTURE.DATA")},
      {1, 0, QStringLiteral("#SOGGETTI.LDIRES")},
      {1, 1, QStringLiteral("prima #SOGGETTI.NOME dopo")},
      {1, 2, QStringLiteral("prima #SOGGETTI.INESISTENTE dopo")},
      {1, 3, QStringLiteral("#FATTURE.NUMDOCUMENTO#FATTURE.DATA")},
      {1, 4, QStringLiteral("(#SOGGETTI.COGNOME-RAGSOC),")},
      {2, 0, QStringLiteral("$ONORARI.DESCRIZIONE")},
      {2, 1, QStringLiteral("$ONORARI.COMPENSOLORDO")},
      {3, 0, QStringLiteral("$SPESE.DESCRIZIONE")},
      {3, 1, QStringLiteral("$SPESE.SPESE")},
      {4, 0, QStringLiteral("$ACCONTI.DESCRIZIONESPESE")},
      {4, 1, QStringLiteral("$ACCONTI.IMPORTOSPESE")},
      {5, 0, QStringLiteral("Totale")},
      {5, 1, QStringLiteral("#FATTURE.TOTALEDOCUMENTO")},
      {6, 0, QStringLiteral("IVA #FATTURE.ALIQUOTAIVA")},
      {6, 1, QStringLiteral("#RIEPILOGOIVA.IMPONIBILE1")},
      {6, 2, QStringLiteral("#RIEPILOGOIVA.IMPONIBILE3")},
      {6, 3, QStringLiteral("#FATTURE.TIPOFATTURA")},
      {7, 0, QStringLiteral("&LOGO")},
      {8, 0, QStringLiteral("$DETTAGLI.DESCRIZIONE")},
      {9, 0, QStringLiteral("fine")},
      {9, 1, QStringLiteral("=SUM($B$3:$B$5)")},
  });
  QString e;
  ASSERT_TRUE(compila(d, m, &e)) << e.toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(uscita(), &e)) << e.toStdString();
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Parcella n. 7 del 14/05/2020"));
  // A company's town is its registered office's; an empty value keeps its place, a word naming nothing goes.
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("Milano"));
  // Two spaces remain around the empty NOME, but one around the unknown field, whose word goes
  // together with a space.
  EXPECT_EQ(c.testo(1, 1), QStringLiteral("prima  dopo"));
  EXPECT_EQ(c.testo(1, 2), QStringLiteral("prima dopo"));
  // Two fields written without a space between them are read as one word that names nothing, so
  // the cell ends up empty.
  EXPECT_TRUE(c.valore(1, 3).isNull());
  // The hyphen in the placeholder reaches the COGNOME_RAGSOC column, and the punctuation around it
  // stays.
  EXPECT_EQ(c.testo(1, 4), QStringLiteral("(Rossi S.r.l.),"));
  // Three fees on three rows, with the template cell's style; the two-line text gets a taller row.
  const QStringList onorari{QStringLiteral("Rilievo"), QStringLiteral("Progetto\r\nesecutivo"), QStringLiteral("Direzione lavori")};
  const QList<double> importi{1000, 500, 250};
  for (int i = 0; i < 3; ++i) {
    // Carriage returns are dropped on both sides, so either form of line ending passes; the line
    // feed between the two lines must still be there.
    EXPECT_EQ(c.testo(2 + i, 0).remove(QLatin1Char('\r')), QString(onorari[i]).remove(QLatin1Char('\r'))) << i;
    EXPECT_EQ(c.valore(2 + i, 1).typeId(), QMetaType::Double) << i;
    EXPECT_DOUBLE_EQ(c.valore(2 + i, 1).toDouble(), importi[i]) << i;
    EXPECT_TRUE(c.formato(2 + i, 0).grassetto) << i;
  }
  EXPECT_EQ(c.altezzaRiga(3), 30);
  EXPECT_EQ(c.altezzaRiga(2), 15);
  // The three fees take rows 2 to 4, so the expense block moves from template row 3 to row 5 and
  // the advances from 4 to 6.
  EXPECT_EQ(c.testo(5, 0), QStringLiteral("Bolli"));
  EXPECT_DOUBLE_EQ(c.valore(5, 1).toDouble(), 80);
  // Of the two advances only the one that deducted expenses stays in the list.
  EXPECT_EQ(c.testo(6, 0), QStringLiteral("- Acconto, parcella n. 3 del 10/01/2020 (spesa)"));
  // The advance's 40 of expenses appears with a minus sign, being a deduction. The second advance
  // has none and leaves no row.
  EXPECT_DOUBLE_EQ(c.valore(6, 1).toDouble(), -40);
  // The template rows below moved down by two and were filled.
  EXPECT_EQ(c.testo(7, 0), QStringLiteral("Totale"));
  EXPECT_DOUBLE_EQ(c.valore(7, 1).toDouble(), 2222.5);
  // The rate brings its own "del" and percent sign: the template says just "IVA" before the field.
  EXPECT_EQ(c.testo(8, 0), QStringLiteral("IVA del 22%"));
  EXPECT_DOUBLE_EQ(c.valore(8, 1).toDouble(), 1000);
  EXPECT_TRUE(c.valore(8, 2).isNull());  // there is no third VAT row
  EXPECT_TRUE(c.valore(8, 3).isNull());
  EXPECT_TRUE(c.valore(9, 0).isNull());
  // "$DETTAGLI" after the filtered blocks covers every line.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(c.testo(10 + i, 0).isEmpty()) << i;
  // The stamp line has order 998 and comes last of the five, on row 14.
  EXPECT_EQ(c.testo(14, 0), QStringLiteral("Marca da bollo"));
  // Template row 9 moves by 2 for the fees and by 4 for the five detail lines, ending at 15, which
  // must also be the last row of the sheet.
  EXPECT_EQ(c.testo(15, 0), QStringLiteral("fine"));
  EXPECT_TRUE(c.formula(15, 1));
  EXPECT_EQ(c.ultimaRiga(), 15);
  // The logo floats from its cell to eight rows and five columns further.
  EXPECT_EQ(c.numeroImmagini(), 1);
  // The picture's position is read from the raw drawing inside the package, unpacked into a folder
  // of its own. The logo cell moved from row 7 to row 9, so the anchor runs from row 9 to 17 and
  // from column 0 to 5.
  QTemporaryDir estratto;
  ASSERT_TRUE(compressione::EstraiZip(uscita(), estratto.path(), &e)) << e.toStdString();
  QFile disegno(estratto.filePath(QStringLiteral("xl/drawings/drawing1.xml")));
  ASSERT_TRUE(disegno.open(QIODevice::ReadOnly));
  const QByteArray x = disegno.readAll();
  EXPECT_TRUE(x.contains("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>9</xdr:row>")) << x.constData();
  EXPECT_TRUE(x.contains("<xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>17</xdr:row>")) << x.constData();
}

// The table form lists both advances, one with expenses and one without, where the plain block of
// the previous test drops the second. The net fees sit one template row lower and show how far the
// block pushed them.
TEST_P(ParcellaXLS, AccontiInTabellaESenzaAcconti) {
  const qint64 d = documentoEsempio();
  const QString m = modello({{2, 0, QStringLiteral("$ACCONTITABELLA.DESCRIZIONEONORARI")},
                             {2, 1, QStringLiteral("$ACCONTITABELLA.IMPORTOSPESE")},
                             {3, 0, QStringLiteral("#FATTURE.PRESTAZIONINETTO")}},
                            false);
  QString e;
  ASSERT_TRUE(compila(d, m, &e)) << e.toStdString();
  {
    // The inner block ends this reader before the second compila writes to the same path.
    sheet::CartellaXlsx c;
    ASSERT_TRUE(c.apri(uscita(), &e));
    // In table form an advance without expenses keeps its row with an empty amount.
    EXPECT_EQ(c.testo(2, 0), QStringLiteral("A detrarre acconto, parcella n. 3 del 10/01/2020"));
    EXPECT_DOUBLE_EQ(c.valore(2, 1).toDouble(), -40);
    EXPECT_EQ(c.testo(3, 0), QStringLiteral("A detrarre acconto, parcella n. 5 del 01/03/2020"));
    EXPECT_TRUE(c.valore(3, 1).isNull());
    // Net fees 1.750,00 less the advances' fees (300 and 200).
    EXPECT_DOUBLE_EQ(c.valore(4, 0).toDouble(), 1250);
  }
  // Without advances the block leaves its cell empty and adds no row.
  imposta(d, {{"FATTUREACCONTO", QString()}});
  ASSERT_TRUE(compila(d, m, &e)) << e.toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(uscita(), &e));
  EXPECT_TRUE(c.valore(2, 0).isNull());
  // With no advances the row stays at 3 and the full fees remain: 1000 + 500 + 250, the expense
  // and the stamp left out.
  EXPECT_DOUBLE_EQ(c.valore(3, 0).toDouble(), 1750);
  EXPECT_EQ(c.ultimaRiga(), 3);
}

// No call in this test succeeds, so a file found at uscita could come from nothing but a failed
// attempt.
TEST_P(ParcellaXLS, ModelloMancanteOLogoIllegibileNonScrivonoNulla) {
  const qint64 d = documentoEsempio();
  QString e;
  EXPECT_FALSE(compila(d, file.filePath(QStringLiteral("manca.xlsx")), &e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Il modello di stampa "))) << e.toStdString();
  EXPECT_FALSE(QFile::exists(uscita()));
  logo(QByteArray("questa non è un'immagine"));
  // The template also has an ordinary field that could be filled, so the check covers a
  // half-finished sheet too: a bad logo must stop the output as a whole.
  EXPECT_FALSE(compila(d, modello({{0, 0, QStringLiteral("&LOGO")}, {1, 0, QStringLiteral("#FATTURE.NUMDOCUMENTO")}}), &e));
  EXPECT_EQ(e, QStringLiteral("Il logo dello studio (Dati dello studio) non è un'immagine leggibile."));
  EXPECT_FALSE(QFile::exists(uscita()));
}

TEST_P(ParcellaXLS, FileDelleVariabiliValidoControLoSchema) {
  const QString xml = file.filePath(QStringLiteral("variabili.xml"));
  QString e;
  ASSERT_TRUE(ScriviFileVariabiliXML(sistemaSessione(), xml, &e)) << e.toStdString();
  const QString xsd = file.filePath(QStringLiteral("variabili.xsd"));
  QFile f(xsd);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The schema fixes the order of the tables as well as their presence, since xs:sequence accepts
  // no other order, and asks for at least one CAMPI with a single NOME in each.
  f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="Tabella">
    <xs:sequence><xs:element name="CAMPI" minOccurs="1" maxOccurs="unbounded">
      <xs:complexType><xs:sequence><xs:element name="NOME" type="xs:string"/></xs:sequence></xs:complexType>
    </xs:element></xs:sequence>
  </xs:complexType>
  <xs:element name="Variabili"><xs:complexType><xs:sequence>
    <xs:element name="SOFTWARE" type="xs:string" fixed="VAZU Studio Tecnico"/>
    <xs:element name="TABELLE"><xs:complexType><xs:sequence>
      <xs:element name="SOGGETTI" type="Tabella"/><xs:element name="INTESTAZIONE" type="Tabella"/>
      <xs:element name="FATTURE" type="Tabella"/><xs:element name="RIEPILOGOIVA" type="Tabella"/>
      <xs:element name="DETTAGLI" type="Tabella"/><xs:element name="SPESEESENTI" type="Tabella"/>
      <xs:element name="ONORARI" type="Tabella"/><xs:element name="SPESE" type="Tabella"/>
      <xs:element name="ACCONTI" type="Tabella"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)");
  // Closing flushes the buffered text; the schema loaded next could otherwise read an incomplete
  // file.
  f.close();
  xml::Schema s;
  ASSERT_TRUE(s.carica(xsd, &e)) << e.toStdString();
  QList<xml::ErroreXml> errori;
  EXPECT_TRUE(s.validaFile(xml, &errori));
  xml::Documento doc;
  ASSERT_TRUE(doc.caricaFile(xml, &e));
  // Collects the field names listed under one table, in file order, which the sorting check below
  // depends on.
  auto nomi = [&](const char* tabella) {
    QStringList l;
    for (const xml::Nodo& n : doc.radice().trovaTutti(QStringLiteral("TABELLE/%1/CAMPI/NOME").arg(QString::fromLatin1(tabella)))) l << n.testo();
    return l;
  };
  const QStringList fatture = nomi("FATTURE");
  // Names carry the mark a template puts before them: "#" for tables read as single values, "$"
  // for those that repeat rows.
  EXPECT_TRUE(fatture.contains(QStringLiteral("#IMPONIBILE-IVA")));
  EXPECT_TRUE(fatture.contains(QStringLiteral("#TIPOFATTURA")));
  QStringList ordinati = fatture;
  ordinati.sort();
  EXPECT_EQ(fatture, ordinati);
  const QStringList riepilogo = nomi("RIEPILOGOIVA");
  // VAT summary fields are offered with a row number, 1 and 5 among them, and never bare, because
  // a template cell has to say which summary row it means.
  EXPECT_TRUE(riepilogo.contains(QStringLiteral("#IMPONIBILE1")) && riepilogo.contains(QStringLiteral("#IMPONIBILE5")));
  EXPECT_FALSE(riepilogo.contains(QStringLiteral("#IMPONIBILE")));
  // SPESEALL belongs to the block of all lines and must not be offered for the filtered fees.
  EXPECT_TRUE(nomi("DETTAGLI").contains(QStringLiteral("$SPESEALL")));
  EXPECT_FALSE(nomi("ONORARI").contains(QStringLiteral("$SPESEALL")));
  // Just the two stems are listed. The templates above use them with a suffix, as in
  // DESCRIZIONESPESE and IMPORTOSPESE.
  EXPECT_EQ(nomi("ACCONTI"), (QStringList{QStringLiteral("$DESCRIZIONE"), QStringLiteral("$IMPORTO")}));
  EXPECT_TRUE(nomi("INTESTAZIONE").contains(QStringLiteral("#IBANSPAZIATO")));
}

QUORLEN_SU_OGNI_MOTORE(ParcellaXLS);

}  // namespace
