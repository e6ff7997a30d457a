#pragma once
// The painters of the elements fee-note layouts and cover layouts share: panels,
// labels, lines and pictures at their absolute place on the page, in millimetres
// from design units. What a label says is resolved by the caller.

#include "platform/report/Documento.h"
#include "printing/ModelloStampa.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

namespace report {
class Report;
}

namespace printing {

// The element's font (Arial whatever the model says when `arial`), at `punti` when given.
void ImpostaCarattere(report::Report& r, const ElementoModello& e, bool arial, double punti = 0);
void DisegnaPannello(report::Report& r, const ElementoModello& e, QPointF o, bool arrotonda);
// The text between x + 1 and x + WIDTH + 1 units, shrunk a point at a time until it fits.
void DisegnaEtichetta(report::Report& r, const ElementoModello& e, QPointF o, const QString& testo, bool arial);
void DisegnaLinea(report::Report& r, const ElementoModello& e, QPointF o);
// The picture (the letterhead's `logo` when AUTOLOGO) fitted and centred in the box;
// one without a resolution is skipped, the borders are drawn anyway.
void DisegnaImmagine(report::Report& r, const ElementoModello& e, QPointF o, const QByteArray& logo);
// One line cut to fit between the edges, aligned.
void StampaCella(report::Report& r, const QString& testo, double sinistra, double destra, report::Allineamento al);

}  // namespace printing
