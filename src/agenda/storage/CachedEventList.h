#pragma once
// The event list a view keeps: the control events of the visible period, refilled
// incrementally when the period moves (events of the shared days are kept, events
// crossing the old boundary are not listed twice), the items inside the painted
// range, the selection (kept as event identities, found again after every refill)
// and the clones that follow the mouse during a drag, written back on release.
// It listens to its storage; it lives as long as its view.

#include "agenda/storage/EventList.h"
#include "agenda/storage/SchedulerStorage.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace agenda {

enum class ModificatoreSelezione { Nessuno, Shift, Ctrl, DestroMouse };

class SchedulerCachedEventList;

// The selected events, kept as sorted identities.
class SchedulerEventSelection {
 public:
  explicit SchedulerEventSelection(SchedulerEventList* sorgenti) : sorgenti_(sorgenti) {}

  int Count() const { return static_cast<int>(eventi_.size()); }
  SchedulerControlEvent* Items(int i) const { return eventi_.value(i, nullptr); }
  std::function<void(SchedulerEvent*)> OnEventSelectionChanged;

  void Add(SchedulerControlEvent* evento, ModificatoreSelezione m);
  void Clear();
  bool IsSelected(const SchedulerEvent* evento) const;
  void Select(SchedulerControlEvent* evento);
  void Update();
  int KeyCount() const { return static_cast<int>(chiavi_.size()); }

 private:
  int cerca(const SchedulerControlEventID& id, bool* trovato) const;
  void ordina();
  SchedulerEventList* sorgenti_;
  QList<SchedulerControlEventIDRecord> chiavi_;
  QList<SchedulerControlEvent*> eventi_;
};

class SchedulerCachedEventList : public SchedulerFilteredEventList, public SchedulerStorageListener2 {
 public:
  SchedulerCachedEventList();
  ~SchedulerCachedEventList() override;

  // ---- the list ----
  int Add(SchedulerEvent* evento) override;
  void Sort(int (*confronto)(const SchedulerEvent*, const SchedulerEvent*)) override;
  bool CanAddEvent(SchedulerEvent* evento, int indiceRicorrenza) override;
  bool PrepareRange(SchedulerStorage* storage, const QVariant& risorsa, DataOra inizio, DataOra fine) override;
  void EndPopulate() override;
  bool AddEvent(SchedulerEvent* evento, const QVariant& risorsa, bool saltaControlloRisorsa) override;
  double GetTimeBias() const override { return timeBias_; }
  void Init(SchedulerStorage* storage, bool svuota, DataOra inizio, DataOra fine) override;
  void SetCheckRange(int primo, int ultimo) override {
    checkStart_ = primo;
    checkFinish_ = ultimo;
  }
  void SetUseTimeRange(bool v) override;

  bool ShowEventsWithoutResource() const;
  void SetShowEventsWithoutResource(bool v);
  bool NeedForceUpdate = false;
  bool AlwaysShowSelectedEvent = false;
  // The time-zone bias the view shows (days); 0 for local times.
  double BiasFusoOrario = 0.0;

  // ---- painted range ----
  DataOra SelStart() const { return selStart_; }
  DataOra SelFinish() const { return selFinish_; }
  void SetSelStart(DataOra v);
  void SetSelFinish(DataOra v);
  int AbsoluteCount() const { return static_cast<int>(assoluti_.size()); }
  SchedulerControlEvent* GetAbsoluteItem(int i) const { return assoluti_.value(i, nullptr); }

  // ---- queries of the views ----
  void ExtractEvents(QList<SchedulerControlEvent*>& destinazione, DataOra data) const;
  void ExtractEventsByResource(QList<SchedulerControlEvent*>& destinazione, const QVariant& risorsa,
                               bool anchesenzaRisorsa) const;
  void ExtractUsedDays(QList<int>& giorni) const;
  static bool CopreGiorno(const SchedulerEvent& e, int giorno);

  // ---- selection ----
  SchedulerEventSelection& Selection() { return selezione_; }
  void AddToSelection(SchedulerControlEvent* e, ModificatoreSelezione m) { selezione_.Add(e, m); }
  void ClearSelection() { selezione_.Clear(); }
  void UpdateSelection() { selezione_.Update(); }
  bool IsSelected(const SchedulerEvent* e) const { return selezione_.IsSelected(e); }
  bool IsShownSelected(const SchedulerControlEvent* e) const;

  // ---- drag, conflicts and posting ----
  bool EventsIntersect(const SchedulerEvent& a, const SchedulerEvent& b) const;
  bool HasIntersection(const SchedulerControlEvent* evento) const;
  bool HasIntersection(const QList<SchedulerControlEvent*>& elenco) const;
  bool HasIntersection(const QList<SchedulerControlEvent*>& l1, const QList<SchedulerControlEvent*>& l2,
                       bool escludiSorgente) const;
  bool HasConflict(bool copia, bool inizioTrascinamento) const;
  bool CalculateClonesRange(DataOra& minimo, DataOra& massimo) const;
  bool CalculateSelectionRange(DataOra& minimo, DataOra& massimo) const;
  bool CalculateNecessaryDate(DataOra& minimo, DataOra& massimo) const;
  void BeforeUpdate() { espanso_ = CalculateNecessaryDate(minNecessaria_, maxNecessaria_); }
  SchedulerFilteredEventList& Clones() { return cloni_; }
  SchedulerFilteredEventList& CreateClones();
  void CancelClones();
  void DeleteClone(SchedulerControlEvent* clone);
  SchedulerControlEvent* CreateEvent(bool inserisci);
  void DeleteEvent(SchedulerControlEvent* evento);
  // Writes a control event back; false when writing failed (the storage's error text says why).
  bool PostEvent(SchedulerControlEvent* evento);
  SchedulerEvent* PostControlEvent(SchedulerControlEvent* evento, bool creaNuovo, agenda::EventType tipo, bool* ok = nullptr);
  bool PostClone(SchedulerControlEvent* clone, bool copia);
  bool PostClones(bool copia);
  void BeforeEditing(SchedulerControlEvent* e, bool inLinea) { e->SetIsEditingInView(inLinea); }
  void AfterEditing(SchedulerControlEvent* e) { e->SetIsEditingInView(false); }

  // ---- listener ----
  void StorageChanged(SchedulerStorage*) override { NeedForceUpdate = true; }
  void StorageRemoved(SchedulerStorage*) override {}
  void EventPosted(SchedulerEvent*) override {}
  void EventRemoved(SchedulerEvent* evento) override;

 protected:
  void EventAdded(SchedulerEvent* evento) override;
  void ClearItems(bool distruggi) override;

 private:
  void ricostruisciAssoluti();
  QList<SchedulerControlEvent*> selezionati() const;

  QList<SchedulerControlEvent*> assoluti_;
  SchedulerFilteredEventList cloni_;
  QHash<const SchedulerEvent*, bool> dizionario_;
  SchedulerEvent* nuovoEvento_ = nullptr;
  DataOra selStart_ = 0, selFinish_ = 0;
  SchedulerEventSelection selezione_{this};
  bool mostraSenzaRisorsa_ = true;
  double timeBias_ = 0.0;
  QVariant risorsa_;
  int beforePostCount_ = 0;
  int changeRef_ = 0;
  int checkStart_ = 0, checkFinish_ = 0;
  bool espanso_ = false;
  bool haCloni_ = false;
  DataOra minNecessaria_ = 0, maxNecessaria_ = 0;
  SchedulerStorage* registrato_ = nullptr;
};

}  // namespace agenda
