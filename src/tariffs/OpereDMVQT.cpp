// The public-works sections of the guideline after the D.M. 4 aprile 2001: safety
// coordination (items 150 to 158), design and works supervision by phases (159 to 167)
// and works accounting (168). The first two apply the class's percentage to the works
// amount times the shares of the ticked parts, with flat-rate expenses that fall with
// the amount.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/CalcoloMerloni.h"
#include "tariffs/SezioniGeometriVQT.h"

#include "shared/dati/Numeri.h"

namespace tariffs::vqt {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
void riga(DatiCalcoloVQT& d, const QString& s) { d.Calcoli += s + kAcapo; }
QString nz(double x) { return shared::FormattaNumeroNonZero(2, x); }

// The flat-rate expenses: 30 % at 25.822,84, falling on a line to 15 % at 51.645.689,90.
double speseForfettarie(double v) { return PercentualeSpese(v); }

// The category prefix: the first 8 characters of the chosen category's code and ".". The
// category is the row at the position chosen in the form's list (whose entries may be
// shortened); without a list, the row DESCRIZIONE2 names.
QString categoria(const ContestoVQT& ctx, int gruppo, const char* lista) {
  const QVector<VoceMerloniVQT> righe = ctx.tabelle->vociMerloni.value(gruppo);
  // A list with no recorded position gives -1; that and a position past the last row both fall
  // through to the match by description.
  if (const int i = ctx.posizioni.value(QLatin1String(lista), -1); i >= 0 && i < righe.size()) return righe.at(i).codTab.left(8) + QLatin1Char('.');
  const QString scelta = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  for (const VoceMerloniVQT& r : righe)
    if (r.descrizione == scelta) return r.codTab.left(8) + QLatin1Char('.');
  // The empty prefix means no category was found; both callers report it in ctx.mancante when
  // there is a works amount.
  return {};
}

// An empty result means the table has no row for the code, which callers can tell apart from a
// share of 0.
std::optional<double> quota(const ContestoVQT& ctx, const QString& codice) {
  const auto r = ctx.tabelle->merloni.aliquota(codice);
  if (!r) return std::nullopt;
  return r->perc;
}

// A list the context does not hold counts as wholly unticked, and so does an index past its end.
// Only the upper bound is checked, so i must not be negative.
bool spuntata(const ContestoVQT& ctx, const char* lista, int i) {
  const QVector<bool> v = ctx.spunte.value(QLatin1String(lista));
  return i < v.size() && v.at(i);
}

// One safety phase: its share, the increments and risk factors ticked, the phase fee.
double fasesicurezza(const ContestoVQT& ctx, DatiCalcoloVQT& d, int s, const VoceMerloniVQT& fase, double v, double p) {
  // Puts ".01" after the fifth character: a codTab "ABCDEFGH" would become "ABCDE.01FGH". The
  // three characters from position 8, here "FGH", later pick this phase's column of the
  // increments.
  const QString k = fase.codTab.left(5) + QStringLiteral(".01") + fase.codTab.mid(5);
  const auto a = quota(ctx, k);
  if (!a) return 0;
  // The class rate p is in percent, the share a plain factor: 100000 at 5 with a share of 0.2
  // gives 1000.
  const double D = v * p * *a / 100;
  riga(d, s == 0 ? fase.descrizione.toUpper() : fase.descrizione.toUpper() + QStringLiteral(" - D.M. 4 aprile 2001 "));
  riga(d, QStringLiteral("CLASSE: ") + ctx.voce.value(QStringLiteral("TITOLO")).toString());
  riga(d, QStringLiteral("CATEGORIA: ") + Testo(ctx, QStringLiteral("DESCRIZIONE2")));
  riga(d, QStringLiteral("PERCENTUALE: ") + F4(p) + QStringLiteral("% - TOTALE ALIQUOTE: ") + F4(*a));
  riga(d, QStringLiteral("€ ") + M(v) + QStringLiteral(" x ") + F4(p) + QStringLiteral("% x ") + F4(*a) + QStringLiteral(" = € ") + M(D));
  double inc = 0, rischio = 0;
  const QVector<VoceMerloniVQT> maggiorazioni = ctx.tabelle->vociMerloni.value(42);
  for (int j = 0; j < maggiorazioni.size(); ++j) {
    if (!spuntata(ctx, "cxCheckListBoxMAGGIORAZIONISIC", j)) continue;
    const auto q = quota(ctx, maggiorazioni.at(j).codTab.left(8) + k.mid(8, 3));
    if (!q || *q <= 0) continue;
    // The first three rows of group 42 are increments, the later ones risk factors. They are
    // summed apart because the phase fee combines them differently, so the order of the rows
    // matters.
    if (j < 3) {
      // A sum still at 0 marks the first entry of its kind, so the heading is printed once. This
      // relies on shares of 0 or less having been skipped above.
      if (inc == 0) riga(d, QStringLiteral("INCREMENTI"));
      inc += *q;
    } else {
      if (rischio == 0) riga(d, QStringLiteral("Maggiorazioni per fattori di rischio:"));
      rischio += *q;
    }
    riga(d, maggiorazioni.at(j).descrizione + QStringLiteral(" + ") + nz(*q) + QStringLiteral("% = € ") + M(D * *q / 100));
  }
  // Increments raise the share and the risk factors then multiply the result: a base of 1000 with
  // 10 of increments and 20 of risk gives 1000 x 1.1 x 1.2 = 1320. The lines printed above are
  // each worked on the base alone, as 100 and 200.
  const double g = v * p / 100 * (*a + inc / 100 * *a) * (rischio / 100 + 1);
  if (g > 0) riga(d, QStringLiteral("Totale ") + fase.descrizione + QStringLiteral(" = € ") + M(g) + kAcapo);
  return g;
}

void sicurezza(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  if (const QString memo = Testo(ctx, QStringLiteral("MEMO1")); !memo.isEmpty()) riga(d, memo);
  // Items 150 to 158 map to category groups 14 to 22, the same groups that progettazione reaches
  // from 159 to 167 with its own offset.
  const QString c = categoria(ctx, ctx.idVoce - 136, "cxDBListBoxSICUREZZA");
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  if (c.isEmpty() && v > 0) ctx.mancante = QStringLiteral("VQT_MERLONIVOCI");
  double sf = 0;
  if (v > 0) {
    riga(d, QStringLiteral("Importo opera: € ") + M(v));
    sf = speseForfettarie(v);
  }
  const double p = PercentualeFormulaLavoriPubblici(ctx.tabelle->merloni, c, v);
  const QVector<VoceMerloniVQT> fasi = ctx.tabelle->vociMerloni.value(41);
  // The index s serves both the check list and the rows of group 41, so the two must keep the same
  // order.
  for (int s = 0; s < 5 && s < fasi.size(); ++s) {
    if (spuntata(ctx, "cxCheckListBoxSICUREZZA", s)) d.Totale += fasesicurezza(ctx, d, s, fasi.at(s), v, p);
    if (d.Totale > 0) {
      d.DescRimborsoSpese1 = QStringLiteral("SPESE FORFETTARIE: ") + F4(sf) + QStringLiteral("%") + kAcapo + QStringLiteral("Totale spese: € ") +
                             M(sf / 100 * d.Totale);
      // Assigned, not added: each pass works the expenses again on the running total. With phases
      // of 1000 and 500 at 30 % it holds 300, then 450.
      d.RimborsoSpese1 = sf / 100 * d.Totale;
    }
  }
  const double riduzione = Num(ctx, QStringLiteral("NUM1"));
  if (Flag(ctx, QStringLiteral("LOGIC1")) && riduzione > 0) {
    // The flat expenses stay those of the unreduced fee.
    riga(d, QStringLiteral("RIDUZIONI IN % SUL TOTALE"));
    // Built before the subtraction because it quotes the unreduced total: 1500 at 10 % prints a
    // reduction of 150, and 1350 is left.
    d.Calcoli += QStringLiteral("€ ") + M(d.Totale) + QStringLiteral(" x ") + Q(riduzione) + QStringLiteral("% = € ") + M(d.Totale * riduzione / 100);
    d.Totale -= d.Totale * riduzione / 100;
  }
  d.Titolo = QStringLiteral("SICUREZZA SUL LAVORO  - D.M. 4 aprile 2001");
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

// One design phase: the group its parts are read from, the check list that ticks them by position,
// and the texts it prints.
struct FaseProgetto {
  int gruppo;
  const char* lista;
  int voci;  // the first items that open the phase
  const char* intestazione;
  const char* titoloSpese;
  const char* etichettaSpese;
};

const FaseProgetto kFasi[] = {
    {8, "cxCheckListBoxCOSTRDMPROGPREL", 9, "PROGETTO PRELIMINARE - D.M. 4 aprile 2001",
     "SPESE PER PROGETTAZIONE PRELIMINARE - D.M. 4 aprile 2001", "Spese forfettarie su progetto preliminare : € "},
    {9, "cxCheckListBoxCOSTRDMPROGDEF", 9, "PROGETTO DEFINITIVO - D.M. 4 aprile 2001",
     "SPESE PER PROGETTAZIONE DEFINITIVA - D.M. 4 aprile 2001", "Spese forfettarie su progetto definitivo : € "},
    {10, "cxCheckListBoxCOSTRDMPROGESEC", 5, "PROGETTO ESECUTIVO - D.M. 4 aprile 2001",
     "SPESE PER PROGETTAZIONE ESECUTIVA - D.M. 4 aprile 2001", "Spese forfettarie su progetto esecutivo : € "},
    {11, "cxCheckListBoxCOSTRDMPROGDIRLAVORI", 5, "DIREZIONE LAVORI - D.M. 4 aprile 2001",
     "SPESE PER DIREZIONE LAVORI - D.M. 4 aprile 2001", "Spese forfettarie su direzione lavori : € "},
};

double faseProgetto(const ContestoVQT& ctx, DatiCalcoloVQT& d, const FaseProgetto& f, const QString& c, double v, double p) {
  bool aperta = false;
  // A tick beyond the first f.voci entries does not open the phase by itself: in a list with 9,
  // ticking only index 9 yields no text and no fee. Once the phase is open, every ticked part with
  // a share counts.
  for (int i = 0; i < f.voci; ++i) aperta = aperta || spuntata(ctx, f.lista, i);
  if (!aperta) return 0;
  // Parts this phase from whatever an earlier one wrote; the first phase starts without a blank
  // line.
  if (!d.Calcoli.isEmpty()) d.Calcoli += kAcapo;
  riga(d, u(f.intestazione));
  if (const QString memo = Testo(ctx, QStringLiteral("MEMO1")); !memo.isEmpty()) riga(d, memo);
  riga(d, ctx.voce.value(QStringLiteral("TITOLO")).toString());
  riga(d, Testo(ctx, QStringLiteral("DESCRIZIONE2")));
  riga(d, QStringLiteral("Importo opera: € ") + M(v) + QStringLiteral(" - Aliquota: ") + F4(p) + QStringLiteral("%"));
  double somma = 0;
  const QVector<VoceMerloniVQT> parti = ctx.tabelle->vociMerloni.value(f.gruppo);
  for (int j = 0; j < parti.size(); ++j) {
    if (!spuntata(ctx, f.lista, j)) continue;
    const QString& codice = parti.at(j).codTab;
    // The category enters in the middle of the code: part "ABCDEFGH" with prefix "12345678." looks
    // up "ABCDE678FGH". A part without a row is left out of the sum.
    const auto a = quota(ctx, codice.left(5) + c.mid(5, 3) + codice.mid(5));
    if (!a) continue;
    somma += *a;
    if (v > 0 && somma > 0) riga(d, parti.at(j).descrizione + (f.gruppo == 9 ? QStringLiteral(" =. ") : QStringLiteral(" = ")) + nz(*a));
  }
  // Without a works amount the headings stay in the text, but no fee or expenses are added.
  if (v <= 0) return 0;
  // The shares are summed before they are applied: 100000 at 5 % with parts of 0.2 and 0.1 gives
  // 5000 x 0.3 = 1500.
  const double g = v * p / 100 * somma;
  riga(d, QStringLiteral("Totale Parzializzazioni = ") + Q(somma));
  riga(d, QStringLiteral("€ ") + nz(v) + QStringLiteral(" x ") + nz(p) + QStringLiteral("% x ") + nz(somma) + QStringLiteral(" = € ") + M(g));
  const double sf = speseForfettarie(v);
  if (sf > 0) {
    d.DescRimborsoSpese1 += u(f.titoloSpese) + kAcapo + u(f.etichettaSpese) + M(g) + QStringLiteral(" x ") + F4(sf) + QStringLiteral("% = € ") +
                            M(g * sf / 100) + kAcapo;
    // Added up, unlike in sicurezza, because each call sees only its own phase's fee.
    d.RimborsoSpese1 += sf / 100 * g;
  }
  return g;
}

void progettazione(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString c = categoria(ctx, ctx.idVoce - 145, "cxDBListBoxPROGDLLBASE");
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  if (c.isEmpty() && v > 0) ctx.mancante = QStringLiteral("VQT_MERLONIVOCI");
  const double p = PercentualeFormulaLavoriPubblici(ctx.tabelle->merloni, c, v);
  // The phases run in table order, which is also their order in the text, and each appends to the
  // same d.
  for (const FaseProgetto& f : kFasi) d.Totale += faseProgetto(ctx, d, f, c, v, p);
  // The design page's "Preleva importo dal progetto" wants the phase fees alone.
  if (ctx.soloImporto) return;
  // The reduction is worked on the design fee entered in IMPORTO2 and taken from the total after
  // all phases. The expenses gathered by phase are not worked again here.
  if (const double r = Num(ctx, QStringLiteral("IMPORTO2")); r > 0) {
    d.Calcoli += kAcapo;
    riga(d, QStringLiteral("RIDUZIONE SU PROGETTO"));
    riga(d, QStringLiteral("Onorario di progettazione: € ") + M(r));
    d.Totale -= ScaglioniSezioneVQT(ctx, d, "DMR", "01", r, 1);
  }
  d.Titolo.clear();
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

void contabilita(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  if (const QString memo = Testo(ctx, QStringLiteral("MEMO1")); !memo.isEmpty()) riga(d, memo);
  if (const double v = Num(ctx, QStringLiteral("IMPORTO1")); v > 0) {
    riga(d, QStringLiteral("Tabella M2 - Importo: € ") + M(v));
    // Calcoli is handed over by address along with the amount; with no amount the total keeps the
    // value it came in with.
    d.Totale = CalcolaAliquoteProgressive(ctx.tabelle->geo, QStringLiteral("1.M20.01."), &d.Calcoli, v, 1);
  }
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double p = Num(ctx, QStringLiteral("NUM1"));
    d.DescRimborsoSpese1 = QStringLiteral("SPESE PER CONTABILITA' LAVORI") + kAcapo + QStringLiteral("Totale contabilità lavori € ") + M(d.Totale) +
                           QStringLiteral(" x ") + M(p) + QStringLiteral("% = € ") + M(p * d.Totale / 100);
    // The expenses stay beside the fee: 2000 at 15 % puts 300 here and leaves the total at 2000.
    d.RimborsoSpese1 = p * d.Totale / 100;
  }
  d.Titolo = QStringLiteral("CONTABILITA' LAVORI - D.M. 4 aprile 2001");
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

}  // namespace

// The ranges do not overlap, so at most one section runs, and any other item leaves ctx and d as
// they were. The group offsets inside the sections depend on these bounds.
void CalcolaLavoriPubbliciDMVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  if (ctx.idVoce >= 150 && ctx.idVoce <= 158) sicurezza(ctx, d);
  if (ctx.idVoce >= 159 && ctx.idVoce <= 167) progettazione(ctx, d);
  if (ctx.idVoce == 168) contabilita(ctx, d);
}

}  // namespace tariffs::vqt
