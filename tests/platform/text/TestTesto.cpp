// The program's text documents: RTF read and written by us, ROVIV files byte by
// byte, the formats chosen by file name, plain text encodings, PDF pages.

#include "platform/pdf/TestoPdf.h"
#include "platform/text/Formats.h"
#include "platform/text/Roviv.h"
#include "platform/text/Rtf.h"
#include "platform/text/TextDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace text;

namespace {

// Four bytes, lowest first, whatever the byte order of the machine: 700 is 0x2BC and becomes BC 02
// 00 00. The ROVIV samples below are built from these.
QByteArray intLE(qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}

// One page record takes 27 bytes: a kind byte, six integers and two zero bytes. Height comes
// before width here, while PageSetup lists width, height, left, top, right, bottom, so take care
// when matching a record with an expected page.
QByteArray record(quint8 kind, qint32 l, qint32 t, qint32 r, qint32 b, qint32 h, qint32 w) {
  return QByteArray(1, char(kind)) + intLE(l) + intLE(t) + intLE(r) + intLE(b) + intLE(h) + intLE(w) + QByteArray(2, '\0');
}

// A document with everything the files must keep: colours, a bordered table, a
// picture, a page break and page numbers in header and footer.
void riempi(TextDocument& d) {
  // Whatever is added here needs its counterpart in verifica, which the RTF and ROVIV round trips
  // run on the result. The PDF test uses the same document and relies on its two pages and its
  // header text.
  QTextCursor c(&d.body());
  QTextCharFormat rosso;
  rosso.setForeground(QColor(255, 0, 0));
  rosso.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("Spett. "));
  c.insertText(QStringLiteral("ROSSI Mario è qui"), rosso);
  QTextTable* t = d.insertTable(c, 2, 2, 51);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k) {
      t->cellAt(r, k).firstCursorPosition().insertText(QStringLiteral("c%1%2").arg(r).arg(k));
      // The format obtained from a cell is a copy, so the borders take effect only once it is set
      // back on the cell.
      QTextTableCellFormat f = t->cellAt(r, k).format().toTableCellFormat();
      setCellBorders(f, 15, 15, 15, 15);
      t->cellAt(r, k).setFormat(f);
    }
  setColumnWidth(*t, 0, 2835);
  // The end of the document lies after the table, so the picture and the page break land in the
  // body text and not in a cell.
  c.movePosition(QTextCursor::End);
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(QColor(0, 128, 255));
  // The picture is 8 by 4 pixels but is placed at 16 by 8, so a reader that fell back on the
  // image's own size would be noticed.
  TextDocument::insertImage(c, img, 16, 8);
  insertPageBreak(c);
  c.insertText(QStringLiteral("Seconda pagina"));
  d.headerEnabled = d.footerEnabled = true;
  QTextCursor h(&d.header());
  h.insertText(QStringLiteral("Pagina "));
  TextDocument::insertPageNumber(h);
  h.insertText(QStringLiteral(" di "));
  TextDocument::insertPageCount(h);
  QTextCursor f(&d.footer());
  f.insertText(QStringLiteral("piede"));
  // All six values differ, so two margins or the two paper sizes exchanged on the way through a
  // file cannot pass.
  d.page = PageSetup{11906, 16837, 1000, 1100, 1200, 1300};
}

// The ASSERT in here leaves only this function, not the test that called it. It comes before the
// table pointer is used.
void verifica(const TextDocument& d) {
  EXPECT_TRUE(d.body().toPlainText().contains(QStringLiteral("ROSSI Mario è qui")));
  EXPECT_EQ(d.page, (PageSetup{11906, 16837, 1000, 1100, 1200, 1300}));
  bool rosso = false, immagine = false, interruzione = false;
  QTextTable* tabella = nullptr;
  for (QTextBlock b = d.body().begin(); b.isValid(); b = b.next()) {
    // Each block that starts with a page break overwrites the result, so the last such block has
    // to be the one reading "Seconda pagina"; a stray break after it would turn the flag off
    // again.
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) interruzione = b.text() == QStringLiteral("Seconda pagina");
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (it.fragment().text().contains(QStringLiteral("ROSSI")))
        rosso = f.foreground().color() == QColor(255, 0, 0) && f.fontWeight() == QFont::Bold;
      // Sizes go through the file's own units, so the width of 16 is accepted with less than one
      // pixel of difference either way.
      if (f.isImageFormat()) immagine = f.toImageFormat().width() > 15 && f.toImageFormat().width() < 17;
    }
    // currentTable is null for a block outside a table, so the first table met is kept and the
    // later blocks don't replace it.
    if (!tabella) tabella = qobject_cast<QTextTable*>(QTextCursor(b).currentTable());
  }
  EXPECT_TRUE(rosso);
  EXPECT_TRUE(immagine);
  EXPECT_TRUE(interruzione);
  ASSERT_NE(tabella, nullptr);
  EXPECT_EQ(tabella->rows(), 2);
  EXPECT_EQ(tabella->columns(), 2);
  EXPECT_EQ(tabella->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("c11"));
  int b[4];
  cellBorders(tabella->cellAt(1, 0).format().toTableCellFormat(), b);
  EXPECT_EQ(b[0], 15);
  EXPECT_EQ(b[3], 15);
  EXPECT_EQ(columnWidths(*tabella).value(0), 2835);
  EXPECT_TRUE(d.headerEnabled);
  // Filling in 7 and 9 shows that the page number and the page count came back as fields; had they
  // been saved as fixed text, these numbers could not appear.
  EXPECT_EQ(TextDocument::withPageNumber(d.header(), 7, 9)->toPlainText(), QStringLiteral("Pagina 7 di 9"));
  EXPECT_EQ(d.footer().toPlainText(), QStringLiteral("piede"));
}

}  // namespace

TEST(FormatiTesto, IlFormatoDaLeUltimeTreLettereDelNome) {
  // Letter case is ignored, and html and htm lead to the same format. A name with no extension, or
  // with one that isn't known such as odt, falls back to Native instead of failing.
  EXPECT_EQ(formatForFileName(QStringLiteral("/a/lettera.HtMl")), Format::Html);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.htm")), Format::Html);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.rtf")), Format::Rtf);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.Txt")), Format::PlainText);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.doc")), Format::Word);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.PDF")), Format::Pdf);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.ROVIV")), Format::Native);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera")), Format::Native);
  EXPECT_EQ(formatForFileName(QStringLiteral("lettera.odt")), Format::Native);
}

TEST(FormatiTesto, UnRovivScrittoIniziaConLIntestazioneEsatta) {
  TextDocument d;
  QTextCursor(&d.body()).insertText(QStringLiteral("x"));
  PageRecord r;
  const QByteArray b = writeRoviv(d, 0, r);
  // In order: version 700, a zero flag byte, record kind 1, four margins of 1440 (0x5A0), height
  // 16837 (0x41C5), width 11906 (0x2E82) and two zero bytes. That is 5 + 27 = 32 bytes, and the
  // RTF has to start right after them.
  const QByteArray atteso = QByteArray::fromHex("BC020000" "00" "01" "A0050000" "A0050000" "A0050000" "A0050000" "C5410000" "822E0000" "0000");
  EXPECT_EQ(b.left(32).toHex(' '), atteso.toHex(' '));
  EXPECT_TRUE(b.mid(32).startsWith("{\\rtf1"));
  EXPECT_EQ(r.version, 700);
  EXPECT_EQ(r.kind, 1);
}

TEST(FormatiTesto, ColoriTabellaImmagineInterruzioneENumeriPaginaSopravvivono) {
  TextDocument d;
  riempi(d);
  TextDocument rtf;
  ASSERT_TRUE(readRtf(writeRtf(d), rtf).ok);
  // The second read goes into a document that is already filled. It must replace the contents, or
  // the header and footer, which verifica compares whole, would come out doubled. The page is
  // cleared first and then taken from the read result, so it can't be left over from elsewhere.
  rtf.page = PageSetup{};
  const RtfReadResult r = readRtf(writeRtf(d), rtf);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  rtf.page = r.page;
  verifica(rtf);
  PageRecord pr;
  TextDocument roviv;
  PageRecord letto;
  ASSERT_TRUE(readRoviv(writeRoviv(d, 0, pr), roviv, letto).ok);
  verifica(roviv);
  EXPECT_EQ(letto.left, 1000);
  EXPECT_EQ(letto.width, 11906);
}

TEST(FormatiTesto, LettureDelRoviv) {
  const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw16837 testo}";
  // 700: the record's page, then a positive value of the RTF overrides it.
  {
    TextDocument d;
    PageRecord r;
    // The record asks for width 8000 and height 9000. The RTF names only a paper width, 16837, so
    // that one replaces 8000 while the height and the margins stay as recorded.
    const QByteArray f = intLE(700) + QByteArray(1, '\0') + record(1, 500, 600, 700, 800, 9000, 8000) + rtf;
    ASSERT_TRUE(readRoviv(f, d, r).ok);
    EXPECT_EQ(d.page, (PageSetup{16837, 9000, 500, 600, 700, 800}));
    EXPECT_EQ(d.body().toPlainText(), QStringLiteral("testo"));
  }
  // Another version: a 5-byte header, an A4 page with 1440 margins.
  {
    TextDocument d;
    // An unlikely page set beforehand shows that the reader puts the default page back and doesn't
    // just leave the field alone.
    d.page = PageSetup{1, 2, 3, 4, 5, 6};
    PageRecord r;
    ASSERT_TRUE(readRoviv(intLE(12) + QByteArray(1, '\0') + "{\\rtf1 breve}", d, r).ok);
    EXPECT_EQ(d.page, PageSetup{});
    EXPECT_EQ(d.body().toPlainText(), QStringLiteral("breve"));
  }
  // Old layout with 4 records: two parts read (text and header), "$PAGINA$" a page field.
  {
    TextDocument d;
    PageRecord r;
    // Here the flag byte is followed by a record count, then that many 27-byte records, then the
    // RTF parts one after the other. The third part, "piede", is present in the data but must not
    // end up in the footer.
    QByteArray f = intLE(23) + QByteArray(1, '\x07') + intLE(4);
    f += record(1, 100, 200, 300, 400, 16837, 11906) + record(2, 0, 0, 0, 0, 0, 0) + record(3, 0, 0, 0, 0, 0, 0) +
         record(2, 0, 0, 0, 0, 0, 0);
    f += "{\\rtf1 corpo}{\\rtf1 Pag. $PAGINA$}{\\rtf1 piede}";
    ASSERT_TRUE(readRoviv(f, d, r).ok);
    EXPECT_EQ(d.body().toPlainText(), QStringLiteral("corpo"));
    EXPECT_EQ(TextDocument::withPageNumber(d.header(), 3)->toPlainText(), QStringLiteral("Pag. 3"));
    EXPECT_TRUE(d.footer().isEmpty());
    EXPECT_EQ(r.flag, 7);
    EXPECT_EQ(d.page.left, 100);
  }
  // A model saved as bare HTML, and a native part of another program.
  {
    TextDocument d;
    PageRecord r;
    ASSERT_TRUE(readRoviv("<html><body><p>modello <b>grassetto</b></p></body></html>", d, r).ok);
    EXPECT_EQ(d.body().toPlainText(), QStringLiteral("modello grassetto"));
    // The header and record are well formed; only the part after them is neither RTF nor HTML, and
    // that must give an error text. The two-byte input that follows is too short even for the
    // version number.
    const RovivResult x = readRoviv(intLE(700) + QByteArray(1, '\0') + record(1, 1, 1, 1, 1, 1, 1) + "\x01\x02TXnative", d, r);
    EXPECT_FALSE(x.ok);
    EXPECT_FALSE(x.error.isEmpty());
    EXPECT_FALSE(readRoviv("ab", d, r).ok);
  }
}

TEST(FormatiTesto, RtfCaratteriDestinazioniIgnoteEImmaginiCollegate) {
  const QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252{\\*\\ignota {\\b nascosto}}{\\info{\\title T}}"
      "caf\\'e8 \\u8364? euro{\\field{\\*\\fldinst INCLUDEPICTURE \"/etc/passwd\" \\\\d}{\\fldrslt }}"
      "{\\*\\shppict{\\pict\\pngblip 00}}\\par seconda}";
  TextDocument d;
  const RtfReadResult r = readRtf(rtf, d);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(d.body().toPlainText(), QStringLiteral("caf\u00e8 \u20ac euro\nseconda"));
  // HTML naming a file shows no picture: nothing outside the file is read.
  QTemporaryDir dir;
  QImage img(4, 4, QImage::Format_RGB32);
  img.save(dir.filePath(QStringLiteral("x.png")));
  TextDocument h;
  // With this base address the relative name points to a picture that really exists, so an
  // ordinary lookup would find it. Asking for the size then makes the document lay itself out,
  // which is when pictures are requested.
  h.body().setBaseUrl(QUrl::fromLocalFile(dir.path() + QLatin1Char('/')));
  h.body().setHtml(QStringLiteral("<img src=\"x.png\">"));
  h.body().setTextWidth(300);
  h.body().size();
  EXPECT_FALSE(h.body().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("x.png"))).isValid());
}

TEST(FormatiTesto, TestoSempliceUtf8OppureWindows1252) {
  // UTF-8 is preferred when the bytes are valid. In the second case e0 followed by a space isn't
  // valid UTF-8, so the whole text is read as Windows-1252, where e0 is à and 80 is the euro sign.
  EXPECT_EQ(decodePlainText(QByteArray("citt\xc3\xa0")), QStringLiteral("citt\u00e0"));
  EXPECT_EQ(decodePlainText(QByteArray("citt\xe0 \x80")), QStringLiteral("citt\u00e0 \u20ac"));
}

TEST(FormatiTesto, PdfConIntestazioneENumeriPagina) {
  TextDocument d;
  riempi(d);
  QTemporaryDir dir;
  const QString f = dir.filePath(QStringLiteral("doc.pdf"));
  QString e;
  ASSERT_TRUE(writePdf(d, f, &e)) << e.toStdString();
  pdf::TestoPdf lettore;
  ASSERT_TRUE(lettore.apri(f));
  // The explicit page break alone makes the second page. The header is drawn again on each page
  // with its own number, so both "1 di 2" and "2 di 2" must be found.
  EXPECT_EQ(lettore.numeroPagine(), 2);
  const QString testo = lettore.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("ROSSI Mario"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di 2"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 2 di 2"))) << testo.toStdString();
}

// A rich-text memo: written as RTF and read back with its colour and picture; an older
// HTML value and a plain one still read; an RTF cut short keeps its text.
TEST(FormatiTesto, MemoInRtfEValoriPrecedenti) {
  QTextDocument d;
  QTextCursor c(&d);
  QTextCharFormat rosso;
  rosso.setForeground(QColor(200, 0, 0));
  c.insertText(QStringLiteral("Sopralluogo "));
  c.insertText(QStringLiteral("urgente"), rosso);
  QImage foto(8, 8, QImage::Format_RGB32);
  foto.fill(Qt::blue);
  text::TextDocument::insertImage(c, foto, 8, 8);
  const QString valore = text::writeMemo(d);
  ASSERT_TRUE(text::isRtf(valore));
  QTextDocument letto;
  text::readMemo(valore, letto);
  // "Sopralluogo urgente" is 19 characters; the picture follows as one more character in the plain
  // text, so the comparison stops before it. The colour is read from the selection that find
  // returns.
  EXPECT_EQ(letto.toPlainText().left(19), QStringLiteral("Sopralluogo urgente"));
  EXPECT_EQ(letto.find(QStringLiteral("urgente")).charFormat().foreground().color(), QColor(200, 0, 0));
  EXPECT_TRUE(letto.toHtml().contains(QStringLiteral("<img"))) << letto.toHtml().toStdString();
  struct Caso {
    const char* valore;
    const char* testo;
  };
  // Angle brackets alone don't make a value HTML: "Testo <semplice>" must survive as typed, while
  // the paragraph with real tags loses them.
  for (const Caso& k : {Caso{"<p>Riunione <b>domani</b></p>", "Riunione domani"}, Caso{"Testo <semplice>", "Testo <semplice>"},
                        Caso{"{\\rtf1 non chiuso", "non chiuso"}}) {
    QTextDocument x;
    text::readMemo(QString::fromUtf8(k.valore), x);
    EXPECT_EQ(x.toPlainText(), QString::fromUtf8(k.testo)) << k.valore;
  }
}
