/*
 * Edits a list of grid columns that is stored as text, one line per column with tab-separated
 * values. EseguiGridColonne opens the dialog, which parses the text into a memory table in the
 * session. The grid shows that table, and every command changes it rather than the text. On
 * confirmation the table is read back in ORDINE, IDUNICO order and written out as text again,
 * before the destructor drops it. Commands first call registraModifiche on the grid, so that an
 * edit still open in a cell is dealt with before lines move.
 */
#include "printing/designer/DialogoColonne.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace printing {

namespace {

// The name is fixed, so a session can serve one dialog at a time: creaTabella drops any memory
// table of this name before creating its own.
const QString NomeLavoro = QStringLiteral("COLONNE");

// The width editor: whole units, never below the minimum.
class DelegatoDimensione : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QStringLiteral("EditorDIMENSIONE"));
    s->setRange(DimensioneMinimaColonna, 9999);
    return s;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* s = static_cast<QSpinBox*>(editor);
    // Text typed but not yet taken in by the spin box is turned into a value here, so value()
    // returns what the user sees.
    s->interpretText();
    model->setData(index, s->value());
  }
};

}  // namespace

// Accepts both CRLF and LF line ends and skips empty lines: "a\r\n\r\nb\r\n" gives "a" and "b".
// The line end that ScriviColonneGrigliaDati puts after its last line therefore adds no extra
// column.
QStringList RigheTestoGriglia(const QString& testo) {
  QStringList r;
  for (const QString& riga : QString(testo).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
    if (!riga.isEmpty()) r << riga;
  return r;
}

// An empty value is written as one space. LeggiColonneGrigliaDati doesn't trim names and titles,
// so it comes back as a space, not as an empty string.
QString CampoTestoGriglia(const QString& campo) { return campo.isEmpty() ? QStringLiteral(" ") : campo; }

QPushButton* PulsanteDialogo(QWidget* dialogo, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo, dialogo);
  b->setObjectName(QString::fromLatin1(nome));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them.
  b->setAutoDefault(false);
  return b;
}

// Makes an action and a button that triggers it, so the shortcut, the button and a context menu
// holding the action all end in the same triggered signal. The caller connects that signal.
QAction* ComandoDialogo(QWidget* dialogo, QBoxLayout* barra, const char* nome, const QString& testo, const QKeySequence& tasto) {
  auto* a = new QAction(testo, dialogo);
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tasto);
  // The shortcut works while the focus is on the dialog or any widget inside it, the grid
  // included. It needs the addAction call below, since a shortcut is only active through a widget
  // that holds the action.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  dialogo->addAction(a);
  // The button's object name follows from the action's: "ActionAPPENDI" gives "ButtonAPPENDI".
  QPushButton* b = PulsanteDialogo(dialogo, QByteArray(nome).replace("Action", "Button").constData(), testo);
  QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
  barra->addWidget(b);
  return a;
}

// Hands the two new buttons back through conferma and annulla. An empty verifica means that
// confirming needs no check.
void PulsantiConfermaAnnulla(QDialog* dialogo, QBoxLayout* barra, QPushButton*& conferma, QPushButton*& annulla,
                             std::function<bool()> verifica) {
  conferma = PulsanteDialogo(dialogo, "ButtonCONFERMA", QStringLiteral("Conferma"));
  annulla = PulsanteDialogo(dialogo, "ButtonANNULLA", QStringLiteral("Annulla"));
  // A verifica that returns false leaves the dialog open. The function is moved into the lambda,
  // because the click comes long after this call has returned.
  QObject::connect(conferma, &QPushButton::clicked, dialogo, [dialogo, verifica = std::move(verifica)] {
    if (!verifica || verifica()) dialogo->accept();
  });
  QObject::connect(annulla, &QPushButton::clicked, dialogo, &QDialog::reject);
  barra->addWidget(conferma);
  barra->addWidget(annulla);
}

// Reads order, field, title, width and key from each line, in that position. Missing values are
// tolerated, as value() on a short list gives an empty string: a third line "x\tNOME" gives ordine
// 3, campo NOME, an empty title, the minimum width and key 0.
QVector<ColonnaGrigliaDati> LeggiColonneGrigliaDati(const QString& testo) {
  QVector<ColonnaGrigliaDati> r;
  for (const QString& riga : RigheTestoGriglia(testo)) {
    const QStringList f = riga.split(QLatin1Char('\t'));
    ColonnaGrigliaDati c;
    bool ok = false;
    c.ordine = f.value(0).trimmed().toInt(&ok);
    // r doesn't hold this column yet, so its size plus one is the column's 1-based position among
    // the lines read.
    if (!ok) c.ordine = int(r.size()) + 1;
    c.campo = f.value(1);
    c.titolo = f.value(2);
    c.dimensione = f.value(3).trimmed().toInt(&ok);
    if (!ok) c.dimensione = DimensioneMinimaColonna;
    c.idunico = f.value(4).trimmed().toLongLong();
    r << c;
  }
  return r;
}

// The inverse of LeggiColonneGrigliaDati: the order of the values must stay the same in both. Each
// line, the last included, ends in CRLF.
QString ScriviColonneGrigliaDati(const QVector<ColonnaGrigliaDati>& colonne) {
  QString t;
  for (const ColonnaGrigliaDati& c : colonne)
    t += QString::number(c.ordine) + QLatin1Char('\t') + CampoTestoGriglia(c.campo) + QLatin1Char('\t') + CampoTestoGriglia(c.titolo) +
         QLatin1Char('\t') + QString::number(c.dimensione) + QLatin1Char('\t') + QString::number(c.idunico) + QStringLiteral("\r\n");
  return t;
}

// Lists what the Campo column offers: computed names first, then the table's own fields. A
// computed name is wrapped in dollar signs with its table, as in $DETTAGLI.ONORARI$, which keeps
// it distinct from a plain field name.
QStringList ScelteCampoGrigliaDati(db::Session& dati, const QString& tabella) {
  const QString t = tabella.trimmed().toUpper();
  QStringList calcolati;
  bool campi = true;
  if (t == QLatin1String("DETTAGLI")) {
    calcolati = {QStringLiteral("ONORARI"), QStringLiteral("SPESE"), QStringLiteral("SPESEART15"), QStringLiteral("SPESEIMPONIBILI")};
  } else if (t == QLatin1String("RIEPILOGOIVA")) {
  } else if (t == QLatin1String("CASSAPREVIDENZA")) {
    calcolati = {QStringLiteral("TIPO"),     QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCCOMPOSTA"),
                 QStringLiteral("ALIQUOTA"), QStringLiteral("QUOTA"),       QStringLiteral("IMPORTO")};
    // This table offers the computed names alone; its real fields are not looked up, even if the
    // table exists.
    campi = false;
  } else {
    calcolati = {QStringLiteral("DESCRIZIONE")};
  }
  QStringList r;
  for (const QString& c : calcolati) r << QLatin1Char('$') + t + QLatin1Char('.') + c + QLatin1Char('$');
  db::TableDef def;
  if (campi && !t.isEmpty() && dati.tableExists(t) && dati.describeTable(t, &def))
    for (const db::FieldDef& f : def.fields)
      if (f.type != QLatin1Char('G')) r << f.name;
  return r;
}

// Builds the widgets first and the data after them, so the destructor finds a grid even when
// creaTabella fails. In that case there is no model, and callers must ask pronto before running
// the dialog.
GridColonneForm::GridColonneForm(db::Session& dati, const QString& cTabella, const QString& cMemo, QWidget* parent)
    : QDialog(parent), dati_(dati), tabella_(cTabella.trimmed().toUpper()) {
  setObjectName(QStringLiteral("GridColonneForm"));
  setWindowTitle(QStringLiteral("Gestione colonne"));
  scelte_ = ScelteCampoGrigliaDati(dati_, tabella_);

  auto* barra = new QHBoxLayout;
  // metodo may be a member function or a lambda, which is how both move commands can share Sposta
  // with a different argument.
  auto azione = [&](QAction*& a, const char* nome, const QString& testo, const QKeySequence& tasto, auto metodo) {
    a = ComandoDialogo(this, barra, nome, testo, tasto);
    connect(a, &QAction::triggered, this, metodo);
  };
  azione(ActionAPPENDI, "ActionAPPENDI", QStringLiteral("Appendi"), QKeySequence(Qt::CTRL | Qt::Key_Insert), &GridColonneForm::Appendi);
  azione(ActionINSERISCI, "ActionINSERISCI", QStringLiteral("Inserisci"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         &GridColonneForm::Inserisci);
  azione(ActionELIMINA, "ActionELIMINA", QStringLiteral("Elimina"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &GridColonneForm::Elimina);
  azione(ActionSPOSTASU, "ActionSPOSTASU", QStringLiteral("Sposta su"), QKeySequence(), [this] { Sposta(true); });
  azione(ActionSPOSTAGIU, "ActionSPOSTAGIU", QStringLiteral("Sposta giù"), QKeySequence(), [this] { Sposta(false); });
  barra->addStretch(1);

  GridCOLONNE = new shared::VistaGriglia(this);
  GridCOLONNE->setObjectName(QStringLiteral("GridCOLONNE"));
  GridCOLONNE->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  GridCOLONNE->setSelectionMode(QAbstractItemView::SingleSelection);
  // With this policy the grid's context menu is made of the actions added to it on the next line.
  GridCOLONNE->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridCOLONNE->addActions({ActionAPPENDI, ActionINSERISCI, ActionELIMINA, ActionSPOSTASU, ActionSPOSTAGIU});

  auto* piede = new QHBoxLayout;
  piede->addStretch(1);
  // Confirming closes the dialog only if the grid accepts its pending edit, so testoColonne reads
  // a table that already holds it.
  PulsantiConfermaAnnulla(this, piede, ButtonCONFERMA, ButtonANNULLA, [this] { return GridCOLONNE->registraModifiche(); });

  auto* l = new QVBoxLayout(this);
  l->addLayout(barra);
  l->addWidget(GridCOLONNE, 1);
  l->addLayout(piede);
  resize(620, 360);

  if (!creaTabella(cMemo, &errore_)) return;
  QList<shared::ColonnaGriglia> c;
  // Adds a column and returns a reference to it for further settings. Use the reference at once:
  // the next append may move the list's items. A column that isn't scrivibile gets no scrivi
  // function.
  auto col = [&](const char* campo, const QString& titolo, int larghezza, bool scrivibile) -> shared::ColonnaGriglia& {
    shared::ColonnaGriglia g;
    g.campo = QString::fromLatin1(campo);
    g.titolo = titolo;
    g.larghezza = larghezza;
    // The field name is copied into the lambda, since g is gone by the time a cell is written.
    if (scrivibile) g.scrivi = [this, nome = g.campo](int riga, const QVariant& v) { return scriviCella(riga, nome, v); };
    c.append(g);
    return c.last();
  };
  col("ORDINE", QStringLiteral("#"), 40, false);
  col("CAMPO", QStringLiteral("Campo"), 200, true).scelte = [this](const shared::RigaGriglia&) {
    QList<shared::SceltaCella> s;
    for (const QString& n : scelte_) s.append({n, n});
    return s;
  };
  col("TITOLO", QStringLiteral("Titolo"), 220, true);
  col("DIMENSIONE", QStringLiteral("Dimensione"), 90, true);
  modello_ = new shared::ModelloTabella(TableCOLONNE, c, this);
  GridCOLONNE->impostaModello(modello_);
  // Column 3 is DIMENSIONE, counting the col calls above from 0; reordering them means changing
  // this number. The grid is the delegate's parent because a view doesn't take ownership of its
  // delegates.
  GridCOLONNE->setItemDelegateForColumn(3, new DelegatoDimensione(GridCOLONNE));
  shared::InstallaGestoriForm(this);
  if (!TableCOLONNE->isEmpty()) {
    TableCOLONNE->first();
    GridCOLONNE->setCurrentIndex(modello_->index(0, 1));
  }
}

// The order matters: the grid lets go of the model, then the table is closed, and only then is the
// memory table beneath it dropped. creaTabella can stop before TableCOLONNE is made, hence the
// test.
GridColonneForm::~GridColonneForm() {
  GridCOLONNE->setModel(nullptr);
  if (TableCOLONNE) TableCOLONNE->close();
  dati_.dropMemoryTable(NomeLavoro);
}

bool GridColonneForm::pronto(QString* errore) const {
  if (errore) *errore = errore_;
  return errore_.isEmpty();
}

// Loads the parsed columns into a fresh memory table and opens TableCOLONNE on it. scelte_ must be
// filled beforehand, as its longest name counts towards the width of CAMPO.
bool GridColonneForm::creaTabella(const QString& cMemo, QString* errore) {
  const QVector<ColonnaGrigliaDati> colonne = LeggiColonneGrigliaDati(cMemo);
  // The fields are as long as the list's own (30 and 50), or as what a list edited by
  // hand holds, which then comes back whole.
  qsizetype campo = 30, titolo = 50;
  for (const QString& s : scelte_) campo = std::max(campo, s.size());
  for (const ColonnaGrigliaDati& c : colonne) {
    campo = std::max(campo, c.campo.size());
    titolo = std::max(titolo, c.titolo.size());
  }
  db::TableDef def;
  def.name = NomeLavoro;
  def.fields = {{QStringLiteral("ORDINE"), QLatin1Char('I'), 0},
                {QStringLiteral("CAMPO"), QLatin1Char('A'), int(campo)},
                {QStringLiteral("TITOLO"), QLatin1Char('A'), int(titolo)},
                {QStringLiteral("DIMENSIONE"), QLatin1Char('I'), 0},
                {QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}};
  db::IndexDef primario;
  primario.name = QStringLiteral("Primario");
  // IDUNICO settles ties, so two lines with the same ORDINE are allowed and still have a fixed
  // sequence.
  primario.fields = {QStringLiteral("ORDINE"), QStringLiteral("IDUNICO")};
  primario.primary = primario.unique = true;
  def.indexes = {primario};
  dati_.dropMemoryTable(NomeLavoro);
  if (!dati_.createMemoryTable(def, errore)) return false;
  // IDUNICO is left out of the insert: the table numbers the lines itself, and the keys read from
  // the text are not carried over.
  const QString sql = QStringLiteral("INSERT INTO ") + dati_.memoryTableSql(NomeLavoro) +
                      QStringLiteral(" (ORDINE, CAMPO, TITOLO, DIMENSIONE) VALUES (?, ?, ?, ?)");
  for (const ColonnaGrigliaDati& c : colonne)
    if (!dati_.execute(sql, {c.ordine, c.campo, c.titolo, c.dimensione}, errore)) return false;
  TableCOLONNE = new db::Table(this);
  TableCOLONNE->setSession(&dati_);
  TableCOLONNE->setMemory(true);
  TableCOLONNE->setTableName(NomeLavoro);
  return TableCOLONNE->open(errore);
}

// Queries the memory table directly, so the grid's current line stays where it is. ORDINE is
// written as stored, without renumbering, and gaps left by deleted lines remain in the text.
QString GridColonneForm::testoColonne() const {
  QVector<ColonnaGrigliaDati> r;
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ORDINE, CAMPO, TITOLO, DIMENSIONE, IDUNICO FROM ") + dati_.memoryTableSql(NomeLavoro) +
           QStringLiteral(" ORDER BY ORDINE, IDUNICO"));
  if (!q.open()) return {};
  for (; !q.eof(); q.next())
    r << ColonnaGrigliaDati{int(q.value(0).toLongLong()), q.value(1).toString(), q.value(2).toString(), int(q.value(3).toLongLong()),
                            q.value(4).toLongLong()};
  return ScriviColonneGrigliaDati(r);
}

// The grid calls this for each edited cell, with riga as the row in TableCOLONNE. The change is
// posted at once; if that fails, the edit is cancelled and false goes back to the grid.
bool GridColonneForm::scriviCella(int riga, const QString& campo, const QVariant& valore) {
  if (!TableCOLONNE->moveTo(riga) || !TableCOLONNE->edit()) return false;
  QVariant v = valore;
  // Text that isn't a number converts to 0 and so ends up as the minimum width.
  if (campo == QLatin1String("DIMENSIONE")) v = std::max(DimensioneMinimaColonna, valore.toInt());
  // A title typed here is cut to 50 characters even where a longer one in the loaded text has made
  // the field wider.
  if (campo == QLatin1String("TITOLO")) v = valore.toString().left(50);
  QString e;
  if (!TableCOLONNE->setValue(campo, v) || !TableCOLONNE->post(&e)) {
    TableCOLONNE->cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile modificare la colonna."), e);
    return false;
  }
  return true;
}

// MAX over no lines is NULL, which converts to 0, so numbering in an empty list starts at 1.
int GridColonneForm::ordineMassimo() const {
  return int(db::scalar(dati_, QStringLiteral("SELECT MAX(ORDINE) FROM ") + dati_.memoryTableSql(NomeLavoro)).toLongLong());
}

// Brings the grid's selection to the line with this key. Passing 0 leaves the table where it is
// and only lines the grid up with it.
void GridColonneForm::vaiAllaRiga(qint64 chiave) {
  if (chiave > 0) TableCOLONNE->moveToKey(chiave);
  const int riga = modello_->rigaCorrente();
  if (riga < 0) return;
  // Keeps the column the user was in, but never column 0, the read-only ORDINE; with no current
  // cell, column() is -1 and Campo is chosen.
  const int colonna = std::max(1, GridCOLONNE->currentIndex().column());
  GridCOLONNE->setCurrentIndex(modello_->index(riga, colonna));
  shared::SelezionaSoloRigaCorrente(GridCOLONNE);
}

void GridColonneForm::Appendi() {
  if (!GridCOLONNE->registraModifiche()) return;
  const QString mem = dati_.memoryTableSql(NomeLavoro);
  db::Transaction t(dati_, QStringLiteral("Aggiunta di una colonna"));
  QString e;
  // The new line's ORDINE is its serial number, so that it sorts last; with the
  // numbers of a list edited by hand running higher, one past the highest.
  const int ordine = ordineMassimo() + 1;
  if (!dati_.execute(QStringLiteral("INSERT INTO ") + mem + QStringLiteral(" (ORDINE, DIMENSIONE) VALUES (?, ?)"),
                     {ordine, DimensioneMinimaColonna}, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la colonna."), e);
    return;
  }
  // The keys grow with each insert, so the highest one belongs to the line just added.
  const qint64 chiave = db::scalar(dati_, QStringLiteral("SELECT MAX(IDUNICO) FROM ") + mem).toLongLong();
  // With ORDINE 1, 1, 2 and keys 1 to 3, the new line gets ORDINE 3 and key 4, and is raised to 4.
  // With ORDINE 10, 20, 30 it gets 31, which is above its key 4 and stays.
  if (chiave > ordine) dati_.execute(QStringLiteral("UPDATE ") + mem + QStringLiteral(" SET ORDINE = ? WHERE IDUNICO = ?"), {chiave, chiave});
  if (!t.commit(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la colonna."), e);
    return;
  }
  // The line was added by SQL, past TableCOLONNE, which must be read again before the key can be
  // found in it.
  TableCOLONNE->refresh();
  vaiAllaRiga(chiave);
}

void GridColonneForm::Inserisci() {
  if (!GridCOLONNE->registraModifiche()) return;
  // With no current line there is no place to insert before, so the new line goes to the end.
  if (TableCOLONNE->isEmpty() || modello_->rigaCorrente() < 0) return Appendi();
  const int ordine = int(TableCOLONNE->value(QStringLiteral("ORDINE")).toLongLong());
  const qint64 corrente = TableCOLONNE->currentKey();
  const QString mem = dati_.memoryTableSql(NomeLavoro);
  db::Transaction t(dati_, QStringLiteral("Inserimento di una colonna"));
  QString e;
  // The current line and every line after it move one place on; the new one takes the freed place.
  const bool ok = dati_.execute(QStringLiteral("UPDATE ") + mem +
                                    QStringLiteral(" SET ORDINE = ORDINE + 1 WHERE ORDINE > ? OR (ORDINE = ? AND IDUNICO >= ?)"),
                                {ordine, ordine, corrente}, &e) &&
                  dati_.execute(QStringLiteral("INSERT INTO ") + mem + QStringLiteral(" (ORDINE, DIMENSIONE) VALUES (?, ?)"),
                                {ordine, DimensioneMinimaColonna}, &e) &&
                  t.commit(&e);
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire la colonna."), e);
    return;
  }
  TableCOLONNE->refresh();
  vaiAllaRiga(db::scalar(dati_, QStringLiteral("SELECT MAX(IDUNICO) FROM ") + mem).toLongLong());
}

// The other lines keep their ORDINE, since a gap doesn't alter the sequence. The selection then
// follows whichever line the table stands on after the removal.
void GridColonneForm::Elimina() {
  if (!GridCOLONNE->registraModifiche() || TableCOLONNE->isEmpty() || modello_->rigaCorrente() < 0) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la colonna selezionata?"))) return;
  QString e;
  if (!TableCOLONNE->remove(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la colonna."), e);
    return;
  }
  vaiAllaRiga(0);
}

void GridColonneForm::Sposta(bool su) {
  if (!GridCOLONNE->registraModifiche() || TableCOLONNE->isEmpty() || modello_->rigaCorrente() < 0) return;
  // The key is taken before the move, so that the selection can follow the line to its new
  // position.
  const qint64 chiave = TableCOLONNE->currentKey();
  shared::SpostaRecordInOrdine(*TableCOLONNE, su, QString(), QStringLiteral("ORDINE"), QStringLiteral("IDUNICO"));
  vaiAllaRiga(chiave);
}

// Returns true only when the user confirms, and cMemo changes only then. Without a main form,
// after a failed preparation or on cancelling, it returns false and the caller's text is
// untouched.
bool EseguiGridColonne(QWidget* parent, const QString& cTabella, QString& cMemo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return false;
  GridColonneForm f(m->SessionDATA, cTabella, cMemo, parent);
  QString e;
  if (!f.pronto(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare l'elenco delle colonne."), e);
    return false;
  }
  if (f.exec() != QDialog::Accepted) return false;
  // The text must be taken while f is alive, since its destructor drops the memory table.
  cMemo = f.testoColonne();
  return true;
}

}  // namespace printing
