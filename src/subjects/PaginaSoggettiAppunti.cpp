// The subjects page's clipboard, drag and drop, pop-up menu and command states.
#include "subjects/PaginaSoggetti.h"

#include "platform/db/Table.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/DescrizioniSoggetto.h"
#include "subjects/TrascinaSoggetti.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace subjects {

namespace {

// The real answer for an unknown number is *gestito: the Appendi returned by the default branch is
// only a filler, so callers must test *gestito before using the result. For example, 5 and 20 both
// give Appendi with true, while 6 gives Appendi with false. The pointer is written unconditionally
// and must not be null.
shared::AzioneRecord azioneDi(int comando, bool* gestito) {
  *gestito = true;
  switch (comando) {
    case 4: return shared::AzioneRecord::Duplica;
    case 5: case 20: return shared::AzioneRecord::Appendi;
    case 7: return shared::AzioneRecord::Elimina;
    case 10: return shared::AzioneRecord::VisualizzaEditor;
    default: *gestito = false; return shared::AzioneRecord::Appendi;
  }
}

}  // namespace

// Grid row numbers are handed on as table positions, which is how eseguiAppunti and trascina use
// them. Without a selection model the result is an empty list, the same as when nothing is
// selected.
QList<int> PaginaSoggetti::righeSelezionate() const {
  QList<int> righe;
  if (!GridSOGGETTIDBTableView1->selectionModel()) return righe;
  for (const QModelIndex& i : GridSOGGETTIDBTableView1->selectionModel()->selectedRows()) righe << i.row();
  return righe;
}

// The widget with the keyboard focus decides who serves the command. For the three kinds of
// editor, 1 cuts, 2 copies and any other number pastes, and the answer is true even if the editor
// had nothing to cut or copy.
bool PaginaSoggetti::eseguiAppunti(int comando) {
  QWidget* f = QApplication::focusWidget();
  if (auto* e = qobject_cast<QLineEdit*>(f)) {
    comando == 1 ? e->cut() : comando == 2 ? e->copy() : e->paste();
    return true;
  }
  if (auto* e = qobject_cast<QPlainTextEdit*>(f)) {
    comando == 1 ? e->cut() : comando == 2 ? e->copy() : e->paste();
    return true;
  }
  if (auto* e = qobject_cast<QTextEdit*>(f)) {
    comando == 1 ? e->cut() : comando == 2 ? e->copy() : e->paste();
    return true;
  }
  if (f != GridSOGGETTIDBTableView1 || !modello_ || !modello_->tabella()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The list takes no input while the text is composed. Disabling a focused widget makes Qt take
  // the focus away from it, so setFocus() has to follow setEnabled(true): without it the next
  // Copia would fail the focus test above.
  GridSOGGETTIDBTableView1->setEnabled(false);
  const QString testo = ComponiTestoSoggettiSelezionati(*modello_->tabella(), righeSelezionate());
  GridSOGGETTIDBTableView1->setEnabled(true);
  GridSOGGETTIDBTableView1->setFocus();
  QApplication::restoreOverrideCursor();
  // With no text to copy the clipboard keeps its previous content, no message appears and the
  // command counts as not carried out.
  if (testo.isEmpty()) return false;
  QApplication::clipboard()->setText(TestoPerIlDesktop(testo));
  shared::MostraMessaggio(QStringLiteral("L'elenco dei soggetti è stato copiato nel blocco degli appunti"));
  return true;
}

// Only variant 0 of the commands known to azioneDi gets an answer here; the rest go back as a
// default StatoComando, with gestito not set by this page. The enabled state is worked out afresh
// from contesto() at each call, so it follows the current subject and is not cached.
shared::StatoComando PaginaSoggetti::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  bool gestito = false;
  const shared::AzioneRecord azione = azioneDi(comando, &gestito);
  if (variante != 0 || !gestito) return s;
  s.gestito = true;
  s.abilitato = shared::AzioneDisponibile(azione, contesto());
  return s;
}

// The menu is created empty, and riempiMenuSoggetti fills it later. Qt reports the pop-up position
// of a scrolling view in viewport coordinates, so it is the viewport that maps it to the screen;
// mapping through the grid itself would shift the menu by the headers.
void PaginaSoggetti::costruisciMenu() {
  PopupMenuSOGGETTI = new QMenu(this);
  PopupMenuSOGGETTI->setObjectName(QStringLiteral("PopupMenuSOGGETTI"));
  GridSOGGETTIDBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridSOGGETTIDBTableView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PopupMenuSOGGETTI->popup(GridSOGGETTIDBTableView1->viewport()->mapToGlobal(p));
  });
}

// The menu's entries are the main window's actions, added once they exist.
void riempiMenuSoggetti(QMenu* menu) {
  shared::ElencoAzioni* azioni = shared::ActionListMAIN();
  // A menu that already has entries is left alone, so repeated calls add no duplicates. If the
  // action list does not exist yet the menu stays empty and a later call can still fill it.
  if (!menu || !azioni || !menu->isEmpty()) return;
  const std::pair<const char*, const char*> voci[] = {
      {"ActionAPPENDI", "Appendi"},          {"ActionDUPLICA", "Duplica"}, {"ActionELIMINA", "Elimina"},
      {nullptr, nullptr},                    {"ActionCOPIA", "Copia negli appunti"},
      {nullptr, nullptr},                    {"ActionTENDINA", "Visualizza/Nascondi elenco soggetti"}};
  for (const auto& [nome, testo] : voci) {
    // A null name in the table stands for a separator.
    if (!nome) {
      menu->addSeparator();
      continue;
    }
    QAction* a = azioni->perNome(QLatin1String(nome));
    if (!a) continue;
    // The menu shows the page's own caption; the action keeps the main window's.
    auto* voce = menu->addAction(QString::fromUtf8(testo));
    // mid(6) cuts the leading "Action": "ActionAPPENDI" becomes "MenuItemAPPENDI".
    voce->setObjectName(QStringLiteral("MenuItem") + QLatin1String(nome).mid(6));
    // The entry is a separate QAction that passes its click on to the main window's action. Its
    // enabled state does not follow by itself, so it is copied again each time the menu is about
    // to open.
    QObject::connect(voce, &QAction::triggered, a, &QAction::trigger);
    QObject::connect(menu, &QMenu::aboutToShow, voce, [voce, a] { voce->setEnabled(a->isEnabled()); });
  }
  // The main window's export, imports and layout on this list.
  menu->addSeparator();
  struct Voce {
    const char* nome;
    const char* testo;
    const char* azione;
  };
  const Voce altre[] = {
      {"MenuItemESPORTAEXCELSOGGETTI", "Esporta elenco soggetti in formato Excel ...", "ActionESPORTAINEXCEL"},
      {"MenuItemIMPORTADAALTROARCHIVIO", "Importa soggetti da altro archivio ...", "ActionIMPORTADAALTROARCHIVIO"},
      {"MenuItemIMPORTASOGGETTIVOLTURA", "Importa soggetti da visura (PDF) ...", "ActionIMPORTASOGGETTIVOLTURA"},
      {"MenuItemPERSONALIZZALAYOUT", "Personalizza layout ...", "ActionPERSONALIZZALAYOUT"}};
  for (const Voce& v : altre) {
    QAction* a = azioni->perNome(QLatin1String(v.azione));
    if (!a) continue;
    auto* voce = menu->addAction(QString::fromUtf8(v.testo));
    voce->setObjectName(QLatin1String(v.nome));
    const QString nome = a->objectName();
    // Unlike the entries above, these do not trigger the action directly: they pass its name
    // together with the grid's name, so that the main window's routine is told which list the
    // command came from. With the action as context object, the connection ends when the action is
    // destroyed.
    QObject::connect(voce, &QAction::triggered, a,
                     [nome] { shared::EseguiAzioneMainDa(nome, QStringLiteral("GridSOGGETTIDBTableView1")); });
  }
}

// Nothing starts without a table or a selection. When avviaTrascinamento is set, the mime data is
// handed to it and not deleted here; otherwise QDrag takes ownership of it. Copy is the only
// action offered, so a drop target cannot ask for the subjects to be moved.
void PaginaSoggetti::trascina() {
  if (!modello_ || !modello_->tabella()) return;
  const QList<int> righe = righeSelezionate();
  if (righe.isEmpty()) return;
  QMimeData* dati = CreaDatiTrascinamento(*modello_->tabella(), righe, idFinestra_);
  if (avviaTrascinamento) {
    avviaTrascinamento(dati);
    return;
  }
  auto* drag = new QDrag(GridSOGGETTIDBTableView1);
  drag->setMimeData(dati);
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// Returns the number of subjects added, 0 when nothing could be taken, or the import's -1 after a
// failure it has already reported. Selection and title are touched only for a positive count.
int PaginaSoggetti::riceviSoggetti(const QMimeData* dati) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableSOGGETTI.isActive()) return 0;
  // Adding subjects by a drop needs the right that Appendi needs.
  if (!shared::UtenteAbilitato(shared::FunzioneElencoSoggetti, shared::LivelloModifica)) return 0;
  // The group is the index in the selector; an empty selection, index -1, becomes 0.
  const int n = ImportaSoggettiTrascinati(dati, idFinestra_, m->TableSOGGETTI, qMax(0, LookupComboBoxGRUPPI->currentIndex()));
  if (n > 0) {
    shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
    AggiornaTitoloElencoSoggetti(ricercaAvanzata());
  }
  return n;
}

bool PaginaSoggetti::eventFilter(QObject* oggetto, QEvent* evento) {
  // The list's title stays on show when the list is hidden: its double-click brings it back.
  if (oggetto == TitoloPanelRovivSOGGETTI && evento->type() == QEvent::MouseButtonDblClick) {
    alternaElenco();
    return true;
  }
  // Mouse and drag events of a scrolling view arrive at its viewport, not at the view, so the
  // viewport is the object compared here.
  if (oggetto != GridSOGGETTIDBTableView1->viewport()) return shared::Pagina::eventFilter(oggetto, evento);
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(evento);
      // The press is only recorded and then goes on to the view, which still has to select the row
      // that a drag would carry.
      if (e->button() == Qt::LeftButton) puntoPressione_ = e->position().toPoint();
      break;
    }
    case QEvent::MouseButtonRelease:
      puntoPressione_.reset();
      break;
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(evento);
      if (!puntoPressione_ || !(e->buttons() & Qt::LeftButton)) break;
      // Small movements with the button down are swallowed: if they reached the view it could
      // change the selection before the drag begins.
      if (!SuperaSogliaTrascinamento(*puntoPressione_, e->position().toPoint())) return true;
      // The point is cleared before trascina() because QDrag::exec() returns only when the drag is
      // over, and the release may never reach this filter. A point left behind could start a
      // second drag from an old position.
      puntoPressione_.reset();
      trascina();
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(evento);
      // A drag that began in this same window is refused, so dropping subjects back on their own
      // list does not duplicate them. The test is repeated at the drop.
      if (!SoggettiDaAltraFinestra(e->mimeData(), idFinestra_)) {
        e->ignore();
        return true;
      }
      // A move asked by the source becomes a copy: the subjects stay where they were.
      e->setDropAction(Qt::CopyAction);
      e->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(evento);
      if (!SoggettiDaAltraFinestra(e->mimeData(), idFinestra_)) {
        e->ignore();
        return true;
      }
      e->setDropAction(Qt::CopyAction);
      e->accept();
      riceviSoggetti(e->mimeData());
      return true;
    }
    default:
      break;
  }
  return shared::Pagina::eventFilter(oggetto, evento);
}

}  // namespace subjects
