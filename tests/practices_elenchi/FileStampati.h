#pragma once
// The prints' files go to a folder of the test's own, and what the program opens is recorded.

#include "shared/FileSistema.h"
#include "shared/Globali.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace prova {

struct FileStampati {
  FileStampati() {
    shared::TempPath = cartella.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
  }
  ~FileStampati() {
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath.clear();
  }
  QTemporaryDir cartella;
  QStringList aperti;
};

}  // namespace prova
