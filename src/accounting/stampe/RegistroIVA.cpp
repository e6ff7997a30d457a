/*
 * Draws the yearly VAT register, sales when tipo is 1 and purchases otherwise, and for a
 * definitive print flags in the database what was drawn. The request is turned into a list of the
 * year's documents, which the composing function walks once, printing rows through the drawing
 * class and adding to the per-code summaries printed after the table. It also fills a record of
 * the document and movement keys drawn, and that record is all the flagging step works from, so
 * composing has to come first. In sales prints by date, collections of deferred VAT are slotted
 * between the documents by date.
 */
#include "accounting/stampe/RegistroIVA.h"

#include "accounting/posting/Movimenti.h"
#include "accounting/stampe/QuoteIVADifferita.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/TestoReport.h"

#include <QFile>
#include <QHash>
#include <cmath>

namespace accounting::stampe {

namespace {

// The widths add up to 180, which with the side margins of 15 set when composing makes 210.
// Titles, alignments and widths are read with the same index, so a column has to change in all
// three arrays together.
constexpr double kLarghezze[9] = {8, 22, 12, 17.5, 17.5, 56, 12, 19, 16};
const char* const kTitoli[9] = {"Nr.", "Doc.", "Num.", "Data", "Data Reg.", "Ragione Sociale", "I.V.A.", "Imponibile",
                                "Imposta"};
constexpr report::Allineamento kAllineamenti[9] = {
    report::Allineamento::Destra,   report::Allineamento::Sinistra, report::Allineamento::Destra,
    report::Allineamento::Sinistra, report::Allineamento::Sinistra, report::Allineamento::Sinistra,
    report::Allineamento::Destra,   report::Allineamento::Destra,   report::Allineamento::Destra};
// The name is a wrapped band inside the "Ragione Sociale" column.
constexpr double kNomeDa = 93, kNomeA = 145;
constexpr double kMargineDoc = 0.508;  // 0.02 inch

// Amounts are compared as whole cents, so a floating-point residue such as 0.001 counts as zero.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Anything that rounds to zero cents is replaced with a plain 0.0, so a tiny negative residue
// never reaches the formatter with its sign.
QString importo(double v) { return shared::FormattaNumero(2, false, cent(v) == 0 ? 0.0 : v); }
// A document's amount: a credit note's non-zero amounts read "- " and their value.
QString importoDocumento(double v, bool negativo) {
  const QString t = importo(std::abs(v));
  return negativo && cent(v) != 0 ? QStringLiteral("- ") + t : t;
}

using Documento = DocumentoIva;

// One summary line, in order of first appearance.
struct Voce {
  QString codice, descrizione;
  double imponibile = 0, imposta = 0, indetraibile = 0;
};
struct Riepilogo {
  QVector<Voce> voci;
  // Entries are matched by code alone, so the first description met for a code is the one printed.
  // The reference points into the vector and holds only until the next append; use it at once, as
  // aggiungi does.
  Voce& voce(const QString& codice, const QString& descrizione) {
    for (Voce& v : voci)
      if (v.codice == codice) return v;
    voci.append({codice, descrizione});
    return voci.last();
  }
};

// One share of a collection waiting for its place among the sales rows; stampata marks it as drawn
// so that it can be dropped from the waiting list.
struct Annotazione {
  QuotaIncasso quota;
  QString testo;
  bool negativo = false;
  bool stampata = false;
};

// Reads the whole year whatever period or number range was asked for, because the running sales
// number and the collections depend on documents outside the selection. Choosing what to draw is
// left to selezionato. Sales come in date order, which the placing of collections relies on;
// purchases come in number order.
bool leggiDocumenti(db::Session& dati, const RichiestaRegistroIVA& r, QVector<Documento>* documenti, QString* errore) {
  const bool vendite = r.tipo == 1;
  QString dove = QStringLiteral("F.ANNO = ? AND (F.TIPODOCUMENTO = ? OR F.TIPODOCUMENTO = ?)");
  QVariantList valori{r.anno, vendite ? kParcella : kPassiva, vendite ? kNotaCliente : kNotaFornitore};
  // Series 1 also takes the rows whose series is null or 0. A value below 1 adds no condition, so
  // all the series are read together, and purchases are not filtered by series at all.
  if (vendite && r.sezionale == 1) {
    dove += QStringLiteral(" AND (F.SEZIONALE IS NULL OR F.SEZIONALE = 0 OR F.SEZIONALE = 1)");
  } else if (vendite && r.sezionale > 1) {
    dove += QStringLiteral(" AND F.SEZIONALE = ?");
    valori.append(r.sezionale);
  }
  return LeggiDocumentiIva(dati, dove, valori,
                           vendite ? QStringLiteral("F.DATA, F.NUMDOCUMENTO, F.IDUNICO") : QStringLiteral("F.NUMDOCUMENTO, F.IDUNICO"),
                           documenti, errore);
}

// The sales register's title: a series of its own, or the main register with or
// without its customer credit notes.
QString titoloVendite(db::Session& dati, const RichiestaRegistroIVA& r, QString* errore) {
  if (r.sezionale > 1) return QStringLiteral("Registro I.V.A. ") + r.descrizioneSezionale;
  // The count looks at the year's printed credit notes, not just those of the requested period, so
  // the title is the same for each partial print made from the same data. A failed query is
  // reported only through errore, which the caller has to test.
  const bool note = db::scalar(dati,
                               QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ANNO = ? AND TIPODOCUMENTO = ? AND "
                                              "STAMPATA = ?"),
                               {r.anno, kNotaCliente, true}, errore)
                        .toLongLong() > 0;
  return note ? QStringLiteral("Registro I.V.A. Parcelle emesse e Note di credito a cliente")
              : QStringLiteral("Registro I.V.A. Parcelle emesse");
}

// Both ends are included, and an invalid date leaves its side open.
bool nelPeriodo(const RichiestaRegistroIVA& r, const QDate& d) {
  return (!r.dal.isValid() || d >= r.dal) && (!r.al.isValid() || d <= r.al);
}

// A document must be printed to enter the register, and a definitive print also leaves out those
// already flagged by an earlier one. Number and date ranges exclude each other: with perNumero the
// dates are ignored, otherwise the numbers are.
bool selezionato(const RichiestaRegistroIVA& r, const Documento& d) {
  if (!d.stampata || (r.definitiva && d.stampataRegistro)) return false;
  if (!r.perNumero) return nelPeriodo(r, d.data);
  return (!r.dalNumero || d.numero >= *r.dalNumero) && (!r.alNumero || d.numero <= *r.alNumero);
}

// One VAT triple of a register row.
struct Terna {
  QString codice;
  double imponibile = 0, imposta = 0;
  bool indetraibile = false;
};

// Holds the page layout: each method prints whole rows on the report and handles its own page
// breaks. The table methods break when fewer than two rows remain, which leaves the last row of
// the page for the closing rule. It keeps references to the report and the request, so both must
// outlive it.
class Disegno {
 public:
  Disegno(report::Report& p, const RichiestaRegistroIVA& r) : p_(p), r_(r) {}

  // Borders belong to the column definitions, so the nine columns are rebuilt whenever a row needs
  // different edges. Only the second column takes the margin passed in.
  void colonne(unsigned bordi, double margineDoc = -1) {
    p_.cancellaColonne();
    double x = p_.margineSinistro();
    for (int i = 0; i < 9; ++i) {
      p_.aggiungiColonna(x, kAllineamenti[i], kLarghezze[i], i == 1 ? margineDoc : -1, bordi);
      x += kLarghezze[i];
    }
  }
  // The rule that closes the table at a page's end or after the last row.
  void chiusura() {
    colonne(report::BordoSuperiore);
    for (int i = 0; i < 9; ++i) p_.colonnaVuota();
    p_.nuovaRiga();
  }
  void seServePagina(int soglia = 2) {
    if (p_.righeRimaste() >= soglia) return;
    chiusura();
    p_.nuovaPagina();
  }
  // Runs at the start of every page. The heading box is three rows, a small empty one with the top
  // edge, the bold titles, and a small empty one with the bottom edge, which gives the titles some
  // air. It replaces the column set, so a caller that breaks the page has to define its own
  // columns again afterwards.
  void intestazione(bool scatola, const QString& titolo, const QString& studio) {
    p_.inizio();
    p_.setFont(QStringLiteral("Arial"), 7);
    p_.adattaRiga();
    if (r_.intestazione) {
      shared::TitoloPaginaStampa(p_, titolo, studio, 7, 7);
    } else {
      // With headings turned off a blank row is still printed in place of the title.
      p_.nuovaRiga();
    }
    p_.setFont(QStringLiteral("Arial"), 4);
    p_.adattaRiga();
    p_.nuovaRiga();
    p_.setFont(QStringLiteral("Arial"), 8);
    p_.adattaRiga();
    if (scatola) {
      p_.setFont(QStringLiteral("Arial"), 5);
      p_.adattaRiga();
      colonneCentrate(report::BordoSinistro | report::BordoDestro | report::BordoSuperiore);
      for (int i = 0; i < 9; ++i) p_.colonnaVuota();
      p_.nuovaRiga();
      p_.setFont(QStringLiteral("Arial"), 9);
      p_.adattaRiga();
      p_.setGrassetto(true);
      colonneCentrate(report::BordoSinistro | report::BordoDestro);
      for (const char* t : kTitoli) p_.stampaColonna(QString::fromLatin1(t));
      p_.nuovaRiga();
      p_.setGrassetto(false);
      p_.setFont(QStringLiteral("Arial"), 5);
      p_.adattaRiga();
      colonneCentrate(report::BordoSinistro | report::BordoDestro | report::BordoInferiore);
      for (int i = 0; i < 9; ++i) p_.colonnaVuota();
      p_.nuovaRiga();
      p_.setFont(QStringLiteral("Arial"), 8);
      p_.adattaRiga();
    }
    colonne(report::BordoSinistro | report::BordoDestro, kMargineDoc);
  }
  void piede() {
    if (!r_.intestazione) return;
    shared::PiePaginaStampa(
        p_, QString(), 7, 8,
        QStringLiteral("Pagina %1/%2").arg(r_.anno).arg(p_.paginaCorrente() + r_.primaPagina - 1));
  }
  // A text in the cell just printed, made smaller until it fits.
  void testoRidotto(int colonna, const QString& testo) {
    const report::Colonna& c = p_.colonne().at(colonna);
    const double sx = p_.sinistraColonna(colonna);
    const double punti = p_.carattere().punti;
    shared::StampaTestoRave(p_, testo, 1, sx + 1.27, sx + c.larghezza - 1.27, p_.yPos(), true);
    p_.setDimensioneFont(punti);
  }
  // A row of a document: the nine cells, the name's line in its band.
  void riga(const QStringList& celle, const QString& riga, bool ultima) {
    if (p_.righeRimaste() < 2) {
      chiusura();
      p_.nuovaPagina();
    }
    colonne(report::BordoSinistro | report::BordoDestro | (ultima ? report::BordoInferiore : 0u), kMargineDoc);
    // The name's cell is printed empty to keep its borders; the text then goes straight into the
    // narrower band. Only the last row of a document gets the bottom edge.
    for (int i = 0; i < 9; ++i) p_.stampaColonna(i == 5 ? QString() : celle.value(i));
    if (!riga.isEmpty()) p_.stampaSinistra(riga, kNomeDa);
    p_.nuovaRiga();
  }
  // Wraps to the band's width of 52 using the font in force, so it must run with the same font the
  // rows are printed in. An empty name gives no lines, and the caller then sets the minimum number
  // of rows.
  QVector<QString> righeNome(const QString& nome) const {
    QVector<QString> l;
    if (nome.isEmpty()) return l;
    for (const report::Memo::Riga& r : report::Memo::spezza(nome, p_.carattere(), kNomeA - kNomeDa)) l.append(r.testo);
    return l;
  }
  void annotazione(const Annotazione& a) {
    if (p_.righeRimaste() < 2) {
      chiusura();
      p_.nuovaPagina();
    }
    colonne(report::BordoSinistro | report::BordoDestro | report::BordoInferiore);
    // A credit note's shares already carry a negative sign, so the absolute value is formatted and
    // the "- " put in front by hand, as in the document rows. An amount formatted as empty text
    // gets no sign.
    const auto valore = [&](double v) {
      const QString t = shared::FormattaNumeroNonZero(2, std::abs(v));
      return a.negativo && !t.isEmpty() ? QStringLiteral("- ") + t : t;
    };
    const QStringList celle{QString(), QStringLiteral("(annotazione)"), QString(), QString(), giorno(a.quota.data),
                            QString(), a.quota.codice, valore(a.quota.imponibile), valore(a.quota.imposta)};
    for (const QString& c : celle) p_.stampaColonna(c);
    testoRidotto(5, a.testo);
    p_.nuovaRiga();
  }
  void testoRiga(const QString& t, int soglia = 2) {
    if (p_.righeRimaste() < soglia) p_.nuovaPagina();
    p_.stampaSinistra(t, p_.margineSinistro());
    p_.nuovaRiga();
  }
  // A page break takes the place of the blank row, so the new page does not begin with an extra
  // gap.
  void rigaVuota() {
    if (p_.righeRimaste() < 2) p_.nuovaPagina();
    else p_.nuovaRiga();
  }
  // A summary table: a heading row (or a heading box), then one row per entry.
  void tabella(const QVector<double>& larghezze, const QStringList& titoli, const QVector<Voce>& voci, bool scatola,
               bool indetraibile) {
    auto celle = [&](unsigned bordi, bool centrate) {
      p_.cancellaColonne();
      double x = p_.margineSinistro();
      for (int i = 0; i < larghezze.size(); ++i) {
        p_.aggiungiColonna(x, centrate ? report::Allineamento::Centro
                              : i < 2  ? report::Allineamento::Sinistra
                                       : report::Allineamento::Destra,
                           larghezze[i], -1, bordi);
        x += larghezze[i];
      }
    };
    // The boxed heading takes three rows, so four are required to keep at least one more row with
    // it; the plain heading takes one and asks for two.
    if (p_.righeRimaste() < (scatola ? 4 : 2)) p_.nuovaPagina();
    const double punti = p_.carattere().punti;
    if (scatola) {
      p_.setDimensioneFont(punti / 2);
      p_.adattaRiga();
      celle(report::BordoSinistro | report::BordoDestro | report::BordoSuperiore, true);
      for (int i = 0; i < larghezze.size(); ++i) p_.colonnaVuota();
      p_.nuovaRiga();
      p_.setDimensioneFont(punti);
      p_.adattaRiga();
    }
    p_.setGrassetto(true);
    celle(scatola ? report::BordoSinistro | report::BordoDestro : report::TuttiIBordi, scatola);
    for (const QString& t : titoli) p_.stampaColonna(t);
    p_.nuovaRiga();
    p_.setGrassetto(false);
    if (scatola) {
      p_.setDimensioneFont(punti / 2);
      p_.adattaRiga();
      celle(report::BordoSinistro | report::BordoDestro | report::BordoInferiore, true);
      for (int i = 0; i < larghezze.size(); ++i) p_.colonnaVuota();
      p_.nuovaRiga();
      p_.setDimensioneFont(punti);
      p_.adattaRiga();
    }
    for (const Voce& v : voci) {
      if (p_.righeRimaste() < 2) p_.nuovaPagina();
      // The columns are set after the page check, because starting a page replaces them with those
      // of the register table.
      celle(report::TuttiIBordi, false);
      p_.stampaColonna(v.codice);
      p_.stampaColonna(v.descrizione);
      p_.stampaColonna(importo(v.imponibile));
      p_.stampaColonna(importo(v.imposta));
      if (indetraibile) p_.stampaColonna(importo(v.indetraibile));
      p_.nuovaRiga();
    }
  }

 private:
  void colonneCentrate(unsigned bordi) {
    p_.cancellaColonne();
    double x = p_.margineSinistro();
    for (double w : kLarghezze) {
      p_.aggiungiColonna(x, report::Allineamento::Centro, w, -1, bordi);
      x += w;
    }
  }
  report::Report& p_;
  const RichiestaRegistroIVA& r_;
};

// Each addend is rounded before it is summed, and the sum is rounded again, so a total agrees with
// the two-decimal figures printed in the rows and gathers no binary residue. Document amounts
// arrive as absolute values with segno -1 for a credit note: 100.00 followed by a credit note of
// 30.00 leaves 70.00.
void aggiungi(Riepilogo& riepilogo, const QString& codice, const QString& descrizione, double imponibile, double imposta,
              double indetraibile, double segno) {
  Voce& v = riepilogo.voce(codice, descrizione);
  v.imponibile = shared::Arrotonda(2, v.imponibile + segno * shared::Arrotonda(2, imponibile));
  v.imposta = shared::Arrotonda(2, v.imposta + segno * shared::Arrotonda(2, imposta));
  v.indetraibile = shared::Arrotonda(2, v.indetraibile + segno * shared::Arrotonda(2, indetraibile));
}

// The triples of a purchase VAT line: the deductible share on its code, the
// non-deductible one on the code followed by " ND".
QVector<Terna> terne(const RigaIva& r, QString* marcaND) {
  const double iva = shared::Arrotonda(2, std::abs(r.imposta)), imp = shared::Arrotonda(2, std::abs(r.imponibile)),
               det = shared::Arrotonda(2, std::abs(r.detraibile));
  // The taxable amount is split in proportion to the deductible VAT. With taxable 100, VAT 22 and
  // deductible 8.80, the deductible part is 100 * 8.80 / 22 = 40. A line with no VAT keeps its
  // whole taxable amount here, which also avoids dividing by zero.
  const double impd = iva > 0 ? shared::Arrotonda(2, imp * det / iva) : imp;
  // The non-deductible parts are found by subtraction, 13.20 of VAT and 60 of taxable in the same
  // example, so the two shares always add back to the rounded line.
  const double ivan = shared::Arrotonda(2, iva - det), impn = shared::Arrotonda(2, imp - impd);
  *marcaND = r.codice.contains(QLatin1String("ND")) ? r.codice : r.codice + QStringLiteral(" ND");
  QVector<Terna> t;
  // A line without VAT still gives one triple, so its taxable amount appears in the register. A
  // wholly non-deductible line skips this one and gives only the ND triple.
  if (cent(det) != 0 || cent(iva) == 0) t.append({r.codice, impd, det, false});
  if (cent(ivan) > 0) t.append({*marcaND, impn, ivan, true});
  return t;
}

}  // namespace

QString TitoloFileRegistroIVA(int tipo) {
  return tipo == 1 ? QStringLiteral("Registro IVA Parcelle emesse") : QStringLiteral("Registro IVA Acquisti");
}

// Returns the message to show, or an empty string when the request can go ahead. The year check
// also applies to prints by number if dates are set, while the order of the dates matters only to
// prints by date.
QString ControllaRichiestaRegistroIVA(const RichiestaRegistroIVA& r) {
  if ((r.dal.isValid() && r.dal.year() != r.anno) || (r.al.isValid() && r.al.year() != r.anno))
    return QStringLiteral("Impossibile stampare il Registro I.V.A. relativo\nad un anno diverso da quello attualmente "
                          "selezionato.");
  if (!r.perNumero && r.dal.isValid() && r.al.isValid() && r.al < r.dal)
    return QStringLiteral("La data finale precede quella iniziale");
  return {};
}

// Everything is read first, then the drawing callbacks are set up, and they run when ComponiStampa
// is called at the end. They capture local variables by reference, so the report cannot be
// composed after this function returns. disegnato is filled while drawing.
bool ComponiRegistroIVA(db::Session& dati, const RichiestaRegistroIVA& r, report::Documento* documento,
                        DisegnatoRegistroIVA* disegnato, QString* errore) {
  const bool vendite = r.tipo == 1;
  QVector<Documento> documenti;
  if (!leggiDocumenti(dati, r, &documenti, errore)) return false;
  QString e;
  const QString titolo = vendite ? titoloVendite(dati, r, &e) : QStringLiteral("REGISTRO I.V.A. ACQUISTI");
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return false;
  }
  const QString studio = shared::IntestazioneStudio(dati);
  // The collections of the period of every issued deferred-VAT document, in the
  // documents' order, read before drawing.
  QHash<qint64, QVector<Annotazione>> incassi;
  // Collections are chosen by their own date, so a print by number has none.
  if (vendite && !r.perNumero) {
    for (const Documento& d : documenti) {
      // The document's own date is not tested here: an invoice of January collected in March has
      // to appear in the March register, even though the invoice itself is not drawn there.
      if (!d.stampata || !d.differita) continue;
      QVector<Incasso> l;
      if (!LeggiIncassiIVADifferita(dati, d.id, d.notaCredito(), &l, errore)) return false;
      QVector<Annotazione> a;
      const QString testo = (d.notaCredito() ? QStringLiteral("Pag. NC ") : QStringLiteral("Incasso FT. ")) +
                            QString::number(d.numero) + QStringLiteral(" del ") + giorno(d.data) +
                            QStringLiteral(" I.V.A. diff.");
      // A collection is divided into shares by VAT code, and each share in the period becomes a
      // row of its own. A definitive print leaves out those already flagged on their movement.
      for (const QuotaIncasso& q : RipartisciIncassi(l, d.righe, d.netto, d.totale, d.notaCredito()))
        if (nelPeriodo(r, q.data) && !(r.definitiva && q.stampatoIva)) a.append({q, testo, d.notaCredito()});
      if (!a.isEmpty()) incassi.insert(d.id, a);
    }
  }

  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(TitoloFileRegistroIVA(r.tipo));
  Disegno g(rep, r);
  // Tells the page callback whether the table is over. It is read again at each new page, so pages
  // begun after the last row carry no column headings; with no documents the table counts as over
  // from the start.
  bool finito = documenti.isEmpty();
  bool reverse = false;
  rep.NuovaPagina = [&](report::Report& p) {
    g.intestazione(!finito, titolo, studio);
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 5);
  };
  rep.PiePagina = [&](report::Report&) { g.piede(); };
  Riepilogo immediata, differita, incassata, acquisti;
  rep.Stampa = [&](report::Report& p) {
    shared::MostraAvanzamento(int(documenti.size()));
    qint64 contatore = 0;
    QVector<Annotazione> pendenti;
    for (int i = 0; i < documenti.size(); ++i) {
      const Documento& d = documenti.at(i);
      const bool nota = d.notaCredito();
      const double segno = nota ? -1 : 1;
      // Counts every printed sales document of the list, drawn or not, so a partial print keeps
      // the numbering of the full year: after 40 documents in earlier months, the first one of the
      // period is number 41. It has to stay ahead of the selection test.
      if (vendite && d.stampata) ++contatore;
      // Done for unselected documents too, since their collections may fall in the period.
      if (vendite) pendenti += incassi.value(d.id);
      if (selezionato(r, d)) {
        disegnato->documenti.append(d.id);
        g.seServePagina();
        const QVector<QString> nome = g.righeNome(d.nome);
        QVector<QStringList> iva;  // the VAT cells of each row
        if (vendite) {
          for (const RigaIva& v : d.righe)
            iva.append({v.codice, importoDocumento(v.imponibile, nota), importoDocumento(v.imposta, nota)});
        } else {
          for (const RigaIva& v : d.righe) {
            QString marca;
            const QVector<Terna> t = terne(v, &marca);
            for (const Terna& x : t)
              iva.append({x.codice, importoDocumento(x.imponibile, nota), importoDocumento(x.imposta, nota)});
            // The rows show a credit note with a "- ", while the summary receives plain amounts
            // with the sign in segno. The non-deductible VAT is added both as tax and in the fifth
            // column, under the ND code.
            for (const Terna& x : t)
              if (!x.indetraibile)
                aggiungi(acquisti, v.codice, v.descrizione, x.imponibile, x.imposta, 0, segno);
              else
                aggiungi(acquisti, marca, v.descrizione + QStringLiteral(" Non Detraibile"), x.imponibile, x.imposta,
                         x.imposta, segno);
          }
        }
        // Names and VAT cells run side by side, so the taller of the two decides: a one-line name
        // with three VAT lines takes three rows. A deferred sales document needs at least two,
        // because its "(I.V.A. Differita)" label sits on the second.
        int righe = int(qMax(nome.size(), iva.size()));
        if (righe < 1) righe = 1;
        if (vendite && d.differita && righe < 2) righe = 2;
        for (int k = 0; k < righe; ++k) {
          QStringList celle(9);
          if (k == 0) {
            QString tipo;
            if (vendite) {
              tipo = nota ? QStringLiteral("Nota di credito") : d.reverse ? QStringLiteral("Parcella (*)") : QStringLiteral("Parcella");
              celle[0] = QString::number(contatore);
              celle[2] = QString::number(d.numero) + (d.sezionale >= 2 ? QLatin1Char('/') + d.sigla : QString());
              celle[3] = giorno(d.data);
            } else {
              tipo = nota ? QStringLiteral("Nota Credito") : d.reverse ? QStringLiteral("Fattura (*)") : QStringLiteral("Fattura");
              celle[0] = QString::number(d.numero);
              celle[2] = d.numeroPassivo;
              celle[3] = giorno(d.dataPassiva);
            }
            // The footnote under the table is printed only if a drawn row carries the asterisk,
            // which credit notes do not get.
            if (d.reverse && !nota) reverse = true;
            celle[1] = tipo;
            celle[4] = giorno(d.data);
          } else if (k == 1 && vendite && d.differita) {
            celle[1] = QStringLiteral("(I.V.A. Differita)");
          }
          if (k < iva.size()) {
            celle[6] = iva[k].value(0);
            celle[7] = iva[k].value(1);
            celle[8] = iva[k].value(2);
          }
          g.riga(celle, k < nome.size() ? nome[k] : QString(), k == righe - 1);
        }
        // A deferred document goes into its summary in full; what has been collected is totalled
        // separately and not subtracted from it.
        if (vendite)
          for (const RigaIva& v : d.righe)
            aggiungi(d.differita ? differita : immediata, v.codice, v.descrizione, std::abs(v.imponibile),
                     std::abs(v.imposta), 0, segno);
      }
      shared::AvanzaAvanzamento();
      // The collections dated up to the next document, or all of them after the last.
      const bool ultimo = i + 1 == documenti.size();
      for (Annotazione& a : pendenti) {
        // A share waits until the next document is later than it or of the same date. One dated
        // 20/03 from an invoice of 10/03 is held while the next document is of 15/03, then printed
        // after that one if the following is of 25/03. The test on ultimo comes first, so the list
        // is not read past its end.
        if (a.stampata || (!ultimo && a.quota.data > documenti.at(i + 1).data)) continue;
        g.annotazione(a);
        a.stampata = true;
        // One movement can give several shares, but its key is recorded once, so it is flagged
        // once.
        if (!disegnato->incassi.contains(a.quota.movimento)) disegnato->incassi.append(a.quota.movimento);
        // A credit note's shares are already negative.
        aggiungi(incassata, a.quota.codice, a.quota.descrizione, a.quota.imponibile, a.quota.imposta, 0, 1);
      }
      // Removal waits for the end of the loop, because erasing from the vector while iterating
      // over it would invalidate the iteration.
      pendenti.removeIf([](const Annotazione& a) { return a.stampata; });
    }
    // Set before anything else is printed, so that a page opened by the totals comes without the
    // table's heading box.
    finito = true;
    g.chiusura();
    p.setFont(QStringLiteral("Arial"), 8);
    if (reverse)
      g.testoRiga(vendite ? QStringLiteral("* Autofattura ai sensi dell'art. 17, comma 6, D.P.R. 633/1972")
                          : QStringLiteral("* Fattura in reverse charge ai sensi dell'art. 17, commi 5 e 6, D.P.R. 633/1972"));
    // Asks for enough rows to keep the totals' title together with the beginning of the first
    // table; otherwise the totals start on a new page.
    if (p.righeRimaste() >= (vendite ? 8 : 7)) p.nuovaRiga();
    else p.nuovaPagina();
    p.setGrassetto(true);
    g.testoRiga(QStringLiteral("TOTALI DI PERIODO"));
    g.rigaVuota();
    if (vendite) {
      const QStringList titoli{QStringLiteral("COD. I.V.A."), QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPONIBILE"),
                               QStringLiteral("IMPOSTA")};
      const QStringList titoliDiff{QStringLiteral("Cod. I.V.A"), QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPONIBILE"),
                                   QStringLiteral("IMPOSTA")};
      if (!differita.voci.isEmpty()) g.testoRiga(QStringLiteral("I.V.A. ad esigibilità immediata"));
      g.tabella({18, 55, 30, 30}, titoli, immediata.voci, false, false);
      for (const auto& [voci, testo] : {std::pair{&differita, "I.V.A ad esigibilità differita - Da Incassare"},
                                        std::pair{&incassata, "I.V.A ad esigibilità differita - Incassata"}}) {
        if (p.righeRimaste() >= 3) p.nuovaRiga();
        else p.nuovaPagina();
        // The spacing above is added even when the table is empty and skipped.
        if (voci->voci.isEmpty()) continue;
        g.rigaVuota();
        // The previous table switched bold off, so it is turned on again for this title.
        p.setGrassetto(true);
        g.testoRiga(QString::fromUtf8(testo));
        g.tabella({18, 55, 30, 30}, titoliDiff, voci->voci, false, false);
      }
    } else {
      p.setGrassetto(false);
      g.tabella({20, 55, 31, 31, 31},
                {QStringLiteral("COD. I.V.A."), QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPONIBILE"),
                 QStringLiteral("IMPOSTA"), QStringLiteral("I.V.A. INDETRAIBILE")},
                acquisti.voci, true, true);
    }
    p.setGrassetto(false);
    g.rigaVuota();
    shared::ScalaDiChiusura(p);
  };
  return shared::ComponiStampa(rep, documento, errore);
}

// Locks the accounting year inside the transaction before reading any flag. All the flags are
// checked before the first one is written, and the commit is reached only if every update
// succeeded. Concorrente means that some row was already flagged, so the composed print no longer
// matches the data and nothing is marked.
EsitoDefinitiva RegistraStampaRegistroIVA(db::Session& dati, int anno, const DisegnatoRegistroIVA& disegnato,
                                          QString* errore) {
  db::Transaction t(dati, QStringLiteral("stampa definitiva del registro I.V.A."));
  if (!t.ok() || !BloccaAnnoContabile(dati, anno, errore)) return EsitoDefinitiva::Errore;
  // Another workstation may have drawn some of these rows since they were read.
  for (const auto& [tabella, campo, chiavi] :
       {std::tuple{"FATTURE", "STAMPATAREGISTRO", &disegnato.documenti},
        std::tuple{"MOVIMENTI", "STAMPATOIVA", &disegnato.incassi}}) {
    // Table and field names come from the fixed list above and can be put into the text; the key
    // is bound as a parameter.
    const QString leggi = QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(QLatin1String(campo), QLatin1String(tabella));
    for (qint64 k : *chiavi) {
      QString e;
      const QVariant v = db::scalar(dati, leggi, {k}, &e);
      if (!e.isEmpty()) {
        if (errore) *errore = e;
        return EsitoDefinitiva::Errore;
      }
      if (v.toBool()) return EsitoDefinitiva::Concorrente;
    }
  }
  for (const auto& [tabella, campo, chiavi] :
       {std::tuple{"FATTURE", "STAMPATAREGISTRO", &disegnato.documenti},
        std::tuple{"MOVIMENTI", "STAMPATOIVA", &disegnato.incassi}}) {
    const QString scrivi =
        QStringLiteral("UPDATE %2 SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo), QLatin1String(tabella));
    for (qint64 k : *chiavi)
      if (!dati.execute(scrivi, {true, k}, errore)) return EsitoDefinitiva::Errore;
  }
  return t.commit(errore) ? EsitoDefinitiva::Registrata : EsitoDefinitiva::Errore;
}

// Composes, then hands the document over for writing. If composing fails it shows the error and
// returns an empty string.
QString StampaRegistroIVA(db::Session& dati, const RichiestaRegistroIVA& r) {
  report::Documento d;
  DisegnatoRegistroIVA disegnato;
  QString e;
  if (!ComponiRegistroIVA(dati, r, &d, &disegnato, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"), e);
    return {};
  }
  RegistraDefinitiva registra;
  // The callback stays empty for a trial print, and for a definitive one that drew neither
  // documents nor collections, as there is nothing to flag. It refers to local variables, so it
  // must not be kept beyond this call.
  if (r.definitiva && (!disegnato.documenti.isEmpty() || !disegnato.incassi.isEmpty()))
    registra = [&](QString* errore) { return RegistraStampaRegistroIVA(dati, r.anno, disegnato, errore); };
  return ScriviStampaDefinitiva(d, TitoloFileRegistroIVA(r.tipo), registra);
}

}  // namespace accounting::stampe
