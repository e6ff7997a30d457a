// The court-appraisal articles of the guideline (items 100 to 147): each article's
// heading, then its family's pricing (percentage brackets on an amount, a fee within a
// range, exhibits, fixed fees by kind, samples, substances, animals). No expense
// reimbursement: the fee alone is written.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/SezioniGeometriVQT.h"

namespace tariffs::vqt {

namespace {

// The family picks the branch in prezza. Where articles of one family differ in price or text, the
// branch looks at ctx.idVoce again: 132 within O, 134 within Q and 139 within R. A new article in
// those families therefore takes the other side of that test.
enum class Famiglia { K, L, M, FissoMedico, Q, O, R };

// One row ties an item number to its printed heading and its pricing. The heading is a UTF-8
// literal with accents and long dashes, so it has to be read with QString::fromUtf8, not as
// Latin-1.
struct Articolo {
  int id;
  const char* intestazione;
  Famiglia famiglia;
};

// The numbering has gaps, such as 102, 106 and 109. An item number without a row here gets no
// section at all, because CalcolaArticoliGiudiziariVQT returns before it opens one.
const Articolo kArticoli[] = {
    {100, "Art. 2 - Perizia in materia amministrativa, contabile e fiscale", Famiglia::K},
    {101, "Art. 3 - Perizia in materia di valutazione di aziende, enti patrimoniali ecc..", Famiglia::K},
    {103, "Art. 4 – A) - Perizia in materia di bilancio e conto di profitti e perdite - Sul totale delle attività", Famiglia::K},
    {104, "Art. 4 – B) - Perizia in materia di bilancio e conto di profitti e perdite - Sul totale dei ricavi lordi", Famiglia::K},
    {105, "Art. 5 - Perizia in materia di inventari, rendiconti e situazioni contabili", Famiglia::L},
    {107, "Art. 6 – A) - Perizia in materia di avarie - Avarie comuni", Famiglia::K},
    {108, "Art. 6 – B) - Perizia in materia di avarie - Avarie particolari", Famiglia::K},
    {110,
     "Art. 7 - A) Perizia con metodo attuariale in materia di ricostruzione di posizioni retributive o previdenziali, di "
     "prestiti, di nude proprietà",
     Famiglia::L},
    {111,
     "Art. 7 - B) Perizia in materia di verifica di basi tecniche di gestioni previdenziali e assistenziali, di riserve "
     "matematiche individuali",
     Famiglia::L},
    {113,
     "Art. 8 – A) - Accertamenti e analisi - Accertamenti in materia di equilibrio tecnico delle gestioni previdenziali",
     Famiglia::K},
    {114,
     "Art. 8 – B) - Accertamenti e analisi - Accertamenti in materia di analisi tecniche su bilanci previdenziali, "
     "assicurativi, etc.",
     Famiglia::K},
    {115, "Art. 9 - Perizia in materia di opere di pittura, scultura e simili.", Famiglia::M},
    {116, "Art. 10 - Perizia in materia di accertamento di retribuzioni o di contributi previdenziali, assicurativi ecc..",
     Famiglia::L},
    {117, "Art. 11 - Consulenza in materia di costruzioni, impianti, etc.", Famiglia::K},
    {119,
     "Art. 12 - A) Perizia in materia di verifica di rispondenza tecnica alle prescrizioni di progetto e/o contratto, di "
     "capitolati e norme, ecc..",
     Famiglia::L},
    {120,
     "Art. 12 - B) Perizia in materia di rilievi topografici, planimetrici ed altimetrici, comprese le triangolazioni e le "
     "poligonazioni, ecc..",
     Famiglia::L},
    {121, "Art. 13 - Compensi in materia di estimo", Famiglia::K},
    {122, "Art. 14 - Consulenza in materia di cave,miniere, minerali, etc.", Famiglia::K},
    {123,
     "Art. 15 - Perizia in materia di valutazione, riparazione e trasformazione di aerei, navi e imbarcazioni e quella di "
     "salvataggio e recuperi..",
     Famiglia::K},
    {124,
     "Art. 16 - Perizia in materia di funzioni contabili amministrative di case e beni rustici, di curatele di aziende "
     "agrarie, di equo canone ecc..",
     Famiglia::L},
    {125, "Art. 17 -  Perizia in materia infortunistica del traffico e della circolazione", Famiglia::K},
    {127, "Art. 18 - A) Perizia in materia di esplosivi, di armi, di proiettili, di bossoli e simili.", Famiglia::M},
    {128, "Art. 18 - B) Perizia in materia di balistica.", Famiglia::M},
    {129,
     "Art. 19 - Perizia in materia di geomorfologia applicata, idrogeologia, geologia applicata e stabilità dei pendii",
     Famiglia::L},
    {131, "Art. 20 - A) In caso di immediata espressione del giudizio raccolta a verbale.", Famiglia::FissoMedico},
    {132, "Art. 20 - B) In caso di relazione scritta", Famiglia::O},
    {133,
     "Art. 21 - Consulenza tecnica avente ad oggetto accertamenti medici, diagnostici, identificazione di agenti patogeni, "
     "riguardanti la persona",
     Famiglia::L},
    {134, "Art. 22 - Perizia avente ad oggetto l'esame alcoolimetrico", Famiglia::Q},
    {135, "Art. 23 - Perizia avente ad oggetto la ricerca del tasso percentuale carbossiemoglobinemico", Famiglia::Q},
    {136, "Art. 24 - Perizia in materia psichiatrica o criminologica", Famiglia::L},
    {137,
     "Art. 25 - Perizia avente ad oggetto diagnosi su materiale biologico o su tracce biologiche o valutazioni sui "
     "risultati di indagini di laboratorio.",
     Famiglia::O},
    {139, "Art. 26 - A) In caso di immediata espressione del giudizio raccolta a verbale.", Famiglia::R},
    {140, "Art. 26 - B) In caso di relazione scritta.", Famiglia::R},
    {142, "Art. 27 - A) Reperti non biologici.", Famiglia::O},
    {143, "Art. 27 - B) Reperti biologici.", Famiglia::O},
    {145,
     "Art. 28 - A) Perizia chimica tossicologica con ricerca quantitativa o qualitativa delle sostanze inorganiche, "
     "organiche volatili ecc",
     Famiglia::L},
    {146,
     "Art. 28 - B)  Perizia ecotossicologica volta ad accertare le alterazioni e le impurità di qualsiasi sostanza o ad "
     "identificare ecc..",
     Famiglia::L},
    {147, "Art. 28 - C) Perizia in materia di inquinamento acustico", Famiglia::L},
};

// Linear search in which the first match wins, so an id must appear once. The pointer refers to
// the static table and stays valid for the whole run; an id without a row gives nullptr, which the
// caller has to test.
const Articolo* articolo(int id) {
  for (const Articolo& a : kArticoli)
    if (a.id == id) return &a;
  return nullptr;
}

// Closes a line of the calculation text. A line that must stay open at its end is appended to
// d.Calcoli directly, as animali does for its last one.
QString riga(const QString& s) { return s + kAcapo; }

// Family K: the court brackets at the chosen level, the three totals shown on the page,
// the article's factor and its minimum fee.
void percentualiGiudiziarie(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The index runs from 0 to 2 in the order minimum, medium, maximum. The labels in livelli and
  // the choice among the three totals further down use the same index, so the three orders must
  // stay equal.
  const int livello = IndiceScelta(Testo(ctx, QStringLiteral("DESCRIZIONE2")), {"Minimo", "Medio", "Massimo"});
  if (livello < 0) {
    // Setting avviso makes CalcolaArticoliGiudiziariVQT return before it writes, so a calculation
    // without a level stores no section and the user gets the request instead.
    ctx.avviso = QStringLiteral("Selezionare il livello degli onorari (minimo, medio, massimo)");
    return;
  }
  const double v = Num(ctx, QStringLiteral("IMPORTO4"));
  // An amount of 0 or less adds neither text nor fee. No notice is set, so the caller still writes
  // the section with its heading.
  if (v <= 0) return;
  const char* const livelli[] = {"minime", "medie", "massime"};
  d.Calcoli += riga(QStringLiteral("Importo stimato: € ") + M(v)) + riga(QStringLiteral("Utilizzo delle percentuali ") + QLatin1String(livelli[livello]));
  // The article's row holds the bracket table's code, the factor and the minimum fee. Without the
  // row none of these is known, so the function names the table in ctx.mancante and leaves
  // d.Totale untouched.
  const auto voce = ctx.tabelle->vociGiud.constFind(ctx.idVoce);
  if (voce == ctx.tabelle->vociGiud.cend()) {
    ctx.mancante = QStringLiteral("VQT_GIUDVOCI");
    return;
  }
  // The level is passed as 1 to 3, hence the + 1 on an index that starts at 0. All three totals
  // come back from one call, whichever level was chosen.
  const TotaliGiudiziari t = CalcolaScaglioniGiudiziari(ctx.tabelle->giud, voce->codTab, &d.Calcoli, v, livello + 1);
  // The page gets the three bracket totals before the factor and the minimum fee are applied, so
  // the chosen one can differ from the final fee in d.Totale.
  ctx.temporaneo.insert(QStringLiteral("IMPORTO1"), t.minimo);
  ctx.temporaneo.insert(QStringLiteral("IMPORTO2"), t.medio);
  ctx.temporaneo.insert(QStringLiteral("IMPORTO3"), t.massimo);
  double f = livello == 0 ? t.minimo : livello == 1 ? t.medio : t.massimo;
  // A factor of 0 means that the article has none; multiplying by it would wipe out the fee. With
  // a factor of 0.75 and a fee of 1000, the text states a reduction of 25 % and 250, and the fee
  // becomes 750.
  if (voce->percAum1 != 0) {
    // The factor multiplies the fee; the text states the reduction it makes.
    const double riduzione = (1 - voce->percAum1) * 100;
    d.Calcoli += riga(QStringLiteral("Riduzione del ") + M(riduzione) + QStringLiteral("%")) +
                 riga(QStringLiteral("€ ") + M(f) + QStringLiteral(" x - ") + M(riduzione) + QStringLiteral("% = € - ") +
                      M((1 - voce->percAum1) * f));
    // The multiplication follows the text, which needs the fee before the reduction.
    f *= voce->percAum1;
  }
  // The minimum is compared with the fee after the factor, so a reduction cannot take the result
  // below it: a fee of 100 against a minimum of 150 gives 150.
  d.Totale = std::max(f, voce->importo1);
}

// Prices the exhibits of family M: the first one at the full fee, the further ones at a fraction
// of it that depends on the choice in DESCRIZIONE2.
void reperti(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const double n = Num(ctx, QStringLiteral("NUM1")), f = Num(ctx, QStringLiteral("IMPORTO1"));
  // Both the count and the fee must be above 0. Otherwise the section keeps its heading and gets
  // no text or total from here.
  if (n <= 0 || f <= 0) return;
  d.Calcoli += riga(ctx.didascaliaOnorario) + riga(QStringLiteral("Numero di reperti: n° ") + Q(n));
  // A single exhibit costs the full fee, and the choice in DESCRIZIONE2 is not read. A fraction
  // such as 0.5 also ends here and is charged as one exhibit, which is why the line prints a fixed
  // 1.
  if (n <= 1) {
    d.Totale = f;
    d.Calcoli += riga(QStringLiteral("n° 1 x € ") + M(f) + QStringLiteral(" = € ") + M(f));
    return;
  }
  const QString scelta = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const bool terzo = IndiceScelta(scelta, {"Riduzione di 1/3", "Riduzione di 2/3"}) == 0;
  d.Totale = f + f * (n - 1) * (terzo ? 1.0 / 3 : 2.0 / 3);
  d.Calcoli += riga(scelta + QStringLiteral(" per indagini con più di un reperto")) +
               riga(QStringLiteral("n° 1 x € ") + M(f) + QStringLiteral(" + (n° ") + Q(n - 1) + QStringLiteral(" x € ") + M(f) +
                    (terzo ? QStringLiteral(" x 1/3) = € ") : QStringLiteral(" x 2/3) = € ")) + M(d.Totale));
}

// Serves all of family O. Item 132 is a single fee for the report; items 137, 142 and 143 multiply
// the fee by the number of substances or samples.
void relazioneMedica(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const double f = Num(ctx, QStringLiteral("IMPORTO1"));
  // The single fee is taken from IMPORTO1 as entered, and its line is written even when it is 0.
  // NUM2 plays no part for this item.
  if (ctx.idVoce == 132) {
    d.Totale = f;
    d.Calcoli += riga(tipo + QLatin1Char(':') + ctx.didascaliaOnorario) + riga(QStringLiteral("Onorario: € ") + M(f));
    return;
  }
  const double n = Num(ctx, QStringLiteral("NUM2"));
  // Without a count there is nothing to multiply, so neither text nor total is set. With 3 samples
  // at 100 the fee is 300.
  if (n <= 0) return;
  d.Totale = n * f;
  d.Calcoli += riga(tipo + QLatin1Char(':') + ctx.didascaliaOnorario) +
               riga(QStringLiteral(" Numero di sostanze o campioni: n° ") + Q(n) + QStringLiteral(" x € ") + M(f) + QStringLiteral(" = € ") +
                    M(n * f));
}

// Prices both items of Art. 26. Item 139, the opinion given at once, has fixed fees by kind of
// examination; item 140, the written report, takes the fee from IMPORTO1.
void animali(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  const bool clinica = ctx.idVoce == 139;
  double f = Num(ctx, QStringLiteral("IMPORTO1"));
  if (clinica) {
    const int k = IndiceScelta(tipo, {"Visita clinica", "Esame necroscopico"});
    // For item 139 the fixed fee replaces whatever IMPORTO1 held. A kind outside the list gives 0,
    // and the fee line is still written.
    f = k == 0 ? 19.11 : k == 1 ? 67.66 : 0;
  } else {
    // The kind gets a line of its own for the written report alone. For item 139 it is placed in
    // front of the amount in the lines below.
    d.Calcoli += riga(tipo + QLatin1Char(':') + ctx.didascaliaOnorario);
  }
  // The doubling applies to both items. Its line shows the fee and its double, so f has to be
  // doubled after the text is built: 19.11 is printed with 38.22, and 38.22 goes on to d.Totale.
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    d.Calcoli += riga(QStringLiteral("Onorari raddoppiati per caso di malattie infettive, epidemiche o endemiche, che abbiano "
                                     "interessato più capi facenti parte di un gregge o di una mandria o di un allevamento"));
    d.Calcoli += riga((clinica ? tipo + QStringLiteral(" € ") : QStringLiteral("Onorario: € ")) + M(f) + QStringLiteral(" x 2 = € ") + M(2 * f));
    f *= 2;
  } else {
    // The text ends on this line, without a line end.
    d.Calcoli += (clinica ? tipo + QStringLiteral("€ ") : QStringLiteral("Onorario: € ")) + M(f);
  }
  d.Totale = f;
}

// Each branch puts its result into d.Totale and its lines into d.Calcoli. ctx is not const here
// because family K also writes the notice, the missing table's name and the totals shown on the
// page.
void prezza(ContestoVQT& ctx, DatiCalcoloVQT& d, Famiglia famiglia) {
  switch (famiglia) {
    case Famiglia::K:
      percentualiGiudiziarie(ctx, d);
      break;
    case Famiglia::L:
      // The fee within the range is the user's own figure, so there is nothing to derive. The line
      // is written even when the amount is 0.
      d.Totale = Num(ctx, QStringLiteral("IMPORTO1"));
      d.Calcoli += riga(ctx.didascaliaOnorario) + riga(QStringLiteral("Onorario: € ") + M(d.Totale));
      break;
    case Famiglia::M:
      reperti(ctx, d);
      break;
    case Famiglia::FissoMedico: {
      const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
      const int k = IndiceScelta(tipo, {"Visita medico-legale", "Ispezione esterna al cadavere", "Autopsia", "Autopsia su cadavere esumato"});
      // The first two kinds share one price. A kind outside the list gives 0, and the line is
      // still written with that amount.
      d.Totale = k == 0 || k == 1 ? 19.11 : k == 2 ? 67.66 : k == 3 ? 96.58 : 0;
      d.Calcoli += riga(tipo + QStringLiteral(" = € ") + M(d.Totale));
      break;
    }
    case Famiglia::Q: {
      // The unit price depends on the article: 14.46 for item 134 and twice that, 28.92, for item
      // 135. Four samples under item 134 make 57.84.
      const double n = Num(ctx, QStringLiteral("NUM1")), u = ctx.idVoce == 134 ? 14.46 : 28.92;
      if (n <= 0) break;
      d.Totale = n * u;
      d.Calcoli += riga(QStringLiteral("Numero di campioni: n° ") + Q(n) + QStringLiteral(" x € ") + M(u) + QStringLiteral(" = € ") + M(n * u));
      break;
    }
    case Famiglia::O:
      relazioneMedica(ctx, d);
      break;
    case Famiglia::R:
      animali(ctx, d);
      break;
  }
}

}  // namespace

// The order matters: the item is looked up, the section is opened with its heading, the family
// appends its lines and total to d, and the finished data is written last.
void CalcolaArticoliGiudiziariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const Articolo* a = articolo(ctx.idVoce);
  if (!a) return;
  // The heading is handed over before the pricing, because the families append to d.Calcoli and do
  // not start it afresh.
  ApriSezione(ctx, d, QString::fromUtf8(a->intestazione));
  prezza(ctx, d, a->famiglia);
  // A notice means that a choice is still open, so nothing is written. A missing table row,
  // reported in ctx.mancante, does not stop the writing here.
  if (!ctx.avviso.isEmpty()) return;
  // All the articles share this title; what tells them apart is the heading given to ApriSezione.
  d.Titolo = QStringLiteral("CONSULENZE PER L'AUTORITA' GIUDIZIARIA (Tariffario legge 8 luglio 1980 n. 319 art. 4 s.m.i.)");
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

}  // namespace tariffs::vqt
