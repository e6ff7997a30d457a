/*
 * Reads the office directory from the database and prints it as an A4 report. LeggiUffici fills
 * the list from two queries, joining staff to offices through a hash of ids. RubricaUffici hands
 * the report its handlers and runs it: the page handler draws head and foot, and the print handler
 * walks the list, asks RigheUfficio whether the next block fits and lets Blocchi draw it.
 * RigheUfficio has to follow what Blocchi::ufficio prints, since a row added in one and not in the
 * other makes the page breaks wrong.
 */
#include "subjects/directory/StampaRubricaUffici.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QHash>
#include <cmath>

namespace subjects::directory {

namespace {

using report::Allineamento;
using report::Colonna;
const QColor kGrigio(128, 128, 128);
constexpr double kMargine3 = 0.03 * 25.4;  // a cell margin of 3 hundredths of an inch
// The side borders that full-width rows carry, so that stacked rows read as one continuous frame.
constexpr unsigned kLati = report::BordoSinistro | report::BordoDestro;

// Draws an office as a stack of rows. No rectangle is drawn: the frame is the sum of the rows' own
// borders, so a row without its side borders would leave a gap in it. The helpers clear the
// columns and set up their own, so no column layout survives a call to one of them.
class Blocchi {
 public:
  // Margin and width are read once here. With 15 mm margins on a 210 mm page, w_ is 180, the
  // figure used in the examples below.
  explicit Blocchi(report::Report& r) : r_(r), ml_(r.margineSinistro()), w_(r.larghezzaStampabile()) {}

  // Prints one block from top edge to bottom edge. The row size is 9 except where a part changes
  // it, and each such part sets 9 again before the next one starts.
  void ufficio(const Ufficio& u) {
    sottile(kLati | report::BordoSuperiore);
    prints::DimensioneRiga(r_, 9);
    dato(QStringLiteral("Ufficio: "), u.nome, true);
    dato(QStringLiteral("Sede: "), u.sede);
    dato(QStringLiteral("Indirizzo: "), u.indirizzo);
    dato(QStringLiteral("Telefoni: "), u.telefoni);
    dato(QStringLiteral("Fax: "), u.fax);
    if (!u.email.isEmpty() || !u.sitoWeb.isEmpty()) {
      // Two captions of 25 and 17 take 42, and the two values share the rest: (180 - 42) / 2 = 69,
      // and 25 + 69 + 17 + 69 fills the 180.
      const double meta = (w_ - 42) / 2;
      r_.cancellaColonne();
      r_.aggiungiColonna(ml_, Allineamento::Sinistra, 25, -1, report::BordoSinistro);
      r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, meta);
      r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 17);
      r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, meta, -1, report::BordoDestro);
      r_.setGrassetto(true);
      r_.stampaColonna(QStringLiteral("e-mail: "));
      r_.setGrassetto(false);
      r_.stampaColonna(u.email);
      r_.setGrassetto(true);
      r_.stampaColonna(QStringLiteral("Sito web: "));
      r_.setGrassetto(false);
      r_.stampaColonna(u.sitoWeb);
      r_.nuovaRiga();
    }
    dato(QStringLiteral("pec: "), u.pec);
    dato(QStringLiteral("C/C: "), u.ccSegreteria);
    vuota();
    bool orari = false;
    // One filled day is enough to print the whole table; with no hours at all the section and its
    // title are left out.
    for (const QString& o : u.orari) orari = orari || !o.isEmpty();
    if (orari) {
      titolo(QStringLiteral("ORARI DI APERTURA AL PUBBLICO"));
      vuota();
      static const char* const giorni[] = {"lun: ", "mar: ", "mer: ", "gio: ", "ven: ", "sab: "};
      // Two rows of three days: fila * 3 + g gives 0 to 2 for Monday to Wednesday and 3 to 5 for
      // Thursday to Saturday. value() yields an empty string for a missing entry, so a short list
      // prints the bare day name.
      for (int fila = 0; fila < 2; ++fila) {
        // The second row gets no top border because the bottom border of the thin row above
        // already separates the two.
        giorniRiga(fila == 0 ? report::BordoSuperiore : report::NessunBordo);
        for (int g = 0; g < 3; ++g) {
          if (g == 0) r_.colonnaVuota();
          r_.stampaColonna(QLatin1String(giorni[fila * 3 + g]) + u.orari.value(fila * 3 + g));
        }
        r_.colonnaVuota();
        r_.nuovaRiga();
        prints::DimensioneRiga(r_, 2);
        giorniRiga(report::BordoInferiore);
        // One empty cell for each of the five columns set by giorniRiga: left edge, three boxes,
        // right edge.
        for (int i = 0; i < 5; ++i) r_.colonnaVuota();
        r_.nuovaRiga();
        prints::DimensioneRiga(r_, 9);
      }
      // A gap lower than a normal row, still inside the frame, before the staff.
      prints::DimensioneRiga(r_, 6);
      vuota();
      prints::DimensioneRiga(r_, 9);
    }
    if (!u.addetti.isEmpty()) {
      titolo(QStringLiteral("NOMINATIVI E QUALIFICHE"));
      vuota();
      prints::DimensioneRiga(r_, 8);
      // Counts the printed people, not the list positions, so an entry without text leaves no
      // hole: of three with an empty second one, the numbers are 1 and 2.
      int n = 0;
      for (const Addetto& a : u.addetti) {
        const QString t = TestoAddetto(a);
        if (t.isEmpty()) continue;
        // With less than two rows left the block moves on before printing the entry, which keeps
        // space under the last entry for the thin rows that close the frame.
        if (r_.righeRimaste() < 2) segue(u);
        intera(QStringLiteral("%1. ").arg(++n) + t, Allineamento::Sinistra, kLati);
      }
      prints::DimensioneRiga(r_, 9);
    }
    sottile(kLati);
    sottile(kLati | report::BordoInferiore);
    prints::DimensioneRiga(r_, 9);
  }

 private:
  // The frame closes at the page end and opens again on the next page under the office's name.
  void segue(const Ufficio& u) {
    // Kept because nuovaPagina runs the page handler, which leaves the size at 9, while the staff
    // list is printed at 8.
    const double punti = r_.carattere().punti;
    sottile(kLati | report::BordoInferiore);
    r_.nuovaPagina();
    sottile(kLati | report::BordoSuperiore);
    prints::DimensioneRiga(r_, punti);
    // The seat is added in brackets only when there is one, as in "... segue Anagrafe (Centro)".
    intera(QStringLiteral("... segue ") + u.nome + (u.sede.isEmpty() ? QString() : QStringLiteral(" (") + u.sede + QLatin1Char(')')),
           Allineamento::Sinistra, kLati);
    vuota();
  }
  // One row made of a single full-width cell; the blank, thin and title rows are built on it.
  void intera(const QString& testo, Allineamento a, unsigned bordi) {
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, a, w_, -1, bordi);
    r_.stampaColonna(testo);
    r_.nuovaRiga();
  }
  void vuota() { intera(QString(), Allineamento::Sinistra, kLati); }
  // A row of size 2 that carries the frame's top or bottom edge. The caller's size is put back, so
  // it can be used at any point of a block.
  void sottile(unsigned bordi) {
    const double punti = r_.carattere().punti;
    prints::DimensioneRiga(r_, 2);
    intera(QString(), Allineamento::Sinistra, bordi);
    prints::DimensioneRiga(r_, punti);
  }
  void titolo(const QString& t) {
    r_.setGrassetto(true);
    intera(t, Allineamento::Centro, kLati);
    r_.setGrassetto(false);
  }
  // Caption in a cell of 25, value in the remaining 155, with the outer borders split between the
  // two. An empty value prints no row unless sempre is set, which is why RigheUfficio counts
  // filled fields only.
  void dato(const QString& didascalia, const QString& valore, bool sempre = false) {
    if (!sempre && valore.isEmpty()) return;
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, Allineamento::Sinistra, 25, -1, report::BordoSinistro);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, w_ - 25, -1, report::BordoDestro);
    r_.setGrassetto(true);
    r_.stampaColonna(didascalia);
    r_.setGrassetto(false);
    r_.stampaColonna(valore);
    r_.nuovaRiga();
  }
  // Six-day table rows: a framed 5 mm cell, three day boxes, a framed 5 mm cell.
  void giorniRiga(unsigned sopraOSotto) {
    // Two edge cells of 5 leave 170 for the boxes, about 56.7 each.
    const double box = (w_ - 10) / 3;
    r_.cancellaColonne();
    r_.aggiungiColonna(ml_, Allineamento::Sinistra, 5, -1, kLati);
    // The top or bottom border goes to the day boxes alone; on the edge cells it would cut across
    // the space between the boxes and the frame.
    for (int i = 0; i < 3; ++i) r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, box, -1, kLati | sopraOSotto);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 5, -1, kLati);
  }

  report::Report& r_;
  double ml_, w_;
};

}  // namespace

// Adds up the rows ufficio would print, thin rows as fractions. An office with seat, telephone and
// staff but no hours gives 2.5 + 1 + 1 + 2 + 1.5 = 8, returned as 9.
int RigheUfficio(const Ufficio& u) {
  double t = u.sede.isEmpty() ? 1.5 : 2.5;
  for (const QString* c : {&u.indirizzo, &u.telefoni, &u.fax, &u.pec}) t += c->isEmpty() ? 0 : 1;
  if (!u.email.isEmpty() || !u.sitoWeb.isEmpty()) t += 1;
  if (!u.ccSegreteria.isEmpty()) t += 1;
  // The blank row after the contact data, printed with or without hours.
  t += 1;
  bool orari = false;
  for (const QString& o : u.orari) orari = orari || !o.isEmpty();
  // Title, blank row, two rows of days and the thinner rows around them.
  if (orari) t += 5.5;
  // Title and blank row of the staff section. The people are not counted: a long list may break
  // across pages, and segue takes care of that.
  if (!u.addetti.isEmpty()) t += 2;
  t += 1.5;
  // The result is above t even when t is whole: 8 and 8.5 both become 9.
  return int(std::floor(t)) + 1;
}

// Joins the filled parts. Name "A", role "B" and telephone 123 give "A (B) Tel. 123"; the
// telephone alone gives "Tel. 123", since trimming removes the leading blank of the label. An
// empty result makes ufficio skip the person.
QString TestoAddetto(const Addetto& a) {
  const QString nome = a.soggetto.trimmed(), ruolo = a.qualifica.trimmed();
  QString t = nome;
  if (!nome.isEmpty() && !ruolo.isEmpty()) t += QStringLiteral(" (") + ruolo + QLatin1Char(')');
  // Without a name the role takes its place, and without brackets.
  if (nome.isEmpty()) t = ruolo;
  if (!a.telefono.isEmpty()) t = QString(t + QStringLiteral(" Tel. ") + a.telefono).trimmed();
  if (!a.cellulare.isEmpty()) t = QString(t + QStringLiteral(" Cell. ") + a.cellulare).trimmed();
  if (!a.email.isEmpty()) t = QString(t + QStringLiteral(" e-mail: ") + a.email).trimmed();
  return t;
}

// The list is emptied first. If the first query fails it stays empty; if the second fails it holds
// the offices without their staff, so the result must be checked before printing.
bool LeggiUffici(db::Session& dati, QVector<Ufficio>* uffici, QString* errore) {
  uffici->clear();
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, NOMEUFFICIO, SEDEUFFICIO, INDIRIZZO, TELEFONI, FAX, EMAIL, PEC, SITOWEB, "
                          "CCSEGRETERIA, ORARILUN, ORARIMAR, ORARIMER, ORARIGIO, ORARIVEN, ORARISAB FROM RUBRICAUFFICI "
                          "ORDER BY LOWER(NOMEUFFICIO), IDUNICO"));
  if (!q.open(errore)) return false;
  // Maps an office id to its position in the vector. A position stays valid while the vector
  // grows, where a pointer to an element might not.
  QHash<qint64, int> posto;
  for (; !q.eof(); q.next()) {
    Ufficio u;
    u.id = q.value(0).toLongLong();
    // The order must match the SELECT: columns 1 to 9 go to these fields and 10 to 15 to the six
    // days.
    QString* campi[] = {&u.nome, &u.sede, &u.indirizzo, &u.telefoni, &u.fax, &u.email, &u.pec, &u.sitoWeb, &u.ccSegreteria};
    for (int i = 0; i < 9; ++i) *campi[i] = q.value(1 + i).toString();
    for (int i = 0; i < 6; ++i) u.orari << q.value(10 + i).toString();
    posto.insert(u.id, int(uffici->size()));
    uffici->append(u);
  }
  db::Query s(&dati);
  s.setReadOnly(true);
  s.setSql(QStringLiteral("SELECT IDUFFICIO, QUALIFICA, SOGGETTO, TELEFONO, CELLULARE, EMAIL FROM RUBRICAUFFICISOGGETTI "
                          "ORDER BY IDUFFICIO, ORDINE, IDUNICO"));
  if (!s.open(errore)) return false;
  for (; !s.eof(); s.next()) {
    // Rows arrive sorted by office and ORDINE, so appending keeps the staff order. A person whose
    // office was not read is skipped. The braces fill Addetto by position, so the struct's field
    // order and the SELECT must agree.
    const auto it = posto.constFind(s.value(0).toLongLong());
    if (it == posto.constEnd()) continue;
    (*uffici)[*it].addetti.append(
        {s.value(1).toString(), s.value(2).toString(), s.value(3).toString(), s.value(4).toString(), s.value(5).toString()});
  }
  return true;
}

report::Documento RubricaUffici(const QVector<Ufficio>& uffici, const QString& intestazione, const QDate& oggi) {
  report::Report r;
  r.setTitolo(QStringLiteral("Rubrica uffici"));
  r.setFormato(QPageSize::A4);
  r.setMargini(15, 15, 15, 15);
  r.PrimaDiStampare = [](report::Report& rr) { rr.setFont(QStringLiteral("Arial"), 9); };
  // Draws grey head and foot, then hands the page back ready for the body. It may run in the
  // middle of a block, through segue, so it sets the whole text style itself. The captures by
  // reference hold because esegui runs before this function returns.
  r.NuovaPagina = [&](report::Report& rr) {
    const double ml = rr.margineSinistro(), w = rr.larghezzaStampabile();
    rr.setGrassetto(false);
    rr.setFont(QStringLiteral("Arial"), 9);
    rr.setColoreTesto(kGrigio);
    rr.inizio();
    rr.cancellaColonne();
    rr.aggiungiColonna(ml, Allineamento::Sinistra, w - 30, kMargine3, report::BordoInferiore);
    rr.aggiungiColonna(Colonna::Segue, Allineamento::Destra, 30, kMargine3, report::BordoInferiore);
    rr.stampaColonna(QStringLiteral("RUBRICA UFFICI"));
    rr.stampaColonna(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    // The foot: a rule, then the studio's heading and the page count, ending on the bottom margin.
    rr.setDimensioneFont(8);
    rr.vaiAPiePagina();
    // The rule lies 1 above the foot row, and the body's limit set below another 1 above the rule.
    const double cima = rr.cimaRiga() - 1;
    rr.linea(ml, cima, ml + w, cima);
    rr.cancellaColonne();
    rr.aggiungiColonna(ml, Allineamento::Sinistra, w - 30, 0);
    rr.aggiungiColonna(Colonna::Segue, Allineamento::Destra, 30, 0);
    rr.stampaColonna(intestazione);
    // Placed, not put in its cell: the cell would cut the page macros before they are resolved.
    rr.stampaAllineato(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine,
                       ml + w, rr.yPos(), Allineamento::Destra);
    // Without this the offices would come out in the grey, smaller text of the foot.
    rr.setColoreTesto(Qt::black);
    rr.setDimensioneFont(9);
    // Back to the top after drawing the foot, then down past the head row.
    rr.inizio();
    rr.nuovaRiga(2);
    rr.setFondoSezione(cima - 1);
  };
  r.Stampa = [&](report::Report& rr) {
    Blocchi b(rr);
    for (int i = 0; i < uffici.size(); ++i) {
      if (i > 0) rr.nuovaRiga();
      // Tested after the separating row, so that row counts as used space. An office too long for
      // a full page still gets one new page, and its staff list then breaks through segue.
      if (rr.righeRimaste() < RigheUfficio(uffici[i])) rr.nuovaPagina();
      b.ufficio(uffici[i]);
    }
  };
  r.esegui();
  return r.documento();
}

}  // namespace subjects::directory
