// The guideline's expense sections: OR. RS and OR. RS bis (car, meals, lodging, copies,
// plots, images and generic rows, item 74 and 75) and the expenses excluded by art. 15
// (advances listed one by one, item 172). They are written as expenses: kind 1 or 2,
// never a reimbursement on themselves.
#include "tariffs/CalcoloVQT.h"

#include <QAbstractItemModel>

namespace tariffs::vqt {

namespace {

// The labels hold accents, degree signs and the euro sign as UTF-8 bytes, so they must be decoded
// as UTF-8; a Latin-1 decoding would print two or three wrong characters for each of them. campo
// can use Latin-1 because field names are plain ASCII.
QString u(const char* s) { return QString::fromUtf8(s); }
QString campo(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }

// One priced row of a section. conteggio and prezzo are field names that Num looks up at
// calculation time, not values, so the same table of rows serves whatever the form holds.
struct Voce {
  const char* etichetta;
  const char* conteggio;
  const char* prezzo;
};

// A count at a unit price, when the count is above 0.
void voce(const ContestoVQT& ctx, DatiCalcoloVQT& d, const Voce& v, const QString& separatore = {}) {
  // The price comes from its field. A rate quoted inside a label is fixed text and takes no part
  // in the sum, so changing one does not change the other.
  const double n = Num(ctx, QLatin1String(v.conteggio)), p = Num(ctx, QLatin1String(v.prezzo));
  // A zero or negative count leaves both the text and the total as they were.
  if (n <= 0) return;
  d.Calcoli += u(v.etichetta) + separatore + Q(n) + QStringLiteral(" x € ") + M(p) + QStringLiteral(" = € ") + M(n * p) + kAcapo;
  d.Totale += n * p;
}

// A group: its heading once when any of its counts (or the extra condition) holds.
void gruppo(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* intestazione, std::initializer_list<Voce> voci,
            bool ancheSe = false) {
  bool apre = ancheSe;
  // The same test as in voce (count above 0), so a heading opened by a count has at least one row
  // under it. If the two tests drift apart, headings without rows appear.
  for (const Voce& v : voci) apre = apre || Num(ctx, QLatin1String(v.conteggio)) > 0;
  if (!apre) return;
  d.Calcoli += u(intestazione) + kAcapo;
  for (const Voce& v : voci) voce(ctx, d, v);
}

// The whole invoice of a service, on its own line.
void fattura(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* campoImporto) {
  // Read as a finished amount: it is added once, with no count or unit price.
  const double f = Num(ctx, QLatin1String(campoImporto));
  if (f <= 0) return;
  d.Calcoli += QStringLiteral("- L'intera fattura = € ") + M(f) + kAcapo;
  d.Totale += f;
}

// Takes the amount rather than a field name because the two sections keep it in different fields:
// IMPORTO21 for item 74, NUM3 for the bis.
void noleggio(DatiCalcoloVQT& d, double f) {
  if (f <= 0) return;
  d.Calcoli += u("Autovettura a noleggio: - L'intera fattura della Società noleggiante. = € ") + kAcapo + M(f) + kAcapo;
  d.Totale += f;
}

// Meals and lodging can be charged by invoice, by count, or by both together, and the two add up:
// an invoice of 100 and 3 covers at 20 give 160. The heading is written if either is above 0, then
// fattura and voce each decide on their own line.
void pasti(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* intestazione, const char* campoFattura, const Voce& v) {
  if (Num(ctx, QLatin1String(campoFattura)) <= 0 && Num(ctx, QLatin1String(v.conteggio)) <= 0) return;
  d.Calcoli += u(intestazione) + kAcapo;
  fattura(ctx, d, campoFattura);
  voce(ctx, d, v);
}

// Two-rate pricing: the first 12 photographs at `prime`, the rest at `oltre`. With 15 photographs
// at 3.62 and 2.58 the total grows by 12 x 3.62 + 3 x 2.58 = 43.44 + 7.74 = 51.18.
void fotografie(DatiCalcoloVQT& d, const char* intestazione, const char* numero, double n, double prime, double oltre) {
  if (n <= 0) return;
  d.Calcoli += u(intestazione) + kAcapo + u(numero) + Q(n) + kAcapo;
  // Exactly 12 goes to the other branch and gives a single line, so no line for 0 further
  // photographs is printed.
  if (n > 12) {
    d.Calcoli += QStringLiteral("- fino a 12 pose: n° 12 x € ") + M(prime) + QStringLiteral(" = € ") + M(12 * prime) + kAcapo +
                 QStringLiteral("- oltre le 12 pose n° ") + Q(n - 12) + QStringLiteral(" x € ") + M(oltre) + QStringLiteral(" = € ") +
                 M(oltre * (n - 12)) + kAcapo;
    d.Totale += 12 * prime + oltre * (n - 12);
  } else {
    d.Calcoli += QStringLiteral("- fino a 12 pose: n° ") + Q(n) + QStringLiteral(" x € ") + M(prime) + QStringLiteral(" = € ") + M(prime * n) + kAcapo;
    d.Totale += prime * n;
  }
}

// The rows of a grid of generic expenses: description and amount; an empty amount adds nothing.
void righeGriglia(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* nome, bool intestazione) {
  // A name that is not in the hash gives a null pointer, which counts as an empty grid.
  const QAbstractItemModel* g = ctx.griglie.value(QLatin1String(nome));
  if (!g || g->rowCount() == 0) return;
  // Depends on the grid having rows, not on their amounts: rows whose amounts are all empty still
  // bring the heading.
  if (intestazione) d.Calcoli += kAcapo + QStringLiteral("SPESE GENERICHE") + kAcapo;
  for (int r = 0; r < g->rowCount(); ++r) {
    // Column 0 is the description and column 1 the amount, both read under the edit role. Moving
    // the grid's columns means changing these indexes.
    const double a = NumeroCella(g->data(g->index(r, 1), Qt::EditRole));
    if (a <= 0) continue;
    d.Calcoli += QStringLiteral("- ") + g->data(g->index(r, 0), Qt::EditRole).toString() + QStringLiteral(" = € ") + M(a) + kAcapo;
    d.Totale += a;
  }
}

// Item 74. The order of the calls is the order of the blocks in the printed text; the total does
// not depend on it.
void rimborsiSpese(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // Assigned, not appended, so any earlier text is dropped. Totale is only added to in this
  // section, so whatever it holds on entry stays in the sum.
  d.Calcoli = u("- OR. RS - Secondo gli Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia") + kAcapo;
  gruppo(ctx, d, "Autovettura propria",
         {{"- Su strade normali € 0,52 al chilometro di percorrenza: Km. ", "NUM1", "IMPORTO1"},
          {"- Su strade accidentate (e quindi con uso di fuoristrada) € 0,77 al chilometro di percorrenza.: Km. ", "NUM2", "IMPORTO2"}});
  noleggio(d, Num(ctx, QStringLiteral("IMPORTO21")));
  // In these four rows the field numbers do not run in step: the counts are NUM5, NUM9, TEMPN30
  // and NUM7, the prices IMPORTO3, 5, 6 and 4. A swapped pair would still calculate, with the
  // wrong price.
  pasti(ctx, d, "Pranzi fuori sede:", "IMPORTO22", {"- Numero di coperti: n° ", "NUM5", "IMPORTO3"});
  pasti(ctx, d, "Pranzi in sede:", "IMPORTO23", {"- Numero di coperti: n° ", "NUM9", "IMPORTO5"});
  pasti(ctx, d, "Pernottamenti:", "IMPORTO24", {"- Numero pernottamenti: n° ", "TEMPN30", "IMPORTO6"});
  pasti(ctx, d, "Pensione completa fuori sede:", "IMPORTO25", {"- Numero pernottamenti: n° ", "NUM7", "IMPORTO4"});
  // Not a Voce row, because the heading and the figures share one line and the count is printed
  // through M, where voce uses Q.
  const double pagine = Num(ctx, QStringLiteral("TEMPN2")), dattilo = Num(ctx, QStringLiteral("IMPORTO7"));
  if (pagine > 0) {
    // The page count keeps its two decimals.
    d.Calcoli += QStringLiteral("Dattilografia: - Numero di pagine: n° ") + M(pagine) + QStringLiteral(" x € ") + M(dattilo) +
                 QStringLiteral(" = € ") + M(pagine * dattilo) + kAcapo;
    d.Totale += pagine * dattilo;
  }
  // The two rates are constants here, while the other rows of this section take their price from a
  // field. The bis passes its own pair, 3.5 and 2.5.
  fotografie(d, "Fotografie", "Numero totale di fotografie: n° ", Num(ctx, QStringLiteral("TEMPN3")), 3.62, 2.58);
  gruppo(ctx, d, "Fotocopie",
         {{"- In bianco e nero, €0,21 per ogni facciata A4: Facciate n° ", "TEMPN4", "IMPORTO8"},
          {"- A colori, €5,16 per ogni facciata A4: Facciate n° ", "TEMPN5", "IMPORTO9"}});
  gruppo(ctx, d, "Copie eliografiche, € 0,46 per ciascuna facciata formato A4, oppure € 6,97 al mq.",
         {{"- Facciate n° ", "TEMPN6", "IMPORTO10"}, {"- Metri quadrati n° ", "TEMPN7", "IMPORTO11"}});
  gruppo(ctx, d, "Radex e fotocopie in grandi formati: € 1,29 per ciascuna facciata formato A4, oppure € 18,08 al mq.",
         {{"- Facciate n° ", "TEMPN8", "IMPORTO12"}, {"- Metri quadrati n° ", "TEMPN9", "IMPORTO13"}});
  // This heading carries its own line break and so prints as two lines before the rows.
  gruppo(ctx, d, "Plottaggi\r\nDisegni",
         {{"- in bianco e nero su carta normale: mq. ", "TEMPN10", "IMPORTO14"},
          {"- in bianco e nero su lucido: mq. ", "TEMPN11", "IMPORTO15"},
          {"- a colori su carta normale: mq. ", "TEMPN12", "IMPORTO16"},
          {"- a colori su lucido: mq. ", "TEMPN13", "IMPORTO17"}});
  gruppo(ctx, d, "Immagini",
         {{"- Per ciascuna facciata a colori formato A4: Facciate n° ", "TEMPN14", "IMPORTO18"},
          {"- Per immagini di grandi dimensioni: mq. ", "TEMPN15", "IMPORTO19"},
          {"- Sola scansione/rasterizzazione di disegno e/o immagini: mq. ", "TEMPN16", "IMPORTO20"}});
  righeGriglia(ctx, d, "cxGridTableViewRIMBORSOSPESE", true);
}

// Labels by position: item i of copieBis uses entry i - 1, and the same i selects its count and
// price fields. Inserting or moving an entry shifts every later label onto another item's figures.
// Labels that occur twice, such as the adhesive polyester, are separate items under different
// headings.
const char* const kCopieBis[] = {
    "- Carta bianca, formato A4 g 80:",
    "- Carta bianca, formato A3 g 80:",
    "- Carta colorata, formato A4 g 80:",
    "- Carta colorata, formato A3 g 80:",
    "- Cartoncino bianco o colorato, formato A4 g 160/200:",
    "- Lucido Diamant termoresistente, formato A4:",
    "- Poliestere adesivo, formato A4:",
    "- Slides per lavagna luminosa, formato A4:",
    "- Carta bianca, formato A4 g 100:",
    "- Carta bianca, formato A3 g 100:",
    "- Poliestere adesivo, formato A4:",
    "- Slides per lavagna luminosa, formato A4:",
    "- Disegni al tratto, h/cm 90, carta g 80, bianco e nero:",
    "- Disegni al tratto, h/cm 90, lucido g 95, bianco e nero:",
    "- 600 dpi bianco e nero e colori al tratto, h/cm 90, carta g 100:",
    "- 600 dpi bianco e nero e colori campiture meno 50%, h/cm 90, carta g 100:",
    "- 600 dpi bianco e nero e colori campiture più 50%, h/cm 90, carta g 100:",
    "- carta g 80: mq. ",
    "- 400 dpi tratto bianco e nero su carta, da files.plt, h/cm 90, carta g 80:",
    "- 400 dpi tratto bianco e nero su lucido, da files.plt, h/cm 90, carta g 95:",
    "- 600 dpi campiture meno 50% bianco e nero e colori, da files.plt, h/cm 90, carta g 120:",
    "- 600 dpi campiture più 50% bianco e nero e colori, da files.plt, h/cm 90, carta g 160:",
    "- Testo, A4: pag. ",
    "- Immagine al tratto, A4: pag. ",
    "- Immagine bianco e nero e colori, A4: pag. ",
    "- Grande formato Raster, 400 dpi: pag. ",
    "- Grande formato Vettorizzazione automatica, 400 dpi: mq. ",
    "- Grande formato bianco e nero e colori, 600 dpi, 256 colori, h/cm 91,4: mq. ",
    "- Grande formato bianco e nero e colori, 600 dpi, 16.000.000 colori, h/cm 91,4: mq. ",
};

// The copies of OR. RS bis: item i counts TEMPNi (TEMPN30 for the first) at IMPORTO(i + 8).
void copieBis(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The ranges are inclusive, follow one another without gaps and cover items 1 to 29, the length
  // of kCopieBis; a longer last range would read past the array. Where the separator is empty, the
  // label already ends with its own unit.
  const struct {
    const char* intestazione;
    int da, a;
    const char* separatore;
  } gruppi[] = {{"Fotocopie bianco e nero:", 1, 8, " n° "},   {"Fotocopie a colori:", 9, 12, " n° "},
                {"Fotocopie grande formato:", 13, 17, " m. "}, {"Eliografia:", 18, 18, ""},
                {"Fotocopie grande formato:", 19, 22, " m. "}, {"Fotocopie grande formato:", 23, 29, ""}};
  // The first item must not read TEMPN1: the sections write into that scratch field, so it does
  // not hold a count typed for this item.
  auto conteggio = [](int i) { return i == 1 ? QStringLiteral("TEMPN30") : campo("TEMPN", i); };
  for (const auto& g : gruppi) {
    bool apre = false;
    // The heading looks for a count other than 0 (the single eliography item for one above 0).
    for (int i = g.da; i <= g.a; ++i) apre = apre || (g.da == g.a ? Num(ctx, conteggio(i)) > 0 : Num(ctx, conteggio(i)) != 0);
    if (!apre) continue;
    d.Calcoli += u(g.intestazione) + kAcapo;
    for (int i = g.da; i <= g.a; ++i) {
      // Item 13, for example, multiplies TEMPN13 by IMPORTO21 under label 12 of the array; item 29
      // ends at IMPORTO37, the last price field stored with the result.
      const double n = Num(ctx, conteggio(i)), p = Num(ctx, campo("IMPORTO", i + 8));
      if (n <= 0) continue;
      d.Calcoli += u(kCopieBis[i - 1]) + u(g.separatore) + Q(n) + QStringLiteral(" x € ") + M(p) + QStringLiteral(" = € ") +
                   M(n * p) + kAcapo;
      d.Totale += n * p;
    }
  }
}

// Used for item 75. It reuses the field names of item 74 with other meanings: NUM5 counts covers
// there and nights here, NUM7 full-board nights there and pages here. Rows cannot be copied
// between the two functions without changing their fields.
void rimborsiSpeseBis(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  d.Calcoli = u("- OR. RS bis - Secondo gli Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia") + kAcapo;
  gruppo(ctx, d, "Autovettura propria",
         {{"- Su strade normali € 0,70 al chilometro di percorrenza: Km. ", "NUM1", "IMPORTO1"},
          {"- Su strade accidentate (e quindi con uso di fuoristrada) € 0,90 al chilometro di percorrenza.: Km. ", "NUM2", "IMPORTO2"}});
  noleggio(d, Num(ctx, QStringLiteral("NUM3")));
  // Meals and lodging have no invoice field in the bis, so a one-row gruppo takes the place of
  // pasti.
  gruppo(ctx, d, "Pranzi:", {{"- Numero di coperti: n° ", "NUM4", "IMPORTO3"}});
  gruppo(ctx, d, "Pernottamenti:", {{"- Numero di notti: n° ", "NUM5", "IMPORTO4"}});
  gruppo(ctx, d, "Pensione completa:", {{"- Numero di giorni: n° ", "NUM6", "IMPORTO5"}});
  const double pagine = Num(ctx, QStringLiteral("NUM7")), testi = Num(ctx, QStringLiteral("IMPORTO6"));
  if (pagine > 0) {
    d.Calcoli += QStringLiteral("Elaborazione Testi: Lettere commerciali, preventivi, fatture, testo di relazioni:") + kAcapo +
                 QStringLiteral("- Numero di pagine: n° ") + M(pagine) + QStringLiteral(" x € ") + M(testi) + QStringLiteral(" = € ") +
                 M(pagine * testi) + kAcapo;
    d.Totale += pagine * testi;
  }
  // With 15 photographs this adds 12 x 3.5 + 3 x 2.5 = 49.5.
  fotografie(d, "Fotografie con apparecchi tradizionali, comprese le incidenze della pellicola, sviluppo e stampa:",
             "Numero di fotografie: n° ", Num(ctx, QStringLiteral("NUM8")), 3.5, 2.5);
  gruppo(ctx, d, "Fotografie con apparecchi digitali e stampa a getto d'inchiostro:",
         {{"- Con supporto cartaceo fino a 110 g: n. ", "NUM9", "IMPORTO7"},
          {"- Su carta fotografica lucida od opaca oltre 110 g: n. ", "NUM10", "IMPORTO8"}});
  copieBis(ctx, d);
  righeGriglia(ctx, d, "cxGridTableViewRIMBORSOSPESEBIS", true);
}

}  // namespace

// Any item other than 74 is calculated as the bis, so the caller must pass only the items of these
// two sections.
void CalcolaRimborsiSpeseOrientamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  if (ctx.idVoce == 74)
    rimborsiSpese(ctx, d);
  else
    rimborsiSpeseBis(ctx, d);
  // Must be set before the call below, which receives d with its title, text and total.
  d.Titolo = QStringLiteral("RIMBORSI SPESE");
  ScriviSezioneVQT(ctx, d, 1, QStringLiteral("22"));
}

void CalcolaSpeseEscluseVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QAbstractItemModel* g = ctx.griglie.value(QStringLiteral("cxGridRIMBORSOSPESENONIMPONIBILITableView"));
  if (!g || g->rowCount() == 0) {
    // With no grid or no rows, the flag tells the caller there is nothing to show, and the section
    // is not written at all.
    d.nessunRisultato = true;
    return;
  }
  // The title already names these expenses, so the generic heading is left out.
  righeGriglia(ctx, d, "cxGridRIMBORSOSPESENONIMPONIBILITableView", false);
  d.Titolo = QStringLiteral("SPESE ESCLUSE ART. 15 - (anticipazioni)");
  ScriviSezioneVQT(ctx, d, 2, QStringLiteral("E15"));
}

}  // namespace tariffs::vqt
