#pragma once
// "Stampa Elenchi Pratiche": the register's practice lists. Two tabs carry the same
// option controls (the detailed tab's names end in "DETT"): user, state and sub-state,
// category, a date or number range, the fee-note filter, the sort, the font and the
// columns, whose ticks are kept per user. "Stampa" fills the work table, selects,
// fits the columns and writes the chosen output.

#include "practices/elenchi/TabellaStampaPratiche.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace shared {
class EditorData;
}  // namespace shared

namespace sheet {
class LibroXlsx;
}

namespace practices {

struct ControlliElenco {
  QComboBox* utenti = nullptr;
  QComboBox* stato = nullptr;
  QComboBox* sottostato = nullptr;
  QComboBox* tipologia = nullptr;
  QComboBox* filtro = nullptr;
  shared::EditorData* inizio = nullptr;
  shared::EditorData* fine = nullptr;
  QLineEdit* numeroInizio = nullptr;
  QLineEdit* numeroFine = nullptr;
  QComboBox* parcelle = nullptr;
  QComboBox* ordinamento = nullptr;
  QComboBox* ordine = nullptr;
  QFontComboBox* font = nullptr;
  QListWidget* colonne = nullptr;
};

class TStampaElenchiPraticheForm : public QDialog {
  Q_OBJECT
 public:
  TStampaElenchiPraticheForm(const QString& memoriaRegistro, const QString& ordinamento, QWidget* parent = nullptr);
  ~TStampaElenchiPraticheForm() override;

  QTabWidget* PageControl;
  ControlliElenco report, dettaglio;
  QComboBox* cxImageComboBoxTIPOSTAMPA;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;

  // The practice filter of the active tab's controls.
  FiltroStampaPratiche filtro() const;
  bool dettagliata() const;
  // "Stampa": the file written and opened, empty when nothing was (too wide, or an error).
  QString ButtonSTAMPAClick();

 protected:
  void done(int r) override;

 private:
  void costruisci(ControlliElenco& c, QWidget* pagina, const QString& suffisso, bool dettagliata);
  void presetta(const QString& ordinamento);
  void salvaStati() const;
  QString memoria_, ordinamento_;
};

// The dialog on the register's list (its memory table and its order in words of SQL).
void EseguiStampaElenchiPratiche(const QString& memoriaRegistro, const QString& ordinamento);

// The workbook of the report list: captions, one row per practice, the totals row.
void ScriviFoglioElenchiPratiche(sheet::LibroXlsx& libro, const QVector<RigaStampaPratiche>& righe, const QStringList& colonne);

// Registers the dialog for the register's command 12 (start-up).
void registraStampeElenchi();

// The "Stampa" and "Chiudi" row the print dialogs of the lists close with; "Chiudi" rejects the dialog.
QHBoxLayout* PulsantiStampaChiudi(QDialog* dialogo, QPushButton*& stampa, QPushButton*& chiudi);

}  // namespace practices
