// The report layer end to end: a paginated list drawn the way the print
// dialogs draw theirs, rendered to PDF and read back through the PDF layer,
// plus the semantics the print code leans on (event order, lines left, memo
// wrapping, slots that cut their text) and the other outputs.

#include "platform/pdf/TestoPdf.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace report;

namespace {

// The folder sits beside the test executable and is not temporary, so the PDF and the page images
// written there can still be opened after the run. mkpath also succeeds when the folder already
// exists, which makes repeated calls harmless.
QString cartellaUscita() {
  const QString d = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("uscita_report"));
  QDir().mkpath(d);
  return d;
}

const QString Memo1 = QStringLiteral(
    "Il presente elenco riporta le parcelle emesse nel periodo indicato, con gli importi imponibili, "
    "l'imposta sul valore aggiunto, la ritenuta d'acconto e il totale di ciascun documento. Gli importi "
    "sono espressi in euro e arrotondati al centesimo.\r\nLe note di credito sono comprese con segno negativo.");

// A list as the accounting prints draw it: grey header with title and
// letterhead, a frame with a rule after each column, bold headings, rows
// until fewer than two lines are left, a memo, bold totals and the page footer.
void preparaElenco(Report& r, int righe) {
  // Width in millimetres shared by the header, the footer, the frame and the list. The list's
  // slots must add up to it: 20 + 100 + 25 + 35 = 180.
  const double area = 180;
  // The handlers capture by value because they run inside esegui(), after this function has
  // returned; references to area or righe would dangle by then.
  r.PrimaDiStampare = [=](Report& rp) {
    rp.setFont(QStringLiteral("Arial"), 9);
    rp.cancellaColonne();
    // Only the first slot names its position. The one after it uses Colonna::Segue and starts
    // where the slot before it ends, so a change of width moves the rest of the row along.
    rp.aggiungiColonna(rp.margineSinistro(), Allineamento::Sinistra, area / 2, -1, BordoInferiore);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Destra, area / 2, -1, BordoInferiore);
    // Three layouts are stored by number: 1 for the page header, 2 for the footer, 3 for the list.
    // Each is built from an empty set, hence cancellaColonne() before the next one, and the other
    // handlers recall them by these numbers.
    rp.salvaColonne(1);
    rp.cancellaColonne();
    rp.aggiungiColonna(rp.margineSinistro(), Allineamento::Sinistra, area / 2, -1, BordoSuperiore);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Destra, area / 2, -1, BordoSuperiore);
    rp.salvaColonne(2);
    rp.cancellaColonne();
    rp.aggiungiColonna(rp.margineSinistro(), Allineamento::Destra, 20);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 100);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 25);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Destra, 35);
    rp.salvaColonne(3);
  };
  r.NuovaPagina = [=](Report& rp) {
    rp.inizio();
    // This handler also runs in the middle of Stampa, whenever that calls nuovaPagina(). The
    // columns in use are kept aside while the header borrows layout 1, and colour and size are put
    // back by hand below for the same reason.
    const QVector<Colonna> tenute = rp.colonne();
    rp.setColoreTesto(QColor(128, 128, 128));
    rp.setDimensioneFont(7);
    rp.ripristinaColonne(1);
    rp.stampaColonna(QStringLiteral("ELENCO PARCELLE"));
    rp.stampaColonna(QStringLiteral("Studio Tecnico Rossi & Bianchi - Città"));
    rp.nuovaRiga();
    rp.setColoreTesto(Qt::black);
    rp.setDimensioneFont(9);
    rp.setColonne(tenute);
    // The frame stays 5 mm inside the vertical margins, which leaves the header above it and the
    // footer below it. With 15 mm margins on a 297 mm page it runs from 20 to 277.
    const double cima = rp.margineSuperiore() + 5, fondo = rp.altezzaPagina() - rp.margineInferiore() - 5;
    rp.rettangolo(rp.margineSinistro(), cima, rp.margineSinistro() + area, fondo);
    double x = rp.margineSinistro();
    // Rules follow the first three columns only, at 20, 120 and 145 mm from the left margin; the
    // right side of the frame closes the fourth. These widths repeat those of layout 3 and have to
    // change with them.
    for (double w : {20.0, 100.0, 25.0}) {
      x += w;
      rp.linea(x, cima, x, fondo);
    }
    rp.setYPos(cima + 5);
    rp.setGrassetto(true);
    rp.ripristinaColonne(3);
    for (const char* t : {"Num.", "Cliente", "Data", "Totale"}) rp.stampaColonna(QString::fromLatin1(t));
    rp.setGrassetto(false);
    // Drawn before nuovaRiga(), while fondoRiga() still means the bottom of the heading line; one
    // call later the rule would fall under an empty row.
    rp.linea(rp.margineSinistro(), rp.fondoRiga(), rp.margineSinistro() + area, rp.fondoRiga());
    rp.nuovaRiga();
    // righeRimaste() counts down to this limit, so the rows stop at the bottom of the frame
    // instead of running on to the page margin and into the footer.
    rp.setFondoSezione(fondo);
  };
  r.Stampa = [=](Report& rp) {
    const QLocale it(QLocale::Italian, QLocale::Italy);
    double totale = 0;
    for (int i = 1; i <= righe; ++i) {
      // Tested before a row is drawn, so a row is never started on a line that is not there.
      // nuovaPagina() runs PiePagina for the old page and NuovaPagina for the next one before it
      // returns, and the row then continues under the new headings.
      if (rp.righeRimaste() < 2) rp.nuovaPagina();
      rp.ripristinaColonne(3);
      rp.stampaColonna(QString::number(i));
      rp.stampaColonna(QStringLiteral("Cliente numero %1 con un nome abbastanza lungo da essere tagliato nella colonna")
                          .arg(i));
      rp.stampaColonna(QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy")));
      // Row 1 gives 112,50 and row 150 gives 1.975,00. The steps are exact in binary, so the
      // running total has no rounding error to hide from the test that reads it back.
      const double importo = 100.0 + i * 12.5;
      totale += importo;
      rp.stampaColonna(it.toString(importo, 'f', 2));
      rp.nuovaRiga();
    }
    rp.nuovaRiga();
    Memo m;
    m.setTesto(Memo1);
    // The memo is inset by 2 mm on both sides to keep its text off the frame, which leaves 176 mm
    // for wrapping.
    m.inizio = rp.margineSinistro() + 2;
    m.fine = rp.margineSinistro() + area - 2;
    m.allineamento = Allineamento::Giustificato;
    rp.stampaMemo(m);
    // The totals need a line of their own below the memo. With two lines or fewer left they move
    // to a new page, which brings its own frame and headings.
    if (rp.righeRimaste() > 2)
      rp.nuovaRiga();
    else
      rp.nuovaPagina();
    rp.setGrassetto(true);
    rp.ripristinaColonne(3);
    // An empty slot still uses up its column. Skipping the first and the third puts the label
    // under the client names and the sum under the amounts.
    rp.colonnaVuota();
    rp.stampaColonna(QStringLiteral("TOTALE"));
    rp.colonnaVuota();
    rp.stampaColonna(it.toString(totale, 'f', 2));
    rp.setGrassetto(false);
  };
  r.PiePagina = [=](Report& rp) {
    const QVector<Colonna> tenute = rp.colonne();
    rp.setColoreTesto(QColor(128, 128, 128));
    rp.setDimensioneFont(7);
    // Moves to the last line above the bottom margin, outside the frame that ends 5 mm higher. The
    // size is set beforehand, because the height of that line depends on it.
    rp.vaiAPiePagina();
    rp.ripristinaColonne(2);
    rp.stampaColonna(QStringLiteral("Elenco stampato in data 5 marzo 2024"));
    // The number of pages is not known while a page is being drawn, so the text carries macros.
    // They are replaced by the time the document is written out: the PDF read back holds "Pagina 1
    // di N" with real numbers.
    rp.stampaColonna(QStringLiteral("Pagina ") + MacroPagina + QStringLiteral(" di ") + MacroTotalePagine);
    rp.setColoreTesto(Qt::black);
    rp.setDimensioneFont(9);
    // Colour, size and columns go back to what the body uses, since a footer in the middle of a
    // run is followed by more body text.
    rp.setColonne(tenute);
  };
}

}  // namespace

TEST(Report, ElencoSuPiuPagineRilettoDalPdf) {
  Report r;
  r.setTitolo(QStringLiteral("Elenco parcelle"));
  preparaElenco(r, 150);
  ASSERT_TRUE(r.esegui());
  const int pagine = r.documento().numeroPagine();
  // Three pages guarantee one that is neither first nor last, so headers and footers are also
  // checked on a page both opened and closed by nuovaPagina().
  ASSERT_GE(pagine, 3);

  const QString file = QDir(cartellaUscita()).filePath(QStringLiteral("elenco.pdf"));
  QString errore;
  ASSERT_TRUE(salvaPdf(r.documento(), file, &errore)) << errore.toStdString();

  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(file, &errore)) << errore.toStdString();
  ASSERT_EQ(letto.numeroPagine(), pagine);
  QString tutto;
  for (int p = 1; p <= pagine; ++p) {
    const QString testo = letto.testoPagina(p, pdf::FormaTesto::Posizioni);
    tutto += testo;
    // The Posizioni form puts each run of text in quotes. Searching with the quotes demands the
    // whole run, so "Pagina 1 di 4" could not pass for "Pagina 1 di 40".
    EXPECT_TRUE(testo.contains(QStringLiteral("\"Pagina %1 di %2\"").arg(p).arg(pagine)))
        << "pagina " << p << ": " << testo.left(400).toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("\"ELENCO PARCELLE\""))) << p;
    EXPECT_TRUE(testo.contains(QStringLiteral("\"Totale\""))) << p;  // headings on every page
  }
  // Every row once, in order, and the totals on the last page.
  for (int i : {1, 75, 150}) EXPECT_TRUE(tutto.contains(QStringLiteral("\"Cliente numero %1 ").arg(i))) << i;
  // The comparison is case-sensitive, which keeps the "TOTALE" of the sum apart from the "Totale"
  // heading found on every page.
  const QString ultima = letto.testoPagina(pagine, pdf::FormaTesto::Posizioni);
  EXPECT_TRUE(ultima.contains(QStringLiteral("\"TOTALE\"")));
  EXPECT_TRUE(ultima.contains(QStringLiteral("\"156.562,50\"")));  // 150×100 + 12.5×(150·151/2)
  // The memo wraps inside its edges: its words arrive, on more than one line.
  const QString semplice = letto.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  // simplified() has turned line breaks into single blanks, so a phrase is found even where the
  // memo wrapped in the middle of it.
  EXPECT_TRUE(semplice.contains(QStringLiteral("arrotondati al centesimo.")));
  EXPECT_TRUE(semplice.contains(QStringLiteral("Le note di credito sono comprese con segno negativo.")));

  // Right-aligned amounts end on one edge: all runs of the "Totale" column share their right side.
  QVector<double> destre;
  // The pattern takes amounts of three digits before the comma, from 112,50 to 987,50 in row 71.
  // Row 72 is 1.000,00 and no longer matches. Text in the other columns has a different shape and
  // stays out.
  for (const pdf::Frammento& f : letto.frammenti(1))
    if (QRegularExpression(QStringLiteral("^\\d{3},\\d\\d$")).match(f.testo).hasMatch()) destre << f.destra;
  // Without a minimum, the loop below would pass on an empty list and prove nothing.
  ASSERT_GT(destre.size(), 10);
  for (double d : destre) EXPECT_NEAR(d, destre.first(), 0.6);

  const QString png = QDir(cartellaUscita()).filePath(QStringLiteral("elenco-pagina1.png"));
  const QImage img = letto.immaginePagina(1, 100);
  ASSERT_FALSE(img.isNull());
  ASSERT_TRUE(img.save(png));
  std::cout << "Prima pagina del report: " << png.toStdString() << std::endl;
  const QString pngUltima = QDir(cartellaUscita()).filePath(QStringLiteral("elenco-ultima.png"));
  ASSERT_TRUE(letto.immaginePagina(pagine, 100).save(pngUltima));
  std::cout << "Ultima pagina del report: " << pngUltima.toStdString() << std::endl;
}

// Two nuovaPagina() calls inside Stampa give three pages. The first page is opened before Stampa
// starts, each later one is opened after the footer of the page before it, and the last footer
// comes once Stampa has returned. DopoStampa still sees page 3 as the current one.
TEST(Report, OrdineDegliEventi) {
  Report r;
  QStringList eventi;
  r.PrimaDiStampare = [&](Report&) { eventi << QStringLiteral("prima"); };
  r.NuovaPagina = [&](Report& rp) { eventi << QStringLiteral("nuova%1").arg(rp.paginaCorrente()); };
  r.Stampa = [&](Report& rp) {
    eventi << QStringLiteral("stampa");
    rp.nuovaPagina();
    rp.nuovaPagina();
  };
  r.PiePagina = [&](Report& rp) {
    eventi << QStringLiteral("piede%1").arg(rp.paginaCorrente());
    rp.nuovaPagina();  // ignored: a footer cannot start pages
  };
  r.DopoStampa = [&](Report& rp) { eventi << QStringLiteral("dopo%1").arg(rp.paginaCorrente()); };
  r.esegui();
  EXPECT_EQ(eventi.join(QLatin1Char(' ')),
            QStringLiteral("prima nuova1 stampa piede1 nuova2 piede2 nuova3 piede3 dopo3"));
  // A second run starts from scratch (the two-pass prints count pages first).
  eventi.clear();
  r.esegui();
  // Three pages and not six: the second run replaces the pages of the first instead of adding to
  // them.
  EXPECT_EQ(r.documento().numeroPagine(), 3);
}

TEST(Report, RigheRimasteEPiePagina) {
  Report r;
  r.setMargini(15, 15, 15, 15);
  int righe = 0, primaDelPiede = 0;
  double fondoPiede = 0;
  r.Stampa = [&](Report& rp) {
    rp.setFont(QStringLiteral("Arial"), 9);
    rp.inizio();
    EXPECT_NEAR(rp.cimaRiga(), 15, 1e-9);
    // As many whole lines as fit between the 15 mm margins: lines of 4 mm would give 267 / 4 =
    // 66.75, so 66. The small addition keeps a quotient that is whole but stored a hair too low
    // from losing a line when int() truncates.
    const int attese = int((297 - 30) / rp.altezzaRiga() + 1e-9);
    EXPECT_EQ(rp.righeRimaste(), attese);
    // Each nuovaRiga() must take exactly one line off the count. If it did not, the loop would end
    // with a number of rows different from the one computed above.
    while (rp.righeRimaste() > 0) {
      rp.stampa(QStringLiteral("riga"));
      rp.nuovaRiga();
      ++righe;
    }
    EXPECT_EQ(righe, attese);
    rp.vaiAPiePagina();
    fondoPiede = rp.fondoRiga();
    // The line being written counts as still left, so on the footer line the answer is 1 and not
    // 0.
    primaDelPiede = rp.righeRimaste();
    rp.setFondoSezione(200);
    rp.setYPos(200);  // the line would end below 200
    EXPECT_EQ(rp.righeRimaste(), 0);
  };
  r.esegui();
  EXPECT_NEAR(fondoPiede, 297 - 15, 1e-9);
  EXPECT_EQ(primaDelPiede, 1);
}

TEST(Report, UnitaInPollici) {
  Report r;
  r.setUnita(Unita::Pollici);
  r.setMargini(0.5, 0.5, 0.5, 0.5);
  r.Stampa = [](Report& rp) { rp.linea(1, 1, 2, 1); };
  r.esegui();
  EXPECT_NEAR(r.larghezzaPagina(), 210 / 25.4, 1e-9);
  EXPECT_NEAR(r.margineSinistro(), 0.5, 1e-9);
  // Elements are stored in millimetres whatever unit the caller works in: 1 inch becomes 25.4 and
  // 2 inches 50.8. std::get throws unless the first element is a line, so this also shows that
  // nothing else was drawn before it.
  const auto& l = std::get<Linea>(r.documento().pagine[0].elementi[0]);
  EXPECT_NEAR(l.da.x(), 25.4, 1e-9);
  EXPECT_NEAR(l.a.x(), 50.8, 1e-9);
}

TEST(Report, MemoSpezzaLeRigheEntroIMargini) {
  Carattere c;
  c.punti = 10;
  const double larghezza = 60;
  // Two cases are added to the sample text: an empty paragraph, and a word with no blank to break
  // at. The width check below covers every line, so a word wider than 60 mm has to be split
  // inside.
  const auto righe = Memo::spezza(Memo1 + QStringLiteral("\r\n\r\nParolaLunghissimaCheNonStaInUnaSolaRigaDelMemoInNessunModo"),
                                  c, larghezza);
  ASSERT_GT(righe.size(), 6);
  QStringList parole;
  for (const auto& r : righe) {
    EXPECT_LE(misure::larghezzaTesto(c, r.testo), larghezza + 1e-9) << r.testo.toStdString();
    parole << r.testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  // Nothing lost but the blanks where lines broke; the empty paragraph is kept.
  const QString senzaSpazi = QString(Memo1).remove(QLatin1Char(' ')).remove(QLatin1String("\r\n"));
  // Only the start is compared, because the long word added to the sample follows it in the joined
  // text.
  EXPECT_TRUE(parole.join(QString()).startsWith(senzaSpazi));
  EXPECT_TRUE(std::any_of(righe.begin(), righe.end(), [](const auto& r) { return r.testo.isEmpty(); }));
  EXPECT_TRUE(righe.last().fineParagrafo);
}

TEST(Report, ColonneTaglianoIlTestoEStampanoBordiEOmbra) {
  Report r;
  r.Stampa = [](Report& rp) {
    rp.setFont(QStringLiteral("Arial"), 9);
    // The first slot runs from 20 to 35 mm with four borders and a 12 % shade; the second follows
    // from 35 to 65 mm with neither.
    rp.aggiungiColonna(20, Allineamento::Sinistra, 15, -1, TuttiIBordi, 12);
    rp.aggiungiColonna(Colonna::Segue, Allineamento::Destra, 30);
    rp.stampaColonna(QStringLiteral("Un testo molto più largo della colonna"));
    rp.stampaColonna(QStringLiteral("1.234,56"));
    rp.stampaColonna(QStringLiteral("oltre le colonne"));  // no slot left: nothing
  };
  r.esegui();
  const auto& el = r.documento().pagine[0].elementi;
  int testi = 0, linee = 0, ombre = 0;
  for (const Elemento& e : el) {
    if (const auto* t = std::get_if<Testo>(&e)) {
      ++testi;
      // Text keeps 1.27 mm clear on both sides of its slot, so the 15 mm slot offers 12.46 mm and
      // the 30 mm slot 27.46 mm.
      EXPECT_LE(misure::larghezzaTesto(t->carattere, t->testo), (t->allineamento == Allineamento::Destra ? 30 : 15) -
                                                                    2 * 1.27 + 1e-9);
      if (t->allineamento == Allineamento::Destra) {
        EXPECT_EQ(t->testo, QStringLiteral("1.234,56"));
        // The point of right-aligned text is its right end: 65 - 1.27 = 63.73 mm.
        EXPECT_NEAR(t->punto.x(), 20 + 15 + 30 - 1.27, 1e-9);
      } else {
        // Cut, and marked so: the reader sees that something is missing.
        ASSERT_TRUE(t->testo.endsWith(QStringLiteral(" ..."))) << t->testo.toStdString();
        // chopped(4) takes off the blank and the three dots; what remains must be an unaltered
        // beginning of the original text.
        EXPECT_TRUE(QStringLiteral("Un testo molto più largo della colonna").startsWith(t->testo.chopped(4)));
        EXPECT_GT(t->testo.size(), 5);
        EXPECT_LT(t->testo.size(), 20);
      }
    }
    if (std::holds_alternative<Linea>(e)) ++linee;
    if (const auto* q = std::get_if<Rettangolo>(&e)) {
      ++ombre;
      // 255 × 0.88 = 224.4, stored as 224.
      EXPECT_EQ(q->riempimento->red(), 224);  // 12 % grey
    }
  }
  EXPECT_EQ(testi, 2);
  // The four borders of the first slot; the second has none.
  EXPECT_EQ(linee, 4);
  EXPECT_EQ(ombre, 1);
}

// A line in another font than the one above starts where that one ends: a larger
// font never rises over the rule under the line above, a smaller one leaves no gap;
// once something is drawn on the line its baseline stays.
TEST(Report, UnaRigaInAltroCorpoIniziaSottoQuellaSopra) {
  // Point sizes of the line above and the line below: growing, shrinking, equal and doubled.
  const double corpi[][2] = {{5, 9}, {9, 5}, {8, 8}, {6, 12}};
  for (const auto& [sopra, sotto] : corpi) {
    SCOPED_TRACE(std::to_string(sopra) + " -> " + std::to_string(sotto));
    double regola = 0, cima = 0, baseline = 0, dopo = 0;
    Report r;
    r.Stampa = [&](Report& rp) {
      rp.nuovaRiga();
      rp.setFont(QStringLiteral("Arial"), sopra);
      rp.aggiungiColonna(20, Allineamento::Sinistra, 40, -1, BordoInferiore);
      rp.colonnaVuota();
      regola = rp.fondoRiga();
      rp.nuovaRiga();
      rp.setFont(QStringLiteral("Arial"), sotto);
      // Called after setFont() and before anything is drawn: only a line that is still empty may
      // move to suit the new font.
      rp.adattaRiga();
      cima = rp.cimaRiga();
      rp.primaColonna();
      rp.stampaColonna(QStringLiteral("Ágata"));
      baseline = rp.yPos();
      // The line now holds text, so even a font twice as large must leave the baseline alone. The
      // comparison at the end is exact for that reason.
      rp.setFont(QStringLiteral("Arial"), sotto * 2);
      rp.adattaRiga();
      dopo = rp.yPos();
    };
    r.esegui();
    EXPECT_NEAR(cima, regola, 1e-9);
    Carattere c;
    c.punti = sotto;
    // Y grows downwards, so the baseline minus the ascent is the top of the letters, which may
    // touch the rule but not cross it.
    EXPECT_GE(baseline - misure::ascendente(c), regola - 1e-9);
    EXPECT_EQ(dopo, baseline);
  }
}

TEST(Report, RtfDalloStessoModello) {
  Report r;
  preparaElenco(r, 120);
  r.esegui();
  const QByteArray rtf = testoRtf(r.documento());
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  int livello = 0;
  // Every brace is counted, escaped or not. That works because the printed texts contain none; a
  // title with a lone brace would upset the count in a valid file.
  for (char ch : rtf) {
    if (ch == '{') ++livello;
    if (ch == '}') --livello;
    ASSERT_GE(livello, 0);
  }
  EXPECT_EQ(livello, 0);
  // The section break stands between pages, so N pages have N - 1 of them.
  EXPECT_EQ(rtf.count("\\sect\\sectd"), r.documento().numeroPagine() - 1);
  EXPECT_TRUE(rtf.contains(QByteArray(QByteArray("Pagina 2 di ") + QByteArray::number(r.documento().numeroPagine()))));
  EXPECT_TRUE(rtf.contains("Studio Tecnico Rossi & Bianchi - Citt"));
  EXPECT_TRUE(rtf.contains("Citt\\u224?"));  // "Città" as a Unicode escape
  EXPECT_TRUE(rtf.contains("{\\sv 20}"));   // rules as line shapes
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("elenco.rtf"));
  EXPECT_TRUE(salvaRtf(r.documento(), file));
  EXPECT_EQ(QFileInfo(file).size(), rtf.size());
}

TEST(Report, StampanteEAnteprima) {
  Report r;
  preparaElenco(r, 80);
  r.esegui();
  QTemporaryDir dir;
  QPrinter stampante(QPrinter::HighResolution);
  // Printing to a PDF file takes the same path as a real printer but needs none installed, and the
  // result can be read back.
  stampante.setOutputFormat(QPrinter::PdfFormat);
  stampante.setOutputFileName(dir.filePath(QStringLiteral("stampa.pdf")));
  ASSERT_TRUE(stampaSuStampante(r.documento(), stampante));
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(stampante.outputFileName()));
  EXPECT_EQ(letto.numeroPagine(), r.documento().numeroPagine());
  EXPECT_TRUE(letto.testoPagina(2, pdf::FormaTesto::Posizioni)
                  .contains(QStringLiteral("\"Pagina 2 di %1\"").arg(r.documento().numeroPagine())));

  auto anteprima = creaAnteprima(r.documento());
  ASSERT_TRUE(anteprima);
  anteprima->show();
  // Lets the window handle its pending events, painting included, before it is closed.
  QCoreApplication::processEvents();
  anteprima->close();

  const QImage pagina = immaginePagina(r.documento(), 1, 50);
  // 210 mm at 50 dpi is 413.39 pixels, rounded up to 414.
  EXPECT_EQ(pagina.width(), int(std::ceil(210 * 50 / 25.4)));
  int scuri = 0;
  // The grey of header and footer has a lightness of exactly 128 and is not counted, so the dark
  // pixels come from the black frame, rules and text.
  for (int y = 0; y < pagina.height(); ++y)
    for (int x = 0; x < pagina.width(); ++x) scuri += pagina.pixelColor(x, y).lightness() < 128;
  EXPECT_GT(scuri, 1000);  // frame, rules and text were drawn
}

TEST(Report, PaginaOrizzontaleEFileNonScrivibile) {
  Report r;
  r.setOrientamento(QPageLayout::Landscape);
  r.Stampa = [](Report& rp) {
    // The long side of the page is now the width: 297 mm less the default side margins, 30 mm
    // together.
    EXPECT_NEAR(rp.larghezzaStampabile(), 267, 1e-6);
    rp.stampaXY(20, 20, QStringLiteral("orizzontale"));
  };
  r.esegui();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("o.pdf"));
  ASSERT_TRUE(salvaPdf(r.documento(), file));
  pdf::TestoPdf letto;
  ASSERT_TRUE(letto.apri(file));
  const QString riga = letto.testoPagina(1, pdf::FormaTesto::Posizioni);
  EXPECT_TRUE(riga.startsWith(QStringLiteral("56.69,"))) << riga.toStdString();  // 20 mm in points
  QString errore;
  // The folder "manca" does not exist, so the file cannot be created; the call has to report that
  // with a message.
  EXPECT_FALSE(salvaPdf(r.documento(), dir.filePath(QStringLiteral("manca/o.pdf")), &errore));
  EXPECT_FALSE(errore.isEmpty());
}
