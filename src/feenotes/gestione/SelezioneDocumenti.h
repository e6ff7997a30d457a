#pragma once
// "Selezione fattura", the picker of one document of a kind and year, and
// "Richiesta data", the prompt for one date; both for other areas, through
// shared::ServiziAree::parcelle().

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace shared {
class EditorData;
}  // namespace shared

namespace feenotes {

// The picker's list query: the documents of the year and kind with the client's name
// as NOMINATIVO; without a kind given, the chosen kind's numbered documents.
QString TestoSelectFatture(const QString& tipoDocumento, const QString& tipoScelto, int anno, QVariantList* valori);

class SelectFattureForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelectFattureForm(QWidget* parent = nullptr);
  QString cTipoDocumento;
  qint64 nResult = 0;

  void FormShow();
  void CaricaElenco();
  void ButtonOKClick();

  QComboBox* LookupComboBoxANNO;
  QLabel* LabelTIPOLOGIADOC;
  QComboBox* ComboBoxTIPOLOGIADOC;
  QTableWidget* GridSELECTFATTURA;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 private:
  QList<qint64> id_;
};
qint64 EseguiSelectFatture(const QString& tipoDocumento);

// The prompt as shown: a leading blank put in front unless it has one.
QString TitoloRichiestaData(const QString& titolo);

class GiveMeDateForm : public QDialog {
  Q_OBJECT
 public:
  explicit GiveMeDateForm(QWidget* parent = nullptr);
  QString cTitolo;
  QDate dDate;
  bool lResult = false;

  void FormShow();
  void ButtonOKClick();

  QLabel* LabelDATA;
  shared::EditorData* DateEditDATA;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};
bool EseguiGiveMeDate(const QString& titolo, QDate& data);

}  // namespace feenotes
