#pragma once
// The width of a text field, kept alike on both engines: SQLite would store a text
// longer than its field whole and PostgreSQL refuse it in English, so a statement
// that writes one is refused here first, in Italian, naming the field.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace db {
class Session;
}

namespace db::detail {

// For "INSERT INTO t (fields) VALUES (...)" and "UPDATE t SET field = ..., ...": the
// refusal of the first value (bound with "?" or ":name", or a quoted literal) longer
// than the width of its text field; empty when every text fits or the statement is
// of another form.
QString TestoOltreLarghezza(const Session& sessione, const QString& sql, const QVariantList& posizionali,
                            const QVector<QPair<QString, QVariant>>& nominati = {});

}  // namespace db::detail
