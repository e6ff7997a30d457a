#pragma once
// "Tree inspector": the elements of a model as a tree under their containers, from
// which several can be selected and given one LEFT, TOP, WIDTH or HEIGHT at once
// (to align them). The value typed in an editor is written into every selected row
// when the editor is left; the table is the designer's working copy.

#include <QDialog>
#include <QHash>

class QSpinBox;
class QStandardItemModel;
class QTreeView;

namespace printing {

class TreeInspectorForm : public QDialog {
  Q_OBJECT
 public:
  TreeInspectorForm(const QString& cTableName, bool lDesignCopertina, QWidget* parent = nullptr);

  QTreeView* TreeSTRUTTURA = nullptr;
  QSpinBox* SpinLEFT = nullptr;
  QSpinBox* SpinTOP = nullptr;
  QSpinBox* SpinWIDTH = nullptr;
  QSpinBox* SpinHEIGHT = nullptr;
  bool lResult = false;

  // The tree's item of an element, to select it in tests and after a refresh.
  QModelIndex indice(qint64 idunico) const;
  // Leaving the editor of a field: its pending value goes into every selected row.
  void ScriviSospeso(const QString& campo);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CaricaAlbero();
  void CaricaValori();
  QSpinBox* editore(const QString& campo) const;

  QString m_tabella;
  bool m_copertina;
  QStandardItemModel* m_modello = nullptr;
  QHash<QString, int> m_sospesi;  // field → value confirmed, not yet written
  bool m_caricamento = false;
};

// The element's line in the tree: "Etichetta (12) "Totale"", "Pannello (3)".
QString DescrizioneElemento(int tipo, qint64 idunico, const QString& caption, bool lDesignCopertina);

// True when at least one row's place or size was written. `cTableName` may carry the
// archive folder before the table's name; the table is read in the archive's session.
bool EseguiTreeInspector(const QString& cTableName, bool lDesignCopertina, QWidget* parent = nullptr);

}  // namespace printing
