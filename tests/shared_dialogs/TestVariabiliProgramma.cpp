/*
 * Checks that the guard object from the test support puts the program-wide variables back when it
 * goes out of scope.
 */
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

// A test that changes the program-wide variables leaves them as it found them.
TEST(VariabiliProgramma, RimesseComeErano) {
  const QString percorso = shared::SystemPath;
  const qint32 anno = shared::AnnoContabile;
  const bool server = shared::ModalitaServer, selezione = shared::SelezionaAlClic;
  shared::DatiMainForm* const main = shared::MainForm();
  // Declared outside the block so that it outlives the time in which the main form pointer refers
  // to it.
  shared::DatiMainForm dati;
  {
    // The guard must come before the changes, and the block ends before the checks because its
    // destructor does the restoring.
    testsupport::VariabiliProgramma guardia;
    shared::SystemPath = QStringLiteral("/altrove");
    shared::AnnoContabile = 1999;
    shared::ModalitaServer = !shared::ModalitaServer;
    shared::SelezionaAlClic = true;
    shared::ImpostaMainForm(&dati);
  }
  EXPECT_EQ(shared::SystemPath, percorso);
  EXPECT_EQ(shared::AnnoContabile, anno);
  EXPECT_EQ(shared::ModalitaServer, server);
  EXPECT_EQ(shared::SelezionaAlClic, selezione);
  EXPECT_EQ(shared::MainForm(), main);
}
