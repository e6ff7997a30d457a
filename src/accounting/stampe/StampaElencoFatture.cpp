// The fee-note lists drawn: the PDF of the fixed list or of the summary, and the
// same lines as a workbook of one sheet.
#include "accounting/stampe/ElencoFatture.h"

#include "platform/report/Report.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/documenti/FoglioCalcolo.h"

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

// A heading too wide for its column goes on two lines: at its last blank when it
// holds one or two, at the second when it holds three.
QStringList spezzaTitolo(const QString& t) {
  // The number of blanks decides the cut. None, or more than three, returns the heading whole as a
  // single part.
  const int spazi = int(t.count(QLatin1Char(' ')));
  if (spazi < 1 || spazi > 3) return {t};
  // With three blanks the inner search finds the first and the outer one the second, so "a b c d"
  // has i = 3 and gives "a b" and "c d". With two, "a b c" is cut at its last blank into "a b" and
  // "c". The blank at i is dropped by mid(i + 1).
  const int i = spazi == 3 ? int(t.indexOf(QLatin1Char(' '), t.indexOf(QLatin1Char(' ')) + 1)) : int(t.lastIndexOf(QLatin1Char(' ')));
  return {t.left(i), t.mid(i + 1)};
}

}  // namespace

// Sets up the report and its three callbacks, then hands it to ComponiStampa. The callbacks hold
// the locals below by reference, so the report must not be run after this function returns.
bool ComponiElencoFatture(const ElencoFatture& e, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Landscape);
  rep.setTitolo(e.titoloFile);
  const double base = e.riepilogo ? 8 : 9, cornice = e.riepilogo ? 5.5 : 5;
  const double sx = rep.margineSinistro(), dx = sx + rep.larghezzaStampabile();
  // Holds the column edges, one more than there are columns: a left margin of 15 with widths 20
  // and 30 gives 15, 35, 65. Entry i is the left edge of column i, and both the rules and the text
  // are placed from it.
  QVector<double> bordi{sx};
  for (const ColonnaElenco& c : e.colonne) bordi << bordi.last() + c.larghezza;
  // The series labels stand right-aligned in the name columns.
  const auto colonne = [&](report::Report& p, bool etichetteADestra) {
    p.cancellaColonne();
    for (int i = 0; i < e.colonne.size(); ++i) {
      const ColonnaElenco& c = e.colonne.at(i);
      p.aggiungiColonna(bordi.at(i), etichetteADestra && !c.importo ? A::Destra : c.allineamento, c.larghezza);
    }
  };
  rep.NuovaPagina = [&](report::Report& p) {
    // The frame stops short of the bottom margin by the same strip, 5 or 5.5, that separates its
    // top edge from the top margin.
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - cornice;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), base);
    shared::TitoloPaginaStampa(p, e.titolo, studio, 7, base);
    p.rettangolo(sx, cima + cornice, dx, fondo);
    // Starts from 1 because the left side of the frame already draws edge 0.
    for (int i = 1; i < e.colonne.size(); ++i) p.linea(bordi.at(i), cima + cornice, bordi.at(i), fondo);
    p.setGrassetto(true);
    p.setDimensioneFont(base);
    const double riga = e.riepilogo ? cima + 8 + p.altezzaRiga() : cima + 3 * p.altezzaRiga();
    for (int i = 0; i < e.colonne.size(); ++i) {
      const ColonnaElenco& c = e.colonne.at(i);
      QStringList parti = e.riepilogo ? QStringList{c.titolo} : QStringList{c.titolo, c.titolo2};
      // The 2 added to the text width keeps some air between the heading and the rules, so a
      // heading that would just touch them is split too.
      if (e.riepilogo && p.larghezzaTesto(c.titolo) + 2 > c.larghezza) parti = spezzaTitolo(c.titolo);
      // A fixed-list column with no second title becomes a single part, and so sits on the middle
      // line instead of the raised one.
      if (parti.size() > 1 && parti.at(1).isEmpty()) parti.removeLast();
      // Centred in its column, cut with " ..." when too wide, never shrunk.
      const auto centrato = [&](const QString& t, double y) {
        // Each heading replaces the whole column set with its single column. The row columns are
        // lost here, which is why every row defines them again before printing.
        p.cancellaColonne();
        p.aggiungiColonna(bordi.at(i), A::Centro, c.larghezza);
        p.setYPos(y);
        p.stampaColonna(t);
      };
      if (parti.size() == 1) {
        centrato(parti.at(0), riga);
      } else {
        // The two lines straddle the middle one: in the summary, with riga at 30, they fall at
        // 28.5 and 31.5.
        centrato(parti.at(0), riga - 1.5);
        centrato(parti.at(1), riga + (e.riepilogo ? 1.5 : 2));
      }
    }
    p.setGrassetto(false);
    const double regola = riga + (e.riepilogo ? 3 : 3.5);
    p.linea(sx, regola, dx, regola);
    p.setYPos(regola + 4);
    p.setFondoSezione(fondo);
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, e.piede, 7, base); };
  rep.Stampa = [&](report::Report& p) {
    const auto stampaRiga = [&](const RigaElenco& r) {
      // Set again for each row, both because the page heading leaves its own column behind and
      // because a series row aligns its labels differently.
      colonne(p, r.tipo == RigaElenco::Sezionale);
      for (const CellaElenco& c : r.celle) p.stampaColonna(c.testo);
    };
    bool totali = false;
    // Remembers the kind of the last totals row drawn, so that the gap before the private
    // customers' rows comes once and not between two of them.
    RigaElenco::Tipo prima = RigaElenco::Documento;
    for (const RigaElenco& r : e.righe) {
      // An empty fund row only takes up space in the workbook. Here it is skipped before anything
      // else, so it neither starts the totals nor changes prima.
      if (r.tipo == RigaElenco::FondoVuoto) continue;
      if (r.tipo == RigaElenco::Documento) {
        shared::NuovaPaginaSeServe(p, 2);
        stampaRiga(r);
        p.nuovaRiga();
        continue;
      }
      // The totals: one empty line first (or a new page), in bold to the end.
      if (!totali) {
        totali = true;
        // At the foot of a page the break itself does the separating, so no empty line is added on
        // the new one.
        if (p.righeRimaste() > 2) p.nuovaRiga();
        else p.nuovaPagina();
        p.setGrassetto(true);
      } else if (r.tipo == RigaElenco::Privati && prima != RigaElenco::Privati) {
        if (p.righeRimaste() > 2) p.nuovaRiga();
        else p.nuovaPagina();
      }
      shared::NuovaPaginaSeServe(p, 2);
      // When a Privati row is itself the first of the totals, the opening gap serves for it and
      // the second branch is not reached, so the two gaps do not add up.
      stampaRiga(r);
      p.nuovaRiga();
      prima = r.tipo;
    }
    p.setGrassetto(false);
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

// Lays the same rows out on one sheet. Row and column numbers count from 0, with the headings on
// row 0, and the row positions are worked out here rather than taken from the PDF layout.
bool ScriviElencoFattureXlsx(const ElencoFatture& e, const QString& file, QString* errore) {
  sheet::LibroXlsx libro;
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  // A workbook sheet name can hold at most 31 characters, so a longer one is cut.
  const int f = libro.aggiungiFoglio(e.foglio.left(31));
  // Packed with blue in the high byte and red in the low one, which gives 0xF2E1D9. Writing it in
  // the usual red-first order would swap the two.
  constexpr int kIntestazione = (242 << 16) | (225 << 8) | 217;  // RGB 217, 225, 242
  const auto sottile = sheet::StileBordo::Sottile;
  // The column is taken by reference and neither loop that calls this advances it, so they count
  // on the shared cell writer to move it on.
  const auto scrivi = [&](const QString& testo, int riga, int& colonna, sheet::AllineamentoOrizzontale a, bool grassetto,
                          int sfondo, int formato, bool aCapo) {
    shared::ScriviCellaFoglio(libro, f, testo, riga, colonna, a, shared::ColoreNessuno, 10,
                              grassetto ? unsigned(shared::FontGrassetto) : 0u, sfondo, formato, sottile, sottile, sottile,
                              sottile, false, 0, 0, sheet::StileBordo::Nessuno, aCapo, false);
  };
  int riga = 0, colonna = 0;
  libro.foglio(f).setAltezzaRiga(0, 30);  // 40 pixels
  for (int i = 0; i < e.colonne.size(); ++i) {
    const ColonnaElenco& c = e.colonne.at(i);
    // A column of n pixels holds (n - 5) / 7 characters of the default font.
    libro.foglio(f).setLarghezzaColonna(i, std::max(1.0, (c.pixel - 5) / 7.0));
    scrivi(c.titoloFoglio, riga, colonna, sheet::AllineamentoOrizzontale::Centro, true, kIntestazione, 0, c.aCapoFoglio);
  }
  const auto scriviRiga = [&](const RigaElenco& r, int n) {
    int col = 0;
    const bool totale = r.tipo != RigaElenco::Documento;
    for (int i = 0; i < r.celle.size(); ++i) {
      const CellaElenco& c = r.celle.at(i);
      // Cells are matched to columns by position, so a row must not hold more cells than there are
      // columns.
      const QString& k = e.colonne.at(i).chiave;
      if (c.importo) {
        scrivi(shared::NumeroInTestoNonZero(c.valore), n, col, sheet::AllineamentoOrizzontale::Destra, totale,
               shared::SfondoNessuno, 4, true);
      } else {
        // The document number goes by one of two column keys. It is right-aligned on document rows
        // only; on a totals row the same column carries a label, which stays left unless the row
        // belongs to a series.
        const bool numero = k == QLatin1String("Num.") || k == QLatin1String("NUMDOCUMENTO");
        const auto a = r.tipo == RigaElenco::Sezionale || (numero && !totale) ? sheet::AllineamentoOrizzontale::Destra
                                                                            : sheet::AllineamentoOrizzontale::Sinistra;
        scrivi(c.testo, n, col, a, totale, shared::SfondoNessuno, 0, true);
      }
    }
  };
  riga = 1;
  // The row of the last total placed, 0 while there is none. The later blocks are positioned from
  // it, while riga is the next row to write.
  int ultima = 0;
  bool dopoFondi = false;
  for (const RigaElenco& r : e.righe) {
    switch (r.tipo) {
      case RigaElenco::Documento: scriviRiga(r, riga++); break;
      case RigaElenco::Totale:
        // With documents on rows 1 to 3, riga arrives as 4. Row 4 stays empty, the total goes on
        // 5, ultima becomes 5 and riga 6.
        ++riga;  // one empty row before the totals
        scriviRiga(r, riga);
        ultima = riga++;
        break;
      case RigaElenco::Fondo:
      case RigaElenco::FondoVuoto:
        // An empty fund writes no cell but still uses up its row, so what follows keeps its place.
        if (r.tipo == RigaElenco::Fondo) scriviRiga(r, riga);
        ultima = riga++;
        dopoFondi = true;
        break;
      case RigaElenco::Sezionale:
        if (dopoFondi) {
          // With the last fund on row 6 the first series goes on 8, leaving 7 empty. Clearing the
          // flag lets the next series follow directly.
          riga = ultima + 2;
          dopoFondi = false;
        }
        scriviRiga(r, riga);
        ultima = riga++;
        break;
      case RigaElenco::Privati:
        if (!e.dettagliNonZero) break;
        // Right after another total riga - 1 equals ultima, so with ultima 9 this gives 9 + 1 + 1
        // = 11 and row 10 stays empty. Each row of this kind gets such a gap.
        riga = ultima + (ultima > 0 && riga - 1 != ultima ? 2 : 1) + 1;
        scriviRiga(r, riga);
        ultima = riga++;
        break;
      case RigaElenco::SoggettiIva:
        if (!e.dettagliNonZero) break;
        scriviRiga(r, riga);
        ultima = riga++;
        break;
    }
  }
  return libro.salva(file, errore);
}

// Computes the list once and sends it to one of the two writers. The result is the path of the
// file, or an empty string after any failure.
QString StampaElencoFatture(db::Session& dati, const RichiestaElencoFatture& r) {
  ElencoFatture e;
  QString errore;
  if (!CalcolaElencoFatture(dati, r, &e, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  if (r.foglio) {
    const QString file = shared::FileStampa(QStringLiteral("Stampa elenchi pratiche"), QStringLiteral("xlsx"));
    // The test for an empty name comes first, so the writer is not called without a path.
    if (file.isEmpty() || !ScriviElencoFattureXlsx(e, file, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile creare il file ") + file, errore);
      return {};
    }
    shared::ApriFile(file);
    return file;
  }
  report::Documento d;
  // The studio heading is needed by the PDF alone, so it is read only on this path.
  if (!ComponiElencoFatture(e, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, e.titoloFile, &file) ? file : QString();
}

}  // namespace accounting::stampe
