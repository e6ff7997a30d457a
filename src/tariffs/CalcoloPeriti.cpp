/*
 * Computes the fee, calculation text and descriptions of an item of the industrial experts'
 * tariff. CalcolaTariffaPeriti clears the table's notes of missing figures, turns away items
 * without a formula and hands the others to one function per kind of calculation. Most of those
 * kinds work out a base fee from a bracket walk, a power law or a single table cell, then apply
 * the percentage increases, urgency last, and list the non-zero ones in the text. The bracket
 * table is the only state shared between the steps: the walks note in it what they could not find,
 * and the dispatcher copies that note into the result at the end.
 */
#include "tariffs/CalcoloPeriti.h"

#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloPeritiVoci.h"

#include <algorithm>
#include <cmath>

namespace tariffs {

using namespace periti;

QString MPeriti(double x) { return shared::FormattaNumero(2, false, x); }
QString NPeriti(double x) { return shared::FormattaNumero(6, true, x); }
QString QPeriti(double x) { return FormattaQuattroDecimali(x); }

// With a negative p4 a zero p2 gives infinity, and p3 is a divisor. The callers here therefore
// test the amount for > 0 first and use a percentage of 0 otherwise.
double FormulaPotenzaPeriti(double p1, double p2, double p3, double p4) { return p1 * std::pow(p2 / p3, p4); }

// Negative percentages are listed too, with their sign; only exact zeros are skipped. For example
// {A, 20} and {B, 0} give "\r\nA20%\r\n", so a text that already ends in CR LF gets a blank line
// before the list.
QString ElencoMaggiorazioniPeriti(const QVector<QPair<QString, double>>& voci) {
  QString r;
  for (const auto& [etichetta, p] : voci)
    if (p != 0.0) r += etichetta + NPeriti(p) + QStringLiteral("%") + kCrLf;
  return r.isEmpty() ? r : kCrLf + r;
}

namespace {

// The first bracket row of the table `codice` names, its index in the bounds.
int primoScaglione(const TabelleScaglioni& t, const QString& codice) {
  // "3.E00.01." becomes "3.E00.01": the bounds are shared by all the columns of a table, so the
  // column digits are replaced by the number of the first bracket.
  const QString chiave = codice.left(6) + QStringLiteral("01");
  const auto& m = t.misure();
  // The binary search needs the bounds sorted by code in QString order. The equality test on the
  // next line turns a near miss into -1, so a walk never starts in another table.
  auto i = std::lower_bound(m.cbegin(), m.cend(), chiave, [](const Misura& r, const QString& c) { return r.codice < c; });
  return i != m.cend() && i->codice == chiave ? int(i - m.cbegin()) : -1;
}

// The progressive walk: below `inizio` nothing is charged; beyond the last bound the
// last rate goes on.
double somma(const TabelleScaglioni& t, const QString& codice, double x, bool perUnita, double inizio) {
  // Example with bounds 100 and 500, rates 10 % and 5 %, start 0 and x = 700: 100 at 10 % gives
  // 10, 400 at 5 % gives 20, and the 200 beyond the last bound at 5 % give 10, so 40 in all.
  const auto& m = t.misure();
  int i = primoScaglione(t, codice);
  if (i < 0) {
    t.segnaMancante(codice);
    return 0;
  }
  double s = 0, inferiore = inizio, superiore = m.at(i).numero;
  for (;;) {
    // The rate's code is the column's code plus the two bracket digits of the bound: column
    // "3.E00.01." and bound "3.E00.02" read "3.E00.01.02".
    const auto a = t.facoltativa(codice + m.at(i).codice.mid(6, 2));
    if (!a) {
      // The sum reached so far is returned as if it were a result; only the note in the table
      // tells the caller that it is partial.
      t.segnaMancante(codice);
      return s;
    }
    // A per-unit rate is an amount and is used as it stands, while a percentage is divided by 100
    // here, so the products below need no further scaling.
    const double r = perUnita ? a->imp1 : a->perc / 100;
    if (x > superiore) {
      // The difference is negative when the charge starts above this bound. With a start of 150
      // and a first bound of 100 the bracket must add 0, not take away 50 units.
      s += std::max(0.0, superiore - inferiore) * r;
      ++i;
      // The first five characters, such as "3.E00", identify the table, so the walk stops before
      // it runs into the bounds of the next one. The r used here is still that of the last
      // bracket.
      if (i >= m.size() || m.at(i).codice.left(5) != codice.left(5)) return s + (x - std::max(superiore, inferiore)) * r;
      // Keeping the larger of the two preserves a start that lies beyond the bound just passed:
      // start 150 and bound 100 leave 150 as the lower edge of the next bracket.
      inferiore = std::max(inferiore, superiore);
      superiore = m.at(i).numero;
    } else {
      return s + std::max(0.0, x - inferiore) * r;
    }
  }
}

}  // namespace

double CalcolaScaglioniPercentualiPeriti(const TabelleScaglioni& t, const QString& codice, double importo) {
  return somma(t, codice, importo, false, 0);
}

double CalcolaScaglioniUnitariPeriti(const TabelleScaglioni& t, const QString& codice, double quantita) {
  // These tables charge only what exceeds a threshold. The quantity must be passed whole, because
  // the walk itself skips the first units; a table not named here is charged from zero.
  double inizio = 0;
  if (codice == QLatin1String("3.N00.01."))
    inizio = 1000;
  else if (codice == QLatin1String("3.Q00.01.") || codice == QLatin1String("3.Q01.01.") || codice == QLatin1String("3.R00.01.") ||
           codice == QLatin1String("3.R01.01."))
    inizio = 150;
  else if (codice == QLatin1String("3.S00.01.") || codice == QLatin1String("3.S01.01."))
    inizio = 500;
  return somma(t, codice, quantita, true, inizio);
}

namespace periti {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOnorario = QStringLiteral("Onorario applicabile: ");
const QString kUrgenza = QStringLiteral("Aumento per urgenza: ");

double urgenza(const InputPeriti& in) { return in.logic[9] ? in.urgenzaVoce : 0; }

// Returns a pointer into in.righe, good only while the input lives unchanged. With three rows an
// index of -1 gives the first and 7 the last. A null return means that e already names the missing
// table, so the caller just returns e.
const RigaVocePeriti* riga(const InputPeriti& in, int n, EsitoPeriti* e) {
  if (in.righe.isEmpty()) {
    e->mancante = QStringLiteral("PERVOCI");
    return nullptr;
  }
  return &in.righe.at(std::clamp(n, 0, int(in.righe.size()) - 1));
}

// A key that is present with an empty list counts as missing, like an absent key. The pointer
// refers to the input's own hash and must not outlive it.
const QVector<RigaVocePeriti>* condivise(const InputPeriti& in, int chiave, EsitoPeriti* e) {
  auto i = in.condivise.constFind(chiave);
  if (i == in.condivise.cend() || i->isEmpty()) {
    e->mancante = QStringLiteral("PERVOCI");
    return nullptr;
  }
  return &*i;
}

// An unknown list name yields an empty vector, and an index outside the list is simply not ticked,
// so callers may ask for fixed positions without checking the length first.
bool spuntata(const InputPeriti& in, const char* lista, int i) {
  const QVector<bool> v = in.spunte.value(QLatin1String(lista));
  return i >= 0 && i < v.size() && v.at(i);
}

EsitoPeriti esito(double totale, const QString& testo, const QString& d2, const QString& d3) {
  EsitoPeriti e;
  e.calcolato = true;
  e.totale = totale;
  e.testo = testo;
  e.descrizione2 = d2;
  e.descrizione3 = d3;
  return e;
}

}  // namespace periti

namespace {

// Item 1: hours rounded half to even, the hardship and the 50 % reduction.
EsitoPeriti vacazioni(const InputPeriti& in) {
  EsitoPeriti e;
  if (in.righe.isEmpty()) {
    e.mancante = QStringLiteral("PERVOCI");
    return e;
  }
  // Ties go to the even number in the default rounding mode: 2.5 hours count as 2 and 3.5 as 4.
  // The rounded hours serve both the fee and the text, so the two agree.
  const double h1 = std::nearbyint(in.num[1]), h2 = std::nearbyint(in.num[2]);
  double f = h1 * in.tariffaOraria + h2 * in.tariffaOrariaAiutante;
  QString t;
  if (h1 != 0 && in.tariffaOraria != 0)
    t += NPeriti(h1) + (h1 == 1 ? QStringLiteral(" ora x ") : QStringLiteral(" ore x ")) + MPeriti(in.tariffaOraria) + kCrLf;
  if (h2 != 0 && in.tariffaOrariaAiutante != 0)
    t += NPeriti(h2) + (h2 == 1 ? QStringLiteral(" ora aiutante di concetto x ") : QStringLiteral(" ore aiutante di concetto x ")) +
         MPeriti(in.tariffaOrariaAiutante) + kCrLf;
  const double p1 = in.logic[1] ? in.percentualeDisagio : 0, p2 = in.logic[2] ? -50 : 0, u = urgenza(in);
  f = ApplicaAumenti(f, {p1, p2, u}, in.totIncr);
  t += ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per condizioni disagevoli: "), p1}, {kUrgenza, u}});
  return esito(f, t);
}

// Item 3: the brackets of 3.E00, the kind of works and the reduction.
EsitoPeriti contabilita(const InputPeriti& in, const TabelleScaglioni& t) {
  double f = CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.E00.01."), in.importo[1]);
  // The text shows the bracket fee before the increases, so this line has to come before f is
  // overwritten.
  QString testo = kOnorario + MPeriti(f) + kCrLf;
  const QString& d2 = in.descrizione[2];
  // The kind of works is recognised by its exact wording; any other text, the empty one included,
  // brings no increase.
  const double aumento = d2 == QLatin1String("Riparazioni e trasformazioni") ? 20
                         : d2 == QLatin1String("Aggiunte ed ampliamenti")     ? 10
                         : d2 == QLatin1String("Ordinaria manutenzione")      ? 60
                                                                              : 0;
  const double riduzione = in.logic[1] ? -33.333 : 0, u = urgenza(in);
  f = ApplicaAumenti(f, {aumento, riduzione, u}, in.totIncr);
  testo += ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per tipologia dei lavori: "), aumento},
                                      {QStringLiteral("Diminuzione per aumento direzione lavori senza assistenza: "), riduzione},
                                      {kUrgenza, u}});
  return esito(f, testo, d2);
}

// Items 9 to 15: the power law of the chosen row, full or partial services.
EsitoPeriti esecuzione(const InputPeriti& in, const TabelleScaglioni& t) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, in.nNum, &e);
  if (!r) return e;
  const double a = in.importo[1];
  // A five-character CODTAB gets its closing dot and a longer one is cut to six characters. The
  // result is the prefix to which the two-digit service codes are appended.
  const QString k6 = QString(r->codtab + QLatin1Char('.')).left(6);
  // The percentage falls as the amount grows. With importo[1] = 10, percaum = 0.5 and an amount of
  // 10329.12, four times 2582.28, it is 10 x 4^-0.5 = 5 %. It is rounded before use, so the fee
  // matches the percentage printed.
  const double p = a > 0 ? shared::Arrotonda(4, FormulaPotenzaPeriti(r->importo[1], a, 2582.28, -r->percaum)) : 0;
  const double base = a * p / 100;
  double f = base;
  QString testo = NPeriti(p) + QStringLiteral("% di ") + MPeriti(a) + kCrLf;
  const bool integrale = in.descrizione[2] == QLatin1String("Esecuzione integrale");
  const char* lista = "cxCheckListBoxESECUZIONENONINTEGRALE";
  auto frazione = [&](const QString& chiave) { return t.facoltativa(chiave); };
  if (!integrale) {
    const QVector<RigaVocePeriti>* servizi = condivise(in, -9, &e);
    if (!servizi) return e;
    testo.clear();
    double s = 0;
    // The position of a shared row is also its position in the check list, and the tests below
    // rely on fixed positions, so the rows cannot be reordered freely. A ticked service without a
    // fraction for this class adds neither text nor fee.
    for (int i = 0; i < servizi->size(); ++i) {
      if (!spuntata(in, lista, i)) continue;
      const auto q = frazione(k6 + servizi->at(i).codtab);
      if (!q) continue;
      if (!testo.isEmpty()) testo += kCrLf;
      testo += servizi->at(i).descrizione + QStringLiteral(": ") + kCrLf + MPeriti(a) + QStringLiteral(" x ") + NPeriti(p) +
               QStringLiteral("% x ") + NPeriti(q->perc) + QStringLiteral(" = ") + QPeriti(base * q->perc);
      s += q->perc;
    }
    // For the services perc is a fraction of the full fee, not a percentage, so it is not divided
    // by 100. f still equals base here; with nothing ticked the sum, and so f, is 0.
    f = f * s;
    bool altre = false;
    for (int i : {1, 2, 3, 5, 6, 7, 8, 9}) altre = altre || spuntata(in, lista, i);
    if (spuntata(in, lista, 4) && !altre)
      if (const auto q = frazione(k6 + QStringLiteral("10"))) {
        // Replaces the single fraction with its double: with s = 0.05 and a fraction of 0.05 the
        // sum becomes 0.10. f is then rebuilt from base, because it was already multiplied by the
        // old sum.
        s = s - q->perc + 2 * q->perc;
        f = base * s;
        testo += kCrLf + QStringLiteral("Aumento per sola Liquidazione: ") + QPeriti(2 * q->perc);
      }
    // This needs entry 2, which the case above excludes, so the two increases never add up. The
    // fraction counts one and a half times: with s = 0.60 and a fraction of 0.10 the sum becomes
    // 0.65.
    if (spuntata(in, lista, 0) && spuntata(in, lista, 2) && spuntata(in, lista, 4))
      if (const auto q = frazione(k6 + QStringLiteral("09"))) {
        s = s - q->perc + 1.5 * q->perc;
        f = base * s;
        testo += kCrLf + QStringLiteral("Aumento per affidamento collaudo tecnico: ") + QPeriti(1.5 * q->perc);
      }
    if (in.logic[8]) {
      if (!testo.isEmpty()) testo += kCrLf;
      testo += QStringLiteral("Aumento 25% per prestazioni parziali: ") + kCrLf;
      // The text needs the fee before the 25 %, so it is written before f changes.
      testo += MPeriti(f) + QStringLiteral(" x 25% = ") + QPeriti(f * 0.25);
      f *= 1.25;
    }
  }
  if (in.logic[1] && (integrale || spuntata(in, lista, 2)))
    if (const auto q = frazione(k6 + QStringLiteral("07"))) {
      // The supplement is taken on the full base, not on f, and comes after the 25 % so as not to
      // be raised by it; the urgency below does raise it. With base 1000, fraction 0.3 and num[2]
      // = 50 it is 150.
      const double d = base * q->perc * in.num[2] / 100;
      f += d;
      // The text of the full service ends in CR LF, so the supplement goes in before that ending
      // and stays on the same line. The partial text has no line end there and takes a new line.
      if (integrale)
        testo.insert(testo.size() - kCrLf.size(), QStringLiteral(" + ") + QPeriti(d));
      else
        testo += kCrLf + QStringLiteral("Aumento per direzione lavori senza assistenza: ") + QPeriti(d);
    }
  const double u = urgenza(in);
  // Urgency is the only increase left at this point, so it multiplies directly and totIncr plays
  // no part in this kind.
  f = f * (1 + u / 100);
  if (integrale)
    testo += ElencoMaggiorazioniPeriti({{QString(), u}});
  else if (in.logic[9])
    testo += kCrLf + QStringLiteral("Aumento per speciale urgenza: ") + MPeriti(u) + QStringLiteral("%");
  return esito(f, testo, in.descrizione[2]);
}

// Item 16: the cell of chapter 3.F by drawing, scale, building and size.
EsitoPeriti rilieviEdilizi(const InputPeriti& in, const TabelleScaglioni& t) {
  QString k = QStringLiteral("3.F");
  static const QStringList scale{QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")};
  const int s = int(scale.indexOf(in.ammcur));
  // Plans and sections use groups 01 to 04, one per scale. Other drawings use 05 to 07 and have no
  // group for 1:500. A plan at 1:100 of a simple building with a quantity of 700 reads
  // "3.F02.01.02".
  if (in.conduzione == QLatin1String("Pianta o sezione")) {
    if (s >= 0) k += QStringLiteral("0%1.").arg(s + 1);
  } else if (s >= 0 && s <= 2) {
    k += QStringLiteral("0%1.").arg(s + 5);
  }
  k += in.descrizione[2] == QLatin1String("Edifici con pianta semplice e ambienti regolari") ? QStringLiteral("01.")
                                                                                             : QStringLiteral("02.");
  const double q = in.num[1];
  // The size bands run from the largest down, each including its lower limit: 1000 falls in 01,
  // 600 in 02, 300 in 03 and anything less in 04. The whole quantity is charged at the one rate
  // found.
  k += q >= 1000 ? QStringLiteral("01") : q >= 600 ? QStringLiteral("02") : q >= 300 ? QStringLiteral("03") : QStringLiteral("04");
  double f = q * t.imp1(k);
  // The reduction is entered as a positive number and changes sign here, so that it lowers the fee
  // and shows as negative in the text.
  const double r = in.logic[1] ? -in.num[2] : 0, u = urgenza(in);
  f = ApplicaAumenti(f, {r, u}, in.totIncr);
  return esito(f,
               ElencoMaggiorazioniPeriti({{QStringLiteral("Riduzione per altri disegni sulla base del primo: "), r}, {kUrgenza, u}}),
               in.descrizione[2]);
}

// "1:200" gives "03."; a scale not in the list gives an empty string, which leaves the caller's
// code without its column.
QString colonnaScala(const QString& scala) {
  static const QStringList scale{QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")};
  const int s = int(scale.indexOf(scala));
  return s >= 0 ? QStringLiteral("0%1.").arg(s + 1) : QString();
}

// Item 17: the amount per unit of 3.G00 by scale, interpolated and rounded.
EsitoPeriti areeFabbricabili(const InputPeriti& in, const TabelleScaglioni& t) {
  const QString k = QStringLiteral("3.G00.") + colonnaScala(in.ammcur);
  const double q = in.num[1];
  // The rate is rounded before it is multiplied, so the fee is the quantity times a four-decimal
  // figure.
  const double r = shared::Arrotonda(4, AliquotaScaglione(t, k, q, CampoAliquota::Imp1, false));
  const double u = urgenza(in);
  return esito(ApplicaAumenti(q * r, {u}, in.totIncr), ElencoMaggiorazioniPeriti({{kUrgenza, u}}));
}

// Item 18: the percentage of 3.M00, with its minimum after the urgency.
EsitoPeriti percentualeStima(const InputPeriti& in, const TabelleScaglioni& t) {
  const double a = in.importo[1];
  const double p = AliquotaScaglione(t, QStringLiteral("3.M00.01."), a, CampoAliquota::Perc, false);
  const double u = urgenza(in);
  double f = ApplicaAumenti(a * p / 100, {u}, in.totIncr);
  // The minimum is compared with the fee after urgency and is not raised by it: 40 with 5 %
  // urgency makes 42 and is lifted to 43.12. An amount of zero also ends at the minimum.
  if (f < 43.12) f = 43.12;
  return esito(f, NPeriti(p) + QStringLiteral("% di ") + MPeriti(a) + kCrLf + ElencoMaggiorazioniPeriti({{kUrgenza, u}}));
}

// Items 19 and 24: a fixed part, then the brackets per unit beyond it.
EsitoPeriti prospezione(const InputPeriti& in, const TabelleScaglioni& t, const QString& codice, double soglia, double fisso,
                        bool scala) {
  const double q = in.importo[1];
  double f = fisso;
  // With scala true the threshold is taken off here and the brackets count from the excess: 80
  // against 50 walks 30 units. With false the whole quantity goes in, because the walk for 3.N00
  // skips its first 1000 by itself; subtracting here too would take them off twice.
  if (q > soglia) f += CalcolaScaglioniUnitariPeriti(t, codice, scala ? q - soglia : q);
  const QString testo = kOnorario + MPeriti(f) + kCrLf;
  const double u = urgenza(in);
  return esito(ApplicaAumenti(f, {u}, in.totIncr), testo + ElencoMaggiorazioniPeriti({{kUrgenza, u}}));
}

// Item 20: the amount per ton of 3.L00 by ship and use, the visit, old ships, minima.
EsitoPeriti stimaNavi(const InputPeriti& in, const TabelleScaglioni& t) {
  const QString& nave = in.conduzione;
  const QString& uso = in.descrizione[2];
  const bool carico = uso == QLatin1String("Carico");
  QString colonna;
  // Only sailing ships have a column of their own for passengers. Any ship that is neither of the
  // two named takes the third pair of columns.
  if (nave == QLatin1String("Piroscafi"))
    colonna = carico ? QStringLiteral("11.") : QStringLiteral("12.");
  else if (nave == QLatin1String("Velieri"))
    colonna = uso == QLatin1String("Passeggeri") ? QStringLiteral("21.") : carico ? QStringLiteral("22.") : QStringLiteral("23.");
  else
    colonna = carico ? QStringLiteral("31.") : QStringLiteral("32.");
  const double stazza = in.importo[1];
  const double r = AliquotaScaglione(t, QStringLiteral("3.L00.") + colonna, stazza, CampoAliquota::Imp1, false);
  QString testo = NPeriti(r) + QStringLiteral("% di ") + MPeriti(stazza) + kCrLf;
  const QString& d3 = in.descrizione[3];
  const double v = d3 == QLatin1String("Senza visita per stabilire il valore da assicurare") ? -20
                   : d3 == QLatin1String("Visita sommaria per compilazione bilancio")         ? -50
                   : d3 == QLatin1String("Visita sommaria per valore contribuente")           ? -40
                                                                                              : 0;
  const double o = in.logic[4] ? 10 : 0, u = urgenza(in);
  double f = ApplicaAumenti(stazza * r, {o, v, u}, in.totIncr);
  // The minimum is tested last, after age, visit and urgency. The rounded copy serves only the
  // comparison; a fee at or above its limit keeps full precision, while a steamship fee of 12
  // becomes 15.72.
  const double f4 = shared::Arrotonda(4, f);
  if (nave == QLatin1String("Piroscafi")) {
    if (f4 < 15.7282) f = 15.72;
  } else if (nave == QLatin1String("Velieri")) {
    if (f4 < 7.8641) f = 7.86;
  } else if (f4 < 9.4367) {
    f = 9.44;
  }
  testo += ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per piroscafi di oltre 16 anni e di velieri di oltre 20 anni: "), o},
                                      {QStringLiteral("Diminuzione per tipologia di visita"), v},
                                      {kUrgenza, u}});
  return esito(f, testo, uso, d3);
}

// Item 21: the power formula with the coefficients of the kind of test.
EsitoPeriti collaudi(const InputPeriti& in) {
  const bool atti = in.descrizione[2] == QLatin1String("Collaudo ed esame atti contabili");
  // At an amount of 2582.28 the power is 1, so the percentage equals the first coefficient: 0.4526
  // with the accounting records, 0.723 without. The second sets how fast it falls for larger
  // amounts.
  const double a = atti ? 0.4526 : 0.723, b = atti ? 0.22 : 0.2;
  const double importo = in.importo[1];
  const double p = importo > 0 ? shared::Arrotonda(4, FormulaPotenzaPeriti(a, importo, 2582.28, -b)) : 0;
  const double u = urgenza(in);
  return esito(ApplicaAumenti(importo * p / 100, {u}, in.totIncr),
               NPeriti(p) + QStringLiteral("% di ") + MPeriti(importo) + kCrLf + ElencoMaggiorazioniPeriti({{kUrgenza, u}}),
               in.descrizione[2]);
}

// Items 22 and 23: the fee typed in.
EsitoPeriti digitato(const InputPeriti& in) {
  const double f = in.importo[1], u = urgenza(in);
  return esito(ApplicaAumenti(f, {u}, in.totIncr), kOnorario + MPeriti(f) + kCrLf + ElencoMaggiorazioniPeriti({{kUrgenza, u}}));
}

// Item 25: the coefficient by kind of appraisal and category, the row's power law.
EsitoPeriti perizieEstimative(const InputPeriti& in) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, in.nNum, &e);
  if (!r) return e;
  // A row without a figure can be chosen in the list but has nothing to calculate with, so it is
  // reported as missing instead of giving a fee of zero.
  if (!r->cifre) {
    e.mancante = QStringLiteral("PERVOCI");
    return e;
  }
  // This amount is the divisor of the power law below, so zero has to be stopped here. The caller
  // gets a message to show rather than a missing table.
  if (r->importo[1] == 0) {
    e.errore = kImpossibileCalcolare;
    return e;
  }
  struct Coeff {
    const char* voce;
    double parere, normale;
  };
  // Rows are matched by their exact description, so a change of wording in the table data must be
  // repeated here. A coefficient of 0, or no match at all, gives a percentage of 0.
  static const Coeff tabella[] = {{"Costruzioni rurali, civili, industriali", 0.726, 1.8432},
                                  {"Impianti industriali completi", 1.7141, 3.4622},
                                  {"Impianti generali", 2.0012, 0},
                                  {"Servizi interni", 0, 4.6137},
                                  {"Impianti elettrici", 1.4243, 3.0441},
                                  {"Macchine apparecchi e loro parti", 1.4243, 2.0666},
                                  {"Materie prodotti tessili, macchine impianti tessili", 3.2097, 7.9013}};
  const QString& tipo = in.descrizione[2];
  const bool parere = tipo == QLatin1String("Parere estimativo");
  const bool normale = tipo == QLatin1String("Perizia estimativa normale") || tipo == QLatin1String("Perizia normale");
  double a = 0;
  if (parere || normale) {
    for (const Coeff& c : tabella)
      if (r->descrizione == QLatin1String(c.voce)) a = parere ? c.parere : c.normale;
  } else {
    // Outside simple opinions and normal appraisals the category does not count: the kind of
    // appraisal alone sets the coefficient.
    a = tipo == QLatin1String("Perizia estimativa particolareggiata") ? 3.042 : 7.9013;
  }
  const double importo = in.importo[1];
  const double p = importo > 0 ? shared::Arrotonda(4, FormulaPotenzaPeriti(a, importo, r->importo[1], -r->percaum)) : 0;
  double f = importo * p / 100;
  QString testo = NPeriti(p) + QStringLiteral("% di ") + MPeriti(importo) + kCrLf;
  // The extra amount is added before the increases, so the claims increase and the urgency apply
  // to it as well.
  if (in.logic[2]) f += in.num[1];
  const double s = in.logic[1] ? in.num[2] : 0, u = urgenza(in);
  f = ApplicaAumenti(f, {s, u}, in.totIncr);
  testo += ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per stima di danni causati da sinistri: "), s}, {kUrgenza, u}});
  return esito(f, testo, tipo);
}

// Item 33: the zone of 3.H, the operations, roads and canals, profiles.
EsitoPeriti rilieviTerreni(const InputPeriti& in, const TabelleScaglioni& t) {
  const QString& terreno = in.descrizione[2];
  const int riga = terreno == QStringLiteral("Terreno di normale percorribilità")                   ? 0
                   : terreno == QStringLiteral("Terreno accidentato o difficoltosa percorribilità") ? 1
                                                                                                   : 2;
  const int colonna = in.conduzione == QLatin1String("Pianura") ? 1 : in.conduzione == QLatin1String("Collina") ? 2 : 3;
  // Terrain and zone form a 3 by 3 grid numbered row by row: difficult terrain in the hills is 1 x
  // 3 + 2 = 5, so "3.H05.". Unrecognised texts fall in the last row or column.
  const QString c = QStringLiteral("3.H0%1.").arg(riga * 3 + colonna);
  const double a = in.importo[1];
  // Decimals are cut, not rounded: 4.9 is read as 4.
  const int k = int(std::trunc(in.num[1]));
  double f = 0;
  if (in.logic[1]) f += a * t.imp1(c + QStringLiteral("01.00"));
  if (in.logic[2]) {
    double r2 = 0;
    // The table has rates for 2, 5 and 10 only, and these are read directly. Values in between are
    // interpolated: with 10 at 2 and 16 at 5, a value of 4 gives 14.
    if (k == 2 || k == 5 || k == 10) {
      r2 = t.imp1(c + (k == 2 ? QStringLiteral("02.01") : k == 5 ? QStringLiteral("02.02") : QStringLiteral("02.03")));
    } else if (k > 2 && k < 5) {
      r2 = shared::InterpolazioneLineare(k, 2, 5, t.imp1(c + QStringLiteral("02.01")), t.imp1(c + QStringLiteral("02.02")));
    } else {
      r2 = shared::InterpolazioneLineare(k, 5, 10, t.imp1(c + QStringLiteral("02.02")), t.imp1(c + QStringLiteral("02.03")));
    }
    f += a * r2;
  }
  if (in.logic[3]) f += a * t.imp1(c + QStringLiteral("03.00"));
  const double x = in.logic[4] ? in.perc[1] : 0, u = urgenza(in);
  // The 25 % covers the operations summed so far. The profiles are added on the next line to stay
  // out of it, though the percentage increases further down do reach them.
  if (in.logic[6]) f += f * 0.25;
  if (in.logic[5]) f += in.num[3] * in.num[2];
  f = ApplicaAumenti(f, {x, u}, in.totIncr);
  return esito(f, ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per disegni in scala più grande"), x}, {kUrgenza, u}}),
               terreno);
}

// Item 35: 6.6 % of the yearly rent.
EsitoPeriti inventari(const InputPeriti& in) {
  const double f = in.importo[1] / 100 * 6.6;
  const double x = in.logic[1] ? 30 : 0, u = urgenza(in);
  return esito(ApplicaAumenti(f, {x, u}, in.totIncr),
               kOnorario + MPeriti(f) + kCrLf +
                   ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per impostazione ex-novo: "), x}, {kUrgenza, u}}));
}

// Item 36: a rate per hectare by kind of survey.
EsitoPeriti piccoliCentri(const InputPeriti& in) {
  // Any description other than the small urban centres takes the higher rate. The profiles added
  // below are subject to the increases too.
  double f = in.importo[1] * (in.descrizione[2] == QLatin1String("Piccoli centri urbani") ? 103.6854 : 155.0781);
  const double x = in.logic[4] ? in.perc[1] : 0, u = urgenza(in);
  if (in.logic[5]) f += in.num[3] * in.num[2];
  f = ApplicaAumenti(f, {x, u}, in.totIncr);
  return esito(f, ElencoMaggiorazioniPeriti({{QStringLiteral("Aumento per disegni in scala più grande"), x}, {kUrgenza, u}}),
               in.descrizione[2]);
}

}  // namespace

bool VoceCalcolataPeriti(int v) {
  // This list is the gate to the dispatcher: an item left out returns there with calcolato false
  // before its branch is reached, so a new formula needs its number here as well.
  return v == 1 || v == 3 || (v >= 9 && v <= 25) || (v >= 29 && v <= 37) || (v >= 42 && v <= 45) || (v >= 47 && v <= 65) ||
         v == 68 || (v >= 70 && v <= 94) || (v >= 96 && v <= 99) || (v >= 101 && v <= 103) || (v >= 106 && v <= 127) ||
         v == 129;
}

EsitoPeriti CalcolaTariffaPeriti(const InputPeriti& in, const TabelleScaglioni& t) {
  // The notes of missing figures stay in the table between calls, even though it is passed as
  // const. Without this reset a gap found for one item would be reported for the next.
  t.azzeraMancanti();
  const int v = in.voce;
  EsitoPeriti e;
  if (!VoceCalcolataPeriti(v)) return e;
  if (v == 1)
    e = vacazioni(in);
  else if (v == 3)
    e = contabilita(in, t);
  else if (v >= 9 && v <= 15)
    e = esecuzione(in, t);
  else if (v == 16)
    e = rilieviEdilizi(in, t);
  else if (v == 17)
    e = areeFabbricabili(in, t);
  else if (v == 18)
    e = percentualeStima(in, t);
  else if (v == 19)
    e = prospezione(in, t, QStringLiteral("3.I00.01."), 50, 194.42, true);
  else if (v == 20)
    e = stimaNavi(in, t);
  else if (v == 21)
    e = collaudi(in);
  else if (v == 22 || v == 23)
    e = digitato(in);
  else if (v == 24)
    e = prospezione(in, t, QStringLiteral("3.N00.01."), 1000, 405.06, false);
  else if (v == 25)
    e = perizieEstimative(in);
  else if (v == 33)
    e = rilieviTerreni(in, t);
  else if (v == 35)
    e = inventari(in);
  else if (v == 36)
    e = piccoliCentri(in);
  else
    e = CalcolaVocePeriti(in, t);
  // A missing table named by the calculation itself takes precedence; the note left by the
  // look-ups is used only when there is none.
  if (e.mancante.isEmpty()) e.mancante = t.mancante();
  // Set even when mancante or errore is filled, so calcolato only says that the item has a
  // formula. Callers must check both strings before using totale, which may be a partial sum.
  e.calcolato = true;
  return e;
}

}  // namespace tariffs
