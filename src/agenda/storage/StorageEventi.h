#pragma once
// What an agenda event asks of the storage that owns it: its fields, its time
// bias, its resources, the look-up of events by id and the links rule. The event
// storage derives from this; an event without storage answers with the defaults.

#include "agenda/storage/CampiStorage.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace agenda {

class SchedulerEvent;

// The storage's texts that the program replaces with its own at start-up.
struct TestiStorage {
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

 private:
  QStringList campiPersonalizzati_;
};

}  // namespace agenda
