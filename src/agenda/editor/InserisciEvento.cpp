#include "agenda/editor/InserisciEvento.h"

#include "agenda/ServiziAgenda.h"
#include "agenda/editor/TabellaCategorie.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorOra.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {
constexpr int kDirittoPrestazioni = 13;
// Listed from the most to the least urgent. The position decides the number stored in PRIORITA, so
// reordering these texts would change the meaning of rows already saved.
const char* const kPriorita[] = {"URGENTE", "ALTA", "MEDIA", "BASSA", "DA VALUTARE"};

// Can be null, so callers test the result before they use its tables or window.
shared::DatiMainForm* dati() { return shared::MainForm(); }
// A database NULL counts as false.
bool vero(const QVariant& v) { return !v.isNull() && v.toBool(); }
// The program's date editor: "28/12" is of this year, a text that is no date is refused.
shared::EditorData* campoData(const char* nome, const QDate& d) {
  // Created without a parent: the layout that receives the field gives it to its page, which then
  // owns it.
  auto* e = new shared::EditorData;
  e->setObjectName(QLatin1String(nome));
  e->setPermettiVuota(true);
  e->setMaximumWidth(110);
  e->setDate(d);
  return e;
}
shared::EditorOra* campoOra(const char* nome, const QTime& t) {
  // An invalid time, such as the one of a null QDateTime, is shown as 00:00.
  auto* e = new shared::EditorOra(t.isValid() ? t : QTime(0, 0));
  e->setObjectName(QLatin1String(nome));
  e->setDisplayFormat(QStringLiteral("HH:mm"));
  return e;
}
}  // namespace

// The order of the steps matters. The pages come first because mostraParametri writes into their
// controls, and collega comes last so that filling them in does not set off the handlers.
InserisciEventoForm::InserisciEventoForm(const ParametriInserisciEvento& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName(QStringLiteral("InserisciEventoForm"));
  setWindowTitle(QStringLiteral("Inserimento evento"));
  // The order is type, practice, link: nIDLink2 is the practice and nIDLink the linked row, the
  // same split salvaToDo uses for IDLINK2 and IDLINK.
  legame = {p.nTipoLink, p.nIDLink2, p.nIDLink};
  RadioButtonAGENDA = new QRadioButton(QStringLiteral("Agenda"));
  RadioButtonAGENDA->setObjectName(QStringLiteral("RadioButtonAGENDA"));
  RadioButtonTODOLIST = new QRadioButton(QStringLiteral("To-do-list"));
  RadioButtonTODOLIST->setObjectName(QStringLiteral("RadioButtonTODOLIST"));
  auto* banda = new QHBoxLayout;
  banda->addWidget(RadioButtonAGENDA);
  banda->addWidget(RadioButtonTODOLIST);
  banda->addStretch(1);
  Pagine = new QStackedWidget;
  // The agenda must be added first: mostraPagina and conferma count on index 0 being the agenda
  // and index 1 the to-do page.
  Pagine->addWidget(paginaAgenda());
  Pagine->addWidget(paginaToDo());
  auto* l = new QVBoxLayout(this);
  l->addLayout(banda);
  l->addWidget(Pagine, 1);
  l->addLayout(barraPulsanti());
  resize(560, 520);
  mostraParametri();
  collega();
  const bool agendaScelta = p.nItemIndex == 0;
  (agendaScelta ? RadioButtonAGENDA : RadioButtonTODOLIST)->setChecked(true);
  // Called by hand because the radio buttons are connected to clicked, which setChecked does not
  // emit.
  mostraPagina(agendaScelta);
}

QWidget* InserisciEventoForm::paginaAgenda() {
  const ParametriInserisciEvento& p = p_;
  auto* agenda = new QWidget;
  auto* fa = new QFormLayout(agenda);
  ComboBoxUTENTI = new QComboBox;
  ComboBoxUTENTI->setObjectName(QStringLiteral("ComboBoxUTENTI"));
  EditOGGETTO = new QLineEdit(p.cOggetto);
  EditOGGETTO->setObjectName(QStringLiteral("EditOGGETTO"));
  EditLUOGO = new QLineEdit(p.cLuogo);
  EditLUOGO->setObjectName(QStringLiteral("EditLUOGO"));
  const ControlliCategoria categoria("ComboBoxCATEGORIA", "ButtonCATEGORIE", "ButtonELIMINACAT");
  ComboBoxCATEGORIA = categoria.elenco;
  ButtonCATEGORIE = categoria.scegli;
  ButtonELIMINACAT = categoria.elimina;
  MemoDESCRIZIONE = new QPlainTextEdit(p.cDescrizione);
  MemoDESCRIZIONE->setObjectName(QStringLiteral("MemoDESCRIZIONE"));
  CheckBoxAVVISO = new QCheckBox(QStringLiteral("Mostra avviso nell'imminenza della scadenza"));
  CheckBoxAVVISO->setObjectName(QStringLiteral("CheckBoxAVVISO"));
  CheckBoxSENZAORARIO = new QCheckBox(QStringLiteral("Evento senza orario stabilito"));
  CheckBoxSENZAORARIO->setObjectName(QStringLiteral("CheckBoxSENZAORARIO"));
  CheckBoxPRIVATO = new QCheckBox(QStringLiteral("Evento privato"));
  CheckBoxPRIVATO->setObjectName(QStringLiteral("CheckBoxPRIVATO"));
  DateEditINIZIO = campoData("DateEditINIZIO", p.dDataInizio);
  TimeEditINIZIO = campoOra("TimeEditINIZIO", p.tOraInizio);
  DateEditFINE = campoData("DateEditFINE", p.dDataFine);
  TimeEditFINE = campoOra("TimeEditFINE", p.tOraFine);
  auto* cat = new QHBoxLayout;
  cat->addWidget(ComboBoxCATEGORIA, 1);
  cat->addWidget(ButtonCATEGORIE);
  cat->addWidget(ButtonELIMINACAT);
  auto* inizio = new QHBoxLayout;
  inizio->addWidget(DateEditINIZIO);
  inizio->addWidget(TimeEditINIZIO);
  inizio->addStretch(1);
  auto* fine = new QHBoxLayout;
  fine->addWidget(DateEditFINE);
  fine->addWidget(TimeEditFINE);
  fine->addStretch(1);
  fa->addRow(QStringLiteral(" Utenti:"), ComboBoxUTENTI);
  fa->addRow(QStringLiteral(" Oggetto:"), EditOGGETTO);
  fa->addRow(QStringLiteral(" Luogo:"), EditLUOGO);
  fa->addRow(QStringLiteral(" Categoria:"), cat);
  fa->addRow(QStringLiteral(" Descrizione:"), MemoDESCRIZIONE);
  fa->addRow(CheckBoxAVVISO);
  fa->addRow(CheckBoxSENZAORARIO);
  fa->addRow(CheckBoxPRIVATO);
  fa->addRow(QStringLiteral(" Data ed ora di inizio:"), inizio);
  fa->addRow(QStringLiteral(" Data ed ora di fine:"), fine);
  return agenda;
}

// Besides its own fields this page holds the controls for the link, which are the only ones here
// that can change `legame`.
QWidget* InserisciEventoForm::paginaToDo() {
  auto* todo = new QWidget;
  auto* ft = new QFormLayout(todo);
  ComboBoxUTENTITDL = new QComboBox;
  ComboBoxUTENTITDL->setObjectName(QStringLiteral("ComboBoxUTENTITDL"));
  const ControlliCategoria categoriaTdl("ComboBoxCATEGORIATDL", "ButtonCATEGORIETDL", "ButtonELIMINACATTDL");
  ComboBoxCATEGORIATDL = categoriaTdl.elenco;
  ButtonCATEGORIETDL = categoriaTdl.scegli;
  ButtonELIMINACATTDL = categoriaTdl.elimina;
  ComboBoxPRIORITA = new QComboBox;
  ComboBoxPRIORITA->setObjectName(QStringLiteral("ComboBoxPRIORITA"));
  // Each item carries its stored value as data: i = 0 gives URGENTE with 4, i = 4 gives DA
  // VALUTARE with 0. Saving and reloading go through that value and not through the row.
  for (int i = 0; i < 5; ++i) ComboBoxPRIORITA->addItem(QLatin1String(kPriorita[i]), 4 - i);
  MemoDESCRIZIONETDL = new QPlainTextEdit;
  MemoDESCRIZIONETDL->setObjectName(QStringLiteral("MemoDESCRIZIONETDL"));
  DateEditSCADENZA = campoData("DateEditSCADENZA", p_.dDataScadenza);
  LabelPRATICA = new QLabel(QStringLiteral(" Pratica correlata:"));
  // The link controls already exist in legameUi_. These members are further pointers to the same
  // widgets, and placing them in the layouts below is what puts them on this page.
  ButtonEditPRATICA = legameUi_.pratica;
  ButtonPRATICA = legameUi_.sceltaPratica;
  LabelCODICE = new QLabel(QStringLiteral(" Codice:"));
  ButtonEditCODICE = legameUi_.codice;
  ButtonITER = legameUi_.iter;
  ButtonREGISTRO = legameUi_.registro;
  ButtonNOLINK = legameUi_.nessuno;
  GroupBoxATTIVITA = new QGroupBox(QStringLiteral(" Attività correlata all'evento "));
  GroupBoxATTIVITA->setObjectName(QStringLiteral("GroupBoxATTIVITA"));
  GroupBoxATTIVITA->setToolTip(QStringLiteral("Visualizza attività correlata"));
  LabelATTIVITA = new QLabel;
  LabelATTIVITA->setWordWrap(true);
  (new QVBoxLayout(GroupBoxATTIVITA))->addWidget(LabelATTIVITA);
  auto* catT = new QHBoxLayout;
  catT->addWidget(ComboBoxCATEGORIATDL, 1);
  catT->addWidget(ButtonCATEGORIETDL);
  catT->addWidget(ButtonELIMINACATTDL);
  auto* pr = new QHBoxLayout;
  pr->addWidget(ButtonEditPRATICA, 1);
  pr->addWidget(ButtonPRATICA);
  auto* co = new QHBoxLayout;
  co->addWidget(ButtonEditCODICE, 1);
  co->addWidget(ButtonITER);
  co->addWidget(ButtonREGISTRO);
  co->addWidget(ButtonNOLINK);
  ft->addRow(QStringLiteral(" Utenti:"), ComboBoxUTENTITDL);
  ft->addRow(QStringLiteral(" Categoria:"), catT);
  ft->addRow(QStringLiteral(" Priorità:"), ComboBoxPRIORITA);
  ft->addRow(QStringLiteral(" Descrizione:"), MemoDESCRIZIONETDL);
  ft->addRow(QStringLiteral(" Data scadenza:"), DateEditSCADENZA);
  ft->addRow(LabelPRATICA, pr);
  ft->addRow(LabelCODICE, co);
  ft->addRow(GroupBoxATTIVITA);
  return todo;
}

QHBoxLayout* InserisciEventoForm::barraPulsanti() {
  // This row stands below the stacked pages, so the box and the buttons stay in view on both.
  CheckBoxDONE = new QCheckBox(QStringLiteral("Segna come già fatto"));
  CheckBoxDONE->setObjectName(QStringLiteral("CheckBoxDONE"));
  ButtonOK = new QPushButton(QStringLiteral("OK"));
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"));
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* basso = new QHBoxLayout;
  basso->addWidget(CheckBoxDONE);
  basso->addStretch(1);
  basso->addWidget(ButtonOK);
  basso->addWidget(ButtonANNULLA);
  return basso;
}

// The caller's values shown, in the order the controls depend on each other.
void InserisciEventoForm::mostraParametri() {
  const ParametriInserisciEvento& p = p_;
  // The lists must be filled before the findText calls further down, which would otherwise find
  // nothing and leave no category selected.
  CaricaCategorie(ComboBoxCATEGORIA);
  CaricaCategorie(ComboBoxCATEGORIATDL);
  // The user proposed is the one whose agenda is being shown, or an empty login when that table is
  // not open.
  const QString mostrato = dati() && dati()->TableUTENTEAGENDA.isActive()
                              ? dati()->TableUTENTEAGENDA.value(QStringLiteral("LOGIN")).toString()
                              : QString();
  CaricaUtenti(ComboBoxUTENTI, mostrato);
  CaricaUtenti(ComboBoxUTENTITDL, mostrato);
  // Caller types 0 and 1 see the link controls, but only type 0 may change them. Any higher type
  // has them hidden.
  const bool collegamenti = p.nTipoChiamante <= 1;
  for (QWidget* w : {static_cast<QWidget*>(GroupBoxATTIVITA), static_cast<QWidget*>(LabelPRATICA),
                     static_cast<QWidget*>(ButtonEditPRATICA), static_cast<QWidget*>(ButtonPRATICA)})
    w->setVisible(collegamenti);
  // Changing the link takes both the user's right and caller type 0. With either missing, the six
  // controls stay visible where allowed but cannot be used.
  const bool modificabile = shared::UtenteAbilitato(kDirittoPrestazioni, 1) && p.nTipoChiamante == 0;
  for (QWidget* w : {static_cast<QWidget*>(ButtonEditPRATICA), static_cast<QWidget*>(ButtonPRATICA),
                     static_cast<QWidget*>(ButtonEditCODICE), static_cast<QWidget*>(ButtonITER),
                     static_cast<QWidget*>(ButtonREGISTRO), static_cast<QWidget*>(ButtonNOLINK)})
    w->setEnabled(modificabile);
  // These two buttons also depend on a service another area may not have registered. They are set
  // again after the loop, which would otherwise enable them with nothing to call.
  ButtonPRATICA->setEnabled(modificabile && bool(shared::ServiziAree::registroPratiche().registroPratiche));
  ButtonITER->setEnabled(modificabile && bool(shared::ServiziAree::registroPratiche().selezionaIter));
  if (legame.pratica > 0) ButtonEditPRATICA->setText(shared::DescrizionePratica(legame.pratica, false, true, false));
  // The hand cursor promises a click that does something, and clicAttivita ignores caller type 1.
  if (p.nTipoChiamante == 1) GroupBoxATTIVITA->setCursor(Qt::ArrowCursor);
  else GroupBoxATTIVITA->setCursor(Qt::PointingHandCursor);
  mostraCodice();
  RadioButtonAGENDA->setEnabled(p.lEnableType);
  RadioButtonTODOLIST->setEnabled(p.lEnableType);
  // A category no longer in the list gives -1, so no category is selected and the event would be
  // saved with the default label colour.
  ComboBoxCATEGORIA->setCurrentIndex(ComboBoxCATEGORIA->findText(p.cCategoria));
  ComboBoxCATEGORIATDL->setCurrentIndex(ComboBoxCATEGORIATDL->findText(p.cCategoria));
  // A to-do has no subject of its own, so the subject becomes the first line of its description.
  // With "Call" and "about the invoice" the memo shows two lines; without a subject the
  // description stands alone, with no blank line before it.
  MemoDESCRIZIONETDL->setPlainText(p.cOggetto.isEmpty() ? p.cDescrizione : p.cOggetto + QStringLiteral("\r\n") + p.cDescrizione);
  CheckBoxAVVISO->setChecked(p.lAvviso);
  CheckBoxSENZAORARIO->setChecked(p.lSenzaOrario);
  ComboBoxUTENTI->setEnabled(p.lAppend);
  CheckBoxPRIVATO->setChecked(p.lPrivato);
  CheckBoxDONE->setChecked(p.lDone);
  // A new item cannot be marked as done: the box is hidden and salvaToDo stores false without
  // reading it.
  CheckBoxDONE->setVisible(!p.lAppend);
  if (p.nIDLink > 0) LabelATTIVITA->setText(legame.descrizione());
  // Out of range values are brought to the nearest end: 7 becomes 4 and selects URGENTE, -1
  // becomes 0 and selects DA VALUTARE.
  ComboBoxPRIORITA->setCurrentIndex(ComboBoxPRIORITA->findData(qBound(0, p.nPriorita, 4)));
}

void InserisciEventoForm::collega() {
  // The end date is switched off along with the times because salvaEvento works out the end of
  // such an event by itself. It also reads the enabled state of that field to decide whether an
  // empty end matters.
  const auto senzaOrario = [this](bool v) {
    TimeEditINIZIO->setEnabled(!v);
    TimeEditFINE->setEnabled(!v);
    DateEditFINE->setEnabled(!v);
  };
  // The box was already set by mostraParametri, before the connection existed, so the first state
  // has to be applied here.
  senzaOrario(p_.lSenzaOrario);
  connect(CheckBoxSENZAORARIO, &QCheckBox::toggled, this, senzaOrario);
  connect(RadioButtonAGENDA, &QRadioButton::clicked, this, [this] { mostraPagina(true); });
  connect(RadioButtonTODOLIST, &QRadioButton::clicked, this, [this] { mostraPagina(false); });
  connect(ButtonCATEGORIE, &QToolButton::clicked, this, [this] { scegliCategoria(true); });
  connect(ButtonCATEGORIETDL, &QToolButton::clicked, this, [this] { scegliCategoria(false); });
  connect(ButtonELIMINACAT, &QToolButton::clicked, this, [this] { ComboBoxCATEGORIA->setCurrentIndex(-1); });
  connect(ButtonELIMINACATTDL, &QToolButton::clicked, this, [this] { ComboBoxCATEGORIATDL->setCurrentIndex(-1); });
  // Typing a practice and picking one with the button both end in mostraCodice, since the code and
  // the activity text depend on the practice.
  connect(ButtonEditPRATICA, &QLineEdit::editingFinished, this, &InserisciEventoForm::uscitaPratica);
  connect(ButtonPRATICA, &QToolButton::clicked, this, [this] {
    if (!legame.scegliPratica()) return;
    ButtonEditPRATICA->setText(shared::DescrizionePratica(legame.pratica, false, true, false));
    mostraCodice();
  });
  connect(ButtonITER, &QToolButton::clicked, this, &InserisciEventoForm::associaIter);
  connect(ButtonREGISTRO, &QToolButton::clicked, this, &InserisciEventoForm::associaRegistro);
  connect(ButtonNOLINK, &QToolButton::clicked, this, &InserisciEventoForm::eliminaCollegamento);
  // A save that fails leaves the dialog open with everything the user typed.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    if (conferma()) accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

// Carries the chosen user over to the page being opened. The copy goes by row, so both user lists
// must hold the same users in the same order, as the two equal CaricaUtenti calls provide.
void InserisciEventoForm::mostraPagina(bool agenda) {
  QComboBox* da = agenda ? ComboBoxUTENTITDL : ComboBoxUTENTI;
  QComboBox* a = agenda ? ComboBoxUTENTI : ComboBoxUTENTITDL;
  // Skipped when the page is already in front: clicking its radio button again would otherwise
  // overwrite the user chosen there with the one on the hidden page.
  if (Pagine->currentIndex() != (agenda ? 0 : 1)) a->setCurrentIndex(da->currentIndex());
  Pagine->setCurrentIndex(agenda ? 0 : 1);
}

// Brings the controls in line with `legame`. It has to be called after each change of the link, or
// the dialog would go on showing the previous one.
void InserisciEventoForm::mostraCodice() {
  const bool visibile = p_.nTipoChiamante <= 1;
  legameUi_.mostra(legame, visibile);
  LabelCODICE->setVisible(visibile && legame.mostraCodice());
  LabelATTIVITA->setText(legame.descrizione());
}

// The category table may have been edited while it was open, so both lists are loaded again
// whichever page asked.
void InserisciEventoForm::scegliCategoria(bool agenda) {
  QComboBox* c = agenda ? ComboBoxCATEGORIA : ComboBoxCATEGORIATDL;
  const QString prima = c->currentText();
  // Only the part before the first tab is the name: "Hearing", a tab and more text gives
  // "Hearing". An empty result, as when nothing was picked, falls back on the earlier category,
  // and if that one is gone the selection is empty.
  const QString scelta = EseguiTabellaCategorieScheduler(agenda, false).section(QLatin1Char('\t'), 0, 0);
  CaricaCategorie(ComboBoxCATEGORIA);
  CaricaCategorie(ComboBoxCATEGORIATDL);
  c->setCurrentIndex(c->findText(scelta.isEmpty() ? prima : scelta));
}

void InserisciEventoForm::uscitaPratica() {
  // A text `legame` does not accept is wiped, so the field never keeps a practice that is not the
  // linked one.
  if (!legame.escePratica(ButtonEditPRATICA->text())) ButtonEditPRATICA->clear();
  mostraCodice();
}

void InserisciEventoForm::associaIter() {
  if (legame.associaIter()) mostraCodice();
}

void InserisciEventoForm::associaRegistro() {
  // Passed on as a function, so a new register entry is made only if associaRegistro calls it. The
  // practice and the memo are read at that moment.
  const auto inserisci = [this] {
    return InserisciRegistroContatti(legame.pratica, DataOraQt(Adesso()),
                                     MemoDESCRIZIONETDL->toPlainText().isEmpty() ? QString() : TestoMemo(MemoDESCRIZIONETDL));
  };
  if (legame.associaRegistro(inserisci)) mostraCodice();
}

void InserisciEventoForm::eliminaCollegamento() {
  if (legame.eliminaCollegamento()) mostraCodice();
}

// Opens the linked activity. A register entry opens its detail above this dialog, while an iter
// step leads to the practice's page in the main window and so closes the dialog.
void InserisciEventoForm::clicAttivita() {
  if (p_.nTipoChiamante != 0 || legame.link <= 0) return;
  const shared::ServiziAzioniRecord& servizi = shared::ServiziAree::azioniRecord();
  if (legame.tipo == TipoLinkRegistro) {
    if (servizi.dettaglioRegistro && servizi.dettaglioRegistro(legame.link, shared::ChiamanteRegistro::Agenda)) mostraCodice();
  } else if (legame.tipo == TipoLinkIter && legame.pratica > 0) {
    // Pages of practices are asked for by negative number: practice 42 opens page -42. The reject
    // that follows drops what was typed, and the caller receives 0.
    if (servizi.apriPagina) servizi.apriPagina(int(-legame.pratica));
    reject();
  }
}

void InserisciEventoForm::mousePressEvent(QMouseEvent* e) {
  // The label and the group box let the press pass up to the dialog, so the widget under the
  // pointer has to be looked up here. Both count, because the label covers part of the box.
  QWidget* sotto = childAt(e->position().toPoint());
  if (sotto && (sotto == GroupBoxATTIVITA || sotto == LabelATTIVITA) && e->button() == Qt::LeftButton) clicAttivita();
  QDialog::mousePressEvent(e);
}


// The page in front decides what is saved, and the other page's fields are ignored. The dialog
// closes only when the save succeeded and the user's id is positive.
bool InserisciEventoForm::conferma() {
  const bool ok = Pagine->currentIndex() == 0 ? salvaEvento() : salvaToDo();
  return ok && nResult > 0;
}

bool InserisciEventoForm::salvaEvento() {
  // A text that is no date is refused by its editor, with its message; an empty start
  // (or an empty end, when it counts) saves nothing and the dialog stays, there.
  QString errata;
  if (!shared::VerificaEditoriDataOra(this, &errata)) {
    shared::MessaggioErrore(errata);
    return false;
  }
  const QDate inizio = DateEditINIZIO->valore();
  const QDate fine = DateEditFINE->valore();
  if (!inizio.isValid() || (DateEditFINE->isEnabled() && !fine.isValid())) {
    (inizio.isValid() ? DateEditFINE : DateEditINIZIO)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  // All checks on the input come before createEvent, so a refused form leaves no half-filled event
  // behind.
  if (!s || ComboBoxUTENTI->currentIndex() < 0) return false;
  SchedulerEvent* e = s->createEvent();
  // An event without a time covers its whole day: one on the 10th ends on the 11th, the day after,
  // with its reminder date at 09:00 on the 10th. It is marked free, while a timed event is marked
  // busy.
  if (CheckBoxSENZAORARIO->isChecked()) {
    e->SetStart(DataOraDa(inizio));
    e->SetFinish(DataOraDa(inizio.addDays(1)));
    e->SetAllDayEvent(true);
    e->SetReminderDate(DataOraDa(inizio, QTime(9, 0)));
    e->SetState(stato_evento::Free);
  } else {
    e->SetStart(DataOraDa(QDateTime(inizio, TimeEditINIZIO->time())));
    e->SetFinish(DataOraDa(QDateTime(fine, TimeEditFINE->time())));
    e->SetAllDayEvent(false);
    // Read back from the event, so it must follow SetStart.
    e->SetReminderDate(e->Start());
    e->SetState(stato_evento::Busy);
  }
  e->SetReminder(CheckBoxAVVISO->isChecked());
  e->SetReminderMinutesBeforeStart(15);
  e->SetCaption(EditOGGETTO->text());
  e->SetMessage(TestoMemo(MemoDESCRIZIONE));
  e->SetLocation(EditLUOGO->text());
  // With no category the custom field is left unset. Otherwise the list's item data supplies the
  // label colour, so event and category share it.
  if (ComboBoxCATEGORIA->currentIndex() < 0) {
    e->SetLabelColor(ColoreEtichettaPredefinito);
  } else {
    e->SetCustomFieldValueByName(QStringLiteral("CATEGORIA"), ComboBoxCATEGORIA->currentText());
    e->SetLabelColor(ComboBoxCATEGORIA->currentData().toInt());
  }
  e->SetRecurrenceIndex(-1);
  e->SetResourceID(ComboBoxUTENTI->currentData());
  e->SetCustomFieldValueByName(QStringLiteral("TIPOLINK"), p_.nTipoLink);
  e->SetCustomFieldValueByName(QStringLiteral("IDLINK"), p_.nIDLink);
  // The practice is looked up from the linked row rather than taken from nIDLink2. With other link
  // types IDLINK2 is not written.
  if (p_.nTipoLink == TipoLinkIter) e->SetCustomFieldValueByName(QStringLiteral("IDLINK2"), shared::PraticaDaIter(p_.nIDLink));
  if (p_.nTipoLink == TipoLinkRegistro)
    e->SetCustomFieldValueByName(QStringLiteral("IDLINK2"), shared::PraticaDaRegistro(p_.nIDLink));
  e->SetCustomFieldValueByName(QStringLiteral("PRIVATE"), CheckBoxPRIVATO->isChecked());
  // Post returns no result here, so failure is read from the storage's last error. It is emptied
  // first, or an old message would make a good insert look failed.
  s->SegnalaErrore(QString());
  e->Post();
  if (!s->UltimoErrore().isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire l'evento in agenda"), s->UltimoErrore());
    return false;
  }
  // Runs only once the event is stored, so a failed insert has no effect on the iter.
  if (p_.nTipoLink == TipoLinkIter) EffettoNuovoEventoIter(p_.nIDLink, QDateTime(inizio, QTime(0, 0)));
  // The id is that of the user who received the event, not of the event itself.
  nResult = ComboBoxUTENTI->currentData().toLongLong();
  return true;
}

// Adds a row or updates the current one. The link is taken from `legame`, so it includes whatever
// the user changed in the dialog.
bool InserisciEventoForm::salvaToDo() {
  shared::DatiMainForm* m = dati();
  if (!m || ComboBoxUTENTITDL->currentIndex() < 0) return false;
  if (QString errata; !DateEditSCADENZA->valida(&errata)) {
    shared::MessaggioErrore(errata);
    DateEditSCADENZA->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // A table of its own on the same session, so that searching and editing do not move the row
  // shown in the main window's list.
  db::Table t;
  t.setSession(&m->SessionDATA);
  t.setTableName(QStringLiteral("TODOLIST"));
  if (!t.open()) return false;
  const bool fatto = CheckBoxDONE->isChecked();
  if (p_.lAppend) {
    t.append();
    t.setValue(QStringLiteral("DONE"), false);
  } else {
    // The row to change is the current one of the main window's table, not the id given to
    // ParametriModificaToDo. Callers must keep that table on the same item, or the values of one
    // would be written over another. A closed table gives 0 and nothing is saved.
    const qint64 id = m->TableTODOLIST.isActive() ? m->TableTODOLIST.value(QStringLiteral("IDUNICO")).toLongLong() : 0;
    if (id <= 0 || !t.locate(QStringLiteral("IDUNICO"), {id}) || !t.edit()) return false;
    t.setValue(QStringLiteral("DONE"), fatto);
    EffettoFattoVoce(legame.tipo, legame.link, fatto);
  }
  t.setValue(QStringLiteral("IDUTENTE"), ComboBoxUTENTITDL->currentData());
  t.setValue(QStringLiteral("TIPOLINK"), legame.tipo);
  t.setValue(QStringLiteral("IDLINK"), legame.link);
  t.setValue(QStringLiteral("IDLINK2"), legame.pratica);
  t.setValue(QStringLiteral("DESCRIZIONE"), TestoMemo(MemoDESCRIZIONETDL));
  if (ComboBoxCATEGORIATDL->currentIndex() >= 0) t.setValue(QStringLiteral("CATEGORIA"), ComboBoxCATEGORIATDL->currentText());
  t.setValue(QStringLiteral("PRIORITA"), ComboBoxPRIORITA->currentData());
  const QDate scadenza = DateEditSCADENZA->valore();
  if (scadenza.isValid()) t.setValue(QStringLiteral("DATASCADENZA"), scadenza);
  t.setValue(QStringLiteral("LASTUPDATE"), DataOraQt(Adesso()));
  QString errore;
  // The order number is set only for a new row and only after its post has succeeded. An edited
  // item keeps its place.
  const bool ok = t.post(&errore) && (!p_.lAppend || shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE")));
  // The main window's list reads through another table object and would not show the change
  // without this.
  if (m->TableTODOLIST.isActive()) m->TableTODOLIST.refresh();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare l'elemento della to-do-list"), errore);
    return false;
  }
  nResult = ComboBoxUTENTITDL->currentData().toLongLong();
  return true;
}

qint64 EseguiInserisciEvento(const ParametriInserisciEvento& parametri) {
  InserisciEventoForm f(parametri, dati() ? dati()->finestra : nullptr);
  // exec blocks until the dialog closes, and the result is read before the form goes out of scope.
  // Cancelling gives 0, which no successful save can return.
  return f.exec() == QDialog::Accepted ? f.nResult : 0;
}

qint64 EseguiInserisciEvento(bool lAppend, bool lEnableType, int nItemIndex, int nTipoLink, qint64 nIDLink,
                             const QString& cOggetto, const QString& cLuogo, const QString& cDescrizione,
                             const QString& cCategoria, bool lAvviso, bool lSenzaOrario, const QDate& dDataInizio,
                             const QTime& tOraInizio, const QDate& dDataFine, const QTime& tOraFine, bool lDone,
                             bool lPrivato, int nPriorita, qint64 nIDLink2, int nTipoChiamante, const QDate& dDataScadenza) {
  // The values are matched by position, so this list must follow the order of the fields in
  // ParametriInserisciEvento. A field inserted in the middle there would shift the ones after it.
  return EseguiInserisciEvento(ParametriInserisciEvento{lAppend, lEnableType, nItemIndex, nTipoLink, nIDLink, cOggetto, cLuogo,
                                                        cDescrizione, cCategoria, lAvviso, lSenzaOrario, dDataInizio,
                                                        tOraInizio, dDataFine, tOraFine, lDone, lPrivato, nPriorita, nIDLink2,
                                                        nTipoChiamante, dDataScadenza});
}

// Translates the shared request into the dialog's parameters. lAppend is not touched and keeps the
// default of the structure. A null start or end gives an empty date field and 00:00.
ParametriInserisciEvento ParametriDaVoce(const shared::NuovaVoceAgenda& v) {
  ParametriInserisciEvento p;
  p.lEnableType = v.sceltaAgendaOToDo;
  p.nItemIndex = v.scelta;
  p.nTipoLink = v.tipoLink;
  p.nIDLink = v.idLink;
  p.cOggetto = v.titolo;
  p.cLuogo = v.luogo;
  p.cDescrizione = v.descrizione;
  p.cCategoria = v.categoria;
  p.lAvviso = v.promemoria;
  p.lSenzaOrario = v.tuttoIlGiorno;
  p.dDataInizio = v.inizio.date();
  p.tOraInizio = v.inizio.time();
  p.dDataFine = v.fine.date();
  p.tOraFine = v.fine.time();
  p.lDone = v.fatto;
  p.lPrivato = v.privato;
  p.nPriorita = v.priorita;
  p.nIDLink2 = v.idLink2;
  p.nTipoChiamante = v.tipoChiamante;
  p.dDataScadenza = v.scadenza;
  // The practice form, the resources, the register and the fee notes propose the
  // user's own default when his own agenda is shown.
  if (v.tipoChiamante >= 1 && v.tipoChiamante <= 3) {
    shared::DatiMainForm* m = dati();
    // Replaces the value copied from the request. The logins are compared ignoring case, so
    // "ADMIN" matches "admin". With either table closed, another user's agenda shown or a NULL
    // preference, the event is proposed as not private.
    p.lPrivato = m && m->TableUTENTECORRENTE.isActive() && m->TableUTENTEAGENDA.isActive() &&
                 m->TableUTENTEAGENDA.value(QStringLiteral("LOGIN")).toString().compare(
                     m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString(), Qt::CaseInsensitive) == 0 &&
                 vero(m->TableUTENTECORRENTE.value(QStringLiteral("AGENDAPRIVATE")));
  }
  return p;
}

// Fixes the dialog on the to-do page, with the choice between the two kinds switched off.
ParametriInserisciEvento ParametriNuovoToDo() {
  ParametriInserisciEvento p;
  p.lEnableType = false;
  p.nItemIndex = 1;
  // Read once, so that date and time belong to the same instant even around midnight.
  const QDateTime adesso = DataOraQt(Adesso());
  p.dDataInizio = p.dDataFine = adesso.date();
  p.tOraInizio = p.tOraFine = adesso.time();
  return p;
}

ParametriInserisciEvento ParametriModificaToDo(const QVariant& idToDo) {
  ParametriInserisciEvento p = ParametriNuovoToDo();
  // Set before anything can fail: a missing main form or row still returns parameters for an edit,
  // never for a new item.
  p.lAppend = false;
  shared::DatiMainForm* m = dati();
  if (!m) return p;
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("SELECT TIPOLINK, IDLINK, IDLINK2, DESCRIZIONE, CATEGORIA, DONE, PRIORITA, DATASCADENZA FROM TODOLIST "
                          "WHERE IDUNICO = ?"));
  q.addBind(idToDo);
  if (!q.open() || q.eof()) return p;
  // The numbers follow the column order of the SELECT, so the two must be changed together.
  p.nTipoLink = q.value(0).toInt();
  p.nIDLink = q.value(1).toLongLong();
  p.nIDLink2 = q.value(2).toLongLong();
  // The subject stays empty, so mostraParametri shows this text exactly as stored and saving again
  // adds no extra line.
  p.cDescrizione = q.value(3).toString();
  p.cCategoria = q.value(4).toString();
  p.lDone = vero(q.value(5));
  p.nPriorita = q.value(6).toInt();
  // A NULL deadline gives an invalid date, which appears as an empty field.
  p.dDataScadenza = q.value(7).toDate();
  return p;
}

void RegistraInserisciEvento() {
  // Calling this again simply replaces the function with the same one. The user's id, or 0, goes
  // back to the area that asked.
  shared::ServiziAree::azioniRecord().inserisciEvento = [](const shared::NuovaVoceAgenda& v) {
    return EseguiInserisciEvento(ParametriDaVoce(v));
  };
}

}  // namespace agenda
