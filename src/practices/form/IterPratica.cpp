// The iter page of the practice form: how the tree shows its nodes, the detail
// area of the focused node, and the due date of a task linked to the agenda.

#include "platform/db/Query.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/ModelloAlbero.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace practices {

namespace {
// Codes of 0 or less mean nobody: they give an empty name without a lookup.
QString login(db::Table& soggetti, qint64 codice) {
  return codice > 0 ? shared::NomeSoggetto(&soggetti, codice, false, true).trimmed() : QString();
}
}  // namespace

NodoIter TPraticaForm::nodoIter(const QModelIndex& indice) const {
  // The node is a snapshot in plain values. An invalid index or a missing model gives the default
  // one, so callers can pass the tree's current index untested.
  NodoIter n;
  if (!modelloIter_ || !indice.isValid()) return n;
  const db::Table& t = TableITER;
  const int pos = modelloIter_->posizioneTabella(indice);
  // Reads by position and leaves the table's current record where it is. This matters because the
  // tree calls here while painting.
  auto v = [&](const char* campo) { return t.valueAt(pos, t.fieldIndex(QLatin1String(campo))); };
  // NomeSoggetto takes a non-const table while this method is const, hence the cast.
  auto* soggetti = const_cast<db::Table*>(&TableSOGGETTI);
  n.profondita = modelloIter_->profondita(indice);
  n.descrizione = v("DESCRIZIONE").toString();
  n.modello = v("MODELLODSP").toString();
  n.note = v("NOTE").toString();
  n.fattoDa = v("FATTODA").toLongLong();
  n.loginFattoDa = login(*soggetti, n.fattoDa);
  n.fattoIl = v("FATTOIL").toDate();
  n.assegnatoA = v("ASSEGNATOA").toLongLong();
  n.loginAssegnato = login(*soggetti, n.assegnatoA);
  n.scadenza = v("DATASCADENZA").toDate();
  if (n.profondita == 0) {
    // The children are looked up under column 0, whichever column the index came from.
    const QModelIndex i0 = indice.siblingAtColumn(0);
    const int figli = modelloIter_->rowCount(i0);
    n.conFigli = figli > 0;
    // Starts true only when there are children, so an empty node does not count as done. With
    // FATTODA values 5, 0 and 7 the second child turns it false and the loop stops before the
    // third.
    n.figliTuttiFatti = n.conFigli;
    for (int r = 0; r < figli && n.figliTuttiFatti; ++r) {
      const int p = modelloIter_->posizioneTabella(modelloIter_->index(r, 0, i0));
      n.figliTuttiFatti = t.valueAt(p, t.fieldIndex(QStringLiteral("FATTODA"))).toLongLong() > 0;
    }
  }
  return n;
}

// The tree's texts, pictures and colours, installed when the tree gets its model.
void installaAspettoIter(TPraticaForm& f, ModelloAlbero* modello, QTreeView* albero) {
  modello->impostaAltriRuoli([&f, albero](const QModelIndex& i, int ruolo) -> QVariant {
    if (i.column() != 0) return {};
    if (ruolo == Qt::DisplayRole) return TestoNodoIter(f.nodoIter(i));
    // Compared on column 0, so the row still counts as focused when the current cell is in another
    // column.
    const bool focalizzato = albero->currentIndex().siblingAtColumn(0) == i;
    if (ruolo == Qt::DecorationRole) {
      static const QStyle::StandardPixmap kIcone[] = {QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon};
      // Numbers 0 to 2 pick from the array; from 3 up the linked-file icon is used, which also
      // keeps the index within bounds.
      const int n = IconaNodoIter(f.nodoIter(i));
      return QApplication::style()->standardIcon(n < 3 ? kIcone[n] : QStyle::SP_FileLinkIcon);
    }
    // A private role that hands out the icon's number, since a QIcon cannot be compared by kind.
    if (ruolo == Qt::UserRole + 0x60) return IconaNodoIter(f.nodoIter(i));
    const StileNodoIter s = DisegnaCellaIter(f.nodoIter(i), focalizzato);
    if (ruolo == Qt::ForegroundRole) {
      switch (s.colore) {
        case StileNodoIter::Colore::Evidenziato: return QApplication::palette().color(QPalette::Link);
        case StileNodoIter::Colore::Spento: return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        case StileNodoIter::Colore::Rosso: return QColor(Qt::red);
        default: return {};
      }
    }
    // With neither flag set the code falls through to an empty value and the view uses its own
    // font.
    if (ruolo == Qt::FontRole && (s.barrato || s.sottolineato)) {
      QFont font = albero->font();
      font.setStrikeOut(s.barrato);
      font.setUnderline(s.sottolineato);
      return font;
    }
    return {};
  });
}

// The detail area and the done/to-do actions follow the focused node.
void aggiornaDettaglioIter(TPraticaForm& f) {
  // Expects MemoSTATO and both actions to exist, as they are used without a test; the agenda
  // button is optional.
  const int profondita = f.profonditaIterCorrente();
  auto* stato = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoSTATO"));
  QAction* fatto = f.azione(AzionePratica::ITERSTATOFATTO);
  QAction* daFare = f.azione(AzionePratica::ITERSTATODAFARE);
  const NodoIter n = f.nodoIter(f.TreeListITER()->currentIndex());
  // Only a task has a status text, so the memo is emptied at the other depths.
  stato->setPlainText(profondita == 1 ? TestoStatoIncombenza(n) : QString());
  fatto->setVisible(profondita == 0 || profondita == 1);
  daFare->setVisible(profondita == 0 || profondita == 1);
  fatto->setText(profondita == 0 ? QStringLiteral("Segna tutte le incombenze collegate come già fatte")
                                 : QStringLiteral("Segna come già fatto"));
  daFare->setText(profondita == 0 ? QStringLiteral("Segna tutte le incombenze collegate come da fare")
                                  : QStringLiteral("Segna come da fare"));
  if (auto* b = f.findChild<QToolButton*>(QStringLiteral("ToolButtonAGENDA"))) {
    // The depth is tested first, so the database is queried only for a task.
    const bool collegata = profondita == 1 && f.scadenzaCollegata(f.nodoIterCorrente());
    b->setToolTip(collegata ? QStringLiteral("Elimina scadenza da agenda/to-do-list")
                            : QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
    b->setProperty("immagine", collegata ? 1 : 0);
  }
}

bool TPraticaForm::scadenzaCollegata(qint64 incombenza) const {
  // Answers false for key 0 or with no session, before a query is attempted.
  if (!incombenza || !TablePRATICHE.session()) return false;
  db::Session& s = *TablePRATICHE.session();
  const QVariantList p{TipoLinkIter, incombenza};
  // One link in either table is enough: 0 events and 1 to-do entry add up to 1, which is true.
  // TIPOLINK must go with IDLINK, because the number alone does not say what kind of record is
  // linked.
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = ? AND IDLINK = ?"), p).toInt() +
             db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE TIPOLINK = ? AND IDLINK = ?"), p).toInt() >
         0;
}

void TPraticaForm::InserisciScadenzaIter() {
  // One command works both ways: a task with no link gets an agenda entry, a linked one loses its
  // entries after a confirmation.
  if (!diritti_.modifica || profonditaIterCorrente() != 1) return;
  const qint64 incombenza = nodoIterCorrente();
  // The tree's focus and the table's record are separate, and the fields below are read from the
  // record.
  if (!TableITER.moveToKey(incombenza)) return;
  db::Session& s = *TablePRATICHE.session();
  shared::ServiziPratiche& servizi = shared::ServiziAree::pratiche();
  if (!scadenzaCollegata(incombenza)) {
    const auto& inserisci = shared::ServiziAree::azioniRecord().inserisciEvento;
    if (!inserisci) return;
    shared::NuovaVoceAgenda v;
    v.sceltaAgendaOToDo = true;
    v.scelta = 0;
    v.tipoLink = TipoLinkIter;
    // Type and key together are what scadenzaCollegata searches for later, so they must match its
    // query.
    v.idLink = incombenza;
    v.titolo = TableITER.value(QStringLiteral("DESCRIZIONE")).toString() + QStringLiteral(" [Pratica ") +
               TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() + QLatin1Char(']');
    v.descrizione = QStringLiteral("Esame attività per ") + TablePRATICHE.value(QStringLiteral("DESCRIZIONEBREVE")).toString();
    // The first signatory in row order is taken. With none the scalar converts to 0 and the name
    // is left out of the description.
    const qint64 firmatario = db::scalar(s, QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ? "
                                                           "ORDER BY ORDINE, IDUNICO"),
                                         {nIDPratica_, true})
                                  .toLongLong();
    if (firmatario > 0) v.descrizione += QStringLiteral(", ") + shared::NomeSoggetto(&TableSOGGETTI, firmatario);
    const qint64 ufficio = TableITER.value(QStringLiteral("UFFICIO")).toLongLong();
    const QString localita = TableITER.value(QStringLiteral("LOCALITA")).toString();
    const QString nomeUfficio =
        ufficio > 0 ? db::scalar(s, QStringLiteral("SELECT DESCRIZIONE FROM UFFICIPRATICHE WHERE IDUNICO = ?"), {ufficio}).toString()
                    : QString();
    // Office "Catasto" and town "Roma" give "Catasto (Roma)"; without the town just "Catasto",
    // without the office just "Roma".
    v.luogo = nomeUfficio.isEmpty() ? localita
                                    : nomeUfficio + (localita.isEmpty() ? QString() : QStringLiteral(" (") + localita + QLatin1Char(')'));
    v.tuttoIlGiorno = true;
    v.inizio = v.fine = QDateTime::currentDateTime();
    // Pending changes to the task are posted before the entry is created, so the later edit for
    // the assignee starts from a settled row.
    if (TableITER.state() != db::DataSetState::Browse) TableITER.post();
    // A result of 0 or less means that no entry was made, and the task is left unchanged.
    if (inserisci(v) <= 0) return;
    // The entry's holder becomes the task's assignee.
    qint64 assegnatario = 0;
    // inserisci returns just a number, so the holder is read back through the link.
    if (servizi.voceCollegata) assegnatario = servizi.voceCollegata(TipoLinkIter, incombenza).assegnatario;
    if (assegnatario > 0 && TableITER.moveToKey(incombenza) && TableITER.edit()) {
      TableITER.setValue(QStringLiteral("ASSEGNATOA"), assegnatario);
      TableITER.post();
    }
  } else {
    if (!shared::ChiediConferma(QStringLiteral("Eliminare gli eventi correlati al record selezionato?"))) return;
    db::Query eventi(&s);
    eventi.setSql(QStringLiteral("SELECT ID FROM SCHEDULER WHERE TIPOLINK = ? AND IDLINK = ?"));
    eventi.addBind(TipoLinkIter);
    eventi.addBind(incombenza);
    QList<qint64> id;
    // The keys are collected and the query closed before deleting, so no cursor is open on
    // SCHEDULER while its rows go.
    for (eventi.open(); eventi.isActive() && !eventi.eof(); eventi.next()) id << eventi.value(0).toLongLong();
    eventi.close();
    QString errore;
    db::Transaction scollega(s, QStringLiteral("Scadenza dell'incombenza"));
    bool ok = true;
    for (qint64 k : id) {
      shared::VoceAgendaCollegata v;
      v.trovata = true;
      v.id = k;
      // After the first failure `ok` stays false and the remaining deletions are skipped. The
      // service is preferred, and the plain DELETE serves when it is not installed.
      ok = ok && (servizi.eliminaVoce ? servizi.eliminaVoce(v)
                                      : s.execute(QStringLiteral("DELETE FROM SCHEDULER WHERE ID = ?"), {k}, &errore));
    }
    // The commit is the last link of the && chain, so it is reached only when the events and the
    // to-do rows have all been deleted.
    ok = ok && s.execute(QStringLiteral("DELETE FROM TODOLIST WHERE TIPOLINK = ? AND IDLINK = ?"), {TipoLinkIter, incombenza}, &errore) &&
         scollega.commit(&errore);
    if (!ok) return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare gli eventi collegati all'incombenza"), errore);
    // Done after the commit, so a failed deletion leaves the task with its assignee and due date.
    if (TableITER.moveToKey(incombenza) && TableITER.edit()) {
      TableITER.setValue(QStringLiteral("ASSEGNATOA"), 0);
      // A null value that still has the date type empties the field.
      TableITER.setValue(QStringLiteral("DATASCADENZA"), QVariant(QMetaType(QMetaType::QDate)));
      TableITER.post();
    }
    if (servizi.filtraToDoListUtente) servizi.filtraToDoListUtente();
  }
  // Writing the task rebuilds the tree, so the node is focused again before the detail area and
  // the button's state are refreshed.
  selezionaNodoIter(incombenza);
  aggiornaDettaglioIter(*this);
}

// The agenda event or to-do entry linked to the focused task, edited; an event's
// holder and day come back into the task (cleared when the event was deleted).
void ModificaScadenzaIter(TPraticaForm& f) {
  const auto& servizi = shared::ServiziAree::pratiche();
  if (!f.diritti().modifica || f.profonditaIterCorrente() != 1 || !servizi.voceCollegata || !servizi.modificaVoce) return;
  const qint64 incombenza = f.nodoIterCorrente();
  const shared::VoceAgendaCollegata voce = servizi.voceCollegata(TipoLinkIter, incombenza);
  if (!voce.trovata) return;
  servizi.modificaVoce(voce);
  // For a to-do entry nothing is copied back into the task.
  if (!voce.todo) {
    // The link is read a second time because the editor may have changed the event or deleted it.
    const shared::VoceAgendaCollegata dopo = servizi.voceCollegata(TipoLinkIter, incombenza);
    db::Table& t = f.TableITER;
    if (t.moveToKey(incombenza) && !t.isReadOnly() && t.edit()) {
      // False when the event is gone, and also when the link now leads to a to-do entry; assignee
      // and date are then cleared.
      const bool ancora = dopo.trovata && !dopo.todo;
      t.setValue(QStringLiteral("ASSEGNATOA"), ancora ? dopo.assegnatario : 0);
      t.setValue(QStringLiteral("DATASCADENZA"), ancora ? QVariant(dopo.scadenza) : QVariant(QMetaType(QMetaType::QDate)));
      t.post();
    }
  }
  f.selezionaNodoIter(incombenza);
  aggiornaDettaglioIter(f);
}

void registraRoutineIter() {
  CablaggioPratica::registraRoutine(QStringLiteral("ModificaScadenzaIter"),
                                    [](TPraticaForm& f, const QString&) { ModificaScadenzaIter(f); });
  // One function under two names, so both commands insert or delete in the same way.
  const RoutinePratica scadenza = [](TPraticaForm& f, const QString&) { f.InserisciScadenzaIter(); };
  CablaggioPratica::registraRoutine(QStringLiteral("InserisciScadenzaIter"), scadenza);
  CablaggioPratica::registraRoutine(QStringLiteral("VoceAgendaIter"), scadenza);
  CablaggioPratica::registraRoutine(QStringLiteral("CambiaNodoIter"), [](TPraticaForm& f, const QString&) { aggiornaDettaglioIter(f); });
  // A booking's total follows its quantity and unit price.
  CablaggioPratica::registraRoutine(QStringLiteral("CalcolaTotaleSpesa"), [](TPraticaForm& f, const QString&) {
    db::Table& t = f.TableITERSP;
    if (t.isEmpty()) return;
    const double totale = t.value(QStringLiteral("QUANTITA")).toDouble() * t.value(QStringLiteral("UNITARIO")).toDouble();
    // An unchanged total causes no write: quantity 3 at 12.5 makes 37.5, and a row already holding
    // 37.5 is not put into edit.
    if (t.value(QStringLiteral("TOTALE")).toDouble() == totale || t.isReadOnly()) return;
    // An edit opened here is also posted here; one already under way is left open, to be posted or
    // cancelled by whoever began it.
    const bool inModifica = t.state() != db::DataSetState::Browse;
    if (!inModifica && !t.edit()) return;
    t.setValue(QStringLiteral("TOTALE"), totale);
    if (!inModifica) t.post();
  });
}

}  // namespace practices
