#pragma once
// The recurrence editor: the pattern of an event as daily, weekly, monthly or yearly
// pages and its range, written into the event's 40-byte record through its
// recurrence info. A weekly rule always keeps one week day ticked.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace shared {
class EditorData;
}  // namespace shared

namespace agenda {

class SchedulerEvent;

class EditorRicorrenzaForm : public QDialog {
  Q_OBJECT
 public:
  // Edits `evento`'s pattern (a default weekly one when it has none yet).
  explicit EditorRicorrenzaForm(SchedulerEvent& evento, QWidget* parent = nullptr);

  QRadioButton* rbGiornaliera;
  QRadioButton* rbSettimanale;
  QRadioButton* rbMensile;
  QRadioButton* rbAnnuale;
  QStackedWidget* Pagine;
  // Daily.
  QRadioButton* rbOgniNGiorni;
  QRadioButton* rbOgniFeriale;
  QSpinBox* seGiorni;
  // Weekly: cbDayOfWeek1 (Monday) to cbDayOfWeek7 (Sunday).
  QSpinBox* seSettimane;
  QCheckBox* cbDayOfWeek[7];
  // Monthly.
  QRadioButton* rbGiornoDelMese;
  QRadioButton* rbTipoDelMese;
  QSpinBox* seGiornoMese;
  QSpinBox* seMesi;
  QComboBox* cbNumeroMese;
  QComboBox* cbTipoMese;
  // Yearly.
  QRadioButton* rbGiornoAnno;
  QRadioButton* rbTipoAnno;
  QComboBox* cbMeseAnno;
  QSpinBox* seGiornoAnno;
  QComboBox* cbNumeroAnno;
  QComboBox* cbTipoAnno;
  QComboBox* cbMeseTipoAnno;
  // Range.
  shared::EditorData* deInizio;
  QRadioButton* rbNessunaFine;
  QRadioButton* rbFineDopo;
  QRadioButton* rbFineEntro;
  QSpinBox* seOccorrenze;
  shared::EditorData* deFine;
  bool rimossa = false;  // "Rimuovi ricorrenza" was chosen

  // Writes the pattern into the event; false (with the reason shown) when it yields no occurrence.
  bool applica();
  // After any change: a week day box just cleared is ticked again when it was the last.
  void DoChange(QObject* controllo);

 private:
  QWidget* paginaGiornaliera();
  QWidget* paginaSettimanale();
  QWidget* paginaMensile();
  QWidget* paginaAnnuale();
  QGroupBox* gruppoIntervallo();
  QDialogButtonBox* creaPulsanti();
  void carica();
  SchedulerEvent& evento_;
};

// Edits the event's recurrence; true when it was changed (made, altered or removed).
bool EseguiEditorRicorrenza(SchedulerEvent& evento, QWidget* parent = nullptr);

}  // namespace agenda
