#include "printing/designer/ImportaDXF.h"

#include "shared/Globali.h"
#include "shared/Messaggi.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace printing {

QString TestoErroreDWG() {
  return QStringLiteral("Errore durante l'apertura del file DWG: formato non supportato, salvare il disegno in formato DXF");
}

ImportaDXFForm::ImportaDXFForm(const QString& file, QImage* bmp, int dimensione, QWidget* parent)
    : QDialog(parent), cFileName(file), vBMP(bmp), nDimensione(dimensione) {
  setObjectName(QStringLiteral("ImportaDXFForm"));
  setWindowTitle(QStringLiteral("Importazione immagini DXF/DWG"));
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 0, 0, 0);
  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("ToolBarMAIN"));
  colonna->addWidget(barra);
  PanelBODY = new QWidget(this);
  PanelBODY->setObjectName(QStringLiteral("PanelBODY"));
  auto* corpo = new QVBoxLayout(PanelBODY);
  corpo->setContentsMargins(0, 0, 0, 0);
  sgDrawingNavigatorIMG = new NavigatoreDXF(PanelBODY);
  corpo->addWidget(sgDrawingNavigatorIMG);
  colonna->addWidget(PanelBODY, 1);

  auto voce = [&](const char* nome, const char* testo, QKeySequence tasto, auto fn) {
    auto* a = barra->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  // Pan and zoom are checked alternatively, zoom at the start.
  auto* modi = new QActionGroup(this);
  QAction* sposta = voce("ActionPAN", "Sposta", {}, [this] { sgDrawingNavigatorIMG->setZoom(false); });
  QAction* zoom = voce("ActionZOOM", "Zoom", {}, [this] { sgDrawingNavigatorIMG->setZoom(true); });
  for (QAction* a : {sposta, zoom}) {
    a->setCheckable(true);
    modi->addAction(a);
  }
  zoom->setChecked(true);
  voce("ActionZOOMIN", "Zoom +", QKeySequence(Qt::Key_Plus), [this] { sgDrawingNavigatorIMG->setScale(sgDrawingNavigatorIMG->Scale() + 0.5); });
  voce("ActionZOOMOUT", "Zoom -", QKeySequence(Qt::Key_Minus), [this] { sgDrawingNavigatorIMG->setScale(sgDrawingNavigatorIMG->Scale() - 0.5); });
  voce("ActionFIT", "Adatta alle dimension della finestra", {}, [this] { sgDrawingNavigatorIMG->FitToSize(); });
  voce("ActionSALVA", "Salva", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Salva(); });
  voce("ActionCHIUDI", "Chiudi", QKeySequence(Qt::Key_Escape), [this] { reject(); });
  resize(800, 600);
}

QAction* ImportaDXFForm::azione(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

bool ImportaDXFForm::carica() {
  // No DWG reader exists here: the dialog opens empty, as for a drawing the reader refused.
  if (QFileInfo(cFileName).suffix().toUpper() == QLatin1String("DWG")) {
    shared::MessaggioErrore(TestoErroreDWG());
    azione("ActionSALVA")->setEnabled(false);
    return true;
  }
  QString e;
  if (!m_disegno.carica(cFileName, &e)) {
    shared::MessaggioErrore(e);
    return false;
  }
  sgDrawingNavigatorIMG->imposta(&m_disegno);
  return true;
}

void ImportaDXFForm::Salva() {
  if (m_disegno.vuoto()) return;
  *vBMP = sgDrawingNavigatorIMG->cattura(nDimensione);
  lResult = true;
  accept();
}

bool EseguiImportaDXF(const QString& cFileName, QImage* vBMP, int nDimensione) {
  ImportaDXFForm f(cFileName, vBMP, nDimensione, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  if (!f.carica()) return false;
  f.exec();
  return f.lResult;
}

}  // namespace printing
