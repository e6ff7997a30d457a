#include "shell/MainForm.h"

#include "agenda/TestiRicorrenza.h"
#include "platform/ipc/CanaleMessaggi.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/Finestre.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/Icone.h"
#include "shared/dati/Installazione.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/moduli/Pagina.h"
#include "shared/dialoghi/SelezioneDataBase.h"
#include "shared/servizi/ServiziMain.h"
#include "agenda/TestiAgenda.h"
#include "shell/BarraNavigazione.h"
#include "shell/CampiSettaggi.h"
#include "shell/Login.h"
#include "shell/MenuStrumenti.h"
#include "shell/Riconnessione.h"
#include "shell/ServiziAvvio.h"
#include "shell/StampeMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace shell {

using namespace shared;

namespace {
const QString kSeparatoriUguali = QStringLiteral(
    "ATTENZIONE! Per un corretto funzionamento del programma\r\nè necessario specificare in Impostazioni "
    "Internazionali\r\nsimboli diversi per il separatore decimale e per quello\r\ndelle migliaia. E' consigliato "
    "utilizzare rispettivamente\r\nla virgola ed il punto.");

QTimer* timer(QObject* parent, const char* nome, int ms, bool unaVolta) {
  auto* t = new QTimer(parent);
  t->setObjectName(QLatin1String(nome));
  t->setInterval(ms);
  t->setSingleShot(unaVolta);
  return t;
}

}  // namespace

MainForm::MainForm(QWidget* parent) : QMainWindow(parent), dati_(std::make_unique<DatiMainForm>()) {
  setObjectName(QStringLiteral("MainForm"));
  ImpostaMainForm(dati_.get());
  dati_->finestra = this;
  creaInterfaccia();
  FormCreate();
  // The other areas host their pages here: a fee note, a practice (its key negated).
  ServiziAree::azioniRecord().apriPagina = [this](int tipo) {
    // The subjects list comes forward as the first link of "Soggetti" brings it.
    if (tipo == PaginaMain::ElencoSoggetti) {
      if (QToolButton* l = NavBarMAIN->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI"))) NavBarMAINLinkClick(nullptr, l);
      return PageControlNAVBAR->currentIndex() == PaginaMain::ElencoSoggetti;
    }
    CreaFormInTabSheet(tipo);
    return paginaOspitata_ != nullptr;
  };
  // An area that registers an entry later (a dialog opened once, a test) turns it on.
  RegistroVoci::impostaOsservatore([this] {
    AggiornaVociMenu(*this);
    UpdateItems();
  });
}

MainForm::~MainForm() {
  ServiziAree::azioniRecord().apriPagina = {};
  // Children go after this class is gone: no focus change may reach it then.
  disconnect(qApp, nullptr, this, nullptr);
  // Nor the status tips of the menus going with them (the status bar is gone by then).
  delete findChild<QObject*>(QStringLiteral("FiltroSuggerimenti"), Qt::FindDirectChildrenOnly);
  RegistroVoci::impostaOsservatore({});
  auto& d = *dati_;
  // The user's view choices go back into the user's row.
  if (d.TableUTENTECORRENTE.isActive() && d.TableUTENTECORRENTE.refresh() && d.TableUTENTECORRENTE.edit()) {
    d.TableUTENTECORRENTE.setValue(QStringLiteral("TODOLISTINDEX"),
                                   d.TableTODOLIST.indexName() == QLatin1String("PrioritaIndex") ? 1 : 0);
    d.TableUTENTECORRENTE.post();
  }
  d.QueryREGISTRO.close();
  d.QueryREGISTRO_TDL.close();
  d.QueryPRATICHE.close();
  d.TableSCHEDULERELENCO.close();
  if (d.SessionDATA.isOpen()) {
    for (const char* n : {"TMPREG_1", "TMPREGTDL_1", "TMPPRAT_1", "TMPSCHEDULERELENCO", "AGENDA_CLIPBOARD",
                          "ADEMPIMENTI_CLIPBOARD", "SPESEPREST_CLIPBOARD"})
      d.SessionDATA.dropMemoryTable(QLatin1String(n));
  }
  ImpostaMainForm(nullptr);
}

void MainForm::creaInterfaccia() {
  setWindowTitle(QStringLiteral("Quorlen"));
  resize(1024, 700);
  setWindowIcon(IconaProgramma());
  creaMenuPrincipali();
  PageControlMAIN = new QStackedWidget(this);
  PageControlMAIN->setObjectName(QStringLiteral("PageControlMAIN"));
  setCentralWidget(PageControlMAIN);
  creaPaginaLogin();
  // Main page: navigation bar and the hosted pages.
  auto* principale = new QWidget;
  principale->setObjectName(QStringLiteral("TabSheetMAIN"));
  new QHBoxLayout(principale);
  creaNavigazione(principale);
  PageControlMAIN->addWidget(principale);

  creaStatoETimer();
  creaComandi();
  creaPulsantiOperazioni();
  CreaMenuAmministrazione(*this);
  CollegaStampeMain(*this);
}

// The menu bar's four menus; "Esci" is the File menu's only entry until a login.
void MainForm::creaMenuPrincipali() {
  siFILE = menuBar()->addMenu(QStringLiteral("&File"));
  siFILE->setObjectName(QStringLiteral("siFILE"));
  siMODIFICA = menuBar()->addMenu(QStringLiteral("&Modifica"));
  siMODIFICA->setObjectName(QStringLiteral("siMODIFICA"));
  siSTAMPE = menuBar()->addMenu(QStringLiteral("&Stampe"));
  siSTAMPE->setObjectName(QStringLiteral("siSTAMPE"));
  siSTRUMENTI = menuBar()->addMenu(QStringLiteral("S&trumenti"));
  siSTRUMENTI->setObjectName(QStringLiteral("siSTRUMENTI"));
  QAction* esci = siFILE->addAction(QStringLiteral("Esci"));
  esci->setObjectName(QStringLiteral("ActionESCI"));
  connect(esci, &QAction::triggered, this, &QWidget::close);
  // The page's commands follow its chosen row, which a click may change without moving
  // the focus: the two menus of page commands are brought up to date as they open.
  for (QMenu* m : {siMODIFICA, siSTAMPE}) connect(m, &QMenu::aboutToShow, this, &MainForm::UpdateItems);
}

// The login page: connection, server, archive, user and password, and the button.
void MainForm::creaPaginaLogin() {
  TabSheetLOGIN = new QWidget;
  TabSheetLOGIN->setObjectName(QStringLiteral("TabSheetLOGIN"));
  PageControlLOGIN = new QFrame(TabSheetLOGIN);
  PageControlLOGIN->setObjectName(QStringLiteral("PageControlLOGIN"));
  PageControlLOGIN->setFrameShape(QFrame::StyledPanel);
  auto* form = new QFormLayout(PageControlLOGIN);
  auto* titolo = new QLabel(QStringLiteral("<b>Accesso all'archivio</b>"));
  form->addRow(titolo);
  ComboBoxCONNESSIONE = new QComboBox;
  ComboBoxCONNESSIONE->setObjectName(QStringLiteral("ComboBoxCONNESSIONE"));
  ComboBoxCONNESSIONE->addItems({QStringLiteral("LOCALE"), QStringLiteral("RETE")});
  connect(ComboBoxCONNESSIONE, &QComboBox::currentTextChanged, this, &MainForm::AggiornaStatoConnessione);
  form->addRow(QStringLiteral("Connessione:"), ComboBoxCONNESSIONE);
  TextEditSERVERHOSTNAME = new QLineEdit;
  TextEditSERVERHOSTNAME->setObjectName(QStringLiteral("TextEditSERVERHOSTNAME"));
  form->addRow(QStringLiteral("Nome PC server:"), TextEditSERVERHOSTNAME);
  creaRigaArchivio(form);
  TextEditUTENTE = new QLineEdit;
  TextEditUTENTE->setObjectName(QStringLiteral("TextEditUTENTE"));
  form->addRow(QStringLiteral("Utente:"), TextEditUTENTE);
  // Login names are upper case as typed.
  connect(TextEditUTENTE, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = TextEditUTENTE->cursorPosition();
    TextEditUTENTE->setText(t.toUpper());
    TextEditUTENTE->setCursorPosition(pos);
  });
  TextEditPASSWORD = new QLineEdit;
  TextEditPASSWORD->setObjectName(QStringLiteral("TextEditPASSWORD"));
  TextEditPASSWORD->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Password:"), TextEditPASSWORD);
  ButtonLOGIN = new QPushButton(QStringLiteral("Accedi"));
  ButtonLOGIN->setObjectName(QStringLiteral("ButtonLOGIN"));
  ButtonLOGIN->setDefault(true);
  form->addRow(QString(), ButtonLOGIN);
  connect(ButtonLOGIN, &QPushButton::clicked, this, &MainForm::ButtonLOGINClick);
  connect(TextEditPASSWORD, &QLineEdit::returnPressed, ButtonLOGIN, &QPushButton::click);
  PageControlLOGIN->adjustSize();

  LabelAGG = new QLabel(QStringLiteral("Attendere. Aggiornamento archivi in corso ..."), TabSheetLOGIN);
  LabelAGG->setObjectName(QStringLiteral("LabelAGG"));
  LabelAGG->hide();
  ButtonRECUPERA = new QPushButton(QStringLiteral("Recupera password"), TabSheetLOGIN);
  ButtonRECUPERA->setObjectName(QStringLiteral("ButtonRECUPERA"));
  ButtonRECUPERA->hide();
  connect(ButtonRECUPERA, &QPushButton::clicked, this, [this] {
    salvaCampiLogin();
    if (RecuperaPassword(TextEditUTENTE->text().trimmed().toUpper())) ButtonRECUPERA->hide();
  });
  PageControlMAIN->addWidget(TabSheetLOGIN);
}

// The archive field with its two buttons: the advanced choice and the history's clearing.
void MainForm::creaRigaArchivio(QFormLayout* form) {
  ComboBoxARCHIVIO = new QComboBox;
  ComboBoxARCHIVIO->setObjectName(QStringLiteral("ComboBoxARCHIVIO"));
  ComboBoxARCHIVIO->setEditable(true);
  ComboBoxARCHIVIO->setMinimumWidth(320);
  auto* riga = new QHBoxLayout;
  riga->addWidget(ComboBoxARCHIVIO, 1);
  auto* modifica = new QToolButton;
  modifica->setObjectName(QStringLiteral("ComboBoxARCHIVIOModifica"));
  modifica->setToolTip(QStringLiteral("Modifica avanzata"));
  modifica->setText(QStringLiteral("..."));
  auto* cancella = new QToolButton;
  cancella->setObjectName(QStringLiteral("ComboBoxARCHIVIOCancella"));
  cancella->setToolTip(QStringLiteral("Cancella cronologia"));
  cancella->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  riga->addWidget(modifica);
  riga->addWidget(cancella);
  connect(modifica, &QToolButton::clicked, this, &MainForm::ComboBoxARCHIVIOModificaAvanzata);
  connect(cancella, &QToolButton::clicked, this, &MainForm::ComboBoxARCHIVIOCancellaCronologia);
  form->addRow(QStringLiteral("Archivio:"), riga);
}

// The cover panel, the status bar's panels and progress bar, and the timers.
void MainForm::creaStatoETimer() {
  PanelNASCONDI = new QWidget(this);
  PanelNASCONDI->setObjectName(QStringLiteral("PanelNASCONDI"));
  PanelNASCONDI->setAutoFillBackground(true);
  PanelNASCONDI->hide();

  for (int i = 0; i < 4; ++i) {
    auto* p = new QLabel;
    p->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
    statusBar()->addWidget(p, i == 2 ? 1 : 0);
    pannelliStato << p;
  }
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setMaximumWidth(200);
  ProgressBar1->hide();
  statusBar()->addPermanentWidget(ProgressBar1);
  dati_->ProgressBar1 = ProgressBar1;

  TimerINIZIO = timer(this, "TimerINIZIO", 10, true);
  TimerPAGINAATTIVA = timer(this, "TimerPAGINAATTIVA", 10, true);
  TimerREFRESH = timer(this, "TimerREFRESH", 60000, false);
  TimerIMPORTAEVENTICLOUD = timer(this, "TimerIMPORTAEVENTICLOUD", 60000, false);
  connect(TimerINIZIO, &QTimer::timeout, this, &MainForm::TimerINIZIOTimer);
  connect(TimerPAGINAATTIVA, &QTimer::timeout, this, &MainForm::TimerPAGINAATTIVATimer);
  connect(TimerREFRESH, &QTimer::timeout, this, &MainForm::TimerREFRESHTimer);
}

void MainForm::FormCreate() {
  canale_ = std::make_unique<ipc::CanaleMessaggi>();
  canale_->registra(QString::fromLatin1(MessaggioAgenda),
                    [this](qint64 w, qint64 l) { return messaggioAgenda(w, l); });

  const QLocale sistema = QLocale::system();
  if (sistema.decimalPoint() == sistema.groupSeparator()) MostraMessaggio(kSeparatoriUguali);

  LeggiPercorsiInstallazione();
  fileGuida_ = BinPath + QStringLiteral("/QUORLEN.CHM");
}

qint64 MainForm::messaggioAgenda(qint64, qint64) {
  // Closed tables stay closed; open ones are re-read.
  if (dati_->TableTODOLIST.isActive()) dati_->TableTODOLIST.refresh();
  if (dati_->TableSCHEDULER.isActive()) dati_->TableSCHEDULER.refresh();
  return RispostaMessaggioAgenda;
}

void MainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!mostrata_) {
    mostrata_ = true;
    FormShow();
  }
}

void MainForm::FormShow() {
  PanelNASCONDI->setGeometry(rect());
  PanelNASCONDI->show();
  PanelNASCONDI->raise();
  siMODIFICA->setEnabled(false);
  shared::LocalizzaScheduler();
  agenda::InstallaTestiRicorrenza();
  PageControlMAIN->setCurrentIndex(0);
  // Enter moves on everywhere but in the password, where it signs in.
  TextEditPASSWORD->setProperty(ProprietaGestisciInvio, false);
  InstallaGestoriForm(this);
  PageControlNAVBAR->setCurrentIndex(0);
  nTabSheetStandard = PageControlNAVBAR->count();
  CollegaEventiMain();
  ApplicaConfigurazioneProdotto();
  // Nobody is signed in: the record and print commands wait for the login.
  UpdateItems();
  entroLoSchermo();

  if (BinPath.isEmpty()) {
    const auto azioni = siFILE->actions();
    for (int i = 0; i + 1 < azioni.size(); ++i) azioni[i]->setVisible(false);
    return chiudiConErrore(QString());
  }

  QDir::setCurrent(BinPath);
  if (QScreen* s = screen()) FattoreScalaSchermo = s->logicalDotsPerInch() / 96.0;
  TitoloProgramma = QStringLiteral("Quorlen");

  if (servizi().aggiornaArchiviSistema) servizi().aggiornaArchiviSistema();
  CartellaDocumenti = CartellaDocumentiUtente();

  auto& d = *dati_;
  QString errore;
  if (!d.SessionSYSTEM.isOpen() && !ApriSessioneSistema(d.SessionSYSTEM, &errore))
    return chiudiConErrore(QStringLiteral("Impossibile aprire le tabelle di sistema in ") + SystemPath);
  if (!AggiungiCampiMancantiSettaggi(d.SessionSYSTEM, &errore))
    MessaggioErrore(QStringLiteral("Impossibile aggiornare la tabella delle impostazioni SETTAGGI"), errore);
  if (!ApriTabella(d.TableSETTAGGI, &d.SessionSYSTEM, SystemPath, QStringLiteral("SETTAGGI")) ||
      d.TableSETTAGGI.isEmpty())
    return chiudiConErrore(QStringLiteral("Impossibile aprire la tabella delle impostazioni SETTAGGI"));

  setWindowTitle(TitoloProgramma);
  ComboBoxARCHIVIO->setEnabled(true);
  ButtonLOGIN->setEnabled(true);
  if (d.TableSETTAGGI.edit()) {
    d.TableSETTAGGI.setValue(QStringLiteral("CONNESSIONE"), ModalitaServer ? QStringLiteral("RETE")
                                                                           : QStringLiteral("LOCALE"));
    d.TableSETTAGGI.post();
  }
  if (ModalitaServer) setWindowTitle(windowTitle() + QStringLiteral(" [Client/Server]"));
  ComboBoxCONNESSIONE->setEnabled(false);
  caricaCampiLogin();
  TextEditPASSWORD->setFocus();

  if (d.TableSETTAGGI.value(QStringLiteral("PRIMOAVVIO")).toBool() && servizi().procedutaGuidataPrimoAvvio) {
    if (!servizi().procedutaGuidataPrimoAvvio()) {
      QTimer::singleShot(0, qApp, &QApplication::quit);
      return;
    }
    d.TableSETTAGGI.refresh();
    if (d.TableSETTAGGI.value(QStringLiteral("PRIMOAVVIO")).toBool()) {
      QTimer::singleShot(0, qApp, &QApplication::quit);
      return;
    }
    caricaCampiLogin();
  }

  QString fileAggiornamento;
  // A downloaded update is never started: the program is updated by its package, and
  // the update window has told the user where the file was saved.
  controlliAutomatici(&fileAggiornamento);

  TimerINIZIO->start();
  pannelliStato[3]->setText(QStringLiteral("v. ") + QLatin1String(VersioneProgramma));
  pannelliStato[3]->setFixedWidth(65);
  if (const QScreen* s = screen(); s && s->geometry().width() > 1024)
    pannelliStato[2]->setFixedWidth(s->geometry().width() * 200 / 1024);
  nFailedPassword = 0;
}

// The window stays within the screen's available area (a 1280x800 screen less its
// panels), its frame and title bar included: never larger than it, and moved back
// inside when it sticks out.
void MainForm::entroLoSchermo() {
  const QMargins margini = shared::CorniceFinestra(this);
  const QSize massima = shared::AreaDisponibile(this).size().shrunkBy(margini);
  setMaximumSize(massima);
  // The first time it takes the whole working area: the pages need the room.
  if (!dimensionata_) {
    dimensionata_ = true;
    resize(massima);
  }
  shared::AdattaAlloSchermo(this);
}

// The show handler's failure exits: the message (when there is one), the login page
// disabled and the cover lifted, so only "Esci" is left.
void MainForm::chiudiConErrore(const QString& messaggio) {
  if (!messaggio.isEmpty()) MessaggioErrore(messaggio);
  PageControlMAIN->setEnabled(false);
  PanelNASCONDI->hide();
}

namespace {
// One of the one-row interval tables of the system folder (AUTOUPDATE, AUTOBACKUP):
// an empty date starts the count today with the default interval; `esegui` runs when
// the interval has passed and returns the date to store, or a null date to keep it.
void controllaIntervallo(db::Session& sistema, const char* tabella, const char* campoData, int predefinito,
                         const std::function<QDate(int frequenza)>& esegui) {
  db::Table t;
  if (!ApriTabellaProtetta(t, &sistema, SystemPath, QLatin1String(tabella)) || t.isEmpty())
    return;
  const QString data = QLatin1String(campoData);
  const QDate oggi = Oggi();
  if (!t.value(data).toDate().isValid() && t.edit()) {
    t.setValue(data, oggi);
    t.setValue(QStringLiteral("FREQUENZA"), predefinito);
    t.post();
  }
  const int frequenza = t.value(QStringLiteral("FREQUENZA")).toInt();
  if (frequenza <= 0 || t.value(data).toDate().daysTo(oggi) < frequenza) return;
  const QDate nuova = esegui(frequenza);
  if (nuova.isValid() && t.edit()) {
    t.setValue(data, nuova);
    t.post();
  }
}
}  // namespace

// Automatic update check and automatic backup, when their interval has passed.
void MainForm::controlliAutomatici(QString* fileAggiornamento) {
  auto& sistema = dati_->SessionSYSTEM;
  controllaIntervallo(sistema, "AUTOUPDATE", "LASTUPDATE", 30, [&](int) {
    if (!servizi().controlloAggiornamentiAutomatico) return QDate();
    *fileAggiornamento = servizi().controlloAggiornamentiAutomatico();
    return fileAggiornamento->isEmpty() ? QDate() : Oggi();
  });
  if (ModalitaServer) return;
  controllaIntervallo(sistema, "AUTOBACKUP", "LASTBACKUP", 7, [](int frequenza) {
    if (!servizi().backupAutomatico) return QDate();
    // Declined: the question comes back tomorrow; done: today; failed: unchanged.
    switch (servizi().backupAutomatico()) {
      case EsitoBackup::Rinunciato: return Oggi().addDays(-frequenza + 1);
      case EsitoBackup::Eseguito: return Oggi();
      case EsitoBackup::Fallito: return QDate();
    }
    return QDate();
  });
}

void MainForm::caricaCampiLogin() {
  auto& s = dati_->TableSETTAGGI;
  ComboBoxCONNESSIONE->setCurrentText(s.value(QStringLiteral("CONNESSIONE")).toString());
  TextEditSERVERHOSTNAME->setText(s.value(QStringLiteral("SERVERHOSTNAME")).toString());
  TextEditSERVERHOSTNAME->setEnabled(ComboBoxCONNESSIONE->currentText() == QLatin1String("RETE"));
  ComboBoxARCHIVIO->clear();
  ComboBoxARCHIVIO->addItems(VociCronologia(s.value(QStringLiteral("PATHARCHIVI")).toString()));
  ComboBoxARCHIVIO->setCurrentText(s.value(QStringLiteral("DATABASE")).toString());
  TextEditUTENTE->setText(s.value(QStringLiteral("NOME")).toString().toUpper());
}

void MainForm::salvaCampiLogin() {
  auto& s = dati_->TableSETTAGGI;
  if (!s.isActive() || !s.edit()) return;
  s.setValue(QStringLiteral("SERVERHOSTNAME"), TextEditSERVERHOSTNAME->text().trimmed().toUpper());
  s.setValue(QStringLiteral("DATABASE"), ComboBoxARCHIVIO->currentText().trimmed());
  s.setValue(QStringLiteral("NOME"), TextEditUTENTE->text().trimmed().toUpper());
  s.post();
}

void MainForm::AggiungiACronologia(const QString& archivio) {
  auto& s = dati_->TableSETTAGGI;
  const QString prima = s.value(QStringLiteral("PATHARCHIVI")).toString();
  const QString dopo = shared::AggiungiACronologia(archivio, prima);
  if (dopo != prima && s.edit()) {
    s.setValue(QStringLiteral("PATHARCHIVI"), dopo);
    s.post();
  }
  if (!archivio.isEmpty() && ComboBoxARCHIVIO->findText(archivio) < 0) ComboBoxARCHIVIO->addItem(archivio);
}

void MainForm::RimuoviDaCronologia(const QString& archivio) {
  auto& s = dati_->TableSETTAGGI;
  const QString prima = s.value(QStringLiteral("PATHARCHIVI")).toString();
  const QString dopo = shared::RimuoviDaCronologia(archivio, prima);
  if (dopo != prima && s.edit()) {
    s.setValue(QStringLiteral("PATHARCHIVI"), dopo);
    s.post();
  }
  if (const int i = ComboBoxARCHIVIO->findText(archivio); i >= 0) ComboBoxARCHIVIO->removeItem(i);
}

// The archive field's buttons: choose the archive folder (or, in server mode, the
// server's database), and empty the history.
void MainForm::ComboBoxARCHIVIOModificaAvanzata() {
  auto& s = dati_->TableSETTAGGI;
  QString scelto;
  if (ComboBoxCONNESSIONE->currentText() == QLatin1String("RETE")) {
    scelto = EseguiSelezioneDataBase(TextEditSERVERHOSTNAME->text().trimmed(), false);
  } else {
    const QString attuale = ComboBoxARCHIVIO->currentText().trimmed();
    scelto = QFileDialog::getExistingDirectory(this, QStringLiteral("Selezione directory"),
                                               QDir(attuale).exists() ? attuale : QString(), QFileDialog::ShowDirsOnly);
  }
  if (scelto.isEmpty()) return;
  ComboBoxARCHIVIO->setCurrentText(scelto);
  if (s.isActive() && s.edit()) {
    s.setValue(QStringLiteral("DATABASE"), scelto);
    s.post();
  }
}

void MainForm::ComboBoxARCHIVIOCancellaCronologia() {
  if (!ChiediConferma(QStringLiteral("Svuotare la cronologia degli archivi di ") + TitoloProgramma + QStringLiteral("?"),
                      Pulsante::No))
    return;
  auto& s = dati_->TableSETTAGGI;
  if (s.isActive() && s.edit()) {
    s.setValue(QStringLiteral("PATHARCHIVI"), QString());
    s.post();
  }
  const QString attuale = ComboBoxARCHIVIO->currentText();
  ComboBoxARCHIVIO->clear();
  ComboBoxARCHIVIO->setCurrentText(attuale);
}

void MainForm::AggiornaStatoConnessione() {
  if (dati_->TableSETTAGGI.isActive())
    TextEditSERVERHOSTNAME->setEnabled(ComboBoxCONNESSIONE->currentText() == QLatin1String("RETE"));
}

void MainForm::TimerINIZIOTimer() {
  TimerINIZIO->stop();
  const QSize foglio = TabSheetLOGIN->size();
  const QSize c = PageControlLOGIN->sizeHint();
  PageControlLOGIN->resize(c);
  const int left = (foglio.width() - c.width()) / 2;
  const int top = (foglio.height() - c.height() - 66) / 2;
  PageControlLOGIN->move(left, top);
  LabelAGG->move(left, top + c.height() + 5);
  ButtonRECUPERA->move(left, top + c.height() + 5);
  PanelNASCONDI->hide();
}

// Every minute, and at login: the unread mail on the link; an open mail page shows
// what other workstations delivered as soon as the count moves.
void MainForm::TimerREFRESHTimer() {
  if (!AggiornaVocePosta()) return;
  if (paginaOspitata_ && paginaOspitata_->tipo() == TipoPagina::Posta && paginaOspitata_->isVisible()) paginaOspitata_->aggiorna();
}

void MainForm::TimerPAGINAATTIVATimer() {
  TimerPAGINAATTIVA->stop();
  AgendaAggiornabile = !ModalitaServer;
  PageControlMAIN->setCurrentIndex(1);
  // The first page: the subjects list, through the first link of "Soggetti" (the
  // subjects page may take over from here).
  if (QToolButton* l = NavBarMAIN->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI")))
    NavBarMAINLinkClick(nullptr, l);
  UpdateItems();
}

void MainForm::ButtonLOGINClick() {
  salvaCampiLogin();
  if (gestoreLogin_) {
    gestoreLogin_(*this);
    return;
  }
  DatiLogin dati;
  dati.connessione = ComboBoxCONNESSIONE->currentText();
  dati.serverHostName = TextEditSERVERHOSTNAME->text().trimmed().toUpper();
  dati.database = ComboBoxARCHIVIO->currentText().trimmed();
  dati.nome = TextEditUTENTE->text().trimmed().toUpper();
  dati.password = TextEditPASSWORD->text();
  OpzioniLogin opzioni;
  opzioni.etichettaAggiornamento = [this](bool visibile) {
    LabelAGG->setVisible(visibile);
    LabelAGG->repaint();
  };
  opzioni.chiediTesto = [this](const QString& titolo, const QString& domanda) -> std::optional<QString> {
    bool ok = false;
    const QString t = QInputDialog::getText(this, titolo, domanda, QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return t.trimmed();
  };
  opzioni.chiediPassword = [this](const QString& titolo, const QString& domanda) -> std::optional<QString> {
    bool ok = false;
    const QString t = QInputDialog::getText(this, titolo, domanda, QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return t;
  };
  // The login logic keeps its own wait cursor, released before it asks anything.
  const RisultatoLogin r = EseguiLogin(dati, nFailedPassword, opzioni);
  applicaEsitoLogin(r, dati.database);
}

void MainForm::applicaEsitoLogin(const RisultatoLogin& r, const QString& archivio) {
  if (r.rimuoviDaCronologia) RimuoviDaCronologia(archivio);
  switch (r.esito) {
    case EsitoLogin::Accettato:
      break;
    case EsitoLogin::ChiudiProgramma:
      QTimer::singleShot(0, qApp, &QApplication::quit);
      return;
    default:
      if (r.mostraRecuperoPassword) ButtonRECUPERA->show();
      if (r.focusPassword) TextEditPASSWORD->setFocus();
      ButtonLOGIN->setEnabled(true);
      return;
  }
  ButtonLOGIN->setEnabled(false);
  PreparaRiconnessione(*this);
  TextEditPASSWORD->clear();
  pannelliStato[1]->setText(QStringLiteral(" ") + r.login);
  pannelliStato[2]->setText(ComboBoxCONNESSIONE->currentText() == QLatin1String("RETE")
                                ? QStringLiteral(" Database: ") + archivio
                                : QStringLiteral(" ") + archivio);
  siMODIFICA->setEnabled(true);
  siSTAMPE->setEnabled(true);
  abilitaPulsantiOperazioni(r.diritti.operazioni, r.diritti.timer);
  ImpostaMenuFile(*this, true);
  ImpostaMenuStrumenti(*this, true);
  dopoAccesso();
  if (r.agenda.intervalloImportazioneMs > 0) {
    TimerIMPORTAEVENTICLOUD->setInterval(r.agenda.intervalloImportazioneMs);
    TimerIMPORTAEVENTICLOUD->start();
  }
  TimerREFRESHTimer();
  TimerREFRESH->start();
  AggiungiACronologia(archivio);
  entroLoSchermo();
  TimerPAGINAATTIVA->start();
}

void MainForm::closeEvent(QCloseEvent* e) {
  // What is typed on a page is written first; a value the page refuses keeps the
  // program open on it, with its message.
  bool scritte = !paginaOspitata_ || paginaOspitata_->scriviInUscita();
  for (const QPointer<Pagina>& p : incorporate_)
    scritte = scritte && (!p || p->scriviInUscita());
  if (!scritte) {
    e->ignore();
    return;
  }
  if (!ChiediConfermaOK(QStringLiteral("Uscire dall'applicazione?"), Pulsante::OK)) {
    e->ignore();
    return;
  }
  SalvaTabelleForm(dati_->tabelle());
  for (const QPointer<Pagina>& p : incorporate_)
    if (p) p->primaDellaChiusura();
  if (paginaOspitata_) paginaOspitata_->primaDellaChiusura();
  dati_->TableTXTSEARCH.close();
  if (dati_->SessionDATA.isOpen()) dati_->SessionDATA.dropMemoryTable(QStringLiteral("TXTSEARCH"));
  e->accept();
}

}  // namespace shell
