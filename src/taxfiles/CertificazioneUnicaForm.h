#pragma once
// "Certificazione unica": the window in which the year's single certifications are
// reviewed and completed (the frontispiece, the payees and the amounts of their
// modules), chosen for sending, and then written as the CUR21 telematic file,
// printed on the forms, or kept as a work on file and loaded again.

#include "platform/db/Table.h"
#include "taxfiles/FileCUR21.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace db {
class Session;
}
namespace pdf {
class DocumentoPdf;
}
namespace shared {
class EditorData;
class EditorImporto;
class ModelloAlbero;
}  // namespace shared

namespace taxfiles {

class CertificazioneUnicaForm : public QDialog {
 public:
  CertificazioneUnicaForm(db::Session& dati, db::Session& sistema, const DatiCU& frontespizio, const QVector<RigaAutonomo>& righe,
                          QWidget* parent = nullptr);
  ~CertificazioneUnicaForm() override;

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
  QComboBox* ComboSTATOESTERORES;  // the payee's foreign state of residence, from the municipality table
  QLineEdit* EditESCLUSIONE;
  QLineEdit* EditSTATOESTERO;
  shared::EditorData* EditDATADOC;
  shared::EditorData* EditDATAIMPEGNO;
  shared::EditorData* EditDDINAS;
  QLabel* LabelNUMCERT;
  // The payees with their modules below them, on the shared tree over the work's
  // table in the session's memory (`TabellaAUTONOMO`), written as the rows change.
  QTreeView* TreeAUTONOMO;
  shared::ModelloAlbero* ModelloAUTONOMO;
  db::Table TabellaAUTONOMO;
  QGroupBox* SezionePRECEDENTE;  // " Sostituzione della certificazione" or " Annullamento ..."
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
  void ricordaFrontespizio();  // the studio's part, for the next certification
  void collegaPulsanti();
  void azioniCampi();
  void scegliFirmatario();  // the "..." of the signatory: a natural person's names, code and role "01"
  QWidget* paginaFrontespizio();
  void preparaImpegno(QWidget* pagina);
  QWidget* paginaPercipiente();
  void caricaStatiEsteri();
  QWidget* paginaModulo();
  void preparaAlbero(QWidget* pagina);
  void caricaAlbero();
  void scriviNodo(const RigaAutonomo& riga);  // the row into the tree's table
  void mostraRiga();
  void leggiFrontespizio();
  void leggiRiga();
  void leggiPercipiente(RigaAutonomo& riga);
  RigaAutonomo* rigaCorrente();
  db::Session& dati_;
  db::Session& sistema_;
  qint64 corrente_ = -1;
  QHash<QString, QWidget*> campi_;  // every control, by the name the sections give it
};

// What the studio's last written file kept (activity and office codes, signatory and
// role) over the frontispiece gathered from the archive.
void ProponiFrontespizioStudioCU(db::Session& dati, DatiCU* d);

// The command: gathers the year's payees and shows the window, or says there is none.
void EseguiCertificazioneUnica();

}  // namespace taxfiles
