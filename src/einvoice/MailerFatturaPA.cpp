#include "einvoice/MailerFatturaPA.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Protocolli.h"
#include "shared/dati/Password.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QPushButton* tasto(QWidget* padre, const char* nome, const char* testo) {
  auto* b = new QPushButton(S(testo), padre);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLineEdit* campo(QWidget* padre, const char* nome) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

}  // namespace

net::OpzioniTls& OpzioniTlsPosta() {
  static net::OpzioniTls o;
  return o;
}

QString DomandaInvioMail(const QString& testo, bool fatturaElettronica) {
  if (fatturaElettronica) return S("Inviare la fattura elettronica tramite e-mail?");
  const QString t = testo.trimmed().toLower();
  if (t == QLatin1String("parcella") || t == QLatin1String("fattura") || t == QLatin1String("bozza di parcella") ||
      t == QLatin1String("nota di credito"))
    return S("Inviare la ") + testo + S(" tramite e-mail?");
  if (t == QLatin1String("avviso di parcella")) return S("Inviare l'") + testo + S(" tramite e-mail?");
  if (t == QLatin1String("preventivo")) return S("Inviare il ") + testo + S(" tramite e-mail?");
  return S("Inviare il documento tramite e-mail?");
}

QString NomeCopiaEml(const QString& cartella) {
  const QDir d(cartella);
  QString nome = d.filePath(S("email.eml"));
  for (int n = 1; QFileInfo::exists(nome) || QFileInfo(nome).isSymLink(); ++n) nome = d.filePath(S("email (%1).eml").arg(n));
  return nome;
}

// ---------------------------------------------------------------- the mail form

MailerForm::MailerForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(S("MailerForm"));
  setWindowTitle(S("Invia e-mail"));
  setMinimumWidth(560);
  auto* l = new QVBoxLayout(this);
  PagePARAMETRI = new QStackedWidget(this);
  PagePARAMETRI->setObjectName(S("PagePARAMETRI"));
  // Certified mail.
  auto* pec = new QGroupBox(S(" Posta elettronica certificata (PEC) "));
  auto* fp = new QFormLayout(pec);
  EditPEC = campo(pec, "EditPEC");
  EditPASSWORDPEC = campo(pec, "EditPASSWORDPEC");
  EditPASSWORDPEC->setEchoMode(QLineEdit::Password);
  EditSERVERPEC = campo(pec, "EditSERVERPEC");
  EditPORTAPEC = campo(pec, "EditPORTAPEC");
  ButtonPARAMETRISTANDARD = tasto(pec, "ButtonPARAMETRISTANDARD", "Seleziona parametri standard");
  fp->addRow(S(" Indirizzo PEC del mittente:"), EditPEC);
  fp->addRow(S(" Password:"), EditPASSWORDPEC);
  fp->addRow(S(" Server SMTP:"), EditSERVERPEC);
  fp->addRow(S(" Porta:"), EditPORTAPEC);
  fp->addRow(ButtonPARAMETRISTANDARD);
  PagePARAMETRI->addWidget(pec);
  // Ordinary mail.
  auto* mail = new QGroupBox(S(" Posta elettronica "));
  auto* fm = new QFormLayout(mail);
  EditSERVERMAIL = campo(mail, "EditSERVERMAIL");
  EditPORTAMAIL = campo(mail, "EditPORTAMAIL");
  EditEMAIL = campo(mail, "EditEMAIL");
  CheckUSETLSMAIL = new QCheckBox(S("Usa protocollo TLS"), mail);
  CheckUSETLSMAIL->setObjectName(S("CheckUSETLSMAIL"));
  CheckAUTENTICAZIONE = new QCheckBox(S("Autenticazione server"), mail);
  CheckAUTENTICAZIONE->setObjectName(S("CheckAUTENTICAZIONE"));
  EditUSERNAMEMAIL = campo(mail, "EditUSERNAMEMAIL");
  EditPASSWORDMAIL = campo(mail, "EditPASSWORDMAIL");
  EditPASSWORDMAIL->setEchoMode(QLineEdit::Password);
  fm->addRow(S(" Server SMTP:"), EditSERVERMAIL);
  fm->addRow(S(" Porta:"), EditPORTAMAIL);
  fm->addRow(S(" Indirizzo del mittente:"), EditEMAIL);
  fm->addRow(CheckUSETLSMAIL);
  fm->addRow(CheckAUTENTICAZIONE);
  fm->addRow(S(" Nome utente:"), EditUSERNAMEMAIL);
  fm->addRow(S(" Password:"), EditPASSWORDMAIL);
  PagePARAMETRI->addWidget(mail);
  for (QLineEdit* e : {EditPORTAPEC, EditPORTAMAIL}) e->setValidator(new QIntValidator(0, 65535, e));
  l->addWidget(PagePARAMETRI);
  // The message.
  auto* msg = new QGroupBox(S(" Messaggio "));
  auto* fmsg = new QFormLayout(msg);
  EditDESTINATARIO = campo(msg, "EditDESTINATARIO");
  EditOGGETTO = campo(msg, "EditOGGETTO");
  MemoTESTO = new QPlainTextEdit(msg);
  MemoTESTO->setObjectName(S("MemoTESTO"));
  ButtonTESTO = tasto(msg, "ButtonTESTO", "Preleva testo da tabella");
  fmsg->addRow(S(" Destinatario:"), EditDESTINATARIO);
  fmsg->addRow(S(" Oggetto:"), EditOGGETTO);
  fmsg->addRow(MemoTESTO);
  fmsg->addRow(ButtonTESTO);
  l->addWidget(msg, 1);
  auto* b = new QHBoxLayout;
  ButtonINVIA = tasto(this, "ButtonINVIA", "Invia");
  ButtonANNULLA = tasto(this, "ButtonANNULLA", "Annulla");
  b->addStretch();
  b->addWidget(ButtonINVIA);
  b->addWidget(ButtonANNULLA);
  l->addLayout(b);

  auto autenticazione = [this] {
    EditUSERNAMEMAIL->setEnabled(CheckAUTENTICAZIONE->isChecked());
    EditPASSWORDMAIL->setEnabled(CheckAUTENTICAZIONE->isChecked());
  };
  connect(CheckAUTENTICAZIONE, &QCheckBox::toggled, this, autenticazione);
  connect(ButtonPARAMETRISTANDARD, &QPushButton::clicked, this, [this] { parametriStandard(); });
  connect(ButtonTESTO, &QPushButton::clicked, this, [this] {
    const QString t = EseguiTabellaTestoMail(dati_, this);
    if (!t.isEmpty()) MemoTESTO->setPlainText(t);
  });
  connect(ButtonINVIA, &QPushButton::clicked, this, [this] { invia(); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] { reject(); });
  autenticazione();
}

QString MailerForm::apri(const QString& nome, const QString& memorizzato) {
  if (memorizzato.isEmpty()) return {};
  QString chiaro;
  bool legacy = false;
  if (shared::DecifraSegretoArchivio(dati_, memorizzato, &chiaro, &legacy) != shared::EsitoSegreto::Riuscito) return {};
  // A value kept the old way is sealed again at once.
  QString sigillato;
  if (legacy && shared::CifraSegretoArchivio(dati_, chiaro, &sigillato) == shared::EsitoSegreto::Riuscito)
    dati_.execute(S("UPDATE INTESTAZIONE SET ") + nome + S(" = ?"), {sigillato});
  return chiaro;
}

QString MailerForm::sigilla(const QString& chiaro, const QString& memorizzato) {
  if (chiaro.isEmpty()) return {};
  QString sigillato;
  // Without this workstation's key the stored value stays as it was.
  return shared::CifraSegretoArchivio(dati_, chiaro, &sigillato) == shared::EsitoSegreto::Riuscito ? sigillato : memorizzato;
}

void MailerForm::carica() {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(S("SELECT PEC, PASSWORDPEC, SERVERPEC, PORTAPEC, EMAILSDI, SERVERMAIL, PORTAMAIL, EMAIL, USETLSMAIL, "
             "USESMPTSERVERMAIL, USERNAMEMAIL, PASSWORDMAIL FROM INTESTAZIONE ORDER BY IDUNICO"));
  if (!q.open() || q.eof()) return;
  auto t = [&](int i) { return q.value(i).toString().trimmed(); };
  auto porta = [&](int i) { return q.value(i).toInt() > 0 ? QString::number(q.value(i).toInt()) : QString(); };
  pecMemorizzata_ = q.value(1).toString();
  mailMemorizzata_ = q.value(11).toString();
  const QString sdi = t(4);
  if (lPEC) {
    EditPEC->setText(t(0));
    EditPASSWORDPEC->setText(apri(S("PASSWORDPEC"), pecMemorizzata_));
    EditSERVERPEC->setText(t(2));
    EditPORTAPEC->setText(porta(3));
    EditDESTINATARIO->setText(!cIndirizzoMail.isEmpty() ? cIndirizzoMail : !sdi.isEmpty() ? sdi : S(IndirizzoPecSdi));
  } else {
    EditSERVERMAIL->setText(t(5));
    EditPORTAMAIL->setText(porta(6));
    EditEMAIL->setText(t(7));
    CheckUSETLSMAIL->setChecked(q.value(8).toBool());
    CheckAUTENTICAZIONE->setChecked(q.value(9).toBool());
    EditUSERNAMEMAIL->setText(t(10));
    EditPASSWORDMAIL->setText(apri(S("PASSWORDMAIL"), mailMemorizzata_));
    EditDESTINATARIO->setText(cIndirizzoMail);
  }
}

void MailerForm::prepara() {
  if (lFatturaElettronica) {
    MemoTESTO->setPlainText(S("Si allega fattura in formato elettronico indirizzata a:\n\n") + cTesto);
    EditOGGETTO->setText(S("Invio fattura elettronica"));
  } else {
    const QString estensione = QFileInfo(cPathAllegato).suffix().left(4);
    MemoTESTO->setPlainText(S("Si allega ") + cTesto + S(" in formato ") + estensione);
    EditOGGETTO->setText(S("Invio ") + cTesto);
  }
  PagePARAMETRI->setCurrentIndex(lPEC ? 0 : 1);
  carica();
}

void MailerForm::salva() {
  // The editors of the shown mode go back to the studio's row on every close.
  QString errore;
  if (lPEC) {
    dati_.execute(S("UPDATE INTESTAZIONE SET PEC = ?, SERVERPEC = ?, PORTAPEC = ?, EMAILSDI = ?, PASSWORDPEC = ?"),
                  {EditPEC->text().trimmed(), EditSERVERPEC->text().trimmed(), EditPORTAPEC->text().toInt(),
                   EditDESTINATARIO->text().trimmed(), sigilla(EditPASSWORDPEC->text(), pecMemorizzata_)},
                  &errore);
  } else {
    const bool aut = CheckAUTENTICAZIONE->isChecked();
    dati_.execute(S("UPDATE INTESTAZIONE SET SERVERMAIL = ?, PORTAMAIL = ?, EMAIL = ?, USETLSMAIL = ?, USESMPTSERVERMAIL = ?"),
                  {EditSERVERMAIL->text().trimmed(), EditPORTAMAIL->text().toInt(), EditEMAIL->text().trimmed(),
                   CheckUSETLSMAIL->isChecked(), aut},
                  &errore);
    if (aut)
      dati_.execute(S("UPDATE INTESTAZIONE SET USERNAMEMAIL = ?, PASSWORDMAIL = ?"),
                    {EditUSERNAMEMAIL->text().trimmed(), sigilla(EditPASSWORDMAIL->text(), mailMemorizzata_)}, &errore);
  }
}

void MailerForm::done(int r) {
  salva();
  QDialog::done(r);
}

void MailerForm::parametriStandard() {
  QList<std::pair<QString, QString>> fornitori;
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->SessionSYSTEM.isOpen()) {
    db::Query q(&m->SessionSYSTEM);
    q.setReadOnly(true);
    q.setSql(S("SELECT FORNITORE, SERVER FROM FORNITORIPEC ORDER BY IDUNICO"));
    if (q.open())
      for (; !q.eof(); q.next())
        if (!q.value(1).toString().trimmed().isEmpty()) fornitori.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
  }
  QStringList nomi;
  for (const auto& f : fornitori) nomi.append(f.first);
  const int i = shared::EseguiStringListSelection(nomi, S("Selezione fornitore PEC"), {}, false);
  if (i < 0 || i >= fornitori.size()) return;
  EditSERVERPEC->setText(fornitori[i].second);
  EditPORTAPEC->setText(S("465"));
}

bool MailerForm::controlla() {
  auto ferma = [](QWidget* w, const char* testo) {
    shared::MostraMessaggio(S(testo));
    w->setFocus();
    return false;
  };
  if (lPEC) {
    if (EditSERVERPEC->text().trimmed().isEmpty()) return ferma(EditSERVERPEC, "Indicare i dati del server di posta certificata");
    if (EditPEC->text().trimmed().isEmpty()) return ferma(EditPEC, "Indicare l'indirizzo di posta certificata del mittente");
    if (EditPASSWORDPEC->text().isEmpty())
      return ferma(EditPASSWORDPEC, "Indicare la password relativa all'indirizzo di posta certificata del mittente");
    if (lFatturaElettronica && EditDESTINATARIO->text().trimmed().isEmpty()) EditDESTINATARIO->setText(S(IndirizzoPecSdi));
  } else {
    if (EditSERVERMAIL->text().trimmed().isEmpty()) return ferma(EditSERVERMAIL, "Indicare i dati del server di posta");
    if (EditEMAIL->text().trimmed().isEmpty()) return ferma(EditEMAIL, "Indicare l'indirizzo di posta del mittente");
    if (CheckAUTENTICAZIONE->isChecked() && (EditUSERNAMEMAIL->text().trimmed().isEmpty() || EditPASSWORDMAIL->text().isEmpty()))
      return ferma(EditUSERNAMEMAIL->text().trimmed().isEmpty() ? EditUSERNAMEMAIL : EditPASSWORDMAIL,
                   "Indicare nome utente e password per l'autenticazione al server");
    if (CheckAUTENTICAZIONE->isChecked() && !CheckUSETLSMAIL->isChecked() && EditPORTAMAIL->text().toInt() != 465)
      return ferma(CheckUSETLSMAIL, "Per l'autenticazione al server è necessaria una connessione protetta (TLS)");
  }
  return true;
}

void MailerForm::invia() {
  if (!controlla()) return;
  if (!shared::ChiediConferma(DomandaInvioMail(cTesto, lFatturaElettronica), shared::Pulsante::No)) return;
  if (!InviaMessaggio()) {
    shared::MessaggioErrore(S("Il messaggio NON è stato inviato"));
    return;
  }
  inviato = true;
  if (lPEC && lFatturaElettronica) shared::MostraMessaggio(S("Il messaggio è stato inviato correttamente"));
  accept();
}

QString MailerForm::ProtocollaMessaggio(QString* errore) {
  const QDateTime adesso(shared::Oggi(), QTime::currentTime());
  db::Transaction t(dati_, S("protocollo del messaggio inviato"));
  const QString codice = shared::PrendiNumeroProtocollo(dati_, S("OUT"), adesso.date(), errore);
  if (codice.isEmpty()) return {};
  QVariant utente = 0;
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableUTENTECORRENTE.isActive())
    utente = m->TableUTENTECORRENTE.value(S("CODICE"));
  db::Query q(&dati_);
  q.setSql(S("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DATA, ORA, MEDIA, DESCRIZIONE, PROTOCOLLO, ICONA, DIGITALE, "
             "DAESAMINARE, INSERITODA) VALUES (?, 0, ?, ?, 'LETTERA', ?, ?, 2, ?, ?, ?)"));
  for (const QVariant& v : QVariantList{nIDSoggetto, adesso.date(), adesso.time(), EditOGGETTO->text().trimmed(), codice, true,
                                        false, utente})
    q.addBind(v);
  if (!q.exec(errore) || !t.commit(errore)) return {};
  return codice;
}

bool MailerForm::InviaMessaggio() {
  net::ServerSmtp s;
  s.tls = OpzioniTlsPosta();
  // The installation's extra authority of the mail dialogs, unless the caller gave its own.
  if (s.tls.fileCaAggiuntivo.isEmpty())
    s.tls.fileCaAggiuntivo = settings::leggi(settings::Chiave::CertificatoPostaAggiuntivo).toString();
  net::MessaggioMail m;
  if (lPEC) {
    s.host = EditSERVERPEC->text().trimmed();
    s.porta = EditPORTAPEC->text().toInt() > 0 ? EditPORTAPEC->text().toInt() : 465;
    s.sicurezza = net::SicurezzaSmtp::TlsImplicito;
    s.autenticazione = true;
    s.utente = EditPEC->text().trimmed();
    s.password = EditPASSWORDPEC->text();
    m.mittente = s.utente;
  } else {
    s.host = EditSERVERMAIL->text().trimmed();
    s.porta = std::max(0, EditPORTAMAIL->text().toInt());
    s.sicurezza = s.porta == 465 ? net::SicurezzaSmtp::TlsImplicito
                  : CheckUSETLSMAIL->isChecked() ? net::SicurezzaSmtp::StartTls
                                                 : net::SicurezzaSmtp::Nessuna;
    s.autenticazione = CheckAUTENTICAZIONE->isChecked();
    if (s.autenticazione) {
      s.utente = EditUSERNAMEMAIL->text().trimmed();
      s.password = EditPASSWORDMAIL->text();
    }
    m.mittente = EditEMAIL->text().trimmed();
  }
  for (const QString& d : EditDESTINATARIO->text().split(QRegularExpression(S("[;,\\s]+")), Qt::SkipEmptyParts))
    m.destinatari.append(d.trimmed());
  m.oggetto = EditOGGETTO->text().trimmed();
  m.corpo = MemoTESTO->toPlainText();
  if (!cPathAllegato.isEmpty()) m.allegati.append(cPathAllegato);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  QByteArray messaggio;
  const net::RisultatoRete r = net::InviaMail(s, m, &messaggio);
  QApplication::restoreOverrideCursor();
  if (!r.ok()) {
    shared::MessaggioErrore(r.errore, r.dettaglio);
    return false;
  }
  copiaEml.clear();
  protocollo.clear();
  QString cartella = QFileInfo(cPathAllegato).absolutePath();
  if (nIDSoggetto >= 1) {
    if (!shared::ChiediConferma(S("Il messaggio è stato inviato correttamente. Si desidera protocollare il file .eml?"),
                                shared::Pulsante::Yes))
      return true;
    QString errore;
    protocollo = ProtocollaMessaggio(&errore);
    if (protocollo.isEmpty()) {
      shared::MessaggioErrore(S("Il messaggio è stato inviato ma non è stato possibile protocollarlo"), errore);
      return true;
    }
    cartella = shared::CartellaProtocollo(protocollo);
  }
  if (cartella.isEmpty() || (cPathAllegato.isEmpty() && nIDSoggetto < 1)) return true;
  QString errore;
  const QString nome = NomeCopiaEml(cartella);
  if (net::SalvaMessaggioEml(messaggio, nome, &errore)) copiaEml = nome;
  else shared::MessaggioErrore(S("Il messaggio è stato inviato ma non è stato possibile salvarne la copia"), errore);
  return true;
}

bool EseguiMailer(db::Session& dati, const QString& allegato, const QString& testo, bool fatturaElettronica, bool pec,
                  const QString& indirizzo, qint64 soggetto, QWidget* parent) {
  MailerForm f(dati, parent);
  f.cPathAllegato = allegato;
  f.cTesto = testo;
  f.lFatturaElettronica = fatturaElettronica;
  f.lPEC = pec;
  f.cIndirizzoMail = indirizzo;
  f.nIDSoggetto = soggetto;
  f.prepara();
  f.exec();
  return f.inviato;
}

// ---------------------------------------------------------------- stock texts

TabellaTestoMailForm::TabellaTestoMailForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(S("TabellaTestoMailForm"));
  setWindowTitle(S("Tabella testi predefiniti e-mail"));
  setMinimumSize(480, 420);
  auto* l = new QVBoxLayout(this);
  Grid = new QTableWidget(0, 1, this);
  Grid->setObjectName(S("Grid"));
  Grid->setHorizontalHeaderLabels({S("Descrizione")});
  Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  Grid->verticalHeader()->hide();
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* appendi = new QAction(S("Appendi"), Grid);
  appendi->setObjectName(S("MenuItemAPPENDI"));
  auto* elimina = new QAction(S("Elimina "), Grid);
  elimina->setObjectName(S("MenuItemELIMINA"));
  Grid->addAction(appendi);
  Grid->addAction(elimina);
  l->addWidget(Grid, 1);
  auto* g = new QGroupBox(S(" Descrizione dichiarazione "), this);
  auto* lg = new QVBoxLayout(g);
  MemoDESCRIZIONE = new QPlainTextEdit(g);
  MemoDESCRIZIONE->setObjectName(S("MemoDESCRIZIONE"));
  lg->addWidget(MemoDESCRIZIONE);
  l->addWidget(g);
  auto* b = new QHBoxLayout;
  ButtonOK = tasto(this, "ButtonOK", "OK");
  ButtonANNULLA = tasto(this, "ButtonANNULLA", "Annulla");
  b->addStretch();
  b->addWidget(ButtonOK);
  b->addWidget(ButtonANNULLA);
  l->addLayout(b);
  connect(appendi, &QAction::triggered, this, [this] { this->appendi(); });
  connect(elimina, &QAction::triggered, this, [this] { this->elimina(); });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] {
    salvaCorrente();
    mostraCorrente();
  });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { conferma(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { conferma(); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] {
    salvaCorrente();
    reject();
  });
  ricarica(0);
}

void TabellaTestoMailForm::ricarica(int riga) {
  const QSignalBlocker b(Grid);
  id_.clear();
  Grid->setRowCount(0);
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(S("SELECT IDUNICO, DESCRIZIONE FROM TESTIEMAIL ORDER BY IDUNICO"));
  if (q.open())
    for (; !q.eof(); q.next()) {
      const int r = Grid->rowCount();
      Grid->insertRow(r);
      Grid->setItem(r, 0, new QTableWidgetItem(q.value(1).toString()));
      id_.append(q.value(0).toLongLong());
    }
  corrente_ = -1;
  if (!id_.isEmpty()) Grid->setCurrentCell(std::clamp(riga, 0, int(id_.size()) - 1), 0);
  mostraCorrente();
}

void TabellaTestoMailForm::mostraCorrente() {
  corrente_ = Grid->currentRow();
  const bool c = corrente_ >= 0 && corrente_ < id_.size();
  MemoDESCRIZIONE->setEnabled(c);
  MemoDESCRIZIONE->setPlainText(c ? Grid->item(corrente_, 0)->text() : QString());
}

void TabellaTestoMailForm::salvaCorrente() {
  if (corrente_ < 0 || corrente_ >= id_.size()) return;
  const QString t = MemoDESCRIZIONE->toPlainText();
  if (Grid->item(corrente_, 0)->text() == t) return;
  if (dati_.execute(S("UPDATE TESTIEMAIL SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {t, id_[corrente_]}))
    Grid->item(corrente_, 0)->setText(t);
}

void TabellaTestoMailForm::appendi() {
  salvaCorrente();
  if (dati_.execute(S("INSERT INTO TESTIEMAIL (DESCRIZIONE) VALUES (?)"), {S("Nuovo ...")})) ricarica(int(id_.size()));
}

void TabellaTestoMailForm::elimina() {
  const int r = Grid->currentRow();
  if (r < 0 || r >= id_.size() || !shared::ChiediConfermaOK(S("Eliminare il record selezionato?"))) return;
  corrente_ = -1;
  dati_.execute(S("DELETE FROM TESTIEMAIL WHERE IDUNICO = ?"), {id_[r]});
  ricarica(r);
}

void TabellaTestoMailForm::conferma() {
  salvaCorrente();
  const int r = Grid->currentRow();
  cResult = r >= 0 && r < id_.size() ? MemoDESCRIZIONE->toPlainText() : QString();
  accept();
}

QString EseguiTabellaTestoMail(db::Session& dati, QWidget* parent) {
  TabellaTestoMailForm f(dati, parent);
  f.exec();
  return f.cResult;
}

}  // namespace einvoice
