/*
 * Computes the engineers' tariff fee for one item and writes, alongside the amount, the text that
 * explains it. CalcolaTariffaIng turns away items without a rule, then sends the others to one
 * routine per group of items. They share a Calcolo, which holds the running total, the urgency
 * percentage and the text. The usual path is a base fee from an amount and a rate or bracket
 * table, then reductions and additions, then the percentage increases and their list. The order of
 * these steps decides which parts an increase applies to. The tables object notes missing figures
 * while it is read, so it is cleared before a calculation and queried after it.
 */
#include "tariffs/CalcoloIng.h"

#include "shared/dati/Numeri.h"
#include "tariffs/ScaleCampi.h"

#include <array>
#include <cmath>

namespace tariffs {

namespace {

const QString kFine = QStringLiteral("\n");
const QString kUrgenza = QStringLiteral("Aumento per urgenza: ");
const QString kOnorario = QStringLiteral("Onorario applicabile: ");

QString importo(double x) { return shared::FormattaNumero(2, false, x); }
QString numero(double x) { return shared::FormattaNumero(6, true, x); }
// Formats a rate through ImportoAScala under the field name TARIFFARIOTEMP.IMPORTOn; item 1 passes
// n from 1 to 3, its loop index plus one.
QString importoScratch(int n, double x) { return ImportoAScala(QStringLiteral("TARIFFARIOTEMP.IMPORTO%1").arg(n), x); }

// The brackets of measurement and accounting: 5, 15, 30 and 50 million lire at
// 1936.27 lire to the euro, widths of successive brackets, and the rest.
struct ScaglioneContabilita {
  double ampiezza;
  // A fraction, not a percentage: 0.018397 stands for 1.8397 %. contabilita multiplies by it
  // directly and converts it only for the text.
  double aliquota;
};
// The order matters: contabilita consumes the amount from the first row down, so moving a row
// changes which part of the amount gets which rate. The very large last width makes that row take
// whatever is left.
constexpr std::array<ScaglioneContabilita, 5> kContabilita{{{2582.2844954474326, 0.018397},
                                                            {7746.853486342297, 0.016863},
                                                            {15493.706972684595, 0.01533},
                                                            {25822.844954474323, 0.012264},
                                                            {999999999, 0.010731}}};

// The calculation text and the increases of one section.
class Calcolo {
 public:
  // The position of the urgency flag depends on the item, and 0 means the item has none. Unless
  // the flag is set, u stays 0 and a typed urgency percentage has no effect, so the sections can
  // use u without testing the flag again.
  Calcolo(const InputIng& in, const TabelleScaglioni& t) : in_(in), t_(t) {
    const int f = FlagUrgenzaIng(in.voce);
    u = f && in.logic[f] ? in.urgenza : 0;
  }
  void riga(const QString& r) { testo += r + kFine; }
  // The list of increases at the given positions (1 to 7).
  struct Aumento {
    // Counted from 1; elenco subtracts 1 to index its arrays of seven, so 0 or 8 would fall
    // outside them.
    int posizione;
    QString etichetta;
    // In percent and signed: 25 is an increase, -25 a reduction.
    double perc;
  };
  void elenco(std::initializer_list<Aumento> voci) {
    // Positions not given keep an empty label and 0 %. If two entries name the same position, the
    // later one replaces the earlier.
    std::array<QString, 7> etichette;
    std::array<double, 7> perc{};
    for (const Aumento& a : voci) {
      etichette[a.posizione - 1] = a.etichetta;
      perc[a.posizione - 1] = a.perc;
    }
    testo += shared::ElencoMaggiorazioni(etichette, perc);
  }
  // Runs the percentages over the total as it stands now, so whatever must be increased has to be
  // added before the call. ApplicaAumenti receives the input's totIncr along with the percentages.
  // The text is not touched: the section calls elenco for that, with the same values.
  void combina(const QVector<double>& p) { totale = ApplicaAumenti(totale, p, in_.totIncr); }
  // The section's only increase is the urgency, listed at `posizione`.
  void soloUrgenza(int posizione = 7) {
    // Multiplies directly instead of going through combina, so totIncr plays no part here. With u
    // = 20 a total of 500 becomes 600; with u = 0 it is unchanged.
    totale *= 1 + u / 100;
    elenco({{posizione, kUrgenza, u}});
  }
  // The column prefix of the chosen entry: its first eight characters and ".".
  QString colonna() const { return in_.codtab.left(8) + QLatin1Char('.'); }
  // Callers treat the result as a percentage and divide by 100, except item 25 and entry type 23
  // of item 28, whose columns hold rates per thousand.
  double interpolato(const QString& k, double x) const { return AliquotaScaglione(t_, k, x, CampoAliquota::Perc, false); }
  // The share row of a service: "2.B", the group of K without its first character, the column.
  QString quota(const QString& k, const QString& servizio) const {
    // For example, in tariff "2" the column "2.A00.01." and service "03" give "2.B00.01.03":
    // mid(3, 5) takes "00.01", leaving out the group's letter, for which "B" is put in.
    return t_.tariffa() + QStringLiteral(".B") + k.mid(3, 5) + QLatin1Char('.') + servizio;
  }

  // The running fee. Sections change it in place, so each step works on the result of the steps
  // before it.
  double totale = 0;
  double u = 0;
  QString testo;

 private:
  // Both members are references: the input and the tables must outlive the Calcolo.
  // CalcolaTariffaIng keeps it as a local for that one call.
  const InputIng& in_;
  const TabelleScaglioni& t_;
};

// Measurement and price review: 30 % less for an entry other than building works
// (direct), and the increase by kind of works with its label (the two items spell
// the additions' label differently).
double opereNonEdiliETipo(const InputIng& in, Calcolo& k, const QString& edilizie, const char* aggiunte, QString* etichetta) {
  // An empty selection counts as building works and gets no reduction. The cut is made on the
  // total at once, before the caller's combina: 1000 becomes 700 here and the increases then start
  // from 700. The comparison is on the whole text, so the caller's string must match the entry
  // letter for letter.
  if (!in.voceSelezionata.isEmpty() && in.voceSelezionata != edilizie) {
    k.totale -= k.totale * 0.3;
    k.riga(QStringLiteral("Riduzione per opere non costruzioni edili: -30%"));
  }
  // These labels, the kinds of works and the percentages below are matched by index: a change to
  // one array needs the same change in the other two.
  const char* const etichette[] = {"Aumento per opere di riparazione e trasformazione: ", aggiunte,
                                   "Aumento per opere di ordinaria manutenzione: "};
  static const char* const tipi[] = {"Riparazioni e trasformazioni", "Aggiunte e ampliamenti", "Ordinaria manutenzione"};
  static const double perc[] = {20, 10, 40};
  for (int i = 0; i < 3; ++i)
    if (in.descrizione2 == QLatin1String(tipi[i])) {
      *etichetta = QString::fromUtf8(etichette[i]);
      return perc[i];
    }
  // No recognised kind of works: the label is emptied along with the 0 %, so the caller can pass
  // both to elenco without a special case.
  etichetta->clear();
  return 0;
}

// Scale and territory of the land and built-up-area surveys: the code and its variation.
QString codiceScalaTerritorio(const QString& conduzione, const QString& scala, double* variazione) {
  *variazione = 0;
  static const char* const nature[] = {"Pianura", "Collina", "Montagna"};
  static const char* const scale[] = {"1:500", "1:1000", "1:2000", "1:5000"};
  int n = -1, s = -1;
  for (int i = 0; i < 3; ++i)
    if (conduzione == QLatin1String(nature[i])) n = i;
  for (int i = 0; i < 4; ++i)
    if (scala == QLatin1String(scale[i])) s = i;
  // Both the terrain and the scale must be recognised. Otherwise the code is empty and the
  // variation stays 0; item 31 relies on the empty code to tell that there is no rate.
  if (n < 0 || s < 0) return {};
  static const double variazioni[] = {20, 0, 0, -20};
  *variazione = variazioni[s];
  // Two codes per terrain, one for the scales 1:500 and 1:1000 and one for 1:2000 and 1:5000.
  // Collina at 1:500 gives 1 * 2 + 1, so ".03" with +20 %; Montagna at 1:5000 gives 2 * 2 + 2, so
  // ".06" with -20 %.
  return QStringLiteral(".%1").arg(n * 2 + (s < 2 ? 1 : 2), 2, 10, QLatin1Char('0'));
}

// Items 12 to 20. The full fee is the amount times the interpolated percentage. A complete
// assignment keeps it whole, a partial one takes the sum of the shares of the ticked services and
// adds 25 %. With 100000 at 5 % the full fee is 5000; ticked shares of 0.10 and 0.25 give 1750,
// and 2187.50 after the 25 %.
void classiDiOpere(const InputIng& in, const TabelleScaglioni& t, Calcolo& k, EsitoIng& e) {
  const QString col = k.colonna();
  const double a = in.importo[0];
  const double pct = k.interpolato(col, a);
  k.totale = a * pct / 100;
  k.testo = QLatin1Char('(') + importo(a) + QStringLiteral(" x ") + numero(pct) + QStringLiteral(" / 100)");
  const bool integrale = in.descrizione2 == QLatin1String("Esecuzione integrale");
  // The list of marks may be shorter than the list of services; a service without a mark counts as
  // not ticked.
  auto spuntata = [&](int i) { return i < in.prestazioniSpuntate.size() && in.prestazioniSpuntate.at(i); };
  // Here the line break goes before a line, not after it as in riga, so a text that is still empty
  // does not begin with a blank line.
  auto aCapo = [&] {
    if (!k.testo.isEmpty()) k.testo += kFine;
  };
  if (!integrale) {
    double somma = 0;
    // Drops the full-fee formula written above: a partial assignment shows one calculation per
    // service instead.
    k.testo.clear();
    // The calculation reads the marks of the first ten services.
    for (int i = 0; i < qMin<qsizetype>(10, in.codiciPrestazioni.size()); ++i) {
      if (!spuntata(i)) continue;
      // The characters at positions 6 and 7 of the service's code name its share row in the table.
      // A service whose row is not found adds nothing to the sum or to the text.
      const auto s = t.aliquota(k.quota(col, in.codiciPrestazioni.at(i).mid(6, 2)));
      if (!s) continue;
      aCapo();
      k.testo += in.testiPrestazioni.value(i) + QStringLiteral(": ") + kFine + importo(a) + QStringLiteral(" x ") + numero(pct) +
                 QStringLiteral("% x ") + numero(s->perc) + QStringLiteral(" = ") +
                 FormattaQuattroDecimali(a * pct / 100 * s->perc);
      somma += s->perc;
    }
    bool altre = false;
    // The list holds the positions from 0 to 9 except 0 and 3. The 50 % increase applies when one
    // or both of those two are ticked and nothing else is: a sum of 0.25 then becomes 0.375.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9}) altre = altre || spuntata(i);
    if ((spuntata(0) || spuntata(3)) && !altre) {
      somma *= 1.5;
      k.testo += kFine + QStringLiteral("Aumento per sola Assistenza al collaudo e/o Liquidazione: 50%");
    }
    // With no service priced the sum is 0, and so is the fee at this point.
    k.totale *= somma;
    aCapo();
    k.testo += QStringLiteral("Aumento 25% per prestazioni parziali: ") + kFine + importo(k.totale) +
               QStringLiteral(" x 25% = ") + FormattaQuattroDecimali(k.totale * 0.25);
    k.totale *= 1.25;
  }
  if (in.logic[1] && (integrale || spuntata(2))) {
    if (const auto s = t.aliquota(k.quota(col, QStringLiteral("07")))) {
      // A percentage, num[1], of the share in row 07, taken on the full fee: 5000 with a share of
      // 0.20 and 50 % adds 500. It is added after the 25 % for partial services, so that increase
      // does not touch it, but before the urgency, which does.
      const double d = a * pct / 100 * s->perc * in.num[1] / 100;
      k.totale += d;
      if (integrale)
        k.testo += QStringLiteral(" + ") + FormattaQuattroDecimali(d);
      else
        k.testo += kFine + QStringLiteral("Aumento per direzione lavori senza assistenza: ") + FormattaQuattroDecimali(d);
    }
  }
  k.totale *= 1 + k.u / 100;
  if (integrale)
    k.elenco({{7, kUrgenza, k.u}});
  else if (in.logic[FlagUrgenzaIng(in.voce)])
    k.testo += kFine + QStringLiteral("Aumento per speciale urgenza: ") + importo(k.u) + QStringLiteral("%");
  e.descrizione2 = in.descrizione2;
}

// Item 4. The amount is split over the brackets and each part is charged at its own rate: 10000
// pays 2582.28 at 1.8397 % and the remaining 7417.72 at 1.6863 %, about 172.59 in all.
void contabilita(const InputIng& in, Calcolo& k, EsitoIng& e) {
  double resto = in.importo[0];
  for (const ScaglioneContabilita& s : kContabilita) {
    // Stops as soon as the amount is used up, so the text lists only the brackets reached. An
    // amount of zero or less charges nothing.
    if (resto <= 0) break;
    const double parte = resto > s.ampiezza ? s.ampiezza : resto;
    k.totale += parte * s.aliquota;
    k.riga(QStringLiteral("- ") + numero(s.aliquota * 100) + QStringLiteral("% di € ") + importo(parte));
    resto -= parte;
  }
  QString etichetta;
  const double p1 = opereNonEdiliETipo(in, k, QStringLiteral("Classe 1ª - Misura e contabilità di costruzioni edilizie"),
                                       "Aumento per opere di aggiunta edampliamento: ", &etichetta);
  k.combina({p1, k.u});
  k.elenco({{1, etichetta, p1}, {7, kUrgenza, k.u}});
  e.descrizione2 = in.descrizione2;
}

// Items 23 and 24, which return separately. Both take 40 % or 20 % of a percentage fee, but 23
// interpolates its percentage and has a minimum, while 24 reads the percentage at a point of the
// table.
void prezzi(const InputIng& in, const TabelleScaglioni& t, Calcolo& k, EsitoIng& e) {
  const double a = in.importo[0];
  if (in.voce == 23) {
    const QString col = k.colonna();
    const double pct = k.interpolato(col, a);
    k.totale = a * pct / 100;
    k.riga(numero(pct) + QStringLiteral("% di ") + importo(a));
    // The share is optional: without it the fee goes on undivided.
    if (const auto s = t.facoltativa(k.quota(col, QStringLiteral("04")))) k.totale *= s->perc;
    const bool analisi = in.descrizione2 == QLatin1String("Nuove analisi dei prezzi");
    const double quota = analisi ? 0.4 : 0.2, minimo = analisi ? 3.82 : 1.91;
    k.totale *= quota;
    k.riga(analisi ? QStringLiteral("Onorario applicabile: 40%") : QStringLiteral("Onorario applicabile: 20%"));
    // The minimum is applied before the increases, which therefore build on it. A fee of exactly 0
    // stays 0. For instance 100 at 5 % with a share of 1 and the 20 % quota gives 1, which is
    // raised to 1.91, and the text then shows the minimum instead of the formula.
    if (k.totale > 0 && k.totale < minimo) {
      k.totale = minimo;
      k.testo = importo(minimo);
    }
    const double p1 = in.logic[1] ? 25 : 0;
    k.combina({p1, k.u});
    k.elenco({{1, QStringLiteral("Aumento per progetto eseguito da altro professionista: "), p1}, {7, kUrgenza, k.u}});
    e.descrizione2 = in.descrizione2;
    return;
  }
  // Item 24: the percentage of the first point at or above the amount, no interpolation.
  const QString col = t.tariffa() + QStringLiteral(".E00.01.");
  // Only the search uses the truncated amount: 10000.90 is looked up as 10000, while the fee below
  // is still taken on 10000.90.
  const double pct = t.perc(col + CercaScaglioneSuperiore(t, QStringLiteral("E00"), std::trunc(a)));
  k.totale = a * pct / 100;
  k.riga(numero(pct) + QStringLiteral("% di ") + importo(a));
  const bool analitica = in.descrizione3 == QLatin1String("Revisione analitica dei prezzi");
  k.totale *= analitica ? 0.4 : 0.2;
  k.riga(analitica ? QStringLiteral("Onorario applicabile: 40%") : QStringLiteral("Onorario applicabile: 20%"));
  QString etichetta;
  const double p1 = opereNonEdiliETipo(in, k, QStringLiteral("Revisione dei prezzi di costruzioni edilizie (classe I)"),
                                       "Aumento per opere di aggiunta e ampliamento: ", &etichetta);
  // Enters combina as a negative percentage, next to the increases, whereas the 30 % reduction for
  // other works has already been taken off the total.
  const double p2 = in.logic[1] ? -25 : 0;
  k.combina({p1, p2, k.u});
  k.elenco({{1, etichetta, p1}, {2, QStringLiteral("Riduzione per incarico dell'intera opera: "), p2}, {7, kUrgenza, k.u}});
  e.descrizione2 = in.descrizione2;
  e.descrizione3 = in.descrizione3;
}

// Items 21, 22 and 25 to 29. Each case sets the base fee from its own tables, then applies and
// lists its increases.
void lavoriEdStime(const InputIng& in, const TabelleScaglioni& t, Calcolo& k, EsitoIng& e) {
  const QString p = t.tariffa() + QLatin1Char('.');
  const double a = in.importo[0];
  switch (in.voce) {
    case 21: {
      const QString col = p + (in.descrizione2 == QLatin1String("Senza riparto spese") ? QStringLiteral("C00.01.")
                                                                                       : QStringLiteral("C00.02."));
      const double pct = k.interpolato(col, a);
      k.totale = a * pct / 100;
      k.riga(numero(pct) + QStringLiteral("% di ") + importo(a));
      // A number counts only while its flag is set; otherwise the increase is 0 whatever was
      // typed. In this item flag and number share the same index, which is not so in every other
      // one.
      const double p1 = in.logic[1] ? in.num[1] : 0, p2 = in.logic[2] ? in.num[2] : 0;
      k.combina({p1, p2, k.u});
      k.elenco({{1, QStringLiteral("Aumento per visite periodiche: "), p1},
                {2, QStringLiteral("Aumento per opere di manutenzione: "), p2},
                {7, kUrgenza, k.u}});
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 22: {
      const QString col = k.colonna();
      const double pct = k.interpolato(col, a);
      k.totale = a * pct / 100;
      if (const auto s = t.aliquota(k.quota(col, QStringLiteral("03")))) {
        // The share is a fraction, and a fifth of it is charged: 100000 at 5 % with a share of
        // 0.10 gives 5000 * 0.10 * 0.2 = 100.
        k.totale *= s->perc * 0.2;
        k.riga(QStringLiteral("20% del ") + NumeroAScala(QStringLiteral("INGTABELLE.PERC"), s->perc) + QStringLiteral("% del ") +
               numero(pct) + QStringLiteral("% di ") + importo(a));
      }
      k.soloUrgenza();
      break;
    }
    case 25: {
      const double v = k.interpolato(k.colonna(), a);
      k.totale = a * v / 1000;  // the column holds rates per thousand
      k.riga(numero(v) + QStringLiteral("% di ") + importo(a));
      if (in.descrizione2 == QLatin1String("Analitica")) {
        k.totale *= 2;
        k.riga(QStringLiteral("Aumento per perizia analitica: 100%"));
      } else if (in.descrizione2 == QLatin1String("Sommaria")) {
        k.totale /= 2;
        k.riga(QStringLiteral("Riduzione per perizia sommaria: 50%"));
      }
      // Here flag 1 goes with number 0, flag 2 with number 1 and flag 3 with number 2, unlike item
      // 21.
      const double p1 = in.logic[1] ? in.num[0] : 0, p2 = in.logic[2] ? in.num[1] : 0, p3 = in.logic[3] ? in.num[2] : 0;
      k.combina({p1, p2, p3, k.u});
      k.elenco({{1, QStringLiteral("Aumento in relazione alla difficoltà della perizia: "), p1},
                {2, QStringLiteral("Aumento per divisioni o contradditorio: "), p2},
                {3, QStringLiteral("Aumento per divisione con progetto divisorio: "), p3},
                {7, kUrgenza, k.u}});
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 26:
      k.totale = CalcolaScaglioniPercentuale(t, p + QStringLiteral("280.01."), a);
      k.riga(kOnorario + importo(k.totale));
      k.soloUrgenza();
      break;
    case 27: {
      const QString col = k.colonna();
      const double b = in.importo[1];
      if (in.tipoVoce == 20) {
        k.totale = CalcolaScaglioniImporto(t, col, a);
        // The area up to which the first rate applies to the rent. Example with area 10, limit 4,
        // rent 1000, rates 2 % and 1 %: 400 of the rent pays 8 and 600 pays 6, so 14 is added to
        // the bracket fee. Without a second row the first rate covers the whole rent.
        const double h = NumeroMisura(t, p + QStringLiteral("29B.01")).value_or(0);
        const double r1 = t.perc(p + QStringLiteral("29B.01.01"));
        const auto r2 = t.facoltativa(p + QStringLiteral("29B.01.02"));
        // This test also keeps an area of 0 away from the division by a below, as long as the
        // limit is not negative.
        if (a <= h)
          k.totale += b * r1 / 100;
        else  // the rent split in proportion to the area
          k.totale += (b / a * h) * r1 / 100 + (b / a * (a - h)) * (r2 ? r2->perc : r1) / 100;
        k.riga(kOnorario + importo(k.totale));
      } else if (in.logic[1]) {
        if (const auto r = t.aliquota(p + QStringLiteral("29A.01.01"))) {
          // With this flag the fee comes from the second amount alone; the first one, which the
          // other branches use, is ignored.
          k.totale = b * r->perc / 100;
          k.riga(numero(r->perc) + QStringLiteral("% di ") + importo(b));
        }
      } else if (col.mid(2, 3) == QLatin1String("A00")) {
        const double pct = k.interpolato(col, a);
        // The ordinary percentage fee is divided by 20 for entry type 21 and by 15 for the others
        // that get here: 100000 at 4 % gives 4000, then 200 for type 21.
        const double diviso = in.tipoVoce == 21 ? 20 : 15;
        k.totale = a * pct / 100 / diviso;
        k.riga(QLatin1Char('(') + numero(pct) + QStringLiteral("% di ") + importo(a) + QStringLiteral(" / ") + numero(diviso) +
               QLatin1Char(')'));
      }
      const double p1 = in.logic[2] ? in.num[1] : 0, p2 = in.logic[3] ? in.num[2] : 0;
      k.combina({p1, p2, k.u});
      k.elenco({{1, QStringLiteral("Aumento per impostazione ex-novo: "), p1},
                {2, QStringLiteral("Aumento per classificazione piante o vivai: "), p2},
                {7, kUrgenza, k.u}});
      break;
    }
    case 28: {
      const QString col = k.colonna();
      if (in.tipoVoce == 23) {
        const double v = k.interpolato(col, a);
        // Per thousand, then doubled: 100000 at 3 gives 300, then 600.
        k.totale = a * v / 1000 * 2;
        double r = t.perc(p + QStringLiteral("30A.01.01"));
        // num[1] is the part of the rate to keep, not points to take off: a rate of 2 % with 50
        // becomes 1 %.
        if (in.logic[1]) r = in.num[1] * r / 100;
        k.totale += in.importo[1] * r / 100;
        k.riga(kOnorario + importo(k.totale));
      } else if (in.tipoVoce == 24) {
        const double ha = in.importo[2];
        const double r1 = t.imp1(p + QStringLiteral("30C.01.01")), r2 = t.perc(p + QStringLiteral("30D.01.01"));
        // The first rate is an amount per unit of the third input, the second a percentage of the
        // first input: 10 at 5 plus 2 % of 1000 gives 50 + 20 = 70.
        k.totale = ha * r1 + a * r2 / 100;
        k.riga(QLatin1Char('(') + numero(ha) + QStringLiteral(" x ") + numero(r1) + QStringLiteral(") + (") + numero(r2) +
               QStringLiteral("% di ") + importo(a) + QLatin1Char(')'));
      } else if (in.tipoVoce == 25) {
        // The brackets are entered with the third amount, not the first as in the other cases of
        // this function.
        k.totale = CalcolaScaglioniImporto(t, col, in.importo[2]);
        k.riga(kOnorario + importo(k.totale));
      }
      const double p1 = in.logic[2] ? in.num[2] : 0;
      k.combina({p1, k.u});
      k.elenco({{1, QStringLiteral("Aumento per contradditorio: "), p1}, {7, kUrgenza, k.u}});
      break;
    }
    case 29: {
      static const char* const etichette[] = {"Quintali di fieni e stramaglie per mangimi: ",
                                              "Quintali di paglie e lettiere per mangimi: ", "Quintali di legna in cataste: "};
      const double rate[] = {in.r1, in.r2, in.r3};
      for (int i = 0; i < 3; ++i) {
        // Only whole quintals count, and the rates are per hundred: 250.7 at a rate of 2 is
        // charged as 250 * 2 / 100 = 5. Labels, quantities and rates go together by index.
        const double q = std::trunc(in.num[i]);
        k.totale += q * rate[i] / 100;
        if (q > 0) k.riga(QString::fromUtf8(etichette[i]) + numero(q) + QStringLiteral(" x ") + importo(rate[i]) + QStringLiteral("/100"));
      }
      double r = t.perc(p + QStringLiteral("310.01.01"));
      // The reduction is relative to the rate: 4 % with perc1 at 25 becomes 3 %.
      if (in.logic[1]) r -= in.perc1 * r / 100;
      k.totale += a * r / 100;
      if (a > 0) k.riga(QStringLiteral("Stima delle piantagioni: ") + numero(r) + QStringLiteral("% di ") + importo(a));
      k.soloUrgenza();
      break;
    }
    default: break;
  }
}

// Items 30, 31 and 32. The first two return from their own blocks; what follows them is item 32.
// The terrain and scale code is used by the first two only, because item 32 has its own scales and
// rows.
void rilievi(const InputIng& in, const TabelleScaglioni& t, Calcolo& k, EsitoIng& e) {
  const QString p = t.tariffa() + QLatin1Char('.');
  double s = 0;
  const QString scala = codiceScalaTerritorio(in.conduzione, in.ammcur, &s);
  if (in.voce == 30) {
    static const char* const terreni[] = {"Terreni nudi o poco alberati, con scarse strade, case ecc.",
                                          "Terreni paludosi o frastagliati da piantagioni, strade, ecc.",
                                          "Terreni a boschi, vigneti e frutteti"};
    QString terreno;
    for (int i = 0; i < 3; ++i)
      if (in.descrizione2 == QString::fromUtf8(terreni[i])) terreno = QStringLiteral(".0%1").arg(i + 1);
    const double r = t.imp1(p + QStringLiteral("340") + scala + terreno);
    const double ha = in.num[0];
    k.totale = ha * r;
    k.riga(importo(ha) + QStringLiteral(" ettari x ") + importo(r));
    // The parcels are added before combina, so the variations and increases below apply to them as
    // well as to the area.
    k.totale += in.num[1] * in.importoVoce[0];
    if (in.num[1] != 0 && in.importoVoce[0] != 0)
      k.riga(QStringLiteral("Particelle inferiori a 500 mq: ") + numero(in.num[1]) + QStringLiteral(" x ") + importo(in.importoVoce[0]));
    k.totale += in.num[2] * in.importoVoce[1];
    if (in.num[2] != 0 && in.importoVoce[1] != 0)
      k.riga(QStringLiteral("Particelle con indicazioni di confini e colture: ") + numero(in.num[2]) + QStringLiteral(" x ") +
             importo(in.importoVoce[1]));
    // Cut to a whole percentage, towards zero: 12.7 counts as 12 and -12.7 as -12.
    const double v = std::trunc(in.percVoce);
    const double p1 = in.logic[1] ? in.perc1 : 0, p2 = in.logic[2] ? in.perc2 : 0;
    k.combina({s, v, p1, p2, k.u});
    k.elenco({{1, QStringLiteral("Variazione in base alla scala ed al tipo di terreno: "), s},
              {2, QStringLiteral("Variazione in base al tipo di rilievo: "), v},
              {3, QStringLiteral("Aumento per formazione di piani o tipi parcellari: "), p1},
              {4, QStringLiteral("Aumento per lottizzazione: "), p2},
              {7, kUrgenza, k.u}});
    e.descrizione2 = in.descrizione2;
    return;
  }
  if (in.voce == 31) {
    if (scala.isEmpty()) t.segnaMancante(p + QStringLiteral("350"));  // no scale, no rate of the table
    // Without a code the rate is 0 and so is the fee; the line above has already recorded the
    // table as missing.
    const double r = scala.isEmpty() ? 0 : t.imp1(p + QStringLiteral("350.01") + scala);
    k.totale = in.num[0] * r;
    k.riga(numero(in.num[0]) + QStringLiteral(" ettari x ") + importo(r));
    k.combina({s, k.u});
    k.elenco({{1, QStringLiteral("Variazione in base alla scala ed al tipo di terreno: "), s}, {7, kUrgenza, k.u}});
    return;
  }
  // Item 32: buildings.
  k.riga(QStringLiteral("Scala utilizzata: ") + in.ammcur);
  // The position in this list gives the row of table 430, and the kind of plan gives its last
  // part: 1:100 with the simple, regular plan reads "430.02.01", any other description
  // "430.02.02". A scale outside the list leaves the rate at 0.
  static const char* const scale[] = {"1:50", "1:100", "1:200", "1:500"};
  double r = 0;
  for (int i = 0; i < 4; ++i)
    if (in.ammcur == QLatin1String(scale[i]))
      r = t.imp1(p + QStringLiteral("430.0%1.").arg(i + 1) +
                 (in.descrizione2 == QLatin1String("Edifici con pianta semplice e ambienti regolari") ? QStringLiteral("01")
                                                                                                      : QStringLiteral("02")));
  const double a1 = in.importo[0], a2 = in.importo[1];
  if (a1 > 0)
    if (const auto fisso = t.aliquota(p + QStringLiteral("43A.01.01"))) {
      // Assigned, not added: nothing has been charged yet at this point. The fixed share is due
      // only when there is a first-floor area.
      k.totale = fisso->imp1;
      k.riga(QStringLiteral("Quota fissa per piante di edifici: ") + importo(fisso->imp1));
    }
  k.totale += a1 * r / 100;
  k.riga(QStringLiteral("Area del primo piano: ") + numero(a1) + QStringLiteral(" mq x ") + importo(r) + QStringLiteral("/100"));
  // The other floors pay three quarters of the same rate per hundred square metres: with a rate of
  // 50, 200 on the first floor gives 100 and 100 on the others gives 37.50.
  k.totale += a2 * r / 100 * 0.75;
  if (a2 != 0)
    k.riga(QStringLiteral("Area altri piani disegnati: ") + numero(a2) + QStringLiteral(" mq x ") + importo(r) +
           QStringLiteral("/100 x 0.75"));
  const double m = in.num[0], c1 = in.importoVoce[0];
  k.totale += m * c1 / 100;
  if (m != 0) k.riga(QStringLiteral("Sezioni verticali: ") + numero(m) + QStringLiteral(" mc x ") + importo(c1) + QStringLiteral("/100"));
  const double el = in.num[1];
  // Without elevations neither their fixed share nor their rate is charged.
  if (el > 0) {
    if (const auto fisso = t.aliquota(p + QStringLiteral("440.01.01"))) {
      k.totale += fisso->imp1;
      k.riga(QStringLiteral("Quota fissa per prospetti: ") + ImportoAScala(QStringLiteral("INGTABELLE.IMP1"), fisso->imp1));
    }
    const double c2 = in.importoVoce[1];
    k.totale += el * c2 / 100;
    k.riga(QStringLiteral("Metri quadri di prospetti disegnati: ") + numero(el) + QStringLiteral(" mq x ") + importo(c2) +
           QStringLiteral("/100"));
  }
  k.soloUrgenza();
  e.descrizione2 = in.descrizione2;
}

// Items 33 to 41. Each case starts from a bracket table; the cases differ in what is added or
// taken off before the urgency.
void minerarieNavali(const InputIng& in, const TabelleScaglioni& t, Calcolo& k) {
  const QString p = t.tariffa() + QLatin1Char('.');
  const double a = in.importo[0];
  // Writes the total as it is at the moment of the call, so the cases call it once the base fee is
  // complete and before further additions and increases.
  auto onorario = [&] { k.riga(kOnorario + importo(k.totale)); };
  switch (in.voce) {
    case 33: {
      k.totale = CalcolaScaglioniImporto(t, p + QStringLiteral("460.01."), a);
      onorario();
      const auto m = NumeroMisura(t, p + QStringLiteral("460.01"));
      const auto primo = t.aliquota(p + QStringLiteral("460.01.01"));
      if (m && a < *m && primo) {  // below the minimum area, the first bracket's amount for it
        // Replaces the bracket result and its text: with a minimum of 20, an area of 5 and a first
        // amount of 3, the fee is 60. It comes before the fixed compensation, which would
        // otherwise be overwritten.
        k.totale = primo->imp1 * *m;
        k.testo = QLatin1Char('(') + importo(*m) + QStringLiteral(" x ") +
                  ImportoAScala(QStringLiteral("INGTABELLE.IMP1"), primo->imp1) + QLatin1Char(')');
      }
      if (in.logic[1]) {
        k.totale += in.importoVoce[0];
        k.riga(QStringLiteral("Compenso fisso per presunzione valore industriale: ") + importo(in.importoVoce[0]));
      }
      const double p1 = in.logic[2] ? 25 : 0;
      k.combina({p1, k.u});
      k.elenco({{1, QStringLiteral("Aumento per delimitazioni al 25.000 e tre piani al 10.000: "), p1}, {7, kUrgenza, k.u}});
      break;
    }
    case 34:
      // The brackets count hundreds of cubic metres of deposit.
      k.totale = CalcolaScaglioniImporto(t, p + QStringLiteral("480.01."), a / 100);
      onorario();
      k.soloUrgenza();
      break;
    case 35:
      k.totale = CalcolaScaglioniPercentuale(t, p + QStringLiteral("500.01."), a);
      // The minimum precedes the 10 % below, so the smallest fee for divisions, enlargements and
      // mergers is 4.78 * 1.1 = 5.258 before urgency. A fee of 0 is left alone.
      if (k.totale != 0 && k.totale < 4.78) k.totale = 4.78;
      onorario();
      if (in.voceSelezionata == QLatin1String("Divisione, ampliamento e fusione di cave e miniere")) {
        k.totale *= 1.1;
        k.riga(QStringLiteral("Aumento per divisioni, ampliamenti o fusioni: 10%"));
      }
      k.soloUrgenza();
      break;
    case 36:
    case 37: {
      k.totale = CalcolaScaglioniPercentuale(t, p + (in.voce == 36 ? QStringLiteral("550.01.") : QStringLiteral("560.01.")), a);
      onorario();
      // Five points for each unit of the second amount on top of the entry's own percentage: 10
      // with 3 units gives 25 %.
      const double v = in.percVoce + 5 * in.importo[1];
      const QString etichettaV = QStringLiteral("Variazione in base al tipo di opera e al numero di revisioni: ");
      if (in.voce == 36) {
        const double p1 = in.logic[1] ? in.num[1] : 0, p2 = in.logic[2] ? in.num[2] : 0;
        k.combina({k.u, p1, p2, v});
        k.elenco({{1, kUrgenza, k.u},
                  {2, QStringLiteral("Aumento per navi cisterna o frigorifero: "), p1},
                  {3, QStringLiteral("Aumento per navi passeggeri: "), p2},
                  {4, etichettaV, v}});
      } else {
        k.combina({k.u, v});
        k.elenco({{1, kUrgenza, k.u}, {4, etichettaV, v}});
      }
      break;
    }
    case 38: {
      k.totale = CalcolaScaglioniPercentuale(t, p + QStringLiteral("570.01."), a);
      onorario();
      // The two reductions do not add up: the second flag replaces the value of the first, so with
      // both set r is -70.
      double r = 0;
      if (in.logic[2]) {
        r = -50;
        k.riga(QStringLiteral("Riduzione per lavori diretti dal liquidatore: -50%"));
      }
      if (in.logic[3]) {
        r = -70;
        k.riga(QStringLiteral("Riduzione per liquidazione senza visita dei lavori: -70%"));
      }
      // Taken before the boarding fees are added, so those are charged in full. The urgency at the
      // end applies to everything.
      k.totale += k.totale * r / 100;
      if (in.logic[1]) {
        k.totale += in.importoVoce[0];
        k.riga(QStringLiteral("Diritto fisso prima visita a bordo: ") + importo(in.importoVoce[0]));
      }
      k.totale += in.num[0] * in.importoVoce[1];
      if (in.num[0] != 0)
        k.riga(QStringLiteral("Visite a bordo successive alla prima: ") + numero(in.num[0]) + QStringLiteral(" x ") +
               importo(in.importoVoce[1]));
      k.totale += in.num[1] * in.importoVoce[2];
      if (in.num[1] != 0)
        k.riga(QStringLiteral("Visite in bacino, interne di caldaia, gavoni ecc.: ") + numero(in.num[1]) + QStringLiteral(" x ") +
               importo(in.importoVoce[2]));
      k.soloUrgenza(1);
      break;
    }
    case 39: {
      // The two values go through the same brackets separately, not as one sum, and the second
      // result counts for half: 400 and 300 give 550.
      const double t1 = CalcolaScaglioniPercentuale(t, p + QStringLiteral("580.01."), a);
      const double t2 = CalcolaScaglioniPercentuale(t, p + QStringLiteral("580.01."), in.importo[1]);
      k.totale = t1 + t2 * 0.5;
      k.riga(QStringLiteral("Onorario in base al valore del corpo da salvare: ") + importo(t1));
      k.riga(QStringLiteral("Onorario in base al valore della merce da salvare: ") + importo(t2) + QStringLiteral(" x 0,5"));
      double r1 = 0;
      QString etichetta1;
      if (in.logic[1]) {
        r1 = -50;
        etichetta1 = QStringLiteral("Riduzione per assistenza lavori senza direzione: ");
      }
      if (in.logic[2]) {
        // Overrides the -50 and its label when both flags are set; a single reduction reaches
        // combina and the list.
        r1 = -70;
        etichetta1 = QStringLiteral("Riduzione per studio del recupero senza direzione e assistenza: ");
      }
      const double r2 = in.logic[3] ? -30 : 0;
      k.combina({r1, r2, k.u});
      k.elenco({{1, etichetta1, r1}, {2, QStringLiteral("Riduzione per salvataggio o recupero non riuscito: "), r2}, {3, kUrgenza, k.u}});
      break;
    }
    case 40: {
      k.totale = CalcolaScaglioniPercentuale(t, p + QStringLiteral("590.01."), a);
      onorario();
      // Unlike the reductions of items 38 and 39, these two are independent, and both are passed
      // on when both flags are set.
      const double r1 = in.logic[1] ? -50 : 0, r2 = in.logic[2] ? -20 : 0;
      k.combina({r1, r2, k.u});
      k.elenco({{1, QStringLiteral("Accertamento senza computi metrici e trattative: "), r1},
                {2, QStringLiteral("Assistenze a perizie di parte senza relazione: "), r2},
                {3, kUrgenza, k.u}});
      break;
    }
    case 41: {
      // The bracket sum is divided by 100 before the fee line is written, so text and total agree.
      k.totale = CalcolaScaglioniImporto(t, k.colonna(), a) / 100;
      onorario();
      const double v = in.percVoce;
      const double r1 = in.logic[1] ? -80 : 0, r2 = in.logic[2] ? 10 : 0, r3 = in.logic[3] ? 150 : 0;
      k.combina({v, r1, r2, r3, k.u});
      k.elenco({{1, QStringLiteral("Variazione in base al tipo di nave: "), v},
                {2, QStringLiteral("Riduzione per stima di valori di demolizione: "), r1},
                {3, QStringLiteral("Aumento per motonavi oltre 16 anni: "), r2},
                {4, QStringLiteral("Aumento per perizia analitica o di particolare difficoltà: "), r3},
                {5, kUrgenza, k.u}});
      break;
    }
    default: break;
  }
}

}  // namespace

// Index of the item's urgency flag in logic, or 0 when the item is not calculated. The index stays
// above the flags the item's own section reads; a new flag in a section must not take it.
// Calculated items not listed get 2.
int FlagUrgenzaIng(int voce) {
  switch (voce) {
    case 22: case 26: case 31: case 32: case 35: return 1;
    case 21: case 28: case 30: case 33: case 34: case 36: case 37: case 40: return 3;
    case 25: case 27: case 38: case 39: case 41: return 4;
    default: return VoceCalcolataIng(voce) ? 2 : 0;
  }
}

// Decides which items get a result at all. The dispatch in CalcolaTariffaIng and the default above
// depend on this set: extending it past 41 would send the new items to minerarieNavali, which has
// no case for them.
bool VoceCalcolataIng(int voce) { return voce == 1 || voce == 4 || (voce >= 11 && voce <= 41); }

// Picks the section by item number and packs the outcome. An item without a rule comes back at
// once as a default result, with the tables untouched.
EsitoIng CalcolaTariffaIng(const InputIng& in, const TabelleScaglioni& t) {
  EsitoIng e;
  if (!VoceCalcolataIng(in.voce)) return e;
  e.calcolato = true;
  // Must come before any lookup: the tables keep the missing entries between calls, and an earlier
  // calculation's entry could otherwise show up in this one's result.
  t.azzeraMancanti();
  Calcolo k(in, t);
  if (in.voce == 1) {
    // Only whole hours are paid: 2.9 hours count as 2.
    const double ore[] = {std::trunc(in.num[0]), std::trunc(in.num[1]), std::trunc(in.num[2])};
    const double rate[] = {in.r1, in.r2, in.r3};
    static const char* const chi[] = {"", " aiutante iscritto all'ordine", " aiutante di concetto"};
    for (int i = 0; i < 3; ++i) {
      // Marked with an empty name, since the missing figure is a rate handed in with the input and
      // not a row of a table.
      if (ore[i] > 0 && rate[i] == 0) t.segnaMancante({});  // hours at an hourly rate the entry lacks
      k.totale += ore[i] * rate[i];
      if (ore[i] != 0 && rate[i] != 0)
        k.riga(numero(ore[i]) + (ore[i] == 1 ? QStringLiteral(" ora") : QStringLiteral(" ore")) + QString::fromUtf8(chi[i]) +
               QStringLiteral(" x ") + importoScratch(i + 1, rate[i]));
    }
    const double p1 = in.logic[1] ? in.p : 0;
    k.combina({p1, k.u});
    k.elenco({{1, QStringLiteral("Aumento per condizioni disagevoli: "), p1}, {7, kUrgenza, k.u}});
  } else if (in.voce == 4) {
    contabilita(in, k, e);
  } else if (in.voce == 11) {
    k.totale = in.importo[0];
    k.riga(QStringLiteral("Onorario a discrezione: ") + importo(k.totale));
    e.esente = in.logic[1];
    k.soloUrgenza(3);
  } else if (in.voce >= 12 && in.voce <= 20) {
    classiDiOpere(in, t, k, e);
  } else if (in.voce == 23 || in.voce == 24) {
    prezzi(in, t, k, e);
  } else if (in.voce >= 30 && in.voce <= 32) {
    rilievi(in, t, k, e);
  } else if (in.voce >= 33) {
    // The upper limit is the check at the top: only items up to 41 get this far.
    minerarieNavali(in, t, k);
  } else {
    // What remains here is 21, 22 and 25 to 29, the cases of that switch.
    lavoriEdStime(in, t, k, e);
  }
  e.totale = k.totale;
  e.testo = k.testo;
  // Read last, when the section has done its lookups; earlier it would miss whatever they record.
  e.mancante = t.mancante();
  return e;
}

}  // namespace tariffs
