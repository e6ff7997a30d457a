// The fee-note renderer: figures of a document through a model built here, the
// page geometry of a long document, the RTF, the variables and the grids' rules.
#include "ProvaStampa.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "printing/DatiDocumento.h"
#include "printing/RenderParcella.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>

using namespace printing;

namespace {

// Prints fee notes from rows in a test archive and checks what comes out, then checks variable
// substitution and pension-fund shares on data held in memory. The fixture tests insert a document
// and the elements of a print model, then call stampa(), which loads both, renders them and saves
// a PDF. Assertions use two views of the same run: the drawn elements with their positions, and
// the text read back from the file. Rows and elements must be in the archive before stampa() loads
// them. The PDF path is the same for each call, so a later print replaces the earlier file.
const QString T = QStringLiteral("_PROVA");
// Column rows end in CRLF and their cells are split by tabs: order, source field, title, width and
// a last cell left blank. Column 3 has the width "x" on purpose, and column 4 repeats its field
// and title, so a renderer that failed to skip column 3 would show the title twice or move it.
const char* colonneDettagli = "1\tDESCRIZIONE\tDescrizione\t300\t \r\n2\t$DETTAGLI.ONORARI$\tOnorari\t100\t \r\n"
                              "3\tSPESE\tSpese\tx\t \r\n4\tSPESE\tSpese\t100\t \r\n";

class Render : public prova::ArchivioStampa {
 protected:
  // The document of the figures: two fees (one with a 10 % discount), a taxable
  // expense, an art. 15 expense and the stamp duty, with 4 % contribution and 22 % VAT.
  qint64 documentoEsempio() {
    // The stored totals must agree with the rows: 1500 - 150 + 400 + 120 = 1870; 4 % of it is
    // 74.80, giving 1944.80; 22 % VAT is 427.86; adding the exempt 98 + 2 gives 2472.66. Nothing
    // here recalculates them, so a changed row means changing the totals by hand.
    const qint64 d = documento();
    // The id is kept because the discount is written onto this row afterwards.
    const qint64 r1 = riga(d, 1500, "22");
    riga(d, 400, "22");
    riga(d, 120, "22", 0, 1);
    riga(d, 98, "22", 0, 2);
    riga(d, 2, "22", 998, 2);
    // The net fee is 1500 - 150 = 1350. DESCSCONTO is cleared so that the sentence about the 10 %
    // discount has to be composed by the print, not copied from the row.
    sql(QStringLiteral("UPDATE DETTAGLI SET SCONTO = 150, COMPENSONETTO = 1350, DESCSCONTO = NULL, DESCRIZIONE = 'Progetto' WHERE IDUNICO = ?"), {r1});
    // Order 998 is the one given to the 2 euro row above, and is how the stamp duty is found here.
    sql(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = 'Marca da bollo' WHERE ORDINE = 998"));
    imposta(d, {{"SCONTOPERCENTUALE", true}, {"SCONTO", 150}, {"TOTALEDOCUMENTO", 2472.66}, {"TOTALEIVA", 427.86},
                {"IMPONIBILE-IVA", 1944.80}, {"TOTALECASSA", 74.80}, {"ALIQUOTACASSA", 4}, {"IMPONIBILECASSA", 1870},
                {"COMPENSONETTO", 1870}, {"TOTALESPESEIMPONIBILI", 120}, {"TOTALEESCLUSO", 100}, {"NETTOAPAGARE", 2472.66}});
    // Clears any summary rows the document already has, so that exactly one VAT row is left to
    // print.
    sql(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {d});
    sql(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, IMPORTOIVA) VALUES (?, '22', '22%', 1944.80, 427.86)"), {d});
    return d;
  }
  // Fills in what the test grids have in common. A caller's PADRE and COLONNE are kept, while the
  // other keys set here replace the caller's values. TOP, HEIGHT and the page geometry have no
  // default and must come from the caller.
  qint64 griglia(const QString& tabella, QVariantMap campi) {
    campi.insert(QStringLiteral("TIPO"), GrigliaDati);
    // A parent of -1 puts the grid directly on the page; a panel's id puts it inside that panel.
    campi.insert(QStringLiteral("PADRE"), campi.value(QStringLiteral("PADRE"), -1));
    campi.insert(QStringLiteral("LEFT"), 30);
    campi.insert(QStringLiteral("WIDTH"), 560);
    campi.insert(QStringLiteral("TABELLA"), tabella);
    campi.insert(QStringLiteral("FONTNAME"), QStringLiteral("Arial"));
    campi.insert(QStringLiteral("FONTSIZE"), 9);
    campi.insert(QStringLiteral("HEADER"), true);
    campi.insert(QStringLiteral("HEADERHEIGHT"), 20);
    campi.insert(QStringLiteral("COLONNE"), campi.value(QStringLiteral("COLONNE"), QString::fromLatin1(colonneDettagli)));
    return elemento(T, campi);
  }
  // Keeps the rendered document beside the saved file: positions and colours are checked on the
  // first, the readable text on the second.
  struct Stampato {
    report::Documento documento;
    QString pdf;
    int pagine = 0;
  };
  // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function that
  // has a result; after a failed load the run therefore goes on and may add further failures.
  Stampato stampa(qint64 doc, FormatoUscita formato = FormatoUscita::Pdf, const QString& titolo = QStringLiteral("FATTURA")) {
    Stampato s;
    Modello m;
    QString e;
    EXPECT_TRUE(CaricaModello(dati(), T, &m, &e)) << e.toStdString();
    DatiDocumento dd;
    EXPECT_TRUE(dd.carica(dati(), doc, &e)) << e.toStdString();
    dd.titolo = titolo;
    RenderParcella r(m, dd, formato);
    // The page count is read after esegui(), which does the rendering.
    s.documento = r.esegui();
    s.pagine = r.pagine();
    s.pdf = file.filePath(QStringLiteral("stampa.pdf"));
    EXPECT_TRUE(report::salvaPdf(s.documento, s.pdf, &e)) << e.toStdString();
    return s;
  }
  // Pages count from 1, so the default 0 stands for the whole document.
  static QString testo(const QString& pdfFile, int pagina = 0) {
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(pdfFile));
    return pagina > 0 ? t.testoPagina(pagina, pdf::FormaTesto::Semplice) : t.testoDocumento(pdf::FormaTesto::Semplice);
  }
};

TEST_P(Render, CifreDelDocumentoLetteDalPdf) {
  const qint64 d = documentoEsempio();
  griglia(QStringLiteral("DETTAGLI"), {{QStringLiteral("TOP"), 100}, {QStringLiteral("HEIGHT"), 300}, {QStringLiteral("UGUALEPERTUTTE"), true},
                                       {QStringLiteral("STAMPABOLLO"), false}});
  etichetta(T, 450, QStringLiteral("Totale onorari: $FATTURE.TOTONORARIO$"));
  // The total less the stamp duty: 2472.66 - 2 = 2470.66.
  etichetta(T, 470, QStringLiteral("Senza bollo $FATTURE.TOTALESENZABOLLO$"));
  // Colours are stored with red in the low byte, so 255 must come out as QColor(255, 0, 0), not as
  // blue.
  etichetta(T, 490, QStringLiteral("Totale $FATTURE.TOTALEDOCUMENTO$"), {{QStringLiteral("FONTCOLOR"), 255}});
  etichetta(T, 510, QStringLiteral("Ritenuta $FATTURE.TOTALERITACC$"), {{QStringLiteral("TABELLA"), QStringLiteral("TOTALERITACC")}});
  // One known name between unknown and withheld ones: the first becomes the title passed to
  // stampa(), the others must be printed as "#TABLE.FIELD" so that the gap shows on the page.
  etichetta(T, 530, QStringLiteral("$FATTURE.DESCTIPODOC$ $FATTURE.INESISTENTE$ $SOGGETTI.PASSWORD$ $PIANODEICONTI.DESCRIZIONE$"));
  // A manual grid carries its own cell texts: rows end in CRLF and cells are split by tabs, for
  // two columns of 150. It starts at 300, 560, below the data grid that ends at 400, which lets
  // the rule count further down tell the two apart by position.
  elemento(T, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), GrigliaManuale}, {QStringLiteral("LEFT"), 300},
               {QStringLiteral("TOP"), 560}, {QStringLiteral("WIDTH"), 300}, {QStringLiteral("HEIGHT"), 200},
               {QStringLiteral("FONTNAME"), QStringLiteral("Arial")}, {QStringLiteral("FONTSIZE"), 9},
               {QStringLiteral("COLONNE"), QStringLiteral("1\t150\r\n2\t150\t1\r\n")},
               {QStringLiteral("RIGHE"), QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$\t$FATTURE.TOTALEIVA$\r\nRitenuta\t$FATTURE.TOTALERITACC$\r\n"
                                                        "Spese $FATTURE.TOTALESPESE$\tx\r\n$LINEA$\t$LINEA$\r\n$LINEA$\t$LINEA$\r\n")},
               {QStringLiteral("ALLINEAMENTI"), QStringLiteral("S\tA\r\nS\tA\r\n")}});
  const Stampato s = stampa(d);
  ASSERT_EQ(s.pagine, 1);
  const QString t = testo(s.pdf);
  for (const char* atteso : {"Progetto", "1.500,00", "-150,00", "Sconto pari al 10,00% di € 1.500,00", "400,00", "120,00",
                             "98,00", "1.750,00", "Senza bollo 2.470,66", "Totale 2.472,66", "IVA del 22%", "427,86",
                             "FATTURA #FATTURE.INESISTENTE #SOGGETTI.PASSWORD #PIANODEICONTI.DESCRIZIONE", "120,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  // Words before a whole-text amount go; no stamp line, no empty withholding, no row for a zero key.
  EXPECT_FALSE(t.contains(QStringLiteral("Totale onorari")));
  EXPECT_FALSE(t.contains(QStringLiteral("Marca da bollo")));
  EXPECT_FALSE(t.contains(QStringLiteral("Ritenuta")));
  // This is a substring match, so adding an amount such as 12,00 to the document would trip it
  // too.
  EXPECT_FALSE(t.contains(QStringLiteral("2,00")));
  // The column with a width that is no number is skipped and does not shift the next one.
  int titoli = 0;
  for (const report::Pagina& p : s.documento.pagine)
    for (const report::Elemento& el : p.elementi)
      if (const auto* x = std::get_if<report::Testo>(&el)) {
        // The whole text must match, which leaves out longer texts that merely start with the
        // word.
        if (x->testo == QLatin1String("Spese")) {
          ++titoli;
          // Left edge 30, plus 300 + 100 for the two columns before it, plus 50 for half of its
          // own 100: the title is anchored at its column's centre. Room given to the skipped
          // column would move it right.
          EXPECT_NEAR(x->punto.x(), PixelInMm(30 + 400 + 50) + 1 - 1, 1.0);
        }
        if (x->testo.startsWith(QLatin1String("Totale 2.472,66"))) {
          EXPECT_EQ(x->carattere.colore, QColor(255, 0, 0));
        }
      }
  EXPECT_EQ(titoli, 1);
  // Two "$LINEA$" rows in a row draw one rule per column.
  int regole = 0;
  // Counts horizontal lines, whose two ends share the same y, starting inside the manual grid's
  // area. Two columns give 2; drawing both rule rows would give 4.
  for (const report::Elemento& el : s.documento.pagine.first().elementi)
    if (const auto* l = std::get_if<report::Linea>(&el))
      if (std::abs(l->da.y() - l->a.y()) < 1e-6 && l->da.x() > PixelInMm(300) && l->da.y() > PixelInMm(560)) ++regole;
  EXPECT_EQ(regole, 2);
  // Red in the model is red on the page.
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(s.pdf));
  const QImage img = letto.immaginePagina(1, 72);
  int rossi = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // The limits are loose because smoothing blends the edges of the letters with the paper, and
      // the count asks for a handful of pixels since the exact number depends on how the font is
      // drawn.
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++rossi;
    }
  EXPECT_GT(rossi, 10);
}

TEST_P(Render, TrePagineConLaGeometriaDiOgnuna) {
  const qint64 d = documento();
  // 75 rows are enough to need a third page with the heights below, and not a fourth. The number
  // is padded to two digits, so each description starts with "Riga" and has the same length.
  for (int i = 1; i <= 75; ++i) {
    const qint64 r = riga(d, 10, "22");
    sql(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {QStringLiteral("Riga %1").arg(i, 2, 10, QLatin1Char('0')), r});
  }
  // With UGUALEPERTUTTE false the first, middle and last pages take their own top and height,
  // while TOP and HEIGHT serve a document of one page. The tops 300, 100, 150 and 200 all differ,
  // so a page using the wrong set is caught. No grid goes below 850, which leaves the labels at
  // 860 and 880 clear.
  griglia(QStringLiteral("DETTAGLI"), {{QStringLiteral("TOP"), 200}, {QStringLiteral("HEIGHT"), 650}, {QStringLiteral("UGUALEPERTUTTE"), false},
                                       {QStringLiteral("TOPFIRST"), 300}, {QStringLiteral("HEIGHTFIRST"), 550},
                                       {QStringLiteral("TOPOTHERS"), 100}, {QStringLiteral("HEIGHTOTHERS"), 750},
                                       {QStringLiteral("TOPLAST"), 150}, {QStringLiteral("HEIGHTLAST"), 600}});
  etichetta(T, 880, QStringLiteral("$FATTURE.NUMPAGINA$"));
  etichetta(T, 860, QStringLiteral("Fine documento"), {{QStringLiteral("ULTIMAPAGINA"), true}});
  const Stampato s = stampa(d);
  ASSERT_EQ(s.pagine, 3);
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(s.pdf));
  ASSERT_EQ(t.numeroPagine(), 3);
  // PDF baselines are measured from the bottom of the page, so the height is needed to turn them
  // into distances from the top.
  const double altezza = t.dimensionePagina(1).height();
  QVector<double> primaRiga;
  for (int p = 1; p <= 3; ++p) {
    EXPECT_TRUE(t.testoPagina(p, pdf::FormaTesto::Semplice).contains(QStringLiteral("Pagina %1 di 3").arg(p))) << p;
    EXPECT_EQ(t.testoPagina(p, pdf::FormaTesto::Semplice).contains(QStringLiteral("Fine documento")), p == 3) << p;
    // -1 means no row found yet; after that the smallest distance from the top wins, because
    // fragments need not arrive in reading order.
    double y = -1;
    for (const pdf::Frammento& f : t.frammenti(p))
      if (f.testo.startsWith(QLatin1String("Riga")) && (y < 0 || (altezza - f.baseline) < y)) y = altezza - f.baseline;
    // Points to millimetres, 72 points being 25.4 mm, to compare with PixelInMm().
    primaRiga << y * 25.4 / 72;
  }
  // Rows start 10 units (11 after a break) below the header band of each page's geometry.
  EXPECT_NEAR(primaRiga[0], PixelInMm(300 + 20 + 10), 1.5);
  EXPECT_NEAR(primaRiga[1], PixelInMm(100 + 20 + 11), 1.5);
  EXPECT_NEAR(primaRiga[2], PixelInMm(150 + 20 + 11), 1.5);
  EXPECT_EQ(testo(s.pdf).count(QStringLiteral("Fine documento")), 1);

  // The same model on a document of one page uses TOP.
  const qint64 breve = documento();
  // riga() runs while the arguments are being built, so the row exists before the UPDATE looks for
  // its id.
  sql(QStringLiteral("UPDATE DETTAGLI SET DESCRIZIONE = 'Riga 01' WHERE IDUNICO = ?"), {riga(breve, 10, "22")});
  // Overwrites the PDF of the long document; whatever is needed from that file has to be read
  // before this line.
  const Stampato uno = stampa(breve);
  ASSERT_EQ(uno.pagine, 1);
  pdf::TestoPdf t1;
  ASSERT_TRUE(t1.apri(uno.pdf));
  for (const pdf::Frammento& f : t1.frammenti(1))
    if (f.testo.startsWith(QLatin1String("Riga"))) {
      // 200 + 20 + 10 = 230 units, from TOP and not from TOPFIRST, which would give 330.
      EXPECT_NEAR((altezza - f.baseline) * 25.4 / 72, PixelInMm(200 + 20 + 10), 1.5);
    }
  EXPECT_TRUE(testo(uno.pdf).contains(QStringLiteral("Pagina 1 di 1")));

  // The RTF of the long document, with a font of the model that Word output replaces.
  sql(QStringLiteral("UPDATE _PROVA SET FONTNAME = 'Times New Roman'"));
  // The model is loaded again because the font change was made in its table, after the earlier
  // load.
  Modello m;
  ASSERT_TRUE(CaricaModello(dati(), T, &m));
  DatiDocumento dd;
  ASSERT_TRUE(dd.carica(dati(), d));
  RenderParcella rtf(m, dd, FormatoUscita::Rtf);
  const QByteArray r = report::testoRtf(rtf.esegui());
  EXPECT_EQ(rtf.pagine(), 3);
  // Matches one entry of the RTF font table, such as {\f0\fswiss\fcharset0 Arial;}, and captures
  // the family name.
  const QRegularExpression font(QStringLiteral("\\{\\\\f\\d+\\\\fswiss\\\\fcharset0 ([^;]*);\\}"));
  QStringList famiglie;
  for (auto it = font.globalMatch(QString::fromLatin1(r)); it.hasNext();) famiglie << it.next().captured(1);
  famiglie.removeDuplicates();
  // Comparing the whole list also fails when no entry matched, which a search for the unwanted
  // font would miss.
  EXPECT_EQ(famiglie, QStringList{QStringLiteral("Arial")});
}

// Guards the choice of the last page when the grid that overflows is not at page level. The label
// for the last page lies at 100, just under the page-level grid that ends at 80, yet it must wait
// for page 2 because the document's rows continue there.
TEST_P(Render, UltimaPaginaDopoUnSaltoQuandoLeRigheScendonoSottoLaGriglia) {
  const qint64 d = documento();
  for (int i = 1; i <= 30; ++i) riga(d, 10, "22");
  // The lines' grid sits in a panel; the only page-level grid ends high on the page.
  const qint64 pannello = elemento(T, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Pannello}, {QStringLiteral("LEFT"), 0},
                                       {QStringLiteral("TOP"), 0}, {QStringLiteral("WIDTH"), 641}, {QStringLiteral("HEIGHT"), 900},
                                       {QStringLiteral("TRASPARENTE"), true}});
  griglia(QStringLiteral("DETTAGLI"), {{QStringLiteral("PADRE"), pannello}, {QStringLiteral("TOP"), 100}, {QStringLiteral("HEIGHT"), 780},
                                       {QStringLiteral("UGUALEPERTUTTE"), true}});
  // Passes its own COLONNE, since the default columns name fields of the document's rows.
  griglia(QStringLiteral("RIEPILOGOIVA"), {{QStringLiteral("TOP"), 20}, {QStringLiteral("HEIGHT"), 60}, {QStringLiteral("UGUALEPERTUTTE"), true},
                                           {QStringLiteral("COLONNE"), QStringLiteral("1\tDESCRIZIONE\tAliquota\t200\t \r\n")}});
  etichetta(T, 100, QStringLiteral("Riepilogo finale"), {{QStringLiteral("ULTIMAPAGINA"), true}});
  const Stampato s = stampa(d);
  ASSERT_EQ(s.pagine, 2);
  EXPECT_FALSE(testo(s.pdf, 1).contains(QStringLiteral("Riepilogo finale")));
  EXPECT_EQ(testo(s.pdf, 2).count(QStringLiteral("Riepilogo finale")), 1);
}

// The TEST_P cases above take a parameter and need an instantiation to run. The plain TEST cases
// below work in memory and need no archive.
QUORLEN_SU_OGNI_MOTORE(Render);

TEST(Variabili, IbanSpaziatoInSeiGruppi) {
  // The groups are 2, 2, 1, 5, 5 and 12 characters long, joined by two spaces.
  EXPECT_EQ(IbanSpaziato(QStringLiteral("IT60X0542811101000000123456")), QStringLiteral("IT  60  X  05428  11101  000000123456"));
  // A short code stops at its last group, even a partial one, with no trailing spaces; an empty
  // one stays empty.
  EXPECT_EQ(IbanSpaziato(QStringLiteral("IT60X05")), QStringLiteral("IT  60  X  05"));
  EXPECT_EQ(IbanSpaziato(QString()), QString());
}

// Captions and cells against a document held in memory, table of cases.
TEST(Variabili, RisoluzioneInUnaPassata) {
  DatiDocumento d;
  d.titolo = QStringLiteral("PREVENTIVO");
  d.fatture.esiste = true;
  // The field definition decides the format: '#' with 2 decimals turns 50.0 into "50,00".
  d.fatture.campi.insert(QStringLiteral("TOTALECASSA"), {QStringLiteral("TOTALECASSA"), QLatin1Char('#'), 2});
  d.fatture.campi.insert(QStringLiteral("OGGETTO"), {QStringLiteral("OGGETTO"), QLatin1Char('M'), 0});
  // OGGETTO itself contains a variable. Its text must come out untouched, which proves that
  // substituted values are not scanned again. COMPENSONETTO is 0, and the CALCOLOCASSA cases
  // expect an empty text although a contribution of 50 is present.
  d.fatture.righe = {{{QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Preventivo")},
                      {QStringLiteral("TOTALECASSA"), 50.0},
                      {QStringLiteral("COMPENSONETTO"), 0.0},
                      {QStringLiteral("ALIQUOTACASSA"), 4.0},
                      {QStringLiteral("OGGETTO"), QStringLiteral("Costo $FATTURE.TOTALECASSA$")}}};
  d.soggetti.esiste = true;
  // PASSWORD has a value here on purpose: the case below must still get "#SOGGETTI.PASSWORD", so
  // the name is withheld even when the column exists. The empty street number must leave "Via
  // Roma" without a separator after it.
  d.soggetti.righe = {{{QStringLiteral("NATURA"), QStringLiteral("SOCIETA")},
                       {QStringLiteral("ISEDELEG"), QStringLiteral("Via Roma")},
                       {QStringLiteral("NCIVICOSEDELEG"), QString()},
                       {QStringLiteral("PASSWORD"), QStringLiteral("segreta")}}};
  struct Caso {
    const char* testo;
    const char* atteso;
  };
  // An unresolved name loses its closing dollar and gains a "#" in front, with or without a dot in
  // it, while a single "$" with no partner stays as typed.
  for (const Caso& c : {Caso{"$FATTURE.CALCOLOCASSA$", ""}, Caso{"x $FATTURE.NUMDOCUMENTOCOMPOSTO$", "x #FATTURE.NUMDOCUMENTOCOMPOSTO"},
                        Caso{"$SOGGETTI.INDIRIZZO-VIA$", "Via Roma"}, Caso{"$SOGGETTI.PASSWORD$", "#SOGGETTI.PASSWORD"},
                        Caso{"$FATTURE.OGGETTO$ e $FATTURE.TOTALECASSA$", "Costo $FATTURE.TOTALECASSA$ e 50,00"},
                        Caso{"$FATTURE.X$ solo un $", "#FATTURE.X solo un $"}, Caso{"$NOPUNTO$", "#NOPUNTO"},
                        Caso{"$FATTURE.DESCTIPONUMDOC$", "PREVENTIVO"}})
    EXPECT_EQ(d.risolviVariabili(QString::fromUtf8(c.testo), 1), QString::fromUtf8(c.atteso)) << c.testo;
  // In grid cells an unresolved name is shown without its table: "#X", where a caption gives
  // "#FATTURE.X".
  for (const Caso& c : {Caso{"$FATTURE.X$", "#X"}, Caso{"Aliquota $FATTURE.ALIQUOTAIVA$", "Aliquota #ALIQUOTAIVA"},
                        Caso{"a $FATTURE.TOTALECASSA$", "a 50,00"}, Caso{"$FATTURE.CALCOLOCASSA$", ""}})
    EXPECT_EQ(d.risolviVariabiliGriglia(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso)) << c.testo;
}

TEST(CassaPrevidenza, QuoteDelloStudioAssociato) {
  // Builds a document with a contribution of 100.01 at 4 % and one parameters row, then returns
  // the computed fund rows.
  auto dati = [](bool associato, double aliquotaCassa, std::initializer_list<std::tuple<double, double, const char*>> casse) {
    DatiDocumento d;
    d.fatture.esiste = true;
    d.fatture.campi.insert(QStringLiteral("TOTALECASSA"), {QStringLiteral("TOTALECASSA"), QLatin1Char('#'), 2});
    d.fatture.righe = {{{QStringLiteral("TOTALECASSA"), 100.01}, {QStringLiteral("ALIQUOTACASSA"), 4.0}}};
    QVariantMap p{{QStringLiteral("ASSOCIATO"), associato}, {QStringLiteral("ALIQUOTACASSA"), aliquotaCassa},
                  {QStringLiteral("TIPOCASSA"), QStringLiteral("TC03")}};
    int n = 0;
    // Funds are numbered from 1 in the key names, as in CASSA1_QUOTA; an empty list leaves those
    // keys out altogether.
    for (const auto& [aliquota, quota, tipo] : casse) {
      ++n;
      p.insert(QStringLiteral("CASSA%1_ALIQUOTA").arg(n), aliquota);
      p.insert(QStringLiteral("CASSA%1_QUOTA").arg(n), quota);
      p.insert(QStringLiteral("CASSA%1_TIPO").arg(n), QString::fromLatin1(tipo));
    }
    d.parametri.righe = {p};
    return TabellaCassaPrevidenza(d);
  };
  auto importi = [](const QVector<QVariantMap>& r) {
    QStringList l;
    // QString::number() writes a decimal point whatever the locale, hence "60.01" here and "60,01"
    // on a printed page.
    for (const QVariantMap& m : r) l << QString::number(m.value(QStringLiteral("IMPORTO")).toDouble(), 'f', 2) + QLatin1Char(' ') + m.value(QStringLiteral("DESCCOMPOSTA")).toString();
    return l;
  };
  // 100,01 × 4/100 × 60/4 = 60,006 → 60,01; × 40 → 40,004 → 40,00; the sum is 100,01: nothing to correct.
  EXPECT_EQ(importi(dati(true, 4, {{4, 60, "TC03"}, {4, 40, "TC04"}})),
            (QStringList{QStringLiteral("60.01 Contributo del 4% (quota parte) per la Cassa previdenza Geometri"),
                         QStringLiteral("40.00 Contributo del 4% (quota parte) per la Cassa previdenza Ingegneri e Architetti")}));
  // Three equal shares of 100,01: 33,34 each is 100,02; the last row takes the cent back.
  EXPECT_EQ(importi(dati(true, 4, {{4, 100.0 / 3, "TC03"}, {4, 100.0 / 3, "TC03"}, {4, 100.0 / 3, "TC03"}})).join(QLatin1Char('|')).left(17),
            QStringLiteral("33.34 Contributo "));
  const QVector<QVariantMap> tre = dati(true, 4, {{4, 100.0 / 3, "TC03"}, {4, 100.0 / 3, "TC03"}, {4, 100.0 / 3, "TC03"}});
  ASSERT_EQ(tre.size(), 3);
  // The tolerance is far below a cent, so an uncorrected 100.02 fails; with two rows at 33.34 the
  // last has to be 33.33.
  EXPECT_NEAR(tre[0].value(QStringLiteral("IMPORTO")).toDouble() + tre[1].value(QStringLiteral("IMPORTO")).toDouble() +
                  tre[2].value(QStringLiteral("IMPORTO")).toDouble(), 100.01, 1e-9);
  // With no funds listed the full amount stays on one row with the general caption.
  EXPECT_EQ(importi(dati(true, 4, {})), QStringList{QStringLiteral("100.01 Cassa previdenza")});
  // The overall rate is the divisor in the share calculation, so 0 must lead to the same single
  // row, even with a fund listed.
  EXPECT_EQ(importi(dati(true, 0, {{4, 60, "TC03"}})), QStringList{QStringLiteral("100.01 Cassa previdenza")});
  // Outside an associated studio the 60 % share is ignored and the row carries the full 100.01.
  EXPECT_EQ(importi(dati(false, 4, {{4, 60, "TC03"}})),
            QStringList{QStringLiteral("100.01 Contributo del 4% (quota parte) per la Cassa previdenza Geometri")});
}

}  // namespace
