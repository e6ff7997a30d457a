// The simplified and the conformity cadastral-map types of the guideline (OR. 2/IB and
// OR. 2/IC), one edition per version of the land agency's filing program: 7 (Pregeo
// 7.50), 8, 9 and 10. Every amount comes from the item's inputs; the texts are the
// guideline's own, spacing and spelling included, one definition per block.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/TipiMappaliVQT.h"

namespace tariffs::vqt {

// Both BloccoCapisaldi and CalcolaTipoMappalePregeo750VQT quote this sentence. The text blocks
// below carry their own copies, so a change here does not reach them.
const char* const kArt60 = "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.";

namespace {

// The order is fixed: IntestazioneSessioniAgenzia takes entry 0 as the description and entry 1 as
// the legal basis. Entry 1 spells "legge" in lower case, the one difference from kArt31Maiuscola.
const char* const kA7[] = {
    "Sessioni presso l'Agenzia del Territorio, per presentazione richieste di trattazione precedenti tipi di frazionamento non in atti e richiesta di allineamento degli identificativi delle particelle con i dati censuari, incluse sessioni di ricerca dei dati richiesti e compilazione della modulistica.",
    "Onorari a vacazioni ai sensi dell'art. 31 della legge n.144 del 02/03/1949 s.m.i.",
};

// Holds only the description, which adds the owners' data to the wording of kA7.
// IntestazioneSessioniAgenzia supplies the legal line, in one of its two spellings.
const char* const kA9[] = {
    "Sessioni presso l'Agenzia del Territorio, per presentazione richieste di trattazione precedenti tipi di frazionamento non in atti e richiesta di allineamento degli identificativi delle particelle con i dati censuari e dei dati degli intestatari, incluse sessioni di ricerca dei dati richiesti e compilazione della modulistica.",
};

// The legal line has no final full stop here, so it cannot be replaced by kArt31Maiuscola without
// changing the printed text.
const char* const kB[] = {
    "Operazioni volte al recupero dei documenti di aggiornamento pregressi non ancora inseriti agli atti catastali.",
    "Onorari a vacazioni ai sensi dell'art. 31 della Legge n.144 del 02/03/1949 s.m.i",
};

// Each entry becomes one printed line in ScriviBlocco, so splitting or joining entries changes the
// layout. This is the only simplified-type block written without an empty line before it.
const char* const kD7[] = {
    "Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze 96T del 09/04/1998, prodotto in ragione in n. 1 originale e n. 2 copie, comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta estratti di mappa comprensivo della predisposizione del modello 51 (lucido) e visura delle particelle oggetto di rilievo, prenotazione identificativi catastali per le particelle derivate dall'aggiornamento;",
    "- Sopralluoghi e misurazioni, richiesta estratti di mappa comprensivo della redazione del modello 51 (lucido) e visura delle particelle oggetto di rilievo, prenotazione identificativi catastali per le particelle derivate dall'aggiornamento;",
    "- Compilazione del modello 51 (lucido);",
    "- Compilazione del modello 3SPC;",
    "- Determinazione delle coordinate dei due punti di origine;",
    "- Compilazione del libretto delle misure, e relazione tecnica;",
    "- Elaborazione mediante programma applicativo Ministeriale Pregeo, del libretto delle misure e della sintesi della tabella di variazione compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio;",
    "- Sessioni per presentazione e successivo ritiro delle ricevute presso l'Agenzia del Territorio.",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// One sentence is split over two entries, at "di presentazione, con ", and so prints on two lines.
// The text already lists "Allegato F", and edition 8 gets no separate charge for it from
// ModelliAggiuntivi.
const char* const kD8[] = {
    "Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze 96 T del 09/04/1998, prodotto in ragione  in  n. 1 originale e n. 2 copie e comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta di estratti di mappa o predisposizione estratto autoallestito, e visura delle particelle oggetto di rilievo;",
    "- Prenotazione identificativi catastali per le particelle derivate dall’aggiornamento;",
    "- Redazione del tipo mappale sul modello 51 (lucido)",
    "Compilazione del modello 3SPC;",
    "- Determinazione delle coordinate dei due punti di origine;",
    "- Compilazione del libretto delle misure, mediante programma applicativo Ministeriale Pregeo comprensivo dei dati planimetrici, del modello censuario e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento, creazione del file \"*.dat\" compreso trasferimento su supporto magnetico (floppy disk)  per la consegna all'Agenzia del Territorio;",
    "- Compilazione del modello \"Allegato A\"  relativo alla copertina di presentazione, con ",
    "l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Compilazione del modello \"Allegato F\" per la dichiarazione di permanenza o perdita dei requisiti di ruralità e della data di ultimazione dei lavori ed eventuale autentica della firma;",
    "- Sessioni per presentazione e successivo ritiro delle ricevute presso l'Agenzia del Territorio.",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Serves editions 9 and 10 alike, so an edit for one of them alone needs a second array and a new
// branch in CalcolaTipoMappaleSemplificatoVQT.
const char* const kD9[] = {
    "Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze 96 T del 09/04/1998, prodotto in ragione di n.1 originale e n. 2 copie comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta di estratti di mappa (anche con procedura telematica) o predisposizione estratto autoallestito, e visura delle particelle oggetto di rilievo;",
    "- Determinazione delle coordinate dei due punti di origine;",
    "- Compilazione del libretto delle misure, mediante programma applicativo Ministeriale Pregeo comprensivo ",
    "dei dati planimetrici, del modello censuario e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento,  creazione  del file \"*.dat\" o \"modulistica.pdf\" compreso trasferimento su supporto magnetico (floppy disk)  per la consegna all'Agenzia del Territorio o predisposizione ed invio dell'atto di aggiornamento con la trasmissione telematica;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del  repertorio telematico degli atti;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Edition 7 wording of the conformity type. It is written only when LOGIC1 is set, together with
// the fixed amount.
const char* const kC7[] = {
    "Redazione di tipo mappale per fabbricato già esattamente rappresentato sulla mappa del Catasto Terreni, in ragione di n. 1 originale e n. 2 copie, comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta estratti di mappa e visura delle particelle oggetto di rilievo, prenotazione identificativi catastali per le particelle derivate dall'aggiornamento;",
    "- Compilazione modello 51 (lucido) o  copia estratto di mappa con individuazione della particella interessata dall'aggiornamento, apposizione dichiarazione di conformità cartografica;",
    "- Compilazione mod. 3SPC;",
    "- Sessioni per presentazione e successivo ritiro delle ricevute presso l'Agenzia del Territorio.",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Edition 8 wording. "Allegato F" is part of the fixed service here, while edition 9 can charge it
// apart through ModelliAggiuntivi.
const char* const kC8[] = {
    "Redazione di tipo mappale per fabbricato già esattamente rappresentato sulla mappa del Catasto Terreni, in ragione di n. 1 originale e n. 2 copie , comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta di estratti di mappa o predisposizione estratto autoallestito, e visura delle particelle oggetto di rilievo;",
    "- Prenotazione identificativi catastali per le particelle derivate dall'aggiornamento;",
    "- Compilazione modello 51 (lucido) o copia estratto di mappa con individuazione della particella interessata dall'aggiornamento, apposizione dichiarazione di conformità cartografica;",
    "- Compilazione mod. 3SPC;",
    "- Compilazione del libretto delle misure, mediante programma applicativo Ministeriale Pregeo, del libretto di campagna comprensivo del modello censuario e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento, creazione del file \"*.dat \"compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione, con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Compilazione del modello \"Allegato F\" per la dichiarazione di permanenza o perdita dei requisiti di ruralità e della data di ultimazione dei lavori ed eventuale autentica della firma (fino alla versione Pregeo 8);",
    "- Compilazione del modello \"Allegato N\" sul retro dell'estratto di mappa per la dichiarazione di conformità, sottoscritta dall'intestatario  e dal Tecnico;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio,",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Used for both edition 9 and edition 10 of the conformity type.
const char* const kC9[] = {
    "Redazione di tipo mappale per fabbricato già esattamente rappresentato sulla mappa del Catasto Terreni, in ragione di n. 1 originale e n. 2 copie, comprensivo di:",
    "- Operazioni preliminari in sito e presso l'Agenzia del Territorio, sopralluoghi e misurazioni, richiesta di estratti di mappa (anche con procedura telematica) o predisposizione estratto autoallestito, e visura delle particelle oggetto di rilievo;",
    "- Compilazione del libretto delle misure, mediante programma applicativo Ministeriale Pregeo comprensivo dei dati planimetrici, del modello censuario e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento, creazione  del file \"*.dat\" o \"modulistica.pdf\" compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio o predisposizione ed invio dell'atto di aggiornamento con la trasmissione telematica;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del repertorio telematico degli atti;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// The amount of 30,00 is part of the text, while ModelliAggiuntivi adds the number 30 to the total
// on its own. The two must be changed together.
const char* const kF[] = {
    "- Compilazione del modello \"Allegato F\" per la dichiarazione di permanenza o perdita dei requisiti di ruralità e della data di ultimazione dei lavori ed eventuale autentica della firma;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i. = € 30,00",
};

// As with kF, the printed 30,00 is tied to a separate 30 added in ModelliAggiuntivi.
const char* const kL[] = {
    "- Compilazione del modello \"Lettera di Incarico \" per la dichiarazione di corrispondenza delle titolarità, autorizzazione al conferimento del mandato, incoerenze tra i soggetti titolari e delega alla rappresentanza nei confronti della Amministrazione Finanziaria sottoscritta dall' incaricato e dal Tecnico;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i. = € 30,00",
};


// Differs from kA7[1] by the capital in "Legge" and from the second line of kB by the final full
// stop. The spellings are kept apart so that each edition prints its own text.
const char* const kArt31Maiuscola = "Onorari a vacazioni ai sensi dell'art. 31 della Legge n.144 del 02/03/1949 s.m.i.";

// One row per edition of a map type. The id is compared with ctx.idVoce, edizione then steers
// which blocks and wordings are used, and the two strings are UTF-8 texts for the section heading
// and the title.
struct EdizioneMappale {
  int id;
  int edizione;
  const char* intestazione;
  const char* titolo;
};

// The first row doubles as the fallback of edizione(), so its position matters. Spacing differs
// between the headings ("OR. 2/IB/7" but "OR. 2 /IB/8") and is printed as it stands.
const EdizioneMappale kSemplificati[] = {
    {78, 7, "- OR. 2/IB/7 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 7.50)"},
    {82, 8, "- OR. 2 /IB/8 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 8.0)"},
    {88, 9, "- OR. 2 /IB/9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 9.0)"},
    {93, 10, "- OR. 2 /IB/10 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE SEMPLIFICATO CON PREGEO (ver. 10.0)"},
};

// Row order matters for the fallback here too: an id not in the table is treated as 79, edition 7.
const EdizioneMappale kConformita[] = {
    {79, 7, "- OR. 2/IC/7 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia ",
     "TIPO MAPPALE PER CONFORMITA' (da utilizzare prima di PREGEO ver. 8.0)"},
    {83, 8, "OR. 2 /IC/8 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 8.0)"},
    {89, 9, "OR. 2 /IC/9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 9.0)"},
    {94, 10, "OR. 2 /IC/10 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO MAPPALE PER CONFORMITA' CON PREGEO (ver. 10.0)"},
};

// Finds the row by a linear scan and returns a reference into the table itself, which is valid for
// the whole run when the table is one of the constants above. An id that is not found gives the
// first row instead of an error: with kSemplificati, 82 gives edition 8, while 85 gives the row of
// id 78, edition 7.
template <size_t N>
const EdizioneMappale& edizione(const EdizioneMappale (&t)[N], int id) {
  for (const EdizioneMappale& e : t)
    if (e.id == id) return e;
  return t[0];
}

// Takes the array by reference so that N is deduced and the block's length never has to be written
// by hand. Adding an entry to a block is enough for it to be printed.
template <size_t N>
Righe righe(const char* const (&t)[N]) {
  return Righe(t, t + N);
}

// Heading A of the attendances at the land agency, by edition; A9c for the
// conformity type of editions 9 and 10.
Righe intestazioneA(int edizione, bool conformita) {
  // Up to edition 8 both lines of kA7 are used, which is the same pair that
  // IntestazioneSessioniAgenzia(false, false) gives.
  if (edizione <= 8) return righe(kA7);
  // From edition 9 the description is that of kA9, and only the legal line depends on the type:
  // the simplified type passes true and prints "Legge", the conformity type passes false and
  // prints "legge".
  return IntestazioneSessioniAgenzia(true, !conformita);
}

// Printed by CalcolaTipoMappaleVQT for edition 8 when LOGIC6 is set, just above the fixed amount.
const char* const kP8[] = {
    "Operazioni preliminari in sito e presso l'Agenzia del Territorio, con le seguenti prestazioni:",
    "- Richiesta estratti di mappa o predisposizione estratto autoallestito, e visura delle particelle oggetto di rilievo;",
    "- Individuazione dei punti fiduciali già inseriti nei copioni di visura;",
    "- Consultazione dell'archivio telematico dell'Agenzia del Territorio per il prelievo dei dati planimetrici ed altimetrici risultanti dalle monografie;",
};

// The counterpart of kP8 for editions 9 and 10, which also names the online request for map
// extracts.
const char* const kP9[] = {
    "Operazioni preliminari in sito e presso l'Agenzia del Territorio, con le seguenti prestazioni:",
    "- Richiesta estratti di mappa (anche con procedura telematica) o predisposizione di estratto autoallestito e visura delle particelle oggetto di rilievo;",
    "- Individuazione punti fiduciali già inseriti nei copioni di visura delle mappe;",
    "- Consultazione dell'archivio telematico dell'Agenzia del Territorio per il prelievo dei dati",
};

// Common opening of the monograph block. The priced lines that follow it are built in
// BloccoMonografie, so this text appears once however many of them are charged.
const char* const kM[] = {
    "Monografie dei Punti Fiduciali utilizzati:",
    "- individuazione dell'elemento atto a costituire il Punto Fiduciale;",
    "- scatto di fotografia digitale;",
    "- scansione o digitalizzazione dell'estratto di mappa relativo al Punto Fiduciale;",
    "- formazione della monografia con programma Pregeo, collazione delle fotografie digitali ed estratto di mappa con indicazione del riferimento planimetrico ed altimetrico, particolare ingrandito, stampa elaborato ed esportazione del file su supporto magnetico (floppy disk);",
    "- presentazione presso l'Agenzia del Territorio:",
};

// Some entries use typographic quotes and apostrophes besides accented letters, so the text must
// go through fromUtf8, as ScriviBlocco does. Reading it as Latin-1 would garble those characters.
const char* const kT8[] = {
    "Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze n. 2/88 del 26/02/1988, prodotto in ragione di n. 1 originale e n. 2 copie e comprensivo di:",
    "- Compilazione di modello 51 (lucido); ",
    "- Compilazione del modello 3SPC;",
    "- Compilazione dell'allegato \"A\" - monografie dei punti fiduciali utilizzati;",
    "- Compilazione mediante programma applicativo Ministeriale Pregeo del libretto delle misure, dello schema del rilievo in scala adeguata e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento, creazione del file “*.dat” compreso trasferimento su supporto magnetico (floppy disk) per la consegna all’ Agenzia del Territorio;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Compilazione del modello \"Allegato F\" per la dichiarazione di permanenza o perdita dei requisiti di ruralità e della data di ultimazione dei lavori ed eventuale autentica della firma;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio.",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Used for editions 9 and 10. "Allegato F" is absent from this list, and edition 9 can charge it
// apart through LOGIC3.
const char* const kT9[] = {
    "Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze n.2/88 del 26/02/1988, prodotto in ragione di n. 2 originali comprensivo di:",
    "- Compilazione mediante programma applicativo Ministeriale Pregeo del libretto delle misure, comprensivo dei dati planimetrici, altimetrici, del modello censuario, dello schema del rilievo e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento,  creazione  del file \"*.dat\" o  \"modulistica.pdf\" compreso trasferimento  su supporto magnetico (floppy disk)  per la consegna all'Agenzia del Territorio o predisposizione ed invio dell'atto di aggiornamento con la trasmissione telematica;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del repertorio telematico degli atti;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Edition 7 has no row because CalcolaTipoMappalePregeo750VQT handles it with its own texts and
// fields. An unknown id falls back to the first row, id 81, edition 8.
const EdizioneMappale kMappali[] = {
    {81, 8, "- OR. 2/IA8 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia", "TIPO MAPPALE CON PREGEO (ver. 8.0)"},
    {87, 9, "- OR. 2/IA9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia", "TIPO MAPPALE CON PREGEO (ver. 9.0)"},
    {92, 10, "- OR. 2/IA10 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia", "TIPO MAPPALE CON PREGEO (ver. 10.0)"},
};

// Builds a numbered field name: c("NUM", 4) gives "NUM4". This lets BloccoMonografie walk its
// inputs by index.
QString c(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }

// Caption line, then "n° " + count + " x € " + amount + " = € " + product, when the product is above 0.
bool rigaConteggio(DatiCalcoloVQT& d, const QString& etichetta, double n, double a, double* subtotale) {
  // A zero count or a zero amount leaves both the text and the subtotal as they were. Captions
  // that a caller writes before this call must therefore test the same product, or they would
  // stand without a line below them.
  if (n * a <= 0) return false;
  // With n = 3 and a = 20 the line shows a product of 60 and *subtotale grows by 60. The function
  // leaves d.Totale alone, so that the caller can still apply an increase to the subtotal first.
  d.Calcoli += etichetta + M(n) + QStringLiteral(" x € ") + M(a) + QStringLiteral(" = € ") + M(n * a) + kAcapo;
  *subtotale += n * a;
  return true;
}

}  // namespace

// Picks the two lines independently: the first flag adds the owners' data to the description, the
// second chooses the capital spelling of the law. The result is always description first, legal
// basis second.
Righe IntestazioneSessioniAgenzia(bool intestatari, bool maiuscola) {
  return {intestatari ? kA9[0] : kA7[0], maiuscola ? kArt31Maiuscola : kA7[1]};
}

// Gives callers outside this file the kB heading, which is not visible to them because it sits in
// the unnamed namespace.
Righe IntestazioneRecuperoPregressi() { return righe(kB); }

// Writes two survey blocks in a fixed order, plans and sections first and elevations second. Each
// CampiRilievo carries the names of the input fields, not their values, so the same routine serves
// items whose fields are named differently.
void RilieviPianteProspetti(const ContestoVQT& ctx, DatiCalcoloVQT& d, const CampiRilievo& piante, const CampiRilievo& prospetti) {
  auto testo = [&ctx](const char* campo) { return Testo(ctx, QString::fromLatin1(campo)); };
  // The type is recognised by its exact text. Any other value, an empty one included, is charged
  // as irregular buildings (D2C), so a change to the wording of the choice must be repeated here.
  const bool semplici = testo(piante.tipo) == QLatin1String("Piante o sezioni di edifici semplici");
  RilievoFabbricato(ctx, d, semplici ? QStringLiteral("D2B") : QStringLiteral("D2C"), testo(piante.scala),
                    Num(ctx, QString::fromLatin1(piante.superficie)));
  // Same rule for elevations: only this exact text selects D2D, and everything else becomes D2E.
  const bool prospettiSemplici = testo(prospetti.tipo) == QLatin1String("Prospetti semplici");
  RilievoFabbricato(ctx, d, prospettiSemplici ? QStringLiteral("D2D") : QStringLiteral("D2E"), testo(prospetti.scala),
                    Num(ctx, QString::fromLatin1(prospetti.superficie)));
}

// Prices one survey by brackets of area. The caption and the area are written without testing the
// area first, so a caller that wants no block for an area of zero has to skip the call.
// ctx.tabelle must point to loaded tables.
void RilievoFabbricato(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& codice, const QString& scala, double superficie) {
  // Built once and then shared by all calls. A code that is not among these four yields an empty
  // caption, since QHash::value returns a default string, and the calculation still goes on with
  // that code.
  static const QHash<QString, QString> etichette{
      {QStringLiteral("D2B"), QStringLiteral("Piante o sezioni di edifici semplici in scala ")},
      {QStringLiteral("D2C"), QStringLiteral("Piante o sezioni di edifici irregolari in scala ")},
      {QStringLiteral("D2D"), QStringLiteral("Prospetti semplici in scala ")},
      {QStringLiteral("D2E"), QStringLiteral("Prospetti complessi in scala ")}};
  d.Calcoli += etichette.value(codice) + scala + kAcapo + QStringLiteral("Superficie mq. ") + Q(superficie) + kAcapo;
  int n = 0;
  QString riga;
  // Must run before CalcolaScaglioni, because n is filled here through its address and then passed
  // on as an argument there.
  ContaScaglioni(ctx.tabelle->geo, codice, &n, &riga, superficie);
  // The position in this list is what selects the table key, so the order of the scales must
  // follow the numbering of the keys. A scale that is not listed gives -1.
  const int s = QStringList{QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")}.indexOf(scala);
  // Index 2, scale 1:200, with code D2B gives "1.D2B.03.". The clamp to 0 turns the -1 of an
  // unknown scale into suffix 1, so such a survey uses the key of 1:50, "1.D2B.01.".
  const QString chiave = QStringLiteral("1.") + codice + QStringLiteral(".0") + QString::number(std::max(0, s) + 1) + QLatin1Char('.');
  // The returned amount goes to d.Totale, the discretionary side, and not to TotaleVacazioni. The
  // call also receives d.Calcoli, after the caption and area are already in it.
  d.Totale += CalcolaScaglioni(ctx.tabelle->geo, chiave, QStringLiteral("1.") + codice + QLatin1Char('.'), superficie, n, 2, &d.Calcoli);
}


// Shared writer of all the constant blocks. The empty line comes before the block, never after it,
// so each block separates itself from whatever was printed earlier.
void ScriviBlocco(DatiCalcoloVQT& d, const Righe& blocco, bool rigaVuota) {
  if (rigaVuota) d.Calcoli += kAcapo;
  // The constants are UTF-8 and hold accented letters and the euro sign, hence fromUtf8 here,
  // whereas the plain ASCII field names elsewhere use fromLatin1.
  for (const char* r : blocco) d.Calcoli += QString::fromUtf8(r) + kAcapo;
}

// Charges time at two hourly rates, the professional's and the assistant's. The result is added to
// d.TotaleVacazioni, which is kept apart from the d.Totale used by fixed and per-unit amounts.
void BloccoVacazioni(DatiCalcoloVQT& d, const Righe& intestazione, bool rigaVuota, double ore1, double tariffa1,
                     double ore2, double tariffa2) {
  // With 2 hours at 50 and 1 hour at 30, v is 100 + 30 = 130.
  const double v = ore1 * tariffa1 + ore2 * tariffa2;
  // The total is tested before anything is written, so an item without hours or without rates
  // leaves no heading and no empty line behind.
  if (v <= 0) return;
  ScriviBlocco(d, intestazione, rigaVuota);
  // Each line needs both of its factors. With 2 hours at 50 and 3 assistant hours at a rate of 0,
  // only the professional's line is printed and the total stays 100.
  if (ore1 > 0 && tariffa1 > 0)
    d.Calcoli += QStringLiteral("Vacazione per professionista: ") + Q(ore1) + QStringLiteral(" x € ") + M(tariffa1) +
                 QStringLiteral(" = € ") + M(ore1 * tariffa1) + kAcapo;
  if (ore2 > 0 && tariffa2 > 0)
    d.Calcoli += QStringLiteral("Vacazione per aiuto di concetto: ") + Q(ore2) + QStringLiteral(" x € ") + M(tariffa2) +
                 QStringLiteral(" = € ") + M(ore2 * tariffa2) + kAcapo;
  d.TotaleVacazioni += v;
}

// Takes field names rather than values, in the order hours, rate, hours, rate. The names differ
// between map types: the simplified and conformity types pass NUM4 and NUM5, the full type TEMPN9
// and TEMPN10.
void BloccoRecuperoPregressi(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* ore1, const char* tariffa1,
                             const char* ore2, const char* tariffa2) {
  BloccoVacazioni(d, righe(kB), true, Num(ctx, QString::fromLatin1(ore1)), Num(ctx, QString::fromLatin1(tariffa1)),
                  Num(ctx, QString::fromLatin1(ore2)), Num(ctx, QString::fromLatin1(tariffa2)));
}

// Adds up to two optional forms at a fixed price. A null name means that the edition does not
// offer the form, so its flag is not read at all, even if the item has a field of that name.
void ModelliAggiuntivi(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* allegatoF, const char* letteraIncarico) {
  // The null test has to come first: the short circuit keeps the name from being converted and
  // looked up.
  if (allegatoF && Flag(ctx, QString::fromLatin1(allegatoF))) {
    ScriviBlocco(d, righe(kF), true);
    // Must stay equal to the amount written in the last line of kF.
    d.Totale += 30;
  }
  if (letteraIncarico && Flag(ctx, QString::fromLatin1(letteraIncarico))) {
    ScriviBlocco(d, righe(kL), true);
    // Must stay equal to the amount written in the last line of kL. With both forms chosen the
    // total grows by 60.
    d.Totale += 30;
  }
}

// Reads its inputs by number: NUM4 to NUM7 are counts priced with IMPORTO4 to IMPORTO7, while NUM8
// and NUM9 are hours with their rates in IMPORTO8 and IMPORTO9. The flag only changes the spacing
// before one word of the printed text.
void BloccoMonografie(const ContestoVQT& ctx, DatiCalcoloVQT& d, bool dueSpaziPrimaDiMappa) {
  bool alcuno = false;
  // Any one non-zero count or number of hours opens the block. The amounts are not looked at here,
  // so a count whose amount is zero still prints the opening text, though no priced line. The loop
  // stops at 9 because CalcolaTipoMappaleVQT uses NUM10 for the benchmarks.
  for (int i = 4; i <= 9; ++i) alcuno = alcuno || Num(ctx, c("NUM", i)) != 0;
  if (!alcuno) return;
  double subtotale = 0;
  ScriviBlocco(d, righe(kM), true);
  auto n = [&ctx](int i) { return Num(ctx, c("NUM", i)); };
  auto a = [&ctx](int i) { return Num(ctx, c("IMPORTO", i)); };
  const QString conto = QStringLiteral("n° ");
  // The caption tests the same product as rigaConteggio, so the caption and its line appear or
  // vanish together. The three pairs below follow the same pattern.
  if (n(4) * a(4) > 0) d.Calcoli += QStringLiteral("(*) Per i Punti Fiduciali già costituiti planimetricamente e materialmente rinvenuti:") + kAcapo;
  // With NUM4 = 2 at 50 and NUM7 = 1 at 40, the four calls bring the subtotal to 100 + 40 = 140.
  rigaConteggio(d, conto, n(4), a(4), &subtotale);
  if (n(5) * a(5) > 0) d.Calcoli += QStringLiteral("(*) Per la costituzione di nuovi Punti Fiduciali:") + kAcapo;
  rigaConteggio(d, conto, n(5), a(5), &subtotale);
  // This caption is one long sentence joined from pieces. Each piece carries its own spaces at the
  // joints, except before the last word, where dueSpaziPrimaDiMappa decides between one space and
  // two.
  if (n(6) * a(6) > 0)
    d.Calcoli += QStringLiteral("(*) Per la costituzione di nuovi Punti Fiduciali, rappresentati da elementi non riportati sulla mappa ") +
                 QStringLiteral("catastale (es. pali di sostegno di linee elettriche, spallette di ponti, ecc.), con la redazione di specifico ") +
                 QStringLiteral("schema planimetrico per la determinazione della posizione dell'elemento in riferimento a punti noti della") +
                 (dueSpaziPrimaDiMappa ? QStringLiteral("  mappa:") : QStringLiteral(" mappa:")) + kAcapo;
  rigaConteggio(d, conto, n(6), a(6), &subtotale);
  // This case opens with an empty line and brings its own legal basis, because it is a service
  // separate from the monographs listed above it.
  if (n(7) * a(7) > 0)
    d.Calcoli += kAcapo +
                 QStringLiteral("- Compilazione e presentazione all'Agenzia del Territorio, di allegato \"A\" per richiesta di annullamento ") +
                 QStringLiteral("di punti fiduciali indicati in mappa ed inesistenti e/o non reperibili.") + kAcapo +
                 QStringLiteral("Onorari a discrezione ai sensi dell'art. 60 della Legge 144/49 s.m.i.") + kAcapo;
  rigaConteggio(d, conto, n(7), a(7), &subtotale);
  // The hours go to d.TotaleVacazioni inside this call and are not part of the subtotal, so they
  // are not counted twice when the subtotal is added below.
  BloccoVacazioni(d,
                  {"Per l'individuazione degli elementi costitutivi dei nuovi punti fiduciali, oltre all'onorario per le operazioni di "
                   "campagna, da calcolarsi a vacazioni ai sensi dell'art.31 della Legge 144/49 del 02/03/1949 s.m.i.."},
                  true, n(8), a(8), n(9), a(9));
  d.Totale += subtotale;
}

// Prices the benchmarks as count times amount and writes nothing if either is zero or negative.
// The variant changes the wording and the line breaks only, never the sum.
void BloccoCapisaldi(DatiCalcoloVQT& d, double n, double a, VarianteCapisaldi variante) {
  if (n <= 0 || a <= 0) return;
  d.Calcoli += kAcapo +
               QStringLiteral("Materializzazione di caposaldo per punto ausiliario e/o punto fiduciale, comprensiva di rilievo e ") +
               QStringLiteral("redazione di monografia completa di estratto di mappa e documentazione fotografica. ") + kAcapo;
  const QString art60 = QString::fromUtf8(kArt60);
  // The variant names a layout, not the edition of the calling item: CalcolaTipoMappaleVQT passes
  // Edizione8 for its editions 8, 9 and 10, and CalcolaTipoMappalePregeo750VQT passes Edizione9.
  switch (variante) {
    // The only layout that states the unit amount in the sentence as well as in the count line
    // below.
    case VarianteCapisaldi::Edizione7:
      d.Calcoli += art60 + kAcapo + QStringLiteral("per ogni caposaldo € ") + M(a) + QStringLiteral(".") + kAcapo;
      break;
    // The legal basis and "per ogni caposaldo." stand on two lines.
    case VarianteCapisaldi::Edizione8:
      d.Calcoli += art60 + kAcapo + QStringLiteral("per ogni caposaldo.") + kAcapo;
      break;
    // Same words as the previous case but on a single line, hence the leading space in the
    // literal.
    case VarianteCapisaldi::Edizione9:
      d.Calcoli += art60 + QStringLiteral(" per ogni caposaldo.") + kAcapo;
      break;
  }
  d.Calcoli += QStringLiteral("Capisaldi n. ") + Q(n) + QStringLiteral(" x € ") + M(a) + QStringLiteral(" = € ") + M(n * a) + kAcapo;
  // With 3 benchmarks at 40 the total grows by 120, the same product that the line above has
  // printed.
  d.Totale += n * a;
}

void BloccoRilievo(const ContestoVQT& ctx, DatiCalcoloVQT& d, bool operazioni, bool stazione, double importoStazione,
                   const ConteggiRilievo& conti, const char* dopoIntestazione) {
  double subtotale = 0;
  d.Calcoli += kAcapo + QStringLiteral("Sessioni in sito per rilevamento, eseguito mediante adeguata strumentazione topografica, comprensiva ") +
               (operazioni ? QStringLiteral("delle seguenti operazioni:") : QStringLiteral("delle seguenti prestazioni:")) + kAcapo;
  // An extra line right below the heading, such as the legal basis that edition 7 puts there. It
  // is decoded as UTF-8, and a null pointer adds no line.
  if (dopoIntestazione) d.Calcoli += QString::fromUtf8(dopoIntestazione) + kAcapo;
  // The first station is charged once as a whole, and its amount counts only when the flag is set:
  // an amount filled in without the flag is ignored.
  if (stazione) {
    d.Calcoli += QStringLiteral("Prima stazione tacheometrica = € ") + M(importoStazione) + kAcapo;
    subtotale += importoStazione;
  }
  // The order of these captions is the contract with the callers: pair i of conti is printed under
  // caption i. Both must keep the sequence points up to 5, further stations, further points,
  // further fiducial points.
  const char* const etichette[] = {"Ogni punto rilevato fino a 5: n° ", "Ogni stazione in più oltre la prima: n° ",
                                   "Ogni punto rilevato in più rispetto ai 5 sopradetti: n° ",
                                   "Ogni punto fiduciale in più oltre ai primi tre: n° "};
  // Pairs with a zero product are skipped by rigaConteggio, so only the charged rows are printed.
  for (int i = 0; i < 4; ++i) rigaConteggio(d, QString::fromUtf8(etichette[i]), conti[i].first, conti[i].second, &subtotale);
  // The flag is read here under a fixed name, so every item that uses this block shares LOGIC2 for
  // the increase on difficult ground. It has no effect when the caller skips the block.
  if (Flag(ctx, QStringLiteral("LOGIC2"))) {
    // The line states the increased amount (the text of the guideline reads "x 25%").
    d.Calcoli += kAcapo +
                 QStringLiteral("Per rilievi in zone collinari o montane con difficoltà di accesso, senza strade, con punti fiduciali ") +
                 QStringLiteral("costituiti da trigonometrici o termini materializzati da cippi a terra raggiungibili a oltre 500 metri a piedi, ") +
                 QStringLiteral("su sentieri e/o mulattiere, i valori che precedono sono aumentati nella misura del 25%.") + kAcapo +
                 QStringLiteral("Aumento del 25%: € ") + M(subtotale) + QStringLiteral(" + 25% = € ") + M(subtotale * 1.25) + kAcapo;
    // Has to follow the text above, which prints the subtotal before and after the increase. With
    // a first station of 100 and 4 points at 10 the subtotal is 140, the line shows 140 and 175,
    // and 175 goes to the total.
    subtotale *= 1.25;
  }
  d.Totale += subtotale;
}

// Charges the additional survey sketch by the hour. The parameter finale is joined directly to the
// sentence, so the caller supplies the leading space or the punctuation: "." closes it, " con
// misure grafiche di riscontro." continues it.
void BloccoSchemaAggiuntivo(DatiCalcoloVQT& d, const char* finale, double ore1, double tariffa1, double ore2, double tariffa2) {
  // The joined text needs an owner, since the heading is handed over as a raw character pointer.
  // The local variable lives until the function ends, so constData() stays valid throughout the
  // call below; a temporary built in an earlier statement would not.
  const QByteArray prima = QByteArray("Redazione di schema del rilievo aggiuntivo, allegato al tipo in scala adeguata, riportante "
                                      "la situazione reale riscontrata in difformità da quella catastale") +
                           finale;
  BloccoVacazioni(d, {prima.constData(), "Onorari a vacazioni ai sensi dell'art. 31 della Legge n.144 del 02/03/1949 s.m.i"}, true,
                  ore1, tariffa1, ore2, tariffa2);
}

// The edition row decides everything that varies. The section is opened first, then each block
// appends its text to d.Calcoli and its sum to d.Totale or d.TotaleVacazioni, and the section is
// closed last.
void CalcolaTipoMappaleSemplificatoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // From here on the code asks e and not ctx.idVoce, so an id that fell back to the first row is
  // handled consistently as edition 7.
  const EdizioneMappale& e = edizione(kSemplificati, ctx.idVoce);
  d.Titolo = QString::fromUtf8(e.titolo);
  ApriSezione(ctx, d, QString::fromUtf8(e.intestazione));
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };

  // Edition 7 of the simplified type has no hourly blocks at all, so values in NUM2 and NUM3 are
  // ignored there. Edition 8 has the sessions only, and 9 and 10 add the recovery of earlier
  // documents.
  if (e.edizione >= 8)
    BloccoVacazioni(d, intestazioneA(e.edizione, false), true, num("NUM2"), num("IMPORTO3"), num("NUM3"), num("IMPORTO4"));
  if (e.edizione >= 9) BloccoRecuperoPregressi(ctx, d, "NUM4", "IMPORTO5", "NUM5", "IMPORTO6");

  const double punti = num("NUM1"), perPunto = num("IMPORTO1");
  const bool fissi = Flag(ctx, QStringLiteral("LOGIC1"));
  // Either charge alone is enough to print the description of the service, and it is printed once
  // even when both apply.
  if (punti > 0 || fissi) {
    // Edition 7 passes false, so its text starts right after the section heading without an empty
    // line.
    if (e.edizione == 7)
      ScriviBlocco(d, righe(kD7), false);
    else if (e.edizione == 8)
      ScriviBlocco(d, righe(kD8), true);
    else
      ScriviBlocco(d, righe(kD9), true);
    // The fixed amount depends on the flag, not on the value: with LOGIC1 set and IMPORTO2 at zero
    // the line is still printed.
    if (fissi) {
      d.Calcoli += QStringLiteral("FISSI = € ") + M(num("IMPORTO2")) + kAcapo;
      d.Totale += num("IMPORTO2");
    }
    // Only the points are tested, so a unit amount of zero prints a line worth zero. With LOGIC1
    // set, IMPORTO2 at 200 and 3 points at 25, the block adds 200 + 75 = 275.
    if (punti > 0) {
      // Edition 7 writes the count with its two decimals.
      d.Calcoli += QStringLiteral("Per ogni punto determinato oltre i primi due: n° ") + (e.edizione == 7 ? M(punti) : Q(punti)) +
                   QStringLiteral(" x € ") + M(perPunto) + QStringLiteral(" = € ") + M(punti * perPunto) + kAcapo;
      d.Totale += punti * perPunto;
    }
  }
  // "Allegato F" is offered for id 88 only, that is edition 9, and the letter of engagement for
  // editions 9 and 10. This sits outside the test on points and fixed amount, so the forms can be
  // charged on their own.
  ModelliAggiuntivi(ctx, d, e.id == 88 ? "LOGIC3" : nullptr, e.edizione >= 9 ? "LOGIC5" : nullptr);
  ChiudiSezioneVQT(ctx, d, true);
}

// Runs the same sequence as the simplified type and reads the same field names, but has a fixed
// amount only and no charge per point.
void CalcolaTipoMappaleConformitaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const EdizioneMappale& e = edizione(kConformita, ctx.idVoce);
  d.Titolo = QString::fromUtf8(e.titolo);
  ApriSezione(ctx, d, QString::fromUtf8(e.intestazione));
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };

  // Unlike the simplified type, edition 7 does have the session block here, and it is the one
  // edition that writes it without an empty line before it.
  BloccoVacazioni(d, intestazioneA(e.edizione, true), e.edizione >= 8, num("NUM2"), num("IMPORTO3"), num("NUM3"),
                  num("IMPORTO4"));
  if (e.edizione >= 9) BloccoRecuperoPregressi(ctx, d, "NUM4", "IMPORTO5", "NUM5", "IMPORTO6");

  // Without this flag neither the description nor IMPORTO2 is used, whatever the field contains.
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    // Three wordings cover four editions: the last branch takes both 9 and 10.
    ScriviBlocco(d, e.edizione == 7 ? righe(kC7) : e.edizione == 8 ? righe(kC8) : righe(kC9), true);
    d.Calcoli += QStringLiteral("FISSI = € ") + M(num("IMPORTO2")) + kAcapo;
    d.Totale += num("IMPORTO2");
  }
  // Id 89 is edition 9 of this table, the counterpart of id 88 in the simplified type.
  ModelliAggiuntivi(ctx, d, e.id == 89 ? "LOGIC3" : nullptr, e.edizione >= 9 ? "LOGIC5" : nullptr);
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt

namespace tariffs::vqt {

// Handles editions 8, 9 and 10 of the full map type, with more blocks than the two types above.
// Its field names do not line up with theirs: the session rates are in IMPORTO2 and IMPORTO3 here,
// but in IMPORTO3 and IMPORTO4 there.
void CalcolaTipoMappaleVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const EdizioneMappale& e = edizione(kMappali, ctx.idVoce);
  d.Titolo = QString::fromUtf8(e.titolo);
  ApriSezione(ctx, d, QString::fromUtf8(e.intestazione));
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };
  auto flag = [&ctx](const char* campo) { return Flag(ctx, QString::fromLatin1(campo)); };

  // The preliminary operations have a flat price of 160 that is not an input. The number stands in
  // the printed line and again in the sum, so both must be changed together.
  if (flag("LOGIC6")) {
    ScriviBlocco(d, e.edizione == 8 ? righe(kP8) : righe(kP9), true);
    d.Calcoli += QStringLiteral("Importo fisso = € ") + M(160) + kAcapo;
    d.Totale += 160;
  }
  // All three editions use the older description from kA7, without the owners' data, and the
  // spelling with the capital.
  BloccoVacazioni(d, IntestazioneSessioniAgenzia(false, true), true, num("NUM2"), num("IMPORTO2"), num("NUM3"), num("IMPORTO3"));
  // The hours come from TEMPN9 and TEMPN10 because NUM4 and NUM5, used for this block by the other
  // types, are counts of fiducial points in BloccoMonografie.
  if (e.edizione >= 9) BloccoRecuperoPregressi(ctx, d, "TEMPN9", "IMPORTO19", "TEMPN10", "IMPORTO20");
  BloccoMonografie(ctx, d, true);
  BloccoCapisaldi(d, num("NUM10"), num("IMPORTO10"), VarianteCapisaldi::Edizione8);
  // Guards BloccoRilievo, which would otherwise print its heading with nothing below. The test
  // looks at counts and the flag, not at amounts. The pairs then follow the caption order of that
  // function, which is why TEMPN30, the points up to 5, comes before TEMPN2.
  if (num("TEMPN2") != 0 || num("TEMPN3") != 0 || num("TEMPN4") != 0 || flag("LOGIC1") || num("TEMPN30") != 0)
    BloccoRilievo(ctx, d, false, flag("LOGIC1"), num("IMPORTO11"),
                  {{{num("TEMPN30"), num("IMPORTO12")}, {num("TEMPN2"), num("IMPORTO13")}, {num("TEMPN3"), num("IMPORTO14")},
                    {num("TEMPN4"), num("IMPORTO15")}}});
  // Here the additional forms are inside the condition, so LOGIC3 and LOGIC5 count only together
  // with LOGIC7. In the simplified and conformity types they are independent of the fixed amount.
  if (flag("LOGIC7")) {
    ScriviBlocco(d, e.edizione == 8 ? righe(kT8) : righe(kT9), true);
    d.Calcoli += QStringLiteral("€ ") + M(num("IMPORTO18")) + kAcapo;
    d.Totale += num("IMPORTO18");
    // Id 87 is edition 9, the only one in this table that charges "Allegato F" apart: the text of
    // edition 8 already includes it.
    ModelliAggiuntivi(ctx, d, e.id == 87 ? "LOGIC3" : nullptr, e.edizione >= 9 ? "LOGIC5" : nullptr);
  }
  // Edition 8 ends the sentence at once, while 9 and 10 add the graphic measurements. The second
  // text begins with a space because it is joined without one.
  BloccoSchemaAggiuntivo(d, e.edizione == 8 ? "." : " con misure grafiche di riscontro.", num("TEMPN6"), num("IMPORTO16"),
                         num("TEMPN7"), num("IMPORTO17"));
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt

namespace tariffs::vqt {

// Covers edition 7 of the full type by itself, so there is no edition table and no lookup by id,
// and the heading is a literal. It uses the shared blocks where the texts agree and writes the
// rest line by line. It does not assign d.Titolo.
void CalcolaTipoMappalePregeo750VQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };
  auto flag = [&ctx](const char* campo) { return Flag(ctx, QString::fromLatin1(campo)); };
  // Ends every line it writes, so an empty line before a block has to be added apart with kAcapo.
  auto riga = [&d](const QString& r) { d.Calcoli += r + kAcapo; };
  const QString art60 = QString::fromUtf8(kArt60);
  ApriSezione(ctx, d, QStringLiteral("- OR. 2 /IA/7 Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  // The flat price is 129.11 in this edition. It appears in the printed line and in the sum, and
  // the two must agree.
  if (flag("LOGIC3")) {
    d.Calcoli += kAcapo;
    riga(QStringLiteral("Operazioni preliminari in sito e presso l'Agenzia del Territorio con le seguenti prestazioni: "));
    riga(QStringLiteral("- Richiesta estratti di mappa comprensivo della predisposizione del modello 51 (lucido) e visura delle ") +
         QStringLiteral("particelle oggetto di rilievo;"));
    riga(QStringLiteral("- Individuazione dei punti fiduciali già inseriti nei copioni di visura;"));
    riga(art60);
    riga(QStringLiteral("Importo fisso = € ") + M(129.11));
    d.Totale += 129.11;
  }
  // The two rates read here, IMPORTO1 and IMPORTO2, are used again for the additional sketch
  // further down, so one input drives both blocks.
  BloccoVacazioni(d, IntestazioneSessioniAgenzia(false, true), true, num("NUM2"), num("IMPORTO1"), num("NUM3"), num("IMPORTO2"));
  // Same guard and same order of counts as in CalcolaTipoMappaleVQT, but the amounts are in
  // IMPORTO4 to IMPORTO8. The heading says "operazioni" instead of "prestazioni" and is followed
  // by the legal basis, whose typographic apostrophe relies on the UTF-8 decoding in
  // BloccoRilievo.
  if (num("TEMPN2") != 0 || num("TEMPN3") != 0 || num("TEMPN4") != 0 || flag("LOGIC1") || num("TEMPN30") != 0)
    BloccoRilievo(ctx, d, true, flag("LOGIC1"), num("IMPORTO4"),
                  {{{num("TEMPN30"), num("IMPORTO5")}, {num("TEMPN2"), num("IMPORTO6")}, {num("TEMPN3"), num("IMPORTO7")},
                    {num("TEMPN4"), num("IMPORTO8")}}},
                  "Onorari a discrezione ai sensi dell’art. 60 della Legge 144/49 e s.m.i.");
  // The fixed amount comes from IMPORTO9 and is added whenever the flag is set, even if it is
  // zero.
  if (flag("LOGIC4")) {
    d.Calcoli += kAcapo;
    riga(QStringLiteral("Redazione di tipo mappale secondo le procedure previste dalla Circolare del Ministero delle Finanze ") +
         QStringLiteral("n. 2/88 del 26/02/1988, prodotto in ragione di n. 1 originale e n. 2 copie e comprensivo di:"));
    riga(QStringLiteral("- Redazione di modello 51 (lucido); "));
    riga(QStringLiteral("- Compilazione del modello 3SPC;"));
    riga(QStringLiteral("- Compilazione dell'allegato \"A\" - monografie dei punti fiduciali utilizzati;"));
    riga(QStringLiteral("- Compilazione del  libretto delle misure, dello schema del rilievo in scala adeguata e relazione tecnica;"));
    riga(QStringLiteral("- Elaborazione mediante programma applicativo Ministeriale Pregeo, del libretto delle misure e della sintesi della ") +
         QStringLiteral("tabella di variazione compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia ") +
         QStringLiteral("del Territorio;"));
    riga(QStringLiteral("- Sessioni per presentazione e successivo ritiro della ricevuta di approvazione presso ") +
         QStringLiteral("l'Agenzia del Territorio."));
    riga(art60);
    // The amount closes no line: the next block's empty line ends it.
    d.Calcoli += QStringLiteral("€ ") + M(num("IMPORTO9"));
    d.Totale += num("IMPORTO9");
  }
  // The amount before may have left its line open, so whatever is written from here on must begin
  // with kAcapo, as this block and the next two do. The count is in TEMPN5 here, not in NUM10.
  BloccoCapisaldi(d, num("TEMPN5"), num("IMPORTO10"), VarianteCapisaldi::Edizione9);
  // Only the hours are specific to this block. With 2 hours in TEMPN6 and IMPORTO1 at 50 it adds
  // 100 to d.TotaleVacazioni, on top of the sessions charged at the same rate.
  BloccoSchemaAggiuntivo(d, ". ", num("TEMPN6"), num("IMPORTO1"), num("TEMPN7"), num("IMPORTO2"));
  // The cancellation of fiducial points is one lump sum here, chosen by a flag, whereas
  // BloccoMonografie charges it by count.
  if (flag("LOGIC5")) {
    d.Calcoli += kAcapo;
    riga(QStringLiteral("Compilazione e presentazione all'Agenzia del Territorio, di allegato \"A\" per richiesta ") +
         QStringLiteral("di annullamento di punti fiduciali indicati in mappa ed inesistenti e/o di punti fiduciali non reperibili."));
    riga(art60);
    riga(QStringLiteral("€ ") + M(num("IMPORTO11")));
    d.Totale += num("IMPORTO11");
  }
  // Comes after all the optional blocks, so that both totals are complete when the section is
  // closed.
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt
