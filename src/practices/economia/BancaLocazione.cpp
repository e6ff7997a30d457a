/*
 * Copies one entry picked from the bank table into the open lease row and posts it at once; if the
 * post fails, the edit is cancelled and the engine's error shown.
 */
#include "practices/economia/BancaLocazione.h"

#include "practices/form/PraticaForm.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

namespace practices {

void PrelevaBancaLocazione(TPraticaForm& f) {
  const auto& banche = shared::ServiziAree::pratiche().tabellaBancheF23F24;
  db::Table& t = f.TableAFFITTI;
  if (!banche || !t.isActive() || t.isReadOnly()) return;
  const QString scelta = banche(true);
  if (scelta.isEmpty()) return;
  // Seven lines, each closed by CR LF; empty lines are values too.
  const QStringList righe = scelta.split(QStringLiteral("\r\n"));
  // A row already in edit or insert is used as it stands, so the post below also stores its other
  // pending changes.
  if (t.state() == db::DataSetState::Browse && !t.edit()) return;
  // Index 5 is skipped. value() gives an empty string for a missing line, so a short text blanks
  // the field.
  for (const auto& [riga, campo] : {std::pair{0, "DELEGAF23"}, std::pair{1, "AGENZIAF23"}, std::pair{2, "PROVINCIAF23"},
                                     std::pair{3, "AZIENDA"}, std::pair{4, "AZIENDACAB"}, std::pair{6, "CONCESSIONARIOF23"}})
    t.setValue(QLatin1String(campo), righe.value(riga));
  QString errore;
  if (t.post(&errore)) {
    f.aggiornaTabella(t, t.currentKey());
    return;
  }
  t.cancel();
  shared::MessaggioErrore(QStringLiteral("Impossibile registrare i dati della banca"), errore);
}

}  // namespace practices
