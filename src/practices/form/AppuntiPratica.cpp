// The iter page's clipboards (a branch of the tree, one booking), the tasks
// appended from the task templates, the bulk deletion of bookings and the
// bookings' footer total.

#include "practices/economia/DialoghiPratica.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/ComandiRighe.h"
#include "practices/form/ModelloAlbero.h"
#include "practices/form/PraticaForm.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeView>

namespace practices {

namespace {

using A = AzionePratica;

// TablePRATICHE must already have its session when this runs, because the pointer is dereferenced
// here; the reference returned is the table's own session.
db::Session& sessione(TPraticaForm& f) { return *f.TablePRATICHE.session(); }

// The focused tree node with its task and step.
NodoIncolla nodoFocalizzato(TPraticaForm& f) {
  // Without a tree, a model, a current row or a key, this default value goes back as it stands,
  // and callers test its keys for zero.
  NodoIncolla n;
  ModelloAlbero* m = f.modelloIter();
  // The current cell can be in any column, so the index moves to column 0 of its row before the
  // model is asked for the key and depth.
  QModelIndex i = f.TreeListITER() ? f.TreeListITER()->currentIndex().siblingAtColumn(0) : QModelIndex();
  if (!m || !i.isValid() || !m->chiave(i)) return n;
  n.profondita = m->profondita(i);
  n.nodo = m->chiave(i);
  // The climb starts at the focused node itself, so a focused step fills only passo and a focused
  // task fills both. With document 40 under task 12 under step 3, the result is nodo 40,
  // incombenza 12, passo 3.
  for (QModelIndex a = i; a.isValid(); a = a.parent()) {
    if (m->profondita(a) == 1) n.incombenza = m->chiave(a);
    if (m->profondita(a) == 0) n.passo = m->chiave(a);
  }
  return n;
}

// The parent of a booking: the focused node, or a document's task.
qint64 padreSpesa(TPraticaForm& f) {
  const NodoIncolla n = nodoFocalizzato(f);
  // Depth 2 is a document, which takes no bookings of its own here: the task found on the climb is
  // used. At depth 0 or 1 the focused node's own key is returned.
  return n.profondita == 2 ? n.incombenza : n.nodo;
}

// Brings the tree back in line after rows were added: the table is reloaded first, so that the new
// row exists when its node is selected. A chiave of 0 reloads without selecting.
void aggiornaIter(TPraticaForm& f, qint64 chiave) {
  f.aggiornaTabella(f.TableITER, chiave);
  if (chiave) f.selezionaNodoIter(chiave);
  f.seguiNodoIter();
  // A name nobody has registered gives an empty function, and calling one would throw, so the
  // routine is tested before the call.
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CambiaNodoIter"))) r(f, {});
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CaricaMenuComponiDocumenti"))) r(f, {});
}

void copiaIter(TPraticaForm& f) {
  const qint64 nodo = f.nodoIterCorrente();
  if (!nodo) return;
  // A "no" does not cancel the copy: it goes on with completa false.
  const bool completa =
      shared::ChiediConferma(QStringLiteral("Copiare anche tutte le relative proprietà, le spese e le prestazioni effettuate?"));
  QString errore;
  if (!CopiaRamoIterInAppunti(sessione(f), nodo, completa, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile copiare la riga dell'iter"), errore);
}

void incollaIter(TPraticaForm& f) {
  if (!f.diritti().modifica) return;
  QString errore;
  // The paste position is the whole focused node (depth, task and step), not just its key.
  const QList<qint64> nuove = IncollaRamoIterDaAppunti(sessione(f), f.nIDPratica(), nodoFocalizzato(f), &errore);
  if (!errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile incollare nell'iter"), errore);
  // The tree is refreshed even after an error. The first pasted row gets the focus, or the current
  // node keeps it when nothing was pasted.
  aggiornaIter(f, nuove.isEmpty() ? f.nodoIterCorrente() : nuove.first());
}

void copiaSpesa(TPraticaForm& f) {
  if (f.TableITERSP.isEmpty()) return;
  QString errore;
  // A false result with no error text stays silent; only a real error text opens the message.
  if (!CopiaSpesaInAppunti(sessione(f), f.TableITERSP.currentKey(), &errore) && !errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Impossibile copiare la spesa"), errore);
}

void incollaSpesa(TPraticaForm& f) {
  if (!f.diritti().modifica) return;
  QString errore;
  const qint64 k = IncollaSpesaDaAppunti(sessione(f), f.nIDPratica(), padreSpesa(f), &errore);
  if (!errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile incollare la spesa"), errore);
  // Key 0 means that no booking was added, so neither the table nor the list of bookings is
  // reloaded.
  if (!k) return;
  f.aggiornaTabella(f.TableITERSP, k);
  f.aggiornaElencoSpese();
}

void appendiIncombenzeDaArchivio(TPraticaForm& f) {
  if (!f.diritti().modifica || f.paginaCorrente() != PaginaPratica::Iter) return;
  const NodoIncolla n = nodoFocalizzato(f);
  if (!n.passo) return;  // tasks from the templates need a focused row
  QList<qint64> modelli;
  // The choice comes as keys separated by spaces: "12 7 30" gives 12, 7 and 30 in that order.
  // Empty parts are skipped, since a doubled space would otherwise add a key 0.
  for (const QString& k : SceltaIncombenzePratica()().split(QLatin1Char(' '), Qt::SkipEmptyParts)) modelli << k.toLongLong();
  f.repaint();
  if (modelli.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  const QList<qint64> nuove = AppendiIncombenzeDaArchivio(sessione(f), f.nIDPratica(), n.passo, modelli, &errore);
  // Override cursors are stacked in Qt, so this one is taken off before the error test; otherwise
  // the early return would leave the wait cursor on.
  QApplication::restoreOverrideCursor();
  // An error ends the routine here, before any of the reloads below.
  if (!errore.isEmpty()) return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere le incombenze scelte"), errore);
  f.aggiornaTabella(f.TablePRATICHEEDILIZIE);
  f.aggiornaTabella(f.TableINTERVENTIDIA);
  aggiornaIter(f, nuove.isEmpty() ? n.nodo : nuove.first());
}

void svuotaSpese(TPraticaForm& f) {
  // Pending edits are posted before the deletion, bookings first and then the iter, so that no row
  // is still being edited when the bookings go. Tables that are closed or merely browsing are left
  // alone.
  for (db::Table* t : {&f.TableITERSP, &f.TableITER})
    if (t->state() != db::DataSetState::Browse && t->isActive()) t->post();
  // A false result leaves the form untouched, with no reload at all.
  if (!EseguiEliminaSPUtente(f.nIDPratica())) return;
  f.aggiornaElencoSpese();
  if (f.nodoIterCorrente()) {
    f.aggiornaTabella(f.TableITERSP);
    if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("CambiaNodoIter"))) r(f, {});
  }
  // The economic summary covers the practice, so it is recalculated even when no node is focused.
  if (const RoutinePratica r = CablaggioPratica::routine(QStringLiteral("AggiornaRiepilogoEconomico"))) r(f, {});
}

// Returns null when the form has no action of that name, which is why callers test the pointer.
QAction* voce(TPraticaForm& f, const char* nome) { return f.findChild<QAction*>(QLatin1String(nome)); }

// The tree's popup: document models only below a step, the detail item's caption by
// the detail's state, copy with rows, paste what fits.
void apriMenuIter(TPraticaForm& f, const QString&) {
  const NodoIncolla n = nodoFocalizzato(f);
  if (QAction* a = voce(f, "Modelliedocumenti1")) a->setEnabled(n.profondita > 0);
  if (QAction* a = voce(f, "Visualizzadettaglio1")) {
    a->setText(f.PageControlDETTAGLIO()->isHidden() ? QStringLiteral("Visualizza dettaglio ...")
                                                    : QStringLiteral("Nascondi dettaglio ..."));
    a->setEnabled(f.azione(A::VISUALIZZAEDITOR)->isEnabled());
  }
  if (f.TreeListITER()) f.TreeListITER()->setFocus();
  if (QAction* a = voce(f, "MenuItemCopiaITER")) a->setEnabled(f.TableITER.isActive() && !f.TableITER.isEmpty());
  if (QAction* a = voce(f, "MenuItemIncollaITER")) {
    db::Session& s = sessione(f);
    const bool pieni = f.diritti().modifica && RigheAppunti(s, NomeAppuntiIter()) > 0;
    // A clipboard whose first row has type "1" needs a focused node below depth 0; other types
    // paste at any depth. With a step focused, a type "1" clipboard leaves the item greyed, while
    // a focused task enables it. The type is read only when the clipboard has rows.
    a->setEnabled(pieni && (TipoPrimaRigaAppunti(s, NomeAppuntiIter()) != QLatin1String("1") || n.profondita > 0));
  }
}

void apriMenuSpese(TPraticaForm& f, const QString&) {
  const bool riga = f.TableITERSP.isActive() && !f.TableITERSP.isEmpty();
  f.azione(A::PASSASPESAESENTE)->setEnabled(riga && f.TableITERSP.value(QStringLiteral("TIPODSP")).toString() ==
                                                       QLatin1String("4"));
  // The action's present state is part of the condition, so opening the menu can switch sorting
  // off but does not switch it on.
  f.azione(A::ORDINASPESE)->setEnabled(riga && f.azione(A::ORDINASPESE)->isEnabled());
  if (QAction* a = voce(f, "MenuItemCopiaITERSP")) a->setEnabled(riga);
  // Pasting does not ask for a current booking, so it also works on an empty list.
  if (QAction* a = voce(f, "MenuItemIncollaITERSP"))
    a->setEnabled(f.diritti().modifica && RigheAppunti(sessione(f), NomeAppuntiSpese()) > 0);
}

// The footer under the bookings: the total of the node's bookings, services only for 13/7.
void totaleSpese(TPraticaForm& f, const QString&) {
  auto* l = f.findChild<QLabel*>(QStringLiteral("LabelTOTALESPESE"));
  if (!l) return;
  db::Table& t = f.TableITERSP;
  if (f.paginaCorrente() != PaginaPratica::Iter || !t.isActive() || t.isEmpty()) return l->clear();
  // The parent is read from the current booking, not from the tree, which is why an empty table
  // has already left above.
  const double totale = TotaleSpeseIncombenza(sessione(f), t.value(QStringLiteral("PADRE")).toLongLong(),
                                              f.diritti().prestazioniElimina);
  const db::FieldDef* campo = t.definition().field(QStringLiteral("TOTALE"));
  // The decimals follow the size of the TOTALE field, held between 0 and 6, or 2 when the field is
  // not defined. With 2 decimals, 12345.5 is shown as 12.345,50.
  const int decimali = campo ? qBound(0, campo->size, 6) : 2;
  l->setText(QLocale(QLocale::Italian, QLocale::Italy).toString(totale, 'f', decimali));
}

}  // namespace

// Returns a reference to the one stored function, so a caller can assign another chooser in place
// of the dialog. A replacement must return its keys separated by spaces.
std::function<QString()>& SceltaIncombenzePratica() {
  static std::function<QString()> scelta = EseguiSelezioneIncombenze;
  return scelta;
}

// Must run before the events of these controls can have an effect. The names have to match the
// wiring tables letter by letter, as the compiler does not check them.
void registraAppuntiPratica() {
  using C = CablaggioPratica;
  // Adapts routines that take only the form to the registry's signature by dropping the changed
  // field.
  const auto r = [](void (*fn)(TPraticaForm&)) { return [fn](TPraticaForm& f, const QString&) { fn(f); }; };
  C::registraRoutine(QStringLiteral("CopiaIter"), r(copiaIter));
  C::registraRoutine(QStringLiteral("IncollaIter"), r(incollaIter));
  C::registraRoutine(QStringLiteral("CopiaSpesa"), r(copiaSpesa));
  C::registraRoutine(QStringLiteral("IncollaSpesa"), r(incollaSpesa));
  C::registraRoutine(QStringLiteral("ApriMenuIter"), apriMenuIter);
  C::registraRoutine(QStringLiteral("ApriMenuSpese"), apriMenuSpese);
  C::registraRoutine(QStringLiteral("TotaleSpeseIncombenza"), totaleSpese);
  // Both actions are registered without a state or presence test, so their handlers check rights,
  // page or focus where they need to.
  C::registraAzione(A::APPENDIINCOMBEZAARC, appendiIncombenzeDaArchivio);
  C::registraAzione(A::SVUOTAITERSP, svuotaSpese);
}

}  // namespace practices
