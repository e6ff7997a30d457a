#pragma once
// The succession-declaration file the sibling succession program reads (its
// "Modello 4"): fixed-width records in Windows-1252, one a line ended by CR LF,
// written from the practice form's SUCCESSIONI, PRATICHE, PARTI, SOGGETTI and
// IMMOBILI as they stand. Every field is cut to its width, so no value can shift
// the record.

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace practices {

// "Forlì" gives "FORLI'": the accented lower-case vowels become the vowel and an
// apostrophe, then a-z turn upper case; every other character stays.
QString MaiuscoloSenzaAccenti(const QString& testo);

// What the file takes from the sibling program's own settings.
struct ImpostazioniKopr {
  int alberoAutomatico = 1;
  double tributiSpeciali = 0;
};
// The registry key of the sibling program.
QString ChiaveRegistroKopr();  // "\SOFTWARE\Roviv\KOPR"
// Its settings when it is installed. Its settings tables are in its own database
// engine's format, which this program cannot read, so an installed program gives
// the same defaults as a missing one.
ImpostazioniKopr LeggiImpostazioniKopr();

// The header's text: the record kind, the format version and who wrote the file.
QString IntestazioneFileSuccessione();

// The records of the file, in order, without line ends. False (with the reason)
// when an amount cannot be written in its eleven digits.
bool RecordSuccessione(db::Table& parti, db::Table& soggetti, const db::Table& successioni, const db::Table& pratiche,
                       db::Table& immobili, const ImpostazioniKopr& impostazioni, QStringList* righe, QString* errore);

// Writes the file (created or replaced). False, with the reason, when a record
// cannot be made or the file cannot be written; then no partial file is left.
bool ScriviFileSuccessione(db::Table& parti, db::Table& soggetti, const QString& file, const db::Table& successioni,
                           const db::Table& pratiche, db::Table& immobili, QString* errore = nullptr);

}  // namespace practices
