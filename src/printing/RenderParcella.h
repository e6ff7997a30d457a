#pragma once
// Draws a document through a fee-note layout model into report pages, for PDF
// or RTF. Two passes: the first counts the pages, the second draws them knowing
// which page is the first, a middle one or the last, so data grids take the
// geometry of each (TOPFIRST, TOPOTHERS, TOPLAST) and last-page elements land
// once, after the rows. Plain class: the print dialog and the tests call it, it
// shows nothing.

#include "platform/report/Documento.h"
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

namespace db {
class Session;
}
namespace report {
class Report;
}

namespace printing {

enum class FormatoUscita { Pdf, Rtf };

// The rows of the pension-fund grid: one per configured fund of an associated
// studio (the remainder of the rounding on the last), else the single fund row.
QVector<QVariantMap> TabellaCassaPrevidenza(const DatiDocumento& dati);
QString NomeCassaPrevidenza(const QString& codice);
QString DescrizioneContributoCassa(const QString& codice, double aliquota);

class RenderParcella {
 public:
  RenderParcella(const Modello& modello, const DatiDocumento& dati, FormatoUscita formato);

  // Both passes; the pages of the second.
  report::Documento esegui();
  int pagine() const { return m_totalePagine; }

  // The file of a document ("Parcella emessa n. 13 del 14-05-2020") in TempPath.
  static QString NomeBase(const DatiDocumento& dati, const QString& tabellaModello);
  // Whether the print is a courtesy copy of an electronic invoice (series 2, a tax
  // regime other than RF02, RF03 and RF19, or a studio that invoices electronically).
  static bool CopiaCortesia(const DatiDocumento& dati);
  // Renders to the file (PDF or RTF by the format); false with the reason.
  bool salva(const QString& file, QString* errore = nullptr);

 private:
  class StampaGriglia;
  // A data grid's box on a page, in design units. Rows that go on after a page
  // break resume at the top of the page they land on (its TOPOTHERS or TOPLAST).
  struct Geometria {
    double top, height;
  };
  enum class Modo { Entrambi = 0, SoloRighe = 1, SoloCornice = 2 };

  void passata(report::Report& r);
  void nuovaPagina(report::Report& r);
  void stampa(report::Report& r);
  void elementiPagina(report::Report& r, const QVector<int>& radici, const QVector<bool>& ammessi, bool completo);
  void disegna(report::Report& r, const ElementoModello& e, bool completo);
  Geometria geometria(const ElementoModello& e, int pagina) const;

  void pannello(report::Report& r, const ElementoModello& e, QPointF o);
  void etichetta(report::Report& r, const ElementoModello& e, QPointF o);
  void linea(report::Report& r, const ElementoModello& e, QPointF o);
  void memo(report::Report& r, const ElementoModello& e, QPointF o);
  void immagine(report::Report& r, const ElementoModello& e, QPointF o);
  void grigliaDati(report::Report& r, const ElementoModello& e, QPointF o, Modo modo);
  void grigliaManuale(report::Report& r, const ElementoModello& e, QPointF o);
  void multipagina(report::Report& r);

  // Multi-line text from the current y; breaks pages unless `ferma`. The y of its last line.
  double testoMultiriga(report::Report& r, const QString& testo, double sinistra, double destra, double fondo,
                        double ripresa, bool ferma, report::Allineamento allineamento, const ElementoModello* griglia);
  void carattere(report::Report& r, const ElementoModello& e, double punti = 0) const;
  QString testoMemo(const ElementoModello& e) const;

  const Modello& m_modello;
  const DatiDocumento& m_dati;
  FormatoUscita m_formato;
  int m_totalePagine = 0;  // 0 in the first pass
  double m_ultimaYPos = 0;
  double m_ultimaYPosValida = -1;
  int m_multipaginaSu = 0;  // the last page the multi-page elements went on
};

}  // namespace printing
