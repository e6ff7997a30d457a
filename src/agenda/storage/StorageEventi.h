#pragma once
// What an agenda event asks of the storage that owns it: its fields, its time
// bias, its resources, the look-up of events by id and the links rule. The event
// storage derives from this; an event without storage answers with the defaults.

#include "agenda/storage/CampiStorage.h"
#include "agenda/storage/DataOra.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace agenda {

class SchedulerEvent;

// The storage's texts that the program replaces with its own at start-up.
struct TestiStorage {
  QString indiceFuoriLimiti = QStringLiteral("List index out of bounds (%1)");
  QString nomeCampoNonValido = QStringLiteral("Invalid field name");
  QString campoPersonalizzatoNonValido = QStringLiteral("Invalid custom field");
  QString ricorrenzaNonValida = QStringLiteral("The recurrence pattern is not valid.");
};
TestiStorage& TestiStorageEventi();

class StorageEventi {
 public:
  explicit StorageEventi(QStringList campiPersonalizzati = CampiPersonalizzatiProgramma());
  virtual ~StorageEventi();
  StorageEventi(const StorageEventi&) = delete;
  StorageEventi& operator=(const StorageEventi&) = delete;

  int FieldCount() const { return PrimoCampoPersonalizzato + static_cast<int>(campiPersonalizzati_.size()); }
  const QStringList& CustomFieldNames() const { return campiPersonalizzati_; }
  // The field index of the first custom field of that name, ignoring case; -1 when none.
  int CustomFieldIndexByName(const QString& nome) const;

  // Stored times are local times plus this bias (days); zero unless the storage
  // keeps universal times.
  virtual double TimeBias() const { return 0.0; }
  virtual bool IsLoading() const { return false; }
  virtual bool IsUpdatingStructure() const { return false; }
  virtual bool IsDestroying() const { return false; }
  virtual bool SupportsRecurrence() const { return true; }
  // An id is known when the storage lists no resources or lists that id.
  virtual bool IsResourceKnown(const QVariant& id) const { return true; }
  // The column bound to the resource field keeps binary values: ids are always packed.
  virtual bool ResourceIDIsBlob() const { return false; }
  virtual bool IsReminderByResourceAvailable() const { return false; }
  virtual bool ReminderDefault() const { return false; }
  virtual int ReminderMinutesDefault() const { return 15; }
  virtual SchedulerEvent* GetEventByID(const QVariant& id) const;
  // The links controller: whether `owner` may constrain `target`.
  virtual bool AllowLink(const SchedulerEvent& owner, const SchedulerEvent& target) const;
  // Notices: a value of the event was written; the groups changed.
  virtual void EventValueChanged(SchedulerEvent& evento, int indiceCampo) {}
  virtual void StructureChanged() {}

  // What the event's own operations ask of the storage that keeps it (the event
  // storage overrides them all; a bare engine storage writes straight and keeps
  // no lists).
  virtual bool IsDataBound() const { return false; }
  virtual bool IsNewEvent(const SchedulerEvent& evento) const { return false; }
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  virtual void NotifyChanged() {}
  // True when the storage's handler took the change over (nothing is written then).
  virtual bool DoEventModified(SchedulerEvent& evento) { return false; }
  // Writes one value into the event (its editing record while it is edited).
  virtual void SetEventValue(SchedulerEvent& evento, int indiceCampo, const QVariant& valore);
  virtual void PostEvent(SchedulerEvent& evento) {}
  // The applied changes of a stored event; false when writing them failed.
  virtual bool PostEventChanges(SchedulerEvent& evento);
  // One editing level ended without applying: a never-posted event may be freed.
  virtual void CancelEvent(SchedulerEvent& evento) {}
  virtual void DeleteEvent(SchedulerEvent& evento) {}
  virtual SchedulerEvent* createEvent() { return nullptr; }
  // The conflict finder over [inizio, fine] for the event; false without one.
  virtual bool EventConflicts(const SchedulerEvent& evento, DataOra inizio, DataOra fine,
                              bool escludiSenzaRisorsa) const { return false; }
  // The storage's error text: a write to a field index it does not have.
  void SegnalaErrore(const QString& testo) { ultimoErrore_ = testo; }
  const QString& UltimoErrore() const { return ultimoErrore_; }

 private:
  QStringList campiPersonalizzati_;
  QString ultimoErrore_;

 protected:
  // For the storage that adds and removes custom fields at run time.
  QStringList& NomiCampiPersonalizzati() { return campiPersonalizzati_; }
};

}  // namespace agenda
