#pragma once
// "Stampa parcella": the one dialog through which documents are printed and the
// print models managed. Print mode: an output format, a model, the title printed
// on the page and, for a document not yet issued, the definitive print that
// numbers and books it. Model management: the same list with new, delete,
// duplicate, rename and restore. With a model table given the document is printed
// at once and no window is shown. The registration fields are edited here and
// written only by the definitive print's transaction: a cancelled dialog changes nothing.

#include "printing/DatiDocumento.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace printing {

class StampaParcellaForm : public QDialog {
  Q_OBJECT
 public:
  StampaParcellaForm(qint64 nIDParcella, bool lModifica, const QString& cDataBaseNameModello,
                     const QString& cTableNameModello, bool lSoloRegistrazione, int nSezionale, QWidget* parent = nullptr);

  // The file of the last print ("" when nothing was produced).
  const QString& cFileNameAllegato() const { return m_fileAllegato; }
  // Renders the selected (or given) model to its file, opened when asked; the path, "" on failure.
  QString Stampa(bool lEseguiFile);
  void CaricaElencoModelli();

  QAction* azione(const char* nome) const;

 protected:
  void done(int r) override;

 private:
  void costruisci();
  QGroupBox* gruppoFormato();
  QGroupBox* gruppoRegistrazione();
  QHBoxLayout* barraPulsanti();
  void menuModelli();
  void FormShow();
  void cxButtonSTAMPAClick(bool apri);
  void cxCheckBoxDEFClick();
  void MenuItemNUOVOClick();
  void MenuItemELIMINAClick();
  void MemuItemDUPLICAClick();
  void MenuItemRINOMINAClick();
  void MenuItemRESTOREClick();
  void duplicaORinomina(bool rinomina);
  int formato() const;
  QString modelloSelezionato() const;
  QString cartellaModelli() const;
  QString fileModello(const QString& nome) const;  // the template file of a model of the file formats
  QString StampaModelloFile(bool lEseguiFile);
  bool definitivaPossibile() const;

  qint64 nIDParcella;
  bool lModifica;
  QString cDataBaseNameModello, cTableNameModello;
  bool lSoloRegistrazione;
  int nSezionale;
  DatiDocumento m_dati;
  QString m_fileAllegato;
  qint64 m_numeroProposto = 0;
  QDate m_dataUltima;

  QPushButton* SpeedButtonPDF = nullptr;
  QPushButton* SpeedButtonDOC = nullptr;
  QPushButton* SpeedButtonXLSX = nullptr;
  QPushButton* SpeedButtonROVIV = nullptr;
  QComboBox* cxImageComboBoxFORMATO = nullptr;
  QListWidget* cxListBoxMODELLI = nullptr;
  QGroupBox* PanelTIPODOC = nullptr;
  QComboBox* cxComboBoxTIPODOC = nullptr;
  QGroupBox* GroupBoxREGISTRAZIONE = nullptr;
  QCheckBox* cxCheckBoxDEF = nullptr;
  QCheckBox* cxCheckBoxINCASSO = nullptr;
  QLabel* LabelIMPORTO = nullptr;
  QDoubleSpinBox* cxDBTextEditIMPORTOPRIMOINCASSO = nullptr;
  QLabel* LabelCONTO = nullptr;
  QComboBox* cxDBComboBoxCONTOPRIMOINCASSO = nullptr;
  QLabel* LabelSCADENZA = nullptr;
  shared::EditorData* cxDBDateEditSCADENZA = nullptr;
  QLabel* LabelNUMDOC = nullptr;
  QSpinBox* cxSpinEditNUMDOCUMENTO = nullptr;
  QToolButton* cxButtonEMAIL = nullptr;
  QPushButton* cxButtonSTAMPA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QMenu* PopupMenuMAIN = nullptr;
};

// The entry routine of every caller: true when something was printed or registered.
bool EseguiStampaParcella(qint64 nIDParcella, bool lModifica, const QString& cDataBaseNameModello,
                          const QString& cTableNameModello, bool lSoloRegistrazione, int nSezionale);

// Fills what the printing area offers in shared::ServiziAree::stampe().
void registraServizi();

}  // namespace printing
