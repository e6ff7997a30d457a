#pragma once
// "Stampa indici sintetici di affidabilità (Studi di settore)": the ISA figures of
// the accounting year for one professional kind, as a PDF report or a workbook, or
// the list of the fee notes that cannot be analysed. The engagement counts of the
// industrial experts' and engineers' returns are typed into the window or computed
// from the practices ("Calcola numero incarichi").

#include "taxfiles/StudiSettoreCalcolo.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class Session;
}
namespace report {
struct Documento;
}
namespace sheet {
class LibroXlsx;
}

namespace taxfiles {

// The text of a row (code and description, the code alone when the code table does
// not know it; empty for the closing rows).
struct TestoRigaIsa {
  QString codice, descrizione;
};
TestoRigaIsa TestoRiga(db::Session& sistema, const RigaIsa& riga, const QStringList& codiciIncarichi, bool pdf);

// The report's pages: the groups with their headings, numbers and percentages.
bool DisegnaFigureIsa(db::Session& sistema, const FigureIsa& figure, const QString& professionista, const QString& studio,
                      const QString& tipo, report::Documento* documento, QString* errore);
// The workbook of the figures (sheet "Report ISA - Studi di settore").
void CompilaFoglioIsa(db::Session& sistema, const FigureIsa& figure, const QString& tipo, sheet::LibroXlsx* libro);
// The landscape list of the notes of the year that the kind cannot analyse.
bool DisegnaParcelleProblemi(db::Session& dati, int anno, const QString& tipo, report::Documento* documento,
                             QString* errore);

class StampaStudiSettoreForm : public QDialog {
 public:
  StampaStudiSettoreForm(db::Session& dati, db::Session& sistema, int nRecords, QWidget* parent = nullptr);

  int nRecords;
  bool lEmpty = false;
  QString cMessaggio;
  FigureIsa figure;
  QString fileScritto;  // the last file written, empty when none

  QComboBox* ComboBoxPROFESSIONISTI;
  QComboBox* ComboBoxFORMATO;  // 0 PDF, 1 XLS
  QWidget* PanelINCARICHI;
  QLabel* LabelCODICE[5];
  QLineEdit* EditNUMERO[5];
  QPushButton* ButtonCALCOLAINCARICHI;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

  QString tipo() const;
  void cambiaTipo();
  void calcolaIncarichi();
  void ok();

 private:
  void controllaNumero(int i);
  bool scrivi(bool problemi);
  QString numeri_[5];  // the counts as last accepted
  db::Session& dati_;
  db::Session& sistema_;
};

// The window on the main window's sessions.
void EseguiStampaStudiSettore(int nRecords);

}  // namespace taxfiles
