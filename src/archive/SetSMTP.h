#pragma once
// The studio's outgoing-mail parameters (ordinary mail and certified mail, both in
// INTESTAZIONE) and the mail that brings a user his new password. Passwords are
// kept sealed with the archive's key; a value in the earlier program's scheme is
// read once and stored again sealed. Every connection is TLS 1.2 or newer with the
// server's certificate checked: port 465 is TLS from the start, any other port asks
// STARTTLS when "Usa protocollo TLS" is set (always, for certified mail); a login
// over a plain connection is refused.

#include "platform/net/Mail.h"

#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QStackedWidget;

namespace db {
class Session;
}

namespace archive {

struct ParametriPosta {
  QString server, email, utente, password;
  int porta = 0, metodoSsl = 0;
  bool tls = false, autenticazione = false;
  QString pec, serverPec, passwordPec;
  int portaPec = 0, metodoSslPec = 0;
};

// Reads INTESTAZIONE (a legacy scrambled password is sealed again at once). False
// when the table cannot be read; *chiaveMancante when this workstation cannot open
// the sealed passwords yet.
bool LeggiParametriPosta(db::Session& dati, ParametriPosta* p, bool* chiaveMancante = nullptr, QString* errore = nullptr);
// Writes one set; for the mail set the account is written only with authentication on.
bool ScriviParametriPosta(db::Session& dati, const ParametriPosta& p, bool pec, QString* errore = nullptr);
// Whether the set has what it needs to send (mail: server and sender; PEC: address and server).
bool ParametriCompleti(const ParametriPosta& p, bool pec);
// The connection of a set.
net::ServerSmtp ServerPosta(const ParametriPosta& p, bool pec);

// The HTML body of the recovery mail from the "restorepwd" template, the values
// HTML-escaped.
QString CorpoMailRecupero(const QString& modello, const QString& login, const QString& password, const QDateTime& quando);
// The recovery message, ready to send.
net::MessaggioMail MailRecupero(const ParametriPosta& p, const QString& modello, const QString& login, const QString& password,
                                const QString& indirizzo, const QDateTime& quando);

// The PEC providers shipped with the system tables (name, host); those without a host are left out.
QList<std::pair<QString, QString>> FornitoriPec();

class SetSMTPForm : public QDialog {
  Q_OBJECT
 public:
  explicit SetSMTPForm(bool pec, QWidget* parent = nullptr);

  bool lPec = false;
  bool lResult = false;

  QStackedWidget* PageControlPARAMETRI = nullptr;
  QLineEdit* TextEditSERVERMAIL = nullptr;
  QLineEdit* TextEditPORTAMAIL = nullptr;
  QLineEdit* TextEditEMAIL = nullptr;
  QCheckBox* CheckBoxUSETLSMAIL = nullptr;
  QCheckBox* CheckBoxUSESMPTSERVERMAIL = nullptr;
  QLineEdit* TextEditUSERNAMEMAIL = nullptr;
  QLineEdit* TextEditPASSWORDMAIL = nullptr;
  QComboBox* ComboBoxSSLMETHODMAIL = nullptr;
  QLineEdit* TextEditPEC = nullptr;
  QLineEdit* TextEditSERVERPEC = nullptr;
  QLineEdit* TextEditPORTAPEC = nullptr;
  QLineEdit* TextEditPASSWORDPEC = nullptr;
  QComboBox* ComboBoxSSLMETHODPEC = nullptr;
  QPushButton* LabelPARAMETRI = nullptr;
  // The installation's extra authority (both sets): its file and the subject it names.
  QLineEdit* ButtonEditCERTIFICATO = nullptr;
  QToolButton* ButtonCERTIFICATO = nullptr;
  QToolButton* ButtonNESSUNCERTIFICATO = nullptr;
  QLabel* LabelSOGGETTOCERTIFICATO = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  // Loads the parameters; true when the mail set is complete.
  bool carica();
  // The parameters are the archive's administrators' to change: for anyone else the
  // dialog shows them and saves nothing.
  void soloLettura();
  void ButtonOKClick();
  void LabelPARAMETRIClick();
  void CheckBoxUSESMPTSERVERMAILChange();
  void ButtonCERTIFICATOClick();
  // Shows `file` as the extra authority: false (and nothing shown) for a file that
  // holds no PEM certificate.
  bool mostraCertificato(const QString& file);

 private:
  ParametriPosta letti_;
};

// The subject of the first certificate of a PEM file ("" when it holds none).
QString SoggettoCertificato(const QString& file);
// The extra authority the mail and PEC servers are checked against, besides the
// system's (the installation's setting; empty: none).
QString CertificatoPostaAggiuntivo();

// The dialog of a set; in recovery mode it is shown only when the mail set is incomplete.
bool EseguiSetSMTP(bool recupero, bool pec, const QString& utente);
// Sends the recovery mail with the archive's mail parameters; true when sent.
bool InviaNuovaPassword(const QString& login, const QString& password, const QString& indirizzo);

}  // namespace archive
