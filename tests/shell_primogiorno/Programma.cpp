#include "Programma.h"

#include "platform/db/Query.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/TabelleSistema.h"
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace primogiorno {

namespace {
// The driver lays out the 1280x800 screen before the application exists.
const bool schermo = testsupport::SchermoDiProva();
}  // namespace

Installazione::Installazione(Messaggi messaggi) {
  if (!dir_.isValid()) {
    errore_ = QStringLiteral("cartella temporanea non creata");
    return;
  }
  // The folders come first because QFile::copy does not create the destination's folder.
  for (const char* sub : {"programma", "temp", "sistema", "archivi"}) QDir(dir_.path()).mkpath(QLatin1String(sub));
  const QString fabbrica = QStringLiteral(QUORLEN_SISTEMA_FABBRICA) + QStringLiteral("/sistema.db");
  if (!QFile::copy(fabbrica, dir_.filePath(QStringLiteral("sistema/sistema.db")))) {
    errore_ = QStringLiteral("manca il sistema di fabbrica ") + fabbrica;
    return;
  }
  // The practice-type packages the version steps and a new archive import at the first sign-in.
  const QDir pacchetti(QStringLiteral(QUORLEN_SISTEMA_FABBRICA));
  for (const QString& p : pacchetti.entryList({QStringLiteral("*.ITR")}, QDir::Files))
    if (!QFile::copy(pacchetti.filePath(p), dir_.filePath(QStringLiteral("sistema/") + p))) {
      errore_ = QStringLiteral("pacchetto di fabbrica non copiato: ") + p;
      return;
    }
  // The helper writes its own message into `errore_`, so returning is enough for ok() to turn
  // false.
  if (!testsupport::copiaSchemiAgenzia(pacchetti.path(), dir_.filePath(QStringLiteral("sistema")), &errore_)) return;
  // The e-invoice schema and style sheets the wizard validates and shows its files with.
  const QDir fatturapa(pacchetti.filePath(QStringLiteral("fatturapa")));
  QDir(dir_.path()).mkpath(QStringLiteral("sistema/fatturapa"));
  for (const QString& p : fatturapa.entryList(QDir::Files))
    if (!QFile::copy(fatturapa.filePath(p), dir_.filePath(QStringLiteral("sistema/fatturapa/") + p))) {
      errore_ = QStringLiteral("file della fattura elettronica non copiato: ") + p;
      return;
    }
  registro_ = dir_.filePath(QStringLiteral("registro.ini"));
  QFile f(registro_);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    errore_ = QStringLiteral("registro non scritto");
    return;
  }
  QTextStream out(&f);
  // Each doubled backslash writes a single one, so the file reads Roviv\CommonPath= under the
  // SOFTWARE section.
  out << "[SOFTWARE]\n";
  out << "Roviv\\CommonPath=" << dir_.path() << "\n";
  out << "Roviv\\Quorlen\\BinPath=" << dir_.filePath(QStringLiteral("programma")) << "\n";
  out << "Roviv\\Quorlen\\TempPath=" << dir_.filePath(QStringLiteral("temp")) << "\n";
  out << "Roviv\\Quorlen\\SystemPath=" << dir_.filePath(QStringLiteral("sistema")) << "\n";
  // Closed before its path is published, so that whoever opens the file finds it complete.
  f.close();
  qputenv("QUORLEN_REGISTRY", registro_.toUtf8());
  // The process number keeps the value distinct between test programs running at the same time.
  qputenv("QUORLEN_CANALI", QByteArray::number(QCoreApplication::applicationPid()));
  if (messaggi == Messaggi::Sostituto) shared::RisponditoreMessaggi::attiva();
}

// Clears the globals a started program may have set, so the next test does not inherit a date, a
// path or the server mode. The temporary folder goes after this body, when `dir_` is destroyed, so
// the program should be closed by then.
Installazione::~Installazione() {
  shared::RisponditoreMessaggi::disattiva();
  shared::ImpostaOggi(QDate());
  for (QString* p : {&shared::SystemPath, &shared::BinPath, &shared::TempPath, &shared::CommonPath}) p->clear();
  shared::ModalitaServer = false;
}

// The tool takes registry, archive and password for SQLite; for a server, "--server" comes first
// and the port stands between registry and archive. `archivio` is filled before the tool runs, so
// a name in it does not mean the archive exists: only a true result does.
bool CreaArchivioDimostrativo(db::Engine motore, const Installazione& inst, QString* archivio, QString* errore) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QStringList argomenti;
  if (motore == db::Engine::SQLite) {
    *archivio = inst.percorso(QStringLiteral("archivi/Dimostrativo"));
    argomenti << inst.registro() << *archivio << QStringLiteral("DEMO");
  } else {
    db::ServerParams admin;
    if (!testsupport::parametriPg(&admin)) {
      *errore = QStringLiteral("QUORLEN_TEST_PG non impostata");
      return false;
    }
    *archivio = QStringLiteral("quorlen_primogiorno_%1").arg(QCoreApplication::applicationPid());
    // The administrator's password travels in the child's environment, not among its arguments.
    env.insert(QStringLiteral("QUORLEN_PG_ADMIN_PASSWORD"), admin.password);
    argomenti << QStringLiteral("--server") << inst.registro() << QString::number(admin.port) << *archivio
              << QStringLiteral("DEMO");
  }
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QUORLEN_ARCHIVIODEMO), argomenti);
  // Allows three minutes. The wait also gives false when the tool could not be started.
  if (!p.waitForFinished(180000) || p.exitCode() != 0) {
    *errore = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return false;
  }
  return true;
}

namespace {
// Takes the test cluster's parameters and changes just the database. The result of parametriPg is
// not passed on, so callers come here once the cluster is known to be configured.
db::ServerParams parametriArchivio(const QString& database) {
  db::ServerParams p;
  testsupport::parametriPg(&p);
  p.database = database;
  return p;
}
}  // namespace

// Connects to "postgres" because PostgreSQL refuses to drop the database a session is using; FORCE
// ends the other connections. The name goes in unquoted and is folded to lower case, which suits
// names such as quorlen_primogiorno_4321. Errors are dropped, as this is clean-up.
void EliminaArchivioServer(const QString& database) {
  db::Session admin(QStringLiteral("PrimoGiornoAdmin"));
  if (!admin.openServer(parametriArchivio(QStringLiteral("postgres")))) return;
  QString e;
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database + QStringLiteral(" WITH (FORCE)"), {}, &e);
}

bool EseguiSuArchivio(db::Engine motore, const QString& archivio, const QString& sql, const QVariantList& valori,
                      QString* errore) {
  db::Session s(QStringLiteral("PrimoGiornoArchivio"));
  // `archivio` is a folder for SQLite and a database name for PostgreSQL, as
  // CreaArchivioDimostrativo returned it for the same engine.
  const bool aperta = motore == db::Engine::SQLite ? s.openLocal(archivio, errore)
                                                   : s.openServer(parametriArchivio(archivio), errore);
  return aperta && s.execute(sql, valori, errore);
}

QVariant LeggiSuArchivio(db::Engine motore, const QString& archivio, const QString& sql, const QVariantList& valori,
                         QString* errore) {
  db::Session s(QStringLiteral("PrimoGiornoLettura"));
  const bool aperta = motore == db::Engine::SQLite ? s.openLocal(archivio, errore)
                                                   : s.openServer(parametriArchivio(archivio), errore);
  return aperta ? db::scalar(s, sql, valori, errore) : QVariant();
}

// Needs a QApplication already built: with none, or a bare QCoreApplication, the cast gives null
// and is dereferenced.
std::unique_ptr<shell::Programma> Avvia() {
  return shell::AvviaProgramma(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// Each wait also looks at a timer: a window or page can be showing while the work its timer is due
// to do is still pending. Typing adds to what the field holds, hence the clear.
bool Accedi(shell::MainForm& f, const QString& password) {
  if (!testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); })) return false;
  f.TextEditPASSWORD->setFocus();
  f.TextEditPASSWORD->clear();
  QTest::keyClicks(f.TextEditPASSWORD, password);
  Clicca(f.ButtonLOGIN);
  return testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000);
}

bool Accedi(testsupport::Utente& u, shell::MainForm& f, const QString& password) {
  if (!testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }))
    return false;
  // A user with no address to recover the password from is asked for one at every sign-in.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Si desidera impostare un indirizzo e-mail per un eventuale recupero"));
  // The answer above is registered before this click, because the box may appear while the sign-in
  // runs.
  if (!u.compila(QStringLiteral("Password:"), password, false) || !u.clicca(QStringLiteral("Accedi")) || !u.attendiRisposte())
    return false;
  return testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000);
}

QString Schermata(QWidget* w, const QString& nome) {
  // Lets pending layout and paint events finish before the window is grabbed.
  QApplication::processEvents();
  const QString png = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome + QStringLiteral(".png");
  w->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
  return png;
}

void Clicca(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  QApplication::processEvents();
}

// The timer starts before the click on the menu bar, so it is already polling when the menu opens.
// This can return before the entry is clicked, so callers wait for its effect; `voce` is kept as a
// pointer and must stay valid until then, as a literal does.
void DalloStrumenti(shell::MainForm& f, const char* voce) {
  QMenu* menu = f.siSTRUMENTI;
  auto* t = new QTimer;
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [t, menu, voce] {
    if (QApplication::activePopupWidget() != menu) return;
    // Stopped before the entry is clicked: if that opens a dialog with its own event loop, the
    // timer would otherwise fire again inside it.
    t->stop();
    t->deleteLater();
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String(voce)) return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    // Reached when no entry has that name; the menu is closed so it does not keep catching the
    // mouse.
    menu->close();
  });
  t->start();
  QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, f.menuBar()->actionGeometry(menu->menuAction()).center());
}

// The ASSERTs leave this function only, so the caller goes on after a failure. The typed text
// replaces the selected one, but an empty `testo` types nothing and leaves the old value in place.
// Tab moves the focus away, which makes the line edit signal that editing is finished.
void Scrivi(QWidget* pagina, const char* nome, const QString& testo) {
  auto* e = pagina->findChild<QLineEdit*>(QLatin1String(nome));
  ASSERT_NE(e, nullptr) << nome;
  ASSERT_TRUE(e->isVisible() && e->isEnabled()) << nome;
  QWidget* finestra = e->window();
  if (!finestra->isActiveWindow()) {
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra)) << nome;
  }
  Clicca(e);
  ASSERT_TRUE(e->hasFocus()) << nome;
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, testo);
  QTest::keyClick(e, Qt::Key_Tab);
}

// Each stage waits for the previous one to show: the sheet by its title, then the grid by its
// first rows.
practices::TPraticaForm* ApriPraticaDalRegistro(shell::MainForm& f, const QString& numero) {
  QTreeWidget* pratiche = f.TreeListPRATICHE;
  QTest::mouseClick(pratiche->viewport(), Qt::LeftButton, {}, pratiche->visualItemRect(pratiche->topLevelItem(0)).center());
  if (!testsupport::attendiFinche([&] {
        return f.foglioOspitato() && f.foglioOspitato()->windowTitle() == QStringLiteral("Registro pratiche");
      }))
    return nullptr;
  auto* registro = f.foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROPRATICHE"));
  if (!registro || !testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }))
    return nullptr;
  // The archive number's column: another practice's historical number may read the same.
  int colonna = -1;
  for (int c = 0; c < registro->model()->columnCount(); ++c)
    if (registro->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Codice archivio")) colonna = c;
  QModelIndex riga;
  // Stops at the first matching row. Without the column `colonna` is still -1, the loop never runs
  // and the result is null.
  for (int r = 0; r < registro->model()->rowCount() && !riga.isValid() && colonna >= 0; ++r)
    if (registro->model()->index(r, colonna).data().toString() == numero) riga = registro->model()->index(r, colonna);
  if (!riga.isValid()) return nullptr;
  // Must precede visualRect, whose coordinates refer to the current scroll position; a row out of
  // view would put the click outside the viewport.
  registro->scrollTo(riga);
  const QPoint punto = registro->visualRect(riga).center();
  QTest::mouseClick(registro->viewport(), Qt::LeftButton, {}, punto);
  QTest::mouseDClick(registro->viewport(), Qt::LeftButton, {}, punto);
  return AttendiPratica(f, numero);
}

// The forms are searched again at each poll, since the right one may be created during the wait.
// Its table is read only once the form is visible and initialised. A sheet must already be hosted
// at the call, because foglioOspitato() is used without a check.
practices::TPraticaForm* AttendiPratica(shell::MainForm& f, const QString& numero) {
  practices::TPraticaForm* pratica = nullptr;
  testsupport::attendiFinche([&] {
    for (practices::TPraticaForm* x : f.foglioOspitato()->findChildren<practices::TPraticaForm*>())
      if (x->isVisible() && x->inizializzata() && x->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() == numero)
        pratica = x;
    return pratica != nullptr;
  });
  return pratica;
}

}  // namespace primogiorno
