#pragma once
// SANE's "test" backend as the scanners of a test: a configuration folder of the
// run's own (SANE_CONFIG_DIR), whose dll.conf lists the backend only when devices
// are wanted and whose test.conf gives their number and the option lines a case
// needs. SANE reads the variable once per process, so the folder stays the same for
// the whole run and each call rewrites its files; they are read again at the next
// start of the library (every list of devices, every device opened).
// Debian's libsane1 ships the backend (tools/debian-packages.txt installs it).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace provasane {

inline QString cartella() {
  static QTemporaryDir d;
  return d.path();
}

inline bool scrivi(const QString& nome, const QByteArray& testo) {
  QFile f(QDir(cartella()).filePath(nome));
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo) == testo.size();
}

inline bool configura(int dispositivi, const QStringList& righe = {}) {
  qputenv("SANE_CONFIG_DIR", QFile::encodeName(cartella()));
  // The backend's usual values (an option the file leaves out starts at nothing:
  // a page of one pixel), then the case's own lines, which win.
  QByteArray test = "number_of_devices " + QByteArray::number(dispositivi) +
                    "\nmode Gray\ndepth 8\nresolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n"
                    "resolution 50.0\ntest-picture \"Solid black\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                    "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
  for (const QString& r : righe) test += r.toUtf8() + '\n';
  return scrivi(QStringLiteral("dll.conf"), dispositivi > 0 ? "test\n" : "") &&
         scrivi(QStringLiteral("test.conf"), test);
}

}  // namespace provasane
