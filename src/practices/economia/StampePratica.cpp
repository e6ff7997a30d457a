/*
 * Connects the practice form's print, iter, valuation and accounting commands to the code that
 * runs them. registraStampePratica binds the action codes to handlers that receive the form, check
 * page, rights or current row where they need to, then work through the form's tables, its
 * database session or service entries that another area may have left empty. The print command
 * branches on the current page; for an iter document, DestinoModelloIter decides between
 * composing, running another command and opening a file. Handlers that write through the session
 * reload the affected table afterwards, because its loaded rows don't follow such a statement by
 * themselves.
 */
#include "practices/economia/StampePratica.h"

#include "platform/db/Query.h"
#include "practices/economia/EsportaSuccessione.h"
#include "practices/economia/ModelliLocazione.h"
#include "practices/economia/Organigramma.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/DocumentiPratica.h"
#include "practices/form/PraticaForm.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>

namespace practices {

using A = AzionePratica;

// The tests run from the most specific to the most general, on the trimmed, upper-cased name:
// empty gives Nessuno, the template suffix gives Componi, then come the fixed names and the ruled
// forms, and whatever is left is a file to open. So " Modello F23.pdf " becomes "MODELLO F23.PDF"
// and yields Azione with STAMPAMODF23, while "lettera.docx" yields Apri. Keys added to the table
// must be in upper case or they will not match.
DestinoModello DestinoModelloIter(const QString& modello) {
  const QString m = modello.trimmed().toUpper();
  if (m.isEmpty()) return {};
  if (m.endsWith(QLatin1String(".ROVIV"))) return {DestinoModello::Componi};
  static const QHash<QString, A> speciali = {
      {QStringLiteral("MODELLO F23.PDF"), A::STAMPAMODF23},
      {QStringLiteral("MODELLO 69.PDF"), A::STAMPAMOD69},
      {QStringLiteral("MODELLO CDC.PDF"), A::STAMPAMODCDC},
      {QStringLiteral("COMUNICAZIONE DI CESSIONE DEL FABBRICATO.PDF"), A::STAMPAMODCESSFABB},
      {QStringLiteral("DENUNCIA DI CONTRATTO VERBALE DI LOCAZIONE.PDF"), A::STAMPAMODDVL},
      {QStringLiteral("ESPORTAZIONE KO.P.R. II"), A::ESPORTAZIONEKOPR},
      {QStringLiteral("ESPORTAZIONE DO.C.FA."), A::ESPORTADOCFA},
  };
  if (speciali.contains(m)) return {DestinoModello::Azione, speciali.value(m)};
  // Action code 0 stands for no match, the same value DestinoModello holds by default, so a real
  // action must not be numbered 0.
  if (const A a = AzioneModelloFincato(m); int(a) != 0) return {DestinoModello::Azione, a};
  return {DestinoModello::Apri};
}

// The name is tried as it stands before the archive folder is considered, and web addresses pass
// through without a check that they can be reached. An empty result tells apriModello to report
// the model as not found.
QString PercorsoModelloIter(const QString& modello, const QString& cartellaArchivio) {
  const QString m = modello.trimmed();
  if (QFileInfo::exists(m) || m.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      m.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) || m.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    return m;
  // Stored names may use Windows separators: "Modelli\a.pdf" is looked up as the archive folder
  // followed by "/Modelli/a.pdf".
  const QString nell = cartellaArchivio + QLatin1Char('/') + QString(m).replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QFileInfo::exists(nell) ? nell : QString();
}

namespace {

db::Session& sessione(TPraticaForm& f) { return *f.TablePRATICHE.session(); }
// Gives 0 when there is no main form or its user table is not open, so callers need no test of
// their own.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}
shared::ServiziPratiche& servizi() { return shared::ServiziAree::pratiche(); }
// A missing tab control counts as page 0. eliminaCorrelazioneParcella asks for page 1, so it does
// nothing in that case.
int paginaAnalisi(TPraticaForm& f) {
  auto* t = f.findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"));
  return t ? t->currentIndex() : 0;
}
// Runs a form routine by its registered name, with no arguments. An unknown name is skipped
// silently, so a misspelling here shows up only as a refresh that doesn't happen.
void routine(TPraticaForm& f, const char* nome) {
  if (const RoutinePratica r = CablaggioPratica::routine(QLatin1String(nome))) r(f, {});
}

void apriModello(TPraticaForm& f, const QString& modello) {
  const QString percorso = PercorsoModelloIter(modello, shared::CartellaArchivio());
  if (percorso.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile trovare il modello \"") + modello + QLatin1Char('"'));
    return;
  }
  shared::ApriFile(percorso);
}

// On the iter page the right to modify is required even to print, since pending edits may be
// posted on the way. The other pages have no such test, and a page without a case prints nothing.
void stampa(TPraticaForm& f) {
  switch (f.paginaCorrente()) {
    case PaginaPratica::Iter: {
      if (!f.diritti().modifica) return;
      // Only nodes at depth 2 are handled as single documents; at another depth the command prints
      // the iter as a whole.
      if (f.profonditaIterCorrente() != 2) {
        if (servizi().stampaIter) servizi().stampaIter(&f);
        return;
      }
      db::Table& t = f.TableITER;
      // The node is read before the post and located again after it, so the model name comes from
      // that node's row whichever row the post leaves current.
      const qint64 nodo = f.nodoIterCorrente();
      if (t.state() != db::DataSetState::Browse) t.post();  // what was just typed into the row counts
      // A row that is gone, or whose TIPODSP is not "1", ends the command without a message.
      if (!t.moveToKey(nodo) || t.value(QStringLiteral("TIPODSP")).toString() != QLatin1String("1")) return;
      const QString modello = t.value(QStringLiteral("MODELLODSP")).toString();
      const DestinoModello d = DestinoModelloIter(modello);
      switch (d.tipo) {
        case DestinoModello::Componi: f.repaint(); ComponiDocumentoDaModello(f, modello); return;
        // The action goes back through the form's dispatcher rather than straight to a handler, so
        // a model name and a menu command share one path.
        case DestinoModello::Azione: f.Trafficator(int(d.azione), 0); return;
        case DestinoModello::Apri: apriModello(f, modello); return;
        default: return;
      }
    }
    case PaginaPratica::Perizia:
      if (servizi().stampaPerizia) servizi().stampaPerizia(&f, 0);
      return;
    case PaginaPratica::Contatti:
      if (servizi().stampaRegistroPratica) servizi().stampaRegistroPratica(f.nIDPratica());
      return;
    case PaginaPratica::Immobili:
      if (servizi().stampaBrogliaccioImmobili) servizi().stampaBrogliaccioImmobili(&f);
      return;
    case PaginaPratica::AnalisiEconomica: f.Trafficator(int(A::STAMPARIEPILOGOECONOMICOPRATICA), 0); return;
    default: return;
  }
}

// The order matters: the table is reloaded first, then the node is selected in the reloaded data,
// and the node-change routine runs last so that it works on the final selection.
void aggiornaIter(TPraticaForm& f, qint64 nodo) {
  f.aggiornaTabella(f.TableITER, nodo);
  f.selezionaNodoIter(nodo);
  routine(f, "CambiaNodoIter");
}

// Nothing is written until the date has been settled. Without a date dialog in the service area
// today's date is taken unasked; with one, cancelling leaves the iter as it was.
void segnaFatto(TPraticaForm& f) {
  const qint64 nodo = f.nodoIterCorrente();
  if (!f.diritti().modifica || !nodo || f.paginaCorrente() != PaginaPratica::Iter) return;
  QDate data = shared::Oggi();
  if (const auto& chiedi = shared::ServiziAree::parcelle().giveMeDate; chiedi && !chiedi(QStringLiteral(" Data esecuzione incombenza:"), data))
    return;
  f.repaint();
  // A row still being edited is saved before SegnaIterFatto writes through the session, otherwise
  // the later reload would meet unsaved changes.
  if (f.TableITER.state() != db::DataSetState::Browse) f.TableITER.post();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  const bool ok = SegnaIterFatto(sessione(f), f.nIDPratica(), nodo, data, utenteCorrente(), &errore);
  QApplication::restoreOverrideCursor();
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile segnare l'iter come fatto"), errore);
  // The refresh also follows a failure, so the form shows what the database really holds.
  aggiornaIter(f, nodo);
}

// moveToKey comes last in the test and does more than check: it makes the node's row current, and
// the reads of PADRE, FATTOIL and FATTODA below depend on that.
void segnaDaFare(TPraticaForm& f) {
  const qint64 nodo = f.nodoIterCorrente();
  if (!f.diritti().modifica || !nodo || f.paginaCorrente() != PaginaPratica::Iter || !f.TableITER.moveToKey(nodo)) return;
  db::Table& t = f.TableITER;
  // A top-level node has the negated practice number as its parent: in practice 120 its PADRE is
  // -120. Clearing one affects the linked tasks too, so confirmation is always asked; for other
  // nodes it is asked only if a date or an executor would be lost.
  if (t.value(QStringLiteral("PADRE")).toLongLong() == -f.nIDPratica()) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Si desidera realmente azzerare i campi \"Data di esecuzione\" e \"Eseguito da\" di "
                                                 "tutte le incombenze collegate all'adempimento?")))
      return;
  } else if ((t.value(QStringLiteral("FATTOIL")).toDate().isValid() || t.value(QStringLiteral("FATTODA")).toLongLong() != 0) &&
             !shared::ChiediConfermaOK(
                 QStringLiteral("Si desidera realmente azzerare i campi \"Data di esecuzione\" e \"Eseguito da\"?"))) {
    return;
  }
  if (t.state() != db::DataSetState::Browse) t.post();
  QString errore;
  if (!SegnaIterDaFare(sessione(f), f.nIDPratica(), nodo, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile segnare l'iter come da fare"), errore);
  aggiornaIter(f, nodo);
}

// Removes the practice's property rows altogether, besides setting the zone band to 0. Both the
// right to modify and the confirmation are needed before anything is touched.
void azzeraPerizia(TPraticaForm& f) {
  if (!f.diritti().modifica ||
      !shared::ChiediConferma(QStringLiteral("La funzione azzererà tutti i valori inseriti per la stima corrente. Si desidera continuare?")))
    return;
  db::Table& p = f.TablePRATICHE;
  // edit() is called only from the browse state; a row already being edited is used as it is, and
  // its other pending changes are saved by the same post.
  if (p.state() != db::DataSetState::Browse || p.edit()) {
    p.setValue(QStringLiteral("FASCIAZONASTIMA"), 0);
    p.post();
  }
  QString errore;
  if (!sessione(f).execute(QStringLiteral("DELETE FROM IMMOBILI WHERE IDPRATICA = ?"), {f.nIDPratica()}, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile azzerare la stima"), errore);
  // The delete went through the session, past the open table, which would go on showing the
  // removed rows without this reload.
  f.aggiornaTabella(f.TableIMMOBILI);
}

// The service entry, when filled, has the last word. Otherwise the main window's toolbar button
// decides, and a missing form, window or button means false.
bool partitaDoppia() {
  if (const auto& p = shared::ServiziAree::stampe().partitaDoppia) return p();
  shared::DatiMainForm* m = shared::MainForm();
  QAction* a = m && m->finestra ? m->finestra->findChild<QAction*>(QStringLiteral("btnSelezioneContabilitaOrdinaria")) : nullptr;
  return a && a->isChecked();
}

// Posts the current expense to the accounts, then marks it as passed. The same handler serves two
// pages, so the page chooses the table: the node's expenses on the iter, the general ones in the
// economic analysis.
void passaSpesaEsente(TPraticaForm& f) {
  const auto& registra = shared::ServiziAree::pagineContabili().movimentoGuidatoConDati;
  if (!f.diritti().modifica || !f.diritti().contabilita || !registra) return;
  const bool iter = f.paginaCorrente() == PaginaPratica::Iter;
  if (!iter && f.paginaCorrente() != PaginaPratica::AnalisiEconomica) return;
  db::Table& t = iter ? f.TableITERSP : f.TableITERSPGENERALI;
  if (!t.isActive() || t.isEmpty()) return;
  // The key is taken now because the marking and the return to the row, after the posting, both
  // rely on it.
  const qint64 spesa = t.value(QStringLiteral("IDUNICO")).toLongLong();
  if (t.value(QStringLiteral("PASSATOCONTABILITA")).toBool() &&
      !shared::ChiediConferma(QStringLiteral("La spesa è già stata passata in contabilità. Confermare ugualmente l'operazione?")))
    return;
  const qint64 movimento = registra(partitaDoppia() ? 6 : 7,
                                    QStringLiteral("(pratica ") + f.TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() +
                                        QLatin1Char(')'),
                                    0, t.value(QStringLiteral("FATTOIL")).toDate(), t.value(QStringLiteral("TOTALE")).toDouble());
  // Without a positive movement number the expense stays unmarked and can be passed again later.
  if (movimento <= 0) return;
  QString errore;
  if (!sessione(f).execute(QStringLiteral("UPDATE ITER SET PASSATOCONTABILITA = ? WHERE IDUNICO = ?"), {true, spesa}, &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile segnare la spesa come passata in contabilità"), errore);
  if (iter) {
    f.aggiornaTabella(f.TableITERSP, spesa);
  } else {
    f.aggiornaElencoSpese();
    // aggiornaElencoSpese takes no key to return to, so the row is searched one by one; the comma
    // expression moves first and then compares.
    for (int r = 0; r < f.TableITERSPGENERALI.recordCount(); ++r)
      if (f.TableITERSPGENERALI.moveTo(r), f.TableITERSPGENERALI.value(QStringLiteral("IDUNICO")).toLongLong() == spesa) break;
  }
}

void ordinaSpese(TPraticaForm& f) {
  db::Table& t = f.TableITERSP;
  if (!t.isActive() || t.isEmpty()) return;
  // Renumbering concerns the expenses sharing the current row's PADRE, so the row may change
  // place; its key lets the reload return to it.
  const qint64 corrente = t.currentKey();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  const bool ok = OrdinaSpesePerData(sessione(f), t.value(QStringLiteral("PADRE")).toLongLong(), &errore);
  QApplication::restoreOverrideCursor();
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile ordinare le spese"), errore);
  f.aggiornaTabella(t, corrente);
}

// edit() stands at the end of the condition so that the table enters the edit state only after the
// other tests have passed: right page and tab, a current row, not yet printed, not read-only.
void eliminaCorrelazioneParcella(TPraticaForm& f) {
  db::Table& t = f.TableFATTURE;
  if (f.paginaCorrente() != PaginaPratica::AnalisiEconomica || paginaAnalisi(f) != 1 || !t.isActive() || t.isEmpty() ||
      t.value(QStringLiteral("STAMPATA")).toBool() || t.isReadOnly() || !t.edit())
    return;
  // A PRATICA of 0 detaches the fee note without deleting it. The economic summary is recalculated
  // after the reload, as the note no longer belongs to this practice.
  t.setValue(QStringLiteral("PRATICA"), 0);
  t.post();
  f.aggiornaTabella(t);
  routine(f, "AggiornaRiepilogoEconomico");
}

// The layout number must be the same in both calls, since the grid reloads what the dialog has
// just stored under it. When the dialog returns false the grid is left alone.
void personalizzaLayout(TPraticaForm& f) {
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPARCELLE"));
  if (g && shared::EseguiPersonalizzazioneLayout(g->horizontalHeader(), 8)) shared::CaricaLayoutGriglia(g, 8);
}

// The print service receives the name of a memory table rather than the form's rows.
void stampaSpesePrestazioni(TPraticaForm& f) {
  const auto& stampa = shared::ServiziAree::registroPratiche().stampaSpesePratiche;
  if (!stampa) return;
  const QString memoria = QStringLiteral("TMPSTAMPASP_1");
  db::Session& s = sessione(f);
  // The name is fixed, so a table left from an earlier run is dropped before it is filled again.
  s.dropMemoryTable(memoria);
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT * FROM PRATICHE WHERE IDUNICO = ?"));
  q.addBind(f.nIDPratica());
  if (q.selectInto(memoria)) stampa(memoria, QString());
  // The table disappears here, so the print service must have finished reading it when it returns.
  s.dropMemoryTable(memoria);
}

}  // namespace

// Handlers given a con(...) predicate mostly call their service entry without testing it, so the
// predicate is their protection and must name the same entry. It holds a reference, not a copy: an
// entry filled after registration still counts, and the entry must outlive the registration.
void registraStampePratica() {
  using C = CablaggioPratica;
  // An action whose service entry no area fills is hidden with its area.
  auto con = [](const auto& entrata) { return [&entrata] { return bool(entrata); }; };
  C::registraAzione(A::STAMPA, stampa);
  // The init-capture copies the cover type into each handler, since C++17 lambdas cannot capture a
  // structured binding directly.
  for (const auto& [azione, tipo] : {std::pair{A::STAMPACOPERTINAA4DORSINO, 1}, std::pair{A::STAMPACOPERTINAA4, 2},
                                     std::pair{A::STAMPACOPERTINASEMPLIFICATO, 3}, std::pair{A::STAMPACOPERTINAINTERNA, 4}})
    C::registraAzione(
        azione, [t = tipo](TPraticaForm& f) { servizi().stampaCopertine(f.nIDPratica(), t); }, {}, con(servizi().stampaCopertine));
  C::registraAzione(
      A::STAMPACOPERTINE, [](TPraticaForm& f) { shared::ServiziAree::stampe().stampaCopertina(f.nIDPratica(), false, QString()); }, {}, con(shared::ServiziAree::stampe().stampaCopertina));
  C::registraAzione(A::STAMPAITER, [](TPraticaForm& f) { servizi().stampaIter(&f); }, {}, con(servizi().stampaIter));
  C::registraAzione(
      A::STAMPABROGLIACCIO, [](TPraticaForm& f) { servizi().stampaBrogliaccioImmobili(&f); }, {}, con(servizi().stampaBrogliaccioImmobili));
  C::registraAzione(
      A::STAMPAQUOTAZIONIOMI, [](TPraticaForm& f) { servizi().stampaQuotazioneOMI(&f); }, {}, con(servizi().stampaQuotazioneOMI));
  C::registraAzione(
      A::ESPORTADOCFA, [](TPraticaForm& f) { servizi().esportazioneDocfa(&f, QString()); }, {}, con(servizi().esportazioneDocfa));
  C::registraAzione(
      A::ESPORTADOCTE, [](TPraticaForm& f) { servizi().esportazioneDocte(&f, QString()); }, {}, con(servizi().esportazioneDocte));
  // These building forms share one handler and differ by the action's own name, which is passed to
  // the service to choose the form. A new one needs a code in this list and a name that the
  // service recognises.
  for (A a : {A::STAMPA_SCIA, A::STAMPA_PDC, A::STAMPA_ASSEVERAZIONE_PDC, A::STAMPA_CIL, A::STAMPA_CILA,
              A::STAMPA_ASSEVERAZIONE_SCIA, A::STAMPA_SCIANOPDC, A::STAMPA_ASSEVERAZIONE_SCIANOPDC, A::STAMPA_FL, A::STAMPA_AGI,
              A::STAMPA_ASSEVERAZIONE_AGI, A::STAMPA_ASSEVERAZIONE_CILA})
    C::registraAzione(
        a, [a](TPraticaForm& f) { servizi().stampaModelloEdilizio(&f, NomeAzionePratica(int(a))); }, {}, con(servizi().stampaModelloEdilizio));
  C::registraAzione(A::STAMPASPESEPRESTAZIONI, stampaSpesePrestazioni, {}, con(shared::ServiziAree::registroPratiche().stampaSpesePratiche));
  C::registraAzione(A::STAMPAORGANIGRAMMA, [](TPraticaForm& f) {
    // The organigram printout gets just the practice number, not the form's row, so unsaved typing
    // has to be posted first to be included.
    if (f.TablePRATICHE.state() != db::DataSetState::Browse) f.TablePRATICHE.post();
    EseguiStampaOrganigramma(f.nIDPratica());
  });
  C::registraAzione(A::ITERSTATOFATTO, segnaFatto);
  C::registraAzione(A::ITERSTATODAFARE, segnaDaFare);
  C::registraAzione(A::AZZERA, azzeraPerizia);
  C::registraAzione(A::PASSASPESAESENTE, passaSpesaEsente, {}, con(shared::ServiziAree::pagineContabili().movimentoGuidatoConDati));
  C::registraAzione(A::ORDINASPESE, ordinaSpese);
  C::registraAzione(A::ELIMINACORRELAZIONEPARCELLA, eliminaCorrelazioneParcella);
  C::registraAzione(A::PERSONALIZZALAYOUT, personalizzaLayout);
  registraEsportazioneSuccessione();
  registraModelliLocazione();
}

}  // namespace practices
