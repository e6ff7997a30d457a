#pragma once
// "Dettaglio fattura passiva": the modal editor of a purchase invoice or a supplier
// credit note. In double entry it has a grid of cost lines whose totals follow each
// change; in the cash book (DettaglioFatturaPassivaPrimaNotaForm) the totals are
// typed. "Registra" asks its questions, takes the first payment and writes and books
// the document in one transaction (RegistraDocumentoPassivo); a reverse-charge
// purchase then gets its self-invoice. It also opens on a received e-invoice.

#include "accounting/FatturePassive.h"
#include "accounting/editori/Editori.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}

namespace accounting {

struct TestataDettaglio;

class RigheCostoModello;

class DettaglioFatturaPassivaForm : public QDialog {
  Q_OBJECT
 public:
  DettaglioFatturaPassivaForm(db::Session& dati, bool primaNota, QWidget* parent = nullptr);
  ~DettaglioFatturaPassivaForm() override;

  // Set before apri(): the document to change or duplicate, the action, the kind of
  // a new document, a supplier chosen by the caller (kept fixed), a received invoice.
  qint64 documento = 0;
  AzioneDettaglioFattura dfoAzione = AzioneDettaglioFattura::Appendi;
  QString cTipoDocumento = FatturaPassivaTipo();
  qint64 fornitoreFisso = 0;
  shared::FatturaRicevuta fatturaXml;
  // The key of the document saved or paid, 0 when nothing was.
  qint64 nResult = 0;

  // Loads the document into the fields (FormShow); false when it cannot be read.
  bool apri();
  // The one-shot checks of a received invoice, run once the editor shows; false
  // when the user chose not to go on (the editor then closes).
  bool controlliFatturaXml();

  void ButtonOKClick();
  void ButtonPAGAMENTOClick();
  void ButtonVISUALIZZAXMLClick();
  void ButtonPROTOCOLLOClick();
  void RinumeraDocumento();
  void SelezionaFornitore(bool nuovo);
  void SelezionaConto(int riga);
  void AttivaIvaManuale();
  void ImpostaFornitore(qint64 codice);
  void CalcolaTotali();
  const TotaliFatturaPassiva& totali() const { return totali_; }
  // Merges the lines with the same account, VAT code and deductible percentage,
  // when there are any, after asking.
  void AccorpaRighe();

  static QString FatturaPassivaTipo();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void costruisci();
  void righeFornitoreEDate(TestataDettaglio& t);
  void righeTotali(TestataDettaglio& t);
  void righeOpzioni(TestataDettaglio& t);
  void costruisciRighe(QVBoxLayout* l);
  void costruisciPulsanti(QVBoxLayout* l);
  bool caricaDocumento(qint64 id, bool duplica);
  bool caricaFatturaXml();
  void caricaRighe(qint64 id);
  void validaConto(int riga);
  void aggiornaCaption();
  bool notaCredito() const { return cTipoDocumento != FatturaPassivaTipo(); }
  bool salva();
  void creaAutofattura(qint64 id);
  bool fornitoreDaXml();
  FatturaPassivaDaSalvare valori() const;
  void mostraTotali();
  bool nuovo() const { return dfoAzione != AzioneDettaglioFattura::Modifica; }

  db::Session& dati_;
  const bool primaNota_;
  TabellaCodiciIva codici_;
  TotaliFatturaPassiva totali_;
  qint64 fornitore_ = 0;
  qint64 protocollo_ = 0;
  double saldo_ = 0;
  bool stampataRegistro_ = false, contestata_ = false;
  bool lCanClose = false;
  bool modificato_ = false;
  bool caricamento_ = false;
  bool controlliFatti_ = false;
  QString caption_;

 public:
  // The controls, named as tests and the field handlers find them.
  QLineEdit* ButtonEditINTESTAZIONE = nullptr;
  QToolButton* ButtonNUOVOFORNITORE = nullptr;
  QToolButton* ButtonSELEZIONAFORNITORE = nullptr;
  shared::EditorData* DateEditDATA = nullptr;
  QLineEdit* TextEditNUMDOCUMENTO = nullptr;
  shared::EditorData* DateEditDATAFATTURAPASSIVA = nullptr;
  QLineEdit* TextEditNUMEROFATTURAPASSIVA = nullptr;
  // Double entry: read-only totals; cash book: the typed amounts.
  QLineEdit* TextEditIMPONIBILEIVA = nullptr;
  QLineEdit* TextEditTOTALEIVA = nullptr;
  QLabel* LabelIVADETRAIBILE = nullptr;
  QLineEdit* TextEditTOTALENONIMPONIBILE = nullptr;
  QLineEdit* TextEditTOTALEESENTE = nullptr;
  QLineEdit* TextEditTOTALEESCLUSO = nullptr;
  QDoubleSpinBox* SpinEditIMPONIBILEIVA = nullptr;
  QDoubleSpinBox* SpinEditTOTALEIVA = nullptr;
  QDoubleSpinBox* SpinEditTOTALEIVAINDETRAIBILE = nullptr;
  QDoubleSpinBox* SpinEditTOTALENONIMPONIBILE = nullptr;
  QDoubleSpinBox* SpinEditTOTALEESENTE = nullptr;
  QDoubleSpinBox* SpinEditTOTALEESCLUSO = nullptr;
  QLineEdit* TextEditTOTALEDOCUMENTO = nullptr;
  QLineEdit* TextEditNETTOAPAGARE = nullptr;
  QDoubleSpinBox* SpinEditTOTALERITACC = nullptr;
  QDoubleSpinBox* SpinEditIMPONIBILERA = nullptr;
  shared::EditorData* DateEditDATAVERSAMENTORA = nullptr;
  QLabel* LabelSALDO = nullptr;
  QLineEdit* TextEditSALDO = nullptr;
  QLabel* LabelPROTOCOLLO = nullptr;
  QLineEdit* ButtonEditPROTOCOLLO = nullptr;
  QToolButton* ButtonPROTOCOLLO = nullptr;
  QCheckBox* CheckBoxREVERSECHARGE = nullptr;
  QCheckBox* CheckBoxREGIMEMINIMI = nullptr;
  QComboBox* ImageComboBoxSPESOMETRO = nullptr;
  QTableView* GridDETTAGLIOFATTURAPASSIVA = nullptr;
  RigheCostoModello* righe = nullptr;
  QPushButton* ButtonVISUALIZZAXML = nullptr;
  QPushButton* ButtonPAGAMENTO = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
};

// A date field that may be left empty (shown blank); invalid when empty.
QDate DataCampo(const shared::EditorData* e);
void ImpostaDataCampo(shared::EditorData* e, const QDate& d);

}  // namespace accounting
