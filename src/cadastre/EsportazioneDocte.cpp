/*
 * Runs a three-page wizard that gathers a Docte declaration for one practice and writes it to an
 * export file. The data sits in the single table behind dich_: one general row, plus parcel nodes
 * with their annotations, reserves, deductions and portions below them. A Legame ties an editor to
 * a column; scrivi stores a value when the user leaves or picks it, while caricaGenerali and
 * caricaPannello bring the stored values back to the screen. The declaration must exist before the
 * pages are built, and the general page before the parcels page. Finishing first saves the working
 * data as a package and then writes the export file.
 */
#include "cadastre/EsportazioneDocte.h"

#include "cadastre/EditoriDichiarazione.h"
#include "cadastre/Pacchetto.h"
#include "cadastre/SelectSezioni.h"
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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace cadastre {

namespace {

// A factory table of the system folder as the items of a list: description, code.
QList<QPair<QString, QString>> vociSistema(const char* tabella, const char* ordine) {
  // The list stays empty when the system session is missing or closed, so the combo boxes built
  // from it simply have no entries.
  QList<QPair<QString, QString>> r;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionSYSTEM.isOpen()) return r;
  db::Query q(&m->SessionSYSTEM);
  q.setReadOnly(true);
  // Table and column names cannot be bound as SQL parameters, so they are inserted into the text.
  // Callers pass fixed literals; keep it that way, as nothing is escaped here.
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, CODICE FROM %1 ORDER BY %2").arg(QLatin1String(tabella), QLatin1String(ordine)));
  if (q.open())
    for (; !q.eof(); q.next()) r.append({q.value(0).toString(), q.value(1).toString()});
  return r;
}

// Builds a button whose click opens a menu at once. The empty menu comes back through the last
// parameter and the caller fills it with actions.
QToolButton* pulsanteMenu(QWidget* genitore, const char* nome, const QString& testo, QMenu** menu) {
  auto* b = new QToolButton(genitore);
  b->setObjectName(QLatin1String(nome));
  b->setText(testo);
  b->setPopupMode(QToolButton::InstantPopup);
  *menu = new QMenu(b);
  // setMenu does not take ownership, so the menu is created as a child of the button and is
  // destroyed with it.
  b->setMenu(*menu);
  return b;
}

}  // namespace

// Ties one editor to the column it shows and to the panel it belongs to. The panel number decides
// which row is read or written.
struct EsportazioneDocteForm::Legame {
  QWidget* widget = nullptr;
  QString campo;
  int pannello = 0;  // 0: the general row; 1-5: the focused node of that kind
  // Holds the key of a row, or 0 when no text is being refused. It is compared with the selected
  // node, so the text survives only while that same node stays selected.
  qint64 rifiutato = 0;  // the row whose typed text was refused: reloading it keeps the text
};

// Builds the declaration, the pages and then their first values. The order matters: the pages use
// the table of dich_, and the file name and description can be set only once paginaNomeFile has
// created their fields.
EsportazioneDocteForm::EsportazioneDocteForm(QWidget* praticaForm, const QString& pacchetto, QWidget* parent)
    : QWizard(parent), praticaForm_(praticaForm) {
  setObjectName(QStringLiteral("EsportazioneDocteForm"));
  setWindowTitle(QStringLiteral("Esportazione Docte"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  setButtonText(QWizard::BackButton, QStringLiteral("< Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("Avanti >"));
  setButtonText(QWizard::FinishButton, QStringLiteral("Fine"));
  setButtonText(QWizard::CancelButton, QStringLiteral("Annulla"));
  dich_ = std::make_unique<DichiarazioneDocte>(*shared::SessioneDati());
  QString errore;
  if (!dich_->crea(&errore)) shared::MessaggioErrore(QStringLiteral("Impossibile preparare la dichiarazione."), errore);
  // The practice is read from the table object found by name inside the calling form. Without an
  // active table, pratica_ is not set here and the texts below stay empty.
  db::Table* pratiche = praticaForm_ ? praticaForm_->findChild<db::Table*>(QStringLiteral("TablePRATICHE")) : nullptr;
  QString archivio, descrizione;
  qint64 curataDa = 0;
  if (pratiche && pratiche->isActive()) {
    pratica_ = pratiche->value(QStringLiteral("IDUNICO")).toLongLong();
    curataDa = pratiche->value(QStringLiteral("CURATADA")).toLongLong();
    archivio = pratiche->value(QStringLiteral("ARCHIVIOPRATICA")).toString();
    descrizione = pratiche->value(QStringLiteral("DESCRIZIONEBREVE")).toString();
  }
  setPage(Generali, paginaGenerali());
  setPage(Particelle, paginaParticelle());
  setPage(NomeFile, paginaNomeFile());
  // Takes up to three characters after the first one and pads them on the left with zeros. If
  // RendiNomeFileValido leaves digits alone, "A12" gives "12", then "012", and the proposed file
  // is NCM012.DAT.
  const QString k = shared::RendiNomeFileValido(archivio.mid(1, 3), QString()).rightJustified(3, QLatin1Char('0'));
  nomeFile_->setText(QDir(shared::CartellaDocumenti).filePath(QStringLiteral("NCM") + k + QStringLiteral(".DAT")));
  descrizione_->setText(descrizione);
  // The technician is the practice's user in charge.
  const QVariant cf = db::scalar(dich_->sessione(), QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ? AND UTENTI = 'SI'"),
                                 {curataDa});
  // The value is cut to 16 characters before it is stored. When no user matches, an empty text is
  // stored.
  dich_->impostaGenerale(QStringLiteral("CODFISTECNICO"), cf.toString().left(16));
  // A package path that does not exist is ignored without a message, and the wizard then starts
  // from the fresh declaration.
  if (!pacchetto.isEmpty() && QFileInfo::exists(pacchetto)) caricaPratica(pacchetto);
  caricaGenerali();
}

// The model works on the table owned by dich_, but as a child of the wizard it would be deleted
// only after the members are gone. It is therefore detached from the view, disconnected and
// deleted here, while the table still exists.
EsportazioneDocteForm::~EsportazioneDocteForm() {
  if (albero_) albero_->setModel(nullptr);
  // Without this, a reset signal sent during teardown could still reach the lambda that reloads
  // the panel.
  if (modello_) modello_->disconnect(this);
  delete modello_;
}

// Creates a line edit bound to a column. The text is stored on editingFinished, that is on Enter
// or when the field loses focus, not at each keystroke.
QLineEdit* EsportazioneDocteForm::editor(QWidget* genitore, const QString& campo, int pannello) {
  auto* e = new QLineEdit(genitore);
  e->setObjectName(QStringLiteral("Edit") + campo);
  // The definition is kept while its field is read: field() points into it.
  const db::TableDef definizione = DefinizioneVariazioneDocte();
  // For columns of type A the field accepts no more characters than the column size. Other types
  // get no limit here and are checked in scrivi when the text is converted.
  if (const db::FieldDef* f = definizione.field(campo); f && f->type == QLatin1Char('A')) e->setMaxLength(f->size);
  // Links are held by pointer so that the address captured by the lambda stays valid when the list
  // grows and moves its elements.
  legami_.push_back(std::make_unique<Legame>(Legame{e, campo, pannello}));
  Legame* l = legami_.back().get();
  connect(e, &QLineEdit::editingFinished, this, [this, l] { scrivi(*l); });
  return e;
}

// Creates a combo box bound to a column. Each pair gives the text shown and the value stored, and
// scrivi takes the latter from currentData.
QComboBox* EsportazioneDocteForm::scelta(QWidget* genitore, const QString& campo, const QList<QPair<QString, QString>>& voci,
                                         int pannello) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(QStringLiteral("ComboBox") + campo);
  for (const auto& [testo, valore] : voci) c->addItem(testo, valore);
  legami_.push_back(std::make_unique<Legame>(Legame{c, campo, pannello}));
  Legame* l = legami_.back().get();
  // The activated signal comes only from a choice by the user, so setting the index from code
  // while a panel loads does not write to the table.
  connect(c, &QComboBox::activated, this, [this, l] { scrivi(*l); });
  return c;
}

// Stores the content of one editor in its row. Panel 0 writes to the general row, any other panel
// to the node selected in the tree; with no such row nothing is written.
void EsportazioneDocteForm::scrivi(Legame& l) {
  db::Table& t = dich_->tabella();
  const qint64 riga = l.pannello == 0 ? dich_->rigaGenerale() : nodoCorrente();
  if (!riga || !t.moveToKey(riga)) return;
  QVariant valore;
  if (auto* c = qobject_cast<QComboBox*>(l.widget))
    valore = c->currentData();
  else {
    // A refused text stays in its field after the message, for the user to correct;
    // marked before the check, since the panel may reload while the message shows.
    l.rifiutato = riga;
    // ValoreEditore converts the text according to the column type. If it refuses, the function
    // leaves with rifiutato still set, and caricaPannello then skips this field for the same row.
    if (!ValoreEditore(t.fieldType(l.campo), qobject_cast<QLineEdit*>(l.widget)->text(), &valore)) return;
    l.rifiutato = 0;
  }
  // Leaving a field without changing it ends here, so no needless post happens and the tree is not
  // reloaded.
  if (t.value(l.campo) == valore) return;
  t.edit();
  t.setValue(l.campo, valore);
  t.post();
  // These follow-ups run after the post because they read the municipality and the section back
  // from the general row, not from the widget.
  if (l.campo == QLatin1String("COMUNE")) comuneLasciato();
  if (l.campo == QLatin1String("SEZIONE")) sezioneLasciata();
  // Puts the selection back on the edited node and reloads its panel, so the title follows a
  // changed DESCRIALBERO and the fields show the stored form of the value.
  if (l.pannello != 0) selezionaNodo(riga);
}

// ---- the general data ----

QWizardPage* EsportazioneDocteForm::paginaGenerali() {
  // Builds the page for the general row. Its editors use panel 0, so they write to that row
  // whatever node is selected in the tree.
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaDATIGENERALI"));
  p->setTitle(QStringLiteral(" Dati generali"));
  auto* l = new QVBoxLayout(p);
  auto* causale = new QGroupBox(QStringLiteral(" Causale"), p);
  auto* lc = new QHBoxLayout(causale);
  radio26A_ = new QRadioButton(QStringLiteral("26A - Modello 26 A"), causale);
  radio26A_->setObjectName(QStringLiteral("RadioButton26A"));
  radio26R_ = new QRadioButton(QStringLiteral("26R - Modello 26 Fabbricati Rurali "), causale);
  radio26R_->setObjectName(QStringLiteral("RadioButton26R"));
  // The two radio buttons share a parent and exclude each other, so listening to one covers both:
  // choosing 26R unchecks 26A and stores false.
  connect(radio26A_, &QRadioButton::toggled, this, [this](bool on) { dich_->impostaGenerale(QStringLiteral("MOD26A"), on); });
  QMenu* menu = nullptr;
  QToolButton* pacchetto = pulsanteMenu(causale, "ButtonMENUCARICA", QStringLiteral("..."), &menu);
  QAction* carica = menu->addAction(QStringLiteral("Carica pratica DOCTE "));
  carica->setObjectName(QStringLiteral("ActionCARICAPRATICA"));
  connect(carica, &QAction::triggered, this, [this] {
    const QString cartella = CartellaDocumentiPratica(praticaForm_);
    if (cartella.isEmpty()) shared::MostraMessaggio(QStringLiteral("Impossibile accedere alla cartella "));
    const QString file = ScegliFile(this, "DialogCARICAPRATICA", QStringLiteral("Documenti Docte 3.0 VAZU Studio Tecnico (*.DTE *.dte)"),
                                    cartella, QString(), false);
    if (!file.isEmpty()) caricaPratica(file);
  });
  lc->addWidget(radio26A_);
  lc->addWidget(radio26R_);
  lc->addStretch();
  lc->addWidget(pacchetto);
  l->addWidget(causale);

  gruppoComune_ = new QGroupBox(QStringLiteral(" Comune catasto terreni"), p);
  auto* lm = new QHBoxLayout(gruppoComune_);
  lm->addWidget(new QLabel(QStringLiteral(" Comune:"), gruppoComune_));
  lm->addWidget(editor(gruppoComune_, QStringLiteral("COMUNE"), 0));
  lm->addWidget(new QLabel(QStringLiteral(" Sez.:"), gruppoComune_));
  lm->addWidget(editor(gruppoComune_, QStringLiteral("SEZIONE"), 0));
  auto* sezione = new QPushButton(QStringLiteral("..."), gruppoComune_);
  sezione->setObjectName(QStringLiteral("ButtonSEZIONE"));
  connect(sezione, &QPushButton::clicked, this, &EsportazioneDocteForm::sceltaSezione);
  lm->addWidget(sezione);
  l->addWidget(gruppoComune_);

  auto* mappale = new QGroupBox(QStringLiteral(" Dati tipo mappale"), p);
  auto* fm = new QFormLayout(mappale);
  fm->addRow(QStringLiteral(" Numero protocollo:"), editor(mappale, QStringLiteral("NUMPROTOCOLLO"), 0));
  fm->addRow(QStringLiteral(" Protocollo generale:"), editor(mappale, QStringLiteral("PROTGENERALE"), 0));
  fm->addRow(QStringLiteral(" Data presentazione:"), editor(mappale, QStringLiteral("DATAPRESENTAZIONE"), 0));
  l->addWidget(mappale);

  auto* denuncia = new QGroupBox(QStringLiteral(" Dati delle denuncia"), p);
  auto* fd = new QFormLayout(denuncia);
  fd->addRow(QStringLiteral(" Motivo denuncia:"), editor(denuncia, QStringLiteral("MOTIVODENUNCIA"), 0));
  fd->addRow(QStringLiteral(" Data validità:"), editor(denuncia, QStringLiteral("DATAVALIDITA"), 0));
  fd->addRow(QStringLiteral(" Numero particelle:"), editor(denuncia, QStringLiteral("NUMPARTICELLE"), 0));
  auto* riga = new QHBoxLayout;
  superficie_ = new QCheckBox(QStringLiteral("      Superficie nota: "), denuncia);
  superficie_->setObjectName(QStringLiteral("CheckBoxSUPDENUNCIA"));
  riga->addWidget(superficie_);
  QList<QLineEdit*> sup;
  // The three area fields start disabled to match the unchecked box, since toggled is sent only
  // when the state changes. The lambda keeps its own copy of the list, as the local one is gone by
  // the time it runs.
  for (const auto& [campo, testo] : {QPair<const char*, const char*>{"SUPHA", " ha"}, {"SUPA", "a"}, {"SUPCA", "ca"}}) {
    QLineEdit* e = editor(denuncia, QLatin1String(campo), 0);
    e->setEnabled(false);
    sup << e;
    riga->addWidget(e);
    riga->addWidget(new QLabel(QLatin1String(testo), denuncia));
  }
  connect(superficie_, &QCheckBox::toggled, this, [this, sup](bool on) {
    for (QLineEdit* e : sup) e->setEnabled(on);
    dich_->impostaGenerale(QStringLiteral("SUPDENUNCIA"), on);
  });
  fd->addRow(riga);
  l->addWidget(denuncia);

  auto* denunciante = new QGroupBox(QStringLiteral(" Dati del denunciante"), p);
  auto* fn = new QFormLayout(denunciante);
  auto* cognome = new QHBoxLayout;
  cognome->addWidget(editor(denunciante, QStringLiteral("COGNOMEDENUNCIANTE"), 0));
  auto* scegli = new QPushButton(QStringLiteral("..."), denunciante);
  scegli->setObjectName(QStringLiteral("ButtonDENUNCIANTE"));
  connect(scegli, &QPushButton::clicked, this, &EsportazioneDocteForm::sceltaDenunciante);
  cognome->addWidget(scegli);
  fn->addRow(QStringLiteral(" Cognome:"), cognome);
  fn->addRow(QStringLiteral(" Nome:"), editor(denunciante, QStringLiteral("NOMEDENUNCIANTE"), 0));
  QLineEdit* cf = editor(denunciante, QStringLiteral("CODFISCDENUNCIANTE"), 0);
  // Upper-cases the code while it is typed. The textEdited signal is not sent for setText, so the
  // handler does not call itself again.
  connect(cf, &QLineEdit::textEdited, cf, [cf](const QString& t) { cf->setText(t.toUpper()); });
  fn->addRow(QStringLiteral(" Codice fiscale:"), cf);
  l->addWidget(denunciante);
  return p;
}

// Copies the general row into the line edits of panel 0, the radio buttons and the area check box.
// It must be called after code has changed the row directly, since the fields do not follow the
// table by themselves.
void EsportazioneDocteForm::caricaGenerali() {
  db::Table& t = dich_->tabella();
  if (!t.moveToKey(dich_->rigaGenerale())) return;
  for (const auto& l : legami_)
    if (l->pannello == 0)
      if (auto* e = qobject_cast<QLineEdit*>(l->widget)) {
        // Signals are blocked so that filling a field from the table is not taken for an edit.
        const QSignalBlocker b(e);
        e->setText(TestoEditore(t, l->campo));
      }
  // Only an explicit false selects 26R. A null, as in a row where no choice has been stored,
  // selects 26A, just as true does.
  const QVariant mod = t.value(QStringLiteral("MOD26A"));
  (!mod.isNull() && !mod.toBool() ? radio26R_ : radio26A_)->setChecked(true);
  superficie_->setChecked(t.value(QStringLiteral("SUPDENUNCIA")).toBool());
}

// Looks up the municipality just typed and updates its code in the general row. The name is
// trimmed and compared in upper case, and only entries without an end date count.
void EsportazioneDocteForm::comuneLasciato() {
  const QString nome = dich_->generale(QStringLiteral("COMUNE")).toString().trimmed().toUpper();
  shared::DatiMainForm* m = shared::MainForm();
  QString codice;
  if (m && m->SessionSYSTEM.isOpen() && !nome.isEmpty())
    codice = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT CODICE FROM COMUNI WHERE UPPER(COMUNE) = ? AND DATAFINE IS NULL"), {nome})
                 .toString();
  if (codice.isEmpty()) {
    gruppoComune_->setTitle(QStringLiteral(" Comune catasto terreni"));
    return;
  }
  // The section typed stays with the new municipality.
  dich_->impostaGenerale(QStringLiteral("CODICECOMUNE"), QString(codice + sezioneScritta()));
  // The pointer needs no new test: the code can be non-empty only if the main form was found and
  // its system session was open.
  const bool sezioni = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT COUNT(*) FROM SEZCT WHERE CODICE = ?"), {codice}).toInt() > 0;
  gruppoComune_->setTitle(sezioni ? QStringLiteral(" Comune catasto terreni (comune diviso in sezioni)")
                                  : QStringLiteral(" Comune catasto terreni"));
}

// The section's letter as the records carry it: the first character typed, upper-cased.
QString EsportazioneDocteForm::sezioneScritta() const {
  return dich_->generale(QStringLiteral("SEZIONE")).toString().trimmed().left(1).toUpper();
}

// Rebuilds the code after a change of section. The first four characters are kept and the letter
// is replaced: "X123A" with section "b" becomes "X123B", and with an emptied section "X123".
// Without a municipality code there is nothing to extend.
void EsportazioneDocteForm::sezioneLasciata() {
  const QString codice = dich_->generale(QStringLiteral("CODICECOMUNE")).toString().left(4);
  if (codice.isEmpty()) return;
  dich_->impostaGenerale(QStringLiteral("CODICECOMUNE"), QString(codice + sezioneScritta()));
}

void EsportazioneDocteForm::sceltaSezione() {
  const QString codice = dich_->generale(QStringLiteral("CODICECOMUNE")).toString().left(4);
  const QString sezione = EseguiSelectSezioni(codice, this);
  // A cancelled picker keeps the section typed.
  if (sezione.isEmpty()) return;
  // These writes bypass scrivi, so sezioneLasciata does not run. The combined code is therefore
  // set here too, and the fields are reloaded to show the new section.
  dich_->impostaGenerale(QStringLiteral("SEZIONE"), sezione);
  dich_->impostaGenerale(QStringLiteral("CODICECOMUNE"), QString(codice + sezione));
  caricaGenerali();
}

// Returns the subjects listed as parties of the practice, in their set order. A subject listed
// more than once keeps its first place: 5, 7, 5 gives 5, 7.
QList<qint64> EsportazioneDocteForm::codiciParti() const {
  QList<qint64> r;
  db::Query q(&dich_->sessione());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(pratica_);
  if (q.open())
    for (; !q.eof(); q.next())
      if (!r.contains(q.value(0).toLongLong())) r << q.value(0).toLongLong();
  return r;
}

void EsportazioneDocteForm::sceltaDenunciante() {
  const QList<qint64> parti = codiciParti();
  // Without parties there is nothing to offer, so the picker is not opened.
  if (parti.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Attenzione. Non è stato specificato nessun soggetto in Parti."));
  QStringList codici;
  for (const qint64 c : parti) codici << QString::number(c);
  const shared::DatiMainForm* m = shared::MainForm();
  // The picker is given the parties' codes and returns text separated by semicolons, of which only
  // the first item is used. An empty answer converts to 0 and leaves the declarant as it was.
  const qint64 codice = shared::EseguiSelectSoggetti(false, 0, codici, -1, &dich_->sessione(), m ? m->DatabaseDati() : QString(), 0, false)
                            .section(QLatin1Char(';'), 0, 0)
                            .toLongLong();
  if (!codice) return;
  db::Query s(&dich_->sessione());
  s.setReadOnly(true);
  s.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME, CODFIS, PIVA FROM SOGGETTI WHERE CODICE = ?"));
  s.addBind(codice);
  if (!s.open() || s.eof()) return;
  // Each value is cut to a fixed length before it is stored: 50 characters for the surname or
  // company name, 35 for the name and 16 for the code.
  dich_->impostaGenerale(QStringLiteral("COGNOMEDENUNCIANTE"), s.value(0).toString().left(50));
  dich_->impostaGenerale(QStringLiteral("NOMEDENUNCIANTE"), s.value(1).toString().left(35));
  // The tax code is preferred, and the VAT number is used only when the tax code is empty.
  dich_->impostaGenerale(QStringLiteral("CODFISCDENUNCIANTE"),
                         (s.value(2).toString().isEmpty() ? s.value(3).toString() : s.value(2).toString()).left(16));
  caricaGenerali();
}

bool EsportazioneDocteForm::validateCurrentPage() {
  // Taking the focus away makes the active field send editingFinished, so a value still being
  // typed is stored before it is read below.
  if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
  if (currentId() == Generali) {
    const QString n = dich_->generale(QStringLiteral("NUMPARTICELLE")).toString().trimmed();
    const int presenti = int(dich_->nodi(NodoParticella).size());
    bool ok = false;
    const int chieste = n.toInt(&ok);
    if (!n.isEmpty() && ok && chieste < presenti)
      shared::MostraMessaggio(QStringLiteral("Il numero di particelle specificato è inferiore al numero di particelle precedentemente "
                                             "inserite.\r\nCorreggere il dato o eliminare le particelle non necessarie"));
    // Only the missing parcels are added: with 2 present and 5 requested, three are created.
    // Coming back to the page and going on again adds none, because the count now matches. An
    // empty or non-numeric text leaves ok false and skips the loop.
    for (int i = presenti; ok && i < chieste; ++i) dich_->aggiungiNodo(NodoParticella, -1);
  }
  return QWizard::validateCurrentPage();
}

// ---- the parcels ----

QWizardPage* EsportazioneDocteForm::paginaParticelle() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaPARTICELLE"));
  p->setTitle(QStringLiteral(" Particelle variate"));
  auto* l = new QHBoxLayout(p);
  auto* sinistra = new QVBoxLayout;
  QMenu* menu = nullptr;
  sinistra->addWidget(pulsanteMenu(p, "ButtonOPERAZIONI", QStringLiteral("Operazioni"), &menu));
  menu->setObjectName(QStringLiteral("PopupMenuPARTICELLE"));
  albero_ = new QTreeView(p);
  albero_->setObjectName(QStringLiteral("TreeVARIAZIONI"));
  albero_->setHeaderHidden(true);
  albero_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  albero_->setMinimumWidth(260);
  albero_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The model shows the rows of the declaration table as a tree whose root key is -1, the same
  // parent that is passed when a parcel is added.
  modello_ = new shared::ModelloAlbero(&dich_->tabella(), -1, {{QStringLiteral("DESCRIALBERO"), QStringLiteral("Descrizione"), {}}}, this);
  albero_->setModel(modello_);
  sinistra->addWidget(albero_);
  l->addLayout(sinistra);
  auto* destra = new QVBoxLayout;
  titolo_ = new QLabel(p);
  titolo_->setObjectName(QStringLiteral("LabelTITOLO"));
  destra->addWidget(titolo_);
  dettagli_ = new QStackedWidget(p);
  dettagli_->setObjectName(QStringLiteral("StackedDETTAGLI"));
  // This empty page fills position 0, so a panel's position in the stack equals its node type.
  // caricaPannello relies on that when it uses the type as the index; inserting a page before the
  // others would shift them all.
  dettagli_->addWidget(new QWidget);  // the general row
  const QList<QPair<QString, QString>> qualita = vociSistema("QUALITADOCTE", "ORDINE");
  // The leading blank entry lets the user leave the reserve unset, and gives rows with an empty
  // value an entry to match.
  QList<QPair<QString, QString>> riserve{{QString(), QString()}};
  riserve += vociSistema("RISERVEDOCTE", "CODICE");
  const QList<QPair<QString, QString>> operazioni{{QString(), QString()}, {QStringLiteral("I"), QStringLiteral("I")},
                                                  {QStringLiteral("A"), QStringLiteral("A")}};
  for (int tipo = NodoParticella; tipo <= NodoPorzione; ++tipo) {
    auto* w = new QWidget(dettagli_);
    const char* nomi[] = {"PanelPARTICELLA", "PanelANNOTAZIONE", "PanelRISERVA", "PanelDEDUZIONE", "PanelPORZIONE"};
    w->setObjectName(QLatin1String(nomi[tipo - 1]));
    auto* f = new QFormLayout(w);
    // DESCRIALBERO has an editor in each panel, so several links share this column. The panel
    // number tells which one belongs to the selected node.
    f->addRow(QStringLiteral(" Descrizione:"), editor(w, QStringLiteral("DESCRIALBERO"), tipo));
    switch (tipo) {
      case NodoParticella:
        f->addRow(QStringLiteral(" Qualità:"), scelta(w, QStringLiteral("QUALITAPARTICELLA"), qualita, tipo));
        f->addRow(QStringLiteral(" Foglio:"), editor(w, QStringLiteral("FOGLIO"), tipo));
        f->addRow(QStringLiteral(" Particella:"), editor(w, QStringLiteral("PARTICELLA"), tipo));
        f->addRow(QStringLiteral(" Sub.:"), editor(w, QStringLiteral("SUB"), tipo));
        f->addRow(QStringLiteral(" Indirizzo:"), editor(w, QStringLiteral("UBICAZIONE"), tipo));
        f->addRow(QStringLiteral(" ha:"), editor(w, QStringLiteral("SUPHAPARTICELLA"), tipo));
        f->addRow(QStringLiteral(" a:"), editor(w, QStringLiteral("SUPAPARTICELLA"), tipo));
        f->addRow(QStringLiteral(" ca:"), editor(w, QStringLiteral("SUPCAPARTICELLA"), tipo));
        break;
      case NodoAnnotazione:
        f->addRow(QStringLiteral(" Tipo annotazione:"),
                  scelta(w, QStringLiteral("TIPOANNOTAZIONE"), {{QStringLiteral("STADIO"), QStringLiteral("0")},
                                                                 {QStringLiteral("PARTICELLA"), QStringLiteral("1")}}, tipo));
        f->addRow(QStringLiteral(" Annotazione:"), editor(w, QStringLiteral("DESCRANNOTAZIONE"), tipo));
        break;
      case NodoRiserva:
        f->addRow(QStringLiteral(" Tipo operazione:"), scelta(w, QStringLiteral("TIPOOPRISERVE"), operazioni, tipo));
        f->addRow(QStringLiteral(" Descrizione riserva:"), scelta(w, QStringLiteral("TIPORISERVE"), riserve, tipo));
        break;
      case NodoDeduzione:
        f->addRow(QStringLiteral(" Tipo operazione:"), scelta(w, QStringLiteral("TIPOOPDEDUZIONI"), operazioni, tipo));
        f->addRow(QStringLiteral(" Simbolo deduzione:"), editor(w, QStringLiteral("SIMBOLODEDUZIONI"), tipo));
        break;
      default:
        f->addRow(QStringLiteral(" Identificat.:"), editor(w, QStringLiteral("IDENTPORZIONE"), tipo));
        f->addRow(QStringLiteral(" Qualità:"), scelta(w, QStringLiteral("QUALITAPORZIONE"), qualita, tipo));
        f->addRow(QStringLiteral(" ha:"), editor(w, QStringLiteral("SUPHAPORZIONE"), tipo));
        f->addRow(QStringLiteral(" a:"), editor(w, QStringLiteral("SUPAPORZIONE"), tipo));
        f->addRow(QStringLiteral(" ca:"), editor(w, QStringLiteral("SUPCAPORZIONE"), tipo));
    }
    dettagli_->addWidget(w);
  }
  destra->addWidget(dettagli_);
  l->addLayout(destra, 1);

  // Creates a menu entry and registers it in azioni_ under its name. aggiornaMenu finds entries by
  // that name and uses the pointer without testing it, so the names must match in both places.
  auto voce = [&](const char* nome, const char* testo, auto fn) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QLatin1String(nome));
    azioni_.insert(QLatin1String(nome), a);
    connect(a, &QAction::triggered, this, fn);
  };
  voce("ActionAPPENDIPARTICELLANUOVA", "Appendi Particella nuova", [this] { aggiungi(NodoParticella); });
  voce("ActionAPPENDIPARTICELLADAPRATICA", "Appendi Particella da pratica", [this] { daPratica(); });
  voce("ActionELIMINAPARTICELLA", "Elimina Particella", [this] { elimina(NodoParticella); });
  voce("ActionAPPENDIANNOTAZIONE", "Appendi Annotazione", [this] { aggiungi(NodoAnnotazione); });
  voce("ActionELIMINAANNOTAZIONE", "Elimina Annotazione", [this] { elimina(NodoAnnotazione); });
  voce("ActionAPPENDIRISERVA", "Appendi Riserva", [this] { aggiungi(NodoRiserva); });
  voce("ActionELIMINARISERVA", "Elimina Riserva", [this] { elimina(NodoRiserva); });
  voce("ActionAPPENDIDEDUZIONE", "Appendi Deduzione", [this] { aggiungi(NodoDeduzione); });
  voce("ActionELIMINADEDUZIONE", "Elimina Deduzione", [this] { elimina(NodoDeduzione); });
  voce("ActionAPPENDIPORZIONE", "Appendi Porzione", [this] { aggiungi(NodoPorzione); });
  voce("ActionELIMINAPORZIONE", "Elimina Porzione", [this] { elimina(NodoPorzione); });
  // The state is worked out again just before the menu opens, so a change between 26A and 26R on
  // the first page is taken into account.
  connect(menu, &QMenu::aboutToShow, this, &EsportazioneDocteForm::aggiornaMenu);
  connect(albero_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& punto) { menu->popup(albero_->viewport()->mapToGlobal(punto)); });
  // This must come after setModel, which gives the view a new selection model; a connection made
  // earlier would be to a different object.
  connect(albero_->selectionModel(), &QItemSelectionModel::currentChanged, this, &EsportazioneDocteForm::caricaPannello);
  // A reset makes the view forget its expanded nodes and its current item, so the tree is opened
  // again and the panel reloaded. Being connected after setModel, this runs after the view's own
  // handling of the reset.
  connect(modello_, &QAbstractItemModel::modelReset, this, [this] {
    albero_->expandAll();
    caricaPannello();
  });
  // Needs the radio buttons of the general page and the complete set of actions, hence its place
  // at the end.
  aggiornaMenu();
  return p;
}

// Gives the table key of the selected tree item. Callers treat 0 as no node selected.
qint64 EsportazioneDocteForm::nodoCorrente() const { return modello_->chiave(albero_->currentIndex()); }

// Makes a node current and refreshes its panel. The explicit reload is needed because the view
// sends no change signal when the index is already the current one.
void EsportazioneDocteForm::selezionaNodo(qint64 chiave) {
  albero_->expandAll();
  albero_->setCurrentIndex(modello_->indiceDi(chiave));
  caricaPannello();
}

// Enables the menu entries that suit the selected node. Portions also depend on the form type
// chosen on the first page.
void EsportazioneDocteForm::aggiornaMenu() {
  const int tipo = dich_->tipoDi(nodoCorrente());
  const bool a26 = radio26A_->isChecked();
  auto abilita = [this](const char* nome, bool on) { azioni_.value(QLatin1String(nome))->setEnabled(on); };
  const char* elimina[] = {"ActionELIMINAPARTICELLA", "ActionELIMINAANNOTAZIONE", "ActionELIMINARISERVA", "ActionELIMINADEDUZIONE",
                           "ActionELIMINAPORZIONE"};
  // The names are listed in the order of the node types, so entry i belongs to type i + 1. With a
  // reserve selected, type 3, only ActionELIMINARISERVA is enabled among the five.
  for (int i = 0; i < 5; ++i) abilita(elimina[i], tipo == i + 1);
  if (tipo == 0) {
    for (const char* n : {"ActionAPPENDIANNOTAZIONE", "ActionAPPENDIRISERVA", "ActionAPPENDIDEDUZIONE", "ActionAPPENDIPORZIONE"}) abilita(n, false);
    return;
  }
  if (tipo == NodoParticella)
    for (const char* n : {"ActionAPPENDIANNOTAZIONE", "ActionAPPENDIRISERVA", "ActionAPPENDIDEDUZIONE"}) abilita(n, true);
  if (tipo != NodoPorzione) {
    for (const char* n : {"ActionAPPENDIPORZIONE", "ActionELIMINAPORZIONE"}) azioni_.value(QLatin1String(n))->setVisible(a26);
    if (tipo == NodoParticella) abilita("ActionAPPENDIPORZIONE", a26);
  }
}

// Shows the panel of the selected node and fills its editors from the row. Type 0 shows the blank
// page and clears the title.
void EsportazioneDocteForm::caricaPannello() {
  aggiornaMenu();
  const qint64 nodo = nodoCorrente();
  const int tipo = dich_->tipoDi(nodo);
  dettagli_->setCurrentIndex(tipo);
  db::Table& t = dich_->tabella();
  if (!tipo || !t.moveToKey(nodo)) {
    titolo_->clear();
    return;
  }
  titolo_->setText(QLatin1Char(' ') + t.value(QStringLiteral("DESCRIALBERO")).toString());
  for (const auto& l : legami_) {
    if (l->pannello != tipo) continue;
    if (auto* e = qobject_cast<QLineEdit*>(l->widget)) {
      // The text refused for this very node is left on screen. Moving to another node clears the
      // mark on the next line, so a later return shows the stored value again.
      if (l->rifiutato == nodo) continue;
      l->rifiutato = 0;
      const QSignalBlocker b(e);
      e->setText(TestoEditore(t, l->campo));
    } else if (auto* c = qobject_cast<QComboBox*>(l->widget)) {
      const QSignalBlocker b(c);
      // findData gives -1 for a value that is not in the list; qMax turns it into 0, so the first
      // entry is displayed. The table is not changed by this.
      c->setCurrentIndex(qMax(0, c->findData(t.value(l->campo).toString())));
    }
  }
}

// Adds a node and selects it. A parcel goes under the root key -1; any other kind goes under the
// parcel that particellaDi finds for the selected node, and nothing is added if there is none.
void EsportazioneDocteForm::aggiungi(int tipo) {
  const qint64 padre = tipo == NodoParticella ? -1 : dich_->particellaDi(nodoCorrente());
  if (tipo != NodoParticella && !padre) return;
  if (const qint64 k = dich_->aggiungiNodo(tipo, padre)) selezionaNodo(k);
}

void EsportazioneDocteForm::elimina(int tipo) {
  const qint64 nodo = nodoCorrente();
  // The selected node must be of the kind named by the menu entry, otherwise nothing is deleted.
  if (dich_->tipoDi(nodo) != tipo) return;
  db::Table& t = dich_->tabella();
  t.moveToKey(nodo);
  // The parent is read before the deletion, as it can no longer be read from the row afterwards.
  const qint64 padre = t.value(QStringLiteral("PADRE")).toLongLong();
  // The first item is empty because parcels are named by their own description in the question, so
  // only types 2 to 5 take a text from here.
  const char* generi[] = {"", "l'annotazione", "la riserva", "la deduzione", "la porzione"};
  // Both branches are converted to QString so that they have one type, even if joining strings
  // with + yields a temporary builder type.
  const QString domanda = tipo == NodoParticella
                              ? QString(QStringLiteral("Eliminare ") + t.value(QStringLiteral("DESCRIALBERO")).toString() + QLatin1Char('?'))
                              : QString(QStringLiteral("Eliminare ") + QString::fromUtf8(generi[tipo - 1]) + QStringLiteral(" selezionata?"));
  if (!shared::ChiediConfermaOK(domanda)) return;
  dich_->eliminaNodo(nodo);
  // After a child is deleted its parcel is selected. A parcel has -1 as parent, so 0, meaning no
  // node, is passed instead.
  selezionaNodo(padre > 0 ? padre : 0);
}

// Adds parcels from the properties picked in the practice. The picker returns codes separated by
// semicolons, with empty parts skipped; the last parcel added becomes the current one.
void EsportazioneDocteForm::daPratica() {
  QList<qint64> immobili;
  for (const QString& c : EseguiSelezionaImmobili(pratica_, this).split(QLatin1Char(';'), Qt::SkipEmptyParts)) immobili << c.toLongLong();
  const QList<qint64> aggiunte = dich_->particelleDaPratica(immobili);
  if (!aggiunte.isEmpty()) selezionaNodo(aggiunte.last());
}

// ---- the file ----

QWizardPage* EsportazioneDocteForm::paginaNomeFile() {
  auto* p = new QWizardPage;
  p->setObjectName(QStringLiteral("PaginaNOMEFILE"));
  p->setTitle(QStringLiteral(" Nome del file Docte da creare"));
  p->setFinalPage(true);
  auto* l = new QVBoxLayout(p);
  avvia_ = new QCheckBox(QStringLiteral("Avvia DOCTE e importa il file automaticamente"), p);
  avvia_->setObjectName(QStringLiteral("CheckBoxAVVIADOCTE"));
  // DOCTE is a Windows program this system cannot drive.
  avvia_->setChecked(false);
  avvia_->setEnabled(false);
  l->addWidget(avvia_);
  auto* f = new QFormLayout;
  auto* riga = new QHBoxLayout;
  nomeFile_ = new QLineEdit(p);
  nomeFile_->setObjectName(QStringLiteral("EditNOMEFILE"));
  riga->addWidget(nomeFile_);
  auto* sfoglia = new QPushButton(QStringLiteral("..."), p);
  sfoglia->setObjectName(QStringLiteral("ButtonSFOGLIA"));
  connect(sfoglia, &QPushButton::clicked, this, [this] {
    // The dialog starts from the folder and name now in the field, and a cancelled dialog leaves
    // the path as it was.
    const QString scelto = ScegliFile(this, "DialogNOMEFILE", QStringLiteral("Documento di esportazione in Docte (*.DAT)"),
                                      QFileInfo(nomeFile_->text()).absolutePath(), QStringLiteral("DAT"), true,
                                      QFileInfo(nomeFile_->text()).fileName());
    if (!scelto.isEmpty()) nomeFile_->setText(scelto);
  });
  riga->addWidget(sfoglia);
  f->addRow(QStringLiteral(" Percorso e nome del file:"), riga);
  descrizione_ = new QLineEdit(p);
  descrizione_->setObjectName(QStringLiteral("EditDESCRIZIONEDOCUMENTO"));
  f->addRow(QStringLiteral(" Descrizione documento Docte: "), descrizione_);
  l->addLayout(f);
  QMenu* menu = nullptr;
  l->addWidget(pulsanteMenu(p, "ButtonMENUSALVA", QStringLiteral("Operazioni"), &menu), 0, Qt::AlignLeft);
  QAction* salva = menu->addAction(QStringLiteral("Salva pratica DOCTE "));
  salva->setObjectName(QStringLiteral("ActionSALVAPRATICA"));
  connect(salva, &QAction::triggered, this, [this] { salvaPratica(); });
  l->addStretch();
  return p;
}

// Saves the declaration table as a package that caricaPratica can load again. This is the working
// copy, separate from the export file written by accept. Returns false if no file was chosen or
// the save failed.
bool EsportazioneDocteForm::salvaPratica() {
  const QString file = FilePacchetto(praticaForm_, this, descrizione_->text(), QStringLiteral(".DTE"), QStringLiteral("Docte"));
  if (file.isEmpty()) return false;
  QString errore;
  if (!SalvaPacchetto(dich_->sessione(), file, {DefinizioneVariazioneDocte()}, QString(), &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la pratica DOCTE ") + QDir::toNativeSeparators(file), errore);
    return false;
  }
  // Set only after a successful save. accept checks it so as not to ask for a package file when
  // the user has already saved one from the menu.
  lSalvata_ = true;
  return true;
}

// Loads a saved package into the declaration's session and shows the general data. It is used both
// for a package given at opening and from the menu of the first page.
bool EsportazioneDocteForm::caricaPratica(const QString& file) {
  QString errore;
  const bool ok = CaricaPacchetto(dich_->sessione(), file, {DefinizioneVariazioneDocte()}, {}, nullptr, &errore);
  // The load works on the session rather than on this table object, so the table is refreshed to
  // see the new rows. This comes before the test of the result, so the screen also matches the
  // data after a failed load.
  dich_->tabella().refresh();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile caricare la pratica DOCTE ") + QDir::toNativeSeparators(file), errore);
    return false;
  }
  caricaGenerali();
  return true;
}

// Starts nothing and reports false, so accept falls through to the message with the manual steps.
bool EsportazioneDocteForm::AvviaDocte(const QString&, const QString&) { return false; }

// Completes the wizard in a fixed order: store the field being edited, save the package if that is
// not yet done, write the export file, then close. A cancelled or failed step returns early and
// keeps the wizard open.
void EsportazioneDocteForm::accept() {
  if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
  if (!lSalvata_ && !salvaPratica()) return;
  const QString file = nomeFile_->text().trimmed();
  // The wizard stays open when the file was not written, so nothing typed is lost.
  if (!ScriviFileDocte(*dich_, file, [](const QString& f) {
        return shared::ChiediConfermaOK(QStringLiteral("Sovrascrivere il file ") + QDir::toNativeSeparators(f) + QStringLiteral("?"));
      }))
    return;
  // With the check box off, AvviaDocte is not called at all and the import instructions are shown.
  if (!(avvia_->isChecked() && AvviaDocte(file, descrizione_->text())))
    shared::MostraMessaggio(QStringLiteral("Il file di esportazione è stato creato.\r\n"
                                           "Per utilizzare  in Docte il file occorre svolgere le seguenti operazioni:\r\n"
                                           "1. Avviare Docte;\r\n"
                                           "2. Selezionare il menù File -> Importa;\r\n"
                                           "3. Selezionare il file da importare e premere su Apri;\r\n"
                                           "4. Inserire la descrizione del documento e premere su OK."));
  QWizard::accept();
}

// Opens the wizard for the practice shown in the calling form. It returns false only when the
// wizard could not be opened; true means that it was shown, even if the user then cancelled it.
bool EseguiEsportazioneDocte(QWidget* praticaForm, const QString& pacchetto) {
  db::Table* pratiche = praticaForm ? praticaForm->findChild<db::Table*>(QStringLiteral("TablePRATICHE")) : nullptr;
  // The data session is tested here because the wizard's constructor dereferences it without a
  // check of its own.
  if (!pratiche || !pratiche->isActive() || pratiche->isEmpty() || !shared::SessioneDati()) return false;
  // Pending changes to the practice are posted first, so that the wizard's own queries work on
  // stored data.
  if (pratiche->state() != db::DataSetState::Browse) pratiche->post();
  EsportazioneDocteForm f(praticaForm, pacchetto, praticaForm);
  f.exec();
  return true;
}

}  // namespace cadastre
