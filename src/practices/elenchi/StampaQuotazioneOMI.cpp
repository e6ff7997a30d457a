/*
 * Prints the OMI quotations of one zone and semester as a portrait table of type, state, minimum
 * and maximum. EseguiStampaQuotazioneOMI posts the practice's pending edits and takes
 * municipality, semester and zone from it; LeggiQuotazioniOMI gathers the rows from the local
 * copy, and StampaQuotazioniOMIPdf passes the header, body and footer of one Quotazioni object to
 * StampaA4Pdf. The header leaves the data columns in force for the body, while the footer replaces
 * them.
 */
#include "practices/elenchi/StampaQuotazioneOMI.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/SceltePerizia.h"
#include "practices/economia/ZoneOMI.h"
#include "practices/elenchi/PaginaStampa.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Numeri.h"

#include <QDir>

namespace practices {

namespace {

using report::Allineamento;

constexpr double kSinistra = 30;  // mm from the page's left edge
// Widths in mm of the state column and of each of the two amount columns; the type column takes
// what is left.
constexpr double kStato = 30, kValore = 17;

// Keeps a reference to the data, which must stay alive while the pages are printed.
class Quotazioni {
 public:
  explicit Quotazioni(const DatiQuotazioniOMI& d) : d_(d) {}

  void nuovaPagina(report::Report& p) {
    const double centro = p.margineSinistro() + p.larghezzaStampabile() / 2;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), 20);
    p.setGrassetto(true);
    p.stampaCentro(QStringLiteral("COMUNE DI ") + d_.comune.toUpper(), centro);
    p.nuovaRiga();
    p.setFont(QStringLiteral("Arial"), 18);
    p.setGrassetto(true);
    // The zone's description can be long, so it goes in a centred memo across the printable width
    // instead of a single centred line. With no description the line is skipped.
    if (!d_.descrizioneZona.isEmpty()) {
      report::Memo zona;
      zona.setTesto(QStringLiteral("ZONA ") + d_.descrizioneZona);
      zona.allineamento = Allineamento::Centro;
      zona.inizio = p.margineSinistro();
      zona.fine = p.margineSinistro() + p.larghezzaStampabile();
      p.stampaMemo(zona);
    }
    // Relies on the form "2017.02": the first four characters give 2017 and the one at index 6
    // gives 2, printed as "2° SEMESTRE 2017".
    const QString anno = d_.semestre.left(4), meta = d_.semestre.mid(6, 1);
    p.stampaCentro(QStringLiteral("QUOTAZIONI OMI - ") + meta + QStringLiteral("° SEMESTRE ") + anno, centro);
    p.nuovaRiga(2);
    p.setFont(QStringLiteral("Arial"), 10);
    p.setGrassetto(false);
    colonne(p, true);
    for (const char* t : {"TIPOLOGIA", "STATO", "MIN", "MAX"}) p.stampaColonna(QLatin1String(t));
    p.nuovaRiga();
    // Switches from the shaded, centred title cells to the plain ones, ready for the first row of
    // the body.
    colonne(p, false);
  }

  void corpo(report::Report& p) {
    // Without the published copy the page says which file it looked for: the whole
    // path, wrapped over as many lines as it takes, since its end names the semester.
    if (!d_.fonte && !d_.semestre.isEmpty()) {
      report::Memo mancante;
      mancante.setTesto(QStringLiteral("Quotazioni non disponibili: manca il file ") +
                        QDir::toNativeSeparators(CartellaLocaleOMI(d_.semestre) + QLatin1Char('/') + db::Session::nomeFileArchivio()));
      mancante.inizio = kSinistra;
      // Ends where the table ends, since the table too is 30 mm narrower than the printable width.
      mancante.fine = kSinistra + p.larghezzaStampabile() - 30;
      if (!p.stampaMemo(mancante)) p.nuovaRiga();
      // Sets the data cells again after the memo, before any row is printed.
      colonne(p, false);
    }
    for (const QuotazioneOMI& r : d_.righe) {
      // A new page is begun while there is still room for a couple of rows. The data columns are
      // set again afterwards because pie() clears them.
      if (p.righeRimaste() < 3) {
        p.nuovaPagina();
        colonne(p, false);
      }
      // The type is a number held as text, from 1 to 19, and the list starts at 0: "1" takes the
      // first name. Text that is not a number converts to 0 and leaves the cell blank.
      // TipologieOMI() must hold at least 19 names, as at() does not accept an index past the end.
      const int n = r.tipologia.toInt();
      p.stampaColonna(n >= 1 && n <= 19 ? TipologieOMI().at(n - 1).toUpper() : QString());
      p.stampaColonna(r.stato);
      p.stampaColonna(shared::FormattaNumero(0, false, r.minimo));
      p.stampaColonna(shared::FormattaNumero(0, false, r.massimo));
      p.nuovaRiga();
    }
  }

  void pie(report::Report& p) {
    // The font in use is saved here and put back at the end, so the footer's 9 points do not carry
    // over into what is printed next. The columns are not restored.
    const report::Carattere prima = p.carattere();
    p.setFont(QStringLiteral("Arial"), 9);
    p.setGrassetto(false);
    p.vaiAPiePagina();
    const double w = p.larghezzaStampabile();
    p.cancellaColonne();
    p.aggiungiColonna(p.margineSinistro(), Allineamento::Sinistra, w * 2 / 3, -1, report::BordoSuperiore);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, w / 3, -1, report::BordoSuperiore);
    p.stampaColonna(QStringLiteral("«Agenzia delle Entrate - Osservatorio del Mercato Immobiliare»"));
    // The page numbers are written as the report's macros, as the number of pages is not known
    // while the pages are being composed.
    p.stampaColonna(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
    p.setCarattere(prima);
  }

 private:
  // Boxed cells from 30 mm, the table 30 mm narrower than the printable width.
  static void colonne(report::Report& p, bool titoli) {
    // With 190 mm printable this is 190 - 30 - 30 - 34 = 96 mm, and the whole table is 160 mm
    // wide.
    const double tipologia = p.larghezzaStampabile() - 30 - kStato - 2 * kValore;
    const Allineamento s = titoli ? Allineamento::Centro : Allineamento::Sinistra;
    const Allineamento d = titoli ? Allineamento::Centro : Allineamento::Destra;
    const int ombra = titoli ? 10 : 0;
    p.cancellaColonne();
    p.aggiungiColonna(kSinistra, s, tipologia, -1, report::TuttiIBordi, ombra);
    p.aggiungiColonna(report::Colonna::Segue, s, kStato, -1, report::TuttiIBordi, ombra);
    p.aggiungiColonna(report::Colonna::Segue, d, kValore, -1, report::TuttiIBordi, ombra);
    p.aggiungiColonna(report::Colonna::Segue, d, kValore, -1, report::TuttiIBordi, ombra);
  }

  const DatiQuotazioniOMI& d_;
};

}  // namespace

// There is no error result: what cannot be found stays empty. Without a semester only the
// municipality is filled, and the body then prints neither rows nor the missing file notice.
DatiQuotazioniOMI LeggiQuotazioniOMI(const QString& comune, const QString& semestre, const QString& zona) {
  DatiQuotazioniOMI d;
  d.comune = comune;
  d.semestre = semestre;
  if (semestre.isEmpty()) return d;
  // The result tells a semester with no local copy from a zone with no rows; the body prints its
  // notice only in the first case.
  d.fonte = QuotazioniLocaliOMI(semestre, zona, &d.righe);
  if (db::Session* s = SessioneEsistenteOMI(CartellaLocaleOMI(semestre)); s && s->tableExists(QStringLiteral("OMIZONE")))
    d.descrizioneZona = db::scalar(*s, QStringLiteral("SELECT DESCRIZIONE FROM OMIZONE WHERE CODICE = ?"), {zona}).toString();
  return d;
}

bool StampaQuotazioniOMIPdf(const DatiQuotazioniOMI& d, const QString& file, QString* errore) {
  Quotazioni q(d);
  // The lambdas refer to the local q, so they must not be kept after this call.
  return StampaA4Pdf(QPageLayout::Portrait, QStringLiteral("Quotazioni OMI"),
                     {[&q](report::Report& x) { q.nuovaPagina(x); }, [&q](report::Report& x) { q.corpo(x); },
                      [&q](report::Report& x) { q.pie(x); }},
                     file, errore);
}

QString EseguiStampaQuotazioneOMI(QWidget* praticaForm) {
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  if (!f) return {};
  // The fields are read from the table just below, so an edit in progress is posted first and the
  // print agrees with the archive.
  if (f->TablePRATICHE.isActive() && f->TablePRATICHE.state() != db::DataSetState::Browse) f->TablePRATICHE.post();
  auto campo = [f](const char* n) { return f->TablePRATICHE.value(QLatin1String(n)).toString(); };
  const DatiQuotazioniOMI d = LeggiQuotazioniOMI(campo("COMUNEIMMOBILE"), campo("SEMESTRESTIMA"), campo("FASCIAZONASTIMA"));
  // Runs even when no quotation was found: the page then carries the headings and, if the local
  // copy is missing, the file's path.
  return ScriviEApriPdf(
      QStringLiteral("Quotazioni OMI"), [&d](const QString& file, QString* e) { return StampaQuotazioniOMIPdf(d, file, e); },
      QStringLiteral("Non è stato possibile scrivere le quotazioni OMI"));
}

}  // namespace practices
