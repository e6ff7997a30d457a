#pragma once
// "Archivio schemi di parcella": the studio's fee-note templates, listed on the left,
// their lines edited on the right by the fee-note editor in template mode. Append,
// delete (right 9 at level 7) and duplicate; as a picker, OK returns the template.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class Session;
}

namespace feenotes {

class ParcellaForm;

// A new template "Nuovo schema di parcella"; its id, 0 on failure.
qint64 NuovoSchemaParcella(db::Session& dati, QString* errore = nullptr);
// "Copia di " + the name, its lines copied with "Copia di " before their texts; one transaction.
qint64 DuplicaSchemaParcella(db::Session& dati, qint64 schema, QString* errore = nullptr);
bool EliminaSchemaParcella(db::Session& dati, qint64 schema, QString* errore = nullptr);

class SchemiParcelleForm : public QDialog {
  Q_OBJECT
 public:
  explicit SchemiParcelleForm(bool soloGestione, QWidget* parent = nullptr);
  qint64 nResult = 0;

  void FormShow();
  void cambioSchema();
  void appendi();
  void elimina();
  void duplica();
  qint64 schemaCorrente() const;

  QListWidget* GridSCHEMIPARCELLE;
  QLineEdit* DBEditDESCRIZIONE;
  QWidget* PanelCENTER;
  QPointer<ParcellaForm> editor;
  QPushButton* ButtonOK;
  QPushButton* ButtonCHIUDI;

 private:
  void carica(qint64 seleziona);
};

qint64 EseguiSchemiParcelle(bool soloGestione);

}  // namespace feenotes
