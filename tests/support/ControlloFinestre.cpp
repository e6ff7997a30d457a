/*
 * Measures a shown window against what its user can see and click, and returns each defect as a
 * sentence. Every check first settles which window it works on, then reads the live geometry,
 * captions and fonts, so the window must already be laid out. DifettiFinestra joins the results of
 * the single checks for one window. The checks are not purely passive: looking for unreachable
 * buttons scrolls areas and processes pending events.
 */
#include "support/ControlloFinestre.h"

#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMap>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QToolButton>

namespace testsupport {

namespace {

// The title bar the driver's picture draws above a window's client area.
constexpr int kBarraTitolo = 22;

// Class, object name and caption, as in "QPushButton conferma «OK»"; the parts that are empty are
// left out.
QString nome(const QWidget* w) {
  QString d = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) d += QLatin1Char(' ') + w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
    d += QStringLiteral(" «") + Utente::pulito(b->text()) + QStringLiteral("»");
  return d;
}

// The caller's window wins, then a visible modal one, then the active one. The result may be null,
// which the checks report as a defect of its own.
QWidget* attiva(QWidget* finestra) {
  if (finestra) return finestra;
  if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

QString titolo(const QWidget* w) { return QStringLiteral("«") + w->windowTitle() + QStringLiteral("»"); }

// The buttons a person sees in the window: shown, and not inner parts of another control
// (the scroll arrows of a tab bar are the bar's).
QList<QAbstractButton*> pulsantiVisibili(QWidget* finestra) {
  QList<QAbstractButton*> r;
  for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
    // isVisible() is also false when a parent is hidden, so buttons on a tab page not in front are
    // left out.
    if (!b->isVisible() || qobject_cast<QTabBar*>(b->parentWidget())) continue;
    // Compared by class name because these are internal Qt classes without a public header.
    if (b->inherits("QTableCornerButton") || b->inherits("QLineEditIconButton")) continue;
    // findChildren also goes down into dialogs owned by this window; their buttons belong to
    // another window.
    if (b->window() != finestra) continue;
    r << b;
  }
  return r;
}

}  // namespace

QChar LetteraAlt(const QString& didascalia) {
  for (int i = 0; i + 1 < didascalia.size(); ++i) {
    if (didascalia.at(i) != QLatin1Char('&')) continue;
    // A double ampersand is a literal "&", so both characters are skipped: "Salva && &esci" gives
    // 'e', "R&&D" gives none. An ampersand at the very end has no letter after it and is ignored.
    if (didascalia.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return didascalia.at(i + 1).toLower();
  }
  return {};
}

QStringList FuoriSchermo(QWidget* finestra) {
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  const QRect area = f->screen() ? f->screen()->availableGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
  QRect cornice = f->frameGeometry();
  // The top edge is raised to leave room for the pictured bar: a client area starting at 10 puts
  // the frame at -12, 12 px above a screen that starts at 0. A frame already higher stays as it
  // is.
  cornice.setTop(std::min(cornice.top(), f->geometry().top() - kBarraTitolo));
  if (area.contains(cornice)) return {};
  // The edges crossed are gathered into a single sentence, so one window gives one defect at most.
  QStringList fuori;
  if (cornice.right() > area.right()) fuori << QStringLiteral("%1 px oltre il bordo destro").arg(cornice.right() - area.right());
  if (cornice.left() < area.left()) fuori << QStringLiteral("%1 px oltre il bordo sinistro").arg(area.left() - cornice.left());
  if (cornice.bottom() > area.bottom())
    fuori << QStringLiteral("%1 px sotto il bordo inferiore").arg(cornice.bottom() - area.bottom());
  if (cornice.top() < area.top()) fuori << QStringLiteral("%1 px sopra il bordo superiore").arg(area.top() - cornice.top());
  return {QStringLiteral("la finestra %1 (%2,%3 di %4×%5 con la cornice) esce dallo schermo: %6")
              .arg(titolo(f))
              .arg(cornice.x())
              .arg(cornice.y())
              .arg(cornice.width())
              .arg(cornice.height())
              .arg(fuori.join(QStringLiteral(", ")))};
}

QStringList PulsantiIrraggiungibili(QWidget* finestra) {
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  QStringList r;
  for (QAbstractButton* b : pulsantiVisibili(f)) {
    // A disabled button can't be clicked anyway, so what covers it doesn't matter.
    if (!b->isEnabled()) continue;
    // A person scrolls to a button inside a scroll area.
    for (QWidget* p = b->parentWidget(); p && p != f; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(b);
    // Lets the scrolling and any layout it causes take effect before the button's position is
    // tested.
    QApplication::processEvents();
    // An empty answer means nothing is in the way; otherwise the text is the defect itself.
    if (const QString o = Utente::ostacolo(b); !o.isEmpty()) r << o;
  }
  return r;
}

QStringList LettereAltRipetute(QWidget* finestra) {
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  // Letters are in lower case, so "&Salva" and "&stampa" meet under 's'. The sorted map gives the
  // reports a steady order. Disabled buttons count too.
  QMap<QChar, QStringList> perLettera;
  for (QAbstractButton* b : pulsantiVisibili(f))
    if (const QChar c = LetteraAlt(b->text()); !c.isNull()) perLettera[c] << QStringLiteral("«") + Utente::pulito(b->text()) + QStringLiteral("»");
  QStringList r;
  for (auto i = perLettera.cbegin(); i != perLettera.cend(); ++i)
    if (i.value().size() > 1)
      r << QStringLiteral("in %1 Alt+%2 vale per %3").arg(titolo(f), QString(i.key().toUpper()), i.value().join(QStringLiteral(", ")));
  return r;
}

QStringList TitoloTagliato(QWidget* finestra) {
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  // The title as the desktop writes it, after it the program's name, in a bold face,
  // beside the icon and the bar's three buttons (about 100 px together).
  QString t = f->windowTitle();
  // Qt's placeholder for the modified mark, not part of the text a person reads.
  t.remove(QStringLiteral("[*]"));
  const QString programma = QGuiApplication::applicationDisplayName();
  // The program's name is not added twice when the title already ends with it.
  if (!programma.isEmpty() && !t.endsWith(programma)) t += (t.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + programma;
  QFont font = QApplication::font();
  font.setBold(true);
  // A title 240 px wide asks for 340: a window of 340 passes, one of 339 is reported.
  const int serve = QFontMetrics(font).horizontalAdvance(t) + 100;
  if (f->frameGeometry().width() >= serve) return {};
  return {QStringLiteral("il titolo «%1» è tagliato: la finestra è larga %2 px, il titolo ne chiede %3")
              .arg(t)
              .arg(f->frameGeometry().width())
              .arg(serve)};
}

QStringList TitoliColonneTagliati(const QHeaderView* h) {
  QStringList r;
  if (!h || !h->model() || h->orientation() != Qt::Horizontal || !h->isVisible()) return r;
  const QFontMetrics fm(h->font());
  const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  // `s` is a logical index, which both headerData and sectionSize expect, so columns moved by the
  // user still match their titles.
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s)) continue;
    const QString testo = h->model()->headerData(s, Qt::Horizontal).toString();
    int serve = 0;
    // A title may have several lines; the widest one decides. With 80 px of text and a margin of 4
    // the column needs 88.
    for (const QString& riga : testo.split(QLatin1Char('\n'))) serve = std::max(serve, fm.horizontalAdvance(riga));
    if (serve == 0) continue;
    serve += 2 * margine;
    if (h->sectionSize(s) < serve)
      r << QStringLiteral("la colonna «%1» di %2 è larga %3 px, il titolo ne chiede %4")
               .arg(testo, nome(h->parentWidget() ? h->parentWidget() : h))
               .arg(h->sectionSize(s))
               .arg(serve);
  }
  return r;
}

QStringList TitoliColonneTagliati(QWidget* finestra) {
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  QStringList r;
  // The const pointer selects the header overload, since it can't convert to QWidget*; without
  // const the call would still prefer the header by its closer type.
  for (const QHeaderView* h : f->findChildren<QHeaderView*>())
    if (h->isVisible() && h->window() == f) r << TitoliColonneTagliati(h);
  return r;
}

QStringList DifettiFinestra(QWidget* finestra) {
  // Settled once, so the checks agree on the window even if the events processed along the way
  // activate another, and a missing window is reported once.
  QWidget* f = attiva(finestra);
  if (!f) return {QStringLiteral("nessuna finestra attiva")};
  return FuoriSchermo(f) + PulsantiIrraggiungibili(f) + LettereAltRipetute(f) + TitoloTagliato(f) +
         TitoliColonneTagliati(f);
}

}  // namespace testsupport
