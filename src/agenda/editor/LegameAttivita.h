#pragma once
// The link of an agenda entry to a practice and to one of its steps or register
// entries, as the event editor and the entry dialog's to-do page change it: the
// practice typed or picked, the step picked, a new register entry, the link removed,
// each with the program's questions. Holds the kind (TIPOLINK), the practice
// (IDLINK2) and the linked record (IDLINK).

#include <QString>
#include <functional>

namespace agenda {

struct LegameAttivita {
  int tipo = 0;
  qint64 pratica = 0;
  qint64 link = 0;

  // The practice field left with `testo`: false when the field is to be emptied (the
  // user kept the other kind of link). An unknown archive code is said so.
  bool escePratica(const QString& testo);
  // The practice register's picker: true when a new practice was chosen.
  bool scegliPratica();
  // "Associa l'evento all'iter della pratica": true unless abandoned.
  bool associaIter();
  // "Associa l'evento ai contatti della pratica": a register entry made by `inserisci`
  // (its IDUNICO, 0 when none); true unless abandoned.
  bool associaRegistro(const std::function<qint64()>& inserisci);
  // The third button: true unless abandoned.
  bool eliminaCollegamento();

  // "REG." or "ITER." and the identifier; empty below 1.
  QString codice() const;
  // The code field is shown with a practice; "Prestazioni" too, but not for kind 4.
  bool mostraCodice() const { return pratica > 0; }
  bool mostraPrestazioni() const;
  // The practice field is open for kinds 0 and 6, and 4 with a practice.
  bool praticaModificabile() const;
  // The caption of the linked record, for the related-activity box.
  QString descrizione() const;

 private:
  bool confermaCambioTipo() const;
};

}  // namespace agenda
