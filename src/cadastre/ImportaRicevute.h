#pragma once
// The receipt import dialog: what a reader took from the agency's file, shown for
// checking, with the request date to enter and the files to attach; OK registers
// it as a new filing of the repertory (RegistraRicevuta). Its boxes follow the
// kind: a floor-plan request has no approval, a succession no cadastral rows.

#include "cadastre/RicevuteRepertorio.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace cadastre {

class TRepertorioTelematicoForm;

class TImportaRicevuteForm : public QDialog {
 public:
  TImportaRicevuteForm(const QString& file, const Ricevuta& r, TRepertorioTelematicoForm* pagina, QWidget* padre = nullptr);
  qint64 nIdUnicoNuovoRepertorio = 0;

  void AggiornaData();  // the date rule: OK only with a valid request date
  void ButtonOKClick();

 private:
  void costruisciTestata(QVBoxLayout* v);
  QTableWidget* costruisciImmobili();
  void costruisciAllegati(QVBoxLayout* v);
  QString cFileName;
  Ricevuta ricevuta_;
  TRepertorioTelematicoForm* pagina_;
  QLineEdit* data_ = nullptr;
  QListWidget* allegati_ = nullptr;
  QLabel* avviso_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// One import for the page: the new row's key, 0 when nothing was registered, -1
// when the file is not of the kind (the message shown).
qint64 EseguiImportaRicevute(const QString& file, TRepertorioTelematicoForm* pagina);

}  // namespace cadastre
