#pragma once
// The valuation grid's choices of a property: its OMI type from the cadastral
// category (a residential type the zone does not quote estimated from its
// neighbours), the default state of conservation of a type in the zone, the
// quotation written into the property, and the footer total of the valuation.
// The form's OMIVALORI holds the range of the practice's zone; no routine here
// shows a message.

#include <QString>

namespace practices {

class TPraticaForm;

// Whether the form may write the valuation: right 8 at level 3, or a practice not stored.
bool ScriviPeriziaConsentito(const TPraticaForm& form);

// The state of the first quotation of `tipo` in the zone, or of the next one when the
// first is empty or not upper case ("" when the zone does not quote the type).
QString StatoPredefinitoOMI(TPraticaForm& form, const QString& tipo);
// Writes the zone's quotation of (tipo, stato) into the current property: for
// "CATEGORIA" also its type and coefficient, for "CATEGORIA" and "OMITIPOLOGIA" its
// state, and always its minimum and maximum. Nothing without the quotation or the right.
void ImpostaValoriOMIImmobile(TPraticaForm& form, const QString& campo, double coefficiente, const QString& stato,
                              const QString& tipo);
// The choice of `campo` ("CATEGORIA", "OMITIPOLOGIA" or "OMISTATO") made on the
// current property: the first candidate type the zone quotes is written.
void ImpostaTipologiaOMI(TPraticaForm& form, const QString& categoria, const QString& campo);

// The footer of the valuation grid: the practice's total of OMIVALORE with its
// thousands separators, kept in the form; "" off the valuation tab or without properties.
QString CalcolaTotaleOMI(TPraticaForm& form);

}  // namespace practices
