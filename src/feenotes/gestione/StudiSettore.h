#pragma once
// The sector-study codes of a fee note in the register's sector-study view: the
// client category (SS_CLIENTELA), the other year the prints count it under
// (ANNOSS), and the codes of its lines (SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI).
// The code tables and their pickers belong to the sector-study tables, reached
// through feenotes::ingressi().

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace feenotes {

class PannelloStudiSettore : public QWidget {
  Q_OBJECT
 public:
  explicit PannelloStudiSettore(QWidget* parent = nullptr);

  // Shows the document (0: none) and its lines.
  void carica(qint64 documento);
  qint64 documento() const { return documento_; }

  void scegliClientela();
  void eliminaClientela();
  // The code of the current line in the column of `campo` ("SS_AREE", …).
  void scegliCodice(const QString& campo);
  void azzeraCodice(const QString& campo);
  void assegnamentoMultiplo();
  void altroAnno();

  QLineEdit* ButtonEditSS_CLIENTELA;
  QAction* ActionSCEGLICLIENTELA;
  QAction* ActionELIMINACLIENTELA;
  QPushButton* LabelANNOSS;
  QLabel* DBLabelANNOSS;
  QTableWidget* GridDETTAGLI;
  QMenu* PopupMenuDETTAGLI;

 Q_SIGNALS:
  // The document's own fields changed: the register reads its list again.
  void documentoCambiato(qint64 documento);

 private:
  db::Session* dati() const;
  bool abilitato() const;
  qint64 rigaCorrente() const;
  void caricaRighe();
  qint64 documento_ = 0;
  QList<qint64> righe_;
};

}  // namespace feenotes
