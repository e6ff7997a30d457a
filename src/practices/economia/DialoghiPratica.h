#pragma once
// The practice area's small modal dialogs: the task types picked from the step
// templates, the bulk deletion of a practice's bookings, the health-authority
// offices (table or picker into PRATICHE.ASL) and the picture viewer.

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "practices/ServiziPratiche.h"

#include "platform/db/Table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace shared {
class VistaGriglia;
}

namespace practices {

// "Selezione incombenze": steps (not selectable) and their tasks, ticked one by one.
class TSelezioneIncombenzeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSelezioneIncombenzeForm(QWidget* parent = nullptr);
  QString cResult;
  QTreeWidget* albero() const { return albero_; }
  // Ticks or unticks a task (a step is left alone).
  void cambiaStato(QTreeWidgetItem* voce);
  void ButtonOKClick();

 private:
  QTreeWidget* albero_ = nullptr;
};

// "Elimina spese e prestazioni": the practice's bookings of the ticked kinds, of one
// user or (with right 13/7) of every user.
class TEliminaSPUtenteForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEliminaSPUtenteForm(qint64 pratica, QWidget* parent = nullptr);
  qint64 nIDPratica = 0;
  bool lResult = false;
  QComboBox* utenti() const { return utenti_; }
  void ButtonOKClick();

 private:
  QCheckBox *prestazioni_ = nullptr, *spese_ = nullptr, *anticipazioni_ = nullptr;
  QComboBox* utenti_ = nullptr;
};

// "Tabella uffici ASL": with a practice table a picker, else the table's editor.
class TArchiviASLForm : public QDialog {
  Q_OBJECT
 public:
  explicit TArchiviASLForm(db::Table* pratica, QWidget* parent = nullptr);
  db::Table* DBISAMTablePRATICA = nullptr;
  db::Table TableARCHIVIOASL;
  shared::VistaGriglia* griglia() const { return griglia_; }
  void ButtonOKClick();
  void aggiungi();
  void elimina();

 private:
  shared::VistaGriglia* griglia_ = nullptr;
};

// "Visualizzatore immagini": the picture centred; a large one scrolls.
class TViewImgForm : public QDialog {
  Q_OBJECT
 public:
  explicit TViewImgForm(const QPixmap& immagine, QWidget* parent = nullptr);
  QScrollArea* area() const { return area_; }

 private:
  QScrollArea* area_ = nullptr;
};

QString EseguiSelezioneIncombenze();
// Needs right 8/7; false (nothing shown) without it.
bool EseguiEliminaSPUtente(qint64 pratica);

}  // namespace practices
