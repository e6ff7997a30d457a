#include "agenda/ServiziAgenda.h"

#include "agenda/storage/SchedulerDBStorage.h"
#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "agenda/storage/SchedulerEvent.h"

#include <memory>

namespace agenda {

namespace {
// Sole owner of the storage. It is returned by reference so that opening and closing can replace
// or empty it; the pointers given to callers do not own anything.
std::unique_ptr<SchedulerDBStorage>& storageDellaSessione() {
  static std::unique_ptr<SchedulerDBStorage> s;
  return s;
}

const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

// Prepares the new storage completely before it takes the place of the old one. If Apri fails, the
// earlier storage stays in use and nullptr is returned.
SchedulerDBStorage* ServiziAgenda::ApriStorage(db::Session& sessione, const QVariant& codice, const QString& login,
                                               QString* errore) {
  auto s = std::make_unique<SchedulerDBStorage>(&sessione);
  if (!s->Apri(errore)) return nullptr;
  s->ImpostaRisorsa(codice, login);
  s->SetFiltroRisorsa(codice);
  // The first load of the run happens whatever the refresh flag says.
  const auto aggiorna = std::exchange(s->AggiornaAgenda, [] { return true; });
  // The user filter has to be set before this load. The real refresh check goes back right after
  // it, so later refreshes obey it again.
  s->FullRefresh();
  s->AggiornaAgenda = aggiorna;
  // Destroys the earlier storage, if there was one: pointers to it obtained before this point must
  // not be used any more.
  storageDellaSessione() = std::move(s);
  return storageDellaSessione().get();
}

SchedulerDBStorage* ServiziAgenda::Storage() { return storageDellaSessione().get(); }

void ServiziAgenda::ChiudiStorage() { storageDellaSessione().reset(); }

SchedulerEvent* ServiziAgenda::EventoPerID(const QVariant& id) {
  SchedulerDBStorage* s = Storage();
  return s ? s->GetEventByID(id) : nullptr;
}

bool ServiziAgenda::LeggiCampo(const SchedulerEvent* evento, const QString& nome, QVariant& valore) {
  return evento && evento->GetCustomFieldValueByName(nome, valore);
}

// Succeeds when the field was set and the storage recorded no error while doing so. A null event
// gives false and leaves errore untouched.
bool ServiziAgenda::ScriviCampo(SchedulerEvent* evento, const QString& nome, const QVariant& valore, QString* errore) {
  if (!evento) return false;
  // Clears the last error first; otherwise one left by an earlier operation would make this write
  // look failed.
  if (evento->Storage()) evento->Storage()->SegnalaErrore(QString());
  if (!evento->SetCustomFieldValueByName(nome, valore, errore)) return false;
  if (evento->Storage() && !evento->Storage()->UltimoErrore().isEmpty()) {
    if (errore) *errore = evento->Storage()->UltimoErrore();
    return false;
  }
  return true;
}

void ServiziAgenda::EliminaEvento(SchedulerEvent* evento) {
  if (evento) evento->Delete();
}

qint64 ServiziAgenda::ContaVoci(int tipoLink, qint64 id) {
  db::Session* s = shared::SessioneDati();
  if (!s) return 0;
  qint64 n = 0;
  for (const char* tabella : {"SCHEDULER", "TODOLIST"})
    n += db::scalar(*s, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella) +
                            QStringLiteral(" WHERE TIPOLINK = ? AND IDLINK = ?"),
                    {tipoLink, id})
             .toLongLong();
  return n;
}

// Deletes from the database first and touches the events in memory after the commit has succeeded,
// so a failed delete leaves the storage as it was. Without a data session it returns false and
// errore is not filled.
bool ServiziAgenda::EliminaVoci(int tipoLink, qint64 id, QString* errore) {
  db::Session* s = shared::SessioneDati();
  if (!s) return false;
  {
    db::Transaction t(*s, QStringLiteral("eliminazione scadenze collegate"));
    for (const char* tabella : {"SCHEDULER", "TODOLIST"})
      if (!s->execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) +
                          QStringLiteral(" WHERE TIPOLINK = ? AND IDLINK = ?"),
                      {tipoLink, id}, errore))
        return false;
    if (!t.commit(errore)) return false;
  }
  // The rows are gone: the storage of the run lets go of what it held of them.
  if (SchedulerDBStorage* st = Storage()) {
    st->BeginUpdate();
    // The condition repeats the WHERE of the deletes on the fields held in memory; the two must
    // stay in step, or the storage would keep events whose rows are gone.
    st->DimenticaEventi([&](const SchedulerEvent& e) {
      return InteroDa(e.CustomField(QStringLiteral("TIPOLINK")), 0) == tipoLink &&
             e.CustomField(QStringLiteral("IDLINK")).toLongLong() == id;
    });
    st->EndUpdate();
  }
  return true;
}

// ---- effects on linked records ----

void EffettoFattoVoce(int tipoLink, qint64 idLink, bool fatto) {
  // Other link kinds have no effect on a linked record.
  if (tipoLink == shared::LinkRegistro) shared::ImpostaFattoDaRegistro(idLink, fatto);
  if (tipoLink == shared::LinkIter) shared::ImpostaFattoDaIter(idLink, fatto);
}

// Both ends count as in progress. For an event from Monday 09:00 to Wednesday 18:00, marking it on
// Tuesday gives Tuesday; marking it on Thursday gives Monday.
QDate DataFattoEvento(const QDateTime& inizio, const QDateTime& fine, const QDateTime& adesso) {
  return inizio <= adesso && fine >= adesso ? adesso.date() : inizio.date();
}

// The date is worked out only for a step being marked done; undoing passes a null date.
void EffettoFattoEvento(int tipoLink, qint64 idLink, bool fatto, const QDateTime& inizio, const QDateTime& fine,
                        const QDateTime& adesso) {
  if (tipoLink == shared::LinkRegistro) shared::ImpostaFattoDaRegistro(idLink, fatto);
  if (tipoLink == shared::LinkIter)
    shared::ImpostaFattoDaIter(idLink, fatto, fatto ? DataFattoEvento(inizio, fine, adesso) : QDate());
}

void EffettoNuovoEventoIter(qint64 iter, const QDateTime& inizio) { shared::ImpostaScadenzaIter(iter, inizio.date()); }

void EffettoCollegamentoIter(qint64 iter, const QDateTime& inizio) { shared::AssegnaIter(iter, inizio.date()); }

// Splits on the line feed and trims, which also removes the carriage return. Lines that are not
// whole numbers are skipped, so "12", "x", "15" on three lines give 12 and 15. Order and
// duplicates are kept.
QList<qint64> LeggiIdSpese(const QVariant& valore) {
  QList<qint64> ids;
  if (valore.isNull()) return ids;
  for (const QString& riga : valore.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = riga.trimmed().toLongLong(&ok);
    if (ok) ids.append(id);
  }
  return ids;
}

// The separator goes between ids, with none after the last; an empty list gives an empty string.
QString ScriviIdSpese(const QList<qint64>& ids) {
  QStringList righe;
  for (qint64 id : ids) righe.append(QString::number(id));
  return righe.join(kCrLf);
}

VistaEvento VistaPerUtente(const QString& caption, const QString& message, const QString& location, bool privato,
                           const QVariant& proprietario, const QVariant& osservatore) {
  // An event counts as someone else's unless the comparison confirms that owner and viewer are the
  // same, so a doubtful case falls on the private side.
  const bool altrui = !VarEqualsNotEmpty(proprietario, osservatore);
  if (privato && altrui) return {QStringLiteral("Evento privato"), QString(), QString(), true};
  return {caption, message, location, false};
}

// False for an event without a positive id, which has no row to compare with; in that case
// archivio is not written. It reads the stamp from the database at each call, so the answer holds
// for that moment.
bool ModificatoAltrove(const SchedulerEvent& e, QVariant* archivio) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !e.ID().isValid() || e.ID().toLongLong() <= 0) return false;
  const QVariant stampa = db::scalar(m->SessionDATA, QStringLiteral("SELECT LASTUPDATE FROM SCHEDULER WHERE ID = ?"), {e.ID()});
  if (archivio) *archivio = stampa;
  if (stampa.isNull()) return false;
  // The engines give a timestamp or its ISO text (with a blank or a "T"), to the second.
  const auto secondi = [](const QVariant& v) {
    QDateTime t;
    if (v.typeId() == QMetaType::QString) {
      // Nineteen characters reach exactly to the seconds, as in yyyy-MM-dd HH:mm:ss, so fractions
      // are cut off. The blank at index 10 becomes a T before the ISO parse.
      QString s = v.toString().left(19);
      if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s[10] = QLatin1Char('T');
      t = QDateTime::fromString(s, Qt::ISODate);
    } else {
      t = v.toDateTime();
    }
    // A value that cannot be read counts as 0, so two unreadable stamps compare as equal.
    return t.isValid() ? t.toSecsSinceEpoch() : qint64(0);
  };
  // Compares for difference, not for later: an archive stamp older than the copy's also counts as
  // a change.
  return secondi(stampa) != secondi(e.CustomField(QStringLiteral("LASTUPDATE")));
}

RispostaModificaAltrove ChiediModificaAltrove() {
  using shared::Pulsante;
  const int r = shared::MessaggioPulsantiPersonalizzati(
      QStringLiteral("L'evento è stato modificato da un'altra postazione dopo che è stato letto. Sovrascrivere le "
                     "modifiche dell'altra postazione, ricaricare l'evento dall'archivio o tornare all'evento?"),
      shared::TipoBox::Avviso, {Pulsante::Cancel, Pulsante::Yes, Pulsante::No},  // Annulla by default
      {QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Annulla")},
      {QStringLiteral("Sovrascrivi"), QStringLiteral("Ricarica"), QStringLiteral("Annulla")}, QStringLiteral("Evento"));
  // Overwriting takes an explicit Yes. Results other than Yes and No end as Annulla, which goes
  // back to the event.
  if (r == int(Pulsante::Yes)) return RispostaModificaAltrove::Sovrascrivi;
  if (r == int(Pulsante::No)) return RispostaModificaAltrove::Ricarica;
  return RispostaModificaAltrove::Annulla;
}

}  // namespace agenda
