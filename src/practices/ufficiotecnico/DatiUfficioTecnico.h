#pragma once
// "Dati ufficio tecnico": the municipal technical office a practice's building-permit
// forms are addressed to (PRATICHE.UFFICIOTECNICO…, FORZAMODELLO, MODELLOFORZATO), or
// the stored data of one municipality (UFFICIOTECNICO). The dialog edits a copy and
// writes it on OK only when the municipality, its province and the forced family agree
// with the system tables; "Annulla" writes nothing. The logo fields are carried as they are.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace db {
class Table;
}

namespace practices {

class TDatiUfficioTecnicoForm : public QDialog {
  Q_OBJECT
 public:
  // With a practice row (practice mode) or a municipality code (municipality mode).
  TDatiUfficioTecnicoForm(db::Table* pratica, const QString& codiceComune, QWidget* parent = nullptr);

  QComboBox* cxLookupComboBoxUFFICIOTECNICOCOMUNE = nullptr;
  QLineEdit* cxDBTextEditUFFICIOTECNICOPROVINCIA = nullptr;
  QLineEdit* cxDBTextEditUFFICIOTECNICOINDIRIZZO = nullptr;
  QLineEdit* cxDBTextEditUFFICIOTECNICOPEC = nullptr;
  QCheckBox* cxDBCheckBoxUFFICIOTECNICOSUAP = nullptr;
  QCheckBox* cxDBCheckBoxUFFICIOTECNICOSUE = nullptr;
  QCheckBox* cxCheckBoxFORZAMODELLO = nullptr;
  QComboBox* cxComboBoxMODELLOFORZATO = nullptr;

  // The regions offered: "NAZIONALE" (ITA), then each family folder of the CILA models
  // that PROVINCE knows as a region; the stored one, else the province's, selected.
  void CaricaModelliForzati(const QString& regione);
  // The checks of OK: empty when the data agree, else the message.
  QString verifica() const;

 private:
  void cxButtonOKClick();
  void provinciaDaComune();
  bool scrivi(QString* errore);

  db::Table* pratica_;
  QString cCodiceComune;
};

// Opens the dialog on the practice row (or the municipality's stored row) and waits for it.
void EseguiDatiUfficioTecnico(db::Table* pratica, const QString& codiceComune);
void registraDatiUfficioTecnico();

}  // namespace practices
