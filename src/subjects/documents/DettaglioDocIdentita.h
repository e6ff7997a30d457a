#pragma once
// "Dettaglio documento di identità": one identity document of a subject (the
// current row of the DOCIDENTITA table it is given, which it does not own), the
// files of its folder, and the scan of its pages into a numbered PDF there.
// The editors write the row as the user leaves them; the row is posted when the
// dialog closes.

#include "platform/db/Table.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace shared {
class EditorData;
class SequenzaScansione;
}

namespace subjects {

class CartellaFileView;

class DettaglioDocIdentitaForm : public QDialog {
  Q_OBJECT
 public:
  explicit DettaglioDocIdentitaForm(db::Table* documenti, QWidget* parent = nullptr);
  ~DettaglioDocIdentitaForm() override;

  QComboBox* ImageComboBoxTIPO;
  QLineEdit* EditNUMERO;
  shared::EditorData* DateEditDATAVALIDITA;
  shared::EditorData* DateEditDATASCADENZA;
  QLineEdit* EditRILASCIATODA;
  QSlider* TrackBarCOMPRESSIONE;
  CartellaFileView* ShellListViewFILE;
  QPushButton* ButtonRISORSE;
  QPushButton* ButtonACQUISIZIONE;
  QPushButton* ButtonCHIUDI;

  QString cDirProtocollo;  // the document's folder, empty when the protocol folder is not set
  shared::SequenzaScansione* scansione() const { return scansione_; }

  // The scan button: right 6 at level 3, silently; then the scan sequence.
  void acquisisci();
  // Writes the editors and posts the row; false (with the message shown) when it fails.
  bool salva();
  void done(int esito) override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void costruisci();
  db::Table* documenti_;
  db::Table tipi_;
  shared::SequenzaScansione* scansione_;
};

// Shows the dialog over the current row of `documenti`, modally.
bool EseguiDettaglioDocIdentita(db::Table& documenti);

}  // namespace subjects
