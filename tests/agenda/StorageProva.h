/*
 * Keeps events in memory and builds them in layers: `nuovo` gives index and id, `evento` the
 * times, `modello` the recurrence record, `eccezione` the tie to a pattern. The vector holds
 * unique pointers, so the raw pointers handed out stay good while it grows, until `elimina` or the
 * end of the storage. The free functions fill recurrence records, the longer ones starting from
 * `giornaliero` and overwriting what differs.
 */
#pragma once
// A small storage for the agenda tests: it owns its events, finds them by id and
// lets a test switch the loading state and the reminder defaults.

#include "agenda/storage/RecurrenceInfo.h"
#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"

#include <memory>
#include <vector>

namespace agenda::prova {

class StorageProva : public StorageEventi {
 public:
  SchedulerEvent* nuovo() {
    eventi.push_back(std::make_unique<SchedulerEvent>(this));
    SchedulerEvent* e = eventi.back().get();
    // The index counts from 0 and the id from 1, so the first event has index 0 and id 1.
    e->SetIndex(static_cast<int>(eventi.size()) - 1);
    e->SetID(static_cast<int>(eventi.size()));
    return e;
  }
  // A timed event from `inizio` to `fine`.
  SchedulerEvent* evento(DataOra inizio, DataOra fine) {
    SchedulerEvent* e = nuovo();
    e->SetStart(inizio);
    e->SetFinish(fine);
    return e;
  }
  // A recurring pattern with the given record.
  SchedulerEvent* modello(DataOra inizio, DataOra fine, const RecordRicorrenza& r) {
    SchedulerEvent* e = evento(inizio, fine);
    e->SetEventType(EventType::etPattern);
    e->SetRecurrenceInfoValue(r.Scrivi());
    return e;
  }
  // A stored exception or custom occurrence chained to its pattern.
  SchedulerEvent* eccezione(SchedulerEvent* pattern, int indice, EventType tipo, DataOra inizio, DataOra fine) {
    SchedulerEvent* e = evento(inizio, fine);
    e->SetEventType(tipo);
    e->SetRecurrenceIndex(indice);
    e->SetParentID(pattern->ID());
    e->SetPattern(pattern);
    // Puts the event at the head of the pattern's chain: after A and then B the pattern leads to
    // B, and B to A. The old head must be read before the next line replaces it, or the rest of
    // the chain is lost.
    e->SetLink(pattern->Link());
    pattern->SetLink(e);
    return e;
  }
  void elimina(SchedulerEvent* e) {
    for (auto it = eventi.begin(); it != eventi.end(); ++it)
      if (it->get() == e) {
        // Destroys the event, so `e` must not be used afterwards; the loop stops because erasing
        // invalidates its iterator.
        eventi.erase(it);
        return;
      }
  }

  SchedulerEvent* GetEventByID(const QVariant& id) const override {
    for (const auto& e : eventi)
      if (e->ID() == id) return e.get();
    return nullptr;
  }
  bool IsLoading() const override { return caricando; }
  bool ReminderDefault() const override { return promemoria; }
  // An empty list accepts any resource; once it has entries, only those are known.
  bool IsResourceKnown(const QVariant& id) const override { return risorse.isEmpty() || risorse.contains(id); }

  std::vector<std::unique_ptr<SchedulerEvent>> eventi;
  bool caricando = false;
  bool promemoria = false;
  QVariantList risorse;
};

// Shorthands for patterns.
inline RecordRicorrenza giornaliero(int ogni, int conteggio = -1, DataOra fine = -1.0) {
  RecordRicorrenza r;
  r.RecurrenceByte = static_cast<quint8>(Recurrence::reDaily);
  r.DayTypeByte = static_cast<quint8>(DayType::dtEveryDay);
  r.Periodicity = ogni;
  // With both defaults of -1 the series has neither a count nor an end date.
  r.Count = conteggio;
  r.Finish = fine;
  return r;
}

inline RecordRicorrenza settimanale(int ogni, Days giorni, int conteggio = -1, DataOra fine = -1.0) {
  RecordRicorrenza r = giornaliero(ogni, conteggio, fine);
  r.RecurrenceByte = static_cast<quint8>(Recurrence::reWeekly);
  r.DayTypeByte = static_cast<quint8>(DayType::dtDay);
  r.OccurDays = giorni;
  return r;
}

inline RecordRicorrenza mensile(int ogni, DayType tipo, int numero, int conteggio = -1, DataOra fine = -1.0) {
  RecordRicorrenza r = giornaliero(ogni, conteggio, fine);
  r.RecurrenceByte = static_cast<quint8>(Recurrence::reMonthly);
  r.DayTypeByte = static_cast<quint8>(tipo);
  r.DayNumber = numero;
  return r;
}

inline RecordRicorrenza annuale(int ogniAnni, int mese, DayType tipo, int numero, int conteggio = -1, DataOra fine = -1.0) {
  // The month travels through `mensile`'s first parameter and so lands in Periodicity: annuale(1,
  // 2, DayType::dtDay, 29) gives Periodicity 2, DayNumber 29 and YearPeriodicity 1.
  RecordRicorrenza r = mensile(mese, tipo, numero, conteggio, fine);
  r.RecurrenceByte = static_cast<quint8>(Recurrence::reYearly);
  r.YearPeriodicity = ogniAnni;
  return r;
}

inline Days giorni(std::initializer_list<int> elenco) {
  Days d = 0;
  for (int g : elenco) d |= BitGiorno(g);
  return d;
}

}  // namespace agenda::prova
