/*
 * Lets the user pick practices, columns and an output, then writes the list as a PDF or a
 * workbook. The constructor builds both tabs with the same routine and presets them from the
 * practice tree, the register's sort and the ticks saved for the user. The print button reads the
 * active tab, fills the full row table, filters and sorts it, fits the report columns and hands
 * the result to a writer. Columns are known everywhere by their caption text, so the caption in
 * the catalogue, the text lookup and the amount lookup must be identical. Ticks are written back
 * when the dialog closes, whatever the outcome.
 */
#include "practices/elenchi/StampaElenchiPratiche.h"

#include "platform/db/Session.h"
#include "platform/sheet/LibroXlsx.h"
#include "practices/elenchi/ColonneElenchi.h"
#include "practices/elenchi/StampaElenchiPdf.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziRegistroPratiche.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace practices {

namespace {

// Part of the key under which the column ticks are stored; presetta and salvaStati must use the
// same value or the saved ticks are not found again.
const QString kNomeForm = QStringLiteral("STAMPAELENCHIPRATICHEFORM");
// The order matters: tree nodes 2 to 5 map to the first four entries, entry 0 is the one that
// shows the sub-state box, and index 4 is the choice for the whole register.
const QStringList kStati = {QStringLiteral("IN CORSO"), QStringLiteral("SOSPESA"), QStringLiteral("CHIUSA"),
                            QStringLiteral("ANNULLATA"), QStringLiteral("TUTTE")};
// The filter receives the chosen text itself, not its index, so rewording an entry changes what
// SelezioneStampaPratiche is given.
const QStringList kTipologie = {QStringLiteral("TUTTE"),
                                QStringLiteral("PRATICHE PRESSO UFFICI COMUNALI"),
                                QStringLiteral("PRATICHE PRESSO AGENZIA DEL TERRITORIO"),
                                QStringLiteral("PERIZIE E STIME"),
                                QStringLiteral("REGISTRAZIONE CONTRATTI DI AFFITTO"),
                                QStringLiteral("REGISTRAZIONE ATTI GENERICI"),
                                QStringLiteral("SUCCESSIONI"),
                                QStringLiteral("VARIE")};
// Parallel to the entries of the sort box built in costruisci: the position of a field here is the
// index selected there. The detailed tab offers just the first four.
const QStringList kCampiOrdine = {QStringLiteral("DATAAPERTURA"), QStringLiteral("ARCHIVIOPRATICA"), QStringLiteral("DESCRIZIONEBREVE"),
                                  QStringLiteral("TEMPPARTI"), QStringLiteral("STATO"), QStringLiteral("ARCHIVIOSTORICO")};

// Gives 0 when there is no main window or the current user's table is not open; the ticks are then
// read and saved under user 0.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

// The focused node of the main window's practice tree: 1 "Registro pratiche", 2 to 5 one state.
int nodoAlberoPratiche() {
  // Looks through the top-level windows for the tree by object name and takes the first one that
  // has a current item. A nested item is not a top-level one, so indexOfTopLevelItem gives -1 and
  // the result is 0, which presetta treats like the whole register.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = w->findChild<QTreeWidget*>(QStringLiteral("TreeListPRATICHE")); t && t->currentItem())
      return t->indexOfTopLevelItem(t->currentItem()) + 1;
  // No tree, or no current item in it, counts as the whole register.
  return 1;
}

// One character per item in list order: three items with the second unticked give "101". The
// string carries no captions, so a saved tick belongs to a position in the catalogue.
QString stati(const QListWidget* l) {
  QString s;
  for (int i = 0; i < l->count(); ++i) s += l->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

// The reverse of stati. Disabled items are skipped, so a tick saved earlier cannot switch on an
// economic column that the user may not have now.
void applicaStati(QListWidget* l, const QString& s) {
  // Stops at the shorter of the two: with a saved "10" and five items, the last three keep their
  // catalogue ticks.
  for (int i = 0; i < l->count() && i < s.size(); ++i) {
    QListWidgetItem* v = l->item(i);
    if (v->flags() & Qt::ItemIsEnabled) v->setCheckState(s.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
  }
}

QString importo(double v) { return shared::FormattaNumeroNonZero(2, v); }

// These captions must stay in step with ImportoColonnaElenco: one added only here would be treated
// as money but always give 0.
bool colonnaImporto(const QString& c) {
  return c == QLatin1String("Totale dovuto dal cliente") || c == QLatin1String("Totale acconti ricevuti") ||
         c == QLatin1String("Totale parcelle pagate") || c == QLatin1String("Saldo");
}

}  // namespace

// Compares the whole caption exactly. The PDF and the workbook can sum a column without checking
// its kind, since text columns yield 0.
double ImportoColonnaElenco(const RigaStampaPratiche& r, const QString& c) {
  if (c == QLatin1String("Totale dovuto dal cliente")) return r.totaleDovuto;
  if (c == QLatin1String("Totale acconti ricevuti")) return r.totaleAcconti;
  if (c == QLatin1String("Totale parcelle pagate")) return r.totaleParcelleIncassate;
  // The balance is optional; a practice without one adds 0 to the total.
  if (c == QLatin1String("Saldo")) return r.saldoDovuto.value_or(0);
  return 0;
}

QString TestoColonnaElenco(const RigaStampaPratiche& r, const QString& c) {
  // An invalid date, such as that of a practice not yet closed, becomes an empty text.
  const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  if (c == QLatin1String("Data di apertura")) return data(r.dataApertura);
  if (c == QLatin1String("Data di chiusura")) return data(r.dataChiusura);
  if (c == QLatin1String("Intestatario")) return r.intestatario;
  if (c == QLatin1String("Breve descrizione della pratica")) return r.descrizioneBreve;
  if (c == QLatin1String("Numero pratica")) return r.archivioPratica;
  if (c == QLatin1String("Archivio storico")) return r.archivioStorico;
  if (c == QLatin1String("Archivio disegni")) return r.archivioDisegni;
  // Two captions share the same source field; the workbook writer tells "Dati fatture" apart to
  // give it wrapping and a fixed width.
  if (c == QLatin1String("Dati fatture") || c == QLatin1String("Fatturata")) return r.fatturata;
  // The sub-state replaces the state when there is one, so the column shows the more precise of
  // the two.
  if (c == QLatin1String("Stato")) return r.sottostato.isEmpty() ? r.stato : r.sottostato;
  if (c == QLatin1String("Curata da")) return r.curataDa;
  if (colonnaImporto(c)) return importo(ImportoColonnaElenco(r, c));
  // An unknown caption gives an empty cell instead of an error, so a misspelt one shows up as a
  // blank column.
  return {};
}

// The order of the steps counts: both tabs are built before presetta, which sets their boxes and
// ticks, and the buttons are created before the print button is connected.
TStampaElenchiPraticheForm::TStampaElenchiPraticheForm(const QString& memoriaRegistro, const QString& ordinamento, QWidget* parent)
    : QDialog(parent), memoria_(memoriaRegistro), ordinamento_(ordinamento) {
  setObjectName(QStringLiteral("TStampaElenchiPraticheForm"));
  setWindowTitle(QStringLiteral("Stampa Elenchi Pratiche"));
  auto* l = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  auto* pr = new QWidget;
  pr->setObjectName(QStringLiteral("cxTabSheetREPORT"));
  auto* pd = new QWidget;
  pd->setObjectName(QStringLiteral("cxTabSheetDETTAGLIATO"));
  PageControl->addTab(pr, QStringLiteral("Report "));
  PageControl->addTab(pd, QStringLiteral("Dettagliata "));
  costruisci(report, pr, QString(), false);
  costruisci(dettaglio, pd, QStringLiteral("DETT"), true);
  // The format choice exists only on the report tab; the detailed list is written as PDF whatever
  // is chosen here.
  cxImageComboBoxTIPOSTAMPA = new QComboBox(pr);
  cxImageComboBoxTIPOSTAMPA->setObjectName(QStringLiteral("cxImageComboBoxTIPOSTAMPA"));
  cxImageComboBoxTIPOSTAMPA->addItem(QStringLiteral("PDF"), 1);
  cxImageComboBoxTIPOSTAMPA->addItem(QStringLiteral("EXCEL"), 2);
  // The cast relies on costruisci having given the page a QFormLayout, so this must come after the
  // call that builds the report tab.
  static_cast<QFormLayout*>(pr->layout())->addRow(QStringLiteral(" Formato:"), cxImageComboBoxTIPOSTAMPA);
  l->addWidget(PageControl, 1);
  l->addLayout(PulsantiStampaChiudi(this, ButtonSTAMPA, ButtonCHIUDI));
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] { ButtonSTAMPAClick(); });
  presetta(ordinamento);
  resize(620, 640);
}

TStampaElenchiPraticheForm::~TStampaElenchiPraticheForm() = default;

// Fills one tab and stores its controls in c. The suffix s keeps the object names of the two tabs
// distinct, while dett selects the detailed catalogue and the shorter sort list.
void TStampaElenchiPraticheForm::costruisci(ControlliElenco& c, QWidget* pagina, const QString& s, bool dett) {
  auto* f = new QFormLayout(pagina);
  auto combo = [&](const char* nome, const QStringList& voci) {
    auto* b = new QComboBox(pagina);
    b->setObjectName(QLatin1String(nome) + s);
    b->addItems(voci);
    return b;
  };
  c.utenti = combo("cxComboBoxUTENTI", {QStringLiteral("TUTTI")});
  if (db::Session* d = shared::SessioneDati()) {
    db::Query q(d);
    q.setSql(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE UTENTI = ? AND LOGIN IS NOT NULL ORDER BY LOGIN"));
    q.addBind(QStringLiteral("SI"));
    // If the query fails to open, the loop does not run and the box is left with "TUTTI" alone.
    for (q.open(); q.isActive() && !q.eof(); q.next()) c.utenti->addItem(q.value(0).toString());
  }
  f->addRow(QStringLiteral(" Utente che ha curato la pratica:"), c.utenti);
  c.stato = combo("cxImageComboBoxSTATO", kStati);
  c.sottostato = new QComboBox(pagina);
  c.sottostato->setObjectName(QStringLiteral("cxImageComboBoxSOTTOSTATO") + s);
  shared::CaricaComboSottostati(c.sottostato, true);
  auto* riga = new QHBoxLayout;
  riga->addWidget(c.stato, 1);
  riga->addWidget(c.sottostato, 1);
  f->addRow(QStringLiteral(" Stato pratica:"), riga);
  // c is captured by reference, which holds because it is one of the form's own members, report or
  // dettaglio; passing a local ControlliElenco would leave the slot with a dangling reference.
  connect(c.stato, &QComboBox::currentIndexChanged, this, [&c] {
    const bool inCorso = c.stato->currentIndex() == 0;
    c.sottostato->setVisible(inCorso);
    // Going back to the first entry stops a sub-state chosen earlier from returning unseen when
    // the state is set to "IN CORSO" again.
    if (!inCorso) c.sottostato->setCurrentIndex(0);
  });
  c.tipologia = combo("cxComboBoxTIPOLOGIA", kTipologie);
  f->addRow(QStringLiteral(" Tipologia pratiche:"), c.tipologia);
  c.filtro = combo("cxImageComboBoxFILTRO", {QStringLiteral("DATA"), QStringLiteral("NUMERO")});
  f->addRow(QStringLiteral(" Filtra per:"), c.filtro);
  c.inizio = new shared::EditorData(pagina);
  c.inizio->setObjectName(QStringLiteral("cxDateEditINIZIO") + s);
  c.fine = new shared::EditorData(pagina);
  c.fine->setObjectName(QStringLiteral("cxDateEditFINE") + s);
  for (shared::EditorData* e : {c.inizio, c.fine}) {
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // The first date means "no bound", shown as an empty box.
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(e->minimumDate());
  }
  c.numeroInizio = new QLineEdit(pagina);
  c.numeroInizio->setObjectName(QStringLiteral("cxTextEditNUMEROINIZIO") + s);
  c.numeroFine = new QLineEdit(pagina);
  c.numeroFine->setObjectName(QStringLiteral("cxTextEditNUMEROFINE") + s);
  auto* date = new QWidget(pagina);
  auto* ld = new QHBoxLayout(date);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->addWidget(new QLabel(QStringLiteral(" Data iniziale:")));
  ld->addWidget(c.inizio);
  ld->addWidget(new QLabel(QStringLiteral(" Data finale:")));
  ld->addWidget(c.fine);
  auto* numeri = new QWidget(pagina);
  auto* ln = new QHBoxLayout(numeri);
  ln->setContentsMargins(0, 0, 0, 0);
  ln->addWidget(new QLabel(QStringLiteral(" Dal numero:")));
  ln->addWidget(c.numeroInizio);
  ln->addWidget(new QLabel(QStringLiteral(" Al numero:")));
  ln->addWidget(c.numeroFine);
  f->addRow(date);
  f->addRow(numeri);
  // Matches the filter box, which starts on "DATA"; the slot below runs only when the index
  // changes, so the first layout has to be set by hand.
  numeri->hide();
  connect(c.filtro, &QComboBox::currentIndexChanged, this, [date, numeri](int i) {
    date->setVisible(i == 0);
    numeri->setVisible(i != 0);
  });
  c.parcelle = combo("cxComboBoxPARCFATTURATE", {QStringLiteral("TUTTE"), QStringLiteral("SI"), QStringLiteral("NO")});
  f->addRow(dett ? QStringLiteral(" Parcella emesse:") : QStringLiteral(" Parcella emessa:"), c.parcelle);
  QStringList ordini = {QStringLiteral("Data apertura"), QStringLiteral("Numero pratica"), QStringLiteral("Descrizione pratica"),
                        dett ? QStringLiteral("Nome Primo intestatario") : QStringLiteral("Nome primo intestatario")};
  // These two are entries 4 and 5 of kCampiOrdine. The detailed tab does not have them, which
  // presetta allows for.
  if (!dett) ordini << QStringLiteral("Stato della pratica") << QStringLiteral("Storico pratica");
  c.ordinamento = combo("cxComboBoxORDINAMENTO", ordini);
  c.ordine = combo("cxComboBoxORDINE", {QStringLiteral("CRESCENTE"), QStringLiteral("DECRESCENTE")});
  auto* ro = new QHBoxLayout;
  ro->addWidget(c.ordinamento, 2);
  ro->addWidget(c.ordine, 1);
  f->addRow(QStringLiteral(" Ordinamento:"), ro);
  c.font = new QFontComboBox(pagina);
  c.font->setObjectName(QStringLiteral("cxFontNameComboBoxELENCHIPRATICHE") + s);
  c.font->setCurrentFont(QFont(QStringLiteral("Arial")));
  f->addRow(QStringLiteral(" Font:"), c.font);
  c.colonne = new QListWidget(pagina);
  c.colonne->setObjectName(dett ? QStringLiteral("cxCheckListBoxDETTAGLIO") : QStringLiteral("cxCheckListBoxREPORT"));
  const bool economiche = VociEconomicheDisponibili();
  if (dett) {
    for (const QString& t : CatalogoColonneDettaglio()) {
      auto* v = new QListWidgetItem(t, c.colonne);
      v->setCheckState(Qt::Checked);
    }
    // The last item of the detailed catalogue stands for the economic block, not for a column.
    // ButtonSTAMPAClick finds it by the same position, so new detailed columns must go before it.
    QListWidgetItem* analisi = c.colonne->item(c.colonne->count() - 1);
    if (!economiche) {
      analisi->setCheckState(Qt::Unchecked);
      analisi->setFlags(analisi->flags() & ~Qt::ItemIsEnabled);
    }
  } else {
    for (const VoceColonnaReport& v : CatalogoColonneReport()) {
      auto* x = new QListWidgetItem(QString::fromUtf8(v.titolo), c.colonne);
      // The catalogue decides the first ticks; presetta may then replace them with the saved ones
      // on the enabled items.
      x->setCheckState(v.spuntata ? Qt::Checked : Qt::Unchecked);
      if (v.economica && !economiche) x->setFlags(x->flags() & ~Qt::ItemIsEnabled);
    }
  }
  f->addRow(QStringLiteral(" Colonne da stampare:"), c.colonne);
}

void TStampaElenchiPraticheForm::presetta(const QString& ordinamento) {
  // The state from the practice tree's node: the whole register lists every state.
  const int nodo = nodoAlberoPratiche();
  // Node 3 gives index 1, "SOSPESA"; node 1, or anything outside 2 to 5, gives index 4, "TUTTE".
  for (ControlliElenco* c : {&report, &dettaglio}) c->stato->setCurrentIndex(nodo >= 2 && nodo <= 5 ? nodo - 2 : 4);
  // With a single state focused in the tree the report is tied to that state, while the detailed
  // tab leaves the box free.
  report.stato->setEnabled(nodo < 2 || nodo > 5);
  // The sort from the register's words: the field, then the direction's trailing word.
  const QString o = ordinamento.trimmed().toUpper();
  // "ARCHIVIOPRATICA DESC" gives entry 1 and descending. A field that is not in the list gives -1,
  // which leaves the sort box without a selection.
  const int voce = int(kCampiOrdine.indexOf(o.section(QLatin1Char(' '), 0, 0)));
  const int verso = o.endsWith(QLatin1String(" DESC")) ? 1 : 0;
  for (ControlliElenco* c : {&report, &dettaglio}) {
    // "STATO" is entry 4: valid among the six of the report, but beyond the four of the detailed
    // tab, where the box is left unselected.
    c->ordinamento->setCurrentIndex(voce < c->ordinamento->count() ? voce : -1);
    c->ordine->setCurrentIndex(verso);
  }
  // The ticks the user left, but never the economic items he may not have.
  const qint64 u = utenteCorrente();
  // The present ticks go in as the state to start from and the returned string is applied. The
  // last argument is false here and true in salvaStati, where the ticks are stored.
  applicaStati(report.colonne, shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXREPORT"), stati(report.colonne), false));
  applicaStati(dettaglio.colonne,
               shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXDETTAGLIO"), stati(dettaglio.colonne), false));
}

void TStampaElenchiPraticheForm::salvaStati() const {
  const qint64 u = utenteCorrente();
  shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXREPORT"), stati(report.colonne), true);
  shared::SalvaStatoControlli(u, kNomeForm, QStringLiteral("CXCHECKLISTBOXDETTAGLIO"), stati(dettaglio.colonne), true);
}

// Accepting, rejecting and closing the window all end in done, so saving here covers each way out
// with a single call.
void TStampaElenchiPraticheForm::done(int r) {
  salvaStati();
  QDialog::done(r);
}

bool TStampaElenchiPraticheForm::dettagliata() const { return PageControl->currentIndex() == 1; }

// Both the date and the number range are filled in; perNumero tells which of them the user chose
// to filter by.
FiltroStampaPratiche TStampaElenchiPraticheForm::filtro() const {
  const ControlliElenco& c = dettagliata() ? dettaglio : report;
  FiltroStampaPratiche f;
  f.perNumero = c.filtro->currentIndex() == 1;
  f.dalNumero = c.numeroInizio->text().trimmed();
  f.alNumero = c.numeroFine->text().trimmed();
  // The comparison is strict because the minimum date, 01/01/1900, stands for an empty box: f.dal
  // is then left unset, and 02/01/1900 is the earliest usable bound.
  if (c.inizio->date() > c.inizio->minimumDate()) f.dal = c.inizio->date();
  if (c.fine->date() > c.fine->minimumDate()) f.al = c.fine->date();
  f.utente = c.utenti->currentText();
  f.stato = c.stato->currentText();
  // isHidden tells whether the box itself was hidden by the state's slot, so the sub-state counts
  // only while "IN CORSO" is chosen.
  f.sottostato = c.sottostato->isHidden() ? QString() : c.sottostato->currentText();
  f.tipologia = c.tipologia->currentText();
  f.parcelle = c.parcelle->currentText();
  return f;
}

// Returns the path of the written file. Each failure path enables the button again and leaves the
// dialog open so that the choices can be changed; on success the dialog closes, so the button
// stays disabled.
QString TStampaElenchiPraticheForm::ButtonSTAMPAClick() {
  db::Session* dati = shared::SessioneDati();
  if (!dati) return {};
  const bool dett = dettagliata();
  const ControlliElenco& c = dett ? dettaglio : report;
  ButtonSTAMPA->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The columns.
  QStringList titoli;
  QList<double> larghezze;
  bool analisi = false;
  for (int i = 0; i < c.colonne->count(); ++i) {
    if (c.colonne->item(i)->checkState() != Qt::Checked) continue;
    // The economic block becomes an option of the PDF instead of a caption in titoli.
    if (dett && i == c.colonne->count() - 1) {
      analisi = true;
      continue;
    }
    titoli << c.colonne->item(i)->text();
    // i is the position in the catalogue, not in titoli. Widths are added only together with a
    // caption, so the two lists stay parallel: with items 0 and 3 ticked, larghezze holds the
    // widths of columns 0 and 3.
    if (!dett) larghezze << LarghezzaColonnaReport(i, report.stato->currentText());
  }
  OpzioniTabellaStampa o;
  // The advances are requested only when they will be shown: through the economic block on the
  // detailed list, through their own column on the report.
  o.acconti = dett ? analisi : titoli.contains(QStringLiteral("Totale acconti ricevuti"));
  o.dettagliata = dett;
  QVector<RigaStampaPratiche> righe;
  QString errore, file;
  // Reads the register's list in the register's order; the filter and the sort of the dialog are
  // applied afterwards to the rows in memory.
  const bool letta = RiempiTabellaStampaPratiche(*dati, memoria_, ordinamento_, o, &righe, &errore);
  // Restored before the result is tested, so that the wait cursor is gone on both paths and does
  // not stay over an error message.
  QApplication::restoreOverrideCursor();
  if (!letta) {
    ButtonSTAMPA->setEnabled(true);
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare l'elenco delle pratiche"), errore);
    return {};
  }
  const int voce = c.ordinamento->currentIndex();
  const QVector<RigaStampaPratiche> scelte = SelezioneStampaPratiche(
      *dati, righe, filtro(), voce, c.ordine->currentIndex() == 1 ? VersoStampa::Decrescente : VersoStampa::Crescente);
  const bool excel = !dett && cxImageComboBoxTIPOSTAMPA->currentData().toInt() == 2;
  // The detailed list has no widths to fit, so the call is skipped for it.
  const bool entra = dett || AdattaColonneReport(titoli, larghezze);
  // Columns that do not fit the page stop only the PDF; a sheet has no page width to respect and
  // is written anyway.
  if (!excel && !entra) {
    shared::MostraMessaggio(MessaggioColonneTroppoLarghe());
    ButtonSTAMPA->setEnabled(true);
    return {};
  }
  bool ok = false;
  if (excel) {
    file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Stampa elenchi pratiche"), QStringLiteral("xlsx"),
                                       shared::DocumentoEsistente::Sovrascrivi);
    sheet::LibroXlsx libro;
    ScriviFoglioElenchiPratiche(libro, scelte, titoli);
    // An empty file name means that no output name was obtained: nothing is written, and the
    // failure branch below ends without a message of its own.
    ok = !file.isEmpty() && libro.salva(file, &errore);
  } else {
    file = shared::NomeDocumentoUscita(shared::TempPath + (dett ? QStringLiteral("/Elenco pratiche dettagliato")
                                                                 : QStringLiteral("/Elenco pratiche report")),
                                       QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
    OpzioniPdfElenco p;
    p.font = c.font->currentFont().family();
    p.colonne = titoli;
    p.larghezze = larghezze;
    p.analisi = analisi;
    p.statoScelto = c.stato->currentText();
    ok = !file.isEmpty() && (dett ? StampaElencoDettagliatoPdf(scelte, p, file, &errore)
                                  : StampaElencoReportPdf(scelte, p, file, &errore));
  }
  if (!ok) {
    ButtonSTAMPA->setEnabled(true);
    if (!file.isEmpty()) shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere l'elenco delle pratiche"), errore);
    return {};
  }
  if (QFile::exists(file)) shared::ApriFile(file);
  // Goes through done, which saves the ticks.
  accept();
  return file;
}

// Row 0 holds the captions and the practices start at row 1. The totals are added up in the same
// pass that writes the amounts.
void ScriviFoglioElenchiPratiche(sheet::LibroXlsx& libro, const QVector<RigaStampaPratiche>& righe, const QStringList& colonne) {
  using sheet::AllineamentoOrizzontale;
  using sheet::StileBordo;
  const int foglio = libro.aggiungiFoglio(QStringLiteral("Elenchi pratiche"));
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  const auto cella = [&](int riga, int col, const QString& t, AllineamentoOrizzontale a, unsigned font, int sfondo, int formato,
                         bool aCapo) {
    // The call works on its own copy of the column, so the caller's loop counter cannot be changed
    // by it.
    int c = col;
    shared::ScriviCellaFoglio(libro, foglio, t, riga, c, a, shared::ColoreNessuno, 10, font, sfondo, formato, StileBordo::Sottile,
                              StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile, false, 0, 0, StileBordo::Nessuno,
                              aCapo, false);
  };
  constexpr int kAzzurro = 217 | (225 << 8) | (242 << 16);
  for (int c = 0; c < colonne.size(); ++c)
    cella(0, c, colonne.at(c), AllineamentoOrizzontale::Centro, shared::FontNormale, kAzzurro, 0, true);
  sheet::Foglio& f = libro.foglio(foglio);
  f.setAltezzaRiga(0, 30);  // 40 pixels
  // One slot per column, text columns included, so that a total is found by the column's own
  // index; those slots stay 0.
  QVector<double> totali(colonne.size(), 0);
  int riga = 1;
  for (const RigaStampaPratiche& r : righe) {
    for (int c = 0; c < colonne.size(); ++c) {
      const QString& t = colonne.at(c);
      if (colonnaImporto(t)) {
        const double v = ImportoColonnaElenco(r, t);
        // The unrounded amount is summed, not the formatted text of the cell.
        totali[c] += v;
        cella(riga, c, importo(v), AllineamentoOrizzontale::Destra, shared::FontNormale, shared::SfondoNessuno, 4, false);
      } else if (t == QLatin1String("Dati fatture")) {
        // Text as written: its lines are not numbers.
        int k = c;
        shared::ScriviCellaFoglio(libro, foglio, QString(), riga, k, AllineamentoOrizzontale::Sinistra, shared::ColoreNessuno, 10,
                                  shared::FontNormale, shared::SfondoNessuno, 49, StileBordo::Sottile, StileBordo::Sottile,
                                  StileBordo::Sottile, StileBordo::Sottile, false, 0, 0, StileBordo::Nessuno, true, false);
        // The cell is first styled with an empty text, then given its value directly. "A\r\nB"
        // becomes "A\nB", as a line break inside a sheet cell is a single line feed.
        f.cella(riga, c).valore = QString(r.fatturata).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      } else {
        int k = c;
        shared::ScriviCellaFoglio(libro, foglio, QString(), riga, k, AllineamentoOrizzontale::Sinistra, shared::ColoreNessuno, 10,
                                  shared::FontNormale, shared::SfondoNessuno, 0, StileBordo::Sottile, StileBordo::Sottile,
                                  StileBordo::Sottile, StileBordo::Sottile, false, 0, 0, StileBordo::Nessuno, false, false);
        // Stored directly as well, so the text reaches the cell as it is and not by way of the
        // cell-writing helper.
        f.cella(riga, c).valore = TestoColonnaElenco(r, t);
      }
    }
    ++riga;
  }
  // riga now points just below the last practice. The row is written when at least one total is
  // above zero after rounding: 0.004 becomes 0.00 and does not count, and an empty list gets no
  // totals row.
  if (std::any_of(totali.cbegin(), totali.cend(), [](double v) { return shared::Arrotonda(2, v) > 0; }))
    for (int c = 0; c < colonne.size(); ++c)
      cella(riga, c, colonnaImporto(colonne.at(c)) ? importo(totali[c]) : QString(), AllineamentoOrizzontale::Destra,
            shared::FontGrassetto, shared::SfondoNessuno, 4, false);
  // Widths: "Dati fatture" 300 pixels, the others to their longest text.
  for (int c = 0; c < colonne.size(); ++c) {
    if (colonne.at(c) == QLatin1String("Dati fatture")) {
      // Sheet widths are in characters: 300 pixels less 5 of padding, at 7 pixels each, make about
      // 42.1.
      f.setLarghezzaColonna(c, (300.0 - 5) / 7);
      continue;
    }
    // Starts from the caption's length, so a column of short or empty texts still has room for its
    // heading.
    int n = int(colonne.at(c).size());
    for (const RigaStampaPratiche& r : righe) n = std::max<int>(n, int(TestoColonnaElenco(r, colonne.at(c)).size()));
    // A longest text of 20 characters gives 20 * 1.1 + 2 = 24 units, the extra being a margin for
    // wide letters.
    f.setLarghezzaColonna(c, n * 1.1 + 2);
  }
}

// The dialog lives on the stack and exec blocks until it closes; without a main window it simply
// has no parent.
void EseguiStampaElenchiPratiche(const QString& memoriaRegistro, const QString& ordinamento) {
  shared::DatiMainForm* m = shared::MainForm();
  TStampaElenchiPraticheForm d(memoriaRegistro, ordinamento, m ? m->finestra : nullptr);
  d.exec();
}

// Fills a slot in the shared services, through which the register can open the dialog without
// including this form. Until this has run the slot is not set from here.
void registraStampeElenchi() {
  shared::ServiziAree::registroPratiche().stampaElencoPratiche = [](const QString& memoria, const QString& ordinamento) {
    EseguiStampaElenchiPratiche(memoria, ordinamento);
  };
}

// Hands the two buttons back through the reference parameters. Only "Chiudi" is connected; the
// caller must connect "Stampa" after this call, since the pointer is not set before it.
QHBoxLayout* PulsantiStampaChiudi(QDialog* dialogo, QPushButton*& stampa, QPushButton*& chiudi) {
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  stampa = new QPushButton(QStringLiteral("Stampa"), dialogo);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  chiudi = new QPushButton(QStringLiteral("Chiudi"), dialogo);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  pulsanti->addWidget(stampa);
  pulsanti->addWidget(chiudi);
  QObject::connect(chiudi, &QPushButton::clicked, dialogo, &QDialog::reject);
  return pulsanti;
}

}  // namespace practices
