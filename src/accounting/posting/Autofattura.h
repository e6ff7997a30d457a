#pragma once
// The self-invoice a reverse-charge purchase needs: an issued customer document
// addressed to the studio's self-invoice client, with its line, its VAT summary and
// the next number of its series, booked in double entry as VAT on sales and reversed
// onto the supplier. Number, document and entries are written in one transaction.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace accounting {

struct DatiAutofattura {
  QString contoRicavo = QStringLiteral("04.03.99");
  QString codiceIva = QStringLiteral("22");
  QDate data;
  QString descrizioneIva = QStringLiteral("22%");
  double imponibile = 0;
  double iva = 0;
  double aliquota = 22;
  qint64 cliente = 0;    // PARAMETRI.IDCLIENTEAUTOFATTURA
  qint64 fornitore = 0;  // the purchase invoice's supplier
  int sezionale = 1;
};

// The new document's IDUNICO, 0 when nothing was written (the reason in *errore).
// Asks the date-order question first, outside the transaction.
qint64 CreaAutofatturaReverseCharge(db::Session& dati, DatiAutofattura a, QString* errore = nullptr);

}  // namespace accounting
