// One main for every test program: a Qt application on the offscreen platform,
// an Italian-agnostic process locale (the code must never depend on it), then GoogleTest.
#include "support/AltroProcesso.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // A test of the demonstration user's server role runs on the cluster CTest gave it
  // ("id:2,slots:1"), one of those the test run started.
  if (const QByteArray dato = qgetenv("CTEST_RESOURCE_GROUP_0_UTENTE_DIMOSTRATIVO"); dato.startsWith("id:")) {
    const QByteArray nome = QByteArray("QUORLEN_TEST_PG_") + dato.mid(3).split(',').value(0);
    const QByteArray riga = qgetenv(nome.constData());
    if (!riga.isEmpty()) qputenv("QUORLEN_TEST_PG", riga);
  }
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
