/*
 * Composes the fixed-asset register of one year and the summary of assets by category as report
 * documents, and runs the two dialogs that print them. Each composing function first reads its
 * rows into memory, then gives a report three callbacks (page heading, foot and body) that draw
 * from those rows while esegui runs. Both layouts share the same seven-column helpers, so rows and
 * the heading above them take their edges from one Colonne value. A dialog hands its composing
 * call to pulsantiStampa, which runs it on a click, saves the PDF and opens it. The summary is
 * composed twice because its foot shows the page total.
 */
#include "accounting/pagine/StampaCespiti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QVector>

#include <functional>

namespace accounting::pagine {

namespace {

// An asset as it is printed: the date is already text, while the amounts stay numbers so that the
// summary can filter and total them.
struct Cespite {
  qint64 id = 0;
  QString data, numDoc, fornitore, descrizione, categoria;
  double importo = 0, accantonato = 0, residuo = 0;
};

// One depreciation year of an asset: the rate applied and the sum set aside in that year, not the
// running total, which is Cespite::accantonato.
struct Annualita {
  QString anno;
  double perc = 0, importo = 0;
};

QString cifra(double v) { return shared::FormattaNumero(2, false, v); }

// Reads by position, so a query that feeds it must begin with the nine columns of kCampiCespite in
// that order. The register's query spells them out with a table prefix and puts its own columns
// from index 9 on.
Cespite leggiCespite(const db::Query& q) {
  Cespite c;
  c.id = q.value(0).toLongLong();
  const QDate d = q.value(1).toDate();
  c.data = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  c.numDoc = q.value(2).toString();
  c.fornitore = q.value(3).toString();
  c.descrizione = q.value(4).toString();
  c.importo = q.value(5).toDouble();
  c.accantonato = q.value(6).toDouble();
  c.residuo = q.value(7).toDouble();
  c.categoria = q.value(8).toString();
  return c;
}

const QString kCampiCespite =
    QStringLiteral("IDUNICO, DATADOC, NUMDOC, FORNITORE, DESCRIZIONE, IMPORTO, ACCANTONATO, RESIDUO, CATEGORIA");

// The columns shared by the two prints: left edge and width in mm from the left margin.
struct Colonne {
  // x[i] is the left edge of column i. The last column is closed by the printable width, so a
  // change of margins moves its right side without touching these numbers.
  double x[8];
};

// Draws the frame and the two-line heading, then leaves the cursor where the first body row goes.
// Both prints call it from their new-page callback, after inizio.
void intestazioneColonne(report::Report& p, const Colonne& c, bool riepilogo) {
  const double sx = p.margineSinistro(), cima = p.margineSuperiore();
  const double dx = sx + p.larghezzaStampabile();
  p.rettangolo(sx, cima + 5, dx, p.altezzaPagina() - p.margineInferiore() - 5);
  // Separator 5 starts 5 mm lower than the others, because "Accantonamento" spans columns 4 and 5
  // and just the lower half of that cell is split into year and total.
  for (int i = 1; i < 7; ++i) p.linea(sx + c.x[i], i == 5 ? cima + 10 : cima + 5, sx + c.x[i], cima + 15);
  p.linea(sx + c.x[4], cima + 10, sx + c.x[6], cima + 10);
  p.linea(sx, cima + 15, dx, cima + 15);
  p.setGrassetto(true);
  // Centres a text between edges i and j, where j = 7 means the right printable edge. In the
  // register centro(1, 2, ...) falls at (20 + 90) / 2 = 55 mm from the left margin.
  auto centro = [&](int i, int j, const QString& t) { p.stampaCentro(t, sx + (c.x[i] + (j < 7 ? c.x[j] : dx - sx)) / 2); };
  p.setYPos(cima + 9);
  centro(0, 1, QStringLiteral("Data in"));
  centro(1, 2, QStringLiteral("Numero fattura e fornitore"));
  centro(2, 3, QStringLiteral("Importo"));
  centro(3, 4, QStringLiteral("%"));
  centro(4, 6, QStringLiteral("Accantonamento"));
  centro(6, 7, QStringLiteral("Residuo da"));
  p.setYPos(cima + 14);
  centro(0, 1, QStringLiteral("esercizio"));
  centro(1, 2, QStringLiteral("Descrizione del bene"));
  centro(4, 5, QStringLiteral("Esercizio"));
  centro(5, 6, QStringLiteral("Totale"));
  centro(6, 7, riepilogo ? QStringLiteral("ammortizzare") : QStringLiteral("ammortizz."));
  p.setGrassetto(false);
  p.setYPos(cima + 19);
  // The body ends 1 mm above the lower side of the frame, which was drawn 5 mm above the bottom
  // margin, so that rows stay inside the box.
  p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - 6);
}

// Replaces the report's current columns with the seven of this layout, because the borders belong
// to the column definition and change from row to row.
void slot(report::Report& p, const Colonne& c, unsigned bordi) {
  p.cancellaColonne();
  const double sx = p.margineSinistro(), dx = sx + p.larghezzaStampabile();
  for (int i = 0; i < 7; ++i) {
    // The width comes from the next edge, and for column 6 from the right printable edge. With the
    // register's edges column 1 is 90 - 20 = 70 mm wide.
    const double da = sx + c.x[i], a = i < 6 ? sx + c.x[i + 1] : dx;
    p.aggiungiColonna(da, i < 2 ? report::Allineamento::Sinistra : report::Allineamento::Destra, a - da, -1, bordi);
  }
}

void riga(report::Report& p, const Colonne& c, unsigned bordi, const QStringList& testi) {
  slot(p, c, bordi);
  // QStringList::value gives an empty string past the end, so a caller may pass just the first
  // cells. The remaining cells are still emitted, which keeps their borders.
  for (int i = 0; i < 7; ++i) p.stampaColonna(testi.value(i));
  p.nuovaRiga();
}

// Returns the path written, or an empty string once the user has been told of the failure. An
// earlier file of the same name is overwritten.
QString scriviPdf(const report::Documento& d, const QString& base) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QLatin1Char('/') + base, QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  QString e;
  if (file.isEmpty() || !report::salvaPdf(d, file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere il file PDF"), e);
    return {};
  }
  return file;
}

// The "Stampa" and "Chiudi" row of a print dialog: Stampa composes the document,
// writes it as a PDF named after `titolo` and opens it, or says what failed.
void pulsantiStampa(QDialog& d, QFormLayout* l, const std::function<bool(report::Documento*, QString*)>& componi,
                    const QString& fallita, const QString& titolo) {
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), &d);
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &d);
  l->addRow(stampa, chiudi);
  QObject::connect(chiudi, &QPushButton::clicked, &d, &QDialog::reject);
  // The composing function and the texts are captured by value, because the references received
  // here may point to temporaries of the caller that are gone when the button is clicked.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&d, stampa, componi, fallita, titolo] {
    // Stops a second click while the document is being composed; the button is not enabled again
    // because the dialog closes below.
    stampa->setEnabled(false);
    report::Documento doc;
    QString e;
    if (!componi(&doc, &e)) {
      shared::MessaggioErrore(fallita, e);
    } else {
      const QString file = scriviPdf(doc, titolo);
      if (!file.isEmpty() && QFileInfo::exists(file)) shared::ApriFile(file);
    }
    // Reached after a failure too: the message has been shown by then and the dialog closes either
    // way.
    d.accept();
  });
}

}  // namespace

bool ComponiRegistroCespiti(db::Session& dati, int anno, bool intestazione, int primaPagina, report::Documento* documento,
                            QString* errore) {
  struct Voce {
    Cespite c;
    Annualita a;
  };
  QVector<Voce> voci;
  {
    db::Query q(&dati);
    // The join starts from the yearly rows, so an asset with no row for the year does not appear,
    // and entries follow the order in which the yearly rows were numbered.
    q.setSql(QStringLiteral("SELECT C.IDUNICO, C.DATADOC, C.NUMDOC, C.FORNITORE, C.DESCRIZIONE, C.IMPORTO, C.ACCANTONATO, "
                            "C.RESIDUO, C.CATEGORIA, A.ANNO, A.PERCAMM, A.IMPORTO FROM REGISTROCESPITIANNUALITA A "
                            "JOIN REGISTROCESPITI C ON C.IDUNICO = A.IDCESPITE WHERE A.ANNO = ? ORDER BY A.IDUNICO"));
    // ANNO is compared as four-character text, padded with zeros on the left: 2024 is bound as
    // "2024".
    q.addBind(QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0')));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) voci.append({leggiCespite(q), {q.value(9).toString(), q.value(10).toDouble(), q.value(11).toDouble()}});
  }
  const QString studio = db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  // Millimetres from the left margin. The amount column is 20 mm wide (90 to 110) and the rate 10
  // mm; the summary moves the edge between them to 107.
  const Colonne c{{0, 20, 90, 110, 120, 140, 160, 180}};
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setTitolo(QStringLiteral("REGISTRO CESPITI AMMORTIZZABILI"));
  // The callbacks capture local variables by reference, which holds because esegui runs them
  // before this function returns.
  rep.NuovaPagina = [&](report::Report& p) {
    p.setFont(QStringLiteral("Arial"), 8);
    p.inizio();
    if (intestazione) {
      p.setDimensioneFont(6);
      p.setColoreTesto(QColor(128, 128, 128));
      p.stampaSinistra(QStringLiteral("REGISTRO CESPITI AMMORTIZZABILI PER L'ANNO ") + QString::number(anno), p.margineSinistro());
      p.stampaDestra(studio, p.margineSinistro() + p.larghezzaStampabile());
      p.setColoreTesto(Qt::black);
      p.setDimensioneFont(8);
    }
    // Drawn with or without the title line, so a register printed on pre-headed paper keeps its
    // frame and columns.
    intestazioneColonne(p, c, false);
  };
  rep.PiePagina = [&](report::Report& p) {
    if (!intestazione) return;
    p.setDimensioneFont(6);
    p.vaiAPiePagina();
    // The first sheet takes the number asked for: with primaPagina = 5, sheet 1 shows 5 and sheet
    // 3 shows 5 + 3 - 1 = 7.
    p.stampaDestra(QStringLiteral("Pagina ") + QString::number(p.paginaCorrente() + primaPagina - 1),
                   p.margineSinistro() + p.larghezzaStampabile());
    p.setDimensioneFont(8);
  };
  rep.Stampa = [&](report::Report& p) {
    for (const Voce& v : voci) {
      // An entry takes three lines, a blank one and two of text, so the page is changed beforehand
      // to keep them together.
      if (p.righeRimaste() < 3) p.nuovaPagina();
      p.nuovaRiga();
      riga(p, c, report::NessunBordo,
           {v.c.data, v.c.numDoc + QStringLiteral(" - ") + v.c.fornitore, cifra(v.c.importo), cifra(v.a.perc), cifra(v.a.importo),
            cifra(v.c.accantonato), cifra(v.c.residuo)});
      riga(p, c, report::NessunBordo, {QString(), v.c.descrizione});
    }
  };
  // The caller's document is assigned after a successful run, so on failure it keeps what it held.
  if (!rep.esegui()) {
    if (errore) *errore = QStringLiteral("Impossibile comporre il registro dei cespiti");
    return false;
  }
  *documento = rep.documento();
  return true;
}

bool ComponiRiepilogoCespiti(db::Session& dati, int filtro, report::Documento* documento, QString* errore) {
  QVector<Cespite> cespiti;
  // Depreciation years by asset key. They are read in a single query and looked up while drawing,
  // which avoids a query per asset; years of assets left out by the filter are simply not looked
  // up.
  QHash<qint64, QVector<Annualita>> anni;
  {
    db::Query q(&dati);
    // The sort by category is what makes the subtotals work: the body closes a category as soon as
    // the next asset has a different one, so a category must be contiguous.
    q.setSql(QStringLiteral("SELECT ") + kCampiCespite + QStringLiteral(" FROM REGISTROCESPITI ORDER BY CATEGORIA, IDUNICO"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      const Cespite c = leggiCespite(q);
      // Rounding to cents first keeps leftovers of floating-point arithmetic out of the choice: a
      // residue of 0.004 becomes 0 and the asset counts as fully depreciated. A negative residue
      // is listed under filter 0 alone.
      const double residuo = shared::Arrotonda(2, c.residuo);
      if (filtro == 0 || (filtro == 1 && residuo > 0) || (filtro == 2 && residuo == 0)) cespiti.append(c);
    }
    db::Query a(&dati);
    a.setSql(QStringLiteral("SELECT IDCESPITE, ANNO, PERCAMM, IMPORTO FROM REGISTROCESPITIANNUALITA ORDER BY IDCESPITE, ANNO"));
    if (!a.open(errore)) return false;
    for (; !a.eof(); a.next())
      anni[a.value(0).toLongLong()].append({a.value(1).toString(), a.value(2).toDouble(), a.value(3).toDouble()});
  }
  const QString studio = db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  const Colonne c{{0, 20, 90, 107, 120, 140, 160, 180}};
  int totale = 0;
  // The first pass finds out how many pages there are and the second prints that number in the
  // foot. Both draw the same rows from memory, so they break pages at the same points.
  for (int passata = 0; passata < 2; ++passata) {
    report::Report rep;
    rep.setMargini(15, 15, 15, 15);
    rep.setTitolo(QStringLiteral("RIEPILOGO CESPITI AMMORTIZZABILI"));
    rep.NuovaPagina = [&](report::Report& p) {
      p.setFont(QStringLiteral("Arial"), 6);
      p.inizio();
      p.stampaSinistra(QStringLiteral("RIEPILOGO CESPITI AMMORTIZZABILI"), p.margineSinistro());
      p.stampaDestra(studio, p.margineSinistro() + p.larghezzaStampabile());
      p.setDimensioneFont(7);
      intestazioneColonne(p, c, true);
    };
    rep.PiePagina = [&](report::Report& p) {
      p.setDimensioneFont(6);
      p.vaiAPiePagina();
      // Read through a reference when the foot is drawn: 0 in the first pass, whose document is
      // discarded, and the real count in the second.
      p.stampaDestra(QStringLiteral("Pagina %1 di %2").arg(p.paginaCorrente()).arg(totale),
                     p.margineSinistro() + p.larghezzaStampabile());
      p.setDimensioneFont(7);
    };
    rep.Stampa = [&](report::Report& p) {
      // Local to the body so that the second pass starts again from zero.
      double importoCat = 0, residuoCat = 0, importoTot = 0, residuoTot = 0;
      QString categoria;
      // Prints the figures gathered so far under the name held in `categoria`, so it must run
      // before either is replaced.
      auto totaleCategoria = [&] {
        p.setGrassetto(true);
        riga(p, c, report::TuttiIBordi,
             {QString(), QStringLiteral("TOTALE ") + categoria.toUpper(), cifra(importoCat), QString(), QString(), QString(),
              cifra(residuoCat)});
        p.setGrassetto(false);
      };
      for (int i = 0; i < cespiti.size(); ++i) {
        const Cespite& x = cespiti.at(i);
        // The test on i opens the first group even when its category is blank, which would
        // otherwise equal the initial empty string.
        if (i == 0 || x.categoria != categoria) {
          if (i > 0) totaleCategoria();
          categoria = x.categoria;
          importoCat = residuoCat = 0;
          p.setGrassetto(true);
          p.stampaSinistra(categoria.toUpper(), p.margineSinistro() + 1);
          p.nuovaRiga();
          p.setGrassetto(false);
        }
        // Leaves room for the two lines of the asset and the start of its years.
        if (p.righeRimaste() < 4) p.nuovaPagina();
        const unsigned lati = report::BordoSinistro | report::BordoDestro;
        riga(p, c, lati, {x.data, x.numDoc + QStringLiteral(" - ") + x.fornitore, cifra(x.importo), QString(), QString(),
                          cifra(x.accantonato), cifra(x.residuo)});
        const QVector<Annualita> propri = anni.value(x.id);
        // With no years to follow, this line closes the asset's box at the bottom; otherwise the
        // sides stay open for the detail rows and the last of them closes it.
        riga(p, c, propri.isEmpty() ? report::TuttiIBordi & ~unsigned(report::BordoSuperiore) : lati, {QString(), x.descrizione});
        for (int k = 0; k < propri.size(); ++k) {
          // The box is also closed before a page break. With 4 lines left this row gets a lower
          // border, 3 remain after it, and the test below then changes page.
          const bool ultima = k + 1 == propri.size() || p.righeRimaste() < 5;
          riga(p, c, ultima ? (lati | report::BordoInferiore) : lati,
               {k == 0 ? QStringLiteral("Dettagli") : QString(), propri.at(k).anno, QString(), cifra(propri.at(k).perc),
                cifra(propri.at(k).importo)});
          // No page is opened after the last year, where the next asset or the totals make their
          // own check.
          if (p.righeRimaste() < 4 && k + 1 < propri.size()) p.nuovaPagina();
        }
        importoCat += x.importo;
        residuoCat += x.residuo;
        importoTot += x.importo;
        residuoTot += x.residuo;
      }
      // Keeps the last category total and the grand total, with the gap between them, on one page.
      if (p.righeRimaste() < 5) p.nuovaPagina();
      // The loop closes a category when the next one begins, so the last one has to be closed
      // here.
      totaleCategoria();
      p.nuovaRiga(2);
      p.setGrassetto(true);
      riga(p, c, report::TuttiIBordi,
           {QString(), QStringLiteral("TOTALE GENERALE"), cifra(importoTot), QString(), QString(), QString(), cifra(residuoTot)});
      p.setGrassetto(false);
    };
    if (!rep.esegui()) {
      if (errore) *errore = QStringLiteral("Impossibile comporre il riepilogo dei cespiti");
      return false;
    }
    // After the run the current page is the last one, hence the number of pages.
    totale = rep.paginaCorrente();
    if (passata == 1) *documento = rep.documento();
  }
  return true;
}

void EseguiStampaRegistroCespitiAmm() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaRegistroCespitiAmmForm"));
  d.setWindowTitle(QStringLiteral("Stampa registro cespiti ammortizzabili"));
  auto* l = new QFormLayout(&d);
  auto* intesta = new QCheckBox(QStringLiteral(" Stampa dell'intestazione"), &d);
  intesta->setChecked(true);
  auto* prima = new QSpinBox(&d);
  prima->setRange(1, 99999);
  l->addRow(intesta);
  l->addRow(QStringLiteral(" Numero prima pagina:"), prima);
  // The lambda refers to widgets and locals of this function. They are still alive on a click
  // because exec below blocks until the dialog closes, and the choices are read at that moment.
  pulsantiStampa(d, l,
                 [&](report::Documento* doc, QString* e) {
                   return ComponiRegistroCespiti(m->SessionDATA, shared::AnnoContabile, intesta->isChecked(), prima->value(),
                                                 doc, e);
                 },
                 QStringLiteral("Non è stato possibile comporre il registro dei cespiti"),
                 QStringLiteral("REGISTRO CESPITI AMMORTIZZABILI"));
  d.exec();
}

void EseguiStampaRiepilogoCespitiAmm() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaRiepilogoCespitiAmmForm"));
  d.setWindowTitle(QStringLiteral("Stampa Riepilogo Cespiti"));
  auto* l = new QFormLayout(&d);
  auto* filtro = new QComboBox(&d);
  // The position in the list is passed on as the filter code, so the order must stay 0 all, 1
  // still to depreciate, 2 fully depreciated.
  filtro->addItems({QStringLiteral("TUTTI I CESPITI"), QStringLiteral("SOLO CESPITI ANCORA DA AMMORTIZZARE"),
                    QStringLiteral("SOLO CESPITI COMPLETAMENTE AMMORTIZZATI")});
  filtro->setCurrentIndex(1);
  l->addRow(QStringLiteral(" Visualizza:"), filtro);
  pulsantiStampa(d, l,
                 [&](report::Documento* doc, QString* e) {
                   return ComponiRiepilogoCespiti(m->SessionDATA, filtro->currentIndex(), doc, e);
                 },
                 QStringLiteral("Non è stato possibile comporre il riepilogo dei cespiti"),
                 QStringLiteral("Riepilogo dei cespiti ammortizzabili"));
  d.exec();
}

}  // namespace accounting::pagine
