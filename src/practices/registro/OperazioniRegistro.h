#pragma once
// What the practice register writes, without a window: a practice deleted with its
// rows, a quick practice, and the practice counter drawn inside the caller's
// transaction. Each runs in one transaction: a failure leaves the archive as it was.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace practices {

// Deletes the practice and its parties, iter, leases, documents, properties,
// successions, history rows, building practices with their works and interventions,
// and its contacts-register entries that carry no protocol number. Fee notes and
// protocolled entries stay.
bool EliminaPratica(db::Session& dati, qint64 pratica, QString* errore = nullptr);

// The next value of the PROGRESSIVI counter, drawn on `dati` (in the caller's
// transaction when there is one); 0 on failure.
qint64 ProssimoContatore(db::Session& dati, const QString& contatore);
// The value the counter would give now, without drawing it.
qint64 ProssimoContatoreProposto(db::Session& dati, const QString& contatore);

// "Appendi pratica generica": a practice in progress named `descrizione`, its archive
// code "0042/2017" from the counter PRATICHE and the year of `oggi`; its key, 0 on failure.
qint64 InserisciPraticaGenerica(db::Session& dati, const QString& descrizione, qint64 utente, const QDate& oggi,
                                QString* errore = nullptr);

// The archive code of a quick practice: the counter padded to four digits, "/", the year.
QString CodicePraticaGenerica(qint64 numero, int anno);

}  // namespace practices
