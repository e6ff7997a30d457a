#pragma once
// A small DXF drawing for the tests, and files written for them: a closed polyline 0..140 × 0..100 (the capture
// area's 7:5) and a circle of radius 30 at its centre.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace prova {

inline QByteArray disegnoProva() {
  // Group code and value, one a line.
  const char* const righe[] = {"0", "SECTION", "2", "ENTITIES",
                               "0", "LWPOLYLINE", "8", "0", "90", "4", "70", "1",
                               "10", "0.0", "20", "0.0", "10", "140.0", "20", "0.0", "10", "140.0", "20", "100.0", "10", "0.0", "20", "100.0",
                               "0", "CIRCLE", "8", "0", "10", "70.0", "20", "50.0", "30", "0.0", "40", "30.0",
                               "0", "ENDSEC", "0", "EOF"};
  QByteArray b;
  for (const char* r : righe) {
    b += r;
    b += '\n';
  }
  return b;
}

// `byte` written to the file `nome` of `cartella`; its path.
inline QString scriviFile(const QString& cartella, const char* nome, const QByteArray& byte) {
  QFile f(QDir(cartella).filePath(QString::fromLatin1(nome)));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(byte);
  return f.fileName();
}

}  // namespace prova
