#pragma once
// The definitive print's writes: the registration fields edited in the print
// dialog, then the number and the booking of a fee note or credit note (through
// the fee notes' numbering routine) or the printed mark of an advice note, all in
// one transaction: it happens whole or not at all. Every question is asked by the
// dialog before this runs, so none is asked while the archive's write lock is held.

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace printing {

struct DatiRegistrazione {
  qint64 documento = 0;
  QString tipoDocumento;  // FATTURE.TIPODOCUMENTO
  int sezionale = 1;
  bool incasso = false;  // "Registrazione incasso" enabled and checked: the first collection is booked
  double importoPrimoIncasso = 0;
  QString contoPrimoIncasso;
  QDate scadenza;
  std::optional<qint64> numeroDigitato;  // "Num. doc." changed by hand from its proposal
  double abbuono = 0;
  QDate dataUltimoDocumento;
};

// The residual a first collection leaves when it may be written off as rounding
// (above 0 and below 10,00 with a collection above 0), else 0.
double ResiduoArrotondabile(double nettoAPagare, double primoIncasso);

// Writes and numbers in one transaction; *numero gets the number given (0 for an
// advice note). False, with the reason, when anything failed: nothing is written.
bool RegistraDocumento(db::Session& dati, const DatiRegistrazione& r, qint64* numero, QString* errore = nullptr);

}  // namespace printing
