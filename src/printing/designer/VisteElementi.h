#pragma once
// The views of the designers' page: one plain widget per element row, shaped as
// the printed element looks (panel, label, data grid, line, memo, picture, manual
// grid), placed at the row's LEFT/TOP inside its container's view. A view carries
// its row's kind ("tipoElemento"), key ("idunico") and a line's "orientamento";
// whatever it holds inside lets the mouse through to it.

#include <QFont>
#include <Qt>
#include <QVariantMap>

class QWidget;

namespace printing {

// The view of a row inside `contenitore`; null for a kind that has none.
QWidget* CreaVistaElemento(const QVariantMap& riga, QWidget* contenitore);

// The font of a row: FONTNAME ("Arial" when empty), FONTSIZE (10 when none) and the three styles.
QFont FontElemento(const QVariantMap& riga);

// A label's ALLINEAMENTO ("Sinistra", "Centro", "Destra") as its view aligns.
Qt::Alignment AllineamentoEtichetta(const QString& allineamento);

// "Pannello\nPosizione: 10, 10\nDimensione: 185, 41\nId. 4".
QString SuggerimentoElemento(const QVariantMap& riga);

}  // namespace printing
