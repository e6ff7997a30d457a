#pragma once
// What a line priced by the industrial experts' tariff keeps beside the short set of
// inputs, as texts of its memo fields: the ticks of the check lists (one line per
// list: its name, TAB, the ticked entries joined by ";") and the rows of a grid (the
// grid text: the column count, TAB, each caption and TAB, then "·"; then each row's
// cells, each followed by TAB, and "·").

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs {

QString TestoSpunte(const QHash<QString, QVector<bool>>& spunte);
QHash<QString, QVector<bool>> LeggiSpunte(const QString& testo);

QString TestoGriglia(const QStringList& colonne, const QVector<QStringList>& righe);
// The rows of a grid text, each with as many cells as it has columns; none for a
// text that is not one.
QVector<QStringList> RigheGriglia(const QString& testo);

}  // namespace tariffs
