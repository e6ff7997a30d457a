#pragma once
// What the declaration wizards' editors share: a field's text as the editor shows
// it (Italian numbers, gg/mm/aaaa dates) and the value typed back, checked by the
// field's type. A wrong text gets a plain Italian message and is left in the
// editor, so nothing typed is lost.

#include <QString>
#include <QVariant>

namespace db {
class Table;
}

namespace cadastre {

QString TestoEditore(const db::Table& tabella, const QString& campo);
// The value of `testo` for a field of type `tipo`; false (the message shown) when it is none.
bool ValoreEditore(QChar tipo, const QString& testo, QVariant* valore);

}  // namespace cadastre
