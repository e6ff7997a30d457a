/*
 * Turns a computed RiepilogoEconomico into the sheets of a workbook and saves them. Each sheet has
 * its own Scrittore: intestazione writes the headings and gives the first data row, and the
 * functions that follow carry the next free row along. Line amounts, group totals and the last row
 * of the comparison are formulas, while the closing totals are written as figures already worked
 * out. The call to larghezze must come last on a sheet, because the widths depend on the texts
 * measured while its cells were written. An estimate gets one sheet, a summary the detail sheet
 * and up to two more.
 */
#include "practices/registro/RiepilogoExcel.h"

#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>

namespace practices {

namespace {

using sheet::AllineamentoOrizzontale;
using sheet::StileBordo;

// Packs a colour with red in the lowest byte, then green, then blue: kRgb(217, 225, 242) gives
// 0xF2E1D9, not the 0xD9E1F2 of web notation.
constexpr int kRgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int kAzzurro = kRgb(217, 225, 242), kGiallo = kRgb(255, 242, 204);
constexpr int kFormatoImporto = 4;
constexpr double kPunti = 10;
const QString kCrLf = QStringLiteral("\r\n");

QString numero(double v) { return shared::FormattaNumeroNonZero(2, v); }

// One sheet being written: its cells go through ScriviCellaFoglio with the print's
// conventions, and the columns remember their widest text for the best fit.
class Scrittore {
 public:
  // The writer keeps a reference, so the workbook must outlive it. The dettaglio flag chooses
  // between the two layouts the accessors below describe: seven columns with the amounts in 5 and
  // 6, or three columns with the amounts in 1 and 2.
  Scrittore(sheet::LibroXlsx& libro, int foglio, bool dettaglio) : libro_(libro), foglio_(foglio), dettaglio_(dettaglio) {}

  int indice() const { return foglio_; }
  bool dettaglio() const { return dettaglio_; }
  int colonnaDescrizione() const { return dettaglio_ ? 1 : 0; }
  int primoImporto() const { return dettaglio_ ? 5 : 1; }
  int secondoImporto() const { return dettaglio_ ? 6 : 2; }
  int ultimaColonna() const { return secondoImporto(); }

  // The unite argument counts the further columns merged to the right, so 6 from column 0 covers
  // columns 0 to 6. A merged text is not measured: it spreads over several columns and would
  // otherwise widen the first one alone.
  void testo(int riga, int colonna, const QString& t, unsigned font = shared::FontNormale, int sfondo = shared::SfondoNessuno,
             AllineamentoOrizzontale a = AllineamentoOrizzontale::Sinistra, int unite = 0) {
    int c = colonna;
    shared::ScriviCellaFoglio(libro_, foglio_, t, riga, c, a, shared::ColoreNessuno, kPunti, font, sfondo, 0,
                              StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile, unite > 0,
                              unite, 0, StileBordo::Sottile, false, false);
    if (unite == 0) misura(colonna, t);
  }
  void importo(int riga, int colonna, double v, unsigned font = shared::FontNormale) {
    int c = colonna;
    const QString t = numero(v);
    shared::ScriviCellaFoglio(libro_, foglio_, t, riga, c, AllineamentoOrizzontale::Destra, shared::ColoreNessuno, kPunti, font,
                              shared::SfondoNessuno, kFormatoImporto, StileBordo::Sottile, StileBordo::Sottile,
                              StileBordo::Sottile, StileBordo::Sottile, false, 0, 0, StileBordo::Nessuno, false, false);
    misura(colonna, t);
  }
  void formula(int riga, int colonna, const QString& f, unsigned font = shared::FontNormale) {
    int c = colonna;
    shared::ScriviCellaFoglio(libro_, foglio_, f, riga, c, AllineamentoOrizzontale::Destra, shared::ColoreNessuno, kPunti, font,
                              shared::SfondoNessuno, kFormatoImporto, StileBordo::Sottile, StileBordo::Sottile,
                              StileBordo::Sottile, StileBordo::Sottile, false, 0, 0, StileBordo::Nessuno, false, true);
    // The text of a formula says nothing about the width of its result, so the column is sized for
    // an amount of ten characters: 10 * 1.1 + 2 gives a width of 13.
    misura(colonna, QStringLiteral("000.000,00"));
  }
  // The two heading rows, and the first data row (one empty row after them).
  int intestazione(const QString& primo, const QString& secondo) {
    auto titolo = [&](int riga, int colonna, const QString& t, int unite, int righe) {
      int c = colonna;
      shared::ScriviCellaFoglio(libro_, foglio_, t, riga, c, AllineamentoOrizzontale::Centro, shared::ColoreNessuno, kPunti,
                                shared::FontNormale, kAzzurro, 0, StileBordo::Sottile, StileBordo::Sottile,
                                StileBordo::Sottile, StileBordo::Sottile, unite > 0 || righe > 0, unite, righe,
                                StileBordo::Sottile, true, false);
      if (unite == 0) misura(colonna, t);
    };
    const QStringList colonne = dettaglio_ ? QStringList{QStringLiteral("Data"), QStringLiteral("Descrizione"),
                                                         QStringLiteral("Unità di misura"), QStringLiteral("Unitario"),
                                                         QStringLiteral("Quantità")}
                                           : QStringList{QStringLiteral("Descrizione")};
    // Each of these titles covers both heading rows. "Importi" covers the two amount columns in
    // row 0 instead, with primo and secondo below it in row 1.
    for (int c = 0; c < colonne.size(); ++c) titolo(0, c, colonne.at(c), 0, 1);
    titolo(0, primoImporto(), QStringLiteral("Importi"), 1, 0);
    titolo(1, primoImporto(), primo, 0, 0);
    titolo(1, secondoImporto(), secondo, 0, 0);
    sheet::Foglio& f = libro_.foglio(foglio_);
    f.setAltezzaRiga(0, 15);  // 20 pixels
    f.setAltezzaRiga(1, 15);
    // Rows 0 and 1 hold the headings and row 2 stays empty; scriviDettaglio starts its first SUM
    // on that empty row.
    return 3;
  }
  // "Descrizione" 600 pixels wide, the other columns to their widest text.
  void larghezze() {
    sheet::Foglio& f = libro_.foglio(foglio_);
    // The description gets (600 - 5) / 7 = 85. Another column whose longest text has 15 characters
    // gets 15 * 1.1 + 2 = 18.5, and one that was never measured falls back to 8, as larghe_[c]
    // then creates an entry of 0.
    for (int c = 0; c <= ultimaColonna(); ++c)
      f.setLarghezzaColonna(c, c == colonnaDescrizione() ? (600.0 - 5) / 7 : std::max(8.0, larghe_[c] * 1.1 + 2));
  }

 private:
  // A text may hold line breaks, so the longest single line counts and not the whole length. The
  // stored width can only grow.
  void misura(int colonna, const QString& t) {
    int n = 0;
    for (const QString& riga : t.split(QLatin1Char('\n'))) n = std::max<int>(n, int(riga.size()));
    larghe_[colonna] = std::max(larghe_[colonna], double(n));
  }
  sheet::LibroXlsx& libro_;
  int foglio_;
  bool dettaglio_;
  // The longest line met so far in each column, in characters.
  std::map<int, double> larghe_;
};

QString rif(int riga, int colonna) { return sheet::CartellaXlsx::riferimento(riga, colonna); }

// A title of the computation: "group\r\n - step", " - step" or the group alone.
struct Titolo {
  QString gruppo, passo;  // either may be empty
};
// Drops a closing line break, then splits at the first one left. "A\r\n - B" gives gruppo "A" and
// passo "- B". A lone " - B" has no break, so it lands in gruppo first and is swapped over. A lone
// "A" leaves passo empty.
Titolo divisoTitolo(const QString& t) {
  const QString pulito = t.endsWith(kCrLf) ? t.chopped(2) : t;
  const int a = pulito.indexOf(kCrLf);
  QString gruppo = a >= 0 ? pulito.left(a) : pulito;
  QString passo = a >= 0 ? pulito.mid(a + 2) : QString();
  if (a < 0 && gruppo.startsWith(QLatin1String(" - "))) std::swap(gruppo, passo);
  if (passo.startsWith(QLatin1String(" - "))) passo = QStringLiteral("- ") + passo.mid(3);
  return {gruppo, passo};
}

// Step 2: the direct rows and the steps, with line formulas and group SUMs; the row after the last.
int scriviDettaglio(Scrittore& s, const RiepilogoEconomico& r, int riga) {
  const int fS = s.primoImporto(), fO = s.secondoImporto();
  bool diretti = true, passiScritti = false;
  // With direct rows on 3 and 4, inizio is 2 and a subtotal on row 5 sums rows 2 to 4; the empty
  // cell on row 2 adds nothing.
  int inizio = riga - 1;  // the direct rows' ranges start on the row above the first
  int ultima = -1;
  for (const RigaDettaglio& d : r.dettaglio) {
    switch (d.tipo) {
      case RigaDettaglio::Titolo: {
        // The first title ends the direct rows, and their start must not carry over into the range
        // of the first step.
        if (diretti) {
          diretti = false;
          inizio = -1;
        }
        passiScritti = true;
        const Titolo t = divisoTitolo(d.testo);
        if (!t.gruppo.isEmpty()) {
          s.testo(riga, 0, t.gruppo, shared::FontNormale, kGiallo, sheet::AllineamentoOrizzontale::Sinistra, 6);
          // With a group on row 10, its step title on row 11 and expenses on 12 and 13, inizio
          // becomes 11 here and the step below leaves it as it is. The SUM then covers rows 11 to
          // 13, where the title row adds nothing. A step title without a group on row 10 also
          // gives 11.
          if (inizio < 0) inizio = riga + 1;
          ++riga;
        }
        if (!t.passo.isEmpty()) {
          s.testo(riga, 0, t.passo, shared::FontGrassetto, shared::SfondoNessuno, sheet::AllineamentoOrizzontale::Sinistra, 6);
          if (inizio < 0) inizio = riga + 1;
          ++riga;
        }
        break;
      }
      case RigaDettaglio::Spesa:
        s.testo(riga, 0, d.data.isValid() ? d.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        s.testo(riga, 1, d.testo);
        s.testo(riga, 2, d.unita);
        s.importo(riga, 3, d.unitario);
        s.importo(riga, 4, d.quantita);
        // The amount is unit price times quantity and stands in one column only. The other column
        // gets an empty text so that its cell is drawn with the same borders.
        s.formula(riga, d.inSpese ? fS : fO, QLatin1Char('=') + rif(riga, 3) + QLatin1Char('*') + rif(riga, 4));
        s.testo(riga, d.inSpese ? fO : fS, QString());
        // The row just written is kept as the end of the next SUM, and only then does the count
        // move on.
        ultima = riga++;
        break;
      case RigaDettaglio::Subtotale: {
        s.testo(riga, 0, QStringLiteral("TOTALE"), shared::FontGrassetto, shared::SfondoNessuno,
                sheet::AllineamentoOrizzontale::Destra, 4);
        for (int c : {fS, fO}) {
          const double v = c == fS ? d.spese : d.onorari;
          // The computed subtotal only decides whether there is a formula; the figure in the sheet
          // comes from the SUM over the lines. A column that totals zero gets an empty cell.
          if (v != 0 && ultima >= 0)
            s.formula(riga, c, QStringLiteral("=SUM(") + rif(inizio, c) + QLatin1Char(':') + rif(ultima, c) + QLatin1Char(')'),
                      shared::FontGrassetto);
          else
            s.testo(riga, c, QString());
        }
        ++riga;
        inizio = -1;
        break;
      }
      case RigaDettaglio::Vuota:
        // One empty row after the direct rows; the steps follow each other without one.
        if (diretti) {
          ++riga;
          diretti = false;
        }
        inizio = -1;
        break;
    }
  }
  // After steps one extra row is left free, on top of the one scriviTotali skips when it continues
  // on this sheet.
  if (passiScritti) ++riga;
  return riga;
}

// Step 4: one row per summary line, a line repeating the last one's description skipped.
int scriviRiepilogo(Scrittore& s, const RiepilogoEconomico& r, int riga) {
  QString ultima;
  // Since ultima starts out empty, a first line with an empty description would pass for a repeat
  // and be dropped without this flag.
  bool primo = true;
  auto scrivi = [&](const QString& testo, double spese, double onorari, bool importi) {
    // The comparison is with the line just written, not with all earlier ones: after "G" and "- A"
    // a second "G" is written again.
    if (!primo && testo == ultima) return;
    primo = false;
    ultima = testo;
    s.testo(riga, 0, testo);
    if (importi) {
      s.importo(riga, 1, spese);
      s.importo(riga, 2, onorari);
    } else {
      s.testo(riga, 1, QString());
      s.testo(riga, 2, QString());
    }
    ++riga;
  };
  for (const RigaRiepilogo& x : r.riepilogo) {
    const Titolo t = divisoTitolo(x.descrizione);
    // A line holding both the group's title and a step's: the title alone, then the step.
    if (!t.gruppo.isEmpty() && !t.passo.isEmpty() && !r.preventivo) {
      scrivi(t.gruppo, 0, 0, false);
      scrivi(t.passo, x.spese, x.onorari, true);
    } else {
      // An estimate keeps group and step in one cell on two lines, so a single row carries the
      // whole title and its amounts. Titles with only one part come this way too and keep their
      // leading " - ".
      QString testo = x.descrizione.endsWith(kCrLf) ? x.descrizione.chopped(2) : x.descrizione;
      scrivi(testo.replace(kCrLf, QStringLiteral("\n")), x.spese, x.onorari, true);
    }
  }
  return riga;
}

// Step 5: the totals, after one empty row below the last row used.
void scriviTotali(Scrittore& s, const RiepilogoEconomico& r, int riga) {
  ++riga;
  const int fS = s.primoImporto(), fO = s.secondoImporto();
  // On the detail sheet the label starts in column 1 and is merged up to column 4, next to the
  // amounts; on the summary sheet it fits in column 0.
  auto linea = [&](const QString& etichetta, int colonna, double v) {
    if (s.dettaglio()) {
      s.testo(riga, 0, QString());
      s.testo(riga, 1, etichetta, shared::FontGrassetto, shared::SfondoNessuno, sheet::AllineamentoOrizzontale::Sinistra, 3);
    } else {
      s.testo(riga, 0, etichetta, shared::FontGrassetto);
    }
    if (colonna >= 0) s.importo(riga, colonna, v, shared::FontGrassetto);
    ++riga;
  };
  linea(QStringLiteral("Totale onorari"), fO, r.onorari);
  linea(QStringLiteral("Totale spese"), fS, r.spese);
  if (!r.preventivo) linea(QStringLiteral("Totale spese esenti"), fS, r.speseEsenti);
  ++riga;
  // With fees 1000, expenses 200, exempt expenses 50, a rate of 10 and other costs 30, the partial
  // total is 1250, the overheads are 120 because exempt expenses do not count towards them, and
  // the general total is 1400. Either the rate or the other costs is enough to open this block.
  if (r.bloccoSpeseGenerali()) {
    linea(QStringLiteral("Totale parziale"), fO, r.totaleParziale());
    linea(QStringLiteral("Spese generali ") + shared::FormattaNumero(2, false, r.aliquotaSpeseGenerali) + QLatin1Char('%'), fS,
          r.speseGenerali());
    if (r.altriCosti != 0) linea(QStringLiteral("Altri costi"), fS, r.altriCosti);
    ++riga;
    linea(QStringLiteral("Totale generale"), fO, r.totaleGenerale());
  } else {
    linea(QStringLiteral("Totale pratica"), fO, r.totaleParziale());
  }
  s.larghezze();
}

// Step 6: estimate against actual, step by step, closing with SUMs.
void scriviRaffronto(Scrittore& s, const RiepilogoEconomico& r) {
  int riga = s.intestazione(QStringLiteral("Preventivo"), QStringLiteral("Consuntivo"));
  const int prima = riga;
  auto lineaImporti = [&](const QString& t, double b, bool conB, double c, unsigned font = shared::FontNormale) {
    s.testo(riga, 0, t, font);
    // Direct rows, overheads and other costs have an actual figure only, so their estimate cell
    // stays empty.
    if (conB) s.importo(riga, 1, b, font);
    else s.testo(riga, 1, QString());
    s.importo(riga, 2, c, font);
    ++riga;
  };
  if (r.totaleDiretto > 0)
    lineaImporti(QStringLiteral("Spese e prestazioni generali collegate direttamente alla pratica"), 0, false, r.totaleDiretto);
  for (const RigaRaffronto& x : r.raffronto) {
    const Titolo t = divisoTitolo(x.titolo);
    if (!t.gruppo.isEmpty() && !t.passo.isEmpty()) {
      // The group gets a row of its own across the three columns, without amounts, so it does not
      // change the closing SUM.
      s.testo(riga, 0, t.gruppo, shared::FontNormale, shared::SfondoNessuno, sheet::AllineamentoOrizzontale::Sinistra, 2);
      ++riga;
    }
    lineaImporti(t.passo.isEmpty() ? t.gruppo : t.passo, x.preventivo, true, x.consuntivo);
  }
  const int ultima = riga - 1;
  ++riga;
  auto somma = [](int da, int a, int c) -> QString {
    return QStringLiteral("=SUM(") + rif(da, c) + QLatin1Char(':') + rif(a, c) + QLatin1Char(')');
  };
  if (r.bloccoSpeseGenerali()) {
    // This row already holds the totals of the steps, so the closing SUM starts here and not at
    // the first step, which would count them twice. With it on row 10, overheads on 11 and other
    // costs on 12, row 13 sums rows 10 to 12.
    const int parziale = riga;
    lineaImporti(QStringLiteral("Totale parziale"), r.totalePreventivo, true, r.totaleParziale());
    lineaImporti(QStringLiteral("Spese generali ") + shared::FormattaNumero(2, false, r.aliquotaSpeseGenerali) + QLatin1Char('%'),
                 0, false, r.speseGenerali());
    if (r.altriCosti != 0) lineaImporti(QStringLiteral("Altri costi"), 0, false, r.altriCosti);
    s.testo(riga, 0, QStringLiteral("Totali generali"), shared::FontGrassetto);
    for (int c : {1, 2}) s.formula(riga, c, somma(parziale, riga - 1, c), shared::FontGrassetto);
    ++riga;
  } else {
    s.testo(riga, 0, QStringLiteral("Totali"), shared::FontGrassetto);
    // Without any comparison line prima is 3 and ultima is 2. The max then reduces the range to
    // row 3, which is empty, instead of letting it reach back above the data.
    for (int c : {1, 2}) s.formula(riga, c, somma(prima, std::max(prima, ultima), c), shared::FontGrassetto);
    ++riga;
  }
  s.larghezze();
}

}  // namespace

void ScriviRiepilogoEconomicoExcel(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, sheet::LibroXlsx& libro) {
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  if (r.preventivo) {
    // The estimate has no detail: its one sheet is the summary.
    Scrittore s(libro, libro.aggiungiFoglio(QStringLiteral("Preventivo pratica")), false);
    int riga = s.intestazione(QStringLiteral("Spese"), QStringLiteral("Onorari"));
    riga = scriviRiepilogo(s, r, riga);
    scriviTotali(s, r, riga);
    return;
  }
  Scrittore dettaglio(libro, libro.aggiungiFoglio(QStringLiteral("Riepilogo economico pratica")), true);
  int riga = dettaglio.intestazione(QStringLiteral("Spese"), QStringLiteral("Onorari"));
  riga = scriviDettaglio(dettaglio, r, riga);
  // The totals are written once: below the per-step summary when that sheet is wanted, otherwise
  // below the detail.
  if (opzioni.riepilogo) {
    Scrittore s(libro, libro.aggiungiFoglio(QStringLiteral("Totali adempimenti-incombenza")), false);
    int rr = s.intestazione(QStringLiteral("Spese"), QStringLiteral("Onorari"));
    rr = scriviRiepilogo(s, r, rr);
    scriviTotali(s, r, rr);
    // Here scriviTotali has set the widths of the summary sheet only, so the detail sheet needs
    // its own call.
    dettaglio.larghezze();
  } else {
    scriviTotali(dettaglio, r, riga);
  }
  if (opzioni.raffronto && r.conRaffronto) {
    Scrittore s(libro, libro.aggiungiFoglio(QStringLiteral("Quadro di raffronto")), false);
    scriviRaffronto(s, r);
  }
}

bool EsportaRiepilogoExcel(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, const QString& file, QString* errore) {
  sheet::LibroXlsx libro;
  ScriviRiepilogoEconomicoExcel(r, opzioni, libro);
  return libro.salva(file, errore);
}

// The name holds no practice key, so exports of different practices ask for the same file.
QString FileRiepilogoExcel(bool preventivo) {
  return shared::NomeDocumentoUscita(shared::TempPath + (preventivo ? QStringLiteral("/Preventivo della pratica")
                                                                    : QStringLiteral("/Riepilogo economico della pratica")),
                                     QStringLiteral("xlsx"), shared::DocumentoEsistente::Sovrascrivi);
}

}  // namespace practices
