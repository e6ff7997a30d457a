#pragma once
// The files of one folder as the desktop's file browser lists them, taking files
// dropped on it as copies (or, when the drop asks for it, as links) and opening a
// file on a double-click with the desktop's program.

#include <QListView>
#include <QString>
#include <QUrl>

class QFileSystemModel;

namespace subjects {

class CartellaFileView : public QListView {
  Q_OBJECT
 public:
  explicit CartellaFileView(QWidget* parent = nullptr);
  // Shows the folder (nothing for an empty path).
  void impostaCartella(const QString& cartella);
  const QString& cartella() const { return cartella_; }
  QFileSystemModel* modelloFile() const { return modello_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QFileSystemModel* modello_;
  QString cartella_;
};

// The local files among `file` copied (or linked) into the folder under their own
// names; a name the folder already holds is not replaced. Every file that could not
// be taken is named in one error box. The number taken.
int RiceviFileInCartella(const QList<QUrl>& file, const QString& cartella, bool collega);

}  // namespace subjects
