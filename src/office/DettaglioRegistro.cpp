/*
 * Edits one REGISTRO row in a modal dialog: the constructor builds the widgets, CaricaDettaglio
 * opens the tables and binds the fields, and EseguiDettaglioRegistro runs the dialog and then
 * calls Termina for the last save. Operations on the row first call salva, so typed values reach
 * the database before a direct UPDATE changes the same row. After such an UPDATE the table is
 * refreshed and put back on nIDUnico, and the labels or bound fields that depend on it are filled
 * again. lTabellaPostata gathers the fact that something was written, and becomes the answer given
 * to the caller. cProtocollo and cDirProtocollo are derived from the row by
 * AggiornaProtocolloDigitale, and the scanner and the file list work on that folder.
 */
#include "office/DettaglioRegistro.h"

#include "office/ChiediProtocollo.h"
#include "office/ComponiDocumentiVQT.h"
#include "office/NuovaMail.h"
#include "office/StampaRegistro.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Protocolli.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorOra.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/scansione/SequenzaScansione.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/servizi/ServiziRegistroPratiche.h"
#include "shared/servizi/VociAgenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace office {

namespace {

// The empty first entry stands for a row without a means. Rilascia writes the literal 'E-MAIL'
// into MEDIA, so that spelling has to stay equal to the entry here.
const QStringList kMedia{QString(),          QStringLiteral("TELEFONO"), QStringLiteral("FAX"),  QStringLiteral("E-MAIL"),
                         QStringLiteral("PEC"), QStringLiteral("LETTERA"),  QStringLiteral("COLLOQUIO"),
                         QStringLiteral("SITO"), QStringLiteral("ALTRO")};

// A code of zero or less is answered with an empty string before the table is searched, and so is
// a code that is not found. The search moves the cursor of the table passed in, so a caller cannot
// count on its position afterwards.
QString login(db::Table& soggetti, qint64 codice) {
  return codice > 0 && soggetti.locate(QStringLiteral("CODICE"), {codice}) ? soggetti.text(QStringLiteral("LOGIN")) : QString();
}

}  // namespace

// Only stores how the editor was opened and builds the widgets; no row is read until
// CaricaDettaglio. The scan sequence is created after costruisci because the connection below
// needs ButtonSCANNER to exist.
DettaglioRegistroForm::DettaglioRegistroForm(qint64 idUnico, bool daRegistroProtocolli, bool daAgenda, bool correlatoVisibile,
                                             bool daPratica, QWidget* parent)
    : QDialog(parent),
      nIDUnico(idUnico),
      lCallingFromRegistroProtocolli(daRegistroProtocolli),
      lCallingFromAgenda(daAgenda),
      lCorrelatoVisible(correlatoVisibile),
      lCallingFromPratica(daPratica) {
  setObjectName(QStringLiteral("DettaglioRegistroForm"));
  setWindowTitle(QStringLiteral("Dettaglio registro"));
  resize(760, 560);
  costruisci();
  scansione_ = new shared::SequenzaScansione(QStringLiteral("SCANSIONE "), this);
  // The slider is read when the scan asks for the quality, not now, so a move made after opening
  // still counts.
  scansione_->qualita = [this] { return TrackBarCOMPRESSIONE->value(); };
  connect(scansione_, &shared::SequenzaScansione::pdfCreato, this, [this] { AggiornaProtocolloDigitale(); });
  connect(ButtonSCANNER, &QPushButton::clicked, this, [this] {
    // cDirProtocollo is empty unless the entry is numbered and flagged digital, so a scan cannot
    // start without a target folder. The folder is handed over at each click because it changes
    // with the number, the flag and the row being edited.
    if (!shared::UtenteAbilitato(6, 3) || cDirProtocollo.isEmpty()) return;
    scansione_->cDirProtocollo = cDirProtocollo;
    scansione_->avvia();
  });
}

// Code of the signed-in user, or 0 when there is no main form or the current-user table is not
// open.
qint64 DettaglioRegistroForm::utente() const {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

void DettaglioRegistroForm::costruisci() {
  // The layout must exist before the four builders run: each of them ends by casting layout() to
  // QVBoxLayout and appending its own part. Their order is therefore the order on screen from top
  // to bottom.
  auto* l = new QVBoxLayout(this);
  intestazione();
  campi();
  paginaDigitale();
  pulsanti();
  Q_UNUSED(l)
}

// Builds the top grid: captions in column 0, values in column 1 and the three link buttons in
// column 2. Except for date and time, the values are plain labels filled by CaricaDettaglio and
// aggiornaTesti, not bound fields.
void DettaglioRegistroForm::intestazione() {
  auto* g = new QGridLayout;
  const auto riga = [&](int r, const QString& didascalia, QWidget* w) {
    g->addWidget(new QLabel(didascalia, this), r, 0);
    g->addWidget(w, r, 1);
  };
  LabelCODICE = new QLabel(this);
  LabelCODICE->setObjectName(QStringLiteral("LabelCODICE"));
  riga(0, QStringLiteral(" Codice record:"), LabelCODICE);
  auto* quando = new QWidget(this);
  auto* ql = new QHBoxLayout(quando);
  ql->setContentsMargins(0, 0, 0, 0);
  EditDATA = new shared::EditorData(quando);
  EditDATA->setObjectName(QStringLiteral("EditDATA"));
  EditORA = new shared::EditorOra(quando);
  EditORA->setObjectName(QStringLiteral("EditORA"));
  ql->addWidget(EditDATA);
  ql->addWidget(EditORA);
  ql->addStretch();
  riga(1, QStringLiteral(" Data ed ora d'inserimento:"), quando);
  LabelINSERITODA = new QLabel(this);
  LabelINSERITODA->setObjectName(QStringLiteral("LabelINSERITODA"));
  riga(2, QStringLiteral(" Inserito da:"), LabelINSERITODA);
  LabelSOGGETTO = new QLabel(this);
  LabelSOGGETTO->setObjectName(QStringLiteral("LabelSOGGETTO"));
  riga(3, QStringLiteral(" Soggetto:"), LabelSOGGETTO);
  LabelPRATICA = new QLabel(this);
  LabelPRATICA->setObjectName(QStringLiteral("LabelPRATICA"));
  riga(4, QStringLiteral(" Pratica:"), LabelPRATICA);
  LabelSTATO = new QLabel(this);
  LabelSTATO->setObjectName(QStringLiteral("LabelSTATO"));
  riga(5, QStringLiteral(" Stato:"), LabelSTATO);
  auto* strumenti = new QVBoxLayout;
  const auto strumento = [&](const char* nome, QStyle::StandardPixmap icona) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(style()->standardIcon(icona));
    strumenti->addWidget(b);
    return b;
  };
  ButtonSCADENZA = strumento("ButtonSCADENZA", QStyle::SP_FileDialogDetailedView);
  ButtonSOGGETTO = strumento("ButtonSOGGETTO", QStyle::SP_DirHomeIcon);
  ButtonPRATICA = strumento("ButtonPRATICA", QStyle::SP_FileIcon);
  strumenti->addStretch();
  // Starts at row 0, column 2 and spans six rows, matching rows 0 to 5 filled above; another
  // caption row needs a larger span.
  g->addLayout(strumenti, 0, 2, 6, 1);
  g->setColumnStretch(1, 1);
  connect(ButtonSCADENZA, &QToolButton::clicked, this, &DettaglioRegistroForm::ScadenzaAgenda);
  connect(ButtonSOGGETTO, &QToolButton::clicked, this, &DettaglioRegistroForm::CollegaSoggetto);
  connect(ButtonPRATICA, &QToolButton::clicked, this, &DettaglioRegistroForm::CollegaPratica);
  static_cast<QVBoxLayout*>(layout())->addLayout(g);
}

// Builds the editable part of the row. The widgets are only created here; CaricaDettaglio binds
// them to their columns and fills the categories.
void DettaglioRegistroForm::campi() {
  auto* g = new QGridLayout;
  ComboMEDIA = new QComboBox(this);
  ComboMEDIA->setObjectName(QStringLiteral("ComboMEDIA"));
  ComboMEDIA->addItems(kMedia);
  ComboCATEGORIA = new QComboBox(this);
  ComboCATEGORIA->setObjectName(QStringLiteral("ComboCATEGORIA"));
  LabelPROTOCOLLO = new QLabel(this);
  LabelPROTOCOLLO->setObjectName(QStringLiteral("LabelPROTOCOLLO"));
  CheckDIGITALE = new QCheckBox(QStringLiteral("Protocollo digitale"), this);
  CheckDIGITALE->setObjectName(QStringLiteral("CheckDIGITALE"));
  CheckDAESAMINARE = new QCheckBox(QStringLiteral("Record ancora da esaminare"), this);
  CheckDAESAMINARE->setObjectName(QStringLiteral("CheckDAESAMINARE"));
  g->addWidget(new QLabel(QStringLiteral(" Media:"), this), 0, 0);
  g->addWidget(ComboMEDIA, 0, 1);
  g->addWidget(new QLabel(QStringLiteral(" Categoria:"), this), 0, 2);
  g->addWidget(ComboCATEGORIA, 0, 3);
  g->addWidget(new QLabel(QStringLiteral(" Protocollo:"), this), 1, 0);
  g->addWidget(LabelPROTOCOLLO, 1, 1);
  g->addWidget(CheckDIGITALE, 1, 2);
  g->addWidget(CheckDAESAMINARE, 1, 3);
  g->addWidget(new QLabel(QStringLiteral(" Descrizione:"), this), 2, 0, 1, 4);
  MemoDESCRIZIONE = new QPlainTextEdit(this);
  MemoDESCRIZIONE->setObjectName(QStringLiteral("MemoDESCRIZIONE"));
  g->addWidget(MemoDESCRIZIONE, 3, 0, 1, 4);
  g->setColumnStretch(3, 1);
  // Both boxes are written at once: the folder follows the digital flag.
  connect(CheckDIGITALE, &QCheckBox::clicked, this, [this] {
    salva();
    // Has to follow salva, because the folder and the file list are worked out from DIGITALE as it
    // stands in the table, not from the check box.
    AggiornaProtocolloDigitale();
  });
  // clicked is emitted for the user's action and not for a setChecked from code, so setting the
  // box while a row is loaded does not start a save.
  connect(CheckDAESAMINARE, &QCheckBox::clicked, this, [this] {
    salva();
    aggiornaTesti();
  });
  static_cast<QVBoxLayout*>(layout())->addLayout(g, 1);
}

// Builds the tab of the protocol folder. Its stacked panel shows either the file list or the
// notice that there is no folder; AggiornaProtocolloDigitale chooses between them.
void DettaglioRegistroForm::paginaDigitale() {
  PageControlDETTAGLIO = new QTabWidget(this);
  PageControlDETTAGLIO->setObjectName(QStringLiteral("PageControlDETTAGLIO"));
  auto* p = new QWidget(PageControlDETTAGLIO);
  auto* l = new QVBoxLayout(p);
  auto* strumenti = new QHBoxLayout;
  ButtonSCANNER = new QPushButton(QStringLiteral("Acquisizione documento da scanner"), p);
  ButtonSCANNER->setObjectName(QStringLiteral("ButtonSCANNER"));
  ButtonRISORSE = new QPushButton(QStringLiteral("Apri Risorse del Computer"), p);
  ButtonRISORSE->setObjectName(QStringLiteral("ButtonRISORSE"));
  TrackBarCOMPRESSIONE = new QSlider(Qt::Horizontal, p);
  TrackBarCOMPRESSIONE->setObjectName(QStringLiteral("TrackBarCOMPRESSIONE"));
  TrackBarCOMPRESSIONE->setRange(1, 100);
  TrackBarCOMPRESSIONE->setValue(50);
  TrackBarCOMPRESSIONE->setTickInterval(5);
  TrackBarCOMPRESSIONE->setTickPosition(QSlider::TicksBelow);
  strumenti->addWidget(ButtonSCANNER);
  strumenti->addWidget(ButtonRISORSE);
  strumenti->addWidget(new QLabel(QStringLiteral(" Compressione immagine:"), p));
  strumenti->addWidget(TrackBarCOMPRESSIONE);
  l->addLayout(strumenti);
  connect(ButtonRISORSE, &QPushButton::clicked, this, [] {
    shared::ApriFile(shared::CartellaDocumenti.isEmpty() ? QDir::homePath() : shared::CartellaDocumenti);
  });
  PanelFILE = new QStackedWidget(p);
  ListFILE = new QListWidget(PanelFILE);
  ListFILE->setObjectName(QStringLiteral("ListFILE"));
  ListFILE->setViewMode(QListView::IconMode);
  ListFILE->setIconSize(QSize(32, 32));
  ListFILE->setResizeMode(QListView::Adjust);
  // The list holds paths relative to the protocol folder, so the full path is the folder, a slash
  // and the item's text. Changing what the items show would break this opening.
  connect(ListFILE, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* i) { shared::ApriFile(cDirProtocollo + QLatin1Char('/') + i->text()); });
  PanelNESSUNPROTOCOLLO = new QLabel(QStringLiteral("Nessun protocollo digitale associato"), PanelFILE);
  PanelNESSUNPROTOCOLLO->setObjectName(QStringLiteral("PanelNESSUNPROTOCOLLO"));
  PanelNESSUNPROTOCOLLO->setAlignment(Qt::AlignCenter);
  PanelFILE->addWidget(ListFILE);
  PanelFILE->addWidget(PanelNESSUNPROTOCOLLO);
  // Both faces of the panel take drops, so documents can also be dropped on an entry that has no
  // folder yet. For the list it is the viewport that receives drag events, which is why
  // eventFilter compares with viewport() and not with ListFILE.
  for (QWidget* w : {static_cast<QWidget*>(ListFILE->viewport()), static_cast<QWidget*>(PanelNESSUNPROTOCOLLO)}) {
    w->setAcceptDrops(true);
    w->installEventFilter(this);
  }
  l->addWidget(PanelFILE, 1);
  PageControlDETTAGLIO->addTab(p, QStringLiteral("Protocollo digitale "));
  static_cast<QVBoxLayout*>(layout())->addWidget(PageControlDETTAGLIO, 1);
}

void DettaglioRegistroForm::pulsanti() {
  auto* b = new QHBoxLayout;
  const auto pulsante = [&](const char* nome, const QString& testo, const QString& suggerimento = {}) {
    auto* p = new QPushButton(testo, this);
    p->setObjectName(QLatin1String(nome));
    p->setToolTip(suggerimento);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field
    // could then press one of these.
    p->setAutoDefault(false);
    b->addWidget(p);
    return p;
  };
  ButtonINVIA = pulsante("ButtonINVIA", QStringLiteral("Invia"), QStringLiteral("Invia il contatto come messaggio di posta interno"));
  ButtonCORRELATO = pulsante("ButtonCORRELATO", QStringLiteral("Appendi record correlato"));
  ButtonPROTOCOLLA = pulsante("ButtonPROTOCOLLA", QStringLiteral("Protocolla"), QStringLiteral("Assegna un numero di protocollo al record"));
  ButtonMODIFICAINCARICO = pulsante("ButtonMODIFICAINCARICO", QStringLiteral("Modifica Incarico"));
  b->addStretch();
  ButtonSTAMPA = pulsante("ButtonSTAMPA", QStringLiteral("Stampa"));
  ButtonCHIUDI = pulsante("ButtonCHIUDI", QStringLiteral("Chiudi"));
  connect(ButtonINVIA, &QPushButton::clicked, this, &DettaglioRegistroForm::Invia);
  connect(ButtonCORRELATO, &QPushButton::clicked, this, &DettaglioRegistroForm::AppendiCorrelato);
  connect(ButtonPROTOCOLLA, &QPushButton::clicked, this, &DettaglioRegistroForm::Protocolla);
  connect(ButtonMODIFICAINCARICO, &QPushButton::clicked, this, [this] {
    // The engagement kept in the row, composed again (an older row without a kind is an engagement).
    if (!salva()) return;
    // An empty or zero TIPOINCARICO reads as 0 and is passed on as 2, while 1 and above go through
    // unchanged.
    const int tipo = int(TableREGISTRO.value(QStringLiteral("TIPOINCARICO")).toLongLong());
    EseguiComponiDocumentiVQT(tipo < 1 ? 2 : tipo, false, 0, TableREGISTRO.value(QStringLiteral("DATIINCARICO")).toString(), 0);
    TableREGISTRO.refresh();
  });
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] {
    if (salva()) EseguiStampaDettaglioRegistro(TableREGISTRO);
  });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::close);
  static_cast<QVBoxLayout*>(layout())->addLayout(b);
}

// Runs once at opening and again each time AppendiCorrelato moves the editor to a new entry. The
// rights and the texts are worked out at every call; tables, categories and bindings are set up
// only the first time. A missing row is told to the user, while a closed session or a table that
// does not open just gives false.
bool DettaglioRegistroForm::CaricaDettaglio() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  modificabile_ = shared::UtenteAbilitato(5, 3);
  // The guard keeps a second call from adding the categories twice and from connecting afterPost
  // and binding the fields again.
  if (!TableREGISTRO.isActive()) {
    TableREGISTRO.setSession(&m->SessionDATA);
    TableREGISTRO.setTableName(QStringLiteral("REGISTRO"));
    TableREGISTRO.setReadOnly(!modificabile_);
    TableSOGGETTI.setSession(&m->SessionDATA);
    TableSOGGETTI.setTableName(QStringLiteral("SOGGETTI"));
    TableSOGGETTI.setReadOnly(true);
    QString e;
    if (!TableREGISTRO.open(&e) || !TableSOGGETTI.open(&e)) return false;
    // Covers the posts made through the table. The direct UPDATE statements elsewhere do not pass
    // through it, so those methods set lTabellaPostata themselves.
    connect(&TableREGISTRO, &db::Table::afterPost, this, [this] { lTabellaPostata = true; });
    db::Table categorie;
    categorie.setSession(&m->SessionDATA);
    categorie.setTableName(QStringLiteral("CATEGORIE"));
    // The blank entry lets a row have no category, and it is the only one left if CATEGORIE cannot
    // be opened.
    ComboCATEGORIA->addItem(QString());
    if (categorie.open())
      for (categorie.first(); !categorie.isEmpty() && !categorie.eof(); categorie.next())
        ComboCATEGORIA->addItem(categorie.text(QStringLiteral("DESCRIZIONE")));
    shared::LegameCampo::lega(EditDATA, &TableREGISTRO, QStringLiteral("DATA"));
    shared::LegameCampo::lega(EditORA, &TableREGISTRO, QStringLiteral("ORA"));
    shared::LegameCampo::lega(ComboMEDIA, &TableREGISTRO, QStringLiteral("MEDIA"));
    shared::LegameCampo::lega(ComboCATEGORIA, &TableREGISTRO, QStringLiteral("CATEGORIA"));
    shared::LegameCampo::lega(MemoDESCRIZIONE, &TableREGISTRO, QStringLiteral("DESCRIZIONE"));
    shared::LegameCampo::lega(CheckDIGITALE, &TableREGISTRO, QStringLiteral("DIGITALE"));
    shared::LegameCampo::lega(CheckDAESAMINARE, &TableREGISTRO, QStringLiteral("DAESAMINARE"));
  }
  if (!TableREGISTRO.moveToKey(nIDUnico)) {
    shared::MessaggioErrore(QStringLiteral("Record non trovato. Errore nel database."));
    return false;
  }
  // The bound fields take their values from the current row, so this has to come after moveToKey.
  shared::CaricaLegami(this);
  LabelCODICE->setText(QString::number(nIDUnico));
  aggiornaTesti();
  AggiornaProtocolloDigitale();
  aggiornaPulsanteScadenza();
  // The digital tab: seen with right 6 at level 1, usable at level 3.
  PageControlDETTAGLIO->setVisible(shared::UtenteAbilitato(6, 1));
  PageControlDETTAGLIO->setEnabled(shared::UtenteAbilitato(6, 3));
  // Hidden when the editor was opened from the agenda.
  ButtonSCADENZA->setVisible(!lCallingFromAgenda);
  ButtonPRATICA->setVisible(shared::UtenteAbilitato(shared::FunzioneGestionePratiche, 3));
  ButtonCORRELATO->setVisible(lCorrelatoVisible);
  ButtonCORRELATO->setEnabled(modificabile_);
  return true;
}

// Refreshes the texts that are not bound fields: who entered the row, its subject, its practice
// and its state. It reads the table and not the widgets, so callers save or refresh the table
// first.
void DettaglioRegistroForm::aggiornaTesti() {
  const db::Table& t = TableREGISTRO;
  LabelINSERITODA->setText(QLatin1Char(' ') + login(TableSOGGETTI, t.value(QStringLiteral("INSERITODA")).toLongLong()));
  const qint64 soggetto = t.value(QStringLiteral("IDSOGGETTO")).toLongLong();
  const QString nome = soggetto > 0 ? shared::NomeSoggetto(&TableSOGGETTI, soggetto, true, false, false, true) : QString();
  LabelSOGGETTO->setText(nome);
  const bool collegato = !nome.trimmed().isEmpty();
  ButtonSOGGETTO->setToolTip(collegato ? QStringLiteral("Elimina collegamento al soggetto")
                                       : QStringLiteral("Associa record ad un soggetto"));
  const qint64 pratica = t.value(QStringLiteral("IDPRATICA")).toLongLong();
  LabelPRATICA->setText(pratica > 0 ? shared::DescrizionePratica(pratica, true) : QString());
  ButtonPRATICA->setToolTip(pratica > 0 ? QStringLiteral("Elimina collegamento alla pratica")
                                        : QStringLiteral("Associa record ad una pratica"));
  QString stato;
  const QString assegnato = login(TableSOGGETTI, t.value(QStringLiteral("ASSEGNATOA")).toLongLong());
  const QString fatto = login(TableSOGGETTI, t.value(QStringLiteral("FATTODA")).toLongLong());
  // Each sentence appears only if its login is found. With ASSEGNATOA leading to login A and
  // FATTODA to login B the label reads " Assegnato a A. Fatto da B."; with FATTODA at 0 only the
  // first sentence remains.
  if (!assegnato.isEmpty()) stato += QStringLiteral(" Assegnato a ") + assegnato + QLatin1Char('.');
  if (!fatto.isEmpty()) stato += QStringLiteral(" Fatto da ") + fatto + QLatin1Char('.');
  LabelSTATO->setText(stato);
}

// Derives the number, the folder and the state of the digital tab from the current row. It must
// run again after any change of PROTOCOLLO, DIGITALE or the row itself, otherwise the scanner and
// the file list would keep pointing at the earlier folder.
void DettaglioRegistroForm::AggiornaProtocolloDigitale() {
  cProtocollo = TableREGISTRO.text(QStringLiteral("PROTOCOLLO"));
  LabelPROTOCOLLO->setText(cProtocollo);
  const bool numerare = shared::UtenteAbilitato(6, 3);
  // A number is given only once: the button goes away as soon as the entry has one, and Protocolla
  // checks the same condition again.
  ButtonPROTOCOLLA->setVisible(cProtocollo.isEmpty() && numerare);
  ButtonMODIFICAINCARICO->setVisible(!TableREGISTRO.value(QStringLiteral("DATIINCARICO")).toString().isEmpty());
  // The digital flag can be changed only on a numbered entry, since the folder's path is derived
  // from the number.
  CheckDIGITALE->setEnabled(!cProtocollo.isEmpty() && numerare && modificabile_);
  cDirProtocollo.clear();
  const bool digitale = TableREGISTRO.value(QStringLiteral("DIGITALE")).toBool();
  if (digitale && !cProtocollo.isEmpty()) cDirProtocollo = shared::CartellaProtocollo(cProtocollo);
  // A number and the flag are not enough: the folder must also exist on disk. Until it does, the
  // notice is shown and the scanner, resources and compression controls stay disabled.
  const bool cartella = !cDirProtocollo.isEmpty() && QDir(cDirProtocollo).exists();
  PanelFILE->setCurrentWidget(cartella ? static_cast<QWidget*>(ListFILE) : PanelNESSUNPROTOCOLLO);
  for (QWidget* w : {static_cast<QWidget*>(ButtonSCANNER), static_cast<QWidget*>(ButtonRISORSE),
                     static_cast<QWidget*>(TrackBarCOMPRESSIONE)})
    w->setEnabled(cartella);
  // Cleared before the early return, so that the files of a previous folder do not stay in the
  // list.
  ListFILE->clear();
  if (!cartella) return;
  QStringList file;
  shared::ElencaFileRicorsivo(cDirProtocollo, QStringLiteral("*"), file, true);
  QFileIconProvider icone;
  const QDir base(cDirProtocollo);
  for (const QString& f : file) {
    const QFileInfo fi(f);
    // For a folder /p, the file /p/a/b.pdf is listed as a/b.pdf, which keeps files of the same
    // name in different subfolders apart. Directories are skipped.
    if (fi.isFile()) ListFILE->addItem(new QListWidgetItem(icone.icon(fi), base.relativeFilePath(fi.absoluteFilePath())));
  }
}

// Works in two steps: the widgets' values go into the table, then the table is posted. If the
// table is still in Browse state after the first step there is nothing to write, and the answer is
// true without a post. On false the caller must stop, because a later refresh would work on a row
// whose edits are not stored.
bool DettaglioRegistroForm::salva() {
  QString e;
  if (!shared::ScriviLegami(this, &e)) return false;
  if (TableREGISTRO.state() == db::DataSetState::Browse) return true;
  if (!TableREGISTRO.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare il record"), e);
    return false;
  }
  return true;
}

// Gives the entry its protocol number. The rights and the absence of a number are checked before
// salva, so a refused call writes nothing; an empty answer to the question on the direction leaves
// the entry without a number.
void DettaglioRegistroForm::Protocolla() {
  if (!shared::UtenteAbilitato(6, 3) || !TableREGISTRO.text(QStringLiteral("PROTOCOLLO")).isEmpty() || !salva()) return;
  const QString d = EseguiChiediProtocollo();
  if (d.isEmpty()) return;
  db::Session& s = *TableREGISTRO.session();
  QString e;
  {
    db::Transaction t(s, QStringLiteral("protocollo del record"));
    // The number is drawn in the same transaction that writes it on the row, so both are committed
    // together.
    const QString numero = shared::PrendiNumeroProtocollo(s, d, shared::Oggi(), &e);
    if (numero.isEmpty() ||
        !s.execute(QStringLiteral("UPDATE REGISTRO SET PROTOCOLLO = ?, ICONA = ? WHERE IDUNICO = ?"),
                   {numero, d == QLatin1String("IN") ? 1 : 2, nIDUnico}, &e) ||
        !t.commit(&e))
      return shared::MessaggioErrore(QStringLiteral("Impossibile protocollare il record"), e);
  }
  lTabellaPostata = true;
  // The UPDATE went past the table, so its copy of the row is old: it is read again, placed on the
  // entry, and only then copied into the bound fields.
  TableREGISTRO.refresh();
  TableREGISTRO.moveToKey(nIDUnico);
  shared::CaricaLegami(this);
  AggiornaProtocolloDigitale();
}

// The same button links and unlinks. With a subject set it asks for confirmation and writes 0;
// without one it opens the selection, and a result of zero or less changes nothing.
void DettaglioRegistroForm::CollegaSoggetto() {
  if (!modificabile_ || !salva()) return;
  qint64 nuovo = 0;
  if (TableREGISTRO.value(QStringLiteral("IDSOGGETTO")).toLongLong() > 0) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il collegamento al soggetto attualmente impostato?"))) return;
  } else {
    nuovo = shared::EseguiSelectSoggetti(false, -1, std::nullopt, -1, nullptr, QString(), 0, false).toLongLong();
    if (nuovo <= 0) return;
  }
  scriviCollegamento(QStringLiteral("IDSOGGETTO"), nuovo);
}

void DettaglioRegistroForm::CollegaPratica() {
  if (!modificabile_ || !salva()) return;
  const qint64 pratica = TableREGISTRO.value(QStringLiteral("IDPRATICA")).toLongLong();
  qint64 nuova = 0;
  if (pratica > 0) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il collegamento alla pratica attualmente impostato?"))) return;
  } else {
    const auto& scegli = shared::ServiziAree::registroPratiche().registroPratiche;
    // The choice of a practice is a service supplied by another area; when it is not registered
    // the click does nothing.
    if (!scegli) return;
    // The entry's subject is passed along with the current practice, which is zero or less in this
    // branch.
    nuova = scegli(pratica, TableREGISTRO.value(QStringLiteral("IDSOGGETTO")).toLongLong(), false, false);
    if (nuova <= 0) return;
  }
  scriviCollegamento(QStringLiteral("IDPRATICA"), nuova);
}

void DettaglioRegistroForm::scriviCollegamento(const QString& campo, qint64 valore) {
  // The entry and its direct follow-ups concern the same subject or practice.
  QString e;
  // The column name cannot be a bound parameter, so it is put into the text; it comes from the two
  // literals used by the callers, while the values are bound. With entry 40 and value 7, row 40
  // and the rows whose PADRE is 40 get 7, but the children of those rows do not. A value of 0
  // removes the link from the same rows.
  db::Session& s = *TableREGISTRO.session();
  db::Transaction t(s, QStringLiteral("collegamento del record"));
  if (!s.execute(QStringLiteral("UPDATE REGISTRO SET %1 = ? WHERE IDUNICO = ? OR PADRE = ?").arg(campo), {valore, nIDUnico, nIDUnico}, &e) ||
      !t.commit(&e))
    return shared::MessaggioErrore(QStringLiteral("Impossibile salvare il collegamento"), e);
  lTabellaPostata = true;
  TableREGISTRO.refresh();
  TableREGISTRO.moveToKey(nIDUnico);
  // Refilling the labels is enough here, since neither IDSOGGETTO nor IDPRATICA is bound to a
  // field.
  aggiornaTesti();
}

// Sets the reminder button for what its next click will do. It is enabled only when the service
// for that action is registered: deletion if an agenda item is linked to the entry, insertion if
// none is.
void DettaglioRegistroForm::aggiornaPulsanteScadenza() {
  const auto& collegata = shared::ServiziAree::pratiche().voceCollegata;
  const bool presente = collegata && collegata(shared::LinkRegistro, nIDUnico).trovata;
  ButtonSCADENZA->setToolTip(presente ? QStringLiteral("Elimina scadenza da agenda/to-do-list")
                                      : QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
  ButtonSCADENZA->setEnabled(presente ? bool(shared::ServiziAree::pratiche().eliminaVoce)
                                      : bool(shared::ServiziAree::azioniRecord().inserisciEvento));
}

// Adds a reminder when the entry has none, otherwise removes those linked to it. The agenda is
// asked again at the click instead of relying on the tooltip, because the item may have changed
// since the button was last updated.
void DettaglioRegistroForm::ScadenzaAgenda() {
  if (!salva()) return;
  const auto& collegata = shared::ServiziAree::pratiche().voceCollegata;
  const shared::VoceAgendaCollegata voce = collegata ? collegata(shared::LinkRegistro, nIDUnico) : shared::VoceAgendaCollegata{};
  QString e;
  db::Session& s = *TableREGISTRO.session();
  if (!voce.trovata) {
    const auto& inserisci = shared::ServiziAree::azioniRecord().inserisciEvento;
    if (!inserisci) return;
    const qint64 soggetto = TableREGISTRO.value(QStringLiteral("IDSOGGETTO")).toLongLong();
    const QString nome = soggetto > 0 ? shared::NomeSoggetto(&TableSOGGETTI, soggetto).trimmed() : QString();
    // The agenda's entry makes a register entry's item (caller kind 3) private when the agenda
    // shows the signed-in user's own agenda and he keeps it private.
    const qint64 assegnato = inserisci(shared::VoceRegistro(nIDUnico, nome, TableREGISTRO.text(QStringLiteral("PROTOCOLLO")),
                                                            QDateTime(shared::Oggi(), QTime::currentTime())));
    // The insertion answers with the code stored in ASSEGNATOA. Zero or less means that nothing is
    // to be recorded, and the entry keeps its assignment and its flag.
    if (assegnato <= 0) return;
    if (!s.execute(QStringLiteral("UPDATE REGISTRO SET ASSEGNATOA = ?, DAESAMINARE = ? WHERE IDUNICO = ?"), {assegnato, false, nIDUnico}, &e))
      shared::MessaggioErrore(QStringLiteral("Impossibile salvare il record"), e);
  } else {
    const auto& elimina = shared::ServiziAree::pratiche().eliminaVoce;
    if (!elimina || !shared::ChiediConfermaOK(QStringLiteral("Eliminare gli eventi correlati al record selezionato?"))) return;
    // One entry can have several items, and each lookup yields one: it is deleted and the lookup
    // repeated until nothing is found. Stopping at a failed deletion matters, because the same
    // item would be found again without end.
    for (shared::VoceAgendaCollegata v = voce; v.trovata; v = collegata(shared::LinkRegistro, nIDUnico))
      if (!elimina(v)) break;
    // Without a reminder the entry is no longer assigned, and it returns to be examined unless
    // somebody has done it: FATTODA null or 0 gives true, FATTODA 12 gives false.
    if (!s.execute(QStringLiteral("UPDATE REGISTRO SET ASSEGNATOA = 0, DAESAMINARE = (COALESCE(FATTODA, 0) = 0) WHERE IDUNICO = ?"),
                   {nIDUnico}, &e))
      shared::MessaggioErrore(QStringLiteral("Impossibile salvare il record"), e);
    if (const auto& todo = shared::ServiziAree::pratiche().filtraToDoListUtente) todo();
  }
  lTabellaPostata = true;
  TableREGISTRO.refresh();
  TableREGISTRO.moveToKey(nIDUnico);
  // DAESAMINARE was changed by the UPDATE and is a bound field, so the check box has to be loaded
  // again as well.
  shared::CaricaLegami(this);
  aggiornaPulsanteScadenza();
  aggiornaTesti();
}

// Files dropped documents under the entry's protocol, numbering it first if needed. It requires
// level 3 on both the register (5) and the protocol (6), because it may change the row as well as
// the folder. Number, digital flag and means are committed together before any document is stored.
void DettaglioRegistroForm::Rilascia(const shared::DocumentiRilasciati& documenti) {
  if (documenti.vuoto() || !shared::UtenteAbilitato(5, 3) || !shared::UtenteAbilitato(6, 3) || !salva()) return;
  // The drop usually comes from another program, which still has the foreground; the window is
  // brought forward before a question may be asked.
  raise();
  activateWindow();
  QString numero = TableREGISTRO.text(QStringLiteral("PROTOCOLLO"));
  db::Session& s = *TableREGISTRO.session();
  QString e;
  {
    db::Transaction t(s, QStringLiteral("documenti del protocollo"));
    // An entry already numbered keeps its number: invoices and resources point to it.
    if (numero.isEmpty()) {
      const QString d = EseguiChiediProtocollo();
      // Without a direction there is no number, so the dropped documents are not stored and the
      // flag stays as it was.
      if (d.isEmpty()) return;
      numero = shared::PrendiNumeroProtocollo(s, d, shared::Oggi(), &e);
      if (numero.isEmpty() || !s.execute(QStringLiteral("UPDATE REGISTRO SET PROTOCOLLO = ?, ICONA = ? WHERE IDUNICO = ?"),
                                         {numero, d == QLatin1String("IN") ? 1 : 2, nIDUnico}, &e))
        return shared::MessaggioErrore(QStringLiteral("Impossibile protocollare il record"), e);
    }
    // The means becomes E-MAIL only when the drop holds mail items and MEDIA is empty; a means
    // already chosen is kept.
    const bool posta = !documenti.messaggi.isEmpty() && TableREGISTRO.text(QStringLiteral("MEDIA")).isEmpty();
    if (!s.execute(posta ? QStringLiteral("UPDATE REGISTRO SET DIGITALE = ?, MEDIA = 'E-MAIL' WHERE IDUNICO = ?")
                         : QStringLiteral("UPDATE REGISTRO SET DIGITALE = ? WHERE IDUNICO = ?"),
                   {true, nIDUnico}, &e) ||
        !t.commit(&e))
      return shared::MessaggioErrore(QStringLiteral("Impossibile protocollare il record"), e);
  }
  lTabellaPostata = true;
  TableREGISTRO.refresh();
  TableREGISTRO.moveToKey(nIDUnico);
  shared::CaricaLegami(this);
  // The folder is derived from the committed number. The documents are stored before
  // AggiornaProtocolloDigitale, so that the list it builds can show them.
  shared::ArchiviaDocumentiRilasciati(shared::CartellaProtocollo(numero), documenti);
  AggiornaProtocolloDigitale();
}

// Saves first, because the mail window receives only the key of the entry and not the text in the
// editor.
void DettaglioRegistroForm::Invia() {
  if (!salva()) return;
  db::Session& s = *TableREGISTRO.session();
  // A first message of the user makes the default folders, so the sent copy lies in one.
  QString e;
  if (!CreaCartellePredefinite(s, utente(), &e)) return shared::MessaggioErrore(QStringLiteral("Impossibile inviare il messaggio"), e);
  EseguiNuovaMail(TipoNuovaMail::VoceRegistro, CartellaPosta(s, utente(), TipoPosta::Inviata), nIDUnico);
}

// Adds a follow-up and turns this same window to it: nIDUnico becomes the new key, so later
// operations act on the new entry. The entry left behind has already been saved by salva.
void DettaglioRegistroForm::AppendiCorrelato() {
  if (!modificabile_ || !salva()) return;
  qint64 nuova = 0;
  if (lCallingFromPratica) {
    // A child of this contact, written by the practices area with the practice's rights.
    const auto& pratica = shared::ServiziAree::pratiche().inserisciVoceRegistroPratica;
    if (!pratica) return;
    nuova = pratica(TableREGISTRO.value(QStringLiteral("IDPRATICA")).toLongLong(), nIDUnico);
  } else {
    QString e;
    nuova = InserisciVoceCorrelata(*TableREGISTRO.session(), nIDUnico, TableREGISTRO.value(QStringLiteral("IDSOGGETTO")).toLongLong(),
                                   utente(), &e);
    if (nuova <= 0) shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la voce del registro"), e);
  }
  if (nuova <= 0) return;
  lTabellaPostata = true;
  nIDUnico = nuova;
  TableREGISTRO.refresh();
  // The key has changed, so the whole load is repeated: the row, the number and folder, the
  // reminder button and the texts.
  CaricaDettaglio();
}

// The row starts with ICONA 0, which the numbering later replaces with 1 or 2, and with
// DAESAMINARE true. The values are bound by position, so their list has to keep the order of the
// columns, skipping ICONA, which is a literal.
qint64 InserisciVoceCorrelata(db::Session& s, qint64 padre, qint64 soggetto, qint64 utente, QString* errore) {
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, ICONA, DATA, ORA, DAESAMINARE, INSERITODA) "
                          "VALUES (?, ?, 0, ?, ?, ?, ?) RETURNING IDUNICO"));
  for (const QVariant& v : QVariantList{soggetto, padre, shared::Oggi(), QTime::currentTime(), true, utente}) q.addBind(v);
  if (!q.exec(errore)) return 0;
  return q.lastInsertId().toLongLong();
}

// Handles drags over the two drop targets before the widgets see them. Returning true ends the
// event here, so the list does not apply its own drop handling; false lets it go on to the widget.
bool DettaglioRegistroForm::eventFilter(QObject* o, QEvent* e) {
  const bool bersaglio = o == PanelNESSUNPROTOCOLLO || o == ListFILE->viewport();
  if (bersaglio && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds of event.
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (!shared::RilascioAccettabile(*d->mimeData())) return false;
    d->setDropAction(Qt::CopyAction);
    d->accept();
    return true;
  }
  if (bersaglio && e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    // The contents are read out at once, since the mime data belongs to the drag, and Rilascia may
    // first open a question.
    const shared::DocumentiRilasciati documenti = shared::LeggiRilascio(*d->mimeData());
    // Declares a copy even if the source proposed a move, so the source is not told to remove its
    // originals.
    d->setDropAction(Qt::CopyAction);
    d->accept();
    Rilascia(documenti);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

bool DettaglioRegistroForm::Termina() {
  // Read before salva, because a successful post brings the table back to Browse and the pending
  // change could no longer be seen.
  const bool pendenti = TableREGISTRO.isActive() && TableREGISTRO.state() != db::DataSetState::Browse;
  // A failed save answers false even if something was written earlier in the dialog.
  return salva() && (lTabellaPostata || pendenti);
}

void DettaglioRegistroForm::closeEvent(QCloseEvent* e) {
  // A value that cannot be written keeps the window open on it.
  QString errore;
  if (!shared::ScriviLegami(this, &errore)) return e->ignore();
  // A scan under way ends with the pages taken so far.
  scansione_->concludi();
  QDialog::closeEvent(e);
}

// The form lives on the stack for the whole call, so Termina can still read its tables and flags
// after the window has closed. When loading fails the dialog is not shown and nothing is saved.
bool EseguiDettaglioRegistro(qint64 idUnico, bool daRegistroProtocolli, bool daAgenda, bool correlatoVisibile, bool daPratica) {
  DettaglioRegistroForm f(idUnico, daRegistroProtocolli, daAgenda, correlatoVisibile, daPratica, QApplication::activeWindow());
  if (!f.CaricaDettaglio()) return false;
  f.exec();
  return f.Termina();
}

}  // namespace office
