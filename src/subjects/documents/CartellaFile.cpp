/*
 * Shows one folder in a list view and takes files dropped on it. The drag handlers and the drop
 * share one test, a folder being set and a local file being among the dropped ones; the drop then
 * passes the URLs to RiceviFileInCartella, which does the file work and reports failures. The view
 * itself never writes to the folder.
 */
#include "subjects/documents/CartellaFile.h"

#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeData>

namespace subjects {

namespace {

// One local file is enough to accept a mixed drop; the other URLs are passed over later.
bool fileLocali(const QMimeData* dati) {
  if (!dati || !dati->hasUrls()) return false;
  for (const QUrl& u : dati->urls())
    if (u.isLocalFile()) return true;
  return false;
}

}  // namespace

CartellaFileView::CartellaFileView(QWidget* parent) : QListView(parent), modello_(new QFileSystemModel(this)) {
  modello_->setReadOnly(true);  // drops are ours: never moves, never replaces
  modello_->setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  setModel(modello_);
  setViewMode(QListView::ListMode);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) shared::ApriFile(modello_->filePath(i));
  });
}

void CartellaFileView::impostaCartella(const QString& cartella) {
  cartella_ = cartella;
  // Without a folder the view is disabled, and the empty cartella_ makes the drag handlers refuse.
  if (cartella.isEmpty()) {
    setRootIndex(modello_->setRootPath(QString()));
    setEnabled(false);
    return;
  }
  // The model watches its root path, so files added later show up without a refresh.
  setRootIndex(modello_->setRootPath(cartella));
  setEnabled(true);
}

void CartellaFileView::dragEnterEvent(QDragEnterEvent* e) {
  if (!cartella_.isEmpty() && fileLocali(e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void CartellaFileView::dragMoveEvent(QDragMoveEvent* e) {
  if (!cartella_.isEmpty() && fileLocali(e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void CartellaFileView::dropEvent(QDropEvent* e) {
  if (cartella_.isEmpty() || !fileLocali(e->mimeData())) {
    e->ignore();
    return;
  }
  const bool collega = e->dropAction() == Qt::LinkAction;
  // A proposed move becomes a copy, so the program the files come from is not told to remove its
  // originals. The action is set before accept(), which keeps it.
  e->setDropAction(collega ? Qt::LinkAction : Qt::CopyAction);
  e->accept();
  RiceviFileInCartella(e->mimeData()->urls(), cartella_, collega);
}

// Goes on after a failure: of three files, one with a name already present, two are taken, 2 is
// returned and the box names the third. A folder can be linked but not copied.
int RiceviFileInCartella(const QList<QUrl>& file, const QString& cartella, bool collega) {
  int presi = 0;
  QStringList rifiutati;
  for (const QUrl& u : file) {
    if (!u.isLocalFile()) continue;
    const QFileInfo origine(u.toLocalFile());
    const QString destinazione = QDir(cartella).filePath(origine.fileName());
    bool ok = false;
    // exists() follows links and is false for one whose target is gone, hence the second test.
    if (QFileInfo::exists(destinazione) || QFileInfo(destinazione).isSymLink())
      ok = false;  // never over a file of the document
    else if (collega)
      ok = QFile::link(origine.absoluteFilePath(), destinazione);
    else
      ok = origine.isFile() && QFile::copy(origine.absoluteFilePath(), destinazione);
    if (ok)
      ++presi;
    else
      rifiutati << QDir::toNativeSeparators(origine.absoluteFilePath());
  }
  if (!rifiutati.isEmpty())
    shared::MessaggioErrore(
        QStringLiteral("Impossibile copiare nella cartella del documento i file seguenti (un file con lo stesso nome "
                       "potrebbe essere già presente)"),
        rifiutati.join(QLatin1Char('\n')));
  return presi;
}

}  // namespace subjects
