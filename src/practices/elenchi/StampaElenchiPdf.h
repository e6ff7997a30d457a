#pragma once
// The practice lists as PDF: the framed landscape report list (one row per practice,
// wrapped columns continuing at the top of the next page, one-line texts shrunk to fit,
// the totals line) and the portrait detailed list (heading cells, the practice table,
// the economic block).

#include "practices/elenchi/TabellaStampaPratiche.h"

#include <QStringList>

namespace practices {

struct OpzioniPdfElenco {
  QString font = QStringLiteral("Arial");
  QStringList colonne;       // report: the chosen columns; detailed: heading items and table columns
  QList<double> larghezze;   // report: the fitted widths in mm
  bool analisi = false;      // detailed: the economic block
  QString statoScelto;       // the state box's text
  QString intestazione;      // the studio's name (empty: read from INTESTAZIONE)
};

// The text of a report column for a row, and the amount of a money column (0 for the others).
QString TestoColonnaElenco(const RigaStampaPratiche& r, const QString& colonna);
double ImportoColonnaElenco(const RigaStampaPratiche& r, const QString& colonna);
// A caption too wide for its column splits at its last blank (one or two blanks) or at
// its second (three); both halves trimmed. One line when it fits.
QStringList SpezzaTitoloColonna(const QString& titolo);

bool StampaElencoReportPdf(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o, const QString& file,
                           QString* errore = nullptr);
bool StampaElencoDettagliatoPdf(const QVector<RigaStampaPratiche>& righe, const OpzioniPdfElenco& o, const QString& file,
                                QString* errore = nullptr);

}  // namespace practices
