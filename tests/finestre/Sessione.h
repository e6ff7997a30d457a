#pragma once
// A window test's day on the demonstration archive, SQLite or PostgreSQL: the
// installation, the program started as its body starts it, the administrator signed
// in on the login page by typing the password and clicking "Accedi", all through the
// user driver. Message boxes are real: the driver answers them.

#include "Programma.h"
#include "support/Archivi.h"
#include "support/Utente.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace finestre {

class Sessione : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program up to its login page.
  shell::MainForm& avvia();
  // The password typed and "Accedi" clicked; true once the main page is up.
  bool accedi();
  // The whole screen pictured as `nome` and the window's defects (the active one
  // when null): none is expected. The picture's path, for the failure's message.
  QString verifica(const QString& nome, QWidget* finestra = nullptr);
  std::string motore() const { return testsupport::nomeMotore(GetParam()); }

  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  std::unique_ptr<testsupport::Utente> u;
};

}  // namespace finestre
