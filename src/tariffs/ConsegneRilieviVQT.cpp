// The guideline's deliveries and inventories of rural estates (Art. 47), estate
// accounting (Art. 64), sales and leases (Art. 65), topographic surveys (Art. 40),
// triangulations (Art. 41) and roads and canals (Art. 42), with the look-up and the
// number forms the surveyors' sections share. None has a heading line or vacations.
#include "shared/dati/Numeri.h"
#include "tariffs/SezioniGeometriVQT.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tariffs::vqt {

// Prices a quantity from one column of a bracket table. The key must end with the dot before the
// row number, as "1.E20.08." does, because row numbers are appended to it directly. A value under
// the first limit takes the first row, a value on a limit takes that row, and a value between two
// limits is interpolated. Past the last limit, estrapola chooses between extrapolating and holding
// the last row.
double ValoreColonnaVQT(const TabelleScaglioni& t, const QString& chiave, double valore, CampoAliquota campo, bool estrapola) {
  // A value to price needs its rows; a 0 reads nothing.
  auto riga = [&](const QString& n) {
    const auto r = t.facoltativa(chiave + n);
    if (!r && valore > 0) t.segnaMancante(chiave + n);
    // A row that is not there counts as 0, so the caller gets no price from it; with a positive
    // value it has also been reported as missing.
    return r ? (campo == CampoAliquota::Imp1 ? r->imp1 : r->perc) : 0.0;
  };
  // The fixed positions rely on a one-character tariff, a dot and a three-character table:
  // "1.E20.08." gives "E20".
  const QString tabella = chiave.mid(2, 3);
  const QString prefisso = t.tariffa() + QLatin1Char('.') + tabella + QLatin1Char('.');
  const auto& m = t.misure();
  // The binary search needs the measures sorted by code. It lands on the first row of this table,
  // or on a later table's row when this one has none, hence the prefix checks below.
  auto i = std::lower_bound(m.cbegin(), m.cend(), prefisso, [](const Misura& r, const QString& c) { return r.codice < c; });
  // Row "00" is the column's exponent, not a limit.
  while (i != m.cend() && i->codice.startsWith(prefisso) && i->codice.mid(6, 2) == QLatin1String("00")) ++i;
  // No limit row is left for this table, so there is nothing to compare the value with. The
  // table's prefix is reported rather than a single row, and a value of 0 stays silent.
  if (i == m.cend() || !i->codice.startsWith(prefisso)) {
    if (valore > 0) t.segnaMancante(prefisso);
    return 0;
  }
  // Under the first limit there is no lower row to interpolate from, so the first row's figure
  // applies unchanged. The row number is read at position 6, right after a prefix such as
  // "1.E20.".
  if (valore < i->numero) return riga(i->codice.mid(6, 2));
  const Scaglione s = CercaRigaTabella(t, tabella, valore);
  if (s.numeri.isEmpty()) return 0;
  // This test must come before the one for a bar, since a value above the last limit has no upper
  // row to interpolate towards.
  if (s.superiore < valore) return estrapola ? vqt::EstrapolaAliquota(t, QString(chiave + s.numeri), s.superiore, valore) : riga(s.numeri);
  // A bar separates two row numbers, as in "03|04", when the value falls between their limits.
  // Without it one row answers for the value.
  if (!s.numeri.contains(QLatin1Char('|'))) return riga(s.numeri);
  return InterpolaScaglione(valore, s.inferiore, s.superiore, riga(s.numeri.section(QLatin1Char('|'), 0, 0)),
                            riga(s.numeri.section(QLatin1Char('|'), 1, 1)));
}

QString F3s(double x) { return shared::FormattaNumero(3, true, x); }
QString F4(double x) { return shared::FormattaNumero(4, false, x); }
QString F4s(double x) { return shared::FormattaNumero(4, true, x); }
QString F6s(double x) { return shared::FormattaNumero(6, true, x); }

// Lets a choice from the form continue a sentence: "In affitto" becomes "in affitto". Just the
// first letter changes, so capitals further on stay.
QString PrimaMinuscola(const QString& testo) {
  if (testo.isEmpty()) return testo;
  return testo.left(1).toLower() + testo.mid(1);
}

// Gives the position of a text in a list of choices, or -1 when it is not there. The comparison is
// exact, including case and punctuation. Callers turn the position into column numbers, so
// reordering a list changes which column is priced.
int IndiceScelta(const QString& testo, std::initializer_list<const char*> scelte) {
  int i = 0;
  for (const char* s : scelte) {
    if (testo == QString::fromUtf8(s)) return i;
    ++i;
  }
  return -1;
}

namespace {

// Puts the user's notes into the calculation text at the point where it is called, so callers run
// it before adding their own lines. Empty notes leave no blank line.
void memo(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString m = Testo(ctx, QStringLiteral("MEMO1"));
  if (!m.isEmpty()) d.Calcoli += m + kAcapo;
}

// Reads from the chosen item's record, ctx.voce, where the conduct and crop or scale of these
// sections are kept.
QString voce(const ContestoVQT& ctx, const char* campo) { return ctx.voce.value(QString::fromLatin1(campo)).toString(); }

// Serves both as the fourth zone to match and, through the matched text, as wording in the
// calculation, so it has to equal the form's choice letter for letter.
const char* const kVigneti = "Vigneti, frutteti, vivai, boschi ad alto fusto";

// "A." to "C." for the three kinds of ground of the surveys' table A2, "" for another.
QString suffissoTerreni(const QString& terreni) {
  // The letter completes the three-character table name: the second kind gives "B.", and "1.A2"
  // becomes "1.A2B.". An unknown kind leaves the code short.
  const int i = IndiceScelta(terreni, {"Terreni nudi o poco alberati ...", "Terreni paludosi o frastagliati", "Terreni accidentati o coperti"});
  return i < 0 ? QString() : QString(QChar(u'A' + i)) + QLatin1Char('.');
}

// The result runs from 0 to 2, or -1 for an unknown nature. The table columns start at 01, so
// callers add 1.
int indiceNatura(const QString& natura) { return IndiceScelta(natura, {"Pianura", "Collina", "Montagna"}); }

// The notes, then the brackets of `tabella` that the amount IMPORTO1 reaches: their count
// and the last one's row.
double importoAScaglioni(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& tabella, int* n, QString* riga) {
  // The notes go in first because both callers append their own lines after this returns. The
  // amount is also stored as the section's quantity.
  memo(ctx, d);
  const double importo = Num(ctx, QStringLiteral("IMPORTO1"));
  d.Quantita = importo;
  ContaScaglioni(ctx.tabelle->geo, tabella, n, riga, importo);
  return importo;
}

}  // namespace

// Fee for deliveries and inventories: hectares times a rate per hectare, raised by 30 % when the
// deliveries are set up from scratch. The zone, crop and kind of service select one of twelve
// columns in table E20.
void CalcolaConsegneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double ettari = Num(ctx, QStringLiteral("NUM1"));
  const QString zona = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const QString conduzione = voce(ctx, "CONDUZIONE"), coltura = voce(ctx, "AMMCUR");
  const bool intensiva = coltura == QLatin1String("Intensiva");
  const int z = IndiceScelta(zona, {"Pianura", "Collina", "Montagna", kVigneti});
  // Two columns per zone (and per crop in the plain and on hills), deliveries first.
  int colonna = z < 0 ? 0 : z < 2 ? 1 + 4 * z + (intensiva ? 0 : 2) : 9 + 2 * (z - 2);
  if (colonna > 0 && conduzione != QLatin1String("Consegne e Inventari")) ++colonna;
  d.CodiceTabella = QStringLiteral("1.E20");
  // Two digits and a closing dot, as in "1.E20.08.", are the form that ValoreColonnaVQT needs to
  // append the row number.
  if (colonna > 0) d.CodiceTabella += QStringLiteral(".%1.").arg(colonna, 2, 10, QLatin1Char('0'));
  d.Calcoli += QStringLiteral("Onorario per ") + conduzione + QStringLiteral(" di ");
  if (z == 3)
    d.Calcoli += zona + kAcapo;
  else if (z == 2)
    d.Calcoli += QStringLiteral("fondo rustico situato in ") + zona + kAcapo;
  else
    d.Calcoli += QStringLiteral("fondo rustico a coltura ") + coltura + QStringLiteral(" situato in ") + zona + kAcapo;
  d.Quantita = ettari;
  // The rate is rounded to the cent before it meets the hectares, so the total is built on the
  // rounded rate. Beyond the last row the last rate holds, since extrapolation is switched off.
  const double tariffa =
      shared::Arrotonda(2, ValoreColonnaVQT(ctx.tabelle->geo, d.CodiceTabella, ettari, CampoAliquota::Imp1, false));
  const bool esistenti = Flag(ctx, QStringLiteral("LOGIC1"));
  if (ettari > 0 && tariffa > 0) {
    d.Calcoli += QStringLiteral("Estensione del fondo HA ") + F6s(ettari) + kAcapo + QStringLiteral("Tariffa da tabella E") + kAcapo;
    if (esistenti)
      d.Calcoli += QStringLiteral("Per Ha ") + F6s(ettari) + QStringLiteral(": . ") + F6s(tariffa) + kAcapo + QStringLiteral("Ha ") +
                   F6s(ettari) + QStringLiteral(" x € ") + M(tariffa) + kAcapo;
    else
      d.Calcoli += QStringLiteral("Compensi aumentati del 30% per impostazione ex novo delle consegne") + kAcapo + QStringLiteral("Ha ") +
                   F6s(ettari) + QStringLiteral(" x € ") + M(tariffa) + QStringLiteral(" x 1.3") + kAcapo;
  }
  // With 10 hectares at 5.00 the fee is 50 for existing deliveries and 65 for new ones. A rate of
  // 0 gives a total of 0, and the lines above are then left out.
  d.Totale = tariffa * ettari * (esistenti ? 1 : 1.3);
  ChiudiSezioneVQT(ctx, d);
}

// Fee for administering or supervising estates and houses, computed by brackets on the gross
// income. Nature and conduct pick the column of table L20, and an optional percentage for keeping
// the tenant farmers' accounts is added at the end.
void CalcolaFunzioniContabiliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  int n = 0;
  // The counted row is written straight into CodiceTabella. A column found below replaces it, so
  // this call has to come before the choice of column.
  const double reddito = importoAScaglioni(ctx, d, QStringLiteral("L20"), &n, &d.CodiceTabella);
  const QString natura = Testo(ctx, QStringLiteral("DESCRIZIONE2")), conduzione = Testo(ctx, QStringLiteral("DESCRIZIONE3"));
  const int c = IndiceScelta(conduzione, {"In conduzione diretta", "A mezzadria", "In affitto"});
  // Builds the code without the leading "1.", which is added once for every branch further down.
  auto colonna = [&d](int k) { d.CodiceTabella = QStringLiteral("L20.%1.").arg(k, 2, 10, QLatin1Char('0')); };
  if (natura == QLatin1String("Fondi rustici - Amministrazione")) {
    // Administration fills columns 1 to 3 in the order of the conduct list, and the curatorship
    // continues with 4 to 6. A curatorship of an estate in sharecropping is therefore 4 + 1, code
    // "L20.05.".
    if (c >= 0) colonna(1 + c);
    d.Calcoli += QStringLiteral("Amministrazione di fondo rustico: ") + PrimaMinuscola(conduzione) + kAcapo;
  } else if (natura == QLatin1String("Fondi rustici - Curatela")) {
    if (c >= 0) colonna(4 + c);
    d.Calcoli += QStringLiteral("Curatela di fondo rustico: ") + PrimaMinuscola(conduzione) + kAcapo;
  } else if (natura == QLatin1String("Case d'abitazione")) {
    // The form offers "Curatele" for houses: it is the curatorship's column as well.
    const int k = IndiceScelta(conduzione, {"Amministrazione", "Curatela", "Curatele"});
    if (k >= 0) colonna(k == 0 ? 7 : 8);
    d.Calcoli += conduzione + QStringLiteral(" case di abitazione") + kAcapo;
  }
  d.Calcoli += QStringLiteral("Reddito lordo spettante al proprietario € ") + M(reddito) + kAcapo + QStringLiteral("Tariffa da tabella L2") +
               kAcapo;
  d.CodiceTabella = QStringLiteral("1.") + d.CodiceTabella;
  // The bracket count n comes from the same income, so the two must not drift apart. The steps are
  // appended to the text by the call.
  d.Totale = CalcolaScaglioni(ctx.tabelle->geo, d.CodiceTabella, QStringLiteral("1.L20."), reddito, n, 1, &d.Calcoli);
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    // The text states the item's own percentage, the one the fee is raised by.
    const double p = ctx.voce.value(QStringLiteral("PERC1")).toDouble();
    d.Calcoli += QStringLiteral("Maggiorazione del ") + Q(p) + QStringLiteral("% per tenuta dei conti colonici: € ") + M(d.Totale) +
                 QLatin1Char(' ') + Q(p) + QStringLiteral("%") + kAcapo;
    // Raised after the line above has been written, because that line states the amount before the
    // increase: 500 with 10 % prints 500 and becomes 550.
    d.Totale *= 1 + p / 100;
  }
  d.Calcoli += QStringLiteral("Totale € ") + M(d.Totale);
  ChiudiSezioneVQT(ctx, d);
}

// Fee for sales and leases, by brackets of table 650 on the price or on the sum of the yearly
// rents. Column 01 serves sales and column 02 leases.
void CalcolaCompravenditeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  int n = 0;
  QString riga;
  const double importo = importoAScaglioni(ctx, d, QStringLiteral("650"), &n, &riga);
  const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const int i = IndiceScelta(tipo, {"Compravendita", "Affitto"});
  d.CodiceTabella = QStringLiteral("1.650") + (i == 0 ? QStringLiteral(".01") : i == 1 ? QStringLiteral(".02") : QString());
  d.Calcoli += QStringLiteral("Tipo di prestazione: ") + tipo + kAcapo;
  // Any type other than a sale gets the wording for leases.
  if (i == 0)
    d.Calcoli += QStringLiteral("Importo della compravendita: € ") + Q(importo) + kAcapo;
  else
    d.Calcoli += QStringLiteral("Cumulo degli importi annui affitti: € ") + Q(importo) + kAcapo;
  // The trailing dot is added for the bracket look-up alone; the stored table code stays without
  // it.
  d.Totale = CalcolaScaglioni(ctx.tabelle->geo, d.CodiceTabella + QLatin1Char('.'), QStringLiteral("1.650."), importo, n, 1, &d.Calcoli);
  ChiudiSezioneVQT(ctx, d);
}

namespace {

// Item 9's contour lines at the equidistance `e`: rows "03", "04", "05" at 2, 5 and 10 m,
// interpolated between them when both rows are above 0.
double curveDiLivello(const TabelleScaglioni& t, const QString& chiave, double e) {
  // Up to 2 m, including an equidistance left at 0, the row for 2 m applies, and from 10 m the row
  // for 10 m. With 20 at 2 m and 14 at 5 m, an equidistance of 3 gives 18.
  auto imp = [&](const char* r) { return t.imp1(chiave + QLatin1String(r)); };
  if (e <= 2) return imp("03");
  if (e == 5) return imp("04");
  if (e >= 10) return imp("05");
  const double a = e < 5 ? imp("03") : imp("04"), b = e < 5 ? imp("04") : imp("05");
  // Without both neighbours there is no line to follow, and a result of 0 makes the caller leave
  // the item out.
  if (a <= 0 || b <= 0) return 0;
  return e < 5 ? shared::InterpolazioneLineare(e, 2, 5, a, b) : shared::InterpolazioneLineare(e, 5, 10, a, b);
}

// The reduction for extension within one perimeter, in percent (0 or negative).
double riduzioneEstensione(double h) {
  // The steps join at their limits, so the percentage does not jump: 50 hectares give -10 from
  // either side. 75 hectares are halfway from 10 to 15 and give -12.5; above 150 it stays at -20.
  if (h <= 25) return 0;
  if (h <= 50) return -shared::InterpolazioneLineare(h, 25, 50, 0, 10);
  if (h <= 100) return -shared::InterpolazioneLineare(h, 50, 100, 10, 15);
  if (h <= 150) return -shared::InterpolazioneLineare(h, 100, 150, 15, 20);
  return -20;
}

// The four sub-amounts of a topographic survey, each with its line when above 0.
std::array<double, 4> partiRilievo(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& chiave) {
  // The positions are fixed: planimetry, spot heights, contour lines, areas. A part not ticked
  // stays 0, which the caller skips. LOGIC4 is missing from the sequence because it is the
  // extension reduction, applied by the caller to the sum.
  const TabelleScaglioni& t = ctx.tabelle->geo;
  std::array<double, 4> p{0, 0, 0, 0};
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    p[0] = t.imp1(chiave + QStringLiteral("01"));
    if (p[0] > 0) d.Calcoli += QStringLiteral("Eidotipo, rilievo planimetrico, calcolo e disegno della planimetria = € ") + M(p[0]) + kAcapo;
  }
  if (Flag(ctx, QStringLiteral("LOGIC2"))) {
    p[1] = t.imp1(chiave + QStringLiteral("02"));
    if (p[1] > 0) d.Calcoli += QStringLiteral("Rilievi e disegno altimetrico per punti = € ") + M(p[1]) + kAcapo;
  }
  if (Flag(ctx, QStringLiteral("LOGIC3"))) {
    const double e = Num(ctx, QStringLiteral("NUM2"));
    p[2] = curveDiLivello(t, chiave, e);
    if (p[2] > 0)
      d.Calcoli += QStringLiteral("Rilievo e disegno altimetrico per curve orizzontali equidistanti m. ") + M(e) + QStringLiteral(" = € ") +
                   M(p[2]) + kAcapo;
  }
  if (Flag(ctx, QStringLiteral("LOGIC5"))) {
    // Contour lines take rows 03 to 05, so the areas are row 06.
    p[3] = t.imp1(chiave + QStringLiteral("06"));
    if (p[3] > 0) {
      if (Flag(ctx, QStringLiteral("LOGIC6"))) {
        d.Calcoli += QStringLiteral("Calcolo delle superfici eseguito con mezzi grafici o meccanici = € ") + M(p[3]) +
                     QStringLiteral(" x 0,50") + kAcapo;
        // Halved after its line is written, since the line shows the full amount followed by the
        // factor.
        p[3] *= 0.5;
      } else {
        d.Calcoli += QStringLiteral("Calcolo delle superfici = € ") + M(p[3]) + kAcapo;
      }
    }
  }
  return p;
}

}  // namespace

// Fee for a topographic survey: the ticked parts are added up to a rate per hectare, corrected for
// extension and for scale, then multiplied by the hectares. Both corrections are taken on the
// plain sum, not on each other's result.
void CalcolaRilieviTopograficiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double h = Num(ctx, QStringLiteral("NUM1"));
  d.Quantita = h;
  const QString terreni = Testo(ctx, QStringLiteral("DESCRIZIONE2")), natura = voce(ctx, "CONDUZIONE"), scala = voce(ctx, "AMMCUR");
  const int n = indiceNatura(natura);
  // Bare ground in the plain gives "1.A2A.01.", to which partiRilievo appends the row of each
  // part.
  d.CodiceTabella = QStringLiteral("1.A2") + suffissoTerreni(terreni) + (n < 0 ? QString() : QStringLiteral("0%1.").arg(n + 1));
  const int s = IndiceScelta(scala, {"1:500", "1:1000", "1:2000", "1:5000"});
  // The rates hold as they are for 1:2000 and for an unknown scale. The larger scales add 20 or 10
  // percent, and 1:5000 takes off 15.
  const double k = s == 0 ? 20 : s == 1 ? 10 : s == 3 ? -15 : 0;
  d.Calcoli += QStringLiteral("Onorario per il rilievo di ha: ") + M(h) + QStringLiteral(" in scala ") + scala + kAcapo +
               QStringLiteral("Rilievo in ") + PrimaMinuscola(natura) + QStringLiteral(" su ") + PrimaMinuscola(terreni) + kAcapo;
  const std::array<double, 4> p = partiRilievo(ctx, d, d.CodiceTabella);
  double S = 0;
  QString somma;
  for (double x : p) {
    if (x <= 0) continue;
    if (S > 0) somma += QStringLiteral(" + ");
    somma += QStringLiteral("€ ") + M(x);
    S += x;
  }
  // With no part chosen or priced there is no rate to correct. The section is still closed, so
  // this exit must keep that call.
  if (S <= 0) {
    ChiudiSezioneVQT(ctx, d);
    return;
  }
  d.Calcoli += QLatin1Char('(') + somma + QStringLiteral(") = €") + M(S) + kAcapo;
  double R = 0;
  if (Flag(ctx, QStringLiteral("LOGIC4"))) {
    const double r = riduzioneEstensione(h);
    d.Calcoli += QStringLiteral("Tariffe ridotte del ") + M(std::abs(r)) + QStringLiteral("% per estensione compresa nello stesso perimetro") +
                 kAcapo + QStringLiteral("€ ") + M(S) + QStringLiteral(" x ") + M(std::abs(r)) + QStringLiteral("%") + kAcapo;
    // The percentage is 0 or negative, so R is added to the total although the text shows it as a
    // subtraction.
    R = S * r / 100;
  }
  const double scalaImporto = S * k / 100;
  if (k != 0)
    d.Calcoli += (k < 0 ? QStringLiteral("Tariffe ridotte del ") + Q(std::abs(k)) : QStringLiteral("Tariffe aumentate del ") + Q(k)) +
                 QStringLiteral("% per rilievo in scala ") + scala + kAcapo + QStringLiteral("€ ") + M(S) + QStringLiteral(" x ") + Q(k) +
                 QStringLiteral("% = €") + M(scalaImporto) + kAcapo;
  d.Calcoli += QStringLiteral("Calcolo dell'onorario") + kAcapo + QStringLiteral("Ha ") + M(h) + QStringLiteral(" x (€") + M(S);
  if (R != 0) d.Calcoli += QStringLiteral(" - € ") + M(std::abs(R));
  if (k != 0) d.Calcoli += QStringLiteral(" + € ") + M(scalaImporto);
  d.Calcoli += QLatin1Char(')') + kAcapo;
  // With a sum of 100, 50 hectares and scale 1:500, the extension takes off 10 and the scale adds
  // 20, giving 110 x 50 = 5500. Just the scale amount is rounded beforehand.
  d.Totale = (shared::Arrotonda(2, scalaImporto) + S + R) * h;
  ChiudiSezioneVQT(ctx, d);
}

// Fee for triangulations and traverses: whole stations times the rate in Parametro1. Without at
// least one full station neither notes nor lines are written, but the section is closed all the
// same.
void CalcolaTriangolazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The stations as a whole number: the fraction is dropped.
  const double n = std::trunc(Num(ctx, QStringLiteral("NUM1")));
  if (n > 0) {
    d.Totale = n * d.Parametro1;
    memo(ctx, d);
    d.Calcoli += (voce(ctx, "CONDUZIONE") == QLatin1String("Triangolazione") ? QStringLiteral("Triangolazione ")
                                                                             : QStringLiteral("Poligonazione ")) +
                 QStringLiteral(" di ") + Q(n) + QStringLiteral(" stazioni") + kAcapo;
    // The tick for an auxiliary operation adds a line of text and leaves the amount alone.
    if (Flag(ctx, QStringLiteral("LOGIC1"))) d.Calcoli += QStringLiteral("Operazione sussidiaria ad un rilievo topografico") + kAcapo;
    d.Calcoli += QStringLiteral("Numero di stazioni: ") + Q(n) + QStringLiteral(" x € ") + M(d.Parametro1);
  }
  ChiudiSezioneVQT(ctx, d);
}

// Fee for roads and canals, built from three independent parts added to d.Totale in turn: the
// surveyed area, the cross sections and the longitudinal profile. A part without a quantity is
// skipped.
void CalcolaStradeCanaliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const QString terreni = Testo(ctx, QStringLiteral("DESCRIZIONE2")), natura = voce(ctx, "CONDUZIONE");
  const int n = indiceNatura(natura);
  // The code includes row 01, as in "1.A2A.02.01" for bare ground on hills. It is the planimetry
  // row that the topographic survey reads.
  d.CodiceTabella = QStringLiteral("1.A2") + suffissoTerreni(terreni) + (n < 0 ? QString() : QStringLiteral("0%1.01").arg(n + 1));
  const auto riga = ctx.tabelle->geo.facoltativa(d.CodiceTabella);
  // The item's own rate steps in when the row is absent. A row that exists with 0 does not fall
  // back, and is reported below if there is an area.
  const double a = riga ? riga->imp1 : d.Parametro1;
  const double area = Num(ctx, QStringLiteral("NUM4"));
  // The area needs a rate: the table's, else the chosen entry's.
  if (area > 0 && a <= 0) ctx.tabelle->geo.segnaMancante(riga ? d.CodiceTabella : QStringLiteral("1.A2"));
  if (area > 0 && a > 0) {
    d.Calcoli += QStringLiteral("Onorario per il rilievo di ha: ") + M(area) + kAcapo + QStringLiteral("Rilievo in ") + PrimaMinuscola(natura) +
                 QStringLiteral(" su ") + PrimaMinuscola(terreni) + kAcapo + QStringLiteral("Ha ") + M(area) + QStringLiteral(" x ") + M(a) +
                 QStringLiteral(" x 1,25") + kAcapo;
    d.Totale = shared::Arrotonda(2, area * a * 1.25 + d.Totale);
  }
  // The rate per section follows the width beyond 10 and 50 m as well.
  const double sezioni = Num(ctx, QStringLiteral("NUM1")), larghezza = Num(ctx, QStringLiteral("NUM2"));
  // A width of 30 m is halfway and gives 2.925 per section; 60 m gives 4.3875.
  const double s = shared::InterpolazioneLineare(larghezza, 10, 50, 1.95, 3.9);
  if (sezioni * s > 0) {
    d.Calcoli += QStringLiteral("Eseguite n°. ") + Q(sezioni) + QStringLiteral(" sezioni trasversali con larghezza di ") + Q(larghezza) +
                 QStringLiteral(" m.") + kAcapo + QStringLiteral("Compenso calcolato per sezione = € ") + M(s) + kAcapo +
                 QStringLiteral("Sez. ") + Q(sezioni) + QStringLiteral(" x € ") + M(s) + kAcapo;
    d.Totale += sezioni * s;
  }
  const double profilo = Num(ctx, QStringLiteral("NUM3"));
  if (profilo > 0) {
    // Hills cost one and a half times the plain and mountains twice. An unknown nature takes the
    // item's own Parametro3.
    const double q = n == 0 ? 1.95 : n == 1 ? 2.925 : n == 2 ? 3.9 : d.Parametro3;
    d.Calcoli += QStringLiteral("Redazione del profilo longitudinale in ") + PrimaMinuscola(natura) + QStringLiteral(" lungo ") + M(profilo) +
                 QStringLiteral(" hm.") + kAcapo + QStringLiteral("Compenso calcolato per hm. = € ") + M(q) + kAcapo + QStringLiteral("Hm. ") +
                 M(profilo) + QStringLiteral(" x ") + M(q) + kAcapo;
    // The rounding covers the running total, so it also settles the sections, which were added
    // unrounded.
    d.Totale = shared::Arrotonda(2, profilo * q + d.Totale);
  }
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
