/*
 * Works out the fee of one tariff entry, chosen by its number, together with the text that
 * explains it. CalcolaTariffaGeom finds a base amount from entered rates or from the bracket
 * tables, then applies the increases, while a Calcolo object collects the rows of text. Small
 * helpers turn the words chosen in the input into pieces of the table keys, so those words and the
 * helpers must stay in step. The tables object also keeps the mark of missing rates: it is cleared
 * before the first lookup and read after the last one.
 */
#include "tariffs/CalcoloGeom.h"

#include "shared/dati/Numeri.h"

#include <array>
#include <cmath>
#include <utility>

namespace tariffs {

namespace {

const QString kFine = QStringLiteral("\n");

// Six decimals whatever the entry, for quantities and percentages; amounts usually go through
// importo, which follows decimaliImporto.
QString semplice(double x) { return shared::FormattaNumero(6, true, x); }

// The calculation text and the increases of one family.
class Calcolo {
 public:
  // Reads the two common increases once, for the cases to use as u and c. The slot numbers depend
  // on the entry, and slot 0 means it has no such flag: for entry 3, with slots 2 and 0, c stays
  // zero even if perc1 is filled. The input is kept by reference and must outlive this object.
  explicit Calcolo(const InputGeom& in) : in_(in) {
    const FlagAumenti f = FlagUrgenzaContraddittorio(in.voce);
    u = f.urgenza && in.logic[f.urgenza] ? in.perc2 : 0;
    c = f.contraddittorio && in.logic[f.contraddittorio] ? in.perc1 : 0;
  }
  QString importo(double x) const { return shared::FormattaNumero(in_.decimaliImporto, true, x); }
  QString importoPieno(double x) const { return shared::FormattaNumero(in_.decimaliImporto, false, x); }
  void riga(const QString& r) { testo += r + kFine; }
  // The block of increases, labels in the given order.
  void blocco(std::initializer_list<std::pair<QString, double>> voci) {
    // Seven places, as many as entry 12 fills. The loop does not check the count, so a longer list
    // needs larger arrays first. Places not used keep an empty label and a zero percentage.
    std::array<QString, 7> etichette;
    std::array<double, 7> perc{};
    int i = 0;
    for (const auto& [e, p] : voci) {
      etichette[i] = e;
      perc[i++] = p;
    }
    testo += shared::ElencoMaggiorazioni(etichette, perc);
  }
  // Changes the amount but writes no text; the rows come from blocco. A percentage added to one
  // list has to be added to the other, or the text would no longer explain the total.
  void aumenti(double* totale, const QVector<double>& p) const { *totale = ApplicaAumenti(*totale, p, in_.totIncr); }
  double u = 0, c = 0;
  QString testo;

 private:
  const InputGeom& in_;
};

const QString kUrgenza = QStringLiteral("Aumento per urgenza: ");
const QString kContraddittorio = QStringLiteral("Aumento per contraddittorio: ");

// The parameter altro decides what an unknown choice means. With a null pointer it counts as
// mountain, ".03", as entry 9 wants; otherwise altro itself is returned, as entries 12 and 13
// want.
QString natura(const QString& conduzione, const char* altro) {
  if (conduzione == QLatin1String("Pianura")) return QStringLiteral(".01");
  if (conduzione == QLatin1String("Collina")) return QStringLiteral(".02");
  if (conduzione == QLatin1String("Montagna") || altro == nullptr) return QStringLiteral(".03");
  return QString::fromLatin1(altro);
}

// A building to be demolished takes column .01. whatever kind of estimate is chosen, so that test
// comes first. An unknown kind gives an empty piece.
QString colonnaStima(const InputGeom& in, bool demolire) {
  if (demolire) return QStringLiteral(".01.");
  if (in.descrizione2 == QLatin1String("Stima Analitica")) return QStringLiteral(".01.");
  if (in.descrizione2 == QLatin1String("Stima Sommaria")) return QStringLiteral(".02.");
  if (in.descrizione2 == QLatin1String("Giudizio di Stima")) return QStringLiteral(".03.");
  return {};
}

// Maps type (from 1) and item (from 0) to a column number, written with two digits. Type 2 with
// item 3 reads 8 and gives ".08.". A zero marks a pair without a column and gives an empty string,
// as do values outside the ranges, which are tested before the array is read.
QString colonnaCostruzioni(int tipo, int voce) {
  static const std::array<std::array<int, 15>, 3> colonne{{
      {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
      {6, 6, 7, 8, 9, 9, 10, 10, 10, 0, 0, 0, 0, 0, 0},
      {11, 12, 12, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  }};
  if (tipo < 1 || tipo > 3 || voce < 0 || voce >= 15) return {};
  const int c = colonne[tipo - 1][voce];
  return c ? QStringLiteral(".%1.").arg(c, 2, 10, QLatin1Char('0')) : QString();
}

// The columns come in pairs: the odd one for handovers with inventories, the next even one
// otherwise. An intensive hill holding starts from 5, so it gives ".05." or ".06.". Mountain and
// the group of vineyards and orchards do not depend on ammcur.
QString colonnaConsegne(const InputGeom& in) {
  const bool inventari = in.conduzione == QLatin1String("Consegne e Inventari");
  const bool intensiva = in.ammcur == QLatin1String("Intensiva");
  int c = 0;
  if (in.descrizione2 == QLatin1String("Pianura a coltura"))
    c = intensiva ? 1 : 3;
  else if (in.descrizione2 == QLatin1String("Collina a coltura"))
    c = intensiva ? 5 : 7;
  else if (in.descrizione2 == QLatin1String("Montagna"))
    c = 9;
  else if (in.descrizione2 == QLatin1String("Vigneti, frutteti, vivai, boschi ad alto fusto"))
    c = 11;
  if (c == 0) return {};
  return QStringLiteral(".%1.").arg(inventari ? c : c + 1, 2, 10, QLatin1Char('0'));
}

// Unlike the other column helpers, this one returns the table name too. For type 2 the kind of
// tenure is ignored; otherwise tenures 1 to 3 are used directly for administration and shifted by
// 3 for the rest, so "A mezzadria" gives L20.02. or L20.05.
QString colonnaAmministrazione(const InputGeom& in) {
  const bool amm = in.ammcur == QLatin1String("Amministrazione");
  if (in.tipo == 2) return amm ? QStringLiteral("L20.07.") : QStringLiteral("L20.08.");
  int c = 0;
  if (in.conduzione == QLatin1String("In conduzione diretta")) c = 1;
  if (in.conduzione == QLatin1String("A mezzadria")) c = 2;
  if (in.conduzione == QLatin1String("In affitto")) c = 3;
  if (c == 0) return {};
  return QStringLiteral("L20.%1.").arg(amm ? c : c + 3, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Gives the positions in in.logic of the urgency flag and of the joint-hearing flag, in that
// order, with 0 for none. They come after the flags an entry uses for its own options: entry 12
// reads logic[1] to logic[5] itself, so its pair is 6 and 7. An option added to an entry must not
// reuse these positions.
FlagAumenti FlagUrgenzaContraddittorio(int voce) {
  switch (voce) {
    case 3: case 7: case 18: case 28: case 29: return {2, 0};
    case 12: return {6, 7};
    case 14: case 15: case 16: case 19: case 23: case 24: case 25: return {3, 4};
    case 20: return {4, 5};
    case 21: return {0, 0};
    case 27: return {1, 2};
    case 1: case 8: case 9: case 10: case 11: case 13: case 17: case 22: case 26: return {2, 3};
    default: return {};
  }
}

// Turns the position of a phase in the input lists into its row code in table I20. The order is
// not numeric, so it must match that of fasiSpuntate and fasi. Position 2 gives "07", the works
// direction, which CalcolaTariffaGeom treats apart.
QString RigaFase(int i) {
  static const char* righe[] = {"08", "06", "07", "09", "05", "04", "02", "01", "03"};
  return i >= 0 && i < 9 ? QString::fromLatin1(righe[i]) : QString();
}

EsitoGeom CalcolaTariffaGeom(const InputGeom& in, const TabelleScaglioni& t) {
  EsitoGeom e;
  // The tables are passed as const but still carry the mark of missing rates. Clearing it here
  // keeps an earlier calculation from showing up in e.mancante.
  t.azzeraMancanti();
  Calcolo k(in);
  double tot = 0;
  // The common start of the table keys: the tariff code and a dot.
  const QString p = t.tariffa() + QLatin1Char('.');
  switch (in.voce) {
    case 1: {
      const double h = in.num[0], a = in.num[1];
      // Hours at an hourly rate the entry lacks.
      if ((h > 0 && in.a1 == 0) || (a > 0 && in.a2 == 0) || (in.tipo == 2 && std::trunc(in.num[2]) >= 1 && in.a3 == 0))
        t.segnaMancante({});
      // The rates come with the input, not from a table. A row of text is written just when both
      // hours and rate are positive, and up to one hour it uses the singular, so half an hour
      // reads "0.5 ora" in wording.
      tot = h * in.a1 + a * in.a2;
      if (h > 0 && in.a1 > 0) k.riga(semplice(h) + (h <= 1 ? QStringLiteral(" ora x ") : QStringLiteral(" ore x ")) + k.importoPieno(in.a1));
      if (a > 0 && in.a2 > 0)
        k.riga(semplice(a) + (a <= 1 ? QStringLiteral(" ora aiutante x ") : QStringLiteral(" ore aiutante x ")) +
               k.importoPieno(in.a2));
      k.aumenti(&tot, {in.p, k.u, k.c});
      k.blocco({{QStringLiteral("Aumento per condizioni disagevoli: "), in.p}, {kUrgenza, k.u}, {kContraddittorio, k.c}});
      if (in.tipo == 2) {
        // The parcels are not increased.
        const int n = int(std::trunc(in.num[2]));
        // The number of parcels is cut to a whole number, so 2.9 counts as 2.
        tot += n * in.a3;
        if (n >= 1 && in.a3 > 0)
          k.riga(semplice(n) + QStringLiteral(" nuove particelle risultanti x ") + k.importoPieno(in.a3) +
                 QStringLiteral(" cad."));
      }
      break;
    }
    case 8:
      // The fee is the amount entered, with no lookup. This is also the one case that sets
      // e.esente.
      tot = in.a1;
      k.riga(QStringLiteral("Onorario a discrezione: ") + k.importo(in.a1));
      e.esente = in.logic[1];
      k.aumenti(&tot, {k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      break;
    case 7: {
      k.riga(QStringLiteral("Tipo di prestazione: ") + in.ammcur);
      // The key is made of table 650, the column for the type and the bracket found for the
      // amount. If no such row exists the fee stays zero. An amount of 10000 at 2% with 10%
      // urgency gives 200, then 220.
      const QString riga = p + QStringLiteral("650") + (in.tipo == 1 ? QStringLiteral(".01") : QStringLiteral(".02")) +
                           QLatin1Char('.') + CercaScaglioneSuperiore(t, QStringLiteral("650"), in.a1);
      if (const auto r = t.aliquota(riga)) {
        tot = in.a1 * r->perc / 100;
        if (r->perc > 0 && in.a1 > 0) k.riga(semplice(r->perc) + QStringLiteral("% di ") + k.importo(in.a1));
      }
      // Multiplied directly instead of through aumenti, so in.totIncr has no influence here.
      tot *= 1 + k.u / 100;  // always applied
      k.blocco({{kUrgenza, k.u}});
      break;
    }
    case 28:
    case 29: {
      const QString colonna = colonnaAmministrazione(in);
      const QString riga = p + colonna + CercaScaglioneSuperiore(t, QStringLiteral("L20"), in.a1);
      if (const auto r = t.aliquota(riga)) {
        tot = in.a1 * r->perc / 100;
        if (r->perc > 0 && in.a1 > 0) k.riga(semplice(r->perc) + QStringLiteral("% di ") + k.importo(in.a1));
      }
      // This increase takes its percentage from perc1, which elsewhere serves the joint hearing.
      // The two do not clash, because entries 28 and 29 have slot 0 for that flag and k.c is zero.
      const double coloni = in.logic[1] ? in.perc1 : 0;
      // The two increases compound: a fee of 100 with 10% and 20% becomes 110, then 132.
      tot *= 1 + coloni / 100;
      tot *= 1 + k.u / 100;
      k.blocco({{QStringLiteral("Aumento per tenuta dei conti coloni: "), coloni}, {kUrgenza, k.u}});
      e.descrizione2 = in.conduzione;
      break;
    }
    case 9: {
      const double x = in.num[0], eq = in.num[1], rid = in.num[2];
      QString k1, k2, k3;
      int j = 1;
      // For type 2 the contour interval eq chooses among three tables: 2, 5 and 10 match one
      // exactly and set j to 1, 2 or 3, while other values leave j at 0 and are interpolated
      // further down. For other types the three keys are the same and j stays 1.
      if (in.tipo == 2) {
        k1 = p + QStringLiteral("A21");
        k2 = p + QStringLiteral("A22");
        k3 = p + QStringLiteral("A23");
        j = eq == 2 ? 1 : eq == 5 ? 2 : eq == 10 ? 3 : 0;
      } else {
        static const char* lettere[] = {"C", "C", "A", "", "B"};
        const QString l = in.nNum >= 0 && in.nNum < 5 ? QString::fromLatin1(lettere[in.nNum]) : QString();
        k1 = k2 = k3 = p + QStringLiteral("A2") + l;
      }
      QString terreno = QStringLiteral(".03");
      // Searched with contains, so the description may hold other words around the kind of land.
      // Anything not recognised falls to ".03".
      if (in.descrizione2.contains(QLatin1String("Terreni nudi")))
        terreno = QStringLiteral(".01");
      else if (in.descrizione2.contains(QLatin1String("Terreni paludosi")))
        terreno = QStringLiteral(".02");
      const QString coda = natura(in.conduzione, nullptr) + terreno;
      const double r[3] = {t.imp1(k1 + coda), t.imp1(k2 + coda), t.imp1(k3 + coda)};
      if (j != 0) {
        const double aliquota = r[j - 1];
        if (x > 0 && aliquota > 0) k.riga(semplice(x) + QStringLiteral(" ettari x ") + semplice(aliquota));
        tot = x * aliquota;
        // Values 0 and 1 of nNum share the letter C and so the same rates; this halving is what
        // sets 1 apart.
        if (in.nNum == 1) {
          tot *= 0.5;
          k.riga(QStringLiteral("Calcolo con mezzi meccanici: -50%"));
        }
      } else {
        // The interval 5 is the joint between the two stretches: 7 is placed between the rates for
        // 5 and 10, and 3 between those for 2 and 5.
        const double aliquota = eq >= 5 ? InterpolaScaglione(eq, 5, 10, r[1], r[2]) : InterpolaScaglione(eq, 2, 5, r[0], r[1]);
        if (aliquota > 0 && x > 0) k.riga(semplice(x) + QStringLiteral(" ettari x ") + k.importoPieno(aliquota));
        tot = x * aliquota;
      }
      // The percentage is the one entered; the 25 hectares in the text are not compared with x.
      // With 200 and a reduction of 10 the fee becomes 180.
      tot *= 1 - rid / 100;
      if (rid > 0) k.riga(QStringLiteral("Riduzione per oltre 25 ettari: ") + semplice(rid) + QStringLiteral("%"));
      static const char* scale[] = {"1:500", "1:1000", "1:2000", "1:5000"};
      // The position in the list gives the row of table A2S, so "1:1000" reads row 02. The
      // percentage carries its sign: -10 multiplies by 0.9 and is labelled as a reduction. This
      // comes before the common increases, which therefore work on the corrected amount.
      for (int s = 0; s < 4; ++s)
        if (in.ammcur == QLatin1String(scale[s])) {
          if (const auto a = t.aliquota(p + QStringLiteral("A2S.01.0%1").arg(s + 1))) {
            tot *= 1 + a->perc / 100;
            if (a->perc != 0)
              k.riga((a->perc > 0 ? QStringLiteral("Aumento per scala ") : QStringLiteral("Riduzione per scala ")) +
                     in.ammcur + QStringLiteral(" : ") + semplice(a->perc) + QStringLiteral("%"));
          }
        }
      k.aumenti(&tot, {k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 10: {
      // Stations are counted whole, so 3.7 becomes 3. The auxiliary ones matter for type 2 alone.
      const int q1 = int(std::trunc(in.num[0])), q2 = int(std::trunc(in.num[1]));
      if ((q1 > 0 && in.a1 == 0) || (in.tipo == 2 && q2 > 0 && in.a2 == 0)) t.segnaMancante({});  // stations at no rate
      tot = in.a1 * q1 + (in.tipo == 2 ? in.a2 * q2 : 0);
      if (q1 > 0 && in.a1 > 0)
        k.riga(semplice(q1) + (q1 == 1 ? QStringLiteral(" stazione a se stante ") : QStringLiteral(" stazioni a se stanti ")) +
               QStringLiteral(" x ") + semplice(in.a1));
      if (in.tipo == 2 && q2 > 0 && in.a2 > 0)
        k.riga(semplice(q2) +
               (q2 == 1 ? QStringLiteral(" stazione sussidiara a rilievi ") : QStringLiteral(" stazioni sussidiarie a rilievi ")) +
               QStringLiteral(" x ") + semplice(in.a2));
      k.aumenti(&tot, {k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      break;
    }
    case 11: {
      const int n = int(std::trunc(in.num[0])), w = int(std::trunc(in.num[1])), h = int(std::trunc(in.num[2]));
      if (in.a1 == 0 && in.a2 == 0) t.segnaMancante({});  // the entry's rates per section
      // The two entered rates serve twice: here as the values for widths of 10 and 50 metres, and
      // below as those for plain (1) and mountain (3), with hill in between.
      const double ps = InterpolaScaglione(w, 10, 50, in.a1, in.a2);
      k.riga(in.conduzione);
      if (h > 0) k.riga(QStringLiteral("Larghezza profili longitudinali in ettometri: ") + semplice(h));
      if (n > 0 && w > 0)
        k.riga(semplice(n) + QStringLiteral(" sezioni trasversali di larghezza ") + semplice(w) + QStringLiteral(" metri"));
      // No zone chosen counts as the plain.
      const double z = in.conduzione == QLatin1String("Collina") ? 2 : in.conduzione == QLatin1String("Montagna") ? 3 : 1;
      const double pp = InterpolaScaglione(z, 1, 3, in.a1, in.a2);
      // The longitudinal part grows with h and the cross-section part does not, and both are
      // repeated for every section. With rates 10 and 30, width 10, plain, h = 2 and n = 4, the
      // fee is (2 x 10 + 10) x 4 = 120. Without sections it is zero, whatever h is.
      tot = (h * pp + ps) * n;
      k.aumenti(&tot, {k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      break;
    }
    case 12: {
      const double x = in.num[0];
      const QString nat = natura(in.conduzione, "");
      // The closing dot is added just when there is a nature of land, so that the prefix never
      // ends in a stray one.
      const QString prefisso = p + QStringLiteral("B2A") + nat + (nat.isEmpty() ? QString() : QStringLiteral("."));
      k.riga(in.conduzione);
      const double aliquota = AliquotaScaglione(t, prefisso, x, CampoAliquota::Imp1, false);
      tot = aliquota * x;
      if (x > 0 && aliquota > 0) k.riga(semplice(x) + QStringLiteral(" ettari x ") + semplice(aliquota));
      const double o = in.logic[1] ? in.num[1] : 0, f = in.logic[2] ? in.num[2] : 0;
      // The next two flags work the other way round: the table's percentage applies when the flag
      // is off, because the missing work is what the reduction stands for. The one for graphic
      // indication below applies when its flag is on.
      const double s = in.logic[3] ? 0 : t.perc(p + QStringLiteral("B2B.01.04"));
      const double tt = in.logic[4] ? 0 : t.perc(p + QStringLiteral("B2B.01.05"));
      const double g = in.logic[5] ? t.perc(p + QStringLiteral("B2B.01.06")) : 0;
      k.aumenti(&tot, {o, f, s, tt, g, k.u, k.c});
      k.blocco({{kUrgenza, k.u},
                {kContraddittorio, k.c},
                {QStringLiteral("Aumento per terreno ostacolato: "), o},
                {QStringLiteral("Aumento per terreno frastagliato o mal praticabile: "), f},
                {QStringLiteral("Riduzione senza calcolo delle superfici: "), s},
                {QStringLiteral("Riduzine senza indicazione tipo di terreno: "), tt},
                {QStringLiteral("Aumento per indicazione grafica di piantamenti e colture: "), g}});
      break;
    }
    case 13: {
      QString codice = p + QStringLiteral("C2") + (in.nNum == 0 ? QStringLiteral("B") : in.nNum == 1 ? QStringLiteral("A") : QString());
      codice += natura(in.conduzione, "");
      static const char* scale[] = {"1:500", "1:1000", "1:2000"};
      // The position in the list gives the last piece of the key, ".01" to ".03". A scale not in
      // the list adds nothing to it.
      for (int s = 0; s < 3; ++s)
        if (in.ammcur == QLatin1String(scale[s])) codice += QStringLiteral(".0%1").arg(s + 1);
      const double aliquota = t.imp1(codice);
      k.riga(in.conduzione);
      k.riga(QStringLiteral("Scala utilizzata: ") + in.ammcur);
      const int n = int(std::trunc(in.num[0]));
      tot = aliquota * n;
      if (n > 0 && aliquota > 0) k.riga(semplice(n) + QStringLiteral(" ettari x ") + semplice(aliquota));
      // A fixed 25%, not read from the tables or the input.
      const double alt = in.logic[1] ? 25 : 0;
      k.aumenti(&tot, {alt, k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}, {QStringLiteral("Aumento per rilievo altimetrico: "), alt}});
      break;
    }
    case 14:
    case 15: {
      static const char* lettere[] = {"A", "B", "C", "D", "E"};
      QString codice = p + QStringLiteral("D2") + (in.nNum >= 0 && in.nNum < 5 ? QString::fromLatin1(lettere[in.nNum]) : QString());
      k.riga(QStringLiteral("Scala utilizzata: ") + in.ammcur);
      static const char* scale[] = {"1:50", "1:100", "1:200", "1:500"};
      for (int s = 0; s < 4; ++s)
        if (in.ammcur == QLatin1String(scale[s])) codice += QStringLiteral(".0%1.").arg(s + 1);
      const double x = in.num[0];
      // The table name is cut out of the key with mid(2, 3), which takes "D2A" out of "1.D2A.03.".
      // This holds as long as the tariff code is one character long. The bracket is searched with
      // whole square metres, but the fee is charged on the full x.
      const double aliquota = t.imp1(codice + CercaScaglioneSuperiore(t, codice.mid(2, 3), std::trunc(x)));
      tot = aliquota * x;
      if (x > 0 && aliquota > 0) k.riga(semplice(x) + QStringLiteral(" metri quadri x ") + semplice(aliquota));
      const bool lotti = in.tipo == 2;
      // The same percentage field serves both entries of this option; the type decides which flag
      // switches it on and which label it gets.
      const double i = (lotti ? in.logic[1] : in.logic[2]) ? in.num[1] : 0;
      k.aumenti(&tot, {i, k.u, k.c});
      k.blocco({{lotti ? QStringLiteral("Aumento per lottizzazione: ") : QStringLiteral("Aumento per area ad alto valore: "), i},
                {kUrgenza, k.u},
                {kContraddittorio, k.c}});
      break;
    }
    case 3: {
      const double x = in.num[0];
      k.riga(QStringLiteral("Tipo prestazione: ") + in.conduzione);
      // The crop type is shown for the two descriptions in which colonnaConsegne uses it to choose
      // the column.
      if (in.descrizione2 == QLatin1String("Pianura a coltura") || in.descrizione2 == QLatin1String("Collina a coltura"))
        k.riga(QStringLiteral("Tipo coltura: ") + in.ammcur);
      const double aliquota = AliquotaScaglione(t, p + QStringLiteral("E20") + colonnaConsegne(in), x, CampoAliquota::Imp1, false);
      tot = aliquota * x;
      if (x > 0 && aliquota > 0) k.riga(semplice(x) + QStringLiteral(" ettari x ") + semplice(aliquota));
      const double exNovo = in.logic[1] ? in.num[1] : 0;
      k.aumenti(&tot, {k.u, exNovo});
      k.blocco({{kUrgenza, k.u}, {QStringLiteral("Aumento per impostazione ex novo: "), exNovo}});
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 16:
    case 19:
    case 20: {
      const double x = in.importo[0];
      const bool divisione = in.voce == 20;
      // Entry 16 prices land on F30 and entry 19 buildings on G30; the division, entry 20, follows
      // the type. The demolition flag counts for entries 16 and 19 and for the division of
      // buildings, but not for the division of land.
      const bool fabbricati = divisione ? in.tipo == 2 : in.voce == 19;
      const QString prefisso = p + (fabbricati ? QStringLiteral("G30") : QStringLiteral("F30")) +
                               colonnaStima(in, in.logic[2] && (!divisione || fabbricati));
      const double aliquota = AliquotaScaglione(t, prefisso, x, CampoAliquota::Perc, true);
      tot = x * aliquota / 100;
      if (aliquota > 0 && x > 0) k.riga(semplice(aliquota) + QStringLiteral("% di ") + semplice(x));
      const QString fraz = QStringLiteral("Aumento per terreni frazionati o difficoltà di apprezzamento: ");
      if (!divisione) {
        const double i = in.logic[1] ? in.num[0] : 0;
        k.aumenti(&tot, {i, k.u, k.c});
        k.blocco({{fraz, i}, {kUrgenza, k.u}, {kContraddittorio, k.c}});
      } else {
        // In a division the increase for split land is applied before the share is taken: 1000
        // with 10% becomes 1100, and the 30% share is 330. For the other two entries it goes into
        // the common list instead.
        if (in.logic[1] && !fabbricati) {
          k.riga(fraz + semplice(in.num[0]) + QStringLiteral("%"));
          tot *= 1 + in.num[0] / 100;
        }
        if (in.logic[3]) {
          tot = tot * 40 / 100;
          k.riga(QStringLiteral("Onorario applicabile (stime e tipi eseguiti da altro perito): 40%"));
        } else {
          tot = tot * 30 / 100;
          k.riga(QStringLiteral("Onorario applicabile: 30%"));
        }
        k.aumenti(&tot, {k.u, k.c});
        k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      }
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 17:
    case 18:
    case 22: {
      const double x = in.importo[0];
      const bool affitti = in.voce == 22;
      const bool rustico = in.descrizione2 == QLatin1String("Fondo rustico");
      // Entry 22 picks the column by the kind of property, while 17 and 18 have one table each.
      const QString tabella = affitti ? QStringLiteral("540") + (rustico ? QStringLiteral(".01.") : QStringLiteral(".02."))
                                      : (in.voce == 17 ? QStringLiteral("490.01.") : QStringLiteral("500.01."));
      const QString prefisso = p + tabella;
      const double aliquota = AliquotaScaglione(t, prefisso, x, CampoAliquota::Perc, false);
      tot = x * aliquota / 100;
      if (aliquota > 0 && x > 0) k.riga(semplice(aliquota) + QStringLiteral("% di ") + semplice(x));
      // The minimum fee, before any reduction.
      const double minimo = (affitti ? rustico : in.voce == 18) ? 2.54 : 1.69;
      // A fee of zero is left alone, so an empty entry is not lifted to the minimum. For entry 17,
      // 100 at 1% gives 1, raised to 1.69, while the row of text above still shows the percentage.
      if (tot > 0 && tot < minimo) tot = minimo;
      if (affitti) {
        k.aumenti(&tot, {k.u, k.c});
        k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
        e.descrizione2 = in.descrizione2;
      } else {
        // A reduction passed as a negative increase. It comes after the minimum, so the final fee
        // may be lower than that.
        const double i = in.voce == 17 && in.logic[1] ? -30 : 0;
        k.aumenti(&tot, {i, k.u, k.c});
        k.blocco({{QStringLiteral("Riduzione per prestazione di sola misura: "), i}, {kUrgenza, k.u}, {kContraddittorio, k.c}});
      }
      break;
    }
    case 23:
    case 24:
    case 25: {
      const double x = in.importo[0];
      const QString colonna = colonnaCostruzioni(in.tipo, in.nNum);
      // The same column is used in both tables: H40 gives the percentage for the whole fee, I20
      // the part that belongs to each phase.
      const QString quote = p + QStringLiteral("I20") + colonna;
      const double aliquota = AliquotaScaglione(t, p + QStringLiteral("H40") + colonna, x, CampoAliquota::Perc, true);
      tot = x * aliquota / 100;
      if (x > 0 && aliquota > 0)
        k.testo = QStringLiteral("(") + semplice(x) + QStringLiteral(" x ") + semplice(aliquota) + QStringLiteral(" / 100)");
      const QString dll = QStringLiteral("Aumento per direzione lavori senza assistenza");
      if (in.descrizione2 == QLatin1String("Esecuzione integrale")) {
        const double d = in.logic[1] ? in.num[1] : 0;
        // The increase touches just the part for works direction, row 07. With a fee of 1000, a
        // share of 0.2 and 10%, it adds 20.
        if (in.logic[1]) tot += tot * QuotaPrestazione(t, quote, QStringLiteral("07"), in.descrizione2) * d / 100;
        k.aumenti(&tot, {k.u, k.c});
        k.blocco({{QStringLiteral("Aumento per DLL senza assistenza: "), d},
                  {QStringLiteral("Aumento per urgenza:"), k.u},
                  {QStringLiteral("Aumento per contraddittorio:"), k.c}});
      } else {
        // Drops the general formula written above, since each ticked phase writes its own row
        // here.
        k.testo.clear();
        double somma = 0, direzione = 0;
        for (int i = 0; i < 9 && i < in.fasiSpuntate.size(); ++i) {
          if (!in.fasiSpuntate.at(i)) continue;
          const double f = QuotaPrestazione(t, quote, RigaFase(i), in.descrizione2);
          // Works direction is kept out of the sum because its own increase must not reach the
          // other phases. It is already an amount, while somma is still a sum of shares.
          if (i != 2)
            somma += f;
          else
            direzione = tot * f;
          if (!k.testo.isEmpty()) k.testo += kFine;
          k.testo += in.fasi.value(i);
          if (x > 0 && aliquota > 0 && f > 0)
            k.testo += QStringLiteral(": ") + kFine + k.importo(x) + QStringLiteral(" x ") + semplice(aliquota) +
                       QStringLiteral("% x ") + semplice(f) + QStringLiteral(" = ") + FormattaQuattroDecimali(x * aliquota / 100 * f);
          if (i == 2 && in.logic[1]) {
            const double d = in.num[1];
            k.testo += kFine + dll;
            if (d > 0 && direzione > 0)
              k.testo += QStringLiteral(": ") + k.importo(d) + QStringLiteral("%") + kFine + FormattaQuattroDecimali(direzione) +
                         QStringLiteral(" x ") + semplice(d) + QStringLiteral("% = ") + FormattaQuattroDecimali(direzione * d / 100);
            direzione *= 1 + d / 100;
          }
        }
        // Until here tot is the full fee, which the loop needs for direzione. With 1000, shares of
        // 0.3 and a direction of 200 raised by 10% to 220, the result is 300 + 220 = 520. With no
        // phase ticked it is zero.
        tot = tot * somma + direzione;
        // The text is written before the multiplication below because it shows the fee the 25% is
        // taken on.
        if (tot > 0 && in.logic[2]) {
          const QString parziali = QStringLiteral("Aumento per prestazioni parziali: 25%") + kFine;
          k.testo += (k.testo.isEmpty() ? parziali : kFine + parziali) + FormattaQuattroDecimali(tot) +
                     QStringLiteral(" x 25% = ") + FormattaQuattroDecimali(tot * 0.25);
        }
        if (in.logic[2]) tot *= 1.25;
        // These rows are written by hand instead of through blocco. Flags 4 and 3 are the slots
        // FlagUrgenzaContraddittorio gives for entries 23 to 25, so a change there must be
        // repeated here.
        if (in.logic[4]) k.testo += kFine + QStringLiteral("Aumento per contraddittorio: ") + semplice(k.c) + QStringLiteral("%");
        if (in.logic[3]) k.testo += kFine + QStringLiteral("Aumento per urgenza: ") + semplice(k.u) + QStringLiteral("%");
        k.aumenti(&tot, {k.u, k.c});
      }
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 26: {
      const double x = in.importo[0];
      const QString colonna = in.nNum == 0 ? QStringLiteral(".01.") : in.nNum == 1 ? QStringLiteral(".02.") : QString();
      const double aliquota = AliquotaScaglione(t, p + QStringLiteral("N00") + colonna, x, CampoAliquota::Perc, true);
      tot = aliquota * x / 100;
      if (aliquota > 0 && x > 0) k.riga(semplice(aliquota) + QStringLiteral("% di ") + k.importo(x));
      k.aumenti(&tot, {k.u, k.c});
      k.blocco({{kUrgenza, k.u}, {kContraddittorio, k.c}});
      e.descrizione2 = in.descrizione2;
      break;
    }
    case 27: {
      static const std::pair<double, const char*> aumenti[] = {
          {0, ""},
          {10, "Aumento per lavori di aggiunte ed ampliamenti: "},
          {60, "Aumento per lavori di ordinaria manutenzione: "},
          {20, "Aumento per lavori di riparazioni e trasformazioni: "}};
      // The choice indexes the pairs of percentage and label, so 2 gives 60% for ordinary
      // maintenance. A value out of range falls back to the first pair, which adds nothing.
      const auto [i, etichetta] = in.nNum >= 0 && in.nNum < 4 ? aumenti[in.nNum] : aumenti[0];
      // The bracket calculation returns the fee itself, so there is no rate to multiply by the
      // amount as in the entries before.
      tot = CalcolaScaglioniPercentuale(t, p + QStringLiteral("M20.01."), in.importo[0]);
      if (tot > 0) k.riga(QStringLiteral("Onorario applicabile: ") + k.importo(tot));
      k.aumenti(&tot, {i, k.u, k.c});
      k.blocco({{QString::fromUtf8(etichetta), i}, {kUrgenza, k.u}, {kContraddittorio, k.c}});
      break;
    }
    default:
      // An unknown entry leaves here, before calcolato is set, with no total or text assigned.
      return e;
  }
  e.calcolato = true;
  e.totale = tot;
  e.testo = k.testo;
  // Read last, so that it covers the lookups and the marks made in the case above.
  e.mancante = t.mancante();
  return e;
}

}  // namespace tariffs
