/*
 * Assigns the same ISA codes to several lines of one fee note at once. The window loads the note's
 * lines into a checkable grid, and the user ticks the lines, picks a professional kind and ticks
 * the codes to set. Each change of kind or of a code's tick goes through cambiato, which refills
 * the lists and decides whether saving is possible. Saving gathers the ticked lines and codes and
 * hands them to AssegnaCodiciIsa, which writes them in one transaction. A ticked code with nothing
 * chosen is written as NULL, so the window can also clear codes.
 */
#include "taxfiles/StudiSettoreMulti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace taxfiles {

namespace {
// One assignable code: its column in DETTAGLI, its UTF-8 caption and the index of its table in
// kTabelleIsa. The column name also ends the object names of the row's widgets.
struct VoceCodice {
  const char* campo;
  const char* etichetta;
  int pagina;  // of the code tables
};
// The position here is also the index into CheckBox, LookupComboBox and liste_, and the tests on i
// == 0 (areas) and i == 2 (complementary data) depend on it, so reordering the entries means
// changing those tests too. The page is separate from the position: entry 0 reads table 1.
const VoceCodice kCodici[3] = {{"SS_AREE", " Area specialistica:", 1},
                               {"SS_ATTIVITA", " Tipologia attività:", 0},
                               {"SS_COMPLEMENTARI", " Dati complementari:", 3}};
// The fee-note rights at the level that edits documents.
constexpr int kLivelloModifica = 3;
}  // namespace

// Sets the given columns to the same values on every listed line. Two codes and three lines give
// "UPDATE DETTAGLI SET SS_AREE = ?, SS_ATTIVITA = ? WHERE IDUNICO = ?", run three times. With no
// lines or no codes it returns true without touching the database.
bool AssegnaCodiciIsa(db::Session& dati, const QList<qint64>& righe, const QVector<CodiceDaAssegnare>& codici, QString* e) {
  if (righe.isEmpty() || codici.isEmpty()) return true;
  QString insieme;
  QVariantList valori;
  for (const CodiceDaAssegnare& c : codici) {
    bool noto = false;
    // Column names can't be bound as parameters and go into the SQL as text, so only those in
    // kCodici are accepted. An unknown one stops the call before the transaction opens.
    for (const VoceCodice& v : kCodici) noto = noto || c.campo == QLatin1String(v.campo);
    if (!noto) {
      if (e) *e = QStringLiteral("Campo non valido: ") + c.campo;
      return false;
    }
    insieme += (insieme.isEmpty() ? QString() : QStringLiteral(", ")) + c.campo + QStringLiteral(" = ?");
    // An empty value becomes a null string, so the column ends up NULL rather than holding an
    // empty text; caricaRighe tells coded lines from uncoded ones by that NULL.
    valori.append(c.valore.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.valore));
  }
  const QString sql = QStringLiteral("UPDATE DETTAGLI SET ") + insieme + QStringLiteral(" WHERE IDUNICO = ?");
  db::Transaction t(dati, QStringLiteral("Assegnamento multiplo dei codici ISA"));
  for (qint64 riga : righe) {
    // The placeholders bind by position: the code values first, in the order of the SET list, then
    // the line's id for the WHERE.
    QVariantList v = valori;
    v.append(riga);
    // The first failing line leaves before the commit, with the error in e.
    if (!dati.execute(sql, v, e)) return false;
  }
  return t.commit(e);
}

StudiSettoreMultiForm::StudiSettoreMultiForm(db::Session& dati, db::Session& sistema, qint64 documento, QWidget* parent)
    : QDialog(parent), nIDParcella(documento), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("StudiSettoreMultiForm"));
  setWindowTitle(QStringLiteral("Assegnamento multiplo indici sintetici di affidabilità (Studi di settore)"));
  auto* l = new QVBoxLayout(this);
  GridDETTAGLI = new QTableWidget(0, 3, this);
  GridDETTAGLI->setObjectName(QStringLiteral("cxGridDETTAGLI"));
  GridDETTAGLI->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione specifica"), QStringLiteral("Imponibile")});
  GridDETTAGLI->setColumnWidth(0, 22);
  GridDETTAGLI->setColumnWidth(2, 90);
  GridDETTAGLI->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GridDETTAGLI->verticalHeader()->hide();
  // Stops text editing only; the ticks in column 0 still work through the items' own checkable
  // flag.
  GridDETTAGLI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridDETTAGLI->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->addWidget(GridDETTAGLI, 1);
  PopupMenuGRIGLIA = new QMenu(this);
  QAction* tutto = PopupMenuGRIGLIA->addAction(QStringLiteral("Seleziona tutto"));
  tutto->setObjectName(QStringLiteral("Selezionatutto1"));
  QAction* niente = PopupMenuGRIGLIA->addAction(QStringLiteral("Deseleziona tutto"));
  niente->setObjectName(QStringLiteral("Deselezionatutto1"));
  addActions({tutto, niente});
  connect(tutto, &QAction::triggered, this, [this] { selezionaTutto(true); });
  connect(niente, &QAction::triggered, this, [this] { selezionaTutto(false); });
  GridDETTAGLI->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridDETTAGLI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuGRIGLIA->popup(GridDETTAGLI->viewport()->mapToGlobal(p)); });

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral(" Professionista:"), this), 0, 0, 1, 2);
  ComboBoxPROFESSIONISTI = CreaComboProfessionisti(this);
  g->addWidget(ComboBoxPROFESSIONISTI, 0, 2);
  for (int i = 0; i < 3; ++i) {
    const QString campo = QLatin1String(kCodici[i].campo);
    CheckBox[i] = new QCheckBox(this);
    CheckBox[i]->setObjectName(QStringLiteral("cxCheckBox") + campo);
    auto* etichetta = new QLabel(QString::fromUtf8(kCodici[i].etichetta), this);
    LookupComboBox[i] = new QComboBox(this);
    LookupComboBox[i]->setObjectName(QStringLiteral("cxLookupComboBox") + campo);
    LookupComboBox[i]->setEnabled(false);
    // Delete empties the choice, which then clears the code.
    auto* cancella = new QAction(LookupComboBox[i]);
    cancella->setShortcut(QKeySequence::Delete);
    // All three lists use the Delete key, so each shortcut is limited to the list that has the
    // focus; a wider context would make the key ambiguous.
    cancella->setShortcutContext(Qt::WidgetShortcut);
    LookupComboBox[i]->addAction(cancella);
    connect(cancella, &QAction::triggered, LookupComboBox[i], [c = LookupComboBox[i]] { c->setCurrentIndex(-1); });
    g->addWidget(CheckBox[i], i + 1, 0);
    g->addWidget(etichetta, i + 1, 1);
    g->addWidget(LookupComboBox[i], i + 1, 2);
    // The complementary data row is built but hidden. Its widgets must exist because the loops
    // over the three codes use them, but the user can't tick it.
    if (i == 2)
      for (QWidget* w : {static_cast<QWidget*>(CheckBox[i]), static_cast<QWidget*>(etichetta),
                         static_cast<QWidget*>(LookupComboBox[i])})
        w->hide();
    connect(CheckBox[i], &QCheckBox::toggled, this, [this, i] { cambiato(CheckBox[i]); });
  }
  g->setColumnStretch(2, 1);
  l->addLayout(g);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  ButtonSALVA = new QPushButton(QStringLiteral("Salva"), this);
  ButtonSALVA->setObjectName(QStringLiteral("cxButtonSALVA"));
  ButtonSALVA->setEnabled(false);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("cxButtonANNULLA"));
  bottoni->addWidget(ButtonSALVA);
  bottoni->addWidget(ButtonANNULLA);
  l->addLayout(bottoni);
  connect(ButtonSALVA, &QPushButton::clicked, this, &StudiSettoreMultiForm::salva);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // Connected only once ButtonSALVA exists, since cambiato uses it.
  connect(ComboBoxPROFESSIONISTI, &QComboBox::currentIndexChanged, this, [this] { cambiato(ComboBoxPROFESSIONISTI); });
  resize(760, 460);
  caricaRighe();
}

// Fills the grid and righe_ together: entry r of righe_ is the id of grid row r, and salva relies
// on that. Sorting or removing rows in the grid alone would send the codes to the wrong lines.
void StudiSettoreMultiForm::caricaRighe() {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE, COMPENSONETTO, SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI FROM DETTAGLI "
                          "WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(nIDParcella);
  for (q.open(); !q.eof(); q.next()) {
    const int r = GridDETTAGLI->rowCount();
    GridDETTAGLI->insertRow(r);
    righe_.append(q.value(0).toLongLong());
    // A line that has any code already comes unticked.
    const bool codificata = !q.value(3).isNull() || !q.value(4).isNull() || !q.value(5).isNull();
    auto* spunta = new QTableWidgetItem;
    spunta->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    spunta->setCheckState(codificata ? Qt::Unchecked : Qt::Checked);
    GridDETTAGLI->setItem(r, 0, spunta);
    GridDETTAGLI->setItem(r, 1, new QTableWidgetItem(q.value(1).toString()));
    auto* importo = new QTableWidgetItem(shared::FormattaNumeroNonZero(2, q.value(2).toDouble()));
    importo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GridDETTAGLI->setItem(r, 2, importo);
  }
  if (GridDETTAGLI->rowCount() > 0) GridDETTAGLI->setCurrentCell(0, 1);
}

void StudiSettoreMultiForm::selezionaTutto(bool spunta) {
  for (int r = 0; r < GridDETTAGLI->rowCount(); ++r)
    GridDETTAGLI->item(r, 0)->setCheckState(spunta ? Qt::Checked : Qt::Unchecked);
}

// Brings lists and buttons in line with the ticks and the kind; origine is the control that
// changed. Without a kind the lists are left as they are, but they and the save button are
// disabled.
void StudiSettoreMultiForm::cambiato(QObject* origine) {
  const QString tipo = TipoProfessionista(ComboBoxPROFESSIONISTI->currentIndex());
  for (int i = 0; i < 3 && !tipo.isEmpty(); ++i) {
    if (!CheckBox[i]->isChecked()) {
      liste_[i].clear();
      LookupComboBox[i]->clear();
      continue;
    }
    // Only the list just ticked is reloaded, or every ticked one when the kind changes. Ticking
    // the activity therefore keeps an area already chosen, while a new kind drops both choices.
    if (origine != CheckBox[i] && origine != ComboBoxPROFESSIONISTI) continue;
    if (i == 0 && ClientelaGeometri(tipo)) {
      shared::MostraMessaggio(QStringLiteral("I dati inerenti le \"AREE SPECIALISTICHE\" non sono più richiesti sul "
                                             "modello YK03U (Attività svolte da geometri)"));
      CheckBox[i]->setChecked(false);  // runs this again, which empties the list
      continue;
    }
    liste_[i] = CodiciIsa(sistema_, QLatin1String(kTabelleIsa[kCodici[i].pagina]), tipo);
    LookupComboBox[i]->clear();
    for (const CodiceIsa& c : std::as_const(liste_[i])) LookupComboBox[i]->addItem(c.descrizione, c.valore());
    // Qt selects the first item added to an empty combo box; without this reset, saving would
    // assign that code without the user having picked it.
    LookupComboBox[i]->setCurrentIndex(-1);
  }
  bool qualcuno = false;
  for (int i = 0; i < 3; ++i) {
    LookupComboBox[i]->setEnabled(!tipo.isEmpty() && CheckBox[i]->isChecked());
    if (origine == CheckBox[i]) LookupComboBox[i]->setCurrentIndex(-1);
    qualcuno = qualcuno || CheckBox[i]->isChecked();
  }
  ButtonSALVA->setEnabled(!tipo.isEmpty() && qualcuno);
}

// Checks the right to edit, then writes. The window closes only on success; after an error it
// stays open with ticks and choices intact for another try.
void StudiSettoreMultiForm::salva() {
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, kLivelloModifica)) {
    shared::MostraMessaggio(QStringLiteral("L'utente corrente non è abilitato alla modifica delle parcelle"));
    return;
  }
  QList<qint64> spuntate;
  for (int r = 0; r < GridDETTAGLI->rowCount(); ++r)
    if (GridDETTAGLI->item(r, 0)->checkState() == Qt::Checked) spuntate.append(righe_[r]);
  QVector<CodiceDaAssegnare> codici;
  // With no current item currentData() is invalid and gives an empty string, which
  // AssegnaCodiciIsa turns into NULL. Unticked codes are left out, so their columns keep their
  // values.
  for (int i = 0; i < 3; ++i)
    if (CheckBox[i]->isChecked()) codici.append({QLatin1String(kCodici[i].campo), LookupComboBox[i]->currentData().toString()});
  ButtonSALVA->setEnabled(false);
  QString e;
  if (!AssegnaCodiciIsa(dati_, spuntate, codici, &e)) {
    shared::MostraMessaggio(QStringLiteral("Impossibile assegnare i codici: ") + e);
    ButtonSALVA->setEnabled(true);
    return;
  }
  lResult = true;
  accept();
}

// Opens the window modally for a saved document; an id of 0 or less, or no main form, returns
// false. The result is lResult, which salva sets once the codes are committed.
bool EseguiStudiSettoreMulti(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || documento <= 0) return false;
  StudiSettoreMultiForm f(m->SessionDATA, m->SessionSYSTEM, documento, QApplication::activeWindow());
  f.exec();
  return f.lResult;
}

}  // namespace taxfiles
