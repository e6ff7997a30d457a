#pragma once
// The category string of a subject and the flags that follow it. TIPOLOGIA holds one
// "0"/"1" character per group (clients, suppliers, professionals, firms, users,
// others, the two groups the studio names); the first six are mirrored into the
// "SI"/"NO" flags CLIENTI … ALTRISOGGETTI that the group indexes range on.

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace shared {

// The flag fields of positions 1 to 6 of TIPOLOGIA, in order.
const QStringList& CampiCategoriaSoggetto();

// TIPOLOGIA of a new subject of the group selector's item (1 to 8): "1" at that
// position; item 0 (all subjects) gives the first group.
QString TipologiaNuovoSoggetto(int gruppo);

// Puts the subject's dataset into edit state (without posting) and sets the six
// flags from TIPOLOGIA: "NO" for "0", "SI" otherwise. Exactly "000000" becomes
// "000001" (another party); a longer all-zero string stays as it is.
void ImpostaCategorieSoggetto(db::Table& soggetti, const QString& campoTipologia = QStringLiteral("TIPOLOGIA"));

// After NATURA changed: a legal person is subject to withholding (SOGGETTORA true,
// the dataset left in edit state); any other nature changes nothing.
void AggiornaSoggettoRA(db::Table& soggetti);

}  // namespace shared
