// The window atlas, on both engines: signed in on the demonstration archive at
// 1280x800, every navigation link, menu-bar and toolbar entry and every grid's context
// menu is opened through the user driver, and every window that opens is checked,
// pictured and closed (Atlante.h). The pictures and index.html go to
// atlante-<engine>/ beside the test program.
//
// The run passes when every finding is in the table of known faults below, each with
// its reason: the windows other developers are mending. Keep the table as short as
// the truth allows; a finding it does not name fails the test.
#include "Programma.h"

#include "Atlante.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTimer>
#include <iostream>

using namespace primogiorno;
using atlante::DaSistemare;
using atlante::Salto;
namespace V = atlante::Verifica;

namespace {

// Entries not opened: they end the session or the program, reach outside the
// machine or start another program, or destroy data.
const QList<Salto> kSalti = {
    {"File > Esci", "chiude il programma"},
    {"File > Disconnetti utente", "chiude la sessione dell'utente"},
    {"File > Elimina archivio dati", "distrugge l'archivio"},
    {"Strumenti > Ricerca aggiornamenti su internet ...", "scarica dalla rete"},
    {"Strumenti > Avvia assistenza remota ...", "avvia un programma esterno"},
    {"Elimina", "cancella dati"},
    {"Elimina evento", "cancella dati"},
    {"Taglia", "toglie la riga dall'archivio per incollarla altrove"},
    {"Incolla", "scrive nell'archivio la riga copiata"},
    {"Duplica", "scrive nell'archivio una copia della riga"},
    {"Sposta su", "cambia l'ordine delle righe nell'archivio"},
    {"Sposta giu", "cambia l'ordine delle righe nell'archivio"},
    {"Sposta giù", "cambia l'ordine delle righe nell'archivio"},
    {"Barra > Prima nota", "sceglie la modalità contabile dell'archivio (un'impostazione, nessuna finestra)"},
    {"Barra > Contabilità ordinaria", "sceglie la modalità contabile dell'archivio (un'impostazione, nessuna finestra)"},
    {"Strumenti > Prima nota", "sceglie la modalità contabile dell'archivio (un'impostazione, nessuna finestra)"},
    {"Strumenti > Contabilità ordinaria", "sceglie la modalità contabile dell'archivio (un'impostazione, nessuna finestra)"},
};

// Findings accepted until their mend lands: window (part of how it is reached or of
// its title), check, part of the finding ("" for all of that check), reason. The last
// rows are no faults: writes a window makes by its own rule, marked as such.
const QList<DaSistemare> kDaSistemare = {
    // The window's own rules: not faults.
    {"Operazioni > Aggiorna [Agenda]", V::Inerte, "", "rilegge l'archivio: nessun altro lo ha cambiato", true},
    {"Operazioni > Vai alla data odierna [Agenda]", V::Inerte, "", "l'agenda mostra già la data odierna", true},
    {"Operazioni > Visualizza agenda di > MARCO [Agenda]", V::Inerte, "", "l'agenda mostrata è già quella di MARCO", true},
    {"Tabelle > Progressivi", V::Scrittura, "PROGRESSIVI", "la tabella dei progressivi registra la sua riga chiudendo", true},
    {"Stampe > Stampa etichette", V::Scrittura, "IMPOSTAZIONIETICHETTE", "la finestra delle etichette registra il formato chiudendo", true},
    {"", V::Scrittura, "SETTAGGISTAMPE", "una stampa ricorda le scelte dell'ultima volta", true},
};

class Atlante : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // Message boxes are real here: the atlas reads and answers them.
    shared::RisponditoreMessaggi::disattiva();
    // The demonstration studio works in 2018.
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(Atlante, OgniFinestraSiApreSiLeggeEStaNelloSchermo) {
  QElapsedTimer tempo;
  tempo.start();
  const QString motore = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/atlante-") + motore;
  QDir(cartella).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(cartella));

  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
  testsupport::Utente u(QStringLiteral("atlante-") + motore);
  atlante::Atlante a(f, u, cartella, kSalti);

  a.registra(&f, QStringLiteral("Avvio > pagina di accesso"));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  // The first sign-in asks for an address to recover the password with: not now.
  u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 30000));

  atlante::ImprontaArchivio impronta(GetParam(), archivio);
  ASSERT_TRUE(impronta.ok()) << impronta.errore().toStdString();
  a.confrontaArchivio(&impronta);

  // From here a refusal is a finding of the atlas, not the end of the run.
  u.falliscoSuRifiuto(false);
  a.esplora();

  a.scriviIndice(QStringLiteral("Atlante delle finestre — ") + motore, kDaSistemare, tempo.elapsed());
  std::cout << "atlante: " << QString(cartella + QStringLiteral("/index.html")).toStdString() << " (" << a.schede().size()
            << " finestre, " << a.voci().size() << " voci, " << tempo.elapsed() / 1000 << " s)" << std::endl;
  for (const QString& n : a.notiNonVisti(kDaSistemare))
    std::cout << "atlante: da sistemare non più riscontrato: " << n.toStdString() << std::endl;
  const QStringList nuovi = a.nonNoti(kDaSistemare);
  EXPECT_TRUE(nuovi.isEmpty()) << nuovi.size() << " rilievi non noti:\n" << nuovi.join(QLatin1Char('\n')).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(Atlante);
