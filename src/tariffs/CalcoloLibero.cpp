/*
 * Keeps a two-level price list in one table, prices single items and prints the list as a paged
 * catalogue. The list operations work on the current row of an open table and report through a key
 * or a bool, with database errors passed back in errore. Printing first reads the whole list into
 * memory, then lets the report engine call the handlers that draw header, footer and body, which
 * share the printable width and the text style. The PDF step draws the document, saves it and
 * checks that the file exists.
 */
#include "tariffs/CalcoloLibero.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"

#include <QApplication>
#include <QFile>
#include <QVector>

namespace tariffs {

namespace {

const QString kImporto = QStringLiteral("I");
const QString kPercentuale = QStringLiteral("P");

QString cifra(double v) { return shared::FormattaNumeroNonZero(2, v); }

// Sets only the parent, kind and title before posting; an item also starts as kind "I", so it is
// priced by quantity until the form changes it. A category gets no TIPOVOCE here, which is why
// CalcolaVoceLibera gives it 0. The key is known only after the post succeeds.
bool nuovaRiga(db::Table& t, qint64 padre, int tipo, const QString& titolo, QString* errore) {
  if (!t.append()) return false;
  t.setValue(QStringLiteral("PADRE"), padre);
  t.setValue(QStringLiteral("TIPO"), tipo);
  t.setValue(QStringLiteral("TITOLO"), titolo);
  if (tipo == 2) t.setValue(QStringLiteral("TIPOVOCE"), kImporto);
  return t.post(errore);
}

}  // namespace

// For kind "I", 3 at 50 gives 150; for kind "P", 5 on a base of 2000 gives 100. A negative fee is
// returned as it is, but without text, since the text needs a fee above 0.
OnorarioLibero CalcolaVoceLibera(const QString& tipoVoce, double unitario, double percentuale, double quantita,
                                 double base) {
  OnorarioLibero o;
  if (tipoVoce == kImporto) {
    o.onorario = quantita * unitario;
    if (o.onorario > 0) o.testo = QStringLiteral("Onorario Euro: ") + cifra(quantita) + QLatin1Char('x') + cifra(unitario) + QLatin1Char('\n');
  } else if (tipoVoce == kPercentuale) {
    o.onorario = base * percentuale / 100;
    if (o.onorario > 0)
      o.testo = QStringLiteral("Onorario Euro: (") + cifra(base) + QLatin1Char('x') + cifra(percentuale) + QStringLiteral(")/100\n");
  }
  return o;
}

qint64 AppendiRigaLibera(db::Table& t, bool categoria, QString* errore) {
  qint64 padre = 0;
  if (!t.isEmpty() && !categoria) {
    const qint64 p = t.value(QStringLiteral("PADRE")).toLongLong();
    // On a category with key 7 (PADRE 0) the new row gets PADRE 7; on an item whose PADRE is 7 it
    // gets 7 too, so the tree never grows past two levels here.
    padre = p == 0 ? t.currentKey() : p;
  }
  // Decided from the parent found and not from the argument: a row without a parent has to be a
  // category, even when an item was asked for on an empty list.
  const bool comeCategoria = padre == 0;
  if (!nuovaRiga(t, padre, comeCategoria ? 1 : 2,
                 comeCategoria ? QStringLiteral("Nuova categoria") : QStringLiteral("Nuova voce"), errore))
    return 0;
  const qint64 id = t.lastInsertedKey();
  // The table is placed on the new row before its order is set, and this can only follow the post
  // that gave the row its key.
  t.moveToKey(id);
  shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  return id;
}

qint64 DuplicaRigaLibera(db::Table& t, QString* errore) {
  if (t.isEmpty() || t.value(QStringLiteral("TIPO")).toInt() != 2) return 0;
  // The values are gathered before append() starts the new row. IDUNICO is left out so that the
  // copy gets a key of its own; ORDINE is copied with the rest and then replaced below, which
  // moves the copy behind its siblings.
  QVector<std::pair<QString, QVariant>> valori;
  for (const QString& f : t.fieldNames())
    if (f.compare(QLatin1String("IDUNICO"), Qt::CaseInsensitive) != 0) valori.append({f, t.value(f)});
  if (!t.append()) return 0;
  for (const auto& [f, v] : valori)
    t.setValue(f, f.compare(QLatin1String("TITOLO"), Qt::CaseInsensitive) == 0 ? QVariant(QStringLiteral("Copia di ") + v.toString()) : v);
  if (!t.post(errore)) return 0;
  const qint64 id = t.lastInsertedKey();
  t.moveToKey(id);
  shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  return id;
}

bool EliminaRigaLibera(db::Table& t, QString* errore) {
  if (t.isEmpty()) return false;
  db::Session& s = *t.session();
  const qint64 id = t.currentKey();
  db::Transaction tr(s, QStringLiteral("eliminazione dal tariffario libero"));
  // The conditions run left to right and stop at the first failure, so the commit is reached only
  // when each delete has succeeded. The items of a category go before the category itself; for an
  // item the first delete is skipped. The key is read beforehand because the row is gone
  // afterwards.
  const bool ok = tr.ok() &&
                  (t.value(QStringLiteral("TIPO")).toInt() != 1 ||
                   s.execute(QStringLiteral("DELETE FROM TARIFFARIOLIBERO WHERE PADRE = ?"), {id}, errore)) &&
                  s.execute(QStringLiteral("DELETE FROM TARIFFARIOLIBERO WHERE IDUNICO = ?"), {id}, errore) && tr.commit(errore);
  // Done on failure too, so the table shows what the database holds in either case.
  t.refresh();
  return ok;
}

bool AggiornaImportiLibero(db::Session& dati, double percentuale, QString* errore) {
  // Raising 50 by 10 gives 55. Each run starts from the stored amount, so runs compound: 100
  // raised by 10 and then lowered by 10 ends at 99. Percentage items are left alone.
  return dati.execute(QStringLiteral("UPDATE TARIFFARIOLIBERO SET IMPORTOUNITARIO = IMPORTOUNITARIO + ? * IMPORTOUNITARIO / 100 "
                                     "WHERE TIPOVOCE = ?"),
                      {percentuale, kImporto}, errore);
}

namespace {

// leggiListino fills this by position, so the order of the fields must stay in step with its
// braces.
struct VoceStampa {
  QString titolo, tipo, unita, note;
  double importo = 0, percentuale = 0;
};
struct CategoriaStampa {
  QString titolo;
  QVector<VoceStampa> voci;
};

bool leggiListino(db::Session& dati, QVector<CategoriaStampa>* categorie, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, TIPO, TITOLO, TIPOVOCE, UNITAMISURA, IMPORTOUNITARIO, PERCENTUALE, NOTE "
                          "FROM TARIFFARIOLIBERO ORDER BY PADRE, ORDINE, IDUNICO"));
  if (!q.open(errore)) return false;
  QHash<qint64, int> posizione;
  QVector<std::pair<qint64, VoceStampa>> voci;
  for (; !q.eof(); q.next()) {
    // The parent alone makes a row a heading, while an item must also have TIPO 2; other rows are
    // not printed.
    if (q.value(1).toLongLong() == 0) {
      posizione.insert(q.value(0).toLongLong(), int(categorie->size()));
      categorie->append({q.value(3).toString(), {}});
    } else if (q.value(2).toInt() == 2) {
      voci.append({q.value(1).toLongLong(),
                   {q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(8).toString(),
                    q.value(6).toDouble(), q.value(7).toDouble()}});
    }
  }
  // Items are attached in a second pass, so a category need not be read before its items. They
  // keep the ORDINE order of the query, and an item whose parent is not among the categories is
  // left out of the print.
  for (const auto& [padre, v] : std::as_const(voci)) {
    const auto p = posizione.constFind(padre);
    if (p != posizione.cend()) (*categorie)[*p].voci.append(v);
  }
  return true;
}

constexpr double kBase = 8;  // points

void grigio(report::Report& x) {
  x.setDimensioneFont(6);
  x.setGrassetto(false);
  x.setCorsivo(false);
  x.setColoreTesto(QColor(128, 128, 128));
}
// Undoes grigio and the bold titles; whoever changes the style calls this before body text
// follows.
void normale(report::Report& x) {
  x.setDimensioneFont(kBase);
  x.setGrassetto(false);
  x.setCorsivo(false);
  x.setColoreTesto(Qt::black);
}
void aCapo(report::Report& x, int righe = 1) {
  x.nuovaRiga(righe);
  // Breaking the page while up to two lines are still free keeps a title from standing alone at
  // the bottom.
  if (x.righeRimaste() < 3) x.nuovaPagina();
}
// A text justified between two edges, line by line, paging as it goes.
void blocco(report::Report& x, const QString& testo, double sinistra, double destra) {
  // The text is split with the font in force now, so the caller sets the style first or the lines
  // will not fit the width.
  const QVector<report::Memo::Riga> righe = report::Memo::spezza(testo, x.carattere(), x.inMm(destra - sinistra));
  // An empty text still takes one line, so what follows keeps its distance.
  if (righe.isEmpty()) {
    aCapo(x);
    return;
  }
  for (const report::Memo::Riga& r : righe) {
    x.stampaGiustificato(r.testo, sinistra, destra, x.yPos(), r.fineParagrafo);
    aCapo(x);
  }
}

}  // namespace

bool DisegnaTariffarioLibero(db::Session& dati, report::Documento* documento, QString* errore) {
  QVector<CategoriaStampa> categorie;
  if (!leggiListino(dati, &categorie, errore)) return false;
  const QString studio = db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("TARIFFARIO LIBERO"));
  // Filled in PrimaDiStampare and read by the other handlers. They hold it and the other locals by
  // reference, so they may run only while this function does, inside esegui().
  double area = 0;
  r.PrimaDiStampare = [&area](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), kBase);
    area = x.larghezzaStampabile();
  };
  r.NuovaPagina = [&](report::Report& x) {
    x.inizio();
    grigio(x);
    const double sinistra = x.margineSinistro(), destra = sinistra + area;
    x.stampaSinistra(QStringLiteral("TARIFFARIO LIBERO"), sinistra);
    x.stampaDestra(studio, destra);
    x.linea(sinistra, x.fondoRiga(), destra, x.fondoRiga());
    x.setYPos(x.fondoRiga() + 5);
    // A page can break in the middle of a text block, so the header must hand the body style back.
    normale(x);
    x.nuovaRiga();
  };
  r.PiePagina = [&area](report::Report& x) {
    grigio(x);
    x.vaiAPiePagina();
    const double destra = x.margineSinistro() + area;
    x.linea(x.margineSinistro(), x.cimaRiga(), destra, x.cimaRiga());
    x.stampaDestra(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine, destra);
    normale(x);
  };
  r.Stampa = [&](report::Report& x) {
    const double m = x.margineSinistro();
    for (const CategoriaStampa& c : std::as_const(categorie)) {
      x.setDimensioneFont(9);
      x.setGrassetto(true);
      x.cancellaColonne();
      x.aggiungiColonna(m, report::Allineamento::Centro, area, -1, report::NessunBordo, 9);
      x.stampaColonna(c.titolo.simplified());
      normale(x);
      aCapo(x, 2);
      for (const VoceStampa& v : c.voci) {
        // Any kind other than "I" is printed as a percentage.
        const bool importo = v.tipo == kImporto;
        x.setDimensioneFont(7);
        x.setGrassetto(true);
        x.setCorsivo(true);
        x.cancellaColonne();
        x.aggiungiColonna(m, report::Allineamento::Centro, 8);
        x.stampaColonna(importo ? QStringLiteral("€") : QStringLiteral("%"));
        normale(x);
        // No line feed since the sign was printed: the title starts on the same line, 11 mm from
        // the margin and so clear of the 8 mm sign column.
        blocco(x, v.titolo, m + 11, m + area - 1);
        aCapo(x);
        x.cancellaColonne();
        // Adds a bordered cell right after the previous one. The cells are declared first and then
        // filled in the same order: 25+20+25+20 mm for an amount, 25+20 mm for a percentage.
        const auto cella = [&x](double larghezza, report::Allineamento a) {
          x.aggiungiColonna(report::Colonna::Segue, a, larghezza, -1, report::TuttiIBordi);
        };
        x.aggiungiColonna(m + 10, report::Allineamento::Sinistra, 25, -1, report::TuttiIBordi);
        if (importo) {
          cella(20, report::Allineamento::Sinistra);
          cella(25, report::Allineamento::Sinistra);
          cella(20, report::Allineamento::Destra);
          x.stampaColonna(QStringLiteral("Unità di misura"));
          x.stampaColonna(v.unita);
          x.stampaColonna(QStringLiteral("Importo unitario"));
          x.stampaColonna(shared::FormattaNumero(2, false, v.importo));
        } else {
          cella(20, report::Allineamento::Destra);
          x.stampaColonna(QStringLiteral("Percentuale"));
          x.stampaColonna(shared::FormattaNumero(2, false, v.percentuale));
        }
        aCapo(x, 2);
        if (!v.note.trimmed().isEmpty()) {
          const double sinistra = m + 10, destra = m + area;
          const double cima = x.cimaRiga();
          x.stampaCentro(QStringLiteral("Annotazioni/avvertenze"), (sinistra + destra) / 2);
          aCapo(x);
          blocco(x, v.note, sinistra + 2, destra - 2);
          // The box closes under the last line of the notes (on the page they end on).
          const double fondo = x.cimaRiga();
          // A bottom higher on the page than the starting top means that the notes ran over a page
          // break, so the box is then drawn from the top margin of the current page.
          x.rettangolo(sinistra, fondo < cima ? x.margineSuperiore() : cima, destra, fondo);
          aCapo(x);
        }
      }
    }
  };
  if (!r.esegui()) {
    if (errore) *errore = QStringLiteral("Impossibile comporre la stampa del tariffario libero.");
    return false;
  }
  *documento = r.documento();
  return true;
}

QString StampaTariffarioLibero(db::Session& dati) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/TARIFFARIO LIBERO"),
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  // Qt stacks override cursors, so this needs exactly one restore. The work sits in a single
  // expression without early returns, and the cursor is restored before the error message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report::Documento doc;
  QString e;
  const bool ok = DisegnaTariffarioLibero(dati, &doc, &e) && report::salvaPdf(doc, file, &e) && QFile::exists(file);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere la stampa del tariffario libero"), e);
    return {};
  }
  return file;
}

}  // namespace tariffs
