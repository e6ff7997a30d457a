#pragma once
// "Assegnamento multiplo indici sintetici di affidabilità (Studi di settore)": the
// ISA codes of many lines of one fee note in one step. The user ticks lines (those
// without any code come ticked), chooses the professional kind, ticks the codes to
// set and picks a code for each (none clears it), and saves: every ticked line gets
// the ticked codes, the others are left as they were.

#include <QDialog>
#include <QList>
#include <QVariant>
#include <QVector>

#include "taxfiles/StudiSettoreTabelle.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace taxfiles {

// A code to write on the lines: the field ("SS_AREE", "SS_ATTIVITA",
// "SS_COMPLEMENTARI") and its value (empty: NULL).
struct CodiceDaAssegnare {
  QString campo;
  QString valore;
};
// Writes the codes on every line, one statement per line, in one transaction; false
// (and nothing written) on failure, with the reason in `errore`.
bool AssegnaCodiciIsa(db::Session& dati, const QList<qint64>& righe, const QVector<CodiceDaAssegnare>& codici,
                      QString* errore = nullptr);

class StudiSettoreMultiForm : public QDialog {
 public:
  StudiSettoreMultiForm(db::Session& dati, db::Session& sistema, qint64 documento, QWidget* parent = nullptr);

  qint64 nIDParcella;
  bool lResult = false;

  QTableWidget* GridDETTAGLI;
  QComboBox* ComboBoxPROFESSIONISTI;
  // Area, activity, complementary data (the last hidden: no model asks for it).
  QCheckBox* CheckBox[3];
  QComboBox* LookupComboBox[3];
  QPushButton* ButtonSALVA;
  QPushButton* ButtonANNULLA;
  QMenu* PopupMenuGRIGLIA;

  // The lines' keys in grid order.
  const QList<qint64>& righe() const { return righe_; }
  void selezionaTutto(bool spunta);
  void salva();

 private:
  void caricaRighe();
  void cambiato(QObject* origine);
  db::Session& dati_;
  db::Session& sistema_;
  QList<qint64> righe_;
  QVector<CodiceIsa> liste_[3];
};

// The window on the main window's sessions: true when codes were saved.
bool EseguiStudiSettoreMulti(qint64 documento);

}  // namespace taxfiles
