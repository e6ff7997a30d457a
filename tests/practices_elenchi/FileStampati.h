#pragma once
// The prints' files go to a folder of the test's own, and what the program opens is
// recorded; StampePratica is the practices' archive with that folder and no message left.

#include "../practices/ArchivioPratiche.h"

#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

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

class StampePratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    uscita.emplace();
  }
  void TearDown() override {
    host.reset();
    uscita.reset();
    ArchivioPratiche::TearDown();
  }
  // The form's print action, by name, as the register's button sends it.
  static void azione(practices::TPraticaForm& f, practices::AzionePratica a) {
    f.aggiornaAzioni();
    QAction* x = f.azione(a);
    ASSERT_TRUE(x);
    ASSERT_TRUE(x->isEnabled()) << x->objectName().toStdString();
    x->trigger();
  }
  std::optional<FileStampati> uscita;
};

}  // namespace prova
