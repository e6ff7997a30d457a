#include "shared/moduli/Finestre.h"

#include "shared/griglie/Griglie.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QWizard>

#include <algorithm>
#include <optional>

namespace shared {

namespace {

constexpr const char* kInScorrimento = "quorlenInScorrimento";  // the content is in a scroll area already
constexpr const char* kDaRivedere = "quorlenDaRivedere";        // a check after a resize is queued
constexpr const char* kTitoliSeguiti = "quorlenTitoliSeguiti";  // a header whose changes re-apply the rule

// The windows that take part: ordinary windows and dialogs, not pop-ups, tips or
// splash screens, nor windows painted off screen.
bool adattabile(const QWidget* w) {
  if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

bool eInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A row of buttons: buttons, a button box, captions and spacers, no input.
bool soloPulsanti(QLayoutItem* i) {
  if (QWidget* w = i->widget()) {
    if (qobject_cast<QDialogButtonBox*>(w) || qobject_cast<QAbstractButton*>(w)) return true;
    if (eInput(w)) return false;
    bool pulsante = false;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
      if (eInput(c)) return false;
      pulsante = pulsante || qobject_cast<const QAbstractButton*>(c);
    }
    return pulsante;
  }
  QLayout* l = i->layout();
  if (!l) return false;
  bool pulsante = false;
  for (int k = 0; k < l->count(); ++k) {
    QLayoutItem* f = l->itemAt(k);
    if (f->spacerItem() || qobject_cast<QLabel*>(f->widget())) continue;
    if (!soloPulsanti(f)) return false;
    pulsante = true;
  }
  return pulsante;
}

// A scroll area that asks for the room its content wants (a plain one asks for a
// few lines only), so the window around it opens as large as the screen allows.
class AreaScorrevole : public QScrollArea {
 public:
  explicit AreaScorrevole(QWidget* parent) : QScrollArea(parent) {}
  QSize voluta;
  QSize sizeHint() const override { return voluta.isValid() ? voluta : QScrollArea::sizeHint(); }
};

// A combo box asks for at most a quarter of the screen's width, however long its
// entries (a list of pension funds or activity codes would widen the window past
// the screen); its list still opens as wide as the entries need, within the screen.
bool combosContenute(QWidget* finestra, const QRect& area) {
  const int massima = area.width() / 4;
  bool cambiate = false;
  for (QComboBox* c : finestra->findChildren<QComboBox*>()) {
    const QComboBox::SizeAdjustPolicy p = c->sizeAdjustPolicy();
    if (p != QComboBox::AdjustToContents && p != QComboBox::AdjustToContentsOnFirstShow) continue;
    if (c->sizeHint().width() <= massima) continue;
    int voce = 0;
    for (int i = 0; i < c->count(); ++i) voce = std::max(voce, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    // The entry, its margins and the list's scroll bar.
    const int elenco = std::min(voce + 24 + c->style()->pixelMetric(QStyle::PM_ScrollBarExtent), area.width() - 40);
    // The combo reckons its length in capital Xs.
    const int carattere = std::max(1, c->fontMetrics().horizontalAdvance(QLatin1Char('X')));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The arrow, the frame and an icon take about 80 px.
    c->setMinimumContentsLength(std::max(10, (massima - 80) / carattere));
    // The combo keeps its minimum (its longest entry) until its style changes.
    QEvent stile(QEvent::StyleChange);
    QCoreApplication::sendEvent(c, &stile);
    c->view()->setMinimumWidth(elenco);
    for (QWidget* w = c; w && w != finestra; w = w->parentWidget()) w->updateGeometry();
    cambiate = true;
  }
  return cambiate;
}

// The window's layouts measure again at once (they would on the next turn of the
// loop) after `cambiato` changed its size hints.
void rimisura(QWidget* finestra, QWidget* cambiato) {
  for (QWidget* w = cambiato; w && w != finestra; w = w->parentWidget()) w->updateGeometry();
  for (QLayout* l : finestra->findChildren<QLayout*>()) l->invalidate();
  if (QLayout* l = finestra->layout()) l->activate();
}

// The size the window's client area may take on its screen.
QSize massimaPer(const QWidget* w) {
  const QRect area = AreaDisponibile(w);
  const QMargins m = CorniceFinestra(w);
  return QSize(std::max(1, area.width() - m.left() - m.right()), std::max(1, area.height() - m.top() - m.bottom()));
}

// The window's frame, with its title bar reckoned, centred on `centro` when given,
// then moved inside the available area (its top left corner first when larger).
void portaDentro(QWidget* w, std::optional<QPoint> centro = std::nullopt) {
  const QRect area = AreaDisponibile(w);
  const QMargins m = CorniceFinestra(w);
  QRect cornice = w->geometry().marginsAdded(m);
  if (centro) cornice.moveCenter(*centro);
  cornice.moveLeft(std::clamp(cornice.left(), area.left(), std::max(area.left(), area.right() - cornice.width() + 1)));
  cornice.moveTop(std::clamp(cornice.top(), area.top(), std::max(area.top(), area.bottom() - cornice.height() + 1)));
  const QPoint cliente = cornice.topLeft() + QPoint(m.left(), m.top());
  if (cliente == w->geometry().topLeft()) return;
  // move() places the frame the platform reports (none before the first showing).
  w->move(cliente - (w->geometry().topLeft() - w->frameGeometry().topLeft()));
}

// The frame's rectangle as CorniceFinestra reckons it.
QRect corniceDi(const QWidget* w) { return w->geometry().marginsAdded(CorniceFinestra(w)); }

}  // namespace

QRect AreaDisponibile(const QWidget* finestra) {
  const QScreen* s = finestra && finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

QMargins CorniceFinestra(const QWidget* finestra) {
  const QRect f = finestra->frameGeometry();
  const QRect g = finestra->geometry();
  QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (!(finestra->windowFlags() & Qt::FramelessWindowHint)) {
    // A title bar on the common desktops is about 24 px tall.
    const int barra = std::max(24, finestra->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, finestra));
    m.setTop(std::max(m.top(), barra));
  }
  return m;
}

QString TitoloMostrato(const QWidget* finestra) {
  QString t = finestra->windowTitle();
  t.remove(QStringLiteral("[*]"));
  // As the desktop's title reads: the program's name after the window's own.
  const QString programma = QGuiApplication::applicationDisplayName();
  if (!programma.isEmpty() && !t.endsWith(programma)) {
    if (!t.isEmpty()) t += QStringLiteral(" \u2014 ");
    t += programma;
  }
  return t;
}

int LarghezzaTitolo(const QWidget* finestra) {
  QFont f = QApplication::font();
  f.setBold(true);
  const int barra = std::max(24, finestra->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, finestra));
  // The icon and the three buttons, each about a bar's height wide, and the paddings.
  return QFontMetrics(f).horizontalAdvance(TitoloMostrato(finestra)) + 4 * barra + 24;
}

QScrollArea* MettiInScorrimento(QWidget* contenitore) {
  QLayout* l = contenitore ? contenitore->layout() : nullptr;
  if (!l || contenitore->property(kInScorrimento).toBool()) return nullptr;
  contenitore->setProperty(kInScorrimento, true);
  // A main window keeps its menus, bars and status line: its central part scrolls.
  if (auto* principale = qobject_cast<QMainWindow*>(contenitore)) {
    QWidget* centro = principale->takeCentralWidget();
    if (!centro) return nullptr;
    auto* area = new AreaScorrevole(principale);
    area->setObjectName(QStringLiteral("AreaScorrevole"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->voluta = centro->sizeHint();
    area->setWidget(centro);
    principale->setCentralWidget(area);
    return area;
  }
  const QMargins margini = l->contentsMargins();
  const int spaziatura = std::max(0, l->spacing());
  // The row of buttons at the bottom stays outside, always on screen.
  QLayoutItem* pulsanti = nullptr;
  if (auto* b = qobject_cast<QBoxLayout*>(l);
      b && b->direction() == QBoxLayout::TopToBottom && b->count() > 1 && soloPulsanti(b->itemAt(b->count() - 1)))
    pulsanti = b->takeAt(b->count() - 1);
  auto* contenuto = new QWidget;
  contenuto->setObjectName(QStringLiteral("ContenutoScorrevole"));
  contenuto->setLayout(l);  // takes the layout off the window, with the widgets it holds
  auto* area = new AreaScorrevole(contenitore);
  area->setObjectName(QStringLiteral("AreaScorrevole"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(contenuto);
  const int barra = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  area->voluta = contenuto->sizeHint() + QSize(barra, 0);
  auto* nuovo = new QVBoxLayout(contenitore);
  nuovo->setContentsMargins(0, 0, 0, 0);
  nuovo->setSpacing(0);
  nuovo->addWidget(area, 1);
  if (pulsanti) {
    auto* riga = new QVBoxLayout;
    riga->setContentsMargins(margini.left(), spaziatura, margini.right(), margini.bottom());
    if (QLayout* sotto = pulsanti->layout()) {
      riga->addLayout(sotto);
    } else {
      riga->addWidget(pulsanti->widget());
      delete pulsanti;
    }
    nuovo->addLayout(riga);
  }
  return area;
}

namespace {

// The wizard sized for its largest page, once its first page is laid out: the
// wizard's own parts around the page (header, buttons) as they are now, the page's
// room from its scroll area, and a header wide enough for every page's title and
// subtitle (the wizard would widen for them page by page).
void dimensiona(QWizard* procedura, QSize pagina, QPoint centro) {
  QWizardPage* corrente = procedura->currentPage();
  if (!corrente) return;
  const QSize attorno = procedura->size() - corrente->size();
  int testata = 0;
  for (QWidget* h : procedura->findChildren<QWidget*>()) {
    if (!h->inherits("QWizardHeader") || !h->isVisible()) continue;
    int testi = 0, etichette = 0;
    for (const QLabel* l : h->findChildren<QLabel*>()) {
      const QFontMetrics fm(l->font());
      etichette = std::max(etichette, l->minimumSizeHint().width());
      for (int id : procedura->pageIds())
        if (const QWizardPage* p = procedura->page(id))
          testi = std::max({testi, fm.horizontalAdvance(p->title()), fm.horizontalAdvance(p->subTitle())});
    }
    testata = testi + std::max(0, h->minimumSizeHint().width() - etichette) + (procedura->width() - h->width());
  }
  const QSize massima = massimaPer(procedura);
  QSize voluta = (pagina + attorno).expandedTo(QSize(std::max(testata, LarghezzaTitolo(procedura)), 0));
  voluta = voluta.expandedTo(procedura->size()).boundedTo(massima);
  if (procedura->minimumWidth() > voluta.width() || procedura->minimumHeight() > voluta.height())
    procedura->setMinimumSize(procedura->minimumSize().boundedTo(voluta));
  procedura->resize(voluta);
  portaDentro(procedura, centro);
}

}  // namespace

void AdattaProceduraGuidata(QWizard* procedura) {
  if (!procedura || procedura->property(kInScorrimento).toBool()) return;
  procedura->setProperty(kInScorrimento, true);
  combosContenute(procedura, AreaDisponibile(procedura));
  // Every page scrolls its own content; each asks for the room of the largest.
  QList<AreaScorrevole*> aree;
  QSize pagina(0, 0);
  for (int id : procedura->pageIds())
    if (QWizardPage* p = procedura->page(id))
      if (auto* a = static_cast<AreaScorrevole*>(MettiInScorrimento(p))) {
        aree << a;
        pagina = pagina.expandedTo(a->voluta);
      }
  for (AreaScorrevole* a : aree) {
    a->voluta = pagina;
    rimisura(procedura, a);
  }
  // Centred where it opens: over its parent, or on the screen.
  const QWidget* sopra = procedura->parentWidget() ? procedura->parentWidget()->window() : nullptr;
  const QPoint centro = sopra && sopra->isVisible() ? sopra->geometry().center()
                        : procedura->testAttribute(Qt::WA_Moved) ? procedura->geometry().center()
                                                                 : AreaDisponibile(procedura).center();
  procedura->setAttribute(Qt::WA_Moved);  // placed here, not by the dialog's own showing
  QPointer<QWizard> guardia(procedura);
  QTimer::singleShot(0, procedura, [guardia, pagina, centro] {
    if (guardia) dimensiona(guardia, pagina, centro);
  });
}

namespace {

// `apertura`: the window is showing now, its own showing not run yet.
void adatta(QWidget* finestra, bool apertura) {
  if (!adattabile(finestra)) return;
  // A wizard is sized once; when it grows later it is bounded as any window.
  if (auto* w = qobject_cast<QWizard*>(finestra); w && !w->property(kInScorrimento).toBool()) {
    AdattaProceduraGuidata(w);
    return;
  }
  const QPoint centro = finestra->geometry().center();
  const QSize massima = massimaPer(finestra);
  if (combosContenute(finestra, AreaDisponibile(finestra))) {
    rimisura(finestra, nullptr);
    // A window sized by its content takes the size the content now asks for.
    if (apertura && !finestra->testAttribute(Qt::WA_Resized)) {
      finestra->adjustSize();
      finestra->setAttribute(Qt::WA_Resized, false);
    }
  }
  QSize voluta = finestra->size();
  // Wide enough for its title.
  const int titolo = std::min(LarghezzaTitolo(finestra), massima.width());
  if (voluta.width() < titolo) {
    if (finestra->minimumWidth() == finestra->maximumWidth()) finestra->setFixedWidth(titolo);
    if (finestra->maximumWidth() >= titolo) voluta.setWidth(titolo);
  }
  // Content that needs more than the screen scrolls inside the window.
  const QSize minima = finestra->minimumSize().expandedTo(finestra->minimumSizeHint());
  if (minima.width() > massima.width() || minima.height() > massima.height()) {
    const QSize desiderata = voluta.expandedTo(finestra->sizeHint());
    if (MettiInScorrimento(finestra)) {
      // A minimum the code set gives way too (a zero minimum is no longer explicit:
      // the new layout sets its own).
      if (finestra->minimumWidth() > massima.width() || finestra->minimumHeight() > massima.height())
        finestra->setMinimumSize(0, 0);
      finestra->layout()->activate();
      voluta = desiderata;
    }
  }
  voluta = voluta.boundedTo(massima).boundedTo(finestra->maximumSize()).expandedTo(finestra->minimumSize());
  const bool ridimensionata = voluta != finestra->size();
  if (ridimensionata) finestra->resize(voluta);
  // A dialog opening where nobody placed it is centred over its parent by its own
  // showing, after this (and checked again once shown).
  if (apertura && qobject_cast<QDialog*>(finestra) && !finestra->testAttribute(Qt::WA_Moved)) return;
  if (ridimensionata) portaDentro(finestra, centro);
  else if (!AreaDisponibile(finestra).contains(corniceDi(finestra))) portaDentro(finestra);
}

}  // namespace

void AdattaAlloSchermo(QWidget* finestra) { adatta(finestra, !finestra || !finestra->isVisible()); }

namespace {

// The rule that columns are as wide as their titles, run when a header shows and
// again when its columns change, once the code that sized them has finished.
void seguiTitoli(QHeaderView* h) {
  if (h->orientation() != Qt::Horizontal) return;
  QPointer<QHeaderView> guardia(h);
  QTimer::singleShot(0, h, [guardia] {
    if (guardia && guardia->isVisible()) ColonneLargheComeTitoli(guardia);
  });
  if (h->property(kTitoliSeguiti).toBool()) return;
  h->setProperty(kTitoliSeguiti, true);
  QObject::connect(h, &QHeaderView::sectionCountChanged, h, [h] {
    QTimer::singleShot(0, h, [g = QPointer<QHeaderView>(h)] {
      if (g && g->isVisible()) ColonneLargheComeTitoli(g);
    });
  });
}

// Whether `o` is a widget, asked of its meta-object through calls that take no C++
// type check. The filter sees every object of the application, and the embedded
// browser's library builds some of its own (the page's Qt Quick items) without C++
// type information: the sanitizers' check of any typed use of them, even QObject's
// own isWidgetType(), cannot read their type and fails. None of them is a widget,
// so they are left here; a widget's every later use is checked as usual.
[[gnu::no_sanitize("vptr")]] bool eWidget(const QObject* o) { return o->metaObject()->inherits(&QWidget::staticMetaObject); }

class Adattamento : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!eWidget(o)) return false;
    auto* w = static_cast<QWidget*>(o);
    if (e->type() == QEvent::Show) {
      if (auto* h = qobject_cast<QHeaderView*>(w)) {
        seguiTitoli(h);
      } else if (adattabile(w)) {
        adatta(w, true);
        rivedi(w);
      }
    } else if (e->type() == QEvent::Resize && w->isWindow() && w->isVisible() && adattabile(w)) {
      rivedi(w);
    }
    return false;
  }

 private:
  // A shown window that grew is brought back inside the screen once the resize is over.
  static void rivedi(QWidget* w) {
    if (w->property(kDaRivedere).toBool()) return;
    w->setProperty(kDaRivedere, true);
    QTimer::singleShot(0, w, [w] {
      w->setProperty(kDaRivedere, false);
      if (!w->isVisible()) return;
      const QSize massima = massimaPer(w);
      if (w->width() > massima.width() || w->height() > massima.height() ||
          !AreaDisponibile(w).contains(corniceDi(w)))
        adatta(w, false);
    });
  }
};

}  // namespace

void InstallaAdattamentoFinestre(QApplication& app) {
  if (app.property("quorlenAdattamentoFinestre").toBool()) return;
  app.setProperty("quorlenAdattamentoFinestre", true);
  app.installEventFilter(new Adattamento(&app));
}

}  // namespace shared
