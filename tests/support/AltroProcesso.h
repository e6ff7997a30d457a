#pragma once
// A second workstation in its own process: the test program itself, started again
// on a child routine named by the parent, on the archive the parent's test made.
//
//   QUORLEN_ROUTINE_FIGLIO(Numera) { ...apriArchivioDelPadre... std::printf("PRONTO\n"); ... }
//   testsupport::AltroProcesso altro(*archivio, QStringLiteral("Numera"), ambiente);
//
// A child routine is no test: an ordinary run neither lists nor runs nor counts it.
// The program runs it (and no test) only when its command line names it; its
// assertions fail the child, which then ends with a code other than 0.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

namespace db {
class Session;
enum class Engine;
}

namespace testsupport {

class Archivio;

class AltroProcesso {
 public:
  // Holds the archive open (shared) until this object goes (routine "TieneArchivio").
  explicit AltroProcesso(const Archivio& archivio);
  // Runs the child routine of that name, with more variables in its environment.
  AltroProcesso(const Archivio& archivio, const QString& routine, const QProcessEnvironment& ambiente);
  // The same on an archive the test made otherwise: a folder (SQLite) or a database
  // of the test cluster (PostgreSQL).
  AltroProcesso(db::Engine motore, const QString& nomeArchivio, const QString& routine, const QProcessEnvironment& ambiente);
  ~AltroProcesso();
  AltroProcesso(const AltroProcesso&) = delete;
  AltroProcesso& operator=(const AltroProcesso&) = delete;
  // The child said "PRONTO" (its first half is done).
  bool pronto() const { return pronto_; }
  const QString& uscita() const { return uscita_; }
  void scrivi(const QByteArray& riga);
  // Waits for the child to end; true when it ended on its own with code 0.
  bool attendiFine(int millisecondi);

 private:
  std::unique_ptr<QProcess> p_;
  bool pronto_ = false;
  QString uscita_;
};

// In the child: opens the archive the parent named in the environment.
bool apriArchivioDelPadre(db::Session& s, QString* errore);

using RoutineFiglio = void (*)();
// Made by QUORLEN_ROUTINE_FIGLIO at start-up; a name used twice is refused (false).
bool RegistraRoutineFiglio(const char* nome, RoutineFiglio routine);
// The main's first step: when the command line names a child routine, runs it and
// gives the program's exit code (0 when none of its assertions failed); -1 otherwise.
int EseguiRoutineFiglioRichiesta(int argc, char** argv);

}  // namespace testsupport

#define QUORLEN_ROUTINE_FIGLIO(Nome)                                                       \
  static void quorlenRoutineFiglio_##Nome();                                               \
  [[maybe_unused]] static const bool quorlenRoutineRegistrata_##Nome =                     \
      ::testsupport::RegistraRoutineFiglio(#Nome, &quorlenRoutineFiglio_##Nome);          \
  static void quorlenRoutineFiglio_##Nome()
