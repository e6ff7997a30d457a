// The land-division types of the guideline (OR. 2/II), for the land agency's filing
// program Pregeo 7.50 (its own inputs and order of blocks) and 8, 9 and 10 (the full
// map type's blocks with those of the division). The texts are the guideline's own.
#include "tariffs/CalcoloVQT.h"
#include "tariffs/TipiMappaliVQT.h"

namespace tariffs::vqt {

namespace {

// Edizione7 prints this block when LOGIC6 is set, and the amount from IMPORTO21 goes on a line of
// its own after it. The array holds no figure, so changing the wording leaves the total alone.
const char* const kT7[] = {
    "Redazione di tipo di frazionamento o tipo mappale + frazionamento secondo le procedure previste dalla Circolare del Ministero delle Finanze n. 2/88 del 26/02/1988, prodotto in ragione di n. 1 originale e n. 2 copie, comprensivo di: ",
    "- Redazione di modello 51 (lucido); ",
    "- Compilazione di modello 51 FTP (dimostrazione del frazionamento);",
    "- Compilazione del modello 3SPC (per i tipi di aggiornamento comprensivi di tipo mappale);",
    "- Compilazione dell'allegato \"A\" - monografie dei punti fiduciali utilizzati;",
    "- Compilazione del  libretto delle misure, dello schema del rilievo in scala adeguata e relazione tecnica;",
    "- Elaborazione mediante programma applicativo Ministeriale Pregeo, del libretto delle misure e della sintesi della tabella di variazione compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta di approvazione presso l'Agenzia del Territorio.",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Used for item 84 alone, under LOGIC7. Edizione7 writes its own shorter wording of the same
// preliminary work line by line instead of taking it from an array.
const char* const kP8x[] = {
    "Operazioni preliminari in sito e presso l'Agenzia del Territorio, comprensive delle seguenti prestazioni:",
    "- Richiesta estratti di mappa o predisposizione estratto autoallestito, comprensivo della redazione del modello 51 (lucido) e visura delle particelle oggetto di rilievo;",
    "- Individuazione dei punti fiduciali già inseriti nei copioni di visura;",
    "- Consultazione dell'archivio telematico dell'Agenzia del Territorio per il prelievo dei dati planimetrici ed altimetrici risultanti dalle monografie;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge n.144 del 02/03/1949 s.m.i.",
};

// Shared by items 90 and 95: the choice in edizioni8a10 is only between edition 8 and the rest, so
// a change here shows in both.
const char* const kP9x[] = {
    "Operazioni preliminari in sito e presso l'Agenzia del Territorio, con le seguenti prestazioni:",
    "- Richiesta estratti di mappa (anche con procedura telematica) o predisposizione di estratto autoallestito e visura delle particelle oggetto di rilievo;",
    "- individuazione punti fiduciali già inseriti nei copioni di visura delle mappe;",
    "- consultazione dell'archivio telematico dell'Agenzia del Territorio per il prelievo dei dati",
};

// The filing block of item 84, printed under LOGIC8 and followed by the amount in IMPORTO23.
const char* const kT8x[] = {
    "Redazione di tipo di frazionamento o tipo mappale + frazionamento secondo le procedure previste dalla Circolare del Ministero delle Finanze n. 2/88 del 26/02/1988, prodotto in ragione di n. 1 originale e n. 2 copie comprensivo di:",
    "- Redazione del modello 51 (lucido);",
    "- Redazione di modello 51 FTP (dimostrazione del frazionamento);",
    "- Compilazione del modello 3SPC (per i tipi di aggiornamento comprensivi di tipo mappale);",
    "- Compilazione dell'allegato \"A\" - monografie dei punti fiduciali utilizzati;",
    "- Compilazione di schema del rilievo in scala adeguata;",
    "- Compilazione del libretto delle misure, mediante programma applicativo Ministeriale Pregeo, del libretto delle misure comprensivo dei dati planimetrici, altimetrici, del modello censuario, della relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento, creazione del file \"*.dat \"compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio;",
    "- Compilazione del modello \"Allegato F\" per la dichiarazione di permanenza o perdita dei requisiti di ruralità e della data di ultimazione dei lavori ed eventuale autentica della firma;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione, con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta di approvazione presso l'Agenzia del Territorio;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge 144/49 e s.m.i.",
};

// The filing block of items 90 and 95 under LOGIC8. A wording meant for only one of the two needs
// a further case in edizioni8a10.
const char* const kT9x[] = {
    "Redazione di tipo di frazionamento o tipo mappale + frazionamento secondo le procedure previste dalla Circolare del Ministero delle Finanze n. 2/88 del 26/02/1988, prodotto in ragione di n. 2 originali comprensivo di:",
    "- Compilazione mediante programma applicativo Ministeriale Pregeo del libretto delle misure, comprensivo dei dati planimetrici, altimetrici, del modello censuario, dello schema del rilievo e relazione tecnica;",
    "- Elaborazione e formazione del libretto definitivo con proposta di aggiornamento,  creazione  del file \"*.dat\" o \"modulistica.pdf\" compreso trasferimento  su supporto magnetico (floppy disk) per la consegna all'Agenzia del Territorio o predisposizione ed invio dell'atto di aggiornamento con la trasmissione telematica;",
    "- Compilazione del modello \"Allegato A\" relativo alla copertina di presentazione con l'indicazione del tipo di aggiornamento, con i dati dell'immobile, del Tecnico ed il riferimento al libretto delle misure;",
    "- Sessioni per presentazione e successivo ritiro della ricevuta presso l'Agenzia del Territorio o verifica dell'approvazione telematica, prelievo dei file, stampa delle ricevute di approvazione, aggiornamento del repertorio telematico degli atti;",
    "Onorari a discrezione ai sensi dell'art. 60 della Legge 144/49 e s.m.i.",
};

// One row per tariff item: it ties the item to the routine that computes it and to the two texts
// that open its section. The texts are UTF-8 and must be decoded with fromUtf8, as
// CalcolaFrazionamentoVQT does.
struct EdizioneFrazionamento {
  // Compared with ctx.idVoce, so it must equal the item's id in the tariff tree. Id 90 is also
  // tested directly in edizioni8a10.
  int id;
  // Selects the routine and the wording: 7 goes to edizione7, any other value to edizioni8a10,
  // where 8 is told apart from the later ones.
  int edizione;
  const char* intestazione;
  const char* titolo;
};

// The first row doubles as the fallback of edizione(), so its position matters; the order of the
// others does not, since they are found by id.
const EdizioneFrazionamento kFrazionamenti[] = {
    {80, 7, "- OR. 2/II/7 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 7.50)"},
    {84, 8, "- OR. 2 /II/8 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 8.0)"},
    {90, 9, "- OR. 2 /II/9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 9.0)"},
    {95, 10, "- OR. 2 /II/10 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia",
     "TIPO DI FRAZIONAMENTO CON PREGEO (ver. 10.0)"},
};

// Finds the row by id: 90 gives the third row, with edizione 9. The reference points into the
// constant table, so it stays valid after the call.
const EdizioneFrazionamento& edizione(int id) {
  for (const EdizioneFrazionamento& e : kFrazionamenti)
    if (e.id == id) return e;
  // An id with no row is computed as item 80, with its titles and the inputs of edizione7. A new
  // item therefore needs its row in the table before it can have its own calculation.
  return kFrazionamenti[0];
}

// Adds text only; whoever writes a line with an amount must also add that amount to Totale.
void riga(DatiCalcoloVQT& d, const QString& s) { d.Calcoli += s + kAcapo; }
QString art60() { return QString::fromUtf8(kArt60); }
// Builds the "count x amount = product" part of a line: 3 and 50 show a product of 150. It has no
// access to the total, so each caller repeats the same multiplication for Totale, and the two must
// be kept alike.
QString conteggio(double n, double a) {
  return Q(n) + QStringLiteral(" x € ") + M(a) + QStringLiteral(" = € ") + M(n * a);
}

// The areas of the new parcels: a line for each count above 0, whatever its amount.
void superfici(DatiCalcoloVQT& d, const QString& intestazione, double nominali, double aNominale, double reali, double aReale) {
  // With both counts at 0 not even the blank line and the heading are written. For example, 2
  // nominal parcels at 40 and 1 real at 60 give the heading, two lines and 140 more in Totale.
  if (nominali == 0 && reali == 0) return;
  d.Calcoli += kAcapo;
  riga(d, intestazione);
  if (nominali > 0) {
    riga(d, QStringLiteral("Per ogni particella ricavata con superficie nominale: n°") + conteggio(nominali, aNominale));
    d.Totale += nominali * aNominale;
  }
  if (reali > 0) {
    riga(d, QStringLiteral("Per ogni particella ricavata con superficie reale: n°") + conteggio(reali, aReale));
    d.Totale += reali * aReale;
  }
}

// Staking out the red lines and the others; `picchetti` the caption of the count.
void picchettamento(DatiCalcoloVQT& d, const QString& picchetti, double rosse, double aRosse, double altre, double aAltre) {
  // The heading is shared, so it appears once if either group has a count. With 4 red-line stakes
  // at 25 and no others, the heading, the red-line caption and one count line are written, and
  // Totale grows by 100.
  if (rosse == 0 && altre == 0) return;
  d.Calcoli += kAcapo;
  riga(d, QStringLiteral("Sessione in sito per picchettamento e tracciamento delle nuove dividenti eseguite ") +
              QStringLiteral("mediante adeguata strumentazione topografica:"));
  if (rosse > 0) {
    riga(d, QStringLiteral("Tracciamento e picchettamento delle linee rosse derivanti dal frazionamento:"));
    riga(d, picchetti + conteggio(rosse, aRosse));
    d.Totale += rosse * aRosse;
  }
  if (altre > 0) {
    riga(d, QStringLiteral("Tracciamento e picchettamento delle linee non finalizzate alla ricostruzione della particella originaria:"));
    riga(d, picchetti + conteggio(altre, aAltre));
    d.Totale += altre * aAltre;
  }
}

// Lines are appended to Calcoli as the statements run, so the order of the blocks is the order of
// the printed text. The input fields are reused with other meanings in edizioni8a10: LOGIC7 is the
// cancellation of reference points here and the preliminary work there, so a field must not be
// carried from one routine to the other by its name.
void edizione7(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };
  auto flag = [&ctx](const char* campo) { return Flag(ctx, QString::fromLatin1(campo)); };
  if (flag("LOGIC5")) {
    d.Calcoli += kAcapo;
    riga(d, QStringLiteral("Operazioni preliminari in sito e presso l'Agenzia del Territorio con le seguenti prestazioni:"));
    riga(d, QStringLiteral("- Richiesta estratti di mappa comprensivo della predisposizione del modello 51 (lucido) e visura delle particelle oggetto ") +
                QStringLiteral("di rilievo;"));
    riga(d, QStringLiteral("- Individuazione dei punti fiduciali già inseriti nei copioni di visura;"));
    riga(d, QStringLiteral("Importo fisso = € ") + M(129.11));
    // The fixed fee is a literal both in the printed line and here; changing one without the other
    // makes the text disagree with the total.
    d.Totale += 129.11;
  }
  // Only the second line of the shared agency heading is reused; the first is replaced by this
  // edition's wording. The index therefore relies on IntestazioneSessioniAgenzia returning at
  // least two lines.
  BloccoVacazioni(d,
                  {"Sessioni presso l'Agenzia del Territorio, per presentazione richieste di trattazione "
                   "precedenti tipi di frazionamento non in atti e richiesta di allineamento degli identificativi delle particelle con i dati "
                   "censuari, incluse sessioni di ricerca dei dati richiesti e compilazione della modulistica. ",
                   IntestazioneSessioniAgenzia(false, true)[1]},
                  true, num("NUM2"), num("IMPORTO2"), num("NUM3"), num("IMPORTO3"));
  BloccoCapisaldi(d, num("NUM4"), num("IMPORTO20"), VarianteCapisaldi::Edizione7);
  // Any one of the four counts, or LOGIC1, brings the survey block in. IMPORTO4 is not part of the
  // test: filled in alone, with LOGIC1 off and the counts at 0, it adds nothing.
  if (num("NUM5") != 0 || num("NUM6") != 0 || num("NUM7") != 0 || num("NUM8") != 0 || flag("LOGIC1"))
    BloccoRilievo(ctx, d, true, flag("LOGIC1"), num("IMPORTO4"),
                  {{{num("NUM5"), num("IMPORTO5")}, {num("NUM6"), num("IMPORTO6")}, {num("NUM7"), num("IMPORTO7")},
                    {num("NUM8"), num("IMPORTO8")}}});
  superfici(d, QStringLiteral("Sviluppo superfici e rendite delle particelle derivate dal frazionamento:"), num("NUM9"), num("IMPORTO9"),
            num("NUM10"), num("IMPORTO10"));
  if (flag("LOGIC6")) {
    ScriviBlocco(d, RigheDi(kT7), true);
    riga(d, QStringLiteral("€ ") + M(num("IMPORTO21")));
    d.Totale += num("IMPORTO21");
  }
  // The deposit fee is fixed in this edition, again a literal in both text and total, while
  // edizioni8a10 reads it from IMPORTO22. Here IMPORTO22 is the amount for cancelling reference
  // points.
  if (flag("LOGIC3")) {
    d.Calcoli += kAcapo;
    riga(d, QStringLiteral("Per il deposito presso il Comune e successivo ritiro: €") + M(51.65));
    d.Totale += 51.65;
  }
  // TEMPN30 counts the red-line stakes here; in edizioni8a10 the same field is the first count of
  // the survey block.
  picchettamento(d, QStringLiteral("Picchetti apposti  n° "), num("TEMPN30"), num("IMPORTO12"), num("TEMPN2"), num("IMPORTO13"));
  BloccoSchemaAggiuntivo(d, ". ", num("TEMPN3"), num("IMPORTO14"), num("TEMPN4"), num("IMPORTO15"));
  // LOGIC4 charges the first parcel once and TEMPN5 counts only those after it. Four parcels are
  // LOGIC4 plus TEMPN5 = 3: with 60 for the first and 20 for each other, 60 + 60 = 120. Either
  // input alone is enough for the heading.
  if (num("TEMPN5") != 0 || flag("LOGIC4")) {
    d.Calcoli += kAcapo;
    riga(d, QStringLiteral("Compilazione del modello 26 aggiuntivo allegato a tipo, per variazione ") +
                QStringLiteral("di particella costituente particella di fabbricato urbano da accertare. "));
    riga(d, art60());
    if (flag("LOGIC4")) {
      riga(d, QStringLiteral("Per la prima particella: € ") + M(num("IMPORTO16")));
      d.Totale += num("IMPORTO16");
    }
    if (num("TEMPN5") > 0) {
      riga(d, QStringLiteral("Per le successive: n° ") + conteggio(num("TEMPN5"), num("IMPORTO17")));
      d.Totale += num("TEMPN5") * num("IMPORTO17");
    }
  }
  if (flag("LOGIC7")) {
    d.Calcoli += kAcapo;
    riga(d, QStringLiteral("Compilazione e presentazione all'Agenzia del Territorio, di allegato \"A\" per richiesta ") +
                QStringLiteral("di annullamento di punti fiduciali indicati in mappa ed inesistenti e/o di punti fiduciali non reperibili."));
    riga(d, art60());
    riga(d, QStringLiteral("€ ") + M(num("IMPORTO22")));
    d.Totale += num("IMPORTO22");
  }
  // This block is handed the names of its fields together with ctx, not their values, so a renamed
  // field must be changed in these strings too.
  BloccoRecuperoPregressi(ctx, d, "TEMPN6", "IMPORTO18", "TEMPN7", "IMPORTO19");
}

// Computes items 84, 90 and 95 from one set of fields; the editions differ in wording and in a few
// blocks, chosen through `prima` and, in one place, the item id.
void edizioni8a10(const ContestoVQT& ctx, DatiCalcoloVQT& d, const EdizioneFrazionamento& e) {
  auto num = [&ctx](const char* campo) { return Num(ctx, QString::fromLatin1(campo)); };
  auto flag = [&ctx](const char* campo) { return Flag(ctx, QString::fromLatin1(campo)); };
  // True for item 84 only. Items 90 and 95 take the same branch wherever this is tested.
  const bool prima = e.edizione == 8;
  if (flag("LOGIC7")) {
    ScriviBlocco(d, prima ? RigheDi(kP8x) : RigheDi(kP9x), true);
    // The fixed 160 is written here and added on the next line as separate literals; they have to
    // change together.
    riga(d, QStringLiteral("Importo fisso = € ") + M(160));
    d.Totale += 160;
  }
  BloccoVacazioni(d, IntestazioneSessioniAgenzia(!prima, true), true, num("NUM2"), num("IMPORTO2"), num("NUM3"), num("IMPORTO3"));
  // Item 84 skips this block, so values left in TEMPN12 and TEMPN13 are not passed on for it. Here
  // it comes right after the agency sessions, whereas edizione7 ends with it.
  if (!prima) BloccoRecuperoPregressi(ctx, d, "TEMPN12", "IMPORTO24", "TEMPN13", "IMPORTO25");
  BloccoMonografie(ctx, d, false);
  // The Edizione9 variant is used for all three items, 84 included.
  BloccoCapisaldi(d, num("NUM10"), num("IMPORTO10"), VarianteCapisaldi::Edizione9);
  // The first survey count is TEMPN30, although the test names it last; the order that matters is
  // the one in the list, where each count stands beside its own amount.
  if (num("TEMPN2") != 0 || num("TEMPN3") != 0 || num("TEMPN4") != 0 || flag("LOGIC1") || num("TEMPN30") != 0)
    BloccoRilievo(ctx, d, false, flag("LOGIC1"), num("IMPORTO11"),
                  {{{num("TEMPN30"), num("IMPORTO12")}, {num("TEMPN2"), num("IMPORTO13")}, {num("TEMPN3"), num("IMPORTO14")},
                    {num("TEMPN4"), num("IMPORTO15")}}});
  superfici(d, QStringLiteral("Sviluppo superfici delle particelle derivate dal frazionamento:"), num("TEMPN5"), num("IMPORTO16"),
            num("TEMPN6"), num("IMPORTO17"));
  picchettamento(d, QStringLiteral("Picchetti apposti n° "), num("TEMPN7"), num("IMPORTO18"), num("TEMPN8"), num("IMPORTO19"));
  if (flag("LOGIC8")) {
    d.Totale += num("IMPORTO23");
    ScriviBlocco(d, prima ? RigheDi(kT8x) : RigheDi(kT9x), true);
    riga(d, QStringLiteral("€ ") + M(num("IMPORTO23")));
    // The additional forms depend on the filing block: without LOGIC8, LOGIC4 and LOGIC6 have no
    // effect here. A null name is passed where the edition has no such option: item 84 passes
    // none, 90 passes both LOGIC4 and LOGIC6, and 95 passes only LOGIC6.
    ModelliAggiuntivi(ctx, d, e.id == 90 ? "LOGIC4" : nullptr, prima ? nullptr : "LOGIC6");
  }
  BloccoSchemaAggiuntivo(d, prima ? "." : " con misure grafiche di riscontro.", num("TEMPN10"), num("IMPORTO20"), num("TEMPN11"),
                         num("IMPORTO21"));
  if (flag("LOGIC3")) {
    d.Calcoli += kAcapo;
    // Only the layout differs: item 84 puts the article reference between caption and amount, the
    // others keep caption and amount on one line. IMPORTO22 is added once, after the branch, for
    // both.
    if (prima) {
      riga(d, QStringLiteral("Per il deposito presso il Comune e successivo ritiro:"));
      riga(d, art60());
      riga(d, QStringLiteral("Importo fisso = € ") + M(num("IMPORTO22")));
    } else {
      riga(d, QStringLiteral("Per il deposito presso il Comune e successivo ritiro: € ") + M(num("IMPORTO22")));
    }
    d.Totale += num("IMPORTO22");
  }
}

}  // namespace

// Takes the item from ctx.idVoce and fills `d`. The title is set and the section opened before any
// block writes, and the section is closed after the last one, so a new block belongs inside one of
// the two edition routines.
void CalcolaFrazionamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const EdizioneFrazionamento& e = edizione(ctx.idVoce);
  d.Titolo = QString::fromUtf8(e.titolo);
  ApriSezione(ctx, d, QString::fromUtf8(e.intestazione));
  if (e.edizione == 7)
    edizione7(ctx, d);
  else
    edizioni8a10(ctx, d, e);
  ChiudiSezioneVQT(ctx, d, true);
}

}  // namespace tariffs::vqt
