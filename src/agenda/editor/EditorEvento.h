#pragma once
// The event editor: the event's subject, place, times, all-day flag, task state,
// recurrence, resource, reminder, show-time-as and message, with the program's own
// fields: done, private, category with its colour, the practice and the step or
// register entry the event is linked to, the expenses and services booked from it,
// and the related activity. OK writes the event and its expense rows in ITER in one
// transaction. Installed at start-up as the agenda page's editor.

#include "agenda/editor/ControlliEditor.h"
#include "agenda/editor/LegameAttivita.h"

#include "shared/moduli/FormModifica.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace shared {
class EditorData;
class EditorOra;
}  // namespace shared

namespace agenda {

class SchedulerEvent;
class SchedulerStorage;

// Esc, "Annulla" or the close box on a modified event ask "Salvare le modifiche
// apportate?" (the edit form's rule); an event changed by another workstation since
// it was read asks whether to overwrite it, reload it or go back to what was typed.
class EditorEventoForm : public shared::FormModifica {
  Q_OBJECT
 public:
  // `evento`: a stored event, or a new one the storage made and has not posted yet.
  EditorEventoForm(SchedulerEvent* evento, bool nuovo, QWidget* parent = nullptr);
  ~EditorEventoForm() override;

  // Stock controls.
  QLineEdit* teSubject;
  QLineEdit* teLocation;
  shared::EditorData* deStart;
  shared::EditorOra* teStart;
  shared::EditorData* deEnd;
  shared::EditorOra* teEnd;
  QCheckBox* cbAllDayEvent;
  QSpinBox* seTaskComplete;
  QComboBox* cbTaskStatus;
  QLabel* lbRecurrencePattern;
  QComboBox* cbResources;
  QCheckBox* cbReminder;
  QComboBox* cbReminderMinutes;
  QComboBox* cbShowTimeAs;
  QPlainTextEdit* meMessage;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QPushButton* btnDelete;
  QPushButton* btnRecurrence;
  // The program's controls.
  QCheckBox* cxCheckBoxDONE;
  QCheckBox* cxCheckBoxPRIVATO;
  QComboBox* cxImageComboBoxCATEGORIE;
  QToolButton* SpeedButtonCATEGORIE;
  QToolButton* SpeedButtonELIMINACAT;
  QLineEdit* cxButtonEditPRATICA;
  QToolButton* ButtonPRATICA;
  QLineEdit* cxButtonEditIDLINK;
  QToolButton* ButtonITER;
  QToolButton* ButtonREGISTRO;
  QToolButton* ButtonNOLINK;
  QPushButton* SpeedButtonSPESE;
  QGroupBox* cxGroupBoxATTIVITA;
  QPlainTextEdit* cxMemoATTIVITA;

  // Fields of the form.
  QString cValoreCategoria;
  bool lCategoriaDaElenco = false;
  int nColoreCategoria = 0;
  bool lIdLinkModified = false;
  // The link being edited: kind, the practice field's tag (IDLINK2), the code field's (IDLINK).
  LegameAttivita legame;

  void CaricaValoriEvento();
  void SalvaValoriEvento();
  // OK: validates (false, the editor open, when the end precedes the start), then saves
  // and posts with the expense rows in one transaction; a failure is reported and leaves neither.
  bool conferma();
  void annulla();
  void elimina();
  // The editor's buttons.
  void scegliCategoria();
  void eliminaCategoria();
  void uscitaPratica();
  void associaIter();
  void associaRegistro();
  void eliminaCollegamento();
  void prestazioni();
  void apriAttivita();
  void modificaRicorrenza();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool salvaForm() override { return conferma(); }
  void annullaDettagli() override { annulla(); }

 private:
  void costruisci();
  void creaControlliEvento();
  void creaControlliCollegamento();
  void disponi();
  void collega();
  void mostraCodice();
  void aggiornaAttivita();
  void selezionaCategoria(const QString& descrizione);
  qint64 padreSpese() const;
  bool scriviSpese(QString* errore);
  qint64 InserisciRegistroContatti();
  void riprendiDopoErrore(SchedulerStorage* storage);
  void seguiInizio();
  // The start and end typed, into the event: the recurrence text and the series follow them.
  void scriviOrari();
  void aggiornaRicorrenza();
  QString testoRicorrenza() const;

  ControlliLegame legameUi_{"cxButtonEditPRATICA", "cxButtonEditIDLINK"};

  SchedulerEvent* evento_;
  bool nuovo_;
  bool mostrato_ = false;
  bool chiuso_ = false;
  bool fattoIniziale_ = false, privatoIniziale_ = false;
  int categoriaIniziale_ = -1;
  QVector<QVariant> valoriNuovo_;
  QDateTime inizioMostrato_;  // the start the end follows; invalid while loading
};

// Edits the event in the program's editor; true when it was saved or deleted.
bool EseguiEditorEvento(SchedulerEvent* evento, bool nuovo);
// Installs the editor on the agenda page.
void InstallaEditorEventi();

}  // namespace agenda
