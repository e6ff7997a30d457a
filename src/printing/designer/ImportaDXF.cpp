#include "printing/designer/ImportaDXF.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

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
  auto* strumenti = new QToolBar(this);
  strumenti->setObjectName(QStringLiteral("ToolBarMAIN"));
  colonna->addWidget(strumenti);
  PanelBODY = new QWidget(this);
  PanelBODY->setObjectName(QStringLiteral("PanelBODY"));
  auto* corpo = new QGridLayout(PanelBODY);
  corpo->setContentsMargins(0, 0, 0, 0);
  corpo->setSpacing(0);
  sgDrawingNavigatorIMG = new NavigatoreDXF(PanelBODY);
  corpo->addWidget(sgDrawingNavigatorIMG, 0, 0);
  // Both scroll bars always show; they move the drawing as a pan does.
  for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
    auto* barra = new QScrollBar(o, PanelBODY);
    barra->setObjectName(o == Qt::Horizontal ? QStringLiteral("ScrollBarORIZZONTALE") : QStringLiteral("ScrollBarVERTICALE"));
    corpo->addWidget(barra, o == Qt::Horizontal ? 1 : 0, o == Qt::Horizontal ? 0 : 1);
    connect(sgDrawingNavigatorIMG, &NavigatoreDXF::quadroCambiato, barra, [this, barra, o] {
      const QRectF q = sgDrawingNavigatorIMG->PictureRect();
      const bool oriz = o == Qt::Horizontal;
      const int vista = oriz ? sgDrawingNavigatorIMG->width() : sgDrawingNavigatorIMG->height();
      const double inizio = std::min(0.0, oriz ? q.left() : q.top()), fine = std::max(double(vista), oriz ? q.right() : q.bottom());
      const QSignalBlocker b(barra);
      barra->setRange(0, std::max(0, int(std::lround(fine - inizio)) - vista));
      barra->setPageStep(vista);
      barra->setValue(int(std::lround(-inizio)));
      barra->setProperty("ultimo", barra->value());
    });
    connect(barra, &QScrollBar::valueChanged, this, [this, barra, o](int valore) {
      const int passo = barra->property("ultimo").toInt() - valore;
      barra->setProperty("ultimo", valore);
      sgDrawingNavigatorIMG->MovePictureRect(o == Qt::Horizontal ? QPointF(passo, 0) : QPointF(0, passo));
    });
  }
  colonna->addWidget(PanelBODY, 1);

  auto voce = [&](const char* nome, const char* testo, QKeySequence tasto, auto fn) {
    auto* a = strumenti->addAction(QString::fromUtf8(testo));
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
