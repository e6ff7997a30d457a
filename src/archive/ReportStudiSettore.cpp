/*
 * Makes an in-memory table, reads its rows back in sorted order, lays them out as a grouped report
 * and saves that as a PDF. The table must exist and be filled before the drawing starts, since the
 * drawing only reads it. All rows are loaded into a vector first; three callbacks that share the
 * local variables by reference then set the font, the column sets and the lines. The last function
 * chains naming, drawing, saving and opening, and turns a failure along the way into an empty
 * string.
 */
#include "archive/ReportStudiSettore.h"

#include "archive/StudiSettore.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"

#include <QFile>
#include <QVector>

namespace archive {

bool CreaTabellaReportStudiSettore(db::Session& d, QString* e) {
  const QString nome = QLatin1String(TabellaReportStudiSettore);
  // Dropped first, so rows of an earlier run cannot reach the new report and the name is free for
  // the create.
  d.dropMemoryTable(nome);
  db::TableDef t;
  t.name = nome;
  t.fields = {{QStringLiteral("NUMFATTURA"), QLatin1Char('I'), 0}, {QStringLiteral("TIPO"), QLatin1Char('A'), 3},
              {QStringLiteral("SEZIONE"), QLatin1Char('A'), 60},   {QStringLiteral("PROGSPECIFICA"), QLatin1Char('I'), 0},
              {QStringLiteral("DESCRIZIONE"), QLatin1Char('A'), 40}, {QStringLiteral("CODICE"), QLatin1Char('A'), 6},
              {QStringLiteral("ANNO"), QLatin1Char('I'), 0}};
  // The key spans four fields: 12, ING, SS_AREE, 1 and 12, ING, SS_ATTIVITA, 1 can stand together,
  // while a second row equal in all four is refused.
  db::IndexDef p;
  p.name = QStringLiteral("Primario");
  p.primary = true;
  p.fields = {QStringLiteral("NUMFATTURA"), QStringLiteral("TIPO"), QStringLiteral("SEZIONE"), QStringLiteral("PROGSPECIFICA")};
  t.indexes = {p};
  return d.createMemoryTable(t, e);
}

namespace {
// Filled by position from the query in DisegnaReportStudiSettore: the order of these members,
// three numbers and then four texts, must stay that of the columns in its SELECT.
struct RigaReport {
  int numero, anno, posizione;
  QString tipo, sezione, descrizione, codice;
};

// A code not listed here is returned unchanged, so its rows still get a heading.
QString testoTipo(const QString& tipo) {
  if (tipo == QLatin1String("ING")) return QStringLiteral("71.12.10 Attività degli studi di ingegneria");
  if (tipo == QLatin1String("PER")) return QStringLiteral("74.90.91 Attività tecniche svolte da periti industriali");
  return tipo;
}

QString testoSezione(const QString& sezione) {
  if (sezione == QLatin1String("SS_AREE")) return QStringLiteral("Aree specialistiche");
  if (sezione == QLatin1String("SS_ATTIVITA")) return QStringLiteral("Tipologia dell'attività");
  return sezione;
}
}  // namespace

// `documento` must not be null; it is written only when the whole report has been composed, so on
// failure the caller's document stays as it was.
bool DisegnaReportStudiSettore(db::Session& d, report::Documento* documento, QString* e) {
  QVector<RigaReport> righe;
  {
    // The query lives only in this block, so it is gone before the layout begins.
    db::Query q(&d);
    // The grouping rests on this ORDER BY: Stampa compares a row only with the one before it, and
    // unsorted rows would repeat their headings.
    q.setSql(QStringLiteral("SELECT NUMFATTURA, ANNO, PROGSPECIFICA, TIPO, SEZIONE, DESCRIZIONE, CODICE FROM ") +
             d.memoryTableSql(QLatin1String(TabellaReportStudiSettore)) +
             QStringLiteral(" ORDER BY NUMFATTURA, TIPO, SEZIONE, PROGSPECIFICA"));
    if (!q.open(e)) return false;
    for (; !q.eof(); q.next())
      righe.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(),
                    q.value(5).toString(), q.value(6).toString()});
  }
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Report indici sintetici di affidabilità"));
  // Set by PrimaDiStampare and read by NuovaPagina, so the first must have run before the column
  // sets are built. On a page 210 mm wide, margins of 15 leave 180.
  double area = 0;
  r.PrimaDiStampare = [&](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), 10);
    area = x.larghezzaPagina() - (x.margineSinistro() + x.margineDestro());
  };
  r.NuovaPagina = [&](report::Report& x) {
    const double s = x.margineSinistro();
    using report::Allineamento;
    const auto insieme = [&](int n, std::initializer_list<std::pair<double, double>> colonne, Allineamento a) {
      x.cancellaColonne();
      for (const auto& [sinistra, larghezza] : colonne) x.aggiungiColonna(sinistra, a, larghezza, -1, report::TuttiIBordi);  // the inner margin of 5 hundredths of an inch
      x.salvaColonne(n);
    };
    // Set 1 is for the boxed titles, 2 for fee note and kind, 3 for the section, 4 for the detail
    // lines. Each set ends at the right margin: with an area of 180, set 4 is 5, 155 and 20 wide.
    // A changed width must be made up in its neighbour.
    insieme(1, {{s, area}}, Allineamento::Centro);
    insieme(2, {{s + 10, area - 10}}, Allineamento::Sinistra);
    insieme(3, {{s + 5, area - 5}}, Allineamento::Sinistra);
    insieme(4, {{s, 5}, {s + 5, area - 25}, {s + area - 20, 20}}, Allineamento::Sinistra);
    x.inizio();
  };
  r.Stampa = [&](report::Report& x) {
    x.ripristinaColonne(1);
    x.stampaColonna(QStringLiteral("REPORT INDICI SINTETICI DI AFFIDABILITÀ (STUDI DI SETTORE)"));
    x.nuovaRiga();
    x.ripristinaColonne(1);
    // Sides only, here and with a bottom edge on the next title, so the three title lines read as
    // one box.
    x.colonne()[0].bordi = report::BordoSinistro | report::BordoDestro;
    x.stampaColonna(QStringLiteral("Le seguenti specifiche già analizzate per la redazione degl'indici sintetici di "
                                   "affidabilità verranno azzerate"));
    x.nuovaRiga();
    x.ripristinaColonne(1);
    x.colonne()[0].bordi = report::BordoSinistro | report::BordoDestro | report::BordoInferiore;
    x.stampaColonna(QStringLiteral("Di seguito sono riportati i codici precedentemente attribuiti che sono stati modificati "
                                   "nei nuovi modelli"));
    x.nuovaRiga(2);
    // The keys of the row printed last, compared with each new row to decide which headings it
    // needs.
    int numero = 0;
    QString tipo, sezione;
    for (const RigaReport& riga : std::as_const(righe)) {
      if (riga.numero != numero) {
        // Each fee note starts its kind and section headings afresh.
        tipo.clear();
        sezione.clear();
        x.ripristinaColonne(2);
        x.nuovaRiga();
        x.stampaColonna(QStringLiteral("FATTURA NUM. ") + QString::number(riga.numero) + QStringLiteral(" ANNO ") +
                        QString::number(riga.anno));
        x.nuovaRiga();
      }
      if (riga.tipo != tipo) {
        x.ripristinaColonne(2);
        x.stampaColonna(testoTipo(riga.tipo));
        x.nuovaRiga();
      }
      if (riga.sezione != sezione) {
        x.ripristinaColonne(3);
        x.stampaColonna(testoSezione(riga.sezione));
        x.nuovaRiga();
      }
      x.ripristinaColonne(4);
      x.stampaColonna(QString::number(riga.posizione));
      x.stampaColonna(riga.descrizione);
      x.stampaColonna(riga.codice);
      x.nuovaRiga();
      // Looked at after each row, so a row that leaves two lines or fewer sends what follows to a
      // new page.
      if (x.righeRimaste() < 3) x.nuovaPagina();
      numero = riga.numero;
      tipo = riga.tipo;
      sezione = riga.sezione;
    }
  };
  // The callbacks refer to local variables of this function, so they may run only while it does,
  // within this call.
  if (!r.esegui()) {
    if (e) *e = QStringLiteral("Impossibile comporre il report degli indici sintetici di affidabilità.");
    return false;
  }
  *documento = r.documento();
  return true;
}

QString EseguiStampaReportStudiSettore(db::Session& d) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Report indici sintetici di affidabilità"),
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  report::Documento doc;
  // Tested from left to right: nothing is saved unless the drawing succeeded, and nothing is
  // opened unless the file is on disk. The drawing gets no error pointer, so its message is not
  // passed on.
  if (!DisegnaReportStudiSettore(d, &doc) || !report::salvaPdf(doc, file) || !QFile::exists(file)) return {};
  shared::ApriFile(file);
  return file;
}

}  // namespace archive
