#pragma once
// The program as a studio meets it on its first day: an installation laid out from
// the factory system tables (registry file, program, temporary and system folders),
// the demonstration archive made by the program's own tool on SQLite or PostgreSQL,
// then the real start-up, the login page and a sign-in typed into its fields.
// The offscreen screen of this test program is 1280x800.

#include "platform/db/Session.h"
#include "shell/Avvio.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace testsupport {
class Utente;
}
namespace shell {
class MainForm;
}
namespace practices {
class TPraticaForm;
}

namespace primogiorno {

class Installazione {
 public:
  // Who answers the program's message boxes: the stand-in, for the tests that reach
  // the routines below the windows, or a person through the user driver, on the real
  // boxes.
  enum class Messaggi { Sostituto, Veri };
  explicit Installazione(Messaggi messaggi = Messaggi::Sostituto);
  ~Installazione();
  bool ok() const { return errore_.isEmpty(); }
  const QString& errore() const { return errore_; }
  QString percorso(const QString& relativo) const { return dir_.filePath(relativo); }
  const QString& registro() const { return registro_; }

 private:
  QTemporaryDir dir_;
  QString registro_;
  QString errore_;
};

// The demonstration archive of the installation, through quorlen_archiviodemo: a
// folder (SQLite) or a database of the test cluster (PostgreSQL). `archivio` gets
// the folder or database name. Its user MARCO signs in with DEMO.
bool CreaArchivioDimostrativo(db::Engine motore, const Installazione& inst, QString* archivio, QString* errore);
// Drops a PostgreSQL archive made above.
void EliminaArchivioServer(const QString& database);
// A statement on the archive, as its administrator.
bool EseguiSuArchivio(db::Engine motore, const QString& archivio, const QString& sql, const QVariantList& valori,
                      QString* errore);
// One value read from the archive, as its administrator; invalid when it cannot be opened.
QVariant LeggiSuArchivio(db::Engine motore, const QString& archivio, const QString& sql, const QVariantList& valori,
                         QString* errore);

// The program started as its body starts it; the main window is on show.
std::unique_ptr<shell::Programma> Avvia();
// Waits for the login page, types the password and clicks "Accedi"; true once the
// main page is up.
bool Accedi(shell::MainForm& f, const QString& password);
// The same through the user driver: the password typed into its field, "Accedi" clicked.
bool Accedi(testsupport::Utente& u, shell::MainForm& f, const QString& password);
// Saves the window's picture beside the test program and prints its path.
QString Schermata(QWidget* w, const QString& nome);
// Clicks a widget in its middle, as the mouse does.
void Clicca(QWidget* w);
// Opens the menu bar's Strumenti menu with the mouse and clicks its entry of that name.
void DalloStrumenti(shell::MainForm& f, const char* voce);
// Types into the line edit of that name under `pagina` as a user types: clicked, all
// selected, the text, then Tab (the window made active first). Fails the test when
// the editor is missing, hidden, off or does not take the focus.
void Scrivi(QWidget* pagina, const char* nome, const QString& testo);
// "Pratiche" in the navigation, the register, the practice of that archive number
// opened by a double click on its row; the practice form once it shows it, else null.
practices::TPraticaForm* ApriPraticaDalRegistro(shell::MainForm& f, const QString& numero);
// Waits for the register to show the practice of that archive number; its form, else null.
practices::TPraticaForm* AttendiPratica(shell::MainForm& f, const QString& numero);

}  // namespace primogiorno
