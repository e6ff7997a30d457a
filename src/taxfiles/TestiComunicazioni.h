#pragma once
// The value rules of the agency's XML communications (IVP18 and DAT20): one cleaning
// of texts for both, and each file's own way of writing amounts and dates, whatever
// the process locale.

#include <QDate>
#include <QString>

namespace taxfiles {

// Typographic quotes and guillemets become "'", typographic dashes "-", the ellipsis
// "...", "€" becomes "E", the characters ! £ $ % = ? ç § * @ # ] [ _ : ; < > go, as
// does any other character outside Latin-1 (the agency's schemas refuse them), and
// the lower-case letters a-z and à è é ì ò ù become capitals; everything else stays
// (the XML layer escapes it).
QString PulisciTestoComunicazione(const QString& testo);
inline QString PulisciTestoLiquidazione(const QString& testo) { return PulisciTestoComunicazione(testo); }
inline QString PulisciTestoDatiFatture(const QString& testo) { return PulisciTestoComunicazione(testo); }

// IVP18: "1234,50", "-0,07"; dates DDMMYYYY (empty for none); flags "1" and "0".
QString ImportoXMLLiquidazione(double valore);
QString DataXMLLiquidazione(const QDate& data);
QString BooleanoXMLLiquidazione(bool valore);

// DAT20: "1234.50"; dates YYYY-MM-DD (empty for none).
QString ImportoXMLDatiFatture(double valore);
QString DataXMLDatiFatture(const QDate& data);

}  // namespace taxfiles
