/*
 * Runs the row commands of the practice form: append, insert, duplicate, delete, move, copy and
 * open. registraComandiRighe hands the handlers to CablaggioPratica; a handler then looks at the
 * page in view and, where a page has more than one list, at its inner tab or the focused view.
 * Plain pages go through bersaglio and the shared add and copy helpers, while iter, documents,
 * contacts and analysis have paths of their own. The state is in the form: its table cursors, tree
 * focus and user rights. A write is followed by a reload and a move back to a key, because row
 * positions do not survive a reload. Editors and choosers of other areas are function slots that
 * may be empty, so they are tested before use.
 */
#include "practices/form/ComandiRighe.h"

#include "platform/db/Query.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/DocumentiPratica.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/PraticaForm.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Alberi.h"
#include "shared/dati/Date.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>

namespace practices {

namespace {

using A = AzionePratica;
using P = PaginaPratica;

// Gives 0 when there is no main form or the user table is closed. The value is stored in FATTODA
// on new bookings and compared with it later to tell the user's own bookings from those of others.
qint64 utenteCorrente() {
  const shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// Precondition: TablePRATICHE already has its session, since the pointer is dereferenced at once.
db::Session& sessione(TPraticaForm& f) { return *f.TablePRATICHE.session(); }

// The inner page of the property page in view: 0 cadastral data, 1 earlier permits.
int paginaImmobili(TPraticaForm& f) {
  // A form without this tab widget counts as showing page 0, so the callers need no test of their
  // own.
  auto* t = f.findChild<QTabWidget*>(QStringLiteral("PageControlIMMOBILI"));
  return t ? t->currentIndex() : 0;
}
// The iter and building pages hold two lists each, and the page alone does not say which one a
// command is meant for; the object name of the active view settles it. With no active view the
// answer is false, which leads to the tree or to the building practice itself.
bool focoSu(TPraticaForm& f, const char* nome) {
  return f.vistaAttiva() && f.vistaAttiva()->objectName() == QLatin1String(nome);
}

// The table and grid the plain row commands of a page act on; none for the iter,
// documents, contacts and analysis pages, which have their own rules.
struct Bersaglio {
  // Both pointers stay null on pages without a plain target; duplica and sposta test tabella to
  // choose between the plain path and the special ones.
  db::Table* tabella = nullptr;
  shared::VistaGriglia* griglia = nullptr;
};
Bersaglio bersaglio(TPraticaForm& f) {
  switch (f.paginaCorrente()) {
    case P::DatiGenerali: return {&f.TablePARTI, f.griglia(QStringLiteral("GridPARTI"))};
    case P::Immobili:
      return paginaImmobili(f) == 0 ? Bersaglio{&f.TableIMMOBILI, f.griglia(QStringLiteral("GridIMMOBILI"))}
                                    : Bersaglio{&f.TablePREGRESSO, f.griglia(QStringLiteral("GridPREGRESSO"))};
    case P::PraticheEdilizie: return {&f.TableOPERE, f.griglia(QStringLiteral("GridOPERE"))};
    // The appraisal page works on the same table as the cadastral page through another grid, so
    // rows added or deleted here are properties there too.
    case P::Perizia: return {&f.TableIMMOBILI, f.griglia(QStringLiteral("GridPERIZIA"))};
    default: return {};
  }
}

// Only the row of `chiave` selected in the grid.
void selezionaSolo(shared::VistaGriglia* g, qint64 chiave) {
  // A missing grid or model, or a key the model does not hold, leaves the selection untouched.
  // That lets callers pass on the result of an add or a copy without testing it first.
  if (!g || !g->modello()) return;
  const int r = g->modello()->rigaDi(chiave);
  if (r < 0) return;
  g->selectionModel()->setCurrentIndex(g->modello()->index(r, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Appends a row with its values and posts it; with `ordine` below 0 the row takes its
// own key as order, otherwise that order. The new key, 0 when it could not be posted.
qint64 registraRiga(db::Table& t, const std::function<void(db::Table&)>& valori, int ordine, const QString& fallimento) {
  // The steps depend on each other: append opens the new row, valori fills it, the order is set,
  // post writes it. From a failed post on, the caller gets 0 and the user has already seen the
  // message.
  if (!t.append()) return 0;
  valori(t);
  // Set after valori, so an explicit order wins over an ORDINE that valori may have written.
  if (ordine >= 0) t.setValue(QStringLiteral("ORDINE"), ordine);
  QString errore;
  if (!t.post(&errore)) {
    // The pending row is dropped before the message opens, so the table is not left in the middle
    // of an insertion while the user reads it.
    t.cancel();
    shared::MessaggioErrore(fallimento, errore);
    return 0;
  }
  // The key is read straight after the post, before the order update can write to the table again.
  const qint64 k = t.lastInsertedKey();
  t.moveToKey(k);
  // The helper is given no key, so the cursor is put on the new row beforehand. The second move
  // afterwards makes sure callers find the cursor there whatever the update did to it. A copy of a
  // row with order 40 that gets key 57 ends with order 57.
  if (ordine < 0) shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  t.moveToKey(k);
  return k;
}

// Adds a row with its values: appended (order = its own key), or inserted before the
// current row (the following rows moved on by one; an empty table appends).
qint64 aggiungiRiga(db::Table& t, bool inserisci, const std::function<void(db::Table&)>& valori) {
  if (!t.isActive() || t.isReadOnly()) return 0;
  // Making room comes before the append because it starts from the current row, which the append
  // leaves. The result is the order for the new row; -1 tells registraRiga to use the key instead.
  const int ordine = inserisci && !t.isEmpty() ? shared::SpostaOrdineSuccessivi(t, QStringLiteral("ORDINE"), 1) : -1;
  return registraRiga(t, valori, ordine, QStringLiteral("Impossibile aggiungere la riga"));
}

// A copy of the current row, every field but the key, ordered by its own key.
qint64 duplicaRiga(db::Table& t) {
  if (!t.isActive() || t.isReadOnly() || t.isEmpty()) return 0;
  // The values are gathered before registraRiga runs, since its append moves the table to a blank
  // row and the source could no longer be read from there.
  QList<std::pair<QString, QVariant>> valori;
  for (const db::FieldDef& c : t.definition().fields)
    if (c.type != QLatin1Char('+')) valori.append({c.name, t.value(c.name)});
  // The copied ORDINE equals that of the source row; passing -1 has it replaced by the new key, so
  // the two rows do not share an order.
  return registraRiga(
      t, [&](db::Table& nuova) { for (const auto& [campo, v] : valori) nuova.setValue(campo, v); }, -1,
      QStringLiteral("Impossibile duplicare la riga"));
}

// Place and register come from the practice and fixed defaults. With completi false, as on the
// appraisal page, the right, DIVENDO, DIVORE and CALVAL are not set.
void valoriImmobile(TPraticaForm& f, db::Table& t, bool completi) {
  t.setValue(QStringLiteral("IDPRATICA"), f.nIDPratica());
  t.setValue(QStringLiteral("COMUNE"), f.TablePRATICHE.value(QStringLiteral("COMUNEIMMOBILE")));
  t.setValue(QStringLiteral("PROVINCIA"), f.TablePRATICHE.value(QStringLiteral("PROVINCIAIMMOBILE")));
  t.setValue(QStringLiteral("CATASTO"), QStringLiteral("CF"));
  t.setValue(QStringLiteral("OMINUOVACOSTRUZIONE"), false);
  if (!completi) return;
  t.setValue(QStringLiteral("DIRITTO"), QStringLiteral("PIENA PROPRIETA'"));
  t.setValue(QStringLiteral("DIVENDO"), 1);
  t.setValue(QStringLiteral("DIVORE"), 1);
  t.setValue(QStringLiteral("CALVAL"), QStringLiteral("SI"));
}

// Runs one statement with its values bound in list order. On failure the message has already been
// shown, so callers just return on false.
bool esegui(db::Session& s, const QString& sql, const QVariantList& valori, qint64* chiave = nullptr) {
  db::Query q(&s);
  // Asking for the key extends the statement with a RETURNING clause, so chiave may be passed only
  // with a statement that accepts one and a table that has IDUNICO.
  q.setSql(chiave ? sql + QStringLiteral(" RETURNING IDUNICO") : sql);
  for (const QVariant& v : valori) q.addBind(v);
  QString errore;
  if (!q.exec(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare l'iter della pratica"), errore);
    return false;
  }
  if (chiave) *chiave = q.lastInsertId().toLongLong();
  return true;
}

// Counts the tree rows of the practice. Steps and tasks are inserted here without TIPODSP,
// documents with '1' and bookings with '2', so the condition leaves the bookings out.
// appendiPassoNuovo adds one to the result: 7 rows give the new step order 8.
int righeAlbero(TPraticaForm& f) {
  return db::scalar(sessione(f),
                    QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND (TIPODSP IS NULL OR TIPODSP <= '1')"),
                    {f.nIDPratica()})
      .toInt();
}

// The focused iter node's index and its ancestor at a depth.
QModelIndex antenato(QModelIndex i, int profondita, const ModelloAlbero* m) {
  while (i.isValid() && m->profondita(i) > profondita) i = i.parent();
  // Depth 0 is a step, 1 a task, 2 a document. A node already at the wanted depth or above it
  // comes back unchanged: a document asked for depth 0 climbs two levels, while a step asked for
  // depth 1 stays a step. Callers that need a real task must check the depth first.
  return i;
}

// The common ending of changes to the iter tree. The reload comes first, then the focus on the
// node, then the parts of the form that follow the focused node, and last the document menu. A key
// of 0 reloads without choosing a node.
void aggiornaIter(TPraticaForm& f, qint64 chiave) {
  f.aggiornaTabella(f.TableITER, chiave);
  if (chiave) f.selezionaNodoIter(chiave);
  f.seguiNodoIter();
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CaricaMenuComponiDocumenti"))) r(f, {});
}


// ---- the analysis page and the contacts register ----

// The inner page of the analysis in view: 0 the bookings, 1 the fee notes.
int paginaAnalisi(TPraticaForm& f) {
  auto* t = f.findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"));
  return t ? t->currentIndex() : 0;
}

// The mode tells the editor what to do, as the callers use it: 0 opens the current booking, 1
// makes a new one, 2 duplicates, 3 deletes. Without a registered editor nothing happens.
void editorSpesa(TPraticaForm& f, int modo) {
  if (const auto& e = shared::ServiziAree::pratiche().editorSpesa) e(&f, modo);
}

// Called after a fee note has been created or deleted, so that the economic summary follows the
// new list.
void ricalcola(TPraticaForm& f) {
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("AggiornaRiepilogoEconomico"))) r(f, {});
}

// The fee-note editor on the current fee note, then the fee notes read again.
void apriParcella(TPraticaForm& f) {
  const auto& editor = shared::ServiziAree::pagineContabili().dettaglioParcella;
  if (!editor || f.TableFATTURE.isEmpty()) return;
  // The key is taken before the editor opens, so the reload can return to the same fee note
  // whatever happened to the cursor meanwhile.
  const qint64 k = f.TableFATTURE.currentKey();
  editor(k);
  f.aggiornaTabella(f.TableFATTURE, k);
}

// "la parcella selezionata", "la nota di credito selezionata", … by the document's kind.
QString documentoSelezionato(const QString& tipo, bool avvisoAlFemminile) {
  if (tipo == QLatin1String("Nota di credito a cliente")) return QStringLiteral("la nota di credito selezionata");
  // The flag matters for this kind alone: the delete question uses the feminine form, the
  // duplicate question the masculine one. Kinds not listed here fall through to the wording for a
  // plain fee note.
  if (tipo == QLatin1String("Avviso di parcella"))
    return avvisoAlFemminile ? QStringLiteral("l'avviso di parcella selezionata") : QStringLiteral("l'avviso di parcella selezionato");
  if (tipo == QLatin1String("Preventivo")) return QStringLiteral("il preventivo selezionato");
  return QStringLiteral("la parcella selezionata");
}

// Asks for the kind, prepares the document from the practice, stores it and opens it in the
// editor. The practice and the summary are read again only after the editor returns, so they take
// in what was entered there.
void nuovaParcella(TPraticaForm& f) {
  const auto& chiediTipo = shared::ServiziAree::azioniRecord().tipoDocumento;
  if (!f.diritti().parcelleModifica || !chiediTipo) return;
  static const char* const kTipi[] = {"Parcella emessa", "Avviso di parcella", "Nota di credito a cliente"};
  const int tipo = chiediTipo(QStringLiteral("10"));
  // The answer counts from 1 while the array counts from 0: 2 picks "Avviso di parcella". An
  // answer outside 1 to 3 ends the command before anything is written.
  if (tipo < 1 || tipo > 3) return;
  db::Session& s = sessione(f);
  shared::DatiNuovoDocumento d;
  d.tipoDocumento = QString::fromUtf8(kTipi[tipo - 1]);
  d.cliente = ClienteParcellaPratica(s, f.nIDPratica());
  // With client 0 the query is skipped and the withholding stays false; otherwise it follows the
  // SOGGETTORA flag of the client.
  d.ritenuta = d.cliente && db::scalar(s, QStringLiteral("SELECT SOGGETTORA FROM SOGGETTI WHERE CODICE = ?"), {d.cliente}).toBool();
  d.pratica = f.nIDPratica();
  d.anno = shared::Oggi().year();
  d.oggetto = f.TablePRATICHE.value(QStringLiteral("DESCRIZIONEBREVE")).toString();
  d.studiSettore = QStringLiteral("-");
  d.sezionale = 1;
  // Edits still pending on the practice are posted first, because TablePRATICHE is read again at
  // the end of this command.
  if (f.TablePRATICHE.state() != db::DataSetState::Browse) f.TablePRATICHE.post();
  QString errore;
  const qint64 k = shared::NuovoDocumento(s, d, &errore);
  if (!k) return shared::MessaggioErrore(QStringLiteral("Impossibile creare il documento"), errore);
  // The reload must leave the cursor on the new document: apriParcella takes no key and opens
  // whatever fee note is current.
  f.aggiornaTabella(f.TableFATTURE, k);
  apriParcella(f);
  f.aggiornaTabella(f.TablePRATICHE);
  ricalcola(f);
}

void duplicaParcella(TPraticaForm& f) {
  db::Table& t = f.TableFATTURE;
  if (!f.diritti().parcelleModifica || t.isEmpty()) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Duplicare ") +
                                documentoSelezionato(t.value(QStringLiteral("TIPODOCUMENTO")).toString(), false)))
    return;
  QString errore;
  // The copy is made from the current document and given today's date.
  const qint64 k = DuplicaParcellaPratica(sessione(f), t.currentKey(), shared::Oggi(), &errore);
  if (!k) return shared::MessaggioErrore(QStringLiteral("Impossibile duplicare il documento"), errore);
  f.aggiornaTabella(t, k);
  // The table cursor and the grid selection are separate, so after the reload the selection is
  // narrowed to the copy as well.
  selezionaSolo(f.griglia(QStringLiteral("GridPARCELLE")), k);
}

void eliminaParcella(TPraticaForm& f) {
  db::Table& t = f.TableFATTURE;
  if (!f.diritti().parcelleElimina || t.isEmpty()) return;
  const QString tipo = t.value(QStringLiteral("TIPODOCUMENTO")).toString();
  const bool nota = tipo == QLatin1String("Nota di credito a cliente");
  // The two print flags act differently. A document already printed in the VAT registers cannot be
  // deleted at all, and this is settled before any question; one that is merely printed can be,
  // after a stronger question warning that linked accounting entries remain.
  if (t.value(QStringLiteral("STAMPATAREGISTRO")).toBool()) {
    shared::MostraMessaggio(QStringLiteral("La ") + (nota ? QStringLiteral("nota di credito") : QStringLiteral("parcella")) +
                            QStringLiteral(" selezionata risulta già essere stampata nei registri IVA. "
                                           "Impossibile completare l'operazione"));
    return;
  }
  const QString domanda =
      t.value(QStringLiteral("STAMPATA")).toBool()
          ? QString(QStringLiteral("Attenzione! E' stata richiesta la cancellazione di ") +
                    (nota ? QStringLiteral("una nota di credito stampata") : QStringLiteral("una parcella stampata")) +
                    QStringLiteral(" in modo definitivo. Eventuali movimenti contabili collegati al documento non verranno "
                                   "eliminati. Continuare?"))
          : QString(QStringLiteral("Eliminare ") + documentoSelezionato(tipo, true) + QLatin1Char('?'));
  if (!shared::ChiediConfermaOK(domanda)) return;
  QString errore;
  if (!EliminaParcellaPratica(sessione(f), t.currentKey(), &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il documento"), errore);
  f.aggiornaTabella(t);
  // After the reload the table rests on one of the remaining rows; the grid selection is brought
  // to it, so the next command acts on the row the user sees marked.
  if (!t.isEmpty()) selezionaSolo(f.griglia(QStringLiteral("GridPARCELLE")), t.currentKey());
  ricalcola(f);
}

// The register entry editor on a contact of the practice; on a change the register is read again.
void apriVoceRegistro(TPraticaForm& f, qint64 voce) {
  const auto& dettaglio = shared::ServiziAree::azioniRecord().dettaglioRegistro;
  if (!voce || !dettaglio) return;
  // The editor answers true when the register has to be read again. The entry is then selected in
  // either case, because a reload rebuilds what the tree shows.
  if (dettaglio(voce, shared::ChiamanteRegistro::Pratica)) f.aggiornaRegistro();
  f.selezionaVoceRegistro(voce);
}

void appendiRegistro(TPraticaForm& f, bool correlato) {
  const auto& inserisci = shared::ServiziAree::pratiche().inserisciVoceRegistroPratica;
  if (!f.diritti().contattiModifica || !f.TableREGISTRO.isActive() || !inserisci || !f.modelloRegistro()) return;
  const QModelIndex i = f.TreeListREGISTRO()->currentIndex();
  // With the focus on entry 12 under entry 5, append passes parent 5 and insert passes parent 12.
  // A top-level entry has no valid parent index, so append passes 0 and the new entry is top-level
  // too.
  const qint64 corrente = f.modelloRegistro()->chiave(i);
  // Append: a sibling of the focused entry; insert ("Appendi record correlato"): its child.
  const qint64 padre = correlato ? corrente : (i.parent().isValid() ? f.modelloRegistro()->chiave(i.parent()) : 0);
  const qint64 voce = inserisci(f.nIDPratica(), padre);
  if (!voce) return;
  // The entry is already stored at this point; the tree is read again and focused on it before the
  // editor opens on that same entry.
  f.aggiornaRegistro();
  f.selezionaVoceRegistro(voce);
  apriVoceRegistro(f, voce);
}

// ---- append and insert ----

void appendiParti(TPraticaForm& f, bool inserisci, bool nuovoSoggetto) {
  if (!SceltaSoggettiPratica()) return;
  // A new party is made in group 6; the parties are chosen from the whole list (the
  // client is the usual applicant), which opens on the default group.
  const QString scelti = SceltaSoggettiPratica()(!nuovoSoggetto, nuovoSoggetto ? 6 : 0, nuovoSoggetto ? -1 : 0);
  // The chooser returns codes separated by semicolons. Blanks are trimmed, and empty or
  // non-numeric pieces are dropped: "12; 15;;x" gives 12 and 15.
  QList<qint64> codici;
  for (const QString& c : scelti.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (const qint64 k = c.trimmed().toLongLong(); k) codici << k;
  if (codici.isEmpty()) return;
  // 0 asks for the parties to be added at the end; a key asks for them to be placed before that
  // party. Inserting into an empty list therefore becomes an append.
  const qint64 primaDi = inserisci && !f.TablePARTI.isEmpty() ? f.TablePARTI.currentKey() : 0;
  QString errore;
  const QList<qint64> aggiunte = AggiungiPartiPratica(sessione(f), f.nIDPratica(), codici, primaDi, &errore);
  // The message and the list are looked at separately, so parties that were added are still shown
  // when an error is reported as well.
  if (!errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere le parti della pratica"), errore);
  if (aggiunte.isEmpty()) return;
  f.aggiornaTabella(f.TablePARTI, aggiunte.last());
  f.TablePARTI.refresh();
  // refresh() reads the rows once more, so the cursor is placed again on the last party added.
  f.TablePARTI.moveToKey(aggiunte.last());
}

// Adds a booking when the bookings grid has the focus, otherwise a task. Both need a focused tree
// node, since it determines the parent.
void appendiIter(TPraticaForm& f, bool inserisci) {
  ModelloAlbero* m = f.modelloIter();
  const QModelIndex nodo = f.TreeListITER()->currentIndex();
  if (!m || !nodo.isValid()) return;
  const int profondita = m->profondita(nodo);
  if (focoSu(f, "GridITERSP")) {
    if (!f.diritti().prestazioni) return;
    // Bookings hang on steps or tasks, not on documents: with a document focused, its task becomes
    // the parent.
    const qint64 padre = m->chiave(profondita == 2 ? nodo.parent() : nodo);
    aggiungiRiga(f.TableITERSP, inserisci, [&](db::Table& t) {
      t.setValue(QStringLiteral("PADRE"), padre);
      t.setValue(QStringLiteral("IDPRATICA"), f.nIDPratica());
      // Type '2' keeps the booking out of the tree and out of the order sums, which take rows
      // without a type or up to '1'.
      t.setValue(QStringLiteral("TIPODSP"), QStringLiteral("2"));
      t.setValue(QStringLiteral("FATTOIL"), shared::Oggi());
      t.setValue(QStringLiteral("FATTODA"), utenteCorrente());
    });
    return;
  }
  // A task: under the focused step, or the step of the focused task or document.
  const qint64 passo = m->chiave(antenato(nodo, 0, m));
  if (!passo) return;
  db::Session& s = sessione(f);
  // Shifting the other tasks and inserting the new one belong together. The early returns below
  // leave without a commit, and the form is reloaded only after the commit has succeeded.
  db::Transaction aggiunta(s, QStringLiteral("Nuova incombenza"));
  int ordine = 0;
  // Inserting before needs a focused task. With a step or a document focused, insert behaves like
  // append. For tasks with orders 1, 2, 3 and the focus on the second, the last two become 3 and 4
  // and the new task takes 2.
  if (inserisci && profondita == 1) {
    ordine = db::scalar(s, QStringLiteral("SELECT ORDINE FROM ITER WHERE IDUNICO = ?"), {m->chiave(nodo)}).toInt();
    if (!esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = ORDINE + 1 WHERE PADRE = ? AND ORDINE >= ? AND "
                                  "(TIPODSP IS NULL OR TIPODSP <= '1')"),
                {passo, ordine}))
      return;
  } else {
    // COALESCE turns the missing maximum of a step without tasks into 0, so its first task gets
    // order 1.
    ordine = 1 + db::scalar(s, QStringLiteral("SELECT COALESCE(MAX(ORDINE), 0) FROM ITER WHERE PADRE = ? AND "
                                              "(TIPODSP IS NULL OR TIPODSP <= '1')"),
                            {passo})
                     .toInt();
  }
  qint64 k = 0;
  if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, IDPRATICA, DESCRIZIONE, ORDINE) VALUES (?, ?, ?, ?)"),
              {passo, f.nIDPratica(), QStringLiteral("Nuova incombenza"), ordine}, &k))
    return;
  QString errore;
  if (!aggiunta.commit(&errore)) return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere l'incombenza"), errore);
  aggiornaIter(f, k);
}

void appendi(TPraticaForm& f, bool inserisci) {
  // Contacts have rights of their own, checked in appendiRegistro, so this page is sent on before
  // the general right to modify is asked for.
  if (f.paginaCorrente() == P::Contatti) return appendiRegistro(f, inserisci);
  if (!f.diritti().modifica) return;
  switch (f.paginaCorrente()) {
    case P::DatiGenerali: return appendiParti(f, inserisci, false);
    case P::Immobili:
      if (paginaImmobili(f) == 0) {
        selezionaSolo(f.griglia(QStringLiteral("GridIMMOBILI")),
                      aggiungiRiga(f.TableIMMOBILI, inserisci, [&](db::Table& t) { valoriImmobile(f, t, true); }));
      } else {
        aggiungiRiga(f.TablePREGRESSO, inserisci,
                     [&](db::Table& t) { t.setValue(QStringLiteral("IDPRATICA"), f.nIDPratica()); });
      }
      return;
    case P::PraticheEdilizie: {
      // A work belongs to the building practice under the cursor through IDPRATICAEDILIZIA;
      // without a building practice there is no parent to give it.
      if (f.TablePRATICHEEDILIZIE.isEmpty()) return;
      const qint64 edilizia = f.TablePRATICHEEDILIZIE.currentKey();
      aggiungiRiga(f.TableOPERE, inserisci,
                   [&](db::Table& t) { t.setValue(QStringLiteral("IDPRATICAEDILIZIA"), edilizia); });
      return;
    }
    case P::Perizia:
      aggiungiRiga(f.TableIMMOBILI, inserisci, [&](db::Table& t) { valoriImmobile(f, t, false); });
      return;
    case P::Iter: return appendiIter(f, inserisci);
    case P::Contatti: return appendiRegistro(f, inserisci);
    case P::AnalisiEconomica:
      // The analysis page asks for its own right on top of the general one, and nuovaParcella then
      // asks for the fee-note right as well.
      if (!f.diritti().analisiModifica) return;
      if (paginaAnalisi(f) == 0) return editorSpesa(f, 1);
      return nuovaParcella(f);
    case P::Documenti:
      shared::MostraMessaggio(
          QStringLiteral("Verrà ora aperta la cartella dei documenti nel gestore dei file del sistema.\n\n"
                         "Utilizzare il drag and drop per collegare i file desiderati nel registro documenti di ") +
          shared::TitoloProgramma +
          QStringLiteral(" (tenendo premuto il tasto Ctrl i file verranno fisicamente copiati nella cartella della pratica)"));
      return;
    default: return;
  }
}

void appendiPassoNuovo(TPraticaForm& f) {
  if (!f.diritti().modifica || f.paginaCorrente() != P::Iter) return;
  qint64 k = 0;
  // A step has no ITER row as its parent: PADRE holds the key of the practice with the sign
  // changed, so practice 120 has its steps under -120. The same convention must be kept wherever
  // steps are looked up or created.
  if (esegui(sessione(f), QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, IDPRATICA) VALUES (?, ?, ?, ?)"),
             {-f.nIDPratica(), righeAlbero(f) + 1, QStringLiteral("NUOVO ADEMPIMENTO"), f.nIDPratica()}, &k))
    aggiornaIter(f, k);
}

void appendiDocumentoIter(TPraticaForm& f) {
  if (!f.diritti().modifica || f.paginaCorrente() != P::Iter || !f.modelloIter()) return;
  const QModelIndex nodo = f.TreeListITER()->currentIndex();
  const int profondita = f.modelloIter()->profondita(nodo);
  // A document needs a task above it, so nothing happens with a step focused. With a document
  // focused, the new one becomes its sibling under the same task.
  if (profondita < 1) return;
  const qint64 incombenza = f.modelloIter()->chiave(antenato(nodo, 1, f.modelloIter()));
  db::Session& s = sessione(f);
  db::Transaction aggiunta(s, QStringLiteral("Nuovo documento"));
  qint64 k = 0;
  // The key is known only after the insert, so the row goes in with order 0 and the second
  // statement sets the order to the key. The transaction keeps a document with order 0 from being
  // left behind if the second one fails.
  if (!esegui(s, QStringLiteral("INSERT INTO ITER (PADRE, DESCRIZIONE, TIPODSP, IDPRATICA, ORDINE) VALUES (?, ?, '1', ?, 0)"),
              {incombenza, QStringLiteral("Nuovo documento"), f.nIDPratica()}, &k) ||
      !esegui(s, QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}))
    return;
  if (aggiunta.commit()) aggiornaIter(f, k);
}

void appendiPassiDaArchivio(TPraticaForm& f) {
  const auto& scelta = shared::ServiziAree::pratiche().selezioneAdempimenti;
  if (!f.diritti().modifica || f.paginaCorrente() != P::Iter || !scelta) return;
  QList<qint64> modelli;
  // This chooser separates its keys with spaces, unlike the party chooser, which uses semicolons.
  // An empty answer ends the command.
  for (const QString& k : scelta().split(QLatin1Char(' '), Qt::SkipEmptyParts)) modelli << k.toLongLong();
  if (modelli.isEmpty()) return;
  // The wait cursor covers just the copying: the chooser has closed by now, and the cursor is
  // restored before an error message can open.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const EsitoAdempimenti e = AppendiAdempimentiDaArchivio(sessione(f), f.nIDPratica(), modelli);
  QApplication::restoreOverrideCursor();
  if (!e.ok) return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere gli adempimenti scelti"), e.errore);
  f.aggiornaTabella(f.TablePRATICHEEDILIZIE);
  // When the chosen steps bring a building practice with them, the form's layout is updated and
  // that page is shown. Its table has been reloaded just before, so the page opens on current
  // rows.
  if (e.praticaEdilizia) {
    f.applicaAspetto();
    f.mostraPagina(P::PraticheEdilizie);
  }
  // The tree opens on the first step added; 0 reloads it without choosing a node.
  aggiornaIter(f, e.passi.isEmpty() ? 0 : e.passi.first());
}

// ---- duplicate ----

void duplica(TPraticaForm& f) {
  if (!f.diritti().modifica) return;
  // Parties are left out although bersaglio has a table for them: that page matches none of the
  // branches below either, so duplicate does nothing there.
  if (const Bersaglio b = bersaglio(f); b.tabella && f.paginaCorrente() != P::DatiGenerali) {
    selezionaSolo(b.griglia, duplicaRiga(*b.tabella));
    return;
  }
  if (f.paginaCorrente() == P::AnalisiEconomica) {
    if (!f.diritti().analisiModifica) return;
    if (paginaAnalisi(f) == 0) return editorSpesa(f, 2);
    return duplicaParcella(f);
  }
  if (f.paginaCorrente() != P::Iter) return;
  if (focoSu(f, "GridITERSP")) {
    db::Table& t = f.TableITERSP;
    if (t.isEmpty()) return;
    // The right to delete bookings covers those of all users; with the plain booking right, a row
    // can be duplicated only if its FATTODA is the current user.
    const bool propria = t.value(QStringLiteral("FATTODA")).toLongLong() == utenteCorrente();
    if (f.diritti().prestazioniElimina || (f.diritti().prestazioni && propria)) duplicaRiga(t);
    return;
  }
  const qint64 nodo = f.nodoIterCorrente();
  if (!nodo) return;
  QString errore;
  // The copy takes in everything below the node, so a step is duplicated with its tasks and
  // documents. The tree then moves to the top of the copy.
  const qint64 copia = CopiaSottoalberoIter(sessione(f), nodo, &errore);
  if (!copia) return shared::MessaggioErrore(QStringLiteral("Impossibile duplicare la riga dell'iter"), errore);
  aggiornaIter(f, copia);
}

// ---- delete ----

void eliminaIter(TPraticaForm& f) {
  if (focoSu(f, "GridITERSP")) {
    db::Table& t = f.TableITERSP;
    if (t.isEmpty()) return;
    // Without 13/7 only one's own bookings go, whatever else is selected.
    auto* g = f.griglia(QStringLiteral("GridITERSP"));
    if (!f.diritti().prestazioniElimina) {
      const qint64 io = utenteCorrente();
      // Rows made by other users are collected first and deselected together, so the selection is
      // not changed while it is being walked. With three rows selected and one of them the user's
      // own, one remains to be deleted; with none left the command stops before the question.
      QItemSelection altrui;
      for (const QModelIndex& i : g->selectionModel()->selectedRows())
        if (t.valueAt(i.row(), t.fieldIndex(QStringLiteral("FATTODA"))).toLongLong() != io) altrui.select(i, i);
      g->selectionModel()->select(altrui, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
      if (g->selectionModel()->selectedRows().isEmpty()) return;
    }
    shared::EliminaRigheSelezionate(t, g, QStringLiteral("Eliminare il record selezionato?"),
                                    QStringLiteral("Eliminare i record selezionati?"), shared::FunzioneGestionePratiche);
    return;
  }
  const qint64 nodo = f.nodoIterCorrente();
  if (!nodo) return;
  static const char* const kDomande[] = {
      "Eliminare l'adempimento selezionato e tutti i record ad esso correlati?",
      "Eliminare l'incombenza selezionata e tutti i record ad essa correlati?", "Eliminare il documento selezionato?"};
  // The depth is the index of the question: 0 step, 1 task, 2 document. The bounds keep a depth
  // outside that range from reading past the array.
  const int p = qBound(0, f.profonditaIterCorrente(), 2);
  if (!shared::ChiediConfermaOK(QString::fromUtf8(kDomande[p]))) return;
  // The row above is found while the node still exists; its key, unlike its index, can still be
  // used after the reload.
  const QModelIndex vicino = f.TreeListITER()->indexAbove(f.TreeListITER()->currentIndex());
  const qint64 dopo = f.modelloIter()->chiave(vicino);
  QString errore;
  if (!EliminaSottoalberoIter(sessione(f), nodo, &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la riga dell'iter"), errore);
  aggiornaIter(f, dopo);
}

void eliminaEdilizia(TPraticaForm& f) {
  // With the works grid focused, just the selected works go; otherwise the whole building practice
  // goes with everything tied to it.
  if (focoSu(f, "GridOPERE")) {
    shared::EliminaRigheSelezionate(f.TableOPERE, f.griglia(QStringLiteral("GridOPERE")),
                                    QStringLiteral("Eliminare l'opera selezionata?"),
                                    QStringLiteral("Eliminare le opere selezionate?"), shared::FunzioneGestionePratiche);
    return;
  }
  if (f.TablePRATICHEEDILIZIE.isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Eliminare la pratica edilizia selezionata?")))
    return;
  const qint64 k = f.TablePRATICHEEDILIZIE.currentKey();
  QString errore;
  // The dependent rows are deleted before the building practice, so no work or INTERVENTIDIA row
  // is left pointing at a missing parent. The key is an integer and is written straight into the
  // statements.
  if (!db::Query::execScript(sessione(f),
                             {QStringLiteral("DELETE FROM OPERE WHERE IDPRATICAEDILIZIA = %1").arg(k),
                              QStringLiteral("DELETE FROM INTERVENTIDIA WHERE IDPRATICAEDILIZIA = %1").arg(k),
                              QStringLiteral("DELETE FROM PRATICHEEDILIZIE WHERE IDUNICO = %1").arg(k)},
                             &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la pratica edilizia"), errore);
  f.aggiornaTabella(f.TablePRATICHEEDILIZIE);
}

void eliminaRegistro(TPraticaForm& f) {
  if (!f.diritti().contattiElimina || !f.modelloRegistro()) return;
  const qint64 voce = f.modelloRegistro()->chiave(f.TreeListREGISTRO()->currentIndex());
  if (!voce) return;
  // The list holds the entry itself together with everything below it, which is what the counts in
  // the question rely on.
  const QList<qint64> nodi = DiscendentiIter(sessione(f), QStringLiteral("REGISTRO"), voce);
  QVariantList chiavi;
  for (qint64 k : nodi) chiavi << k;
  // One placeholder per key: three keys give "?, ?, ?". The same text and list serve both the
  // protocol check and the deletion, so the rows deleted are the ones that were checked.
  QString segni = QStringLiteral("?");
  for (int i = 1; i < chiavi.size(); ++i) segni += QStringLiteral(", ?");
  // A single protocol number anywhere in the branch blocks the whole deletion; the entry is not
  // removed without its descendants.
  if (db::scalar(sessione(f), QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE IDUNICO IN (") + segni +
                                  QStringLiteral(") AND PROTOCOLLO IS NOT NULL AND PROTOCOLLO <> ''"),
                 chiavi)
          .toInt() > 0) {
    shared::MostraMessaggio(QStringLiteral(
        "Impossibile eliminare il record selezionato in quanto esistono uno o più protocolli ad esso associati"));
    return;
  }
  QString domanda = QStringLiteral("Eliminare il record selezionato?");
  // The entry counts as one of the nodes: two nodes mean one related record, and with five the
  // question writes four, in words.
  if (nodi.size() == 2) domanda += QStringLiteral(" Attenzione! Verrà eliminato anche il record correlato!");
  if (nodi.size() > 2)
    domanda += QStringLiteral(" Attenzione! Verranno eliminati anche i ") +
               shared::NumeroInLettere(double(nodi.size() - 1), false, false).trimmed() + QStringLiteral(" record correlati!");
  if (!shared::ChiediConfermaOK(domanda)) return;
  if (esegui(sessione(f), QStringLiteral("DELETE FROM REGISTRO WHERE IDUNICO IN (") + segni + QLatin1Char(')'), chiavi))
    f.aggiornaRegistro();
}

void elimina(TPraticaForm& f) {
  // As in appendi, contacts follow their own right and are sent on before the general right to
  // delete is checked.
  if (f.paginaCorrente() == P::Contatti) return eliminaRegistro(f);
  if (!f.diritti().elimina) return;
  struct Domande {
    const char* una;
    const char* piu;
  };
  // Pages that leave the switch with their questions set are the parties, properties and appraisal
  // ones. bersaglio has a table for all three, which is why b.tabella is used below without a
  // test; a page added here needs an entry there too.
  Domande d{};
  switch (f.paginaCorrente()) {
    case P::DatiGenerali: d = {"Eliminare la parte selezionata?", "Eliminare le parti selezionate?"}; break;
    case P::Immobili:
      d = paginaImmobili(f) == 0 ? Domande{"Eliminare l'immobile selezionato?", "Eliminare gli immobili selezionati?"}
                                 : Domande{"Eliminare il record selezionato?", "Eliminare i record selezionati?"};
      break;
    case P::Perizia: d = {"Eliminare la stima selezionata?", "Eliminare le stime selezionate?"}; break;
    case P::PraticheEdilizie: return eliminaEdilizia(f);
    case P::Iter: return eliminaIter(f);
    case P::Documenti: return EliminaDocumentoPratica(f);
    case P::AnalisiEconomica:
      if (!f.diritti().analisiElimina) return;
      if (paginaAnalisi(f) == 1) return eliminaParcella(f);
      // The question is asked here, before the editor is called in its delete mode.
      if (!f.TableITERSPGENERALI.isEmpty() && shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?")))
        editorSpesa(f, 3);
      return;
    default: return;
  }
  const Bersaglio b = bersaglio(f);
  shared::EliminaRigheSelezionate(*b.tabella, b.griglia, QString::fromUtf8(d.una), QString::fromUtf8(d.piu),
                                  shared::FunzioneGestionePratiche);
}

// ---- move ----

void sposta(TPraticaForm& f, bool su) {
  if (!f.diritti().modifica) return;
  const QString ordine = QStringLiteral("ORDINE"), chiave = QStringLiteral("IDUNICO");
  if (const Bersaglio b = bersaglio(f); b.tabella) {
    if (b.tabella->isEmpty()) return;
    // A move changes positions, so the row is found again by key, first in the table and then in
    // the grid.
    const qint64 k = b.tabella->currentKey();
    // No grouping field is passed, so the row moves within the whole table; the iter and documents
    // calls pass PADRE to keep it among its siblings.
    shared::SpostaRecordInOrdine(*b.tabella, su, {}, ordine, chiave);
    b.tabella->moveToKey(k);
    selezionaSolo(b.griglia, k);
    return;
  }
  if (f.paginaCorrente() == P::Iter) {
    if (focoSu(f, "GridITERSP")) {
      if (!f.diritti().analisi || f.TableITERSP.isEmpty()) return;
      shared::SpostaRecordInOrdine(f.TableITERSP, su, QStringLiteral("PADRE"), ordine, chiave);
      return;
    }
    const qint64 nodo = f.nodoIterCorrente();
    // The tree focus and the table cursor can be on different rows, and the move acts on the
    // cursor, so it is brought to the focused node first.
    if (!nodo || !f.TableITER.moveToKey(nodo)) return;
    shared::SpostaRecordInOrdine(f.TableITER, su, QStringLiteral("PADRE"), ordine, chiave);
    aggiornaIter(f, nodo);
    return;
  }
  if (f.paginaCorrente() == P::Documenti) {
    db::Table& t = f.TableDOCUMENTI;
    const qint64 nodo = f.modelloDocumenti() ? f.modelloDocumenti()->chiave(f.TreeListDOCUMENTI()->currentIndex()) : 0;
    if (!nodo || !t.moveToKey(nodo)) return;
    // Folders (negative order) stay before files: a row never crosses into the other group.
    const bool cartella = t.value(ordine).toLongLong() < 0;
    const QModelIndex vicino = su ? f.TreeListDOCUMENTI()->currentIndex().siblingAtRow(f.TreeListDOCUMENTI()->currentIndex().row() - 1)
                                  : f.TreeListDOCUMENTI()->currentIndex().siblingAtRow(f.TreeListDOCUMENTI()->currentIndex().row() + 1);
    // siblingAtRow gives an invalid index past either end, so the first row cannot go up nor the
    // last one down.
    if (!vicino.isValid()) return;
    // The neighbour is read by its table position, without moving the cursor off the row about to
    // be moved. A folder with order -2 next to a file with order 4 stays where it is, in both
    // directions.
    const int pos = f.modelloDocumenti()->posizioneTabella(vicino);
    const bool vicinoCartella = t.valueAt(pos, t.fieldIndex(ordine)).toLongLong() < 0;
    if (cartella != vicinoCartella) return;
    shared::SpostaRecordInOrdine(t, su, QStringLiteral("PADRE"), ordine, chiave);
    f.aggiornaTabella(t, nodo);
  }
}

// ---- cut, copy, paste: the description of the selected properties ----

void appunti(TPraticaForm& f) {
  // Cut, copy and paste all arrive here and do the same thing: they copy a text to the clipboard
  // and change no rows.
  if (f.paginaCorrente() != P::Immobili || paginaImmobili(f) != 0 || !focoSu(f, "GridIMMOBILI")) return;
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridIMMOBILI"));
  db::Table& t = f.TableIMMOBILI;
  // The keys are gathered before the cursor starts moving, so the list does not depend on what the
  // moves do to the grid.
  QList<qint64> chiavi;
  for (const QModelIndex& i : g->selectionModel()->selectedRows()) chiavi << g->modello()->chiave(i.row());
  if (chiavi.isEmpty()) return;
  const qint64 corrente = t.currentKey();
  QStringList descrizioni;
  // DescrizioneImmobile works on the current row, so the cursor visits the chosen properties one
  // after another; it is put back afterwards. A key no longer in the table is left out of the
  // text.
  for (qint64 k : chiavi)
    if (t.moveToKey(k)) descrizioni << DescrizioneImmobile(t);
  t.moveToKey(corrente);
  QGuiApplication::clipboard()->setText(TestoElencoImmobili(descrizioni));
  shared::MostraMessaggio(QStringLiteral("L'elenco immobili è stato copiato nel blocco degli appunti"));
}

void visualizzaEditor(TPraticaForm& f) {
  // Contacts, documents and the analysis are opened only with the right to modify. Other pages
  // leave the switch and reach the part below, which does not ask for that right.
  if (f.diritti().modifica) {
    switch (f.paginaCorrente()) {
      case P::Contatti:
        if (f.modelloRegistro()) apriVoceRegistro(f, f.modelloRegistro()->chiave(f.TreeListREGISTRO()->currentIndex()));
        return;
      case P::Documenti:
        if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("ApriDocumentoPratica"))) r(f, {});
        return;
      case P::AnalisiEconomica:
        if (paginaAnalisi(f) == 0) {
          if (!f.TableITERSPGENERALI.isEmpty()) editorSpesa(f, 0);
        } else if (f.diritti().parcelle) {
          apriParcella(f);
        }
        return;
      default: break;
    }
  }
  // The subject chooser is opened for a single choice on the party's own subject and its answer is
  // ignored, so the party is not changed. On the iter page the command toggles the detail panel;
  // isHidden tells whether the panel itself was hidden, even while a parent is not on screen.
  if (f.paginaCorrente() == P::DatiGenerali && !f.TablePARTI.isEmpty() && SceltaSoggettiPratica())
    SceltaSoggettiPratica()(false, 0, f.TablePARTI.value(QStringLiteral("IDSOGGETTO")).toLongLong());
  else if (f.paginaCorrente() == P::Iter)
    f.PageControlDETTAGLIO()->setVisible(f.PageControlDETTAGLIO()->isHidden());  // the splitter opens or closes
}

}  // namespace

// Returns a reference to the one stored chooser, so it can be replaced by assignment; the standard
// dialog is put in on the first call. Without a main form the answer is an empty text, which
// appendiParti takes as nothing chosen.
SceltaSoggetti& SceltaSoggettiPratica() {
  static SceltaSoggetti scelta = [](bool multipla, int gruppo, qint64 soggetto) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return QString();
    return shared::EseguiSelectSoggetti(multipla, gruppo, std::nullopt, -1, &m->SessionDATA, m->SessionDATA.database(),
                                        soggetto, false);
  };
  return scelta;
}

// Until this has run the commands have no handlers. The handlers check page and rights themselves,
// so registering them does not depend on the state of a form.
void registraComandiRighe() {
  for (A a : {A::TAGLIA, A::COPIA, A::INCOLLA}) CablaggioPratica::registraAzione(a, appunti);
  CablaggioPratica::registraAzione(A::APPENDI, [](TPraticaForm& f) { appendi(f, false); });
  CablaggioPratica::registraAzione(A::INSERISCI, [](TPraticaForm& f) { appendi(f, true); });
  // This command goes straight to appendiParti and not through appendi, so it repeats the checks
  // on right and page.
  CablaggioPratica::registraAzione(A::APPENDINUOVAPARTE, [](TPraticaForm& f) {
    if (f.diritti().modifica && f.paginaCorrente() == P::DatiGenerali) appendiParti(f, false, true);
  });
  CablaggioPratica::registraAzione(A::APPENDIADEMPIMENTONUOVO, appendiPassoNuovo);
  CablaggioPratica::registraAzione(A::APPENDIDOCUMENTOITER, appendiDocumentoIter);
  // The extra condition ties this command to the archive chooser being registered;
  // appendiPassiDaArchivio tests the same slot again before calling it.
  CablaggioPratica::registraAzione(A::APPENDIADEMPIMENTOARCHIVIO, appendiPassiDaArchivio,
                                   [](const TPraticaForm&) { return bool(shared::ServiziAree::pratiche().selezioneAdempimenti); });
  CablaggioPratica::registraAzione(A::DUPLICA, duplica);
  CablaggioPratica::registraAzione(A::ELIMINA, elimina);
  CablaggioPratica::registraAzione(A::SPOSTASU, [](TPraticaForm& f) { sposta(f, true); });
  CablaggioPratica::registraAzione(A::SPOSTAGIU, [](TPraticaForm& f) { sposta(f, false); });
  CablaggioPratica::registraAzione(A::VISUALIZZAEDITOR, visualizzaEditor);
  // A double click on a booking of the economic analysis opens it as the command does.
  CablaggioPratica::registraRoutine(QStringLiteral("ActionVISUALIZZAEDITORExecute"),
                                    [](TPraticaForm& f, const QString&) { visualizzaEditor(f); });
}

}  // namespace practices
