/*
 * Runs the wizard that fills in a building declaration, either a new building or a variation, and
 * writes the import file for DOCFA. The data lives in the tables of dich_, not in the widgets:
 * editors post each accepted change at once, and the panels are refilled from the table whenever
 * the current tree node changes. The two trees share the same code, with a bool (true for the
 * variation) choosing the table, model, view and panels. The pages are built once in the
 * constructor, after the tables exist, and nextId picks the route through them from the kind and
 * the cause. Finishing saves the package first, then settles the municipality code, then writes
 * the file.
 */
#include "cadastre/EsportazioneDocfa.h"

#include "cadastre/EditoriDichiarazione.h"
#include "cadastre/FileDocfa.h"
#include "cadastre/Pacchetto.h"
#include "cadastre/SelezionaImmobili.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace cadastre {

namespace {


// The whole text is stored in TIPOCAUSALE, and caricaGenerali finds the entry again by that exact
// text. Rewording an entry would leave packages saved with the old words without a match.
const QStringList kCausaliAccatastamento = {QStringLiteral("Accatastamento [NC]"),
                                            QStringLiteral("Denuncia di Unità Afferente [AFF]")};
// A cause of a variation and the general data field it switches on; flag is null when the cause
// has no field of its own.
struct CausaleVariazione {
  const char* testo;
  const char* flag;
};
// Positions count: causaleScelta indexes this array with the combo box's row and treats rows 0 and
// 13 specially. An entry inserted before "Variazione della Destinazione" would shift row 13 to
// another cause.
const CausaleVariazione kCausaliVariazione[] = {
    {"Altre Variazioni [VAR]", "VARALTRE"},
    {"Divisione [DIV]", "VARDIVISIONE"},
    {"Frazionamento [FRZ]", "VARFRAZIONAMENTO"},
    {"Fusione [FUS]", "VARFUSIONE"},
    {"Ampliamento [AMP]", "VARAMPLIAMENTO"},
    {"Demolizione Totale [DET]", "VARDEMOLIZIONETOT"},
    {"Demolizione Parziale [DEP]", "VARDEMOLIZIONEPAR"},
    {"Variazione Spazi Interni [VSI]", "VARSPAZIINTERNI"},
    {"Ristrutturazione [RST]", "VARRISTRUTTURAZIONE"},
    {"Frazionamento e Fusione [FRF]", "VARFRAZEFUSIONE"},
    {"Variazione Toponomastica [VTO]", "VARTOPONOMASTICA"},
    {"Denuncia di Unità Afferente [AFF]", nullptr},
    {"Ultimazione Fabbricato Urbano [UFU]", "VARULTIMAZIONEFABB"},
    {"Variazione della Destinazione [VDE]", "VARDESTINAZIONE"},
    {"Presentazione Planimetria Mancante [VRP]", "VARPLANIMETRIA"},
    {"Modifica di Identificativo [VMI]", "VARMODIFICAID"}};
// The check boxes of the variations page, in display order: field name, then label. Each flag
// named in kCausaliVariazione has its box here, which is how causaleScelta finds the box to tick.
const QPair<const char*, const char*> kFlag[] = {
    {"VARDIVISIONE", "Divisione"},
    {"VARFRAZIONAMENTO", "Frazionamento"},
    {"VARFUSIONE", "Fusione"},
    {"VARAMPLIAMENTO", "Ampliamento"},
    {"VARDEMOLIZIONETOT", "Demolizione totale"},
    {"VARDEMOLIZIONEPAR", "Demolizione parziale"},
    {"VARSPAZIINTERNI", "Variazione spazi interni"},
    {"VARRISTRUTTURAZIONE", "Ristrutturazione"},
    {"VARFRAZEFUSIONE", "Frazionamento e fusione"},
    {"VARTOPONOMASTICA", "Variazione toponomastica"},
    {"VARULTIMAZIONEFABB", "Ultimazione fabbricato urbano"},
    {"VARDESTINAZIONE", "Variazione destinazione"},
    {"VARALTRE", "Altre variazioni"},
    {"VARPLANIMETRIA", "Planimetria mancante"},
    {"VARMODIFICAID", "Modifica di identificativo"}};

// Makes combo box entries whose stored value is the same as the text shown.
QList<QPair<QString, QString>> voci(const QStringList& testi) {
  QList<QPair<QString, QString>> r;
  for (const QString& t : testi) r.append({t, t});
  return r;
}

QStringList categorie(bool variazione) {
  QStringList r;
  // Each pair is a category letter and its highest number, so {'B', 8} gives B/1 to B/8. The two
  // kinds of declaration differ: a variation goes up to D/12 and E/12 and has no F, a new building
  // stops at D/10 and E/9 and adds F/1 to F/5.
  const QList<QPair<QChar, int>> gruppi =
      variazione ? QList<QPair<QChar, int>>{{'A', 11}, {'B', 8}, {'C', 7}, {'D', 12}, {'E', 12}}
                 : QList<QPair<QChar, int>>{{'A', 11}, {'B', 8}, {'C', 7}, {'D', 10}, {'E', 9}, {'F', 5}};
  // The blank entry must stay first: caricaPannello falls back to row 0 when a unit's category is
  // not in the list.
  r << QString();
  for (const auto& [lettera, n] : gruppi)
    for (int i = 1; i <= n; ++i) r << QString(lettera) + QLatin1Char('/') + QString::number(i);
  return r;
}

// The detail panel of a node kind: new building 0 firm, 1 subject, 2 unit, 3
// identifier; variation 0 group, 1 unit, 2 identifier; -1 none.
int pannelloDi(bool variazione, int tipo) {
  // The numbers returned are also the order in which paginaAlbero adds the panels to the stack, so
  // the two must change together.
  if (!variazione) {
    switch (tipo) {
      case NodoDitta: return 0;
      case NodoSoggetto: return 1;
      case NodoUnita: return 2;
      case NodoIdentificativo: return 3;
      default: return -1;
    }
  }
  // In the variation tree the kind carries the group as well: 1 to 3 are the groups, ten times
  // that their units, a hundred times that the identifiers. Kind 20 is a unit of group 2.
  if (tipo >= 1 && tipo <= 3) return 0;
  if (tipo == 10 || tipo == 20 || tipo == 30) return 1;
  if (tipo == 100 || tipo == 200 || tipo == 300) return 2;
  return -1;
}

}  // namespace

// An editor bound to a field of the focused node (or of the general data).
struct EsportazioneDocfaForm::Legame {
  // Not owned: the widget belongs to its Qt parent, while the Legame itself belongs to legami_.
  QWidget* widget = nullptr;
  QString campo;
  // The tree and the panel together pick the editors to refill, because one field can have
  // several: COGNOME-RAGSOC has one in the declarant's form and two in the owner's panel.
  bool variazione = false;
  int pannello = -1;  // -1: DATIGENERALI
  qint64 rifiutato = 0;  // the node whose typed text was refused: reloading it keeps the text
};

// The order matters: the tables are created before the pages whose models read them, and the pages
// before the defaults, which go into their widgets. A package is loaded last, so that its data
// replaces the defaults.
EsportazioneDocfaForm::EsportazioneDocfaForm(QWidget* praticaForm, const QString& pacchetto, QWidget* parent)
    : QWizard(parent), praticaForm_(praticaForm), cNomeFileTOLOAD_(pacchetto) {
  setObjectName(QStringLiteral("EsportazioneDocfaForm"));
  setWindowTitle(QStringLiteral("Esportazione Docfa 4.0"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  setButtonText(QWizard::BackButton, QStringLiteral("< Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("Avanti >"));
  setButtonText(QWizard::FinishButton, QStringLiteral("Fine"));
  setButtonText(QWizard::CancelButton, QStringLiteral("Annulla"));
  db::Session* s = shared::SessioneDati();
  // EseguiEsportazioneDocfa has already checked that there is a session.
  Q_ASSERT(s);
  dich_ = std::make_unique<DichiarazioneDocfa>(*s);
  QString errore;
  if (!dich_->crea(&errore)) shared::MessaggioErrore(QStringLiteral("Impossibile preparare la dichiarazione."), errore);
  // The practice's table is found by object name inside the caller's form. Without it, or when it
  // is closed, p keeps its initial values and the archive number and description stay empty.
  db::Table* pratiche = praticaForm_ ? praticaForm_->findChild<db::Table*>(QStringLiteral("TablePRATICHE")) : nullptr;
  PraticaDocfa p;
  QString archivio, descrizione;
  if (pratiche && pratiche->isActive()) {
    p.id = pratiche->value(QStringLiteral("IDUNICO")).toLongLong();
    p.curataDa = pratiche->value(QStringLiteral("CURATADA")).toLongLong();
    archivio = pratiche->value(QStringLiteral("ARCHIVIOPRATICA")).toString();
    descrizione = pratiche->value(QStringLiteral("DESCRIZIONEBREVE")).toString();
  }
  dich_->impostaPratica(p);
  creaPagine();

  // Defaults: today, protocol 0, a new building, afferent kind "not specified".
  db::Table& g = dich_->datiGenerali();
  g.edit();
  g.setValue(QStringLiteral("DATAPRESENTAZIONE"), shared::Oggi());
  g.setValue(QStringLiteral("NUMPROTOCOLLO"), 0);
  // The stored value is the radio button's position counted from 1, so 4 is the last of the four.
  g.setValue(QStringLiteral("TIPOUNITAAFF"), 4);
  g.post();
  // The archive number's first four characters, padded with zeros on the left: if the name check
  // leaves "12" as it is, the file is nca0012.DC3.
  const QString quattro = shared::RendiNomeFileValido(archivio.left(4), QString()).rightJustified(4, QLatin1Char('0'));
  nomeFile_->setText(QDir(shared::CartellaDocumenti).filePath(QStringLiteral("nca") + quattro + QStringLiteral(".DC3")));
  descrizione_->setText(descrizione);
  // This does not reach impostaTipo by itself, since just the other button's toggled signal is
  // connected; hence the explicit call that follows.
  radioAccatastamento_->setChecked(true);
  // Fills the list of causes and stores the first one as the default TIPOCAUSALE.
  impostaTipo(false);
  if (!cNomeFileTOLOAD_.isEmpty() && QFileInfo::exists(cNomeFileTOLOAD_)) caricaPratica(cNomeFileTOLOAD_);
  // Needed when no package was loaded, or when loading failed: the defaults posted above are in
  // the table but not yet in the editors.
  caricaGenerali();
}

EsportazioneDocfaForm::~EsportazioneDocfaForm() {
  // The views go before the tables they read.
  // The views and the wizard stop listening before the tables they read close.
  for (QTreeView* a : albero_)
    if (a) a->setModel(nullptr);
  // A model reset during the teardown would otherwise call the lambda that expands the tree and
  // reloads the panel.
  for (shared::ModelloAlbero* m : modello_)
    if (m) m->disconnect(this);
  // The models are children of the wizard, and Qt would delete them after the wizard's own
  // members, dich_ and its tables included. Deleting them here makes them go while those tables
  // are still there.
  delete modello_[0];
  delete modello_[1];
}

// The radio button is the one record of the declaration's kind; the code that saves, loads and
// routes asks here rather than keeping a copy.
bool EsportazioneDocfaForm::variazione() const { return radioVariazione_->isChecked(); }
QString EsportazioneDocfaForm::nomeArchivio() const { return nomeFile_->text().trimmed(); }

// paginaGenerali must run before paginaVariazioni, which takes over the date editor made there.
// The order the user sees does not depend on these calls but on nextId.
void EsportazioneDocfaForm::creaPagine() {
  setPage(Generali, paginaGenerali());
  setPage(Variazioni, paginaVariazioni());
  setPage(Afferenti, paginaAfferenti());
  setPage(Accatastamento, paginaAlbero(false));
  setPage(AlberoVariazione, paginaAlbero(true));
  setPage(NomeFile, paginaNomeFile());
  setStartId(Generali);
}

// ---- the general data ----

QWizardPage* EsportazioneDocfaForm::paginaGenerali() {
  // Builds the first page and also wires the date editor that the variations page will show.
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaDATIGENERALI"));
  p->setTitle(QStringLiteral(" Dati generali"));
  auto* l = new QVBoxLayout(p);
  auto* tipo = new QGroupBox(QStringLiteral(" Tipo di pratica"), p);
  auto* lt = new QHBoxLayout(tipo);
  radioAccatastamento_ = new QRadioButton(QStringLiteral("Accatastamento"), tipo);
  radioAccatastamento_->setObjectName(QStringLiteral("RadioButtonACCATASTAMENTO"));
  radioVariazione_ = new QRadioButton(QStringLiteral("Variazione"), tipo);
  radioVariazione_->setObjectName(QStringLiteral("RadioButtonVARIAZIONE"));
  auto* menu = new QToolButton(tipo);
  menu->setObjectName(QStringLiteral("ButtonMENUCARICA"));
  menu->setPopupMode(QToolButton::InstantPopup);
  menu->setText(QStringLiteral("..."));
  auto* m = new QMenu(menu);
  QAction* carica = m->addAction(QStringLiteral("Carica pratica DOCFA "));
  carica->setObjectName(QStringLiteral("ActionCARICAPRATICA"));
  menu->setMenu(m);
  // Loading from the menu goes through the same caricaPratica as a package passed to the
  // constructor. A cancelled dialog gives an empty name and changes nothing.
  connect(carica, &QAction::triggered, this, [this] {
    const QString file = ScegliFile(this, "DialogCARICAPRATICA", QStringLiteral("Documenti Docfa VAZU Studio Tecnico (*.DOA *.doa)"),
                                    CartellaDocumentiPratica(praticaForm_), QStringLiteral("DOA"), false);
    if (!file.isEmpty()) caricaPratica(file);
  });
  lt->addWidget(radioAccatastamento_);
  lt->addWidget(radioVariazione_);
  lt->addStretch();
  lt->addWidget(menu);
  // One connection is enough: the buttons exclude each other, so this one going on or off tells
  // which kind is chosen.
  connect(radioVariazione_, &QRadioButton::toggled, this, [this](bool on) { impostaTipo(on); });
  l->addWidget(tipo);

  auto* mappale = new QGroupBox(QStringLiteral(" Dati tipo mappale"), p);
  auto* lm = new QFormLayout(mappale);
  protocollo_ = new QLineEdit(mappale);
  protocollo_->setObjectName(QStringLiteral("EditNUMPROTOCOLLO"));
  dataPresentazione_ = new QLineEdit(mappale);
  dataPresentazione_->setObjectName(QStringLiteral("EditDATAPRESENTAZIONE"));
  lm->addRow(QStringLiteral(" Numero protocollo:"), protocollo_);
  lm->addRow(QStringLiteral(" Data:"), dataPresentazione_);
  l->addWidget(mappale);

  auto* causale = new QGroupBox(QStringLiteral(" Causale di presentazione"), p);
  auto* lc = new QGridLayout(causale);
  causale_ = new QComboBox(causale);
  causale_->setObjectName(QStringLiteral("ComboBoxTIPOCAUSALE"));
  etichettaAltre_ = new QLabel(QStringLiteral(" Altre variazioni:"), causale);
  altre_ = new QLineEdit(causale);
  altre_->setObjectName(QStringLiteral("EditALTREVARIAZIONI"));
  altre_->setMaxLength(40);
  etichettaDestinazione_ = new QLabel(QStringLiteral(" A destinazione:"), causale);
  destinazione_ = new QLineEdit(causale);
  destinazione_->setObjectName(QStringLiteral("EditADESTINAZIONE"));
  destinazione_->setMaxLength(40);
  lc->addWidget(new QLabel(QStringLiteral(" Tipo causale:"), causale), 0, 0);
  lc->addWidget(causale_, 0, 1);
  lc->addWidget(etichettaAltre_, 1, 0);
  lc->addWidget(altre_, 1, 1);
  lc->addWidget(etichettaDestinazione_, 2, 0);
  lc->addWidget(destinazione_, 2, 1);
  // The two extra texts stay hidden until causaleScelta shows them for a cause that needs them.
  for (QWidget* w : {static_cast<QWidget*>(etichettaAltre_), static_cast<QWidget*>(altre_),
                     static_cast<QWidget*>(etichettaDestinazione_), static_cast<QWidget*>(destinazione_)})
    w->hide();
  // The activated signal comes from the user's choice, not from setCurrentIndex, so refilling or
  // restoring the list does not write TIPOCAUSALE by accident.
  connect(causale_, &QComboBox::activated, this, &EsportazioneDocfaForm::causaleScelta);
  l->addWidget(causale);
  l->addStretch();

  connect(protocollo_, &QLineEdit::editingFinished, this, [this] {
    const QString t = protocollo_->text().trimmed();
    // Starting ok from isEmpty makes a blank field count as protocol 0. For "12a" toInt clears ok,
    // the message appears and the stored number stays as it was.
    bool ok = t.isEmpty();
    const int n = ok ? 0 : t.toInt(&ok);
    if (!ok) return shared::MostraMessaggio(QStringLiteral("Il numero di protocollo \"%1\" non è un numero valido.").arg(t));
    scriviGenerale(QStringLiteral("NUMPROTOCOLLO"), n);
  });
  // Binds a date editor to a general field. The inner lambda copies e and campo because it
  // outlives this function; campo must therefore point to a string literal.
  auto legaData = [this](QLineEdit* e, const char* campo) {
    connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
      QVariant d;
      // A refused date leaves both the stored value and the typed text alone; a blank one stores
      // null.
      if (ValoreEditore(QLatin1Char('D'), e->text(), &d)) scriviGenerale(QLatin1String(campo), d);
    });
  };
  legaData(dataPresentazione_, "DATAPRESENTAZIONE");
  connect(altre_, &QLineEdit::editingFinished, this, [this] { scriviGenerale(QStringLiteral("ALTREVARIAZIONI"), altre_->text()); });
  connect(destinazione_, &QLineEdit::editingFinished, this,
          [this] { scriviGenerale(QStringLiteral("ADESTINAZIONE"), destinazione_->text()); });
  // Created here without a parent, because legaData is local to this function. paginaVariazioni
  // gives it its parent and its place.
  dataVariazioni_ = new QLineEdit;
  dataVariazioni_->setObjectName(QStringLiteral("EditDATAREALVAR"));
  legaData(dataVariazioni_, "DATAREALVAR");
  return p;
}

// Writes one field of the general data and posts it at once. The data is a single row, so first()
// is enough to be on it, and no other code has to remember to save.
void EsportazioneDocfaForm::scriviGenerale(const QString& campo, const QVariant& valore) {
  db::Table& g = dich_->datiGenerali();
  g.first();
  g.edit();
  g.setValue(campo, valore);
  g.post();
}

// Copies the general row into the widgets, the opposite direction of scriviGenerale. It needs the
// pages built and, for the cause, the list already filled for the right kind.
void EsportazioneDocfaForm::caricaGenerali() {
  db::Table& g = dich_->datiGenerali();
  g.first();
  protocollo_->setText(TestoEditore(g, QStringLiteral("NUMPROTOCOLLO")));
  dataPresentazione_->setText(TestoEditore(g, QStringLiteral("DATAPRESENTAZIONE")));
  dataVariazioni_->setText(TestoEditore(g, QStringLiteral("DATAREALVAR")));
  altre_->setText(g.value(QStringLiteral("ALTREVARIAZIONI")).toString());
  destinazione_->setText(g.value(QStringLiteral("ADESTINAZIONE")).toString());
  for (auto i = flag_.constBegin(); i != flag_.constEnd(); ++i) {
    // Without the blocker, ticking a box here would run its toggled handler and write to the row
    // that is being read.
    const QSignalBlocker b(i.value());
    i.value()->setChecked(g.value(i.key()).toBool());
  }
  // No blocker is needed for the line edits: setText does not emit editingFinished, the signal
  // that writes.
  for (auto i = afferente_.constBegin(); i != afferente_.constEnd(); ++i) i.value()->setText(g.value(i.key()).toString());
  altroTipo_->setText(g.value(QStringLiteral("AFFALTROTIPO")).toString());
  const int tipo = g.value(QStringLiteral("TIPOUNITAAFF")).toInt();
  // Values outside 1 to 4 leave the buttons as they are. A button that changes writes back the
  // value just read, which does no more than repeat it.
  if (tipo >= 1 && tipo <= 4) tipoAfferenti_[tipo - 1]->setChecked(true);
  // Set here as well as in the button's handler, because a button that was already checked emits
  // no signal.
  altroTipo_->setEnabled(tipo == 3);
  // A stored cause that is not in the list for this kind gives -1, and the current entry is kept.
  const int i = causale_->findText(g.value(QStringLiteral("TIPOCAUSALE")).toString());
  if (i >= 0) causale_->setCurrentIndex(i);
}

// Fills the list for the kind the radio buttons show, so they must be set before the call, as
// impostaTipo does. Whatever was selected is lost; the caller chooses the entry afterwards.
void EsportazioneDocfaForm::riempiCausali() {
  const QSignalBlocker b(causale_);
  causale_->clear();
  if (variazione())
    for (const CausaleVariazione& c : kCausaliVariazione) causale_->addItem(QString::fromUtf8(c.testo));
  else
    causale_->addItems(kCausaliAccatastamento);
}

// Switches between new building and variation: radio buttons, causes, extra texts and file name.
// It is called both by the user's click and by code, so it sets the buttons itself.
void EsportazioneDocfaForm::impostaTipo(bool var) {
  // This function is also the handler of the toggled signal; with the signals blocked, setting the
  // buttons cannot call it again.
  const QSignalBlocker b1(radioVariazione_), b2(radioAccatastamento_);
  radioVariazione_->setChecked(var);
  radioAccatastamento_->setChecked(!var);
  riempiCausali();
  for (QWidget* w : {static_cast<QWidget*>(etichettaAltre_), static_cast<QWidget*>(altre_),
                     static_cast<QWidget*>(etichettaDestinazione_), static_cast<QWidget*>(destinazione_)})
    w->hide();
  // The prefix of the file's name follows the kind; its folder never changes.
  const QFileInfo f(nomeFile_->text());
  QString nome = f.fileName();
  // The prefix to look for is the one of the other kind. Going to a variation, nca0012.DC3 becomes
  // ncv0012.DC3; a name the user chose without "nca" is left alone. The search is case sensitive
  // and takes the first match.
  const QString da = var ? QStringLiteral("nca") : QStringLiteral("ncv");
  if (const qsizetype i = nome.indexOf(da); i >= 0) nome.replace(i, 3, var ? QStringLiteral("ncv") : QStringLiteral("nca"));
  // The folder part is cut from the typed text rather than rebuilt from QFileInfo, so it stays
  // exactly as written.
  if (!f.fileName().isEmpty())
    nomeFile_->setText(nomeFile_->text().left(nomeFile_->text().size() - f.fileName().size()) + nome);
  // While a package is being loaded the first cause must not be chosen: causaleScelta(0) would
  // overwrite the TIPOCAUSALE just read and, for a variation, also set VARALTRE.
  if (causale_->count() > 0 && !caricando_) {
    causale_->setCurrentIndex(0);
    causaleScelta(0);
  }
}

// Stores the chosen cause and, for a variation, shows the texts it needs and turns on its flag. It
// takes the row number because that is also the index in kCausaliVariazione.
void EsportazioneDocfaForm::causaleScelta(int indice) {
  if (indice < 0) return;
  scriviGenerale(QStringLiteral("TIPOCAUSALE"), causale_->itemText(indice));
  // The rows of the new building list have no entry in kCausaliVariazione, so the code below must
  // not run for them.
  if (!variazione()) return;
  // Hidden first, so that going from row 13 to row 0 does not leave the destination field on view.
  for (QWidget* w : {static_cast<QWidget*>(etichettaAltre_), static_cast<QWidget*>(altre_),
                     static_cast<QWidget*>(etichettaDestinazione_), static_cast<QWidget*>(destinazione_)})
    w->hide();
  if (indice == 0) {
    // The same editor and field serve two causes, so the label is set each time: here it is the
    // free description, for row 13 the use the unit changes from.
    etichettaAltre_->setText(QStringLiteral(" Altre variazioni:"));
    etichettaAltre_->show();
    altre_->show();
  } else if (indice == 13) {
    etichettaAltre_->setText(QStringLiteral(" Da destinazione:"));
    etichettaDestinazione_->setText(QStringLiteral(" A destinazione:"));
    for (QWidget* w : {static_cast<QWidget*>(etichettaAltre_), static_cast<QWidget*>(altre_),
                       static_cast<QWidget*>(etichettaDestinazione_), static_cast<QWidget*>(destinazione_)})
      w->show();
  }
  // The flags of earlier choices stay set.
  if (const char* f = kCausaliVariazione[indice].flag) {
    // Choosing "Fusione [FUS]" stores VARFUSIONE as true and ticks its box on the next page. The
    // "[AFF]" row has a null flag and does not get here.
    scriviGenerale(QLatin1String(f), true);
    if (QCheckBox* c = flag_.value(QLatin1String(f))) {
      // The field has just been written; unblocked, the box's handler would write it a second
      // time.
      const QSignalBlocker b(c);
      c->setChecked(true);
    }
  }
}

// ---- the variations and the afferent units ----

QWizardPage* EsportazioneDocfaForm::paginaVariazioni() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaVARIAZIONI"));
  p->setTitle(QStringLiteral(" Variazioni effettuate"));
  auto* l = new QVBoxLayout(p);
  auto* g = new QGroupBox(QStringLiteral(" Tipo di variazioni effettuate"), p);
  auto* lg = new QGridLayout(g);
  int i = 0;
  // The boxes fill columns of eight: entry 7 goes to row 7 of column 0, entry 8 to row 0 of column
  // 1.
  for (const auto& [campo, testo] : kFlag) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), g);
    c->setObjectName(QStringLiteral("CheckBox") + QLatin1String(campo));
    // The field name is the key by which caricaGenerali and causaleScelta find the box.
    flag_.insert(QLatin1String(campo), c);
    connect(c, &QCheckBox::toggled, this, [this, campo](bool on) { scriviGenerale(QLatin1String(campo), on); });
    lg->addWidget(c, i % 8, i / 8);
    ++i;
  }
  l->addWidget(g);
  auto* f = new QFormLayout;
  // The editor was made and connected in paginaGenerali; here it gets its parent and thereby its
  // owner.
  dataVariazioni_->setParent(p);
  f->addRow(QStringLiteral(" Data di realizzazione delle variazioni:"), dataVariazioni_);
  l->addLayout(f);
  l->addStretch();
  return p;
}

// Builds the page reached when the cause's code is AFF: the identifier of the property the units
// belong to and how they were built. Its editors write to the general data, not to a tree.
QWizardPage* EsportazioneDocfaForm::paginaAfferenti() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaAFFERENTI"));
  p->setTitle(QStringLiteral(" Unità Afferenti "));
  auto* l = new QVBoxLayout(p);
  auto* id = new QGroupBox(QStringLiteral("      Identificativo Unità Afferenti"), p);
  auto* li = new QHBoxLayout(id);
  for (const auto& [campo, testo] : {QPair<const char*, const char*>{"AFFSEZIONE", " Sezione:"},
                                     {"AFFFOGLIO", " Foglio:"},
                                     {"AFFMAPPALE", " Mappale:"}}) {
    auto* e = new QLineEdit(id);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(campo));
    // The limit comes from the table's definition. The result of field() is used unchecked, so the
    // three names must exist in DefinizioneDatiGenerali.
    e->setMaxLength(DefinizioneDatiGenerali().field(QLatin1String(campo))->size);
    afferente_.insert(QLatin1String(campo), e);
    connect(e, &QLineEdit::editingFinished, this, [this, e, campo] { scriviGenerale(QLatin1String(campo), e->text()); });
    li->addWidget(new QLabel(QString::fromUtf8(testo), id));
    li->addWidget(e);
  }
  auto* menu = new QToolButton(id);
  menu->setObjectName(QStringLiteral("ButtonMENUAFFERENTI"));
  menu->setPopupMode(QToolButton::InstantPopup);
  menu->setText(QStringLiteral("..."));
  auto* m = new QMenu(menu);
  QAction* dati = m->addAction(QStringLiteral("Inserisci Dati Unità Afferente"));
  dati->setObjectName(QStringLiteral("ActionINSERISCIDATIAFFERENTE"));
  connect(dati, &QAction::triggered, this, &EsportazioneDocfaForm::datiAfferente);
  menu->setMenu(m);
  li->addWidget(menu);
  l->addWidget(id);
  auto* tipo = new QGroupBox(p);
  auto* lt = new QGridLayout(tipo);
  const char* testi[] = {"Unità Afferenti edificate in sopraelevazione", "Unità Afferenti edificate su aree di corte",
                         "Altro tipo di edificazione: ", "Non specificato"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(testi[i]), tipo);
    r->setObjectName(QStringLiteral("RadioButtonTIPOUNITAAFF%1").arg(i + 1));
    // The position in this list is the stored value less one; caricaGenerali relies on it.
    tipoAfferenti_ << r;
    lt->addWidget(r, i, 0);
    connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing the choice fires toggled twice, once for the button going off and once for the
      // one going on; just the latter writes.
      if (!on) return;
      scriviGenerale(QStringLiteral("TIPOUNITAAFF"), i + 1);
      altroTipo_->setEnabled(i == 2);
    });
  }
  // Made after the loop although the handlers use it: they read the member when a button is
  // toggled, and no button is checked while the page is being built.
  altroTipo_ = new QLineEdit(tipo);
  altroTipo_->setObjectName(QStringLiteral("EditAFFALTROTIPO"));
  altroTipo_->setMaxLength(20);
  altroTipo_->setEnabled(false);
  connect(altroTipo_, &QLineEdit::editingFinished, this, [this] { scriviGenerale(QStringLiteral("AFFALTROTIPO"), altroTipo_->text()); });
  lt->addWidget(altroTipo_, 2, 1);
  l->addWidget(tipo);
  l->addStretch();
  return p;
}

// Fills the identifier from a property of the practice. The chooser returns keys separated by
// semicolons, or an empty text when nothing is chosen.
void EsportazioneDocfaForm::datiAfferente() {
  const QString scelta = EseguiSelezionaImmobili(dich_->pratica().id, this);
  if (scelta.isEmpty()) return;
  // Several chosen: the first, top to bottom.
  db::Table im;
  const shared::DatiMainForm* m = shared::MainForm();
  // Opened read only, in the order of the CodIndex index, so that findKey can look the property up
  // by its key.
  shared::ApriTabella(im, &dich_->sessione(), m ? m->DatabaseDati() : QString(), QStringLiteral("IMMOBILI"),
                      QStringLiteral("CodIndex"), {.solaLettura = true});
  // For "15;22" section(0, 0) gives "15". A table that did not open or a key not found leaves the
  // fields untouched.
  if (!im.isActive() || !im.findKey({scelta.section(QLatin1Char(';'), 0, 0).toLongLong()})) return;
  for (const auto& [campo, origine] : {QPair<const char*, const char*>{"AFFSEZIONE", "SEZIONE"},
                                       {"AFFFOGLIO", "FOGLIO"},
                                       {"AFFMAPPALE", "MAPPALE"}}) {
    // Cut to the editor's limit, which is the field's size, because setMaxLength holds for the
    // editor and not for the value written to the table below.
    const QString v = im.value(QLatin1String(origine)).toString().left(afferente_.value(QLatin1String(campo))->maxLength());
    afferente_.value(QLatin1String(campo))->setText(v);
    // setText does not emit editingFinished, so the value has to be written explicitly.
    scriviGenerale(QLatin1String(campo), v);
  }
}

// ---- the trees ----

QLineEdit* EsportazioneDocfaForm::editor(QWidget* genitore, const QString& campo, bool var, int pannello) {
  // Makes a text editor bound to a field of one tree and panel; leaving the editor saves through
  // scriviCampo, and caricaPannello fills it again from legami_.
  auto* e = new QLineEdit(genitore);
  e->setObjectName(QStringLiteral("Edit") + campo);
  const db::TableDef def = var ? DefinizioneVariazione() : DefinizioneAccatastamento();
  // Text fields alone get a length limit. Numbers and dates are checked by ValoreEditore when the
  // editing ends.
  if (const db::FieldDef* f = def.field(campo); f && f->type == QLatin1Char('A') && f->size > 0) e->setMaxLength(f->size);
  // Held through a pointer because the signal's lambda keeps the address: legami_ may move its
  // elements as it grows, but the Legame itself stays put.
  auto l = std::make_unique<Legame>(Legame{e, campo, var, pannello});
  Legame* p = l.get();
  legami_.push_back(std::move(l));
  connect(e, &QLineEdit::editingFinished, this, [this, p] { scriviCampo(*p); });
  return e;
}

// The combo box counterpart of editor(). Each entry shows the first text of its pair and carries
// the second as data, and it is the data that is stored and searched for.
QComboBox* EsportazioneDocfaForm::scelta(QWidget* genitore, const QString& campo, const QList<QPair<QString, QString>>& v,
                                         bool var, int pannello) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(QStringLiteral("ComboBox") + campo);
  for (const auto& [testo, valore] : v) c->addItem(testo, valore);
  auto l = std::make_unique<Legame>(Legame{c, campo, var, pannello});
  Legame* p = l.get();
  legami_.push_back(std::move(l));
  connect(c, &QComboBox::activated, this, [this, p] { scriviCampo(*p); });
  return c;
}

// Saves one editor into the current node. The path is: find the node, check the value, post it,
// refresh the node's text in the tree if the field is part of it, then select the node again.
void EsportazioneDocfaForm::scriviCampo(Legame& l) {
  db::Table& t = dich_->albero(l.variazione);
  const qint64 nodo = nodoCorrente(l.variazione);
  // The table's cursor is shared with the other methods, so it is moved to the node before each
  // use. With no node selected there is nothing to write to.
  if (!nodo || !t.moveToKey(nodo)) return;
  QVariant valore;
  if (auto* c = qobject_cast<QComboBox*>(l.widget)) {
    valore = c->currentData();
  } else if (auto* e = qobject_cast<QLineEdit*>(l.widget)) {
    // A refused text stays in its field after the message, for the user to correct.
    if (!ValoreEditore(t.fieldType(l.campo), e->text(), &valore)) {
      // Remembering the node is what makes caricaPannello skip this editor; otherwise the next
      // reload would replace the typed text with the stored one.
      l.rifiutato = nodo;
      return;
    }
    l.rifiutato = 0;
  }
  // Editing also counts as finished when the user just passes through the field, so an unchanged
  // value stops here without a post or a reload.
  if (t.value(l.campo) == valore) return;
  t.edit();
  t.setValue(l.campo, valore);
  t.post();
  const int tipo = t.value(QStringLiteral("TIPO")).toInt();
  // The owner's text in the tree is rebuilt when one of these three fields changes. The field
  // names alone would not do, since the firm node also has COGNOME-RAGSOC and NOME, for the
  // declarant.
  if (!l.variazione && tipo == NodoSoggetto &&
      (l.campo == QLatin1String("COGNOME-RAGSOC") || l.campo == QLatin1String("NOME") || l.campo == QLatin1String("NATURA")))
    dich_->aggiornaTestoSoggetto(nodo);
  if (l.campo == QLatin1String("FOGLIO") || l.campo == QLatin1String("MAPPALE") || l.campo == QLatin1String("SUB"))
    dich_->aggiornaTestoIdentificativo(l.variazione, nodo);
  // The person and company forms follow the choice at once: page 0 is the person, page 1 the
  // company.
  if (l.campo == QLatin1String("NATURA"))
    fogliNatura_->setCurrentIndex(valore.toString() == QLatin1String("PERSONA FISICA") ? 0 : 1);
  // A model reset drops the view's current index, so the node is found again by its key, which the
  // edit has not changed.
  selezionaNodo(l.variazione, nodo);
}

// Builds one detail panel; tipo is a panel number as returned by pannelloDi, not a node kind. For
// a variation panel 1 is the unit, for a new building it is the owner.
QWidget* EsportazioneDocfaForm::pannello(bool var, int tipo) {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  if (tipo == 0) pannelloGruppo(w, l, var, tipo);
  else if (!var && tipo == 1) pannelloSoggetto(w, l, var, tipo);
  else if ((!var && tipo == 2) || (var && tipo == 1)) pannelloUnita(w, l, var, tipo);
  else pannelloIdentificativo(w, l, var, tipo);
  l->addStretch();
  return w;
}

// The group: the count, the technician and the declarant.
void EsportazioneDocfaForm::pannelloGruppo(QWidget* w, QVBoxLayout* l, bool var, int tipo) {
  // Makes a titled box with one bound editor per pair of label and field, and returns it so that a
  // button can be added to its layout.
  auto modulo = [&](const QString& titolo, const QList<QPair<QString, QString>>& campi) {
    auto* g = new QGroupBox(titolo, w);
    auto* f = new QFormLayout(g);
    for (const auto& [etichetta, campo] : campi) f->addRow(etichetta, editor(g, campo, var, tipo));
    l->addWidget(g);
    return g;
  };
  w->setObjectName(var ? QStringLiteral("PanelGRUPPO") : QStringLiteral("PanelDITTA"));
  // The label is kept per tree because caricaPannello writes the count into it each time a group
  // or firm is shown.
  conteggio_[var] = new QLabel(w);
  conteggio_[var]->setObjectName(QStringLiteral("LabelCONTEGGIO"));
  l->addWidget(conteggio_[var]);
  QGroupBox* tecnico = modulo(QStringLiteral(" Dati del tecnico compilatore: "),
                              {{QStringLiteral(" Cognome:"), QStringLiteral("COGNOMETECNICO")},
                               {QStringLiteral(" Nome:"), QStringLiteral("NOMETECNICO")},
                               {QStringLiteral(" Codice fiscale:"), QStringLiteral("CODFISTECNICO")},
                               {QStringLiteral(" Iscritto all'albo di:"), QStringLiteral("PROVINCIAALBO")},
                               {QStringLiteral(" al num.:"), QStringLiteral("NUMEROALBO")}});
  auto* bt = new QPushButton(QStringLiteral("..."), tecnico);
  bt->setObjectName(QStringLiteral("ButtonTECNICO"));
  // The two buttons share scegliTecnico; the second argument tells whether the technician's or the
  // declarant's fields are filled.
  connect(bt, &QPushButton::clicked, this, [this, var] { scegliTecnico(var, true); });
  tecnico->layout()->addWidget(bt);
  QGroupBox* dich = modulo(QStringLiteral("  Dati del dichiarante: "),
                           {{QStringLiteral(" Cognome:"), QStringLiteral("COGNOME-RAGSOC")},
                            {QStringLiteral(" Nome:"), QStringLiteral("NOME")},
                            {QStringLiteral(" Indirizzo:"), QStringLiteral("ISEDELEG")},
                            {QStringLiteral(" Num. civico:"), QStringLiteral("NCIVICOSEDELEG")},
                            {QStringLiteral(" Comune:"), QStringLiteral("LSEDELEG")},
                            {QStringLiteral(" Prov.:"), QStringLiteral("PSEDELEG")},
                            {QStringLiteral(" C.A.P.:"), QStringLiteral("CAPSEDELEG")}});
  auto* bd = new QPushButton(QStringLiteral("..."), dich);
  bd->setObjectName(QStringLiteral("ButtonDICHIARANTE"));
  connect(bd, &QPushButton::clicked, this, [this, var] { scegliTecnico(var, false); });
  dich->layout()->addWidget(bd);
}

// An owner: a person or a company, with the title, share and regime.
void EsportazioneDocfaForm::pannelloSoggetto(QWidget* w, QVBoxLayout* l, bool var, int tipo) {
  w->setObjectName(QStringLiteral("PanelSOGGETTO"));
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral(" Natura:"),
            scelta(w, QStringLiteral("NATURA"), voci({QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")}),
                   var, tipo));
  l->addLayout(f);
  // Both forms edit the same node. caricaPannello fills the editors of both, and NATURA decides
  // which one is on view.
  fogliNatura_ = new QStackedWidget(w);
  fogliNatura_->setObjectName(QStringLiteral("StackedNATURA"));
  auto* fisica = new QWidget(fogliNatura_);
  auto* ff = new QFormLayout(fisica);
  ff->addRow(QStringLiteral(" Cognome:"), editor(fisica, QStringLiteral("COGNOME-RAGSOC"), var, tipo));
  ff->addRow(QStringLiteral(" Nome:"), editor(fisica, QStringLiteral("NOME"), var, tipo));
  ff->addRow(QStringLiteral(" Luogo nascita:"), editor(fisica, QStringLiteral("LDINAS"), var, tipo));
  ff->addRow(QStringLiteral(" Prov.:"), editor(fisica, QStringLiteral("PDINAS"), var, tipo));
  ff->addRow(QStringLiteral(" Data nascita:"), editor(fisica, QStringLiteral("DDINAS"), var, tipo));
  ff->addRow(QStringLiteral(" Sesso:"),
             scelta(fisica, QStringLiteral("SESSO"), voci({QString(), QStringLiteral("FEMMINILE"), QStringLiteral("MASCHILE")}),
                    var, tipo));
  ff->addRow(QStringLiteral(" Codice fiscale:"), editor(fisica, QStringLiteral("CODFIS"), var, tipo));
  auto* giuridica = new QWidget(fogliNatura_);
  auto* fg = new QFormLayout(giuridica);
  QLineEdit* rs = editor(giuridica, QStringLiteral("COGNOME-RAGSOC"), var, tipo);
  // editor() names a widget after its field, and the person's form already has one for
  // COGNOME-RAGSOC; a separate name keeps the two apart.
  rs->setObjectName(QStringLiteral("EditRAGIONESOCIALE"));
  fg->addRow(QStringLiteral(" Ragione sociale:"), rs);
  fg->addRow(QStringLiteral(" Sede legale in:"), editor(giuridica, QStringLiteral("LSEDELEG"), var, tipo));
  fg->addRow(QStringLiteral(" Prov.:"), editor(giuridica, QStringLiteral("PSEDELEG"), var, tipo));
  fg->addRow(QStringLiteral(" Partita IVA:"), editor(giuridica, QStringLiteral("PIVA"), var, tipo));
  fogliNatura_->addWidget(fisica);
  fogliNatura_->addWidget(giuridica);
  l->addWidget(fogliNatura_);
  auto* c = new QFormLayout;
  // The blank entry comes first so that an owner without a title shows none. The list shows the
  // title's description, the table keeps its code.
  QList<QPair<QString, QString>> titoli{{QString(), QString()}};
  for (const TitoloDiritto& t : TitoliDiritto()) titoli.append({QString::fromUtf8(t.testo), QLatin1String(t.codice)});
  c->addRow(QStringLiteral(" Titolo:"), scelta(w, QStringLiteral("TITOLO"), titoli, var, tipo));
  // The share is a fraction held in two fields: one half is 1 in QUOTADIVIDENDO and 2 in
  // QUOTADIVORE.
  c->addRow(QStringLiteral(" Quota:"), editor(w, QStringLiteral("QUOTADIVIDENDO"), var, tipo));
  c->addRow(QStringLiteral("/"), editor(w, QStringLiteral("QUOTADIVORE"), var, tipo));
  c->addRow(QStringLiteral(" Diritto:"), editor(w, QStringLiteral("DIRITTO"), var, tipo));
  c->addRow(QStringLiteral(" Regime:"), scelta(w, QStringLiteral("REGIME"),
                                               {{QString(), QString()},
                                                {QStringLiteral("Bene Personale"), QStringLiteral("P")},
                                                {QStringLiteral("Comunione Legale"), QStringLiteral("C")},
                                                {QStringLiteral("Separazione dei Beni"), QStringLiteral("S")}},
                                               var, tipo));
  l->addLayout(c);
}

// A unit: its use, floors and the proposed classification.
void EsportazioneDocfaForm::pannelloUnita(QWidget* w, QVBoxLayout* l, bool var, int tipo) {
  // Serves both trees: panel 2 of the new building and panel 1 of the variation, the latter
  // without OPERAZIONE.
  w->setObjectName(QStringLiteral("PanelUNITA"));
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral(" Destinazione:"),
            scelta(w, QStringLiteral("DESTINAZIONE"),
                   voci({QStringLiteral("Ordinaria"), QStringLiteral("Speciale e cat.F"), QStringLiteral("Beni comuni n.c.")}), var,
                   tipo));
  if (!var)
    f->addRow(QStringLiteral(" Operazione:"), scelta(w, QStringLiteral("OPERAZIONE"),
                                                     voci({QStringLiteral("Costituita"), QStringLiteral("Recuperata")}), var, tipo));
  for (const auto& [e, c] : {QPair<const char*, const char*>{" Piani:", "PIANO"},
                             {" Edificio:", "EDIFICIO"},
                             {" Scala:", "SCALA"},
                             {" Interno:", "INTERNO"},
                             {" Lotto:", "LOTTO"}})
    f->addRow(QString::fromUtf8(e), editor(w, QLatin1String(c), var, tipo));
  l->addLayout(f);
  auto* g = new QGroupBox(QStringLiteral(" Dati di classamento proposti: "), w);
  auto* fc = new QFormLayout(g);
  fc->addRow(QStringLiteral(" Zona:"), editor(g, QStringLiteral("ZONA"), var, tipo));
  // The list depends on the kind of declaration, as categorie() has different ranges for the two.
  fc->addRow(QStringLiteral(" Categoria:"), scelta(g, QStringLiteral("CATEGORIA"), voci(categorie(var)), var, tipo));
  for (const auto& [e, c] : {QPair<const char*, const char*>{" Classe:", "CLASSE"},
                             {" Metri q.:", "METRIQ"},
                             {" Sup. cat.:", "SUPCATASTALE"},
                             {" Rendita:", "RENDITA"}})
    fc->addRow(QString::fromUtf8(e), editor(g, QLatin1String(c), var, tipo));
  l->addWidget(g);
}

// An identifier and the property's address.
void EsportazioneDocfaForm::pannelloIdentificativo(QWidget* w, QVBoxLayout* l, bool var, int tipo) {
  // Editing FOGLIO, MAPPALE or SUB here also rebuilds the node's text in the tree, through
  // scriviCampo.
  w->setObjectName(QStringLiteral("PanelIDENTIFICATIVO"));
  auto* f = new QFormLayout;
  for (const auto& [e, c] : {QPair<const char*, const char*>{" Sezione:", "SEZIONE"},
                             {" Foglio:", "FOGLIO"},
                             {" Mappale:", "MAPPALE"},
                             {" Sub.:", "SUB"}})
    f->addRow(QString::fromUtf8(e), editor(w, QLatin1String(c), var, tipo));
  l->addLayout(f);
  auto* g = new QGroupBox(QStringLiteral(" Ubicazione immobile"), w);
  auto* fu = new QFormLayout(g);
  fu->addRow(QStringLiteral(" Indirizzo:"), editor(g, QStringLiteral("UBICAZIONE"), var, tipo));
  fu->addRow(QStringLiteral(" Num. civico:"), editor(g, QStringLiteral("NCIVICO"), var, tipo));
  l->addWidget(g);
}

// Builds the page of one tree: menu and view on the left, title and detail panels on the right.
// Everything is stored under the index var, 0 for the new building and 1 for the variation, so the
// handlers can serve both.
QWizardPage* EsportazioneDocfaForm::paginaAlbero(bool var) {
  auto* p = new QWizardPage;
  p->setObjectName(var ? QStringLiteral("PaginaVARIAZIONEDOCFA") : QStringLiteral("PaginaACCATASTADOCFA"));
  p->setTitle(var ? QStringLiteral(" Unità immobiliari variate") : QStringLiteral(" Dati accatastamento"));
  auto* l = new QHBoxLayout(p);
  auto* sinistra = new QWidget(p);
  auto* ls = new QVBoxLayout(sinistra);
  auto* operazioni = new QToolButton(sinistra);
  operazioni->setObjectName(QStringLiteral("ButtonOPERAZIONI"));
  operazioni->setText(QStringLiteral(" Operazioni"));
  operazioni->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(operazioni);
  menu->setObjectName(var ? QStringLiteral("PopupMenuVARIAZIONE") : QStringLiteral("PopupMenuACCATASTAMENTO"));
  operazioni->setMenu(menu);
  ls->addWidget(operazioni);
  albero_[var] = new QTreeView(sinistra);
  albero_[var]->setObjectName(var ? QStringLiteral("TreeVARIAZIONE") : QStringLiteral("TreeACCATASTAMENTO"));
  albero_[var]->setHeaderHidden(true);
  albero_[var]->setEditTriggers(QAbstractItemView::NoEditTriggers);
  albero_[var]->setMinimumWidth(300);
  albero_[var]->setContextMenuPolicy(Qt::CustomContextMenu);
  // The second argument is the parent key of the top nodes, which differs between the two tables:
  // 0 for a variation, -1 for a new building.
  modello_[var] = new shared::ModelloAlbero(&dich_->albero(var), var ? 0 : -1,
                                            {{QStringLiteral("DESCRIALBERO"), QStringLiteral("Descrizione"), {}}}, this);
  albero_[var]->setModel(modello_[var]);
  ls->addWidget(albero_[var]);
  l->addWidget(sinistra);
  auto* destra = new QWidget(p);
  auto* ld = new QVBoxLayout(destra);
  titolo_[var] = new QLabel(destra);
  titolo_[var]->setObjectName(QStringLiteral("LabelTITOLO"));
  ld->addWidget(titolo_[var]);
  dettagli_[var] = new QStackedWidget(destra);
  dettagli_[var]->setObjectName(QStringLiteral("StackedDETTAGLI"));
  // Added in the order of pannelloDi's numbers, so that its result can be used as the stack's
  // index.
  for (int i = 0; i < (var ? 3 : 4); ++i) dettagli_[var]->addWidget(pannello(var, i));
  // One empty page after the real panels, shown when no node is selected or its kind has no panel.
  dettagli_[var]->addWidget(new QWidget);
  ld->addWidget(dettagli_[var]);
  l->addWidget(destra, 1);

  // Adds a menu entry and files it under its name, by which aggiornaMenu later enables or disables
  // it. A name changed here must be changed there too.
  auto azione = [&](const char* nome, const char* testo, auto fn) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QLatin1String(nome));
    azioni_[var].insert(QLatin1String(nome), a);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  if (!var) {
    azione("ActionAGGIUNGIDITTA", "Aggiungi Ditta", [this] { aggiungiDitta(); });
    azione("ActionELIMINADITTA", "Elimina Ditta", [this] { eliminaDitta(); });
    azione("ActionRINOMINADITTA", "Rinomina Ditta", [this] { rinominaDitta(); });
    menu->addSeparator();
    azione("ActionAGGIUNGISOGGETTO", "Aggiungi Soggetto", [this] { aggiungiSoggetto(); });
    azione("ActionELIMINASOGGETTO", "Elimina Soggetto", [this] { eliminaNodo(false, NodoSoggetto); });
    menu->addSeparator();
  }
  azione("ActionAGGIUNGIUNITA", "Aggiungi Unità immobiliare", [this, var] { aggiungiUnita(var); });
  // For the variation 10 stands for a unit of whichever group, because eliminaNodo compares panels
  // and not kinds.
  azione("ActionELIMINAUNITA", "Elimina Unità immobiliare", [this, var] { eliminaNodo(var, var ? 10 : NodoUnita); });
  menu->addSeparator();
  azione("ActionAGGIUNGIIDENTIFICATIVO", "Aggiungi Identificativo immobile", [this, var] { aggiungiIdentificativo(var); });
  azione("ActionELIMINAIDENTIFICATIVO", "Elimina Identificativo immobile",
         [this, var] { eliminaNodo(var, var ? 100 : NodoIdentificativo); });
  // The state is refreshed as the menu opens, so it matches the node selected at that moment.
  connect(menu, &QMenu::aboutToShow, this, [this, var] { aggiornaMenu(var); });
  // The same menu serves as context menu. The point is in the viewport's coordinates, not the tree
  // widget's, hence the mapping through viewport().
  connect(albero_[var], &QWidget::customContextMenuRequested, this,
          [this, var, menu](const QPoint& punto) { menu->popup(albero_[var]->viewport()->mapToGlobal(punto)); });
  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would listen to the old one.
  connect(albero_[var]->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, var] { caricaPannello(var); });
  // After a reset the view is collapsed and has no current node, so it is expanded and the panel
  // brought in line.
  connect(modello_[var], &QAbstractItemModel::modelReset, this, [this, var] {
    albero_[var]->expandAll();
    caricaPannello(var);
  });
  aggiornaMenu(var);
  return p;
}

// The key of the selected node, and 0 while the tree has no model yet. Callers treat 0 as no node.
qint64 EsportazioneDocfaForm::nodoCorrente(bool var) const {
  return modello_[var] ? modello_[var]->chiave(albero_[var]->currentIndex()) : 0;
}

// Makes the node with this key current and shows its panel. It works by key because model indexes
// do not survive a reset.
void EsportazioneDocfaForm::selezionaNodo(bool var, qint64 chiave) {
  albero_[var]->expandAll();
  const QModelIndex i = modello_[var]->indiceDi(chiave);
  albero_[var]->setCurrentIndex(i);
  // Called directly too, since currentChanged is not emitted when the node was already the current
  // one, and its data may have changed.
  caricaPannello(var);
}

// Enables the operations that make sense for the current node; with no node tipo is -1, and adding
// a firm is the one operation left on.
void EsportazioneDocfaForm::aggiornaMenu(bool var) {
  const qint64 nodo = nodoCorrente(var);
  db::Table& t = dich_->albero(var);
  const int tipo = nodo && t.moveToKey(nodo) ? t.value(QStringLiteral("TIPO")).toInt() : -1;
  auto abilita = [&](const char* nome, bool on) {
    if (QAction* a = azioni_[var].value(QLatin1String(nome))) a->setEnabled(on);
  };
  if (!var) {
    abilita("ActionAGGIUNGIDITTA", true);
    abilita("ActionELIMINADITTA", tipo == NodoDitta);
    abilita("ActionRINOMINADITTA", tipo == NodoDitta);
    // Owners and units can be added from a firm or from a node of its content; the declaration
    // gets the current node and finds the place for the new one.
    abilita("ActionAGGIUNGISOGGETTO", tipo == NodoDitta || tipo == NodoSoggetto || tipo == NodoUnita);
    abilita("ActionELIMINASOGGETTO", tipo == NodoSoggetto);
    abilita("ActionAGGIUNGIUNITA", tipo == NodoDitta || tipo == NodoSoggetto || tipo == NodoUnita);
    abilita("ActionELIMINAUNITA", tipo == NodoUnita);
    abilita("ActionAGGIUNGIIDENTIFICATIVO", tipo == NodoUnita);
    abilita("ActionELIMINAIDENTIFICATIVO", tipo == NodoIdentificativo);
  } else {
    const int p = pannelloDi(true, tipo);
    // In a variation a unit can be added from its group or from another unit, an identifier from a
    // unit alone.
    abilita("ActionAGGIUNGIUNITA", p == 0 || p == 1);
    abilita("ActionELIMINAUNITA", p == 1);
    abilita("ActionAGGIUNGIIDENTIFICATIVO", p == 1);
    abilita("ActionELIMINAIDENTIFICATIVO", p == 2);
  }
}

// Brings title, counts and editors in line with the current node. It only reads: the tables are
// written by scriviCampo and the menu operations.
void EsportazioneDocfaForm::caricaPannello(bool var) {
  aggiornaMenu(var);
  const qint64 nodo = nodoCorrente(var);
  db::Table& t = dich_->albero(var);
  const int tipo = nodo && t.moveToKey(nodo) ? t.value(QStringLiteral("TIPO")).toInt() : -1;
  const int p = pannelloDi(var, tipo);
  // The last page of the stack is the empty one.
  dettagli_[var]->setCurrentIndex(p < 0 ? dettagli_[var]->count() - 1 : p);
  if (p < 0) {
    titolo_[var]->clear();
    return;
  }
  const QString testo = t.value(QStringLiteral("DESCRIALBERO")).toString();
  if (!var) {
    titolo_[var]->setText(p == 3 ? QStringLiteral(" Identificativi catastali immobili") : QLatin1Char(' ') + testo);
    if (p == 0) {
      const ContiDitta c = dich_->contaDatiDitta(nodo);
      conteggio_[var]->setText(QStringLiteral("Soggetti presenti: %1 Unità immobiliari presenti: %2 ").arg(c.soggetti).arg(c.unita));
    }
  } else if (p == 0) {
    // Units have ten times their group's kind: group 3 counts its children of kind 30.
    const int n = int(dich_->figli(true, nodo, tipo * 10).size());
    const char* titoli[] = {" Unità Immobiliari Variate ", " Unità Immobiliari Costituite ", " Unità Immobiliari Soppresse "};
    const char* etichette[] = {" Numero di Unità Immobiliari in Variazione: ", " Numero di Unità Immobiliari in Costituzione: ",
                               " Numero di Unità Immobiliari in Soppressione: "};
    // Panel 0 means a kind from 1 to 3, so tipo - 1 stays within both arrays.
    titolo_[var]->setText(QString::fromUtf8(titoli[tipo - 1]));
    conteggio_[var]->setText(QString::fromUtf8(etichette[tipo - 1]) + QString::number(n));
  } else {
    titolo_[var]->setText(p == 2 ? QStringLiteral(" Identificativi catastali immobili") : QLatin1Char(' ') + testo);
  }
  for (const auto& l : legami_) {
    // Editors of other panels are skipped: their fields exist in the same table but have no
    // meaning for this node.
    if (l->variazione != var || l->pannello != p) continue;
    if (auto* e = qobject_cast<QLineEdit*>(l->widget)) {
      // Text refused for this very node stays on view for the user to correct. On another node the
      // mark is cleared and the stored value is shown, so the refused text does not move across.
      if (l->rifiutato == nodo) continue;
      l->rifiutato = 0;
      const QSignalBlocker b(e);
      // Read from the table's current row, so the cursor must still be on the node at this point.
      e->setText(TestoEditore(t, l->campo));
    } else if (auto* c = qobject_cast<QComboBox*>(l->widget)) {
      const QSignalBlocker b(c);
      // findData gives -1 for a value that is not in the list; qMax turns that into the first
      // entry.
      c->setCurrentIndex(qMax(0, c->findData(t.value(l->campo).toString())));
    }
  }
  // The owner's panel exists in the new building tree alone, and so does fogliNatura_.
  if (!var && p == 1)
    fogliNatura_->setCurrentIndex(t.value(QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA FISICA") ? 0 : 1);
}

// The subjects of the practice's parties, in the parties' order and without repeats; an empty list
// when there are none or the query fails.
QList<qint64> EsportazioneDocfaForm::codiciParti() const {
  QList<qint64> r;
  db::Query q(&dich_->sessione());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(dich_->pratica().id);
  if (q.open())
    for (; !q.eof(); q.next())
      if (!r.contains(q.value(0).toLongLong())) r << q.value(0).toLongLong();
  return r;
}

void EsportazioneDocfaForm::aggiungiDitta() { selezionaNodo(false, dich_->aggiungiDitta()); }

void EsportazioneDocfaForm::eliminaDitta() {
  db::Table& t = dich_->accatastamento();
  const qint64 nodo = nodoCorrente(false);
  if (!nodo || !t.moveToKey(nodo) || t.value(QStringLiteral("TIPO")).toInt() != NodoDitta) return;
  // The kind is checked before the question, so the name shown is that of a firm.
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare ") + t.value(QStringLiteral("DESCRIALBERO")).toString() +
                                QStringLiteral(" e tutti i suoi soggetti e immobili?")))
    return;
  dich_->eliminaNodo(false, nodo);
  // Nothing is selected in its place; the panel is simply reloaded for whatever node is now
  // current.
  caricaPannello(false);
}

void EsportazioneDocfaForm::rinominaDitta() {
  db::Table& t = dich_->accatastamento();
  const qint64 nodo = nodoCorrente(false);
  if (!nodo || !t.moveToKey(nodo)) return;
  QInputDialog d(this);
  d.setObjectName(QStringLiteral("DialogRINOMINADITTA"));
  d.setWindowTitle(QStringLiteral("Rinomina ditta"));
  d.setLabelText(QStringLiteral("Inserire il nuovo nome:"));
  d.setTextValue(t.value(QStringLiteral("DESCRIALBERO")).toString());
  // The cursor is placed again after the dialog, because other code may have moved it while the
  // dialog was open.
  if (d.exec() != QDialog::Accepted || !t.moveToKey(nodo)) return;
  t.edit();
  t.setValue(QStringLiteral("DESCRIALBERO"), d.textValue().left(20));
  t.post();
  selezionaNodo(false, nodo);
}

// Adds subjects chosen among the practice's parties to the firm of the current node, and stops
// with a message when the practice has no parties.
void EsportazioneDocfaForm::aggiungiSoggetto() {
  const QList<qint64> parti = codiciParti();
  if (parti.isEmpty())
    return shared::MostraMessaggio(QStringLiteral("Attenzione. Non è stato specificato alcun soggetto nelle parti della pratica."));
  QStringList codici;
  for (const qint64 c : parti) codici << QString::number(c);
  const shared::DatiMainForm* m = shared::MainForm();
  const QString scelti =
      shared::EseguiSelectSoggetti(true, 0, codici, -1, &dich_->sessione(), m ? m->DatabaseDati() : QString(), 0, false);
  QList<qint64> chiavi;
  // The chooser returns codes separated by semicolons; skipping empty parts makes a cancelled
  // choice an empty list.
  for (const QString& c : scelti.split(QLatin1Char(';'), Qt::SkipEmptyParts)) chiavi << c.toLongLong();
  // The callback lets the declaration ask about a subject the firm already has without knowing
  // about dialogs itself.
  const QList<qint64> aggiunti = dich_->aggiungiSoggetti(nodoCorrente(false), chiavi, [] {
    return shared::ChiediConfermaOK(QStringLiteral("Soggetto già presente in questa ditta. Procedere con l'inserimento?"));
  });
  // With several added, the last one ends up selected; with none, the selection does not move.
  if (!aggiunti.isEmpty()) selezionaNodo(false, aggiunti.last());
}

// Deletes the current node if it is of the expected sort, after asking. tipoAtteso says which menu
// entry was used, so an entry cannot delete a node of another sort.
void EsportazioneDocfaForm::eliminaNodo(bool var, int tipoAtteso) {
  db::Table& t = dich_->albero(var);
  const qint64 nodo = nodoCorrente(var);
  const int tipo = nodo && t.moveToKey(nodo) ? t.value(QStringLiteral("TIPO")).toInt() : -1;
  // For a variation the panels are compared: an expected 10 accepts 10, 20 and 30, which all lead
  // to panel 1.
  const bool giusto = var ? pannelloDi(true, tipo) == pannelloDi(true, tipoAtteso) : tipo == tipoAtteso;
  if (!giusto) {
    if (tipoAtteso == NodoIdentificativo && !var)
      shared::MostraMessaggio(QStringLiteral("Selezionare l'identificativo immobile da eliminare"));
    return;
  }
  const int p = pannelloDi(var, tipo);
  const bool unita = (var && p == 1) || (!var && tipo == NodoUnita);
  const QString domanda = tipo == NodoSoggetto && !var ? QStringLiteral("Eliminare il soggetto selezionato?")
                          : unita ? QStringLiteral("Eliminare l'unità immobiliare selezionata e tutti i suoi identificativi?")
                                  : QStringLiteral("Eliminare l'identificativo immobile selezionato?");
  if (!shared::ChiediConfermaOK(domanda)) return;
  // Read before the deletion, while the row still exists; the parent is then selected so the user
  // stays in the same place.
  const qint64 padre = t.value(QStringLiteral("PADRE")).toLongLong();
  dich_->eliminaNodo(var, nodo);
  selezionaNodo(var, padre);
}

void EsportazioneDocfaForm::aggiungiUnita(bool var) {
  // A key of 0 means that no unit was added, and the selection stays where it is.
  if (const qint64 k = dich_->aggiungiUnita(var, nodoCorrente(var))) selezionaNodo(var, k);
}

// Adds the properties chosen from the practice as identifiers of the current unit. The kind is
// checked before the chooser opens, so nobody picks properties that would have nowhere to go.
void EsportazioneDocfaForm::aggiungiIdentificativo(bool var) {
  db::Table& t = dich_->albero(var);
  const qint64 nodo = nodoCorrente(var);
  const int tipo = nodo && t.moveToKey(nodo) ? t.value(QStringLiteral("TIPO")).toInt() : -1;
  if ((var && pannelloDi(true, tipo) != 1) || (!var && tipo != NodoUnita))
    return shared::MostraMessaggio(
        QStringLiteral("Nessuna unità immobiliare selezionata. Selezionare l'unità immobiliare di cui si vogliono inserire gli "
                       "identificativi catastali"));
  QList<qint64> immobili;
  for (const QString& c : EseguiSelezionaImmobili(dich_->pratica().id, this).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    immobili << c.toLongLong();
  const QList<qint64> aggiunti = dich_->aggiungiIdentificativi(var, nodo, immobili);
  // When nothing was added the unit itself is selected again, which also reloads its panel.
  selezionaNodo(var, aggiunti.isEmpty() ? nodo : aggiunti.last());
}

// Copies a subject from the archive into the current group or firm, as technician or as declarant.
// The fields are a copy and can be edited afterwards without touching SOGGETTI.
void EsportazioneDocfaForm::scegliTecnico(bool var, bool tecnico) {
  const QList<qint64> parti = codiciParti();
  if (parti.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Attenzione. Non è stato specificato nessun soggetto in Parti."));
  QStringList codici;
  for (const qint64 c : parti) codici << QString::number(c);
  const shared::DatiMainForm* m = shared::MainForm();
  const QString scelto = tecnico ? shared::EseguiSelectSoggetti(false, 5, std::nullopt, 5, &dich_->sessione(),
                                                                m ? m->DatabaseDati() : QString(), 0, false)
                                 : shared::EseguiSelectSoggetti(false, 0, codici, -1, &dich_->sessione(),
                                                                m ? m->DatabaseDati() : QString(), 0, false);
  // The first code of the answer; an empty answer gives 0, and the function returns below without
  // changes.
  const qint64 codice = scelto.section(QLatin1Char(';'), 0, 0).toLongLong();
  db::Table& t = dich_->albero(var);
  const qint64 nodo = nodoCorrente(var);
  if (!codice || !nodo || !t.moveToKey(nodo)) return;
  db::Query s(&dich_->sessione());
  s.setReadOnly(true);
  s.setSql(QStringLiteral("SELECT * FROM SOGGETTI WHERE CODICE = ?"));
  s.addBind(codice);
  if (!s.open() || s.eof()) return;
  // Field names such as COGNOME-RAGSOC pass through db::nomeSql to get the column's name in the
  // query.
  auto testo = [&](const char* c) { return s.value(db::nomeSql(QLatin1String(c))).toString(); };
  // Cuts a value to the size of the destination field, which may be shorter than the one in
  // SOGGETTI. The field's definition may be missing, in which case the value goes in whole.
  auto metti = [&](const char* campo, const QString& v) {
    const db::FieldDef* f = t.definition().field(QLatin1String(campo));
    t.setValue(QLatin1String(campo), f && f->size > 0 ? v.left(f->size) : v);
  };
  t.edit();
  if (tecnico) {
    metti("COGNOMETECNICO", testo("COGNOME-RAGSOC"));
    metti("NOMETECNICO", testo("NOME"));
    metti("CODFISTECNICO", testo("CODFIS"));
    metti("PROVINCIAALBO", testo("PSEDELEG"));
    metti("NUMEROALBO", testo("NUMEROALBO"));
    metti("TITOLOPROFESSIONALE", testo("TITOLOPROFESSIONALE"));
  } else {
    metti("COGNOME-RAGSOC", testo("COGNOME-RAGSOC"));
    metti("NOME", testo("NOME"));
    // A company's address is read from the SEDELEG columns, anyone else's from the DIRES ones.
    // Both end up in the declarant's SEDELEG fields, the ones the panel edits.
    const bool giuridica = testo("NATURA") == QLatin1String("PERSONA GIURIDICA");
    metti("LSEDELEG", testo(giuridica ? "LSEDELEG" : "LDIRES"));
    metti("PSEDELEG", testo(giuridica ? "PSEDELEG" : "PDIRES"));
    metti("ISEDELEG", testo(giuridica ? "ISEDELEG" : "IDIRES"));
    metti("NCIVICOSEDELEG", testo(giuridica ? "NCIVICOSEDELEG" : "NCIVICODIRES"));
    metti("CAPSEDELEG", testo(giuridica ? "CAPSEDELEG" : "CAPDIRES"));
  }
  t.post();
  // Reloads the panel, since the values were written to the table and not to the editors.
  selezionaNodo(var, nodo);
}

// ---- the file ----

QWizardPage* EsportazioneDocfaForm::paginaNomeFile() {
  // Builds the last page: the export file's name, the description and the save menu. The
  // constructor fills in the name and description afterwards.
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaNOMEFILE"));
  p->setTitle(QStringLiteral(" Nome del file Docfa da creare"));
  auto* l = new QVBoxLayout(p);
  auto* f = new QGridLayout;
  nomeFile_ = new QLineEdit(p);
  nomeFile_->setObjectName(QStringLiteral("EditNOMEFILE"));
  auto* sfoglia = new QPushButton(QStringLiteral("..."), p);
  sfoglia->setObjectName(QStringLiteral("ButtonSFOGLIA"));
  connect(sfoglia, &QPushButton::clicked, this, [this] {
    const QString scelto = ScegliFile(this, "DialogNOMEFILE", QStringLiteral("Documento di esportazione in Docfa 4.0 (*.DC3)"),
                                      QFileInfo(nomeFile_->text()).absolutePath(), QStringLiteral("DC3"), true,
                                      QFileInfo(nomeFile_->text()).fileName());
    if (!scelto.isEmpty()) nomeFile_->setText(scelto);
  });
  // The description also names the package when salvaPratica stores it in the practice's folder,
  // so it has to be usable as a file name.
  descrizione_ = new QLineEdit(p);
  descrizione_->setObjectName(QStringLiteral("EditDESCRIZIONEDOCUMENTO"));
  f->addWidget(new QLabel(QStringLiteral(" Percorso e nome del file .DAT:"), p), 0, 0);
  f->addWidget(nomeFile_, 0, 1);
  f->addWidget(sfoglia, 0, 2);
  f->addWidget(new QLabel(QStringLiteral(" Descrizione documento Docfa: "), p), 1, 0);
  f->addWidget(descrizione_, 1, 1, 1, 2);
  l->addLayout(f);
  avvia_ = new QCheckBox(QStringLiteral("Avvia DOCFA 4.0 e importa il file automaticamente"), p);
  avvia_->setObjectName(QStringLiteral("CheckBoxAVVIADOCFA"));
  // DOCFA 4.0 is a Windows program this system cannot drive.
  avvia_->setChecked(false);
  avvia_->setEnabled(false);
  l->addWidget(avvia_);
  auto* menu = new QToolButton(p);
  menu->setObjectName(QStringLiteral("ButtonMENUSALVA"));
  menu->setPopupMode(QToolButton::InstantPopup);
  menu->setText(QStringLiteral("..."));
  auto* m = new QMenu(menu);
  QAction* salva = m->addAction(QStringLiteral("Salva pratica DOCFA "));
  salva->setObjectName(QStringLiteral("ActionSALVAPRATICA"));
  connect(salva, &QAction::triggered, this, [this] { salvaPratica(); });
  menu->setMenu(m);
  l->addWidget(menu, 0, Qt::AlignLeft);
  l->addStretch();
  return p;
}

// The route, read from the widgets each time so that a changed cause or kind takes effect at once.
// A new building goes from Generali to Accatastamento and NomeFile; a variation to Variazioni,
// AlberoVariazione and NomeFile; a cause with code AFF goes through Afferenti and then
// Accatastamento.
int EsportazioneDocfaForm::nextId() const {
  const bool aff = CodiceCausale(causale_->currentText()) == QLatin1String("AFF");
  switch (currentId()) {
    case Generali: return aff ? Afferenti : variazione() ? Variazioni : Accatastamento;
    case Variazioni: return AlberoVariazione;
    case Afferenti: return Accatastamento;
    case Accatastamento:
    case AlberoVariazione: return NomeFile;
    // -1 tells QWizard that this is the last page, which is where it offers the finish button.
    default: return -1;
  }
}

// Prepares the tree a page is about to show. QWizard calls it again when the user goes back and
// then forward, so each step must bear being repeated.
void EsportazioneDocfaForm::initializePage(int id) {
  QWizard::initializePage(id);
  // The emptiness test keeps a second visit from adding another firm, and leaves a loaded package
  // as it is.
  if ((id == Afferenti || id == Accatastamento) && dich_->accatastamento().isEmpty()) dich_->aggiungiDitta();
  if (id == AlberoVariazione) dich_->preparaGruppiVariazione();
  if (id == Accatastamento || id == AlberoVariazione) {
    const bool var = id == AlberoVariazione;
    db::Table& t = dich_->albero(var);
    // The first node is selected only when there is no current one, so a node chosen on an earlier
    // visit stays selected.
    if (!nodoCorrente(var) && t.first()) selezionaNodo(var, t.currentKey());
  }
}

// Saves the declaration as a package that caricaPratica can read back. True only when the file was
// written; on a cancelled choice or a failure the caller must not go on.
bool EsportazioneDocfaForm::salvaPratica() {
  const bool var = variazione();
  const QString file = FilePacchetto(praticaForm_, this, descrizione_->text(), QStringLiteral(".DOA"), QStringLiteral("Docfa"));
  if (file.isEmpty()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  // The package holds the general data and the tree in use, not the other one. The tree's table
  // name goes with it as marker, and caricaPratica tells the kind from it.
  const bool ok = SalvaPacchetto(dich_->sessione(), file, {DefinizioneDatiGenerali(), var ? DefinizioneVariazione() : DefinizioneAccatastamento()},
                                 var ? kVariazione : kAccatastamento, &errore);
  // Restored before the result is looked at, so the error message does not appear under a wait
  // cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la pratica DOCFA ") + QDir::toNativeSeparators(file), errore);
    return false;
  }
  lSalvata_ = true;
  return true;
}

// Replaces the declaration with a package's content. It needs the pages built, since it touches
// the trees and refills the editors.
bool EsportazioneDocfaForm::caricaPratica(const QString& file) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString marcatore, errore;
  for (QTreeView* a : albero_) a->setEnabled(false);
  // All three tables are accepted, because which tree the package holds is not known until it has
  // been read.
  const bool ok = CaricaPacchetto(dich_->sessione(), file,
                                  {DefinizioneDatiGenerali(), DefinizioneAccatastamento(), DefinizioneVariazione()},
                                  {kAccatastamento, kVariazione}, &marcatore, &errore);
  // The loading works on the session, not on these open tables, so they are read again. This
  // happens before ok is checked, so the views show what the tables hold after a failure too.
  for (db::Table* t : {&dich_->datiGenerali(), &dich_->accatastamento(), &dich_->variazione()}) t->refresh();
  for (QTreeView* a : albero_) a->setEnabled(true);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile caricare la pratica DOCFA ") + QDir::toNativeSeparators(file), errore);
    return false;
  }
  // Tells impostaTipo not to choose the first cause, which would overwrite the one just loaded.
  // caricaGenerali then restores the stored cause from the list that impostaTipo has filled.
  caricando_ = true;
  impostaTipo(marcatore == kVariazione);
  caricando_ = false;
  caricaGenerali();
  return true;
}

// Always false, so fine() ends with the message that lists the steps to do by hand.
bool EsportazioneDocfaForm::AvviaImportazioneDocfa(const QString&, bool, const QString&) { return false; }

void EsportazioneDocfaForm::accept() {
  // Pending typing reaches the tables first.
  if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
  // The base class's accept is not called here but at the end of fine(), so a refused or failed
  // step leaves the wizard open with its data.
  fine();
}

// The closing sequence: save the package, settle the municipality code, write the export file,
// tell the user what to do with it. Each step that is refused or fails returns before
// QWizard::accept.
void EsportazioneDocfaForm::fine() {
  const bool var = variazione();
  if (!lSalvata_ && !salvaPratica()) return;
  const QString archivio = nomeArchivio();
  QStringList altri;
  // altri receives the municipalities when the identifiers belong to more than one. The file has
  // room for one code, the first, so the user is asked before going on.
  const QString codice = dich_->codiceComune(var, &altri);
  if (!altri.isEmpty() &&
      !shared::ChiediConfermaOK(QStringLiteral("Gli identificativi della dichiarazione appartengono a più comuni (") + altri.join(QStringLiteral(", ")) +
                                QStringLiteral("): il file riporterà il codice del primo, ") + codice + QStringLiteral(". Procedere?")))
    return;
  // The writer calls this when it needs leave to replace a file; false covers a refusal as well as
  // a failed write.
  if (!ScriviFileDocfa(*dich_, var, codice, archivio, [](const QString& f) {
        return shared::ChiediConfermaOK(QStringLiteral("Sovrascrivere il file ") + QDir::toNativeSeparators(f) + QStringLiteral("?"));
      }))
    return;
  // The steps are shown unless the import was both asked for and started.
  if (!(avvia_->isChecked() && AvviaImportazioneDocfa(NomeFileDat(archivio), var, descrizione_->text())))
    shared::MostraMessaggio(QStringLiteral("Il file di esportazione è stato creato.\r\n"
                                           "Per utilizzare  in Docfa questo file occorre svolgere le seguenti operazioni:\r\n"
                                           "1. Avviare Docfa;\r\n"
                                           "2. Selezionare il menù File -> Importa;\r\n"
                                           "3. Scegliere il tipo di pratica (Accatastamento o Variazione);\r\n"
                                           "4. Indicare il nome del file creato nel campo Scelta del Documento;\r\n"
                                           "5. Completare i quadri rimanenti e premere OK"));
  QWizard::accept();
}

// Opens the wizard on the practice shown in the form and waits for it to close. True means that
// the wizard was opened, not that a file was written; false means no practice or no session.
bool EseguiEsportazioneDocfa(QWidget* praticaForm, const QString& pacchetto) {
  db::Table* pratiche = praticaForm ? praticaForm->findChild<db::Table*>(QStringLiteral("TablePRATICHE")) : nullptr;
  if (!pratiche || !pratiche->isActive() || pratiche->isEmpty() || !shared::SessioneDati()) return false;
  // A practice still being edited is posted first, so the wizard starts from its saved data.
  if (pratiche->state() != db::DataSetState::Browse) pratiche->post();
  EsportazioneDocfaForm f(praticaForm, pacchetto, praticaForm);
  f.exec();
  return true;
}

}  // namespace cadastre
