#pragma once
// The practice form's print, export and iter operations: the print command by page
// (on the iter by the document's model), the covers, done and to-do marks, the
// valuation's reset, an advance posted to the accounts, bookings renumbered by date,
// a fee note detached, the fee-notes layout.

#include "practices/form/AzioniPratica.h"

#include <QString>

namespace practices {

// What the print command does with an iter document's model name.
struct DestinoModello {
  enum Tipo { Nessuno, Componi, Azione, Apri } tipo = Nessuno;
  AzionePratica azione = AzionePratica(0);
};
DestinoModello DestinoModelloIter(const QString& modello);
// The file an iter model opens: the name as stored when it exists or is a web
// address, else the name in the archive folder; empty when neither exists.
QString PercorsoModelloIter(const QString& modello, const QString& cartellaArchivio);

void registraStampePratica();

}  // namespace practices
