/*
 * Turns the property table of the practice form into a ruled landscape PDF. The rows are first
 * copied into plain strings by RigheBrogliaccio, then a Brogliaccio object draws them through
 * three page events: frame and headings for a new page, the rows, the footer. The column table
 * drives the frame, the headings and the cells alike, so its order must match the order in which
 * the body lists a row's values. The form's pending edit is posted before the rows are read.
 */
#include "practices/elenchi/StampaBrogliaccio.h"

#include "platform/db/Table.h"
#include "practices/elenchi/PaginaStampa.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Numeri.h"

namespace practices {

namespace {

using report::Allineamento;

const QColor kGrigio(128, 128, 128);
constexpr double kCorpo = 8;

// `da` is a distance from the left margin, not from the page's edge, and a column has no width of
// its own: it reaches to the next entry's `da`. Entries must therefore stay in ascending order.
struct Colonna {
  const char* titolo;
  double da;
  Allineamento allineamento;
};
// Left edges in mm from the left margin; the last column ends at the right margin.
const Colonna kColonne[] = {
    {"Comune", 0, Allineamento::Sinistra},      {"Sez", 60, Allineamento::Sinistra},
    {"FGL", 70, Allineamento::Destra},          {"Num", 80, Allineamento::Destra},
    {"Sub", 90, Allineamento::Destra},          {"Ubicazione", 100, Allineamento::Sinistra},
    {"ZC", 162, Allineamento::Destra},          {"CAT", 172, Allineamento::Destra},
    {"CL", 182, Allineamento::Destra},          {"Consistenza", 192, Allineamento::Destra},
    {"Rendita", 212, Allineamento::Destra},     {"Quota", 232, Allineamento::Destra},
    {"Valore", 247, Allineamento::Destra},
};
constexpr int kNumeroColonne = int(std::size(kColonne));

// Right edge of column i, also from the left margin. Column 0 ends at 60, where the next begins;
// the last starts at 247 and ends at the printable width, 267 mm on landscape A4 with 15 mm
// margins.
double fine(const report::Report& p, int i) {
  return i + 1 < kNumeroColonne ? kColonne[i + 1].da : p.larghezzaStampabile();
}

// Headings are centred over columns that otherwise keep their own alignment. It has to be called
// again after DueMetaPagina, which replaces the columns with its two halves.
void colonne(report::Report& p, bool titoli) {
  p.cancellaColonne();
  for (int i = 0; i < kNumeroColonne; ++i)
    p.aggiungiColonna(p.margineSinistro() + kColonne[i].da, titoli ? Allineamento::Centro : kColonne[i].allineamento,
                      fine(p, i) - kColonne[i].da);
}

// Keeps a reference to the rows but copies of the two texts, so the vector must live until the
// report has run.
class Brogliaccio {
 public:
  Brogliaccio(const QVector<RigaBrogliaccio>& r, const QString& intestazione, const QString& descrizione)
      : righe_(r), intestazione_(intestazione), descrizione_(descrizione) {}

  // Draws the fixed parts at absolute heights and leaves the position on the first row of the
  // body. With a top margin of 15 mm the frame starts at 20, the heading band ends at 30 and the
  // frame closes 5 mm above the bottom margin.
  void nuovaPagina(report::Report& p) {
    const double ml = p.margineSinistro(), mt = p.margineSuperiore();
    const double mr = ml + p.larghezzaStampabile();
    p.setFont(QStringLiteral("Arial"), kCorpo - 2);
    p.setColoreTesto(kGrigio);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore, QStringLiteral("BROGLIACCIO IMMOBILI"), intestazione_);
    p.setFont(QStringLiteral("Arial"), kCorpo);
    p.setColoreTesto(Qt::black);
    // The frame of the table, its column rules and the band of the headings.
    const double alto = mt + 5, basso = p.altezzaPagina() - p.margineInferiore() - 5;
    p.rettangolo(ml, alto, mr, basso);
    for (int i = 1; i < kNumeroColonne; ++i) p.linea(ml + kColonne[i].da, alto, ml + kColonne[i].da, basso);
    p.linea(ml, mt + 15, mr, mt + 15);
    colonne(p, true);
    p.setGrassetto(true);
    // The position is set one line height too high because nuovaRiga moves down by one line; the
    // headings land at mt + 11 and, below, the first row at mt + 19.
    p.setYPos(mt + 11 - p.altezzaRiga());
    p.nuovaRiga();
    for (const Colonna& c : kColonne) p.stampaColonna(QString::fromUtf8(c.titolo));
    p.setGrassetto(false);
    p.setYPos(mt + 19 - p.altezzaRiga());
    p.nuovaRiga();
  }

  void corpo(report::Report& p) {
    for (const RigaBrogliaccio& r : righe_) {
      // Breaking while lines are still left keeps the rows inside the frame, which ends above the
      // footer.
      if (p.righeRimaste() < 3) p.nuovaPagina();
      // Set for each row and after the page check, because a new page leaves the centred heading
      // columns in force.
      colonne(p, false);
      int i = 0;
      for (const QString& t : {r.comune, r.sezione, r.foglio, r.mappale, r.sub, r.ubicazione, r.zona, r.categoria, r.classe,
                               r.consistenza, r.rendita, r.quota, r.valore}) {
        // An identifier is never cut: a text wider than its column is printed smaller.
        const double spazio = fine(p, i) - kColonne[i].da - 2 * 0.05 * 25.4, largo = p.larghezzaTesto(t);
        // The usable width is the column less 0.05 inch on both sides, 2.54 mm in all. In a 10 mm
        // column that leaves 7.46 mm, so a text 10 mm wide at 8 points is printed at about 5.97.
        if (largo > spazio && spazio > 0) p.setFont(QStringLiteral("Arial"), kCorpo * spazio / largo);
        p.stampaColonna(t);
        // Back to the normal size at once, otherwise the next text would be measured in the
        // reduced font.
        if (largo > spazio) p.setFont(QStringLiteral("Arial"), kCorpo);
        ++i;
      }
      p.nuovaRiga();
    }
  }

  // Font and colour are put back at the end, so the grey small print of the footer does not carry
  // over into what is drawn next.
  void pie(report::Report& p) {
    p.setFont(QStringLiteral("Arial"), kCorpo - 2);
    p.setColoreTesto(kGrigio);
    p.vaiAPiePagina();
    DueMetaPagina(p, report::BordoSuperiore, descrizione_,
                  QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
    p.setFont(QStringLiteral("Arial"), kCorpo);
    p.setColoreTesto(Qt::black);
  }

 private:
  const QVector<RigaBrogliaccio>& righe_;
  QString intestazione_, descrizione_;
};

// An empty result means "not filled" to ConsistenzaBrogliaccio. Text that is not a number is kept,
// trimmed, so a blank string counts as not filled too.
QString testoNumero(const QVariant& v) {
  if (v.isNull()) return {};
  bool numero = false;
  const double d = v.toDouble(&numero);
  return numero ? shared::NumeroInTestoNonZero(d) : v.toString().trimmed();
}

}  // namespace

// The order of the list is the priority, and no unit is added. With rooms and hectares null, cubic
// metres blank and 85 square metres, the 85 is printed.
QString ConsistenzaBrogliaccio(const QVariant& vani, const QVariant& ettari, const QVariant& metriCubi, const QVariant& metriQuadri) {
  for (const QVariant& v : {vani, ettari, metriCubi, metriQuadri})
    if (const QString t = testoNumero(v); !t.isEmpty()) return t;
  return {};
}

// 1 over 0 gives "1/1". Null or missing fields arrive here as 0 and 0 and give "0/1".
QString QuotaBrogliaccio(int numeratore, int denominatore) {
  return QString::number(numeratore) + QLatin1Char('/') + QString::number(denominatore == 0 ? 1 : denominatore);
}

QVector<RigaBrogliaccio> RigheBrogliaccio(const db::Table& t) {
  QVector<RigaBrogliaccio> righe;
  if (!t.isActive()) return righe;
  // Columns are resolved once, before the loop; one that the table lacks gives a negative index,
  // which the two readers below turn into an empty text or a null value.
  auto campo = [&t](const char* nome) { return t.fieldIndex(QLatin1String(nome)); };
  const int comune = campo("COMUNE"), sezione = campo("SEZIONE"), foglio = campo("FOGLIO"), mappale = campo("MAPPALE"),
            sub = campo("SUB"), ubicazione = campo("UBICAZIONE"), zona = campo("ZONA"), categoria = campo("CATEGORIA"),
            classe = campo("CLASSE"), vani = campo("VANI"), ettari = campo("ETTARI"), metric = campo("METRIC"),
            metriq = campo("METRIQ"), rendita = campo("RENDITA"), divendo = campo("DIVENDO"), divore = campo("DIVORE"),
            valore = campo("VALORE");
  for (int i = 0; i < t.recordCount(); ++i) {
    auto testo = [&](int c) { return c < 0 ? QString() : t.valueAt(i, c).toString().trimmed(); };
    auto cifra = [&](int c) { return c < 0 ? QVariant() : t.valueAt(i, c); };
    // Filled by position: the nine texts must follow the order in which RigaBrogliaccio declares
    // its fields.
    RigaBrogliaccio r{testo(comune), testo(sezione), testo(foglio), testo(mappale), testo(sub), testo(ubicazione),
                      testo(zona), testo(categoria), testo(classe)};
    r.consistenza = ConsistenzaBrogliaccio(cifra(vani), cifra(ettari), cifra(metric), cifra(metriq));
    r.rendita = shared::FormattaNumero(2, false, cifra(rendita).toDouble());
    r.quota = QuotaBrogliaccio(cifra(divendo).toInt(), cifra(divore).toInt());
    r.valore = shared::FormattaNumero(2, false, cifra(valore).toDouble());
    righe.append(r);
  }
  return righe;
}

bool StampaBrogliaccioPdf(const QVector<RigaBrogliaccio>& righe, const QString& intestazione, const QString& descrizione,
                          const QString& file, QString* errore) {
  // The events capture this local object by reference, which holds because StampaA4Pdf runs them
  // before it returns.
  Brogliaccio b(righe, intestazione, descrizione);
  return StampaA4Pdf(QPageLayout::Landscape, QStringLiteral("BROGLIACCIO IMMOBILI"),
                     {[&b](report::Report& x) { b.nuovaPagina(x); }, [&b](report::Report& x) { b.corpo(x); },
                      [&b](report::Report& x) { b.pie(x); }},
                     file, errore);
}

QString EseguiStampaBrogliaccioImmobili(QWidget* praticaForm) {
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  if (!f) return {};
  // A row still being edited or inserted is posted first, so that the print includes what has just
  // been typed.
  if (f->TableIMMOBILI.isActive() && f->TableIMMOBILI.state() != db::DataSetState::Browse) f->TableIMMOBILI.post();
  const QVector<RigaBrogliaccio> righe = RigheBrogliaccio(f->TableIMMOBILI);
  const QString intestazione = IntestazioneStudio();
  const QString descrizione = f->TablePRATICHE.value(QStringLiteral("DESCRIZIONEBREVE")).toString();
  return ScriviEApriPdf(
      QStringLiteral("BROGLIACCIO IMMOBILI"),
      [&](const QString& file, QString* e) { return StampaBrogliaccioPdf(righe, intestazione, descrizione, file, e); },
      QStringLiteral("Non è stato possibile scrivere il brogliaccio degli immobili"));
}

}  // namespace practices
