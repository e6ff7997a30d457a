// Section OR. 14 of the guideline (succession practices, item 73): searches, the
// succession return, tax computations, registration requests on paper (the grid) and
// with the ministry's program (the tree), certificates and the increase by the estate.
#include "tariffs/CalcoloVQT.h"

#include <QAbstractItemModel>

namespace tariffs::vqt {

namespace {

// The literals hold accented letters and the euro sign, so they are decoded explicitly as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }
void riga(DatiCalcoloVQT& d, const QString& s) { d.Calcoli += s + kAcapo; }
void riga(DatiCalcoloVQT& d, const char* s) { d.Calcoli += u(s) + kAcapo; }


// A block of one count line: an empty line, its heading lines, the count line.
void blocco(const ContestoVQT& ctx, DatiCalcoloVQT& d, bool vuota, std::initializer_list<const char*> intestazione,
            const char* etichetta, const char* numero, const char* prezzo) {
  // A count of zero or less leaves out the whole block, heading included.
  if (Num(ctx, QLatin1String(numero)) <= 0) return;
  if (vuota) d.Calcoli += kAcapo;
  for (const char* s : intestazione) riga(d, s);
  // Field names are passed on, not their values; nothing is added to d.Totale in this function
  // itself.
  ConteggioVQT(ctx, d, etichetta, numero, prezzo);
}

// A fee at discretion: an empty line, the heading and the amount.
void discrezione(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* flag, const char* intestazione, const char* minimo,
                 const char* importo) {
  // The flag alone decides whether the fee appears, so a ticked item with amount 0 still prints
  // its lines. The minimum is part of the printed wording; the amount comes from the field as
  // entered.
  if (!Flag(ctx, QLatin1String(flag))) return;
  const double a = Num(ctx, QLatin1String(importo));
  d.Calcoli += kAcapo;
  riga(d, intestazione);
  riga(d, u(minimo) + M(a));
  d.Totale += a;
}

// A fixed base for the first 5 parcels, 5,00 for each further one.
void particelle(DatiCalcoloVQT& d, double n, const QString& prime, double base) {
  // The base is charged whatever `n` is, even 0, so a caller that wants no fee for an empty row
  // must skip it beforehand.
  riga(d, prime + M(base));
  d.Totale += base;
  // Exactly 5 parcels still cost the base alone. With base 77 and 8 parcels, 3 are further ones:
  // 77 + 5 * 3 = 92.
  if (n <= 5) return;
  riga(d, QStringLiteral("Oltre le prime 5 particelle per ogni successiva particella: n° ") + Q(n - 5) + QStringLiteral(" x € 5,00 = € ") +
              M(5 * (n - 5)));
  d.Totale += 5 * (n - 5);
}

// Prices the requests on paper from a grid whose column 0 holds the description and column 1 the
// number of parcels.
void volturePerCartaceo(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QAbstractItemModel* g = ctx.griglie.value(QStringLiteral("cxGridDOMVOLTURATableView1"));
  // Without a grid or rows the heading is left out as well.
  if (!g || g->rowCount() == 0) return;
  d.Calcoli += kAcapo;
  riga(d, "Domande di voltura, sia al Catasto Terreni che al Catasto Fabbricati  mediante compilazione dei modelli cartacei da "
          "predisporre per ogni singolo Comune (Mod. 13 TP per il Catasto Terreni e Mod. 98 TP per Catasto Fabbricati)");
  // A row without parcels prints nothing but keeps its number.
  for (int r = 0; r < g->rowCount(); ++r) {
    const double n = NumeroCella(g->data(g->index(r, 1), Qt::EditRole));
    if (n <= 0) continue;
    riga(d, Q(r + 1) + QStringLiteral(") ") + g->data(g->index(r, 0), Qt::EditRole).toString());
    riga(d, QStringLiteral("Totale particelle: ") + Q(n));
    // Each row pays its own base: rows of 4 and 7 parcels add 77 and 77 + 10, together 164.
    particelle(d, n, QStringLiteral("Per le prime 5 particelle: € "), 77);
  }
}

// Prices the requests made with the program from a two-level tree: the top rows are documents, and
// their children are municipalities with the name in column 0 and the parcels in column 1.
void voltureConProgramma(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QAbstractItemModel* a = ctx.volture;
  if (!a || a->rowCount() == 0) return;
  d.Calcoli += kAcapo;
  riga(d, "* Domande di voltura  sia al Catasto Terreni che al Catasto Fabbricati eseguite utilizzando il programma applicativo "
          "Ministeriale VOLTURA 1.0 (unico documento per ogni atto traslativo comprendente anche immobili in più Comuni)");
  riga(d, "- Creazione del file \"*.dat\" compreso trasferimento su supporto magnetico (floppy disk) per la consegna all'Agenzia "
          "del Territorio;");
  for (int r = 0; r < a->rowCount(); ++r) {
    const QModelIndex documento = a->index(r, 0);
    // A document without municipalities still prints its numbered line but adds no fee.
    riga(d, Q(r + 1) + QStringLiteral(") ") + a->data(documento, Qt::EditRole).toString());
    // 60 for the document's first municipality, 20 for each further one, parcels or not.
    for (int c = 0; c < a->rowCount(documento); ++c) {
      // The document's index is the parent here; without it the call would address the top-level
      // rows.
      const double n = NumeroCella(a->data(a->index(c, 1, documento), Qt::EditRole));
      riga(d, QStringLiteral("Totale particelle: (") + a->data(a->index(c, 0, documento), Qt::EditRole).toString() + QStringLiteral("): ") + Q(n));
      // The position picks the base, so moving a municipality to the top changes the fee. Children
      // with 7 and 3 parcels give 60 + 10 and then 20, in all 90.
      particelle(d, n, QStringLiteral("Fino a 5 particelle: € "), c == 0 ? 60 : 20);
    }
  }
}

// The on-line searches: a fixed 50 and a price per item.
void telematica(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* campo, const char* intestazione, const char* totale,
                const char* perOgni, double prezzo) {
  const double n = Num(ctx, QLatin1String(campo));
  // The fixed 50 is due only when something was searched.
  if (n <= 0) return;
  d.Calcoli += kAcapo;
  riga(d, intestazione);
  riga(d, u(totale) + Q(n));
  riga(d, "Fisso di € 50,00");
  riga(d, u(perOgni) + Q(n) + QStringLiteral(" x € ") + M(prezzo) + QStringLiteral(" = € ") + M(prezzo * n));
  // Four parcels at 5 add 50 + 20 = 70; two formalities at 15 add 50 + 30 = 80.
  d.Totale += 50 + prezzo * n;
}

// Writes the land registry searches in printed order: at the office, on line, then the same pair
// for the property registers. The counts are independent, so both kinds can be charged together.
void visure(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto num = [&ctx](const char* c) { return Num(ctx, QLatin1String(c)); };
  // One heading serves both registers, so it is printed when either count is positive, and each
  // part is then tested on its own.
  if (num("NUM1") > 0 || num("NUM2") > 0) {
    d.Calcoli += kAcapo;
    riga(d, "* Visure, ed accertamenti catastali");
    if (num("NUM1") > 0) {
      riga(d, "- Visure presso l'Agenzia del Territorio, sezione Catasto Terreni:");
      riga(d, QStringLiteral("n. totale di particelle: ") + Q(num("NUM1")));
      // ScaglioniSezioneVQT returns the fee and the caller has to add it, unlike the ConteggioVQT
      // calls, whose result is not used here.
      d.Totale += ScaglioniSezioneVQT(ctx, d, "R21", "01", num("NUM1"), 11);
    }
    if (num("NUM2") > 0) {
      riga(d, "-  Visure presso l'Agenzia del Territorio, sezione Catasto Fabbricati:");
      ConteggioVQT(ctx, d, "Per ciascuna unità immobiliare: n° ", "NUM2", "IMPORTO1");
    }
  }
  telematica(ctx, d, "NUM3", "- Visure alla sezione Catasto Terreni e Catasto Fabbricati eseguite con accesso al sistema telematico:",
             "n. totale di particelle: ", "Per ogni particella: n° ", 5);
  if (num("NUM4") > 0 || num("NUM5") > 0) {
    d.Calcoli += kAcapo;
    riga(d, "* Visure presso la Conservatoria dei Registri Immobiliari:");
    ConteggioVQT(ctx, d, "Per ogni nominativo: n° ", "NUM4", "IMPORTO2", " = €, ");
    ConteggioVQT(ctx, d, "Per ogni formalità: n° ", "NUM5", "IMPORTO3");
  }
  telematica(ctx, d, "NUM6",
             "- Visure degli archivi della Conservatoria dei Registri Immobiliari eseguite con accesso al sistema telematico:",
             "n. totale di formalità: ", "Per ogni formalità: n° ", 15);
}

}  // namespace

// Builds the section by letting each helper append its text to d.Calcoli and its fee to d.Totale.
// The order of the calls is therefore the order of the printed text, and the percentage increase
// must come after all the fees it covers.
void CalcolaSuccessioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  ApriSezione(ctx, d, QStringLiteral("- OR. 14 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    riga(d, "* Convegni preliminari per assunzione incarico - Fisso: € 103,00");
    d.Totale += 103;
  }
  visure(ctx, d);
  discrezione(ctx, d, "LOGIC2",
              "* Verifica e confronto dei dati anagrafici, immobiliari e mobiliari (titoli azionari, depositi bancari e postali, "
              "bilanci relativi a società ed attività commerciali, ecc.).",
              "- A discrezione con un minimo di € 77,00: = € ", "IMPORTO5");
  discrezione(ctx, d, "LOGIC3", "* Compilazione, in ogni sua parte del modello di Dichiarazione di Successione (mod. 4).",
              "- A discrezione con un minimo di € 155,00: = € ", "IMPORTO6");
  // This block follows the previous text without an empty line; the other blocks of the section
  // ask for one.
  blocco(ctx, d, false, {"* Conteggi e compilazione del modello per autoliquidazione dell'imposta:"}, "- Per ogni conteggio: n° ", "NUM7",
         "IMPORTO4");
  blocco(ctx, d, true, {"* Compilazione della delega bancaria di pagamento (mod. 23):"}, "- Per ogni modello: n° ", "NUM8", "IMPORTO7");
  blocco(ctx, d, true,
         {"* Predisposizione di dichiarazione per richiesta di applicazione delle agevolazioni fiscali per la prima casa:"},
         "- Per ogni richiesta: n° ", "NUM9", "IMPORTO8");
  discrezione(ctx, d, "LOGIC4",
              "* Collazione della documentazione, raccolta firme, copie e fascicolazione, presentazione e successivo ritiro delle "
              "copie per voltura:",
              "- A discrezione con un minimo di € 52,00: = € ", "IMPORTO9");
  // Paper and program requests are read from separate models, so a practice that has both is
  // charged for both.
  volturePerCartaceo(ctx, d);
  voltureConProgramma(ctx, d);
  blocco(ctx, d, true, {"* Richiesta di attribuzione di rendita catastale in caso di immobile non classato definitivamente:"},
         "- Per ogni istanza all'Agenzia del Territorio, compreso l'inoltro della copia all'Ufficio delle Entrate: n° ", "NUM10",
         "IMPORTO10");
  // The certificates have two counts under one heading, which blocco cannot express, so the shared
  // test is written out here.
  if (Num(ctx, QStringLiteral("TEMPN30")) > 0 || Num(ctx, QStringLiteral("TEMPN2")) > 0) {
    d.Calcoli += kAcapo;
    riga(d, "* Richiesta certificati di destinazione urbanistica mediante stesura ed inoltro delle relative istanze, corredate di "
            "tutta la documentazione necessaria (copie tipi di frazionamento, eventuali precedenti certificazioni già rilasciate "
            "ma scadute, estratti di P.R.G.C., ecc.):");
    ConteggioVQT(ctx, d, "- Onorario fisso per ogni certificato: n° ", "TEMPN30", "IMPORTO11");
    ConteggioVQT(ctx, d, "- Per ogni particella richiesta: n° ", "TEMPN2", "IMPORTO12");
  }
  blocco(ctx, d, true,
         {"* Richiesta del Modello 240, Certificazione di avvenuta presentazione di Dichiarazione di Successione:",
          "- Presentazione della domanda all'Ufficio delle Entrate con compilazione della modulistica, versamento deidiritti con "
          "mod. F 23, successivo ritiro del certificato:"},
         "- Per ogni richiesta: n° ", "TEMPN3", "IMPORTO13");
  blocco(ctx, d, true, {"* Compilazione e consegna all'Ufficio delle Entrate della denuncia di riunione di usufrutto:"},
         "- Numero di denunce: n° ", "TEMPN4", "IMPORTO14");
  const double p = Num(ctx, QStringLiteral("TEMPN5"));
  // Both the tick and a positive percentage are needed; otherwise the wording about the increase
  // is left out too.
  if (Flag(ctx, QStringLiteral("LOGIC5")) && p > 0) {
    // Taken on the total as it stands here, so a fee added below this step would escape the
    // increase. With 1000 and 20 per cent it is 200, and the total becomes 1200. It is kept in a
    // variable because the same figure is printed and then added.
    const double aumento = p * d.Totale / 100;
    d.Calcoli += kAcapo;
    riga(d, "- Gli importi di cui sopra possono essere aumentati proporzionalmente al valore reale dell'asse ereditario, fino ad "
            "un massimo del 100%");
    riga(d, QStringLiteral("- Aumento percentuale:") + M(p) + QStringLiteral("% = € ") + M(aumento));
    d.Totale += aumento;
  }
  // The title is set before the closing call, which receives `d` with its text and total complete.
  d.Titolo = QStringLiteral("PRATICHE RELATIVE ALLE DENUNCE DI SUCCESSIONE");
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
