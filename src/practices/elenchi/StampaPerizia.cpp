/*
 * Reads the properties of a practice that carry an OMI type and prints them as a landscape A4
 * valuation with a closing total. EseguiStampaPerizia posts the form's pending edits,
 * LeggiDatiPerizia fills a DatiPerizia from the archive and the semester's zone table, and
 * StampaPeriziaPdf passes the header, body and footer of one Perizia object to StampaA4Pdf. The
 * factor K and the residential unit value come from the cadastral services. The lines of
 * arithmetic are worked out again for display, while the amount beside a property and the total
 * use the value stored in the archive.
 */
#include "practices/elenchi/StampaPerizia.h"
#include "practices/economia/ZoneOMI.h"

#include "practices/elenchi/PaginaStampa.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "shared/documenti/TestoReport.h"

namespace practices {

namespace {

using report::Allineamento;

const QColor kGrigio(128, 128, 128);
// Column sets of the landscape page (267 mm printable), in mm from the left margin.
const QList<double> kTabella = {20, 15, 58, 32, 31, 31, 28, 22, 30};

// Amounts of the quotation band carry their field's two decimals; the surface and the
// coefficients are plain numbers, shown without trailing zeros.
QString importo(double v) { return shared::FormattaNumero(2, false, v); }
QString numero(double v) { return shared::FormattaNumero(4, true, v); }

// Replaces the whole column set and goes back to the left margin, because the columns are chained
// one after the other from there. The alignments may be fewer than the widths: a missing one
// counts as left.
void colonne(report::Report& p, const QList<double>& larghezze, const QList<Allineamento>& allineamenti = {},
             unsigned bordi = report::NessunBordo, int ombra = 0) {
  p.cancellaColonne();
  p.setXPos(p.margineSinistro());
  for (int i = 0; i < larghezze.size(); ++i)
    p.aggiungiColonna(report::Colonna::Segue, allineamenti.value(i, Allineamento::Sinistra), larghezze[i], -1, bordi, ombra);
}

// The texts fill the columns in order, so the list must match the column set in force; an empty
// string keeps the place of a blank cell.
void riga(report::Report& p, const QStringList& testi) {
  for (const QString& t : testi) p.stampaColonna(t);
  p.nuovaRiga();
}

// Holds references to the data and the services, so both must outlive the object.
class Perizia {
 public:
  Perizia(const DatiPerizia& d, const shared::ServiziCatasto& omi) : d_(d), omi_(omi) {}

  void nuovaPagina(report::Report& p) {
    p.setFont(QStringLiteral("Arial"), 7);
    p.setColoreTesto(kGrigio);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore, d_.descrizioneBreve + QStringLiteral(" - Semestre OMI:") + d_.semestre,
                  d_.intestazione);
    p.nuovaRiga(3);
    p.setFont(QStringLiteral("Arial"), 9);
    p.setColoreTesto(Qt::black);
    // The zone's code is cut to two characters: "B12" shows as "(B1)". Without a loaded zone the
    // brackets are left out and the line below keeps its caption with no value.
    luogo(p, QStringLiteral("Comune :"),
          d_.comune + (d_.zonaCaricata ? QStringLiteral(" (") + d_.codiceZona.left(2) + QLatin1Char(')') : QString()));
    luogo(p, QStringLiteral("Zona :"), d_.zonaCaricata ? d_.descrizioneZona : QString());
    p.nuovaRiga(2);
  }

  void pie(report::Report& p) {
    p.setFont(QStringLiteral("Arial"), 7);
    p.setColoreTesto(kGrigio);
    PiePaginaNumerata(p);
    p.setColoreTesto(Qt::black);
  }

  void corpo(report::Report& p) {
    double totale = 0;
    int n = 0;
    for (const ImmobilePerizia& i : d_.immobili) {
      p.setFont(QStringLiteral("Arial"), 9);
      // A property takes at most six rows (titles, figures, K and CC, unit value, corrected value,
      // normal value), so asking for eight keeps its block on one page.
      if (p.righeRimaste() < 8) p.nuovaPagina();
      immobile(p, i, ++n);
      // The total adds the stored values, not the products shown in the block, so it agrees with
      // the amounts printed at the right.
      totale += i.valore;
    }
    if (d_.immobili.isEmpty()) return;
    p.cancellaColonne();
    p.setXPos(p.margineSinistro());
    // 215 + 22 + 30 makes the 267 mm of the table, which puts the total right under the 30 mm
    // column of the values.
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 215);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 22, -1, report::TuttiIBordi);
    p.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 30, -1, report::TuttiIBordi);
    p.colonnaVuota();
    p.setGrassetto(true);
    p.stampaColonna(QStringLiteral("TOTALE:"));
    p.setGrassetto(false);
    p.stampaColonna(QStringLiteral("€ ") + importo(totale));
    p.nuovaRiga();
  }

 private:
  void luogo(report::Report& p, const QString& didascalia, const QString& valore) {
    colonne(p, {18, 249});
    p.setGrassetto(true);
    p.stampaColonna(didascalia);
    p.setGrassetto(false);
    p.stampaColonna(valore);
    p.nuovaRiga();
  }

  void immobile(report::Report& p, const ImmobilePerizia& i, int n) {
    const double ml = p.margineSinistro();
    // Titles are centred except over the first column, which has no title and is used for the
    // property's number.
    QList<Allineamento> titoli(kTabella.size(), Allineamento::Centro);
    titoli[0] = Allineamento::Sinistra;
    colonne(p, kTabella, titoli, report::TuttiIBordi, 10);
    p.setGrassetto(true);
    riga(p, {QString(), QStringLiteral("Cat."), QStringLiteral("Tipologia OMI"), QStringLiteral("Stato conservativo"),
             QStringLiteral("Valore minimo"), QStringLiteral("Valore massimo"), QStringLiteral("Superficie"),
             QStringLiteral("Piano"), QStringLiteral("Valore stima")});
    p.setGrassetto(false);
    const auto S = Allineamento::Sinistra, D = Allineamento::Destra;
    colonne(p, kTabella, {S, S, S, S, D, D, D, S, S});
    riga(p, {QString(), i.categoria, i.tipologia, i.stato, importo(i.minimo), importo(i.massimo), numero(i.superficie),
             TestoPianoOMI(i.piano), QString()});

    const bool residenziale = ImmobileResidenziale(i.categoria);
    // A coefficient never entered (0) is not applied, as the stored value has it.
    const double cc = i.coefficiente > 0 ? i.coefficiente : 1;
    // Compared after rounding to four decimals, the precision numero() prints: 1.00004 counts as 1
    // and gets no correction line, 1.05 gets one.
    const bool corretto = shared::Arrotonda(4, cc) != 1;
    const double k = omi_.coefficienteKOMI(i.piano, i.superficie);
    // The row is shared by K at the left and CC at the right. It is printed when either applies,
    // and the other cell then stays blank.
    if (residenziale || corretto) {
      colonne(p, {20, 73, 144, 30});
      p.colonnaVuota();
      // The formula is only spelled out from the two factors; the result after the equals sign is
      // the K the service returned, the same one used for the unit value below.
      p.stampaColonna(residenziale ? QString(QStringLiteral("K = ( ") + importo(omi_.fattoreSuperficieKOMI(i.superficie)) +
                                             QStringLiteral(" + 3 x ") + importo(omi_.fattorePianoKOMI(i.piano)) +
                                             QStringLiteral(" ) / 4 = ") + numero(k))
                                   : QString());
      p.stampaColonna(corretto ? QString(QStringLiteral("CC globale = ") + numero(cc)) : QString());
      p.nuovaRiga();
    }
    // The number at the left and the stored value at the right of the first line of figures.
    shared::StampaTestoRave(p, QString::number(n), 3, ml, ml + 11, p.yPos(), false);
    // Left edge of the last 30 mm column: 267 mm of table less its width. The value is drawn at a
    // given position, outside the column sequence.
    const double ultima = ml + 267 - 30;
    shared::StampaTestoRave(p, QStringLiteral("€ ") + importo(i.valore), 3, ultima + 1, ultima + 26, p.yPos(), false);
    // Residential units take the service's value with K; the others take the middle of the band,
    // so 1000 and 1400 give 1200. The text built next must follow the same choice.
    const double v = residenziale ? omi_.valoreUnitarioOMI(i.minimo, i.massimo, k) : (i.minimo + i.massimo) / 2;
    QString unitario = QStringLiteral("Valore normale unitario = ");
    if (residenziale)
      unitario += importo(i.minimo) + QStringLiteral(" + ( ") + importo(i.massimo) + QStringLiteral(" - ") + importo(i.minimo) +
                  QStringLiteral(" ) x ") + numero(k) + QStringLiteral(" = ") + importo(v);
    else
      unitario += QStringLiteral("( ") + importo(i.minimo) + QStringLiteral(" + ") + importo(i.massimo) + QStringLiteral(" ) / 2 = ") +
                  importo(v);
    // The last 30 mm are left unfilled in the rows of figures, as the stored value is drawn there.
    colonne(p, {20, 217, 30});
    p.colonnaVuota();
    p.stampaColonna(unitario);
    p.nuovaRiga();
    // Needed even when no correction line is printed, because the normal value below starts from
    // it; with no coefficient cc is 1 and vc equals v.
    const double vc = cc * v;
    if (corretto) {
      colonne(p, {20, 217, 30});
      p.colonnaVuota();
      p.stampaColonna(QStringLiteral("Valore normale unitario corretto = ") + importo(v) + QStringLiteral(" x ") + numero(cc) +
                      QStringLiteral(" = ") + importo(vc));
      p.nuovaRiga();
    }
    colonne(p, {20, 217, 30});
    p.colonnaVuota();
    // The new building factor is shown only when the flag is set and the state is "NORMALE",
    // whatever its case or outer spaces. It is added as text and does not enter any amount
    // computed here.
    const bool nuova = i.nuovaCostruzione && i.stato.trimmed().toUpper() == QLatin1String("NORMALE");
    p.stampaColonna(QStringLiteral("Valore normale = ") + importo(vc) + QStringLiteral(" x ") + numero(i.superficie) +
                    (nuova ? QStringLiteral(" x 1,3 (nuova costruzione)") : QString()));
    // The closing rule is drawn at the bottom of the current row, so it must come before nuovaRiga
    // moves on.
    p.linea(ml, p.fondoRiga(), ml + p.larghezzaStampabile(), p.fondoRiga());
    p.nuovaRiga();
  }

  const DatiPerizia& d_;
  const shared::ServiziCatasto& omi_;
};

}  // namespace

// Case and outer spaces do not count: " a/2 " is residential, while "A/10", "C/6" and an empty
// category are not. The choice decides both whether K is shown and which unit value formula is
// used.
bool ImmobileResidenziale(const QString& categoria) {
  const QString c = categoria.trimmed().toUpper();
  return c.startsWith(QLatin1Char('A')) && c != QLatin1String("A/10");
}

QString TestoPianoOMI(int piano) {
  static const char* const testi[] = {"Seminterrato", "Terreno", "Primo", "Intermedio", "Ultimo", "Attico"};
  // Codes start at 1 and the array at 0, hence the shift: 2 reads the second name, "Terreno".
  // Anything outside 1 to 6 gives an empty cell.
  return piano >= 1 && piano <= 6 ? QString::fromLatin1(testi[piano - 1]) : QString();
}

// The output is reset first, so nothing of an earlier reading survives. A failure on the practice
// or its properties returns false, whereas a zone that cannot be read is not an error.
bool LeggiDatiPerizia(qint64 pratica, DatiPerizia* d, QString* errore) {
  *d = {};
  db::Session* s = shared::SessioneDati();
  if (!s) {
    if (errore) *errore = QStringLiteral("Nessun archivio aperto");
    return false;
  }
  QString zona;
  {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT DESCRIZIONEBREVE, COMUNEIMMOBILE, SEMESTRESTIMA, FASCIAZONASTIMA FROM PRATICHE WHERE IDUNICO = ?"));
    q.addBind(pratica);
    if (!q.open(errore)) return false;
    // No row means the practice is gone from the archive, which is reported apart from a failed
    // query.
    if (q.eof()) {
      if (errore) *errore = QStringLiteral("La pratica non esiste più");
      return false;
    }
    d->descrizioneBreve = q.value(0).toString();
    d->comune = q.value(1).toString();
    d->semestre = q.value(2).toString();
    zona = q.value(3).toString().trimmed();
  }
  d->intestazione = IntestazioneStudio();
  {
    db::Query q(s);
    // The test on OMITIPOLOGIA drops both empty and NULL types. The selected columns must stay in
    // the order of ImmobilePerizia's fields, since the rows below are built by position; IDUNICO
    // settles equal ORDINE values.
    q.setSql(QStringLiteral("SELECT CATEGORIA, OMITIPOLOGIA, OMISTATO, OMIVALMIN, OMIVALMAX, OMISUPMQ, OMIPIANO, "
                            "OMICOEFFCORRETTIVO, OMINUOVACOSTRUZIONE, OMIVALORE FROM IMMOBILI "
                            "WHERE IDPRATICA = ? AND OMITIPOLOGIA <> '' ORDER BY ORDINE, IDUNICO"));
    q.addBind(pratica);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next())
      d->immobili.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                          q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toInt(), q.value(7).toDouble(),
                          q.value(8).toBool(), q.value(9).toDouble()});
  }
  // The zone of the semester's tables, when the practice names one that is there.
  if (!zona.isEmpty() && !d->semestre.isEmpty())
    if (db::Session* omi = SessioneEsistenteOMI(CartellaSemestreOMI(d->semestre)); omi && omi->tableExists(QStringLiteral("OMIZONE"))) {
      db::Query q(omi);
      q.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM OMIZONE WHERE CODICE = ?"));
      q.addBind(zona);
      // Opened without passing on the error: if the query fails or finds no such code,
      // zonaCaricata stays false and the report is printed without the zone.
      if (q.open() && !q.eof()) {
        d->zonaCaricata = true;
        d->codiceZona = q.value(0).toString();
        d->descrizioneZona = q.value(1).toString();
      }
    }
  return true;
}

bool StampaPeriziaPdf(const DatiPerizia& d, const QString& file, QString* errore) {
  const shared::ServiziCatasto& omi = shared::ServiziAree::catasto();
  // The services are functions that may be unset, and the page code calls them without testing.
  // All four are therefore checked here, before any page is begun.
  if (!omi.coefficienteKOMI || !omi.fattoreSuperficieKOMI || !omi.fattorePianoKOMI || !omi.valoreUnitarioOMI) {
    if (errore) *errore = QStringLiteral("Il calcolo dei valori OMI non è disponibile in questa installazione");
    return false;
  }
  // The callbacks capture this local object by reference, so they are valid only until the
  // function returns.
  Perizia perizia(d, omi);
  return StampaA4Pdf(QPageLayout::Landscape, QStringLiteral("Perizia"),
                     {[&perizia](report::Report& x) { perizia.nuovaPagina(x); }, [&perizia](report::Report& x) { perizia.corpo(x); },
                      [&perizia](report::Report& x) { perizia.pie(x); }},
                     file, errore);
}

QString EseguiStampaPerizia(QWidget* praticaForm) {
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  // Any other widget, or a null one, gives an empty file name and no message.
  if (!f) return {};
  // What is being typed on the page goes into the archive first.
  for (db::Table* t : {&f->TablePRATICHE, &f->TableIMMOBILI})
    if (t->isActive() && t->state() != db::DataSetState::Browse) t->post();
  DatiPerizia d;
  QString errore;
  if (!LeggiDatiPerizia(f->nIDPratica(), &d, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere i dati della perizia"), errore);
    return {};
  }
  // Stops here so that no PDF with headings alone is written and opened.
  if (d.immobili.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Nessun immobile della pratica ha una tipologia OMI: la perizia non ha nulla da stampare"));
    return {};
  }
  return ScriviEApriPdf(
      QStringLiteral("Perizia"), [&d](const QString& file, QString* e) { return StampaPeriziaPdf(d, file, e); },
      QStringLiteral("Non è stato possibile scrivere la perizia"));
}

}  // namespace practices
