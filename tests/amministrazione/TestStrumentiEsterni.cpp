// The demonstration archive changed, compacted and checked by the stock sqlite3 shell,
// as a studio's technician does between two working days; then the program starts,
// the user signs in and finds the renamed subject by typing in the quick search,
// whatever the case of its accented initial.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>

using namespace primogiorno;

namespace {

QString shellSqlite(const QString& file, const QString& sql) {
  QProcess p;
  p.start(QStringLiteral("sqlite3"), {file, sql});
  if (!p.waitForFinished(120000)) return QStringLiteral("sqlite3 non terminato");
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

}  // namespace

TEST(StrumentiEsterni, SoggettoRinominatoDallaShellTrovatoNellaRicercaVeloce) {
  ASSERT_TRUE(testsupport::SchermoDiProva());
  Installazione inst;
  ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
  shared::ImpostaOggi(QDate(2018, 11, 30));
  QString archivio, e;
  ASSERT_TRUE(CreaArchivioDimostrativo(db::Engine::SQLite, inst, &archivio, &e)) << e.toStdString();
  const QString file = archivio + QStringLiteral("/archivio.db");
  const QString codice = shellSqlite(file, QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE UTENTI = 'NO'"));
  ASSERT_FALSE(codice.isEmpty());
  EXPECT_EQ(shellSqlite(file, QStringLiteral("UPDATE SOGGETTI SET COGNOME_RAGSOC = 'Ènrico', NOME = 'Ùltimo' WHERE CODICE = %1; "
                                         "VACUUM; PRAGMA integrity_check;")
                              .arg(codice)),
            QStringLiteral("ok"));

  std::unique_ptr<shell::Programma> programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
  testsupport::Utente u;
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); },
                                         20000));
  // The quick-search box shows only its hint, "Ricerca veloce".
  QWidget* ricerca = u.senzaTesto(QStringLiteral("TextEditRICERCAVELOCE"));
  ASSERT_NE(ricerca, nullptr);
  ASSERT_TRUE(u.compila(ricerca, QStringLiteral("ènr"), false));
  QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), QString()).data().toString(), QStringLiteral("Ènrico"));
  EXPECT_EQ(u.cella(g, QStringLiteral("Nome"), QString()).data().toString(), QStringLiteral("Ùltimo"));
  u.fotografa(QStringLiteral("ricerca-veloce-ènrico"));
  shared::ImpostaOggi(QDate());
}
