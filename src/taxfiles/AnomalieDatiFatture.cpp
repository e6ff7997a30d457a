/*
 * Checks the choices and data behind an invoice-data communication and prints the anomalies found
 * as a PDF. The checks show nothing themselves: they hand back texts, where an empty one means no
 * objection, and the caller decides what to do with them. For the report, StampaAnomalie calls
 * ScriviReportAnomalie, which sets the page callbacks, lets the print engine run them and saves
 * the file. The body callback walks the error table once, row by row, and starts a new heading
 * whenever a grouping value changes.
 */
#include "taxfiles/AnomalieDatiFatture.h"

#include "platform/db/Table.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/CorniceStampa.h"
#include "taxfiles/DatiFatture.h"
#include "taxfiles/DocumentiComunicazioni.h"

#include <QDir>
#include <QFileInfo>

namespace taxfiles {

namespace {

// Reads the table's current row and trims, so a field holding just blanks counts as empty in the
// checks below.
QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString().trimmed(); }
bool vero(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toBool(); }

// The report's page: left edge, printable width and body size.
struct PaginaAnomalie {
  double sx, larghezza, punti;
};

// The four column sets: centred, left, indented by 10 and by 20 mm.
void colonneAnomalie(report::Report& p, const PaginaAnomalie& g, int set) {
  // Clears the previous set first, since this runs for each printed line and the columns would
  // otherwise pile up.
  p.cancellaColonne();
  if (set == 1) p.aggiungiColonna(g.sx, report::Allineamento::Centro, g.larghezza);
  else if (set == 2) p.aggiungiColonna(g.sx, report::Allineamento::Sinistra, g.larghezza);
  else {
    // The indent is a real column of its own, left empty, and the text column is narrowed by the
    // same width so that its right edge stays at the printable limit.
    const double rientro = p.daMm(set == 3 ? 10 : 20);
    p.aggiungiColonna(g.sx, report::Allineamento::Sinistra, rientro);
    p.aggiungiColonna(g.sx + rientro, report::Allineamento::Sinistra, g.larghezza - rientro);
  }
  p.primaColonna();
}

// `piu` enlarges the font for this line alone; size and weight are put back at the end, so a
// heading does not affect the lines after it. It does not advance to the next line: callers do
// that.
void scriviAnomalia(report::Report& p, const PaginaAnomalie& g, int set, const QString& riga, double piu = 0,
                    bool grassetto = false) {
  colonneAnomalie(p, g, set);
  p.setDimensioneFont(g.punti + piu);
  p.setGrassetto(grassetto);
  // Sets 3 and 4 begin with the indent column, which must be passed over or the text would land in
  // it.
  if (set >= 3) p.colonnaVuota();
  p.stampaColonna(riga);
  p.setDimensioneFont(g.punti);
  p.setGrassetto(false);
}

void aCapoAnomalie(report::Report& p) {
  // With more than 4 lines left a blank line separates the groups; otherwise the next group starts
  // on a new page, so that its heading is not stranded at the bottom.
  if (p.righeRimaste() > 4) p.nuovaRiga();
  else p.nuovaPagina();
}

// The anomalies by class, counterpart, document and summary row, each numbered within its parent.
void righeAnomalie(report::Report& p, db::Table& e, const PaginaAnomalie& g) {
  auto scrivi = [&](report::Report& r, int set, const QString& riga, double piu = 0, bool grassetto = false) {
    scriviAnomalia(r, g, set, riga, piu, grassetto);
  };
  auto aCapo = [](report::Report& r) { aCapoAnomalie(r); };
  int classe = -1, numSoggetto = 0, numDocumento = 0, numDettaglio = 0;
  qint64 soggetto = -1, documento = -1;
  int dettaglio = -1;
  for (bool riga = e.first(); riga && !e.eof(); riga = e.next()) {
    const int c = e.value(QStringLiteral("DOCUMENTO")).toInt();
    if (c != classe) {
      classe = c;
      // Forces a counterpart heading after each class heading, even if the same counterpart closed
      // the previous class, and also suppresses the separator that would otherwise follow the
      // class heading directly.
      soggetto = -1;
      scrivi(p, 1, c == kEmesse ? QStringLiteral("Dati fatture emesse - DTE") : QStringLiteral("Dati fatture ricevute - DTR"),
             4);
      p.nuovaRiga(3);
    }
    const qint64 s = e.value(QStringLiteral("IDSOGGETTO")).toLongLong();
    if (s != soggetto) {
      if (soggetto != -1) aCapo(p);
      soggetto = s;
      scrivi(p, 2, testo(e, "SOGGETTO-COGNOME"), 2, true);
      p.nuovaRiga();
      numSoggetto = 1;
      // Forgets the last document, so the new counterpart's first document gets its own heading.
      documento = -1;
    } else {
      ++numSoggetto;
    }
    const qint64 d = e.value(QStringLiteral("IDFATTURA")).toLongLong();
    // An id of 0 marks a row tied to no document: it opens no document heading and leaves the
    // document count alone.
    if (d != 0 && d != documento) {
      aCapo(p);
      documento = d;
      scrivi(p, 3, testo(e, "FATTURA-INTESTAZIONE"), 2);
      p.nuovaRiga();
      numDocumento = 1;
      // Detail positions can repeat from one document to the next, so the reset gives each
      // document its own "Dettaglio n." headings.
      dettaglio = -1;
    } else if (d != 0) {
      ++numDocumento;
    }
    // The level chooses the counter and the indent: 1 for the counterpart, 2 for the document,
    // anything else for a summary row. Two level 2 rows of one document print as "1 - ..." and "2
    // - ...".
    const int livello = e.value(QStringLiteral("TIPO")).toInt();
    const QString messaggio = testo(e, "ERRORE");
    if (livello == 1) {
      scrivi(p, 2, QString::number(numSoggetto) + QStringLiteral(" - ") + messaggio);
    } else if (livello == 2) {
      scrivi(p, 3, QString::number(numDocumento) + QStringLiteral(" - ") + messaggio);
    } else {
      const int posizione = e.value(QStringLiteral("PROG-DETTAGLIO")).toInt();
      if (posizione != dettaglio) {
        aCapo(p);
        dettaglio = posizione;
        scrivi(p, 4, QStringLiteral("Dettaglio n. ") + QString::number(posizione), 2);
        p.nuovaRiga();
        numDettaglio = 1;
      } else {
        ++numDettaglio;
      }
      scrivi(p, 4, QString::number(numDettaglio) + QStringLiteral(" - ") + messaggio);
    }
    p.nuovaRiga();
    shared::NuovaPaginaSeServe(p, 3);
  }
}

}  // namespace

// Stops at the first problem and returns its text, so the order of the tests decides which message
// the user sees.
QString ControllaSceltaContribuente(const db::Table& a) {
  const bool ann = vero(a, "ANN");
  if (!vero(a, "DTE") && !vero(a, "DTR") && !ann)
    return QStringLiteral("Selezionare almeno una opzione tra \"Dati fatture emesse\", \"Dati fatture ricevute\" e "
                          "\"Annullamento\"");
  // A cancellation needs none of the taxpayer's details, so it passes here even when the other two
  // options are ticked as well.
  if (ann) return {};
  const QString natura = testo(a, "CONTRIBUENTE-NATURA"), cognome = testo(a, "CONTRIBUENTE-COGNOME");
  if (testo(a, "CONTRIBUENTE-PIVA").isEmpty()) return QStringLiteral("Inserire la partita I.V.A. del cedente\\prestatore");
  if (natura.isEmpty() && cognome.isEmpty()) return QStringLiteral("Inserire il nominativo del cedente\\prestatore");
  if (natura == QLatin1String("PERSONA GIURIDICA") && cognome.isEmpty())
    return QStringLiteral("Inserire la denominazione del cedente\\prestatore");
  // For a natural person either the surname or the first name is enough; the message appears when
  // both are empty.
  if (natura == QLatin1String("PERSONA FISICA") && cognome.isEmpty() && testo(a, "CONTRIBUENTE-NOME").isEmpty())
    return QStringLiteral("Inserire il nome e cognome del cedente\\prestatore");
  return {};
}

QString ControllaAnnullamento(const db::Table& a) {
  if (!vero(a, "ANN") || testo(a, "ANNULLAMENTO-IDENTIFICATIVO").isEmpty())
    return QStringLiteral("Nessun identificativo file inserito");
  return {};
}

// The return value says whether to go on, and `messaggi` may hold a warning even when it is true.
// Texts are appended, so whatever the list already contains is kept.
bool ControllaCaricamento(bool dte, bool dtr, bool primaNota, bool alberoVuoto, const ConteggioDatiFatture& n,
                          QStringList* messaggi) {
  if (alberoVuoto) {
    messaggi->append(QStringLiteral("Nessuna fattura emessa e ricevuta presente nell'archivio per il periodo selezionato"));
    return false;
  }
  // A warning that does not stop the loading by itself: the tests below still decide the result.
  if (primaNota && dtr)
    messaggi->append(QStringLiteral(
        "Attenzione. Il tipo di contabilità selezionato è \"Prima nota\", quindi non essendo presenti i dettagli delle "
        "fatture ricevute i dati di riepilogo per singola aliquota sono stati ricavati dai dati generali della fattura. "
        "Si consiglia di verificare la corrispondenza con i documenti ricevuti dai fornitori prima di procedere "
        "all'invio dei file all'Agenzia delle Entrate"));
  if (!dte && dtr && n.ricevute <= 0) {
    messaggi->append(QStringLiteral("Nessuna fattura ricevuta presente nell'archivio per il periodo selezionato"));
    return false;
  }
  if (dte && n.emesse <= 0) {
    messaggi->append(
        QStringLiteral("Attenzione. Nessuna fattura emessa presente nell'archivio per il periodo selezionato"));
    // Missing issued invoices stop the loading unless received ones were asked for and exist: with
    // both options ticked, 0 issued and 5 received, the warning is added and the result is true.
    return dtr && n.ricevute > 0;
  }
  return true;
}

// Unlike the taxpayer check it does not stop at the first problem: each notice is set
// independently, and those left empty have nothing to report. For issued invoices a tax code can
// stand in for the VAT number; for received ones the VAT number is required.
AvvisiControparte AvvisiDatiFatture(const db::Table& r) {
  AvvisiControparte a;
  const int classe = r.value(QStringLiteral("DOCUMENTO")).toInt();
  const QString piva = testo(r, "SOGGETTO-PIVA"), natura = testo(r, "SOGGETTO-NATURA"),
                cognome = testo(r, "SOGGETTO-COGNOME");
  if (piva.isEmpty() && testo(r, "SOGGETTO-CODFIS").isEmpty() && classe == kEmesse)
    a.partitaIva = QStringLiteral("ATTENZIONE! E' necessario almeno un dato tra il \"codice fiscale\" e la \"partita IVA\"  ");
  if (piva.isEmpty() && classe == kRicevute)
    a.partitaIvaRicevute = QStringLiteral("ATTENZIONE! E' necessario inserire la \"partita IVA\"  ");
  if ((cognome.isEmpty() && natura == QLatin1String("PERSONA GIURIDICA")) ||
      (cognome.isEmpty() && testo(r, "SOGGETTO-NOME").isEmpty() && natura == QLatin1String("PERSONA FISICA")))
    a.nominativo = QStringLiteral("ATTENZIONE! Nominativo assente");
  if (testo(r, "SOGGETTO-IDIRES").isEmpty() && testo(r, "SOGGETTO-LDIRES").isEmpty())
    a.sede = QStringLiteral("ATTENZIONE! E' necessario almeno un dato tra \"indirizzo\",  \"comune\" e \"nazione\"  ");
  return a;
}

// Returns the path of the saved PDF, or an empty string on failure. The callbacks capture locals
// by reference, so `rep` must be composed before this function returns.
QString ScriviReportAnomalie(DatiFatture& tabelle, const QString& tipo, QString* errore) {
  CursoreOccupato cursore;
  const QString studio = shared::IntestazioneStudio(tabelle.sessione());
  db::Table& e = tabelle.errori();
  report::Report rep;
  rep.setTitolo(QStringLiteral("Report anomalie su invio dati fatture"));
  const PaginaAnomalie g{rep.margineSinistro(), rep.larghezzaStampabile(), 9};
  const double punti = g.punti;
  rep.NuovaPagina = [&](report::Report& p) {
    p.inizio();
    p.setFont(QStringLiteral("Arial"), punti);
    shared::TitoloPaginaStampa(p, QStringLiteral("Report anomalie su invio dati fatture"), studio, punti - 2, punti);
    // The body starts 19 mm below the top margin, under the title, and ends 6 mm above the bottom
    // margin, clear of the footer.
    p.setYPos(p.margineSuperiore() + p.daMm(19));
    p.setFondoSezione(p.altezzaPagina() - p.margineInferiore() - p.daMm(6));
  };
  rep.PiePagina = [&](report::Report& p) {
    shared::PiePaginaStampa(p, QStringLiteral("Stampato in data ") + shared::DataEstesa(shared::Oggi()), punti - 2, punti);
  };
  rep.Stampa = [&](report::Report& p) { righeAnomalie(p, e, g); };
  report::Documento documento;
  if (!shared::ComponiStampa(rep, &documento, errore)) return {};
  const QString file = QDir(shared::TempPath).filePath(QStringLiteral("Stampa report ") + tipo + QStringLiteral(".PDF"));
  // The name depends on `tipo` alone, so each run reuses it. Removing the earlier report first
  // keeps the existence check below from being satisfied by an old file.
  QFile::remove(file);
  if (!report::salvaPdf(documento, file, errore) || !QFileInfo::exists(file)) return {};
  return file;
}

// Shows the failure to the user itself, so a caller that gets an empty path need not report it
// again.
QString StampaAnomalie(DatiFatture& tabelle, const QString& tipo) {
  QString errore;
  const QString file = ScriviReportAnomalie(tabelle, tipo, &errore);
  if (file.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare il report delle anomalie"), errore);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

}  // namespace taxfiles
