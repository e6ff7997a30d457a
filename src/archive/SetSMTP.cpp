/*
 * Loads, edits and stores the two outgoing-mail sets held in INTESTAZIONE, and turns a set into a
 * server description for sending. ParametriPosta is the carrier: the reader fills it with opened
 * passwords, the dialog copies it to its controls and back, the writer seals the passwords again,
 * and ServerPosta derives encryption and login from it. The extra certificate is a setting of the
 * installation, not of the archive, so it travels separately. Password recovery uses the same
 * reader with the ordinary mail set, on the open archive or on a session of its own when none is
 * open.
 */
#include "archive/SetSMTP.h"

#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/RigaPulsanti.h"
#include "archive/SceltaFile.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSslCertificate>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace archive {

using namespace shared;

namespace {

// The position in this list is what SSLMETHODMAIL and SSLMETHODPEC store, so reordering or
// inserting entries would change the meaning of saved rows. The indexes 0 to 6 match the clamp in
// carica.
const QStringList kMetodiSsl{QString(),
                             QStringLiteral("sslvSSLv2"),
                             QStringLiteral("sslvSSLv23"),
                             QStringLiteral("sslvSSLv3"),
                             QStringLiteral("sslvTLSv1"),
                             QStringLiteral("sslvTLSv1_1"),
                             QStringLiteral("sslvTLSv1_2")};

// A stored password opened; a legacy value is sealed again in its field.
QString apriPassword(db::Session& dati, const QString& campo, const QString& memorizzata, bool* mancante) {
  if (memorizzata.isEmpty()) return {};
  QString chiaro;
  bool legacy = false;
  const EsitoSegreto e = DecifraSegretoArchivio(dati, memorizzata, &chiaro, &legacy);
  // A missing key is told apart from other failures so that the dialog can ask for the passwords
  // again. The flag is raised here but never lowered, so one flag can serve two calls in a row;
  // the caller must start it at false.
  if (e == EsitoSegreto::ChiaveMancante) {
    if (mancante) *mancante = true;
    return {};
  }
  // Any other failure gives an empty password without a message and leaves the stored value
  // untouched.
  if (e != EsitoSegreto::Riuscito) return {};
  QString sigillata;
  // If sealing fails the old value stays in place and the password is still returned, so the next
  // read tries again. A column name cannot be a bound parameter, so campo is joined into the SQL
  // text and must be a constant, as in both calls below.
  if (legacy && CifraSegretoArchivio(dati, chiaro, &sigillata) == EsitoSegreto::Riuscito)
    dati.execute(QStringLiteral("UPDATE INTESTAZIONE SET ") + campo + QStringLiteral(" = ?"), {sigillata});
  return chiaro;
}

QString escapeHtml(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

// Succeeds and leaves *p untouched when the table has no row; only a failed query gives false. A
// password that cannot be opened does not fail the call either: it comes back empty, with
// *chiaveMancante set if the key was what was missing.
bool LeggiParametriPosta(db::Session& dati, ParametriPosta* p, bool* chiaveMancante, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT SERVERMAIL, PORTAMAIL, EMAIL, USETLSMAIL, USESMPTSERVERMAIL, USERNAMEMAIL, PASSWORDMAIL, "
                          "SSLMETHODMAIL, PEC, SERVERPEC, PORTAPEC, PASSWORDPEC, SSLMETHODPEC FROM INTESTAZIONE"));
  if (!q.open(errore)) return false;
  if (q.eof()) return true;
  // Columns are read by position, so the indexes must follow the SELECT list.
  p->server = q.value(0).toString().trimmed();
  p->porta = q.value(1).toInt();
  p->email = q.value(2).toString().trimmed();
  p->tls = q.value(3).toBool();
  p->autenticazione = q.value(4).toBool();
  p->utente = q.value(5).toString();
  const QString pwMail = q.value(6).toString();
  p->metodoSsl = q.value(7).toInt();
  p->pec = q.value(8).toString().trimmed();
  p->serverPec = q.value(9).toString().trimmed();
  p->portaPec = q.value(10).toInt();
  const QString pwPec = q.value(11).toString();
  p->metodoSslPec = q.value(12).toInt();
  // The cursor is closed before the passwords are opened, because opening a legacy one can run an
  // UPDATE on this same table through the same session.
  q.close();
  p->password = apriPassword(dati, QStringLiteral("PASSWORDMAIL"), pwMail, chiaveMancante);
  p->passwordPec = apriPassword(dati, QStringLiteral("PASSWORDPEC"), pwPec, chiaveMancante);
  return true;
}

// Touches only the columns of the chosen set, so saving certified mail leaves ordinary mail alone
// and the other way round. The UPDATEs carry no WHERE: INTESTAZIONE is treated as a single-row
// table.
bool ScriviParametriPosta(db::Session& dati, const ParametriPosta& p, bool pec, QString* errore) {
  // An empty password is stored as empty without asking for the key, so it can be saved even on a
  // workstation that has none yet. When sealing fails, the UPDATE that would write the password is
  // not run.
  const auto sigilla = [&](const QString& chiaro, QString* out) {
    if (chiaro.isEmpty()) {
      out->clear();
      return true;
    }
    const EsitoSegreto e = CifraSegretoArchivio(dati, chiaro, out, errore);
    if (e == EsitoSegreto::ChiaveMancante && errore)
      *errore = QStringLiteral("Questa postazione non ha ancora ricevuto la chiave dell'archivio: la password non può essere salvata");
    return e == EsitoSegreto::Riuscito;
  };
  // An UPDATE on an empty table would change nothing and still succeed, so a row is created first.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE"), {}, errore).toInt() == 0 &&
      !dati.execute(QStringLiteral("INSERT INTO INTESTAZIONE (EMAIL) VALUES ('')"), {}, errore))
    return false;
  if (pec) {
    QString pw;
    // The order of the && matters: pw is filled before the UPDATE takes it, and a failed sealing
    // leaves the whole certified set as it was.
    return sigilla(p.passwordPec, &pw) &&
           dati.execute(QStringLiteral("UPDATE INTESTAZIONE SET PEC = ?, SERVERPEC = ?, PORTAPEC = ?, PASSWORDPEC = ?, SSLMETHODPEC = ?"),
                        {p.pec.toLower(), p.serverPec.toLower(), p.portaPec, pw, p.metodoSslPec}, errore);
  }
  if (!dati.execute(QStringLiteral("UPDATE INTESTAZIONE SET SERVERMAIL = ?, PORTAMAIL = ?, EMAIL = ?, USETLSMAIL = ?, "
                                   "USESMPTSERVERMAIL = ?, SSLMETHODMAIL = ?"),
                    {p.server.toLower(), p.porta, p.email.toLower(), p.tls, p.autenticazione, p.metodoSsl}, errore))
    return false;
  if (!p.autenticazione) return true;  // the account stays as it was
  QString pw;
  return sigilla(p.password, &pw) &&
         dati.execute(QStringLiteral("UPDATE INTESTAZIONE SET USERNAMEMAIL = ?, PASSWORDMAIL = ?"), {p.utente.toLower(), pw}, errore);
}

bool ParametriCompleti(const ParametriPosta& p, bool pec) {
  return pec ? !p.pec.isEmpty() && !p.serverPec.isEmpty() : !p.server.isEmpty() && !p.email.isEmpty();
}

net::ServerSmtp ServerPosta(const ParametriPosta& p, bool pec) {
  net::ServerSmtp s;
  s.host = pec ? p.serverPec : p.server;
  s.porta = pec ? p.portaPec : p.porta;
  // Port 465 means TLS from the start for both sets, and so does certified mail without a port.
  // Otherwise certified mail uses STARTTLS and ordinary mail follows its check box: port 587 with
  // tls gives StartTls, port 25 without it gives Nessuna.
  if (s.porta == 465 || (pec && s.porta <= 0))
    s.sicurezza = net::SicurezzaSmtp::TlsImplicito;
  else
    s.sicurezza = pec || p.tls ? net::SicurezzaSmtp::StartTls : net::SicurezzaSmtp::Nessuna;
  if (s.porta < 0) s.porta = 0;
  // Certified mail always logs in, with its own address as the user name; ordinary mail only when
  // authentication is on.
  s.autenticazione = pec || p.autenticazione;
  s.utente = pec ? p.pec : p.utente;
  s.password = pec ? p.passwordPec : p.password;
  s.tls.fileCaAggiuntivo = CertificatoPostaAggiuntivo();
  return s;
}

// Only PEM is read, so a certificate in binary DER form gives the same empty result as an
// unreadable file, which callers take to mean no certificate. Of a bundle only the first
// certificate is named.
QString SoggettoCertificato(const QString& file) {
  const QList<QSslCertificate> c = QSslCertificate::fromPath(file, QSsl::Pem);
  return c.isEmpty() ? QString() : c.first().subjectDisplayName();
}

QString CertificatoPostaAggiuntivo() { return settings::leggi(settings::Chiave::CertificatoPostaAggiuntivo).toString(); }

QString CorpoMailRecupero(const QString& modello, const QString& login, const QString& password, const QDateTime& quando) {
  const QLocale it(QLocale::Italian, QLocale::Italy);
  QString t = modello;
  // Values are escaped because the template is HTML: a login a&b goes in as a&amp;b and is
  // displayed as a&b.
  t.replace(QStringLiteral("#UTENTE#"), escapeHtml(login));
  t.replace(QStringLiteral("#DATA#"), escapeHtml(it.toString(quando.date(), QStringLiteral("dd/MM/yyyy"))));
  t.replace(QStringLiteral("#ORE#"), QString::number(quando.time().hour()) + QLatin1Char(':') + QString::number(quando.time().minute()));
  t.replace(QStringLiteral("#SOFTWARE#"), escapeHtml(TitoloProgramma));
  // The password goes in last, so text inside it that looks like a placeholder, such as #DATA#, is
  // not replaced in its turn.
  t.replace(QStringLiteral("#PASSWORD#"), escapeHtml(password));
  return t;
}

// The sender's address serves as the name too, since the mail set holds no display name. The same
// quando dates the message and fills the body, so both show one moment.
net::MessaggioMail MailRecupero(const ParametriPosta& p, const QString& modello, const QString& login, const QString& password,
                                const QString& indirizzo, const QDateTime& quando) {
  net::MessaggioMail m;
  m.mittente = p.email;
  m.nomeMittente = p.email;
  m.destinatari = {indirizzo};
  m.oggetto = QStringLiteral("Invio password di accesso a ") + TitoloProgramma;
  m.corpoHtml = CorpoMailRecupero(modello, login, password, quando);
  m.data = quando;
  return m;
}

// A closed system session or a failed query gives an empty list without a message, which the
// caller cannot tell from a table with no usable rows.
QList<std::pair<QString, QString>> FornitoriPec() {
  QList<std::pair<QString, QString>> l;
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionSYSTEM.isOpen()) return l;
  db::Query q(&m->SessionSYSTEM);
  q.setSql(QStringLiteral("SELECT FORNITORE, SERVER FROM FORNITORIPEC ORDER BY IDUNICO"));
  if (!q.open()) return l;
  for (; !q.eof(); q.next())
    if (!q.value(1).toString().trimmed().isEmpty()) l.append({q.value(0).toString(), q.value(1).toString().trimmed()});
  return l;
}

// ---------------------------------------------------------------- the form

SetSMTPForm::SetSMTPForm(bool pec, QWidget* parent) : QDialog(parent), lPec(pec) {
  setObjectName(QStringLiteral("SetSMTPForm"));
  setWindowTitle(pec ? QStringLiteral("Parametri di invio posta elettronica certificata")
                     : QStringLiteral("Parametri di invio posta elettronica"));
  setMinimumWidth(440);
  auto* l = new QVBoxLayout(this);
  // Both pages are built whatever the set, so every control pointer is valid in either mode; the
  // set only decides the page shown and, later, the fields loaded and saved.
  PageControlPARAMETRI = new QStackedWidget;
  PageControlPARAMETRI->setObjectName(QStringLiteral("PageControlPARAMETRI"));
  auto riga = [](QFormLayout* f, QLineEdit*& e, const char* nome, const char* etichetta, bool password = false) {
    e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    if (password) e->setEchoMode(QLineEdit::Password);
    f->addRow(QString::fromUtf8(etichetta), e);
  };
  auto metodi = [](QComboBox*& c, const char* nome) {
    c = new QComboBox;
    c->setObjectName(QLatin1String(nome));
    c->addItems(kMetodiSsl);
  };
  auto* posta = new QWidget;
  auto* fp = new QFormLayout(posta);
  riga(fp, TextEditSERVERMAIL, "TextEditSERVERMAIL", "Server SMTP:");
  riga(fp, TextEditPORTAMAIL, "TextEditPORTAMAIL", "Porta:");
  riga(fp, TextEditEMAIL, "TextEditEMAIL", "Indirizzo e-mail:");
  CheckBoxUSETLSMAIL = new QCheckBox(QStringLiteral("Usa protocollo TLS"));
  CheckBoxUSETLSMAIL->setObjectName(QStringLiteral("CheckBoxUSETLSMAIL"));
  fp->addRow(CheckBoxUSETLSMAIL);
  CheckBoxUSESMPTSERVERMAIL = new QCheckBox(QStringLiteral("Autenticazione server"));
  CheckBoxUSESMPTSERVERMAIL->setObjectName(QStringLiteral("CheckBoxUSESMPTSERVERMAIL"));
  fp->addRow(CheckBoxUSESMPTSERVERMAIL);
  riga(fp, TextEditUSERNAMEMAIL, "TextEditUSERNAMEMAIL", "Nome account:");
  riga(fp, TextEditPASSWORDMAIL, "TextEditPASSWORDMAIL", "Password:", true);
  metodi(ComboBoxSSLMETHODMAIL, "ComboBoxSSLMETHODMAIL");
  fp->addRow(QStringLiteral("Protocollo SSL:"), ComboBoxSSLMETHODMAIL);
  auto* certificata = new QWidget;
  auto* fc = new QFormLayout(certificata);
  riga(fc, TextEditPEC, "TextEditPEC", "Indirizzo e-mail:");
  riga(fc, TextEditSERVERPEC, "TextEditSERVERPEC", "Server SMTP:");
  riga(fc, TextEditPORTAPEC, "TextEditPORTAPEC", "Porta:");
  riga(fc, TextEditPASSWORDPEC, "TextEditPASSWORDPEC", "Password:", true);
  metodi(ComboBoxSSLMETHODPEC, "ComboBoxSSLMETHODPEC");
  fc->addRow(QStringLiteral("Protocollo SSL:"), ComboBoxSSLMETHODPEC);
  LabelPARAMETRI = new QPushButton(QStringLiteral("Seleziona parametri standard"));
  LabelPARAMETRI->setObjectName(QStringLiteral("LabelPARAMETRI"));
  LabelPARAMETRI->setFlat(true);
  fc->addRow(LabelPARAMETRI);
  // An emptied port field reads as 0 in ButtonOKClick, the value that carica shows as blank.
  for (QLineEdit* e : {TextEditPORTAMAIL, TextEditPORTAPEC}) e->setValidator(new QIntValidator(0, 65535, e));
  PageControlPARAMETRI->addWidget(posta);
  PageControlPARAMETRI->addWidget(certificata);
  PageControlPARAMETRI->setCurrentIndex(pec ? 1 : 0);
  l->addWidget(PageControlPARAMETRI);
  // A studio's own mail server may carry a certificate of a private authority: that
  // authority is trusted besides the system's, the chain and the host name still checked.
  auto* fidato = new QFormLayout;
  auto* sceltaCertificato = new QHBoxLayout;
  ButtonEditCERTIFICATO = new QLineEdit;
  ButtonEditCERTIFICATO->setObjectName(QStringLiteral("ButtonEditCERTIFICATO"));
  ButtonEditCERTIFICATO->setReadOnly(true);
  ButtonCERTIFICATO = new QToolButton;
  ButtonCERTIFICATO->setObjectName(QStringLiteral("ButtonCERTIFICATO"));
  ButtonCERTIFICATO->setText(QStringLiteral("..."));
  ButtonCERTIFICATO->setToolTip(QStringLiteral("Scegli il certificato (PEM)"));
  ButtonNESSUNCERTIFICATO = new QToolButton;
  ButtonNESSUNCERTIFICATO->setObjectName(QStringLiteral("ButtonNESSUNCERTIFICATO"));
  ButtonNESSUNCERTIFICATO->setText(QStringLiteral("Nessuno"));
  ButtonNESSUNCERTIFICATO->setToolTip(QStringLiteral("Nessun certificato aggiuntivo"));
  sceltaCertificato->addWidget(ButtonEditCERTIFICATO, 1);
  sceltaCertificato->addWidget(ButtonCERTIFICATO);
  sceltaCertificato->addWidget(ButtonNESSUNCERTIFICATO);
  fidato->addRow(QStringLiteral("Certificato aggiuntivo attendibile:"), sceltaCertificato);
  LabelSOGGETTOCERTIFICATO = new QLabel;
  LabelSOGGETTOCERTIFICATO->setObjectName(QStringLiteral("LabelSOGGETTOCERTIFICATO"));
  LabelSOGGETTOCERTIFICATO->setWordWrap(true);
  fidato->addRow(QString(), LabelSOGGETTOCERTIFICATO);
  l->addLayout(fidato);
  connect(ButtonCERTIFICATO, &QToolButton::clicked, this, &SetSMTPForm::ButtonCERTIFICATOClick);
  // This changes only what is shown; the setting is written in ButtonOKClick, so cancelling the
  // dialog leaves it as it was.
  connect(ButtonNESSUNCERTIFICATO, &QToolButton::clicked, this, [this] { mostraCertificato(QString()); });
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("OK"), "ButtonOK");
  ButtonOK = pulsanti.conferma;
  ButtonANNULLA = pulsanti.annulla;
  l->addLayout(pulsanti.riga);
  connect(ButtonOK, &QPushButton::clicked, this, &SetSMTPForm::ButtonOKClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  connect(CheckBoxUSESMPTSERVERMAIL, &QCheckBox::toggled, this, &SetSMTPForm::CheckBoxUSESMPTSERVERMAILChange);
  connect(LabelPARAMETRI, &QPushButton::clicked, this, &SetSMTPForm::LabelPARAMETRIClick);
  // toggled fires only on a change and the box starts unchecked, so the account fields must be
  // disabled here by a direct call.
  CheckBoxUSESMPTSERVERMAILChange();
}

// Fills only the controls of the form's own set but keeps both sets in letti_, from which
// ButtonOKClick starts. The result concerns the ordinary mail set even when lPec is on, because
// recovery depends on it; it is also false when the parameters cannot be read.
bool SetSMTPForm::carica() {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  bool mancante = false;
  QString errore;
  if (!LeggiParametriPosta(m->SessionDATA, &letti_, &mancante, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile leggere i parametri di posta elettronica"), errore);
    return false;
  }
  if (mancante)
    MessaggioAvviso(QStringLiteral("Questa postazione non ha ancora ricevuto la chiave dell'archivio: digitare di nuovo le password"));
  const auto porta = [](int p) { return p > 0 ? QString::number(p) : QString(); };
  if (lPec) {
    TextEditPEC->setText(letti_.pec);
    TextEditSERVERPEC->setText(letti_.serverPec);
    TextEditPORTAPEC->setText(porta(letti_.portaPec));
    TextEditPASSWORDPEC->setText(letti_.passwordPec);
    // The clamp keeps a stored value outside the list from leaving the box without a selection: 9
    // shows the last entry, -1 the blank one. A save then stores the entry shown.
    ComboBoxSSLMETHODPEC->setCurrentIndex(std::clamp(letti_.metodoSslPec, 0, 6));
  } else {
    TextEditSERVERMAIL->setText(letti_.server);
    TextEditPORTAMAIL->setText(porta(letti_.porta));
    TextEditEMAIL->setText(letti_.email);
    CheckBoxUSETLSMAIL->setChecked(letti_.tls);
    CheckBoxUSESMPTSERVERMAIL->setChecked(letti_.autenticazione);
    // With authentication off the stored account is not shown, and it survives a save because
    // ScriviParametriPosta skips it in that state.
    if (letti_.autenticazione) {
      TextEditUSERNAMEMAIL->setText(letti_.utente);
      TextEditPASSWORDMAIL->setText(letti_.password);
    }
    ComboBoxSSLMETHODMAIL->setCurrentIndex(std::clamp(letti_.metodoSsl, 0, 6));
  }
  // The file may have been moved or changed since it was chosen. The path field and its property
  // then stay empty, so confirming the dialog stores no extra certificate.
  if (!mostraCertificato(CertificatoPostaAggiuntivo()) && !CertificatoPostaAggiuntivo().isEmpty())
    LabelSOGGETTOCERTIFICATO->setText(QStringLiteral("Il file %1 non contiene più un certificato leggibile.")
                                          .arg(QDir::toNativeSeparators(CertificatoPostaAggiuntivo())));
  return ParametriCompleti(letti_, false);
}

void SetSMTPForm::soloLettura() {
  // Labels are left enabled so that the captions stay readable. The search is recursive and covers
  // both pages, the hidden one included.
  for (QWidget* w : PageControlPARAMETRI->findChildren<QWidget*>())
    if (!qobject_cast<QLabel*>(w)) w->setEnabled(false);
  // These controls lie outside the pages. Disabling OK is what keeps the dialog from saving; the
  // cancel button stays usable.
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonEditCERTIFICATO, ButtonCERTIFICATO, ButtonNESSUNCERTIFICATO, ButtonOK})
    w->setEnabled(false);
  auto* nota = new QLabel(QStringLiteral("I parametri di invio si modificano dagli amministratori dell'archivio."));
  nota->setObjectName(QStringLiteral("LabelSOLOLETTURA"));
  nota->setWordWrap(true);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(1, nota);
}

// The file is checked before anything is touched, so a refused one leaves the previous choice on
// screen and in the property. An empty name is valid and means no extra certificate.
bool SetSMTPForm::mostraCertificato(const QString& file) {
  const QString soggetto = file.isEmpty() ? QString() : SoggettoCertificato(file);
  if (!file.isEmpty() && soggetto.isEmpty()) return false;
  ButtonEditCERTIFICATO->setText(QDir::toNativeSeparators(file));
  // The property keeps the path as given, for saving and for comparing with the setting. The
  // visible text uses the platform's separators: on Windows C:/posta/ca.pem is shown as
  // C:\posta\ca.pem.
  ButtonEditCERTIFICATO->setProperty("file", file);
  LabelSOGGETTOCERTIFICATO->setText(soggetto.isEmpty() ? QString() : QStringLiteral("Rilasciato a: ") + soggetto);
  return true;
}

void SetSMTPForm::ButtonCERTIFICATOClick() {
  RichiestaFile r;
  r.titolo = QStringLiteral("Certificato aggiuntivo attendibile");
  r.cartella = QFileInfo(ButtonEditCERTIFICATO->property("file").toString()).absolutePath();
  r.filtro = QStringLiteral("Certificati (*.PEM;*.CRT;*.CER)|*.PEM;*.CRT;*.CER|Tutti i file (*.*)|*.*");
  const QString file = ScegliFile(r, this);
  if (file.isEmpty()) return;
  // The second filter lets the user pick any file, so the content decides and not the extension: a
  // .CER file in binary form is refused here.
  if (!mostraCertificato(file))
    MessaggioErrore(QStringLiteral("Il file %1 non contiene un certificato in formato PEM.").arg(QFileInfo(file).fileName()));
}

void SetSMTPForm::CheckBoxUSESMPTSERVERMAILChange() {
  const bool si = CheckBoxUSESMPTSERVERMAIL->isChecked();
  TextEditUSERNAMEMAIL->setEnabled(si);
  TextEditPASSWORDMAIL->setEnabled(si);
}

void SetSMTPForm::ButtonOKClick() {
  // Starting from letti_ keeps the other set's values in the structure. The controls of the page
  // not shown are never filled by carica, so they must not be read here.
  ParametriPosta p = letti_;
  if (lPec) {
    p.pec = TextEditPEC->text().trimmed().toLower();
    p.serverPec = TextEditSERVERPEC->text().trimmed().toLower();
    p.portaPec = TextEditPORTAPEC->text().toInt();
    p.passwordPec = TextEditPASSWORDPEC->text();
    p.metodoSslPec = ComboBoxSSLMETHODPEC->currentIndex();
  } else {
    p.server = TextEditSERVERMAIL->text().trimmed().toLower();
    p.porta = TextEditPORTAMAIL->text().toInt();
    p.email = TextEditEMAIL->text().trimmed().toLower();
    p.tls = CheckBoxUSETLSMAIL->isChecked();
    p.autenticazione = CheckBoxUSESMPTSERVERMAIL->isChecked();
    p.utente = TextEditUSERNAMEMAIL->text().trimmed().toLower();
    p.password = TextEditPASSWORDMAIL->text();
    p.metodoSsl = ComboBoxSSLMETHODMAIL->currentIndex();
  }
  if (!ParametriCompleti(p, lPec)) {
    MostraMessaggio(QStringLiteral("Parametri di posta elettronica in uscita non corretti"));
    return;
  }
  // A login travels only inside TLS.
  if (!lPec && p.autenticazione && ServerPosta(p, false).sicurezza == net::SicurezzaSmtp::Nessuna) {
    // ServerPosta itself is asked, so this check follows the rule used for sending: with a login,
    // port 25 without TLS is refused while port 465 passes even with the box off. Without a login
    // a plain connection is accepted. Certified mail is left out because ServerPosta never gives
    // it Nessuna.
    MostraMessaggio(QStringLiteral("L'autenticazione al server di posta richiede una connessione protetta: attivare \"Usa "
                                   "protocollo TLS\" o usare la porta 465"));
    return;
  }
  DatiMainForm* m = MainForm();
  QString errore;
  if (!m || !ScriviParametriPosta(m->SessionDATA, p, lPec, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile salvare i parametri di posta elettronica"), errore);
    return;
  }
  const QString certificato = ButtonEditCERTIFICATO->property("file").toString();
  // Written only when changed, and only after the archive has taken the parameters. A failure is
  // reported but does not hold the dialog open, since the parameters are already saved by then.
  if (certificato != CertificatoPostaAggiuntivo() && !settings::scrivi(settings::Chiave::CertificatoPostaAggiuntivo, certificato))
    MessaggioErrore(QStringLiteral("Impossibile salvare il certificato aggiuntivo nelle impostazioni della postazione"));
  lResult = true;
  accept();
}

void SetSMTPForm::LabelPARAMETRIClick() {
  const QList<std::pair<QString, QString>> fornitori = FornitoriPec();
  QStringList nomi;
  for (const auto& f : fornitori) nomi << f.first;
  const int i = EseguiStringListSelection(nomi, QStringLiteral("Selezione fornitore PEC"), QString(), false);
  // The index refers to nomi, which has the same order and length as fornitori. An index outside
  // the list leaves the fields as they are.
  if (i < 0 || i >= fornitori.size()) return;
  TextEditSERVERPEC->setText(fornitori[i].second);
  // Port 465 makes ServerPosta choose TLS from the start. Nothing is stored until OK.
  TextEditPORTAPEC->setText(QStringLiteral("465"));
}

// In recovery mode pec is ignored, since the recovery mail goes out through the ordinary set. The
// result then says whether that set is ready: true at once when it is complete, otherwise only
// after a confirmed save. Outside recovery, true means the parameters were saved.
bool EseguiSetSMTP(bool recupero, bool pec, const QString& utente) {
  DatiMainForm* m = MainForm();
  SetSMTPForm f(recupero ? false : pec, m ? m->finestra : nullptr);
  const bool completi = f.carica();
  // A recovery runs before anyone signs in, for the user who lost his password.
  if (!recupero && !(m && m->TableUTENTECORRENTE.isActive() && m->TableUTENTECORRENTE.value(QStringLiteral("ISADMIN")).toBool()))
    f.soloLettura();
  if (recupero) {
    if (completi) return true;
    MostraMessaggio(QStringLiteral("La nuova password verrà inviata all'indirizzo di posta elettronica associato all'utente ") +
                    utente + QStringLiteral(".\r\n\r\nSarà quindi necessario impostare i parametri di posta in uscita (SMTP) "
                                            "del proprio provider di posta elettronica."));
  }
  f.exec();
  return f.lResult;
}

namespace {
// The archive of the login page, for a recovery started before anyone signed in.
bool apriArchivioLogin(db::Session& s) {
  DatiMainForm* m = MainForm();
  if (!m) return false;
  const QString database = m->DatabaseDati();
  if (!ModalitaServer) return bool(s.openLocal(database));
  db::ServerParams p;
  // The host in TableSETTAGGI wins over the installation's setting, which is used when the table
  // is not active or its host is blank. Port and SSL mode come from the installation in both
  // cases.
  p.host = m->TableSETTAGGI.isActive() ? m->TableSETTAGGI.value(QStringLiteral("SERVERHOSTNAME")).toString().trimmed() : QString();
  if (p.host.isEmpty()) p.host = settings::leggi(settings::Chiave::ServerHost).toString();
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  return bool(s.openServer(ParametriAmministratore(p, database)));
}
}  // namespace

bool InviaNuovaPassword(const QString& login, const QString& password, const QString& indirizzo) {
  DatiMainForm* m = MainForm();
  db::Session propria(QStringLiteral("Session_RECUPERO"));
  // An archive already open is used as it is; only without one is a private session opened.
  // propria is declared at function level because s may point to it until the end.
  db::Session* s = m && m->SessionDATA.isOpen() ? &m->SessionDATA : nullptr;
  if (!s && apriArchivioLogin(propria)) s = &propria;
  ParametriPosta p;
  QString errore;
  if (!s || !LeggiParametriPosta(*s, &p, nullptr, &errore) || !ParametriCompleti(p, false)) {
    MessaggioErrore(QStringLiteral("Parametri di posta elettronica in uscita non corretti"), errore);
    return false;
  }
  // The template is read before the server is contacted, so a missing one ends the recovery with
  // nothing sent.
  QFile f(SystemPath + QStringLiteral("/restorepwd"));
  if (!f.open(QIODevice::ReadOnly)) {
    MessaggioErrore(QStringLiteral("Modello del messaggio di recupero password non trovato"), f.fileName());
    return false;
  }
  const QString modello = QString::fromUtf8(f.readAll());
  CursoreAttesa cursore;
  const net::RisultatoRete r =
      net::InviaMail(ServerPosta(p, false), MailRecupero(p, modello, login, password, indirizzo, QDateTime(Oggi(), QTime::currentTime())));
  cursore.ripristina();
  if (!r.ok()) {
    MessaggioErrore(QStringLiteral("Impossibile inviare la nuova password: ") + r.errore, r.dettaglio);
    return false;
  }
  MostraMessaggio(QStringLiteral("La nuova password è stata inviata all'indirizzo ") + indirizzo);
  return true;
}

}  // namespace archive
