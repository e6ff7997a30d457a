#pragma once
// Row routines of the practice record that need no window: the text of a
// property, the parties added to a practice, the steps appended from the step
// templates, the copy of an iter subtree. The practice form's row commands call
// them; each writes in one transaction, so a failure leaves the practice as it was.

#include "shared/dati/Protocolli.h"

#include <QDate>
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

namespace practices {

// The iter's two clipboards, memory tables of the session that live until it closes:
// a copied branch (ADEMPIMENTI_CLIPBOARD) and one booking (SPESEPREST_CLIPBOARD), with
// the fields of ITER. Inside the branch clipboard PADRE is below 0 for a step, 0 for
// the branch's root under a step or task, -1 for a row whose parent was left out,
// and otherwise the clipboard key of the row copied from its parent.
QString NomeAppuntiIter();    // "ADEMPIMENTI_CLIPBOARD"
QString NomeAppuntiSpese();   // "SPESEPREST_CLIPBOARD"
// Empties the clipboard, or creates it with the definition of ITER.
bool PreparaTabellaAppunti(db::Session& s, const QString& nome, QString* errore = nullptr);
// Copies the row and its descendants; without `completa` bookings are left out and the
// copies lose who did them, when, the due date and the assignee.
bool CopiaRamoIterInAppunti(db::Session& s, qint64 radice, bool completa, QString* errore = nullptr);
// Rows in a clipboard (0 when it does not exist) and the kind of its first row.
int RigheAppunti(db::Session& s, const QString& nome);
QString TipoPrimaRigaAppunti(db::Session& s, const QString& nome);

// The focused iter node a paste is placed by: its depth (-1 none) and its key with
// those of its task and step (0 where there is none).
struct NodoIncolla {
  int profondita = -1;
  qint64 nodo = 0, incombenza = 0, passo = 0;
};
// Pastes the branch clipboard into the practice by the placement table (a step
// becomes a new step of the practice; a document goes under the focused task or
// the focused document's task; another row under the focused step or the step of
// the focused task or document). With no focused node only the steps are pasted, as
// steps, and what hangs below them. The pasted rows, not billed nor posted, take their
// own key as order. The new keys in clipboard order; empty when nothing was pasted.
QList<qint64> IncollaRamoIterDaAppunti(db::Session& s, qint64 pratica, const NodoIncolla& nodo, QString* errore = nullptr);
// The booking clipboard: holds a copy of one booking; pasted under `padre`.
bool CopiaSpesaInAppunti(db::Session& s, qint64 spesa, QString* errore = nullptr);
qint64 IncollaSpesaDaAppunti(db::Session& s, qint64 pratica, qint64 padre, QString* errore = nullptr);

// Tasks from the task templates under the step `passo`, in the order chosen, numbered
// after the rows of the practice's tree, with the templates' documents and bookings
// numbered after the new count. One transaction; the new tasks' keys, empty on failure.
QList<qint64> AppendiIncombenzeDaArchivio(db::Session& s, qint64 pratica, qint64 passo, const QList<qint64>& modelli,
                                          QString* errore = nullptr);

// The bookings' footer: the total of the bookings under `padre`, services included
// only with `conPrestazioni`.
double TotaleSpeseIncombenza(db::Session& s, qint64 padre, bool conPrestazioni);

}  // namespace practices

namespace practices {

// A copy of a fee note of the practice with its lines: unnumbered, unprinted,
// uncollected and dated `oggi`; the VAT summary is not copied. Its key, 0 on failure.
qint64 DuplicaParcellaPratica(db::Session& s, qint64 documento, const QDate& oggi, QString* errore = nullptr);
// Deletes a fee note with its lines and VAT summary (its accounting movements stay).
bool EliminaParcellaPratica(db::Session& s, qint64 documento, QString* errore = nullptr);
// The customer of a new fee note of the practice: the first party (by order) with a
// subject, 0 when none.
qint64 ClienteParcellaPratica(db::Session& s, qint64 pratica);

}  // namespace practices

namespace practices {

// A new contacts-register row of the practice under `padre` (0: the top level),
// dated now, to be examined, entered by `utente`; its key (from the insert), 0 on failure.
qint64 InserisciVoceRegistroPratica(db::Session& s, qint64 pratica, qint64 padre, qint64 utente, QString* errore = nullptr);

// What a drop on the contacts register files: files copied by base name (an existing
// one is never overwritten) and mail messages named after their "Subject:" line.
struct RilascioRegistro : shared::DocumentiRilasciati {};
// Files the drop as a new protocolled register entry of the direction ("IN" or
// "OUT"), numbered in the transaction that writes it, the files copied into the
// protocol's folder. The entry's key, 0 on failure (*errore says why).
qint64 ProtocollaRilascioRegistro(db::Session& s, qint64 pratica, qint64 utente, const QString& direzione, const QDate& data,
                                  const RilascioRegistro& rilascio, QString* protocollo = nullptr, QString* errore = nullptr);

}  // namespace practices

namespace practices {

// "Segna come già fatto": a task or document gets the day (an invalid one leaves the
// day it had) and who did it (its assignee, else `utente`), its linked agenda entries
// marked done; a step gives that to each of its rows that is not a booking.
bool SegnaIterFatto(db::Session& s, qint64 pratica, qint64 nodo, const QDate& data, qint64 utente, QString* errore = nullptr);
// "Segna come da fare": the day and the doer cleared; a task's linked entries marked
// not done, a step's rows cleared with one update (their entries left alone).
bool SegnaIterDaFare(db::Session& s, qint64 pratica, qint64 nodo, QString* errore = nullptr);
// The bookings under `padre` numbered 1, 2, … by date (equal dates in key order).
bool OrdinaSpesePerData(db::Session& s, qint64 padre, QString* errore = nullptr);

}  // namespace practices
