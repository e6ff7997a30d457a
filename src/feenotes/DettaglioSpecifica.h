#pragma once
// "Dettaglio specifica": one line of a fee note (or of a template) in a modal
// dialog: text, kind, gross, discount and net, VAT code and contribution flags,
// account, e-invoice references and the tariff behind it. Priced lines reopen in
// their calculator; free fee lines can be priced or handed to the decree wizards.
// The import and the wizards post the line at once; "OK" posts the rest and
// rebuilds the sister expense lines of an imported result; "Annulla" drops only
// what is still pending. Without right 9 at level 3 the line is shown read-only.

#include "feenotes/RigheSorelle.h"
#include "platform/db/Table.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace feenotes {

class DettaglioSpecificaForm : public QDialog {
  Q_OBJECT
 public:
  explicit DettaglioSpecificaForm(QWidget* parent = nullptr);
  ~DettaglioSpecificaForm() override;

  qint64 nIDParcella = 0;
  int nOrdine = 0;
  qint64 nIDSpecifica = 0;
  bool lSchemaParcella = false;
  bool lResult = false;

  // Opens the line and lays the form out for it; false after "ID non trovato".
  bool FormShow();

  db::Table TableDETTAGLI;
  db::Table TableTABELLAIVA;

  QPlainTextEdit* DBMemoDESCRIZIONE;
  QTabWidget* PageControl;
  QComboBox* DBImageComboBoxTIPOLOGIA;
  QLineEdit* DBTextEditCOMPENSOLORDO;
  QComboBox* DBImageComboBoxTIPOSCONTO;
  QLineEdit* DBTextEditSCONTO;
  QLineEdit* DBTextEditSCONTOPERC;
  QLabel* LabelPERC;
  QLineEdit* DBTextEditCOMPENSONETTO;
  QCheckBox* DBCheckBoxCONGLOBAMENTO;
  QLabel* LabelVACAZIONE;
  QComboBox* DBLookupComboBoxCODICEIVA;
  QCheckBox* DBCheckBoxCALCOLARA;
  QCheckBox* DBCheckBoxCALCOLACASSA;
  QCheckBox* DBCheckBoxCALCOLAINPS;
  QLineEdit* DBButtonEditCODICEALFACP;
  QLabel* LabelCONTO;
  QPlainTextEdit* DBMemoDESCSCONTO;
  QLineEdit* DBButtonEditRIFAMM;
  QLineEdit* DBButtonEditALTRIDATIGESTIONALI;
  QPushButton* SpeedButtonDM1432013;
  QPushButton* SpeedButtonDM1402012;
  QPushButton* SpeedButtonTARIFFARIO;
  QPushButton* SpeedButtonTARIFFARI;
  QMenu* PopupMenuTARIFFARI;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

  // The handlers a user reaches through the controls, callable from tests.
  void ricalcolaRiga();
  void AggiornaStatoSconto();
  void CallTariffario(int codice);
  void SpeedButtonTARIFFARIOClick();
  void modificaVacazione();
  void ButtonOKClick();
  void ButtonANNULLAClick();

 public Q_SLOTS:
  void done(int r) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void paginaImporti();
  void paginaFiscale();
  void paginaFatturaElettronica();
  QHBoxLayout* barraPulsanti();
  Contenitore contenitore() const { return {nIDParcella, lSchemaParcella}; }
  bool abilitato() const;
  int intero(const char* campo) const;
  void pulsantiTariffa();
  void mostraVacazione();
  void importaRisultato();
  bool salvaConRigheSorelle();
  void wizard(int codice);
  void codiceIvaScelto();
  void sceltaConto();
  void contoDigitato();
  void altriDatiGestionali();
  std::optional<SpeseTariffa> importato_;
};

// Opens the editor on the line (document or template id, ORDINE, IDUNICO); true
// on "OK", false on "Annulla" or when the line is missing.
bool EseguiDettaglioSpecifica(qint64 parcella, int ordine, qint64 specifica, bool schema);

}  // namespace feenotes
