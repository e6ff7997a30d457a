/*
 * Builds the widgets that stand for cover rows, leaving most kinds to CreaVistaElemento() and
 * changing what differs on a cover. The parties table is the manual grid kind, drawn here as a
 * captioned panel instead of a grid. That view is marked with the "contenitore" property, which
 * VistaContenitore() reads back.
 */
#include "printing/designer/VisteCopertina.h"

#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/VisteElementi.h"

#include <QFrame>
#include <QPainter>

namespace printing {

namespace {

const char* const kTitoloParti = "Tabella riepilogativa delle parti";

// A panel with its fixed caption; the elements inside are its children.
class VistaParti : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  // The frame is painted first and the caption over it; child views paint after their parent, so
  // they cover the caption where they overlap it.
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::darkGray);
    p.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(kTitoloParti));
  }
};

int intero(const QVariantMap& r, const char* campo) { return Valore(&r, QString::fromLatin1(campo)).toInt(); }

}  // namespace

// An unset property reads as false, so a null pointer and an ordinary panel both give false.
bool VistaContenitore(const QWidget* vista) { return vista && vista->property("contenitore").toBool(); }

QWidget* CreaVistaCopertina(const QVariantMap& r, QWidget* contenitore) {
  const int tipo = intero(r, "TIPO");
  if (tipo == GrigliaDati) return nullptr;
  if (tipo != GrigliaManuale) {
    QWidget* v = CreaVistaElemento(r, contenitore);
    // QLabel derives from QFrame, so the cast succeeds for the label that shows a picture.
    if (auto* f = qobject_cast<QFrame*>(v); f && tipo == Immagine) f->setFrameShape(QFrame::NoFrame);
    return v;
  }
  auto* v = new VistaParti(contenitore);
  v->setFrameShape(QFrame::Box);
  v->setAutoFillBackground(true);
  QPalette p = v->palette();
  const qint64 colore = Valore(&r, QStringLiteral("FONTCOLOR")).toLongLong();
  // A colour of 0, which is also what a value that is not a number converts to, gives a white
  // panel.
  p.setColor(QPalette::Window, colore == 0 ? QColor(Qt::white) : ColoreDaWindows(colore));
  v->setPalette(p);
  v->setBackgroundRole(QPalette::Window);
  v->setGeometry(intero(r, "LEFT"), intero(r, "TOP"), std::max(1, intero(r, "WIDTH")), std::max(1, intero(r, "HEIGHT")));
  v->setProperty("tipoElemento", tipo);
  v->setProperty("contenitore", true);
  v->setProperty("idunico", Valore(&r, QStringLiteral("IDUNICO")).toLongLong());
  // The fee-note hint but for the kind's name.
  v->setToolTip(QString::fromLatin1(kTitoloParti) + SuggerimentoElemento(r).mid(SuggerimentoElemento(r).indexOf(QLatin1Char('\n'))));
  return v;
}

}  // namespace printing
