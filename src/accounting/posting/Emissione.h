#pragma once
// Booking of the customer documents: the definitive issue of a fee note or a
// customer credit note with the first collection recorded on it, and every later
// collection, in the journal or in the cash book by the mode read when they run.
// Both run inside the caller's transaction (the numbering's, the one that lowered
// SALDO), so a failed booking leaves the document and its number as they were.

#include <QDate>
#include <QString>

namespace db {
class Session;
}
namespace shared {
struct IncassoDocumento;
}

namespace accounting {

// After the numbering has written NUMDOCUMENTO, STAMPATA and SALDO: the written-off
// residue is what SALDO leaves out of NETTOAPAGARE beyond IMPORTOPRIMOINCASSO.
bool RegistraEmissioneParcella(db::Session& dati, qint64 documento, QString* errore = nullptr);
// A registered document whose figures were rewritten: its issue entries (all of its
// entries: the books have not moved on from the issue) deleted and booked again from
// the document under the same numbers. The cash book's rows stay.
bool RiscriviEmissioneParcella(db::Session& dati, qint64 documento, QString* errore = nullptr);

// After the caller lowered SALDO by the amount and the written-off residue: SALDO 0
// makes this the final collection, which books what the earlier ones left.
bool RegistraIncassoParcella(db::Session& dati, const shared::IncassoDocumento& incasso, QString* errore = nullptr);

// The date-order check of a document about to be numbered: a DATA before the
// latest issued document of its kind and year asks to move it there. Asked of every
// user, before any transaction opens.
void ControllaDataDocumento(db::Session& dati, qint64 documento);
// The same question for a document of that kind and date not written yet (the
// self-invoice); the date to use.
QDate DataDocumentoControllata(db::Session& dati, const QString& tipo, const QDate& data, qint64 escluso = 0);

}  // namespace accounting
