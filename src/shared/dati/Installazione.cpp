/*
 * Fills the shared path variables from registry keys and installation settings, stripping trailing
 * separators so that users can append "/" and a name. A missing product key makes the result
 * false, yet the remaining keys and settings are still read. The documents folder is only
 * returned, not stored.
 */
#include "shared/dati/Installazione.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/settings/Registro.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QStandardPaths>

namespace shared {

namespace {
// Keeps at least one character, so the root "/" survives while "/tmp//" becomes "/tmp".
QString senzaSeparatoreFinale(QString p) {
  while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))) p.chop(1);
  return p;
}
}  // namespace

bool LeggiPercorsiInstallazione() {
  RegistroScrivibile = settings::Registro::scrivibile();
  settings::Registro reg(!RegistroScrivibile);
  bool ok = true;
  if (reg.openKey(QString::fromLatin1(ChiaveProdotto))) {
    BinPath = senzaSeparatoreFinale(reg.readString(QStringLiteral("BinPath")));
    TempPath = senzaSeparatoreFinale(reg.readString(QStringLiteral("TempPath")));
    SystemPath = senzaSeparatoreFinale(reg.readString(QStringLiteral("SystemPath")));
  } else {
    MessaggioErrore(QStringLiteral("Chiavi di registro mancanti!"));
    ok = false;
  }
  if (reg.openKey(QString::fromLatin1(ChiaveProduttore)))
    CommonPath = senzaSeparatoreFinale(reg.readString(QStringLiteral("CommonPath")));
  if (reg.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Polvane")))
    CartellaProgrammaTesti = senzaSeparatoreFinale(reg.readString(QStringLiteral("BinPath")));
  if (reg.openKey(QStringLiteral("\\SOFTWARE\\Roviv\\Tivra")))
    CartellaProgrammaFoglio = senzaSeparatoreFinale(reg.readString(QStringLiteral("BinPath")));
  ModalitaServer = settings::leggi(settings::Chiave::ModalitaServer).toBool();
  AgendaAggiornabile = true;
  // mkdir creates a single level, so the parent folder must exist. A failure is reported but does
  // not change the result.
  if (!TempPath.isEmpty() && !QDir(TempPath).exists() && !QDir().mkdir(TempPath))
    MessaggioErrore(QStringLiteral("Impossibile creare la cartella temporanea ") + TempPath);
  return ok;
}

QString CartellaDocumentiUtente() {
  QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (d.isEmpty()) d = QDir::homePath() + QStringLiteral("/Documenti");
  // Nothing is created here: a documents folder that is not on disk gives way to the home folder.
  if (!QDir(d).exists()) d = QDir::homePath();
  return senzaSeparatoreFinale(d);
}

}  // namespace shared
