/*
 * Keeps one JSON object per kind of communication in SETTAGGISTAMPE, found by kForm and the kind's
 * name. Saving writes compact UTF-8 JSON in place of the old row, and reading parses that text
 * back into an object.
 */
#include "taxfiles/FrontespizioStudio.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QJsonDocument>

namespace taxfiles {

namespace {
const QString kForm = QStringLiteral("FRONTESPIZIOSTUDIO");
}

QJsonObject LeggiFrontespizioStudio(db::Session& dati, const QString& modulo) {
  // Should several rows exist for one kind, the highest IDUNICO comes first and is the one used.
  const QVariant v = db::scalar(dati,
                                QStringLiteral("SELECT STATUSSTRING FROM SETTAGGISTAMPE WHERE IDUTENTE = 0 AND NOMEFORM = ? "
                                               "AND NOMECOMPONENT = ? ORDER BY IDUNICO DESC"),
                                {kForm, modulo});
  // A missing row gives empty text, which does not parse as JSON, so the result is an empty
  // object.
  return QJsonDocument::fromJson(v.toString().toUtf8()).object();
}

bool SalvaFrontespizioStudio(db::Session& dati, const QString& modulo, const QJsonObject& valori, QString* errore) {
  // One row per kind: the old one goes in the same transaction as the new one comes.
  db::Transaction t(dati, QStringLiteral("frontespizio dello studio ") + modulo);
  if (!t.ok()) {
    if (errore) *errore = QStringLiteral("Impossibile aprire la transazione sull'archivio");
    return false;
  }
  const QString testo = QString::fromUtf8(QJsonDocument(valori).toJson(QJsonDocument::Compact));
  // The && chain stops at the first failure, so the commit is reached only after both statements
  // have succeeded.
  return dati.execute(QStringLiteral("DELETE FROM SETTAGGISTAMPE WHERE IDUTENTE = 0 AND NOMEFORM = ? AND NOMECOMPONENT = ?"),
                      {kForm, modulo}, errore) &&
         dati.execute(QStringLiteral("INSERT INTO SETTAGGISTAMPE (IDUTENTE, NOMEFORM, NOMECOMPONENT, STATUSSTRING) "
                                     "VALUES (0, ?, ?, ?)"),
                      {kForm, modulo, testo}, errore) &&
         t.commit(errore);
}

}  // namespace taxfiles
