// The dialogs of the reference tables (the grid model is in TabelleRiferimento.cpp).

#include "office/TabelleRiferimento.h"

#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/ValoreImmobile.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace office {

namespace {

// Null when there is no main form or its system session is closed. Dialogs built on the system
// tables have to cope with that: the reference grid shows a label instead of its table, the ISTAT
// calculator leaves its results blank.
db::Session* sistema() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : nullptr;
}

// Counters and system tables are an administrator's to change.
bool amministratore() {
  // Without a main form or an open record of the current user the answer is false, so the dialogs
  // that ask fall back to read-only.
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() && m->TableUTENTECORRENTE.value(QStringLiteral("ISADMIN")).toBool();
}

// Read while a dialog is about to be built, when the calling window is still the active one; the
// dialog then becomes its child and stays above it.
QWidget* genitore() { return QApplication::activeWindow(); }

// In a decimal cell the point typed is the Italian decimal comma.
class VirgolaDecimale : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The view installs the delegate as its editors' event filter.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("."))
      if (auto* l = qobject_cast<QLineEdit*>(o)) {
        // The comma replaces selected text as a typed character would, and the key press is then
        // swallowed, or the editor would add the point as well: typing 1.5 leaves 1,5.
        l->insert(QStringLiteral(","));
        return true;
      }
    // The base filter must still see the other events: it commits or drops the edit on Enter, Tab,
    // Escape and loss of focus.
    return QStyledItemDelegate::eventFilter(o, e);
  }
};

// The button goes through accept(), which ends in the virtual done(); that is how
// TabellaProgressiviForm gets to save, or to refuse, before it closes.
void pulsanteChiudi(QDialog* d, QBoxLayout* l) {
  auto* b = new QPushButton(QStringLiteral("Chiudi"), d);
  b->setObjectName(QStringLiteral("ButtonCHIUDI"));
  l->addWidget(b, 0, Qt::AlignRight);
  QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
}

// The action serves as menu entry and shortcut at once: the widgets passed here have the
// ActionsContextMenu policy, so adding the action is enough to list it.
QAction* comando(QWidget* w, const QString& testo, const QKeySequence& tasti, const char* nome) {
  auto* a = new QAction(testo, w);
  a->setObjectName(QLatin1String(nome));
  a->setShortcut(tasti);
  // The keys answer while the focus is inside w. The category dialog gives its tree and its grid
  // the same keys, which a window-wide context would make ambiguous.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  w->addAction(a);
  return a;
}

QTableView* griglia(QWidget* padre, ModelloRiferimento* m) {
  auto* g = new QTableView(padre);
  g->setObjectName(QStringLiteral("GridTABELLA"));
  g->setModel(m);
  // A view does not take ownership of its delegate, so the grid is also made its parent and frees
  // it.
  g->setItemDelegate(new VirgolaDecimale(g));
  // Whole rows, one at a time, because the commands read the current row and work on one record.
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The row height follows the font with 6 pixels to spare: a font 16 pixels high gives rows of
  // 22.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// What one reference grid needs: the dialog's object name and title, the table and the order of
// its rows, and the columns as caption, field and kind. soloLettura closes the grid to
// administrators too.
struct DescrizioneGriglia {
  const char* form;
  const char* titolo;
  const char* tabella;
  const char* ordine;
  bool soloLettura;
  QList<ColonnaRiferimento> colonne;
};

// The enumerator's number is the index into the array below, so the entries must keep the order of
// Tipo: the usufruct table stands third and needs Tipo::Usufrutto to be 2. The descriptions are
// built once, at the first call, and the returned reference stays valid until the program ends.
const DescrizioneGriglia& descrizione(TabellaRiferimentoForm::Tipo t) {
  static const QList<ColonnaRiferimento> mesi = [] {
    // Thirteen columns: the year as 'I', then the twelve months as 'N', each caption paired with
    // its field name.
    QList<ColonnaRiferimento> c{{"Anno", "ANNO", 'I'}};
    static const char* const nomi[][2] = {{"Gen", "GEN"}, {"Feb", "FEB"}, {"Mar", "MAR"}, {"Apr", "APR"},
                                          {"Mag", "MAG"}, {"Giu", "GIU"}, {"Lug", "LUG"}, {"Ago", "AGO"},
                                          {"Set", "SET"}, {"Ott", "OTT"}, {"Nov", "NOV"}, {"Dic", "DIC"}};
    for (const auto& n : nomi) c.append({n[0], n[1], 'N'});
    return c;
  }();
  static const DescrizioneGriglia d[] = {
      {"TabellaComuniForm", "Tabella comuni e C.A.P.", "COMUNI", "COMUNE, DATAFINE, PROVINCIA, CODICE", false,
       {{"Codice", "CODICE", 'A'}, {"Comune", "COMUNE", 'A'}, {"Provincia", "PROVINCIA", 'A'}, {"C.A.P.", "CAP", 'A'}}},
      {"TabellaMoltiplicatoriForm", "Tabella moltiplicatori immobili", "MULTI", "CATEGORIA", false,
       {{"Categoria", "CATEGORIA", 'A'},
        {"Moltiplicatore Prima casa", "MULTIPC", 'N'},
        {"Moltiplicatore altri immobili", "MULTIALTRO", 'N'},
        {"Rivalutazione", "RIVALUTA", 'N'}}},
      {"TabellaUsufruttoForm", "Tabella Coefficienti Usufrutto", "USU", "IDUNICO", false,
       {{"Dall'età di anni", "DAETA", 'I'}, {"All'età di anni", "AETA", 'I'}, {"Aliquota", "COEFF", 'N'}}},
      {"IndiciIstatForm", "Tabella degli Indici ISTAT (FOI)", "INDICIISTAT", "ANNO", false, mesi},
      {"RaccordiIstatForm", "Coefficienti di Raccordi ISTAT", "RACCORDOISTAT", "IDUNICO", true,
       {{"Da", "DA", 'A'}, {"A", "A", 'A'}, {"Coefficiente", "COEFFICIENTE", 'N'}}},
  };
  return d[int(t)];
}

}  // namespace

// Builds the grid that descrizione gives for the type. modello_ and Grid are set here only once
// the table has been read; the commands and slots rely on both.
TabellaRiferimentoForm::TabellaRiferimentoForm(Tipo tipo, QWidget* parent) : QDialog(parent), tipo_(tipo) {
  const DescrizioneGriglia& d = descrizione(tipo);
  setObjectName(QLatin1String(d.form));
  setWindowTitle(QString::fromUtf8(d.titolo));
  auto* l = new QVBoxLayout(this);
  db::Session* s = sistema();
  // The model is a child of the dialog, so it is freed with it on the early return too. A table
  // not marked read-only can be changed by administrators alone.
  auto* m = new ModelloRiferimento(s, QLatin1String(d.tabella), d.colonne, QLatin1String(d.ordine),
                                   d.soloLettura || !amministratore(), this);
  // The session is tested first, so a null one never reaches the read. On failure the dialog still
  // opens, with a label and its close button.
  if (!s || !m->carica()) {
    l->addWidget(new QLabel(QStringLiteral("Tabella non disponibile"), this));
    pulsanteChiudi(this, l);
    return;
  }
  modello_ = m;
  // The search row exists for the municipalities only, since Ricerca compares the field COMUNE.
  if (tipo == Tipo::Comuni) {
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral(" Ricerca:"), this));
    EditRICERCA = new QLineEdit(this);
    EditRICERCA->setObjectName(QStringLiteral("EditRICERCA"));
    riga->addWidget(EditRICERCA, 1);
    l->addLayout(riga);
    connect(EditRICERCA, &QLineEdit::textChanged, this, &TabellaRiferimentoForm::Ricerca);
  }
  Grid = griglia(this, m);
  // Thirteen columns of 62 pixels take 806, which fits the 900 this table's dialog opens with; the
  // default width would push the last months out of sight.
  if (tipo == Tipo::IndiciIstat) Grid->horizontalHeader()->setDefaultSectionSize(62);
  l->addWidget(Grid, 1);
  // Needs modello_ and Grid in place: it asks the first whether changes are allowed and hangs the
  // actions on the second.
  comandi();
  pulsanteChiudi(this, l);
  resize(tipo == Tipo::IndiciIstat ? 900 : 620, 480);
}

// A read-only grid gets no command at all. Among the editable ones, the multipliers and the
// usufruct coefficients get none either: neither branch names them.
void TabellaRiferimentoForm::comandi() {
  if (modello_->solaLettura()) return;
  if (tipo_ == Tipo::Comuni) {
    connect(comando(Grid, QStringLiteral("Appendi nuovo comune"), QKeySequence(Qt::CTRL | Qt::Key_Insert), "ActionAPPENDI"),
            &QAction::triggered, this, &TabellaRiferimentoForm::AppendiComune);
    connect(comando(Grid, QStringLiteral("Elimina comune"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "ActionELIMINA"),
            &QAction::triggered, this, &TabellaRiferimentoForm::EliminaComune);
  } else if (tipo_ == Tipo::IndiciIstat) {
    connect(comando(Grid, QStringLiteral("Appendi nuovo anno"), QKeySequence(Qt::CTRL | Qt::Key_Insert), "ActionAPPENDI"),
            &QAction::triggered, this, &TabellaRiferimentoForm::AppendiAnno);
    connect(comando(Grid, QStringLiteral("Elimina anno"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "ActionELIMINA"),
            &QAction::triggered, this, &TabellaRiferimentoForm::EliminaAnno);
  }
  if (tipo_ == Tipo::Comuni)
    connect(comando(Grid, QStringLiteral("Dati ufficio tecnico"), {}, "ActionUFFICIOTECNICO"), &QAction::triggered, this, [this] {
      // The service is looked up at each trigger, not when the menu is built, and tested before
      // the call. With no service or no current row the command does nothing.
      const auto& dati = shared::ServiziAree::pratiche().eseguiDatiUfficioTecnico;
      const int r = Grid->currentIndex().row();
      if (dati && r >= 0) dati(nullptr, modello_->valore(r, "CODICE").toString());
    });
}

// The new row starts with a placeholder name and empty code, province and postal code, to be
// filled in the grid. A negative row from the model means nothing was appended, and the selection
// stays where it was.
void TabellaRiferimentoForm::AppendiComune() {
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserire un nuovo comune?"))) return;
  const int r = modello_->appendi({{QStringLiteral("COMUNE"), QStringLiteral("Nuovo comune ...")},
                                   {QStringLiteral("CODICE"), QString()},
                                   {QStringLiteral("PROVINCIA"), QString()},
                                   {QStringLiteral("CAP"), QString()}});
  if (r >= 0) Grid->selectRow(r);
}

void TabellaRiferimentoForm::EliminaComune() {
  // The row is taken before the question and used for both its text and the deletion, so the
  // record named is the one removed.
  const int r = Grid->currentIndex().row();
  if (r < 0) return;
  if (shared::ChiediConfermaOK(QStringLiteral("Eliminare dalla tabella il comune") + QStringLiteral("\r\n") +
                               modello_->valore(r, "COMUNE").toString() + QStringLiteral("?")))
    modello_->elimina(r);
}

// Goes to the first row whose name begins with the typed text, ignoring case: with rows Milano,
// Rho, Roma the text "ro" selects row 2. Without a match the selection stays put.
void TabellaRiferimentoForm::Ricerca(const QString& testo) {
  // An empty text starts at row 0 and so skips the loop; -1 means still searching.
  int trovata = testo.isEmpty() ? 0 : -1;
  for (int r = 0; trovata < 0 && r < modello_->rowCount(); ++r)
    if (modello_->valore(r, "COMUNE").toString().startsWith(testo, Qt::CaseInsensitive)) trovata = r;
  // The upper bound matters for an empty table: an empty text gives row 0 while rowCount() is 0,
  // and there is nothing to select.
  if (trovata < 0 || trovata >= modello_->rowCount()) return;
  Grid->selectRow(trovata);
  Grid->scrollTo(modello_->index(trovata, 0));
}

// Adds a row holding just the year; the months are left for the user to type.
void TabellaRiferimentoForm::AppendiAnno() {
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserire un nuovo anno ?"))) return;
  const int ultima = modello_->rowCount() - 1;
  // The table is read in order of ANNO, so the last row normally holds the latest year: after 2023
  // comes 2024. An empty table starts from the current year.
  const qint64 anno = ultima >= 0 ? modello_->valore(ultima, "ANNO").toLongLong() + 1 : shared::Oggi().year();
  const int r = modello_->appendi({{QStringLiteral("ANNO"), anno}});
  if (r >= 0) Grid->selectRow(r);
}

void TabellaRiferimentoForm::EliminaAnno() {
  const int r = Grid->currentIndex().row();
  if (r >= 0 && shared::ChiediConfermaOK(QStringLiteral("Eliminare l'anno ") + modello_->valore(r, "ANNO").toString() +
                                         QStringLiteral(" ?")))
    modello_->elimina(r);
}

namespace {

// One counter of the table PROGRESSIVI: its column, its caption and whether an administrator may
// type over it here.
struct Contatore {
  const char* campo;
  const char* etichetta;
  bool modificabile;
};
// The order is shared by three users: the columns of the SELECT, the boxes in caselle and the loop
// in salva all go by the same index. A new counter is added here alone, provided its column exists
// in PROGRESSIVI.
const Contatore kContatori[] = {
    {"SOGGETTI", " Soggetti:", true},          {"ATTREZZATURE", " Attrezzature:", false},
    {"SOFTWARE", " Software:", false},         {"BIBLIOTECA", " Biblioteca:", false},
    {"PROTOCOLLIIN", " Protocolli IN:", false}, {"PROTOCOLLIOUT", " Protocolli OUT:", false},
    {"PRATICHE", " Pratiche in corso:", true}, {"STORICO", " Pratiche storico:", true},
    {"DOCFA", " Repertorio DOCFA:", true},      {"PREGEO", " Repertorio PREGEO:", true},
    {"PLANIMETRIE", " Repertorio planimetrie:", true}, {"VOLTURE", " Repertorio volture:", true},
    {"SUCCESSIONI", " Repertorio successioni:", true},
};

}  // namespace

TabellaProgressiviForm::TabellaProgressiviForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaProgressiviForm"));
  setWindowTitle(QStringLiteral("Tabella progressivi (ultimo numero attribuito)"));
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  solaLettura_ = !amministratore();
  db::Session* s = shared::SessioneDati();
  QStringList campi;
  for (const Contatore& c : kContatori) campi << QLatin1String(c.campo);
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM PROGRESSIVI"));
  // Without a session the query is not opened. When no row could be read the boxes stay blank, so
  // a failed read is not shown as counters at zero.
  const bool letta = s && q.open() && !q.eof();
  for (int i = 0; i < int(std::size(kContatori)); ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(kContatori[i].campo));
    e->setAlignment(Qt::AlignRight);
    e->setText(letta ? QString::number(q.value(i).toLongLong()) : QString());
    // The numbers the shared counters give out are not typed over.
    e->setReadOnly(solaLettura_ || !kContatori[i].modificabile);
    f->addRow(QString::fromUtf8(kContatori[i].etichetta), e);
    // Appended in the order of kContatori, which lets salva find the column of box i at
    // kContatori[i].
    caselle << e;
  }
  l->addLayout(f);
  pulsanteChiudi(this, l);
}

// Works in two passes: all the boxes are checked first, then the values are written in one
// transaction, so a bad number in the last box leaves the first ones unwritten. With nothing to
// write, read-only or no session, it returns true and the dialog may close.
bool TabellaProgressiviForm::salva() {
  db::Session* s = shared::SessioneDati();
  if (solaLettura_ || !s) return true;
  QList<std::pair<QString, qint64>> valori;
  for (int i = 0; i < caselle.size(); ++i) {
    // Counters that are only shown are not written back: the number read at opening may have been
    // passed since, and writing it would give out the same numbers twice.
    if (!kContatori[i].modificabile) continue;
    bool ok = false;
    // Spaces around the number are accepted, and so is zero. An empty box, "12a" or "-1" is
    // refused, with the focus put back on that box.
    const qint64 n = caselle[i]->text().trimmed().toLongLong(&ok);
    if (!ok || n < 0) {
      shared::MessaggioErrore(QStringLiteral("Il progressivo deve essere un numero intero:") + QString::fromUtf8(kContatori[i].etichetta));
      caselle[i]->setFocus();
      return false;
    }
    valori.append({QLatin1String(kContatori[i].campo), n});
  }
  QString e;
  db::Transaction t(*s, QStringLiteral("progressivi"));
  bool ok = t.ok();
  // Once one step fails the && skips the remaining counters, so the text in the error stays that
  // of the first failure and the commit below is not tried.
  for (const auto& [campo, n] : std::as_const(valori))
    ok = ok && db::AggiornaContatore(*s, campo, 0, db::ModoContatore::Imposta, n, nullptr, &e);
  if (!ok || !t.commit(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare i progressivi"), e);
    return false;
  }
  return true;
}

// QDialog sends both accept() and reject() through here, so Escape and the window's close button
// save and validate just as Chiudi does.
void TabellaProgressiviForm::done(int r) {
  // A counter typed wrong keeps the dialog open with the value as typed.
  if (!salva()) return;
  QDialog::done(r);
}

namespace {

// A leaf of the category tree. tipo is the value of CATEGORIE.TIPO its descriptions are stored
// under; with a null sottogruppo the leaf hangs directly from its group.
struct TipoCategoria {
  const char* gruppo;
  const char* sottogruppo;
  const char* nome;
  int tipo;
};
// The numbers must agree with those of the 'C' fields in GestioneRisorse.cpp, which fill their
// lists by the same TIPO: the software "Tipologia" is 10 in both. Changing one here would detach
// the descriptions already stored.
const TipoCategoria kTipiCategoria[] = {
    {"Gestione delle risorse", "ATTREZZATURE", "Ubicazione", 1}, {"Gestione delle risorse", "ATTREZZATURE", "Produttore", 2},
    {"Gestione delle risorse", "ATTREZZATURE", "Tipologia", 3},  {"Gestione delle risorse", "BIBLIOTECA", "Ubicazione", 6},
    {"Gestione delle risorse", "BIBLIOTECA", "Autore", 7},       {"Gestione delle risorse", "BIBLIOTECA", "Editore", 8},
    {"Gestione delle risorse", "BIBLIOTECA", "Argomento", 9},    {"Gestione delle risorse", "SOFTWARE", "Installato in", 4},
    {"Gestione delle risorse", "SOFTWARE", "Produttore", 5},     {"Gestione delle risorse", "SOFTWARE", "Tipologia", 10},
    {"Agenda e To-Do-List", nullptr, "Categorie", 11},
};

// Finds the child with this text or makes it, so that the ten rows of "Gestione delle risorse"
// share one node instead of each opening its own.
QTreeWidgetItem* figlio(QTreeWidgetItem* padre, const QString& testo) {
  for (int i = 0; i < padre->childCount(); ++i)
    if (padre->child(i)->text(0) == testo) return padre->child(i);
  return new QTreeWidgetItem(padre, {testo});
}

}  // namespace

TabellaCategorieForm::TabellaCategorieForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaCategorieForm"));
  setWindowTitle(QStringLiteral("Tabella categorie"));
  auto* l = new QVBoxLayout(this);
  auto* corpo = new QHBoxLayout;
  TreeCATEGORIE = new QTreeWidget(this);
  TreeCATEGORIE->setObjectName(QStringLiteral("TreeCATEGORIE"));
  TreeCATEGORIE->setHeaderHidden(true);
  auto* radice = new QTreeWidgetItem(TreeCATEGORIE, {QStringLiteral("ELENCO CATEGORIE")});
  for (const TipoCategoria& t : kTipiCategoria) {
    QTreeWidgetItem* p = figlio(radice, QString::fromUtf8(t.gruppo));
    if (t.sottogruppo) p = figlio(p, QLatin1String(t.sottogruppo));
    auto* foglia = new QTreeWidgetItem(p, {QString::fromUtf8(t.nome)});
    // Only the leaves carry a type. The rest of the dialog tells them from groups by their having
    // no children.
    foglia->setData(0, Qt::UserRole, t.tipo);
  }
  TreeCATEGORIE->expandAll();
  corpo->addWidget(TreeCATEGORIE, 1);
  modello_ = new ModelloRiferimento(shared::SessioneDati(), QStringLiteral("CATEGORIE"), {{"Descrizione", "DESCRIZIONE", 'A'}},
                                    QStringLiteral("TIPO, DESCRIZIONE, IDUNICO"), false, this);
  // No type in the tree is -1, so the list starts empty until a leaf is chosen.
  modello_->filtra(QStringLiteral("TIPO = ?"), {-1});
  Grid = griglia(this, modello_);
  // The list keeps its place while hidden: else the tree widens with no type chosen and
  // shrinks under the pointer as one is clicked, and the click is lost.
  QSizePolicy posto = Grid->sizePolicy();
  posto.setRetainSizeWhenHidden(true);
  Grid->setSizePolicy(posto);
  Grid->hide();
  corpo->addWidget(Grid, 2);
  l->addLayout(corpo, 1);
  connect(TreeCATEGORIE, &QTreeWidget::currentItemChanged, this, &TabellaCategorieForm::mostraTipo);
  // Tree and grid each get their own pair of actions, so both commands work from whichever of the
  // two has the focus.
  for (QWidget* w : {static_cast<QWidget*>(TreeCATEGORIE), static_cast<QWidget*>(Grid)}) {
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(comando(w, QStringLiteral("Appendi"), QKeySequence(Qt::CTRL | Qt::Key_Insert), "ActionAPPENDI"), &QAction::triggered,
            this, &TabellaCategorieForm::Appendi);
    connect(comando(w, QStringLiteral("Elimina"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "ActionELIMINA"), &QAction::triggered,
            this, &TabellaCategorieForm::Elimina);
  }
  pulsanteChiudi(this, l);
  resize(640, 440);
}

void TabellaCategorieForm::mostraTipo() {
  QTreeWidgetItem* i = TreeCATEGORIE->currentItem();
  // A group has no values of its own: only a type shows its list.
  const bool tipo = i && i->childCount() == 0;
  Grid->setVisible(tipo);
  // On a group the filter goes back to -1, so the hidden grid does not keep the rows of the type
  // shown before.
  modello_->filtra(QStringLiteral("TIPO = ?"), {tipo ? i->data(0, Qt::UserRole).toInt() : -1});
}

// The row takes its TIPO from the selected leaf, which is what makes it pass the grid's filter. It
// starts with an empty description and is opened for typing at once; on a group, or when the model
// appends nothing, the command ends quietly.
void TabellaCategorieForm::Appendi() {
  QTreeWidgetItem* i = TreeCATEGORIE->currentItem();
  if (!i || i->childCount() > 0) return;
  const int r = modello_->appendi({{QStringLiteral("TIPO"), i->data(0, Qt::UserRole).toInt()}, {QStringLiteral("DESCRIZIONE"), QString()}});
  if (r < 0) return;
  Grid->setCurrentIndex(modello_->index(r, 0));
  Grid->setFocus();
  Grid->edit(modello_->index(r, 0));
}

void TabellaCategorieForm::Elimina() {
  const int r = Grid->currentIndex().row();
  // The tree has this command too, so it can be triggered with a group selected, when the grid is
  // hidden and there is no category to delete.
  if (!Grid->isVisible() || r < 0) return;
  if (shared::ChiediConfermaOK(QStringLiteral("Eliminare la categoria selezionata"))) modello_->elimina(r);
}

TabellaTassoLegaleForm::TabellaTassoLegaleForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaTassoLegaleForm"));
  setWindowTitle(QStringLiteral("Tabella dei Tassi Legali"));
  solaLettura_ = !amministratore();
  auto* l = new QVBoxLayout(this);
  auto* corpo = new QHBoxLayout;
  TreePERIODI = new QTreeWidget(this);
  TreePERIODI->setObjectName(QStringLiteral("TreePERIODI"));
  TreePERIODI->setHeaderHidden(true);
  TreePERIODI->setContextMenuPolicy(Qt::ActionsContextMenu);
  corpo->addWidget(TreePERIODI, 1);
  auto* dettagli = new QGroupBox(this);
  auto* f = new QFormLayout(dettagli);
  // The details start disabled. ModificaParametri enables them, and salva takes EditNOME being
  // enabled as the sign that something may have been changed.
  const auto casella = [&](const char* nome, const char* etichetta, QLineEdit* e) {
    e->setObjectName(QLatin1String(nome));
    e->setEnabled(false);
    f->addRow(QString::fromUtf8(etichetta), e);
    return e;
  };
  EditNOME = casella("EditNOME", " Descrizione periodo:", new QLineEdit(dettagli));
  EditVALIDADA = casella("EditVALIDADA", " Valido a partire dal:", new shared::EditorData(dettagli));
  EditVALIDAA = casella("EditVALIDAA", " Valido fino al:", new shared::EditorData(dettagli));
  EditTASSO = casella("EditTASSO", " Tasso legale (%):", new QLineEdit(dettagli));
  corpo->addWidget(dettagli, 1);
  l->addLayout(corpo, 1);
  if (!solaLettura_) {
    connect(comando(TreePERIODI, QStringLiteral("Modifica parametri periodi"), QKeySequence(Qt::Key_F2), "ActionMODIFICA"),
            &QAction::triggered, this, &TabellaTassoLegaleForm::ModificaParametri);
    connect(comando(TreePERIODI, QStringLiteral("Duplica periodo selezionato"), QKeySequence(Qt::Key_F7), "ActionDUPLICA"),
            &QAction::triggered, this, &TabellaTassoLegaleForm::DuplicaPeriodo);
    connect(comando(TreePERIODI, QStringLiteral("Elimina periodo selezionato"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "ActionELIMINA"),
            &QAction::triggered, this, &TabellaTassoLegaleForm::EliminaPeriodo);
  }
  auto* b = new QPushButton(QStringLiteral("Chiudi"), this);
  b->setObjectName(QStringLiteral("ButtonCHIUDI"));
  l->addWidget(b, 0, Qt::AlignRight);
  connect(b, &QPushButton::clicked, this, [this] {
    if (salva()) accept();
  });
  // Connected before the first carica(), whose choice of an item is what fills the details through
  // mostra(). That first change has no previous item, so nothing is saved. When salva refuses, the
  // old item is put back with signals blocked, or this handler would run again.
  connect(TreePERIODI, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem* prima) {
    // A bad detail keeps its period shown.
    if (prima && !salva()) {
      TreePERIODI->blockSignals(true);
      TreePERIODI->setCurrentItem(prima);
      TreePERIODI->blockSignals(false);
      return;
    }
    mostra();
  });
  carica();
  resize(640, 400);
}

// Rebuilds the tree with signals blocked, so that clearing it does not start a save or a reload of
// the details. The focus then goes to the period asked for, or to the first top-level one when
// that id is not found.
void TabellaTassoLegaleForm::carica(qint64 seleziona) {
  TreePERIODI->blockSignals(true);
  TreePERIODI->clear();
  QHash<qint64, QTreeWidgetItem*> voci;
  QList<QPair<qint64, QTreeWidgetItem*>> figli;
  db::Query q(sistema());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, NOME FROM TASSOLEGALE ORDER BY IDUNICO"));
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    auto* v = new QTreeWidgetItem({q.value(2).toString()});
    v->setData(0, Qt::UserRole, q.value(0).toLongLong());
    voci.insert(q.value(0).toLongLong(), v);
    figli.append({q.value(1).toLongLong(), v});
  }
  // Parents are joined in a second pass, once every item exists: a period 3 whose PADRE is 5 is
  // read before its parent and is still placed under it. An unknown parent leaves the item at the
  // top level.
  for (const auto& [padre, v] : figli)
    if (QTreeWidgetItem* p = voci.value(padre)) p->addChild(v);
    else TreePERIODI->addTopLevelItem(v);
  TreePERIODI->expandAll();
  TreePERIODI->blockSignals(false);
  // Signals are on again here, so setting the current item runs mostra().
  if (QTreeWidgetItem* v = voci.value(seleziona)) TreePERIODI->setCurrentItem(v);
  else if (TreePERIODI->topLevelItemCount() > 0) TreePERIODI->setCurrentItem(TreePERIODI->topLevelItem(0));
}

// Without an item corrente_ becomes 0, the query finds no row and the boxes are emptied. corrente_
// is the period the boxes belong to, and the one salva writes.
void TabellaTassoLegaleForm::mostra() {
  QTreeWidgetItem* v = TreePERIODI->currentItem();
  corrente_ = v ? v->data(0, Qt::UserRole).toLongLong() : 0;
  db::Query q(sistema());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NOME, VALIDADA, VALIDAA, TASSO FROM TASSOLEGALE WHERE IDUNICO = ?"));
  q.addBind(corrente_);
  const bool c = q.open() && !q.eof();
  EditNOME->setText(c ? q.value(0).toString() : QString());
  EditVALIDADA->setText(c ? shared::TestoValore(QLatin1Char('D'), q.value(1)) : QString());
  EditVALIDAA->setText(c ? shared::TestoValore(QLatin1Char('D'), q.value(2)) : QString());
  EditTASSO->setText(c ? shared::TestoValore(QLatin1Char('N'), q.value(3)) : QString());
}

void TabellaTassoLegaleForm::ModificaParametri() {
  // The boxes stay enabled when another period is chosen, as nothing here disables them again;
  // from then on each change of period goes through a real save.
  for (QLineEdit* e : {EditNOME, EditVALIDADA, EditVALIDAA, EditTASSO}) e->setEnabled(true);
}

bool TabellaTassoLegaleForm::salva() {
  // Returning true means there is nothing to write, so the caller may go on.
  if (solaLettura_ || corrente_ <= 0 || !EditNOME->isEnabled()) return true;
  QString e;
  const QVariant da = shared::ValoreDaTesto(QLatin1Char('D'), EditVALIDADA->text().trimmed(), &e);
  // Each text is converted only while the ones before it were good, so the message is about the
  // first bad box and is not overwritten.
  const QVariant a = e.isEmpty() ? shared::ValoreDaTesto(QLatin1Char('D'), EditVALIDAA->text().trimmed(), &e) : QVariant();
  const QVariant tasso = e.isEmpty() ? shared::ValoreDaTesto(QLatin1Char('N'), EditTASSO->text().trimmed(), &e) : QVariant();
  if (!e.isEmpty()) {
    shared::MessaggioErrore(e);
    return false;
  }
  if (!sistema()->execute(QStringLiteral("UPDATE TASSOLEGALE SET NOME = ?, VALIDADA = ?, VALIDAA = ?, TASSO = ? WHERE IDUNICO = ?"),
                          {EditNOME->text(), da, a, tasso, corrente_}, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il periodo"), e);
    return false;
  }
  // While the focus is moving, the tree already stands on the new period and corrente_ still names
  // the old one. Without the comparison, leaving period 3 for 5 would give item 5 the name of 3.
  if (QTreeWidgetItem* v = TreePERIODI->currentItem(); v && v->data(0, Qt::UserRole).toLongLong() == corrente_)
    v->setText(0, EditNOME->text());
  return true;
}

void TabellaTassoLegaleForm::DuplicaPeriodo() {
  // Saved before copying, because the INSERT reads the stored row and not the boxes: unsaved
  // changes would be missing from the copy.
  if (corrente_ <= 0 || !salva() ||
      !shared::ChiediConfermaOK(QStringLiteral("Duplicare il periodo ") + EditNOME->text() + QStringLiteral("?")))
    return;
  db::Query q(sistema());
  // The copy keeps PADRE, so it appears beside the original; the returned IDUNICO lets carica
  // select it.
  q.setSql(QStringLiteral("INSERT INTO TASSOLEGALE (PADRE, NOME, VALIDADA, VALIDAA, TASSO) SELECT PADRE, NOME, VALIDADA, VALIDAA, "
                          "TASSO FROM TASSOLEGALE WHERE IDUNICO = ? RETURNING IDUNICO"));
  q.addBind(corrente_);
  QString e;
  if (!q.exec(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare il periodo"), e);
    return;
  }
  carica(q.lastInsertId().toLongLong());
}

void TabellaTassoLegaleForm::EliminaPeriodo() {
  if (corrente_ <= 0 ||
      !shared::ChiediConfermaOK(QStringLiteral("Eliminare dalla tabella il periodo ") + EditNOME->text() + QStringLiteral("?")))
    return;
  QString e;
  if (!sistema()->execute(QStringLiteral("DELETE FROM TASSOLEGALE WHERE IDUNICO = ?"), {corrente_}, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il periodo"), e);
  // Cleared before the reload, so that salva cannot write to a period that is gone. A child period
  // that remains in the table is then listed at the top level, its parent no longer being found.
  corrente_ = 0;
  carica();
}

CalcolaIstatForm::CalcolaIstatForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CalcolaIstatForm"));
  setWindowTitle(QStringLiteral("Calcolo incremento ISTAT"));
  auto* l = new QVBoxLayout(this);
  auto* periodo = new QGroupBox(QStringLiteral(" Periodo di calcolo"), this);
  auto* fp = new QFormLayout(periodo);
  EditDATAINIZIO = new shared::EditorData(periodo);
  EditDATAINIZIO->setObjectName(QStringLiteral("EditDATAINIZIO"));
  EditDATAFINE = new shared::EditorData(periodo);
  EditDATAFINE->setObjectName(QStringLiteral("EditDATAFINE"));
  fp->addRow(QStringLiteral(" Data inizio:"), EditDATAINIZIO);
  fp->addRow(QStringLiteral(" Data fine:"), EditDATAFINE);
  l->addWidget(periodo);
  auto* variazioni = new QGroupBox(QStringLiteral(" Percentuali di variazione"), this);
  auto* fv = new QFormLayout(variazioni);
  // The tuples hold the addresses of the members, so the loop both creates the boxes and stores
  // them in the form. They must exist before the dates are connected, as calcola writes to them.
  for (auto [e, nome, etichetta] : {std::tuple{&EditVARIAZIONE100, "EditVARIAZIONE100", " Variazione al 100%:"},
                                    {&EditVARIAZIONE75, "EditVARIAZIONE75", " Variazione al 75%:"}}) {
    *e = new QLineEdit(variazioni);
    (*e)->setObjectName(QLatin1String(nome));
    (*e)->setReadOnly(true);
    (*e)->setAlignment(Qt::AlignRight);
    fv->addRow(QLatin1String(etichetta), *e);
  }
  l->addWidget(variazioni);
  pulsanteChiudi(this, l);
  for (shared::EditorData* e : {EditDATAINIZIO, EditDATAFINE}) {
    // An emptied date is a state of the calculator (both results cleared), not an error.
    e->setPermettiVuota(true);
    connect(e, &QLineEdit::textChanged, this, &CalcolaIstatForm::calcola);
  }
}

void CalcolaIstatForm::calcola() {
  // Cleared first, so no exit below can leave results that belong to earlier dates.
  EditVARIAZIONE100->clear();
  EditVARIAZIONE75->clear();
  QDate da, a;
  if (!shared::InterpretaData(EditDATAINIZIO->text(), &da) || !shared::InterpretaData(EditDATAFINE->text(), &a) ||
      !da.isValid() || !a.isValid())
    return;
  QString e;
  db::Session* s = sistema();
  // A month without its index gives no coefficient (the revaluation says which).
  const double k = s ? shared::RivalutazioneIstat(*s, da, a, &e) : 0;
  // The reason why there is no coefficient goes to the tooltip rather than to a message, which
  // would interrupt the user at each key typed in a date.
  EditVARIAZIONE100->setToolTip(e);
  if (k <= 0) return;
  EditVARIAZIONE100->setText(shared::FormattaNumero(4, false, k) + QLatin1Char(' '));
  // Three quarters of the unrounded coefficient, not of the text shown above: with k at 8 the box
  // gets 6.
  EditVARIAZIONE75->setText(shared::FormattaNumero(4, false, 0.75 * k) + QLatin1Char(' '));
}

namespace {

// Builds the dialog on the stack with the active window as last argument, and returns once it is
// closed and destroyed. With no arguments the parent is the only one passed, as for the forms that
// take just a QWidget.
template <class Form, class... Argomenti>
void mostraModale(Argomenti... argomenti) {
  Form f(argomenti..., genitore());
  f.exec();
}

}  // namespace

void EseguiTabellaComuni() { mostraModale<TabellaRiferimentoForm>(TabellaRiferimentoForm::Tipo::Comuni); }
void EseguiTabellaMoltiplicatori() { mostraModale<TabellaRiferimentoForm>(TabellaRiferimentoForm::Tipo::Moltiplicatori); }
void EseguiTabellaUsufrutto() { mostraModale<TabellaRiferimentoForm>(TabellaRiferimentoForm::Tipo::Usufrutto); }
void EseguiIndiciIstat() { mostraModale<TabellaRiferimentoForm>(TabellaRiferimentoForm::Tipo::IndiciIstat); }
void EseguiRaccordiIstat() { mostraModale<TabellaRiferimentoForm>(TabellaRiferimentoForm::Tipo::RaccordiIstat); }
void EseguiTabellaProgressivi() { mostraModale<TabellaProgressiviForm>(); }
void EseguiTabellaCategorie() { mostraModale<TabellaCategorieForm>(); }
void EseguiTabellaTassoLegale() { mostraModale<TabellaTassoLegaleForm>(); }
void EseguiCalcolaIstat() { mostraModale<CalcolaIstatForm>(); }

}  // namespace office
