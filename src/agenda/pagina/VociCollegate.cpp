#include "agenda/pagina/VociCollegate.h"

#include "agenda/ServiziAgenda.h"
#include "agenda/editor/InserisciEvento.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/PannelloToDo.h"
#include "agenda/storage/DataOra.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "agenda/storage/SchedulerEvent.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"

#include <QWidget>

namespace agenda {

namespace {

// The event of the run's storage; the storage reads the archive again when it does not
// hold it yet (an event made since the last load).
SchedulerEvent* eventoNelloStorage(qint64 id) {
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!s) return nullptr;
  if (SchedulerEvent* e = s->GetEventByID(id)) return e;
  // The flag is global, so the value found here is put back once the refresh is over.
  const bool prima = std::exchange(shared::AgendaAggiornabile, true);
  s->FullRefresh();
  shared::AgendaAggiornabile = prima;
  // Null at this point means the fresh load does not hold the event either; ModificaVoceCollegata
  // answers that with a message.
  return s->GetEventByID(id);
}

// The current time without its milliseconds: 10:15:30.750 becomes 10:15:30.
QDateTime adesso() {
  QDateTime t = DataOraQt(Adesso());
  t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
  return t;
}

}  // namespace

shared::VoceAgendaCollegata VoceCollegata(int tipoLink, qint64 idLink) {
  shared::VoceAgendaCollegata v;
  db::Session* s = shared::SessioneDati();
  // Without a session, or for a record id of zero or less, the entry goes back with trovata still
  // false.
  if (!s || idLink <= 0) return v;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT ID, RESOURCEID, START, DONE FROM SCHEDULER WHERE TIPOLINK = ? AND IDLINK = ? ORDER BY START, ID"));
  q.addBind(tipoLink);
  q.addBind(idLink);
  // Only the first row counts: of two linked events, the one that starts earlier wins, and the
  // lower ID decides a tie. An empty or failed query goes on to the to-do items.
  if (q.open() && !q.eof()) {
    v.trovata = true;
    v.id = q.value(0).toLongLong();
    v.assegnatario = q.value(1).toLongLong();
    // The deadline is a plain date, so an event at 15:00 on 12 March gives 12 March.
    v.scadenza = q.value(2).toDateTime().date();
    v.fatta = shared::VariantInBooleano(q.value(3));
    return v;
  }
  q.close();
  db::Query t(s);
  t.setSql(QStringLiteral("SELECT IDUNICO, IDUTENTE, DATASCADENZA, DONE FROM TODOLIST WHERE TIPOLINK = ? AND IDLINK = ? "
                          "ORDER BY IDUNICO"));
  t.addBind(tipoLink);
  t.addBind(idLink);
  if (t.open() && !t.eof()) {
    v.trovata = true;
    v.todo = true;
    v.id = t.value(0).toLongLong();
    v.assegnatario = t.value(1).toLongLong();
    v.scadenza = t.value(2).toDate();
    v.fatta = shared::VariantInBooleano(t.value(3));
  }
  return v;
}

bool ModificaVoceCollegata(const shared::VoceAgendaCollegata& voce) {
  if (!voce.trovata) return false;
  if (voce.todo) {
    // A result above zero counts as done. The pane is filtered again in either case, even when the
    // dialog changed nothing.
    const bool fatto = EseguiInserisciEvento(ParametriModificaToDo(voce.id)) > 0;
    FiltraToDoListUtente();
    return fatto;
  }
  SchedulerEvent* e = eventoNelloStorage(voce.id);
  if (!e) {
    shared::MostraMessaggio(QStringLiteral("L'evento collegato non è nell'agenda visualizzata"));
    return false;
  }
  const EditorEvento& editor = ServiziEditorAgenda();
  // With no editor registered the answer is false.
  return editor && editor(e, false);
}

bool EliminaVoceCollegata(const shared::VoceAgendaCollegata& voce) {
  db::Session* s = shared::SessioneDati();
  if (!s || !voce.trovata) return false;
  QString errore;
  if (voce.todo) {
    if (!s->execute(QStringLiteral("DELETE FROM TODOLIST WHERE IDUNICO = ?"), {voce.id}, &errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'elemento della to-do-list"), errore);
      return false;
    }
    return true;
  }
  // Rows that name the event as their PARENTID go in the same statement, so none is left pointing
  // at a deleted parent.
  if (!s->execute(QStringLiteral("DELETE FROM SCHEDULER WHERE ID = ? OR PARENTID = ?"), {voce.id, voce.id}, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'evento collegato"), errore);
    return false;
  }
  // The row has already left the archive, so the loaded event with the same ID is dropped too;
  // without a storage there is nothing to drop.
  if (SchedulerDBStorage* st = ServiziAgenda::Storage()) {
    st->BeginUpdate();
    st->DimenticaEventi([&](const SchedulerEvent& e) { return e.ID().toLongLong() == voce.id; });
    st->EndUpdate();
  }
  return true;
}

bool SegnaVoceCollegataFatta(const shared::VoceAgendaCollegata& voce, bool fatta) {
  db::Session* s = shared::SessioneDati();
  if (!s || !voce.trovata) return false;
  // Table and key column come from these fixed pairs, so the SQL can be joined as text while the
  // values are bound.
  const QString tabella = voce.todo ? QStringLiteral("TODOLIST") : QStringLiteral("SCHEDULER");
  const QString chiave = voce.todo ? QStringLiteral("IDUNICO") : QStringLiteral("ID");
  if (!s->execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET DONE = ?, LASTUPDATE = ? WHERE ") + chiave +
                      QStringLiteral(" = ?"),
                  {fatta, adesso(), voce.id}))
    return false;
  // The views read the archive again when they are next shown.
  shared::AgendaAggiornabile = true;
  return true;
}

// Does nothing while there is no main window, or when the window holds no to-do pane.
void FiltraToDoListUtente() {
  const shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->finestra) return;
  if (auto* p = m->finestra->findChild<PannelloToDo*>()) p->FiltraToDoListUtente();
}

void registraVociCollegate() {
  shared::ServiziPratiche& p = shared::ServiziAree::pratiche();
  p.voceCollegata = VoceCollegata;
  p.modificaVoce = ModificaVoceCollegata;
  p.eliminaVoce = EliminaVoceCollegata;
  p.segnaVoceFatta = SegnaVoceCollegataFatta;
  p.filtraToDoListUtente = FiltraToDoListUtente;
}

}  // namespace agenda
