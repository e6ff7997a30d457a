/*
 * Gives an opened archive the full-text indexes it lacks. CompletaIndiciTesto asks the engine
 * which tables miss theirs and hands the list to costruisci, which makes them all in one
 * transaction: on SQLite over the caller's session, otherwise over a second session opened with
 * the administrator's parameters and acting as the owner. A path that does not end in a commit
 * falls through to one error message and false.
 */
#include "archive/IndiciTesto.h"

#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "platform/db/FullText.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"

namespace archive {

namespace {
bool costruisci(db::Session& s, const QVector<db::TableDef>& tabelle, QString* errore) {
  db::Transaction tr(s, QStringLiteral("indici di testo dell'archivio"));
  if (!tr.ok()) {
    *errore = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  for (const db::TableDef& def : tabelle)
    if (!db::createFullText(s, def, errore)) return false;
  return tr.commit(errore);
}
}  // namespace

bool CompletaIndiciTesto(db::Session& dati) {
  QVector<db::TableDef> mancanti;
  QString errore;
  if (db::fullTextMissing(dati, &mancanti, &errore) && mancanti.isEmpty()) return true;
  // A text here means the search for missing indexes itself failed, so its list is no basis for
  // building.
  if (errore.isEmpty()) {
    CursoreAttesa cursore;
    if (dati.engine() == db::Engine::SQLite) {
      if (costruisci(dati, mancanti, &errore)) return true;
    } else {
      db::Session proprietario(QStringLiteral("IndiciTestoArchivio"));
      if (proprietario.openServer(ParametriAmministratore(dati.serverParams(), dati.database()), &errore) &&
          AgisciComeProprietario(proprietario, &errore) && costruisci(proprietario, mancanti, &errore))
        return true;
    }
  }
  shared::MessaggioErrore(QStringLiteral("Impossibile preparare gli indici della ricerca ipertestuale dell'archivio. "
                                         "Ripetere l'accesso per riprovare"),
                          shared::DettagliErrore({dati.database(), errore}));
  return false;
}

}  // namespace archive
