/*
 * Runs the hypertext search and shows its result as a report whose entries open the records they
 * stand for. A search fills the text document and writes the positions of its links, which are
 * then read through TableTXTSEARCH. Mouse events on the report's viewport are turned into a
 * character position, looked up among those links and, on a left press, handed to
 * apriCollegamento. While TableTXTSEARCH is inactive no entry reacts to the mouse.
 */
#include "subjects/ricerca/PaginaRicerca.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/ricerca/RicercaIpertestuale.h"
#include "subjects/ricerca/StampaRicerca.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace subjects::ricerca {

namespace {
// The hourglass for the length of a search.
struct Clessidra {
  // Tied to a scope, so the pointer is restored on every way out of it, exceptions included.
  Clessidra() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Clessidra() { QGuiApplication::restoreOverrideCursor(); }
  // Copying is barred because a copy would restore the cursor a second time for a single override.
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;
};
}  // namespace

PaginaRicerca::PaginaRicerca(QWidget* parent) : shared::Pagina(0, parent) {
  setWindowTitle(QStringLiteral("     Risultati della ricerca ipertestuale"));
  TitoloRICERCAIPERTESTUALE = new QLabel(windowTitle(), this);
  TitoloRICERCAIPERTESTUALE->setObjectName(QStringLiteral("TitoloRICERCAIPERTESTUALE"));
  QFont grassetto = TitoloRICERCAIPERTESTUALE->font();
  grassetto.setBold(true);
  TitoloRICERCAIPERTESTUALE->setFont(grassetto);
  ButtonEditRICERCAIPERTESTUALE = new QLineEdit(this);
  ButtonEditRICERCAIPERTESTUALE->setObjectName(QStringLiteral("ButtonEditRICERCAIPERTESTUALE"));
  ButtonEditRICERCAIPERTESTUALE->setPlaceholderText(QStringLiteral("Testo da ricercare"));
  auto* pulsante = new QToolButton(this);
  pulsante->setObjectName(QStringLiteral("ButtonRICERCAIPERTESTUALE"));
  pulsante->setText(QStringLiteral("…"));
  pulsante->setToolTip(QStringLiteral("Avvia la ricerca"));
  RichEditRICERCAIPERTESTUALE = new QTextBrowser(this);
  RichEditRICERCAIPERTESTUALE->setObjectName(QStringLiteral("RichEditRICERCAIPERTESTUALE"));
  RichEditRICERCAIPERTESTUALE->setReadOnly(true);
  // Clicks are resolved by eventFilter through the stored positions, so the browser must not open
  // anything itself.
  RichEditRICERCAIPERTESTUALE->setOpenLinks(false);
  auto* v = new QVBoxLayout(this);
  v->addWidget(TitoloRICERCAIPERTESTUALE);
  auto* riga = new QHBoxLayout;
  riga->setSpacing(0);
  riga->addWidget(ButtonEditRICERCAIPERTESTUALE, 1);
  riga->addWidget(pulsante);
  v->addLayout(riga);
  v->addWidget(RichEditRICERCAIPERTESTUALE, 1);
  PopupMenuRICERCAIPERSTESTUALE = new QMenu(this);
  PopupMenuRICERCAIPERSTESTUALE->setObjectName(QStringLiteral("PopupMenuRICERCAIPERSTESTUALE"));
  PopupMenuRICERCAIPERSTESTUALE->addAction(QStringLiteral("Stampa risultato della ricerca ..."), this, [this] { stampa(); });

  // The box writes upper case, as the search texts are kept.
  connect(ButtonEditRICERCAIPERTESTUALE, &QLineEdit::textEdited, this, [this](const QString& t) {
    // setText moves the cursor to the end, so its place is saved and set back; otherwise typing in
    // the middle of the text would jump away after a key. setText does not emit textEdited, so
    // this slot does not call itself.
    const int c = ButtonEditRICERCAIPERTESTUALE->cursorPosition();
    ButtonEditRICERCAIPERTESTUALE->setText(t.toUpper());
    ButtonEditRICERCAIPERTESTUALE->setCursorPosition(c);
  });
  // Goes through the shared action when it exists, so a disabled action also stops the box and the
  // button. The direct call is for when there is no such action; doing both would search twice,
  // since collegaAzioni connects the action to the same method.
  const auto avvia = [this] {
    shared::ElencoAzioni* azioni = shared::ActionListMAIN();
    QAction* a = azioni ? azioni->perNome(QStringLiteral("ActionRICERCAIPERTESTUALE")) : nullptr;
    if (a && a->isEnabled()) a->trigger();
    else if (!a) ActionRICERCAIPERTESTUALEExecute();
  };
  connect(ButtonEditRICERCAIPERTESTUALE, &QLineEdit::editingFinished, this, avvia);
  connect(pulsante, &QToolButton::clicked, this, avvia);
  // Without tracking, move events arrive only while a button is held, and the hand would not
  // appear on hovering. The filter sits on the viewport because that is the widget that receives
  // the mouse events.
  RichEditRICERCAIPERTESTUALE->viewport()->setMouseTracking(true);
  RichEditRICERCAIPERTESTUALE->viewport()->installEventFilter(this);
  collegaAzioni();
}

PaginaRicerca::~PaginaRicerca() = default;

// Finds the link under a point in viewport coordinates. There is none when the session or
// TableTXTSEARCH is closed, or when the point lies on no text.
std::optional<Collegamento> PaginaRicerca::collegamentoIn(const QPoint& punto) const {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen() || !m->TableTXTSEARCH.isActive()) return std::nullopt;
  QTextBrowser* r = RichEditRICERCAIPERTESTUALE;
  // The scroll offsets turn a viewport point into a document point: y 40 in a report scrolled down
  // by 300 is y 340.
  const QPointF nelDocumento(punto.x() + r->horizontalScrollBar()->value(), punto.y() + r->verticalScrollBar()->value());
  const int k = r->document()->documentLayout()->hitTest(nelDocumento, Qt::ExactHit);
  if (k < 0) return std::nullopt;
  // The layout answers the caret place nearest the point: the character under it is
  // the one before that place when the place lies right of the point.
  QTextCursor c(r->document());
  c.setPosition(k);
  // Over the right half of character 11 the layout can answer 12; the caret at 12 lies right of
  // the point, so 11 is taken. The lookup is given positions counted from 1, so it receives 12.
  const int carattere = k > 0 && r->cursorRect(c).left() > punto.x() ? k - 1 : k;
  return CollegamentoIn(m->SessionDATA, carattere + 1);
}

// The service hooks may be unset, so each is tested before its call and a link without its hook
// does nothing.
void PaginaRicerca::apriCollegamento(const Collegamento& c) {
  shared::ServiziAzioniRecord& azioni = shared::ServiziAree::azioniRecord();
  switch (c.tipo) {
    case TipoLink::Registro:
      if (!shared::UtenteAbilitato(shared::FunzioneRegistroAzioni, shared::LivelloModifica)) {
        shared::MostraMessaggio(QStringLiteral("L'utente corrente non è abilitato alla modifica del registro.\r\n"
                                               "Rivolgersi all'utente amministratore dell'archivio"));
        return;
      }
      if (azioni.dettaglioRegistro) azioni.dettaglioRegistro(c.id, shared::ChiamanteRegistro::Ricerca);
      return;
    case TipoLink::Soggetto: {
      // The page has to be opened before the subject can be shown, because the list is then looked
      // up in this window. If opening fails, the link stops here.
      if (!azioni.apriPagina || !azioni.apriPagina(shared::PaginaMain::ElencoSoggetti)) return;
      if (auto* elenco = window()->findChild<PaginaSoggetti*>()) elenco->mostraSoggetto(c.id);
      return;
    }
    case TipoLink::Pratica:
      // Uses the same opener as the fixed pages, with the id negated: id 42 asks for page -42.
      if (azioni.apriPagina) azioni.apriPagina(int(-c.id));
      return;
    case TipoLink::Evento:
      if (const auto& modifica = shared::ServiziAree::pratiche().modificaVoce) {
        shared::VoceAgendaCollegata voce;
        voce.trovata = true;
        voce.id = c.id;
        modifica(voce);
      }
      return;
    default:
      return;  // to-do items lead nowhere from the report
  }
}

// Moves only change the pointer and then go on to the base class. A left press on a link is
// consumed, so the browser does not also start a text selection there.
bool PaginaRicerca::eventFilter(QObject* oggetto, QEvent* evento) {
  QWidget* vista = RichEditRICERCAIPERTESTUALE->viewport();
  if (oggetto == vista && evento->type() == QEvent::MouseMove) {
    const auto* e = static_cast<QMouseEvent*>(evento);
    if (collegamentoIn(e->position().toPoint())) vista->setCursor(Qt::PointingHandCursor);
    else vista->unsetCursor();
  } else if (oggetto == vista && evento->type() == QEvent::MouseButtonPress) {
    const auto* e = static_cast<QMouseEvent*>(evento);
    if (e->button() == Qt::LeftButton) {
      if (const auto c = collegamentoIn(e->position().toPoint())) {
        apriCollegamento(*c);
        return true;
      }
    }
  }
  return shared::Pagina::eventFilter(oggetto, evento);
}

// Runs from the constructor and again from dopoAccesso, since the action list may not exist at
// first. azioniCollegate_ remembers the list already connected; connecting it again would make one
// trigger search or print twice.
void PaginaRicerca::collegaAzioni() {
  shared::ElencoAzioni* azioni = shared::ActionListMAIN();
  if (!azioni) return;
  if (azioni == azioniCollegate_) return;
  azioniCollegate_ = azioni;
  if (QAction* a = azioni->perNome(QStringLiteral("ActionRICERCAIPERTESTUALE")))
    connect(a, &QAction::triggered, this, &PaginaRicerca::ActionRICERCAIPERTESTUALEExecute);
  if (QAction* a = azioni->perNome(QStringLiteral("ActionSTAMPA")))
    connect(a, &QAction::triggered, this, [this] {
      // The action belongs to the main list and can fire while another page is in front.
      if (isVisible()) stampa();
    });
}

// Empties the box and the report, so nothing found before this access stays on show, then
// completes the connections that could not be made earlier.
void PaginaRicerca::dopoAccesso() {
  RichEditRICERCAIPERTESTUALE->clear();
  ButtonEditRICERCAIPERTESTUALE->clear();
  collegaAzioni();
  // The main window's print button of this page.
  if (QAction* a = window()->findChild<QAction*>(QStringLiteral("btnStampaRicercaIpertestuale")); a && a != pulsanteStampa_) {
    // Remembered so that a later call does not connect the same button again and print twice.
    pulsanteStampa_ = a;
    connect(a, &QAction::triggered, this, [this] {
      if (isVisible()) stampa();
    });
  }
}

QWidget* PaginaRicerca::focusPredefinito() const { return ButtonEditRICERCAIPERTESTUALE; }

// With variante 0 the listed commands are answered as handled and disabled; other requests get the
// default state.
shared::StatoComando PaginaRicerca::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  if (variante == 0 && (comando == 4 || comando == 5 || comando == 7 || comando == 10 || comando == 18 || comando == 20)) {
    s.gestito = true;
    s.abilitato = false;
  }
  return s;
}

void PaginaRicerca::riusa(const shared::ParametriPagina& p) {
  shared::Pagina::riusa(p);
  // Focus and selection let the user type a new search straight over the old text.
  ButtonEditRICERCAIPERTESTUALE->setFocus();
  ButtonEditRICERCAIPERTESTUALE->selectAll();
}

void PaginaRicerca::mostraQui() {
  // Has an effect only when the page sits directly in a QStackedWidget; with another parent, or
  // none, nothing happens.
  if (auto* pagine = qobject_cast<QStackedWidget*>(parentWidget())) pagine->setCurrentWidget(this);
}

void PaginaRicerca::ActionRICERCAIPERTESTUALEExecute() {
  const QString testo = ButtonEditRICERCAIPERTESTUALE->text();
  shared::DatiMainForm* m = shared::MainForm();
  // Returning here leaves the previous report and its links as they were.
  if (testo.isEmpty() || !m || !m->SessionDATA.isOpen()) return;
  EsitoRicerca esito;
  QString errore;
  {
    // The block ends the hourglass before the error message at the end of the method can appear.
    Clessidra clessidra;
    // Closed first, so the old links cannot be followed while the report and the positions are
    // being replaced.
    m->TableTXTSEARCH.close();
    Ambito ambito;
    // The user is 0 when the current user's table is not active. The two rights that follow travel
    // with it to the search.
    ambito.utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
    ambito.pratiche = shared::UtenteAbilitato(shared::FunzioneGestionePratiche, shared::LivelloVisualizza);
    ambito.agendaAltri = shared::UtenteAbilitato(shared::FunzioneAgendaAltriUtenti, shared::LivelloVisualizza);
    esito = EseguiRicerca(m->SessionDATA, testo, ambito);
    if (esito.tipo == EsitoRicerca::Tipo::Risultati) RiempiDocumento(*RichEditRICERCAIPERTESTUALE->document(), esito.resoconto);
    else RichEditRICERCAIPERTESTUALE->setPlainText(esito.messaggio);
    // Links are written whatever the outcome, and a failure here replaces the search's own error
    // in the final message. The table is reopened only after a successful write; otherwise the
    // report can be read but its entries do not react.
    if (!ScriviCollegamenti(m->SessionDATA, esito.resoconto.collegamenti, &errore)) esito.errore = errore;
    else shared::ApriTabellaMemoria(m->TableTXTSEARCH, QStringLiteral("TXTSEARCH"));
  }
  testoRicerca_ = TestoCitato(testo);
  mostraQui();
  if (!esito.errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Impossibile completare la ricerca ipertestuale"), esito.errore);
}

bool PaginaRicerca::stampa() {
  // An empty document is refused with a message; a report holding just the text of a search
  // without results does print.
  if (RichEditRICERCAIPERTESTUALE->document()->isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Nessun risultato da stampare: eseguire prima una ricerca."));
    return false;
  }
  return StampaResoconto(*RichEditRICERCAIPERTESTUALE->document(), ButtonEditRICERCAIPERTESTUALE->text());
}

void registraPaginaRicerca() {
  // Hands over a factory instead of a page; whoever calls it owns the page it returns.
  shared::RegistroPagine::registraIncorporata(shared::PaginaMain::RicercaIpertestuale,
                                              [] { return std::make_unique<PaginaRicerca>(); });
}

}  // namespace subjects::ricerca
