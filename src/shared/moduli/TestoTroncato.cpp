/*
 * Shows a label's caption cut to its width while the whole text stays in a dynamic property. An
 * event filter owned by the label cuts again on resize, font change and show.
 */
#include "shared/moduli/TestoTroncato.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace shared {

namespace {

constexpr const char* kTestoIntero = "quorlenTestoIntero";

// Starts from the stored whole text, not from what is displayed, so a label that widens gets its
// letters back.
void tronca(QLabel* l) {
  const QString intero = l->property(kTestoIntero).toString();
  if (!l->isVisible()) {  // not laid out yet: its width says nothing
    l->setText(intero);
    return;
  }
  const int spazio = l->contentsRect().width() - 2 * l->margin() - l->indent();
  const QString visto = l->fontMetrics().elidedText(intero, Qt::ElideRight, std::max(spazio, 0));
  l->setText(visto);
  l->setToolTip(visto == intero ? QString() : intero.trimmed());
}

class Troncatore : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::Show) tronca(static_cast<QLabel*>(o));
    // False lets the label handle the event too.
    return false;
  }
};

}  // namespace

void ImpostaTestoTroncato(QLabel* l, const QString& testo) {
  if (!l) return;
  if (!l->findChild<Troncatore*>(QString(), Qt::FindDirectChildrenOnly)) {
    l->installEventFilter(new Troncatore(l));
    l->setMinimumWidth(0);
    QSizePolicy p = l->sizePolicy();
    // Ignored keeps the text's own width from driving the layout.
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    l->setSizePolicy(p);
    l->setWordWrap(false);
  }
  l->setProperty(kTestoIntero, testo);
  tronca(l);
}

}  // namespace shared
