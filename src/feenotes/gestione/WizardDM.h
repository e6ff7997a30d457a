#pragma once
// The decree fee wizards on one fee line: "DM 143/2013", its "DM 17/06/2016" form
// (kinds 10 and 11) and "DM 140/2012" (kind 9). Pages: the destination in table Z-1,
// V with P and G, the services of table Z-2 by phase, the chosen services (not for
// 140/2012) and the summary; "Fine" writes the line's inputs, its amount and its
// text, and for 2016 the lump-sum expense line. A new line closed without "Fine" is
// deleted. The choices live in the dialog, never in the shared system tables.

#include "feenotes/gestione/TavoleDM.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

namespace db {
class Session;
}

namespace feenotes {

class WizardDMForm : public QDialog {
  Q_OBJECT
 public:
  enum Pagina { TavolaZ1 = 0, ParametriVPG = 1, ParametriQ = 2, GrigliaRiepilogo = 3, Riepilogo = 4 };

  WizardDMForm(dm::Decreto decreto, db::Session& dati, qint64 documento, qint64 riga, bool schema,
               bool modificaDaDettaglio, QWidget* parent = nullptr);
  ~WizardDMForm() override;

  // Reads the tables and the line; false (with its message) when the wizard cannot run.
  bool FormShow();
  void ButtonAVANTIOKClick();
  void ButtonINDIETROClick();
  void ButtonANNULLAClick();
  void done(int r) override;

  bool lModifica = false;
  bool lModificaDaDettaglio = false;
  bool lCalcoloCompleto = false;
  qint64 nIDCategoria = 0;

  QStackedWidget* PageControlMAIN;
  QTreeWidget* TreeZ1;
  QPlainTextEdit* MemoDESCRIZIONE;
  QLineEdit* EditTEMPN3;    // V
  QLineEdit* EditTEMPN29;   // P
  QLineEdit* EditTEMPN5;    // G (D.M. 143/2013)
  QDoubleSpinBox* SpinEditTEMPN5;  // G (D.M. 140/2012)
  QLabel* LabelRANGE;
  QLabel* LabelTEMPI1;
  QLineEdit* EditTEMPI1;    // inhabitants
  QTabWidget* PageControlPARAMETRIQ;
  QTabWidget* PageControlPROGETTAZIONE;
  QLineEdit* EditTOTALEQ;
  QCheckBox* CheckBoxLOGIC6;
  QPushButton* ButtonVISUALIZZAARTICOLI;
  QTableWidget* GridRIEPILOGO;
  QLineEdit* EditTOTALERIEPILOGO;
  QLabel* LabelRIEPILOGO;
  QCheckBox* CheckBoxLOGIC1;
  QCheckBox* CheckBoxLOGIC2;
  QCheckBox* CheckBoxLOGIC3;
  QCheckBox* CheckBoxLOGIC4;
  QCheckBox* CheckBoxLOGIC5;
  QGroupBox* GroupRIDUZIONE;
  QLineEdit* EditTEMPN8;
  QLineEdit* EditTEMPN7;
  QGroupBox* GroupSPESE;
  QDoubleSpinBox* SpinEditSPESE;
  QLabel* LabelMASSIMOSPESE;
  QPushButton* ButtonINDIETRO;
  QPushButton* ButtonAVANTIOK;
  QPushButton* ButtonANNULLA;

  // The phase grids, by phase (1-6, or 1-4 for 140/2012) and for the design phase
  // by sub-tab: the grid showing a service code, nullptr when none.
  QTableWidget* grigliaDi(const QString& codice) const;
  dm::TavoleDM& tavole() { return tavole_; }
  double sommaQ() const { return sommaQ_; }
  double compenso() const { return cp_; }

 private:
  struct Griglia {
    QTableWidget* tabella = nullptr;
    int fase = 0;
    QString schema;
    QList<int> righe;
  };
  bool dm140() const { return decreto_ == dm::Decreto::DM1402012; }
  bool dm2016() const { return decreto_ == dm::Decreto::DM17062016; }
  const dm::Destinazione* destinazione() const;
  int campoQ() const;
  double valore() const;
  double grado() const;
  int abitanti() const;
  void costruisci();
  QGroupBox* gruppo(const char* nome, const QString& titolo140, const QString& titolo) const;
  bool conSpeseForfettarie() const;
  void rangeGrado(const dm::Destinazione& d);
  QWidget* paginaZ1();
  QWidget* paginaVPG();
  QWidget* paginaQ();
  QWidget* paginaGrigliaRiepilogo();
  QWidget* paginaRiepilogo();
  QHBoxLayout* barraPulsanti();
  QTableWidget* nuovaGriglia(int fase, const QString& schema, QWidget* parent);
  void calcolaParametroP();
  void calcolaIncidenze();
  void mostraTotale();
  void riempiGriglie();
  void aggiornaGriglie();
  void settaPageControl();
  void cellaCambiata(const Griglia& g, QTableWidgetItem* item);
  void aggiornaRiduzione();
  void mostraRiepilogo();
  void caricaSceltaMemorizzata(const QString& testo);
  bool scriviRiga(QString* errore);
  bool scriviSpeseForfettarie(bool eliminaSpese, QString* errore);
  void articolo();
  const dm::RigaZ2* prestazioneCorrente() const;

  dm::Decreto decreto_;
  db::Session& dati_;
  qint64 documento_;
  qint64 riga_;
  bool schema_;
  dm::TavoleDM tavole_;
  dm::TotaleIncrementale totale140_;
  QList<Griglia> griglie_;
  double sommaQ_ = 0;
  double cp_ = 0;
  dm::Riduzione riduzione_;
  bool aggiornando_ = false;
};

// The entry routines the fee notes call (registered by RegistraWizardDM).
bool EseguiWizardDM(dm::Decreto decreto, qint64 documento, qint64 riga, bool schema, bool daDettaglio);
void RegistraWizardDM();

}  // namespace feenotes
