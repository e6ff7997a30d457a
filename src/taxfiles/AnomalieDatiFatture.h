#pragma once
// The invoice-data communication's checks: what the wizard refuses before building
// or writing, the warnings of a counterpart under review, and the report of the
// anomalies the writer recorded in ERRORI.

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace taxfiles {

class DatiFatture;
struct ConteggioDatiFatture;

// The files chosen and the taxpayer's data, in order; the first failing text, empty when all pass.
QString ControllaSceltaContribuente(const db::Table& intestazione);
// The cancellation needs the identifier of the file sent before; empty when it is there.
QString ControllaAnnullamento(const db::Table& intestazione);

// After the build: the texts to show in order; true when the wizard may go on.
bool ControllaCaricamento(bool dte, bool dtr, bool primaNota, bool alberoVuoto, const ConteggioDatiFatture& n,
                          QStringList* messaggi);

// The warnings of the focused counterpart row (each caption, or empty when hidden).
struct AvvisiControparte {
  QString partitaIva, partitaIvaRicevute, nominativo, sede;
};
AvvisiControparte AvvisiDatiFatture(const db::Table& riga);

// The report of ERRORI as a PDF in TempPath ("Stampa report " + kind), opened once
// written; its path, empty when it could not be written (the user is told).
QString StampaAnomalie(DatiFatture& tabelle, const QString& tipo);
// The same without opening it, for who wants the file only.
QString ScriviReportAnomalie(DatiFatture& tabelle, const QString& tipo, QString* errore);

}  // namespace taxfiles
