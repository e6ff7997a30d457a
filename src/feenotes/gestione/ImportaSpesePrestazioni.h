#pragma once
// "Importazione spese e prestazioni": the expenses and services of a practice's steps
// not yet billed, one row per step or per parent step, turned into up to three lines
// of a fee note (services, expenses, expenses excluded from VAT) with the steps
// marked billed, all in one transaction; and "Ripristino spese e prestazioni", which
// makes billed steps billable again. Step texts go into the lines as values, never
// into SQL.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace feenotes {

struct RigaSpesePratica {
  qint64 padre = 0;
  qint64 iter = 0;      // the step (0 for a grouped row)
  QString descrizione;  // as the list and the lines show it
  double spese = 0, speseEsenti = 0, prestazioni = 0;
  QDate fattoIl;
  bool selezionata = true;
};

// The rows of the practice's steps of kind "2", "3" or "4", billed (restore) or not.
QList<RigaSpesePratica> ElencoSpesePratica(db::Session& dati, qint64 pratica, bool ripristino, bool raggruppa);

struct ImportazioneSpese {
  qint64 documento = 0;
  qint64 pratica = 0;
  qint64 cliente = 0;
  bool raggruppa = false;
  bool conData = false;
};
// The selected rows into lines and their steps marked billed; false (with the text)
// when nothing could be written.
bool ImportaSpesePratica(db::Session& dati, const ImportazioneSpese& i, const QList<RigaSpesePratica>& righe,
                         QString* errore = nullptr);
// The selected rows' steps billable again.
bool RipristinaSpesePratica(db::Session& dati, qint64 pratica, const QList<RigaSpesePratica>& righe, bool raggruppa,
                            QString* errore = nullptr);

class ImportaSpesePrestazioniForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImportaSpesePrestazioniForm(QWidget* parent = nullptr);
  qint64 nIDFattura = 0;
  qint64 nIDPratica = 0;
  qint64 nIDSoggetto = 0;
  bool lResult = false;

  void FormShow();
  void CaricaElenco();
  void SpeedButtonOKClick();
  void SpeedButtonRIPRISTINAClick();
  void ButtonANNULLAClick();
  bool ripristino() const { return ripristino_; }

  QTableWidget* GridITERSP;
  QCheckBox* CheckBoxSPESERAGGRUPPATE;
  QCheckBox* CheckBoxDATA;
  QPushButton* SpeedButtonOK;
  QPushButton* SpeedButtonRIPRISTINA;
  QPushButton* ButtonANNULLA;

 private:
  QList<RigaSpesePratica> righe() const;
  QList<RigaSpesePratica> righe_;
  bool ripristino_ = false;
};

bool EseguiImportaSpesePrestazioni(qint64 documento, qint64 pratica, qint64 cliente);

}  // namespace feenotes
