/*
 * Adds up what one practice has cost, or was estimated to cost, and prints the result. The dialog
 * at the end gathers the options, then a calculation loads the practice's ITER rows into a tree,
 * walks it and fills a RiepilogoEconomico with detail lines, summary lines, comparison lines and
 * totals. That result is handed either to the Excel export or to the PDF printer here, which does
 * no accounting of its own beyond adding a few ready totals. The calculation must therefore finish
 * before either output starts, and the result and options must outlive the printer, which holds
 * references to them.
 */
#include "practices/registro/RiepilogoEconomico.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/RiepilogoExcel.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Ricerche.h"
#include "shared/documenti/TestoReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace practices {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Used both as a summary line by the calculation and as a row of the comparison page by the
// printer, so the two show the same label.
const QString kDiretti = QStringLiteral("Spese e prestazioni generali collegate direttamente alla pratica");

// One ITER row. An empty tipo marks a step or a node of the tree; a filled one marks a cost
// attached to its parent.
struct VoceIter {
  qint64 id = 0, padre = 0;
  int ordine = 0;
  QDate fattoIl;
  qint64 fattoDa = 0;
  QString descrizione, tipo, unita;
  double quantita = 0, unitario = 0, totale = 0, preventivoSpese = 0, preventivoPrestazioni = 0;
  // Kinds 2 and 4 go to the expenses column, 3 to the fees column. Any other kind is ignored under
  // a step but still counted when it hangs directly from the practice.
  bool spesa() const { return tipo == u"2" || tipo == u"3" || tipo == u"4"; }
};

// Date first, then ORDINE, then the id, so rows of the same day keep a fixed order from one print
// to the next. Rows with a null date come before the dated ones.
bool perData(const VoceIter* a, const VoceIter* b) {
  if (a->fattoIl != b->fattoIl) return a->fattoIl < b->fattoIl;
  if (a->ordine != b->ordine) return a->ordine < b->ordine;
  return a->id < b->id;
}

// Removes whole CR LF pairs from the end, so "abc\r\n\r\n" becomes "abc". A lone line feed stays,
// as do breaks inside the text.
QString senzaInviiFinali(QString t) {
  while (t.endsWith(kCrLf)) t.chop(2);
  return t;
}

// The rows of a practice: children by parent in the table's primary order.
class AlberoIter {
 public:
  // Points into voci, so nothing may be added to or removed from voci once indicizza has run: a
  // reallocation would leave these pointers dangling.
  std::map<qint64, QVector<const VoceIter*>> figli;
  QVector<VoceIter> voci;

  // To be called once, after the last row is loaded. A second call would append each child again
  // and double the sums. Children keep the order of voci, that is the order of the query.
  void indicizza() {
    for (const VoceIter& v : voci) figli[v.padre].append(&v);
  }
  QVector<const VoceIter*> di(qint64 padre) const {
    auto it = figli.find(padre);
    return it == figli.end() ? QVector<const VoceIter*>{} : it->second;
  }
  // The node first, then depth first each child and its subtree; no row twice.
  QVector<const VoceIter*> sottoalbero(const VoceIter* nodo) const {
    QVector<const VoceIter*> out;
    // The visited ids also end the recursion if the PADRE links form a loop, which would otherwise
    // never return.
    QSet<qint64> visti;
    raccogli(nodo, out, visti);
    return out;
  }
  // The costs hanging directly from the node, by date. Costs of deeper nodes are left to those
  // nodes, so a walk over sottoalbero meets each cost under its own parent and counts it once.
  // Zero totals are dropped, so a node with nothing but zero rows gets no heading.
  QVector<const VoceIter*> speseDi(qint64 nodo) const {
    QVector<const VoceIter*> out;
    for (const VoceIter* v : di(nodo))
      if (v->spesa() && v->totale != 0) out.append(v);
    std::stable_sort(out.begin(), out.end(), perData);
    return out;
  }
  // Sums direct children, not the whole subtree: a step whose costs all sit under its sub-steps
  // gives 0 here, and each sub-step reports its own share.
  double consuntivo(qint64 nodo) const {
    double s = 0;
    for (const VoceIter* v : di(nodo))
      if (v->spesa()) s += v->totale;
    return s;
  }

 private:
  void raccogli(const VoceIter* n, QVector<const VoceIter*>& out, QSet<qint64>& visti) const {
    if (visti.contains(n->id)) return;
    visti.insert(n->id);
    out.append(n);
    for (const VoceIter* c : di(n->id)) raccogli(c, out, visti);
  }
};

// The title of a node within its group.
struct TitoloGruppo {
  QString gruppo;
  bool primo = false;
  QString titolo(const QString& descrizione, bool preventivo, bool togliInvii) {
    auto pulito = [&](const QString& t) { return togliInvii ? senzaInviiFinali(t) : t; };
    if (descrizione == gruppo) {
      primo = false;
      return pulito(descrizione);
    }
    const QString t = (primo ? gruppo + kCrLf : QString()) + pulito(QStringLiteral(" - ") + descrizione);
    // In an estimate the flag stays set, so the group's name is repeated above each node until the
    // node bearing that name has been titled.
    if (!preventivo) primo = false;
    return t;
  }
  void inizia(const QString& g) {
    gruppo = g;
    primo = true;
  }
};

// Fills the result through a reference. One instance serves one run of either consuntivo or
// preventivo, since both add to the same totals without clearing them.
class Calcolo {
 public:
  // Top-level rows carry the practice's id negated as their parent: for practice 42 the tree
  // starts from the children of -42.
  Calcolo(const AlberoIter& a, qint64 pratica, const OpzioniRiepilogo& o, RiepilogoEconomico& r)
      : a_(a), radice_(-pratica), o_(o), r_(r) {}

  // Costs attached directly to the practice come first, as one block, then one block per step in
  // date order. Each block ends with its subtotal, if any, and a blank line.
  void consuntivo() {
    QVector<const VoceIter*> primi = a_.di(radice_);
    std::stable_sort(primi.begin(), primi.end(), perData);
    QVector<const VoceIter*> diretti;
    for (const VoceIter* v : primi)
      if (!v->tipo.isEmpty()) diretti.append(v);
    if (!diretti.isEmpty()) {
      RigaRiepilogo riga{kDiretti};
      gs_ = go_ = 0;
      // Unlike costs under a step, these are not filtered by amount, so a direct row with a zero
      // total still gets its detail line.
      for (const VoceIter* v : diretti) spesa(*v, &riga, true);
      subtotale();
      if (o_.riepilogo) r_.riepilogo.append(riga);
      r_.dettaglio.append(RigaDettaglio{RigaDettaglio::Vuota});
      // Must be taken before the steps are walked: at this point the running totals hold the
      // direct costs and nothing else. The comparison page needs this figure because its rows
      // cover steps only.
      r_.totaleDiretto = r_.onorari + r_.spese + r_.speseEsenti;
    }
    for (const VoceIter* passo : primi) {
      t_.inizia(passo->descrizione);
      if (!passo->tipo.isEmpty()) continue;
      // Cleared per top-level step, not per node, so the subtotal covers the step with all its
      // descendants.
      gs_ = go_ = 0;
      // Cost rows are part of the subtree too; one with no costs below it yields an empty list and
      // is skipped, so it never becomes a heading.
      for (const VoceIter* nodo : a_.sottoalbero(passo)) {
        const QVector<const VoceIter*> righe = a_.speseDi(nodo->id);
        if (righe.isEmpty()) continue;
        RigaRiepilogo riga{t_.titolo(nodo->descrizione, false, true)};
        r_.dettaglio.append(RigaDettaglio{RigaDettaglio::Titolo, riga.descrizione});
        for (const VoceIter* v : righe) spesa(*v, &riga, false);
        if (o_.riepilogo) r_.riepilogo.append(riga);
      }
      subtotale();
      r_.dettaglio.append(RigaDettaglio{RigaDettaglio::Vuota});
    }
    if (o_.raffronto) raffronto();
  }

  // Estimates are read from the nodes themselves, in the query's order rather than by date, and
  // produce no detail lines. They add to the same spese and onorari totals as the actual costs,
  // which lets the printer use one totals block for both.
  void preventivo() {
    for (const VoceIter* passo : a_.di(radice_)) {
      t_.inizia(passo->descrizione);
      for (const VoceIter* nodo : a_.sottoalbero(passo)) {
        // One positive estimate is enough to list the node, and then both figures are added.
        if (nodo->preventivoSpese <= 0 && nodo->preventivoPrestazioni <= 0) continue;
        r_.riepilogo.append(RigaRiepilogo{t_.titolo(nodo->descrizione, true, false), nodo->preventivoSpese, nodo->preventivoPrestazioni});
        r_.spese += nodo->preventivoSpese;
        r_.onorari += nodo->preventivoPrestazioni;
      }
    }
  }

 private:
  // Turns one cost into a detail line and adds it to three places: the grand totals, the current
  // block's subtotal and the summary line. An exempt expense of 50 (kind 4) adds 50 to
  // speseEsenti, but it is shown in the ordinary expenses column and counts in the expenses of
  // both the subtotal and the summary line.
  void spesa(const VoceIter& v, RigaRiepilogo* riga, bool diretta) {
    RigaDettaglio d{RigaDettaglio::Spesa};
    d.testo = v.descrizione;
    if (v.tipo == u"4") d.testo += QStringLiteral(" (spesa esente)");
    if (o_.utente) d.testo = QStringLiteral("[") + shared::NomeSoggetto(nullptr, v.fattoDa, false, true) + QStringLiteral("] ") + d.testo;
    if (d.testo.isEmpty()) d.testo = QStringLiteral(" ");
    d.testo = senzaInviiFinali(d.testo);
    d.data = v.fattoIl;
    d.unita = v.unita;
    d.unitario = v.unitario;
    d.quantita = v.quantita;
    d.inSpese = v.tipo == u"2" || v.tipo == u"4";
    (d.inSpese ? d.spese : d.onorari) = v.totale;
    r_.dettaglio.append(d);
    if (d.inSpese) {
      (v.tipo == u"2" ? r_.spese : r_.speseEsenti) += v.totale;
      gs_ += v.totale;
      riga->spese += v.totale;
    } else {
      r_.onorari += v.totale;
      go_ += v.totale;
      // A direct row of an unknown kind counts as a service but stays out of its summary line.
      if (!diretta || v.tipo == u"3") riga->onorari += v.totale;
    }
  }
  void subtotale() {
    // A block whose two sums are both zero gets no subtotal row, also when its amounts cancel out.
    if (gs_ == 0 && go_ == 0) return;
    RigaDettaglio d{RigaDettaglio::Subtotale};
    d.spese = gs_;
    d.onorari = go_;
    r_.dettaglio.append(d);
  }
  // Sets each node's TOTALE, as the estimate, beside the sum of its direct costs. It keeps its own
  // TitoloGruppo, so the headings start afresh whatever the detail pass left behind.
  void raffronto() {
    r_.conRaffronto = true;
    TitoloGruppo t;
    for (const VoceIter* passo : a_.di(radice_)) {
      if (!passo->tipo.isEmpty()) continue;
      t.inizia(passo->descrizione);
      for (const VoceIter* nodo : a_.sottoalbero(passo)) {
        if (!nodo->tipo.isEmpty()) continue;
        const double c = a_.consuntivo(nodo->id);
        // Steps with no estimate and no positive cost are left out, which keeps empty nodes off
        // the page.
        if (nodo->preventivoSpese <= 0 && nodo->preventivoPrestazioni <= 0 && c <= 0) continue;
        r_.raffronto.append(RigaRaffronto{t.titolo(nodo->descrizione, false, false), nodo->totale, c});
        r_.totalePreventivo += nodo->totale;
        r_.totaleConsuntivo += c;
      }
    }
  }

  const AlberoIter& a_;
  qint64 radice_;
  const OpzioniRiepilogo& o_;
  RiepilogoEconomico& r_;
  TitoloGruppo t_;
  // Expenses (exempt ones included) and fees of the block in progress; the caller clears them
  // before each block and subtotale reads them.
  double gs_ = 0, go_ = 0;
};

// The signatory of the practice: its first party marked as such.
QString firmatario(db::Session& dati, qint64 pratica) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(pratica);
  q.addBind(true);
  if (!q.open() || q.eof()) return {};
  return shared::NomeSoggetto(nullptr, q.value(0).toLongLong());
}

}  // namespace

// Works on a local result and hands it over at the very end, so on failure *esito is left as it
// was. Failing to read the practice or its rows stops the calculation; a failed heading or
// signatory query just leaves that text empty.
bool CalcolaRiepilogoEconomico(db::Session& dati, qint64 pratica, bool preventivo, const OpzioniRiepilogo& opzioni,
                               RiepilogoEconomico* esito, QString* errore) {
  RiepilogoEconomico r;
  r.preventivo = preventivo;
  db::Query p(&dati);
  p.setSql(QStringLiteral("SELECT ALIQUOTASPESEGENERALI, ALTRICOSTI, DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"));
  p.addBind(pratica);
  if (!p.open(errore)) return false;
  // If the practice has no row, its rate, other costs and description keep their defaults and the
  // calculation goes on.
  if (!p.eof()) {
    r.aliquotaSpeseGenerali = p.value(0).toDouble();
    r.altriCosti = p.value(1).toDouble();
    r.descrizioneBreve = p.value(2).toString();
  }
  db::Query i(&dati);
  i.setSql(QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO"));
  if (i.open() && !i.eof()) r.intestazione = i.value(0).toString();
  r.firmatario = firmatario(dati, pratica);

  AlberoIter a;
  db::Query q(&dati);
  // The order matters beyond the print: PADRE, ORDINE, IDUNICO becomes the order of children in
  // the tree, which the estimate and the comparison use unsorted.
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, ORDINE, FATTOIL, FATTODA, DESCRIZIONE, TIPODSP, UNITA, QUANTITA, "
                          "UNITARIO, TOTALE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI FROM ITER WHERE IDPRATICA = ? "
                          "ORDER BY PADRE, ORDINE, IDUNICO"));
  q.addBind(pratica);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    VoceIter v;
    v.id = q.value(0).toLongLong();
    v.padre = q.value(1).toLongLong();
    v.ordine = q.value(2).toInt();
    v.fattoIl = q.value(3).toDate();
    v.fattoDa = q.value(4).toLongLong();
    v.descrizione = q.value(5).toString();
    // Trimming lets a blank-padded column compare equal to "2", "3" or "4", and makes an all-blank
    // one count as empty, hence as a step.
    v.tipo = q.value(6).toString().trimmed();
    v.unita = q.value(7).toString();
    v.quantita = q.value(8).toDouble();
    v.unitario = q.value(9).toDouble();
    v.totale = q.value(10).toDouble();
    v.preventivoSpese = q.value(11).toDouble();
    v.preventivoPrestazioni = q.value(12).toDouble();
    a.voci.append(v);
  }
  a.indicizza();
  Calcolo c(a, pratica, opzioni, r);
  if (preventivo)
    c.preventivo();
  else
    c.consuntivo();
  *esito = std::move(r);
  return true;
}

namespace {

const QColor kGrigio{0x80, 0x80, 0x80};
constexpr double kMargineColonna = 1.27;  // 0.05 inch

QString importo(double v) { return shared::FormattaNumeroNonZero(2, v); }
QString importoSempre(double v) { return shared::FormattaNumero(2, false, v); }

// Draws the pages through three callbacks: frame and headings, body, footer. The sections run in a
// fixed order, detail, summary, totals, comparison, because the flags that select the column
// layout are set along the way and never reset.
class StampaRiepilogo {
 public:
  StampaRiepilogo(const RiepilogoEconomico& r, const OpzioniRiepilogo& o) : r_(r), o_(o) {}

  // Draws the frame and column headings before any body text. With A4 landscape and 15 mm margins
  // the width w is 267, so the rules fall at 152, 167, 192 and 217 mm from the left margin, plus
  // one at 20 for the date column in the detail layout. The rule between the two amount columns,
  // at 242, is left to chiudiLinea, since its length depends on where the rows end.
  void nuovaPagina(report::Report& p) {
    const double ml = p.margineSinistro(), w = p.larghezzaStampabile(), top = p.margineSuperiore();
    const double bottom = p.altezzaPagina() - p.margineInferiore();
    p.inizio();
    const QString oggi = shared::Oggi().toString(QStringLiteral("dd/MM/yyyy"));
    dueMeta(p, report::BordoInferiore,
            r_.preventivo ? QStringLiteral("RIEPILOGO PREVENTIVO DELLA PRATICA DEL ") + oggi
                          : QStringLiteral("RIEPILOGO ECONOMICO DELLA PRATICA AL ") + oggi,
            r_.intestazione);
    // Needed after dueMeta, which leaves the small header type selected; the body would otherwise
    // be printed at size 7.
    p.setFont(QStringLiteral("Arial"), 9);
    p.setColoreTesto(Qt::black);
    p.setSpessorePenna(p.spessoreMinimo());
    p.rettangolo(ml, top + 5, ml + w, bottom - 5);
    const bool dettaglio = !sintesi();
    QVector<double> verticali{w - 115, w - 100, w - 75, w - 50};
    if (dettaglio) verticali.prepend(20);
    for (double x : verticali) p.linea(ml + x, top + 5, ml + x, bottom - 5);
    p.linea(ml + w - 50, top + 10, ml + w, top + 10);
    p.linea(ml, top + 15, ml + w, top + 15);
    p.setGrassetto(true);
    auto testata = [&](const QString& t, double da, double a, double y) {
      shared::StampaTestoRave(p, t, 2, ml + da, ml + a, top + y, false);
    };
    if (dettaglio) {
      testata(QStringLiteral("Data"), 0, 20, 11);
      testata(QStringLiteral("Descrizione"), 20, w - 115, 11);
    } else {
      testata(QStringLiteral("Descrizione"), 0, 130, 11);
    }
    testata(QStringLiteral("Unità di"), w - 115, w - 100, 9);
    testata(QStringLiteral("Misura"), w - 115, w - 100, 13);
    testata(QStringLiteral("Unitario"), w - 100, w - 75, 11);
    testata(QStringLiteral("Quantità"), w - 75, w - 50, 11);
    testata(QStringLiteral("Importi"), w - 50, w, 8.5);
    testata(confronto_ ? QStringLiteral("Preventivo") : QStringLiteral("Spese"), w - 50, w - 25, 13.5);
    testata(confronto_ ? QStringLiteral("Consuntivo") : QStringLiteral("Onorari"), w - 25, w, 13.5);
    p.setGrassetto(false);
    // The body's first line starts 19 mm below the top margin.
    p.setXPos(ml);
    // Moves the position by the distance between the current line's top and the wanted one: with
    // the top margin at 15 and a line top at 20, it goes down 14, so the line's top lands at 34.
    p.setYPos(p.yPos() + top + 19 - p.cimaRiga());
  }

  void piePagina(report::Report& p) {
    p.vaiAPiePagina();
    QString sinistra = r_.descrizioneBreve;
    if (!r_.firmatario.isEmpty()) sinistra += QStringLiteral(" - ") + r_.firmatario;
    dueMeta(p, report::BordoSuperiore, sinistra,
            QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
    p.setFont(QStringLiteral("Arial"), 9);
  }

  void corpo(report::Report& p) {
    // Ends the usable area at the frame's lower edge, 5 mm above the bottom margin, so that
    // righeRimaste counts the lines that fit inside the frame.
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 5);
    if (r_.preventivo) {
      riepilogo(p, false);
      totali(p);
      return;
    }
    for (const RigaDettaglio& d : r_.dettaglio) dettaglio(p, d);
    if (o_.riepilogo) riepilogo(p, true);
    totali(p);
    if (r_.conRaffronto) raffronto(p);
  }

 private:
  // The header or footer line: two halves of the width in small grey type, a rule on one side.
  static void dueMeta(report::Report& p, report::Bordi regola, const QString& sinistra, const QString& destra) {
    const double w = p.larghezzaStampabile();
    p.setFont(QStringLiteral("Arial"), 7);
    p.setColoreTesto(kGrigio);
    p.cancellaColonne();
    p.aggiungiColonna(p.margineSinistro(), report::Allineamento::Sinistra, w / 2, -1, regola);
    p.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, -1, regola);
    p.stampaColonna(sinistra);
    p.stampaColonna(destra);
    p.setColoreTesto(Qt::black);
  }
  // True when the page has no date column. The headings, the text's left edge and the printing of
  // dates all depend on it, so they change together.
  bool sintesi() const { return r_.preventivo || riepilogo_ || confronto_; }
  double x(report::Report& p, double mm) const { return p.margineSinistro() + mm; }
  double inizioDescrizione() const { return sintesi() ? 0 : 20; }

  // The rule between the two amount columns, from the headings down to y.
  void chiudiLinea(report::Report& p, double y) {
    const double w = p.larghezzaStampabile();
    p.linea(x(p, w - 25), p.margineSuperiore() + 10, x(p, w - 25), y);
  }
  // The column rule must be drawn down to the frame before leaving the page, as it cannot be added
  // afterwards. The section's lower limit is then set again for the new page.
  void pagina(report::Report& p) {
    chiudiLinea(p, p.altezzaPagina() - p.margineInferiore() - 5);
    p.nuovaPagina();
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 5);
  }
  // Breaks the page unless this many lines still fit. Callers ask for more than they print, so
  // that a heading or a total is not left alone at the bottom.
  void spazio(report::Report& p, int righe) {
    if (p.righeRimaste() < righe) pagina(p);
  }
  // Right-aligned amounts in the columns from Unità on (0 Unità … 4 Onorari).
  void cella(report::Report& p, int colonna, const QString& t) {
    const double w = p.larghezzaStampabile();
    // Right edges of the five columns. With w at 267, column 3 ends at 242 and its text at 240.73,
    // once the margin is taken off.
    const double destre[] = {w - 100, w - 75, w - 50, w - 25, w};
    if (!t.isEmpty()) p.stampaDestra(t, x(p, destre[colonna]) - kMargineColonna);
  }
  // The text wrapped in the description column; `ultima` prints on the last line.
  template <typename F>
  void testo(report::Report& p, const QString& t, int soglia, F ultima, const QDate& data = {}) {
    const double da = inizioDescrizione() + 1, a = p.larghezzaStampabile() - 115 - 1;
    // Wraps with the current font, so bold must be switched on before the call or the lines would
    // be measured too narrow. The text keeps 1 mm from each rule: 130 mm wide in the detail
    // layout, 150 without the date column.
    QVector<report::Memo::Riga> righe = report::Memo::spezza(t, p.carattere(), a - da);
    // An empty description still needs one line, otherwise `ultima` would not run and the amounts
    // would be lost.
    if (righe.isEmpty()) righe.append(report::Memo::Riga{QString(), true});
    for (int k = 0; k < righe.size(); ++k) {
      // Checked for each line, so a long description may continue on the next page; its date stays
      // with the first line and its amounts with the last.
      spazio(p, soglia);
      p.stampaSinistra(righe[k].testo, x(p, da));
      if (k == 0 && data.isValid() && !sintesi())
        p.stampaSinistra(data.toString(QStringLiteral("dd/MM/yyyy")), x(p, 0) + kMargineColonna);
      if (k == righe.size() - 1) ultima();
      p.nuovaRiga();
    }
  }

  void dettaglio(report::Report& p, const RigaDettaglio& d) {
    switch (d.tipo) {
      case RigaDettaglio::Vuota: p.nuovaRiga(); break;
      case RigaDettaglio::Titolo:
        spazio(p, 4);
        p.setGrassetto(true);
        testo(p, d.testo, 3, [] {});
        p.setGrassetto(false);
        break;
      case RigaDettaglio::Spesa:
        spazio(p, 3);
        testo(
            p, d.testo, 3,
            [&] {
              p.stampaSinistra(d.unita, x(p, p.larghezzaStampabile() - 115) + kMargineColonna);
              cella(p, 1, shared::FormattaNumeroNonZero(2, d.unitario));
              cella(p, 2, shared::FormattaNumeroNonZero(2, d.quantita));
              cella(p, d.inSpese ? 3 : 4, importoSempre(d.inSpese ? d.spese : d.onorari));
            },
            d.data);
        break;
      case RigaDettaglio::Subtotale: {
        spazio(p, 3);
        const double w = p.larghezzaStampabile();
        p.setGrassetto(true);
        p.stampaDestra(QStringLiteral("TOTALE"), x(p, w - 115) - kMargineColonna);
        p.linea(x(p, w - 115), p.cimaRiga(), x(p, w), p.cimaRiga());
        cella(p, 3, importo(d.spese));
        cella(p, 4, importo(d.onorari));
        p.setGrassetto(false);
        p.nuovaRiga();
        break;
      }
    }
  }

  void titoloSezione(report::Report& p, const QString& t) {
    p.setGrassetto(true);
    p.stampaCentro(t, x(p, (p.larghezzaStampabile() - 115) / 2));
    p.setGrassetto(false);
    p.nuovaRiga(2);
  }

  void riepilogo(report::Report& p, bool nuova) {
    // Set before the page is opened, because the headings drawn there depend on it. The other way
    // round, the first summary page would still have the date column.
    riepilogo_ = true;
    if (nuova) pagina(p);
    titoloSezione(p, r_.preventivo ? QStringLiteral("ELENCO ADEMPIMENTI ED INCOMBENZE")
                                   : QStringLiteral("RIEPILOGO TOTALI PER ADEMPIMENTO/INCOMBENZA"));
    for (const RigaRiepilogo& r : r_.riepilogo) {
      spazio(p, 5);
      testo(p, r.descrizione, 3, [&] {
        cella(p, 3, importo(r.spese));
        cella(p, 4, importo(r.onorari));
      });
    }
  }

  // A bold label in the description column with amounts in the two last columns.
  void voce(report::Report& p, const QString& etichetta, const QString& spese, const QString& onorari) {
    p.setGrassetto(true);
    p.stampaSinistra(etichetta, x(p, inizioDescrizione() + 1));
    cella(p, 3, spese);
    cella(p, 4, onorari);
    p.setGrassetto(false);
    p.nuovaRiga();
  }
  // Rules off the two amount columns, measured upwards from the current line, so it is called once
  // the position has moved past the rows to be closed.
  void regolaCorta(report::Report& p) {
    const double w = p.larghezzaStampabile(), y = p.yPos() - 5;
    p.linea(x(p, w - 50), y, x(p, w), y);
  }
  // Asks for six lines so that the closing rule and the main totals stay together; otherwise they
  // start on a fresh page.
  void chiusura(report::Report& p) {
    if (p.righeRimaste() < 6)
      pagina(p);
    else
      p.nuovaRiga();
    regolaCorta(p);
  }

  void totali(report::Report& p) {
    chiusura(p);
    voce(p, QStringLiteral("Totale onorari"), {}, importoSempre(r_.onorari));
    voce(p, QStringLiteral("Totale spese"), importoSempre(r_.spese), {});
    if (!r_.preventivo) voce(p, QStringLiteral("Totale spese esenti"), importoSempre(r_.speseEsenti), {});
    // Stops the rule between the amount columns at the bottom of the last of these rows, one line
    // above the current one. The overall totals below are printed without it.
    chiudiLinea(p, p.fondoRiga() - p.altezzaRiga());
    p.nuovaRiga();
    regolaCorta(p);
    if (r_.bloccoSpeseGenerali()) {
      voce(p, QStringLiteral("Totale parziale"), {}, importoSempre(r_.totaleParziale()));
      p.nuovaRiga();
      if (r_.speseGenerali() != 0)
        voce(p, QStringLiteral("Spese generali ") + shared::FormattaNumero(2, false, r_.aliquotaSpeseGenerali) + QStringLiteral("%"),
             importoSempre(r_.speseGenerali()), {});
      if (r_.altriCosti != 0) voce(p, QStringLiteral("Altri costi"), importoSempre(r_.altriCosti), {});
      p.nuovaRiga();
      voce(p, QStringLiteral("Totale generale"), {}, importoSempre(r_.totaleGenerale()));
    } else {
      voce(p, QStringLiteral("Totale pratica"), {}, importoSempre(r_.totaleParziale()));
    }
  }

  void raffronto(report::Report& p) {
    // Set before pagina so that the new page is headed Preventivo and Consuntivo instead of Spese
    // and Onorari.
    confronto_ = true;
    pagina(p);
    titoloSezione(p, QStringLiteral("QUADRO DI RAFFRONTO"));
    // Costs tied directly to the practice belong to no step and have no estimate, so they fill the
    // Consuntivo column alone.
    if (r_.totaleDiretto > 0)
      testo(p, kDiretti, 5, [&] { cella(p, 4, importo(r_.totaleDiretto)); });
    for (const RigaRaffronto& r : r_.raffronto) {
      spazio(p, 5);
      testo(p, r.titolo, 3, [&] {
        cella(p, 3, importo(r.preventivo));
        cella(p, 4, importo(r.consuntivo));
      });
    }
    chiusura(p);
    if (r_.bloccoSpeseGenerali()) {
      // General expenses and other costs are added on the actual side alone, so the estimate shows
      // the same figure in the partial and in the general totals.
      voce(p, QStringLiteral("Totale parziale"), importoSempre(r_.totalePreventivo), importoSempre(r_.totaleParziale()));
      p.nuovaRiga();
      if (r_.speseGenerali() != 0)
        voce(p, QStringLiteral("Spese generali ") + shared::FormattaNumero(2, false, r_.aliquotaSpeseGenerali) + QStringLiteral("%"),
             {}, importoSempre(r_.speseGenerali()));
      if (r_.altriCosti != 0) voce(p, QStringLiteral("Altri costi"), {}, importoSempre(r_.altriCosti));
      p.nuovaRiga();
      voce(p, QStringLiteral("Totali generali"), importoSempre(r_.totalePreventivo), importoSempre(r_.totaleGenerale()));
    } else {
      voce(p, QStringLiteral("Totali"), importoSempre(r_.totalePreventivo),
           importoSempre(r_.totaleConsuntivo + r_.totaleDiretto));
    }
    chiudiLinea(p, p.cimaRiga());
  }

  const RiepilogoEconomico& r_;
  const OpzioniRiepilogo& o_;
  bool riepilogo_ = false, confronto_ = false;
};

}  // namespace

// Composes the whole document first and writes the file afterwards, so a failed composition leaves
// the file untouched. `errore` may be null.
bool StampaRiepilogoEconomicoPdf(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, const QString& file,
                                 QString* errore) {
  report::Report p;
  p.setFormato(QPageSize::A4);
  p.setOrientamento(QPageLayout::Landscape);
  p.setMargini(15, 15, 15, 15);
  p.setFont(QStringLiteral("Arial"), 9);
  p.setTitolo(r.preventivo ? QStringLiteral("RIEPILOGO PREVENTIVO PRATICA") : QStringLiteral("RIEPILOGO ECONOMICO PRATICA"));
  StampaRiepilogo s(r, opzioni);
  // The callbacks hold s by reference, so it must stay alive until esegui has returned.
  p.NuovaPagina = [&s](report::Report& x) { s.nuovaPagina(x); };
  p.Stampa = [&s](report::Report& x) { s.corpo(x); };
  p.PiePagina = [&s](report::Report& x) { s.piePagina(x); };
  if (!p.esegui()) {
    if (errore) *errore = QStringLiteral("Errore durante la composizione della stampa");
    return false;
  }
  return report::salvaPdf(p.documento(), file, errore);
}

QString FileRiepilogoEconomico(bool preventivo) {
  return shared::NomeDocumentoUscita(
      shared::TempPath + (preventivo ? QStringLiteral("/RIEPILOGO PREVENTIVO PRATICA") : QStringLiteral("/RIEPILOGO ECONOMICO PRATICA")),
      QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
}

// Does nothing unless the form is a practice editor and the main form's data exist. The dialog is
// modal, which is why the lambdas may capture local variables by reference.
void EseguiStampaRiepilogoEconomicoPratica(QWidget* form, bool preventivo) {
  auto* f = qobject_cast<TPraticaForm*>(form);
  shared::DatiMainForm* m = shared::MainForm();
  if (!f || !m) return;
  QDialog d(form);
  d.setObjectName(QStringLiteral("TStampaRiepilogoEconomicoPraticaForm"));
  d.setWindowTitle(preventivo ? QStringLiteral("Stampa preventivo") : QStringLiteral("Stampa riepilogo economico pratica"));
  auto* l = new QVBoxLayout(&d);
  auto casella = [&](const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(true);
    // An estimate has no such choices, so the boxes are hidden; they stay checked, and the print
    // handler must not use their values in that case.
    c->setVisible(!preventivo);
    l->addWidget(c);
    return c;
  };
  QCheckBox* utente = casella("cxCheckBoxUTENTE", QStringLiteral("Stampa utente che ha sostenuto la spesa/prestazione"));
  QCheckBox* riepilogo = casella("cxCheckBoxRIEPILOGO", QStringLiteral("Stampa riepilogo per adempimento/incombenza"));
  QCheckBox* raffronto = casella("cxCheckBoxPREVENTIVOCONSUNTIVO", QStringLiteral("Stampa raffronto preventivo/consuntivo"));
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral(" Formato di stampa:")));
  auto* formato = new QComboBox;
  formato->setObjectName(QStringLiteral("cxImageComboBoxTIPOSTAMPA"));
  formato->addItem(QStringLiteral("Stampa in formato PDF"), 1);
  formato->addItem(QStringLiteral("Stampa in formato EXCEL"), 2);
  riga->addWidget(formato, 1);
  l->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  auto* stampa = new QPushButton(QStringLiteral("Stampa"));
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"));
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(stampa);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  QObject::connect(annulla, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    // Prevents a second click from starting another print while this one runs.
    stampa->setEnabled(false);
    OpzioniRiepilogo o{utente->isChecked(), riepilogo->isChecked(), raffronto->isChecked()};
    // Discards the values of the hidden, still checked boxes.
    if (preventivo) o = OpzioniRiepilogo{};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RiepilogoEconomico r;
    QString errore;
    const bool excel = formato->currentData().toInt() == 2;
    const QString file = excel ? FileRiepilogoExcel(preventivo) : FileRiepilogoEconomico(preventivo);
    // Each stage runs if the one before succeeded, and both formats receive the same calculated
    // result. An empty file name stops everything without an error message.
    const bool ok = !file.isEmpty() && CalcolaRiepilogoEconomico(m->SessionDATA, f->nIDPratica(), preventivo, o, &r, &errore) &&
                    (excel ? EsportaRiepilogoExcel(r, o, file, &errore) : StampaRiepilogoEconomicoPdf(r, o, file, &errore));
    // Restored before any message appears, so the user does not face it with the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok && !file.isEmpty())
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile stampare il riepilogo della pratica"), errore);
    if (ok && QFile::exists(file)) shared::ApriFile(file);
    // Closes the dialog after a failure as well, so a new attempt starts from the command again.
    d.accept();
  });
  d.resize(460, preventivo ? 90 : 190);
  d.exec();
}

}  // namespace practices
