/*
 * Runs a page on two linked tables: the offices, and the staff rows whose range is the current
 * office's key. The constructor only builds widgets; carica opens the tables, creates the grid
 * models and binds the editors. From then on afterScroll of the office table runs dopoScorrimento,
 * which narrows the staff, reloads the editors and enables the panels. A new office stays in
 * Insert state until salvaModifiche posts it or drops it, so appending, duplicating, printing and
 * opening an address call that first. The office menu and the main window's commands trigger the
 * same actions, and the methods behind them check the user's rights.
 */
#include "subjects/directory/PaginaRubricaUffici.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Date.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/directory/StampaRubricaUffici.h"
#include "subjects/prints/SoggettiStampa.h"
#include "subjects/prints/UscitaStampa.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace subjects::directory {

// The staff grid: read-only, or editable in place while edit mode is on (each
// change is written to its row and posted).
class ModelloAddetti : public shared::ModelloTabella {
 public:
  using shared::ModelloTabella::ModelloTabella;
  // Set by impostaModificaAddetti together with the view's edit triggers; a cell opens for editing
  // only when both allow it.
  bool modifica = false;
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = shared::ModelloTabella::flags(i);
    // The switch alone is not enough: a read-only table keeps its cells closed even in edit mode.
    if (modifica && i.isValid() && !tabella()->isReadOnly()) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override {
    db::Table* t = tabella();
    // The table's current record need not be the row being edited, so it is moved there by the
    // row's key first; when that fails the edit is refused and nothing is written to another
    // person.
    if (!modifica || ruolo != Qt::EditRole || !t->moveToKey(chiave(i.row()))) return false;
    // Only a table in Browse state is put into edit; one already being edited takes the value as
    // it is.
    if (t->state() == db::DataSetState::Browse && !t->edit()) return false;
    t->setValue(colonna(i.column()).campo, v);
    // Each cell is saved on its own, and the outcome of the save is what the view is told.
    return shared::SalvaDataSet(*t);
  }
};

namespace {

// Appendi writes this name and nuovoIntatto compares with it, so both must use the same constant;
// otherwise an untouched office would be taken for a filled one and posted.
const QString kNuovoUfficio = QStringLiteral("Nuovo ufficio");

// The position is the command number minus one: command 1 is ActionTAGLIA, command 13 is
// ActionSTAMPA. A changed order would give the actions the names of other commands.
const char* const kAzioni[] = {"ActionTAGLIA",   "ActionCOPIA",    "ActionINCOLLA",         "ActionDUPLICA",
                               "ActionAPPENDI",  "ActionINSERISCI", "ActionELIMINA",         "ActionSPOSTASU",
                               "ActionSPOSTAGIU", "ActionVISUALIZZAEDITOR", "ActionTROVA", "ActionMAGICSTAMPA",
                               "ActionSTAMPA"};

// A number outside 1 to 13 gives an empty name instead of reading beyond the array.
QString nomeAzione(int n) { return n >= 1 && n <= 13 ? QLatin1String(kAzioni[n - 1]) : QString(); }

// Besides guarding the commands, this decides in carica whether both tables are opened read-only.
bool puoModificare() { return shared::UtenteAbilitato(3, 3); }
bool puoEliminare() { return shared::UtenteAbilitato(3, 7); }

// Builds the contacts cell, one line for each field that is filled. TELEFONI "123", FAX "456" and
// an empty EMAIL give "Tel. 123" and "Fax 456" on two lines; with all three empty the cell is
// empty.
QString recapiti(const shared::RigaGriglia& r) {
  QStringList righe;
  const std::pair<const char*, const char*> voci[] = {{"Tel. ", "TELEFONI"}, {"Fax ", "FAX"}, {"e-mail ", "EMAIL"}};
  for (const auto& [prefisso, campo] : voci) {
    const QString v = r.testo(QLatin1String(campo));
    if (!v.isEmpty()) righe << QLatin1String(prefisso) + v;
  }
  return righe.join(QStringLiteral("\r\n"));
}

QLabel* barra(const QString& testo, QWidget* padre) {
  auto* l = new QLabel(testo, padre);
  // A label does not paint its background role unless it is told to fill its background.
  l->setAutoFillBackground(true);
  l->setBackgroundRole(QPalette::Mid);
  return l;
}

}  // namespace

PaginaRubricaUffici::PaginaRubricaUffici(QWidget* parent) : shared::Pagina(shared::TipoPagina::RubricaUffici, parent) {
  setObjectName(QStringLiteral("RubricaUfficiForm"));
  setWindowTitle(QStringLiteral("Rubrica uffici"));
  costruisci();
}

PaginaRubricaUffici::~PaginaRubricaUffici() {
  // The table is a member, destroyed after this body has run but before the QObject base drops its
  // connections. A scroll signal sent in between would call dopoScorrimento on a page already
  // partly destroyed.
  TableRUBRICAUFFICI.disconnect(this);
}

// The order matters: the menus must exist before the title bars that show them, because
// barraConMenu makes no button for a null menu, and the panels must have filled `editori` before
// the loop connects its entries.
void PaginaRubricaUffici::costruisci() {
  azioniRubrica();
  menuAddetti();
  auto* l = new QVBoxLayout(this);
  grigliaUffici(l);
  pannelloDati(l);
  pannelloOrari(l);
  pannelloAddetti(l);
  // A new office takes its staff once something is typed into it: adding the first
  // member writes the office.
  for (QLineEdit* e : std::as_const(editori))
    connect(e, &QLineEdit::textEdited, this, [this] {
      // textEdited comes only from the user's typing, not from setText, so loading a record into
      // the editors does not enable the staff.
      if (TableRUBRICAUFFICI.state() == db::DataSetState::Insert) PanelADDETTI->setEnabled(true);
    });
}

// The main window's commands on the page, and the directory's menu made of some of them.
void PaginaRubricaUffici::azioniRubrica() {
  ActionListRUBRICAUFFICI = new shared::ElencoAzioni(this, nomeAzione, 13);
  ActionListRUBRICAUFFICI->setObjectName(QStringLiteral("ActionListRUBRICAUFFICI"));
  // Connects command n to its handler and returns the action for use in the menu. An empty text
  // leaves the action's caption alone, as for command 12.
  const auto azione = [this](int n, const QString& testo, auto gestore) {
    QAction* a = ActionListRUBRICAUFFICI->azione(n);
    if (!testo.isEmpty()) a->setText(testo);
    connect(a, &QAction::triggered, this, gestore);
    return a;
  };
  // The three editor classes do not derive from one another, so at most one cast succeeds; with no
  // active editor, or one of another kind, nothing happens. 1 cuts, 2 copies, any other value
  // pastes.
  const auto appunti = [](int tipo) {
    QWidget* e = shared::EditorAttivo();
    if (auto* l = qobject_cast<QLineEdit*>(e)) tipo == 1 ? l->cut() : tipo == 2 ? l->copy() : l->paste();
    if (auto* p = qobject_cast<QPlainTextEdit*>(e)) tipo == 1 ? p->cut() : tipo == 2 ? p->copy() : p->paste();
    if (auto* t = qobject_cast<QTextEdit*>(e)) tipo == 1 ? t->cut() : tipo == 2 ? t->copy() : t->paste();
  };
  azione(1, QStringLiteral("Taglia"), [appunti] { appunti(1); });
  azione(2, QStringLiteral("Copia"), [appunti] { appunti(2); });
  azione(3, QStringLiteral("Incolla"), [appunti] { appunti(3); });
  QAction* duplica = azione(4, QStringLiteral("Duplica"), [this] { Duplica(); });
  // The focus is looked at when the command is triggered, not when the action is made: with the
  // staff grid focused it appends a person, otherwise an office. Elimina below chooses the same
  // way.
  QAction* appendi = azione(5, QStringLiteral("Appendi"), [this] { Appendi(suAddetti()); });
  azione(6, QStringLiteral("Inserisci"), [] {});
  QAction* elimina = azione(7, QStringLiteral("Elimina"), [this] { Elimina(suAddetti()); });
  // Only the staff have an order to change, so the move commands do nothing while the focus is
  // elsewhere.
  azione(8, QStringLiteral("Sposta su"), [this] {
    if (suAddetti()) Sposta(true);
  });
  azione(9, QStringLiteral("Sposta giu"), [this] {
    if (suAddetti()) Sposta(false);
  });
  azione(12, QString(), [this] { Stampa(); });
  QAction* stampa = azione(13, QStringLiteral("Stampa rubrica"), [this] { Stampa(); });

  PopupMenuRUBRICAUFFICI = new QMenu(this);
  PopupMenuRUBRICAUFFICI->setObjectName(QStringLiteral("PopupMenuRUBRICAUFFICI"));
  PopupMenuRUBRICAUFFICI->addActions({appendi, duplica, elimina});
  PopupMenuRUBRICAUFFICI->addSeparator();
  PopupMenuRUBRICAUFFICI->addAction(stampa);
}

// The staff menu's items act on the staff wherever the focus is.
void PaginaRubricaUffici::menuAddetti() {
  PopupMenuRUBRICAUFFICISOGGETTI = new QMenu(this);
  PopupMenuRUBRICAUFFICISOGGETTI->setObjectName(QStringLiteral("PopupMenuRUBRICAUFFICISOGGETTI"));
  const auto voce = [this](const char* nome, const QString& testo, auto gestore) {
    QAction* a = PopupMenuRUBRICAUFFICISOGGETTI->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, gestore);
    return a;
  };
  voce("ActionAPPENDIADDETTO", QStringLiteral("Appendi"), [this] { Appendi(true); });
  voce("ActionELIMINAADDETTO", QStringLiteral("Elimina"), [this] { Elimina(true); });
  PopupMenuRUBRICAUFFICISOGGETTI->addSeparator();
  voce("ActionMODIFICAADDETTI", QStringLiteral("Modifica"), [this] { impostaModificaAddetti(true); })->setShortcut(Qt::Key_F2);
  PopupMenuRUBRICAUFFICISOGGETTI->addSeparator();
  voce("ActionSPOSTASUADDETTO", QStringLiteral("Sposta su"), [this] { Sposta(true); });
  voce("ActionSPOSTAGIUADDETTO", QStringLiteral("Sposta giu"), [this] { Sposta(false); });
  // Makes the items actions of the page as well, so that F2 starts editing without the menu being
  // open.
  addActions(PopupMenuRUBRICAUFFICISOGGETTI->actions());
}

// A section's title bar, with the button of its menu when it has one.
void PaginaRubricaUffici::barraConMenu(QVBoxLayout* l, const QString& testo, const char* nome, QMenu* menu) {
  auto* riga = new QHBoxLayout;
  riga->addWidget(barra(testo, this), 1);
  // Sections without commands pass a null menu and get the title alone; `nome` is then not used.
  if (menu) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(nome));
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(menu);
    riga->addWidget(b);
  }
  l->addLayout(riga);
}

// One field's editor, found by the field's name.
QLineEdit* PaginaRubricaUffici::editore(const char* campo, QWidget* padre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QStringLiteral("TextEdit") + QLatin1String(campo));
  // carica binds every entry to the office table using this key as the field name, so `campo` must
  // be a field of that table. A second editor for the same field would replace the first here and
  // leave it unbound.
  editori.insert(QLatin1String(campo), e);
  return e;
}

// The offices' grid under its title bar.
void PaginaRubricaUffici::grigliaUffici(QVBoxLayout* l) {
  barraConMenu(l, QStringLiteral("     Rubrica uffici"), "ToolButtonRUBRICAUFFICI", PopupMenuRUBRICAUFFICI);
  GridRUBRICAUFFICI = new shared::VistaGriglia(this);
  GridRUBRICAUFFICI->setObjectName(QStringLiteral("GridRUBRICAUFFICI"));
  GridRUBRICAUFFICI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridRUBRICAUFFICI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridRUBRICAUFFICI->setAlternatingRowColors(true);
  GridRUBRICAUFFICI->setWordWrap(true);
  GridRUBRICAUFFICI->horizontalHeader()->setMinimumHeight(33);
  GridRUBRICAUFFICI->horizontalHeader()->setStretchLastSection(true);
  GridRUBRICAUFFICI->verticalHeader()->hide();
  GridRUBRICAUFFICI->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this position in viewport coordinates. Mapping it from the grid itself
  // would open the menu too high, by the height of the header.
  connect(GridRUBRICAUFFICI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuRUBRICAUFFICI->popup(GridRUBRICAUFFICI->viewport()->mapToGlobal(p)); });
  l->addWidget(GridRUBRICAUFFICI, 2);
}

// The current office's fields, with the buttons that write to its addresses or open its site.
void PaginaRubricaUffici::pannelloDati(QVBoxLayout* l) {
  barraConMenu(l, QStringLiteral(" Dati relativi all'ufficio selezionato"), "", nullptr);
  PanelDATI = new QWidget(this);
  PanelDATI->setObjectName(QStringLiteral("PanelDATI"));
  auto* dati = new QGridLayout(PanelDATI);
  const std::pair<const char*, const char*> campi[] = {
      {"NOMEUFFICIO", " Descrizione ufficio:"}, {"SEDEUFFICIO", " Sede di:"}, {"INDIRIZZO", " Indirizzo:"},
      {"CODICEFISCALE", " Codice fiscale:"},    {"TELEFONI", " Telefoni:"},  {"FAX", " Fax:"},
      {"EMAIL", " e-mail:"},                    {"PEC", " PEC:"},            {"SITOWEB", " Sito web:"},
      {"CCSEGRETERIA", " Diritti di segreteria (dati versamento):"}};
  int riga = 0;
  for (const auto& [campo, didascalia] : campi) {
    dati->addWidget(new QLabel(QString::fromUtf8(didascalia), PanelDATI), riga, 0);
    dati->addWidget(editore(campo, PanelDATI), riga, 1);
    ++riga;
  }
  ButtonEMAIL = new QPushButton(QStringLiteral("@"), PanelDATI);
  ButtonEMAIL->setObjectName(QStringLiteral("ButtonEMAIL"));
  ButtonPEC = new QPushButton(QStringLiteral("@"), PanelDATI);
  ButtonPEC->setObjectName(QStringLiteral("ButtonPEC"));
  ButtonSITOWEB = new QPushButton(QStringLiteral("www"), PanelDATI);
  ButtonSITOWEB->setObjectName(QStringLiteral("ButtonSITOWEB"));
  // The rows 6, 7 and 8 are the places of EMAIL, PEC and SITOWEB in `campi`, counted from 0. A
  // field added or moved above them needs these numbers changed too.
  dati->addWidget(ButtonEMAIL, 6, 2);
  dati->addWidget(ButtonPEC, 7, 2);
  dati->addWidget(ButtonSITOWEB, 8, 2);
  connect(ButtonEMAIL, &QPushButton::clicked, this, [this] { scrivi(TableRUBRICAUFFICI.text(QStringLiteral("EMAIL"))); });
  connect(ButtonPEC, &QPushButton::clicked, this, [this] { scrivi(TableRUBRICAUFFICI.text(QStringLiteral("PEC"))); });
  connect(ButtonSITOWEB, &QPushButton::clicked, this, [this] {
    // Saving can drop an untouched new office and so change the current record; the site is read
    // only afterwards.
    salvaModifiche();
    const QString sito = TableRUBRICAUFFICI.text(QStringLiteral("SITOWEB"));
    if (!sito.isEmpty()) shared::ApriFile(sito);
  });
  connect(editori.value(QStringLiteral("CODICEFISCALE")), &QLineEdit::textEdited, this, [this](const QString& t) {
    QLineEdit* e = editori.value(QStringLiteral("CODICEFISCALE"));
    // "abc1" becomes "ABC1" as it is typed. setText does not emit textEdited, so the handler does
    // not call itself.
    if (t != t.toUpper()) e->setText(t.toUpper());
  });
  l->addWidget(PanelDATI);
}

// The office's opening hours, one editor a weekday.
void PaginaRubricaUffici::pannelloOrari(QVBoxLayout* l) {
  barraConMenu(l, QStringLiteral(" Orari di ricevimento"), "", nullptr);
  PanelORARI = new QWidget(this);
  PanelORARI->setObjectName(QStringLiteral("PanelORARI"));
  auto* orari = new QFormLayout(PanelORARI);
  const std::pair<const char*, const char*> giorni[] = {{"ORARILUN", " Lunedì:"},  {"ORARIMAR", " Martedì:"},
                                                        {"ORARIMER", " Mercoledì:"}, {"ORARIGIO", " Giovedì:"},
                                                        {"ORARIVEN", " Venerdì:"}, {"ORARISAB", " Sabato:"}};
  // The captions hold accented letters in UTF-8, where "ì" takes two bytes; read as Latin-1 it
  // would show as two characters.
  for (const auto& [campo, didascalia] : giorni) orari->addRow(QString::fromUtf8(didascalia), editore(campo, PanelORARI));
  l->addWidget(PanelORARI);
}

// The office's staff, edited in place once editing is switched on.
void PaginaRubricaUffici::pannelloAddetti(QVBoxLayout* l) {
  barraConMenu(l, QStringLiteral("     Addetti e Responsabili"), "ToolButtonRUBRICAUFFICISOGGETTI", PopupMenuRUBRICAUFFICISOGGETTI);
  PanelADDETTI = new QWidget(this);
  PanelADDETTI->setObjectName(QStringLiteral("PanelADDETTI"));
  GridRUBRICAUFFICISOGGETTI = new shared::VistaGriglia(PanelADDETTI);
  GridRUBRICAUFFICISOGGETTI->setObjectName(QStringLiteral("GridRUBRICAUFFICISOGGETTI"));
  GridRUBRICAUFFICISOGGETTI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridRUBRICAUFFICISOGGETTI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridRUBRICAUFFICISOGGETTI->verticalHeader()->hide();
  GridRUBRICAUFFICISOGGETTI->horizontalHeader()->setStretchLastSection(true);
  GridRUBRICAUFFICISOGGETTI->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridRUBRICAUFFICISOGGETTI, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PopupMenuRUBRICAUFFICISOGGETTI->popup(GridRUBRICAUFFICISOGGETTI->viewport()->mapToGlobal(p));
  });
  connect(GridRUBRICAUFFICISOGGETTI, &QAbstractItemView::doubleClicked, this, [this] {
    // While edit mode is on, a double click just opens the cell, so the question is asked only
    // when the mode is off.
    if (!modifica_ && shared::ChiediConfermaOK(QStringLiteral("Attivare la modalità di modifica?"))) impostaModificaAddetti(true);
  });
  (new QVBoxLayout(PanelADDETTI))->addWidget(GridRUBRICAUFFICISOGGETTI);
  l->addWidget(PanelADDETTI, 1);
}

// Can be called again: the tables are closed and reopened each time, while the models, the scroll
// connection and the bindings are made once. False when there is no main form or when either table
// does not open.
bool PaginaRubricaUffici::carica() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  const bool sola = !puoModificare();
  for (auto [t, nome] : {std::pair{&TableRUBRICAUFFICI, "RUBRICAUFFICI"}, std::pair{&TableRUBRICAUFFICISOGGETTI, "RUBRICAUFFICISOGGETTI"}}) {
    t->close();
    t->setSession(&m->SessionDATA);
    t->setTableName(QLatin1String(nome));
    t->setReadOnly(sola);
    QString errore;
    if (!t->open(&errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile aprire la rubrica degli uffici"), errore);
      return false;
    }
  }
  // The model also serves as the mark that the setup has been done. Running it twice would connect
  // afterScroll twice, and each scroll would then reload everything two times.
  if (!modelloUffici_) {
    QList<shared::ColonnaGriglia> colonne;
    shared::ColonnaGriglia ufficio;
    ufficio.campo = QStringLiteral("NOMEUFFICIO");
    ufficio.titolo = QStringLiteral("UFFICIO");
    ufficio.larghezza = 320;
    // NOMEUFFICIO "Tribunale" with SEDEUFFICIO "Roma" reads "Tribunale di Roma". Without a seat
    // the name stands alone; without a name the cell is empty even if the seat is filled.
    ufficio.testo = [](const shared::RigaGriglia& r) {
      const QString nome = r.testo(QStringLiteral("NOMEUFFICIO")), sede = r.testo(QStringLiteral("SEDEUFFICIO"));
      return !nome.isEmpty() && !sede.isEmpty() ? nome + QStringLiteral(" di ") + sede : nome;
    };
    shared::ColonnaGriglia contatti;
    contatti.campo = QStringLiteral("TELEFONI");
    contatti.titolo = QStringLiteral("RECAPITI");
    contatti.testo = recapiti;
    colonne << ufficio << contatti;
    // Fields that the two composed cells read but that have no visible column of their own.
    for (const char* nascosto : {"SEDEUFFICIO", "FAX", "EMAIL"}) {
      shared::ColonnaGriglia c;
      c.campo = QLatin1String(nascosto);
      c.titolo = QLatin1String(nascosto);
      c.visibile = false;
      colonne << c;
    }
    modelloUffici_ = new shared::ModelloTabella(&TableRUBRICAUFFICI, colonne, this);
    GridRUBRICAUFFICI->impostaModello(modelloUffici_);
    QList<shared::ColonnaGriglia> addetti;
    const std::pair<const char*, const char*> campiAddetti[] = {
        {"QUALIFICA", "Qualifica"}, {"SOGGETTO", "Nominativo"}, {"TELEFONO", "Telefono"}, {"CELLULARE", "Cellulare"}, {"EMAIL", "e-mail"}};
    for (const auto& [campo, titolo] : campiAddetti) {
      shared::ColonnaGriglia c;
      c.campo = QLatin1String(campo);
      c.titolo = QLatin1String(titolo);
      // Lower case is only how the cell reads; setData of the model stores the value it receives
      // unchanged.
      if (QLatin1String(campo) == QLatin1String("EMAIL"))
        c.testo = [](const shared::RigaGriglia& r) { return r.testo(QStringLiteral("EMAIL")).toLower(); };
      addetti << c;
    }
    modelloAddetti_ = new ModelloAddetti(&TableRUBRICAUFFICISOGGETTI, addetti, this);
    GridRUBRICAUFFICISOGGETTI->impostaModello(modelloAddetti_);
    connect(&TableRUBRICAUFFICI, &db::Table::afterScroll, this, &PaginaRubricaUffici::dopoScorrimento);
    for (auto it = editori.cbegin(); it != editori.cend(); ++it) shared::LegameCampo::lega(it.value(), &TableRUBRICAUFFICI, it.key());
  }
  TableRUBRICAUFFICI.first();
  // Called outright as well, so that the staff range, the editors and the panels are set whether
  // or not first() has emitted afterScroll, for example on an empty directory.
  dopoScorrimento();
  shared::InstallaGestoriForm(this);
  return true;
}

void PaginaRubricaUffici::dopoScorrimento() {
  // The staff of the current office only; another office ends edit mode, before its
  // staff loads (in edit mode the reloaded grid's current cell would open an editor).
  impostaModificaAddetti(false);
  // With no office at all the range goes to key -1, so that the staff of an office shown earlier
  // do not stay in the grid.
  TableRUBRICAUFFICISOGGETTI.setRange(TableRUBRICAUFFICI.isEmpty() ? QVariant(qint64(-1)) : QVariant(TableRUBRICAUFFICI.currentKey()));
  shared::CaricaLegami(this);
  abilitaPannelli();
}

void PaginaRubricaUffici::abilitaPannelli() {
  // An office being inserted counts too: the first one appended to an empty directory needs its
  // editors enabled before any row exists.
  const bool uffici = TableRUBRICAUFFICI.isActive() &&
                      (!TableRUBRICAUFFICI.isEmpty() || TableRUBRICAUFFICI.state() == db::DataSetState::Insert);
  for (QWidget* w : {PanelDATI, PanelORARI, PanelADDETTI}) w->setEnabled(uffici);
}

void PaginaRubricaUffici::impostaModificaAddetti(bool attiva) {
  // Only switching on is refused for a read-only table; switching off always goes through, as
  // dopoScorrimento needs at every change of office.
  if (attiva && TableRUBRICAUFFICISOGGETTI.isReadOnly()) return;
  modifica_ = attiva;
  // Before carica has made the model there is no grid setup to change, and the flag alone is kept.
  if (!modelloAddetti_) return;
  modelloAddetti_->modifica = attiva;
  GridRUBRICAUFFICISOGGETTI->setEditTriggers(attiva ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  // Editing works on single cells; outside it a click selects the whole person, the unit the staff
  // commands act on.
  GridRUBRICAUFFICISOGGETTI->setSelectionBehavior(attiva ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  // In edit mode Enter moves to the next cell, not to the next control.
  GridRUBRICAUFFICISOGGETTI->setProperty(shared::ProprietaGestisciInvio, !attiva);
}

// Ends in one of three ways: an untouched new office is cancelled, a filled one is posted, and an
// existing one is saved if it was being changed. The staff's pending row follows. Outside Insert
// state the page is not reloaded, so the current office and edit mode stay as they were.
void PaginaRubricaUffici::salvaModifiche() {
  db::Table& u = TableRUBRICAUFFICI;
  // What the editors of a new office still hold goes into it first.
  if (u.state() == db::DataSetState::Insert) shared::ScriviLegami(PanelDATI);
  // Tested after the editors have been written to the record; before that, an office whose name
  // has just been typed could still look untouched and be dropped.
  if (nuovoIntatto()) {
    u.cancel();
    dopoScorrimento();
  } else if (u.state() == db::DataSetState::Insert) {
    QString errore;
    // A failed post returns without cancelling the new office and without going on to the staff.
    if (!u.post(&errore)) return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere l'ufficio"), errore);
    // The cursor must stand on the new row before dopoScorrimento, which takes the staff range
    // from the current key.
    u.moveToKey(u.lastInsertedKey());
    dopoScorrimento();
  } else {
    shared::SalvaDataSet(u);
  }
  shared::SalvaDataSet(TableRUBRICAUFFICISOGGETTI);
}

QWidget* PaginaRubricaUffici::focusPredefinito() const { return GridRUBRICAUFFICI; }

bool PaginaRubricaUffici::suAddetti() const { return shared::VerificaFocusGriglia(GridRUBRICAUFFICISOGGETTI); }

// The result says only that the number belongs to this page: a command that did nothing, for want
// of rights or of a selected row, still returns true.
bool PaginaRubricaUffici::Trafficator(int comando, int) {
  if (comando < 1 || comando > 13) return false;
  if (QAction* a = ActionListRUBRICAUFFICI->azione(comando)) a->trigger();
  return true;
}

shared::StatoComando PaginaRubricaUffici::statoComando(int comando, int) const {
  shared::StatoComando s;
  // The same range as in Trafficator; the two must change together. Rights play no part in it.
  s.gestito = comando >= 1 && comando <= 13;
  return s;
}

void PaginaRubricaUffici::Appendi(bool addetti) {
  if (!puoModificare()) return;
  // A filled new office is posted here and so has a key that a staff row can refer to; an
  // untouched one is dropped.
  salvaModifiche();
  QString errore;
  if (addetti) {
    // Checked after the save, since dropping the new office may have left the directory empty.
    if (TableRUBRICAUFFICI.isEmpty()) return;
    db::Table& s = TableRUBRICAUFFICISOGGETTI;
    s.append();
    // This value ties the person to the office: the staff range shows the row by it, and deleting
    // the office finds it by it.
    s.setValue(QStringLiteral("IDUFFICIO"), TableRUBRICAUFFICI.currentKey());
    if (!s.post(&errore)) return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere l'addetto"), errore);
    // The key is kept because the new range below can move the cursor. The row has to be current
    // twice: once to receive its ORDINE, and again at the end to be the one being filled in.
    const qint64 nuovo = s.lastInsertedKey();
    s.moveToKey(nuovo);
    // Comes after the post, since the order is worked out from IDUNICO, which a row has only once
    // it is written.
    shared::ImpostaOrdineDaIdUnico(s, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
    s.setRange(TableRUBRICAUFFICI.currentKey());
    s.moveToKey(nuovo);
    // The blank row is already stored, so filling it in is ordinary in-place editing, posted cell
    // by cell.
    impostaModificaAddetti(true);
    return;
  }
  // The new office is written once a person fills it in (salvaModifiche); left as it
  // came, it is dropped.
  db::Table& u = TableRUBRICAUFFICI;
  if (!u.append() || !u.setValue(QStringLiteral("NOMEUFFICIO"), kNuovoUfficio)) return;
  // The unwritten office has no key; without this the staff of the previous office would stay on
  // show beside it.
  TableRUBRICAUFFICISOGGETTI.setRange(qint64(-1));
  shared::CaricaLegami(this);
  abilitaPannelli();
  // Must follow abilitaPannelli, which enables this panel along with the others in Insert state.
  // Typing in one of the office's editors enables it again.
  PanelADDETTI->setEnabled(false);
  QLineEdit* nome = editori.value(QStringLiteral("NOMEUFFICIO"));
  nome->setFocus();
  // With the whole name selected, the first key typed replaces it.
  nome->selectAll();
}

// An office appended and not filled in: only its name, as Appendi gave it.
bool PaginaRubricaUffici::nuovoIntatto() const {
  const db::Table& u = TableRUBRICAUFFICI;
  if (u.state() != db::DataSetState::Insert) return false;
  for (const QString& f : u.fieldNames()) {
    const QVariant v = u.value(f);
    // The name must still be the one Appendi gave, and every other field null or empty. "Nuovo
    // ufficio" with nothing else is untouched; the same name with TELEFONI "123" is not. A field
    // that starts with a value such as 0 would count as filled, since its text is not empty.
    if (f.compare(QLatin1String("NOMEUFFICIO"), Qt::CaseInsensitive) == 0 ? v.toString() != kNuovoUfficio
                                                                           : !v.isNull() && !v.toString().isEmpty())
      return false;
  }
  return true;
}

void PaginaRubricaUffici::Duplica() {
  if (!puoModificare() || TableRUBRICAUFFICI.isEmpty()) return;
  // Saved first, so that the copy starts from a stored record and not from one still being
  // inserted.
  salvaModifiche();
  db::Table& u = TableRUBRICAUFFICI;
  // The values are taken before append, which makes a blank record the current one. IDUNICO is
  // left out so that the copy does not claim the original's key. Only the office's own fields are
  // copied, not its staff.
  QVariantMap valori;
  for (const QString& f : u.fieldNames())
    if (f.compare(QLatin1String("IDUNICO"), Qt::CaseInsensitive) != 0) valori.insert(f, u.value(f));
  u.append();
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) u.setValue(it.key(), it.value());
  // After the loop, which has just written the original name: "Procura" becomes "Copia di
  // Procura".
  u.setValue(QStringLiteral("NOMEUFFICIO"), QString(QStringLiteral("Copia di ") + valori.value(QStringLiteral("NOMEUFFICIO")).toString()));
  QString errore;
  if (!u.post(&errore)) return shared::MessaggioErrore(QStringLiteral("Impossibile duplicare l'ufficio"), errore);
  u.moveToKey(u.lastInsertedKey());
  dopoScorrimento();
}

// The right is checked before the question is asked. Unlike the other commands it does not save
// first, so a new office can be thrown away without being written.
void PaginaRubricaUffici::Elimina(bool addetti) {
  if (!puoEliminare()) return;
  QString errore;
  if (addetti) {
    if (TableRUBRICAUFFICISOGGETTI.isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Eliminare il soggetto selezionato?")))
      return;
    if (!TableRUBRICAUFFICISOGGETTI.remove(&errore)) shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'addetto"), errore);
    return;
  }
  // An office appended and not yet written is dropped, not the one it came after.
  if (TableRUBRICAUFFICI.state() == db::DataSetState::Insert) {
    // No confirmation here, as nothing has been stored yet.
    TableRUBRICAUFFICI.cancel();
    dopoScorrimento();
    return;
  }
  if (TableRUBRICAUFFICI.isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Eliminare l'ufficio selezionato?"))) return;
  // The office and all its staff, together.
  const qint64 id = TableRUBRICAUFFICI.currentKey();
  db::Session& s = *TableRUBRICAUFFICI.session();
  {
    db::Transaction tr(s, QStringLiteral("eliminazione dell'ufficio"));
    // The chain stops at the first step that fails, so the commit is reached only when both
    // deletes have gone through. The staff rows go first, so that none is left pointing to an
    // office already deleted.
    if (!tr.ok() || !s.execute(QStringLiteral("DELETE FROM RUBRICAUFFICISOGGETTI WHERE IDUFFICIO = ?"), {id}, &errore) ||
        !s.execute(QStringLiteral("DELETE FROM RUBRICAUFFICI WHERE IDUNICO = ?"), {id}, &errore) || !tr.commit(&errore))
      return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'ufficio"), errore);
  }
  // The deletes went through the session and not through this table, which must read its rows
  // again before the page is brought up to date.
  TableRUBRICAUFFICI.refresh();
  dopoScorrimento();
}

void PaginaRubricaUffici::Sposta(bool su) {
  // The focus is not tested here, because the staff menu calls this from anywhere; the main
  // window's commands test it before calling.
  if (!puoModificare() || TableRUBRICAUFFICISOGGETTI.isEmpty()) return;
  shared::SpostaRecordInOrdine(TableRUBRICAUFFICISOGGETTI, su, QStringLiteral("IDUFFICIO"), QStringLiteral("ORDINE"),
                               QStringLiteral("IDUNICO"));
}

void PaginaRubricaUffici::scrivi(const QString& indirizzo) {
  // Runs even when the address is empty, in which case nothing is opened.
  salvaModifiche();
  if (!indirizzo.isEmpty()) shared::ApriFile(QStringLiteral("mailto:") + indirizzo);
}

bool PaginaRubricaUffici::Stampa() {
  // The print reads the offices through the session and not from the page's editors, so a change
  // not yet saved would be missing from it.
  salvaModifiche();
  // Checked after the save, which may have dropped the only office; an empty directory prints
  // nothing and returns false without a message.
  if (!TableRUBRICAUFFICI.isActive() || TableRUBRICAUFFICI.isEmpty()) return false;
  QVector<Ufficio> uffici;
  QString errore;
  if (!LeggiUffici(*TableRUBRICAUFFICI.session(), &uffici, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere la rubrica degli uffici"), errore);
    return false;
  }
  return prints::ScriviEApriStampa(RubricaUffici(uffici, prints::PrimaRigaIntestazione(), shared::Oggi()),
                                   QStringLiteral("Rubrica uffici"));
}

void registraPaginaRubricaUffici() {
  // Registers a factory, not a page: no widget is made until it is called, and each call gives a
  // new page owned by the caller.
  shared::RegistroPagine::registra(shared::TipoPagina::RubricaUffici, [] { return std::make_unique<PaginaRubricaUffici>(); });
}

}  // namespace subjects::directory
