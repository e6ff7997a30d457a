#pragma once
// "Definizione variabili linguaggio C.A.T.": the archive's template variables
// (VARIABILI) as a tree of categories and variables, the detail of the one
// selected, the menus that write the language's syntax into a definition, and the
// PDF "Tabella Variabili". Only an administrator changes them; the others read.

#include "platform/db/Table.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace office {

class DefinizioneVariabiliForm : public QDialog {
  Q_OBJECT
 public:
  explicit DefinizioneVariabiliForm(QWidget* parent = nullptr);
  ~DefinizioneVariabiliForm() override;

  // FormShow: the table, the tree and the two insertion menus. False when the
  // variables cannot be read (already told).
  bool prepara();

  QTreeWidget* TreeListVARIABILI = nullptr;
  QStackedWidget* PageControlDETTAGLI = nullptr;
  QLineEdit* EditCATEGORIA = nullptr;
  QLineEdit* EditNOME = nullptr;
  QPlainTextEdit* MemoVALORE = nullptr;
  QComboBox* ComboBoxCOLORE = nullptr;
  QCheckBox *CheckBoxDATAESTESA = nullptr, *CheckBoxBOLD = nullptr, *CheckBoxITALICO = nullptr,
            *CheckBoxSOTTOLINEATO = nullptr, *CheckBoxCHIEDIVALORE = nullptr;
  QLineEdit* EditDOMANDAVALORE = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;
  QMenu* PopupMenuVARIABILI = nullptr;
  QMenu* PopupMenuDEFINIZIONE = nullptr;
  QMenu* VariabiliMenu = nullptr;
  QMenu* CampiMenu = nullptr;
  db::Table TableVARIABILI;

  void AppendiVariabile1Click();
  void DuplicaVariabile1Click();
  void EliminaVariabile1Click();
  void AppendiCategoria1Click();
  void Stampa1Click();
  // Writes the object's text at the definition's caret (kinds as the menus use them).
  void ScriviOggettoCAT(int tipo, const QString& testo);
  // Posts what the detail shows into the current row; false (with the reason told)
  // when the name is empty or taken: nothing is lost, the row stays as typed.
  bool salvaCorrente();
  // The PDF "Tabella Variabili" in the temporary folder; its path, empty on failure.
  QString StampaTabellaVariabili();
  qint64 corrente() const { return corrente_; }
  bool solaLettura() const { return solaLettura_; }
  void seleziona(qint64 id);

 protected:
  void done(int r) override;

 private:
  QToolButton* costruisciAlbero(QWidget* split);
  QToolButton* costruisciDettagli(QWidget* split);
  QWidget* costruisciPaginaVariabile();
  void costruisciMenuVariabili(QToolButton* titolo);
  void costruisciMenuDefinizione(QToolButton* titoloD);
  void collegaEventi();
  void caricaAlbero(qint64 seleziona);
  void mostra(qint64 id);
  void CreaMenuVariabili();
  void CreaMenuCampi();
  void inserisci(const QString& testo);
  bool nuovaRiga(qint64 categoria, const QString& nome);

  qint64 corrente_ = 0;
  bool caricando_ = false;
  bool solaLettura_ = true;
};

void EseguiDefinizioneVariabili();

}  // namespace office
