/*
 * Turns an item id into a section name, the name into a function, and runs that function on a
 * fresh working record. CalcolaTariffaVQT tries the form's routing first and hands the remaining
 * ids to CalcolaSezioneVQT; both end in esegui, which resets the context's messages, calls the
 * section and decides whether its amount counts. The sections build text and totals through the
 * helpers at the end and write their own result, normally as their last step. The routing tables
 * are constant, while the registry is shared by all callers and can be changed at run time.
 */
#include "tariffs/CalcoloVQT.h"

#include "shared/dati/Numeri.h"
#include "tariffs/SezioniGeometriVQT.h"

#include <QHash>
#include <QVector>

#include <utility>

namespace tariffs::vqt {

namespace {

// Both ends belong to the range, so a single id is written with da equal to a.
struct Intervallo {
  int da, a;
};

// One routing row: several ranges can share a section, while a section that needs different titles
// takes one row per title, as ids 33 and 34 do. The section text must equal a registry key
// exactly, otherwise sezione finds nothing and the item counts as not calculated.
struct Instradamento {
  QVector<Intervallo> voci;
  const char* sezione;
  const char* titolo;  // "" when the section chooses it
};

// The sections of the form's first calculator, by item id.
const QVector<Instradamento>& instradamentoForm() {
  // Built once and never changed, so the row pointers that cerca returns stay valid for the rest
  // of the run.
  static const QVector<Instradamento> t{
      {{{3, 3}}, "CalcolaConsegneVQT", "CONSEGNE, RICONSEGNE, INVENTARI, BILANCIO - ART.47 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{6, 6}},
       "CalcolaFunzioniContabiliVQT",
       "FUNZIONI CONTABILI ED AMMINISTRATIVE DI CASE E BENI RUSTICI, CURATELE DI AZIENDE AGRICOLE - ART.64 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{7, 7}}, "CalcolaCompravenditeVQT", "PRESTAZIONI PER COMPRAVENDITA - AFFITTI - ART. 65 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{9, 9}}, "CalcolaRilieviTopograficiVQT", "RILIEVI TOPOGRAFICI - ART. 40 Legge n. 144 del 02/03/1949 s.m.i"},
      {{{10, 10}}, "CalcolaTriangolazioniVQT", "TRIANGOLAZIONI E POLIGONAZIONI - Art. 41 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{11, 11}}, "CalcolaStradeCanaliVQT", "RILIEVI DI STRADE E CANALI - ART. 42 Legge n. 144 del 02/03/1949 e s.m.i."},
      {{{12, 12}}, "CalcolaMisuraFondiRusticiVQT", "MISURA DI FONDI RUSTICI - Art. 43 Legge n. 144 del 02/03/1949 s.m.i"},
      {{{13, 13}}, "CalcolaRilieviCentriAbitatiVQT", "RILIEVI DI CENTRI ABITATI - Art. 44 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{14, 15}},
       "CalcolaRilieviFabbricatiVQT",
       "RILIEVI DI FABBRICATI E DELLE AREE FABBRICABILI - ART. 45 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{16, 16}, {19, 19}, {21, 21}}, "CalcolaStimeVQT", ""},
      {{{17, 18}}, "CalcolaScorteIncendioVQT", ""},
      {{{20, 20}}, "CalcolaDivisionePatrimonialeVQT", "DIVISIONE PATRIMONIALE - ART. 52 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{22, 22}},
       "CalcolaPerizieAffittiVQT",
       "PERIZIE PER AFFITTI DI FONDI RUSTICI E URBANI - ART. 54 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{23, 25}}, "CalcolaCostruzioniVQT", "COSTRUZIONI - ART. 57 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{26, 26}}, "CalcolaCollaudoVQT", "COLLAUDO OPERE DI TERZI - ART. 58 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{33, 33}}, "CalcolaVacazioniVQT", "ONORARIO INTEGRATIVO A VACAZIONE - ART. 31 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{34, 34}}, "CalcolaVacazioniVQT", "ONORARIO PER PRESTAZIONI A VACAZIONE - ART. 32 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{35, 35}}, "CalcolaConferenzeVQT", "CONFERENZE - ART. 36 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{36, 36}}, "CalcolaTipiFrazionamentoVQT", "TIPI DI FRAZIONAMENTO - ART. 37 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{38, 38}}, "CalcolaPianiParticellariVQT", "PIANI PARTICELLARI DI ESPROPRIO - D.M. 4 aprile 2001"},
      {{{39, 39}}, "CalcolaRilevamentoManufattiVQT", "RILEVAMENTI DI MANUFATTI – D.M. 4 aprile 2001"},
      {{{40, 40}}, "CalcolaRilievoPlanoaltimetricoVQT", "RILIEVO PLANOALTIMETRICO - D.M. 4 aprile 2001"},
      {{{41, 41}}, "CalcolaImpattoAmbientaleVQT", "IMPATTO AMBIENTALE - D.M. 4 aprile 2001"},
      {{{44, 57}}, "CalcolaOnorarioDiscrezioneVQT", "ONORARIO A DISCREZIONE - ART. 60 Legge n. 144 del 02/03/1949 s.m.i."},
      {{{58, 58}},
       "CalcolaStatiConsistenzaVQT",
       "PRESTAZIONI CONSEGUENTI ALLA REDAZIONE DI STATI DI CONSISTENZA E OPERAZIONI ANNESSE"},
      {{{61, 61}}, "CalcolaAcquisizioneAreeVQT", "PRATICHE DI ACQUISIZIONE DI AREE IN CAPO ALLA PROVINCIA DI OSTRENIA"},
      {{{62, 62}}, "CalcolaRiconfinamentiVQT", "PRESTAZIONI TOPOGRAFICHE RELATIVE A RICONFINAMENTI"},
      {{{63, 63}}, "CalcolaRilieviPlanimetriciVQT", "RILIEVI PLANIMETRICI"},
      {{{64, 64}}, "CalcolaAgibilitaVQT", "PRATICHE DI AGIBILITA'"},
      {{{65, 65}},
       "CalcolaSanatoriaVQT",
       "PRESTAZIONI RELATIVE ALLE ISTANZE DI SANATORIA EDILIZIA PER OPERE ABUSIVE - ART. 39 LEGGE 724 DEL 23 DICEMBRE 1994"},
      {{{66, 66}}, "CalcolaCondonoTerVQT", "CONDONO TER PER ISTANZE DI SANATORIA RELATIVE AD OPERE EDILIZIE ABUSIVE"},
      {{{67, 67}}, "CalcolaPianiSicurezzaVQT", "PIANI DI SICUREZZA"},
      {{{69, 69}},
       "CalcolaCollaudiTecniciVQT",
       "PRESTAZIONI RELATIVE A COLLAUDI TECNICO AMMINISTRATIVI DI OPERE PUBBLICHE O PRIVATE"},
      {{{77, 77}}, "CalcolaTipoMappalePregeo750VQT", "TIPO MAPPALE CON PREGEO (ver. 7.50)"},
      {{{78, 78}, {82, 82}, {88, 88}, {93, 93}}, "CalcolaTipoMappaleSemplificatoVQT", ""},
      {{{79, 79}, {83, 83}, {89, 89}, {94, 94}}, "CalcolaTipoMappaleConformitaVQT", ""},
      {{{81, 81}, {87, 87}, {92, 92}}, "CalcolaTipoMappaleVQT", ""},
      {{{80, 80}, {84, 84}, {90, 90}, {95, 95}}, "CalcolaFrazionamentoVQT", ""},
  };
  return t;
}

// The further sections, for every id the form's table does not hold.
const QVector<Instradamento>& instradamentoSezioni() {
  // The gaps between the court ranges matter: id 102 is in neither table, falls to the last
  // section and is refused there, so it has no calculation. Widening a range would send such an id
  // to the court articles.
  static const QVector<Instradamento> t{
      {{{68, 68}}, "OR. 9", "PRATICHE PER AMMINISTRAZIONI IMMOBILIARI"},
      {{{70, 70}}, "OR. 11", ""},
      {{{71, 71}}, "OR. 12", ""},
      {{{72, 72}}, "OR. 13", ""},
      {{{73, 73}}, "OR. 14", ""},
      {{{74, 75}}, "OR. RS", ""},
      {{{100, 101}, {103, 105}, {107, 108}, {110, 111}, {113, 117}, {119, 125}, {127, 129}, {131, 137}, {139, 140},
        {142, 143}, {145, 147}},
       "Articoli giudiziari",
       ""},
      {{{148, 148}}, "OR. 15", ""},
      {{{150, 168}}, "D.M. 4 aprile 2001", ""},
      {{{172, 172}}, "Spese art. 15", ""},
  };
  return t;
}
// Used both as registry key and as fallback name, so the two cannot drift apart. No routing row
// names this section.
const char* const kUltimaSezione = "OR. 2/III";

// The first row that holds the id wins, so ranges must not overlap within a table. An id present
// in both tables would be taken by the form's one, which is searched first.
const Instradamento* cerca(const QVector<Instradamento>& t, int id) {
  for (const Instradamento& r : t)
    for (const Intervallo& i : r.voci)
      if (id >= i.da && id <= i.a) return &r;
  return nullptr;
}

// The sections the program holds. A new section: its function and one row here.
QHash<QString, SezioneVQT> sezioniDelProgramma() {
  // Each row pairs a name with the function and its id filter; an empty filter accepts every id
  // routed there. The last section needs a real filter because all unrouted ids reach it: 97
  // passes, 102 does not.
  return {
      {QStringLiteral("OR. 9"), {CalcolaAmministrazioniVQT, {}}},
      {QStringLiteral("OR. 11"), {CalcolaVenditaEdiliziaVQT, {}}},
      {QStringLiteral("OR. 12"), {CalcolaIndaginiIpocatastaliVQT, {}}},
      {QStringLiteral("OR. 13"), {CalcolaPerizieMacchinariVQT, {}}},
      {QStringLiteral("OR. 14"), {CalcolaSuccessioniVQT, {}}},
      {QStringLiteral("OR. RS"), {CalcolaRimborsiSpeseOrientamentoVQT, {}}},
      {QStringLiteral("Spese art. 15"), {CalcolaSpeseEscluseVQT, {}}},
      {QStringLiteral("Articoli giudiziari"), {CalcolaArticoliGiudiziariVQT, {}}},
      {QStringLiteral("OR. 15"), {CalcolaCertificazioneEnergeticaVQT, {}}},
      {QStringLiteral("D.M. 4 aprile 2001"), {CalcolaLavoriPubbliciDMVQT, {}}},
      {QString::fromLatin1(kUltimaSezione), {CalcolaSezioneOR2III, [](int id) { return id >= 96 && id <= 99; }}},
      {QStringLiteral("CalcolaTipoMappaleSemplificatoVQT"), {CalcolaTipoMappaleSemplificatoVQT, {}}},
      {QStringLiteral("CalcolaTipoMappaleConformitaVQT"), {CalcolaTipoMappaleConformitaVQT, {}}},
      {QStringLiteral("CalcolaTipoMappaleVQT"), {CalcolaTipoMappaleVQT, {}}},
      {QStringLiteral("CalcolaTipoMappalePregeo750VQT"), {CalcolaTipoMappalePregeo750VQT, {}}},
      {QStringLiteral("CalcolaFrazionamentoVQT"), {CalcolaFrazionamentoVQT, {}}},
      {QStringLiteral("CalcolaVacazioniVQT"), {CalcolaVacazioniVQT, {}}},
      {QStringLiteral("CalcolaConferenzeVQT"), {CalcolaConferenzeVQT, {}}},
      {QStringLiteral("CalcolaTipiFrazionamentoVQT"), {CalcolaTipiFrazionamentoVQT, {}}},
      {QStringLiteral("CalcolaOnorarioDiscrezioneVQT"), {CalcolaOnorarioDiscrezioneVQT, {}}},
      {QStringLiteral("CalcolaStatiConsistenzaVQT"), {CalcolaStatiConsistenzaVQT, {}}},
      {QStringLiteral("CalcolaAcquisizioneAreeVQT"), {CalcolaAcquisizioneAreeVQT, {}}},
      {QStringLiteral("CalcolaRiconfinamentiVQT"), {CalcolaRiconfinamentiVQT, {}}},
      {QStringLiteral("CalcolaRilieviPlanimetriciVQT"), {CalcolaRilieviPlanimetriciVQT, {}}},
      {QStringLiteral("CalcolaAgibilitaVQT"), {CalcolaAgibilitaVQT, {}}},
      {QStringLiteral("CalcolaPianiSicurezzaVQT"), {CalcolaPianiSicurezzaVQT, {}}},
      {QStringLiteral("CalcolaCollaudiTecniciVQT"), {CalcolaCollaudiTecniciVQT, {}}},
      {QStringLiteral("CalcolaCondonoTerVQT"), {CalcolaCondonoTerVQT, {}}},
      {QStringLiteral("CalcolaSanatoriaVQT"), {CalcolaSanatoriaVQT, {}}},
      // The surveyors' tariff articles (items 3 to 26) and the public works (38 to 41).
      {QStringLiteral("CalcolaConsegneVQT"), {CalcolaConsegneVQT, {}}},
      {QStringLiteral("CalcolaFunzioniContabiliVQT"), {CalcolaFunzioniContabiliVQT, {}}},
      {QStringLiteral("CalcolaCompravenditeVQT"), {CalcolaCompravenditeVQT, {}}},
      {QStringLiteral("CalcolaRilieviTopograficiVQT"), {CalcolaRilieviTopograficiVQT, {}}},
      {QStringLiteral("CalcolaTriangolazioniVQT"), {CalcolaTriangolazioniVQT, {}}},
      {QStringLiteral("CalcolaStradeCanaliVQT"), {CalcolaStradeCanaliVQT, {}}},
      {QStringLiteral("CalcolaMisuraFondiRusticiVQT"), {CalcolaMisuraFondiRusticiVQT, {}}},
      {QStringLiteral("CalcolaRilieviCentriAbitatiVQT"), {CalcolaRilieviCentriAbitatiVQT, {}}},
      {QStringLiteral("CalcolaRilieviFabbricatiVQT"), {CalcolaRilieviFabbricatiVQT, {}}},
      {QStringLiteral("CalcolaStimeVQT"), {CalcolaStimeVQT, {}}},
      {QStringLiteral("CalcolaScorteIncendioVQT"), {CalcolaScorteIncendioVQT, {}}},
      {QStringLiteral("CalcolaDivisionePatrimonialeVQT"), {CalcolaDivisionePatrimonialeVQT, {}}},
      {QStringLiteral("CalcolaPerizieAffittiVQT"), {CalcolaPerizieAffittiVQT, {}}},
      {QStringLiteral("CalcolaCostruzioniVQT"), {CalcolaCostruzioniVQT, {}}},
      {QStringLiteral("CalcolaCollaudoVQT"), {CalcolaCollaudoVQT, {}}},
      {QStringLiteral("CalcolaPianiParticellariVQT"), {CalcolaPianiParticellariVQT, {}}},
      {QStringLiteral("CalcolaRilevamentoManufattiVQT"), {CalcolaRilevamentoManufattiVQT, {}}},
      {QStringLiteral("CalcolaRilievoPlanoaltimetricoVQT"), {CalcolaRilievoPlanoaltimetricoVQT, {}}},
      {QStringLiteral("CalcolaImpattoAmbientaleVQT"), {CalcolaImpattoAmbientaleVQT, {}}},
  };
}

// Filled at first use, so it is ready even for a caller that registers a section before anything
// was calculated. Change it only while no calculation is running, since sezione hands out pointers
// into it.
QHash<QString, SezioneVQT>& registro() {
  static QHash<QString, SezioneVQT> r = sezioniDelProgramma();
  return r;
}

// Gives nullptr in three cases: the name is not registered, its function is empty, or its filter
// refuses the id. The pointer holds only until the registry next changes, so look it up for each
// calculation and do not store it.
const SezioneVQT* sezione(const QString& nome, int id) {
  auto i = registro().constFind(nome);
  if (i == registro().cend() || !i->calcola || (i->prezza && !i->prezza(id))) return nullptr;
  return &*i;
}

// The one place where a section is run. The section writes its result itself; what comes back here
// is only the amount, or nullopt when that amount must not be used.
std::optional<double> esegui(ContestoVQT& ctx, const SezioneVQT& s, const char* titolo, double p1, double p2, double p3) {
  DatiCalcoloVQT d;
  // The titles contain characters outside ASCII, such as the long dash of item 39, hence UTF-8
  // here, while the section names are plain ASCII.
  d.Titolo = QString::fromUtf8(titolo);
  d.Parametro1 = p1;
  d.Parametro2 = p2;
  d.Parametro3 = p3;
  // The context outlives a calculation, so the outcome of the previous one is wiped before the
  // section runs; a message left over would make a good result come back as nullopt below.
  ctx.errore.clear();
  ctx.avviso.clear();
  ctx.mancante.clear();
  ctx.scritto = false;
  // The tables are optional at this level, and they keep their own note of what was missing, which
  // has to be cleared along with the messages.
  if (ctx.tabelle) {
    ctx.tabelle->geo.azzeraMancanti();
    ctx.tabelle->merloni.azzeraMancanti();
  }
  s.calcola(ctx, d);
  // A table named by a code is the guideline's copy of it ("1.E20"); the entries' tables are the guideline's own.
  if (ctx.mancante.isEmpty() && ctx.tabelle) {
    const QString geo = ctx.tabelle->geo.mancante(), merloni = ctx.tabelle->merloni.mancante();
    // The three-character length tells a code from an entries' table: "E20" becomes "1.E20", a
    // longer name gets the prefix "VQT_". When both sets lack something, only the geo table is
    // reported.
    if (!geo.isEmpty()) ctx.mancante = geo.size() == 3 ? QStringLiteral("1.") + geo : QStringLiteral("VQT_") + geo;
    else if (!merloni.isEmpty()) ctx.mancante = QStringLiteral("VQT_MERLONITABELLE");
  }
  // An error, a warning, a missing table or an empty outcome each cancel the amount, even if the
  // section has already added something to Totale.
  if (!ctx.errore.isEmpty() || !ctx.avviso.isEmpty() || !ctx.mancante.isEmpty() || d.nessunRisultato) return std::nullopt;
  // With Totale 100 and reimbursements of 10, 5 and 0 the answer is 100 for the fee alone and 115
  // otherwise. TotaleVacazioni is not added here: it counts only if the section has already moved
  // it into Totale.
  if (ctx.soloImporto) return d.Totale;
  return d.Totale + d.RimborsoSpese1 + d.RimborsoSpese2 + d.RimborsoSpese3;
}

}  // namespace

// Replaces a section already registered under the same name. Routing is not touched, so a new name
// is reached only once a routing row mentions it.
void RegistraSezioneVQT(const QString& nome, SezioneVQT s) { registro().insert(nome, std::move(s)); }
// Rebuilds the whole table, so sections added under new names disappear too.
void RipristinaSezioniVQT() { registro() = sezioniDelProgramma(); }

// Must search in the same order as CalcolaTariffaVQT, otherwise VoceCalcolataVQT would answer for
// a different section than the one that runs.
QString SezioneDellaVoce(int id) {
  if (const Instradamento* r = cerca(instradamentoForm(), id)) return QString::fromLatin1(r->sezione);
  if (const Instradamento* r = cerca(instradamentoSezioni(), id)) return QString::fromLatin1(r->sezione);
  return QString::fromLatin1(kUltimaSezione);
}

bool VoceCalcolataVQT(int id) { return sezione(SezioneDellaVoce(id), id) != nullptr; }

std::optional<double> CalcolaTariffaVQT(ContestoVQT& ctx, double p1, double p2, double p3) {
  if (const Instradamento* r = cerca(instradamentoForm(), ctx.idVoce)) {
    const SezioneVQT* s = sezione(QString::fromLatin1(r->sezione), ctx.idVoce);
    // An id the form's table holds does not go on to the further sections when its own is
    // unavailable. In that case esegui does not run, so the context's messages keep what they held
    // before.
    if (!s) return std::nullopt;
    return esegui(ctx, *s, r->titolo, p1, p2, p3);
  }
  // The further sections write their own result, reimbursements included.
  return CalcolaSezioneVQT(ctx, p1, p2, p3);
}

// Does not look at the form's table: called directly with one of its ids, say 3, it falls to the
// last section, whose filter refuses it, and returns nullopt.
std::optional<double> CalcolaSezioneVQT(ContestoVQT& ctx, double p1, double p2, double p3) {
  const Instradamento* r = cerca(instradamentoSezioni(), ctx.idVoce);
  const QString nome = r ? QString::fromLatin1(r->sezione) : QString::fromLatin1(kUltimaSezione);
  const SezioneVQT* s = sezione(nome, ctx.idVoce);
  if (!s) return std::nullopt;
  // The last section is reached without a routing row, so there is no title to pass and it starts
  // with an empty one.
  return esegui(ctx, *s, r ? r->titolo : "", p1, p2, p3);
}

double Num(const ContestoVQT& ctx, const QString& campo) { return ctx.temporaneo.value(campo).toDouble(); }
bool Flag(const ContestoVQT& ctx, const QString& campo) { return ctx.temporaneo.value(campo).toBool(); }
QString Testo(const ContestoVQT& ctx, const QString& campo) { return ctx.temporaneo.value(campo).toString(); }

double NumeroCella(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return shared::LocaleItaliano().toDouble(v.toString().trimmed());
  return v.toDouble();
}

void ConteggioVQT(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* etichetta, const char* numero, const char* prezzo,
                  const char* uguale) {
  const double n = Num(ctx, QLatin1String(numero)), p = Num(ctx, QLatin1String(prezzo));
  // Only the count is tested: a count of 3 with a price of 0 still prints its line and adds 0.
  if (n <= 0) return;
  d.Calcoli += QString::fromUtf8(etichetta) + Q(n) + QStringLiteral(" x € ") + M(p) + QString::fromUtf8(uguale) + M(n * p) + kAcapo;
  // Adds the unrounded product rather than the printed figure, so the total can differ by a cent
  // from the sum of the lines shown.
  d.Totale += n * p;
}

void ApriSezione(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& intestazione) {
  d.Calcoli += intestazione + kAcapo;
  const QString memo = Testo(ctx, QStringLiteral("MEMO1"));
  if (!memo.isEmpty()) d.Calcoli += memo + kAcapo;
}

// Call it once, as a section's last step, after Totale and TotaleVacazioni are complete: it writes
// the result, and a second call would add the vacation fees again.
void ChiudiSezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d, bool vacazioni) {
  if (Flag(ctx, QStringLiteral("LOGICSPESE1"))) {
    // The reimbursement is worked out on a local record that starts from what the section has
    // already put in the first slot, then copied back. The other two slots are not touched.
    RimborsoSpese r1;
    r1.importo = d.RimborsoSpese1;
    r1.testo = d.DescRimborsoSpese1;
    CalcolaRimborsoSpese(&r1, d.Totale, Num(ctx, QStringLiteral("PERCSPESE")), 0, 0, nullptr, 0, 0, nullptr, false);
    d.RimborsoSpese1 = r1.importo;
    d.DescRimborsoSpese1 = r1.testo;
  }
  // The order matters: with Totale 1000, vacation fees 200 and a rate of 10, the reimbursement
  // call receives 1000, not 1200. TotaleVacazioni is not reset, so the writer gets 1200 as total
  // and 200 as vacation fees.
  if (vacazioni) d.Totale += d.TotaleVacazioni;
  ScriviSezioneVQT(ctx, d, 0, QStringLiteral("22"));
}

void ScriviSezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d, int tipoRiga, const QString& iva) {
  // Line kind and VAT code are not among the writer's arguments; they travel in the context and so
  // must be in place before the call.
  ctx.temporaneo.insert(QStringLiteral("TEMPN1"), tipoRiga);
  ctx.temporaneo.insert(QStringLiteral("TEMPA1"), iva);
  // A failed write keeps the reason already in ctx.errore and gets the general message only when
  // there is none. Either way the text is not empty, which is what makes esegui return nullopt.
  if (!ScriviRisultatoOrientamento(ctx, d.Titolo, d.Calcoli, d.Totale, d.TotaleVacazioni, d.RimborsoSpese1,
                                   d.DescRimborsoSpese1, d.RimborsoSpese2, d.DescRimborsoSpese2, d.RimborsoSpese3,
                                   d.DescRimborsoSpese3) &&
      ctx.errore.isEmpty())
    ctx.errore = QStringLiteral("Impossibile scrivere il risultato del calcolo");
}

// Needs ctx.tabelle to be set, although esegui itself also runs without tables. The amount is only
// returned, so the calling section has to add it to Totale, while the explanatory lines are
// appended to Calcoli directly.
double ScaglioniSezioneVQT(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* tabella, const char* colonna, double valore,
                           int tipo) {
  const QString t = QString::fromLatin1(tabella);
  int n = 0;
  QString riga;
  // The bracket count for this value must be known before pricing, since CalcolaScaglioni takes it
  // as an argument.
  ContaScaglioni(ctx.tabelle->geo, t, &n, &riga, valore);
  // The two arguments are key prefixes ending in a dot: table "R90" with column "01" gives
  // "1.R90.01." and "1.R90.".
  return CalcolaScaglioni(ctx.tabelle->geo, QStringLiteral("1.") + t + QLatin1Char('.') + QLatin1String(colonna) + QLatin1Char('.'),
                          QStringLiteral("1.") + t + QLatin1Char('.'), valore, n, tipo, &d.Calcoli);
}

void CoppiaVacazioniVQT(DatiCalcoloVQT& d, const QString& intestazione, const QString& articolo, double u1, double t1,
                        double u2, double t2) {
  // Nothing is written, not even the heading, when the pair comes to 0, so a section can call this
  // without checking its fields first.
  if (u1 * t1 + u2 * t2 <= 0) return;
  d.Calcoli += kAcapo + intestazione + kAcapo + articolo + kAcapo;
  // Each line needs both units and rate: 2 units at 50 and 3 at 0 print only the professional's
  // line and add 100.
  if (u1 > 0 && t1 > 0)
    d.Calcoli += QStringLiteral("Vacazione per professionista: ") + Q(u1) + QStringLiteral(" x € ") + M(t1) + QStringLiteral(" = € ") +
                 M(u1 * t1) + kAcapo;
  if (u2 > 0 && t2 > 0)
    d.Calcoli += QStringLiteral("Vacazione per aiuto di concetto: ") + Q(u2) + QStringLiteral(" x € ") + M(t2) + QStringLiteral(" = € ") +
                 M(u2 * t2) + kAcapo;
  // Goes to TotaleVacazioni so that the fee stays out of the base of the percentage reimbursement;
  // it reaches Totale only if the section closes with vacazioni true or adds it itself.
  d.TotaleVacazioni += u1 * t1 + u2 * t2;
}

}  // namespace tariffs::vqt
