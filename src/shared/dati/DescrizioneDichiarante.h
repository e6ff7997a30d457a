#pragma once
// A subject as the filings' declarations and the repertory's templates name it:
// a person with birth and tax code, a firm through its legal representative and seat.

#include <QString>

namespace db {
class Session;
}

namespace shared {

// "ROSSI MARIO, nato a ROMA (RM) il 01/02/1950, codice fiscale RSS MRA ..." or
// "<legal representative> in qualità di legale rappresentante della ditta ..."; the
// subject's SESSO into `sesso` when given. Empty fields leave their parts out.
QString DescriviDichiarante(db::Session& dati, qint64 soggetto, QString* sesso = nullptr);

}  // namespace shared
