#pragma once
// The print layouts and what they borrow. Two halves, filled at start-up:
//  - what the printing area offers (the fee-note print dialog and the cover
//    print), registered by the shell for the entries of the fee notes and the
//    practice form;
//  - what the print dialog needs of other areas (the rebuild of a table, the
//    numbering of a document, the text composer, the mailer), registered by
//    their owners. An entry left empty disables the command that needs it.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QImage;

namespace db {
class Session;
struct TableDef;
}  // namespace db

namespace shared {

// The number and the booking of a document, asked of the fee notes inside the
// print dialog's own transaction.
struct RichiestaEmissione {
  qint64 documento = 0;
  qint64 sezionale = 1;
  double primoIncasso = 0;
  double abbuono = 0;                    // the residual written off as rounding
  std::optional<qint64> numeroDigitato;  // typed by hand: refused when held, never lowers the counter
  QDate dataUltimoDocumento;
};

struct ServiziStampe {
  // ---- offered by the printing area ----
  // The fee-note print dialog (model management with `modifica`; printed at once
  // without a window when a model table is given).
  std::function<bool(qint64 documento, bool modifica, const QString& databaseModello, const QString& tabellaModello,
                     bool soloRegistrazione, int sezionale)>
      stampaParcella;
  // The practice cover print (model management with `modifica`).
  std::function<bool(qint64 pratica, bool modifica, const QString& tabellaModello)> stampaCopertina;
  // A picture captured from a DXF drawing, `larghezza` pixels wide (500 for the logos);
  // false when the user cancelled or the drawing could not be read (already said).
  std::function<bool(const QString& file, QImage* immagine, int larghezza)> importaDXF;
  // Gives an archive without fee-note models the factory "Standard" one, inside
  // the caller's transaction (the demonstration archive ships it).
  std::function<bool(db::Session& dati, db::Session& sistema, QString* errore)> modelloParcellaDiFabbrica;
  // The fixed structure of a print model's table under that name: the server archive's
  // routines make model tables of it for users who may not create tables.
  std::function<db::TableDef(const QString& tabella)> definizioneModello;

  // ---- needed by the printing area, registered by the owners ----
  // Rebuilds an existing table to a new definition keeping its rows.
  std::function<bool(db::Session& sessione, const db::TableDef& nuova, QString* errore)> ricostruisciTabella;
  // Numbers and books a document in one transaction; the number, 0 when none.
  std::function<qint64(db::Session& dati, const RichiestaEmissione& richiesta, QString* errore)> registraEmissione;
  // The text-program composer: template and output paths, open flag.
  std::function<bool(qint64 documento, const QString& modello, const QString& uscita, bool apri)> componiTesti;
  // Whether the main window works in double-entry mode (else the cash book).
  std::function<bool()> partitaDoppia;
  // The mail form with a file attached.
  std::function<bool(const QString& file, const QString& oggetto, bool fatturaElettronica, bool pec,
                     const QString& destinatario, const QString& cliente)>
      mailer;
};

}  // namespace shared
