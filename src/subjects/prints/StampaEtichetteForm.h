#pragma once
// The label sheet window "Stampa etichette": non-modal, at most one at a time,
// over the main window. It fills one sheet with the subjects selected on the
// subjects page, lets the user edit single labels and the label formats (with a
// picture of a sheet that shows which dimension an editor sets), and prints the
// sheet. Also the modal dialog that prints every selected subject on as many
// sheets as needed.

#include "subjects/prints/Etichette.h"
#include "subjects/prints/ImmagineFoglio.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QDialog>
#include <QImage>
#include <QMap>
#include <memory>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

namespace subjects::prints {

class ModelloFoglio;

// The archive's label formats, opened in their default order; an empty table first
// gets the format "Formato standard" with the values of a new format.
bool ApriFormatiEtichette(db::Table& formati);

class StampaEtichetteForm : public QDialog {
  Q_OBJECT
 public:
  StampaEtichetteForm(const SoggettiStampa& soggetti, QWidget* parent = nullptr);
  ~StampaEtichetteForm() override;

  QComboBox* ComboBoxFORMATO;
  QPushButton* LinkNUOVO;
  QMap<QString, QDoubleSpinBox*> misure;  // by field: MARGINLEFT … DISTANZAETICHETTEV
  QSpinBox* SpinEditNUMERORIGHE;
  QSpinBox* SpinEditNUMEROCOLONNE;
  QCheckBox* CheckBoxSTAMPABORDI;
  QFontComboBox* ComboBoxFONTNAME;
  QComboBox* ComboBoxFONTSIZE;
  QLabel* ImageFOGLIO;
  QTableView* GridETICHETTE;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;
  QMenu* PopupMenuETICHETTE;

  const FoglioEtichette& foglio() const { return foglio_; }
  db::Table& formati() { return *formati_; }
  const QImage& immagine() const { return immagine_; }

  // The commands, as the menu and the buttons run them.
  void NuovoFormato();
  void RinominaFormato();
  void EliminaFormato();
  void ModificaEtichetta();
  void PrelevaOSvuotaEtichetta();
  void SvuotaTutte();
  bool Stampa();
  void EvidenziaAreaFoglio(AreaFoglio area);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void costruisci();
  QFormLayout* rigaFormato();
  QHBoxLayout* gruppiMisure();
  void righeFoglio(QFormLayout* editori);
  void immagineFoglio();
  void grigliaEtichette();
  void menuEtichette();
  void pulsanti(QFormLayout* editori);
  void colleghiEditori();
  void scegliFormato(int posizione);
  void caricaEditor();
  void scrivi(const char* campo, const QVariant& valore);
  void CreaTabellaEtichette();  // the sheet follows the format's column and row counts
  void aggiornaMenu();
  void ricaricaFormati(int posizione);

  std::unique_ptr<db::Table> formati_;
  FoglioEtichette foglio_;
  ModelloFoglio* modello_ = nullptr;
  QImage immagine_;
  EvidenziaFoglio evidenzia_;
  bool caricando_ = false;
};

// Shows the sheet window unless one is already showing.
void MostraStampaEtichette(const SoggettiStampa& soggetti);
StampaEtichetteForm* FinestraEtichette();

class StampaEtichetteSelezioneForm : public QDialog {
  Q_OBJECT
 public:
  StampaEtichetteSelezioneForm(const SoggettiStampa& soggetti, QWidget* parent = nullptr);
  ~StampaEtichetteSelezioneForm() override;
  QComboBox* ComboBoxFORMATO;
  QFontComboBox* ComboBoxFONTNAME;
  QComboBox* ComboBoxFONTSIZE;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;
  bool Stampa();

 private:
  std::unique_ptr<db::Table> formati_;
  SoggettiStampa soggetti_;
};
void EseguiStampaEtichetteSelezione(const SoggettiStampa& soggetti);

}  // namespace subjects::prints
