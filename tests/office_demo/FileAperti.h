#pragma once
// The files the program hands to the desktop's program, collected in place of being
// opened, for as long as the collector lives (a test fixture's member).
#include "shared/dati/FileSistema.h"

#include <QStringList>
#include <QUrl>

namespace primogiorno {

struct FileAperti {
  FileAperti() {
    shared::ImpostaApritoreUrl([this](const QUrl& url) {
      elenco << url.toLocalFile();
      return true;
    });
  }
  ~FileAperti() { shared::ImpostaApritoreUrl({}); }
  FileAperti(const FileAperti&) = delete;
  FileAperti& operator=(const FileAperti&) = delete;
  QStringList elenco;
};

}  // namespace primogiorno
