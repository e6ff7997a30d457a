/*
 * Prints the to-do list and the list of agenda events, and saves a laid-out document as a PDF that
 * is then opened. The two Esegui functions check that their table is active, have an Impagina
 * function build the document, and pass it to SalvaStampaAgenda with a base name in the temporary
 * folder. Each Impagina function runs a report through callbacks: a heading and foot for each
 * page, and a body that asks for new pages when needed. The to-do list reads its rows from the
 * database, while the event list walks the caller's table and moves its current row.
 */
#include "agenda/stampe/StampeAgenda.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>

namespace agenda {

namespace {
const QColor kGrigio(128, 128, 128);
const char* const kPrefissiPriorita[] = {"- [DA VALUTARE] ", "- [BASSA] ", "- [MEDIA] ", "- [ALTA] ", "- [URGENTE] "};

QString intestazioneStudio() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen() || !m->SessionDATA.tableExists(QStringLiteral("INTESTAZIONE"))) return {};
  return db::scalar(m->SessionDATA, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString();
}

// Heading and foot in grey, two points smaller; the frame 5 mm inside the margins' band.
void intestazione(report::Report& x, const QString& sinistra, const QString& destra) {
  const double punti = x.carattere().punti;
  x.setDimensioneFont(punti - 2);
  x.setColoreTesto(kGrigio);
  x.inizio();
  x.stampaSinistra(sinistra, x.margineSinistro());
  x.stampaDestra(destra, x.larghezzaPagina() - x.margineDestro());
  x.setDimensioneFont(punti);
  x.setColoreTesto(Qt::black);
  // The frame reaches 1 mm past the side margins so that text set at the margins does not touch
  // it.
  x.rettangolo(x.margineSinistro() - 1, x.margineSuperiore() + 5, x.larghezzaPagina() - x.margineDestro() + 1,
               x.altezzaPagina() - x.margineInferiore() - 5);
  x.setYPos(x.margineSuperiore() + 5);
  x.nuovaRiga(2);
}

void piede(report::Report& x, const QString& sinistra) {
  // A page can end in the middle of a text, so size and colour are put back for the lines that
  // follow on the next page.
  const double punti = x.carattere().punti;
  x.setDimensioneFont(punti - 2);
  x.setColoreTesto(kGrigio);
  x.vaiAPiePagina();
  if (!sinistra.isEmpty()) x.stampaSinistra(sinistra, x.margineSinistro());
  x.stampaDestra(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine,
                 x.larghezzaPagina() - x.margineDestro());
  x.setDimensioneFont(punti);
  x.setColoreTesto(Qt::black);
}

// A text justified between two edges, a line at a time, a new page when fewer than
// `minimo` lines are left.
void stampaGiustificato(report::Report& x, const QString& testo, double sinistra, double destra, int minimo) {
  // The wrapping works in millimetres, so the width is converted from the report's unit; the font
  // must already be the one used for printing, or the lines would break in the wrong places.
  const QVector<report::Memo::Riga> righe = report::Memo::spezza(testo, x.carattere(), x.inMm(destra - sinistra));
  for (const report::Memo::Riga& r : righe) {
    if (x.righeRimaste() < minimo) x.nuovaPagina();
    x.stampaGiustificato(r.testo, sinistra, destra, x.yPos(), r.fineParagrafo);
    x.nuovaRiga();
  }
}

}  // namespace

bool SalvaStampaAgenda(const report::Documento& d, const QString& base, QString* file) {
  // base comes without extension; an existing file of that name is overwritten. An empty name ends
  // the print with false and no message.
  const QString nome = shared::NomeDocumentoUscita(base, QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (nome.isEmpty()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  const bool ok = report::salvaPdf(d, nome, &errore);
  // The wait cursor is taken off before the error box, and on both outcomes, since an override
  // stays until it is restored.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la stampa. Verificare lo spazio disponibile e i permessi della "
                                           "cartella temporanea"),
                            errore);
    return false;
  }
  // Set only on success. True means the PDF was saved; the outcome of opening it is not looked at.
  if (file) *file = nome;
  shared::ApriFile(nome);
  return true;
}

report::Documento ImpaginaToDoList(TipoStampaToDo tipo, bool perPriorita, const QVariant& utente, const QString& login) {
  struct Voce {
    bool fatto;
    int priorita;
    QString categoria, descrizione;
  };
  QList<Voce> voci;
  if (shared::DatiMainForm* m = shared::MainForm()) {
    db::Query q(&m->SessionDATA);
    // By priority the done entries come first, then the highest priority; otherwise those to do
    // come first, in rising ORDINE. IDUNICO settles ties.
    q.setSql(QStringLiteral("SELECT DONE, PRIORITA, CATEGORIA, DESCRIZIONE FROM TODOLIST WHERE IDUTENTE = ? ORDER BY ") +
             (perPriorita ? QStringLiteral("DONE DESC, PRIORITA DESC, ORDINE DESC, IDUNICO DESC")
                          : QStringLiteral("DONE, ORDINE, IDUNICO")));
    q.addBind(utente);
    // If the query fails the list stays empty and the print holds only its heading and foot. A
    // null DONE counts as still to do.
    if (q.open())
      for (; !q.eof(); q.next())
        voci.append({!q.value(0).isNull() && q.value(0).toBool(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
  }
  const QString titolo = tipo == TipoStampaToDo::DaFare ? QStringLiteral("TO-DO-LIST di ") + login
                         : tipo == TipoStampaToDo::Fatti ? QStringLiteral("DONE-LIST di ") + login
                                                          : login;
  const QString studio = intestazioneStudio();
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(titolo);
  r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& x) { intestazione(x, titolo, studio); };
  r.PiePagina = [](report::Report& x) {
    piede(x, QStringLiteral("Elenco stampato in data ") + shared::DataEstesa(shared::Oggi()));
  };
  r.Stampa = [&](report::Report& x) {
    const double sinistra = x.margineSinistro(), destra = x.larghezzaPagina() - x.margineDestro();
    for (const Voce& v : std::as_const(voci)) {
      if (tipo != TipoStampaToDo::Entrambi && v.fatto != (tipo == TipoStampaToDo::Fatti)) continue;
      // A value outside the table is clamped, so 7 prints as [URGENTE], and a null, read as 0, as
      // [DA VALUTARE].
      QString testo = perPriorita ? QLatin1String(kPrefissiPriorita[qBound(0, v.priorita, 4)]) : QStringLiteral("- ");
      if (!v.categoria.isEmpty()) testo += QLatin1Char('[') + v.categoria + QStringLiteral("] ");
      testo += v.descrizione;
      stampaGiustificato(x, testo, sinistra, destra, 3);
      x.nuovaRiga();
    }
  };
  r.esegui();
  return r.documento();
}

report::Documento ImpaginaElencoAgenda(db::Table& elenco) {
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Elenco scadenze in agenda"));
  // The six columns: left edge and width (the description takes what is left).
  struct Colonna {
    const char* titolo;
    double larghezza;
    report::Allineamento allineamento;
  };
  // Filled by PrimaDiStampare, when the printable width can be read; the heading and the body both
  // index it, so it has to be ready before the first page.
  QVector<QPair<double, double>> bordi;
  const QVector<Colonna> colonne = {{"UTENTE", 28, report::Allineamento::Sinistra},
                                    {"DESCRIZIONE", 0, report::Allineamento::Sinistra},
                                    {"INIZIO", 33, report::Allineamento::Destra},
                                    {"FINE", 33, report::Allineamento::Destra},
                                    {"LUOGO", 45, report::Allineamento::Sinistra},
                                    {"CATEGORIA", 45, report::Allineamento::Sinistra}};
  r.PrimaDiStampare = [&](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), 9);
    double sinistra = x.margineSinistro();
    for (const Colonna& c : colonne) {
      // 184 is the sum of the five fixed widths, 28 + 33 + 33 + 45 + 45; a printable width of 267
      // mm leaves 83 for the description. Changing a width means changing this number too.
      const double w = c.larghezza > 0 ? c.larghezza : x.larghezzaStampabile() - 184;
      bordi.append({sinistra, w});
      sinistra += w;
    }
  };
  r.NuovaPagina = [&](report::Report& x) {
    intestazione(x, QStringLiteral("Elenco scadenze in agenda"), QString());
    const double alto = x.margineSuperiore() + 5, basso = x.altezzaPagina() - x.margineInferiore() - 5;
    x.linea(x.margineSinistro() - 1, x.margineSuperiore() + 12, x.larghezzaPagina() - x.margineDestro() + 1,
            x.margineSuperiore() + 12);
    for (int i = 1; i < bordi.size(); ++i) x.linea(bordi[i].first, alto, bordi[i].first, basso);
    x.setGrassetto(true);
    for (int i = 0; i < colonne.size(); ++i)
      x.stampaCentro(QLatin1String(colonne[i].titolo), bordi[i].first + bordi[i].second / 2);
    x.setGrassetto(false);
    x.setYPos(x.margineSuperiore() + 12);
    x.nuovaRiga();
  };
  r.PiePagina = [](report::Report& x) { piede(x, QString()); };
  r.Stampa = [&](report::Report& x) {
    const auto testo = [&](const char* campo) {
      const QVariant v = elenco.value(QLatin1String(campo));
      if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
      return elenco.text(QLatin1String(campo));
    };
    // Runs parallel to colonne; the null entry marks the description, printed last.
    const char* const campi[] = {"UTENTE", nullptr, "START", "FINISH", "LOCATION", "CATEGORIA"};
    for (elenco.first(); !elenco.isEmpty() && !elenco.eof(); elenco.next()) {
      if (x.righeRimaste() < 2) x.nuovaPagina();
      for (int i = 0; i < colonne.size(); ++i) {
        if (!campi[i]) continue;
        const double sinistra = bordi[i].first + 1, destra = bordi[i].first + bordi[i].second - 1;
        if (colonne[i].allineamento == report::Allineamento::Destra) x.stampaDestra(testo(campi[i]), destra);
        else x.stampaRitagliato(testo(campi[i]), sinistra, x.cimaRiga(), destra, x.fondoRiga(), report::Allineamento::Sinistra, x.yPos());
      }
      // The description comes after the other columns because it moves the position down, possibly
      // to a new page, and they must stand on the event's first line.
      stampaGiustificato(x, elenco.value(QStringLiteral("MESSAGE")).toString(), bordi[1].first + 1,
                         bordi[1].first + bordi[1].second - 1, 1);
      // An empty description is taken to move nothing, so the row is closed here, or the next
      // event would print over it.
      if (elenco.value(QStringLiteral("MESSAGE")).toString().isEmpty()) x.nuovaRiga();
    }
  };
  r.esegui();
  return r.documento();
}

bool EseguiStampaToDoList(TipoStampaToDo tipo, const QString& indice, QString* file) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableUTENTEAGENDA.isActive()) return false;
  const QString login = m->TableUTENTEAGENDA.value(QStringLiteral("LOGIN")).toString();
  // Indexed by the enum's value, so the texts must keep the order of TipoStampaToDo.
  static const char* const basi[] = {"TODOLIST di ", "DONELIST di ", "DONETODOLIST di "};
  const QString base = shared::TempPath + QLatin1Char('/') +
                       shared::RendiNomeFileValido(QLatin1String(basi[int(tipo)]) + login, QStringLiteral("_"));
  // Only the index name "PrioritaIndex" selects the order by priority; any other gives the plain
  // one.
  return SalvaStampaAgenda(ImpaginaToDoList(tipo, indice == QLatin1String("PrioritaIndex"), m->TableUTENTEAGENDA.value(QStringLiteral("CODICE")), login),
               base, file);
}

bool EseguiStampaAgendaElenco(db::Table& elenco, QString* file) {
  if (!elenco.isActive()) return false;
  // The layout leaves the table at its end, so the current row is noted first and restored before
  // saving; a negative number means there is none to go back to.
  const int riga = elenco.recNo();
  const report::Documento d = ImpaginaElencoAgenda(elenco);
  if (riga >= 0) elenco.moveTo(riga);
  return SalvaStampaAgenda(d, shared::TempPath + QStringLiteral("/Agenda elenco"), file);
}

}  // namespace agenda
