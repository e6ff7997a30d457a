/*
 * Lists scanners and reads pages from one of them through the SANE C library. A counted Library
 * object keeps SANE initialised during each listing and for as long as a Device is open. Device
 * finds options by name on every access, then acquire() reads the raw frames of a page and
 * compose() turns them into one QImage. Calls on a device follow SANE's order: open, set options,
 * start, read to the end of each frame, cancel, close. The cancel flag is the one part of a
 * Device's state meant to be shared between threads.
 */
#include "platform/scan/Scanner.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <vector>

namespace scan {

namespace {

// sane_init and sane_exit bracket every use of the library; they are counted so
// that nested users share one initialisation.
QMutex& libraryMutex() {
  // Created at the first call, which the language makes thread-safe.
  static QMutex m;
  return m;
}
// A plain int: read or change it only with libraryMutex() held.
int& libraryUsers() {
  static int n = 0;
  return n;
}

QString statusText(SANE_Status s) { return QString::fromLocal8Bit(sane_strstatus(s)); }

class Library {
 public:
  // Only the first user calls sane_init. A failure returns before counting, so active_ stays
  // false, the destructor releases nothing and the next user tries again.
  Library() {
    QMutexLocker l(&libraryMutex());
    if (libraryUsers() == 0) {
      SANE_Int version = 0;
      status_ = sane_init(&version, nullptr);
      if (status_ != SANE_STATUS_GOOD) return;
    }
    ++libraryUsers();
    active_ = true;
  }
  ~Library() {
    if (!active_) return;
    QMutexLocker l(&libraryMutex());
    // With two users alive the first to go takes the count from 2 to 1 and SANE stays up; the
    // second reaches 0 and shuts it down.
    if (--libraryUsers() == 0) sane_exit();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  bool active() const { return active_; }
  QString error() const { return QStringLiteral("SANE non disponibile: ") + statusText(status_); }

 private:
  bool active_ = false;
  SANE_Status status_ = SANE_STATUS_GOOD;
};

// One frame as the device sends it.
struct Frame {
  SANE_Parameters p{};
  QByteArray data;
  // Counts complete lines only, so sample() never reads past the data: 1050 bytes at 100 per line
  // are 10 rows, and a frame announcing 100 lines that delivered 95 has 95.
  int rows() const {
    if (p.bytes_per_line <= 0) return 0;
    const int received = int(data.size() / p.bytes_per_line);
    return p.lines > 0 ? std::min(p.lines, received) : received;  // a hand scanner says -1: what arrived
  }
  // Sample `i` of row `y` brought to 0..255; 1-bit grey is 1 for black.
  int sample(int y, int i, bool grey) const {
    const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
    switch (p.depth) {
      case 1: {
        // The leftmost pixel is the highest bit: sample 10 is bit 5 of byte 1.
        const bool on = (line[i / 8] >> (7 - i % 8)) & 1;
        // A set bit gives 0 in grey, where it means black, and 255 in a colour frame, where it
        // means full intensity.
        return on != grey ? 255 : 0;
      }
      case 16: {
        quint16 v;
        std::memcpy(&v, line + qsizetype(i) * 2, 2);  // host byte order, as SANE sends it
        // Keeps the high byte: 0xABCD becomes 0xAB.
        return v >> 8;
      }
      default:
        return line[i];
    }
  }
};

// Grey uses the first frame alone; colour comes either interleaved in one frame or as separate
// red, green and blue frames merged here. Returns a null image when there is no frame, width or
// complete row.
QImage compose(const std::vector<Frame>& frames) {
  if (frames.empty()) return {};
  const Frame& first = frames.front();
  const int width = first.p.pixels_per_line;
  int height = first.rows();
  // The shortest frame sets the height, so each row exists in all of them.
  for (const Frame& f : frames) height = std::min(height, f.rows());
  if (width <= 0 || height <= 0) return {};
  if (first.p.format == SANE_FRAME_GRAY) {
    QImage img(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
      uchar* r = img.scanLine(y);
      for (int x = 0; x < width; ++x) r[x] = uchar(first.sample(y, x, true));
    }
    return img;
  }
  QImage img(width, height, QImage::Format_RGB888);
  // A colour plane that never arrived then counts as zero instead of uninitialised memory.
  img.fill(Qt::black);
  for (const Frame& f : frames) {
    for (int y = 0; y < height; ++y) {
      uchar* r = img.scanLine(y);
      for (int x = 0; x < width; ++x) {
        if (f.p.format == SANE_FRAME_RGB) {
          for (int c = 0; c < 3; ++c) r[x * 3 + c] = uchar(f.sample(y, x * 3 + c, false));
        } else {
          const int c = f.p.format == SANE_FRAME_RED ? 0 : f.p.format == SANE_FRAME_GREEN ? 1 : 2;
          r[x * 3 + c] = uchar(f.sample(y, x, false));
        }
      }
    }
  }
  return img;
}

}  // namespace

QString DeviceInfo::label() const {
  // Trimming removes the joining space when vendor or model is empty.
  const QString text = QString(vendor + QLatin1Char(' ') + model).trimmed();
  return text.isEmpty() ? name : text;
}

QList<DeviceInfo> devices(QString* error) {
  // Must live to the end of the function: the list and its strings belong to SANE and are copied
  // before it is released.
  Library library;
  if (!library.active()) {
    if (error) *error = library.error();
    return {};
  }
  const SANE_Device** list = nullptr;
  // SANE_FALSE asks for network scanners as well as local ones.
  const SANE_Status s = sane_get_devices(&list, SANE_FALSE);
  if (s != SANE_STATUS_GOOD) {
    if (error) *error = statusText(s);
    return {};
  }
  QList<DeviceInfo> r;
  // The list ends with a null pointer.
  for (int i = 0; list && list[i]; ++i)
    r.append({QString::fromLocal8Bit(list[i]->name), QString::fromLocal8Bit(list[i]->vendor),
              QString::fromLocal8Bit(list[i]->model), QString::fromLocal8Bit(list[i]->type)});
  return r;
}

struct Device::Data {
  // Has to outlive the handle, since releasing the last user shuts SANE down.
  std::unique_ptr<Library> library;
  SANE_Handle handle = nullptr;
  // Atomic because cancel() sets it from another thread while acquire() polls it.
  std::atomic<bool> cancelRequested{false};

  // The option's number and description, -1 when the device has no such option.
  int find(const QString& name, const SANE_Option_Descriptor** descriptor) const {
    if (!handle) return -1;
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so a count of 5 means options 1 to 4
    // are searched.
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    const QByteArray wanted = name.toLatin1();
    for (int i = 1; i < count; ++i) {
      const SANE_Option_Descriptor* o = sane_get_option_descriptor(handle, i);
      // Some descriptors have no name and are skipped. When nothing matches, *descriptor is left
      // untouched, so callers test the result before using it.
      if (o && o->name && wanted == o->name) {
        *descriptor = o;
        return i;
      }
    }
    return -1;
  }
};

Device::Device() : d(std::make_unique<Data>()) {}
Device::~Device() { close(); }

bool Device::open(const QString& name, QString* error) {
  // Any device already open is closed first, so a failed open leaves none open.
  close();
  d->library = std::make_unique<Library>();
  if (!d->library->active()) {
    if (error) *error = d->library->error();
    d->library.reset();
    return false;
  }
  const QByteArray device = name.toLocal8Bit();
  const SANE_Status s = sane_open(device.constData(), &d->handle);
  if (s != SANE_STATUS_GOOD) {
    // isOpen() and close() go by the handle alone, so it must be null after a failure.
    d->handle = nullptr;
    d->library.reset();
    if (error) *error = QStringLiteral("Impossibile aprire lo scanner %1: %2").arg(name, statusText(s));
    return false;
  }
  return true;
}

bool Device::isOpen() const { return d->handle != nullptr; }

void Device::close() {
  // The handle goes before the library, whose release may call sane_exit. Calling close() again
  // does nothing.
  if (d->handle) sane_close(d->handle);
  d->handle = nullptr;
  d->library.reset();
}

QStringList Device::choices(const QString& option) const {
  const SANE_Option_Descriptor* o = nullptr;
  if (d->find(option, &o) < 0 || o->constraint_type != SANE_CONSTRAINT_STRING_LIST) return {};
  QStringList r;
  for (const SANE_String_Const* v = o->constraint.string_list; v && *v; ++v) r << QString::fromLocal8Bit(*v);
  return r;
}

QVariant Device::option(const QString& option) const {
  const SANE_Option_Descriptor* o = nullptr;
  const int n = d->find(option, &o);
  if (n < 0 || !SANE_OPTION_IS_ACTIVE(o->cap) || o->size <= 0) return {};
  // The extra zero byte keeps a string terminated even if the device fills the whole size.
  std::vector<char> buffer(size_t(o->size) + 1, 0);
  if (sane_control_option(d->handle, n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD) return {};
  // Numbers are read as one SANE_Word, so an option holding several values yields its first.
  SANE_Word w;
  switch (o->type) {
    case SANE_TYPE_BOOL:
      std::memcpy(&w, buffer.data(), sizeof w);
      return w != SANE_FALSE;
    case SANE_TYPE_INT:
      std::memcpy(&w, buffer.data(), sizeof w);
      return int(w);
    case SANE_TYPE_FIXED:
      std::memcpy(&w, buffer.data(), sizeof w);
      // Fixed-point values carry 16 fractional bits: 4915200 is 75.0.
      return SANE_UNFIX(w);
    case SANE_TYPE_STRING:
      return QString::fromLocal8Bit(buffer.data());
    default:
      return {};
  }
}

// Returns false without writing to the device when the option is missing, inactive, read-only, of
// another type or given a string outside its list.
bool Device::setOption(const QString& option, const QVariant& value) {
  const SANE_Option_Descriptor* o = nullptr;
  const int n = d->find(option, &o);
  if (n < 0 || !SANE_OPTION_IS_ACTIVE(o->cap) || !SANE_OPTION_IS_SETTABLE(o->cap) || o->size <= 0) return false;
  std::vector<char> buffer(size_t(o->size) + 1, 0);
  SANE_Word w = 0;
  switch (o->type) {
    case SANE_TYPE_BOOL: w = value.toBool() ? SANE_TRUE : SANE_FALSE; break;
    case SANE_TYPE_INT: w = SANE_Word(value.toInt()); break;
    case SANE_TYPE_FIXED: w = SANE_FIX(value.toDouble()); break;
    case SANE_TYPE_STRING: {
      if (o->constraint_type == SANE_CONSTRAINT_STRING_LIST && !choices(option).contains(value.toString())) return false;
      const QByteArray text = value.toString().toLocal8Bit();
      // The option's size includes the terminating zero: a size of 6 takes "Color" but no sixth
      // character.
      if (text.size() >= o->size) return false;
      std::memcpy(buffer.data(), text.constData(), size_t(text.size()));
      break;
    }
    default:
      return false;
  }
  if (o->type != SANE_TYPE_STRING) std::memcpy(buffer.data(), &w, sizeof w);
  // SANE reports here whether it rounded the value or changed other options. It is not read: a
  // rounded value still counts as set, and find() fetches descriptors afresh each time.
  SANE_Int info = 0;
  return sane_control_option(d->handle, n, SANE_ACTION_SET_VALUE, buffer.data(), &info) == SANE_STATUS_GOOD;
}

void Device::setOptions(const Options& options) {
  // Applied in list order, which matters when one option activates another or changes its choices.
  // Refused values are skipped.
  for (const auto& [name, value] : options) setOption(name, value);
}

QImage Device::acquire(QString* error, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!d->handle) {
    if (error) *error = QStringLiteral("Nessuno scanner aperto");
    return {};
  }
  // A cancel left from an earlier page must not stop this one.
  d->cancelRequested = false;
  std::vector<Frame> frames;
  auto fail = [&](SANE_Status s) {
    // Each failure after this point ends the scan on the device before reporting. A pending cancel
    // request takes precedence over the device's own status, so the caller sees a cancellation and
    // not an error.
    sane_cancel(d->handle);
    const bool byUser = s == SANE_STATUS_CANCELLED || d->cancelRequested;
    if (cancelled) *cancelled = byUser;
    if (error) *error = byUser ? QStringLiteral("Acquisizione annullata") : statusText(s);
    return QImage();
  };
  std::vector<SANE_Byte> chunk(64 * 1024);
  for (;;) {
    SANE_Status s = sane_start(d->handle);
    if (s != SANE_STATUS_GOOD) return fail(s);
    Frame f;
    // Asked after sane_start because the values are only estimates before it.
    s = sane_get_parameters(d->handle, &f.p);
    if (s != SANE_STATUS_GOOD) return fail(s);
    // Reserves only when the height is known; with -1 lines the buffer grows as data arrives.
    if (f.p.lines > 0 && f.p.bytes_per_line > 0) f.data.reserve(qsizetype(f.p.lines) * f.p.bytes_per_line);
    for (;;) {
      SANE_Int read = 0;
      // A read may return fewer bytes than the chunk holds, so only the reported count is
      // appended.
      s = sane_read(d->handle, chunk.data(), SANE_Int(chunk.size()), &read);
      if (s == SANE_STATUS_EOF) break;
      if (s != SANE_STATUS_GOOD || d->cancelRequested) return fail(d->cancelRequested ? SANE_STATUS_CANCELLED : s);
      f.data.append(reinterpret_cast<const char*>(chunk.data()), read);
    }
    // Some backends answer a cancel with the end of the frame.
    if (d->cancelRequested) return fail(SANE_STATUS_CANCELLED);
    const bool last = f.p.last_frame;
    frames.push_back(std::move(f));
    // Three frames are the most a page needs, one per colour, so the loop ends even if the device
    // never marks a last one.
    if (last || frames.size() >= 3) break;
  }
  sane_cancel(d->handle);  // the page is complete: the device may rest
  QImage img = compose(frames);
  if (img.isNull()) {
    if (error) *error = QStringLiteral("Lo scanner non ha fornito alcuna immagine");
    return img;
  }
  // Read back from the device, which may have rounded the requested value. 300 dpi becomes 11811
  // dots per metre; without a positive resolution the image keeps its default.
  const QVariant resolution = option(QStringLiteral(SANE_NAME_SCAN_RESOLUTION));
  if (resolution.isValid() && resolution.toDouble() > 0) {
    const int dpm = int(resolution.toDouble() / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
  }
  return img;
}

void Device::cancel() {
  // The flag is set before sane_cancel, so when the interrupted read returns, acquire() already
  // sees that it was requested.
  d->cancelRequested = true;
  if (d->handle) sane_cancel(d->handle);
}

}  // namespace scan
