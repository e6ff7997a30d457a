/*
 * Loads the guideline's tables into memory and prices quantities and amounts over them, bracket by
 * bracket or through a single coefficient. The bracket calculators append their explanatory lines
 * to the caller's text while they sum, so text and amount come from the same walk. Limits and
 * values are separate rows joined by code: the two digits that end a limit's code are appended to
 * a column prefix to find its value. Look-ups that fail are noted on the shared TabelleScaglioni
 * object even though it is passed const, so a returned 0 has to be read together with mancante().
 */
#include "tariffs/ScaglioniVQT.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloMerloni.h"
#include "tariffs/ScaleCampi.h"

#include <algorithm>
#include <cmath>

namespace tariffs::vqt {

// Loads in sequence and stops at the first query that fails, leaving the tables read before it
// filled and the later ones as they were. After false the object is a mix and should not be priced
// from.
bool TabelleVQT::carica(db::Session& sistema, QString* errore) {
  if (!geo.carica(sistema, QStringLiteral("VQT_GEO"), errore)) return false;
  if (!giud.carica(sistema, errore, QStringLiteral("VQT_GIUDTABELLE"))) return false;
  // The public-works copy has coefficients only: no bracket limits.
  merloni = TabelleScaglioni(QStringLiteral("1"));
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT CODICE, IMP1, PERC FROM VQT_MERLONITABELLE"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) merloni.aggiungiAliquota(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble());
  vociGiud.clear();
  db::Query g(&sistema);
  g.setSql(QStringLiteral("SELECT IDTARIFFARIO, CODTAB, IMPORTO1, IMPORTO2, PERCAUM1 FROM VQT_GIUDVOCI ORDER BY IDTARIFFARIO, ORDINE DESC"));
  if (!g.open(errore)) return false;
  // insert replaces the value of a key already there, so with ORDINE descending the row with the
  // lowest ORDINE is the one that stays for an item.
  for (; !g.eof(); g.next())
    vociGiud.insert(g.value(0).toInt(), {g.value(1).toString(), g.value(2).toDouble(), g.value(3).toDouble(), g.value(4).toDouble()});
  vociMerloni.clear();
  db::Query v(&sistema);
  v.setSql(QStringLiteral("SELECT IDTARIFFARIO, DESCRIZIONE, CODTAB FROM VQT_MERLONIVOCI ORDER BY IDTARIFFARIO, ORDINE, IDUNICO"));
  if (!v.open(errore)) return false;
  for (; !v.eof(); v.next()) vociMerloni[v.value(0).toInt()].append({v.value(1).toString(), v.value(2).toString()});
  return true;
}

QString Q(double x) { return shared::FormattaNumero(2, true, x); }
QString M(double x) { return shared::FormattaNumero(2, false, x); }

namespace {

// The rows of one measure table, in code order: those whose code starts with `prefisso`.
QVector<Misura> righeTabella(const TabelleScaglioni& t, const QString& prefisso) {
  const auto& m = t.misure();
  // The binary search needs misure() in code order, which aggiungiMisura keeps. Rows sharing a
  // prefix are then contiguous, so the copy can stop at the first code that does not start with
  // it.
  auto i = std::lower_bound(m.cbegin(), m.cend(), prefisso, [](const Misura& r, const QString& c) { return r.codice < c; });
  QVector<Misura> r;
  for (; i != m.cend() && i->codice.startsWith(prefisso); ++i) r.append(*i);
  return r;
}

// Where a bracket stands in the walk, which picks its wording. The two Piena forms are brackets
// filled to their limit with more to follow; the other three are the bracket where the walk ends:
// Unica when it is the first, Oltre when it is the table's last row, Intermedia otherwise.
enum class Forma { PienaPrima, PienaSuccessiva, Unica, Oltre, Intermedia };

// The opening of a bracket's line; the rest (unit value and amount) is `coda`.
QString aperturaRiga(int tipo, Forma f, int i, double P, double N, double x, const QString& u, bool ditte) {
  // P is the limit below the bracket, N its own limit and x the quantity that falls inside it. In
  // layout 2, with limits 100, 300 and 500 and a quantity of 250, the first line reads "Superficie
  // fino a mq 100: mq. 100" and the second "Da mq 101 a mq 300: mq. 150".
  switch (tipo) {
    case 1:
      return QStringLiteral(" € ") + M(x);
    case 2:
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("Superficie fino a mq ") + Q(x) + QStringLiteral(": mq. ") + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Oltre mq. ") + Q(P) + QStringLiteral(": mq. ") + Q(x);
      return QStringLiteral("Da mq ") + Q(P + 1) + QStringLiteral(" a mq ") + Q(N) + QStringLiteral(": mq. ") + Q(x);
    case 3: {
      const QString n = QString::number(i);
      if (f == Forma::PienaPrima || f == Forma::Unica)
        return n + QStringLiteral(" - Per pratiche fino a ") + Q(N) + QStringLiteral(" particelle: n° ") + Q(x);
      if (f == Forma::Oltre)
        return n + QStringLiteral(" - Per pratiche con più di ") + Q(P) + QStringLiteral(" particelle oltre le prime ") + Q(P) +
               QStringLiteral(": n° ") + Q(x);
      return n + QStringLiteral(" - Per pratiche fino a ") + Q(N) + QStringLiteral(" particelle oltre le prime ") + Q(P) +
             QStringLiteral(": n° ") + Q(x);
    }
    case 4:
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("Fino a ") + Q(x) + QStringLiteral(" punti battuti: n° ") + Q(x);
      if (f == Forma::PienaSuccessiva)
        return QStringLiteral("Oltre i primi ") + Q(P + 1) + QStringLiteral(" punti, fino a ") + Q(N) + QStringLiteral(" punti battuti: n° ") + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Oltre i ") + Q(P) + QStringLiteral(": n° ") + Q(x);
      return QStringLiteral("Oltre ai primi ") + Q(P + 1) + QStringLiteral(" punti, fino a ") + Q(N) + QStringLiteral(" punti battuti: n° ") + Q(x);
    case 5:
      // Tested before the form, so the second bracket names a single unit whether it is full or
      // the last one reached: x = 1 gives "Per la 2°".
      if (i == 2) return QStringLiteral("Per la ") + Q(x + 1) + QStringLiteral("° unità immobiliare: n° ") + Q(x);
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("Per la ") + Q(x) + QStringLiteral("° unità immobiliare: n° ") + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Dalla ") + Q(P + 1) + QStringLiteral("° unità immobiliare ed oltre: n° ") + Q(x);
      return QStringLiteral("Dalla ") + Q(P + 1) + QStringLiteral("° alla ") + Q(N) + QStringLiteral("° unità immobiliare: n° ") + Q(x);
    case 6:
      if (f == Forma::PienaPrima || f == Forma::Unica)
        return QStringLiteral("Con superficie da mq ") + Q(P) + QStringLiteral(" a mq ") + Q(N) + QStringLiteral(": mq. ") + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Con superficie oltre mq. ") + Q(P) + QStringLiteral(": mq. ") + Q(x);
      return QStringLiteral("Con superficie da mq ") + Q(P + 1) + QStringLiteral(" a mq ") + Q(N) + QStringLiteral(": mq. ") + Q(x);
    case 7:
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("Fino a ") + Q(x) + QStringLiteral(" formati: n° ") + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Oltre ") + Q(P) + QStringLiteral(" formati: n° ") + Q(x);
      return QStringLiteral("Da ") + Q(P + 1) + QStringLiteral(" a ") + Q(N) + QStringLiteral(" formati: n° ") + Q(x);
    case 8:
      if (f == Forma::PienaPrima || f == Forma::Unica)
        return QStringLiteral("Fino a ") + u + QLatin1Char(' ') + Q(x) + QStringLiteral(": ") + u + QLatin1Char(' ') + Q(x);
      if (f == Forma::Oltre) return QStringLiteral("Oltre ") + u + QLatin1Char(' ') + Q(P) + QStringLiteral(": ") + u + QLatin1Char(' ') + Q(x);
      return QStringLiteral("Oltre e fino a ") + u + QLatin1Char(' ') + Q(N) + QStringLiteral(": ") + u + QLatin1Char(' ') + Q(x);
    case 9:
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("fino a € ") + M(x) + QStringLiteral(": € ") + M(x);
      if (f == Forma::Oltre) return QStringLiteral("oltre € ") + M(P) + QStringLiteral(": € ") + M(x);
      return QStringLiteral("oltre e fino a € ") + M(N) + QStringLiteral(": € ") + M(x);
    case 10:
      if (f == Forma::PienaPrima || f == Forma::Unica) return QStringLiteral("Dalla prima alla ") + Q(x) + QStringLiteral("° unità immobiliare, importo fisso: ");
      if (f == Forma::Oltre)
        return QStringLiteral("Oltre la ") + Q(P) + QStringLiteral("° unità immobiliare, per ciascuna unità aggiuntiva: n° ") + Q(x);
      if (f == Forma::PienaSuccessiva)
        return QStringLiteral("Dalla ") + Q(P + 1) + QStringLiteral("° alla ") + Q(N) +
               QStringLiteral("° unità immobiliare, per ciascuna unità aggiuntiva: n° ") + Q(x);
      return QStringLiteral("Dalla ") + Q(P + 1) + QStringLiteral("° alla ") + Q(N) +
             QStringLiteral("° unità immobiliare, , per ciascuna unità aggiuntiva: n° ") + Q(x);
    case 11:
      if (f == Forma::PienaPrima || f == Forma::Unica) {
        const QString a = QStringLiteral("Fino a ") + Q(x) + QLatin1Char(' ') + u + QStringLiteral(": n° ") + Q(x);
        return ditte ? a + QStringLiteral(" = € ") : a;
      }
      if (f == Forma::Oltre) return QStringLiteral("Oltre le prime ") + Q(P) + QStringLiteral(": n° ") + Q(x);
      return QStringLiteral("Da ") + Q(P + 1) + QStringLiteral(" a ") + Q(N) + QLatin1Char(' ') + u + QStringLiteral(", oltre le prime ") +
             Q(P) + QStringLiteral(": n° ") + Q(x);
    default:
      return {};
  }
}

QString rigaScaglione(int tipo, Forma f, int i, double P, double N, double x, double U, double A, const QString& u) {
  // The unit word doubles as a switch: in layout 11, "ditte" makes the first bracket a fixed
  // price, and CalcolaScaglioni tests the same word when it computes the amount. Changing the word
  // in one place would make the text and the total disagree.
  const bool ditte = u == QLatin1String("ditte");
  const QString testa = aperturaRiga(tipo, f, i, P, N, x, u, ditte);
  // The first bracket of layouts 10 and 11 ("ditte") costs its unit value once.
  if (tipo == 10 && (f == Forma::PienaPrima || f == Forma::Unica))
    return testa + (f == Forma::Unica ? QStringLiteral(" € ") : QStringLiteral("€ ")) + M(U) + kAcapo;
  if (tipo == 11 && ditte && (f == Forma::PienaPrima || f == Forma::Unica)) return testa + M(U) + kAcapo;
  // Layouts 1 and 9 apply U as a percentage of an amount, the others as a price in euros per unit.
  // This split must match the one in CalcolaScaglioni, which takes U from PERC or from IMP1.
  if (tipo == 1 || tipo == 9) return testa + QStringLiteral(" x ") + Q(U) + QStringLiteral("% = € ") + M(A) + kAcapo;
  if (tipo == 3) return testa + QStringLiteral(" x € ") + M(U) + QStringLiteral(" = € ") + M(A) + kAcapo;
  return testa + QStringLiteral(" x  € ") + M(U) + QStringLiteral(" = € ") + M(A) + kAcapo;
}

}  // namespace

// The bounds are inclusive: with limits 10 and 50, a value of 10 gives one bracket and 10.5 gives
// two. Both outputs are reset first, so a table without rows leaves 0 and an empty code.
void ContaScaglioni(const TabelleScaglioni& t, const QString& tabella, int* scaglioni, QString* riga, double valore) {
  *scaglioni = 0;
  riga->clear();
  const QVector<Misura> r = righeTabella(t, t.tariffa() + QLatin1Char('.') + tabella + QLatin1Char('.'));
  for (const Misura& m : r) {
    ++*scaglioni;
    if (m.numero >= valore) {
      *riga = m.codice.mid(6);
      return;
    }
  }
  if (!r.isEmpty()) *riga = r.last().codice.mid(6);
}

double CalcolaScaglioni(const TabelleScaglioni& t, const QString& prefissoTabella, const QString& codiceMisura,
                        double quantita, int scaglioni, int tipo, QString* testo) {
  // The fifth character is the last one of the three-character table code, "A" in "1.D2A.". It
  // settles the unit only for layouts 8 and 11; elsewhere u stays empty.
  const QChar quinto = codiceMisura.size() > 4 ? codiceMisura.at(4) : QChar();
  QString u;
  if (tipo == 8) u = quinto == QLatin1Char('0') ? QStringLiteral("mc.") : QStringLiteral("kWh");
  if (tipo == 11) u = quinto == QLatin1Char('1') ? QStringLiteral("particelle") : QStringLiteral("ditte");
  const QVector<Misura> righe = righeTabella(t, codiceMisura);
  const bool r2d = codiceMisura == QLatin1String("1.R2D.");
  double totale = 0;
  // These two tables start counting above zero, so the width of their first bracket is its limit
  // less 120 or 1000, not the whole limit.
  double P = r2d ? 120 : codiceMisura == QLatin1String("1.R2E.") ? 1000 : 0;
  // A quantity to price needs the table's limits, and each bracket it reaches its value.
  if (quantita > 0 && righe.isEmpty()) t.segnaMancante(codiceMisura);
  // Brackets before number `scaglioni` are charged at full width and that one takes whatever is
  // left. With limits 10 and 50, unit values 5 and 3, a quantity of 30 and scaglioni = 2, the
  // total is 10 × 5 + 20 × 3 = 110. The count is not checked against the quantity, so it has to
  // come from the same table and value.
  for (int i = 1; i <= scaglioni && i <= righe.size(); ++i) {
    const Misura& m = righe.at(i - 1);
    const double N = m.numero;
    const auto valore = t.facoltativa(prefissoTabella + m.codice.mid(6, 3));
    // An absent value row matters only if the bracket has something to charge: its width when it
    // is passed, the remaining quantity when it is the last. Otherwise the gap is not noted.
    if (!valore && (i < scaglioni ? N - P : quantita) > 0) t.segnaMancante(prefissoTabella);
    const double U = valore ? (tipo == 1 || tipo == 9 ? valore->perc : valore->imp1) : 0;
    auto importo = [&](double x) {
      if (tipo == 1 || tipo == 9) return x * U / 100;
      // The first bracket is a flat fee here: a unit value of 50 costs 50 whatever the quantity,
      // and the later brackets return to price times quantity.
      if ((tipo == 10 || (tipo == 11 && u == QLatin1String("ditte"))) && i == 1) return U;
      return x * U;
    };
    if (i < scaglioni) {
      const double W = N - P;
      if (valore) {
        const double A = importo(W);
        // A bracket with no width or no value gets no line, so the printed lines can be fewer than
        // the brackets walked.
        if (W > 0 && U > 0)
          *testo += rigaScaglione(tipo, i == 1 ? Forma::PienaPrima : Forma::PienaSuccessiva, i, P, N, W, U, A, u);
        totale += A;
      }
      // Done even when the value row is absent: the bracket charges nothing but still uses up its
      // width, so the later brackets keep their own share of the quantity.
      quantita -= W;
      P = N;
      continue;
    }
    double q = quantita;
    // The brackets already passed took only their widths off the quantity, so the starting
    // threshold is still in it and comes off here, once. In "1.R2D." with a first limit of 200 and
    // a quantity of 300, the first bracket takes 80, 220 remain, and less 120 the second is
    // charged for 100.
    if (tipo == 6) q = i == 1 ? quantita - P : quantita - (r2d ? 120 : 1000);
    if (valore) {
      const double A = importo(q);
      const Forma f = i == 1 ? Forma::Unica : scaglioni == righe.size() ? Forma::Oltre : Forma::Intermedia;
      if (q > 0 && U > 0) *testo += rigaScaglione(tipo, f, i, P, N, q, U, A, u);
      totale += A;
    }
  }
  return totale;
}

Scaglione CercaRigaTabella(const TabelleScaglioni& t, const QString& tabella, double valore) {
  return CercaScaglione(t, tabella, valore);
}

// The limit comes before the value here, while the function of the same name in the enclosing
// namespace takes the value first. All the types match, so swapped arguments would compile and
// invert the ratio.
double EstrapolaAliquota(const TabelleScaglioni& t, const QString& codice, double limiteSuperiore, double valore) {
  const auto r = t.aliquota(codice);
  if (!r) return 0;
  // The first nine characters are the column, "1.F30.03.", and its row "00" holds the exponent.
  // Without that row the power is 0 and the ratio becomes 1, so the percentage stays as it is.
  // With an exponent of -0.5, a value four times the limit halves it.
  const double esponente = t.facoltativa(codice.left(9) + QStringLiteral("00")).value_or(Aliquota{}).perc;
  if (limiteSuperiore <= 0) return 0;
  return r->perc * std::pow(valore / limiteSuperiore, esponente);
}

double CoefficienteTabella(const TabelleScaglioni& t, const QString& chiave, double valore) {
  // A value of 0 prices nothing and needs no row.
  if (valore <= 0) return 0;
  const QString tabella = chiave.mid(2, 3);
  // A missing rate row counts as 0 here, but aliquota notes it, so the caller can tell it from a
  // real zero.
  auto perc = [&](const QString& riga) { return t.aliquota(chiave + riga).value_or(Aliquota{}).perc; };
  // Below the first limit the first row holds: a row "00" is the exponent, not a limit.
  const QVector<Misura> righe = righeTabella(t, t.tariffa() + QLatin1Char('.') + tabella + QLatin1Char('.'));
  if (righe.isEmpty()) {
    t.segnaMancante(chiave);
    return 0;
  }
  for (const Misura& m : righe) {
    // Only the first row that is not "00" is examined; the break ends the loop once the value is
    // known to have reached that limit.
    if (m.codice.mid(6, 2) == QLatin1String("00")) continue;
    if (valore < m.numero) return shared::Arrotonda(4, perc(m.codice.mid(6, 2)));
    break;
  }
  const Scaglione s = CercaRigaTabella(t, tabella, valore);
  if (s.numeri.isEmpty()) return 0;
  double c = 0;
  // Up to the upper limit the result is a row's own figure or, for a pair such as "02|03", one
  // interpolated between the two. A value above it means the table is exhausted, and the last row
  // is extrapolated.
  if (s.superiore >= valore) {
    if (!s.numeri.contains(QLatin1Char('|')))
      c = perc(s.numeri);
    else
      c = InterpolaScaglione(valore, s.inferiore, s.superiore, perc(s.numeri.section(QLatin1Char('|'), 0, 0)),
                             perc(s.numeri.section(QLatin1Char('|'), 1, 1)));
  } else {
    // The vqt:: qualifier is required: argument-dependent lookup also finds the function in
    // tariffs through TabelleScaglioni, and with identical parameter types an unqualified call
    // would be ambiguous.
    c = vqt::EstrapolaAliquota(t, QString(chiave + s.numeri), s.superiore, valore);
  }
  return shared::Arrotonda(4, c);
}

double AliquotaPrestazioneParziale(const TabelleScaglioni& t, const Record& temporaneo, const QString& prefisso,
                                   const QString& fase) {
  const auto r = t.aliquota(prefisso + fase);
  if (!r) return 0;
  double p = r->perc;
  static const QHash<QString, QString> aggiornamenti{{QStringLiteral("03"), QStringLiteral("LOGIC8")},
                                                     {QStringLiteral("04"), QStringLiteral("LOGIC9")},
                                                     {QStringLiteral("05"), QStringLiteral("LOGIC10")},
                                                     {QStringLiteral("06"), QStringLiteral("LOGIC11")}};
  // Stages outside "03" to "06" get an empty name and so skip the update factor.
  const QString casella = aggiornamenti.value(fase);
  if (!casella.isEmpty() && temporaneo.value(casella).toBool()) {
    const auto f = t.facoltativa(t.tariffa() + QStringLiteral(".I20.14.") + fase);
    // A factor row that is absent or 0 leaves the share unchanged rather than wiping it out. A
    // share of 10 with a factor of 0.5 becomes 5.
    if (f && f->perc != 0) p *= f->perc;
  }
  return p;
}

double CalcolaAliquoteProgressive(const TabelleScaglioni& t, const QString& prefisso, QString* testo, double importo,
                                  double fattore) {
  const QVector<Misura> righe = righeTabella(t, prefisso.left(6));
  // The table must begin with row "01"; anything else, a leading row "00" included, counts as a
  // missing table and is noted when there is an amount to price.
  if (righe.isEmpty() || righe.first().codice != prefisso.left(6) + QStringLiteral("01")) {
    if (importo > 0) t.segnaMancante(prefisso);
    return 0;
  }
  double totale = 0, L = 0;
  for (int k = 0; k < righe.size(); ++k) {
    const double S = righe.at(k).numero;
    const QString numero = righe.at(k).codice.mid(6, 2);
    const auto valore = t.aliquota(prefisso + numero);
    // The walk ends at the first bracket without a rate and returns the sum so far, which is then
    // only partial; aliquota has noted the gap.
    if (!valore) return totale;
    const double p = valore->perc * fattore;
    // The lambda reads L by reference, so each line has to be written before L moves up to the
    // next limit.
    auto riga = [&](double a) -> QString {
      if (numero == QLatin1String("01")) return QStringLiteral("Fino a € ") + Q(S) + QStringLiteral(" = € ") + M(a) + kAcapo;
      if (numero == QLatin1String("05")) return QStringLiteral("Sul di più oltre € ") + Q(L) + QStringLiteral(" = € ") + M(a) + kAcapo;
      return QStringLiteral("Sul di più fino a € ") + Q(S) + QStringLiteral(" = € ") + M(a) + kAcapo;
    };
    // With limits 1000 and 5000 at 10% and 5% and a factor of 1, an amount of 3000 gives 100 on
    // the first 1000 and 100 on the next 2000, 200 in all. An amount of 6000 gives 100 + 200, then
    // 50 on the 1000 beyond the last limit.
    if (importo <= S) {
      const double a = (importo - L) * p / 100;
      *testo += riga(a);
      return totale + a;
    }
    const double a = (S - L) * p / 100;
    *testo += riga(a);
    totale += a;
    if (k + 1 == righe.size()) {
      // Beyond the table's last limit, the excess at the last bracket's percentage.
      const double oltre = (importo - S) * p / 100;
      *testo += QStringLiteral("Sul di più oltre € ") + Q(S) + QStringLiteral(" = € ") + M(oltre) + kAcapo;
      return totale + oltre;
    }
    L = S;
  }
  return totale;
}

TotaliGiudiziari CalcolaScaglioniGiudiziari(const TabelleGiud& t, const QString& codTab, QString* testo, double importo,
                                            int livello) {
  double sommaMinimi = 0, sommaMassimi = 0;
  // The callback runs once for each bracket reached, before the shared walk rounds its sums, so it
  // can write the line and keep unrounded totals of its own.
  const MinMax m = CalcolaScaglioniMinMax(t, codTab, importo, [&](int i, const ScaglioneGiud& s, double parte) {
    *testo += i == 0 ? QString(QStringLiteral("fino a euro ") + M(s.superiore) + QStringLiteral(": "))
                     : QString(QStringLiteral("da euro ") + M(s.inferiore) + QStringLiteral(" e fino a euro ") + M(s.superiore) +
                               QStringLiteral(": "));
    const double minimo = parte * s.percMinimo / 100, massimo = parte * s.percMassimo / 100;
    sommaMinimi += minimo;
    sommaMassimi += massimo;
    // The level changes only the percentage and amount shown in the text; the three totals are
    // returned whatever it is. A level other than 2 or 3 shows the minimum.
    double perc = s.percMinimo, mostrato = minimo;
    if (livello == 2) {
      perc = (s.percMinimo + s.percMassimo) / 2;
      mostrato = (minimo + massimo) / 2;
    } else if (livello == 3) {
      perc = s.percMassimo;
      mostrato = massimo;
    }
    *testo += QStringLiteral(" € ") + M(parte) + QStringLiteral(" x ") + shared::FormattaNumero(4, false, perc) +
              QStringLiteral("% = € ") + M(mostrato) + kAcapo;
  });
  // The average of the two totals as summed, not of the rounded ones.
  const int decimali = DecimaliCampo(QStringLiteral("GIUDTABELLE.IMPORTO1")).value_or(2);
  // With sums of 1.001 and 1.006 and two decimals, the average is 1.0035 and rounds to 1.00;
  // averaging the rounded 1.00 and 1.01 would give 1.005 and end at 1.01. The values follow the
  // field order of TotaliGiudiziari, maximum first.
  return {m.massimo, shared::Arrotonda(decimali, (sommaMassimi + sommaMinimi) / 2), m.minimo};
}

double PercentualeFormulaLavoriPubblici(const TabelleScaglioni& merloni, const QString& codice, double importo) {
  return PercentualeOnorario(merloni, codice, importo);
}

}  // namespace tariffs::vqt
