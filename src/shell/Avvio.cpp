#include "shell/Avvio.h"

#include "archive/AggiornaArchiviSistema.h"
#include "archive/AutoUpdateForm.h"
#include "shell/FormePermanenti.h"
#include "shell/MainForm.h"
#include "shell/ServiziAvvio.h"
#include "shell/TestiLocalizzati.h"
#include "feenotes/ServiziParcelle.h"
#include "subjects/ServiziSoggetti.h"

#include <QApplication>

namespace shell {

ServiziAvvio& servizi() {
  static ServiziAvvio s;
  return s;
}

int eseguiProgramma(QApplication& app) {
  app.setApplicationName(QStringLiteral("Quorlen"));
  app.setApplicationDisplayName(QStringLiteral("Quorlen"));
  InstallaTestiItaliani(app);
  // The areas below the shell learn what the areas above offer them.
  subjects::registraServizi();
  feenotes::registraServizi();
  if (!servizi().aggiornaArchiviSistema)
    servizi().aggiornaArchiviSistema = [] { archive::AggiornaArchiviSistema(); };
  if (!servizi().controlloAggiornamentiAutomatico)
    servizi().controlloAggiornamentiAutomatico = [] { return archive::EseguiAutoUpdate(true); };
  // The permanent forms, in their order; the first is the main window.
  MainForm main;
  DesignParcellaForm designParcella;
  StampaEtichetteForm stampaEtichette;
  DesignCopertinaForm designCopertina;
  main.show();
  return app.exec();
}

}  // namespace shell
