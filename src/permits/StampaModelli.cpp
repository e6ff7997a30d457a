/*
 * Runs the print of a building-permit form from the menu action to the finished PDF in the
 * documents folder. The action fixes the kind of form, the municipality and province fix the
 * template folder and region, and these together select a filler and an annex by name. Esecuzione
 * then lets the routines write one shared field table and saves each part in a temporary folder;
 * consegna joins the parts or copies them singly. Questions and availability checks come before
 * the first page is written, and a part that fails keeps the whole print from being delivered.
 */
#include "permits/StampaModelli.h"

#include "permits/AllegatoGenerico.h"
#include "permits/AllegatoPDC.h"
#include "permits/AllegatoSCIAAlternativa.h"
#include "permits/AllegatoSoggetti.h"
#include "permits/Asseverazione.h"
#include "permits/AsseverazioneGenerica.h"
#include "permits/CompilaMUE.h"
#include "permits/DatiSoggetto.h"
#include "permits/ModelloAgibilita.h"
#include "permits/ModelloCIL.h"
#include "permits/ModelloFineLavori.h"
#include "permits/ModelloGenerale.h"
#include "permits/ModelloPDC.h"
#include "permits/ModelloSCIA.h"
#include "permits/ModelloSCIAAlternativa.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/file/FileSicuro.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QWidget>
#include <climits>
#include <optional>

namespace permits {

namespace {

// The folder and file name lead to the template, as in SCIA, then the region's folder, then
// Modello.pdf; the title names the saved document and is also passed to the annex.
struct Azione {
  QString cartella;  // the kind folder
  QString file;      // "Modello" or "Asseverazione"
  QString titolo;    // the document's description
};

// An action missing from this table is ignored by StampaModelloEdilizio. A new one needs an entry
// here and a branch in CompilatoreModello, and in AllegatoModello if it has an annex.
const QHash<QString, Azione>& azioni() {
  static const QString scia = QStringLiteral("Segnalazione certificata di inizio attività");
  static const QString relazione = QStringLiteral("Relazione tecnica di asseverazione");
  static const QString m = QStringLiteral("Modello"), a = QStringLiteral("Asseverazione");
  static const QHash<QString, Azione> t = {
      {QStringLiteral("ActionSTAMPA_SCIA"), {QStringLiteral("SCIA"), m, scia}},
      {QStringLiteral("ActionSTAMPA_ASSEVERAZIONE_SCIA"), {QStringLiteral("SCIA"), a, relazione}},
      {QStringLiteral("ActionSTAMPA_PDC"), {QStringLiteral("PDC"), m, QStringLiteral("Richiesta di permesso di costruire")}},
      {QStringLiteral("ActionSTAMPA_ASSEVERAZIONE_PDC"), {QStringLiteral("PDC"), a, relazione}},
      {QStringLiteral("ActionSTAMPA_CIL"), {QStringLiteral("CIL"), m, QStringLiteral("Comunicazione di inizio lavori")}},
      {QStringLiteral("ActionSTAMPA_CILA"), {QStringLiteral("CILA"), m, QStringLiteral("Comunicazione di inizio lavori asseverata")}},
      {QStringLiteral("ActionSTAMPA_ASSEVERAZIONE_CILA"), {QStringLiteral("CILA"), a, relazione}},
      {QStringLiteral("ActionSTAMPA_SCIANOPDC"),
       {QStringLiteral("SCIANOPDC"), m, QStringLiteral("Segnalazione certificata di inizio attività alternativa al PDC")}},
      {QStringLiteral("ActionSTAMPA_ASSEVERAZIONE_SCIANOPDC"), {QStringLiteral("SCIANOPDC"), a, relazione}},
      {QStringLiteral("ActionSTAMPA_AGI"), {QStringLiteral("AGI"), m, QStringLiteral("Segnalazione certificata per l'agibilità")}},
      {QStringLiteral("ActionSTAMPA_ASSEVERAZIONE_AGI"), {QStringLiteral("AGI"), a, relazione}},
      {QStringLiteral("ActionSTAMPA_FL"), {QStringLiteral("FL"), m, QStringLiteral("Comunicazione fine lavori")}},
  };
  return t;
}

QString radiceModelli() { return QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE")); }

// Every word capitalised, after a blank, an apostrophe or a hyphen.
QString capitalizza(const QString& s) {
  // Everything is lowered first, so "REGGIO NELL'EMILIA" comes out as "Reggio Nell'Emilia". The
  // flag starts true for the first word and is worked out again after each character.
  QString r = s.toLower();
  bool inizio = true;
  for (QChar& c : r) {
    if (inizio && c.isLetter()) c = c.toUpper();
    inizio = c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-');
  }
  return r;
}

struct Provincia {
  QString regione, descrizione;
};
// A database error and an unknown code give the same empty result, which ScegliModello reports as
// a province not found.
std::optional<Provincia> provincia(const QString& sigla) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || sigla.trimmed().isEmpty()) return std::nullopt;
  db::Query q(&m->SessionSYSTEM);
  q.setSql(QStringLiteral("SELECT SIGLAREGIONE, DESCRIZIONE FROM PROVINCE WHERE SIGLA = ?"));
  q.addBind(sigla.trimmed().toUpper());
  if (!q.open() || q.eof()) return std::nullopt;
  return Provincia{q.value(0).toString(), q.value(1).toString()};
}

// The wait cursor lasts as long as the object, so each early return of the print restores it.
// Override cursors are stacked in Qt, and a copy would restore one too many; hence no copying.
class Clessidra {
 public:
  Clessidra() {
    // An override cursor needs a QGuiApplication; under a plain core application the object does
    // nothing, and attiva_ keeps the destructor from restoring what was never set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      attiva_ = true;
    }
  }
  ~Clessidra() {
    if (attiva_) QGuiApplication::restoreOverrideCursor();
  }
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;

 private:
  bool attiva_ = false;
};

// The parameters stand in the order handy for the tables below, with the counts second; the
// structure takes them after kind and region, so the initialiser reorders them.
ChiamataRoutine chiamata(const char* routine, std::array<int, 4> conteggi = {}, const QString& tipo = {},
                         const QString& regione = {}, bool friuli = false) {
  return {QLatin1String(routine), tipo, regione, conteggi, friuli};
}

bool in(const QString& r, std::initializer_list<const char*> codici) {
  for (const char* c : codici)
    if (r == QLatin1String(c)) return true;
  return false;
}

}  // namespace

SceltaModello ScegliModello(const QString& cartellaTipo, const QString& comune, const QString& siglaProvincia,
                            bool forzaModello, const QString& modelloForzato) {
  SceltaModello s;
  s.nomeProvincia = siglaProvincia;
  const QDir base(cartellaTipo);
  // Clearing the region sends the dispatch to its general branches, so the national template is
  // not filled by a routine meant for one region. What was found before the failure, such as the
  // municipality code, stays in the result.
  const auto nazionale = [&](SceltaModello::Esito e) {
    s.esito = e;
    s.cartella = base.filePath(QStringLiteral("ITA"));
    s.famiglia = QStringLiteral("ITA");
    s.regione.clear();
    return s;
  };
  if (comune.trimmed().isEmpty() || siglaProvincia.trimmed().isEmpty()) return nazionale(SceltaModello::Esito::SenzaComune);
  // The municipality is checked against the province, so the name alone is not enough. A forced
  // model is looked at only after this lookup and the next have succeeded.
  const auto c = ComuneValidoOggi(comune, siglaProvincia);
  if (!c) return nazionale(SceltaModello::Esito::ComuneNonTrovato);
  s.codiceComune = c->codice;
  const auto p = provincia(siglaProvincia);
  if (!p) return nazionale(SceltaModello::Esito::ProvinciaNonTrovata);
  s.regione = p->regione;
  s.nomeProvincia = capitalizza(p->descrizione);
  // A forced model counts only when it names a family whose folder is right under the kind's.
  const QString forzato = modelloForzato.trimmed();
  // Region and family are both replaced, so the filler, the annex, the title column and the way of
  // delivery all follow the forced model and not the practice's own region.
  if (forzaModello && IndiceFamiglia(forzato) >= 0 && QFileInfo(base.filePath(forzato)).isDir()) {
    s.regione = forzato;
    s.famiglia = forzato;
    s.cartella = base.filePath(forzato);
    return s;
  }
  const QString sigla = siglaProvincia.trimmed().toUpper();
  if (IndiceFamiglia(s.regione) >= 0) {
    // The most specific folder comes first. For region LOM and province MI the tries are LOM/MI
    // with the municipality code, then LOM/MI, then LOM; the first that exists is taken.
    const QStringList relative{s.regione + QLatin1Char('/') + sigla + QLatin1Char('/') + s.codiceComune,
                               s.regione + QLatin1Char('/') + sigla, s.regione};
    for (const QString& rel : relative) {
      if (QFileInfo(base.filePath(rel)).isDir()) {
        s.cartella = base.filePath(rel);
        s.famiglia = s.regione;  // a province's or municipality's template is filled as its region's
        return s;
      }
    }
  }
  // The region is left as found although the family is the national one. The dispatch still sees
  // it, and MessaggioModelloMancante needs the difference to name the missing regional folder.
  s.cartella = base.filePath(QStringLiteral("ITA"));
  s.famiglia = QStringLiteral("ITA");
  return s;
}

QString MessaggioModelloMancante(const SceltaModello& scelta, const QString& modello) {
  // The region has a family of its own but no folder: the national model was the fallback.
  const bool ripiego = scelta.famiglia == QLatin1String("ITA") && IndiceFamiglia(scelta.regione) >= 0 &&
                       scelta.regione != QLatin1String("ITA");
  if (!ripiego) return QStringLiteral("Impossibile trovare il file ") + QDir::toNativeSeparators(modello);
  // The chosen folder is the national one, so its parent is the kind's folder: from SCIA/ITA the
  // path goes up to SCIA and down to SCIA/LOM for region LOM.
  const QString regionale = QDir(QFileInfo(scelta.cartella).path()).filePath(scelta.regione);
  return QStringLiteral("Impossibile trovare il modello: manca la cartella della regione ") +
         QDir::toNativeSeparators(regionale) + QStringLiteral(" e manca anche il modello nazionale ") +
         QDir::toNativeSeparators(modello);
}

// Gives the routine that fills the model or report for an action and region code. An empty region,
// as after a national fallback, matches neither special case and takes the general branch. An
// unknown action gives a call with an empty routine name.
ChiamataRoutine CompilatoreModello(const QString& azione, const QString& r) {
  const bool emr = r == QLatin1String("EMR"), fvg = r == QLatin1String("FVG");
  // Only the part after the prefix is compared: "ActionSTAMPA_ASSEVERAZIONE_SCIA" becomes
  // "ASSEVERAZIONE_SCIA". The comparisons are exact, so the shorter "SCIA" does not catch it.
  const QString a = azione.mid(int(qstrlen("ActionSTAMPA_")));
  // The four counts follow ContestoModello's order: applicants, professionals section, applicants
  // with full data, executing companies. They are wishes at this point; Esecuzione lowers them to
  // what the template holds.
  if (a == QLatin1String("SCIA"))
    return emr ? chiamata("CompilaModelloGenerale", {4, 4, 4, 1}, QStringLiteral("SCIA"))
               : chiamata("CompilaModelloSCIA", fvg ? std::array<int, 4>{1, 1, 1, 1} : std::array<int, 4>{1, 0, 1, 0}, {}, r);
  if (a == QLatin1String("ASSEVERAZIONE_SCIA"))
    return emr ? chiamata("CompilaAsseverazione", {}, QStringLiteral("SCIA")) : chiamata("CompilaAsseverazioneGenerica");
  if (a == QLatin1String("PDC"))
    return emr ? chiamata("CompilaModelloGenerale", {4, 4, 4, 1}, QStringLiteral("PDC"))
               : chiamata("CompilaModelloPDC", fvg ? std::array<int, 4>{1, 1, 1, 0} : std::array<int, 4>{1, 0, 1, 0}, {}, r);
  if (a == QLatin1String("ASSEVERAZIONE_PDC"))
    return fvg ? chiamata("CompilaAsseverazioneGenerica") : chiamata("CompilaAsseverazione", {}, QStringLiteral("PDC"));
  // Friuli-Venezia Giulia leaves the CIL filler for the general one here. It asks for {2, 4, 1,
  // 2}, and the slots in PostiModelli bring that down to {1, 4, 1, 1}.
  if (a == QLatin1String("CIL"))
    return emr   ? chiamata("CompilaModelloCIL", {6, 4, 6, 1})
           : fvg ? chiamata("CompilaModelloGenerale", {2, 4, 1, 2})
                 : chiamata("CompilaModelloCIL", {1, 0, 1, 1});
  if (a == QLatin1String("CILA"))
    return emr   ? chiamata("CompilaModelloGenerale", {4, 4, 4, 1}, QStringLiteral("CILA"), r)
           : fvg ? chiamata("CompilaModelloGenerale", {2, 1, 1, 1}, {}, r)
                 : chiamata("CompilaModelloGenerale", {1, 0, 1, 0}, {}, r);
  if (a == QLatin1String("ASSEVERAZIONE_CILA"))
    return emr ? chiamata("CompilaAsseverazione", {}, QStringLiteral("CILA")) : chiamata("CompilaAsseverazioneGenerica");
  // Abruzzo and Tuscany fill this form with the SCIA routine. The report branch below singles out
  // the same two regions, so a change to one list should be checked against the other.
  if (a == QLatin1String("SCIANOPDC"))
    return in(r, {"ABR", "TOS"}) ? chiamata("CompilaModelloSCIA", {1, 0, 1, 0}, {}, r)
                                 : chiamata("CompilaModelloSCIAAlternativaPDC", {}, {}, {}, fvg);
  if (a == QLatin1String("ASSEVERAZIONE_SCIANOPDC"))
    return fvg || in(r, {"ABR", "TOS"}) ? chiamata("CompilaAsseverazioneGenerica")
                                        : chiamata("CompilaAsseverazioneSCIAAlternativaPDC");
  if (a == QLatin1String("AGI")) return chiamata("CompilaModelloAgibilita");
  if (a == QLatin1String("ASSEVERAZIONE_AGI")) return chiamata("CompilaAsseverazioneAgibilita");
  if (a == QLatin1String("FL")) return chiamata("CompilaModelloFineLavori");
  return {};
}

// Chooses the annex by region `r`, but the SCIA also looks at the family `m`, since a region
// without a folder of its own is printed on the national template.
ChiamataRoutine AllegatoModello(const QString& azione, const QString& r, const QString& m) {
  const QString a = azione.mid(int(qstrlen("ActionSTAMPA_")));
  // G, S and P stand for three annex routines. Their numbers are the per-page counts in the first
  // two places; the other two stay 0, which abbassa leaves alone.
  const auto G = [&](int n, const QString& tipo = {}) { return chiamata("StampaAllegatoSoggettiGenerico", {n, 0, 0, 0}, tipo); };
  const auto S = [](int x, int y, const QString& regione = {}) {
    return chiamata("StampaAllegatoSoggetti", {x, y, 0, 0}, {}, regione);
  };
  const auto P = [](int x, int y, const QString& regione = {}) {
    return chiamata("StampaAllegatoSoggettiPDC", {x, y, 0, 0}, {}, regione);
  };
  if (a == QLatin1String("SCIA")) {
    if (r == QLatin1String("EMR")) return G(3);
    if (r == QLatin1String("FVG")) return S(1, 1, r);
    // The order of the tests decides. Region LOM on the national template has family ITA and stops
    // here without a kind text; only with a family of its own does it reach the next line and pass
    // "SCIA".
    if (in(m, {"ITA", "LAZ", "MAR", "CAM", "PUG"})) return G(1);
    if (r == QLatin1String("LOM")) return G(1, QStringLiteral("SCIA"));
    if (r == QLatin1String("ABR")) return S(1, 1);
    if (r == QLatin1String("UMB")) return G(1);
    return S(3, 3);
  }
  // Only the region is tested here, so a region that fell back to the national template still gets
  // its own annex. The last line serves the remaining regions and the empty code.
  if (a == QLatin1String("PDC")) {
    if (in(r, {"EMR", "PUG"})) return G(3);
    if (in(r, {"FVG", "LOM"})) return S(1, 1, r);
    if (in(r, {"CAM", "CAL", "SIC"})) return P(1, 3);
    if (r == QLatin1String("TOS")) return S(3, 3);
    if (r == QLatin1String("UMB")) return G(1);
    if (in(r, {"LAZ", "MAR", "VEN"})) return P(3, 1, r);
    return P(1, 1);
  }
  if (a == QLatin1String("CIL")) {
    if (in(r, {"FVG", "EMR", "PUG"})) return G(1);
    if (r == QLatin1String("ABR")) return S(1, 1);
    if (r == QLatin1String("TOS")) return S(3, 3, r);
    return chiamata("StampaAllegatoSoggettiCIL", {1, 0, 0, 0});
  }
  if (a == QLatin1String("CILA")) {
    if (r == QLatin1String("EMR")) return G(3);
    if (r == QLatin1String("LOM")) return G(1, QStringLiteral("CILA"));
    if (r == QLatin1String("TOS")) return S(3, 3, r);
    return G(1);
  }
  if (a == QLatin1String("SCIANOPDC")) {
    if (in(r, {"VEN", "CAL"})) return chiamata("StampaAllegatoSoggettiSCIAAlternativa", {1, 0, 0, 0});
    if (r == QLatin1String("LOM")) return G(1, QStringLiteral("SCIANOPDC"));
    if (r == QLatin1String("ABR")) return S(1, 1);
    if (r == QLatin1String("TOS")) return S(3, 3, r);
    return G(1);
  }
  // The count for the agibilità annex is 1 for Friuli-Venezia Giulia, 3 for Tuscany and 2
  // elsewhere, the empty region included; Emilia-Romagna has already left with the generic annex.
  if (a == QLatin1String("AGI")) {
    if (r == QLatin1String("EMR")) return G(3);
    return chiamata("StampaAllegatoSoggettiAgibilita", {r == QLatin1String("FVG") ? 1 : r == QLatin1String("TOS") ? 3 : 2, 0, 0, 0});
  }
  if (a == QLatin1String("FL")) {
    if (r == QLatin1String("EMR")) return G(3);
    if (r == QLatin1String("LOM")) return G(1, QStringLiteral("CFL"));
    return chiamata("StampaAllegatoSoggettiFineLavori", {r == QLatin1String("FVG") ? 1 : 2, 0, 0, 0});
  }
  return {};  // the technical reports have no annex
}

// The table lives in a function-local static, so it exists from the first call whatever the order
// in which other statics are built. It starts empty and stays so until RegistraRoutineModelli
// runs.
QHash<QString, RoutineModello>& RoutineModelli() {
  static QHash<QString, RoutineModello> t;
  return t;
}

void RegistraRoutineModelli() {
  auto& t = RoutineModelli();
  t.clear();
  // Each name first gets an empty entry, which routineDisponibili reads as not available.
  // QHash::insert replaces the value of an existing key, so the inserts below must come after this
  // loop.
  for (const char* nome : {"CompilaModelloPDC", "CompilaModelloGenerale", "CompilaModelloCIL", "CompilaAsseverazione",
                           "CompilaAsseverazioneGenerica", "CompilaModelloSCIAAlternativaPDC",
                           "CompilaAsseverazioneSCIAAlternativaPDC", "CompilaModelloAgibilita",
                           "CompilaAsseverazioneAgibilita", "CompilaModelloFineLavori", "StampaAllegatoSoggetti",
                           "StampaAllegatoSoggettiSCIAAlternativa", "StampaAllegatoSoggettiCIL",
                           "StampaAllegatoSoggettiGenerico", "StampaAllegatoSoggettiPDC", "StampaAllegatoSoggettiAgibilita",
                           "StampaAllegatoSoggettiFineLavori"})
    t.insert(QLatin1String(nome), {});
  t.insert(QStringLiteral("CompilaModelloSCIA"), CompilaModelloSCIA);
  t.insert(QStringLiteral("CompilaModelloPDC"), CompilaModelloPDC);
  t.insert(QStringLiteral("StampaAllegatoSoggetti"), StampaAllegatoSoggetti);
  t.insert(QStringLiteral("CompilaAsseverazione"), CompilaAsseverazione);
  t.insert(QStringLiteral("StampaAllegatoSoggettiSCIAAlternativa"), StampaAllegatoSoggettiSCIAAlternativa);
  t.insert(QStringLiteral("CompilaModelloCIL"), CompilaModelloCIL);
  t.insert(QStringLiteral("StampaAllegatoSoggettiCIL"), StampaAllegatoSoggettiCIL);
  t.insert(QStringLiteral("CompilaModelloGenerale"), CompilaModelloGenerale);
  t.insert(QStringLiteral("CompilaAsseverazioneGenerica"), CompilaAsseverazioneGenerica);
  t.insert(QStringLiteral("CompilaAsseverazioneSCIAAlternativaPDC"), CompilaAsseverazioneSCIAAlternativaPDC);
  t.insert(QStringLiteral("CompilaModelloSCIAAlternativaPDC"), CompilaModelloSCIAAlternativaPDC);
  t.insert(QStringLiteral("CompilaModelloFineLavori"), CompilaModelloFineLavori);
  t.insert(QStringLiteral("StampaAllegatoSoggettiFineLavori"), StampaAllegatoSoggettiFineLavori);
  t.insert(QStringLiteral("StampaAllegatoSoggettiGenerico"), StampaAllegatoSoggettiGenerico);
  t.insert(QStringLiteral("StampaAllegatoSoggettiPDC"), StampaAllegatoSoggettiPDC);
  t.insert(QStringLiteral("CompilaModelloAgibilita"), CompilaModelloAgibilita);
  t.insert(QStringLiteral("CompilaAsseverazioneAgibilita"), CompilaAsseverazioneAgibilita);
  t.insert(QStringLiteral("StampaAllegatoSoggettiAgibilita"), StampaAllegatoSoggettiAgibilita);
}

// The functions receive the family index, not the region code. INT_MAX leaves a count as it is: a
// request for 3 under family PUG in the generic annex becomes 1, while under EMR it stays 3.
QHash<QString, PostiRoutine>& PostiModelli() {
  static QHash<QString, PostiRoutine> t = {
      {QStringLiteral("CompilaModelloPDC"), [](int f) { return std::array<int, 4>{f == FVG ? 2 : 1, INT_MAX, 1, INT_MAX}; }},
      {QStringLiteral("StampaAllegatoSoggetti"), PostiAllegatoSoggetti},
      // Calabria's permit annex has the fields of one applicant.
      {QStringLiteral("StampaAllegatoSoggettiPDC"),
       [](int f) { return std::array<int, 4>{INT_MAX, f == CAL ? 1 : INT_MAX, INT_MAX, INT_MAX}; }},
      // The regional annex's applicant has titles per slot in Emilia-Romagna and Tuscany only.
      {QStringLiteral("StampaAllegatoSoggettiGenerico"),
       [](int f) { return std::array<int, 4>{f == EMR || f == TOS ? 3 : 1, INT_MAX, INT_MAX, INT_MAX}; }},
      // Friuli's general model has one applicant's and one executing company's fields.
      {QStringLiteral("CompilaModelloGenerale"),
       [](int f) { return f == FVG ? std::array<int, 4>{1, INT_MAX, 1, 1} : std::array<int, 4>{INT_MAX, INT_MAX, INT_MAX, INT_MAX}; }},
  };
  return t;
}

namespace {

// How many slots for applicants, professionals, applicants with full data and
// companies the template of a family really has; a count is never raised.
std::array<int, 4> posti(const QString& routine, int famiglia) {
  // The SCIA is answered before the table is consulted, so an entry under that name in
  // PostiModelli would have no effect.
  if (routine == QLatin1String("CompilaModelloSCIA")) return {1, INT_MAX, 1, famiglia == FVG ? 1 : INT_MAX};
  if (const PostiRoutine p = PostiModelli().value(routine)) return p(famiglia);
  return {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
}

// A count of 0 means the section is not asked for and is left at 0. Others are cut to the limit
// but keep at least one slot: {2, 4, 1, 2} against {1, INT_MAX, 1, 1} gives {1, 4, 1, 1}.
void abbassa(std::array<int, 4>& conteggi, const std::array<int, 4>& massimi) {
  for (std::size_t i = 0; i < 4; ++i)
    if (conteggi[i] > 0) conteggi[i] = std::min(conteggi[i], std::max(massimi[i], 1));
}

// With no stored picture QImage::fromData returns a null image; the position and size are read all
// the same.
LogoPratica logo(const db::Table& p) {
  LogoPratica l;
  l.immagine = QImage::fromData(p.value(QStringLiteral("LOGOCOMUNE")).toByteArray());
  l.personale = p.value(QStringLiteral("LOGOPERSONALE")).toBool();
  l.sinistra = p.value(QStringLiteral("LOGOPOSLEFT")).toDouble();
  l.dallAlto = p.value(QStringLiteral("LOGOPOSTOP")).toDouble();
  l.larghezza = p.value(QStringLiteral("LOGOWIDTH")).toDouble();
  l.altezza = p.value(QStringLiteral("LOGOHEIGHT")).toDouble();
  return l;
}

bool chiediNazionale(const QString& domanda) {
  return shared::ChiediConferma(domanda + QStringLiteral(" Si desidera stampare il modello nazionale?"));
}

}  // namespace

namespace {

// The template of the practice, by the office's municipality or else the property's; a
// fallback to the national one only when the user agrees. Nothing when the run stops.
std::optional<SceltaModello> sceltaConfermata(const db::Table& pratiche, const Azione& azione) {
  const auto t = [&pratiche](const char* f) { return pratiche.text(QLatin1String(f)).trimmed(); };
  // The office's place has precedence because the form goes to that office; the property's place
  // serves when the office field is blank after trimming.
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString provincia = !t("UFFICIOTECNICOPROVINCIA").isEmpty() ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE");
  const QString base = QDir(radiceModelli()).filePath(azione.cartella);
  // The base folder is the kind's own, so the same municipality can have a regional template for
  // one kind of form and fall back to the national one for another.
  const SceltaModello scelta = ScegliModello(base, comune, provincia, pratiche.value(QStringLiteral("FORZAMODELLO")).toBool(),
                                             t("MODELLOFORZATO"));
  switch (scelta.esito) {
    case SceltaModello::Esito::Trovato: break;
    case SceltaModello::Esito::SenzaComune:
      if (!shared::ChiediConferma(QStringLiteral("Non sono stati indicati comune e/o provincia dell'immobile. Si desidera "
                                                 "stampare il modello nazionale?")))
        return std::nullopt;
      break;
    case SceltaModello::Esito::ComuneNonTrovato:
      if (!chiediNazionale(QStringLiteral("Comune non trovato: (") + comune + QStringLiteral(")."))) return std::nullopt;
      break;
    case SceltaModello::Esito::ProvinciaNonTrovata:
      if (!chiediNazionale(QStringLiteral("Provincia non trovata: (") + provincia + QStringLiteral(")."))) return std::nullopt;
      break;
  }
  return scelta;
}

// Every routine the run needs is in the table; else the user is told which one is missing.
bool routineDisponibili(std::initializer_list<QString> nomi) {
  // An empty name stands for a step the run does not have, such as the annex of a technical
  // report, and is passed over. A name not in the table and an entry left empty are both refused.
  for (const QString& nome : nomi)
    if (!nome.isEmpty() && !RoutineModelli().value(nome)) {
      shared::MostraMessaggio(QStringLiteral("Modello non ancora disponibile: ") + nome);
      return false;
    }
  return true;
}

// One print run: the fillers write the field table, each part is filled into the working
// folder, and a failure stops everything that follows.
class Esecuzione {
 public:
  // Member order matters: famiglia_ is declared before colonna_, which is computed from it. The
  // context holds pointers to this object's own members, so an Esecuzione must stay where it was
  // built and not be copied or moved.
  Esecuzione(QWidget* form, const db::Table& pratiche, const Azione& azione, const SceltaModello& scelta,
             const QString& cartellaLavoro)
      : azione_(azione), scelta_(scelta), lavoro_(cartellaLavoro), famiglia_(IndiceFamiglia(scelta.famiglia)),
        colonna_(ColonnaFamiglia(famiglia_)), logo_(logo(pratiche)) {
    c_.pratiche = &pratiche;
    // findChild gives null when the form has no such table; CampoParticella and NumeroParticelle
    // accept that and answer with empty text and 0.
    c_.immobili = form->findChild<db::Table*>(QStringLiteral("TableIMMOBILI"));
    c_.praticheEdilizie = form->findChild<db::Table*>(QStringLiteral("TablePRATICHEEDILIZIE"));
    c_.campi = &campi_;
    c_.soggetti = &soggetti_;
    c_.nomeProvincia = scelta.nomeProvincia;
    c_.codiceModello = scelta.famiglia;
    c_.famiglia = famiglia_;
  }
  SoggettiPratica& soggetti() { return soggetti_; }
  const QStringList& parti() const { return parti_; }
  bool interrotta() const { return interrotta_; }

  // Fills a template from the field table into the working folder; the saved path.
  QString salva(const QString& file, const QString& documento) {
    // An annex may go on asking for pages after a failure; it gets an empty path each time and the
    // user sees the error only once.
    if (interrotta_) return {};
    EsitoModello esito;
    if (!CompilaModelloMUE(campi_, file, azione_.cartella, documento, colonna_, logo_, lavoro_, esito)) {
      shared::MessaggioErrore(esito.errore);
      interrotta_ = true;
      return {};
    }
    // What the parts could not write is told once, when the print is done.
    riepilogo_.mancanti << esito.mancanti;
    // Several parts can cut the same field, so each name is kept once, while the number of rows
    // without a title is added up over the parts.
    for (const QString& t : esito.troncati)
      if (!riepilogo_.troncati.contains(t)) riepilogo_.troncati << t;
    riepilogo_.senzaTitolo += esito.senzaTitolo;
    return esito.file;
  }
  void chiudi() const {
    if (const QString avviso = TestoCampiNonTrovati(riepilogo_); !avviso.isEmpty()) shared::MostraMessaggio(avviso);
  }
  // Prepares the shared context for one routine and calls it. Kind, region, counts and the Friuli
  // flag are overwritten on each call, so nothing from the previous routine carries over in them.
  void esegui(ChiamataRoutine ch) {
    abbassa(ch.conteggi, posti(ch.routine, famiglia_));
    c_.tipo = ch.tipo;
    c_.regione = ch.regione;
    c_.conteggi = ch.conteggi;
    c_.friuli = ch.friuli;
    // Calling an empty std::function throws, so the name must have passed routineDisponibili
    // before the run starts.
    RoutineModelli().value(ch.routine)(c_);
  }
  // The model or report, then its part.
  void parte(const ChiamataRoutine& ch, const QString& file, const QString& documento) {
    if (interrotta_) return;
    // The table is emptied so that the rows of the previous part cannot show up in this one. The
    // subjects' marks are kept, as they count for the whole run.
    campi_.svuota();
    esegui(ch);
    // The routine only writes the field table; the template is opened and filled afterwards. An
    // empty path means failure and adds no part.
    if (const QString f = salva(QDir(scelta_.cartella).filePath(file), documento); !f.isEmpty()) parti_ << f;
  }
  // The subjects annex appends its own pages.
  void allegato(const ChiamataRoutine& ch) {
    // An empty name means the form has no annex. The annex has to come after the model, because it
    // works from the marks the model left on the subjects.
    if (ch.routine.isEmpty() || interrotta_) return;
    c_.modelloAllegato = QDir(scelta_.cartella).filePath(QStringLiteral("Soggetti.pdf"));
    c_.titoloDocumento = azione_.titolo;
    c_.colonna = colonna_;
    // The annex appends to the same list as parte, so its pages follow the model's in the joined
    // file.
    c_.parti = &parti_;
    // The callback goes through salva, so annex pages share the error handling and the final
    // summary. It captures this object and must not be called after the run is gone.
    c_.salvaPagina = [this](const QString& file, const QString& documento) { return salva(file, documento); };
    esegui(ch);
  }

 private:
  Azione azione_;
  SceltaModello scelta_;
  QString lavoro_;
  int famiglia_;
  QString colonna_;
  LogoPratica logo_;
  Campi campi_;
  SoggettiPratica soggetti_;
  ContestoModello c_;
  QStringList parti_;
  EsitoModello riepilogo_;
  bool interrotta_ = false;
};

// Into the documents folder: a file appears there only once it is whole; joined into
// one file everywhere but in Friuli-Venezia Giulia.
void consegna(const QStringList& parti, bool unaPerParte, const QString& titolo, const QString& lavoro,
              const QString& documenti) {
  QString errore;
  QStringList uscite;
  // The joined file gets a subfolder of its own, so it cannot overwrite a part of the same name
  // while that part is still being read.
  if (!unaPerParte) {
    const QString cartellaUnione = QDir(lavoro).filePath(QStringLiteral("unione"));
    QString unito;
    if (!QDir().mkpath(cartellaUnione) || !UnisciModelliMUE(parti, titolo, cartellaUnione, unito, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile unire le parti del modello"), errore);
      return;
    }
    uscite << unito;
  } else {
    uscite = parti;
  }
  // The copying stops at the first failure; files already copied stay in the documents folder and
  // have been opened.
  for (const QString& f : uscite) {
    const QString destinazione = QDir(documenti).filePath(QFileInfo(f).fileName());
    if (!scrittura::CopiaFileSicuro(f, destinazione, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile salvare il modello nella cartella dei documenti"), errore);
      return;
    }
    // The copy in the documents folder is opened, not the working file, which disappears with the
    // temporary folder at the end of the run.
    shared::ApriFile(destinazione);
  }
}

// Names the subjects no part has placed: those still at 0 and those the annex set aside at -1.
// Legal representatives, roles 2 and 18, are left out because their rows are credited to the party
// or company they stand for.
void segnalaNonRiportati(const SoggettiPratica& soggetti) {
  QStringList assenti;
  for (const SoggettoPratica& s : soggetti.righe())
    if (s.stampato <= 0 && s.tipo != 2 && s.tipo != 18) assenti << s.nominativo();
  // One person can hold several roles and would be named once for each, so equal names are reduced
  // to one.
  assenti.removeDuplicates();
  if (!assenti.isEmpty())
    shared::MostraMessaggio(QStringLiteral("Soggetti non riportati nei modelli: ") + assenti.join(QStringLiteral(", ")));
}

}  // namespace

// Runs one print from start to finish. Each step that can end it returns early: first the
// questions and checks, then the working folder and the subjects, and last the parts. The user's
// documents folder is written to only by consegna.
void StampaModelloEdilizio(QWidget* form, const QString& nomeAzione) {
  if (!form || !azioni().contains(nomeAzione)) return;
  auto* pratiche = form->findChild<db::Table*>(QStringLiteral("TablePRATICHE"));
  if (!pratiche || !pratiche->isActive() || pratiche->isEmpty()) return;
  const Azione azione = azioni().value(nomeAzione);
  // An empty result means the user refused the national template, so the run ends without a
  // further message.
  const std::optional<SceltaModello> scelta = sceltaConfermata(*pratiche, azione);
  if (!scelta) return;
  const QString modello = QDir(scelta->cartella).filePath(azione.file + QStringLiteral(".pdf"));
  // A folder may exist without the file for this action, for instance a Modello.pdf but no
  // Asseverazione.pdf; choosing the folder checks only that it is a directory.
  if (!QFileInfo(modello).isFile()) {
    shared::MostraMessaggio(MessaggioModelloMancante(*scelta, modello));
    return;
  }

  // The filler and the annex must both be there before anything is written.
  const QString& r = scelta->regione;
  // The region, not the family, selects the filler. The annex gets both, because a regional code
  // can go together with the national template.
  const ChiamataRoutine compilatore = CompilatoreModello(nomeAzione, r);
  const ChiamataRoutine allegato = AllegatoModello(nomeAzione, r, scelta->famiglia);
  // In Emilia-Romagna the CILA also prints the technical report as a second part. Its routine
  // joins the check below, so a missing one is noticed before the first part is filled.
  const bool asseverazioneEmr = nomeAzione == QLatin1String("ActionSTAMPA_CILA") && r == QLatin1String("EMR");
  if (!routineDisponibili({compilatore.routine, allegato.routine,
                           asseverazioneEmr ? QStringLiteral("CompilaAsseverazione") : QString()}))
    return;

  // The service is a replaceable function and may be unset; then the folder is empty and the print
  // ends here, as it does when the check returns no folder.
  const auto& verifica = shared::ServiziAree::pratiche().verificaCartellaDocumenti;
  const QString documenti = verifica ? verifica(form) : QString();
  if (documenti.isEmpty()) return;

  Clessidra clessidra;
  QDir().mkpath(shared::TempPath);
  // QTemporaryDir deletes its folder when it goes out of scope, on every way out of the function.
  // The delivery therefore has to copy the files before this function returns.
  QTemporaryDir lavoro(QDir(shared::TempPath).filePath(QStringLiteral("modulistica-XXXXXX")));
  if (!lavoro.isValid()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare la cartella temporanea della modulistica"),
                            lavoro.errorString());
    return;
  }
  Esecuzione run(form, *pratiche, azione, *scelta, lavoro.path());
  QString errore;
  // The list is filled through the run's own object, to which the context already points, and must
  // be complete before the first routine reads it.
  if (!CreaSoggettiPratica(*pratiche, run.soggetti(), &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere i soggetti della pratica"), errore);
    return;
  }
  // The order is model, extra report, annex: it sets the order of the pages in the joined file and
  // lets the annex see which subjects the model has marked.
  run.parte(compilatore, azione.file + QStringLiteral(".pdf"), azione.titolo);
  if (asseverazioneEmr)
    run.parte(chiamata("CompilaAsseverazione", {}, QStringLiteral("CILA")), QStringLiteral("Asseverazione.pdf"),
              QStringLiteral("Relazione tecnica di asseverazione"));
  run.allegato(allegato);
  // An interrupted run delivers nothing, even if some parts were saved, so no incomplete form
  // reaches the documents folder.
  if (run.interrotta() || run.parti().isEmpty()) return;
  // The test is on the region, so a forced FVG model also yields separate files, while a national
  // fallback with its empty region is joined.
  consegna(run.parti(), r == QLatin1String("FVG"), azione.titolo, lavoro.path(), documenti);
  run.chiudi();
  // A technical report has no subject fields: nobody can be missing from it.
  if (azione.file != QLatin1String("Asseverazione")) segnalaNonRiportati(run.soggetti());
}

// Has to run before the first print: with the routine table unfilled routineDisponibili turns
// every form away, and the shared service has no print function to call.
void registraServizi() {
  RegistraRoutineModelli();
  shared::ServiziAree::pratiche().stampaModelloEdilizio = StampaModelloEdilizio;
}

}  // namespace permits
