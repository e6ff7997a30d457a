#pragma once
// The reading of a cadastral extract (visura) in PDF: the land agency's extract per
// owner or per property, in the buildings ("CF") and the land ("CT") cadastre. The
// page text comes as positioned runs (pdf::FormaTesto::Posizioni, one run a line,
// x first); each table cell is recognised by the position where its text starts,
// as the agency lays out its extracts. Plain routines: no windows, no archive.

#include <QString>
#include <QVector>
#include <functional>

namespace cadastre {

// One property read from the extract (a row of IMMOBILIVISURA).
struct ImmobileVisura {
  QString catasto;  // "CF" or "CT"
  QString comune;
  QString sezione;
  QString foglio;
  QString mappale;
  QString sub;
  QString zona;
  QString categoria;
  QString classe;
  QString consistenza;  // CT: hectares, ares and centiares as "001.23.45"
  double rendita = 0;   // CF: cadastral income; CT: dominical income
  double ral = 0;       // CT: agrarian income
  QString ubicazione;
  QString graffati;     // linked parcels: sheet TAB parcel TAB sub, CR LF between them
  QString diritto;
  int divendo = 0;
  int divore = 1;
  QString quota = QStringLiteral("0/1");
  int graffato = 0;
  bool selezione = true;
};

// The land-cadastre section letter of "MUNICIPALITY SECTION" (SEZCT.NOME); empty when unknown.
using SiglaSezione = std::function<QString(const QString& nome)>;

// The properties of an extract from its positioned text (every page preceded by
// CR LF), linked parcels folded into their main unit, in the extract's order.
QVector<ImmobileVisura> AnalizzaTestoVisura(const QString& testoPosizioni, const SiglaSezione& sezione = {});

// The positioned text of a PDF file, as AnalizzaTestoVisura reads it; empty when
// the file cannot be read.
QString TestoVisuraPdf(const QString& file);

// A position test: the text, "." read as the decimal separator, is a number
// within [lo, hi].
bool ValoreInIntervallo(const QString& testo, double lo, double hi);

}  // namespace cadastre
