/*
 * Supplies the defaults for a storage that overrides nothing: values go straight into the event,
 * no event is found by id and links are allowed.
 */
#include "agenda/storage/StorageEventi.h"

#include "agenda/storage/SchedulerEvent.h"

namespace agenda {

TestiStorage& TestiStorageEventi() {
  // One instance for the whole program, built at the first call; a text replaced through the
  // reference changes for every storage.
  static TestiStorage testi;
  return testi;
}

StorageEventi::StorageEventi(QStringList campiPersonalizzati) : campiPersonalizzati_(std::move(campiPersonalizzati)) {}

StorageEventi::~StorageEventi() = default;

int StorageEventi::CustomFieldIndexByName(const QString& nome) const {
  for (int i = 0; i < campiPersonalizzati_.size(); ++i)
    if (campiPersonalizzati_[i].compare(nome, Qt::CaseInsensitive) == 0) return PrimoCampoPersonalizzato + i;
  return -1;
}

SchedulerEvent* StorageEventi::GetEventByID(const QVariant&) const { return nullptr; }

void StorageEventi::SetEventValue(SchedulerEvent& evento, int indiceCampo, const QVariant& valore) {
  evento.ScriviSlot(indiceCampo, valore);
}

bool StorageEventi::PostEventChanges(SchedulerEvent& evento) {
  if (DoEventModified(evento)) return true;
  evento.ScambiaRecordModifica();
  return true;
}

bool StorageEventi::AllowLink(const SchedulerEvent&, const SchedulerEvent&) const { return true; }

}  // namespace agenda
