#pragma once
// How a practice is named and described in one line: its archive number from the
// settings' pattern, the picture of a document by its extension, the technical
// office, a building practice and the signatory.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Table;
}

namespace practices {

// The pattern's placeholders filled: "$NUM$" the counter's next value, "$NUM-ZERI$"
// the same padded to four digits, "$ANNO$" the year. `prossimo` draws the counter
// and is called once, and only when a number placeholder is there.
QString ComponiNumeroArchivio(const QString& formato, int anno, const std::function<qint64()>& prossimo);
// From IMPOSTAZIONI.FORMATOARCHIVIOPRATICA ("$NUM-ZERI$/$ANNO$" when empty), the
// counter "PRATICHE" or "STORICO" of PROGRESSIVI and today's year.
QString NumeroArchivioPratica(const QString& contatore);

// The documents tree's picture for an extension given upper-cased with its dot.
int IndiceIconaDocumento(const QString& estensione);

// "Comune di X (PR), via … - Sportello Unico Edilizia"; empty without a municipality.
QString TestoUfficioTecnico(const db::Table& pratiche);
// The building practice's kind with its numbers and dates.
QString TestoPraticaEdilizia(const QString& tipo, const QString& numero, const QDate& data, const QString& numeroAut,
                             const QDate& dataAut);

}  // namespace practices
