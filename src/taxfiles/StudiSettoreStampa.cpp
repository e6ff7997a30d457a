/*
 * Turns the calculated ISA figures into a PDF or an Excel sheet and prints the list of fee notes
 * whose codes need attention. The dialog calculates the figures, stores them and then draws them,
 * or draws the list if the user answers No to the question raised by the calculation. Both outputs
 * take their row texts from TestoRiga, read the percentages by row index and start a group
 * wherever the row type changes, so rows of one type must stand together. The PDF functions set
 * callbacks on a local report and hand it to ComponiStampa, while the Excel one writes cells
 * through a moving row and column.
 */
#include "taxfiles/StudiSettoreStampa.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Ricerche.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "taxfiles/StudiSettoreTabelle.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taxfiles {

namespace {
// Indexed by the row type, 0 to 4. An empty name means that the type has no code table, so
// TestoRiga must find the text elsewhere.
const char* const kTabellaGruppo[] = {"", "SS_ATTIVITA", "", "SS_AREE", "SS_CLIENTELA"};
// Codes shown as a part of the row above them: TestoRiga puts "di cui " before their table
// description, and testoPdf recognises that same prefix to set them apart.
const QStringList kDiCui{QStringLiteral("INGD41"), QStringLiteral("INGD43"), QStringLiteral("INGD45"), QStringLiteral("INGD46")};

// Takes a value already in percent, so 100 stands for the whole. The Excel cells take a fraction
// instead, and the two must not be mixed.
QString percentuale(double p) { return shared::FormattaNumero(2, false, p) + QStringLiteral(" %"); }

// A text cut to a column's width in millimetres, " ..." ending a shortened one.
QString taglia(const report::Report& r, const QString& testo, double larghezza) {
  // The width is measured in the report's current font, so the font must be set before the call.
  // The 2 mm added to the text keep it off the edge of the next column.
  QString t = testo;
  while (!t.isEmpty() && r.larghezzaTesto(t) + 2 > larghezza) t.chop(1);
  if (t.size() == testo.size()) return t;
  // Four more characters go to make room for the four of " ...": if 8 characters of a longer text
  // fit, 4 are kept. When fewer than four are left, the result is the dots alone.
  t.chop(4);
  return t + QStringLiteral(" ...");
}
}  // namespace

// Gives the short code and the description of a row. The sources are tried in order: the
// engagement's own text, the code table of the group, the fixed names of three INGD codes, then
// the row's description for type 2 or nothing for the others.
TestoRigaIsa TestoRiga(db::Session& sistema, const RigaIsa& riga, const QStringList& codiciIncarichi, bool pdf) {
  // Drops the three letters of the profession and keeps the next three characters, so "INGD41" is
  // shown as "D41".
  const QString c = riga.tipoCodice.mid(3, 3);
  if (riga.tipo == 6) return {};
  // Type 2 has no code table, so a GEO or ARC row refused here for the PDF goes on to the last
  // return and still gets riga.descrizione.
  const bool incarico = codiciIncarichi.contains(c) && riga.tipo == 2 &&
                        (!pdf || (!riga.tipoCodice.contains(QLatin1String("GEO")) && !riga.tipoCodice.contains(QLatin1String("ARC"))));
  if (incarico) return {c, riga.descrizione};
  const QString tabella = riga.tipo >= 0 && riga.tipo <= 4 ? QLatin1String(kTabellaGruppo[riga.tipo]) : QString();
  const QString d = tabella.isEmpty() ? QString() : DescrizioneCodiceIsa(sistema, tabella, riga.tipoCodice);
  // A table description wins over the fixed names below, which serve only when the lookup gives an
  // empty text.
  if (!d.isEmpty()) return {c, kDiCui.contains(riga.tipoCodice) ? QStringLiteral("di cui ") + d : d};
  if (riga.tipoCodice == QLatin1String("INGD40")) return {c, QStringLiteral("Civile ambientale")};
  if (riga.tipoCodice == QLatin1String("INGD42")) return {c, QStringLiteral("Industriale")};
  if (riga.tipoCodice == QLatin1String("INGD44")) return {c, QStringLiteral("Informazione")};
  return {c, riga.tipo == 2 ? riga.descrizione : QString()};
}

namespace {
// A "di cui " row gets one more space before the dash than the others. A row without a description
// shows its code with no dash after it.
QString testoPdf(const TestoRigaIsa& t) {
  if (t.descrizione.isEmpty()) return t.codice;
  return t.codice + (t.descrizione.startsWith(QLatin1String("di cui ")) ? QStringLiteral(" -  ") : QStringLiteral(" - ")) +
         t.descrizione;
}

// Prints the titles above a group, with a blank line first unless it opens the report. Types
// outside 1 to 4 have no titles and get only the spacing, which also keeps the index within the
// array.
void intestazioneGruppo(report::Report& x, int gruppo, bool primo) {
  const char* const titoli[][3] = {{"", "", ""},
                                   {"Tipologia dell'attività", "Numero", "% sui compensi"},
                                   {"", "Numero", ""},
                                   {"Aree specialistiche", "", "% sui compensi"},
                                   {"Tipologia della clientela", "", "% sui compensi"}};
  x.setGrassetto(true);
  // The heading asks for room for more than itself, so that it isn't left alone at the foot of a
  // page. After a page break the saved columns are put back before printing goes on.
  if (shared::NuovaPaginaSeServe(x, 4)) x.ripristinaColonne(1);
  if (!primo) x.nuovaRiga();
  if (gruppo >= 1 && gruppo <= 4) {
    // Column 1 is centred for the title only. It goes back to the right at the end, as the counts
    // of the rows that follow use the same column.
    x.colonne()[1].allineamento = report::Allineamento::Centro;
    for (const char* t : titoli[gruppo]) x.stampaColonna(QString::fromUtf8(t));
    x.nuovaRiga();
  }
  x.setGrassetto(false);
  x.nuovaRiga();
  x.colonne()[1].allineamento = report::Allineamento::Destra;
}

// The total is the constant 100, not a sum of the printed rows, so rounding in the rows can't show
// here.
void rigaTotale(report::Report& x) {
  x.setGrassetto(true);
  x.nuovaRiga();
  x.colonnaVuota();
  x.stampaColonna(QStringLiteral("Totale"));
  x.stampaColonna(percentuale(100));
  x.nuovaRiga();
  x.setGrassetto(false);
}
}  // namespace

// Draws the figures as a PDF document. The callbacks hold references to the parameters and locals
// of this function, so they can run only while ComponiStampa is at work and must not be kept for
// later.
bool DisegnaFigureIsa(db::Session& sistema, const FigureIsa& f, const QString& professionista, const QString& studio,
                      const QString& tipo, report::Documento* documento, QString* errore) {
  using report::Allineamento;
  // Runs parallel to f.righe: perc[i] belongs to f.righe[i], and an empty optional prints as an
  // empty cell.
  const QVector<std::optional<double>> perc = PercentualiIsa(f);
  const QStringList incarichi = CodiciIncarichi(tipo);
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("ISA - Studi di settore"));
  const auto colonne = [](report::Report& x) {
    // The two number columns take 15 and 25 mm and the text gets the rest. With 180 mm to print
    // on, the widths are 140, 15 and 25.
    const double w = x.larghezzaStampabile(), s = x.margineSinistro();
    x.cancellaColonne();
    x.aggiungiColonna(s, Allineamento::Sinistra, w - 40);
    x.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 15);
    x.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 25);
    // Saved under 1, the number that every ripristinaColonne call in this report asks for.
    x.salvaColonne(1);
  };
  r.PrimaDiStampare = [&](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), 8);
    colonne(x);
  };
  r.NuovaPagina = [&](report::Report& x) {
    x.inizio();
    shared::TitoloPaginaStampa(x, QStringLiteral("ISA - INDICI SINTETICI DI AFFIDABILIA' FISCALE"), studio, 6, 8);
    x.setYPos(x.yPos() + 5);
    x.ripristinaColonne(1);
  };
  // The footer leaves out the first ten characters of the professional's text, so a change to how
  // the combo's entries begin must be matched here. A text of ten characters or fewer gives an
  // empty one.
  r.PiePagina = [&](report::Report& x) { shared::PiePaginaStampa(x, professionista.mid(10), 6, 8); };
  r.Stampa = [&](report::Report& x) {
    x.ripristinaColonne(1);
    const double larghezza = x.colonne()[0].larghezza;
    for (int i = 0; i < f.righe.size(); ++i) {
      const RigaIsa& riga = f.righe[i];
      // A heading is due on the first row and wherever the type differs from the row before.
      // Unsorted rows would repeat the headings of a group.
      if (i == 0 || f.righe[i - 1].tipo != riga.tipo) intestazioneGruppo(x, riga.tipo, i == 0);
      shared::NuovaPaginaSeServe(x, 2);
      x.primaColonna();
      // Type 6 rows keep their line but show no text and no percentage.
      x.stampaColonna(riga.tipo == 6 ? QString() : taglia(x, testoPdf(TestoRiga(sistema, riga, incarichi, true)), larghezza));
      x.stampaColonna(riga.tipo <= 2 && riga.numero ? QString::number(*riga.numero) : QString());
      x.stampaColonna(perc[i] && riga.tipo != 6 ? percentuale(*perc[i]) : QString());
      x.nuovaRiga();
      const bool fine = i + 1 == f.righe.size();
      // Closes a group when the next row opens another: with types 1, 1, 3 the total comes after
      // the second row. The last group has no next row and is dealt with after the loop.
      if (!fine && f.righe[i + 1].tipo != riga.tipo) {
        shared::NuovaPaginaSeServe(x, 3);
        rigaTotale(x);
      }
    }
    // The profession is read from the first row's code, so all the rows are taken to belong to one
    // profession. With no rows it stays empty and no final total is printed.
    const QString k = f.righe.isEmpty() ? QString() : f.righe.first().tipoCodice.left(3);
    if (k == QLatin1String("ARC") || k == QLatin1String("ING")) rigaTotale(x);
  };
  return shared::ComponiStampa(r, documento, errore);
}

namespace {
using sheet::AllineamentoOrizzontale;
constexpr int kFondoIsa = 217 | (225 << 8) | (242 << 16);  // RGB 217,225,242 the Windows way

// The sheet being written: the row, the column and one cell at a time.
struct FoglioIsa {
  // Not owned: the caller creates the workbook and saves it once it has been filled.
  sheet::LibroXlsx* libro;
  // Sheet, row and column of the next cell, all counted from 0.
  int fg = 0, r = 0, c = 0;
  void cella(const QString& t, AllineamentoOrizzontale a, unsigned stile, int fondo, int formato, bool bordi, int unite = 0) {
    const sheet::StileBordo b = bordi ? sheet::StileBordo::Sottile : sheet::StileBordo::Nessuno;
    shared::ScriviCellaFoglio(*libro, fg, t, r, c, a, shared::ColoreNessuno, 10, stile, fondo, formato, b, b, b, b, unite > 1,
                              unite, 1, b, false, false);
    // Counts on ScriviCellaFoglio moving c on by one, so only the other merged columns are added
    // here. Five columns merged from column 0 leave c at 5, where the percentage goes.
    if (unite > 1) c += unite - 1;
  }
  // A heading always covers six columns: a title over 4 plus count and share, or a title over 5
  // plus the share. With 5 the count is skipped, since its column is already under the title.
  void testata(const QString& titolo, int unite, const QString& numero, const QString& quota) {
    cella(titolo, AllineamentoOrizzontale::Sinistra, shared::FontNormale, kFondoIsa, 0, true, unite);
    if (unite < 5) cella(numero, AllineamentoOrizzontale::Centro, shared::FontNormale, kFondoIsa, 0, true);
    cella(quota, AllineamentoOrizzontale::Centro, shared::FontNormale, kFondoIsa, 0, true);
    libro->foglio(fg).setAltezzaRiga(r, 30);
    c = 0;
    // One step leaves the heading and the second leaves a blank row under it.
    r += 2;
  }
  // A type outside 1 to 4 writes no heading and leaves the row where it is.
  void testataGruppo(int gruppo) {
    const QString perc = QStringLiteral("% sui compensi");
    if (gruppo == 1) testata(QStringLiteral("Tipologia dell'attività"), 4, QStringLiteral("Numero"), perc);
    if (gruppo == 2) testata(QString(), 4, QStringLiteral("Numero"), QString());
    if (gruppo == 3) testata(QStringLiteral("Aree specialistiche"), 5, QString(), perc);
    if (gruppo == 4) testata(QStringLiteral("Tipologia della clientela"), 5, QString(), perc);
  }
  void fineRiga() {
    r += 1;
    c = 0;
  }
};

// A number as the cells read it, the Italian way.
QString numeroCella(double v) { return QString::number(v, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Code shown beside the share of partly settled engagements, chosen by the profession's three
// letters. Any other prefix gives an empty text, and the cell is still written.
QString codiceQuota(const QString& k) {
  if (k == QLatin1String("PER")) return QStringLiteral("C25");
  if (k == QLatin1String("ING")) return QStringLiteral("C35");
  return k == QLatin1String("ARC") || k == QLatin1String("GEO") ? QStringLiteral("C26") : QString();
}
}  // namespace

// Adds one sheet with the figures to the workbook, without saving it. Groups follow the same rule
// as in the PDF, but here every group gets its total, the last included, whatever the profession.
void CompilaFoglioIsa(db::Session& sistema, const FigureIsa& f, const QString& tipo, sheet::LibroXlsx* libro) {
  libro->setFontPredefinito(QStringLiteral("Arial"), 8);
  FoglioIsa s{libro, libro->aggiungiFoglio(QStringLiteral("Report ISA - Studi di settore"))};
  const QVector<std::optional<double>> perc = PercentualiIsa(f);
  const QStringList incarichi = CodiciIncarichi(tipo);
  const double quota = QuotaIncarichiParziali(f);
  const QString k = f.righe.isEmpty() ? QString() : f.righe.first().tipoCodice.left(3);
  for (int i = 0; i < f.righe.size(); ++i) {
    const RigaIsa& riga = f.righe[i];
    if (i == 0 || f.righe[i - 1].tipo != riga.tipo) {
      if (i > 0) s.r += 1;
      s.testataGruppo(riga.tipo);
    }
    // Type 6 rows write no cells and don't move the row on, yet they still count as a group for
    // the heading and the total.
    if (riga.tipo != 6) {
      const TestoRigaIsa t = TestoRiga(sistema, riga, incarichi, false);
      s.cella(t.codice, AllineamentoOrizzontale::Sinistra, shared::FontNormale, shared::SfondoNessuno, 0, false);
      s.cella(t.descrizione, AllineamentoOrizzontale::Sinistra, shared::FontNormale, shared::SfondoNessuno, 0, false);
      // Jumps to the columns under the heading: 4 for the count, 5 for the share. For types up to
      // 2 the count cell is written even when empty, because writing it is what moves c from 4 to
      // 5.
      s.c = riga.tipo <= 2 ? 4 : 5;
      if (riga.tipo <= 2)
        s.cella(riga.numero ? QString::number(*riga.numero) : QString(), AllineamentoOrizzontale::Destra, shared::FontNormale,
                shared::SfondoNessuno, 0, false);
      // A share of zero is left blank here, while the PDF prints it.
      const bool vuota = !perc[i] || *perc[i] == 0;
      // The cell takes a fraction, hence the division: 12.5 percent is written as "0,1250".
      s.cella(vuota ? QString() : numeroCella(*perc[i] / 100), AllineamentoOrizzontale::Destra, shared::FontNormale,
              shared::SfondoNessuno, 10, false);
      s.fineRiga();
    }
    // Goes on to the total only from the last row of a group.
    if (i + 1 == f.righe.size() || f.righe[i + 1].tipo == riga.tipo) continue;
    s.cella(QStringLiteral("Totale"), AllineamentoOrizzontale::Destra, shared::FontGrassetto, shared::SfondoNessuno, 0, true, 5);
    // 1 is the whole as a fraction, fixed like the 100 of the PDF total.
    s.cella(numeroCella(1), AllineamentoOrizzontale::Destra, shared::FontGrassetto, shared::SfondoNessuno, 10, true);
    s.fineRiga();
    // The share of the engagements settled only in part stands once, after the activities.
    if (riga.tipo != 1 || quota <= 0) continue;
    s.r += 1;
    s.cella(codiceQuota(k), AllineamentoOrizzontale::Sinistra, shared::FontNormale, kFondoIsa, 0, true);
    s.cella(QStringLiteral("Incarichi per i quali nell'anno sono stati percepiti solo acconti e/o saldi"),
            AllineamentoOrizzontale::Sinistra, shared::FontNormale, kFondoIsa, 0, true, 4);
    s.cella(numeroCella(quota / 100), AllineamentoOrizzontale::Destra, shared::FontNormale, kFondoIsa, 10, true);
    // Must come before fineRiga, which moves s.r to the next row.
    libro->foglio(s.fg).setAltezzaRiga(s.r, 30);
    s.fineRiga();
  }
  sheet::Foglio& foglio = libro->foglio(s.fg);
  foglio.setLarghezzaColonna(0, 8);
  foglio.setLarghezzaColonna(1, 90);
  for (int col = 2; col <= 6; ++col) foglio.setLarghezzaColonna(col, 14);
}

// Lists the year's issued fee notes and credit notes whose client code, or the activity code of
// some line, is missing or doesn't begin with the given type. The rows are read in full before the
// report is set up, and a failed query returns false with nothing drawn.
bool DisegnaParcelleProblemi(db::Session& dati, int anno, const QString& tipo, report::Documento* documento, QString* errore) {
  using report::Allineamento;
  struct Riga {
    QVariant numero, data, cliente, pratica, totale, saldo;
  };
  QVector<Riga> righe;
  {
    // The inner block ends the query before the printing starts, as the print looks up names and
    // matters of its own.
    db::Query q(&dati);
    q.setReadOnly(true);
    // ANNOSS, when set, replaces ANNO: a document of 2022 with ANNOSS 2023 is listed for 2023
    // only. Lines with VAT code E15 don't need an activity code. Through the LEFT JOIN a document
    // without lines has a null activity and is listed too. GROUP BY gives one row per document
    // however many lines match, and MAX only carries its columns along.
    q.setSql(QStringLiteral(
        "SELECT F.IDUNICO, MAX(F.NUMDOCUMENTO), MAX(F.DATA), MAX(F.CODICECLIENTE), MAX(F.PRATICA), MAX(F.TOTALEDOCUMENTO), "
        "MAX(F.SALDO) FROM FATTURE F LEFT JOIN DETTAGLI D ON (D.PARCELLA = F.IDUNICO OR D.IDPARCELLASALDO = F.IDUNICO) "
        "WHERE ((F.ANNO = ? AND F.ANNOSS IS NULL) OR F.ANNOSS = ?) AND F.TIPODOCUMENTO IN (?, ?) AND "
        "(F.SS_CLIENTELA IS NULL OR F.SS_CLIENTELA NOT LIKE ? OR ((D.SS_ATTIVITA IS NULL OR D.SS_ATTIVITA NOT LIKE ?) "
        "AND (D.CODICEIVA IS NULL OR D.CODICEIVA <> ?))) GROUP BY F.IDUNICO ORDER BY F.IDUNICO"));
    // The values follow the order of the seven question marks. The type is used as a prefix, so
    // "ING" is bound as "ING%", first for the client and then for the activity.
    for (const QVariant& v : QVariantList{anno, anno, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"),
                                          QString(tipo + QLatin1Char('%')), QString(tipo + QLatin1Char('%')),
                                          QStringLiteral("E15")})
      q.addBind(v);
    if (!q.open(errore)) return false;
    // Column 0 is the key used for grouping and isn't kept, so the reading starts from 1.
    for (; !q.eof(); q.next()) righe.append({q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
  }
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("ISA - Studi di settore"));
  r.PrimaDiStampare = [](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), 8);
    const double w = x.larghezzaStampabile(), s = x.margineSinistro();
    x.cancellaColonne();
    const Allineamento a[6] = {Allineamento::Destra, Allineamento::Destra, Allineamento::Sinistra,
                               Allineamento::Sinistra, Allineamento::Destra, Allineamento::Destra};
    // Four columns of 20 mm make the 80 taken off, and the client and the matter share the rest
    // equally. On a printable width of 267 mm they get 93.5 each.
    const double l[6] = {20, 20, (w - 80) / 2, (w - 80) / 2, 20, 20};
    for (int i = 0; i < 6; ++i) x.aggiungiColonna(i == 0 ? s : report::Colonna::Segue, a[i], l[i], -1, report::TuttiIBordi);
    x.salvaColonne(1);
  };
  r.NuovaPagina = [](report::Report& x) { x.inizio(); };
  r.Stampa = [&](report::Report& x) {
    x.ripristinaColonne(1);
    x.setGrassetto(true);
    for (const char* t : {"NUMERO", "DATA", "INTESTAZIONE", "PRATICA", "IMPORTO", "SALDO"}) x.stampaColonna(QLatin1String(t));
    x.nuovaRiga();
    x.setGrassetto(false);
    // Announces as many steps as there are rows. The loop must then advance once per row, at its
    // end.
    shared::MostraAvanzamento(int(righe.size()));
    for (const Riga& g : std::as_const(righe)) {
      if (shared::NuovaPaginaSeServe(x, 1)) x.ripristinaColonne(1);
      x.primaColonna();
      x.stampaColonna(g.numero.toString());
      x.stampaColonna(g.data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
      // A null key reads as 0, so a document without a client or a matter gets an empty cell and
      // no lookup is made. The same test guards the matter below.
      x.stampaColonna(g.cliente.toLongLong() >= 1 ? shared::NomeSoggetto(nullptr, g.cliente.toLongLong(), false, false, false, true) : QString());
      x.stampaColonna(g.pratica.toLongLong() >= 1 ? shared::DescrizionePratica(g.pratica.toLongLong()) : QString());
      x.stampaColonna(shared::FormattaNumeroNonZero(2, g.totale.toDouble()));
      x.stampaColonna(shared::FormattaNumeroNonZero(2, g.saldo.toDouble()));
      x.nuovaRiga();
      shared::AvanzaAvanzamento();
    }
  };
  return shared::ComponiStampa(r, documento, errore);
}

// Builds the controls, connects them and then sets the state that depends on the profession. The
// five engagement rows must match the five codes, descriptions and counts used by the other
// methods.
StampaStudiSettoreForm::StampaStudiSettoreForm(db::Session& dati, db::Session& sistema, int n, QWidget* parent)
    : QDialog(parent), nRecords(n), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("StampaStudiSettoreForm"));
  setWindowTitle(QStringLiteral("Stampa indici sintetici di affidabilità (Studi di settore)"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral(" Tipologia:"), this), 0, 0);
  ComboBoxPROFESSIONISTI = CreaComboProfessionisti(this);
  ComboBoxPROFESSIONISTI->setCurrentIndex(0);
  g->addWidget(ComboBoxPROFESSIONISTI, 0, 1);
  g->addWidget(new QLabel(QStringLiteral(" Formato di stampa:"), this), 1, 0);
  ComboBoxFORMATO = new QComboBox(this);
  ComboBoxFORMATO->setObjectName(QStringLiteral("cxImageComboBoxFORMATO"));
  ComboBoxFORMATO->addItems({QStringLiteral("Adobe® Acrobat (PDF)"), QStringLiteral("Microsoft® Excel (XLS)")});
  g->addWidget(ComboBoxFORMATO, 1, 1);
  g->setColumnStretch(1, 1);
  l->addLayout(g);
  auto* pannello = new QGroupBox(QStringLiteral(" Dati complementari: "), this);
  PanelINCARICHI = pannello;
  PanelINCARICHI->setObjectName(QStringLiteral("cxGroupBoxINCARICHI"));
  auto* p = new QGridLayout(pannello);
  for (int i = 0; i < 5; ++i) {
    LabelCODICE[i] = new QLabel(pannello);
    LabelCODICE[i]->setObjectName(QStringLiteral("cxLabelCODICE%1").arg(i + 1));
    EditNUMERO[i] = new QLineEdit(pannello);
    EditNUMERO[i]->setObjectName(QStringLiteral("cxTextEditNUMERO%1").arg(i + 1));
    EditNUMERO[i]->setAlignment(Qt::AlignRight);
    // Counts only: what is no whole number is refused and the count typed before stays.
    connect(EditNUMERO[i], &QLineEdit::editingFinished, this, [this, i] { controllaNumero(i); });
    p->addWidget(LabelCODICE[i], i, 0);
    p->addWidget(new QLabel(QLatin1Char(' ') + DescrizioniIncarichi()[i] + QLatin1Char(':'), pannello), i, 1);
    p->addWidget(EditNUMERO[i], i, 2);
  }
  // The first count takes the focus by click only, so Tab passes over it.
  EditNUMERO[0]->setFocusPolicy(Qt::ClickFocus);
  ButtonCALCOLAINCARICHI = new QPushButton(QStringLiteral("Calcola numero incarichi"), pannello);
  ButtonCALCOLAINCARICHI->setObjectName(QStringLiteral("cxLabelCALCOLAINCARICHI"));
  p->addWidget(ButtonCALCOLAINCARICHI, 5, 2);
  l->addWidget(pannello);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("cxButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("cxButtonANNULLA"));
  bottoni->addWidget(ButtonOK);
  bottoni->addWidget(ButtonANNULLA);
  l->addLayout(bottoni);
  connect(ComboBoxPROFESSIONISTI, &QComboBox::currentIndexChanged, this, &StampaStudiSettoreForm::cambiaTipo);
  connect(ButtonCALCOLAINCARICHI, &QPushButton::clicked, this, &StampaStudiSettoreForm::calcolaIncarichi);
  connect(ButtonOK, &QPushButton::clicked, this, &StampaStudiSettoreForm::ok);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // The combo's first index was set before the signal was connected, so this call fills the codes
  // and enables or disables the panel the first time. It needs the labels and the panel to exist.
  cambiaTipo();
}

// Checks a count when its editing ends. numeri_ holds the last accepted text of each field: an
// empty text or "12" replaces it, while "-3" or "1,5" is refused and the earlier text comes back.
void StampaStudiSettoreForm::controllaNumero(int i) {
  QLineEdit* e = EditNUMERO[i];
  const QString t = e->text().trimmed();
  bool ok = t.isEmpty();
  if (!ok) {
    const int n = t.toInt(&ok);
    ok = ok && n >= 0;
  }
  if (ok) {
    numeri_[i] = t;
    return;
  }
  // Restored before the message opens: if the box takes the focus and editingFinished comes again,
  // the field already holds a valid text.
  e->setText(numeri_[i]);
  shared::MostraMessaggio(QStringLiteral("Il numero di incarichi deve essere un numero intero non negativo"));
}

QString StampaStudiSettoreForm::tipo() const { return TipoProfessionista(ComboBoxPROFESSIONISTI->currentIndex()); }

// Shows the engagement codes of the chosen profession. The counts already typed stay, and ok()
// reads them even when the panel is disabled.
void StampaStudiSettoreForm::cambiaTipo() {
  const QStringList codici = CodiciIncarichi(tipo());
  for (int i = 0; i < 5; ++i) LabelCODICE[i]->setText(QLatin1Char(' ') + codici[i]);
  PanelINCARICHI->setEnabled(IncarichiDelTipo(tipo()));
}

// Replaces all five counts with those found for the accounting year, whichever profession is
// chosen. On failure the fields keep what they had.
void StampaStudiSettoreForm::calcolaIncarichi() {
  std::array<int, 5> n{};
  QString e;
  if (!CalcolaIncarichi(dati_, shared::AnnoContabile, &n, &e)) {
    shared::MostraMessaggio(e);
    return;
  }
  for (int i = 0; i < 5; ++i) {
    EditNUMERO[i]->setText(QString::number(n[size_t(i)]));
    // Keeps the accepted text in step with the field. Otherwise a later refused entry would bring
    // back the count from before the calculation.
    numeri_[i] = EditNUMERO[i]->text();
  }
}

// Writes and opens either the figures or, with problemi, the list of documents to correct. False
// means that nothing was opened by the Excel branch or that the print failed, and the drawing
// errors are shown here.
bool StampaStudiSettoreForm::scrivi(bool problemi) {
  QString e;
  // Only the figures have an Excel form. The list of documents is drawn as a print even when Excel
  // is chosen.
  if (ComboBoxFORMATO->currentIndex() == 1 && !problemi) {
    sheet::LibroXlsx libro;
    CompilaFoglioIsa(sistema_, figure, tipo(), &libro);
    const QString file = shared::FileStampa(QStringLiteral("StudiSettore"), QStringLiteral("xlsx"));
    // An empty name counts as a failure too. The reason is added to the message only when there is
    // one.
    if (file.isEmpty() || !libro.salva(file, &e)) {
      shared::MostraMessaggio(QStringLiteral("Impossibile creare il file ") + file + (e.isEmpty() ? QString() : QStringLiteral(": ") + e));
      return false;
    }
    fileScritto = file;
    shared::ApriFile(file);
    return true;
  }
  report::Documento doc;
  const bool ok = problemi ? DisegnaParcelleProblemi(dati_, shared::AnnoContabile, tipo(), &doc, &e)
                           : DisegnaFigureIsa(sistema_, figure, ComboBoxPROFESSIONISTI->currentText(),
                                              shared::IntestazioneStudio(dati_), tipo(), &doc, &e);
  if (!ok) {
    shared::MostraMessaggio(e);
    return false;
  }
  return shared::ScriviEApriStampa(doc, QStringLiteral("ISA - Studi di settore"), &fileScritto);
}

// Calculates the figures from the five counts, stores them for the report and then prints
// according to the message that came back. Only a failed calculation or store rejects the dialog.
// In every other case it is accepted, even if the user cancels or the writing fails, so callers
// must look at lEmpty and fileScritto.
void StampaStudiSettoreForm::ok() {
  shared::GuardiaStampa guardia(ButtonOK);
  lEmpty = false;
  shared::CopiaStudiSettoreDettagli();
  std::array<QString, 5> conteggi;
  for (int i = 0; i < 5; ++i) conteggi[size_t(i)] = EditNUMERO[i]->text();
  QString e;
  // The report is stored only if the calculation succeeded, and one message serves both failures.
  if (!CalcolaStudiSettore(dati_, shared::AnnoContabile, tipo(), conteggi, &figure, &e) || !ScriviReportIsa(dati_, figure, &e)) {
    shared::MostraMessaggio(e);
    reject();
    return;
  }
  nRecords = figure.nRecords;
  cMessaggio = figure.messaggio;
  lEmpty = figure.vuoto;
  // No message means that the figures can be printed at once. A message with no figures is only
  // shown, and a message with figures asks the user what to print.
  if (cMessaggio.isEmpty()) {
    scrivi(false);
  } else if (lEmpty) {
    shared::MostraMessaggio(cMessaggio);
  } else {
    // Yes prints the figures all the same, No prints the list of documents behind the message, and
    // Cancel prints nothing.
    const int scelta = shared::ChiediConfermaSiNoAnnulla(cMessaggio);
    if (scelta == int(shared::Pulsante::Yes)) scrivi(false);
    if (scelta == int(shared::Pulsante::No)) scrivi(true);
    // Cancel is reported like an empty result: lEmpty becomes true when neither print was chosen.
    lEmpty = scelta != int(shared::Pulsante::Yes) && scelta != int(shared::Pulsante::No);
  }
  accept();
}

// Runs the dialog on the main window's sessions and does nothing when there is no main window.
void EseguiStampaStudiSettore(int nRecords) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  StampaStudiSettoreForm f(m->SessionDATA, m->SessionSYSTEM, nRecords, QApplication::activeWindow());
  f.exec();
  // Done after exec returns, however the dialog was closed, so the report table doesn't stay in
  // the session until the next print.
  m->SessionDATA.dropMemoryTable(QLatin1String(kTabellaReportIsa));
}

}  // namespace taxfiles
