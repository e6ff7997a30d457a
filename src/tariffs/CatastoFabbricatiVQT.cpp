// Section OR. 2/III of the guideline (declarations of urban building units with the
// ministry's DOCFA procedure, variants A, B and C: items 96 to 98) and art. 1 of the
// court tariff (fees by time, item 99). The texts are the guideline's own.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/SezioniGeometriVQT.h"

namespace tariffs::vqt {

namespace {

// Builds the name of a numbered input field, so campo("TEMPN", 7) gives "TEMPN7". The number is
// written without leading zeros, and a padded name would be a different key for Num.
QString campo(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }
// Decodes a literal as UTF-8. The guideline's texts hold accented letters and a long dash, which
// take several bytes each, so reading them as Latin-1 would print wrong characters. The source
// file must therefore stay saved as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// Legal basis passed to all five CoppiaVacazioniVQT calls of items 96 to 98, so a change here
// shows in each of those blocks.
const char* const kArt31 = "Onorari a vacazioni ai sensi dell'art. 31 della legge n.144 del 02/03/1949 s.m.i.";

// Introductory text of item 96. dichiarazioneA prints it when at least one unit field is filled.
// It ends with an empty line because the priced unit kinds follow directly.
const char* const kProceduraA =
    "Stesura della pratica di dichiarazione al Catasto Fabbricati per unità immobiliari urbane comprensiva delle seguenti "
    "operazioni:\r\n- Calcolo superfici delle singole unità immobiliari;\r\n- Compilazione e stampa mediante il programma "
    "applicativo Ministeriale DOCFA dei modelli 1N parte II;\r\n- Stesura planimetrie delle singole unità immobiliari su "
    "modelli AN e BN;\r\n- Scatto di fotografie e predisposizione di documentazione fotografica facoltativa;\r\n- Creazione  del "
    "file \"*.dc3\" o \"*.pdf\" compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del "
    "Territorio o predisposizione ed invio dell'atto di aggiornamento per la trasmissione telematica;\r\n- Sessioni per "
    "presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, "
    "prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del repertorio telematico degli atti;\r\n\r\n";

// Introductory text of item 97. Unlike the one of item 96 it is printed unconditionally, even when
// no unit count is filled.
const char* const kProceduraB =
    "Stesura della pratica di dichiarazione al Catasto Fabbricati per unità immobiliari urbane comprensiva delle seguenti "
    "operazioni:\r\n- Calcolo superfici delle singole unità immobiliari;\r\n- Compilazione e stampa mediante il programma "
    "applicativo Ministeriale DOCFA dei modelli D1;\r\n- Scatto di fotografie e predisposizione di documentazione fotografica "
    "facoltativa;\r\n- Creazione  del file \"*.dc3\" o \"*.pdf\" compreso trasferimento su supporto magnetico (floppy disk) per "
    "la consegna all'Agenzia del Territorio o predisposizione ed invio dell'atto di aggiornamento per la trasmissione "
    "telematica;\r\n- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica "
    "dell'approvazione telematica, prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del repertorio "
    "telematico degli atti\r\n\r\n";

// Introductory text of item 98, also printed unconditionally. It has no step for calculating
// surfaces, which is the difference from the list of item 97.
const char* const kProceduraC =
    "Stesura della pratica di dichiarazione al Catasto Fabbricati per unità immobiliari urbane comprensiva delle seguenti "
    "operazioni:\r\n- Compilazione e stampa mediante il programma applicativo Ministeriale DOCFA dei modelli D1;\r\n- Scatto "
    "di fotografie e predisposizione di documentazione fotografica facoltativa;\r\n- Creazione  del file \"*.dc3\" o \"*.pdf\" "
    "compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio o predisposizione ed "
    "invio dell'atto di aggiornamento per la trasmissione telematica;\r\n- Sessioni per presentazione e successivo ritiro della "
    "ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, prelievo dei file, stampa delle ricevute "
    "di approvazione, aggiornamento del repertorio telematico degli atti\r\n\r\n";

// The position in this list is the link to the input: entry 0 is counted by TEMPN30, entry 1 by
// TEMPN2, and so on to entry 16 with TEMPN17. Reordering or inserting an entry would move existing
// counts to another description. TEMPN18 already holds the number of subalterni, so the list
// cannot grow by simply continuing the numbering.
const char* const kVariazioniB[] = {
    "- Variazione da u.i.u. censibile a B.C.N.C",
    "- Costituzione del Bene Comune non Censibile",
    "- Variazione del Bene Comune non Censibile",
    "- Variazione da B.C.C. a B.C.N.C.",
    "- Frazionamento di Area Urbana con tipo di frazionamento al C.T.",
    "- Frazionamento di Area Urbana senza tipo di frazionamento al C.T.",
    "- Variazione per rettifica Elaborato Planimetrico (E.P.)",
    "- Stralcio di Area Urbana da corte comune senza tipo di frazionamento",
    "- Denuncia di Fabbricato Collabente",
    "- Denuncia di Unità in Corso di Costruzione",
    "- Denuncia di Unità in Corso di Definizione",
    "- Denuncia di Lastrico Solare",
    "- Denuncia di Area Urbana previa approvazione tipo di frazionamento a C.T.",
    "- Demolizione totale di fabbricato e costituzione dell'area urbana di risulta",
    "- Denuncia di area urbana proveniente dal catasto terreni",
    "- Variazione da area urbana a Bene Comune non Censibile",
    "- Denuncia di aree urbane ex B.C.N.C.",
};

// Same positional rule as kVariazioniB, with eight entries reading TEMPN30 and TEMPN2 to TEMPN8.
// The two items share these fields, so a count has a meaning only together with the item number.
const char* const kVariazioniC[] = {
    "- Soppressione di area urbana per edificazione con nuovo mappale",
    "- Variazione per modifica dell'identificativo",
    "- Soppressione .di u.i.u. per duplicazione",
    "- Unità Recuperate (soppressione di u.i.u. per errato frazionamento)",
    "- Documento pregresso per modifica identificativo",
    "- Demolizione totale di fabbricato",
    "- Soppressione di unità immobiliare duplicata",
    "- Soppressione di B.C.N.C. ora area urbana",
};

// Subtitles indexed by item number minus 96: entry 0 for item 96, 1 for 97, 2 for 98. The second
// and third are split over two source lines but are single strings, joined because no comma stands
// between the halves.
const char* const kVarianti[] = {
    "( costituzione o variazione di u.i.u. in cui è necessaria la planimetria, l'elaborato planimetrico e l'elenco subalterni)",
    "(costituzione o variazione di u.i.u. in cui è necessaria la compilazione del mod. D1, l'elaborato planimetrico e l'elenco "
    "subalterni)",
    "(costituzione o variazione di u.i.u. in cui non  è necessaria la predisposizione di planimetria e dell'elaborato "
    "planimetrico, con la sola compilazione del mod. D1)",
};

// The units of one kind: a count of units at a price, the count taken from TEMPN30 for
// the first kind and from TEMPNj after it.
void unitaDerivate(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* const* tipi, int quanti) {
  // One price holds for all kinds of the item. With a price of 50 and counts of 2 and 3 for two
  // kinds, the loop writes 100 and 150 and adds 250 to the total.
  const double prezzo = Num(ctx, QStringLiteral("IMPORTO9"));
  for (int j = 1; j <= quanti; ++j) {
    // TEMPN1 is never read here: j = 1 goes to TEMPN30, j = 2 to TEMPN2.
    const double x = Num(ctx, j == 1 ? QStringLiteral("TEMPN30") : campo("TEMPN", j));
    // An empty kind is skipped and the loop goes on, since the kinds that are filled need not be
    // adjacent.
    if (x <= 0) continue;
    d.Totale += prezzo * x;
    // The description sits at j - 1 because the fields count from 1 and the array from 0. `quanti`
    // must not exceed the length of the array passed with it, as nothing else bounds this access.
    d.Calcoli += u(tipi[j - 1]) + kAcapo + QStringLiteral("- per ogni u.i.u. derivata: ") + Q(x) + QStringLiteral(" x € ") + M(prezzo) +
                 QStringLiteral(" = € ") + M(prezzo * x) + kAcapo;
  }
}

// A unit kind priced by count, and its larger areas by the brackets beyond `soglia` m².
void unitaConSuperfici(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* testo, const char* numero, const char* prezzo,
                       const char* superficie, double soglia, const char* tabella) {
  const double n = Num(ctx, QLatin1String(numero)), p = Num(ctx, QLatin1String(prezzo));
  // The count governs the whole block: without units the surface is not read and no brackets are
  // applied.
  if (n <= 0) return;
  d.Calcoli += u(testo) + QStringLiteral("Numero unità immobiliari: ") + Q(n) + QStringLiteral(" x € ") + M(p) + QStringLiteral(" = € ") +
               M(p * n) + kAcapo;
  d.Totale += p * n;
  const double mq = Num(ctx, QLatin1String(superficie));
  // The threshold itself belongs to the base price. With a threshold of 120, a surface of 120 adds
  // nothing and one of 121 goes to the brackets.
  if (mq <= soglia) return;
  d.Calcoli += QStringLiteral("Per superfici superiori, oltre le prime: Totale mq. ") + Q(mq) + kAcapo;
  // The full surface is passed, not the part beyond the threshold: for 150 m² over a threshold of
  // 120 the call receives 150. The bracket amount comes on top of the price by count already
  // added.
  d.Totale += ScaglioniSezioneVQT(ctx, d, tabella, "01", mq, 6);
}

// Prices item 96 in two independent parts: the units, by brackets or by count, and then the
// valuations of areas and buildings. Either part may be empty without stopping the other.
void dichiarazioneA(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  bool unita = Num(ctx, QStringLiteral("TEMPN30")) != 0;
  // The fields tested include TEMPN4 and TEMPN6, which hold surfaces, while the others hold
  // counts. The test runs before any pricing so that the long procedure text is written once,
  // ahead of the unit kinds.
  for (int j = 2; j <= 6; ++j) unita = unita || Num(ctx, campo("TEMPN", j)) != 0;
  if (unita) {
    d.Calcoli += kAcapo + u(kProceduraA);
    // For these two kinds the number of units is itself the quantity run through the brackets. A
    // further kind priced in this way needs just a row here, provided its field is also covered by
    // the test above.
    const struct {
      const char* campo;
      const char* testo;
      const char* tabella;
    } numerate[] = {
        {"TEMPN30", "A* Unità immobiliare uso civile abitazione: ", "R2B"},
        {"TEMPN2", "B* Unità immobiliare uso autorimessa privata, posto macchina, area urbana esclusiva: ", "R2C"},
    };
    for (const auto& k : numerate) {
      const double n = Num(ctx, QLatin1String(k.campo));
      if (n <= 0) continue;
      d.Calcoli += u(k.testo) + kAcapo + QStringLiteral("Numero di unità immobiliari: ") + Q(n) + kAcapo;
      d.Totale += ScaglioniSezioneVQT(ctx, d, k.tabella, "01", n, 5);
    }
    // The arguments pair a count and its unit price with a surface: TEMPN3 units at IMPORTO9, and
    // TEMPN4 as their m². In items 97 and 98 the same fields are plain counts and IMPORTO9 is the
    // price of a derived unit. The 120 must agree with the figure written in the text.
    unitaConSuperfici(ctx, d,
                      "C* Unità immobiliare uso negozio, uffici, magazzino, laboratorio, collegi, pensioni, alberghi e scuole, per "
                      "superfici calcolate per scaglioni progressivi\r\n- Numero unità immobiliari con superficie fino a mq. 120\r\n",
                      "TEMPN3", "IMPORTO9", "TEMPN4", 120, "R2D");
    // Same scheme as the kind before, with its own price field and a threshold of 1000 m², which
    // is also quoted in the text.
    unitaConSuperfici(ctx, d,
                      "D* Unità immobiliare di altro tipo (opifici), per superfici calcolate per scaglioni progressivi: \r\n"
                      "- Numero unità immobiliari con superficie fino a mq. 1000\r\n",
                      "TEMPN5", "IMPORTO10", "TEMPN6", 1000, "R2E");
  }
  const double aree = Num(ctx, QStringLiteral("IMPORTO11")), fabbricati = Num(ctx, QStringLiteral("IMPORTO12"));
  // Leaves the function when there is nothing to value. A step added further down would be skipped
  // too in that case, so charges unrelated to valuations belong above this line.
  if (aree <= 0 && fabbricati <= 0) return;
  d.Calcoli += u("Per le valutazioni si applicano le aliquote dell'art. 48 (Tab. F3), e dell'art. 51 (Tab. G3), della Tariffa "
                 "Professionale (Legge n.144 del 02/03/1949 s.m.i), colonne \"giudizio di stima\" ridotto al 50%") +
               kAcapo;
  // Binds each estimated value to its heading and to the key prefix of its rate, so that one loop
  // can serve both.
  const struct {
    double valore;
    const char* titolo;
    const char* chiave;
  } stime[] = {{aree, "Art. 51 (aree fabbricabili - Tab. F3)", "1.F30.03."}, {fabbricati, "Art. 48 (fabbricati - Tab. G3)", "1.G30.03."}};
  for (const auto& s : stime) {
    if (s.valore <= 0) continue;
    const double k = CoefficienteTabella(ctx.tabelle->geo, QLatin1String(s.chiave), s.valore);
    // The rate is a percentage, hence the division by 100, and 0.5 is the 50% reduction announced
    // in the text. A value of 100,000 at a rate of 0.8 gives 100,000 x 0.8 x 0.5 / 100 = 400. The
    // printed formula repeats these factors and has to change with them.
    const double importo = s.valore * k * 0.5 / 100;
    d.Calcoli += u(s.titolo) + kAcapo + QStringLiteral("Valore stimato € ") + M(s.valore) + kAcapo + QStringLiteral("Aliquota: ") + F4(k) +
                 kAcapo + QStringLiteral("€ ") + M(s.valore) + QStringLiteral(" x ") + F4(k) + QStringLiteral(" x 50% = € ") + M(importo) + kAcapo;
    d.Totale += importo;
  }
}

// Item 96 and 97: the surveys of areas and buildings that differ from the plans.
void rilieviDifformi(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // One row for each kind of survey: the field with the m², the line to print and the bracket
  // table. Both loops below walk this array, so a new row is covered by the heading test and by
  // the pricing alike.
  const struct {
    const char* campo;
    const char* testo;
    const char* tabella;
  } aree[] = {
      {"NUM5", "* Piante in scala 1/200 delle aree fabbricabili: Totale mq. ", "D2A"},
      {"NUM6", "* Piante in scala 1/200 di edifici semplici o con disposizione regolare: Totale mq. ", "D2B"},
      {"NUM7",
       "* Piante in scala 1/200 di edifici con disposizioni e forme irregolari tanto in piano che in elevazione: Totale mq. ", "D2C"},
  };
  // A first pass looks for a filled surface before anything is written, since the heading is
  // common to the three kinds and would otherwise stand alone on the page.
  bool alcuna = false;
  for (const auto& a : aree) alcuna = alcuna || Num(ctx, QLatin1String(a.campo)) != 0;
  if (!alcuna) return;
  d.Calcoli += kAcapo +
               u("Sessioni in sito per il rilevamento completo di aree e di fabbricato risultati difformi dalle planimetrie "
                 "preesistenti, o per le quali le planimetrie stesse non siano risultate reperibili.") +
               kAcapo +
               u("Onorari computati in base all'articolo 45 della Tariffa Professionale (Legge n.144 del 02/03/1949 s.m.i) Tabella D2") +
               kAcapo;
  for (const auto& a : aree) {
    const double mq = Num(ctx, QLatin1String(a.campo));
    if (mq <= 0) continue;
    d.Calcoli += u(a.testo) + Q(mq) + kAcapo;
    // Each surface goes through its own table separately. The m² of different kinds are never
    // summed, so one kind cannot push another into a higher bracket.
    d.Totale += ScaglioniSezioneVQT(ctx, d, a.tabella, "03", mq, 2);
  }
}

// Items 96 and 97: deposit, plan of the units, scans and the fixed fee without the plan.
void elaboratoPlanimetrico(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The flag decides whether the deposit is charged. An amount left in IMPORTO16 with the flag off
  // has no effect.
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double deposito = Num(ctx, QStringLiteral("IMPORTO16"));
    d.Calcoli += kAcapo + QStringLiteral("Per il deposito presso il Comune e successivo ritiro: € ") + M(deposito) + kAcapo;
    d.Totale += deposito;
  }
  const double n = Num(ctx, QStringLiteral("TEMPN18"));
  if (n > 0) {
    d.Calcoli += kAcapo +
                 u("Stesura dell'elaborato planimetrico per le unità immobiliari oggetto di dichiarazione comprensiva delle seguenti "
                   "operazioni:\r\n- Redazione dell'elaborato planimetrico con  dimostrazione dei subalterni ed elenco subalterni "
                   "assegnati\r\n- Compilazione e stampa, mediante il programma applicativo ministeriale DOCFA, dei modelli D e 1N "
                   "parte I.\r\nNumero di subalterni: ") +
                 Q(n) + kAcapo + QStringLiteral("Fino a 10 subalterni = € 207,00") + kAcapo;
    // The fixed part covers up to 10 subalterni, and each one beyond costs 10 more: 14 give 207 +
    // 4 x 10 = 247, while 10 give 207. The amounts also appear as plain text in the printed lines,
    // so a new tariff has to be entered in both places.
    d.Totale += 207;
    if (n > 10) {
      d.Calcoli += QStringLiteral("Oltre i 10 subalterni: n° ") + Q(n - 10) + QStringLiteral(" x € 10,00 = ") + M((n - 10) * 10) + kAcapo;
      d.Totale += (n - 10) * 10;
    }
  }
  // Scans are charged by their own count, whether or not a plan was priced above.
  const double formati = Num(ctx, QStringLiteral("TEMPN19"));
  if (formati > 0) {
    d.Calcoli += u("Per ogni scansione di planimetria e per l'elaborato planimetrico  sarà prevista per formati sia A4 che A3 da "
                   "computarsi a scaglioni:") +
                 kAcapo + QStringLiteral("Numero formati: ") + Q(formati) + kAcapo;
    d.Totale += ScaglioniSezioneVQT(ctx, d, "R2F", "01", formati, 7);
  }
  // This fixed fee depends on its flag alone and not on the number of subalterni. The 155 is
  // repeated in the printed text.
  if (Flag(ctx, QStringLiteral("LOGIC2"))) {
    d.Calcoli += kAcapo + u("Per le pratiche dove non è necessario l'elaborato planimetrico – Fisso = € 155,00") + kAcapo;
    d.Totale += 155;
  }
}

// Runs the common frame of items 96 to 98 and branches where they differ. The steps append to
// d.Calcoli, so the order of the calls is the order of the printed section, and moving one moves
// its paragraph.
void dichiarazioneUnita(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The offset k picks both the letter of the section and the subtitle: item 97 gives 1, hence "B"
  // and kVarianti[1]. An item outside 96 to 98 would index past that array, and it is the caller
  // that checks the range.
  const int id = ctx.idVoce, k = id - 96;
  auto num = [&ctx](const char* c) { return Num(ctx, QLatin1String(c)); };
  ApriSezione(ctx, d, QStringLiteral("- OR. 2/III/") + QLatin1Char(char('A' + k)) +
                          QStringLiteral(" - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  CoppiaVacazioniVQT(d,
                     u("Operazioni preliminari di ricerca presso gli Uffici del Territorio e/o presso gli Uffici Tecnici Comunali di "
                       "competenza per reperimento planimetrie dei fabbricati oggetto della denuncia."),
                     u(kArt31), num("NUM1"), num("IMPORTO1"), num("NUM2"), num("IMPORTO2"));
  CoppiaVacazioniVQT(d,
                     u("Sessioni in sito per la sola verifica di corrispondenza tra lo stato di fatto e le planimetrie preesistenti, "
                       "inclusa l'indagine per il collegamento delle unità immobiliari (cantine, ecc...) alle pertinenze."),
                     u(kArt31), num("NUM3"), num("IMPORTO3"), num("NUM4"), num("IMPORTO4"));
  // Item 98 needs neither plans nor the elaborato planimetrico, as its subtitle says, so the
  // surveys and their drawing are left out here and the plan further down.
  if (id != 98) {
    rilieviDifformi(ctx, d);
    CoppiaVacazioniVQT(d,
                       u("Restituzione grafica dei rilievi eseguiti in scala adeguata per formazione planimetrie di supporto alla "
                         "predisposizione delle schede catastali."),
                       u(kArt31), num("NUM8"), num("IMPORTO5"), num("NUM9"), num("IMPORTO6"));
  }
  if (id == 96) dichiarazioneA(ctx, d);
  if (id == 97) {
    d.Calcoli += kAcapo + u(kProceduraB);
    // The 17 is the length of kVariazioniB written by hand, and it must follow any change to that
    // list.
    unitaDerivate(ctx, d, kVariazioniB, 17);
  }
  if (id == 98) {
    d.Calcoli += kAcapo + u(kProceduraC);
    // As above, 8 is the length of kVariazioniC.
    unitaDerivate(ctx, d, kVariazioniC, 8);
  }
  if (id != 98) elaboratoPlanimetrico(ctx, d);
  CoppiaVacazioniVQT(d,
                     u("Ricerche per la trattazione di precedenti atti traslativi, allineamenti, ecc. non introdotti in banca dati, ed "
                       "espletabili con la trattazione sulla procedura Ministeriale DOCFA."),
                     u(kArt31), num("TEMPN20"), num("IMPORTO13"), num("TEMPN21"), num("IMPORTO14"));
  // The price fields do not continue the numbering of the previous pair, because IMPORTO15 and
  // IMPORTO16 are taken by the agreed amount of item 96 and by the deposit. Renumbering them in
  // sequence would read the wrong amounts.
  CoppiaVacazioniVQT(d,
                     u("Ricerche  per la trattazione di precedenti atti traslativi, allineamenti, ecc. non introdotti in banca dati, "
                       "consegna all'Agenzia del Territorio richieste di trattazione, inclusa compilazione della modulistica (foglio "
                       "di segnalazione errore)."),
                     u(kArt31), num("TEMPN22"), num("IMPORTO18"), num("TEMPN23"), num("IMPORTO20"));
  // This amount is agreed case by case, so it enters the total as typed, with no table or count
  // behind it.
  if (id == 96 && num("IMPORTO15") > 0) {
    d.Calcoli += kAcapo +
                 u("Stesura delle pratiche di denuncia al Catasto Urbano per unità immobiliari urbane destinate a campi e impianti "
                   "sportivi ed edifici non rientranti nelle categorie precedenti gli onorari saranno da valutare a discrezione "
                   "previo accordo con la Commissione Parcelle:") +
                 kAcapo + QStringLiteral("Importo = € ") + M(num("IMPORTO15")) + kAcapo;
    d.Totale += num("IMPORTO15");
  }
  // The two parts of the title are joined without a separator because the first already ends with
  // a line break.
  d.Titolo = u("PRATICA DI DICHIARAZIONE DI UNITA' IMMOBILIARE AL CATASTO FABBRICATI\r\n") + u(kVarianti[k]);
  ChiudiSezioneVQT(ctx, d, true);
}

// Item 99: the first vacazione and each further one at the court row's rates.
void vacazioniGiudiziarie(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The rates come from row 99 of the court table and not from input fields, unlike the hourly
  // charges of items 96 to 98.
  const auto voce = ctx.tabelle->vociGiud.constFind(99);
  if (voce == ctx.tabelle->vociGiud.cend()) {
    ctx.avviso = QStringLiteral("Voce 99 non presente nella tabella degli onorari giudiziari");
    // Returns before the section is opened, so d is left as it was and the caller finds the reason
    // in ctx.avviso.
    return;
  }
  ApriSezione(ctx, d, QStringLiteral("Art. 1 - Onorari a vacazione"));
  // Vacazioni count as whole units: 3.7 becomes 3, and 0.5 becomes 0, which charges nothing
  // although the section is still titled and written.
  const double n = std::trunc(Num(ctx, QStringLiteral("NUM1")));
  if (n > 0) {
    d.Calcoli += QStringLiteral("Numero vacazioni: ") + Q(n) + kAcapo + QStringLiteral("Per la prima vacazione = ") + M(voce->importo1) + kAcapo;
    // Assigned rather than added, so the total starts from the first vacazione. With rates of 15
    // and 8, four vacazioni give 15 + 3 x 8 = 39.
    d.Totale = voce->importo1;
    if (n > 1) {
      d.Calcoli += QStringLiteral("Vacazioni successive alla prima n. ") + Q(n - 1) + QStringLiteral(" x € ") + M(voce->importo2) +
                   QStringLiteral(" = € ") + M(voce->importo2 * (n - 1)) + kAcapo;
      d.Totale += voce->importo2 * (n - 1);
    }
  }
  // The whole fee of this item is by time, so both totals carry the same figure. The copy has to
  // come after the further vacazioni are added.
  d.TotaleVacazioni = d.Totale;
  d.Titolo = u("CONSULENZE PER L'AUTORITA' GIUDIZIARIA (Tariffario legge 8 luglio 1980 n. 319 art. 4 s.m.i.)");
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

}  // namespace

// Entry point of the section, choosing the calculation by item number. The range check protects
// the array access in dichiarazioneUnita. For a number outside 96 to 99 neither branch runs and d
// stays unchanged.
void CalcolaSezioneOR2III(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  if (ctx.idVoce >= 96 && ctx.idVoce <= 98) dichiarazioneUnita(ctx, d);
  if (ctx.idVoce == 99) vacazioniGiudiziarie(ctx, d);
}

}  // namespace tariffs::vqt
