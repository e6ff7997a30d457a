#pragma once
// The valuation page of the practice form: the semester list, the "Carica Zone"
// link, the zone box and the valuation grid's OMI type and state lists. The
// semester's working tables (ZoneOMI.h) are opened for the form; the zones come
// from the consultation site, the quotations of the chosen zone from the local
// source or through the cadastral tools' embedded browser.

#include "platform/net/Rete.h"
#include "shared/griglie/ModelloTabella.h"

#include <QList>
#include <QString>

namespace practices {

class TPraticaForm;

// The valuation grid's columns; "Tipologia OMI" and "Stato di conservazione" are
// drop-downs of what the zone quotes for the property's category.
QList<shared::ColonnaGriglia> ColonnePerizia(TPraticaForm& form);

// The semester the form's OMI tables are opened from ("" when there is none).
QString SemestreApertoOMI(const TPraticaForm& form);
// Opens OMIVALORI and OMIZONE of a semester (the stored one when it has 7
// characters and its folder exists, else the newest of the list), the zones
// ranged on the practice's municipality. The semester opened.
QString ApriTabellePerizia(TPraticaForm& form);
// The page coming into view: an empty SEMESTRESTIMA takes the newest semester
// (posted), and the tables are opened when they are not.
void PreparaPaginaPerizia(TPraticaForm& form);

// Closing the semester list: the chosen semester's tables, and the properties'
// OMI values set to 0 when the semester changed.
void ChiudiSemestreStima(TPraticaForm& form);
// "Carica Zone": the zones of the practice's municipality from the site.
void CaricaZonePerizia(TPraticaForm& form);
// "Nuovo semestre ...": the semester typed as aaaa.0s gets its folder and becomes the practice's.
void NuovoSemestrePerizia(TPraticaForm& form);
// Leaving the zone box (and the cadastral tools' zone change): the chosen zone's quotations.
void CaricaValoriPerizia(TPraticaForm& form);

// The municipality's cadastral code and province, looked up by name in the
// system folder's COMUNI (the municipality existing today first); false when unknown.
bool ComunePerizia(const QString& nome, QString* codice, QString* provincia);

// Extra trusted certificates and time limits of the zone requests (tests).
net::OpzioniTls& TlsConsultazioneOMI();

// The OMI value of one property, by the cadastral tools' K and unit value: a
// residential category ("A…" but "A/10") takes min + (max − min) × K, any other
// the middle of the band; a corrective coefficient above 0 multiplies the unit
// value, and a new building in the "NORMALE" state is worth 1.3 times as much.
// Without the cadastral tools (no K or unit-value entry) there is no value.
struct ValoreOMI {
  bool calcolato = false;
  bool residenziale = false;
  double k = 0;  // only for a residential category
  double valore = 0;
};
struct DatiValoreOMI {
  QString categoria;
  int piano = 0;
  double superficie = 0;
  double minimo = 0;
  double massimo = 0;
  double coefficiente = 0;
  bool nuovaCostruzione = false;
  QString stato;
};
ValoreOMI CalcolaValoreImmobileOMI(const DatiValoreOMI& d);
// The handler on a property's OMI fields: with right 8/3 (or a practice not yet
// stored), a new building first takes the zone's "OTTIMO" quotation of its type;
// then a property with a floor gets OMIFATTOREK (residential only) and OMIVALORE.
void CalcolaValoreOMI(TPraticaForm& form, const QString& campo);
// A change of the practice's municipality: its zones listed, every property's OMI
// value back to 0 in one statement.
void AggiornaZoneOMI(TPraticaForm& form);

// Plugs the routines above into the form's wiring.
void registraRoutinePerizia();

}  // namespace practices
