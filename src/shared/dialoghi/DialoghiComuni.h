#pragma once
// Small modal dialogs many areas open through one routine each: a choice from a
// list of strings, a memo viewer and editor, the professional-liability insurance
// of a subject, and the choice of a grid's visible columns. Each routine builds
// its form, passes the arguments in its public fields, runs it and reads the
// answer back from them.

#include "shared/griglie/ModelloTabella.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace shared {
class EditorData;
}

namespace db {
class Table;
}

namespace shared {

// The parent of the program's dialogs: the main window when there is one.
QWidget* FinestraPrincipale();

class StringListSelectionForm : public QDialog {
  Q_OBJECT
 public:
  explicit StringListSelectionForm(QWidget* parent = nullptr);
  // The strings in the combo box (combo) or in the list; the item equal to
  // `preseleziona` is chosen (none when it is missing), else the first one.
  void carica(const QStringList& elenco, const QString& preseleziona, bool combo);

  int nSelezione = -1;
  QComboBox* ComboBoxELENCO;
  QListWidget* ListBoxELENCO;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  void conferma();
  bool combo_ = false;
};

// The index of the chosen string; -1 when cancelled or nothing is chosen.
int EseguiStringListSelection(const QStringList& elenco, const QString& titolo, const QString& preseleziona,
                              bool combo);

class RovivEditorForm : public QDialog {
  Q_OBJECT
 public:
  explicit RovivEditorForm(QWidget* parent = nullptr);
  void prepara();  // from the public fields below

  QString cTitolo;
  QString cTesto;
  bool lEditabile = false;
  QString cResult;
  QPlainTextEdit* MemoTESTO;
  QPushButton* ButtonOK;
  QPushButton* ButtonCHIUDI;
};

// The text as confirmed with OK; the given text when closed otherwise.
QString EseguiRovivEditor(const QString& titolo, const QString& testo, bool editabile);

class DatiAssicurazioneForm : public QDialog {
  Q_OBJECT
 public:
  DatiAssicurazioneForm(db::Table& soggetti, bool secondaPolizza, QWidget* parent = nullptr);

  QLineEdit* EditPRESSO;
  QLineEdit* EditNUMERO;
  QLineEdit* EditMASSIMALE;
  shared::EditorData* EditDATA;
  QLabel* LabelMASSIMALE;
  QLabel* LabelNOTA;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  void conferma();
  db::Table& soggetti_;
};

// Edits the insurance data of the subject the table is positioned on (the second
// policy: the fields with the suffix SP110). OK posts the row; Annulla cancels the edit.
void EseguiDatiAssicurazione(db::Table& soggetti, bool secondaPolizza);

// The columns offered are those whose tag (RuoloTagColonna, griglie/ModelloTabella.h) is not negative.
class PersonalizzazioneLayoutForm : public QDialog {
  Q_OBJECT
 public:
  explicit PersonalizzazioneLayoutForm(QWidget* parent = nullptr);
  void prepara();  // lists the columns of the grid's header
  bool salva();    // the choice into GRIDLAYOUT

  QHeaderView* GridDBTableViewTEMP = nullptr;  // the grid's columns
  int nIdGrid = 0;
  bool lResult = false;
  QListWidget* CheckListBoxCOLONNE;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};

// True when the choice of visible columns was saved for the signed-in user; the
// caller then applies the layout.
bool EseguiPersonalizzazioneLayout(QHeaderView* colonne, int nIdGrid);

}  // namespace shared
