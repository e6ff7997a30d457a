// Section OR. 15 of the guideline (the energy performance certificate, item 148): the
// meeting and the drawing by time, the surveys of plans and façades by the brackets of
// table D2, the cadastral search, the certificate by kind of building and its on-line
// compilation. The vacazioni stay out of the reimbursement's base.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/SezioniGeometriVQT.h"

#include <cmath>

namespace tariffs::vqt {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
// Both overloads end the line with kAcapo, so callers pass text without a break. This one takes
// strings already composed with amounts.
void riga(DatiCalcoloVQT& d, const QString& s) { d.Calcoli += s + kAcapo; }
// A plain literal selects this overload and is decoded as UTF-8 through u, which keeps the
// accented letters intact.
void riga(DatiCalcoloVQT& d, const char* s) { d.Calcoli += u(s) + kAcapo; }

// Legal basis printed under the cadastral search, the certificate and the on-line compilation, the
// three charges that are not by time or by table D2.
const char* const kArt60 = "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i..";

// Writes the list of planned activities and adds nothing to the totals. It describes the whole
// service, so it doesn't depend on which steps are charged later.
void attivita(DatiCalcoloVQT& d) {
  d.Calcoli += kAcapo;
  for (const char* s : {"Attività previste:",
                        "-Colloquio con il committente per il conferimento dell'incarico e verifica della documentazione in suo "
                        "possesso (planimetrie e documentazione grafica relativa all'immobile, eventuali certificazioni precedenti, "
                        "documentazione tecnica degli impianti, altre relazioni pertinenti, ecc.).",
                        "- Sopralluogo per la verifica e l'integrazione della documentazione fornita dal committente.",
                        "- a) Rilievo completo dell'immobile per le piante e le sezioni per la restituzione grafica in scala 1:100.",
                        "- b) Rilievo dei prospetti con le caratteristiche delle superfici disperdenti, dei serramenti e dei ponti "
                        "termici.",
                        "- c) Individuazione delle caratteristiche degli impianti esistenti (generatore di calore, rete di "
                        "distribuzione, corpi radianti, sistemi di regolazione, pannelli solari, fotovoltaici, ecc.)",
                        "- Restituzione grafica dei rilievi in scala 1:100.",
                        "- Redazione del certificato con l'ausilio di specifico software.",
                        "- Consulenze per interventi di miglioramento energetico.",
                        "- Compilazione on-line del certificato su modello predisposto dalla Regione Piemonte (SICEE) e successiva "
                        "stampa."})
    riga(d, s);
}

// The surveys of plans (NUM2) and façades (NUM7), each by its kind's table of D2.
void rilievi(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const double piante = Num(ctx, QStringLiteral("NUM2")), prospetti = Num(ctx, QStringLiteral("NUM7"));
  // With neither surface filled the common headings are left out too.
  if (piante <= 0 && prospetti <= 0) return;
  d.Calcoli += kAcapo;
  riga(d, "Sopralluogo per il rilevamento e/o la verifica delle piante dell'immobile oggetto d'indagine a completamento delle "
          "planimetrie preesistenti o per le quali le planimetrie stesse non siano risultate reperibili, e rilevamento dei dati "
          "significativi per l'identificazione delle superfici disperdenti opache e trasparenti.");
  d.Calcoli += kAcapo;
  riga(d, "RILIEVI DI FABBRICATI");
  riga(d, "Onorari computati in base all'articolo 45 della Tariffa Professionale (Legge n.144 del 02/03/1949 s.m.i) Tabella D2");
  // `tipo` indexes both `tabelle` and `righe`, so the two arrays must keep the order of the
  // choices given to IndiceScelta. For "Prospetti complessi", the second choice, index 1 selects
  // D2E and the matching line.
  const struct {
    double superficie;
    int tipo;
    const char* tabelle[2];
    const char* righe[2];
  } blocchi[] = {
      {piante,
       IndiceScelta(Testo(ctx, QStringLiteral("DESCRIZIONE2")),
                    {"Piante o sezioni di edifici semplici", "Piante o sezioni di edifici con disposizione e forme irregolari"}),
       {"D2B", "D2C"},
       {"* Piante o sezioni di edifici semplici", "* Piante o sezioni di edifici irregolari tanto in piano che in elevazione"}},
      {prospetti, IndiceScelta(Testo(ctx, QStringLiteral("DESCRIZIONE5")), {"Prospetti semplici", "Prospetti complessi"}),
       {"D2D", "D2E"}, {"* Prospetti semplici", "* Prospetti complessi"}},
  };
  for (const auto& b : blocchi) {
    // Without a kind there is no table: the block prices nothing.
    if (b.superficie <= 0 || b.tipo < 0) continue;
    riga(d, b.righe[b.tipo]);
    riga(d, QStringLiteral("Superficie mq. ") + Q(b.superficie) + QStringLiteral(" in Scala 1:100"));
    // Plans and façades are run through the brackets one at a time, so the surface of one does not
    // affect the bracket of the other.
    d.Totale += ScaglioniSezioneVQT(ctx, d, b.tabelle[b.tipo], "02", b.superficie, 2);
  }
}

// Rooms beyond the first 4 at `oltre` each, over a fixed `fisso`.
double vani(DatiCalcoloVQT& d, double n, double fisso, double oltre) {
  // Writes its lines and returns the amount, leaving the total to the caller, which may still
  // raise it. Six rooms at 200 fixed and 25 beyond give 200 + 2 x 25 = 250, and four or fewer give
  // 200.
  riga(d, QStringLiteral("Fino a 4 vani catastali = € ") + M(fisso));
  if (n <= 4) return fisso;
  riga(d, QStringLiteral("Per ogni vano in più: n° ") + Q(n - 4) + QStringLiteral(" x € ") + M(oltre) + QStringLiteral(" = € ") + M(oltre * (n - 4)));
  return fisso + oltre * (n - 4);
}

// Returns the base fee without adding it to d.Totale. The meaning of n depends on the kind of
// building: rooms for the first three, cubic metres for the fourth.
double certificato(const ContestoVQT& ctx, DatiCalcoloVQT& d, double n) {
  // The case numbers are positions in the list returned by TipiEdificioVQT, so reordering that
  // list would change the prices. A text not found there gives -1 and ends in the default branch
  // with a fee of 0.
  const int tipo = int(TipiEdificioVQT().indexOf(Testo(ctx, QStringLiteral("DESCRIZIONE4"))));
  switch (tipo) {
    case 0:
      d.Calcoli += kAcapo;
      riga(d, "Ia) per appartamento su unico livello, in edificio a disposizione regolare con consistenza maggiore di quattro unità "
              "immobiliari residenziali:");
      riga(d, QStringLiteral("Totale vani: n° ") + Q(n));
      return vani(d, n, 200, 25);
    // Same rule as the case before at higher amounts: six rooms cost 220 + 2 x 35 = 290.
    case 1:
      d.Calcoli += kAcapo;
      riga(d, "Ib) per appartamento su unico livello, in edificio a disposizione regolare con consistenza fino a quattro unità "
              "immobiliari residenziali:");
      riga(d, QStringLiteral("Totale vani: n° ") + Q(n));
      return vani(d, n, 220, 35);
    case 2:
      d.Calcoli += kAcapo;
      riga(d, "II) per edifici uni/bifamiliari (compresi i fabbricati a schiera)");
      riga(d, QStringLiteral("Totale vani: n° ") + Q(n));
      riga(d, "Fisso € 300,00");
      riga(d, QStringLiteral("Per ogni vano: n° ") + Q(n) + QStringLiteral(" x € 35,00 = € ") + M(35 * n));
      // Here no rooms are included in the fixed part, and the count starts from the first: six
      // rooms give 300 + 6 x 35 = 510. The amounts stand in the printed lines as well and must be
      // changed together.
      return 300 + 35 * n;
    case 3: {
      riga(d, "III) per edifici diversi dagli edifici residenziali");
      riga(d, QStringLiteral("Totale volume: mc. ") + Q(n));
      int scaglioni = 0;
      QString codice;
      // Finds the bracket for the volume. Its code completes the key of the row that holds the
      // prices.
      ContaScaglioni(ctx.tabelle->geo, QStringLiteral("R15"), &scaglioni, &codice, n);
      const auto r = ctx.tabelle->geo.aliquota(QStringLiteral("1.R15.01.") + codice);
      // Without a bracket or a row the fee is 0, and the check must precede the reads through r
      // below.
      if (codice.isEmpty() || !r) return 0;
      riga(d, QStringLiteral("Fisso € ") + M(r->imp1));
      d.Calcoli += QStringLiteral("Per ogni mc.: n° ") + Q(n) + QStringLiteral(" x € ") + M(r->perc) + QStringLiteral(" = € ") + M(r->perc * n);
      // In this table `perc` is used as a price per cubic metre, not as a percentage, so there is
      // no division by 100. With 300 fixed and 0.5 per m³, 1000 m³ give 800.
      return r->imp1 + r->perc * n;
    }
    default:
      return 0;
  }
}

}  // namespace

// Writes the section from top to bottom, each step guarded by its own flag or quantity, so any of
// them can be absent. Charges by time go to d.TotaleVacazioni and the others to d.Totale. The
// amounts are added to what d already holds, and the section is closed once they are all in.
void CalcolaCertificazioneEnergeticaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QLatin1String(c)); };
  riga(d, "- OR. 15 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia");
  if (Flag(ctx, QStringLiteral("LOGIC4"))) attivita(d);
  if (const QString memo = Testo(ctx, QStringLiteral("MEMO1")); !memo.isEmpty()) {
    d.Calcoli += kAcapo;
    riga(d, memo);
  }
  // The meeting is charged in whole vacazioni, so 2.9 counts as 2. The hours of the drawing
  // further down keep their decimals.
  if (const double n = std::trunc(num("NUM1")); n > 0) {
    d.Calcoli += kAcapo;
    riga(d, "- Colloquio con il committente per il conferimento dell'incarico e verifica della documentazione in suo possesso "
            "(planimetrie e documentazione grafica relativa all'immobile, eventuali certificazioni precedenti, documentazione "
            "tecnica degli impianti, altre relazioni pertinenti, ecc.).");
    riga(d, "Onorari a vacazioni ai sensi dell'art. 32 della Legge n.144 del 02/03/1949 s.m.i..");
    riga(d, QStringLiteral("Geometra: n° ") + Q(n) + QStringLiteral(" x € ") + M(num("IMPORTO1")) + QStringLiteral(" = € ") + M(n * num("IMPORTO1")));
    d.TotaleVacazioni += n * num("IMPORTO1");
  }
  rilievi(ctx, d);
  const double h1 = num("NUM3"), t1 = num("IMPORTO2"), h2 = num("NUM4"), t2 = num("IMPORTO3");
  // The test is on the amounts, not on the hours: hours without a rate do not open the block.
  if (h1 * t1 + h2 * t2 > 0) {
    d.Calcoli += kAcapo;
    riga(d, "Restituzione grafica dei rilievi eseguiti in scala adeguata (1:100) per formazione planimetrie di supporto alla "
            "predisposizione del certificato energetico.");
    if (h1 > 0 && t1 > 0)
      riga(d, QStringLiteral("Vacazione per professionista: ") + F6s(h1) + QStringLiteral(" x € ") + M(t1) + QStringLiteral(" = € ") + M(h1 * t1));
    if (h2 > 0 && t2 > 0)
      riga(d, QStringLiteral("Vacazione per aiuto di concetto: ") + F6s(h2) + QStringLiteral(" x € ") + M(t2) + QStringLiteral(" = € ") + M(h2 * t2));
    // Both products can be added without repeating the tests above, since a missing quantity or
    // rate makes its product 0. For 3 at 50 and nothing for the assistant, 150 is added.
    d.TotaleVacazioni += h1 * t1 + h2 * t2;
  }
  if (Flag(ctx, QStringLiteral("LOGIC2"))) {
    d.Calcoli += kAcapo;
    riga(d, "- Indagine per il reperimento dei dati catastali:");
    riga(d, kArt60);
    riga(d, "Fisso di € 20,00");
    d.Totale += 20;
  }
  if (const double n = num("NUM5"); n > 0) {
    d.Calcoli += kAcapo;
    riga(d, "* Redazione dell'attestazione di certificato con l'ausilio di specifico software, compresi tutti i  calcoli degli  "
            "elementi significativi:");
    riga(d, kArt60);
    // Kept in a local because the surcharge for several levels applies to this fee alone and not
    // to the surveys already in d.Totale.
    double a = certificato(ctx, d, n);
    if (Flag(ctx, QStringLiteral("LOGIC1")) && num("NUM6") > 0) {
      d.Calcoli += kAcapo;
      riga(d, "Ic) per appartamento su più livelli, di cui ai precedenti punto");
      riga(d, QStringLiteral("Maggiorazione fino al 30%: € ") + M(a) + QStringLiteral(" x ") + M(num("NUM6")) + QStringLiteral("% = € ") +
                  M(a * num("NUM6") / 100));
      // Raised after its line is written, since that line shows the fee before the surcharge. A
      // fee of 250 with 30 in NUM6 prints 75 and becomes 325.
      a += a * num("NUM6") / 100;
    }
    d.Totale += a;
  }
  if (Flag(ctx, QStringLiteral("LOGIC3"))) {
    d.Calcoli += kAcapo;
    riga(d, "- Compilazione on-line del certificato su modello predisposto dalla Regione Piemonte (SICEE) e successiva stampa.");
    riga(d, kArt60);
    riga(d, "Fisso di € 80,00");
    d.Totale += 80;
  }
  d.Titolo = u("PRESTAZIONI PER IL RILASCIO DELL'ATTESTATO DI CERTIFICAZIONE ENERGETICA\r\n(Legge della Regione Piemonte 28 maggio "
               "2007 n. 13 - Disposizioni in materia di rendimento energetico nell'edilizia)");
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt
