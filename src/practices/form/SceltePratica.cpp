/*
 * Holds the small modal dialogs a practice form opens to choose or edit a value, and the named
 * routines that launch them. Each dialog is wrapped by an Esegui function that builds it on the
 * stack, runs it and hands back its result. registraScelte binds routine names to lambdas, which
 * check the user's rights, call the wrapper and store the answer in the form's tables or memo. Two
 * dialogs write to a table themselves: the D.I.A. works one at every tick, the firms one on OK.
 * Both work on the caller's own table object, so they share its cursor and edit state.
 */
#include "practices/form/SceltePratica.h"

#include "practices/form/ComandiRighe.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace practices {

namespace {

// Parent for the dialogs; null without a main form, which makes them top-level windows.
QWidget* finestra() { return shared::MainForm() ? shared::MainForm()->finestra : nullptr; }

// "OK" and "Annulla" (the Esc button) at the bottom right.
std::pair<QPushButton*, QPushButton*> okAnnulla(QDialog& d, QBoxLayout* v) {
  // Only the cancel button is connected here. The caller must connect OK to its own handler, which
  // collects the result before calling accept.
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("ButtonOK"));
  ok->setDefault(true);
  auto* annulla = new QPushButton(QStringLiteral("Annulla"));
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  QObject::connect(annulla, &QPushButton::clicked, &d, &QDialog::reject);
  riga->addWidget(ok);
  riga->addWidget(annulla);
  v->addLayout(riga);
  return {ok, annulla};
}

// A read-only list without headers, its last column stretched.
QTableWidget* elenco(const char* nome, int colonne) {
  auto* g = new QTableWidget(0, colonne);
  g->setObjectName(QLatin1String(nome));
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  // This stops text editing only; an item flagged as checkable can still be ticked by the user.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

// Values are trimmed, so a field holding only spaces counts as empty in the tests on tax codes
// below.
QString campo(const db::Table& t, const char* nome) { return t.value(QLatin1String(nome)).toString().trimmed(); }
// Compared in upper case, so the spelling of NATURA may vary in case. Any other value, an empty
// one included, is treated as a natural person.
bool giuridica(const db::Table& t) { return campo(t, "NATURA").toUpper() == QLatin1String("PERSONA GIURIDICA"); }

}  // namespace

// ---- linked parcels ----

TParticelleGraffateForm::TParticelleGraffateForm(const QString& graffati, QWidget* parent) : QDialog(parent), cGraffati(graffati) {
  setObjectName(QStringLiteral("ParticelleGraffateForm"));
  setWindowTitle(QStringLiteral("Particella graffate"));
  auto* v = new QVBoxLayout(this);
  griglia_ = new QTableWidget(0, 3);
  griglia_->setObjectName(QStringLiteral("GridGRAFFATI"));
  griglia_->setHorizontalHeaderLabels({QStringLiteral("Foglio"), QStringLiteral("Mappale"), QStringLiteral("Sub.")});
  griglia_->horizontalHeader()->setStretchLastSection(true);
  griglia_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* appendi = new QAction(QStringLiteral("Appendi nuova particella"), griglia_);
  appendi->setObjectName(QStringLiteral("MenuItemAPPENDI"));
  auto* elimina = new QAction(QStringLiteral("Elimina particella"), griglia_);
  elimina->setObjectName(QStringLiteral("MenuItemELIMINA"));
  connect(appendi, &QAction::triggered, this, &TParticelleGraffateForm::appendi);
  connect(elimina, &QAction::triggered, this, &TParticelleGraffateForm::elimina);
  griglia_->addActions({appendi, elimina});
  // Longest text taken from the stored value for each column, in grid order: sheet 7, parcel 8,
  // sub 5.
  static const int kLarghezze[] = {7, 8, 5};
  // Rows are separated by CR LF and columns by tabs, the same layout ButtonOKClick writes back. A
  // row holding just "12" and "345" is padded to "12", "345" and an empty sub, so the three reads
  // below stay in range.
  for (const QString& riga : graffati.split(QStringLiteral("\r\n"))) {
    QStringList parti = riga.split(QLatin1Char('\t'));
    while (parti.size() < 3) parti << QString();
    // Splitting an empty text still yields one empty row; skipping it lets the grid start with no
    // rows.
    if (parti.at(0).isEmpty() && parti.at(1).isEmpty() && parti.at(2).isEmpty()) continue;
    const int r = griglia_->rowCount();
    griglia_->insertRow(r);
    for (int c = 0; c < 3; ++c) griglia_->setItem(r, c, new QTableWidgetItem(parti.at(c).left(kLarghezze[c])));
  }
  v->addWidget(griglia_);
  auto [ok, annulla] = okAnnulla(*this, v);
  connect(ok, &QPushButton::clicked, this, &TParticelleGraffateForm::ButtonOKClick);
  resize(360, 260);
}

void TParticelleGraffateForm::appendi() {
  const int r = griglia_->rowCount();
  griglia_->insertRow(r);
  // insertRow creates no items, so the cells are filled with empty ones before the first is made
  // current for typing.
  for (int c = 0; c < 3; ++c) griglia_->setItem(r, c, new QTableWidgetItem);
  griglia_->setCurrentCell(r, 0);
}

void TParticelleGraffateForm::elimina() {
  const int r = griglia_->currentRow();
  // The row is tested first, so with nothing selected the question does not appear.
  if (r < 0 || !shared::ChiediConfermaOK(QStringLiteral("Eliminare la particella selezionata?"))) return;
  griglia_->removeRow(r);
}

void TParticelleGraffateForm::ButtonOKClick() {
  // The text is rebuilt from the grid, trimming each cell. A row left blank is still written as
  // two tabs, and the constructor drops it the next time the text is loaded.
  QStringList righe;
  for (int r = 0; r < griglia_->rowCount(); ++r) {
    QStringList parti;
    for (int c = 0; c < 3; ++c) parti << (griglia_->item(r, c) ? griglia_->item(r, c)->text().trimmed() : QString());
    righe << parti.join(QLatin1Char('\t'));
  }
  cGraffati = righe.join(QStringLiteral("\r\n"));
  // EseguiParticelleGraffate reads this flag rather than the dialog code; unless it is set, the
  // caller's string is left untouched.
  lResult = true;
  accept();
}

bool EseguiParticelleGraffate(QString& graffati) {
  TParticelleGraffateForm f(graffati, finestra());
  f.exec();
  if (f.lResult) graffati = f.cGraffati;
  return f.lResult;
}

// ---- open or recompose ----

TRicomponiForm::TRicomponiForm(bool successione, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RicomponiForm"));
  setWindowTitle(QStringLiteral("Conferma"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(successione ? QStringLiteral("La pratica KO.P.R. è già stata precedentemente creata ed è memorizzata su file.")
                                      : QStringLiteral("Il documento richiesto è già stato precedentemente composto ed è memorizzato su file.")));
  v->addWidget(new QLabel(successione ? QStringLiteral("Premere APRI per aprire il documento salvato, oppure CREA per rigenerare il documento.")
                                      : QStringLiteral("Premere APRI per aprire il documento salvato, oppure COMPONI per ricomporre il documento.")));
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto pulsante = [&](const QString& testo, const char* nome, int risultato) {
    auto* b = new QPushButton(testo);
    b->setObjectName(QLatin1String(nome));
    // The result is captured by value because the click comes after the constructor has returned,
    // when its parameters no longer exist.
    connect(b, &QPushButton::clicked, this, [this, risultato] {
      nRisultato = risultato;
      // Zero rejects and any other number accepts, but EseguiRicomponi returns nRisultato: 1 to
      // open the saved document, 2 to make it again, 0 for cancel.
      risultato ? accept() : reject();
    });
    riga->addWidget(b);
  };
  pulsante(QStringLiteral("Apri"), "ButtonAPRI", 1);
  pulsante(successione ? QStringLiteral("Crea") : QStringLiteral("Componi"), "ButtonCOMPONI", 2);
  pulsante(QStringLiteral("Annulla"), "ButtonANNULLA", 0);
  v->addLayout(riga);
}

int EseguiRicomponi(bool successione) {
  TRicomponiForm f(successione, finestra());
  f.exec();
  return f.nRisultato;
}

// ---- works of a D.I.A. ----

TSelectInterventiDIAForm::TSelectInterventiDIAForm(db::Table& interventi, QWidget* parent)
    : QDialog(parent), interventi_(interventi) {
  setObjectName(QStringLiteral("SelectInterventiDIAForm"));
  setWindowTitle(QStringLiteral("Interventi D.I.A./S.C.I.A."));
  auto* v = new QVBoxLayout(this);
  griglia_ = elenco("GridINTERVENTI", 2);
  interventi_.first();
  // Grid row r stands for record r of the table as currently ranged. cambiaSelezione turns the row
  // back into a key on that basis, so the grid must not be sorted or the range changed while the
  // dialog is open.
  for (int r = 0; r < interventi_.recordCount(); ++r) {
    griglia_->insertRow(r);
    auto* spunta = new QTableWidgetItem;
    // Without the selectable flag this cell serves only for ticking; the description beside it can
    // be selected but not ticked.
    spunta->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    spunta->setCheckState(interventi_.valueAt(r, interventi_.fieldIndex(QStringLiteral("SELEZIONATO"))).toBool() ? Qt::Checked : Qt::Unchecked);
    griglia_->setItem(r, 0, spunta);
    auto* d = new QTableWidgetItem(interventi_.valueAt(r, interventi_.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString());
    d->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    griglia_->setItem(r, 1, d);
  }
  griglia_->resizeColumnToContents(0);
  // Connected after the rows are filled, since setting the items would otherwise fire this signal
  // and write to the table for every row loaded.
  connect(griglia_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (i->column() == 0) cambiaSelezione(i->row());
  });
  v->addWidget(griglia_);
  auto [ok, annulla] = okAnnulla(*this, v);
  connect(ok, &QPushButton::clicked, this, &TSelectInterventiDIAForm::ButtonOKClick);
  resize(520, 360);
}

// Each tick is stored at once, whichever button closes the dialog.
void TSelectInterventiDIAForm::cambiaSelezione(int riga) {
  // The key is taken from the row, then the cursor is moved to it before editing. The tests stop
  // at the first failure, so a read-only table or a vanished record leaves the data as it is,
  // while the tick stays in the grid.
  const qint64 k = interventi_.keyAt(riga);
  if (interventi_.isReadOnly() || !interventi_.moveToKey(k) || !interventi_.edit()) return;
  interventi_.setValue(QStringLiteral("SELEZIONATO"), griglia_->item(riga, 0)->checkState() == Qt::Checked);
  interventi_.post();
}

void TSelectInterventiDIAForm::ButtonOKClick() {
  // The text is built from the table and not from the grid's ticks, so it names what was actually
  // stored. Two ticked works "A" and "B" give "A; B", and no ticks give an empty text.
  QStringList scelti;
  for (int r = 0; r < interventi_.recordCount(); ++r)
    if (interventi_.valueAt(r, interventi_.fieldIndex(QStringLiteral("SELEZIONATO"))).toBool())
      scelti << interventi_.valueAt(r, interventi_.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString();
  cResult = scelti.join(QStringLiteral("; "));
  interventi_.first();
  accept();
}

QString EseguiSelectInterventiDIA(db::Table& interventi) {
  TSelectInterventiDIAForm f(interventi, finestra());
  f.exec();
  return f.cResult;
}

// ---- constraints ----

const QStringList& TestiVincoli() {
  // The order matters: the dialog fills its grid from this list and later uses the row number to
  // look the text up again.
  static const QStringList t = {
      QStringLiteral("non vincolato"),
      QStringLiteral("vincolato ai sensi dell'art. 10 del D. Lgs. n. 42 del 22 gennaio 2004 per cui si allega autorizzazione di "
                     "cui agli artt. 21 e seguenti del D. Lgs. 42/04"),
      QStringLiteral("vincolato ai sensi dell'art. 140 del D. Lgs. n. 42 del 22 gennaio 2004 per cui si allega autorizzazione di "
                     "cui all'art. 146 del D. Lgs. 42/04"),
      QStringLiteral("vincolato ai sensi dell'art. 142 del D. Lgs. n. 42 del 22 gennaio 2004 per cui si allega autorizzazione di "
                     "cui all'art. 146 del D. Lgs. 42/04"),
      QStringLiteral("vincolato ai sensi degli artt. 140 e/o 142 del D. Lgs. 42/04, ma i lavori non sono soggetti ad "
                     "autorizzazione paesaggistica poiché riguardano esclusivamente opere di manutenzione ordinaria, "
                     "straordinaria, di consolidamento statico e di restauro conservativo che non alterano lo stato dei "
                     "luoghi e l'aspetto esteriore dell'edificio"),
  };
  return t;
}

TSelectVincoliForm::TSelectVincoliForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectVincoliForm"));
  setWindowTitle(QStringLiteral("Vincoli di cui al D. Lgs. n. 42 del 22 gennaio 2004"));
  auto* v = new QVBoxLayout(this);
  griglia_ = elenco("GridVINCOLI", 1);
  griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
  griglia_->setWordWrap(true);
  // Hidden headers still control row height; together with word wrap this shows the long legal
  // texts in full.
  griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  for (const QString& t : TestiVincoli()) {
    const int r = griglia_->rowCount();
    griglia_->insertRow(r);
    griglia_->setItem(r, 0, new QTableWidgetItem(t));
  }
  // The first text is preselected, so pressing OK at once picks "non vincolato". The double click
  // below runs the same handler, its row and column arguments being dropped by Qt.
  griglia_->setCurrentCell(0, 0);
  connect(griglia_, &QTableWidget::cellDoubleClicked, this, &TSelectVincoliForm::ButtonOKClick);
  v->addWidget(griglia_);
  auto [ok, annulla] = okAnnulla(*this, v);
  connect(ok, &QPushButton::clicked, this, &TSelectVincoliForm::ButtonOKClick);
  resize(640, 420);
}

void TSelectVincoliForm::ButtonOKClick() {
  const int r = griglia_->currentRow();
  // "ANNULLA" is the marker for no choice, and the ScegliVincoli routine compares against it
  // before writing. It must stay different from every text in the list.
  cResult = r >= 0 ? TestiVincoli().value(r) : QStringLiteral("ANNULLA");
  accept();
}

QString EseguiSelectVincoli() {
  TSelectVincoliForm f(finestra());
  f.exec();
  return f.cResult;
}

// ---- additional firms ----

QString RigaImpresa(const db::Table& s) {
  // One line for the dialog's list. A legal person has its name in capitals and its registered
  // seat, such as "DITTA ALFA, sede legale: Pavia (PV)"; for a natural person the whole "surname
  // name" pair is capitalised and the residence follows. Tax codes are added only when filled in.
  QString r = giuridica(s) ? campo(s, "COGNOME-RAGSOC").toUpper() + QStringLiteral(", sede legale: ") + campo(s, "LSEDELEG") +
                                 QStringLiteral(" (") + campo(s, "PSEDELEG") + QLatin1Char(')')
                           : QString(campo(s, "COGNOME-RAGSOC") + QLatin1Char(' ') + campo(s, "NOME")).toUpper() +
                                 QStringLiteral(", residenza: ") + campo(s, "LDIRES") + QStringLiteral(" (") +
                                 campo(s, "PDIRES") + QLatin1Char(')');
  if (!campo(s, "CODFIS").isEmpty()) r += QStringLiteral(", C.F.: ") + campo(s, "CODFIS");
  if (!campo(s, "PIVA").isEmpty()) r += QStringLiteral(", P.I.: ") + campo(s, "PIVA");
  return r;
}

// The multi-line text stored in the practice, unlike the single display line of RigaImpresa. Names
// keep the case they have in the registry, and each line after the first starts with a space under
// the name. With trattino the block opens with "- ", which sets several firms apart once they are
// joined.
QString BloccoImpresa(const db::Table& s, bool trattino) {
  QString b = trattino ? QStringLiteral("- ") : QString();
  if (giuridica(s))
    b += campo(s, "COGNOME-RAGSOC") + QStringLiteral("\r\n Sede legale: ") + campo(s, "LSEDELEG") + QStringLiteral(" (") +
         campo(s, "PSEDELEG") + QStringLiteral(") ") + campo(s, "CAPSEDELEG") + QStringLiteral("\r\n ") + campo(s, "ISEDELEG") +
         QStringLiteral(" n. ") + campo(s, "NCIVICOSEDELEG");
  else
    b += campo(s, "COGNOME-RAGSOC") + QLatin1Char(' ') + campo(s, "NOME") + QStringLiteral("\r\n Residenza: ") + campo(s, "LDIRES") +
         QStringLiteral(" (") + campo(s, "PDIRES") + QStringLiteral(") ") + campo(s, "CAPDIRES") + QStringLiteral("\r\n ") +
         campo(s, "IDIRES") + QStringLiteral(" n. ") + campo(s, "NCIVICODIRES");
  if (!campo(s, "CODFIS").isEmpty()) b += QStringLiteral("\r\n C.F.: ") + campo(s, "CODFIS");
  if (!campo(s, "PIVA").isEmpty()) b += QStringLiteral("\r\n P.I.: ") + campo(s, "PIVA");
  return b;
}

namespace {
// The registry read by the firms dialog: SOGGETTI of the practice's archive.
struct Soggetti {
  // Opened on the practice's session and database as a separate read-only table, so searching it
  // does not move any cursor of the form. Without a session it stays closed.
  db::Table t;
  explicit Soggetti(db::Table& pratica) {
    db::Session* s = pratica.session();
    if (s) shared::ApriTabella(t, s, s->database(), QStringLiteral("SOGGETTI"), QStringLiteral("CodIndex"), {.solaLettura = true});
  }
  // A closed table and codes of zero or less are refused before the search. Callers rely on this,
  // since a cancelled choice or text that is not a number converts to 0. On success the cursor
  // stays on the found record, which the callers then read.
  bool trova(qint64 codice) { return t.isActive() && codice > 0 && t.findKey({codice}); }
};
}  // namespace

TImpreseAggiuntiveForm::TImpreseAggiuntiveForm(db::Table& pratica, QWidget* parent) : QDialog(parent), DBISAMTablePRATICA(pratica) {
  setObjectName(QStringLiteral("ImpreseAggiuntiveForm"));
  setWindowTitle(QStringLiteral("Imprese aggiuntive"));
  auto* v = new QVBoxLayout(this);
  albero_ = new QTreeWidget;
  albero_->setObjectName(QStringLiteral("TreeListIMPRESE"));
  albero_->setColumnCount(3);
  albero_->setHeaderHidden(true);
  albero_->setRootIsDecorated(false);
  // Column 0 is the visible line. The hidden columns carry the firm's code, read back on OK, and
  // its name, used in the delete question.
  albero_->hideColumn(1);
  albero_->hideColumn(2);
  v->addWidget(albero_);
  auto* pulsanti = new QHBoxLayout;
  auto pulsante = [&](const QString& testo, const char* nome) {
    auto* b = new QPushButton(testo);
    b->setObjectName(QLatin1String(nome));
    pulsanti->addWidget(b);
    return b;
  };
  // The chooser is a callable returned by SceltaSoggettiPratica, and the code is taken from the
  // part of its answer before the first semicolon: "57;x" gives 57.
  connect(pulsante(QStringLiteral("Aggiungi ..."), "ButtonAGGIUNGI"), &QPushButton::clicked, this, [this] {
    aggiungi(SceltaSoggettiPratica()(false, 4, 0).section(QLatin1Char(';'), 0, 0).toLongLong());
  });
  connect(pulsante(QStringLiteral("Nuova impresa ..."), "ButtonNUOVA"), &QPushButton::clicked, this, [this] {
    aggiungi(SceltaSoggettiPratica()(false, 4, -1).section(QLatin1Char(';'), 0, 0).toLongLong());
  });
  connect(pulsante(QStringLiteral("Elimina"), "ButtonELIMINA"), &QPushButton::clicked, this, &TImpreseAggiuntiveForm::elimina);
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  auto [ok, annulla] = okAnnulla(*this, v);
  connect(ok, &QPushButton::clicked, this, &TImpreseAggiuntiveForm::ButtonOKClick);
  // Stored codes are separated by semicolons and go through the same aggiungi as a new choice.
  // "12;;15" gives 12 and 15, and a code no longer in the registry adds no row.
  for (const QString& c : pratica.value(QStringLiteral("IDIMPRESEAGGIUNTIVE")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    aggiungi(c.trimmed().toLongLong());
  resize(620, 300);
}

void TImpreseAggiuntiveForm::aggiungi(qint64 soggetto) {
  // The registry is opened for this one search and closed with the local object, so the new row
  // shows the data as it is now.
  Soggetti s(DBISAMTablePRATICA);
  if (!s.trova(soggetto)) return;
  auto* i = new QTreeWidgetItem(albero_, {RigaImpresa(s.t), QString::number(soggetto),
                                          QString(campo(s.t, "COGNOME-RAGSOC") + QLatin1Char(' ') + campo(s.t, "NOME")).trimmed().toUpper()});
  albero_->setCurrentItem(i);
}

void TImpreseAggiuntiveForm::elimina() {
  QTreeWidgetItem* i = albero_->currentItem();
  if (!i || !shared::ChiediConferma(QStringLiteral("Eliminare l'impresa selezionata (") + i->text(2) + QStringLiteral(")?"))) return;
  // Deleting the item also detaches it from the tree. The practice is not touched until OK.
  delete i;
}

void TImpreseAggiuntiveForm::ButtonOKClick() {
  Soggetti s(DBISAMTablePRATICA);
  QStringList codici, blocchi;
  // Dashes are used only when the list holds two or more rows.
  const bool trattino = albero_->topLevelItemCount() > 1;
  for (int n = 0; n < albero_->topLevelItemCount(); ++n) {
    const qint64 k = albero_->topLevelItem(n)->text(1).toLongLong();
    if (!s.trova(k)) continue;  // a firm deleted from the registry meanwhile
    // Codes and blocks are appended together, so the two stored fields name the same firms in the
    // same order.
    codici << QString::number(k);
    blocchi << BloccoImpresa(s.t, trattino);
  }
  db::Table& p = DBISAMTablePRATICA;
  // If the practice is already being edited or inserted, that state is kept and edit is not called
  // again. The post below then stores the user's pending changes along with these two fields.
  const bool inModifica = p.state() != db::DataSetState::Browse;
  if (!p.isReadOnly() && (inModifica || p.edit())) {
    p.setValue(QStringLiteral("IDIMPRESEAGGIUNTIVE"), codici.join(QLatin1Char(';')));
    p.setValue(QStringLiteral("IMPRESEAGGIUNTIVE"), blocchi.join(QStringLiteral("\r\n")));
    p.post();
  }
  accept();
}

void EseguiImpreseAggiuntive(db::Table& pratica) {
  TImpreseAggiuntiveForm f(pratica, finestra());
  f.exec();
}

}  // namespace practices

#include "practices/ServiziPratiche.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/DatiCatastali.h"

#include <QFormLayout>
#include <QPlainTextEdit>

namespace practices {

namespace {
// Writes the given fields to the current record in one post and tells whether it succeeded. It
// refuses a closed, read-only or empty table. If the record is already in edit, it joins that
// edit, so other pending changes are posted too.
bool scriviCampi(db::Table& t, const QList<std::pair<QString, QVariant>>& valori) {
  if (!t.isActive() || t.isReadOnly() || t.isEmpty()) return false;
  const bool inModifica = t.state() != db::DataSetState::Browse;
  if (!inModifica && !t.edit()) return false;
  for (const auto& [c, v] : valori) t.setValue(c, v);
  return t.post();
}
// A name that matches no widget does nothing.
void focus(TPraticaForm& f, const char* nome) {
  if (auto* w = f.findChild<QWidget*>(QLatin1String(nome))) w->setFocus();
}
// The works of a building practice filed as a D.I.A.: shown only for such a
// practice, their chosen descriptions in the memo.
void mostraInterventi(TPraticaForm& f, const QString&) {
  db::Table& e = f.TablePRATICHEEDILIZIE;
  // The conditions run left to right, so the field is read only from an open table with a record;
  // with no building practice the works are hidden.
  const bool dia = e.isActive() && !e.isEmpty() && e.value(QStringLiteral("DIA")).toBool();
  auto* memo = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoINTERVENTIDIA"));
  for (const char* n : {"GridINTERVENTIDIA", "ButtonINTERVENTIDIA"})
    if (auto* w = f.findChild<QWidget*>(QLatin1String(n))) w->setVisible(dia);
  if (!memo) return;
  // In a form layout the whole row is switched, which takes the label along; elsewhere just the
  // memo is.
  if (auto* l = qobject_cast<QFormLayout*>(memo->parentWidget()->layout()))
    l->setRowVisible(memo, dia);
  else
    memo->setVisible(dia);
  // When the works are hidden, neither the range nor the memo's text is updated, so this must run
  // again when the DIA field or the current practice changes.
  if (!dia) return;
  db::Table& t = f.TableINTERVENTIDIA;
  if (!t.isActive()) return;
  const QVariantList chiave{e.currentKey()};
  // The works are limited to those of the current building practice. The range is set only when it
  // starts at another key, which avoids resetting it on every call.
  if (t.rangeStart() != chiave) t.setRange(chiave, chiave);
  QStringList scelti;
  const int descrizione = t.fieldIndex(QStringLiteral("DESCRIZIONE")), selezionato = t.fieldIndex(QStringLiteral("SELEZIONATO"));
  for (int r = 0; r < t.recordCount(); ++r)
    if (t.valueAt(r, selezionato).toBool()) scelti << t.valueAt(r, descrizione).toString();
  // Joined in the same way as in the D.I.A. dialog, so the memo reads alike whether filled here or
  // from the dialog's result.
  memo->setPlainText(scelti.join(QStringLiteral("; ")));
}
}  // namespace

// Must run before any of these routines is called by name. The strings are the link to the code
// that calls them, so renaming one here means renaming it there as well.
void registraScelte() {
  using C = CablaggioPratica;
  C::registraRoutine(QStringLiteral("MostraInterventiPraticaEdilizia"), mostraInterventi);
  C::registraRoutine(QStringLiteral("ScegliInterventiDIA"), [](TPraticaForm& f, const QString&) {
    if (!f.diritti().modifica || !f.TableINTERVENTIDIA.isActive()) return;
    const QString testo = EseguiSelectInterventiDIA(f.TableINTERVENTIDIA);
    // Done whatever the answer was, because the dialog stores ticks as they are made and a
    // cancelled one may have changed the table too.
    f.aggiornaTabella(f.TableINTERVENTIDIA);
    auto* memo = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoINTERVENTIDIA"));
    if (!memo) return;
    if (testo != QLatin1String("ANNULLA")) memo->setPlainText(testo);
    memo->setFocus();
  });
  C::registraRoutine(QStringLiteral("ScegliVincoli"), [](TPraticaForm& f, const QString&) {
    if (!f.diritti().modifica) return;
    const QString testo = EseguiSelectVincoli();
    if (testo != QLatin1String("ANNULLA")) scriviCampi(f.TablePRATICHE, {{QStringLiteral("VINCOLI"), testo}});
    focus(f, "MemoVINCOLI");
  });
  C::registraRoutine(QStringLiteral("ScegliParticelleGraffate"), [](TPraticaForm& f, const QString&) {
    db::Table& t = f.TableIMMOBILI;
    if (!f.diritti().modifica || !t.isActive() || t.isEmpty()) return;
    // The dialog edits this local copy, so cancelling leaves the record as it was.
    QString graffati = t.value(QStringLiteral("GRAFFATI")).toString();
    if (!EseguiParticelleGraffate(graffati)) return;
    // The coded parcels and their readable description go into one post, which keeps the two
    // fields in step.
    scriviCampi(t, {{QStringLiteral("GRAFFATI"), graffati}, {QStringLiteral("GRAFFATITESTO"), shared::DescriviDatiCatastali(graffati)}});
  });
  C::registraRoutine(QStringLiteral("ScegliImpreseAggiuntive"), [](TPraticaForm& f, const QString&) {
    if (f.diritti().modifica && f.TablePRATICHE.isActive()) EseguiImpreseAggiuntive(f.TablePRATICHE);
  });
  // The health-authority table as a picker, writing the practice's ASL.
  C::registraRoutine(QStringLiteral("ScegliASL"), [](TPraticaForm& f, const QString&) {
    // The practice table is passed by pointer, so the picker works on the form's own current
    // record.
    if (f.diritti().modifica && f.TablePRATICHE.isActive()) EseguiArchiviASL(&f.TablePRATICHE);
  });
}

}  // namespace practices
