#pragma once
// The record card: everything the registry holds of a subject, on portrait A4
// pages (15 mm margins, no head or foot), one subject per page for the subjects
// selected on the subjects page, in the order of the selection. Sections follow
// the subject's nature; the e-invoicing section needs the right on subjects'
// accounting data.

#include "platform/report/Documento.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QStringList>

namespace db {
class Session;
}

namespace subjects::prints {

struct DatiScheda {
  QStringList etichette;  // CAMPO1 to CAMPO5 of LABEL: the captions of the free texts
  bool datiContabili = false;  // the user may see subjects' accounting data (function 2, level 1)
  int decimaliCapitale = 2;    // the declared decimals of CAPSOC
  db::Session* dati = nullptr; // where RUOLI is read
};

report::Documento SchedeSoggetti(const db::Table& soggetti, const QList<qint64>& chiavi, const DatiScheda& dati);

// The cards of the page's selection in "Scheda <current subject>.PDF", opened; the
// subjects table then stands on the last card's subject.
bool EseguiStampaScheda(const SoggettiStampa& soggetti);

}  // namespace subjects::prints
