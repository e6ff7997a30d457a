#pragma once
// What the agenda lends to the other areas: the link kinds of its entries, the
// storage of the run (made at sign-in on the main window's data session, kept to
// the end), the look-up of an event by id, its custom fields by name, the counting
// and deletion of the entries linked to a record, the effects of an entry on the
// record it is linked to, and the privacy rule. Nothing here exposes the storage's
// internals: other areas hold events as opaque pointers.

#include "shared/dati/Ricerche.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Session;
}

namespace agenda {

class SchedulerEvent;
class SchedulerDBStorage;

// Link kinds (TIPOLINK) of SCHEDULER and TODOLIST, as the deadline buttons use them.
inline constexpr int TipoLinkNessuno = shared::LinkNessuno;
inline constexpr int TipoLinkRegistro = shared::LinkRegistro;
inline constexpr int TipoLinkIter = shared::LinkIter;
inline constexpr int TipoLinkResiduoParcella = shared::LinkResiduoParcella;
// The expiry of a subject's identity document: IDLINK is SOGGETTI.CODICE.
inline constexpr int TipoLinkScadenzaDocumentoIdentita = shared::LinkDocumentoIdentita;

class ServiziAgenda {
 public:
  // The storage of the run, bound to SCHEDULER of `sessione` and showing the agenda
  // of user `codice` (its name `login`); replaces an earlier one.
  static SchedulerDBStorage* ApriStorage(db::Session& sessione, const QVariant& codice, const QString& login,
                                         QString* errore = nullptr);
  static SchedulerDBStorage* Storage();
  static void ChiudiStorage();

  // The stored event with that id (an integer or its text), nullptr when none.
  static SchedulerEvent* EventoPerID(const QVariant& id);
  static bool LeggiCampo(const SchedulerEvent* evento, const QString& nome, QVariant& valore);
  static bool ScriviCampo(SchedulerEvent* evento, const QString& nome, const QVariant& valore, QString* errore = nullptr);
  static void EliminaEvento(SchedulerEvent* evento);

  // The SCHEDULER rows, then the TODOLIST rows, of a link kind and record.
  static qint64 ContaVoci(int tipoLink, qint64 id);
  // Every SCHEDULER and TODOLIST row of the kind and record, in one transaction;
  // the storage of the run forgets the events it held of them.
  static bool EliminaVoci(int tipoLink, qint64 id, QString* errore = nullptr);
};

// ---- an event changed by another workstation ----

// Whether the archive's row of a stored event was written after this copy was read
// (its LASTUPDATE differs); the archive's stamp in *archivio.
bool ModificatoAltrove(const SchedulerEvent& evento, QVariant* archivio = nullptr);
enum class RispostaModificaAltrove { Sovrascrivi, Ricarica, Annulla };
// The question of a stale copy: overwrite the other workstation's changes, reload the
// stored event, or go back to what was typed.
RispostaModificaAltrove ChiediModificaAltrove();

// ---- effects of an entry on its linked record ----

// A to-do item done or not done: the register entry's or the step's doer (and, for a
// step, the day: today).
void EffettoFattoVoce(int tipoLink, qint64 idLink, bool fatto);
// An event done or not done: as above, but a step is dated today while the event is
// in progress at `adesso`, else on the event's start day.
void EffettoFattoEvento(int tipoLink, qint64 idLink, bool fatto, const QDateTime& inizio, const QDateTime& fine,
                        const QDateTime& adesso);
QDate DataFattoEvento(const QDateTime& inizio, const QDateTime& fine, const QDateTime& adesso);
// A new kind-6 event: the step falls due on the event's day.
void EffettoNuovoEventoIter(qint64 iter, const QDateTime& inizio);
// A link changed to kind 6 in the editor: the step goes to the shown user, due then.
void EffettoCollegamentoIter(qint64 iter, const QDateTime& inizio);
// IDSPESE: the ITER ids booked from an event, in decimal, one per CR LF line.
QList<qint64> LeggiIdSpese(const QVariant& valore);
QString ScriviIdSpese(const QList<qint64>& ids);

// ---- privacy ----

struct VistaEvento {
  QString caption, message, location;
  bool nascosto = false;  // left out of lists
};
// What a viewer sees of an event: a private event of another user's agenda reads
// "Evento privato", without message and location, and stays out of the lists.
VistaEvento VistaPerUtente(const QString& caption, const QString& message, const QString& location, bool privato,
                           const QVariant& proprietario, const QVariant& osservatore);

}  // namespace agenda
