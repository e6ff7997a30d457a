#pragma once
// The table of the agenda's categories (CATEGORIE rows of kind 11) with their
// colours, from which a category is picked by a double click; and the filling of the
// category drop-downs of the editors from the same rows.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace agenda {

// The colours of the colour drop-down, as stored in COLORE (0x00BBGGRR): the
// sixteen HTML 4 named colours, then the eleven of the program.
const QList<int>& ColoriCategoria();
QColor ColoreDaArchivio(int colore);
int ColoreInArchivio(const QColor& colore);

// The categories of kind 11 into a drop-down: the description shown, the colour
// (Qt::UserRole) and IDUNICO (Qt::UserRole + 1) carried, a swatch beside the text.
void CaricaCategorie(QComboBox* combo);

class TabellaCategorieForm : public QDialog {
  Q_OBJECT
 public:
  TabellaCategorieForm(bool mostraColore, bool soloDescrizioni, QWidget* parent = nullptr);

  QLabel* TitoloBANDA;
  QToolButton* ButtonMENU;
  QTableWidget* Grid;
  QPushButton* ButtonCHIUDI;
  QMenu* PopupMenu;
  QString cResult;

  void Appendi();
  void Elimina();
  void ricarica();

 private:
  void scriviDescrizione(int riga);
  void scriviColore(int riga, int colore);
  bool mostraColore_;
};

// "DESCRIZIONE\tCOLORE" of the row double-clicked; empty when closed otherwise.
QString EseguiTabellaCategorieScheduler(bool mostraColore, bool soloDescrizioni);

}  // namespace agenda
