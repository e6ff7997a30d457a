#pragma once
// Small statements the register's routines share: an INSERT that gives back the key
// of its row, with or without the order set to that key, and a read of whole rows.

#include <QList>
#include <QString>
#include <QVariantList>

namespace db {
class Session;
}

namespace practices {

// The key of the row the INSERT wrote (RETURNING IDUNICO), 0 on failure.
qint64 InserisciRiga(db::Session& dati, const QString& sql, const QVariantList& valori, QString* errore = nullptr);
// The same, then ORDINE := the row's own key, so it sorts after every row written before it.
qint64 InserisciRigaInCoda(db::Session& dati, const QString& tabella, const QString& sql, const QVariantList& valori,
                           QString* errore = nullptr);
// Every row of the SELECT, `colonne` values each.
QList<QVariantList> LeggiRighe(db::Session& dati, const QString& sql, const QVariantList& valori, int colonne);

}  // namespace practices
