#pragma once
// The register's operations on one document, without a window: duplicate, delete,
// set the residual, record a collection (the residual lowered and the booking made
// in one transaction), convert a quote or advice note, move an unnumbered document
// to another series. Each writes in one transaction and says why it refused.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace feenotes {

// A copy of the document, unnumbered, unprinted, dated today, with no collection
// and no transmission history; its lines copied (sister links moved to the copies)
// and, for a balance note, the deduction lines of its advance notes. The copy's
// IDUNICO, 0 on failure.
qint64 DuplicaDocumento(db::Session& dati, qint64 documento, QString* errore = nullptr);

// Whether the document was printed in the VAT register (then it cannot be deleted).
bool StampatoRegistroIva(db::Session& dati, qint64 documento);
// The document, its lines, its VAT summary and the deduction lines it holds.
// Refused (false, the message in *errore) after the VAT-register print.
bool EliminaDocumento(db::Session& dati, qint64 documento, QString* errore = nullptr);

// The residual typed in "Imposta saldo": Italian settings, a first "." read as the
// decimal mark. False when it is not a number.
bool LeggiImportoSaldo(const QString& testo, double* importo);
bool ImpostaSaldo(db::Session& dati, qint64 documento, double saldo, QString* errore = nullptr);

struct Incasso {
  qint64 documento = 0;
  double importo = 0;
  double abbuono = 0;
  QString conto;
  QDate scadenza;   // of what remains
  QDate data;       // of the collection
};
// SCADENZA and SALDO lowered by amount plus write-off, then the booking through the
// accounting (which reads the lowered residual), all in one transaction: a failed
// booking leaves the residual as it was.
bool RegistraIncasso(db::Session& dati, const Incasso& incasso, QString* errore = nullptr);

// The write-off the collection dialog proposes: the remainder when it is above 0 and
// below 10,00, else 0.
double AbbuonoProponibile(double residuo, double importo);

// The three conversions: 0 advice note into fee note, 1 quote into advice note,
// 2 quote into fee note.
enum class Conversione { AvvisoInParcella = 0, PreventivoInAvviso = 1, PreventivoInParcella = 2 };
QString DomandaConversione(Conversione c);
QString MessaggioConversione(Conversione c);
bool ConvertiDocumento(db::Session& dati, qint64 documento, Conversione c, QString* errore = nullptr);

// An unnumbered fee note or credit note into another series (1 stored as empty).
bool SpostaInSezionale(db::Session& dati, qint64 documento, int sezionale, QString* errore = nullptr);

}  // namespace feenotes
