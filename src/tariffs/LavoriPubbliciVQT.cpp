// The guideline's public-works items priced by the fee decree of 4 April 2001: parcel
// plans for expropriation, surveys of buildings, plano-altimetric surveys (unit prices
// of the decree, held here) and environmental impact studies (a bracket percentage with
// a quality coefficient and the decree's lump-sum expenses).
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloMerloni.h"
#include "tariffs/SezioniGeometriVQT.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace tariffs::vqt {

namespace {

// The user's free note goes in front of the calculation lines, so the functions below call this
// first. An empty note adds nothing, not even a blank line.
void memo(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString m = Testo(ctx, QStringLiteral("MEMO1"));
  if (!m.isEmpty()) d.Calcoli += m + kAcapo;
}

// A count at its unit price into Totale, with its line, when both are above 0.
void conteggio(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* etichetta, const char* quanti, const char* prezzo) {
  // Quantity and price are both read from fields, whose names are passed in as plain literals. A
  // count of 3 at a price of 10 adds 30 to the total; if either is 0 or less, the total and the
  // text stay as they were.
  const double n = Num(ctx, QString::fromLatin1(quanti)), u = Num(ctx, QString::fromLatin1(prezzo));
  if (n <= 0 || u <= 0) return;
  d.Totale += n * u;
  d.Calcoli += QString::fromUtf8(etichetta) + F6s(n) + QStringLiteral(" x € ") + M(u) + QStringLiteral(" = € ") + M(n * u) + kAcapo;
}

// One priced row of a survey. Here the price is a constant of the code, whereas conteggio reads it
// from a field.
struct Misurazione {
  // The field that holds the quantity.
  const char* campo;
  // The text up to the quantity, with its unit, as UTF-8.
  const char* testo;
  double prezzo;
};

// Item 39's quantities at the decree's prices, under their heading when any is above 0.
void misurazioni(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* intestazione, std::initializer_list<Misurazione> righe) {
  // The heading is written just before the first row with a quantity, and once. A group without
  // quantities leaves no trace in the text.
  bool aperto = false;
  for (const Misurazione& r : righe) {
    const double q = Num(ctx, QString::fromLatin1(r.campo));
    if (q <= 0) continue;
    if (!aperto) d.Calcoli += QString::fromUtf8(intestazione) + kAcapo;
    aperto = true;
    // The amount is added, so several groups can build up one total through successive calls.
    d.Totale += q * r.prezzo;
    d.Calcoli += QString::fromUtf8(r.testo) + Q(q) + QStringLiteral(" x € ") + M(r.prezzo) + QStringLiteral(" = € ") + M(q * r.prezzo) + kAcapo;
  }
}

// Per hectare at the scales "1:200" to "1:10000".
constexpr double kEttaroScala[] = {1474.48, 681.72, 446.74, 320.20, 284.05, 237.57};
// The two profile prices are per kilometre, kSezione is per cross-section, kMetroOltre20 is per
// metre of width beyond 20, and kPuntoGps is per point.
constexpr double kProfilo2000 = 640.41, kProfilo5000 = 216.91, kSezione = 15.49, kMetroOltre20 = 1.29, kPuntoGps = 413.17;
constexpr double kVerbaleConsistenza = 71.79;

}  // namespace

// Adds up two groups: parcels and cadastral entries, then the report on the state of the property.
// The unit prices come from the TEMPN fields; the fixed fee for the report is the one price held
// in the code.
void CalcolaPianiParticellariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  // The heading depends on the counts alone, while conteggio also wants a price above 0 before it
  // adds a line.
  if (num("NUM4") > 0 || num("NUM5") > 0) {
    d.Calcoli += QStringLiteral("Per ciascuna partita catastale") + kAcapo;
    conteggio(ctx, d, "Numero partite = ", "NUM4", "TEMPN30");
    conteggio(ctx, d, "Numero particelle = ", "NUM5", "TEMPN2");
  }
  const bool verbale = Flag(ctx, QStringLiteral("LOGIC1"));
  // The group opens when the report is ticked or when one of its counts is above 0, so the counts
  // can be charged without the fixed fee, and the fixed fee without counts.
  if (verbale || num("NUM1") > 0 || num("NUM2") > 0 || num("NUM3") > 0) {
    d.Calcoli += QStringLiteral("Per la redazione del verbale di consistenza") + kAcapo;
    if (verbale) {
      // The fixed fee is added once, however many parcels, buildings or subdivisions follow. With
      // the box ticked and no counts, the group is worth 71.79.
      d.Totale += kVerbaleConsistenza;
      d.Calcoli += QStringLiteral("Redazione del verbale di consistenza = € ") + M(kVerbaleConsistenza) + kAcapo;
    }
    conteggio(ctx, d, "Numero particelle = ", "NUM1", "TEMPN3");
    conteggio(ctx, d, "Numero fabbricati = ", "NUM2", "TEMPN4");
    conteggio(ctx, d, "Numero frazionamenti = ", "NUM3", "TEMPN5");
  }
  ChiudiSezioneVQT(ctx, d);
}

// Plans, elevations and sections go into the total first, since the surcharges below take that sum
// as their base. The base is d.Totale itself, so it should hold nothing else on entry.
void CalcolaRilevamentoManufattiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  // The areas are priced per square metre and the fixed fee per floor. A simple plan of 100 square
  // metres on 2 floors gives 20.00 plus 44.36, together 64.36.
  misurazioni(ctx, d, "Piante:",
              {{"NUM1", "Pianta semplice con ambienti in prevalenza regolari, scala 1/100: mq. ", 0.20},
               {"NUM2", "Pianta complicata con ambienti di varia forma e grandezza, scala 1/100: mq. ", 0.53},
               {"NUM3", "Compenso fisso per ogni piano: n° ", 22.18}});
  misurazioni(ctx, d, "Prospetti per qualsiasi scala:",
              {{"NUM4", "Prospetti semplici ed in prevalenza regolari: mq. ", 0.27},
               {"NUM5", "Prospetti complicati: mq. ", 0.89},
               {"NUM6", "Compenso fisso per ogni piano: n° ", 22.18}});
  misurazioni(ctx, d, "Sezioni:",
              {{"NUM7", "Sezioni semplici ed in prevalenza regolari: mq. ", 0.03}, {"NUM8", "Sezioni complicate: mq. ", 0.05}});
  // Each surcharge is 30 % of the surveys, none of another surcharge.
  const double base = d.Totale;
  // The pairs tie each tick box to the start of its line. The rate is not part of the pair: 30 %
  // stands in the loop below, both in the text and in the sum.
  const std::pair<const char*, const char*> maggiorazioni[] = {{"LOGIC1", "Rilievo strutturale: € "},
                                                               {"LOGIC2", "Rilievo impianti tecnologici complessi: € "},
                                                               {"LOGIC3", "Rilievo manufatti soggetti a vincoli: € "}};
  bool aperto = false;
  for (const auto& [casella, testo] : maggiorazioni) {
    if (!Flag(ctx, QString::fromLatin1(casella))) continue;
    if (!aperto) d.Calcoli += QStringLiteral("Maggiorazioni:") + kAcapo;
    aperto = true;
    d.Calcoli += QString::fromUtf8(testo) + M(base) + QStringLiteral(" x 30% = € ") + M(base * 0.3) + kAcapo;
    // Using base rather than the running total keeps the surcharges from compounding. With surveys
    // worth 1000 and all three boxes ticked, the total is 1900, not 2197.
    d.Totale += base * 0.3;
  }
  ChiudiSezioneVQT(ctx, d);
}

// Adds up four independent parts: the area, the longitudinal profiles, the cross-sections and the
// GPS points. Each one is left out of both text and total when its quantities are not above 0.
void CalcolaRilievoPlanoaltimetricoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  const QString scala = ctx.voce.value(QStringLiteral("AMMCUR")).toString();
  // The index goes straight into kEttaroScala, so this list and that array must keep the same
  // order and length.
  const int s = IndiceScelta(scala, {"1:200", "1:500", "1:1000", "1:2000", "1:5000", "1:10000"});
  // A scale outside the list prices the hectare at 0. The area then adds nothing to the fee, but
  // its lines are still written.
  const double ettaro = s < 0 ? 0 : kEttaroScala[s];
  const double ettari = num("NUM4");
  if (ettari > 0) {
    d.Calcoli += QStringLiteral("Scala ") + scala + QStringLiteral(" Ettari relativi: ") + F6s(ettari) + kAcapo;
    // The difficulty surcharges are on the area alone.
    double m = 0;
    if (Flag(ctx, QStringLiteral("LOGIC1"))) {
      const double pendenza = num("PERC1");
      // The slope counts 1.5 points for every 3 points of gradient: a slope of 12 adds 6 points to
      // m. The entered value is used in full, without first taking off the 3 named in the text.
      m += pendenza * 1.5 / 3;
      d.Calcoli += QStringLiteral("Terreni con pendenza superiore al 3% + 1.5% x (") + F6s(pendenza) + QStringLiteral("/3)") + kAcapo;
    }
    // The increases are in percentage points and run parallel to testi, both indexed by the loop
    // below with its fixed bound of 5. A further option needs a row in both arrays and a higher
    // bound.
    const std::pair<const char*, double> aumenti[] = {{"LOGIC2", 120}, {"LOGIC3", 120}, {"LOGIC4", 30}, {"LOGIC5", 40}, {"LOGIC6", 20}};
    const char* const testi[] = {"Terreni acquitrinosi, invasi dalle acque +120%", "Terreni con bosco ceduo +120%",
                                 "Terreni alberati, chiusi da siepi o vigneti +30%", "Terreni con bosco di alto fusto +40%",
                                 "Lavori in montagna a quota>= 1.300 m + 20%"};
    for (int i = 0; i < 5; ++i) {
      if (!Flag(ctx, QString::fromLatin1(aumenti[i].first))) continue;
      m += aumenti[i].second;
      d.Calcoli += QString::fromUtf8(testi[i]) + kAcapo;
    }
    // The points are summed before they are applied, so they do not compound. At 1:1000, 2
    // hectares with the 30 % increase give 1.3 x 446.74 x 2 = 1161.52. This line assigns rather
    // than adds, so the area has to stay the first of the four parts.
    d.Totale = (m / 100 + 1) * ettaro * ettari;
  }
  const double km2000 = num("NUM1"), km5000 = num("NUM2");
  // One of the two lengths is enough to open the part; each scale then writes its own line if it
  // has a length.
  if (km2000 > 0 || km5000 > 0) {
    d.Calcoli += kAcapo + QStringLiteral("Profili Longitudinali:") + kAcapo;
    if (km2000 > 0)
      d.Calcoli += QStringLiteral("Scala 1:2000 (lunghezza); 1:200 (altezza) Km € ") + M(kProfilo2000) + QStringLiteral(" x ") + F6s(km2000) +
                   QStringLiteral(" = € ") + M(kProfilo2000 * km2000) + kAcapo;
    if (km5000 > 0)
      d.Calcoli += QStringLiteral("Scala 1:5000 (lunghezza); 1:500 (altezza) Km € ") + M(kProfilo5000) + QStringLiteral(" x ") + F6s(km5000) +
                   kAcapo;
    // When one length is positive the other may still be negative, and the limit at 0 keeps it
    // from lowering the fee.
    d.Totale += std::max(0.0, km2000) * kProfilo2000 + std::max(0.0, km5000) * kProfilo5000;
  }
  const double sezioni = num("TEMPN30"), larghezza = num("TEMPN2");
  // The part needs both a number of sections and a width; with one of them missing, nothing is
  // charged or written.
  if (sezioni > 0 && larghezza > 0) {
    const double oltre = larghezza > 20 ? (larghezza - 20) * kMetroOltre20 : 0;
    d.Totale += sezioni * kSezione + oltre;
    d.Calcoli += kAcapo + QStringLiteral("Sezioni Trasversali:") + kAcapo + QStringLiteral("Numero di sezioni trasversali € ") + M(kSezione) +
                 QStringLiteral(" x ") + F6s(sezioni) + kAcapo + QStringLiteral("Larghezza delle sezioni trasversali (metri) € 1,29 x ") +
                 F6s(larghezza) + kAcapo;
  }
  // The price is per point, without steps or a minimum: 2 points add 826.34.
  const double punti = num("NUM3");
  if (punti > 0) {
    d.Totale += punti * kPuntoGps;
    d.Calcoli += kAcapo + QStringLiteral("Rilievo con Tecniche Gps di Capisaldi:") + kAcapo + QStringLiteral("Punti di tolleranza planimetrica € ") +
                 M(kPuntoGps) + QStringLiteral(" x ") + Q(punti) + kAcapo;
  }
  ChiudiSezioneVQT(ctx, d);
}

namespace {

// The quality coefficient of a study: 1 plus the steps of the choices that move it.
double coefficienteQualita(const ContestoVQT& ctx) {
  // Each row names a field and the one choice in it that changes the coefficient; other choices
  // leave it alone. The comparison is on the exact text, so a choice reworded on the page without
  // a change here would lose its step silently.
  const std::tuple<const char*, const char*, double> passi[] = {
      {"DESCRIZIONE3", "Estese", 0.15},
      {"DESCRIZIONE4", "Ampliamento/Modificazioni", -0.2},
      {"DESCRIZIONE5", "Tutte quelle previste dal Dpcm", 0.15},
      {"DESCRIZIONE6", "Metodi analitico numerici (utilizzo di modelli di simulazione)", 0.2},
      {"DESCRIZIONE7", "Cartografia numerica e uso di Gis", 0.1},
      {"DESCRIZIONE8", "Presenza di almeno un'alternativa progettuale realizzabile", 0.1},
      {"DESCRIZIONE9", "Analisi sommaria o assente", -0.1},
  };
  // The steps are added, not multiplied: 0.15 for extended works, 0.1 for digital maps and -0.1
  // for a summary analysis give 1.15. The result lies between 0.7 and 1.7.
  double k = 1;
  for (const auto& [campo, scelta, passo] : passi)
    if (Testo(ctx, QString::fromLatin1(campo)) == QString::fromUtf8(scelta)) k += passo;
  return k;
}

}  // namespace

// Finds the percentage by kind of study and value of the works, corrects it by the quality
// coefficient, then takes the expenses on the resulting fee. It writes its result directly,
// without ChiudiSezioneVQT.
void CalcolaImpattoAmbientaleVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  // The expense percentage depends on the value of the works, although it is later applied to the
  // fee. It is rounded here so that the text and the amount use the same figure.
  const double spese = shared::Arrotonda(4, PercentualeSpese(v));
  const QString studio = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  // The kind of study is appended to a title that must already be in d, so a second run on the
  // same d would repeat it.
  d.Titolo += QLatin1Char(' ') + studio.toUpper();
  const int i = IndiceScelta(studio, {"Prefattibilità ambientale", "Studio di impatto ambientale", "Studio di fattibilità ambientale"});
  // The kind's position, from 1, completes the table code: the second kind gives 1.B40.02. with
  // its closing dot. An unknown kind leaves 1.B40. alone, and the table is then not searched.
  d.CodiceTabella = QStringLiteral("1.B40.") + (i < 0 ? QString() : QStringLiteral("0%1.").arg(i + 1));
  const double aliquota = i < 0 ? 0 : CoefficienteTabella(ctx.tabelle->geo, d.CodiceTabella, v);
  // The choices are listed only when there is a value and a percentage for it, so an incomplete
  // page does not print a row of empty labels.
  if (v > 0 && aliquota != 0) {
    auto riga = [&ctx](const char* etichetta, const char* campo) -> QString {
      return QString::fromUtf8(etichetta) + Testo(ctx, QString::fromLatin1(campo)) + kAcapo;
    };
    d.Calcoli += QStringLiteral("Importo opera: €: ") + M(v) + QStringLiteral(" - Percentuale: ") + F4s(aliquota) + QStringLiteral("%") + kAcapo +
                 riga("Opere: ", "DESCRIZIONE3") + riga("Intervento: ", "DESCRIZIONE4") + riga("Componenti ambientali: ", "DESCRIZIONE5") +
                 riga("Livello di analisi: ", "DESCRIZIONE6") + riga("Cartografia: ", "DESCRIZIONE7") + riga("Alternative: ", "DESCRIZIONE8") +
                 riga("Analisi: ", "DESCRIZIONE9");
  }
  const double k = coefficienteQualita(ctx);
  // The percentage is in points, hence the division by 100. A value of 1,000,000 at 0.5 % with a
  // coefficient of 1.15 gives 5750. Without a percentage the fee is 0.
  d.Totale = v * aliquota / 100 * k;
  if (d.Totale > 0)
    d.Calcoli += QStringLiteral("€ ") + M(v) + QStringLiteral(" x ") + F4s(aliquota) + QStringLiteral("%") + QStringLiteral(" x ") + M(k) + kAcapo;
  // The decree's lump-sum expenses, whatever the expenses box says.
  if (spese > 0) {
    d.DescRimborsoSpese1 = QStringLiteral("SPESE FORFETTARIE\r\nPercentuale spese : € ") + M(d.Totale) + QStringLiteral(" x ") + F4(spese) +
                           QStringLiteral("%");
    // This has to follow the fee, which is its base: at 10 %, a fee of 5750 brings expenses of
    // 575.
    d.RimborsoSpese1 = spese / 100 * d.Totale;
  }
  ctx.temporaneo.insert(QStringLiteral("TEMPN1"), 0);
  ctx.temporaneo.insert(QStringLiteral("TEMPA1"), QStringLiteral("22"));
  // The general message is set only when the write has failed and ctx.errore is still empty, so a
  // more precise error already stored there is kept.
  if (!ScriviRisultatoOrientamento(ctx, d.Titolo, d.Calcoli, d.Totale, 0, d.RimborsoSpese1, d.DescRimborsoSpese1, 0, {}, 0, {}) &&
      ctx.errore.isEmpty())
    ctx.errore = QStringLiteral("Impossibile scrivere il risultato del calcolo");
}

}  // namespace tariffs::vqt
