#pragma once
// The valuation report of a practice ("Perizia"): for each property with an OMI
// building type, the quotation band, the factor K of residential units, the global
// correction coefficient, the normal unit value and the normal value in words, and
// the practice's total. Landscape, straight to a PDF; no dialog.

#include <QString>
#include <QVector>

class QWidget;

namespace practices {

struct ImmobilePerizia {
  QString categoria, tipologia, stato;
  double minimo = 0, massimo = 0, superficie = 0;
  int piano = 0;             // floor code 1 to 6, 0 none
  double coefficiente = 0;   // the global correction coefficient (CC)
  bool nuovaCostruzione = false;
  double valore = 0;         // the value stored on the property
};

struct DatiPerizia {
  QString descrizioneBreve, semestre, comune;
  bool zonaCaricata = false;  // the practice's OMI zone was found
  QString codiceZona, descrizioneZona;
  QString intestazione;       // the studio's first heading line
  QVector<ImmobilePerizia> immobili;  // those with an OMI type, in their order
};

// A residential unit for the report: category "A…" but not the office "A/10".
bool ImmobileResidenziale(const QString& categoria);
// The floor's name in the "Piano" column ("Terreno" for 2, …; empty for none).
QString TestoPianoOMI(int piano);

// The practice's data as the report reads them; false with the reason when the
// archive cannot be read.
bool LeggiDatiPerizia(qint64 pratica, DatiPerizia* dati, QString* errore = nullptr);
// The report; false with the reason when the OMI arithmetic is missing or the file
// cannot be written.
bool StampaPeriziaPdf(const DatiPerizia& dati, const QString& file, QString* errore = nullptr);

// The practice form's print on its valuation page: writes "Perizia.PDF" in the
// temporary folder and opens it; the file written, empty when none.
QString EseguiStampaPerizia(QWidget* praticaForm);

}  // namespace practices
