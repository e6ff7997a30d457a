// Grid, spreadsheet, report and PDF routines of the shared library.

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "platform/sheet/CartellaXlsx.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/documenti/ImmaginiPdf.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/TestoReport.h"
#include "support/Attesa.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace beside QString. A failed comparison then shows the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace shared;

namespace {

// GoogleTest builds a new fixture for each test, so no two tests share a folder. The responders,
// the registered callbacks and TempPath outlive the fixture, though, which is why TearDown has to
// put them back.
class Uscite : public ::testing::Test {
 protected:
  void SetUp() override {
    RisponditoreMessaggi::attiva();
    RisponditoreSalvataggio::attiva();
    TempPath = dir.path();
  }
  // Some tests register callbacks that capture their own local variables by reference. Those
  // variables are gone once the test body ends, so the callbacks are replaced with empty ones
  // here, before another test can trigger them.
  void TearDown() override {
    RisponditoreSalvataggio::disattiva();
    RisponditoreMessaggi::disattiva();
    RegistraFormattaExcel({});
    RegistraApriFileEsportazione({});
    TempPath.clear();
  }
  // Deleted from disk with its contents when the fixture is destroyed, which is after TearDown.
  // Files a test writes here need no cleanup of their own.
  QTemporaryDir dir;
};

// The texts one report prints, with their left edges.
struct Stampato {
  // Positions are in millimetres and sizes in points. The size is the one used for printing, so it
  // shows any reduction made to fit a column.
  QString testo;
  double x;
  double punti;
};
// Reads the first page alone and skips elements that are not text. The order of printing is kept,
// so index i is the i-th text that really reached the page; calls that printed nothing leave no
// gap.
QVector<Stampato> stampati(const report::Report& r) {
  QVector<Stampato> v;
  for (const auto& e : r.documento().pagine[0].elementi)
    if (const auto* t = std::get_if<report::Testo>(&e)) v.append({t->testo, t->punto.x(), t->carattere.punti});
  return v;
}

}  // namespace

TEST(AdattaDimensioni, NeiLimitiMantenendoLeProporzioni) {
  struct Caso {
    double w, h, W, H, attesaW, attesaH;
  };
  // The smaller of the two ratios decides. 420x297 into 210x297 scales by 210/420 = 0.5 and gives
  // 210x148.5; 200x400 scales by 297/400 = 0.7425 and gives 148.5x297. A bound of zero or less
  // puts no limit on its side, and a size already inside is never enlarged.
  const Caso casi[] = {
      {420, 297, 210, 297, 210, 148.5},  // landscape into A4 portrait
      {200, 400, 210, 297, 148.5, 297},
      {100, 150, 210, 297, 100, 150},    // already inside
      {420, 297, 0, 297, 420 * 297.0 / 297, 297},
      {420, 297, -1, 0, 420, 297},       // no bounds at all
  };
  for (const Caso& c : casi) {
    // The routine changes its first two arguments in place, so it works on copies and the case
    // keeps its original size for the failure message.
    double w = c.w, h = c.h;
    AdattaDimensioni(w, h, c.W, c.H);
    EXPECT_NEAR(w, c.attesaW, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(h, c.attesaH, 1e-9) << c.w << "x" << c.h;
  }
}

TEST(StampaTestoRave, TagliaORiduceNellaColonna) {
  report::Report r;
  // The callback does not run here but inside esegui(). Each call gives the alignment, the left
  // and right edges of the column, the height on the page and, last, whether to shrink the font
  // (true) or cut the text (false).
  r.Stampa = [](report::Report& rp) {
    rp.setFont(QStringLiteral("Arial"), 9);
    StampaTestoRave(rp, QStringLiteral("Breve"), 1, 20, 60, 30, false);
    StampaTestoRave(rp, QStringLiteral("Un'intestazione di colonna decisamente troppo lunga"), 2, 20, 40, 40, false);
    StampaTestoRave(rp, QStringLiteral("Destra"), 3, 20, 60, 50, false);
    StampaTestoRave(rp, QStringLiteral("Niente"), 1, 60, 60, 60, false);   // no width
    StampaTestoRave(rp, QStringLiteral("Stretta"), 1, 20, 21.5, 70, false);  // narrower than the margin: must end
    StampaTestoRave(rp, QStringLiteral("Testo ridotto fino a stare nella colonna"), 1, 20, 50, 80, true);
  };
  r.esegui();
  const auto v = stampati(r);
  // Six calls but four texts: the column with no width and the one 1.5 wide print nothing. The
  // test stops here on a different count, because the lines below index the list.
  ASSERT_EQ(v.size(), 4);
  EXPECT_EQ(v[0].testo, QStringLiteral("Breve"));
  EXPECT_NEAR(v[0].x, 20, 1e-9);
  EXPECT_TRUE(v[1].testo.endsWith(QStringLiteral(" ..."))) << v[1].testo.toStdString();
  // chopped(4) takes off the " ..." ending, and the first five characters of what remains must be
  // the start of the original text, so the cut is made at the end.
  EXPECT_TRUE(QStringLiteral("Un'intestazione").startsWith(v[1].testo.chopped(4).left(5)));
  EXPECT_LE(report::misure::larghezzaTesto(report::Carattere{QStringLiteral("Arial"), 9}, v[1].testo), 20 + 1e-9);
  EXPECT_EQ(v[2].testo, QStringLiteral("Destra"));
  // Alignment 3 sets the text against the right edge: its left position plus its measured width
  // must come to 60.
  EXPECT_NEAR(v[2].x + report::misure::larghezzaTesto(report::Carattere{QStringLiteral("Arial"), 9}, v[2].testo), 60,
              1e-9);
  EXPECT_EQ(v[3].testo, QStringLiteral("Testo ridotto fino a stare nella colonna"));  // whole
  EXPECT_LT(v[3].punti, 9);
  report::Carattere c{QStringLiteral("Arial"), v[3].punti};
  // Shrinking has to leave a margin of 0.8 as well: the text plus 0.8 must fit the 30 between
  // edges 20 and 50.
  EXPECT_LE(report::misure::larghezzaTesto(c, v[3].testo) + 0.8, 30 + 1e-9);
  // A caller that prints more text after a reduced one has to set its font again.
  EXPECT_EQ(r.carattere().punti, v[3].punti);  // the smaller font stays
}

TEST_F(Uscite, ScriviCellaFoglioFormatiBordiEUnioni) {
  sheet::LibroXlsx libro;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  using sheet::AllineamentoOrizzontale;
  using sheet::StileBordo;
  const auto N = StileBordo::Nessuno, S = StileBordo::Sottile;
  int col = 0;
  // The values 2 and 1 are the extra columns and rows of the merge, so the block covers columns 0
  // to 2 and rows 0 to 1. The next two cells are written inside it, which is what the border
  // checks further down rely on.
  ScriviCellaFoglio(libro, 0, QStringLiteral("TOTALE PRIVATI"), 0, col, AllineamentoOrizzontale::Centro, 255, 10,
                    FontGrassetto, 0x00FFFF, 0, N, N, N, N, true, 2, 1, S, true, false);
  EXPECT_EQ(col, 1);  // one column on, merged block or not
  // The text is in Italian notation, with a comma for decimals. With format 102 it must arrive in
  // the sheet as the number 1234.5.
  ScriviCellaFoglio(libro, 0, QStringLiteral("1234,5"), 0, col, AllineamentoOrizzontale::Destra, ColoreNessuno, 8,
                    FontNormale, SfondoNessuno, 102, S, S, N, N, false, 0, 0, N, false, false);
  // Here the dot separates thousands: the cell must hold 1234, not 1.234.
  ScriviCellaFoglio(libro, 0, QStringLiteral("1.234"), 0, col, AllineamentoOrizzontale::Destra, 0, 8, FontCorsivo,
                    SfondoNessuno, 100, N, N, N, N, false, 0, 0, N, false, false);
  // With format 0 the digits stay text. As a number the code would lose its leading zero.
  ScriviCellaFoglio(libro, 0, QStringLiteral("01234567890"), 0, col, AllineamentoOrizzontale::Sinistra, 0, 8, 0,
                    SfondoNessuno, 0, N, N, N, N, false, 0, 0, N, false, false);
  // The last argument decides whether a leading "=" makes a formula. The next call passes false,
  // and its text must stay plain text although it starts the same way.
  ScriviCellaFoglio(libro, 0, QStringLiteral("=B1*2"), 0, col, AllineamentoOrizzontale::Destra, 0, 8, 0,
                    SfondoNessuno, 101, N, N, N, N, false, 0, 0, N, false, true);
  ScriviCellaFoglio(libro, 0, QStringLiteral("=non formula"), 0, col, AllineamentoOrizzontale::Sinistra, 0, 8, 0,
                    SfondoNessuno, 3, N, N, N, N, false, 0, 0, N, false, false);
  EXPECT_EQ(col, 6);
  const QString file = dir.filePath(QStringLiteral("fogli.xlsx"));
  ASSERT_TRUE(libro.salva(file));

  // The checks read the saved file back from disk, so they cover what was really written and not
  // the state of the workbook in memory.
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file));
  // The rectangle takes the column as x and the row as y, with both corners included. The cell
  // accessors below take the row first, so formato(1, 0) is the second row of the first column.
  EXPECT_EQ(c.unioni(), QVector<QRect>{QRect(QPoint(0, 0), QPoint(2, 1))});  // (c, r) to (c + 2, r + 1)
  const sheet::FormatoCella t = c.formato(0, 0);
  EXPECT_TRUE(t.grassetto);
  EXPECT_EQ(t.coloreFont, QColor(255, 0, 0));  // Windows colour 255 is red
  // In the same colour order the low byte is red and the next one green, so 0x00FFFF is red plus
  // green: yellow.
  EXPECT_EQ(t.sfondo, QColor(255, 255, 0));
  EXPECT_EQ(t.verticale, sheet::AllineamentoVerticale::Centro);
  EXPECT_TRUE(t.aCapo);
  EXPECT_EQ(t.bordoAlto, S);
  EXPECT_EQ(c.formato(1, 0).bordoSinistro, S);  // first column of the block
  EXPECT_DOUBLE_EQ(c.valore(0, 1).toDouble(), 1234.5);
  EXPECT_EQ(c.formato(0, 1).formatoNumerico, 4);
  EXPECT_EQ(c.formato(0, 1).bordoAlto, S);
  EXPECT_EQ(c.formato(0, 1).bordoSinistro, S);  // a cell of the block keeps the block's borders: "none" clears nothing
  EXPECT_FALSE(c.formato(0, 1).sfondo.isValid());  // white means no fill
  EXPECT_DOUBLE_EQ(c.valore(0, 2).toDouble(), 1234);
  EXPECT_EQ(c.formato(0, 2).formatoNumerico, 1);
  EXPECT_TRUE(c.formato(0, 2).corsivo);
  EXPECT_EQ(c.valore(0, 3).toString(), QStringLiteral("01234567890"));
  EXPECT_TRUE(c.formula(0, 4));
  // The formula is stored without its leading "=".
  EXPECT_EQ(c.testoFormula(0, 4), QStringLiteral("B1*2"));
  EXPECT_EQ(c.formato(0, 4).codiceFormato, QStringLiteral("#,#0.0"));
  EXPECT_FALSE(c.formula(0, 5));
  EXPECT_EQ(c.valore(0, 5).toString(), QStringLiteral("=non formula"));
}

TEST(ValoreCellaDaTesto, NumeriDateETesti) {
  struct Caso {
    const char* testo;
    QVariant atteso;
  };
  // A dot groups thousands and a comma marks decimals. Text that would lose something as a number
  // stays text, as "007" would its zeros, and so does text that is no valid number or date, such
  // as "12,3,4" or 31 February.
  const Caso casi[] = {
      {"1234,56", 1234.56},        {"1.234,56", 1234.56}, {"-3", -3.0},   {"0,5", 0.5},
      {"0", 0.0},                  {"007", QStringLiteral("007")},        {"12,3,4", QStringLiteral("12,3,4")},
      {"05/03/2024", QDate(2024, 3, 5)}, {"31/02/2024", QStringLiteral("31/02/2024")}, {"", QString()},
  };
  for (const Caso& c : casi) EXPECT_EQ(ValoreCellaDaTesto(QString::fromUtf8(c.testo)), c.atteso) << c.testo;
}

TEST(GriglieDiTesto, ColonneERigheDaiTesti) {
  QStandardItemModel m(2, 2);
  QTableView g;
  g.setModel(&m);
  int chiave = 0;
  // With both texts empty the 2x2 model is resized to three columns and four rows, and the key
  // column falls back to 1.
  CaricaGrigliaDaTesto(&g, QString(), QString(), chiave);
  EXPECT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.rowCount(), 4);
  EXPECT_EQ(chiave, 1);

  // Each line of the first text describes a column: title, width and an optional "1" for the key
  // column. The line break at the end adds no column, and the fourth field of the first data row
  // is dropped because there are three columns.
  CaricaGrigliaDaTesto(&g, QStringLiteral("Descrizione\t120\r\nImporto\t80,6\t1\r\nNote\tlarga\r\n"),
                       QStringLiteral("Rilievo\t1.200,00\tsì\textra\r\nProgetto\t800,00"), chiave);
  // Key columns count from 1, so the second line gives 2.
  EXPECT_EQ(chiave, 2);
  EXPECT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.rowCount(), 3);  // two lines and the fixed row
  EXPECT_EQ(g.columnWidth(0), 120);
  // 80,6 is rounded to 81, not cut to 80.
  EXPECT_EQ(g.columnWidth(1), 81);  // a width with decimals, taken whole
  EXPECT_EQ(m.index(1, 0).data().toString(), QStringLiteral("Rilievo"));
  EXPECT_EQ(m.index(1, 2).data().toString(), QStringLiteral("sì"));
  EXPECT_EQ(m.index(2, 1).data().toString(), QStringLiteral("800,00"));
  CaricaGrigliaDaTesto(&g, QStringLiteral("A\t10\t0\r\nB\t10"), QString(), chiave);
  // The earlier value 2 must not survive: the key column is set again on each load.
  EXPECT_EQ(chiave, 1);  // no column marked "1"

  g.setProperty("righeFisse", 2);
  ImpostaColonneGriglia(&g, QString());
  EXPECT_EQ(m.columnCount(), 1);
  // With two fixed rows, the third field fills the top row and the second field the row below it.
  // The fourth is the width, and one that is not a number, like "no", must do no harm.
  ImpostaColonneGriglia(&g, QStringLiteral("x\tCampo A\tTitolo A\t90\r\nx\tCampo B\tTitolo B\tno"));
  EXPECT_EQ(m.columnCount(), 2);
  EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("Titolo A"));
  EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("Campo B"));
  EXPECT_EQ(g.columnWidth(0), 90);
}

TEST(FocusEControlli, EditorGriglieEForm) {
  QWidget finestra;
  auto* layout = new QVBoxLayout(&finestra);
  auto* riga = new QLineEdit;
  auto* numero = new QSpinBox;
  auto* pulsante = new QPushButton(QStringLiteral("OK"));
  auto* griglia = new QTableView;
  auto* altra = new QTableView;
  QStandardItemModel m(3, 3);
  griglia->setModel(&m);
  altra->setModel(&m);
  // The widgets are created without a parent. Adding them to the layout hands them to the window,
  // which deletes them, and fixes the child order that the index checks below depend on.
  for (QWidget* w : {static_cast<QWidget*>(riga), static_cast<QWidget*>(numero), static_cast<QWidget*>(pulsante),
                     static_cast<QWidget*>(griglia), static_cast<QWidget*>(altra)})
    layout->addWidget(w);
  finestra.show();
  finestra.activateWindow();
  // A widget gets the keyboard focus only while its window is active, so this has to come before
  // the focus checks.
  QApplication::setActiveWindow(&finestra);
  auto fuoco = [](QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    return testsupport::attendiFinche([w] { return QApplication::focusWidget() == w; }, 2000);
  };
  ASSERT_TRUE(fuoco(riga));
  EXPECT_EQ(EditorAttivo(), riga);
  EXPECT_FALSE(VerificaFocusGriglia());
  // Depending on how the spin box passes focus on, either it or its inner line edit may accept the
  // request. The second attempt is made only if the first one times out.
  ASSERT_TRUE(fuoco(numero) || fuoco(numero->findChild<QLineEdit*>()));
  EXPECT_EQ(EditorAttivo(), numero);  // the spin box, not its inner line
  ASSERT_TRUE(fuoco(pulsante));
  EXPECT_EQ(EditorAttivo(), nullptr);
  ASSERT_TRUE(fuoco(griglia));
  EXPECT_TRUE(VerificaFocusGriglia());
  EXPECT_TRUE(VerificaFocusGriglia(griglia));
  EXPECT_FALSE(VerificaFocusGriglia(altra));
  // Typing in a cell's editor is still "in the grid".
  griglia->edit(m.index(1, 1));
  // The cell editor is a line edit created inside the grid, so the focus widget is no longer the
  // grid itself. The grid has to be recognised through the editor's parents.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }, 2000));
  EXPECT_TRUE(VerificaFocusGriglia(griglia));
  EXPECT_FALSE(VerificaFocusGriglia(altra));
  EXPECT_EQ(EditorAttivo(), QApplication::focusWidget());

  QList<QWidget*> controlli;
  RaccogliControlli(&finestra, controlli);
  EXPECT_EQ(controlli.indexOf(riga), 0);
  EXPECT_LT(controlli.indexOf(numero), controlli.indexOf(numero->findChild<QLineEdit*>()));  // parent before child
  EXPECT_LT(controlli.indexOf(numero->findChild<QLineEdit*>()), controlli.indexOf(pulsante));  // depth first
  EXPECT_EQ(IndiceFormFiglio(&finestra), -1);
  auto* ospitata = new QDialog(&finestra, Qt::Widget);
  // The position counts the window's direct child widgets: the five in the layout take 0 to 4.
  // Neither the layout object nor the line edit inside the spin box is counted.
  EXPECT_EQ(IndiceFormFiglio(&finestra), 5);
  delete ospitata;
  EXPECT_EQ(VisibilitaDaBooleano(true), Visibilita::Sempre);
  EXPECT_EQ(VisibilitaDaBooleano(false), Visibilita::Mai);
}

TEST_F(Uscite, EsportaGrigliaConColonneDecimali) {
  QStandardItemModel m(3, 4);
  const QStringList titoli{QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("Nascosta"),
                           QStringLiteral("Totale")};
  for (int c = 0; c < 4; ++c) m.setHeaderData(c, Qt::Horizontal, titoli[c]);
  m.setHeaderData(3, Qt::Horizontal, QStringLiteral("$"), RuoloTipoCampo);
  m.setHeaderData(2, Qt::Horizontal, QStringLiteral("#"), RuoloTipoCampo);
  for (int r = 0; r < 3; ++r) {
    m.setData(m.index(r, 0), r + 1);
    m.setData(m.index(r, 1), QStringLiteral("Cliente %1").arg(r));
    m.setData(m.index(r, 2), 9.0);
    m.setData(m.index(r, 3), 1000.5 * (r + 1));
  }
  QTableView g;
  g.setModel(&m);
  g.setToolTip(QStringLiteral("Elenco fatture"));
  g.setColumnHidden(2, true);
  g.horizontalHeader()->moveSection(3, 1);  // Totale shown second
  // Positions count from 0 in the order shown on screen, each followed by a tab. Totale is model
  // column 3 but is shown second, hence 1. The hidden column is marked as a number too and is
  // still left out.
  EXPECT_EQ(ColonneDecimaliGriglia(&g), QStringLiteral("1\t"));

  QString formattato, colonneFormattate, aperto;
  RegistraFormattaExcel([&](const QString& f, const QString& c) {
    formattato = f;
    colonneFormattate = c;
  });
  RegistraApriFileEsportazione([&](const QString& f) {
    aperto = f;
    return true;
  });
  const QString file = dir.filePath(QStringLiteral("Elenco fatture.xlsx"));
  RisponditoreSalvataggio::accodaNome(file);
  EsportaGrigliaInExcel(&g);
  // The proposed name is the grid's tooltip, without extension, in the folder that SetUp put in
  // TempPath.
  EXPECT_EQ(RisponditoreSalvataggio::ultimaProposta(), QDir(dir.path()).filePath(QStringLiteral("Elenco fatture")));
  EXPECT_EQ(RisponditoreSalvataggio::ultimoFiltro(), QStringLiteral("File Microsoft Excel (*.xlsx)"));
  EXPECT_EQ(formattato, file);
  EXPECT_EQ(colonneFormattate, QStringLiteral("1\t"));
  EXPECT_EQ(aperto, file);
  // Checks that the grid repaints again once the export is over.
  EXPECT_TRUE(g.updatesEnabled());
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file));
  // Row 0 of the sheet holds the titles, so model row r lands on sheet row r + 1. Columns follow
  // the screen order: Numero, Totale, Cliente.
  EXPECT_EQ(c.testo(0, 1), QStringLiteral("Totale"));
  EXPECT_TRUE(c.formato(0, 1).grassetto);
  EXPECT_EQ(c.testo(2, 2), QStringLiteral("Cliente 1"));
  EXPECT_DOUBLE_EQ(c.valore(3, 1).toDouble(), 3001.5);  // a number, not a text
  EXPECT_EQ(c.ultimaColonna(), 2);                      // the hidden column stays out

  // Cancel: nothing written, nothing opened, even with an earlier file of that name.
  aperto.clear();
  formattato.clear();
  // No file name was queued this time, so the save request is answered as a cancel. The strings
  // were cleared first, or the results of the first export would hide a failure.
  EsportaGrigliaInExcel(&g);
  EXPECT_TRUE(aperto.isEmpty());
  EXPECT_TRUE(formattato.isEmpty());
}

// A cell the grid shows empty stays empty in the sheet: a field with no value, or a
// 0 the list does not show (the registers' rule), as a number column's edit value
// would have it otherwise; a shown amount is a number.
TEST_F(Uscite, EsportaCelleVuoteComeLaGriglia) {
  class Registro : public QStandardItemModel {
   public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& i, int ruolo) const override {
      const double v = QStandardItemModel::data(i, Qt::EditRole).toDouble();
      // Column 0 is left out because it holds names: "Fabbri" converts to 0 and would be shown
      // empty. The stored value stays 0 in the other columns, so the exporter must look at the
      // displayed text to know that a cell is blank.
      if (i.column() > 0 && ruolo == Qt::DisplayRole) return v == 0 ? QString() : QLocale(QLocale::Italian).toString(v, 'f', 2);
      return QStandardItemModel::data(i, ruolo);
    }
  } m(1, 3);
  for (int c = 0; c < 3; ++c) m.setHeaderData(c, Qt::Horizontal, QStringLiteral("C%1").arg(c));
  m.setHeaderData(1, Qt::Horizontal, QStringLiteral("#"), RuoloTipoCampo);
  m.setHeaderData(2, Qt::Horizontal, QStringLiteral("#"), RuoloTipoCampo);
  m.setData(m.index(0, 0), QStringLiteral("Fabbri"));
  m.setData(m.index(0, 1), 0.0);
  m.setData(m.index(0, 2), 424.32);
  QTableView g;
  g.setModel(&m);
  g.setToolTip(QStringLiteral("Elenco"));
  RegistraFormattaExcel([](const QString&, const QString&) {});
  RegistraApriFileEsportazione([](const QString&) { return true; });
  const QString file = dir.filePath(QStringLiteral("Elenco.xlsx"));
  RisponditoreSalvataggio::accodaNome(file);
  EsportaGrigliaInExcel(&g);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file));
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("Fabbri"));
  // A blank cell may be read back as no value or as an empty string; both are accepted, but a 0 is
  // not.
  EXPECT_FALSE(c.valore(1, 1).isValid() && !c.valore(1, 1).toString().isEmpty()) << c.valore(1, 1).toString().toStdString();
  EXPECT_EQ(c.valore(1, 2).typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(c.valore(1, 2).toDouble(), 424.32);
}

TEST_F(Uscite, RisoluzioneEConversioneInPdf) {
  QImage img(300, 600, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Qt stores the resolution in whole dots per metre: 300 / 0.0254 is 11811.02, kept as 11811.
  img.setDotsPerMeterX(int(std::lround(300 / 0.0254)));
  img.setDotsPerMeterY(int(std::lround(300 / 0.0254)));
  const QString png = dir.filePath(QStringLiteral("pagina.png"));
  ASSERT_TRUE(img.save(png));
  const QImage letta = CaricaBitmapDaFile(png);
  EXPECT_EQ(RisoluzioneBitmapDpi(letta), 300);
  // The tolerance requires the size to come from the rounded 300 dpi: 300 / 300 * 25.4 = 25.4.
  // Worked out from 11811 dots per metre it would be about 25.40005 and fail.
  EXPECT_NEAR(LarghezzaBitmapMm(letta), 25.4, 1e-9);
  EXPECT_NEAR(AltezzaBitmapMm(letta), 50.8, 1e-9);

  // A BMP without a stored resolution counts as 72 dots per inch.
  QByteArray bmp;
  {
    QBuffer b(&bmp);
    b.open(QIODevice::WriteOnly);
    QImage(72, 144, QImage::Format_RGB32).save(&b, "BMP");
  }
  // These four bytes of the BMP header hold the horizontal resolution in pixels per metre. Qt
  // writes a value there on saving, so it has to be zeroed by hand.
  bmp[38] = bmp[39] = bmp[40] = bmp[41] = 0;
  const QImage senza = CaricaBitmap(bmp);
  EXPECT_EQ(RisoluzioneBitmapDpi(senza), 72);
  EXPECT_NEAR(LarghezzaBitmapMm(senza), 25.4, 1e-9);

  const QString pdf = ConvertiInPDF(png, true);
  // The extension is replaced, not appended, and is in capitals, which matters on file systems
  // that tell case apart.
  EXPECT_EQ(pdf, dir.filePath(QStringLiteral("pagina.PDF")));
  EXPECT_FALSE(QFileInfo::exists(png));
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(pdf));
  // Page sizes are in points and pages count from 1: 300 pixels at 300 dpi are one inch, so 72
  // points, and 600 pixels are 144.
  EXPECT_NEAR(t.dimensionePagina(1).width(), 72, 0.5);  // one inch
  EXPECT_NEAR(t.dimensionePagina(1).height(), 144, 0.5);

  const QString rotta = dir.filePath(QStringLiteral("rotta.jpg"));
  QFile f(rotta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("non è una immagine");
  f.close();
  // The second argument asks for the source to be deleted, but that applies to a successful
  // conversion. A failure returns an empty string and shows one error message.
  EXPECT_EQ(ConvertiInPDF(rotta, true), QString());
  EXPECT_TRUE(QFileInfo::exists(rotta));  // kept after a failure
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].tipo, TipoBox::Errore);
}

TEST_F(Uscite, TestoDelPdfRigaPerFrammento) {
  report::Report r;
  r.Stampa = [](report::Report& rp) {
    rp.stampaXY(20, 30, QStringLiteral("VISURA PER IMMOBILE"));
    rp.nuovaPagina();
    rp.stampaXY(20, 30, QStringLiteral("Foglio 5"));
  };
  r.esegui();
  const QString file = dir.filePath(QStringLiteral("visura.pdf"));
  ASSERT_TRUE(report::salvaPdf(r.documento(), file));
  const QString testo = EstraiTestoPDF(file);
  // Each fragment sits on a line of its own, and the result begins with a line break, so splitting
  // it must skip the empty first part.
  ASSERT_TRUE(testo.startsWith(QStringLiteral("\r\n")));
  const QStringList righe = testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(righe.size(), 2);
  // The line starts with the left edge in points: 20 mm * 72 / 25.4 = 56.69. The text comes last,
  // in quotes.
  EXPECT_TRUE(righe[0].startsWith(QStringLiteral("56.69,")));
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral(",\"VISURA PER IMMOBILE\"")));
  EXPECT_TRUE(righe[1].endsWith(QStringLiteral(",\"Foglio 5\"")));
  // A file that does not exist gives an empty string.
  EXPECT_EQ(EstraiTestoPDF(dir.filePath(QStringLiteral("manca.pdf"))), QString());
}
