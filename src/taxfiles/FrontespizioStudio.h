#pragma once
// What a studio writes on every telematic communication of the same kind (its
// activity code, the signatory and their role, the taxpayer of a VAT
// communication ...) kept in the archive once a file has been written, so that the
// next communication proposes it instead of asking for it again. The values sit in
// SETTAGGISTAMPE under no user (IDUTENTE 0): the whole studio shares them, on every
// workstation of the archive.

#include <QJsonObject>
#include <QString>

namespace db {
class Session;
}

namespace taxfiles {

// The values kept for `modulo` ("CU", "NSP00"); empty when none were kept yet or the
// kept text is not readable.
QJsonObject LeggiFrontespizioStudio(db::Session& dati, const QString& modulo);
// Replaces what was kept for `modulo`; false with the reason when it cannot be written.
bool SalvaFrontespizioStudio(db::Session& dati, const QString& modulo, const QJsonObject& valori, QString* errore = nullptr);

}  // namespace taxfiles
