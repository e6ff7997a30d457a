/*
 * Prints ledger cards for a range of accounts, or account statements for one or many subjects, as
 * a PDF. A request is checked by ControllaRichiestaMastrini, turned into a list of Scheda by
 * schede and leggi, and drawn by PaginaMastrini, one card after another, each starting on a new
 * page. In the request `tipo` 1 means ledger cards and the dialog uses 2 for statements; the two
 * kinds differ in which entries they select and share the drawing. Composition runs twice over the
 * same cards, since the foot shows the total number of pages. The check is made by the dialog and
 * not by the composing functions, so other callers must run it first.
 */
#include "accounting/pagine/StampaMastrini.h"

#include "accounting/pagine/RegistriContabili.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/dialoghi/SelezioneConto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVector>

namespace accounting::pagine {

namespace {

// One journal line as printed. `dare` tells the side, and `importo` goes in that column with its
// sign unchanged.
struct Riga {
  QString progressivo;
  QDate data;
  QString descrizione;
  bool dare = true;
  double importo = 0;
};

// One card or one statement, with its figures.
struct Scheda {
  // The previous totals cover entries dated before the period and `righe` those inside it; dare()
  // and avere() sum the latter alone.
  QString titolo;
  double precedenteDare = 0, precedenteAvere = 0;
  QVector<Riga> righe;
  double dare() const {
    double s = 0;
    for (const Riga& r : righe)
      if (r.dare) s += r.importo;
    // Rounded once after adding, so that the totals of the two sides can be compared exactly and
    // printed without floating-point remainders.
    return shared::Arrotonda(2, s);
  }
  double avere() const {
    double s = 0;
    for (const Riga& r : righe)
      if (!r.dare) s += r.importo;
    return shared::Arrotonda(2, s);
  }
};

QString giorno(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString importo(double v) { return shared::FormattaNumero(2, false, v); }

// Within each year the entries that have no definitive number yet ("=", blank or null) come after
// the numbered ones. The running balance is computed in this order, so changing it changes the
// partial figures on every line.
const QString kOrdine = QStringLiteral(
    " ORDER BY M.ANNO, CASE WHEN M.PROGRESSIVO IS NULL OR M.PROGRESSIVO = '=' OR M.PROGRESSIVO = '' THEN 1 ELSE 0 END, "
    "M.PROGRESSIVO, M.DATA, M.NUMERO, M.ORDINE");

// Reads the rows of a card or statement: those before the start into the previous
// totals, those of the period as lines.
bool leggi(db::Session& dati, const QString& dove, const QVariantList& valori, const QDate& inizio, const QDate& fine,
           Scheda* s, QString* errore) {
  db::Query q(&dati);
  // The left joins keep entries that have no subject or no document, while `dove` may still test
  // their columns through S and F. There is no lower date limit, because earlier rows are needed
  // for the previous totals. `dove` is joined with AND, so an OR inside it needs its own
  // parentheses.
  q.setSql(QStringLiteral("SELECT M.PROGRESSIVO, M.DATA, M.DESCRIZIONE, M.SEGNO, M.IMPORTO FROM MOVIMENTI M "
                          "LEFT JOIN SOGGETTI S ON S.CODICE = M.IDCLIENTEFORNITORE "
                          "LEFT JOIN FATTURE F ON F.IDUNICO = M.IDFATTURA WHERE ") +
           dove + QStringLiteral(" AND M.DATA <= ?") + kOrdine);
  // The placeholders of `dove` come first in the statement, so its values must be bound before the
  // end date.
  for (const QVariant& v : valori) q.addBind(v);
  q.addBind(fine);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const QDate d = q.value(1).toDate();
    // Any sign other than "DARE" is taken as credit.
    const bool dare = q.value(3).toString() == QLatin1String("DARE");
    const double v = q.value(4).toDouble();
    // The start date itself belongs to the period. With a start of 01/07/2024, an entry of
    // 30/06/2024 adds to the previous totals and one of 01/07/2024 becomes a line.
    if (d < inizio) {
      (dare ? s->precedenteDare : s->precedenteAvere) += v;
      continue;
    }
    s->righe.append({q.value(0).toString(), d, q.value(2).toString(), dare, v});
  }
  s->precedenteDare = shared::Arrotonda(2, s->precedenteDare);
  s->precedenteAvere = shared::Arrotonda(2, s->precedenteAvere);
  return true;
}

// Fills `out` with the cards to print, in print order, leaving out the empty ones. On a failed
// query it returns false and may already have added some cards, which ComponiMastrini then
// discards.
bool schede(db::Session& dati, const RichiestaMastrini& r, QVector<Scheda>* out, QString* errore) {
  if (r.tipo == 1) {
    // An ordinary account is read for a single year, the one of the start date, which is why the
    // request check wants both dates in the same year.
    const int anno = r.inizio.year();
    // A blank final account means a single card, the one of the initial account.
    const QString fine = r.contoFinale.trimmed().isEmpty() ? r.contoIniziale : r.contoFinale;
    QStringList conti;
    QHash<QString, QString> descrizioni;
    {
      db::Query q(&dati);
      // Picks the accounts in the range that have at least one entry in the year, so unused
      // accounts of the chart produce no card.
      q.setSql(QStringLiteral("SELECT P.CODICEALFA, P.DESCRIZIONE FROM PIANODEICONTI P WHERE P.CODICEALFA >= ? AND "
                              "P.CODICEALFA <= ? AND EXISTS (SELECT 1 FROM MOVIMENTI M WHERE M.ANNO = ? AND "
                              "M.CONTOALFA = P.CODICEALFA) ORDER BY P.CODICEALFA"));
      q.addBind(r.contoIniziale);
      q.addBind(fine);
      q.addBind(anno);
      if (!q.open(errore)) return false;
      for (; !q.eof(); q.next()) {
        conti.append(q.value(0).toString());
        descrizioni.insert(q.value(0).toString(), q.value(1).toString());
      }
    }
    // The cards of these two accounts are built from the subjects' entries and not from CONTOALFA,
    // so the query above can miss them. They are added when named as either end of the range,
    // unless already found.
    for (const char* collettivo : {ContoClienti, ContoFornitori}) {
      const QString c = QLatin1String(collettivo);
      if ((r.contoIniziale == c || fine == c) && !conti.contains(c)) conti.append(c);
    }
    // Puts the accounts just added in their place among the others.
    std::sort(conti.begin(), conti.end());
    for (const QString& c : conti) {
      Scheda s;
      // An account added by hand has no description from the first query, so it is looked up here.
      const QString descrizione = descrizioni.contains(c)
                                      ? descrizioni.value(c)
                                      : db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM PIANODEICONTI WHERE CODICEALFA = ?"),
                                                   {c})
                                            .toString();
      s.titolo = QStringLiteral("MASTRINO CONTABILE ") + c + QStringLiteral(" - ") + descrizione;
      bool ok = false;
      if (c == QLatin1String(ContoClienti) || c == QLatin1String(ContoFornitori)) {
        // The subjects' own lines of every year, of clients (or suppliers) only, with
        // no document or one of their side.
        const bool clienti = c == QLatin1String(ContoClienti);
        // An entry tied to a document counts when that document is of the right side; one whose
        // document cannot be found is dropped, as its type is null. An entry without a document
        // follows the subject's flag, so a subject that is both client and supplier has it on both
        // cards.
        ok = leggi(dati,
                   QStringLiteral("M.IDCLIENTEFORNITORE >= 1 AND M.IDCLIENTEFORNITORE <= 9999999 AND S.CODICE IS NOT NULL AND ") +
                       (clienti ? QStringLiteral("S.CLIENTI = 'SI'") : QStringLiteral("S.FORNITORI = 'SI'")) +
                       QStringLiteral(" AND (COALESCE(M.IDFATTURA, 0) = 0 OR F.TIPODOCUMENTO = ? OR F.TIPODOCUMENTO = ?)"),
                   clienti ? QVariantList{QString::fromUtf8(ParcellaEmessa), QString::fromUtf8(NotaCreditoCliente)}
                           : QVariantList{QString::fromUtf8(FatturaPassiva), QString::fromUtf8(NotaCreditoFornitore)},
                   r.inizio, r.fine, &s, errore);
      } else {
        // The year condition also limits the previous totals: they hold earlier entries of the
        // same ANNO, while the two collective cards and the statements carry those of all years.
        ok = leggi(dati, QStringLiteral("M.ANNO = ? AND M.CONTOALFA = ?"), {anno, c}, r.inizio, r.fine, &s, errore);
      }
      if (!ok) return false;
      // A card with no lines in the period is still printed if it has previous totals; a statement
      // is not.
      if (s.righe.isEmpty() && s.precedenteDare == 0 && s.precedenteAvere == 0) continue;
      out->append(s);
    }
    return true;
  }
  db::Query q(&dati);
  QString dove;
  QVariantList valori;
  // A positive code selects one subject; otherwise the flags choose, and a subject with both flags
  // is listed once.
  if (r.soggetto > 0) {
    dove = QStringLiteral("CODICE = ?");
    valori.append(r.soggetto);
  } else {
    QStringList parti;
    if (r.clienti) parti.append(QStringLiteral("CLIENTI = 'SI'"));
    if (r.fornitori) parti.append(QStringLiteral("FORNITORI = 'SI'"));
    // At least one flag must be set here, or the WHERE clause would be left without a condition.
    // ControllaRichiestaMastrini rejects such a request beforehand.
    dove = parti.join(QStringLiteral(" OR "));
  }
  q.setSql(QStringLiteral("SELECT CODICE, COGNOME_RAGSOC, NOME FROM SOGGETTI WHERE ") + dove +
           QStringLiteral(" ORDER BY COGNOME_RAGSOC, NOME, CODICE"));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Scheda s;
    s.titolo = QStringLiteral("ESTRATTO CONTO DI ") +
               QString(q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed().toUpper();
    if (!leggi(dati, QStringLiteral("M.IDCLIENTEFORNITORE = ?"), {q.value(0)}, r.inizio, r.fine, &s, errore)) return false;
    if (s.righe.isEmpty()) continue;
    // Applies to a print of the whole archive and compares the totals of the period alone: 100.00
    // on both sides leaves the subject out whatever its previous balance. The exact comparison
    // works because both totals are rounded.
    if (r.escludiSaldoZero && r.soggetto <= 0 && s.dare() == s.avere()) continue;
    out->append(s);
  }
  return true;
}

const double kCorpo = 7;

// The print's layout: the columns, each page's heading and foot, a card's lines and totals.
struct PaginaMastrini {
  // Members are initialised in the order they are declared, so conSaldo must stay ahead of bordi
  // and titoli, which depend on it. With the balance column the description shrinks from 103 mm
  // (27 to 130) to 78 mm (27 to 105), and the amounts stay 25 mm wide.
  PaginaMastrini(const RichiestaMastrini& richiesta, const QString& intestazione)
      : r(richiesta),
        studio(intestazione),
        conSaldo(r.tipo == 1 && r.saldo),
        // Column edges in mm from the left margin.
        bordi(conSaldo ? QVector<double>{0, 12, 27, 105, 130, 155, 180} : QVector<double>{0, 12, 27, 130, 155, 180}),
        titoli(conSaldo ? QStringList{"N. Reg.", "Data Reg.", "DESCRIZIONE MOVIMENTO", "DARE", "AVERE", "SALDO"}
                        : QStringList{"N. Reg.", "Data Reg.", "DESCRIZIONE MOVIMENTO", "DARE", "AVERE"}) {}

  // Kept as a reference, so the request must outlive this object.
  const RichiestaMastrini& r;
  const QString studio;
  const bool conSaldo;
  const QVector<double> bordi;
  const QStringList titoli;
  // Set again for each pass, together with sx and dx, because each pass has its own report.
  report::Report* rep = nullptr;
  double sx = 0, dx = 0;
  // The heading reads it whenever a page starts, so it must already name the right card before the
  // page changes.
  QString titolo;
  // 0 during the first pass, then the number of pages that pass produced.
  int totale = 0;

  // Position of edge i on the page. The last edge is the right printable limit instead of the
  // value in bordi, so the last column fills the width.
  double x(int i) const { return i + 1 < bordi.size() ? sx + bordi[i] : dx; }

  // Defines the columns again with the borders `b`. The description is column 2 in both layouts,
  // so from 3 on they are amounts, aligned right like the register number.
  void colonne(unsigned b) const {
    rep->cancellaColonne();
    for (int i = 0; i + 1 < bordi.size(); ++i)
      rep->aggiungiColonna(x(i), i == 0 || i >= 3 ? report::Allineamento::Destra : report::Allineamento::Sinistra,
                           x(i + 1) - x(i), -1, b);
  }

  // Uses the title of the current card, so a card that runs over several pages repeats it on each.
  void intestazione(report::Report& p) const {
    const double cima = p.margineSuperiore();
    p.setFont(QStringLiteral("Arial"), kCorpo - 1);
    p.setGrassetto(false);
    p.inizio();
    p.stampaSinistra(titolo, sx);
    p.stampaDestra(studio, dx);
    p.rettangolo(sx, cima + 5, dx, p.altezzaPagina() - p.margineInferiore() - 5);
    p.linea(sx, cima + 15, dx, cima + 15);
    p.setFont(QStringLiteral("Arial"), kCorpo);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    for (int i = 0; i < titoli.size(); ++i) p.stampaCentro(titoli.at(i), (x(i) + x(i + 1)) / 2);
    p.setGrassetto(false);
    p.setYPos(cima + 19);
    // One millimetre above the lower side of the frame, so the rows do not cross it.
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 6);
  }

  void piede(report::Report& p) const {
    p.setFont(QStringLiteral("Arial"), kCorpo - 1);
    p.vaiAPiePagina();
    p.stampaSinistra(QStringLiteral("DAL ") + giorno(r.inizio) + QStringLiteral(" AL ") + giorno(r.fine), sx);
    p.stampaDestra(QStringLiteral("Pagina %1 di %2").arg(p.paginaCorrente()).arg(totale), dx);
    p.setFont(QStringLiteral("Arial"), kCorpo);
  }

  // A boxed line with the text in the description and two figures in the debit and credit columns.
  void rigaImporti(report::Report& p, const QString& testo, const QString& dare, const QString& avere) const {
    colonne(report::TuttiIBordi);
    p.stampaColonna(QString());
    p.stampaColonna(QString());
    p.stampaColonna(testo);
    p.stampaColonna(dare);
    p.stampaColonna(avere);
    // The balance cell stays blank but is still emitted, so the boxed row reaches the right edge.
    if (conSaldo) p.stampaColonna(QString());
    p.nuovaRiga();
  }
  void rigaTotali(report::Report& p, const QString& testo, double dare, double avere) const {
    rigaImporti(p, testo, importo(dare), importo(avere));
  }
  // The difference goes on the heavier side as a positive figure and the other side stays blank:
  // 1200.00 debit and 1500.00 credit give 300.00 under AVERE. A zero balance is shown under DARE.
  void rigaSaldo(report::Report& p, const QString& testo, double dare, double avere) const {
    const double d = shared::Arrotonda(2, dare - avere);
    rigaImporti(p, testo, d >= 0 ? importo(d) : QString(), d < 0 ? importo(-d) : QString());
  }

  // The opening balance (with the running balance) and the card's lines.
  void righeScheda(report::Report& p, const Scheda& s) const {
    const double apertura = shared::Arrotonda(2, s.precedenteDare - s.precedenteAvere);
    // Starts from the previous balance, so the last partial balance of the card agrees with the
    // overall balance in the totals.
    double progressivo = apertura;
    // An opening balance of zero has no line. The row has six cells, which is right because it is
    // printed just when the balance column exists.
    if (conSaldo && apertura != 0) {
      colonne(report::NessunBordo);
      for (const QString& t : {QString(), QString(), QStringLiteral("Saldo"), QString(), QString(), importo(apertura)})
        p.stampaColonna(t);
      p.nuovaRiga();
    }
    for (const Riga& riga : s.righe) {
      // A page change here draws the heading with the same title, and the running balance simply
      // goes on.
      if (p.righeRimaste() < (r.tipo == 1 ? 2 : 3)) p.nuovaPagina();
      // Debits add and credits subtract: from an opening 100.00, a credit of 30.00 gives 70.00 and
      // a debit of 50.00 then gives 120.00. Rounding at each step keeps errors from building up
      // over a long card.
      progressivo = shared::Arrotonda(2, progressivo + (riga.dare ? riga.importo : -riga.importo));
      colonne(report::NessunBordo);
      p.stampaColonna(TestoProgressivo(riga.progressivo));
      p.stampaColonna(giorno(riga.data));
      p.stampaColonna(riga.descrizione);
      p.stampaColonna(riga.dare ? importo(riga.importo) : QString());
      p.stampaColonna(riga.dare ? QString() : importo(riga.importo));
      if (conSaldo) p.stampaColonna(importo(progressivo));
      p.nuovaRiga();
    }
  }

  // The period's, the previous and the overall totals, each with its balance.
  void totaliScheda(report::Report& p, const Scheda& s) const {
    // The block takes at most eight lines: three gaps, two lines for the period, one for the
    // previous totals and two for the overall figures. Changing page first keeps it whole; a line
    // added below needs this number raised.
    if (p.righeRimaste() < 8) p.nuovaPagina();
    p.setGrassetto(true);
    p.nuovaRiga();
    const double dare = s.dare(), avere = s.avere();
    rigaTotali(p, QStringLiteral("TOTALI DI PERIODO"), dare, avere);
    rigaSaldo(p, QStringLiteral("SALDO DI PERIODO"), dare, avere);
    p.nuovaRiga();
    if (s.precedenteDare > 0 || s.precedenteAvere > 0) {
      // The previous totals end on the day before the start: for a period from 01/07/2024 the
      // label reads 30/06/2024.
      rigaTotali(p, QStringLiteral("TOTALI PRECEDENTI (AL ") + giorno(r.inizio.addDays(-1)) + QLatin1Char(')'),
                 s.precedenteDare, s.precedenteAvere);
      p.nuovaRiga();
    }
    // Previous and period added side by side. With 100.10 and 40.00 before, and 50.20 and 0.00 in
    // the period, the totals are 150.30 and 40.00 and the balance is 110.30 debit.
    const double dareTot = shared::Arrotonda(2, s.precedenteDare + dare), avereTot = shared::Arrotonda(2, s.precedenteAvere + avere);
    rigaTotali(p, QStringLiteral("TOTALI AL ") + giorno(r.fine), dareTot, avereTot);
    rigaSaldo(p, QStringLiteral("SALDO AL ") + giorno(r.fine), dareTot, avereTot);
    p.setGrassetto(false);
  }
};

}  // namespace

// Returns the message for the first problem found, or an empty string when the request can be
// printed.
QString ControllaRichiestaMastrini(const RichiestaMastrini& r) {
  if (r.tipo == 1 && r.contoIniziale.trimmed().isEmpty()) return QStringLiteral("Inserire il conto iniziale");
  if (r.tipo == 2 && r.soggetto == 0 && !r.clienti && !r.fornitori)
    return QStringLiteral("Selezionare la tipologia di soggetto di cui stampare l'estratto conto");
  // In a request a positive subject is a single one, 0 the whole archive and a negative value
  // means that one was to be chosen and was not.
  if (r.tipo == 2 && r.soggetto < 0) return QStringLiteral("Selezionare il soggetto di cui stampare l'estratto conto");
  // The year of the start date becomes the accounting year of the ledger query, so a period across
  // two years would lose the entries of the second.
  if (!r.inizio.isValid() || !r.fine.isValid() || r.inizio.year() != r.fine.year())
    return QStringLiteral("Modificare una delle due date impostate in quanto non appartenenti al solito anno contabile");
  return {};
}

bool ComponiMastrini(db::Session& dati, const RichiestaMastrini& r, report::Documento* documento, QString* errore) {
  QVector<Scheda> elenco;
  // The cards are read once, before the passes, so both draw the same data and reach the same page
  // count.
  if (!schede(dati, r, &elenco, errore)) return false;
  PaginaMastrini m(r, db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString());
  // The first pass counts the pages and the second prints the count in the foot. Filling in the
  // total changes the foot text and not the rows, so the page breaks stay the same.
  for (int passata = 0; passata < 2; ++passata) {
    report::Report rep;
    rep.setMargini(15, 15, 15, 15);
    rep.setTitolo(r.tipo == 1 ? QStringLiteral("MASTRINI CONTABILI") : QStringLiteral("ESTRATTO CONTO"));
    // The report lives for one pass, so the pointer has to be renewed before esegui runs the
    // callbacks.
    m.rep = &rep;
    m.sx = rep.margineSinistro();
    m.dx = m.sx + rep.larghezzaStampabile();
    // The heading of the first page is the first card's, drawn before the body runs.
    m.titolo = elenco.isEmpty() ? (r.tipo == 1 ? QStringLiteral("MASTRINO CONTABILE") : QStringLiteral("ESTRATTO CONTO"))
                                : elenco.first().titolo;
    rep.NuovaPagina = [&](report::Report& p) { m.intestazione(p); };
    rep.PiePagina = [&](report::Report& p) { m.piede(p); };
    rep.Stampa = [&](report::Report& p) {
      for (int k = 0; k < elenco.size(); ++k) {
        // Must come before nuovaPagina, whose heading prints this title. The first card needs no
        // page change, since the report has already opened its first page.
        m.titolo = elenco.at(k).titolo;
        if (k > 0) p.nuovaPagina();
        m.righeScheda(p, elenco.at(k));
        m.totaliScheda(p, elenco.at(k));
      }
    };
    if (!rep.esegui()) {
      if (errore) *errore = QStringLiteral("Impossibile comporre la stampa");
      return false;
    }
    m.totale = rep.paginaCorrente();
    // Handed over from the second pass, the one with the right page total; after a failure the
    // caller's document is untouched.
    if (passata == 1) *documento = rep.documento();
  }
  return true;
}

// Returns the path of the PDF, or an empty string after showing the reason, so the caller need not
// report the error again. The file name depends on the type alone and an earlier print is
// overwritten.
QString StampaMastriniPdf(db::Session& dati, const RichiestaMastrini& r) {
  report::Documento d;
  QString e;
  if (!ComponiMastrini(dati, r, &d, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"), e);
    return {};
  }
  const QString file = shared::NomeDocumentoUscita(
      shared::TempPath + (r.tipo == 1 ? QStringLiteral("/MASTRINI CONTABILI") : QStringLiteral("/ESTRATTO CONTO")),
      QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty() || !report::salvaPdf(d, file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere il file PDF"), e);
    return {};
  }
  return file;
}

}  // namespace accounting::pagine

namespace accounting::pagine {

// Builds one dialog for both prints, with the fields that suit `tipo`. It is modal, so the
// handlers may refer to the local variables for as long as exec runs.
void EseguiStampaMastrini(int tipo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaMastriniForm"));
  d.setWindowTitle(tipo == 1 ? QStringLiteral("Stampa mastrini contabili") : QStringLiteral("Stampa estratto conto"));
  auto* l = new QVBoxLayout(&d);
  auto* form = new QFormLayout;
  l->addLayout(form);
  const int anno = shared::AnnoContabile;
  // The default period is the whole accounting year, which satisfies the rule that both dates fall
  // in one year.
  auto* inizio = new shared::EditorData(QDate(anno, 1, 1), &d);
  auto* fine = new shared::EditorData(QDate(anno, 12, 31), &d);
  for (shared::EditorData* e : {inizio, fine}) {
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
  }
  // The fields of the other print stay null, so the handlers must touch just those created for the
  // current `tipo`.
  QLineEdit* contoIni = nullptr;
  QLineEdit* contoFin = nullptr;
  QCheckBox* saldo = nullptr;
  QComboBox* genere = nullptr;
  QLineEdit* nominativo = nullptr;
  QCheckBox* clienti = nullptr;
  QCheckBox* fornitori = nullptr;
  QCheckBox* escludi = nullptr;
  // The code of the chosen subject, 0 while there is none. The edit box shows the name alone, so
  // the code is kept here for the print handler.
  qint64 soggetto = 0;
  if (tipo == 1) {
    contoIni = new QLineEdit(&d);
    contoIni->setObjectName(QStringLiteral("cxButtonEditCONTOINI"));
    contoFin = new QLineEdit(&d);
    contoFin->setObjectName(QStringLiteral("cxButtonEditCONTOFINE"));
    for (QLineEdit* e : {contoIni, contoFin}) {
      QAction* a = e->addAction(shared::Icona(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
      QObject::connect(a, &QAction::triggered, e, [e] {
        QString codice, descrizione;
        // Leaving the selection without an account keeps what was typed.
        if (shared::EseguiSelectConto(0, &codice, &descrizione, nullptr) > 0) e->setText(codice);
      });
    }
    form->addRow(QStringLiteral(" Conto iniziale:"), contoIni);
    form->addRow(QStringLiteral(" Conto finale:"), contoFin);
  } else {
    genere = new QComboBox(&d);
    // The index is used as a code below: 0 for a single subject, 1 for the whole archive.
    genere->addItems({QStringLiteral("SELEZIONE SOGGETTO"), QStringLiteral("INTERO ARCHIVIO")});
    form->addRow(QStringLiteral(" Tipo di stampa:"), genere);
    nominativo = new QLineEdit(&d);
    // Filled through the search alone, so the name shown and the code in `soggetto` cannot drift
    // apart.
    nominativo->setReadOnly(true);
    QAction* a = nominativo->addAction(shared::Icona(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    QObject::connect(a, &QAction::triggered, nominativo, [&soggetto, nominativo, m] {
      bool ok = false;
      const qint64 c = shared::EseguiSelectSoggetti(false, 0, std::nullopt, 0, &m->SessionDATA, m->DatabaseDati(), 0, false)
                           .toLongLong(&ok);
      // A result that is not a positive number clears an earlier choice, and the name with it.
      soggetto = ok && c > 0 ? c : 0;
      nominativo->setText(soggetto > 0 ? shared::NomeSoggetto(nullptr, soggetto, false, false, false, true) : QString());
    });
    form->addRow(QStringLiteral(" Nominativo soggetto:"), nominativo);
    clienti = new QCheckBox(QStringLiteral("Elenco clienti"), &d);
    clienti->setChecked(true);
    fornitori = new QCheckBox(QStringLiteral("Elenco fornitori"), &d);
    escludi = new QCheckBox(QStringLiteral("Escludi soggetti con saldo uguale a zero"), &d);
    form->addRow(clienti);
    form->addRow(fornitori);
    form->addRow(escludi);
    auto aggiorna = [=](int i) {
      nominativo->setEnabled(i == 0);
      clienti->setVisible(i == 1);
      fornitori->setVisible(i == 1);
      escludi->setEnabled(i == 1);
      // Excluding zero balances makes sense for a list, so it is switched on with the whole
      // archive and off, and disabled, for a single subject.
      escludi->setChecked(i == 1);
    };
    QObject::connect(genere, &QComboBox::currentIndexChanged, &d, aggiorna);
    // The combo box selected its first entry before the signal was connected, so the initial state
    // has to be set by hand.
    aggiorna(0);
  }
  form->addRow(QStringLiteral(" Data iniziale:"), inizio);
  form->addRow(QStringLiteral(" Data finale:"), fine);
  if (tipo == 1) {
    saldo = new QCheckBox(QStringLiteral("Stampa saldo parziale per ogni riga di movimento"), &d);
    form->addRow(saldo);
  }
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), &d);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &d);
  chiudi->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(stampa);
  pulsanti->addWidget(chiudi);
  l->addLayout(pulsanti);
  QObject::connect(chiudi, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaMastrini r;
    r.tipo = tipo;
    r.inizio = inizio->date();
    r.fine = fine->date();
    if (tipo == 1) {
      r.contoIniziale = contoIni->text().trimmed();
      r.contoFinale = contoFin->text().trimmed();
      r.saldo = saldo->isChecked();
    } else {
      const bool uno = genere->currentIndex() == 0;
      // A missing choice becomes -1 so that the check asks for a subject; a 0 would be read as the
      // whole archive and print everyone.
      r.soggetto = uno ? (soggetto > 0 ? soggetto : -1) : 0;
      r.clienti = clienti->isChecked();
      r.fornitori = fornitori->isChecked();
      r.escludiSaldoZero = !uno && escludi->isChecked();
    }
    const QString errore = ControllaRichiestaMastrini(r);
    if (!errore.isEmpty()) {
      shared::MostraMessaggio(errore);
      // The dialog stays open, so the fields can be corrected and the print tried again.
      return;
    }
    // Disabled during the composition so that a second click cannot start another print.
    stampa->setEnabled(false);
    const QString file = StampaMastriniPdf(m->SessionDATA, r);
    stampa->setEnabled(true);
    // The failure has already been shown by StampaMastriniPdf; the dialog stays open with its
    // choices.
    if (file.isEmpty()) return;
    if (QFileInfo::exists(file)) shared::ApriFile(file);
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::pagine
