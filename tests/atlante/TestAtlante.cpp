// The window atlas, on both engines: signed in on the demonstration archive at
// 1280x800, every navigation link, menu-bar and toolbar entry and every grid's context
// menu is opened through the user driver, and every window that opens is checked,
// pictured and closed (Atlante.h). The walk is cut in four parts of about the same
// length, each a test of its own, so that they run side by side; together they walk
// everything once. The pictures and index.html of each go to
// atlante-<engine>/<part>/ beside the test program, with an index.html above them.
//
// The run passes when every finding is in the table of known faults below, each with
// its reason: the windows other developers are mending. Keep the table as short as
// the truth allows; a finding it does not name fails the test.
#include "Programma.h"

#include "Atlante.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QDir>
#include <QMenuBar>
#include <QSaveFile>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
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

// The four parts, of about the same length: navigation groups, and the menu-bar menus
// that act on no page, by their titles ("Modifica" works on the page on show and runs
// with each page walked whole).
struct ParteAtlante {
  const char* nome;
  QStringList gruppi;
  QStringList menu;
};
const QList<ParteAtlante> kParti = {
    {"file-pratiche", {QStringLiteral("Pratiche"), QStringLiteral("Repertorio telematico")}, {QStringLiteral("File"), QStringLiteral("?")}},
    {"stampe-contabilita", {QStringLiteral("Contabilità")}, {QStringLiteral("Stampe")}},
    {"strumenti-documenti", {QStringLiteral("Registro documenti")}, {QStringLiteral("Strumenti")}},
    {"soggetti-attivita", {QStringLiteral("Soggetti"), QStringLiteral("Attività")}, {}},
};

// The index above the parts' folders.
void IndiceDelleParti(const QString& cartella, const QString& motore) {
  QSaveFile f(cartella + QStringLiteral("/index.html"));
  if (!f.open(QIODevice::WriteOnly)) return;
  QString h = QStringLiteral("<!doctype html><html lang=it><meta charset=utf-8><title>Atlante delle finestre — %1</title>"
                             "<h1>Atlante delle finestre — %1</h1><ul>")
                  .arg(motore);
  for (const ParteAtlante& p : kParti)
    h += QStringLiteral("<li><a href=\"%1/index.html\">%1</a></li>").arg(QLatin1String(p.nome));
  f.write((h + QStringLiteral("</ul>")).toUtf8());
  f.commit();
}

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
  void percorri(const ParteAtlante& parte);

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

// One part of the walk, from the sign-in on.
void Atlante::percorri(const ParteAtlante& parte) {
  QElapsedTimer tempo;
  tempo.start();
  const QString motore = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  const QString sopra = QCoreApplication::applicationDirPath() + QStringLiteral("/atlante-") + motore;
  const QString cartella = sopra + QLatin1Char('/') + QLatin1String(parte.nome);
  QDir(cartella).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(cartella));
  IndiceDelleParti(sopra, motore);

  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
  testsupport::Utente u(QStringLiteral("atlante-") + motore + QLatin1Char('-') + QLatin1String(parte.nome));
  const QStringList menu = parte.menu;
  atlante::Atlante a(f, u, cartella, kSalti, {parte.gruppi, [menu](const QStringList& percorso) {
                                                 return !percorso.isEmpty() && menu.contains(percorso.first());
                                               }});

  a.registra(&f, QStringLiteral("Avvio > pagina di accesso"));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  // The first sign-in asks for an address to recover the password with: not now.
  u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 30000));

  // Every navigation group and every menu the administrator sees is some part's: one
  // added to the program is walked once it is given a part.
  QStringList senzaParte;
  for (shell::GruppoNavigazione* g : f.NavBarMAIN->gruppi()) {
    const QString titolo = testsupport::Utente::pulito(g->titolo());
    if (g->isVisible() && std::none_of(kParti.begin(), kParti.end(), [&](const ParteAtlante& p) { return p.gruppi.contains(titolo); }))
      senzaParte << titolo;
  }
  for (QAction* m : f.menuBar()->actions()) {
    const QString titolo = testsupport::Utente::pulito(m->text());
    if (m->isVisible() && m->menu() && titolo != QStringLiteral("Modifica") &&
        std::none_of(kParti.begin(), kParti.end(), [&](const ParteAtlante& p) { return p.menu.contains(titolo); }))
      senzaParte << titolo;
  }
  EXPECT_TRUE(senzaParte.isEmpty()) << "senza una parte dell'atlante: " << senzaParte.join(QStringLiteral(", ")).toStdString();

  atlante::ImprontaArchivio impronta(GetParam(), archivio);
  ASSERT_TRUE(impronta.ok()) << impronta.errore().toStdString();
  a.confrontaArchivio(&impronta);

  // From here a refusal is a finding of the atlas, not the end of the run.
  u.falliscoSuRifiuto(false);
  a.esplora();

  a.scriviIndice(QStringLiteral("Atlante delle finestre — ") + motore + QStringLiteral(" — ") + QLatin1String(parte.nome),
                 kDaSistemare, tempo.elapsed());
  std::cout << "atlante: " << QString(cartella + QStringLiteral("/index.html")).toStdString() << " (" << a.schede().size()
            << " finestre, " << a.voci().size() << " voci, " << tempo.elapsed() / 1000 << " s)" << std::endl;
  const QStringList nuovi = a.nonNoti(kDaSistemare);
  EXPECT_TRUE(nuovi.isEmpty()) << nuovi.size() << " rilievi non noti:\n" << nuovi.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST_P(Atlante, MenuFileEPratiche) { percorri(kParti[0]); }
TEST_P(Atlante, MenuStampeEContabilita) { percorri(kParti[1]); }
TEST_P(Atlante, MenuStrumentiERegistroDocumenti) { percorri(kParti[2]); }
TEST_P(Atlante, SoggettiEAttivita) { percorri(kParti[3]); }

QUORLEN_SU_OGNI_MOTORE(Atlante);
