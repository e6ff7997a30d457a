#pragma once
// Scanners through SANE: the devices attached, one device opened, one page
// acquired at a time as a picture that stores the scan's resolution.
//
// SANE is one library per process: every object here holds it initialised while
// it lives, and the last one to go releases it, so a list of devices taken with no
// device open reads the configuration again (as a device plugged in meanwhile
// would need). A Device is used from one thread at a time; only cancel() may be
// called from another thread while a page is being read.

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>

namespace scan {

struct DeviceInfo {
  QString name;  // what open() takes ("test:0", "epson2:libusb:001:004")
  QString vendor;
  QString model;
  QString type;
  // What a person reads in a list: vendor and model, or the name when the backend gives neither.
  QString label() const;
};

// The devices SANE finds, in its order. Empty with the reason in *error when SANE
// cannot start; empty without an error when there is simply no device.
QList<DeviceInfo> devices(QString* error = nullptr);

// Option values to try after opening: a value the device does not offer (an
// unknown option, a mode outside its list, an inactive option) is left alone.
using Options = QList<QPair<QString, QVariant>>;

class Device {
 public:
  Device();
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool open(const QString& name, QString* error = nullptr);
  bool isOpen() const;
  void close();

  // The choices of a string option, empty when it has no list.
  QStringList choices(const QString& option) const;
  QVariant option(const QString& option) const;  // invalid when missing or inactive
  bool setOption(const QString& option, const QVariant& value);
  void setOptions(const Options& options);

  // Scans one page (every frame of it) and returns it as 8-bit grey or 24-bit colour,
  // its dots per metre set from the device's resolution. Null, with the reason in
  // *error, when the device fails or the scan is cancelled (*cancelled then true).
  QImage acquire(QString* error = nullptr, bool* cancelled = nullptr);
  // Stops the page being read; acquire() returns a null picture.
  void cancel();

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace scan
