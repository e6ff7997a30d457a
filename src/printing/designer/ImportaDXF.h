#pragma once
// "Importazione immagini DXF/DWG": a drawing shown in the navigator, zoomed and
// panned by the user to the part wanted; "save" turns exactly the visible area
// into a picture `nDimensione` pixels wide (its height in the area's proportions,
// 96 dpi), rendered straight into memory. DWG drawings cannot be read here: the
// dialog says so and stays empty.

#include "printing/designer/NavigatoreDXF.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QAction;

namespace printing {

class ImportaDXFForm : public QDialog {
  Q_OBJECT
 public:
  ImportaDXFForm(const QString& cFileName, QImage* vBMP, int nDimensione, QWidget* parent = nullptr);
  // Reads the drawing; false, after the error box, when the dialog must not be shown.
  bool carica();
  NavigatoreDXF* navigatore() const { return sgDrawingNavigatorIMG; }
  QAction* azione(const char* nome) const;
  void Salva();

  bool lResult = false;

 private:
  QString cFileName;
  QImage* vBMP;
  int nDimensione;
  DisegnoDXF m_disegno;
  QWidget* PanelBODY = nullptr;
  NavigatoreDXF* sgDrawingNavigatorIMG = nullptr;
};

// 800 from the layout designers, 500 from the logo callers; true when a picture was captured into `vBMP`.
bool EseguiImportaDXF(const QString& cFileName, QImage* vBMP, int nDimensione);

// The message of a DWG drawing, which has no reader here.
QString TestoErroreDWG();

}  // namespace printing
