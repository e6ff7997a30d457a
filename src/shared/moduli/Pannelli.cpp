/*
 * Builds styled Qt panel widgets and a balloon of text that a group box's button switches on and
 * off. The balloon object holds one top-level label and a single-shot timer; timing out,
 * cancelling and showing another text pass through the same cancel routine. The group box does not
 * own the balloon it is lent: a click on its corner button reads the state and then shows or
 * cancels.
 */
#include "shared/moduli/Pannelli.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace shared {

BalloonHint::BalloonHint(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &BalloonHint::annulla);
}

// The balloon window has no parent, so it must be deleted here; the guarded pointer is null once
// the window has deleted itself, and deleting null does nothing.
BalloonHint::~BalloonHint() { delete fumetto_.data(); }

void BalloonHint::mostra(QWidget* ancora, const QString& testo, int millisecondi) {
  annulla();
  // A tool-tip window: it never takes the focus away from the form.
  auto* f = new QLabel(testo, nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->setForegroundRole(QPalette::ToolTipText);
  f->setBackgroundRole(QPalette::ToolTipBase);
  f->setAutoFillBackground(true);
  f->setMargin(6);
  f->setWordWrap(false);
  f->adjustSize();
  if (ancora) {
    // The balloon hangs below the anchor, its right edge 12 pixels past the anchor's centre. For a
    // 21 by 21 button at screen point (500, 300) the tip is (510, 321); a balloon 200 wide goes to
    // (322, 323).
    const QPoint punta = ancora->mapToGlobal(QPoint(ancora->width() / 2, ancora->height()));
    f->move(punta.x() - f->width() + 12, punta.y() + 2);
  }
  f->show();
  fumetto_ = f;
  timer_->start(millisecondi);
}

void BalloonHint::annulla() {
  timer_->stop();
  // Closing also destroys the window, through WA_DeleteOnClose, so the pointer is dropped right
  // after.
  if (fumetto_) fumetto_->close();
  fumetto_ = nullptr;
}

bool BalloonHint::attivo() const { return fumetto_ && fumetto_->isVisible(); }
QString BalloonHint::testo() const { return fumetto_ ? fumetto_->text() : QString(); }
QWidget* BalloonHint::fumetto() const { return fumetto_; }

TitoloPanelRoviv::TitoloPanelRoviv(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  QPalette p = palette();
  // The colour is copied at construction; a later change of the application palette does not alter
  // this role.
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));  // the buttons' shadow colour
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  QFont f = font();
  f.setPixelSize(12);
  f.setBold(true);
  setFont(f);
  setFixedHeight(21);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // spans the top of its section
}

GroupBoxInfoRoviv::GroupBoxInfoRoviv(QWidget* parent) : GroupBoxInfoRoviv(QString(), parent) {}

GroupBoxInfoRoviv::GroupBoxInfoRoviv(const QString& titolo, QWidget* parent)
    : QGroupBox(titolo, parent), ButtonINFO_(new QToolButton(this)) {
  ButtonINFO_->setObjectName(QStringLiteral("ButtonINFO"));
  ButtonINFO_->setFixedSize(21, 21);
  ButtonINFO_->setCursor(Qt::WhatsThisCursor);
  ButtonINFO_->setAutoRaise(true);
  ButtonINFO_->setFocusPolicy(Qt::NoFocus);
  ButtonINFO_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  ButtonINFO_->setIconSize(QSize(16, 16));
  connect(ButtonINFO_, &QToolButton::clicked, this, &GroupBoxInfoRoviv::clicInfo);
  // No resize event has come yet, so the button gets its first position here.
  posizionaPulsante();
}

void GroupBoxInfoRoviv::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  posizionaPulsante();
}

// Anchored to the top right corner: 23 pixels from the right edge, 7 from the top.
void GroupBoxInfoRoviv::posizionaPulsante() { ButtonINFO_->move(width() - 23, 7); }

void GroupBoxInfoRoviv::clicInfo() {
  // The guarded pointer turns null if the lent balloon is destroyed before this box.
  if (!balloon_ || messaggio_.isEmpty()) return;
  // The test does not ask whose balloon is up: with a shared one, a click here first closes the
  // balloon of another box.
  if (balloon_->attivo()) {
    balloon_->annulla();
    return;
  }
  balloon_->mostra(ButtonINFO_, messaggio_.join(QStringLiteral("\r\n")), DurataFumetto);
}

LabelPanelRoviv::LabelPanelRoviv(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The caption is a blank and the name the panel has now: none yet, at construction.
  setText(QLatin1Char(' ') + objectName());
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
  p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
  setPalette(p);
  setFrameStyle(QFrame::Panel | QFrame::Plain);  // the thin tile edge
  setLineWidth(1);
  setFixedHeight(20);
}

NessunPanel::NessunPanel(QWidget* parent) : QFrame(parent) {}

}  // namespace shared
