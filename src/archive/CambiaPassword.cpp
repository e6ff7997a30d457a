/*
 * Replaces the signed-in user's password, from the dialog to the stored hash. When shown, the
 * dialog reads the stored password into memorizzata_; the text typed as current password is
 * checked against it, and success opens the two fields for the new one. OK passes the new text to
 * ScriviNuovaPassword, which hashes it and writes it. In local mode that is one update of the row;
 * on the server the user's own session changes the row and a separate administrator session
 * changes the role.
 */
#include "archive/CambiaPassword.h"

#include "archive/ConnessioniServer.h"
#include "archive/RigaPulsanti.h"
#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace archive {

using namespace shared;

QString PasswordMemorizzata() {
  DatiMainForm* m = MainForm();
  if (!m || !m->TableUTENTECORRENTE.isActive()) return {};
  // On the server no user reads the column: the archive's routine gives the
  // caller's own value only.
  if (m->SessionDATA.engine() == db::Engine::PostgreSQL)
    return db::scalar(m->SessionDATA, QStringLiteral("SELECT quorlen_password_memorizzata()")).toString();
  return m->TableUTENTECORRENTE.value(QStringLiteral("PASSWORD")).toString();
}

bool ScriviNuovaPassword(const QString& nuova) {
  DatiMainForm* m = MainForm();
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return false;
  db::Session& dati = m->SessionDATA;
  const bool server = dati.engine() == db::Engine::PostgreSQL;
  // An empty password never signs in: storing one would lock the user out.
  if (nuova.isEmpty()) {
    MessaggioErrore(QStringLiteral("La password non può essere vuota: scegliere una password"));
    return false;
  }
  // An empty hash is taken as a failure and stops here, before anything has been written.
  const QString hash = HashPasswordUtente(nuova);
  if (hash.isEmpty()) {
    MessaggioErrore(QStringLiteral("Impossibile cifrare la nuova password: la password non è stata cambiata"));
    return false;
  }
  const QString login = m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString();
  QString errore;
  if (!server) {
    if (!dati.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"),
                      {hash, m->TableUTENTECORRENTE.value(QStringLiteral("CODICE"))}, &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile registrare la nuova password"), errore);
      return false;
    }
  } else {
    // The row and the role change together: the row's new hash waits in a
    // transaction until the role has its new password.
    db::Session admin(QStringLiteral("Session_CAMBIAPASSWORD"));
    // The administrator's connection is opened before the transaction begins, so a refusal leaves
    // nothing to undo.
    if (!admin.openServer(ParametriAmministratore(dati.serverParams(), dati.database()), &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile collegarsi al server come amministratore: la password non è stata cambiata"),
                      errore);
      return false;
    }
    db::Transaction tr(dati, QStringLiteral("cambio password di ") + login);
    // The steps run from left to right and stop at the first false. The routine returns false when
    // it changed no row, and then the role is not touched; when the role's change fails, the
    // commit is not reached and the row keeps its old hash.
    const bool ok = tr.ok() &&
                    db::scalar(dati, QStringLiteral("SELECT quorlen_password_propria(?)"), {hash}, &errore).toBool() &&
                    CambiaPasswordServer(admin, login, nuova, &errore) && tr.commit(&errore);
    if (!ok) {
      MessaggioErrore(QStringLiteral("Impossibile registrare la nuova password"), errore);
      return false;
    }
  }
  // PasswordMemorizzata reads this table in local mode, so without the refresh the next change
  // would be checked against the old hash.
  m->TableUTENTECORRENTE.refresh();
  return true;
}

CambiaPasswordForm::CambiaPasswordForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CambiaPasswordForm"));
  setWindowTitle(QStringLiteral("Cambia password"));
  auto* form = new QFormLayout(this);
  // The reference to the pointer lets one lambda create each field and store it in its member; the
  // object name is the member's name.
  auto campo = [&](QLineEdit*& e, const char* nome, const char* etichetta) {
    e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    e->setEchoMode(QLineEdit::Password);
    form->addRow(QString::fromUtf8(etichetta), e);
  };
  campo(TextEditPASSWORDATTUALE, "TextEditPASSWORDATTUALE", " Password attuale:");
  campo(TextEditNUOVAPASSWORD, "TextEditNUOVAPASSWORD", " Nuova password:");
  campo(TextEditCONFERMAPASSWORD, "TextEditCONFERMAPASSWORD", " Conferma password:");
  // The new password's fields stay closed until the current one is proved, or until showEvent
  // finds that there is none.
  TextEditNUOVAPASSWORD->setEnabled(false);
  TextEditCONFERMAPASSWORD->setEnabled(false);
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("OK"), "ButtonOK");
  ButtonOK = pulsanti.conferma;
  ButtonOK->setEnabled(false);
  ButtonANNULLA = pulsanti.annulla;
  form->addRow(pulsanti.riga);
  connect(TextEditPASSWORDATTUALE, &QLineEdit::textChanged, this, &CambiaPasswordForm::TextEditPASSWORDATTUALEPropertiesChange);
  connect(TextEditNUOVAPASSWORD, &QLineEdit::textChanged, this, &CambiaPasswordForm::TextEditNUOVAPASSWORDPropertiesChange);
  // Both fields share one handler, since a change in either can make or break the match.
  connect(TextEditCONFERMAPASSWORD, &QLineEdit::textChanged, this, &CambiaPasswordForm::TextEditNUOVAPASSWORDPropertiesChange);
  connect(ButtonOK, &QPushButton::clicked, this, &CambiaPasswordForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

void CambiaPasswordForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  memorizzata_ = PasswordMemorizzata();
  if (memorizzata_.isEmpty()) {
    TextEditPASSWORDATTUALE->setEnabled(false);
    TextEditNUOVAPASSWORD->setEnabled(true);
    TextEditCONFERMAPASSWORD->setEnabled(true);
    TextEditNUOVAPASSWORD->setFocus();
    // Called by hand because no text has changed yet. Two empty fields are equal, so OK is enabled
    // at once; an empty password is then refused by ScriviNuovaPassword.
    TextEditNUOVAPASSWORDPropertiesChange();
  }
}

void CambiaPasswordForm::TextEditPASSWORDATTUALEPropertiesChange() {
  // Runs at each change of the text, so no key press is needed to confirm. Any outcome other than
  // Errata counts as proof.
  const bool provata = VerificaPasswordUtente(TextEditPASSWORDATTUALE->text(), memorizzata_) != EsitoPassword::Errata;
  TextEditNUOVAPASSWORD->setEnabled(provata);
  TextEditCONFERMAPASSWORD->setEnabled(provata);
  if (!provata) return;
  // Once proved, the current password is locked, so further typing cannot close the new fields
  // again.
  TextEditPASSWORDATTUALE->setEnabled(false);
  TextEditNUOVAPASSWORD->setFocus();
  TextEditNUOVAPASSWORDPropertiesChange();
}

void CambiaPasswordForm::TextEditNUOVAPASSWORDPropertiesChange() {
  // Equal texts are not enough: while the new field is still closed both are empty, and OK has to
  // stay off.
  ButtonOK->setEnabled(TextEditNUOVAPASSWORD->isEnabled() &&
                       TextEditNUOVAPASSWORD->text() == TextEditCONFERMAPASSWORD->text());
}

void CambiaPasswordForm::ButtonOKClick() {
  // After a refusal the dialog stays open with its texts, so the user can try again.
  if (ScriviNuovaPassword(TextEditNUOVAPASSWORD->text())) accept();
}

bool EseguiCambiaPassword() {
  DatiMainForm* m = MainForm();
  CambiaPasswordForm f(m ? m->finestra : nullptr);
  return f.exec() == QDialog::Accepted;
}

}  // namespace archive
