#pragma once
// The storage's resources: the people whose events the agenda shows, each with an
// id (a user's CODICE), a name, colours, a picture, visibility and working hours.
// The resources decide which events are visible and give the views their names.
// Owned by the event storage; items live as long as the resources object.

#include "agenda/storage/DataOra.h"
#include "agenda/storage/RecurrenceInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace agenda {

class SchedulerStorage;
class SchedulerStorageResources;

inline constexpr int ColorePredefinito = 0x20000000;  // the platform's "default colour"
inline constexpr DataOra OraLavoroInizioPredefinita = 8.0 / 24.0;
inline constexpr DataOra OraLavoroFinePredefinita = 17.0 / 24.0;
inline constexpr Days GiorniLavorativiPredefiniti =
    BitGiorno(dMonday) | BitGiorno(dTuesday) | BitGiorno(dWednesday) | BitGiorno(dThursday) | BitGiorno(dFriday);

class SchedulerStorageResourceItem {
 public:
  explicit SchedulerStorageResourceItem(SchedulerStorageResources* risorse) : risorse_(risorse) {}

  int Color() const { return colore_; }
  void SetColor(int v);
  int ImageIndex() const { return immagine_; }
  void SetImageIndex(int v);
  const QString& Name() const { return nome_; }
  void SetName(const QString& v);
  bool ReadOnly() const { return solaLettura_; }
  void SetReadOnly(bool v) { solaLettura_ = v; }
  bool CanModify() const { return !solaLettura_; }
  const QVariant& ResourceID() const { return id_; }
  void SetResourceID(const QVariant& v);
  bool Visible() const { return visibile_; }
  void SetVisible(bool v);
  Days WorkDays() const { return giorni_; }
  void SetWorkDays(Days v);
  DataOra WorkStart() const { return inizio_; }
  void SetWorkStart(DataOra v);
  DataOra WorkFinish() const { return fine_; }
  void SetWorkFinish(DataOra v);
  bool WorkStartAssigned() const { return inizioAssegnato_; }
  bool WorkFinishAssigned() const { return fineAssegnata_; }
  int ActualEventColor() const { return ColorePredefinito; }
  int BackgroundColor() const { return colore_; }
  SchedulerStorageResourceItem* Parent() const { return padre_; }
  // A parent is accepted once, and never one that would close a cycle.
  bool SetParent(SchedulerStorageResourceItem* padre);
  bool HasAsParent(const SchedulerStorageResourceItem* item) const;
  bool ActuallyVisible() const;
  int ActualImageIndex() const;
  // Copies everything but the parent and the assigned flags.
  void Assign(const SchedulerStorageResourceItem& altro);
  // The extra properties streamed with the item: "WorkStart", "WorkFinish" when
  // assigned, "WorkDays" when not Monday to Friday.
  QList<QPair<QString, QVariant>> ProprietaStreaming() const;
  void LeggiProprietaStreaming(const QString& nome, const QVariant& valore);
  SchedulerStorageResources* Resources() const { return risorse_; }

 private:
  friend class SchedulerStorageResources;
  void cambiato();

  SchedulerStorageResources* risorse_;
  int colore_ = ColorePredefinito;
  int immagine_ = -1;
  QString nome_;
  SchedulerStorageResourceItem* padre_ = nullptr;
  bool solaLettura_ = false;
  QVariant id_;
  bool visibile_ = true;
  Days giorni_ = GiorniLavorativiPredefiniti;
  DataOra fine_ = OraLavoroFinePredefinita;
  bool fineAssegnata_ = false;
  DataOra inizio_ = OraLavoroInizioPredefinita;
  bool inizioAssegnato_ = false;
};

class SchedulerStorageResources {
 public:
  explicit SchedulerStorageResources(SchedulerStorage* storage) : storage_(storage) {}

  SchedulerStorage* Storage() const { return storage_; }
  SchedulerStorageResourceItem* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  SchedulerStorageResourceItem* Item(int i) const;
  void Clear();
  // Moves an item to another position.
  void Move(int da, int a);
  int IndexOf(const SchedulerStorageResourceItem* item) const;
  int VisibleResourceCount() const { return static_cast<int>(visibili_.size()); }
  SchedulerStorageResourceItem* VisibleResources(int i) const;
  bool IsNullResourceVisible() const { return nullVisibile_; }

  void BeginUpdate() { ++blocco_; }
  void EndUpdate();
  bool IsLocked() const { return blocco_ > 0; }

  // The number of pictures of the image list; -1 when there is none.
  int NumeroImmagini = -1;
  std::function<void(const SchedulerStorageResourceItem*, int&)> OnGetResourceImageIndex;
  std::function<void(const SchedulerStorageResourceItem*, QString&)> OnGetResourceName;
  std::function<void(SchedulerStorageResourceItem*)> OnResourceVisibleChanged;

  QString GetResourceName(const SchedulerStorageResourceItem* item) const;
  QString GetResourceNameByID(const QVariant& id) const;
  bool IsResourceVisible(const QVariant& id) const;
  QList<SchedulerStorageResourceItem*> PopulateItemsAsTreeStructure() const;
  bool AreImagesUsed() const;

  // Stored settings: "Resource" + 8 hex digits of the position, with "WorkStart",
  // "WorkFinish" or "WorkDays" after it, or nothing (visibility and position).
  QStringList NomiProprieta() const;
  QVariant LeggiProprieta(const QString& nome) const;
  void ScriviProprieta(const QString& nome, const QVariant& valore);
  void InitRestore();
  void DoneRestore();

  void VisibilityChanged();

 private:
  friend class SchedulerStorageResourceItem;
  struct Ripristino {
    SchedulerStorageResourceItem* item = nullptr;
    int posizione = 0;
    bool visibile = true;
    DataOra inizio = OraLavoroInizioPredefinita, fine = OraLavoroFinePredefinita;
    Days giorni = GiorniLavorativiPredefiniti;
  };
  void aggiornaCollezione();
  SchedulerStorageResourceItem* itemDaNome(const QString& nome, QString* resto) const;

  SchedulerStorage* storage_;
  std::vector<std::unique_ptr<SchedulerStorageResourceItem>> items_;
  QList<SchedulerStorageResourceItem*> visibili_;
  QHash<QString, SchedulerStorageResourceItem*> visibilita_;
  bool nullVisibile_ = false;
  int blocco_ = 0;
  std::unique_ptr<QList<Ripristino>> ripristino_;
};

}  // namespace agenda
