#pragma once
// The general settings of the archive and of this workstation: letterhead and logo,
// tax regime and invoice wordings, bank coordinates, default tariff, word processor
// and spreadsheet, telephony, backup folder and the automatic backup and update
// intervals. The folder settings kept but not shown are normalised when the dialog
// closes, and a changed folder is reported.

#include <QDialog>
#include <QImage>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Session;
}

namespace archive {

// The flat-rate VAT code ("FORF", else "MIN", else the first zero-rate code of the
// table with pension fund and flat rate that is not an exemption code) written into
// PARAMETRI.ALIQUOTAIVA and ALIQUOTAIVACASSA; the code, or empty when none (nothing changes).
QString ImpostaIVARegimeForfettario(db::Session& dati);

// A logo ready to store: a JPEG no wider than 500 pixels (proportions kept), a
// bitmap as it is; a null image for a file that is not a picture.
QImage ImmagineLogo(const QString& file);
// The PNG bytes stored in INTESTAZIONE.FIGURA.
QByteArray BytesLogo(const QImage& immagine);

// The ready annotations: question and text.
struct AnnotazionePronta {
  QString voce, domanda, testo;
  bool forfettario = false;
};
const QList<AnnotazionePronta>& AnnotazioniPronte();
// REGIMEFISCALE with the text appended on a line of its own.
QString AggiungiAnnotazione(const QString& attuale, const QString& testo);

// Whether electronic invoicing to private clients is compulsory for a regime.
bool FatturazioneElettronicaObbligatoria(const QString& regime);

// The folder choices as stored when the dialog closes ("Altro" with no folder goes
// back to its default) and the message about changed folders (empty when none).
struct CartelleImpostazioni {
  int tipoDirBase = 2;
  QString customDirBase;
  int tipoDirBaseProt = 0;
  QString protocolliPath;
};
CartelleImpostazioni NormalizzaCartelle(CartelleImpostazioni c);
// The settings the dialog fills when they are empty: word processor and spreadsheet
// (1) and the down-payment folder (the archive's). An archive made for use fills
// them as it is made, so the dialog finds them set.
void CompletaImpostazioni(db::Session& dati, const QString& cartellaArchivio);
QString MessaggioCartelleModificate(const CartelleImpostazioni& prima, const CartelleImpostazioni& dopo);

// The settings row gets the fields the installation's older copy lacks.
bool AggiungiCampiSettaggi(db::Session& sistema, QString* errore = nullptr);

class ImpostazioniForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImpostazioniForm(QWidget* parent = nullptr);

  QTabWidget* PageControlIMPOSTAZIONI = nullptr;
  QLineEdit* TextEditINTESTA[6] = {};
  QLabel* ImageFIGURA = nullptr;
  QComboBox* ImageComboBoxREGIMEFISCALEFATTURA = nullptr;
  QPlainTextEdit* MemoREGIMEFISCALE = nullptr;
  QPushButton* ButtonSELEZIONAANNOTAZIONE = nullptr;
  QPushButton* cxButtonIBAN = nullptr;
  QComboBox* ComboBoxTARIFFARIO = nullptr;
  QPlainTextEdit* MemoDICITURACOPIAFATTURA = nullptr;
  QCheckBox* CheckBoxCOPIAFATTURAINANNOTAZIONI = nullptr;
  QCheckBox* CheckBoxFATTURAZIONEELETTRONICA = nullptr;
  QLineEdit* TextEditDICITURABOLLO = nullptr;
  QComboBox* ComboBoxTIPOXSL = nullptr;
  QLineEdit* TextEditIBAN = nullptr;
  QLineEdit* TextEditBIC = nullptr;
  QComboBox* ComboBoxTIPOWP = nullptr;
  QComboBox* ComboBoxTIPOEXCEL = nullptr;
  QLineEdit* TextEditNUMACCESSOESTERNO = nullptr;
  QComboBox* ComboBoxDISPOSITIVO = nullptr;
  QLineEdit* ButtonEditBACKUP = nullptr;
  QComboBox* ComboBoxFREQUENZABACKUP = nullptr;
  QComboBox* ComboBoxFREQUENZAUPDATE = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

  void InserisciImmagine(const QString& file);
  void EliminaImmagine();
  void AggiungiAnnotazionePronta(int indice);
  void RegimeFiscaleCambiato();
  void ButtonEditBACKUPClick();
  // "Gestione altre coordinate bancarie": the row saved, the accounts' list, the main account re-read.
  void cxButtonIBANClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The builders of the form's parts.
  void paginaIntestazione();
  void paginaDatiContabili();
  void paginaAltrePreferenze();
  void carica();
  bool salva();
  struct Valori {
    QVariantList intestazione;
    QVariantList impostazioni;
    int update = 0;
    int backup = 0;
  };
  Valori valori() const;
  CartelleImpostazioni prima_;
  Valori letti_;
  QByteArray figura_;
  bool salvato_ = false;
};

void EseguiImpostazioni();

}  // namespace archive
