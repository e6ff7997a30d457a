/*
 * Carries one record from the table's row to the editors and back. lega ties an editor to a field
 * and connects its change signal, so an edit reaches segnaModificata, which sets the flag and
 * recomputes OK. caricaRecord and nuovoRecord fill the editors with caricando_ set, so that the
 * signals of the fill are not taken for edits. accept saves through salvaForm, while closeEvent
 * hands a visible form to reject. The table has to be given before lega is called, since each
 * binding takes it at that moment.
 */
#include "shared/moduli/FormModifica.h"

#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace shared {

FormModifica::FormModifica(QWidget* parent) : QDialog(parent) {}
FormModifica::~FormModifica() = default;

void FormModifica::impostaTabella(db::Table* tabella) { tabella_ = tabella; }

// The binding loads its value before the change signal is connected, so this first fill does not
// mark the form. Without a table no binding is made: the result is null, and a required editor
// then does not hold OK back.
LegameCampo* FormModifica::lega(QWidget* editor, const QString& campo, bool obbligatorio) {
  LegameCampo* l = tabella_ ? LegameCampo::lega(editor, tabella_, campo) : nullptr;
  seguiModifiche(editor);
  if (obbligatorio) obbligatori_ << editor;
  aggiornaOK();
  return l;
}

void FormModifica::seguiModifiche(QWidget* editor) {
  // A memo the user cannot edit changes only as the form shows something anew (a linked
  // record's caption read again): that is no change of his.
  if (auto* e = qobject_cast<QLineEdit*>(editor)) connect(e, &QLineEdit::textChanged, this, &FormModifica::segnaModificata);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(editor))
    connect(p, &QPlainTextEdit::textChanged, this, [this, p] { if (!p->isReadOnly()) segnaModificata(); });
  else if (auto* t = qobject_cast<QTextEdit*>(editor))
    connect(t, &QTextEdit::textChanged, this, [this, t] { if (!t->isReadOnly()) segnaModificata(); });
  else if (auto* c = qobject_cast<QComboBox*>(editor)) {
    // Typing in an editable list need not move its index, so the text is followed as well.
    connect(c, &QComboBox::currentIndexChanged, this, &FormModifica::segnaModificata);
    connect(c, &QComboBox::editTextChanged, this, &FormModifica::segnaModificata);
  } else if (auto* k = qobject_cast<QCheckBox*>(editor)) connect(k, &QCheckBox::toggled, this, &FormModifica::segnaModificata);
  else if (auto* s = qobject_cast<QSpinBox*>(editor)) connect(s, &QSpinBox::valueChanged, this, &FormModifica::segnaModificata);
  else if (auto* x = qobject_cast<QDoubleSpinBox*>(editor))
    connect(x, &QDoubleSpinBox::valueChanged, this, &FormModifica::segnaModificata);
}

void FormModifica::impostaPulsanteOK(QAbstractButton* ok) {
  ok_ = ok;
  aggiornaOK();
}

bool FormModifica::caricaRecord() {
  caricando_ = true;
  CaricaLegami(this);
  caricando_ = false;
  impostaModificata(false);
  aggiornaOK();
  return tabella_ && tabella_->isActive();
}

bool FormModifica::nuovoRecord() {
  if (!tabella_ || !tabella_->append()) return false;
  caricando_ = true;
  // Defaults go into the new row before the editors read it. When they fail the row is still shown
  // and stays appended; the caller learns of it from the result.
  const bool ok = impostaPredefiniti();
  CaricaLegami(this);
  caricando_ = false;
  impostaModificata(false);
  aggiornaOK();
  return ok;
}

void FormModifica::segnaModificata() {
  if (caricando_) return;
  impostaModificata(true);
  // Needed even when the flag was already set: each edit can fill or empty a required field.
  aggiornaOK();
}

void FormModifica::impostaModificata(bool modificata) {
  if (modificata_ == modificata) return;
  modificata_ = modificata;
  Q_EMIT modificataCambiata(modificata);
}

bool FormModifica::campiObbligatoriCompilati() const {
  for (const QPointer<QWidget>& w : obbligatori_) {
    if (!w) continue;
    const LegameCampo* l = LegameCampo::di(w);
    if (!l) continue;
    // The editor is read, not the row, so OK follows the typing before anything is written. Three
    // blanks count as empty, and so does a text that cannot be read as its field's type; a spin
    // box at 0 counts as filled.
    const QVariant v = l->valoreEditor();
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return false;
  }
  return true;
}

void FormModifica::aggiornaOK() {
  if (ok_) ok_->setEnabled(campiObbligatoriCompilati());
}

bool FormModifica::salva(QString* errore, QString* dettagli) {
  auto fallisci = [errore](const QString& e) {
    if (errore) *errore = e;
    return false;
  };
  if (!tabella_ || !tabella_->isActive()) return fallisci(QStringLiteral("La tabella del record non è aperta."));
  QString e;
  // Written before verifica runs, so that the form's checks find the typed values in the row.
  if (!ScriviLegami(this, &e)) return fallisci(e);
  QWidget* campo = nullptr;
  if (!verifica(&e, &campo)) {
    if (campo) campo->setFocus();
    return fallisci(e);
  }
  db::Transaction salvataggio(*tabella_->session(), QStringLiteral("Salvataggio di ") + windowTitle());
  // A row that is not being edited needs no post, yet its detail rows are still saved and
  // committed.
  const bool inModifica = tabella_->state() == db::DataSetState::Edit || tabella_->state() == db::DataSetState::Insert;
  const bool registrato = !inModifica || tabella_->post(&e);
  // The first step that fails skips the rest, so commit is not reached after a failed post or
  // failed details.
  if (registrato && salvaDettagli(&e) && salvataggio.commit(&e)) {
    impostaModificata(false);
    return true;
  }
  // Rolled back: the table forgets a row it believed posted. The user reads what was
  // not saved; the engine's own words go in the details.
  if (registrato && inModifica) tabella_->refresh();
  if (dettagli) *dettagli = e;
  const QString cosa = windowTitle().isEmpty() ? QStringLiteral("il record") : QStringLiteral("«%1»").arg(windowTitle());
  return fallisci(QStringLiteral("Non è stato possibile salvare %1: le modifiche restano nella finestra").arg(cosa));
}

void FormModifica::annulla() {
  if (tabella_) tabella_->cancel();
  annullaDettagli();
  impostaModificata(false);
}

bool FormModifica::salvaForm() {
  QString e, dettagli;
  if (salva(&e, &dettagli)) return true;
  // A verifica that refuses with an empty sentence keeps the form open without a message.
  if (!e.isEmpty()) MessaggioErrore(e, dettagli);
  return false;
}

void FormModifica::seguiTutto() {
  for (QWidget* w : findChildren<QWidget*>()) {
    // The editors inside a spin box or an editable list are followed through their owner.
    if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                        qobject_cast<QComboBox*>(w->parentWidget())))
      continue;
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) continue;
    seguiModifiche(w);
  }
}

void FormModifica::accept() {
  if (!salvaForm()) return;
  chiudendo_ = true;
  QDialog::accept();
}

void FormModifica::reject() {
  if (modificata_ && !chiudendo_) {
    const int r = ChiediConfermaSiNoAnnulla(QStringLiteral("Salvare le modifiche apportate?"));
    if (r == static_cast<int>(Pulsante::Yes)) {
      accept();
      return;
    }
    if (r != static_cast<int>(Pulsante::No)) return;  // stay in the form
  }
  // Done for an unmodified form too: nuovoRecord leaves an appended row with the flag clear, and
  // that row must go.
  annulla();
  chiudendo_ = true;
  QDialog::reject();
}

void FormModifica::closeEvent(QCloseEvent* e) {
  if (chiudendo_ || !isVisible()) {
    QDialog::closeEvent(e);
    return;
  }
  // Refused first, so the window stays if the user chooses to stay; otherwise reject closes it
  // itself with chiudendo_ set.
  e->ignore();
  reject();
}

}  // namespace shared
