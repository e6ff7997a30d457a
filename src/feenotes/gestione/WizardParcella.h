#pragma once
// "Creazione guidata parcella": the modal dialog every new customer document starts
// from (client, series, kind of content, contribution and withholding options), and
// the editor's back calculation that refills a document with one line. The writing
// itself is CreaDocumento's; the dialog collects the choices.

#include "feenotes/gestione/CreazioneParcella.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace feenotes {

class WizardParcellaForm : public QDialog {
  Q_OBJECT
 public:
  explicit WizardParcellaForm(QWidget* parent = nullptr);

  QString cTipoDocumento;
  qint64 nIDFattura = 0;
  qint64 nIDSoggetto = 0;
  qint64 nIDPratica = 0;
  qint64 nSezionale = 0;
  QString cOggetto;
  QString cTipoCassa;
  bool lRefreshCalcoli = false;
  int nTipoTariffa = -1;
  qint64 nResult = 0;

  void FormShow();
  void ButtonOKClick();
  void cxComboBoxTIPOPropertiesChange();
  void opzioneCambiata(QCheckBox* box);
  void cxCheckBoxRITENUTABANCARIAPropertiesChange();
  void cxButtonEditCLIENTEPropertiesButtonClick(bool nuovo);
  // The source pickers of kinds 3 to 5.
  void sceltaOrigine(int contenuto);
  // The choice a picker would make, for a caller that knows it (the client, a source).
  void impostaCliente(qint64 codice);
  void impostaOrigine(int contenuto, qint64 documento);

  QComboBox* ComboBoxTIPO;
  QComboBox* ImageComboBoxSEZIONALE;
  QStackedWidget* PageControlMAIN;
  QComboBox* LookupComboBoxSCHEMAPARCELLA;
  QComboBox* ComboBoxTARIFFARIO;
  QLineEdit* ButtonEditPREVENTIVO;
  QLineEdit* ButtonEditAVVISO;
  QLineEdit* ButtonEditPARCELLA;
  QDoubleSpinBox* SpinEditTOTALEDOCUMENTO;
  QLineEdit* ButtonEditCLIENTE;
  QComboBox* LookupComboBoxALIQUOTAIVACASSA;
  QCheckBox* CheckBoxCALCOLARA;
  QDoubleSpinBox* SpinEditALIQUOTARA;
  QCheckBox* CheckBoxRITENUTABANCARIA;
  QCheckBox* CheckBoxCALCOLACASSA;
  QDoubleSpinBox* SpinEditALIQUOTACASSA;
  QCheckBox* CheckBoxCALCOLAINPS;
  QDoubleSpinBox* SpinEditALIQUOTAINPS;
  QCheckBox* CheckBoxSPLITPAYMENT;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  QWidget* pagineOrigine();
  void rigaCliente(QFormLayout* form, QAction** nuovoCliente, QAction** sceltaCliente);
  void righeOpzioni(QFormLayout* form);
  void collega(QAction* nuovo, QAction* scegli);
  void leggiOpzioni(const OpzioniDocumento& o);
  OpzioniDocumento opzioni() const;
  void aggiornaOK();
  qint64 origini_[3] = {0, 0, 0};
  int righe_[4] = {0, 0, 0, 0};  // templates, quotes, advice notes, fee notes
};

struct EsitoWizardParcella {
  qint64 documento = 0;
  bool ricalcola = false;
  int tipoTariffa = -1;
  qint64 sezionale = 0;
};
// EseguiWizardParcella: the document written (0 = none) with the flags for the caller.
EsitoWizardParcella EseguiWizardParcella(const QString& tipoDocumento, qint64 documento, qint64 soggetto, qint64 pratica,
                                         qint64 sezionale);

}  // namespace feenotes
