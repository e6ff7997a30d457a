#pragma once
// The estimate of a residential OMI type that a zone does not quote, from the
// nearest quoted type of the chain "Abitazioni signorili" (13), "Ville e Villini"
// (05), "Abitazioni civili" (01), "Abitazioni tipiche dei luoghi" (19),
// "Abitazioni di tipo economico" (06): each step down is worth 1 or 1/1.2 of the
// one above it.

#include <QList>
#include <QString>

namespace cadastre {

// Place 1 … 5 of the type to estimate and the quoted values of the chain's five
// types in chain order (0 = not quoted) → the factor in Italian notation, CR LF,
// and the code of the quoted type to use ("" when none or when the type is quoted).
QString StimaTipologiaOMIMancante(int posto, const QList<double>& valori);

}  // namespace cadastre
