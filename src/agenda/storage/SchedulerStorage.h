#pragma once
// The event storage: every agenda event in memory, and the one place through which
// events are created, changed, posted, deleted and looked up. It owns the events
// (each lives in exactly one of the new, stored and deleted lists), the custom
// fields, the resources and the editing infos, and tells its listeners about
// changes, holding the notices back inside nestable update brackets. This class
// keeps no database: the descendant bound to SCHEDULER writes through the hooks
// InsertEventRecord, EditEventRecord, WriteEventValue, PostEventRecord,
// DeleteEventRecord and ReloadEvents. Everything runs on the GUI thread.

#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/SchedulerResources.h"
#include "agenda/storage/StorageEventi.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace agenda {

class SchedulerStorage;
class SchedulerFilteredEventList;
class SchedulerEditingEventInfoList;

class SchedulerStorageListener {
 public:
  virtual ~SchedulerStorageListener() = default;
  virtual void StorageChanged(SchedulerStorage* storage) = 0;
  virtual void StorageRemoved(SchedulerStorage* storage) = 0;
};

class SchedulerStorageListener2 : public SchedulerStorageListener {
 public:
  virtual void EventPosted(SchedulerEvent* evento) = 0;
  virtual void EventRemoved(SchedulerEvent* evento) = 0;
};

// How a field's slot holds its values.
enum class TipoValoreCampo { Testo, Intero, DataEOra, Variant };

// A holiday the agenda page lists; a recurring one carries its pattern record.
struct Festivita {
  DataOra data = 0;
  QString testo;
  bool visibile = true;
  QByteArray ricorrenza;  // empty: that day only
};

class SchedulerStorage : public StorageEventi {
 public:
  explicit SchedulerStorage(QStringList campiPersonalizzati = CampiPersonalizzatiProgramma());
  ~SchedulerStorage() override;

  // ---- fields ----
  TipoValoreCampo FieldValueType(int indice) const;
  // Changing the type empties that slot in every loaded event.
  void SetFieldValueType(int indice, TipoValoreCampo tipo);
  // The index of a custom field by name (ignoring case), -1 when none.
  int ItemByName(const QString& nome) const { return CustomFieldIndexByName(nome); }
  int AddCustomField(const QString& nome);
  bool RemoveCustomField(const QString& nome);
  // Fields the bound data supplies; every field is active on the bare storage.
  virtual bool IsFieldActive(int) const { return true; }

  // ---- lists ----
  int EventCount() const { return static_cast<int>(eventi_.size()); }
  SchedulerEvent* Events(int i) const;
  int NewEventCount() const { return static_cast<int>(nuovi_.size()); }
  bool IsNewEvent(const SchedulerEvent& evento) const override;
  bool IsEventDeleted(const SchedulerEvent& evento) const;
  // The stored events by start, finish and index.
  const QList<SchedulerEvent*>& GetSortedList();

  // ---- update brackets and notices ----
  void BeginUpdate() override;
  void EndUpdate() override;
  bool IsLocked() const { return lockCount_ > 0; }
  int LockCount() const { return lockCount_; }
  void NotifyChanged() override;
  void NotifyListeners(SchedulerEvent* evento, bool rimosso, bool controllaBlocco);
  void LayoutChanged() { NotifyListeners(nullptr, false, true); }
  void AddListener(SchedulerStorageListener* l);
  void RemoveListener(SchedulerStorageListener* l);
  bool HasListener(const SchedulerStorageListener* l) const { return ascoltatori_.contains(const_cast<SchedulerStorageListener*>(l)); }

  // Re-reads the events, only while AggiornaAgenda answers true; at any other time
  // only the views repaint. Deferred while loading or rebuilding.
  void FullRefresh();
  std::function<bool()> AggiornaAgenda = [] { return true; };
  bool RefreshNeeded() const { return refreshNeeded_; }
  bool IsLoading() const override { return caricamento_; }
  bool IsUpdatingStructure() const override { return strutturaInCorso_ > 0; }
  bool IsDestroying() const override { return distruzione_; }
  void StructureChanged() override;
  void UpdateStructure();
  // While a component load runs every refresh is deferred.
  void SetComponentLoading(bool v) { componenteInCaricamento_ = v; }

  // ---- handlers of the program ----
  std::function<bool(SchedulerEvent&)> OnEventDeleted;
  std::function<bool(SchedulerEvent&)> OnEventInserted;
  std::function<bool(SchedulerEvent&)> OnEventModified;
  std::function<bool(const SchedulerEvent&, const SchedulerEvent&)> OnEventIntersect;
  std::function<bool(const SchedulerEvent&)> OnFilterEvent;
  // The reminders' refresh and their timers, as the storage asks for them.
  std::function<void()> OnRefreshReminders;
  std::function<void()> OnStopReminders;

  bool DoEventDeleted(SchedulerEvent& e) { return OnEventDeleted && OnEventDeleted(e); }
  bool DoEventInserted(SchedulerEvent& e) { return OnEventInserted && OnEventInserted(e); }
  bool DoEventModified(SchedulerEvent& e) override { return e.IsModified() && OnEventModified && OnEventModified(e); }
  bool DoEventIntersect(const SchedulerEvent& a, const SchedulerEvent& b) const {
    return OnEventIntersect && OnEventIntersect(a, b);
  }
  bool EventsConflict(const SchedulerEvent& a, const SchedulerEvent& b) const { return !DoEventIntersect(a, b); }
  bool DoFilterEvent(const SchedulerEvent& e) const { return !OnFilterEvent || OnFilterEvent(e); }

  // ---- events ----
  SchedulerEvent* createEvent() override;
  void PostEvent(SchedulerEvent& evento) override;
  bool PostEventChanges(SchedulerEvent& evento) override;
  void SetEventValue(SchedulerEvent& evento, int indice, const QVariant& valore) override;
  void CancelEvent(SchedulerEvent& evento) override;
  void DeleteEvent(SchedulerEvent& evento) override;
  void PostEvents();
  void Clear();
  // Lets go of the stored events that match, writing nothing (their rows are gone).
  void DimenticaEventi(const std::function<bool(const SchedulerEvent&)>& quali);
  // The stored event whose id equals `id` (an integer or its text), never a new one.
  SchedulerEvent* GetEventByID(const QVariant& id) const override;
  bool GetEvents(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine, const QVariant& risorsa = QVariant());
  bool GetEvents(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine, const QVariantList& risorse);
  bool GetReminderEvents(DataOra quando, SchedulerFilteredEventList& lista);
  SchedulerEvent* CreateOccurrence(SchedulerEvent& pattern, DataOra data, agenda::EventType tipo);
  std::function<DataOra()> OraPromemoria = [] { return Adesso(); };

  // ---- holidays ----
  QList<Festivita> Holidays;
  void GenerateHolidayEvents(const QVariant& risorsa);
  bool GetHolidayNamesByDate(QStringList& nomi, bool soloVisibili, DataOra data) const;
  void PopulateHolidayDates(QList<DataOra>* elenco, bool soloVisibili, bool svuota, DataOra inizio, DataOra fine) const;

  // ---- resources ----
  SchedulerStorageResources& Resources() { return risorse_; }
  const SchedulerStorageResources& Resources() const { return risorse_; }
  int ResourceCount() const { return risorse_.Count(); }
  QVariant ResourceIDs(int i) const;
  QString ResourceNames(int i) const;
  bool IsResourceKnown(const QVariant& id) const override;
  void RisorseCambiate();
  void InitRestore() { risorse_.InitRestore(); }
  void DoneRestore() { risorse_.DoneRestore(); }

  // ---- editing infos ----
  SchedulerEditingEventInfoList& EditingEventInfoList() { return *infoModifica_; }

  // ---- conflicts and free time ----
  bool EventConflicts(const SchedulerEvent& evento, DataOra inizio, DataOra fine, bool escludiSenzaRisorsa) const override;
  bool FindAvailableTime(DataOra& inizio, DataOra& fine, const SchedulerEvent* escluso, DataOra durata,
                         bool escludiSenzaRisorsa, const QVariant& risorsa, bool tuttoIlGiorno);
  bool FindAvailableAllDay(DataOra& inizio, DataOra& fine, DataOra durata, bool escludiSenzaRisorsa,
                           const QVariant& risorsa);
  bool FindAvailableTime(SchedulerEvent& evento, bool escludiSenzaRisorsa, DataOra& inizio, DataOra& fine);
  bool AllowLink(const SchedulerEvent& evento, const SchedulerEvent& collegato) const override;

  bool ReminderDefault() const override { return promemoriaPredefinito_; }
  void SetReminderDefault(bool v) { promemoriaPredefinito_ = v; }

 protected:
  // Hooks of the data-bound descendant; the bare storage keeps nothing.
  virtual bool InsertEventRecord(SchedulerEvent&) { return false; }
  virtual bool EditEventRecord(SchedulerEvent&) { return true; }
  virtual void WriteEventValue(SchedulerEvent&, int) {}
  virtual bool PostEventRecord(SchedulerEvent&) { return true; }
  virtual bool DeleteEventRecord(SchedulerEvent&) { return true; }
  virtual bool ReloadEvents() { return true; }
  virtual bool CheckRequiredFields() const { return true; }
  virtual void OnUltimaChiusura() { StructureChanged(); }
  void PropagateEventValue(SchedulerEvent& evento, int indice);
  // A loaded event appended to the stored ones.
  SchedulerEvent* AddLoadedEvent(QVector<QVariant> valori, const QVariant& id);
  // The stored events replaced all at once (a reload).
  void SvuotaEventi();
  void NotificaRimozione(SchedulerEvent& evento);
  void SetRefreshNeeded(bool v) { refreshNeeded_ = v; }
  bool RefreshDeferred() const { return caricamento_ || componenteInCaricamento_ || distruzione_ || strutturaInCorso_ > 0; }

 private:
  void ReleaseDeletedEvents();
  void LinkPatternExceptions();
  void aggiornaRisorseCambiate();
  bool AddEventsInRange(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine, const QVariantList& risorse);
  std::unique_ptr<SchedulerEvent> estrai(std::vector<std::unique_ptr<SchedulerEvent>>& da, const SchedulerEvent* e);

  std::vector<std::unique_ptr<SchedulerEvent>> nuovi_;
  std::vector<std::unique_ptr<SchedulerEvent>> eventi_;
  std::vector<std::unique_ptr<SchedulerEvent>> eliminati_;
  QList<SchedulerEvent*> ordinati_;
  QList<SchedulerStorageListener*> ascoltatori_;
  QVector<TipoValoreCampo> tipi_;
  SchedulerStorageResources risorse_;
  std::unique_ptr<SchedulerEditingEventInfoList> infoModifica_;
  int lockCount_ = 0;
  int strutturaInCorso_ = 0;
  bool isChanged_ = false;
  bool internalUpdate_ = false;
  bool refreshNeeded_ = false;
  bool caricamento_ = false;
  bool componenteInCaricamento_ = false;
  bool distruzione_ = false;
  bool promemoriaPredefinito_ = false;
};

}  // namespace agenda
