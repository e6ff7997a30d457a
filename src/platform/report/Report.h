#pragma once
// A code-drawn report: the program's stand-in for a report system whose pages
// are drawn by event handlers. `esegui` raises the events in their fixed order
// (before print; new page for page 1; print, which may start further pages,
// each raising new page again; the footer at the end of every page; after
// print) and the handlers draw through this object's canvas: a cursor whose
// vertical position is the baseline of the current line, column slots that can
// be saved and restored, texts, lines, boxes, shading, pictures and memo
// buffers. Everything lands in a `Documento` first; Uscite.h renders it to PDF,
// printer, preview or RTF. Lengths are in the report's units (millimetres
// unless set to inches); font sizes are always points.

#include "platform/report/Documento.h"

#include <QPageLayout>
#include <QPageSize>
#include <QVector>
#include <functional>
#include <limits>
#include <map>

namespace report {

enum class Unita { Millimetri, Pollici };

// Rules along the edges of a column slot.
enum Bordi : unsigned {
  NessunBordo = 0,
  BordoSinistro = 1,
  BordoDestro = 2,
  BordoSuperiore = 4,
  BordoInferiore = 8,
  TuttiIBordi = 15,
};

// One column slot of the current line. Its left edge is absolute (from the
// page's left edge); `Segue` places it where the previous slot ends (the first
// slot then starts at the left margin).
struct Colonna {
  static constexpr double Segue = std::numeric_limits<double>::quiet_NaN();
  double sinistra = Segue;
  double larghezza = 0;
  Allineamento allineamento = Allineamento::Sinistra;
  double margine = -1;  // inner margin on each side; below 0: 0.05 inch
  unsigned bordi = NessunBordo;
  int ombreggiatura = 0;  // per cent of grey behind the cell, 0 none
};

// A memo buffer: a text handed out line by line, wrapped between two edges
// with the font the report has when each line is taken.
class Memo {
 public:
  struct Riga {
    QString testo;
    bool fineParagrafo = false;  // the last line of a paragraph (never justified)
  };

  void setTesto(const QString& testo);
  const QString& testo() const { return m_testo; }
  double inizio = 0;  // left and right edges, report units
  double fine = 0;
  Allineamento allineamento = Allineamento::Sinistra;

  bool vuoto() const;  // no line left
  Riga prossimaRiga(const Carattere& carattere, double larghezzaMm);
  void ricomincia() { m_posizione = 0; }

  // The whole text wrapped at once.
  static QVector<Riga> spezza(const QString& testo, const Carattere& carattere, double larghezzaMm);

 private:
  QString m_testo;
  qsizetype m_posizione = 0;
};

class Report {
 public:
  using Evento = std::function<void(Report&)>;

  Report();

  // Page set-up, for the pages started from now on.
  void setUnita(Unita unita);
  Unita unita() const { return m_unita; }
  void setFormato(QPageSize::PageSizeId formato);
  void setOrientamento(QPageLayout::Orientation orientamento);
  QPageLayout::Orientation orientamento() const { return m_orientamento; }
  void setMargini(double sinistro, double superiore, double destro, double inferiore);
  void setTitolo(const QString& titolo) { m_documento.titolo = titolo; }

  double larghezzaPagina() const;
  double altezzaPagina() const;
  double margineSinistro() const;
  double margineSuperiore() const;
  double margineDestro() const;
  double margineInferiore() const;
  double larghezzaStampabile() const;  // page width less the left and right margins
  // The lowest line the lines-left count and the memo printing allow; the
  // bottom margin unless set (a frame's bottom edge, for instance). Reset at each page.
  void setFondoSezione(double y);
  double fondoSezione() const;

  // Events and the run.
  Evento PrimaDiStampare;
  Evento NuovaPagina;
  Evento Stampa;
  Evento PiePagina;
  Evento DopoStampa;
  bool esegui();
  const Documento& documento() const { return m_documento; }
  int paginaCorrente() const { return int(m_documento.pagine.size()); }
  // Ends the current page (its footer event) and starts the next (its new-page event).
  void nuovaPagina();

  // The cursor. yPos is the baseline of the current line.
  double xPos() const;
  double yPos() const;
  void setXPos(double x);
  void setYPos(double y);
  void vaiA(double x, double y);
  void inizio();               // top-left of the printable area: the first line touches the top margin
  void vaiAPiePagina();        // the last line that ends on the bottom margin
  void nuovaRiga(int quante = 1);
  // After a change of font at the start of a line (nothing drawn on it yet, no
  // position set): the baseline moves so that the line's top meets the bottom of
  // the line above (or the top margin), whatever the two fonts. Elsewhere nothing.
  void adattaRiga();
  double altezzaRiga() const;  // of the current font
  double cimaRiga() const;     // top edge of the current line
  double fondoRiga() const;    // bottom edge of the current line
  int righeRimaste() const;    // whole lines of the current font, this one included, above the section's bottom

  // The font.
  const Carattere& carattere() const { return m_carattere; }
  void setCarattere(const Carattere& c) { m_carattere = c; }
  void setFont(const QString& famiglia, double punti);
  void setDimensioneFont(double punti);
  void setGrassetto(bool on) { m_carattere.grassetto = on; }
  void setCorsivo(bool on) { m_carattere.corsivo = on; }
  void setSottolineato(bool on) { m_carattere.sottolineato = on; }
  void setBarrato(bool on) { m_carattere.barrato = on; }
  void setColoreTesto(const QColor& c) { m_carattere.colore = c; }
  double larghezzaTesto(const QString& testo) const;  // report units, current font
  double altezzaTesto() const;                         // ascent plus descent of the current font, report units

  // Texts on the current line or at given positions (y = baseline).
  void stampa(const QString& testo);  // at xPos, which then moves past it
  void stampaXY(double x, double y, const QString& testo);
  void stampaSinistra(const QString& testo, double x);
  void stampaCentro(const QString& testo, double x);
  void stampaDestra(const QString& testo, double x);
  void stampaAllineato(const QString& testo, double x, double y, Allineamento allineamento);
  // A text clipped to a box: nothing shows outside it.
  void stampaRitagliato(const QString& testo, double x1, double y1, double x2, double y2, Allineamento allineamento,
                        double baseline);
  // One line spread over the width between the edges (left-aligned when it is a paragraph's last).
  void stampaGiustificato(const QString& testo, double sinistra, double destra, double y, bool ultimaRiga);

  // Column slots of the current line.
  void cancellaColonne();
  void aggiungiColonna(const Colonna& colonna);
  void aggiungiColonna(double sinistra, Allineamento allineamento, double larghezza, double margine = -1,
                       unsigned bordi = NessunBordo, int ombreggiatura = 0);
  QVector<Colonna>& colonne() { return m_colonne; }
  const QVector<Colonna>& colonne() const { return m_colonne; }
  void setColonne(const QVector<Colonna>& colonne);
  void salvaColonne(int numero);
  bool ripristinaColonne(int numero);
  void primaColonna();                      // the next text goes into the first slot again
  // The next slot: shading, text, rules. A text wider than the slot is cut and ends
  // with " ..." (a reader must see that something is missing).
  void stampaColonna(const QString& testo);
  void colonnaVuota() { stampaColonna(QString()); }
  double sinistraColonna(int indice) const;  // resolved left edge
  // Width left for a text inside the slot (its width less the inner margins).
  double internoColonna(int indice) const;
  // The longest start of `testo` that fits `larghezza` (report units) in the current
  // font, cut bare: for fills such as a row of dashes, which no " ..." must end.
  QString tagliaA(const QString& testo, double larghezza) const;

  // Drawing. The pen and the fill stay until changed.
  Penna& penna() { return m_penna; }
  void setPenna(const Penna& p) { m_penna = p; }
  void setSpessorePenna(double spessore);
  double spessoreMinimo() const;  // the thinnest rule (0.1 mm), in the report's units
  void setRiempimento(std::optional<QColor> colore) { m_riempimento = colore; }
  void linea(double x1, double y1, double x2, double y2);
  void spostaA(double x, double y);
  void lineaA(double x, double y);
  void rettangolo(double x1, double y1, double x2, double y2);
  void rettangoloArrotondato(double x1, double y1, double x2, double y2, double raggioX, double raggioY);
  void ombreggia(double x1, double y1, double x2, double y2, int percentuale);
  void immagine(double x1, double y1, double x2, double y2, const QImage& immagine);

  // Prints the memo's lines from the current line on, one per line, with its
  // edges and alignment. At most `righeMassime` lines (0: all). When the
  // section's bottom is reached a new page is started, or with
  // `fermaAlFondo` printing stops there. True when every line was printed.
  bool stampaMemo(Memo& memo, int righeMassime = 0, bool fermaAlFondo = false);

  // Unit conversions.
  double inMm(double unita) const { return unita * m_fattore; }
  double daMm(double mm) const { return mm / m_fattore; }

 private:
  Pagina& pagina();
  void aggiungi(Elemento e);
  void inizioPagina();
  void disegnaCella(const Colonna& c, double sinistra, const QString& testo);
  static QString taglia(const QString& testo, const Carattere& c, double larghezzaMm);
  static QString tagliaConPuntini(const QString& testo, const Carattere& c, double larghezzaMm);

  Documento m_documento;
  Unita m_unita = Unita::Millimetri;
  double m_fattore = 1;  // mm per unit
  QPageSize m_formato{QPageSize::A4};
  QPageLayout::Orientation m_orientamento = QPageLayout::Portrait;
  double m_margini[4] = {15, 15, 15, 15};  // left, top, right, bottom, mm
  double m_fondoSezione = -1;              // mm; below 0: the bottom margin
  double m_x = 0;                          // mm
  double m_y = 0;                          // mm, baseline
  bool m_rigaIntatta = false;              // nothing drawn on the line since it began
  double m_cimaRiga = 0;                   // mm, where it began: the bottom of the line above
  QPointF m_penna0;                        // the pen's position for lineaA
  Carattere m_carattere;
  Penna m_penna;
  std::optional<QColor> m_riempimento;
  QVector<Colonna> m_colonne;
  int m_colonnaCorrente = -1;
  std::map<int, QVector<Colonna>> m_colonneSalvate;
  bool m_inEsecuzione = false;
  bool m_inPiePagina = false;
  bool m_inNuovaPagina = false;
};

}  // namespace report
