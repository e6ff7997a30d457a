#pragma once
// A PDF held in memory for changing: its form fields found by title, typed,
// renamed and filled; pictures drawn on its pages; other documents' pages
// (with their fields) appended; its document information set; saved whole.
// Fields are the terminal fields of the form, numbered from 1 in the order
// of the form's field tree, and titled by their fully qualified name
// ("Testo2.1.1"). Filled values get appearance streams on saving, and the
// need-appearances flag is kept set, so every viewer shows them.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace pdf {

enum class TipoCampo { Sconosciuto = 0, Testo = 1, Pulsante = 2, CasellaSpunta = 3, Radio = 4, Scelta = 5, Firma = 6 };

enum class Informazione { Autore = 1, Titolo = 2, Soggetto = 3, ParoleChiave = 4, Creatore = 5, Produttore = 6 };

class DocumentoPdf {
 public:
  DocumentoPdf();
  ~DocumentoPdf();
  DocumentoPdf(const DocumentoPdf&) = delete;
  DocumentoPdf& operator=(const DocumentoPdf&) = delete;

  // A new document without pages, to be built page by page.
  void creaVuoto();
  // Loads a file (no password). False, with the reason, when it is no PDF.
  bool carica(const QString& file, QString* errore = nullptr);
  bool caricato() const;
  // The last load failed because the file asks a password to open.
  bool protettoDaPassword() const;
  // Writes the whole document; the file may be the one it was loaded from.
  bool salva(const QString& file, QString* errore = nullptr);
  int numeroPagine() const;

  void impostaNeedAppearances(bool attivo);
  bool needAppearances() const;

  // Form fields, from 1; 0 is no field.
  int numeroCampi() const;
  int trovaCampo(const QString& titolo) const;  // the first field of that title, 0 when none
  QString titoloCampo(int indice) const;
  TipoCampo tipoCampo(int indice) const;
  QString valoreCampo(int indice) const;  // a check box gives its state name ("Off" when clear)
  // Text and choice fields take the text. A check box is cleared by "", "Off",
  // "No", "0" or "False" and ticked (on its own on-state) by anything else; a
  // radio group takes the name of one of its states. False for index 0, push
  // buttons, signatures and radio values that name no state.
  bool impostaValoreCampo(int indice, const QString& valore);
  // The field leaves any parent and takes the title as its whole name.
  bool impostaTitoloCampo(int indice, const QString& titolo);

  // Draws a picture on a page (from 1): millimetres from the page's bottom-left
  // corner, `alto` being the height of the picture's upper edge.
  bool disegnaImmagine(int pagina, const QImage& immagine, double sinistra, double alto, double larghezza,
                       double altezza);

  // Appends a blank page of the size in millimetres; its number, 0 on failure.
  int aggiungiPagina(double larghezzaMm, double altezzaMm);
  // Places JPEG data on a page as it is, without decoding and encoding it again
  // (Qt's writer would), in the same coordinates as disegnaImmagine. Grey and
  // colour JPEGs; false, with the reason, for anything else.
  bool disegnaJpeg(int pagina, const QByteArray& jpeg, double sinistra, double alto, double larghezza, double altezza,
                   QString* errore = nullptr);

  // Appends every page of the other document, with its fields and annotations.
  bool unisci(const DocumentoPdf& altro, QString* errore = nullptr);

  // The 14 standard fonts, by the number forms give them: 0 Courier, 1 Courier-Bold,
  // 2 Courier-BoldOblique, 3 Courier-Oblique, 4 Helvetica, 5 Helvetica-Bold,
  // 6 Helvetica-BoldOblique, 7 Helvetica-Oblique, 8 Times-Roman, 9 Times-Bold,
  // 10 Times-Italic, 11 Times-BoldItalic, 12 Symbol, 13 ZapfDingbats.
  static QString nomeFontStandard(int font);
  // The height of a standard font's text (ascender to descender) at `punti`, in millimetres.
  static double altezzaTesto(int font, double punti);
  // The width of a one-line text in a standard font at `punti`, in millimetres.
  static double larghezzaTesto(int font, double punti, const QString& testo);
  // An editable text field on a page (from 1), placed in millimetres from the page's
  // top-left corner, in a standard font (`punti` 0: sized to fit), aligned 0 left,
  // 1 centre, 2 right, holding `valore`. Its field index, 0 on failure.
  int aggiungiCampoTesto(int pagina, const QString& titolo, double sinistra, double alto, double larghezza, double altezza,
                         int font, double punti, int allineamento, const QString& valore);
  // One line of text drawn in a box placed like the fields, cut to the box's width,
  // aligned likewise and sitting on the box's lower part.
  bool disegnaTestoRiquadro(int pagina, double sinistra, double alto, double larghezza, double altezza, const QString& testo,
                            int font, double punti, int allineamento);

  void impostaInformazione(Informazione chiave, const QString& testo);
  QString informazione(Informazione chiave) const;

 private:
  struct Dati;
  std::unique_ptr<Dati> d;
};

// A picture file turned into a PDF of one page exactly the picture's size (its
// stored resolution, 72 dpi when it has none). False, with the reason, when the
// picture cannot be read or the PDF cannot be written.
// Qt's PDF engine always compresses the picture.
bool immagineInPdf(const QString& immagine, const QString& pdf, QString* errore = nullptr);
// The same from a picture in memory, whose resolution (dots per inch) is given.
bool immagineInPdf(const QImage& immagine, double dpi, const QString& pdf, QString* errore = nullptr);

}  // namespace pdf
