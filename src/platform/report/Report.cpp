/*
 * Turns drawing calls made by event handlers into a list of pages holding texts, lines, boxes and
 * pictures, all in millimetres. The run raises the events in order, and drawing calls convert
 * report units with inMm and append through aggiungi to the last page, so a footer must be drawn
 * before the next page is appended. Text calls share a cursor whose vertical position is a
 * baseline; the top and bottom of a line are worked out from the metrics of the current font.
 * Column cells and memo lines build on that cursor and on width measurements, cutting or wrapping
 * text to fit. Flags stop the header and footer events from starting pages of their own.
 */
#include "platform/report/Report.h"

#include <cmath>

namespace report {

namespace {
// Used when a slot's margin is below 0. It is held in millimetres, so it must not go through inMm
// as a margin given by the caller does.
constexpr double MargineColonnaMm = 1.27;  // 0.05 inch
constexpr double PennaMinimaMm = 0.1;

// The only characters a line may be broken at; a non-breaking space is not among them and keeps
// its words together.
bool spazio(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

Testo nuovoTesto(QPointF punto, const QString& testo, const Carattere& carattere,
                 Allineamento allineamento = Allineamento::Sinistra) {
  Testo t;
  t.punto = punto;
  t.testo = testo;
  t.carattere = carattere;
  t.allineamento = allineamento;
  return t;
}
}  // namespace

// ---- Memo -------------------------------------------------------------------

void Memo::setTesto(const QString& testo) {
  m_testo = testo;
  // The pairs must go first: replacing single carriage returns before them would turn one "\r\n"
  // into two breaks and add an empty paragraph.
  m_testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  m_testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  m_posizione = 0;
}

// The position may stand one past the end, because closing a paragraph steps over a break that the
// last one may not have. For "ab" it ends at 3 with a size of 2, hence the >= test. A single break
// at the very end of the text yields no extra empty line.
bool Memo::vuoto() const { return m_posizione >= m_testo.size(); }

// Takes one line and moves the position past it, so a line can't be handed back except by
// ricomincia. Font and width may differ from call to call, since only the rest of the current
// paragraph is measured each time.
Memo::Riga Memo::prossimaRiga(const Carattere& carattere, double larghezzaMm) {
  Riga r;
  if (vuoto()) {
    r.fineParagrafo = true;
    return r;
  }
  // Index of the break that ends this paragraph, or the text's size when no break follows.
  const qsizetype fineParagrafo = [&] {
    const qsizetype i = m_testo.indexOf(QLatin1Char('\n'), m_posizione);
    return i < 0 ? m_testo.size() : i;
  }();
  const QString resto = m_testo.mid(m_posizione, fineParagrafo - m_posizione);
  auto chiudiParagrafo = [&] {
    r.fineParagrafo = true;
    m_posizione = fineParagrafo + 1;  // past the line break (or the end)
  };
  if (misure::larghezzaTesto(carattere, resto) <= larghezzaMm) {
    r.testo = resto;
    chiudiParagrafo();
    return r;
  }
  // Longest prefix that fits, then back to the last blank when there is one.
  qsizetype n = 0;
  {
    // Binary search on the prefix length, which relies on a longer prefix never being narrower. n
    // keeps the longest length found to fit and stays 0 when not even one character does.
    qsizetype lo = 1, hi = resto.size();
    while (lo <= hi) {
      const qsizetype mid = (lo + hi) / 2;
      if (misure::larghezzaTesto(carattere, resto.left(mid)) <= larghezzaMm) {
        n = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  qsizetype taglio = n;
  // When the character after the prefix is a blank, the cut already falls at a word's end.
  // Otherwise it goes back to a blank: in "uno due tre" with n = 6 the cut moves from inside "due"
  // to 3, giving "uno", and the next line starts at "due".
  if (n < resto.size() && !spazio(resto.at(n))) {
    // A blank at index 0 is not accepted as a break, as cutting there would give a line with no
    // text; the cut then stays at n, inside the word.
    qsizetype b = n - 1;
    while (b > 0 && !spazio(resto.at(b))) --b;
    if (b > 0) taglio = b;
  }
  if (taglio <= 0) taglio = 1;  // a word wider than the line: cut it, but always move on
  r.testo = resto.left(taglio);
  while (r.testo.endsWith(QLatin1Char(' '))) r.testo.chop(1);
  qsizetype p = m_posizione + taglio;
  while (p < fineParagrafo && spazio(m_testo.at(p))) ++p;
  // Only blanks were left, so this is the paragraph's last line. Without this case they would come
  // out as a further line of their own.
  if (p >= fineParagrafo) {
    m_posizione = fineParagrafo;
    chiudiParagrafo();
  } else {
    m_posizione = p;
  }
  return r;
}

QVector<Memo::Riga> Memo::spezza(const QString& testo, const Carattere& carattere, double larghezzaMm) {
  Memo m;
  m.setTesto(testo);
  QVector<Riga> righe;
  while (!m.vuoto()) righe << m.prossimaRiga(carattere, larghezzaMm);
  return righe;
}

// ---- Report: set-up ---------------------------------------------------------

Report::Report() { m_carattere.punti = 10; }

void Report::setUnita(Unita unita) {
  // Margins, cursor, pen and section bottom are stored in millimetres and keep their place when
  // the unit changes. Column slots and memo edges stay in report units and are read with the
  // factor in force when they are used.
  m_unita = unita;
  m_fattore = unita == Unita::Pollici ? 25.4 : 1.0;
}

void Report::setFormato(QPageSize::PageSizeId formato) { m_formato = QPageSize(formato); }

// The test for an existing page comes before pagina(), which would otherwise create one. A page
// that already holds elements keeps its shape, since they were placed for it; the new orientation
// then counts from the next page.
void Report::setOrientamento(QPageLayout::Orientation o) {
  m_orientamento = o;
  // A page nothing was drawn on yet turns at once.
  if (m_inEsecuzione && !m_documento.pagine.isEmpty() && pagina().elementi.isEmpty()) {
    const QSizeF s = m_formato.size(QPageSize::Millimeter);
    pagina().dimensione = o == QPageLayout::Landscape ? s.transposed() : s;
  }
}

void Report::setMargini(double sinistro, double superiore, double destro, double inferiore) {
  m_margini[0] = inMm(sinistro);
  m_margini[1] = inMm(superiore);
  m_margini[2] = inMm(destro);
  m_margini[3] = inMm(inferiore);
}

double Report::larghezzaPagina() const {
  // Once a page exists its own size counts, because the format may since have been changed for the
  // pages to come.
  if (!m_documento.pagine.isEmpty()) return daMm(m_documento.pagine.last().dimensione.width());
  const QSizeF s = m_formato.size(QPageSize::Millimeter);
  return daMm(m_orientamento == QPageLayout::Landscape ? s.height() : s.width());
}

double Report::altezzaPagina() const {
  if (!m_documento.pagine.isEmpty()) return daMm(m_documento.pagine.last().dimensione.height());
  const QSizeF s = m_formato.size(QPageSize::Millimeter);
  return daMm(m_orientamento == QPageLayout::Landscape ? s.width() : s.height());
}

double Report::margineSinistro() const { return daMm(m_margini[0]); }
double Report::margineSuperiore() const { return daMm(m_margini[1]); }
double Report::margineDestro() const { return daMm(m_margini[2]); }
double Report::margineInferiore() const { return daMm(m_margini[3]); }
double Report::larghezzaStampabile() const { return larghezzaPagina() - margineSinistro() - margineDestro(); }

void Report::setFondoSezione(double y) { m_fondoSezione = inMm(y); }

double Report::fondoSezione() const {
  // A negative value means not set. On an upright A4 page with a 15 mm bottom margin the result is
  // then 297 - 15 = 282 mm.
  return m_fondoSezione >= 0 ? daMm(m_fondoSezione) : altezzaPagina() - margineInferiore();
}

// ---- Report: the run --------------------------------------------------------

bool Report::esegui() {
  // The title is stored in the document replaced here, so it is carried over by hand. Column slots
  // and saved layouts are cleared as well: they have to be set up by the handlers during the run.
  const QString titolo = m_documento.titolo;
  m_documento = Documento{};
  m_documento.titolo = titolo;
  m_colonne.clear();
  m_colonneSalvate.clear();
  m_colonnaCorrente = -1;
  m_fondoSezione = -1;
  m_inEsecuzione = true;
  // Raised before the first page is made, so that format, orientation and margins set here already
  // apply to page 1.
  if (PrimaDiStampare) PrimaDiStampare(*this);
  inizioPagina();
  if (Stampa) Stampa(*this);
  // Footer of the last page; those of the earlier pages are raised by nuovaPagina.
  if (PiePagina) {
    m_inPiePagina = true;
    PiePagina(*this);
    m_inPiePagina = false;
  }
  if (DopoStampa) DopoStampa(*this);
  m_inEsecuzione = false;
  return true;
}

void Report::inizioPagina() {
  Pagina p;
  p.elementi.reserve(256);
  const QSizeF s = m_formato.size(QPageSize::Millimeter);
  p.dimensione = m_orientamento == QPageLayout::Landscape ? s.transposed() : s;
  m_documento.pagine.append(p);
  // The section bottom and the cursor are reset before the new-page event, so its handler starts
  // at the top margin and can set a section bottom of its own. The cursor stays where the handler
  // leaves it, and the body goes on from there.
  m_fondoSezione = -1;
  inizio();
  if (NuovaPagina && !m_inNuovaPagina) {
    m_inNuovaPagina = true;
    NuovaPagina(*this);
    m_inNuovaPagina = false;
  }
}

void Report::nuovaPagina() {
  // A footer or header that asks for a page of its own would recurse for ever.
  if (m_inPiePagina || m_inNuovaPagina) return;
  // With no page yet there is nothing to close, so no footer is raised.
  if (m_documento.pagine.isEmpty()) {
    inizioPagina();
    return;
  }
  // Must come before inizioPagina: the footer draws on the last page, which is still the one being
  // closed.
  if (PiePagina) {
    m_inPiePagina = true;
    PiePagina(*this);
    m_inPiePagina = false;
  }
  inizioPagina();
}

// Creates a page when there is none, with neither cursor reset nor new-page event, so that
// aggiungi and vaiAPiePagina have one to work on. The reference is only good until another page is
// appended.
Pagina& Report::pagina() {
  if (m_documento.pagine.isEmpty()) {
    Pagina p;
    const QSizeF s = m_formato.size(QPageSize::Millimeter);
    p.dimensione = m_orientamento == QPageLayout::Landscape ? s.transposed() : s;
    m_documento.pagine.append(p);
  }
  return m_documento.pagine.last();
}

void Report::aggiungi(Elemento e) { pagina().elementi.append(std::move(e)); }

// ---- Report: cursor ---------------------------------------------------------

double Report::xPos() const { return daMm(m_x); }
double Report::yPos() const { return daMm(m_y); }
void Report::setXPos(double x) { m_x = inMm(x); }
void Report::setYPos(double y) {
  m_y = inMm(y);
  // A position set by hand must hold, so adattaRiga may no longer move this line.
  m_rigaIntatta = false;
}
void Report::vaiA(double x, double y) {
  setXPos(x);
  setYPos(y);
}

namespace {
double interlinea(const Carattere& c) { return misure::interlinea(c); }
// Distance from a line's top edge to its baseline. With a line height of 5, an ascent of 3 and a
// descent of 1, it is (5 - 3 - 1) / 2 + 3 = 3.5.
double spazioSopra(const Carattere& c) {  // the leading is split above and below the glyphs
  return (misure::interlinea(c) - misure::ascendente(c) - misure::discendente(c)) / 2 + misure::ascendente(c);
}
}  // namespace

// The baseline depends on the font in force now. The line's top is kept apart in m_cimaRiga so
// that adattaRiga can place the baseline again after a font change.
void Report::inizio() {
  m_x = m_margini[0];
  m_y = m_margini[1] + spazioSopra(m_carattere);
  m_colonnaCorrente = -1;
  m_rigaIntatta = true;
  m_cimaRiga = m_margini[1];
}

void Report::vaiAPiePagina() {
  const double fondo = pagina().dimensione.height() - m_margini[3];
  m_x = m_margini[0];
  // Puts the bottom of the line's box on the margin. With the margin at 282, a line height of 5
  // and 3.5 above the baseline, the baseline is 280.5 and the box runs from 277 to 282.
  m_y = fondo - interlinea(m_carattere) + spazioSopra(m_carattere);
  m_colonnaCorrente = -1;
  // This line hangs from the page's bottom, whereas m_cimaRiga still belongs to an earlier line;
  // adattaRiga must leave it alone.
  m_rigaIntatta = false;
}

// Goes down by the height of the current font, back to the left margin and to the first slot. A
// count of 0 or less only does the last two. It never starts a page: callers check righeRimaste
// first, as stampaMemo does.
void Report::nuovaRiga(int quante) {
  for (int i = 0; i < quante; ++i) m_y += interlinea(m_carattere);
  m_x = m_margini[0];
  m_colonnaCorrente = -1;
  m_rigaIntatta = true;
  m_cimaRiga = m_y - spazioSopra(m_carattere);
}

void Report::adattaRiga() {
  // The line was placed with the metrics of the font that ended the line above:
  // a larger font would rise over that line's bottom rule, a smaller one leave a gap.
  if (m_rigaIntatta) m_y = m_cimaRiga + spazioSopra(m_carattere);
}

double Report::altezzaRiga() const { return daMm(interlinea(m_carattere)); }
double Report::cimaRiga() const { return daMm(m_y - spazioSopra(m_carattere)); }
double Report::fondoRiga() const { return daMm(m_y - spazioSopra(m_carattere) + interlinea(m_carattere)); }

int Report::righeRimaste() const {
  const double h = interlinea(m_carattere);
  // Measured from the top of the current line, not its baseline, so that this line counts too.
  const double disponibile = inMm(fondoSezione()) - (m_y - spazioSopra(m_carattere));
  if (disponibile < h - 1e-6) return 0;
  // The small tolerance keeps rounding from losing a line: 14.9999999 mm at 5 mm a line still
  // gives 3.
  return int(std::floor(disponibile / h + 1e-6));
}

// ---- Report: font and texts -------------------------------------------------

void Report::setFont(const QString& famiglia, double punti) {
  m_carattere.famiglia = famiglia;
  m_carattere.punti = punti;
}

void Report::setDimensioneFont(double punti) { m_carattere.punti = punti; }

double Report::larghezzaTesto(const QString& testo) const { return daMm(misure::larghezzaTesto(m_carattere, testo)); }
double Report::altezzaTesto() const {
  return daMm(misure::ascendente(m_carattere) + misure::discendente(m_carattere));
}

// Moves the cursor past the text by its measured width, so calls in a row continue one another,
// even with a font change between them. It neither wraps nor stops at the margin.
void Report::stampa(const QString& testo) {
  m_rigaIntatta = false;
  aggiungi(nuovoTesto(QPointF(m_x, m_y), testo, m_carattere));
  m_x += misure::larghezzaTesto(m_carattere, testo);
}

// Leaves the cursor alone, and also the mark that the line is untouched, so adattaRiga can still
// act afterwards.
void Report::stampaXY(double x, double y, const QString& testo) {
  aggiungi(nuovoTesto(QPointF(inMm(x), inMm(y)), testo, m_carattere));
}

void Report::stampaAllineato(const QString& testo, double x, double y, Allineamento allineamento) {
  Testo t = nuovoTesto(QPointF(inMm(x), inMm(y)), testo, m_carattere, allineamento);
  // Justifying needs a width to fill, which this call is not given, so the text is set from the
  // left.
  if (allineamento == Allineamento::Giustificato) t.allineamento = Allineamento::Sinistra;
  aggiungi(std::move(t));
}

void Report::stampaSinistra(const QString& testo, double x) {
  m_rigaIntatta = false;
  stampaAllineato(testo, x, yPos(), Allineamento::Sinistra);
}
void Report::stampaCentro(const QString& testo, double x) {
  m_rigaIntatta = false;
  stampaAllineato(testo, x, yPos(), Allineamento::Centro);
}
void Report::stampaDestra(const QString& testo, double x) {
  m_rigaIntatta = false;
  stampaAllineato(testo, x, yPos(), Allineamento::Destra);
}

void Report::stampaRitagliato(const QString& testo, double x1, double y1, double x2, double y2,
                              Allineamento allineamento, double baseline) {
  // Normalised so that the corners may come in any order. The box fixes the horizontal anchor and
  // the clipping, while the height of the text comes from the baseline alone.
  const QRectF area = QRectF(QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2))).normalized();
  double x = area.left();
  if (allineamento == Allineamento::Centro) x = area.center().x();
  if (allineamento == Allineamento::Destra) x = area.right();
  Testo t = nuovoTesto(QPointF(x, inMm(baseline)), testo, m_carattere,
                       allineamento == Allineamento::Giustificato ? Allineamento::Sinistra : allineamento);
  t.ritaglio = area;
  aggiungi(std::move(t));
}

void Report::stampaGiustificato(const QString& testo, double sinistra, double destra, double y, bool ultimaRiga) {
  Testo t = nuovoTesto(QPointF(inMm(sinistra), inMm(y)), testo, m_carattere);
  // Spreading needs a gap between words. Blanks at the ends don't count, so a single word stays
  // left-aligned, like a paragraph's last line.
  if (!ultimaRiga && testo.trimmed().contains(QLatin1Char(' '))) {
    t.allineamento = Allineamento::Giustificato;
    t.larghezza = inMm(destra - sinistra);
  }
  aggiungi(std::move(t));
}

// ---- Report: column slots ---------------------------------------------------

void Report::cancellaColonne() {
  m_colonne.clear();
  m_colonnaCorrente = -1;
}

void Report::aggiungiColonna(const Colonna& colonna) { m_colonne.append(colonna); }

void Report::aggiungiColonna(double sinistra, Allineamento allineamento, double larghezza, double margine,
                             unsigned bordi, int ombreggiatura) {
  m_colonne.append(Colonna{sinistra, larghezza, allineamento, margine, bordi, ombreggiatura});
}

void Report::setColonne(const QVector<Colonna>& colonne) {
  m_colonne = colonne;
  m_colonnaCorrente = -1;
}

void Report::salvaColonne(int numero) { m_colonneSalvate[numero] = m_colonne; }

// With an unknown number the current slots and the slot counter stay as they were.
bool Report::ripristinaColonne(int numero) {
  auto it = m_colonneSalvate.find(numero);
  if (it == m_colonneSalvate.end()) return false;
  setColonne(it->second);
  return true;
}

void Report::primaColonna() { m_colonnaCorrente = -1; }

// Walks the slots from the left margin, since a following slot depends on those before it. With a
// margin of 15 and widths 30 and 20, slots 0 and 1 start at 15 and 45; a third slot with its own
// left edge of 100 starts at 100. An index equal to the number of slots gives the right end of the
// last one.
double Report::sinistraColonna(int indice) const {
  double x = margineSinistro();
  for (int i = 0; i <= indice && i < m_colonne.size(); ++i) {
    const Colonna& c = m_colonne[i];
    // Segue is a NaN, which is unequal even to itself, so it can only be told by isnan and not by
    // ==.
    if (!std::isnan(c.sinistra)) x = c.sinistra;
    if (i < indice) x += c.larghezza;
  }
  return x;
}

QString Report::taglia(const QString& testo, const Carattere& c, double larghezzaMm) {
  if (misure::larghezzaTesto(c, testo) <= larghezzaMm) return testo;
  qsizetype lo = 0, hi = testo.size();
  while (lo < hi) {
    // Rounded up on purpose: with lo = 3 and hi = 4, rounding down would give 3 again and the loop
    // would not end if that length fits.
    const qsizetype mid = (lo + hi + 1) / 2;
    if (misure::larghezzaTesto(c, testo.left(mid)) <= larghezzaMm)
      lo = mid;
    else
      hi = mid - 1;
  }
  return testo.left(lo);
}

QString Report::tagliaConPuntini(const QString& testo, const Carattere& c, double larghezzaMm) {
  if (misure::larghezzaTesto(c, testo) <= larghezzaMm) return testo;
  // The longest start that still leaves room for the mark, without the blanks it ends on.
  static const QString puntini = QStringLiteral(" ...");
  // The mark's width is set aside first: with 20 mm of room and a mark of 3 mm, the text gets 17.
  // Where not even the mark fits the result is empty, and the cell shows no text.
  const double resto = larghezzaMm - misure::larghezzaTesto(c, puntini);
  if (resto < 0) return {};
  QString t = taglia(testo, c, resto);
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t + puntini;
}

double Report::internoColonna(int indice) const {
  if (indice < 0 || indice >= m_colonne.size()) return 0;
  const Colonna& c = m_colonne[indice];
  // Must agree with the inner width disegnaCella uses. A 30 mm slot with the default margin leaves
  // 30 - 2 * 1.27 = 27.46 mm; margins wider than the slot give 0, not a negative width.
  return std::max(0.0, c.larghezza - 2 * (c.margine < 0 ? daMm(MargineColonnaMm) : c.margine));
}

QString Report::tagliaA(const QString& testo, double larghezza) const { return taglia(testo, m_carattere, inMm(larghezza)); }

void Report::stampaColonna(const QString& testo) {
  m_rigaIntatta = false;
  // Advances for empty texts and past the last slot too, so each call uses up one slot. A new
  // line, primaColonna or setColonne brings it back to the first.
  ++m_colonnaCorrente;
  if (m_colonnaCorrente >= m_colonne.size()) return;  // more texts than slots: nothing to put them in
  const Colonna& c = m_colonne[m_colonnaCorrente];
  disegnaCella(c, inMm(sinistraColonna(m_colonnaCorrente)), testo);
  // Leaves the cursor at the slot's right edge, whatever the text's width or alignment, so that
  // stampa can go on from there.
  m_x = inMm(sinistraColonna(m_colonnaCorrente) + c.larghezza);
}

// The left edge comes in millimetres, but the fields of the slot are in report units. The cell is
// as high as a line of the current font, so rows printed with nuovaRiga in one font meet without a
// gap.
void Report::disegnaCella(const Colonna& c, double sinistra, const QString& testo) {
  const double larghezza = inMm(c.larghezza);
  const double cima = m_y - spazioSopra(m_carattere);
  const double fondo = cima + interlinea(m_carattere);
  const QRectF cella(sinistra, cima, larghezza, fondo - cima);
  if (c.ombreggiatura > 0) {
    // Per cent of black turned into a grey level: 20 gives 255 * 80 / 100 = 204. Values above 100
    // are clamped to black.
    const int grigio = std::clamp(int(std::lround(255.0 * (100 - c.ombreggiatura) / 100.0)), 0, 255);
    aggiungi(Rettangolo{cella, std::nullopt, QColor(grigio, grigio, grigio)});
  }
  if (!testo.isEmpty()) {
    const double margine = c.margine < 0 ? MargineColonnaMm : inMm(c.margine);
    const double interno = std::max(0.0, larghezza - 2 * margine);
    const QString t = tagliaConPuntini(testo, m_carattere, interno);
    if (!t.isEmpty()) {
      double x = sinistra + margine;
      if (c.allineamento == Allineamento::Centro) x = sinistra + larghezza / 2;
      if (c.allineamento == Allineamento::Destra) x = sinistra + larghezza - margine;
      const Allineamento a = c.allineamento == Allineamento::Giustificato ? Allineamento::Sinistra : c.allineamento;
      aggiungi(nuovoTesto(QPointF(x, m_y), t, m_carattere, a));
    }
  }
  // The borders are separate bits, so one slot can have several; each is its own line drawn with
  // the pen in force now.
  if (c.bordi & BordoSinistro) aggiungi(Linea{cella.topLeft(), cella.bottomLeft(), m_penna});
  if (c.bordi & BordoDestro) aggiungi(Linea{cella.topRight(), cella.bottomRight(), m_penna});
  if (c.bordi & BordoSuperiore) aggiungi(Linea{cella.topLeft(), cella.topRight(), m_penna});
  if (c.bordi & BordoInferiore) aggiungi(Linea{cella.bottomLeft(), cella.bottomRight(), m_penna});
}

// ---- Report: drawing --------------------------------------------------------

void Report::setSpessorePenna(double spessore) { m_penna.spessore = inMm(spessore); }
double Report::spessoreMinimo() const { return daMm(PennaMinimaMm); }

void Report::linea(double x1, double y1, double x2, double y2) {
  aggiungi(Linea{QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2)), m_penna});
  // Leaves the pen at the end point, so lineaA can carry on from a line. This position is separate
  // from the text cursor, and new lines and pages don't reset it.
  m_penna0 = QPointF(inMm(x2), inMm(y2));
}

void Report::spostaA(double x, double y) { m_penna0 = QPointF(inMm(x), inMm(y)); }

void Report::lineaA(double x, double y) {
  const QPointF a(inMm(x), inMm(y));
  aggiungi(Linea{m_penna0, a, m_penna});
  m_penna0 = a;
}

void Report::rettangolo(double x1, double y1, double x2, double y2) {
  const QRectF r = QRectF(QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2))).normalized();
  // Outlined with the current pen, and filled only when a fill colour is set.
  aggiungi(Rettangolo{r, m_penna, m_riempimento});
}

void Report::rettangoloArrotondato(double x1, double y1, double x2, double y2, double raggioX, double raggioY) {
  const QRectF r = QRectF(QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2))).normalized();
  aggiungi(Rettangolo{r, m_penna, m_riempimento, inMm(raggioX), inMm(raggioY)});
}

void Report::ombreggia(double x1, double y1, double x2, double y2, int percentuale) {
  // Zero or less adds nothing, rather than a white box.
  if (percentuale <= 0) return;
  const int grigio = std::clamp(int(std::lround(255.0 * (100 - percentuale) / 100.0)), 0, 255);
  const QRectF r = QRectF(QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2))).normalized();
  aggiungi(Rettangolo{r, std::nullopt, QColor(grigio, grigio, grigio)});
}

void Report::immagine(double x1, double y1, double x2, double y2, const QImage& img) {
  if (img.isNull()) return;
  const QRectF r = QRectF(QPointF(inMm(x1), inMm(y1)), QPointF(inMm(x2), inMm(y2))).normalized();
  aggiungi(Immagine{r, img});
}

// ---- Report: memo -----------------------------------------------------------

bool Report::stampaMemo(Memo& memo, int righeMassime, bool fermaAlFondo) {
  const double sinistra = memo.inizio;
  // A right edge not greater than the left one counts as unset, and the page's right margin is
  // used. Both edges are worked out once and hold for the whole call, also on the pages it starts.
  const double destra = memo.fine > memo.inizio ? memo.fine : larghezzaPagina() - margineDestro();
  int stampate = 0;
  while (!memo.vuoto()) {
    // Tested before a line is taken, so the memo keeps its place and a later call carries on with
    // the next line. If the last allowed line also empties the memo, the loop ends first and the
    // result is true.
    if (righeMassime > 0 && stampate >= righeMassime) return false;
    if (righeRimaste() < 1) {
      if (fermaAlFondo) return false;
      const Carattere c = m_carattere;
      nuovaPagina();
      m_carattere = c;  // the new page's header may have changed the font
    }
    // Taken only once there is room, because taking it moves the memo on. The width is measured
    // with the font restored above, the same one the line is printed with.
    const Memo::Riga r = memo.prossimaRiga(m_carattere, inMm(destra - sinistra));
    switch (memo.allineamento) {
      case Allineamento::Giustificato:
        stampaGiustificato(r.testo, sinistra, destra, yPos(), r.fineParagrafo);
        break;
      case Allineamento::Centro:
        stampaAllineato(r.testo, (sinistra + destra) / 2, yPos(), Allineamento::Centro);
        break;
      case Allineamento::Destra:
        stampaAllineato(r.testo, destra, yPos(), Allineamento::Destra);
        break;
      case Allineamento::Sinistra:
        stampaAllineato(r.testo, sinistra, yPos(), Allineamento::Sinistra);
        break;
    }
    // Also done after the last line, so the cursor ends at the start of the line below the memo.
    nuovaRiga();
    ++stampate;
  }
  return true;
}

}  // namespace report
