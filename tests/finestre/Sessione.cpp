/*
 * Runs the whole program on a demonstration archive made anew for each test. SetUp creates the
 * archive and the user driver, but the program starts later, in avvia, or in accedi if the test
 * hasn't started it. Once signed in, a test passes its windows to verifica, which takes the
 * picture before looking for defects so that a failure can name it.
 */
#include "Sessione.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/ControlloFinestre.h"

namespace finestre {

void Sessione::SetUp() {
  QUORLEN_RICHIEDI_MOTORE(GetParam());
  ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
  // The demonstration studio works in 2018.
  shared::ImpostaOggi(QDate(2018, 11, 30));
  QString e;
  ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  u = std::make_unique<testsupport::Utente>();
}

void Sessione::TearDown() {
  u.reset();
  programma.reset();
  // Comes after the program is released, so it no longer uses the server archive being dropped. An
  // empty name means there is none to drop.
  if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) primogiorno::EliminaArchivioServer(archivio);
}

shell::MainForm& Sessione::avvia() {
  programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
  return f;
}

bool Sessione::accedi() {
  shell::MainForm& f = programma ? programma->main() : avvia();
  const bool su = primogiorno::Accedi(*u, f, QStringLiteral("DEMO"));
  EXPECT_TRUE(su) << "la pagina principale non si apre; messaggi: " << u->messaggi().join(QLatin1Char('|')).toStdString();
  return su;
}

QString Sessione::verifica(const QString& nome, QWidget* finestra) {
  const QString foto = u->fotografa(nome + QLatin1Char('-') + QString::fromStdString(motore()));
  const QStringList difetti = testsupport::DifettiFinestra(finestra);
  EXPECT_TRUE(difetti.isEmpty()) << nome.toStdString() << ":\n  " << difetti.join(QStringLiteral("\n  ")).toStdString()
                                 << "\n  schermo: " << foto.toStdString();
  return foto;
}

}  // namespace finestre
