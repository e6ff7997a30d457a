#pragma once
// New subjects written by the imports: one transaction for the whole run, one
// prepared INSERT per set of fields, the user code drawn from the counter
// "SOGGETTI" inside the same transaction. Leaving scope without concludi() undoes
// every row and gives the numbers back.

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace subjects::imports {

// Field (as the dictionary spells it) and value.
using NuovoSoggetto = QHash<QString, QVariant>;

class ScritturaSoggetti {
 public:
  // `dati` is the main window's data session, where the counter is drawn.
  ScritturaSoggetti(db::Session& dati, const QString& operazione);
  bool ok() const { return transazione_.ok(); }

  // The next user code, as text ("" when it cannot be drawn).
  QString prossimoCodice();
  // Appends the subject; CODICEUTENTE is drawn when the row has none.
  bool scrivi(const NuovoSoggetto& soggetto, QString* errore);
  // Whether a subject already holds this value in the field (rows of this run included).
  bool esiste(const QString& campo, const QString& valore);
  bool concludi(QString* errore);
  // For the routines that know their fields in advance: nothing to do but check.
  bool prepara(const QStringList& campi, QString* errore);

 private:
  db::Session& dati_;
  db::Transaction transazione_;
  db::Query insert_;
  QStringList campi_;  // of the prepared statement
};

}  // namespace subjects::imports
