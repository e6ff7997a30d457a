#include "support/Utente.h"

#include "support/Attesa.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace testsupport {

// Before the application exists: the offscreen platform gets one 1280x800 screen.
// Made on first use, so that another file's static that asks for it (before this
// file's statics are made) finds it done.
bool SchermoDiProva() {
  static const bool fatto = [] {
    const char* piattaforma = std::getenv("QT_QPA_PLATFORM");
    if (piattaforma && std::string(piattaforma) != "offscreen") return false;
    const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/quorlen-schermo-" +
                             std::to_string(QCoreApplication::applicationPid()) + ".json";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
      std::fputs("{\"screens\":[{\"name\":\"Schermo\",\"x\":0,\"y\":0,\"width\":1280,\"height\":800,"
                 "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}",
                 f);
      std::fclose(f);
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.c_str());
    }
    return true;
  }();
  return fatto;
}

namespace {
// The screen is laid out before main even in a program that never asks.
[[maybe_unused]] const bool schermoDiProva = SchermoDiProva();

constexpr int kAttesaModaleMs = 4000;  // a modal window nobody answers, while an action waits on it
constexpr int kAttesaFermaMs = 20000;  // the same while no action runs (the test's own wait under it)

QRect areaSchermo() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

QString descrivi(const QWidget* w) {
  if (!w) return QStringLiteral("(nessuno)");
  QString testo;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w)) testo = l->text();
  else if (w->isWindow()) testo = w->windowTitle();
  QString d = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) d += QLatin1Char(' ') + w->objectName();
  if (!testo.isEmpty()) d += QStringLiteral(" «") + Utente::pulito(testo) + QStringLiteral("»");
  return d;
}

bool discende(const QWidget* figlio, const QWidget* padre) {
  for (const QWidget* w = figlio; w; w = w->parentWidget())
    if (w == padre) return true;
  return false;
}

// The visible top-level windows from the topmost down, as the windowing system stacks
// them: pop-ups, the modal dialog, windows that stay on top, the active window, the rest.
QList<QWidget*> finestreInOrdine() {
  QList<QWidget*> tutte;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen)) tutte << w;
  QWidget* modale = QApplication::activeModalWidget();
  auto peso = [modale](QWidget* w) {
    if (w == QApplication::activePopupWidget()) return 0;
    if (w->windowType() == Qt::Popup) return 1;
    // A window the modal dialog opened (a scanner's page window) shows above it, and
    // takes the clicks the dialog lets through to its own children.
    if (modale && w != modale && discende(w, modale)) return 2;
    if (w == modale) return 3;
    if (w->isModal()) return 4;
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) return 5;
    if (w == QApplication::activeWindow()) return 6;
    if (w->windowType() == Qt::Tool || w->windowType() == Qt::Dialog) return 7;
    return 8;
  };
  // Among equals the later shown is above.
  std::reverse(tutte.begin(), tutte.end());
  std::stable_sort(tutte.begin(), tutte.end(), [&](QWidget* a, QWidget* b) { return peso(a) < peso(b); });
  return tutte;
}

QWidget* inCimaA(QPoint globale) {
  for (QWidget* f : finestreInOrdine())
    if (f->geometry().contains(globale)) {
      QWidget* w = f->childAt(f->mapFromGlobal(globale));
      return w ? w : f;
    }
  return nullptr;
}

// A check box or radio stretched across its row takes the click only on its box and
// caption: a person aims there, not at the row's middle.
QPoint puntoDi(QWidget* w, QPoint punto) {
  if (punto != QPoint(-1, -1)) return punto;
  const bool casella = qobject_cast<QCheckBox*>(w);
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && (casella || qobject_cast<QRadioButton*>(w))) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect r = b->style()->subElementRect(casella ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &opt, b);
    if (r.isValid() && w->rect().contains(r.center())) return r.center();
  }
  return w->rect().center();
}

// What lies in a scrolled area beyond its edge a person brings into view with the
// wheel, the innermost area first.
void scorriFinoA(QWidget* w, QPoint punto) {
  bool scorso = false;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && discende(w, area->widget())) {
      const QPoint dentro = w->mapTo(area->widget(), punto);
      area->ensureVisible(dentro.x(), dentro.y(), 20, 20);
      scorso = true;
    }
  if (scorso) QApplication::processEvents();
}

bool eInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The widgets a person may act on now: the modal dialog's, else those of every window.
QList<QWidget*> radici() {
  // Under a modal dialog a person reaches the dialog and the windows it opened.
  if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
    QList<QWidget*> r;
    for (QWidget* w : finestreInOrdine())
      if (w == m || discende(w, m)) r << w;
    return r;
  }
  return finestreInOrdine();
}

template <typename T>
QList<T*> visibili(const QWidget* dentro = nullptr) {
  QList<T*> r;
  for (QWidget* radice : radici()) {
    if (auto* w = qobject_cast<T*>(radice); w && (!dentro || discende(w, dentro))) r << w;
    for (T* w : radice->findChildren<T*>())
      if (w->isVisible() && (!dentro || discende(w, dentro))) r << w;
  }
  return r;
}

QString testoPulsante(const QAbstractButton* b) {
  QString t = b->text();
  if (t.isEmpty())
    if (auto* tb = qobject_cast<const QToolButton*>(b); tb && tb->defaultAction()) t = tb->defaultAction()->text();
  return t;
}

// The model row of a visible item view whose first columns read `testo`.
QModelIndex voceVisibile(QAbstractItemView* v, const QString& testo) {
  QAbstractItemModel* m = v->model();
  if (!m) return {};
  std::function<QModelIndex(const QModelIndex&)> cerca = [&](const QModelIndex& padre) -> QModelIndex {
    for (int r = 0; r < m->rowCount(padre) && r < 2000; ++r) {
      const QModelIndex i = m->index(r, 0, padre);
      if (Utente::pulito(i.data().toString()) == testo) return i;
      if (auto* albero = qobject_cast<QTreeView*>(v); albero && albero->isExpanded(i))
        if (QModelIndex f = cerca(i); f.isValid()) return f;
    }
    return {};
  };
  return cerca(v->rootIndex());
}

}  // namespace

Utente::Utente(QString nome) : nome_(std::move(nome)) {
  if (nome_.isEmpty())
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      nome_ = QString::fromStdString(std::string(info->test_suite_name()) + "." + info->name())
                  .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
  sentinella_.setInterval(20);
  QObject::connect(&sentinella_, &QTimer::timeout, [this] { sorveglia(); });
  sentinella_.start();
}

Utente::~Utente() {
  sentinella_.stop();
  for (const Attesa& a : attese_) ADD_FAILURE() << "Finestra attesa e mai apparsa: " << a.descrizione.toStdString();
}

QString Utente::pulito(const QString& testo) {
  QString t = testo.section(QLatin1Char('\t'), 0, 0);
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return t.trimmed();
}

QWidget* Utente::finestra() const {
  if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

QString Utente::titolo() const {
  QWidget* f = finestra();
  if (!f) return {};
  QString t = f->windowTitle();
  t.remove(QStringLiteral("[*]"));
  return t.section(QStringLiteral(" — "), 0, 0).trimmed();
}

bool Utente::rifiuta(const QString& motivo) {
  rifiuto_ = motivo;
  if (!fallisci_) return false;
  const QString foto = fotografa(QStringLiteral("rifiuto"));
  ADD_FAILURE() << "Un utente non potrebbe: " << motivo.toStdString() << "\n  schermo: " << foto.toStdString();
  return false;
}

QString Utente::ostacolo(QWidget* w, QPoint punto) {
  if (!w) return QStringLiteral("nessun elemento");
  if (!w->isVisible()) return descrivi(w) + QStringLiteral(" non è visibile");
  if (!w->isEnabled()) return descrivi(w) + QStringLiteral(" è disabilitato");
  punto = puntoDi(w, punto);
  QWidget* modale = QApplication::activeModalWidget();
  QWidget* popup = QApplication::activePopupWidget();
  if (modale && modale->isVisible() && !discende(w, modale) && !(popup && discende(w, popup)) &&
      w->window()->windowType() != Qt::Popup)
    return descrivi(w) + QStringLiteral(" è dietro la finestra modale «") + modale->windowTitle() + QStringLiteral("»");
  const QPoint globale = w->mapToGlobal(punto);
  const QRect schermo = areaSchermo();
  if (!schermo.contains(globale)) {
    QStringList fuori;
    if (globale.x() > schermo.right()) fuori << QStringLiteral("%1 px oltre il bordo destro").arg(globale.x() - schermo.right());
    if (globale.x() < schermo.left()) fuori << QStringLiteral("%1 px oltre il bordo sinistro").arg(schermo.left() - globale.x());
    if (globale.y() > schermo.bottom()) fuori << QStringLiteral("%1 px sotto il bordo inferiore").arg(globale.y() - schermo.bottom());
    if (globale.y() < schermo.top()) fuori << QStringLiteral("%1 px sopra il bordo superiore").arg(schermo.top() - globale.y());
    return descrivi(w) + QStringLiteral(" è fuori dallo schermo: ") + fuori.join(QStringLiteral(", ")) +
           QStringLiteral(" (finestra «%1» a %2,%3 di %4×%5)")
               .arg(w->window()->windowTitle())
               .arg(w->window()->x())
               .arg(w->window()->y())
               .arg(w->window()->width())
               .arg(w->window()->height());
  }
  // A widget's own region leaves out its opaque children: a text box's page is its
  // viewport, and a click there is on the box.
  QWidget* figlio = w->visibleRegion().contains(punto) ? nullptr : w->childAt(punto);
  if (!w->visibleRegion().contains(punto) && !(figlio && figlio->visibleRegion().contains(figlio->mapFrom(w, punto))))
    return descrivi(w) + QStringLiteral(" è nascosto dal suo contenitore in quel punto (tagliato o da scorrere)");
  QWidget* sopra = inCimaA(globale);

  if (sopra && !discende(sopra, w)) return descrivi(w) + QStringLiteral(" è coperto da ") + descrivi(sopra) +
                                           (sopra->window() != w->window() ? QStringLiteral(" della finestra «") +
                                                                                 sopra->window()->windowTitle() +
                                                                                 QStringLiteral("»")
                                                                           : QString());
  return {};
}

bool Utente::puoAgire(QWidget* w, QPoint punto) {
  QString o = ostacolo(w, punto);
  if (o.isEmpty()) return true;
  // A pop-up that is still unrolling, a window still settling: a person waits a moment.
  QPointer<QWidget> guardia(w);
  attendiFinche([&] { return !guardia || (o = ostacolo(guardia, punto)).isEmpty(); }, 600);
  return o.isEmpty() || rifiuta(o);
}

// ---- Finding

QAbstractButton* Utente::pulsante(const QString& didascalia, QWidget* dentro) {
  const QString cercato = pulito(didascalia);
  QAbstractButton* perSuggerimento = nullptr;
  for (QAbstractButton* b : visibili<QAbstractButton>(dentro)) {
    if (pulito(testoPulsante(b)) == cercato) return b;
    if (!perSuggerimento && pulito(b->toolTip()) == cercato) perSuggerimento = b;
  }
  if (perSuggerimento) return perSuggerimento;
  rifiuta(QStringLiteral("nessun pulsante visibile «") + cercato + QStringLiteral("» in «") + titolo() +
          QStringLiteral("»"));
  return nullptr;
}

QWidget* Utente::campo(const QString& etichetta) {
  const QString cercato = pulito(etichetta);
  for (QLabel* l : visibili<QLabel>()) {
    if (pulito(l->text()) != cercato) continue;
    if (l->buddy() && l->buddy()->isVisible()) return l->buddy();
    // The nearest input of its window at its right on the same line, else below it.
    const QRect g(l->mapToGlobal(QPoint(0, 0)), l->size());
    QWidget* migliore = nullptr;
    int distanza = 1 << 30;
    for (QWidget* w : l->window()->findChildren<QWidget*>()) {
      if (!w->isVisible() || !eInput(w) || (w->parentWidget() && eInput(w->parentWidget()))) continue;
      const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
      int d = distanza;  // neither beside nor below: not a candidate
      if (r.left() >= g.left() + g.width() / 2 && r.top() <= g.center().y() && r.bottom() >= g.center().y())
        d = r.left() - g.right();
      else if (r.top() >= g.bottom() - 2 && r.left() <= g.right() && r.right() >= g.left())
        d = 2000 + r.top() - g.bottom();
      if (d >= -2 && d < distanza) distanza = d, migliore = w;
    }
    if (migliore) return migliore;
  }
  rifiuta(QStringLiteral("nessun campo con l'etichetta «") + cercato + QStringLiteral("» in «") + titolo() +
          QStringLiteral("»"));
  return nullptr;
}

QAbstractItemView* Utente::griglia(const QString& titoloColonna) {
  const QString cercato = pulito(titoloColonna);
  for (QAbstractItemView* v : visibili<QAbstractItemView>()) {
    if (!v->model()) continue;
    for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c)
      if (pulito(v->model()->headerData(c, Qt::Horizontal).toString()) == cercato) return v;
  }
  rifiuta(QStringLiteral("nessuna griglia visibile con la colonna «") + cercato + QStringLiteral("»"));
  return nullptr;
}

QModelIndex Utente::cella(QAbstractItemView* g, const QString& colonna, const QString& testoRiga) {
  if (!g || !g->model()) return {};
  QAbstractItemModel* m = g->model();
  int col = -1;
  for (int c = 0; c < m->columnCount(g->rootIndex()) && col < 0; ++c)
    if (pulito(m->headerData(c, Qt::Horizontal).toString()) == pulito(colonna)) col = c;
  if (col < 0) {
    rifiuta(QStringLiteral("la griglia non ha la colonna «") + colonna + QStringLiteral("»"));
    return {};
  }
  if (testoRiga.isEmpty()) {
    const QModelIndex corrente = g->currentIndex();
    if (corrente.isValid()) return m->index(corrente.row(), col, corrente.parent());
    rifiuta(QStringLiteral("la griglia non ha una riga corrente"));
    return {};
  }
  for (int r = 0; r < m->rowCount(g->rootIndex()); ++r)
    for (int c = 0; c < m->columnCount(g->rootIndex()); ++c)
      if (m->index(r, c, g->rootIndex()).data().toString() == testoRiga) return m->index(r, col, g->rootIndex());
  rifiuta(QStringLiteral("nessuna riga con «") + testoRiga + QStringLiteral("» nella griglia"));
  return {};
}

QWidget* Utente::senzaTesto(const QString& nomeOggetto) {
  for (QWidget* radice : radici()) {
    if (radice->objectName() == nomeOggetto) return radice;
    for (QWidget* w : radice->findChildren<QWidget*>(nomeOggetto))
      if (w->isVisible()) return w;
  }
  rifiuta(QStringLiteral("nessun elemento visibile ") + nomeOggetto);
  return nullptr;
}

QWidget* Utente::gruppo(const QString& titolo) {
  for (QGroupBox* g : visibili<QGroupBox>())
    if (pulito(g->title()) == pulito(titolo)) return g;
  rifiuta(QStringLiteral("nessun gruppo «") + titolo + QStringLiteral("»"));
  return nullptr;
}

// ---- Acting

bool Utente::clicca(const QString& didascalia, QWidget* dentro) {
  const QString cercato = pulito(didascalia);
  for (QAbstractButton* b : visibili<QAbstractButton>(dentro))
    if (pulito(testoPulsante(b)) == cercato) return clicca(b);
  for (QTabBar* t : visibili<QTabBar>(dentro))
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i) && pulito(t->tabText(i)) == cercato) return clicca(t, t->tabRect(i).center());
  for (QAbstractItemView* v : visibili<QAbstractItemView>(dentro))
    if (qobject_cast<QTreeView*>(v) || qobject_cast<QListView*>(v))
      if (QModelIndex i = voceVisibile(v, cercato); i.isValid()) return cliccaCella(v, i);
  // A label reacts to the mouse when it is a link or shows the hand pointer over it.
  for (QLabel* l : visibili<QLabel>(dentro))
    if (pulito(l->text()) == cercato && ((l->textInteractionFlags() & Qt::LinksAccessibleByMouse) ||
                                         (l->testAttribute(Qt::WA_SetCursor) && l->cursor().shape() == Qt::PointingHandCursor)))
      return clicca(l);
  for (QAbstractButton* b : visibili<QAbstractButton>(dentro))
    if (pulito(b->toolTip()) == cercato) return clicca(b);
  return rifiuta(QStringLiteral("nulla di cliccabile «") + cercato + QStringLiteral("» in «") + titolo() +
                 QStringLiteral("»"));
}

bool Utente::clicca(QWidget* w, QPoint punto) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento da cliccare"));
  punto = puntoDi(w, punto);
  scorriFinoA(w, punto);
  if (!puoAgire(w, punto)) return false;
  QPointer<QWidget> guardia(w);
  QWidget* f = w->window();
  // A click on a window that is not the active one activates it, as a window manager
  // does (a modal dialog under the scanner window it opened).
  if (!f->isActiveWindow()) {
    f->activateWindow();
    attendiFinche([f] { return f->isActiveWindow(); }, 500);
  }
  ++azioni_;
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, w->mapTo(f, punto));
  --azioni_;
  if (guardia) QApplication::processEvents();
  return true;
}

bool Utente::doppioClic(QWidget* w, QPoint punto) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento da cliccare"));
  punto = puntoDi(w, punto);
  scorriFinoA(w, punto);
  if (!puoAgire(w, punto)) return false;
  QWidget* f = w->window();
  const QPoint p = w->mapTo(f, punto);
  ++azioni_;
  QPointer<QWindow> finestraQt(f->windowHandle());
  QTest::mouseDClick(finestraQt, Qt::LeftButton, {}, p);
  --azioni_;
  QApplication::processEvents();
  return true;
}

bool Utente::rotella(QWidget* w, int scatti, QPoint punto) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento su cui girare la rotella"));
  punto = puntoDi(w, punto);
  if (!puoAgire(w, punto)) return false;
  QWidget* f = w->window();
  const QPointF p = w->mapTo(f, punto);
  QWheelEvent e(p, f->mapToGlobal(p), QPoint(), QPoint(0, 120 * scatti), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  ++azioni_;
  QCoreApplication::sendEvent(f->windowHandle(), &e);
  --azioni_;
  QApplication::processEvents();
  return true;
}

bool Utente::lasciaFile(QWidget* w, const QStringList& percorsi, QPoint punto, Qt::KeyboardModifiers modificatori) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento su cui lasciare i file"));
  punto = puntoDi(w, punto);
  scorriFinoA(w, punto);
  if (!puoAgire(w, punto)) return false;
  // The widget under the pointer that takes drops, as the window hands the drag on.
  QWidget* bersaglio = w->childAt(punto) ? w->childAt(punto) : w;
  while (bersaglio && !bersaglio->acceptDrops() && bersaglio != w->window()) bersaglio = bersaglio->parentWidget();
  if (!bersaglio || !bersaglio->acceptDrops())
    return rifiuta(descrivi(w) + QStringLiteral(" non accetta file trascinati"));
  // Through the screen: the widget that takes the drop may be `w`'s child or its parent.
  const QPoint p = bersaglio->mapFromGlobal(w->mapToGlobal(punto));
  QMimeData dati;
  QList<QUrl> indirizzi;
  for (const QString& f : percorsi) indirizzi << QUrl::fromLocalFile(f);
  dati.setUrls(indirizzi);
  const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QPointer<QWidget> guardia(bersaglio);
  ++azioni_;
  QDragEnterEvent entra(p, azioni, &dati, Qt::NoButton, modificatori);
  QApplication::sendEvent(bersaglio, &entra);
  bool preso = entra.isAccepted();
  if (preso && guardia) {
    QDragMoveEvent muove(p, azioni, &dati, Qt::NoButton, modificatori);
    muove.setDropAction(entra.dropAction());
    QApplication::sendEvent(bersaglio, &muove);
    preso = muove.isAccepted();
    if (preso && guardia) {
      QDropEvent lascia(QPointF(p), azioni, &dati, Qt::NoButton, modificatori);
      lascia.setDropAction(muove.dropAction());
      QApplication::sendEvent(bersaglio, &lascia);
    }
  }
  if (!preso && guardia) {
    QDragLeaveEvent esce;
    QApplication::sendEvent(bersaglio, &esce);
  }
  --azioni_;
  if (guardia) QApplication::processEvents();
  return preso || rifiuta(descrivi(w) + QStringLiteral(" rifiuta i file trascinati"));
}

// The middle of the part of a cell the view shows: a row taller than the view (a long
// text on many lines) is clicked where it is seen.
static QPoint puntoCella(QAbstractItemView* g, const QModelIndex& i) {
  const QRect r = g->visualRect(i);
  const QRect vista = r & g->viewport()->rect();
  return vista.isValid() ? vista.center() : r.center();
}

// The cell scrolled into the view, as a person brings it there with the scroll bar;
// false (refused) when the view draws it nowhere: its row or column hidden.
bool Utente::cellaInVista(QAbstractItemView* g, const QModelIndex& i) {
  g->scrollTo(i);
  if ((g->visualRect(i) & g->viewport()->rect()).isEmpty())
    return rifiuta(QStringLiteral("la cella «%1» (riga %2) non si vede in %3")
                       .arg(g->model()->headerData(i.column(), Qt::Horizontal).toString())
                       .arg(i.row() + 1)
                       .arg(descrivi(g)));
  return true;
}

bool Utente::cliccaCella(QAbstractItemView* g, const QModelIndex& i) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella da cliccare"));
  if (!cellaInVista(g, i)) return false;
  return clicca(g->viewport(), puntoCella(g, i));
}

bool Utente::doppioClicCella(QAbstractItemView* g, const QModelIndex& i) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella da cliccare"));
  if (!cellaInVista(g, i)) return false;
  return doppioClic(g->viewport(), puntoCella(g, i));
}

bool Utente::spuntaCella(QAbstractItemView* g, const QModelIndex& i) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella da spuntare"));
  if (!(i.flags() & Qt::ItemIsUserCheckable) || !i.data(Qt::CheckStateRole).isValid())
    return rifiuta(QStringLiteral("la cella «%1» (riga %2) non ha una casella di spunta")
                       .arg(g->model()->headerData(i.column(), Qt::Horizontal).toString())
                       .arg(i.row() + 1));
  if (!cellaInVista(g, i)) return false;
  // Where the view's delegate draws the box: the style's place for it in the cell.
  QStyleOptionViewItem o;
  o.initFrom(g->viewport());
  o.rect = g->visualRect(i);
  o.features = QStyleOptionViewItem::HasCheckIndicator;
  o.text = i.data(Qt::DisplayRole).toString();
  if (!o.text.isEmpty()) o.features |= QStyleOptionViewItem::HasDisplay;
  o.checkState = static_cast<Qt::CheckState>(i.data(Qt::CheckStateRole).toInt());
  o.widget = g;
  const QRect casella = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, g);
  return clicca(g->viewport(), casella.isValid() ? casella.center() : puntoCella(g, i));
}

bool Utente::sceltaNelMenu(QMenu* m, const QString& voce, QString* errore) {
  QStringList presenti;
  for (QAction* a : m->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    presenti << pulito(a->text());
    if (pulito(a->text()) != pulito(voce)) continue;
    if (!a->isEnabled()) {
      *errore = QStringLiteral("la voce «") + voce + QStringLiteral("» è disabilitata");
      return false;
    }
    const QRect r = m->actionGeometry(a);
    if (const QString o = ostacolo(m, r.center()); !o.isEmpty()) {
      *errore = QStringLiteral("la voce «") + voce + QStringLiteral("»: ") + o;
      return false;
    }
    QPointer<QMenu> guardia(m);
    QTest::mouseMove(m->windowHandle(), r.center());
    QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, r.center());
    return true;
  }
  *errore = QStringLiteral("nessuna voce «") + voce + QStringLiteral("» nel menu; ci sono: ") +
            presenti.join(QStringLiteral(", "));
  return false;
}

// Opens a pop-up with `apri` and walks `voci` level by level from a timer, since a
// pop-up may run its own loop inside `apri`.
bool Utente::aprendoMenu(std::function<void()> apri, const QStringList& voci, const QString& dove,
                         std::function<void()> aperto) {
  if (voci.isEmpty()) return rifiuta(QStringLiteral("nessuna voce da scegliere in ") + dove);
  struct Stato {
    int livello = 0;
    QPointer<QMenu> ultimo;
    bool finito = false;
    bool aperto = false;
    QString errore;
  };
  auto stato = std::make_shared<Stato>();
  auto* passo = new QTimer;
  passo->setInterval(15);
  QObject::connect(passo, &QTimer::timeout, [this, stato, passo, voci, aperto] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || !m->isVisible() || m == stato->ultimo) return;
    if (!stato->aperto && aperto) aperto();
    stato->aperto = true;
    stato->ultimo = m;
    QString errore;
    const bool ultimaVoce = stato->livello == voci.size() - 1;
    if (ultimaVoce) {
      passo->stop();
      passo->deleteLater();
      stato->finito = true;
    }
    const QString voce = voci.at(stato->livello++);
    // The last entry's action runs from its own turn of the loop: it may open a modal window.
    if (!ultimaVoce) {
      if (!sceltaNelMenu(m, voce, &errore)) {
        stato->errore = errore;
        stato->finito = true;
        passo->stop();
        passo->deleteLater();
        for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) p->close();
      }
      return;
    }
    QTimer::singleShot(0, [this, m, voce, stato] {
      QString e;
      ++azioni_;
      if (!sceltaNelMenu(m, voce, &e)) {
        stato->errore = e;
        for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) p->close();
      }
      --azioni_;
    });
  });
  passo->start();
  ++azioni_;
  apri();
  --azioni_;
  const bool fatto = attendiFinche([&] { return stato->finito; }, 5000);
  if (!fatto) {
    passo->stop();
    passo->deleteLater();
    for (QWidget* p = QApplication::activePopupWidget(); p; p = QApplication::activePopupWidget()) p->close();
    return rifiuta(stato->aperto ? QString(QStringLiteral("il sottomenu «") + voci.value(stato->livello - 1) +
                                           QStringLiteral("» non si apre in ") + dove)
                                 : QString(QStringLiteral("nessun menu si apre da ") + dove));
  }
  // The chosen entry ran from the loop: let it finish (a modal window it opened closes first).
  attendiFinche([&] { return !QApplication::activePopupWidget() || !stato->errore.isEmpty(); }, 2000);
  QApplication::processEvents();
  if (!stato->errore.isEmpty()) return rifiuta(stato->errore + QStringLiteral(" (") + dove + QLatin1Char(')'));
  return true;
}

bool Utente::menu(const QStringList& percorso) {
  // A dialog just closed hands the activation back a moment later: a person waits for it.
  attendiFinche([] { return QApplication::activeModalWidget() || QApplication::activeWindow(); }, 2000);
  QWidget* f = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
  auto* principale = qobject_cast<QMainWindow*>(f);
  QMenuBar* barra = principale ? principale->menuBar() : (f ? f->findChild<QMenuBar*>() : nullptr);
  if (!barra || !barra->isVisible() || percorso.isEmpty())
    return rifiuta(QStringLiteral("la finestra «") + titolo() + QStringLiteral("» non ha una barra dei menu"));
  QStringList presenti;
  for (QAction* a : barra->actions()) {
    if (!a->isVisible()) continue;
    presenti << pulito(a->text());
    if (pulito(a->text()) != pulito(percorso.first())) continue;
    if (!a->isEnabled()) return rifiuta(QStringLiteral("il menu «") + percorso.first() + QStringLiteral("» è disabilitato"));
    const QPoint centro = barra->actionGeometry(a).center();
    if (!puoAgire(barra, centro)) return false;
    if (percorso.size() == 1) return clicca(barra, centro);
    return aprendoMenu([barra, centro] { QTest::mouseClick(barra->window()->windowHandle(), Qt::LeftButton, {},
                                                            barra->mapTo(barra->window(), centro)); },
                       percorso.mid(1), QStringLiteral("menu «") + percorso.join(QStringLiteral(" > ")) +
                                            QStringLiteral("»"));
  }
  return rifiuta(QStringLiteral("nessun menu «") + percorso.first() + QStringLiteral("» nella barra; ci sono: ") +
                 presenti.join(QStringLiteral(", ")));
}

bool Utente::menuContestuale(QWidget* w, QPoint punto, const QStringList& voci) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento per il menu contestuale"));
  punto = puntoDi(w, punto);
  scorriFinoA(w, punto);
  if (!puoAgire(w, punto)) return false;
  QWidget* f = w->window();
  const QPoint p = w->mapTo(f, punto);
  QPointer<QWindow> finestraQt(f->windowHandle());
  // The pop-up opens on the press and runs its loop inside it; a person's finger is
  // off the button before the entry is clicked. A button left held would keep the
  // press's grab: the next click (in a box the entry asks) would lose its release.
  auto rilasciato = std::make_shared<bool>(false);
  auto rilascia = [finestraQt, p, rilasciato] {
    if (*rilasciato) return;
    *rilasciato = true;
    if (finestraQt) QTest::mouseRelease(finestraQt, Qt::RightButton, {}, p);
  };
  return aprendoMenu(
      [finestraQt, p, rilascia] {
        if (finestraQt) QTest::mousePress(finestraQt, Qt::RightButton, {}, p);
        rilascia();  // a pop-up that opens on the release, or did not wait in the press
      },
      voci, QStringLiteral("menu contestuale di ") + descrivi(w), rilascia);
}

bool Utente::menuContestuale(QAbstractItemView* g, const QModelIndex& i, const QStringList& voci) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella per il menu contestuale"));
  if (!cliccaCella(g, i)) return false;
  return menuContestuale(g->viewport(), puntoCella(g, i), voci);
}

bool Utente::menuPulsante(const QString& didascalia, const QStringList& voci) {
  QAbstractButton* b = pulsante(didascalia);
  return b && menuPulsante(b, voci);
}

bool Utente::menuPulsante(QAbstractButton* b, const QStringList& voci) {
  if (!b) return rifiuta(QStringLiteral("nessun pulsante con menu"));
  QPoint punto = b->rect().center();
  // A split button opens its menu from the arrow at its right.
  if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->popupMode() == QToolButton::MenuButtonPopup)
    punto = QPoint(b->width() - 6, b->height() / 2);
  if (!puoAgire(b, punto)) return false;
  QWidget* f = b->window();
  const QPoint p = b->mapTo(f, punto);
  QPointer<QWindow> finestraQt(f->windowHandle());
  return aprendoMenu([finestraQt, p] { if (finestraQt) QTest::mouseClick(finestraQt, Qt::LeftButton, {}, p); }, voci,
                     QStringLiteral("menu del pulsante ") + descrivi(b));
}

namespace {
// Where a keyboard's keys go: an open pop-up (a completer's list, a combo's list, a
// menu) takes them before the focused widget, as the window system hands them over.
QWidget* destinatarioTasti() {
  if (QWidget* p = QApplication::activePopupWidget(); p && p->isVisible()) return p->focusWidget() ? p->focusWidget() : p;
  return QApplication::focusWidget();
}
}  // namespace

bool Utente::scrivi(const QString& testo) {
  QWidget* w = destinatarioTasti();
  // After a dialog closes a person waits for the window under it to take the keys again.
  if (!w) attendiFinche([&] { return (w = destinatarioTasti()) != nullptr; }, 2000);
  if (!w) return rifiuta(QStringLiteral("nessun elemento ha il fuoco per scrivere «") + testo + QStringLiteral("»"));
  if (!w->isVisible() || !w->isEnabled()) return rifiuta(descrivi(w) + QStringLiteral(" ha il fuoco ma non si vede"));
  ++azioni_;
  const int comparse = comparse_;
  for (const QChar c : testo) {
    // A window that a key opened (a message) takes the keys typed after it, as it
    // takes a person's: they are not typed into the field again once it has closed,
    // however soon the field has the focus back.
    if (comparse_ != comparse) break;
    QWidget* ora = destinatarioTasti();
    if (!ora) break;
    if (c == QLatin1Char('\n')) QTest::keyClick(ora, Qt::Key_Return);
    // A letter no key of its own gives (an accented one) arrives as its text, as a
    // keyboard layout or a composition hands it over; QTest's own map is ASCII only.
    else if (c.unicode() >= 0x80) QTest::sendKeyEvent(QTest::Click, ora, Qt::Key_unknown, QString(c), Qt::NoModifier);
    else QTest::keyClicks(ora, QString(c));
  }
  --azioni_;
  QApplication::processEvents();
  return true;
}

bool Utente::premi(int tasto, Qt::KeyboardModifiers modificatori) {
  QWidget* w = nullptr;
  attendiFinche([&] { return (w = destinatarioTasti() ? destinatarioTasti() : finestra()) != nullptr; }, 2000);
  if (!w) return rifiuta(QStringLiteral("nessuna finestra attiva per il tasto"));
  ++azioni_;
  QTest::keyClick(w, static_cast<Qt::Key>(tasto), modificatori);
  --azioni_;
  // A button's mnemonic clicks it a moment later, as it shows itself pressed.
  if (modificatori & Qt::AltModifier) QTest::qWait(150);
  QApplication::processEvents();
  return true;
}

bool Utente::compila(const QString& etichetta, const QString& testo, bool tab) {
  QWidget* c = campo(etichetta);
  return c && compila(c, testo, tab);
}

bool Utente::compila(QWidget* c, const QString& testo, bool tab) {
  if (!c) return rifiuta(QStringLiteral("nessun campo da compilare"));
  QWidget* bersaglio = c;
  if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->lineEdit()) bersaglio = combo->lineEdit();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(c)) bersaglio = spin;
  // A memo is clicked in its text area, the viewport that covers it.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) bersaglio = memo->viewport();
  if (auto* memo = qobject_cast<QTextEdit*>(c)) bersaglio = memo->viewport();
  if (!clicca(bersaglio)) return false;
  if (!attendiFinche([&] { QWidget* f = QApplication::focusWidget(); return f && (f == c || discende(f, c)); }, 1000))
    return rifiuta(descrivi(c) + QStringLiteral(" non prende il fuoco al clic"));
  premi(Qt::Key_A, Qt::ControlModifier);
  if (testo.isEmpty()) premi(Qt::Key_Delete);
  else if (!scrivi(testo)) return false;
  if (tab) premi(Qt::Key_Tab);
  return true;
}

bool Utente::scegli(const QString& etichetta, const QString& voce) {
  auto* c = qobject_cast<QComboBox*>(campo(etichetta));
  if (!c) return rifiuta(QStringLiteral("«") + etichetta + QStringLiteral("» non è un elenco a discesa"));
  return scegli(c, voce);
}

bool Utente::scegli(QComboBox* c, const QString& voce) {
  if (!c) return rifiuta(QStringLiteral("nessun elenco a discesa"));
  QAbstractItemView* elenco = c->view();
  // A list already open (a grid's cell editor opens it at the click that made it) is
  // picked from as it shows; a click on the combo would close it.
  if (!(elenco && elenco->isVisible())) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect freccia = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
    const QPoint punto = freccia.isValid() && c->rect().contains(freccia.center()) ? freccia.center() : c->rect().center();
    if (!clicca(c, punto)) return false;
  }
  if (!attendiFinche([&] { return elenco && elenco->isVisible(); }, 2000))
    return rifiuta(descrivi(c) + QStringLiteral(" non apre il suo elenco"));
  for (int r = 0; r < c->count(); ++r)
    if (pulito(c->itemText(r)) == pulito(voce)) {
      const QModelIndex i = elenco->model()->index(r, c->modelColumn(), elenco->rootIndex());
      elenco->scrollTo(i);
      QApplication::processEvents();
      // Where the entry shows: a narrow list lays its entries out wider than itself.
      const QPoint p = puntoCella(elenco, i);
      if (!puoAgire(elenco->viewport(), p)) return false;
      QWidget* f = elenco->viewport()->window();
      ++azioni_;
      QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, elenco->viewport()->mapTo(f, p));
      --azioni_;
      QApplication::processEvents();
      return true;
    }
  QStringList voci;
  for (int r = 0; r < c->count(); ++r) voci << c->itemText(r);
  if (QWidget* p = QApplication::activePopupWidget()) p->close();
  return rifiuta(QStringLiteral("nessuna voce «") + voce + QStringLiteral("» in ") + descrivi(c) +
                 QStringLiteral("; ci sono: ") + voci.join(QStringLiteral(", ")));
}

bool Utente::scriviCella(QAbstractItemView* g, const QModelIndex& i, const QString& testo, Avvio avvio, int conferma) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella da scrivere"));
  if (!cliccaCella(g, i)) return false;
  auto editorAperto = [g] {
    QWidget* f = QApplication::focusWidget();
    return f && f != g && f != g->viewport() && discende(f, g->viewport());
  };
  QString daScrivere = testo;
  switch (avvio) {
    case Avvio::DoppioClic: doppioClic(g->viewport(), puntoCella(g, i)); break;
    case Avvio::F2: premi(Qt::Key_F2); break;
    case Avvio::Digitando:
      if (!daScrivere.isEmpty()) {
        scrivi(daScrivere.left(1));
        daScrivere = daScrivere.mid(1);
      }
      break;
  }
  if (!attendiFinche(editorAperto, 1000))
    return rifiuta(QStringLiteral("la cella «%1» (riga %2) non apre un editor")
                       .arg(g->model()->headerData(i.column(), Qt::Horizontal).toString())
                       .arg(i.row() + 1));
  if (avvio != Avvio::Digitando) premi(Qt::Key_A, Qt::ControlModifier);
  // No text: the cell cleared, as a person deletes what the editor selected.
  if (testo.isEmpty()) premi(Qt::Key_Delete);
  if (!daScrivere.isEmpty() && !scrivi(daScrivere)) return false;
  return conferma == 0 || premi(conferma);
}

bool Utente::trascina(QWidget* w, QPoint da, QPoint a, Qt::KeyboardModifiers modificatori) {
  if (!w) return rifiuta(QStringLiteral("nessun elemento da trascinare"));
  scorriFinoA(w, da);
  if (!puoAgire(w, da)) return false;
  if (!areaSchermo().contains(w->mapToGlobal(a)))
    return rifiuta(descrivi(w) + QStringLiteral(": il punto d'arrivo del trascinamento è fuori dallo schermo"));
  QWidget* f = w->window();
  QPointer<QWindow> finestraQt(f->windowHandle());
  const QPoint inizio = w->mapTo(f, da);
  const QPoint fine = w->mapTo(f, a);
  ++azioni_;
  QTest::mousePress(finestraQt, Qt::LeftButton, modificatori, inizio);
  // A hand moves through the points between, a few pixels at a time, the keys held.
  const int passi = qMax(4, (fine - inizio).manhattanLength() / 6);
  for (int i = 1; i <= passi && finestraQt; ++i)
    QTest::mouseEvent(QTest::MouseMove, finestraQt, Qt::NoButton, modificatori, inizio + (fine - inizio) * i / passi);
  if (finestraQt) QTest::mouseRelease(finestraQt, Qt::LeftButton, modificatori, fine);
  --azioni_;
  QApplication::processEvents();
  return true;
}

// ---- Real dialogs

void Utente::quandoAppare(std::function<void()> azione, const QString& titolo) {
  attese_.push_back({[titolo](QWidget* w) { return titolo.isEmpty() || w->windowTitle().contains(titolo); },
                     [azione](QWidget* w) {
                       QPointer<QWidget> finestra(w);
                       azione();
                       // An assertion that stopped the action halfway leaves the window
                       // open, and the test waiting under it: it is closed, so the test ends.
                       if (finestra && finestra->isVisible() && ::testing::Test::HasFatalFailure()) {
                         if (auto* d = qobject_cast<QDialog*>(finestra.data())) d->reject();
                         else finestra->close();
                       }
                     },
                     titolo.isEmpty() ? QStringLiteral("una finestra") : QStringLiteral("«") + titolo + QStringLiteral("»")});
}

void Utente::rispondi(const QString& pulsante, const QString& testoAtteso) {
  attese_.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                     [this, pulsante, testoAtteso](QWidget* w) {
                       auto* box = qobject_cast<QMessageBox*>(w);
                       const QString testo = box->text();
                       messaggi_ << box->windowTitle() + QStringLiteral(": ") + testo;
                       if (!testoAtteso.isEmpty() && !testo.contains(testoAtteso))
                         ADD_FAILURE() << "Il messaggio dice «" << testo.toStdString() << "», atteso «"
                                       << testoAtteso.toStdString() << "»";
                       for (QAbstractButton* b : box->buttons())
                         if (pulito(b->text()) == pulito(pulsante)) {
                           clicca(b);
                           return;
                         }
                       QStringList presenti;
                       for (QAbstractButton* b : box->buttons()) presenti << pulito(b->text());
                       rifiuta(QStringLiteral("il messaggio «") + testo + QStringLiteral("» non ha il pulsante «") +
                               pulsante + QStringLiteral("»; ha: ") + presenti.join(QStringLiteral(", ")));
                       box->reject();
                     },
                     QStringLiteral("un messaggio a cui rispondere «") + pulsante + QStringLiteral("»")});
}

void Utente::sorveglia() {
  // As a window manager does, a window closing hands the activation to the one below.
  // It goes back to the window that was active before the closed one (the document
  // window under its file dialog, not the main window behind both).
  if (QWidget* attiva = QApplication::activeWindow()) {
    attive_.removeIf([attiva](const QPointer<QWidget>& w) { return !w || w == attiva; });
    attive_ << QPointer<QWidget>(attiva);
  } else if (!QApplication::activePopupWidget()) {
    // A modal window still open takes it first: nothing else may be used under it.
    QWidget* prossima = QApplication::activeModalWidget();
    if (prossima && !prossima->isVisible()) prossima = nullptr;
    for (auto i = attive_.crbegin(); i != attive_.crend() && !prossima; ++i)
      if (*i && (*i)->isVisible()) prossima = *i;
    for (QWidget* w : finestreInOrdine())
      if (!prossima && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) prossima = w;
    if (prossima) prossima->activateWindow();
  }
  // A window that closed and shows again (a dialog kept and run anew) is a new appearance.
  gestite_.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
  QWidget* m = QApplication::activeModalWidget();
  if (!m || !m->isVisible() || gestite_.contains(m)) {
    inattesa_ = nullptr;
    return;
  }
  // A person acts once the window is there and active.
  if (!m->isActiveWindow()) {
    m->activateWindow();
    return;
  }
  if (!attese_.empty() && attese_.front().accetta(m)) {
    Attesa a = attese_.front();
    attese_.pop_front();
    gestite_ << QPointer<QWidget>(m);
    ++comparse_;
    inattesa_ = nullptr;
    QPointer<QWidget> guardia(m);
    // From a turn of its own: the answer may open a further modal loop, which this
    // timer must keep watching.
    QTimer::singleShot(0, [a, guardia] { if (guardia) a.azione(guardia); });
    return;
  }
  const qint64 ora = QDateTime::currentMSecsSinceEpoch();
  if (azioni_ == 0) {
    // The test acts on it itself, once its action returns. But a box that a timer of
    // the program opened while the test only waited holds the test's own call under its
    // loop: nothing would ever act, so past a long while it is refused as unexpected.
    inattesa_ = nullptr;
    if (ferma_ != m) {
      ferma_ = m;
      fermaDa_ = ora;
    }
    if (ora - fermaDa_ < kAttesaFermaMs) return;
  } else {
    ferma_ = nullptr;
    if (inattesa_ != m) {
      inattesa_ = m;
      inattesaDa_ = ora;
      return;
    }
    if (ora - inattesaDa_ < kAttesaModaleMs) return;
  }
  gestite_ << QPointer<QWidget>(m);
  ++comparse_;
  QString testo = m->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(m)) testo += QStringLiteral(": ") + box->text();
  rifiuta(QStringLiteral("si è aperta una finestra modale che nessuno attendeva: ") + testo +
          (attese_.empty() ? QString() : QStringLiteral(" (si attendeva ") + attese_.front().descrizione + QLatin1Char(')')));
  // A program that shows its box again each time it is closed (an editor that commits
  // anew as it gets the focus back) would keep the test here for good: past a few such
  // boxes the program is stopped, the reason said, so the run goes on.
  if (++inattese_ >= kMassimoInattese) {
    std::cerr << "Il programma continua a mostrare finestre che nessuno attendeva (" << inattese_
              << "): la prova si ferma qui." << std::endl;
    std::_Exit(1);
  }
  if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
  else m->close();
}

bool Utente::attendiFinestra(const QString& titolo, int ms) {
  const bool ok = attendiFinche([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().contains(titolo)) {
        if (!w->isActiveWindow()) w->activateWindow();
        return w->isActiveWindow();
      }
    return false;
  }, ms);
  return ok || rifiuta(QStringLiteral("la finestra «") + titolo + QStringLiteral("» non compare"));
}

bool Utente::attendiRisposte(int ms) {
  const bool ok = attendiFinche([&] { return attese_.empty(); }, ms);
  QApplication::processEvents();
  if (ok) return true;
  return rifiuta(QStringLiteral("non è apparsa ") + attese_.front().descrizione);
}

int Utente::lasciaAttese() {
  const int n = int(attese_.size());
  attese_.clear();
  return n;
}

bool Utente::chiudi(QWidget* f) {
  if (!f || !f->isVisible()) return rifiuta(QStringLiteral("nessuna finestra da chiudere"));
  f = f->window();
  ++azioni_;
  f->close();
  --azioni_;
  QApplication::processEvents();
  return true;
}

QString Utente::testoMessaggio() const {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box ? box->windowTitle() + QStringLiteral(": ") + box->text() : QString();
}

// ---- Eyes

QImage Utente::schermo() {
  const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1280, 800);
  QImage img(area.size(), QImage::Format_RGB32);
  img.fill(QColor(58, 110, 165));
  QPainter p(&img);
  QList<QWidget*> finestre = finestreInOrdine();
  std::reverse(finestre.begin(), finestre.end());  // the bottom first
  for (QWidget* w : finestre) {
    const QRect g = w->geometry();
    // A plain title bar above the client area, as a window manager would draw it.
    if (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
      const QRect barra(g.left(), g.top() - 22, g.width(), 22);
      p.fillRect(barra, w->isActiveWindow() ? QColor(40, 40, 60) : QColor(120, 120, 130));
      p.setPen(Qt::white);
      p.drawText(barra.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
    }
    p.drawPixmap(g.topLeft() - area.topLeft(), w->grab());
    p.setPen(QColor(20, 20, 20));
    p.drawRect(g.adjusted(0, -22, -1, -1));
  }
  return img;
}

QString Utente::nomeImmagine(const QString& nome) const {
  return nome_ + QStringLiteral("-") + QStringLiteral("%1").arg(++const_cast<Utente*>(this)->foto_, 2, 10, QLatin1Char('0')) +
         QLatin1Char('-') + QString(nome).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_")) +
         QStringLiteral(".png");
}

QString Utente::fotografa(const QString& nome, const QString& cartella) {
  QApplication::processEvents();
  const QString dir = cartella.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/schermo") : cartella;
  QDir().mkpath(dir);
  const QString png = dir + QLatin1Char('/') + nomeImmagine(nome);
  schermo().save(png);
  std::cout << "schermo: " << png.toStdString() << std::endl;
  return png;
}

bool Utente::cliccaCellaTenendo(QAbstractItemView* g, const QModelIndex& i, Qt::KeyboardModifiers tasti) {
  if (!g || !i.isValid()) return rifiuta(QStringLiteral("nessuna cella da cliccare"));
  if (!cellaInVista(g, i)) return false;
  QWidget* w = g->viewport();
  const QPoint punto = puntoCella(g, i);
  if (!puoAgire(w, punto)) return false;
  QWidget* f = w->window();
  if (!f->isActiveWindow()) {
    f->activateWindow();
    attendiFinche([f] { return f->isActiveWindow(); }, 500);
  }
  ++azioni_;
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, tasti, w->mapTo(f, punto));
  --azioni_;
  QApplication::processEvents();
  return true;
}

}  // namespace testsupport
