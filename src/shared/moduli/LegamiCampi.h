#pragma once
// Ties an editor widget to one field of a dataset: the current row's value is shown
// in the editor (again whenever the row changes or the field is written through
// ImpostaValoreCampo), and the editor's value is written back into the row by the
// binding itself as soon as the edit is committed (the user leaves the editor or
// presses Enter), whatever form the editor sits on and whenever that form was made;
// ScriviLegami writes whatever is still pending when the form is left or confirmed.
// A value that cannot be written is refused with the Italian reason and the focus
// goes back to the editor. The row is put in edit state only when the value really
// changed; posting stays with the form. A text editor bound to a text field of the
// dictionary takes the field's width as its limit: a longer text is cut, with a
// message, on both engines alike.
//
// Editors: QLineEdit (texts, numbers with the Italian comma, dates gg/mm/aaaa),
// EditorData, EditorOra, QPlainTextEdit, QTextEdit (plain text), QComboBox (text, or
// the key of the chosen item of a look-up list), QCheckBox (Boolean, or "SI"/"NO" in
// a text field), QSpinBox, QDoubleSpinBox, and the category check combo (CaselleCombo.h:
// its "0"/"1" state string is the field's text, written when the list closes). A combo
// with fixed values shows a text and stores its code ("Amministrazione pubblica" is
// "PA"). On a read-only table the editors show the values and change nothing: text
// editors become read-only, lists and check boxes are disabled. The binding is a
// child of the editor.

#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/ErroriCampo.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <utility>

class QWidget;

namespace shared {

class LegameCampo : public QObject {
  Q_OBJECT
 public:
  // Binds (or re-binds) the editor and shows the current value.
  static LegameCampo* lega(QWidget* editor, db::Table* tabella, const QString& campo);
  static LegameCampo* di(const QObject* editor);  // nullptr for an unbound editor

  QWidget* editor() const;
  db::Table* tabella() const { return tabella_; }
  const QString& campo() const { return campo_; }
  QChar tipo() const;  // the field's dictionary type code

  // A look-up combo box: its items are the rows of `elenco` (text from
  // `campoTesto`, value from `campoChiave`), and the field holds the key.
  void impostaElenco(db::Table* elenco, const QString& campoChiave, const QString& campoTesto);
  db::Table* elenco() const { return elenco_; }
  void ricaricaElenco();

  // A combo box of fixed values: each item shows its text and stores its value; a
  // stored value that is not in the list shows no item.
  using ValoreFisso = std::pair<QString, QVariant>;
  void impostaValori(const QList<ValoreFisso>& valori);
  bool haValoriFissi() const { return valoriFissi_; }

  void carica();  // the field's value into the editor
  // The editor's value into the field, when it differs. False, with the reason in
  // *errore, when the text is not a value of the field's type (nothing is written).
  bool scrivi(QString* errore = nullptr);
  // The edit committed: scrivi, and on a refusal the reason said and the focus kept;
  // on a page that posts its edits (PostaAlleConferme) the row posted too.
  bool conferma();
  // The editor's value as the field would store it; invalid with *errore on bad input.
  QVariant valoreEditor(QString* errore = nullptr) const;

 private:
  LegameCampo(QWidget* editor, db::Table* tabella, const QString& campo);
  bool eventFilter(QObject* o, QEvent* e) override;
  void limitaTesto();
  bool postaSeRichiesto();
  QPointer<db::Table> tabella_;
  QString campo_;
  QPointer<db::Table> elenco_;
  QString campoChiave_, campoTesto_;
  bool valoriFissi_ = false;
  bool caricando_ = false;
  int solaLettura_ = -1;  // what was last applied to the editor: -1 nothing yet
  int larghezza_ = -1;    // the width last applied as the editor's limit
  void applicaSolaLettura();
};

// ImpostaValoreCampo (dati/AccessoDati.h) writes a field and shows the new value in
// every editor bound to that field.

// Every binding under `radice` (the form) shows its field again / writes its editor.
void CaricaLegami(QWidget* radice);
// False at the first editor with a bad value (bound, or a date or time editor of the
// form); its error in *errore and the focus put in that editor.
bool ScriviLegami(QWidget* radice, QString* errore = nullptr);
// The way out of a form or page: the pending bindings written, or the reason shown
// and the focus left in the field (false: the user stays on the form).
bool ScriviLegamiInUscita(QWidget* radice);

// A page without OK (the subject card, the practice form, the fee-note editor) keeps
// nothing in memory: every edit committed in an editor under `radice` (the field
// left, Enter, a click on a list or a check box) also posts its row. A refused post
// is said.
void PostaAlleConferme(QWidget* radice, bool si = true);

// SegnalaErroreCampo (moduli/ErroriCampo.h) says why a field's text was refused.

// The width of a text field of the dictionary as the length limit of an editor that
// saves into it (also when unbound): a longer text, typed or pasted, is cut to the
// width with a message. 0 or less: no limit.
void LimitaLunghezzaTesto(QWidget* editor, int larghezza);
int LarghezzaCampo(const db::Table& tabella, const QString& campo);  // 0 for a field that is no sized text
// The same from the archive's description of the table, for an editor bound to none.
int LarghezzaCampo(db::Session& sessione, const QString& tabella, const QString& campo);

// How a value is shown to the user: Italian numbers and gg/mm/aaaa dates.
QString TestoValore(QChar tipo, const QVariant& valore);
// And read back; an empty text is a null value. Invalid with *errore on bad input.
QVariant ValoreDaTesto(QChar tipo, const QString& testo, QString* errore = nullptr);

}  // namespace shared
