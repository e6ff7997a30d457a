#pragma once
// Replacing a whole folder by one built beside it, so that a crash, a kill or a power
// cut at any moment leaves either the old folder or the new one, whole, and never a
// mix of the two. The new folder is built inside a work folder next to the target
// (".quorlen-ripristino-XXXXXX"), marked ready once complete, then exchanged with the
// target in one rename; the old folder stays in the work folder until the new one is
// in place, and goes with it at the end. While a work folder exists the registry
// lists it, so that the next start finishes a replacement that was ready and undoes
// one that was not. Once the new folder is in place the work folder is marked done
// before it is emptied, so a stop while emptying it is told as a finished one.

#include <QLockFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace archive {

class SostituzioneCartella {
 public:
  explicit SostituzioneCartella(QString bersaglio);
  // Without a replacement done, the work folder goes and the target stays as it was.
  ~SostituzioneCartella();
  SostituzioneCartella(const SostituzioneCartella&) = delete;
  SostituzioneCartella& operator=(const SostituzioneCartella&) = delete;

  // Creates the work folder beside the target and lists it in the registry.
  bool prepara(QString* errore);
  // The folder to fill with the new content.
  QString nuova() const;
  // Brings into the new folder every file and folder of the target that it lacks
  // (hard links where the file system allows, copies elsewhere); the names of
  // `esclusi` (relative to the target) stay behind.
  bool completaDalBersaglio(const QSet<QString>& esclusi, QString* errore);
  // Marks the new folder ready and puts it in the target's place.
  bool sostituisci(QString* errore);

 private:
  void elimina();
  QString bersaglio_, lavoro_;
  std::unique_ptr<QLockFile> inCorso_;
  bool fatta_ = false;
};

// A replacement found interrupted, and what became of it.
enum class EsitoRipresa {
  Completata,  // the new folder was ready: it is now in place
  Annullata,   // the new folder was not ready: the target is as it was before
  Rinviata,    // cannot be settled now (target in use, a rename refused): tried again at the next start
  InCorso,     // another instance of the program is doing it right now
};
struct Ripresa {
  EsitoRipresa esito = EsitoRipresa::Annullata;
  QString bersaglio;
  QString testo;  // what the user reads
};

// Settles the replacement of one work folder.
Ripresa RiprendiSostituzione(const QString& cartellaLavoro);
// Settles every replacement the registry lists; the texts to show the user.
QStringList RiprendiSostituzioniInterrotte();

// For the tests: told at each step of a replacement ("preparata", "completa",
// "pronta", "scambio", "sostituita", "fatta", and "svuotamento" after each entry of
// the work folder removed), so a test can stop the process there; with
// `senzaScambioAtomico` the folders move by two renames, as where the system offers
// no atomic exchange.
struct OsservatoreSostituzione {
  std::function<void(const QString& fase)> fase;
  bool senzaScambioAtomico = false;
};
void ImpostaOsservatoreSostituzione(OsservatoreSostituzione o);

}  // namespace archive
