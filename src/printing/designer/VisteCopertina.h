#pragma once
// The views of the cover designer's page: the fee-note views of panels, labels,
// lines, memos and pictures (the picture without a border of its own), and the
// parties table, a panel captioned "Tabella riepilogativa delle parti" that holds
// elements like a panel does. Covers have no grids: a data grid row gets no view.

#include <QVariantMap>

class QWidget;

namespace printing {

// The view of a cover row inside `contenitore`; null for a kind that has none.
QWidget* CreaVistaCopertina(const QVariantMap& riga, QWidget* contenitore);

// Whether an element view holds other elements besides panels (the parties table).
bool VistaContenitore(const QWidget* vista);

}  // namespace printing
