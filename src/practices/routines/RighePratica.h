#pragma once
// Row routines of the practice record that need no window: the text of a
// property, the parties added to a practice, the steps appended from the step
// templates, the copy of an iter subtree. The practice form's row commands call
// them; each writes in one transaction, so a failure leaves the practice as it was.

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Session;
class Table;
}  // namespace db

namespace practices {

// "unità immobiliare sita in Comune di …" for the current row of IMMOBILI.
QString DescrizioneImmobile(const db::Table& immobili);
// The clipboard text of several descriptions: one alone followed by a blank;
// several as a dash list, the last but one ending " e", the last ".".
QString TestoElencoImmobili(const QStringList& descrizioni);

// Adds the subjects as parties of the practice, skipping those already parties
// (silently); all are signatories when the practice had none. With `primaDi` (a
// PARTI key of the practice) they take consecutive orders from that row's, the
// following rows moved on once by the number added; otherwise each takes its own
// key. The keys of the rows added; empty on failure (*errore says why).
QList<qint64> AggiungiPartiPratica(db::Session& s, qint64 pratica, const QList<qint64>& soggetti, qint64 primaDi,
                                   QString* errore = nullptr);

// Steps from the templates (TIPOLOGIEADEMPIMENTI keys, in the order chosen), after
// the practice's existing steps, with their tasks and their documents and bookings;
// a template of a building practice also adds its PRATICHEEDILIZIE row (and the works
// catalogue for a D.I.A.). One transaction for the whole command.
struct EsitoAdempimenti {
  bool ok = false;
  QList<qint64> passi;             // the new steps, in order
  bool praticaEdilizia = false;    // a building practice was added
  QString errore;
};
EsitoAdempimenti AppendiAdempimentiDaArchivio(db::Session& s, qint64 pratica, const QList<qint64>& modelli);

// Copies an ITER row and everything below it; the copy of the row keeps its parent
// and is "Copia di " + its description, the others hang under the copies of their
// parents; every copy takes its own key as order. The new root's key, 0 on failure.
qint64 CopiaSottoalberoIter(db::Session& s, qint64 radice, QString* errore = nullptr);
// Deletes an ITER row and every row below it.
bool EliminaSottoalberoIter(db::Session& s, qint64 radice, QString* errore = nullptr);
// Keys of the row and its descendants by PADRE in `tabella`, parents first.
QList<qint64> DiscendentiIter(db::Session& s, const QString& tabella, qint64 radice);

}  // namespace practices
