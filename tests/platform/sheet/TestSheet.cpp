// The spreadsheet layer: a formatted workbook written and reopened; a template
// workbook filled in place (rows inserted and deleted, cells copied with their
// style, a picture added) and reopened with its cells, formats and merges.

#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

// GoogleTest finds this overload by argument-dependent lookup, because QString lives in the global
// namespace. It has to stay outside the unnamed namespace below for that. A failed comparison then
// prints the text in quotes instead of a list of characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace sheet;

namespace {

// Reads one entry of the saved zip package directly, past the reader under test. The entry's
// uncompressed size comes from zip_stat, so the buffer is sized before zip_fread fills it. A
// package that doesn't open and an entry that isn't there both give an empty array, so callers can
// only test for content that must be present.
QByteArray vocePacchetto(const QString& file, const char* nome) {
  int e = 0;
  zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &e);
  if (!z) return {};
  QByteArray r;
  zip_stat_t st;
  if (zip_stat(z, nome, 0, &st) == 0) {
    r.resize(qsizetype(st.size));
    zip_file_t* f = zip_fopen(z, nome, 0);
    zip_fread(f, r.data(), st.size);
    zip_fclose(f);
  }
  zip_close(z);
  return r;
}

// The font name is left unset on purpose for the first test: the title cell must come back as
// Arial, which can only come from the workbook's default font, while its size of 12 wins over the
// default of 8.
FormatoCella intestazione() {
  FormatoCella f;
  f.grassetto = true;
  f.dimensione = 12;
  f.sfondo = QColor(0xC0, 0xC0, 0xC0);
  f.orizzontale = AllineamentoOrizzontale::Centro;
  f.verticale = AllineamentoVerticale::Centro;
  f.bordoAlto = f.bordoBasso = f.bordoSinistro = f.bordoDestro = StileBordo::Sottile;
  return f;
}

}  // namespace

TEST(Foglio, ScriveERileggeUnaCartellaFormattata) {
  QTemporaryDir dir;
  LibroXlsx libro;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  Foglio& f = libro.foglio(libro.aggiungiFoglio(QStringLiteral("Elenco")));
  // Arguments are first row, first column, last row, last column, all counted from 0. The reader
  // hands merges back as QRect with x as the column and y as the row, so this one returns as (0,
  // 0) to (3, 0).
  f.unisci(0, 0, 0, 3);
  // The three members are the value, whether that value is a formula, and the format. Only the
  // first cell of the merge is written, yet its right border is later expected on column 3.
  f.cella(0, 0) = Cella{QStringLiteral("ELENCO PARCELLE"), false, intestazione()};
  FormatoCella numero;
  numero.formatoNumerico = 4;
  numero.orizzontale = AllineamentoOrizzontale::Destra;
  numero.coloreFont = QColor(Qt::red);
  FormatoCella proprio;
  proprio.codiceFormato = QStringLiteral("#,#0.0");
  FormatoCella aCapo;
  aCapo.aCapo = true;
  aCapo.corsivo = true;
  aCapo.bordoBasso = StileBordo::Doppio;
  FormatoCella data;
  data.codiceFormato = QStringLiteral("dd/mm/yyyy");
  // Indexes 2 to 4 are sheet rows 3 to 5, the range the formula below adds up. Row index 1 stays
  // empty. The factors give values that are easy to check: 1234.5 * 2 = 2469 and 1000.25 * 3 =
  // 3000.75.
  for (int r = 2; r <= 4; ++r) {
    f.cella(r, 0) = Cella{QStringLiteral("Riga con un testo che va a capo %1").arg(r), false, aCapo};
    f.cella(r, 1) = Cella{QDate(2024, 3, r), false, data};
    f.cella(r, 2) = Cella{1234.5 * r, false, proprio};
    f.cella(r, 3) = Cella{1000.25 * r, false, numero};
  }
  // Written with its equals sign and with the formula flag set; testoFormula gives it back without
  // the sign.
  f.cella(5, 3) = Cella{QStringLiteral("=SUM(D3:D5)"), true, numero};
  f.setLarghezzaColonna(0, 40);
  f.setAltezzaRiga(0, 30);
  // Asking for the index after the last sheet is enough to create it. This call alone accounts for
  // the second of the two sheets counted after reopening.
  libro.foglio(1);  // a second, empty sheet
  const QString file = dir.filePath(QStringLiteral("elenco.xlsx"));
  QString errore;
  ASSERT_TRUE(libro.salva(file, &errore)) << errore.toStdString();
  // Saving over an existing regular file must work, in contrast to the link at the end of this
  // test, which must be refused.
  ASSERT_TRUE(libro.salva(file, &errore)) << "sovrascrittura: " << errore.toStdString();

  CartellaXlsx c;
  ASSERT_TRUE(c.apri(file, &errore)) << errore.toStdString();
  EXPECT_EQ(c.numeroFogli(), 2);
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Elenco"));
  EXPECT_EQ(c.valore(0, 0).toString(), QStringLiteral("ELENCO PARCELLE"));
  EXPECT_EQ(c.unioni(), QVector<QRect>{QRect(QPoint(0, 0), QPoint(3, 0))});
  const FormatoCella h = c.formato(0, 0);
  EXPECT_TRUE(h.grassetto);
  EXPECT_EQ(h.dimensione, 12);
  EXPECT_EQ(h.font, QStringLiteral("Arial"));
  EXPECT_EQ(h.sfondo, QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(h.orizzontale, AllineamentoOrizzontale::Centro);
  EXPECT_EQ(h.verticale, AllineamentoVerticale::Centro);
  EXPECT_EQ(h.bordoSinistro, StileBordo::Sottile);
  EXPECT_EQ(c.formato(0, 3).bordoDestro, StileBordo::Sottile);  // the block's cells carry its format
  EXPECT_EQ(c.altezzaRiga(0), 30);

  EXPECT_DOUBLE_EQ(c.valore(3, 3).toDouble(), 3000.75);
  EXPECT_EQ(c.formato(3, 3).formatoNumerico, 4);
  EXPECT_EQ(c.formato(3, 3).coloreFont, QColor(Qt::red));
  EXPECT_EQ(c.formato(3, 3).dimensione, 8);  // the workbook's default font
  EXPECT_EQ(c.formato(2, 2).codiceFormato, QStringLiteral("#,#0.0"));
  // testo ignores the cell's number format: the value 2469 stored with "#,#0.0" comes back without
  // decimals, and 3000.75 comes back with a decimal comma and no thousands separator.
  EXPECT_EQ(c.testo(2, 2), QStringLiteral("2469"));
  EXPECT_EQ(c.testo(3, 3), QStringLiteral("3000,75"));
  EXPECT_TRUE(c.formato(2, 0).aCapo);
  EXPECT_TRUE(c.formato(2, 0).corsivo);
  EXPECT_EQ(c.formato(2, 0).bordoBasso, StileBordo::Doppio);
  // valore returns the stored day number rather than a QDate; what marks the cell as a date is its
  // format. Day 45292 is 1 January 2024, and 61 days later is 2 March.
  EXPECT_DOUBLE_EQ(c.valore(2, 1).toDouble(), 45353);  // 2 March 2024 as a day number
  EXPECT_TRUE(c.formula(5, 3));
  EXPECT_EQ(c.testoFormula(5, 3), QStringLiteral("SUM(D3:D5)"));
  // Last row and last column are 0-based indexes, not counts: the formula in row index 5, column
  // index 3 sets both. A cell outside that area yields an invalid value instead of an error.
  EXPECT_EQ(c.ultimaRiga(), 5);
  EXPECT_EQ(c.ultimaColonna(), 3);
  EXPECT_FALSE(c.valore(10, 10).isValid());

  EXPECT_FALSE(LibroXlsx().salva(dir.filePath(QStringLiteral("manca/x.xlsx")), &errore));
  EXPECT_FALSE(CartellaXlsx().apri(dir.filePath(QStringLiteral("manca.xlsx")), &errore));
  EXPECT_FALSE(errore.isEmpty());

  // A link planted at the export's name is refused and its target left alone.
  const QString bersaglio = dir.filePath(QStringLiteral("bersaglio.txt"));
  {
    // The inner block closes the file, so its 7 bytes are on disk before the link is made and
    // before they are read again below.
    QFile b(bersaglio);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly) && b.write("intatto") == 7);
  }
  const QString collegato = dir.filePath(QStringLiteral("export.xlsx"));
  ASSERT_TRUE(QFile::link(bersaglio, collegato));
  EXPECT_FALSE(LibroXlsx().salva(collegato, &errore));
  QFile b(bersaglio);
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), QByteArray("intatto"));
}

TEST(Foglio, CompilaUnModelloSulPosto) {
  QTemporaryDir dir;
  // The template: a header marker, a block row with a bordered bold cell, a
  // merged totals row below it and a row of its own height.
  LibroXlsx modello;
  // No sheet was added first: index 0 of a new workbook is created on request, as index 1 was in
  // the test above.
  Foglio& f = modello.foglio(0);
  f.cella(0, 0) = Cella{QStringLiteral("Parcella n. #FATTURE.NUMDOCUMENTO del #FATTURE.DATA"), false, {}};
  FormatoCella blocco;
  blocco.grassetto = true;
  blocco.bordoBasso = StileBordo::Medio;
  f.cella(2, 0) = Cella{QStringLiteral("$ONORARI.DESCRIZIONE"), false, blocco};
  FormatoCella importo;
  importo.formatoNumerico = 4;
  f.cella(2, 1) = Cella{QStringLiteral("$ONORARI.ONORARI"), false, importo};
  f.unisci(3, 1, 3, 2);
  f.cella(3, 0) = Cella{QStringLiteral("TOTALE"), false, blocco};
  f.cella(3, 1) = Cella{QStringLiteral("#FATTURE.TOTALEDOCUMENTO"), false, importo};
  f.setAltezzaRiga(3, 25);
  f.cella(5, 0) = Cella{QStringLiteral("da eliminare"), false, {}};
  f.cella(6, 0) = Cella{QStringLiteral("ultima"), false, {}};
  const QString file = dir.filePath(QStringLiteral("modello.xlsx"));
  ASSERT_TRUE(modello.salva(file));

  CartellaXlsx c;
  QString errore;
  ASSERT_TRUE(c.apri(file, &errore)) << errore.toStdString();
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Parcella n. #FATTURE.NUMDOCUMENTO del #FATTURE.DATA"));
  c.setTesto(0, 0, QStringLiteral("Parcella n. 12 del 05/03/2024"));
  // Three fee lines: two rows inserted below the block row, the block cells copied down.
  c.inserisciRighe(2, 2);
  const QStringList descrizioni{QStringLiteral("Rilievo"), QStringLiteral("Progetto"), QStringLiteral("Direzione lavori")};
  // The block row itself takes the first line, so copying starts at i = 1, with targets 3 and 4.
  // By then row 2 already holds the first line's text and amount; the copies carry them along too,
  // and the two setters overwrite them, leaving only the style from the copy.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      c.copiaCella(2, 0, 2 + i, 0);
      c.copiaCella(2, 1, 2 + i, 1);
    }
    c.setTesto(2 + i, 0, descrizioni[i]);
    c.setNumero(2 + i, 1, 100.0 * (i + 1));
    c.setAltezzaRiga(2 + i, 20 * 0.75);
  }
  // The totals row was at index 3 and the two inserted rows pushed it to 5. Column 1 is the first
  // cell of its merge, so the number replaces the marker there.
  c.setNumero(5, 1, 600);
  // Index 5 in the template became 7 after the insertion. Deleting it pulls "ultima" from 8 up to
  // 7, which is why 7 is also the last row expected after reopening.
  c.eliminaRiga(7);  // "da eliminare", now two rows further down
  // The totals cell shares its format with the fee amounts, so changing the number format here
  // must give this cell a style of its own; the amount in row 2 has to keep 4.
  c.setFormatoNumerico(5, 1, 7);
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  logo.save(&b, "JPEG");
  ASSERT_TRUE(c.aggiungiImmagine(9, 0, 17, 5, jpeg, &errore)) << errore.toStdString();
  const QString uscita = dir.filePath(QStringLiteral("compilato.xlsx"));
  ASSERT_TRUE(c.salva(uscita, &errore)) << errore.toStdString();

  // A fresh reader sees only what reached the disk, not the state still held by the object that
  // was edited.
  CartellaXlsx r;
  ASSERT_TRUE(r.apri(uscita, &errore)) << errore.toStdString();
  EXPECT_EQ(r.testo(0, 0), QStringLiteral("Parcella n. 12 del 05/03/2024"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.testo(2 + i, 0), descrizioni[i]);
    EXPECT_DOUBLE_EQ(r.valore(2 + i, 1).toDouble(), 100.0 * (i + 1));
    EXPECT_TRUE(r.formato(2 + i, 0).grassetto) << i;  // copied with its style
    EXPECT_EQ(r.formato(2 + i, 0).bordoBasso, StileBordo::Medio);
    EXPECT_EQ(r.formato(2 + i, 1).formatoNumerico, 4);
    EXPECT_EQ(r.altezzaRiga(2 + i), 15);
  }
  // The totals row moved down by two with its merge, height and style.
  EXPECT_EQ(r.testo(5, 0), QStringLiteral("TOTALE"));
  EXPECT_TRUE(r.formato(5, 0).grassetto);
  EXPECT_EQ(r.altezzaRiga(5), 25);
  // The merge was declared on row 3, columns 1 to 2; as x and y after the shift it reads (1, 5) to
  // (2, 5).
  EXPECT_EQ(r.unioni(), QVector<QRect>{QRect(QPoint(1, 5), QPoint(2, 5))});
  EXPECT_DOUBLE_EQ(r.valore(5, 1).toDouble(), 600);
  EXPECT_EQ(r.formato(5, 1).formatoNumerico, 7);
  EXPECT_EQ(r.formato(2, 1).formatoNumerico, 4);  // the other cells of that style keep theirs
  // The deleted row is gone and the one below took its place.
  EXPECT_EQ(r.testo(7, 0), QStringLiteral("ultima"));
  EXPECT_EQ(r.ultimaRiga(), 7);
  EXPECT_EQ(r.numeroImmagini(), 1);
  // These checks look at the package parts themselves, since a part whose content type isn't
  // declared makes the package invalid even when the picture is stored in it.
  EXPECT_TRUE(vocePacchetto(uscita, "[Content_Types].xml").contains("drawing+xml"));
  EXPECT_FALSE(vocePacchetto(uscita, "xl/media/image1.jpeg").isEmpty());
  EXPECT_TRUE(vocePacchetto(uscita, "xl/drawings/drawing1.xml").contains("roundRect"));

  // A template without markers saved again holds the same cells.
  CartellaXlsx s;
  // The filled workbook was saved under another name, so this file still holds the template, with
  // its markers and the merge on row 3.
  ASSERT_TRUE(s.apri(file));
  const QString copia = dir.filePath(QStringLiteral("copia.xlsx"));
  ASSERT_TRUE(s.salva(copia));
  CartellaXlsx t;
  ASSERT_TRUE(t.apri(copia));
  EXPECT_EQ(t.testo(2, 0), QStringLiteral("$ONORARI.DESCRIZIONE"));
  EXPECT_EQ(t.unioni(), QVector<QRect>{QRect(QPoint(1, 3), QPoint(2, 3))});
}

TEST(Foglio, RiferimentiDiCella) {
  struct Caso {
    int riga, colonna;
    const char* rif;
  };
  // The cases sit where the column letters grow: 25 is Z and 26 is AA, 701 is ZZ and 702 is AAA.
  // Letters have no zero digit, so ZZ is 26 * 26 + 26 = 702 counting from 1, which is 701 counting
  // from 0.
  for (const Caso& k : {Caso{0, 0, "A1"}, Caso{9, 25, "Z10"}, Caso{0, 26, "AA1"}, Caso{99, 701, "ZZ100"},
                        Caso{0, 702, "AAA1"}}) {
    EXPECT_EQ(CartellaXlsx::riferimento(k.riga, k.colonna), QString::fromLatin1(k.rif));
    // Starting from -1 makes an output that was left unwritten fail the comparison, the first case
    // being row 0 and column 0.
    int r = -1, c = -1;
    ASSERT_TRUE(CartellaXlsx::leggiRiferimento(QString::fromLatin1(k.rif), &r, &c));
    EXPECT_EQ(r, k.riga);
    EXPECT_EQ(c, k.colonna);
  }
  int r, c;
  // A reference needs its letters, and its row number starts at 1, so a bare number and row 0 are
  // both refused.
  EXPECT_FALSE(CartellaXlsx::leggiRiferimento(QStringLiteral("12"), &r, &c));
  EXPECT_FALSE(CartellaXlsx::leggiRiferimento(QStringLiteral("A0"), &r, &c));
}
