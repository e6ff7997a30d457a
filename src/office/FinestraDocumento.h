#pragma once
// The program's own window on a text document (ROVIV, RTF, HTML, text): what
// opens a composed ".ROVIV" when no companion text program is installed. It edits
// the main text, the header and the footer, the characters and paragraphs, the A4
// page and its margins, inserts tables, pictures and the page number, saves in the
// format the name asks for, writes a PDF and prints.

#include "shared/documenti/DocumentiTesto.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QActionGroup;
class QLabel;
class QTextEdit;

namespace office {

class FinestraDocumento : public QMainWindow {
  Q_OBJECT
 public:
  explicit FinestraDocumento(QWidget* parent = nullptr);

  bool apri(const QString& file);
  // Saves under the name (its extension chooses the format); false, the document
  // kept as it is, when it cannot be written.
  bool salva(const QString& file);
  const QString& file() const { return file_; }
  // Whether anything (a part's text, the page) changed since the last open or save.
  bool modificato() const;
  QTextEdit* TextEditDOCUMENTO = nullptr;
  shared::SuperficieTesto superficie;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void creaMenuFile();
  void creaMenuFormato();
  void creaMenuPagina();
  void creaMenuInserisci();
  void creaMenuParti();
  void salvaConNome();
  void esportaPdf();
  void stampa();
  void titolo();
  // Shows the main text (0), the header (1) or the footer (4) in the editor.
  void mostraParte(int parte);
  void mostraPagina();  // the editor as wide as the page's text, the orientation ticked
  void paginaCambiata();
  void carattere();
  void colore();
  void inserisciTabella();
  void inserisciImmagine();
  void azzeraModifiche();

  shared::RecordPagina record_;
  QString file_;
  bool paginaModificata_ = false;
  QAction* verticale_ = nullptr;
  QAction* orizzontale_ = nullptr;
  QAction* numeroPagina_ = nullptr;
  QActionGroup* parti_ = nullptr;
  QActionGroup* allineamenti_ = nullptr;
  QLabel* parte_ = nullptr;  // the part being edited, in the status bar
};

// Opens the file in a window of its own (an open dialog in the models folder when
// the name is empty); false when nothing was opened.
bool ApriFinestraDocumento(const QString& file);

}  // namespace office
