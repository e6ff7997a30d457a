// quorlen_mksistema <factory text folder> <output sistema.db>
// Builds the system tables' SQLite file from data/system (see data/system/README.md).

#include "CostruttoreSistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// Exit status is 0 when the file was built, 1 when the build failed and 2 when the argument count
// is wrong.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  // The program name is the first entry, so two operands give a size of 3.
  if (a.size() != 3) {
    std::fprintf(stderr, "uso: quorlen_mksistema <cartella dei testi> <file sistema.db>\n");
    return 2;
  }
  QElapsedTimer t;
  t.start();
  QString errore;
  int tabelle = 0, righe = 0;
  if (!mksistema::costruisci(a.at(1), a.at(2), &errore, &tabelle, &righe)) {
    std::fprintf(stderr, "quorlen_mksistema: %s\n", qUtf8Printable(errore));
    return 1;
  }
  // The cast makes Qt's qint64 match %lld on every platform.
  std::printf("%s: %d tabelle, %d righe in %lld ms\n", qUtf8Printable(a.at(2)), tabelle, righe,
              static_cast<long long>(t.elapsed()));
  return 0;
}
