#pragma once
// "Certificazione unica": the window in which the year's single certifications are
// reviewed and completed (the frontispiece, the payees and the amounts of their
// modules), chosen for sending, and then written as the CUR21 telematic file,
// printed on the forms, or kept as a work on file and loaded again.

#include "taxfiles/FileCUR21.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Session;
}
namespace pdf {
class DocumentoPdf;
}
namespace shared {
class EditorData;
class EditorImporto;
}  // namespace shared

namespace taxfiles {

class CertificazioneUnicaForm : public QDialog {
 public:
  CertificazioneUnicaForm(db::Session& dati, db::Session& sistema, const DatiCU& frontespizio, const QVector<RigaAutonomo>& righe,
                          QWidget* parent = nullptr);

  DatiCU datiCU;
  QVector<RigaAutonomo> righe;
  QString fileScritto;  // the last file written or saved
  QStringList fileStampati;  // the forms of the last print

  QHash<QString, QLineEdit*> testi;            // frontispiece and payee text fields, by work-table name
  QHash<QString, shared::EditorImporto*> importi;  // module amounts, by name
  QCheckBox* CheckBoxANNULAMENTO;
  QCheckBox* CheckBoxSOSTITUZIONE;
  QCheckBox* CheckBoxINTERMEDIARIO;
  QCheckBox* CheckBoxSELEZIONATO;
  QCheckBox* CheckBoxNONRESSCHUMAKER;
  QCheckBox* CheckBoxANTICIPAZIONE;
  QCheckBox* CheckBoxMODIFICABILE;  // print options
  QCheckBox* CheckBoxPERFORNITORE;
  QCheckBox* CheckBoxGRASSETTO;
  QComboBox* ComboATTIVITA;
  QComboBox* ComboCARICA;
  QComboBox* ComboIMPEGNO;
  QComboBox* ComboCAUSALE;
  QComboBox* ComboSESSO;
  QComboBox* ComboEVENTI;
  QComboBox* ComboCODICE;  // of the non-subject sums, on the module
  QLineEdit* EditESCLUSIONE;
  QLineEdit* EditSTATOESTERO;
  shared::EditorData* EditDATADOC;
  shared::EditorData* EditDATAIMPEGNO;
  shared::EditorData* EditDDINAS;
  QLabel* LabelNUMCERT;
  QTreeWidget* TreeAUTONOMO;
  QStackedWidget* PagineRiga;
  QPushButton* ButtonFISCONLINE;
  QPushButton* ButtonENTRATEL;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonDATI;
  QPushButton* ButtonCHIUDI;

  // The file in the folder (mode 1 the declarant, 2 Entratel); true when written.
  bool scriviFile(const QString& cartella, ModoInvio modo);
  bool aggiungiAFile(const QString& file);
  bool salvaLavoro(const QString& file);
  bool caricaLavoro(const QString& file);
  // The forms of the selected payees ("MODELLOCU" ordinary, "MODELLOCUSINTETICO").
  bool stampa(const QString& modello);
  void selezionaTutto(bool spunta);
  // 0 ordinary, 1 substitution, 2 cancellation just chosen.
  void tipoComunicazioneCambiato(int tipo);

 private:
  bool scriviStampa(pdf::DocumentoPdf& doc, const QString& numero, QString* errore);
  void collegaPulsanti();
  void azioniCampi();
  void scegliFirmatario();  // the "..." of the signatory: a natural person's names, code and role "01"
  QWidget* paginaFrontespizio();
  void opzioniStampa(QWidget* pagina, QGridLayout* griglia, int& riga);
  void sezioneImpegno(QWidget* pagina, QGridLayout* griglia, int& riga);
  QWidget* paginaPercipiente();
  QWidget* paginaModulo();
  void caricaAlbero();
  void mostraRiga();
  void leggiFrontespizio();
  void leggiRiga();
  RigaAutonomo* rigaCorrente();
  db::Session& dati_;
  db::Session& sistema_;
  qint64 corrente_ = -1;
};

// The command: gathers the year's payees and shows the window, or says there is none.
void EseguiCertificazioneUnica();

}  // namespace taxfiles
