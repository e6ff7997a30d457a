#pragma once
// "Invia e-mail": one file sent as an attachment by ordinary mail or by certified
// mail (PEC), with the studio's server settings of INTESTAZIONE, stored back on
// every close (passwords sealed with the archive's key). PEC goes over TLS from the
// start with the PEC address as login; ordinary mail upgrades with STARTTLS when
// asked, and a login over a plain connection is refused before connecting. The
// ".eml" copy is the bytes sent; with a recipient subject the sending may be
// registered as an outgoing letter of the protocol, its copy in that folder.
// "Tabella testi predefiniti e-mail" edits and picks the stock texts of TESTIEMAIL.

#include "platform/net/Mail.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace db {
class Session;
}

namespace einvoice {

// The exchange system's certified-mail address, proposed for an e-invoice.
inline constexpr const char* IndirizzoPecSdi = "sdi01@pec.fatturapa.it";

// The TLS options of every sending (a test adds its own certificate authority here).
net::OpzioniTls& OpzioniTlsPosta();

// The question asked before sending, by the document description.
QString DomandaInvioMail(const QString& testo, bool fatturaElettronica);
// "email.eml" in the folder, else the first free "email (n).eml".
QString NomeCopiaEml(const QString& cartella);

class MailerForm : public QDialog {
 public:
  MailerForm(db::Session& dati, QWidget* parent = nullptr);

  QString cPathAllegato;
  QString cTesto;
  bool lFatturaElettronica = false;
  qint64 nIDSoggetto = 0;
  QString cIndirizzoMail;
  bool lPEC = false;

  // Texts, settings and page of the mode; call once the fields above are set.
  void prepara();
  bool InviaMessaggio();
  QString ProtocollaMessaggio(QString* errore = nullptr);

  // What the last successful sending left.
  bool inviato = false;
  QString copiaEml;
  QString protocollo;

  QStackedWidget* PagePARAMETRI = nullptr;
  QLineEdit* EditPEC = nullptr;
  QLineEdit* EditPASSWORDPEC = nullptr;
  QLineEdit* EditSERVERPEC = nullptr;
  QLineEdit* EditPORTAPEC = nullptr;
  QPushButton* ButtonPARAMETRISTANDARD = nullptr;
  QLineEdit* EditSERVERMAIL = nullptr;
  QLineEdit* EditPORTAMAIL = nullptr;
  QLineEdit* EditEMAIL = nullptr;
  QCheckBox* CheckUSETLSMAIL = nullptr;
  QCheckBox* CheckAUTENTICAZIONE = nullptr;
  QLineEdit* EditUSERNAMEMAIL = nullptr;
  QLineEdit* EditPASSWORDMAIL = nullptr;
  QLineEdit* EditDESTINATARIO = nullptr;
  QLineEdit* EditOGGETTO = nullptr;
  QPlainTextEdit* MemoTESTO = nullptr;
  QPushButton* ButtonTESTO = nullptr;
  QPushButton* ButtonINVIA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void done(int r) override;

 private:
  void carica();
  void salva();
  void invia();
  void parametriStandard();
  bool controlla();
  QString apri(const QString& campo, const QString& memorizzato);
  QString sigilla(const QString& chiaro, const QString& memorizzato);

  db::Session& dati_;
  QString pecMemorizzata_, mailMemorizzata_;
};

class TabellaTestoMailForm : public QDialog {
 public:
  TabellaTestoMailForm(db::Session& dati, QWidget* parent = nullptr);
  QString cResult;
  QTableWidget* Grid = nullptr;
  QPlainTextEdit* MemoDESCRIZIONE = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  void appendi();
  void elimina();
  void conferma();

 private:
  void ricarica(int riga);
  void salvaCorrente();
  void mostraCorrente();
  db::Session& dati_;
  QList<qint64> id_;
  int corrente_ = -1;
};

// The stock text chosen, or empty.
QString EseguiTabellaTestoMail(db::Session& dati, QWidget* parent = nullptr);

// Prepares and shows the mail form; true when the message was sent.
bool EseguiMailer(db::Session& dati, const QString& allegato, const QString& testo, bool fatturaElettronica, bool pec,
                  const QString& indirizzo, qint64 soggetto, QWidget* parent = nullptr);

}  // namespace einvoice
