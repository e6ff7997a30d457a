#pragma once
// The dialog "Stampa elenchi": the column groups not chosen on the left, the
// chosen ones on the right in print order, the four move buttons between them.
// It prints the customisable list; the personal-data and economic-data lists are
// printed by the same entry routine without showing it. Nothing of the choice
// survives the dialog. Also the year picker those two lists ask first.

#include "subjects/prints/ColonneElenco.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace subjects::prints {

class StampaElenchiForm : public QDialog {
  Q_OBJECT
 public:
  StampaElenchiForm(const SoggettiStampa& soggetti, QWidget* parent = nullptr);

  QListWidget* ListBox1;  // the groups not chosen
  QListWidget* ListBox2;  // the chosen groups, left to right
  QPushButton* SpeedButton1;  // ">"
  QPushButton* SpeedButton2;  // ">>"
  QPushButton* SpeedButton3;  // "<<"
  QPushButton* SpeedButton4;  // "<"
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonANNULLA;

  QString cAnno;
  ColonneElenco colonne;  // built by GestioneColonne at each print

  // One move (">" or "<"), or all of them (">>", "<<").
  void SpostaVoce(QListWidget* origine, QListWidget* destinazione);
  void ButtonSTAMPAClick();
  // Kind 1 customisable, 2 personal data, 3 economic data; false when nothing was written.
  bool StampaElencoSoggetti(int tipo);

 private:
  void FormShow();
  QStringList scelti() const;
  SoggettiStampa soggetti_;
};

// Kind 1 shows the dialog; 2 and 3 print at once for the year ("TUTTI" or four digits).
void EseguiStampaElenchi(const SoggettiStampa& soggetti, int tipo, const QString& anno);

// The year picker: "TUTTI" then 2006 to this year; the chosen text, empty when cancelled.
class SelectAnnoForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelectAnnoForm(QWidget* parent = nullptr);
  QComboBox* ComboBox1;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
  QString cResult;
};
QString EseguiSelectAnno();

}  // namespace subjects::prints
