#pragma once
// Small helpers of the administration tests: files written and read back, the
// contents of a folder as name -> bytes, an archive with a few rows.
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

namespace amministrazione {

inline void scrivi(const QString& file, const QByteArray& testo) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  f.write(testo);
}

// Every file below the folder, relative name -> content.
inline QMap<QString, QByteArray> contenuto(const QString& cartella) {
  QMap<QString, QByteArray> m;
  QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile file(f);
    if (file.open(QIODevice::ReadOnly)) m.insert(QDir(cartella).relativeFilePath(f), file.readAll());
  }
  return m;
}

inline int righe(db::Session& s, const QString& tabella) {
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
}

}  // namespace amministrazione
