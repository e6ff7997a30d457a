/*
 * Edits the VARIABILI table in a modal dialog: a row with CATEGORIA 0 is a category, and a
 * variable's CATEGORIA holds the IDUNICO of its category. The constructor builds the widgets, then
 * prepara() opens the table, sets the rights and fills menus and tree; it must succeed before
 * exec(). Moving in the tree runs salvaCorrente() on the row being left and then mostra() on the
 * new one. The two share corrente_, the IDUNICO on show (0 for none), and caricando_, which mutes
 * the change handlers while code fills the widgets. Adding, duplicating and deleting end in
 * caricaAlbero(), which rebuilds the tree and picks the row to show.
 */
#include "office/DefinizioneVariabili.h"

#include "office/StampaVariabili.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/documenti/Colori.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace office {

namespace {

// The first column is both the menu text and what ScriviOggettoCAT puts between (% and %); it is
// read as Latin-1, so keep it plain ASCII. The second is the tooltip, read as UTF-8.
const char* const kContatori[][2] = {
    {"STCONTATORE", "Stampa il contatore"},
    {"STCONTATORE++", "Stampa il contatore e poi lo incrementa"},
    {"CONTATORE++", "Incrementa il contatore"},
    {"++STCONTATORE", "Incrementa il contatore e poi lo stampa"},
    {"++CONTATORE", "Incrementa il contatore"},
    {"STCONTATORE--", "Stampa il contatore e poi lo decrementa"},
    {"CONTATORE--", "Decrementa il contatore"},
    {"--STCONTATORE", "Decrementa il contatore e poi lo stampa"},
    {"--CONTATORE", "Decrementa il contatore"},
    {"AZZERA-CONTATORE", "Azzera il contatore"},
    {"VISUALIZZA-CONTATORE", "Manda a video una finestra con il contatore"}};

// Each entry is the operator, some spaces and a description in square brackets. The code cuts at
// the first '[' to get the operator to insert and drops the last character to get the tooltip, so
// a new entry needs both brackets and nothing after the ']'.
const char* const kOperatori[] = {"!>>   [Non finisce per...]", ">>   [Finisce per...]", "!<<   [Non inizia per...]",
                                  "<<   [Inizia per...]", "!><   [Non è vuoto]", "><   [E' vuoto]",
                                  "!:<   [Non contiene...]", ":<   [Contiene...]", "<>   [Diverso da...]",
                                  "<=   [Minore o uguale a...]", ">=   [Maggiore o uguale a...]", "<   [Minore di...]",
                                  ">   [Maggiore di...]", "=   [Uguale a...]"};

// A named colour as a Windows colour number, with red in the lowest byte, then green, then blue.
struct Colore {
  const char* nome;
  qint64 valore;
};
// The numbers are what the COLORE column stores. Red is the low byte, so Rosso is 255 and Blu is
// 255 * 65536 = 16711680; Verde oliva is 128 + 128 * 256 = 32896. The first entry doubles as the
// fallback in mostra(), so its place matters.
const Colore kColori[] = {{"Nero", 0},          {"Rosso", 255},         {"Verde", 32768},        {"Blu", 16711680},
                          {"Giallo", 65535},    {"Fucsia", 16711935},   {"Azzurro", 16776960},   {"Grigio", 8421504},
                          {"Marrone", 128},     {"Verde oliva", 32896}, {"Blu scuro", 8388608},  {"Viola", 8388736}};

}  // namespace

// Builds the window without reading any data. The order counts: the two panes create the title
// buttons, the tree and the memo that the menus attach to, and collegaEventi() needs all the
// widgets in place.
DefinizioneVariabiliForm::DefinizioneVariabiliForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DefinizioneVariabiliForm"));
  setWindowTitle(QStringLiteral("Definizione variabili linguaggio C.A.T."));
  TableVARIABILI.setObjectName(QStringLiteral("TableVARIABILI"));
  auto* l = new QVBoxLayout(this);
  auto* split = new QSplitter(this);
  l->addWidget(split, 1);
  QToolButton* titolo = costruisciAlbero(split);
  QToolButton* titoloD = costruisciDettagli(split);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  l->addWidget(ButtonCHIUDI, 0, Qt::AlignRight);
  // accept() ends in done(), which is overridden below to save the row first.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::accept);
  // Index 1 is the details pane, because it is the second child created in the splitter.
  split->setStretchFactor(1, 2);
  resize(1000, 620);
  costruisciMenuVariabili(titolo);
  costruisciMenuDefinizione(titoloD);
  collegaEventi();
}

// Left: the tree, under a title button that opens the variables' menu.
QToolButton* DefinizioneVariabiliForm::costruisciAlbero(QWidget* split) {
  // A widget created with a splitter as parent becomes its next pane, so the order of the two
  // costruisci calls decides which side is left.
  auto* sinistra = new QWidget(split);
  auto* ls = new QVBoxLayout(sinistra);
  auto* titolo = new QToolButton(sinistra);
  titolo->setText(QStringLiteral("     Elenco delle variabili"));
  // One click opens the menu, which costruisciMenuVariabili() attaches later through the returned
  // button.
  titolo->setPopupMode(QToolButton::InstantPopup);
  ls->addWidget(titolo);
  TreeListVARIABILI = new QTreeWidget(sinistra);
  TreeListVARIABILI->setObjectName(QStringLiteral("TreeListVARIABILI"));
  TreeListVARIABILI->setHeaderHidden(true);
  TreeListVARIABILI->setContextMenuPolicy(Qt::CustomContextMenu);
  ls->addWidget(TreeListVARIABILI);
  return titolo;
}

// Right: the detail pages, a category page and a variable page.
QToolButton* DefinizioneVariabiliForm::costruisciDettagli(QWidget* split) {
  auto* destra = new QWidget(split);
  auto* ld = new QVBoxLayout(destra);
  auto* titoloD = new QToolButton(destra);
  titoloD->setText(QStringLiteral("     Dettagli relativi alla variabile selezionata"));
  titoloD->setPopupMode(QToolButton::InstantPopup);
  ld->addWidget(titoloD);
  PageControlDETTAGLI = new QStackedWidget(destra);
  PageControlDETTAGLI->setObjectName(QStringLiteral("PageControlDETTAGLI"));
  ld->addWidget(PageControlDETTAGLI, 1);
  auto* pCat = new QWidget;
  auto* fc = new QFormLayout(pCat);
  EditCATEGORIA = new QLineEdit(pCat);
  EditCATEGORIA->setObjectName(QStringLiteral("EditCATEGORIA"));
  fc->addRow(QStringLiteral(" Descrizione della categoria: "), EditCATEGORIA);
  // textEdited fires for the user's typing and not for setText(), so rewriting the text in
  // capitals here does not call the handler again, nor does mostra() trigger it. setText() sends
  // the cursor to the end, hence the position saved and put back.
  connect(EditCATEGORIA, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = EditCATEGORIA->cursorPosition();
    EditCATEGORIA->setText(t.toUpper());
    EditCATEGORIA->setCursorPosition(p);
  });
  // The page order is a convention: index 0 is the category page, index 1 the variable page.
  // mostra() and inserisci() use these numbers.
  PageControlDETTAGLI->addWidget(pCat);
  PageControlDETTAGLI->addWidget(costruisciPaginaVariabile());
  return titoloD;
}

// Builds the variable page without a parent; the stacked widget that receives it takes ownership.
QWidget* DefinizioneVariabiliForm::costruisciPaginaVariabile() {
  auto* pVar = new QWidget;
  auto* fv = new QVBoxLayout(pVar);
  fv->addWidget(new QLabel(QStringLiteral(" Nome della variabile: "), pVar));
  EditNOME = new QLineEdit(pVar);
  EditNOME->setObjectName(QStringLiteral("EditNOME"));
  fv->addWidget(EditNOME);
  fv->addWidget(new QLabel(QStringLiteral(" Definizione della variabile: "), pVar));
  MemoVALORE = new QPlainTextEdit(pVar);
  // The object name differs from the member's name: a lookup by object name must ask for Memo1.
  MemoVALORE->setObjectName(QStringLiteral("Memo1"));
  MemoVALORE->setContextMenuPolicy(Qt::CustomContextMenu);
  fv->addWidget(MemoVALORE, 1);
  fv->addWidget(new QLabel(QStringLiteral(" Colore e formato: "), pVar));
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral("Colore:"), pVar));
  ComboBoxCOLORE = new QComboBox(pVar);
  ComboBoxCOLORE->setObjectName(QStringLiteral("ComboBoxCOLORE"));
  // The colour number travels as item data: mostra() finds the entry by it and salvaCorrente()
  // writes it back, so the names can change without touching stored rows.
  for (const Colore& c : kColori) {
    QPixmap px(12, 12);
    px.fill(shared::ColoreDaWindows(c.valore));
    ComboBoxCOLORE->addItem(QIcon(px), QLatin1String(c.nome), c.valore);
  }
  riga->addWidget(ComboBoxCOLORE);
  CheckBoxDATAESTESA = new QCheckBox(QStringLiteral("Data estesa"), pVar);
  CheckBoxBOLD = new QCheckBox(QStringLiteral("Grassetto"), pVar);
  CheckBoxITALICO = new QCheckBox(QStringLiteral("Italico"), pVar);
  CheckBoxSOTTOLINEATO = new QCheckBox(QStringLiteral("Sottolineato"), pVar);
  for (auto [c, n] : {std::pair{CheckBoxDATAESTESA, "CheckBoxDATAESTESA"}, {CheckBoxBOLD, "CheckBoxBOLD"},
                      {CheckBoxITALICO, "CheckBoxITALICO"}, {CheckBoxSOTTOLINEATO, "CheckBoxSOTTOLINEATO"}}) {
    c->setObjectName(QLatin1String(n));
    riga->addWidget(c);
  }
  fv->addLayout(riga);
  fv->addWidget(new QLabel(QStringLiteral(" Messaggio: "), pVar));
  CheckBoxCHIEDIVALORE = new QCheckBox(QStringLiteral("Richiedi valore (domanda):"), pVar);
  CheckBoxCHIEDIVALORE->setObjectName(QStringLiteral("CheckBoxCHIEDIVALORE"));
  EditDOMANDAVALORE = new QLineEdit(pVar);
  EditDOMANDAVALORE->setObjectName(QStringLiteral("EditDOMANDAVALORE"));
  fv->addWidget(CheckBoxCHIEDIVALORE);
  fv->addWidget(EditDOMANDAVALORE);
  return pVar;
}

// Builds the variables' menu, shared by the title button and the tree's right click, and ties its
// entries to the Click methods.
void DefinizioneVariabiliForm::costruisciMenuVariabili(QToolButton* titolo) {
  PopupMenuVARIABILI = new QMenu(this);
  PopupMenuVARIABILI->setObjectName(QStringLiteral("PopupMenuVARIABILI"));
  // Creates a menu entry and also adds it to the dialog itself, so that its shortcut works while
  // the menu is closed. The shortcut context limits it to when the focus is in this dialog or its
  // children.
  const auto voce = [this](QMenu* m, const char* nome, const QString& testo, const QKeySequence& k, auto f) {
    QAction* a = m->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(k);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  voce(PopupMenuVARIABILI, "AppendiVariabile1", QStringLiteral("Appendi variabile"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
       [this] { AppendiVariabile1Click(); });
  QAction* duplica = voce(PopupMenuVARIABILI, "DuplicaVariabile1", QStringLiteral("Duplica variabile"), QKeySequence(Qt::Key_F7),
                          [this] { DuplicaVariabile1Click(); });
  QAction* elimina = voce(PopupMenuVARIABILI, "EliminaVariabile1", QStringLiteral("Elimina variabile"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { EliminaVariabile1Click(); });
  PopupMenuVARIABILI->addSeparator();
  voce(PopupMenuVARIABILI, "AppendiCategoria1", QStringLiteral("Appendi categoria"), QKeySequence(), [this] { AppendiCategoria1Click(); });
  PopupMenuVARIABILI->addSeparator();
  voce(PopupMenuVARIABILI, "Stampa1", QStringLiteral("Stampa"), QKeySequence(), [this] { Stampa1Click(); });
  // Duplicate and delete apply to variables, so just before the menu opens the current row's
  // CATEGORIA is read again. No current row, or a failed query, leaves both disabled.
  connect(PopupMenuVARIABILI, &QMenu::aboutToShow, this, [this, duplica, elimina] {
    db::Query q(TableVARIABILI.session());
    bool variabile = false;
    q.setSql(QStringLiteral("SELECT CATEGORIA FROM VARIABILI WHERE IDUNICO = ?"));
    q.addBind(corrente_);
    if (corrente_ && q.open() && !q.eof()) variabile = q.value(0).toLongLong() > 0;
    duplica->setEnabled(variabile && !solaLettura_);
    elimina->setEnabled(variabile && !solaLettura_);
  });
  titolo->setMenu(PopupMenuVARIABILI);
  connect(TreeListVARIABILI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuVARIABILI->popup(TreeListVARIABILI->viewport()->mapToGlobal(p)); });
}

// Builds the menu of markers to insert in the definition. The submenus for variables and data
// fields stay empty here, since they need the open sessions; prepara() has them filled.
void DefinizioneVariabiliForm::costruisciMenuDefinizione(QToolButton* titoloD) {
  PopupMenuDEFINIZIONE = new QMenu(this);
  PopupMenuDEFINIZIONE->setObjectName(QStringLiteral("PopupMenuDEFINIZIONE"));
  QMenu* oggetto = PopupMenuDEFINIZIONE->addMenu(QStringLiteral("Oggetto &CAT"));
  QMenu* comandi = oggetto->addMenu(QStringLiteral("&Comandi"));
  // The number passed as tipo picks the template in ScriviOggettoCAT, so the two lists must agree.
  // These templates take no text, hence the empty second argument.
  const auto comando = [this, comandi](const char* nome, const char* testo, const char* suggerimento, int tipo) {
    QAction* a = comandi->addAction(QLatin1String(testo));
    a->setObjectName(QLatin1String(nome));
    a->setToolTip(QString::fromUtf8(suggerimento));
    connect(a, &QAction::triggered, this, [this, tipo] { ScriviOggettoCAT(tipo, {}); });
  };
  comando("SE1", "SE", "Comando per la stampa condizionale", 1);
  comando("CICLO1", "CICLO", "Comando per la stampa di elenchi di dati", 2);
  comando("TABELLA1", "TABELLA", "Inserisce un comando per la stampa di tabelle", 3);
  comando("CONTARECORD1", "CONTARECORD", "Inserisce un comando per contare i record di una tabella", 8);
  comando("CONVERTIINLETTERE1", "CONVERTI IN LETTERE", "", 10);
  QMenu* contatori = comandi->addMenu(QStringLiteral("Contatori"));
  contatori->menuAction()->setObjectName(QStringLiteral("Contatori1"));
  for (const auto& c : kContatori) {
    QAction* a = contatori->addAction(QLatin1String(c[0]));
    a->setToolTip(QString::fromUtf8(c[1]));
    connect(a, &QAction::triggered, this, [this, a] { ScriviOggettoCAT(4, a->text()); });
  }
  QMenu* operatori = comandi->addMenu(QStringLiteral("Operatori"));
  operatori->menuAction()->setObjectName(QStringLiteral("Operatori1"));
  for (const char* o : kOperatori) {
    // Some operators' descriptions hold accented letters, so the text is read as UTF-8.
    QAction* a = operatori->addAction(QString::fromUtf8(o));
    const QString t = a->text();
    // Takes what lies between the brackets: "<<   [Inizia per...]" gives "Inizia per...". The two
    // "vuoto" entries have no dots of their own and get them here, so "><   [E' vuoto]" gives "E'
    // vuoto...".
    a->setToolTip(t.mid(t.indexOf(QLatin1Char('[')) + 1).chopped(1) + (t.contains(QLatin1String("vuoto")) ? QStringLiteral("...") : QString()));
    connect(a, &QAction::triggered, this, [this, a] { ScriviOggettoCAT(5, a->text()); });
  }
  VariabiliMenu = oggetto->addMenu(QStringLiteral("&Variabili"));
  VariabiliMenu->setObjectName(QStringLiteral("VariabiliMenu"));
  CampiMenu = oggetto->addMenu(QStringLiteral("C&ampi dati"));
  CampiMenu->setObjectName(QStringLiteral("CampiMenu"));
  QAction* mancanti = oggetto->addAction(QStringLiteral("&Segnalibro Dati Mancanti"));
  mancanti->setObjectName(QStringLiteral("SegnalibroDatiMancanti1"));
  // This entry and the next call inserisci() directly, so the text enters the memo but is not
  // written to the table until the row is next saved.
  connect(mancanti, &QAction::triggered, this, [this] { inserisci(QStringLiteral("#DATI-MANCANTI#")); });
  QAction* cat = oggetto->addAction(QStringLiteral("&Identificativo testo CAT"));
  cat->setObjectName(QStringLiteral("IdentificativotestoCAT1"));
  cat->setToolTip(QStringLiteral("Inserisce nel documento la stringa #TESTOCAT#, che identifica un modello CAT"));
  connect(cat, &QAction::triggered, this, [this] { inserisci(QStringLiteral("#TESTOCAT#")); });
  titoloD->setMenu(PopupMenuDEFINIZIONE);
  connect(MemoVALORE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuDEFINIZIONE->popup(MemoVALORE->viewport()->mapToGlobal(p)); });
}

// Wires the saving: text fields are written when the row is left or the window closes, check boxes
// and colour as soon as they change.
void DefinizioneVariabiliForm::collegaEventi() {
  // corrente_ still holds the old row here, because mostra() has not run yet; that is why
  // salvaCorrente() writes the fields to the row being left. Swapping the two steps would lose the
  // edits.
  connect(TreeListVARIABILI, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nuovo, QTreeWidgetItem* vecchio) {
    if (caricando_) return;
    if (vecchio && !salvaCorrente()) {
      // The row stays as typed and selected, so the user can mend it.
      const QSignalBlocker b(TreeListVARIABILI);
      // Signals are blocked while the selection goes back, otherwise this handler would run again
      // and mostra() would reload the stored values over what was typed.
      TreeListVARIABILI->setCurrentItem(vecchio);
      return;
    }
    mostra(nuovo ? nuovo->data(0, Qt::UserRole).toLongLong() : 0);
  });
  // The check boxes and the colour are written at once.
  for (QCheckBox* c : {CheckBoxDATAESTESA, CheckBoxBOLD, CheckBoxITALICO, CheckBoxSOTTOLINEATO, CheckBoxCHIEDIVALORE})
    connect(c, &QCheckBox::toggled, this, [this] {
      // The guard skips changes made by mostra(). A real click saves the whole row, text typed so
      // far included, so an empty or duplicate name is reported at this point too.
      if (!caricando_) salvaCorrente();
    });
  connect(ComboBoxCOLORE, &QComboBox::currentIndexChanged, this, [this] {
    if (!caricando_) salvaCorrente();
  });
}

DefinizioneVariabiliForm::~DefinizioneVariabiliForm() = default;

// Opens the table and readies the window for the current user. False means the window must not be
// shown.
bool DefinizioneVariabiliForm::prepara() {
  db::Session* s = shared::SessioneDati();
  if (!s) return false;
  TableVARIABILI.setSession(s);
  TableVARIABILI.setTableName(QStringLiteral("VARIABILI"));
  QString e;
  if (!TableVARIABILI.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire l'archivio delle variabili"), e);
    return false;
  }
  shared::DatiMainForm* m = shared::MainForm();
  // Editing needs a current user row with ISADMIN set; with no main form or no active user table
  // the window is read-only.
  solaLettura_ = !(m && m->TableUTENTECORRENTE.isActive() && m->TableUTENTECORRENTE.value(QStringLiteral("ISADMIN")).toBool());
  for (QWidget* w : std::initializer_list<QWidget*>{EditCATEGORIA, EditNOME, EditDOMANDAVALORE})
    static_cast<QLineEdit*>(w)->setReadOnly(solaLettura_);
  MemoVALORE->setReadOnly(solaLettura_);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxCOLORE, CheckBoxDATAESTESA, CheckBoxBOLD, CheckBoxITALICO,
                                                   CheckBoxSOTTOLINEATO, CheckBoxCHIEDIVALORE})
    w->setEnabled(!solaLettura_);
  // Printing changes no definitions, so it stays available to users who may just read.
  for (QAction* a : PopupMenuVARIABILI->actions())
    if (a->objectName() != QLatin1String("Stampa1")) a->setEnabled(!solaLettura_);
  PopupMenuDEFINIZIONE->setEnabled(!solaLettura_);
  CreaMenuVariabili();
  CreaMenuCampi();
  // Zero asks for no particular row, so the first category gets selected.
  caricaAlbero(0);
  return true;
}

// Rebuilds the tree from the table and shows the row asked for, or the first category when that
// row is not found. It ends by refilling the detail fields, so callers must have saved or given up
// what is typed there.
void DefinizioneVariabiliForm::caricaAlbero(qint64 daSelezionare) {
  // clear() and setCurrentItem() change the current item; without the flag the handler would try
  // to save and show rows halfway through the rebuild.
  caricando_ = true;
  TreeListVARIABILI->clear();
  QHash<qint64, QTreeWidgetItem*> categorie;
  QList<std::tuple<qint64, qint64, QString>> variabili;
  db::Query q(TableVARIABILI.session());
  q.setSql(QStringLiteral("SELECT IDUNICO, CATEGORIA, NOME FROM VARIABILI ORDER BY CATEGORIA, NOME, IDUNICO"));
  QTreeWidgetItem* scelto = nullptr;
  if (q.open())
    for (; !q.eof(); q.next()) {
      const qint64 id = q.value(0).toLongLong(), cat = q.value(1).toLongLong();
      if (cat == 0) {
        auto* it = new QTreeWidgetItem(TreeListVARIABILI, {q.value(2).toString()});
        it->setData(0, Qt::UserRole, id);
        categorie.insert(id, it);
        if (id == daSelezionare) scelto = it;
      } else {
        // Variables wait in a list until all the categories are known, so attaching them does not
        // depend on the order of the rows. With category 3 and variable 12 whose CATEGORIA is 3,
        // item 12 is created under the node stored for key 3.
        variabili.append({id, cat, q.value(2).toString()});
      }
    }
  for (const auto& [id, cat, nome] : variabili) {
    QTreeWidgetItem* padre = categorie.value(cat);
    // A variable whose category has no node is left out of the tree.
    if (!padre) continue;
    auto* it = new QTreeWidgetItem(padre, {nome});
    it->setData(0, Qt::UserRole, id);
    if (id == daSelezionare) scelto = it;
  }
  TreeListVARIABILI->expandAll();
  if (!scelto && TreeListVARIABILI->topLevelItemCount() > 0) scelto = TreeListVARIABILI->topLevelItem(0);
  TreeListVARIABILI->setCurrentItem(scelto);
  caricando_ = false;
  // The handler was muted during the rebuild, so the details are loaded here explicitly; an empty
  // tree passes 0.
  mostra(scelto ? scelto->data(0, Qt::UserRole).toLongLong() : 0);
}

// Moves to the node with this IDUNICO. The tree's signal is live here, unlike in caricaAlbero(),
// so the row on show is saved first and may refuse the move. An unknown id changes nothing.
void DefinizioneVariabiliForm::seleziona(qint64 id) {
  QTreeWidgetItemIterator it(TreeListVARIABILI);
  for (; *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toLongLong() == id) {
      TreeListVARIABILI->setCurrentItem(*it);
      return;
    }
}

// Loads a row into the detail fields and makes it current. locate() also moves the table to that
// row, which the reads below rely on.
void DefinizioneVariabiliForm::mostra(qint64 id) {
  caricando_ = true;
  corrente_ = id;
  if (id && TableVARIABILI.locate(QStringLiteral("IDUNICO"), {id})) {
    const bool variabile = TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong() > 0;
    PageControlDETTAGLI->setCurrentIndex(variabile ? 1 : 0);
    const QString nome = TableVARIABILI.value(QStringLiteral("NOME")).toString();
    // Both name fields receive the name; the page on show decides which one salvaCorrente() reads.
    EditCATEGORIA->setText(nome);
    EditNOME->setText(nome);
    MemoVALORE->setPlainText(TableVARIABILI.value(QStringLiteral("VALORE")).toString());
    EditDOMANDAVALORE->setText(TableVARIABILI.value(QStringLiteral("DOMANDAVALORE")).toString());
    CheckBoxDATAESTESA->setChecked(TableVARIABILI.value(QStringLiteral("DATAESTESA")).toBool());
    CheckBoxBOLD->setChecked(TableVARIABILI.value(QStringLiteral("BOLD")).toBool());
    CheckBoxITALICO->setChecked(TableVARIABILI.value(QStringLiteral("ITALICO")).toBool());
    CheckBoxSOTTOLINEATO->setChecked(TableVARIABILI.value(QStringLiteral("SOTTOLINEATO")).toBool());
    CheckBoxCHIEDIVALORE->setChecked(TableVARIABILI.value(QStringLiteral("CHIEDIVALORE")).toBool());
    const int c = ComboBoxCOLORE->findData(TableVARIABILI.value(QStringLiteral("COLORE")).toLongLong());
    // findData() gives -1 for a number that is not in the list; the first colour is shown then.
    ComboBoxCOLORE->setCurrentIndex(std::max(0, c));
  } else {
    // With corrente_ at 0 salvaCorrente() has nothing to write, so an empty page cannot overwrite
    // a row.
    corrente_ = 0;
    PageControlDETTAGLI->setCurrentIndex(0);
    EditCATEGORIA->clear();
  }
  caricando_ = false;
}

// Writes the detail fields to the current row. True also covers having nothing to save, so that
// read-only use or an empty tree does not block moving or closing; false means the caller must
// stay on this row.
bool DefinizioneVariabiliForm::salvaCorrente() {
  // The table is positioned again by key, since other operations may have moved it since mostra().
  if (solaLettura_ || corrente_ == 0 || !TableVARIABILI.locate(QStringLiteral("IDUNICO"), {corrente_})) return true;
  const bool variabile = TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong() > 0;
  // Category names are stored in capitals, variable names as typed; both lose outer spaces, so a
  // name of blanks counts as empty.
  const QString nome = (variabile ? EditNOME->text() : EditCATEGORIA->text().toUpper()).trimmed();
  if (nome.isEmpty()) {
    shared::MessaggioAvviso(variabile ? QStringLiteral("Indicare il nome della variabile")
                                      : QStringLiteral("Indicare la descrizione della categoria"));
    (variabile ? EditNOME : EditCATEGORIA)->setFocus();
    return false;
  }
  if (variabile) {
    // The composer looks names up in capitals: two names that differ only in case clash.
    db::Query q(TableVARIABILI.session());
    // The row itself is excluded, or saving an unchanged name would clash with itself. With
    // IMPORTO in row 7, naming row 9 "Importo" counts 1 and is refused. Categories are not
    // compared, so they may repeat a name.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM VARIABILI WHERE CATEGORIA > 0 AND UPPER(NOME) = ? AND IDUNICO <> ?"));
    q.addBind(nome.toUpper());
    q.addBind(corrente_);
    if (q.open() && !q.eof() && q.value(0).toInt() > 0) {
      shared::MessaggioAvviso(QStringLiteral("Esiste già una variabile di nome \"") + nome + QStringLiteral("\": indicare un altro nome"));
      EditNOME->setFocus();
      return false;
    }
  }
  if (!TableVARIABILI.edit()) return false;
  TableVARIABILI.setValue(QStringLiteral("NOME"), nome);
  // For a category just the name is written: the other widgets sit on the hidden page and may
  // still show an earlier variable.
  if (variabile) {
    TableVARIABILI.setValue(QStringLiteral("VALORE"), MemoVALORE->toPlainText());
    TableVARIABILI.setValue(QStringLiteral("DOMANDAVALORE"), EditDOMANDAVALORE->text());
    TableVARIABILI.setValue(QStringLiteral("DATAESTESA"), CheckBoxDATAESTESA->isChecked());
    TableVARIABILI.setValue(QStringLiteral("BOLD"), CheckBoxBOLD->isChecked());
    TableVARIABILI.setValue(QStringLiteral("ITALICO"), CheckBoxITALICO->isChecked());
    TableVARIABILI.setValue(QStringLiteral("SOTTOLINEATO"), CheckBoxSOTTOLINEATO->isChecked());
    TableVARIABILI.setValue(QStringLiteral("CHIEDIVALORE"), CheckBoxCHIEDIVALORE->isChecked());
    TableVARIABILI.setValue(QStringLiteral("COLORE"), ComboBoxCOLORE->currentData().toLongLong());
  }
  QString e;
  if (!TableVARIABILI.post(&e)) {
    // Drops the pending edit on the table; the fields keep what was typed, so the user can try
    // again.
    TableVARIABILI.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la variabile"), e);
    return false;
  }
  // The row saved is the one left when the focus moves on: its node is no longer current.
  for (QTreeWidgetItemIterator it(TreeListVARIABILI); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toLongLong() == corrente_) {
      (*it)->setText(0, nome);
      break;
    }
  return true;
}

// Adds a row and selects it; categoria 0 makes a category, otherwise it is the IDUNICO of the
// parent. The name is not compared with the others here: salvaCorrente() does that when the row is
// next saved.
bool DefinizioneVariabiliForm::nuovaRiga(qint64 categoria, const QString& nome) {
  if (!TableVARIABILI.append()) return false;
  TableVARIABILI.setValue(QStringLiteral("NOME"), nome);
  TableVARIABILI.setValue(QStringLiteral("CATEGORIA"), categoria);
  for (const char* f : {"CHIEDIVALORE", "BOLD", "ITALICO", "SOTTOLINEATO", "DATAESTESA"}) TableVARIABILI.setValue(QLatin1String(f), false);
  TableVARIABILI.setValue(QStringLiteral("COLORE"), 0);
  QString e;
  if (!TableVARIABILI.post(&e)) {
    TableVARIABILI.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la variabile"), e);
    return false;
  }
  caricaAlbero(TableVARIABILI.lastInsertedKey());
  return true;
}

void DefinizioneVariabiliForm::AppendiVariabile1Click() {
  // Adding reloads the detail fields, so the current row is saved first, and a refused name stops
  // the operation.
  if (solaLettura_ || !salvaCorrente()) return;
  qint64 categoria = 0;
  if (corrente_ && TableVARIABILI.locate(QStringLiteral("IDUNICO"), {corrente_})) {
    const qint64 c = TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong();
    // On a variable the new one joins the same category; on a category it goes inside it. Row 12
    // with CATEGORIA 3 gives 3, and so does category 3 itself, whose CATEGORIA is 0.
    categoria = c != 0 ? c : corrente_;
  }
  nuovaRiga(categoria, QStringLiteral("Nuova variabile"));
}

// Copies the stored row into a new one; saving first makes the copy include what has just been
// typed.
void DefinizioneVariabiliForm::DuplicaVariabile1Click() {
  if (solaLettura_ || !salvaCorrente() || !corrente_ || !TableVARIABILI.locate(QStringLiteral("IDUNICO"), {corrente_})) return;
  if (TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong() <= 0) return;
  // The values are gathered before append(), because after it the table stands on the new row and
  // the old one can no longer be read.
  QHash<QString, QVariant> copia;
  for (const char* f : {"CATEGORIA", "NOME", "VALORE", "CHIEDIVALORE", "DOMANDAVALORE", "BOLD", "ITALICO", "SOTTOLINEATO",
                        "DATAESTESA", "COLORE"})
    copia.insert(QLatin1String(f), TableVARIABILI.value(QLatin1String(f)));
  if (!TableVARIABILI.append()) return;
  for (auto it = copia.cbegin(); it != copia.cend(); ++it) TableVARIABILI.setValue(it.key(), it.value());
  // Must follow the loop, which has just written the original name: "Totale" becomes "Copia di
  // Totale".
  TableVARIABILI.setValue(QStringLiteral("NOME"), QString(QStringLiteral("Copia di ") + copia.value(QStringLiteral("NOME")).toString()));
  QString e;
  if (!TableVARIABILI.post(&e)) {
    TableVARIABILI.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare la variabile"), e);
    return;
  }
  caricaAlbero(TableVARIABILI.lastInsertedKey());
}

void DefinizioneVariabiliForm::EliminaVariabile1Click() {
  if (solaLettura_ || !corrente_ || !TableVARIABILI.locate(QStringLiteral("IDUNICO"), {corrente_})) return;
  // Categories cannot be deleted from here; the check also covers the shortcut, which does not
  // open the menu.
  if (TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong() <= 0) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la variabile \"") + TableVARIABILI.value(QStringLiteral("NOME")).toString() +
                                QStringLiteral("\"?. Attenzione, alcuni testi base potrebbero non funzionare correttamente!")))
    return;
  // Read before the removal, since afterwards the row is gone; it is used to select the parent
  // category.
  const qint64 categoria = TableVARIABILI.value(QStringLiteral("CATEGORIA")).toLongLong();
  QString e;
  if (!TableVARIABILI.remove(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la variabile"), e);
    return;
  }
  // The deleted row must not stay current, or a later save would look for it.
  corrente_ = 0;
  caricaAlbero(categoria);
}

void DefinizioneVariabiliForm::AppendiCategoria1Click() {
  if (solaLettura_ || !salvaCorrente()) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserire una nuova categoria?"))) return;
  // CATEGORIA 0 is what makes the row a category; the name is in capitals, as salvaCorrente()
  // would store it.
  nuovaRiga(0, QStringLiteral("NUOVA CATEGORIA"));
}

// Puts text at the memo's cursor, replacing any selection. It does nothing in read-only use or
// while a category is on show, when the memo is hidden.
void DefinizioneVariabiliForm::inserisci(const QString& testo) {
  if (solaLettura_ || PageControlDETTAGLI->currentIndex() != 1) return;
  MemoVALORE->insertPlainText(testo);
}

// Turns a menu choice into its marker, inserts it and saves the row at once. The codes come from
// the menu builders; an unknown one returns without inserting or saving.
void DefinizioneVariabiliForm::ScriviOggettoCAT(int tipo, const QString& testo) {
  QString t;
  switch (tipo) {
    case 1:
      t = QStringLiteral("(#SE# [condizione] [testo-vero] [testo-falso] #)");
      break;
    case 2:
      t = QStringLiteral("(*CICLO.nomearchivio* [CHAR_SEP] [CHAR_SEP_LAST] [CHAR_FINE] [ACAPO] [FILTRO] [testo]*)");
      break;
    case 3:
      t = QStringLiteral("(&TABELLA.nomearchivio& [FILTRO] [BORDO] [NOMECAMPO1|TITOLO1|DIM1 (mm)|ALLINEA1|TOTALE1] "
                         "[NOMECAMPO2|TITOLO2|DIM2 (mm)|ALLINEA2|TOTALE2]&)");
      break;
    case 4:
      // "STCONTATORE++" becomes "(%STCONTATORE++%)".
      t = QStringLiteral("(%") + testo.toUpper() + QStringLiteral("%)");
      break;
    case 5:
      // Keeps the operator and drops its description: "<=   [Minore o uguale a...]" gives "<=".
      t = testo.left(testo.indexOf(QLatin1Char('['))).trimmed().toUpper();
      break;
    case 6:
      // The name is put in capitals to match the composer's lookup.
      t = QStringLiteral("(^") + testo.toUpper() + QStringLiteral("^)");
      break;
    case 7:
      // CreaMenuCampi() has already put table and field in capitals, so the text goes in as it is:
      // "(|TABELLA.CAMPO|)".
      t = QStringLiteral("(|") + testo + QStringLiteral("|)");
      break;
    case 8:
      t = QStringLiteral("(°CONTARECORD.nomearchivio° [FILTRO] °)");
      break;
    case 10:
      t = QStringLiteral("(£CONVERTI [INLETTERE] [VALORE] £)");
      break;
    default:
      return;
  }
  inserisci(t);
  salvaCorrente();
}

// Fills the variables' submenu, one menu for each category. The table is joined with itself, c for
// the category and v for its variables, so a category without variables does not appear.
void DefinizioneVariabiliForm::CreaMenuVariabili() {
  VariabiliMenu->clear();
  db::Query q(TableVARIABILI.session());
  q.setSql(QStringLiteral("SELECT c.NOME, v.NOME FROM VARIABILI c JOIN VARIABILI v ON v.CATEGORIA = c.IDUNICO "
                          "WHERE c.CATEGORIA = 0 ORDER BY c.NOME, c.IDUNICO, v.NOME, v.IDUNICO"));
  QMenu* sotto = nullptr;
  QString ultima;
  if (q.open())
    for (; !q.eof(); q.next()) {
      const QString cat = q.value(0).toString().toUpper();
      // Rows arrive sorted by category, so a new name opens a new submenu. Testing sotto as well
      // covers a first row with an empty name, which would equal the empty ultima and leave no
      // menu to add to.
      if (!sotto || cat != ultima) {
        sotto = VariabiliMenu->addMenu(cat);
        ultima = cat;
      }
      QAction* a = sotto->addAction(q.value(1).toString());
      connect(a, &QAction::triggered, this, [this, a] { ScriviOggettoCAT(6, a->text()); });
    }
}

// Fills the data fields' submenu from TABELLE in the system session, one menu for each table.
// Without a main form it stays empty.
void DefinizioneVariabiliForm::CreaMenuCampi() {
  CampiMenu->clear();
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  db::Query q(&m->SessionSYSTEM);
  q.setSql(QStringLiteral("SELECT NOMETABELLA, NOMECAMPO, GRUPPOINSPECTOR FROM TABELLE ORDER BY NOMETABELLA, ORDINE, IDUNICO"));
  QMenu* sotto = nullptr;
  QString ultima;
  if (q.open())
    for (; !q.eof(); q.next()) {
      const QString tabella = q.value(0).toString().trimmed().toUpper();
      if (!sotto || tabella != ultima) {
        sotto = CampiMenu->addMenu(tabella);
        ultima = tabella;
      }
      // Group rows are not fields. They are skipped after the submenu is opened, so a table whose
      // first row is a group still gets its menu there.
      if (q.value(2).toBool()) continue;
      QAction* a = sotto->addAction(q.value(1).toString().trimmed().toUpper());
      connect(a, &QAction::triggered, this, [this, a, tabella] { ScriviOggettoCAT(7, tabella + QLatin1Char('.') + a->text()); });
    }
}

// Prints the variables to a PDF-independent report path: the table is drawn, written to a
// temporary file and published under its title. Returns the file's path, or an empty string once
// the error has been shown.
QString DefinizioneVariabiliForm::StampaTabellaVariabili() {
  // Saves first so that the print includes what was just typed. The result is not checked: after a
  // refused name the print goes on with the stored row.
  salvaCorrente();
  // The prints' common frame: hourglass and progress bar while it runs, the file in
  // the temporary folder under its title.
  shared::GuardiaStampa guardia;
  report::Documento documento;
  QString e, file;
  if (DisegnaTabellaVariabili(*TableVARIABILI.session(), &documento, &e)) {
    const QString temporaneo = shared::ScriviStampaTemporanea(documento, &e);
    if (!temporaneo.isEmpty()) file = shared::PubblicaStampa(temporaneo, QStringLiteral("Tabella Variabili"), &e);
  }
  // A failure in any of the three steps leaves file empty, so one test reports them all with the
  // text left in e.
  if (file.isEmpty()) shared::MessaggioErrore(e);
  return file;
}

void DefinizioneVariabiliForm::Stampa1Click() {
  const QString f = StampaTabellaVariabili();
  if (!f.isEmpty()) shared::ApriFile(f);
}

// Chiudi, Esc and the window's close button all end here, so this one check guards every way of
// closing.
void DefinizioneVariabiliForm::done(int r) {
  // FormClose: what the detail shows is posted; a refused name keeps the window open.
  if (!salvaCorrente()) return;
  QDialog::done(r);
}

// Entry point of the window. A failed prepara() means it is not shown; the main window, if there
// is one, becomes its parent.
void EseguiDefinizioneVariabili() {
  DefinizioneVariabiliForm f(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  if (f.prepara()) f.exec();
}

}  // namespace office
