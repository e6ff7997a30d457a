#pragma once
// "Comunicazione operazioni I.V.A. (Spesometro)" of the year 2012: the taxpayer
// and intermediary data (the archive's CONTRIBUENTE row), the year's operations in
// three grids by kind (residents without and with a VAT number, non-residents)
// where only the payment mode can be changed, their counts, and "Crea File", which
// writes the ART21 file into a chosen folder. The operations live in the memory
// table DETTAGLISPESOMETRO, made again each time the form opens.

#include "platform/db/Table.h"
#include "taxfiles/FileART21.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace shared {
class EditorData;
class EditorImporto;
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace taxfiles {

inline const QString kTabellaDettagliSpesometro = QStringLiteral("DETTAGLISPESOMETRO");

class SpesometroForm : public QDialog {
 public:
  explicit SpesometroForm(db::Session& dati, QWidget* parent = nullptr);
  ~SpesometroForm() override;

  // Opens the taxpayer's row (made when the table is empty) and the work table and
  // lists the operations; false with the reason when the archive cannot be read.
  bool prepara(QString* errore);

  // Rebuilds the operations with the threshold on show.
  bool CaricaOperazioni(QString* errore = nullptr);
  // The taxpayer's data as typed, and whether they are complete for its kind.
  ContribuenteART21 contribuente() const;
  static bool DatiContribuenteCompleti(const ContribuenteART21& c);
  // The operations of the work table, kinds 1, 2, 3 in their order.
  QVector<OperazioneART21> operazioni();
  // Saves what was typed into CONTRIBUENTE; false (message shown) on a bad value.
  bool SalvaContribuente();
  // "Crea File" for a folder already chosen: true when the file was written.
  bool CreaFile(const QString& cartella);
  // "Stampa": the list as "Spesometro.PDF", opened; its path, empty when it failed (said).
  QString Stampa();

  // Where "Crea File" asks for its folder; the main window's folder dialog by default.
  std::function<QString(const QString& inizio)> scegliCartella;

  int nTotDettagli[3] = {0, 0, 0};

  QCheckBox* CheckBoxMINIMO = nullptr;
  shared::EditorImporto* EditMINIMO = nullptr;
  QComboBox* ComboNATURA = nullptr;
  QStackedWidget* PageNATURA = nullptr;
  QCheckBox* CheckBoxCALCCODICE = nullptr;
  QCheckBox* CheckBoxINTERMEDIARIO = nullptr;
  QComboBox* ComboIMPEGNO = nullptr;
  QComboBox* ComboSESSO = nullptr;
  shared::EditorData* EditDDINAS = nullptr;
  shared::EditorData* EditDATAIMPEGNO = nullptr;
  QHash<QString, QLineEdit*> campi;  // the text fields of CONTRIBUENTE by field name
  QTabWidget* PageControlSPESOMETRO = nullptr;
  shared::VistaGriglia* Griglie[3] = {};
  // Under the non-residents' grid: the row's data, read-only but for the two states.
  QHash<QString, QLineEdit*> campiEstero;  // by field of DETTAGLISPESOMETRO
  QComboBox* ComboSTATODINAS = nullptr;
  QComboBox* ComboSTATOSEDELEG = nullptr;
  QLabel* LabelTOTALI[5] = {};
  QPushButton* ButtonCREAFILE = nullptr;
  QPushButton* ButtonSTAMPA = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

 private:
  void costruisci();
  void costruisciSoglia(QVBoxLayout* colonna);
  QWidget* gruppoContribuente();
  QWidget* gruppoImpegno();
  QWidget* gruppoDettagli();
  QWidget* pannelloEstero(QWidget* padre);
  void elencoNazioni(const QHash<QString, QString>& nazioni);
  void mostraEstero();
  void scriviStato(const QString& campo, QComboBox* c);
  QWidget* gruppoRiepilogo();
  QHBoxLayout* pulsanti();
  void collega();
  QLineEdit* nuovoCampo(const char* campo, QWidget* padre);
  static QString etichetta(const char* campo);
  void aggiornaIntermediario();
  void aggiornaNatura();
  void mostraContribuente();
  QString statoControlli() const;
  void creaFileClick();
  bool creaTabella(QString* errore);

  db::Session& dati_;
  db::Table contribuente_;
  QString mostrato_;  // the taxpayer's controls as opened
  db::Table dettagli_[3];
  shared::ModelloTabella* modelli_[3] = {};
};

// The entry: rights 9 and 10 at level 1, then the form, modal.
void EseguiSpesometro();

}  // namespace taxfiles
