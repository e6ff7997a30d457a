#pragma once
// The declared decimals of the tariff tables' fields that a calculation text or a
// rounding names. SQLite keeps no declared scale, so the layouts' types are read
// once into this map: a currency field ("$") has 2 decimals; a plain floating-point
// field ("N") declares none, and the caller's ordinary format applies.

#include <QString>
#include <optional>

namespace tariffs {

// `campo` as "TABLE.FIELD", upper case.
std::optional<int> DecimaliCampo(const QString& campo);
// The amount text at the field's scale (zeros kept), or `altrimenti` decimals.
QString ImportoAScala(const QString& campo, double x, int altrimenti = 2);
// The number text at the field's scale (zeros stripped), or 6 decimals stripped.
QString NumeroAScala(const QString& campo, double x);

}  // namespace tariffs
