/*
 * Works out the fee of one tariff item from the form's input and the tariff tables, and writes the
 * calculation text alongside the figures. CalcolaTariffaMerloni picks one function by item number,
 * and each of them fills the same result record with total, text, descriptions and, for design and
 * safety work, expenses. Table rows are found by codes built from fixed character positions, so
 * the length of each code part matters. The tables object also gathers the marks for missing
 * figures: they are cleared before the calculation and read after it.
 */
#include "tariffs/CalcoloMerloni.h"

#include "shared/dati/Numeri.h"
#include "tariffs/ScaleCampi.h"

#include <cmath>

namespace tariffs {

namespace {

const QString kFine = QStringLiteral("\n");

QString d2(double x) { return shared::FormattaNumero(2, false, x); }
QString d4(double x) { return shared::FormattaNumero(4, false, x); }
QString d2s(double x) { return shared::FormattaNumero(2, true, x); }
QString d4s(double x) { return shared::FormattaNumero(4, true, x); }
QString e2(double x) { return shared::FormattaNumeroNonZero(2, x); }

// The share row of an entry: its code with `inserto` before its sixth character.
QString conInserto(const QString& codice, const QString& inserto) { return codice.left(5) + inserto + codice.mid(5); }

// Only a to z change, by the fixed distance of 32 between the two cases; accented letters stay as
// they are, so "attività" becomes "ATTIVITà".
QString maiuscoleAscii(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}

struct Fase {
  // How many entries of the phase's list count; ticks beyond this are ignored.
  int voci;
  const char* intestazione;
  const char* titoloSpese;
  const char* etichettaSpese;
};
// Row k describes in.fasi[k], so the order here must match the order of the lists in the input.
const Fase kFasi[] = {
    {9, "PROGETTO PRELIMINARE - D.M. 4 aprile 2001", "SPESE PER PROGETTAZIONE PRELIMINARE - D.M. 4 aprile 2001",
     "Spese forfettarie su progetto preliminare : €. "},
    {9, "PROGETTO DEFINITIVO - D.M. 4 aprile 2001", "SPESE PER PROGETTAZIONE DEFINITIVA - D.M. 4 aprile 2001",
     "Spese forfettarie su progetto definitivo : €. "},
    {5, "PROGETTO ESECUTIVO - D.M. 4 aprile 2001", "SPESE PER PROGETTAZIONE ESECUTIVA - D.M. 4 aprile 2001",
     "Spese forfettarie su progetto esecutivo : €. "},
    {5, "DIREZIONE LAVORI - D.M. 4 aprile 2001", "SPESE PER DIREZIONE LAVORI - D.M. 4 aprile 2001",
     "Spese forfettarie su direzione lavori : €. "},
};

// Each phase costs amount × fee percentage × the sum of its ticked shares. The shares are
// fractions, not percentages: 1,000,000 at 8 % with shares adding up to 0.5 gives 40,000. The
// percentage depends on the amount and the class, so it is worked out once for all four phases.
void progettazione(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const double a = in.importo[0];
  // Nine characters in all, the length PercentualeOnorario expects. From a class code shaped
  // T.XXX.02 this gives "T.XXX.02.", and the ".02" in it is what goes into the service codes
  // below.
  const QString prefisso = in.codiceClasse.left(8) + QLatin1Char('.');
  const double p = PercentualeOnorario(t, prefisso, a);
  for (int k = 0; k < 4; ++k) {
    const ElencoSpuntato& l = in.fasi[k];
    bool alcuna = false;
    for (int i = 0; i < kFasi[k].voci; ++i) alcuna = alcuna || l.spuntata(i);
    // A phase without ticks leaves neither text nor expenses.
    if (!alcuna) continue;
    // The earlier text already ends its line, so this adds an empty line between phases.
    if (k > 0 && !e.testo.isEmpty()) e.testo += kFine;
    e.testo += QString::fromUtf8(kFasi[k].intestazione) + kFine;
    if (!in.memo1.isEmpty()) e.testo += in.memo1 + kFine;
    e.testo += in.titolo + QStringLiteral(" - ") + in.descrizione[0] + kFine + QStringLiteral("Importo opera: €. ") + d2(a) +
               QStringLiteral(" - Aliquota: ") + d4(p) + QLatin1Char('%') + kFine;
    double q = 0;
    for (int i = 0; i < kFasi[k].voci && i < l.codici.size(); ++i) {
      if (!l.spuntata(i)) continue;
      const auto quota = t.aliquota(conInserto(l.codici.at(i), prefisso.mid(5, 3)));
      // A service without a share row for this class adds nothing to the sum and gets no line.
      if (!quota) continue;
      q += quota->perc;
      if (a > 0 && q > 0) e.testo += l.testi.value(i) + (k == 1 ? QStringLiteral(" =. ") : QStringLiteral(" = ")) + e2(quota->perc) + kFine;
    }
    double fase = 0;
    if (a > 0) {
      fase = a * p / 100 * q;
      e.testo += QStringLiteral("Totale Parzializzazioni = ") + d2s(q) + kFine;
      e.testo += QStringLiteral("€. ") + e2(a) + QStringLiteral(" x ") + e2(p) + QStringLiteral("% x ") + e2(q) + QStringLiteral(" = €. ") +
                 d2(fase) + kFine;
      // The expense rate follows the amount of the works but is applied to the phase fee: at 20 %,
      // a fee of 40,000 carries 8,000. Both the text and the sum grow phase by phase.
      const double s = PercentualeSpese(a);
      if (s > 0) {
        e.testoSpese += QString::fromUtf8(kFasi[k].titoloSpese) + kFine + QString::fromUtf8(kFasi[k].etichettaSpese) + d2(fase) +
                        QStringLiteral(" x ") + d4(s) + QStringLiteral("% = €. ") + d2(fase * s / 100) + kFine;
        e.spese += s / 100 * fase;
      }
    }
    e.totale += fase;
  }
}

// Within a phase the increments raise the share and the risk factors then raise the result. With
// 1,000,000, p = 8 and w = 0.1 the base is 8,000; increments of 10 % make it 8,800, and risks of
// 20 % make that 10,560.
void sicurezza(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const double a = in.importo[0];
  const QString prefisso = in.codiceClasse.left(8) + QLatin1Char('.');
  // Stays 0 without an amount, and then no expenses arise either.
  double s = 0;
  if (a > 0) {
    e.testo += QStringLiteral("Importo opera: €. ") + d2(a) + kFine;
    s = PercentualeSpese(a);
  }
  const double p = PercentualeOnorario(t, prefisso, a);
  const ElencoSpuntato& fasi = in.elenco;
  const ElencoSpuntato& aumenti = in.maggiorazioni;
  for (int j = 0; j < 5; ++j) {
    double incrementi = 0, rischi = 0;
    if (fasi.spuntata(j) && j < fasi.codici.size()) {
      // A phase code T.XXX.03 becomes T.XXX.01.03. Its last three characters, ".03", are used
      // again below to find the surcharge meant for this phase.
      const QString chiave = conInserto(fasi.codici.at(j), QStringLiteral(".01"));
      const auto quota = t.aliquota(chiave);
      // A missing share counts as 0, which makes the phase total 0 and so leaves out its closing
      // line.
      const double w = quota ? quota->perc : 0;
      const double base = a * p * w / 100;
      if (quota)
        e.testo += (j == 0 ? maiuscoleAscii(fasi.testi.value(j)) : fasi.testi.value(j) + QStringLiteral(" - D.M. 4 aprile 2001 ")) + kFine +
                   QStringLiteral("CLASSE: ") + in.titolo + kFine + QStringLiteral("CATEGORIA: ") + in.descrizione[0] + kFine +
                   QStringLiteral("PERCENTUALE: ") + d4(p) + QStringLiteral("% - TOTALE ALIQUOTE: ") + d4(w) + kFine +
                   QStringLiteral("€. ") + d2(a) + QStringLiteral(" x ") + d4(p) + QStringLiteral("% x ") + d4(w) + QStringLiteral(" = €. ") +
                   d2(base) + kFine;
      // Reset for each phase, so that a heading is written once and only when a line follows it.
      bool primoIncremento = true, primoRischio = true;
      for (int m = 0; m < aumenti.codici.size(); ++m) {
        if (!aumenti.spuntata(m)) continue;
        const auto r = t.aliquota(aumenti.codici.at(m).left(8) + chiave.mid(8, 3));
        // A surcharge that does not apply to this phase has no row or a rate of 0, and is passed
        // over without text.
        if (!r || r->perc <= 0) continue;
        // The position in the list tells the two kinds apart: the first three entries are
        // increments, the rest are risk factors. Reordering the list would change the fee.
        if (m < 3) {
          if (primoIncremento) e.testo += QStringLiteral("INCREMENTI") + kFine;
          primoIncremento = false;
          incrementi += r->perc;
        } else {
          if (primoRischio) e.testo += QStringLiteral("Maggiorazioni per fattori di rischio:") + kFine;
          primoRischio = false;
          rischi += r->perc;
        }
        // Each line shows its percentage of the plain base, whereas the phase total applies the
        // risks on top of the increments. In the example above the risk line reads 1,600.
        e.testo += aumenti.testi.value(m) + QStringLiteral(" + ") + e2(r->perc) + QStringLiteral("% = €. ") + d2(base * r->perc / 100) + kFine;
      }
      const double fase = a * p / 100 * (w + incrementi / 100 * w) * (rischi / 100 + 1);
      if (fase > 0) {
        e.testo += QStringLiteral("Totale ") + fasi.testi.value(j) + QStringLiteral(" = €. ") + d2(fase) + kFine + kFine;
        e.totale += fase;
      }
    }
    // Text and expenses are assigned, not added: e.totale already holds the earlier phases, and
    // adding would count them again.
    if (e.totale > 0) {
      // The text always states the running total.
      e.testoSpese = QStringLiteral("SPESE FORFETTARIE: ") + d4(s) + QLatin1Char('%') + kFine + QStringLiteral("Totale spese: €. ") +
                     d2(s / 100 * e.totale);
      e.spese = s / 100 * e.totale;
    }
  }
  e.descrizioni = {QStringLiteral("SICUREZZA SUL LAVORO  - D.M. 4 aprile 2001")};
}

void impatto(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const double a = in.importo[0];
  static const char* const tipi[] = {"Prefattibilità ambientale", "Studio di impatto ambientale per opere soggette a VIA",
                                     "Studio di fattibilità ambientale per opere escluse da VIA"};
  QString tipo;
  // The type is recognised by its exact wording, and its place in the list gives the table number,
  // the first being "01". With other wording tipo stays empty, and the section code has nothing
  // between its last two dots.
  for (int i = 0; i < 3; ++i)
    if (in.descrizione[2] == QString::fromUtf8(tipi[i])) tipo = QStringLiteral("0%1").arg(i + 1);
  const QString sezione = t.tariffa() + QStringLiteral(".B4A.") + tipo + QLatin1Char('.');
  double p = 0;
  const auto& m = t.misure();
  // The binary search needs the measures sorted by code. It lands on the first B4A row, whose
  // number is the lowest amount the table covers: below it the percentage stays 0, while a table
  // with no such row at all is marked as missing.
  auto primo = std::lower_bound(m.cbegin(), m.cend(), t.tariffa() + QStringLiteral(".B4A."),
                                [](const Misura& r, const QString& c) { return r.codice < c; });
  if (primo != m.cend() && primo->codice.startsWith(t.tariffa() + QStringLiteral(".B4A.")) && primo->numero <= a) {
    // The bound of the last column caps the amount.
    const Scaglione sc = CercaScaglione(t, QStringLiteral("B4A"), std::min(a, 516456899.09));
    // Without a bar the text names one column, whose rate is taken directly; with a bar it names
    // the two columns around the amount, as in "03|04", and the rate is interpolated between them.
    if (!sc.numeri.contains(QLatin1Char('|')))
      p = t.perc(sezione + sc.numeri);
    else
      p = InterpolaScaglione(a, sc.inferiore, sc.superiore, t.perc(sezione + sc.numeri.section(QLatin1Char('|'), 0, 0)),
                             t.perc(sezione + sc.numeri.section(QLatin1Char('|'), 1, 1)));
  } else if (primo == m.cend() || !primo->codice.startsWith(t.tariffa() + QStringLiteral(".B4A."))) {
    t.segnaMancante(t.tariffa() + QStringLiteral(".B4A"));
  }
  p = ArrotondaQuattroPari(p);
  if (p > 0) e.testo += QStringLiteral("Percentuale da applicare: ") + e2(p) + QLatin1Char('%') + kFine;
  // The factors multiply one another, so the start is 1: 1.2 and 1.1 give 1.32. On 1,000,000 at
  // 0.5 % the fee is then 6,600.
  double moltiplicatore = 1;
  for (int i = 0; i < in.elenco.codici.size(); ++i) {
    if (!in.elenco.spuntata(i)) continue;
    e.testo += in.elenco.testi.value(i);
    const QString& c = in.elenco.codici.at(i);
    if (const auto r = t.aliquota(c.left(6) + QStringLiteral("01.") + c.mid(6, 2))) {
      moltiplicatore *= r->perc;
      if (a > 0) e.testo += QStringLiteral(" ( x ") + e2(r->perc) + QLatin1Char(')') + kFine;
    }
  }
  e.totale = a * p / 100 * moltiplicatore;
  if (a > 0)
    e.testo += e2(a) + QStringLiteral(" x ") + e2(p) + QStringLiteral("% x ") + e2(moltiplicatore) + QStringLiteral(" = ") + e2(e.totale) + kFine;
  e.descrizioni = {in.descrizione[0], in.descrizione[1]};
}

// External work takes 25 % of the second amount, internal work 1.5 % of the first. The result is
// scaled by the services ticked: 1,000,000 at 1.5 % with services worth 60 % gives 9,000.
void responsabile(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const bool esterno = in.logic[2];
  const double p = esterno ? 25 : 1.5;
  const double base = esterno ? in.importo[1] : in.importo[0];
  e.testo = (esterno ? QStringLiteral("Attività esterne all'amministrazione perc. ")
                     : QStringLiteral("Attività interne all'amministrazione, art. 18 Legge 109 perc. ")) +
            e2(p) + QLatin1Char('%') + kFine;
  double q = 0;
  // The full service counts as 100 without looking at the list.
  if (in.descrizione[1] == QLatin1String("Prestazione integrale")) {
    q = 100;
  } else {
    if (in.elenco.codici.isEmpty()) t.segnaMancante({});  // no partial service to price
    for (int i = 0; i < in.elenco.codici.size(); ++i) {
      if (!in.elenco.spuntata(i)) continue;
      const double r = t.perc(conInserto(in.elenco.codici.at(i), QStringLiteral(".01")));
      // These shares are percentages, unlike the fractions of the design phases, hence the second
      // division by 100 in the total.
      q += r;
      e.testo += in.elenco.testi.value(i) + QStringLiteral(" aliq. ") + e2(r) + QLatin1Char('%') + kFine;
    }
  }
  e.totale = base * p / 100 * q / 100;
  e.testo += QStringLiteral(" Onorario Euro ") + e2(base) + QStringLiteral(" x ") + e2(p) + QStringLiteral("% x ") + e2(q) +
             QStringLiteral("%  = ") + e2(e.totale) + kFine;
  e.descrizioni = {in.descrizione[0], in.descrizione[1]};
}

void espropri(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const QString p = t.tariffa() + QStringLiteral(".B50.01.");
  // Adds count × unit amount and one line of text, with the singular wording for exactly 1. A
  // count of 0 is skipped before the table is read. Three at 20 add 60.
  auto voce = [&](double n, const char* riga, const char* uno, const char* piu) {
    if (n == 0) return;
    const double u = t.imp1(p + QString::fromLatin1(riga));
    e.totale += n * u;
    e.testo += e2(n) + QString::fromUtf8(n == 1 ? uno : piu) + e2(u) + kFine;
  };
  // The two amount fields hold counts here, and each count has its own row of the price table.
  voce(in.importo[0], "01", " partita catastale x Euro ", " partite catastali x Euro ");
  voce(in.importo[1], "02", " particella x Euro ", " particelle x Euro ");
  // Row 03 is a fixed sum, added once when the flag is set.
  if (in.logic[1]) {
    const double u = t.imp1(p + QStringLiteral("03"));
    e.totale += u;
    e.testo += QStringLiteral("+ Euro ") + e2(u) + QStringLiteral(" per verbale di consistenza") + kFine;
  }
  voce(in.num[0], "04", " particella x Euro ", " particelle x Euro ");
  voce(in.num[1], "05", " fabbricato x Euro ", " fabbricati x Euro ");
  voce(in.num[2], "06", " frazionamento x Euro ", " frazionamenti x Euro ");
  e.descrizioni = {in.descrizione[0]};
}

// Gives the place of the text in the list, from 0, or -1 when it is not there. Outer spaces do not
// count but the rest must match exactly, so a wording changed in the form must be changed in these
// lists too. Callers add 1 to get the table number.
int posizione(const QString& testo, std::initializer_list<const char*> voci) {
  int i = 0;
  for (const char* v : voci) {
    if (testo.trimmed() == QString::fromUtf8(v).trimmed()) return i;
    ++i;
  }
  return -1;
}

void rilievi(const InputMerloni& in, const TabelleScaglioni& t, EsitoMerloni& e) {
  const QString q = t.tariffa() + QLatin1Char('.');
  const QString* d = in.descrizione;
  e.descrizioni = {d[0], d[1], d[2]};
  // Items 10, 11 and 12 each return from their own block; what follows the last of these is item
  // 13.
  if (in.voce == 10) {
    const double ha = in.num[0];
    const int scala = posizione(d[2], {"- Scala - 1:200; 100 Pt per ettaro; Equidistanza 20 cm",
                                       "- Scala - 1:500; 70 Pt per ettaro; Equidistanza 50 cm",
                                       "- Scala - 1:1000; 30 Pt per ettaro; Equidistanza 100 cm",
                                       "- Scala - 1:2000; 20 Pt per ettaro; Equidistanza 100 cm",
                                       "- Scala - 1:5000; 14 Pt per ettaro; Equidistanza 2500 cm",
                                       "- Scala - 1:10000; 8 Pt per ettaro; Equidistanza 2500 cm"});
    // The six scales map to rows 01 to 06; an unknown scale prices at 0 without reading the table.
    const double u = scala >= 0 ? t.imp1(q + QStringLiteral("B3A.01.0%1").arg(scala + 1)) : 0;
    const double base = u * ha;
    if (ha > 0) e.testo += QStringLiteral("Quota fissa per il tipo di scala Euro ") + e2(u) + QStringLiteral(" x ") + e2(ha) + QStringLiteral(" he ") + kFine;
    // Surcharges for ground, slope and mountain are added up first and applied once: a base of
    // 1,000 with 30 in all gives 1,300.
    double g = 0;
    const int terreno = posizione(d[1], {"Terreni alberati, chiusi da siepi o vigneti", "Terreni con bosco di alto fusto",
                                         "Terreni con bosco ceduo (necessario taglio con ronchetto)",
                                         "Terreni acquitrinosi od invasi dalle acque"});
    if (terreno >= 0)
      if (const auto r = t.aliquota(q + QStringLiteral("B3A.01.%1").arg(terreno + 8, 2, 10, QLatin1Char('0')))) {
        g += r->perc;
        e.testo += QStringLiteral("Maggiorazioni dovute al tipo di terreno +") + e2(r->perc) + QLatin1Char('%') + kFine;
      }
    if (in.logic[1]) {
      const double v = t.perc(q + QStringLiteral("B3A.01.07"));
      e.testo += QStringLiteral("Terreni con pendenza superiore al 3% +") + e2(v) + QLatin1Char('%') + kFine;
      // With a table rate of 10, a slope of 6 % adds 20, while the text above prints the table's
      // 10.
      g += in.num[1] * v / 3;  // the table's surcharge is for a slope of 3 %
    }
    if (in.logic[2]) {
      const double v = t.perc(q + QStringLiteral("B3A.01.12"));
      e.testo += QStringLiteral("Lavori in montagna +") + e2(v) + QLatin1Char('%') + kFine;
      g += v;
    }
    e.totale = (g / 100 + 1) * base;
    if (e.totale > 0) e.testo += QStringLiteral("Onorario Euro ") + e2(e.totale);
    return;
  }
  if (in.voce == 11) {
    const double km = in.num[0], n = in.num[1], w = in.num[2];
    double profili = 0, sezioni = 0;
    if (km > 0) {
      const int s = posizione(d[1], {"- Scala profili - 1:2000 (lunghezze); 1:200 (altezze)",
                                     "- Scala profili - 1:5000 (lunghezze); 1:500 (altezze)"});
      const double u = s >= 0 ? t.imp1(q + QStringLiteral("B3B.01.0%1").arg(s + 1)) : 0;
      e.testo += QStringLiteral("Profili longitudinali:") + kFine + QStringLiteral("Quota Euro ") + e2(u) + QStringLiteral(" x ") + e2(km) + kFine;
      profili = km * u;
      e.testo += QStringLiteral("Onorario Euro ") + d4s(profili) + kFine;
    }
    if (n > 0 && w > 0) {
      const bool scala = posizione(d[2], {"- Scala sezioni - 1:200 - 1:100"}) == 0;
      const double u = scala ? t.imp1(q + QStringLiteral("B3C.01.01")) : 0;
      e.testo += QStringLiteral("Sezioni trasversali:") + kFine + QStringLiteral("Quota Euro ") + e2(u) + QStringLiteral(" x ") + e2(n) + kFine;
      // Up to 20 m wide a section costs the unit amount alone, and each metre beyond adds to it.
      // Four sections 25 m wide, at 30 plus 2 a metre, give (5 × 2 + 30) × 4 = 160.
      if (w <= 20) {
        sezioni = u * n;
      } else {
        const double metro = t.imp1(q + QStringLiteral("B3C.01.02"));
        e.testo += QStringLiteral("Incremento per sezioni > 20 m Euro ") + e2(metro) + QStringLiteral(" per ogni metro in più") + kFine;
        sezioni = ((w - 20) * metro + u) * n;
      }
      e.testo += QStringLiteral("Onorario Euro ") + d4s(sezioni) + kFine;
    }
    e.totale = profili + sezioni;
    return;
  }
  if (in.voce == 12) {
    const double n = in.num[0];
    if (n > 0) {
      const double u = t.imp1(q + QStringLiteral("B3D.01.01"));
      e.testo += QStringLiteral("Quota Euro ") + e2(u) + QStringLiteral(" x ") + e2(n) + kFine;
      e.totale = u * n;
      e.testo += QStringLiteral("Onorario Euro ") + e2(e.totale);
    }
    e.descrizioni = {d[0]};
    return;
  }
  // Item 13: building surveys; the surcharges raise every part.
  double g = 0;
  for (int i = 0; i < in.elenco.codici.size(); ++i) {
    if (!in.elenco.spuntata(i)) continue;
    e.testo += in.elenco.testi.value(i);
    // The rates add up, so 5 and 10 raise the parts by 15 % and not by 15.5 %.
    if (const auto r = t.aliquota(conInserto(in.elenco.codici.at(i), QStringLiteral(".01")))) {
      g += r->perc;
      e.testo += QStringLiteral(" + ") + e2(r->perc) + QLatin1Char('%') + kFine;
    }
  }
  const int s = posizione(d[1], {"1:10", "1:20", "1:50", "1:100", "1:200", "1:500"});
  const int tipo = posizione(d[2], {"Edifici con pianta semplice e ambienti regolari", "Edifici con pianta complicata e ambienti di varia forma"});
  const QString edificio = tipo >= 0 ? QStringLiteral("0%1").arg(tipo + 1) : QString();
  // The code is made of table, scale and building type. An unknown scale or type leaves its part
  // out.
  const QString k = q + QStringLiteral("B3E.") + (s >= 0 ? QStringLiteral("0%1.").arg(s + 1) : QString()) + edificio;
  const double piani = in.importo[0], a1 = in.importo[1], a2 = in.importo[2];
  const double fattore = g / 100 + 1;
  if (piani > 0) {
    double q0 = 0;
    // Cutting a code shaped T.B3E.02.01 after nine characters drops the building type; row 03 of
    // the same scale is the fixed quota, which is the same for both types.
    if (const auto r = t.aliquota(k.left(9) + QStringLiteral("03"))) {
      q0 = r->imp1;
      e.testo += QStringLiteral("PIANTE:") + kFine + QStringLiteral("Quota fissa primo piano Euro ") + e2(q0) + kFine;
    }
    const double r = edificio.isEmpty() ? 0 : t.imp1(k);
    // The first floor pays the full quota and the full measured rate: with 100 fixed, 2 a square
    // metre and 50 square metres, 200 before surcharges.
    e.totale += fattore * (r * a1 + q0);
    if (g <= 0)
      e.testo += QStringLiteral("Quota a misura primo piano Euro ") + e2(q0) + QStringLiteral(" + ") + e2(r) + QStringLiteral(" x ") + e2(a1) +
                 QStringLiteral(" mq") + kFine;
    else
      e.testo += QStringLiteral("Quota a misura primo piano Euro (") + e2(q0) + QStringLiteral(" + ") + e2(r) + QStringLiteral(" x ") + e2(a1) +
                 QStringLiteral(" mq ) + ") + e2(g) + QLatin1Char('%') + kFine;
    // Serves the text only; the total below works it out again together with the measured part.
    const double f = q0 * 0.75 * (piani - 1);
    e.testo += QStringLiteral("Quota fissa dei restanti piani Euro ") + d4s(f) + kFine;
    if (g <= 0)
      e.testo += QStringLiteral("Quota a misura dei restanti piani Euro ") + d4s(f) + QStringLiteral(" + 0,75 x ") + e2(r) + QStringLiteral(" x ") +
                 e2(a2) + QStringLiteral(" mq") + kFine;
    else
      e.testo += QStringLiteral("Quota a misura dei restanti piani Euro (") + d4s(f) + QStringLiteral(" + 0,75 x ") + e2(r) + QStringLiteral(" x ") +
                 e2(a2) + QStringLiteral(" mq) + ") + shared::FormattaNumero(6, true, piani - 1) + QStringLiteral(" x ") + e2(g) +
                 QStringLiteral("% ") + kFine;
    // The other floors pay 75 % of both parts, the quota once per floor and the area as one sum.
    // In the example above, three floors with 80 further square metres add (200 + 160) × 0.75 =
    // 270, which makes 470; surcharges of 10 % would make it 517.
    e.totale += ((piani - 1) * q0 + r * a2) * 0.75 * fattore;
    e.testo += QStringLiteral("Onorario Euro ") + d4s(e.totale) + kFine;
  }
  const double v = in.num[0];
  if (v > 0) {
    const double rv = edificio.isEmpty() ? 0 : t.imp1(q + QStringLiteral("B3G.01.") + edificio);
    e.testo += QStringLiteral("SEZIONI:") + kFine + QStringLiteral("Quota a misura Euro ") + e2(rv) + QStringLiteral(" x ") + e2(v) +
               (g <= 0 ? QStringLiteral(" mc") : QStringLiteral(" mc +") + e2(g) + QLatin1Char('%')) + kFine;
    // Sections are priced by volume and have no fixed quota.
    const double sezioni = fattore * v * rv;
    e.testo += QStringLiteral("Onorario Euro ") + d4s(sezioni) + kFine;
    e.totale += sezioni;
  }
  const double np = in.num[1], ap = in.num[2];
  // Elevations need both a count and an area; with only one of them nothing is charged, not even
  // the fixed quota.
  if (np > 0 && ap > 0) {
    const double qe = t.imp1(q + QStringLiteral("B3F.01.03"));
    const double re = edificio.isEmpty() ? 0 : t.imp1(q + QStringLiteral("B3F.01.") + edificio);
    e.testo += QStringLiteral("PROSPETTI:") + kFine + QStringLiteral("Quota fissa per prospetto Euro ") + e2(qe) + kFine;
    e.testo += QStringLiteral("Quota a misura: (") + e2(qe) + QStringLiteral(" x ") + e2(np) + QStringLiteral(" + ") + e2(re) + QStringLiteral(" x ") +
               e2(ap) + QStringLiteral(" mq) + ") + e2(g) + QLatin1Char('%') + kFine;
    // Two elevations at 50 each and 100 square metres at 1 make 200, before surcharges.
    const double pe = qe * np + re * ap;
    e.testo += QStringLiteral("Onorario Euro ") + (g <= 0 ? d4s(pe) : d4s(pe * fattore) + kFine);
    e.totale += fattore * pe;
  }
}

}  // namespace

// In the default rounding mode nearbyint sends ties to the even neighbour: a scaled value of
// exactly 2.5 becomes 2 and 3.5 becomes 4. std::round would take such ties away from zero and
// could change the last digit.
double ArrotondaQuattroPari(double x) { return std::nearbyint(x * 10000) / 10000; }

// The percentage is c3 + 10^c2 × a^c1. With c1 = -0.5, c2 = 3, c3 = 5 and an amount of 1,000,000
// it is 5 + 1000 × 0.001 = 6. The prefix must have the form T.XXX.NN. with its final dot, since it
// is cut by position: the coefficients are rows 01 to 03 of T.XXX, each with NN as the last part.
double PercentualeOnorario(const TabelleScaglioni& t, const QString& prefisso, double importo) {
  // Above this amount the percentage stops changing; callers still multiply it by the full amount.
  const double a = std::min(importo, 51645689.91);
  const QString base = prefisso.left(prefisso.size() - 3);
  const QString categoria = prefisso.mid(6, 2);
  const double c1 = t.perc(base + QStringLiteral("01.") + categoria);
  const double c2 = t.perc(base + QStringLiteral("02.") + categoria);
  const double c3 = t.perc(base + QStringLiteral("03.") + categoria);
  // Avoids raising 0 or a negative number to a power, which could give infinity or no number at
  // all.
  if (a <= 0) return c3;
  return ArrotondaQuattroPari(c3 + std::pow(10.0, c2) * std::pow(a, c1));
}

// Runs on a straight line from 30 % at the lower amount to 15 % at the upper one, so dearer works
// carry a smaller expense rate.
double PercentualeSpese(double importo) { return shared::InterpolazioneLineare(importo, 25822.84, 51645689.9, 30, 15); }

// This list and the branches of CalcolaTariffaMerloni must agree: a number added here without a
// branch of its own would end in the last one, the safety calculation.
bool VoceCalcolataMerloni(int voce) {
  return voce == 1 || (voce >= 5 && voce <= 7) || (voce >= 10 && voce <= 22) || (voce >= 32 && voce <= 40);
}

EsitoMerloni CalcolaTariffaMerloni(const InputMerloni& in, const TabelleScaglioni& t) {
  EsitoMerloni e;
  if (!VoceCalcolataMerloni(in.voce)) return e;
  e.calcolato = true;
  // Must come before the check below and before the calculation, since both add marks; marks left
  // from an earlier item would otherwise be reported for this one.
  t.azzeraMancanti();
  // A class or category entry without its table code.
  if (((in.voce >= 14 && in.voce <= 22) || in.voce >= 32) && in.codiceClasse.isEmpty()) t.segnaMancante({});
  if (in.voce == 1) {
    // The amount counts only under this exact title; with another title the item is still
    // calculated, with a fee of 0.
    const double a = in.titolo == QLatin1String("ONORARI A DISCREZIONE") ? in.importo[0] : 0;
    e.totale = a;
    // The text uses the number of decimals defined for the amount field, or 2 when none is
    // defined.
    e.testo = QStringLiteral("Onorario a discrezione: ") +
              shared::FormattaNumero(DecimaliCampo(QStringLiteral("TARIFFARIOTEMP.IMPORTO1")).value_or(2), true, a) + QStringLiteral(" Euro") +
              kFine;
    e.descrizioni = {in.descrizione[0], in.descrizione[1]};
  } else if (in.voce == 5) {
    impatto(in, t, e);
  } else if (in.voce == 6) {
    espropri(in, t, e);
  } else if (in.voce == 7) {
    responsabile(in, t, e);
  } else if (in.voce >= 10 && in.voce <= 13) {
    rilievi(in, t, e);
  } else if (in.voce >= 14 && in.voce <= 22) {
    progettazione(in, t, e);
    e.descrizioni = {};
  } else {
    sicurezza(in, t, e);
  }
  // Read last, when the lookups are done. A missing figure does not stop the calculation or clear
  // the total, so the caller has to look at this before using the amounts.
  e.mancante = t.mancante();
  return e;
}

}  // namespace tariffs
