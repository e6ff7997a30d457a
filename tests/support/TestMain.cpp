// One main for every test program: a Qt application on the offscreen platform,
// an Italian-agnostic process locale (the code must never depend on it), then GoogleTest.
#include "support/AltroProcesso.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The installation's registry and private key of a test run never touch the user's own.
  QTemporaryDir registro;
  // (Tests that clear QUORLEN_REGISTRY fall back to the configuration folder: that one too.)
  if (qEnvironmentVariableIsEmpty("QUORLEN_REGISTRY")) qputenv("QUORLEN_REGISTRY", (registro.path() + "/registro.ini").toUtf8());
  qputenv("XDG_CONFIG_HOME", registro.path().toUtf8());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // A second workstation of a test: its routine instead of the tests.
  if (const int codice = testsupport::EseguiRoutineFiglioRichiesta(argc, argv); codice >= 0) return codice;
  return RUN_ALL_TESTS();
}
