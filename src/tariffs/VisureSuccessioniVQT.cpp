// Sections OR. 11 (sale of public residential housing, item 70), OR. 12 (land-registry,
// mortgage-register and registry-office searches, 71), OR. 13 (appraisals of machinery,
// furniture and equipment, 72) and OR. 14 (succession practices, 73) of the guideline.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/SezioniGeometriVQT.h"

#include "shared/dati/Numeri.h"

#include <QAbstractItemModel>

namespace tariffs::vqt {

namespace {

// Decodes as UTF-8 because the texts hold characters such as "°", "à" and "€", which a Latin-1
// reading of the same bytes would garble.
QString u(const char* s) { return QString::fromUtf8(s); }
// Ends each line with kAcapo itself, so callers pass the bare text. The overload for raw literals
// goes through u, which spares callers the conversion.
void riga(DatiCalcoloVQT& d, const QString& s) { d.Calcoli += s + kAcapo; }
void riga(DatiCalcoloVQT& d, const char* s) { d.Calcoli += u(s) + kAcapo; }


// Three bands of a count: the first 4, the 5th to the 10th, beyond the 10th.
struct Fasce {
  const char* prima;    // "Fino a 4 unità immobiliari: n° "
  const char* seconda;  // "Dalla 5° alla 10°: n° "
  const char* terza;    // "Oltre la 10°: n° "
  double p1, p2, p3;
};
// Prices each band separately rather than the whole count at one rate, writing one line per band
// reached and adding their sum to Totale. With prices 31, 23 and 18, n = 12 gives 4 x 31 + 6 x 23
// + 2 x 18 = 298. Callers pass n above 0; a zero would still write a line.
void fasce(DatiCalcoloVQT& d, double n, const Fasce& f) {
  if (n > 10) {
    riga(d, u(f.prima) + QStringLiteral("4 x € ") + M(f.p1) + QStringLiteral(" = € ") + M(4 * f.p1));
    riga(d, u(f.seconda) + QStringLiteral("6 x € ") + M(f.p2) + QStringLiteral(" = € ") + M(6 * f.p2));
    riga(d, u(f.terza) + Q(n - 10) + QStringLiteral(" x € ") + M(f.p3) + QStringLiteral(" = € ") + M(f.p3 * (n - 10)));
    d.Totale += 4 * f.p1 + 6 * f.p2 + f.p3 * (n - 10);
  } else if (n >= 5) {
    // From 5 to 10 the first band is full and the rest falls in the second: n = 7 at 31 and 23
    // gives 124 + 3 x 23 = 193. At exactly 10 the second band holds its full 6, so the third has
    // no line.
    riga(d, u(f.prima) + QStringLiteral("4 x € ") + M(f.p1) + QStringLiteral(" = € ") + M(4 * f.p1));
    riga(d, u(f.seconda) + Q(n - 4) + QStringLiteral(" x € ") + M(f.p2) + QStringLiteral(" = € ") + M(f.p2 * (n - 4)));
    d.Totale += 4 * f.p1 + f.p2 * (n - 4);
  } else {
    // No blank before the "x" of the lowest band.
    riga(d, u(f.prima) + Q(n) + QStringLiteral("x € ") + M(f.p1) + QStringLiteral(" = € ") + M(f.p1 * n));
    d.Totale += f.p1 * n;
  }
}

// A fixed 50 and a price per item of the on-line searches.
void telematiche(DatiCalcoloVQT& d, double n, const char* fisso, const char* perOgni, double prezzo) {
  riga(d, fisso);
  // Prints the per-item part alone, so the written lines add up to the amount added: for n = 3 at
  // 5, the fixed 50 and then 15, with 65 going to Totale.
  riga(d, u(perOgni) + Q(n) + QStringLiteral(" x € ") + M(prezzo) + QStringLiteral(" = € ") + M(prezzo * n));
  d.Totale += 50 + prezzo * n;
}

}  // namespace

// Like the other two section functions here, it calls ApriSezione before writing anything, gathers
// text in Calcoli and amounts in Totale, then sets Titolo and ends with ChiudiSezioneVQT. The
// blocks are independent: each is skipped, heading included, when its counts are not above 0.
// Their order is the order of the printed text, and it also decides what the public-body reduction
// covers.
void CalcolaVenditaEdiliziaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QLatin1String(c)); };
  ApriSezione(ctx, d, QStringLiteral("- OR. 11 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  // One positive count is enough for the shared heading, so it is written once even when both
  // kinds of unit are present.
  if (num("NUM1") > 0 || num("NUM2") > 0) {
    riga(d, "* Visure, accertamenti catastali e comunali, disamina dei documenti forniti dal Comune:");
    ConteggioVQT(ctx, d, "- Per ciascuna unità immobiliare: n° ", "NUM1", "IMPORTO1");
    ConteggioVQT(ctx, d, "- Per piccoli locali deposito a sé stanti, box e posti auto: n° ", "NUM2", "IMPORTO2");
  }
  if (const double n = num("NUM3"); n > 0) {
    riga(d, "* Sopralluogo unità immobiliare e verifica corrispondenza con la documentazione fornita.");
    riga(d, QStringLiteral("Numero di unità immobiliari: ") + Q(n));
    fasce(d, n, {"Fino a 4 unità immobiliari: n° ", "Dalla 5° alla 10°: n° ", "Oltre la 10°: n° ", 31, 23, 18});
  }
  if (const double n = num("NUM4"); n > 0) {
    riga(d, "* Stesura del regolamento condominiale, comprensivo della predisposizione delle planimetrie individuative, del testo "
            "normativo e delle tabelle millesimali (comprendenti almeno una tabella della proprietà, tabella ripartizione spese "
            "scale, spese ascensori, se presenti, e delle volumetrie riscaldate), sono sempre da comprendersi le copie necessarie "
            "per il deposito fino ad un massimo di 10.");
    riga(d, QStringLiteral("Numero di unità immobiliari: ") + Q(n));
    // The bracket amount comes back as a return value and has to be added here; dropping the `+=`
    // would leave the item out of Totale.
    d.Totale += ScaglioniSezioneVQT(ctx, d, "R11", "01", n, 10);
  }
  if (num("NUM5") > 0 || num("NUM6") > 0) {
    riga(d, "* Stesura del regolamento di comprensorio (qualora sussistano più stabili con carattere condominiale autonomo), "
            "comprensivo della predisposizione delle planimetrie generali individuative dei fabbricati, del testo normativo e delle "
            "tabelle con le carature millesimali attribuibili a ciascun edificio per la ripartizione delle spese generali delle "
            "porzioni comuni; sono sempre da comprendersi le copie necessarie per il deposito fino ad un massimo di 10");
    ConteggioVQT(ctx, d, "- Per ciascuna unità immobiliare del comprensorio: n° ", "NUM5", "IMPORTO3");
    ConteggioVQT(ctx, d, "- Per piccoli locali deposito a sé stanti, box e posti auto: n° ", "NUM6", "IMPORTO4");
  }
  if (num("NUM7") > 0) {
    riga(d, "* Variazione catastale a seguito della variazione della consistenza immobiliare e/o dell'attribuzione delle "
            "pertinenze (soffitte, cantine, ecc.) comprensiva della compilazione delle schede planimetriche, dei modelli e della "
            "presentazione all'Ufficio del Territorio competente");
    ConteggioVQT(ctx, d, " Per ciascuna unità immobiliare, escluse le anticipazioni non imponibili: n° ", "NUM7", "IMPORTO5");
  }
  if (const double n = num("NUM8"); n > 0) {
    riga(d, "* Eventuale assistenza all'atto di compravendita presso gli Uffici Comunali o presso il notaio");
    riga(d, QStringLiteral("Numero di atti: ") + Q(n));
    // Same band limits as the inspections, with prices per deed: 12 deeds give 4 x 41 + 6 x 31 + 2
    // x 21 = 392.
    fasce(d, n, {"Fino a 4 atti per sessione: n° ", "Dal 5° al 10°: n° ", "Oltre il 10° : n° ", 41, 31, 21});
  }
  // The copies are not reduced.
  const double base = d.Totale;
  if (num("NUM9") > 0) {
    riga(d, "*  Spese di copie, fascicolazioni e generali, escluse eventuali anticipazioni (bolli, diritti di copia, diritti "
            "catastali ecc...)");
    ConteggioVQT(ctx, d, "Per ogni unità immobiliare del complesso: n° ", "NUM9", "IMPORTO6");
  }
  // Works on `base`, the total taken before the copies block, so that block must stay between the
  // two. With a base of 1000 and 20 %, 200 is taken off whatever the copies cost.
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double p = num("IMPORTO7"), riduzione = p * base / 100;
    riga(d, "- Percentuale di riduzione degli onorari per prestazioni rese nell'interesse di Soggetti Pubblici:");
    riga(d, QStringLiteral("€ ") + M(base) + QStringLiteral(" x ") + M(p) + QStringLiteral("% = - € ") + M(riduzione));
    // Subtracts the computed value, not the text that M formats for the line above.
    d.Totale -= riduzione;
  }
  d.Titolo = QStringLiteral("VENDITA DEI BENI DI EDILIZIA RESIDENZIALE E PUBBLICA");
  ChiudiSezioneVQT(ctx, d);
}

// Follows the same open, fill and close sequence as the housing section. Searches made at the
// offices and those made on line have separate counts and blocks, so both can be charged in one
// calculation.
void CalcolaIndaginiIpocatastaliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QLatin1String(c)); };
  ApriSezione(ctx, d, QStringLiteral("- OR. 12 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  // Three counts share this heading. The land-registry and buildings parts test their own count
  // again inside, because the heading may be there on account of another one.
  if (num("NUM1") > 0 || num("NUM2") > 0 || num("NUM3") > 0) {
    riga(d, "* Visure, richiesta estratti di mappa ed accertamenti catastali");
    if (num("NUM1") > 0) {
      riga(d, "- Visure presso l'Agenzia del Territorio, sezione Catasto Terreni:");
      riga(d, QStringLiteral("Numero di particelle: ") + Q(num("NUM1")));
      // The count line above is written first, then the bracket function receives `d` and returns
      // the amount, which is added here.
      d.Totale += ScaglioniSezioneVQT(ctx, d, "R21", "01", num("NUM1"), 11);
    }
    ConteggioVQT(ctx, d, "Per richiesta estratti mappa: n° ", "NUM3", "IMPORTO2");
    if (num("NUM2") > 0) {
      riga(d, "- Numero di Visure presso l'Agenzia del Territorio, sezione Catasto Fabbricati:");
      ConteggioVQT(ctx, d, "Per ciascuna unità immobiliare: n° ", "NUM2", "IMPORTO1");
    }
  }
  if (const double n = num("NUM8"); n > 0) {
    riga(d, "* Visure e richieste estratti di mappa alla sezione Catasto Terreni e Catasto Fabbricati eseguite con accesso al "
            "sistema telematico:");
    // The fixed part is charged once for the block, however many parcels or extracts: 10 of them
    // give 50 + 10 x 5 = 100.
    telematiche(d, n, "- Fisso di € 50,00", "- Per ogni particella/estratto mappa: ", 5);
  }
  if (num("NUM4") > 0 || num("NUM5") > 0) {
    riga(d, "* Visure presso la Conservatoria dei Registri Immobiliari:");
    ConteggioVQT(ctx, d, "Per ogni nominativo: n° ", "NUM4", "IMPORTO3");
    ConteggioVQT(ctx, d, "Per ogni formalità: n° ", "NUM5", "IMPORTO4");
  }
  if (const double n = num("NUM9"); n > 0) {
    riga(d, "* Visure degli archivi della Conservatoria dei Registri Immobiliari eseguite con accesso al sistema telematico:");
    riga(d, QStringLiteral("n. totale di formalità: ") + Q(n));
    // Has its own fixed 50, added even when the on-line land-registry block has already charged
    // one. Two formalities give 50 + 2 x 15 = 80.
    telematiche(d, n, "- Fisso di € 50,00", "- Per ogni formalità: ", 15);
  }
  if (const double n = num("NUM6"); n > 0) {
    riga(d, "* Verifiche anagrafiche da espletare presso i Comuni dove risiedono gli intestatari delle particelle interessate, "
            "esposti esclusi:");
    riga(d, QStringLiteral("Numero ditte: ") + Q(n));
    d.Totale += ScaglioniSezioneVQT(ctx, d, "R22", "01", n, 11);
  }
  if (const double n = num("NUM7"); n > 0) {
    // The first 5 parcels cost a flat 52, not a price each: 1 and 5 parcels both give 52, and 8
    // give 52 + 3 x 5 = 67. The amounts are also spelled out in the texts, so prices and wording
    // must change together.
    if (n > 5) {
      riga(d, "Fino a 5 particelle: n° 5 = € 52,00");
      riga(d, QStringLiteral("Per ogni particella in più: n° ") + Q(n - 5) + QStringLiteral(" x € 5,00 = € ") + M(5 * (n - 5)));
      d.Totale += 52 + 5 * (n - 5);
    } else {
      riga(d, QStringLiteral("Fino a 5 particelle: n° ") + Q(n) + QStringLiteral(" = € 52,00"));
      d.Totale += 52;
    }
  }
  d.Titolo = QStringLiteral("INDAGINI IPOCATASTALI ED ANAGRAFICHE");
  ChiudiSezioneVQT(ctx, d);
}

// Takes one of two routes: a discretionary fee typed in by the user, or a percentage of the
// estimated value, weighted by the type of appraisal. The introductory line is written in either
// case, even if no amount follows.
void CalcolaPerizieMacchinariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  ApriSezione(ctx, d, QStringLiteral("- OR. 13 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  riga(d, "- Prestazioni per perizie estimative dei macchinari, dei mobili e delle attrezzature");
  const double v = Num(ctx, QStringLiteral("IMPORTO3"));
  // This option wins over the estimated value: when it is ticked, IMPORTO3 is not priced even if
  // it is above 0, and a fee of 0 adds nothing.
  if (Flag(ctx, QStringLiteral("LOGIC2"))) {
    const double a = Num(ctx, QStringLiteral("IMPORTO2"));
    if (a > 0) {
      riga(d, QStringLiteral("Per importi di stima inferiori a  €129,11, l'onorario stabilito a discrezione. = € ") + M(a));
      d.Totale += a;
    }
  } else if (v > 0) {
    const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2")), categoria = Testo(ctx, QStringLiteral("DESCRIZIONE4"));
    const int kt = IndiceScelta(tipo, {"Perizia particolareggiata", "Perizia analitica", "Perizia sommaria"});
    // Weight of the appraisal type: detailed 1, analytic 2, summary 0.5. A type that matches none
    // of the three gets 0, so the lines are still written but the fee is 0.
    const double k = kt == 0 ? 1 : kt == 1 ? 2 : kt == 2 ? 0.5 : 0;
    const int kc = IndiceScelta(categoria, {"Impianti industriali completi", "Impianti di servizi generali", "Macchine isolate"});
    // Builds the key that selects the category's rows: the first category gives "1.R13.01.", the
    // third "1.R13.03.". Without a recognised category the key stays at the common prefix
    // "1.R13.".
    const QString chiave = QStringLiteral("1.R13.") + (kc >= 0 ? QStringLiteral("0%1.").arg(kc + 1) : QString());
    // A row's own rate, interpolated between two rows, extrapolated beyond the table.
    double t = shared::Arrotonda(4, ValoreColonnaVQT(ctx.tabelle->geo, chiave, v, CampoAliquota::Perc, true));
    riga(d, tipo);
    riga(d, QStringLiteral("Valore stimato: € ") + M(v));
    riga(d, QStringLiteral("Categoria: ") + categoria);
    // Shows the table rate before any increase; the final line shows the rate actually applied, so
    // the two differ when the increase is used.
    riga(d, QStringLiteral("Aliquota tabella A: ") + F4(t));
    const double aumento = Num(ctx, QStringLiteral("IMPORTO1"));
    if (Flag(ctx, QStringLiteral("LOGIC1")) && aumento > 0) {
      riga(d, "Aumento della Aliquota fino al limite di un quarto in relazione alla difficoltà della prestazione");
      // The increase is a percentage of the rate, not points added to it: a rate of 2 with an
      // increase of 25 becomes 2.5.
      t += aumento * t / 100;
    }
    // The rate is a percentage, hence the division by 100: a value of 10000 at a rate of 2 for a
    // summary appraisal gives 10000 x 2 / 100 x 0.5 = 100.
    const double p = v * t / 100 * k;
    riga(d, QStringLiteral("Valore stimato = € ") + M(v) + QStringLiteral(" x ") + F4(t) + QStringLiteral(" x ") + M(k) + QStringLiteral(" = € ") + M(p));
    d.Totale += p;
  }
  d.Titolo = u("PRESTAZIONI RELATIVE A PERIZIE ESTIMATIVE DI MACCHINARI, MOBILI ED ATTREZZATURE INDUSTRIALI PER VALUTAZIONI DI "
               "AZIENDE, PATRIMONI, BENI E DIRITTI (POSTE CONTABILI ATTIVE E PASSIVE)");
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
