/*
 * Prints a fee document by laying a template of positioned elements over its data, then saves the
 * result as PDF or RTF. The report is run twice, because element positions can depend on the
 * number of pages and the first run supplies that number. In each run the fixed elements and grid
 * frames are drawn when a page opens, grid rows are printed by the body, and last-page elements
 * follow the rows. Any step that turns the page must first draw the multi-page elements on the
 * page it leaves, then restore the font and read the geometry again. The page count, the lowest
 * printed position and the last page given multi-page elements are shared by all these steps.
 */
#include "printing/RenderParcella.h"

#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "printing/PittoriElementi.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

#include <QImage>
#include <QSet>
#include <cmath>

namespace printing {

namespace {

using report::Allineamento;

// Template coordinates stay in template units until they are handed to the report, which works in
// millimetres. Fixed insets such as +1 or -5 added outside this call are therefore already
// millimetres.
double mm(double unita) { return PixelInMm(unita); }

const QString CRLF = QStringLiteral("\r\n");

// One trailing line end does not count as a line: "a\r\nb\r\n" gives two lines. Empty text gives
// no lines, so callers can loop without a check.
QStringList righeTesto(const QString& t) {
  QString s = t;
  s.replace(CRLF, QStringLiteral("\n"));
  QStringList l = s.split(QLatin1Char('\n'));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// Trailing line ends and TABs go, inner TABs become blanks.
QString pulisciTestoMemo(QString t) {
  // A CRLF also ends with a line feed, so the length to chop is chosen by testing CRLF first;
  // otherwise its carriage return would be left behind.
  while (t.endsWith(CRLF) || t.endsWith(QLatin1Char('\t')) || t.endsWith(QLatin1Char('\n')))
    t.chop(t.endsWith(CRLF) ? 2 : 1);
  return t.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// Drops characters from the end until the text plus the suffix fits the width. When not even the
// suffix fits, the suffix alone is returned, so the result can still be wider than asked.
QString taglia(const report::Report& r, QString t, double larghezza, const QString& coda = {}) {
  if (r.larghezzaTesto(t) <= larghezza) return t;
  while (!t.isEmpty() && r.larghezzaTesto(t + coda) > larghezza) t.chop(1);
  return t + coda;
}

// Offset and width are in template units, measured from the grid's left edge.
struct Colonna {
  double x = 0, larghezza = 0;
  QString campo, titolo;
};

// Each line holds TAB-separated values: field at index 1, title at 2, width at 3. A line whose
// width is not a number is skipped and takes no space, so widths 100, "x", 50 give two columns at
// 0 and 100.
QVector<Colonna> colonneGriglia(const ElementoModello& e) {
  QVector<Colonna> c;
  double x = 0;
  const QString prefisso = e.tabella + QLatin1Char('.');
  for (const QString& riga : righeTesto(e.colonne)) {
    const QStringList f = riga.split(QLatin1Char('\t'));
    bool ok = false;
    const double w = f.value(3).trimmed().toDouble(&ok);
    if (!ok) continue;
    QString campo = f.value(1).trimmed();
    // The field may be written as a variable: for a grid on DETTAGLI, "$DETTAGLI.DESCRIZIONE$"
    // becomes "DESCRIZIONE", the form the row printing compares and looks up.
    campo.remove(QLatin1Char('$'));
    if (campo.startsWith(prefisso, Qt::CaseInsensitive)) campo = campo.mid(prefisso.size());
    c.append({x, w, campo.toUpper(), f.value(2).trimmed()});
    x += w;
  }
  return c;
}

// The pension fund rows are computed and have no table behind them. This definition lets the grid
// find their fields and align them by type as it does for real tables: 'A' to the left, '#' to the
// right.
TabellaDati definizioneCassa() {
  TabellaDati t;
  t.esiste = true;
  for (const char* n : {"TIPO", "DESCRIZIONE", "DESCCOMPOSTA"}) t.campi.insert(QString::fromLatin1(n), {QString::fromLatin1(n), QLatin1Char('A'), 100});
  for (const char* n : {"ALIQUOTA", "QUOTA", "IMPORTO"}) t.campi.insert(QString::fromLatin1(n), {QString::fromLatin1(n), QLatin1Char('#'), 2});
  return t;
}

}  // namespace

// Codes are compared trimmed and in upper case; one that is not listed gives an empty name.
QString NomeCassaPrevidenza(const QString& codice) {
  static const QHash<QString, QString> nomi{
      {QStringLiteral("TC03"), QStringLiteral("Cassa previdenza e assistenza geometri")},
      {QStringLiteral("TC04"), QStringLiteral("Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti")},
      {QStringLiteral("TC06"), QStringLiteral("Cassa nazionale previdenza e assistenza ragionieri e periti commerciali")},
      {QStringLiteral("TC17"), QStringLiteral("Ente previdenza periti industriali e periti industriali laureati (EPPI)")},
      {QStringLiteral("TC18"), QStringLiteral("Ente previdenza e assistenza pluricategoriale (EPAP)")},
      {QStringLiteral("TC12"), QStringLiteral("Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)")}};
  return nomi.value(codice.trimmed().toUpper());
}

// A rate of 4.5 is written "4,5" and a rate of 4 as "4", without decimals. An unlisted code gives
// empty text rather than a sentence with no fund in it.
QString DescrizioneContributoCassa(const QString& codice, double aliquota) {
  static const QHash<QString, QString> frasi{
      {QStringLiteral("TC03"), QStringLiteral("la Cassa previdenza Geometri")},
      {QStringLiteral("TC04"), QStringLiteral("la Cassa previdenza Ingegneri e Architetti")},
      {QStringLiteral("TC06"), QStringLiteral("la Cassa previdenza Ragionieri e Periti commerciali")},
      {QStringLiteral("TC17"), QStringLiteral("l'Ente previdenza Periti Industriali")},
      {QStringLiteral("TC18"), QStringLiteral("l'Ente previdenza Pluricategoriale (EPAP)")},
      {QStringLiteral("TC12"), QStringLiteral("l'Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)")}};
  const QString frase = frasi.value(codice.trimmed().toUpper());
  if (frase.isEmpty()) return {};
  return QStringLiteral("Contributo del ") + QString::number(aliquota).replace(QLatin1Char('.'), QLatin1Char(',')) +
         QStringLiteral("% (quota parte) per ") + frase;
}

// Splits the document's pension contribution among up to four funds in proportion to rate times
// share. At least one row is returned, and the amounts add up to the rounded total.
QVector<QVariantMap> TabellaCassaPrevidenza(const DatiDocumento& dati) {
  const QVariantMap* p = dati.parametri.prima();
  const QVariantMap* d = dati.doc();
  const int dec = dati.fatture.decimali(QStringLiteral("TOTALECASSA"));
  const double totale = Importo(d, QStringLiteral("TOTALECASSA"));
  const double aliquotaCassa = Importo(p, QStringLiteral("ALIQUOTACASSA"));
  const bool associato = Valore(p, QStringLiteral("ASSOCIATO")).toBool();
  QVector<QVariantMap> righe;
  double somma = 0;
  // Without a combined rate there is nothing to divide by: the whole contribution goes on one row.
  if (associato && aliquotaCassa != 0) {
    for (int n = 1; n <= 4; ++n) {
      auto campo = [n](const char* c) -> QString { return QStringLiteral("CASSA%1_%2").arg(n).arg(QString::fromLatin1(c)); };
      const double aliquota = Importo(p, campo("ALIQUOTA")), quota = Importo(p, campo("QUOTA"));
      const QString tipo = Valore(p, campo("TIPO")).toString().trimmed();
      // A slot counts only when rate, share and type are all filled in; gaps between slots are
      // allowed.
      if (aliquota <= 0 || quota <= 0 || tipo.isEmpty()) continue;
      const QString descri = Valore(p, campo("DESCRI")).toString();
      // The combined rate is the divisor. With a total of 440, a combined rate of 4.4 and funds at
      // 4% for 60 and 5% for 40, the amounts are 440 * 0.04 * 60 / 4.4 = 240 and 440 * 0.05 * 40 /
      // 4.4 = 200.
      const double importo = shared::Arrotonda(dec, totale * (aliquota / 100) * quota / aliquotaCassa);
      righe.append({{QStringLiteral("TIPO"), NomeCassaPrevidenza(tipo)},
                    {QStringLiteral("DESCRIZIONE"), descri.isEmpty() ? QStringLiteral("* Indicare descrizione nei parametri generali") : descri},
                    {QStringLiteral("DESCCOMPOSTA"), DescrizioneContributoCassa(tipo, aliquota)},
                    {QStringLiteral("ALIQUOTA"), aliquota},
                    {QStringLiteral("QUOTA"), quota},
                    {QStringLiteral("IMPORTO"), importo}});
      somma += importo;
    }
  }
  // Reached when the studio is not associated, when the combined rate is zero, or when no slot was
  // complete. The single row carries the whole total, and its printed rate comes from the document
  // rather than from the parameters.
  if (righe.isEmpty()) {
    const QString tipo = Valore(p, QStringLiteral("TIPOCASSA")).toString();
    const QString nome = associato ? QStringLiteral("Cassa previdenza") : NomeCassaPrevidenza(tipo);
    righe.append({{QStringLiteral("TIPO"), associato ? QString() : nome},
                  {QStringLiteral("DESCRIZIONE"), nome},
                  {QStringLiteral("DESCCOMPOSTA"), associato ? nome : DescrizioneContributoCassa(tipo, aliquotaCassa)},
                  {QStringLiteral("ALIQUOTA"), Importo(d, QStringLiteral("ALIQUOTACASSA"))},
                  {QStringLiteral("QUOTA"), 100.0},
                  {QStringLiteral("IMPORTO"), totale}});
    somma = totale;
  }
  // Each share was rounded by itself, so the last row takes what is missing or in excess. With a
  // total of 100 and three shares of 33.33 the sum is 99.99, and the last row becomes 33.34. The
  // tolerance ignores floating-point noise.
  const double differenza = shared::Arrotonda(dec, totale) - shared::Arrotonda(dec, somma);
  if (std::abs(differenza) > 1e-9)
    righe.last()[QStringLiteral("IMPORTO")] = shared::Arrotonda(dec, righe.last().value(QStringLiteral("IMPORTO")).toDouble() + differenza);
  return righe;
}

RenderParcella::RenderParcella(const Modello& modello, const DatiDocumento& dati, FormatoUscita formato)
    : m_modello(modello), m_dati(dati), m_formato(formato) {}

// The first run is made with a page count of 0, meaning unknown, and its report is thrown away
// once the pages are counted. The second run can then recognise the last page and single-page
// documents. The field finally holds the pages really produced, which may differ because the
// geometry changed between the runs.
report::Documento RenderParcella::esegui() {
  m_totalePagine = 0;
  int prima = 0;
  {
    report::Report r;
    passata(r);
    prima = r.paginaCorrente();
  }
  m_totalePagine = prima;
  report::Report r;
  passata(r);
  m_totalePagine = r.paginaCorrente();
  return r.documento();
}

// Margins are zero because template positions are measured from the page edge. Both runs go
// through here, so they differ only by the page count known at the start.
void RenderParcella::passata(report::Report& r) {
  r.setMargini(0, 0, 0, 0);
  r.setTitolo(QStringLiteral("Rave Report"));
  // State left by the counting run must be cleared here, or the second run would believe some
  // pages already have their multi-page elements. The limit becomes the lowest bottom edge among
  // top-level data grids, and stays -1 when there are none.
  r.PrimaDiStampare = [this](report::Report&) {
    m_ultimaYPos = 0;
    m_ultimaYPosValida = -1;
    m_multipaginaSu = 0;
    for (const ElementoModello& e : m_modello)
      if (e.tipo == GrigliaDati && e.padre == -1) m_ultimaYPosValida = std::max(m_ultimaYPosValida, mm(e.top + e.height));
  };
  r.NuovaPagina = [this](report::Report& rr) { nuovaPagina(rr); };
  r.Stampa = [this](report::Report& rr) { stampa(rr); };
  r.esegui();
}

// Only top and height vary by page; left and width do not. In a three-page document, page 1 uses
// the First values, page 2 the Others and page 3 the Last. During the counting run page 3 also
// gets the Others, since the total is still 0.
RenderParcella::Geometria RenderParcella::geometria(const ElementoModello& e, int pagina) const {
  if (e.ugualePerTutte || m_totalePagine == 1) return {double(e.top), double(e.height)};
  if (pagina == 1) return {double(e.topFirst), double(e.heightFirst)};
  if (m_totalePagine > 0 && pagina == m_totalePagine) return {double(e.topLast), double(e.heightLast)};
  return {double(e.topOthers), double(e.heightOthers)};
}

// Draws what belongs to a page as soon as it opens. Last-page and multi-page elements are left for
// later, and first-page ones are accepted on page 1 only. A child is reached through its root, so
// it is not drawn here when its root is excluded, even if the child itself is allowed.
void RenderParcella::nuovaPagina(report::Report& r) {
  const int pagina = r.paginaCorrente();
  QVector<bool> ammessi(m_modello.size());
  QVector<int> radici;
  for (int i = 0; i < m_modello.size(); ++i) {
    const ElementoModello& e = m_modello.at(i);
    ammessi[i] = !e.ultimaPagina && !e.multiPagina && (pagina == 1 || !e.primaPagina);
    if (ammessi[i] && e.padre == -1) radici << i;
  }
  elementiPagina(r, radici, ammessi, false);
}

// An element that is not allowed is skipped, but its children are still visited and judged by
// their own flag. The set of drawn ids keeps an element from being drawn twice when it is both a
// listed root and a child of another, and stops a loop of parents.
void RenderParcella::elementiPagina(report::Report& r, const QVector<int>& radici, const QVector<bool>& ammessi, bool completo) {
  QSet<qint64> disegnati;
  for (int radice : radici) {
    // The node, then its children by PADRE, depth first.
    QVector<int> pila{radice};
    while (!pila.isEmpty()) {
      const int i = pila.takeLast();
      const ElementoModello& e = m_modello.at(i);
      if (disegnati.contains(e.id)) continue;
      disegnati.insert(e.id);
      if (ammessi.value(i)) disegna(r, e, completo);
      // Children are pushed from last to first because the stack returns the latest one: they are
      // then drawn in template order, which decides what covers what.
      for (int k = m_modello.size() - 1; k >= 0; --k)
        if (m_modello.at(k).padre == e.id && k != i) pila.append(k);
    }
  }
}

// With completo false, data grids give only their frame and manual grids nothing, since their rows
// are printed once by the body. With it true, the element is drawn whole on the current page.
void RenderParcella::disegna(report::Report& r, const ElementoModello& e, bool completo) {
  const QPointF o = PosizioneAssoluta(m_modello, e);
  switch (e.tipo) {
    case Pannello: pannello(r, e, o); break;
    case Etichetta:
      // Here the table property of a label holds the name of a FATTURE field: the label is printed
      // only while that field resolves to some text, so a caption disappears together with its
      // value.
      if (!e.tabella.trimmed().isEmpty() &&
          m_dati.risolviVariabili(QStringLiteral("$FATTURE.") + e.tabella.trimmed() + QLatin1Char('$'), r.paginaCorrente()).isEmpty())
        return;
      etichetta(r, e, o);
      break;
    case GrigliaDati: grigliaDati(r, e, o, completo ? Modo::Entrambi : Modo::SoloCornice); break;
    case Linea: linea(r, e, o); break;
    case MemoCampo: memo(r, e, o); break;
    case Immagine: immagine(r, e, o); break;
    case GrigliaManuale:
      if (completo) grigliaManuale(r, e, o);
      break;
    default: break;
  }
}

// Rows come first because they decide how many pages exist. Last-page elements can be placed only
// after that, on the page where the rows ended or on a new one.
void RenderParcella::stampa(report::Report& r) {
  for (const ElementoModello& e : m_modello) {
    if (e.ultimaPagina || (e.tipo != GrigliaDati && e.tipo != GrigliaManuale)) continue;
    const QPointF o = PosizioneAssoluta(m_modello, e);
    if (e.tipo == GrigliaManuale) grigliaManuale(r, e, o);
    else grigliaDati(r, e, o, Modo::SoloRighe);
  }
  // Pages left during the rows got their multi-page elements at the break; this call serves the
  // page on which the rows stopped.
  if (r.paginaCorrente() > 1) multipagina(r);
  QVector<int> ultime;
  for (int i = 0; i < m_modello.size(); ++i)
    if (m_modello.at(i).ultimaPagina && !m_modello.at(i).multiPagina) ultime << i;
  if (!ultime.isEmpty()) {
    // The space under the grids is taken when rows went below the lowest grid edge: with a limit
    // of 200 mm and rows down to 210, the last-page elements move to a new page. The current page
    // must receive its multi-page elements before it is left.
    if (m_ultimaYPosValida != -1 && m_ultimaYPosValida < m_ultimaYPos) {
      multipagina(r);
      r.nuovaPagina();
    }
    elementiPagina(r, ultime, QVector<bool>(m_modello.size(), true), true);
  }
  // Covers a final page opened just above, or one that had none yet. In the counting run the total
  // is 0, so this does not apply.
  if (r.paginaCorrente() == m_totalePagine && m_totalePagine > 1) multipagina(r);
}

// May be called several times on a page and draws once. The page is recorded before drawing
// because a grid among these elements can reach its own bottom and call this again. Nothing is
// drawn when the document is known to have a single page.
void RenderParcella::multipagina(report::Report& r) {
  if (m_multipaginaSu == r.paginaCorrente() || (m_totalePagine == 1)) return;
  m_multipaginaSu = r.paginaCorrente();
  QVector<int> radici;
  for (int i = 0; i < m_modello.size(); ++i)
    if (m_modello.at(i).multiPagina) radici << i;
  if (!radici.isEmpty()) elementiPagina(r, radici, QVector<bool>(m_modello.size(), true), true);
}

void RenderParcella::carattere(report::Report& r, const ElementoModello& e, double punti) const {
  ImpostaCarattere(r, e, m_formato == FormatoUscita::Rtf, punti);
}

void RenderParcella::pannello(report::Report& r, const ElementoModello& e, QPointF o) {
  DisegnaPannello(r, e, o, m_formato == FormatoUscita::Pdf);
}

// The page number goes into the resolution of variables, so the same caption can give different
// text on different pages.
void RenderParcella::etichetta(report::Report& r, const ElementoModello& e, QPointF o) {
  DisegnaEtichetta(r, e, o, m_dati.risolviVariabili(e.caption, r.paginaCorrente()), m_formato == FormatoUscita::Rtf);
}

void RenderParcella::linea(report::Report& r, const ElementoModello& e, QPointF o) { DisegnaLinea(r, e, o); }

// The picture data is read from FIGURA in the INTESTAZIONE row; the element supplies the place.
void RenderParcella::immagine(report::Report& r, const ElementoModello& e, QPointF o) {
  DisegnaImmagine(r, e, o, Valore(m_dati.intestazione.prima(), QStringLiteral("FIGURA")).toByteArray());
}

// One condition is enough. A regime that is empty or unknown is not among RF02, RF03 and RF19, so
// it also gives true.
bool RenderParcella::CopiaCortesia(const DatiDocumento& dati) {
  const QVariantMap* i = dati.intestazione.prima();
  const QString regime = Valore(i, QStringLiteral("REGIMEFISCALEFATTURA")).toString().trimmed().toUpper();
  return Valore(dati.doc(), QStringLiteral("SEZIONALE")).toInt() == 2 ||
         (regime != QLatin1String("RF02") && regime != QLatin1String("RF03") && regime != QLatin1String("RF19")) ||
         Valore(i, QStringLiteral("FATTURAZIONEELETTRONICA")).toBool();
}

// Reads the field named by the caption, from FATTURE or INTESTAZIONE only, and adds wording that
// depends on the document. Any other table, a missing row or field, or a name containing PASSWORD
// gives empty text, and the memo is then not printed.
QString RenderParcella::testoMemo(const ElementoModello& e) const {
  const QString tabella = e.tabella.trimmed().toUpper(), campo = e.caption.trimmed().toUpper();
  if (campo.isEmpty() || campo.contains(QLatin1String("PASSWORD"))) return {};
  const TabellaDati* t = tabella == QLatin1String("FATTURE") ? &m_dati.fatture
                         : tabella == QLatin1String("INTESTAZIONE") ? &m_dati.intestazione : nullptr;
  if (!t || !t->prima() || !t->haCampo(campo)) return {};
  QString testo = DatiDocumento::testoCampo(*t, t->prima(), campo);
  const QVariantMap* d = m_dati.doc();
  const QVariantMap* i = m_dati.intestazione.prima();
  const QString tipo = Valore(d, QStringLiteral("TIPODOCUMENTO")).toString();
  // Notices and quotes are excluded before the courtesy copy rule is asked, and so is the case
  // with no document.
  const bool copia = d && tipo != QLatin1String("Avviso di parcella") && tipo != QLatin1String("Preventivo") && CopiaCortesia(m_dati);
  auto aggiungi = [&testo](const QString& altro) {
    if (altro.isEmpty()) return;
    testo += (testo.isEmpty() ? QString() : CRLF) + altro;
  };
  if (tabella == QLatin1String("INTESTAZIONE") && campo == QLatin1String("REGIMEFISCALE") && d) {
    if (Valore(d, QStringLiteral("IVADIFFERITA")).toBool()) aggiungi(Valore(d, QStringLiteral("REGIMEIVADIFFERITA")).toString());
    if (Valore(d, QStringLiteral("SPLITPAYMENT")).toBool()) aggiungi(QStringLiteral("SPLIT PAYMENT (SCISSIONE DEI PAGAMENTI)"));
    // The comparison is strict and made on the rounded total: 77.47 adds nothing, 77.48 adds the
    // wording when the regime is RF19.
    if (shared::Arrotonda(m_dati.fatture.decimali(QStringLiteral("TOTALEDOCUMENTO")), Importo(d, QStringLiteral("TOTALEDOCUMENTO"))) > 77.47 &&
        Valore(i, QStringLiteral("REGIMEFISCALEFATTURA")).toString().trimmed().toUpper() == QLatin1String("RF19"))
      aggiungi(Valore(i, QStringLiteral("DICITURABOLLO")).toString());
  }
  if (tabella == QLatin1String("INTESTAZIONE") && campo == QLatin1String("DICITURACOPIAFATTURA") && !copia) return {};
  if (tabella == QLatin1String("FATTURE") && campo == QLatin1String("ANNOTAZIONI") && copia &&
      Valore(i, QStringLiteral("COPIAFATTURAINANNOTAZIONI")).toBool()) {
    // The notes are kept aside because the helper appends to the text itself. The copy wording
    // goes first and the notes follow on a new line; if the wording is empty, no blank line
    // precedes them.
    const QString note = testo;
    testo = Valore(i, QStringLiteral("DICITURACOPIAFATTURA")).toString();
    aggiungi(note);
  }
  return testo;
}

// The text is held inside its box: lines that do not fit above the bottom are dropped and do not
// open a new page. Justification is used for PDF only.
void RenderParcella::memo(report::Report& r, const ElementoModello& e, QPointF o) {
  const QString testo = testoMemo(e);
  if (testo.isEmpty()) return;
  carattere(r, e);
  const double x = e.left + o.x(), y0 = e.top + o.y();
  r.setYPos(mm(y0 + 11));
  const double sinistra = std::round(mm(x)) + 1, destra = std::round(mm(x + e.width)) - 1;
  const double fondo = std::round(mm(y0 + 11 + e.height)) - 5;
  testoMultiriga(r, testo, sinistra, destra, fondo, 0, true,
                 m_formato == FormatoUscita::Pdf ? Allineamento::Giustificato : Allineamento::Sinistra, nullptr);
}

// Prints wrapped text from the current position and returns the position of its last line. With
// ferma the text stops at the bottom; otherwise it goes on to a new page, at ripresa or, when a
// grid is given, under that grid's header. Empty text leaves every position as it was.
double RenderParcella::testoMultiriga(report::Report& r, const QString& testo, double sinistra, double destra, double fondo,
                                      double ripresa, bool ferma, Allineamento al, const ElementoModello* griglia) {
  const QString pulito = pulisciTestoMemo(testo);
  double y = r.yPos();
  double ultima = y;
  if (pulito.isEmpty()) return ultima;
  const QVector<report::Memo::Riga> righe = report::Memo::spezza(pulito, r.carattere(), destra - sinistra);
  for (const report::Memo::Riga& riga : righe) {
    if (fondo - y <= 1) {
      if (ferma) break;
      // Opening a page draws its fixed elements, which set their own fonts, so the text's font is
      // saved and put back. Multi-page elements go on the old page, hence before the break.
      const report::Carattere c = r.carattere();
      multipagina(r);
      r.nuovaPagina();
      r.setCarattere(c);
      y = ripresa;
      // The grid can have another top and height on the new page, so both the starting line and
      // the bottom are worked out again; keeping the old ones would print outside the frame.
      if (griglia) {
        const Geometria g = geometria(*griglia, r.paginaCorrente());
        const double hh = griglia->header ? griglia->headerHeight : 0;
        const QPointF o = PosizioneAssoluta(m_modello, *griglia);
        fondo = mm(o.y() + g.top + g.height) - (griglia->footer ? mm(griglia->footerHeight) : 0);
        y = mm(o.y() + g.top + hh + 11);
      }
    }
    if (al == Allineamento::Giustificato) r.stampaGiustificato(riga.testo, sinistra, destra, y, riga.fineParagrafo);
    else {
      // This is the anchor for the alignment: the right edge, the middle or the left edge of the
      // text area.
      const double x = al == Allineamento::Destra ? destra : al == Allineamento::Centro ? (sinistra + destra) / 2 : sinistra;
      r.stampaAllineato(riga.testo, x, y, al);
    }
    ultima = y;
    y += r.altezzaRiga();
  }
  // The shared mark gets the position after the text, while the report stays on the last printed
  // line so that the caller's line advance starts from there.
  m_ultimaYPos = y;
  r.setYPos(ultima);
  return ultima;
}

// The data grid as it is printed: its frame and titles, then its rows, each moved to
// the next page when it would pass the grid's bottom.
class RenderParcella::StampaGriglia {
 public:
  // The geometry is that of the page current at construction, so the object must be created on the
  // page where drawing begins. The printer, report and element are held by reference and must
  // outlive it.
  StampaGriglia(RenderParcella& p, report::Report& r, const ElementoModello& e, QPointF o)
      : p_(p), r_(r), e_(e), o_(o), colonne_(colonneGriglia(e)), g_(p.geometria(e, r.paginaCorrente())),
        hh_(e.header ? e.headerHeight : 0), fh_(e.footer ? e.footerHeight : 0), x0_(o.x() + e.left),
        decNetto_(p.m_dati.dettagli.decimali(QStringLiteral("COMPENSONETTO"))),
        decLordo_(p.m_dati.dettagli.decimali(QStringLiteral("COMPENSOLORDO"))),
        giustifica_(p.m_formato == FormatoUscita::Pdf ? Allineamento::Giustificato : Allineamento::Sinistra) {}

  // Must be called with the grid's font already set, since titles are measured and printed with
  // it. Rounded corners are drawn for PDF only.
  void cornice() {
    const double y0 = o_.y() + g_.top;
    r_.setPenna({Qt::black, 0.2, Qt::SolidLine});
    r_.setRiempimento(std::nullopt);
    if (e_.roundedBorder && p_.m_formato == FormatoUscita::Pdf)
      r_.rettangoloArrotondato(mm(x0_), mm(y0), mm(x0_ + e_.width), mm(y0 + g_.height), 4, 4);
    else r_.rettangolo(mm(x0_), mm(y0), mm(x0_ + e_.width), mm(y0 + g_.height));
    if (hh_ > 5) r_.linea(mm(x0_), mm(y0 + hh_), mm(x0_ + e_.width), mm(y0 + hh_));
    if (fh_ > 5) r_.linea(mm(x0_), mm(y0 + g_.height - fh_), mm(x0_ + e_.width), mm(y0 + g_.height - fh_));
    // The right edge of the last column is the frame itself, so no line is drawn there. If some
    // column line was skipped as invalid, the counts differ and the last valid column gets its
    // closing line too.
    const int ultimaRiga = int(righeTesto(e_.colonne).size());
    if (e_.printBorder)
      for (int i = 0; i < colonne_.size(); ++i)
        if (!(i == colonne_.size() - 1 && colonne_.size() == ultimaRiga)) {
          const double x = mm(x0_ + colonne_[i].x + colonne_[i].larghezza);
          r_.linea(x, mm(y0), x, mm(y0 + g_.height));
        }
    if (hh_ <= 5) return;
    r_.setYPos(mm(y0 + 11));
    for (const Colonna& c : colonne_) {
      const double s = mm(x0_ + c.x) + 1, d = mm(x0_ + c.x + c.larghezza) - 1;
      const QString t = taglia(r_, c.titolo, d - s, QStringLiteral(" ..."));
      if (!t.isEmpty()) r_.stampaAllineato(t, (s + d) / 2, r_.yPos(), Allineamento::Centro);
    }
  }

  // Prints the rows of DETTAGLI, RIEPILOGOIVA or CASSAPREVIDENZA, and nothing for other sources.
  // Every printed row follows the same order: check the bottom, print the cells, advance. Printing
  // first would put a row over the footer.
  void righe() {
    const QString sorgente = e_.tabella.trimmed().toUpper();
    const bool dettagli = sorgente == QLatin1String("DETTAGLI");
    const TabellaDati cassa = definizioneCassa();
    const TabellaDati* t = dettagli                                    ? &p_.m_dati.dettagli
                           : sorgente == QLatin1String("RIEPILOGOIVA")   ? &p_.m_dati.riepilogoIva
                           : sorgente == QLatin1String("CASSAPREVIDENZA") ? &cassa
                                                                         : nullptr;
    if (!t) return;
    const QVector<QVariantMap> righe = t == &cassa ? TabellaCassaPrevidenza(p_.m_dati) : t->righe;
    r_.setYPos(mm(o_.y() + g_.top + hh_ + 10));
    for (const QVariantMap& riga : righe) {
      const int ordine = Valore(&riga, QStringLiteral("ORDINE")).toInt();
      // Detail rows with ORDINE 998 and 1000 are printed only when the grid has the matching
      // option on.
      if (dettagli && ((ordine == 998 && !e_.stampaBollo) || (ordine == 1000 && !e_.stampaDirApp))) continue;
      controllaFondo();
      rigaTabella(*t, sorgente == QLatin1String("RIEPILOGOIVA"), dettagli, riga);
      avanza();
      // A discounted detail takes a second row, with its own bottom check, so the two can end up
      // on different pages.
      if (!dettagli || Importo(&riga, QStringLiteral("SCONTO")) == 0) continue;
      controllaFondo();
      rigaSconto(riga);
      avanza();
    }
    if (dettagli && !Valore(p_.m_dati.doc(), QStringLiteral("FATTUREACCONTO")).toString().isEmpty()) righeAcconti();
  }

 private:
  // Depends on the geometry of the current page, so it must be asked again after a page change.
  double fondo() const { return mm(o_.y() + g_.top + g_.height - fh_); }

  // A row that ends exactly on the bottom still fits. The geometry is read after the break,
  // because it depends on the new page number, and the font is restored because the page's fixed
  // elements changed it.
  void controllaFondo() {
    if (r_.yPos() + r_.altezzaRiga() <= fondo()) return;
    const report::Carattere c = r_.carattere();
    p_.multipagina(r_);
    r_.nuovaPagina();
    r_.setCarattere(c);
    g_ = p_.geometria(e_, r_.paginaCorrente());
    r_.setYPos(mm(o_.y() + g_.top + hh_ + 11));
  }

  // The gap is three line steps at half the font size: 10 points give three steps at 5. The font
  // is then restored and the lowest position updated, which the body later compares with the grid
  // limit.
  void avanza() {
    const report::Carattere c = r_.carattere();
    r_.setDimensioneFont(std::max(1.0, std::round(c.punti / 2)));
    r_.nuovaRiga(3);
    r_.setCarattere(c);
    p_.m_ultimaYPos = std::max(p_.m_ultimaYPos, r_.yPos());
  }

  // A single-line cell stays on the current line. A multi-line one wraps, can turn the page and
  // leaves the position on its last line, so the columns after it are printed level with that
  // line.
  void cella(const Colonna& c, const QString& testo, Allineamento al, bool multiriga = false) {
    const double s = mm(x0_ + c.x) + 2, d = mm(x0_ + c.x + c.larghezza) - 1;
    if (!multiriga) return StampaCella(r_, testo, s, d, al);
    const double ripresa = mm(o_.y() + g_.top + hh_ + 11);
    p_.testoMultiriga(r_, testo, s, d, fondo(), ripresa, false, al, &e_);
  }

  QString importo(double v) const { return DatiDocumento::importo(decNetto_, v); }

  // Rows other than details get class -1, which leaves the fee and expense columns empty. For
  // details, class 0 fills ONORARI, 1 SPESEIMPONIBILI and 2 SPESEART15, while SPESE takes 1 and
  // above. A column whose field the table does not have stays blank.
  void rigaTabella(const TabellaDati& t, bool riepilogoIva, bool dettagli, const QVariantMap& riga) {
    const int classe = dettagli ? qRound(Importo(&riga, QStringLiteral("TEMPN1"))) : -1;
    const double sconto = Importo(&riga, QStringLiteral("SCONTO"));
    for (const Colonna& c : colonne_) {
      const QString& f = c.campo;
      if (f == QLatin1String("ONORARI")) {
        // A discounted row shows the gross amount because the discount follows on its own row:
        // gross 1000 and discount 100 print as 1000 and then -100. Without a discount the net
        // amount is used.
        if (classe == 0)
          cella(c,
                importo(Importo(&riga, dettagli && sconto != 0 ? QStringLiteral("COMPENSOLORDO") : QStringLiteral("COMPENSONETTO"))),
                Allineamento::Destra);
      } else if (f == QLatin1String("SPESE") || f == QLatin1String("SPESEIMPONIBILI") || f == QLatin1String("SPESEART15")) {
        const bool si = f == QLatin1String("SPESE") ? classe >= 1 : f == QLatin1String("SPESEIMPONIBILI") ? classe == 1 : classe == 2;
        if (si) cella(c, importo(Importo(&riga, QStringLiteral("COMPENSONETTO"))), Allineamento::Destra);
      } else if (f == QLatin1String("DESCRIZIONE") && riepilogoIva) {
        cella(c, QStringLiteral("I.V.A. ") + Valore(&riga, f).toString(), Allineamento::Sinistra);
      } else if (t.haCampo(f) && !f.contains(QLatin1String("PASSWORD"))) {
        const db::FieldDef* def = t.campo(f);
        const QChar tipo = def ? def->type : QLatin1Char('A');
        // Types M and F wrap over several lines; text, dates and the other listed types go left on
        // one line, and what remains is treated as a number and goes right.
        if (tipo == QLatin1Char('M') || tipo == QLatin1Char('F')) cella(c, Valore(&riga, f).toString(), giustifica_, true);
        else if (db::isTextType(tipo) || tipo == QLatin1Char('D') || tipo == QLatin1Char('T') || tipo == QLatin1Char('@'))
          cella(c, DatiDocumento::testoCampo(t, &riga, f), Allineamento::Sinistra);
        else cella(c, DatiDocumento::testoCampo(t, &riga, f), Allineamento::Destra);
      }
    }
  }

  // The discount (or increase) as a row of its own.
  void rigaSconto(const QVariantMap& riga) {
    // A negative value is an increase. The amount is printed with its sign reversed: 100 appears
    // as -100, and -100 as 100.
    const double sconto = Importo(&riga, QStringLiteral("SCONTO"));
    QString testo = Valore(&riga, QStringLiteral("DESCSCONTO")).toString();
    if (testo.isEmpty()) {
      testo = sconto > 0 ? QStringLiteral("Sconto") : QStringLiteral("Aumento");
      // The percentage refers to the gross fee without ONORARIOVACAZIONE: gross 1200, 200 of those
      // and a discount of 100 give a base of 1000 and 10%. A zero base leaves the percentage out,
      // as it would divide by zero.
      const double base = Importo(&riga, QStringLiteral("COMPENSOLORDO")) - Importo(&riga, QStringLiteral("ONORARIOVACAZIONE"));
      if (Valore(p_.m_dati.doc(), QStringLiteral("SCONTOPERCENTUALE")).toBool() && base != 0)
        testo += QStringLiteral(" pari al ") + shared::FormattaNumero(decLordo_, false, std::abs(sconto * 100 / base)) +
                 QStringLiteral("% di € ") + shared::FormattaNumero(decLordo_, false, base);
    }
    for (const Colonna& c : colonne_) {
      if (c.campo == QLatin1String("ONORARI")) cella(c, importo(-sconto), Allineamento::Destra);
      else if (c.campo == QLatin1String("DESCRIZIONE")) cella(c, testo, giustifica_, true);
    }
  }

  // The advances deducted by a balance, one row each.
  void righeAcconti() {
    const bool fattura = p_.m_dati.titolo.toUpper().contains(QLatin1String("FATTURA"));
    for (const QVariantMap& a : p_.m_dati.acconti.righe) {
      controllaFondo();
      if (!a.isEmpty()) {
        const QString testo =
            (fattura ? QStringLiteral("A detrarre acconto, fattura n. ") : QStringLiteral("A detrarre acconto, parcella n. ")) +
            Valore(&a, QStringLiteral("NUMDOCUMENTO")).toString() + QStringLiteral(" del ") +
            db::Table::plainText(QLatin1Char('D'), Valore(&a, QStringLiteral("DATA")));
        // The net fee of an advance includes its taxable expenses, which have their own column. A
        // net of 1000 with expenses of 200 gives -800 under ONORARI and -200 under
        // SPESEIMPONIBILI.
        const double spese = Importo(&a, QStringLiteral("TOTALESPESEIMPONIBILI"));
        for (const Colonna& c : colonne_) {
          if (c.campo == QLatin1String("DESCRIZIONE")) cella(c, testo, giustifica_, true);
          else if (c.campo == QLatin1String("SPESEART15"))
            cella(c, importo(-Importo(&a, QStringLiteral("TOTALEESCLUSO"))), Allineamento::Destra);
          else if (c.campo == QLatin1String("SPESEIMPONIBILI")) cella(c, importo(-spese), Allineamento::Destra);
          else if (c.campo == QLatin1String("ONORARI"))
            cella(c, importo(-(Importo(&a, QStringLiteral("COMPENSONETTO")) - spese)), Allineamento::Destra);
        }
      }
      avanza();
    }
  }

  RenderParcella& p_;
  report::Report& r_;
  const ElementoModello& e_;
  const QPointF o_;
  const QVector<Colonna> colonne_;
  // Not constant, unlike the values around it: it is replaced each time the row check turns the
  // page.
  Geometria g_;
  const double hh_, fh_, x0_;
  const int decNetto_, decLordo_;
  const Allineamento giustifica_;
};

// The frame is drawn again on every page the grid's page rules allow, the rows once, which is why
// the two can be asked for separately. A grid without a table or columns prints nothing.
void RenderParcella::grigliaDati(report::Report& r, const ElementoModello& e, QPointF o, Modo modo) {
  if (e.tabella.trimmed().isEmpty() || e.colonne.trimmed().isEmpty()) return;
  StampaGriglia g(*this, r, e, o);
  carattere(r, e);
  if (modo != Modo::SoloRighe) g.cornice();
  if (modo != Modo::SoloCornice) g.righe();
}

// Prints free rows of cells whose text contains variables. A row is dropped when its key cell
// resolves to nothing, so optional lines leave no gap.
void RenderParcella::grigliaManuale(report::Report& r, const ElementoModello& e, QPointF o) {
  if (e.colonne.trimmed().isEmpty() || e.righe.trimmed().isEmpty()) return;
  QVector<double> larghezze;
  int chiave = -1;
  const QStringList defColonne = righeTesto(e.colonne);
  for (int i = 0; i < defColonne.size(); ++i) {
    const QStringList f = defColonne.at(i).split(QLatin1Char('\t'));
    // A width that is not a number becomes 0 and the column is kept, so that column positions
    // still match the cells of each row.
    larghezze << f.value(1).trimmed().toDouble();
    // The first column marked "1" is the key; with no mark, column 0 is used.
    if (f.size() == 3 && f.at(2).trimmed() == QLatin1String("1") && chiave < 0) chiave = i;
  }
  if (chiave < 0) chiave = 0;
  QVector<QStringList> modello, allineamenti;
  for (const QString& riga : righeTesto(e.righe)) modello << riga.split(QLatin1Char('\t'));
  for (const QString& riga : righeTesto(e.allineamenti)) allineamenti << riga.split(QLatin1Char('\t'));
  carattere(r, e);
  const double x0 = o.x() + e.left, y0 = o.y() + e.top;
  r.setYPos(mm(y0 + 11));
  bool lineaPrecedente = false;

  // A rule is not drawn again until some text has been printed after it, so two separators do not
  // pile up when the rows between them were dropped. The flag changes at the end of the row, which
  // lets several rule cells in one row all be drawn. A row with a suppressed rule still advances.
  auto stampaRiga = [&](const QStringList& celle, const QStringList& al, int colonnaChiave) {
    const QString c = celle.value(colonnaChiave);
    if (c != QLatin1String("$LINEA$") && m_dati.risolviVariabiliGriglia(c).isEmpty()) return;
    bool regole = false, testi = false;
    double x = x0;
    for (int k = 0; k < larghezze.size(); ++k) {
      const double w = larghezze.at(k);
      const QString cella = celle.value(k);
      if (cella == QLatin1String("$LINEA$")) {
        if (!lineaPrecedente) {
          r.setPenna({Qt::black, 0.2, Qt::SolidLine});
          r.linea(mm(x) + 1, r.yPos() - 1.5, mm(x + w) - 1, r.yPos() - 1.5);
          regole = true;
        }
      } else {
        const QString testo = m_dati.risolviVariabiliGriglia(cella);
        if (!testo.isEmpty()) {
          testi = true;
          const QString a = al.value(k).trimmed().toUpper();
          // Alignment "A" puts numbers to the right and other text to the left. Numbers are kept
          // on one line, while text wraps and can continue on the next page.
          const bool numero = shared::VerificaNumero(testo, true);
          const Allineamento alli = a == QLatin1String("C") ? Allineamento::Centro
                                    : a == QLatin1String("D") || (a == QLatin1String("A") && numero) ? Allineamento::Destra
                                                                                                  : Allineamento::Sinistra;
          if (numero) StampaCella(r, testo, mm(x) + 1, mm(x + w) - 1, alli);
          else testoMultiriga(r, testo, mm(x) + 1, mm(x + w) - 1, mm(y0 + e.height), mm(y0 + 11), false, alli, nullptr);
        }
      }
      x += w;
    }
    if (testi) lineaPrecedente = false;
    else if (regole) lineaPrecedente = true;
    const report::Carattere f = r.carattere();
    // Row spacing is one line at 1.25 times the font size, 12.5 for a 10 point font; the font
    // itself is restored straight after.
    r.setDimensioneFont(f.punti * 1.25);
    r.nuovaRiga(1);
    r.setCarattere(f);
  };

  // Values from 0 up are compared with TEMPN1 of the details and those from -2 down select the
  // advances. -1 is kept free to mean an ordinary row.
  static const std::pair<const char*, int> marcatori[] = {
      {"$FATTURE.ELENCOONORARI-", 0},         {"$FATTURE.ELENCOSPESE-", 1},        {"$FATTURE.ELENCOSPESEESENTI-", 2},
      {"$FATTURE.ELENCOONORARIACCONTO-", -2}, {"$FATTURE.ELENCOSPESEACCONTO-", -3}, {"$FATTURE.ELENCOSPESEESENTIACCONTO-", -4}};
  // The first cell with a marker decides for the whole row; within that cell the marker furthest
  // to the right wins.
  auto tipoRiga = [&](const QStringList& riga) {
    for (const QString& cella : riga) {
      int tipo = -1;
      qsizetype posizione = -1;
      for (const auto& [m, k] : marcatori)
        for (const char* coda : {"DESC$", "IMPORTO$"}) {
          const qsizetype p = cella.lastIndexOf(QString::fromLatin1(m) + QString::fromLatin1(coda));
          if (p > posizione) {
            posizione = p;
            tipo = k;
          }
        }
      if (tipo != -1) return tipo;
    }
    return -1;
  };
  const bool fattura = m_dati.titolo.toUpper().contains(QLatin1String("FATTURA"));
  for (int i = 0; i < modello.size(); ++i) {
    const QStringList& riga = modello.at(i);
    const QStringList al = allineamenti.value(i);
    const int tipo = tipoRiga(riga);
    if (tipo == -1) {
      stampaRiga(riga, al, chiave);
    } else if (tipo >= 0) {
      const int dec = m_dati.dettagli.decimali(QStringLiteral("COMPENSOLORDO"));
      for (const QVariantMap& d : m_dati.dettagli.righe) {
        // One template row is repeated for each detail of the matching class, with the gross
        // amount, and not at all when there is none.
        if (qRound(Importo(&d, QStringLiteral("TEMPN1"))) != tipo) continue;
        QStringList celle;
        // A cell containing a marker is replaced whole, so other text written beside the marker is
        // lost.
        for (const QString& c : riga)
          celle << (c.contains(QLatin1String("-DESC$")) ? Valore(&d, QStringLiteral("DESCRIZIONE")).toString()
                    : c.contains(QLatin1String("-IMPORTO$")) ? DatiDocumento::importo(dec, Importo(&d, QStringLiteral("COMPENSOLORDO")))
                                                            : c);
        // Detail rows use column 0 as key, whatever column the template marks.
        stampaRiga(celle, al, 0);
      }
    } else {
      for (const QVariantMap& a : m_dati.acconti.righe) {
        QStringList celle;
        if (!a.isEmpty()) {
          const double spese = Importo(&a, QStringLiteral("TOTALESPESEIMPONIBILI"));
          // For -2, a net fee of 1000 with taxable expenses of 200 gives 800, and the 200 belongs
          // to the -3 row. Here the amounts stay positive, unlike those of the data grid.
          const double importo = tipo == -2 ? Importo(&a, QStringLiteral("COMPENSONETTO")) - spese
                                 : tipo == -3 ? spese : Importo(&a, QStringLiteral("TOTALEESCLUSO"));
          const QString desc = (fattura ? QStringLiteral("- Acconto, fattura n. ") : QStringLiteral("- Acconto, parcella n. ")) +
                               Valore(&a, QStringLiteral("NUMDOCUMENTO")).toString() + QStringLiteral(" del ") +
                               db::Table::plainText(QLatin1Char('D'), Valore(&a, QStringLiteral("DATA"))) +
                               (tipo == -3 ? QStringLiteral(" (spesa)") : tipo == -4 ? QStringLiteral(" (anticipazione)") : QString());
          for (const QString& c : riga)
            celle << (c.contains(QLatin1String("-DESC$")) ? desc : c.contains(QLatin1String("-IMPORTO$")) ? DatiDocumento::importo(2, importo) : c);
        }
        stampaRiga(celle, al, chiave);
      }
    }
  }
}

// Gives a path in the temporary folder without an extension. A number of 0 or less is left out, so
// the name goes straight from the type to " del " and the date. With no document, the template's
// name is used.
QString RenderParcella::NomeBase(const DatiDocumento& dati, const QString& tabellaModello) {
  const QVariantMap* d = dati.doc();
  if (!d) return shared::TempPath + QLatin1Char('/') + tabellaModello;
  const qint64 numero = Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong();
  return shared::TempPath + QLatin1Char('/') +
         shared::RendiNomeFileValido(Valore(d, QStringLiteral("TIPODOCUMENTO")).toString() +
                                         (numero > 0 ? QStringLiteral(" n. ") + QString::number(numero) : QString()) + QStringLiteral(" del ") +
                                         Valore(d, QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd-MM-yyyy")),
                                     QStringLiteral("_"));
}

// Each call prints the document again from the start, both runs included, before writing it in the
// format chosen at construction.
bool RenderParcella::salva(const QString& file, QString* errore) {
  const report::Documento documento = esegui();
  return m_formato == FormatoUscita::Pdf ? report::salvaPdf(documento, file, errore) : report::salvaRtf(documento, file, errore);
}

}  // namespace printing
