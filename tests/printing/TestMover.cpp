// The designers' mover driven by mouse events on plain views of a page: selection,
// Ctrl-drags within the parent's bounds, node resizes, the nodes shown by kind, and
// the designer told once a move or a resize ends.
#include "printing/ModelloStampa.h"
#include "printing/designer/Mover.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace printing;

namespace {

// The designer's half: a row per view, written only when the geometry changed.
struct DesignerProva : DesignerDelMover {
  void ScrollBoxMAINSetFocus() override { ++fuochi; }
  void PanelClick(QWidget*, const QPoint& p) override { clic << p; }
  void WritePosFocusedControl() override { scrivi(); }
  void WriteDimFocusedControl() override { scrivi(); }
  void scrivi() {
    QRect& riga = righe[oControlloCorrente];
    if (riga == oControlloCorrente->geometry()) return;
    riga = oControlloCorrente->geometry();
    ++scritture;
  }
  QHash<QWidget*, QRect> righe;
  QList<QPoint> clic;
  int fuochi = 0, scritture = 0;
};

class MoverProva : public ::testing::Test {
 protected:
  void SetUp() override {
    pagina = std::make_unique<QWidget>();
    pagina->resize(641, 907);
    pagina->show();
    mover = std::make_unique<Mover>(designer);
  }
  void TearDown() override {
    mover.reset();
    pagina.reset();
  }
  QWidget* vista(int tipo, const QRect& g, QWidget* padre = nullptr) {
    auto* v = new QWidget(padre ? padre : pagina.get());
    v->setProperty("tipoElemento", tipo);
    v->setGeometry(g);
    designer.righe[v] = g;
    mover->Add(v);
    return v;
  }
  QWidget* linea(const QRect& g, bool verticale) {
    QWidget* v = vista(Linea, g);
    v->setProperty("orientamento", verticale ? QStringLiteral("Verticale") : QStringLiteral("Orizzontale"));
    auto* tratto = new QWidget(v);
    tratto->setGeometry(0, 0, verticale ? 1 : g.width() - 1, verticale ? g.height() - 1 : 1);
    return v;
  }
  // Mouse events at points of the page, delivered to the widget that has the mouse.
  void evento(QWidget* w, QEvent::Type tipo, const QPoint& puntoPagina, Qt::KeyboardModifiers tasti) {
    const QPoint g = pagina->mapToGlobal(puntoPagina);
    QMouseEvent e(tipo, w->mapFromGlobal(g), g, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, tasti);
    QApplication::sendEvent(w, &e);
  }
  // Press at `da`, move in unit steps along the way to `a`, release there.
  void trascina(QWidget* w, QPoint da, QPoint a, Qt::KeyboardModifiers tasti) {
    evento(w, QEvent::MouseButtonPress, da, tasti);
    const int passi = std::max(std::abs(a.x() - da.x()), std::abs(a.y() - da.y()));
    for (int i = 1; i <= passi; ++i) evento(w, QEvent::MouseMove, da + (a - da) * i / passi, tasti);
    evento(w, QEvent::MouseButtonRelease, a, tasti);
  }
  QPoint centroNodo(int i) const { return mover->nodo(i)->geometry().center(); }
  std::vector<int> nodiVisibili() const {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i)
      if (mover->nodo(i)->isVisibleTo(pagina.get())) v.push_back(i);
    return v;
  }

  DesignerProva designer;
  std::unique_ptr<QWidget> pagina;
  std::unique_ptr<Mover> mover;
};

TEST_F(MoverProva, TrascinamentiConCtrlEntroIlContenitore) {
  struct Caso {
    const char* nome;
    QRect inizio;
    QPoint di;  // how far the cursor goes
    Qt::KeyboardModifiers tasti;
    QPoint atteso;
  };
  const Caso casi[] = {
      {"con Ctrl segue il cursore", {100, 100, 80, 40}, {35, -20}, Qt::ControlModifier, {135, 80}},
      {"a destra si ferma prima di larghezza - 10", {500, 10, 100, 50}, {200, 0}, Qt::ControlModifier, {630, 10}},
      {"a sinistra si ferma a -1", {20, 10, 100, 50}, {-60, 0}, Qt::ControlModifier, {-1, 10}},
      {"in basso si ferma prima di altezza - 10", {20, 850, 100, 50}, {0, 100}, Qt::ControlModifier, {20, 896}},
      {"senza Ctrl seleziona soltanto", {100, 100, 80, 40}, {35, 20}, Qt::NoModifier, {100, 100}},
      {"con Ctrl e Maiusc non muove", {100, 100, 80, 40}, {35, 20}, Qt::ControlModifier | Qt::ShiftModifier, {100, 100}},
  };
  mover->SwitchEnabled(true);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QWidget* v = vista(Pannello, c.inizio);
    mover->SwitchEnabled(false);
    mover->SwitchEnabled(true);
    const int scritture = designer.scritture;
    const QPoint da = c.inizio.topLeft() + QPoint(5, 5);
    trascina(v, da, da + c.di, c.tasti);
    EXPECT_EQ(v->pos(), c.atteso);
    EXPECT_EQ(v->size(), c.inizio.size());
    EXPECT_EQ(designer.oControlloCorrente, v);
    EXPECT_EQ(nodiVisibili().size(), 8u);
    EXPECT_EQ(mover->nodo(0)->pos(), c.atteso - QPoint(2, 2));
    EXPECT_EQ(designer.scritture - scritture, c.atteso == c.inizio.topLeft() ? 0 : 1);
    EXPECT_FALSE(mover->inMovimento());
    delete v;
  }
  // A view stopped at a bound does not catch up: back by 5 from where the cursor went, it is 5 from the bound.
  QWidget* v = vista(Pannello, {600, 10, 30, 30});
  mover->SwitchEnabled(false);
  mover->SwitchEnabled(true);
  evento(v, QEvent::MouseButtonPress, {605, 15}, Qt::ControlModifier);
  for (int x = 606; x <= 700; ++x) evento(v, QEvent::MouseMove, {x, 15}, Qt::ControlModifier);
  EXPECT_EQ(v->x(), 630);
  for (int x = 699; x >= 695; --x) evento(v, QEvent::MouseMove, {x, 15}, Qt::ControlModifier);
  evento(v, QEvent::MouseButtonRelease, {695, 15}, Qt::ControlModifier);
  EXPECT_EQ(v->x(), 625);
}

TEST_F(MoverProva, NodiPerTipoERidimensionamento) {
  QWidget* pannello = vista(Pannello, {10, 10, 100, 50});
  QWidget* etichetta = vista(Etichetta, {200, 10, 120, 16});
  QWidget* verticale = linea({400, 10, 11, 100}, true);
  QWidget* orizzontale = linea({10, 300, 150, 11}, false);
  mover->SwitchEnabled(true);
  // A click selects, places the nodes and writes nothing.
  trascina(etichetta, {210, 15}, {210, 15}, Qt::NoModifier);
  EXPECT_EQ(nodiVisibili(), (std::vector<int>{3, 7}));
  EXPECT_EQ(designer.clic.last(), QPoint(10, 5));
  trascina(verticale, {405, 50}, {405, 50}, Qt::NoModifier);
  EXPECT_EQ(nodiVisibili(), (std::vector<int>{1, 5}));
  trascina(orizzontale, {20, 305}, {20, 305}, Qt::NoModifier);
  EXPECT_EQ(nodiVisibili(), (std::vector<int>{3, 7}));
  trascina(pannello, {50, 30}, {50, 30}, Qt::NoModifier);
  EXPECT_EQ(nodiVisibili().size(), 8u);
  EXPECT_EQ(designer.scritture, 0);
  EXPECT_EQ(designer.fuochi, 4);

  // Node 0 of the 100 × 50 panel at (10, 10) dragged to (20, 15).
  trascina(mover->nodo(0), centroNodo(0), {20, 15}, Qt::NoModifier);
  EXPECT_EQ(pannello->geometry(), QRect(20, 15, 90, 45));
  EXPECT_EQ(designer.scritture, 1);
  EXPECT_EQ(mover->nodo(4)->geometry().center(), QPoint(110, 60));
  // Past the opposite side the view keeps one unit.
  trascina(mover->nodo(3), centroNodo(3), {0, 30}, Qt::NoModifier);
  EXPECT_EQ(pannello->geometry(), QRect(20, 15, 1, 45));
  // A horizontal line resized to 200 has a 199 stroke.
  trascina(orizzontale, {20, 305}, {20, 305}, Qt::NoModifier);
  trascina(mover->nodo(3), centroNodo(3), {210, 305}, Qt::NoModifier);
  EXPECT_EQ(orizzontale->width(), 200);
  EXPECT_EQ(TrattoLinea(orizzontale)->width(), 199);
  EXPECT_EQ(TrattoLinea(orizzontale)->height(), 1);
  trascina(verticale, {405, 50}, {405, 50}, Qt::NoModifier);
  trascina(mover->nodo(5), centroNodo(5), {405, 160}, Qt::NoModifier);
  EXPECT_EQ(TrattoLinea(verticale)->height(), 149);
}

TEST_F(MoverProva, SpentoSelezionaSenzaMuovere) {
  QWidget* v = vista(Pannello, {100, 100, 80, 40});
  auto* figlio = vista(Etichetta, {10, 10, 50, 16}, v);
  mover->SwitchEnabled(true);
  // A child moves with its container: only the container's row is written.
  trascina(v, {105, 105}, {125, 135}, Qt::ControlModifier);
  EXPECT_EQ(v->pos(), QPoint(120, 130));
  EXPECT_EQ(figlio->mapTo(pagina.get(), QPoint()), QPoint(130, 140));
  EXPECT_EQ(designer.scritture, 1);
  // Disabled, the views keep their own (here empty) mouse handling: nothing moves, no node shows.
  mover->SwitchEnabled(false);
  mover->SetNodesVisible(false);
  designer.oControlloCorrente = nullptr;
  trascina(v, {125, 135}, {160, 160}, Qt::ControlModifier);
  EXPECT_EQ(v->pos(), QPoint(120, 130));
  EXPECT_TRUE(nodiVisibili().empty());
  EXPECT_EQ(designer.scritture, 1);
}

}  // namespace
