#pragma once
// The record actions of the main window's subjects and agenda pages (append,
// duplicate, delete, move) as routines over the tables the page shows: each asks
// the questions and shows the refusals of its context, and writes everything it
// changes in one transaction, so a failure half-way leaves every row as it was.
// A missing right ends an action silently; a "No" ends it without changes.
// The pages decide which context holds (the tab on show, the focused grid) and
// select the row afterwards.

#include "shared/dati/Ricerche.h"

#include <QString>
#include <QStringList>

namespace db {
class Session;
class Table;
}  // namespace db

namespace shared {

// Link kinds of SCHEDULER and TODOLIST rows (TIPOLINK) a subject's deletion follows.
// Kind 12 is a fee note's residual payment (IDLINK = FATTURE.IDUNICO): never the subject's.
inline constexpr int LinkVoceRegistro = LinkRegistro;                // IDLINK = REGISTRO.IDUNICO
inline constexpr int LinkScadenzaDocumento = LinkDocumentoIdentita;  // IDLINK = SOGGETTI.CODICE

// The group selector's item of the users, who are managed elsewhere.
inline constexpr int GruppoUtenti = 5;

// Appendi on the personal-data pages: refused while the list is filtered
// (`filtroAttivo` is the filter's text), then right 1 at level 3, the question, the
// users' group refusal. The new row (defaults, TIPOLOGIA of `gruppo`, CODICEUTENTE
// from the counter SOGGETTI drawn in the same transaction) is current afterwards.
bool AppendiSoggetto(db::Table& soggetti, int gruppo, const QString& filtroAttivo);
// Duplica: a copy of the current row (not a user's) with a new CODICEUTENTE, current afterwards.
bool DuplicaSoggetto(db::Table& soggetti);
// Elimina on the personal-data pages: the refusals (users' group, documents of any
// year, protocolled register entries), an administrator's row kept silently, the
// question, then EliminaSoggettoECollegati. The table is refreshed.
bool EliminaSoggetto(db::Table& soggetti, int gruppo);
// The subject with its practice links, roles, identity documents, register entries
// and the agenda and to-do rows linked to it or to them, in one transaction; the
// identity documents' scan folders go after the commit. No questions.
bool EliminaSoggettoECollegati(db::Session& sessione, qint64 codice, QString* errore = nullptr);

// Documents tab: the refusal of a document printed in the VAT registers, the
// question by kind, then the document with its lines and VAT rows (one transaction).
bool EliminaDocumento(db::Table& fatture);
// The word and the questions of the documents tab, by TIPODOCUMENTO.
QString DomandaEliminaDocumento(const QString& tipoDocumento, bool stampata);

// Register tab: the entry and its descendants, refused when any carries a protocol.
QString DomandaEliminaRegistro(int quanti);
bool EliminaVoceRegistro(db::Session& sessione, qint64 voce);

// Practices tab: the subject's link to the practice; when no party remains, the
// question and the practice with its detail rows (documents stay), all in one transaction.
bool EliminaPraticaSoggetto(db::Session& sessione, qint64 pratica, qint64 soggetto);

// Roles and identity documents of the current subject.
bool AppendiRuolo(db::Table& ruoli, qint64 soggetto);
bool EliminaRuolo(db::Table& ruoli);
bool AppendiDocumentoIdentita(db::Table& documenti, qint64 soggetto);
bool EliminaDocumentoIdentita(db::Table& documenti);
// "DOC-00012": the protocol code whose folder keeps a document's scans.
QString CodiceProtocolloDocumentoIdentita(qint64 id);

// Agenda page, to-do grid: the questions of the deletion of selected rows, and the
// move of the current row within its group (PRIORITA when the list is ordered by
// priority, PADRE otherwise).
inline constexpr const char* DomandaEliminaToDoUna = "Eliminare il record selezionato dalla to-do-list?";
inline constexpr const char* DomandaEliminaToDoPiu = "Eliminare i record selezionati dalla to-do-list?";
void SpostaToDo(db::Table& todo, bool su);

}  // namespace shared
