#pragma once
// The routines of the program's text documents: open and save by format (RTF,
// HTML, text, Word, PDF, ROVIV), insert RTF or text at a position, the A4 page,
// table borders and cells, and starting the companion text program. They work on
// a SuperficieTesto, a document with its caret, which forms keep out of sight;
// failures are reported to the user with the routine's message and returned.

#include "platform/text/Formats.h"
#include "platform/text/Roviv.h"
#include "platform/text/TextDocument.h"

#include <QString>
#include <QStringList>
#include <QTextCursor>

class QWidget;

namespace shared {

using RecordPagina = text::PageRecord;

// A document, its caret (SelStart/SelLength) and the part the caret is in.
class SuperficieTesto {
 public:
  SuperficieTesto();
  text::TextDocument documento;
  QTextCursor cursore;

  // Makes the header (1), the footer (4) or the main text (0) the caret's part.
  void attivaParte(int parte);
  int parteAttiva() const { return parte_; }
  // Empties everything, the caret at the start of the main text.
  void svuota();
  // The caret; a start beyond the end lands at the end; a length of -1 selects to the end.
  void seleziona(int inizio, int lunghezza = 0);
  QString testo() const;

 private:
  int parte_ = 0;
};

// Saves the whole document in the format its name asks for; false after
// "Errore nel salvare il file " + the name, and the record's status then unchanged.
// With `rinomina` a window of its own gets the name, in capitals, as its caption.
bool SalvaDocumentoTX(const QString& file, quint8 flag, QWidget* proprietario, RecordPagina& record, bool rinomina,
                      SuperficieTesto& superficie);

// Opens a file of the given format (ROVIV for Native) replacing the document, or at
// the caret with `inserisci`. A failure shows "Errore durante l'apertura " + the name
// with the reason and closes the owner only when it is a window of its own.
bool ApriDocumentoTX(const QString& file, text::Format formato, bool inserisci, RecordPagina& record, bool rinomina,
                     SuperficieTesto& superficie, QWidget* proprietario);

// Inserts an RTF text (one beginning "{\rtf") at the caret, replacing the selection;
// other texts are ignored. False when the RTF could not be read.
bool InserisciRTFTX(SuperficieTesto& superficie, const QString& testo);

// Writes the text at the position; the position behind it (a CR LF counts as one,
// a form feed starts a new page).
int InserisciTestoTX(SuperficieTesto& superficie, const QString& testo, int posizione);

// A4 page, portrait or landscape; the margins are left alone.
bool ImpostaPaginaA4TX(SuperficieTesto& superficie, bool verticale);

// The side code: 15 the four lines at once, else bit 1 top, 2 left, 4 bottom and 8 right
// (the attributes 6, 7, 8 and 5 of the cells). Widths in twips.
bool ImpostaBordiColonnaTX(SuperficieTesto& superficie, int tabella, int colonna, int larghezza, int lati, int spessore);
bool ScriviCellaTabellaTX(SuperficieTesto& superficie, int tabella, int riga, int colonna, int allineamento, int lati,
                          int spessore, const QString& testo);

// Starts the companion text program of `cartella` on the document with the
// options (an existing file that does not begin with "/EF5:" becomes "/FIELDS:" +
// the file). Without a program our document window opens it (an open dialog in the
// models folder when there is no document). Above 32 is success, as the shell's codes.
int AvviaProgrammaTesti(const QString& cartella, const QString& documento, const QStringList& opzioni,
                        const QString& cartellaLavoro);
// The options the main window and the fee-note print pass.
QStringList OpzioniProgrammaTesti();
// The archive's models folder, found in any letter case ("MODELLI", "Modelli").
QString CartellaModelli();
QString SottocartellaModelli(const QString& nome);
// The base texts of the circular letters: "MODELLI/Circolari" of an archive's folder,
// each part found in any letter case. Every archive holds it: Prepara makes it when
// missing (empty when it cannot be made).
QString CartellaCircolari(const QString& archivio);
QString PreparaCartellaCircolari(const QString& archivio);

}  // namespace shared
