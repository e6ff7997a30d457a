// The main window's automatic backup at start-up: a backup the user gives up comes
// back the next day.
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shell/MainForm.h"
#include "shell/ServiziAvvio.h"
#include "Installazione.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {

// Seeds the AUTOBACKUP row through a DatiMainForm of its own, whose scope ends before the main
// window is built. The window then starts with a backup service that counts its calls and answers
// Rinunciato, and the row is read back through the window's own session.
TEST_F(Installazione, BackupRifiutatoTornaDomani) {
  {
    DatiMainForm d;
    ASSERT_TRUE(d.SessionSYSTEM.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db"))));
    db::Table t;
    t.setSession(&d.SessionSYSTEM);
    t.setTableName(QStringLiteral("AUTOBACKUP"));
    ASSERT_TRUE(t.open());
    ASSERT_FALSE(t.isEmpty());
    ASSERT_TRUE(t.edit());
    t.setValue(QStringLiteral("LASTBACKUP"), QDate(2026, 12, 1));
    t.setValue(QStringLiteral("FREQUENZA"), 7);
    ASSERT_TRUE(t.post());
  }
  int chiamate = 0;
  shell::servizi().backupAutomatico = [&] { ++chiamate; return shell::EsitoBackup::Rinunciato; };
  shell::MainForm f;
  f.show();
  EXPECT_EQ(chiamate, 1);
  db::Table t;
  t.setSession(&f.dati().SessionSYSTEM);
  t.setTableName(QStringLiteral("AUTOBACKUP"));
  ASSERT_TRUE(t.open());
  // 10 December plus the 7 days of FREQUENZA is 17 December.
  EXPECT_EQ(t.value(QStringLiteral("LASTBACKUP")).toDate(), QDate(2026, 12, 10));
}

}  // namespace
