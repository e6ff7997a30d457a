#pragma once
// Cadastral extracts made for the tests: each printed line a list of cells, each
// cell a text at a chosen x position (points from the left edge), written to PDF
// through the report layer, so the reader meets a real PDF's text runs.

#include <QString>
#include <QVector>

namespace prova {

struct Cella {
  double x;
  QString testo;
};
using RigaEstratto = QVector<Cella>;

// A4 pages of at most 50 lines; true when written.
bool ScriviEstratto(const QString& file, const QVector<RigaEstratto>& righe);

// The kinds of extract the parser knows: per owner, per property and the short
// per-property one, in the buildings and the land cadastre.
QVector<RigaEstratto> EstrattoFabbricatiSoggetto();
QVector<RigaEstratto> EstrattoTerreniSoggetto();
QVector<RigaEstratto> EstrattoFabbricatiImmobile();
QVector<RigaEstratto> EstrattoTerreniImmobile();

}  // namespace prova
