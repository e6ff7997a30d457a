#pragma once
// Input boxes: one question, one typed answer. In tests a scripted responder answers
// in place of the user (each answer a list of texts, one per value the box asks;
// no answer queued means Cancel) and records the questions, so no test waits on a
// modal box. The small dialogs that ask several values at once use the same seam.

#include <QString>
#include <QStringList>
#include <optional>

namespace shared {

// The answer typed, or nothing when cancelled. `iniziale` is shown preselected.
std::optional<QString> ChiediTesto(const QString& titolo, const QString& domanda, const QString& iniziale = {});

class RisponditoreInput {
 public:
  static void attiva();
  static void disattiva();
  static bool attivo();
  static void accoda(const QStringList& valori);  // one answer: the values of one box
  static void accodaAnnulla();
  // The next answer for a box, nothing for Cancel; records the box's caption.
  static std::optional<QStringList> prossima(const QString& titolo);
  static const QStringList& titoli();  // the boxes answered, in order
  static void azzera();
};

}  // namespace shared
