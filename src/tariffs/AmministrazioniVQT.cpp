// Section OR. 9 of the guideline: the fees of the administrator of a building in
// condominium (fixed and per-unit fees, discretionary adjustments, common parts,
// centralised heating, extraordinary services, works, leased property and the
// alternative percentage method). The labels are the guideline's own, spelling included.
#include "tariffs/CalcoloVQT.h"

namespace tariffs::vqt {

namespace {

// Builds the numbered field names the inputs are stored under, so c("NUM", 3) gives "NUM3". It
// lets the loops below walk over a run of fields.
QString c(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }

// A bracket table priced in layout `tipo` over the whole of `valore`.
double scaglioni(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* tabella, double valore, int tipo) {
  // ContaScaglioni fills n and riga for the value, but this path needs just n and leaves riga
  // unused. For table R90 the two keys handed on are "1.R90.01." and "1.R90.". The calculation
  // text goes along by pointer, so callers write their heading rows before calling.
  const QString t = QString::fromLatin1(tabella);
  int n = 0;
  QString riga;
  ContaScaglioni(ctx.tabelle->geo, t, &n, &riga, valore);
  return CalcolaScaglioni(ctx.tabelle->geo, QStringLiteral("1.") + t + QStringLiteral(".01."), QStringLiteral("1.") + t + QLatin1Char('.'),
                          valore, n, tipo, &d.Calcoli);
}

// One row of the extraordinary services: the number of its LOGIC flag, the label to print and the
// field with its amount. The labels hold characters such as € and à, so they are read with
// fromUtf8, while the plain field names go through fromLatin1.
struct VoceStraordinaria {
  int logic;
  const char* etichetta;
  // Null when the amount is not taken from a field, as for entry 10, whose 258 is added in
  // praticaLavori.
  const char* campo;
};

// The order here is the order of the printed rows. Entries 8 and 10 are passed to functions of
// their own, which name the fields they read, so campo has no part in those two. The minimums
// belong to the label text; the amount added is the one found in the field.
const VoceStraordinaria kStraordinarie[] = {
    {6, "- Pratica assicurazione comprendente: denuncia con allegati, firma ed invio quietanza,incasso rimborso e ripartizione per competenza (minimo € 26,00):", "IMPORTO4"},
    {7, "- Pratica per sollecito pagamento rateo scaduto: raccomandata con elenco scoperture e messa in mora (escluse postali) da addebitare al singolo (minimo € 18,00):", "IMPORTO5"},
    {8, "- sessione con legale, raccolta documentazione, firma del mandato (minimo € 52,00):", "IMPORTO15"},
    {9, "- Comunicazione ASL per lavori straordinari e/o soggetti a rischi fisici, chimici, biologici (minimo € 26,00):", "IMPORTO6"},
    {10, "- compenso fisso minimo base per cadauna pratica di inizio o fine lavori: € 258,00", nullptr},
    {11, "- Assemblea straordinaria comprendente: convocazione, presenza, invio verbale (nei giorni feriali):", "IMPORTO7"},
    {12, "- Assemblea straordinaria comprendente: convocazione, presenza, invio verbale (nei giorni festivi):", "IMPORTO8"},
    {13, "- Riunioni straordinarie nei giorni feriali con i Consiglieri o Commissioni specifiche e relativo verbale (minimo € 77,00):", "IMPORTO9"},
    {14, "- Conto corrente bancario o postale del condominio: compenso fisso per apertura, chiusura o subentro sul conto corrente condominiale (minimo € 77,00):", "IMPORTO10"},
    {15, "- Compenso per calcolo interessi passivi all'unità morosa (minimo € 15,00):", "IMPORTO11"},
    {16, "- Passaggio consegne tra amministratore uscente e subentrante:compenso fisso comprendente: esame documenti, riscontri, conteggi, consegnem a ciascun amministratore (minimo € 155,00):", "IMPORTO12"},
    {17, "- Calcolo importi in suddivisione di competenza per cambio di proprietà e/o inquilino (per gestione spese e riscaldamento) (minimo € 26,00):", "IMPORTO13"},
    {18, "Riparto spese ripetibili a carico del conduttore(minimo € 26,00):", "IMPORTO14"},
};

// Position i - 1 belongs to field NUMi, so the order must follow the numbering of the fields, and
// the two loops up to 9 in percentualiDiscrezione rely on there being nine labels.
const char* const kPercentuali[] = {
    "- Edificio con ascensori: ",
    "- Edificio con autoclave: ",
    "- Edificio con aree verdi: ",
    "- Edificio con portineria: ",
    "- Edificio con acqua calda centralizzata: ",
    "- Edificio con riscaldamento centralizzato (se facente parte della gestione ordinaria): ",
    "- Edificio con impianti sportivi e/o specifici: ",
    "- Edificio con centri commerciali e/o uffici: ",
    "- Fabbricati per la produzione e/o magazzini: ",
};

// One section's computation: the fee grows in d.Totale; `base` is the sum the
// ordinary fees and the heating share start, the base of their percentages.
struct Amministrazione {
  ContestoVQT& ctx;
  DatiCalcoloVQT& d;
  // Starts at zero and grows in two places, the per-unit fees and the heating shares. Fixed fees
  // such as the 516 and the 258 go straight to d.Totale and stay out of it, so percentages do not
  // touch them.
  double base = 0;

  // Can be const although it adds text, because d is a reference and the struct's own members stay
  // unchanged.
  void riga(const QString& s) const { d.Calcoli += s + kAcapo; }
  double num(const QString& campo) const { return Num(ctx, campo); }
  bool flag(const QString& campo) const { return Flag(ctx, campo); }
};

// Each percentage is taken on a.base, not on the growing total, so the percentages add up rather
// than compound: with a base of 1000, 10% and 5% give 100 + 50 = 150. The base itself is left as
// it was, and the later heating percentage therefore does not include these amounts.
void percentualiDiscrezione(Amministrazione& a) {
  bool alcuna = false;
  // A first pass over the fields, so that the heading is printed just when at least one percentage
  // follows.
  for (int i = 1; i <= 9; ++i) alcuna = alcuna || a.num(c("NUM", i)) != 0;
  if (!alcuna) return;
  a.riga(QStringLiteral("Con applicazione a discrezione di percentuali in aumento o diminuizione per:"));
  for (int i = 1; i <= 9; ++i) {
    const double p = a.num(c("NUM", i));
    // Zero is the one value skipped. A negative percentage goes through and lowers the fee, as the
    // heading's "aumento o diminuizione" announces.
    if (p == 0) continue;
    a.riga(QString::fromUtf8(kPercentuali[i - 1]) + M(p) + QStringLiteral("% x € ") + M(a.base) + QStringLiteral(" = € ") + M(p * a.base / 100));
    a.d.Totale += p * a.base / 100;
  }
}

// Adds the fixed fee and the per-unit fees. With LOGIC1 set, 10 boxes at 5 and 20 other units at
// 25, the total gains 516 + 50 + 500 = 1066 and the base becomes 550.
void compensiOrdinari(Amministrazione& a) {
  double& F = a.d.Totale;
  const double box = a.num(QStringLiteral("TEMPN30")), altre = a.num(QStringLiteral("TEMPN2"));
  if (!a.flag(QStringLiteral("LOGIC1")) && box <= 0 && altre <= 0) return;
  a.riga(QStringLiteral("Spese"));
  if (a.flag(QStringLiteral("LOGIC1"))) {
    a.riga(QStringLiteral("- Compenso fisso di minimo base: € 516,00"));
    F += 516;
  }
  // With the fixed fee alone there is nothing to take percentages on: the function ends here and
  // the base stays zero.
  if (box <= 0 && altre <= 0) return;
  const double i1 = a.num(QStringLiteral("IMPORTO1")), i2 = a.num(QStringLiteral("IMPORTO2"));
  a.riga(QStringLiteral("- Compenso aggiuntivo per cadauna unità immobiliare:"));
  if (box > 0)
    a.riga(QStringLiteral("(minimo € 5,00) cad. box: n° ") + Q(box) + QStringLiteral(" x € ") + M(i1) + QStringLiteral(" = € ") + M(i1 * box));
  if (altre > 0)
    a.riga(QStringLiteral("(minimo € 25,00) altre destinazioni: n° ") + Q(altre) + QStringLiteral(" x € ") + M(i2) + QStringLiteral(" = € ") +
           M(i2 * altre));
  // The base has to be complete before percentualiDiscrezione reads it two lines below.
  a.base += i1 * box + i2 * altre;
  F += i1 * box + i2 * altre;
  percentualiDiscrezione(a);
}

// The flag alone decides; the amount is added as entered. It does not enter a.base, so the heating
// percentage worked out afterwards ignores it.
void partiComuni(Amministrazione& a) {
  if (!a.flag(QStringLiteral("LOGIC2"))) return;
  a.riga(QStringLiteral("Parti  comuni  a  diversi  stabili"));
  a.riga(QStringLiteral("- Calcolo del compenso (minimo € 516,00): €") + M(a.num(QStringLiteral("IMPORTO3"))));
  a.d.Totale += a.num(QStringLiteral("IMPORTO3"));
}

// The share of the heating, by volume and by installed power, on top of the base.
void quotaRiscaldamento(Amministrazione& a, double volume, double potenza) {
  double& F = a.d.Totale;
  // One criterion's share, from its bracket table, into the fee and the base.
  auto criterio = [&a, &F](const QString& testo, const QString& unita, double valore, const char* tabella) {
    // A criterion without a value leaves neither heading nor amount, so volume and power can be
    // given singly or together.
    if (valore <= 0) return;
    a.riga(testo);
    a.riga(unita + Q(valore));
    const double v = scaglioni(a.ctx, a.d, tabella, valore, 8);
    F += v;
    // The share joins the base as well as the fee, because the percentage under LOGIC4 is taken on
    // the per-unit fees plus both heating shares.
    a.base += v;
  };
  a.riga(QStringLiteral("Compenso aggiuntivo in funzione della quota proporzionale:"));
  criterio(QStringLiteral("con criterio della consistenza-cubatura da riscaldare"), QStringLiteral("Mc. "), volume, "R90");
  criterio(QStringLiteral("con criterio della potenzialità termica installata"), QStringLiteral("kWh. "), potenza, "R91");
  // Must come after both criteria, when the base is complete. With per-unit fees of 550 and shares
  // of 300 and 150 the base is 1000, and a percentage of 30 adds 300. The percentage is the one
  // entered in TEMPN12; the 30% in the text is not enforced here.
  if (a.flag(QStringLiteral("LOGIC4"))) {
    const double p = a.num(QStringLiteral("TEMPN12"));
    a.riga(QStringLiteral("Compenso aggiuntivo in funzione della ripartizione con il criterio di contaore o similari e ") +
           QStringLiteral("contabilizzazione separata:"));
    a.riga(QStringLiteral("Aumento dell'importo come predeterminato al punto B.2 (minimo + 30%)"));
    a.riga(QStringLiteral("€ ") + M(a.base) + QStringLiteral(" x ") + M(p) + QStringLiteral("% = € ") + M(p * a.base / 100));
    F += p * a.base / 100;
  }
}

// The section opens for the flag or for either measure. The fixed 258 depends on the flag alone,
// and the proportional part needs a positive volume or power, so LOGIC4 has no effect when both
// are missing.
void riscaldamentoCentralizzato(Amministrazione& a) {
  const double volume = a.num(QStringLiteral("TEMPN3")), potenza = a.num(QStringLiteral("TEMPN4"));
  if (!a.flag(QStringLiteral("LOGIC3")) && volume <= 0 && potenza <= 0) return;
  a.riga(QStringLiteral("Riscaldamento centralizzato"));
  if (a.flag(QStringLiteral("LOGIC3"))) {
    a.riga(QStringLiteral("Compenso fisso minimo di base: € 258,00"));
    a.d.Totale += 258;
  }
  if (volume > 0 || potenza > 0) quotaRiscaldamento(a, volume, potenza);
}

// The flat amount and the hearings are independent: either one opens the section, and both can be
// charged. Three hearings at 80 add 240 to whatever IMPORTO15 brings. The label comes from the
// table entry so that it is written in one place.
void incaricoLegale(Amministrazione& a, const QString& etichetta) {
  const double udienze = a.num(QStringLiteral("TEMPN7")), perUdienza = a.num(QStringLiteral("IMPORTO16"));
  if (!a.flag(QStringLiteral("LOGIC8")) && udienze <= 0) return;
  a.riga(QStringLiteral("- Incarico a legale per recupero crediti, e/o per cause attive o passive,comprendente:"));
  if (a.flag(QStringLiteral("LOGIC8"))) {
    a.riga(etichetta + QStringLiteral(" € ") + M(a.num(QStringLiteral("IMPORTO15"))));
    a.d.Totale += a.num(QStringLiteral("IMPORTO15"));
  }
  if (udienze > 0) {
    a.riga(QStringLiteral("- presenza all'udienza di causa, per cadauna udienza: n° ") + Q(udienze) + QStringLiteral(" x € ") + M(perUdienza) +
           QStringLiteral(" = € ") + M(perUdienza * udienze));
    a.d.Totale += perUdienza * udienze;
  }
}

// The practice of start or end of works, then the collection of personal data.
void praticaLavori(Amministrazione& a, const QString& etichetta) {
  double& F = a.d.Totale;
  const double lavori = a.num(QStringLiteral("IMPORTO26"));
  if (a.flag(QStringLiteral("LOGIC10")) || lavori > 0) {
    a.riga(QStringLiteral("- Pratica Centro Servizi Finanziari di denuncia inizio/fine gestione lavori straordinari compresi ") +
           QStringLiteral("allegati e tabelle ripartizione:"));
    if (a.flag(QStringLiteral("LOGIC10"))) {
      a.riga(etichetta);
      // The same 258 that the label of entry 10 states in words; the two have to be changed
      // together.
      F += 258;
    }
    if (lavori >= 2582.28) {
      // One value for the whole amount, from the bracket that holds it.
      int n = 0;
      QString r;
      // Here it is the row suffix r that matters, not the count n: it completes the key
      // "1.R92.01." of the bracket that holds the amount. The fee is that row's imp1, neither
      // multiplied by the amount nor summed over brackets. If the row is not found, a default
      // Aliquota supplies the value.
      ContaScaglioni(a.ctx.tabelle->geo, QStringLiteral("R92"), &n, &r, lavori);
      const double v = a.ctx.tabelle->geo.aliquota(QStringLiteral("1.R92.01.") + r).value_or(Aliquota{}).imp1;
      a.riga(QStringLiteral("- compenso a percentuale in funzione dell'importo lavori:"));
      a.riga(QStringLiteral("Importo lavori: € ") + M(lavori) + QStringLiteral(": € ") + M(v));
      F += v;
    }
  }
  const double unita = a.num(QStringLiteral("TEMPN9")), perUnita = a.num(QStringLiteral("IMPORTO21"));
  // This part does not depend on LOGIC10 or on the works amount. Both the count and the price must
  // be positive for the rows to appear.
  if (unita > 0 && perUnita > 0) {
    a.riga(QStringLiteral("Eventuale raccolta dati personali per pratiche varie condominiali e fiscali:"));
    a.riga(QStringLiteral("per cadauna unità una sola volta: n° ") + Q(unita) + QStringLiteral(" x € ") + M(perUnita) + QStringLiteral(" = € ") +
           M(perUnita * unita));
    F += perUnita * unita;
  }
}

void prestazioniStraordinarie(Amministrazione& a) {
  // These three fields can bring in a charge without a flag: hearings in incaricoLegale, works and
  // personal data in praticaLavori. They must be tested here, or the section would be skipped
  // before those functions run.
  bool straordinarie = a.num(QStringLiteral("TEMPN7")) > 0 || a.num(QStringLiteral("IMPORTO26")) > 0 || a.num(QStringLiteral("TEMPN9")) > 0;
  // The range 6 to 18 matches the flags in kStraordinarie; an entry with a higher number would
  // need the limit raised too.
  for (int i = 6; i <= 18; ++i) straordinarie = straordinarie || a.flag(c("LOGIC", i));
  if (!straordinarie) return;
  a.riga(QStringLiteral("Prestazioni straordinarie"));
  a.riga(QStringLiteral("Compenso eccedente l'ordinaria amministrazione per:"));
  for (const VoceStraordinaria& v : kStraordinarie) {
    const QString etichetta = QString::fromUtf8(v.etichetta);
    if (v.logic == 8) {
      incaricoLegale(a, etichetta);
    } else if (v.logic == 10) {
      // Called whatever LOGIC10 says, since the function tests its own conditions and may have
      // other amounts to add.
      praticaLavori(a, etichetta);
    } else if (a.flag(c("LOGIC", v.logic))) {
      // A plain entry needs a campo. One with a null campo must get its own branch, as entry 10
      // has, because here it would look up an empty field name.
      const double importo = a.num(QString::fromLatin1(v.campo));
      a.riga(etichetta + QStringLiteral(" € ") + M(importo));
      a.d.Totale += importo;
    }
  }
}

// A fixed part tied to the flag and a bracket part tied to the amount, each of which can stand
// alone. The bracket part uses layout 9, while the heating shares use 8.
void lavoriEccedenti(Amministrazione& a) {
  const double lavori = a.num(QStringLiteral("IMPORTO23"));
  if (!a.flag(QStringLiteral("LOGIC5")) && lavori <= 0) return;
  a.riga(QStringLiteral("Competenze amministrative per lavori eccedenti l'ordinaria amministrazione"));
  if (a.flag(QStringLiteral("LOGIC5"))) {
    a.riga(QStringLiteral("Quota fissa: € 258,00"));
    a.d.Totale += 258;
  }
  if (lavori > 0) {
    a.riga(QStringLiteral("- Quota percentuale sull'importo lavori "));
    a.riga(QStringLiteral("Importo lavori: € ") + M(lavori));
    a.d.Totale += scaglioni(a.ctx, a.d, "R93", lavori, 9);
  }
}

void proprietaInLocazione(Amministrazione& a) {
  const double canone = a.num(QStringLiteral("IMPORTO27"));
  // There is no flag for this section: a positive yearly rent is what opens it.
  if (canone <= 0) return;
  a.riga(QStringLiteral("Amministrazione di proprietà in locazione"));
  a.riga(QStringLiteral("- amministrazione di singole unità immobiliari ") + QStringLiteral("indipendenti"));
  a.riga(QStringLiteral("- quota percentuale sul canone locativo annuo di cadauna unità  immobiliare:"));
  a.riga(QStringLiteral("Canone locativo annuo: € ") + M(canone));
  a.d.Totale += scaglioni(a.ctx, a.d, "R94", canone, 9);
}

void prestazioniEsorbitanti(Amministrazione& a) {
  double& F = a.d.Totale;
  const double aggiornamenti = a.num(QStringLiteral("TEMPN11"));
  // Lists the condition of every block below, so the heading never stands alone. A new block needs
  // its condition added here as well.
  if (!a.flag(QStringLiteral("LOGIC19")) && !a.flag(QStringLiteral("LOGIC20")) && !a.flag(QStringLiteral("TEMPL1")) &&
      !a.flag(QStringLiteral("TEMPL2")) && aggiornamenti <= 0)
    return;
  a.riga(QStringLiteral("Compenso per prestazioni esorbitanti l'amministrazione:"));
  if (a.flag(QStringLiteral("LOGIC19"))) {
    a.riga(QStringLiteral("Consulenza alla proprietà sullo stato dell'unità immobiliare, ricerche di mercato e determinazione ") +
           QStringLiteral("del canone locativo, verifica referenze del potenziale inquilino, individuazione modalità contrattuali secondo ") +
           QStringLiteral("le varie possibilità consentite per legge:"));
    a.riga(QStringLiteral("- compenso forfetario pari ad 1/12 (un dodicesimo) del canone ") + QStringLiteral("annuo con un minimo di € 129,00: € ") +
           M(a.num(QStringLiteral("IMPORTO22"))));
    // The twelfth of the rent named in the text is not worked out here; IMPORTO22 is added as
    // entered. The visit with the tenant below does the same with IMPORTO17.
    F += a.num(QStringLiteral("IMPORTO22"));
  }
  if (a.flag(QStringLiteral("LOGIC20"))) {
    a.riga(QStringLiteral("Visita col potenziale inquilino all'unità immobiliare da locare, indicazione dei costi gestionali e ") +
           QStringLiteral("contrattuali, verifica referenze prodotte:"));
    a.riga(QStringLiteral("- compenso forfetario pari ad 1/12 (un dodicesimo) del canone ") + QStringLiteral("annuo con un minimo di € 77,00: € ") +
           M(a.num(QStringLiteral("IMPORTO17"))));
    F += a.num(QStringLiteral("IMPORTO17"));
  }
  if (a.flag(QStringLiteral("TEMPL1"))) {
    a.riga(QStringLiteral("Stesura contratto, compilazione modulistica per pagamento registrazione, registrazione, denuncia alle ") +
           QStringLiteral("Autorità, ritiro e consegna copia registrata (minimo di € 103,00): € ") + M(a.num(QStringLiteral("IMPORTO18"))));
    F += a.num(QStringLiteral("IMPORTO18"));
  }
  if (aggiornamenti > 0) {
    const double perUnita = a.num(QStringLiteral("IMPORTO20"));
    a.riga(QStringLiteral("Aggiornamento del canone locativo, integrazioni, adeguamenti, disdette; pratica per cadauna unità ") +
           QStringLiteral("comprendente calcoli, stesura lettere e/o comunicazioni varie (minimo € 26,00):"));
    a.riga(QStringLiteral("Unità immobiliari: n° ") + Q(aggiornamenti) + QStringLiteral(" x € ") + M(perUnita) + QStringLiteral(" = € ") +
           M(perUnita * aggiornamenti));
    F += perUnita * aggiornamenti;
  }
  if (a.flag(QStringLiteral("TEMPL2"))) {
    a.riga(QStringLiteral("Rinnovo periodico della registrazione contratto comprendente: compilazione modulistica per pagamento e ") +
           QStringLiteral("registrazione, registrazione, ritiro copia registrata: (minimo di € 77,00): € ") + M(a.num(QStringLiteral("IMPORTO19"))));
    F += a.num(QStringLiteral("IMPORTO19"));
  }
}

// Services and fuel are priced separately, on tables R95 and R96, and either may be missing. The
// results are added to the same d.Totale the sections before have filled.
void metodoPercentuale(Amministrazione& a) {
  const double servizi = a.num(QStringLiteral("IMPORTO24")), combustibile = a.num(QStringLiteral("IMPORTO25"));
  if (servizi <= 0 && combustibile <= 0) return;
  a.riga(QStringLiteral("Metodo alternativo al punto 1 di calcolo del compenso: a percentuale"));
  a.riga(QStringLiteral("Detto metodo calcola il compenso ") +
         QStringLiteral("base dell'Amministratore per la gestione annuale delle spese ordinarie e straordinarie facenti parte della stessa ") +
         QStringLiteral("gestione e rendiconto, compreso il riscaldamento ambiente e/o acqua calda sanitaria se facenti parte della stessa ") +
         QStringLiteral("gestione e rendiconto"));
  if (servizi > 0) {
    a.riga(QStringLiteral("Totale complessivo spese e servizi: = € ") + M(servizi));
    a.d.Totale += scaglioni(a.ctx, a.d, "R95", servizi, 9);
    // An extra line end after the bracket rows, to keep the services apart from what follows.
    a.d.Calcoli += kAcapo;
  }
  if (combustibile > 0) {
    a.riga(QStringLiteral("Fornitura di combustibile (solido, liquido, gassoso): = € ") + M(combustibile));
    a.d.Totale += scaglioni(a.ctx, a.d, "R96", combustibile, 9);
    a.d.Calcoli += kAcapo;
  }
}

}  // namespace

// The sections can be called without conditions because each returns at once when its inputs are
// empty. Their order is the order of the text, and compensiOrdinari must precede
// riscaldamentoCentralizzato, which takes its percentage on the base the former has started. The
// section is opened before the first row and closed after the last amount.
void CalcolaAmministrazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  ApriSezione(ctx, d, QStringLiteral("- OR. 9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  d.Calcoli += QStringLiteral("Compensi per amministrazione di immobili. Edifici in condominio") + kAcapo;
  Amministrazione a{ctx, d, 0};
  compensiOrdinari(a);
  partiComuni(a);
  riscaldamentoCentralizzato(a);
  prestazioniStraordinarie(a);
  lavoriEccedenti(a);
  proprietaInLocazione(a);
  prestazioniEsorbitanti(a);
  metodoPercentuale(a);
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
