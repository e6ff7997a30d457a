#pragma once
// Packed values of the event storage: lists of resource ids and of task links as
// byte strings with a marker and length header, the per-resource reminder state,
// and the streamed value encoding inside them (a one-byte tag, then the value).
//
// Variant kinds as QVariant: an invalid QVariant is "empty" (unassigned); Null is
// VarNull(); 8-bit strings are QByteArray, texts QString; the two kinds with no Qt
// counterpart, currency and date-time, are the small types below.

#include "agenda/storage/DataOra.h"

#include <QByteArray>
#include <QMetaType>
#include <QVariant>
#include <QVector>

namespace agenda {

// Currency: a fixed-point number kept in ten-thousandths.
struct Valuta {
  qint64 decimillesimi = 0;
  friend bool operator==(const Valuta&, const Valuta&) = default;
};

// A date-time kept as such inside a variant (tag 17), distinct from a plain double.
struct ValoreDataOra {
  DataOra giorni = 0;
  friend bool operator==(const ValoreDataOra&, const ValoreDataOra&) = default;
};

}  // namespace agenda

Q_DECLARE_METATYPE(agenda::Valuta)
Q_DECLARE_METATYPE(agenda::ValoreDataOra)

namespace agenda {

QVariant VarNull();
bool VarIsEmpty(const QVariant& v);  // unassigned
bool VarIsNullOrEmpty(const QVariant& v);
bool VarIsArray(const QVariant& v);

// Tags of the streamed value encoding.
enum class TagValore : quint8 {
  Null = 0, Lista = 1, Int8 = 2, Int16 = 3, Int32 = 4, Esteso = 5, Stringa = 6,
  Falso = 8, Vero = 9, StringaLunga = 12, Vuoto = 13, Singolo = 15, Valuta = 16,
  Data = 17, StringaUnicode = 18, Int64 = 19
};

// One tagged value. Writing: the smallest integer tag that holds the value, a
// double as an extended float, a list as its count then its elements.
void ScriviValore(QByteArray& dest, const QVariant& valore);
// Reads the value at `pos`, advancing it; false (value undefined) on a truncated
// or unknown encoding, never reading past the end.
bool LeggiValore(const QByteArray& sorgente, int& pos, QVariant& valore);

inline constexpr qint32 MarcatoreImpacchettato = 8204;

// With `forza`, or for an array of two or more elements, the packed list; a
// one-element array stands for its element; anything else is returned unchanged.
QVariant PackValue(const QVariant& valore, bool forza);
// A byte string with the marker and its own length in the header gives the value
// inside; any other byte string reads as itself, any other value unchanged.
QVariant UnpackValue(const QVariant& memorizzato);

// Per-resource reminder state of a shared event.
struct SchedulerReminderResource {
  DataOra DismissDate = 0;
  QVariant ResourceID;
  DataOra ReminderDate = 0;
  friend bool operator==(const SchedulerReminderResource&, const SchedulerReminderResource&) = default;
};

struct SchedulerReminderResourcesData {
  quint8 Version = 3;
  QVector<SchedulerReminderResource> Resources;
};

QVariant PackReminderResources(const SchedulerReminderResourcesData& dati);
SchedulerReminderResourcesData UnpackReminderResources(const QVariant& memorizzato);

// Little-endian primitives shared by the stored records.
void ScriviInt32(QByteArray& dest, qint32 v);
void ScriviDouble(QByteArray& dest, double v);
qint32 LeggiInt32(const char* p);
double LeggiDouble(const char* p);

}  // namespace agenda
