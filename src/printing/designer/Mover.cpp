#include "printing/designer/Mover.h"

#include "printing/ModelloStampa.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace printing {

namespace {

// The sides a node drags: left, top, right, bottom.
struct Lati {
  bool sinistra, sopra, destra, sotto;
};
constexpr std::array<Lati, 8> kLati{{{true, true, false, false},
                                     {false, true, false, false},
                                     {false, true, true, false},
                                     {false, false, true, false},
                                     {false, false, true, true},
                                     {false, false, false, true},
                                     {true, false, false, true},
                                     {true, false, false, false}}};
constexpr std::array<Qt::CursorShape, 8> kCursori{Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                  Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};

QPoint globale(const QMouseEvent* e) { return e->globalPosition().toPoint(); }

}  // namespace

int TipoVista(const QWidget* vista) { return vista ? vista->property("tipoElemento").toInt() : 0; }

QWidget* TrattoLinea(const QWidget* vista) {
  return vista ? vista->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

Mover::Mover(DesignerDelMover& designer, QObject* parent) : QObject(parent), m_designer(designer) {
  for (int i = 0; i < 8; ++i) {
    auto* n = new QWidget;
    n->setObjectName(QStringLiteral("Node%1").arg(i));
    n->resize(5, 5);
    n->setAutoFillBackground(true);
    QPalette p = n->palette();
    p.setColor(QPalette::Window, Qt::black);
    n->setPalette(p);
    n->setCursor(kCursori[size_t(i)]);
    n->hide();
    n->installEventFilter(this);
    m_nodi[size_t(i)] = n;
  }
}

Mover::~Mover() {
  for (const QPointer<QWidget>& n : m_nodi) delete n.data();
}

void Mover::Add(QWidget* vista) {
  if (vista && !m_viste.contains(vista)) m_viste.append(vista);
}

void Mover::SwitchEnabled(bool acceso) {
  if (acceso == m_abilitato) return;
  m_abilitato = acceso;
  for (const QPointer<QWidget>& v : m_viste) {
    if (!v) continue;  // a view that went left the list by itself
    if (acceso) v->installEventFilter(this);
    else v->removeEventFilter(this);
  }
  m_viste.removeAll(QPointer<QWidget>());
}

void Mover::SetNodesVisible(bool visibili) {
  QWidget* corrente = m_designer.oControlloCorrente;
  std::array<bool, 8> mostra{};
  mostra.fill(visibili);
  if (visibili) {
    const int tipo = TipoVista(corrente);
    bool orizzontale = tipo == Etichetta;
    if (tipo == Linea) {
      const QWidget* tratto = TrattoLinea(corrente);
      orizzontale = !tratto || tratto->height() == 1;
    }
    if (tipo == Etichetta || tipo == Linea) {
      mostra.fill(false);
      if (orizzontale) mostra[3] = mostra[7] = true;
      else mostra[1] = mostra[5] = true;
    }
  }
  for (int i = 0; i < 8; ++i)
    if (m_nodi[size_t(i)]) m_nodi[size_t(i)]->setVisible(mostra[size_t(i)] && m_nodi[size_t(i)]->parentWidget());
}

void Mover::PositionGrabNodes(QWidget* vista) {
  m_vistaNodi = nullptr;
  if (!vista || !vista->parentWidget()) return;
  const QRect g = vista->geometry();
  const int x[3] = {g.x() - 2, g.x() + g.width() / 2 - 2, g.x() + g.width() - 2};
  const int y[3] = {g.y() - 2, g.y() + g.height() / 2 - 2, g.y() + g.height() - 2};
  const std::array<QPoint, 8> posti{QPoint(x[0], y[0]), QPoint(x[1], y[0]), QPoint(x[2], y[0]), QPoint(x[2], y[1]),
                                    QPoint(x[2], y[2]), QPoint(x[1], y[2]), QPoint(x[0], y[2]), QPoint(x[0], y[1])};
  for (int i = 0; i < 8; ++i) {
    QWidget* n = m_nodi[size_t(i)];
    if (!n) continue;
    if (n->parentWidget() != vista->parentWidget()) n->setParent(vista->parentWidget());
    n->move(posti[size_t(i)]);
    n->raise();
  }
  m_vistaNodi = vista;
  SetNodesVisible(true);
}

bool Mover::eventFilter(QObject* oggetto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
    return QObject::eventFilter(oggetto, evento);
  for (int i = 0; i < 8; ++i)
    if (oggetto == m_nodi[size_t(i)]) return mouseNodo(i, evento);
  if (auto* w = qobject_cast<QWidget*>(oggetto); w && m_viste.contains(w)) return mouseVista(w, evento);
  return QObject::eventFilter(oggetto, evento);
}

bool Mover::mouseVista(QWidget* vista, QEvent* evento) {
  auto* e = static_cast<QMouseEvent*>(evento);
  switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      m_designer.ScrollBoxMAINSetFocus();
      m_designer.oControlloCorrente = vista;
      // Only the left button drags: a right press opens the pop-up, which takes the
      // release, and a grab held past it would keep every later click.
      if (m_abilitato && e->button() == Qt::LeftButton) {
        m_spostamento = true;
        vista->grabMouse();
        m_vecchiaPosizione = globale(e);
        PositionGrabNodes(vista);
      }
      m_designer.PanelClick(vista, e->position().toPoint());
      return true;
    case QEvent::MouseMove: {
      if (!m_spostamento || !(e->modifiers() & Qt::ControlModifier)) return true;
      const QPoint ora = globale(e);
      if (!(e->modifiers() & Qt::ShiftModifier)) {
        const QWidget* padre = vista->parentWidget();
        const int x = vista->x() + ora.x() - m_vecchiaPosizione.x();
        const int y = vista->y() + ora.y() - m_vecchiaPosizione.y();
        // A view stopped at a bound does not catch up with the cursor afterwards.
        if (padre && x >= -1 && x < padre->width() - 10) vista->move(x, vista->y());
        if (padre && y >= -1 && y < padre->height() - 10) vista->move(vista->x(), y);
      }
      m_vecchiaPosizione = ora;
      PositionGrabNodes(vista);
      vista->update();
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!m_spostamento) return true;
      vista->releaseMouse();
      m_spostamento = false;
      m_designer.WritePosFocusedControl();
      vista->update();
      return true;
    default:
      return false;
  }
}

bool Mover::mouseNodo(int nodo, QEvent* evento) {
  auto* e = static_cast<QMouseEvent*>(evento);
  QWidget* n = m_nodi[size_t(nodo)];
  QWidget* vista = m_vistaNodi;
  switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (m_abilitato && vista && e->button() == Qt::LeftButton) {
        m_ridimensionamento = true;
        m_nodoTrascinato = nodo;
        n->grabMouse();
        m_vecchiaPosizione = globale(e);
      }
      return true;
    case QEvent::MouseMove: {
      if (!m_ridimensionamento || !vista || !vista->parentWidget()) return true;
      const QPoint p = vista->parentWidget()->mapFromGlobal(globale(e));
      const Lati& lati = kLati[size_t(m_nodoTrascinato)];
      QRect g = vista->geometry();
      int l = g.x(), t = g.y(), r = g.x() + g.width(), b = g.y() + g.height();
      // Past the opposite side a view keeps one unit of width and height.
      if (lati.sinistra) l = std::min(p.x(), r - 1);
      if (lati.destra) r = std::max(p.x(), l + 1);
      if (lati.sopra) t = std::min(p.y(), b - 1);
      if (lati.sotto) b = std::max(p.y(), t + 1);
      vista->setGeometry(l, t, r - l, b - t);
      m_vecchiaPosizione = globale(e);
      PositionGrabNodes(vista);
      vista->update();
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!m_ridimensionamento) return true;
      n->releaseMouse();
      m_ridimensionamento = false;
      m_nodoTrascinato = -1;
      m_designer.WriteDimFocusedControl();
      if (vista && TipoVista(vista) == Linea) allungaTratto(vista);
      if (vista) vista->update();
      return true;
    default:
      return false;
  }
}

void Mover::allungaTratto(QWidget* vista) {
  QWidget* tratto = TrattoLinea(vista);
  if (!tratto) return;
  // The stroke's direction is the row's: ORIENTAMENTO, mirrored on the view.
  if (vista->property("orientamento").toString() != QLatin1String("Verticale"))
    tratto->resize(std::max(1, vista->width() - 1), tratto->height());
  else
    tratto->resize(tratto->width(), std::max(1, vista->height() - 1));
}

}  // namespace printing
