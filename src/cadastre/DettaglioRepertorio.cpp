#include "cadastre/DettaglioRepertorio.h"

#include "cadastre/DialoghiRepertorio.h"
#include "cadastre/Repertorio.h"
#include "cadastre/StampeDichiarazioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Installazione.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/Input.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/scansione/SequenzaScansione.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziRegistroPratiche.h"
#include "shared/servizi/ServiziUfficio.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

namespace cadastre {

namespace {

using shared::FunzioneRepertorioTelematico;
const QString TabellaImmobiliRicevuta = QStringLiteral("IMMOBILIRICEVUTA");
bool diritto(int livello) { return shared::UtenteAbilitato(FunzioneRepertorioTelematico, livello); }

QString testoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A date typed as gg/mm/aaaa; an empty text is no date, anything else unreadable fails.
bool leggiData(const QString& testo, QDate* data) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) {
    *data = QDate();
    return true;
  }
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate d = QDate::fromString(t, QLatin1String(f));
    if (d.isValid()) {
      *data = d;
      return true;
    }
  }
  return false;
}

QLineEdit* editor(QWidget* padre, const char* nome, int lunghezza = 0) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QLatin1String(nome));
  if (lunghezza > 0) e->setMaxLength(lunghezza);
  return e;
}

QComboBox* combo(QWidget* padre, const char* nome, bool libero) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QLatin1String(nome));
  c->setEditable(libero);
  return c;
}

// The protocol folder's view: what is dropped on it is copied in.
class CopiaTrascinati : public QObject {
 public:
  CopiaTrascinati(QWidget* bersaglio, const QString* cartella) : QObject(bersaglio), cartella_(cartella) {
    bersaglio->setAcceptDrops(true);
    bersaglio->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (!d->mimeData()->hasUrls()) return false;
      d->setDropAction(Qt::CopyAction);  // a drag that would move the files copies them
      d->accept();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      for (const QUrl& u : d->mimeData()->urls()) {
        const QFileInfo f(u.toLocalFile());
        if (!f.isFile()) continue;
        const QString verso = QDir(*cartella_).filePath(f.fileName());
        if (QFileInfo::exists(verso) && !shared::ChiediConferma(QStringLiteral("Il file ") + f.fileName() +
                                                                QStringLiteral(" esiste già nel protocollo digitale. Sostituirlo?")))
          continue;
        QFile::remove(verso);
        if (!QFile::copy(f.absoluteFilePath(), verso))
          shared::MessaggioErrore(QStringLiteral("Impossibile copiare il file ") + f.fileName() +
                                  QStringLiteral(" nel protocollo digitale"));
      }
      d->setDropAction(Qt::CopyAction);
      d->accept();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  const QString* cartella_;
};

// A grid's right-click menu of the form's actions, which are also the form's own
// (so their shortcuts and the tests reach them).
QMenu* menuGriglia(QDialog* form, QTableWidget* griglia, const char* nome,
                   std::initializer_list<std::tuple<QString, const char*, std::function<void()>, bool>> voci) {
  auto* menu = new QMenu(griglia);
  menu->setObjectName(QLatin1String(nome));
  for (const auto& [testo, oggetto, azione, attiva] : voci) {
    QAction* a = menu->addAction(testo, form, azione);
    a->setObjectName(QLatin1String(oggetto));
    a->setEnabled(attiva);
    form->addAction(a);
  }
  griglia->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(griglia, &QWidget::customContextMenuRequested, menu,
                   [griglia, menu](const QPoint& p) { menu->popup(griglia->viewport()->mapToGlobal(p)); });
  return menu;
}

}  // namespace

TDettaglioRepertorioForm::TDettaglioRepertorioForm(qint64 idRepertorio, QWidget* parent)
    : QDialog(parent), nIDRepertorio(idRepertorio), scansione_(new shared::SequenzaScansione(QStringLiteral("SCANSIONE "), this)) {
  setObjectName(QStringLiteral("DettaglioRepertorioForm"));
  setWindowTitle(QStringLiteral("Dettaglio record repertorio telematico"));
  // The office's composer finds these by name.
  for (auto [tabella, nome] : {std::pair{&tabRepertorio_, "TableREPERTORIO"}, std::pair{&tabParti_, "TablePARTI"},
                               std::pair{&tabImmobili_, "TableIMMOBILIRICEVUTA"}}) {
    *tabella = new db::Table(this);
    (*tabella)->setObjectName(QLatin1String(nome));
  }
}

TDettaglioRepertorioForm::~TDettaglioRepertorioForm() {
  for (db::Table* t : {tabRepertorio_, tabParti_, tabImmobili_}) t->close();
  if (db::Session* s = shared::SessioneDati(); s && s->memoryTableExists(TabellaImmobiliRicevuta)) s->dropMemoryTable(TabellaImmobiliRicevuta);
}

void TDettaglioRepertorioForm::costruisci() {
  // "Stampa": the cover and the type's own declaration, into the protocol folder.
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  auto* menuStampa = new QMenu(stampa);
  menuStampa->setObjectName(QStringLiteral("PopupMenuSTAMPA"));
  for (const VoceStampa& v : VociStampa(tipo_)) {
    QAction* a = menuStampa->addAction(v.voce, this, [this, s = v.stampa] { Stampa(s); });
    a->setObjectName(v.oggetto);
    addAction(a);
  }
  stampa->setMenu(menuStampa);
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  connect(chiudi, &QPushButton::clicked, this, &TDettaglioRepertorioForm::reject);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(stampa);
  pulsanti->addWidget(chiudi);

  auto* l = new QVBoxLayout(this);
  l->addLayout(costruisciDati());
  l->addWidget(costruisciParti(), 1);
  l->addWidget(costruisciCatastali(), 1);
  l->addWidget(costruisciSchede(), 1);
  l->addLayout(pulsanti);
  for (QLineEdit* e : {data_, dataApprovazione_, protocollo_, riscontro_, comune_, provincia_, indirizzo_}) e->setReadOnly(!modificabile_);
  // Within a 1280x800 screen with its title bar; the grids and the tabs give way first.
  resize(820, 660);
}

// The row's own data: number, signer, dates, act, approval, reason, check code.
QFormLayout* TDettaglioRepertorioForm::costruisciDati() {
  const TipoRepertorio& t = TipoDi(tipo_);
  numero_ = editor(this, "TextEditPROGRESSIVO");
  numero_->setReadOnly(true);
  numero_->setToolTip(QStringLiteral("Doppio click per modificare il numero di repertorio"));
  numero_->installEventFilter(this);
  curataDa_ = combo(this, "cxLookupComboBoxCURATADA", false);
  data_ = editor(this, "cxDBDateEditDATATRASMISSIONE", 10);
  tipoAtto_ = combo(this, "cxDBComboBoxTIPOATTO", t.attiAperti);
  tipoAtto_->addItems(t.atti);
  dataApprovazione_ = editor(this, "cxDBDateEditDATAAPPROVAZIONE", 10);
  protocollo_ = editor(this, "cxDBTextEditPROTAPPROVAZIONE", 30);
  causale_ = combo(this, "cxDBComboBoxCAUSALE", true);
  riscontro_ = editor(this, "cxDBTextEditCODICERISCONTRO", 100);
  connect(data_, &QLineEdit::textChanged, this, &TDettaglioRepertorioForm::aggiornaNumero);

  auto* datiBox = new QFormLayout;
  datiBox->addRow(QStringLiteral(" Numero di repertorio:"), numero_);
  datiBox->addRow(QStringLiteral(" A firma di:"), curataDa_);
  if (tipo_ == 3) {
    datiBox->addRow(QStringLiteral(" Tipo atto:"), tipoAtto_);
    datiBox->addRow(QStringLiteral(" Data richiesta:"), data_);
    return datiBox;
  }
  datiBox->addRow(QStringLiteral(" Data trasmissione:"), data_);
  datiBox->addRow(QStringLiteral(" Tipo atto:"), tipoAtto_);
  auto* app = new QHBoxLayout;
  app->addWidget(dataApprovazione_);
  app->addWidget(protocollo_, 1);
  datiBox->addRow(QStringLiteral(" Data e protocollo di approvazione:"), app);
  datiBox->addRow(QStringLiteral(" Causale:"), causale_);
  datiBox->addRow(tipo_ == 5 ? QStringLiteral(" Estremi registrazione:") : QStringLiteral(" Codice di riscontro:"), riscontro_);
  return datiBox;
}

// The parties: the firm's owners or signers (the requesters of a floor plan).
QGroupBox* TDettaglioRepertorioForm::costruisciParti() {
  auto* partiBox = new QGroupBox(tipo_ == 3 ? QStringLiteral(" Richiedenti / intestatari: ")
                                            : QStringLiteral(" Intestazione ditta / firmatari: "),
                                 this);
  parti_ = new QTableWidget(0, 2, partiBox);
  parti_->setObjectName(QStringLiteral("GridPARTI"));
  parti_->setHorizontalHeaderLabels({QStringLiteral("Nominativo"), QStringLiteral("Qualità")});
  parti_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // "Comproprietario" and the other qualities whole.
  parti_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  parti_->setSelectionBehavior(QAbstractItemView::SelectRows);
  parti_->setToolTip(
      QStringLiteral("Nessun record inserito. Utilizzare le funzioni del popup menu associato al tasto destro del mouse"));
  menuGriglia(this, parti_, "PopupMenuPARTI",
              {{QStringLiteral("Appendi da archivio soggetti ..."), "ActionAPPENDIPARTE", [this] { AppendiParti(); }, modificabile_},
               {QStringLiteral("Elimina"), "ActionELIMINAPARTE", [this] { EliminaParte(); }, diritto(shared::LivelloElimina)}});
  (new QVBoxLayout(partiBox))->addWidget(parti_);
  return partiBox;
}

// Where the filing's units are: municipality, office, address and the cadastral rows.
QGroupBox* TDettaglioRepertorioForm::costruisciCatastali() {
  auto* catBox = new QGroupBox(QStringLiteral(" Dati catastali: "), this);
  catastale_ = catBox;
  comune_ = editor(catBox, "cxDBTextEditCOMUNE", 60);
  provincia_ = editor(catBox, "cxDBTextEditPROVINCIA", 2);
  catasto_ = combo(catBox, "cxDBComboBoxCATASTO", false);
  indirizzo_ = editor(catBox, "cxDBTextEditINDIRIZZO", 100);
  righe_ = new QTableWidget(0, 5, catBox);
  righe_->setObjectName(QStringLiteral("GridIMMOBILIRICEVUTA"));
  righe_->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Op."), QStringLiteral("Foglio"), QStringLiteral("Numero"),
                                     QStringLiteral("Sub.")});
  righe_->setColumnHidden(1, tipo_ == 3 || tipo_ == 4);
  menuGriglia(this, righe_, "PopupMenuIMMOBILI",
              {{QStringLiteral("Appendi"), "ActionAPPENDIIMMOBILE", [this] { AppendiRigaCatastale(); }, modificabile_},
               {QStringLiteral("Elimina"), "ActionELIMINAIMMOBILE", [this] { EliminaRigaCatastale(); },
                diritto(shared::LivelloElimina)}});
  auto* cf = new QFormLayout;
  auto* cp = new QHBoxLayout;
  cp->addWidget(comune_, 1);
  cp->addWidget(provincia_);
  cf->addRow(QStringLiteral(" Comune e provincia:"), cp);
  cf->addRow(QStringLiteral(" Ufficio provinciale di:"), catasto_);
  if (tipo_ != 3) cf->addRow(QStringLiteral(" Indirizzo:"), indirizzo_);
  else indirizzo_->hide();
  auto* cv = new QVBoxLayout(catBox);
  cv->addLayout(cf);
  cv->addWidget(righe_);
  catBox->setVisible(tipo_ != 5);
  return catBox;
}

// The protocol folder's tab: the scanner with its compression, the documents
// folder, and the folder's view that takes dropped files.
QWidget* TDettaglioRepertorioForm::costruisciProtocollo() {
  auto* protocollo = new QWidget;
  protocollo->setObjectName(QStringLiteral("TabSheetPROTOCOLLO"));
  vistaCartella_ = new QListView(protocollo);
  vistaCartella_->setObjectName(QStringLiteral("ShellListViewPROTOCOLLO"));
  vistaCartella_->setViewMode(QListView::IconMode);
  vistaCartella_->setIconSize(QSize(64, 64));
  vistaCartella_->setGridSize(QSize(120, 100));
  vistaCartella_->setResizeMode(QListView::Adjust);
  file_ = new QFileSystemModel(this);
  file_->setReadOnly(true);
  new CopiaTrascinati(vistaCartella_->viewport(), &cDirProtocollo);
  // Paper documents scanned into one PDF a time, "SCANSIONE 001.PDF" and on.
  compressione_ = new QSlider(Qt::Horizontal, protocollo);
  compressione_->setObjectName(QStringLiteral("TrackBarCOMPRESSIONE"));
  compressione_->setRange(1, 100);
  compressione_->setValue(50);
  compressione_->setTickInterval(5);
  compressione_->setTickPosition(QSlider::TicksBelow);
  scanner_ = new QPushButton(QStringLiteral("Scanner ..."), protocollo);
  scanner_->setObjectName(QStringLiteral("ButtonSCANNER"));
  scanner_->setToolTip(QStringLiteral("Acquisizione documento da scanner"));
  connect(scanner_, &QPushButton::clicked, this, &TDettaglioRepertorioForm::Scansiona);
  scansione_->qualita = [this] { return compressione_->value(); };
  auto* risorse = new QPushButton(QStringLiteral("Apri Risorse del Computer"), protocollo);
  risorse->setObjectName(QStringLiteral("ButtonRISORSE"));
  connect(risorse, &QPushButton::clicked, this, [] {
    shared::ApriFile(shared::CartellaDocumenti.isEmpty() ? shared::CartellaDocumentiUtente() : shared::CartellaDocumenti);
  });
  auto* barraScansione = new QHBoxLayout;
  barraScansione->addWidget(new QLabel(QStringLiteral(" Compressione immagine:"), protocollo));
  barraScansione->addWidget(compressione_, 1);
  barraScansione->addWidget(scanner_);
  barraScansione->addWidget(risorse);
  auto* vp = new QVBoxLayout(protocollo);
  vp->addLayout(barraScansione);
  vp->addWidget(vistaCartella_);
  return protocollo;
}

// The tabs: the protocol folder taking dropped files, the documents to attach,
// the notes and the practice the filing belongs to.
QTabWidget* TDettaglioRepertorioForm::costruisciSchede() {
  schede_ = new QTabWidget(this);
  schede_->setObjectName(QStringLiteral("PageControlDETTAGLIO"));
  QWidget* protocollo = costruisciProtocollo();
  schede_->addTab(protocollo, QStringLiteral("Protocollo digitale "));
  auto* docs = new QWidget;
  documenti_ = new QPlainTextEdit(docs);
  documenti_->setObjectName(QStringLiteral("cxDBMemoDOCUMENTI"));
  auto* vd = new QVBoxLayout(docs);
  vd->addWidget(documenti_);
  if (tipo_ == 1 || tipo_ == 2) {
    auto* preleva = new QPushButton(QStringLiteral("Preleva da tabella"), docs);
    preleva->setObjectName(QStringLiteral("ButtonPRELEVA"));
    connect(preleva, &QPushButton::clicked, this, &TDettaglioRepertorioForm::PrelevaDocumenti);
    vd->addWidget(preleva, 0, Qt::AlignRight);
  }
  schede_->addTab(docs, QStringLiteral("Documenti da allegare "));
  auto* altri = new QWidget;
  note_ = new QPlainTextEdit(altri);
  note_->setObjectName(QStringLiteral("cxDBMemoNOTE"));
  archivio_ = editor(altri, "cxDBButtonEditARCHIVIOPRATICHE", 30);
  archivio_->setReadOnly(true);
  auto* scegli = new QPushButton(QStringLiteral("..."), altri);
  scegli->setObjectName(QStringLiteral("ButtonARCHIVIOPRATICHE"));
  scegli->setEnabled(modificabile_ && bool(shared::ServiziAree::registroPratiche().registroPratiche));
  connect(scegli, &QPushButton::clicked, this, &TDettaglioRepertorioForm::ScegliPratica);
  stampata_ = editor(altri, "cxDBDateEditDATASTAMPARICEVUTA", 10);
  stampata_->setReadOnly(true);  // set by the first printing of the declaration or delegation
  auto* af = new QFormLayout(altri);
  af->addRow(QStringLiteral(" Note: "), note_);
  af->addRow(QStringLiteral(" Ricevuta stampata in data:"), stampata_);
  auto* ap = new QHBoxLayout;
  ap->addWidget(archivio_, 1);
  ap->addWidget(scegli);
  af->addRow(QStringLiteral(" Archivio pratiche:"), ap);
  schede_->addTab(altri, QStringLiteral("Note ed altri dati "));
  schede_->setEnabled(modificabile_);
  return schede_;
}

bool TDettaglioRepertorioForm::CaricaRecordRepertorio() {
  db::Session* s = shared::SessioneDati();
  if (!s) return false;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TIPO, PROGRESSIVO, DATATRASMISSIONE, CURATADA, TIPOATTO, CAUSALE, DATAAPPROVAZIONE, "
                          "PROTAPPROVAZIONE, CODICERISCONTRO, COMUNE, PROVINCIA, CATASTO, INDIRIZZO, DATICATASTALI, "
                          "DOCUMENTI, NOTE, ARCHIVIOPRATICHE, DATASTAMPARICEVUTA FROM REPERTORIO WHERE IDUNICO = ?"));
  q.addBind(nIDRepertorio);
  if (!q.open() || q.eof()) return false;
  tipo_ = q.value(0).toInt();
  progressivo_ = q.value(1).toLongLong();
  modificabile_ = diritto(shared::LivelloModifica);
  costruisci();
  data_->setText(testoData(q.value(2).toDate()));
  // The users who sign, by their login.
  curataDa_->addItem(QString(), 0);
  db::Query u(s);
  u.setReadOnly(true);
  u.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = 'SI' ORDER BY LOGIN"));
  if (u.open())
    for (; !u.eof(); u.next()) curataDa_->addItem(u.value(1).toString(), u.value(0).toLongLong());
  curataDa_->setCurrentIndex(std::max(0, curataDa_->findData(q.value(3).toLongLong())));
  const auto imposta = [](QComboBox* c, const QString& v) {
    const int i = c->findText(v);
    if (i >= 0) c->setCurrentIndex(i);
    else if (c->isEditable()) c->setEditText(v);
    else if (!v.isEmpty()) {
      c->addItem(v);
      c->setCurrentIndex(c->count() - 1);
    }
  };
  imposta(tipoAtto_, q.value(4).toString());
  db::Query c(s);
  c.setReadOnly(true);
  c.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALIREPERTORIO WHERE TIPO = ? ORDER BY DESCRIZIONE"));
  c.addBind(tipo_);
  causale_->addItem(QString());
  if (c.open())
    for (; !c.eof(); c.next()) causale_->addItem(c.value(0).toString());
  imposta(causale_, q.value(5).toString());
  dataApprovazione_->setText(testoData(q.value(6).toDate()));
  protocollo_->setText(q.value(7).toString());
  riscontro_->setText(q.value(8).toString());
  comune_->setText(q.value(9).toString());
  provincia_->setText(q.value(10).toString());
  catasto_->addItem(QString());
  if (shared::DatiMainForm* m = shared::MainForm()) {
    db::Query p(&m->SessionSYSTEM);
    p.setReadOnly(true);
    p.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PROVINCE ORDER BY DESCRIZIONE"));
    if (p.open())
      for (; !p.eof(); p.next()) catasto_->addItem(p.value(0).toString());
  }
  imposta(catasto_, q.value(11).toString());
  indirizzo_->setText(q.value(12).toString());
  for (const RigaCatastale& r : LeggiDatiCatastali(tipo_, q.value(13).toString())) {
    AppendiRigaCatastale();
    const int n = righe_->rowCount() - 1;
    righe_->item(n, 1)->setText(r.op);
    righe_->item(n, 2)->setText(r.foglio);
    righe_->item(n, 3)->setText(r.mappale);
    righe_->item(n, 4)->setText(r.sub);
  }
  documenti_->setPlainText(q.value(14).toString());
  note_->setPlainText(q.value(15).toString());
  archivio_->setText(q.value(16).toString());
  stampata_->setText(testoData(q.value(17).toDateTime().date()));
  caricaParti();
  // Opening the row gives it its protocol folder.
  cDirProtocollo = CartellaRepertorio(tipo_, progressivo_);
  scansione_->cDirProtocollo = cDirProtocollo;
  vistaCartella_->setModel(file_);
  vistaCartella_->setRootIndex(file_->setRootPath(cDirProtocollo));
  aggiornaNumero();
  return true;
}

void TDettaglioRepertorioForm::caricaParti() {
  parti_->setRowCount(0);
  db::Session* s = shared::SessioneDati();
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT P.IDUNICO, S.COGNOME_RAGSOC, S.NOME, S.CODFIS, P.QUALITA FROM PARTI P JOIN SOGGETTI S ON "
                          "S.CODICE = P.IDSOGGETTO WHERE P.IDPRATICA = ? ORDER BY P.ORDINE, P.IDUNICO"));
  q.addBind(-nIDRepertorio);
  if (!q.open()) return;
  for (; !q.eof(); q.next()) {
    const int r = parti_->rowCount();
    parti_->insertRow(r);
    QString nome = QLatin1Char(' ') + QString(q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(2).toString().trimmed()).trimmed();
    if (const QString cf = q.value(3).toString().trimmed(); !cf.isEmpty()) nome += QStringLiteral(" (") + cf + QLatin1Char(')');
    auto* n = new QTableWidgetItem(nome);
    n->setData(Qt::UserRole, q.value(0).toLongLong());
    n->setFlags(n->flags() & ~Qt::ItemIsEditable);
    parti_->setItem(r, 0, n);
    parti_->setItem(r, 1, new QTableWidgetItem(q.value(4).toString()));
  }
}

void TDettaglioRepertorioForm::aggiornaNumero() {
  QDate d;
  leggiData(data_->text(), &d);
  numero_->setText(NumeroRepertorio(progressivo_, d));
}

bool TDettaglioRepertorioForm::eventFilter(QObject* o, QEvent* e) {
  if (o == numero_ && e->type() == QEvent::MouseButtonDblClick) {
    CambiaNumero();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TDettaglioRepertorioForm::CambiaNumero() {
  if (!modificabile_) return;
  const std::optional<QString> t =
      shared::ChiediTesto(QStringLiteral("Modifica"), QStringLiteral("Numero repertorio:"), QString::number(progressivo_));
  if (!t) return;
  bool ok = false;
  const qint64 n = t->trimmed().toLongLong(&ok);
  if (!ok || n <= 0 || n == progressivo_) return;
  QString errore;
  if (!CambiaNumeroRepertorio(*shared::SessioneDati(), nIDRepertorio, n, &errore)) {
    if (!errore.isEmpty()) shared::MostraMessaggio(errore);
    return;
  }
  progressivo_ = n;
  lTabellaPostata = true;
  cDirProtocollo = CartellaRepertorio(tipo_, progressivo_);
  scansione_->cDirProtocollo = cDirProtocollo;
  vistaCartella_->setRootIndex(file_->setRootPath(cDirProtocollo));
  aggiornaNumero();
}

void TDettaglioRepertorioForm::AppendiParti() {
  if (!modificabile_) return;
  const QString scelti = shared::EseguiSelectSoggetti(true, 0, std::nullopt, 0, nullptr, QString(), 0, false);
  db::Session* s = shared::SessioneDati();
  for (const QString& c : scelti.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qint64 codice = c.trimmed().toLongLong();
    // A subject already linked to the filing is not added twice.
    if (codice <= 0 || db::scalar(*s, QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ? AND IDSOGGETTO = ?"),
                                  {-nIDRepertorio, codice})
                               .toInt() > 0)
      continue;
    const qint64 ordine =
        1 + db::scalar(*s, QStringLiteral("SELECT MAX(ORDINE) FROM PARTI WHERE IDPRATICA = ?"), {-nIDRepertorio}).toLongLong();
    QString errore;
    if (!s->execute(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE, FIRMATARIO) VALUES (?, ?, ?, ?)"),
                    {-nIDRepertorio, codice, ordine, true}, &errore))
      return shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la parte"), errore);
    lTabellaPostata = true;
  }
  caricaParti();
}

void TDettaglioRepertorioForm::EliminaParte() {
  const int r = parti_->currentRow();
  if (r < 0 || !diritto(shared::LivelloElimina)) return;
  if (!shared::ChiediConferma(QStringLiteral("Eliminare la parte selezionata?"))) return;
  QString errore;
  if (!shared::SessioneDati()->execute(QStringLiteral("DELETE FROM PARTI WHERE IDUNICO = ?"), {parti_->item(r, 0)->data(Qt::UserRole)},
                                       &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la parte"), errore);
  lTabellaPostata = true;
  caricaParti();
}

void TDettaglioRepertorioForm::AppendiRigaCatastale() {
  const int r = righe_->rowCount();
  righe_->insertRow(r);
  auto* prog = new QTableWidgetItem(QString::number(r + 1));
  prog->setFlags(prog->flags() & ~Qt::ItemIsEditable);
  righe_->setItem(r, 0, prog);
  for (int c = 1; c < 5; ++c) {
    auto* i = new QTableWidgetItem;
    if (!modificabile_) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    righe_->setItem(r, c, i);
  }
}

void TDettaglioRepertorioForm::EliminaRigaCatastale() {
  const int r = righe_->currentRow();
  if (r < 0 || !diritto(shared::LivelloElimina)) return;
  if (!shared::ChiediConferma(QStringLiteral("Eliminare il record selezionato?"))) return;
  righe_->removeRow(r);
  for (int i = 0; i < righe_->rowCount(); ++i) righe_->item(i, 0)->setText(QString::number(i + 1));
}

void TDettaglioRepertorioForm::ScegliPratica() {
  const auto& registro = shared::ServiziAree::registroPratiche().registroPratiche;
  if (!registro || !modificabile_) return;
  db::Session* s = shared::SessioneDati();
  const qint64 attuale = db::scalar(*s, QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = ?"), {archivio_->text()})
                             .toLongLong();
  const qint64 scelta = registro(attuale, 0, false, false);
  if (scelta <= 0) return;
  archivio_->setText(db::scalar(*s, QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {scelta}).toString());
}

bool TDettaglioRepertorioForm::Salva() {
  QDate trasmissione, approvazione;
  if (!leggiData(data_->text(), &trasmissione)) {
    shared::MostraMessaggio(QStringLiteral("La data di trasmissione non è valida: scriverla nella forma gg/mm/aaaa"));
    data_->setFocus();
    data_->selectAll();
    return false;
  }
  if (!leggiData(dataApprovazione_->text(), &approvazione)) {
    shared::MostraMessaggio(QStringLiteral("La data di approvazione non è valida: scriverla nella forma gg/mm/aaaa"));
    dataApprovazione_->setFocus();
    dataApprovazione_->selectAll();
    return false;
  }
  QVector<RigaCatastale> righe;
  for (int r = 0; r < righe_->rowCount(); ++r)
    righe.append({righe_->item(r, 1)->text().trimmed().left(1), righe_->item(r, 2)->text().trimmed().left(10),
                  righe_->item(r, 3)->text().trimmed().left(10), righe_->item(r, 4)->text().trimmed().left(10)});
  QVariantMap campi{{QStringLiteral("DATATRASMISSIONE"), trasmissione},
                    {QStringLiteral("CURATADA"), curataDa_->currentData().toLongLong()},
                    {QStringLiteral("TIPOATTO"), tipoAtto_->currentText().trimmed().left(100)},
                    {QStringLiteral("CAUSALE"), causale_->currentText().trimmed().left(100)},
                    {QStringLiteral("DATAAPPROVAZIONE"), approvazione},
                    {QStringLiteral("PROTAPPROVAZIONE"), protocollo_->text().trimmed()},
                    {QStringLiteral("CODICERISCONTRO"), riscontro_->text().trimmed()},
                    {QStringLiteral("COMUNE"), comune_->text().trimmed()},
                    {QStringLiteral("PROVINCIA"), provincia_->text().trimmed().toUpper()},
                    {QStringLiteral("CATASTO"), catasto_->currentText()},
                    {QStringLiteral("INDIRIZZO"), indirizzo_->text().trimmed()},
                    {QStringLiteral("DOCUMENTI"), documenti_->toPlainText()},
                    {QStringLiteral("NOTE"), note_->toPlainText()},
                    {QStringLiteral("ARCHIVIOPRATICHE"), archivio_->text()}};
  // An invalid date is stored empty.
  for (const char* c : {"DATATRASMISSIONE", "DATAAPPROVAZIONE"})
    if (!campi.value(QLatin1String(c)).toDate().isValid()) campi.insert(QLatin1String(c), QVariant(QMetaType(QMetaType::QDate)));
  if (campi.value(QStringLiteral("CURATADA")).toLongLong() == 0) campi.insert(QStringLiteral("CURATADA"), QVariant(QMetaType(QMetaType::LongLong)));
  // The parties' roles typed in the grid.
  db::Session* s = shared::SessioneDati();
  QString errore;
  db::Transaction tr(*s, QStringLiteral("Salvataggio del dettaglio del repertorio telematico"));
  for (int r = 0; r < parti_->rowCount(); ++r)
    if (!s->execute(QStringLiteral("UPDATE PARTI SET QUALITA = ? WHERE IDUNICO = ?"),
                    {parti_->item(r, 1) ? parti_->item(r, 1)->text().trimmed().left(30) : QString(), parti_->item(r, 0)->data(Qt::UserRole)},
                    &errore))
      break;
  if (!errore.isEmpty() || !SalvaRecordRepertorio(*s, nIDRepertorio, campi, righe, &errore) || !tr.commit(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare il record del repertorio telematico"), errore);
    return false;
  }
  lTabellaPostata = true;
  return true;
}

QString TDettaglioRepertorioForm::Stampa(StampaDichiarazione stampa) {
  // Every print but the cover asks its format; the editable one needs the office's composer.
  if (stampa != StampaDichiarazione::Copertina) {
    const int formato = EseguiGetTipoStampa(bool(shared::ServiziAree::ufficio().componiTesti), this);
    if (formato < 0) return {};
    if (formato == 0) return ComponiEditabile(stampa);
  }
  if (modificabile_ && !Salva()) return {};
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  QString errore;
  QString file;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    file = ScriviDichiarazione(*s, nIDRepertorio, stampa, cDirProtocollo, &errore);
    QGuiApplication::restoreOverrideCursor();
  }
  if (file.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile stampare il documento"), errore);
    return {};
  }
  mostraDataStampa();
  shared::ApriFile(file);
  return file;
}

QString TDettaglioRepertorioForm::ComponiEditabile(StampaDichiarazione stampa) {
  const auto& componi = shared::ServiziAree::ufficio().componiTesti;
  db::Session* s = shared::SessioneDati();
  QString modello;
  for (const VoceStampa& v : VociStampa(tipo_))
    if (v.stampa == stampa) modello = v.modello;
  if (!componi || !s || modello.isEmpty()) return {};
  if (modificabile_ && !Salva()) return {};
  const QString base = ModelloEditabile(modello);
  if (!QFileInfo::exists(base)) {
    shared::MostraMessaggio(QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(base));
    return {};
  }
  QString errore;
  if (!SegnaPrimaStampa(*s, nIDRepertorio, stampa, &errore) || !apriTabelleComposizione(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile comporre il documento"), errore);
    return {};
  }
  mostraDataStampa();
  const QString uscita = QDir(cDirProtocollo).filePath(modello + QStringLiteral(".ROVIV"));
  return componi(this, base, uscita, true) ? uscita : QString();
}

bool TDettaglioRepertorioForm::apriTabelleComposizione(QString* errore) {
  db::Session* s = shared::SessioneDati();
  for (db::Table* t : {tabRepertorio_, tabParti_, tabImmobili_}) {
    t->close();
    t->setSession(s);
    t->setReadOnly(t != tabImmobili_);
  }
  tabRepertorio_->setTableName(QStringLiteral("REPERTORIO"));
  tabRepertorio_->setFilter(QStringLiteral("IDUNICO = ?"), {nIDRepertorio});
  tabParti_->setTableName(QStringLiteral("PARTI"));
  if (!tabRepertorio_->open(errore) || !tabParti_->open(errore)) return false;
  // The parties in their order, the grid's current one current.
  tabParti_->setRange(QVariant(-nIDRepertorio));
  const int corrente = parti_->currentRow();
  if (corrente < 0 || !tabParti_->moveToKey(parti_->item(corrente, 0)->data(Qt::UserRole).toLongLong())) tabParti_->first();
  // The cadastral rows as typed, numbered from 1.
  db::TableDef d;
  d.name = TabellaImmobiliRicevuta;
  d.fields = {{"PROG", 'I', 0}, {"OP", 'A', 1}, {"FOGLIO", 'A', 10}, {"MAPPALE", 'A', 10}, {"SUB", 'A', 10}};
  d.indexes = {{QStringLiteral("Primario"), {"PROG"}, true, true}};
  s->dropMemoryTable(TabellaImmobiliRicevuta);
  tabImmobili_->setMemory(true);
  tabImmobili_->setTableName(TabellaImmobiliRicevuta);
  if (!s->createMemoryTable(d, errore) || !tabImmobili_->open(errore)) return false;
  for (int r = 0; r < righe_->rowCount(); ++r) {
    tabImmobili_->append();
    tabImmobili_->setValue(QStringLiteral("PROG"), r + 1);
    static const char* const campi[] = {"OP", "FOGLIO", "MAPPALE", "SUB"};
    for (int c = 0; c < 4; ++c)
      tabImmobili_->setValue(QLatin1String(campi[c]), righe_->item(r, c + 1)->text().trimmed().left(c == 0 ? 1 : 10));
    if (!tabImmobili_->post(errore)) return false;
  }
  tabImmobili_->first();
  return true;
}

void TDettaglioRepertorioForm::mostraDataStampa() {
  stampata_->setText(testoData(db::scalar(*shared::SessioneDati(), QStringLiteral("SELECT DATASTAMPARICEVUTA FROM REPERTORIO WHERE IDUNICO = ?"),
                                          {nIDRepertorio})
                                   .toDateTime()
                                   .date()));
}

void TDettaglioRepertorioForm::PrelevaDocumenti() {
  db::Session* s = shared::SessioneDati();
  if (!s || !modificabile_) return;
  QStringList voci;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM DOCREPERTORIO WHERE TIPO = ? ORDER BY IDUNICO"));
  q.addBind(tipo_);
  if (q.open())
    for (; !q.eof(); q.next()) voci << q.value(0).toString();
  EseguiStringListMultiSelection(&voci, QStringLiteral("Selezione documenti"), this);
  if (voci.isEmpty()) return;
  QString t = documenti_->toPlainText();
  for (const QString& v : std::as_const(voci)) t += (t.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("- ") + v;
  documenti_->setPlainText(t);
  Salva();
}

bool TDettaglioRepertorioForm::Scansiona() {
  if (!diritto(shared::LivelloModifica) || cDirProtocollo.isEmpty()) return false;
  return scansione_->avvia();
}

void TDettaglioRepertorioForm::reject() {
  // Without the right to change the repertory, closing rewrites nothing.
  if (modificabile_ && !Salva()) return;
  // A scan under way ends here: the pages taken so far become its PDF.
  scansione_->concludi();
  QDialog::reject();
}

bool EseguiDettaglioRepertorio(qint64 idRepertorio, QWidget* parent) {
  if (!shared::UtenteAbilitato(shared::FunzioneRepertorioTelematico, shared::LivelloVisualizza)) return false;
  TDettaglioRepertorioForm f(idRepertorio, parent);
  if (!f.CaricaRecordRepertorio()) {
    shared::MessaggioErrore(QStringLiteral("Record non trovato. Errore nel database."));
    return false;
  }
  f.exec();
  return f.modificato();
}

}  // namespace cadastre
