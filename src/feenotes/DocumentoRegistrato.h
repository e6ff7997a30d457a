#pragma once
// A registered customer document agrees with its books: its row, its VAT summary,
// its residual and its issue entries tell the same amounts. Its amounts may change
// only until the books moved on from the issue (a later collection, the electronic
// invoice sent, the VAT register or the journal printed); then a credit note
// corrects them. A change asked for while they may still change is either rewritten
// everywhere in one transaction, keeping number, date and entry numbers, or undone.

#include "feenotes/gestione/CopieRecord.h"

#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace feenotes {

enum class StatoImporti {
  Liberi,       // not registered: the totals follow the lines
  Registrati,   // registered: a change is asked for and re-booked
  Bloccati,     // the books moved on: read-only, a credit note corrects them
};

struct EsameRegistrato {
  StatoImporti stato = StatoImporti::Liberi;
  QString documento;  // "La parcella n. 2 del 23/10/2018"
  QString movimenti;  // "il movimento n. 2/2018", "i movimenti n. 3/2018 e 4/2018", empty in the cash book
  QString motivo;     // Bloccati: why, in the user's words
};

EsameRegistrato EsaminaRegistrato(db::Session& dati, qint64 documento);

// The question before a registered document's amounts are rewritten.
QString DomandaModificaRegistrato(const EsameRegistrato& e);
// What the editor of a blocked document says.
QString AvvisoImportiBloccati(const EsameRegistrato& e);

// The rewrite after Yes: totals and VAT summary from the lines, SALDO moved by the
// change of the net to pay, the issue entries booked again under their numbers; all
// in one transaction. False with the reason (nothing written).
bool RiscriviDocumentoRegistrato(db::Session& dati, qint64 documento, QString* errore = nullptr);

// The document's row and lines as they stood, to undo a change the user refused.
struct FotoDocumento {
  qint64 documento = 0;
  ValoriCampi fattura;
  QVector<ValoriCampi> righe;
};
bool FotografaDocumento(db::Session& dati, qint64 documento, FotoDocumento* foto, QString* errore = nullptr);
bool UgualeAllaFoto(db::Session& dati, const FotoDocumento& foto);
// Row and lines put back as the picture has them, in one transaction.
bool RipristinaDocumento(db::Session& dati, const FotoDocumento& foto, QString* errore = nullptr);

}  // namespace feenotes
