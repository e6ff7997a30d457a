#pragma once
// The edit form: the base of every dialog that edits one record (and its detail
// rows). It binds its editors to the record's fields with LegameCampo in one place,
// knows from one slot that the form is modified, enables OK only while the required
// fields are filled, and on OK writes the editors, posts the record and lets the
// form write its detail rows, all in one transaction: all or nothing. Cancel drops
// every change; closing a modified form asks Save / Discard / Cancel.
//
// The record is the current row of the table the form is given (or a new row,
// nuovoRecord); the form does not own the table.

#include "shared/moduli/LegamiCampi.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <QAbstractButton>

namespace shared {

class FormModifica : public QDialog {
  Q_OBJECT
 public:
  explicit FormModifica(QWidget* parent = nullptr);
  ~FormModifica() override;

  void impostaTabella(db::Table* tabella);
  db::Table* tabella() const { return tabella_; }

  // Binds an editor to a field of the record; a required editor must be filled for OK.
  LegameCampo* lega(QWidget* editor, const QString& campo, bool obbligatorio = false);
  // An editor that is not bound but counts as a change of the form (a detail grid's editor).
  void seguiModifiche(QWidget* editor);
  void impostaPulsanteOK(QAbstractButton* ok);
  QAbstractButton* pulsanteOK() const { return ok_; }

  // Shows the current row in the editors; the form is not modified afterwards.
  bool caricaRecord();
  // A new row of the table (defaults from impostaPredefiniti), shown in the editors.
  bool nuovoRecord();

  bool modificata() const { return modificata_; }
  bool campiObbligatoriCompilati() const;

  // Writes editors, checks, posts the record and the detail rows in one transaction.
  // False with the reason in *errore, an Italian sentence, and the engine's own text
  // in *dettagli (nothing is left half-written; the form stays open with every edit).
  bool salva(QString* errore = nullptr, QString* dettagli = nullptr);
  // Drops every change of the record.
  void annulla();

 public Q_SLOTS:
  void segnaModificata();
  void accept() override;  // OK: salva, then close
  void reject() override;  // Cancel / Esc / close: Save, Discard or stay when modified

 Q_SIGNALS:
  void modificataCambiata(bool modificata);

 protected:
  // Values of a new row before it is shown.
  virtual bool impostaPredefiniti() { return true; }
  // The form's own checks before saving: false with a sentence naming the wrong field
  // in *messaggio and that field's editor in *campo (the focus goes there).
  virtual bool verifica(QString* messaggio, QWidget** campo) {
    Q_UNUSED(messaggio)
    Q_UNUSED(campo)
    return true;
  }
  // Detail rows, inside the record's transaction after the record is posted.
  virtual bool salvaDettagli(QString* errore) {
    Q_UNUSED(errore)
    return true;
  }
  // Detail rows dropped on Cancel.
  virtual void annullaDettagli() {}
  // OK's work: salva, its failure said. A form that writes its record its own way (an
  // agenda event, a journal entry's lines) gives its own, which says its own failures;
  // false keeps the form open with every value typed.
  virtual bool salvaForm();
  // Every editor under the form counts as a change (after the form has laid itself out).
  void seguiTutto();
  void closeEvent(QCloseEvent* e) override;
  void impostaModificata(bool modificata);

 private:
  void aggiornaOK();
  QPointer<db::Table> tabella_;
  QPointer<QAbstractButton> ok_;
  QList<QPointer<QWidget>> obbligatori_;
  bool modificata_ = false;
  bool caricando_ = false;
  bool chiudendo_ = false;
};

}  // namespace shared
