/*
 * Keeps the ordered list of resources, works out which are visible and saves or restores their
 * settings by name. Most item setters end in cambiato(), which makes the collection rebuild
 * visibili_, then the lookup by id, and then tell the storage. While the collection is locked the
 * rebuild is skipped, and the last EndUpdate does it once. Settings written between InitRestore
 * and DoneRestore are only collected; DoneRestore then applies order, visibility and working time
 * together.
 */
#include "agenda/storage/SchedulerResources.h"

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/SchedulerStorage.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <algorithm>

namespace agenda {

namespace {
// These strings are keys in the stored settings and streamed properties, so changing one makes
// values saved earlier unreadable.
const QString kResource = QStringLiteral("Resource");
const QString kWorkStart = QStringLiteral("WorkStart");
const QString kWorkFinish = QStringLiteral("WorkFinish");
const QString kWorkDays = QStringLiteral("WorkDays");

// A working time kept to the whole minute; the null date stays as it is.
DataOra alMinuto(DataOra v) { return v == NessunaData ? v : TroncaAlMinuto(v); }

// Times are floating-point fractions of a day, so values less than half a millisecond apart count
// as equal.
bool stessoTempo(DataOra a, DataOra b) { return std::abs(a - b) < UnMillisecondo / 2; }
}  // namespace

// ---- item ----

void SchedulerStorageResourceItem::cambiato() {
  if (risorse_) risorse_->aggiornaCollezione();
}

void SchedulerStorageResourceItem::SetColor(int v) {
  colore_ = v;
  cambiato();
}

void SchedulerStorageResourceItem::SetImageIndex(int v) {
  immagine_ = v;
  cambiato();
}

void SchedulerStorageResourceItem::SetName(const QString& v) {
  if (v == nome_) return;
  nome_ = v;
  cambiato();
}

void SchedulerStorageResourceItem::SetResourceID(const QVariant& v) {
  id_ = v;
  cambiato();
}

void SchedulerStorageResourceItem::SetVisible(bool v) {
  if (v == visibile_) return;
  visibile_ = v;
  // The handler runs before cambiato(), so during the call the item has its new flag while the
  // collection's visible list is still the old one.
  if (risorse_ && risorse_->OnResourceVisibleChanged) risorse_->OnResourceVisibleChanged(this);
  cambiato();
}

void SchedulerStorageResourceItem::SetWorkDays(Days v) {
  if (v == giorni_) return;
  giorni_ = v;
  cambiato();
}

void SchedulerStorageResourceItem::SetWorkStart(DataOra v) {
  if (stessoTempo(v, inizio_)) return;
  inizio_ = alMinuto(v);
  // The flag follows the value after the cut: 8:00:20 is stored as 8:00, the default, and so
  // counts as not assigned and is not streamed.
  inizioAssegnato_ = !stessoTempo(inizio_, OraLavoroInizioPredefinita);
  cambiato();
}

void SchedulerStorageResourceItem::SetWorkFinish(DataOra v) {
  if (stessoTempo(v, fine_)) return;
  fine_ = alMinuto(v);
  fineAssegnata_ = !stessoTempo(fine_, OraLavoroFinePredefinita);
  cambiato();
}

bool SchedulerStorageResourceItem::SetParent(SchedulerStorageResourceItem* padre) {
  if (padre == padre_) return true;
  // HasAsParent starts from the item itself, so an item cannot become its own parent. If B is
  // under A, putting A under B is refused. Once set, a parent can be neither replaced nor cleared.
  if (padre_ || (padre && padre->HasAsParent(this))) return false;
  padre_ = padre;
  cambiato();
  return true;
}

bool SchedulerStorageResourceItem::HasAsParent(const SchedulerStorageResourceItem* item) const {
  for (const SchedulerStorageResourceItem* p = this; p; p = p->padre_)
    if (p == item) return true;
  return false;
}

bool SchedulerStorageResourceItem::ActuallyVisible() const {
  // A hidden ancestor hides the item here, while the collection's visible list looks only at the
  // item's own flag.
  return visibile_ && (!padre_ || padre_->ActuallyVisible());
}

int SchedulerStorageResourceItem::ActualImageIndex() const {
  int indice = immagine_;
  // The handler may replace the index, so the range is checked after it: with 3 pictures, 0 to 2
  // are kept and 3 gives -1.
  if (risorse_ && risorse_->OnGetResourceImageIndex) risorse_->OnGetResourceImageIndex(this, indice);
  const int immagini = risorse_ ? risorse_->NumeroImmagini : -1;
  if (immagini < 0) return -1;
  return indice >= immagini ? -1 : indice;
}

void SchedulerStorageResourceItem::Assign(const SchedulerStorageResourceItem& altro) {
  // The fields are written directly, so OnResourceVisibleChanged is not raised and the collection
  // is rebuilt once instead of after each value.
  colore_ = altro.colore_;
  immagine_ = altro.immagine_;
  nome_ = altro.nome_;
  solaLettura_ = altro.solaLettura_;
  id_ = altro.id_;
  visibile_ = altro.visibile_;
  giorni_ = altro.giorni_;
  fine_ = altro.fine_;
  inizio_ = altro.inizio_;
  cambiato();
}

QList<QPair<QString, QVariant>> SchedulerStorageResourceItem::ProprietaStreaming() const {
  QList<QPair<QString, QVariant>> p;
  if (inizioAssegnato_) p.append({kWorkStart, inizio_});
  if (fineAssegnata_) p.append({kWorkFinish, fine_});
  if (giorni_ != GiorniLavorativiPredefiniti) p.append({kWorkDays, static_cast<int>(giorni_)});
  return p;
}

void SchedulerStorageResourceItem::LeggiProprietaStreaming(const QString& nome, const QVariant& valore) {
  // Read back as written: no cut to the minute.
  if (nome == kWorkStart) {
    inizio_ = valore.toDouble();
    inizioAssegnato_ = true;
  } else if (nome == kWorkFinish) {
    fine_ = valore.toDouble();
    fineAssegnata_ = true;
  } else if (nome == kWorkDays) {
    giorni_ = static_cast<Days>(valore.toInt());
  }
}

// ---- resources ----

SchedulerStorageResourceItem* SchedulerStorageResources::Add() {
  items_.push_back(std::make_unique<SchedulerStorageResourceItem>(this));
  // A new item is visible and has a null id. Unless the collection is locked, IsResourceVisible
  // therefore accepts every id until the item gets its own.
  aggiornaCollezione();
  return items_.back().get();
}

SchedulerStorageResourceItem* SchedulerStorageResources::Item(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].get() : nullptr;
}

void SchedulerStorageResources::Clear() {
  items_.clear();
  aggiornaCollezione();
}

void SchedulerStorageResources::Move(int da, int a) {
  if (da < 0 || da >= Count() || a < 0 || a >= Count() || da == a) return;
  // The target is the final position, counted after the item is taken out: moving 0 to 2 in A, B,
  // C gives B, C, A.
  auto item = std::move(items_[static_cast<size_t>(da)]);
  items_.erase(items_.begin() + da);
  items_.insert(items_.begin() + a, std::move(item));
  aggiornaCollezione();
}

int SchedulerStorageResources::IndexOf(const SchedulerStorageResourceItem* item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].get() == item) return i;
  return -1;
}

SchedulerStorageResourceItem* SchedulerStorageResources::VisibleResources(int i) const {
  return i >= 0 && i < visibili_.size() ? visibili_[i] : nullptr;
}

void SchedulerStorageResources::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
  if (blocco_ > 0 && --blocco_ == 0) aggiornaCollezione();
}

void SchedulerStorageResources::aggiornaCollezione() {
  if (IsLocked()) return;
  visibili_.clear();
  for (const auto& i : items_)
    if (i->Visible()) visibili_.append(i.get());
  VisibilityChanged();
}

void SchedulerStorageResources::VisibilityChanged() {
  visibilita_.clear();
  nullVisibile_ = false;
  for (SchedulerStorageResourceItem* i : std::as_const(visibili_)) {
    if (i->ResourceID().isNull()) nullVisibile_ = true;
    // The key is the id's text, so the number 1 and the string "1" share an entry, and with
    // duplicates the later item stays.
    visibilita_.insert(i->ResourceID().toString(), i);
  }
  if (storage_) storage_->RisorseCambiate();
}

QString SchedulerStorageResources::GetResourceName(const SchedulerStorageResourceItem* item) const {
  QString nome = item ? item->Name() : QString();
  // The handler is also called for a null item, with an empty name it can fill.
  if (OnGetResourceName) OnGetResourceName(item, nome);
  return nome;
}

QString SchedulerStorageResources::GetResourceNameByID(const QVariant& id) const {
  if (VarIsNullOrEmpty(id) || (id.typeId() == QMetaType::QString && id.toString().isEmpty())) return {};
  // Hidden resources are searched too, and the first match in list order gives the name.
  for (const auto& i : items_)
    if (ConfrontaVarianti(i->ResourceID(), id) == 0) return GetResourceName(i.get());
  return {};
}

bool SchedulerStorageResources::IsResourceVisible(const QVariant& id) const {
  // With no visible resource, or with a visible one whose id is null, nothing is filtered out.
  if (visibilita_.isEmpty() || nullVisibile_) return true;
  const SchedulerStorageResourceItem* i = visibilita_.value(id.toString(), nullptr);
  // The hash finds an item by text only, so the ids themselves are compared before it is accepted.
  return i && VarEqualsNotEmpty(i->ResourceID(), id);
}

QList<SchedulerStorageResourceItem*> SchedulerStorageResources::PopulateItemsAsTreeStructure() const {
  QList<SchedulerStorageResourceItem*> elenco;
  std::function<void(const SchedulerStorageResourceItem*)> aggiungi = [&](const SchedulerStorageResourceItem* padre) {
    // Goes depth first, each parent before its children: A, B and C with C under A come out as A,
    // C, B. A hidden item is never entered, so its descendants are left out as well. The recursion
    // ends because SetParent refuses cycles.
    for (const auto& i : items_) {
      if (!i->Visible() || i->Parent() != padre) continue;
      elenco.append(i.get());
      aggiungi(i.get());
    }
  };
  aggiungi(nullptr);
  return elenco;
}

bool SchedulerStorageResources::AreImagesUsed() const {
  if (NumeroImmagini < 0) return false;
  return std::any_of(items_.begin(), items_.end(), [](const auto& i) { return i->ActualImageIndex() >= 0; });
}

// ---- stored settings ----

QStringList SchedulerStorageResources::NomiProprieta() const {
  QStringList nomi;
  for (int i = 0; i < Count(); ++i) {
    // Position 10 gives "Resource0000000A". Only the digits are put in upper case; the prefix must
    // keep its case for itemDaNome to recognise it.
    const QString base = kResource + QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
    nomi << base << base + kWorkStart << base + kWorkFinish << base + kWorkDays;
  }
  return nomi;
}

SchedulerStorageResourceItem* SchedulerStorageResources::itemDaNome(const QString& nome, QString* resto) const {
  if (!nome.startsWith(kResource)) return nullptr;
  bool ok = false;
  // The digits are a position in the current order, so the same name means another item after a
  // Move. Digits that do not parse, or a position out of range, give null.
  const int posizione = nome.mid(kResource.size(), 8).toInt(&ok, 16);
  *resto = nome.mid(kResource.size() + 8);
  return ok ? Item(posizione) : nullptr;
}

QVariant SchedulerStorageResources::LeggiProprieta(const QString& nome) const {
  QString resto;
  const SchedulerStorageResourceItem* i = itemDaNome(nome, &resto);
  if (!i) return {};
  // Position and visibility share one number, with visibility in the lowest bit: position 3 is 7
  // when visible and 6 when hidden.
  if (resto.isEmpty()) return IndexOf(i) * 2 + (i->Visible() ? 1 : 0);
  if (resto == kWorkStart) return i->WorkStart();
  if (resto == kWorkFinish) return i->WorkFinish();
  if (resto == kWorkDays) return static_cast<int>(i->WorkDays());
  return {};
}

void SchedulerStorageResources::ScriviProprieta(const QString& nome, const QVariant& valore) {
  QString resto;
  SchedulerStorageResourceItem* i = itemDaNome(nome, &resto);
  if (!i) return;
  // Outside a restore, values take effect at once and the position part is ignored.
  if (!ripristino_) {
    if (resto.isEmpty()) i->SetVisible((valore.toInt() & 1) != 0);
    else if (resto == kWorkStart) i->SetWorkStart(valore.toDouble());
    else if (resto == kWorkFinish) i->SetWorkFinish(valore.toDouble());
    else if (resto == kWorkDays) i->SetWorkDays(static_cast<Days>(valore.toInt()));
    return;
  }
  // Each item has one record, made by the first property written for it. What is not written keeps
  // the record's defaults, except the position, which starts as the item's current one.
  auto it = std::find_if(ripristino_->begin(), ripristino_->end(), [&](const Ripristino& r) { return r.item == i; });
  if (it == ripristino_->end()) {
    Ripristino r;
    r.item = i;
    r.posizione = IndexOf(i);
    ripristino_->append(r);
    it = ripristino_->end() - 1;
  }
  if (resto.isEmpty()) {
    // Undoes the packing: 7 gives position 3, visible. The mask drops the sign bits, so the
    // position is never negative.
    it->posizione = (valore.toInt() >> 1) & 0x0FFFFFFF;
    it->visibile = (valore.toInt() & 1) != 0;
  } else if (resto == kWorkStart) {
    it->inizio = valore.toDouble();
  } else if (resto == kWorkFinish) {
    it->fine = valore.toDouble();
  } else if (resto == kWorkDays) {
    it->giorni = static_cast<Days>(valore.toInt());
  }
}

void SchedulerStorageResources::InitRestore() {
  // The collecting exists because names refer to positions: moving items while values still arrive
  // would send the later ones to the wrong item. The records hold plain pointers, so the items
  // must live until DoneRestore.
  if (Count() > 0) ripristino_ = std::make_unique<QList<Ripristino>>();
}

void SchedulerStorageResources::DoneRestore() {
  if (!ripristino_) return;
  // Taking the list out first ends the restore, so a property written from here on is applied
  // directly.
  std::unique_ptr<QList<Ripristino>> voci = std::move(ripristino_);
  // In rising order, each item goes in behind those already placed: for C at 0, A at 1 and B at 2,
  // the list A, B, C becomes C, A, B with the first move.
  std::stable_sort(voci->begin(), voci->end(), [](const Ripristino& a, const Ripristino& b) { return a.posizione < b.posizione; });
  if (storage_) storage_->BeginUpdate();
  BeginUpdate();
  for (const Ripristino& r : std::as_const(*voci)) {
    // A stored position past the end falls on the last place: 9 among 3 items becomes 2.
    Move(IndexOf(r.item), std::clamp(r.posizione, 0, Count() - 1));
    r.item->SetVisible(r.visibile);
    r.item->SetWorkFinish(r.fine);
    r.item->SetWorkStart(r.inizio);
    r.item->SetWorkDays(r.giorni);
  }
  // The collection is released before the storage, so its single rebuild and the call to
  // RisorseCambiate still fall inside the storage's own update.
  EndUpdate();
  if (storage_) storage_->EndUpdate();
}

}  // namespace agenda
