/*
 * Shows the list of subjects above the card of the current one, with group selector, quick search
 * and filter button. Everything works on the single subjects table owned by the main form: grid,
 * searches, filter and record commands move or narrow that table, and the page then brings
 * selection and title into line. The constructor builds the widgets, while dopoAccesso binds them
 * to the data once an archive is open and may run again for another. The filter's text and options
 * live in the page, so they outlast a switch to the simple list.
 */
#include "subjects/PaginaSoggetti.h"

#include "platform/db/Table.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/GestoriForm.h"
#include "subjects/GetFilterForm.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziStampe.h"
#include "subjects/ElencoSoggetti.h"
#include "subjects/imports/Importazioni.h"
#include "subjects/prints/AzioniStampe.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QToolTip>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QUuid>
#include <QVBoxLayout>

namespace subjects {

namespace {

// Looked up at each use instead of being stored. It is null when there is no main form, which the
// callers test for.
db::Table* soggetti() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->TableSOGGETTI : nullptr;
}

// Translates the list's column descriptions into the grid's own.
QList<shared::ColonnaGriglia> colonneGriglia() {
  QList<shared::ColonnaGriglia> out;
  for (const ColonnaElenco& c : ColonneElencoSoggetti()) {
    shared::ColonnaGriglia g;
    g.campo = c.campo;
    g.titolo = c.didascalia;
    g.tag = c.tag;
    // A negative tag keeps a column hidden even when its description marks it visible.
    g.visibile = c.visibile && c.tag >= 0;
    // Widths by design, until the user's layout gives its own.
    if (c.campo == QLatin1String("CODICEUTENTE")) g.larghezza = 70;
    if (c.campo == QLatin1String("COGNOME-RAGSOC")) g.larghezza = 260;
    if (c.campo == QLatin1String("NOME")) g.larghezza = 160;
    if (c.campo == QLatin1String("LDIRES")) g.larghezza = 160;
    if (c.campo == QLatin1String("PDIRES")) g.larghezza = 50;
    // Columns with a rule compute their text from other fields of the row. The description is
    // captured by copy because the function outlives this loop; the row is captured by reference,
    // as it is used just during the call.
    if (c.regola != RegolaColonna::Nessuna)
      g.testo = [c](const shared::RigaGriglia& r) {
        return TestoColonnaElenco(c, [&r](const QString& campo) { return r.valore(campo); });
      };
    out << g;
  }
  return out;
}

}  // namespace

void riempiMenuSoggetti(QMenu* menu);  // PaginaSoggettiAppunti.cpp

// Each page object gets a fresh random id. costruisci has to run first, since the lines after it
// use the grid it creates.
PaginaSoggetti::PaginaSoggetti(QWidget* parent)
    : shared::Pagina(0, parent), idFinestra_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setObjectName(QStringLiteral("TabSheetELENCOSOGGETTI"));
  setWindowTitle(QStringLiteral("Elenco soggetti"));
  costruisci();
  costruisciMenu();
  // Subjects are dragged out of the list and dropped on it from other windows.
  GridSOGGETTIDBTableView1->viewport()->installEventFilter(this);
  GridSOGGETTIDBTableView1->viewport()->setAcceptDrops(true);
  collegaAzioni();
}

PaginaSoggetti::~PaginaSoggetti() = default;

void PaginaSoggetti::costruisci() {
  TitoloPanelRovivSOGGETTI = new QLabel(this);
  TitoloPanelRovivSOGGETTI->setObjectName(QStringLiteral("TitoloPanelRovivSOGGETTI"));
  QFont grassetto = TitoloPanelRovivSOGGETTI->font();
  grassetto.setBold(true);
  TitoloPanelRovivSOGGETTI->setFont(grassetto);
  TitoloPanelRovivSOGGETTI->setToolTip(QStringLiteral("Doppio clic: visualizza/nascondi elenco soggetti"));
  // QLabel has no double-click signal, so the page watches the label's events instead.
  TitoloPanelRovivSOGGETTI->installEventFilter(this);

  PanelELENCOSOGGETTITOP = new QWidget(this);
  PanelELENCOSOGGETTITOP->setObjectName(QStringLiteral("PanelELENCOSOGGETTITOP"));
  // A plain QWidget takes no focus by default, and impostaFiltro moves the focus to this panel.
  PanelELENCOSOGGETTITOP->setFocusPolicy(Qt::StrongFocus);
  LookupComboBoxGRUPPI = new QComboBox(PanelELENCOSOGGETTITOP);
  LookupComboBoxGRUPPI->setObjectName(QStringLiteral("LookupComboBoxGRUPPI"));
  LookupComboBoxGRUPPI->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  TextEditRICERCAVELOCE = new QLineEdit(PanelELENCOSOGGETTITOP);
  TextEditRICERCAVELOCE->setObjectName(QStringLiteral("TextEditRICERCAVELOCE"));
  TextEditRICERCAVELOCE->setPlaceholderText(QStringLiteral("Ricerca veloce"));
  TextEditRICERCAVELOCE->setClearButtonEnabled(true);
  ButtonIMPOSTAFILTRO = new QPushButton(QStringLiteral("Imposta filtro"), PanelELENCOSOGGETTITOP);
  ButtonIMPOSTAFILTRO->setObjectName(QStringLiteral("ButtonIMPOSTAFILTRO"));
  ButtonIMPOSTAFILTRO->setToolTip(QStringLiteral("Imposta filtro su elenco soggetti"));
  // Hidden stands for the simple list. This state is also the page's record of its mode, read by
  // ricercaAvanzata.
  ButtonIMPOSTAFILTRO->hide();
  auto* alto = new QHBoxLayout(PanelELENCOSOGGETTITOP);
  alto->setContentsMargins(0, 0, 0, 0);
  alto->addWidget(LookupComboBoxGRUPPI);
  alto->addWidget(TextEditRICERCAVELOCE, 1);
  alto->addWidget(ButtonIMPOSTAFILTRO);

  PanelTENDINA = new QWidget(this);
  PanelTENDINA->setObjectName(QStringLiteral("PanelTENDINA"));
  GridSOGGETTIDBTableView1 = new shared::VistaGriglia(PanelTENDINA);
  GridSOGGETTIDBTableView1->setObjectName(QStringLiteral("GridSOGGETTIDBTableView1"));
  GridSOGGETTIDBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSOGGETTIDBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSOGGETTIDBTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridSOGGETTIDBTableView1->setSortingEnabled(false);
  GridSOGGETTIDBTableView1->horizontalHeader()->setSectionsMovable(false);
  GridSOGGETTIDBTableView1->horizontalHeader()->setStretchLastSection(true);
  GridSOGGETTIDBTableView1->horizontalHeader()->setMinimumHeight(33);
  GridSOGGETTIDBTableView1->verticalHeader()->hide();
  auto* tendina = new QVBoxLayout(PanelTENDINA);
  tendina->setContentsMargins(0, 0, 0, 0);
  tendina->addWidget(PanelELENCOSOGGETTITOP);
  tendina->addWidget(GridSOGGETTIDBTableView1, 1);

  PanelSCHEDA = new QWidget(this);
  PanelSCHEDA->setObjectName(QStringLiteral("PanelSCHEDA"));
  // Left empty here; impostaScheda puts the card into this layout.
  auto* scheda = new QVBoxLayout(PanelSCHEDA);
  scheda->setContentsMargins(0, 0, 0, 0);

  divisore_ = new QSplitter(Qt::Vertical, this);
  divisore_->addWidget(PanelTENDINA);
  divisore_->addWidget(PanelSCHEDA);
  divisore_->setStretchFactor(0, 1);
  divisore_->setStretchFactor(1, 1);
  auto* l = new QVBoxLayout(this);
  l->addWidget(TitoloPanelRovivSOGGETTI);
  l->addWidget(divisore_, 1);

  // A change of index by code fires this as well, which is why dopoAccesso blocks the signal while
  // it fills the list.
  connect(LookupComboBoxGRUPPI, &QComboBox::currentIndexChanged, this, &PaginaSoggetti::ImpostaGruppoSoggetti);
  connect(TextEditRICERCAVELOCE, &QLineEdit::textChanged, this, &PaginaSoggetti::ricercaVeloce);
  connect(ButtonIMPOSTAFILTRO, &QPushButton::clicked, this, &PaginaSoggetti::impostaFiltro);
}

// Called by the constructor and again by dopoAccesso, because the action list may not exist at the
// first call. Remembering the list already connected keeps a command from running twice per click.
void PaginaSoggetti::collegaAzioni() {
  shared::ElencoAzioni* azioni = shared::ActionListMAIN();
  if (!azioni || azioniCollegate_ == azioni) return;
  azioniCollegate_ = azioni;
  // The main window's generic commands act here only while this page is on show.
  const auto collega = [&](const char* nome, auto gestore) {
    // A name missing from the list is skipped. Having the page as context ends the connection when
    // the page is destroyed.
    if (QAction* a = azioni->perNome(QString::fromLatin1(nome)))
      connect(a, &QAction::triggered, this, [this, gestore] {
        if (isVisible()) gestore();
      });
  };
  collega("ActionAPPENDI", [this] { eseguiAzione(shared::AzioneRecord::Appendi); });
  collega("ActionAPPENDICORRELATO", [this] { eseguiAzione(shared::AzioneRecord::Appendi); });
  collega("ActionDUPLICA", [this] { eseguiAzione(shared::AzioneRecord::Duplica); });
  collega("ActionELIMINA", [this] { eseguiAzione(shared::AzioneRecord::Elimina); });
  collega("ActionVISUALIZZAEDITOR", [this] { eseguiAzione(shared::AzioneRecord::VisualizzaEditor); });
  collega("ActionTENDINA", [this] { alternaElenco(); });
  // The number tells eseguiAppunti which command was given: 1 for Taglia, 2 for Copia, 3 for
  // Incolla.
  collega("ActionTAGLIA", [this] { eseguiAppunti(1); });
  collega("ActionCOPIA", [this] { eseguiAppunti(2); });
  collega("ActionINCOLLA", [this] { eseguiAppunti(3); });
  // These too are set up once per action list, thanks to the check at the top.
  prints::CollegaStampe(*this, *azioni);
  riempiMenuSoggetti(PopupMenuSOGGETTI);
  imports::CollegaAzioniImportazione(azioni);
}

// The page becomes the card's owner through the panel. That parentage is also what lets
// findChildren reach the card later on.
void PaginaSoggetti::impostaScheda(QWidget* scheda) {
  if (!scheda) return;
  scheda->setParent(PanelSCHEDA);
  PanelSCHEDA->layout()->addWidget(scheda);
}

// Binds the page to the archive just opened. The model and its table connections are made on the
// first run only, since repeating them would handle each change twice; group list, layout and
// title are redone on each run.
void PaginaSoggetti::dopoAccesso() {
  shared::DatiMainForm* m = shared::MainForm();
  db::Table* t = soggetti();
  if (!m || !t) return;
  collegaAzioni();
  if (!modello_) {
    modello_ = new shared::ModelloTabella(t, colonneGriglia(), this);
    GridSOGGETTIDBTableView1->impostaModello(modello_);
    connect(t, &db::Table::afterPost, this, &PaginaSoggetti::dopoModifica);
    connect(t, &db::Table::rowRemoved, this, &PaginaSoggetti::dopoModifica);
    // A re-read of the rows (an import, a refresh from another command) changes the count.
    connect(t, &db::Table::rowsReset, this, [this] { AggiornaTitoloElencoSoggetti(ricercaAvanzata()); });
  }
  {
    // Clearing and refilling change the current index, and each change would set the group on a
    // half-filled list. The group is set once, further down.
    const QSignalBlocker blocco(LookupComboBoxGRUPPI);
    LookupComboBoxGRUPPI->clear();
    if (m->TableGRUPPI.isActive())
      for (m->TableGRUPPI.first(); !m->TableGRUPPI.isEmpty() && !m->TableGRUPPI.eof(); m->TableGRUPPI.next())
        LookupComboBoxGRUPPI->addItem(m->TableGRUPPI.text(QStringLiteral("DESCRIZIONEPLURALE")));
    if (LookupComboBoxGRUPPI->count() > 0) LookupComboBoxGRUPPI->setCurrentIndex(0);
  }
  // This product always shows all subjects: the selector stays disabled.
  LookupComboBoxGRUPPI->setEnabled(false);
  // Needs the model made above, because the captions of the free fields are written to it.
  CaricaLayoutElencoSoggetti();
  // Called directly because the signal that would normally do it was blocked during the fill.
  ImpostaGruppoSoggetti();
  // The identity documents' kinds of the archive just opened (the card was made before it).
  for (SchedaSoggetto* card : findChildren<SchedaSoggetto*>()) card->CaricaTipiDocIdentita();
  // The protocol register's grid starts from its default columns (MostraPaginaIniziale).
  if (m->TableUTENTECORRENTE.isActive() && !m->TableUTENTECORRENTE.isEmpty())
    CreaLayoutProtocolliPredefinito(m->SessionDATA, m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong());
}

void PaginaSoggetti::primaDellaChiusura() { SalvaLayoutElencoSoggetti(); }

QWidget* PaginaSoggetti::focusPredefinito() const { return GridSOGGETTIDBTableView1; }

// Renews just the count and wording of the title; the rows are not read again here.
void PaginaSoggetti::aggiorna() { AggiornaTitoloElencoSoggetti(ricercaAvanzata()); }

// Handles the two navigation entries that lead here, simple list and advanced search, by switching
// mode on the same page. Other links go to the base class. In both modes the focus ends on the
// grid with the current row selected.
void PaginaSoggetti::riusa(const shared::ParametriPagina& p) {
  const bool semplice = p.link == QLatin1String("NavBarMAINItemELENCOSOGGETTI");
  const bool avanzata = p.link == QLatin1String("NavBarMAINItemRICERCHESOGGETTI");
  if (!semplice && !avanzata) {
    shared::Pagina::riusa(p);
    return;
  }
  impostaParametri(p);
  mostraRicercaAvanzata(avanzata);
  // Nothing filters the list yet: the filter button says what it is for, for a second.
  if (avanzata && !filtroAttivo_ && ButtonIMPOSTAFILTRO->isVisible())
    QToolTip::showText(ButtonIMPOSTAFILTRO->mapToGlobal(ButtonIMPOSTAFILTRO->rect().center()),
                       ButtonIMPOSTAFILTRO->toolTip(), ButtonIMPOSTAFILTRO, {}, 1000);
  GridSOGGETTIDBTableView1->setFocus(Qt::OtherFocusReason);
  shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
}

// Asks isHidden rather than isVisible: while the page itself is off screen isVisible is false for
// its children, and advanced mode would be reported as simple.
bool PaginaSoggetti::ricercaAvanzata() const { return !ButtonIMPOSTAFILTRO->isHidden(); }

// Applies the chosen group to the table, then realigns selection and title. If the table is closed
// or the group is not applied, both are left alone.
void PaginaSoggetti::ImpostaGruppoSoggetti() {
  db::Table* t = soggetti();
  if (!t || !t->isActive()) return;
  // The namespace is needed, since the method of the same name hides the free function. An empty
  // selector has index -1, which is passed as 0.
  if (!subjects::ImpostaGruppoSoggetti(*t, qMax(0, LookupComboBoxGRUPPI->currentIndex()),
                                       LookupComboBoxGRUPPI->currentText()))
    return;
  shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
  AggiornaTitoloElencoSoggetti(ricercaAvanzata());
}

// Makes the given subject current and tells whether it was found. A subject missing from the rows
// listed gets a second try after the first group has been applied.
bool PaginaSoggetti::mostraSoggetto(qint64 codice) {
  db::Table* t = soggetti();
  if (!t || !t->isActive()) return false;
  bool trovato = t->locate(QStringLiteral("CODICE"), {codice});
  if (!trovato && LookupComboBoxGRUPPI->count() > 0) {
    // Changing the index applies the group through the signal. When the index is already 0 no
    // signal comes, so the method is called directly.
    if (LookupComboBoxGRUPPI->currentIndex() != 0) LookupComboBoxGRUPPI->setCurrentIndex(0);  // all subjects
    else ImpostaGruppoSoggetti();
    trovato = t->locate(QStringLiteral("CODICE"), {codice});
  }
  shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
  return trovato;
}

// Runs at each change of the text, including the one made by the clear button. The search acts on
// the shared table, after which the grid selection is brought to its current row.
void PaginaSoggetti::ricercaVeloce(const QString& testo) {
  db::Table* t = soggetti();
  if (!t) return;
  RicercaVeloceSoggetti(*t, testo);
  shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
}

void PaginaSoggetti::AggiornaTitoloElencoSoggetti(bool avanzata) {
  db::Table* t = soggetti();
  // A missing or closed table counts as 0 subjects.
  TitoloPanelRovivSOGGETTI->setText(TitoloElencoSoggetti(t && t->isActive() ? t->recordCount() : 0, avanzata));
}

// Also reached by posts and deletions made elsewhere, as the table is shared. The title is then
// updated even off screen, while the selection is touched only when the page is visible and has
// rows.
void PaginaSoggetti::dopoModifica() {
  AggiornaTitoloElencoSoggetti(ricercaAvanzata());
  db::Table* t = soggetti();
  if (isVisible() && t && !t->isEmpty()) shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
}

// Applies text and stored options to the table and keeps the outcome for contesto and for the
// button. The options must be in their members before the call, because they are read from there.
void PaginaSoggetti::applicaFiltro(const QString& testo) {
  db::Table* t = soggetti();
  if (!t) return;
  const FiltroElenco f = ApplicaFiltroSoggetti(*t, testo, filtroParoleIntere_, filtroMaiuscole_);
  filtroAttivo_ = f.attivo;
  filtroMostrato_ = f.mostrato;
  // With no filter in force the options go back to unchecked, which is how the next dialog will
  // open.
  if (!f.attivo) {
    filtroParoleIntere_ = false;
    filtroMaiuscole_ = false;
  }
  ButtonIMPOSTAFILTRO->setText(f.didascaliaPulsante);
  ButtonIMPOSTAFILTRO->setToolTip(f.suggerimento);
}

void PaginaSoggetti::impostaFiltro() {
  PanelELENCOSOGGETTITOP->setFocus();
  // The dialog works on copies, so cancelling leaves the stored filter as it was.
  QString testo = testoFiltro_;
  bool intere = filtroParoleIntere_;
  bool maiuscole = filtroMaiuscole_;
  if (shared::EseguiGetFilter(testo, intere, maiuscole)) {
    testoFiltro_ = testo;
    filtroParoleIntere_ = intere;
    filtroMaiuscole_ = maiuscole;
    // An empty text is applied too: it is the dialog's answer when the criteria in FILTRO are the
    // filter, or when they have been cleared.
    applicaFiltro(testoFiltro_);
  }
  AggiornaTitoloElencoSoggetti(true);
}

// Going back to the simple list removes the filter from the table but keeps filtroAttivo_, text
// and options. Returning to advanced mode can therefore apply the same filter again without
// asking.
void PaginaSoggetti::mostraRicercaAvanzata(bool avanzata) {
  ButtonIMPOSTAFILTRO->setVisible(avanzata);
  db::Table* t = soggetti();
  if (avanzata && filtroAttivo_) {
    applicaFiltro(testoFiltro_);
  } else if (!avanzata && t && !t->filter().isEmpty()) {
    // The subject shown stays the current one.
    const qint64 chiave = t->currentKey();
    t->clearFilter();
    if (chiave) t->moveToKey(chiave);
  }
  AggiornaTitoloElencoSoggetti(avanzata);
}

void PaginaSoggetti::CaricaLayoutElencoSoggetti() {
  // The stored layout is loaded first, so that the archive's own captions for the free fields are
  // set after it and prevail.
  shared::CaricaLayoutGriglia(GridSOGGETTIDBTableView1, GrigliaElencoSoggetti, &AllargaSettaggiElencoSoggetti);
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !modello_) return;
  const QStringList didascalie = DidascalieCampiLiberi(m->TableLABEL);
  for (int i = 0; i < didascalie.size(); ++i) {
    // Captions count from 0 and fields from 1: the first caption goes to TESTOLIBERO1. A field
    // without a column in the model is skipped.
    const int c = modello_->colonnaDi(QStringLiteral("TESTOLIBERO%1").arg(i + 1));
    if (c >= 0) modello_->impostaTitolo(c, didascalie.at(i));
  }
}

// Must use the same grid name as the loading side, or the saved layout would not be found again.
void PaginaSoggetti::SalvaLayoutElencoSoggetti() {
  shared::SalvaLayoutGriglia(GridSOGGETTIDBTableView1, GrigliaElencoSoggetti,
                             QString::fromLatin1(SettaggiElencoSoggettiPredefiniti));
}

// Gathers what the record commands need to know about the page at this moment; it is built anew
// for each command.
shared::ContestoSoggetti PaginaSoggetti::contesto(bool daAzione) const {
  shared::ContestoSoggetti c;
  c.gruppo = qMax(0, LookupComboBoxGRUPPI->currentIndex());
  // Despite its name this holds the filter's display text, empty when no filter is in force.
  c.filtroAttivo = filtroAttivo_ ? filtroMostrato_ : QString();
  c.daAzione = daAzione;
  // A purchase document opens in the editor of the archive's accounting mode.
  if (const auto& partitaDoppia = shared::ServiziAree::stampe().partitaDoppia) c.partitaDoppia = partitaDoppia();
  // Runs last, so the card can add its tab and chosen practice to the finished context. A page
  // without a card has no such function.
  if (contestoScheda_) contestoScheda_(c);
  return c;
}

// Pending grid edits are committed first, and if that fails the command does not start. Title and
// selection are refreshed whether or not the command succeeded.
bool PaginaSoggetti::eseguiAzione(shared::AzioneRecord azione, bool daAzione) {
  if (!GridSOGGETTIDBTableView1->registraModifiche()) return false;
  const bool fatto = shared::EseguiAzionePaginaSoggetti(azione, contesto(daAzione));
  if (fatto && (azione == shared::AzioneRecord::Appendi || azione == shared::AzioneRecord::Duplica))
    shared::SelezionaSoloRigaCorrente(GridSOGGETTIDBTableView1);
  // Cards whose practices tab is on show reopen it after a deletion; the other tabs are left as
  // they are.
  if (fatto && azione == shared::AzioneRecord::Elimina)
    for (SchedaSoggetto* card : findChildren<SchedaSoggetto*>())
      if (card->PageControlANAGRAFICA->currentWidget() == card->TabSheetSOGGETTIPRATICHE) card->RiapriPraticheDopoEliminazione();
  dopoModifica();
  return fatto;
}

// Uses isHidden so that the choice does not depend on the page being on screen. The quick search
// sits in the same panel and disappears with the list.
void PaginaSoggetti::alternaElenco() { PanelTENDINA->setVisible(PanelTENDINA->isHidden()); }

namespace {
// The card's tab on show, as the record commands read it.
shared::SchedaSoggetto schedaInVista(const SchedaSoggetto& card) {
  // Two types share a name here: the result is the enumeration in shared, the parameter the card
  // widget of this namespace. A tab not listed below is reported as Anagrafica.
  const QWidget* w = card.PageControlANAGRAFICA->currentWidget();
  if (w == card.TabSheetSOGGETTIFATTURE) return shared::SchedaSoggetto::Documenti;
  if (w == card.TabSheetSOGGETTIPRATICHE) return shared::SchedaSoggetto::Pratiche;
  if (w == card.TabSheetREGISTRO) return shared::SchedaSoggetto::Registro;
  if (w == card.TabSheetRUOLI) return shared::SchedaSoggetto::Ruoli;
  if (w == card.TabSheetDOCUMENTIIDENTITA) return shared::SchedaSoggetto::DocumentiIdentita;
  return shared::SchedaSoggetto::Anagrafica;
}
}  // namespace

// Registers a function that makes the page on demand, so nothing is built at this point. If there
// is no main form by then, the page comes without a card.
void registraPaginaSoggetti() {
  shared::RegistroPagine::registraIncorporata(shared::PaginaMain::ElencoSoggetti, [] {
    auto pagina = std::make_unique<PaginaSoggetti>();
    // The card under the list edits the main window's current subject.
    if (shared::DatiMainForm* m = shared::MainForm()) {
      auto* card = new SchedaSoggetto(&m->TableSOGGETTI);
      // The service is looked up when the card asks, not now, so it may be installed later.
      // Without one the answer is an empty string.
      card->eseguiTabellaStudiSettore = [] {
        const auto& tabella = shared::ServiziAree::parcelle().tabellaStudiSettore;
        return tabella ? tabella(2) : QString();
      };
      pagina->impostaScheda(card);
      // Keeping the bare card pointer works because the page owns both this function and the card.
      pagina->impostaContestoScheda([card](shared::ContestoSoggetti& c) {
        c.scheda = schedaInVista(*card);
        // The practices' tab opens and deletes the practice of its chosen row.
        if (c.scheda == shared::SchedaSoggetto::Pratiche) c.pratica = card->praticaScelta();
      });
    }
    return pagina;
  });
}

}  // namespace subjects
