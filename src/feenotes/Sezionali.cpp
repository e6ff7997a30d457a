/*
 * Maintains the five invoice series, their options for the number in the XML export, and the
 * yearly counters. Each dialog reads its rows in the constructor through the main window's
 * session. The two series dialogs write back only on saving, with five updates in one transaction,
 * whereas the counter grid writes each edited cell at once. The forms address a series by slot i
 * for the row whose IDUNICO is i + 1, so rows outside 1 to 5 are not shown. The series form saves
 * before it opens the options form, since the latter reads the table and not the open fields.
 */
#include "feenotes/Sezionali.h"

#include "feenotes/Numerazione.h"
#include "platform/db/Contatori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Null while there is no main window, so callers test it before using the database.
db::Session* dati() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

// With no main window the dialogs are opened without a parent.
QWidget* genitore() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? m->finestra : nullptr;
}

// One row of SEZIONALI. A series counts as in use when it is a system one or has a tag, so
// clearing the tag of a series the user added takes it out of use.
struct Sezionale {
  int id = 0;
  QString descrizione, sigla;
  bool sistema = false;
  int predefinito = 0, opzione1 = 0, opzione2 = 0;
  bool inUso() const { return sistema || !sigla.isEmpty(); }
};

QList<Sezionale> sezionali() {
  QList<Sezionale> l;
  db::Session* s = dati();
  if (!s) return l;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE, SIGLA, SISTEMA, PRDEFAULT, OPZIONE1, OPZIONE2 FROM SEZIONALI "
                          "ORDER BY IDUNICO"));
  // The braces fill Sezionale by position, so the order of the SELECT columns must match the order
  // of its members. The tag is trimmed because emptiness decides whether the series is in use, and
  // padding blanks would count as a tag.
  for (q.open(); !q.eof(); q.next())
    l.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().trimmed(), q.value(3).toBool(),
              q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()});
  return l;
}

QPushButton* pulsante(QWidget* su, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo, su);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// Statements on SEZIONALI in one transaction; the message names what failed.
bool scriviSezionali(const QString& cosa, const QList<std::pair<QString, QVariantList>>& istruzioni) {
  db::Session* s = dati();
  if (!s) return false;
  db::Transaction t(*s, cosa);
  QString errore;
  for (const auto& [sql, valori] : istruzioni)
    if (!s->execute(sql, valori, &errore)) break;
  // The loop stops at the first failing statement, and the commit is tried only while errore is
  // still empty. The caller gets false after the user has been told, so it needs no message of its
  // own.
  if (!errore.isEmpty() || !t.commit(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile salvare ") + cosa, errore);
    return false;
  }
  return true;
}

// Option 1 gives a slash and the tag, or nothing when the tag is empty, which avoids a bare slash.
// Option 2 gives a slash and the year, and any other value gives nothing.
QString suffisso(int opzione, const QString& sigla, int anno) {
  if (opzione == 1) return sigla.isEmpty() ? QString() : QLatin1Char('/') + sigla;
  if (opzione == 2) return QLatin1Char('/') + QString::number(anno);
  return {};
}

}  // namespace

// Series 1, and any key below it, gives an empty tag without a query.
QString SiglaSezionale(qint64 sezionale) {
  db::Session* s = dati();
  if (!s || sezionale <= 1) return {};
  return db::scalar(*s, QStringLiteral("SELECT SIGLA FROM SEZIONALI WHERE IDUNICO = ?"), {sezionale}).toString().trimmed();
}

// The options apply in order, each adding its own suffix: 1 and 2 with tag "AB" and year 2024 give
// " Es. 1/AB/2024", while 0 and 0 give " Es. 1".
QString EsempioNumeroFatturaXml(int opzione1, int opzione2, const QString& sigla, int anno) {
  return QStringLiteral(" Es. 1") + suffisso(opzione1, sigla, anno) + suffisso(opzione2, sigla, anno);
}

// Both limits are excluded, so 2002 to 2099 pass, blanks around the number included. On refusal
// *anno keeps its previous value.
bool AnnoContabileValido(const QString& testo, int* anno) {
  bool ok = false;
  const int a = testo.trimmed().toInt(&ok);
  if (!ok || a <= 2001 || a >= 2100) return false;
  *anno = a;
  return true;
}

// Builds the fields first, then fills them from the table, then derives the list of defaults from
// the filled fields. That order matters because ricostruisciPredefiniti reads the texts on screen
// and not the database.
TabellaSezionaliForm::TabellaSezionaliForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaSezionaliForm"));
  setWindowTitle(QStringLiteral("Tabella sezionali"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    descrizione[i] = new QLineEdit(this);
    descrizione[i]->setObjectName(QStringLiteral("TextEditDESC%1").arg(i + 1));
    descrizione[i]->setMaxLength(20);
    sigla[i] = new QLineEdit(this);
    sigla[i]->setObjectName(QStringLiteral("TextEditSIGLA%1").arg(i + 1));
    sigla[i]->setMaxLength(2);
    sigla[i]->setMaximumWidth(50);
    // Raises the tag to upper case while it is typed. setText does not emit textEdited, so the
    // handler does not call itself.
    connect(sigla[i], &QLineEdit::textEdited, sigla[i], [e = sigla[i]](const QString& t) {
      if (t != t.toUpper()) e->setText(t.toUpper());
    });
    // The two built-in series keep their name and tag.
    descrizione[i]->setEnabled(i >= 2);
    sigla[i]->setEnabled(i >= 2);
    g->addWidget(new QLabel(QStringLiteral(" Sezionale %1 - Descrizione:").arg(i + 1), this), i, 0);
    g->addWidget(descrizione[i], i, 1);
    g->addWidget(new QLabel(QStringLiteral(" Sigla:"), this), i, 2);
    g->addWidget(sigla[i], i, 3);
  }
  l->addLayout(g);
  auto* rp = new QHBoxLayout;
  rp->addWidget(new QLabel(QStringLiteral(" Sezionale di default per fatture a privati:"), this));
  ImageComboBoxSEZIONALE = new QComboBox(this);
  ImageComboBoxSEZIONALE->setObjectName(QStringLiteral("ImageComboBoxSEZIONALE"));
  rp->addWidget(ImageComboBoxSEZIONALE, 1);
  l->addLayout(rp);
  auto* pulsanti = new QHBoxLayout;
  QPushButton* opzioni = pulsante(this, "ButtonOPZIONI", QStringLiteral("Opzioni"));
  pulsanti->addWidget(opzioni);
  pulsanti->addStretch(1);
  QPushButton* salvaB = pulsante(this, "ButtonSALVA", QStringLiteral("Salva"));
  QPushButton* annulla = pulsante(this, "ButtonANNULLA", QStringLiteral("Annulla"));
  pulsanti->addWidget(salvaB);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  // Series 1 is the default when no row is flagged. If several are, the last one by IDUNICO wins.
  int predefinito = 1;
  for (const Sezionale& s : sezionali()) {
    if (s.id < 1 || s.id > 5) continue;
    descrizione[s.id - 1]->setText(s.descrizione);
    sigla[s.id - 1]->setText(s.sigla);
    if (s.predefinito == 1) predefinito = s.id;
  }
  ricostruisciPredefiniti();
  // A flagged series that is not in the list, such as 2 or one without a tag, gives -1 from
  // findData, and the first entry is selected instead.
  ImageComboBoxSEZIONALE->setCurrentIndex(qMax(0, ImageComboBoxSEZIONALE->findData(predefinito)));
  connect(salvaB, &QPushButton::clicked, this, [this] {
    if (salva()) accept();
  });
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  // The options are opened only after a successful save, so they see the tags just typed. Pressing
  // Annulla afterwards does not undo that save.
  connect(opzioni, &QPushButton::clicked, this, [this] {
    if (salva()) EseguiOpzioniExportSezionali();
  });
  // Clearing or adding a tag changes which series may be the default, so the list is rebuilt when
  // a tag field is left. Connecting after the loading keeps the set-up above from depending on it.
  for (QLineEdit* e : sigla) connect(e, &QLineEdit::editingFinished, this, &TabellaSezionaliForm::ricostruisciPredefiniti);
}

// Remembers the choice by series number and not by position, because positions shift. With tags on
// 3 and 5 the entries are 1, 3 and 5; clearing the tag of 3 moves 5 from index 2 to index 1, and
// it is still found. If the chosen series itself lost its tag, the choice falls back to series 1.
void TabellaSezionaliForm::ricostruisciPredefiniti() {
  const int scelto = ImageComboBoxSEZIONALE->count() ? ImageComboBoxSEZIONALE->currentData().toInt() : 1;
  ImageComboBoxSEZIONALE->clear();
  // Series 2 (public administrations) is never the default for private parties.
  ImageComboBoxSEZIONALE->addItem(descrizione[0]->text(), 1);
  for (int i = 2; i < 5; ++i)
    if (!sigla[i]->text().trimmed().isEmpty()) ImageComboBoxSEZIONALE->addItem(descrizione[i]->text(), i + 1);
  const int indice = ImageComboBoxSEZIONALE->findData(scelto);
  ImageComboBoxSEZIONALE->setCurrentIndex(indice >= 0 ? indice : 0);
}

// Rebuilds the list before reading it, so that a series whose tag was just cleared cannot be saved
// as the default. The five updates rewrite PRDEFAULT in every slot, which sets the new flag and
// clears the old one together.
bool TabellaSezionaliForm::salva() {
  ricostruisciPredefiniti();
  const int predefinito = ImageComboBoxSEZIONALE->currentData().toInt();
  QList<std::pair<QString, QVariantList>> istruzioni;
  for (int i = 0; i < 5; ++i)
    istruzioni.append({QStringLiteral("UPDATE SEZIONALI SET DESCRIZIONE = ?, SIGLA = ?, PRDEFAULT = ? WHERE IDUNICO = ?"),
                       {descrizione[i]->text(), sigla[i]->text().trimmed().toUpper(), i + 1 == predefinito ? 1 : 0, i + 1}});
  return scriviSezionali(QStringLiteral("la tabella dei sezionali"), istruzioni);
}

// Makes one row per slot even when the table has no such series. The row is then disabled, and
// that enabled state is what aggiornaEsempio and salva later read to know whether the series is in
// use.
OpzioniExportSezionaliForm::OpzioniExportSezionaliForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OpzioniExportSezionaliForm"));
  setWindowTitle(QStringLiteral("Opzioni di esportazione fattura XML"));
  auto* l = new QVBoxLayout(this);
  auto* testo = new QLabel(QStringLiteral("Indicare le opzioni per personalizzare il formato del numero di una fattura in "
                                          "fase di esportazione in formato XML per ogni tipo di sezionale"),
                           this);
  testo->setWordWrap(true);
  l->addWidget(testo);
  auto* g = new QGridLayout;
  const QList<Sezionale> elenco = sezionali();
  for (int i = 0; i < 5; ++i) {
    auto* titolo = new QLabel(this);
    titolo->setObjectName(QStringLiteral("LabelCAPTION%1").arg(i + 1));
    opzione1[i] = new QComboBox(this);
    opzione1[i]->setObjectName(QStringLiteral("ImageComboBoxOPZIONE1_%1").arg(i + 1));
    opzione2[i] = new QComboBox(this);
    opzione2[i]->setObjectName(QStringLiteral("ImageComboBoxOPZIONE2_%1").arg(i + 1));
    for (QComboBox* c : {opzione1[i], opzione2[i]}) {
      c->addItem(QString(), 0);
      c->addItem(QStringLiteral("Sigla sezionale"), 1);
      c->addItem(QStringLiteral("Anno contabile"), 2);
    }
    esempio[i] = new QLabel(this);
    esempio[i]->setObjectName(QStringLiteral("LabelESEMPIO%1").arg(i + 1));
    // Searches by key and not by position, since a missing row would shift the others.
    const auto trovato = std::find_if(elenco.begin(), elenco.end(), [i](const Sezionale& s) { return s.id == i + 1; });
    const bool inUso = trovato != elenco.end() && trovato->inUso();
    for (QWidget* w : {static_cast<QWidget*>(titolo), static_cast<QWidget*>(opzione1[i]), static_cast<QWidget*>(opzione2[i]),
                       static_cast<QWidget*>(esempio[i])})
      w->setEnabled(inUso);
    if (inUso) {
      sigle_[i] = trovato->sigla;
      titolo->setText(QLatin1Char(' ') + trovato->descrizione +
                      (trovato->sigla.isEmpty() ? QString() : QStringLiteral(" (") + trovato->sigla + QLatin1Char(')')));
      // A stored option that is not 0, 1 or 2 leaves the box with no selection, which reads as 0
      // both in the example and on saving.
      opzione1[i]->setCurrentIndex(opzione1[i]->findData(trovato->opzione1));
      opzione2[i]->setCurrentIndex(opzione2[i]->findData(trovato->opzione2));
    }
    // Connected after the stored options are selected, so loading does not trigger the handler.
    // The direct call that follows fills the first example.
    for (QComboBox* c : {opzione1[i], opzione2[i]})
      connect(c, &QComboBox::currentIndexChanged, this, [this, i] { aggiornaEsempio(i); });
    aggiornaEsempio(i);
    g->addWidget(titolo, i, 0);
    g->addWidget(opzione1[i], i, 1);
    g->addWidget(opzione2[i], i, 2);
    g->addWidget(esempio[i], i, 3);
  }
  l->addLayout(g);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  QPushButton* salvaB = pulsante(this, "ButtonSALVA", QStringLiteral("Salva"));
  QPushButton* annulla = pulsante(this, "ButtonANNULLA", QStringLiteral("Annulla"));
  pulsanti->addWidget(salvaB);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  connect(salvaB, &QPushButton::clicked, this, [this] {
    if (salva()) accept();
  });
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The tag is the one loaded when the form was built, and the year is the current one. A disabled
// row shows no example.
void OpzioniExportSezionaliForm::aggiornaEsempio(int i) {
  const int o1 = qMax(0, opzione1[i]->currentData().toInt()), o2 = qMax(0, opzione2[i]->currentData().toInt());
  esempio[i]->setText(esempio[i]->isEnabled() ? EsempioNumeroFatturaXml(o1, o2, sigle_[i], shared::Oggi().year()) : QString());
}

// A series not in use gets 0 for both options, so nothing old is left to reappear if it is given a
// tag later.
bool OpzioniExportSezionaliForm::salva() {
  QList<std::pair<QString, QVariantList>> istruzioni;
  for (int i = 0; i < 5; ++i) {
    const bool inUso = opzione1[i]->isEnabled();
    istruzioni.append({QStringLiteral("UPDATE SEZIONALI SET OPZIONE1 = ?, OPZIONE2 = ? WHERE IDUNICO = ?"),
                       {inUso ? opzione1[i]->currentData().toInt() : 0, inUso ? opzione2[i]->currentData().toInt() : 0, i + 1}});
  }
  return scriviSezionali(QStringLiteral("le opzioni di esportazione"), istruzioni);
}

namespace {
// Counter names by grid column. The order must match the SELECT in carica and the headings,
// because an edited cell finds the counter to write by its column number. Entry 0 is the year, the
// row's key, and is not written as a counter.
const char* const kCampiProgressivi[] = {"ANNO",     "FATTUREPASSIVE", "PARCELLE", "FATTUREPA",
                                         "FATTURE3", "FATTURE4",       "FATTURE5", "PROGCRONOLOGICO"};
}

// The counter handler is connected before the first carica, which is why carica raises caricando_
// while it fills the grid.
TabellaProgressiviAnnualiForm::TabellaProgressiviAnnualiForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TabellaProgressiviAnnualiForm"));
  setWindowTitle(QStringLiteral("Tabella progressivi annuali"));
  auto* l = new QVBoxLayout(this);
  Grid = new QTableWidget(0, 8, this);
  Grid->setObjectName(QStringLiteral("GridPROGRESSIVIANNUALI"));
  Grid->setHorizontalHeaderLabels({QStringLiteral("Anno"), QStringLiteral("Fatture passive"), QStringLiteral("Parcelle emesse"),
                                   QStringLiteral("Fatture PA"), QStringLiteral("FATTURE3"), QStringLiteral("FATTURE4"),
                                   QStringLiteral("FATTURE5"), QStringLiteral("Registro cronologico")});
  Grid->verticalHeader()->setVisible(false);
  // With this policy the grid's own actions make up its context menu, so adding the action is
  // enough to show it.
  Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* appendi = new QAction(QStringLiteral("Appendi nuovo anno contabile"), Grid);
  appendi->setObjectName(QStringLiteral("ActionAPPENDIANNO"));
  Grid->addAction(appendi);
  connect(appendi, &QAction::triggered, this, &TabellaProgressiviAnnualiForm::appendiAnno);
  l->addWidget(Grid);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  QPushButton* chiudi = pulsante(this, "ButtonCHIUDI", QStringLiteral("Chiudi"));
  pulsanti->addWidget(chiudi);
  l->addLayout(pulsanti);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // A counter typed in is written at once; the series goes on from it.
  connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    // Filling the grid emits itemChanged too. Without the flag, each loaded value would be written
    // back to the database.
    if (caricando_ || i->column() == 0) return;
    db::Session* s = dati();
    bool ok = false;
    const qint64 v = i->text().trimmed().toLongLong(&ok);
    // Text that is not a whole number, or a negative one, is dropped by reloading, which brings
    // the stored value back. carica deletes the grid's items, including the one that raised the
    // signal, so nothing may use it afterwards.
    if (!s || !ok || v < 0) {
      carica();
      return;
    }
    QString e;
    // The year comes from column 0 of the same row, and the counter is set to the typed value, not
    // increased by it.
    if (!db::AggiornaContatore(*s, QString::fromLatin1(kCampiProgressivi[i->column()]), Grid->item(i->row(), 0)->text().toInt(),
                               db::ModoContatore::Imposta, v, nullptr, &e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile registrare il progressivo"), e);
      carica();
    }
  });
  // Columns 4 to 6 hold the counters of series 3 to 5, hence id + 1: series 4 is column 5,
  // FATTURE4. A series without a tag has its column hidden, and the others take their description
  // as heading.
  for (const Sezionale& s : sezionali())
    if (s.id >= 3 && s.id <= 5) {
      Grid->setColumnHidden(s.id + 1, s.sigla.isEmpty());
      Grid->horizontalHeaderItem(s.id + 1)->setText(s.descrizione);
    }
  carica();
  resize(720, 360);
}

// Rebuilds the whole grid from the table. Without a session it returns before touching the flag or
// the rows.
void TabellaProgressiviAnnualiForm::carica() {
  db::Session* s = dati();
  if (!s) return;
  // Raised before the rows are cleared and lowered only after the last one is filled, so the
  // change handler ignores the whole rebuild.
  caricando_ = true;
  Grid->setRowCount(0);
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ANNO, FATTUREPASSIVE, PARCELLE, FATTUREPA, FATTURE3, FATTURE4, FATTURE5, PROGCRONOLOGICO "
                          "FROM PROGRESSIVIANNUALI ORDER BY ANNO"));
  for (q.open(); !q.eof(); q.next()) {
    const int r = Grid->rowCount();
    Grid->insertRow(r);
    for (int c = 0; c < 8; ++c) {
      auto* i = new QTableWidgetItem(QString::number(q.value(c).toLongLong()));
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The year identifies the row for the counter update, so it cannot be edited in place. New
      // years come from appendiAnno.
      if (c == 0) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      Grid->setItem(r, c, i);
    }
  }
  caricando_ = false;
}

// The current year is proposed. A cancelled box or a year outside the accepted range ends without
// a message, and the grid is reloaded only if the year could be ensured.
void TabellaProgressiviAnnualiForm::appendiAnno() {
  const auto testo = shared::ChiediTesto(QStringLiteral("Inserimento nuovo anno contabile"), QStringLiteral("Anno contabile:"),
                                         QString::number(shared::Oggi().year()));
  int anno = 0;
  db::Session* s = dati();
  // The test on testo must stay first, because the last condition dereferences it.
  if (!testo || !s || !AnnoContabileValido(*testo, &anno)) return;
  if (AssicuraAnnoProgressivi(*s, anno)) carica();
}

void EseguiTabellaSezionali() {
  TabellaSezionaliForm f(genitore());
  f.exec();
}

void EseguiOpzioniExportSezionali() {
  OpzioniExportSezionaliForm f(genitore());
  f.exec();
}

void EseguiTabellaProgressiviAnnuali() {
  TabellaProgressiviAnnualiForm f(genitore());
  f.exec();
}

// Returns the key of the chosen series, or 0 when the window is dismissed in any way other than
// the Chiudi button, which accepts.
int EseguiChiediSezionale() {
  QDialog d(genitore());
  d.setObjectName(QStringLiteral("ChiediSezionaleForm"));
  d.setWindowTitle(QStringLiteral("Selezione sezionale"));
  auto* l = new QVBoxLayout(&d);
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral(" Tipo sezionale:"), &d));
  auto* combo = new QComboBox(&d);
  combo->setObjectName(QStringLiteral("ImageComboBoxSEZIONALE"));
  shared::CaricaComboSezionali(combo, false);
  // Series 1 is proposed, or the first entry if the list does not contain it.
  combo->setCurrentIndex(qMax(0, combo->findData(1)));
  riga->addWidget(combo, 1);
  l->addLayout(riga);
  auto* crea = new QPushButton(QStringLiteral("Crea sezionale per autofattura"), &d);
  crea->setObjectName(QStringLiteral("LabelCREASEZIONALE"));
  crea->setFlat(true);
  l->addWidget(crea);
  // The series table may have changed in the dialog just closed, so the list is loaded again, and
  // the first entry is taken if nothing is selected after that.
  QObject::connect(crea, &QPushButton::clicked, &d, [combo] {
    EseguiTabellaSezionali();
    shared::CaricaComboSezionali(combo, false);
    if (combo->currentIndex() < 0) combo->setCurrentIndex(0);
  });
  QPushButton* chiudi = pulsante(&d, "ButtonCHIUDI", QStringLiteral("Chiudi"));
  chiudi->setDefault(true);
  l->addWidget(chiudi, 0, Qt::AlignRight);
  QObject::connect(chiudi, &QPushButton::clicked, &d, &QDialog::accept);
  return d.exec() == QDialog::Accepted ? combo->currentData().toInt() : 0;
}

}  // namespace feenotes
