#pragma once
// One agenda event held by the event storage: a simple appointment, a recurring
// pattern, one of its occurrences or exceptions, a group or a task. Its persistent
// values are the slots of its record (one per storage field); the values read most
// are computed once into a cached block and recomputed lazily after any change.
// Everything runs on the GUI thread, so the cache needs no lock; a load marks the
// block valid first, so reads made during the load (the time calculator reading
// linked events) never start a second load of the same event.

#include "agenda/storage/CampiStorage.h"
#include "agenda/storage/DataOra.h"
#include "agenda/storage/RecurrenceInfo.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace agenda {

class StorageEventi;
class SchedulerEventLinks;
class SchedulerEventGroupItems;
enum class SchedulerEventRelation : int;

enum class EventType : quint8 { etNone = 0, etPattern = 1, etOccurrence = 2, etException = 3, etCustom = 4 };

enum class SchedulerEventTaskStatus : int { tsNotStarted = 0, tsInProgress = 1, tsComplete = 2, tsWaiting = 3, tsDeferred = 4 };

// Bits of the options word (the OPTIONS column).
namespace opzioni_evento {
inline constexpr int AllDayEvent = 1, Enabled = 2, Reminder = 4, LinksCollapsed = 8, IsGroup = 16;
}

// Show-time-as states.
namespace stato_evento {
inline constexpr int Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3;
}

inline constexpr int ColoreEtichettaPredefinito = 0x20000000;

struct EventCalculatedInfo {
  int Options = 0;
  int ActualStart = 0;
  int ActualFinish = 0;
  agenda::EventType EventType = agenda::EventType::etNone;
  DataOra Start = 0;
  DataOra Finish = 0;
  DataOra Duration = 0;
  int DayStart = 0;
  int DayFinish = 0;
  int State = 0;
  QVariant ResourceID;
  QHash<QString, int> ResourceIDHashTable;
  QByteArray RecurrenceInfo;
  bool Visible = true;
};

class SchedulerEvent {
 public:
  explicit SchedulerEvent(StorageEventi* storage = nullptr);
  virtual ~SchedulerEvent();
  SchedulerEvent(const SchedulerEvent&) = delete;
  SchedulerEvent& operator=(const SchedulerEvent&) = delete;

  StorageEventi* Storage() const { return storage_; }
  int ValueCount() const { return static_cast<int>(record_.size()); }
  virtual double TimeBias() const;

  // Identity and the storage's bookkeeping.
  QVariant ID() const { return id_; }
  void SetID(const QVariant& id);
  int Index() const { return indice_; }
  void SetIndex(int indice) { indice_ = indice; }
  SchedulerEvent* Pattern() const { return pattern_; }
  void SetPattern(SchedulerEvent* pattern) { pattern_ = pattern; }
  SchedulerEvent* Link() const { return link_; }  // next member of a pattern's exception chain
  void SetLink(SchedulerEvent* successivo) { link_ = successivo; }
  bool SkipExceptions() const { return skipExceptions_; }
  void SetSkipExceptions(bool v) { skipExceptions_ = v; }
  void* Data() const { return data_; }
  void SetData(void* d) { data_ = d; }
  bool IsModified() const { return modificato_; }
  void SetModified(bool v) { modificato_ = v; }
  bool IsDeletion() const { return inEliminazione_; }
  void SetIsDeletion(bool v) { inEliminazione_ = v; }
  bool IsDataValid() const { return datiValidi_; }
  // Marking the block stale also marks stale the events whose times depend on this one.
  void SetIsDataValid(bool v);

  // Value access.
  virtual QVariant GetValueByIndex(int indice) const;  // inherited from the pattern where the rule says
  virtual QVariant GetFieldValueDef(int indice, const QVariant& predefinito) const;
  void SetFieldValue(int indice, const QVariant& valore);
  virtual void SetValueByIndex(int indice, const QVariant& valore);

  // Custom fields. The by-name read fails with the unknown-field-name text, every
  // write and the read of a field of another storage with the invalid-custom-field text.
  bool GetCustomFieldValueByName(const QString& nome, QVariant& valore, QString* errore = nullptr) const;
  bool GetCustomFieldValueByIndex(int posizione, QVariant& valore, QString* errore = nullptr) const;
  bool GetCustomFieldValue(const StorageEventi* storage, int indiceCampo, QVariant& valore, QString* errore = nullptr) const;
  bool SetCustomFieldValueByName(const QString& nome, const QVariant& valore, QString* errore = nullptr);
  bool SetCustomFieldValueByIndex(int posizione, const QVariant& valore, QString* errore = nullptr);
  bool SetCustomFieldValue(const StorageEventi* storage, int indiceCampo, const QVariant& valore, QString* errore = nullptr);
  // Shorthand for program code that names its own columns: Null when missing.
  QVariant CustomField(const QString& nome) const;

  // Cached values.
  DataOra Start() const;
  void SetStart(DataOra v);
  DataOra Finish() const;
  void SetFinish(DataOra v);
  DataOra Duration() const;  // whole minutes
  void SetDuration(DataOra v);
  DataOra UTCStart() const;
  void SetUTCStart(DataOra v);
  DataOra UTCFinish() const;
  void SetUTCFinish(DataOra v);
  int State() const;
  void SetState(int v);
  int Options() const;
  bool AllDayEvent() const;
  void SetAllDayEvent(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  bool Reminder() const;
  void SetReminder(bool v);
  bool IsGroup() const;
  void SetIsGroup(bool v);
  bool LinksCollapsed() const;
  void SetLinksCollapsed(bool v);
  int ActualStart() const;
  int ActualFinish() const;
  int DayStart() const;
  int DayFinish() const;
  bool Visible() const;
  QVariant ResourceID() const;
  void SetResourceID(const QVariant& v);
  int ResourceIDCount() const;
  bool Shared() const;
  QVariant GetResourceIDs(int posizione) const;
  // Position of the id in ResourceID by its text, -1 when the event lacks it.
  int ResourceIDPosition(const QVariant& id) const;
  bool GetRecurrenceInfoValue(QByteArray& valore) const;
  void SetRecurrenceInfoValue(const QByteArray& valore);

  // Values read from the record each time.
  agenda::EventType EventType() const;
  void SetEventType(agenda::EventType t);
  bool IsRecurring() const;
  QString Caption() const;
  void SetCaption(const QString& v);
  QString Location() const;
  void SetLocation(const QString& v);
  QString Message() const;
  void SetMessage(const QString& v);
  int LabelColor() const;
  void SetLabelColor(int v);
  QVariant ParentID() const;
  void SetParentID(const QVariant& v);
  int RecurrenceIndex() const;
  void SetRecurrenceIndex(int v);
  DataOra ReminderDate() const;
  void SetReminderDate(DataOra v);
  int ReminderMinutesBeforeStart() const;
  void SetReminderMinutesBeforeStart(int v);
  QVariant GroupID() const;
  int TaskComplete() const;
  void SetTaskComplete(int v);
  int TaskIndex() const;
  void SetTaskIndex(int v);
  SchedulerEventTaskStatus TaskStatus() const;
  void SetTaskStatus(SchedulerEventTaskStatus s);
  DataOra GetCompletedDuration() const;
  bool IsAllDayOrLonger() const;

  SchedulerEventRecurrenceInfo& RecurrenceInfo() { return *recurrenceInfo_; }
  const SchedulerEventRecurrenceInfo& RecurrenceInfo() const { return *recurrenceInfo_; }
  void SetRecurrenceInfo(const SchedulerEventRecurrenceInfo& altra) { recurrenceInfo_->Assign(altra); }

  // The values of a new event.
  virtual void AssignDefaultValues();

  // The stored times, ignoring links and groups (the field minus the time bias).
  DataOra StoredStart() const;
  DataOra StoredFinish() const;

  // The exception chain of a pattern.
  bool FindExceptionByIndex(int indiceRicorrenza, SchedulerEvent*& trovato) const;
  QList<SchedulerEvent*> GetRecurrenceChain() const;
  bool HasExceptions() const;
  // Whether one of this pattern's occurrences may take the new times without
  // colliding with its siblings; `codice` gets the calculator's 0, 1 or 2.
  bool ValidateOccurrenceTimeBounds(const SchedulerEvent& occorrenza, DataOra nuovoInizio, DataOra nuovaFine,
                                    int* codice = nullptr) const;

  // Moving, within the valid task time range.
  bool CanMoveTo(DataOra inizio) const;
  void MoveTo(DataOra inizio);

  // Task links.
  SchedulerEventLinks& TaskLinks() { return *taskLinks_; }
  const SchedulerEventLinks& TaskLinks() const { return *taskLinks_; }
  const QList<SchedulerEvent*>& TaskLinkOwners() const { return taskLinkOwners_; }
  bool AllowLink(const SchedulerEvent* evento) const;
  bool CanLink(const SchedulerEvent* evento) const;
  bool GetTaskLinkOwnerRelation(const SchedulerEvent& proprietario, SchedulerEventRelation& relazione) const;
  void GetValidTaskTimeRange(DataOra& inizio, DataOra& fine) const;
  virtual void CalculateValidTaskTimeRange(DataOra& inizio, DataOra& fine) const;
  void GetValidTaskTimeRangeByRelation(SchedulerEventRelation relazione, const SchedulerEvent* proprietario,
                                       DataOra& inizio, DataOra& fine) const;
  void LoadTaskLinks();
  void ResetLinks();
  void ValidateTaskLinks();
  void RemoveTaskLinksTo(SchedulerEvent* evento);
  void RemoveFromTaskLinkOwners();
  void TaskLinksChanged();

  // Groups.
  SchedulerEventGroupItems& GroupItems() { return *groupItems_; }
  const SchedulerEventGroupItems& GroupItems() const { return *groupItems_; }
  SchedulerEvent* ParentGroup() const { return parentGroup_; }
  void SetParentGroup(SchedulerEvent* gruppo);
  bool AddGroupChild(SchedulerEvent* figlio);
  bool RemoveGroupChild(SchedulerEvent* figlio);
  void UpdateParentGroup();
  bool HasAsParentGroup(const SchedulerEvent* evento) const;
  bool HasChildren() const;
  bool IsGroupOf(const SchedulerEvent* evento) const;

  // Editing: while the count is above zero the values live in an editing record,
  // applied to the storage on the outermost EndEditing (posted at once on a
  // data-bound storage); Cancel drops them.
  virtual void BeginEditing();
  virtual void EndEditing();
  void Cancel();
  void Post();
  bool IsEditing() const { return contaModifica_ > 0; }
  int EditCount() const { return contaModifica_; }
  bool ApplyChanges();
  // The storage's own slot write: the editing record while edited, else the record.
  void ScriviSlot(int indice, const QVariant& valore);
  // After a post: the editing record becomes the record.
  void ScambiaRecordModifica();
  // A new event once stored: its editing record becomes its record, editing ends.
  void ChiudiModifica();
  // All values at once (the editing record while edited): a copy shares the
  // source's slots until one of them is written.
  void ImpostaValori(const QVector<QVariant>& valori);
  // A load fills the record at once, without notices.
  void CaricaRecord(QVector<QVariant> valori, const QVariant& id);
  // The values as they read now (the editing record while edited).
  const QVector<QVariant>& Valori() const { return modifica_ ? *modifica_ : record_; }
  // Grows or shrinks the record to the storage's field count; `vuota` empties one slot.
  void AdattaRecord(int campi, int vuota = -1, int rimossa = -1);

  // Copying values from another event (the ID stays).
  virtual void Assign(const SchedulerEvent& altro);
  void AssignAttributes(const SchedulerEvent& sorgente, bool usaTempi);

  // Deleting: an occurrence becomes a stored exception, a custom occurrence turns
  // into one, anything else leaves the storage (a pattern with its chain).
  virtual void Delete();
  void DeleteExceptions();
  void RemoveRecurrence();
  // A pattern's occurrence on the day of `data` (a chain member, else a new unposted
  // event of the storage); nullptr when the day has none.
  SchedulerEvent* GetOccurrence(DataOra data);
  DataOra GetOriginalDate() const;

  // Sharing with resources (ids are user codes).
  void ShareWithResource(const QVariant& id);
  void UnshareWithResource(const QVariant& id);
  void ReplaceResourceID(const QVariant& id);
  bool IsSharedWithResource(const QVariant& id) const;
  // With no resource given (Null) every event belongs to it.
  bool IsResourceEvent(const QVariant& idRisorsa, bool anchesenzaRisorsa) const;

  // Day membership: an event ending at midnight belongs to the day before, unless
  // it also starts at that midnight.
  bool IsDayEvent(int giorno) const;
  bool IsDayEvent(DataOra data) const { return IsDayEvent(NumeroGiorno(data)); }
  bool IntersectsDays(int primo, int ultimo) const;
  void GetTimeRange(DataOra& inizio, DataOra& fine) const;
  // Whether busy time of the event collides with other events; a pattern is looked
  // at up to 30 days past its finish.
  bool Conflicts(bool escludiSenzaRisorsa) const;

  // Loads the cached block when it is stale.
  void CheckDataValid() const;
  bool IsLoadingData() const { return inCaricamento_; }

 protected:
  // Writes through the record, the single write path of every property.
  const QVector<QVariant>& Record() const { return record_; }

 private:
  friend class SchedulerEventItemLink;
  friend class SchedulerEventGroupItems;

  void CaricaDatiEvento() const;
  const EventCalculatedInfo& Info() const;
  void ScriviTempo(int indice, DataOra v);
  void ImpostaBitOpzione(int bit, bool v);
  void UpdateReminderDate();
  void UpdateReminderResourcesData();
  void InvalidateDependents();
  void EventTypeChanging(agenda::EventType nuovo);
  bool HaDipendenzeDiTempo() const;
  bool errore(QString* dest, const QString& testo) const;

  StorageEventi* storage_;
  QVector<QVariant> record_;
  QVariant id_ = QVariant::fromValue(nullptr);
  int indice_ = -1;
  SchedulerEvent* pattern_ = nullptr;
  SchedulerEvent* link_ = nullptr;
  SchedulerEvent* parentGroup_ = nullptr;
  bool skipExceptions_ = false;
  bool modificato_ = false;
  bool inEliminazione_ = false;
  int prevTaskComplete_ = 0;
  void* data_ = nullptr;
  mutable bool datiValidi_ = false;
  mutable bool inCaricamento_ = false;
  mutable EventCalculatedInfo info_;
  std::unique_ptr<SchedulerEventRecurrenceInfo> recurrenceInfo_;
  std::unique_ptr<SchedulerEventLinks> taskLinks_;
  QList<SchedulerEvent*> taskLinkOwners_;
  std::unique_ptr<SchedulerEventGroupItems> groupItems_;
  std::optional<QVector<QVariant>> modifica_;
  int contaModifica_ = 0;
};

// The look-ahead of conflicts and free-time searches, in days.
inline constexpr int SearchRangeDays = 30;

// The variant helpers of the storage.
int InteroDa(const QVariant& v, int predefinito);
DataOra DataOraDaVariant(const QVariant& v, DataOra predefinito);

}  // namespace agenda
