// The guideline's constructions (Art. 57: design, works direction and works accounting,
// each with its own expense reimbursement) and acceptance tests of third parties' works
// (Art. 58). Design and direction take table H4's rate and the shares of table I2.
#include "shared/dati/Numeri.h"
#include "tariffs/SezioniGeometriVQT.h"

namespace tariffs::vqt {

namespace {

// One phase of the works: its row in table I2, the box that says it was performed, the field with
// the percentage performed, and the wording for the text. The fields are names to look up, not
// values.
struct Fase {
  const char* codice;
  const char* casella;
  const char* percentuale;
  const char* testo;
};

// The order is the order of the lines in the text. Codes run on into the direction phases, since
// both lists read the same column of table I2.
const Fase kFasiProgetto[] = {
    {"01", "LOGIC1", "NUM1", "Progetto di massima"},         {"02", "LOGIC2", "NUM2", "Preventivo sommario"},
    {"03", "LOGIC3", "NUM3", "Progetto esecutivo"},          {"04", "LOGIC4", "NUM4", "Preventivo particolareggiato"},
    {"05", "LOGIC5", "NUM5", "Particolari costruttivi"},     {"06", "LOGIC6", "NUM6", "Capitolati e contratti"},
};
// The boxes start at LOGIC12 because LOGIC7 is the design's surcharge and LOGIC8 to LOGIC11 are
// the project updates.
const Fase kFasiDirezione[] = {
    {"07", "LOGIC12", "NUM7", "Direzione lavori"},
    {"08", "LOGIC13", "NUM8", "Assistenza al collaudo"},
    {"09", "LOGIC14", "NUM9", "Liquidazione dei lavori"},
};
// The "Aggiornamento di progetto" boxes of the design phases 03 to 06.
const char* aggiornamento(const QString& codice) {
  // Phases 01 and 02 have no such box and get a null pointer, which quotaFase tests before reading
  // the flag.
  if (codice == QLatin1String("03")) return "LOGIC8";
  if (codice == QLatin1String("04")) return "LOGIC9";
  if (codice == QLatin1String("05")) return "LOGIC10";
  if (codice == QLatin1String("06")) return "LOGIC11";
  return nullptr;
}

const QString kNotaIntegrale = QStringLiteral("Onorario calcolato integralmente con parzializzazioni superiori al 80%");

// The share a phase counts with its line, 0 when it does not count.
double quotaFase(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& prefissoI2, const Fase& f) {
  // Reads a phase's share from table I2 and reduces it when the phase was done in part. A share of
  // 0.35 performed at 60 % counts 0.21. The line is written here, so the callers just add up the
  // results.
  const QString codice = QString::fromLatin1(f.codice);
  // Only a phase performed needs its share.
  if (!Flag(ctx, QString::fromLatin1(f.casella))) return 0;
  double quota = AliquotaPrestazioneParziale(ctx.tabelle->geo, ctx.temporaneo, prefissoI2, codice);
  // Leaving before the phase's name is appended keeps a phase without a share out of the text.
  if (quota <= 0) return 0;
  const double p = Num(ctx, QString::fromLatin1(f.percentuale));
  d.Calcoli += QString::fromUtf8(f.testo);
  // A percentage of 0 means the field was left empty, so the whole share counts, as it does from
  // 100 upwards.
  const bool parziale = p > 0 && p < 100;
  // Works direction has its own wording for a partial percentage. The arithmetic is the same as
  // for the other phases.
  if (codice == QLatin1String("07")) {
    if (parziale) {
      const double q = shared::Arrotonda(3, p / 100 * quota);
      d.Calcoli += QStringLiteral(" (") + Q(p) + QStringLiteral("% per mancata ass. ) = ") + Q(quota) + QStringLiteral(" x ") + M(p) +
                   QStringLiteral("% = ") + F3s(q) + kAcapo;
      return q;
    }
    d.Calcoli += QStringLiteral(" = ") + F4s(quota) + kAcapo;
    return quota;
  }
  if (parziale) {
    const double q = shared::Arrotonda(3, p / 100 * quota);
    d.Calcoli += QStringLiteral(" = ") + F3s(quota) + QStringLiteral(" x ") + Q(p) + QStringLiteral("% = ") + F3s(q) + kAcapo;
    return q;
  }
  const char* agg = aggiornamento(codice);
  // The update box changes the wording and not the share, and it is looked at just when the phase
  // counts whole.
  if (agg && Flag(ctx, QString::fromLatin1(agg))) d.Calcoli += QStringLiteral(" (Agg. progetto): ");
  d.Calcoli += QStringLiteral(" = ") + F3s(quota) + kAcapo;
  return quota;
}

// True when at least one phase from da up to, but not including, a is ticked. The blocks use it to
// stay silent when no phase was performed.
bool unaDelle(const ContestoVQT& ctx, const Fase* da, const Fase* a) {
  for (const Fase* f = da; f != a; ++f)
    if (Flag(ctx, QString::fromLatin1(f->casella))) return true;
  return false;
}

// The 25 % surcharge for partial services on `importo`, when `casella` is ticked.
double maggiorazioneParziale(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* casella, double importo) {
  // Returns the amount unchanged without the tick. With it, 1000 prints an increase of 250 and
  // comes back as 1250, so the caller must store the result.
  if (!Flag(ctx, QString::fromLatin1(casella))) return importo;
  d.Calcoli += kAcapo + QStringLiteral("Maggiorazione per prestazioni parziali: 25%") + kAcapo + QStringLiteral("€ ") + M(importo) +
               QStringLiteral(" x 25% = € ") + M(importo * 0.25) + kAcapo;
  return importo * 1.25;
}

// The heading of a block with its works value and rate.
void intestazioneBlocco(DatiCalcoloVQT& d, const QString& titolo, const QString& etichetta, double a, double aliquota) {
  // Written before the shares are read, so a block with a works value and a ticked phase shows its
  // rate even when that rate is 0.
  d.Calcoli += titolo + kAcapo + etichetta + M(a) + kAcapo + QStringLiteral("Aliquota: ") + F4(aliquota) + QStringLiteral("%") + kAcapo +
               QStringLiteral("Prestazioni eseguite: ") + kAcapo;
}

// Carries the results from block to block. Design leaves its shares in S for the direction to
// read, and D, W and CL hold the amounts of design, direction and accounting. A block that is
// skipped leaves its zeros, so the final sum needs no checks.
struct Blocchi {
  double S = 0;  // the design shares
  double D = 0, W = 0, CL = 0;
  RimborsoSpese r1, r2, r3;
};

// Design fee: works value times the H4 rate times the sum of the shares performed. 100000 at 5 %
// with shares of 0.4 gives 2000, or 2500 with the partial surcharge.
void progettazione(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& colonna, const QString& prefissoI2, Blocchi& b) {
  const double a = Num(ctx, QStringLiteral("IMPORTO1"));
  if (a <= 0 || !unaDelle(ctx, std::begin(kFasiProgetto), std::end(kFasiProgetto))) return;
  const double aliquota = CoefficienteTabella(ctx.tabelle->geo, colonna, a);
  const double intero = a * aliquota / 100;
  intestazioneBlocco(d, QStringLiteral("PROGETTAZIONE"), QStringLiteral("Importo lavori di progetto: € "), a, aliquota);
  // Without a rate the shares are not read, so S stays 0 and does not count in the direction's 80
  // % test.
  if (aliquota > 0)
    for (const Fase& f : kFasiProgetto) b.S += quotaFase(ctx, d, prefissoI2, f);
  if (b.S > 0) {
    b.D = b.S * intero;
    d.Calcoli += QStringLiteral("Totale = ") + F3s(b.S) + kAcapo + QStringLiteral("€ ") + M(a) + QStringLiteral(" x ") + F4(aliquota) +
                 QStringLiteral("% x ") + F3s(b.S) + QStringLiteral(" = € ") + M(b.D) + kAcapo;
    b.D = maggiorazioneParziale(ctx, d, "LOGIC7", b.D);
  }
  // Computed on the fee after the surcharge, so it has to follow that step.
  if (Flag(ctx, QStringLiteral("LOGIC18")))
    CalcolaRimborsoSpese(&b.r1, b.D, Num(ctx, QStringLiteral("TEMPN2")), 0, 0, nullptr, 0, 0, nullptr, true);
}

// Direction fee, built like the design fee but on its own works value and rate. It must run after
// progettazione, whose shares it needs to judge whether the two together are charged whole.
void direzione(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& colonna, const QString& prefissoI2, Blocchi& b) {
  const double a = Num(ctx, QStringLiteral("IMPORTO2"));
  if (a <= 0 || !unaDelle(ctx, std::begin(kFasiDirezione), std::end(kFasiDirezione))) return;
  const double aliquota = CoefficienteTabella(ctx.tabelle->geo, colonna, a);
  const double intero = a * aliquota / 100;
  intestazioneBlocco(d, kAcapo + QStringLiteral("DIREZIONE LAVORI - ART. 57 Legge n. 144 del 02/03/1949 s.m.i."),
                     QStringLiteral("Importo direzione lavori: € "), a, aliquota);
  double t = 0;
  if (aliquota > 0)
    for (const Fase& f : kFasiDirezione) t += quotaFase(ctx, d, prefissoI2, f);
  bool integrale = false;
  if (t > 0) {
    // Design and direction together above 80 % are charged whole.
    const bool intera = Flag(ctx, QStringLiteral("LOGIC17"));
    // Design at 0.5 and direction at 0.35 make 0.85, so the direction is lifted to 0.5 and the two
    // reach 1. Sums of 0.8 or less, and of 1 or more, stay as they are, and without the tick
    // nothing is lifted.
    if (intera && b.S + t > 0.8 && b.S + t < 1) {
      t = 1 - b.S;
      integrale = true;
      d.Calcoli += QStringLiteral("Totale = ") + F3s(t) + QStringLiteral(" (per somma parzializzazioni > 0.8)") + kAcapo;
    } else {
      d.Calcoli += QStringLiteral("Totale = ") + F3s(t) + kAcapo;
    }
    b.W = intero * t;
    d.Calcoli += QStringLiteral("€ ") + M(a) + QStringLiteral(" x ") + F4(aliquota) + QStringLiteral("% x ") + F3s(t) + QStringLiteral(" = € ") +
                 M(b.W) + kAcapo;
    b.W = maggiorazioneParziale(ctx, d, "LOGIC16", b.W);
  }
  // The null pointers leave the design and accounting slots of the call unused; just the
  // direction's fee and percentage go in.
  if (Flag(ctx, QStringLiteral("LOGIC19")))
    CalcolaRimborsoSpese(nullptr, 0, 0, b.W, Num(ctx, QStringLiteral("TEMPN3")), &b.r2, 0, 0, nullptr, true);
  // The note waits until the end so that it follows the amount and the surcharge lines.
  if (integrale) d.Calcoli += kAcapo + kNotaIntegrale;
}

// Accounting fee from the progressive rates of table M2, with increases for the kind of works. It
// depends on its own box and amount, not on the other two blocks.
void contabilita(const ContestoVQT& ctx, DatiCalcoloVQT& d, Blocchi& b) {
  const double importo = Num(ctx, QStringLiteral("IMPORTO3"));
  if (!Flag(ctx, QStringLiteral("TEMPL1")) || importo <= 0) return;
  d.Calcoli += kAcapo + QStringLiteral("CONTABILITA' LAVORI - ART. 57 Legge n. 144 del 02/03/1949 s.m.i.") + kAcapo +
               QStringLiteral("Tabella M2 - Importo: € ") + M(importo) + kAcapo;
  const double cl = CalcolaAliquoteProgressive(ctx.tabelle->geo, QStringLiteral("1.M20.01."), &d.Calcoli, importo, 1);
  d.Calcoli += QStringLiteral("Totale contabilità lavori = € ") + M(cl) + kAcapo;
  // Every increase on the table's amount, none on another.
  struct Aumento {
    const char* casella;
    double perc;
    const char* testo;
  };
  const Aumento aumenti[] = {{"TEMPL2", 0.2, "Aumento del 20% per riparazioni e trasformazioni = € "},
                             {"TEMPL3", 0.1, "Aumento del 10% per aggiunte e ampliamenti = € "},
                             {"TEMPL4", 0.6, "Aumento del 60% per ordinaria manutenzione = € "}};
  // Starts from the table's amount and adds each increase computed on cl. With 1000, the 20 % and
  // 10 % together give 1300 and not 1320.
  b.CL = cl;
  for (const Aumento& a : aumenti) {
    if (!Flag(ctx, QString::fromLatin1(a.casella))) continue;
    d.Calcoli += QString::fromUtf8(a.testo) + M(cl * a.perc) + kAcapo;
    b.CL += cl * a.perc;
  }
  // Comes last because the reimbursement is a share of the amount with its increases.
  if (Flag(ctx, QStringLiteral("TEMPL5")))
    CalcolaRimborsoSpese(nullptr, 0, 0, 0, 0, nullptr, b.CL, Num(ctx, QStringLiteral("TEMPN4")), &b.r3, true);
}

}  // namespace

// Runs the three blocks of Art. 57 in order and adds their amounts. It writes its result itself
// instead of closing through ChiudiSezioneVQT, because each block brings its own reimbursement and
// text.
void CalcolaCostruzioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString categoria = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  // Items 23 and 24 are the first two letters; any other item is labelled as the third.
  const QString lettera = ctx.idVoce == 23   ? QStringLiteral(" I Lettera - ")
                          : ctx.idVoce == 24 ? QStringLiteral(" II Lettera - ")
                                             : QStringLiteral(" III Lettera - ");
  d.Calcoli += QStringLiteral("TAB. H4 - CAT.") + lettera + categoria + kAcapo;
  const QString memo = Testo(ctx, QStringLiteral("MEMO1"));
  if (!memo.isEmpty()) d.Calcoli += memo + kAcapo;
  const QString colonna = ColonnaH4VQT(categoria);
  // Table I2 shares its column numbers with H4. Characters 6 to 8 of the H4 key are the column
  // with its dot, so a key ending in "01." leads to "1.I20.01.", ready for a phase code.
  const QString prefissoI2 = QStringLiteral("1.I20.") + colonna.mid(6, 3);
  Blocchi b;
  progettazione(ctx, d, colonna, prefissoI2, b);
  direzione(ctx, d, colonna, prefissoI2, b);
  contabilita(ctx, d, b);
  d.Totale = b.D + b.W + b.CL;
  d.RimborsoSpese1 = b.r1.importo;
  d.DescRimborsoSpese1 = b.r1.testo;
  d.RimborsoSpese2 = b.r2.importo;
  d.DescRimborsoSpese2 = b.r2.testo;
  d.RimborsoSpese3 = b.r3.importo;
  d.DescRimborsoSpese3 = b.r3.testo;
  // The three reimbursements are the blocks' own: LOGICSPESE1 plays no part here.
  ctx.temporaneo.insert(QStringLiteral("TEMPN1"), 0);
  ctx.temporaneo.insert(QStringLiteral("TEMPA1"), QStringLiteral("22"));
  // The general message is set just when the writer failed without leaving one, so a more precise
  // error is not overwritten.
  if (!ScriviRisultatoOrientamento(ctx, d.Titolo, d.Calcoli, d.Totale, 0, d.RimborsoSpese1, d.DescRimborsoSpese1, d.RimborsoSpese2,
                                   d.DescRimborsoSpese2, d.RimborsoSpese3, d.DescRimborsoSpese3) &&
      ctx.errore.isEmpty())
    ctx.errore = QStringLiteral("Impossibile scrivere il risultato del calcolo");
}

// Fee for acceptance tests: a percentage from table N on the value of the works. The type of test
// chooses column 01 or 02.
void CalcolaCollaudoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString memo = Testo(ctx, QStringLiteral("MEMO1"));
  if (!memo.isEmpty()) d.Calcoli += memo + kAcapo;
  const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const int i = IndiceScelta(tipo, {"Collaudo ed esami di atti contabili", "Collaudo ecc. con riparto spese fra condomini, coutenti, ecc"});
  d.CodiceTabella = QStringLiteral("1.N00") + (i < 0 ? QString() : QStringLiteral(".0%1.").arg(i + 1));
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  // Beyond the table the power formula; rounded to 4 decimals.
  const double aliquota = i < 0 ? 0 : CoefficienteTabella(ctx.tabelle->geo, d.CodiceTabella, v);
  // The rate is a percentage: 0.5 on 200000 gives 1000.
  d.Totale = aliquota * v / 100;
  if (aliquota > 0 && v > 0)
    d.Calcoli += tipo + kAcapo + QStringLiteral("Importo dell'opera € ") + M(v) + kAcapo + QStringLiteral("Aliquota Tab. N. ") + F6s(aliquota) +
                 QStringLiteral("%") + kAcapo + QStringLiteral("Importo € ") + M(v) + QStringLiteral(" x ") + F6s(aliquota) +
                 QStringLiteral("%") + kAcapo;
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
