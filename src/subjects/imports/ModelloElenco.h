#pragma once
// What the import dialogs share: a read-mostly table model whose columns are
// described by functions over the dialog's own rows, the file chooser with the
// test seam, and the grid set-up.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <functional>

class QDialog;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace subjects::imports {

class ModelloElenco : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Colonna {
    QString titolo;
    int larghezza = 100;
    std::function<QVariant(int riga, int ruolo)> dato;            // DisplayRole, CheckStateRole, …
    std::function<bool(int riga, const QVariant& valore)> scrivi;  // editable when set
  };

  ModelloElenco(std::function<int()> righe, QObject* parent = nullptr) : QAbstractTableModel(parent), righe_(std::move(righe)) {}
  void impostaColonne(QVector<Colonna> colonne);
  const QVector<Colonna>& colonne() const { return colonne_; }
  // After the rows changed under the model.
  void ricarica();
  void rigaCambiata(int riga);

  int rowCount(const QModelIndex& genitore = {}) const override;
  int columnCount(const QModelIndex& genitore = {}) const override;
  QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

 private:
  std::function<int()> righe_;
  QVector<Colonna> colonne_;
};

// A grid of the dialogs: the model's widths, whole rows selected (several when
// asked). The form's shared handlers make the wheel move the current row.
void ImpostaGriglia(QTableView* griglia, ModelloElenco* modello, bool selezioneMultipla);

// Widens a column to its content when the font needs more room than its width.
void AllargaColonna(QTableView* griglia, int colonna);

// The tick menu of a list ("PopupMenuSELEZIONE"): its two entries tick or untick
// every row through `spunta`; it opens on the grid's context menu.
QMenu* MenuSpunte(QTableView* griglia, const QString& tutti, const QString& nessuno, std::function<void(bool)> spunta);

// A button with its object name, and the dialog's layout: the main widget above,
// the buttons at the bottom right; then the shared handlers of every form.
QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* genitore);
void DisponiDialogo(QDialog* dialogo, QWidget* centrale, std::initializer_list<QPushButton*> pulsanti);

// The imports need right 1 at level 3; without it the user is told and false returned.
bool DirittoImportazione();

// Asks for a file to open (filter as the programs write it: "Descrizione|*.A;*.B|...",
// compared without regard to case); empty when cancelled. In tests the scripted
// input responder answers with the file's name under the dialog's title.
QString ScegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro, QWidget* genitore = nullptr);

}  // namespace subjects::imports
