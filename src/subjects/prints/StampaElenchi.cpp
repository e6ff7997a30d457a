/*
 * Builds three landscape A4 lists of subjects: one with columns chosen by the caller and two with
 * fixed columns. Each builder hangs callbacks on a local Report, runs it and returns the finished
 * document; the callbacks hold references to the builder's locals and arguments, so the run must
 * end before the builder returns. The first list flows wrapped text through report columns, while
 * the fixed ones place text at computed coordinates and share the frame and the row scan. Their
 * sums are gathered beforehand from the documents, keyed by subject, and also decide which
 * subjects are skipped.
 */
#include "subjects/prints/StampaElenchi.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/TestoReport.h"

#include <cmath>

namespace subjects::prints {

namespace {

// Millimetres on every side: a 297 mm wide landscape page keeps 267 mm to print on.
constexpr double kMargine = 15;
const QColor kGrigio(128, 128, 128);

void impostaPagina(report::Report& r) {
  r.setFormato(QPageSize::A4);
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(kMargine, kMargine, kMargine, kMargine);
}

// Head and foot in grey, two points smaller than the body; the body's slots are
// kept. With `rialza` the size goes back up afterwards.
void testataEPiede(report::Report& r, const TestataElenco& t, bool rialza) {
  const double w = r.larghezzaStampabile(), ml = r.margineSinistro();
  // Relative to the font in force: a body at 9 gives a head at 7. Without `rialza` it stays at 7,
  // and cornice goes up from there to 8 for the headings.
  r.setDimensioneFont(r.carattere().punti - 2);
  r.setColoreTesto(kGrigio);
  r.salvaColonne(1);
  r.cancellaColonne();
  r.aggiungiColonna(ml, report::Allineamento::Sinistra, w / 2, -1, report::BordoInferiore);
  r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, -1, report::BordoInferiore);
  r.inizio();
  r.stampaColonna(t.titolo);
  r.stampaColonna(t.intestazione);
  r.nuovaRiga();
  r.vaiAPiePagina();
  r.cancellaColonne();
  r.aggiungiColonna(ml, report::Allineamento::Sinistra, w / 2, -1, report::BordoSuperiore);
  r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, -1, report::BordoSuperiore);
  // The left slot is passed over so that the page number falls in the right one. The total is not
  // known while pages are still being laid out, hence a macro in the text and not a number.
  r.colonnaVuota();
  r.stampaColonna(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
  r.ripristinaColonne(1);
  if (rialza) r.setDimensioneFont(r.carattere().punti + 2);
  r.inizio();
  r.setColoreTesto(Qt::black);
}

void colonneDati(report::Report& r, const QVector<double>& larghezze) {
  r.cancellaColonne();
  for (int i = 0; i < larghezze.size(); ++i)
    r.aggiungiColonna(i == 0 ? r.margineSinistro() : report::Colonna::Segue, report::Allineamento::Sinistra, larghezze[i]);
}

// The cell of a fixed-column list: its left edge + 1 mm to its right edge - 1 mm.
struct Celle {
  // Bare edges, without the 1 mm inset, which cella and stampaAdattato add themselves; cornice
  // needs the bare ones for its rules. With a margin of 15 and widths 15 and 100 the cells run 15
  // to 30 and 30 to 130.
  QVector<double> sinistra, destra;
  explicit Celle(double ml, const QVector<double>& larghezze) {
    double x = ml;
    for (double l : larghezze) {
      sinistra << x;
      x += l;
      destra << x;
    }
  }
};

// A name or address shrunk point by point while it is wider than its cell less
// 2 mm, then placed (cut with " ..." when even 1 point does not fit).
void stampaAdattato(report::Report& r, const QString& testo, double sinistra, double destra, double y) {
  // Kept so that the shrinking ends with this cell and the next one starts at the row's own size.
  // A cell 100 mm wide accepts up to 98 mm of text, matching the 1 mm inset on both sides.
  const double punti = r.carattere().punti;
  while (r.larghezzaTesto(testo) > destra - sinistra - 2 && r.carattere().punti > 1)
    r.setDimensioneFont(r.carattere().punti - 1);
  shared::StampaTestoRave(r, testo, 1, sinistra + 1, destra - 1, y, false);
  r.setDimensioneFont(punti);
}

// Unlike stampaAdattato, leaves the font size alone; meant for codes and amounts, which should
// look alike down the column.
void cella(report::Report& r, const Celle& c, int i, const QString& testo, int allineamento, double y) {
  shared::StampaTestoRave(r, testo, allineamento, c.sinistra[i] + 1, c.destra[i] - 1, y, false);
}

// Frame and headings of the fixed-column lists; `titoli` holds "upper\nlower" for
// two-line headings. Leaves the cursor on the first data line.
void cornice(report::Report& r, const QVector<double>& larghezze, const QStringList& titoli) {
  const double ml = r.margineSinistro(), mt = r.margineSuperiore(), w = r.larghezzaStampabile();
  // The 5.5 mm strips above and below the frame hold head and foot. On a page 210 mm high the
  // frame runs from 20.5 to 189.5.
  const double fondo = r.altezzaPagina() - r.margineInferiore() - 5.5;
  r.setColoreTesto(Qt::black);
  r.rettangolo(ml, mt + 5.5, ml + w, fondo);
  const Celle c(ml, larghezze);
  for (double x : c.destra) r.linea(x, mt + 5.5, x, fondo);
  r.setDimensioneFont(r.carattere().punti + 1);
  r.inizio();
  // Common middle line of the headings: single ones sit on it, two-line ones 2 mm above and below,
  // so both kinds look centred in the same band.
  const double y0 = r.yPos() + 8;
  r.setGrassetto(true);
  for (int i = 0; i < titoli.size(); ++i) {
    const QStringList righe = titoli[i].split(QLatin1Char('\n'));
    if (righe.size() == 1) {
      shared::StampaTestoRave(r, righe[0], 2, c.sinistra[i], c.destra[i] - 1, y0, false);
    } else {
      shared::StampaTestoRave(r, righe[0], 2, c.sinistra[i], c.destra[i] - 1, y0 - 2, false);
      shared::StampaTestoRave(r, righe[1], 2, c.sinistra[i], c.destra[i] - 1, y0 + 2, false);
    }
  }
  r.setDimensioneFont(r.carattere().punti - 1);
  r.setGrassetto(false);
  // The first data line lies 3.5 mm under the heading rule drawn next, the same gap scandisci
  // keeps between a separator and the row below it. Change the two together.
  r.setYPos(y0 + 7);
  r.linea(ml, y0 + 3.5, ml + w, y0 + 3.5);
  // Ends the section at the frame's bottom and not at the page margin, so the count of lines left,
  // on which scandisci decides its page breaks, refers to the frame.
  r.setFondoSezione(fondo);
}

bool personaFisica(const RigaTabella& s) { return s.testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA"); }

QString viaCivico(const RigaTabella& s, const char* via, const char* civico) {
  return Unisci(s.testo(QLatin1String(via)), s.testo(QLatin1String(civico)));
}

// A subject without counted documents gets one shared zero record, and the lookup adds nothing to
// the hash. The reference stays good only while the hash is not changed.
const SommeDocumenti& sommeDi(const QHash<qint64, SommeDocumenti>& somme, qint64 soggetto) {
  static const SommeDocumenti zero;
  const auto it = somme.constFind(soggetto);
  return it == somme.constEnd() ? zero : *it;
}

// The fixed-column lists share the scan: the subject's sums, the row or the skip,
// then the separator above the next subject when it still fits on the page.
void scandisci(report::Report& r, const db::Table& soggetti, const std::function<int(const RigaTabella&)>& righe,
               const std::function<bool(const RigaTabella&)>& salta, const std::function<void(const RigaTabella&)>& riga) {
  RigaTabella s(soggetti);
  // An inactive table counts as empty: the scan then prints no rows.
  const int n = soggetti.isActive() ? soggetti.recordCount() : 0;
  const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
  for (int p = 0; p < n; ++p) {
    s.setPosizione(p);
    r.setDimensioneFont(9);
    if (!salta(s)) {
      // `righe` gives the lines the whole subject needs, checked before anything of it is printed,
      // so its lines are not split between two pages.
      if (r.righeRimaste() < righe(s)) r.nuovaPagina();
      riga(s);
    }
    if (p + 1 < n) {
      // Looks ahead at the next row only to measure it; the loop sets the position again at its
      // top. A skipped row does not move the cursor, so a separator drawn after it falls exactly
      // on the line already there, which for the first row is the heading rule.
      s.setPosizione(p + 1);
      if (r.righeRimaste() >= righe(s)) r.linea(ml, r.yPos() - 3.5, ml + w, r.yPos() - 3.5);
    }
  }
}

}  // namespace

report::Documento ElencoPersonalizzabile(const db::Table& soggetti, const TestataElenco& testata, const ColonneElenco& colonne) {
  report::Report r;
  r.setTitolo(QStringLiteral("Elenco soggetti"));
  impostaPagina(r);
  const double w = LarghezzaElenco;
  // Headings and data have separate widths, so one heading can span several data columns. Both are
  // resolved once, against the same total, for use on every page.
  const QVector<double> larghezze = colonne.larghezzeRisolte(w), titoli = colonne.larghezzeTitoliRisolte(w);
  r.PrimaDiStampare = [&](report::Report& rr) {
    rr.setFont(QStringLiteral("Arial"), 9);
    colonneDati(rr, larghezze);
  };
  r.NuovaPagina = [&](report::Report& rr) {
    testataEPiede(rr, testata, true);
    const double ml = rr.margineSinistro(), mt = rr.margineSuperiore();
    const double fondo = rr.altezzaPagina() - rr.margineInferiore() - 5.5;
    rr.rettangolo(ml, mt + 5.5, ml + w, fondo);
    rr.linea(ml, mt + 10.5, ml + w, mt + 10.5);
    double x = ml;
    // Heading rules stop at the 5 mm heading band; the data rules in the next loop start below it,
    // since the two sets of columns need not line up.
    for (double l : titoli) {
      x += l;
      rr.linea(x, mt + 5.5, x, mt + 10.5);
    }
    x = ml;
    for (double l : larghezze) {
      x += l;
      rr.linea(x, mt + 10.5, x, fondo);
    }
    // The headings need their own centred slots. The data slots are put back right after, because
    // a page can change in the middle of a subject and the remaining lines go on printing into
    // them.
    rr.cancellaColonne();
    for (int i = 0; i < titoli.size(); ++i)
      rr.aggiungiColonna(i == 0 ? ml : report::Colonna::Segue, report::Allineamento::Centro, titoli[i]);
    rr.inizio();
    rr.setYPos(rr.yPos() + 6);
    rr.setGrassetto(true);
    for (const QString& t : colonne.titoli) rr.stampaColonna(t);
    rr.setGrassetto(false);
    colonneDati(rr, larghezze);
    rr.inizio();
    // Measured again from the position inizio gives, not from the headings, which were placed 6 mm
    // below it.
    rr.setYPos(rr.yPos() + 13);
    rr.setFondoSezione(fondo);
  };
  r.Stampa = [&](report::Report& rr) {
    RigaTabella s(soggetti);
    // Holds the row reader by reference, so it follows each setPosizione without being rebuilt.
    const LettoreCampo campo = [&s](const QString& f) { return s.testo(f); };
    const int n = soggetti.isActive() ? soggetti.recordCount() : 0;
    QVector<QVector<report::Memo::Riga>> testi(larghezze.size());
    for (int p = 0; p < n; ++p) {
      s.setPosizione(p);
      if (rr.righeRimaste() < 2) rr.nuovaPagina();
      // Starts at 1 so that a subject whose columns are all empty still takes a line.
      int righe = 1;
      for (int c = 0; c < larghezze.size(); ++c) {
        // Wrapped inside the slot's own text margins, so no wrapped line is cut again.
        testi[c] = report::Memo::spezza(TestoColonna(colonne.nomi[c], campo, p + 1), rr.carattere(),
                                        std::max(0.0, larghezze[c] - 2 * 1.27));
        righe = std::max(righe, int(testi[c].size()));
      }
      // The tallest cell sets the height: cells wrapped into 1, 3 and 2 lines give three printed
      // lines. The shorter cells print empty texts, without which the following texts would slip
      // into the wrong slots.
      for (int i = 0; i < righe; ++i) {
        // A long subject may continue on the next page; its wrapped lines are already in `testi`,
        // so nothing is read or wrapped again.
        if (rr.righeRimaste() < 2) rr.nuovaPagina();
        rr.primaColonna();
        for (int c = 0; c < larghezze.size(); ++c) rr.stampaColonna(i < testi[c].size() ? testi[c][i].testo : QString());
        rr.nuovaRiga();
      }
      // One empty line between subjects.
      rr.nuovaRiga();
    }
  };
  r.esegui();
  return r.documento();
}

bool CalcolaSommeDocumenti(db::Session& dati, const QString& anno, QHash<qint64, SommeDocumenti>* somme, QString* errore) {
  // Emptied before the query, so a failed opening leaves no sums of an earlier call behind.
  somme->clear();
  // The order fixes the indexes read below: 0 subject, 1 document type, 2 date, and the amounts
  // from 3 on.
  QStringList campi{QStringLiteral("CODICECLIENTE"), QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DATA")};
  campi += CampiSomme();
  QStringList sql;
  for (const QString& c : campi) sql << db::nomeSql(c);
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ") + sql.join(QStringLiteral(", ")) + QStringLiteral(" FROM FATTURE"));
  if (!q.open(errore)) return false;
  const bool tutti = anno == QLatin1String("TUTTI");
  for (; !q.eof(); q.next()) {
    // The sign makes the sum a net one: 100 with sign 1 and 30 with sign -1 give 70. A type with
    // sign 0 is left out altogether.
    const int segno = SegnoDocumento(q.value(1).toString());
    if (segno == 0) continue;
    const QDate data = q.value(2).toDate();
    // A document without a valid date belongs to no year and is dropped, but it does count under
    // "TUTTI".
    if (!tutti && (!data.isValid() || QString::number(data.year()) != anno)) continue;
    // Creates the entry at the subject's first counted document, so subjects without any stay out
    // of the hash and are served by sommeDi.
    SommeDocumenti& s = (*somme)[q.value(0).toLongLong()];
    // Must stay in the order of CampiSomme, since amounts are matched by position alone. A null
    // amount adds 0.
    double* voci[] = {&s.imponibile, &s.esente, &s.escluso, &s.nonImponibile, &s.iva, &s.totale};
    for (int i = 0; i < 6; ++i) *voci[i] += segno * q.value(3 + i).toDouble();
  }
  return true;
}

// One entry per amount, in the order of CampiSomme, as ElencoDatiEconomici reads them by position.
// A field missing from the dictionary gets 2.
QVector<int> DecimaliSomme() {
  QVector<int> d;
  for (const QString& c : CampiSomme()) d << DecimaliDichiarati(QStringLiteral("FATTURE"), c);
  return d;
}

report::Documento ElencoDatiAnagrafici(const db::Table& soggetti, const TestataElenco& testata,
                                       const QHash<qint64, SommeDocumenti>& somme, const QString& anno) {
  report::Report r;
  r.setTitolo(QStringLiteral("Elenco soggetti"));
  impostaPagina(r);
  const double w = LarghezzaElenco;
  // The fixed columns take 15 + 100 + 40 + 25 = 180; the name column gets the rest, so the widths
  // add up to `w`. Adjust the 180 when changing any of them.
  const QVector<double> larghezze{15, w - 180, 100, 40, 25};
  const QStringList titoli{QStringLiteral("CODICE"), QStringLiteral("NOMINATIVO / RAGIONE SOCIALE"),
                           QStringLiteral("DATI DI NASCITA E DI RESIDENZA"), QStringLiteral("CODICE FISCALE"),
                           QStringLiteral("PARTITA IVA")};
  const bool tutti = anno == QLatin1String("TUTTI");
  r.PrimaDiStampare = [](report::Report& rr) { rr.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& rr) {
    testataEPiede(rr, testata, false);
    cornice(rr, larghezze, titoli);
  };
  r.Stampa = [&](report::Report& rr) {
    const Celle c(rr.margineSinistro(), larghezze);
    // A natural person reserves 4 lines, for birth above residence, and others 2. The year's sums
    // only filter here: with "TUTTI" nobody is skipped, otherwise subjects whose sums are null
    // are.
    scandisci(
        rr, soggetti, [](const RigaTabella& s) { return personaFisica(s) ? 4 : 2; },
        [&](const RigaTabella& s) { return !tutti && sommeDi(somme, soggetti.keyAt(s.posizione())).nulle(); },
        [&](const RigaTabella& s) {
          const double y = rr.yPos();
          if (personaFisica(s)) {
            // Middle of the two-line block, with name and codes on or near it and birth and
            // residence 2.25 mm either side. From y = 40 the middle is 42.5, the two lines fall at
            // 40.25 and 44.75, and the next subject starts at 49.75.
            const double m = y + 2.5;
            cella(rr, c, 0, s.testo(QStringLiteral("CODICEUTENTE")), 3, m - 0.5);
            stampaAdattato(rr, Nominativo(s), c.sinistra[1], c.destra[1], m);
            cella(rr, c, 3, s.testo(QStringLiteral("CODFIS")), 1, m);
            cella(rr, c, 4, s.testo(QStringLiteral("PIVA")), 1, m);
            QString nascita = QStringLiteral("nato a ") + s.testo(QStringLiteral("LDINAS")) + QStringLiteral(" (") +
                              s.testo(QStringLiteral("PDINAS")) + QLatin1Char(')');
            const QString data = s.testo(QStringLiteral("DDINAS"));
            // The " il " goes in only together with a date, so a missing one leaves no dangling
            // word.
            if (!data.isEmpty()) nascita += QStringLiteral(" il ") + data;
            stampaAdattato(rr, nascita, c.sinistra[2], c.destra[2], m - 2.25);
            stampaAdattato(rr,
                           QStringLiteral("residente in ") + s.testo(QStringLiteral("LDIRES")) + QStringLiteral(" (") +
                               s.testo(QStringLiteral("PDIRES")) + QStringLiteral("), ") +
                               viaCivico(s, "IDIRES", "NCIVICODIRES"),
                           c.sinistra[2], c.destra[2], m + 2.25);
            rr.setYPos(m + 7.25);
          } else {
            cella(rr, c, 0, s.testo(QStringLiteral("CODICEUTENTE")), 3, y);
            stampaAdattato(rr, Nominativo(s), c.sinistra[1], c.destra[1], y);
            stampaAdattato(rr,
                           QStringLiteral("sede in ") + s.testo(QStringLiteral("LSEDELEG")) + QStringLiteral(" (") +
                               s.testo(QStringLiteral("PSEDELEG")) + QStringLiteral("), ") +
                               viaCivico(s, "ISEDELEG", "NCIVICOSEDELEG"),
                           c.sinistra[2], c.destra[2], y);
            cella(rr, c, 3, s.testo(QStringLiteral("CODFIS")), 1, y);
            cella(rr, c, 4, s.testo(QStringLiteral("PIVA")), 1, y);
            rr.setYPos(y + 5);
          }
        });
  };
  r.esegui();
  return r.documento();
}

report::Documento ElencoDatiEconomici(const db::Table& soggetti, const TestataElenco& testata,
                                      const QHash<qint64, SommeDocumenti>& somme, const QVector<int>& decimali) {
  report::Report r;
  r.setTitolo(QStringLiteral("Elenco soggetti"));
  impostaPagina(r);
  const double w = LarghezzaElenco;
  // The fixed columns take 14 + 38 + 6 × 25 = 202 and the name column the rest. Amounts start at
  // column 3, which the printing loop counts on.
  const QVector<double> larghezze{14, w - 202, 38, 25, 25, 25, 25, 25, 25};
  const QStringList titoli{QStringLiteral("CODICE"),
                           QStringLiteral("NOMINATIVO / RAGIONE SOCIALE"),
                           QStringLiteral("PARTITA IVA\nCODICE FISCALE"),
                           QStringLiteral("IMPORTO\nSOGGETTO IVA"),
                           QStringLiteral("IMPORTO\nESENTE IVA"),
                           QStringLiteral("IMPORTO\nESCLUSO IVA"),
                           QStringLiteral("IMPORTO NON\nSOGGETTO IVA"),
                           QStringLiteral("TOTALE IVA"),
                           QStringLiteral("TOTALE")};
  r.PrimaDiStampare = [](report::Report& rr) { rr.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& rr) {
    testataEPiede(rr, testata, false);
    cornice(rr, larghezze, titoli);
  };
  // Used both to reserve the height and to lay out the row, so the two cannot disagree on whether
  // the codes take one line or two.
  const auto codici = [](const RigaTabella& s) {
    return RigheCodiciSoggetto(s.testo(QStringLiteral("PIVA")), s.testo(QStringLiteral("CODFIS")));
  };
  r.Stampa = [&](report::Report& rr) {
    const Celle c(rr.margineSinistro(), larghezze);
    // Here subjects with null sums are skipped whatever the period, unlike in the personal data
    // list, which keeps them under "TUTTI".
    scandisci(
        rr, soggetti, [&](const RigaTabella& s) { return codici(s) == 2 ? 3 : 2; },
        [&](const RigaTabella& s) { return sommeDi(somme, soggetti.keyAt(s.posizione())).nulle(); },
        [&](const RigaTabella& s) {
          const SommeDocumenti& t = sommeDi(somme, soggetti.keyAt(s.posizione()));
          const double valori[] = {t.imponibile, t.esente, t.escluso, t.nonImponibile, t.iva, t.totale};
          const QString piva = s.testo(QStringLiteral("PIVA")), cf = s.testo(QStringLiteral("CODFIS"));
          const bool due = codici(s) == 2;
          // With two codes y is the middle of the block: from 40 it becomes 42.5, the codes print
          // at 40.25 and 44.75, and the next subject starts at 50. With one line it starts at 45.
          const double y = due ? rr.yPos() + 2.5 : rr.yPos();
          cella(rr, c, 0, s.testo(QStringLiteral("CODICEUTENTE")), 3, y);
          stampaAdattato(rr, Nominativo(s), c.sinistra[1], c.destra[1], y);
          if (due) {
            cella(rr, c, 2, piva, 1, y - 2.25);
            cella(rr, c, 2, cf, 1, y + 2.25);
          } else {
            // When both are filled they are equal and print over each other.
            if (!piva.isEmpty()) cella(rr, c, 2, piva, 1, y);
            if (!cf.isEmpty()) cella(rr, c, 2, cf, 1, y);
          }
          // Amounts print without their sign, so a net of -30 reads as 30. A `decimali` list
          // shorter than six falls back to 2 decimals.
          for (int i = 0; i < 6; ++i)
            cella(rr, c, 3 + i, shared::FormattaNumeroNonZero(decimali.value(i, 2), std::fabs(valori[i])), 3, y);
          rr.setYPos(due ? y + 7.5 : y + 5);
        });
  };
  r.esegui();
  return r.documento();
}

}  // namespace subjects::prints
