#pragma once
// What the designers offer to write into a caption: the computed variables of each
// table, by designer kind, and the field names of an archive table as the inspector
// and the caption editor list them.

#include "shared/dati/AccessoDati.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace printing {

// One submenu of the caption editor: its table and the computed entries, each
// written whole ("$FATTURE.CALCOLOINPS$").
struct VariabiliTabella {
  QString tabella;
  QStringList calcolate;
};

// The submenus of the fee-note designer (FATTURE, INTESTAZIONE, SOGGETTI) or of
// the cover designer (PRATICHE, INTESTAZIONE), in menu order.
QVector<VariabiliTabella> VariabiliDesigner(bool lDesignCopertina);

// The computed names of the fee-note variables, without "$FATTURE." and "$".
QStringList NomiCalcolatiFatture();

// The fields of an archive table of the data session, in field order, graphic
// fields never; the kinds chosen only (none chosen: every kind). Empty when the
// table cannot be opened.
QStringList CampiTabellaArchivio(const QString& tabella, const shared::CampiDaElencare& campi = {});

}  // namespace printing
