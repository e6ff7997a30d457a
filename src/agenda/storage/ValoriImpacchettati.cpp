/*
 * Turns variants into tagged little-endian bytes and back, and wraps such bytes in the headers
 * used for stored lists and reminder states. ScriviValore and the internal reader recurse through
 * lists and must agree on every tag and width, since a value carries no other description of
 * itself. Writers put a zero where the total length goes and patch it once the size is known.
 * Readers compare that length with the real size before decoding, and check the bytes left before
 * each read. The two unpackers treat bad input differently: UnpackValue hands the bytes back,
 * UnpackReminderResources returns no entries.
 */
#include "agenda/storage/ValoriImpacchettati.h"

#include "agenda/storage/Esteso80.h"

#include <QDateTime>
#include <QStringList>

#include <cstring>
#include <limits>

namespace agenda {

namespace {

// Also bounds the recursion, and with it the stack, when the input is a long run of list tags.
constexpr int ProfonditaMassima = 32;  // nested lists; deeper input is refused

void scriviTag(QByteArray& d, TagValore t) { d.append(static_cast<char>(t)); }

// Picks the narrowest width by signed range, so 127 takes one byte after the tag but 200 takes
// two, C8 00. Negative numbers keep their two's complement low bytes: -1 is FF in one byte.
void scriviIntero(QByteArray& d, qint64 v) {
  auto le = [&d](quint64 x, int n) {
    for (int i = 0; i < n; ++i) d.append(static_cast<char>((x >> (8 * i)) & 0xFF));
  };
  if (v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max()) {
    scriviTag(d, TagValore::Int8);
    le(static_cast<quint64>(v), 1);
  } else if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max()) {
    scriviTag(d, TagValore::Int16);
    le(static_cast<quint64>(v), 2);
  } else if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
    scriviTag(d, TagValore::Int32);
    le(static_cast<quint64>(v), 4);
  } else {
    scriviTag(d, TagValore::Int64);
    le(static_cast<quint64>(v), 8);
  }
}

void scriviTesto(QByteArray& d, const QString& s) {
  scriviTag(d, TagValore::StringaUnicode);
  // The length counts UTF-16 units, not bytes; the reader doubles it.
  ScriviInt32(d, static_cast<qint32>(s.size()));
  for (QChar c : s) {
    d.append(static_cast<char>(c.unicode() & 0xFF));
    d.append(static_cast<char>(c.unicode() >> 8));
  }
}

void scriviByte(QByteArray& d, const QByteArray& s) {
  // The short form has a single length byte, so 255 bytes is its limit; 256 needs the four-byte
  // length.
  if (s.size() <= 255) {
    scriviTag(d, TagValore::Stringa);
    d.append(static_cast<char>(s.size()));
  } else {
    scriviTag(d, TagValore::StringaLunga);
    ScriviInt32(d, static_cast<qint32>(s.size()));
  }
  d.append(s);
}

void scriviDataOra(QByteArray& d, DataOra v) {
  scriviTag(d, TagValore::Data);
  ScriviDouble(d, v);
}

// Starts from the last byte so that the first ends up lowest. It does no bounds check: the caller
// must have made sure of n bytes.
quint64 leggiLe(const char* p, int n) {
  quint64 x = 0;
  for (int i = n - 1; i >= 0; --i) x = (x << 8) | static_cast<quint8>(p[i]);
  return x;
}

// Declared ahead because the count reader and the value reader call each other.
bool leggi(const QByteArray& s, int& pos, QVariant& v, int profondita);

// A list's count is itself a tagged integer of any width. Another kind of value, even a boolean,
// makes the list unreadable.
bool leggiConteggio(const QByteArray& s, int& pos, qint64& n, int profondita) {
  QVariant c;
  if (!leggi(s, pos, c, profondita)) return false;
  const int id = c.typeId();
  if (id != QMetaType::Int && id != QMetaType::LongLong) return false;
  n = c.toLongLong();
  return true;
}

bool leggi(const QByteArray& s, int& pos, QVariant& v, int profondita) {
  const int n = static_cast<int>(s.size());
  // Measures from the current position. It takes 64 bits so that a length near the 32-bit limit,
  // doubled for text, does not overflow, and it refuses negative amounts.
  auto disponibili = [&](qint64 k) { return k >= 0 && k <= n - pos; };
  if (!disponibili(1)) return false;
  const auto tag = static_cast<TagValore>(static_cast<quint8>(s[pos++]));
  // Points just past the tag. It does not follow later moves of pos, so the list case, which moves
  // pos by recursion, reads through pos alone.
  const char* p = s.constData() + pos;
  switch (tag) {
    case TagValore::Null: v = VarNull(); return true;
    case TagValore::Vuoto: v = QVariant(); return true;
    case TagValore::Falso: v = false; return true;
    case TagValore::Vero: v = true; return true;
    case TagValore::Int8:
      if (!disponibili(1)) return false;
      // The signed 8-bit step restores the sign: FF reads as -1, not 255. The three narrower
      // widths all come back as int, so the original integer type is not kept.
      v = static_cast<int>(static_cast<qint8>(p[0]));
      pos += 1;
      return true;
    case TagValore::Int16:
      if (!disponibili(2)) return false;
      v = static_cast<int>(static_cast<qint16>(leggiLe(p, 2)));
      pos += 2;
      return true;
    case TagValore::Int32:
      if (!disponibili(4)) return false;
      v = static_cast<int>(static_cast<qint32>(leggiLe(p, 4)));
      pos += 4;
      return true;
    case TagValore::Int64:
      if (!disponibili(8)) return false;
      v = static_cast<qlonglong>(leggiLe(p, 8));
      pos += 8;
      return true;
    case TagValore::Esteso:
      if (!disponibili(10)) return false;
      v = EstesoInDouble(reinterpret_cast<const std::uint8_t*>(p));
      pos += 10;
      return true;
    case TagValore::Singolo: {
      if (!disponibili(4)) return false;
      float f;
      const quint32 b = static_cast<quint32>(leggiLe(p, 4));
      std::memcpy(&f, &b, 4);
      v = f;
      pos += 4;
      return true;
    }
    case TagValore::Valuta:
      if (!disponibili(8)) return false;
      v = QVariant::fromValue(Valuta{static_cast<qint64>(leggiLe(p, 8))});
      pos += 8;
      return true;
    case TagValore::Data:
      if (!disponibili(8)) return false;
      v = QVariant::fromValue(ValoreDataOra{LeggiDouble(p)});
      pos += 8;
      return true;
    case TagValore::Stringa: {
      if (!disponibili(1)) return false;
      // Read as unsigned, or a length of 200 would turn negative.
      const int len = static_cast<quint8>(p[0]);
      if (!disponibili(1 + len)) return false;
      v = QByteArray(p + 1, len);
      pos += 1 + len;
      return true;
    }
    case TagValore::StringaLunga: {
      if (!disponibili(4)) return false;
      const qint64 len = LeggiInt32(p);
      // The length is checked against the bytes left before the copy, so a corrupt length cannot
      // cause a large allocation.
      if (len < 0 || !disponibili(4 + len)) return false;
      v = QByteArray(p + 4, static_cast<int>(len));
      pos += 4 + static_cast<int>(len);
      return true;
    }
    case TagValore::StringaUnicode: {
      if (!disponibili(4)) return false;
      const qint64 len = LeggiInt32(p);
      if (len < 0 || !disponibili(4 + 2 * len)) return false;
      QString t;
      t.resize(static_cast<int>(len));
      for (int i = 0; i < len; ++i) t[i] = QChar(static_cast<char16_t>(leggiLe(p + 4 + 2 * i, 2)));
      v = t;
      pos += 4 + 2 * static_cast<int>(len);
      return true;
    }
    case TagValore::Lista: {
      if (profondita >= ProfonditaMassima) return false;
      qint64 conteggio = 0;
      // Counts as one level deeper, because a corrupt count may itself be a list tag and would
      // otherwise recurse unchecked.
      if (!leggiConteggio(s, pos, conteggio, profondita + 1)) return false;
      // Every element takes at least its tag byte: a larger count is corrupt.
      if (!disponibili(conteggio)) return false;
      QVariantList lista;
      lista.reserve(static_cast<int>(conteggio));
      for (qint64 i = 0; i < conteggio; ++i) {
        QVariant elemento;
        if (!leggi(s, pos, elemento, profondita + 1)) return false;
        lista.append(elemento);
      }
      // Assigned only when every element was read, so a failure halfway does not hand out a
      // partial list.
      v = lista;
      return true;
    }
  }
  return false;
}

}  // namespace

// A valid variant holding a null pointer: isNull is true as for an unassigned one, but isValid
// tells the two apart.
QVariant VarNull() { return QVariant::fromValue(nullptr); }

bool VarIsEmpty(const QVariant& v) { return !v.isValid(); }

// One test covers both, since Qt reports an invalid variant as null too.
bool VarIsNullOrEmpty(const QVariant& v) { return v.isNull(); }

bool VarIsArray(const QVariant& v) {
  return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

void ScriviInt32(QByteArray& d, qint32 v) {
  const auto x = static_cast<quint32>(v);
  for (int i = 0; i < 4; ++i) d.append(static_cast<char>((x >> (8 * i)) & 0xFF));
}

// The bits are copied to an integer and written by shifts, so the byte order does not depend on
// the machine.
void ScriviDouble(QByteArray& d, double v) {
  quint64 x;
  std::memcpy(&x, &v, 8);
  for (int i = 0; i < 8; ++i) d.append(static_cast<char>((x >> (8 * i)) & 0xFF));
}

// Needs four readable bytes at p; callers check the size first.
qint32 LeggiInt32(const char* p) { return static_cast<qint32>(static_cast<quint32>(leggiLe(p, 4))); }

double LeggiDouble(const char* p) {
  const quint64 x = leggiLe(p, 8);
  double v;
  std::memcpy(&v, &x, 8);
  return v;
}

void ScriviValore(QByteArray& d, const QVariant& v) {
  // Must precede the null test: an invalid variant is null as well and would be written with the
  // wrong tag.
  if (!v.isValid()) return scriviTag(d, TagValore::Vuoto);
  if (v.isNull()) return scriviTag(d, TagValore::Null);
  const int id = v.typeId();
  // The two declared types get their ids at run time, so they cannot be case labels and are
  // compared before the switch.
  if (id == qMetaTypeId<Valuta>()) {
    scriviTag(d, TagValore::Valuta);
    const auto x = static_cast<quint64>(v.value<Valuta>().decimillesimi);
    for (int i = 0; i < 8; ++i) d.append(static_cast<char>((x >> (8 * i)) & 0xFF));
    return;
  }
  if (id == qMetaTypeId<ValoreDataOra>()) return scriviDataOra(d, v.value<ValoreDataOra>().giorni);
  switch (id) {
    case QMetaType::Bool: return scriviTag(d, v.toBool() ? TagValore::Vero : TagValore::Falso);
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
      return scriviIntero(d, v.toLongLong());
    case QMetaType::Double: {
      scriviTag(d, TagValore::Esteso);
      const Esteso80 e = DoubleInEsteso(v.toDouble());
      d.append(reinterpret_cast<const char*>(e.data()), 10);
      return;
    }
    case QMetaType::Float: {
      scriviTag(d, TagValore::Singolo);
      const float f = v.toFloat();
      quint32 x;
      std::memcpy(&x, &f, 4);
      for (int i = 0; i < 4; ++i) d.append(static_cast<char>((x >> (8 * i)) & 0xFF));
      return;
    }
    case QMetaType::QDateTime: return scriviDataOra(d, DataOraDa(v.toDateTime()));
    case QMetaType::QDate: return scriviDataOra(d, DataOraDa(v.toDate()));
    case QMetaType::QByteArray: return scriviByte(d, v.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      const QVariantList lista = v.toList();
      scriviTag(d, TagValore::Lista);
      scriviIntero(d, lista.size());
      for (const QVariant& e : lista) ScriviValore(d, e);
      return;
    }
    // Texts land here, as does any type without a tag of its own, which is stored as its text and
    // reads back as a string.
    default: return scriviTesto(d, v.toString());
  }
}

bool LeggiValore(const QByteArray& s, int& pos, QVariant& v) { return leggi(s, pos, v, 0); }

QVariant PackValue(const QVariant& valore, bool forza) {
  if (VarIsArray(valore)) {
    const QVariantList lista = valore.toList();
    // The element is packed in place of its list, with the same forza: [7] gives plain 7 when not
    // forced, while [[1, 2]] is packed as [1, 2].
    if (lista.size() == 1) return PackValue(lista.front(), forza);
    if (lista.size() >= 2) forza = true;
  }
  if (!forza) return valore;
  QByteArray b;
  ScriviInt32(b, MarcatoreImpacchettato);
  // Holds the place of the total length, which includes these eight header bytes. The integers [1,
  // 2] take one byte for the list tag and two each for the count and the elements, so 15 is
  // stored.
  ScriviInt32(b, 0);
  ScriviValore(b, valore);
  const QByteArray lunghezza = [&] { QByteArray l; ScriviInt32(l, static_cast<qint32>(b.size())); return l; }();
  b.replace(4, 4, lunghezza);
  return b;
}

QVariant UnpackValue(const QVariant& memorizzato) {
  if (memorizzato.typeId() != QMetaType::QByteArray) return memorizzato;
  const QByteArray b = memorizzato.toByteArray();
  // The size test comes first because the two header reads need eight bytes, and at least a tag
  // must follow them.
  if (b.size() > 8 && LeggiInt32(b.constData()) == MarcatoreImpacchettato &&
      LeggiInt32(b.constData() + 4) == b.size()) {
    int pos = 8;
    QVariant v;
    if (LeggiValore(b, pos, v)) return v;
  }
  // No matching header, or contents that cannot be decoded: the bytes are returned as an ordinary
  // byte string.
  return b;
}

// Layout: version byte, entry count at offset 1, total length at offset 5, entries from offset 9.
// An entry whose ID is the integer 7 takes 8 + 2 + 8 bytes, so alone it makes 27. No resources
// gives null, not an empty record.
QVariant PackReminderResources(const SchedulerReminderResourcesData& dati) {
  if (dati.Resources.isEmpty()) return VarNull();
  QByteArray b;
  b.append(static_cast<char>(dati.Version));
  ScriviInt32(b, static_cast<qint32>(dati.Resources.size()));
  ScriviInt32(b, 0);
  for (const auto& r : dati.Resources) {
    ScriviDouble(b, r.DismissDate);
    ScriviValore(b, r.ResourceID);
    ScriviDouble(b, r.ReminderDate);
  }
  QByteArray l;
  ScriviInt32(l, static_cast<qint32>(b.size()));
  b.replace(5, 4, l);
  return b;
}

// All or nothing: any mismatch returns no resources. The version is still the one read from the
// data once there are more than five bytes.
SchedulerReminderResourcesData UnpackReminderResources(const QVariant& memorizzato) {
  SchedulerReminderResourcesData dati;
  if (memorizzato.typeId() != QMetaType::QByteArray) return dati;
  const QByteArray b = memorizzato.toByteArray();
  if (b.size() <= 5) return dati;
  dati.Version = static_cast<quint8>(b[0]);
  if (dati.Version != 3 || b.size() < 9) return dati;
  const qint32 n = LeggiInt32(b.constData() + 1);
  if (n <= 0 || LeggiInt32(b.constData() + 5) != b.size()) return dati;
  int pos = 9;
  // Filled aside and handed over only after the last entry, so a truncated record does not yield
  // its first entries. No space is reserved from the count, which is unproven until the entries
  // are read.
  QVector<SchedulerReminderResource> voci;
  for (qint32 i = 0; i < n; ++i) {
    SchedulerReminderResource r;
    if (b.size() - pos < 8) return dati;
    r.DismissDate = LeggiDouble(b.constData() + pos);
    pos += 8;
    // The ID has a variable width, so the reader moves pos and the space for the second date can
    // be checked only afterwards.
    if (!LeggiValore(b, pos, r.ResourceID) || b.size() - pos < 8) return dati;
    r.ReminderDate = LeggiDouble(b.constData() + pos);
    pos += 8;
    voci.append(r);
  }
  dati.Resources = voci;
  return dati;
}

}  // namespace agenda
