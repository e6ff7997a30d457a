#pragma once
// The demonstration archive as a studio first meets it: the tables the data
// dictionary of the installation's system folder makes, brought to the current
// version by the version steps (which import the practice-type packages of that
// folder), then filled with the demonstration rows.
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"

#include <QString>

namespace amministrazione {

// `dati`: open on the new archive (a local folder or a server database); `sistema`:
// open on the system file of `cartellaSistema`; `cartella`: the archive's file folder.
// shared::SystemPath is left on `cartellaSistema`.
inline bool CreaArchivioDimostrativo(db::Session& dati, db::Session& sistema, const QString& cartellaSistema,
                                     const QString& cartella, QString* errore) {
  if (archive::CreaTabelleArchivio(dati, sistema, cartella, QString(), false, errore) != archive::EsitoCreazione::Eseguita)
    return false;
  archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
  shared::SystemPath = cartellaSistema;
  const archive::EsitoAggiornamento a =
      archive::AggiornaArchivio(dati, sistema, cartella, QString::fromLatin1(archive::VersioneNuovoArchivio));
  if (!a.errore.isEmpty()) {
    if (errore) *errore = a.errore;
    return false;
  }
  accounting::registraServizi();
  return demo::CaricaDatiDimostrativi(dati, QStringLiteral("DEMO"), cartella, errore);
}

}  // namespace amministrazione
