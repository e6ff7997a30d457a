#pragma once
// The file and folder choosers of the administration forms. Each goes through here
// so that a test can queue the next answers in place of the user; with nothing
// queued the real dialog is shown. An empty answer means the user cancelled.

#include <QString>
#include <optional>

class QWidget;

namespace archive {

struct RichiestaFile {
  QString titolo;
  QString cartella;      // initial folder
  QString proposto;      // proposed file name (save only)
  QString filtro;        // "Descrizione (*.EST)|*.EST|..." as the forms write them
  QString estensione;    // default extension, without the dot
  bool salva = false;    // save (asks before overwriting) or open
};

QString ScegliFile(const RichiestaFile& r, QWidget* parent = nullptr);
QString ScegliCartella(const QString& titolo, const QString& iniziale, QWidget* parent = nullptr);

// A line of text asked in a box (masked for a password); nullopt when cancelled.
std::optional<QString> ChiediTesto(const QString& titolo, const QString& domanda, bool password, QWidget* parent = nullptr);

// Test seam: the answers given, in order, to the next choosers and boxes; a null
// QString answers Cancel.
class RisponditoreScelte {
 public:
  static void accoda(const QString& risposta);
  static void azzera();
  static bool attivo();
};

}  // namespace archive
