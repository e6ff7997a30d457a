// The professional body's own guideline sections OR. 1 (statements of condition for
// expropriations), OR. 3 (acquisition of areas by the province), OR. 4
// (re-establishing boundaries), OR. 5 (planimetric surveys), OR. 8 (safety plans),
// OR. 7 (building amnesty) and OR. 10 (acceptance tests). The labels are the guideline's own, spelling and
// spacing included.
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloVQT.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/TipiMappaliVQT.h"

#include <algorithm>
#include <iterator>

namespace tariffs::vqt {

namespace {

// Gives only the printed form of a product, for example 3 x 31 = 93, and adds nothing to a total.
// Callers multiply the same two factors again when they charge the item, so a rate changed in one
// place must be changed in the other, or text and sum drift apart.
QString conteggio(double n, double u) { return Q(n) + QStringLiteral(" x € ") + M(u) + QStringLiteral(" = € ") + M(n * u); }

// A bracket table over the whole of `valore`, in layout `tipo`; `codiceValori` the
// column of the rates ("1.P00.01.").
double scaglioni(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& tabella, const QString& codiceValori, double valore, int tipo) {
  // n is passed by address to ContaScaglioni and then by value to CalcolaScaglioni, so the two
  // calls cannot be swapped. The first takes the bare table name, the second the prefixed one:
  // "P00" becomes "1.P00.".
  int n = 0;
  QString riga;
  ContaScaglioni(ctx.tabelle->geo, tabella, &n, &riga, valore);
  // d.Calcoli goes in by address, so the callers put their own introductory text there before
  // calling and add only the returned amount to their sums. tabella and codiceValori must name the
  // same table, since nothing here compares them.
  return CalcolaScaglioni(ctx.tabelle->geo, codiceValori, QStringLiteral("1.") + tabella + QLatin1Char('.'), valore, n, tipo, &d.Calcoli);
}

}  // namespace

// Builds the fee from two bases: a, the bracket amount on the number of parcels, and b, the survey
// of the buildings on them. The optional increase and reduction work on a alone. Vacations are
// kept apart in d.TotaleVacazioni and do not enter d.Totale here.
void CalcolaStatiConsistenzaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // Fields are read by generic names whose meaning belongs to the section: NUM1 is an area here, a
  // number of parcels in OR. 3, stations in OR. 4 and points in OR. 5. A reading cannot be moved
  // from one section to another without checking its names.
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  auto flag = [&ctx](const char* c) { return Flag(ctx, QString::fromLatin1(c)); };
  // Each section's calculation runs between ApriSezione and ChiudiSezioneVQT. Text and amounts
  // have to be put into d between the two calls.
  ApriSezione(ctx, d, QStringLiteral("- OR. 1 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  const double n = num("PERC1");
  d.Calcoli += QStringLiteral("Numero totale di particelle per pratica: ") + Q(n) + kAcapo;
  const double a = scaglioni(ctx, d, QStringLiteral("P00"), QStringLiteral("1.P00.01."), n, 3);
  // Increase and reduction are both taken on the plain a, so they do not compound. With a = 1000,
  // PERC2 = 20 and both flags set, they are 200 and 100, and the parcels' part becomes 1100, not
  // 1080.
  const double aumento = flag("LOGIC1") ? num("PERC2") * a / 100 : 0;
  const double riduzione = flag("LOGIC2") ? a * 10 / 100 : 0;
  double b = 0;
  const double superficie = num("NUM1");
  if (superficie > 0) {
    const QString rilievo = Testo(ctx, QStringLiteral("DESCRIZIONE3")), scala = Testo(ctx, QStringLiteral("DESCRIZIONE4"));
    d.Calcoli += QStringLiteral("6 - Per le particelle su cui insistono dei fabbricati, il rilievo e la restituzione ") +
                 QStringLiteral("grafica devono essere computati in base all'art.45 - della tabella D2 e all'art. 29, ") +
                 QStringLiteral("lettera d) della Tariffa Professionale Legge 02/03/1949, n. 144 e s.m.i.") + kAcapo + rilievo +
                 QStringLiteral(" in scala ") + scala + kAcapo + QStringLiteral("Superficie mq. ") + M(superficie) + kAcapo;
    // The position in the list of surveys picks the letter of the table: index 2 gives "D2C". An
    // unknown survey has index -1, which is lifted to 0 and so uses "D2A". Reordering that list
    // would change the rates applied.
    const int i = std::max<qsizetype>(0, RilieviFabbricatiVQT().indexOf(rilievo));
    const QString codice = QStringLiteral("D2") + QChar(u'A' + i);
    // The position of the scale picks the column of rates. "1:200" is at index 2, so with table
    // D2B the key is "D2B.03" and the column "1.D2B.03.". A scale not in the list gives -1, raised
    // to 0, and falls on column ".01".
    const int s = QStringList{QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")}.indexOf(scala);
    const QString chiave = codice + QStringLiteral(".0") + QString::number(std::max(0, s) + 1);
    b = scaglioni(ctx, d, codice, QStringLiteral("1.") + chiave + QLatin1Char('.'), superficie, 2);
    d.Calcoli += QStringLiteral("TOTALE: ") + M(b) + kAcapo;
    const double h1 = num("NUM2"), r1 = num("IMPORTO1"), h2 = num("NUM3"), r2 = num("IMPORTO2");
    // Two pairs of hours and rate, one for the professional and one for the assistant. This sits
    // inside the test on the area, so hours entered without an area above 0 are not charged.
    d.TotaleVacazioni = h1 * r1 + h2 * r2;
    if (d.TotaleVacazioni > 0) {
      d.Calcoli += kAcapo + QStringLiteral("Restituzione grafica degli stessi rilievi con Onorari a vacazione ai sensi ") +
                   QStringLiteral("dell'art.31 della Legge n. 144 del 02/03/1949 s.m.i.") + kAcapo;
      // Each line needs both of its factors above 0, so an empty pair leaves no line. With 3 hours
      // at 50 and no assistant, only the first line is written and the vacations come to 150.
      if (h1 > 0 && r1 > 0) d.Calcoli += QStringLiteral("Vacazione per professionista: ") + conteggio(h1, r1) + kAcapo;
      if (h2 > 0 && r2 > 0) d.Calcoli += QStringLiteral("Vacazione per aiuto di concetto: ") + conteggio(h2, r2) + kAcapo;
    }
  }
  // The test is on the computed amount, not on the flag: with LOGIC1 set but PERC2 at 0, or with a
  // at 0, the paragraph is left out. The reduction below follows the same rule.
  if (aumento > 0)
    d.Calcoli += kAcapo + QStringLiteral("- Per particolari situazioni complesse (vivai, piantamenti di colture arboree) o ") +
                 QStringLiteral("per situazioni di disagiata accessibilità o viabilità (terreni montani, boschi, dirupi) i compensi ") +
                 QStringLiteral("di cui ai punti da 1) a 5) possono essere aumentati a discrezione in dipendenza delle difficoltà ") +
                 QStringLiteral("contingenti.") + kAcapo + QStringLiteral("Percentuale di aumento: ") + M(num("PERC2")) + QStringLiteral("% x € ") +
                 M(a) + QStringLiteral(" = € ") + M(aumento) + kAcapo;
  if (riduzione > 0)
    d.Calcoli += kAcapo + QStringLiteral("- Qualora la Pubblica Amministrazione effettui parte delle prestazioni (es. preparazione ") +
                 QStringLiteral("degli avvisi e del calendario, preparazione delle prese di possesso) i compensi di cui ai punti da ") +
                 QStringLiteral("1) a 5) devono ridursi del 10%.") + kAcapo + QStringLiteral("Percentuale di riduzione: -10% x € ") + M(a) +
                 QStringLiteral(" = € ") + M(riduzione) + kAcapo;
  // The expenses on the fee; the vacations join it afterwards.
  d.Totale = a + aumento - riduzione + b;
  // d.Totale has to be complete before this call, which works on it. OR. 1 and OR. 7, the two
  // sections here that have vacations, pass true; the others leave the argument out.
  ChiudiSezioneVQT(ctx, d, true);
}

namespace {

// The running sums of OR. 3: `t` every item, `r` the items the reduction applies to.
struct AcquisizioneAree {
  // Both members are references, so the object works directly on the caller's data and must not
  // outlive it. CalcolaAcquisizioneAreeVQT creates one and hands it to the helpers in turn.
  ContestoVQT& ctx;
  DatiCalcoloVQT& d;
  // The sums stay out of d.Totale until conMaggiorazioni has used them. What goes into r also goes
  // into t, so r is a part of t and not a second amount to add.
  double t = 0, r = 0;

  double num(const char* c) const { return Num(ctx, QString::fromLatin1(c)); }
  bool flag(const char* c) const { return Flag(ctx, QString::fromLatin1(c)); }

  // A count line when the count is above 0: into t, and into r when `base`.
  double parte(const QString& testo, const char* n, const char* u, bool base) {
    const double c = num(n), p = num(u);
    // Only the count decides whether the item appears. A count above 0 with a rate of 0 still
    // writes its line, with an amount of 0; the helper of the same name in OR. 7 drops the line in
    // that case.
    if (c <= 0) return 0.0;
    d.Calcoli += testo + conteggio(c, p) + kAcapo;
    t += c * p;
    if (base) r += c * p;
    return c * p;
  }

  // Charges an amount entered as it is, with no count or rate. The text from the memo field is
  // optional and goes between the guideline's wording and the amount. The amount enters t but not
  // r, so the percentage increases cover it and the reduction does not.
  void discrezione(const QString& testo, const char* memo, const char* importo) {
    const double a = num(importo);
    if (a <= 0) return;
    d.Calcoli += testo + kAcapo;
    const QString m = Testo(ctx, QString::fromLatin1(memo));
    if (!m.isEmpty()) d.Calcoli += m + kAcapo;
    d.Calcoli += QStringLiteral("A discrezione: € ") + M(a) + kAcapo;
    t += a;
  }
};

// Documents, letters, land-registry searches, contacts and the search of where the goods came from.
void ricercheAree(AcquisizioneAree& x) {
  // This is the only helper that feeds r: the parcels' bracket fee, the searches and the two lines
  // on contacts go into it. The items of the later helpers enter t alone, so r is final when this
  // function returns.
  if (x.num("NUM1") > 0) {
    x.d.Calcoli += QStringLiteral("* Disamina documentazione, previo ritiro della stessa presso il Notaio che redigerà l'atto, ") +
                   QStringLiteral("verifica tipo/i di frazionamento, verifica indirizzo, contatto con i vari comuni (uffici anagrafi, ecc.):") +
                   kAcapo + QStringLiteral("Numero totale di particelle: ") + Q(x.num("NUM1")) + kAcapo;
    const double p = scaglioni(x.ctx, x.d, QStringLiteral("R30"), QStringLiteral("1.R30.01."), x.num("NUM1"), 3);
    // The bracket fee does not pass through parte, because its amount comes from a table and not
    // from count times rate. Both sums must therefore be updated by hand.
    x.t += p;
    x.r += p;
  }
  x.parte(QStringLiteral("* Compilazione e spedizione lettere di convocazione per constatare l'effettiva proprietà dei ") +
              QStringLiteral("beni oggetto di trasferimento per ogni convocazione od indirizzo (se diversi): n° "),
          "NUM2", "IMPORTO1", false);
  x.parte(QStringLiteral("* Visure ed accertamenti catastali presso l'Agenzia del Territorio di Ostrenia, qualora le ") +
              QStringLiteral("stesse non siano state fornite dall'Amministrazione Provinciale per ogni particella (visure attuali): n° "),
          "NUM3", "IMPORTO2", true);
  // parte already skips a count of 0, so this outer test is there for the second line: names
  // beyond the first are charged only if some firm was contacted. With NUM4 = 0 and NUM5 = 4
  // nothing is added.
  if (x.num("NUM4") > 0) {
    x.parte(QStringLiteral("* Contatti con gli interessati alla cessione per raccolta dati e documenti comprovanti l'effettiva ") +
                QStringLiteral("proprietà dei beni oggetto di cessione in capo alla Provincia di Ostrenia") + kAcapo +
                QStringLiteral("Numero totale di ditte contattate: n° "),
            "NUM4", "IMPORTO3", true);
    x.parte(QStringLiteral("Per ogni nominativo oltre il primo: n° "), "NUM5", "IMPORTO4", true);
  }
  // Same nesting as for the contacts: NUM7 counts only when NUM6 is above 0. Both lines pass
  // false, so the final reduction leaves them out.
  if (x.num("NUM6") > 0) {
    x.parte(QStringLiteral("* Disamina della documentazione raccolta: ") + kAcapo + QStringLiteral("Numero totale di particelle: n° "), "NUM6",
            "IMPORTO5", false);
    x.parte(QStringLiteral("Per ogni nominativo oltre il primo: n° "), "NUM7", "IMPORTO6", false);
  }
  // The heading is written once for the three sources, ahead of their lines. Each source then has
  // its own count and rate, and parte leaves out those that are not used.
  if (x.num("NUM8") != 0 || x.num("NUM9") != 0 || x.num("NUM10") != 0)
    x.d.Calcoli += QStringLiteral("* Ricerca della provenienza dei vari beni, quando non sia stato possibile accertarla direttamente ") +
                   QStringLiteral("con le procedure di cui sopra") + kAcapo;
  x.parte(QStringLiteral("da Catasto (visure storiche presso l'Agenzia del Territorio): n° "), "NUM8", "IMPORTO7", false);
  x.parte(QStringLiteral("da Ufficio delle Entrate: n° "), "NUM9", "IMPORTO8", false);
  x.parte(QStringLiteral("da Conservatoria dei Registri Immobili: n° "), "NUM10", "IMPORTO9", false);
}

// The notes for the notary, with their increase, the summons and the signing of the powers of attorney.
void memorieEProcure(AcquisizioneAree& x) {
  if (x.num("TEMPN30") > 0) {
    // Marks the running sum before the two lines on the notes, so that their amount can be found
    // by difference. No other item may be added between this line and the subtraction, or the 20%
    // would cover it too.
    const double t0 = x.t;
    x.parte(QStringLiteral("* Studio e redazione delle memorie per il Notaio, atte tanto alla stesura delle procure, quanto ") +
                QStringLiteral("al Rogito Notarile e trasmissione, complete di tutta la documentazione raccolta, al Notaio Rogante:") + kAcapo +
                QStringLiteral("Per ogni memoria e/o scheda (una particella): n° "),
            "TEMPN30", "IMPORTO10", false);
    x.parte(QStringLiteral("Per ogni particella oltre la prima: n° "), "TEMPN2", "IMPORTO11", false);
    // Must be taken after both lines and before the increase. If t was 500 and the lines add 3 x
    // 40 and 2 x 10, t is 640 and this is 140; the increase is then 28 and t ends at 668.
    const double memorie = x.t - t0;
    if (x.flag("LOGIC1")) {
      x.d.Calcoli += QStringLiteral("* Aumento del 20% sulle voci di cui al punto sopra ma per procure raccolte da Notaio diverso ") +
                     QStringLiteral("dal Rogante il relativo atto di cessione (in quanto comporterà ulteriori contatti, chiarimenti ed accordi) ") +
                     QStringLiteral(" = € ") + M(memorie * 0.2) + kAcapo;
      // Added straight to t, so the later percentages of conMaggiorazioni are worked out on a sum
      // that already holds this 20%.
      x.t += memorie * 0.2;
    }
  }
  // "previo" and "accordi" meet without a blank in the guideline's text.
  x.parte(QStringLiteral("* Studio, stesura ed inoltro nuove convocazioni per sottoscrizione della/e procura/e, previo") +
              QStringLiteral("accordi col Notaio circa le date ed eventualmente con i Comuni per la disponibilità") + kAcapo +
              QStringLiteral("Per ogni convocazione: n° "),
          "TEMPN3", "IMPORTO12", false);
  x.parte(QStringLiteral("* Assistenza alla firma della/e procura/e") + kAcapo + QStringLiteral("Per ogni persona che rilascia la procura: n° "),
          "TEMPN4", "IMPORTO13", false);
  x.parte(QStringLiteral("* Assistenza alla firma della/e procura/e presso l'abitazione dell'espropriando/i, ") + QStringLiteral("casa di cura ecc") +
              kAcapo + QStringLiteral("Per ogni procura: n° "),
          "TEMPN5", "IMPORTO14", false);
}

// Zoning certificates, the deed and the payment of the indemnities.
void attoEIndennita(AcquisizioneAree& x) {
  // A fixed fee for each certificate plus a fee for each parcel asked for. Two certificates at 50
  // and six parcels at 10 give 100 + 60 = 160. The parcels are charged only when there is at least
  // one certificate; the items after this block stand on their own.
  if (x.num("TEMPN6") > 0) {
    x.parte(QStringLiteral("* Richiesta certificati di destinazione urbanistica mediante stesura ed inoltro delle ") +
                QStringLiteral("relative istanze, corredate di tutta la documentazione necessaria (copie tipi di frazionamento, ") +
                QStringLiteral("eventuali precedenti certificazioni già rilasciate ma scadute, estratti di P.R.G.C., ecc.): ") + kAcapo +
                QStringLiteral("Onorario fisso per ogni certificato: n° "),
            "TEMPN6", "IMPORTO15", false);
    x.parte(QStringLiteral("Per ogni particella richiesta: n° "), "TEMPN7", "IMPORTO16", false);
  }
  x.parte(QStringLiteral("* Assistenza al Rogito Notarile di cessione in capo alla Provincia di Ostrenia:") + kAcapo +
              QStringLiteral("Per ogni atto traslativo: n° "),
          "TEMPN8", "IMPORTO17", false);
  x.parte(QStringLiteral("* Predisposizione ed invio convocazioni ai vari proprietari per consegna indennità a loro spettanti:") + kAcapo +
              QStringLiteral("Per ogni singola convocazione: n° "),
          "TEMPN9", "IMPORTO18", false);
  x.parte(QStringLiteral("* Pagamento indennità ai vari proprietari che hanno effettuato la cessione mediante assegni ") +
              QStringLiteral("circolari emessi dall'Amministrazione Provinciale:") + kAcapo + QStringLiteral("Per ogni indennità consegnata: n° "),
          "TEMPN10", "IMPORTO19", false);
  x.parte(QStringLiteral("* Pagamento delle indennità al domicilio dell'espropriato:") + kAcapo + QStringLiteral("Per ogni ditta cedente: n° "),
          "TEMPN11", "IMPORTO20", false);
}

// Practices not settled at once, valued at discretion, and the reminders to the owners.
void praticheNonDefinite(AcquisizioneAree& x) {
  // Both discretionary items are added before the percentages are worked out, so the increases for
  // hills, mountains and distance apply to them as well.
  x.discrezione(QStringLiteral("* Per pratiche non definite in prima seduta, soggette ad ulteriori contatti, ricerche ed accertamenti, ") +
                    QStringLiteral("nonché trasferte in loco per colloqui e consegna indennità, ecc., oltre agli onorari di cui ai punti precedenti, ") +
                    QStringLiteral("le ulteriori prestazioni saranno valutate a discrezione con la specifica dettagliata delle medesime."),
                "MEMO2", "IMPORTO22");
  x.discrezione(QStringLiteral("* Per pratiche non definite a causa di motivi non dipendenti dalla volontà del professionista, gli ") +
                    QStringLiteral("onorari saranno valutati sulla base di quanto descritto ai precedenti punti, per le prestazioni effettivamente ") +
                    QStringLiteral("eseguite."),
                "MEMO3", "IMPORTO23");
  // The rate for the reminders is IMPORTO21, while the two items printed above use IMPORTO22 and
  // IMPORTO23. The field numbers do not follow the order of the text.
  x.parte(QStringLiteral("*  Stesura ed inoltro lettere per richieste di chiarimenti, solleciti, ecc. alle ditte espropriande:") + kAcapo +
              QStringLiteral("Per ogni ditta esproprianda: n° "),
          "TEMPN12", "IMPORTO21", false);
}

// Increases and the reduction, all on the sums before any of them.
double conMaggiorazioni(AcquisizioneAree& x) {
  // The starting sum is kept apart from the result, so each percentage is taken on the same base.
  // With t = 1000, r = 300 and the flags for hill, mountain and reduction set, the result is 1000
  // + 50 + 100 - 30 = 1120. The flags are independent of each other, and several can apply
  // together.
  const double t = x.t;
  double totale = t;
  if (x.flag("LOGIC2")) {
    x.d.Calcoli += QStringLiteral("* Aumento percentuale del 5% in zone di collina = € ") + M(t * 0.05) + kAcapo;
    totale += t * 0.05;
  }
  if (x.flag("LOGIC3")) {
    x.d.Calcoli += QStringLiteral("* Aumento percentuale del 10% in zone di montagna = € ") + M(t * 0.1) + kAcapo;
    totale += t * 0.1;
  }
  if (x.flag("LOGIC4")) {
    x.d.Calcoli += QStringLiteral("* Aumento del 10% sulle voci di cui ai precedenti punti per prestazioni da svolgersi in ") +
                   QStringLiteral("zone distanti oltre 50 km dalla sede dello studio del professionista = € ") + M(t * 0.1) + kAcapo;
    totale += t * 0.1;
  }
  // Unlike the increases, this works on r, the part collected by ricercheAree, and not on the
  // whole sum. It also ignores the increases already added to totale.
  if (x.flag("LOGIC5")) {
    x.d.Calcoli += QStringLiteral("* Riduzione del 10% per pratiche di cui il professionista abbia già effettuato altre ") +
                   QStringLiteral("prestazioni (stati di consistenza e/o tipi di frazionamento) = € ") + M(x.r * 0.1) + kAcapo;
    totale -= x.r * 0.1;
  }
  return totale;
}

}  // namespace

void CalcolaAcquisizioneAreeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  ApriSezione(ctx, d, QStringLiteral("- OR. 3 Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  AcquisizioneAree x{ctx, d, 0, 0};
  // The order of the helpers is the order of the printed text, since each one appends to
  // d.Calcoli. conMaggiorazioni has to stay last, because it needs both sums complete. Its result
  // is assigned to d.Totale, not added to it.
  ricercheAree(x);
  memorieEProcure(x);
  attoEIndennita(x);
  praticheNonDefinite(x);
  d.Totale = conMaggiorazioni(x);
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaRiconfinamentiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  auto flag = [&ctx](const char* c) { return Flag(ctx, QString::fromLatin1(c)); };
  // From here on the section adds to d.Totale with +=, so it builds on the value that is there
  // after ApriSezione. OR. 5, OR. 7 and OR. 10 accumulate in the same way.
  ApriSezione(ctx, d, QStringLiteral("- OR. 4 Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  // The sum charged is the entered IMPORTO1; the minimum is part of the wording and takes no part
  // in the calculation. The same holds for IMPORTO3 in the last item of this section.
  if (flag("LOGIC1")) {
    d.Calcoli += QStringLiteral("* Diritto fisso per rilievo ed inquadramento catastale preliminare alle operazioni ") +
                 QStringLiteral("di tracciamento spettanti ad una squadra topografica, dotata di strumentazione adeguata: ") + kAcapo +
                 QStringLiteral("minimo € 362,00 = € ") + M(num("IMPORTO1")) + kAcapo;
    d.Totale += num("IMPORTO1");
  }
  const double stazioni = num("NUM1");
  if (stazioni > 0) {
    d.Calcoli += QStringLiteral("* Compenso per ogni stazione di tracciamento, oltre al compenso di cui alla voce ") +
                 QStringLiteral("precedente: per ogni stazione di tracciamento:") + kAcapo + QStringLiteral("Numero stazioni ") +
                 conteggio(stazioni, num("IMPORTO2")) + kAcapo;
    d.Totale += stazioni * num("IMPORTO2");
  }
  const double punti = num("NUM2");
  if (punti > 0) {
    d.Calcoli += QStringLiteral("* Compenso per ogni punto di confine ripristinato, oltre al compenso di cui alle voci ") +
                 QStringLiteral("precedenti: ") + kAcapo + QStringLiteral("Punti complessivi: ") + Q(punti) + kAcapo;
    // The first two points cost 103 each and the others 31 each. Five points give 206 + 3 x 31 =
    // 299. Exactly two take the other branch, 2 x 103 = 206, so the two formulas meet there.
    if (punti > 2) {
      d.Calcoli += QStringLiteral("Per i primi due: 2 x € 103,00 = € 206,00") + kAcapo + QStringLiteral("Per ogni punto successivo: ") +
                   conteggio(punti - 2, 31) + kAcapo;
      // 206 is twice the 103 used in the branch below, and both figures are also written out in
      // the text above. A change of rate has to reach the text and both branches together.
      d.Totale += (punti - 2) * 31 + 206;
    } else {
      d.Calcoli += QStringLiteral("Per i primi due: ") + conteggio(punti, 103) + kAcapo;
      d.Totale += punti * 103;
    }
  }
  if (flag("LOGIC2")) {
    d.Calcoli += QStringLiteral("* Compenso minimo per istruzione di contraddittori con i proprietari o tecnici delle ") +
                 QStringLiteral("proprietà confinanti\te redazione di verbale di delimitazione e terminazione di confine:") + kAcapo +
                 QStringLiteral("minimo € 258,00 = € ") + M(num("IMPORTO3")) + kAcapo;
    d.Totale += num("IMPORTO3");
  }
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaRilieviPlanimetriciVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  ApriSezione(ctx, d, QStringLiteral("- OR. 5 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  const double punti = num("NUM1");
  if (punti > 0) {
    d.Calcoli += QStringLiteral("Diritto fisso: € 258,00") + kAcapo + QStringLiteral("Numero totale punti battuti: ") + Q(punti) + kAcapo;
    // The fixed fee is tied to the points: without any, neither the 258 nor the bracket amount is
    // charged. Stations are counted separately and can be charged on their own.
    d.Totale += 258 + scaglioni(ctx, d, QStringLiteral("OR5"), QStringLiteral("1.OR5.01."), punti, 4);
  }
  const double stazioni = num("NUM2");
  if (stazioni > 0) {
    d.Calcoli += QStringLiteral("Numero totale stazionamenti: ") + Q(stazioni) + kAcapo +
                 QStringLiteral("Per la prima stazione: 1 x € 155,00 = € 155,00") + kAcapo;
    // The first station has its own price, and the others are charged at 67. Four stations give
    // 155 + 3 x 67 = 356.
    d.Totale += 155;
    if (stazioni > 1) {
      d.Calcoli += QStringLiteral("Per ogni stazione successiva: ") + conteggio(stazioni - 1, 67) + kAcapo;
      d.Totale += (stazioni - 1) * 67;
    }
  }
  const bool alberati = Flag(ctx, QStringLiteral("LOGIC1")), montagna = Flag(ctx, QStringLiteral("LOGIC2"));
  if (alberati || montagna) {
    d.Calcoli += QStringLiteral("Maggiorazioni") + kAcapo;
    // Taken once points and stations are both in d.Totale, and before either increase changes it,
    // so the two percentages add up and do not compound. On 1000 with both flags set, the result
    // is 1000 + 300 + 200 = 1500, not 1560.
    const double base = d.Totale;
    if (alberati) {
      d.Calcoli += QStringLiteral("Per terreni alberati in presenza di siepi, vigneti, ecc, o terreni terrazzati e collinari +30% ") +
                   QStringLiteral(" = € ") + M(base * 30 / 100) + kAcapo;
      d.Totale += base * 30 / 100;
    }
    if (montagna) {
      // The guideline's text ends in two percent signs.
      d.Calcoli += QStringLiteral("Per lavori in montagna a quota superiore a 1000 mt. s.l.m. +20%%") + QStringLiteral(" = € ") +
                   M(base * 20 / 100) + kAcapo;
      d.Totale += base * 20 / 100;
    }
  }
  ChiudiSezioneVQT(ctx, d);
}

namespace {

// The works categories of table H4, in the order of their columns ".01." to ".13.".
const char* const kCategorieH4[] = {
    "A) Costruzioni rurali comuni",
    "B) Costruzioni per aziende rurali",
    "C) Case di abitazione comuni ed economiche",
    "D) Restauri, trasformazioni e sopraelevazioni di fabbricati",
    "E) Impianti di servizi primari e impianti di illuminazione",
    "F) Strade e canali",
    "G) Strade di collina alta e di montagna",
    "H) Arginature e lavori di terra",
    "I) Manufatti per opere stradali e idrauliche a se stanti",
    "L) Impianti per provvista, condotta, distribuzione d'acqua, fognature urbane",
    "M) Bonifiche idrauliche ed irrigazioni a gravità",
    "N) Bonifiche idrauliche ed irrigazioni con sollevamento meccanico",
    "O) Progetti di bonifica agraria",
};

// The column of table H4 (".01." .. ".13.") of a category; the first for an unknown one.
QString colonnaH4(const QString& categoria) {
  // Starting at 0 makes an empty or unmatched text fall on column ".01.". The match is on the
  // whole string, so a changed label in the list no longer finds the texts already entered with
  // the old one.
  int i = 0;
  for (int n = 0; n < int(std::size(kCategorieH4)); ++n)
    if (categoria == QString::fromUtf8(kCategorieH4[n])) i = n;
  // The number comes from the position in the list, not from the letter in the label. The labels
  // skip J and K, so "L)" is at index 9 and gives "1.H40.10.". Padding to two digits turns index 2
  // into "1.H40.03.".
  return QStringLiteral("1.H40.%1.").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// The reduction of the safety plans' rate by works value.
double riduzioneSicurezza(double v) {
  if (v < 51645.57) return 0;
  // The result multiplies the rate; it is not subtracted from it. Tests run upwards and each upper
  // bound belongs to its own bracket: 258228.45 gives 0.50 and 258228.46 gives 0.47. The order of
  // the lines therefore matters.
  if (v <= 258228.45) return 0.50;
  if (v <= 361519.83) return 0.47;
  if (v <= 516456.90) return 0.44;
  if (v <= 774685.35) return 0.41;
  if (v <= 1549370.70) return 0.38;
  return 0.35;
}

QString F4(double x) { return shared::FormattaNumero(4, false, x); }

}  // namespace

// Declared with the surveyors' sections, which share the categories of table H4.
QString ColonnaH4VQT(const QString& categoria) { return colonnaH4(categoria); }

void CalcolaPianiSicurezzaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  ApriSezione(ctx, d, QStringLiteral("- OR. 8 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  if (v > 0) {
    const QString categoria = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
    const double aliquota = CoefficienteTabella(ctx.tabelle->geo, colonnaH4(categoria), v);
    // Both rates are percentages, hence the division by 100 in the next line. For works of 300000
    // and a table rate of 6, k is 0.47, the reduced rate 2.82% and the full fee 8460.
    const double k = riduzioneSicurezza(v), ridotta = aliquota * k;
    double f = v * ridotta / 100;
    d.Calcoli += categoria + QStringLiteral(" (oltre tutte le altre categorie)") + kAcapo + QStringLiteral("Importo lavori € ") + M(v) +
                 QStringLiteral(" - Aliquota tabella H4 ") + F4(aliquota) + QStringLiteral("%") + kAcapo + QStringLiteral("Aliquota ridotta: ") +
                 F4(aliquota) + QStringLiteral(" x ") + M(k) + QStringLiteral(" = ") + F4(ridotta) + QStringLiteral("%") + kAcapo;
    const QString prestazione = Testo(ctx, QStringLiteral("DESCRIZIONE4"));
    if (prestazione == QLatin1String("Coordinatore in fase di progettazione")) {
      // The minimum is applied after the share. With works of 60000 and a table rate of 6, the
      // full fee is 1800 and the planning share 540, which is raised to 774.69. f is raised before
      // the text is put together, so the line ends with the amount charged.
      f = std::max(f * 0.3, 774.69);
      d.Calcoli += QStringLiteral("Prestazione parziale relativa a coordinatore in fase di progettazione (minimo € 774,69):") + kAcapo +
                   QStringLiteral("€ ") + M(v) + QStringLiteral(" x 0,3 x ") + F4(ridotta) + QStringLiteral("% = ") + M(f) + kAcapo;
    } else if (prestazione == QLatin1String("Coordinatore in fase di esecuzione")) {
      // Same scheme with a share of 0.7 and its own minimum. The 1800 of a 60000 works value gives
      // 1260, which is above 1032.91 and stays as it is.
      f = std::max(f * 0.7, 1032.91);
      d.Calcoli += QStringLiteral("Prestazione parziale relativa a coordinatore in fase di esecuzione (minimo € 1.032,91):") + kAcapo +
                   QStringLiteral("€ ") + M(v) + QStringLiteral(" x 0,7 x ") + F4(ridotta) + QStringLiteral("% = ") + M(f) + kAcapo;
    } else {
      // Reached for any text other than the two exact names above, an empty one included. The
      // whole fee is charged, and no minimum applies.
      d.Calcoli += QStringLiteral("Per la prestazione completa:") + kAcapo + QStringLiteral("€ ") + M(v) + QStringLiteral(" x ") + F4(ridotta) +
                   QStringLiteral("% = ") + M(f) + kAcapo;
    }
    d.Totale = f;
  }
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaCollaudiTecniciVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  const QString art60 = QStringLiteral("Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.");
  ApriSezione(ctx, d, QStringLiteral("- OR. 10 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    d.Calcoli += QStringLiteral("* Esame della documentazione tecnica ed amministrativa di qualunque mole:") + kAcapo + art60 + kAcapo +
                 QStringLiteral("€ ") + M(num("IMPORTO1")) + kAcapo;
    d.Totale += num("IMPORTO1");
  }
  // Collects only the revision of the accounts and the inspection of the works, the two items that
  // the 30% increase refers to. The examination of the documents and the partial certificates go
  // into d.Totale alone. A new item must be added to both sums only if the increase has to cover
  // it.
  double base = 0;
  const double lordo = num("IMPORTO3");
  if (lordo > 0) {
    // "Importo loro" is the guideline's own wording.
    d.Calcoli += QStringLiteral("* Revisione completa della contabilità dei lavori ad avvenute rettifiche attraverso misurazioni a ") +
                 QStringLiteral("campione. Importo lordo liquidato dal Collaudatore valutato sulla base di una percentuale, variabile tra il ") +
                 QStringLiteral("20% ed il 40%, delle aliquote previste per la contabilità dei lavori fissate dalla tabella M2.\r\n") +
                 QStringLiteral("Importo loro € ") + M(lordo) + kAcapo + QStringLiteral("Percentuale (Min. 20%, Max. 40%) = ") + M(num("PERC1")) +
                 QStringLiteral("%") + kAcapo;
    // The percentage is entered as a whole number and passed as a fraction, 30 becoming 0.3. The
    // text above must be appended first, because this call receives d.Calcoli as well.
    const double a = CalcolaAliquoteProgressive(ctx.tabelle->geo, QStringLiteral("1.M20.01."), &d.Calcoli, lordo, num("PERC1") / 100);
    d.Totale += a;
    base += a;
  }
  const double opera = num("IMPORTO4");
  if (opera > 0) {
    const double aliquota = CoefficienteTabella(ctx.tabelle->geo, QStringLiteral("1.N00.01."), opera);
    // The table gives a percentage: with works of 200000 and a rate of 0.4, the fee is 800.
    const double cn = aliquota * opera / 100;
    d.Totale += cn;
    base += cn;
    d.Calcoli += QStringLiteral("* Ricognizione accurata delle opere, relazione sulle riserve, accertamento della regolarità degli ") +
                 QStringLiteral("atti, relazione analitica di collaudo sulla base dei compiti assegnati dalla vigente legislazione. Importo ") +
                 QStringLiteral("lordo liquidato dal Collaudatore valutato sulla base delle aliquote previste dalla prima colonna della ") +
                 QStringLiteral("tabella N (T= -0.22)") + kAcapo + QStringLiteral("Importo o valore dell'opera = € ") + M(opera) + kAcapo +
                 QStringLiteral("Coefficiente = ") + F4(aliquota) + kAcapo + QStringLiteral("€ ") + M(opera) + QStringLiteral(" x ") + F4(aliquota) +
                 QStringLiteral(" = € ") + M(cn) + kAcapo;
  }
  // With 500 from the accounts and 800 from the inspection, base is 1300 and the increase 390. If
  // neither item was charged, the flag alone writes nothing.
  if (Flag(ctx, QStringLiteral("LOGIC2")) && base > 0) {
    d.Calcoli += QStringLiteral("Aumento del 30% delle aliquote ai punti 2) e 3) per collaudi in corso d'opera con liquidazioni ") +
                 QStringLiteral("di importi parziali") + kAcapo + QStringLiteral("€ ") + M(base) + QStringLiteral(" x 30% = € ") + M(base * 0.3) + kAcapo;
    d.Totale += base * 0.3;
  }
  const double certificati = num("NUM3");
  if (certificati > 0) {
    d.Calcoli += QStringLiteral("Certificati di collaudo parziali: n° ") + conteggio(certificati, num("IMPORTO2")) + kAcapo;
    d.Totale += certificati * num("IMPORTO2");
  }
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaSanatoriaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  const QString art60 = QStringLiteral("Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.");
  auto parte = [&](const QString& testo, const char* n, const char* u) {
    // Count and rate must both be above 0, otherwise the whole paragraph is left out, long
    // description included. The amount goes straight into d.Totale, as this section has no
    // reduction that needs a separate sum.
    if (num(n) <= 0 || num(u) <= 0) return;
    d.Calcoli += testo + conteggio(num(n), num(u)) + kAcapo;
    d.Totale += num(n) * num(u);
  };
  ApriSezione(ctx, d, QStringLiteral("- OR. 7 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  parte(QStringLiteral("* Istanza di sanatoria edilizia per opere abusive") + kAcapo + QStringLiteral("Per abusi minori (verande, cantine, ripostigli, ") +
            QStringLiteral("modesti fabbricati per ricoveri attrezzi agricoli a vano unico, baracche): per rilievo, allestimento domanda ") +
            QStringLiteral("e dichiarazione sostitutiva di atto di notorietà descrittiva dell'opera, documentazione fotografica, elaborati ") +
            QStringLiteral("grafici semplici costituiti di planimetria ed eventuale sezione schematica, determinazione della superficie utile ") +
            QStringLiteral("e della conseguente oblazione, determinazione oneri concessori sulla base della tabella allegata alla legge;") + kAcapo +
            art60 + kAcapo + QStringLiteral("- Per ogni abuso: n° "),
        "NUM1", "IMPORTO1");
  parte(QStringLiteral("Per determinazione degli oneri concessori sulla base delle tabelle parametriche del Comune (superficie lorda ") +
            QStringLiteral("e volume vuoto per pieno) compresa compilazione bollettini di versamento in aggiunta alle prestazioni di cui al ") +
            QStringLiteral("precedente punto 1.1):") + kAcapo + art60 + kAcapo + QStringLiteral("- Per ogni tipologia: n° "),
        "NUM2", "IMPORTO2");
  if (num("NUM3") > 0 || num("NUM10") > 0) {
    d.Calcoli += QStringLiteral("Per abusi edilizi di maggiore entità relativi a singola unità immobiliare che richiedono le prestazioni ") +
                 QStringLiteral("di cui al precedente punto con maggiore complessità di rilievo e di elaborazione grafica, (elaborato completo di ") +
                 QStringLiteral("stralci PRG, piante e sezioni, particolari ecc.) nonché indagini presso gli archivi comunali per la verifica del ") +
                 QStringLiteral("progetto precedentemente assentito con relativa istanza di copia conforme: oltre al fisso di cui al punto 1.1) ") +
                 QStringLiteral("è dovuto: ") + kAcapo + QStringLiteral("Rilievo secondo tab. D2 (art. 45 legge n.144 del 02/03/1949 s.m.i..)") + kAcapo;
    // The names of the fields are passed, not their values, in two groups that end with NUM3 and
    // NUM10. The test above uses those same two fields, so the introduction appears when at least
    // one of them is above 0; the two places must be kept in step.
    RilieviPianteProspetti(ctx, d, {"DESCRIZIONE2", "DESCRIZIONE4", "NUM3"}, {"DESCRIZIONE6", "DESCRIZIONE7", "NUM10"});
  }
  // The adjacent literals join into one string, so the braces hold a single heading. A comma
  // between them would make it two. The last four arguments are two pairs, each a number followed
  // by its rate.
  BloccoVacazioni(d,
                  {"Vacazioni integrative per la restituzione grafica dell'elaborato "
                   "(art. 31 Legge n.144 del 02/03/1949 s.m.i..)"},
                  false, num("NUM4"), num("IMPORTO3"), num("NUM5"), num("IMPORTO4"));
  parte(QStringLiteral("* Per istanze di sanatoria relative ad opere edilizie abusive in zone soggette a vincoli ambientali ") +
            QStringLiteral("(leggi 1497/39 e 431/1985) artistico o storico(legge 1089/39 ed idrogeologici (legge regionale 45/89):") + kAcapo +
            QStringLiteral("Per gli abusi edilizi di ogni tipo per i quali sia indispensabile il nulla-osta dell'Ente tutore del vincolo ") +
            QStringLiteral("per il rilascio del condono:") + kAcapo + art60 + kAcapo +
            QStringLiteral("- Per ogni tipologia e ogni diversa istanza in aggiunta al compenso di cui al punto  1.1): n° "),
        "NUM6", "IMPORTO5");
  const double opera = num("IMPORTO8");
  if (opera > 0) {
    // The category is looked up as in the safety plans, so an empty or unknown one takes the rates
    // of the first column.
    const double aliquota = CoefficienteTabella(ctx.tabelle->geo, colonnaH4(Testo(ctx, QStringLiteral("DESCRIZIONE5"))), opera);
    const double computo = opera * aliquota * 0.12 / 100;
    // The rate is a percentage and 0.12 a plain factor. Works of 10000 at a rate of 5 give 60, so
    // 77 is added; works of 20000 give 120, which stands. The literal is 77.0 because std::max
    // needs two arguments of the same type.
    d.Totale += std::max(computo, 77.0);
    d.Calcoli += QStringLiteral("* Redazione di computo metrico estimativo asseverato per l'applicazione degli oneri concessori ") +
                 QStringLiteral("e per contributo commisurato al costo costruzione dell'opera abusiva:") + kAcapo +
                 QStringLiteral("Onorario per computo metrico determinato in conformità alle tabelle H4 e I2 assumendo a riferimento la voce ") +
                 QStringLiteral("\"Preventivo particolareggiato\" della categoria I, lettera D con un minimo di € 77,00") + kAcapo +
                 QStringLiteral("Importo opera: € ") + M(opera) + kAcapo + QStringLiteral("Aliquota: ") + F4(aliquota) + QStringLiteral("%") + kAcapo +
                 QStringLiteral("Coefficiente Preventivo particolareggiato: 0,12") + kAcapo + QStringLiteral("€ ") + M(opera) + QStringLiteral(" x ") +
                 F4(aliquota) + QStringLiteral("% x 0,12 = € ") + M(computo) + kAcapo;
  }
  // The heading's last line has no line end: the first vacation line follows on it.
  const char* const incarico =
      "* Assunzione dell'incarico, i colloqui informativi e quant'altro non specificato compreso "
      "l'allestimento della pratica, la fascicolazione ecc.\r\n"
      "Vacazioni, ai sensi dell'art. 31 della Legge n.144 del 02/03/1949 s.m.i.";
  // Has to be read right before the call below: it marks where the heading will start and also
  // serves to tell whether the block wrote anything at all.
  const qsizetype prima = d.Calcoli.size();
  BloccoVacazioni(d, {incarico}, false, num("NUM8"), num("IMPORTO6"), num("NUM9"), num("IMPORTO7"));
  // Cuts the line end that follows the heading, at the old length plus the length of the heading.
  // The length is taken after conversion to QString, because positions in d.Calcoli count its
  // characters and not the bytes of the literal. This relies on the heading being the first thing
  // the block appends; if nothing was appended, nothing is cut.
  if (d.Calcoli.size() > prima) d.Calcoli.remove(prima + QString::fromUtf8(incarico).size(), kAcapo.size());
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt
