#pragma once
// The mover of the layout designers: while enabled it takes over the mouse of the
// element views it was given, surrounds the selected view with eight 5 × 5 grab
// nodes, moves the view when it is dragged with Ctrl held and resizes it when a
// node is dragged, and tells its designer when a move or a resize ended. Views are
// plain widgets whose geometry is in design units of their parent (the page or a
// container element); an event filter stands in for the handlers the views had.
// The view's kind is read from its "tipoElemento" property (printing::TipoElemento).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <array>

class QWidget;

namespace printing {

// What the mover asks of the designer it serves.
class DesignerDelMover {
 public:
  virtual ~DesignerDelMover() = default;
  virtual void ScrollBoxMAINSetFocus() = 0;
  // A mouse-down on a view, at a point of the view's client area.
  virtual void PanelClick(QWidget* vista, const QPoint& punto) = 0;
  // A move, or a resize, of the selected view ended: the row follows when it changed.
  virtual void WritePosFocusedControl() = 0;
  virtual void WriteDimFocusedControl() = 0;
  // The selected view (the page when no element is selected).
  QWidget* oControlloCorrente = nullptr;
};

class Mover : public QObject {
  Q_OBJECT
 public:
  explicit Mover(DesignerDelMover& designer, QObject* parent = nullptr);
  ~Mover() override;

  // Registers a view; the designer does it for every view it builds, while disabled.
  void Add(QWidget* vista);
  void SwitchEnabled(bool acceso);
  bool abilitato() const { return m_abilitato; }
  void SetNodesVisible(bool visibili);
  void PositionGrabNodes(QWidget* vista);
  QWidget* nodo(int indice) const { return m_nodi[size_t(indice)]; }
  QWidget* vistaCorrente() const { return m_vistaNodi; }
  bool inMovimento() const { return m_spostamento; }
  bool inRidimensionamento() const { return m_ridimensionamento; }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool mouseVista(QWidget* vista, QEvent* evento);
  bool mouseNodo(int nodo, QEvent* evento);
  void allungaTratto(QWidget* vista);

  DesignerDelMover& m_designer;
  QVector<QPointer<QWidget>> m_viste;
  std::array<QPointer<QWidget>, 8> m_nodi{};  // owned; a page that goes takes them along
  QPointer<QWidget> m_vistaNodi;  // oFCurrentNodeControl
  bool m_abilitato = false;
  bool m_spostamento = false;       // lFInReposition
  bool m_ridimensionamento = false;  // lFNodePositioning
  int m_nodoTrascinato = -1;
  QPoint m_vecchiaPosizione;  // pOldPos, on the screen
};

// The kind of an element view, 0 for the page.
int TipoVista(const QWidget* vista);
// A line view's stroke (its only child widget), null when it has none.
QWidget* TrattoLinea(const QWidget* vista);

}  // namespace printing
