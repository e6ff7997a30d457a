#pragma once
// "Fatturazione Elettronica": the seven-page wizard that turns one issued fee note
// into its FatturaPA file. It loads the document, the studio, the client and the
// parameters, proposes the progressive and the document kind, adapts its lists to
// the document date and refuses documents it cannot write. Its pages edit copies
// of the studio, client and document rows: "Fine" writes them in one transaction
// and then the file; "Annulla" drops them. A value the writer cannot fit brings the
// user back to the page that edits it.

#include "einvoice/DatiFatturaPA.h"

#include <initializer_list>
#include <QList>
#include <QString>
#include <QWizard>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWizardPage;
namespace shared {
class EditorData;
}

namespace db {
class Session;
}

namespace einvoice {

// The withholding reasons offered for a document date ("A".."Z" without J and K
// before 2019-07-30, the Certificazione Unica list from then on).
QStringList CausaliRitenuta(const QDate& data);
// The document kinds offered for a date, code and description, in list order.
QList<std::pair<QString, QString>> TipiDocumentoFatturaPA(const QDate& data);

class WizardFatturaElettronicaForm : public QWizard {
 public:
  WizardFatturaElettronicaForm(db::Session& dati, db::Session* sistema = nullptr, QWidget* parent = nullptr);
  ~WizardFatturaElettronicaForm() override;

  qint64 nIDParcella = 0;
  bool lNuovoInvio = false;
  QString cResult;
  QString cFormatoTrasmissione;

  // The load with its refusals; false when the wizard must not open.
  bool CaricaDatiFattura();
  void ImpostaFatturaRiferimento(qint64 id);

  // Page 1
  QComboBox* ComboNATURA = nullptr;
  QComboBox* ComboTITOLO = nullptr;
  QLineEdit* EditCOGNOME = nullptr;
  QLineEdit* EditNOME = nullptr;
  QLineEdit* EditCODFIS = nullptr;
  QLineEdit* EditPIVA = nullptr;
  QLineEdit* EditSEDECOMUNE = nullptr;
  QLineEdit* EditSEDEPROVINCIA = nullptr;
  QLineEdit* EditSEDECAP = nullptr;
  QLineEdit* EditSEDEINDIRIZZO = nullptr;
  QLineEdit* EditSEDENCIVICO = nullptr;
  QLineEdit* EditTELEFONO = nullptr;
  QLineEdit* EditFAX = nullptr;
  QLineEdit* EditEMAIL = nullptr;
  QComboBox* ComboALBO = nullptr;
  QLineEdit* EditNUMEROALBO = nullptr;
  QLineEdit* EditPROVINCIAALBO = nullptr;
  shared::EditorData* EditDATAALBO = nullptr;
  // Page 2
  QLineEdit* EditREAUFFICIO = nullptr;
  QLineEdit* EditREANUMERO = nullptr;
  QLineEdit* EditREACAPITALE = nullptr;
  QCheckBox* CheckSOCIOUNICO = nullptr;
  QCheckBox* CheckLIQUIDAZIONE = nullptr;
  QComboBox* ComboREGIMEFISCALE = nullptr;
  // Page 3
  QGroupBox* GroupCLIENTE = nullptr;
  QLabel* LabelCLIENTE = nullptr;
  QLabel* LabelCODICEDESTINATARIO = nullptr;
  QLineEdit* EditCODICEDESTINATARIO = nullptr;
  QPushButton* ButtonAIUTODESTINATARIO = nullptr;
  QLineEdit* EditPECCLIENTE = nullptr;
  QLineEdit* EditNAZIONECLIENTE = nullptr;  // a foreign client's country code
  QPushButton* ButtonCOMMESSA1 = nullptr;
  QPushButton* ButtonCOMMESSA2 = nullptr;
  QComboBox* ComboTIPOCOMMESSA = nullptr;
  QLineEdit* EditNUMCOMMESSA = nullptr;
  shared::EditorData* EditDATACOMMESSA = nullptr;
  QLineEdit* EditCUPCOMMESSA = nullptr;
  QLineEdit* EditCIGCOMMESSA = nullptr;
  QLineEdit* EditCODICECOMMESSA = nullptr;
  // Page 4
  QGroupBox* GroupINTERMEDIARIO = nullptr;
  QComboBox* ComboINTERMEDIARIONATURA = nullptr;
  QComboBox* ComboINTERMEDIARIOTITOLO = nullptr;
  QLineEdit* EditINTERMEDIARIOCOGNOME = nullptr;
  QLineEdit* EditINTERMEDIARIONOME = nullptr;
  QLineEdit* EditINTERMEDIARIOPAESE = nullptr;
  QLineEdit* EditINTERMEDIARIOPIVA = nullptr;
  QLineEdit* EditINTERMEDIARIOCODFIS = nullptr;
  QLineEdit* EditINTERMEDIARIOEORI = nullptr;
  QComboBox* ComboINTERMEDIARIOEMITTENTE = nullptr;
  QGroupBox* GroupTRASMITTENTE = nullptr;
  QLineEdit* EditTRASMITTENTEPAESE = nullptr;
  QLineEdit* EditTRASMITTENTEPIVA = nullptr;
  QLineEdit* EditTRASMITTENTETEL = nullptr;
  QLineEdit* EditTRASMITTENTEEMAIL = nullptr;
  // Page 5
  QComboBox* ComboTIPODOCUMENTO = nullptr;
  QLabel* LabelPROGRESSIVO = nullptr;
  QLineEdit* EditPROGRESSIVO = nullptr;
  QComboBox* ComboCAUSALERA = nullptr;
  QPushButton* ButtonAIUTOCAUSALE = nullptr;
  QGroupBox* GroupCASSA = nullptr;
  QComboBox* ComboTIPOCASSA = nullptr;
  QLineEdit* EditALIQUOTACASSA = nullptr;
  QPushButton* ButtonTIPOLOGIE = nullptr;
  QLineEdit* EditFATTURARIF = nullptr;
  QPushButton* ButtonFATTURARIF = nullptr;
  QComboBox* ComboMODALITAPAGAMENTO = nullptr;
  shared::EditorData* EditSCADENZA = nullptr;
  QLineEdit* EditIBAN = nullptr;
  QLineEdit* EditBIC = nullptr;
  QPushButton* ButtonSELEZIONEIBAN = nullptr;
  QCheckBox* CheckPROVA = nullptr;
  QCheckBox* CheckBOLLOVIRTUALE = nullptr;
  QLineEdit* EditBOLLOVIRTUALEIMP = nullptr;
  // Page 6
  QTableWidget* GridALLEGATI = nullptr;
  QPushButton* ButtonINSERISCIALLEGATO = nullptr;
  QPushButton* ButtonELIMINAALLEGATO = nullptr;
  QGroupBox* GroupDESCRIZIONEALLEGATO = nullptr;
  QLineEdit* EditDESCRIZIONEALLEGATO = nullptr;
  // Page 7
  QComboBox* ComboVXML = nullptr;

  const DatiFatturaPA& dati() const { return d_; }
  qint64 fatturaRiferimento() const { return riferimento_; }

 protected:
  bool validateCurrentPage() override;
  void accept() override;

 private:
  struct Legame;
  struct CampoTesto;
  // The builders: one per page, and the parts of the longer pages.
  void costruisci();
  QWizardPage* nuovaPagina(const char* nome, const char* descrizione);
  void aggiungiTesti(QWidget* padre, QFormLayout* righe, Record* record, std::initializer_list<CampoTesto> campi);
  void paginaStudio();
  void paginaContabili();
  void paginaCliente();
  QGroupBox* gruppoCommessa(QWidget* pagina);
  void paginaTrasmittente();
  void paginaDocumento();
  void righePagamento(QWidget* pagina, QFormLayout* righe);
  void collegaDocumento();
  void paginaAllegati();
  void paginaTracciato();
  void lega(QWidget* w, Record* r, const QString& campo);
  void mostraValori();
  // The parts of CaricaDatiFattura.
  void mostraCliente();
  void mostraElenchi(const QDate& dataDoc);
  bool datiAccettabili(bool cassaAssociati);
  void mostraCommessa();
  void leggiValori();
  void naturaCambiata(QComboBox* natura, QComboBox* titolo, QLineEdit* cognome, QLineEdit* nome);
  void pagamentoCambiato();
  void tipoDocumentoCambiato();
  void tipoCommessaCambiato();
  void scegliCommessa(int insieme);
  void aggiornaAllegato();
  void inserisciAllegato();
  void eliminaAllegato();
  void scegliIban();
  void scegliFatturaRiferimento();
  void definizioneTipologie();
  void cercaComune();
  bool controllaPagina(int pagina);
  bool ferma(QWidget* campo, const QString& messaggio);
  bool scriviModifiche(QString* errore);
  bool fine();

  db::Session& dati_;
  db::Session* sistema_;
  DatiFatturaPA d_;
  DatiFatturaPA originale_;
  QList<Legame*> legami_;
  QList<AllegatoFatturaPA> allegati_;
  qint64 riferimento_ = 0;
  int insiemeCommessa_ = 1;
};

// Runs the wizard on a document; the path of the file written, empty when none.
QString EseguiWizardFatturaElettronica(db::Session& dati, qint64 documento, bool nuovoInvio, db::Session* sistema = nullptr,
                                       QWidget* parent = nullptr);

}  // namespace einvoice
