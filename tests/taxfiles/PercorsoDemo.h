#pragma once
// The sector studies' and the certification's walks from the real main window: the
// demonstration archive of an installation on the engine of the case, December 2018,
// every message box a real one (each walk signs in as its user through the driver).
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"

#include <QDate>

namespace prova {

class PercorsoDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  explicit PercorsoDemo(primogiorno::Installazione::Messaggi m = primogiorno::Installazione::Messaggi::Veri)
      : inst(m) {}
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 12, 20));
    QString e;
    ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) primogiorno::EliminaArchivioServer(archivio);
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }

  primogiorno::Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace prova
