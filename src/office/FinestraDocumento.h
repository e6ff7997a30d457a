#pragma once
// The program's own window on a text document (ROVIV, RTF, HTML, text): what
// opens a composed ".ROVIV" when no companion text program is installed. It edits
// the main text, keeps header, footer and page, saves in the format the name
// asks for, writes a PDF and prints.

#include "shared/documenti/DocumentiTesto.h"

#include <QMainWindow>
#include <QString>

class QAction;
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
  QTextEdit* TextEditDOCUMENTO = nullptr;
  shared::SuperficieTesto superficie;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void salvaConNome();
  void esportaPdf();
  void stampa();
  void titolo();

  shared::RecordPagina record_;
  QString file_;
};

// Opens the file in a window of its own (an open dialog in the models folder when
// the name is empty); false when nothing was opened.
bool ApriFinestraDocumento(const QString& file);

}  // namespace office
