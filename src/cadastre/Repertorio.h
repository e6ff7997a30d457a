#pragma once
// The telematic repertory: the studio's register of the filings sent to (or asked
// of) the land agency, one REPERTORIO row each, numbered in a sequence of its type,
// its parties in PARTI under the row's key negated, its documents in a folder of
// the protocol archive. What depends on the type, the numbers as shown, the
// cadastral rows kept in a row's text and the operations that must not leave the
// archive half-written: a new row, its deletion, the renumbering of a type.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace db {
class Session;
}

namespace cadastre {

struct TipoRepertorio {
  int tipo;
  QString contatore;  // the PROGRESSIVI column
  QString prefisso;   // "DOCFA-"
  QString parola;     // the folder word: "DOCFA", "PLAN"
  QString nome;       // "DOCFA", "PLANIMETRIE"
  QStringList atti;   // TIPOATTO choices
  bool attiAperti;    // free text allowed
  QStringList qualita;
  QStringList operazioni;
};
// Types 1 to 5; any other number is read as type 5's neighbour the program has
// always used for it: the planimetry prefix for folders, succession for captions.
const TipoRepertorio& TipoDi(int tipo);

// 12 of 2024 -> "00012/2024"; without a date the plain number.
QString NumeroRepertorio(qint64 progressivo, const QDate& data);
// "DOCFA-00012"
QString CodiceProtocolloRepertorio(int tipo, qint64 progressivo);
// The row's protocol folder (made when missing).
QString CartellaRepertorio(int tipo, qint64 progressivo);

struct RigaCatastale {
  QString op, foglio, mappale, sub;
  bool operator==(const RigaCatastale&) const = default;
};
QVector<RigaCatastale> LeggiDatiCatastali(int tipo, const QString& testo);
QString ScriviDatiCatastali(const QVector<RigaCatastale>& righe);
struct SommarioCatastale {
  QString foglio, particella, sub;
};
SommarioCatastale Sommario(int tipo, const QVector<RigaCatastale>& righe);
// The parties' names joined by "; ", at most 250 characters.
QString DittaDaNomi(const QStringList& nomi);

// A new row of the type, numbered inside the transaction that writes it (skipping
// numbers in use); its key, 0 on failure with the reason.
qint64 AppendiRecordRepertorio(db::Session& dati, int tipo, const QString& archivioPratica, qint64 utente,
                               const QDate& oggi, QString* errore = nullptr);
// The row and its parties in one transaction, then its folder; *cartellaRimasta
// names a folder that could not go.
bool EliminaRecordRepertorio(db::Session& dati, qint64 id, QString* cartellaRimasta = nullptr, QString* errore = nullptr);
// Every row of the type numbered 1..N by transmission date (the latest gets N; on
// one date the higher old number stays higher), written by key with the counter
// set to N in one transaction; the folders follow after the commit.
bool RinumeraRepertorio(db::Session& dati, int tipo, QString* errore = nullptr);

// The parties' names of a row, in their order: surname (or company) and name.
QStringList NomiPartiRepertorio(db::Session& dati, qint64 id);
// What the detail form writes on closing, with DITTA rebuilt from the parties and
// the cadastral rows with their summary: one transaction.
bool SalvaRecordRepertorio(db::Session& dati, qint64 id, const QVariantMap& campi, const QVector<RigaCatastale>& righe,
                           QString* errore = nullptr);
// A new number for one row: refused (with the reason) when another row of the type
// holds it or a folder of that number is already there; the folder moves after
// the commit.
bool CambiaNumeroRepertorio(db::Session& dati, qint64 id, qint64 nuovo, QString* errore = nullptr);

}  // namespace cadastre
