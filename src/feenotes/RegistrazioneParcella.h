#pragma once
// "Registra ..." of a fee note or credit note: the series it is registered in, by
// its client's electronic-invoice data, then the print dialog in registration-only
// mode, which takes the number. And the hand correction of a registered number.

#include <QString>

namespace db {
class Session;
}

namespace feenotes {

// Series to register in: a public administration (complete data, kind other than
// "PR") gets 2; a private recipient keeps the document's series, 2 or 0 becoming
// the default; incomplete data keep the document's series, 0 becoming the default.
int SezionaleRegistrazione(bool datiCompleti, const QString& tipoFatturaPA, qint64 sezionaleDocumento,
                           int sezionaleDefault);

// The whole command (rights 9 and 10 at level 3); true when the print dialog was opened.
bool RegistraParcella(db::Session& dati, qint64 documento);

// The question and the input box, then the number written (refused when in use).
bool CorreggiNumeroParcella(db::Session& dati, qint64 documento);

}  // namespace feenotes
