/*
 * Appends subjects to SOGGETTI within a transaction opened at construction and committed by
 * concludi. Rows go through scrivi, which fills in a missing user code and reuses the prepared
 * INSERT while the set of fields stays the same.
 */
#include "subjects/imports/ScritturaSoggetti.h"

#include "platform/db/Definizioni.h"
#include "shared/dati/OperazioniRecord.h"

#include <algorithm>

namespace subjects::imports {

ScritturaSoggetti::ScritturaSoggetti(db::Session& dati, const QString& operazione)
    : dati_(dati), transazione_(dati, operazione), insert_(&dati) {}

QString ScritturaSoggetti::prossimoCodice() {
  const qint64 n = shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"));
  return n > 0 ? QString::number(n) : QString();
}

// Checks the transaction and that no name is empty; whether the fields exist in the table is left
// to the caller.
bool ScritturaSoggetti::prepara(const QStringList& campi, QString* errore) {
  if (!transazione_.ok()) {
    *errore = QStringLiteral("Impossibile aprire la transazione sull'archivio soggetti");
    return false;
  }
  for (const QString& c : campi)
    if (c.isEmpty()) {
      *errore = QStringLiteral("Campo di destinazione vuoto");
      return false;
    }
  return true;
}

bool ScritturaSoggetti::scrivi(const NuovoSoggetto& soggetto, QString* errore) {
  if (!transazione_.ok()) {
    *errore = QStringLiteral("Impossibile aprire la transazione sull'archivio soggetti");
    return false;
  }
  NuovoSoggetto s = soggetto;
  // The presence of the key decides, not its value: a code the caller put in the row is written as
  // it is.
  if (!s.contains(QStringLiteral("CODICEUTENTE"))) {
    const QString codice = prossimoCodice();
    if (codice.isEmpty()) {
      *errore = QStringLiteral("Impossibile assegnare il codice al nuovo soggetto");
      return false;
    }
    s.insert(QStringLiteral("CODICEUTENTE"), codice);
  }
  QStringList campi = s.keys();
  // A hash returns its keys in no fixed order. Sorted, two rows with the same fields compare equal
  // and share the statement, and the values bound below match their placeholders: NOME and COGNOME
  // give (COGNOME, NOME) with the values in that order.
  std::sort(campi.begin(), campi.end());
  if (campi != campi_) {
    QStringList nomi, segni;
    for (const QString& c : std::as_const(campi)) {
      nomi << db::nomeSql(c);
      segni << QStringLiteral("?");
    }
    insert_.setSql(QStringLiteral("INSERT INTO SOGGETTI (") + nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   segni.join(QStringLiteral(", ")) + QLatin1Char(')'));
    campi_ = campi;
  }
  insert_.clearBinds();
  for (const QString& c : std::as_const(campi)) insert_.addBind(s.value(c));
  return insert_.exec(errore);
}

// The field name becomes part of the SQL text through nomeSql, while the value is bound.
bool ScritturaSoggetti::esiste(const QString& campo, const QString& valore) {
  return db::scalar(dati_, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE ") + db::nomeSql(campo) + QStringLiteral(" = ?"),
                    {valore})
             .toInt() > 0;
}

bool ScritturaSoggetti::concludi(QString* errore) { return transazione_.commit(errore); }

}  // namespace subjects::imports
