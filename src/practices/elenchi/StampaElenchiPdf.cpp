/*
 * Lays out a list of practices as an A4 PDF in two forms: a landscape grid with column totals, and
 * a portrait sheet of boxes for each practice. Each form is a class with a page method, which
 * draws heading and footer and leaves the cursor where the text goes on, and a body method, which
 * walks the rows and asks for new pages itself. `scrivi` hooks both to the report engine, runs it
 * and saves the result. The column captions in the options also serve as keys: they decide
 * wrapping, alignment, totals and which boxes appear.
 */
#include "practices/elenchi/StampaElenchiPdf.h"

#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "practices/elenchi/PaginaStampa.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/TestoReport.h"

#include <algorithm>

namespace practices {

namespace {

using report::Allineamento;

// A heading given in the options wins; an empty one falls back to the general heading.
QString studio(const OpzioniPdfElenco& o) { return o.intestazione.isEmpty() ? IntestazioneStudio() : o.intestazione; }

// The match is on the exact caption: a caption changed elsewhere but not here drops to the
// one-line path, where the text is shrunk instead of wrapped.
bool avvolta(const QString& c) {
  return c == QLatin1String("Intestatario") || c == QLatin1String("Dati fatture") ||
         c == QLatin1String("Breve descrizione della pratica") || c == QLatin1String("Stato");
}

bool centrata(const QString& c) { return c == QLatin1String("Data di apertura") || c == QLatin1String("Data di chiusura"); }

// These columns are right-aligned and summed. The total under "Saldo" is therefore the sum of the
// rows' balances, not a figure worked out from the other totals.
bool importo(const QString& c) {
  return c == QLatin1String("Totale dovuto dal cliente") || c == QLatin1String("Totale acconti ricevuti") ||
         c == QLatin1String("Totale parcelle pagate") || c == QLatin1String("Saldo");
}


// Needs a width for every caption, since column i is drawn between `bordi_[i]` and `bordi_[i +
// 1]`. Widths 20, 50 and 30 give the edges 0, 20, 70 and 100, one more than the columns.
class ElencoReport {
 public:
  ElencoReport(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o) : righe_(righe), o_(o), studio_(studio(o)) {
    double x = 0;
    for (double l : o.larghezze) {
      bordi_ << x;
      x += l;
    }
    bordi_ << x;
  }

  // Also runs in the middle of a row, when wrapped text goes past the page, so it must end with
  // what the body counts on: size 8, bold off and the cursor under the captions.
  void nuovaPagina(report::Report& p) {
    const double ml = p.margineSinistro(), w = p.larghezzaStampabile(), top = p.margineSuperiore();
    const double fondo = p.altezzaPagina() - p.margineInferiore();
    p.setFont(o_.font, 7);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore, QStringLiteral("ELENCO PRATICHE REPORT"), studio_);
    PiePaginaNumerata(p);
    p.setSpessorePenna(p.spessoreMinimo());
    p.rettangolo(ml, top + 5.5, ml + w, fondo - 5.5);
    // Starts from 1 because the frame already draws the left edge. The last edge falls on the
    // frame's right side only if the widths add up to the printable width.
    for (int i = 1; i < bordi_.size(); ++i) p.linea(ml + bordi_[i], top + 5.5, ml + bordi_[i], fondo - 5.5);
    // The captions, 8 mm below the first line; those too wide on two lines.
    p.inizio();
    const double y = p.yPos() + 8;
    p.setGrassetto(true);
    p.setDimensioneFont(8);
    for (int i = 0; i < o_.colonne.size(); ++i) {
      const double a = ml + bordi_[i], b = ml + bordi_[i + 1];
      const QString& t = o_.colonne.at(i);
      // Measured after bold and size 8 are set, as the caption will be printed. The 2 is the room
      // kept free: a caption 29 wide in a column of 30 gives 31 and is split. One without spaces
      // comes back whole and takes the single-line branch.
      const QStringList parti = p.larghezzaTesto(t) + 2 > b - a ? SpezzaTitoloColonna(t) : QStringList{t};
      if (parti.size() == 2) {
        shared::StampaTestoRave(p, parti[0], 2, a, b, y - 1.5, false);
        shared::StampaTestoRave(p, parti[1], 2, a, b, y + 1.5, false);
      } else {
        shared::StampaTestoRave(p, t, 2, a, b, y, false);
      }
    }
    p.setGrassetto(false);
    p.linea(ml, y + 3, ml + w, y + 3);
    // The section ends at the frame's lower side, not at the page margin, so the body's count of
    // remaining lines stops inside the frame.
    p.setFondoSezione(fondo - 5.5);
    p.setYPos(y + 7);
    p.setXPos(ml);
  }

  void corpo(report::Report& p) {
    p.setFont(o_.font, 8);
    const double ml = p.margineSinistro();
    QVector<double> totali(o_.colonne.size(), 0);
    for (const RigaStampaPratiche& r : righe_) {
      if (p.righeRimaste() < 3) p.nuovaPagina();
      // Every wrapped column's lines, then line by line; what does not fit goes on.
      QVector<QVector<report::Memo::Riga>> testi(o_.colonne.size());
      // At least 1, so that a row with no wrapped text still prints its other cells and adds its
      // amounts.
      int altezza = 1;
      for (int i = 0; i < o_.colonne.size(); ++i)
        if (avvolta(o_.colonne.at(i))) {
          // The 2 taken off leaves 1 on each side, matching the `a + 1` where the lines are
          // printed. The split holds only while the printing font is the one measured here.
          testi[i] = report::Memo::spezza(TestoColonnaElenco(r, o_.colonne.at(i)), p.carattere(), bordi_[i + 1] - bordi_[i] - 2);
          altezza = std::max<int>(altezza, int(testi[i].size()));
        }
      for (int k = 0; k < altezza; ++k) {
        if (k > 0 && p.righeRimaste() <= 2) p.nuovaPagina();
        const double y = p.yPos();
        for (int i = 0; i < o_.colonne.size(); ++i) {
          const QString& c = o_.colonne.at(i);
          const double a = ml + bordi_[i], b = ml + bordi_[i + 1];
          if (avvolta(c)) {
            if (k < testi[i].size()) p.stampaAllineato(testi[i][k].testo, a + 1, y, Allineamento::Sinistra);
            continue;
          }
          // One-line cells belong to the first line alone. This also keeps an amount from being
          // added once for every wrapped line of its row.
          if (k > 0) continue;
          if (importo(c)) totali[i] += ImportoColonnaElenco(r, c);
          // One line: a point smaller at a time until it fits.
          shared::StampaTestoRave(p, TestoColonnaElenco(r, c), importo(c) ? 3 : centrata(c) ? 2 : 1, a + 1, b - 1, y, true);
          // The shrinking may have left a smaller size, which the next column and the wrapped text
          // must not inherit.
          p.setDimensioneFont(8);
        }
        p.nuovaRiga();
      }
    }
    if (p.righeRimaste() > 3) p.nuovaRiga();
    else p.nuovaPagina();
    // The totals line appears only if some column's sum is above zero once rounded to two
    // decimals: 0.01 is enough, 0.004 is not. Columns without amounts stay at 0 and never count.
    if (std::none_of(totali.cbegin(), totali.cend(), [](double v) { return shared::Arrotonda(2, v) > 0; })) return;
    p.setGrassetto(true);
    for (int i = 0; i < o_.colonne.size(); ++i)
      if (importo(o_.colonne.at(i)))
        shared::StampaTestoRave(p, shared::FormattaNumeroNonZero(2, totali[i]), 3, ml + bordi_[i] + 1, ml + bordi_[i + 1] - 1,
                                p.yPos(), true);
    p.setGrassetto(false);
  }

 private:
  // References, not copies: rows and options must outlive the object until the report has run.
  const QVector<RigaStampaPratiche>& righe_;
  const OpzioniPdfElenco& o_;
  QString studio_;
  QVector<double> bordi_;  // the columns' edges from the left margin
};

// Each practice is a stack of boxed rows: holder and opening date, description, a small table of
// the chosen columns, then the economic figures if asked for. The options only switch boxes on or
// off; their order is fixed here.
class ElencoDettagliato {
 public:
  ElencoDettagliato(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o) : righe_(righe), o_(o), studio_(studio(o)) {}

  void nuovaPagina(report::Report& p) {
    p.setFont(o_.font, 7);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore, QStringLiteral("ELENCO PRATICHE DETTAGLIATO"), studio_);
    PiePaginaNumerata(p);
    p.inizio();
    p.nuovaRiga(2);
    p.setFont(o_.font, 8);
  }

  void corpo(report::Report& p) {
    const double ml = p.margineSinistro(), w = p.larghezzaStampabile();
    const auto c = [&](const char* t) { return o_.colonne.contains(QLatin1String(t)); };
    // The table follows the order of this list, whatever the order of the chosen columns.
    const QStringList tabella = [&] {
      QStringList t;
      for (const char* n : {"Numero pratica", "Archivio storico", "Archivio disegni", "Fatturata", "Stato", "Curata da"})
        if (c(n)) t << QLatin1String(n);
      return t;
    }();
    for (const RigaStampaPratiche& r : righe_) {
      if (p.righeRimaste() < 13) p.nuovaPagina();
      p.setFont(o_.font, 8);
      const unsigned tutti = report::TuttiIBordi, sopra = report::BordoSinistro | report::BordoDestro | report::BordoSuperiore;
      const QString data = r.dataApertura.isValid() ? r.dataApertura.toString(QStringLiteral("dd/MM/yyyy")) : QString();
      // The holder and the description go into their cell a point smaller at a time while
      // wider than 100 mm, instead of being cut: the cell is drawn empty, the text over it.
      const auto ridotto = [&](int cella, const QString& testo) {
        // Reads the edge from the columns now set, so it must run after `riga` has added them and
        // before it moves to the next line. The shrinking stops at 1 point, and text still too
        // wide is printed at that size.
        const double x = p.sinistraColonna(cella) + 1.27, y = p.yPos();  // inside the cell's default margin
        while (p.larghezzaTesto(testo) > 100 && p.carattere().punti > 1) p.setDimensioneFont(std::max(1.0, p.carattere().punti - 1));
        p.stampaAllineato(testo, x, y, Allineamento::Sinistra);
        p.setDimensioneFont(8);
      };
      // Each cell is width, text, borders and the last argument of `aggiungiColonna`. All columns
      // are added before any text, because `stampaColonna` then fills them in order.
      const auto riga = [&](const QList<std::tuple<double, QString, unsigned, int>>& celle, Allineamento a = Allineamento::Sinistra,
                            int cellaRidotta = -1, const QString& testoRidotto = {}) {
        p.cancellaColonne();
        p.setXPos(ml);
        for (const auto& [l, t, b, s] : celle) p.aggiungiColonna(report::Colonna::Segue, a, l, -1, b, s);
        for (const auto& x : celle) p.stampaColonna(std::get<1>(x));
        if (cellaRidotta >= 0) ridotto(cellaRidotta, testoRidotto);
        p.nuovaRiga();
      };
      // Each variant adds up to 180, the 210 of an A4 sheet less two margins of 15: 30 + 110 + 23
      // + 17, or 30 + 150. With neither column chosen no row is drawn.
      if (c("Intestatario") && c("Data di apertura"))
        riga({{30, QStringLiteral("Intestatario"), tutti, 12}, {110, QString(), sopra, 0},
              {23, QStringLiteral("Data di apertura"), tutti, 12}, {17, data, tutti, 0}},
             Allineamento::Sinistra, 1, r.intestatario);
      else if (c("Intestatario"))
        riga({{30, QStringLiteral("Intestatario"), tutti, 12}, {150, QString(), sopra, 0}}, Allineamento::Sinistra, 1, r.intestatario);
      else if (c("Data di apertura"))
        riga({{30, QStringLiteral("Data di apertura"), tutti, 12}, {150, data, sopra, 0}});
      if (c("Breve descrizione della pratica"))
        riga({{30, QStringLiteral("Descrizione breve"), tutti, 12}, {150, QString(), tutti, 0}}, Allineamento::Sinistra, 1,
             r.descrizioneBreve);
      p.nuovaRiga(2);
      if (!tabella.isEmpty()) {
        const int n = int(tabella.size());
        double stato = w / n;
        // For these two choices the "Stato" column gets at least a quarter of the width. With six
        // columns on 180 it grows from 30 to 45 and the other five share 135, 27 each; with three
        // it already has 60 and stays so.
        if (o_.statoScelto == QLatin1String("IN CORSO") || o_.statoScelto == QLatin1String("TUTTE")) stato = std::max(stato, w / 4);
        const bool conStato = tabella.contains(QStringLiteral("Stato"));
        const double altre = conStato ? (n > 1 ? (w - stato) / (n - 1) : 0) : w / n;
        QList<std::tuple<double, QString, unsigned, int>> titoli, valori;
        for (const QString& t : tabella) {
          // "Stato" alone takes the whole width, so the row still spans the page.
          const double l = t == QLatin1String("Stato") ? (n == 1 ? w : stato) : altre;
          titoli.append({l, t, tutti, 12});
          valori.append({l, TestoColonnaElenco(r, t), tutti, 0});
        }
        riga(titoli, Allineamento::Centro);
        riga(valori, Allineamento::Centro);
      }
      if (o_.analisi) {
        p.nuovaRiga();
        riga({{w, QStringLiteral("Situazione economica"), tutti, 12}}, Allineamento::Centro);
        const auto e = [](double v) { return shared::FormattaNumero(2, false, v); };
        const double totale = r.totalePrestazioni + r.totaleSpese;
        // The left side builds up the practice's cost, the right side what the client owes.
        // Services 1000 and expenses 200 give TOTALE 1200; general expenses 50 and other costs 30
        // bring it to 1280. The balance is the amount due less the paid parcelle: the advances are
        // shown but do not enter it.
        const QList<std::tuple<QString, double, QString, std::optional<double>>> linee = {
            {QStringLiteral("Totale prestazioni effettuate"), r.totalePrestazioni, QStringLiteral("Totale dovuto dal cliente"), r.totaleDovuto},
            {QStringLiteral("Totale spese sostenute"), r.totaleSpese, QStringLiteral("Totale acconti ricevuti"), r.totaleAcconti},
            {QStringLiteral("TOTALE"), totale, QStringLiteral("Totale parcelle pagate"), r.totaleParcelleIncassate},
            {QStringLiteral("Spese generali"), r.speseGenerali, QString(), std::nullopt},
            {QStringLiteral("Altri costi eventuali"), r.altriCosti, QString(), std::nullopt},
            {QStringLiteral("Totale pratica"), r.speseGenerali + totale + r.altriCosti, QStringLiteral("Saldo"),
             r.totaleDovuto - r.totaleParcelleIncassate},
        };
        for (int i = 0; i < linee.size(); ++i) {
          const auto& [t1, v1, t2, v2] = linee[i];
          p.setGrassetto(i == linee.size() - 1);
          p.cancellaColonne();
          p.setXPos(ml);
          p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 65, -1, tutti);
          p.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 25, -1, tutti);
          // A line without a right-hand pair sets only two columns, 65 + 25, half the width. The
          // cells printed below must match the columns added here.
          if (v2) {
            p.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 65, -1, tutti);
            p.aggiungiColonna(report::Colonna::Segue, Allineamento::Destra, 25, -1, tutti);
          }
          p.stampaColonna(t1);
          p.stampaColonna(e(v1));
          if (v2) {
            p.stampaColonna(t2);
            p.stampaColonna(e(*v2));
          }
          p.nuovaRiga();
        }
        // The last line leaves bold on, and it would carry over into the next practice.
        p.setGrassetto(false);
      }
      p.nuovaRiga(2);
    }
  }

 private:
  const QVector<RigaStampaPratiche>& righe_;
  const OpzioniPdfElenco& o_;
  QString studio_;
};

// Works with any class that has `nuovaPagina` and `corpo`. The callbacks hold `e` by reference,
// which is enough because `esegui` runs them before this function returns. `errore` may be null.
template <class Elenco>
bool scrivi(Elenco& e, QPageLayout::Orientation orientamento, const QString& titolo, const QString& file, QString* errore) {
  report::Report p;
  p.setFormato(QPageSize::A4);
  p.setOrientamento(orientamento);
  p.setMargini(15, 15, 15, 15);
  p.setTitolo(titolo);
  p.NuovaPagina = [&e](report::Report& x) { e.nuovaPagina(x); };
  p.Stampa = [&e](report::Report& x) { e.corpo(x); };
  if (!p.esegui()) {
    if (errore) *errore = QStringLiteral("Errore durante la composizione della stampa");
    return false;
  }
  return report::salvaPdf(p.documento(), file, errore);
}

}  // namespace

// Gives one part for a title without spaces, otherwise two. With one or two spaces it cuts at the
// last: "Data di apertura" becomes "Data di" and "apertura". With three or more it cuts at the
// second: "Totale dovuto dal cliente" becomes "Totale dovuto" and "dal cliente".
QStringList SpezzaTitoloColonna(const QString& titolo) {
  const QString t = titolo.trimmed();
  const int spazi = int(t.count(QLatin1Char(' ')));
  if (spazi == 0) return {t};
  int taglio = int(t.lastIndexOf(QLatin1Char(' ')));
  // The inner search finds the first space; the outer one starts just after it and finds the
  // second.
  if (spazi >= 3) taglio = int(t.indexOf(QLatin1Char(' '), t.indexOf(QLatin1Char(' ')) + 1));
  return {t.left(taglio).trimmed(), t.mid(taglio + 1).trimmed()};
}

// Landscape leaves 267 between the margins, 297 less 30: the column widths should add up to this
// for the grid to meet its frame.
bool StampaElencoReportPdf(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o, const QString& file,
                           QString* errore) {
  ElencoReport e(righe, o);
  return scrivi(e, QPageLayout::Landscape, QStringLiteral("ELENCO PRATICHE REPORT"), file, errore);
}

// The column widths in the options are not used here; the boxes have their own, sized for the
// portrait page.
bool StampaElencoDettagliatoPdf(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o, const QString& file,
                                QString* errore) {
  ElencoDettagliato e(righe, o);
  return scrivi(e, QPageLayout::Portrait, QStringLiteral("ELENCO PRATICHE DETTAGLIATO"), file, errore);
}

}  // namespace practices
