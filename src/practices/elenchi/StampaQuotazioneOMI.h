#pragma once
// The published OMI quotations of the practice's zone and semester, as the local
// copy of the agency's tables holds them: every type and state of conservation
// with its minimum and maximum per square metre, printed to "Quotazioni OMI.PDF".

#include "practices/economia/QuotazioniOMI.h"

#include <QList>
#include <QString>

class QWidget;

namespace practices {

struct DatiQuotazioniOMI {
  QString comune, semestre;  // the semester as "2017.02"
  QString descrizioneZona;   // empty when the zone is not in the semester's zones
  bool fonte = false;        // the semester has a local copy
  QList<QuotazioneOMI> righe;
};

// The practice's data; the zone's rows only when the semester has a local copy.
DatiQuotazioniOMI LeggiQuotazioniOMI(const QString& comune, const QString& semestre, const QString& zona);
bool StampaQuotazioniOMIPdf(const DatiQuotazioniOMI& dati, const QString& file, QString* errore = nullptr);

// The practice form's print; the file written, empty when none.
QString EseguiStampaQuotazioneOMI(QWidget* praticaForm);

}  // namespace practices
