/*
 * Drives a modal wizard that collects a support ticket and sends it: connection notice, sign-in,
 * description, attachments. Showing the dialog starts a half-second timer that opens the sign-in
 * page; from there the forward button checks the current page before moving on. A successful
 * sign-in leaves the email and the code returned by the service in the dialog, and the final send
 * uses both, so it has to come after the sign-in. The attachment list lives in the grid itself. A
 * failed send keeps the dialog open with its contents, so the user can try again.
 */
#include "archive/AssistenzaForm.h"

#include "archive/ConsensoTicket.h"
#include "archive/CursoreAttesa.h"
#include "archive/InfoSistema.h"
#include "archive/TicketAssistenza.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace archive {

using namespace shared;

namespace {
// Heading texts of one page, held as UTF-8. A null description marks a page whose text is put
// together when it is shown, because it contains a setting.
struct TestiPagina {
  const char* titolo;
  const char* descrizione;
};

QString sitoProduttore() { return settings::leggi(settings::Chiave::SitoProduttore).toString(); }
QString servizio() { return settings::leggi(settings::Chiave::ServizioAssistenza).toString(); }

// The files a drop carries: a list of URLs, or a text with one path per line.
QStringList fileTrascinati(const QMimeData* m) {
  // URLs win over text: once the drop has any, its text is not looked at, and URLs that are not
  // local files are left out. An empty result is what makes the event filter decline a drag.
  QStringList l;
  if (m->hasUrls()) {
    for (const QUrl& u : m->urls())
      if (u.isLocalFile()) l << u.toLocalFile();
  } else if (m->hasText()) {
    // Splitting at the line feed leaves a carriage return on Windows line ends; trimming removes
    // it, so "a.txt\r\nb.txt" gives "a.txt" and "b.txt".
    for (const QString& r : m->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (!r.trimmed().isEmpty()) l << r.trimmed();
  }
  return l;
}
}  // namespace

AssistenzaForm::AssistenzaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AssistenzaForm"));
  setWindowTitle(QStringLiteral("Creazione ticket di assistenza tecnica"));
  resize(640, 460);
  auto* colonna = new QVBoxLayout(this);
  LabelTITOLO = new QLabel(this);
  LabelTITOLO->setObjectName(QStringLiteral("LabelTITOLO"));
  QFont grassetto = LabelTITOLO->font();
  grassetto.setBold(true);
  grassetto.setPointSizeF(grassetto.pointSizeF() * 1.2);
  LabelTITOLO->setFont(grassetto);
  LabelDESCRIZIONE = new QLabel(this);
  LabelDESCRIZIONE->setObjectName(QStringLiteral("LabelDESCRIZIONE"));
  LabelDESCRIZIONE->setWordWrap(true);
  colonna->addWidget(LabelTITOLO);
  colonna->addWidget(LabelDESCRIZIONE);
  Pagine = new QStackedWidget(this);
  colonna->addWidget(Pagine, 1);

  // The order of these two calls fixes the page indexes: connection 0, sign-in 1, description 2,
  // attachments 3. The Pagina values and the table in mostraPagina rely on the same order, so a
  // new page has to be placed alike in all three. Both calls also come before the connections
  // below, which need the add and delete buttons to exist.
  pagineIniziali();
  paginaAllegati();
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  // Creates a button, stores it in the member passed by reference and appends it to the row, so
  // the order of the calls is the order on screen. With auto-default off, Enter in a sign-in field
  // does not press one of these buttons.
  auto pulsante = [&](QPushButton*& b, const char* nome, const char* testo) {
    b = new QPushButton(QString::fromUtf8(testo), this);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    pulsanti->addWidget(b);
  };
  pulsante(ButtonINDIETRO, "ButtonINDIETRO", "&Indietro");
  pulsante(ButtonAVANTI, "ButtonAVANTI", "&Connetti");
  pulsante(ButtonINVIA, "ButtonINVIA", "In&via");
  pulsante(ButtonANNULLA, "ButtonANNULLA", "&Annulla");
  colonna->addLayout(pulsanti);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &AssistenzaForm::AvviaConnessioneAssistenza);
  connect(ButtonAVANTI, &QPushButton::clicked, this, &AssistenzaForm::ButtonAVANTIClick);
  connect(ButtonINDIETRO, &QPushButton::clicked, this, &AssistenzaForm::ButtonINDIETROClick);
  connect(ButtonINVIA, &QPushButton::clicked, this, &AssistenzaForm::ButtonINVIAClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonADD, &QPushButton::clicked, this, &AssistenzaForm::cxButtonADDClick);
  connect(ButtonDEL, &QPushButton::clicked, this, &AssistenzaForm::cxButtonDELClick);
  // Needs the pages and the four buttons already built, since it switches their visibility and
  // texts.
  mostraPagina(PaginaConnessione);
  aggiornaAllegati();
}

// The connection notice, the sign-in and the description.
void AssistenzaForm::pagineIniziali() {
  // Connection.
  auto* connessione = new QLabel(QStringLiteral("Connessione in corso..."));
  QFont grande = connessione->font();
  grande.setPointSizeF(grande.pointSizeF() * 1.8);
  connessione->setFont(grande);
  connessione->setAlignment(Qt::AlignCenter);
  Pagine->addWidget(connessione);

  // Sign-in.
  auto* login = new QWidget;
  auto* form = new QFormLayout(login);
  TextEditEMAIL = new QLineEdit;
  TextEditEMAIL->setObjectName(QStringLiteral("TextEditEMAIL"));
  TextEditPASSWORD = new QLineEdit;
  TextEditPASSWORD->setObjectName(QStringLiteral("TextEditPASSWORD"));
  TextEditPASSWORD->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Email:"), TextEditEMAIL);
  form->addRow(QStringLiteral("Password:"), TextEditPASSWORD);
  Pagine->addWidget(login);

  // Description.
  MemoTESTO = new QPlainTextEdit;
  MemoTESTO->setObjectName(QStringLiteral("MemoTESTO"));
  MemoTESTO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Pagine->addWidget(MemoTESTO);
}

// The attachments: the grid, or while it is empty the drop picture with its hint.
void AssistenzaForm::paginaAllegati() {
  auto* file = new QWidget;
  file->setObjectName(QStringLiteral("PaginaFILE"));
  // The page takes the drops itself because the grid is hidden while the list is empty; a drag
  // over the picture panel, which does not accept drops, reaches the page as its parent.
  file->setAcceptDrops(true);
  file->installEventFilter(this);
  auto* colonnaFile = new QVBoxLayout(file);
  auto* barra = new QHBoxLayout;
  ButtonADD = new QPushButton(QStringLiteral("Aggiungi"));
  ButtonADD->setObjectName(QStringLiteral("ButtonADD"));
  ButtonDEL = new QPushButton(QStringLiteral("Elimina"));
  ButtonDEL->setObjectName(QStringLiteral("ButtonDEL"));
  barra->addWidget(ButtonADD);
  barra->addWidget(ButtonDEL);
  barra->addStretch();
  colonnaFile->addLayout(barra);
  GridALLEGATI = new QTreeWidget;
  GridALLEGATI->setObjectName(QStringLiteral("GridALLEGATI"));
  GridALLEGATI->setHeaderHidden(true);
  GridALLEGATI->setColumnCount(1);
  GridALLEGATI->setRootIsDecorated(false);
  GridALLEGATI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridALLEGATI->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridALLEGATI->setAcceptDrops(true);
  GridALLEGATI->viewport()->setAcceptDrops(true);
  // Events over the rows arrive at the viewport, not at the tree widget. A filter installed later
  // runs first, so the dialog sees the drop before the item view's own drag handling.
  GridALLEGATI->viewport()->installEventFilter(this);
  auto* aggiungi = new QAction(QStringLiteral("Aggiungi"), this);
  aggiungi->setObjectName(QStringLiteral("MenuItemAGGIUNGI"));
  aggiungi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  auto* elimina = new QAction(QStringLiteral("Elimina"), this);
  elimina->setObjectName(QStringLiteral("MenuItemELIMINA"));
  elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  GridALLEGATI->addAction(aggiungi);
  GridALLEGATI->addAction(elimina);
  // The actions belong to the page as well as to the grid: a hidden widget does not trigger its
  // actions' shortcuts, and without this Ctrl+Ins would do nothing while the list is still empty.
  // On the other wizard pages both widgets are hidden, so the shortcuts rest there.
  file->addAction(aggiungi);
  file->addAction(elimina);
  colonnaFile->addWidget(GridALLEGATI, 1);
  PannelloTRASCINA = new QWidget;
  PannelloTRASCINA->setObjectName(QStringLiteral("PannelloTRASCINA"));
  auto* trascina = new QHBoxLayout(PannelloTRASCINA);
  auto* cartella = new QLabel;
  cartella->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(64, 64));
  auto* suggerimento = new QLabel(QStringLiteral(
      "Trascinare i file qui per allegarli al ticket. E' anche possibile aggiungere file usando la funzione Aggiungi (Ctrl+Ins) "
      "associata al tasto destro del mouse, oppure il relativo pulsante della toolbar"));
  suggerimento->setWordWrap(true);
  trascina->addWidget(cartella);
  trascina->addWidget(suggerimento, 1);
  colonnaFile->addWidget(PannelloTRASCINA, 1);
  LabelPROGRESSO = new QLabel(QStringLiteral("Creazione ticket in corso:"));
  ProgressBarINVIO = new QProgressBar;
  ProgressBarINVIO->setObjectName(QStringLiteral("ProgressBarINVIO"));
  colonnaFile->addWidget(LabelPROGRESSO);
  colonnaFile->addWidget(ProgressBarINVIO);
  LabelPROGRESSO->hide();
  ProgressBarINVIO->hide();
  Pagine->addWidget(file);
  connect(aggiungi, &QAction::triggered, this, &AssistenzaForm::cxButtonADDClick);
  connect(elimina, &QAction::triggered, this, &AssistenzaForm::cxButtonDELClick);
}

void AssistenzaForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can receive more than one show event, for instance when hidden and shown again.
  // Without this flag the clean-up would run again and the timer would take the user back to the
  // sign-in page.
  if (avviata_) return;
  avviata_ = true;
  // What earlier tickets left behind.
  QDir temp(TempPath);
  // The match is case sensitive and takes files only: "TICKET1.ZIP" is removed, "ticket1.zip"
  // stays. It runs before this dialog builds its own archive name in the same folder.
  for (const QString& f : temp.entryList({QStringLiteral("TICKET*.ZIP")}, QDir::Files | QDir::CaseSensitive))
    temp.remove(f);
  QDir(TempPath + QStringLiteral("/TICKET")).removeRecursively();
  // Stays disabled until the timer fires, so a click cannot open the sign-in page ahead of it.
  ButtonAVANTI->setEnabled(false);
  Timer1->start();
}

void AssistenzaForm::mostraPagina(Pagina p) {
  // Indexed directly by the page value, so the rows must follow the order in which the pages were
  // added to the stack.
  static const TestiPagina kTesti[] = {
      {"Connessione", "Connessione al sito in corso. In caso di mancata connessione premere il pulsante Connetti"},
      {"Accesso al sito", nullptr},
      {"Descrizione assistenza", "Descrivere in maniera dettagliata il problema riscontrato"},
      {"Allega file",
       "Qualora lo si ritenga necessario, allegare uno o più file che possano essere d'aiuto per la risoluzione del problema"},
  };
  Pagine->setCurrentIndex(p);
  LabelTITOLO->setText(QString::fromUtf8(kTesti[p].titolo));
  LabelDESCRIZIONE->setText(kTesti[p].descrizione ? QString::fromUtf8(kTesti[p].descrizione)
                                                  : QStringLiteral("Indicare i dati di accesso al sito ") + sitoProduttore() +
                                                        QStringLiteral(" e premere Login"));
  // The last page sends; the others go on.
  ButtonAVANTI->setVisible(p != PaginaFile);
  ButtonINVIA->setVisible(p == PaginaFile);
  if (p == PaginaTesto) MemoTESTO->setFocus();
  if (p == PaginaLogin) TextEditEMAIL->setFocus();
}

int AssistenzaForm::paginaCorrente() const { return Pagine->currentIndex(); }

// Makes no contact with the service: it only opens the sign-in page and turns the forward button
// into the login button. The first request is made by VerificaLoginAssistenza.
void AssistenzaForm::AvviaConnessioneAssistenza() {
  ButtonAVANTI->setEnabled(true);
  ButtonAVANTI->setText(QStringLiteral("&Login"));
  mostraPagina(PaginaLogin);
  ButtonINDIETRO->setEnabled(false);
}

// Asks the service to accept the credentials and reports a refusal and a missing connection with
// different messages. The email is trimmed, the password is passed exactly as typed.
bool AssistenzaForm::VerificaLoginAssistenza() {
  CursoreAttesa cursore;
  // Kept in a local until the outcome is known, so a failed attempt does not alter the members
  // that InviaTicket reads.
  qint64 codice = 0;
  const EsitoLoginTicket e = AccediServizioTicket(servizio(), TextEditEMAIL->text().trimmed(), TextEditPASSWORD->text(), &codice);
  // The normal cursor comes back before any message box opens; otherwise the user would answer it
  // under the wait cursor.
  cursore.ripristina();
  if (e == EsitoLoginTicket::Rifiutato) {
    MessaggioAvviso(QStringLiteral("Indirizzo email o password non validi"));
    return false;
  }
  if (e == EsitoLoginTicket::NessunaConnessione) {
    MessaggioErrore(QStringLiteral("Connessione non disponibile"));
    return false;
  }
  cEmail = TextEditEMAIL->text().trimmed();
  nCodiceMorvella = codice;
  return true;
}

void AssistenzaForm::ButtonAVANTIClick() {
  switch (paginaCorrente()) {
    case PaginaConnessione: AvviaConnessioneAssistenza(); break;
    case PaginaLogin:
      // On failure the page, the caption and the typed credentials stay as they are, ready for
      // another attempt.
      if (!VerificaLoginAssistenza()) return;
      ButtonAVANTI->setText(QStringLiteral("A&vanti"));
      // There is no way back to the sign-in page from here, so the stored email and code hold for
      // the rest of the dialog.
      ButtonINDIETRO->setEnabled(false);
      mostraPagina(PaginaTesto);
      break;
    case PaginaTesto:
      // A text of blanks and line breaks alone counts as empty and keeps the user on this page.
      if (MemoTESTO->toPlainText().trimmed().isEmpty()) {
        MostraMessaggio(QStringLiteral("Descrivere in maniera dettagliata il problema riscontrato"));
        MemoTESTO->setFocus();
        return;
      }
      ButtonINDIETRO->setEnabled(true);
      mostraPagina(PaginaFile);
      break;
    default: break;
  }
}

void AssistenzaForm::ButtonINDIETROClick() {
  // The attachments page is the one place with a step back. The rows already in the grid are kept,
  // and going forward again shows them unchanged.
  if (paginaCorrente() != PaginaFile) return;
  // The description is as far back as the wizard goes.
  ButtonINDIETRO->setEnabled(false);
  mostraPagina(PaginaTesto);
}

// Reads the paths back from the rows in grid order. They carry the platform's native separators,
// which InviaTicket converts back before use.
QStringList AssistenzaForm::allegati() const {
  QStringList l;
  for (int i = 0; i < GridALLEGATI->topLevelItemCount(); ++i) l << GridALLEGATI->topLevelItem(i)->text(0);
  return l;
}

// Common entry for the file dialog and for drops. Folders and paths that do not exist are skipped
// without a message, relative paths become absolute, and a file added twice gets two rows.
void AssistenzaForm::AggiungiFile(const QStringList& file) {
  static QFileIconProvider icone;
  for (const QString& f : file) {
    const QFileInfo fi(f);
    if (!fi.isFile()) continue;
    auto* riga = new QTreeWidgetItem(GridALLEGATI, {QDir::toNativeSeparators(fi.absoluteFilePath())});
    riga->setIcon(0, icone.icon(fi));
    // The last file added becomes the current row, which is the one the delete command acts on.
    GridALLEGATI->setCurrentItem(riga);
  }
  aggiornaAllegati();
}

// Swaps the grid and the hint panel, so exactly one of them is shown. It has to be called after
// each change to the rows, as nothing here listens to the grid.
void AssistenzaForm::aggiornaAllegati() {
  const bool vuota = GridALLEGATI->topLevelItemCount() == 0;
  GridALLEGATI->setVisible(!vuota);
  PannelloTRASCINA->setVisible(vuota);
  ButtonDEL->setEnabled(!vuota);
}

void AssistenzaForm::cxButtonADDClick() {
  const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Allega file"), QString(), QStringLiteral("Tutti i file(*)"));
  if (!f.isEmpty()) AggiungiFile({f});
}

void AssistenzaForm::cxButtonDELClick() {
  QTreeWidgetItem* riga = GridALLEGATI->currentItem();
  if (!riga || !ChiediConferma(QStringLiteral("Eliminare il file ") + riga->text(0) + QLatin1Char('?'), Pulsante::No)) return;
  // Destroying the item also takes it out of the tree. Only the row goes; the file on disk is not
  // touched.
  delete riga;
  aggiornaAllegati();
}

bool AssistenzaForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. A drag without
    // usable files falls through to the base class.
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (!fileTrascinati(d->mimeData()).isEmpty()) {
      d->acceptProposedAction();
      return true;
    }
  } else if (e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    AggiungiFile(fileTrascinati(d->mimeData()));
    d->acceptProposedAction();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Used around the send: the progress callback keeps the event loop turning, and these buttons must
// not act on the dialog meanwhile.
void AssistenzaForm::abilitaInvio(bool si) {
  ButtonINDIETRO->setEnabled(si);
  ButtonINVIA->setEnabled(si);
  ButtonANNULLA->setEnabled(si);
}

void AssistenzaForm::ButtonINVIAClick() {
  // Consent is asked only when files are attached. A refusal returns before anything is locked or
  // sent, leaving the wizard as it was.
  if (!allegati().isEmpty() && !EseguiConsensoTicket(false)) return;
  abilitaInvio(false);
  if (InviaTicket()) {
    accept();
    return;
  }
  abilitaInvio(true);
}

// Packs the description and attachments into a ticket and sends it. True only when the ticket was
// created, which lets the caller close the dialog; false after the user has been told why.
bool AssistenzaForm::InviaTicket() {
  CursoreAttesa cursore;
  const QString zip = NomeFileTicket(TempPath, QDateTime::currentDateTime());
  QStringList file;
  for (const QString& f : allegati()) file << QDir::fromNativeSeparators(f);
  const QString problema = TestoProblemaTicket(TitoloProgramma, MemoTESTO->toPlainText(), TestoInfoSistema(0));
  LabelPROGRESSO->show();
  ProgressBarINVIO->show();
  ProgressBarINVIO->setValue(0);
  // The namespace qualifier is required: inside this method the plain name finds the member itself
  // and hides the free function.
  const RisultatoTicket r = archive::InviaTicket(servizio(), cEmail, nCodiceMorvella, problema, file, zip, [this](qint64 fatto, qint64 totale) {
    if (totale > 0) {
      // The bar counts in int, so both numbers are capped: a total of 3,000,000,000 becomes
      // 2,147,483,647 instead of turning negative. A total of zero or less leaves the bar as it
      // stands.
      ProgressBarINVIO->setMaximum(int(qMin<qint64>(totale, INT_MAX)));
      ProgressBarINVIO->setValue(int(qMin<qint64>(fatto, INT_MAX)));
    }
    // Lets the bar repaint during the send, while clicks and keys are held back.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  });
  LabelPROGRESSO->hide();
  ProgressBarINVIO->hide();
  cursore.ripristina();
  switch (r.esito) {
    case EsitoTicket::Creato: MostraMessaggio(r.testo); return true;
    // An oversized ticket ends here without the offer of an email: the user can remove attachments
    // and send again. Only a send error goes on to the lines below.
    case EsitoTicket::TroppoGrande: MessaggioAvviso(r.testo); return false;
    case EsitoTicket::ErroreInvio: break;
  }
  const QString indirizzo = settings::leggi(settings::Chiave::IndirizzoAssistenza).toString().trimmed();
  // With no support address configured there is nothing to offer, so the error is shown by itself.
  if (indirizzo.isEmpty()) {
    MessaggioErrore(QStringLiteral("Errore in fase di creazione del ticket. La richiesta di assistenza NON è stata inviata."), r.testo);
    return false;
  }
  ButtonANNULLA->setEnabled(true);
  if (ChiediConferma(QStringLiteral("Errore in fase di creazione del ticket. La richiesta di assistenza NON è stata inviata.\r\n\r\n"
                                    "Si desidera inviare una mail all'indirizzo ") +
                         indirizzo + QLatin1Char('?'),
                     Pulsante::No, r.testo))
    ApriUrl(QUrl(IndirizzoMailAssistenza(indirizzo, TitoloProgramma, TestoInfoSistema(0))));
  // False even when the mail was opened, because no ticket exists; the dialog stays open and the
  // caller enables its buttons again.
  return false;
}

void EseguiAssistenza() {
  DatiMainForm* m = MainForm();
  // Without a main window the dialog simply has no parent. It lives on the stack, so its contents
  // are gone once exec returns.
  AssistenzaForm f(m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace archive
