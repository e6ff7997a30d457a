/*
 * Builds the protocol register's page and its modal picker from the same widgets, with a
 * constructor flag choosing between them. Construction makes actions, menu, tool bar and grid but
 * opens no table: the first direction shown opens REGISTRO and SOGGETTI and gives the grid its
 * model. From then on the position of TableREGISTRO is the shared state: searches, new protocols
 * and the editor move it, and selezionaSoloCorrente brings the grid to the same row. Menu entries,
 * shortcuts and commands from outside end in the same numbered actions, while dropped documents go
 * through the event filter to Rilascia, which makes the protocol first and then archives them.
 */
#include "office/RegistroProtocolli.h"

#include "office/DettaglioRegistro.h"
#include "office/StampaRegistro.h"
#include "office/ChiediProtocollo.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Protocolli.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/GestoriForm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace office {

namespace {

// The number the layout is loaded and customised under; both calls must pass the same one, or a
// customised layout would not be the one read back.
constexpr int kGrigliaRegistro = 7;
// The position plus one is the command number: ActionTAGLIA is 1, ActionVISUALIZZAEDITOR 10,
// ActionPERSONALIZZALAYOUT 14. costruisci, Trafficator and statoComando use these numbers as
// literals, so a name put in the middle would shift the commands after it.
const char* const kAzioni[] = {"ActionTAGLIA",    "ActionCOPIA",           "ActionINCOLLA", "ActionDUPLICA",
                               "ActionAPPENDI",   "ActionINSERISCI",       "ActionELIMINA", "ActionSPOSTASU",
                               "ActionSPOSTAGIU", "ActionVISUALIZZAEDITOR", "ActionTROVA",   "ActionSTAMPA",
                               "ActionESPORTAEXCEL", "ActionPERSONALIZZALAYOUT"};
// Must equal the number of names above: nomeAzione trusts it as its bound, and a larger value
// would read past the array.
constexpr int kQuanteAzioni = 14;

// Takes the command number counted from 1; 0 or 15 gives a null string.
QString nomeAzione(int n) { return n >= 1 && n <= kQuanteAzioni ? QLatin1String(kAzioni[n - 1]) : QString(); }

bool puoProtocollare() { return shared::UtenteAbilitato(6, 3); }

// A saved text without any "1" shows every column.
QString leggiLayout(const QString& settaggi) {
  // The text holds one character per column: "11111110" comes back as it is, while "" or
  // "00000000" becomes "11111111". Eight is the count of titled columns that apriTabelle lists
  // before its three hidden ones, so a new titled column needs a longer default.
  return settaggi.contains(QLatin1Char('1')) ? settaggi : QString(8, QLatin1Char('1'));
}

// The CODICE a new protocol is recorded under; 0 when there is no main form or its user table is
// not open, and the insertion then goes ahead with 0.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// The row's look: bold while still to examine, dark red once a reminder was given
// to someone and nobody has done it yet.
class ModelloProtocolli : public shared::ModelloTabella {
 public:
  using shared::ModelloTabella::ModelloTabella;
  // Only the font and the text colour are decided here, any other role goes to the base model. The
  // model's row is used directly as the table's row, so the two must stay in the same order.
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if (i.isValid() && (ruolo == Qt::FontRole || ruolo == Qt::ForegroundRole)) {
      const db::Table& t = *tabella();
      const auto campo = [&](const char* nome) { return t.valueAt(i.row(), t.fieldIndex(QLatin1String(nome))); };
      const bool esame = campo("DAESAMINARE").toBool();
      // Bold excludes the colour, since the test below wants DAESAMINARE false. With DAESAMINARE
      // false, ASSEGNATOA 12 and FATTODA 0 the row is dark red; once FATTODA is 5 it returns to
      // the base look.
      if (ruolo == Qt::FontRole && esame) {
        QFont f;
        f.setBold(true);
        return f;
      }
      if (ruolo == Qt::ForegroundRole && !esame && campo("ASSEGNATOA").toLongLong() > 0 && campo("FATTODA").toLongLong() == 0)
        return QColor(128, 0, 0);
    }
    return shared::ModelloTabella::data(i, ruolo);
  }
};

// Fills in field, title and width; what a column has beyond these (text function, tick,
// visibility, tag) is set by the caller afterwards.
shared::ColonnaGriglia colonna(const char* campo, const char* titolo, int larghezza) {
  shared::ColonnaGriglia c;
  c.campo = QLatin1String(campo);
  c.titolo = QLatin1String(titolo);
  c.larghezza = larghezza;
  return c;
}

}  // namespace

// selettore_ is set in the initialiser list because costruisci already reads it to decide on the
// buttons, the menu button and the drop handling.
RegistroProtocolliForm::RegistroProtocolliForm(bool selettore, QWidget* parent)
    : shared::Pagina(shared::TipoPagina::RegistroProtocolli, parent), selettore_(selettore) {
  setObjectName(QStringLiteral("RegistroProtocolliForm"));
  setWindowTitle(QStringLiteral("Registro protocolli"));
  costruisci();
}

RegistroProtocolliForm::~RegistroProtocolliForm() = default;

// The order matters: the menu must exist before barraStrumenti attaches it to its button, and the
// layout before barraStrumenti and griglia, which fetch it with layout(). The grid is made last,
// so the handlers above reach it through `this` when they run, not when they are connected.
void RegistroProtocolliForm::costruisci() {
  ActionListREGISTRO = new shared::ElencoAzioni(this, nomeAzione, kQuanteAzioni);
  ActionListREGISTRO->setObjectName(QStringLiteral("ActionListREGISTRO"));
  const auto azione = [this](int n, const QString& testo, auto gestore) {
    QAction* a = ActionListREGISTRO->azione(n);
    a->setText(testo);
    connect(a, &QAction::triggered, this, gestore);
    return a;
  };
  azione(1, QStringLiteral("Taglia"), [] { shared::AppuntiEditorAttivo(1); });
  azione(2, QStringLiteral("Copia"), [] { shared::AppuntiEditorAttivo(2); });
  azione(3, QStringLiteral("Incolla"), [] { shared::AppuntiEditorAttivo(3); });
  azione(4, QStringLiteral("Duplica"), [] {});
  QAction* appendi = azione(5, QStringLiteral("Appendi"), [this] { Appendi(); });
  appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  azione(6, QStringLiteral("Inserisci"), [] {});
  azione(7, QStringLiteral("Elimina"), [] { shared::MostraMessaggio(QStringLiteral("Impossibile eliminare un protocollo")); });
  azione(8, QStringLiteral("Sposta su"), [] {});
  azione(9, QStringLiteral("Sposta giu"), [] {});
  QAction* editor = azione(10, QStringLiteral("Visualizza dettaglio"), [this] { VisualizzaEditor(); });
  editor->setShortcut(Qt::Key_F2);
  azione(11, QStringLiteral("Trova"), [] {});
  // Prints the open table itself, so the direction on show is what goes to the print; the two
  // zeros name neither a case nor a user, unlike the calls made from the other areas.
  azione(12, QStringLiteral("Stampa"), [this] {
    if (TableREGISTRO.isActive() && !TableREGISTRO.isEmpty())
      EseguiStampaRegistro(&TableREGISTRO, 0, 0);
    else
      shared::MostraMessaggio(QStringLiteral("Il registro non contiene protocolli da stampare."));
  });
  QAction* esporta = azione(13, QStringLiteral("Esporta elenco protocolli in formato Excel ..."),
                            [this] { shared::EsportaGrigliaInExcel(GridREGISTRO); });
  // The layout is loaded again only when the dialog reports a change, so the grid takes the new
  // choice at once.
  QAction* layout = azione(14, QStringLiteral("Personalizza layout ..."), [this] {
    if (shared::EseguiPersonalizzazioneLayout(GridREGISTRO->horizontalHeader(), kGrigliaRegistro))
      shared::CaricaLayoutGriglia(GridREGISTRO, kGrigliaRegistro, leggiLayout);
  });
  PopupMenuREGISTRO = new QMenu(this);
  PopupMenuREGISTRO->setObjectName(QStringLiteral("PopupMenuREGISTRO"));
  PopupMenuREGISTRO->addActions({appendi, editor});
  PopupMenuREGISTRO->addSeparator();
  PopupMenuREGISTRO->addActions({layout, esporta});
  // Attached to the page as well as to the menu, so that Ctrl+Ins and F2 work while the menu is
  // closed.
  addActions({appendi, editor});
  // Until a direction is shown the list is empty: the detail has no row to open and
  // the export no list, so the menu shows them off. Back on when it closes, so that
  // F2 and the main window's commands keep reaching their handlers.
  connect(PopupMenuREGISTRO, &QMenu::aboutToShow, this, [this, editor, esporta] {
    editor->setEnabled(TableREGISTRO.isActive() && !TableREGISTRO.isEmpty() && GridREGISTRO->currentIndex().isValid());
    esporta->setEnabled(GridREGISTRO->model() != nullptr);
  });
  connect(PopupMenuREGISTRO, &QMenu::aboutToHide, this, [editor, esporta] {
    editor->setEnabled(true);
    esporta->setEnabled(true);
  });

  auto* l = new QVBoxLayout(this);
  barraStrumenti();
  griglia();
  // Only the picker has these buttons, and EseguiRegistroProtocolli connects them; on the page
  // both pointers stay null.
  if (selettore_) {
    l->setContentsMargins(8, 0, 8, 8);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
    ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
    pulsanti->addWidget(ButtonOK);
    pulsanti->addWidget(ButtonANNULLA);
    l->addLayout(pulsanti);
  }
}

void RegistroProtocolliForm::barraStrumenti() {
  // Relies on the QVBoxLayout that costruisci has just installed on this widget; the cast does not
  // check it.
  auto* l = static_cast<QVBoxLayout*>(layout());
  auto* titolo = new QHBoxLayout;
  auto* barra = new QLabel(QStringLiteral("     Registro protocolli"), this);
  barra->setAutoFillBackground(true);
  barra->setBackgroundRole(QPalette::Mid);
  titolo->addWidget(barra, 1);
  if (!selettore_) {
    auto* menu = new QToolButton(this);
    menu->setObjectName(QStringLiteral("ToolButtonREGISTRO"));
    menu->setPopupMode(QToolButton::InstantPopup);
    menu->setMenu(PopupMenuREGISTRO);
    titolo->addWidget(menu);
  }
  l->addLayout(titolo);
  auto* strumenti = new QHBoxLayout;
  const auto direzione = [&](const char* nome, const QString& d, QStyle::StandardPixmap icona) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(nome));
    b->setText(d);
    b->setToolTip(QStringLiteral("Visualizza protocolli ") + d);
    b->setIcon(style()->standardIcon(icona));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setCheckable(true);
    b->setAutoRaise(true);
    // Connected to clicked, which setChecked does not emit, so MostraDirezione can set both
    // buttons without calling itself again. A click on the button already pressed releases it, and
    // MostraDirezione presses it back.
    connect(b, &QToolButton::clicked, this, [this, d] { MostraDirezione(d); });
    strumenti->addWidget(b);
    return b;
  };
  ButtonIN = direzione("ButtonIN", QStringLiteral("IN"), QStyle::SP_ArrowDown);
  ButtonOUT = direzione("ButtonOUT", QStringLiteral("OUT"), QStyle::SP_ArrowUp);
  const auto ricerca = [&](const char* nome, const QString& didascalia) {
    strumenti->addWidget(new QLabel(didascalia, this));
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    // textEdited comes from the user's typing and not from setText, so the correction does not
    // loop. setText sends the cursor to the end, hence the saved position: a letter typed in the
    // middle of a number leaves the cursor after it.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
      }
    });
    strumenti->addWidget(e);
    return e;
  };
  EditRICERCAPROTOCOLLO = ricerca("EditRICERCAPROTOCOLLO", QStringLiteral(" Ricerca protocollo:"));
  EditRICERCACATEGORIA = ricerca("EditRICERCACATEGORIA", QStringLiteral(" Ricerca categoria:"));
  // textChanged also follows a setText made by the code: MostraDirezione counts on this to select
  // its first row, and NuovoProtocollo blocks it.
  connect(EditRICERCAPROTOCOLLO, &QLineEdit::textChanged, this, &RegistroProtocolliForm::cercaProtocollo);
  connect(EditRICERCACATEGORIA, &QLineEdit::textChanged, this, &RegistroProtocolliForm::cercaCategoria);
  strumenti->addStretch();
  l->addLayout(strumenti);
}

void RegistroProtocolliForm::griglia() {
  GridREGISTRO = new shared::VistaGriglia(this);
  GridREGISTRO->setObjectName(QStringLiteral("GridREGISTRO"));
  GridREGISTRO->setToolTip(QStringLiteral("Registro protocolli"));
  GridREGISTRO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridREGISTRO->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridREGISTRO->setAlternatingRowColors(true);
  GridREGISTRO->setWordWrap(true);
  GridREGISTRO->setTextElideMode(Qt::ElideRight);
  GridREGISTRO->horizontalHeader()->setMinimumHeight(33);
  GridREGISTRO->horizontalHeader()->setSectionsMovable(false);
  GridREGISTRO->verticalHeader()->hide();
  // One and a half text lines plus 6 pixels, in whole numbers: a line spacing of 15 gives 45 / 2 =
  // 22, plus 6, so 28.
  GridREGISTRO->verticalHeader()->setDefaultSectionSize(3 * GridREGISTRO->fontMetrics().lineSpacing() / 2 + 6);
  if (!selettore_) {
    GridREGISTRO->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridREGISTRO, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuREGISTRO->popup(GridREGISTRO->viewport()->mapToGlobal(p)); });
    // Drag events reach a scroll area through its viewport, so the viewport must both accept drops
    // and carry the filter. The picker does neither and takes no documents.
    GridREGISTRO->viewport()->setAcceptDrops(true);
    GridREGISTRO->viewport()->installEventFilter(this);
  }
  // In the picker a double click is the same as OK, so the result is set in one place; on the page
  // it opens the detail.
  connect(GridREGISTRO, &QAbstractItemView::doubleClicked, this, [this] {
    if (selettore_ && ButtonOK) ButtonOK->click();
    else VisualizzaEditor();
  });
  static_cast<QVBoxLayout*>(layout())->addWidget(GridREGISTRO, 1);
}

bool RegistroProtocolliForm::apriTabelle() {
  // A table already open skips the building of columns and model, so changing direction keeps the
  // grid's layout and only replaces the filter.
  if (TableREGISTRO.isActive()) return true;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  QString errore;
  TableSOGGETTI.setSession(&m->SessionDATA);
  TableSOGGETTI.setTableName(QStringLiteral("SOGGETTI"));
  TableREGISTRO.setSession(&m->SessionDATA);
  TableREGISTRO.setTableName(QStringLiteral("REGISTRO"));
  // The index is part of opening: MostraDirezione takes the first record as the newest number,
  // which holds only in this order.
  if (!TableSOGGETTI.open(&errore) || !TableREGISTRO.open(&errore) ||
      !TableREGISTRO.setIndexName(QStringLiteral("ProtocolloIndex"), &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire il registro dei protocolli"), errore);
    return false;
  }
  // The positions count: the lines below address the columns as 1, 3, 5 and 7, and the stretched
  // section is 5. Moving a column means changing those numbers too.
  QList<shared::ColonnaGriglia> colonne{colonna("DATA", "DATA", 85), colonna("ORA", "ORA", 60),
                                        colonna("PROTOCOLLO", "PROTOCOLLO", 125), colonna("DIGITALE", "@", 25),
                                        colonna("MEDIA", "MEDIA", 100), colonna("DESCRIZIONE", "DESCRIZIONE", 400),
                                        colonna("CATEGORIA", "CATEGORIA", 150), colonna("IDSOGGETTO", "SOGGETTO", 150)};
  // Seconds are dropped: 09:05:30 shows as 09:05.
  colonne[1].testo = [](const shared::RigaGriglia& r) { return r.valore(QStringLiteral("ORA")).toTime().toString(QStringLiteral("HH:mm")); };
  colonne[3].spunta = true;
  // Line breaks and runs of spaces become single spaces, so a description of several lines reads
  // as one text in the row.
  colonne[5].testo = [](const shared::RigaGriglia& r) { return r.testo(QStringLiteral("DESCRIZIONE")).simplified(); };
  colonne[7].visibile = false;
  // The field holds a subject's code, turned into a name through TableSOGGETTI, which must
  // therefore stay open as long as the grid shows rows. A code of 0 gives an empty cell.
  colonne[7].testo = [this](const shared::RigaGriglia& r) {
    const qint64 s = r.valore(QStringLiteral("IDSOGGETTO")).toLongLong();
    return s > 0 ? shared::NomeSoggetto(&TableSOGGETTI, s, false, false, false, true) : QString();
  };
  // The fields behind the row's look, appended last so that the positions used above do not move.
  // ModelloProtocolli reads them from the table by name, not through these columns.
  for (const char* nascosto : {"DAESAMINARE", "ASSEGNATOA", "FATTODA"}) {
    shared::ColonnaGriglia c = colonna(nascosto, nascosto, 0);
    c.visibile = false;
    c.tag = -1;
    colonne << c;
  }
  modello_ = new ModelloProtocolli(&TableREGISTRO, colonne, this);
  GridREGISTRO->impostaModello(modello_);
  // Needs the model in place, since section 5 does not exist before it; the description then takes
  // the width left over.
  GridREGISTRO->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  shared::CaricaLayoutGriglia(GridREGISTRO, kGrigliaRegistro, leggiLayout);
  return true;
}

// Opens no table, so it succeeds even without an open archive; a missing session matters only when
// a direction is asked for.
bool RegistroProtocolliForm::carica() {
  shared::InstallaGestoriForm(this);
  return true;
}

void RegistroProtocolliForm::aggiorna() {
  if (TableREGISTRO.isActive()) TableREGISTRO.refresh();
}

QWidget* RegistroProtocolliForm::focusPredefinito() const { return GridREGISTRO; }

// Any text but exactly "IN" or "OUT" is refused before anything changes, and cTipoProtocollo is
// set only after the tables have opened. The bounds compare as text: "IN-2024-000123" lies between
// "IN-0000-000000" and "IN-ZZZZ-ZZZZZZ" because digits sort before Z, while a number starting with
// "OUT" or an empty one falls outside.
bool RegistroProtocolliForm::MostraDirezione(const QString& direzione) {
  if (direzione != QLatin1String("IN") && direzione != QLatin1String("OUT")) return false;
  if (!apriTabelle()) return false;
  cTipoProtocollo = direzione;
  // Only the numbers of the direction; the descending index puts the newest first.
  TableREGISTRO.setFilter(QStringLiteral("PROTOCOLLO >= ? AND PROTOCOLLO <= ?"),
                          QVariantList{QString(direzione + QStringLiteral("-0000-000000")), QString(direzione + QStringLiteral("-ZZZZ-ZZZZZZ"))});
  TableREGISTRO.first();
  ButtonIN->setChecked(direzione == QLatin1String("IN"));
  ButtonOUT->setChecked(direzione == QLatin1String("OUT"));
  lSelected = true;
  // The change of text runs cercaProtocollo, which finds this number and selects its row. With an
  // empty list the box is cleared and no search is made.
  EditRICERCAPROTOCOLLO->setText(TableREGISTRO.isEmpty() ? QString() : TableREGISTRO.text(QStringLiteral("PROTOCOLLO")));
  return true;
}

// Carries the table's position over to the grid, so the table must be moved first. The record
// number is used as the model's row with no offset.
void RegistroProtocolliForm::selezionaSoloCorrente() {
  if (!modello_ || TableREGISTRO.isEmpty()) return;
  const QModelIndex i = modello_->index(TableREGISTRO.recNo(), 0);
  GridREGISTRO->setCurrentIndex(i);
  // Clears what was selected before, leaving the whole current row as the selection.
  GridREGISTRO->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  GridREGISTRO->scrollTo(i);
}

// An empty text leaves the selection where it is, and so does a number that is not found. The case
// is not ignored here, so the search relies on the box turning its text into capitals.
void RegistroProtocolliForm::cercaProtocollo(const QString& testo) {
  if (!TableREGISTRO.isActive() || TableREGISTRO.isEmpty() || testo.isEmpty()) return;
  db::LocateOptions o;
  o.partialKey = true;
  if (TableREGISTRO.locate(QStringLiteral("PROTOCOLLO"), {testo}, o)) selezionaSoloCorrente();
}

void RegistroProtocolliForm::cercaCategoria(const QString& testo) {
  if (!TableREGISTRO.isActive() || TableREGISTRO.isEmpty()) return;
  db::LocateOptions o;
  o.partialKey = true;
  o.caseInsensitive = true;
  // Clearing the box goes back to the first row, unlike the protocol search. The row is selected
  // again even when no category matches.
  if (testo.isEmpty()) TableREGISTRO.first();
  else TableREGISTRO.locate(QStringLiteral("CATEGORIA"), {testo}, o);
  selezionaSoloCorrente();
}

// Gives the new record's key with the table and the grid already on it; Rilascia depends on that
// position. A missing right, a refusal or a failed insertion all return 0.
qint64 RegistroProtocolliForm::NuovoProtocollo() {
  if (!puoProtocollare()) return 0;
  QString d = cTipoProtocollo;
  if (d.isEmpty()) {
    // With no direction on show, choosing one is the consent, and that list is shown before the
    // insertion; otherwise a confirmation is asked, since the direction is taken as it stands.
    d = EseguiChiediProtocollo();
    if (d.isEmpty() || !MostraDirezione(d)) return 0;
  } else if (!shared::ChiediConfermaOK(QStringLiteral("Inserire un nuovo protocollo ") + d + QStringLiteral("?"))) {
    return 0;
  }
  QString errore, numero;
  // The session is there at this point: a direction on show means that apriTabelle has succeeded.
  const qint64 id = InserisciVoceProtocollo(*TableREGISTRO.session(), d, utenteCorrente(), &numero, &errore);
  if (!id) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire il protocollo"), errore);
    return 0;
  }
  // The table does not hold the new row until the refresh below, so a search started by this text
  // would look among the old rows.
  EditRICERCAPROTOCOLLO->blockSignals(true);
  EditRICERCAPROTOCOLLO->setText(numero);
  EditRICERCAPROTOCOLLO->blockSignals(false);
  TableREGISTRO.refresh();
  // Done after the refresh, by key, and before the selection, which copies the table's position.
  TableREGISTRO.moveToKey(id);
  selezionaSoloCorrente();
  return id;
}

void RegistroProtocolliForm::Appendi() {
  const qint64 id = NuovoProtocollo();
  // The protocol is already in the register when the editor opens: closing the editor without
  // saving does not take it back, it only spares the re-reading.
  if (id && EseguiDettaglioRegistro(id, true, false, false, false)) aggiorna();
}

void RegistroProtocolliForm::VisualizzaEditor() {
  if (selettore_ || !TableREGISTRO.isActive() || TableREGISTRO.isEmpty()) return;
  // The key is kept before the editor and the refresh, so that the same entry can be found again
  // afterwards.
  const qint64 id = TableREGISTRO.currentKey();
  if (EseguiDettaglioRegistro(id, true, false, false, false)) {
    aggiorna();
    TableREGISTRO.moveToKey(id);
  }
}

qint64 RegistroProtocolliForm::Rilascia(const shared::DocumentiRilasciati& documenti) {
  if (documenti.vuoto()) return 0;
  // Brings the window forward before NuovoProtocollo asks its question, as the drop may come from
  // another program's window.
  if (QWidget* w = window()) {
    w->raise();
    w->activateWindow();
  }
  const qint64 id = NuovoProtocollo();
  if (!id) return 0;
  QString errore;
  // Read while the table still stands on the new row; the number then names the folder that
  // receives the documents.
  const QString numero = TableREGISTRO.text(QStringLiteral("PROTOCOLLO"));
  // MEDIA becomes "E-MAIL" as soon as one mail item is among the documents, and is emptied when
  // there are files alone. A failure is reported, and the documents are archived all the same.
  if (!TableREGISTRO.session()->execute(QStringLiteral("UPDATE REGISTRO SET DIGITALE = ?, MEDIA = ? WHERE IDUNICO = ?"),
                                        {true, documenti.messaggi.isEmpty() ? QString() : QStringLiteral("E-MAIL"), id}, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare il protocollo"), errore);
  shared::ArchiviaDocumentiRilasciati(shared::CartellaProtocollo(numero), documenti);
  aggiorna();
  TableREGISTRO.moveToKey(id);
  if (EseguiDettaglioRegistro(id, true, false, false, false)) aggiorna();
  return id;
}

bool RegistroProtocolliForm::eventFilter(QObject* o, QEvent* e) {
  if (o == GridREGISTRO->viewport() && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. Returning false
    // for other data leaves the event to the grid.
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (!shared::RilascioAccettabile(*d->mimeData())) return false;
    d->setDropAction(Qt::CopyAction);  // a move offered by the source is made a copy
    d->accept();
    return true;
  }
  if (o == GridREGISTRO->viewport() && e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    // The documents are read out while the drop event is still being handled, and the drop is
    // accepted before Rilascia opens its dialogs.
    const shared::DocumentiRilasciati documenti = shared::LeggiRilascio(*d->mimeData());
    d->setDropAction(Qt::CopyAction);
    d->accept();
    Rilascia(documenti);
    return true;
  }
  return shared::Pagina::eventFilter(o, e);
}

// True means that the number belongs to this page, not that something was done: 5 runs Appendi, 15
// is left to others. trigger() has no effect on a disabled action, so the menu's temporary
// disabling must be undone when it closes.
bool RegistroProtocolliForm::Trafficator(int comando, int) {
  if (comando < 1 || comando > kQuanteAzioni) return false;
  if (QAction* a = ActionListREGISTRO->azione(comando)) a->trigger();
  return true;
}

shared::StatoComando RegistroProtocolliForm::statoComando(int comando, int) const {
  shared::StatoComando s;
  s.gestito = comando >= 1 && comando <= kQuanteAzioni;
  // The state is worked out from the table and the grid, not from the actions, which stay enabled
  // outside the menu. Commands other than 10 and 13 keep the default state.
  if (comando == 10) s.abilitato = TableREGISTRO.isActive() && !TableREGISTRO.isEmpty();
  if (comando == 13) s.abilitato = GridREGISTRO->model() != nullptr;
  return s;
}

QString EseguiRegistroProtocolli(const QString& direzione) {
  QDialog d(QApplication::activeWindow());
  d.setObjectName(QStringLiteral("RegistroProtocolliSelettore"));
  d.setWindowTitle(QStringLiteral("Registro protocolli"));
  d.resize(900, 560);
  auto* f = new RegistroProtocolliForm(true, &d);
  (new QVBoxLayout(&d))->addWidget(f);
  // The number is copied into cResult before the dialog closes. OK on an empty list accepts with
  // an empty text, which the caller sees just as it sees Annulla.
  QObject::connect(f->ButtonOK, &QPushButton::clicked, &d, [&d, f] {
    f->cResult = f->TableREGISTRO.isActive() && !f->TableREGISTRO.isEmpty() ? f->TableREGISTRO.text(QStringLiteral("PROTOCOLLO"))
                                                                             : QString();
    d.accept();
  });
  QObject::connect(f->ButtonANNULLA, &QPushButton::clicked, &d, &QDialog::reject);
  if (!direzione.isEmpty()) f->MostraDirezione(direzione == QLatin1String("IN") ? QStringLiteral("IN") : QStringLiteral("OUT"));
  // The form belongs to the dialog on the stack, so its result must be read before this function
  // returns and destroys both.
  return d.exec() == QDialog::Accepted ? f->cResult : QString();
}

void registraPaginaRegistroProtocolli() {
  // Registers how to build the page, not a page: the form is made when the function is called,
  // with selettore left false.
  shared::RegistroPagine::registra(shared::TipoPagina::RegistroProtocolli, [] { return std::make_unique<RegistroProtocolliForm>(); });
}

}  // namespace office
