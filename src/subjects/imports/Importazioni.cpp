/*
 * Links the main window to the subject imports. VociImportazione hands the tools menu pairs of
 * object name and function, and nothing is imported until one of those functions runs. The PDF
 * import takes another path: CollegaAzioniImportazione hooks it to its action, whose trigger opens
 * the file dialog and passes the chosen file on.
 */
#include "subjects/imports/Importazioni.h"

#include "shared/moduli/Comandi.h"
#include "shared/dati/Globali.h"
#include "subjects/imports/ImportaAnagraficheDaRoviv.h"
#include "subjects/imports/ImportaSoggettiVisure.h"
#include "subjects/imports/ImportaTXT.h"
#include "subjects/imports/ModelloElenco.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace subjects::imports {

QVector<QPair<QString, std::function<bool()>>> VociImportazione() {
  QVector<QPair<QString, std::function<bool()>>> v;
  auto testo = [](bool appunti) {
    // Captures `appunti` by value, because the returned function outlives this call. The main
    // window is looked up when the entry runs, not when the list is built; without one the result
    // is false.
    return [appunti] {
      shared::DatiMainForm* m = shared::MainForm();
      if (!m) return false;
      EseguiImportaTXT(m->TableSOGGETTI, appunti);
      return true;
    };
  };
  v.append({QStringLiteral("btnImportaSoggettiDaFileDiTesto"), testo(false)});
  v.append({QStringLiteral("btnImportaSoggettiDaClipBoard"), testo(true)});
  const std::pair<const char*, int> programmi[] = {{"btnIMPORTAICI", Ombrisca},
                                                   {"btnIMPORTAKOPR", Kopr},
                                                   {"btnIMPORTADRAVENIO", Dravenio},
                                                   {"btnIMPORTASARVELT1", SarveltTrasferimenti},
                                                   {"btnIMPORTASARVELT2", SarveltLocazioni},
                                                   {"btnIMPORTASARVELT3", SarveltStime},
                                                   {"btnIMPORTASARVELT4", SarveltImu}};
  for (const auto& [nome, tipo] : programmi)
    v.append({QLatin1String(nome), [tipo = tipo] {
                // True is returned however the import ended, so the menu re-reads the subjects
                // even after a run that added none.
                EseguiImportaAnagraficheDaRoviv(tipo);
                return true;
              }});
  return v;
}

void ActionIMPORTASOGGETTIVOLTURAExecute() {
  const QString cartella = shared::CartellaDocumenti.isEmpty() ? QDir::homePath() : shared::CartellaDocumenti;
  const QString file =
      ScegliFileDaAprire(QStringLiteral("Importa soggetti da visura (PDF)"), cartella, QStringLiteral("Documento PDF|*.PDF"));
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->finestra) m->finestra->repaint();
  EseguiImportaSoggettiVisure(file);
}

void CollegaAzioniImportazione(shared::ElencoAzioni* azioni) {
  if (!azioni) return;
  // The action is also the connection's context object, so the connection ends with it. A second
  // call on the same list would make one trigger run the import twice.
  if (QAction* a = azioni->perNome(QStringLiteral("ActionIMPORTASOGGETTIVOLTURA")))
    QObject::connect(a, &QAction::triggered, a, [] { ActionIMPORTASOGGETTIVOLTURAExecute(); });
}

}  // namespace subjects::imports
