/*
 * Builds the periodic VAT settlement as a paged report and hands back its two key figures. The
 * documents and VAT keys are loaded first, then the collections on deferred documents are shared
 * out by VAT code, and both sets feed the drawing callbacks of one Report object. Those callbacks
 * draw the optional lists, the summary and the closing block in that order, and share the section
 * kind and the two VAT totals through captured locals. The totals come out of the summary loops
 * themselves, so they hold nothing useful until ComponiStampa has returned.
 */
#include "accounting/stampe/LiquidazioneIVA.h"

#include "accounting/stampe/QuoteIVADifferita.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <QMap>
#include <cmath>

namespace accounting::stampe {

namespace {

// Whole cents as an integer, so that tests against zero ignore floating-point residue: 0.004 gives
// 0 and counts as nothing.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// An amount that rounds to no cents is replaced by a plain 0.0, so a residue such as -0.001 cannot
// bring a minus sign into the print.
QString importo(double v) { return shared::FormattaNumero(2, false, cent(v) == 0 ? 0.0 : v); }
QString importoNonZero(double v) { return cent(v) == 0 ? QString() : importo(v); }
// A list amount of a credit note: its value after the sign, zero unsigned.
QString importoLista(double v, const QString& segno) {
  if (cent(v) == 0) return QString();
  // The caller chooses the sign text because the columns differ: -12.5 prints as "-" or "- "
  // followed by the formatted 12.5. An amount of zero cents has already left as a blank cell.
  return v < 0 ? segno + importo(-v) : importo(v);
}

using Documento = DocumentoIva;

// Series 1 is the main register: no series, 0 or 1.
qint64 registroDi(const Documento& d) { return d.sezionale >= 2 ? d.sezionale : 1; }

// One line of the summary. The code is compared as text with the code on each document row, so its
// spelling, " ND" suffix included, must match exactly.
struct Chiave {
  QString codice;
  QString descrizione;
};

// The section a page belongs to; it picks the frame and headings in NuovaPagina and the caption in
// PiePagina.
enum class Genere { Emessi, Passivi, Riepilogo };

// Both bounds belong to the period, so a document dated on the first or last day counts.
bool nelPeriodo(const RichiestaLiquidazioneIVA& r, const QDate& d) {
  return (!r.dal.isValid() || d >= r.dal) && (!r.al.isValid() || d <= r.al);
}

// Loads the two lists the rest works on. On false the caller must drop both, since documenti may
// already be filled when the VAT table fails to open.
bool leggi(db::Session& dati, const RichiestaLiquidazioneIVA& r, QVector<Documento>* documenti, QVector<Chiave>* chiavi,
           QString* errore) {
  // Deferred documents are taken from any year, because one issued earlier may be collected in
  // this period. Later loops therefore test the year again before they count a document by its own
  // date.
  const QString dove = QStringLiteral("(F.ANNO = ? OR F.IVADIFFERITA = ?) AND F.TIPODOCUMENTO IN (?, ?, ?, ?)");
  // The order follows the placeholders: the year, the deferred flag, then the four document types.
  const QVariantList valori{r.anno, true, kParcella, kNotaCliente, kPassiva, kNotaFornitore};
  if (!LeggiDocumentiIva(dati, dove, valori, QStringLiteral("F.ANNO, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.IDUNICO"), documenti,
                         errore))
    return false;
  // The VAT keys: each code, then its non-deductible share when it has a rate.
  db::Query t(&dati);
  // This order is also the order of the rows in the printed summary.
  t.setSql(QStringLiteral("SELECT CODICEIVA, PERCENTUALE, DESCRIZIONECODICE FROM TABELLAIVA ORDER BY CODICEIVA"));
  if (!t.open(errore)) return false;
  for (; !t.eof(); t.next()) {
    const QString codice = t.value(0).toString();
    chiavi->append({codice, t.value(2).toString()});
    // The rate is cut to an integer: 22 yields the code and the code plus " ND", while 0 or 0.5
    // yields the code alone.
    if (int(t.value(1).toDouble()) > 0) chiavi->append({codice + QStringLiteral(" ND"), t.value(2).toString()});
  }
  return true;
}

// Running amounts for one key or one side of the summary. For purchases iva holds the deductible
// part and indetraibile the rest; for issued documents indetraibile stays 0.
struct Somme {
  double imponibile = 0, iva = 0, indetraibile = 0;
};

}  // namespace

// Payable VAT and the earlier debt add up, while deductible VAT, the earlier credit and the
// advance reduce them. With 1000 payable, 600 deductible, 100 credit, no debt and a 50 advance the
// result is 250; at a rate of 1 the interest is 2.50 and 252.50 is to be paid.
ChiusuraLiquidazione CalcolaChiusuraLiquidazione(double esigibile, double detraibile, double credito, double debito,
                                                 double acconto, std::optional<double> tasso) {
  ChiusuraLiquidazione c;
  c.risultato = shared::Arrotonda(2, esigibile - detraibile - credito - acconto + debito);
  // A credit or a missing rate leaves the interest at 0.
  if (c.risultato > 0 && tasso) c.interessi = shared::Arrotonda(2, c.risultato * *tasso / 100);
  c.daVersare = c.risultato > 0 ? shared::Arrotonda(2, c.risultato + c.interessi) : 0;
  return c;
}

// The month comes from the given day but the year from the accounting year: with 2024 and a day in
// May 2025, (5 - 1) / 3 * 3 + 1 is 4, so the quarter runs from 1 April to 30 June 2024.
std::pair<QDate, QDate> TrimestreLiquidazione(int anno, const QDate& oggi) {
  const int primo = (oggi.month() - 1) / 3 * 3 + 1;
  const QDate inizio(anno, primo, 1);
  // Going to the first day of the next quarter and one day back avoids any table of month lengths,
  // and crosses the year end correctly for October.
  return {inizio, inizio.addMonths(3).addDays(-1)};
}

// Reads and shares out the data, then describes the report through callbacks that capture this
// function's locals by reference, so they must not outlive the call. The two figure pointers may
// be null and are written only on success.
bool ComponiLiquidazioneIVA(db::Session& dati, const RichiestaLiquidazioneIVA& r, report::Documento* documento,
                            double* esigibile, double* detraibile, QString* errore) {
  QVector<Documento> documenti;
  QVector<Chiave> chiavi;
  if (!leggi(dati, r, &documenti, &chiavi, errore)) return false;
  const QString studio = shared::IntestazioneStudio(dati);

  // The deferred VAT the period's collections made due, by key (and series with the detail).
  struct Quota {
    QuotaIncasso q;
    const Documento* d;
  };
  // The same shares are kept twice: by document id for the "INC - " rows of the list, and summed
  // by key in aggregati for the summary.
  QHash<qint64, QVector<Quota>> quote;
  QMap<QString, Somme> aggregati;
  // Series that have collected VAT in the period, so that the summary opens their register even
  // when no document of theirs is dated in it.
  QVector<qint64> serieDifferite;
  for (const Documento& d : documenti) {
    // Only issued, deferred and printed documents without split payment produce collected shares.
    if (!d.emesso() || !d.differita || !d.stampata || d.split) continue;
    QVector<Incasso> l;
    if (!LeggiIncassiIVADifferita(dati, d.id, d.notaCredito(), &l, errore)) return false;
    // The split receives all the collections of the document and the period is tested on the
    // resulting shares, so the chosen period does not alter how a collection is divided.
    for (const QuotaIncasso& q : RipartisciIncassi(l, d.righe, d.netto, d.totale, d.notaCredito())) {
      if (!nelPeriodo(r, q.data)) continue;
      quote[d.id].append({q, &d});
      const bool serie = r.dettaglioSezionali && d.sezionale > 1;
      // With the detail on, code 22 of series 3 is summed under "22", a tab and "3"; the main
      // register and a print without detail use "22" alone. The summary loop builds the same key
      // to look the sums up, so the two must change together.
      Somme& s = aggregati[serie ? q.codice + QLatin1Char('\t') + QString::number(d.sezionale) : q.codice];
      s.imponibile = shared::Arrotonda(2, s.imponibile + q.imponibile);
      s.iva = shared::Arrotonda(2, s.iva + q.imposta);
      if (serie && !serieDifferite.contains(d.sezionale)) serieDifferite.append(d.sezionale);
    }
  }

  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("LIQUIDAZIONE IVA"));
  const double sx = rep.margineSinistro(), dx = sx + rep.larghezzaStampabile();
  constexpr double kCorpo = 8;
  Genere genere = r.elencoFatture ? Genere::Emessi : Genere::Riepilogo;
  // The section of the page now being drawn, apart from genere, which already names the next one
  // when a page is closed. The footer reads this copy and so keeps the caption of its own page.
  Genere generePagina = genere;
  const QString periodo = QStringLiteral("LIQUIDAZIONE IVA DAL ") + giorno(r.dal) + QStringLiteral(" AL ") + giorno(r.al);
  // Offsets of the inner vertical lines from the left margin: three lines make the four columns of
  // the issued list, four lines the five of the purchase list.
  const QVector<double> bordiEmessi{29, 120, 150}, bordiPassivi{28, 100, 128, 154};
  rep.NuovaPagina = [&](report::Report& p) {
    generePagina = genere;
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kCorpo);
    shared::TitoloPaginaStampa(p, periodo, studio, kCorpo - 2, kCorpo);
    p.setFondoSezione(fondo);
    // Summary pages get a boxed heading only when the summary is printed; for the cash book they
    // carry just the settlement block, which then starts higher.
    if (genere == Genere::Riepilogo) {
      if (!r.primaNota) {
        p.rettangolo(sx, cima + 5, dx, cima + 15);
        // These edges are the running sums of the widths 50, 55, 25, 25, 25 used for the summary
        // rows; change both together or headings and figures drift apart.
        const double bordi[] = {0, 50, 105, 130, 155, dx - sx};
        const char* titoli[] = {"Registro IVA", "Codice IVA", "Imponibile", "Imposta", "Imposta Ind."};
        for (int i = 1; i < 5; ++i) p.linea(sx + bordi[i], cima + 5, sx + bordi[i], cima + 15);
        p.setGrassetto(true);
        p.setYPos(cima + 11);
        for (int i = 0; i < 5; ++i)
          p.stampaCentro(QString::fromLatin1(titoli[i]), sx + (bordi[i] + bordi[i + 1]) / 2);
        p.setGrassetto(false);
      }
      p.setYPos(cima + (r.primaNota ? 10 : 18));
      return;
    }
    const bool emessi = genere == Genere::Emessi;
    const QVector<double>& b = emessi ? bordiEmessi : bordiPassivi;
    const QStringList titoli = emessi ? QStringList{QStringLiteral("N. e Data"), QStringLiteral("Nominativo"),
                                                    QStringLiteral("Imponibile"), QStringLiteral("I.V.A.")}
                                      : QStringList{QStringLiteral("N. e Data"), QStringLiteral("Nominativo"),
                                                    QStringLiteral("Imponibile"), QStringLiteral("I.V.A. non detr."),
                                                    QStringLiteral("I.V.A. detr.")};
    // The frame and its vertical lines are drawn down to the bottom in advance, which is why the
    // list rows themselves have no borders.
    p.rettangolo(sx, cima + 5, dx, fondo);
    p.linea(sx, cima + 15, dx, cima + 15);
    for (double x : b) p.linea(sx + x, cima + 5, sx + x, fondo);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    for (int i = 0; i < titoli.size(); ++i) {
      // Column i lies between line i - 1 and line i; the first starts at the margin and the last
      // ends at the right edge. "Nominativo" in the issued list spans 29 to 120 and is centred at
      // 74.5.
      const double a = i == 0 ? 0 : b[i - 1], z = i < b.size() ? b[i] : dx - sx;
      p.stampaCentro(titoli[i], sx + (a + z) / 2);
    }
    p.setGrassetto(false);
    p.setYPos(cima + 19);
  };
  rep.PiePagina = [&](report::Report& p) {
    shared::PiePaginaStampa(p,
                            generePagina == Genere::Emessi    ? QStringLiteral("PARCELLE EMESSE")
                            : generePagina == Genere::Passivi ? QStringLiteral("FATTURE PASSIVE")
                                                              : QString(),
                            kCorpo - 2, kCorpo);
  };

  // Payable and deductible VAT, set by the summary loop inside Stampa and read after composition.
  double e = 0, d = 0;
  rep.Stampa = [&](report::Report& p) {
    // The lists.
    if (r.elencoFatture) {
      // Issued documents must come first, because genere starts at Emessi and moves on at the end
      // of each pass.
      for (const bool emessi : {true, false}) {
        const QVector<double>& b = emessi ? bordiEmessi : bordiPassivi;
        // Rebuilds the columns from the same offsets as the page frame, so the cells fall between
        // its lines. It also undoes the alignment changed for the total row.
        auto celle = [&](int ombra) {
          p.cancellaColonne();
          for (int i = 0; i <= b.size(); ++i) {
            const double a = i == 0 ? 0 : b[i - 1], z = i < b.size() ? b[i] : dx - sx;
            p.aggiungiColonna(sx + a, i < 2 ? report::Allineamento::Sinistra : report::Allineamento::Destra, z - a, -1,
                              report::NessunBordo, ombra);
          }
        };
        double imponibile = 0, iva = 0, indetraibile = 0;
        int righe = 0;
        for (const Documento& doc : documenti) if (doc.emesso() == emessi) ++righe;
        shared::MostraAvanzamento(righe);
        for (const Documento& doc : documenti) {
          // Issued split-payment documents are left out of the list; the summary still counts
          // their taxable amount.
          if (doc.emesso() != emessi || (emessi && doc.split)) continue;
          shared::AvanzaAvanzamento();
          // The sign depends on the document type alone: amounts are taken as absolute values, so
          // a credit note subtracts whichever sign it was stored with.
          const double segno = doc.notaCredito() ? -1 : 1;
          // Ordinary documents are listed by their own date. Deferred issued ones go to the branch
          // below and appear by collection date, and deferred purchases enter neither branch.
          if (doc.numero > 0 && !doc.differita && doc.anno == r.anno && nelPeriodo(r, doc.data)) {
            // The room is checked before the columns are set, because a new page draws its title
            // and frame in between.
            shared::NuovaPaginaSeServe(p, 2);
            celle(0);
            p.stampaColonna(QString::number(doc.numero) + (doc.sezionale >= 2 ? QLatin1Char('/') + doc.sigla : QString()) +
                            QStringLiteral(" - ") + giorno(doc.data));
            p.stampaColonna(doc.nome);
            p.stampaColonna(importoLista(segno * std::abs(doc.imponibile), QStringLiteral("-")));
            const double ivaDoc = std::abs(doc.iva), det = std::abs(doc.detraibile);
            if (emessi) {
              p.stampaColonna(importoLista(segno * ivaDoc, QStringLiteral("- ")));
              iva = shared::Arrotonda(2, iva + segno * shared::Arrotonda(2, ivaDoc));
            } else {
              // The non-deductible part is what remains: VAT of 220 with 88 deductible prints 132
              // here and 88 in the next column.
              p.stampaColonna(importoLista(segno * (ivaDoc - det), QStringLiteral("- ")));
              p.stampaColonna(importoLista(segno * det, QStringLiteral("- ")));
              indetraibile = shared::Arrotonda(2, indetraibile + segno * shared::Arrotonda(2, ivaDoc - det));
              iva = shared::Arrotonda(2, iva + segno * shared::Arrotonda(2, det));
            }
            imponibile = shared::Arrotonda(2, imponibile + segno * std::abs(doc.imponibile));
            p.nuovaRiga();
          } else if (emessi && doc.differita) {
            const QString testo = (doc.notaCredito() ? QStringLiteral("Pag. NC ") : QStringLiteral("Incasso Ft. ")) +
                                  QString::number(doc.numero) + QStringLiteral(" del ") + giorno(doc.data) +
                                  QStringLiteral(" I.V.A. diff.");
            // A document without collections in the period yields an empty list and so no row. The
            // shares are used with the sign they arrive with, since RipartisciIncassi was already
            // told whether this is a credit note.
            for (const Quota& q : quote.value(doc.id)) {
              if (cent(q.q.imposta) == 0) continue;
              shared::NuovaPaginaSeServe(p, 2);
              celle(0);
              p.stampaColonna(QStringLiteral("INC - ") + giorno(q.q.data));
              p.stampaColonna(doc.nome.isEmpty() ? QString() : testo + QStringLiteral(" (") + doc.nome + QLatin1Char(')'));
              p.stampaColonna(importoLista(q.q.imponibile, QStringLiteral("-")));
              p.stampaColonna(importoLista(q.q.imposta, QStringLiteral("- ")));
              imponibile = shared::Arrotonda(2, imponibile + q.q.imponibile);
              iva = shared::Arrotonda(2, iva + q.q.imposta);
              p.nuovaRiga();
            }
          }
        }
        if (cent(imponibile) != 0 || cent(iva) != 0 || cent(indetraibile) != 0) {
          shared::NuovaPaginaSeServe(p, 3);
          p.nuovaRiga();
          p.setGrassetto(true);
          celle(12);
          p.colonnaVuota();
          // The label moves to the right edge of the name column so that it stands beside the
          // total.
          p.colonne()[1].allineamento = report::Allineamento::Destra;
          p.stampaColonna(QStringLiteral("Totale  Euro: "));
          p.stampaColonna(importoNonZero(imponibile));
          if (emessi) {
            p.stampaColonna(importoNonZero(iva));
          } else {
            p.stampaColonna(importoNonZero(indetraibile));
            p.stampaColonna(importoNonZero(iva));
          }
          p.nuovaRiga();
          p.setGrassetto(false);
        }
        // The next section is chosen before the page break, because NuovaPagina reads genere to
        // draw the frame of the page it opens.
        genere = emessi ? Genere::Passivi : Genere::Riepilogo;
        p.nuovaPagina();
      }
    }

    // The summary by register and key.
    const bool stampaRiepilogo = !r.primaNota;
    // The first and last cells add the outer side lines, so that consecutive rows join into one
    // frame; bordiUltima adds lines to the last cell alone.
    auto celle = [&](unsigned bordiUltima, unsigned bordiTutte, int ombra) {
      p.cancellaColonne();
      const double w[] = {50, 55, 25, 25, 25};
      double x = sx;
      for (int i = 0; i < 5; ++i) {
        unsigned b = bordiTutte;
        if (i == 0) b |= report::BordoSinistro;
        if (i == 4) b |= report::BordoDestro | bordiUltima;
        p.aggiungiColonna(x, i < 2 ? report::Allineamento::Sinistra : report::Allineamento::Destra, w[i], -1, b, ombra);
        x += w[i];
      }
    };
    for (const bool emessi : {true, false}) {
      // Register 1 is present even when it has no documents. Purchases, and a print without the
      // detail by series, have no other.
      QVector<qint64> registri{1};
      if (emessi && r.dettaglioSezionali) {
        for (const Documento& doc : documenti)
          if (doc.emesso() && doc.anno == r.anno && nelPeriodo(r, doc.data) && doc.numero >= 1 && doc.sezionale >= 2 &&
              !registri.contains(doc.sezionale))
            registri.append(doc.sezionale);
        for (qint64 s : std::as_const(serieDifferite))
          if (!registri.contains(s)) registri.append(s);
        // The sort starts at the second element, so the main register keeps its place at the head.
        std::sort(registri.begin() + 1, registri.end());
      }
      // Declared outside the register loop, so it adds up all the registers of one side.
      Somme totale;
      for (qint64 registro : registri) {
        if (stampaRiepilogo) {
          shared::NuovaPaginaSeServe(p, 2);
          celle(0, report::NessunBordo, 0);
          QString titolo;
          if (!emessi) titolo = QStringLiteral("REGISTRO IVA ACQUISTI");
          else if (registro == 1) titolo = QStringLiteral("REGISTRO PARCELLE EMESSE");
          else
            titolo = QStringLiteral("REGISTRO ") +
                     db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM SEZIONALI WHERE IDUNICO = ?"), {registro})
                         .toString()
                         .toUpper();
          p.stampaColonna(titolo);
          for (int i = 0; i < 4; ++i) p.colonnaVuota();
          p.nuovaRiga();
        }
        for (const Chiave& k : chiavi) {
          Somme s;
          bool righe = false;
          if (emessi) {
            const QString a = r.dettaglioSezionali && registro != 1 ? k.codice + QLatin1Char('\t') + QString::number(registro)
                                                                     : k.codice;
            // Collected deferred VAT enters here, already summed and signed, before the ordinary
            // documents are added.
            if (aggregati.contains(a)) {
              s.imponibile = aggregati.value(a).imponibile;
              s.iva = aggregati.value(a).iva;
              righe = true;
            }
          }
          for (const Documento& doc : documenti) {
            // Deferred documents are passed over because their collected shares came in through
            // aggregati; adding them here would count issued ones twice.
            if (doc.emesso() != emessi || doc.anno != r.anno || !nelPeriodo(r, doc.data) || doc.numero <= 0 ||
                doc.differita)
              continue;
            // Without the detail this test is off and register 1 takes the documents of all
            // series.
            if (emessi && r.dettaglioSezionali && registroDi(doc) != registro) continue;
            const double segno = doc.notaCredito() ? -1 : 1;
            for (const RigaIva& v : doc.righe) {
              // The match is exact, so a code and its " ND" twin are summed apart.
              if (v.codice != k.codice) continue;
              righe = true;
              s.imponibile += segno * std::abs(v.imponibile);
              if (emessi) {
                // Under split payment the taxable amount counts but the VAT does not: 1000 plus
                // 220 adds 1000 and 0.
                if (!doc.split) s.iva += segno * std::abs(v.imposta);
              } else {
                s.iva += segno * std::abs(v.detraibile);
                s.indetraibile += segno * (std::abs(v.imposta) - std::abs(v.detraibile));
              }
            }
          }
          // A key without rows, or whose taxable and non-deductible amounts both come to zero
          // cents, is neither printed nor added to the totals.
          if (!righe || (cent(s.imponibile) == 0 && cent(s.indetraibile) == 0)) continue;
          // Each key is rounded before it joins the total, so the total equals the sum of the
          // printed rows.
          s = {shared::Arrotonda(2, s.imponibile), shared::Arrotonda(2, s.iva), shared::Arrotonda(2, s.indetraibile)};
          if (stampaRiepilogo) {
            shared::NuovaPaginaSeServe(p, 2);
            celle(0, report::NessunBordo, 0);
            p.colonnaVuota();
            p.stampaColonna(k.codice + QStringLiteral(" - ") + k.descrizione +
                            (k.codice.contains(QLatin1String(" ND")) ? QStringLiteral(" ND") : QString()));
            p.stampaColonna(importoNonZero(s.imponibile));
            p.stampaColonna(importoNonZero(s.iva));
            p.stampaColonna(importoNonZero(s.indetraibile));
            p.nuovaRiga();
          }
          totale.imponibile = shared::Arrotonda(2, totale.imponibile + s.imponibile);
          totale.iva = shared::Arrotonda(2, totale.iva + s.iva);
          totale.indetraibile = shared::Arrotonda(2, totale.indetraibile + s.indetraibile);
        }
      }
      if (stampaRiepilogo) {
        shared::NuovaPaginaSeServe(p, 2);
        celle(0, report::BordoInferiore, 12);
        p.colonnaVuota();
        p.colonnaVuota();
        p.stampaColonna(importoNonZero(totale.imponibile));
        p.stampaColonna(importoNonZero(totale.iva));
        p.stampaColonna(importoNonZero(totale.indetraibile));
        p.nuovaRiga();
      }
      (emessi ? e : d) = totale.iva;
    }
    if (r.primaNota) {
      // The cash book's deductible VAT comes from the documents themselves.
      double v = 0;
      for (const Documento& doc : documenti)
        if (!doc.emesso() && doc.anno == r.anno && nelPeriodo(r, doc.data))
          v += (doc.notaCredito() ? -1 : 1) * std::abs(doc.detraibile);
      // Replaces the deductible figure that the purchase pass of the summary has just stored.
      d = shared::Arrotonda(2, v);
    }

    // The settlement block.
    shared::NuovaPaginaSeServe(p, 10);
    p.nuovaRiga();
    p.cancellaColonne();
    p.aggiungiColonna(sx, report::Allineamento::Sinistra, 120);
    p.aggiungiColonna(sx + 120, report::Allineamento::Centro, 30, -1, report::TuttiIBordi);
    p.aggiungiColonna(sx + 150, report::Allineamento::Centro, 30, -1, report::TuttiIBordi);
    p.colonnaVuota();
    p.stampaColonna(QStringLiteral("DEBITI"));
    p.stampaColonna(QStringLiteral("CREDITI"));
    p.nuovaRiga();
    // One line of the closing block, with the amount under debits or credits and the other cell
    // blank. It uses importo, so a zero is printed rather than left empty.
    auto riga = [&](const QString& testo, double v, bool debito) {
      shared::NuovaPaginaSeServe(p, 2);
      p.cancellaColonne();
      p.aggiungiColonna(sx, report::Allineamento::Sinistra, 120, -1, report::TuttiIBordi);
      p.aggiungiColonna(sx + 120, report::Allineamento::Destra, 30, -1, report::TuttiIBordi);
      p.aggiungiColonna(sx + 150, report::Allineamento::Destra, 30, -1, report::TuttiIBordi);
      p.stampaColonna(testo);
      p.stampaColonna(debito ? importo(v) : QString());
      p.stampaColonna(debito ? QString() : importo(v));
      p.nuovaRiga();
    };
    riga(QStringLiteral("I.V.A. esigibile per il periodo"), e, true);
    riga(QStringLiteral("I.V.A. da detrarre per il periodo"), d, false);
    // An unset value drops its row and counts as 0 in the calculation, whereas a value set to 0
    // still prints its row.
    if (r.credito) riga(QStringLiteral("I.V.A. a credito periodo precedente"), *r.credito, false);
    if (r.debito) riga(QStringLiteral("I.V.A. a debito periodo precedente"), *r.debito, true);
    if (r.acconto) riga(QStringLiteral("Acconto I.V.A."), *r.acconto, false);
    const ChiusuraLiquidazione c =
        CalcolaChiusuraLiquidazione(e, d, r.credito.value_or(0), r.debito.value_or(0), r.acconto.value_or(0), r.tassoInteressi);
    p.setGrassetto(true);
    // The sign is tested in whole cents, so an exactly balanced period prints neither closing row.
    if (cent(c.risultato) > 0) {
      riga(QStringLiteral("I.V.A. a debito per il periodo"), c.risultato, true);
      // Without a rate the debt row closes the block; with one, the interest and the sum to pay
      // follow it.
      if (r.tassoInteressi) {
        p.setGrassetto(false);
        riga(QStringLiteral("Interessi per liquidazione I.V.A. trimestrale ") + shared::FormattaNumero(2, false, *r.tassoInteressi) +
                 QLatin1Char('%'),
             c.interessi, true);
        p.setGrassetto(true);
        riga(QStringLiteral("I.V.A. da versare"), c.daVersare, true);
      }
    } else if (cent(c.risultato) < 0) {
      // Negated because the credit column already tells the direction.
      riga(QStringLiteral("I.V.A. a credito per il periodo"), -c.risultato, false);
    }
    p.setGrassetto(false);
  };
  // Runs the callbacks above; e and d are still 0 before this call.
  if (!shared::ComponiStampa(rep, documento, errore)) return false;
  if (esigibile) *esigibile = e;
  if (detraibile) *detraibile = d;
  return true;
}

QString StampaLiquidazioneIVA(db::Session& dati, const RichiestaLiquidazioneIVA& r) {
  report::Documento d;
  QString e;
  if (!ComponiLiquidazioneIVA(dati, r, &d, nullptr, nullptr, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"), e);
    return {};
  }
  QString file;
  // The call in the condition runs first, so file has been filled by the time it is returned; a
  // failed write gives an empty string.
  return shared::ScriviEApriStampa(d, QStringLiteral("LIQUIDAZIONE IVA"), &file) ? file : QString();
}

}  // namespace accounting::stampe
