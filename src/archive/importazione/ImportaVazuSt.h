#pragma once
// A new archive filled from an archive of the earlier edition, Vazu-ST: its Paradox
// tables in a data folder (with one "ANNO" + year subfolder per accounting year) and
// a system folder. Source keys are kept, users become subjects with hashed
// passwords, and the whole import is one transaction on the new archive.

#include "archive/importazione/CopiaRighe.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace archive::importazione {

struct EsitoVazuSt {
  QString loginPrimoAdmin;          // the first "MASSIMO" user with a login
  qint64 codicePrimoAdmin = 0;      // the first "MASSIMO" user, with or without one
  QStringList campiNonImportati;    // "TABELLA.CAMPO", each once
  // Server mode: the roles made, with the password given to the users who had none.
  QVector<QPair<QString, QString>> passwordGenerate;
};

struct OpzioniVazuSt {
  bool server = false;       // users get roles on the server (the session is an administrator's)
  QString database;          // the server database
  std::function<QString()> generaPassword;  // for a server user without a password
  // Refuse an archive in which no "MASSIMO" user has a login (nobody could manage it).
  bool richiediAmministratore = false;
};

bool ImportaDatiVazuSt(db::Session& dati, const QString& cartellaDati, const QString& cartellaSistema, const OpzioniVazuSt& opzioni,
                       const Avanzamento& avanzamento, EsitoVazuSt* esito, QString* errore);

// The parties' names of every practice into PRATICHE.TEMPPARTI ("surname name; ..."),
// cut to 245 characters and " ..." past 250.
bool AggiornaPartiPratiche(db::Session& dati, QString* errore);
// TIPOLOGIA of every subject rebuilt from its group flags.
bool RicostruisciTipologia(db::Session& dati, QString* errore);

}  // namespace archive::importazione

class QWidget;

namespace archive::importazione {

// The set-up wizard's import: the new archive (its folder, or its database on the
// server the wizard names) filled from the earlier edition, with progress shown
// over the wizard. The login of the first administrator, empty when it failed
// (the user has been told why and the archive holds nothing of the source).
QString EseguiImportaVazuSt(const QString& archivio, const QString& cartellaDati, const QString& cartellaSistema, QWidget* wizard,
                            const std::function<QString()>& generaPassword);

}  // namespace archive::importazione
