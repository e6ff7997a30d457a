/*
 * Carries a composed document through a temporary file, an optional recording step and publication
 * under its title, stopping at the first step that fails. The callback's result decides whether
 * the temporary file goes on or is deleted.
 */
#include "accounting/stampe/StampaDefinitiva.h"

#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"

#include <QFile>

namespace accounting::stampe {

QString ScriviStampaDefinitiva(const report::Documento& documento, const QString& titolo,
                               const RegistraDefinitiva& registra) {
  QString e;
  const QString temporaneo = shared::ScriviStampaTemporanea(documento, &e);
  if (temporaneo.isEmpty()) {
    shared::MessaggioErrore(e);
    return {};
  }
  // An empty callback tests false, so a print with nothing to record goes straight to publication.
  if (registra) {
    switch (registra(&e)) {
      case EsitoDefinitiva::Registrata: break;
      case EsitoDefinitiva::Concorrente:
        QFile::remove(temporaneo);
        shared::MostraMessaggio(shared::TestoStampaConcorrente());
        return {};
      case EsitoDefinitiva::Errore:
        QFile::remove(temporaneo);
        shared::MessaggioErrore(QStringLiteral("La stampa definitiva non è stata registrata: nulla è stato segnato"), e);
        return {};
    }
  }
  // This must stay after the recording: a refused print then has no file under its final name.
  const QString file = shared::PubblicaStampa(temporaneo, titolo, &e);
  if (file.isEmpty()) {
    shared::MessaggioErrore(e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

}  // namespace accounting::stampe
