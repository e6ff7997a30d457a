/*
 * Looks up the ISA codes for other windows and runs one dialog that either browses the tables,
 * with a print, or hands back a single code. The selector's index drives everything:
 * TipoProfessionista turns it into a three-letter kind, CodiciIsa reads that kind's rows, and
 * caricaListe keeps them in liste_ and shows them in the grids in the same order, so conferma can
 * go from a grid row to its code. The print draws from liste_ as well, without a new query. Codes
 * are read through the system session, while the last index chosen is kept in PARAMETRI through
 * the data session.
 */
#include "taxfiles/StudiSettoreTabelle.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/CorniceStampa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace taxfiles {

namespace {
// The position here is the selector's index and also the number saved in PARAMETRI, so the order
// must match VociProfessionisti; moving an entry would make saved choices point to another kind.
const char* const kTipi[] = {"GEO", "PER", "ARC", "ING"};
// The tabs' captions, as the tables' print titles them too.
const char* const kTitoliPagine[] = {"Tipologia dell'attività", "Aree specialistiche", "Tipologia della clientela ",
                                     "Dati complementari"};
const char* const kTitoliStampa[] = {"Tipologia dell'attivita'", "Aree specialistiche", "Tipologia della clientela"};
const QString kNota = QStringLiteral(
    "N.B.: Il dato non è più richiesto sui modelli degli indici sintetici di affidabilità ma deve essere comunque "
    "inserito per una corretta analisi delle attività ");

// Exact, case-sensitive match. The queries below concatenate the table name, which SQL cannot take
// as a bound parameter, so a name must pass here first.
bool tabellaIsa(const QString& t) {
  for (const char* n : kTabelleIsa)
    if (t == QLatin1String(n)) return true;
  return false;
}
}  // namespace

// An index outside 0 to 3, such as the -1 of a selector with nothing chosen, gives an empty kind,
// and CodiciIsa answers that with no rows.
QString TipoProfessionista(int indice) {
  return indice >= 0 && indice < 4 ? QString::fromLatin1(kTipi[indice]) : QString();
}

const QStringList& VociProfessionisti() {
  static const QStringList v{QStringLiteral("71.12.30 - Attività tecniche svolte da geometri"),
                             QStringLiteral("74.90.91 - Attività tecniche svolte da periti industriali"),
                             QStringLiteral("71.11.00 - Attività degli studi di architettura"),
                             QStringLiteral("71.12.10 - Attività degli studi di ingegneria")};
  return v;
}

QComboBox* CreaComboProfessionisti(QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QStringLiteral("cxComboBoxPROFESSIONISTI"));
  c->addItems(VociProfessionisti());
  c->setCurrentIndex(-1);
  return c;
}

QVector<CodiceIsa> CodiciIsa(db::Session& sistema, const QString& tabella, const QString& tipo) {
  QVector<CodiceIsa> r;
  // The table name is one of the four; the kind is bound.
  if (tipo.isEmpty() || !tabellaIsa(tabella) || !sistema.tableExists(tabella)) return r;
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPO, CODICE, DESCRIZIONE FROM ") + tabella + QStringLiteral(" WHERE TIPO = ? ORDER BY CODICE"));
  q.addBind(tipo);
  for (q.open(); !q.eof(); q.next()) r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return r;
}

// Splits the value after its third character: "INGD41" is looked up as TIPO "ING" and CODICE
// "D41". With fewer than four characters there is no row code, so the answer is empty without a
// query.
QString DescrizioneCodiceIsa(db::Session& sistema, const QString& tabella, const QString& valore) {
  if (valore.size() < 4 || !tabellaIsa(tabella) || !sistema.tableExists(tabella)) return {};
  return db::scalar(sistema, QStringLiteral("SELECT DESCRIZIONE FROM ") + tabella + QStringLiteral(" WHERE TIPO = ? AND CODICE = ?"),
                    {valore.left(3), valore.mid(3)})
      .toString();
}

// Compares the first three characters alone, so a bare kind and a full stored value give the same
// answer.
bool ClientelaGeometri(const QString& tipo) { return tipo.left(3) == QLatin1String("GEO"); }

TabellaStudiSettoreForm::TabellaStudiSettoreForm(db::Session& dati, db::Session& sistema, int pagina, QWidget* parent)
    : QDialog(parent), nPagina(pagina), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("TabellaStudiSettoreForm"));
  setWindowTitle(QStringLiteral("Tabelle indici sintetici di affidabilità (Studi di settore)"));
  auto* l = new QVBoxLayout(this);
  auto* alto = new QHBoxLayout;
  alto->addWidget(new QLabel(QStringLiteral(" Professionista:"), this));
  ComboBoxPROFESSIONISTI = CreaComboProfessionisti(this);
  alto->addWidget(ComboBoxPROFESSIONISTI, 1);
  l->addLayout(alto);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("cxPageControl"));
  // The index p ties together table name, caption, grid and, later, liste_, so these arrays must
  // keep one order. The grids are created without a parent; addTab gives them to the tab widget.
  for (int p = 0; p < 4; ++p) {
    auto* g = new QTableWidget(0, 2);
    g->setObjectName(QStringLiteral("cxGrid") + QLatin1String(kTabelleIsa[p]));
    g->setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Descrizione")});
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 60);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglie[p] = g;
    PageControl->addTab(g, QString::fromUtf8(kTitoliPagine[p]));
    PageControl->widget(p)->setObjectName(QStringLiteral("cxTabSheet") + QLatin1String(kTabelleIsa[p]));
  }
  // The complementary data are asked for by the line editors alone.
  PageControl->setTabVisible(3, false);
  l->addWidget(PageControl, 1);
  LabelNOTA = new QLabel(kNota, this);
  LabelNOTA->setObjectName(QStringLiteral("cxLabelNOTA"));
  LabelNOTA->setWordWrap(true);
  l->addWidget(LabelNOTA);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("cxButtonOK"));
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("cxButtonCHIUDI"));
  bottoni->addWidget(ButtonOK);
  bottoni->addWidget(ButtonCHIUDI);
  l->addLayout(bottoni);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonOK, &QPushButton::clicked, this, &TabellaStudiSettoreForm::conferma);
  resize(720, 480);

  const QVariant ultimo = db::scalar(dati_, QStringLiteral("SELECT LASTSTUDIOSETTORE FROM PARAMETRI ORDER BY IDUNICO"));
  // A null leaves the selector empty and other values are brought into -1 to 3: a stored 7 selects
  // entry 3.
  ComboBoxPROFESSIONISTI->setCurrentIndex(ultimo.isNull() ? -1 : std::clamp(ultimo.toInt(), -1, 3));
  // Read back from the selector, after the clamp, so the destructor compares against what was
  // really shown.
  sceltaIniziale_ = ComboBoxPROFESSIONISTI->currentIndex();
  // Browsing hides OK and offers the print; picking, in the other branch, has OK and double click
  // but no print menu.
  if (nPagina < 0) {
    ButtonOK->hide();
    auto* menu = new QMenu(this);
    QAction* a = menu->addAction(QStringLiteral("Stampa"));
    a->setObjectName(QStringLiteral("MenuItemSTAMPA"));
    addAction(a);
    connect(a, &QAction::triggered, this, &TabellaStudiSettoreForm::stampa);
    // The grids share one menu, but each handler captures its own grid because the position
    // arrives in that grid's viewport coordinates.
    for (QTableWidget* g : Griglie) {
      g->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(g, &QWidget::customContextMenuRequested, this,
              [menu, g](const QPoint& p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    }
  } else {
    // With the tab bar hidden the user stays on the table the caller asked for, though the kind
    // can still be changed.
    PageControl->setCurrentIndex(std::min(nPagina, 3));
    PageControl->tabBar()->hide();
    for (QTableWidget* g : Griglie) connect(g, &QTableWidget::cellDoubleClicked, this, &TabellaStudiSettoreForm::conferma);
  }
  // Connected after the stored kind has been selected, so that selection does not load the lists;
  // the two direct calls below do the first fill, even when no signal would ever come.
  connect(ComboBoxPROFESSIONISTI, &QComboBox::currentIndexChanged, this, &TabellaStudiSettoreForm::caricaListe);
  connect(PageControl, &QTabWidget::currentChanged, this, &TabellaStudiSettoreForm::aggiornaNota);
  caricaListe();
  aggiornaNota();
}

// Runs however the window was closed, so a changed kind is remembered even when no code was
// confirmed. The UPDATE has no WHERE and sets every row of PARAMETRI.
TabellaStudiSettoreForm::~TabellaStudiSettoreForm() {
  // The kind chosen last is the next window's.
  if (ComboBoxPROFESSIONISTI->currentIndex() != sceltaIniziale_)
    dati_.execute(QStringLiteral("UPDATE PARAMETRI SET LASTSTUDIOSETTORE = ?"), {ComboBoxPROFESSIONISTI->currentIndex()});
}

void TabellaStudiSettoreForm::caricaListe() {
  const QString tipo = TipoProfessionista(ComboBoxPROFESSIONISTI->currentIndex());
  for (int p = 0; p < 4; ++p) {
    liste_[p] = CodiciIsa(sistema_, QLatin1String(kTabelleIsa[p]), tipo);
    QTableWidget* g = Griglie[p];
    // Dropping to zero rows deletes the previous kind's items before the new count is set.
    g->setRowCount(0);
    g->setRowCount(int(liste_[p].size()));
    for (int r = 0; r < liste_[p].size(); ++r) {
      g->setItem(r, 0, new QTableWidgetItem(liste_[p][r].codice));
      g->setItem(r, 1, new QTableWidgetItem(liste_[p][r].descrizione));
    }
    // Makes the first row current, so OK works at once without a click in the grid.
    if (g->rowCount() > 0) g->setCurrentCell(0, 0);
  }
}

void TabellaStudiSettoreForm::aggiornaNota() { LabelNOTA->setVisible(PageControl->currentIndex() == 2); }

void TabellaStudiSettoreForm::conferma() {
  const int p = PageControl->currentIndex();
  if (p < 0 || p > 3) return;
  const int r = Griglie[p]->currentRow();
  // A page without rows gives no code, and the window stays.
  if (r < 0 || r >= liste_[p].size()) return;
  // Only a confirmed row sets the result; closing the window in another way leaves it empty for
  // the caller.
  cResult = liste_[p][r].valore();
  accept();
}

// `liste` must point to at least three lists. The callbacks capture the arguments by reference, so
// the report has to be composed before this function returns.
bool DisegnaTabellaStudiSettore(const QString& professionista, const QString& studio, const QVector<CodiceIsa>* liste,
                                report::Documento* documento, QString* errore) {
  using report::Allineamento;
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Tabella Studi di settore"));
  r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& x) {
    x.inizio();
    shared::TitoloPaginaStampa(x, professionista, studio, 7, 9);
    x.nuovaRiga();
  };
  r.PiePagina = [](report::Report& x) { shared::PiePaginaStampa(x, QString(), 7, 9); };
  r.Stampa = [&](report::Report& x) {
    const double s = x.margineSinistro();
    // Stops at three: kTitoliStampa has no title for the complementary data, and a fourth pass
    // would read past its end.
    for (int p = 0; p < 3; ++p) {
      x.nuovaRiga();
      if (shared::NuovaPaginaSeServe(x, 6)) x.nuovaRiga();
      x.setGrassetto(true);
      x.cancellaColonne();
      x.aggiungiColonna(s, Allineamento::Sinistra, 180);
      x.stampaColonna(QString::fromUtf8(kTitoliStampa[p]).toUpper());
      x.nuovaRiga(2);
      x.cancellaColonne();
      // The heading cells have no bottom border, since the row beneath draws all four of its own.
      // Their widths, 10 + 170, add up to the title's 180 and must match the columns set for the
      // rows.
      const unsigned testa = report::BordoSinistro | report::BordoDestro | report::BordoSuperiore;
      x.aggiungiColonna({s, 10, Allineamento::Sinistra, -1, testa, 10});
      x.aggiungiColonna({report::Colonna::Segue, 170, Allineamento::Sinistra, -1, testa, 10});
      x.stampaColonna(QStringLiteral("Cod."));
      x.stampaColonna(QStringLiteral("Descrizione"));
      x.nuovaRiga();
      x.setGrassetto(false);
      x.setDimensioneFont(8);
      x.cancellaColonne();
      x.aggiungiColonna(s, Allineamento::Sinistra, 10, -1, report::TuttiIBordi);
      x.aggiungiColonna(report::Colonna::Segue, Allineamento::Sinistra, 170, -1, report::TuttiIBordi);
      for (const CodiceIsa& c : liste[p]) {
        if (shared::NuovaPaginaSeServe(x, 3)) x.nuovaRiga();
        x.stampaColonna(c.codice);
        x.stampaColonna(c.descrizione);
        x.nuovaRiga();
      }
      // The rows were printed at 8; without this the next table's title and headings would be too.
      x.setDimensioneFont(9);
    }
  };
  return shared::ComponiStampa(r, documento, errore);
}

// Prints the lists as loaded for the kind on display, whichever tab is open. If drawing fails, the
// message is shown and no file is written.
void TabellaStudiSettoreForm::stampa() {
  shared::GuardiaStampa guardia;
  report::Documento doc;
  QString e;
  if (!DisegnaTabellaStudiSettore(ComboBoxPROFESSIONISTI->currentText(), shared::IntestazioneStudio(dati_), liste_, &doc, &e)) {
    shared::MostraMessaggio(e);
    return;
  }
  shared::ScriviEApriStampa(doc, QStringLiteral("Tabella Studi di settore"));
}

// The result of exec is not needed, because cResult stays empty unless a code was confirmed. An
// empty answer can also mean that there is no main window.
QString EseguiTabellaStudiSettore(int pagina) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return {};
  TabellaStudiSettoreForm f(m->SessionDATA, m->SessionSYSTEM, pagina, QApplication::activeWindow());
  f.exec();
  return f.cResult;
}

}  // namespace taxfiles
