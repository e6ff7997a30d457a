// The guideline's sections OR. 6 (certificates of fitness for use) and OR. 7 bis (the
// third building amnesty). The labels are the guideline's own, spacing included.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/TipiMappaliVQT.h"

namespace tariffs::vqt {

namespace {

// Builds only the text and leaves the total alone, so a caller must add the same n * u to Totale
// itself, as rigaConteggio and the NUM4 block of CalcolaCondonoTerVQT do. With n = 3 and u = 20
// the text shows 3, 20 and the product 60.
QString conteggio(double n, double u) { return Q(n) + QStringLiteral(" x € ") + M(u) + QStringLiteral(" = € ") + M(n * u); }

// A count line, when the count is above 0, into Totale.
void rigaConteggio(DatiCalcoloVQT& d, const QString& testo, double n, double u) {
  // Leaving before both statements keeps text and total in step: a zero or negative count neither
  // prints nor changes the sum. A positive count with a zero unit price still prints its line.
  if (n <= 0) return;
  d.Calcoli += testo + conteggio(n, u) + kAcapo;
  d.Totale += n * u;
}

}  // namespace

// Each block appends its wording to d.Calcoli and adds the matching fee to d.Totale, so the two
// must be changed together or the printed amounts stop adding up to the total. The order of the
// blocks is the order of the printed text, and the LOGIC4 percentage depends on it too.
void CalcolaAgibilitaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  auto flag = [&ctx](const char* c) { return Flag(ctx, QString::fromLatin1(c)); };
  ApriSezione(ctx, d, QStringLiteral("- OR. 6 Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  if (flag("LOGIC1")) {
    d.Calcoli += QStringLiteral("Affidamento incarico, raccolta dati, allestimento della dichiarazione onorario base riferito ad ") +
                 QStringLiteral("una abitazione : € ") + M(155) + kAcapo;
    d.Totale += 155;
  }
  // The count is independent of the LOGIC1 base fee: either can be present without the other. From
  // 1 to 5 dwellings only the count line is printed and nothing is added.
  const double abitazioni = num("NUM1");
  if (abitazioni > 0) {
    d.Calcoli += QStringLiteral("Numero complessivo di abitazioni: ") + Q(abitazioni) + kAcapo;
    const QString da6a15 = QStringLiteral("Incremento per fabbricati da 6 a 15 abitazioni per ogni unità: n° ");
    // The first five dwellings carry no increment, hence the subtraction: 6 dwellings give 1 x 15
    // = 15, and 15 dwellings give 10 x 15 = 150.
    if (abitazioni >= 6 && abitazioni <= 15) {
      d.Calcoli += da6a15 + Q(abitazioni - 5) + QStringLiteral(" x € 15,00 = ") + Q((abitazioni - 5) * 15) + kAcapo;
      d.Totale += (abitazioni - 5) * 15;
    } else if (abitazioni > 15) {
      // Beyond the fifteenth dwelling the guideline charges 10.00 each, and says so.
      d.Calcoli += da6a15 + Q(10) + QStringLiteral(" x € 15,00 = ") + Q(150) + kAcapo +
                   QStringLiteral("Incremento per fabbricati con più di 15 abitazioni per ogni unità: n° ") + Q(abitazioni - 15) +
                   QStringLiteral(" x € 10,00 = ") + Q((abitazioni - 15) * 10) + kAcapo;
      // The 150 is the full first bracket, 10 dwellings at 15, so it has to follow any change to
      // that rate or bracket. For 20 dwellings the increment is 150 + 5 x 10 = 200.
      d.Totale += 150 + (abitazioni - 15) * 10;
    }
  }
  if (flag("LOGIC12")) {
    d.Calcoli += QStringLiteral("* Certificazione della conformità al/i progetto/i approvato/i : € ") + M(52) + kAcapo;
    d.Totale += 52;
  }
  // The heading is shared by three optional rows; rigaConteggio drops those whose count is zero,
  // so only the filled ones appear beneath it.
  if (num("NUM3") != 0 || num("NUM4") != 0 || num("NUM5") != 0) {
    d.Calcoli += QStringLiteral("*  Certificazione del rispetto delle prescrizioni e condizioni apposte su titoli abilitativi:") + kAcapo;
    rigaConteggio(d, QStringLiteral("per ogni atto esaminato: n° "), num("NUM3"), num("IMPORTO3"));
    rigaConteggio(d, QStringLiteral("per fabbricati con più di 15 abitazioni per ogni unità: n° "), num("NUM4"), num("IMPORTO4"));
    rigaConteggio(d, QStringLiteral("per ogni prescrizione o condizione verificata: n° "), num("NUM5"), num("IMPORTO5"));
  }
  if (flag("LOGIC2")) {
    // The amount is written inside the label here, so a change of fee means editing this string as
    // well as the addition below.
    d.Calcoli += QStringLiteral("*  Certificazione del prosciugamento delle murature: € 52,00") + kAcapo;
    d.Totale += 52;
  }
  // Ties a tick box to its amount field and its printed label. The numbering of the two fields is
  // offset (LOGIC5 goes with IMPORTO8), so the pairs can't be worked out from equal numbers.
  struct Salubrita {
    const char* logic;
    const char* importo;
    const char* etichetta;
  };
  // The array order is the print order. The table drives both the test for the heading and the
  // rows, so an entry added here takes part in both.
  static const Salubrita salubrita[] = {
      {"LOGIC5", "IMPORTO8", "Certificazione: € "},
      {"LOGIC6", "IMPORTO9", "Superfici aeroilluminanti: € "},
      {"LOGIC7", "IMPORTO10", "Aerazione servizi igienici: € "},
      {"LOGIC8", "IMPORTO11", "Tipologia e caratteristiche dell'impianto di riscaldamento: € "},
      {"LOGIC9", "IMPORTO12", "Approvvigionamento idrico: € "},
      {"LOGIC10", "IMPORTO13", "Evacuazione vapori e gas di fuochi domestici: € "},
      {"LOGIC11", "IMPORTO14", "Smaltimento acque: € "},
  };
  // Worked out before anything is printed, so the heading appears once, and only when a ticked
  // item or a positive NUM7 follows it.
  bool salubre = num("NUM7") > 0;
  for (const Salubrita& s : salubrita) salubre = salubre || flag(s.logic);
  if (salubre) {
    d.Calcoli += QStringLiteral("* Certificazione della salubrità degli ambienti ") + kAcapo;
    for (const Salubrita& s : salubrita) {
      if (!flag(s.logic)) continue;
      // The labels contain the euro sign, which Latin-1 lacks, so they are decoded as UTF-8,
      // unlike the plain ASCII field names.
      d.Calcoli += QString::fromUtf8(s.etichetta) + M(num(s.importo)) + kAcapo;
      d.Totale += num(s.importo);
    }
    if (num("NUM7") > 0) {
      d.Calcoli += QStringLiteral("Altri particolari elementi influenti sulle condizioni di salubrità per ogni condizione specificata ") +
                   QStringLiteral("nella certificazione") + kAcapo;
      // The user's own text goes between the caption and the count row; when it is empty, no blank
      // line is left.
      const QString m = Testo(ctx, QStringLiteral("MEMO2"));
      if (!m.isEmpty()) d.Calcoli += m + kAcapo;
      rigaConteggio(d, QStringLiteral("n° "), num("NUM7"), num("IMPORTO15"));
    }
  }
  if (num("NUM6") > 0) {
    d.Calcoli += QStringLiteral("* Specificazione degli impianti tecnologici certificati dai rispettivi installatori ed allegazione ") +
                 QStringLiteral("delle relative certificazioni di esecuzione a regola d'arte, per ogni impianto richiamato:") + kAcapo;
    rigaConteggio(d, QStringLiteral("n° "), num("NUM6"), num("IMPORTO6"));
  }
  if (flag("LOGIC3")) {
    d.Calcoli += QStringLiteral("* Eventuali collazioni di documentazioni allegate") + kAcapo +
                 QStringLiteral("Onorario a discrezione max € 52,00: € ") + M(num("IMPORTO7")) + kAcapo;
    d.Totale += num("IMPORTO7");
  }
  // Has to stay after every other fee, because the 30% is taken on what d.Totale has accumulated
  // so far; a fee added below this block would escape the increase. With a total of 355, a is
  // 106.50 and the total becomes 461.50.
  if (flag("LOGIC4")) {
    const double a = d.Totale * 30 / 100;
    d.Calcoli += QStringLiteral("Aumento del 30% per dichiarazione resa da professionista diverso dal Direttore dei Lavori: € ") + M(a) + kAcapo;
    d.Totale += a;
  }
  ChiudiSezioneVQT(ctx, d);
}

// Field names are reused with other meanings than in CalcolaAgibilitaVQT: LOGIC1 is the base fee
// there and the sworn survey here. The fees added directly in this function are plain sums with no
// percentage on top, so their order matters only for the text.
void CalcolaCondonoTerVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QString::fromLatin1(c)); };
  auto flag = [&ctx](const char* c) { return Flag(ctx, QString::fromLatin1(c)); };
  // Shared by the preliminary assessment and the amnesty application, which both close their list
  // of services with this wording.
  const QString art60 = QStringLiteral("Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i");
  ApriSezione(ctx, d, QStringLiteral("- OR. 7 bis - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  // The list of services is common to both kinds of abuse and is printed once. The two boxes don't
  // exclude each other: with both ticked, IMPORTO1 and IMPORTO2 are both added.
  if (flag("LOGIC2") || flag("LOGIC3")) {
    d.Calcoli += QStringLiteral("Valutazione preliminare ed inquadramento dell'abuso:") + kAcapo + QStringLiteral("- Esame documenti esibiti dal Committente.") +
                 kAcapo + QStringLiteral("- Sopralluogo") + kAcapo +
                 QStringLiteral("- Accesso agli uffici tecnici del Comune per la verifica urbanistica.") + kAcapo +
                 QStringLiteral("- Inquadramento dell'abuso.") + kAcapo + QStringLiteral("- Determinazione di massima di oblazione e oneri concessori.") +
                 kAcapo + art60 + kAcapo;
    if (flag("LOGIC2")) {
      // The minimum is part of the wording only; the amount is printed and added as read from the
      // field. The same goes for the limits quoted in the labels further down.
      d.Calcoli += QStringLiteral("- Per abusi riconducibili alla tipologia 6 (minimo € 300,00): € ") + M(num("IMPORTO1")) + kAcapo;
      d.Totale += num("IMPORTO1");
    }
    if (flag("LOGIC3")) {
      d.Calcoli += QStringLiteral("- Per le altre tipologie (minimo € 450,00): € ") + M(num("IMPORTO2")) + kAcapo;
      d.Totale += num("IMPORTO2");
    }
  }
  // Same pattern as the preliminary assessment: one description for either box, then a separate
  // amount for each box ticked.
  if (flag("LOGIC4") || flag("LOGIC5")) {
    d.Calcoli += QStringLiteral("Espletamento della pratica di condono.") + kAcapo +
                 QStringLiteral("- Individuazione della tipologia delle opere abusive suscettibili di sanatoria.") + kAcapo +
                 QStringLiteral("- Quantificazione della superficie complessiva.") + kAcapo + QStringLiteral("- Quantificazione della superficie abusiva.") +
                 QStringLiteral("- Quantificazione del volume ai fini dell'applicazione degli oneri concessori.\r\n") +
                 QStringLiteral("- Compilazione della modulistica ministeriale.\r\n") +
                 QStringLiteral("- Determinazione dell'ammontare dell'oblazione.\r\n") +
                 QStringLiteral("- Determinazione della quota di anticipazione degli oneri concessori.") + kAcapo +
                 QStringLiteral("- Dichiarazione ai sensi dell'art. 47 del D.P.R. 445/2000.") + kAcapo +
                 QStringLiteral("- Allestimento degli elaborati grafici e allestimento della documentazione fotografica.") + kAcapo +
                 QStringLiteral("- Descrizione delle opere abusive.- Relazione sullo stato dei lavori.") +
                 QStringLiteral("- Compilazione di n° 3 bollettini per il versamento dell'oblazione e n° 3 bollettini per il versamento degli oneri ") +
                 QStringLiteral("concessori.") + kAcapo + QStringLiteral("- Determinazione dell'Imposta Comunale sugli Immobili.") + kAcapo +
                 QStringLiteral("- Dichiarazione ICI di variazione.\r\n") + QStringLiteral("- Compilazione dei bollettini ICI.") + kAcapo + art60 + kAcapo;
    if (flag("LOGIC4")) {
      d.Calcoli += QStringLiteral("- Per tettoie, pertinenze e fabbricati produttivi (min. € 900,00 max. € 1.200,00): € ") + M(num("IMPORTO3")) + kAcapo;
      d.Totale += num("IMPORTO3");
    }
    if (flag("LOGIC5")) {
      d.Calcoli += QStringLiteral("- Per ampliamenti e ristrutturazioni civili e/o industriali ") +
                   QStringLiteral("(min. €1.200,00 max. € 1.600,00): € ") + M(num("IMPORTO4")) + kAcapo;
      d.Totale += num("IMPORTO4");
    }
  }
  if (flag("LOGIC1")) {
    d.Calcoli += QStringLiteral("Perizia giurata sulle dimensioni e sullo stato delle opere, per opere abusive superiori a 450 mc.") + kAcapo +
                 QStringLiteral("- Esame documenti esibiti dal Committente.") + kAcapo + QStringLiteral("Onorari comprensivi dell'asseverazione") +
                 QStringLiteral("= € ") + M(num("IMPORTO8")) + kAcapo;
    d.Totale += num("IMPORTO8");
  }
  // Either count is enough for the introduction.
  if (num("NUM1") > 0 || num("NUM5") > 0) {
    d.Calcoli += QStringLiteral("Onorari per operazioni di rilievo e di restituzione") + kAcapo + QStringLiteral("Rilievo delle opere abusive ed eventualmente ") +
                 QStringLiteral("dell'intero edificio, se non esiste documentazione esaustiva ed aggiornata, secondo l'art. 45 della Legge ") +
                 QStringLiteral("n.144 del 02/03/1949 s.m.i.. con riferimento alla tabella D2.") + kAcapo;
    // The helper is given field names rather than values, along with ctx to look them up. NUM1 and
    // NUM5, tested above, are the last name of each group.
    RilieviPianteProspetti(ctx, d, {"DESCRIZIONE2", "DESCRIZIONE4", "NUM1"}, {"DESCRIZIONE5", "DESCRIZIONE6", "NUM5"});
  }
  // Called without a condition, unlike the blocks around it, and with values already read instead
  // of field names; zero counts are therefore passed on as they are.
  BloccoVacazioni(d,
                  {"Restituzione grafica dei rilievi, in scala adeguata con l'applicazione dell'onorario integrativo "
                   "a vacazione ai sensi dell'art. 31 della Legge n.144 del 02/03/1949 s.m.i."},
                  false, num("NUM2"), num("IMPORTO5"), num("NUM3"), num("IMPORTO6"));
  // conteggio doesn't check its count, so the test is needed here. Two applications at 154.94
  // print and add 309.88.
  if (num("NUM4") > 0) {
    d.Calcoli += QStringLiteral("Richiesta di nulla osta per abusi eseguiti su immobili soggetti a vincoli.") + kAcapo +
                 QStringLiteral("- Per gli abusi edilizi di ogni tipo per i quali sia indispensabile il nulla-osta dell'Ente tutore ") +
                 QStringLiteral("del vincolo per il rilascio del condono:") + kAcapo + QStringLiteral("- Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 ") +
                 QStringLiteral("del 02/03/1949 s.m.i.") + kAcapo + QStringLiteral("Per ogni tipologia e ogni diversa istanza (minimo € 154,94): n. ") +
                 conteggio(num("NUM4"), num("IMPORTO7")) + kAcapo;
    d.Totale += num("NUM4") * num("IMPORTO7");
  }
  // Kept last so that d already holds the text and fees of all the blocks above.
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt
