#pragma once
// Table and query access for every form and routine: opening tables by database
// and table name (with the retried exclusive open of archive maintenance), binding
// queries, the server session, memory tables, single values read and written by
// SQL, and the display text of numeric fields.
//
// How a database name finds its session: in server mode (ModalitaServer) the session
// given; otherwise an open session of the main window whose database is that name
// (the data session for the archive folder, the system session for SystemPath), else
// a local session kept per folder for the whole run (the "default session").
// Memory tables belong to the main window's data session; SQL texts name them as
// "MEMORY.NAME" (db::Dialect maps the prefix to each engine).

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <functional>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class QObject;

namespace shared {

// The file of the system tables inside SystemPath.
QString NomeFileSistema();  // "sistema.db"
// Opens `sessione` on SystemPath's system tables.
bool ApriSessioneSistema(db::Session& sessione, QString* errore = nullptr);
// The session that serves a database name (see above); nullptr when none can be opened.
db::Session* SessionePerDatabase(db::Session* sessione, const QString& database, QString* errore = nullptr);
// The main window's data session when it is open.
db::Session* SessioneDati();
// Closes the default sessions (end of run, tests).
void ChiudiSessioniPredefinite();

// How a table is opened: ApriTabella(t, s, db, "FATTURE", {}, {.esclusiva = true}).
struct OpzioniTabella {
  bool solaLettura = false;
  // Exclusive: after each refused attempt ApriTabella asks `messaggioRiprova` (empty:
  // the upgrade's text); Yes retries, No gives up and leaves the table closed.
  // ApriTabellaProtetta tries once.
  bool esclusiva = false;
  QString messaggioRiprova;
};

// Opens the table; the caller tests isActive() afterwards (also returned).
bool ApriTabella(db::Table& tabella, db::Session* sessione, const QString& database, const QString& nomeTabella,
                 const QString& indice = {}, const OpzioniTabella& opzioni = {});
// Tables of the system folder. They carry no table password: the system folder is
// protected by its file permissions. Read-only when asked; otherwise the table keeps
// its own setting.
bool ApriTabellaProtetta(db::Table& tabella, db::Session* sessione, const QString& database, const QString& nomeTabella,
                         const QString& indice = {}, const OpzioniTabella& opzioni = {});
bool ApriTabellaMemoria(db::Table& tabella, const QString& nomeTabella, const QString& indice = {});
void PreparaQuery(db::Query& query, db::Session* sessione, const QString& database, bool solaLettura = false);

// Text of a field: for display (`visualizza`) or for editing.
QString TestoCampoDecimale(const db::Table& tabella, const QString& campo, bool visualizza = true);
QString TestoCampoNumerico(const db::Table& tabella, const QString& campo, bool visualizza = true);
QString TestoCampoSemplice(const db::Table& tabella, const QString& campo, bool visualizza = true);
// What a grid shows for a field: BCD fields through TestoCampoDecimale, others plain.
QString TestoVisualizzato(const db::Table& tabella, const QString& campo);

enum class TipoConnessione { Locale, Remota };
// (Re)opens `sessione`. Local: true (tables open it later). Remote: the server at
// `indirizzo` (empty: false, no message), database `database` (empty: the archive of
// the settings row); failures are shown in an error box, the server's words in its
// details. PostgreSQL serves data and maintenance on its one port, the setting's.
bool ConnettiServer(db::Session& sessione, TipoConnessione tipo, const QString& indirizzo, const QString& utente,
                    const QString& password, const QString& database = {});
// The error box of a failed server connection, as ConnettiServer shows it.
void MessaggioConnessioneFallita(db::OpenFailure perche, const QString& utente, const QString& indirizzo, const QString& errore);
bool EsisteTabella(db::Session* sessione, const QString& database, const QString& nomeTabella);
// Whether `utente` is a role of the server (with `database`: one that may connect to it).
bool UtenteConnesso(db::Session& sessione, const QString& utente, const QString& database = {});
void ChiudiTabelleMainForm();

bool CreaCopiaMemoria(const db::Table& sorgente, db::Table& destinazione, const QString& nomeMemoria);
// Copies the rows of an open query into a new memory table with the index "Primary"
// (primary, unique) on `campiIndice` (";"-separated). Descending: every field when the
// list has no ";", else only its first field.
struct OpzioniCopiaMemoria {
  bool progresso = false;  // the main window's progress bar follows the rows
  bool discendente = false;
};
bool CopiaQueryInTabellaMemoria(db::Query& query, const QString& nomeMemoria, const QString& campiIndice = {},
                                const OpzioniCopiaMemoria& opzioni = {});
// Runs `select` on the data session and leaves its rows open in `tabella` as the
// memory table nomeMemoria + "_MEM" (the text has no INTO clause: the name is given).
bool CreaTabellaMemoriaDaSQL(const QString& nomeMemoria, const QString& select, db::Table& tabella,
                             const QString& campiIndice = {}, const QVariantList& parametri = {});
void EliminaTabellaMemoria(const QString& nomeMemoria);

// Kinds of AggiornaValoreSQL (the numbers are the dataset's field-type codes).
enum class TipoValoreSQL {
  Stringa = 1,
  SmallInt = 2,
  Intero = 3,
  Booleano = 5,
  Float = 6,
  BCD = 8,
  Data = 9,
  DataOra = 11,
  AutoInc = 14,
  Memo = 16
};
// Key 0: the first row (one-row tables). An invalid QVariant when nothing matches.
QVariant LeggiValoreSQL(const QString& tabella, const QString& campo, qint64 chiave = 0,
                        const QString& campoChiave = QStringLiteral("IDUNICO"));
bool AggiornaValoreSQL(const QString& tabella, const QString& campo, TipoValoreSQL tipo, const QVariant& valore, qint64 chiave = 0,
                       const QString& campoChiave = {});
qint64 UltimoValoreAutoInc(const QString& database, const QString& tabella, bool remoto = false);

// Literals for the few places that must store SQL as text; values are bound elsewhere.
// A date, or a date-time when `ora` is a time ("9.30", "9:30:05"), written as the
// engines store it ("'2019-03-07 09:30:00.000'", so it matches a stored date-time
// on both); "NULL" for an invalid date or a text that is no time.
QString DataSQL(const QDate& data, const QString& ora = {});
QString NumeroSQL(double valore);  // "1234.5"; "NULL" for NaN and the infinities
double VariantInNumero(const QVariant& v);
bool VariantInBooleano(const QVariant& v);

// Posts pending edits: of the given tables, or of the db::Table children of `form`
// (SCHEDULER excepted). A post is on disk when it returns: nothing is left to flush.
void SalvaTabelleForm(const QList<db::Table*>& tabelle);
void SalvaTabelleForm(QObject* form);
bool SalvaDataSet(db::Table& tabella);
// Copies the fields both tables have (autoincrements excepted) into a new row
// (`aggiungi`) or the current one, and posts it when asked.
struct OpzioniCopiaRecord {
  bool aggiungi = false;
  bool registra = false;
};
bool CopiaRecord(const db::Table& sorgente, db::Table& destinazione, const OpzioniCopiaRecord& opzioni);
bool RiapriDataSet(db::Table& tabella, qint64 chiave);
// The kinds of field ElencoCampiTabella lists; none chosen lists them all.
struct CampiDaElencare {
  bool memo = false;
  bool stringa = false;
  bool decimale = false;
};
QString ElencoCampiTabella(const db::Table& tabella, const QString& iniziale, const CampiDaElencare& campi = {});

// The parts of an INSERT for those of `valori` whose fields the table has (older
// archives may lack a field): the column list, the placeholders and the bound values.
struct CampiInserimento {
  QString campi;
  QString segni;
  QVariantList valori;
};
CampiInserimento CampiPresenti(const db::TableDef& def, const QVector<QPair<QString, QVariant>>& valori);

// Writes a field of the current row, putting the row in edit state first, and tells
// every listener (the field bindings of moduli/LegamiCampi.h, which show the new
// value in every editor bound to that field). False when the table is not active,
// is read-only or has no such field.
bool ImpostaValoreCampo(db::Table& tabella, const QString& campo, const QVariant& valore);
// Adds a listener of every field written through ImpostaValoreCampo.
void AscoltaCampiScritti(std::function<void(db::Table*, const QString&)> ascoltatore);

}  // namespace shared
