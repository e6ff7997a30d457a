#pragma once
// The dialogs of the numbering series and yearly counters: "Tabella sezionali"
// (names, tags and the default series for private parties), "Opzioni di
// esportazione fattura XML" (the suffixes of the e-invoice number, with a live
// example), "Tabella progressivi annuali" (the counters of every year, edited in
// place, and "Appendi nuovo anno contabile") and "Selezione sezionale".

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace feenotes {

// The tag of a series ("PA"), empty for series 1 or a series not found.
QString SiglaSezionale(qint64 sezionale);
// " Es. 1" followed by the suffixes of the two options for the tag and year.
QString EsempioNumeroFatturaXml(int opzione1, int opzione2, const QString& sigla, int anno);
// Whether "Appendi nuovo anno contabile" accepts the text: a whole year from 2002 to 2099.
bool AnnoContabileValido(const QString& testo, int* anno);

class TabellaSezionaliForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaSezionaliForm(QWidget* parent = nullptr);
  QLineEdit* descrizione[5];
  QLineEdit* sigla[5];
  QComboBox* ImageComboBoxSEZIONALE;
  void ricostruisciPredefiniti();
  bool salva();
};

class OpzioniExportSezionaliForm : public QDialog {
  Q_OBJECT
 public:
  explicit OpzioniExportSezionaliForm(QWidget* parent = nullptr);
  QComboBox* opzione1[5];
  QComboBox* opzione2[5];
  QLabel* esempio[5];
  bool salva();

 private:
  void aggiornaEsempio(int i);
  QString sigle_[5];
};

class TabellaProgressiviAnnualiForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaProgressiviAnnualiForm(QWidget* parent = nullptr);
  QTableWidget* Grid;
  void appendiAnno();
  void carica();

 private:
  bool caricando_ = false;
};

void EseguiTabellaSezionali();
void EseguiOpzioniExportSezionali();
void EseguiTabellaProgressiviAnnuali();
// The chosen series, 0 when the dialog is closed without "Chiudi".
int EseguiChiediSezionale();

}  // namespace feenotes
