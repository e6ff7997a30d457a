#pragma once
// The data-update request letter: one letter per selected subject, on the
// studio's letterhead, asking it to check and return its registry data, and
// ending with the privacy notice. All the letters go into one PDF.

#include "platform/report/Documento.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QStringList>

namespace subjects::prints {

// The five text blocks of the letter, with "$ANNOPASSATO$" in the second.
const QStringList& BlocchiRichiestaDati();

// `intestazione`: INTESTA1 to INTESTA6; `anno`: the year the letter is printed in.
report::Documento LettereRichiestaDati(const db::Table& soggetti, const QList<qint64>& chiavi,
                                       const QStringList& intestazione, int anno);

// The letters of the page's selection in "Richiesta dati anagrafici <current subject>.PDF", opened.
bool EseguiStampaRichiestaDati(const SoggettiStampa& soggetti);

}  // namespace subjects::prints
