// The main window's "Operazioni" and timer buttons, the version button of the status
// bar and the multi-practice entry of the tools menu.
#include "shell/MainForm.h"

#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace shell {

using namespace shared;

namespace {

// Runs a function on the press (before the button opens its menu) or the click of a widget.
class AlPremere : public QObject {
 public:
  AlPremere(QObject* parent, QEvent::Type tipo, std::function<void()> fn)
      : QObject(parent), tipo_(tipo), fn_(std::move(fn)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == tipo_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) fn_();
    return QObject::eventFilter(o, e);
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> fn_;
};

}  // namespace

void MainForm::creaPulsantiOperazioni() {
  ButtonOPERAZIONI = new QToolButton(this);
  ButtonOPERAZIONI->setObjectName(QStringLiteral("ButtonOPERAZIONI"));
  ButtonOPERAZIONI->setText(QStringLiteral("Operazioni"));
  ButtonOPERAZIONI->setPopupMode(QToolButton::InstantPopup);
  ButtonOPERAZIONI->setEnabled(false);  // until a user signs in
  ButtonOPERAZIONI->installEventFilter(
      new AlPremere(ButtonOPERAZIONI, QEvent::MouseButtonPress, [this] { ImpostaMenuOperazioni(); }));

  PopupMenuTIMER = new QMenu(this);
  PopupMenuTIMER->setObjectName(QStringLiteral("PopupMenuTIMER"));
  // The work timer measures no time in this program: rather than doing nothing, its
  // entries say so.
  for (const auto& [nome, testo] : {std::pair{"MenuItemAVVIATIMER", "Avvia timer"}, std::pair{"MenuItemFERMATIMER", "Ferma timer"},
                                    std::pair{"MenuItemPAUSETIMER", "Metti timer in pausa"}}) {
    QAction* a = PopupMenuTIMER->addAction(QString::fromUtf8(testo));
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, [] {
      MostraMessaggio(QStringLiteral("Il timer di lavoro non è disponibile in questo programma."));
    });
  }
  ButtonTIMER = new QToolButton(this);
  ButtonTIMER->setObjectName(QStringLiteral("ButtonTIMER"));
  ButtonTIMER->setText(QStringLiteral("Timer"));
  ButtonTIMER->setPopupMode(QToolButton::InstantPopup);
  ButtonTIMER->setMenu(PopupMenuTIMER);
  ButtonTIMER->setEnabled(false);

  ToolBarMAIN->addSeparator();
  ToolBarMAIN->addWidget(ButtonOPERAZIONI);
  ToolBarMAIN->addWidget(ButtonTIMER);

  // The version in the status bar looks for updates through the tools menu's entry.
  ButtonVERSIONE = new QAction(QStringLiteral("Ricerca aggiornamenti"), this);
  ButtonVERSIONE->setObjectName(QStringLiteral("ButtonVERSIONE"));
  ButtonVERSIONE->setEnabled(false);
  addAction(ButtonVERSIONE);
  comandi_.insert(ButtonVERSIONE->objectName(), ButtonVERSIONE);
  connect(ButtonVERSIONE, &QAction::triggered, this, [this] {
    if (auto* a = findChild<QAction*>(QStringLiteral("btnRicercaAggiornamentiInternet")); a && a->isEnabled()) a->trigger();
  });
  pannelliStato[3]->installEventFilter(
      new AlPremere(pannelliStato[3], QEvent::MouseButtonRelease, [this] { ButtonVERSIONE->trigger(); }));

  // The multi-practice booking opens from the entry the practices register for it
  // (a second handler here opened its dialog again once the first was closed).
}

void MainForm::abilitaPulsantiOperazioni(bool operazioni, bool timer) {
  ButtonOPERAZIONI->setEnabled(operazioni);
  ButtonTIMER->setEnabled(timer);
}

void MainForm::ImpostaMenuOperazioni() {
  const int attiva = PageControlNAVBAR->currentIndex();
  const QString ospitata = foglioOspitato_ ? foglioOspitato_->windowTitle() : QString();
  QMenu* menu = nullptr;
  switch (SceltaMenuOperazioni(attiva, nTabSheetStandard, PageControlNAVBAR->count(), ospitata)) {
    case OrigineMenuOperazioni::PaginaIncorporata:
      if (Pagina* p = paginaIncorporata(attiva)) menu = p->menuOperazioni();
      break;
    case OrigineMenuOperazioni::PaginaOspitata:
      if (paginaOspitata_) menu = paginaOspitata_->menuOperazioni();
      break;
    case OrigineMenuOperazioni::Invariato:
      break;
  }
  if (menu) ButtonOPERAZIONI->setMenu(menu);
}

}  // namespace shell
