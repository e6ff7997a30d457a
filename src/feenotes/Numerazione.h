#pragma once
// Numbers of issued fee notes and credit notes: one counter per series in the row
// of PROGRESSIVIANNUALI of the year of the document's DATA (not of its ANNO),
// shared by both kinds. A number is taken in one transaction with the document's
// NUMDOCUMENTO, STAMPATA, SALDO and SEZIONALE and with the booking of the issue, so
// two workstations never take the same one and a failed booking leaves no number
// taken. Series 1 is stored as NULL; NULL, 0 and 1 all read as series 1.

#include "shared/servizi/ServiziStampe.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Session;
}

namespace feenotes {

// Series 0 or less counts as 1.
int SezionaleNormalizzato(qint64 sezionale);
// Counter field of a series: PARCELLE, FATTUREPA, FATTURE3 … FATTURE5.
QString CampoProgressivo(int sezionale);

// The booking of the issue (and of the first collection), filled in by accounting.
// It runs inside the numbering transaction; false undoes the number too.
struct DatiEmissione {
  qint64 documento = 0;
  int sezionale = 1;
  qint64 numero = 0;
  double primoIncasso = 0;
  QDate data;
  double abbuono = 0;  // the residual written off as rounding
};
using RegistrazioneContabile = std::function<bool(db::Session& dati, const DatiEmissione& emissione, QString* errore)>;
void ImpostaRegistrazioneContabile(RegistrazioneContabile fn);

struct RichiestaNumero {
  qint64 documento = 0;
  qint64 sezionale = 1;
  double primoIncasso = 0;
  std::optional<qint64> numeroScelto;  // a number chosen by hand: the series goes on from it
  double abbuono = 0;                   // the residual written off as rounding
  // A number typed in the print dialog: refused when held, the counter only raised to it.
  std::optional<qint64> numeroDigitato;
};

// Takes the next number of the series and year (or the chosen one); the number, 0
// when nothing was taken (the reason in *errore: "Il numero N è già stato assegnato"
// when another fee note or credit note of the series and year holds it).
qint64 RegistraEmissioneParcella(db::Session& dati, const RichiestaNumero& richiesta, QString* errore = nullptr);

// The number the series would give next for a date: its counter plus 1, 1 without a row.
qint64 NumeroProposto(db::Session& dati, qint64 sezionale, const QDate& data);

// Whether another fee note or credit note of the series and of the year of `data`
// already holds the number.
bool NumeroGiaAssegnato(db::Session& dati, qint64 sezionale, const QDate& data, qint64 numero, qint64 escluso);

// Hand correction of a registered document's number, refused (false, the message in
// *errore) when the number is in use.
bool CorreggiNumeroDocumento(db::Session& dati, qint64 documento, qint64 numero, QString* errore = nullptr);

// The print dialog's numbering (shared::ServiziStampe::registraEmissione).
qint64 RegistraEmissioneStampa(db::Session& dati, const shared::RichiestaEmissione& richiesta, QString* errore = nullptr);

// Adds the year's counter row unless there is one already (safe when two
// workstations do it at once).
bool AssicuraAnnoProgressivi(db::Session& dati, int anno, QString* errore = nullptr);
// The document filed under the year of its date (FATTURE.ANNO), and that year given
// its counter row in the same transaction, so the registers' year lists offer it.
bool ArchiviaNellAnnoDellaData(db::Session& dati, qint64 documento, QString* errore = nullptr);

// The number as lists show it: empty for 0, "1.234", "NC 5" ("NC " alone for an
// unnumbered credit note); "/" and the tag after it only when all series are listed
// and the series is above 1.
QString TestoNumeroDocumento(qint64 numero, const QString& tipoDocumento, qint64 sezionale, const QString& sigla,
                             bool tuttiISezionali);

}  // namespace feenotes
