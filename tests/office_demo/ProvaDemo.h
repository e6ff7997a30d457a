#pragma once
// The office tests' start: the demonstration archive of a fresh installation on
// either engine, "today" 30/11/2018, and MARCO signed in to the real main window.

#include "Programma.h"

#include "shared/dati/Date.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>
#include <memory>

namespace primogiorno {

class ProvaDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    ASSERT_TRUE(programma);
    ASSERT_TRUE(Accedi(programma->main(), QStringLiteral("DEMO")));
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace primogiorno
